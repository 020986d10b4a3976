// The bar-code order screen's widgets.
#include "frmPedidoCodigoBarras.h"
#include "base/TipoCuenta.h"
#include "BotonBarras.h"
#include "PanelDomicilioBarras.h"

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
using barras::kAltoBoton;
// Room a header section needs beside its caption: the padding and the sort arrow of the style.
constexpr int kMargenCabecera = 24;
// A means button with a picture: the picture strip is half of it, less the drawing margin.
constexpr int kAltoMedioConImagen = 2 * (frmPedidoCodigoBarras::kMargenImagenMedio + 24);

frmPedidoCodigoBarras::EditorProducto& Editor() {
    static frmPedidoCodigoBarras::EditorProducto e;
    return e;
}
std::function<void(QWidget*)>& Caja() {
    static std::function<void(QWidget*)> c;
    return c;
}

QString Monto(Moneda m) { return FormatoMoneda(m, SegundaConfiguracion().FacturacionDecimales ? 2 : 0); }

void FijarCeldaCodigoBarras(QTableWidget* t, int f, int c, const QString& texto) {
    auto* i = new QTableWidgetItem(texto);
    i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (c > 0) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    t->setItem(f, c, i);
}

QTableWidget* Tabla(int columnas, const QString& nombre, QWidget* padre) {
    auto* t = new QTableWidget(0, columnas, padre);
    t->setObjectName(nombre);
    t->verticalHeader()->hide();
    t->verticalHeader()->setDefaultSectionSize(30);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setFocusPolicy(Qt::NoFocus);
    return t;
}
} // namespace

void frmPedidoCodigoBarras::InstalarEditorProducto(EditorProducto editor) { Editor() = std::move(editor); }
void frmPedidoCodigoBarras::InstalarCaja(std::function<void(QWidget*)> caja) { Caja() = std::move(caja); }

frmPedidoCodigoBarras::frmPedidoCodigoBarras(QWidget* parent) : QWidget(parent) {
    setObjectName(kPantallaFrmPedidoCodigoBarras);
    setWindowTitle(QStringLiteral("Pedido por codigo"));
    setMinimumSize(1000, 700);
    QFont f = font();
    f.setPointSizeF(11);
    setFont(f);

    // The dialogs the account engine asks through.
    if (Editor())
        logica_.RegistrarProducto = [this](const QString& codigo) { return Editor()(this, codigo); };
    logica_.PedirPreferencias = [this](const LineaCuenta& l) {
        DialogDetalleComanda d(this);
        d.NombreProducto = l.Nombre;
        d.NombreCategoria = l.Categoria;
        d.exec();
        return d.Detalle;
    };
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
    logica_.Envio().ElegirEmpleado = [](const QString& accesos) {
        auto& d = DialogSeleccionEmpleado::Compartido();
        d.Accesos = accesos;
        d.Mostrar();
        return d.idtercero;
    };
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
    LimiteErrores::Ejecutar(kPantallaFrmPedidoCodigoBarras, QStringLiteral("Form_Load"), [this] {
        logica_.Cuenta().RecetasVariables = DAO_Rzs().ProductosConRecetaVariable();
    });

    Construir();
    LimiteErrores::Ejecutar(kPantallaFrmPedidoCodigoBarras, QStringLiteral("Form_Load"), [this] {
        if (LogicaPedidoCodigoBarras::DomicilioRegistrado()) CargarListaDomicilios();
        ReiniciarPantalla();
    });
    AbrirBascula();
}

frmPedidoCodigoBarras::~frmPedidoCodigoBarras() = default;

// ----- Building the screen

void frmPedidoCodigoBarras::Construir() {
    auto* raiz = new QHBoxLayout(this);
    raiz->setContentsMargins(6, 6, 6, 6);
    raiz->addWidget(ConstruirOperaciones());

    auto* centro = new QVBoxLayout;
    centro->addWidget(ConstruirEntrada());

    auto* medio = new QHBoxLayout;
    msgProductosCuenta = new QTableView(this);
    msgProductosCuenta->setObjectName(QStringLiteral("msgProductosCuenta"));
    msgProductosCuenta->setModel(&logica_.Modelo());
    msgProductosCuenta->setSelectionBehavior(QAbstractItemView::SelectRows);
    msgProductosCuenta->setSelectionMode(QAbstractItemView::SingleSelection);
    msgProductosCuenta->setEditTriggers(QAbstractItemView::NoEditTriggers);
    msgProductosCuenta->setWordWrap(true);
    msgProductosCuenta->installEventFilter(this);
    connect(msgProductosCuenta, &QTableView::pressed, this, [this](const QModelIndex& i) {
        if (!i.isValid()) return;
        msgProductosCuenta->setCurrentIndex(logica_.Modelo().index(i.row(), ModeloCuenta::ColDetalle));
        if (LogicaPedidoCodigoBarras::NotaDemasiadoLarga(logica_.Modelo().Linea(i.row()).Detalle))
            ModuleMsg::MsgCaja(QStringLiteral("Ha ocupado todo el Espacio para Opciones de la Comanda "));
    });
    msgProductosCuenta->verticalHeader()->hide();
    msgProductosCuenta->verticalHeader()->setDefaultSectionSize(34);
    msgProductosCuenta->setStyleSheet(QStringLiteral("QTableView { background: white; gridline-color: rgb(190,190,190); }"));
    QFont fg(QStringLiteral("Arial"));
    fg.setPointSize(12);
    msgProductosCuenta->setFont(fg);
    auto* h = msgProductosCuenta->horizontalHeader();
    for (int c = 0; c < ModeloCuenta::NumColumnas; ++c) msgProductosCuenta->setColumnHidden(c, true);
    for (int c : {ModeloCuenta::ColNombre, ModeloCuenta::ColCantidad, ModeloCuenta::ColValor, ModeloCuenta::ColNombreImpuesto,
                  ModeloCuenta::ColValorImpuesto, ModeloCuenta::ColCodigoAB})
        msgProductosCuenta->setColumnHidden(c, false);
    h->setSectionResizeMode(ModeloCuenta::ColNombre, QHeaderView::Stretch);
    h->setTextElideMode(Qt::ElideRight);
    // Each column at least as wide as its caption, so no header is cut.
    const QFontMetrics fmCabecera(h->font());
    const auto ancho = [&](int c, int minimo) {
        const QString rotulo = logica_.Modelo().headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        h->resizeSection(c, std::max(minimo, fmCabecera.horizontalAdvance(rotulo) + kMargenCabecera));
    };
    for (int c : {ModeloCuenta::ColCantidad, ModeloCuenta::ColValorImpuesto}) ancho(c, 70);
    for (int c : {ModeloCuenta::ColValor, ModeloCuenta::ColNombreImpuesto, ModeloCuenta::ColCodigoAB}) ancho(c, 90);
    connect(msgProductosCuenta, &QTableView::doubleClicked, this,
            LimiteErrores::Accion(kPantallaFrmPedidoCodigoBarras, QStringLiteral("msgProductosCuenta_DblClick"), this, &frmPedidoCodigoBarras::EliminarLinea));
    medio->addWidget(msgProductosCuenta, 1);
    medio->addStretch(0);  // keeps the totals at the right while the payment hides the grid

    auto* derecha = new QVBoxLayout;
    TablaTotalesCuenta = Tabla(5, QStringLiteral("TablaTotalesCuenta"), this);
    TablaTotalesCuenta->horizontalHeader()->hide();
    TablaTotalesCuenta->setColumnWidth(0, 180);
    TablaTotalesCuenta->setColumnWidth(2, 86);
    for (int c : {1, 3, 4}) TablaTotalesCuenta->setColumnHidden(c, true);
    TablaTotalesCuenta->setFixedWidth(272);
    derecha->addWidget(TablaTotalesCuenta, 1);
    derecha->addWidget(ConstruirDomicilio());
    medio->addLayout(derecha);
    centro->addLayout(medio, 1);

    centro->addWidget(ConstruirPago(), 0);
    centro->addWidget(ConstruirBilletes());
    raiz->addLayout(centro, 1);

    ConstruirDescuento();
    ConstruirPropina();
    ConstruirPersonas();

    // The options of a line: no step of this screen fills them; the refresh empties them.
    FlexOpciones = Tabla(4, QStringLiteral("FlexOpciones"), this);
    FlexOpciones->hide();
}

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
    txtDesplazamientoMediosPago->installEventFilter(this);
    v->addWidget(txtDesplazamientoMediosPago);
    v->addStretch(1);
    FrmEspera = new QWidget(FrameOperaciones);
    FrmEspera->setObjectName(QStringLiteral("FrmEspera"));
    new QHBoxLayout(FrmEspera);
    FrmEspera->layout()->setContentsMargins(0, 0, 0, 0);
    v->addWidget(FrmEspera);
    return FrameOperaciones;
}

