// The message to a printer panel.
#include "PanelMensajeImpresora.h"
#include "DisposicionMostrador.h"

#include "LogicaPedidoMostrador.h"

#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "controls/Comun.h"
#include "session/clsUsuario.h"

#include <QComboBox>
#include <QPlainTextEdit>

namespace {
} // namespace

PanelMensajeImpresora::PanelMensajeImpresora(const QString& pantalla, QWidget* padre) : QWidget(padre) {
    setObjectName(QStringLiteral("pctMensajeImpresora"));
    // Laid over the screen: it must hide what is under it.
    setAutoFillBackground(true);
    rtbMens = new QPlainTextEdit(this);
    rtbMens->setObjectName(QStringLiteral("rtbMens"));
    rtbMens->setGeometry(6, 6, 333, 170);
    cboMens = new QComboBox(this);
    cboMens->setObjectName(QStringLiteral("cboMens"));
    cboMens->setGeometry(6, 182, 333, kAltoBoton);
    // Builds a button of the bottom row; position and action are what differ. The one name serves
    // as object name and, with "_Click" added, as the action's name in the error boundary:
    // cmdEnviar runs as cmdEnviar_Click.
    const auto boton = [&](const QString& nombre, const QString& caption, int x, void (PanelMensajeImpresora::*metodo)()) {
        auto* b = new controles::BotonTactil(caption, this);
        b->setObjectName(nombre);
        b->setFocusPolicy(Qt::NoFocus);
        b->setGeometry(x, 232, 107, kAltoBoton + 4);
        // Logged under the button's own name, as every handler of the screen is.
        connect(b, &QPushButton::clicked, this, LimiteErrores::Accion(pantalla, nombre + QStringLiteral("_Click"), this, metodo));
    };
    boton(QStringLiteral("cmdEnviar"), QStringLiteral("Enviar"), 6, &PanelMensajeImpresora::Enviar);
    boton(QStringLiteral("pctEnviarMensajeImpresora"), QStringLiteral("Teclado"), 119, &PanelMensajeImpresora::Teclear);
    boton(QStringLiteral("picSalirMensajeImpresora"), QStringLiteral("Cerrar"), 232, &PanelMensajeImpresora::Cerrar);
    hide();
}

void PanelMensajeImpresora::Abrir(const QRect& zona) {
    setGeometry(zona);
    // Undoes the disabling done by Cerrar; without it a reopened panel would take no input.
    setEnabled(true);
    show();
    raise();
    // The destinations are read again on each opening, so the old ones are cleared first or they
    // would pile up. The index goes to -1 last, because filling an empty combo box can select its
    // first entry and a message could go to a printer nobody chose.
    cboMens->clear();
    cboMens->addItems(LogicaPedidoMostrador::DestinosMensaje());
    cboMens->setPlaceholderText(QStringLiteral("Seleccione Una Impresora"));
    cboMens->setCurrentIndex(-1);
}

void PanelMensajeImpresora::Enviar() {
    using ResultadoMensaje = LogicaPedidoMostrador::ResultadoMensaje;
    // With no row chosen, the placeholder's wording is passed as the destination, and the engine's
    // answer tells which case it was.
    const QString destino = cboMens->currentIndex() < 0 ? QStringLiteral("Seleccione Una Impresora") : cboMens->currentText();
    switch (LogicaPedidoMostrador::EnviarMensajeImpresora(rtbMens->toPlainText(), destino, UsuarioSesion().Nombre())) {
    case ResultadoMensaje::SinMensaje:
        ModuleMsg::MsgCaja(QStringLiteral("No hay mensaje para enviar"), IconoMensaje::Ninguno, BotonesMensaje::Aceptar, ModuleMsg::TituloAplicacion());
        // Unlike the returns of the two failures below, this break goes on to Cerrar: after the
        // notice the panel closes, as it does after a message that was sent.
        break;
    case ResultadoMensaje::SinDestino:
        ModuleMsg::MsgCaja(QStringLiteral("No a elegido el destino del mensaje"), IconoMensaje::Ninguno, BotonesMensaje::Aceptar,
                           ModuleMsg::TituloAplicacion());
        return;
    case ResultadoMensaje::NoImpreso:
        // A message that never reached paper is not reported as sent; the text stays.
        ModuleMsg::MsgAviso(QStringLiteral("El mensaje no se pudo imprimir: revise la impresora."));
        return;
    case ResultadoMensaje::Enviado: break;
    }
    Cerrar();
}

// The panel stays disabled as well as hidden until Abrir enables it again.
void PanelMensajeImpresora::Cerrar() {
    rtbMens->clear();
    hide();
    setEnabled(false);
}

void PanelMensajeImpresora::Teclear() {
    // The keyboard gets the whole text and its answer replaces the whole text. With no keyboard
    // installed the button does nothing.
    if (Teclado) rtbMens->setPlainText(Teclado(rtbMens->toPlainText()));
}
