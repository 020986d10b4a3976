// The history seen per waiter and per kitchen line: the tips split, sales per waiter and day,
// quantities per product and waiter, kitchen times and a waiter's fortnight.
#include "Dao_ConGen.h"

#include "base/RangoConsulta.h"
#include "Pivote.h"
#include "platform/ErrorBD.h"
#include "base/Reloj.h"
#include "base/clsConnAdmin.h"
#include "base/ConceptosFila.h"

using plataforma::Recordset;

namespace {
// tip x part / whole in exact money, halves away from zero; the 128-bit product cannot wrap.
Moneda Proporcion(Moneda propina, Moneda parte, Moneda todo) {
    const __int128 n = static_cast<__int128>(propina.unidades()) * parte.unidades();
    const __int128 d = todo.unidades();
    __int128 q = n / d;
    const __int128 resto = n % d;
    if ((resto < 0 ? -resto : resto) * 2 >= (d < 0 ? -d : d)) q += ((n < 0) != (d < 0)) ? -1 : 1;
    return Moneda::DesdeUnidades(static_cast<int64_t>(q));
}
} // namespace

std::vector<RegLineaFactura> Dao_ConGen::getPropinasMeseros(const QDate& desde, const QDate& hasta) {
    RangoConsulta::Exigir(desde, hasta);
    // One query, no work tables: two stations may split at the same time. An invoice is its
    // number and its day, so a number used again on another day takes no share of this tip.
    auto rs = c_.Query(QStringLiteral(
                           "WITH LINEAS AS (SELECT C.IDFACTURA, C.FECHA, C.MESERO, C.VALOR FROM CONGEN C "
                           "INNER JOIN PRODUCTOS P ON P.CodigoAB = C.CODIGOAB WHERE C.CONCEPTO = ? AND C.FECHA >= ? "
                           "AND C.FECHA <= ? AND UPPER(COALESCE(P.Categoria, '')) <> 'BOLOS'), "
                           "M AS (SELECT IDFACTURA, FECHA, MESERO, SUM(VALOR) AS VENTA FROM LINEAS GROUP BY IDFACTURA, FECHA, MESERO), "
                           "V AS (SELECT IDFACTURA, FECHA, SUM(VALOR) AS VENTA FROM LINEAS GROUP BY IDFACTURA, FECHA) "
                           "SELECT C.VALOR, M.MESERO, M.VENTA AS VENTAMESERO, V.VENTA AS VENTAFACTURA FROM CONGEN C "
                           "INNER JOIN M ON M.IDFACTURA = C.IDFACTURA AND M.FECHA = C.FECHA "
                           "INNER JOIN V ON V.IDFACTURA = M.IDFACTURA AND V.FECHA = M.FECHA "
                           "WHERE C.NOMBREPRODUCTO = ? AND C.FECHA >= ? AND C.FECHA <= ? "
                           "ORDER BY M.MESERO, C.IDCOMANDA"),
                       conceptos::kVentas, desde, hasta, conceptos::kRecibidoPropinas, desde, hasta);
    std::vector<RegLineaFactura> r;
    for (; !rs.Eof(); rs.MoveNext()) {
        const Moneda factura = Moneda::DesdeVariant(rs.Campo(QStringLiteral("VENTAFACTURA")));
        if (factura == Moneda()) continue;  // nothing to divide by: the tip goes to nobody
        const QString mesero = rs.Texto(QStringLiteral("MESERO"));
        const Moneda parte = Proporcion(Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR"))),
                                        Moneda::DesdeVariant(rs.Campo(QStringLiteral("VENTAMESERO"))), factura);
        if (r.empty() || r.back().Mesero != mesero) {
            r.emplace_back();
            r.back().Mesero = mesero;
        }
        r.back().Valor += parte;
    }
    return r;
}

