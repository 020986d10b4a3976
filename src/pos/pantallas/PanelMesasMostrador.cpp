// The tables and deliveries of the order screen. Every action runs in the screen's error
// boundary, so a database error fails that action alone.
#include "PanelMesasMostrador.h"
#include "base/TipoCuenta.h"
#include "DisposicionMostrador.h"
#include "LogicaPedidoMostrador.h"

#include "base/ConfiguracionPrimera.h"
#include "base/ConfiguracionSegunda.h"
#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "controls/CajaNumero.h"
#include "controls/Comun.h"
#include "controls/PulsacionLarga.h"
#include "controls/xcKeypad.h"
#include "orders/DAO_Comandas.h"
#include "orders/pantallas/TableroMesas.h"
#include "pos/EnvioPedido.h"
#include "pos/EstadoCuenta.h"
#include "pos/ModosPantalla.h"
#include "session/Dao_Pw.h"
#include "session/PermisosAccion.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using controles::Px;

namespace {

} // namespace

// Builds both tabs and leaves them hidden until MostrarMesasPendientes. The question for the
// number of people is built on `padre`, not on this widget, so that it can be seen while the map
// is hidden. The screen's part of the work is done through the callbacks in p_.
PanelMesasMostrador::PanelMesasMostrador(const QString& pantalla, LogicaPedidoMostrador& logica, Pantalla callbacks, QWidget* padre)
    : QTabWidget(padre), pantalla_(pantalla), logica_(logica), p_(std::move(callbacks)) {
    setObjectName(QStringLiteral("SSTMapaMesas"));
    setStyleSheet(QStringLiteral("QTabBar::tab { min-height: 40px; min-width: 130px; font-weight: bold; }"));
    ConstruirMesas();
    ConstruirDomicilios();
    // tabBarClicked also comes for a tap on the tab already open, which a signal of changed tab
    // would not give; the handler ignores which tab it was.
    connect(this, &QTabWidget::tabBarClicked, this,
            LimiteErrores::Accion(pantalla_, QStringLiteral("SSTMapaMesas_Click"), [this](int) { SSTMapaMesas_Click(); }));
    hide();
    ConstruirComensales(padre);
}

// Asks the screen whether the order in progress may be dropped. With no callback installed the
// answer is yes.
bool PanelMesasMostrador::Descartable() { return !p_.ConfirmarDescarte || p_.ConfirmarDescarte(); }

// Runs an action that does not come from a connected signal, such as one from the event filter or
// a long press, in the same error boundary and under its own name.
void PanelMesasMostrador::Pulsar(const QString& accion, const std::function<void()>& f) { LimiteErrores::Ejecutar(pantalla_, accion, f); }

void PanelMesasMostrador::ConstruirMesas() {
    // Created without a parent: addTab, at the end, hands the page to the tab widget.
    auto* mesas = new QWidget;
    mesas->setObjectName(QStringLiteral("TabMesas"));
    tablero_ = new TableroMesas(mesas);
    tablero_->setObjectName(QStringLiteral("TableroMesas"));
    auto* capas = new QVBoxLayout(mesas);
    capas->setContentsMargins(0, 0, 0, 0);
    capas->addWidget(tablero_);
    connect(tablero_, &TableroMesas::MesaPulsada, this,
            LimiteErrores::Accion(pantalla_, QStringLiteral("MatComMesas_Click"), this, &PanelMesasMostrador::MatComMesas_Click));
    // The button that adds a table goes in as zone 0: with variable table names it asks for a
    // name, otherwise it shows zone 0.
    connect(tablero_, &TableroMesas::AgregarMesa, this,
            LimiteErrores::Accion(pantalla_, QStringLiteral("ButtonZona_Click"), [this] { SeleccionarZona(0); }));
    // A map saved while the screen is open: its new buttons behave as the old ones did.
    connect(tablero_, &TableroMesas::MapaRecargado, this, LimiteErrores::Accion(pantalla_, QStringLiteral("MapaRecargado"), [this] {
                // The marks come from the pending tables already held by the engine, so redrawing
                // the map makes no new query here.
                PrepararBotonesMesas();
                tablero_->MarcarMesas(logica_.MesasPendientes);
            }));
    // The list of counter sales and its label are children of the page but not in its layout: they
    // float over the map at the place ListarMostradorPendientes computes.
    FlexMostrador = new QTableWidget(0, 2, mesas);
    FlexMostrador->setObjectName(QStringLiteral("FlexMostrador"));
    FlexMostrador->verticalHeader()->hide();
    FlexMostrador->horizontalHeader()->hide();
    FlexMostrador->verticalHeader()->setDefaultSectionSize(kAltoBoton);
    FlexMostrador->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(FlexMostrador, &QTableWidget::cellClicked, this,
            LimiteErrores::Accion(pantalla_, QStringLiteral("FlexMostrador_Click"), [this](int f, int) { FlexMostrador_Click(f); }));
    Label6 = RotuloMostrador(mesas, QStringLiteral("Label6"), QStringLiteral("Ventas Mostrador Pendientes"));
    addTab(mesas, QStringLiteral("Mesas"));
}

