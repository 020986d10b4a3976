// The till's cash of the open day, read in one round trip.
#include "SaldoCajaDia.h"

#include "base/ConceptosFila.h"
#include "base/MediosPago.h"
#include "base/clsConnAdmin.h"

#include <vector>

SaldoCajaDia LeerSaldoCajaDia(clsConnAdmin& c) {
    const QString efectivo = medios::kEfectivo;
    // Cash has to come first in this list: in both queries that use it, the mark of ESPECIE stands
    // before those of the IN list.
    const QVariantList especies = conceptos::Valores(conceptos::MovimientosTercerosCaja(), {efectivo});
    const QString terceros = conceptos::Marcas(conceptos::MovimientosTercerosCaja());
    const std::vector<plataforma::Lectura> sumas = {
        {QStringLiteral("SELECT VALOR FROM Comandas WHERE NOMBREPRODUCTO = ? ORDER BY IDCOMANDA LIMIT 1"), {conceptos::kRegistroControl}},
        {QStringLiteral("SELECT SUM(VALOR) FROM Comandas WHERE ESPECIE = ? AND CONCEPTO = ?"), {efectivo, conceptos::kCajaRecibido}},
        {QStringLiteral("SELECT SUM(VALOR) FROM ComanCyG WHERE ESPECIE = ? AND VALOR > 0 AND CONCEPTO IN (%1)").arg(terceros), especies},
        // An expense typed without a name is still cash out of the till.
        {QStringLiteral("SELECT SUM(VALOR) FROM ComanCyG WHERE ESPECIE = ? AND VALOR > 0 AND CONCEPTO = ? "
                        "AND COALESCE(NOMBREPRODUCTO, '') <> ?"),
         {efectivo, conceptos::kComprasGastos, conceptos::kDescuentosVentas}},
        {QStringLiteral("SELECT SUM(VALOR) FROM ComanCyG WHERE ESPECIE = ? AND VALOR < 0 AND CONCEPTO IN (%1)").arg(terceros), especies},
    };
    // Handed over before the first read; suma() then asks with the same texts and parameters, by
    // position in `sumas`, so reordering that list means changing the indexes below.
    const LecturasAnticipadas juntas(c, sumas);
    const auto suma = [&](size_t i) {
        auto rs = c.QueryLista(sumas[i].sql, sumas[i].parametros);
        return rs.Eof() ? Moneda() : Moneda::DesdeVariant(rs.Campo(0));
    };
    SaldoCajaDia s;
    s.apertura = suma(0);
    // Payments received are stored negative.
    s.ingresos = -suma(1) + suma(2);
    // Purchases are stored positive and turn negative here; third parties' cash out is negative
    // already. With 30000 of purchases and -10000 of third parties, egresos is -40000, and Nuevo()
    // can simply add the three figures.
    s.egresos = -suma(3) + suma(4);
    return s;
}
