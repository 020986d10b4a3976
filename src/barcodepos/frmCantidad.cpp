/*
 * Runs the modal quantity dialog in two halves: LogicaCantidad decides what the result is, and
 * frmCantidad copies its state to and from the boxes. The host sets the current reading before
 * showing; showEvent then starts the logic afresh, so nothing carries over from the previous use.
 * While it is open, readings, pad keys and the two options change the logic first and the widgets
 * afterwards. Text typed in the manual box reaches the logic only through LeerCajas, so that has
 * to run before the logic accepts or edits it. The host reads valor() once exec() returns.
 */
#include "frmCantidad.h"

#include "base/CodigosTecla.h"
#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "base/ModuleUtilidades.h"
#include "controls/EntradaTactil.h"
#include "controls/TextValidador.h"
#include "controls/xcKeypad.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
const QString kPantallaFrmCantidad = QStringLiteral("frmCantidad");
} // namespace

void LogicaCantidad::Abrir(const QString& lecturaBascula) {
    valor.clear();
    bascula = lecturaBascula;
    manual.clear();
    opcion = bascula.isEmpty() ? Opcion::Manual : Opcion::Bascula;
}

// ProblemaVender answers with the reason a reading cannot be sold, so an empty answer is what lets
// the text through.
QString LogicaCantidad::TextoVendible(const LecturaBascula& l) { return LectorBascula::ProblemaVender(l).isEmpty() ? l.texto : QString(); }

// The chosen option stays as it was: a weight lost while the scale option is on only empties the
// box, and Aceptar deals with it when the cashier confirms.
void LogicaCantidad::RecibirLectura(const LecturaBascula& l) { bascula = TextoVendible(l); }

// False means the dialog must stay open, and the option may have changed on the way, so the caller
// has to show it again. The manual text is taken as it stands, even empty, and an empty one reads
// like a cancel to the host.
bool LogicaCantidad::Aceptar() {
    if (opcion == Opcion::Bascula && bascula.isEmpty()) {
        ModuleMsg::MsgCaja(QStringLiteral("Verifique la conexion de la bascula o ingrese el peso en la siguiente opcion:"));
        valor.clear();
        opcion = Opcion::Manual;
        return false;
    }
    valor = opcion == Opcion::Bascula ? bascula : manual;
    return true;
}

void LogicaCantidad::AceptarManual() { valor = manual; }

// Digits come as an int and the other keys as text. Pressing 1, "." and 5 makes "1", "1," and then
// "1,5". A key with any other text changes nothing.
bool LogicaCantidad::TeclaPad(const QVariant& tecla) {
    if (tecla.typeId() == QMetaType::Int) manual += QString::number(tecla.toInt());
    else if (tecla.toString() == QLatin1String(".")) manual += u',';
    else if (tecla.toString() == QLatin1String("Clear")) manual.clear();
    else if (tecla.toString() == QLatin1String("Sign")) {
        AceptarManual();
        return true;
    }
    return false;
}