void PanelMesasMostrador::ConstruirDomicilios() {
    auto* domicilios = new QWidget;
    domicilios->setObjectName(QStringLiteral("TabDomicilios"));
    // Row 0 of this grid holds the headings, as the header of the widget is hidden; deliveries
    // start at row 1.
    ListaDomicilios = new QTableWidget(1, 5, domicilios);
    ListaDomicilios->setObjectName(QStringLiteral("ListaDomicilios"));
    ListaDomicilios->verticalHeader()->hide();
    ListaDomicilios->horizontalHeader()->hide();
    ListaDomicilios->verticalHeader()->setDefaultSectionSize(kAltoBoton);
    ListaDomicilios->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListaDomicilios->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(ListaDomicilios, &QTableWidget::cellClicked, this,
            LimiteErrores::Accion(pantalla_, QStringLiteral("ListaDomicilios_Click"), [this](int f, int) { ListaDomicilios_Click(f); }));
    BtnSalidaDomicilio = new controles::BotonTactil(QStringLiteral("Marcar Salida"), domicilios);
    BtnSalidaDomicilio->setObjectName(QStringLiteral("BtnSalidaDomicilio"));
    BtnSalidaDomicilio->setFocusPolicy(Qt::NoFocus);
    connect(BtnSalidaDomicilio, &QPushButton::clicked, this,
            LimiteErrores::Accion(pantalla_, QStringLiteral("BtnSalidaDomicilio_Click"), this, &PanelMesasMostrador::BtnSalidaDomicilio_Click));
    TextDetalleDomicilio = new QLineEdit(domicilios);
    TextDetalleDomicilio->setObjectName(QStringLiteral("TextDetalleDomicilio"));
    TextDetalleDomicilio->setPlaceholderText(QStringLiteral("Detalle del Domicilio"));
    // The note is stored as it stands after the key, and only on a delivery.
    connect(TextDetalleDomicilio, &QLineEdit::textEdited, this,
            LimiteErrores::Accion(pantalla_, QStringLiteral("TextDetalleDomicilio_KeyPress"),
                                  [this](const QString& t) { TextDetalleDomicilio_KeyPress(t); }));
    FrameDatosDomicilio = new QGroupBox(QStringLiteral("Datos Domicilio"), domicilios);
    FrameDatosDomicilio->setObjectName(QStringLiteral("FrameDatosDomicilio"));
    LabelNombreClienteDomicilio = RotuloMostrador(FrameDatosDomicilio, QStringLiteral("LabelNombreClienteDomicilio"));
    LabelTelefonoClienteDomicilio = RotuloMostrador(FrameDatosDomicilio, QStringLiteral("LabelTelefonoClienteDomicilio"));
    LabelDireccionClienteDomicilio = RotuloMostrador(FrameDatosDomicilio, QStringLiteral("LabelDireccionClienteDomicilio"));
    auto* fila = new QHBoxLayout(FrameDatosDomicilio);
    fila->setContentsMargins(6, 2, 6, 2);
    fila->addWidget(LabelNombreClienteDomicilio, 2);
    fila->addWidget(LabelTelefonoClienteDomicilio, 1);
    fila->addWidget(LabelDireccionClienteDomicilio, 2);
    addTab(domicilios, QStringLiteral("Domicilios"));
}

