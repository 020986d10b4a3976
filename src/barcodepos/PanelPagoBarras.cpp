// The bar-code screen's payment panel.
#include "PanelPagoBarras.h"
#include "BotonBarras.h"
#include "RejillaBarras.h"

#include "base/ConfiguracionSegunda.h"
#include "base/FechaDeTrabajo.h"
#include "base/LimiteErrores.h"
#include "base/LimitesCaptura.h"
#include "base/MediosPago.h"
#include "base/ModuleComponentes.h"
#include "base/SesionPagos.h"
#include "controls/CajaNumero.h"
#include "controls/TecladoMonto.h"
#include "controls/clasBackGround.h"
#include "controls/xcKeypad.h"
#include "pos/ModosPantalla.h"
#include "reservations/pantallas/ControlListaReservas.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
using barras::Boton;
using barras::kAltoBoton;
using barras::Monto;
using barras::Tabla;
// A means button with a picture: the picture strip is half of it, less the drawing margin.
constexpr int kAltoMedioConImagen = 2 * (PanelPagoBarras::kMargenImagenMedio + 24);
} // namespace

// Fills the panel from top to bottom: the strip of means, then a row with status, received amount,
// lists and reservations. The notes, the tip box and the background painter are made children of
// `padre` instead, so hiding this panel does not hide them: Refrescar sets the notes' visibility
// on its own and Reiniciar hides the tip box. `logica` is kept by reference and must outlive the
// panel.
PanelPagoBarras::PanelPagoBarras(const QString& pantalla, LogicaPedidoCodigoBarras& logica, Pantalla p, QWidget* padre)
    : QFrame(padre), pantalla_(pantalla), logica_(logica), p_(std::move(p)) {
    setObjectName(QStringLiteral("frmPrincipalPago"));
    setFrameShape(QFrame::StyledPanel);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 4);
    ConstruirMedios(v);
    auto* cuerpo = new QHBoxLayout;
    cuerpo->addLayout(ConstruirEstado(), 2);
    cuerpo->addWidget(ConstruirRecibido(), 2);
    cuerpo->addLayout(ConstruirListas(), 2);
    ListaReservas = new ControlListaReservas(this);
    ListaReservas->setObjectName(QStringLiteral("ListaReservas"));
    connect(ListaReservas, &ControlListaReservas::ClickReserva, this,
            LimiteErrores::Accion(pantalla_, QStringLiteral("ListaReservas_ClickReserva"), this, &PanelPagoBarras::ClickReserva));
    cuerpo->addWidget(ListaReservas, 3);
    v->addLayout(cuerpo, 1);
    FondoBotones = new clasBackGround(padre);
    ConstruirBilletes(padre);
    ConstruirPropina(padre);
}

// The name is used only to build the action's label for the error boundary: "cmdPagoTotal" becomes
// "cmdPagoTotal_Click". The connection itself goes by the button pointer and the method, so a
// wrong name still connects.
void PanelPagoBarras::Conectar(QPushButton* b, const QString& nombre, void (PanelPagoBarras::*m)()) {
    connect(b, &QPushButton::clicked, this, LimiteErrores::Accion(pantalla_, nombre + QStringLiteral("_Click"), this, m));
}

// Lays out the strip with an empty grid. The means buttons are not made here but in
// CargarBotonesMediosPago, which Reiniciar calls, so the strip has no buttons until the first
// Reiniciar.
void PanelPagoBarras::ConstruirMedios(QVBoxLayout* v) {
    auto* tira = new QHBoxLayout;
    FrameMediosPago = new QWidget(this);
    FrameMediosPago->setObjectName(QStringLiteral("FrameMediosPago"));
    // Resize events of the strip reach eventFilter, which redraws the pictures at the buttons' new
    // size.
    FrameMediosPago->installEventFilter(this);
    rejillaMedios_ = new QGridLayout(FrameMediosPago);
    rejillaMedios_->setContentsMargins(0, 0, 0, 0);
    rejillaMedios_->setSpacing(2);
    tira->addWidget(FrameMediosPago, 1);
    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    // Stays hidden for good: it only lends its size and palette to the background painter in
    // PintarMediosPago.
    Picture1->hide();
    BtnCerrarPanel = Boton(QStringLiteral("x"), QStringLiteral("BtnCerrarPanel"), this);
    BtnCerrarPanel->setFixedWidth(kAltoBoton);
    connect(BtnCerrarPanel, &QPushButton::clicked, this,
            LimiteErrores::Accion(pantalla_, QStringLiteral("BtnCerrarPanel_Click"), [this] { p_.Reiniciar(); }));
    tira->addWidget(BtnCerrarPanel, 0, Qt::AlignTop);
    v->addLayout(tira);
}

