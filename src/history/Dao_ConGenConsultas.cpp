// Lookups of the invoice history: the invoices of a range of days, the credit invoices of the
// accounts register, and the date and customer of an invoice number.
#include "Dao_ConGen.h"

#include "base/clsConnAdmin.h"
#include "base/ConceptosFila.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace {
// A stored invoice number read as a number; false when it is none.
bool LeerNumero(const QString& texto, long long* n) {
    bool ok = false;
    *n = texto.trimmed().toLongLong(&ok);
    return ok;
}
} // namespace

std::vector<RegFacturaDia> Dao_ConGen::FacturasDia(const QDate& desde, const QDate& hasta) {
    const QDate fin = hasta.isValid() ? hasta : desde;
    std::vector<RegFacturaDia> r;
    if (!desde.isValid()) return r;
    std::map<std::tuple<long long, QString, QDate>, size_t> indice;
    auto rs = c_.Query(QStringLiteral("SELECT IDFACTURA, IDMESA, BIMP, IMPVR, HORA, FECHA FROM CONGEN WHERE CONCEPTO = ? "
                                      "AND COALESCE(VALOR, 0) <> 0 AND BIMP IS NOT NULL AND FECHA >= ? AND FECHA <= ? "
                                      "ORDER BY IDCOMANDA"),
                       conceptos::kVentas, desde, fin);
    for (; !rs.Eof(); rs.MoveNext()) {
        long long id = 0;
        if (!LeerNumero(rs.Texto(QStringLiteral("IDFACTURA")), &id)) continue;
        const QString mesa = rs.Texto(QStringLiteral("IDMESA"));
        const QDate fecha = rs.Fecha(QStringLiteral("FECHA"));
        auto [it, nueva] = indice.try_emplace({id, mesa, fecha}, r.size());
        if (nueva) r.push_back({id, mesa, {}, {}, {}, {}, fecha});
        auto& f = r[it->second];
        const Moneda base = Moneda::DesdeVariant(rs.Campo(QStringLiteral("BIMP")));
        const Moneda impuesto = Moneda::DesdeVariant(rs.Campo(QStringLiteral("IMPVR")));
        f.SubTotal += base;
        f.Impuesto += impuesto;
        f.Total += base + impuesto;
        f.Hrs = std::max(f.Hrs, rs.Texto(QStringLiteral("HORA")).left(8));
    }
    std::sort(r.begin(), r.end(), [](const RegFacturaDia& a, const RegFacturaDia& b) {
        return std::tie(a.Id, a.Mesa, a.Fecha) < std::tie(b.Id, b.Mesa, b.Fecha);
    });
    return r;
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