void PanelMesasMostrador::ConstruirComensales(QWidget* padre) {
    // Shown where the map was: a sibling of the map, which is hidden while it asks.
    TxtPersonas = new QWidget(padre);
    TxtPersonas->setObjectName(QStringLiteral("TxtPersonas"));
    TxtPersonas->setAutoFillBackground(true);
    RotuloMostrador(TxtPersonas, QStringLiteral("LblPersonas"), QStringLiteral("Numero de personas"))->setGeometry(6, 4, 200, 22);
    TxtComensales = new QLineEdit(TxtPersonas);
    TxtComensales->setObjectName(QStringLiteral("TxtComensales"));
    TxtComensales->setGeometry(6, 28, 200, kAltoBoton);
    CajaNumero::MarcarEntero(TxtComensales, QStringLiteral("Numero de personas"), 0, EnvioPedido::kComensalesMaximo);
    TxtComensales->installEventFilter(this);
    xcKeypadPersonas = new xcKeypad(TxtPersonas);
    xcKeypadPersonas->setObjectName(QStringLiteral("xcKeypadPersonas"));
    xcKeypadPersonas->TeclasSinFoco();
    xcKeypadPersonas->setGeometry(6, 76, 200, 230);
    connect(xcKeypadPersonas, &xcKeypad::KeyClick, this, LimiteErrores::Accion(pantalla_, QStringLiteral("xcKeypadPersonas_KeyClick"), [this](const QVariant& k) {
                // Digits come as integers and are appended: 1 and then 2 gives "12". "Clear"
                // empties the box, and any other key counts as Enter.
                if (k.typeId() == QMetaType::Int) TxtComensales->setText(TxtComensales->text() + QString::number(k.toInt()));
                else if (k.toString() == QStringLiteral("Clear")) TxtComensales->clear();
                else TxtComensales_Enter();
            }));
    TxtPersonas->hide();
}

// Tells whether the object is one of the map's current table buttons. eventFilter depends on it
// before its casts to QPushButton, as it also receives the events of the people box.
bool PanelMesasMostrador::EsMesa(QObject* o) const {
    auto* b = qobject_cast<QPushButton*>(o);
    return b && std::find(tablero_->MatComMesas.begin(), tablero_->MatComMesas.end(), b) != tablero_->MatComMesas.end();
}

// Serves two sources: Enter in the people box, and the pointer and right button over the tables.
// What it does not consume goes on to the base class, so the left button still produces its normal
// click.
bool PanelMesasMostrador::eventFilter(QObject* o, QEvent* e) {
    if (o == TxtComensales && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !(k->modifiers() & Qt::ShiftModifier)) {
            Pulsar(QStringLiteral("TxtComensales_KeyPress"), [this] { TxtComensales_Enter(); });
            // Consumed, so that the key does not travel on to the parent widgets after the order
            // was sent.
            return true;
        }
    }
    // The pointer over another table tells that the right button moves the account there.
    if (e->type() == QEvent::Enter && EsMesa(o) && p_.PunteroSobreMesa) {
        auto* mesa = static_cast<QPushButton*>(o);
        Pulsar(QStringLiteral("MatComMesas_MouseMove"), [&] { p_.PunteroSobreMesa(mesa); });
    }
    // The type is tested before the cast to QMouseEvent, and that order must stay. The right press
    // is let through; the release does the work and is consumed.
    if ((e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease) &&
        static_cast<QMouseEvent*>(e)->button() == Qt::RightButton && EsMesa(o)) {
        if (e->type() == QEvent::MouseButtonRelease) {
            auto* mesa = static_cast<QPushButton*>(o);
            // The button's caption is the table's name, and it is what serves as the account's id
            // from here on.
            Pulsar(QStringLiteral("MatComMesas_MouseUp"), [&] { MatComMesas_MouseUp(mesa->text(), Qt::RightButton); });
            return true;
        }
    }
    return QTabWidget::eventFilter(o, e);
}

// ---------------------------------------------------------------- lists

