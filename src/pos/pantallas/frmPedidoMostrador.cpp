// The counter and table order screen: widgets and the routing of the user's actions to the
// account engine. Every action runs in the error boundary, so a database error fails that
// action alone and leaves the screen usable.
#include "frmPedidoMostrador.h"
#include "base/TipoCuenta.h"
#include "DisposicionMostrador.h"
#include "PanelClienteCuenta.h"
#include "PanelDescuentos.h"
#include "PanelMensajeImpresora.h"
#include "TeclaMostrador.h"
#include "PanelPagoMostrador.h"
#include "PanelMesasMostrador.h"
#include "PanelCatalogoMostrador.h"
#include "PanelCuentaMostrador.h"

#include "base/ConexionEstacion.h"
#include "base/ConfiguracionPrimera.h"
#include "base/ConfiguracionSegunda.h"
#include "base/DAO_XX0100.h"
#include "base/ErrorAviso.h"
#include "base/LimiteErrores.h"
#include "base/LimitesCaptura.h"
#include "base/ModuleMsg.h"
#include "base/Reloj.h"
#include "base/clsConnAdmin.h"
#include "catalog/ComunCatalogo.h"
#include "catalog/DAO_Productos.h"
#include "catalog/DAO_Rzs.h"
#include "catalog/EstadoCatalogo.h"
#include "controls/Comun.h"
#include "controls/DialogTeclado.h"
#include "controls/PulsacionLarga.h"
#include "orders/DAO_Comandas.h"
#include "pos/ComandasPendientes.h"
#include "pos/MedioPagoCuenta.h"
#include "pos/ModosPantalla.h"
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
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

using controles::Px;

namespace {
// One name serves as the object name, the screen name of the error boundary and the one handed to
// the panels, so a failure inside a panel is logged under the same screen as a failure here.
const QString kPantallaFrmPedidoMostrador = QStringLiteral("frmPedidoMostrador");

using PermisosAccion::Accion;
// The rights of this screen's actions, in the one place that decides them.
bool Puede(Accion a) { return PermisosAccion::Puede(PermisosAccion::Pantalla::Mostrador, a); }
// Puede only answers, and is used to decide what is shown. This one stands at the head of a
// handler, which returns when it is false. Handlers ask again even though their buttons are hidden
// without the right, because shortcut keys and forwarded calls reach them without a button.
bool ExigirMostrador(Accion a) { return PermisosAccion::Exigir(PermisosAccion::Pantalla::Mostrador, a); }

} // namespace

// ---------------------------------------------------------------- construction

