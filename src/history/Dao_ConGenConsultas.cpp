// Lookups of the invoice history: the invoices of a range of days, the credit invoices of the
// accounts register, and the date and customer of an invoice number.
#include "Dao_ConGen.h"

#include "base/RangoConsulta.h"
#include "base/clsConnAdmin.h"
#include "base/ConceptosFila.h"
#include "base/ConexionEstacion.h"

#include <algorithm>
#include <iterator>

namespace {
// A stored invoice number read as a number; false when it is none.
bool LeerNumero(const QString& texto, long long* n) {
    bool ok = false;
    *n = texto.trimmed().toLongLong(&ok);
    return ok;
}

// The kind is written as the indexes of the sale numbers state it: a bound value would not
// match their condition.
QString VentasSql() { return conceptos::LiteralSql(conceptos::kVentas); }

// The sale rows of the list whose numbers are `largo` characters long (numbers are stored as
// the digits of whole numbers, so by length, then as text, is by number), after `despues` (a
// number of that length) or else from the range's first number, up to its last. Each query
// keeps to one length so that its bounds on the number are one range of the index: a bound
// across lengths (`length > ? OR IDFACTURA > ?`) starts the walk at the length's first entry,
// and each page of a long list walked again all that the pages before it had read. The date is
// written as an expression that no index serves: the walk goes along the numbers' index, the
// date tested there, instead of the engine sorting every line of the range.
QString FiltroFacturasLargo(QVariantList& p, const QDate& desde, const QDate& hasta, const TramoFacturas& tramo, int largo,
                            const QString& despues = {}) {
    QString sql = QStringLiteral(" FROM CONGEN WHERE CONCEPTO = ") + VentasSql() +
                  QStringLiteral(" AND (FECHA || '') >= ? AND (FECHA || '') <= ? AND COALESCE(VALOR, 0) <> 0 AND BIMP IS NOT NULL"
                                 " AND length(IDFACTURA) = ?");
    p << desde << hasta << largo;
    if (!despues.isEmpty()) {
        sql += QStringLiteral(" AND IDFACTURA > ?");
        p << despues;
    } else if (largo == tramo.primera.size()) {
        sql += QStringLiteral(" AND IDFACTURA >= ?");
        p << tramo.primera;
    }
    if (largo == tramo.ultima.size()) {
        sql += QStringLiteral(" AND IDFACTURA <= ?");
        p << tramo.ultima;
    }
    return sql;
}

} // namespace

TramoFacturas Dao_ConGen::TramoFacturasDia(const QDate& desde, const QDate& hasta) {
    // Day by day, the lowest and the highest number of the day's sales, each one step down an
    // index of the day and the number: a year costs a few hundred steps, not its lines. The
    // days are found the same way, each the next one after the last.
    const QString ventas = VentasSql();
    const QString sql =
        QStringLiteral("WITH RECURSIVE d(f) AS (SELECT MIN(FECHA) FROM CONGEN WHERE CONCEPTO = %1 AND FECHA >= ? AND FECHA <= ? "
                       "UNION ALL SELECT (SELECT MIN(C.FECHA) FROM CONGEN C WHERE C.CONCEPTO = %1 AND C.FECHA > d.f AND C.FECHA <= ?) "
                       "FROM d WHERE d.f IS NOT NULL) "
                       "SELECT (SELECT P.IDFACTURA FROM CONGEN P WHERE P.CONCEPTO = %1 AND P.FECHA = d.f AND length(P.IDFACTURA) > 0 "
                       "ORDER BY length(P.IDFACTURA), P.IDFACTURA LIMIT 1) AS PRIMERA, "
                       "(SELECT U.IDFACTURA FROM CONGEN U WHERE U.CONCEPTO = %1 AND U.FECHA = d.f AND length(U.IDFACTURA) > 0 "
                       "ORDER BY length(U.IDFACTURA) DESC, U.IDFACTURA DESC LIMIT 1) AS ULTIMA FROM d WHERE d.f IS NOT NULL")
            .arg(ventas);
    const auto antes = [](const QString& a, const QString& b) { return a.size() != b.size() ? a.size() < b.size() : a < b; };
    TramoFacturas t;
    for (auto rs = c_.QueryLista(sql, {desde, hasta, hasta}); !rs.Eof(); rs.MoveNext()) {
        const QString a = rs.Texto(QStringLiteral("PRIMERA")), b = rs.Texto(QStringLiteral("ULTIMA"));
        if (a.isEmpty()) continue;
        if (t.primera.isEmpty() || antes(a, t.primera)) t.primera = a;
        if (t.ultima.isEmpty() || antes(t.ultima, b)) t.ultima = b;
    }
    return t;
}

