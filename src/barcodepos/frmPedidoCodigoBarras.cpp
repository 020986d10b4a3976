// The bar-code order screen's widgets.
#include "frmPedidoCodigoBarras.h"
#include "base/TipoCuenta.h"
#include "BotonBarras.h"
#include "PanelCuentaBarras.h"
#include "PanelDomicilioBarras.h"
#include "PanelEntradaBarras.h"
#include "PanelPagoBarras.h"
#include "RejillaBarras.h"

#include "PuertoBascula.h"
#include "frmCantidad.h"

#include "base/CodigosTecla.h"
#include "base/ConexionEstacion.h"
#include "base/ConfiguracionPrimera.h"
#include "base/ConfiguracionSegunda.h"
#include "base/FechaDeTrabajo.h"
#include "base/LimiteErrores.h"
#include "base/LimitesCaptura.h"
#include "base/MediosPago.h"
#include "base/ModuleComponentes.h"
#include "base/ModuleMsg.h"
#include "base/SesionPagos.h"
#include "catalog/ComunCatalogo.h"
#include "catalog/DAO_Productos.h"
#include "catalog/DAO_Rzs.h"
#include "controls/CajaNumero.h"
#include "controls/TextSearch.h"
#include "controls/clasBackGround.h"
#include "controls/TecladoMonto.h"
#include "controls/xcKeypad.h"
#include "orders/pantallas/DialogDetalleComanda.h"
#include "orders/pantallas/DialogOpcionesComanda.h"
#include "parties/pantallas/DialogClienteFactura.h"
#include "parties/pantallas/DialogDomicilios.h"
#include "payments/pantallas/dlgClienteCredito.h"
#include "payments/pantallas/dlgMediosPago.h"
#include "payments/pantallas/frmPrePago.h"
#include "pos/EnvioPedido.h"
#include "pos/ModosPantalla.h"
#include "reservations/pantallas/ControlListaReservas.h"
#include "session/DialogSeleccionEmpleado.h"

#include <QApplication>
#include <algorithm>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString kPantallaFrmPedidoCodigoBarras = QStringLiteral("frmPedidoCodigoBarras");
using barras::Boton;
using barras::Tabla;

// The editor is shared by all the screens of this class and lives in a function's static, so it
// exists from the first call, whatever the order in which other static objects start. It is empty
// until one is installed.
frmPedidoCodigoBarras::EditorProducto& Editor() {
    static frmPedidoCodigoBarras::EditorProducto e;
    return e;
}
std::function<void(QWidget*)>& Caja() {
    static std::function<void(QWidget*)> c;
    return c;
}

} // namespace

// To be installed before a screen is built: the constructor looks at the editor once, to connect
// the logic and to tell the entry panel whether there is one. The cash function below is looked up
// at each press, so it may come later.
void frmPedidoCodigoBarras::InstalarEditorProducto(EditorProducto editor) { Editor() = std::move(editor); }
void frmPedidoCodigoBarras::InstalarCaja(std::function<void(QWidget*)> caja) { Caja() = std::move(caja); }

// The order matters. The logic gets its dialogs first, then the panels are built on it, and only
// then can ReiniciarPantalla fill them. The loading runs inside the error boundary in two separate
// steps, so a failure in the first does not stop the widgets from being built. The scale is opened
// last, through the entry panel that Construir creates.
frmPedidoCodigoBarras::frmPedidoCodigoBarras(QWidget* parent) : QWidget(parent) {
    setObjectName(kPantallaFrmPedidoCodigoBarras);
    setWindowTitle(QStringLiteral("Pedido por codigo"));
    setMinimumSize(1000, 700);
    QFont f = font();
    f.setPointSizeF(11);
    setFont(f);

    InstalarDialogos();
    LimiteErrores::Ejecutar(kPantallaFrmPedidoCodigoBarras, QStringLiteral("Form_Load"), [this] {
        logica_.Cuenta().RecetasVariables = DAO_Rzs().ProductosConRecetaVariable();
    });

    Construir();
    LimiteErrores::Ejecutar(kPantallaFrmPedidoCodigoBarras, QStringLiteral("Form_Load"), [this] {
        if (LogicaPedidoCodigoBarras::DomicilioRegistrado()) CargarListaDomicilios();
        ReiniciarPantalla();
    });
    entrada_->AbrirBascula();
}

frmPedidoCodigoBarras::~frmPedidoCodigoBarras() = default;

