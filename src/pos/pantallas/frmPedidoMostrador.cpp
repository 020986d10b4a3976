// The counter and table order screen: widgets and the routing of the user's actions to the
// account engine. Every action runs in the error boundary, so a database error fails that
// action alone and leaves the screen usable.
#include "frmPedidoMostrador.h"
#include "PanelClienteCuenta.h"
#include "PanelDescuentos.h"
#include "PanelMensajeImpresora.h"
#include "PanelPagoMostrador.h"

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

using PermisosAccion::Accion;
// The rights of this screen's actions, in the one place that decides them.
bool Puede(Accion a) { return PermisosAccion::Puede(PermisosAccion::Pantalla::Mostrador, a); }
bool Exigir(Accion a) { return PermisosAccion::Exigir(PermisosAccion::Pantalla::Mostrador, a); }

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

// The marker (the last element) goes onto the button just tapped, so it always names what the
// panel shows and a tap on it loads that same one.
void MarcarSeleccion(const std::vector<QWidget*>& botones, int seleccionado) {
    if (botones.size() < 2 || seleccionado < 0 || seleccionado + 1 >= static_cast<int>(botones.size())) return;
    QWidget* elegido = botones[static_cast<size_t>(seleccionado)];
    QWidget* marca = botones.back();
    marca->setGeometry(elegido->geometry());
    if (auto* b = qobject_cast<QPushButton*>(marca)) b->setText(qobject_cast<QPushButton*>(elegido)->text());
    marca->setEnabled(elegido->isEnabled());
    // The marker's own size was chosen for the first caption; the tapped one's size fits its own.
    QFont f = elegido->font();
    f.setBold(true);
    marca->setFont(f);
    marca->show();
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
    frmGrupos = new QWidget(this);
    frmGrupos->setObjectName(QStringLiteral("frmGrupos"));
    frmCategorias = new QWidget(this);
    frmCategorias->setObjectName(QStringLiteral("frmCategorias"));
    LabelTituloCategoria = Rotulo(this, QStringLiteral("LabelTituloCategoria"));
    LabelTituloCategoria->setAlignment(Qt::AlignCenter);
    QFont ft = LabelTituloCategoria->font();
    ft.setBold(true);
    LabelTituloCategoria->setFont(ft);
    frmProductos = new QWidget(this);
    frmProductos->setObjectName(QStringLiteral("frmProductos"));
    FlexPreferencias = new QListWidget(this);
    FlexPreferencias->setObjectName(QStringLiteral("FlexPreferencias"));
    FlexPreferencias->hide();
    FlexPreferencias->setMouseTracking(true);
    connect(FlexPreferencias, &QListWidget::itemEntered, this,
            LimiteErrores::Accion(kPantalla, QStringLiteral("FlexPreferencias_MouseMove"),
                                  [this](QListWidgetItem* it) { FlexPreferencias_MouseMove(FlexPreferencias->row(it)); }));
    connect(FlexPreferencias, &QListWidget::itemClicked, this,
            LimiteErrores::Accion(kPantalla, QStringLiteral("FlexPreferencias_Click"),
                                  [this](QListWidgetItem* it) { FlexPreferencias_Click(FlexPreferencias->row(it)); }));
    connect(FlexPreferencias, &QListWidget::itemDoubleClicked, this,
            LimiteErrores::Accion(kPantalla, QStringLiteral("FlexPreferencias_DblClick"), [this](QListWidgetItem* it) {
                const QString texto = it->text();
                if (texto == QStringLiteral("Incluir uno Nuevo")) return;
                LogicaPedidoMostrador::QuitarPreferencia(ConexionBD(), texto, FlexPreferencias->property("clave1").toString(),
                                                         FlexPreferencias->property("clave2").toString());
                FlexPreferencias->hide();
                Txtoo1->hide();
                Txtoo1->clear();
            }));
    Txtoo1 = new QLineEdit(this);
    Txtoo1->setObjectName(QStringLiteral("Txtoo1"));
    Txtoo1->setMaxLength(50);
    Txtoo1->installEventFilter(this);
    Txtoo1->hide();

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
    PanelPagoMostrador::Pantalla p;
    p.RefrescarTotales = [this] { RefrescarTotales(); };
    p.NuevoPedido = [this] { NuevoPedido(); };
    p.MostrarCatalogo = [this](bool visible) { MostrarCatalogo(visible); };
    p.TeclaAtajo = [this](int tecla) { TeclaAtajo(tecla); };
    p.AlAbrir = [this] {
        FrmAdicional->hide();
        FlexMostrador->hide();
        FrameOperaciones->hide();
    };
    p.AlPreparar = [this] {
        frmCategorias->hide();
        LabelTituloCategoria->hide();
        Lblmas->hide();
        for (auto* b : cmdTrasladoProducto) b->hide();
        ButtonImprimirCuenta->hide();
    };
    p.OcultarTituloCategoria = [this] { LabelTituloCategoria->hide(); };
    p.Lugar = [this](bool abierto) {
        const int X = SSTMapaMesas->x(), RW = SSTMapaMesas->width(), H = height();
        int ancho = RW;
        // The delivery's customer frame sits at the bottom right: only the closed panel (at the
        // bottom too) must stop short of it; the open panel ends above it and keeps its width, or
        // its keypad and states would be cut off.
        if (!abierto && FrmDomicilio->isVisible() && FrmDomicilio->x() > X) ancho = std::min(RW, FrmDomicilio->x() - X - 7);
        // While paying, the customer's frame leaves the cash notes' corner for the operations'
        // place, empty until the payment ends.
        if (abierto && FrmDomicilio->isVisible()) Poner(FrmDomicilio, 8, H - 138 - 8, 297, 138);
        return abierto ? QRect(X, 0, std::max(ancho, 0), std::max(SSTMapaMesas->height(), 0)) : QRect(X, H - 177, std::max(ancho, 0), 133);
    };
    p.Comensales = [this] { return TxtComensales->text(); };
    p.BordeCuenta = [this] { return msgProductosCuenta->geometry().right(); };
    p.EnfocarCuenta = [this] {
        if (msgProductosCuenta->isVisible()) msgProductosCuenta->setFocus();
    };
    pago_ = new PanelPagoMostrador(kPantalla, logica_, std::move(p), this);
    frmPrincipalPago = pago_;
    frmBilletes = pago_->Billetes();
    connect(pago_, &PanelPagoMostrador::CerrarPulsado, this,
            LimiteErrores::Accion(kPantalla, QStringLiteral("BtnCerrarPanel_Click"), this, &frmPedidoMostrador::BtnCerrarPanel_Click));
    Text2 = pago_->CajaCantidad();
    Text2->installEventFilter(this);
}

