/*
 * Opens the cash drawer by sending a fixed raw pulse to the queue of the "Factura" printer,
 * through the installed sender if there is one and otherwise through lp; a missing printer or a
 * failed send warns the user and returns false.
 */
#include "CajonMonedero.h"
#include "imprimir.h"

#include "base/ModuleMsg.h"
#include "platform/Impresoras.h"

#include <QProcess>

namespace CajonMonedero {
namespace {
bool EnvioLp(const QString& cola, const QByteArray& datos) {
    // A stopped queue would hold the pulse and open the drawer whenever it is started again.
    if (!plataforma::ConsultarCola(cola).Lista()) return false;
    QProcess lp;
    lp.start(QStringLiteral("lp"), {QStringLiteral("-d"), cola, QStringLiteral("-o"), QStringLiteral("raw")});
    if (!lp.waitForStarted(5000)) return false;
    lp.write(datos);
    // End of input tells lp the job is complete; without it lp would keep reading until the
    // 15-second wait fails.
    lp.closeWriteChannel();
    if (!lp.waitForFinished(15000)) {
        lp.kill();
        lp.waitForFinished(1000);
        return false;
    }
    return lp.exitStatus() == QProcess::NormalExit && lp.exitCode() == 0;
}

EnvioCrudo& Envio() {
    static EnvioCrudo e;
    return e;
}
} // namespace

// The length is explicit because the third byte is zero: read as a C string, the pulse would end
// after two bytes.
QByteArray Pulso() { return QByteArray("\x1b\x70\x00\x19\xfa", 5); }

void InstalarEnvioCrudo(EnvioCrudo envio) { Envio() = std::move(envio); }

bool Abrir() {
    imprimir imp;
    if (!imp.HayImpresora()) {
        ModuleMsg::MsgCaja(QStringLiteral("No hay impresora de recibos en esta estación: el cajón monedero no se abrió"),
                IconoMensaje::Advertencia);
        return false;
    }
    // Selection comes first, since the queue name is read back from the current printer.
    imprimir::SeleccionarImpresora(imp.BuscarImpresora(QStringLiteral("Factura")));
    const QString cola = imprimir::NombreImpresoraActual();
    const bool ok = Envio() ? Envio()(cola, Pulso()) : EnvioLp(cola, Pulso());
    if (!ok)
        ModuleMsg::MsgCaja(QStringLiteral("La impresora %1 no recibió la orden: el cajón monedero no se abrió").arg(cola),
                IconoMensaje::Advertencia);
    return ok;
}
} // namespace CajonMonedero
