// The deliveries panel of the bar-code screen.
#include "PanelDomicilioBarras.h"

#include "BotonBarras.h"
#include "LogicaPedidoCodigoBarras.h"
#include "base/RegTercero.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
using barras::Boton;

// Adds an empty, wrapping label at the end of the layout, so the order of the calls is the order
// on screen. The texts come later, from MostrarElegido and MostrarCliente.
QLabel* Rotulo(const QString& nombre, QWidget* padre, QVBoxLayout* v) {
    auto* l = new QLabel(padre);
    l->setObjectName(nombre);
    l->setWordWrap(true);
    v->addWidget(l);
    return l;
}

// The row must exist already, as the table takes no item outside its range; CargarLista inserts it
// first. The table owns the item and deletes the one it replaces. Columns after the first are
// aligned right.
void FijarCelda(QTableWidget* t, int f, int c, const QString& texto) {
    auto* i = new QTableWidgetItem(texto);
    i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (c > 0) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    t->setItem(f, c, i);
}
} // namespace

// Builds two boxes, one above the other, both hidden until there is something to show: the
// customer chosen for the sale and the list of deliveries. The panel changes no data; taps leave
// it as signals, and the screen answers through the public methods.
PanelDomicilioBarras::PanelDomicilioBarras(QWidget* padre) : QWidget(padre) {
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    FrameDomicilio = new QGroupBox(QStringLiteral("Datos Domicilio"), this);
    FrameDomicilio->setObjectName(QStringLiteral("FrameDomicilio"));
    auto* vd = new QVBoxLayout(FrameDomicilio);
    LabelNombre = Rotulo(QStringLiteral("LabelNombre"), FrameDomicilio, vd);
    LabelTelefono = Rotulo(QStringLiteral("LabelTelefono"), FrameDomicilio, vd);
    LabelDireccion = Rotulo(QStringLiteral("LabelDireccion"), FrameDomicilio, vd);
    CmdRegisDomis = Boton(QStringLiteral("Registrar Domicilio"), QStringLiteral("CmdRegisDomis"), FrameDomicilio);
    // The click is passed on as the panel's own signal, with nothing done here.
    connect(CmdRegisDomis, &QPushButton::clicked, this, &PanelDomicilioBarras::RegistrarPulsado);
    vd->addWidget(CmdRegisDomis);
    v->addWidget(FrameDomicilio);

    FrmDomicilio = new QGroupBox(QStringLiteral("Lista Domicilios"), this);
    FrmDomicilio->setObjectName(QStringLiteral("FrmDomicilio"));
    auto* vl = new QVBoxLayout(FrmDomicilio);
    msgListaDomicilios = new QTableWidget(0, 4, FrmDomicilio);
    msgListaDomicilios->setObjectName(QStringLiteral("msgListaDomicilios"));
    msgListaDomicilios->verticalHeader()->hide();
    msgListaDomicilios->verticalHeader()->setDefaultSectionSize(30);
    msgListaDomicilios->setSelectionBehavior(QAbstractItemView::SelectRows);
    msgListaDomicilios->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A tap on the list leaves the keyboard focus where it was.
    msgListaDomicilios->setFocusPolicy(Qt::NoFocus);
    msgListaDomicilios->setHorizontalHeaderLabels(
        {QStringLiteral("id"), QStringLiteral("Domicilio"), QStringLiteral("Proceso\r\n(Min)"), QStringLiteral("Salida")});
    // The hidden column carries the delivery number, read back by both the tap below and
    // NumeroSeleccionado, so its text must stay a plain integer.
    msgListaDomicilios->setColumnHidden(0, true);
    // Every column in sight: the times as wide as they need, the delivery name the rest.
    msgListaDomicilios->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Must come after the line above, which sets the mode of every column and would undo the
    // stretch.
    msgListaDomicilios->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    msgListaDomicilios->setMaximumHeight(170);
    // The number is taken from the hidden cell of the tapped row, whichever column was touched; a
    // row without that cell sends nothing.
    connect(msgListaDomicilios, &QTableWidget::cellClicked, this, [this](int fila, int) {
        if (auto* i = msgListaDomicilios->item(fila, 0)) emit DomicilioPulsado(i->text().toInt());
    });
    vl->addWidget(msgListaDomicilios);
    auto* salida = Boton(QStringLiteral("Marcar Salida"), QStringLiteral("BtnSalidaDomicilio"), FrmDomicilio);
    // The signal carries no number: whoever receives it can ask NumeroSeleccionado, and must
    // expect 0 when no row is chosen.
    connect(salida, &QPushButton::clicked, this, &PanelDomicilioBarras::SalidaPulsada);
    vl->addWidget(salida);
    // The customer of the delivery on screen.
    FrameDatosDomicilio = new QGroupBox(QStringLiteral("Datos Domicilio"), FrmDomicilio);
    FrameDatosDomicilio->setObjectName(QStringLiteral("FrameDatosDomicilio"));
    auto* vdd = new QVBoxLayout(FrameDatosDomicilio);
    LabelNombreClienteDomicilio = Rotulo(QStringLiteral("LabelNombreClienteDomicilio"), FrameDatosDomicilio, vdd);
    LabelDireccionClienteDomicilio = Rotulo(QStringLiteral("LabelDireccionClienteDomicilio"), FrameDatosDomicilio, vdd);
    LabelTelefonoClienteDomicilio = Rotulo(QStringLiteral("LabelTelefonoClienteDomicilio"), FrameDatosDomicilio, vdd);
    TextDetalleDomicilio = new QLineEdit(FrameDatosDomicilio);
    TextDetalleDomicilio->setObjectName(QStringLiteral("TextDetalleDomicilio"));
    TextDetalleDomicilio->setPlaceholderText(QStringLiteral("Detalle del Domicilio"));
    TextDetalleDomicilio->setMinimumHeight(44);
    vdd->addWidget(TextDetalleDomicilio);
    // This frame sits inside the list's box, so even when MostrarCliente shows it, it is seen only
    // while that box is visible.
    FrameDatosDomicilio->hide();
    vl->addWidget(FrameDatosDomicilio);
    v->addWidget(FrmDomicilio);
    FrameDomicilio->hide();
    FrmDomicilio->hide();
}

