/*
 * Builds the page where taxes are named and rated and where a product is moved to another tax.
 * Leer copies the boxes into logica_ and Mostrar copies logica_ back over them, so a handler that
 * redraws the boxes reads the typed values first. The product grid works apart from that pair: it
 * stays hidden until Frame3 is pressed, and each of its actions ends in MostrarProductos, which
 * repaints it from logica_.productos.
 */
#include "PestanaImpuestos.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace pestanas {

PestanaImpuestos::PestanaImpuestos(MarcoPestanas& marco) : PestanaConfiguracion(marco) {
    auto* h = new QHBoxLayout(this);
    ConstruirRegistroGeneral(h);
    ConstruirRegistroIndividual(h);
    // Refreshes the notice from the regime text handed in, without waiting for logica_.Regimen to
    // be updated. The callback holds this page's pointer, so the page must outlive every call of
    // it.
    marco_.RegimenCambiado = [this](const QString& t) { LblRegimenImpuestos->setText(LogicaConfiguracion::AvisoRegimenImpuestos(t)); };
}

void PestanaImpuestos::ConstruirRegistroGeneral(QHBoxLayout* h) {
    auto* grupo = new QGroupBox(QStringLiteral("Registro General de Impuestos"), this);
    grupo->setObjectName(QStringLiteral("Frame2"));
    auto* r = new QGridLayout(grupo);
    for (int i = 0; i < LogicaConfiguracion::kImpuestos; ++i) {
        // The caption counts from one and the object names from zero: i = 0 gives "Impuesto Nº 1"
        // beside TxtImpuesto0 and TxTax0.
        auto* l = Rotulo(QStringLiteral("Impuesto Nº %1").arg(i + 1), grupo);
        l->setObjectName(QStringLiteral("LblImpuesto%1").arg(i));
        TxtImpuesto[i] = marco_.Caja(QStringLiteral("TxtImpuesto%1").arg(i), grupo);
        TxTax[i] = marco_.Caja(QStringLiteral("TxTax%1").arg(i), grupo, true);
        TxTax[i]->setMaximumWidth(90);
        QPushButton* desbloquear = marco_.Boton(QStringLiteral("Lblxc%1").arg(i), QStringLiteral("%"), grupo);
        desbloquear->setFixedWidth(kAlto);
        // Mostrar rewrites every box from logica_, so without the read before it, text typed in
        // another row would be lost. Focus is set last because a disabled box refuses it, and it
        // is Mostrar that enables this one.
        connect(desbloquear, &QPushButton::clicked, this, [this, i] {
            marco_.Accion(QStringLiteral("Lblxc_Click"), [this, i] {
                marco_.LeerValores();
                logica_.DesbloquearImpuesto(i);
                Mostrar();
                TxtImpuesto[i]->setFocus();
            });
        });
        r->addWidget(l, i, 0);
        r->addWidget(TxtImpuesto[i], i, 1);
        r->addWidget(TxTax[i], i, 2);
        r->addWidget(desbloquear, i, 3);
    }
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(grupo);
    LblRegimenImpuestos = new QLabel(this);
    LblRegimenImpuestos->setObjectName(QStringLiteral("LblRegimenImpuestos"));
    LblRegimenImpuestos->setWordWrap(true);
    izquierda->addWidget(LblRegimenImpuestos);
    izquierda->addStretch();
    h->addLayout(izquierda);
}

