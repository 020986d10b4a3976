// Lookups of the invoice history: the invoices of a range of days, the credit invoices of the
// accounts register, and the date and customer of an invoice number.
#include "Dao_ConGen.h"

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
} // namespace

namespace {

// A range up to a month is read through the date index and ordered by the engine (a month is
// a few tens of thousands of lines); a longer one walks the sale numbers' index in its order,
// the date only filtering, so the first page of a year costs what a page costs. The date is
// then written as an expression, which no index serves, or the engine would sort the year.
constexpr int kDiasPorFecha = 31;

QString FiltroFacturasDia(const QDate& desde, const QDate& hasta) {
    const bool porFecha = desde.daysTo(hasta) < kDiasPorFecha;
    const QString fecha = porFecha ? QStringLiteral("FECHA") : QStringLiteral("(FECHA || '')");
    // The kind is written as the numbers' index states it: a bound value would not match it.
    return QStringLiteral(" FROM CONGEN WHERE CONCEPTO = ") + conceptos::LiteralSql(conceptos::kVentas) +
           QStringLiteral(" AND %1 >= ? AND %1 <= ? AND COALESCE(VALOR, 0) <> 0 AND BIMP IS NOT NULL AND length(IDFACTURA) > 0").arg(fecha);
}

} // namespace

std::vector<RegFacturaDia> Dao_ConGen::FacturasDiaTras(const QDate& desde, const QDate& hasta, const QString& despues, int limite,
                                                       bool soloEse) {
    // Numbers are stored as the digits of whole numbers: by length, then as text, is by number.
    QString sql = QStringLiteral("SELECT IDFACTURA, IDMESA, FECHA, SUM(BIMP) AS BASE, SUM(IMPVR) AS IMPUESTO, MAX(HORA) AS HRS") +
                  FiltroFacturasDia(desde, hasta);
    QVariantList p{desde, hasta};
    if (soloEse) {
        sql += QStringLiteral(" AND length(IDFACTURA) = ? AND IDFACTURA = ?");
        p << static_cast<int>(despues.size()) << despues;
    } else if (!despues.isEmpty()) {
        sql += QStringLiteral(" AND length(IDFACTURA) >= ? AND (length(IDFACTURA) > ? OR IDFACTURA > ?)");
        p << static_cast<int>(despues.size()) << static_cast<int>(despues.size()) << despues;
    }
    sql += QStringLiteral(" GROUP BY length(IDFACTURA), IDFACTURA, IDMESA, FECHA ORDER BY length(IDFACTURA), IDFACTURA, IDMESA, FECHA");
    if (!soloEse) {
        sql += QStringLiteral(" LIMIT ?");
        p << limite;
    }
    std::vector<RegFacturaDia> r;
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
    : dao_(conexion), desde_(desde), hasta_(hasta.isValid() ? hasta : desde), terminado_(!desde.isValid()) {}

std::vector<RegFacturaDia> PaginasFacturasDia::Siguientes(int cuantas) {
    std::vector<RegFacturaDia> r;
    cuantas = std::max(cuantas, 1);
    while (!terminado_ && static_cast<int>(r.size()) < cuantas) {
        // One row more than asked tells whether the last number goes on past the page.
        const int pedidas = cuantas - static_cast<int>(r.size()) + 1;
        std::vector<RegFacturaDia> filas = dao_.FacturasDiaTras(desde_, hasta_, ultima_, pedidas);
        if (static_cast<int>(filas.size()) < pedidas) {
            terminado_ = true;
        } else {
            // The rows of the last number may go on in the next page: they are read whole there.
            const QString corte = filas.back().Texto;
            while (!filas.empty() && filas.back().Texto == corte) filas.pop_back();
            if (filas.empty()) filas = dao_.FacturasDiaTras(desde_, hasta_, corte, 0, true);
        }
        if (filas.empty()) break;
        ultima_ = filas.back().Texto;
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
    const auto extremo = [&](const char* sentido) -> long long {
        // A stored number that is no number is passed over: a few rows each time.
        QString despues;
        for (int intentos = 0; intentos < 100; ++intentos) {
            QString sql = QStringLiteral("SELECT IDFACTURA") + FiltroFacturasDia(desde, fin);
            QVariantList p{desde, fin};
            if (!despues.isEmpty()) {
                const bool sube = QLatin1String(sentido) == QLatin1String("ASC");
                sql += sube ? QStringLiteral(" AND length(IDFACTURA) >= ? AND (length(IDFACTURA) > ? OR IDFACTURA > ?)")
                            : QStringLiteral(" AND length(IDFACTURA) <= ? AND (length(IDFACTURA) < ? OR IDFACTURA < ?)");
                p << static_cast<int>(despues.size()) << static_cast<int>(despues.size()) << despues;
            }
            sql += QStringLiteral(" ORDER BY length(IDFACTURA) %1, IDFACTURA %1 LIMIT 1").arg(QLatin1String(sentido));
            auto rs = c_.QueryLista(sql, p);
            if (rs.Eof()) return 0;
            despues = rs.Texto(QStringLiteral("IDFACTURA"));
            long long n = 0;
            if (LeerNumero(despues, &n)) return n;
        }
        return 0;
    };
    return {extremo("ASC"), extremo("DESC")};
}

RegFacturaDia Dao_ConGen::FacturaDeRango(long long IdFactura, const QDate& desde, const QDate& hasta) {
    const QDate fin = hasta.isValid() ? hasta : desde;
    if (!desde.isValid()) return {};
    auto filas = FacturasDiaTras(desde, fin, QString::number(IdFactura), 0, true);
    return filas.empty() ? RegFacturaDia{} : filas.front();
}

std::vector<RegFacturaCredito> Dao_ConGen::ListaFacturasCredito(const QDate& desde, const QDate& hasta) {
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
