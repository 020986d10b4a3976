/*
 * Keeps the station's values in one object built on first use; each accessor returns a reference
 * to a base part of it, so a write through one shows through Estado().
 */
#include "EstadoCompartido.h"
#include "clsConnAdmin.h"

#include "platform/ErrorBD.h"

namespace {
EstadoCompartido& Unico() {
    static EstadoCompartido e;
    return e;
}
std::shared_ptr<clsConnAdmin>& Conexion() {
    static std::shared_ptr<clsConnAdmin> c;
    return c;
}
} // namespace

EstadoCompartido& Estado() { return Unico(); }
DatosArranque& Arranque() { return Unico(); }
DatosFechaTrabajo& FechaDeTrabajo() { return Unico(); }
ConfiguracionPrimera& PrimeraConfiguracion() { return Unico(); }
ConfiguracionSegunda& SegundaConfiguracion() { return Unico(); }
DatosSesionPagos& SesionPagos() { return Unico(); }
// Assigns over the same object, so references already handed out stay valid; the connection, held
// apart, is untouched.
void ReiniciarEstado() { Unico() = EstadoCompartido{}; }

clsConnAdmin& ConexionBD() {
    if (!Conexion())
        throw plataforma::ErrorBD(plataforma::ErrConexionCerrada, QStringLiteral("No hay conexión con la base de datos"));
    return *Conexion();
}
bool HayConexionBD() { return static_cast<bool>(Conexion()); }
// A null pointer leaves no connection: HayConexionBD() turns false and ConexionBD() throws.
void InstalarConexionBD(std::shared_ptr<clsConnAdmin> conexion) { Conexion() = std::move(conexion); }
