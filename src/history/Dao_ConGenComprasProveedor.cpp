// Purchases of the closed days seen per supplier and per item. Sums are added in exact money
// here, rows read one by one, and formatted as currency for the report grid.
#include "Dao_ConGen.h"

#include "base/RangoConsulta.h"
#include "base/Moneda.h"
#include "base/clsConnAdmin.h"
#include "base/ConceptosFila.h"

#include <map>

using plataforma::Recordset;

namespace {

// Running sums of one group. `facturas` goes up once per row read, so an invoice with three rows
// of the same key counts three times.
struct Suma {
    double cantidad = 0;
    Moneda total, unitario;
    long long facturas = 0;
};

// Groups the rows by the key column; a row of quantity 0 adds nothing to the unit price.
std::map<QString, Suma> Agrupar(Recordset& rs, const QString& clave) {
    // The map keeps its keys sorted, so the report's rows come out in key order whatever order the
    // query gave.
    std::map<QString, Suma> grupos;
    for (; !rs.Eof(); rs.MoveNext()) {
        // The first row of a key creates its entry with every sum at zero.
        Suma& s = grupos[rs.Texto(clave)];
        const Moneda valor = Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
        const double cantidad = rs.Real(QStringLiteral("CANTIDAD"));
        s.cantidad += cantidad;
        s.total = s.total + valor;
        // The division is done row by row and each result is added: 10000 for 2 units and 6000 for
        // 3 add 5000 and 2000. The test avoids dividing by zero; such a row still counts in the
        // total and in `facturas`.
        if (cantidad != 0) s.unitario = s.unitario + Moneda::DesdeDouble(valor.aDouble() / cantidad);
        ++s.facturas;
    }
    return grupos;
}

// Builds a recordset from rows already in memory, with no connection behind it. The cells of each
// row must stand in the order of `columnas`.
Recordset Memoria(const QStringList& columnas, std::vector<plataforma::Fila> filas) {
    plataforma::ResultadoConsulta datos;
    datos.columnas = columnas;
    datos.filas = std::move(filas);
    return Recordset(nullptr, std::move(datos), {}, {});
}

// Put in place of %1 by both queries. Its three marks come before the query's own, so the kind and
// the two dates are bound first and the item or supplier last.
const char* const kCompras = "CONCEPTO = ? AND FECHA >= ? AND FECHA <= ?";

} // namespace

Recordset Dao_ConGen::getInsumoProveedorRs(const QString& codigo, const QDate& desde, const QDate& hasta) {
    // The range is checked before the query runs.
    RangoConsulta::Exigir(desde, hasta);
    Recordset rs = c_.Query(QStringLiteral("SELECT DETALLE, VALOR, CANTIDAD FROM CONGEN WHERE %1 AND CODIGOAB = ? "
                                           "ORDER BY DETALLE, IDCOMANDA")
                                .arg(QLatin1String(kCompras)),
                            conceptos::kComprasGastos, desde, hasta, codigo);
    std::vector<plataforma::Fila> filas;
    // One row per supplier, its cells in the order of the column names below. The amounts go in
    // already formatted, the row count as a number.
    for (const auto& [detalle, s] : Agrupar(rs, QStringLiteral("DETALLE")))
        filas.push_back({detalle, FormatoPesos(s.total, 2), FormatoPesos(s.unitario, 2), s.facturas});
    return Memoria({QStringLiteral("DETALLE"), QStringLiteral("TOTAL"), QStringLiteral("UNITARIO"), QStringLiteral("FACTURAS")},
                   std::move(filas));
}

// The mirror of getInsumoProveedorRs: the supplier is fixed and the rows are grouped by product
// name, with the summed quantity as an extra column.
Recordset Dao_ConGen::getProveedorInsumosRs(const QString& proveedor, const QDate& desde, const QDate& hasta) {
    RangoConsulta::Exigir(desde, hasta);
    Recordset rs = c_.Query(QStringLiteral("SELECT NOMBREPRODUCTO, VALOR, CANTIDAD FROM CONGEN WHERE %1 AND DETALLE = ? "
                                           "ORDER BY NOMBREPRODUCTO, IDCOMANDA")
                                .arg(QLatin1String(kCompras)),
                            conceptos::kComprasGastos, desde, hasta, proveedor);
    std::vector<plataforma::Fila> filas;
    for (const auto& [nombre, s] : Agrupar(rs, QStringLiteral("NOMBREPRODUCTO")))
        filas.push_back({nombre, s.cantidad, FormatoPesos(s.total, 2), FormatoPesos(s.unitario, 2), s.facturas});
    return Memoria({QStringLiteral("NOMBREPRODUCTO"), QStringLiteral("CANTIDAD"), QStringLiteral("TOTAL"), QStringLiteral("UNITARIO"),
                    QStringLiteral("FACTURAS")},
                   std::move(filas));
}