void PanelMesasMostrador::ListarMostradorPendientes() {
    // The engine keeps the rows as listed, because a later tap brings just a row number, which
    // CuentaMostradorListada turns into an account. Grid and list must therefore be filled
    // together.
    logica_.FilasMostradorListadas = LogicaPedidoMostrador::FilasMostrador(DAO_Comandas().getMostradorPendientes());
    if (logica_.FilasMostradorListadas.empty()) {
        FlexMostrador->hide();
    } else {
        // One row more for the headings: three pending sales take four rows, and entry 0 goes to
        // row 1.
        FlexMostrador->setRowCount(static_cast<int>(logica_.FilasMostradorListadas.size()) + 1);
        FlexMostrador->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Hora")));
        FlexMostrador->setItem(0, 1, new QTableWidgetItem(QStringLiteral("Mostrador")));
        for (size_t i = 0; i < logica_.FilasMostradorListadas.size(); ++i)
            for (int c = 0; c < 2; ++c) {
                auto* it = new QTableWidgetItem(logica_.FilasMostradorListadas[i].value(c));
                it->setTextAlignment(Qt::AlignCenter);
                FlexMostrador->setItem(static_cast<int>(i) + 1, c, it);
            }
        // The grid grows with its rows up to half the height of the map, so that the tables stay
        // reachable; beyond that it scrolls.
        const int ancho = 213, alto = std::min(FlexMostrador->rowCount() * kAltoBoton + 4, tablero_->height() / 2);
        FlexMostrador->setColumnWidth(0, 100);
        FlexMostrador->setColumnWidth(1, 100);
        QWidget* tab = FlexMostrador->parentWidget();
        // Anchored to the lower right corner of the page, 13 pixels from both edges.
        FlexMostrador->setGeometry(tab->width() - ancho - 13, tab->height() - alto - 13, ancho, alto);
        FlexMostrador->show();
        FlexMostrador->raise();
    }
    // The label follows the grid. isVisible is true just when the widgets around the grid are
    // visible too, which is why MostrarMesasPendientes shows the panel before it fills the lists.
    Label6->setGeometry(FlexMostrador->x(), FlexMostrador->y() - 22, 213, 22);
    Label6->setVisible(FlexMostrador->isVisible());
    Label6->raise();
}

// Fills the deliveries and then places the widgets under them, since their positions hang from the
// grid's height. It runs again after a departure is marked, which repaints the rows.
void PanelMesasMostrador::ListarDomiciliosPendientes() {
    logica_.FilasDomiciliosListadas = LogicaPedidoMostrador::FilasDomicilios(DAO_Comandas().getDomiciliosPendientes());
    ListaDomicilios->setRowCount(static_cast<int>(logica_.FilasDomiciliosListadas.size()) + 1);
    const QStringList cab{QStringLiteral("id"), QStringLiteral("Domicilio"), QStringLiteral("Proceso\r\n(Min)"), QStringLiteral("Salida"),
                          QStringLiteral("Domiciliario")};
    for (int c = 0; c < 5; ++c) ListaDomicilios->setItem(0, c, new QTableWidgetItem(cab[c]));
    for (size_t i = 0; i < logica_.FilasDomiciliosListadas.size(); ++i) {
        const bool salio = LogicaPedidoMostrador::DomicilioSalio(logica_.FilasDomiciliosListadas[i]);
        for (int c = 0; c < 5; ++c) {
            auto* it = new QTableWidgetItem(logica_.FilasDomiciliosListadas[i].value(c));
            // Reddish for a delivery that has already gone out, white for one still waiting.
            it->setBackground(salio ? QColor(0xFF, 0x80, 0x80) : QColor(Qt::white));
            ListaDomicilios->setItem(static_cast<int>(i) + 1, c, it);
        }
    }
    QWidget* tab = ListaDomicilios->parentWidget();
    // The 180 pixels left free below hold the departure button with the note beside it and the
    // customer's box. The minimum sizes keep the grid usable if the page has not been given its
    // real size yet.
    ListaDomicilios->setGeometry(8, 8, std::max(300, tab->width() - 16), std::max(100, tab->height() - 180));
    ListaDomicilios->setColumnWidth(0, 0);
    // The id stays out of sight; a tap finds the account through the engine's list, not through
    // this cell.
    ListaDomicilios->setColumnHidden(0, true);
    // The last column has a fixed width and the other three share the rest 40, 30 and 30 percent:
    // 500 pixels give 200, 150 and 150. The 24 pixels taken off leave some slack at the edge.
    const int resto = ListaDomicilios->width() - Px(1500) - 24;
    ListaDomicilios->setColumnWidth(1, resto * 2 / 5);
    ListaDomicilios->setColumnWidth(2, resto * 3 / 10);
    ListaDomicilios->setColumnWidth(3, resto * 3 / 10);
    ListaDomicilios->setColumnWidth(4, Px(1500));
    Poner(BtnSalidaDomicilio, 8, ListaDomicilios->y() + ListaDomicilios->height() + 8, 180, kAltoBoton + 4);
    Poner(TextDetalleDomicilio, 196, BtnSalidaDomicilio->y(), std::max(120, tab->width() - 204), kAltoBoton + 4);
    Poner(FrameDatosDomicilio, 8, BtnSalidaDomicilio->y() + kAltoBoton + 10, std::max(300, tab->width() - 16), 52);
}