void PestanaImpuestos::ConstruirRegistroIndividual(QHBoxLayout* h) {
    auto* derecha = new QVBoxLayout;
    Frame3 = marco_.Boton(QStringLiteral("Frame3"), QStringLiteral("Registro Individual Impuestos"), this);
    derecha->addWidget(Frame3);
    MSHFlexGrid1 = marco_.Grilla(QStringLiteral("MSHFlexGrid1"),
                                 {QStringLiteral("Producto"), QStringLiteral("Precio\r\nVenta"), QStringLiteral("Categoria"),
                                  QStringLiteral("    Tipo\r\n  de Impuesto"), QStringLiteral("Nombre del\r\n  Impuesto"), QString()},
                                 this);
    // The tax type is still written by MostrarProductos. Hiding the column rather than dropping it
    // keeps the tax name at index 4 and the "Nuevo" mark at 5.
    MSHFlexGrid1->setColumnHidden(3, true);
    MSHFlexGrid1->hide();
    derecha->addWidget(MSHFlexGrid1, 1);
    Command1 = marco_.Boton(QStringLiteral("Command1"), QStringLiteral("Con click Cambia el Impuesto"), this);
    Command1->setStyleSheet(QStringLiteral("background: rgb(0, 192, 192);"));
    Command1->hide();
    derecha->addWidget(Command1);
    derecha->addStretch();
    h->addLayout(derecha, 1);
    // Loads the products on demand. The button then hides itself, and nothing else in this class
    // shows it again.
    connect(Frame3, &QPushButton::clicked, this, [this] {
        marco_.Accion(QStringLiteral("Frame3_Click"), [this] {
            marco_.LeerValores();
            logica_.AbrirTablaImpuestos();
            Frame3->hide();
            MSHFlexGrid1->show();
            MostrarProductos();
        });
    });
    // The row goes to the logic unchanged because MostrarProductos puts product f in row f.
    // Command1 appears only here, once a product has been clicked.
    connect(MSHFlexGrid1, &QTableWidget::cellClicked, this, [this](int f, int) {
        marco_.Accion(QStringLiteral("MSHFlexGrid1_Click"), [this, f] {
            marco_.LeerValores();
            logica_.ClickProducto(f);
            Command1->show();
            MostrarProductos();
        });
    });
    // Only the grid is redrawn, so the tax boxes keep what is being typed. Command1 stays visible
    // and can be pressed again for the same product.
    connect(Command1, &QPushButton::clicked, this, [this] {
        marco_.Accion(QStringLiteral("Command1_Click"), [this] {
            logica_.ClickCambiarImpuesto();
            MostrarProductos();
        });
    });
    // Scrolling withdraws the offer to change the tax, both in the logic and on screen.
    // valueChanged also fires when the bar moves for reasons other than the user's finger, such as
    // a change in the number of rows.
    connect(MSHFlexGrid1->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        logica_.DesmarcarProducto();
        Command1->hide();
        MostrarProductos();
    });
}

void PestanaImpuestos::Mostrar() {
    // The regime as the "Facturacion" tab shows it: its box is read into the logic before any
    // action shows the taxes again.
    LblRegimenImpuestos->setText(LogicaConfiguracion::AvisoRegimenImpuestos(logica_.Regimen));
    // impuestoDesbloqueado holds a single index, so at most one row can be edited: with 0, only
    // TxtImpuesto0 and TxTax0 are enabled. A value outside the range leaves every row locked.
    for (int i = 0; i < LogicaConfiguracion::kImpuestos; ++i) {
        FijarTexto(TxtImpuesto[i], logica_.NombreImpuesto[i]);
        FijarTexto(TxTax[i], logica_.TasaImpuesto[i]);
        TxtImpuesto[i]->setEnabled(logica_.impuestoDesbloqueado == i);
        TxTax[i]->setEnabled(logica_.impuestoDesbloqueado == i);
    }
}

// Locked boxes are read too, which is harmless once Mostrar has filled them. Called before the
// first Mostrar, it would put the boxes' initial text over the names and rates in logica_.
void PestanaImpuestos::Leer() {
    for (int i = 0; i < LogicaConfiguracion::kImpuestos; ++i) {
        logica_.NombreImpuesto[i] = TxtImpuesto[i]->text();
        logica_.TasaImpuesto[i] = TxTax[i]->text();
    }
}

// Hides the button without calling DesmarcarProducto, unlike scrolling the grid.
void PestanaImpuestos::OcultarEditores() { Command1->hide(); }

void PestanaImpuestos::MostrarProductos() {
    auto* g = MSHFlexGrid1;
    g->setRowCount(static_cast<int>(logica_.productos.size()));
    for (int f = 0; f < g->rowCount(); ++f) {
        const auto& p = logica_.productos[static_cast<std::size_t>(f)];
        Celda(g, f, 0, p.Producto);
        Celda(g, f, 1, p.Precio);
        Celda(g, f, 2, p.Categoria);
        Celda(g, f, 3, p.Tipo);
        Celda(g, f, 4, p.NombreImpuesto);
        Celda(g, f, 5, p.Nuevo ? QStringLiteral("Nuevo") : QString());
        // Needs the cell written first, since item() returns null where there is none. The empty
        // brush removes the colour left by an earlier mark.
        g->item(f, 4)->setBackground(p.Marcado ? QBrush(QColor(0, 192, 192)) : QBrush());
    }
    g->setColumnWidth(0, 220);
}

} // namespace pestanas
