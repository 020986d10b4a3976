// The account area of the order screen. Every action runs in the screen's error boundary, so a
// database error fails that action alone.
#include "PanelCuentaMostrador.h"
#include "base/TipoCuenta.h"
#include "CeldasHechas.h"
#include "DisposicionMostrador.h"
#include "LogicaPedidoMostrador.h"
#include "TeclaMostrador.h"

#include "base/CodigosTecla.h"
#include "base/ConfiguracionPrimera.h"
#include "base/ConfiguracionSegunda.h"
#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "controls/CajaNumero.h"
#include "controls/Comun.h"
#include "orders/DAO_Comandas.h"
#include "pos/ComandasPendientes.h"
#include "pos/EstadoCuenta.h"
#include "pos/ModosPantalla.h"
#include "session/PermisosAccion.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>

#include <algorithm>
#include <vector>

using controles::Px;

namespace {
const QString kFondoBlanco = QStringLiteral("QTableView { background: white; }");

// A style sheet set again, even the same, polishes the grid anew with a palette of a new key,
// and the style's cached drawings under the old key are never read again.
void DarFondo(QWidget* w, const QString& hoja) {
    if (w->styleSheet() != hoja) w->setStyleSheet(hoja);
}
// A vertical scroll bar policy set only when it changes: setting it lays the area out again.
void PonerBarra(QAbstractScrollArea* a, Qt::ScrollBarPolicy p) {
    if (a->verticalScrollBarPolicy() != p) a->setVerticalScrollBarPolicy(p);
}
// The restaurant mode: each line of the account takes its own discount.
constexpr int kModoRestaurante = 3;

// A line's height for the lines of its note in the enlarged grid.
int AltoFilaDetalle(const QString& detalle) {
    const int lineas = static_cast<int>(detalle.count(QStringLiteral("\r\n"))) + 1;
    return Px(800) + std::max(0, lineas - 2) * Px(300);
}
} // namespace