void PanelMesasMostrador::OcultarMostradorPendientes() { FlexMostrador->hide(); }

void PanelMesasMostrador::MostrarClienteDomicilio(const QString& nombre, const QString& telefono, const QString& direccion) {
    LabelNombreClienteDomicilio->setText(nombre);
    LabelTelefonoClienteDomicilio->setText(telefono);
    LabelDireccionClienteDomicilio->setText(direccion);
}

void PanelMesasMostrador::VaciarCliente() { MostrarClienteDomicilio(QString(), QString(), QString()); }

void PanelMesasMostrador::MostrarDetalleDomicilio(const QString& detalle) { TextDetalleDomicilio->setText(detalle); }

// A tap has three meanings, tried in this order: lines picked for moving go to the delivery; with
// no order to send, the delivery is opened; otherwise the order in progress is sent to it. A row
// with no account behind it does nothing.
void PanelMesasMostrador::ListaDomicilios_Click(int fila) {
    const auto id = logica_.CuentaDomicilioListada(fila);
    if (!id) return;
    // Row 0 is the headings, so row 3 is entry 2. This is read before the branches because the
    // screen's callbacks may list the deliveries again and change the entries.
    const bool salio = LogicaPedidoMostrador::DomicilioSalio(logica_.FilasDomiciliosListadas[static_cast<size_t>(fila - 1)]);
    if (!logica_.LineasTraslado.empty()) {
        logica_.TrasladarLineas(*id);
        p_.OcultarPista();
        p_.CargarCuenta();
        TextDetalleDomicilio->setText(DAO_Comandas().getDetalleDomicilio(*id));
    } else if (logica_.ModoPantalla != kModoFacturar || logica_.Cuenta().Modelo().Vacia()) {
        // Asked before anything is changed, so a refusal leaves the mode and the current account
        // as they were.
        if (!Descartable()) return;
        // With nothing in progress to send there, a tap opens the delivery itself, to be seen or
        // paid as the delivery it is (never as a new counter account).
        logica_.ModoPantalla = kModoEditar;
        // The mode is held by the engine and by its account; both are set, together with the
        // current table, before CargarCuenta, which takes no argument.
        logica_.Cuenta().ModoPantalla = kModoEditar;
        logica_.Cuenta().Estado().MesaActual = *id;
        p_.CargarCuenta();
        TextDetalleDomicilio->setText(DAO_Comandas().getDetalleDomicilio(*id));
    } else {
        // No number of people goes with a delivery, hence the empty text.
        logica_.Cuenta().Estado().MesaActual = *id;
        p_.EnviarA(*id, QString());
        p_.NuevoPedido();
    }
    // The button serves the delivery last tapped and is off for one that already left. Its id
    // travels in the property that BtnSalidaDomicilio_Click reads.
    BtnSalidaDomicilio->setEnabled(!salio);
    BtnSalidaDomicilio->setProperty("id", *id);
}

void PanelMesasMostrador::FlexMostrador_Click(int fila) {
    const auto id = logica_.CuentaMostradorListada(fila);
    // The row is checked first, so a tap on the headings never asks whether to drop the order.
    if (!id || !Descartable()) return;
    logica_.Cuenta().Estado().MesaActual = *id;
    p_.CargarCuenta();
}

void PanelMesasMostrador::BtnSalidaDomicilio_Click() {
    // Empty until a delivery has been tapped, and then there is nothing to mark.
    const QString id = BtnSalidaDomicilio->property("id").toString();
    if (id.isEmpty()) return;
    QString domiciliario;
    // The screen is asked for the courier when there are employees with that job and it gave a
    // callback for it; otherwise the departure is stored with no name.
    if (!Dao_Pw().getEmpleadosLabor(QStringLiteral("DOMICILIO")).empty() && p_.Empleado) domiciliario = p_.Empleado(QStringLiteral("DOMICILIO"));
    DAO_Comandas().MarcarDespachadoMesa(id, domiciliario);
    BtnSalidaDomicilio->setEnabled(false);
    // Listed again so that the row shows its departure and changes colour.
    ListarDomiciliosPendientes();
}