frmPedidoMostrador::frmPedidoMostrador(QWidget* parent)
    : QWidget(parent) {
    setObjectName(kPantallaFrmPedidoMostrador);
    setWindowTitle(QStringLiteral("REGISTRO DE PEDIDOS"));
    // Closing hides the window and keeps the object, with its held accounts and loaded catalogue.
    // The next show therefore finds the activation already done, and showEvent takes its shorter
    // path.
    setAttribute(Qt::WA_DeleteOnClose, false);
    controles::IconoPrincipal(this);
    setMinimumSize(1000, 700);
    // showEvent reads this state back: while the maximized flag is set, the first show also sizes
    // the window by hand through OcuparPantalla.
    setWindowState(Qt::WindowMaximized);

    // Each entry of dialogos is a replaceable function that runs a modal dialog and hands back
    // plain values. The answer is copied out before the local dialog is destroyed, so nothing of
    // the dialog may be kept by reference after the call.
    dialogos.Domicilios = [this] {
        DialogDomicilios d(this);
        d.exec();
        return ClienteElegido{d.idCliente(), d.Datos().nombre, d.Datos().telefono, d.Datos().direccion};
    };
    dialogos.AsignarCliente = [this] {
        dlgAsignarCliene d(this);
        d.exec();
        const auto& r = d.Resultado();
        // The customer's mail travels in the field where the delivery dialog puts the address.
        // cmdAsignarCliente_Click passes that field on as it comes, so the customer frame shows a
        // mail for an assigned customer and an address for a delivery.
        return ClienteElegido{r.idtercero, r.NombreCliente, r.Telefono, r.Email};
    };
    dialogos.MedioPagoDomicilio = [this] {
        dlgMediosPago d(this);
        d.setTitulo(QStringLiteral("Medio de Pago del Domicilio"));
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
        // The dialog is one shared object that remembers its last use. Name and id are cleared
        // before it is shown, or closing it without a choice would hand back the employee chosen
        // the time before. The answer comes in two parts: the id is returned and the name is left
        // in EmpleadoNombre, where callers that need the name read it straight afterwards.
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
        // A code of zero means that no option was taken. Elegida carries that apart from the code,
        // so the engine need not know which code stands for "none".
        o.Elegida = d.CodigoAcompanamiento != 0;
        o.Codigo = d.CodigoAcompanamiento;
        o.Cantidad = d.CantidadAcompanamiento;
        o.Nombre = d.NombreAcompanamiento;
        return o;
    };
    dialogos.Teclado = [](const QString& inicial) {
        auto& t = DialogTeclado::Instancia();
        // The keyboard is shared too, so its text is overwritten on opening. The result of exec is
        // not looked at: what the box holds when the dialog closes is what the caller gets.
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
        // The tip goes in and comes out again, because the dialog may change it. The caller must
        // go on with the returned tip and not with the one it passed.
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
    // These hooks look the dialog up at the moment of the call, so replacing an entry of dialogos
    // later takes effect without wiring the engine again. An empty entry gives a neutral answer
    // (no option, id 0, an empty text, the tip unchanged) in place of a call to an empty function,
    // which would throw.
    cuenta_.PedirOpcion = [this](const QString& v, const QString& p) {
        return dialogos.Opcion ? dialogos.Opcion(v, p) : OpcionAcompanamiento{};
    };
    // "Medio Pago PreCuenta": the pre-bill names the means the customer will pay with.
    cuenta_.ElegirMedioPreCuenta = [this] { return dialogos.MedioPreCuenta ? dialogos.MedioPreCuenta() : QString(); };
    cuenta_.ElegirEstilista = [this] {
        const int id = dialogos.Empleado ? dialogos.Empleado(QStringLiteral("ESTILISTA")) : 0;
        // The engine wants the stylist's name while the dialog returns an id. The name is passed
        // on only with a non-zero id, so one left in EmpleadoNombre by an earlier choice is not
        // taken for an answer.
        return id ? EmpleadoNombre : QString();
    };
    facturacion_.ElegirClienteFactura = [this] { return dialogos.ClienteFactura ? dialogos.ClienteFactura() : 0; };
    facturacion_.ElegirClienteCredito = [this](Moneda p) {
        return dialogos.ClienteCredito ? dialogos.ClienteCredito(p) : std::pair<int, Moneda>{0, p};
    };
    facturacion_.ElegirPrepago = [this](Moneda v) { return dialogos.Prepago ? dialogos.Prepago(v) : QString(); };

    // The hooks above must be in place and the widgets built before Form_Load, which fills the
    // panels. Loading runs in the error boundary, so a database error there leaves a built screen
    // and does not escape from the constructor.
    Construir();
    Pulsar(QStringLiteral("Form_Load"), [this] { Form_Load(); });
}

frmPedidoMostrador::~frmPedidoMostrador() = default;

bool frmPedidoMostrador::PuedeAbrir() {
    // The refusal is told here, so a caller needs no message of its own and only has to drop the
    // opening on false.
    if (UsuarioSesion().EntidadActiva(QStringLiteral("Comandas"))) return true;
    ModuleMsg::MsgAviso(QStringLiteral("Su usuario no tiene acceso a los pedidos."), PrimeraConfiguracion().NombreEstablecimiento);
    return false;
}

bool frmPedidoMostrador::Pulsar(const QString& accion, const std::function<void()>& f) {
    // Any action of the screen may reach the payment (a shortcut key, a line paid apart).
    return LimiteErrores::Ejecutar(kPantallaFrmPedidoMostrador, accion, [&] {
        // ConEntrada sits inside the boundary on purpose: when f fails, the payment's entry is put
        // back first and the error then reaches the boundary, so a retry starts from what the
        // cashier had handed over. Since f may run a second time, it must bear being repeated.
        // Without a payment panel yet, f runs bare.
        if (pago_) pago_->ConEntrada(f);
        else f();
    });
}

QPushButton* frmPedidoMostrador::BotonAccion(QWidget* padre, const QString& nombre, const QString& caption,
                                             void (frmPedidoMostrador::*metodo)()) {
    // The method is held as a pointer to member and called on this screen. Name and pointer are
    // captured by value because the connection outlives this call; "cmdSalir", for instance, is
    // logged as "cmdSalir_Click".
    auto* b = Boton(padre, nombre, caption);
    // The action is logged under the button's own name, as every handler of the screen is.
    connect(b, &QPushButton::clicked, this, [this, nombre, metodo] { Pulsar(nombre + QStringLiteral("_Click"), [this, metodo] { (this->*metodo)(); }); });
    return b;
}

QPushButton* frmPedidoMostrador::Boton(QWidget* padre, const QString& nombre, const QString& caption) {
    return BotonMostrador(padre, nombre, caption);
}

QLabel* frmPedidoMostrador::Rotulo(QWidget* padre, const QString& nombre, const QString& caption) {
    return RotuloMostrador(padre, nombre, caption);
}

void frmPedidoMostrador::Construir() {
    // The account panel comes first although its callbacks use the payment panel, the map and the
    // customer frame, which do not exist yet. That works because the callbacks read those members
    // when they are called, so nothing here may fire one before its target is built.
    // ConstruirPago, on the other hand, uses the account panel at once and must stay after it.
    ConstruirCuenta();

    // Catalogue
    PanelCatalogoMostrador::Pantalla c;
    c.TeclaAtajo = [this](int tecla) { TeclaAtajo(tecla); };
    // Side dishes and automatic preferences belong to a line that has just been added, so a tap
    // that adds none skips them. The totals are refreshed last, in both cases, to take in whatever
    // the side dishes added to the account.
    c.ProductoPulsado = [this](bool lineaNueva) {
        if (lineaNueva) {
            CargarAcompanamientos();
            if (SegundaConfiguracion().PreferenciasAutomaticas) PreferenciasAutomaticas();
        }
        RefrescarTotales();
    };
    c.Detalle = [this](const QString& producto, const QString& categoria) {
        return dialogos.Detalle ? dialogos.Detalle(producto, categoria) : QString();
    };
    c.FilaCuenta = [this] { return cuentaPanel_->FilaSeleccionada(); };
    c.EnfocarProductos = [this] {
        // Products are also loaded by Form_Load, before the window is on screen. Focus is asked
        // for only once the screen has been activated and is visible; the first order sets it by
        // itself at the end of NuevoPedido.
        if (!logica_.ActivacionPendiente && isVisible()) txtDesplazamientoProductos->setFocus();
    };
    c.Redistribuir = [this] { Form_Resize(); };
    catalogo_ = new PanelCatalogoMostrador(kPantallaFrmPedidoMostrador, logica_, std::move(c), this);
    // The catalogue is one panel but four widgets to this screen. frmProductos is the panel
    // itself, while groups, categories and title are taken from it and shown or hidden separately,
    // so hiding frmProductos alone would not clear the catalogue from the screen: use
    // MostrarCatalogo.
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

void frmPedidoMostrador::ConstruirCuenta() {
    PanelCuentaMostrador::Pantalla p;
    p.ReiniciarFraccion = [this] { pago_->ReiniciarFraccion(); };
    // The account panel calls this once the totals are shown. It shows the button that sends the
    // sale to a table but does not hide it again: NuevoPedido, BotonVentasMesa_Click and
    // OcultarVentasMesa do that.
    p.TotalesMostrados = [this] {
        // A sale in hand can go to a table; one discounted at the counter stays there, and the
        // button then says why when tapped rather than vanishing unexplained.
        if (logica_.ModoPantalla == kModoFacturar && !cuenta_.Modelo().NoEnviadas().empty()) BotonVentasMesa->show();
        // The means appear once there is something to pay and the user may close accounts.
        const bool pagar = cuenta_.Estado().TotalCuenta > Moneda() && Puede(Accion::CerrarCuenta);
        // With the panel closed, its means come and go with the total and the user's right, and
        // stay away while the account is enlarged. With the panel open nothing is hidden: a total
        // that falls to zero in the middle of a payment leaves the panel standing, and only its
        // balance is worked out again.
        if (!logica_.PanelPagoAbierto) {
            frmPrincipalPago->setVisible(pagar && !logica_.CuentaAmpliada);
            if (pagar) LayoutPanelPago(false);
        }
        if (logica_.PanelPagoAbierto) ActualizarSaldoPago();
    };
    p.CuentaCargada = [this](const QString& id, const RegFactura& f) {
        FrameOperaciones->show();
        // The kind of account is read from its id alone. It decides three things below: whether
        // the frame shows an address or a mail, whether the map gets the delivery's data, and
        // whether the registered means is marked.
        const bool domicilio = TipoDeCuenta(id) == TipoCuenta::Domicilio;
        // A delivery's frame names where it goes; another account's customer shows the mail.
        if (!f.Cliente.Nombre.isEmpty())
            FrmDomicilio->Mostrar(f.Cliente.Nombre, f.Cliente.Telefono1, domicilio ? f.Cliente.Direccion : f.Cliente.Mail, false);
        else FrmDomicilio->Vaciar();
        // The pre-bill needs lines to print as well as the right to print it, so an account loaded
        // empty hides the button even for a user who has the right.
        ButtonImprimirCuenta->setVisible(!cuenta_.Modelo().Vacia() && Puede(Accion::ImprimirPreCuenta));
        // The map keeps a copy of the delivery's customer. It is emptied for other accounts, or a
        // table opened after a delivery would still show that delivery's name and address.
        if (domicilio) SSTMapaMesas->MostrarClienteDomicilio(f.Cliente.Nombre, f.Cliente.Telefono1, f.Cliente.Direccion);
        else SSTMapaMesas->VaciarCliente();
        if (domicilio) SSTMapaMesas->MostrarDetalleDomicilio(DAO_Comandas().getDetalleDomicilio(id));
        // A delivery registered to be paid by card is paid by card unless the cashier says else.
        if (domicilio) pago_->MarcarMedio(DAO_Comandas().getMedioPagoDomicilio(id));
    };
    p.VistaCambiada = [this](bool ampliada) {
        catalogo_->OcultarPreferencias();
        if (ampliada) {
            // The enlarged grid takes the screen: only the way out and the way back stay.
            for (QWidget* w : {FrameOperaciones, frmProductos, frmPrincipalPago, frmCategorias, frmGrupos, static_cast<QWidget*>(LabelTituloCategoria),
                               static_cast<QWidget*>(SSTMapaMesas), static_cast<QWidget*>(BotonDescuentos), frmBilletes, static_cast<QWidget*>(imgMensaje)})
                w->hide();
            return;
        }
        FrameOperaciones->show();
        imgMensaje->show();
        // The layout is run again before the parts come back. What comes back depends on the mode:
        // stored tables being edited with no payment open return to the map, and a sale or an open
        // payment returns to the catalogue.
        Form_Resize();
        if (logica_.ModoPantalla == kModoEditar && !logica_.PanelPagoAbierto) SSTMapaMesas->show();
        else MostrarCatalogo(true);
        BotonDescuentos->setVisible(Puede(Accion::Descuento));
    };
    // Picking a line of the account grid can feed the split payment, so the call is wrapped as
    // Pulsar wraps the screen's own actions. If it fails halfway, the amounts and rows taken so
    // far are put back.
    p.TomarLineaFraccion = [this](int fila) { pago_->ConEntrada([&] { pago_->TomarLineaFraccion(fila); }); };
    cuentaPanel_ = new PanelCuentaMostrador(kPantallaFrmPedidoMostrador, logica_, std::move(p), this);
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
    // One row per button: where to store the pointer, its object name, caption, handler and cell.
    // BtnCaja and BotonVentasMesa share cell 1,1. The second is created later, so it lies on top
    // and covers the first while it is shown; swapping the two rows would leave the table button
    // hidden behind the other.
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
        // Columns are 171 apart and rows 48. "Descuentos", in row 2 and column 1, lands at x = 6 +
        // 171 = 177 and y = 4 + 96 = 100. A width of 166 leaves 5 between the columns. Form_Resize
        // sizes the frame for six rows, so a seventh would be cut off unless that count grows too.
        Poner(*b.p, 6 + b.col * 171, 4 + b.fila * 48, 166, kAltoBoton + 2);
        // Name and handler are copied into the connection because the table is local and gone when
        // this function returns. The action's name follows the button and not the method:
        // cmdPendientes runs MostrarMesasPendientes but is logged as "cmdPendientes_Click".
        connect(*b.p, &QPushButton::clicked, this, [this, nombre = QString::fromLatin1(b.nombre), h = b.h] {
            Pulsar(nombre + QStringLiteral("_Click"), [this, h] { (this->*h)(); });
        });
    }
    // The boxes that hold the keyboard focus while a panel is driven with the arrow keys.
    const auto caja = [this](QLineEdit*& e, const char* nombre) {
        e = new QLineEdit(FrameOperaciones);
        e->setObjectName(QString::fromLatin1(nombre));
        // The boxes are given no size instead of being hidden, because a hidden widget cannot hold
        // the keyboard focus. Their keys are caught by the filter installed below and handled in
        // eventFilter.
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
        // Object names count from 0 and captions from 1, so CmdEsp_0 reads "1". The index passed
        // to CmdEsp_Click is the one counted from 0, the same that the engine uses for its held
        // accounts.
        CmdEsp[i] = Boton(FrmEspera, QStringLiteral("CmdEsp_%1").arg(i), QString::number(i + 1));
        // The buttons stand 44 apart. Form_Resize gives their frame a width of 5 * 44, so raising
        // the number of held accounts above five needs a wider frame as well.
        Poner(CmdEsp[i], i * 44, 0, 42, kAltoBoton);
        connect(CmdEsp[i], &QPushButton::clicked, this, LimiteErrores::Accion(kPantallaFrmPedidoMostrador, QStringLiteral("CmdEsp_Click"), [this, i] { CmdEsp_Click(i); }));
    }
}

void frmPedidoMostrador::ConstruirPago() {
    PanelPagoMostrador::Pantalla p;
    p.RefrescarTotales = [this] { RefrescarTotales(); };
    p.NuevoPedido = [this] { NuevoPedido(); };
    p.MostrarCatalogo = [this](bool visible) { MostrarCatalogo(visible); };
    p.TeclaAtajo = [this](int tecla) { TeclaAtajo(tecla); };
    p.AlAbrir = [this] {
        // These parts would lie beside or under the open panel. They are not shown again when it
        // closes by itself: NuevoPedido brings the operations back.
        FrmAdicional->hide();
        SSTMapaMesas->OcultarMostradorPendientes();
        FrameOperaciones->hide();
    };
    p.AlPreparar = [this] {
        frmCategorias->hide();
        LabelTituloCategoria->hide();
        cuentaPanel_->OcultarDetalle();
        cuentaPanel_->OcultarTraslado();
        ButtonImprimirCuenta->hide();
    };
    p.OcultarTituloCategoria = [this] { LabelTituloCategoria->hide(); };
    p.Lugar = [this](bool abierto) {
        // The panel borrows its left edge and width from the table map, so the map must have been
        // placed before the payment panel is laid out. For example, with the map at 400 and 900
        // wide and the customer frame at 1000, the closed panel gets min(900, 1000 - 400 - 7) =
        // 593, which ends 7 short of the frame.
        const int X = SSTMapaMesas->x(), RW = SSTMapaMesas->width(), H = height();
        int ancho = RW;
        // The delivery's customer frame sits at the bottom right: only the closed panel (at the
        // bottom too) must stop short of it; the open panel ends above it and keeps its width, or
        // its keypad and states would be cut off.
        if (!abierto && FrmDomicilio->isVisible() && FrmDomicilio->x() > X) ancho = std::min(RW, FrmDomicilio->x() - X - 7);
        // While paying, the customer's frame leaves the cash notes' corner for the operations'
        // place, empty until the payment ends.
        if (abierto && FrmDomicilio->isVisible()) Poner(FrmDomicilio, 8, H - 138 - 8, 297, 138);
        // For a height of 900 the open panel fills 0 to 720, as the map does, and the closed one
        // takes 133 from 723 on. The strip of notes is placed at 722, so the closed panel and the
        // strip share one band at the bottom. The lower limits of zero keep a very small window
        // from giving a negative size.
        return abierto ? QRect(X, 0, std::max(ancho, 0), std::max(SSTMapaMesas->height(), 0)) : QRect(X, H - 177, std::max(ancho, 0), 133);
    };
    p.Comensales = [this] { return SSTMapaMesas->Comensales(); };
    p.BordeCuenta = [this] { return cuentaPanel_->BordeDerecho(); };
    p.EnfocarCuenta = [this] { cuentaPanel_->Enfocar(); };
    pago_ = new PanelPagoMostrador(kPantallaFrmPedidoMostrador, logica_, std::move(p), this);
    frmPrincipalPago = pago_;
    // The strip of notes is not inside the panel but beside it, as a child of this screen, so
    // hiding frmPrincipalPago does not hide it. VistaCambiada for that reason lists both.
    frmBilletes = pago_->Billetes();
    // The panel does not close itself: its "x" only sends a signal, and the question about unsent
    // lines is asked here, where the account is known.
    connect(pago_, &PanelPagoMostrador::CerrarPulsado, this,
            LimiteErrores::Accion(kPantallaFrmPedidoMostrador, QStringLiteral("BtnCerrarPanel_Click"), this, &frmPedidoMostrador::BtnCerrarPanel_Click));
    // The quantity box is built by the payment panel, at the end of the notes' strip, but it edits
    // the account's last line. Its keys are therefore given to the account panel, which requires
    // that both panels exist by now.
    cuentaPanel_->AtenderCantidad(pago_->CajaCantidad());
}

void frmPedidoMostrador::ConstruirMapa() {
    PanelMesasMostrador::Pantalla p;
    p.NuevoPedido = [this] { NuevoPedido(); };
    p.CargarCuenta = [this] { CargarCuenta(); };
    p.ConfirmarDescarte = [this] { return ConfirmarDescarte(); };
    p.EnviarA = [this](const QString& mesa, const QString& comensales) { EnviarA(mesa, comensales); };
    p.MostrarCatalogo = [this](bool visible) { MostrarCatalogo(visible); };
    p.MapaMostrado = [this] {
        // Showing the map may leave it over the customer frame, which occupies the same corner;
        // raising the frame keeps the customer readable.
        if (FrmDomicilio->isVisible()) FrmDomicilio->raise();
    };
    p.MesaElegida = [this](bool editar) {
        cuentaPanel_->OcultarTraslado();
        ButtonImprimirCuenta->hide();
        LabelTituloCategoria->hide();
        // The title and the transfer controls go in both cases. When a stored account is to be
        // edited, the means and the detail of the previous account go as well, since they would
        // still speak of that account.
        if (editar) {
            frmPrincipalPago->hide();
            cuentaPanel_->OcultarDetalle();
        }
    };
    p.OcultarPago = [this] { frmPrincipalPago->hide(); };
    p.OcultarPista = [this] { cuentaPanel_->OcultarPista(); };
    p.PunteroSobreMesa = [this](QPushButton* mesa) { MatComMesas_MouseMove(mesa); };
    p.Empleado = [this](const QString& labor) {
        // The map wants the name and not the id. It is cleared first so that an entry of dialogos
        // that is empty, or that sets no name, gives an empty answer and not the employee of an
        // earlier question.
        EmpleadoNombre.clear();
        if (dialogos.Empleado) dialogos.Empleado(labor);
        return EmpleadoNombre;
    };
    SSTMapaMesas = new PanelMesasMostrador(kPantallaFrmPedidoMostrador, logica_, std::move(p), this);
}

void frmPedidoMostrador::ConstruirDescuentos() {
    descuentos_ = new PanelDescuentos(this);
    // The handler's type is left open because some of the signals carry the index of the button
    // pressed and others carry nothing; one helper wraps both kinds in the error boundary.
    const auto accion = [this](const QString& nombre, auto f) { return LimiteErrores::Accion(kPantallaFrmPedidoMostrador, nombre, f); };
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
    mensaje_ = new PanelMensajeImpresora(kPantallaFrmPedidoMostrador, this);
    // With no keyboard installed the text comes back as it went in, so the message being written
    // is not lost.
    mensaje_->Teclado = [this](const QString& t) { return dialogos.Teclado ? dialogos.Teclado(t) : t; };
}

void frmPedidoMostrador::ConstruirOtros() {
    FrmDomicilio = new PanelClienteCuenta(this);
    connect(FrmDomicilio, &PanelClienteCuenta::RegistrarPulsado, this,
            LimiteErrores::Accion(kPantallaFrmPedidoMostrador, QStringLiteral("CmdRegisDomis_Click"), this, &frmPedidoMostrador::CmdRegisDomis_Click));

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
        // One hidden grid per held account, filled by RefrescarEspera. The single row it starts
        // with is the place of the headings, and the columns are those of the account model that
        // come before ColPImpuesto.
        FlexEspera[i] = new QTableWidget(1, ModeloCuenta::ColPImpuesto, this);
        FlexEspera[i]->setObjectName(QStringLiteral("FlexEspera_%1").arg(i));
        FlexEspera[i]->hide();
    }
}

