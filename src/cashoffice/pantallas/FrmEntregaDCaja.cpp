// The cash hand-over screen: the count by denominations and the three ways of recording it.
#include "FrmEntregaDCaja.h"

#include "FrmHistorialEntregas.h"

#include "base/ConfiguracionPrimera.h"
#include "base/ConfiguracionSegunda.h"
#include "base/FechaDeTrabajo.h"
#include "base/LimiteErrores.h"
#include "base/ModuleInboxPw.h"
#include "base/ModuleMsg.h"
#include "base/SesionUsuarioBase.h"
#include "controls/CajaNumero.h"
#include "controls/xcKeypad.h"
#include "orders/DAO_Comandas.h"
#include "printing/imprimir.h"
#include "session/Dao_Pw.h"
#include "session/DerechosPantalla.h"
#include "session/clsUsuario.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kPantallaFrmEntregaDCaja = QStringLiteral("FrmEntregaDCaja");
constexpr int kAltoEntrega = 44;  // touch height of every button
// Fifteen twips to a pixel, as on a 96 dpi screen (1440 / 96). The division drops the remainder:
// 1200 gives 80 and 800 gives 53.
constexpr int PixelesEntrega(int twips) { return twips / 15; }

// Holds the one exit action shared by all instances of the screen. Being a static inside a
// function, it is built on first use and so is ready however early InstalarSalida runs. It stays
// empty until something is installed.
std::function<void()>& SalidaEntrega() {
    static std::function<void()> f;
    return f;
}

QString TextoDenominacion(int d) {
    // The value is widened to 64 bits before it is multiplied by the scale, so a large note cannot
    // overflow an int.
    return QStringLiteral("$ ") + FormatoMoneda(Moneda::DesdeUnidades(int64_t{d} * Moneda::kEscala));
}

// Notes are green paper, coins grey metal; the chosen one has a thick dark frame.
QString EstiloDenominacion(int indice, bool resaltada) {
    // Indexes 0 to 5 are notes and 6 to 9 coins, the same split that lays out the pictures in
    // ConstruirPantalla.
    const QString fondo = indice < 6 ? QStringLiteral("rgb(200,230,200)") : QStringLiteral("rgb(215,215,215)");
    const QString radio = indice < 6 ? QStringLiteral("4px") : QStringLiteral("30px");
    return QStringLiteral("QPushButton { background: %1; border-radius: %2; border: %3; font: bold 12pt; }")
        .arg(fondo, radio, resaltada ? QStringLiteral("4px solid rgb(0,0,128)") : QStringLiteral("1px solid gray"));
}

} // namespace

// Replaces whatever was installed before. With an empty function Terminar falls back to
// TerminarSesionUsuario.
void FrmEntregaDCaja::InstalarSalida(std::function<void()> salida) { SalidaEntrega() = std::move(salida); }

// The order matters: the model is made over logica_ first, because ConstruirPantalla hands it to
// the grid, and the first figures are written last, into labels that must already exist.
FrmEntregaDCaja::FrmEntregaDCaja(QWidget* parent) : QDialog(parent) {
    setObjectName(kPantallaFrmEntregaDCaja);
    setWindowTitle(QStringLiteral("Inventario de Valores en Efectivo"));
    if (parent) setWindowIcon(parent->window()->windowIcon());
    modelo_ = new ModeloConteo(logica_, this);
    ConstruirPantalla();
    Accion(QStringLiteral("Form_Load"), [this] { InicializarPantalla(); });
}

// Common path for the actions of this screen: the name given here is the one LimiteErrores gets
// together with the screen, so a failure can be told by the action that was running.
void FrmEntregaDCaja::Accion(const QString& nombre, const std::function<void()>& f) { LimiteErrores::Ejecutar(kPantallaFrmEntregaDCaja, nombre, f); }

