// The counter and table order screen: widgets and the routing of the user's actions to the
// account engine. Every action runs in the error boundary, so a database error fails that
// action alone and leaves the screen usable.
#include "frmPedidoMostrador.h"
#include "DisposicionMostrador.h"
#include "PanelClienteCuenta.h"
#include "PanelDescuentos.h"
#include "PanelMensajeImpresora.h"
#include "TeclaMostrador.h"
#include "PanelPagoMostrador.h"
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
#include "controls/PulsacionLarga.h"
#include "orders/DAO_Comandas.h"
#include "pos/ComandasPendientes.h"
#include "pos/MedioPagoCuenta.h"
#include "orders/DAO_PreferenciasX.h"
#include "orders/MapaMesas.h"
#include "orders/pantallas/DialogDetalleComanda.h"
#include "orders/pantallas/DialogOpcionesComanda.h"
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
constexpr int kAnchoGrilla = 345;   // 5175 twips

using PermisosAccion::Accion;
// The rights of this screen's actions, in the one place that decides them.
bool Puede(Accion a) { return PermisosAccion::Puede(PermisosAccion::Pantalla::Mostrador, a); }
bool Exigir(Accion a) { return PermisosAccion::Exigir(PermisosAccion::Pantalla::Mostrador, a); }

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

QPushButton* frmPedidoMostrador::BotonAccion(QWidget* padre, const QString& nombre, const QString& caption,
                                             void (frmPedidoMostrador::*metodo)()) {
    auto* b = Boton(padre, nombre, caption);
    // The action is logged under the button's own name, as every handler of the screen is.
    connect(b, &QPushButton::clicked, this, LimiteErrores::Accion(kPantalla, nombre + QStringLiteral("_Click"), this, metodo));
    return b;
}

QPushButton* frmPedidoMostrador::Boton(QWidget* padre, const QString& nombre, const QString& caption) {
    return BotonMostrador(padre, nombre, caption);
}

QLabel* frmPedidoMostrador::Rotulo(QWidget* padre, const QString& nombre, const QString& caption) {
    return RotuloMostrador(padre, nombre, caption);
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
    PanelPagoMostrador::Pantalla p;
    p.RefrescarTotales = [this] { RefrescarTotales(); };
    p.NuevoPedido = [this] { NuevoPedido(); };
    p.MostrarCatalogo = [this](bool visible) { MostrarCatalogo(visible); };
    p.TeclaAtajo = [this](int tecla) { TeclaAtajo(tecla); };
    p.AlAbrir = [this] {
        FrmAdicional->hide();
        SSTMapaMesas->OcultarMostradorPendientes();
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
    p.Comensales = [this] { return SSTMapaMesas->Comensales(); };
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
    catalogo_->Distribuir(X, RW, H);
    Poner(SSTMapaMesas, X, 0, RW, H - 180);
    if (!::Estado().ComandaMesaVariable && SSTMapaMesas->TieneZonas()) SeleccionarZona(0);
    LayoutPanelPago(logica_.PanelPagoAbierto);
    pago_->UbicarBilletes(QRect(X, H - 178, RW, 133));
    Poner(descuentos_, FrameOperaciones->x() + FrameOperaciones->width() + 4, FrameOperaciones->y() - 100, 340, descuentos_->height());
    SSTMapaMesas->UbicarComensales(QRect(kAnchoGrilla + 33, 33, 212, 312));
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
    if (tecla != teclas::Enter) return;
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
    SSTMapaMesas->OcultarComensales();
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
        const int tecla = TeclaMostrador(*k);
        const bool enter = tecla == teclas::Enter && !(k->modifiers() & Qt::ShiftModifier);
        if (o == txtDesplazamientoProductos) {
            Pulsar(QStringLiteral("txtDesplazamientoProductos_KeyDown"), [&] { txtDesplazamientoProductos_KeyDown(tecla); });
            return true;
        }
        if (o == txtDesplazamientoCategorias) {
            Pulsar(QStringLiteral("txtDesplazamientoCategorias_KeyDown"), [&] { txtDesplazamientoCategorias_KeyDown(tecla); });
            return true;
        }
        if (o == TxtOp && enter) { Pulsar(QStringLiteral("TxtOp_KeyPress"), [this] { TxtOp_Enter(); }); return true; }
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
        const int tecla = (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) ? teclas::Enter : teclas::Ninguna;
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
    if (e->type() == QEvent::FocusOut && o == txtDescuentoRegistroComanda) txtDescuentoRegistroComanda_LostFocus();
    return QWidget::eventFilter(o, e);
}

// ---------------------------------------------------------------- preferences and details

void frmPedidoMostrador::txtDesplazamientoProductos_KeyDown(int tecla) { catalogo_->txtDesplazamientoProductos_KeyDown(tecla); }
void frmPedidoMostrador::txtDesplazamientoCategorias_KeyDown(int tecla) { catalogo_->txtDesplazamientoCategorias_KeyDown(tecla); }

void frmPedidoMostrador::txtDesplazamientoMediosPago_KeyDown(int tecla) { pago_->txtDesplazamientoMediosPago_KeyDown(tecla); }

void frmPedidoMostrador::txtDesplazamientoCategorias_GotFocus() { catalogo_->txtDesplazamientoCategorias_GotFocus(); }
void frmPedidoMostrador::txtDesplazamientoCategorias_LostFocus() { catalogo_->txtDesplazamientoCategorias_LostFocus(); }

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
void frmPedidoMostrador::frmMediosPago_Resize() { pago_->RelayoutMediosPago(); }

// The row under the pointer stands out in cyan and becomes the current one.
void frmPedidoMostrador::FlexPreferencias_MouseMove(int fila) { catalogo_->FlexPreferencias_MouseMove(fila); }

void frmPedidoMostrador::ResumenPago(QLineEdit* caja, QTableWidget* grilla) { pago_->ResumenPago(caja, grilla); }
void frmPedidoMostrador::UbicarEditorGrilla(QLineEdit* caja, QTableWidget* grilla, int tecla) { pago_->UbicarEditorGrilla(caja, grilla, tecla); }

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
void frmPedidoMostrador::FlexMostrador_Click(int fila) { SSTMapaMesas->FlexMostrador_Click(fila); }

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