// ---------------------------------------------------------------- set-up and activation

void frmPedidoMostrador::Form_Load() {
    // While this is set, resizeEvent does nothing and NuevoPedido asks for no focus. Loading can
    // therefore fill the panels before the window has its real size, and the first layout waits
    // for Form_Activate.
    logica_.ActivacionPendiente = true;
    // The sellable list may be older than the catalogue (changed by another station meanwhile).
    logica_.VersionCatalogo = Catalogo::VersionCatalogo(ConexionBD());
    ProductosVentaAlDia(ConexionBD(), logica_.VersionCatalogo);
    DAO_Productos productos;
    logica_.NombresGrupos = productos.getGrupos();
    // With no groups in the catalogue, one nameless entry takes their place, so the list that
    // CargarGrupos works on is not empty.
    if (logica_.NombresGrupos.isEmpty()) logica_.NombresGrupos << QString();
    catalogo_->CargarGrupos();
    CargarCategoriasGrupo(logica_.NombresGrupos.value(0));
    // "0" is the account of a sale that has no table yet. NuevoPedido goes back to the same value
    // for each new order.
    cuenta_.Estado().MesaActual = QStringLiteral("0");
    const QStringList todas = productos.getCategorias(QString());
    DAO_XX0100 conf;
    logica_.CategoriasHoraFeliz = conf.getCategoriasHoraFeliz();
    logica_.ConveniosHoy = conf.getDtoConvenioNombres(true);
    logica_.CategoriasBloqueadas = conf.getCategoriasBloqueadas();
    // value(0) gives an empty name when there are no categories, where indexing the list would
    // fail. The blocked and happy hour categories are read before this call, so they are known
    // when the first buttons are built.
    CargarProductosCategoria(todas.value(0));
    logica_.LineasTraslado.clear();
    if (logica_.DomicilioRegistrado) ListarDomiciliosPendientes();
    FrmAdicional->hide();
    cuenta_.RecetasVariables = DAO_Rzs().ProductosConRecetaVariable();
    CargarBotonesMediosPago();
    pago_->CargarCortesias(SegundaConfiguracion().ConceptosCortesias);
    AnchoColumnasCuenta();
    // The day's agreements may come as an empty list or as a list whose first name is empty, and
    // both mean none. The order of the two tests matters, because first() may not be called on an
    // empty list. The discount panel gets its taller size only when there are agreement buttons to
    // hold.
    const bool conConvenios = !logica_.ConveniosHoy.isEmpty() && !logica_.ConveniosHoy.first().isEmpty();
    descuentos_->resize(340, conConvenios ? Px(5200) : Px(3650));
    descuentos_->CargarConvenios(logica_.ConveniosHoy);
}

