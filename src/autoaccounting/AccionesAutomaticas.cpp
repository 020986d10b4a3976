/*
 * Ties the cash office's accounting routines to entries of the accounting screen's menu. Registrar
 * takes the texts from Captions and hands five of the six routines to Accion, which wraps each in
 * the error boundary, the rights check and the report of its result. The first entry opens a
 * dialog instead and asks that dialog's own check.
 */
#include "AccionesAutomaticas.h"
#include "ContabilidadCaja.h"
#include "FrmFaCompra.h"

#include "base/ConexionEstacion.h"
#include "base/ConfiguracionPrimera.h"
#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "chart/PanelesRMes.h"
#include "session/DerechosPantalla.h"
#include <QStringList>

namespace acciones_automaticas {

namespace {

bool Derecho() { return DerechosPantalla::ExigirContabilidad(); }

// A routine's refusal, or what it did, is shown once its transaction is over.
void Informar(const ContabilidadCaja::Resultado& r) {
    // A success without a notice shows nothing, as when ComprobanteAutomatico ends well.
    if (!r.ok)
        ModuleMsg::MsgCaja(r.error, IconoMensaje::Advertencia, BotonesMensaje::Aceptar, PrimeraConfiguracion().NombreEstablecimiento);
    else if (!r.aviso.isEmpty())
        ModuleMsg::MsgCaja(r.aviso, IconoMensaje::Informacion, BotonesMensaje::Aceptar, PrimeraConfiguracion().NombreEstablecimiento);
}

using Rutina = std::function<ContabilidadCaja::Resultado(ContabilidadCaja&)>;

void Accion(const QString& caption, Rutina rutina) {
    // Caption and routine are captured by value, because the action runs long after this call's
    // parameters are gone.
    panelesrmes::RegistrarAccion(QString::fromLatin1(kMenu), caption, [caption, rutina](QWidget*) {
        LimiteErrores::Ejecutar(QStringLiteral("FrmRMes"), caption, [&] {
            if (!Derecho()) return;
            ContabilidadCaja cc(ConexionBD());
            Informar(rutina(cc));
        });
    });
}

} // namespace

// The results voucher (ComprobanteDiarioRvent) is not offered: it would post again what every
// closing already posts (the day's sales, purchases and taxes) from rows the closing does not
// write.
QStringList Captions() {
    return {QStringLiteral("Fragmentar Compras y Gastos"), QStringLiteral("Comprobante Automatico del Dia"),
            QStringLiteral("Comprobante Notas Credito y Debito"), QStringLiteral("Impuestos del Dia"),
            QStringLiteral("Consolidar Cuentas de Terceros"), QStringLiteral("Resumen Mensual")};
}

void Registrar() {
    // Captions and routines are paired by position: c[3] must stay "Impuestos del Dia", so a
    // caption inserted or moved in Captions needs the same change here.
    const QStringList c = Captions();
    panelesrmes::RegistrarAccion(QString::fromLatin1(kMenu), c[0], [](QWidget* pantalla) {
        LimiteErrores::Ejecutar(QStringLiteral("FrmRMes"), QStringLiteral("Fragmentar Compras y Gastos"), [&] {
            if (!FrmFaCompra::PuedeAbrir()) return;
            FrmFaCompra d(pantalla);
            d.exec();
        });
    });
    Accion(c[1], [](ContabilidadCaja& cc) { return cc.ComprobanteAutomatico(); });
    Accion(c[2], [](ContabilidadCaja& cc) { return cc.ComprobanteNotasCxP(); });
    Accion(c[3], [](ContabilidadCaja& cc) {
        // The summary must succeed before the voucher is made, the same order ContabilizarCierre
        // keeps; a refusal returns with ok unset, so Informar shows its error.
        if (!cc.ResumenImpuestos()) {
            ContabilidadCaja::Resultado r;
            r.error = QStringLiteral("Hay mas de ocho tipos de impuesto en las ventas del dia.");
            return r;
        }
        return cc.ComprobanteImpuestos();
    });
    Accion(c[4], [](ContabilidadCaja& cc) { return cc.ConsolidarCxPg(); });
    Accion(c[5], [](ContabilidadCaja& cc) {
        auto r = cc.GenerarResumenMes();
        // Shown only on success, and before Informar adds a notice, if there is one.
        if (r.ok) ModuleMsg::MsgCaja(ContabilidadCaja::MensajeFinResumenMes(), IconoMensaje::Ninguno, BotonesMensaje::Aceptar);
        return r;
    });
}

} // namespace acciones_automaticas