void frmPedidoCodigoBarras::InstalarDialogos() {
    // The dialogs the account engine asks through.
    if (Editor())
        logica_.RegistrarProducto = [this](const QString& codigo) { return Editor()(this, codigo); };
    // The detail is returned however the dialog was closed; the result of exec() is not looked at.
    logica_.PedirPreferencias = [this](const LineaCuenta& l) {
        DialogDetalleComanda d(this);
        d.NombreProducto = l.Nombre;
        d.NombreCategoria = l.Categoria;
        d.exec();
        return d.Detalle;
    };
    // The option is filled in only when the dialog was accepted with a code other than 0. In the
    // other cases the caller gets a default OpcionAcompanamiento and should go by Elegida before
    // using the rest.
    logica_.Cuenta().PedirOpcion = [this](const QString& variable, const QString& producto) {
        DialogOpcionesComanda d(this);
        d.Variable = variable;
        d.Producto = producto;
        OpcionAcompanamiento o;
        if (d.exec() == QDialog::Accepted && d.CodigoAcompanamiento != 0) {
            o.Elegida = true;
            o.Codigo = d.CodigoAcompanamiento;
            o.Cantidad = d.CantidadAcompanamiento;
            o.Nombre = d.NombreAcompanamiento;
        }
        return o;
    };
    // "Medio Pago PreCuenta": the pre-bill names the means the customer will pay with.
    logica_.Cuenta().ElegirMedioPreCuenta = [this] {
        dlgMediosPago d(this);
        d.exec();
        return d.NombreMedioPago();
    };
    // This dialog is one shared instance, not a local one like the others, so its access list is
    // set again before each showing and the employee is read right after it.
    logica_.Envio().ElegirEmpleado = [](const QString& accesos) {
        auto& d = DialogSeleccionEmpleado::Compartido();
        d.Accesos = accesos;
        d.Mostrar();
        return d.idtercero;
    };
    // The tip goes into the dialog and is read back from it together with the customer, so the
    // engine works with the amount the dialog ends with and not with the one it passed in.
    logica_.Facturacion().ElegirClienteCredito = [this](Moneda propina) {
        dlgClienteCredito d(this);
        d.setValorPropina(propina);
        d.exec();
        return std::pair<int, Moneda>{d.idtercero(), d.ValorPropina()};
    };
    logica_.Facturacion().ElegirClienteFactura = [this] {
        DialogClienteFactura d(this);
        d.exec();
        return d.Resultado().idtercero;
    };
    logica_.Facturacion().ElegirPrepago = [this](Moneda valor) {
        frmPrePago d(this);
        d.setValorVenta(valor);
        d.exec();
        return d.Enlace();
    };
}

// ----- Building the screen

void frmPedidoCodigoBarras::Construir() {
    // Builds from left to right: the operations column, then the centre with entry, account,
    // payment and notes. The discount and persons panels join no layout; they float over the
    // screen and are placed by hand when needed.
    auto* raiz = new QHBoxLayout(this);
    raiz->setContentsMargins(6, 6, 6, 6);
    raiz->addWidget(ConstruirOperaciones());

    auto* centro = new QVBoxLayout;
    entrada_ = new PanelEntradaBarras(kPantallaFrmPedidoCodigoBarras, logica_, static_cast<bool>(Editor()), [this] { Refrescar(); }, this);
    centro->addWidget(entrada_);

    // The delivery panel has to exist before the account panel, which receives it to place it
    // beside its grid.
    auto* alLado = ConstruirDomicilio();
    cuenta_ = new PanelCuentaBarras(kPantallaFrmPedidoCodigoBarras, logica_, [this] { Refrescar(); }, alLado, this);
    // pago_ is created further down. The lambda reads the member when it is called, not now, so it
    // must not be called before Construir ends.
    cuenta_->EnfocarMonto = [this] { return pago_->EnfocarMonto(); };
    // These two point at grids that belong to the account panel. The rest of the screen enables,
    // disables and hides them through these pointers, without asking the panel.
    msgProductosCuenta = cuenta_->Lineas();
    TablaTotalesCuenta = cuenta_->Totales();
    centro->addWidget(cuenta_, 1);

    PanelPagoBarras::Pantalla pantalla;
    pantalla.Reiniciar = [this] { ReiniciarPantalla(); };
    pantalla.Refrescar = [this] { Refrescar(); };
    pantalla.EnfocarManejador = [this] { txtDesplazamientoMediosPago->setFocus(); };
    pantalla.HabilitarCuenta = [this] { msgProductosCuenta->setEnabled(true); };
    pago_ = new PanelPagoBarras(kPantallaFrmPedidoCodigoBarras, logica_, std::move(pantalla), this);
    centro->addWidget(pago_, 0);
    // The notes are laid out apart from the payment panel, so disabling or hiding that panel does
    // not reach them; AbrirDescuento hides them on its own.
    centro->addWidget(pago_->Billetes());
    raiz->addLayout(centro, 1);

    ConstruirDescuento();
    ConstruirPersonas();

}

// Builds the floating box for the number of persons. Its text is mirrored into the logic at each
// change, which includes the changes made by code: clearing the box also clears
// logica_.Comensales.
QWidget* frmPedidoCodigoBarras::ConstruirPersonas() {
    TxtPersonas = new QGroupBox(QStringLiteral("Numero de personas"), this);
    TxtPersonas->setObjectName(QStringLiteral("TxtPersonas"));
    TxtPersonas->setAutoFillBackground(true);
    auto* v = new QVBoxLayout(TxtPersonas);
    TxtComensales = new QLineEdit(TxtPersonas);
    TxtComensales->setObjectName(QStringLiteral("TxtComensales"));
    TxtComensales->setMinimumHeight(44);
    TxtComensales->setAlignment(Qt::AlignRight);
    TxtComensales->installEventFilter(this);
    CajaNumero::MarcarEntero(TxtComensales, QStringLiteral("Numero de personas"), 0, EnvioPedido::kComensalesMaximo);
    // Whatever the box holds goes with the next registration of the account.
    connect(TxtComensales, &QLineEdit::textChanged, this, [this](const QString& t) { logica_.Comensales = t; });
    v->addWidget(TxtComensales);
    xcKeypadPersonas = new xcKeypad(TxtPersonas);
    xcKeypadPersonas->setObjectName(QStringLiteral("xcKeypadPersonas"));
    xcKeypadPersonas->TeclasSinFoco();
    xcKeypadPersonas->setFixedSize(250, 270);
    connect(xcKeypadPersonas, &xcKeypad::KeyClick, this,
            LimiteErrores::Accion(kPantallaFrmPedidoCodigoBarras, QStringLiteral("xcKeypadPersonas_KeyClick"), this, &frmPedidoCodigoBarras::TeclaComensales));
    v->addWidget(xcKeypadPersonas);
    // No layout gives this box a size, so it takes its own here. The event filter later needs its
    // width to keep it inside the screen.
    TxtPersonas->adjustSize();
    TxtPersonas->hide();
    return TxtPersonas;
}