void frmPedidoMostrador::showEvent(QShowEvent* e) {
    // The first show sizes the window and activates the screen. A later one only brings the
    // catalogue up to date: it does not start a new order, so a sale in hand when the window was
    // hidden is still there.
    QWidget::showEvent(e);
    if (!logica_.ActivacionPendiente) {
        // Shown again: what changed in the catalogue while it was hidden is on it at once.
        Pulsar(QStringLiteral("Form_Activate"), [this] { catalogo_->AlDiaConCatalogo(); });
        return;
    }
    // Without a window manager nothing maximizes the window: it takes the screen's free area
    // itself before the first layout.
    if (windowState() & Qt::WindowMaximized) OcuparPantalla();
    // The activation follows the sizing because Form_Resize reads the window's width and height.
    // The resize that OcuparPantalla causes is ignored meanwhile, as the activation is still
    // pending, so the screen is not laid out twice.
    Pulsar(QStringLiteral("Form_Activate"), [this] { Form_Activate(); });
}

void frmPedidoMostrador::OcuparPantalla() {
    const QRect area = controles::AreaDisponible(*this);
    if (area.isEmpty()) return;
    // The design's least size, but never more than the screen has.
    setMinimumSize(std::min(1000, area.width()), std::min(700, area.height()));
    // The minimum had to be lowered first, or Qt would hold the window to the constructor's 1000
    // by 700. A screen of 800 by 600 free ends with both minimum and window at 800 by 600; one of
    // 1366 by 768 keeps the 1000 by 700 minimum and fills the screen.
    setGeometry(area);
}

void frmPedidoMostrador::cmdSalir_Click() { close(); }

// Only the first activation lays the screen out and starts a new order.
void frmPedidoMostrador::Form_Activate() {
    if (!logica_.ActivacionPendiente) return;
    // The mark is cleared before the work and not after it, because NuevoPedido places the focus
    // only when no activation is pending, and resizes from here on must be attended.
    logica_.ActivacionPendiente = false;
    Form_Resize();
    NuevoPedido();
}

void frmPedidoMostrador::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // Sizes that arrive before the first activation are provisional, and Form_Activate does the
    // whole layout by itself.
    if (logica_.ActivacionPendiente) return;
    Pulsar(QStringLiteral("Form_Resize"), [this] { Form_Resize(); });
}

// ---------------------------------------------------------------- layout

void frmPedidoMostrador::Form_Resize() {
    // The layout hangs from the operations frame at the bottom left: the message button sits above
    // it, the account ends there, and the exit button fills what is left of that row. Each step
    // reads the geometry set by earlier ones, so the order of the calls is part of the result.
    const int W = width(), H = height();
    // Six rows of 48 and a margin of 6 give 294, which matches the button grid built in
    // ConstruirOperaciones.
    const int opAlto = 6 * 48 + 6;
    Poner(FrameOperaciones, 8, H - opAlto - 8, kAnchoGrilla, opAlto);
    Poner(imgMensaje, 8 + kAnchoGrilla - 100, FrameOperaciones->y() - kAltoBoton - 4, 100, kAltoBoton);
    cuentaPanel_->Ubicar(FrameOperaciones->y() - kAltoBoton - 4);
    const QRect detalle = cuentaPanel_->LugarDetalle();
    // The exit button fills the gap between the detail button and the message button, 4 away from
    // each. With the detail's right() at 149 and the message at 300, it starts at 154 and is 300 -
    // 149 - 9 = 142 wide, ending at 296. LugarDetalle is valid only after Ubicar has placed the
    // account panel.
    Poner(cmdSalir, detalle.right() + 5, detalle.y(), imgMensaje->x() - detalle.right() - 9, kAltoBoton);
    // This is the customer frame's usual place. While a payment is open, laying out the payment
    // panel further down moves it to the left, so this line must stay before that call.
    Poner(FrmDomicilio, FrameOperaciones->x() + FrameOperaciones->width(), H - 138 - 8, 297, 138);
    Poner(FrmEspera, 150, 2, 5 * 44, kAltoBoton + 2);
    Poner(mensaje_, FrameOperaciones->x(), FrameOperaciones->y(), kAnchoGrilla, opAlto);

    // Everything to the right of the account grid shares this left edge and width: catalogue, map,
    // payment panel and notes.
    const int X = 8 + kAnchoGrilla + 8, RW = W - X - 12;
    catalogo_->Distribuir(X, RW, H);
    Poner(SSTMapaMesas, X, 0, RW, H - 180);
    if (!SegundaConfiguracion().ComandaMesaVariable && SSTMapaMesas->TieneZonas()) SeleccionarZona(0);
    // The panel keeps the state it had, open or closed. Its place is computed from the map's
    // geometry, so it has to follow the map's own placement just above.
    LayoutPanelPago(logica_.PanelPagoAbierto);
    pago_->UbicarBilletes(QRect(X, H - 178, RW, 133));
    Poner(descuentos_, FrameOperaciones->x() + FrameOperaciones->width() + 4, FrameOperaciones->y() - 100, 340, descuentos_->height());
    SSTMapaMesas->UbicarComensales(QRect(kAnchoGrilla + 33, 33, 212, 312));
    AjustarGrillaCuenta();
}