void frmPedidoMostrador::ConstruirMapa() {
    SSTMapaMesas = new QTabWidget(this);
    SSTMapaMesas->setObjectName(QStringLiteral("SSTMapaMesas"));
    SSTMapaMesas->setStyleSheet(QStringLiteral("QTabBar::tab { min-height: 40px; min-width: 130px; font-weight: bold; }"));
    auto* mesas = new QWidget;
    mesas->setObjectName(QStringLiteral("TabMesas"));
    tablero_ = new TableroMesas(mesas);
    tablero_->setObjectName(QStringLiteral("TableroMesas"));
    auto* capas = new QVBoxLayout(mesas);
    capas->setContentsMargins(0, 0, 0, 0);
    capas->addWidget(tablero_);
    connect(tablero_, &TableroMesas::MesaPulsada, this,
            LimiteErrores::Accion(kPantalla, QStringLiteral("MatComMesas_Click"), this, &frmPedidoMostrador::MatComMesas_Click));
    connect(tablero_, &TableroMesas::AgregarMesa, this,
            LimiteErrores::Accion(kPantalla, QStringLiteral("ButtonZona_Click"), [this] { ButtonZona_Click(0); }));
    // A map saved while the screen is open: its new buttons behave as the old ones did.
    connect(tablero_, &TableroMesas::MapaRecargado, this, LimiteErrores::Accion(kPantalla, QStringLiteral("MapaRecargado"), [this] {
                PrepararBotonesMesas();
                tablero_->MarcarMesas(logica_.MesasPendientes);
            }));
    FlexMostrador = new QTableWidget(0, 2, mesas);
    FlexMostrador->setObjectName(QStringLiteral("FlexMostrador"));
    FlexMostrador->verticalHeader()->hide();
    FlexMostrador->horizontalHeader()->hide();
    FlexMostrador->verticalHeader()->setDefaultSectionSize(kAltoBoton);
    FlexMostrador->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(FlexMostrador, &QTableWidget::cellClicked, this,
            LimiteErrores::Accion(kPantalla, QStringLiteral("FlexMostrador_Click"), [this](int f, int) { FlexMostrador_Click(f); }));
    Label6 = Rotulo(mesas, QStringLiteral("Label6"), QStringLiteral("Ventas Mostrador Pendientes"));
    SSTMapaMesas->addTab(mesas, QStringLiteral("Mesas"));

    auto* domicilios = new QWidget;
    domicilios->setObjectName(QStringLiteral("TabDomicilios"));
    ListaDomicilios = new QTableWidget(1, 5, domicilios);
    ListaDomicilios->setObjectName(QStringLiteral("ListaDomicilios"));
    ListaDomicilios->verticalHeader()->hide();
    ListaDomicilios->horizontalHeader()->hide();
    ListaDomicilios->verticalHeader()->setDefaultSectionSize(kAltoBoton);
    ListaDomicilios->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListaDomicilios->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(ListaDomicilios, &QTableWidget::cellClicked, this,
            LimiteErrores::Accion(kPantalla, QStringLiteral("ListaDomicilios_Click"), [this](int f, int) { ListaDomicilios_Click(f); }));
    BtnSalidaDomicilio = BotonAccion(domicilios, QStringLiteral("BtnSalidaDomicilio"), QStringLiteral("Marcar Salida"), &frmPedidoMostrador::BtnSalidaDomicilio_Click);
    TextDetalleDomicilio = new QLineEdit(domicilios);
    TextDetalleDomicilio->setObjectName(QStringLiteral("TextDetalleDomicilio"));
    TextDetalleDomicilio->setPlaceholderText(QStringLiteral("Detalle del Domicilio"));
    // The note is stored as it stands after the key, and only on a delivery.
    connect(TextDetalleDomicilio, &QLineEdit::textEdited, this,
            LimiteErrores::Accion(kPantalla, QStringLiteral("TextDetalleDomicilio_KeyPress"),
                                  [this](const QString& t) { TextDetalleDomicilio_KeyPress(t); }));
    FrameDatosDomicilio = new QGroupBox(QStringLiteral("Datos Domicilio"), domicilios);
    FrameDatosDomicilio->setObjectName(QStringLiteral("FrameDatosDomicilio"));
    LabelNombreClienteDomicilio = Rotulo(FrameDatosDomicilio, QStringLiteral("LabelNombreClienteDomicilio"));
    LabelTelefonoClienteDomicilio = Rotulo(FrameDatosDomicilio, QStringLiteral("LabelTelefonoClienteDomicilio"));
    LabelDireccionClienteDomicilio = Rotulo(FrameDatosDomicilio, QStringLiteral("LabelDireccionClienteDomicilio"));
    {
        auto* fila = new QHBoxLayout(FrameDatosDomicilio);
        fila->setContentsMargins(6, 2, 6, 2);
        fila->addWidget(LabelNombreClienteDomicilio, 2);
        fila->addWidget(LabelTelefonoClienteDomicilio, 1);
        fila->addWidget(LabelDireccionClienteDomicilio, 2);
    }
    SSTMapaMesas->addTab(domicilios, QStringLiteral("Domicilios"));
    connect(SSTMapaMesas, &QTabWidget::tabBarClicked, this,
            LimiteErrores::Accion(kPantalla, QStringLiteral("SSTMapaMesas_Click"), [this](int) { SSTMapaMesas_Click(); }));
    SSTMapaMesas->hide();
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

    TxtPersonas = Panel(QStringLiteral("TxtPersonas"));
    Rotulo(TxtPersonas, QStringLiteral("LblPersonas"), QStringLiteral("Numero de personas"))->setGeometry(6, 4, 200, 22);
    TxtComensales = new QLineEdit(TxtPersonas);
    TxtComensales->setObjectName(QStringLiteral("TxtComensales"));
    TxtComensales->setGeometry(6, 28, 200, kAltoBoton);
    TxtComensales->setValidator(new QIntValidator(0, 999999, TxtComensales));
    TxtComensales->installEventFilter(this);
    xcKeypadPersonas = new xcKeypad(TxtPersonas);
    xcKeypadPersonas->setObjectName(QStringLiteral("xcKeypadPersonas"));
    xcKeypadPersonas->TeclasSinFoco();
    xcKeypadPersonas->setGeometry(6, 76, 200, 230);
    connect(xcKeypadPersonas, &xcKeypad::KeyClick, this, LimiteErrores::Accion(kPantalla, QStringLiteral("xcKeypadPersonas_KeyClick"), [this](const QVariant& k) {
                if (k.typeId() == QMetaType::Int) TxtComensales->setText(TxtComensales->text() + QString::number(k.toInt()));
                else if (k.toString() == QStringLiteral("Clear")) TxtComensales->clear();
                else TxtComensales_Enter();
            }));
    TxtPersonas->hide();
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
    for (QWidget* b : cmdGrupos) delete b;
    cmdGrupos.clear();
    for (int i = 0; i < logica_.NombresGrupos.size(); ++i) {
        const QString g = logica_.NombresGrupos[i];
        if (g.isEmpty()) continue;
        auto* b = Boton(frmGrupos, QStringLiteral("cmdGrupos_%1").arg(i), g);
        QFont f = b->font();
        f.setPointSizeF(std::max(6.0, 12.0 - LogicaPedidoMostrador::ReduccionTamanoFuente(g)));
        b->setFont(f);
        connect(b, &QPushButton::clicked, this, LimiteErrores::Accion(kPantalla, QStringLiteral("cmdGrupos_Click"), [this, i] { cmdGrupos_Click(i); }));
        cmdGrupos.push_back(b);
    }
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
    pago_->CargarCortesias(::Estado().ConceptosCortesias);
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
    int topCategorias = 8;
    if (!logica_.NombresGrupos.isEmpty() && !logica_.NombresGrupos.first().isEmpty()) {
        frmGrupos->show();
        Poner(frmGrupos, X, 6, RW, 48);
        const int n = static_cast<int>(cmdGrupos.size());
        for (int i = 0; i < n; ++i) Poner(cmdGrupos[i], i * RW / n, 0, RW / n - 2, 46);
        topCategorias = 6 + 48 + 6;
    }
    const DisposicionPanel d = DisposicionCategorias(static_cast<int>(logica_.CategoriasGrupo.size()));
    const int altoCat = std::max(d.filas * 46, Px(d.alto) * 46 / 67);
    Poner(frmCategorias, X, topCategorias, RW, altoCat);
    int filas = d.filas;
    const int nCat = static_cast<int>(ButtonCategoria.size()) - 1;
    if (nCat > 0) {
        logica_.MatrizCategorias = ModuleComponentes::DistribuirControles(ButtonCategoria, frmCategorias, nCat, 0, filas, true);
        Encerrar(ButtonCategoria, frmCategorias, logica_.IndiceCategoria);
    }
    Poner(LabelTituloCategoria, X, frmCategorias->y() + altoCat + 2, RW, 24);
    Poner(SSTMapaMesas, X, 0, RW, H - 180);
    if (!::Estado().ComandaMesaVariable && !tablero_->ButtonZona.empty()) SeleccionarZona(0);
    const int topProductos = LabelTituloCategoria->y() + LabelTituloCategoria->height();
    Poner(frmProductos, X, topProductos, RW, H - topProductos - 180);
    const int nProd = static_cast<int>(ButtonProducto.size()) - 1;
    if (nProd > 0) {
        int f = 0;
        logica_.MatrizProductos = ModuleComponentes::DistribuirControles(ButtonProducto, frmProductos, nProd, 0, f, true);
        Encerrar(ButtonProducto, frmProductos, cuenta_.IndiceProducto);
        MarcarProductoSeleccionado();
    }
    LayoutPanelPago(logica_.PanelPagoAbierto);
    pago_->UbicarBilletes(QRect(X, H - 178, RW, 133));
    Poner(descuentos_, FrameOperaciones->x() + FrameOperaciones->width() + 4, FrameOperaciones->y() - 100, 340, descuentos_->height());
    Poner(TxtPersonas, kAnchoGrilla + 33, 33, 212, 312);
    AjustarGrillaCuenta();
}