QWidget* frmPedidoCodigoBarras::ConstruirOperaciones() {
    FrameOperaciones = new QFrame(this);
    FrameOperaciones->setObjectName(QStringLiteral("FrameOperaciones"));
    FrameOperaciones->setFixedWidth(150);
    auto* v = new QVBoxLayout(FrameOperaciones);
    v->setContentsMargins(0, 0, 0, 0);
    // Connects a button to a method of the screen through the error boundary, under the button's
    // name plus "_Click", so BtnCaja reports as "BtnCaja_Click".
    auto accion = [this](QPushButton* b, const QString& nombre, void (frmPedidoCodigoBarras::*m)()) {
        connect(b, &QPushButton::clicked, this, LimiteErrores::Accion(kPantallaFrmPedidoCodigoBarras, nombre + QStringLiteral("_Click"), this, m));
    };
    BotonCantidad_ = Boton(QStringLiteral("Cantidad"), QStringLiteral("BotonCantidad"), FrameOperaciones);
    BotonDomicilios = Boton(QStringLiteral("Domicilios"), QStringLiteral("BotonDomicilios"), FrameOperaciones);
    BotonDescuentos = Boton(QStringLiteral("Descuentos"), QStringLiteral("BotonDescuentos"), FrameOperaciones);
    BotonAbrirCajon = Boton(QStringLiteral("Abrir Cajon"), QStringLiteral("BotonAbrirCajon"), FrameOperaciones);
    BtnCaja = Boton(QStringLiteral("Caja"), QStringLiteral("BtnCaja"), FrameOperaciones);
    ButtonImprimirCuenta = Boton(QStringLiteral("Imprimir Cuenta"), QStringLiteral("ButtonImprimirCuenta"), FrameOperaciones);
    CommandReiniciar = Boton(QStringLiteral("Reiniciar"), QStringLiteral("CommandReiniciar"), FrameOperaciones);
    CmdEspera = Boton(QStringLiteral("En Espera"), QStringLiteral("CmdEspera"), FrameOperaciones);
    Command4 = Boton(QStringLiteral("X"), QStringLiteral("Command4"), FrameOperaciones);
    accion(BotonCantidad_, QStringLiteral("BotonCantidad"), &frmPedidoCodigoBarras::BotonCantidad);
    accion(BotonDomicilios, QStringLiteral("BotonDomicilios"), &frmPedidoCodigoBarras::ElegirDomicilio);
    accion(BotonDescuentos, QStringLiteral("BotonDescuentos"), &frmPedidoCodigoBarras::AbrirDescuento);
    accion(BotonAbrirCajon, QStringLiteral("BotonAbrirCajon"), &frmPedidoCodigoBarras::AbrirCajon);
    accion(BtnCaja, QStringLiteral("BtnCaja"), &frmPedidoCodigoBarras::AbrirCaja);
    accion(ButtonImprimirCuenta, QStringLiteral("ButtonImprimirCuenta"), &frmPedidoCodigoBarras::ImprimirCuenta);
    accion(CommandReiniciar, QStringLiteral("CommandReiniciar"), &frmPedidoCodigoBarras::ReiniciarPantalla);
    accion(Command4, QStringLiteral("Command4"), &frmPedidoCodigoBarras::ReiniciarPantalla);
    for (auto* b : {BotonCantidad_, BotonDomicilios, BotonDescuentos, BotonAbrirCajon, BtnCaja, ButtonImprimirCuenta, CommandReiniciar,
                    CmdEspera})
        v->addWidget(b);
    // Frame2 holds only the X button, which does the same as Reiniciar. It sits inside the
    // operations column, so hiding or disabling the column takes it along.
    Frame2 = new QFrame(FrameOperaciones);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* v2 = new QVBoxLayout(Frame2);
    v2->setContentsMargins(0, 0, 0, 0);
    Command4->setParent(Frame2);
    v2->addWidget(Command4);
    v->addWidget(Frame2);
    // The keyboard handle of the payment means: arrows, Enter and the letter shortcuts.
    txtDesplazamientoMediosPago = new QLineEdit(FrameOperaciones);
    txtDesplazamientoMediosPago->setObjectName(QStringLiteral("txtDesplazamientoMediosPago"));
    txtDesplazamientoMediosPago->setPlaceholderText(QStringLiteral("Teclado"));
    txtDesplazamientoMediosPago->setMinimumHeight(40);
    // The event filter takes the key presses of this box before the box sees them. That is why
    // letters act as shortcuts and the placeholder stays in view.
    txtDesplazamientoMediosPago->installEventFilter(this);
    v->addWidget(txtDesplazamientoMediosPago);
    v->addStretch(1);
    FrmEspera = new QWidget(FrameOperaciones);
    FrmEspera->setObjectName(QStringLiteral("FrmEspera"));
    // Built with the widget as parent, the layout installs itself there and belongs to it.
    // CargarCuentasEspera reaches it again through layout().
    new QHBoxLayout(FrmEspera);
    FrmEspera->layout()->setContentsMargins(0, 0, 0, 0);
    v->addWidget(FrmEspera);
    return FrameOperaciones;
}