void frmPedidoMostrador::LayoutPanelPago(bool abierto) { pago_->LayoutPanelPago(abierto); }

void frmPedidoMostrador::AjustarGrillaCuenta() { cuentaPanel_->AjustarGrillaCuenta(); }
void frmPedidoMostrador::AnchoColumnasCuenta() { cuentaPanel_->AnchoColumnasCuenta(); }

// ---------------------------------------------------------------- catalogue

void frmPedidoMostrador::cmdGrupos_Click(int i) { catalogo_->cmdGrupos_Click(i); }
void frmPedidoMostrador::CargarCategoriasGrupo(const QString& grupo) { catalogo_->CargarCategoriasGrupo(grupo); }
void frmPedidoMostrador::ButtonCategoria_Click(int i) { catalogo_->ButtonCategoria_Click(i); }
void frmPedidoMostrador::CargarProductosCategoria(const QString& categoria) { catalogo_->CargarProductosCategoria(categoria); }
void frmPedidoMostrador::CargarBotonesProductos() { catalogo_->CargarBotonesProductos(); }
void frmPedidoMostrador::MoverSeleccionProducto(int tecla) { catalogo_->MoverSeleccionProducto(tecla); }
void frmPedidoMostrador::MarcarProductoSeleccionado() { catalogo_->MarcarProductoSeleccionado(); }
void frmPedidoMostrador::ButtonProducto_Click(int i) { catalogo_->ButtonProducto_Click(i); }
// This goes straight to the engine, which changes the account without touching the grid. The
// shortcut and the catalogue callback that call it therefore refresh the totals afterwards.
void frmPedidoMostrador::CargarAcompanamientos() { cuenta_.CargarAcompanamientos(); }
void frmPedidoMostrador::PreferenciasAutomaticas() { catalogo_->DetalleUltimaLinea(logica_.NombreBotonPulsado); }

// ---------------------------------------------------------------- account

void frmPedidoMostrador::CalcularTotalesCuenta() { cuentaPanel_->CalcularTotalesCuenta(); }
void frmPedidoMostrador::RefrescarTotales() { cuentaPanel_->RefrescarTotales(); }
void frmPedidoMostrador::msgProductosCuenta_Click(int fila) { cuentaPanel_->msgProductosCuenta_Click(fila); }
void frmPedidoMostrador::msgProductosCuenta_MouseDown(int fila) { cuentaPanel_->msgProductosCuenta_MouseDown(fila); }
void frmPedidoMostrador::msgProductosCuenta_DblClick(int fila) { cuentaPanel_->msgProductosCuenta_DblClick(fila); }
void frmPedidoMostrador::Text2_Click() { cuentaPanel_->Text2_Click(); }
void frmPedidoMostrador::Text2_KeyUp(int tecla) { cuentaPanel_->Text2_KeyUp(tecla); }
void frmPedidoMostrador::TxtOp_Enter() { cuentaPanel_->TxtOp_Enter(); }
void frmPedidoMostrador::CargarCuenta() { cuentaPanel_->CargarCuenta(); }
void frmPedidoMostrador::CargarCuentaMesa(int mesa) { cuentaPanel_->CargarCuentaMesa(mesa); }
void frmPedidoMostrador::Lblmas_Click() { cuentaPanel_->Lblmas_Click(); }
void frmPedidoMostrador::txtDescuentoRegistroComanda_LostFocus() { cuentaPanel_->txtDescuentoRegistroComanda_LostFocus(); }
void frmPedidoMostrador::cmdTrasladoProducto_Click(int i) { cuentaPanel_->cmdTrasladoProducto_Click(i); }

// The account in hand is sent to the table it already belongs to; the map uses EnviarA directly
// when the table is another one.
void frmPedidoMostrador::RegistrarPedido() { EnviarA(cuenta_.Estado().MesaActual); }

void frmPedidoMostrador::EnviarA(const QString& mesa, const QString& comensales) {
    // The value is added up before sending, because sending changes which lines still count as
    // unsent. With two unsent lines of 12000 and 8000, ValorPedido becomes 20000 if at least one
    // line was sent, and zero if none was, so no value is left over from an earlier order.
    Moneda valor;
    for (const auto& l : cuenta_.Modelo().NoEnviadas()) valor += l.Valor;
    const int enviadas = envio_.RegistrarPedido(cuenta_.Modelo(), mesa, cuenta_.Acompanamientos, logica_.IdClienteCuenta, comensales);
    logica_.ValorPedido = enviadas > 0 ? valor : Moneda();
}

// ---------------------------------------------------------------- new order, keys, rights

void frmPedidoMostrador::NuevoPedido() {
    // The engine is emptied first and the panels afterwards, since they redraw from it. Nothing is
    // asked here: unsent lines are lost, so an action of the user that may throw a sale away has
    // to call ConfirmarDescarte first.
    cuenta_.NuevoPedido();
    FlexOpciones->clearContents();
    FlexOpciones->setRowCount(0);
    SSTMapaMesas->VaciarCliente();
    // The payment forgets its amounts and rows together with the account, or the next customer's
    // bill would start with what the last one handed over.
    pago_->Reiniciar();
    FrameOperaciones->show();
    cmdEditarMesas->show();
    BotonVentasMesa->hide();
    BotonCantidad->show();
    BotonDomicilios->show();
    cuenta_.Estado().MesaActual = QStringLiteral("0");
    cuentaPanel_->Vaciar();
    FrmDomicilio->Vaciar(QStringLiteral("Nombre"));
    // Each new order sells from the catalogue as it is now; the rebuild loads the products too.
    if (!catalogo_->AlDiaConCatalogo()) CargarBotonesProductos();
    MostrarCatalogo(true);
    // The map is hidden after the catalogue is shown because the two share the same area. A caller
    // that wants the map after a new order has to ask for it once this function is done.
    SSTMapaMesas->hide();
    RefrescarEspera();
    FrmAdicional->hide();
    ButtonImprimirCuenta->hide();
    cuenta_.Estado().IdClienteDomicilio.clear();
    logica_.IdClienteCuenta = 0;
    SSTMapaMesas->OcultarComensales();
    // The rights come after the buttons above are shown without asking for them, and hide again
    // those the user may not use. This call can also leave the screen on the table map, so showing
    // the catalogue after it would undo that.
    AplicarPermisos();
    AjustarGrillaCuenta();
    // The keyboard goes back to the box that drives the products, so the next order can be taken
    // with the arrow keys alone.
    if (!logica_.ActivacionPendiente && isVisible()) txtDesplazamientoProductos->setFocus();
}

void frmPedidoMostrador::MostrarCatalogo(bool visible) {
    frmProductos->setVisible(visible);
    frmCategorias->setVisible(visible);
    LabelTituloCategoria->setVisible(visible);
    // The groups row is the exception: it stays hidden when there are no groups to choose from,
    // even with the rest of the catalogue in view.
    frmGrupos->setVisible(visible && catalogo_->TieneGrupos());
}

void frmPedidoMostrador::RefrescarEspera() {
    bool alguna = false;
    const QStringList cab = ModeloCuenta::Encabezados();
    for (int i = 0; i < CuentaEnCurso::kCuentasEspera; ++i) {
        QTableWidget* g = FlexEspera[i];
        g->clearContents();
        // A null pointer means that the slot holds no account; its grid is cut down to the row of
        // headings, already cleared of the account it may have shown before.
        const std::vector<LineaCuenta>* lineas = cuenta_.LineasEspera(i);
        if (!lineas) {
            g->setRowCount(1);
        } else {
            // A passing model turns the stored lines into cell texts, so a held account reads
            // exactly as it would in the account model, with the same number of decimals.
            ModeloCuenta m;
            m.FijarDecimales(SegundaConfiguracion().FacturacionDecimales ? 2 : 0);
            m.Cargar(*lineas);
            // Row 0 is for the headings and line f goes to row f + 1: an account of three lines
            // takes four rows. The grid owns the items it is given, and clearContents deletes the
            // old ones.
            g->setRowCount(m.rowCount() + 1);
            for (int c = 0; c < g->columnCount(); ++c) {
                g->setItem(0, c, new QTableWidgetItem(cab.value(c)));
                for (int f = 0; f < m.rowCount(); ++f) g->setItem(f + 1, c, new QTableWidgetItem(m.data(m.index(f, c)).toString()));
            }
        }
        CmdEsp[i]->setVisible(cuenta_.EsperaOcupada(i));
        alguna = alguna || cuenta_.EsperaOcupada(i);
    }
    // The strip is shown when at least one slot is taken, so it takes no room on a screen without
    // held accounts.
    FrmEspera->setVisible(alguna);
}