// Fills the labels before the frame appears. The register button is not touched here;
// MostrarRegistrar governs it.
void PanelDomicilioBarras::MostrarElegido(const QString& nombre, const QString& telefono, const QString& direccion) {
    LabelNombre->setText(nombre);
    LabelTelefono->setText(telefono);
    LabelDireccion->setText(direccion);
    FrameDomicilio->show();
}

// Hides the frame but keeps its texts, unlike LimpiarElegido, which empties them as well.
void PanelDomicilioBarras::OcultarElegido() { FrameDomicilio->hide(); }

void PanelDomicilioBarras::LimpiarElegido() {
    LabelNombre->clear();
    LabelTelefono->clear();
    LabelDireccion->clear();
    FrameDomicilio->hide();
}

// The button lives in the chosen customer's frame, so making it visible has no effect on screen
// while that frame is hidden.
void PanelDomicilioBarras::MostrarRegistrar(bool visible) { CmdRegisDomis->setVisible(visible); }

// Rebuilds the list from nothing. Dropping the rows drops the selection too, so after each load
// NumeroSeleccionado gives 0 until a row is tapped again. An empty vector leaves no rows and hides
// the whole box, the delivery customer's frame with it.
void PanelDomicilioBarras::CargarLista(const std::vector<FilaDomicilio>& filas) {
    msgListaDomicilios->setRowCount(0);
    for (const auto& d : filas) {
        const int r = msgListaDomicilios->rowCount();
        msgListaDomicilios->insertRow(r);
        // The same number goes in twice: delivery 12 is "12" in the hidden column, for the code to
        // read, and "Domicilio 12" in the next, for the user.
        FijarCelda(msgListaDomicilios, r, 0, QString::number(d.Numero));
        FijarCelda(msgListaDomicilios, r, 1, QStringLiteral("Domicilio %1").arg(d.Numero));
        FijarCelda(msgListaDomicilios, r, 2, QString::number(d.MinutosProceso));
        FijarCelda(msgListaDomicilios, r, 3, QString::number(d.MinutosSalida));
        const QColor fondo = d.Despachado() ? QColor(255, 128, 128) : QColor(Qt::white);
        // The items can be used without a null check because the four cells of this row were set
        // just above.
        for (int c = 0; c < 4; ++c) msgListaDomicilios->item(r, c)->setBackground(fondo);
    }
    // Shown once a delivery is pending: the list was out of reach otherwise.
    FrmDomicilio->setVisible(msgListaDomicilios->rowCount() > 0);
}

// The current row is -1 when there is none, which gives 0. With the row of delivery 12 current,
// the hidden "12" is turned back into 12. A delivery numbered 0 could not be told from no
// selection.
int PanelDomicilioBarras::NumeroSeleccionado() const {
    const int fila = msgListaDomicilios->currentRow();
    const QTableWidgetItem* i = fila < 0 ? nullptr : msgListaDomicilios->item(fila, 0);
    return i ? i->text().toInt() : 0;
}

// The name alone decides whether the frame shows: one made only of blanks is trimmed to nothing
// and hides it, even with an address or telephone present. The detail box is emptied on each call,
// so showing the same customer again loses what was typed there.
void PanelDomicilioBarras::MostrarCliente(const RegTercero& t) {
    LabelNombreClienteDomicilio->setText(t.Nombre.trimmed());
    LabelDireccionClienteDomicilio->setText(t.Direccion.trimmed());
    LabelTelefonoClienteDomicilio->setText(t.Telefono1.trimmed());
    TextDetalleDomicilio->clear();
    FrameDatosDomicilio->setVisible(!t.Nombre.trimmed().isEmpty());
}