QWidget* frmPedidoCodigoBarras::ConstruirEntrada() {
    auto* w = new QWidget(this);
    auto* g = new QGridLayout(w);
    g->setContentsMargins(0, 0, 0, 0);
    txtCodigo = new QLineEdit(w);
    txtCodigo->setObjectName(QStringLiteral("txtCodigo"));
    txtCodigo->setPlaceholderText(QStringLiteral("Codigo de barras"));
    txtCodigo->setMinimumHeight(44);
    txtCodigo->setMaxLength(60);
    txtCodigo->installEventFilter(this);
    connect(txtCodigo, &QLineEdit::returnPressed, this,
            LimiteErrores::Accion(kPantallaFrmPedidoCodigoBarras, QStringLiteral("txtCodigo_KeyPress"), this, &frmPedidoCodigoBarras::EntradaCodigo));
    auto* frmBusqueda = new QGroupBox(QStringLiteral("Busqueda"), w);
    frmBusqueda->setObjectName(QStringLiteral("frmBusqueda"));
    auto* b = new QHBoxLayout(frmBusqueda);
    b->setContentsMargins(4, 2, 4, 2);
    // The search box lies over a placeholder in the group: a child of the form itself, so its
    // list of results opens down over the grid instead of being cut off by the group's frame.
    huecoBusqueda_ = new QWidget(frmBusqueda);
    huecoBusqueda_->setObjectName(QStringLiteral("huecoBusqueda"));
    txtNombreProducto = new TextSearch(this);
    txtNombreProducto->setObjectName(QStringLiteral("txtNombreProducto"));
    huecoBusqueda_->setMinimumHeight(txtNombreProducto->height());
    for (QWidget* o : {static_cast<QWidget*>(huecoBusqueda_), static_cast<QWidget*>(frmBusqueda), w}) o->installEventFilter(this);
    connect(txtNombreProducto, &TextSearch::Change, this, [this](const QString&) { UbicarBusqueda(); });
    txtNombreProducto->setColumnaFiltro(1);
    txtNombreProducto->setColWidth(0, 1500);  // a whole product code
    txtNombreProducto->setColWidth(1, 3500);
    for (int c = 2; c <= 5; ++c) txtNombreProducto->setColWidth(c, 0);
    b->addWidget(huecoBusqueda_);
    connect(txtNombreProducto, &TextSearch::SelectOption, this,
            LimiteErrores::Accion(kPantallaFrmPedidoCodigoBarras, QStringLiteral("txtNombreProducto_SelectOption"), this, &frmPedidoCodigoBarras::EntradaNombre));
    cmdNuevoProducto = Boton(QStringLiteral("Registrar Nuevo producto"), QStringLiteral("cmdNuevoProducto"), w);
    connect(cmdNuevoProducto, &QPushButton::clicked, this,
            LimiteErrores::Accion(kPantallaFrmPedidoCodigoBarras, QStringLiteral("cmdNuevoProducto_Click"), this, &frmPedidoCodigoBarras::NuevoProducto));
    // Without the quick product editor there is nothing to open.
    cmdNuevoProducto->setVisible(static_cast<bool>(Editor()));

    txtBascula = new QLineEdit(w);
    txtBascula->setObjectName(QStringLiteral("txtBascula"));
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
            LimiteErrores::Accion(kPantallaFrmPedidoCodigoBarras, QStringLiteral("cmdPeso_Click"), this, &frmPedidoCodigoBarras::PesoAutomatico));
    txtCantidad = new QLineEdit(w);
    txtCantidad->setObjectName(QStringLiteral("txtCantidad"));
    txtCantidad->setPlaceholderText(QStringLiteral("Cantidad"));
    txtCantidad->setMinimumHeight(44);
    txtCantidad->setFixedWidth(100);
    CajaNumero::Marcar(txtCantidad, LimitesCaptura::ClaseNumero::Cantidad, LogicaPedidoCodigoBarras::kCampoCantidad, true);
    connect(txtCantidad, &QLineEdit::returnPressed, this,
            LimiteErrores::Accion(kPantallaFrmPedidoCodigoBarras, QStringLiteral("txtCantidad_KeyPress"), this, &frmPedidoCodigoBarras::CantidadTecleada));
    lblAviso = new QLabel(w);
    lblAviso->setObjectName(QStringLiteral("lblAviso"));
    lblAviso->setStyleSheet(QStringLiteral("color: rgb(160,0,0); font-weight: bold;"));

    g->addWidget(txtCodigo, 0, 0);
    g->addWidget(frmBusqueda, 0, 1);
    g->addWidget(txtCantidad, 0, 2);
    g->addWidget(txtBascula, 0, 3);
    g->addWidget(cmdPeso, 0, 4);
    g->addWidget(cmdNuevoProducto, 0, 5);
    g->addWidget(lblAviso, 1, 0, 1, 2);
    g->addWidget(lblBascula, 1, 2, 1, 4);
    g->setColumnStretch(0, 2);
    g->setColumnStretch(1, 3);
    return w;
}

