/*
 * Runs the window where purchases are entered line by line and cash transfers are recorded. A
 * purchase advances in steps, each showing the next frame: payment kind, supplier, invoice number,
 * lines. The grid only displays; floating editors change its cells, logica_ keeps the lines and
 * answers which column comes next, and fila_ and columna_ hold the cell being edited. Saving hands
 * supplier, number, payment kind and lines to compras_. ReiniciarRegistro prepares a new entry,
 * and rights are asked again when a purchase or a transfer is saved.
 */
#include "DialogCyG.h"

#include "base/DAO_Comunicaciones.h"
#include "controls/EncuadreVentana.h"
#include "base/DAO_XX0100.h"
#include "base/ConfiguracionPrimera.h"
#include "base/ConfiguracionSegunda.h"
#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "base/ModuleUtilidades.h"
#include "base/Reloj.h"
#include "base/MediosPago.h"
#include "catalog/DAO_Inventar.h"
#include "controls/CajaNumero.h"
#include "controls/TextSearch.h"
#include "parties/DAO_Terceros.h"
#include "printing/DocumentosPdf.h"
#include "printing/imprimir.h"
#include "purchases/AltaDesdeCompra.h"
#include "purchases/ConceptosEgreso.h"
#include "purchases/DAO_ComanCyG.h"
#include "session/DerechosPantalla.h"
#include "session/clsUsuario.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Names this screen to the error boundary, beside the name of the action that runs, and is also
// the window's object name.
const QString kPantallaDialogCyG = QStringLiteral("DialogCyG");

// A list to tap, one option a finger high: the code of the option tapped, "" when closed.
QString ElegirPorToque(QWidget* padre, const QString& titulo, const std::vector<AltaDesdeCompra::Opcion>& opciones) {
    // exec runs its own event loop, so the function returns only once the list is closed. Each row
    // shows code and name together but keeps the code alone in its UserRole data, so the answer
    // need not be cut out of the visible text.
    QDialog d(padre);
    d.setObjectName(QStringLiteral("DialogElegirPorToque"));
    d.setWindowTitle(titulo);
    auto* l = new QVBoxLayout(&d);
    auto* rotulo = new QLabel(titulo, &d);
    rotulo->setWordWrap(true);
    l->addWidget(rotulo);
    auto* lista = new QListWidget(&d);
    lista->setObjectName(QStringLiteral("ListaOpciones"));
    QFont f = lista->font();
    f.setPointSize(12);
    lista->setFont(f);
    for (const auto& o : opciones) {
        auto* item = new QListWidgetItem(o.codigo + QStringLiteral("  ") + o.nombre, lista);
        item->setData(Qt::UserRole, o.codigo);
        item->setSizeHint(QSize(0, 44));
    }
    l->addWidget(lista, 1);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), &d);
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    cancelar->setMinimumHeight(48);
    l->addWidget(cancelar);
    QString elegido;
    // elegido is captured by reference, which holds because the lambda runs only while exec is
    // running and this function is still active. One tap both chooses and closes. Cancelar leaves
    // elegido empty, and RegistrarNuevo takes an empty code as giving up.
    QObject::connect(lista, &QListWidget::itemClicked, &d, [&](QListWidgetItem* i) {
        elegido = i->data(Qt::UserRole).toString();
        d.accept();
    });
    QObject::connect(cancelar, &QPushButton::clicked, &d, &QDialog::reject);
    d.resize(560, 600);
    d.exec();
    return elegido;
}
// Serves both as the entity name the purchases right is asked with and as the caption of the first
// tab, so changing the text changes both.
const QString kCompras = QStringLiteral("Compras y Gastos");
const QString kSalidas = QStringLiteral("Registrar Salidas Efectivo");
const QString kEntregas = QStringLiteral("Registrar Entregas Efectivo");
constexpr int kAlto = 40;                // touch height of boxes, buttons and grid rows
// Red + green * 256 + blue * 65536: 255 + 32768 + 8388608 = 8421631. It highlights rows in the
// supplier list and in the item list.
constexpr quint32 kColorEmpleado = 8421631;  // red 255, green 128, blue 128

// Registering a supplier (by document, or marking a third party) takes this right.
bool PuedeRegistrarProveedores() { return UsuarioSesion().FuncionActiva(QStringLiteral("Registrar Proveedores")); }

// Holds the callback in a function-local static, which is created on the first call. It can
// therefore be installed before the globals of this file are initialised. The returned reference
// lets the installer write it and the button handler read it.
std::function<void(QWidget*)>& EditorInsumos() {
    static std::function<void(QWidget*)> f;
    return f;
}
std::function<void(QWidget*)>& EntradaRapida() {
    static std::function<void(QWidget*)> f;
    return f;
}

// Both cash functions, as the user's rights stand now (another station may have taken one
// away since the login): a missing name counts as not granted.
bool PuedeTrasladar() { return UsuarioSesion().FuncionActiva(kSalidas) && UsuarioSesion().FuncionActiva(kEntregas); }

// Turns twips into pixels at 15 to the pixel, dropping the remainder: 1500 gives 100, and 800
// gives 53.
int Twips(int twips) { return twips / 15; }

// Gives a control the touch height and returns it with its own type, so it can be created, sized
// and assigned in one expression.
template <class W>
W* Alto(W* w) {
    w->setMinimumHeight(kAlto);
    return w;
}

// The purchases right, asked when an action runs; without it the user is told so.
bool ExigirCompras(const QString& titulo) {
    // The message is shown here, so GrabarCompra and ButtonImprimir_Click only stop on false.
    if (UsuarioSesion().EntidadActiva(kCompras)) return true;
    ModuleMsg::MsgCaja(DerechosPantalla::TextoSinDerecho(), IconoMensaje::Advertencia, BotonesMensaje::Aceptar, titulo);
    return false;
}
} // namespace

// There is one callback per process, not per dialog: installing again replaces the earlier one for
// windows already open. Until one is installed, the button that needs it answers with a notice.
void DialogCyG::InstalarEditorInsumos(std::function<void(QWidget*)> abrir) { EditorInsumos() = std::move(abrir); }
void DialogCyG::InstalarEntradaRapida(std::function<void(QWidget*)> abrir) { EntradaRapida() = std::move(abrir); }

// Either the purchases right or both cash rights together open the window; the constructor then
// enables only the tabs the user holds rights for. A user with just one of the two cash rights and
// no purchases right is refused.
bool DialogCyG::PuedeAbrir() {
    if (UsuarioSesion().EntidadActiva(kCompras) || PuedeTrasladar()) return true;
    ModuleMsg::MsgCaja(DerechosPantalla::TextoSinDerecho(), IconoMensaje::Advertencia, BotonesMensaje::Aceptar,
                       PrimeraConfiguracion().NombreEstablecimiento);
    return false;
}

// The order matters: both tabs are built before ConectarControles, which uses the pointers of
// either tab, and the first ReiniciarRegistro comes last because it writes to controls of both.
// Data is loaded inside the error boundary, since these steps read from the data classes.
DialogCyG::DialogCyG(QWidget* parent) : QWidget(parent) {
    setObjectName(kPantallaDialogCyG);
    setWindowTitle(QStringLiteral("Registro de Compras y Gastos"));
    auto* raiz = new QVBoxLayout(this);
    SSTabCompras = new QTabWidget(this);
    SSTabCompras->setObjectName(QStringLiteral("SSTabCompras"));
    raiz->addWidget(SSTabCompras);
    auto* compras = new QWidget;
    auto* otros = new QWidget;
    SSTabCompras->addTab(compras, kCompras);
    SSTabCompras->addTab(otros, QStringLiteral("Otros"));
    ConstruirPestanaCompras(compras);
    ConstruirPestanaOtros(otros);
    ConectarControles();

    LimiteErrores::Ejecutar(kPantallaDialogCyG, QStringLiteral("Form_Load"), [this] {
        // The tax types must be in logica_ before a line is edited, because MostrarEditorLista
        // fills the tax list from logica_.ImpuestosOfrecidos.
        logica_.CargarImpuestos(DAO_XX0100().lista_Tipos_Impuesto());
        const bool conCompras = UsuarioSesion().EntidadActiva(kCompras);
        SSTabCompras->setTabEnabled(0, conCompras);
        if (conCompras) SSTabCompras->setCurrentIndex(0);
        const bool conTraslados = PuedeTrasladar();
        SSTabCompras->setTabEnabled(1, conTraslados);
        // The purchases open first for whoever may register them; the transfers otherwise.
        if (!conCompras && conTraslados) SSTabCompras->setCurrentIndex(1);
        // Hides the frames of the later steps, which the building methods leave visible.
        ReiniciarRegistro();
    });
    resize(1000, 700);
    // A touch station has no title bar to close it by.
    controles::BotonCerrarAlPie(this);
}