PanelCuentaMostrador::PanelCuentaMostrador(const QString& pantalla, LogicaPedidoMostrador& logica, Pantalla p, QWidget* padre)
    : QObject(padre), pantalla_(pantalla), logica_(logica), p_(std::move(p)), padre_(padre) {
    setObjectName(QStringLiteral("PanelCuentaMostrador"));
    LblMesa = RotuloMostrador(padre, QStringLiteral("LblMesa"), QStringLiteral("Mesa"));
    QFont fm = LblMesa->font();
    fm.setPointSize(13);
    fm.setBold(true);
    LblMesa->setFont(fm);
    msgProductosCuenta = new GrillaQueCrece(padre);
    msgProductosCuenta->setObjectName(QStringLiteral("msgProductosCuenta"));
    msgProductosCuenta->setModel(&logica_.Cuenta().Modelo());
    msgProductosCuenta->verticalHeader()->hide();
    msgProductosCuenta->verticalHeader()->setDefaultSectionSize(kFilaCuenta);
    msgProductosCuenta->setSelectionBehavior(QAbstractItemView::SelectRows);
    msgProductosCuenta->setSelectionMode(QAbstractItemView::SingleSelection);
    msgProductosCuenta->setEditTriggers(QAbstractItemView::NoEditTriggers);
    msgProductosCuenta->setFocusPolicy(Qt::NoFocus);
    msgProductosCuenta->setStyleSheet(kFondoBlanco);
    // Every tap repaints the whole grid; the lines already shown are copied, not drawn again.
    msgProductosCuenta->setItemDelegate(new DelegadoCeldasHechas(msgProductosCuenta));
    // The grid grows by a line on every tap: only what it uncovers is painted, not its headers
    // and frame again, nor the lines it showed (it repaints only the lines added).
    msgProductosCuenta->setAttribute(Qt::WA_StaticContents);
    connect(msgProductosCuenta, &QTableView::clicked, this,
            LimiteErrores::Accion(pantalla_, QStringLiteral("msgProductosCuenta_Click"),
                                  [this](const QModelIndex& i) { msgProductosCuenta_Click(i.row()); }));
    msgProductosCuenta->viewport()->installEventFilter(this);
    connect(msgProductosCuenta, &QTableView::doubleClicked, this,
            LimiteErrores::Accion(pantalla_, QStringLiteral("msgProductosCuenta_DblClick"),
                                  [this](const QModelIndex& i) { msgProductosCuenta_DblClick(i.row()); }));
    msgTotalesCuenta = new QTableWidget(0, 5, padre);
    msgTotalesCuenta->setObjectName(QStringLiteral("msgTotalesCuenta"));
    msgTotalesCuenta->verticalHeader()->hide();
    msgTotalesCuenta->horizontalHeader()->hide();
    msgTotalesCuenta->verticalHeader()->setDefaultSectionSize(22);
    msgTotalesCuenta->setEditTriggers(QAbstractItemView::NoEditTriggers);
    msgTotalesCuenta->setFocusPolicy(Qt::NoFocus);
    msgTotalesCuenta->setColumnWidth(0, Px(2500));
    msgTotalesCuenta->setColumnWidth(1, 0);
    msgTotalesCuenta->setColumnWidth(2, kAnchoGrilla - 13 - Px(2500) - 4);
    msgTotalesCuenta->setColumnWidth(3, 0);
    msgTotalesCuenta->setColumnWidth(4, 0);
    msgTotalesCuenta->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    msgTotalesCuenta->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    msgTotalesCuenta->setItemDelegate(new DelegadoCeldasHechas(msgTotalesCuenta));
    Lblmas = BotonMostrador(padre, QStringLiteral("Lblmas"), QStringLiteral("Ir a detalle>"));
    Lblmas->setFlat(true);
    connect(Lblmas, &QPushButton::clicked, this,
            LimiteErrores::Accion(pantalla_, QStringLiteral("Lblmas_Click"), this, &PanelCuentaMostrador::Lblmas_Click));
    Txtoo = RotuloMostrador(padre, QStringLiteral("Txtoo"), QStringLiteral("Click Derecho Traslado de Mesa"));
    Txtoo->setStyleSheet(QStringLiteral("background: #FFFFE0; border: 1px solid gray;"));
    Txtoo->setWordWrap(true);
    Txtoo->hide();
    for (int i = 0; i < 2; ++i) {
        cmdTrasladoProducto[i] = BotonMostrador(padre, QStringLiteral("cmdTrasladoProducto_%1").arg(i),
                                                i == 0 ? QStringLiteral("Activar Traslado de Productos") : QStringLiteral("Desactivar Traslado Productos"));
        connect(cmdTrasladoProducto[i], &QPushButton::clicked, this,
                LimiteErrores::Accion(pantalla_, QStringLiteral("cmdTrasladoProducto_Click"), [this, i] { cmdTrasladoProducto_Click(i); }));
        cmdTrasladoProducto[i]->hide();
    }
    TxtOp = new QPlainTextEdit(padre);
    TxtOp->setObjectName(QStringLiteral("TxtOp"));
    TxtOp->installEventFilter(this);
    TxtOp->hide();
    txtDescuentoRegistroComanda = new QLineEdit(padre);
    txtDescuentoRegistroComanda->setObjectName(QStringLiteral("txtDescuentoRegistroComanda"));
    txtDescuentoRegistroComanda->installEventFilter(this);
    txtDescuentoRegistroComanda->hide();
    CajaNumero::Marcar(txtDescuentoRegistroComanda, LimitesCaptura::ClaseNumero::Valor, kCampoDescuento);
}

void PanelCuentaMostrador::Pulsar(const QString& accion, const std::function<void()>& f) { LimiteErrores::Ejecutar(pantalla_, accion, f); }

void PanelCuentaMostrador::AtenderCantidad(QLineEdit* caja) {
    Text2 = caja;
    if (Text2) Text2->installEventFilter(this);
}

int PanelCuentaMostrador::FilaSeleccionada() const {
    return msgProductosCuenta->currentIndex().isValid() ? msgProductosCuenta->currentIndex().row() : -1;
}

int PanelCuentaMostrador::BordeDerecho() const { return msgProductosCuenta->geometry().right(); }

void PanelCuentaMostrador::Enfocar() {
    if (msgProductosCuenta->isVisible()) msgProductosCuenta->setFocus();
}

void PanelCuentaMostrador::Ubicar(int yBotones) {
    yBotones_ = yBotones;
    Poner(Lblmas, 8, yBotones, 140, kAltoBoton);
    Poner(LblMesa, 8, 4, 140, kAltoBoton);
}