Recordset Dao_ConGen::VentasMeseroMes(int mes, int anio) {
    const QDate primero(anio, mes, 1);
    if (!primero.isValid()) return {};
    pivote::Cruce cruce;
    cruce.tituloTotal = QStringLiteral("TOTAL");
    cruce.claveColumna = pivote::DiaDeFecha;
    cruce.nombreColumna = pivote::DosDigitos;
    cruce.dinero = true;
    return pivote::Pivotar(c_,
                           QStringLiteral("SELECT MESERO AS \"MESERO\", FECHA, SUM(VALOR) AS VALOR FROM CONGEN WHERE FECHA >= ? AND FECHA <= ? "
                                          "AND COALESCE(MESERO, '') <> '' AND CONCEPTO = ? GROUP BY MESERO, FECHA "
                                          "ORDER BY MESERO, FECHA"),
                           {primero, primero.addMonths(1).addDays(-1), conceptos::kVentas}, cruce);
}

Recordset Dao_ConGen::ventasProductoMesero(const QDate& desde, const QDate& hasta, const QString& negocio) {
    RangoConsulta::Exigir(desde, hasta);
    pivote::Cruce cruce;
    cruce.tituloTotal = QStringLiteral("TOTAL");
    QVariantList p{conceptos::kVentas, desde, hasta};
    // The key column keeps its capitals on both engines: the screens head their grids with it.
    QString sql = QStringLiteral("SELECT C.NOMBREPRODUCTO AS \"NOMBREPRODUCTO\", C.MESERO, SUM(C.CANTIDAD) AS NUMERO FROM CONGEN C ");
    if (!negocio.isEmpty()) sql += QStringLiteral("INNER JOIN PRODUCTOS P ON C.NOMBREPRODUCTO = P.NombreProducto ");
    sql += QStringLiteral("WHERE C.CONCEPTO = ? AND C.FECHA >= ? AND C.FECHA <= ? ");
    if (!negocio.isEmpty()) {
        sql += QStringLiteral("AND P.Negocio = ? ");
        p << negocio;
    }
    sql += QStringLiteral("GROUP BY C.NOMBREPRODUCTO, C.MESERO ORDER BY C.NOMBREPRODUCTO, C.MESERO");
    return pivote::Pivotar(c_, sql, p, cruce);
}

Recordset Dao_ConGen::getTiemposServicioRs(const QDate& desde, const QDate& hasta) {
    RangoConsulta::Exigir(desde, hasta);
    // The mean as a real number: TDC may hold whole minutes, and integer division would cut it.
    return c_.Query(QStringLiteral("SELECT NOMBREPRODUCTO AS \"NOMBREPRODUCTO\", MAX(TDC) AS \"'TIEMPO MAXIMO'\", MIN(TDC) AS \"'TIEMPO MINIMO'\", "
                                   "CAST(SUM(TDC) AS DOUBLE PRECISION) / COUNT(*) AS \"PROMEDIO\", COUNT(*) AS \"DATOS\" FROM CONGEN "
                                   "WHERE CONCEPTO = ? AND TDC > 0 AND FECHA >= ? AND FECHA <= ? "
                                   "GROUP BY NOMBREPRODUCTO ORDER BY NOMBREPRODUCTO"),
                    conceptos::kVentas, desde, hasta);
}

Moneda Dao_ConGen::totalVentas(const QString& mesero) {
    // The fortnight of today's month and year: 1 to 15, or 16 to the month's last day.
    const QDate hoy = Reloj::Hoy();
    const QDate desde(hoy.year(), hoy.month(), hoy.day() > 15 ? 16 : 1);
    const QDate hasta = hoy.day() > 15 ? QDate(hoy.year(), hoy.month(), hoy.daysInMonth()) : QDate(hoy.year(), hoy.month(), 15);
    auto rs = c_.Query(QStringLiteral("SELECT VALOR FROM CONGEN WHERE FECHA >= ? AND FECHA <= ? AND MESERO = ? "
                                      "AND CONCEPTO = ?"),
                       desde, hasta, mesero, conceptos::kVentas);
    Moneda total;
    for (; !rs.Eof(); rs.MoveNext()) total += Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
    return total;
}