// The note is stored as it stands after the key, and only on a delivery.
void PanelMesasMostrador::TextDetalleDomicilio_KeyPress(const QString& texto) {
    // The kind of account is worked out from its id; typing here while a table or a counter sale
    // is open stores nothing.
    const QString mesa = logica_.Cuenta().Estado().MesaActual;
    if (TipoDeCuenta(mesa) == TipoCuenta::Domicilio) DAO_Comandas().setDetalleDomicilio(mesa, texto);
}

// ---------------------------------------------------------------- table map

void PanelMesasMostrador::MostrarMesasPendientes() {
    // Read before the map is painted, as MarcarMesas and later checks work from this list.
    logica_.MesasPendientes = DAO_Comandas().getMesasPendientes();
    // A fixed map is loaded once, while it has no buttons; with variable table names it is loaded
    // on each showing. The buttons must exist before PrepararBotonesMesas goes through them.
    if (SegundaConfiguracion().ComandaMesaVariable || tablero_->MatComMesas.empty()) tablero_->CargarMapaMesas();
    PrepararBotonesMesas();
    tablero_->MarcarMesas(logica_.MesasPendientes);
    p_.MostrarCatalogo(false);
    show();
    raise();
    ListarDomiciliosPendientes();
    ListarMostradorPendientes();
    // The screen is told last, when the map and both lists are already in place.
    p_.MapaMostrado();
}

void PanelMesasMostrador::PrepararBotonesMesas() {
    for (QPushButton* b : tablero_->MatComMesas) {
        // Repeated calls are harmless for the filter: Qt drops the earlier installation of the
        // same object, so an event does not reach it twice.
        b->installEventFilter(this);
        // A finger held on another table moves the open account there, as the right button does.
        PulsacionLarga::Instalar(b, [this, b] {
            // Enters as a right button, so the permission, the refusals and the question about an
            // occupied table are the same for a finger and for a mouse.
            Pulsar(QStringLiteral("MatComMesas_MouseUp"), [this, b] { MatComMesas_MouseUp(b->text(), Qt::RightButton); });
        });
    }
}

bool PanelMesasMostrador::TieneZonas() const { return !tablero_->ButtonZona.empty(); }

// With fixed tables it just shows the zone asked for. With variable names `zona` is not used: the
// call means a new table, whose name is asked and to which the order is sent.
void PanelMesasMostrador::SeleccionarZona(int zona) {
    if (!SegundaConfiguracion().ComandaMesaVariable) {
        tablero_->MostrarZona(QString::number(zona));
        return;
    }
    // A new name needs an order to send, so outside invoicing or with an empty account the name is
    // not even asked.
    if (logica_.ModoPantalla != kModoFacturar || logica_.Cuenta().Modelo().Vacia()) return;
    const auto nombre = ModuleMsg::MsgEntrada(QStringLiteral("Nombre de la mesa"), PrimeraConfiguracion().NombreEstablecimiento);
    // A cancelled box counts as an empty name.
    const QString mesa = NombreCuentaValido(nombre.value_or(QString()));
    // An empty name would send the order to no account at all.
    if (mesa.isEmpty()) return;
    logica_.Cuenta().Estado().MesaActual = mesa;
    p_.EnviarA(mesa, QString());
    p_.NuevoPedido();
}

void PanelMesasMostrador::MatComMesas_Click(const QString& mesa) {
    // The screen learns of the choice before anything moves, with the mode as it was at the tap.
    p_.MesaElegida(logica_.ModoPantalla == kModoEditar);
    if (!logica_.LineasTraslado.empty()) {
        // The picked lines go first; then the map is read again and the same tap is repeated as an
        // ordinary one. The second call has to find LineasTraslado empty, otherwise it would move
        // lines again.
        logica_.TrasladarLineas(mesa);
        p_.OcultarPista();
        MostrarMesasPendientes();
        MatComMesas_Click(mesa);
        return;
    }
    const bool ocupada = logica_.MesaOcupada(mesa);
    QString destino = mesa;
    // Outside invoicing a tap opens the table's account and sends nothing.
    if (logica_.ModoPantalla != kModoFacturar) {
        if (!Descartable()) return;
        logica_.Cuenta().Estado().MesaActual = destino;
        p_.CargarCuenta();
        return;
    }
    // A button with a blank caption stands for a table still without a name. If the name is left
    // empty too, the next line ends the action before any account is touched.
    if (destino.trimmed().isEmpty() && SegundaConfiguracion().ComandaMesaVariable)
        destino = NombreCuentaValido(ModuleMsg::MsgEntrada(QStringLiteral("Nombre de la mesa"), PrimeraConfiguracion().NombreEstablecimiento).value_or(QString()));
    if (destino.isEmpty()) return;
    logica_.Cuenta().Estado().MesaActual = destino;
    // The number of people is asked when the setting wants it and the table was free; an occupied
    // table gets the order at once, without a number.
    if (ocupada || !SegundaConfiguracion().NumeroPersonasComanda) {
        p_.EnviarA(destino, QString());
        p_.NuevoPedido();
    } else {
        // Sending waits for the number, so the table is kept on the box that asks;
        // TxtComensales_Enter picks it up from there.
        TxtPersonas->setProperty("mesa", destino);
        TxtPersonas->show();
        TxtPersonas->raise();
        hide();
        p_.OcultarPago();
        TxtComensales->setFocus();
    }
}