void frmPedidoMostrador::LayoutPanelPago(bool abierto) { pago_->LayoutPanelPago(abierto); }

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

void frmPedidoMostrador::cmdGrupos_Click(int i) { CargarCategoriasGrupo(logica_.NombresGrupos.value(i)); }

void frmPedidoMostrador::CargarCategoriasGrupo(const QString& grupo) {
    logica_.CategoriasGrupo = DAO_Productos().getCategorias(grupo);
    logica_.CategoriasGrupo.removeAll(QString());
    for (QWidget* b : ButtonCategoria) delete b;
    ButtonCategoria.clear();
    const int n = static_cast<int>(logica_.CategoriasGrupo.size());
    const DisposicionPanel d = DisposicionCategorias(n);
    for (int i = 0; i <= n; ++i) {
        const bool marca = i == n;
        auto* b = Boton(frmCategorias, marca ? QStringLiteral("ButtonCategoria_marca") : QStringLiteral("ButtonCategoria_%1").arg(i),
                        logica_.CategoriasGrupo.value(marca ? 0 : i));
        QFont f = b->font();
        f.setPointSizeF(std::max(6.0, d.fuente - 3 - LogicaPedidoMostrador::ReduccionTamanoFuente(b->text()) + (marca ? 1 : 0)));
        f.setBold(marca);
        b->setFont(f);
        b->installEventFilter(this);
        if (marca) b->setStyleSheet(QStringLiteral("background: #80FF80;"));
        connect(b, &QPushButton::clicked, this, LimiteErrores::Accion(kPantalla, QStringLiteral("ButtonCategoria_Click"), [this, i, marca] {
                    ButtonCategoria_Click(marca ? logica_.IndiceCategoria : i);
                }));
        PulsacionLarga::Instalar(b, [this, b] {
            Pulsar(QStringLiteral("AbrirPreferencias"), [this, b] { AbrirPreferencias(b->text(), b->text(), b); });
        });
        b->show();
        ButtonCategoria.push_back(b);
    }
    if (n == 0) {
        ButtonCategoria.back()->hide();
        return;
    }
    // A rebuilt panel with fewer buttons must never keep a selection past its end.
    logica_.IndiceCategoria = std::clamp(logica_.IndiceCategoria, 0, n - 1);
    if (!logica_.ActivacionPendiente) Form_Resize();
}

void frmPedidoMostrador::ButtonCategoria_Click(int i) {
    if (i < 0 || i >= logica_.CategoriasGrupo.size()) return;
    logica_.IndiceCategoria = i;
    MarcarSeleccion(ButtonCategoria, i);
    FlexPreferencias->hide();
    CargarProductosCategoria(logica_.CategoriasGrupo[i]);
}

void frmPedidoMostrador::CargarProductosCategoria(const QString& categoria) {
    logica_.CategoriaActual = categoria;
    LabelTituloCategoria->setText(QStringLiteral("Productos de ") + categoria);
    CargarBotonesProductos();
}