QWidget* frmPedidoCodigoBarras::ConstruirPago() {
    frmPrincipalPago = new QFrame(this);
    frmPrincipalPago->setObjectName(QStringLiteral("frmPrincipalPago"));
    frmPrincipalPago->setFrameShape(QFrame::StyledPanel);
    auto* v = new QVBoxLayout(frmPrincipalPago);
    v->setContentsMargins(4, 4, 4, 4);

    auto* tira = new QHBoxLayout;
    FrameMediosPago = new QWidget(frmPrincipalPago);
    FrameMediosPago->setObjectName(QStringLiteral("FrameMediosPago"));
    FrameMediosPago->installEventFilter(this);
    rejillaMedios_ = new QGridLayout(FrameMediosPago);
    rejillaMedios_->setContentsMargins(0, 0, 0, 0);
    rejillaMedios_->setSpacing(2);
    tira->addWidget(FrameMediosPago, 1);
    Picture1 = new QLabel(frmPrincipalPago);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->hide();
    FondoBotones = new clasBackGround(this);
    BtnCerrarPanel = Boton(QStringLiteral("x"), QStringLiteral("BtnCerrarPanel"), frmPrincipalPago);
    BtnCerrarPanel->setFixedWidth(kAltoBoton);
    connect(BtnCerrarPanel, &QPushButton::clicked, this,
            LimiteErrores::Accion(kPantallaFrmPedidoCodigoBarras, QStringLiteral("BtnCerrarPanel_Click"), this, &frmPedidoCodigoBarras::ReiniciarPantalla));
    tira->addWidget(BtnCerrarPanel, 0, Qt::AlignTop);
    v->addLayout(tira);

    auto* cuerpo = new QHBoxLayout;
    // Status and the pay-all button.
    auto* estado = new QVBoxLayout;
    FrameEstadosPago = new QFrame(frmPrincipalPago);
    FrameEstadosPago->setObjectName(QStringLiteral("FrameEstadosPago"));
    auto* ve = new QVBoxLayout(FrameEstadosPago);
    ve->setContentsMargins(0, 0, 0, 0);
    LblMpago = new QLabel(QStringLiteral("Medio de Pago"), FrameEstadosPago);
    LblMpago->setObjectName(QStringLiteral("LblMpago"));
    LblPagoFracion = new QLabel(QStringLiteral("Total Pagado"), FrameEstadosPago);
    LblPagoFracion->setObjectName(QStringLiteral("LblPagoFracion"));
    LblXPagar = new QLabel(QStringLiteral("Por Pagar"), FrameEstadosPago);
    LblXPagar->setObjectName(QStringLiteral("LblXPagar"));
    LblXPagar->setStyleSheet(QStringLiteral("font-size: 15pt; font-weight: bold;"));
    LblModoEd = new QLabel(QStringLiteral("Venta Mostrador o a la Mesa"), FrameEstadosPago);
    LblModoEd->setObjectName(QStringLiteral("LblModoEd"));
    for (auto* l : {LblMpago, LblPagoFracion, LblXPagar, LblModoEd}) ve->addWidget(l);
    TxtMp = new QLineEdit(FrameEstadosPago);
    TxtMp->setObjectName(QStringLiteral("TxtMp"));
    TxtMp->hide();
    estado->addWidget(FrameEstadosPago);
    Frame4 = new QGroupBox(QStringLiteral("Valor a Pagar"), frmPrincipalPago);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    auto* h4 = new QHBoxLayout(Frame4);
    OptPago0 = Boton(QStringLiteral("Sin Servicio"), QStringLiteral("OptPago0"), Frame4);
    OptPago1 = Boton(QStringLiteral("Con Servicio"), QStringLiteral("OptPago1"), Frame4);
    for (auto* o : {OptPago0, OptPago1}) {
        o->setCheckable(true);
        o->setAutoExclusive(true);
        h4->addWidget(o);
    }
    connect(OptPago0, &QPushButton::clicked, this, LimiteErrores::Accion(kPantallaFrmPedidoCodigoBarras, QStringLiteral("OptPago_Click"), [this] { OpcionPago(false); }));
    connect(OptPago1, &QPushButton::clicked, this, LimiteErrores::Accion(kPantallaFrmPedidoCodigoBarras, QStringLiteral("OptPago_Click"), [this] { OpcionPago(true); }));
    estado->addWidget(Frame4);
    cmdPagoTotal = Boton(QStringLiteral("Pago Total"), QStringLiteral("cmdPagoTotal"), frmPrincipalPago);
    cmdPagoTotal->setMinimumHeight(70);
    connect(cmdPagoTotal, &QPushButton::clicked, this,
            LimiteErrores::Accion(kPantallaFrmPedidoCodigoBarras, QStringLiteral("cmdPagoTotal_Click"), this, &frmPedidoCodigoBarras::PagoTotal));
    estado->addWidget(cmdPagoTotal);
    Command10 = Boton(QString(), QStringLiteral("Command10"), frmPrincipalPago);
    Command10->setMinimumHeight(70);
    connect(Command10, &QPushButton::clicked, this,
            LimiteErrores::Accion(kPantallaFrmPedidoCodigoBarras, QStringLiteral("Command10_Click"), this, &frmPedidoCodigoBarras::OfertaPropina));
    estado->addWidget(Command10);
    CmboCortesia = new QComboBox(frmPrincipalPago);
    CmboCortesia->setObjectName(QStringLiteral("CmboCortesia"));
    CmboCortesia->setMinimumHeight(44);
    connect(CmboCortesia, &QComboBox::activated, this,
            LimiteErrores::Accion(kPantallaFrmPedidoCodigoBarras, QStringLiteral("CmboCortesia_Click"), this, &frmPedidoCodigoBarras::ElegirCortesia));
    estado->addWidget(CmboCortesia);
    estado->addStretch(1);
    cuerpo->addLayout(estado, 2);

    FramePago = new QGroupBox(QStringLiteral("Valor Recibido"), frmPrincipalPago);
    FramePago->setObjectName(QStringLiteral("FramePago"));
    auto* vp = new QVBoxLayout(FramePago);
    TxtPago = new QLineEdit(FramePago);
    TxtPago->setObjectName(QStringLiteral("TxtPago"));
    CajaNumero::Marcar(TxtPago, LimitesCaptura::ClaseNumero::Valor, LogicaPedidoCodigoBarras::kCampoPago);
    TxtPago->setMinimumHeight(44);
    TxtPago->setAlignment(Qt::AlignRight);
    TxtPago->installEventFilter(this);
    connect(TxtPago, &QLineEdit::returnPressed, this,
            LimiteErrores::Accion(kPantallaFrmPedidoCodigoBarras, QStringLiteral("TxtPago_KeyPress"), this, &frmPedidoCodigoBarras::EnterPago));
    vp->addWidget(TxtPago);
    xcKeypadPago = new TecladoMonto(FramePago);
    xcKeypadPago->setObjectName(QStringLiteral("xcKeypadPago"));
    xcKeypadPago->setFixedSize(250, 270);
    connect(xcKeypadPago, &xcKeypad::KeyClick, this,
            LimiteErrores::Accion(kPantallaFrmPedidoCodigoBarras, QStringLiteral("xcKeypadPago_KeyClick"), this, &frmPedidoCodigoBarras::TeclaPago));
    vp->addWidget(xcKeypadPago, 0, Qt::AlignHCenter);
    vp->addStretch(1);
    cuerpo->addWidget(FramePago, 2);

    auto* listas = new QVBoxLayout;
    FrmPago = new QGroupBox(QStringLiteral("Configuracion Pago"), frmPrincipalPago);
    FrmPago->setObjectName(QStringLiteral("FrmPago"));
    auto* vc = new QVBoxLayout(FrmPago);
    FlexPago = Tabla(2, QStringLiteral("FlexPago"), FrmPago);
    FlexPago->horizontalHeader()->hide();
    FlexPago->setColumnWidth(0, 120);
    FlexPago->horizontalHeader()->setStretchLastSection(true);
    FlexPago->setFixedHeight(98);
    connect(FlexPago, &QTableWidget::cellClicked, this,
            LimiteErrores::Accion(kPantallaFrmPedidoCodigoBarras, QStringLiteral("FlexPago_Click"), [this](int, int) { AbrirPropina(); }));
    vc->addWidget(FlexPago);
    CommandPagoPropinaModificada = Boton(QStringLiteral("Registrar"), QStringLiteral("CommandPagoPropinaModificada"), FrmPago);
    connect(CommandPagoPropinaModificada, &QPushButton::clicked, this,
            LimiteErrores::Accion(kPantallaFrmPedidoCodigoBarras, QStringLiteral("CommandPagoPropinaModificada_Click"), this,
                                  &frmPedidoCodigoBarras::RegistrarPropina));
    vc->addWidget(CommandPagoPropinaModificada);
    listas->addWidget(FrmPago);
    FrmMultipago = new QGroupBox(QStringLiteral("Multipago"), frmPrincipalPago);
    FrmMultipago->setObjectName(QStringLiteral("FrmMultipago"));
    auto* vm = new QVBoxLayout(FrmMultipago);
    FlexMultipago = Tabla(3, QStringLiteral("FlexMultipago"), FrmMultipago);
    FlexMultipago->horizontalHeader()->hide();
    FlexMultipago->setColumnWidth(0, 120);
    FlexMultipago->setColumnHidden(2, true);
    FlexMultipago->horizontalHeader()->setStretchLastSection(true);
    vm->addWidget(FlexMultipago);
    listas->addWidget(FrmMultipago, 1);
    cuerpo->addLayout(listas, 2);

    ListaReservas = new ControlListaReservas(frmPrincipalPago);
    ListaReservas->setObjectName(QStringLiteral("ListaReservas"));
    connect(ListaReservas, &ControlListaReservas::ClickReserva, this,
            LimiteErrores::Accion(kPantallaFrmPedidoCodigoBarras, QStringLiteral("ListaReservas_ClickReserva"), this, &frmPedidoCodigoBarras::ClickReserva));
    cuerpo->addWidget(ListaReservas, 3);
    v->addLayout(cuerpo, 1);
    return frmPrincipalPago;
}