// Builds the discount panel, hidden until AbrirDescuento. It offers three ways to a discount: a
// typed amount with its reason, a fixed percentage, or the happy hour. Each of them closes the
// panel before the logic applies anything.
void frmPedidoCodigoBarras::ConstruirDescuento() {
    PicDescuento = new QFrame(this);
    PicDescuento->setObjectName(QStringLiteral("PicDescuento"));
    PicDescuento->setFrameShape(QFrame::Box);
    PicDescuento->setAutoFillBackground(true);
    auto* g = new QGridLayout(PicDescuento);
    TxtVrDescuento = new QLineEdit(PicDescuento);
    TxtVrDescuento->setObjectName(QStringLiteral("TxtVrDescuento"));
    TxtVrDescuento->setPlaceholderText(kCampoDescuento);
    CajaNumero::Marcar(TxtVrDescuento, LimitesCaptura::ClaseNumero::Valor, kCampoDescuento);
    TxtConvenio = new QLineEdit(PicDescuento);
    TxtConvenio->setObjectName(QStringLiteral("TxtConvenio"));
    TxtConvenio->setPlaceholderText(QStringLiteral("Motivo del descuento"));
    for (auto* t : {TxtVrDescuento, TxtConvenio}) t->setMinimumHeight(44);
    g->addWidget(TxtVrDescuento, 0, 0, 1, 3);
    g->addWidget(TxtConvenio, 0, 3, 1, 4);
    const auto& p = LogicaPedidoCodigoBarras::PorcentajesDescuento();
    for (size_t i = 0; i < p.size(); ++i) {
        auto* b = Boton(QStringLiteral("%1%").arg(p[i]), QStringLiteral("ButtonDescuento_%1").arg(i + 1), PicDescuento);
        // The percentage is copied for the lambda, so each button keeps its own value after the
        // loop has moved on.
        const int pct = p[i];
        connect(b, &QPushButton::clicked, this,
                LimiteErrores::Accion(kPantallaFrmPedidoCodigoBarras, QStringLiteral("ButtonDescuento_Click"), [this, pct] { PorcentajeDescuento(pct); }));
        // Five buttons to a row, starting below the two boxes: the eighth (i = 7) goes to row 2,
        // column 2. Rows 1 and 2 hold ten, and an eleventh would go to row 3, column 0, which
        // Label3 occupies.
        g->addWidget(b, 1 + static_cast<int>(i) / 5, static_cast<int>(i) % 5);
    }
    Command8 = Boton(QStringLiteral("Aprobar"), QStringLiteral("Command8"), PicDescuento);
    auto* Command9 = Boton(QStringLiteral("Cancelar"), QStringLiteral("Command9"), PicDescuento);
    Label3 = Boton(QStringLiteral("Hora Feliz"), QStringLiteral("Label3"), PicDescuento);
    g->addWidget(Command8, 1, 5, 1, 2);
    g->addWidget(Command9, 2, 5, 1, 2);
    g->addWidget(Label3, 3, 0, 1, 2);
    // The approve button appears with at least 3 characters in the amount and at least 4 in the
    // reason, spaces at the ends not counted. "500" with "Club" shows it; "50" or "VIP" hides it.
    // Both boxes call this at each change.
    auto mostrarAprobar = [this] {
        Command8->setVisible(TxtVrDescuento->text().trimmed().size() >= 3 && TxtConvenio->text().trimmed().size() > 3);
    };
    connect(TxtVrDescuento, &QLineEdit::textChanged, this, mostrarAprobar);
    connect(TxtConvenio, &QLineEdit::textChanged, this, mostrarAprobar);
    connect(TxtVrDescuento, &QLineEdit::returnPressed, this, [this] {
        if (!TxtVrDescuento->text().trimmed().isEmpty()) TxtConvenio->setFocus();
    });
    connect(TxtConvenio, &QLineEdit::returnPressed, this,
            LimiteErrores::Accion(kPantallaFrmPedidoCodigoBarras, QStringLiteral("TxtConvenio_KeyDown"), this, &frmPedidoCodigoBarras::AprobarDescuento));
    connect(Command8, &QPushButton::clicked, this,
            LimiteErrores::Accion(kPantallaFrmPedidoCodigoBarras, QStringLiteral("Command8_Click"), this, &frmPedidoCodigoBarras::AprobarDescuento));
    // Closing gives the controls back but not the strip of notes, which was hidden when the panel
    // opened. Refrescar decides whether that shows again.
    connect(Command9, &QPushButton::clicked, this,
            LimiteErrores::Accion(kPantallaFrmPedidoCodigoBarras, QStringLiteral("Command9_Click"), [this] {
                CerrarDescuento();
                Refrescar();
            }));
    connect(Label3, &QPushButton::clicked, this,
            LimiteErrores::Accion(kPantallaFrmPedidoCodigoBarras, QStringLiteral("Label3_Click"), this, &frmPedidoCodigoBarras::HoraFeliz));
    PicDescuento->hide();
}

// Creates the delivery panel and joins its three signals to the screen under the error boundary.
// The panel only reports what was touched; the loading, registering and marking are done here
// through the logic.
QWidget* frmPedidoCodigoBarras::ConstruirDomicilio() {
    domicilio_ = new PanelDomicilioBarras(this);
    connect(domicilio_, &PanelDomicilioBarras::RegistrarPulsado, this,
            LimiteErrores::Accion(kPantallaFrmPedidoCodigoBarras, QStringLiteral("CmdRegisDomis_Click"), this, &frmPedidoCodigoBarras::RegistrarDomicilio));
    // The list gives a delivery number, while accounts are loaded by their identifier, so the
    // number is translated first. The customer and the screen are shown after the load because
    // they read the account it leaves in the logic.
    connect(domicilio_, &PanelDomicilioBarras::DomicilioPulsado, this,
            LimiteErrores::Accion(kPantallaFrmPedidoCodigoBarras, QStringLiteral("msgListaDomicilios_Click"), [this](int numero) {
                logica_.CargarCuenta(IdCuentaDomicilio(numero));
                MostrarClienteDomicilio();
                Refrescar();
            }));
    connect(domicilio_, &PanelDomicilioBarras::SalidaPulsada, this,
            LimiteErrores::Accion(kPantallaFrmPedidoCodigoBarras, QStringLiteral("BtnSalidaDomicilio_Click"), this, &frmPedidoCodigoBarras::MarcarSalida));
    return domicilio_;
}

