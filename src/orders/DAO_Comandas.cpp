#include "DAO_Comandas.h"

#include "base/EstadoCompartido.h"
#include "base/clsConnAdmin.h"
#include "platform/ErrorBD.h"

DAO_Comandas::DAO_Comandas() : c_(ConexionBD()) {}
DAO_Comandas::DAO_Comandas(clsConnAdmin& conexion) : c_(conexion) {}

// Read and advance in one statement: two stations can never read the same value, whatever
// their transactions do, and the engine's write lock orders them.
int DAO_Comandas::consecutivo() {
    auto rs = c_.Query(QStringLiteral("UPDATE Comandas SET CANTIDAD = CANTIDAD + 1 WHERE NOMBREPRODUCTO = ? "
                                      "RETURNING CANTIDAD"),
                       RegistroControl());
    if (rs.Eof()) throw plataforma::ErrorBD(plataforma::ErrSinRegistro, QStringLiteral("Falta el registro de control de Comandas"));
    return static_cast<int>(rs.Entero(QStringLiteral("CANTIDAD"))) - 1;
}

int DAO_Comandas::getSiguienteIdFactura() {
    try {
        auto rs = c_.Query(QStringLiteral("UPDATE Comandas SET IDFACTURA = CASE WHEN IDFACTURA > 0 THEN IDFACTURA + 1 "
                                          "ELSE IDFACTURA END WHERE NOMBREPRODUCTO = ? RETURNING IDFACTURA"),
                           RegistroControl());
        if (rs.Eof()) return -1;
        // A counter above 0 comes back one higher; one at 0 or below comes back as it was.
        const long long despues = rs.Entero(QStringLiteral("IDFACTURA"));
        return static_cast<int>(despues > 0 ? despues - 1 : despues);
    } catch (const plataforma::ErrorBD& e) {
        // Inside a caller's unit the failure must roll the whole unit back.
        if (c_.EnTransaccion() || plataforma::EsConexionPerdida(e)) throw;
        return -1;
    }
}