QLayout* PanelPagoBarras::ConstruirEstado() {
    // Status and the pay-all button.
    auto* estado = new QVBoxLayout;
    FrameEstadosPago = new QFrame(this);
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
    Frame4 = new QGroupBox(QStringLiteral("Valor a Pagar"), this);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    auto* h4 = new QHBoxLayout(Frame4);
    OptPago0 = Boton(QStringLiteral("Sin Servicio"), QStringLiteral("OptPago0"), Frame4);
    OptPago1 = Boton(QStringLiteral("Con Servicio"), QStringLiteral("OptPago1"), Frame4);
    // Auto-exclusive buttons exclude each other within one parent, so both must stay children of
    // Frame4 for one press to release the other.
    for (auto* o : {OptPago0, OptPago1}) {
        o->setCheckable(true);
        o->setAutoExclusive(true);
        h4->addWidget(o);
    }
    // Connected to clicked, which setChecked does not emit. RefrescarPago can therefore set the
    // checks from the state without calling OpcionPago again.
    connect(OptPago0, &QPushButton::clicked, this, LimiteErrores::Accion(pantalla_, QStringLiteral("OptPago_Click"), [this] { OpcionPago(false); }));
    connect(OptPago1, &QPushButton::clicked, this, LimiteErrores::Accion(pantalla_, QStringLiteral("OptPago_Click"), [this] { OpcionPago(true); }));
    estado->addWidget(Frame4);
    cmdPagoTotal = Boton(QStringLiteral("Pago Total"), QStringLiteral("cmdPagoTotal"), this);
    cmdPagoTotal->setMinimumHeight(70);
    Conectar(cmdPagoTotal, QStringLiteral("cmdPagoTotal"), &PanelPagoBarras::PagoTotal);
    estado->addWidget(cmdPagoTotal);
    // Starts without text: RefrescarEstado writes the offer on it and shows it only while paying
    // with an offer to make.
    Command10 = Boton(QString(), QStringLiteral("Command10"), this);
    Command10->setMinimumHeight(70);
    Conectar(Command10, QStringLiteral("Command10"), &PanelPagoBarras::OfertaPropina);
    estado->addWidget(Command10);
    CmboCortesia = new QComboBox(this);
    CmboCortesia->setObjectName(QStringLiteral("CmboCortesia"));
    CmboCortesia->setMinimumHeight(44);
    // The activated signal comes only from a choice by the user, so clearing and refilling the
    // list in Reiniciar does not set a courtesy concept.
    connect(CmboCortesia, &QComboBox::activated, this,
            LimiteErrores::Accion(pantalla_, QStringLiteral("CmboCortesia_Click"), this, &PanelPagoBarras::ElegirCortesia));
    estado->addWidget(CmboCortesia);
    estado->addStretch(1);
    return estado;
}

// Builds the amount box and its keypad. Return in the box and the keypad's closing key both end in
// EnterPago, so the two ways of typing an amount register it alike.
QWidget* PanelPagoBarras::ConstruirRecibido() {
    FramePago = new QGroupBox(QStringLiteral("Valor Recibido"), this);
    FramePago->setObjectName(QStringLiteral("FramePago"));
    auto* vp = new QVBoxLayout(FramePago);
    TxtPago = new QLineEdit(FramePago);
    TxtPago->setObjectName(QStringLiteral("TxtPago"));
    CajaNumero::Marcar(TxtPago, LimitesCaptura::ClaseNumero::Valor, LogicaPedidoCodigoBarras::kCampoPago);
    TxtPago->setMinimumHeight(44);
    TxtPago->setAlignment(Qt::AlignRight);
    // The filter lets FiltroTeclas take the K key before the box sees it.
    TxtPago->installEventFilter(this);
    connect(TxtPago, &QLineEdit::returnPressed, this,
            LimiteErrores::Accion(pantalla_, QStringLiteral("TxtPago_KeyPress"), this, &PanelPagoBarras::EnterPago));
    vp->addWidget(TxtPago);
    xcKeypadPago = new TecladoMonto(FramePago);
    xcKeypadPago->setObjectName(QStringLiteral("xcKeypadPago"));
    xcKeypadPago->setFixedSize(250, 270);
    connect(xcKeypadPago, &xcKeypad::KeyClick, this,
            LimiteErrores::Accion(pantalla_, QStringLiteral("xcKeypadPago_KeyClick"), this, &PanelPagoBarras::TeclaPago));
    vp->addWidget(xcKeypadPago, 0, Qt::AlignHCenter);
    vp->addStretch(1);
    return FramePago;
}

QLayout* PanelPagoBarras::ConstruirListas() {
    auto* listas = new QVBoxLayout;
    FrmPago = new QGroupBox(QStringLiteral("Configuracion Pago"), this);
    FrmPago->setObjectName(QStringLiteral("FrmPago"));
    auto* vc = new QVBoxLayout(FrmPago);
    FlexPago = Tabla(2, QStringLiteral("FlexPago"), FrmPago);
    FlexPago->horizontalHeader()->hide();
    FlexPago->setColumnWidth(0, 120);
    FlexPago->horizontalHeader()->setStretchLastSection(true);
    FlexPago->setFixedHeight(98);
    // A click on any cell opens the tip box, whichever row it falls on. RefrescarEstado disables
    // the table once something has been paid, which closes this way in.
    connect(FlexPago, &QTableWidget::cellClicked, this,
            LimiteErrores::Accion(pantalla_, QStringLiteral("FlexPago_Click"), [this](int, int) { AbrirPropina(); }));
    vc->addWidget(FlexPago);
    CommandPagoPropinaModificada = Boton(QStringLiteral("Registrar"), QStringLiteral("CommandPagoPropinaModificada"), FrmPago);
    Conectar(CommandPagoPropinaModificada, QStringLiteral("CommandPagoPropinaModificada"), &PanelPagoBarras::RegistrarPropina);
    vc->addWidget(CommandPagoPropinaModificada);
    listas->addWidget(FrmPago);
    FrmMultipago = new QGroupBox(QStringLiteral("Multipago"), this);
    FrmMultipago->setObjectName(QStringLiteral("FrmMultipago"));
    auto* vm = new QVBoxLayout(FrmMultipago);
    FlexMultipago = Tabla(3, QStringLiteral("FlexMultipago"), FrmMultipago);
    FlexMultipago->horizontalHeader()->hide();
    FlexMultipago->setColumnWidth(0, 120);
    // The third column carries the payment's number, written by RefrescarFilas, without showing it
    // to the cashier.
    FlexMultipago->setColumnHidden(2, true);
    FlexMultipago->horizontalHeader()->setStretchLastSection(true);
    vm->addWidget(FlexMultipago);
    listas->addWidget(FrmMultipago, 1);
    return listas;
}

