// The bar-code screen's account panel.
#include "PanelCuentaBarras.h"
#include "RejillaBarras.h"

#include "base/ConfiguracionSegunda.h"
#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "pos/ModosPantalla.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// Room a header section needs beside its caption: the padding and the sort arrow of the style.
constexpr int kMargenCabecera = 24;
// The grid's normal ground. A style sheet set on a widget replaces the one before it whole, so
// Reiniciar has to set this text again, grid lines included, to take off what MarcarPrecuenta put.
const QString kFondoCuenta = QStringLiteral("QTableView { background: white; gridline-color: rgb(190,190,190); }");
} // namespace

// Keeps the logic by reference, so the logic must outlive the panel, and keeps `refrescar` to call
// after a line is removed. ConstruirLineas runs first because it creates the grid that the layout
// takes in straight after it.
PanelCuentaBarras::PanelCuentaBarras(const QString& pantalla, LogicaPedidoCodigoBarras& logica, std::function<void()> refrescar,
                                     QWidget* alLado, QWidget* padre)
    : QWidget(padre), pantalla_(pantalla), logica_(logica), refrescar_(std::move(refrescar)) {
    ConstruirLineas();
    auto* medio = new QHBoxLayout(this);
    medio->setContentsMargins(0, 0, 0, 0);
    medio->addWidget(msgProductosCuenta, 1);
    medio->addStretch(0);  // keeps the totals at the right while the payment hides the grid

    auto* derecha = new QVBoxLayout;
    TablaTotalesCuenta = barras::Tabla(5, QStringLiteral("TablaTotalesCuenta"), this);
    TablaTotalesCuenta->horizontalHeader()->hide();
    TablaTotalesCuenta->setColumnWidth(0, 180);
    TablaTotalesCuenta->setColumnWidth(2, 86);
    // Columns 1, 3 and 4 are filled like the others by RefrescarTotales but never seen. The two
    // left in sight take 180 + 86 = 266 of the 272 pixels fixed below, so widening a column means
    // widening the table too.
    for (int c : {1, 3, 4}) TablaTotalesCuenta->setColumnHidden(c, true);
    TablaTotalesCuenta->setFixedWidth(272);
    derecha->addWidget(TablaTotalesCuenta, 1);
    // Adding the frame to this layout makes it a child of the panel once the layout is joined to
    // `medio`: from then on it is shown, hidden and deleted with the panel.
    derecha->addWidget(alLado);
    medio->addLayout(derecha);

    // The options of a line: no step of this screen fills them; the refresh empties them.
    FlexOpciones = barras::Tabla(4, QStringLiteral("FlexOpciones"), padre);
    FlexOpciones->hide();
}

void PanelCuentaBarras::ConstruirLineas() {
    msgProductosCuenta = new QTableView(this);
    msgProductosCuenta->setObjectName(QStringLiteral("msgProductosCuenta"));
    // The model stays the logic's; the view only looks at it. It has to be set before the header
    // work below, since a header without a model has no sections to hide or size.
    msgProductosCuenta->setModel(&logica_.Modelo());
    msgProductosCuenta->setSelectionBehavior(QAbstractItemView::SelectRows);
    msgProductosCuenta->setSelectionMode(QAbstractItemView::SingleSelection);
    msgProductosCuenta->setEditTriggers(QAbstractItemView::NoEditTriggers);
    msgProductosCuenta->setWordWrap(true);
    // The filter lets the panel see the grid's keys before the grid acts on them; see eventFilter.
    msgProductosCuenta->installEventFilter(this);
    // Whichever cell was tapped, the current cell becomes ColDetalle of the same row. That column
    // is hidden, so the user sees just the row selected. The note already on the line is then
    // measured, and the message comes up when it is too long.
    connect(msgProductosCuenta, &QTableView::pressed, this, [this](const QModelIndex& i) {
        if (!i.isValid()) return;
        msgProductosCuenta->setCurrentIndex(logica_.Modelo().index(i.row(), ModeloCuenta::ColDetalle));
        if (LogicaPedidoCodigoBarras::NotaDemasiadoLarga(logica_.Modelo().Linea(i.row()).Detalle))
            ModuleMsg::MsgCaja(QStringLiteral("Ha ocupado todo el Espacio para Opciones de la Comanda "));
    });
    msgProductosCuenta->verticalHeader()->hide();
    msgProductosCuenta->verticalHeader()->setDefaultSectionSize(34);
    msgProductosCuenta->setStyleSheet(kFondoCuenta);
    QFont fg(QStringLiteral("Arial"));
    fg.setPointSize(12);
    msgProductosCuenta->setFont(fg);
    auto* h = msgProductosCuenta->horizontalHeader();
    // Hide all, then show the chosen six: a column added to the model stays out of sight until it
    // is named in the list below.
    for (int c = 0; c < ModeloCuenta::NumColumnas; ++c) msgProductosCuenta->setColumnHidden(c, true);
    for (int c : {ModeloCuenta::ColNombre, ModeloCuenta::ColCantidad, ModeloCuenta::ColValor, ModeloCuenta::ColNombreImpuesto,
                  ModeloCuenta::ColValorImpuesto, ModeloCuenta::ColCodigoAB})
        msgProductosCuenta->setColumnHidden(c, false);
    // The name takes whatever width the other visible columns leave, so those need a width of
    // their own, set below.
    h->setSectionResizeMode(ModeloCuenta::ColNombre, QHeaderView::Stretch);
    h->setTextElideMode(Qt::ElideRight);
    // Each column at least as wide as its caption, so no header is cut.
    const QFontMetrics fmCabecera(h->font());
    // Gives the larger of the minimum and the caption with its margin. With a minimum of 70, a
    // caption 60 pixels wide gives 60 + 24 = 84, while one of 40 gives 64 and the column stays at
    // 70.
    const auto ancho = [&](int c, int minimo) {
        const QString rotulo = logica_.Modelo().headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        h->resizeSection(c, std::max(minimo, fmCabecera.horizontalAdvance(rotulo) + kMargenCabecera));
    };
    for (int c : {ModeloCuenta::ColCantidad, ModeloCuenta::ColValorImpuesto}) ancho(c, 70);
    for (int c : {ModeloCuenta::ColValor, ModeloCuenta::ColNombreImpuesto, ModeloCuenta::ColCodigoAB}) ancho(c, 90);
    connect(msgProductosCuenta, &QTableView::doubleClicked, this,
            LimiteErrores::Accion(pantalla_, QStringLiteral("msgProductosCuenta_DblClick"), this, &PanelCuentaBarras::EliminarLinea));
}