// Creates the controls of the purchases tab and lays them out, without connecting them or deciding
// which are shown at the start. The object names given here are how findChild and style sheets can
// reach a control, so they are part of its interface.
void DialogCyG::ConstruirPestanaCompras(QWidget* pestana) {
    auto* v = new QVBoxLayout(pestana);
    auto* arriba = new QHBoxLayout;
    v->addLayout(arriba);

    FrameEspeciePago = new QGroupBox(QStringLiteral("Forma de Pago"));
    FrameEspeciePago->setObjectName(QStringLiteral("FrameEspeciePago"));
    auto* especies = new QHBoxLayout(FrameEspeciePago);
    // The order fixes the index of each OptionEspecie button. The captions are data as well:
    // OptionEspecie_Click reads the payment kind to be saved from the button's text.
    const QString nombres[3] = {medios::kEfectivo, medios::kCheque, medios::kCredito};
    for (int i = 0; i < 3; ++i) {
        OptionEspecie[i] = Alto(new QRadioButton(nombres[i]));
        OptionEspecie[i]->setObjectName(QStringLiteral("OptionEspecie%1").arg(i));
        especies->addWidget(OptionEspecie[i]);
    }
    arriba->addWidget(FrameEspeciePago);

    FrameProveedor = new QGroupBox(QStringLiteral("Proveedor"));
    FrameProveedor->setObjectName(QStringLiteral("FrameProveedor"));
    auto* prov = new QVBoxLayout(FrameProveedor);
    txtProveedor = new TextSearch;
    txtProveedor->setObjectName(QStringLiteral("txtProveedor"));
    txtProveedor->setCaption(QStringLiteral("<Nombre del Proveedor>"));
    txtProveedor->setMinimumSize(300, kAlto);
    prov->addWidget(txtProveedor);
    LblSinProveedores = new QLabel(QStringLiteral("No hay proveedores registrados: escriba el nombre y presione ENTER para "
                                                  "registrarlo aquí, o créelo en Terceros, \"Información Proveedores\"."));
    LblSinProveedores->setObjectName(QStringLiteral("LblSinProveedores"));
    LblSinProveedores->setWordWrap(true);
    LblSinProveedores->hide();
    prov->addWidget(LblSinProveedores);
    txtDocumento = Alto(new QLineEdit);
    txtDocumento->setObjectName(QStringLiteral("txtDocumento"));
    txtDocumento->setPlaceholderText(QStringLiteral("<Numero de Documento>"));
    // Digits, and one "-" joining two numeric parts.
    txtDocumento->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*-?[0-9]*")), txtDocumento));
    prov->addWidget(txtDocumento);
    LabelAviso = new QLabel(QStringLiteral("El proveedor no esta registrado; registrelo escribiendo el numero de cedula y presionando ENTER"));
    LabelAviso->setObjectName(QStringLiteral("LabelAviso"));
    LabelAviso->setWordWrap(true);
    // Room for two lines at the current font: with a font height of 16 this gives 2 * 16 + 8 = 40
    // pixels.
    LabelAviso->setMinimumHeight(2 * fontMetrics().height() + 8);
    prov->addWidget(LabelAviso);
    arriba->addWidget(FrameProveedor, 1);

    LblTercero = new QLabel;
    LblTercero->setObjectName(QStringLiteral("LblTercero"));
    // Two lines again, because MostrarProveedorElegido writes the name and, under it, the
    // document.
    LblTercero->setMinimumHeight(2 * fontMetrics().height() + 8);
    arriba->addWidget(LblTercero);

    FrameNumeroFactura = new QGroupBox(QStringLiteral("Factura Numero"));
    FrameNumeroFactura->setObjectName(QStringLiteral("FrameNumeroFactura"));
    auto* num = new QHBoxLayout(FrameNumeroFactura);
    TextIdFactura = Alto(new QLineEdit);
    TextIdFactura->setObjectName(QStringLiteral("TextIdFactura"));
    TextIdFactura->setPlaceholderText(QStringLiteral("<Numero de Factura>"));
    TextIdFactura->setMinimumWidth(180);
    num->addWidget(TextIdFactura);
    arriba->addWidget(FrameNumeroFactura);

    FrameRegistro = new QGroupBox;
    FrameRegistro->setObjectName(QStringLiteral("FrameRegistro"));
    auto* reg = new QVBoxLayout(FrameRegistro);
    LabelMedidaHistorico = new QLabel;
    LabelMedidaHistorico->setObjectName(QStringLiteral("LabelMedidaHistorico"));
    reg->addWidget(LabelMedidaHistorico);
    LblSinGastos = new QLabel(QStringLiteral("No hay conceptos de gasto registrados: escriba el nombre del gasto en la línea y "
                                             "regístrelo aquí mismo, o créelos en Supervisor, \"Registro y Modificacion de Egresos\"."));
    LblSinGastos->setObjectName(QStringLiteral("LblSinGastos"));
    LblSinGastos->setWordWrap(true);
    LblSinGastos->hide();
    reg->addWidget(LblSinGastos);
    TablaFactura = new QTableWidget(0, LogicaFacturaCyG::kColumnas);
    TablaFactura->setObjectName(QStringLiteral("TablaFactura"));
    TablaFactura->setHorizontalHeaderLabels(LogicaFacturaCyG::Encabezados());
    // Typing straight into the grid is off. Values change in logica_ through the floating editors,
    // and PintarTabla copies them back, so an item's text is never the source of a saved value.
    TablaFactura->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TablaFactura->setSelectionMode(QAbstractItemView::SingleSelection);
    TablaFactura->verticalHeader()->setDefaultSectionSize(kAlto);
    TablaFactura->verticalHeader()->hide();
    reg->addWidget(TablaFactura, 1);
    auto* abajo = new QHBoxLayout;
    TablaImpuestos = new QTableWidget(0, 2);
    TablaImpuestos->setObjectName(QStringLiteral("TablaImpuestos"));
    TablaImpuestos->setHorizontalHeaderLabels({QStringLiteral("Impuesto"), QStringLiteral("Valor Impuesto")});
    TablaImpuestos->setColumnWidth(0, 160);
    TablaImpuestos->setColumnWidth(1, 130);
    TablaImpuestos->verticalHeader()->hide();
    TablaImpuestos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The two columns take 160 + 130 = 290 pixels, which leaves 20 of the 310 for the frame and a
    // scroll bar.
    TablaImpuestos->setFixedSize(310, 130);
    abajo->addWidget(TablaImpuestos);
    TablaHistorico = new QTableWidget(0, 3);
    TablaHistorico->setObjectName(QStringLiteral("TablaHistorico"));
    TablaHistorico->hide();
    abajo->addStretch(1);
    LabelTotal = new QLabel(QStringLiteral("Total cuenta"));
    LabelTotal->setObjectName(QStringLiteral("LabelTotal"));
    QFont grande = LabelTotal->font();
    grande.setPointSize(grande.pointSize() + 6);
    grande.setBold(true);
    LabelTotal->setFont(grande);
    LabelTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The height is measured with the enlarged font set above, not with the window's font, so that
    // two lines of the total fit.
    LabelTotal->setMinimumSize(260, 2 * QFontMetrics(grande).height() + 8);
    abajo->addWidget(LabelTotal);
    reg->addLayout(abajo);
    v->addWidget(FrameRegistro, 1);

    // The floating editors live over the grid's cells.
    txtInsumo = new TextSearch(FrameRegistro);
    txtInsumo->setObjectName(QStringLiteral("txtInsumo"));
    txtInsumo->setCaption(QStringLiteral("<Insumo o Gasto>"));
    // Like txtInsumo, this editor is a child of FrameRegistro but belongs to no layout, so it can
    // lie on top of the grid. UbicarSobreCelda sets its position and size each time it is shown.
    TextPivote = new QLineEdit(FrameRegistro);
    TextPivote->setObjectName(QStringLiteral("TextPivote"));
    // Quantities and amounts: the box takes the kind and name of the cell it edits (see
    // MostrarEditorValor); a tap opens the number pad, never the letter keyboard.
    CajaNumero::Marcar(TextPivote, LimitesCaptura::ClaseNumero::Cantidad, QStringLiteral("Cantidad"), true);
    ComboImpuesto = new QComboBox(FrameRegistro);
    ComboImpuesto->setObjectName(QStringLiteral("ComboImpuesto"));
    // A child that was not hidden explicitly would appear together with its parent, so the three
    // editors are hidden until a cell asks for one.
    for (QWidget* w : {static_cast<QWidget*>(txtInsumo), static_cast<QWidget*>(TextPivote), static_cast<QWidget*>(ComboImpuesto)}) w->hide();

    auto* botones = new QHBoxLayout;
    ButtonImprimir = Alto(new QPushButton(QStringLiteral("Imprimir")));
    ButtonImprimir->setObjectName(QStringLiteral("ButtonImprimir"));
    CommandRegistrarInsumo = Alto(new QPushButton(QStringLiteral("Registrar Insumo")));
    CommandRegistrarInsumo->setObjectName(QStringLiteral("CommandRegistrarInsumo"));
    CommandGrabarSalir = Alto(new QPushButton(QStringLiteral("Grabar")));
    CommandGrabarSalir->setObjectName(QStringLiteral("CommandGrabarSalir"));
    CommandBorrarSalir = Alto(new QPushButton(QStringLiteral("Salir")));
    CommandBorrarSalir->setObjectName(QStringLiteral("CommandBorrarSalir"));
    botones->addWidget(ButtonImprimir);
    botones->addWidget(CommandRegistrarInsumo);
    botones->addStretch(1);
    botones->addWidget(CommandGrabarSalir);
    botones->addWidget(CommandBorrarSalir);
    for (QPushButton* b : {ButtonImprimir, CommandRegistrarInsumo, CommandGrabarSalir, CommandBorrarSalir}) b->setMinimumWidth(140);
    v->addLayout(botones);
}