// Builds the notes as a separate frame over `padre`. A note's index is shared by ValorBillete,
// Image1, billeteSeleccionado_ and ClickBillete, so the buttons must be stored in the order they
// are created.
void PanelPagoBarras::ConstruirBilletes(QWidget* padre) {
    frmBilletes = new QFrame(padre);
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
        connect(b, &QPushButton::clicked, this, LimiteErrores::Accion(pantalla_, QStringLiteral("Command6_Click"), [this, i] { ClickBillete(i); }));
        // Needed for the highlight: eventFilter watches the notes for the pointer entering and for
        // moves and resizes. Command6 is created after this loop, which is why eventFilter tests
        // it for null.
        b->installEventFilter(this);
        // Index 4 lands in row 0, column 4; index 7 lands in row 1, column 1. Column 6 is left for
        // the two boxes.
        if (i < 6) g->addWidget(b, 0, i);
        else g->addWidget(b, 1, i - 6);
        Image1.push_back(b);
    }
    ConstruirCajasBilletes(g);
    // Only the six note columns stretch, so extra width goes to the notes while the boxes in
    // column 6 keep their fixed 130.
    for (int c = 0; c < 6; ++c) g->setColumnStretch(c, 1);
    // The note button: laid over the highlighted note, slightly larger; a click adds that note.
    Command6 = new QPushButton(frmBilletes);
    // Kept out of the grid layout on purpose: ResaltarBillete places it by hand over whichever
    // note is highlighted.
    Command6->setObjectName(QStringLiteral("Command6"));
    Command6->setFocusPolicy(Qt::NoFocus);
    Command6->hide();
    connect(Command6, &QPushButton::clicked, this, LimiteErrores::Accion(pantalla_, QStringLiteral("Command6_Click"), [this] {
                if (billeteSeleccionado_ >= 0) ClickBillete(billeteSeleccionado_);
            }));
}

void PanelPagoBarras::ConstruirCajasBilletes(QGridLayout* g) {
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
    // Read-only, so the box can hold the focus and receive keys without taking text. The arrows
    // are picked up by FiltroTeclas.
    TxtMoneda->setReadOnly(true);
    TxtMoneda->setMinimumHeight(kAltoBoton);
    TxtMoneda->installEventFilter(this);
    TxtMoneda->setFixedWidth(130);
    g->addWidget(TxtMoneda, 1, 6);
}

// Builds the floating tip box, hidden until AbrirPropina places it over the received-amount frame.
// Return in the box applies the tip, as does any keypad key that is neither a digit nor "Clear".
void PanelPagoBarras::ConstruirPropina(QWidget* padre) {
    PanelPropina = new QFrame(padre);
    PanelPropina->setObjectName(QStringLiteral("PanelPropina"));
    PanelPropina->setFrameShape(QFrame::Box);
    // The box floats over other widgets; without a filled background they would show through it.
    PanelPropina->setAutoFillBackground(true);
    auto* v = new QVBoxLayout(PanelPropina);
    v->addWidget(new QLabel(QStringLiteral("Valor Propina"), PanelPropina));
    TextPivotePropina = new QLineEdit(PanelPropina);
    TextPivotePropina->setObjectName(QStringLiteral("TextPivotePropina"));
    TextPivotePropina->setMinimumHeight(44);
    CajaNumero::Marcar(TextPivotePropina, LimitesCaptura::ClaseNumero::Valor, kCampoPropina);
    TextPivotePropina->installEventFilter(this);
    connect(TextPivotePropina, &QLineEdit::returnPressed, this,
            LimiteErrores::Accion(pantalla_, QStringLiteral("TextPivotePropina_KeyPress"), this, &PanelPagoBarras::AplicarPropina));
    v->addWidget(TextPivotePropina);
    auto* teclado = new xcKeypad(PanelPropina);
    teclado->setObjectName(QStringLiteral("xcKeypadPropinas"));
    teclado->TeclasSinFoco();
    teclado->setFixedSize(250, 270);
    connect(teclado, &xcKeypad::KeyClick, this,
            LimiteErrores::Accion(pantalla_, QStringLiteral("xcKeypadPropinas_KeyClick"), this, &PanelPagoBarras::TeclaPropina));
    v->addWidget(teclado);
    PanelPropina->hide();
}