std::vector<RegFacturaDia> Dao_ConGen::FacturasDeLargo(const QDate& desde, const QDate& hasta, const TramoFacturas& tramo, int largo,
                                                       const QString& despues, int limite, bool soloEse) {
    std::vector<RegFacturaDia> r;
    if (tramo.vacio() || largo < tramo.primera.size() || largo > tramo.ultima.size()) return r;
    QVariantList p;
    QString sql = QStringLiteral("SELECT IDFACTURA, IDMESA, FECHA, SUM(BIMP) AS BASE, SUM(IMPVR) AS IMPUESTO, MAX(HORA) AS HRS");
    if (soloEse) {
        // One number: the index goes straight to it. The range's bounds would add nothing (a row
        // dated in the range lies within its numbers) and could lead the walk along the range.
        sql += FiltroFacturasLargo(p, desde, hasta, TramoFacturas{}, largo) + QStringLiteral(" AND IDFACTURA = ?");
        p << despues;
    } else {
        sql += FiltroFacturasLargo(p, desde, hasta, tramo, largo, despues);
    }
    // The length is fixed: grouping and ordering by the number alone follows the index.
    sql += QStringLiteral(" GROUP BY IDFACTURA, IDMESA, FECHA ORDER BY IDFACTURA, IDMESA, FECHA");
    if (!soloEse) {
        sql += QStringLiteral(" LIMIT ?");
        p << limite;
    }
    for (auto rs = c_.QueryLista(sql, p); !rs.Eof(); rs.MoveNext()) {
        RegFacturaDia f;
        f.Texto = rs.Texto(QStringLiteral("IDFACTURA"));
        // A number that is no number is no invoice; it still marks how far the page went.
        f.EsFactura = LeerNumero(f.Texto, &f.Id);
        f.Mesa = rs.Texto(QStringLiteral("IDMESA"));
        f.Fecha = rs.Fecha(QStringLiteral("FECHA"));
        f.SubTotal = Moneda::DesdeVariant(rs.Campo(QStringLiteral("BASE")));
        f.Impuesto = Moneda::DesdeVariant(rs.Campo(QStringLiteral("IMPUESTO")));
        f.Total = f.SubTotal + f.Impuesto;
        f.Hrs = rs.Texto(QStringLiteral("HRS")).left(8);
        r.push_back(std::move(f));
    }
    return r;
}

PaginasFacturasDia::PaginasFacturasDia(const QDate& desde, const QDate& hasta) : PaginasFacturasDia(ConexionBD(), desde, hasta) {}

PaginasFacturasDia::PaginasFacturasDia(clsConnAdmin& conexion, const QDate& desde, const QDate& hasta)
    : dao_(conexion), desde_(desde), hasta_(hasta.isValid() ? hasta : desde),
      tramo_(desde.isValid() ? dao_.TramoFacturasDia(desde_, hasta_) : TramoFacturas{}), largo_(static_cast<int>(tramo_.primera.size())),
      terminado_(tramo_.vacio()) {}

std::vector<RegFacturaDia> PaginasFacturasDia::Siguientes(int cuantas) {
    std::vector<RegFacturaDia> r;
    cuantas = std::max(cuantas, 1);
    while (!terminado_ && static_cast<int>(r.size()) < cuantas) {
        // One row more than asked tells whether the length's numbers go on past the page.
        const int pedidas = cuantas - static_cast<int>(r.size()) + 1;
        std::vector<RegFacturaDia> filas = dao_.FacturasDeLargo(desde_, hasta_, tramo_, largo_, ultima_, pedidas);
        if (static_cast<int>(filas.size()) < pedidas) {
            // This length was read to its end: the next one starts from its first number.
            ultima_.clear();
            terminado_ = ++largo_ > tramo_.ultima.size();
        } else {
            // The rows of the last number may go on in the next page: they are read whole there.
            const QString corte = filas.back().Texto;
            while (!filas.empty() && filas.back().Texto == corte) filas.pop_back();
            if (filas.empty()) filas = dao_.FacturasDeLargo(desde_, hasta_, tramo_, largo_, corte, 0, true);
            ultima_ = filas.empty() ? corte : filas.back().Texto;
        }
        for (auto& f : filas)
            if (f.EsFactura) r.push_back(std::move(f));
    }
    return r;
}

std::vector<RegFacturaDia> Dao_ConGen::FacturasDia(const QDate& desde, const QDate& hasta) {
    PaginasFacturasDia paginas(c_, desde, hasta);
    std::vector<RegFacturaDia> r;
    while (!paginas.Terminado()) {
        auto pagina = paginas.Siguientes(1000);
        std::move(pagina.begin(), pagina.end(), std::back_inserter(r));
    }
    return r;
}

std::pair<long long, long long> Dao_ConGen::ExtremosFacturasDia(const QDate& desde, const QDate& hasta) {
    const QDate fin = hasta.isValid() ? hasta : desde;
    if (!desde.isValid()) return {0, 0};
    return ExtremosDeTramo(desde, fin, TramoFacturasDia(desde, fin));
}

long long PaginasFacturasDia::UltimaFactura() { return desde_.isValid() ? dao_.ExtremosDeTramo(desde_, hasta_, tramo_).second : 0; }