// ----- Lifecycle

void frmPedidoCodigoBarras::PrepararPanelPago() {
    pago_->VaciarResumen();
    FrameOperaciones->show();
}

// The constructor has already filled the screen, so the first showing only prepares the payment
// panel and gives the focus to the code box. Later showings run NombresAlDia instead and leave the
// sale and the focus as they were.
void frmPedidoCodigoBarras::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (primeraActivacion_) {
        PrepararPanelPago();
        primeraActivacion_ = false;
        entrada_->EnfocarCodigo();
        return;
    }
    LimiteErrores::Ejecutar(kPantallaFrmPedidoCodigoBarras, QStringLiteral("Form_Activate"), [this] { NombresAlDia(); });
}

void frmPedidoCodigoBarras::closeEvent(QCloseEvent* e) {
    // The sale on screen is asked about before it is dropped; a failure while asking keeps it.
    bool salir = false;
    // An empty question means there is nothing to ask, and the window closes at once. Otherwise
    // only a Yes lets it go; any other answer leaves salir false.
    LimiteErrores::Ejecutar(kPantallaFrmPedidoCodigoBarras, QStringLiteral("Form_QueryUnload"), [this, &salir] {
        const QString pregunta = logica_.PreguntaSalida();
        salir = pregunta.isEmpty() || ModuleMsg::MsgCaja(pregunta, IconoMensaje::Pregunta, BotonesMensaje::SiNo,
                                                         PrimeraConfiguracion().NombreEstablecimiento) == RespuestaMensaje::Si;
    });
    if (!salir) {
        e->ignore();
        return;
    }
    // Closing the port also stops its retry timer; without this a scale that had failed would go
    // on being tried behind a closed window.
    if (entrada_->Bascula()) entrada_->Bascula()->Cerrar();
    QWidget::closeEvent(e);
}

// Watches two boxes, the keyboard handle of the means and the number of persons. Returning true
// keeps an event from its box. The focus events are only observed: they go on to the base class,
// so the boxes still gain and lose the focus normally.
bool frmPedidoCodigoBarras::eventFilter(QObject* o, QEvent* e) {
    // The box goes 33 pixels to the right of the grid, or as far right as it fits. In a screen
    // 1000 wide with a box of 280, a grid of 600 puts it at 633, while a grid of 800 would give
    // 833 and is held at 720.
    if (o == TxtComensales && e->type() == QEvent::FocusIn) {
        // Beside the account grid, near the top.
        TxtPersonas->move(std::min(msgProductosCuenta->width() + 33, width() - TxtPersonas->width()), 33);
        TxtPersonas->raise();
    }
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (o == txtDesplazamientoMediosPago) {
            int tecla = k->key();
            // Qt gives the same key code for both places on the keyboard, and only the modifier
            // tells the keypad apart. These four get codes of their own, so a 4 on the keypad
            // opens the discount while the 4 of the upper row does nothing.
            if (k->modifiers() & Qt::KeypadModifier) {
                if (tecla == Qt::Key_Plus) tecla = teclas::SumaNumerica;
                else if (tecla == Qt::Key_Slash) tecla = teclas::DivisionNumerica;
                else if (tecla == Qt::Key_Minus) tecla = teclas::RestaNumerica;
                else if (tecla == Qt::Key_4) tecla = teclas::Numerico4;
            }
            LimiteErrores::Ejecutar(kPantallaFrmPedidoCodigoBarras, QStringLiteral("txtDesplazamientoMediosPago_KeyDown"), [&] { AtajoTeclado(tecla); });
            // The key is consumed whether or not it is a shortcut, and also when its action
            // failed, so no typed text gathers in the handle.
            return true;
        }
        if (o == TxtComensales) {
            // Stays false if the filter fails, as when ConfirmarComensales refuses the number. The
            // key then goes on to the box, and the panel stays open with what was typed.
            bool descartar = false;
            LimiteErrores::Ejecutar(kPantallaFrmPedidoCodigoBarras, QStringLiteral("TxtComensales_KeyPress"), [&] { descartar = FiltroComensales(k); });
            if (descartar) return true;
        }
    }
    // The highlight lasts while the keyboard walks the means.
    if (o == txtDesplazamientoMediosPago && e->type() == QEvent::FocusOut)
        pago_->QuitarResalte();
    // Gaining the keyboard is passed to the payment panel as a Left arrow, the counterpart of the
    // highlight being removed when the focus leaves.
    if (o == txtDesplazamientoMediosPago && e->type() == QEvent::FocusIn)
        LimiteErrores::Ejecutar(kPantallaFrmPedidoCodigoBarras, QStringLiteral("txtDesplazamientoMediosPago_GotFocus"), [this] { pago_->MoverMedio(Qt::Key_Left); });
    return QWidget::eventFilter(o, e);
}

