#include "FrmClave.h"
#include "base/LimiteErrores.h"
#include "Dao_Pw.h"
#include "clsUsuario.h"

#include "base/EstadoCompartido.h"
#include "base/ModuleMsg.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

LogicaFrmClave::Resultado LogicaFrmClave::Aceptar(const QString& claveInicial) {
    if (paso_ == 1) {
        if (nueva_ == claveInicial || nueva_ == QLatin1String(Dao_Pw::kClaveInicialPredeterminada) || nueva_.size() <= 2)
            return Resultado::ClaveDebil;
        return Resultado::SegundaEntrada;
    }
    if (!repeticion_.isEmpty() && repeticion_ == nueva_ && !nueva_.isEmpty()) return Resultado::Guardar;
    return Resultado::NoCambiada;
}

FrmClave::FrmClave(bool terminarAlCambiar, QWidget* parent) : QDialog(parent), terminar_(terminarAlCambiar) {
    setObjectName(QStringLiteral("FrmClave"));
    setWindowTitle(QStringLiteral("Nueva Contraseña"));
    auto* capa = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral(
        "La Contraseña corresponde a cuatro caracteres alfa numericos y ellos son su acceso a el sistema.\n\n"
        "Esta contraseña es personal e intrasferible, esta bajo su responsabilidad.\n\n"
        "La utilizacion indebida de esta contraseña es su responsabilidad.\n\n"
        "Para el ingreso al sistema necesitara de su codigo personal y su contraseña.\n\n"
        "Vigile su contraseña y no permita que otras personas la conzcan por que puede tener problemas.\n\n"
        "Cambie su contraseña regularmente."), this);
    Label1->setWordWrap(true);
    Lbl1 = new QLabel(QStringLiteral("Nueva Contraseña"), this);
    Txt1 = new QLineEdit(this);
    Lbl2 = new QLabel(QStringLiteral("Repita  La Nueva Contraseña"), this);
    Txt2 = new QLineEdit(this);
    for (QLineEdit* t : {Txt1, Txt2}) {
        t->setEchoMode(QLineEdit::Password);
        t->setMaxLength(4);
    }
    Cmdcl = new QPushButton(QStringLiteral("Aceptar"), this);
    Cmdcl->setMinimumHeight(48);
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, Lbl1, Txt1, Lbl2, Txt2, Cmdcl}) capa->addWidget(w);
    setMinimumWidth(420);
    TerminarPrograma = [] { QApplication::quit(); };
    connect(Txt1, &QLineEdit::textChanged, this, [this](const QString& t) { logica_.CambioTxt1(t); });
    connect(Txt2, &QLineEdit::textChanged, this, [this](const QString& t) { logica_.CambioTxt2(t); });
    connect(Cmdcl, &QPushButton::clicked, this,
            LimiteErrores::Accion(QStringLiteral("FrmClave"), QStringLiteral("Aceptar"), this, &FrmClave::Aceptar));

    // The user's own row, by the person's id: never another row of the same name.
    idtercero_ = UsuarioSesion().id;
    const bool hayFila = idtercero_ > 0 && Dao_Pw().getPw(idtercero_).IdTercero == idtercero_;
    Lbl1->setVisible(hayFila);
    Txt1->setVisible(hayFila);
    Lbl2->hide();
    Txt2->hide();
    Cmdcl->setEnabled(hayFila);
}

void FrmClave::Reiniciar(int paso) {
    Txt1->show();
    Txt1->clear();
    Txt2->clear();
    Txt2->hide();
    Lbl1->show();
    Lbl2->hide();
    Txt1->setFocus();
    logica_.Reiniciar(paso);
}

void FrmClave::Aceptar() {
    const QString titulo = Estado().NombreEstablecimiento;
    switch (logica_.Aceptar(Dao_Pw::ClaveInicial())) {
    case LogicaFrmClave::Resultado::ClaveDebil:
        ModuleMsg::MsgCaja(QStringLiteral("No es una Clave segura cambiela! "), IconoMensaje::Ninguno, BotonesMensaje::Aceptar, titulo);
        Reiniciar(1);
        break;
    case LogicaFrmClave::Resultado::SegundaEntrada:
        Txt2->show();
        Lbl2->show();
        Txt1->hide();
        Lbl1->hide();
        Txt2->setFocus();
        break;
    case LogicaFrmClave::Resultado::Guardar:
        if (!Dao_Pw().CambiarClave(idtercero_, logica_.nueva())) {
            ModuleMsg::MsgCaja(QStringLiteral("  su Clave No se ha Cambiado reintente!  "), IconoMensaje::Ninguno,
                               BotonesMensaje::Aceptar, titulo);
            Reiniciar(0);
            break;
        }
        cambiada_ = true;
        UsuarioSesion().DebeCambiarClave = false;
        ModuleMsg::MsgCaja(QStringLiteral("  su Clave se ha cambiado con exito!  "), IconoMensaje::Ninguno,
                           BotonesMensaje::Aceptar, titulo);
        accept();
        if (terminar_ && TerminarPrograma) TerminarPrograma();
        break;
    default:
        ModuleMsg::MsgCaja(QStringLiteral("  su Clave No se ha Cambiado reintente!  "), IconoMensaje::Ninguno,
                           BotonesMensaje::Aceptar, titulo);
        Reiniciar(0);
        break;
    }
}