void frmPedidoMostrador::CargarBotonesProductos() {
    for (QWidget* b : ButtonProducto) delete b;
    ButtonProducto.clear();
    DAO_Productos productos;
    const bool bloqueada = LogicaPedidoMostrador::CategoriaBloqueada(logica_.CategoriaActual, logica_.CategoriasBloqueadas, Reloj::Ahora().time());
    logica_.ProductosBotones = LogicaPedidoMostrador::ProductosDeCategoria(logica_.CategoriaActual, ProductosCargados(), productos.getProductosCategoriaBloqueados(logica_.CategoriaActual));
    logica_.ProductosAgotados = ::Estado().NoComandaInventarioNegativo ? productos.getProductosAgotados() : QStringList{QString()};
    if (logica_.ProductosBotones.empty() || logica_.ProductosBotones.front().CodigoAB <= 0) return;
    const int n = static_cast<int>(logica_.ProductosBotones.size());
    const int base = LogicaPedidoMostrador::FuenteBaseProductos(n);
    for (int i = 0; i <= n; ++i) {
        const bool marca = i == n;
        const RegProducto& p = logica_.ProductosBotones[static_cast<size_t>(marca ? 0 : i)];
        const LogicaPedidoMostrador::BotonProducto bp = LogicaPedidoMostrador::CaptionProducto(p, bloqueada, LogicaPedidoMostrador::ProductoAgotado(p.CodigoAB, logica_.ProductosAgotados));
        auto* b = Boton(frmProductos, marca ? QStringLiteral("ButtonProducto_marca") : QStringLiteral("ButtonProducto_%1").arg(i), bp.Caption);
        QFont f = b->font();
        f.setBold(true);
        // The design's sizes are for its larger pixels; the buttons here draw 4 points smaller.
        f.setPointSizeF(std::max(7.0, (marca ? 13.0 : base - LogicaPedidoMostrador::ReduccionTamanoFuente(p.NombreProducto)) - 4));
        b->setFont(f);
        b->setEnabled(bp.Habilitado);
        b->setStyleSheet(marca ? QStringLiteral("background: #FFFFC0; border: 2px solid #806000;")
                               : bp.Habilitado ? QStringLiteral("background: #C0C0C0;") : QStringLiteral("background: #F0F0F0;"));
        if (p.TieneImagen && !marca) b->setIcon(QIcon(QPixmap::fromImage(p.Imagen)));
        b->installEventFilter(this);
        connect(b, &QPushButton::clicked, this, LimiteErrores::Accion(kPantalla, QStringLiteral("ButtonProducto_Click"), [this, i, marca] {
                    ButtonProducto_Click(marca ? cuenta_.IndiceProducto : i);
                }));
        // A finger held on a product lists its notes, as the right button does.
        PulsacionLarga::Instalar(b, [this, b, i, marca] {
            Pulsar(QStringLiteral("AbrirPreferencias"), [this, b, i, marca] {
                const size_t k = static_cast<size_t>(marca ? cuenta_.IndiceProducto : i);
                if (k < logica_.ProductosBotones.size()) AbrirPreferencias(logica_.ProductosBotones[k].NombreProducto, logica_.CategoriaActual, b);
            });
        });
        b->show();
        ButtonProducto.push_back(b);
    }
    logica_.UltimoBotonProducto = n;
    cuenta_.IndiceProducto = 0;
    cuenta_.PorcentajeServicioCuenta = ::Estado().PorcentajeServicio / 100.0;
    if (!logica_.ActivacionPendiente) {
        int f = 0;
        logica_.MatrizProductos = ModuleComponentes::DistribuirControles(ButtonProducto, frmProductos, n, 0, f, true);
        Encerrar(ButtonProducto, frmProductos, 0);
        MarcarProductoSeleccionado();
    }
}

void frmPedidoMostrador::MoverSeleccionProducto(int tecla) {
    Txtoo1->hide();
    FlexPreferencias->hide();
    if (ButtonProducto.size() < 2) return;
    ModuleComponentes::MoverSeleccion(tecla, logica_.MatrizProductos, cuenta_.IndiceProducto, ButtonProducto);
}

void frmPedidoMostrador::MarcarProductoSeleccionado() {
    if (ButtonProducto.size() < 2) return;
    const int i = std::clamp(cuenta_.IndiceProducto, 0, static_cast<int>(ButtonProducto.size()) - 2);
    auto* s = qobject_cast<QPushButton*>(ButtonProducto[static_cast<size_t>(i)]);
    auto* m = qobject_cast<QPushButton*>(ButtonProducto.back());
    m->setText(s->text());
    m->setGeometry(s->geometry());
    m->setEnabled(s->isEnabled());
    m->setIcon(s->icon());
    QFont f = s->font();
    f.setBold(true);
    m->setFont(f);
    m->show();
    m->raise();
    if (!logica_.ActivacionPendiente && isVisible()) txtDesplazamientoProductos->setFocus();
}

void frmPedidoMostrador::ButtonProducto_Click(int i) {
    if (i < 0 || i >= static_cast<int>(logica_.ProductosBotones.size()) || i + 1 >= static_cast<int>(ButtonProducto.size())) return;
    if (!ButtonProducto[static_cast<size_t>(i)]->isEnabled()) return;
    const RegProducto& p = logica_.ProductosBotones[static_cast<size_t>(i)];
    logica_.NombreBotonPulsado = p.NombreProducto;
    logica_.prefiere = i;
    cuenta_.IndiceProducto = i;
    const int antes = cuenta_.Modelo().Cantidad();
    if (!cuenta_.PulsarProducto(LogicaPedidoMostrador::Venta(p))) return;
    logica_.ModoPantalla = cuenta_.ModoPantalla;
    logica_.EstadoPago.clear();
    if (cuenta_.Modelo().Cantidad() > antes) {
        CargarAcompanamientos();
        if (::Estado().PreferenciasAutomaticas) PreferenciasAutomaticas();
    }
    RefrescarTotales();
    MarcarProductoSeleccionado();
}

void frmPedidoMostrador::CargarAcompanamientos() { cuenta_.CargarAcompanamientos(); }

void frmPedidoMostrador::PreferenciasAutomaticas() { DetalleUltimaLinea(logica_.NombreBotonPulsado); }

void frmPedidoMostrador::DetalleUltimaLinea(const QString& producto) {
    // Without a line there is nothing to write the note on.
    if (cuenta_.Modelo().Vacia()) return;
    if (!DAO_PreferenciasX().TienePreferencias(logica_.CategoriaActual, producto) || !dialogos.Detalle) return;
    const QString d = dialogos.Detalle(producto, logica_.CategoriaActual);
    if (d.isEmpty()) return;
    const int u = cuenta_.Modelo().Cantidad() - 1;
    LineaCuenta l = cuenta_.Modelo().Linea(u);
    l.Detalle = DialogDetalleComanda::Agregar(l.Detalle, d);
    cuenta_.Modelo().Reemplazar(u, l);
}

// ---------------------------------------------------------------- account

void frmPedidoMostrador::CalcularTotalesCuenta() {
    FlexOpciones->setColumnCount(4);
    cuenta_.CalcularTotalesCuenta();
    RefrescarTotales();
}

void frmPedidoMostrador::RefrescarTotales() {
    pago_->ReiniciarFraccion();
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
        pago_->TomarLineaFraccion(fila);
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
    LabelNombreClienteDomicilio->setText(domicilio ? f.Cliente.Nombre : QString());
    LabelDireccionClienteDomicilio->setText(domicilio ? f.Cliente.Direccion : QString());
    LabelTelefonoClienteDomicilio->setText(domicilio ? f.Cliente.Telefono1 : QString());
    if (domicilio) TextDetalleDomicilio->setText(DAO_Comandas().getDetalleDomicilio(id));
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
    LabelNombreClienteDomicilio->clear();
    LabelTelefonoClienteDomicilio->clear();
    LabelDireccionClienteDomicilio->clear();
    pago_->Reiniciar();
    FrameOperaciones->show();
    cmdEditarMesas->show();
    BotonVentasMesa->hide();
    BotonCantidad->show();
    BotonDomicilios->show();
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
    LblMesa->hide();
    RefrescarEspera();
    FrmAdicional->hide();
    for (auto* b : cmdTrasladoProducto) b->hide();
    logica_.TrasladoActivo = false;
    logica_.LineasTraslado.clear();
    ButtonImprimirCuenta->hide();
    cuenta_.Estado().IdClienteDomicilio.clear();
    logica_.IdClienteCuenta = 0;
    TxtPersonas->hide();
    TxtOp->hide();
    Txtoo->hide();
    AplicarPermisos();
    AjustarGrillaCuenta();
    if (!logica_.ActivacionPendiente && isVisible()) txtDesplazamientoProductos->setFocus();
}

