/*
 * Builds the stock page, with the switches and consecutive numbers on the left and, on the right,
 * either the names of the stock lists or the items with the list of each. The two numbers travel
 * through Mostrar and Leer, while the grids write to logica_ at once from their cell editors.
 * Pressing "Edicion Individual" swaps the first grid for the second, which is loaded at that
 * moment.
 */
#include "PestanaInventarios.h"
#include "base/modTabla.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace pestanas {

// Frame1 and FlexInsumos share the right side with equal stretch, and the second starts hidden.
// ConectarGrillas goes last because it creates the cell editors on grids that must already exist.
PestanaInventarios::PestanaInventarios(MarcoPestanas& marco) : PestanaConfiguracion(marco) {
    auto* h = new QHBoxLayout(this);
    QPushButton* edicion = ConstruirIzquierda(h);
    auto* grupo = new QGroupBox(QStringLiteral("Nombre de cada Inventario"), this);
    grupo->setObjectName(QStringLiteral("Frame1"));
    Frame1 = grupo;
    auto* vm = new QVBoxLayout(grupo);
    msgTipoInv = marco_.Grilla(QStringLiteral("msgTipoInv"), {QStringLiteral("#"), QStringLiteral("Nombre lista inventario")}, grupo);
    msgTipoInv->setColumnWidth(0, 50);
    vm->addWidget(msgTipoInv);
    h->addWidget(grupo, 1);
    FlexInsumos = marco_.Grilla(QStringLiteral("FlexInsumos"), {QStringLiteral("Insumo"), QStringLiteral("Tipo Inventario")}, this);
    FlexInsumos->setColumnWidth(0, 260);
    FlexInsumos->hide();
    h->addWidget(FlexInsumos, 1);
    ConectarGrillas(edicion);
}

// Returns the button instead of connecting it, because its handler works on Frame1 and
// FlexInsumos, which the constructor has not created yet.
QPushButton* PestanaInventarios::ConstruirIzquierda(QHBoxLayout* h) {
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(marco_.PaginaInterruptores(Configuracion::InterruptoresInventarios(), 1, this));
    auto* l9 = new QLabel(QStringLiteral("Consecutivos de Control Para Movimientos de Remision o Recibo de Insumos o Productos"), this);
    l9->setObjectName(QStringLiteral("Label9"));
    l9->setWordWrap(true);
    l9->setMinimumHeight(60);
    izquierda->addWidget(l9);
    auto* numeros = new QGridLayout;
    txtNumeroRemision = marco_.Caja(QStringLiteral("txtNumeroRemision"), this, true);
    txtNumeroRecibo = marco_.Caja(QStringLiteral("txtNumeroRecibo"), this);
    numeros->addWidget(Rotulo(QStringLiteral("Numero de Remision"), this), 0, 0);
    numeros->addWidget(txtNumeroRemision, 0, 1);
    numeros->addWidget(Rotulo(QStringLiteral("Numero de Recibo "), this), 1, 0);
    numeros->addWidget(txtNumeroRecibo, 1, 1);
    izquierda->addLayout(numeros);
    QPushButton* edicion = marco_.Boton(QStringLiteral("Command2"), QStringLiteral("Edicion Individual"), this);
    izquierda->addWidget(edicion);
    izquierda->addStretch();
    h->addLayout(izquierda, 1);
    return edicion;
}

