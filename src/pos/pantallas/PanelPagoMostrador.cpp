// The payment panel of the counter and table order screen. Every action runs in the screen's
// error boundary and checks the user's right to close accounts where it runs.
#include "PanelPagoMostrador.h"
#include "DisposicionMostrador.h"
#include "TeclaMostrador.h"

#include "base/CodigosTecla.h"
#include "base/ConexionEstacion.h"
#include "base/ConfiguracionPrimera.h"
#include "base/ConfiguracionSegunda.h"
#include "base/FechaDeTrabajo.h"
#include "base/LimiteErrores.h"
#include "base/LimitesCaptura.h"
#include "base/ModuleMsg.h"
#include "base/SesionPagos.h"
#include "base/clsConnAdmin.h"
#include "controls/CajaNumero.h"
#include "controls/Comun.h"
#include "controls/TecladoMonto.h"
#include "controls/xcKeypad.h"
#include "pos/EnvioPedido.h"
#include "pos/MedioPagoCuenta.h"
#include "pos/ModosPantalla.h"
#include "reservations/pantallas/ControlListaReservas.h"
#include "session/PermisosAccion.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>

using controles::Px;

namespace {
// Height of the means strip while the panel is open. LayoutPanelPago hangs everything else under
// it: the first row of the open panel starts at 92 + 6 = 98.
constexpr int kAltoMedios = 92;

using PermisosAccion::Accion;
// Ties the check to this screen. The handlers that move money start with it and stop on false, and
// the inner steps such as FacturarCuenta ask again, so a path that reaches them from another
// handler is checked too.
bool Exigir(Accion a) { return PermisosAccion::Exigir(PermisosAccion::Pantalla::Mostrador, a); }

// "Propina Mostrador" is kept as the text of a yes/no: counter sales may carry a tip.
bool PropinaMostrador() { return CuentaEnCurso::PropinaMostrador(); }

// The means that move the account to a credit or a courtesy: no money is typed for them.
bool SinMonto(const QString& medio) {
    // The texts are compared exactly, so a means written in another way counts as one that takes
    // money. MostrarPanelPago uses the answer to choose between "Pagando con" with the amount box
    // and "Traslado a".
    return medio == medios::kCortesia || medio == QStringLiteral("Credito Clientes") || medio == QStringLiteral("Credito Empleados");
}

// Draws the note instead of loading a picture. The size is raised to at least 40 x 24, because a
// label that has no place yet could ask for an empty pixmap, on which QPainter cannot paint.
QPixmap PinturaBillete(Moneda valor, QSize tamano = {96, 48}) {
    QPixmap p(tamano.expandedTo(QSize(40, 24)));
    p.fill(valor >= Moneda(1000) ? QColor(200, 230, 200) : QColor(230, 220, 170));
    QPainter g(&p);
    g.setPen(Qt::darkGreen);
    // A one-pixel pen draws the right and bottom edges at x + width and y + height, so one is
    // taken off each or they would fall outside the pixmap.
    g.drawRect(0, 0, p.width() - 1, p.height() - 1);
    QFont f = g.font();
    f.setBold(true);
    f.setPointSize(p.width() > 80 ? 11 : 8);
    g.setFont(f);
    g.drawText(p.rect(), Qt::AlignCenter, QStringLiteral("$ ") + FormatoMoneda(valor));
    return p;
}


} // namespace

// The account, the payment and the billing are references taken out of `logica`, which must
// therefore outlive the panel. The callbacks may be left empty: each one is tested before it is
// called. Construir comes last because the handlers it connects carry `pantalla_`.
PanelPagoMostrador::PanelPagoMostrador(const QString& pantalla, LogicaPedidoMostrador& logica, Pantalla p, QWidget* padre)
    : QWidget(padre), pantalla_(pantalla), logica_(logica), cuenta_(logica.Cuenta()), cobro_(logica.Cobro()),
      facturacion_(logica.Facturacion()), p_(std::move(p)) {
    setObjectName(QStringLiteral("frmPrincipalPago"));
    // Laid over the screen: it must hide what is under it.
    setAutoFillBackground(true);
    Construir();
}

// Runs a handler that does not come from a button's own signal. ConEntrada sits inside the error
// boundary, so a failure first gives back what was typed and only then reaches the boundary.
bool PanelPagoMostrador::Pulsar(const QString& accion, const std::function<void()>& f) {
    return LimiteErrores::Ejecutar(pantalla_, accion, [&] { ConEntrada(f); });
}

// Wraps an action so that an exception does not cost the cashier the entry in hand. The logic's
// part of the entry, the amount, the fraction text and the state of both pay buttons are noted
// before the action and put back if it throws. An action that ends normally, or returns early,
// keeps whatever it changed.
void PanelPagoMostrador::ConEntrada(const std::function<void()>& accion) {
    LogicaPedidoMostrador::EntradaPago entrada = logica_.TomarEntradaPago();
    const QString monto = TxtPago->text(), fraccion = LblPagoFracion->text();
    const bool total = cmdPagoTotal->isEnabled(), parcial = cmdPagoParcial->isEnabled();
    try {
        accion();
    } catch (...) {
        // The logic decides whether the entry can be taken back. When it says no, the boxes stay
        // as the action left them, so the screen does not show an amount the logic no longer
        // holds.
        if (logica_.DevolverEntradaPago(entrada)) {
            TxtPago->setText(monto);
            LblPagoFracion->setText(fraccion);
            // cmdPagoTotal_Click and cmdPagoParcial_Click switch both buttons off before they
            // confirm. Without this a closing that failed halfway would leave the panel with no
            // button to pay.
            cmdPagoTotal->setEnabled(total);
            cmdPagoParcial->setEnabled(parcial);
            if (logica_.PanelPagoAbierto) ActualizarSaldoPago();
        }
        // Thrown on after restoring, because the error boundary outside still has to see the
        // failure.
        throw;
    }
}

QPushButton* PanelPagoMostrador::Boton(QWidget* padre, const QString& nombre, const QString& caption) {
    return BotonMostrador(padre, nombre, caption);
}

// Builds a button whose click runs a method of the panel inside the error boundary and ConEntrada,
// the same two layers as Pulsar. For example, `cmdPagoParcial` is logged as
// `cmdPagoParcial_Click`.
QPushButton* PanelPagoMostrador::BotonAccion(const QString& nombre, const QString& caption, void (PanelPagoMostrador::*metodo)()) {
    auto* b = Boton(this, nombre, caption);
    // The action is logged under the button's own name, as every handler of the screen is.
    connect(b, &QPushButton::clicked, this, LimiteErrores::Accion(pantalla_, nombre + QStringLiteral("_Click"), [this, metodo] {
                ConEntrada([this, metodo] { (this->*metodo)(); });
            }));
    return b;
}

QLabel* PanelPagoMostrador::Rotulo(QWidget* padre, const QString& nombre, const QString& caption) {
    return RotuloMostrador(padre, nombre, caption);
}