// Builds the cash transfer tab. FrameDatosTraslado stays hidden after LimpiarTraslado until one of
// the check boxes is clicked.
void DialogCyG::ConstruirPestanaOtros(QWidget* pestana) {
    auto* v = new QVBoxLayout(pestana);
    auto* cajas = new QHBoxLayout;
    CheckEntregar = Alto(new QCheckBox(QStringLiteral("Entregar Efectivo")));
    CheckEntregar->setObjectName(QStringLiteral("CheckEntregar"));
    CheckRecibir = Alto(new QCheckBox(QStringLiteral("Recibir Efectivo")));
    CheckRecibir->setObjectName(QStringLiteral("CheckRecibir"));
    CheckTarjeta = Alto(new QCheckBox(QStringLiteral("Cargar Tarjeta Fidelizacion")));
    CheckTarjeta->setObjectName(QStringLiteral("CheckTarjeta"));
    for (QCheckBox* c : {CheckEntregar, CheckRecibir, CheckTarjeta}) cajas->addWidget(c);
    cajas->addStretch(1);
    v->addLayout(cajas);
    FrameDatosTraslado = new QGroupBox(QStringLiteral("Traslado de Efectivo"));
    FrameDatosTraslado->setObjectName(QStringLiteral("FrameDatosTraslado"));
    auto* datos = new QVBoxLayout(FrameDatosTraslado);
    txtValorTraslado = Alto(new QLineEdit);
    // CommandGrabarEntrega_Click moves the focus to a control by the object name RevisarTraslado
    // answers with, so renaming a control here can break that lookup.
    txtValorTraslado->setObjectName(QStringLiteral("txtValorTraslado"));
    txtValorTraslado->setPlaceholderText(QStringLiteral("<Valor>"));
    CajaNumero::Marcar(txtValorTraslado, LimitesCaptura::ClaseNumero::Valor, QStringLiteral("Valor del traslado"), true);
    txtDetalleTraslado = Alto(new QLineEdit);
    txtDetalleTraslado->setObjectName(QStringLiteral("txtDetalleTraslado"));
    txtDetalleTraslado->setPlaceholderText(QStringLiteral("<Detalle>"));
    CommandGrabarEntrega = Alto(new QPushButton(QStringLiteral("Grabar Traslado")));
    CommandGrabarEntrega->setObjectName(QStringLiteral("CommandGrabarEntrega"));
    datos->addWidget(txtValorTraslado);
    datos->addWidget(txtDetalleTraslado);
    datos->addWidget(CommandGrabarEntrega);
    FrameDatosTraslado->setMaximumWidth(500);
    v->addWidget(FrameDatosTraslado);
    v->addStretch(1);
    auto* pie = new QHBoxLayout;
    cmdTraslados = Alto(new QPushButton(QStringLiteral("Traslados")));
    cmdTraslados->setObjectName(QStringLiteral("cmdTraslados"));
    cmdTraslados->setMinimumWidth(140);
    pie->addWidget(cmdTraslados);
    pie->addStretch(1);
    v->addLayout(pie);
}

// Joins the controls to their handlers, once, after both tabs exist. Nearly all handlers are
// wrapped with the screen and action names, so that an exception ends at the error boundary
// instead of leaving a Qt slot.
void DialogCyG::ConectarControles() {
    using LimiteErrores::Accion;
    // clicked comes from the user's tap and not from setChecked, so clearing the options in
    // ReiniciarRegistro does not start the supplier step.
    for (int i = 0; i < 3; ++i)
        connect(OptionEspecie[i], &QRadioButton::clicked, this, Accion(kPantallaDialogCyG, QStringLiteral("OptionEspecie_Click"), [this, i] {
                    OptionEspecie_Click(i);
                }));
    connect(txtProveedor, &TextSearch::SelectOption, this,
            Accion(kPantallaDialogCyG, QStringLiteral("txtProveedor_SelectOption"), this, &DialogCyG::txtProveedor_SelectOption));
    connect(txtProveedor, &TextSearch::KeyPress, this, [this](int& tecla) {
        if (tecla == u'\r') LimiteErrores::Ejecutar(kPantallaDialogCyG, QStringLiteral("txtProveedor_KeyPress"), [this] { txtProveedor_Enter(); });
    });
    // A touch screen has no Enter key: the magnifier runs the same search.
    connect(txtProveedor, &TextSearch::ClickLupa, this,
            Accion(kPantallaDialogCyG, QStringLiteral("txtProveedor_ClickLupa"), this, &DialogCyG::txtProveedor_Enter));
    connect(txtInsumo, &TextSearch::KeyPress, this, [this](int& tecla) {
        if (tecla == u'\r') LimiteErrores::Ejecutar(kPantallaDialogCyG, QStringLiteral("txtInsumo_KeyPress"), [this] { txtInsumo_Enter(); });
    });
    connect(txtInsumo, &TextSearch::ClickLupa, this,
            Accion(kPantallaDialogCyG, QStringLiteral("txtInsumo_ClickLupa"), this, &DialogCyG::txtInsumo_Enter));
    connect(txtDocumento, &QLineEdit::returnPressed, this,
            Accion(kPantallaDialogCyG, QStringLiteral("txtDocumento_KeyPress"), this, &DialogCyG::txtDocumento_Enter));
    connect(TextIdFactura, &QLineEdit::returnPressed, this,
            Accion(kPantallaDialogCyG, QStringLiteral("TextIdFactura_KeyPress"), this, &DialogCyG::TextIdFactura_Enter));
    // Emptying the number hides the lines at once, without Enter. The signal does not come when a
    // box that is already empty is cleared, so ReiniciarRegistro also hides the frame itself.
    connect(TextIdFactura, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.isEmpty()) FrameRegistro->hide();
    });
    TextIdFactura->installEventFilter(this);
    connect(txtInsumo, &TextSearch::SelectOption, this,
            Accion(kPantallaDialogCyG, QStringLiteral("txtInsumo_SelectOption"), this, &DialogCyG::txtInsumo_SelectOption));
    connect(TablaFactura, &QTableWidget::cellClicked, this,
            Accion(kPantallaDialogCyG, QStringLiteral("TablaFactura_Click"), this, &DialogCyG::TablaFactura_Click));
    connect(TablaFactura, &QTableWidget::cellDoubleClicked, this,
            Accion(kPantallaDialogCyG, QStringLiteral("TablaFactura_DblClick"), [this](int, int) { TablaFactura_DblClick(); }));
    // The editors do not move with the rows, so after scrolling they would cover the wrong cell.
    // UbicarSobreCelda scrolls first and shows the editor afterwards; in the opposite order this
    // handler would hide the editor just opened.
    connect(TablaFactura->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        TextPivote->hide();
        ComboImpuesto->hide();
    });
    connect(TextPivote, &QLineEdit::returnPressed, this,
            Accion(kPantallaDialogCyG, QStringLiteral("TextPivote_KeyPress"), [this] { TextPivote_Enter(); }));
    // The filters catch what the signals do not give: the decimal point in the amount box, and
    // Enter on the list.
    TextPivote->installEventFilter(this);
    ComboImpuesto->installEventFilter(this);
    // activated reports the user's choice and not setCurrentIndex, so preselecting an entry in
    // MostrarEditorLista does not advance the line. Choosing the entry already shown still counts.
    connect(ComboImpuesto, &QComboBox::activated, this,
            Accion(kPantallaDialogCyG, QStringLiteral("ComboImpuesto_Click"), [this](int) { ComboImpuesto_Enter(); }));
    connect(CommandGrabarSalir, &QPushButton::clicked, this,
            Accion(kPantallaDialogCyG, QStringLiteral("CommandGrabarSalir_Click"), this, &DialogCyG::CommandGrabarSalir_Click));
    // Closes without saving: the lines entered live only in logica_ until GrabarCompra hands them
    // over.
    connect(CommandBorrarSalir, &QPushButton::clicked, this, &QWidget::close);
    connect(ButtonImprimir, &QPushButton::clicked, this,
            Accion(kPantallaDialogCyG, QStringLiteral("ButtonImprimir_Click"), this, &DialogCyG::ButtonImprimir_Click));
    connect(CommandRegistrarInsumo, &QPushButton::clicked, this,
            Accion(kPantallaDialogCyG, QStringLiteral("CommandRegistrarInsumo_Click"), this, &DialogCyG::CommandRegistrarInsumo_Click));
    for (QCheckBox* c : {CheckEntregar, CheckRecibir, CheckTarjeta})
        connect(c, &QCheckBox::clicked, this, Accion(kPantallaDialogCyG, QStringLiteral("Check_Click"), [this, c] { Check_Click(c); }));
    connect(CommandGrabarEntrega, &QPushButton::clicked, this,
            Accion(kPantallaDialogCyG, QStringLiteral("CommandGrabarEntrega_Click"), this, &DialogCyG::CommandGrabarEntrega_Click));
    connect(cmdTraslados, &QPushButton::clicked, this, Accion(kPantallaDialogCyG, QStringLiteral("cmdTraslados_Click"), this, &DialogCyG::cmdTraslados_Click));
}

