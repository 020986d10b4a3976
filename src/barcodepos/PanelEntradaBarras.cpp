// The bar-code screen's entry row and its scale.
#include "PanelEntradaBarras.h"
#include "BotonBarras.h"
#include "PuertoBascula.h"

#include "base/ConexionEstacion.h"
#include "base/LimiteErrores.h"
#include "base/LimitesCaptura.h"
#include "catalog/ComunCatalogo.h"
#include "catalog/DAO_Productos.h"
#include "controls/CajaNumero.h"
#include "controls/TextSearch.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>

using barras::Boton;

// Products enter by code or by name, and quantities and weights from their own boxes; each handler
// hands its input to the logic, resets the boxes and calls `refrescar_`. `logica` is held by
// reference and must outlive the panel. `padre` must be a real widget and an ancestor of the
// panel, since the search box is created on it and placed in its coordinates.
PanelEntradaBarras::PanelEntradaBarras(const QString& pantalla, LogicaPedidoCodigoBarras& logica, bool conEditor,
                                       std::function<void()> refrescar, QWidget* padre)
    : QWidget(padre), pantalla_(pantalla), logica_(logica), refrescar_(std::move(refrescar)) {
    auto* w = this;
    auto* g = new QGridLayout(w);
    g->setContentsMargins(0, 0, 0, 0);
    txtCodigo = new QLineEdit(w);
    txtCodigo->setObjectName(QStringLiteral("txtCodigo"));
    txtCodigo->setPlaceholderText(QStringLiteral("Codigo de barras"));
    txtCodigo->setMinimumHeight(44);
    // Characters past 60 are dropped by the box, so a longer code would reach the lookup cut
    // short.
    txtCodigo->setMaxLength(60);
    // Watched for its focus: the filter empties the entry boxes when the cursor arrives here.
    txtCodigo->installEventFilter(this);
    // A scanner that ends its code with Enter takes the same path as a code typed by hand.
    connect(txtCodigo, &QLineEdit::returnPressed, this,
            LimiteErrores::Accion(pantalla_, QStringLiteral("txtCodigo_KeyPress"), this, &PanelEntradaBarras::EntradaCodigo));
    auto* frmBusqueda = new QGroupBox(QStringLiteral("Busqueda"), w);
    frmBusqueda->setObjectName(QStringLiteral("frmBusqueda"));
    auto* b = new QHBoxLayout(frmBusqueda);
    b->setContentsMargins(4, 2, 4, 2);
    // The search box lies over a placeholder in the group: a child of the form itself, so its
    // list of results opens down over the grid instead of being cut off by the group's frame.
    huecoBusqueda_ = new QWidget(frmBusqueda);
    huecoBusqueda_->setObjectName(QStringLiteral("huecoBusqueda"));
    txtNombreProducto = new TextSearch(padre);
    txtNombreProducto->setObjectName(QStringLiteral("txtNombreProducto"));
    // The placeholder reserves the height of the closed search box, so the row leaves enough room
    // for what is laid over it.
    huecoBusqueda_->setMinimumHeight(txtNombreProducto->height());
    // All three are watched because a move of the group or of the panel shifts the placeholder on
    // the form without the placeholder itself getting a move event.
    for (QWidget* o : {static_cast<QWidget*>(huecoBusqueda_), static_cast<QWidget*>(frmBusqueda), static_cast<QWidget*>(w)}) o->installEventFilter(this);
    // Typing can open or close the list of results, and the two states need different sizes.
    connect(txtNombreProducto, &TextSearch::Change, this, [this](const QString&) { UbicarBusqueda(); });
    // The typed text is matched against column 1, the name; column 0 holds the code that
    // EntradaNombre takes from the chosen row. Columns 2 to 5 get no width.
    txtNombreProducto->setColumnaFiltro(1);
    txtNombreProducto->setColWidth(0, 1500);  // a whole product code
    txtNombreProducto->setColWidth(1, 3500);
    for (int c = 2; c <= 5; ++c) txtNombreProducto->setColWidth(c, 0);
    b->addWidget(huecoBusqueda_);
    connect(txtNombreProducto, &TextSearch::SelectOption, this,
            LimiteErrores::Accion(pantalla_, QStringLiteral("txtNombreProducto_SelectOption"), this, &PanelEntradaBarras::EntradaNombre));
    cmdNuevoProducto = Boton(QStringLiteral("Registrar Nuevo producto"), QStringLiteral("cmdNuevoProducto"), w);
    connect(cmdNuevoProducto, &QPushButton::clicked, this,
            LimiteErrores::Accion(pantalla_, QStringLiteral("cmdNuevoProducto_Click"), this, &PanelEntradaBarras::NuevoProducto));
    // Without the quick product editor there is nothing to open.
    cmdNuevoProducto->setVisible(conEditor);

    txtBascula = new QLineEdit(w);
    txtBascula->setObjectName(QStringLiteral("txtBascula"));
    // Only the scale's readings are written here; without focus the box never takes keys meant for
    // the code or the quantity.
    txtBascula->setReadOnly(true);
    txtBascula->setFocusPolicy(Qt::NoFocus);
    txtBascula->setMinimumHeight(44);
    txtBascula->setFixedWidth(110);
    txtBascula->setAlignment(Qt::AlignRight);
    txtBascula->setPlaceholderText(QStringLiteral("Bascula kg"));
    txtBascula->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    lblBascula = new QLabel(w);
    lblBascula->setObjectName(QStringLiteral("lblBascula"));
    lblBascula->setStyleSheet(QStringLiteral("color: rgb(160,0,0);"));
    cmdPeso = Boton(QStringLiteral("Peso Automatico"), QStringLiteral("cmdPeso"), w);
    connect(cmdPeso, &QPushButton::clicked, this,
            LimiteErrores::Accion(pantalla_, QStringLiteral("cmdPeso_Click"), this, &PanelEntradaBarras::PesoAutomatico));
    txtCantidad = new QLineEdit(w);
    txtCantidad->setObjectName(QStringLiteral("txtCantidad"));
    txtCantidad->setPlaceholderText(QStringLiteral("Cantidad"));
    txtCantidad->setMinimumHeight(44);
    txtCantidad->setFixedWidth(100);
    CajaNumero::Marcar(txtCantidad, LimitesCaptura::ClaseNumero::Cantidad, LogicaPedidoCodigoBarras::kCampoCantidad, true);
    // Enter applies the quantity; leaving the box by other means applies nothing.
    connect(txtCantidad, &QLineEdit::returnPressed, this,
            LimiteErrores::Accion(pantalla_, QStringLiteral("txtCantidad_KeyPress"), this, &PanelEntradaBarras::CantidadTecleada));
    lblAviso = new QLabel(w);
    lblAviso->setObjectName(QStringLiteral("lblAviso"));
    lblAviso->setStyleSheet(QStringLiteral("color: rgb(160,0,0); font-weight: bold;"));

    g->addWidget(txtCodigo, 0, 0);
    g->addWidget(frmBusqueda, 0, 1);
    g->addWidget(txtCantidad, 0, 2);
    g->addWidget(txtBascula, 0, 3);
    g->addWidget(cmdPeso, 0, 4);
    g->addWidget(cmdNuevoProducto, 0, 5);
    // The second row holds the two messages: the entry warning under the code and search, the
    // scale's under the other four columns.
    g->addWidget(lblAviso, 1, 0, 1, 2);
    g->addWidget(lblBascula, 1, 2, 1, 4);
    // The code and the search share the spare width 2 to 3; the other columns have no stretch.
    g->setColumnStretch(0, 2);
    g->setColumnStretch(1, 3);
}