frmCantidad::frmCantidad(QWidget* parent) : QDialog(parent) {
    setObjectName(kPantallaFrmCantidad);
    setWindowTitle(QStringLiteral("Ingrese la cantidad"));
    QFont grande = font();
    grande.setPointSizeF(13);
    setFont(grande);
    auto* lbltitulo = new QLabel(QStringLiteral("Seleccione una de las opciones a continuacion "), this);
    lbltitulo->setObjectName(QStringLiteral("lbltitulo"));
    auto* lblTitulo1 = new QLabel(QStringLiteral("para ingresar la cantidad:"), this);
    lblTitulo1->setObjectName(QStringLiteral("lblTitulo1"));
    optBascula = new QRadioButton(QStringLiteral(" Aqui si desea ingresar el peso automaticamente"), this);
    optBascula->setObjectName(QStringLiteral("optBascula"));
    txtBascula = new QLineEdit(this);
    txtBascula->setObjectName(QStringLiteral("txtBascula"));
    txtBascula->setStyleSheet(QStringLiteral("color: red;"));
    // It shows the scale: nothing typed into it is a weight.
    txtBascula->setReadOnly(true);
    optManual = new QRadioButton(QStringLiteral("Aqui si desea ingresar el peso manualmente"), this);
    optManual->setObjectName(QStringLiteral("optManual"));
    Line2 = new QFrame(this);
    Line2->setObjectName(QStringLiteral("Line2"));
    Line2->setFrameShape(QFrame::HLine);
    txtManual = new TextValidador(this);
    txtManual->setObjectName(QStringLiteral("txtManual"));
    EntradaTactil::Instalar(txtBascula);
    for (QWidget* w : std::initializer_list<QWidget*>{optBascula, txtBascula, optManual, txtManual}) w->setMinimumHeight(44);
    teclado_ = new xcKeypad(this);
    teclado_->setObjectName(QStringLiteral("teclado"));
    teclado_->TeclasSinFoco();
    teclado_->setFixedSize(250, 300);
    cmdEnviar = new QPushButton(QStringLiteral("ACEPTAR"), this);
    cmdEnviar->setObjectName(QStringLiteral("cmdEnviar"));
    cmdEnviar->setMinimumSize(160, 54);

    auto* izquierda = new QVBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{lbltitulo, lblTitulo1, optBascula, txtBascula, optManual, Line2, txtManual})
        izquierda->addWidget(w);
    izquierda->addStretch(1);
    izquierda->addWidget(cmdEnviar, 0, Qt::AlignRight);
    auto* principal = new QHBoxLayout(this);
    principal->addLayout(izquierda, 1);
    principal->addWidget(teclado_, 0, Qt::AlignTop);

    // clicked, unlike toggled, is not emitted by setChecked, so AplicarOpcion can set both radio
    // buttons without coming back here.
    connect(optBascula, &QRadioButton::clicked, this, [this] {
        logica_.opcion = LogicaCantidad::Opcion::Bascula;
        AplicarOpcion();
    });
    connect(optManual, &QRadioButton::clicked, this, [this] {
        logica_.opcion = LogicaCantidad::Opcion::Manual;
        AplicarOpcion();
    });
    connect(txtBascula, &QLineEdit::returnPressed, this, [this] { Aceptar(); });
    // The key arrives by reference, so what is written to it is what the box goes on with. Enter
    // is replaced by Ninguna and accepts the manual text directly, without the scale check of
    // Aceptar.
    connect(txtManual, &TextValidador::KeyPress, this, [this](int& tecla) {
        if (tecla == teclas::Enter) {
            tecla = teclas::Ninguna;
            LeerCajas();
            logica_.AceptarManual();
            accept();
            return;
        }
        ModuleUtilidades::ValidarTeclaNumerica(tecla, false);
    });
    // The box is read before the key is applied, so the pad continues what was typed on the
    // keyboard: "1" typed and 2 touched give "12". The text is written back before the dialog
    // closes.
    connect(teclado_, &xcKeypad::KeyClick, this, LimiteErrores::Accion(kPantallaFrmCantidad, QStringLiteral("xcKeypad_KeyClick"), [this](const QVariant& k) {
                LeerCajas();
                const bool acepto = logica_.TeclaPad(k);
                txtManual->setText(logica_.manual);
                if (acepto) accept();
            }));
    connect(cmdEnviar, &QPushButton::clicked, this, [this] { Aceptar(); });
}

// Runs before the base class shows the dialog, so the first thing seen is the new state: the
// host's reading, an empty manual box and the option that follows from them.
void frmCantidad::showEvent(QShowEvent* e) {
    logica_.Abrir(lectura_);
    txtBascula->setText(logica_.bascula);
    txtManual->setText(QString());
    AplicarOpcion();
    QDialog::showEvent(e);
}

void frmCantidad::reject() {
    // Closed without accepting: the host must not apply an earlier quantity again.
    logica_.Cancelar();
    QDialog::reject();
}

void frmCantidad::RecibirLectura(const LecturaBascula& l) {
    logica_.RecibirLectura(l);
    txtBascula->setText(logica_.bascula);
}

// Only the manual box is read back. The weight is taken from the logic, which the readings feed,
// and not from the text on screen.
void frmCantidad::LeerCajas() { logica_.manual = txtManual->TextPrincipal->text(); }

// Puts the logic's option on the widgets and moves the focus to its box. Under the scale option
// the manual box is emptied and made read-only, so an amount typed earlier does not come back when
// the cashier changes option again.
void frmCantidad::AplicarOpcion() {
    const bool manual = logica_.opcion == LogicaCantidad::Opcion::Manual;
    optManual->setChecked(manual);
    optBascula->setChecked(!manual);
    if (manual) {
        Line2->show();
        txtManual->show();
        txtManual->TextPrincipal->setReadOnly(false);
        txtManual->TextPrincipal->setFocus();
    } else {
        txtManual->setText(QString());
        txtManual->TextPrincipal->setReadOnly(true);
        txtBascula->setFocus();
    }
}

// Serves both the button and Enter in the scale box. After a refusal the logic has already moved
// to the manual option, and AplicarOpcion leaves the cursor in that box, ready for the weight.
void frmCantidad::Aceptar() {
    LimiteErrores::Ejecutar(kPantallaFrmCantidad, QStringLiteral("cmdEnviar_Click"), [this] {
        LeerCajas();
        if (logica_.Aceptar()) {
            accept();
            return;
        }
        AplicarOpcion();
    });
}