QRect PanelCuentaMostrador::LugarDetalle() const { return Lblmas->geometry(); }

void PanelCuentaMostrador::OcultarDetalle() { Lblmas->hide(); }

void PanelCuentaMostrador::OcultarTraslado() {
    for (auto* b : cmdTrasladoProducto) b->hide();
}

void PanelCuentaMostrador::OcultarPista() { Txtoo->hide(); }

// The pointer over another table tells that holding it moves the account there.
void PanelCuentaMostrador::PistaSobreMesa(QPushButton* mesa) {
    if (!mesa) return;
    CuentaEnCurso& cuenta = logica_.Cuenta();
    const QString actual = cuenta.Estado().MesaActual;
    const QString pista = LogicaPedidoMostrador::PistaTraslado(actual);
    if (!msgProductosCuenta->isVisible() || cuenta.Modelo().Vacia() || mesa->text() == actual || pista.isEmpty()) {
        Txtoo->hide();
        return;
    }
    const QPoint p = mesa->mapTo(padre_, QPoint(0, mesa->height() + 7));
    Txtoo->setGeometry(p.x(), p.y(), 220, 44);
    if (!Txtoo->text().startsWith(QStringLiteral("Trasladando"))) Txtoo->setText(pista);
    Txtoo->show();
    Txtoo->raise();
}

void PanelCuentaMostrador::Vaciar() {
    Lblmas->hide();
    msgTotalesCuenta->setRowCount(0);
    msgTotalesCuenta->hide();
    msgProductosCuenta->hide();
    DarFondo(msgProductosCuenta, kFondoBlanco);
    DarFondo(msgTotalesCuenta, QString());
    LblMesa->hide();
    OcultarTraslado();
    logica_.TrasladoActivo = false;
    logica_.LineasTraslado.clear();
    TxtOp->hide();
    Txtoo->hide();
}

// ---------------------------------------------------------------- layout