// Only reacts to events and never holds one back. The placeholder is tested first because the
// filter is on txtCodigo before the placeholder exists. The two steps up from it are the group and
// this panel.
bool PanelEntradaBarras::eventFilter(QObject* o, QEvent* e) {
    if ((e->type() == QEvent::Resize || e->type() == QEvent::Move) && huecoBusqueda_ &&
        (o == huecoBusqueda_ || o == huecoBusqueda_->parentWidget() || o == huecoBusqueda_->parentWidget()->parentWidget()))
        UbicarBusqueda();
    if (o == txtCodigo && e->type() == QEvent::FocusIn) {
        // A new entry starts clean, in both boxes.
        txtCodigo->clear();
        txtNombreProducto->setText(QString());
    }
    return QWidget::eventFilter(o, e);
}

// When the focus really moves, the filter empties both entry boxes; if the code box already has
// it, no focus event comes and its text stays.
void PanelEntradaBarras::EnfocarCodigo() { txtCodigo->setFocus(); }

// ----- The scale

void PanelEntradaBarras::AbrirBascula() {
    // Meant to be called once: each call makes another port object that lives as long as the panel
    // and stays connected. The signal is connected before the port is opened, so no early reading
    // is missed.
    bascula_ = new PuertoBascula(this);
    connect(bascula_, &PuertoBascula::Lectura, this, &PanelEntradaBarras::MostrarLectura);
    // A station without a scale works without weighing: no message.
    if (bascula_->Abrir(PuertoBascula::RutaPuerto(1))) txtBascula->clear();
}

// The logic gets each reading, valid or not, before it is shown. An invalid one still shows its
// text, with its message in the label; a valid one empties the label, also of a reason
// PesoAutomatico left there.
void PanelEntradaBarras::MostrarLectura(const LecturaBascula& l) {
    logica_.RecibirLectura(l);
    txtBascula->setText(l.texto);
    lblBascula->setText(l.Valida() ? QString() : l.mensaje);
}