void frmPedidoMostrador::AplicarPermisos() {
    // For a user limited to stored tables this calls EditarMesas and not cmdEditarMesas_Click. The
    // handler would start a new order, whose last steps come back here, and the two would call
    // each other without end.
    const auto& u = UsuarioSesion();
    // A user who may not register orders works on the stored tables only.
    if (!u.FuncionActiva(QStringLiteral("Registrar Comandas"))) EditarMesas();
    // Visibility is set both ways at each new order, so a change of user or of rights is seen from
    // the next order on. The handlers still check the right when they run.
    BotonAbrirCajon->setVisible(Puede(Accion::AbrirCajon));
    BotonDescuentos->setVisible(Puede(Accion::Descuento));
    BotonDomicilios->setVisible(Puede(Accion::Domicilio));
    BtnCaja->setVisible(Puede(Accion::Caja));
}

void frmPedidoMostrador::TeclaAtajo(int tecla) {
    // An open discount panel disables the grid, and a shortcut may lead away from that panel, so
    // the grid is enabled again before the key is attended.
    cuentaPanel_->Grilla()->setEnabled(true);
    // One key may stand for several steps, run in the order given. The list is worked out once,
    // from the account as it was when the key was pressed, so a step that empties the account does
    // not change the steps that follow it.
    for (LogicaPedidoMostrador::Atajo a : LogicaPedidoMostrador::TeclaAtajo(tecla, !cuenta_.Modelo().Vacia(), cuenta_.CantidadProducto)) {
        switch (a) {
        case LogicaPedidoMostrador::Atajo::NuevoPedido: if (ConfirmarDescarte()) NuevoPedido(); break;
        // A key is refused as the button would be; a button hidden for another reason (the
        // account enlarged, a panel open) keeps its key idle.
        case LogicaPedidoMostrador::Atajo::Descuentos: if (ExigirMostrador(Accion::Descuento) && BotonDescuentos->isVisible()) BotonDescuentos_Click(); break;
        case LogicaPedidoMostrador::Atajo::Cantidad: BotonCantidad_Click(); break;
        case LogicaPedidoMostrador::Atajo::VentasMesa: BotonVentasMesa_Click(); break;
        case LogicaPedidoMostrador::Atajo::MedioPagoTeclado: SeleccionarMedioPagoTeclado(); break;
        case LogicaPedidoMostrador::Atajo::FocoCategorias: txtDesplazamientoCategorias->setFocus(); break;
        case LogicaPedidoMostrador::Atajo::Cajon: if (ExigirMostrador(Accion::AbrirCajon) && BotonAbrirCajon->isVisible()) BotonAbrirCajon_Click(); break;
        case LogicaPedidoMostrador::Atajo::Domicilios: if (ExigirMostrador(Accion::Domicilio) && BotonDomicilios->isVisible()) BotonDomicilios_Click(); break;
        // The side dishes change only the engine's lines, so the refresh must follow in the same
        // step or the grid and the total would stay behind.
        case LogicaPedidoMostrador::Atajo::Acompanamientos: CargarAcompanamientos(); RefrescarTotales(); break;
        }
    }
}

bool frmPedidoMostrador::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int tecla = TeclaMostrador(*static_cast<QKeyEvent*>(e));
        if (o == txtDesplazamientoProductos) {
            Pulsar(QStringLiteral("txtDesplazamientoProductos_KeyDown"), [&] { txtDesplazamientoProductos_KeyDown(tecla); });
            // The key is consumed even when it maps to none, so the box gathers no text and the
            // arrows do not reach other widgets. The focus events below are let through, because
            // the box still needs them.
            return true;
        }
        if (o == txtDesplazamientoCategorias) {
            Pulsar(QStringLiteral("txtDesplazamientoCategorias_KeyDown"), [&] { txtDesplazamientoCategorias_KeyDown(tecla); });
            return true;
        }
    }
    // The category marker is bright while the arrow keys drive the categories.
    if (o == txtDesplazamientoCategorias && e->type() == QEvent::FocusIn) txtDesplazamientoCategorias_GotFocus();
    if (o == txtDesplazamientoCategorias && e->type() == QEvent::FocusOut) txtDesplazamientoCategorias_LostFocus();
    if (o == Picture2 && e->type() == QEvent::MouseMove) Pulsar(QStringLiteral("Picture2_MouseMove"), [this] { Picture2_MouseMove(); });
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
    if (LogicaPedidoMostrador::OcultaPistaTraslado(cuenta_.Estado().MesaActual)) cuentaPanel_->OcultarPista();
}

// The pointer over another table tells that the right button moves the account there.
void frmPedidoMostrador::MatComMesas_MouseMove(QPushButton* mesa) {
    if (!mesa) return;
    cuentaPanel_->PistaSobreMesa(mesa);
    // With the map in view the focus follows the pointer to the table. While the map is hidden it
    // is left alone, so it is not taken from the box the cashier is using.
    if (SSTMapaMesas->isVisible()) mesa->setFocus();
}

void frmPedidoMostrador::cmdPagoTotal_KeyDown(int tecla) { pago_->cmdPagoTotal_KeyDown(tecla); }
void frmPedidoMostrador::FlexMultipago_GotFocus() { pago_->FlexMultipago_GotFocus(); }

void frmPedidoMostrador::TxtPago_KeyPress(int tecla) { pago_->TxtPago_KeyPress(tecla); }

void frmPedidoMostrador::TextDetalleDomicilio_KeyPress(const QString& texto) { SSTMapaMesas->TextDetalleDomicilio_KeyPress(texto); }
void frmPedidoMostrador::MatComMesas_MouseUp(const QString& mesa, Qt::MouseButton boton) { SSTMapaMesas->MatComMesas_MouseUp(mesa, boton); }

void frmPedidoMostrador::Command4_Click() {
    if (ConfirmarDescarte()) NuevoPedido();
}

bool frmPedidoMostrador::ConfirmarDescarte() {
    // Only lines not yet sent count, as the sent ones are stored with their table. An empty text
    // means that there is nothing to ask about, and the answer is then yes without a message.
    // Accounts on hold are left out because a new order does not touch them.
    const QString pregunta = LogicaPedidoMostrador::TextoDescartarVenta(static_cast<int>(cuenta_.Modelo().NoEnviadas().size()));
    return pregunta.isEmpty() || ModuleMsg::MsgCaja(pregunta, IconoMensaje::Pregunta, BotonesMensaje::SiNo,
                                                    PrimeraConfiguracion().NombreEstablecimiento) == RespuestaMensaje::Si;
}

void frmPedidoMostrador::BtnCerrarPanel_Click() {
    // The "x" throws the sale in hand away: lines not yet sent are asked about first.
    if (ConfirmarDescarte()) NuevoPedido();
}

bool frmPedidoMostrador::ConfirmarSalida() {
    // Leaving puts more at risk than a new order, so the held accounts are counted too, with one
    // number of lines for each occupied slot. With three lines in the first slot and one in the
    // third, the list is 3 and 1, and the unsent lines of the current sale are passed apart.
    std::vector<int> espera;
    for (int i = 0; i < CuentaEnCurso::kCuentasEspera; ++i)
        if (const auto* lineas = cuenta_.LineasEspera(i); lineas && !lineas->empty()) espera.push_back(static_cast<int>(lineas->size()));
    const QString pregunta = LogicaPedidoMostrador::TextoSalidaConPerdida(espera, static_cast<int>(cuenta_.Modelo().NoEnviadas().size()));
    if (pregunta.isEmpty()) return true;
    return ModuleMsg::MsgCaja(pregunta, IconoMensaje::Pregunta, BotonesMensaje::SiNo, PrimeraConfiguracion().NombreEstablecimiento) == RespuestaMensaje::Si;
}