QWidget* frmPedidoCodigoBarras::ConstruirBilletes() {
    frmBilletes = new QFrame(this);
    frmBilletes->setObjectName(QStringLiteral("frmBilletes"));
    auto* g = new QGridLayout(frmBilletes);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(3);
    for (int i = 0; i < LogicaPedidoCodigoBarras::kBilletes; ++i) {
        const Moneda v = LogicaPedidoCodigoBarras::ValorBillete(i);
        auto* b = Boton(FormatoPesos(v), QStringLiteral("Image1_%1").arg(i), frmBilletes);
        // Bills in the first row, coins in the second.
        b->setStyleSheet(i < 6 ? QStringLiteral("background: rgb(214,234,206); font-weight: bold;")
                               : QStringLiteral("background: rgb(238,226,190); font-weight: bold;"));
        // A touch on a note adds it at once; the pointer passing over it highlights it.
        connect(b, &QPushButton::clicked, this,
                LimiteErrores::Accion(kPantallaFrmPedidoCodigoBarras, QStringLiteral("Command6_Click"), [this, i] { ClickBillete(i); }));
        b->installEventFilter(this);
        if (i < 6) g->addWidget(b, 0, i);
        else g->addWidget(b, 1, i - 6);
        Image1.push_back(b);
    }
    // The quantity of the last line, typed beside the notes.
    Text2 = new QLineEdit(frmBilletes);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setPlaceholderText(QStringLiteral("Cantidad"));
    Text2->setMinimumHeight(kAltoBoton);
    Text2->setAlignment(Qt::AlignRight);
    Text2->installEventFilter(this);
    Text2->setFixedWidth(130);
    CajaNumero::Marcar(Text2, LimitesCaptura::ClaseNumero::Cantidad, LogicaPedidoCodigoBarras::kCampoCantidad, true);
    g->addWidget(Text2, 0, 6);
    // The keyboard handle of the notes: the arrows move the highlight.
    TxtMoneda = new QLineEdit(frmBilletes);
    TxtMoneda->setObjectName(QStringLiteral("TxtMoneda"));
    TxtMoneda->setPlaceholderText(QStringLiteral("Flechas"));
    TxtMoneda->setReadOnly(true);
    TxtMoneda->setMinimumHeight(kAltoBoton);
    TxtMoneda->installEventFilter(this);
    TxtMoneda->setFixedWidth(130);
    g->addWidget(TxtMoneda, 1, 6);
    for (int c = 0; c < 6; ++c) g->setColumnStretch(c, 1);
    // The note button: laid over the highlighted note, slightly larger; a click adds that note.
    Command6 = new QPushButton(frmBilletes);
    Command6->setObjectName(QStringLiteral("Command6"));
    Command6->setFocusPolicy(Qt::NoFocus);
    Command6->hide();
    connect(Command6, &QPushButton::clicked, this, LimiteErrores::Accion(kPantallaFrmPedidoCodigoBarras, QStringLiteral("Command6_Click"), [this] {
                if (billeteSeleccionado_ >= 0) ClickBillete(billeteSeleccionado_);
            }));
    return frmBilletes;
}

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
        const int pct = p[i];
        connect(b, &QPushButton::clicked, this,
                LimiteErrores::Accion(kPantallaFrmPedidoCodigoBarras, QStringLiteral("ButtonDescuento_Click"), [this, pct] { PorcentajeDescuento(pct); }));
        g->addWidget(b, 1 + static_cast<int>(i) / 5, static_cast<int>(i) % 5);
    }
    Command8 = Boton(QStringLiteral("Aprobar"), QStringLiteral("Command8"), PicDescuento);
    auto* Command9 = Boton(QStringLiteral("Cancelar"), QStringLiteral("Command9"), PicDescuento);
    Label3 = Boton(QStringLiteral("Hora Feliz"), QStringLiteral("Label3"), PicDescuento);
    g->addWidget(Command8, 1, 5, 1, 2);
    g->addWidget(Command9, 2, 5, 1, 2);
    g->addWidget(Label3, 3, 0, 1, 2);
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
    connect(Command9, &QPushButton::clicked, this,
            LimiteErrores::Accion(kPantallaFrmPedidoCodigoBarras, QStringLiteral("Command9_Click"), [this] {
                CerrarDescuento();
                Refrescar();
            }));
    connect(Label3, &QPushButton::clicked, this,
            LimiteErrores::Accion(kPantallaFrmPedidoCodigoBarras, QStringLiteral("Label3_Click"), this, &frmPedidoCodigoBarras::HoraFeliz));
    PicDescuento->hide();
}

void frmPedidoCodigoBarras::ConstruirPropina() {
    PanelPropina = new QFrame(this);
    PanelPropina->setObjectName(QStringLiteral("PanelPropina"));
    PanelPropina->setFrameShape(QFrame::Box);
    PanelPropina->setAutoFillBackground(true);
    auto* v = new QVBoxLayout(PanelPropina);
    v->addWidget(new QLabel(QStringLiteral("Valor Propina"), PanelPropina));
    TextPivotePropina = new QLineEdit(PanelPropina);
    TextPivotePropina->setObjectName(QStringLiteral("TextPivotePropina"));
    TextPivotePropina->setMinimumHeight(44);
    CajaNumero::Marcar(TextPivotePropina, LimitesCaptura::ClaseNumero::Valor, kCampoPropina);
    TextPivotePropina->installEventFilter(this);
    connect(TextPivotePropina, &QLineEdit::returnPressed, this,
            LimiteErrores::Accion(kPantallaFrmPedidoCodigoBarras, QStringLiteral("TextPivotePropina_KeyPress"), this, &frmPedidoCodigoBarras::AplicarPropina));
    v->addWidget(TextPivotePropina);
    auto* teclado = new xcKeypad(PanelPropina);
    teclado->setObjectName(QStringLiteral("xcKeypadPropinas"));
    teclado->TeclasSinFoco();
    teclado->setFixedSize(250, 270);
    connect(teclado, &xcKeypad::KeyClick, this,
            LimiteErrores::Accion(kPantallaFrmPedidoCodigoBarras, QStringLiteral("xcKeypadPropinas_KeyClick"), this, &frmPedidoCodigoBarras::TeclaPropina));
    v->addWidget(teclado);
    PanelPropina->hide();
}

QWidget* frmPedidoCodigoBarras::ConstruirDomicilio() {
    domicilio_ = new PanelDomicilioBarras(this);
    connect(domicilio_, &PanelDomicilioBarras::RegistrarPulsado, this,
            LimiteErrores::Accion(kPantallaFrmPedidoCodigoBarras, QStringLiteral("CmdRegisDomis_Click"), this, &frmPedidoCodigoBarras::RegistrarDomicilio));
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

// ----- The scale

void frmPedidoCodigoBarras::AbrirBascula() {
    bascula_ = new PuertoBascula(this);
    connect(bascula_, &PuertoBascula::Lectura, this, &frmPedidoCodigoBarras::MostrarLectura);
    // A station without a scale works without weighing: no message.
    if (bascula_->Abrir(PuertoBascula::RutaPuerto(1))) txtBascula->clear();
}

void frmPedidoCodigoBarras::MostrarLectura(const LecturaBascula& l) {
    logica_.RecibirLectura(l);
    txtBascula->setText(l.texto);
    lblBascula->setText(l.Valida() ? QString() : l.mensaje);
}

// ----- Lifecycle

void frmPedidoCodigoBarras::PrepararPanelPago() {
    // The summary starts empty: the payment fills it once a means is chosen.
    FlexPago->setRowCount(0);
    FrameOperaciones->show();
}

void frmPedidoCodigoBarras::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (primeraActivacion_) {
        PrepararPanelPago();
        primeraActivacion_ = false;
        txtCodigo->setFocus();
        return;
    }
    LimiteErrores::Ejecutar(kPantallaFrmPedidoCodigoBarras, QStringLiteral("Form_Activate"), [this] { NombresAlDia(); });
}

void frmPedidoCodigoBarras::NombresAlDia() {
    // The counter first: a change made while the list is read leaves it behind, to be read again.
    const long long v = Catalogo::VersionCatalogo(ConexionBD());
    if (v == versionCatalogo_) return;
    auto rs = DAO_Productos().getAllNombresRs();
    txtNombreProducto->CargarRecordSet(rs);
    versionCatalogo_ = v;
}

void frmPedidoCodigoBarras::closeEvent(QCloseEvent* e) {
    // The sale on screen is asked about before it is dropped; a failure while asking keeps it.
    bool salir = false;
    LimiteErrores::Ejecutar(kPantallaFrmPedidoCodigoBarras, QStringLiteral("Form_QueryUnload"), [this, &salir] {
        const QString pregunta = logica_.PreguntaSalida();
        salir = pregunta.isEmpty() || ModuleMsg::MsgCaja(pregunta, IconoMensaje::Pregunta, BotonesMensaje::SiNo,
                                                         PrimeraConfiguracion().NombreEstablecimiento) == RespuestaMensaje::Si;
    });
    if (!salir) {
        e->ignore();
        return;
    }
    if (bascula_) bascula_->Cerrar();
    QWidget::closeEvent(e);
}

