// The counter and table order screen: widgets and the routing of the user's actions to the
// account engine. Every action runs in the error boundary, so a database error fails that
// action alone and leaves the screen usable.
#include "frmPedidoMostrador.h"
#include "PanelClienteCuenta.h"
#include "PanelDescuentos.h"
#include "PanelMensajeImpresora.h"
#include "PanelMesasMostrador.h"
#include "PanelCatalogoMostrador.h"

#include "base/DAO_XX0100.h"
#include "base/EstadoCompartido.h"
#include "base/LimiteErrores.h"
#include "base/LimitesCaptura.h"
#include "base/ModuleMsg.h"
#include "base/Reloj.h"
#include "base/clsConnAdmin.h"
#include "catalog/DAO_Productos.h"
#include "catalog/DAO_Rzs.h"
#include "catalog/EstadoCatalogo.h"
#include "controls/Comun.h"
#include "controls/DialogTeclado.h"
#include "controls/MatrizBotones.h"
#include "controls/PulsacionLarga.h"
#include "controls/xcKeypad.h"
#include "orders/DAO_Comandas.h"
#include "pos/ComandasPendientes.h"
#include "pos/MedioPagoCuenta.h"
#include "orders/DAO_PreferenciasX.h"
#include "orders/MapaMesas.h"
#include "orders/pantallas/DialogDetalleComanda.h"
#include "orders/pantallas/DialogOpcionesComanda.h"
#include "orders/pantallas/TableroMesas.h"
#include "parties/pantallas/DialogClienteFactura.h"
#include "parties/pantallas/DialogDomicilios.h"
#include "parties/pantallas/dlgAsignarCliene.h"
#include "payments/pantallas/dlgClienteCredito.h"
#include "payments/pantallas/dlgMediosPago.h"
#include "payments/pantallas/frmPrePago.h"
#include "reservations/pantallas/ControlListaReservas.h"
#include "session/DialogSeleccionEmpleado.h"
#include "session/Dao_Pw.h"
#include "session/PermisosAccion.h"
#include "session/RegistroPantallas.h"
#include "session/clsUsuario.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QScreen>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

using controles::Px;

namespace {
const QString kPantalla = QStringLiteral("frmPedidoMostrador");
const QString kFacturar = QStringLiteral("Facturar");
const QString kEditar = QStringLiteral("Editar");
constexpr int kFilaCuenta = 27;     // 400 twips
constexpr int kAltoBoton = 42;      // a finger's button
constexpr int kAnchoGrilla = 345;   // 5175 twips
constexpr int kAltoMedios = 92;

using PermisosAccion::Accion;
// The rights of this screen's actions, in the one place that decides them.
bool Puede(Accion a) { return PermisosAccion::Puede(PermisosAccion::Pantalla::Mostrador, a); }
bool Exigir(Accion a) { return PermisosAccion::Exigir(PermisosAccion::Pantalla::Mostrador, a); }

// "Propina Mostrador" is kept as the text of a yes/no: counter sales may carry a tip.
bool PropinaMostrador() { return CuentaEnCurso::PropinaMostrador(); }

QPixmap PinturaBillete(Moneda valor, QSize tamano = {96, 48}) {
    QPixmap p(tamano.expandedTo(QSize(40, 24)));
    p.fill(valor >= Moneda(1000) ? QColor(200, 230, 200) : QColor(230, 220, 170));
    QPainter g(&p);
    g.setPen(Qt::darkGreen);
    g.drawRect(0, 0, p.width() - 1, p.height() - 1);
    QFont f = g.font();
    f.setBold(true);
    f.setPointSize(p.width() > 80 ? 11 : 8);
    g.setFont(f);
    g.drawText(p.rect(), Qt::AlignCenter, QStringLiteral("$ ") + FormatoMoneda(valor));
    return p;
}

void Poner(QWidget* w, int x, int y, int ancho, int alto) { w->setGeometry(x, y, std::max(ancho, 0), std::max(alto, 0)); }

// The shared layout rounds each cell; a button is kept inside its panel, and the marker (the
// last element) takes the place of the selected one.
void Encerrar(const std::vector<QWidget*>& botones, QWidget* panel, int seleccionado) {
    if (botones.size() < 2) return;
    for (size_t i = 0; i + 1 < botones.size(); ++i) botones[i]->setGeometry(botones[i]->geometry().intersected(panel->rect()));
    const int s = std::clamp(seleccionado, 0, static_cast<int>(botones.size()) - 2);
    QWidget* marca = botones.back();
    marca->setGeometry(botones[static_cast<size_t>(s)]->geometry());
    if (auto* b = qobject_cast<QPushButton*>(marca)) b->setText(qobject_cast<QPushButton*>(botones[static_cast<size_t>(s)])->text());
    marca->raise();
}
} // namespace

// ---------------------------------------------------------------- construction

