/*
 * Holds the one installed printing implementation, shared by the whole program, and shows its
 * fallback notice to the user.
 */
#include "orders/ServiciosImpresion.h"
#include "base/ModuleMsg.h"

namespace {
std::shared_ptr<ImpresionComandas>& Impresion() {
    // Built on first use, so it exists whenever installation happens.
    static std::shared_ptr<ImpresionComandas> impresion;
    return impresion;
}
} // namespace

void InstalarImpresionComandas(std::shared_ptr<ImpresionComandas> impresion) { Impresion() = std::move(impresion); }
// The pointer is borrowed: installing another implementation may destroy this one.
ImpresionComandas* ImpresionDeComandas() { return Impresion().get(); }

void AvisarRespaldoImpresion(const ImpresionComandas& impresion) {
    if (const QString aviso = impresion.AvisoRespaldo(); !aviso.isEmpty())
        ModuleMsg::MsgCaja(aviso, IconoMensaje::Advertencia, BotonesMensaje::Aceptar, QStringLiteral("Impresora de comandas"));
}