void frmPedidoMostrador::closeEvent(QCloseEvent* e) {
    // A failure while asking keeps the screen: its accounts are not thrown away on a guess.
    bool salir = false;
    // The answer comes out through the captured variable, since Pulsar's own result tells of the
    // action and not of what the user chose.
    Pulsar(QStringLiteral("Form_QueryUnload"), [this, &salir] { salir = ConfirmarSalida(); });
    if (salir) QWidget::closeEvent(e);
    else e->ignore();
}
void frmPedidoMostrador::CommandReiniciar_Click() {
    if (ConfirmarDescarte()) NuevoPedido();
}
void frmPedidoMostrador::ButtonZona_Click(int i) { SeleccionarZona(i); }
void frmPedidoMostrador::frmMediosPago_Resize() { pago_->RelayoutMediosPago(); }

// The row under the pointer stands out in cyan and becomes the current one.
void frmPedidoMostrador::FlexPreferencias_MouseMove(int fila) { catalogo_->FlexPreferencias_MouseMove(fila); }

void frmPedidoMostrador::ResumenPago(QLineEdit* caja, QTableWidget* grilla) { pago_->ResumenPago(caja, grilla); }
void frmPedidoMostrador::UbicarEditorGrilla(QLineEdit* caja, QTableWidget* grilla, int tecla) { pago_->UbicarEditorGrilla(caja, grilla, tecla); }

void frmPedidoMostrador::PintarFondoProductos() { catalogo_->PintarFondoProductos(); }

void frmPedidoMostrador::AbrirPreferencias(const QString& clave1, const QString& clave2, QWidget* boton) {
    catalogo_->AbrirPreferencias(clave1, clave2, boton);
}
void frmPedidoMostrador::FlexPreferencias_Click(int fila) { catalogo_->FlexPreferencias_Click(fila); }
void frmPedidoMostrador::Txtoo1_Enter() { catalogo_->Txtoo1_Enter(); }

void frmPedidoMostrador::cmdPreferencias_Click() {
    if (logica_.prefiere < 0 || logica_.prefiere >= static_cast<int>(logica_.ProductosBotones.size())) return;
    // The index has just been checked because there may be no marked product, or the buttons may
    // have been rebuilt with fewer of them. The detail goes to the account's last line, using the
    // name of the marked button's product.
    catalogo_->DetalleUltimaLinea(logica_.ProductosBotones[static_cast<size_t>(logica_.prefiere)].NombreProducto);
}

void frmPedidoMostrador::BotonCantidad_Click() {
    if (cuenta_.Modelo().Vacia() || !dialogos.Cantidad) return;
    const double q = dialogos.Cantidad(cuenta_.Modelo().Linea(cuenta_.Modelo().Cantidad() - 1).Cantidad);
    // Zero or a negative number changes nothing: a line is not removed by this road.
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
    if (!ExigirMostrador(Accion::ImprimirPreCuenta)) return;
    if (cuenta_.Modelo().Vacia()) return;
    // The copy is printed before the map is shown, while MesaActual still names the account on
    // screen.
    ImprimirCuenta();
    MostrarMesasPendientes();
}

void frmPedidoMostrador::ImprimirCuenta() { cuenta_.ImprimirCuenta(cuenta_.Estado().MesaActual); }

void frmPedidoMostrador::PagarConPrepago() { pago_->PagarConPrepago(); }
void frmPedidoMostrador::ctrListaReservas_Click(Moneda deposito) { pago_->ctrListaReservas_Click(deposito); }

// ---------------------------------------------------------------- deliveries and held accounts

void frmPedidoMostrador::BotonDomicilios_Click() {
    if (!ExigirMostrador(Accion::Domicilio)) return;
    if (!dialogos.Domicilios) return;
    const ClienteElegido c = dialogos.Domicilios();
    // Both an id and a name are required. Closing the dialog without choosing leaves the current
    // customer and the account as they were.
    if (c.id != 0 && !c.nombre.trimmed().isEmpty()) {
        logica_.IdClienteCuenta = c.id;
        // The customer is kept twice, as a number for the screen's logic and as a text in the
        // account's state. NuevoPedido clears both, and a change to one must be made to the other.
        cuenta_.Estado().IdClienteDomicilio = QString::number(c.id);
        SSTMapaMesas->MostrarDetalleDomicilio(QString());
        FrmDomicilio->Mostrar(c.nombre, c.telefono, c.direccion, true);
        FrmDomicilio->raise();
        cuenta_.ModoDomicilio = true;
        // The customer frame has just become visible and takes width from the closed payment
        // panel, so the panel is laid out again after it and not before.
        LayoutPanelPago(logica_.PanelPagoAbierto);
        // The totals are worked out once the delivery mode is set, so they are those of a
        // delivery.
        CalcularTotalesCuenta();
    }
    if (isVisible()) txtDesplazamientoProductos->setFocus();
}

void frmPedidoMostrador::CmdRegisDomis_Click() {
    if (!ExigirMostrador(Accion::Domicilio)) return;
    // The customer comes first and the lines second: without a customer the frame is hidden so
    // that it is chosen again, and without lines the frame stays, since only products are missing.
    if (logica_.IdClienteCuenta <= 0) {
        ModuleMsg::MsgCaja(QStringLiteral("Hay una incomsistencia en el Usuario del Domicilio, por favor vuelva a seleccionarlo"),
                           IconoMensaje::Informacion, BotonesMensaje::Aceptar, PrimeraConfiguracion().NombreEstablecimiento);
        FrmDomicilio->hide();
        return;
    }
    if (cuenta_.Modelo().NoEnviadas().empty()) {
        ModuleMsg::MsgCaja(QStringLiteral("No hay productos seleccionados para el domicilio"), IconoMensaje::Advertencia,
                           BotonesMensaje::Aceptar, PrimeraConfiguracion().NombreEstablecimiento);
        return;
    }
    // The delivery is stored from the account and the customer in hand, so this must come before
    // NuevoPedido, which clears both. The list of pending deliveries goes last because NuevoPedido
    // hides the map, and so that the new delivery is in it.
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
    // A stored account gets its customer in the database at once. A sale not stored yet keeps the
    // id in memory, and EnviarA passes it along when the lines are sent.
    if (logica_.ModoPantalla == kModoEditar && !EsCuentaNueva(cuenta_.Estado().MesaActual))
        DAO_Comandas().setClienteFactura(logica_.IdClienteCuenta, 0, cuenta_.Estado().MesaActual);
}

void frmPedidoMostrador::CmdEspera_Click() {
    // An account is held whole or not at all. Of three lines with one already sent, two are
    // unsent, two is not three, and the account is left where it is; the sale must also have no
    // table yet.
    if (cuenta_.Modelo().Vacia()) return;
    // Only a sale not yet sent is held: a stored account stays where it is.
    if (!EsCuentaNueva(cuenta_.Estado().MesaActual) || !cuenta_.Modelo().NoEnviadas().size() ||
        cuenta_.Modelo().NoEnviadas().size() != static_cast<size_t>(cuenta_.Modelo().Cantidad()))
        return;
    // The screen is emptied only when the engine did keep the account. If it refuses, the sale
    // stays in hand and no line is lost.
    if (cuenta_.PonerEnEspera()) NuevoPedido();
    RefrescarEspera();
}

void frmPedidoMostrador::CmdEsp_Click(int i) {
    if (!cuenta_.EsperaOcupada(i)) return;
    // The recovered account takes the place of the current one, so a sale in hand is not
    // overwritten: the cashier has to finish it or put it on hold first.
    if (!cuenta_.Modelo().Vacia()) {
        ModuleMsg::MsgAviso(QStringLiteral("Termine o ponga en espera la venta actual antes de recuperar otra."), PrimeraConfiguracion().NombreEstablecimiento);
        return;
    }
    cuenta_.RecuperarEspera(i);
    // The mode is set before the totals are refreshed, because TotalesMostrados looks at it to
    // offer sending the sale to a table.
    logica_.ModoPantalla = kModoFacturar;
    cuentaPanel_->Grilla()->show();
    RefrescarTotales();
    // The slot has been given up, so its button goes, and the whole strip with it when no other
    // account is on hold.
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
    // Editing the stored tables starts from an empty account: unsent lines are asked about first.
    if (!ConfirmarDescarte()) return;
    // The new order goes before EditarMesas: it shows the catalogue and hides the map, which is
    // the opposite of what editing the tables needs.
    NuevoPedido();
    logica_.DomicilioRegistrado = false;
    EditarMesas();
}