// `zona` is in the coordinates of the screen that holds the map, because the box is the map's
// sibling.
void PanelMesasMostrador::UbicarComensales(const QRect& zona) { TxtPersonas->setGeometry(zona); }

void PanelMesasMostrador::OcultarComensales() { TxtPersonas->hide(); }

QString PanelMesasMostrador::Comensales() const { return TxtComensales->text(); }

void PanelMesasMostrador::TxtComensales_Enter() {
    // Refused (naming the box) before the table is touched; the box keeps what was typed.
    const int personas = EnvioPedido::Comensales(TxtComensales->text());
    const QString mesa = TxtPersonas->property("mesa").toString();
    if (mesa.isEmpty()) return;
    // The number goes as it was read, not as it was typed. The box is hidden and emptied after
    // sending and starting the new order, so an error in either leaves the question open with its
    // number.
    p_.EnviarA(mesa, QString::number(personas));
    p_.NuevoPedido();
    TxtPersonas->hide();
    TxtComensales->clear();
}

// Moves the whole open account to `destino` and then opens it there. Lines picked one by one are a
// different path, handled in MatComMesas_Click.
void PanelMesasMostrador::MatComMesas_SoltarDerecho(const QString& destino) {
    auto& cuenta = logica_.Cuenta();
    const QString origen = cuenta.Estado().MesaActual;
    // Without the right the right button acts as the left one: the account is only opened.
    if (!PermisosAccion::Puede(PermisosAccion::Pantalla::Mostrador, PermisosAccion::Accion::TrasladarMesa)) {
        MatComMesas_Click(destino);
        return;
    }
    // Only a stored account with lines moves, and never onto itself.
    if (cuenta.Modelo().Vacia() || destino == origen || EsCuentaNueva(origen)) return;
    // A free table takes the account without a question; an occupied one needs a yes, and a no
    // leaves all as it was.
    if (logica_.MesaOcupada(destino) &&
        !ModuleMsg::MsgPregunta(QStringLiteral("Ojo, La mesa ") + destino + QStringLiteral(" Esta Ocupada, Desea hacer el Traslado?"),
                                QStringLiteral("Desea hacer el Traslado?")))
        return;
    DAO_Comandas().TransladarMesa(origen, destino);
    // Lines picked earlier belonged to the account at its old table; left here, the next tap on
    // the map would be taken as a move of those lines.
    logica_.LineasTraslado.clear();
    // Repeats the query, so the marks show the old table and the new one as they are after the
    // move.
    MostrarMesasPendientes();
    logica_.ModoPantalla = kModoEditar;
    // Set before CargarCuenta, or the screen would load the account under the table it has just
    // left.
    cuenta.Estado().MesaActual = destino;
    p_.CargarCuenta();
}

// Only the right button acts here; the left one acts once, through the click.
void PanelMesasMostrador::MatComMesas_MouseUp(const QString& mesa, Qt::MouseButton boton) {
    if (boton == Qt::RightButton) MatComMesas_SoltarDerecho(mesa);
}

// A tap on either tab forgets the customer tied to the account, the prepaid link and the delivery
// customer, so they do not pass to the next account chosen. The delivery customer's id is text,
// and "0" is its value for none.
void PanelMesasMostrador::SSTMapaMesas_Click() {
    logica_.IdClienteCuenta = 0;
    logica_.EnlacePrepago.clear();
    logica_.Cuenta().Estado().IdClienteDomicilio = QStringLiteral("0");
}