void frmPedidoCodigoBarras::UbicarBusqueda() {
    if (!huecoBusqueda_ || !txtNombreProducto) return;
    const QPoint origen = huecoBusqueda_->mapTo(this, QPoint(0, 0));
    auto* lista = txtNombreProducto->findChild<QTableWidget*>(QStringLiteral("Tabla1"));
    const bool abierta = lista && lista->isVisible() && lista->rowCount() > 0;
    // Closed it is the placeholder's size; open it keeps its own width and is cut at the
    // form's bottom, its list scrolling the rest.
    const int ancho = abierta ? std::max(txtNombreProducto->width(), huecoBusqueda_->width()) : huecoBusqueda_->width();
    const int maxAncho = width() - origen.x();
    const int alto = abierta ? std::min(txtNombreProducto->height(), height() - origen.y() - 4) : txtNombreProducto->height();
    txtNombreProducto->setGeometry(origen.x(), origen.y(), std::min(ancho, maxAncho), alto);
    if (abierta) {
        const int altoLista = alto - lista->y();
        lista->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        lista->resize(std::min(lista->width(), txtNombreProducto->width()), std::max(altoLista, 0));
        txtNombreProducto->raise();
    }
}

bool frmPedidoCodigoBarras::eventFilter(QObject* o, QEvent* e) {
    // The tip box takes digits, backspace and the decimal comma: a sign would lower the bill.
    if (o == TextPivotePropina && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // Editing and navigation keys (no printable text) pass: only what would be written is checked.
        if (!enter && !k->text().isEmpty() && k->text().front().isPrint() && !LimitesCaptura::AceptaTeclaValor(k->text().front()))
            return true;
    }
    if (o == FrameMediosPago && e->type() == QEvent::Resize) PintarMediosPago();
    if ((e->type() == QEvent::Resize || e->type() == QEvent::Move) && huecoBusqueda_ &&
        (o == huecoBusqueda_ || o == huecoBusqueda_->parentWidget() || o == huecoBusqueda_->parentWidget()->parentWidget()))
        UbicarBusqueda();
    // The note button follows its note when the panel is laid out again.
    if ((e->type() == QEvent::Resize || e->type() == QEvent::Move) && Command6 && Command6->isVisible() &&
        billeteSeleccionado_ >= 0 && billeteSeleccionado_ < static_cast<int>(Image1.size()) &&
        o == Image1[static_cast<size_t>(billeteSeleccionado_)])
        ResaltarBillete();
    if (e->type() == QEvent::Enter) {
        const auto it = std::find(Image1.begin(), Image1.end(), o);
        if (it != Image1.end()) SeleccionarBillete(static_cast<int>(it - Image1.begin()));
    }
    if (o == Text2 && e->type() == QEvent::MouseButtonRelease && !Text2->text().trimmed().isEmpty())
        LimiteErrores::Ejecutar(kPantallaFrmPedidoCodigoBarras, QStringLiteral("Text2_Click"), [this] { CantidadBilletes(); });
    if (o == TxtComensales && e->type() == QEvent::FocusIn) {
        // Beside the account grid, near the top.
        TxtPersonas->move(std::min(msgProductosCuenta->width() + 33, width() - TxtPersonas->width()), 33);
        TxtPersonas->raise();
    }
    if (o == txtCodigo && e->type() == QEvent::FocusIn) {
        // A new entry starts clean, in both boxes.
        txtCodigo->clear();
        txtNombreProducto->setText(QString());
    }
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (o == txtDesplazamientoMediosPago) {
            int tecla = k->key();
            if (k->modifiers() & Qt::KeypadModifier) {
                if (tecla == Qt::Key_Plus) tecla = teclas::SumaNumerica;
                else if (tecla == Qt::Key_Slash) tecla = teclas::DivisionNumerica;
                else if (tecla == Qt::Key_Minus) tecla = teclas::RestaNumerica;
                else if (tecla == Qt::Key_4) tecla = teclas::Numerico4;
            }
            LimiteErrores::Ejecutar(kPantallaFrmPedidoCodigoBarras, QStringLiteral("txtDesplazamientoMediosPago_KeyDown"), [&] { AtajoTeclado(tecla); });
            return true;
        }
        if (o == msgProductosCuenta && logica_.Cuenta().ModoPantalla != kModoFacturar) {
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                LimiteErrores::Ejecutar(kPantallaFrmPedidoCodigoBarras, QStringLiteral("msgProductosCuenta_KeyDown"), [this] { logica_.GuardarNotas(); });
                return true;
            }
            if ((k->key() == Qt::Key_Left || k->key() == Qt::Key_Right) && TxtPago->isVisible()) {
                TxtPago->setFocus();
                return true;
            }
        }
        if (o == Text2 && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            LimiteErrores::Ejecutar(kPantallaFrmPedidoCodigoBarras, QStringLiteral("Text2_KeyUp"), [this] {
                CantidadBilletes();
                msgProductosCuenta->setEnabled(true);
            });
            return true;
        }
        if (o == TxtMoneda && (k->key() == Qt::Key_Left || k->key() == Qt::Key_Right || k->key() == Qt::Key_Up)) {
            LimiteErrores::Ejecutar(kPantallaFrmPedidoCodigoBarras, QStringLiteral("TxtMoneda_KeyDown"), [&] { TeclaMoneda(k->key()); });
            return true;
        }
        if (o == TxtComensales) {
            bool descartar = false;
            LimiteErrores::Ejecutar(kPantallaFrmPedidoCodigoBarras, QStringLiteral("TxtComensales_KeyPress"), [&] { descartar = FiltroComensales(k); });
            if (descartar) return true;
        }
        if (o == TxtPago && (k->key() == Qt::Key_K)) {
            txtDesplazamientoMediosPago->setFocus();
            return true;
        }
    }
    // The highlight lasts while the keyboard walks the means.
    if (o == txtDesplazamientoMediosPago && e->type() == QEvent::FocusOut)
        for (auto* b : BtnMedioPago) b->setStyleSheet(QString());
    if (o == txtDesplazamientoMediosPago && e->type() == QEvent::FocusIn)
        LimiteErrores::Ejecutar(kPantallaFrmPedidoCodigoBarras, QStringLiteral("txtDesplazamientoMediosPago_GotFocus"), [this] { MoverMedio(Qt::Key_Left); });
    return QWidget::eventFilter(o, e);
}

void frmPedidoCodigoBarras::AtajoTeclado(int tecla) {
    msgProductosCuenta->setEnabled(true);
    const bool lineas = !logica_.Modelo().Vacia();
    switch (tecla) {
    case Qt::Key_C:
        if (lineas && logica_.CantidadUltimaLinea() == 1) BotonCantidad();
        return;
    case Qt::Key_K:
    case teclas::SumaNumerica:
        return;
    case Qt::Key_Shift:
        txtCodigo->setFocus();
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
        MoverMedio(tecla);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ClickMedio(seleccionMedio_);
        return;
    default:
        return;
    }
}

void frmPedidoCodigoBarras::MoverMedio(int tecla) {
    if (BtnMedioPago.empty() || mapaMedios_.empty()) return;
    int codigo = ModuleComponentes::kIzquierda;
    if (tecla == Qt::Key_Right) codigo = ModuleComponentes::kDerecha;
    else if (tecla == Qt::Key_Up) codigo = ModuleComponentes::kArriba;
    else if (tecla == Qt::Key_Down) codigo = ModuleComponentes::kAbajo;
    int indice = logica_.IndiceMedioPago;
    seleccionMedio_ = ModuleComponentes::Mover(codigo, mapaMedios_, indice);
    logica_.IndiceMedioPago = indice;
    for (size_t i = 0; i < BtnMedioPago.size(); ++i)
        BtnMedioPago[i]->setStyleSheet(static_cast<int>(i) == seleccionMedio_
                                           ? QStringLiteral("background: rgb(128,255,128); font-weight: bold;")
                                           : QString());
}

// ----- Cash notes

void frmPedidoCodigoBarras::SeleccionarBillete(int indice) {
    if (indice < 0 || indice >= LogicaPedidoCodigoBarras::kBilletes) return;
    billeteSeleccionado_ = indice;
    ResaltarBillete();
}