// Creates the widgets, lays them out and connects them. Frame1 with the pictures and FrameCantidad
// with the count entry share the left side and take turns: one is hidden while the other is shown.
void FrmEntregaDCaja::ConstruirPantalla() {
    auto boton = [this](const char* nombre, const QString& texto, QWidget* padre) {
        auto* b = new QPushButton(texto, padre);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setMinimumHeight(kAltoEntrega);
        b->setMinimumWidth(kAltoEntrega);
        // In a dialog a push button is an auto-default one and may answer Enter. Here Enter opens
        // or confirms a count, so no button may take it.
        b->setAutoDefault(false);
        return b;
    };

    // The pictures: three notes to a row, the four coins in the third row.
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    // A frame takes no focus by itself. It needs it here because the arrow keys reach eventFilter
    // through Frame1.
    Frame1->setFocusPolicy(Qt::StrongFocus);
    Frame1->installEventFilter(this);
    auto* fotos = new QGridLayout(Frame1);
    for (int i = 0; i < 10; ++i) {
        const int d = LogicaEntregaCaja::kDenominaciones[static_cast<size_t>(i)];
        QPushButton* b = boton("", TextoDenominacion(d), Frame1);
        b->setObjectName(QStringLiteral("Image1_%1").arg(i));
        b->setMinimumSize(i < 6 ? 130 : 80, 64);
        // The pictures leave the focus on the frame, so the arrows go on working after a tap.
        b->setFocusPolicy(Qt::NoFocus);
        b->installEventFilter(this);
        // The index is captured by value, since the loop variable is gone when the click comes.
        connect(b, &QPushButton::clicked, this, [this, i] { Accion(QStringLiteral("Image1_Click"), [&] { Image1_Click(i); }); });
        Image1[static_cast<size_t>(i)] = b;
        // The layout has twelve columns, so that three notes of four and four coins of three fill
        // the same width. Note 4 goes to row 1, column 4; coin 7 goes to row 2, column 3.
        if (i < 6) fotos->addWidget(b, i / 3, (i % 3) * 4, 1, 4);
        else fotos->addWidget(b, 2, (i - 6) * 3, 1, 3);
    }

    // The count entry: the chosen denomination, the count and a keypad for it.
    FrameCantidad = new QFrame(this);
    FrameCantidad->setObjectName(QStringLiteral("FrameCantidad"));
    FrameCantidad->setVisible(false);
    Command1 = boton("Command1", {}, FrameCantidad);
    Command1->setMinimumSize(130, 64);
    // Tapping the picture confirms the count without taking the focus from Text1.
    Command1->setFocusPolicy(Qt::NoFocus);
    Label1 = new QLabel(QStringLiteral("Cantidad"), FrameCantidad);
    Label1->setObjectName(QStringLiteral("Label1"));
    Text1 = new QLineEdit(FrameCantidad);
    Text1->setObjectName(QStringLiteral("Text1"));
    // A general name to begin with; AbrirCantidad marks the box again for the denomination chosen.
    CajaNumero::Marcar(Text1, LimitesCaptura::ClaseNumero::Conteo, QStringLiteral("Cantidad"));
    Text1->setMinimumHeight(kAltoEntrega);
    Text1->setAlignment(Qt::AlignRight);
    Text1->installEventFilter(this);
    Teclado = new xcKeypad(FrameCantidad);
    Teclado->setObjectName(QStringLiteral("Teclado"));
    // Larger than its design, so that its keys take a finger.
    Teclado->setFixedSize(250, 300);
    Teclado->TeclasSinFoco();
    auto* cantidad = new QGridLayout(FrameCantidad);
    cantidad->addWidget(Command1, 0, 0);
    cantidad->addWidget(Label1, 0, 1);
    cantidad->addWidget(Text1, 0, 2);
    cantidad->addWidget(Teclado, 1, 0, 1, 3, Qt::AlignLeft);
    connect(Command1, &QPushButton::clicked, this, [this] { Accion(QStringLiteral("Command1_Click"), [this] { Command1_Click(); }); });
    connect(Teclado, &xcKeypad::KeyClick, this,
            [this](const QVariant& k) { Accion(QStringLiteral("Teclado_KeyClick"), [&] { TeclaPad(k); }); });

    // The grid, the total, who counts and the comment.
    MSHFlexGrid1 = new QTableView(this);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    MSHFlexGrid1->setModel(modelo_);
    MSHFlexGrid1->verticalHeader()->setVisible(false);
    MSHFlexGrid1->setSelectionMode(QAbstractItemView::NoSelection);
    MSHFlexGrid1->setFocusPolicy(Qt::NoFocus);
    MSHFlexGrid1->setColumnWidth(ModeloConteo::Denominacion, PixelesEntrega(1200) + 20);
    MSHFlexGrid1->setColumnWidth(ModeloConteo::Cantidad, PixelesEntrega(800) + 10);
    MSHFlexGrid1->setColumnWidth(ModeloConteo::Valor, PixelesEntrega(1500) + 20);
    // The three columns add up to 100 + 63 + 120 = 283 pixels; the minimum of 233 + 60 = 293
    // leaves a little room for the frame.
    MSHFlexGrid1->setMinimumWidth(PixelesEntrega(3500) + 60);
    lblTotalRegistrado = new QLabel(this);
    lblTotalRegistrado->setObjectName(QStringLiteral("lblTotalRegistrado"));
    lblTotalRegistrado->setStyleSheet(QStringLiteral("font: bold 16pt;"));
    // Said after the first hand-over is stored; the screen waits for its own "Cerrar": closing by
    // itself left the cash office's closing buttons under the next tap.
    lblEntregaGuardada = new QLabel(this);
    lblEntregaGuardada->setObjectName(QStringLiteral("lblEntregaGuardada"));
    lblEntregaGuardada->setWordWrap(true);
    lblEntregaGuardada->setStyleSheet(QStringLiteral("color: rgb(0,96,0); font: bold 12pt;"));
    lblEntregaGuardada->setVisible(false);
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label4 = new QLabel(QStringLiteral("Comentarios"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    txtObservaciones = new QLineEdit(this);
    txtObservaciones->setObjectName(QStringLiteral("txtObservaciones"));
    txtObservaciones->setMinimumHeight(kAltoEntrega);

    cmdRegistrar = boton("cmdRegistrar", QStringLiteral("Registrar"), this);
    cmdRegistroFinal = boton("cmdRegistroFinal", QStringLiteral("Registro Final"), this);
    cmdParcial = boton("cmdParcial", QStringLiteral("Lista Parciales"), this);
    cmdHistorialEntregas = boton("cmdHistorialEntregas", QStringLiteral("Historial"), this);
    cmdCerrar = boton("cmdCerrar", QStringLiteral("Cerrar"), this);
    // Both stay hidden until InicializarPantalla has looked at the user's rights.
    cmdParcial->setVisible(false);
    cmdHistorialEntregas->setVisible(false);

    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(Frame1);
    izquierda->addWidget(FrameCantidad);
    izquierda->addStretch(1);
    auto* derecha = new QVBoxLayout;
    derecha->addWidget(MSHFlexGrid1, 1);
    derecha->addWidget(lblTotalRegistrado);
    derecha->addWidget(lblEntregaGuardada);
    derecha->addWidget(Label3);
    derecha->addWidget(Label4);
    derecha->addWidget(txtObservaciones);
    auto* botones = new QGridLayout;
    botones->addWidget(cmdRegistrar, 0, 0);
    botones->addWidget(cmdRegistroFinal, 0, 1);
    botones->addWidget(cmdParcial, 1, 0);
    botones->addWidget(cmdHistorialEntregas, 1, 1);
    botones->addWidget(cmdCerrar, 2, 0, 1, 2);
    derecha->addLayout(botones);
    auto* todo = new QHBoxLayout(this);
    todo->addLayout(izquierda, 1);
    todo->addLayout(derecha, 0);

    // Connects a button to a method without arguments and runs it through Accion. The name is kept
    // as a bare pointer, so it must be a string literal, which lives as long as the program.
    const auto con = [this](QPushButton* b, const char* nombre, void (FrmEntregaDCaja::*m)()) {
        connect(b, &QPushButton::clicked, this, [this, nombre, m] { Accion(QString::fromLatin1(nombre), [&] { (this->*m)(); }); });
    };
    con(cmdRegistrar, "cmdRegistrar_Click", &FrmEntregaDCaja::cmdRegistrar_Click);
    con(cmdRegistroFinal, "cmdRegistroFinal_Click", &FrmEntregaDCaja::cmdRegistroFinal_Click);
    con(cmdParcial, "cmdParcial_Click", &FrmEntregaDCaja::cmdParcial_Click);
    con(cmdHistorialEntregas, "cmdHistorialEntregas_Click", &FrmEntregaDCaja::cmdHistorialEntregas_Click);
    // A stored hand-over closes as accepted.
    connect(cmdCerrar, &QPushButton::clicked, this, [this] { lblEntregaGuardada->isVisibleTo(this) ? accept() : reject(); });
}

// Fills what depends on the data and on the user: the last invoice, the starting view and the two
// buttons tied to the cash balance right.
void FrmEntregaDCaja::InicializarPantalla() {
    DAO_Comandas comandas;
    // IDFACTURA of the control row is the next invoice number.
    Label3->setText(LogicaEntregaCaja::TextoUltimaFactura(comandas.getIdFacturaActual() - 1, UsuarioSesion().Nombre()));
    MostrarDenominaciones();
    const bool saldo = UsuarioSesion().FuncionActiva(QStringLiteral("Consultar Saldo Caja"));
    cmdHistorialEntregas->setVisible(saldo);
    cmdParcial->setVisible(saldo);
}

// Repaints all ten pictures from the index held by logica_, so the frame of the previous choice
// goes away without having to be remembered.
void FrmEntregaDCaja::ResaltarDenominacion() {
    for (int i = 0; i < 10; ++i)
        Image1[static_cast<size_t>(i)]->setStyleSheet(EstiloDenominacion(i, i == logica_.IndiceDenominacion()));
    txtObservaciones->setVisible(true);
}

// Swaps the pictures for the count entry. The denomination comes from logica_, so it must have
// been chosen before, by tap, pointer or arrows. The box is already empty: MostrarDenominaciones
// clears it on the way back.
void FrmEntregaDCaja::AbrirCantidad() {
    const int i = logica_.IndiceDenominacion();
    Command1->setText(TextoDenominacion(logica_.Denominacion()));
    Command1->setStyleSheet(EstiloDenominacion(i, true));
    // The box is named as its refusals name it: by the denomination counted.
    CajaNumero::Marcar(Text1, LimitesCaptura::ClaseNumero::Conteo, LogicaEntregaCaja::CampoConteo(logica_.Denominacion()));
    Frame1->setVisible(false);
    FrameCantidad->setVisible(true);
    Text1->setFocus();
}

// A tap chooses and opens in one step, while on the keyboard the arrows choose and Enter opens.
void FrmEntregaDCaja::Image1_Click(int indice) {
    logica_.Elegir(indice);
    ResaltarDenominacion();
    ingresandoCantidad_ = true;
    AbrirCantidad();
}

void FrmEntregaDCaja::Command1_Click() {
    if (FrameCantidad->isVisible()) AgregarDenominacion();
}

// Takes the count in the box for the chosen denomination. Enter, the picture beside the box, the
// keypad and the recording buttons all end here. It returns false when the count was refused; the
// entry then stays open and the list is left as it was.
bool FrmEntregaDCaja::AgregarDenominacion() {
    // A pasted sign, letters or a number beyond the bound are told, and the box asks again.
    if (const QString p = LogicaEntregaCaja::ProblemaConteo(Text1->text(), logica_.Denominacion()); !p.isEmpty()) {
        ModuleMsg::MsgCaja(p, IconoMensaje::Advertencia, BotonesMensaje::Aceptar, PrimeraConfiguracion().NombreEstablecimiento);
        // With the refused text selected, the next key typed replaces it.
        Text1->selectAll();
        Text1->setFocus();
        return false;
    }
    if (logica_.Existe(logica_.Denominacion()))
        ModuleMsg::MsgCaja(LogicaEntregaCaja::TextoReemplazo(), IconoMensaje::Ninguno, BotonesMensaje::Aceptar,
                           PrimeraConfiguracion().NombreEstablecimiento);
    // The notice above only informs, it offers no choice: a denomination counted before is told
    // and then given the new count.
    logica_.AgregarDenominacion(Text1->text());
    // The grid reads logica_ through the model, so it has to be told of the change.
    modelo_->Refrescar();
    ingresandoCantidad_ = false;
    MostrarDenominaciones();
    return true;
}

// Returns true when the recording may go on, also when no count was open or the box is blank.
// isVisibleTo asks whether the entry is open within this dialog, whether or not the dialog itself
// is on screen.
bool FrmEntregaDCaja::TomarCantidadPendiente() {
    // A count typed but not yet confirmed with Enter is part of what the cashier counted: it is
    // taken (or refused, and nothing is recorded) before the hand-over.
    if (!FrameCantidad->isVisibleTo(this) || Text1->text().trimmed().isEmpty()) return true;
    return AgregarDenominacion();
}

// Goes back to the pictures after a count is taken, and serves as the starting view too. The total
// is rewritten here, so it follows each count.
void FrmEntregaDCaja::MostrarDenominaciones() {
    Text1->clear();
    FrameCantidad->setVisible(false);
    Frame1->setVisible(true);
    lblTotalRegistrado->setText(logica_.TextoTotal());
    Label4->setVisible(true);
    ResaltarDenominacion();
    // The keys choose the next denomination at once.
    Frame1->setFocus();
}

// The keypad sends its digits as integers and its other keys as texts. "Sign" serves here as the
// key that confirms the count.
void FrmEntregaDCaja::TeclaPad(const QVariant& tecla) {
    if (tecla.typeId() == QMetaType::Int) {
        // Digit 7 becomes the character '7'. It then passes the same test as a typed one, because
        // text inserted by code does not go through the key filter.
        const QChar c = QChar(u'0' + tecla.toInt());
        if (LogicaEntregaCaja::AceptaCaracter(Text1->text(), c)) Text1->insert(QString(c));
        else QApplication::beep();
    } else if (tecla.toString() == QLatin1String("Clear")) {
        Text1->clear();
    } else if (tecla.toString() == QLatin1String("Sign")) {
        AgregarDenominacion();
    }
    // A confirmed count has closed the entry and given the focus to the pictures, so the box gets
    // it back only while it is still open.
    if (FrameCantidad->isVisible()) Text1->setFocus();
}

// Watches the pictures, their frame and the count box. Returning true means the key is used up
// here; false lets it go on to the widget, and from there to the dialog if the widget has no use
// for it.
bool FrmEntregaDCaja::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::Enter) {
        // The pointer over a picture chooses it.
        for (int i = 0; i < 10; ++i)
            if (o == Image1[static_cast<size_t>(i)] && Frame1->isVisible()) {
                logica_.Elegir(i);
                ResaltarDenominacion();
                Frame1->setFocus();
            }
        // The button still needs the event for its own hover state.
        return false;
    }
    if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (o == Frame1) {
        using T = LogicaEntregaCaja::Tecla;
        switch (k->key()) {
        case Qt::Key_Right: logica_.Mover(T::Derecha); break;
        case Qt::Key_Left: logica_.Mover(T::Izquierda); break;
        case Qt::Key_Down: logica_.Mover(T::Abajo); break;
        case Qt::Key_Up: logica_.Mover(T::Arriba); break;
        default:
            // Other keys, Escape among them, are left to the dialog.
            if (!enter) return false;
            Accion(QStringLiteral("Txt_KeyDown"), [this] { AbrirCantidad(); });
            return true;
        }
        ResaltarDenominacion();
        // The arrow is consumed; otherwise Qt could also use it to move the focus.
        return true;
    }
    if (o == Text1) {
        if (enter) {
            // Enter must be consumed here, so that it confirms the count and does not reach the
            // dialog as well.
            Accion(QStringLiteral("Text1_KeyPress"), [this] { AgregarDenominacion(); });
            return true;
        }
        const QString t = k->text();
        // Keys that edit or move carry no printable character and go straight to the box. A paste
        // by keyboard passes here too, which is why AgregarDenominacion checks the whole text
        // again.
        if (k->key() == Qt::Key_Backspace || t.isEmpty() || !t.at(0).isPrint()) return false;
        if (!LogicaEntregaCaja::AceptaCaracter(Text1->text(), t.at(0))) {
            QApplication::beep();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Stores the count as one hand-over and prints its control ticket. It returns false when another
// station got its first hand-over in before; nothing here empties the count then, so it can be
// sent again. On true, diferencia_ holds the difference that the callers show next.
bool FrmEntregaDCaja::GuardarEntrega(const QString& aprueba, bool primera) {
    EntregaCaja e;
    e.lineas = logica_.Lineas();
    e.aprueba = aprueba;
    e.observaciones = txtObservaciones->text();
    e.primera = primera;
    // Read at the moment of saving, so a change in the configuration counts without opening the
    // screen again.
    e.actualizarSaldo = SegundaConfiguracion().ActualizarSaldoEntrega;
    DAO_EntrEfectivo registro;
    if (registro.RegistrarEntregaCompleta(e) == ResultadoEntrega::OtraPrimera) {
        ModuleMsg::MsgCaja(QStringLiteral("Otra estación registró la primera entrega del día mientras tanto; esta entrega no se "
                                          "guardó. Pulse Registrar de nuevo para registrarla con la aprobación de otro usuario."),
                           IconoMensaje::Advertencia, BotonesMensaje::Aceptar, QStringLiteral("Aprobacion"));
        return false;
    }
    diferencia_ = registro.UltimaDiferencia();
    // The control ticket is printed only once the hand-over is stored, with the figures it was
    // checked against, so the paper tells the difference the screen told; a ticket that fails is
    // reported, and the hand-over still ends as recorded (pressing again would record it twice).
    if (UsuarioSesion().FuncionActiva(QStringLiteral("Consultar Entrega Efectivo")))
        LimiteErrores::Ejecutar(kPantallaFrmEntregaDCaja, QStringLiteral("CierreParcial"),
                                [&] { imprimir().CierreParcial(QStringLiteral("00:00:00"), e.Total(), registro.UltimasCifras()); });
    return true;
}

// Records the count in one of two ways. The first hand-over of the day asks for a confirmation and
// leaves the screen open with its controls disabled. A later one needs the password of an approver
// and ends the session through Terminar.
void FrmEntregaDCaja::cmdRegistrar_Click() {
    if (!TomarCantidadPendiente()) return;
    // The first one is known by an empty history for the working date. Another station may record
    // between this reading and the saving, so the flag travels with the hand-over and
    // GuardarEntrega handles that answer.
    const bool primera = DAO_EntrEfectivo().historialEntregas(FechaDeTrabajo().FechaSistema).empty();
    if (primera) {
        if (ModuleMsg::MsgCaja(logica_.PreguntaPrimera(), IconoMensaje::Pregunta, BotonesMensaje::AceptarCancelar,
                               QStringLiteral("Aprobacion")) != RespuestaMensaje::Aceptar)
            return;
        // The first hand-over carries no approver.
        if (!GuardarEntrega({}, true)) return;
        if (!diferencia_.EsCero())
            ModuleMsg::MsgCaja(LogicaEntregaCaja::TextoDiferencia(logica_.TotalRegistrado(), diferencia_), IconoMensaje::Advertencia,
                               BotonesMensaje::Aceptar, QStringLiteral("Aprobacion"));
        // Stored: nothing more to count or record here; the cashier leaves by "Cerrar".
        lblEntregaGuardada->setText(LogicaEntregaCaja::TextoEntregaGuardada(logica_.TotalRegistrado()));
        // This label is also the mark that cmdCerrar looks at to close as accepted and not as
        // rejected.
        lblEntregaGuardada->setVisible(true);
        for (QWidget* w : {static_cast<QWidget*>(Frame1), static_cast<QWidget*>(FrameCantidad), static_cast<QWidget*>(cmdRegistrar),
                           static_cast<QWidget*>(cmdRegistroFinal), static_cast<QWidget*>(txtObservaciones)})
            w->setEnabled(false);
        // The button just pressed is now disabled, so the focus goes to the only step left.
        cmdCerrar->setFocus();
        return;
    }
    // The masking is requested before the box opens, because MsgEntrada does not return until it
    // is answered.
    ModuleInboxPw::OcultarTextoInputBox(this, QStringLiteral("*"));
    const std::optional<QString> clave = ModuleMsg::MsgEntrada(QStringLiteral(" Ingrese el Password "), ModuleMsg::TituloAplicacion());
    // The approver is checked now, with what the users table says at this moment.
    const auto a = LogicaEntregaCaja::Aprobar(clave, UsuarioSesion().Nombre(),
                                              [](const QString& k, int* espera) { return Dao_Pw().ValidarClave(k, espera); });
    // An empty approver means there is no approval: the reason is shown, nothing is stored and the
    // count stays on the screen.
    if (a.aprobador.isEmpty()) {
        ModuleMsg::MsgCaja(a.mensaje, IconoMensaje::Ninguno, BotonesMensaje::Aceptar, ModuleMsg::TituloAplicacion());
        return;
    }
    if (GuardarEntrega(a.aprobador, false)) Terminar(a.aprobador);
}

// Records without a question or a password: the user of the session goes in as the approver, and
// the hand-over is not marked as the first.
void FrmEntregaDCaja::cmdRegistroFinal_Click() {
    if (!TomarCantidadPendiente()) return;
    const QString usuario = UsuarioSesion().Nombre();
    if (GuardarEntrega(usuario, false)) Terminar(usuario);
}

// Last step of a stored hand-over that ends the session. It shows diferencia_, so it must come
// after GuardarEntrega has returned true.
void FrmEntregaDCaja::Terminar(const QString& aprobador) {
    ModuleMsg::MsgCaja(LogicaEntregaCaja::TextoRegistrados(logica_.TotalRegistrado(), aprobador, diferencia_), IconoMensaje::Ninguno,
                       BotonesMensaje::Aceptar, ModuleMsg::TituloAplicacion());
    // The dialog is closed before the session ends, so that this screen is not left open over the
    // start screen.
    accept();
    // The cashier who handed the cash over leaves: the next user logs in on the start screen.
    if (SalidaEntrega()) SalidaEntrega()();
    else TerminarSesionUsuario();
}

// Prints up to four reports, each one switched on by its own setting; with all of them off nothing
// comes out.
void FrmEntregaDCaja::cmdParcial_Click() {
    // The right is asked again on the click, although the button is shown only to those who have
    // it: InicializarPantalla looked once, when the screen opened.
    if (!DerechosPantalla::Exigir({"Consultar Saldo Caja"})) return;
    imprimir p;
    if (SegundaConfiguracion().ImprimirCuadreCaja) p.CuadreCaja();
    if (SegundaConfiguracion().ImprimirRelacionFacturas) {
        QString desde, hasta;
        p.RelacionFacturas(SegundaConfiguracion().AgrupacionReporteFacturasMesa, desde, hasta);
    }
    if (SegundaConfiguracion().ImprimirVentasLinea) p.VentaDiaria(QString());
    if (SegundaConfiguracion().ImprimirVentaAcompanamientos) p.VentaDiariaConAcompanamientos(QString());
}

void FrmEntregaDCaja::cmdHistorialEntregas_Click() {
    if (!DerechosPantalla::Exigir({"Consultar Saldo Caja"})) return;
    // Lives on the stack, which is enough because exec returns only when the history is closed.
    FrmHistorialEntregas historial(this);
    historial.exec();
}