void PanelCuentaMostrador::AjustarGrillaCuenta() {
    const int filasTotales = msgTotalesCuenta->rowCount();
    const int altoTotalesEntero = filasTotales * 22 + 4;
    // The grid and its totals end above the row of the way out, enlarged or not: the enlarged
    // grid has no transfer buttons under it, and its lines, taller with their notes, scroll.
    int espacio = yBotones_ - 48 - 8;
    if (logica_.ModoPantalla == kModoEditar && !logica_.CuentaAmpliada) espacio -= kAltoBoton + 6;
    const int n = logica_.Cuenta().Modelo().Cantidad();
    int necesario = (n + 1) * kFilaCuenta + 4;
    if (logica_.CuentaAmpliada) {
        necesario = kFilaCuenta + 4;
        for (int i = 0; i < n; ++i) necesario += msgProductosCuenta->rowHeight(i);
    }
    // The lines keep room for a few of theirs however many rows the totals grow to (taxes, the
    // service): what of the totals does not fit then scrolls in its own grid.
    constexpr int kLineasALaVista = 4;
    const int piso = std::min(necesario, (std::min(n, kLineasALaVista) + 1) * kFilaCuenta + 4);
    const int disponible = std::max(espacio - altoTotalesEntero, std::max(piso, kFilaCuenta * 2));
    const int alto = std::clamp(necesario, kFilaCuenta * 2, disponible);
    const int altoTotales = std::max(std::min(altoTotalesEntero, espacio - alto), std::min(altoTotalesEntero, 2 * 22 + 4));
    // A policy set again, even the same, lays the scroll area's bars and viewport out anew.
    PonerBarra(msgTotalesCuenta, altoTotales < altoTotalesEntero ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    AnchoRotulosTotales();
    const Qt::ScrollBarPolicy barra = necesario - 3 >= disponible ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    const QRect lugar(8, 48, logica_.CuentaAmpliada ? padre_->width() - Px(3500) : kAnchoGrilla, alto);
    // Only a grid that grows keeps what it showed (its static contents): one that shrinks, or
    // whose scroll bar comes or goes, is drawn whole again.
    const bool entera = barra != msgProductosCuenta->verticalScrollBarPolicy() || lugar.width() != msgProductosCuenta->width() ||
                        lugar.height() < msgProductosCuenta->height();
    PonerBarra(msgProductosCuenta, barra);
    msgProductosCuenta->setGeometry(lugar);
    if (entera) msgProductosCuenta->update();
    msgTotalesCuenta->setGeometry(8, 48 + alto + 2, kAnchoGrilla - 13, altoTotales);
    // Scrolled, the totals show their last rows: what the account comes to.
    if (altoTotales < altoTotalesEntero) msgTotalesCuenta->scrollToBottom();
    for (auto* b : cmdTrasladoProducto) b->setGeometry(8, msgTotalesCuenta->y() + altoTotales + 6, kAnchoGrilla - 13, kAltoBoton);
    if (logica_.CuentaAmpliada) AnchoDetalle();
    if (msgProductosCuenta->isVisible() && !logica_.CuentaAmpliada) msgProductosCuenta->scrollToBottom();
}

// The notes take the width the other columns leave: no line scrolls sideways.
void PanelCuentaMostrador::AnchoDetalle() {
    int otras = 0;
    for (int c = 0; c < ModeloCuenta::NumColumnas; ++c)
        if (c != ModeloCuenta::ColDetalle && !msgProductosCuenta->isColumnHidden(c)) otras += msgProductosCuenta->columnWidth(c);
    const int barra = msgProductosCuenta->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn ? msgProductosCuenta->verticalScrollBar()->sizeHint().width() : 0;
    const int ancho = msgProductosCuenta->width() - 2 * msgProductosCuenta->frameWidth() - barra - otras;
    msgProductosCuenta->setColumnWidth(ModeloCuenta::ColDetalle, std::max(200, ancho));
}

void PanelCuentaMostrador::AnchoColumnasCuenta() {
    for (int c = 0; c < ModeloCuenta::NumColumnas; ++c) msgProductosCuenta->setColumnHidden(c, true);
    const auto ver = [this](int c, int twips) {
        msgProductosCuenta->setColumnHidden(c, false);
        msgProductosCuenta->setColumnWidth(c, Px(twips));
    };
    // The design's widths, with room for the headers' text in this font.
    ver(ModeloCuenta::ColCantidad, 900);
    ver(ModeloCuenta::ColValor, 1100);
    if (PrimeraConfiguracion().ModoFuncionamiento == kModoRestaurante) {
        ver(ModeloCuenta::ColNombre, 1800);
        ver(ModeloCuenta::ColDescuento, 1200);
    } else {
        ver(ModeloCuenta::ColNombre, 3000);
    }
    // The quantity and the value first, as the cashier reads a line.
    msgProductosCuenta->horizontalHeader()->moveSection(msgProductosCuenta->horizontalHeader()->visualIndex(ModeloCuenta::ColNombre), 2);
}

// ---------------------------------------------------------------- totals

void PanelCuentaMostrador::CalcularTotalesCuenta() {
    logica_.Cuenta().CalcularTotalesCuenta();
    RefrescarTotales();
}

void PanelCuentaMostrador::RefrescarTotales() {
    if (p_.ReiniciarFraccion) p_.ReiniciarFraccion();
    CuentaEnCurso& cuenta = logica_.Cuenta();
    const ResultadoTotales& r = cuenta.Totales();
    const bool dec = SegundaConfiguracion().FacturacionDecimales;
    const bool hayLineas = !cuenta.Modelo().Vacia();
    std::vector<QStringList> filas;
    if (hayLineas)
        for (size_t i = 0; i < r.Filas.size(); ++i)
            if (r.Filas[i].Visible) filas.push_back(r.Celdas(static_cast<int>(i), dec));
    // The rows' texts changed in place: emptying and filling the grid again on every tap made
    // new items and repainted all of it.
    msgTotalesCuenta->setRowCount(static_cast<int>(filas.size()));
    for (int f = 0; f < static_cast<int>(filas.size()); ++f) {
        const QStringList& c = filas[static_cast<size_t>(f)];
        for (int k = 0; k < 5; ++k) {
            QTableWidgetItem* it = msgTotalesCuenta->item(f, k);
            if (k >= c.size()) {
                delete msgTotalesCuenta->takeItem(f, k);
                continue;
            }
            if (!it) {
                it = new QTableWidgetItem(c[k]);
                if (k == 2) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                msgTotalesCuenta->setItem(f, k, it);
            } else if (it->text() != c[k]) {
                it->setText(c[k]);
            }
        }
    }
    // The captions' width is set as the grid is laid out below, once its scroll bar is decided.
    msgProductosCuenta->setVisible(hayLineas || logica_.ModoPantalla == kModoEditar);
    msgTotalesCuenta->setVisible(hayLineas);
    LblMesa->setVisible(hayLineas && !EsCuentaNueva(cuenta.Estado().MesaActual));
    Lblmas->setVisible(hayLineas);
    if (p_.TotalesMostrados) p_.TotalesMostrados();
    AjustarGrillaCuenta();
}

// The captions' column is as wide as its longest caption ("Base Impuesto Impoconsumo"), the
// amounts taking the rest: an amount of seven digits needs far less than the design's share.
void PanelCuentaMostrador::AnchoRotulosTotales() {
    const int margen = 2 * (msgTotalesCuenta->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, msgTotalesCuenta) + 1) + 4;
    // A totals block taller than its room scrolls: its bar takes from the amounts' column.
    const int barra = msgTotalesCuenta->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn ? msgTotalesCuenta->verticalScrollBar()->sizeHint().width() : 0;
    const int total = kAnchoGrilla - 13 - 4 - barra;
    int rotulos = Px(2500);
    for (int f = 0; f < msgTotalesCuenta->rowCount(); ++f)
        if (const QTableWidgetItem* it = msgTotalesCuenta->item(f, 0)) rotulos = std::max(rotulos, AnchoTexto(it->text()) + margen);
    rotulos = std::min(rotulos, total - AnchoTexto(QStringLiteral("0.000.000,00")) - margen);
    if (msgTotalesCuenta->columnWidth(0) == rotulos && msgTotalesCuenta->columnWidth(2) == total - rotulos) return;
    msgTotalesCuenta->setColumnWidth(0, rotulos);
    msgTotalesCuenta->setColumnWidth(2, total - rotulos);
}