void frmPedidoCodigoBarras::ResaltarBillete() {
    if (billeteSeleccionado_ < 0 || billeteSeleccionado_ >= static_cast<int>(Image1.size())) return;
    const QPushButton* b = Image1[static_cast<size_t>(billeteSeleccionado_)];
    // Slightly larger than the note it covers, kept inside the panel.
    QRect r = b->geometry().adjusted(-6, -6, 7, 7);
    r = r.intersected(frmBilletes->rect());
    Command6->setEnabled(true);
    Command6->setText(b->text());
    Command6->setStyleSheet(b->styleSheet() + QStringLiteral(" border: 3px solid rgb(0,120,0); font-size: 13pt;"));
    Command6->setGeometry(r);
    Command6->show();
    Command6->raise();
}

void frmPedidoCodigoBarras::TeclaMoneda(int tecla) {
    if (tecla != Qt::Key_Left && tecla != Qt::Key_Right && tecla != Qt::Key_Up) return;
    const int n = LogicaPedidoCodigoBarras::MoverBillete(billeteSeleccionado_, tecla);
    if (n == LogicaPedidoCodigoBarras::kAlPago) {
        if (TxtPago->isVisible()) TxtPago->setFocus();
        return;
    }
    SeleccionarBillete(n);
}

void frmPedidoCodigoBarras::CantidadBilletes() {
    // The quantity of the last line, priced from the line's own unit price like every other
    // quantity entry, with its tax.
    if (logica_.AplicarTextoCantidad(Text2->text().trimmed())) Text2->clear();
    Refrescar();
}

// ----- Number of persons

bool frmPedidoCodigoBarras::FiltroComensales(QKeyEvent* k) {
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        ConfirmarComensales();
        return true;
    }
    if (k->key() == Qt::Key_Backspace || k->text().isEmpty()) return false;
    const QChar c = k->text().at(0);
    if (LogicaPedidoCodigoBarras::AceptaTeclaComensales(TxtComensales->text(), c)) return false;
    ModuleMsg::MsgCaja(QStringLiteral("Por favor ingrese solamente numeros "), IconoMensaje::Ninguno, BotonesMensaje::Aceptar,
                       PrimeraConfiguracion().NombreEstablecimiento);
    TxtComensales->clear();
    return true;
}

void frmPedidoCodigoBarras::ConfirmarComensales() {
    // Refused (naming the box) before anything is registered; the box keeps what was typed.
    EnvioPedido::Comensales(TxtComensales->text());
    logica_.Comensales = TxtComensales->text();
    logica_.RegistrarComensales();
    TxtPersonas->hide();
    TxtComensales->clear();
    Refrescar();
}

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
    logica_.ReiniciarPantalla();
    NombresAlDia();
    msgProductosCuenta->setStyleSheet(QStringLiteral("QTableView { background: white; gridline-color: rgb(190,190,190); }"));
    TxtPago->clear();
    TextPivotePropina->clear();
    FlexOpciones->setRowCount(0);
    PrepararPanelPago();
    PanelPropina->hide();
    MostrarClienteDomicilio();
    PicDescuento->hide();
    domicilio_->LimpiarElegido();
    lblAviso->clear();
    CmboCortesia->clear();
    for (const QString& c : SegundaConfiguracion().ConceptosCortesias) CmboCortesia->addItem(c);
    CmboCortesia->setPlaceholderText(QStringLiteral("Seleccione Uno"));
    CmboCortesia->setCurrentIndex(-1);
    CargarBotonesMediosPago();
    AplicarPermisos();
    CargarCuentasEspera();
    Refrescar();
    if (!primeraActivacion_) txtCodigo->setFocus();
}

void frmPedidoCodigoBarras::AplicarPermisos() {
    if (!LogicaPedidoCodigoBarras::Puede(QStringLiteral("Registrar Comandas"))) MostrarCuentasPendientes();
    BotonAbrirCajon->setVisible(LogicaPedidoCodigoBarras::PuedeAccion(PermisosAccion::Accion::AbrirCajon));
    BotonDescuentos->setVisible(LogicaPedidoCodigoBarras::PuedeAccion(PermisosAccion::Accion::Descuento));
    BotonDomicilios->setVisible(LogicaPedidoCodigoBarras::PuedeAccion(PermisosAccion::Accion::Domicilio));
}

