// The purchase history of one item (today's journal and the closed days) and what was bought
// from one supplier. Unit prices are computed here so that a quantity of 0 skips the division
// instead of failing the whole read.
#include "Dao_ConGen.h"

#include "base/Moneda.h"
#include "base/clsConnAdmin.h"
#include "base/ConceptosFila.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

using plataforma::Recordset;

namespace {
// Each row must hold its values in the order of columnas, since nothing here pairs them by name.
Recordset MemoriaCompras(const QStringList& columnas, std::vector<plataforma::Fila> filas) {
    plataforma::ResultadoConsulta datos;
    datos.columnas = columnas;
    datos.filas = std::move(filas);
    return Recordset(nullptr, std::move(datos), {}, {});
}

struct Compra {
    QDate fecha;
    double cantidad = 0;
    Moneda precio;  // without tax
};

// Appends without clearing, so successive calls gather several reads into one list. The price kept
// is VALOR less IMPVR for the whole line, not for one unit.
void Leer(Recordset& rs, std::vector<Compra>& compras) {
    for (; !rs.Eof(); rs.MoveNext())
        compras.push_back({rs.Fecha(QStringLiteral("FECHA")), rs.Real(QStringLiteral("CANTIDAD")),
                           Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR"))) - Moneda::DesdeVariant(rs.Campo(QStringLiteral("IMPVR")))});
}
} // namespace

Recordset Dao_ConGen::HistoricoCompras(const QString& nombre, const QString&) {
    const QString columnas = QStringLiteral("SELECT FECHA, CANTIDAD, VALOR, IMPVR FROM %1 WHERE NOMBREPRODUCTO = ? "
                                            "AND CONCEPTO IN (?, ?) ");
    std::vector<Compra> compras;
    auto hoy = c_.Query(columnas.arg(QStringLiteral("ComanCyG")) + QStringLiteral("ORDER BY IDCOMANDA"), nombre,
                      conceptos::kComprasGastos, conceptos::kTrasladoEfectivo);
    Leer(hoy, compras);
    // The 30 copied last are the item's most recent purchases of the closed days.
    auto historia = c_.Query(columnas.arg(QStringLiteral("CONGEN")) + QStringLiteral("ORDER BY IDCOMANDA DESC LIMIT 30"), nombre,
                             conceptos::kComprasGastos, conceptos::kTrasladoEfectivo);
    Leer(historia, compras);
    // Newest date first. Being stable, the sort keeps the read order within a date: today's
    // journal by rising IDCOMANDA, then the closed days by falling IDCOMANDA.
    std::stable_sort(compras.begin(), compras.end(), [](const Compra& a, const Compra& b) { return a.fecha > b.fecha; });
    std::set<std::tuple<QDate, double, Moneda>> vistas;
    std::vector<plataforma::Fila> filas;
    for (const Compra& c : compras) {
        // A purchase with the same date, quantity and price as an earlier one is listed once,
        // whether the repeat comes from the same table or from the other.
        if (!vistas.insert({c.fecha, c.cantidad, c.precio}).second) continue;
        // The price covers the whole line, so 30000 for a quantity of 4 shows 7500 a unit. With
        // quantity 0 the cell is an empty text and the row is still listed.
        const QVariant unitario =
            c.cantidad == 0 ? QVariant(QString()) : QVariant(FormatoPesos(Moneda::DesdeDouble(c.precio.aDouble() / c.cantidad), 2));
        filas.push_back({c.fecha, c.cantidad, FormatoPesos(c.precio, 2), unitario});
    }
    return MemoriaCompras({QStringLiteral("Fecha"), QStringLiteral("CANTIDAD"), QStringLiteral("PRECIO"), QStringLiteral("Valor Unitario")},
                   std::move(filas));
}

Recordset Dao_ConGen::getProveedorInsumoRs(int idtercero, const QDate& desde, const QDate& hasta) {
    // TERCERO is text, so the id is compared as its digits, through the same expression the
    // CONGEN_TERCERO_TEXTO index is built on. Both dates are included, and today's journal is not
    // read.
    auto rs = c_.Query(QStringLiteral("SELECT NOMBREPRODUCTO, VALOR, CANTIDAD FROM CONGEN WHERE CONCEPTO = ? "
                                      "AND FECHA >= ? AND FECHA <= ? AND (TERCERO || '') = ? ORDER BY NOMBREPRODUCTO, IDCOMANDA"),
                       conceptos::kComprasGastos, desde, hasta, QString::number(idtercero));
    struct Suma {
        Moneda total, unitario;
        long long facturas = 0;
    };
    // Keyed by name, so the result comes out in QString order whatever collation the database
    // sorted by.
    std::map<QString, Suma> grupos;
    for (; !rs.Eof(); rs.MoveNext()) {
        Suma& s = grupos[rs.Texto(QStringLiteral("NOMBREPRODUCTO"))];
        const Moneda valor = Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
        const double cantidad = rs.Real(QStringLiteral("CANTIDAD"));
        s.total += valor;
        // Adds up unit prices, it does not average them: lines of 10000 for 2 and 18000 for 3
        // leave 5000 + 6000 = 11000. VALOR is taken whole here, without subtracting IMPVR. A line
        // of quantity 0 still counts in the total and in facturas, which counts lines.
        if (cantidad != 0) s.unitario += Moneda::DesdeDouble(valor.aDouble() / cantidad);
        ++s.facturas;
    }
    std::vector<plataforma::Fila> filas;
    for (const auto& [nombre, s] : grupos) filas.push_back({nombre, s.total.aVariant(), s.unitario.aVariant(), s.facturas});
    return MemoriaCompras({QStringLiteral("NOMBREPRODUCTO"), QStringLiteral("TOTAL"), QStringLiteral("UNITARIO"), QStringLiteral("FACTURAS")},
                   std::move(filas));
}