// The captions are the same few on every tap: each one is measured once in the grid's font, not
// shaped again for every refresh of the totals.
int PanelCuentaMostrador::AnchoTexto(const QString& texto) {
    const QFont& fuente = msgTotalesCuenta->font();
    if (!(fuente == fuenteAnchos_)) {
        anchos_.clear();
        fuenteAnchos_ = fuente;
    }
    if (const auto it = anchos_.constFind(texto); it != anchos_.cend()) return *it;
    const int ancho = QFontMetrics(fuente).horizontalAdvance(texto);
    if (anchos_.size() >= 64) anchos_.clear();
    anchos_.insert(texto, ancho);
    return ancho;
}

// ---------------------------------------------------------------- loading a stored account

namespace {
// The stored lines become the account in hand, numbered from 1 as the stored account lists them.
// `id` is a copy: loading starts the account over, which clears the state the caller's id may live in.
void CargarGuardadas(CuentaEnCurso& cuenta, const QString id, const std::vector<RegLineaFactura>& guardadas) {
    std::vector<LineaCuenta> lineas;
    for (size_t i = 0; i < guardadas.size(); ++i) {
        lineas.push_back(CuentaEnCurso::LineaGuardada(guardadas[i]));
        lineas.back().Fila = static_cast<int>(i + 1);
    }
    cuenta.CargarCuenta(id, std::move(lineas));
}
} // namespace

