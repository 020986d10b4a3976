// Stock consumption of accompaniments: the whole day's at the closing, one line's when it
// becomes a courtesy or staff consumption. Each run books all its movements or none.
#include "DAO_Acompanamientos.h"

#include "base/FechaDeTrabajo.h"
#include "base/UnidadDelDia.h"
#include "base/ConceptosFila.h"
#include "base/clsConnAdmin.h"
#include "catalog/DAO_MovInv.h"
#include "platform/ErrorBD.h"
#include "session/clsUsuario.h"

namespace {

// A movement the store refused fails the whole run, so no consumption is half-booked.
void Registrar(DAO_MovInv& movimientos, const RegMovimientoInventario& m, double item) {
    if (!movimientos.RegistrarMovimientoHoy(m, item))
        throw plataforma::ErrorBD(plataforma::ErrRestriccion,
                                  QStringLiteral("No se registró el movimiento de inventario de ") + m.Nombre);
}

} // namespace

void DAO_Acompanamientos::ConsolidarCierre() {
    auto& con = c();
    DAO_MovInv movimientos(con);
    // The reading a count taken during the day meets as well.
    const auto filas = movimientos.MovimientosAcompanamientosDelDia(UsuarioSesion().Nombre());
    if (filas.empty()) return;
    UnidadDelDia unidad(con);
    for (const auto& f : filas) Registrar(movimientos, f.mov, f.item);
    unidad.confirmar();
}

void DAO_Acompanamientos::ConsolidaComanda(qint64 idcomanda, const QString& Concepto) {
    auto& con = c();
    auto rs = con.Query(QStringLiteral("SELECT CODPRODUCTO, NOMBREPRODUCTO, CODINSUMO, ACOMPANAMIENTO, SUM(CANTIDAD) AS NUM "
                                       "FROM ACOMPANAMIENTOS WHERE IDCOMANDA = ? "
                                       "GROUP BY CODPRODUCTO, NOMBREPRODUCTO, CODINSUMO, ACOMPANAMIENTO "
                                       "ORDER BY CODINSUMO, ACOMPANAMIENTO"),
                        idcomanda);
    if (rs.Eof()) return;
    UnidadDelDia unidad(con);
    DAO_MovInv movimientos(con);
    for (; !rs.Eof(); rs.MoveNext())
        Registrar(movimientos,
            RegMovimientoInventario::De(rs.Entero(QStringLiteral("CODINSUMO")), rs.Texto(QStringLiteral("ACOMPANAMIENTO")),
                       QStringLiteral("Consumo Acompañamiento ") + Concepto, -rs.Real(QStringLiteral("NUM")),
                       QStringLiteral("Acompañamiento de ") + rs.Texto(QStringLiteral("NOMBREPRODUCTO")), {}),
            0);
    unidad.confirmar();
}