std::pair<long long, long long> Dao_ConGen::ExtremosDeTramo(const QDate& desde, const QDate& fin, const TramoFacturas& tramo) {
    if (tramo.vacio()) return {0, 0};
    const int corto = static_cast<int>(tramo.primera.size()), largo = static_cast<int>(tramo.ultima.size());
    const auto extremo = [&](bool sube) -> long long {
        // From each end of the range's numbers inward, a length at a time: the first number with
        // a row of the list; a stored number that is no number is passed over.
        for (int l = sube ? corto : largo; sube ? l <= largo : l >= corto; l += sube ? 1 : -1) {
            QVariantList p;
            const QString sql = QStringLiteral("SELECT IDFACTURA") + FiltroFacturasLargo(p, desde, fin, tramo, l) +
                                QStringLiteral(" GROUP BY IDFACTURA ORDER BY IDFACTURA %1 LIMIT 20")
                                    .arg(sube ? QStringLiteral("ASC") : QStringLiteral("DESC"));
            for (auto rs = c_.QueryLista(sql, p); !rs.Eof(); rs.MoveNext()) {
                long long n = 0;
                if (LeerNumero(rs.Texto(QStringLiteral("IDFACTURA")), &n)) return n;
            }
        }
        return 0;
    };
    return {extremo(true), extremo(false)};
}

RegFacturaDia Dao_ConGen::FacturaDeRango(long long IdFactura, const QDate& desde, const QDate& hasta) {
    const QDate fin = hasta.isValid() ? hasta : desde;
    if (!desde.isValid()) return {};
    const QString numero = QString::number(IdFactura);
    // The number alone is its own range: the days' walk for the range's ends is not needed.
    auto filas = FacturasDeLargo(desde, fin, TramoFacturas{numero, numero}, static_cast<int>(numero.size()), numero, 0, true);
    return filas.empty() ? RegFacturaDia{} : filas.front();
}

std::vector<RegFacturaCredito> Dao_ConGen::ListaFacturasCredito(const QDate& desde, const QDate& hasta) {
    RangoConsulta::Exigir(desde, hasta);
    const QDate fin = hasta.isValid() ? hasta : desde;
    std::vector<RegFacturaCredito> r;
    auto rs = c_.Query(QStringLiteral("SELECT C.IDFACTURA, P.Nombre AS NOMBRE, P.acceso AS ACCESO FROM CXPG C "
                                      "INNER JOIN PW P ON P.Nombre = C.NOMBRE WHERE length(C.IDFACTURA) > 0 "
                                      "AND C.FECHA >= ? AND C.FECHA <= ? ORDER BY C.IDCOMANDA"),
                       desde, fin);
    for (; !rs.Eof(); rs.MoveNext())
        r.push_back({rs.Texto(QStringLiteral("IDFACTURA")), rs.Texto(QStringLiteral("NOMBRE")), rs.Texto(QStringLiteral("ACCESO"))});
    return r;
}

long long Dao_ConGen::PrimeraFacturaHistorico() {
    // Sale invoice numbers are stored as the digits of a whole number, so the shortest text comes
    // first and, among equally long ones, the text order is the number order: one step down the
    // index of the sale rows' numbers, whatever the history's size.
    // The kind is written as the index's condition is: a bound value would not match it.
    auto rs = c_.Query(QStringLiteral("SELECT IDFACTURA FROM CONGEN WHERE CONCEPTO = ") + conceptos::LiteralSql(conceptos::kVentas) +
                       QStringLiteral(" AND IDFACTURA > '0' ORDER BY length(IDFACTURA), IDFACTURA LIMIT 1"));
    if (rs.Eof()) return 0;
    bool ok = false;
    const long long n = rs.Texto(QStringLiteral("IDFACTURA")).toLongLong(&ok);
    return ok && n > 0 ? n : 0;
}

QDate Dao_ConGen::getFechaCuenta(long long IdFactura) {
    const QDate ninguna(2000, 1, 1);
    if (IdFactura == 0) return ninguna;
    auto rs = c_.Query(QStringLiteral("SELECT FECHA FROM CONGEN WHERE IDFACTURA = ? ORDER BY IDCOMANDA DESC LIMIT 1"),
                       QString::number(IdFactura));
    const QDate fecha = rs.Eof() ? QDate() : rs.Fecha(QStringLiteral("FECHA"));
    return fecha.isValid() ? fecha : ninguna;
}

int Dao_ConGen::IdCLienteFactura(long long IdFactura) {
    auto rs = c_.Query(QStringLiteral("SELECT TERCERO FROM CONGEN WHERE IDFACTURA = ? AND CONCEPTO = ? "
                                      "ORDER BY IDCOMANDA LIMIT 1"),
                       QString::number(IdFactura), conceptos::kVentas);
    if (rs.Eof()) return 0;
    bool ok = false;
    const int id = rs.Texto(QStringLiteral("TERCERO")).trimmed().toInt(&ok);
    return ok ? id : 0;
}