// Turns a key of the handle into a screen action. The key codes are those left by eventFilter,
// with the keypad already told apart. The actions are the same methods the buttons call, so their
// permission checks hold here too, even when the button itself is hidden.
void frmPedidoCodigoBarras::AtajoTeclado(int tecla) {
    // Any key of the handle gives the account grid back first, in case an earlier step left it
    // disabled.
    msgProductosCuenta->setEnabled(true);
    const bool lineas = !logica_.Modelo().Vacia();
    switch (tecla) {
    case Qt::Key_C:
        // The shortcut works only while the last line still has a quantity of 1. With 3 already on
        // it the key does nothing, and the quantity has to be changed with the button, which has
        // no such condition.
        if (lineas && logica_.CantidadUltimaLinea() == 1) BotonCantidad();
        return;
    case Qt::Key_K:
    case teclas::SumaNumerica:
        return;
    case Qt::Key_Shift:
        entrada_->EnfocarCodigo();
        return;
    case Qt::Key_A:
        AbrirCajon();
        return;
    case Qt::Key_O:
    case teclas::DivisionNumerica:
        ElegirDomicilio();
        return;
    case Qt::Key_P:
    case Qt::Key_F1:
        logica_.Cuenta().CargarAcompanamientos();
        Refrescar();
        return;
    case Qt::Key_R:
    case Qt::Key_F3:
        ReiniciarPantalla();
        return;
    case Qt::Key_M:
    case teclas::RestaNumerica:
        VerCuentasAbiertas();
        return;
    case Qt::Key_D:
    case teclas::Numerico4:
        AbrirDescuento();
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Arrows and Enter work as a pair: the arrows move the highlight over the means, and Enter
        // chooses the one it rests on, as a touch would.
        pago_->MoverMedio(tecla);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        pago_->ElegirMedioResaltado();
        return;
    default:
        return;
    }
}

// ----- Number of persons

bool frmPedidoCodigoBarras::FiltroComensales(QKeyEvent* k) {
    // True tells the event filter to drop the key. Enter is dropped after it has confirmed the
    // number.
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        ConfirmarComensales();
        return true;
    }
    // Backspace and keys that carry no text, such as the arrows, pass without a check so the box
    // can still be edited.
    if (k->key() == Qt::Key_Backspace || k->text().isEmpty()) return false;
    const QChar c = k->text().at(0);
    if (LogicaPedidoCodigoBarras::AceptaTeclaComensales(TxtComensales->text(), c)) return false;
    ModuleMsg::MsgCaja(QStringLiteral("Por favor ingrese solamente numeros "), IconoMensaje::Ninguno, BotonesMensaje::Aceptar,
                       PrimeraConfiguracion().NombreEstablecimiento);
    // A refused character costs the whole number, not just itself: an "x" refused after "12" shows
    // the message and leaves the box empty. The logic's copy is emptied with it through
    // textChanged.
    TxtComensales->clear();
    return true;
}

void frmPedidoCodigoBarras::ConfirmarComensales() {
    // Refused (naming the box) before anything is registered; the box keeps what was typed.
    EnvioPedido::Comensales(TxtComensales->text());
    logica_.Comensales = TxtComensales->text();
    // Registering comes before the box is cleared, because clearing it sets logica_.Comensales to
    // an empty text. In the opposite order there would be no number left to register.
    logica_.RegistrarComensales();
    TxtPersonas->hide();
    TxtComensales->clear();
    Refrescar();
}

// Digits are added by code, so they do not pass through FiltroComensales, which sees only the
// keyboard. A key that is neither a digit nor "Clear" confirms, and does so only with something in
// the box.
void frmPedidoCodigoBarras::TeclaComensales(const QVariant& tecla) {
    if (tecla.typeId() == QMetaType::Int) {
        TxtComensales->setText(TxtComensales->text() + QString::number(tecla.toInt()));
        return;
    }
    if (tecla.toString() == QLatin1String("Clear")) {
        TxtComensales->clear();
        return;
    }
    if (!TxtComensales->text().trimmed().isEmpty()) ConfirmarComensales();
}

// ----- Showing the state

void frmPedidoCodigoBarras::ReiniciarPantalla() {
    // The logic starts the new sale first, because the panels below are filled from it. Refrescar
    // comes near the end so that it has the last word on what shows, after the permissions have
    // set the buttons.
    logica_.ReiniciarPantalla();
    NombresAlDia();
    cuenta_->Reiniciar();
    FrameOperaciones->show();
    pago_->Reiniciar();
    MostrarClienteDomicilio();
    PicDescuento->hide();
    domicilio_->LimpiarElegido();
    entrada_->Avisar(QString());
    AplicarPermisos();
    CargarCuentasEspera();
    Refrescar();
    // While the constructor runs the screen is not yet shown, so the focus is left for showEvent
    // to give on the first activation.
    if (!primeraActivacion_) entrada_->EnfocarCodigo();
}

void frmPedidoCodigoBarras::AplicarPermisos() {
    // A user who may not register orders starts at the pending deliveries, with the account grid
    // hidden.
    if (!LogicaPedidoCodigoBarras::Puede(QStringLiteral("Registrar Comandas"))) MostrarCuentasPendientes();
    // Hiding a button is not the check itself: the drawer, discount and delivery actions can also
    // be reached by keyboard, and each one calls Exigir before acting.
    BotonAbrirCajon->setVisible(LogicaPedidoCodigoBarras::PuedeAccion(PermisosAccion::Accion::AbrirCajon));
    BotonDescuentos->setVisible(LogicaPedidoCodigoBarras::PuedeAccion(PermisosAccion::Accion::Descuento));
    BotonDomicilios->setVisible(LogicaPedidoCodigoBarras::PuedeAccion(PermisosAccion::Accion::Domicilio));
}