// ----- Keys and the pointer

bool PanelPagoBarras::eventFilter(QObject* o, QEvent* e) {
    // The tip box takes digits, backspace and the decimal comma: a sign would lower the bill.
    if (o == TextPivotePropina && e->type() == QEvent::KeyPress) {
        // Returning true swallows a refused character before the box receives it. The tip keypad
        // does not pass through here, since TeclaPropina writes with setText and not with key
        // events.
        const auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // Editing and navigation keys (no printable text) pass: only what would be written is checked.
        if (!enter && !k->text().isEmpty() && k->text().front().isPrint() && !LimitesCaptura::AceptaTeclaValor(k->text().front()))
            return true;
    }
    // The pictures are pixmaps drawn for one button size, so they are drawn again whenever the
    // strip changes size. The event still continues to the strip.
    if (o == FrameMediosPago && e->type() == QEvent::Resize) PintarMediosPago();
    // The note button follows its note when the panel is laid out again.
    if ((e->type() == QEvent::Resize || e->type() == QEvent::Move) && Command6 && Command6->isVisible() &&
        billeteSeleccionado_ >= 0 && billeteSeleccionado_ < static_cast<int>(Image1.size()) &&
        o == Image1[static_cast<size_t>(billeteSeleccionado_)])
        ResaltarBillete();
    // The position of the widget in Image1 is the note's index. Widgets that are not notes also
    // send Enter events here and are ignored by the search.
    if (e->type() == QEvent::Enter) {
        const auto it = std::find(Image1.begin(), Image1.end(), o);
        if (it != Image1.end()) SeleccionarBillete(static_cast<int>(it - Image1.begin()));
    }
    // Releasing the mouse on a box that already holds text applies the quantity, without needing
    // Return. Blank text is skipped, so a first click just places the cursor.
    if (o == Text2 && e->type() == QEvent::MouseButtonRelease && !Text2->text().trimmed().isEmpty())
        LimiteErrores::Ejecutar(pantalla_, QStringLiteral("Text2_Click"), [this] { CantidadBilletes(); });
    // Runs after the tip box check above, so a character refused there never gets this far. True
    // means the key has been used and the widget must not see it.
    if (e->type() == QEvent::KeyPress && FiltroTeclas(o, static_cast<QKeyEvent*>(e))) return true;
    return QFrame::eventFilter(o, e);
}

// Handles the keys with a special meaning in three boxes and returns true when it has used one.
// Whatever it does not name, such as Down in TxtMoneda, goes on to the widget as usual.
bool PanelPagoBarras::FiltroTeclas(QObject* o, QKeyEvent* k) {
    if (o == Text2 && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
        // Return does what a click on the filled box does and then also calls HabilitarCuenta, in
        // that order, so the quantity has been handled by the time the account is enabled.
        LimiteErrores::Ejecutar(pantalla_, QStringLiteral("Text2_KeyUp"), [this] {
            CantidadBilletes();
            p_.HabilitarCuenta();
        });
        return true;
    }
    if (o == TxtMoneda && (k->key() == Qt::Key_Left || k->key() == Qt::Key_Right || k->key() == Qt::Key_Up)) {
        // The lambda captures by reference and reads the key event, so it has to run before this
        // method returns.
        LimiteErrores::Ejecutar(pantalla_, QStringLiteral("TxtMoneda_KeyDown"), [&] { TeclaMoneda(k->key()); });
        return true;
    }
    if (o == TxtPago && (k->key() == Qt::Key_K)) {
        // The letter is swallowed and becomes a shortcut out of the amount box, so a K never ends
        // up in the amount.
        p_.EnfocarManejador();
        return true;
    }
    return false;
}

// Returns false and leaves the focus alone when the box or a widget around it is hidden, as for a
// courtesy. Visibility must be up to date first, so TrasPago and ClickMedio refresh the screen
// before calling it.
bool PanelPagoBarras::EnfocarMonto() {
    if (!TxtPago->isVisible()) return false;
    TxtPago->setFocus();
    return true;
}

// ----- The means

void PanelPagoBarras::MoverMedio(int tecla) {
    // Both lists are empty when the user has no means or no layout was found for them; there is
    // then nothing to move over.
    if (BtnMedioPago.empty() || mapaMedios_.empty()) return;
    // Left is the default: a key other than Right, Up or Down moves left, so callers should pass
    // arrow keys only.
    int codigo = ModuleComponentes::kIzquierda;
    if (tecla == Qt::Key_Right) codigo = ModuleComponentes::kDerecha;
    else if (tecla == Qt::Key_Up) codigo = ModuleComponentes::kArriba;
    else if (tecla == Qt::Key_Down) codigo = ModuleComponentes::kAbajo;
    // Mover works on a local copy, and the value it leaves there is written back so that the next
    // arrow continues from it. This only moves the highlight; a means is chosen in ClickMedio.
    int indice = logica_.IndiceMedioPago;
    seleccionMedio_ = ModuleComponentes::Mover(codigo, mapaMedios_, indice);
    logica_.IndiceMedioPago = indice;
    for (size_t i = 0; i < BtnMedioPago.size(); ++i)
        BtnMedioPago[i]->setStyleSheet(static_cast<int>(i) == seleccionMedio_
                                           ? QStringLiteral("background: rgb(128,255,128); font-weight: bold;")
                                           : QString());
}

