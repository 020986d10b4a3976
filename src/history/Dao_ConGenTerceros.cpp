// The closed-day history of one third party, as the accounting screen lists it.
#include "Dao_ConGen.h"

#include "base/clsConnAdmin.h"
#include "base/ConceptosFila.h"

std::vector<Dao_ConGen::MovimientoTercero> Dao_ConGen::MovimientosTercero(int idtercero) {
    std::vector<MovimientoTercero> v;
    // Rows that name no third party carry "0", so an id of 0 would list all of those.
    if (idtercero <= 0) return v;
    auto rs = c_.Query(QStringLiteral("SELECT FECHA, CONCEPTO, VALOR FROM CONGEN WHERE (TERCERO || '') = ? ORDER BY FECHA, IDCOMANDA"),
                       QString::number(idtercero));
    for (; !rs.Eof(); rs.MoveNext())
        v.push_back({rs.Fecha(QStringLiteral("FECHA")), rs.Texto(QStringLiteral("CONCEPTO")),
                     Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")))});
    return v;
}

QDate Dao_ConGen::UltimaFechaFactura(long long IdFactura) {
    auto rs = c_.Query(QStringLiteral("SELECT MAX(FECHA) AS FECHA FROM CONGEN WHERE IDFACTURA = ? AND CONCEPTO = ?"), QString::number(IdFactura),
                       conceptos::kVentas);
    // MAX without GROUP BY returns one row even when no sale line matches. An unknown invoice
    // therefore reaches rs.Fecha with a NULL date instead of taking the Eof branch.
    return rs.Eof() ? QDate() : rs.Fecha(QStringLiteral("FECHA"));
}