frmPedidoMostrador::frmPedidoMostrador(QWidget* parent)
    : QWidget(parent) {
    setObjectName(kPantalla);
    setWindowTitle(QStringLiteral("REGISTRO DE PEDIDOS"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    controles::IconoPrincipal(this);
    setMinimumSize(1000, 700);
    setWindowState(Qt::WindowMaximized);

    dialogos.Domicilios = [this] {
        DialogDomicilios d(this);
        d.exec();
        return ClienteElegido{d.idCliente(), d.Datos().nombre, d.Datos().telefono, d.Datos().direccion};
    };
    dialogos.AsignarCliente = [this] {
        dlgAsignarCliene d(this);
        d.exec();
        const auto& r = d.Resultado();
        return ClienteElegido{r.idtercero, r.NombreCliente, r.Telefono, r.Email};
    };
    dialogos.MedioPagoDomicilio = [this] {
        dlgMediosPago d(this);
        d.exec();
        return d.NombreMedioPago();
    };
    dialogos.MedioPreCuenta = [this] {
        dlgMediosPago d(this);
        d.exec();
        return d.NombreMedioPago();
    };
    dialogos.Empleado = [this](const QString& accesos) {
        auto& d = DialogSeleccionEmpleado::Compartido();
        d.NombreEmpleado.clear();
        d.idtercero = 0;
        d.Accesos = accesos;
        d.Mostrar();
        EmpleadoNombre = d.NombreEmpleado;
        return d.idtercero;
    };
    dialogos.Detalle = [this](const QString& producto, const QString& categoria) {
        DialogDetalleComanda d(this);
        d.NombreProducto = producto;
        d.NombreCategoria = categoria;
        d.exec();
        return d.Detalle;
    };
    dialogos.Opcion = [this](const QString& variable, const QString& producto) {
        DialogOpcionesComanda d(this);
        d.Variable = variable;
        d.Producto = producto;
        d.exec();
        OpcionAcompanamiento o;
        o.Elegida = d.CodigoAcompanamiento != 0;
        o.Codigo = d.CodigoAcompanamiento;
        o.Cantidad = d.CantidadAcompanamiento;
        o.Nombre = d.NombreAcompanamiento;
        return o;
    };
    dialogos.Teclado = [](const QString& inicial) {
        auto& t = DialogTeclado::Instancia();
        t.TxtTeclado->setText(inicial);
        t.exec();
        return t.TxtTeclado->text();
    };
    dialogos.ClienteFactura = [this] {
        DialogClienteFactura d(this);
        d.exec();
        return d.Resultado().idtercero;
    };
    dialogos.ClienteCredito = [this](Moneda propina) {
        dlgClienteCredito d(this);
        d.setValorPropina(propina);
        d.exec();
        return std::pair<int, Moneda>{d.idtercero(), d.ValorPropina()};
    };
    dialogos.Prepago = [this](Moneda valor) {
        frmPrePago d(this);
        d.setValorVenta(valor);
        d.exec();
        return d.Enlace();
    };
    dialogos.Cantidad = [](double inicial) {
        return ModuleMsg::MsgCantidad(QStringLiteral("Cantidad"), QStringLiteral("Cantidad del producto"), inicial);
    };

    // The engine asks through the screen's dialogs, whichever a test installed.
    envio_.ElegirEmpleado = [this](const QString& accesos) { return dialogos.Empleado ? dialogos.Empleado(accesos) : 0; };
    cuenta_.PedirOpcion = [this](const QString& v, const QString& p) {
        return dialogos.Opcion ? dialogos.Opcion(v, p) : OpcionAcompanamiento{};
    };
    // "Medio Pago PreCuenta": the pre-bill names the means the customer will pay with.
    cuenta_.ElegirMedioPreCuenta = [this] { return dialogos.MedioPreCuenta ? dialogos.MedioPreCuenta() : QString(); };
    cuenta_.ElegirEstilista = [this] {
        const int id = dialogos.Empleado ? dialogos.Empleado(QStringLiteral("ESTILISTA")) : 0;
        return id ? EmpleadoNombre : QString();
    };
    facturacion_.ElegirClienteFactura = [this] { return dialogos.ClienteFactura ? dialogos.ClienteFactura() : 0; };
    facturacion_.ElegirClienteCredito = [this](Moneda p) {
        return dialogos.ClienteCredito ? dialogos.ClienteCredito(p) : std::pair<int, Moneda>{0, p};
    };
    facturacion_.ElegirPrepago = [this](Moneda v) { return dialogos.Prepago ? dialogos.Prepago(v) : QString(); };

    Construir();
    Pulsar(QStringLiteral("Form_Load"), [this] { Form_Load(); });
}

frmPedidoMostrador::~frmPedidoMostrador() = default;

bool frmPedidoMostrador::PuedeAbrir() {
    if (UsuarioSesion().EntidadActiva(QStringLiteral("Comandas"))) return true;
    ModuleMsg::MsgAviso(QStringLiteral("Su usuario no tiene acceso a los pedidos."), ::Estado().NombreEstablecimiento);
    return false;
}

bool frmPedidoMostrador::Pulsar(const QString& accion, const std::function<void()>& f) {
    return LimiteErrores::Ejecutar(kPantalla, accion, f);
}

QWidget* frmPedidoMostrador::Panel(const QString& nombre) {
    // Panels are laid over the screen and must hide what is under them.
    auto* w = new QWidget(this);
    w->setObjectName(nombre);
    w->setAutoFillBackground(true);
    return w;
}

QPushButton* frmPedidoMostrador::BotonAccion(QWidget* padre, const QString& nombre, const QString& caption,
                                             void (frmPedidoMostrador::*metodo)()) {
    auto* b = Boton(padre, nombre, caption);
    // The action is logged under the button's own name, as every handler of the screen is.
    connect(b, &QPushButton::clicked, this, LimiteErrores::Accion(kPantalla, nombre + QStringLiteral("_Click"), this, metodo));
    return b;
}

QPushButton* frmPedidoMostrador::Boton(QWidget* padre, const QString& nombre, const QString& caption) {
    auto* b = new controles::BotonTactil(caption, padre);
    b->setObjectName(nombre);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QLabel* frmPedidoMostrador::Rotulo(QWidget* padre, const QString& nombre, const QString& caption) {
    auto* l = new QLabel(caption, padre);
    l->setObjectName(nombre);
    return l;
}

void frmPedidoMostrador::Construir() {
    // Account area
    LblMesa = Rotulo(this, QStringLiteral("LblMesa"), QStringLiteral("Mesa"));
    QFont fm = LblMesa->font();
    fm.setPointSize(13);
    fm.setBold(true);
    LblMesa->setFont(fm);
    msgProductosCuenta = new QTableView(this);
    msgProductosCuenta->setObjectName(QStringLiteral("msgProductosCuenta"));
    msgProductosCuenta->setModel(&cuenta_.Modelo());
    msgProductosCuenta->verticalHeader()->hide();
    msgProductosCuenta->verticalHeader()->setDefaultSectionSize(kFilaCuenta);
    msgProductosCuenta->setSelectionBehavior(QAbstractItemView::SelectRows);
    msgProductosCuenta->setSelectionMode(QAbstractItemView::SingleSelection);
    msgProductosCuenta->setEditTriggers(QAbstractItemView::NoEditTriggers);
    msgProductosCuenta->setFocusPolicy(Qt::NoFocus);
    msgProductosCuenta->setStyleSheet(QStringLiteral("QTableView { background: white; }"));
    connect(msgProductosCuenta, &QTableView::clicked, this,
            LimiteErrores::Accion(kPantalla, QStringLiteral("msgProductosCuenta_Click"),
                                  [this](const QModelIndex& i) { msgProductosCuenta_Click(i.row()); }));
    msgProductosCuenta->viewport()->installEventFilter(this);
    connect(msgProductosCuenta, &QTableView::doubleClicked, this,
            LimiteErrores::Accion(kPantalla, QStringLiteral("msgProductosCuenta_DblClick"),
                                  [this](const QModelIndex& i) { msgProductosCuenta_DblClick(i.row()); }));
    msgTotalesCuenta = new QTableWidget(0, 5, this);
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
    Lblmas = Boton(this, QStringLiteral("Lblmas"), QStringLiteral("Ir a detalle>"));
    Lblmas->setFlat(true);
    connect(Lblmas, &QPushButton::clicked, this, LimiteErrores::Accion(kPantalla, QStringLiteral("Lblmas_Click"), this, &frmPedidoMostrador::Lblmas_Click));
    Txtoo = Rotulo(this, QStringLiteral("Txtoo"), QStringLiteral("Click Derecho Traslado de Mesa"));
    Txtoo->setStyleSheet(QStringLiteral("background: #FFFFE0; border: 1px solid gray;"));
    Txtoo->setWordWrap(true);
    Txtoo->hide();
    for (int i = 0; i < 2; ++i) {
        cmdTrasladoProducto[i] = Boton(this, QStringLiteral("cmdTrasladoProducto_%1").arg(i),
                                       i == 0 ? QStringLiteral("Activar Traslado de Productos") : QStringLiteral("Desactivar Traslado Productos"));
        connect(cmdTrasladoProducto[i], &QPushButton::clicked, this,
                LimiteErrores::Accion(kPantalla, QStringLiteral("cmdTrasladoProducto_Click"), [this, i] { cmdTrasladoProducto_Click(i); }));
        cmdTrasladoProducto[i]->hide();
    }
    TxtOp = new QPlainTextEdit(this);
    TxtOp->setObjectName(QStringLiteral("TxtOp"));
    TxtOp->installEventFilter(this);
    TxtOp->hide();
    txtDescuentoRegistroComanda = new QLineEdit(this);
    txtDescuentoRegistroComanda->setObjectName(QStringLiteral("txtDescuentoRegistroComanda"));
    txtDescuentoRegistroComanda->installEventFilter(this);
    txtDescuentoRegistroComanda->hide();

    // Catalogue
    PanelCatalogoMostrador::Pantalla c;
    c.TeclaAtajo = [this](int tecla) { TeclaAtajo(tecla); };
    c.ProductoPulsado = [this](bool lineaNueva) {
        if (lineaNueva) {
            CargarAcompanamientos();
            if (::Estado().PreferenciasAutomaticas) PreferenciasAutomaticas();
        }
        RefrescarTotales();
    };
    c.Detalle = [this](const QString& producto, const QString& categoria) {
        return dialogos.Detalle ? dialogos.Detalle(producto, categoria) : QString();
    };
    c.FilaCuenta = [this] { return msgProductosCuenta->currentIndex().isValid() ? msgProductosCuenta->currentIndex().row() : -1; };
    c.EnfocarProductos = [this] {
        if (!logica_.ActivacionPendiente && isVisible()) txtDesplazamientoProductos->setFocus();
    };
    c.Redistribuir = [this] { Form_Resize(); };
    catalogo_ = new PanelCatalogoMostrador(kPantalla, logica_, std::move(c), this);
    frmGrupos = catalogo_->Grupos();
    frmCategorias = catalogo_->Categorias();
    LabelTituloCategoria = catalogo_->Titulo();
    frmProductos = catalogo_;

    ConstruirOperaciones();
    ConstruirPago();
    ConstruirMapa();
    ConstruirDescuentos();
    ConstruirMensaje();
    ConstruirOtros();
}

void frmPedidoMostrador::ConstruirOperaciones() {
    FrameOperaciones = new QWidget(this);
    FrameOperaciones->setObjectName(QStringLiteral("FrameOperaciones"));
    struct B {
        QPushButton** p;
        const char* nombre;
        const char* caption;
        void (frmPedidoMostrador::*h)();
        int fila, col;
    };
    const std::vector<B> botones{
        {&CmdEspera, "CmdEspera", "En Espera", &frmPedidoMostrador::CmdEspera_Click, 0, 0},
        {&CommandReiniciar, "CommandReiniciar", "Nueva Venta", &frmPedidoMostrador::CommandReiniciar_Click, 0, 1},
        {&cmdEditarMesas, "cmdEditarMesas", "Editar Mesas", &frmPedidoMostrador::cmdEditarMesas_Click, 1, 0},
        {&BtnCaja, "BtnCaja", "Caja", &frmPedidoMostrador::BtnCaja_Click, 1, 1},
        {&BotonVentasMesa, "BotonVentasMesa", "A la Mesa", &frmPedidoMostrador::BotonVentasMesa_Click, 1, 1},
        {&BotonDomicilios, "BotonDomicilios", "Domicilios", &frmPedidoMostrador::BotonDomicilios_Click, 2, 0},
        {&BotonDescuentos, "BotonDescuentos", "Descuentos", &frmPedidoMostrador::BotonDescuentos_Click, 2, 1},
        {&BotonAbrirCajon, "BotonAbrirCajon", "Abrir Cajón", &frmPedidoMostrador::BotonAbrirCajon_Click, 3, 0},
        {&BotonCantidad, "BotonCantidad", "Cantidad", &frmPedidoMostrador::BotonCantidad_Click, 3, 1},
        {&cmdPreferencias, "cmdPreferencias", "Preferencias", &frmPedidoMostrador::cmdPreferencias_Click, 4, 0},
        {&cmdAsignarCliente, "cmdAsignarCliente", "Asignar Cliente", &frmPedidoMostrador::cmdAsignarCliente_Click, 4, 1},
        {&ButtonImprimirCuenta, "ButtonImprimirCuenta", "Imprimir Cuenta", &frmPedidoMostrador::ButtonImprimirCuenta_Click, 5, 0},
        {&cmdPendientes, "cmdPendientes", "Pendientes", &frmPedidoMostrador::MostrarMesasPendientes, 5, 1},
    };
    for (const auto& b : botones) {
        *b.p = Boton(FrameOperaciones, QString::fromLatin1(b.nombre), QString::fromUtf8(b.caption));
        Poner(*b.p, 6 + b.col * 171, 4 + b.fila * 48, 166, kAltoBoton + 2);
        connect(*b.p, &QPushButton::clicked, this, LimiteErrores::Accion(kPantalla, QString::fromLatin1(b.nombre) + QStringLiteral("_Click"), this, b.h));
    }
    // The boxes that hold the keyboard focus while a panel is driven with the arrow keys.
    const auto caja = [this](QLineEdit*& e, const char* nombre) {
        e = new QLineEdit(FrameOperaciones);
        e->setObjectName(QString::fromLatin1(nombre));
        e->setGeometry(0, 0, 0, 0);
        e->installEventFilter(this);
    };
    caja(txtDesplazamientoCategorias, "txtDesplazamientoCategorias");
    caja(txtDesplazamientoProductos, "txtDesplazamientoProductos");
    imgMensaje = BotonAccion(this, QStringLiteral("imgMensaje"), QStringLiteral("Mensaje"), &frmPedidoMostrador::imgMensaje_Click);
    // A station without a window manager has no title bar: this is the screen's way out.
    cmdSalir = BotonAccion(this, QStringLiteral("cmdSalir"), QStringLiteral("Salir"), &frmPedidoMostrador::cmdSalir_Click);

    FrmEspera = new QWidget(this);
    FrmEspera->setObjectName(QStringLiteral("FrmEspera"));
    for (int i = 0; i < CuentaEnCurso::kCuentasEspera; ++i) {
        CmdEsp[i] = Boton(FrmEspera, QStringLiteral("CmdEsp_%1").arg(i), QString::number(i + 1));
        Poner(CmdEsp[i], i * 44, 0, 42, kAltoBoton);
        connect(CmdEsp[i], &QPushButton::clicked, this, LimiteErrores::Accion(kPantalla, QStringLiteral("CmdEsp_Click"), [this, i] { CmdEsp_Click(i); }));
    }
}

void frmPedidoMostrador::ConstruirPago() {
    frmPrincipalPago = Panel(QStringLiteral("frmPrincipalPago"));
    frmMediosPago = new QWidget(frmPrincipalPago);
    frmMediosPago->setObjectName(QStringLiteral("frmMediosPago"));
    txtDesplazamientoMediosPago = new QLineEdit(frmMediosPago);
    txtDesplazamientoMediosPago->setObjectName(QStringLiteral("txtDesplazamientoMediosPago"));
    txtDesplazamientoMediosPago->setGeometry(0, 0, 0, 0);
    txtDesplazamientoMediosPago->installEventFilter(this);
    frmMediosPago->installEventFilter(this);
    BtnCerrarPanel = BotonAccion(frmPrincipalPago, QStringLiteral("BtnCerrarPanel"), QStringLiteral("x"), &frmPedidoMostrador::BtnCerrarPanel_Click);
    FrmPago = new QWidget(frmPrincipalPago);
    FrmPago->setObjectName(QStringLiteral("FrmPago"));
    FlexPago = new QTableWidget(0, 3, FrmPago);
    FlexPago->setObjectName(QStringLiteral("FlexPago"));
    FlexPago->verticalHeader()->hide();
    FlexPago->horizontalHeader()->hide();
    FlexPago->verticalHeader()->setDefaultSectionSize(28);
    FlexPago->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FlexPago->setColumnWidth(0, Px(1800));
    FlexPago->setColumnWidth(1, Px(1500));
    FlexPago->setColumnWidth(2, 40);
    FlexPago->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FlexPago->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(FlexPago, &QTableWidget::cellClicked, this,
            LimiteErrores::Accion(kPantalla, QStringLiteral("FlexPago_Click"), [this](int f, int) { FlexPago_Click(f); }));
    txtPivotePropina = new QLineEdit(FrmPago);
    txtPivotePropina->setObjectName(QStringLiteral("txtPivotePropina"));
    txtPivotePropina->installEventFilter(this);
    txtPivotePropina->hide();
    cmdPagoTotal = BotonAccion(frmPrincipalPago, QStringLiteral("cmdPagoTotal"), QStringLiteral("Pago Total"), &frmPedidoMostrador::cmdPagoTotal_Click);
    cmdPagoTotal->installEventFilter(this);
    cmdPagoParcial = BotonAccion(frmPrincipalPago, QStringLiteral("cmdPagoParcial"), QString(), &frmPedidoMostrador::cmdPagoParcial_Click);
    CmboCortesia = new QComboBox(frmPrincipalPago);
    CmboCortesia->setObjectName(QStringLiteral("CmboCortesia"));
    connect(CmboCortesia, qOverload<int>(&QComboBox::activated), this,
            LimiteErrores::Accion(kPantalla, QStringLiteral("CmboCortesia_Click"), this, &frmPedidoMostrador::CmboCortesia_Click));
    LblMpago = Rotulo(frmPrincipalPago, QStringLiteral("LblMpago"));
    LblModoEd = Rotulo(frmPrincipalPago, QStringLiteral("LblModoEd"));
    LblXPagar = Rotulo(frmPrincipalPago, QStringLiteral("LblXPagar"));
    for (QLabel* l : {LblMpago, LblModoEd, LblXPagar}) {
        QFont f = l->font();
        f.setPointSize(12);
        f.setBold(true);
        l->setFont(f);
    }
    TxtPago = new QLineEdit(frmPrincipalPago);
    TxtPago->setObjectName(QStringLiteral("TxtPago"));
    TxtPago->setPlaceholderText(QStringLiteral("Valor Recibido"));
    TxtPago->setAlignment(Qt::AlignRight);
    QFont fp = TxtPago->font();
    fp.setPointSize(14);
    TxtPago->setFont(fp);
    TxtPago->installEventFilter(this);
    xcKeypadPago = new xcKeypad(frmPrincipalPago);
    xcKeypadPago->setObjectName(QStringLiteral("xcKeypadPago"));
    xcKeypadPago->TeclasSinFoco();
    connect(xcKeypadPago, &xcKeypad::KeyClick, this, LimiteErrores::Accion(kPantalla, QStringLiteral("xcKeypadPago_KeyClick"), [this](const QVariant& k) {
                // While the tip (or total) editor is open the keypad types there: its Enter sets the
                // tip, never a payment of the typed amount.
                if (txtPivotePropina->isVisible()) {
                    if (k.typeId() == QMetaType::Int) txtPivotePropina->insert(QString::number(k.toInt()));
                    else if (k.toString() == QStringLiteral("Clear")) txtPivotePropina->clear();
                    else if (k.toString() == QStringLiteral(".")) txtPivotePropina->insert(QStringLiteral(","));
                    else if (k.toString() == QStringLiteral("Sign")) txtPivotePropina_Enter();
                    return;
                }
                if (k.typeId() == QMetaType::Int) TxtPago->setText(TxtPago->text() + QString::number(k.toInt()));
                else if (k.toString() == QStringLiteral("Clear")) TxtPago->clear();
                else if (k.toString() == QStringLiteral("Sign")) TxtPago_Enter();
            }));
    FrameEstadosPago = new QWidget(frmPrincipalPago);
    FrameEstadosPago->setObjectName(QStringLiteral("FrameEstadosPago"));
    LblPagoFracion = Rotulo(FrameEstadosPago, QStringLiteral("LblPagoFracion"));
    LblPagoFracion->setWordWrap(true);
    frmLocalizador = new QWidget(FrameEstadosPago);
    frmLocalizador->setObjectName(QStringLiteral("frmLocalizador"));
    Rotulo(frmLocalizador, QStringLiteral("LblLocalizador"), QStringLiteral("Localizador"))->setGeometry(0, 0, 150, 20);
    txtLocalizador = new QLineEdit(frmLocalizador);
    txtLocalizador->setObjectName(QStringLiteral("txtLocalizador"));
    txtLocalizador->setGeometry(0, 22, 150, kAltoBoton);
    FrmMultipago = new QWidget(frmPrincipalPago);
    FrmMultipago->setObjectName(QStringLiteral("FrmMultipago"));
    FlexMultipago = new QTableWidget(0, 3, FrmMultipago);
    FlexMultipago->setObjectName(QStringLiteral("FlexMultipago"));
    FlexMultipago->verticalHeader()->hide();
    FlexMultipago->setHorizontalHeaderLabels({QStringLiteral("Multipago"), QString(), QString()});
    FlexMultipago->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FlexMultipago->setFocusPolicy(Qt::ClickFocus);
    FlexMultipago->installEventFilter(this);
    ctrListaReservas = new ControlListaReservas(frmPrincipalPago);
    ctrListaReservas->setObjectName(QStringLiteral("ctrListaReservas"));
    ctrListaReservas->hide();
    connect(ctrListaReservas, &ControlListaReservas::ClickReserva, this,
            LimiteErrores::Accion(kPantalla, QStringLiteral("ctrListaReservas_Click"), [this] { ctrListaReservas_Click(ctrListaReservas->valor()); }));

    frmBilletes = new QWidget(this);
    frmBilletes->setObjectName(QStringLiteral("frmBilletes"));
    for (int i = 0; i < LogicaPedidoMostrador::kBilletes; ++i) {
        Image1[i] = Rotulo(frmBilletes, QStringLiteral("Image1_%1").arg(i));
        Image1[i]->setPixmap(PinturaBillete(LogicaPedidoMostrador::ValorBillete(i)));
        Image1[i]->setScaledContents(true);
        Image1[i]->setMouseTracking(true);
        Image1[i]->installEventFilter(this);
    }
    cmdBilletesPivote = Boton(frmBilletes, QStringLiteral("cmdBilletesPivote"), QString());
    cmdBilletesPivote->hide();
    connect(cmdBilletesPivote, &QPushButton::clicked, this,
            LimiteErrores::Accion(kPantalla, QStringLiteral("cmdBilletesPivote_Click"), this, &frmPedidoMostrador::cmdBilletesPivote_Click));
    Text2 = new QLineEdit(frmBilletes);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setAlignment(Qt::AlignCenter);
    Text2->installEventFilter(this);
    TxtMoneda = new QLineEdit(frmBilletes);
    TxtMoneda->setObjectName(QStringLiteral("TxtMoneda"));
    TxtMoneda->setGeometry(0, 0, 0, 0);
    TxtMoneda->installEventFilter(this);
}

void frmPedidoMostrador::ConstruirMapa() {
    PanelMesasMostrador::Pantalla p;
    p.NuevoPedido = [this] { NuevoPedido(); };
    p.CargarCuenta = [this] { CargarCuenta(); };
    p.EnviarA = [this](const QString& mesa, const QString& comensales) { EnviarA(mesa, comensales); };
    p.MostrarCatalogo = [this](bool visible) { MostrarCatalogo(visible); };
    p.MapaMostrado = [this] {
        if (FrmDomicilio->isVisible()) FrmDomicilio->raise();
    };
    p.MesaElegida = [this](bool editar) {
        for (auto* b : cmdTrasladoProducto) b->hide();
        ButtonImprimirCuenta->hide();
        LabelTituloCategoria->hide();
        if (editar) {
            frmPrincipalPago->hide();
            Lblmas->hide();
        }
    };
    p.OcultarPago = [this] { frmPrincipalPago->hide(); };
    p.OcultarPista = [this] { Txtoo->hide(); };
    p.PunteroSobreMesa = [this](QPushButton* mesa) { MatComMesas_MouseMove(mesa); };
    p.Empleado = [this](const QString& labor) {
        EmpleadoNombre.clear();
        if (dialogos.Empleado) dialogos.Empleado(labor);
        return EmpleadoNombre;
    };
    SSTMapaMesas = new PanelMesasMostrador(kPantalla, logica_, std::move(p), this);
}

void frmPedidoMostrador::ConstruirDescuentos() {
    descuentos_ = new PanelDescuentos(this);
    const auto accion = [this](const QString& nombre, auto f) { return LimiteErrores::Accion(kPantalla, nombre, f); };
    connect(descuentos_, &PanelDescuentos::PorcentajePulsado, this,
            accion(QStringLiteral("ButtonDescuento_Click"), [this](int i) { ButtonDescuento_Click(i); }));
    connect(descuentos_, &PanelDescuentos::HoraFelizPulsada, this, accion(QStringLiteral("cmdHoraFeliz_Click"), [this] { cmdHoraFeliz_Click(); }));
    connect(descuentos_, &PanelDescuentos::AprobarPulsado, this,
            accion(QStringLiteral("cmdAprobarDescuento_Click"), [this] { cmdAprobarDescuento_Click(); }));
    connect(descuentos_, &PanelDescuentos::CerrarPulsado, this, accion(QStringLiteral("Command9_Click"), [this] { Command9_Click(); }));
    connect(descuentos_, &PanelDescuentos::ConvenioPulsado, this,
            accion(QStringLiteral("mbtnConvenios_Click"), [this](int i) { mbtnConvenios_Click(i); }));
}

void frmPedidoMostrador::ConstruirMensaje() {
    mensaje_ = new PanelMensajeImpresora(kPantalla, this);
    mensaje_->Teclado = [this](const QString& t) { return dialogos.Teclado ? dialogos.Teclado(t) : t; };
}

void frmPedidoMostrador::ConstruirOtros() {
    FrmDomicilio = new PanelClienteCuenta(this);
    connect(FrmDomicilio, &PanelClienteCuenta::RegistrarPulsado, this,
            LimiteErrores::Accion(kPantalla, QStringLiteral("CmdRegisDomis_Click"), this, &frmPedidoMostrador::CmdRegisDomis_Click));

    FrmAdicional = new QWidget(this);
    FrmAdicional->setObjectName(QStringLiteral("FrmAdicional"));
    FrmAdicional->hide();
    // The design keeps this frame out of the user's reach; it is never shown.
    Frame2 = new QWidget(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Command4 = BotonAccion(Frame2, QStringLiteral("Command4"), QStringLiteral("X"), &frmPedidoMostrador::Command4_Click);
    Picture2 = new QWidget(Frame2);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setMouseTracking(true);
    Picture2->installEventFilter(this);
    Frame2->hide();
    TxtMp = new QLineEdit(this);
    TxtMp->setObjectName(QStringLiteral("TxtMp"));
    TxtMp->hide();
    FlexOpciones = new QTableWidget(0, 4, this);
    FlexOpciones->setObjectName(QStringLiteral("FlexOpciones"));
    FlexOpciones->hide();
    for (int i = 0; i < CuentaEnCurso::kCuentasEspera; ++i) {
        FlexEspera[i] = new QTableWidget(1, ModeloCuenta::ColPImpuesto, this);
        FlexEspera[i]->setObjectName(QStringLiteral("FlexEspera_%1").arg(i));
        FlexEspera[i]->hide();
    }
}

// ---------------------------------------------------------------- set-up and activation

void frmPedidoMostrador::Form_Load() {
    logica_.ActivacionPendiente = true;
    DAO_Productos productos;
    logica_.NombresGrupos = productos.getGrupos();
    if (logica_.NombresGrupos.isEmpty()) logica_.NombresGrupos << QString();
    catalogo_->CargarGrupos();
    CargarCategoriasGrupo(logica_.NombresGrupos.value(0));
    cuenta_.Estado().MesaActual = QStringLiteral("0");
    const QStringList todas = productos.getCategorias(QString());
    DAO_XX0100 conf;
    logica_.CategoriasHoraFeliz = conf.getCategoriasHoraFeliz();
    logica_.ConveniosHoy = conf.getDtoConvenioNombres(true);
    logica_.CategoriasBloqueadas = conf.getCategoriasBloqueadas();
    CargarProductosCategoria(todas.value(0));
    logica_.LineasTraslado.clear();
    if (logica_.DomicilioRegistrado) ListarDomiciliosPendientes();
    FrmAdicional->hide();
    cuenta_.RecetasVariables = DAO_Rzs().ProductosConRecetaVariable();
    CargarBotonesMediosPago();
    CmboCortesia->clear();
    CmboCortesia->addItems(::Estado().ConceptosCortesias);
    CmboCortesia->setPlaceholderText(QStringLiteral("Seleccione Uno"));
    CmboCortesia->setCurrentIndex(-1);
    AnchoColumnasCuenta();
    const bool conConvenios = !logica_.ConveniosHoy.isEmpty() && !logica_.ConveniosHoy.first().isEmpty();
    descuentos_->resize(340, conConvenios ? Px(5200) : Px(3650));
    descuentos_->CargarConvenios(logica_.ConveniosHoy);
}

void frmPedidoMostrador::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!logica_.ActivacionPendiente) return;
    // Without a window manager nothing maximizes the window: it takes the screen's free area
    // itself before the first layout.
    if (windowState() & Qt::WindowMaximized) OcuparPantalla();
    Pulsar(QStringLiteral("Form_Activate"), [this] { Form_Activate(); });
}

void frmPedidoMostrador::OcuparPantalla() {
    const QRect area = controles::AreaDisponible(*this);
    if (area.isEmpty()) return;
    // The design's least size, but never more than the screen has.
    setMinimumSize(std::min(1000, area.width()), std::min(700, area.height()));
    setGeometry(area);
}

void frmPedidoMostrador::cmdSalir_Click() { close(); }

// Only the first activation lays the screen out and starts a new order.
void frmPedidoMostrador::Form_Activate() {
    if (!logica_.ActivacionPendiente) return;
    logica_.ActivacionPendiente = false;
    Form_Resize();
    NuevoPedido();
}

void frmPedidoMostrador::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (logica_.ActivacionPendiente) return;
    Pulsar(QStringLiteral("Form_Resize"), [this] { Form_Resize(); });
}

// ---------------------------------------------------------------- layout

void frmPedidoMostrador::Form_Resize() {
    const int W = width(), H = height();
    const int opAlto = 6 * 48 + 6;
    Poner(FrameOperaciones, 8, H - opAlto - 8, kAnchoGrilla, opAlto);
    Poner(imgMensaje, 8 + kAnchoGrilla - 100, FrameOperaciones->y() - kAltoBoton - 4, 100, kAltoBoton);
    Poner(Lblmas, 8, FrameOperaciones->y() - kAltoBoton - 4, 140, kAltoBoton);
    Poner(cmdSalir, Lblmas->x() + Lblmas->width() + 4, Lblmas->y(), imgMensaje->x() - Lblmas->x() - Lblmas->width() - 8, kAltoBoton);
    Poner(FrmDomicilio, FrameOperaciones->x() + FrameOperaciones->width(), H - 138 - 8, 297, 138);
    Poner(LblMesa, 8, 4, 140, kAltoBoton);
    Poner(FrmEspera, 150, 2, 5 * 44, kAltoBoton + 2);
    Poner(mensaje_, FrameOperaciones->x(), FrameOperaciones->y(), kAnchoGrilla, opAlto);

    const int X = 8 + kAnchoGrilla + 8, RW = W - X - 12;
    catalogo_->Distribuir(X, RW, H);
    Poner(SSTMapaMesas, X, 0, RW, H - 180);
    if (!::Estado().ComandaMesaVariable && SSTMapaMesas->TieneZonas()) SeleccionarZona(0);
    LayoutPanelPago(logica_.PanelPagoAbierto);
    Poner(frmBilletes, X, H - 178, RW, 133);
    // Two rows of five notes: large enough for a finger on the narrowest screen; the quantity
    // box keeps a column at the right.
    const int anchoCaja = 64, NW = RW - anchoCaja - 6;
    Poner(Text2, NW, 6, anchoCaja, 54);
    for (int i = 0; i < LogicaPedidoMostrador::kBilletes; ++i) {
        const int ancho = (NW - 12) / 5 - 12;
        Poner(Image1[i], 6 + (i % 5) * (NW - 12) / 5, 6 + (i / 5) * 62, ancho, 54);
        Image1[i]->setPixmap(PinturaBillete(LogicaPedidoMostrador::ValorBillete(i), Image1[i]->size()));
    }
    Poner(descuentos_, FrameOperaciones->x() + FrameOperaciones->width() + 4, FrameOperaciones->y() - 100, 340, descuentos_->height());
    SSTMapaMesas->UbicarComensales(QRect(kAnchoGrilla + 33, 33, 212, 312));
    AjustarGrillaCuenta();
}

void frmPedidoMostrador::LayoutPanelPago(bool abierto) {
    const int X = SSTMapaMesas->x(), RW = SSTMapaMesas->width(), H = height();
    int ancho = RW;
    // The delivery's customer frame sits at the bottom right: only the closed panel (at the
    // bottom too) must stop short of it; the open panel ends above it and keeps its width, or
    // its keypad and states would be cut off.
    if (!abierto && FrmDomicilio->isVisible() && FrmDomicilio->x() > X) ancho = std::min(RW, FrmDomicilio->x() - X - 7);
    // While paying, the customer's frame leaves the cash notes' corner for the operations'
    // place, empty until the payment ends.
    if (abierto && FrmDomicilio->isVisible()) Poner(FrmDomicilio, 8, H - 138 - 8, 297, 138);
    if (abierto) Poner(frmPrincipalPago, X, 0, ancho, SSTMapaMesas->height());
    else Poner(frmPrincipalPago, X, H - 177, ancho, 133);
    const int PW = frmPrincipalPago->width(), PH = frmPrincipalPago->height();
    Poner(BtnCerrarPanel, PW - 44, 0, 44, 44);
    Poner(frmMediosPago, 0, 0, PW - 48, abierto ? kAltoMedios : 128);
    RelayoutMediosPago();
    const int y0 = kAltoMedios + 6;
    Poner(FrmPago, 0, y0, 262, 3 * 28 + 4);
    FlexPago->setGeometry(0, 0, 262, 3 * 28 + 4);
    FlexPago->setColumnWidth(1, 262 - Px(1800) - 44);
    Poner(cmdPagoTotal, 0, y0 + FrmPago->height() + 8, 262, 64);
    Poner(CmboCortesia, 0, cmdPagoTotal->y() + 64, 262, kAltoBoton);
    Poner(cmdPagoParcial, 0, cmdPagoTotal->y() + 64 + 6, 262, 64);
    Poner(LblMpago, 0, cmdPagoParcial->y() + 70, 262, 26);
    Poner(LblModoEd, 0, LblMpago->y() + 28, 262, 26);
    Poner(LblXPagar, 0, LblModoEd->y() + 28, 262, 26);
    Poner(TxtPago, 272, y0, 236, 46);
    Poner(xcKeypadPago, 272, y0 + 50, 204, std::min(240, PH - y0 - 56));
    Poner(FrameEstadosPago, std::max(484, PW - 168), y0, 164, 150);
    Poner(LblPagoFracion, 0, 0, 160, 80);
    Poner(frmLocalizador, 0, 84, 160, 66);
    const int mw = std::max(164, PW - 484);
    Poner(FrmMultipago, PW - mw, std::max(y0 + 156, PH - 170), mw, std::min(170, PH - y0 - 156));
    FlexMultipago->setGeometry(0, 0, FrmMultipago->width(), FrmMultipago->height());
    FlexMultipago->setColumnWidth(0, FrmMultipago->width() / 2);
    FlexMultipago->setColumnWidth(1, FrmMultipago->width() / 2 - 4);
    FlexMultipago->setColumnWidth(2, 0);
    Poner(ctrListaReservas, 0, y0, std::max(200, PW - Px(500)), PH - y0);
    for (QWidget* w : {static_cast<QWidget*>(FrmPago), static_cast<QWidget*>(cmdPagoTotal), static_cast<QWidget*>(cmdPagoParcial),
                       static_cast<QWidget*>(LblMpago), static_cast<QWidget*>(LblModoEd), static_cast<QWidget*>(LblXPagar),
                       static_cast<QWidget*>(TxtPago), static_cast<QWidget*>(xcKeypadPago), static_cast<QWidget*>(FrameEstadosPago),
                       static_cast<QWidget*>(FrmMultipago)})
        if (!abierto) w->hide();
    if (!abierto) CmboCortesia->hide();
}

void frmPedidoMostrador::RelayoutMediosPago() {
    const int m = static_cast<int>(BtnMedioPago.size()) - 1;
    if (m <= 0) return;
    int filas = BtnMedioPago.size() > 6 ? 2 : 1;
    ModuleComponentes::DistribuirControles(BtnMedioPago, frmMediosPago, m, 0, filas, true);
    Encerrar(BtnMedioPago, frmMediosPago, logica_.IndiceMedioPago);
}

void frmPedidoMostrador::AjustarGrillaCuenta() {
    const int filasTotales = msgTotalesCuenta->rowCount();
    const int altoTotales = filasTotales * 22 + 4;
    int disponible = Lblmas->y() - 48 - altoTotales - 8;
    if (logica_.ModoPantalla == kEditar) disponible -= kAltoBoton + 6;
    if (logica_.CuentaAmpliada) disponible = height() - 48 - 200;
    const int n = cuenta_.Modelo().Cantidad();
    const int necesario = (n + 1) * kFilaCuenta + 4;
    const int alto = std::clamp(necesario, kFilaCuenta * 2, std::max(disponible, kFilaCuenta * 2));
    msgProductosCuenta->setVerticalScrollBarPolicy(necesario - 3 >= disponible ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    msgProductosCuenta->setGeometry(8, 48, logica_.CuentaAmpliada ? width() - Px(3500) : kAnchoGrilla, alto);
    msgTotalesCuenta->setGeometry(8, 48 + alto + 2, kAnchoGrilla - 13, altoTotales);
    for (int i = 0; i < 2; ++i)
        cmdTrasladoProducto[i]->setGeometry(8, msgTotalesCuenta->y() + altoTotales + 6, kAnchoGrilla - 13, kAltoBoton);
    if (msgProductosCuenta->isVisible() && !logica_.CuentaAmpliada) msgProductosCuenta->scrollToBottom();
}

void frmPedidoMostrador::AnchoColumnasCuenta() {
    for (int c = 0; c < ModeloCuenta::NumColumnas; ++c) msgProductosCuenta->setColumnHidden(c, true);
    const auto ver = [this](int c, int twips) {
        msgProductosCuenta->setColumnHidden(c, false);
        msgProductosCuenta->setColumnWidth(c, Px(twips));
    };
    // The design's widths, with room for the headers' text in this font.
    ver(ModeloCuenta::ColCantidad, 900);
    ver(ModeloCuenta::ColValor, 1100);
    if (::Estado().ModoFuncionamiento == 3) {
        ver(ModeloCuenta::ColNombre, 1800);
        ver(ModeloCuenta::ColDescuento, 1200);
    } else {
        ver(ModeloCuenta::ColNombre, 3000);
    }
    // The quantity and the value first, as the cashier reads a line.
    msgProductosCuenta->horizontalHeader()->moveSection(msgProductosCuenta->horizontalHeader()->visualIndex(ModeloCuenta::ColNombre), 2);
}

// ---------------------------------------------------------------- catalogue

void frmPedidoMostrador::cmdGrupos_Click(int i) { catalogo_->cmdGrupos_Click(i); }
void frmPedidoMostrador::CargarCategoriasGrupo(const QString& grupo) { catalogo_->CargarCategoriasGrupo(grupo); }
void frmPedidoMostrador::ButtonCategoria_Click(int i) { catalogo_->ButtonCategoria_Click(i); }
void frmPedidoMostrador::CargarProductosCategoria(const QString& categoria) { catalogo_->CargarProductosCategoria(categoria); }
void frmPedidoMostrador::CargarBotonesProductos() { catalogo_->CargarBotonesProductos(); }
void frmPedidoMostrador::MoverSeleccionProducto(int tecla) { catalogo_->MoverSeleccionProducto(tecla); }
void frmPedidoMostrador::MarcarProductoSeleccionado() { catalogo_->MarcarProductoSeleccionado(); }
void frmPedidoMostrador::ButtonProducto_Click(int i) { catalogo_->ButtonProducto_Click(i); }
void frmPedidoMostrador::CargarAcompanamientos() { cuenta_.CargarAcompanamientos(); }
void frmPedidoMostrador::PreferenciasAutomaticas() { catalogo_->DetalleUltimaLinea(logica_.NombreBotonPulsado); }

// ---------------------------------------------------------------- account

void frmPedidoMostrador::CalcularTotalesCuenta() {
    FlexOpciones->setColumnCount(4);
    cuenta_.CalcularTotalesCuenta();
    RefrescarTotales();
}

void frmPedidoMostrador::RefrescarTotales() {
    ReiniciarFraccion();
    const ResultadoTotales& r = cuenta_.Totales();
    const bool dec = ::Estado().FacturacionDecimales;
    msgTotalesCuenta->setRowCount(0);
    const bool hayLineas = !cuenta_.Modelo().Vacia();
    if (hayLineas) {
        for (size_t i = 0; i < r.Filas.size(); ++i) {
            if (!r.Filas[i].Visible) continue;
            const QStringList c = r.Celdas(static_cast<int>(i), dec);
            const int f = msgTotalesCuenta->rowCount();
            msgTotalesCuenta->insertRow(f);
            for (int k = 0; k < 5 && k < c.size(); ++k) {
                auto* it = new QTableWidgetItem(c[k]);
                if (k == 2) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                msgTotalesCuenta->setItem(f, k, it);
            }
        }
    }
    msgProductosCuenta->setVisible(hayLineas || logica_.ModoPantalla == kEditar);
    msgTotalesCuenta->setVisible(hayLineas);
    LblMesa->setVisible(hayLineas && !EsCuentaNueva(cuenta_.Estado().MesaActual));
    Lblmas->setVisible(hayLineas);
    // A sale in hand can go to a table; a discounted one stays at the counter.
    if (logica_.ModoPantalla == kFacturar && !cuenta_.Modelo().NoEnviadas().empty() && r.DescuentoCuenta <= Moneda())
        BotonVentasMesa->show();
    // The means appear once there is something to pay and the user may close accounts.
    const bool pagar = cuenta_.Estado().TotalCuenta > Moneda() && Puede(Accion::CerrarCuenta);
    if (!logica_.PanelPagoAbierto) {
        frmPrincipalPago->setVisible(pagar && !logica_.CuentaAmpliada);
        if (pagar) LayoutPanelPago(false);
    }
    if (logica_.PanelPagoAbierto) ActualizarSaldoPago();
    AjustarGrillaCuenta();
}

void frmPedidoMostrador::msgProductosCuenta_Click(int fila) {
    if (fila < 0 || fila >= cuenta_.Modelo().Cantidad()) return;
    const LineaCuenta& l = cuenta_.Modelo().Linea(fila);
    if (logica_.TrasladoActivo && l.Enviada()) {
        // A second choice of the same line takes it off the list.
        auto it = std::find_if(logica_.LineasTraslado.begin(), logica_.LineasTraslado.end(), [&](const RegLineaFactura& r) { return r.IdComanda == l.IdComanda; });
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
        Txtoo->setGeometry(8, Lblmas->y() - 60, kAnchoGrilla - 13, 56);
        Txtoo->setVisible(!logica_.LineasTraslado.empty());
        return;
    }
    if (logica_.PanelPagoAbierto && !logica_.CuentaAmpliada) {
        TomarLineaFraccion(fila);
        return;
    }
    if (logica_.CuentaAmpliada) {
        TxtOp->setPlainText(l.Detalle);
        const QRect r = msgProductosCuenta->visualRect(cuenta_.Modelo().index(fila, ModeloCuenta::ColDetalle));
        TxtOp->setGeometry(msgProductosCuenta->x() + std::max(0, r.x()), msgProductosCuenta->y() + r.y() + r.height(), 420, 100);
        TxtOp->setProperty("fila", fila);
        TxtOp->show();
        TxtOp->raise();
        TxtOp->setFocus();
    } else if (::Estado().ModoFuncionamiento == 3 && !l.Enviada()) {
        const QRect r = msgProductosCuenta->visualRect(cuenta_.Modelo().index(fila, ModeloCuenta::ColDescuento));
        txtDescuentoRegistroComanda->setGeometry(msgProductosCuenta->x() + r.x(), msgProductosCuenta->y() + r.y(), 90, kAltoBoton);
        txtDescuentoRegistroComanda->setProperty("fila", fila);
        txtDescuentoRegistroComanda->clear();
        txtDescuentoRegistroComanda->show();
        txtDescuentoRegistroComanda->raise();
        txtDescuentoRegistroComanda->setFocus();
    }
}

void frmPedidoMostrador::TomarLineaFraccion(int fila) {
    if (!Exigir(Accion::CerrarCuenta)) return;
    ModeloCuenta& m = cuenta_.Modelo();
    const LineaCuenta& l = m.Linea(fila);
    const Moneda v = LogicaPedidoMostrador::ValorFraccionLinea(l.ValorNumerico ? l.Valor : Moneda());
    if (!LogicaPedidoMostrador::PuedeFraccionar(m.LineasEnFraccion(), m.Cantidad(), m.EnFraccion(fila), cobro_.TotalPagado, v,
                                                cobro_.TotalCuenta)) {
        ModuleMsg::MsgCaja(QStringLiteral("Imposible fraccionar revise! "), IconoMensaje::Error, BotonesMensaje::Aceptar,
                           ::Estado().NombreEstablecimiento);
        return;
    }
    if (!RevisarLocalizador()) return;
    if (m.LineasEnFraccion() < 1) MostrarPanelPago();
    const auto r = cobro_.RegistrarFraccion(v);
    if (r == CobroCuenta::Registro::SinMedio) return;
    logica_.PagoParcialActivo = true;
    m.MarcarFraccion(fila);
    logica_.ValorFraccion += v;
    LblPagoFracion->setText(LogicaPedidoMostrador::TextoFraccionLineas(logica_.ValorFraccion));
    // The panel stands beside the grid, so the lines stay in reach for the next fraction.
    const int alLado = msgProductosCuenta->geometry().right() + 8;
    if (frmPrincipalPago->x() < alLado) frmPrincipalPago->move(alLado, frmPrincipalPago->y());
    TxtPago->clear();
    ActualizarSaldoPago();
    if (r != CobroCuenta::Registro::Cubre) return;
    const Moneda pagado = cobro_.TotalPagado;
    ConfirmarPago();
    if (cuenta_.Modelo().Vacia() || cobro_.TotalPagado >= pagado) return;
    // A payment taken back at the confirmation leaves its line unpaid, so it can be taken again:
    // No takes back the last row, which is this line's; a refused change takes back every row.
    if (cobro_.Filas.empty()) {
        ReiniciarFraccion();
        return;
    }
    m.DesmarcarFraccion(fila);
    logica_.ValorFraccion -= v;
    if (logica_.ValorFraccion > Moneda()) LblPagoFracion->setText(LogicaPedidoMostrador::TextoFraccionLineas(logica_.ValorFraccion));
    else ReiniciarFraccion();
}

void frmPedidoMostrador::ReiniciarFraccion() {
    cuenta_.Modelo().QuitarFracciones();
    logica_.ValorFraccion = logica_.PagadoFraccion = Moneda();
    logica_.PagoParcialActivo = false;
    LblPagoFracion->clear();
}

void frmPedidoMostrador::msgProductosCuenta_MouseDown(int fila) {
    if (logica_.CuentaAmpliada || fila < 0 || fila >= cuenta_.Modelo().Cantidad()) return;
    // The preparation ticket has room for so much of a note; what is written stays as it is.
    if (cuenta_.Modelo().Linea(fila).Detalle.trimmed().size() > 240)
        ModuleMsg::MsgCaja(QStringLiteral("Ha ocupado todo el Espacio para Opciones de la Comanda "), IconoMensaje::Ninguno,
                           BotonesMensaje::Aceptar);
    TxtOp->hide();
}

void frmPedidoMostrador::Text2_Click() {
    const auto q = LogicaPedidoMostrador::LeerCantidadCaja(Text2->text());
    if (!q) return;
    // The line keeps its own unit price: the quantity scales its value and tax.
    if (!cuenta_.CambiarCantidad(*q)) return;
    Text2->clear();
    RefrescarTotales();
}

void frmPedidoMostrador::Text2_KeyUp(int tecla) {
    if (tecla != 13) return;
    Text2_Click();
    msgProductosCuenta->setEnabled(true);
}

void frmPedidoMostrador::msgProductosCuenta_DblClick(int fila) {
    if (logica_.TrasladoActivo || logica_.CuentaAmpliada) return;
    cuenta_.EliminarLinea(fila);
    RefrescarTotales();
}

void frmPedidoMostrador::TxtOp_Enter() {
    const int fila = TxtOp->property("fila").toInt();
    if (fila < 0 || fila >= cuenta_.Modelo().Cantidad()) return;
    LineaCuenta l = cuenta_.Modelo().Linea(fila);
    const QString texto = TxtOp->toPlainText().replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    if (logica_.ModoPantalla != kFacturar && l.Enviada()) DAO_Comandas().setDetalleComanda(static_cast<int>(l.IdComanda), texto);
    l.Detalle = texto;
    cuenta_.Modelo().Reemplazar(fila, l);
    const int lineas = static_cast<int>(texto.count(QStringLiteral("\r\n"))) + 1;
    msgProductosCuenta->setRowHeight(fila, Px(800) + std::max(0, lineas - 2) * Px(300));
    TxtOp->hide();
}

void frmPedidoMostrador::CargarCuenta() {
    auto& cfg = ::Estado();
    const bool agrupar = cfg.AgruparProductosCuenta;
    cfg.AgruparProductosCuenta = false;
    int factura = 0;
    QString mesa = cuenta_.Estado().MesaActual;
    RegFactura f;
    try {
        f = DAO_Comandas().CargarFactura(factura, mesa, Moneda());
    } catch (...) {
        cfg.AgruparProductosCuenta = agrupar;
        throw;
    }
    cfg.AgruparProductosCuenta = agrupar;
    std::vector<LineaCuenta> lineas;
    for (size_t i = 1; i < f.Lineas.size(); ++i) lineas.push_back(CuentaEnCurso::LineaGuardada(f.Lineas[i]));
    // An account without open lines never shows the previous account's lines. The id is
    // copied: starting the account over clears the shared state it lives in.
    const QString cargada = cuenta_.Estado().MesaActual;
    cuenta_.CargarCuenta(cargada, std::move(lineas));
    for (int i = 0; i < cuenta_.Modelo().Cantidad(); ++i) {
        LineaCuenta l = cuenta_.Modelo().Linea(i);
        l.Fila = i + 1;
        cuenta_.Modelo().Reemplazar(i, l);
    }
    logica_.ModoPantalla = kEditar;
    cuenta_.ModoPantalla = kEditar;
    logica_.EstadoPago.clear();
    FrameOperaciones->show();
    const QString id = cuenta_.Estado().MesaActual;
    LblMesa->setText(LogicaPedidoMostrador::CaptionMesa(id));
    const bool impresa = std::any_of(logica_.MesasPendientes.begin(), logica_.MesasPendientes.end(), [&](const clsMesa& m) { return m.Nombre == id && m.Impresa; });
    if (ClasificarCuenta(id, VarianteCuenta::Carga) == TipoCuenta::Mesa || ClasificarCuenta(id, VarianteCuenta::Carga) == TipoCuenta::Nombrada) {
        const QString fondo = impresa ? QStringLiteral("QTableView { background: #FFFF80; }") : QStringLiteral("QTableView { background: white; }");
        msgProductosCuenta->setStyleSheet(fondo);
        msgTotalesCuenta->setStyleSheet(fondo);
    }
    if (!f.Cliente.Nombre.isEmpty()) FrmDomicilio->Mostrar(f.Cliente.Nombre, f.Cliente.Telefono1, f.Cliente.Mail, false);
    else FrmDomicilio->Vaciar();
    const bool hay = !cuenta_.Modelo().Vacia();
    cmdTrasladoProducto[0]->setVisible(hay);
    cmdTrasladoProducto[1]->hide();
    logica_.TrasladoActivo = false;
    ButtonImprimirCuenta->setVisible(hay && Puede(Accion::ImprimirPreCuenta));
    const bool domicilio = ClasificarCuenta(id, VarianteCuenta::Pantalla) == TipoCuenta::Domicilio;
    if (domicilio) SSTMapaMesas->MostrarClienteDomicilio(f.Cliente.Nombre, f.Cliente.Telefono1, f.Cliente.Direccion);
    else SSTMapaMesas->VaciarCliente();
    if (domicilio) SSTMapaMesas->MostrarDetalleDomicilio(DAO_Comandas().getDetalleDomicilio(id));
    Txtoo->clear();
    Txtoo->hide();
    RefrescarTotales();
    LblMesa->setVisible(hay);
    // Tickets a stopped station left due come out as soon as their account is opened.
    ComandasPendientes().Imprimir(id, true);
}

void frmPedidoMostrador::RegistrarPedido() { EnviarA(cuenta_.Estado().MesaActual); }

void frmPedidoMostrador::EnviarA(const QString& mesa, const QString& comensales) {
    Moneda valor;
    for (const auto& l : cuenta_.Modelo().NoEnviadas()) valor += l.Valor;
    const int enviadas = envio_.RegistrarPedido(cuenta_.Modelo(), mesa, cuenta_.Acompanamientos, logica_.IdClienteCuenta, comensales);
    logica_.ValorPedido = enviadas > 0 ? valor : Moneda();
}

// ---------------------------------------------------------------- new order, keys, rights

void frmPedidoMostrador::NuevoPedido() {
    cuenta_.NuevoPedido();
    FlexOpciones->clearContents();
    FlexOpciones->setRowCount(0);
    SSTMapaMesas->VaciarCliente();
    cobro_.Iniciar();
    cobro_.Mp1N2.clear();
    logica_.PanelPagoAbierto = false;
    FrameOperaciones->show();
    frmLocalizador->setVisible(::Estado().FacturacionLocalizador);
    cmdEditarMesas->show();
    BotonVentasMesa->hide();
    BotonCantidad->show();
    BotonDomicilios->show();
    TxtPago->clear();
    txtLocalizador->clear();
    cmdPagoParcial->setText(QString());
    cmdPagoParcial->hide();
    Lblmas->hide();
    cuenta_.Estado().MesaActual = QStringLiteral("0");
    msgTotalesCuenta->setRowCount(0);
    msgTotalesCuenta->hide();
    msgProductosCuenta->hide();
    msgProductosCuenta->setStyleSheet(QStringLiteral("QTableView { background: white; }"));
    msgTotalesCuenta->setStyleSheet(QString());
    FrmDomicilio->Vaciar(QStringLiteral("Nombre"));
    CargarBotonesProductos();
    MostrarCatalogo(true);
    SSTMapaMesas->hide();
    frmPrincipalPago->hide();
    frmBilletes->hide();
    LblMesa->hide();
    RefrescarEspera();
    FrmAdicional->hide();
    for (auto* b : cmdTrasladoProducto) b->hide();
    logica_.TrasladoActivo = false;
    logica_.LineasTraslado.clear();
    ButtonImprimirCuenta->hide();
    cuenta_.Estado().IdClienteDomicilio.clear();
    CargarBotonesMediosPago();
    logica_.ConceptoCortesia.clear();
    CmboCortesia->hide();
    FlexPago->setEnabled(true);
    FlexPago->setRowCount(0);
    FlexMultipago->setRowCount(0);
    FrameEstadosPago->hide();
    logica_.IdReserva = 0;
    logica_.IdClienteCuenta = 0;
    logica_.EnlacePrepago.clear();
    cmdPagoTotal->setEnabled(true);
    cmdPagoParcial->setEnabled(true);
    ctrListaReservas->hide();
    SSTMapaMesas->OcultarComensales();
    TxtOp->hide();
    Txtoo->hide();
    logica_.ValorBilletes = Moneda();
    ReiniciarFraccion();
    logica_.DescripcionMedioPago.clear();
    AplicarPermisos();
    AjustarGrillaCuenta();
    if (!logica_.ActivacionPendiente && isVisible()) txtDesplazamientoProductos->setFocus();
}

void frmPedidoMostrador::MostrarCatalogo(bool visible) {
    frmProductos->setVisible(visible);
    frmCategorias->setVisible(visible);
    LabelTituloCategoria->setVisible(visible);
    frmGrupos->setVisible(visible && catalogo_->TieneGrupos());
}

void frmPedidoMostrador::RefrescarEspera() {
    bool alguna = false;
    const QStringList cab = ModeloCuenta::Encabezados();
    for (int i = 0; i < CuentaEnCurso::kCuentasEspera; ++i) {
        QTableWidget* g = FlexEspera[i];
        g->clearContents();
        const std::vector<LineaCuenta>* lineas = cuenta_.LineasEspera(i);
        if (!lineas) {
            g->setRowCount(1);
        } else {
            ModeloCuenta m;
            m.FijarDecimales(::Estado().FacturacionDecimales ? 2 : 0);
            m.Cargar(*lineas);
            g->setRowCount(m.rowCount() + 1);
            for (int c = 0; c < g->columnCount(); ++c) {
                g->setItem(0, c, new QTableWidgetItem(cab.value(c)));
                for (int f = 0; f < m.rowCount(); ++f) g->setItem(f + 1, c, new QTableWidgetItem(m.data(m.index(f, c)).toString()));
            }
        }
        CmdEsp[i]->setVisible(cuenta_.EsperaOcupada(i));
        alguna = alguna || cuenta_.EsperaOcupada(i);
    }
    FrmEspera->setVisible(alguna);
}

void frmPedidoMostrador::AplicarPermisos() {
    const auto& u = UsuarioSesion();
    if (!u.FuncionActiva(QStringLiteral("Registrar Comandas"))) {
        Txtoo->hide();
        Lblmas->hide();
        LabelTituloCategoria->hide();
        cuenta_.DescuentoNivelCuenta = Moneda();
        logica_.ModoPantalla = kEditar;
        cuenta_.ModoPantalla = kEditar;
        logica_.EstadoPago.clear();
        MostrarMesasPendientes();
    }
    BotonAbrirCajon->setVisible(Puede(Accion::AbrirCajon));
    BotonDescuentos->setVisible(Puede(Accion::Descuento));
    BotonDomicilios->setVisible(Puede(Accion::Domicilio));
    BtnCaja->setVisible(Puede(Accion::Caja));
}

void frmPedidoMostrador::TeclaAtajo(int tecla) {
    msgProductosCuenta->setEnabled(true);
    for (LogicaPedidoMostrador::Atajo a : LogicaPedidoMostrador::TeclaAtajo(tecla, !cuenta_.Modelo().Vacia(), cuenta_.CantidadProducto)) {
        switch (a) {
        case LogicaPedidoMostrador::Atajo::NuevoPedido: NuevoPedido(); break;
        // A key is refused as the button would be; a button hidden for another reason (the
        // account enlarged, a panel open) keeps its key idle.
        case LogicaPedidoMostrador::Atajo::Descuentos: if (Exigir(Accion::Descuento) && BotonDescuentos->isVisible()) BotonDescuentos_Click(); break;
        case LogicaPedidoMostrador::Atajo::Cantidad: BotonCantidad_Click(); break;
        case LogicaPedidoMostrador::Atajo::VentasMesa: BotonVentasMesa_Click(); break;
        case LogicaPedidoMostrador::Atajo::MedioPagoTeclado: SeleccionarMedioPagoTeclado(); break;
        case LogicaPedidoMostrador::Atajo::FocoCategorias: txtDesplazamientoCategorias->setFocus(); break;
        case LogicaPedidoMostrador::Atajo::Cajon: if (Exigir(Accion::AbrirCajon) && BotonAbrirCajon->isVisible()) BotonAbrirCajon_Click(); break;
        case LogicaPedidoMostrador::Atajo::Domicilios: if (Exigir(Accion::Domicilio) && BotonDomicilios->isVisible()) BotonDomicilios_Click(); break;
        case LogicaPedidoMostrador::Atajo::Acompanamientos: CargarAcompanamientos(); RefrescarTotales(); break;
        }
    }
}

bool frmPedidoMostrador::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const int tecla = k->key() == Qt::Key_Left ? 37 : k->key() == Qt::Key_Up ? 38 : k->key() == Qt::Key_Right ? 39
                        : k->key() == Qt::Key_Down ? 40 : (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) ? 13
                        : k->key() == Qt::Key_Shift ? 16 : (k->key() >= Qt::Key_F1 && k->key() <= Qt::Key_F12) ? 112 + (k->key() - Qt::Key_F1)
                        : (k->modifiers() & Qt::KeypadModifier) && k->key() == Qt::Key_Plus ? 107
                        : (k->key() >= Qt::Key_A && k->key() <= Qt::Key_Z) ? static_cast<int>(k->key()) : 0;
        const bool enter = tecla == 13 && !(k->modifiers() & Qt::ShiftModifier);
        if (o == txtDesplazamientoProductos) {
            Pulsar(QStringLiteral("txtDesplazamientoProductos_KeyDown"), [&] { txtDesplazamientoProductos_KeyDown(tecla); });
            return true;
        }
        if (o == txtDesplazamientoCategorias) {
            Pulsar(QStringLiteral("txtDesplazamientoCategorias_KeyDown"), [&] { txtDesplazamientoCategorias_KeyDown(tecla); });
            return true;
        }
        if (o == txtDesplazamientoMediosPago) {
            Pulsar(QStringLiteral("txtDesplazamientoMediosPago_KeyDown"), [&] { txtDesplazamientoMediosPago_KeyDown(tecla); });
            return true;
        }
        if (o == cmdPagoTotal && tecla >= 37 && tecla <= 40) {
            Pulsar(QStringLiteral("cmdPagoTotal_KeyDown"), [&] { cmdPagoTotal_KeyDown(tecla); });
            return true;
        }
        if (o == TxtPago && (enter || tecla == 75 || tecla == 107)) {
            Pulsar(QStringLiteral("TxtPago_KeyPress"), [&] { TxtPago_KeyPress(enter ? 13 : tecla); });
            return true;
        }
        if (o == TxtOp && enter) { Pulsar(QStringLiteral("TxtOp_KeyPress"), [this] { TxtOp_Enter(); }); return true; }
        // The tip box takes digits, backspace and the decimal comma: a sign would lower the bill.
        if (o == txtPivotePropina && !enter && !k->text().isEmpty() && k->text().front().isPrint() &&
            !LimitesCaptura::AceptaTeclaValor(k->text().front()))
            return true;
        if (o == txtPivotePropina && enter) {
            Pulsar(QStringLiteral("txtPivotePropina_KeyPress"), [this] { txtPivotePropina_Enter(); });
            return true;
        }
        if (o == txtDescuentoRegistroComanda && enter) {
            Pulsar(QStringLiteral("txtDescuentoRegistroComanda_KeyPress"), [this] {
                if (!Exigir(Accion::Descuento)) {
                    txtDescuentoRegistroComanda->hide();
                    return;
                }
                Moneda v;
                if (Moneda::DesdeTexto(txtDescuentoRegistroComanda->text(), &v))
                    cuenta_.DescontarLinea(txtDescuentoRegistroComanda->property("fila").toInt(), v);
                txtDescuentoRegistroComanda->hide();
                cuenta_.DescuentoNivelCuenta = Moneda();
                CalcularTotalesCuenta();
            });
            return true;
        }
        if (o == TxtMoneda && tecla >= 37 && tecla <= 40) {
            Pulsar(QStringLiteral("TxtMoneda_KeyDown"), [&] { TxtMoneda_KeyDown(tecla); });
            return true;
        }
    }
    if (Text2 && o == Text2 && e->type() == QEvent::KeyRelease) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const int tecla = (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) ? 13 : 0;
        Pulsar(QStringLiteral("Text2_KeyUp"), [this, tecla] { Text2_KeyUp(tecla); });
    }
    if (Text2 && o == Text2 && e->type() == QEvent::MouseButtonRelease) Pulsar(QStringLiteral("Text2_Click"), [this] { Text2_Click(); });
    if (e->type() == QEvent::MouseButtonPress && msgProductosCuenta && o == msgProductosCuenta->viewport()) {
        const int fila = msgProductosCuenta->indexAt(static_cast<QMouseEvent*>(e)->position().toPoint()).row();
        Pulsar(QStringLiteral("msgProductosCuenta_MouseDown"), [this, fila] { msgProductosCuenta_MouseDown(fila); });
    }
    // The category marker is bright while the arrow keys drive the categories.
    if (o == txtDesplazamientoCategorias && e->type() == QEvent::FocusIn) txtDesplazamientoCategorias_GotFocus();
    if (o == txtDesplazamientoCategorias && e->type() == QEvent::FocusOut) txtDesplazamientoCategorias_LostFocus();
    if (o == FlexMultipago && e->type() == QEvent::FocusIn) Pulsar(QStringLiteral("FlexMultipago_GotFocus"), [this] { FlexMultipago_GotFocus(); });
    if (o == frmMediosPago && e->type() == QEvent::Resize) Pulsar(QStringLiteral("frmMediosPago_Resize"), [this] { frmMediosPago_Resize(); });
    if (o == Picture2 && e->type() == QEvent::MouseMove) Pulsar(QStringLiteral("Picture2_MouseMove"), [this] { Picture2_MouseMove(); });
    if (e->type() == QEvent::FocusOut && o == txtDescuentoRegistroComanda) txtDescuentoRegistroComanda_LostFocus();
    // Cash notes: the pointer over a note raises it; a tap on it adds it.
    for (int i = 0; i < LogicaPedidoMostrador::kBilletes; ++i) {
        if (o != Image1[i]) continue;
        if (e->type() == QEvent::MouseMove || e->type() == QEvent::Enter) {
            Image1_MouseMove(i);
        } else if (e->type() == QEvent::MouseButtonPress) {
            Pulsar(QStringLiteral("cmdBilletesPivote_Click"), [this, i] { Image1_Pulsar(i); });
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// ---------------------------------------------------------------- preferences and details

void frmPedidoMostrador::txtDesplazamientoProductos_KeyDown(int tecla) { catalogo_->txtDesplazamientoProductos_KeyDown(tecla); }
void frmPedidoMostrador::txtDesplazamientoCategorias_KeyDown(int tecla) { catalogo_->txtDesplazamientoCategorias_KeyDown(tecla); }

void frmPedidoMostrador::txtDesplazamientoMediosPago_KeyDown(int tecla) {
    if (tecla != 0 && tecla != 13 && (tecla < 37 || tecla > 40)) TeclaAtajo(tecla);
    if (tecla >= 37 && tecla <= 40 && BtnMedioPago.size() > 1)
        ModuleComponentes::MoverSeleccion(tecla, logica_.MatrizMediosPago, logica_.IndiceMedioPago, BtnMedioPago);
    else if (tecla == 13 && logica_.IndiceMedioPago + 1 < static_cast<int>(BtnMedioPago.size())) BtnMedioPago_Click(logica_.IndiceMedioPago);
}

void frmPedidoMostrador::txtDesplazamientoCategorias_GotFocus() { catalogo_->txtDesplazamientoCategorias_GotFocus(); }
void frmPedidoMostrador::txtDesplazamientoCategorias_LostFocus() { catalogo_->txtDesplazamientoCategorias_LostFocus(); }

// The arrows walk over the cash notes; the pointer stays where the user left it.
void frmPedidoMostrador::TxtMoneda_KeyDown(int tecla) {
    if (tecla < 37 || tecla > 40) return;
    bool alMonto = false;
    logica_.IndiceBillete = QString::number(LogicaPedidoMostrador::MoverBillete(logica_.IndiceBillete.toInt(), tecla, alMonto));
    if (alMonto) TxtPago->setFocus();
    else ResaltarBillete();
}

void frmPedidoMostrador::Image1_MouseMove(int i) {
    if (i < 0 || i >= LogicaPedidoMostrador::kBilletes) return;
    logica_.IndiceBillete = QString::number(i);
    ResaltarBillete();
}

void frmPedidoMostrador::Picture2_MouseMove() {
    if (LogicaPedidoMostrador::OcultaPistaTraslado(cuenta_.Estado().MesaActual)) Txtoo->hide();
}

// The pointer over another table tells that the right button moves the account there.
void frmPedidoMostrador::MatComMesas_MouseMove(QPushButton* mesa) {
    if (!mesa) return;
    const QString actual = cuenta_.Estado().MesaActual;
    if (!msgProductosCuenta->isVisible() || cuenta_.Modelo().Vacia() || mesa->text() == actual) {
        Txtoo->hide();
    } else {
        const QPoint p = mesa->mapTo(this, QPoint(0, mesa->height() + 7));
        Txtoo->setGeometry(p.x(), p.y(), 220, 44);
        if (!Txtoo->text().startsWith(QStringLiteral("Trasladando")))
            Txtoo->setText(QStringLiteral("Mantenga Pulsada para Trasladar la Mesa ") + actual);
        Txtoo->show();
        Txtoo->raise();
    }
    if (SSTMapaMesas->isVisible()) mesa->setFocus();
}

// The arrows leave the button: through the amount box to the account grid.
void frmPedidoMostrador::cmdPagoTotal_KeyDown(int tecla) {
    if (tecla < 37 || tecla > 40) return;
    if (TxtPago->isVisible()) TxtPago->setFocus();
    if (msgProductosCuenta->isVisible()) msgProductosCuenta->setFocus();
}

void frmPedidoMostrador::FlexMultipago_GotFocus() {
    if (TxtPago->isVisible()) TxtPago->setFocus();
}

void frmPedidoMostrador::txtDescuentoRegistroComanda_LostFocus() {
    txtDescuentoRegistroComanda->clear();
    txtDescuentoRegistroComanda->hide();
}

// Enter takes the amount; K or the keypad's + picks the payment means from the keyboard.
void frmPedidoMostrador::TxtPago_KeyPress(int tecla) {
    if (tecla == 13) TxtPago_Enter();
    else if (tecla == 75 || tecla == 107) SeleccionarMedioPagoTeclado();
}

void frmPedidoMostrador::TextDetalleDomicilio_KeyPress(const QString& texto) { SSTMapaMesas->TextDetalleDomicilio_KeyPress(texto); }
void frmPedidoMostrador::MatComMesas_MouseUp(const QString& mesa, Qt::MouseButton boton) { SSTMapaMesas->MatComMesas_MouseUp(mesa, boton); }

void frmPedidoMostrador::Command4_Click() { NuevoPedido(); }
void frmPedidoMostrador::BtnCerrarPanel_Click() {
    // The "x" throws the sale in hand away: lines not yet sent are asked about first.
    const QString pregunta = LogicaPedidoMostrador::TextoDescartarVenta(static_cast<int>(cuenta_.Modelo().NoEnviadas().size()));
    if (!pregunta.isEmpty() && ModuleMsg::MsgCaja(pregunta, IconoMensaje::Pregunta, BotonesMensaje::SiNo, ::Estado().NombreEstablecimiento) !=
                                   RespuestaMensaje::Si)
        return;
    NuevoPedido();
}

bool frmPedidoMostrador::ConfirmarSalida() {
    std::vector<int> espera;
    for (int i = 0; i < CuentaEnCurso::kCuentasEspera; ++i)
        if (const auto* lineas = cuenta_.LineasEspera(i); lineas && !lineas->empty()) espera.push_back(static_cast<int>(lineas->size()));
    const QString pregunta = LogicaPedidoMostrador::TextoSalidaConPerdida(espera, static_cast<int>(cuenta_.Modelo().NoEnviadas().size()));
    if (pregunta.isEmpty()) return true;
    return ModuleMsg::MsgCaja(pregunta, IconoMensaje::Pregunta, BotonesMensaje::SiNo, ::Estado().NombreEstablecimiento) == RespuestaMensaje::Si;
}

void frmPedidoMostrador::closeEvent(QCloseEvent* e) {
    // A failure while asking keeps the screen: its accounts are not thrown away on a guess.
    bool salir = false;
    Pulsar(QStringLiteral("Form_QueryUnload"), [this, &salir] { salir = ConfirmarSalida(); });
    if (salir) QWidget::closeEvent(e);
    else e->ignore();
}
void frmPedidoMostrador::CommandReiniciar_Click() { NuevoPedido(); }
void frmPedidoMostrador::ButtonZona_Click(int i) { SeleccionarZona(i); }
void frmPedidoMostrador::frmMediosPago_Resize() { RelayoutMediosPago(); }

// The row under the pointer stands out in cyan and becomes the current one.
void frmPedidoMostrador::FlexPreferencias_MouseMove(int fila) { catalogo_->FlexPreferencias_MouseMove(fila); }

void frmPedidoMostrador::ResumenPago(QLineEdit* caja, QTableWidget* grilla) {
    if (!caja || !grilla || grilla->rowCount() < 3 || grilla->columnCount() < 1) return;
    caja->setText(LogicaPedidoMostrador::TextoResumenPago(caja->text()));
    const int col = std::max(0, grilla->currentColumn());
    const int fila = std::clamp(grilla->currentRow(), 0, grilla->rowCount() - 1);
    const auto celda = [grilla](int f, int c) {
        if (!grilla->item(f, c)) grilla->setItem(f, c, new QTableWidgetItem);
        return grilla->item(f, c);
    };
    celda(fila, col)->setText(caja->text());
    Moneda v0, v1;
    Moneda::DesdeTexto(celda(0, col)->text(), &v0);
    Moneda::DesdeTexto(celda(1, col)->text(), &v1);
    const LogicaPedidoMostrador::FilaSaldoResumen r = LogicaPedidoMostrador::SaldoResumenPago(v0, v1);
    if (grilla->columnCount() > 1) {
        celda(2, 0)->setText(r.rotulo);
        celda(2, 1)->setText(r.monto);
    } else {
        celda(2, 0)->setText(r.rotulo + u' ' + r.monto);
    }
    if (TxtPago->text().isEmpty()) {
        caja->setFocus();
        caja->setCursorPosition(caja->text().size());
    }
}

void frmPedidoMostrador::UbicarEditorGrilla(QLineEdit* caja, QTableWidget* grilla, int tecla) {
    if (!caja || !grilla || grilla->rowCount() < 1) return;
    const int col = std::max(0, grilla->currentColumn());
    if ((tecla == 38 || tecla == 40) && grilla->rowCount() > 1) {
        grilla->setCurrentCell(grilla->currentRow() == 1 ? 0 : 1, col);
        QTableWidgetItem* it = grilla->item(grilla->currentRow(), col);
        caja->setText(it ? it->text() : QString());
    }
    const int fila = std::max(0, grilla->currentRow());
    const QPoint arriba = grilla->viewport()->mapTo(caja->parentWidget() ? caja->parentWidget() : grilla, QPoint(0, grilla->rowViewportPosition(fila)));
    caja->move(caja->x(), arriba.y());
}

void frmPedidoMostrador::PintarFondoProductos() { catalogo_->PintarFondoProductos(); }

void frmPedidoMostrador::CargarCuentaMesa(int mesa) {
    if (mesa <= 0) return;
    const QString id = QString::number(mesa);
    std::vector<LineaCuenta> lineas;
    const std::vector<RegLineaFactura> guardadas = DAO_Comandas().CargarLineasFactura(id, 0);
    for (size_t i = 1; i < guardadas.size(); ++i) lineas.push_back(CuentaEnCurso::LineaGuardada(guardadas[i]));
    cuenta_.CargarCuenta(id, std::move(lineas));
    for (int i = 0; i < cuenta_.Modelo().Cantidad(); ++i) {
        LineaCuenta l = cuenta_.Modelo().Linea(i);
        l.Fila = i + 1;
        cuenta_.Modelo().Reemplazar(i, l);
    }
    logica_.ModoPantalla = kEditar;
    LblMesa->setText(LogicaPedidoMostrador::CaptionMesa(id));
    LblMesa->setVisible(!cuenta_.Modelo().Vacia());
    msgProductosCuenta->show();
    RefrescarTotales();
    ComandasPendientes().Imprimir(id, true);
}

void frmPedidoMostrador::AbrirPreferencias(const QString& clave1, const QString& clave2, QWidget* boton) {
    catalogo_->AbrirPreferencias(clave1, clave2, boton);
}
void frmPedidoMostrador::FlexPreferencias_Click(int fila) { catalogo_->FlexPreferencias_Click(fila); }
void frmPedidoMostrador::Txtoo1_Enter() { catalogo_->Txtoo1_Enter(); }

void frmPedidoMostrador::cmdPreferencias_Click() {
    if (logica_.prefiere < 0 || logica_.prefiere >= static_cast<int>(logica_.ProductosBotones.size())) return;
    catalogo_->DetalleUltimaLinea(logica_.ProductosBotones[static_cast<size_t>(logica_.prefiere)].NombreProducto);
}

void frmPedidoMostrador::Lblmas_Click() {
    catalogo_->OcultarPreferencias();
    if (!logica_.CuentaAmpliada) {
        logica_.CuentaAmpliada = true;
        for (QWidget* w : {FrameOperaciones, frmProductos, frmPrincipalPago, frmCategorias, frmGrupos, static_cast<QWidget*>(LabelTituloCategoria),
                           static_cast<QWidget*>(SSTMapaMesas), static_cast<QWidget*>(BotonDescuentos), static_cast<QWidget*>(cmdTrasladoProducto[0]),
                           static_cast<QWidget*>(cmdTrasladoProducto[1]), static_cast<QWidget*>(frmBilletes), static_cast<QWidget*>(imgMensaje)})
            w->hide();
        msgProductosCuenta->setColumnHidden(ModeloCuenta::ColDetalle, false);
        msgProductosCuenta->setColumnWidth(ModeloCuenta::ColNombre, Px(4000));
        msgProductosCuenta->setColumnWidth(ModeloCuenta::ColDetalle, std::max(200, width() - Px(3500) - Px(4000) - 120));
        msgProductosCuenta->setColumnHidden(ModeloCuenta::ColHora, logica_.ModoPantalla != kEditar);
        msgProductosCuenta->setColumnWidth(ModeloCuenta::ColHora, Px(1000));
        for (int i = 0; i < cuenta_.Modelo().Cantidad(); ++i) {
            const int lineas = static_cast<int>(cuenta_.Modelo().Linea(i).Detalle.count(QStringLiteral("\r\n"))) + 1;
            msgProductosCuenta->setRowHeight(i, Px(800) + std::max(0, lineas - 2) * Px(300));
        }
        Lblmas->setText(QStringLiteral("<Regresar"));
        AjustarGrillaCuenta();
        Lblmas->move(width() - Px(2500), height() - Px(4000) + 100);
    } else {
        logica_.CuentaAmpliada = false;
        FrameOperaciones->show();
        imgMensaje->show();
        AnchoColumnasCuenta();
        TxtOp->hide();
        for (int i = 0; i < cuenta_.Modelo().Cantidad(); ++i) msgProductosCuenta->setRowHeight(i, kFilaCuenta);
        Lblmas->setText(QStringLiteral("Ir a detalle>"));
        Form_Resize();
        if (logica_.ModoPantalla == kEditar && !logica_.PanelPagoAbierto) {
            SSTMapaMesas->show();
            cmdTrasladoProducto[0]->setVisible(!cuenta_.Modelo().Vacia());
        } else {
            MostrarCatalogo(true);
        }
        BotonDescuentos->setVisible(Puede(Accion::Descuento));
        CalcularTotalesCuenta();
    }
    Lblmas->show();
}

void frmPedidoMostrador::BotonCantidad_Click() {
    if (cuenta_.Modelo().Vacia() || !dialogos.Cantidad) return;
    const double q = dialogos.Cantidad(cuenta_.Modelo().Linea(cuenta_.Modelo().Cantidad() - 1).Cantidad);
    if (q > 0) cuenta_.CambiarCantidad(q);
    RefrescarTotales();
}

// ---------------------------------------------------------------- payment means and panel

void frmPedidoMostrador::CargarBotonesMediosPago() {
    for (QWidget* b : BtnMedioPago) delete b;
    BtnMedioPago.clear();
    const auto& medios = ::Estado().MediosPagoUsuario;
    // A station without payment means gets the one empty means: it offers no button.
    const bool ninguno = medios.size() == 1 && medios.front().Descripcion.trimmed().isEmpty();
    const int n = ninguno ? 0 : static_cast<int>(medios.size());
    for (int i = 0; i <= n && n > 0; ++i) {
        const bool marca = i == n;
        const RegMedioPago& m = medios[static_cast<size_t>(marca ? 0 : i)];
        auto* b = Boton(frmMediosPago, marca ? QStringLiteral("BtnMedioPago_marca") : QStringLiteral("BtnMedioPago_%1").arg(i), m.Descripcion);
        if (!m.Imagen.isNull()) {
            b->setIcon(QIcon(QPixmap::fromImage(m.Imagen)));
            b->setIconSize(QSize(32, 24));
        }
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
        if (marca) b->setStyleSheet(QStringLiteral("background: #80FF80;"));
        connect(b, &QPushButton::clicked, this, LimiteErrores::Accion(kPantalla, QStringLiteral("BtnMedioPago_Click"), [this, i] { BtnMedioPago_Click(i); }));
        b->show();
        BtnMedioPago.push_back(b);
    }
    if (n == 0) return;
    int filas = n > 5 ? 2 : 1;
    logica_.MatrizMediosPago = ModuleComponentes::DistribuirControles(BtnMedioPago, frmMediosPago, n, 0, filas, true);
    logica_.IndiceMedioPago = std::clamp(logica_.IndiceMedioPago, 0, n - 1);
    RelayoutMediosPago();
}

void frmPedidoMostrador::BtnMedioPago_Click(int i) {
    if (!Exigir(Accion::CerrarCuenta)) return;
    const auto& medios = ::Estado().MediosPagoUsuario;
    if (medios.empty() || cuenta_.Modelo().Vacia()) return;
    if (i < 0 || i >= static_cast<int>(BtnMedioPago.size()) || BtnMedioPago.size() > medios.size() + 1) return;
    if (!BtnMedioPago[static_cast<size_t>(i)]->isEnabled()) return;
    const int indice = i != static_cast<int>(BtnMedioPago.size()) - 1 ? i : logica_.IndiceMedioPago;
    const RegMedioPago medio = medios.at(static_cast<size_t>(indice));
    const DecisionMedioPago via = DecidirMedioPago(medio, cuenta_.Modelo().Vacia());
    if (via.Via == ViaPago::Ninguna) return;
    logica_.IndiceMedioPago = indice;
    cuenta_.Estado().ValorCambio = Moneda();
    logica_.DescripcionMedioPago = logica_.Mp1N2 = medio.Descripcion;
    logica_.Mp1 = via.Numero;
    if (cuenta_.AplicarDescuentoMedio(medio)) {
        RefrescarTotales();
        for (QWidget* b : BtnMedioPago) b->setEnabled(false);
    }
    // The payment starts from the account as it stands now; later means add to its rows.
    if (cobro_.Filas.empty()) cobro_.Iniciar();
    if (via.Via == ViaPago::Credito) {
        DatosCobro d = Datos();
        const bool hecho = facturacion_.RegistrarCredito(medio, cuenta_.Modelo(), cobro_, d, cuenta_.Estado());
        logica_.NumeroFactura = facturacion_.UltimaFactura;
        if (hecho || facturacion_.UltimaFactura > 0 || facturacion_.CortesiaConvertida) NuevoPedido();
        return;
    }
    if (via.Via == ViaPago::Prepago) {
        cobro_.ElegirMedio(logica_.Mp1, logica_.Mp1N2);
        PagarConPrepago();
        return;
    }
    if (via.Via == ViaPago::Cortesia) {
        cmdPagoTotal->setEnabled(false);
        CmboCortesia->show();
        frmPrincipalPago->show();
        cobro_.ValorPropina = Moneda();
        TxtPago->hide();
    }
    cobro_.ElegirMedio(logica_.Mp1, logica_.Mp1N2);
    for (size_t k = 0; k + 1 < BtnMedioPago.size() && k < medios.size(); ++k)
        if (medios[k].Descripcion == QStringLiteral("Cortesia") && logica_.DescripcionMedioPago != QStringLiteral("Cortesia")) BtnMedioPago[k]->setEnabled(false);
    logica_.ValorFraccion = logica_.PagadoFraccion = Moneda();
    MostrarPanelPago();
    PrepararPanelPago();
}

void frmPedidoMostrador::MostrarPanelPago() {
    logica_.EstadoPago = QStringLiteral("Pagando");
    FrmAdicional->hide();
    SSTMapaMesas->OcultarMostradorPendientes();
    FrameOperaciones->hide();
    cuenta_.Estado().ValorCambio = Moneda();
    // The service the totals showed is the one charged: the account decides, as it did for them.
    if (!cuenta_.CobraServicio()) {
        cobro_.ValorPropina = Moneda();
        FrmPago->hide();
    }
    logica_.PanelPagoAbierto = true;
    LayoutPanelPago(true);
    frmPrincipalPago->show();
    frmPrincipalPago->raise();
    FrmMultipago->setVisible(!cobro_.Filas.empty());
    if (cobro_.Filas.empty()) cmdPagoParcial->setText(QString());
    MostrarCatalogo(false);
    const bool dec = ::Estado().FacturacionDecimales;
    if (logica_.DescripcionMedioPago != QStringLiteral("Cortesia") && logica_.DescripcionMedioPago != QStringLiteral("Credito Clientes") &&
        logica_.DescripcionMedioPago != QStringLiteral("Credito Empleados")) {
        if (logica_.DescripcionMedioPago != QStringLiteral("Ninguno")) {
            logica_.Mp1N2 = logica_.DescripcionMedioPago;
            cmdPagoTotal->setText(LogicaPedidoMostrador::CaptionGrabarSaldo(logica_.Mp1N2, cobro_.Saldo(), dec));
            LblMpago->setText(QStringLiteral("Pagando con ") + logica_.Mp1N2);
            cmdPagoTotal->show();
        } else {
            cmdPagoTotal->hide();
        }
        logica_.Mp1N = logica_.Mp1 == 0 ? QStringLiteral("Efectivo") : QStringLiteral("Tarjeta");
        TxtPago->show();
        TxtPago->setFocus();
    } else {
        logica_.Mp1N2 = logica_.DescripcionMedioPago;
        if (logica_.DescripcionMedioPago == QStringLiteral("Cortesia")) {
            cmdPagoTotal->setEnabled(false);
            cmdPagoTotal->show();
            CmboCortesia->show();
            CmboCortesia->raise();
            TxtPago->hide();
            xcKeypadPago->hide();
        }
        LblMpago->setText(QStringLiteral("Traslado a ") + logica_.Mp1N2);
    }
    if (logica_.ModoPantalla == kFacturar) LblModoEd->setText(QStringLiteral("Ventas Mostrador"));
    else if (logica_.ModoPantalla == kEditar) LblModoEd->setText(QStringLiteral("Ventas a la Mesa"));
    LblMpago->show();
    LblModoEd->show();
    LblXPagar->show();
    xcKeypadPago->setVisible(TxtPago->isVisible());
    ActualizarSaldoPago();
    if (!LblPagoFracion->text().isEmpty()) logica_.PagoParcialActivo = false;
}

void frmPedidoMostrador::PrepararPanelPago() {
    frmCategorias->hide();
    LabelTituloCategoria->hide();
    FrameEstadosPago->show();
    Lblmas->hide();
    for (auto* b : cmdTrasladoProducto) b->hide();
    ButtonImprimirCuenta->hide();
    LblPagoFracion->clear();
    if (logica_.DescripcionMedioPago == QStringLiteral("Efectivo")) {
        logica_.ValorBilletes = Moneda();
        frmBilletes->show();
        frmBilletes->raise();
    } else {
        frmBilletes->hide();
    }
    const bool dec = ::Estado().FacturacionDecimales;
    if (FlexPago->rowCount() == 0 && cobro_.TotalPagado <= Moneda()) {
        FlexPago->setRowCount(3);
        // A delivery's second amount is its delivery fee, not a tip.
        const bool domicilio = EsDomicilio(cuenta_.Estado().MesaActual, cuenta_.ModoDomicilio);
        const QStringList rotulos{QStringLiteral("Valor Factura "), domicilio ? QStringLiteral("Valor Domicilio") : QStringLiteral("Valor Propina"),
                                  QStringLiteral("Total a Pagar ")};
        const Moneda valores[3] = {cobro_.TotalCuenta, cobro_.ValorPropina, cobro_.TotalCuenta + cobro_.ValorPropina};
        for (int f = 0; f < 3; ++f) {
            FlexPago->setItem(f, 0, new QTableWidgetItem(rotulos[f]));
            auto* v = new QTableWidgetItem(LogicaPedidoMostrador::TextoMonto(valores[f], dec));
            v->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            FlexPago->setItem(f, 1, v);
            FlexPago->setItem(f, 2, new QTableWidgetItem(f > 0 ? QStringLiteral("✎") : QString()));
        }
        txtPivotePropina->hide();
        // A counter sale without tip: billing gives it its counter number. An opened account
        // with stored lines keeps its id, or its stored lines would be charged and left open.
        const bool todasNuevas = cuenta_.Modelo().NoEnviadas().size() == static_cast<size_t>(cuenta_.Modelo().Cantidad());
        if (logica_.ModoPantalla == kFacturar && !PropinaMostrador()) {
            FrmPago->hide();
            if (todasNuevas) cuenta_.Estado().MesaActual = QStringLiteral("0");
        } else {
            FrmPago->show();
        }
    }
    ctrListaReservas->setVisible(logica_.DescripcionMedioPago == QStringLiteral("Reservas"));
    if (logica_.DescripcionMedioPago == QStringLiteral("Reservas")) {
        ctrListaReservas->raise();
        ctrListaReservas->CargarTabla(::Estado().FechaSistemaTexto);
    }
    RelayoutMediosPago();
}

void frmPedidoMostrador::ActualizarSaldoPago() {
    const bool dec = ::Estado().FacturacionDecimales;
    const LogicaPedidoMostrador::SaldoPago s = LogicaPedidoMostrador::ActualizarSaldoPago(cobro_.TotalCuenta, cobro_.ValorPropina, cobro_.TotalPagado, logica_.Mp1N2, dec,
                                                                   EsDomicilio(cuenta_.Estado().MesaActual, cuenta_.ModoDomicilio));
    if (logica_.DescripcionMedioPago != QStringLiteral("Cortesia")) cmdPagoTotal->setText(s.cmdPagoTotal);
    cmdPagoParcial->setVisible(s.MostrarParcial && logica_.PanelPagoAbierto);
    if (s.MostrarParcial) cmdPagoParcial->setText(s.cmdPagoParcial);
    if (s.ModoPagoParcial) logica_.PagoTotalMarcado = *s.ModoPagoParcial;
    if (s.PagoEnCero) TxtPago->setText(QStringLiteral("0"));
    LblXPagar->setText(s.LblXPagar);
    FlexMultipago->setRowCount(0);
    for (const auto& f : cobro_.Filas) {
        const int r = FlexMultipago->rowCount();
        FlexMultipago->insertRow(r);
        FlexMultipago->setItem(r, 0, new QTableWidgetItem(f.Nombre));
        auto* v = new QTableWidgetItem(LogicaPedidoMostrador::TextoMonto(f.Valor, dec));
        v->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        FlexMultipago->setItem(r, 1, v);
        FlexMultipago->setItem(r, 2, new QTableWidgetItem(QString::number(f.Numero)));
    }
    FrmMultipago->setVisible(logica_.PanelPagoAbierto && !cobro_.Filas.empty());
}

void frmPedidoMostrador::SeleccionarMedioPagoTeclado() {
    if (!Exigir(Accion::CerrarCuenta)) return;
    if (BtnMedioPago.size() < 2) return;
    frmPrincipalPago->show();
    txtDesplazamientoMediosPago->setFocus();
    QWidget* m = BtnMedioPago.back();
    m->setGeometry(BtnMedioPago[0]->geometry());
    qobject_cast<QPushButton*>(m)->setText(qobject_cast<QPushButton*>(BtnMedioPago[0])->text());
    m->show();
    ModuleComponentes::MoverSeleccion(37, logica_.MatrizMediosPago, logica_.IndiceMedioPago, BtnMedioPago);
}

bool frmPedidoMostrador::RevisarLocalizador() {
    // The locator names a new counter sale only: a stored account keeps its own id.
    if (logica_.ModoPantalla != kFacturar || !::Estado().FacturacionLocalizador || !EsCuentaNueva(cuenta_.Estado().MesaActual))
        return true;
    if (const auto error = LogicaPedidoMostrador::RevisarLocalizador(txtLocalizador->text(), ConexionBD())) {
        ModuleMsg::MsgAviso(*error);
        txtLocalizador->setFocus();
        return false;
    }
    cuenta_.Estado().MesaActual = QString::number(txtLocalizador->text().trimmed().toLongLong());
    return true;
}

void frmPedidoMostrador::cmdPagoTotal_Click() {
    if (!Exigir(Accion::CerrarCuenta)) return;
    if (!RevisarLocalizador()) return;
    if (logica_.DescripcionMedioPago == QStringLiteral("Cortesia")) {
        FacturarCuenta();
        return;
    }
    cmdPagoTotal->setEnabled(false);
    cmdPagoParcial->setEnabled(false);
    cmdPagoParcial->hide();
    cobro_.PagarSaldo();
    FrmMultipago->show();
    ConfirmarPago();
}

void frmPedidoMostrador::cmdPagoParcial_Click() {
    if (!Exigir(Accion::CerrarCuenta)) return;
    if (!RevisarLocalizador()) return;
    cmdPagoTotal->setEnabled(false);
    cmdPagoParcial->setEnabled(false);
    if (logica_.PagoTotalMarcado == 0) {
        cobro_.ValorPropina = Moneda();
        const Moneda a = cobro_.TotalCuenta - cobro_.TotalPagado;
        if (a > Moneda()) cobro_.RegistrarValorPago(a);
        ConfirmarPago();
    } else {
        cobro_.AceptarOfertaPropina();
        FacturarCuenta();
    }
}

void frmPedidoMostrador::TxtPago_Enter() {
    if (!Exigir(Accion::CerrarCuenta)) return;
    Moneda v;
    if (!Moneda::DesdeTexto(TxtPago->text(), &v) || v <= Moneda() || !LimitesCaptura::ValorAceptado(v)) {
        TxtPago->clear();
        return;
    }
    if (!RevisarLocalizador()) return;
    TxtPago->clear();
    const auto r = cobro_.RegistrarValorPago(v);
    ActualizarSaldoPago();
    if (r == CobroCuenta::Registro::Cubre) ConfirmarPago();
}

void frmPedidoMostrador::ConfirmarPago() {
    if (cobro_.Confirmar()) {
        FacturarCuenta();
        return;
    }
    // The account stays: the cashier goes on paying, or chooses another means.
    cmdPagoTotal->setEnabled(true);
    cmdPagoParcial->setEnabled(true);
    ActualizarSaldoPago();
}

DatosCobro frmPedidoMostrador::Datos() {
    DatosCobro d;
    d.DescripcionMedioPago = logica_.DescripcionMedioPago;
    bool ok = false;
    const int domicilio = cuenta_.Estado().IdClienteDomicilio.toInt(&ok);
    d.IdTerceroCuenta = logica_.IdClienteCuenta != 0 ? logica_.IdClienteCuenta : (ok ? domicilio : 0);
    d.ConceptoCortesia = logica_.ConceptoCortesia;
    d.DescuentoCuenta = cuenta_.Totales().DescuentoCuenta;
    d.Comensales = SSTMapaMesas->Comensales();
    d.Acompanamientos = cuenta_.Acompanamientos;
    // A deposit taken as payment fulfils its reservation in the closing, or it could pay a second bill.
    d.IdReserva = logica_.IdReserva;
    return d;
}

void frmPedidoMostrador::FacturarCuenta() {
    if (!Exigir(Accion::CerrarCuenta)) return;
    DatosCobro d = Datos();
    logica_.NumeroFactura = facturacion_.FacturarCuenta(cuenta_.Modelo(), cobro_, d, cuenta_.Estado());
    // A new sale that did not close was stored nowhere: it stays on screen for a new try.
    if (logica_.NumeroFactura > 0 || !EsCuentaNueva(cuenta_.Estado().MesaActual)) NuevoPedido();
}

void frmPedidoMostrador::Image1_Pulsar(int i) {
    logica_.IndiceBillete = QString::number(i);
    ResaltarBillete();
    cmdBilletesPivote_Click();
}

void frmPedidoMostrador::ResaltarBillete() {
    const int i = std::clamp(logica_.IndiceBillete.toInt(), 0, LogicaPedidoMostrador::kBilletes - 1);
    QLabel* img = Image1[static_cast<size_t>(i)];
    cmdBilletesPivote->setEnabled(true);
    cmdBilletesPivote->setIcon(QIcon(img->pixmap()));
    cmdBilletesPivote->setIconSize(img->size());
    cmdBilletesPivote->setGeometry(img->x() - 2, img->y() - 4, img->width() + Px(200), img->height() + Px(200));
    cmdBilletesPivote->show();
    cmdBilletesPivote->raise();
}

void frmPedidoMostrador::cmdBilletesPivote_Click() {
    if (!Exigir(Accion::CerrarCuenta)) return;
    if (!RevisarLocalizador()) return;
    LabelTituloCategoria->hide();
    // A note straight from the product list starts the payment from the account in hand, as a means does.
    if (cobro_.Filas.empty()) cobro_.Iniciar(cuenta_.Estado().TotalCuenta, cuenta_.Estado().ValorPropina);
    const Moneda billete = LogicaPedidoMostrador::ValorBillete(logica_.IndiceBillete.toInt());
    if (cobro_.TotalCuenta - cobro_.TotalPagado > logica_.ValorFraccion && logica_.ValorFraccion > Moneda()) {
        LogicaPedidoMostrador::Fraccion f{logica_.ValorFraccion, logica_.PagadoFraccion};
        if (!f.Agregar(billete)) {
            ModuleMsg::MsgCaja(QStringLiteral("     Esta fraccion ya esta Cubierta\nPara una nueva escoja Medio de Pago"), IconoMensaje::Ninguno,
                               BotonesMensaje::Aceptar, ::Estado().NombreEstablecimiento);
            return;
        }
        logica_.PagadoFraccion = f.Pagado;
        LblPagoFracion->setText(f.Texto());
    } else {
        Moneda actual;
        if (TxtPago->text() == QStringLiteral("Valor Recibido") || !Moneda::DesdeTexto(TxtPago->text(), &actual)) actual = Moneda();
        TxtPago->setText(QString::number((actual + billete).Entero()));
        logica_.ValorBilletes += billete;
    }
    if (logica_.ValorFraccion.EsCero() || logica_.PagadoFraccion.EsCero() || !logica_.PagoParcialActivo) {
        logica_.Mp1N2 = QStringLiteral("Efectivo");
        logica_.Mp1 = 0;
        cobro_.AgregarBillete(billete);
        TxtPago_Enter();
    }
}

void frmPedidoMostrador::txtPivotePropina_Enter() {
    Moneda v;
    if (Moneda::DesdeTexto(txtPivotePropina->text(), &v)) {
        cuenta_.EditarPropina(txtPivotePropina->property("fila").toInt(), v);
        const bool dec = ::Estado().FacturacionDecimales;
        if (FlexPago->rowCount() == 3) {
            FlexPago->item(1, 1)->setText(LogicaPedidoMostrador::TextoMonto(cobro_.ValorPropina, dec));
            FlexPago->item(2, 1)->setText(LogicaPedidoMostrador::TextoMonto(cobro_.TotalCuenta + cobro_.ValorPropina, dec));
        }
        ActualizarSaldoPago();
    }
    txtPivotePropina->hide();
}

void frmPedidoMostrador::FlexPago_Click(int fila) {
    if (fila <= 0 || fila > 2 || FlexPago->rowCount() < 3) return;
    txtPivotePropina->setProperty("fila", fila);
    txtPivotePropina->setText(FlexPago->item(fila, 1)->text());
    txtPivotePropina->setGeometry(Px(1800), fila * 28, FlexPago->columnWidth(1), 28);
    txtPivotePropina->setMinimumHeight(28);
    txtPivotePropina->show();
    txtPivotePropina->raise();
    txtPivotePropina->setFocus();
    txtPivotePropina->selectAll();
}

void frmPedidoMostrador::CmboCortesia_Click(int i) {
    if (i < 0) return;
    logica_.ConceptoCortesia = CmboCortesia->itemText(i);
    cmdPagoTotal->setText(logica_.ConceptoCortesia);
    cmdPagoTotal->setEnabled(true);
    CmboCortesia->hide();
}

void frmPedidoMostrador::FlexMostrador_Click(int fila) { SSTMapaMesas->FlexMostrador_Click(fila); }

void frmPedidoMostrador::ButtonImprimirCuenta_Click() {
    if (!Exigir(Accion::ImprimirPreCuenta)) return;
    if (cuenta_.Modelo().Vacia()) return;
    ImprimirCuenta();
    MostrarMesasPendientes();
}

void frmPedidoMostrador::ImprimirCuenta() { cuenta_.ImprimirCuenta(cuenta_.Estado().MesaActual); }

void frmPedidoMostrador::PagarConPrepago() {
    if (!Exigir(Accion::CerrarCuenta)) return;
    DatosCobro d = Datos();
    facturacion_.PagarConPrepago(cuenta_.Modelo(), cobro_, d, cuenta_.Estado());
    logica_.NumeroFactura = facturacion_.UltimaFactura;
    logica_.IdClienteCuenta = 0;
    logica_.EnlacePrepago.clear();
    if (facturacion_.UltimaFactura > 0) NuevoPedido();
    else cobro_.Iniciar();
}

void frmPedidoMostrador::ctrListaReservas_Click(Moneda deposito) {
    if (!Exigir(Accion::CerrarCuenta)) return;
    ctrListaReservas->hide();
    logica_.IdReserva = static_cast<int>(ctrListaReservas->IdReserva());
    TxtPago->setText(QString::number(deposito.Entero()));
    TxtPago_Enter();
    if (!frmPrincipalPago->isVisible()) return;
    const auto& medios = ::Estado().MediosPagoUsuario;
    // A deposit is taken once: the reservations means is closed until the next order.
    for (size_t k = 0; k + 1 < BtnMedioPago.size() && k < medios.size(); ++k)
        if (medios[k].Descripcion == QStringLiteral("Reservas")) BtnMedioPago[k]->setEnabled(false);
    if (logica_.PanelPagoAbierto) BtnMedioPago_Click(0);
}

// ---------------------------------------------------------------- deliveries and held accounts

void frmPedidoMostrador::BotonDomicilios_Click() {
    if (!Exigir(Accion::Domicilio)) return;
    if (!dialogos.Domicilios) return;
    const ClienteElegido c = dialogos.Domicilios();
    if (c.id != 0 && !c.nombre.trimmed().isEmpty()) {
        logica_.IdClienteCuenta = c.id;
        cuenta_.Estado().IdClienteDomicilio = QString::number(c.id);
        SSTMapaMesas->MostrarDetalleDomicilio(QString());
        FrmDomicilio->Mostrar(c.nombre, c.telefono, c.direccion, true);
        FrmDomicilio->raise();
        cuenta_.ModoDomicilio = true;
        LayoutPanelPago(logica_.PanelPagoAbierto);
        CalcularTotalesCuenta();
    }
    if (isVisible()) txtDesplazamientoProductos->setFocus();
}

void frmPedidoMostrador::CmdRegisDomis_Click() {
    if (!Exigir(Accion::Domicilio)) return;
    if (logica_.IdClienteCuenta <= 0) {
        ModuleMsg::MsgCaja(QStringLiteral("Hay una incomsistencia en el Usuario del Domicilio, por favor vuelva a seleccionarlo"),
                           IconoMensaje::Informacion, BotonesMensaje::Aceptar, ::Estado().NombreEstablecimiento);
        FrmDomicilio->hide();
        return;
    }
    if (cuenta_.Modelo().NoEnviadas().empty()) {
        ModuleMsg::MsgCaja(QStringLiteral("No hay productos seleccionados para el domicilio"), IconoMensaje::Advertencia,
                           BotonesMensaje::Aceptar, ::Estado().NombreEstablecimiento);
        return;
    }
    logica_.RegistrarDomicilio(dialogos.MedioPagoDomicilio ? dialogos.MedioPagoDomicilio() : QString());
    NuevoPedido();
    ListarDomiciliosPendientes();
}

void frmPedidoMostrador::ListaDomicilios_Click(int fila) { SSTMapaMesas->ListaDomicilios_Click(fila); }
void frmPedidoMostrador::BtnSalidaDomicilio_Click() { SSTMapaMesas->BtnSalidaDomicilio_Click(); }

void frmPedidoMostrador::cmdAsignarCliente_Click() {
    if (!dialogos.AsignarCliente) return;
    const ClienteElegido c = dialogos.AsignarCliente();
    if (c.nombre.trimmed().isEmpty() || c.id == 0) return;
    logica_.IdClienteCuenta = c.id;
    FrmDomicilio->Mostrar(c.nombre, c.telefono, c.direccion, false);
    FrmDomicilio->raise();
    LayoutPanelPago(logica_.PanelPagoAbierto);
    if (logica_.ModoPantalla == kEditar && !EsCuentaNueva(cuenta_.Estado().MesaActual))
        DAO_Comandas().setClienteFactura(logica_.IdClienteCuenta, 0, cuenta_.Estado().MesaActual);
}

void frmPedidoMostrador::CmdEspera_Click() {
    if (cuenta_.Modelo().Vacia()) return;
    // Only a sale not yet sent is held: a stored account stays where it is.
    if (!EsCuentaNueva(cuenta_.Estado().MesaActual) || !cuenta_.Modelo().NoEnviadas().size() ||
        cuenta_.Modelo().NoEnviadas().size() != static_cast<size_t>(cuenta_.Modelo().Cantidad()))
        return;
    if (cuenta_.PonerEnEspera()) NuevoPedido();
    RefrescarEspera();
}

void frmPedidoMostrador::CmdEsp_Click(int i) {
    if (!cuenta_.EsperaOcupada(i)) return;
    if (!cuenta_.Modelo().Vacia()) {
        ModuleMsg::MsgAviso(QStringLiteral("Termine o ponga en espera la venta actual antes de recuperar otra."), ::Estado().NombreEstablecimiento);
        return;
    }
    cuenta_.RecuperarEspera(i);
    logica_.ModoPantalla = kFacturar;
    msgProductosCuenta->show();
    RefrescarTotales();
    RefrescarEspera();
    BotonVentasMesa->show();
}

void frmPedidoMostrador::ListarMostradorPendientes() { SSTMapaMesas->ListarMostradorPendientes(); }
void frmPedidoMostrador::ListarDomiciliosPendientes() { SSTMapaMesas->ListarDomiciliosPendientes(); }

// ---------------------------------------------------------------- table map

void frmPedidoMostrador::MostrarMesasPendientes() { SSTMapaMesas->MostrarMesasPendientes(); }
void frmPedidoMostrador::SeleccionarZona(int zona) { SSTMapaMesas->SeleccionarZona(zona); }
void frmPedidoMostrador::MatComMesas_Click(const QString& mesa) { SSTMapaMesas->MatComMesas_Click(mesa); }
void frmPedidoMostrador::TxtComensales_Enter() { SSTMapaMesas->TxtComensales_Enter(); }
void frmPedidoMostrador::MatComMesas_SoltarDerecho(const QString& destino) { SSTMapaMesas->MatComMesas_SoltarDerecho(destino); }

void frmPedidoMostrador::cmdEditarMesas_Click() {
    NuevoPedido();
    Txtoo->hide();
    Lblmas->hide();
    LabelTituloCategoria->hide();
    cuenta_.DescuentoNivelCuenta = Moneda();
    logica_.ModoPantalla = kEditar;
    cuenta_.ModoPantalla = kEditar;
    logica_.EstadoPago.clear();
    logica_.DomicilioRegistrado = false;
    MostrarMesasPendientes();
}

void frmPedidoMostrador::BotonVentasMesa_Click() {
    if (cuenta_.Modelo().Vacia()) {
        logica_.ModoPantalla = kEditar;
        logica_.EstadoPago.clear();
        BotonVentasMesa->hide();
    } else {
        logica_.ModoPantalla = kFacturar;
    }
    cuenta_.ModoPantalla = logica_.ModoPantalla;
    MostrarCatalogo(false);
    Lblmas->hide();
    if (cuenta_.Totales().DescuentoCuenta <= Moneda() && !cuenta_.Modelo().Vacia()) BotonVentasMesa->show();
    frmPrincipalPago->hide();
    logica_.PanelPagoAbierto = false;
    MostrarMesasPendientes();
}

void frmPedidoMostrador::OcultarVentasMesa() { BotonVentasMesa->hide(); }

void frmPedidoMostrador::ConvertirCuentaCortesia() {
    DAO_Comandas().ConvertirCortesia(cuenta_.Estado().MesaActual, logica_.ConceptoCortesia, 0);
}

void frmPedidoMostrador::cmdTrasladoProducto_Click(int i) {
    cmdTrasladoProducto[0]->setVisible(i == 1);
    cmdTrasladoProducto[1]->setVisible(i == 0);
    logica_.TrasladoActivo = i == 0;
}

void frmPedidoMostrador::SSTMapaMesas_Click() { SSTMapaMesas->SSTMapaMesas_Click(); }

// ---------------------------------------------------------------- discounts, drawer, cash office

void frmPedidoMostrador::BotonDescuentos_Click() {
    if (!Exigir(Accion::Descuento)) return;
    if (cuenta_.Modelo().Vacia()) return;
    for (QWidget* w : {frmProductos, frmPrincipalPago, FrameOperaciones, static_cast<QWidget*>(msgProductosCuenta)}) w->setEnabled(false);
    Frame2->setEnabled(false);
    descuentos_->Abrir(QPoint(FrameOperaciones->x() + FrameOperaciones->width() + 4, std::max(0, FrameOperaciones->y() - 100)),
                       ::Estado().HoraFelizHabilitada);
}

void frmPedidoMostrador::CerrarPanelDescuento(bool vaciar) {
    descuentos_->Cerrar(vaciar);
    for (QWidget* w : {frmProductos, frmPrincipalPago, FrameOperaciones, Frame2, static_cast<QWidget*>(msgProductosCuenta)}) w->setEnabled(true);
}

void frmPedidoMostrador::ButtonDescuento_Click(int i) {
    if (!Exigir(Accion::Descuento)) return;
    const Moneda valor = DescuentosCuenta::DescuentoPorcentaje(cuenta_.Estado().TotalCuenta, descuentos_->Porcentaje(i), true);
    descuentos_->Escribir(QString::number(valor.Entero()), QStringLiteral("Descuento Especial"));
    cmdAprobarDescuento_Click();
}

void frmPedidoMostrador::cmdAprobarDescuento_Click() {
    if (!Exigir(Accion::Descuento)) {
        CerrarPanelDescuento(true);
        return;
    }
    const auto valor = LogicaPedidoMostrador::LeerDescuento(descuentos_->Valor());
    if (!valor) DescuentosCuenta::AvisarRechazo(DescuentosCuenta::MotivoValorInvalido());
    else cuenta_.ReemplazarDescuento(*valor, descuentos_->Concepto().trimmed());
    CerrarPanelDescuento(true);
    CalcularTotalesCuenta();
}

void frmPedidoMostrador::Command9_Click() { CerrarPanelDescuento(true); }

void frmPedidoMostrador::mbtnConvenios_Click(int i) {
    if (!Exigir(Accion::Descuento)) return;
    if (i < 0 || i >= logica_.ConveniosHoy.size()) return;
    cuenta_.DescuentoNivelCuenta = Moneda();
    cuenta_.Descuentos().AplicarDescuentoConvenio(cuenta_.Modelo(), logica_.ConveniosHoy[i], logica_.ModoPantalla == kEditar, cuenta_.Estado());
    CerrarPanelDescuento(false);
    CalcularTotalesCuenta();
}

void frmPedidoMostrador::cmdHoraFeliz_Click() {
    if (!Exigir(Accion::Descuento)) return;
    cuenta_.Descuentos().AplicarHoraFeliz(cuenta_.Modelo(), logica_.ModoPantalla == kEditar, cuenta_.Estado());
    CalcularTotalesCuenta();
}

void frmPedidoMostrador::BotonAbrirCajon_Click() {
    if (!Exigir(Accion::AbrirCajon)) return;
    FacturacionCuenta::AbrirCajon();
}

namespace {
std::function<void(QWidget*)>& CajaMostrador() {
    static std::function<void(QWidget*)> c;
    return c;
}
} // namespace

void frmPedidoMostrador::InstalarCaja(std::function<void(QWidget*)> caja) { CajaMostrador() = std::move(caja); }

void frmPedidoMostrador::BtnCaja_Click() {
    if (!Exigir(Accion::Caja)) return;
    if (CajaMostrador()) CajaMostrador()(this);
    else ModuleMsg::MsgAviso(QStringLiteral("Esta opción aún no está disponible en esta versión."));
}

// ---------------------------------------------------------------- message to a printer

void frmPedidoMostrador::imgMensaje_Click() { mensaje_->Abrir(FrameOperaciones->geometry()); }