// Clears only the colours. The selection and IndiceMedioPago keep their values, so the next arrow
// key carries on from the same place.
void PanelPagoBarras::QuitarResalte() {
    for (auto* b : BtnMedioPago) b->setStyleSheet(QString());
}

// Rebuilds the strip from the session's means. Button i always stands for means i of that list:
// ClickMedio, the enabling in RefrescarPago and the pictures all rely on this, so the buttons must
// be loaded again if the list changes. Deleting a button also takes it out of the grid.
void PanelPagoBarras::CargarBotonesMediosPago() {
    for (auto* b : BtnMedioPago) delete b;
    BtnMedioPago.clear();
    const auto& medios = SesionPagos().MediosPagoUsuario;
    const int n = static_cast<int>(medios.size());
    mapaMedios_.clear();
    if (n == 0) return;
    // Up to five means fit in one row and six or more ask for two. RefrescarPago repeats this
    // threshold to work out the strip's height, so the two must change together.
    int filas = n > 5 ? 2 : 1;
    const auto d = ModuleComponentes::Distribuir(n, 1000, 100, 0, filas);
    // Without a layout the map and the buttons both stay empty, and MoverMedio then ignores the
    // arrows.
    if (!d) return;
    mapaMedios_ = d->mapa;
    // One picture is enough to give every button the tall form, which keeps the rows even. A means
    // without a picture then shows only its name at that height.
    const bool conImagen = std::any_of(medios.begin(), medios.end(), [](const RegMedioPago& m) { return !m.Imagen.isNull(); });
    for (int i = 0; i < n; ++i) {
        const RegMedioPago& m = medios[static_cast<size_t>(i)];
        auto* b = new QToolButton(FrameMediosPago);
        b->setObjectName(QStringLiteral("BtnMedioPago_%1").arg(i));
        b->setText(m.Descripcion);
        // Pressing a means must not pull the keyboard focus away from the box in use.
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // A means with a picture shows it above its name, on a strip half the button's height.
        b->setToolButtonStyle(conImagen ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextOnly);
        b->setFixedHeight(conImagen ? kAltoMedioConImagen : kAltoBoton);
        connect(b, &QToolButton::clicked, this, LimiteErrores::Accion(pantalla_, QStringLiteral("BtnMedioPago_Click"), [this, i] { ClickMedio(i); }));
        // Fills row by row: with 4 columns, button 5 goes to row 1, column 1.
        const int columnas = d->columnas;
        rejillaMedios_->addWidget(b, i / columnas, i % columnas);
        BtnMedioPago.push_back(b);
    }
    // A first drawing at the size the buttons have now; if the layout then resizes the strip,
    // eventFilter calls for another.
    PintarMediosPago();
}

// Fits the picture into the upper half of the button: a button of 120 by 80 gives a strip of 120
// by 40, less the margin. A null picture, an empty strip or a margin that leaves no room yields a
// null pixmap, which the caller has to handle.
QPixmap PanelPagoBarras::ImagenMedioPago(const QImage& imagen, QSize boton, const QColor& fondo) {
    const QSize tira(boton.width(), boton.height() / 2);
    const QRect donde = clasBackGround::RectanguloAjustado(imagen.size(), tira, kMargenImagenMedio);
    if (imagen.isNull() || tira.isEmpty() || donde.width() <= 0 || donde.height() <= 0) return {};
    return clasBackGround::Pintar(imagen, tira, donde, fondo);
}

void PanelPagoBarras::PintarMediosPago() {
    // Each picture is drawn again at the size the buttons now have.
    const auto& medios = SesionPagos().MediosPagoUsuario;
    if (BtnMedioPago.empty()) return;
    // The first button's size serves for all of them, since they share one fixed height and the
    // same size policy.
    const QSize boton = BtnMedioPago.front()->size();
    Picture1->resize(boton.width(), boton.height() / 2);
    // Bounded by both lists, because the session's means may have changed in number since the
    // buttons were made.
    for (size_t i = 0; i < BtnMedioPago.size() && i < medios.size(); ++i) {
        auto* b = BtnMedioPago[i];
        const QImage& imagen = medios[i].Imagen;
        if (imagen.isNull()) continue;
        // Drawn on a clear ground, so the strip takes the button's own face.
        QPalette pal = Picture1->palette();
        pal.setColor(QPalette::Window, Qt::transparent);
        Picture1->setPalette(pal);
        // The painter is shared by all the means, so its form, picture and margin are set again
        // for each one before Refresh. The button's icon comes from ImagenMedioPago, which uses
        // the same margin.
        FondoBotones->setForm(Picture1);
        FondoBotones->setImagen(imagen);
        FondoBotones->setScaleMargin(kMargenImagenMedio);
        FondoBotones->Refresh();
        const QPixmap p = ImagenMedioPago(imagen, boton, Qt::transparent);
        b->setIcon(QIcon(p));
        // A null pixmap gets an invalid size, as there is no picture to measure.
        b->setIconSize(p.isNull() ? QSize() : p.size());
    }
}

// ----- Cash notes