void frmPedidoCodigoBarras::CargarCuentasEspera() {
    auto* caja = FrmEspera->layout();
    // Takes the first item until none is left. A layout item does not own its widget, so the
    // button and the item are deleted separately; deleting the item alone would leave the old
    // buttons on screen.
    while (auto* item = caja->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QStringList espera = logica_.CuentasEspera();
    for (const QString& e : espera) {
        auto* b = Boton(e, QStringLiteral("Espera_%1").arg(e), FrmEspera);
        caja->addWidget(b);
    }
    FrmEspera->setVisible(!espera.isEmpty());
}

// Brings the whole screen in line with the logic, and is called after anything that changes the
// account. It decides from three facts: whether the account has lines, whether a payment is under
// way and whether an existing account is being edited.
void frmPedidoCodigoBarras::Refrescar() {
    const bool vacia = logica_.Modelo().Vacia();
    const bool pagando = logica_.EstadoPago == kEstadoPagando;
    const bool editar = logica_.Cuenta().ModoPantalla == kModoEditar;
    cuenta_->Refrescar();
    const bool descuento = SegundaConfiguracion().DescuentoPermanente && LogicaPedidoCodigoBarras::PuedeAccion(PermisosAccion::Accion::Descuento);
    // With lines on the account the button needs both the permanent discount setting and the
    // permission. With an empty account it keeps what AplicarPermisos decided, which looks at the
    // permission alone.
    if (!vacia) BotonDescuentos->setVisible(descuento);
    // Both conditions are needed to offer payment: an amount above zero and at least one line. An
    // account whose total comes to zero does not show the means.
    pago_->Refrescar(logica_.Estado().ValorAPagar() > Moneda() && !vacia);
    // The pre-bill is offered only for an account that is no longer new, has lines and is not
    // being paid.
    ButtonImprimirCuenta->setVisible(!EsCuentaNueva(logica_.Estado().MesaActual) && !vacia && !pagando);
    FrameOperaciones->setVisible(!pagando);
    BotonCantidad_->setVisible(!editar);
    BotonDomicilios->setVisible(!editar && LogicaPedidoCodigoBarras::PuedeAccion(PermisosAccion::Accion::Domicilio));
    BtnCaja->setVisible(!editar);
    // A delivery can be registered only when both halves are there, the lines of the order and its
    // customer.
    domicilio_->MostrarRegistrar(!vacia && !logica_.Estado().ClienteDomicilio().isEmpty());
    pago_->RefrescarPago();
}

// ----- Quantity and weight

void frmPedidoCodigoBarras::BotonCantidad() {
    // Without lines there is nothing to give a quantity to, so the dialog does not open.
    if (logica_.Modelo().Vacia()) return;
    msgProductosCuenta->setEnabled(false);
    TablaTotalesCuenta->setEnabled(false);
    frmCantidad d(this);
    d.setLecturaBascula(logica_.Lectura());
    // The dialog starts from the reading the logic holds and then follows the scale directly. It
    // is the receiver of the connection, so Qt drops the link when the dialog is destroyed at the
    // end of this method.
    connect(entrada_->Bascula(), &PuertoBascula::Lectura, &d, &frmCantidad::RecibirLectura);
    d.exec();
    // After a cancel the text is empty and is passed on all the same; what an empty quantity means
    // is left to the logic.
    logica_.AplicarTextoCantidad(d.valor());
    msgProductosCuenta->setEnabled(true);
    TablaTotalesCuenta->setEnabled(true);
    entrada_->EnfocarCodigo();
    Refrescar();
}

// ----- Deliveries

void frmPedidoCodigoBarras::ElegirDomicilio() {
    if (!LogicaPedidoCodigoBarras::Exigir(PermisosAccion::Accion::Domicilio)) return;
    DialogDomicilios d(this);
    d.exec();
    // A customer counts only with an identifier and a name that is not blank. Otherwise the one
    // chosen before stays, and only the focus and the screen are renewed.
    if (d.idCliente() != 0 && !d.Datos().nombre.trimmed().isEmpty()) {
        logica_.ElegirClienteDomicilio(d.idCliente());
        domicilio_->MostrarElegido(d.Datos().nombre, d.Datos().telefono, d.Datos().direccion);
    }
    entrada_->EnfocarCodigo();
    Refrescar();
}

void frmPedidoCodigoBarras::RegistrarDomicilio() {
    const int n = logica_.RegistrarDomicilio();
    // A number above zero is the delivery just registered: the screen starts a new sale and the
    // list is read again to include it. With zero or less the account stays on screen and only the
    // chosen customer is hidden.
    if (n > 0) {
        ReiniciarPantalla();
        CargarListaDomicilios();
    } else {
        domicilio_->OcultarElegido();
        Refrescar();
    }
}

void frmPedidoCodigoBarras::CargarListaDomicilios() { domicilio_->CargarLista(logica_.ListaDomicilios()); }

void frmPedidoCodigoBarras::MarcarSalida() {
    const int numero = domicilio_->NumeroSeleccionado();
    // Zero or less is taken as no delivery selected, and nothing is marked.
    if (numero <= 0) return;
    logica_.MarcarSalida(numero);
    CargarListaDomicilios();
}

// ----- Discounts

void frmPedidoCodigoBarras::AbrirDescuento() {
    if (!LogicaPedidoCodigoBarras::Exigir(PermisosAccion::Accion::Descuento)) return;
    // Placed by hand to the right of the operations column: that column is 150 wide, so the panel
    // starts at 170, and at a height of 900 its top is at 300. With its 640 of width it ends at
    // 810, inside the minimum width of 1000.
    PicDescuento->setGeometry(FrameOperaciones->width() + 20, height() / 3, 640, 260);
    PicDescuento->raise();
    PicDescuento->show();
    Command8->hide();
    Label3->setVisible(SegundaConfiguracion().HoraFelizHabilitada);
    // The rest of the screen is held still while the discount is entered. CerrarDescuento gives
    // back these same four, so whatever is added to one method has to be added to the other.
    Frame2->setEnabled(false);
    pago_->setEnabled(false);
    FrameOperaciones->setEnabled(false);
    msgProductosCuenta->setEnabled(false);
    pago_->Billetes()->hide();
    TxtVrDescuento->setFocus();
}

// Also empties both boxes, so a caller that needs the amount or the reason must read them before
// calling this. It does not refresh the screen; its callers do that once the discount is applied.
void frmPedidoCodigoBarras::CerrarDescuento() {
    PicDescuento->hide();
    Frame2->setEnabled(true);
    pago_->setEnabled(true);
    FrameOperaciones->setEnabled(true);
    msgProductosCuenta->setEnabled(true);
    TxtVrDescuento->clear();
    TxtConvenio->clear();
}

void frmPedidoCodigoBarras::AprobarDescuento() {
    // Read by the one rule, naming the box: what it refuses leaves the panel open as typed,
    // never a discount of 0 under the agreement's name.
    const Moneda a = CajaNumero::LeerValor(TxtVrDescuento);
    // Amount and reason are both taken before the panel closes, because closing clears the boxes.
    const QString concepto = TxtConvenio->text().trimmed();
    CerrarDescuento();
    logica_.DescuentoValor(a, concepto);
    Refrescar();
}

// Applies at one touch under a fixed concept. What was typed in the amount and reason boxes is not
// used and is lost when the panel closes.
void frmPedidoCodigoBarras::PorcentajeDescuento(int porcentaje) {
    CerrarDescuento();
    logica_.DescuentoPorcentaje(porcentaje, QStringLiteral("Descuento Especial"));
    Refrescar();
}

void frmPedidoCodigoBarras::HoraFeliz() {
    CerrarDescuento();
    logica_.HoraFeliz();
    Refrescar();
}

// ----- Side buttons

void frmPedidoCodigoBarras::AbrirCajon() {
    if (!LogicaPedidoCodigoBarras::Exigir(PermisosAccion::Accion::AbrirCajon)) return;
    FacturacionCuenta::AbrirCajon();
}

void frmPedidoCodigoBarras::AbrirCaja() {
    // The permission is demanded first, so a user without it is refused even where no cash
    // function is installed. With the permission but no function, the button does nothing.
    if (!LogicaPedidoCodigoBarras::Exigir(PermisosAccion::Accion::Caja) || !Caja()) return;
    Caja()(this);
}

void frmPedidoCodigoBarras::ImprimirCuenta() {
    // A printed pre-bill shows on its grid.
    if (logica_.Modelo().Vacia()) return;
    // The grid is marked only when the logic reports the bill as printed, but the pending
    // deliveries take its place in either case.
    if (logica_.ImprimirCuenta()) cuenta_->MarcarPrecuenta();
    MostrarCuentasPendientes();
}

void frmPedidoCodigoBarras::MostrarClienteDomicilio() {
    domicilio_->MostrarCliente(logica_.ClienteDomicilioActual());
}

void frmPedidoCodigoBarras::MostrarCuentasPendientes() {
    // The account steps aside for the pending deliveries.
    msgProductosCuenta->hide();
    CargarListaDomicilios();
}

void frmPedidoCodigoBarras::VerCuentasAbiertas() {
    // An account that already carries a discount stays in view; otherwise the pending deliveries
    // replace it. The list of open accounts below is offered in both cases.
    if (!(logica_.Cuenta().Totales().DescuentoCuenta > Moneda())) MostrarCuentasPendientes();
    // The open accounts to load: with this screen opened for every sale, an account left open
    // (a closing that failed, or one opened at another station) has no other way back here.
    const QStringList cuentas = logica_.CuentasAbiertas();
    if (cuentas.isEmpty()) {
        Refrescar();
        return;
    }
    QDialog d(this);
    d.setWindowTitle(QStringLiteral("Cuentas Abiertas"));
    auto* g = new QGridLayout(&d);
    QString elegida;
    for (int i = 0; i < cuentas.size(); ++i) {
        auto* b = Boton(cuentas[i], QStringLiteral("Cuenta_%1").arg(i), &d);
        b->setMinimumWidth(110);
        // The lambda refers to the locals of this method, which are still alive because the dialog
        // runs and ends inside exec() below. The index is copied, since the loop variable changes
        // with each button.
        connect(b, &QPushButton::clicked, &d, [&, i] {
            elegida = cuentas[i];
            d.accept();
        });
        // Six accounts to a row: the ninth (i = 8) goes to row 1, column 2.
        g->addWidget(b, i / 6, i % 6);
    }
    auto* cerrar = Boton(QStringLiteral("Cerrar"), QStringLiteral("Cerrar"), &d);
    connect(cerrar, &QPushButton::clicked, &d, &QDialog::reject);
    // The close button always falls below the last account. With 13 accounts, which fill rows 0 to
    // 2, it goes to row 3; with 12, which end at row 1, it also goes to row 3, and the row between
    // has nothing in it.
    g->addWidget(cerrar, cuentas.size() / 6 + 1, 0, 1, 2);
    // Closing the dialog without a choice loads nothing. The refresh that follows runs either way,
    // because the account grid may have been hidden at the start.
    if (d.exec() == QDialog::Accepted && !elegida.isEmpty()) {
        logica_.CargarCuenta(elegida);
        MostrarClienteDomicilio();
    }
    Refrescar();
}
