/*
 * Runs the dialog that replaces the session user's key. Each text change in the two entries is
 * passed to LogicaFrmClave, which holds both texts and the current step and decides what an accept
 * means. FrmClave carries out that decision by showing the second entry, warning and starting
 * over, or storing the key through Dao_Pw. Only one entry is on show between actions, and the pad
 * writes into that one. Any refusal returns to an empty first entry, so a key is stored only after
 * both entries agree.
 */
#include "FrmClave.h"
#include "base/LimiteErrores.h"
#include "controls/EncuadreVentana.h"
#include "Dao_Pw.h"
#include "LogicaInicio.h"
#include "clsUsuario.h"

#include "base/ConfiguracionPrimera.h"
#include "base/ModuleMsg.h"
#include "controls/Comun.h"
#include "controls/xcKeypad.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

const QString kPantallaFrmClave = QStringLiteral("FrmClave");

QLineEdit* Entrada(QWidget* padre, const char* nombre) {
    auto* t = new QLineEdit(padre);
    t->setObjectName(QString::fromLatin1(nombre));
    t->setEchoMode(QLineEdit::Password);
    // This limit is also what TeclaKeypad reads to stop adding digits.
    t->setMaxLength(4);
    QFont f = t->font();
    f.setPointSize(20);
    t->setFont(f);
    t->setMinimumHeight(56);
    return t;
}

QLabel* Titulo(const QString& texto, QWidget* padre, const char* nombre) {
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QString::fromLatin1(nombre));
    QFont f = l->font();
    f.setPointSize(13);
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

// The step is set by whichever entry changed last, not by a count of accepts. With "4827" in the
// first entry the answer is SegundaEntrada; once "4827" is in the second it is Guardar, while
// "4872" there gives NoCambiada.
LogicaFrmClave::Resultado LogicaFrmClave::Aceptar(const QString& claveInicial) const {
    const auto debil = [&] {
        // Both the configured initial key and the built-in default are refused, since they may
        // differ. Two characters or fewer are weak too, which covers an empty entry: "12" fails
        // and "123" passes unless it is an initial key.
        return nueva_ == claveInicial || nueva_ == QLatin1String(Dao_Pw::kClaveInicialPredeterminada) || nueva_.size() <= 2;
    };
    if (paso_ == 1) {
        if (debil()) return Resultado::ClaveDebil;
        // The login types the key on the start screen's pad: a key it cannot type locks the user out.
        if (!CajaClave::SeTecleaEnElTeclado(nueva_)) return Resultado::NoSeTeclea;
        return Resultado::SegundaEntrada;
    }
    if (repeticion_.isEmpty() || repeticion_ != nueva_ || nueva_.isEmpty()) return Resultado::NoCambiada;
    // The same rules run again here, so Guardar never depends on step 1 having been passed first.
    if (debil()) return Resultado::ClaveDebil;
    if (!CajaClave::SeTecleaEnElTeclado(nueva_)) return Resultado::NoSeTeclea;
    return Resultado::Guardar;
}