QString DialogCyG::Titulo() const { return PrimeraConfiguracion().NombreEstablecimiento; }
// Read from the configuration at each call. ReiniciarRegistro passes the value on to logica_, and
// the totals use it when they are formatted.
int DialogCyG::Decimales() const { return SegundaConfiguracion().FacturacionDecimales ? 2 : 0; }

// Loads the supplier list and sets the notice for an empty one. Column 0 carries the id that
// txtProveedor_SelectOption reads, and column 3 the text compared for the highlight; both get
// width 0, yet they must stay in the record set in these positions.
void DialogCyG::CargarProveedores() {
    txtProveedor->Limpiar();
    txtProveedor->setColumnaFiltro(1);
    txtProveedor->setColumnaFiltro(2);
    txtProveedor->setNumeroResultados(10);
    for (auto [col, ancho] : {std::pair{0, 0}, {1, 1200}, {2, 3500}, {3, 0}}) txtProveedor->setColWidth(col, ancho);
    txtProveedor->setResaltarIgualQue(3, QStringLiteral("EMPLEADO"), kColorEmpleado);
    auto rs = DAO_Terceros().ListaProveedores();
    txtProveedor->CargarRecordSet(rs);
    LblSinProveedores->setVisible(!DAO_Terceros().HayProveedores());
    // A user who may not register one is not told to.
    LblSinProveedores->setText(PuedeRegistrarProveedores()
                                   ? QStringLiteral("No hay proveedores registrados: escriba el nombre y presione ENTER para registrarlo "
                                                    "aquí, o créelo en Terceros, \"Información Proveedores\".")
                                   : QStringLiteral("No hay proveedores registrados: pida a quien pueda registrarlos que los cree en "
                                                    "Terceros, \"Información Proveedores\"."));
}

// Loads the items and expense concepts a line can take. The name is in column 1, where
// txtInsumo_Enter and RegistrarNuevo look for it, and column 3 holds the unit shown above the
// grid. Column 1 is the only one not given width 0, but the whole row is passed on to
// logica_.ElegirInsumo.
void DialogCyG::CargarInsumos() {
    txtInsumo->Limpiar();
    txtInsumo->setColumnaFiltro(1);
    txtInsumo->setNumeroResultados(5);
    for (int col : {0, 2, 3, 4}) txtInsumo->setColWidth(col, 0);
    txtInsumo->setResaltarIgualQue(4, QStringLiteral("2"), kColorEmpleado);
    auto rs = DAO_Inventar().getNombresCyG();
    txtInsumo->CargarRecordSet(rs);
    LblSinGastos->setVisible(!DAO_Inventar().HayConceptosGasto());
}