void PanelPagoBarras::SeleccionarBillete(int indice) {
    // An index out of range is ignored and the current highlight stays where it was.
    if (indice < 0 || indice >= LogicaPedidoCodigoBarras::kBilletes) return;
    billeteSeleccionado_ = indice;
    ResaltarBillete();
}

void PanelPagoBarras::ResaltarBillete() {
    if (billeteSeleccionado_ < 0 || billeteSeleccionado_ >= static_cast<int>(Image1.size())) return;
    const QPushButton* b = Image1[static_cast<size_t>(billeteSeleccionado_)];
    // Slightly larger than the note it covers, kept inside the panel.
    QRect r = b->geometry().adjusted(-6, -6, 7, 7);
    // The adjustment adds 13 to width and height. A note 100 wide at the left edge would start at
    // -6 and measure 113; clipping to the panel leaves it starting at 0 with a width of 107.
    r = r.intersected(frmBilletes->rect());
    Command6->setEnabled(true);
    Command6->setText(b->text());
    Command6->setStyleSheet(b->styleSheet() + QStringLiteral(" border: 3px solid rgb(0,120,0); font-size: 13pt;"));
    Command6->setGeometry(r);
    Command6->show();
    Command6->raise();
}

void PanelPagoBarras::TeclaMoneda(int tecla) {
    if (tecla != Qt::Key_Left && tecla != Qt::Key_Right && tecla != Qt::Key_Up) return;
    const int n = LogicaPedidoCodigoBarras::MoverBillete(billeteSeleccionado_, tecla);
    // kAlPago is not a note index but the signal to leave the notes for the amount box, so it is
    // tested before SeleccionarBillete, and the highlight does not change.
    if (n == LogicaPedidoCodigoBarras::kAlPago) {
        EnfocarMonto();
        return;
    }
    SeleccionarBillete(n);
}

void PanelPagoBarras::CantidadBilletes() {
    // The quantity of the last line, priced from the line's own unit price like every other
    // quantity entry, with its tax.
    if (logica_.AplicarTextoCantidad(Text2->text().trimmed())) Text2->clear();
    // Refreshes whether or not the quantity was accepted. A refused text stays in the box for the
    // cashier to correct, since only success clears it.
    p_.Refrescar();
}

// ----- Showing the state

void PanelPagoBarras::VaciarResumen() { FlexPago->setRowCount(0); }

// Returns the panel to its state before a payment. The screen's own reset is the separate
// p_.Reiniciar callback, which the payment methods use once an account is invoiced.
void PanelPagoBarras::Reiniciar() {
    TxtPago->clear();
    TextPivotePropina->clear();
    VaciarResumen();
    PanelPropina->hide();
    CmboCortesia->clear();
    for (const QString& c : SegundaConfiguracion().ConceptosCortesias) CmboCortesia->addItem(c);
    CmboCortesia->setPlaceholderText(QStringLiteral("Seleccione Uno"));
    // Must come after the items are added: the first item put into an empty combo box becomes the
    // current one, and the placeholder shows only when none is.
    CmboCortesia->setCurrentIndex(-1);
    CargarBotonesMediosPago();
}

void PanelPagoBarras::Refrescar(bool porPagar) {
    const bool pagando = logica_.EstadoPago == kEstadoPagando;
    const bool cerrar = LogicaPedidoCodigoBarras::PuedeAccion(PermisosAccion::Accion::CerrarCuenta);
    // Without permission to close accounts, or with nothing to pay, both the panel and the notes
    // are hidden. The notes need their own line below because they are not children of this panel.
    setVisible(cerrar && porPagar);
    // Cash notes: with something to pay, before a means is chosen or while paying in cash.
    frmBilletes->setVisible(cerrar && porPagar && (!pagando || logica_.Cobro().Mp1 == 0));
}

// Derives what is visible and enabled from the logic's state on each call and remembers nothing
// itself, so it can be called again at any time. A new widget that depends on the payment belongs
// here or in the two methods it calls.
void PanelPagoBarras::RefrescarPago() {
    auto& cobro = logica_.Cobro();
    const bool pagando = logica_.EstadoPago == kEstadoPagando;
    const bool cortesia = logica_.DescripcionMedioPago == medios::kCortesia && pagando;
    for (size_t i = 0; i < BtnMedioPago.size(); ++i) BtnMedioPago[i]->setEnabled(logica_.MedioHabilitado(static_cast<int>(i)));
    FrameEstadosPago->setVisible(pagando);
    // A courtesy and "Eliminar Cuenta" take no amount, so the box goes away and EnfocarMonto then
    // does nothing.
    FramePago->setVisible(pagando && !cortesia && logica_.DescripcionMedioPago != QStringLiteral("Eliminar Cuenta"));
    // The tip and its options show where the account is charged its service, as the totals did.
    FrmPago->setVisible(pagando && logica_.Cuenta().CobraServicio());
    FrmMultipago->setVisible(pagando && !cobro.Filas.empty());
    const bool conServicio = cobro.ValorPropina > Moneda() && SegundaConfiguracion().PorcentajeServicio != 0;
    Frame4->setVisible(pagando && conServicio && logica_.Cuenta().CobraServicio());
    // Qt does not let the checked button of an exclusive pair be unchecked directly. When service
    // is switched on, this line has no effect and the next one, by checking OptPago1, releases
    // OptPago0.
    OptPago0->setChecked(!cobro.ConServicio);
    OptPago1->setChecked(cobro.ConServicio);
    CmboCortesia->setVisible(cortesia);
    RefrescarEstado(pagando, cortesia);
    RefrescarFilas(pagando);
    ListaReservas->setVisible(pagando && logica_.DescripcionMedioPago == medios::kReservas);
    // The payment takes the grid's place while a means is in use.
    // Before a means is chosen the panel is the strip of means: every row of them in sight.
    const int filasMedios = BtnMedioPago.size() > 5 ? 2 : 1;
    // Uses the maximum height, which setFixedHeight has already set, so the result does not depend
    // on the layout having run. Two rows of 80 give 2 * 82 + 20 = 184; two rows of 60 give 144,
    // which the minimum below raises to 150.
    const int altoMedios = BtnMedioPago.empty() ? 0 : filasMedios * (BtnMedioPago.front()->maximumHeight() + 2) + 20;
    // QWIDGETSIZE_MAX lifts the height limit while paying, and the expanding policy lets the panel
    // use the space; otherwise it shrinks back to the strip.
    setMaximumHeight(pagando ? QWIDGETSIZE_MAX : std::max(150, altoMedios));
    setSizePolicy(QSizePolicy::Preferred, pagando ? QSizePolicy::Expanding : QSizePolicy::Fixed);
}