void frmPedidoMostrador::EditarMesas() {
    cuentaPanel_->OcultarPista();
    cuentaPanel_->OcultarDetalle();
    LabelTituloCategoria->hide();
    // A discount on the whole account belongs to the sale being left. It is cleared so that it
    // does not pass to the stored account opened next.
    cuenta_.DescuentoNivelCuenta = Moneda();
    logica_.ModoPantalla = kModoEditar;
    // The logic and the engine each keep the mode, and both are set together; changing one alone
    // would have the screen and the account work in different modes.
    cuenta_.ModoPantalla = kModoEditar;
    logica_.EstadoPago.clear();
    MostrarMesasPendientes();
}

void frmPedidoMostrador::BotonVentasMesa_Click() {
    if (!cuenta_.Modelo().Vacia() && !cuenta_.PuedeIrALaMesa())
        throw ErrorAviso(kVentaSoloMostrador);
    // The check above throws before anything has changed, so a refused sale stays as it was and
    // the boundary tells the reason. From here on the button has two uses: with an empty account
    // it opens the stored tables for editing, and with lines it keeps the sale so that a table can
    // be chosen for it.
    if (cuenta_.Modelo().Vacia()) {
        logica_.ModoPantalla = kModoEditar;
        logica_.EstadoPago.clear();
        BotonVentasMesa->hide();
    } else {
        logica_.ModoPantalla = kModoFacturar;
    }
    cuenta_.ModoPantalla = logica_.ModoPantalla;
    MostrarCatalogo(false);
    cuentaPanel_->OcultarDetalle();
    if (!cuenta_.Modelo().Vacia()) BotonVentasMesa->show();
    frmPrincipalPago->hide();
    // Hiding the widget is not enough. With this mark left on, TotalesMostrados would take the
    // panel for open and would not bring the closed means back.
    logica_.PanelPagoAbierto = false;
    MostrarMesasPendientes();
}

void frmPedidoMostrador::OcultarVentasMesa() { BotonVentasMesa->hide(); }

void frmPedidoMostrador::ConvertirCuentaCortesia() {
    DAO_Comandas().ConvertirCortesia(cuenta_.Estado().MesaActual, logica_.ConceptoCortesia, 0);
}

void frmPedidoMostrador::SSTMapaMesas_Click() { SSTMapaMesas->SSTMapaMesas_Click(); }

// ---------------------------------------------------------------- discounts, drawer, cash office

void frmPedidoMostrador::BotonDescuentos_Click() {
    if (!ExigirMostrador(Accion::Descuento)) return;
    if (cuenta_.Modelo().Vacia()) return;
    // The rest of the screen is disabled while the panel is open, so a tap beside it cannot add a
    // line or start a payment on a total about to change. CerrarPanelDescuento enables it all
    // again, so a way of closing the panel must pass through that function.
    for (QWidget* w : {frmProductos, frmPrincipalPago, FrameOperaciones, static_cast<QWidget*>(cuentaPanel_->Grilla())}) w->setEnabled(false);
    Frame2->setEnabled(false);
    // The panel opens 100 above the operations frame but not above the top of the window: with the
    // frame at 60 the difference would be -40, and 0 is used.
    descuentos_->Abrir(QPoint(FrameOperaciones->x() + FrameOperaciones->width() + 4, std::max(0, FrameOperaciones->y() - 100)),
                       SegundaConfiguracion().HoraFelizHabilitada);
}

void frmPedidoMostrador::CerrarPanelDescuento(bool vaciar) {
    descuentos_->Cerrar(vaciar);
    // This undoes what BotonDescuentos_Click disabled, whether or not a discount was applied. A
    // widget added to that list has to be added here too.
    for (QWidget* w : {frmProductos, frmPrincipalPago, FrameOperaciones, Frame2, static_cast<QWidget*>(cuentaPanel_->Grilla())}) w->setEnabled(true);
}

void frmPedidoMostrador::ButtonDescuento_Click(int i) {
    if (!ExigirMostrador(Accion::Descuento)) return;
    // The percentage is taken on the account's total at the time of the tap, so lines added later
    // do not make the amount grow.
    const Moneda valor = DescuentosCuenta::DescuentoPorcentaje(cuenta_.Estado().TotalCuenta, descuentos_->Porcentaje(i), true);
    // The amount is written in the panel as if it had been typed, in whole units and with its
    // concept, and then approved. A percentage thus passes the same reading and the same refusals
    // as an amount entered by hand.
    descuentos_->Escribir(QString::number(valor.Entero()), QStringLiteral("Descuento Especial"));
    cmdAprobarDescuento_Click();
}

void frmPedidoMostrador::cmdAprobarDescuento_Click() {
    if (!ExigirMostrador(Accion::Descuento)) {
        // Without the right the panel is closed and not just left, because the rest of the screen
        // is disabled while it is open.
        CerrarPanelDescuento(true);
        return;
    }
    // The reading gives no value when the text is not a valid amount. That case is told to the
    // cashier and does not reach the account, and the panel stays open with what was typed.
    const auto valor = LogicaPedidoMostrador::LeerDescuento(descuentos_->Valor());
    bool aprobado = false;
    if (!valor) DescuentosCuenta::AvisarRechazo(DescuentosCuenta::MotivoValorInvalido());
    else aprobado = cuenta_.ReemplazarDescuento(*valor, descuentos_->Concepto().trimmed());
    // A refused discount keeps the panel open over the products: the next taps correct the
    // amount or close it, and never add lines nobody asked for.
    if (aprobado) CerrarPanelDescuento(true);
    // The totals are shown again even after a refusal, so the screen reflects the account as the
    // engine left it.
    CalcularTotalesCuenta();
}

void frmPedidoMostrador::Command9_Click() { CerrarPanelDescuento(true); }

void frmPedidoMostrador::mbtnConvenios_Click(int i) {
    if (!ExigirMostrador(Accion::Descuento)) return;
    // The index comes from a button and the names from a list read at loading, so it is checked
    // against that list before use.
    if (i < 0 || i >= logica_.ConveniosHoy.size()) return;
    // The discount on the account is cleared first, so the agreement takes its place and is not
    // added to it. The panel then closes without clearing its boxes, unlike after an approved
    // amount.
    cuenta_.DescuentoNivelCuenta = Moneda();
    cuenta_.Descuentos().AplicarDescuentoConvenio(cuenta_.Modelo(), logica_.ConveniosHoy[i], logica_.ModoPantalla == kModoEditar, cuenta_.Estado());
    CerrarPanelDescuento(false);
    CalcularTotalesCuenta();
}

void frmPedidoMostrador::cmdHoraFeliz_Click() {
    if (!ExigirMostrador(Accion::Descuento)) return;
    // The panel stays open after this one: the cashier sees the new total and closes it by hand,
    // and until then the rest of the screen remains disabled.
    cuenta_.Descuentos().AplicarHoraFeliz(cuenta_.Modelo(), logica_.ModoPantalla == kModoEditar, cuenta_.Estado());
    CalcularTotalesCuenta();
}

void frmPedidoMostrador::BotonAbrirCajon_Click() {
    if (!ExigirMostrador(Accion::AbrirCajon)) return;
    FacturacionCuenta::AbrirCajon();
}

namespace {
std::function<void(QWidget*)>& CajaMostrador() {
    // A static inside the function is built on first use, so the cash office can be installed
    // early in the program without depending on the order in which global objects are built. It is
    // shared by all instances of the screen.
    static std::function<void(QWidget*)> c;
    return c;
}
} // namespace

// The cash office is given from outside, so this screen need not know its window. A later call
// replaces the earlier one, and an empty function brings back the notice that the option is not
// available.
void frmPedidoMostrador::InstalarCaja(std::function<void(QWidget*)> caja) { CajaMostrador() = std::move(caja); }

void frmPedidoMostrador::BtnCaja_Click() {
    if (!ExigirMostrador(Accion::Caja)) return;
    // The installed function receives this screen as its widget, for whatever it opens. The right
    // is checked before, so the function need not ask for it again.
    if (CajaMostrador()) CajaMostrador()(this);
    else ModuleMsg::MsgAviso(QStringLiteral("Esta opción aún no está disponible en esta versión."));
}

// ---------------------------------------------------------------- message to a printer

void frmPedidoMostrador::imgMensaje_Click() { mensaje_->Abrir(FrameOperaciones->geometry()); }