void PestanaInventarios::ConectarGrillas(QPushButton* edicion) {
    auto* editor = NuevoEditor(msgTipoInv, QStringLiteral("TxtInventario"));
    // The same editor is kept under two pointers: the local one gives access to alEnter, which the
    // QLineEdit type of the field does not have.
    TxtInventario = editor;
    editor->alEnter = [this] {
        marco_.Accion(QStringLiteral("TxtInventario_KeyPress"), [this] {
            // The row is checked against both ends because currentRow is -1 when no cell is
            // current and listasInventario has a fixed size. The name is stored only here, so
            // hiding the editor any other way drops what was typed.
            const int f = msgTipoInv->currentRow();
            if (f >= 0 && f < LogicaConfiguracion::kListasInventario) logica_.listasInventario[f] = TxtInventario->text();
            TxtInventario->hide();
            MostrarInventarios();
        });
    };
    // The column clicked is ignored: a tap on the number also opens the name, in column 1.
    connect(msgTipoInv, &QTableWidget::cellClicked, this, [this](int f, int) {
        marco_.Accion(QStringLiteral("msgTipoInv_Click"), [this, f] { modTabla::EditarCeldaTexto(msgTipoInv, TxtInventario, f, 1); });
    });
    CmboInv = NuevoComboCelda(FlexInsumos, QStringLiteral("CmboInv"), {});
    connect(edicion, &QPushButton::clicked, this, [this] {
        // A one-way switch: nothing in this class shows Frame1 again. The rows are filled before
        // the grid appears.
        marco_.Accion(QStringLiteral("Command2_Click"), [this] {
            Frame1->hide();
            logica_.CargarInsumosInventario();
            MostrarInsumos();
            FlexInsumos->show();
        });
    });
    connect(FlexInsumos, &QTableWidget::cellClicked, this, [this](int f, int) {
        marco_.Accion(QStringLiteral("FlexInsumos_Click"), [this, f] {
            // The combo is emptied and refilled on every tap, so it offers what the logic gives at
            // that moment and never doubles its entries. The list number travels as item data,
            // because the position in the combo need not match it.
            CmboInv->clear();
            for (const auto& l : logica_.OpcionesInventario()) CmboInv->addItem(l.Nombre, l.Numero);
            modTabla::EditarCeldaCombo(FlexInsumos, CmboInv, f, 1);
        });
    });
    // activated answers only to the user's choice, so refilling the combo assigns nothing. The
    // inner lambda takes i by reference, which requires Accion to run it before returning.
    connect(CmboInv, &QComboBox::activated, this, [this](int i) {
        marco_.Accion(QStringLiteral("CmboInv_Click"), [&] {
            CmboInv->hide();
            logica_.ElegirInventarioInsumo(FlexInsumos->currentRow(), CmboInv->itemData(i).toInt());
            MostrarInsumos();
        });
    });
}

void PestanaInventarios::Mostrar() {
    FijarTexto(txtNumeroRemision, logica_.NumeroRemision);
    FijarTexto(txtNumeroRecibo, logica_.NumeroRecibo);
    MostrarInventarios();
}

// The list names are not read here: they reach logica_ only through the editor's Enter.
void PestanaInventarios::Leer() {
    logica_.NumeroRemision = txtNumeroRemision->text();
    logica_.NumeroRecibo = txtNumeroRecibo->text();
}

void PestanaInventarios::OcultarEditores() {
    TxtInventario->hide();
    CmboInv->hide();
}

// The number of rows is fixed, and the number shown is the index plus one: listasInventario[0] is
// list 1.
void PestanaInventarios::MostrarInventarios() {
    msgTipoInv->setRowCount(LogicaConfiguracion::kListasInventario);
    for (int f = 0; f < LogicaConfiguracion::kListasInventario; ++f) {
        Celda(msgTipoInv, f, 0, QString::number(f + 1));
        Celda(msgTipoInv, f, 1, logica_.listasInventario[f]);
    }
}

// Row f is always insumos[f], which lets the combo's handler pass the current row straight to
// ElegirInventarioInsumo.
void PestanaInventarios::MostrarInsumos() {
    FlexInsumos->setRowCount(static_cast<int>(logica_.insumos.size()));
    for (int f = 0; f < FlexInsumos->rowCount(); ++f) {
        Celda(FlexInsumos, f, 0, logica_.insumos[static_cast<std::size_t>(f)].Nombre);
        Celda(FlexInsumos, f, 1, logica_.insumos[static_cast<std::size_t>(f)].Lista);
    }
}

} // namespace pestanas