// Starts a new entry: reloads both lists, empties the supplier, clears the lines and hides each
// step after the payment kind. It runs when the window is built, after a transfer is recorded and
// when the user declines to register a new supplier, so unsaved purchase lines are dropped in the
// last two cases.
void DialogCyG::ReiniciarRegistro() {
    CargarProveedores();
    txtProveedor->setText({});
    txtProveedor->hide();
    CargarInsumos();
    proveedor_ = RegTercero{};
    LblTercero->clear();
    LblTercero->hide();
    // The decimals are set before the restart, so the new entry begins with the setting in force
    // now.
    logica_.setDecimales(Decimales());
    logica_.Reiniciar();
    fila_ = columna_ = 0;
    // Comes after logica_.Reiniciar, so the grid takes the row count of the new entry and loses
    // the old lines.
    PintarTabla();
    TablaImpuestos->setRowCount(0);
    TablaImpuestos->hide();
    TablaHistorico->setRowCount(0);
    TablaHistorico->hide();
    OcultarEditores();
    TextIdFactura->clear();
    TextIdFactura->setEnabled(true);
    FrameEspeciePago->setEnabled(true);
    FrameProveedor->hide();
    FrameRegistro->hide();
    FrameNumeroFactura->hide();
    LabelTotal->setText(FormatoMoneda(Moneda(), Decimales()));
    // In an exclusive group the checked button cannot be unchecked with setChecked(false), so
    // exclusivity is lifted for a moment and then put back. Without this the last payment kind
    // would remain marked.
    for (QRadioButton* o : OptionEspecie) {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
    txtDocumento->clear();
    txtDocumento->hide();
    LabelAviso->hide();
    const bool sinPresentaciones = SegundaConfiguracion().ManejoInventarioSinPresentaciones;
    // With the unit column shown, the name takes 3000 / 15 = 200 pixels and the unit 1500 / 15 =
    // 100. With it hidden, the name alone takes 4500 / 15 = 300, so both settings fill the same
    // width.
    TablaFactura->setColumnWidth(LogicaFacturaCyG::Nombre, Twips(sinPresentaciones ? 3000 : 4500));
    TablaFactura->setColumnHidden(LogicaFacturaCyG::Medida, !sinPresentaciones);
    TablaFactura->setColumnWidth(LogicaFacturaCyG::Medida, Twips(1500));
    // Each width gets 30 pixels over its converted value: Cantidad 800 / 15 + 30 = 83, VrImp 66 +
    // 30 = 96, and the columns of 1200 become 110.
    for (auto [col, ancho] : {std::pair{LogicaFacturaCyG::Cantidad, 800}, {LogicaFacturaCyG::Impuesto, 1200},
                              {LogicaFacturaCyG::VrImp, 1000}, {LogicaFacturaCyG::Base, 1200}, {LogicaFacturaCyG::Total, 1200}})
        TablaFactura->setColumnWidth(col, Twips(ancho) + 30);
    for (int col : {LogicaFacturaCyG::ImpX, LogicaFacturaCyG::Codigo, LogicaFacturaCyG::CodigoC}) TablaFactura->setColumnHidden(col, true);
    LimpiarTraslado();
}

// Prepares the next transfer. The card option is shown or hidden on each run according to the
// configuration, so a change there is seen at the next reset.
void DialogCyG::LimpiarTraslado() {
    CheckEntregar->setChecked(false);
    CheckRecibir->setChecked(false);
    txtValorTraslado->clear();
    txtDetalleTraslado->clear();
    FrameDatosTraslado->hide();
    CheckTarjeta->setVisible(compras_.TarjetaFidelizacionConfigurada());
}

// Opens the supplier step. It may also be used later in the entry: choosing a payment kind again
// brings back the supplier box that MostrarProveedorElegido hid.
void DialogCyG::OptionEspecie_Click(int indice) {
    especie_ = OptionEspecie[indice]->text();
    FrameProveedor->show();
    txtProveedor->show();
    // Undoes eventFilter, which disables this box as soon as the invoice number receives the
    // focus.
    txtProveedor->setEnabled(true);
    txtProveedor->setFocus();
}

// Closes the supplier step and opens the invoice number. proveedor_ must already hold the chosen
// supplier, because the document is read from it while the name comes as an argument.
void DialogCyG::MostrarProveedorElegido(const QString& nombre) {
    LblTercero->setText(nombre + QStringLiteral("\r\n") + proveedor_.IdDocumento);
    LblTercero->show();
    FrameProveedor->hide();
    txtDocumento->clear();
    txtDocumento->hide();
    LabelAviso->hide();
    FrameNumeroFactura->show();
    TextIdFactura->show();
    TextIdFactura->setFocus();
}

// A row with no usable id converts to 0. When the record found has no name, the method stops and
// the supplier box stays open for another choice.
void DialogCyG::txtProveedor_SelectOption(const QStringList& valores) {
    proveedor_ = DAO_Terceros().getTercero(valores.value(0).toInt());
    if (proveedor_.Nombre.isEmpty()) return;
    txtProveedor->hide();
    MostrarProveedorElegido(proveedor_.Nombre);
}

// Tries the typed text in a fixed order: a supplier of that exact name, then suppliers whose name
// holds the text, then a third party to be turned into a supplier, and last a new one. The right
// to register is asked only after the searches, so a user without it can still choose a supplier
// that exists.
void DialogCyG::txtProveedor_Enter() {
    const QString texto = txtProveedor->Text().trimmed();
    if (texto.isEmpty()) return;
    proveedor_ = DAO_Terceros().getIdPorNombre(texto);
    // A supplier typed by its whole name is chosen, as a tap on its row of the list would.
    if (!proveedor_.Nombre.isEmpty() && proveedor_.Proveedor) {
        txtProveedor->hide();
        MostrarProveedorElegido(proveedor_.Nombre);
        return;
    }
    // A part of a name finds the supplier: one that holds it is chosen, several stay listed for
    // a tap. A new supplier is only started when no supplier holds the text.
    if (proveedor_.Nombre.isEmpty()) {
        // Only three outcomes count here: one match is chosen, more than one leaves the list open,
        // and none falls through to registering. A third party that has exactly this name but is
        // no supplier skips this search and goes to the question below.
        const std::vector<RegTercero> parecidos = DAO_Terceros().ProveedoresConNombre(texto, 2);
        if (parecidos.size() == 1) {
            proveedor_ = parecidos.front();
            txtProveedor->hide();
            MostrarProveedorElegido(proveedor_.Nombre);
            return;
        }
        if (parecidos.size() > 1) return;
    }
    if (!PuedeRegistrarProveedores()) {
        // proveedor_ may hold a third party that is not a supplier at this point, so it is emptied
        // before the refusal.
        proveedor_ = RegTercero{};
        ModuleMsg::MsgCaja(QStringLiteral("El proveedor no esta registrado.\n") + DerechosPantalla::TextoSinDerecho(),
                           IconoMensaje::Advertencia, BotonesMensaje::Aceptar, Titulo());
        return;
    }
    // The name is known but not as a supplier. After Sí the record is marked, stored through
    // setTipoTercero and chosen; after No nothing is stored and the supplier step stays open.
    // Either way the document box is not needed.
    if (!proveedor_.Nombre.isEmpty()) {
        if (ModuleMsg::MsgCaja(QStringLiteral("El proveedor existe como un tercero, ¿Desea convertirlo en proveedor?"), IconoMensaje::Pregunta,
                               BotonesMensaje::SiNo, Titulo()) == RespuestaMensaje::Si) {
            proveedor_.Proveedor = true;
            DAO_Terceros().setTipoTercero(proveedor_);
            MostrarProveedorElegido(proveedor_.Nombre);
        }
        return;
    }
    // The name stays open to change, and its list to tap, while the document is typed.
    txtDocumento->show();
    txtDocumento->setFocus();
    LabelAviso->show();
}

// Finishes the supplier step when the name was not found: the document decides whether an existing
// third party is updated or a new one registered. Both ways end with proveedor_ filled and the
// invoice number open.
void DialogCyG::txtDocumento_Enter() {
    const QString documento = txtDocumento->text().trimmed();
    // The box's validator lets through digits and one hyphen, so an empty text or a lone \"-\" can
    // still arrive here and has to be checked.
    if (!ModuleUtilidades::EsNumeroIdentificacion(documento)) {
        ModuleMsg::MsgCaja(QStringLiteral("El numero de documento no es valido"), IconoMensaje::Advertencia, BotonesMensaje::Aceptar, Titulo());
        txtDocumento->setFocus();
        return;
    }
    // Registering or marking a supplier is the same right as typing one by name.
    if (!PuedeRegistrarProveedores()) {
        ModuleMsg::MsgCaja(DerechosPantalla::TextoSinDerecho(), IconoMensaje::Advertencia, BotonesMensaje::Aceptar, Titulo());
        return;
    }
    // The name is read from the supplier box now, not when the search ran, so a correction made
    // while the document was being typed counts.
    const QString nombre = txtProveedor->Text().trimmed().toUpper();
    DAO_Terceros terceros;
    RegTercero t = terceros.getIdPorDocumento(documento);
    // Id 0 means that no third party has this document.
    if (t.IdTercero != 0) {
        const QString pregunta = t.Proveedor
                                     ? QStringLiteral("El documento esta registrado otro proveedor ¿Desa modificar la información?")
                                     : QStringLiteral("El documento esta registrado como un tercero que no es proveedor ¿Desa marcarlo como proveedor?");
        // "No" keeps what was typed: another document, or another supplier from the list.
        if (ModuleMsg::MsgCaja(pregunta, IconoMensaje::Pregunta, BotonesMensaje::SiNo, Titulo()) != RespuestaMensaje::Si) {
            txtDocumento->setFocus();
            txtDocumento->selectAll();
            return;
        }
        // After Sí, the name typed in the supplier box takes the place of the one found with the
        // document. The other fields go back to setTipoTercero as they were read.
        t.Nombre = nombre;
        t.Proveedor = true;
        terceros.setTipoTercero(t);
        proveedor_ = t;
        MostrarProveedorElegido(nombre);
    } else {
        // Declining here starts the whole entry again, payment kind included, unlike the No above,
        // which keeps what was typed.
        if (ModuleMsg::MsgCaja(QStringLiteral("El proveedor no esta registrado, ¿Desea Registrarlo?"), IconoMensaje::Pregunta,
                               BotonesMensaje::SiNo, Titulo()) != RespuestaMensaje::Si) {
            ReiniciarRegistro();
            return;
        }
        RegTercero n;
        n.IdDocumento = documento;
        n.Nombre = nombre;
        // Nothing but document and name is known yet, so the descriptive fields get this text as a
        // visible mark instead of staying blank.
        const QString sinDefinir = QStringLiteral("No Definido");
        for (QString* s : {&n.Representante, &n.TipoDocumento, &n.Persona, &n.Regimen, &n.Direccion, &n.Ciudad, &n.Telefono1,
                           &n.Telefono2, &n.Mail, &n.Comentarios})
            *s = sinDefinir;
        // CalcularTotales passes this field to logica_.Resumen, so a supplier registered here
        // enters the totals with 0.
        n.Sangre = 0;
        n.FIngreso = Reloj::Hoy().startOfDay();
        n.Proveedor = true;
        // The new id is taken before the record is copied to proveedor_. Without it, looking up a
        // registered invoice and printing the receipt would ask for the wrong supplier.
        n.IdTercero = terceros.registrar(n);
        proveedor_ = n;
        MostrarProveedorElegido(n.Nombre);
    }
    txtDocumento->clear();
    txtDocumento->hide();
    LabelAviso->hide();
    TextIdFactura->setFocus();
}

// Opens the lines for the number entered. An empty or blank number keeps them hidden, so an entry
// cannot go on without one.
void DialogCyG::TextIdFactura_Enter() {
    if (TextIdFactura->text().trimmed().isEmpty()) {
        FrameRegistro->hide();
        return;
    }
    // Fixes the number while lines are entered, since GrabarCompra reads it from this box.
    // ReiniciarRegistro enables it again.
    TextIdFactura->setEnabled(false);
    FrameRegistro->show();
    // Only a user who may modify purchases gets the stored lines back for this number. Otherwise
    // the entry goes on with what logica_ holds, and GrabarCompra tells compras_ that modifying is
    // not allowed.
    if (UsuarioSesion().FuncionActiva(QStringLiteral("Modificar Compras y Gastos")))
        CargarFacturaRegistrada(TextIdFactura->text().trimmed());
    // Computed after the possible load, because that changes the number of lines. The item box
    // then opens on the last one: with 4 lines, row 3.
    fila_ = logica_.Filas() - 1;
    columna_ = LogicaFacturaCyG::Nombre;
    txtInsumo->setText({});
    UbicarSobreCelda(txtInsumo, LogicaFacturaCyG::Nombre);
}

void DialogCyG::CargarFacturaRegistrada(const QString& numero) {
    // The lookup takes number and supplier together, since two suppliers can use the same invoice
    // number. When logica_ reports that nothing was loaded, grid and totals stay as they are.
    if (!logica_.CargarRegistrada(DAO_ComanCyG().ConsultarFacturaRegistrada(numero, proveedor_.IdTercero))) return;
    PintarTabla();
    CalcularTotales();
    fila_ = logica_.Filas() - 1;
    TablaFactura->setFocus();
    TextPivote->hide();
}

// Copies logica_ to the grid and makes the row counts equal. Items are created only where missing
// and reused afterwards, and the table owns them. Once it has run, each cell has an item, which
// UbicarSobreCelda needs for its position.
void DialogCyG::PintarTabla() {
    TablaFactura->setRowCount(logica_.Filas());
    for (int f = 0; f < logica_.Filas(); ++f)
        for (int c = 0; c < LogicaFacturaCyG::kColumnas; ++c) {
            auto* item = TablaFactura->item(f, c);
            if (!item) {
                item = new QTableWidgetItem;
                TablaFactura->setItem(f, c, item);
            }
            item->setText(logica_.Celda(f, c));
            // Relies on the order of the column constants: from Cantidad on, columns are aligned
            // as numbers, except the tax name.
            if (c >= LogicaFacturaCyG::Cantidad && c != LogicaFacturaCyG::Impuesto)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
}

void DialogCyG::OcultarEditores() {
    txtInsumo->hide();
    TextPivote->hide();
    ComboImpuesto->hide();
}

// Places an editor over a cell of row fila_ and notes the column in columna_. TextPivote_Enter and
// ComboImpuesto_Enter read that pair to know which value was edited, so an editor shown by another
// route could write to the wrong cell.
void DialogCyG::UbicarSobreCelda(QWidget* editor, int columna) {
    // A row outside the grid opens nothing: with 3 rows only 0 to 2 pass. The check also keeps
    // item() from returning null below.
    if (fila_ < 0 || fila_ >= TablaFactura->rowCount()) return;
    columna_ = columna;
    TablaFactura->setCurrentCell(fila_, columna);
    // Scrolling must come before the rectangle is taken, because it moves the cell.
    TablaFactura->scrollToItem(TablaFactura->item(fila_, columna));
    const QRect celda = TablaFactura->visualItemRect(TablaFactura->item(fila_, columna));
    // The rectangle is in viewport coordinates but the editor is a child of FrameRegistro. Without
    // the conversion it would be off by the grid's position and the height of its header.
    const QPoint origen = TablaFactura->viewport()->mapTo(FrameRegistro, celda.topLeft());
    // Narrow cells get a wider editor: over a name column of 200 pixels txtInsumo takes 300, while
    // the amount box over Cantidad keeps its 83, already more than 80.
    editor->setGeometry(origen.x(), origen.y(), std::max(celda.width(), editor == txtInsumo ? 300 : 80), kAlto);
    editor->show();
    editor->raise();
    editor->setFocus();
}

// Prepares the one box that serves the four numeric columns. The kind and name are set again on
// each opening, because the last use may have been for another column.
void DialogCyG::MostrarEditorValor(int columna) {
    if (columna == LogicaFacturaCyG::Cantidad)
        CajaNumero::Marcar(TextPivote, LimitesCaptura::ClaseNumero::Cantidad, QStringLiteral("Cantidad"), true);
    else
        CajaNumero::Marcar(TextPivote, LimitesCaptura::ClaseNumero::Valor,
                           columna == LogicaFacturaCyG::VrImp  ? QStringLiteral("Vr Imp")
                           : columna == LogicaFacturaCyG::Base ? QStringLiteral("Base Impuesto")
                                                               : QStringLiteral("Total"));
    TextPivote->setText(logica_.Celda(fila_, columna));
    // The pad names the amount it asks for.
    TextPivote->setAccessibleName(LogicaFacturaCyG::Encabezados().value(columna));
    UbicarSobreCelda(TextPivote, columna);
    // With the text selected, the first key replaces the old value instead of adding to it.
    TextPivote->selectAll();
}

// Fills the one list that serves both the unit and the tax column. It is emptied first, so entries
// of the other column cannot remain, and the cell's present value is preselected when the list has
// it.
void DialogCyG::MostrarEditorLista(int columna) {
    ComboImpuesto->clear();
    if (columna == LogicaFacturaCyG::Medida) {
        const QString medida = logica_.Celda(fila_, columna);
        ModuleUtilidades::CargarComboMedidas(ComboImpuesto, medida);
        const int i = ComboImpuesto->findText(medida);
        // A unit not in the list falls back to the last entry; on an empty list count() - 1 is -1,
        // no selection.
        ComboImpuesto->setCurrentIndex(i >= 0 ? i : ComboImpuesto->count() - 1);
    } else {
        const QStringList tipos = logica_.ImpuestosOfrecidos();
        if (tipos.isEmpty()) ComboImpuesto->setPlaceholderText(QStringLiteral("No ahi registros"));
        ComboImpuesto->addItems(tipos);
        const int i = ComboImpuesto->findText(logica_.Celda(fila_, columna));
        // A tax not in the list falls back to the first one. Without any tax the index is -1,
        // which ComboImpuesto_Enter ignores.
        ComboImpuesto->setCurrentIndex(i >= 0 ? i : (tipos.isEmpty() ? -1 : 0));
    }
    UbicarSobreCelda(ComboImpuesto, columna);
}

// Chooses the editor by column, after closing the others so that only one is open. Columns not
// listed here open nothing.
void DialogCyG::AbrirEditorDe(int columna) {
    OcultarEditores();
    switch (columna) {
    case LogicaFacturaCyG::Cantidad:
    case LogicaFacturaCyG::VrImp:
    case LogicaFacturaCyG::Base:
    case LogicaFacturaCyG::Total: MostrarEditorValor(columna); break;
    case LogicaFacturaCyG::Medida:
    case LogicaFacturaCyG::Impuesto: MostrarEditorLista(columna); break;
    case LogicaFacturaCyG::Nombre:
        // The item box opens by itself only on a line still without a name. A tap on a filled name
        // goes through TablaFactura_Click, which opens it with the present text.
        if (logica_.Celda(fila_, columna).isEmpty()) {
            txtInsumo->setText({});
            UbicarSobreCelda(txtInsumo, columna);
        }
        break;
    default: break;
    }
}

// Carries out the step logica_ answered with: stay, finish the line or go to a column. The grid is
// repainted before the next editor opens, because that editor needs the rows and items to be up to
// date.
void DialogCyG::Avanzar(int siguiente) {
    if (siguiente == LogicaFacturaCyG::kQuieto) return;
    // The finished line passes to the next row and the totals are brought up to date. After
    // correcting row 0 of 3, fila_ becomes 1; that line already has a name, so AbrirEditorDe opens
    // nothing over it.
    if (siguiente == LogicaFacturaCyG::kLineaTerminada) {
        PintarTabla();
        ++fila_;
        CalcularTotales();
        siguiente = LogicaFacturaCyG::Nombre;
    } else {
        PintarTabla();
    }
    TablaFactura->setFocus();
    columna_ = siguiente;
    AbrirEditorDe(siguiente);
}

// Resolves the typed item by its whole name, ignoring case. A match is handled as a tap on its row
// would be; a name without one is either explained through its presentations or offered for
// registering.
void DialogCyG::txtInsumo_Enter() {
    const QString texto = txtInsumo->Text().trimmed();
    if (texto.isEmpty()) return;
    // Searches the complete list and not just the few results shown, so a match outside the
    // visible rows is still found.
    for (const auto& f : txtInsumo->logica().completa)
        if (f.celdas.value(1).compare(texto, Qt::CaseInsensitive) == 0) {
            txtInsumo_SelectOption(f.celdas);
            return;
        }
    // A stocked item kept in another unit is not offered: it is bought in its presentations.
    const QStringList presentaciones = DAO_Inventar().PresentacionesDe(texto);
    if (!presentaciones.isEmpty()) {
        ModuleMsg::MsgCaja(QStringLiteral("\"%1\" se compra por sus presentaciones: %2").arg(texto, presentaciones.join(QStringLiteral(", "))),
                           IconoMensaje::Advertencia, BotonesMensaje::Aceptar, Titulo());
        return;
    }
    RegistrarNuevo(texto);
}

// Registers an unknown name as a stock item or as an expense concept, according to the answer.
// Each way asks its own right and then a code from a list, and giving up at either point leaves
// the line unchanged.
void DialogCyG::RegistrarNuevo(const QString& nombre) {
    const RespuestaMensaje r = ModuleMsg::MsgCaja(
        QStringLiteral("\"%1\" no esta registrado. ¿Lo registra ahora?\nSí: un insumo que entra al inventario.\n"
                       "No: un concepto de gasto.")
            .arg(nombre),
        IconoMensaje::Pregunta, BotonesMensaje::SiNoCancelar, Titulo());
    if (r == RespuestaMensaje::Si) {
        if (!DerechosPantalla::Exigir({"Registrar Insumo"})) return;
        const QString grupo = ElegirPorToque(this, QStringLiteral("Grupo del insumo %1").arg(nombre), AltaDesdeCompra::GruposInsumo());
        if (grupo.isEmpty()) return;
        AltaDesdeCompra::NuevoInsumo(nombre, grupo);
    } else if (r == RespuestaMensaje::No) {
        if (!DerechosPantalla::Exigir({"Registrar Egresos"})) return;
        const QString cuenta = ElegirPorToque(this, QStringLiteral("Cuenta del gasto %1").arg(nombre), AltaDesdeCompra::CuentasGasto());
        if (cuenta.isEmpty()) return;
        // Any result but Creado is explained with its own message and ends the method, so the line
        // does not take a concept that was not created.
        const ConceptosEgreso::Resultado hecho = ConceptosEgreso::Crear(nombre, QStringLiteral("GASTOS"), cuenta, 0);
        if (hecho != ConceptosEgreso::Resultado::Creado)
            return void(ModuleMsg::MsgCaja(ConceptosEgreso::Mensaje(hecho), IconoMensaje::Advertencia, BotonesMensaje::Aceptar, Titulo()));
    } else {
        return;
    }
    // The new row joins the list and is taken into the line at once.
    CargarInsumos();
    // Uses the same column and the same case rule as txtInsumo_Enter. If the reloaded list does
    // not hold the name, the line stays as it was.
    for (const auto& f : txtInsumo->logica().completa)
        if (f.celdas.value(1).compare(nombre.trimmed(), Qt::CaseInsensitive) == 0) return txtInsumo_SelectOption(f.celdas);
}

// Gives the chosen row to logica_, which fills line fila_ and answers with the next column.
// value(3) yields an empty text when the row is shorter, so the label is then left without a unit.
void DialogCyG::txtInsumo_SelectOption(const QStringList& valores) {
    LabelMedidaHistorico->setText(QStringLiteral("La cantidad mostrada en la tabla esta en ") + valores.value(3));
    txtInsumo->hide();
    txtInsumo->setText({});
    Avanzar(logica_.ElegirInsumo(fila_, valores));
}

// A tap moves the entry to any cell, outside the order the Enter key follows. The name is handled
// apart, because AbrirEditorDe would not open the box on a line that has one.
void DialogCyG::TablaFactura_Click(int fila, int columna) {
    fila_ = fila;
    columna_ = columna;
    OcultarEditores();
    if (columna == LogicaFacturaCyG::Nombre) {
        txtInsumo->setText(logica_.Celda(fila, columna));
        UbicarSobreCelda(txtInsumo, columna);
        return;
    }
    AbrirEditorDe(columna);
}

void DialogCyG::TablaFactura_DblClick() {
    logica_.EliminarFila(TablaFactura->currentRow());
    // Keeps the current row inside the grid: with 3 lines and fila_ 2, removing one leaves rows 0
    // and 1, and fila_ becomes 1.
    fila_ = std::min(fila_, logica_.Filas() - 1);
    PintarTabla();
    // The rows below the removed one moved up, so an open editor could now lie over another line.
    OcultarEditores();
}

// Takes the typed value into the line and goes on to the next cell. It answers false only when
// logica_ refused the value, and CommandGrabarSalir_Click then does not save. columna_ has to be
// the column the box was opened for.
bool DialogCyG::TextPivote_Enter() {
    const QString texto = TextPivote->text();
    switch (columna_) {
    case LogicaFacturaCyG::Cantidad:
        // The quantity setter answers yes or no and the tax column follows, whereas the three
        // amounts below answer with the next column and report a refusal through Rechazo.
        if (!logica_.FijarCantidad(fila_, texto)) {
            ModuleMsg::MsgCaja(logica_.Rechazo(), IconoMensaje::Advertencia, BotonesMensaje::Aceptar, Titulo());
            MostrarEditorValor(LogicaFacturaCyG::Cantidad);
            return false;
        }
        Avanzar(LogicaFacturaCyG::Impuesto);
        return true;
    case LogicaFacturaCyG::VrImp: Avanzar(logica_.FijarVrImp(fila_, texto)); break;
    case LogicaFacturaCyG::Base: Avanzar(logica_.FijarBase(fila_, texto)); break;
    case LogicaFacturaCyG::Total: Avanzar(logica_.FijarTotal(fila_, texto)); break;
    // The cell noted is not a numeric one, so there is nothing to take and nothing to refuse.
    default: return true;
    }
    if (logica_.Rechazo().isEmpty()) return true;
    // The refused amount emptied the line's amounts: shown so, and the same box asks again.
    PintarTabla();
    CalcularTotales();
    ModuleMsg::MsgCaja(logica_.Rechazo(), IconoMensaje::Advertencia, BotonesMensaje::Aceptar, Titulo());
    MostrarEditorValor(columna_);
    return false;
}

// Takes the choice from the list, by tap or by Enter. A unit leads to the quantity; for a tax,
// logica_ decides which cell follows.
void DialogCyG::ComboImpuesto_Enter() {
    // No selection, as when no taxes are registered: the list stays open and the line is
    // unchanged.
    if (ComboImpuesto->currentIndex() < 0) return;
    const QString elegido = ComboImpuesto->currentText();
    if (columna_ == LogicaFacturaCyG::Medida) {
        logica_.FijarMedida(fila_, elegido);
        ComboImpuesto->hide();
        Avanzar(LogicaFacturaCyG::Cantidad);
        return;
    }
    if (elegido.isEmpty()) return;
    ComboImpuesto->hide();
    Avanzar(logica_.ElegirImpuesto(fila_, elegido));
}

// Recomputes the summary from all lines rather than adding to the last one, so it can be called
// any number of times. The tax table and the total come from the same summary and therefore agree.
void DialogCyG::CalcularTotales() {
    const ResumenCompra r = logica_.Resumen(proveedor_.Sangre);
    const auto filas = CalculoCompra::FilasResumen(r, Decimales());
    // The row count follows the summary, and setItem deletes the item it replaces, so new items
    // can be created on each call.
    TablaImpuestos->setRowCount(static_cast<int>(filas.size()));
    for (int i = 0; i < static_cast<int>(filas.size()); ++i)
        for (int c = 0; c < 2; ++c) {
            auto* item = new QTableWidgetItem(filas[static_cast<size_t>(i)].value(c));
            if (c == 1) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            TablaImpuestos->setItem(i, c, item);
        }
    TablaImpuestos->show();
    LabelTotal->setText(CalculoCompra::TextoTotal(r, Decimales()));
}

// Gathers the purchase and has it stored. True means it was stored, whatever happens with the
// receipt; on false the window stays open with the lines, so the user can correct and try again.
bool DialogCyG::GrabarCompra() {
    // The right is the user's at the moment of saving, whatever opened the dialog.
    if (!ExigirCompras(Titulo())) return false;
    // The members are given by position: supplier, number, payment kind and lines. The number is
    // trimmed just as it was for the lookup in TextIdFactura_Enter.
    FacturaCompra f{proveedor_, TextIdFactura->text().trimmed(), especie_, logica_.Lineas()};
    const bool puedeModificar = UsuarioSesion().FuncionActiva(QStringLiteral("Modificar Compras y Gastos"));
    const ResultadoCompra r = compras_.Grabar(f, puedeModificar);
    if (!r.grabada) {
        ModuleMsg::MsgCaja(r.mensaje, IconoMensaje::Advertencia, BotonesMensaje::Aceptar, Titulo());
        return false;
    }
    // Stored: the user is told so, and the receipt may print now.
    if (!SegundaConfiguracion().ImprimirNotificacionesCompras) {
        ModuleMsg::MsgCaja(QStringLiteral("Registro de compra correcto"), IconoMensaje::Informacion, BotonesMensaje::Aceptar, Titulo());
        return true;
    }
    // The purchase is already stored at this question, so No only skips the receipt.
    if (ModuleMsg::MsgCaja(QStringLiteral("Registro de compra correcto\n\rDesea imprimir un recibo de compra"), IconoMensaje::Pregunta,
                           BotonesMensaje::SiNo, Titulo()) == RespuestaMensaje::Si)
        ImprimirRecibo(f.numero);
    return true;
}

void DialogCyG::ImprimirRecibo(const QString& numero) {
    // A job the printer refused, or the first receipt kept as a file, is told.
    imprimir imp;
    const bool hecho = imp.ReciboCompra(numero, proveedor_.IdTercero, false);
    DocumentosPdf::Avisar(hecho, imp.FalloImpresion());
}

// Saves and closes, in this order: the number, the value still open in a cell, then the purchase.
// A refusal of the value or of the purchase keeps the window open.
void DialogCyG::CommandGrabarSalir_Click() {
    // Without a number nothing can be saved, and nothing is deleted either.
    if (TextIdFactura->text().trimmed().isEmpty()) {
        close();
        return;
    }
    // What the open cell shows is the line's, as if Enter had taken it: a value typed and not yet
    // entered is neither lost nor saved unread.
    if (!TextPivote->isHidden() && !TextPivote_Enter()) return;
    // Reads the lines from logica_, which is why the open cell had to be taken first.
    if (GrabarCompra()) close();
}

void DialogCyG::ButtonImprimir_Click() {
    // The receipt shows a stored purchase: the purchases right, held now.
    if (!ExigirCompras(Titulo())) return;
    ImprimirRecibo(TextIdFactura->text().trimmed());
}

void DialogCyG::CommandRegistrarInsumo_Click() {
    // An empty std::function throws when it is called, so this check must come before the call.
    if (!EditorInsumos()) {
        ModuleMsg::MsgCaja(QStringLiteral("El registro de insumos no esta disponible"), IconoMensaje::Advertencia, BotonesMensaje::Aceptar,
                           Titulo());
        return;
    }
    EditorInsumos()(this);
    // The new item joins the line's list, and a name already typed there is looked up again.
    const QString escrito = txtInsumo->Text();
    // The typed text was read before this reload, so it is kept whatever Limpiar does to the box.
    CargarInsumos();
    if (!escrito.isEmpty()) {
        // Emptied first so that putting the same text back is a change and starts the search on
        // the new list.
        txtInsumo->setText({});
        txtInsumo->setText(escrito);
    }
}

// setChecked does not emit clicked, so unchecking the other box here does not call this method
// again.
void DialogCyG::Check_Click(QCheckBox* caja) {
    if (caja->isChecked()) {
        // Entregar and Recibir exclude each other; the card goes with handing cash out.
        if (caja == CheckRecibir) CheckEntregar->setChecked(false);
        else CheckRecibir->setChecked(false);
    }
    FrameDatosTraslado->show();
    txtValorTraslado->setFocus();
}

// Records a cash transfer in the order right, checks, storing, notices. Storing comes before mail,
// message and print, so none of them can announce a transfer that was not recorded.
void DialogCyG::CommandGrabarEntrega_Click() {
    if (!PuedeTrasladar()) {
        ModuleMsg::MsgCaja(DerechosPantalla::TextoSinDerecho(), IconoMensaje::Advertencia, BotonesMensaje::Aceptar, Titulo());
        return;
    }
    const RechazoTraslado rechazo =
        RevisarTraslado(txtValorTraslado->text(), CheckEntregar->isChecked(), CheckRecibir->isChecked(), txtDetalleTraslado->text());
    if (!rechazo.mensaje.isEmpty()) {
        ModuleMsg::MsgCaja(rechazo.mensaje, IconoMensaje::Advertencia, BotonesMensaje::Aceptar, rechazo.titulo);
        // Without a name findChild would match any child widget, so an empty foco must not move
        // the focus.
        if (auto* foco = findChild<QWidget*>(rechazo.foco); foco && !rechazo.foco.isEmpty()) foco->setFocus();
        return;
    }
    const QString tipo = CheckEntregar->isChecked() ? QStringLiteral("ENTREGAR EFECTIVO") : QStringLiteral("RECIBIR EFECTIVO");
    Moneda monto = rechazo.valor;
    QString detalle = txtDetalleTraslado->text().trimmed();
    // The text as the user typed it is kept for the mail, while monto is the amount
    // RevisarTraslado read from it.
    const QString valorTexto = txtValorTraslado->text();
    // A failure throws to the action's boundary, which tells the user; nothing below runs.
    DAO_ComanCyG().RegistrarTraslado(tipo, monto, detalle);
    if (SegundaConfiguracion().EmailEntregaDeCaja)
        DAO_Comunicaciones().setEmail(9, {tipo, valorTexto, detalle, UsuarioSesion().Nombre()});
    ModuleMsg::MsgCaja(QStringLiteral("Traslado registrado correctamente"), IconoMensaje::Informacion, BotonesMensaje::Aceptar,
                       QStringLiteral("Registro de Traslados"));
    if (SegundaConfiguracion().ImprimirNotificacionesEgresos) imprimir().traslados(tipo, detalle, monto);
    // Last, because it clears the boxes and starts a new entry in the purchases tab as well.
    ReiniciarRegistro();
}

void DialogCyG::cmdTraslados_Click() {
    // The quick entry hands cash out as the transfers do: the same rights, held now.
    if (!PuedeTrasladar()) {
        ModuleMsg::MsgCaja(DerechosPantalla::TextoSinDerecho(), IconoMensaje::Advertencia, BotonesMensaje::Aceptar, Titulo());
        return;
    }
    // Checked after the rights, so a user without them gets the refusal and not the notice that
    // the function is missing. As with the item editor, an empty callback must not be called.
    if (!EntradaRapida()) {
        ModuleMsg::MsgCaja(QStringLiteral("La entrada rapida de gastos no esta disponible"), IconoMensaje::Advertencia,
                           BotonesMensaje::Aceptar, Titulo());
        return;
    }
    EntradaRapida()(this);
}

// Sees the events of the three watched controls before they do. Returning true ends the event
// there; anything else goes on to its control, the focus event included.
bool DialogCyG::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Turns the point into the decimal comma, so the point key of a numeric keypad can be
        // used: typing 12.5 leaves 12,5 in the box. insert also replaces the selected text, as a
        // normal key would.
        if (o == TextPivote && k->text() == QStringLiteral(".")) {
            TextPivote->insert(QStringLiteral(","));
            return true;
        }
        // A closed list does not emit activated for Enter, so the preselected entry could not be
        // accepted by key without this.
        if (o == ComboImpuesto && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            LimiteErrores::Ejecutar(kPantallaDialogCyG, QStringLiteral("ComboImpuesto_KeyPress"), [this] { ComboImpuesto_Enter(); });
            return true;
        }
    }
    // Once the entry reaches the invoice number the supplier box is locked; OptionEspecie_Click
    // unlocks it.
    if (o == TextIdFactura && e->type() == QEvent::FocusIn) txtProveedor->setEnabled(false);
    return QWidget::eventFilter(o, e);
}
