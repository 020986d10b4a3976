/*
 * Registers factories that build a new dialog on each call, and creates the tablet relay, owned by
 * the caller, only when the shared station name and tablet setting allow it.
 */
#include "PantallasEnlace.h"

#include "FrmPDA.h"
#include "dlgRedTablet.h"
#include "dlgSoporte.h"

#include "base/EstadoCompartido.h"
#include "session/RegistroPantallas.h"

void RegistrarPantallasEnlace(RegistroPantallas& r) {
    r.Registrar(QStringLiteral("dlgRedTablet"), [] { return new dlgRedTablet; });
    r.Registrar(QStringLiteral("dlgSoporte"), [] { return new dlgSoporte; });
}

std::unique_ptr<FrmPDA> CargarRelayTablet() {
    const auto& e = Estado();
    if (!CargaRelayTablet(e.NombreEstacion, e.ComandaTablet)) return nullptr;
    return std::make_unique<FrmPDA>();
}