void frmPedidoCodigoBarras::CargarCuentasEspera() {
    auto* caja = FrmEspera->layout();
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

void frmPedidoCodigoBarras::CargarBotonesMediosPago() {
    for (auto* b : BtnMedioPago) delete b;
    BtnMedioPago.clear();
    const auto& medios = SesionPagos().MediosPagoUsuario;
    const int n = static_cast<int>(medios.size());
    mapaMedios_.clear();
    if (n == 0) return;
    int filas = n > 5 ? 2 : 1;
    const auto d = ModuleComponentes::Distribuir(n, 1000, 100, 0, filas);
    if (!d) return;
    mapaMedios_ = d->mapa;
    const bool conImagen = std::any_of(medios.begin(), medios.end(), [](const RegMedioPago& m) { return !m.Imagen.isNull(); });
    for (int i = 0; i < n; ++i) {
        const RegMedioPago& m = medios[static_cast<size_t>(i)];
        auto* b = new QToolButton(FrameMediosPago);
        b->setObjectName(QStringLiteral("BtnMedioPago_%1").arg(i));
        b->setText(m.Descripcion);
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // A means with a picture shows it above its name, on a strip half the button's height.
        b->setToolButtonStyle(conImagen ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextOnly);
        b->setFixedHeight(conImagen ? kAltoMedioConImagen : kAltoBoton);
        connect(b, &QToolButton::clicked, this,
                LimiteErrores::Accion(kPantallaFrmPedidoCodigoBarras, QStringLiteral("BtnMedioPago_Click"), [this, i] { ClickMedio(i); }));
        const int columnas = d->columnas;
        rejillaMedios_->addWidget(b, i / columnas, i % columnas);
        BtnMedioPago.push_back(b);
    }
    PintarMediosPago();
}

QPixmap frmPedidoCodigoBarras::ImagenMedioPago(const QImage& imagen, QSize boton, const QColor& fondo) {
    const QSize tira(boton.width(), boton.height() / 2);
    const QRect donde = clasBackGround::RectanguloAjustado(imagen.size(), tira, kMargenImagenMedio);
    if (imagen.isNull() || tira.isEmpty() || donde.width() <= 0 || donde.height() <= 0) return {};
    return clasBackGround::Pintar(imagen, tira, donde, fondo);
}

void frmPedidoCodigoBarras::PintarMediosPago() {
    // Each picture is drawn again at the size the buttons now have.
    const auto& medios = SesionPagos().MediosPagoUsuario;
    if (BtnMedioPago.empty()) return;
    const QSize boton = BtnMedioPago.front()->size();
    Picture1->resize(boton.width(), boton.height() / 2);
    for (size_t i = 0; i < BtnMedioPago.size() && i < medios.size(); ++i) {
        auto* b = BtnMedioPago[i];
        const QImage& imagen = medios[i].Imagen;
        if (imagen.isNull()) continue;
        // Drawn on a clear ground, so the strip takes the button's own face.
        QPalette pal = Picture1->palette();
        pal.setColor(QPalette::Window, Qt::transparent);
        Picture1->setPalette(pal);
        FondoBotones->setForm(Picture1);
        FondoBotones->setImagen(imagen);
        FondoBotones->setScaleMargin(kMargenImagenMedio);
        FondoBotones->Refresh();
        const QPixmap p = ImagenMedioPago(imagen, boton, Qt::transparent);
        b->setIcon(QIcon(p));
        b->setIconSize(p.isNull() ? QSize() : p.size());
    }
}

void frmPedidoCodigoBarras::Refrescar() {
    const bool vacia = logica_.Modelo().Vacia();
    const bool pagando = logica_.EstadoPago == kEstadoPagando;
    const bool editar = logica_.Cuenta().ModoPantalla == kModoEditar;
    RefrescarTotales();
    msgProductosCuenta->setVisible(!pagando);
    // While paying, the payment panel says what is due (and its summary the invoice, tip and
    // total): the totals step aside so the pad keeps its Enter and C keys at 768 rows.
    TablaTotalesCuenta->setVisible(!vacia && !pagando);
    if (!vacia) msgProductosCuenta->selectRow(logica_.Modelo().Cantidad() - 1);
    msgProductosCuenta->resizeRowsToContents();
    const bool cerrar = LogicaPedidoCodigoBarras::PuedeAccion(PermisosAccion::Accion::CerrarCuenta);
    const bool porPagar = logica_.Estado().ValorAPagar() > Moneda() && !vacia;
    frmPrincipalPago->setVisible(cerrar && porPagar);
    // Cash notes: with something to pay, before a means is chosen or while paying in cash.
    frmBilletes->setVisible(cerrar && porPagar && (!pagando || logica_.Cobro().Mp1 == 0));
    ButtonImprimirCuenta->setVisible(!EsCuentaNueva(logica_.Estado().MesaActual) && !vacia && !pagando);
    FrameOperaciones->setVisible(!pagando);
    BotonCantidad_->setVisible(!editar);
    BotonDomicilios->setVisible(!editar && LogicaPedidoCodigoBarras::PuedeAccion(PermisosAccion::Accion::Domicilio));
    BtnCaja->setVisible(!editar);
    domicilio_->MostrarRegistrar(!vacia && !logica_.Estado().ClienteDomicilio().isEmpty());
    RefrescarPago();
}

void frmPedidoCodigoBarras::RefrescarTotales() {
    const auto& r = logica_.Cuenta().Totales();
    const bool dec = SegundaConfiguracion().FacturacionDecimales;
    FlexOpciones->setColumnCount(4);
    TablaTotalesCuenta->setRowCount(0);
    for (size_t i = 0; i < r.Filas.size(); ++i) {
        if (!r.Filas[i].Visible) continue;
        const QStringList c = r.Celdas(static_cast<int>(i), dec);
        const int f = TablaTotalesCuenta->rowCount();
        TablaTotalesCuenta->insertRow(f);
        for (int k = 0; k < 5 && k < c.size(); ++k) FijarCeldaCodigoBarras(TablaTotalesCuenta, f, k, c[k]);
    }
    const bool descuento = SegundaConfiguracion().DescuentoPermanente && LogicaPedidoCodigoBarras::PuedeAccion(PermisosAccion::Accion::Descuento);
    if (!logica_.Modelo().Vacia()) BotonDescuentos->setVisible(descuento);
}

void frmPedidoCodigoBarras::RefrescarPago() {
    auto& cobro = logica_.Cobro();
    const bool pagando = logica_.EstadoPago == kEstadoPagando;
    const bool cortesia = logica_.DescripcionMedioPago == medios::kCortesia && pagando;
    for (size_t i = 0; i < BtnMedioPago.size(); ++i) BtnMedioPago[i]->setEnabled(logica_.MedioHabilitado(static_cast<int>(i)));
    FrameEstadosPago->setVisible(pagando);
    FramePago->setVisible(pagando && !cortesia && logica_.DescripcionMedioPago != QStringLiteral("Eliminar Cuenta"));
    // The tip and its options show where the account is charged its service, as the totals did.
    FrmPago->setVisible(pagando && logica_.Cuenta().CobraServicio());
    FrmMultipago->setVisible(pagando && !cobro.Filas.empty());
    const bool conServicio = cobro.ValorPropina > Moneda() && SegundaConfiguracion().PorcentajeServicio != 0;
    Frame4->setVisible(pagando && conServicio && logica_.Cuenta().CobraServicio());
    OptPago0->setChecked(!cobro.ConServicio);
    OptPago1->setChecked(cobro.ConServicio);
    CmboCortesia->setVisible(cortesia);
    const bool ninguno = logica_.DescripcionMedioPago == QStringLiteral("Ninguno") && cobro.Filas.empty();
    cmdPagoTotal->setVisible(pagando && !ninguno);
    cmdPagoTotal->setEnabled(!cortesia || !logica_.ConceptoCortesia.isEmpty());
    if (cortesia) cmdPagoTotal->setText(logica_.ConceptoCortesia.isEmpty() ? QStringLiteral("Pago Total") : logica_.ConceptoCortesia);
    else if (pagando) cmdPagoTotal->setText(logica_.TextoPagoTotal());
    const bool oferta = logica_.OfertaPropina();
    Command10->setVisible(pagando && oferta);
    Command10->setText(oferta ? logica_.TextoOfertaPropina() : QString());
    CommandPagoPropinaModificada->setVisible(pagando && cobro.TotalPagado > cobro.TotalCuenta);
    FlexPago->setEnabled(cobro.TotalPagado.EsCero());
    if (pagando) {
        const QString d = logica_.DescripcionMedioPago;
        LblMpago->setText(d == QStringLiteral("Credito Clientes") || d == QStringLiteral("Credito Empleados") || d == medios::kCortesia
                              ? QStringLiteral("Traslado a ") + cobro.Mp1N2
                              : QStringLiteral("Pagando con ") + cobro.Mp1N2);
        LblXPagar->setText(logica_.TextoPorPagar());
        LblModoEd->setText(logica_.Cuenta().ModoPantalla == kModoFacturar ? QStringLiteral("Ventas Mostrador")
                                                                                      : QStringLiteral("Ventas a la Mesa"));
        LblPagoFracion->setText(cobro.TotalPagado > Moneda() ? QStringLiteral("Total Pagado ") + Monto(cobro.TotalPagado) : QString());
    }
    FlexMultipago->setRowCount(0);
    for (const auto& f : cobro.Filas) {
        const int r = FlexMultipago->rowCount();
        FlexMultipago->insertRow(r);
        FijarCeldaCodigoBarras(FlexMultipago, r, 0, f.Nombre);
        FijarCeldaCodigoBarras(FlexMultipago, r, 1, Monto(f.Valor));
        FijarCeldaCodigoBarras(FlexMultipago, r, 2, QString::number(f.Numero));
    }
    FlexPago->setRowCount(0);
    if (pagando) {
        const QStringList rotulos{QStringLiteral("Valor Factura "), QStringLiteral("Valor Propina"), QStringLiteral("Total Pagado ")};
        const Moneda valores[3] = {cobro.TotalCuenta, cobro.ValorPropina, cobro.TotalCuenta + cobro.ValorPropina};
        for (int i = 0; i < 3; ++i) {
            FlexPago->insertRow(i);
            FijarCeldaCodigoBarras(FlexPago, i, 0, rotulos[i]);
            FijarCeldaCodigoBarras(FlexPago, i, 1, Monto(valores[i]));
        }
    }
    ListaReservas->setVisible(pagando && logica_.DescripcionMedioPago == medios::kReservas);
    // The payment takes the grid's place while a means is in use.
    // Before a means is chosen the panel is the strip of means: every row of them in sight.
    const int filasMedios = BtnMedioPago.size() > 5 ? 2 : 1;
    const int altoMedios = BtnMedioPago.empty() ? 0 : filasMedios * (BtnMedioPago.front()->maximumHeight() + 2) + 20;
    frmPrincipalPago->setMaximumHeight(pagando ? QWIDGETSIZE_MAX : std::max(150, altoMedios));
    frmPrincipalPago->setSizePolicy(QSizePolicy::Preferred, pagando ? QSizePolicy::Expanding : QSizePolicy::Fixed);
}

void frmPedidoCodigoBarras::Avisar(const QString& texto) { lblAviso->setText(texto); }

// ----- Product entry

void frmPedidoCodigoBarras::EntradaCodigo() {
    // The code stays in its box until it was looked up: a lookup the database failed is run
    // again, on the retry the user accepts, with the code as it was scanned.
    const auto r = logica_.EntradaCodigo(txtCodigo->text());
    txtCodigo->clear();
    Avisar(r == LogicaPedidoCodigoBarras::Entrada::Desconocido
               ? QStringLiteral("Producto no registrado: ") + logica_.UltimoCodigoDesconocido
               : QString());
    Refrescar();
}

void frmPedidoCodigoBarras::EntradaNombre(const QStringList& fila) {
    if (!fila.isEmpty()) logica_.EntradaNombre(fila.first());
    txtCodigo->clear();
    txtNombreProducto->setText(QString());
    txtCodigo->setFocus();
    Refrescar();
}

void frmPedidoCodigoBarras::NuevoProducto() {
    logica_.NuevoProducto();
    NombresAlDia();
    Refrescar();
}

// ----- Quantity and weight

void frmPedidoCodigoBarras::BotonCantidad() {
    if (logica_.Modelo().Vacia()) return;
    msgProductosCuenta->setEnabled(false);
    TablaTotalesCuenta->setEnabled(false);
    frmCantidad d(this);
    d.setLecturaBascula(logica_.Lectura());
    connect(bascula_, &PuertoBascula::Lectura, &d, &frmCantidad::RecibirLectura);
    d.exec();
    logica_.AplicarTextoCantidad(d.valor());
    msgProductosCuenta->setEnabled(true);
    TablaTotalesCuenta->setEnabled(true);
    txtCodigo->setFocus();
    Refrescar();
}

void frmPedidoCodigoBarras::PesoAutomatico() {
    QString porque;
    if (!logica_.PesoAutomatico(&porque)) lblBascula->setText(porque);
    Refrescar();
}

void frmPedidoCodigoBarras::CantidadTecleada() {
    logica_.AplicarTextoCantidad(txtCantidad->text());
    txtCantidad->clear();
    txtCodigo->setFocus();
    Refrescar();
}

// ----- Deliveries

void frmPedidoCodigoBarras::ElegirDomicilio() {
    if (!LogicaPedidoCodigoBarras::Exigir(PermisosAccion::Accion::Domicilio)) return;
    DialogDomicilios d(this);
    d.exec();
    if (d.idCliente() != 0 && !d.Datos().nombre.trimmed().isEmpty()) {
        logica_.ElegirClienteDomicilio(d.idCliente());
        domicilio_->MostrarElegido(d.Datos().nombre, d.Datos().telefono, d.Datos().direccion);
    }
    txtCodigo->setFocus();
    Refrescar();
}

void frmPedidoCodigoBarras::RegistrarDomicilio() {
    const int n = logica_.RegistrarDomicilio();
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
    if (numero <= 0) return;
    logica_.MarcarSalida(numero);
    CargarListaDomicilios();
}

// ----- Discounts

void frmPedidoCodigoBarras::AbrirDescuento() {
    if (!LogicaPedidoCodigoBarras::Exigir(PermisosAccion::Accion::Descuento)) return;
    PicDescuento->setGeometry(FrameOperaciones->width() + 20, height() / 3, 640, 260);
    PicDescuento->raise();
    PicDescuento->show();
    Command8->hide();
    Label3->setVisible(SegundaConfiguracion().HoraFelizHabilitada);
    Frame2->setEnabled(false);
    frmPrincipalPago->setEnabled(false);
    FrameOperaciones->setEnabled(false);
    msgProductosCuenta->setEnabled(false);
    frmBilletes->hide();
    TxtVrDescuento->setFocus();
}

void frmPedidoCodigoBarras::CerrarDescuento() {
    PicDescuento->hide();
    Frame2->setEnabled(true);
    frmPrincipalPago->setEnabled(true);
    FrameOperaciones->setEnabled(true);
    msgProductosCuenta->setEnabled(true);
    TxtVrDescuento->clear();
    TxtConvenio->clear();
}

void frmPedidoCodigoBarras::AprobarDescuento() {
    // Read by the one rule, naming the box: what it refuses leaves the panel open as typed,
    // never a discount of 0 under the agreement's name.
    const Moneda a = CajaNumero::LeerValor(TxtVrDescuento);
    const QString concepto = TxtConvenio->text().trimmed();
    CerrarDescuento();
    logica_.DescuentoValor(a, concepto);
    Refrescar();
}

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
    if (!LogicaPedidoCodigoBarras::Exigir(PermisosAccion::Accion::Caja) || !Caja()) return;
    Caja()(this);
}