void PanelCuentaMostrador::CargarCuenta() {
    CuentaEnCurso& cuenta = logica_.Cuenta();
    // The stored lines come one by one, as they were sent: grouping is off while reading them.
    auto& cfg = SegundaConfiguracion();
    const bool agrupar = cfg.AgruparProductosCuenta;
    cfg.AgruparProductosCuenta = false;
    int factura = 0;
    QString mesa = cuenta.Estado().MesaActual;
    RegFactura f;
    try {
        f = DAO_Comandas().CargarFactura(factura, mesa, Moneda());
    } catch (...) {
        cfg.AgruparProductosCuenta = agrupar;
        throw;
    }
    cfg.AgruparProductosCuenta = agrupar;
    // An account without open lines never shows the previous account's lines.
    CargarGuardadas(cuenta, cuenta.Estado().MesaActual, f.Lineas);
    logica_.ModoPantalla = kModoEditar;
    logica_.EstadoPago.clear();
    const QString id = cuenta.Estado().MesaActual;
    LblMesa->setText(LogicaPedidoMostrador::CaptionMesa(id));
    const bool impresa = std::any_of(logica_.MesasPendientes.begin(), logica_.MesasPendientes.end(),
                                     [&](const clsMesa& m) { return m.Nombre == id && m.Impresa; });
    if (SeAtiendeComoMesa(TipoDeCuenta(id))) {
        // A table whose pre-bill is printed shows yellow.
        const QString fondo = impresa ? QStringLiteral("QTableView { background: #FFFF80; }") : kFondoBlanco;
        DarFondo(msgProductosCuenta, fondo);
        DarFondo(msgTotalesCuenta, fondo);
    }
    const bool hay = !cuenta.Modelo().Vacia();
    cmdTrasladoProducto[0]->setVisible(hay);
    cmdTrasladoProducto[1]->hide();
    logica_.TrasladoActivo = false;
    if (p_.CuentaCargada) p_.CuentaCargada(id, f);
    Txtoo->clear();
    Txtoo->hide();
    RefrescarTotales();
    LblMesa->setVisible(hay);
    // Tickets a stopped station left due come out as soon as their account is opened.
    ComandasPendientes().Imprimir(id, true);
}

void PanelCuentaMostrador::CargarCuentaMesa(int mesa) {
    if (mesa <= 0) return;
    CuentaEnCurso& cuenta = logica_.Cuenta();
    const QString id = QString::number(mesa);
    CargarGuardadas(cuenta, id, DAO_Comandas().CargarLineasFactura(id, 0));
    logica_.ModoPantalla = kModoEditar;
    LblMesa->setText(LogicaPedidoMostrador::CaptionMesa(id));
    LblMesa->setVisible(!cuenta.Modelo().Vacia());
    msgProductosCuenta->show();
    RefrescarTotales();
    ComandasPendientes().Imprimir(id, true);
}

// ---------------------------------------------------------------- the user's actions

void PanelCuentaMostrador::msgProductosCuenta_Click(int fila) {
    CuentaEnCurso& cuenta = logica_.Cuenta();
    if (fila < 0 || fila >= cuenta.Modelo().Cantidad()) return;
    const LineaCuenta& l = cuenta.Modelo().Linea(fila);
    if (logica_.TrasladoActivo && l.Enviada()) {
        // A second choice of the same line takes it off the list.
        auto it = std::find_if(logica_.LineasTraslado.begin(), logica_.LineasTraslado.end(),
                               [&](const RegLineaFactura& r) { return r.IdComanda == l.IdComanda; });
        if (it != logica_.LineasTraslado.end()) logica_.LineasTraslado.erase(it);
        else if (const auto no = PermisosAccion::RevisarTrasladoLinea(l.Nombre, l.Nick, l.ValorNumerico ? l.Valor : Moneda())) {
            ModuleMsg::MsgCaja(*no, IconoMensaje::Advertencia);
            return;
        } else {
            RegLineaFactura r;
            r.IdComanda = static_cast<int>(l.IdComanda);
            r.NombreProducto = l.Nombre;
            r.Cantidad = l.Cantidad;
            r.Nick = l.Nick;
            r.Valor = l.ValorNumerico ? l.Valor : Moneda();
            logica_.LineasTraslado.push_back(r);
        }
        Txtoo->setText(QStringLiteral("Trasladando %1 producto(s): toque la mesa de destino").arg(logica_.LineasTraslado.size()));
        Txtoo->setGeometry(8, yBotones_ - 60, kAnchoGrilla - 13, 56);
        Txtoo->setVisible(!logica_.LineasTraslado.empty());
        return;
    }
    if (logica_.PanelPagoAbierto && !logica_.CuentaAmpliada) {
        if (p_.TomarLineaFraccion) p_.TomarLineaFraccion(fila);
        return;
    }
    if (logica_.CuentaAmpliada) {
        TxtOp->setPlainText(l.Detalle);
        const QRect r = msgProductosCuenta->visualRect(cuenta.Modelo().index(fila, ModeloCuenta::ColDetalle));
        TxtOp->setGeometry(msgProductosCuenta->x() + std::max(0, r.x()), msgProductosCuenta->y() + r.y() + r.height(), 420, 100);
        TxtOp->setProperty("fila", fila);
        TxtOp->show();
        TxtOp->raise();
        TxtOp->setFocus();
    } else if (PrimeraConfiguracion().ModoFuncionamiento == kModoRestaurante && !l.Enviada()) {
        const QRect r = msgProductosCuenta->visualRect(cuenta.Modelo().index(fila, ModeloCuenta::ColDescuento));
        txtDescuentoRegistroComanda->setGeometry(msgProductosCuenta->x() + r.x(), msgProductosCuenta->y() + r.y(), 90, kAltoBoton);
        txtDescuentoRegistroComanda->setProperty("fila", fila);
        txtDescuentoRegistroComanda->clear();
        txtDescuentoRegistroComanda->show();
        txtDescuentoRegistroComanda->raise();
        txtDescuentoRegistroComanda->setFocus();
    }
}

