// The server update dialog: a console and a state line over the exchange's logic.
#include "dlgActualizacionServidor.h"

#include "base/LimiteErrores.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>

// Shows the progress of a server update and cancels it when the dialog closes. The constructor
// builds the widgets, connects the signals of logica_ and then starts it through Form_Load; from
// there the console and state texts arrive by signal. closeEvent and done both cancel the logic
// before the base class ends the dialog. Starting and cancelling run inside
// LimiteErrores::Ejecutar, under the form's name and an event name.
dlgActualizacionServidor::dlgActualizacionServidor(QWidget* parent)
    : dlgActualizacionServidor(LogicaActualizacionServidor::OpcionesEstacion(), parent) {}

dlgActualizacionServidor::dlgActualizacionServidor(LogicaActualizacionServidor::Opciones opciones, QWidget* parent)
    : QDialog(parent), logica_(new LogicaActualizacionServidor(std::move(opciones), this)) {
    // Set first, because objectName() is read below for the button's action and again in
    // Form_Load.
    setObjectName(QStringLiteral("dlgActualizacionServidor"));
    setWindowTitle(QStringLiteral("Actualizacion servidor"));
    resize(640, 480);

    txtConsole = new QPlainTextEdit(this);
    txtConsole->setObjectName(QStringLiteral("txtConsole"));
    txtConsole->setReadOnly(true);
    txtConsole->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    lblEstado = new QLabel(this);
    lblEstado->setObjectName(QStringLiteral("lblEstado"));
    lblEstado->setMinimumHeight(40);
    lblEstado->setWordWrap(true);  // a refusal tells its reason on this line
    QFont f = lblEstado->font();
    f.setPointSizeF(12);
    f.setBold(true);
    lblEstado->setFont(f);

    cmdCerrar = new QPushButton(QStringLiteral("Cerrar"), this);
    cmdCerrar->setObjectName(QStringLiteral("cmdCerrar"));
    cmdCerrar->setMinimumSize(140, 48);
    // Push buttons in a QDialog are auto-default, so without this Enter could press Cerrar and end
    // the update.
    cmdCerrar->setAutoDefault(false);
    connect(cmdCerrar, &QPushButton::clicked, this, LimiteErrores::Accion(objectName(), QStringLiteral("cmdCerrar_Click"), [this] { close(); }));

    auto* capa = new QVBoxLayout(this);
    capa->addWidget(txtConsole, 1);
    auto* pie = new QHBoxLayout;
    pie->addWidget(lblEstado, 1);
    pie->addWidget(cmdCerrar);
    capa->addLayout(pie);

    // The signal carries the whole console text, not just the new line, since setPlainText
    // replaces what was shown.
    connect(logica_, &LogicaActualizacionServidor::consolaCambiada, this, [this](const QString& consola) {
        // The newest line stays in view.
        txtConsole->setPlainText(QString(consola).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        txtConsole->moveCursor(QTextCursor::End);
        txtConsole->verticalScrollBar()->setValue(txtConsole->verticalScrollBar()->maximum());
    });
    connect(logica_, &LogicaActualizacionServidor::estadoCambiado, lblEstado, &QLabel::setText);
    // Comes after the connections, so signals sent while Iniciar runs already reach the widgets.
    Form_Load();
}

void dlgActualizacionServidor::Form_Load() {
    LimiteErrores::Ejecutar(objectName(), QStringLiteral("Form_Load"), [this] { logica_->Iniciar(); });
}

void dlgActualizacionServidor::closeEvent(QCloseEvent* e) {
    LimiteErrores::Ejecutar(objectName(), QStringLiteral("Form_Unload"), [this] { logica_->Cancelar(); });
    QDialog::closeEvent(e);
}

// Escape, accept() and reject() arrive here without a close event, so the cancel is needed here as
// well. QDialog::closeEvent calls reject() on a visible dialog, so one closing can run Cancelar
// twice, and it has to tolerate that.
void dlgActualizacionServidor::done(int r) {
    LimiteErrores::Ejecutar(objectName(), QStringLiteral("Form_Unload"), [this] { logica_->Cancelar(); });
    QDialog::done(r);
}