void PanelPagoBarras::RefrescarEstado(bool pagando, bool cortesia) {
    auto& cobro = logica_.Cobro();
    // With no means chosen and no partial payment there is nothing to settle, so the pay-all
    // button is hidden.
    const bool ninguno = logica_.DescripcionMedioPago == QStringLiteral("Ninguno") && cobro.Filas.empty();
    cmdPagoTotal->setVisible(pagando && !ninguno);
    // A courtesy cannot be invoiced before its concept is picked; ElegirCortesia sets it and
    // refreshes, which enables the button and puts the concept on it.
    cmdPagoTotal->setEnabled(!cortesia || !logica_.ConceptoCortesia.isEmpty());
    if (cortesia) cmdPagoTotal->setText(logica_.ConceptoCortesia.isEmpty() ? QStringLiteral("Pago Total") : logica_.ConceptoCortesia);
    else if (pagando) cmdPagoTotal->setText(logica_.TextoPagoTotal());
    const bool oferta = logica_.OfertaPropina();
    Command10->setVisible(pagando && oferta);
    Command10->setText(oferta ? logica_.TextoOfertaPropina() : QString());
    // Shown only when more was paid than the bill: with a bill of 50000 and 55000 paid it appears,
    // with exactly 50000 it does not.
    CommandPagoPropinaModificada->setVisible(pagando && cobro.TotalPagado > cobro.TotalCuenta);
    // The tip can be opened from the table only until the first payment is recorded.
    FlexPago->setEnabled(cobro.TotalPagado.EsCero());
    // Outside a payment the labels keep their old text, which is not seen because RefrescarPago
    // hides their frame.
    if (!pagando) return;
    const QString d = logica_.DescripcionMedioPago;
    LblMpago->setText(d == QStringLiteral("Credito Clientes") || d == QStringLiteral("Credito Empleados") || d == medios::kCortesia
                          ? QStringLiteral("Traslado a ") + cobro.Mp1N2
                          : QStringLiteral("Pagando con ") + cobro.Mp1N2);
    LblXPagar->setText(logica_.TextoPorPagar());
    LblModoEd->setText(logica_.Cuenta().ModoPantalla == kModoFacturar ? QStringLiteral("Ventas Mostrador") : QStringLiteral("Ventas a la Mesa"));
    LblPagoFracion->setText(cobro.TotalPagado > Moneda() ? QStringLiteral("Total Pagado ") + Monto(cobro.TotalPagado) : QString());
}

// Empties and refills both tables, so repeated calls never duplicate rows. The payments are listed
// in any state, but the summary is left empty when no payment is under way.
void PanelPagoBarras::RefrescarFilas(bool pagando) {
    auto& cobro = logica_.Cobro();
    FlexMultipago->setRowCount(0);
    for (const auto& f : cobro.Filas) {
        const int r = FlexMultipago->rowCount();
        FlexMultipago->insertRow(r);
        barras::FijarCelda(FlexMultipago, r, 0, f.Nombre);
        barras::FijarCelda(FlexMultipago, r, 1, Monto(f.Valor));
        barras::FijarCelda(FlexMultipago, r, 2, QString::number(f.Numero));
    }
    FlexPago->setRowCount(0);
    if (!pagando) return;
    const QStringList rotulos{QStringLiteral("Valor Factura "), QStringLiteral("Valor Propina"), QStringLiteral("Total Pagado ")};
    // The third value is the bill plus the tip: 40000 and 4000 give 44000. The money received so
    // far is shown by LblPagoFracion instead. Order and count must match the labels above.
    const Moneda valores[3] = {cobro.TotalCuenta, cobro.ValorPropina, cobro.TotalCuenta + cobro.ValorPropina};
    for (int i = 0; i < 3; ++i) {
        FlexPago->insertRow(i);
        barras::FijarCelda(FlexPago, i, 0, rotulos[i]);
        barras::FijarCelda(FlexPago, i, 1, Monto(valores[i]));
    }
}