void PanelCuentaMostrador::msgProductosCuenta_MouseDown(int fila) {
    const ModeloCuenta& m = logica_.Cuenta().Modelo();
    if (logica_.CuentaAmpliada || fila < 0 || fila >= m.Cantidad()) return;
    // The preparation ticket has room for so much of a note; what is written stays as it is.
    if (m.Linea(fila).Detalle.trimmed().size() > 240)
        ModuleMsg::MsgCaja(QStringLiteral("Ha ocupado todo el Espacio para Opciones de la Comanda "), IconoMensaje::Ninguno,
                           BotonesMensaje::Aceptar);
    TxtOp->hide();
}

void PanelCuentaMostrador::msgProductosCuenta_DblClick(int fila) {
    if (logica_.TrasladoActivo || logica_.CuentaAmpliada) return;
    logica_.Cuenta().EliminarLinea(fila);
    RefrescarTotales();
}

void PanelCuentaMostrador::Text2_Click() {
    // A tap on the blank box is the finger coming to type: nothing to take yet.
    if (!Text2 || Text2->text().trimmed().isEmpty()) return;
    double q = 0;
    // What the one rule refuses is told, naming the box, and the line keeps its quantity.
    if (const QString p = CajaNumero::Problema(Text2, &q); !p.isEmpty()) {
        ModuleMsg::MsgAviso(p);
        return;
    }
    // The line keeps its own unit price: the quantity scales its value and tax.
    if (!logica_.Cuenta().CambiarCantidad(q)) return;
    Text2->clear();
    RefrescarTotales();
}

void PanelCuentaMostrador::Text2_KeyUp(int tecla) {
    if (tecla != teclas::Enter) return;
    Text2_Click();
    msgProductosCuenta->setEnabled(true);
}

void PanelCuentaMostrador::TxtOp_Enter() {
    CuentaEnCurso& cuenta = logica_.Cuenta();
    const int fila = TxtOp->property("fila").toInt();
    if (fila < 0 || fila >= cuenta.Modelo().Cantidad()) return;
    LineaCuenta l = cuenta.Modelo().Linea(fila);
    const QString texto = TxtOp->toPlainText().replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    // A sent line's note is stored at once; a line not sent yet carries it when it is sent.
    if (logica_.ModoPantalla != kModoFacturar && l.Enviada()) DAO_Comandas().setDetalleComanda(static_cast<int>(l.IdComanda), texto);
    l.Detalle = texto;
    cuenta.Modelo().Reemplazar(fila, l);
    msgProductosCuenta->setRowHeight(fila, AltoFilaDetalle(texto));
    TxtOp->hide();
}

void PanelCuentaMostrador::txtDescuentoRegistroComanda_Enter() {
    // The right is checked when the discount is taken, whichever road typed it.
    if (!PermisosAccion::Exigir(PermisosAccion::Pantalla::Mostrador, PermisosAccion::Accion::Descuento)) {
        txtDescuentoRegistroComanda->hide();
        return;
    }
    CuentaEnCurso& cuenta = logica_.Cuenta();
    // A blank box gives no discount; what the one rule refuses is told, naming the box.
    if (!txtDescuentoRegistroComanda->text().trimmed().isEmpty()) {
        if (const QString p = CajaNumero::Problema(txtDescuentoRegistroComanda, nullptr); !p.isEmpty()) ModuleMsg::MsgAviso(p);
        else cuenta.DescontarLinea(txtDescuentoRegistroComanda->property("fila").toInt(), CajaNumero::LeerValor(txtDescuentoRegistroComanda));
    }
    txtDescuentoRegistroComanda->hide();
    cuenta.DescuentoNivelCuenta = Moneda();
    CalcularTotalesCuenta();
}