FrmClave::FrmClave(bool terminarAlCambiar, QWidget* parent) : QDialog(parent), terminar_(terminarAlCambiar) {
    setObjectName(QStringLiteral("FrmClave"));
    setWindowTitle(QStringLiteral("Nueva Contraseña"));
    Label1 = new QLabel(QStringLiteral(
        "La Contraseña corresponde a cuatro caracteres alfa numericos y ellos son su acceso a el sistema.\n\n"
        "Esta contraseña es personal e intrasferible, esta bajo su responsabilidad.\n\n"
        "La utilizacion indebida de esta contraseña es su responsabilidad.\n\n"
        "Para el ingreso al sistema necesitara de su codigo personal y su contraseña.\n\n"
        "Vigile su contraseña y no permita que otras personas la conzcan por que puede tener problemas.\n\n"
        "Cambie su contraseña regularmente."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Lbl1 = Titulo(QStringLiteral("Nueva Contraseña"), this, "Lbl1");
    Txt1 = Entrada(this, "Txt1");
    Lbl2 = Titulo(QStringLiteral("Repita  La Nueva Contraseña"), this, "Lbl2");
    Txt2 = Entrada(this, "Txt2");
    Cmdcl = new controles::BotonTactil(QStringLiteral("Aceptar"), this);
    Cmdcl->setObjectName(QStringLiteral("Cmdcl"));
    Cmdcl->setMinimumHeight(64);
    Cmdcl->setFont(Lbl1->font());
    // A touch station has no keyboard: the key is typed on a pad like the start screen's.
    keypad = new xcKeypad(this);
    keypad->setObjectName(QStringLiteral("keypad"));
    keypad->setFixedSize(270, 324);
    keypad->TeclasSinFoco();

    auto* entradas = new QVBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{Lbl1, Txt1, Lbl2, Txt2}) entradas->addWidget(w);
    entradas->addStretch(1);
    entradas->addWidget(Cmdcl);
    auto* fila = new QHBoxLayout;
    fila->addLayout(entradas, 1);
    fila->addWidget(keypad);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(Label1);
    capa->addSpacing(8);
    capa->addLayout(fila);
    setMinimumWidth(620);

    TerminarPrograma = [] { QApplication::quit(); };
    // textChanged also fires for setText and clear, so digits from the pad and resets reach the
    // logic just as typed text does.
    connect(Txt1, &QLineEdit::textChanged, this, [this](const QString& t) { logica_.CambioTxt1(t); });
    connect(Txt2, &QLineEdit::textChanged, this, [this](const QString& t) { logica_.CambioTxt2(t); });
    connect(Cmdcl, &QPushButton::clicked, this, LimiteErrores::Accion(kPantallaFrmClave, QStringLiteral("Aceptar"), this, &FrmClave::Aceptar));
    connect(keypad, &xcKeypad::KeyClick, this,
            LimiteErrores::Accion(kPantallaFrmClave, QStringLiteral("TeclaKeypad"), this, &FrmClave::TeclaKeypad));

    // The user's own row, by the person's id: never another row of the same name.
    idtercero_ = UsuarioSesion().id;
    // The id check comes first: without a session user no row is read, and an empty row with id 0
    // cannot pass as a match. With no row, the entries stay hidden and both the button and the pad
    // are disabled.
    const bool hayFila = idtercero_ > 0 && Dao_Pw().getPw(idtercero_).IdTercero == idtercero_;
    Lbl1->setVisible(hayFila);
    Txt1->setVisible(hayFila);
    Lbl2->hide();
    Txt2->hide();
    Cmdcl->setEnabled(hayFila);
    keypad->setEnabled(hayFila);
    // A touch station has no title bar to close it by.
    controles::BotonCerrarAlPie(this);
}

// Uses isVisibleTo because isVisible is false for every child until the dialog itself is shown.
// Returns null when the user has no row, so callers must check.
QLineEdit* FrmClave::EntradaVisible() const {
    if (Txt2->isVisibleTo(this)) return Txt2;
    return Txt1->isVisibleTo(this) ? Txt1 : nullptr;
}

void FrmClave::TeclaKeypad(const QVariant& tecla) {
    // Digits arrive as int and commands as text; text other than the two commands is ignored.
    if (tecla.typeId() != QMetaType::Int) {
        const QString t = tecla.toString();
        if (t == QStringLiteral("Sign")) Aceptar();
        else if (t == QStringLiteral("Clear") && EntradaVisible()) EntradaVisible()->clear();
        return;
    }
    QLineEdit* entrada = EntradaVisible();
    if (entrada && entrada->text().size() < entrada->maxLength()) entrada->setText(entrada->text() + QString::number(tecla.toInt()));
}

// The logic is reset last because clearing an entry that held text fires textChanged, which sets
// the step to 1 or 2 and would overwrite `paso`. After step 0, accepting with nothing typed gives
// NoCambiada; after step 1 it gives ClaveDebil.
void FrmClave::Reiniciar(int paso) {
    Txt1->show();
    Txt1->clear();
    Txt2->clear();
    Txt2->hide();
    Lbl1->show();
    Lbl2->hide();
    Txt1->setFocus();
    keypad->setEnabled(true);
    logica_.Reiniciar(paso);
}

void FrmClave::Avisar(const QString& texto) {
    ModuleMsg::MsgCaja(texto, IconoMensaje::Ninguno, BotonesMensaje::Aceptar, PrimeraConfiguracion().NombreEstablecimiento);
}

void FrmClave::Aceptar() {
    switch (logica_.Aceptar(Dao_Pw::ClaveInicial())) {
    case LogicaFrmClave::Resultado::ClaveDebil:
        Avisar(QStringLiteral("No es una Clave segura cambiela! "));
        Reiniciar(1);
        break;
    case LogicaFrmClave::Resultado::NoSeTeclea:
        Avisar(QStringLiteral("La clave solo puede tener números: al ingresar se escribe en el teclado numérico de la "
                              "pantalla de inicio."));
        Reiniciar(1);
        break;
    case LogicaFrmClave::Resultado::SegundaEntrada:
        // The first text stays in the logic while its entry is hidden. The step remains 1 until
        // the second entry changes, so accepting it untouched just lands here again.
        Txt2->show();
        Lbl2->show();
        Txt1->hide();
        Lbl1->hide();
        Txt2->setFocus();
        break;
    case LogicaFrmClave::Resultado::Guardar:
        if (!Dao_Pw().CambiarClave(idtercero_, logica_.nueva())) {
            Avisar(QStringLiteral("  su Clave No se ha Cambiado reintente!  "));
            Reiniciar(0);
            break;
        }
        // Set only once the key is stored: the login reads Cambiada() after exec() and closes the
        // session if it is false.
        cambiada_ = true;
        // The login evaluates the session user again after this dialog, so the flag in memory must
        // be cleared as well as the stored key changed.
        UsuarioSesion().DebeCambiarClave = false;
        Avisar(QStringLiteral("  su Clave se ha cambiado con exito!  "));
        accept();
        if (terminar_ && TerminarPrograma) TerminarPrograma();
        break;
    case LogicaFrmClave::Resultado::NoCambiada:
        Avisar(QStringLiteral("  su Clave No se ha Cambiado reintente!  "));
        Reiniciar(0);
        break;
    }
}