void PanelEntradaBarras::NombresAlDia() {
    // The counter first: a change made while the list is read leaves it behind, to be read again.
    const long long v = Catalogo::VersionCatalogo(ConexionBD());
    if (v == versionCatalogo_) return;
    auto rs = DAO_Productos().getAllNombresRs();
    txtNombreProducto->CargarRecordSet(rs);
    // Set only after the load, so a read that throws is tried again on the next call. If the
    // counter was 7 when read and goes to 8 during the load, 7 is kept, and the next call finds 8
    // and loads again.
    versionCatalogo_ = v;
}

// Lays the search box over its placeholder. It runs on each move, resize and change of text; the
// search box itself is not watched, so moving it here does not call this again.
void PanelEntradaBarras::UbicarBusqueda() {
    if (!huecoBusqueda_ || !txtNombreProducto) return;
    QWidget* pantalla = txtNombreProducto->parentWidget();
    // mapTo needs the form to be an ancestor of the placeholder, which gives the position in the
    // form's own coordinates.
    const QPoint origen = huecoBusqueda_->mapTo(pantalla, QPoint(0, 0));
    // The list is found by its object name inside the search box; if the name does not match, the
    // box is treated as closed.
    auto* lista = txtNombreProducto->findChild<QTableWidget*>(QStringLiteral("Tabla1"));
    const bool abierta = lista && lista->isVisible() && lista->rowCount() > 0;
    // Closed it is the placeholder's size; open it keeps its own width and is cut at the
    // form's bottom, its list scrolling the rest.
    const int ancho = abierta ? std::max(txtNombreProducto->width(), huecoBusqueda_->width()) : huecoBusqueda_->width();
    const int maxAncho = pantalla->width() - origen.x();
    const int alto = abierta ? std::min(txtNombreProducto->height(), pantalla->height() - origen.y() - 4) : txtNombreProducto->height();
    // On a form 1024 by 768 with the placeholder at 400, 60, an open box 700 by 800 is cut to 1024
    // - 400 = 624 wide and 768 - 60 - 4 = 704 high.
    txtNombreProducto->setGeometry(origen.x(), origen.y(), std::min(ancho, maxAncho), alto);
    if (abierta) {
        // What is left below the list's top edge: with a height of 704 and the list starting at
        // 44, it gets 660. The maximum with 0 below covers a form too short to hold any of it.
        const int altoLista = alto - lista->y();
        lista->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        lista->resize(std::min(lista->width(), txtNombreProducto->width()), std::max(altoLista, 0));
        // The box and the grid share the form, so the open list must be brought to the front to be
        // seen over it.
        txtNombreProducto->raise();
    }
}

// An empty text takes the last warning away.
void PanelEntradaBarras::Avisar(const QString& texto) { lblAviso->setText(texto); }

// ----- Product entry

void PanelEntradaBarras::EntradaCodigo() {
    // The code stays in its box until it was looked up: a lookup the database failed is run
    // again, on the retry the user accepts, with the code as it was scanned.
    const auto r = logica_.EntradaCodigo(txtCodigo->text());
    // Emptied for known and unknown codes alike, ready for the next scan. The warning reads the
    // unknown code from the logic, not from this box, and the next entry that is not unknown
    // removes it.
    txtCodigo->clear();
    Avisar(r == LogicaPedidoCodigoBarras::Entrada::Desconocido
               ? QStringLiteral("Producto no registrado: ") + logica_.UltimoCodigoDesconocido
               : QString());
    refrescar_();
}

// The first cell of the chosen row goes to the logic as the product's code. An empty row enters
// nothing, yet the boxes are still reset and the focus returns to the code for the next scan.
void PanelEntradaBarras::EntradaNombre(const QStringList& fila) {
    if (!fila.isEmpty()) logica_.EntradaNombre(fila.first());
    txtCodigo->clear();
    txtNombreProducto->setText(QString());
    txtCodigo->setFocus();
    refrescar_();
}

void PanelEntradaBarras::NuevoProducto() {
    logica_.NuevoProducto();
    // Lets a product just registered be found by name. If the catalogue counter did not change,
    // the list is not read again.
    NombresAlDia();
    refrescar_();
}

// When the weight is refused, the logic's reason goes to the scale's label and stays until the
// next reading replaces it. The screen is refreshed in both cases.
void PanelEntradaBarras::PesoAutomatico() {
    QString porque;
    if (!logica_.PesoAutomatico(&porque)) lblBascula->setText(porque);
    refrescar_();
}

// The text is handed over before the box is emptied; the focus then goes back to the code, so the
// next scan does not land in the quantity.
void PanelEntradaBarras::CantidadTecleada() {
    logica_.AplicarTextoCantidad(txtCantidad->text());
    txtCantidad->clear();
    txtCodigo->setFocus();
    refrescar_();
}