void PanelCuentaMostrador::txtDescuentoRegistroComanda_LostFocus() {
    txtDescuentoRegistroComanda->clear();
    txtDescuentoRegistroComanda->hide();
}

void PanelCuentaMostrador::cmdTrasladoProducto_Click(int i) {
    cmdTrasladoProducto[0]->setVisible(i == 1);
    cmdTrasladoProducto[1]->setVisible(i == 0);
    logica_.TrasladoActivo = i == 0;
}

void PanelCuentaMostrador::AltoFilasDetalle() {
    const ModeloCuenta& m = logica_.Cuenta().Modelo();
    for (int i = 0; i < m.Cantidad(); ++i)
        msgProductosCuenta->setRowHeight(i, logica_.CuentaAmpliada ? AltoFilaDetalle(m.Linea(i).Detalle) : kFilaCuenta);
}

// The grid enlarged over the screen shows each line's note and, for stored lines, the hour;
// the same button brings the screen back.
void PanelCuentaMostrador::Lblmas_Click() {
    if (!logica_.CuentaAmpliada) {
        logica_.CuentaAmpliada = true;
        if (p_.VistaCambiada) p_.VistaCambiada(true);
        OcultarTraslado();
        msgProductosCuenta->setColumnHidden(ModeloCuenta::ColDetalle, false);
        msgProductosCuenta->setColumnWidth(ModeloCuenta::ColNombre, Px(4000));
        msgProductosCuenta->setColumnHidden(ModeloCuenta::ColHora, logica_.ModoPantalla != kModoEditar);
        msgProductosCuenta->setColumnWidth(ModeloCuenta::ColHora, Px(1000));
        AltoFilasDetalle();
        Lblmas->setText(QStringLiteral("<Regresar"));
        AjustarGrillaCuenta();
        Lblmas->move(padre_->width() - Px(2500), padre_->height() - Px(4000) + 100);
    } else {
        logica_.CuentaAmpliada = false;
        AnchoColumnasCuenta();
        TxtOp->hide();
        AltoFilasDetalle();
        Lblmas->setText(QStringLiteral("Ir a detalle>"));
        if (p_.VistaCambiada) p_.VistaCambiada(false);
        if (logica_.ModoPantalla == kModoEditar && !logica_.PanelPagoAbierto) cmdTrasladoProducto[0]->setVisible(!logica_.Cuenta().Modelo().Vacia());
        CalcularTotalesCuenta();
    }
    Lblmas->show();
}

bool PanelCuentaMostrador::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = TeclaMostrador(*k) == teclas::Enter && !(k->modifiers() & Qt::ShiftModifier);
        if (o == TxtOp && enter) {
            Pulsar(QStringLiteral("TxtOp_KeyPress"), [this] { TxtOp_Enter(); });
            return true;
        }
        if (o == txtDescuentoRegistroComanda && enter) {
            Pulsar(QStringLiteral("txtDescuentoRegistroComanda_KeyPress"), [this] { txtDescuentoRegistroComanda_Enter(); });
            return true;
        }
    }
    if (Text2 && o == Text2 && e->type() == QEvent::KeyRelease) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const int tecla = (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) ? teclas::Enter : teclas::Ninguna;
        Pulsar(QStringLiteral("Text2_KeyUp"), [this, tecla] { Text2_KeyUp(tecla); });
    }
    if (Text2 && o == Text2 && e->type() == QEvent::MouseButtonRelease) Pulsar(QStringLiteral("Text2_Click"), [this] { Text2_Click(); });
    if (e->type() == QEvent::MouseButtonPress && o == msgProductosCuenta->viewport()) {
        const int fila = msgProductosCuenta->indexAt(static_cast<QMouseEvent*>(e)->position().toPoint()).row();
        Pulsar(QStringLiteral("msgProductosCuenta_MouseDown"), [this, fila] { msgProductosCuenta_MouseDown(fila); });
    }
    if (e->type() == QEvent::FocusOut && o == txtDescuentoRegistroComanda) txtDescuentoRegistroComanda_LostFocus();
    return QObject::eventFilter(o, e);
}