// Creates the widgets and connects them once. Their places come later from LayoutPanelPago and
// UbicarBilletes, and what is visible is decided by Reiniciar, MostrarPanelPago and
// PrepararPanelPago.
void PanelPagoMostrador::Construir() {
    frmMediosPago = new QWidget(this);
    frmMediosPago->setObjectName(QStringLiteral("frmMediosPago"));
    txtDesplazamientoMediosPago = new QLineEdit(frmMediosPago);
    txtDesplazamientoMediosPago->setObjectName(QStringLiteral("txtDesplazamientoMediosPago"));
    // Takes no room on the screen: it exists to hold the keyboard focus while the arrows walk over
    // the payment means. The event filter takes its key presses, so nothing is typed into it.
    txtDesplazamientoMediosPago->setGeometry(0, 0, 0, 0);
    txtDesplazamientoMediosPago->installEventFilter(this);
    // Do not give this frame a size before Construir ends: its Resize is handled through
    // ConEntrada, which reads the amount box, the fraction label and the pay buttons created
    // further down.
    frmMediosPago->installEventFilter(this);
    BtnCerrarPanel = Boton(this, QStringLiteral("BtnCerrarPanel"), QStringLiteral("x"));
    connect(BtnCerrarPanel, &QPushButton::clicked, this, &PanelPagoMostrador::CerrarPulsado);
    FrmPago = new QWidget(this);
    FrmPago->setObjectName(QStringLiteral("FrmPago"));
    FlexPago = new QTableWidget(0, 3, FrmPago);
    FlexPago->setObjectName(QStringLiteral("FlexPago"));
    FlexPago->verticalHeader()->hide();
    FlexPago->horizontalHeader()->hide();
    // FlexPago_Click places the tip editor at row * 28 and LayoutPanelPago sizes the frame as
    // three rows of 28, so the three places must change together.
    FlexPago->verticalHeader()->setDefaultSectionSize(28);
    FlexPago->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FlexPago->setColumnWidth(0, Px(1800));
    FlexPago->setColumnWidth(1, Px(1500));
    FlexPago->setColumnWidth(2, 40);
    FlexPago->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FlexPago->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(FlexPago, &QTableWidget::cellClicked, this,
            LimiteErrores::Accion(pantalla_, QStringLiteral("FlexPago_Click"), [this](int f, int) { FlexPago_Click(f); }));
    txtPivotePropina = new QLineEdit(FrmPago);
    txtPivotePropina->setObjectName(QStringLiteral("txtPivotePropina"));
    txtPivotePropina->installEventFilter(this);
    txtPivotePropina->hide();
    CajaNumero::Marcar(txtPivotePropina, LimitesCaptura::ClaseNumero::Valor, kCampoPropina);
    cmdPagoTotal = BotonAccion(QStringLiteral("cmdPagoTotal"), QStringLiteral("Pago Total"), &PanelPagoMostrador::cmdPagoTotal_Click);
    cmdPagoTotal->installEventFilter(this);
    cmdPagoParcial = BotonAccion(QStringLiteral("cmdPagoParcial"), QString(), &PanelPagoMostrador::cmdPagoParcial_Click);
    CmboCortesia = new QComboBox(this);
    CmboCortesia->setObjectName(QStringLiteral("CmboCortesia"));
    // `activated` comes from the user's choice only, so filling or clearing the list in
    // CargarCortesias does not pick a concept. It also comes when the same concept is chosen
    // again.
    connect(CmboCortesia, qOverload<int>(&QComboBox::activated), this,
            LimiteErrores::Accion(pantalla_, QStringLiteral("CmboCortesia_Click"), this, &PanelPagoMostrador::CmboCortesia_Click));
    LblMpago = Rotulo(this, QStringLiteral("LblMpago"));
    LblModoEd = Rotulo(this, QStringLiteral("LblModoEd"));
    LblXPagar = Rotulo(this, QStringLiteral("LblXPagar"));
    for (QLabel* l : {LblMpago, LblModoEd, LblXPagar}) {
        QFont f = l->font();
        f.setPointSize(12);
        f.setBold(true);
        l->setFont(f);
    }
    TxtPago = new QLineEdit(this);
    TxtPago->setObjectName(QStringLiteral("TxtPago"));
    TxtPago->setPlaceholderText(kCampoPago);
    CajaNumero::Marcar(TxtPago, LimitesCaptura::ClaseNumero::Valor, kCampoPago);
    // Amounts read from the right; the empty box's "Valor Recibido" reads from the left, after
    // the cursor: right-aligned, the cursor stood on its last letter.
    const auto alinear = [this](const QString& texto) {
        TxtPago->setAlignment((texto.isEmpty() ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    };
    // Called once by hand, because textChanged does not fire for the empty text the box is born
    // with.
    alinear(QString());
    connect(TxtPago, &QLineEdit::textChanged, this, alinear);
    QFont fp = TxtPago->font();
    fp.setPointSize(14);
    TxtPago->setFont(fp);
    TxtPago->installEventFilter(this);
    xcKeypadPago = new TecladoMonto(this);
    xcKeypadPago->setObjectName(QStringLiteral("xcKeypadPago"));
    connect(xcKeypadPago, &xcKeypad::KeyClick, this,
            LimiteErrores::Accion(pantalla_, QStringLiteral("xcKeypadPago_KeyClick"),
                                  [this](const QVariant& k) { ConEntrada([&] { TeclaPagoKeypad(k); }); }));
    FrameEstadosPago = new QWidget(this);
    FrameEstadosPago->setObjectName(QStringLiteral("FrameEstadosPago"));
    // Its text is also read as state: MostrarPanelPago turns the partial payment off when it is
    // not empty, and ConEntrada puts it back after a failure. Clear it together with the fraction
    // in the logic, as ReiniciarFraccion does.
    LblPagoFracion = Rotulo(FrameEstadosPago, QStringLiteral("LblPagoFracion"));
    LblPagoFracion->setWordWrap(true);
    frmLocalizador = new QWidget(FrameEstadosPago);
    frmLocalizador->setObjectName(QStringLiteral("frmLocalizador"));
    Rotulo(frmLocalizador, QStringLiteral("LblLocalizador"), QStringLiteral("Localizador"))->setGeometry(0, 0, 150, 20);
    txtLocalizador = new QLineEdit(frmLocalizador);
    txtLocalizador->setObjectName(QStringLiteral("txtLocalizador"));
    txtLocalizador->setGeometry(0, 22, 150, kAltoBoton);
    CajaNumero::Marcar(txtLocalizador, LimitesCaptura::ClaseNumero::Conteo, LogicaPedidoMostrador::kCampoLocalizador, true);
    FrmMultipago = new QWidget(this);
    FrmMultipago->setObjectName(QStringLiteral("FrmMultipago"));
    FlexMultipago = new QTableWidget(0, 3, FrmMultipago);
    FlexMultipago->setObjectName(QStringLiteral("FlexMultipago"));
    FlexMultipago->verticalHeader()->hide();
    FlexMultipago->setHorizontalHeaderLabels({QStringLiteral("Multipago"), QString(), QString()});
    FlexMultipago->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab does not stop at this grid. A click still gives it the focus, which
    // FlexMultipago_GotFocus hands on to the amount box.
    FlexMultipago->setFocusPolicy(Qt::ClickFocus);
    FlexMultipago->installEventFilter(this);
    ctrListaReservas = new ControlListaReservas(this);
    ctrListaReservas->setObjectName(QStringLiteral("ctrListaReservas"));
    ctrListaReservas->hide();
    connect(ctrListaReservas, &ControlListaReservas::ClickReserva, this,
            LimiteErrores::Accion(pantalla_, QStringLiteral("ctrListaReservas_Click"),
                                  [this] { ConEntrada([this] { ctrListaReservas_Click(ctrListaReservas->valor()); }); }));

    // A child of the screen and not of the panel, so it can lie outside the panel's rectangle. For
    // the same reason hiding the panel does not hide the notes: Ocultar and Reiniciar hide both.
    frmBilletes = new QWidget(parentWidget());
    frmBilletes->setObjectName(QStringLiteral("frmBilletes"));
    for (int i = 0; i < LogicaPedidoMostrador::kBilletes; ++i) {
        Image1[i] = Rotulo(frmBilletes, QStringLiteral("Image1_%1").arg(i));
        Image1[i]->setPixmap(PinturaBillete(LogicaPedidoMostrador::ValorBillete(i)));
        Image1[i]->setScaledContents(true);
        // Without tracking, Qt sends move events only while a button is held down, and the note
        // under the pointer would not be followed.
        Image1[i]->setMouseTracking(true);
        Image1[i]->installEventFilter(this);
    }
    // One button serves every note: ResaltarBillete lays it over the current one with that note's
    // picture. Once it is there it covers the label, so the next tap on the same note reaches this
    // button; both ways end in cmdBilletesPivote_Click.
    cmdBilletesPivote = Boton(frmBilletes, QStringLiteral("cmdBilletesPivote"), QString());
    cmdBilletesPivote->hide();
    connect(cmdBilletesPivote, &QPushButton::clicked, this,
            LimiteErrores::Accion(pantalla_, QStringLiteral("cmdBilletesPivote_Click"), [this] { ConEntrada([this] { cmdBilletesPivote_Click(); }); }));
    Text2 = new QLineEdit(frmBilletes);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setAlignment(Qt::AlignCenter);
    // The quantity of the account's last line, typed while the notes show.
    CajaNumero::Marcar(Text2, LimitesCaptura::ClaseNumero::Cantidad, LogicaPedidoMostrador::kCampoCantidad, true);
    TxtMoneda = new QLineEdit(frmBilletes);
    TxtMoneda->setObjectName(QStringLiteral("TxtMoneda"));
    // Another box without size, here to receive the arrows that walk over the notes.
    TxtMoneda->setGeometry(0, 0, 0, 0);
    TxtMoneda->installEventFilter(this);
}

void PanelPagoMostrador::TeclaPagoKeypad(const QVariant& k) {
    // While the tip (or total) editor is open the keypad types there: its Enter sets the
    // tip, never a payment of the typed amount.
    if (txtPivotePropina->isVisible()) {
        // Digits arrive as integers and the other keys as text. The point key types a comma, which
        // is the decimal mark of the tip box.
        if (k.typeId() == QMetaType::Int) txtPivotePropina->insert(QString::number(k.toInt()));
        else if (k.toString() == QStringLiteral("Clear")) txtPivotePropina->clear();
        else if (k.toString() == QStringLiteral(".")) txtPivotePropina->insert(QStringLiteral(","));
        else if (k.toString() == QStringLiteral("Sign")) txtPivotePropina_Enter();
        // Returns for every key, known or not, so that nothing typed during the tip edit falls
        // through to the amount box.
        return;
    }
    // Teclear writes the key into the amount box, and its true result is handled as Enter.
    if (TecladoMonto::Teclear(TxtPago, k)) TxtPago_Enter();
}

// Handles the keys, focus, resizes and note taps of the watched widgets. Returning true ends the
// event there; whatever is not taken falls through to QWidget and behaves as usual.
bool PanelPagoMostrador::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const int tecla = TeclaMostrador(*k);
        // Enter with Shift is left out, so it goes on to the widget as an ordinary key.
        const bool enter = tecla == teclas::Enter && !(k->modifiers() & Qt::ShiftModifier);
        if (o == txtDesplazamientoMediosPago) {
            Pulsar(QStringLiteral("txtDesplazamientoMediosPago_KeyDown"), [&] { txtDesplazamientoMediosPago_KeyDown(tecla); });
            return true;
        }
        if (o == cmdPagoTotal && EsFlecha(tecla)) {
            Pulsar(QStringLiteral("cmdPagoTotal_KeyDown"), [&] { cmdPagoTotal_KeyDown(tecla); });
            return true;
        }
        // K and the keypad's plus are commands in this box, not text: returning true keeps them
        // out of the amount.
        if (o == TxtPago && (enter || tecla == teclas::LetraK || tecla == teclas::SumaNumerica)) {
            Pulsar(QStringLiteral("TxtPago_KeyPress"), [&] { TxtPago_KeyPress(enter ? teclas::Enter : tecla); });
            return true;
        }
        // The tip box takes digits, backspace and the decimal comma: a sign would lower the bill.
        if (o == txtPivotePropina && !enter && !k->text().isEmpty() && k->text().front().isPrint() &&
            !LimitesCaptura::AceptaTeclaValor(k->text().front()))
            return true;
        if (o == txtPivotePropina && enter) {
            Pulsar(QStringLiteral("txtPivotePropina_KeyPress"), [this] { txtPivotePropina_Enter(); });
            return true;
        }
        if (o == TxtMoneda && EsFlecha(tecla)) {
            Pulsar(QStringLiteral("TxtMoneda_KeyDown"), [&] { TxtMoneda_KeyDown(tecla); });
            return true;
        }
    }
    // The focus change is handled and still passed on below, so the grid completes its own
    // handling of it.
    if (o == FlexMultipago && e->type() == QEvent::FocusIn) Pulsar(QStringLiteral("FlexMultipago_GotFocus"), [this] { FlexMultipago_GotFocus(); });
    if (o == frmMediosPago && e->type() == QEvent::Resize) Pulsar(QStringLiteral("frmMediosPago_Resize"), [this] { RelayoutMediosPago(); });
    // Cash notes: the pointer over a note raises it; a tap on it adds it.
    for (int i = 0; i < LogicaPedidoMostrador::kBilletes; ++i) {
        if (o != Image1[i]) continue;
        if (e->type() == QEvent::MouseMove || e->type() == QEvent::Enter) {
            Image1_MouseMove(i);
        } else if (e->type() == QEvent::MouseButtonPress) {
            // Logged under the pivot button's name, since a tap on the label and a click on that
            // button add the note through the same method.
            Pulsar(QStringLiteral("cmdBilletesPivote_Click"), [this, i] { Image1_Pulsar(i); });
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// ---------------------------------------------------------------- layout

void PanelPagoMostrador::UbicarBilletes(const QRect& lugar) {
    // The notes' frame has its own rectangle from the caller, apart from the panel's layout.
    Poner(frmBilletes, lugar.x(), lugar.y(), lugar.width(), lugar.height());
    // Two rows of five notes: large enough for a finger on the narrowest screen; the quantity
    // box keeps a column at the right.
    const int anchoCaja = 64, NW = lugar.width() - anchoCaja - 6;
    Poner(Text2, NW, 6, anchoCaja, 54);
    for (int i = 0; i < LogicaPedidoMostrador::kBilletes; ++i) {
        // With a place 600 wide, NW is 530 and each note is 518 / 5 - 12 = 91 wide. Note 7 goes to
        // column 2 of the second row, at x = 6 + 2 * 518 / 5 = 213 and y = 68. Multiplying before
        // dividing keeps the rounding from adding up along the row.
        const int ancho = (NW - 12) / 5 - 12;
        Poner(Image1[i], 6 + (i % 5) * (NW - 12) / 5, 6 + (i / 5) * 62, ancho, 54);
        // Painted again once the label has its new size. Stretching the old picture would distort
        // the border and the figures.
        Image1[i]->setPixmap(PinturaBillete(LogicaPedidoMostrador::ValorBillete(i), Image1[i]->size()));
    }
}

// Places every part for the open or the closed panel, working from top to bottom because several
// places are read from the widget put just before. Open, it only moves things, and the callers
// decide what shows; closed, it also hides everything that belongs to a payment.
void PanelPagoMostrador::LayoutPanelPago(bool abierto) {
    // The screen says where the panel goes in each state. Without that callback the panel keeps
    // the rectangle it has.
    const QRect lugar = p_.Lugar ? p_.Lugar(abierto) : geometry();
    Poner(this, lugar.x(), lugar.y(), lugar.width(), lugar.height());
    const int PW = width(), PH = height();
    Poner(BtnCerrarPanel, PW - 44, 0, 44, 44);
    // The 48 pixels left free at the right are the 44 of the close button and a gap of 4.
    Poner(frmMediosPago, 0, 0, PW - 48, abierto ? kAltoMedios : 128);
    RelayoutMediosPago();
    const int y0 = kAltoMedios + 6;
    Poner(FrmPago, 0, y0, 262, 3 * 28 + 4);
    FlexPago->setGeometry(0, 0, 262, 3 * 28 + 4);
    // The amount column takes what is left of 262 after the label column, the 40 of the pencil
    // column and 4 for the frame.
    FlexPago->setColumnWidth(1, 262 - Px(1800) - 44);
    Poner(cmdPagoTotal, 0, y0 + FrmPago->height() + 8, 262, 64);
    // The courtesy list and the partial button share this place: with FrmPago 88 high, the total
    // button starts at 194, the list at 258 and the partial button at 264. The list is raised over
    // it when a courtesy is chosen.
    Poner(CmboCortesia, 0, cmdPagoTotal->y() + 64, 262, kAltoBoton);
    Poner(cmdPagoParcial, 0, cmdPagoTotal->y() + 64 + 6, 262, 64);
    Poner(LblMpago, 0, cmdPagoParcial->y() + 70, 262, 26);
    Poner(LblModoEd, 0, LblMpago->y() + 28, 262, 26);
    Poner(LblXPagar, 0, LblModoEd->y() + 28, 262, 26);
    Poner(TxtPago, 272, y0, 236, 46);
    Poner(xcKeypadPago, 272, y0 + 50, 204, std::min(240, PH - y0 - 56));
    // The keypad ends at 272 + 204 = 476, so this frame does not start left of 484. On a panel 700
    // wide it starts at 532; on one 600 wide, at 484.
    Poner(FrameEstadosPago, std::max(484, PW - 168), y0, 164, 150);
    Poner(LblPagoFracion, 0, 0, 160, 80);
    Poner(frmLocalizador, 0, 84, 160, 66);
    const int mw = std::max(164, PW - 484);
    // The payments grid sits at the bottom, 170 high when there is room, and shrinks before it
    // climbs over the frame above. With a height of 500 it starts at 330; with 400 it starts at
    // 254 and is 146 high.
    Poner(FrmMultipago, PW - mw, std::max(y0 + 156, PH - 170), mw, std::min(170, PH - y0 - 156));
    FlexMultipago->setGeometry(0, 0, FrmMultipago->width(), FrmMultipago->height());
    FlexMultipago->setColumnWidth(0, FrmMultipago->width() / 2);
    FlexMultipago->setColumnWidth(1, FrmMultipago->width() / 2 - 4);
    // The third column keeps the number of each payment row without showing it.
    FlexMultipago->setColumnWidth(2, 0);
    Poner(ctrListaReservas, 0, y0, std::max(200, PW - Px(500)), PH - y0);
    if (abierto) return;
    // Closed, the panel shows only the means.
    for (QWidget* w : {FrmPago, static_cast<QWidget*>(cmdPagoTotal), static_cast<QWidget*>(cmdPagoParcial), static_cast<QWidget*>(LblMpago),
                       static_cast<QWidget*>(LblModoEd), static_cast<QWidget*>(LblXPagar), static_cast<QWidget*>(TxtPago),
                       static_cast<QWidget*>(xcKeypadPago), FrameEstadosPago, FrmMultipago, static_cast<QWidget*>(CmboCortesia)})
        w->hide();
}

void PanelPagoMostrador::RelayoutMediosPago() {
    // The last entry of BtnMedioPago is the lit mark that lies over the chosen means, so the real
    // means are one fewer than the buttons.
    const int m = static_cast<int>(BtnMedioPago.size()) - 1;
    if (m <= 0) return;
    // The mark is counted here, so "more than 6" is the same limit as "more than 5" in
    // CargarBotonesMediosPago: five means go in one row, six in two. Change both together.
    int filas = BtnMedioPago.size() > 6 ? 2 : 1;
    DistribuirEncerrados(BtnMedioPago, frmMediosPago, m, filas, logica_.IndiceMedioPago);
}

// Moves the mark without choosing the means: no payment starts. An unknown name, or a position
// whose button does not exist, leaves the mark where it was.
void PanelPagoMostrador::MarcarMedio(const QString& nombre) {
    const int i = LogicaPedidoMostrador::IndiceDeMedio(SesionPagos().MediosPagoUsuario, nombre);
    if (i < 0 || i + 1 >= static_cast<int>(BtnMedioPago.size())) return;
    logica_.IndiceMedioPago = i;
    RelayoutMediosPago();
}

// ---------------------------------------------------------------- state of the panel

void PanelPagoMostrador::CargarCortesias(const QStringList& conceptos) {
    CmboCortesia->clear();
    CmboCortesia->addItems(conceptos);
    CmboCortesia->setPlaceholderText(QStringLiteral("Seleccione Uno"));
    // Adding items to an empty list makes Qt select the first one. Going back to -1 shows the
    // placeholder and leaves the concept to the cashier.
    CmboCortesia->setCurrentIndex(-1);
}

// Brings the panel to the state of a new order: payment, locator, means, courtesy, reservation,
// notes and fraction are dropped together, so nothing of one account reaches the next.
void PanelPagoMostrador::Reiniciar() {
    cobro_.Iniciar();
    cobro_.Mp1N2.clear();
    logica_.PanelPagoAbierto = false;
    // The locator sits inside FrameEstadosPago, which is hidden below. This only settles whether
    // it shows when PrepararPanelPago brings that frame back.
    frmLocalizador->setVisible(SegundaConfiguracion().FacturacionLocalizador);
    TxtPago->clear();
    txtLocalizador->clear();
    localizador_.clear();
    cmdPagoParcial->setText(QString());
    cmdPagoParcial->hide();
    hide();
    frmBilletes->hide();
    // The means of the last account is not this one's: the mark goes back to the first.
    logica_.OlvidarMedio();
    // Must follow OlvidarMedio, because the new mark is placed at the logic's current index.
    // Building new buttons also opens again the means that the last payment had switched off.
    CargarBotonesMediosPago();
    logica_.ConceptoCortesia.clear();
    CmboCortesia->hide();
    FlexPago->setEnabled(true);
    // Zero rows is the sign by which PrepararPanelPago knows it has to fill the amounts for the
    // next account.
    FlexPago->setRowCount(0);
    FlexMultipago->setRowCount(0);
    FrameEstadosPago->hide();
    logica_.IdReserva = 0;
    logica_.EnlacePrepago.clear();
    cmdPagoTotal->setEnabled(true);
    cmdPagoParcial->setEnabled(true);
    ctrListaReservas->hide();
    logica_.ValorBilletes = Moneda();
    ReiniciarFraccion();
    logica_.DescripcionMedioPago.clear();
}

// Hides the view only. The payment rows and PanelPagoAbierto stay as they are; Reiniciar is the
// one that drops them.
void PanelPagoMostrador::Ocultar() {
    hide();
    frmBilletes->hide();
}

// ---------------------------------------------------------------- payment means and panel

void PanelPagoMostrador::CargarBotonesMediosPago() {
    // The buttons are rebuilt from the session's list each time, and the old ones are deleted
    // first because this vector holds the pointers the layout and the handlers work with.
    for (QWidget* b : BtnMedioPago) delete b;
    BtnMedioPago.clear();
    const auto& medios = SesionPagos().MediosPagoUsuario;
    // A station without payment means gets the one empty means: it offers no button.
    const bool ninguno = medios.size() == 1 && medios.front().Descripcion.trimmed().isEmpty();
    const int n = ninguno ? 0 : static_cast<int>(medios.size());
    // Runs one step past the means to add the mark: with three means, buttons 0 to 2 are real and
    // the one at 3 is the mark, which starts with the first means' text. With no means nothing is
    // created, not even the mark.
    for (int i = 0; i <= n && n > 0; ++i) {
        const bool marca = i == n;
        const RegMedioPago& m = medios[static_cast<size_t>(marca ? 0 : i)];
        auto* b = Boton(frmMediosPago, marca ? QStringLiteral("BtnMedioPago_marca") : QStringLiteral("BtnMedioPago_%1").arg(i), m.Descripcion);
        if (!m.Imagen.isNull()) {
            b->setIconSize(QSize(32, 24));
            b->setIcon(fotos_.Icono(m.Nombre, m.Imagen, b->iconSize()));
        }
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
        if (marca) DarAspecto(b, AspectoBoton::MarcaEncendida);
        // The mark passes its own position, which BtnMedioPago_Click translates into the means it
        // lies on.
        connect(b, &QPushButton::clicked, this, LimiteErrores::Accion(pantalla_, QStringLiteral("BtnMedioPago_Click"), [this, i] { ConEntrada([this, i] { BtnMedioPago_Click(i); }); }));
        BtnMedioPago.push_back(b);
    }
    if (n == 0) return;
    int filas = n > 5 ? 2 : 1;
    logica_.MatrizMediosPago = ModuleComponentes::DistribuirControles(BtnMedioPago, frmMediosPago, n, 0, filas, true);
    // The index may come from a longer list. The clamp needs at least one means, which the return
    // above guarantees; with n at 0 its upper limit would lie below the lower one.
    logica_.IndiceMedioPago = std::clamp(logica_.IndiceMedioPago, 0, n - 1);
    RelayoutMediosPago();
    // Shown once at their places: shown before, each was first sized to its caption.
    for (QWidget* b : BtnMedioPago) b->show();
}

// Starts a payment with the means pressed. The guards come first, then the choice goes to the
// logic, and then the route decides: a credit and a prepaid means try to close the account at
// once, while the others open the panel and wait for an amount or a courtesy concept.
void PanelPagoMostrador::BtnMedioPago_Click(int i) {
    if (!Exigir(Accion::CerrarCuenta)) return;
    const auto& medios = SesionPagos().MediosPagoUsuario;
    if (medios.empty() || cuenta_.Modelo().Vacia()) return;
    // The second half refuses the press when the session's list has become shorter than the
    // buttons built from it, as a position might then name no means.
    if (i < 0 || i >= static_cast<int>(BtnMedioPago.size()) || BtnMedioPago.size() > medios.size() + 1) return;
    if (!BtnMedioPago[static_cast<size_t>(i)]->isEnabled()) return;
    // A press on the mark counts as a press on the means under it.
    const int indice = i != static_cast<int>(BtnMedioPago.size()) - 1 ? i : logica_.IndiceMedioPago;
    const RegMedioPago medio = medios.at(static_cast<size_t>(indice));
    const DecisionMedioPago via = DecidirMedioPago(medio, cuenta_.Modelo().Vacia());
    if (via.Via == ViaPago::Ninguna) return;
    // The courtesy means was offered by the rights of the login: the right is asked as it stands now.
    if (via.Via == ViaPago::Cortesia && !Exigir(Accion::Cortesia)) return;
    logica_.ElegirMedio(indice, medio, via.Numero);
    // The discount has to be in the account before the payment is started below, or the payment
    // would open with the old total. Switching the buttons off also makes the check above refuse a
    // second means on the discounted account.
    if (cuenta_.AplicarDescuentoMedio(medio)) {
        if (p_.RefrescarTotales) p_.RefrescarTotales();
        for (QWidget* b : BtnMedioPago) b->setEnabled(false);
    }
    // The payment starts from the account as it stands now; later means add to its rows.
    if (cobro_.Filas.empty()) cobro_.Iniciar();
    if (via.Via == ViaPago::Credito) {
        DatosCobro d = logica_.Datos(p_.Comensales ? p_.Comensales() : QString());
        const bool hecho = facturacion_.RegistrarCredito(medio, cuenta_.Modelo(), cobro_, d, cuenta_.Estado());
        logica_.NumeroFactura = facturacion_.UltimaFactura;
        // The order ends when the credit was registered, and also when billing reports a bill or a
        // converted courtesy despite a false result. Otherwise the account stays on the screen.
        if ((hecho || facturacion_.UltimaFactura > 0 || facturacion_.CortesiaConvertida) && p_.NuevoPedido) p_.NuevoPedido();
        return;
    }
    if (via.Via == ViaPago::Prepago) {
        cobro_.ElegirMedio(logica_.Mp1, logica_.Mp1N2);
        PagarConPrepago();
        return;
    }
    if (via.Via == ViaPago::Cortesia) {
        // A courtesy cannot be closed without a concept: the button stays off until
        // CmboCortesia_Click turns it on.
        cmdPagoTotal->setEnabled(false);
        CmboCortesia->show();
        show();
        cobro_.ValorPropina = Moneda();
        TxtPago->hide();
    }
    cobro_.ElegirMedio(logica_.Mp1, logica_.Mp1N2);
    // Stops one short of the buttons because the last is the mark. Once another means is chosen
    // the courtesy is closed, so it cannot be mixed into a payment already begun.
    for (size_t k = 0; k + 1 < BtnMedioPago.size() && k < medios.size(); ++k)
        if (medios[k].Descripcion == medios::kCortesia && logica_.DescripcionMedioPago != medios::kCortesia) BtnMedioPago[k]->setEnabled(false);
    logica_.ValorFraccion = logica_.PagadoFraccion = Moneda();
    // The order matters: MostrarPanelPago drops the tip of an account that is not charged for
    // service, and PrepararPanelPago then writes that tip into the summary. It also reads the
    // fraction text that the second call clears.
    MostrarPanelPago();
    PrepararPanelPago();
}

// Opens the panel for the means in the logic and sets its captions. TomarLineaFraccion calls it
// alone, without PrepararPanelPago, so the fraction text survives there.
void PanelPagoMostrador::MostrarPanelPago() {
    logica_.EstadoPago = kEstadoPagando;
    if (p_.AlAbrir) p_.AlAbrir();
    cuenta_.Estado().ValorCambio = Moneda();
    // The service the totals showed is the one charged: the account decides, as it did for them.
    if (!cuenta_.CobraServicio()) {
        cobro_.ValorPropina = Moneda();
        FrmPago->hide();
    }
    // Set before the balance is refreshed at the end: ActualizarSaldoPago shows the partial button
    // and the payment rows only while this is true.
    logica_.PanelPagoAbierto = true;
    LayoutPanelPago(true);
    show();
    raise();
    FrmMultipago->setVisible(!cobro_.Filas.empty());
    if (cobro_.Filas.empty()) cmdPagoParcial->setText(QString());
    if (p_.MostrarCatalogo) p_.MostrarCatalogo(false);
    const bool dec = SegundaConfiguracion().FacturacionDecimales;
    if (!SinMonto(logica_.DescripcionMedioPago)) {
        if (logica_.DescripcionMedioPago != QStringLiteral("Ninguno")) {
            // The name is set before ActualizarSaldoPago runs, since the captions it asks for are
            // built with it.
            logica_.Mp1N2 = logica_.DescripcionMedioPago;
            cmdPagoTotal->setText(LogicaPedidoMostrador::CaptionGrabarSaldo(logica_.Mp1N2, cobro_.Saldo(), dec));
            LblMpago->setText(QStringLiteral("Pagando con ") + logica_.Mp1N2);
            cmdPagoTotal->show();
        } else {
            // With the means "Ninguno" there is nothing to charge the whole balance to, so the
            // button goes.
            cmdPagoTotal->hide();
        }
        logica_.Mp1N = logica_.Mp1 == 0 ? medios::kEfectivo : medios::kTarjeta;
        TxtPago->show();
        TxtPago->setFocus();
    } else {
        logica_.Mp1N2 = logica_.DescripcionMedioPago;
        if (logica_.DescripcionMedioPago == medios::kCortesia) {
            cmdPagoTotal->setEnabled(false);
            cmdPagoTotal->show();
            CmboCortesia->show();
            CmboCortesia->raise();
            TxtPago->hide();
            xcKeypadPago->hide();
        }
        LblMpago->setText(QStringLiteral("Traslado a ") + logica_.Mp1N2);
    }
    if (logica_.ModoPantalla == kModoFacturar) LblModoEd->setText(QStringLiteral("Ventas Mostrador"));
    else if (logica_.ModoPantalla == kModoEditar) LblModoEd->setText(QStringLiteral("Ventas a la Mesa"));
    LblMpago->show();
    LblModoEd->show();
    LblXPagar->show();
    // The keypad follows the amount box. isVisible answers true only when the panel itself is
    // shown, so this must stay after show().
    xcKeypadPago->setVisible(TxtPago->isVisible());
    ActualizarSaldoPago();
    if (!LblPagoFracion->text().isEmpty()) logica_.PagoParcialActivo = false;
}

// Sets up what depends on the means just chosen: the notes for cash, the deposits for
// reservations, and the three amounts when the payment is beginning.
void PanelPagoMostrador::PrepararPanelPago() {
    if (p_.AlPreparar) p_.AlPreparar();
    FrameEstadosPago->show();
    LblPagoFracion->clear();
    if (medios::EsEfectivo(logica_.DescripcionMedioPago)) {
        // The notes add up from zero each time cash is chosen.
        logica_.ValorBilletes = Moneda();
        frmBilletes->show();
        frmBilletes->raise();
    } else {
        frmBilletes->hide();
    }
    const bool dec = SegundaConfiguracion().FacturacionDecimales;
    // Filled once per payment. A second means, or a payment already partly made, finds the rows in
    // place and leaves them alone.
    if (FlexPago->rowCount() == 0 && cobro_.TotalPagado <= Moneda()) {
        FlexPago->setRowCount(3);
        // A delivery's second amount is its delivery fee, not a tip.
        const bool domicilio = EsDomicilio(cuenta_.Estado().MesaActual, cuenta_.ModoDomicilio);
        const QStringList rotulos{QStringLiteral("Valor Factura "), domicilio ? QStringLiteral("Valor Domicilio") : QStringLiteral("Valor Propina"),
                                  QStringLiteral("Total a Pagar ")};
        // The third row is the sum of the other two: an account of 50000 with 5000 of tip shows
        // 55000.
        const Moneda valores[3] = {cobro_.TotalCuenta, cobro_.ValorPropina, cobro_.TotalCuenta + cobro_.ValorPropina};
        for (int f = 0; f < 3; ++f) {
            FlexPago->setItem(f, 0, new QTableWidgetItem(rotulos[f]));
            auto* v = new QTableWidgetItem(LogicaPedidoMostrador::TextoMonto(valores[f], dec));
            v->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            FlexPago->setItem(f, 1, v);
            // The pencil goes on the tip and the total, the two rows FlexPago_Click opens for
            // editing.
            FlexPago->setItem(f, 2, new QTableWidgetItem(f > 0 ? QStringLiteral("✎") : QString()));
        }
        txtPivotePropina->hide();
        // A counter sale without tip: billing gives it its counter number. An opened account
        // with stored lines keeps its id, or its stored lines would be charged and left open.
        const bool todasNuevas = cuenta_.Modelo().NoEnviadas().size() == static_cast<size_t>(cuenta_.Modelo().Cantidad());
        if (logica_.ModoPantalla == kModoFacturar && !PropinaMostrador()) {
            FrmPago->hide();
            if (todasNuevas) cuenta_.Estado().MesaActual = QStringLiteral("0");
        } else if (!cuenta_.CobraServicio()) {
            FrmPago->hide();
        } else {
            FrmPago->show();
        }
    }
    ctrListaReservas->setVisible(logica_.DescripcionMedioPago == medios::kReservas);
    if (logica_.DescripcionMedioPago == medios::kReservas) {
        ctrListaReservas->raise();
        // Read again each time the means is chosen, for the system date held by the work date.
        ctrListaReservas->CargarTabla(FechaDeTrabajo().FechaSistemaTexto);
    }
    RelayoutMediosPago();
}

// Redraws everything that depends on the balance: captions, partial button, amount due and payment
// rows. The logic works out the texts from the totals, so call it after each change to the payment
// or the tip.
void PanelPagoMostrador::ActualizarSaldoPago() {
    const bool dec = SegundaConfiguracion().FacturacionDecimales;
    const LogicaPedidoMostrador::SaldoPago s = LogicaPedidoMostrador::ActualizarSaldoPago(
        cobro_.TotalCuenta, cobro_.ValorPropina, cobro_.TotalPagado, logica_.Mp1N2, dec, EsDomicilio(cuenta_.Estado().MesaActual, cuenta_.ModoDomicilio));
    // For a courtesy this button carries the chosen concept, which a balance caption would
    // overwrite.
    if (logica_.DescripcionMedioPago != medios::kCortesia) cmdPagoTotal->setText(s.cmdPagoTotal);
    cmdPagoParcial->setVisible(s.MostrarParcial && logica_.PanelPagoAbierto);
    if (s.MostrarParcial) cmdPagoParcial->setText(s.cmdPagoParcial);
    // Written only when the rule gives a value; otherwise the earlier one stands.
    // cmdPagoParcial_Click reads it to know which of its two offers the button is making.
    if (s.ModoPagoParcial) logica_.PagoTotalMarcado = *s.ModoPagoParcial;
    if (s.PagoEnCero) TxtPago->setText(QStringLiteral("0"));
    LblXPagar->setText(s.LblXPagar);
    // The grid is rebuilt from the payment's rows and holds nothing of its own, so a row taken
    // back there disappears here.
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

// Opens the choice of means by keyboard. The focus goes to the box without size, whose arrows move
// the mark and whose Enter presses the means at the logic's index.
void PanelPagoMostrador::SeleccionarMedioPagoTeclado() {
    if (!Exigir(Accion::CerrarCuenta)) return;
    if (BtnMedioPago.size() < 2) return;
    show();
    txtDesplazamientoMediosPago->setFocus();
    QWidget* m = BtnMedioPago.back();
    // The mark takes the place and text of the first button before MoverSeleccion works on it.
    m->setGeometry(BtnMedioPago[0]->geometry());
    qobject_cast<QPushButton*>(m)->setText(qobject_cast<QPushButton*>(BtnMedioPago[0])->text());
    m->show();
    ModuleComponentes::MoverSeleccion(teclas::Izquierda, logica_.MatrizMediosPago, logica_.IndiceMedioPago, BtnMedioPago);
}

// Tells whether the sale is still stored nowhere. A locator changes the account's id, so the id
// alone is not enough: with locator 45 the account is named "45", but it still counts as unsaved
// while no sent line exists.
bool PanelPagoMostrador::SinGuardar() const {
    const QString& mesa = cuenta_.Estado().MesaActual;
    return EsCuentaNueva(mesa) || (!localizador_.isEmpty() && mesa == localizador_ && cuenta_.Modelo().IdsEnviadas().empty());
}

bool PanelPagoMostrador::RevisarLocalizador() {
    // The locator names a new counter sale only: a stored account keeps its own id.
    if (logica_.ModoPantalla != kModoFacturar || !SegundaConfiguracion().FacturacionLocalizador || !SinGuardar()) return true;
    // The persons at the table are read first, by the rule that stores them: a closing they
    // would refuse never starts under a locator.
    if (const QString p = EnvioPedido::ProblemaComensales(p_.Comensales ? p_.Comensales() : QString(), nullptr); !p.isEmpty()) {
        ModuleMsg::MsgAviso(p);
        return false;
    }
    long long localizador = 0;
    if (const auto error = LogicaPedidoMostrador::RevisarLocalizador(txtLocalizador->text(), ConexionBD(), &localizador)) {
        // A number refused now names this sale no more: it is new again.
        if (!localizador_.isEmpty() && cuenta_.Estado().MesaActual == localizador_) cuenta_.Estado().MesaActual = QStringLiteral("0");
        localizador_.clear();
        ModuleMsg::MsgAviso(*error);
        txtLocalizador->setFocus();
        return false;
    }
    // Both are set to the same text because SinGuardar compares them. The number is normalised on
    // the way, so "007" and "7" do not name two sales.
    localizador_ = QString::number(localizador);
    cuenta_.Estado().MesaActual = localizador_;
    return true;
}

// Closes the account with the chosen means. What is still in the tip and amount boxes is taken
// first, and the rest of the balance is charged to the means.
void PanelPagoMostrador::cmdPagoTotal_Click() {
    if (!Exigir(Accion::CerrarCuenta)) return;
    if (!RevisarLocalizador()) return;
    if (logica_.DescripcionMedioPago == medios::kCortesia) {
        FacturarCuenta();
        return;
    }
    // What the cashier typed and did not take with Enter is taken first: the tip being edited
    // is the one charged, and the amount received pays (and gives its change) before the balance.
    if (txtPivotePropina->isVisible() && !txtPivotePropina_Enter()) return;
    if (TxtPago->isVisible()) {
        const Monto m = TomarMonto();
        // Each case ends the press: a refused amount has been told, a covering one has already
        // gone through ConfirmarPago, and a hidden panel has no payment left. Going on would
        // charge the balance a second time. Otherwise, with 50000 due and 20000 typed, the 30000
        // left are paid below.
        if (m == Monto::Rechazado || m == Monto::Cubre || !isVisible()) return;
    }
    // Off while the payment is being confirmed. ConfirmarPago turns them on again if the account
    // stays.
    cmdPagoTotal->setEnabled(false);
    cmdPagoParcial->setEnabled(false);
    cmdPagoParcial->hide();
    cobro_.PagarSaldo();
    FrmMultipago->show();
    ConfirmarPago();
}

void PanelPagoMostrador::cmdPagoParcial_Click() {
    if (!Exigir(Accion::CerrarCuenta)) return;
    if (!RevisarLocalizador()) return;
    cmdPagoTotal->setEnabled(false);
    cmdPagoParcial->setEnabled(false);
    // At 0 the button charges the account without its tip: the tip is dropped first, and what is
    // missing is paid, for example 50000 - 20000 = 30000. Any other value accepts the tip offer
    // and bills directly, without ConfirmarPago.
    if (logica_.PagoTotalMarcado == 0) {
        cobro_.ValorPropina = Moneda();
        const Moneda a = cobro_.TotalCuenta - cobro_.TotalPagado;
        // With nothing missing no row is added, and the payment goes straight to its confirmation.
        if (a > Moneda()) cobro_.RegistrarValorPago(a);
        ConfirmarPago();
    } else {
        cobro_.AceptarOfertaPropina();
        FacturarCuenta();
    }
}

// For callers that need no answer. One that goes on working afterwards must look at the panel
// again, as ctrListaReservas_Click does, because the account may have been closed inside.
void PanelPagoMostrador::TxtPago_Enter() { TomarMonto(); }

// Takes the typed amount as a payment and reports the outcome: Sin when there was nothing to take,
// Rechazado when it may not be taken, Tomado when it was registered and a balance may remain, and
// Cubre when it covered the account and the confirmation has already run.
PanelPagoMostrador::Monto PanelPagoMostrador::TomarMonto() {
    if (!Exigir(Accion::CerrarCuenta)) return Monto::Rechazado;
    // Blank or 0 is no payment: the box is cleared without a word. Anything else the one rule
    // refuses is told, naming the box.
    if (TxtPago->text().trimmed().isEmpty()) return Monto::Sin;
    if (const QString p = CajaNumero::Problema(TxtPago, nullptr); !p.isEmpty()) {
        ModuleMsg::MsgAviso(p);
        TxtPago->clear();
        return Monto::Rechazado;
    }
    const Moneda v = CajaNumero::LeerValor(TxtPago);
    if (v <= Moneda()) {
        TxtPago->clear();
        return Monto::Sin;
    }
    // Asked while the amount is still in the box, so a refused locator does not make the cashier
    // type it again.
    if (!RevisarLocalizador()) return Monto::Rechazado;
    TxtPago->clear();
    const auto r = cobro_.RegistrarValorPago(v);
    // Refreshed before the confirmation, so the new row and balance are on the screen when it
    // asks.
    ActualizarSaldoPago();
    if (r != CobroCuenta::Registro::Cubre) return Monto::Tomado;
    ConfirmarPago();
    return Monto::Cubre;
}

void PanelPagoMostrador::ConfirmarPago() {
    if (cobro_.Confirmar()) {
        FacturarCuenta();
        return;
    }
    // The account stays: the cashier goes on paying, or chooses another means.
    cmdPagoTotal->setEnabled(true);
    cmdPagoParcial->setEnabled(true);
    // Also decides whether the partial button returns: cmdPagoTotal_Click had hidden it.
    ActualizarSaldoPago();
}

// The end of the normal payment and of the courtesy. Both rights are asked here again because the
// account may have been open for a while since the means was chosen.
void PanelPagoMostrador::FacturarCuenta() {
    if (!Exigir(Accion::CerrarCuenta)) return;
    if (logica_.DescripcionMedioPago == medios::kCortesia && !Exigir(Accion::Cortesia)) return;
    DatosCobro d = logica_.Datos(p_.Comensales ? p_.Comensales() : QString());
    logica_.NumeroFactura = facturacion_.FacturarCuenta(cuenta_.Modelo(), cobro_, d, cuenta_.Estado());
    // A new sale that did not close was stored nowhere: it stays on screen for a new try.
    if ((logica_.NumeroFactura > 0 || !SinGuardar()) && p_.NuevoPedido) p_.NuevoPedido();
}

void PanelPagoMostrador::PagarConPrepago() {
    if (!Exigir(Accion::CerrarCuenta)) return;
    DatosCobro d = logica_.Datos(p_.Comensales ? p_.Comensales() : QString());
    facturacion_.PagarConPrepago(cuenta_.Modelo(), cobro_, d, cuenta_.Estado());
    logica_.NumeroFactura = facturacion_.UltimaFactura;
    // The customer and the prepaid link served this one attempt and are dropped whatever its
    // result.
    logica_.IdClienteCuenta = 0;
    logica_.EnlacePrepago.clear();
    if (facturacion_.UltimaFactura > 0) {
        if (p_.NuevoPedido) p_.NuevoPedido();
    } else {
        // Not billed: the payment starts over, without the prepaid means chosen for it, and the
        // account stays for another one.
        cobro_.Iniciar();
    }
}

// ---------------------------------------------------------------- split payment of lines

void PanelPagoMostrador::TomarLineaFraccion(int fila) {
    // Pays one line of the account. The line's value is registered as a payment first and the line
    // is marked afterwards, so a payment without a means leaves the line untouched.
    if (!Exigir(Accion::CerrarCuenta)) return;
    const std::optional<Moneda> v = logica_.ValorLineaFraccionable(fila);
    if (!v) {
        ModuleMsg::MsgCaja(QStringLiteral("Imposible fraccionar revise! "), IconoMensaje::Error, BotonesMensaje::Aceptar,
                           PrimeraConfiguracion().NombreEstablecimiento);
        return;
    }
    if (!RevisarLocalizador()) return;
    // Only the first fraction opens the panel; later ones find it open and just add to it.
    if (cuenta_.Modelo().LineasEnFraccion() < 1) MostrarPanelPago();
    const auto r = cobro_.RegistrarFraccion(*v);
    if (r == CobroCuenta::Registro::SinMedio) return;
    logica_.TomarFraccion(fila, *v);
    LblPagoFracion->setText(LogicaPedidoMostrador::TextoFraccionLineas(logica_.ValorFraccion));
    // The panel stands beside the grid, so the lines stay in reach for the next fraction.
    const int alLado = (p_.BordeCuenta ? p_.BordeCuenta() : 0) + 8;
    // Moves the panel only to the right. With the account's edge at 500, a panel at 300 goes to
    // 508 and one at 600 stays.
    if (x() < alLado) move(alLado, y());
    TxtPago->clear();
    ActualizarSaldoPago();
    if (r != CobroCuenta::Registro::Cubre) return;
    // Noted before the confirmation, to find out afterwards whether a payment was taken back:
    // 20000 before and 12000 after means this line's 8000 is owed again.
    const Moneda pagado = cobro_.TotalPagado;
    ConfirmarPago();
    // An empty account was closed and replaced by a new order, and a total that did not fall means
    // nothing was taken back. In both cases the line needs no correction.
    if (cuenta_.Modelo().Vacia() || cobro_.TotalPagado >= pagado) return;
    // A payment taken back at the confirmation leaves its line unpaid, so it can be taken again:
    // No takes back the last row, which is this line's; a refused change takes back every row.
    if (cobro_.Filas.empty()) {
        ReiniciarFraccion();
        return;
    }
    if (logica_.DevolverFraccion(fila, *v)) LblPagoFracion->setText(LogicaPedidoMostrador::TextoFraccionLineas(logica_.ValorFraccion));
    else LblPagoFracion->clear();
}

void PanelPagoMostrador::ReiniciarFraccion() {
    logica_.ReiniciarFraccion();
    LblPagoFracion->clear();
}

// ---------------------------------------------------------------- cash notes

void PanelPagoMostrador::Image1_Pulsar(int i) {
    // The index is set here as well as on mouse moves, because a tap on a touch screen may come
    // without one, and cmdBilletesPivote_Click reads the value of the note from it.
    logica_.IndiceBillete = QString::number(i);
    ResaltarBillete();
    cmdBilletesPivote_Click();
}

void PanelPagoMostrador::Image1_MouseMove(int i) {
    if (i < 0 || i >= LogicaPedidoMostrador::kBilletes) return;
    logica_.IndiceBillete = QString::number(i);
    ResaltarBillete();
}

void PanelPagoMostrador::ResaltarBillete() {
    // The index is kept as text. Text that is no number gives 0, the first note, and the clamp
    // keeps any other value inside the array.
    const int i = std::clamp(logica_.IndiceBillete.toInt(), 0, LogicaPedidoMostrador::kBilletes - 1);
    QLabel* img = Image1[static_cast<size_t>(i)];
    cmdBilletesPivote->setEnabled(true);
    cmdBilletesPivote->setIcon(QIcon(img->pixmap()));
    cmdBilletesPivote->setIconSize(img->size());
    // Slightly larger than the note and shifted up and left, so the chosen one stands out over its
    // neighbours.
    cmdBilletesPivote->setGeometry(img->x() - 2, img->y() - 4, img->width() + Px(200), img->height() + Px(200));
    cmdBilletesPivote->show();
    cmdBilletesPivote->raise();
}

// Adds the current note. The logic decides what that means: the fraction may already be covered, a
// new text may be due for the fraction or the amount box, or the amount may be ready to pay.
void PanelPagoMostrador::cmdBilletesPivote_Click() {
    if (!Exigir(Accion::CerrarCuenta)) return;
    if (!RevisarLocalizador()) return;
    if (p_.OcultarTituloCategoria) p_.OcultarTituloCategoria();
    const Moneda billete = LogicaPedidoMostrador::ValorBillete(logica_.IndiceBillete.toInt());
    const LogicaPedidoMostrador::Billete r = logica_.AgregarBillete(billete, TxtPago->text());
    if (r.Cubierta) {
        ModuleMsg::MsgCaja(QStringLiteral("     Esta fraccion ya esta Cubierta\nPara una nueva escoja Medio de Pago"), IconoMensaje::Ninguno,
                           BotonesMensaje::Aceptar, PrimeraConfiguracion().NombreEstablecimiento);
        return;
    }
    if (!r.Fraccion.isEmpty()) LblPagoFracion->setText(r.Fraccion);
    if (!r.Monto.isEmpty()) TxtPago->setText(r.Monto);
    // Last, because TxtPago_Enter reads the amount that was just written into the box.
    if (r.Pagar) TxtPago_Enter();
}

// The arrows walk over the cash notes; the pointer stays where the user left it.
void PanelPagoMostrador::TxtMoneda_KeyDown(int tecla) {
    if (!EsFlecha(tecla)) return;
    bool alMonto = false;
    // `alMonto` comes back true when the arrow leaves the notes, and the focus then goes to the
    // amount box.
    logica_.IndiceBillete = QString::number(LogicaPedidoMostrador::MoverBillete(logica_.IndiceBillete.toInt(), tecla, alMonto));
    if (alMonto) TxtPago->setFocus();
    else ResaltarBillete();
}

// ---------------------------------------------------------------- tip, courtesy, deposits

bool PanelPagoMostrador::txtPivotePropina_Enter() {
    // A blank box leaves the tip as it was; what the one rule refuses is told, naming the box.
    const QString p = txtPivotePropina->text().trimmed().isEmpty() ? QString() : CajaNumero::Problema(txtPivotePropina, nullptr);
    // False keeps the editor open with its text selected, and cmdPagoTotal_Click stops on it, so
    // nothing is charged with a tip that was refused.
    if (!p.isEmpty()) {
        ModuleMsg::MsgAviso(p);
        txtPivotePropina->setFocus();
        txtPivotePropina->selectAll();
        return false;
    }
    if (!txtPivotePropina->text().trimmed().isEmpty()) {
        const Moneda v = CajaNumero::LeerValor(txtPivotePropina);
        // The "fila" property, set by FlexPago_Click, says which row was edited: 1 for the tip, 2
        // for the total. Both cells are then written from the payment, since changing one changes
        // the other.
        cuenta_.EditarPropina(txtPivotePropina->property("fila").toInt(), v);
        const bool dec = SegundaConfiguracion().FacturacionDecimales;
        if (FlexPago->rowCount() == 3) {
            FlexPago->item(1, 1)->setText(LogicaPedidoMostrador::TextoMonto(cobro_.ValorPropina, dec));
            FlexPago->item(2, 1)->setText(LogicaPedidoMostrador::TextoMonto(cobro_.TotalCuenta + cobro_.ValorPropina, dec));
        }
        ActualizarSaldoPago();
    }
    // Hidden also when left blank. The visible editor is what sends the keypad to the tip and
    // makes cmdPagoTotal_Click take it first.
    txtPivotePropina->hide();
    return true;
}

void PanelPagoMostrador::FlexPago_Click(int fila) {
    // Row 0 is the account's own amount and cannot be edited. The row count is checked because the
    // cells read below exist only once PrepararPanelPago has filled them.
    if (fila <= 0 || fila > 2 || FlexPago->rowCount() < 3) return;
    txtPivotePropina->setProperty("fila", fila);
    txtPivotePropina->setText(FlexPago->item(fila, 1)->text());
    // Lies exactly over the amount cell: it starts where the label column ends, and row 2, for
    // example, is at 2 * 28 = 56.
    txtPivotePropina->setGeometry(Px(1800), fila * 28, FlexPago->columnWidth(1), 28);
    txtPivotePropina->setMinimumHeight(28);
    txtPivotePropina->show();
    txtPivotePropina->raise();
    txtPivotePropina->setFocus();
    txtPivotePropina->selectAll();
}

// The concept completes the courtesy: it is written on the total button, which is now switched on
// to close the account.
void PanelPagoMostrador::CmboCortesia_Click(int i) {
    if (i < 0) return;
    logica_.ConceptoCortesia = CmboCortesia->itemText(i);
    cmdPagoTotal->setText(logica_.ConceptoCortesia);
    cmdPagoTotal->setEnabled(true);
    CmboCortesia->hide();
}

void PanelPagoMostrador::ctrListaReservas_Click(Moneda deposito) {
    if (!Exigir(Accion::CerrarCuenta)) return;
    ctrListaReservas->hide();
    // Set before the amount is taken, because a deposit that covers the account is billed inside
    // TxtPago_Enter.
    logica_.IdReserva = static_cast<int>(ctrListaReservas->IdReserva());
    TxtPago->setText(QString::number(deposito.Entero()));
    TxtPago_Enter();
    // A hidden panel means the account was closed and a new order started, so its means must not
    // be touched.
    if (!isVisible()) return;
    const auto& medios = SesionPagos().MediosPagoUsuario;
    // A deposit is taken once: the reservations means is closed until the next order.
    for (size_t k = 0; k + 1 < BtnMedioPago.size() && k < medios.size(); ++k)
        if (medios[k].Descripcion == medios::kReservas) BtnMedioPago[k]->setEnabled(false);
    // The rest of the account goes on with the first means of the list.
    if (logica_.PanelPagoAbierto) BtnMedioPago_Click(0);
}

// ---------------------------------------------------------------- keys and the summary grid

void PanelPagoMostrador::txtDesplazamientoMediosPago_KeyDown(int tecla) {
    // A shortcut is handed to the screen, and the checks below still run for the same key. Enter
    // acts only when the index names a real means.
    if (EsAtajo(tecla) && p_.TeclaAtajo) p_.TeclaAtajo(tecla);
    if (EsFlecha(tecla) && BtnMedioPago.size() > 1)
        ModuleComponentes::MoverSeleccion(tecla, logica_.MatrizMediosPago, logica_.IndiceMedioPago, BtnMedioPago);
    else if (tecla == teclas::Enter && logica_.IndiceMedioPago + 1 < static_cast<int>(BtnMedioPago.size())) BtnMedioPago_Click(logica_.IndiceMedioPago);
}

// The arrows leave the button: through the amount box to the account grid.
void PanelPagoMostrador::cmdPagoTotal_KeyDown(int tecla) {
    if (!EsFlecha(tecla)) return;
    if (TxtPago->isVisible()) TxtPago->setFocus();
    // The grid takes the focus last and keeps it; without this callback it stays in the amount
    // box.
    if (p_.EnfocarCuenta) p_.EnfocarCuenta();
}

void PanelPagoMostrador::FlexMultipago_GotFocus() {
    // The grid is only for reading, so what is typed next goes on into the amount.
    if (TxtPago->isVisible()) TxtPago->setFocus();
}

// Enter takes the amount; K or the keypad's + picks the payment means from the keyboard.
void PanelPagoMostrador::TxtPago_KeyPress(int tecla) {
    if (tecla == teclas::Enter) TxtPago_Enter();
    else if (tecla == teclas::LetraK || tecla == teclas::SumaNumerica) SeleccionarMedioPagoTeclado();
}

// Writes the edited amount into the grid's current cell and works out the third row from the first
// two, in the current column. It needs those three rows and leaves a smaller grid alone.
void PanelPagoMostrador::ResumenPago(QLineEdit* caja, QTableWidget* grilla) {
    if (!caja || !grilla || grilla->rowCount() < 3 || grilla->columnCount() < 1) return;
    caja->setText(LogicaPedidoMostrador::TextoResumenPago(caja->text()));
    const int col = std::max(0, grilla->currentColumn());
    // A grid without a current cell answers -1, which becomes the first row.
    const int fila = std::clamp(grilla->currentRow(), 0, grilla->rowCount() - 1);
    // Creates the missing cell, so the reads and writes below do not meet a null item.
    const auto celda = [grilla](int f, int c) {
        if (!grilla->item(f, c)) grilla->setItem(f, c, new QTableWidgetItem);
        return grilla->item(f, c);
    };
    celda(fila, col)->setText(caja->text());
    Moneda v0, v1;
    Moneda::DesdeTexto(celda(0, col)->text(), &v0);
    Moneda::DesdeTexto(celda(1, col)->text(), &v1);
    const LogicaPedidoMostrador::FilaSaldoResumen r = LogicaPedidoMostrador::SaldoResumenPago(v0, v1);
    // With two or more columns the label and the balance get a cell each; with one they share it,
    // separated by a space.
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

// Moves the edit box to the grid's current row, after changing row if an arrow was pressed.
void PanelPagoMostrador::UbicarEditorGrilla(QLineEdit* caja, QTableWidget* grilla, int tecla) {
    if (!caja || !grilla || grilla->rowCount() < 1) return;
    const int col = std::max(0, grilla->currentColumn());
    if ((tecla == teclas::Arriba || tecla == teclas::Abajo) && grilla->rowCount() > 1) {
        // Both arrows do the same: row 1 goes to row 0, and any other row goes to row 1. The
        // result row is not reached this way.
        grilla->setCurrentCell(grilla->currentRow() == 1 ? 0 : 1, col);
        QTableWidgetItem* it = grilla->item(grilla->currentRow(), col);
        caja->setText(it ? it->text() : QString());
    }
    const int fila = std::max(0, grilla->currentRow());
    // Measured from the viewport, so a visible header is counted in the height. mapTo needs an
    // ancestor of the viewport: the box's parent must therefore contain the grid.
    const QPoint arriba = grilla->viewport()->mapTo(caja->parentWidget() ? caja->parentWidget() : grilla, QPoint(0, grilla->rowViewportPosition(fila)));
    // Only the height follows the row; the box keeps its horizontal place.
    caja->move(caja->x(), arriba.y());
}