void frmPedidoMostrador::MostrarCatalogo(bool visible) {
    frmProductos->setVisible(visible);
    frmCategorias->setVisible(visible);
    LabelTituloCategoria->setVisible(visible);
    frmGrupos->setVisible(visible && !cmdGrupos.empty());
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
        if (o == TxtComensales && enter) { Pulsar(QStringLiteral("TxtComensales_KeyPress"), [this] { TxtComensales_Enter(); }); return true; }
        if (o == TxtOp && enter) { Pulsar(QStringLiteral("TxtOp_KeyPress"), [this] { TxtOp_Enter(); }); return true; }
        if (o == Txtoo1 && enter) { Pulsar(QStringLiteral("Txtoo1_KeyPress"), [this] { Txtoo1_Enter(); }); return true; }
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
    if (o == Picture2 && e->type() == QEvent::MouseMove) Pulsar(QStringLiteral("Picture2_MouseMove"), [this] { Picture2_MouseMove(); });
    // The pointer over another table tells that the right button moves the account there.
    if (e->type() == QEvent::Enter) {
        auto* mesa = qobject_cast<QPushButton*>(o);
        if (mesa && std::find(tablero_->MatComMesas.begin(), tablero_->MatComMesas.end(), mesa) != tablero_->MatComMesas.end())
            Pulsar(QStringLiteral("MatComMesas_MouseMove"), [&] { MatComMesas_MouseMove(mesa); });
    }
    if (e->type() == QEvent::FocusOut && o == txtDescuentoRegistroComanda) txtDescuentoRegistroComanda_LostFocus();
    // The right button on a product or a category lists the preferences under it.
    if ((e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease) &&
        static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
        auto* w = qobject_cast<QPushButton*>(o);
        const bool producto = w && std::find(ButtonProducto.begin(), ButtonProducto.end(), w) != ButtonProducto.end();
        const bool categoria = w && std::find(ButtonCategoria.begin(), ButtonCategoria.end(), w) != ButtonCategoria.end();
        if (producto || categoria) {
            Pulsar(QStringLiteral("AbrirPreferencias"), [&] {
                const bool soltar = e->type() == QEvent::MouseButtonRelease;
                if (categoria && soltar) return;
                const QString cap = producto ? logica_.ProductosBotones.at(static_cast<size_t>(
                                                   std::find(ButtonProducto.begin(), ButtonProducto.end(), w) - ButtonProducto.begin()) %
                                                   std::max<size_t>(1, logica_.ProductosBotones.size())).NombreProducto
                                             : w->text();
                const QString otra = producto && soltar ? logica_.CategoriaActual : cap;
                AbrirPreferencias(cap, otra, w);
            });
            return true;
        }
        auto* mesa = qobject_cast<QPushButton*>(o);
        if (mesa && e->type() == QEvent::MouseButtonRelease &&
            std::find(tablero_->MatComMesas.begin(), tablero_->MatComMesas.end(), mesa) != tablero_->MatComMesas.end()) {
            Pulsar(QStringLiteral("MatComMesas_MouseUp"), [&] { MatComMesas_MouseUp(mesa->text(), Qt::RightButton); });
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// ---------------------------------------------------------------- preferences and details

void frmPedidoMostrador::txtDesplazamientoProductos_KeyDown(int tecla) {
    if (tecla != 0 && tecla != 13 && (tecla < 37 || tecla > 40)) TeclaAtajo(tecla);
    if (tecla >= 37 && tecla <= 40) MoverSeleccionProducto(tecla);
    else if (tecla == 13 && cuenta_.IndiceProducto + 1 < static_cast<int>(ButtonProducto.size()) &&
             ButtonProducto[static_cast<size_t>(cuenta_.IndiceProducto)]->isEnabled())
        ButtonProducto_Click(cuenta_.IndiceProducto);
}

void frmPedidoMostrador::txtDesplazamientoCategorias_KeyDown(int tecla) {
    if (tecla != 0 && tecla != 13 && (tecla < 37 || tecla > 40)) TeclaAtajo(tecla);
    if (tecla >= 37 && tecla <= 40 && ButtonCategoria.size() > 1)
        ModuleComponentes::MoverSeleccion(tecla, logica_.MatrizCategorias, logica_.IndiceCategoria, ButtonCategoria);
    else if (tecla == 13) ButtonCategoria_Click(logica_.IndiceCategoria);
}

void frmPedidoMostrador::txtDesplazamientoMediosPago_KeyDown(int tecla) { pago_->txtDesplazamientoMediosPago_KeyDown(tecla); }

// The category marker is bright while the arrow keys drive the categories.
void frmPedidoMostrador::txtDesplazamientoCategorias_GotFocus() {
    if (ButtonCategoria.size() > 1) ButtonCategoria.back()->setStyleSheet(QStringLiteral("background: #80FF80;"));
}

void frmPedidoMostrador::txtDesplazamientoCategorias_LostFocus() {
    if (ButtonCategoria.size() > 1) ButtonCategoria.back()->setStyleSheet(QStringLiteral("background: #E0E0E0;"));
}

void frmPedidoMostrador::TxtMoneda_KeyDown(int tecla) { pago_->TxtMoneda_KeyDown(tecla); }
void frmPedidoMostrador::Image1_MouseMove(int i) { pago_->Image1_MouseMove(i); }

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

void frmPedidoMostrador::cmdPagoTotal_KeyDown(int tecla) { pago_->cmdPagoTotal_KeyDown(tecla); }
void frmPedidoMostrador::FlexMultipago_GotFocus() { pago_->FlexMultipago_GotFocus(); }

void frmPedidoMostrador::txtDescuentoRegistroComanda_LostFocus() {
    txtDescuentoRegistroComanda->clear();
    txtDescuentoRegistroComanda->hide();
}

void frmPedidoMostrador::TxtPago_KeyPress(int tecla) { pago_->TxtPago_KeyPress(tecla); }

// The note is stored as it stands after the key, and only on a delivery.
void frmPedidoMostrador::TextDetalleDomicilio_KeyPress(const QString& texto) {
    const QString mesa = cuenta_.Estado().MesaActual;
    if (ClasificarCuenta(mesa, VarianteCuenta::Pantalla) == TipoCuenta::Domicilio) DAO_Comandas().setDetalleDomicilio(mesa, texto);
}

// Only the right button acts here; the left one acts once, through the click.
void frmPedidoMostrador::MatComMesas_MouseUp(const QString& mesa, Qt::MouseButton boton) {
    if (boton == Qt::RightButton) MatComMesas_SoltarDerecho(mesa);
}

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
void frmPedidoMostrador::frmMediosPago_Resize() { pago_->RelayoutMediosPago(); }

// The row under the pointer stands out in cyan and becomes the current one.
void frmPedidoMostrador::FlexPreferencias_MouseMove(int fila) {
    if (fila < 0 || fila >= FlexPreferencias->count()) return;
    for (int i = 0; i < FlexPreferencias->count(); ++i)
        FlexPreferencias->item(i)->setBackground(i == fila ? QColor(0, 255, 255) : QColor(255, 255, 255));
    FlexPreferencias->setCurrentRow(fila);
}

void frmPedidoMostrador::ResumenPago(QLineEdit* caja, QTableWidget* grilla) { pago_->ResumenPago(caja, grilla); }
void frmPedidoMostrador::UbicarEditorGrilla(QLineEdit* caja, QTableWidget* grilla, int tecla) { pago_->UbicarEditorGrilla(caja, grilla, tecla); }

void frmPedidoMostrador::PintarFondoProductos() {
    for (QWidget* b : ButtonProducto) {
        if (!b) continue;
        QPalette p = b->palette();
        p.setBrush(QPalette::Button, QBrush(LogicaPedidoMostrador::FondoProducto(b->size())));
        p.setBrush(QPalette::Window, QBrush(LogicaPedidoMostrador::FondoProducto(b->size())));
        b->setPalette(p);
        b->setAutoFillBackground(true);
        b->update();
    }
}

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
    FlexPreferencias->clear();
    FlexPreferencias->setProperty("clave1", clave1);
    FlexPreferencias->setProperty("clave2", clave2);
    FlexPreferencias->addItems(LogicaPedidoMostrador::Preferencias(ConexionBD(), clave1, clave2));
    // A new preference is stored under the category of the products shown (the list reads by it).
    logica_.NombreBotonPulsado = ClavePreferencia(logica_.CategoriaActual, clave1);
    if (std::find(ButtonCategoria.begin(), ButtonCategoria.end(), boton) != ButtonCategoria.end()) logica_.NombreBotonPulsado = clave1;
    FlexPreferencias->addItem(QStringLiteral("Incluir uno Nuevo"));
    const QPoint p = boton->mapTo(this, QPoint(0, boton->height()));
    FlexPreferencias->setGeometry(p.x(), p.y(), std::max(boton->width(), 200), (FlexPreferencias->count() + 1) * 30);
    for (int i = 0; i < FlexPreferencias->count(); ++i) FlexPreferencias->item(i)->setSizeHint(QSize(0, 30));
    FlexPreferencias->show();
    FlexPreferencias->raise();
}

void frmPedidoMostrador::FlexPreferencias_Click(int fila) {
    if (fila < 0 || fila >= FlexPreferencias->count()) return;
    const QString texto = FlexPreferencias->item(fila)->text();
    if (texto == QStringLiteral("Incluir uno Nuevo")) {
        Txtoo1->setGeometry(FlexPreferencias->x(), FlexPreferencias->y() + FlexPreferencias->height() - kAltoBoton, FlexPreferencias->width(), kAltoBoton);
        Txtoo1->show();
        Txtoo1->raise();
        Txtoo1->setFocus();
        return;
    }
    // Without a line there is nothing to write the note on.
    if (cuenta_.Modelo().Vacia()) return;
    int f = msgProductosCuenta->currentIndex().isValid() ? msgProductosCuenta->currentIndex().row() : cuenta_.Modelo().Cantidad() - 1;
    f = std::clamp(f, 0, cuenta_.Modelo().Cantidad() - 1);
    LineaCuenta l = cuenta_.Modelo().Linea(f);
    l.Detalle = l.Detalle.trimmed().isEmpty() ? texto : l.Detalle + QStringLiteral("\r\n") + texto;
    cuenta_.Modelo().Reemplazar(f, l);
    if (l.Detalle.trimmed().size() > 240)
        ModuleMsg::MsgCaja(QStringLiteral("Ha ocupado todo el Espacio para Opciones de la Comanda "), IconoMensaje::Ninguno,
                           BotonesMensaje::Aceptar, ModuleMsg::TituloAplicacion());
}

void frmPedidoMostrador::Txtoo1_Enter() {
    LogicaPedidoMostrador::AgregarPreferencia(ConexionBD(), logica_.NombreBotonPulsado, Txtoo1->text());
    FlexPreferencias->hide();
    Txtoo1->hide();
    Txtoo1->clear();
}

void frmPedidoMostrador::cmdPreferencias_Click() {
    if (logica_.prefiere < 0 || logica_.prefiere >= static_cast<int>(logica_.ProductosBotones.size())) return;
    DetalleUltimaLinea(logica_.ProductosBotones[static_cast<size_t>(logica_.prefiere)].NombreProducto);
}

void frmPedidoMostrador::Lblmas_Click() {
    FlexPreferencias->hide();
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

void frmPedidoMostrador::CargarBotonesMediosPago() { pago_->CargarBotonesMediosPago(); }
void frmPedidoMostrador::BtnMedioPago_Click(int i) { pago_->BtnMedioPago_Click(i); }
void frmPedidoMostrador::MostrarPanelPago() { pago_->MostrarPanelPago(); }
void frmPedidoMostrador::PrepararPanelPago() { pago_->PrepararPanelPago(); }
void frmPedidoMostrador::ActualizarSaldoPago() { pago_->ActualizarSaldoPago(); }
void frmPedidoMostrador::SeleccionarMedioPagoTeclado() { pago_->SeleccionarMedioPagoTeclado(); }
void frmPedidoMostrador::cmdPagoTotal_Click() { pago_->cmdPagoTotal_Click(); }
void frmPedidoMostrador::cmdPagoParcial_Click() { pago_->cmdPagoParcial_Click(); }
void frmPedidoMostrador::TxtPago_Enter() { pago_->TxtPago_Enter(); }
void frmPedidoMostrador::FacturarCuenta() { pago_->FacturarCuenta(); }
void frmPedidoMostrador::Image1_Pulsar(int i) { pago_->Image1_Pulsar(i); }
void frmPedidoMostrador::ResaltarBillete() { pago_->ResaltarBillete(); }
void frmPedidoMostrador::cmdBilletesPivote_Click() { pago_->cmdBilletesPivote_Click(); }
void frmPedidoMostrador::txtPivotePropina_Enter() { pago_->txtPivotePropina_Enter(); }
void frmPedidoMostrador::FlexPago_Click(int fila) { pago_->FlexPago_Click(fila); }
void frmPedidoMostrador::CmboCortesia_Click(int i) { pago_->CmboCortesia_Click(i); }

void frmPedidoMostrador::FlexMostrador_Click(int fila) {
    if (fila <= 0 || fila - 1 >= static_cast<int>(logica_.FilasMostradorListadas.size())) return;
    cuenta_.Estado().MesaActual = QString::number(logica_.FilasMostradorListadas[static_cast<size_t>(fila - 1)].value(1).toInt() + 1000);
    CargarCuenta();
}

void frmPedidoMostrador::ButtonImprimirCuenta_Click() {
    if (!Exigir(Accion::ImprimirPreCuenta)) return;
    if (cuenta_.Modelo().Vacia()) return;
    ImprimirCuenta();
    MostrarMesasPendientes();
}

void frmPedidoMostrador::ImprimirCuenta() { cuenta_.ImprimirCuenta(cuenta_.Estado().MesaActual); }

void frmPedidoMostrador::PagarConPrepago() { pago_->PagarConPrepago(); }
void frmPedidoMostrador::ctrListaReservas_Click(Moneda deposito) { pago_->ctrListaReservas_Click(deposito); }

// ---------------------------------------------------------------- deliveries and held accounts

void frmPedidoMostrador::BotonDomicilios_Click() {
    if (!Exigir(Accion::Domicilio)) return;
    if (!dialogos.Domicilios) return;
    const ClienteElegido c = dialogos.Domicilios();
    if (c.id != 0 && !c.nombre.trimmed().isEmpty()) {
        logica_.IdClienteCuenta = c.id;
        cuenta_.Estado().IdClienteDomicilio = QString::number(c.id);
        TextDetalleDomicilio->clear();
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
    const QString medio = dialogos.MedioPagoDomicilio ? dialogos.MedioPagoDomicilio() : QString();
    // The delivery number is taken and the lines written in one commit: two stations never
    // share a number. The employee is asked before it and the tickets print after it.
    const EmpleadoElegido elegido = envio_.Elegir();
    QString mesa;
    {
        auto& c = ConexionBD();
        auto tx = c.Transaccion();
        DAO_Comandas dao(c);
        mesa = QString::number(dao.getMesaDomicilioSiguiente());
        envio_.Escribir(cuenta_.Modelo(), mesa, cuenta_.Acompanamientos, logica_.IdClienteCuenta, QString(), elegido);
        dao.setDetalleDomicilio(mesa, QStringLiteral("Pago en ") + medio);
        tx.confirmar();
    }
    envio_.ImprimirComandas(mesa, elegido);
    cuenta_.Estado().MesaActual = mesa;
    logica_.DomicilioRegistrado = true;
    NuevoPedido();
    ListarDomiciliosPendientes();
}

void frmPedidoMostrador::ListaDomicilios_Click(int fila) {
    if (fila <= 0 || fila - 1 >= static_cast<int>(logica_.FilasDomiciliosListadas.size())) return;
    const QStringList& datos = logica_.FilasDomiciliosListadas[static_cast<size_t>(fila - 1)];
    const QString id = QString::number(datos.value(0).toInt() + 2000);
    if (!logica_.LineasTraslado.empty()) {
        Trasladar(id);
        CargarCuenta();
        TextDetalleDomicilio->setText(DAO_Comandas().getDetalleDomicilio(id));
    } else if (logica_.ModoPantalla != kFacturar) {
        cuenta_.Estado().MesaActual = id;
        CargarCuenta();
        TextDetalleDomicilio->setText(DAO_Comandas().getDetalleDomicilio(id));
    } else {
        cuenta_.Estado().MesaActual = id;
        EnviarA(id);
        NuevoPedido();
    }
    BtnSalidaDomicilio->setEnabled(!LogicaPedidoMostrador::DomicilioSalio(datos));
    BtnSalidaDomicilio->setProperty("id", id);
}

void frmPedidoMostrador::BtnSalidaDomicilio_Click() {
    const QString id = BtnSalidaDomicilio->property("id").toString();
    if (id.isEmpty()) return;
    EmpleadoNombre.clear();
    if (!Dao_Pw().getEmpleadosLabor(QStringLiteral("DOMICILIO")).empty() && dialogos.Empleado) dialogos.Empleado(QStringLiteral("DOMICILIO"));
    DAO_Comandas().MarcarDespachadoMesa(id, EmpleadoNombre);
    BtnSalidaDomicilio->setEnabled(false);
    ListarDomiciliosPendientes();
}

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

void frmPedidoMostrador::ListarMostradorPendientes() {
    logica_.FilasMostradorListadas = LogicaPedidoMostrador::FilasMostrador(DAO_Comandas().getMostradorPendientes());
    if (logica_.FilasMostradorListadas.empty()) {
        FlexMostrador->hide();
    } else {
        FlexMostrador->setRowCount(static_cast<int>(logica_.FilasMostradorListadas.size()) + 1);
        FlexMostrador->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Hora")));
        FlexMostrador->setItem(0, 1, new QTableWidgetItem(QStringLiteral("Mostrador")));
        for (size_t i = 0; i < logica_.FilasMostradorListadas.size(); ++i)
            for (int c = 0; c < 2; ++c) {
                auto* it = new QTableWidgetItem(logica_.FilasMostradorListadas[i].value(c));
                it->setTextAlignment(Qt::AlignCenter);
                FlexMostrador->setItem(static_cast<int>(i) + 1, c, it);
            }
        const int ancho = 213, alto = std::min(FlexMostrador->rowCount() * kAltoBoton + 4, tablero_->height() / 2);
        FlexMostrador->setColumnWidth(0, 100);
        FlexMostrador->setColumnWidth(1, 100);
        QWidget* tab = FlexMostrador->parentWidget();
        FlexMostrador->setGeometry(tab->width() - ancho - 13, tab->height() - alto - 13, ancho, alto);
        FlexMostrador->show();
        FlexMostrador->raise();
    }
    Label6->setGeometry(FlexMostrador->x(), FlexMostrador->y() - 22, 213, 22);
    Label6->setVisible(FlexMostrador->isVisible());
    Label6->raise();
}

void frmPedidoMostrador::ListarDomiciliosPendientes() {
    logica_.FilasDomiciliosListadas = LogicaPedidoMostrador::FilasDomicilios(DAO_Comandas().getDomiciliosPendientes());
    ListaDomicilios->setRowCount(static_cast<int>(logica_.FilasDomiciliosListadas.size()) + 1);
    const QStringList cab{QStringLiteral("id"), QStringLiteral("Domicilio"), QStringLiteral("Proceso\r\n(Min)"), QStringLiteral("Salida"),
                          QStringLiteral("Domiciliario")};
    for (int c = 0; c < 5; ++c) ListaDomicilios->setItem(0, c, new QTableWidgetItem(cab[c]));
    for (size_t i = 0; i < logica_.FilasDomiciliosListadas.size(); ++i) {
        const bool salio = LogicaPedidoMostrador::DomicilioSalio(logica_.FilasDomiciliosListadas[i]);
        for (int c = 0; c < 5; ++c) {
            auto* it = new QTableWidgetItem(logica_.FilasDomiciliosListadas[i].value(c));
            it->setBackground(salio ? QColor(0xFF, 0x80, 0x80) : QColor(Qt::white));
            ListaDomicilios->setItem(static_cast<int>(i) + 1, c, it);
        }
    }
    QWidget* tab = ListaDomicilios->parentWidget();
    ListaDomicilios->setGeometry(8, 8, std::max(300, tab->width() - 16), std::max(100, tab->height() - 180));
    ListaDomicilios->setColumnWidth(0, 0);
    ListaDomicilios->setColumnHidden(0, true);
    const int resto = ListaDomicilios->width() - Px(1500) - 24;
    ListaDomicilios->setColumnWidth(1, resto * 2 / 5);
    ListaDomicilios->setColumnWidth(2, resto * 3 / 10);
    ListaDomicilios->setColumnWidth(3, resto * 3 / 10);
    ListaDomicilios->setColumnWidth(4, Px(1500));
    Poner(BtnSalidaDomicilio, 8, ListaDomicilios->y() + ListaDomicilios->height() + 8, 180, kAltoBoton + 4);
    Poner(TextDetalleDomicilio, 196, BtnSalidaDomicilio->y(), std::max(120, tab->width() - 204), kAltoBoton + 4);
    Poner(FrameDatosDomicilio, 8, BtnSalidaDomicilio->y() + kAltoBoton + 10, std::max(300, tab->width() - 16), 52);
}

// ---------------------------------------------------------------- table map

void frmPedidoMostrador::MostrarMesasPendientes() {
    logica_.MesasPendientes = DAO_Comandas().getMesasPendientes();
    if (::Estado().ComandaMesaVariable || tablero_->MatComMesas.empty()) tablero_->CargarMapaMesas();
    PrepararBotonesMesas();
    tablero_->MarcarMesas(logica_.MesasPendientes);
    MostrarCatalogo(false);
    SSTMapaMesas->show();
    SSTMapaMesas->raise();
    ListarDomiciliosPendientes();
    ListarMostradorPendientes();
    if (FrmDomicilio->isVisible()) FrmDomicilio->raise();
}

void frmPedidoMostrador::PrepararBotonesMesas() {
    for (QPushButton* b : tablero_->MatComMesas) {
        b->installEventFilter(this);
        // A finger held on another table moves the open account there, as the right button does.
        PulsacionLarga::Instalar(b, [this, b] {
            Pulsar(QStringLiteral("MatComMesas_MouseUp"), [this, b] { MatComMesas_MouseUp(b->text(), Qt::RightButton); });
        });
    }
}

void frmPedidoMostrador::SeleccionarZona(int zona) {
    if (!::Estado().ComandaMesaVariable) {
        tablero_->MostrarZona(QString::number(zona));
        return;
    }
    if (logica_.ModoPantalla != kFacturar || cuenta_.Modelo().Vacia()) return;
    const auto nombre = ModuleMsg::MsgEntrada(QStringLiteral("Nombre de la mesa"), ::Estado().NombreEstablecimiento);
    const QString mesa = NombreCuentaValido(nombre.value_or(QString()));
    // An empty name would send the order to no account at all.
    if (mesa.isEmpty()) return;
    cuenta_.Estado().MesaActual = mesa;
    EnviarA(mesa);
    NuevoPedido();
}

void frmPedidoMostrador::Trasladar(const QString& destino) {
    DAO_Comandas dao;
    for (const auto& l : logica_.LineasTraslado) {
        // Asked again as the lines move: the list may come from another road than the grid.
        if (const auto no = PermisosAccion::RevisarTrasladoLinea(l.NombreProducto, l.Nick, l.Valor)) {
            ModuleMsg::MsgCaja(*no, IconoMensaje::Advertencia);
            continue;
        }
        double q = std::abs(l.Cantidad);
        if (q != 1) {
            q = ModuleMsg::MsgCantidad(QStringLiteral("Traslado ") + l.NombreProducto, QStringLiteral("cantidad traslado"), q);
            // Only a part of the line that exists can move.
            if (!LogicaPedidoMostrador::CantidadTrasladoValida(q, l.Cantidad)) continue;
        }
        dao.TrasladarProducto(l.IdComanda, destino, q);
    }
    logica_.LineasTraslado.clear();
    Txtoo->hide();
}

void frmPedidoMostrador::MatComMesas_Click(const QString& mesa) {
    for (auto* b : cmdTrasladoProducto) b->hide();
    ButtonImprimirCuenta->hide();
    if (!logica_.LineasTraslado.empty()) {
        Trasladar(mesa);
        MostrarMesasPendientes();
        MatComMesas_Click(mesa);
        return;
    }
    LabelTituloCategoria->hide();
    const bool ocupada = std::any_of(logica_.MesasPendientes.begin(), logica_.MesasPendientes.end(), [&](const clsMesa& m) { return m.Nombre == mesa; });
    if (logica_.ModoPantalla == kEditar) {
        frmPrincipalPago->hide();
        Lblmas->hide();
    }
    QString destino = mesa;
    if (logica_.ModoPantalla != kFacturar) {
        cuenta_.Estado().MesaActual = destino;
        CargarCuenta();
        return;
    }
    if (destino.trimmed().isEmpty() && ::Estado().ComandaMesaVariable)
        destino = NombreCuentaValido(ModuleMsg::MsgEntrada(QStringLiteral("Nombre de la mesa"), ::Estado().NombreEstablecimiento).value_or(QString()));
    if (destino.isEmpty()) return;
    cuenta_.Estado().MesaActual = destino;
    if (ocupada || !::Estado().NumeroPersonasComanda) {
        EnviarA(destino);
        NuevoPedido();
    } else {
        TxtPersonas->setProperty("mesa", destino);
        TxtPersonas->show();
        TxtPersonas->raise();
        SSTMapaMesas->hide();
        frmPrincipalPago->hide();
        TxtComensales->setFocus();
    }
}

void frmPedidoMostrador::TxtComensales_Enter() {
    const LogicaPedidoMostrador::Comensales c = LogicaPedidoMostrador::LeerComensales(TxtComensales->text());
    if (!c.Aceptado) {
        ModuleMsg::MsgCaja(QStringLiteral("El numero de comensales es muy alto"), IconoMensaje::Error, BotonesMensaje::Aceptar,
                           ::Estado().NombreEstablecimiento);
        return;
    }
    const QString mesa = TxtPersonas->property("mesa").toString();
    if (mesa.isEmpty()) return;
    EnviarA(mesa, QString::number(c.Numero));
    NuevoPedido();
    TxtPersonas->hide();
    TxtComensales->clear();
}

void frmPedidoMostrador::MatComMesas_SoltarDerecho(const QString& destino) {
    const QString origen = cuenta_.Estado().MesaActual;
    // Without the right the right button acts as the left one: the account is only opened.
    if (!Puede(Accion::TrasladarMesa)) {
        MatComMesas_Click(destino);
        return;
    }
    // Only a stored account with lines moves, and never onto itself.
    if (cuenta_.Modelo().Vacia() || destino == origen || EsCuentaNueva(origen)) return;
    const bool ocupada = std::any_of(logica_.MesasPendientes.begin(), logica_.MesasPendientes.end(), [&](const clsMesa& m) { return m.Nombre == destino; });
    if (ocupada && !ModuleMsg::MsgPregunta(QStringLiteral("Ojo, La mesa ") + destino + QStringLiteral(" Esta Ocupada, Desea hacer el Traslado?"),
                                           QStringLiteral("Desea hacer el Traslado?")))
        return;
    DAO_Comandas().TransladarMesa(origen, destino);
    logica_.LineasTraslado.clear();
    MostrarMesasPendientes();
    logica_.ModoPantalla = kEditar;
    cuenta_.Estado().MesaActual = destino;
    CargarCuenta();
}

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

void frmPedidoMostrador::SSTMapaMesas_Click() {
    logica_.IdClienteCuenta = 0;
    logica_.EnlacePrepago.clear();
    cuenta_.Estado().IdClienteDomicilio = QStringLiteral("0");
}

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