// ----- Payment

void PanelPagoBarras::TrasPago(LogicaPedidoCodigoBarras::Pago p) {
    // Common ending of the payment actions. The amount is cleared whatever the result, so the same
    // text cannot be entered a second time by mistake.
    TxtPago->clear();
    // An invoiced account resets the whole screen, and nothing of the old payment is refreshed or
    // focused after that.
    if (p == LogicaPedidoCodigoBarras::Pago::Facturada) {
        p_.Reiniciar();
        return;
    }
    p_.Refrescar();
    EnfocarMonto();
}

void PanelPagoBarras::ClickMedio(int indice) {
    // Differs from TrasPago in leaving the amount box as it is: an amount typed before the means
    // was chosen is still there. Some choices invoice at once, hence the same reset.
    const auto p = logica_.ElegirMedio(indice);
    if (p == LogicaPedidoCodigoBarras::Pago::Facturada) {
        p_.Reiniciar();
        return;
    }
    // The list is loaded for the working date before the refresh makes it visible, and only if the
    // logic actually entered the paying state.
    if (logica_.DescripcionMedioPago == medios::kReservas && logica_.EstadoPago == kEstadoPagando)
        ListaReservas->CargarTabla(FechaDeTrabajo().FechaSistemaTexto);
    p_.Refrescar();
    EnfocarMonto();
}

void PanelPagoBarras::EnterPago() { TrasPago(logica_.RegistrarTextoPago(TxtPago->text())); }

void PanelPagoBarras::TeclaPago(const QVariant& tecla) {
    if (TecladoMonto::Teclear(TxtPago, tecla)) EnterPago();
}

// The text already in the amount box is handed over with the note, so the logic decides how the
// two combine.
void PanelPagoBarras::ClickBillete(int indice) { TrasPago(logica_.Billete(indice, TxtPago->text())); }

void PanelPagoBarras::PagoTotal() {
    // A courtesy is invoiced under its concept and takes no amount, so it leaves before the
    // ordinary payment path.
    if (logica_.DescripcionMedioPago == medios::kCortesia) {
        TrasPago(logica_.FacturarCortesia(logica_.ConceptoCortesia));
        return;
    }
    // Both buttons are disabled during the call, so a second press cannot start another payment
    // while this one runs. OfertaPropina does the same.
    cmdPagoTotal->setEnabled(false);
    Command10->setEnabled(false);
    TrasPago(logica_.PagoTotal());
    cmdPagoTotal->setEnabled(true);
    Command10->setEnabled(true);
}

void PanelPagoBarras::OfertaPropina() {
    cmdPagoTotal->setEnabled(false);
    Command10->setEnabled(false);
    TrasPago(logica_.AceptarOfertaPropina());
    cmdPagoTotal->setEnabled(true);
    Command10->setEnabled(true);
}

void PanelPagoBarras::ElegirCortesia(int indice) {
    if (indice < 0) return;
    logica_.ConceptoCortesia = CmboCortesia->itemText(indice);
    p_.Refrescar();
}

void PanelPagoBarras::ClickReserva() {
    ListaReservas->hide();
    // Hiding the list does not clear it, so the chosen reservation and its value can still be read
    // here.
    const auto p = logica_.PagarReserva(ListaReservas->IdReserva(), ListaReservas->valor());
    TrasPago(p);
}

void PanelPagoBarras::OpcionPago(bool conServicio) {
    logica_.OpcionPago(conServicio);
    p_.Refrescar();
}

// ----- The tip

void PanelPagoBarras::AbrirPropina() {
    // mapTo needs an ancestor of FramePago as its target. The tip box's parent is also this
    // panel's parent, so that holds; giving either another parent would break the placement.
    const QPoint en = FramePago->mapTo(PanelPropina->parentWidget(), QPoint(0, 0));
    PanelPropina->setGeometry(en.x(), en.y(), 260, 330);
    // The tip box is a sibling of this panel and must be brought to the front, or the panel could
    // cover it.
    PanelPropina->raise();
    PanelPropina->show();
    TextPivotePropina->setFocus();
}

void PanelPagoBarras::AplicarPropina() {
    // A blank box leaves the tip as it was; anything else is read by the one rule, naming the box.
    if (TextPivotePropina->text().trimmed().isEmpty()) return;
    const Moneda t = CajaNumero::LeerValor(TextPivotePropina);
    // A tip the logic refuses leaves the box open with its text, ready to be corrected.
    if (!logica_.AplicarPropina(t.PesosPar())) return;
    PanelPropina->hide();
    p_.Refrescar();
}

void PanelPagoBarras::TeclaPropina(const QVariant& tecla) {
    // Digits arrive as integers and are added at the end: 5 and then 0 give "50". Of the other
    // keys, "Clear" empties the box and the rest apply the tip.
    if (tecla.typeId() == QMetaType::Int) TextPivotePropina->setText(TextPivotePropina->text() + QString::number(tecla.toInt()));
    else if (tecla.toString() == QLatin1String("Clear")) TextPivotePropina->clear();
    else AplicarPropina();
}

void PanelPagoBarras::RegistrarPropina() { TrasPago(logica_.RegistrarPropina()); }