// Works on the grid's keys in every mode but kModoFacturar, where they all go on to the grid.
// Returning true keeps a key from the grid. EnfocarMonto is tested before it is called because an
// empty std::function throws; when it is unset or answers false, the arrow moves in the grid as
// usual.
bool PanelCuentaBarras::eventFilter(QObject* o, QEvent* e) {
    if (o == msgProductosCuenta && e->type() == QEvent::KeyPress && logica_.Cuenta().ModoPantalla != kModoFacturar) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Enter is taken here whatever comes of the saving, so the grid never handles it as
            // well.
            LimiteErrores::Ejecutar(pantalla_, QStringLiteral("msgProductosCuenta_KeyDown"), [this] { logica_.GuardarNotas(); });
            return true;
        }
        // The arrows across leave the grid for the amount received, when it shows.
        if ((k->key() == Qt::Key_Left || k->key() == Qt::Key_Right) && EnfocarMonto && EnfocarMonto()) return true;
    }
    return QWidget::eventFilter(o, e);
}

void PanelCuentaBarras::Reiniciar() {
    msgProductosCuenta->setStyleSheet(kFondoCuenta);
    FlexOpciones->setRowCount(0);
}

// The yellow stays through any number of calls to Refrescar, which leaves the style alone, until
// Reiniciar puts the normal ground back.
void PanelCuentaBarras::MarcarPrecuenta() { msgProductosCuenta->setStyleSheet(QStringLiteral("QTableView { background: yellow; }")); }

// Reads everything again from the logic and keeps nothing of its own, so it can be called after
// any change. The totals are rebuilt even while they are hidden, and are therefore up to date when
// the payment ends.
void PanelCuentaBarras::Refrescar() {
    const bool vacia = logica_.Modelo().Vacia();
    const bool pagando = logica_.EstadoPago == kEstadoPagando;
    RefrescarTotales();
    msgProductosCuenta->setVisible(!pagando);
    // While paying, the payment panel says what is due (and its summary the invoice, tip and
    // total): the totals step aside so the pad keeps its Enter and C keys at 768 rows.
    TablaTotalesCuenta->setVisible(!vacia && !pagando);
    // The last line is selected on each refresh, so a selection made higher up is lost: with 3
    // lines, row 2 is chosen. The test for an empty account keeps the row from being -1.
    if (!vacia) msgProductosCuenta->selectRow(logica_.Modelo().Cantidad() - 1);
    // Names wrap, so a row may need more than the default height; this has to follow every change
    // of the lines.
    msgProductosCuenta->resizeRowsToContents();
}

void PanelCuentaBarras::RefrescarTotales() {
    const auto& r = logica_.Cuenta().Totales();
    const bool dec = SegundaConfiguracion().FacturacionDecimales;
    FlexOpciones->setColumnCount(4);
    TablaTotalesCuenta->setRowCount(0);
    // Rows not visible are skipped, so a table row is not an index into Filas: with Filas 0, 1 and
    // 2 and the second not visible, the third lands on table row 1.
    for (size_t i = 0; i < r.Filas.size(); ++i) {
        if (!r.Filas[i].Visible) continue;
        const QStringList c = r.Celdas(static_cast<int>(i), dec);
        const int f = TablaTotalesCuenta->rowCount();
        TablaTotalesCuenta->insertRow(f);
        // The second limit covers a row that brings fewer cells than the table has columns.
        for (int k = 0; k < 5 && k < c.size(); ++k) barras::FijarCelda(TablaTotalesCuenta, f, k, c[k]);
    }
}

// The row of the grid serves as the row of the account because the view shows the logic's model
// directly; a sorting or filtering proxy between them would break that. The refresh goes through
// the whole screen, not just this panel, since other parts depend on the lines too.
void PanelCuentaBarras::EliminarLinea(const QModelIndex& i) {
    if (!i.isValid()) return;
    logica_.EliminarLinea(i.row());
    refrescar_();
}