void frmPedidoCodigoBarras::ImprimirCuenta() {
    // A printed pre-bill shows on its grid.
    if (logica_.Modelo().Vacia()) return;
    if (logica_.ImprimirCuenta()) msgProductosCuenta->setStyleSheet(QStringLiteral("QTableView { background: yellow; }"));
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
        connect(b, &QPushButton::clicked, &d, [&, i] {
            elegida = cuentas[i];
            d.accept();
        });
        g->addWidget(b, i / 6, i % 6);
    }
    auto* cerrar = Boton(QStringLiteral("Cerrar"), QStringLiteral("Cerrar"), &d);
    connect(cerrar, &QPushButton::clicked, &d, &QDialog::reject);
    g->addWidget(cerrar, cuentas.size() / 6 + 1, 0, 1, 2);
    if (d.exec() == QDialog::Accepted && !elegida.isEmpty()) {
        logica_.CargarCuenta(elegida);
        MostrarClienteDomicilio();
    }
    Refrescar();
}

void frmPedidoCodigoBarras::EliminarLinea(const QModelIndex& i) {
    if (!i.isValid()) return;
    logica_.EliminarLinea(i.row());
    Refrescar();
}

// ----- Payment

void frmPedidoCodigoBarras::TrasPago(LogicaPedidoCodigoBarras::Pago p) {
    TxtPago->clear();
    if (p == LogicaPedidoCodigoBarras::Pago::Facturada) {
        ReiniciarPantalla();
        return;
    }
    Refrescar();
    if (TxtPago->isVisible()) TxtPago->setFocus();
}

void frmPedidoCodigoBarras::ClickMedio(int indice) {
    const auto p = logica_.ElegirMedio(indice);
    if (p == LogicaPedidoCodigoBarras::Pago::Facturada) {
        ReiniciarPantalla();
        return;
    }
    if (logica_.DescripcionMedioPago == medios::kReservas && logica_.EstadoPago == kEstadoPagando)
        ListaReservas->CargarTabla(FechaDeTrabajo().FechaSistemaTexto);
    Refrescar();
    if (TxtPago->isVisible()) TxtPago->setFocus();
}

void frmPedidoCodigoBarras::EnterPago() { TrasPago(logica_.RegistrarTextoPago(TxtPago->text())); }

void frmPedidoCodigoBarras::TeclaPago(const QVariant& tecla) {
    if (TecladoMonto::Teclear(TxtPago, tecla)) EnterPago();
}

void frmPedidoCodigoBarras::ClickBillete(int indice) { TrasPago(logica_.Billete(indice, TxtPago->text())); }

void frmPedidoCodigoBarras::PagoTotal() {
    if (logica_.DescripcionMedioPago == medios::kCortesia) {
        TrasPago(logica_.FacturarCortesia(logica_.ConceptoCortesia));
        return;
    }
    cmdPagoTotal->setEnabled(false);
    Command10->setEnabled(false);
    TrasPago(logica_.PagoTotal());
    cmdPagoTotal->setEnabled(true);
    Command10->setEnabled(true);
}

void frmPedidoCodigoBarras::OfertaPropina() {
    cmdPagoTotal->setEnabled(false);
    Command10->setEnabled(false);
    TrasPago(logica_.AceptarOfertaPropina());
    cmdPagoTotal->setEnabled(true);
    Command10->setEnabled(true);
}

void frmPedidoCodigoBarras::ElegirCortesia(int indice) {
    if (indice < 0) return;
    logica_.ConceptoCortesia = CmboCortesia->itemText(indice);
    Refrescar();
}

void frmPedidoCodigoBarras::ClickReserva() {
    ListaReservas->hide();
    const auto p = logica_.PagarReserva(ListaReservas->IdReserva(), ListaReservas->valor());
    TrasPago(p);
}

void frmPedidoCodigoBarras::OpcionPago(bool conServicio) {
    logica_.OpcionPago(conServicio);
    Refrescar();
}

void frmPedidoCodigoBarras::AbrirPropina() {
    PanelPropina->setGeometry(FramePago->mapTo(this, QPoint(0, 0)).x(), FramePago->mapTo(this, QPoint(0, 0)).y(), 260, 330);
    PanelPropina->raise();
    PanelPropina->show();
    TextPivotePropina->setFocus();
}

void frmPedidoCodigoBarras::AplicarPropina() {
    // A blank box leaves the tip as it was; anything else is read by the one rule, naming the box.
    if (TextPivotePropina->text().trimmed().isEmpty()) return;
    const Moneda t = CajaNumero::LeerValor(TextPivotePropina);
    if (!logica_.AplicarPropina(t.PesosPar())) return;
    PanelPropina->hide();
    Refrescar();
}

void frmPedidoCodigoBarras::TeclaPropina(const QVariant& tecla) {
    if (tecla.typeId() == QMetaType::Int) TextPivotePropina->setText(TextPivotePropina->text() + QString::number(tecla.toInt()));
    else if (tecla.toString() == QLatin1String("Clear")) TextPivotePropina->clear();
    else AplicarPropina();
}

void frmPedidoCodigoBarras::RegistrarPropina() { TrasPago(logica_.RegistrarPropina()); }
