// Monthly totals: the month close of the day closing and the rebuild of three months.
#include "DAO_Rvent.h"
#include "GruposRvent.h"

#include "base/FechaDeTrabajo.h"
#include "base/Moneda.h"
#include "base/clsConnAdmin.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

QDate UltimoDia(int mes, int anio) {
    const QDate primero(anio, mes, 1);
    if (mes < 1 || mes > 12 || !primero.isValid()) throw std::out_of_range("mes o anio fuera de rango");
    return primero.addMonths(1).addDays(-1);
}

} // namespace

bool DAO_Rvent::setCierreMes(int Mes, int anio) {
    const QDate u = UltimoDia(Mes, anio);
    const QDate primero(u.year(), u.month(), 1);
    // Totals of a month are written once: the previous month's rows no longer change, and a
    // second closing on the 1st would count the whole month twice.
    if (!c_.Query(QStringLiteral("SELECT 1 AS hay FROM RVMes WHERE FECHA >= ? AND FECHA <= ? LIMIT 1"), primero, u).Eof()) return false;

    AgrupacionRvent g;
    for (auto rs = c_.Query(QStringLiteral("SELECT CONCEPTO, NOMBREPRODUCTO, CANTIDAD, VALOR, CODIGO, CODIGOC FROM Rvent "
                                           "WHERE FECHA >= ? AND FECHA <= ? ORDER BY ID"),
                            primero, u);
         !rs.Eof(); rs.MoveNext()) {
        auto& x = g.de({rs.Campo(QStringLiteral("CONCEPTO")), rs.Campo(QStringLiteral("NOMBREPRODUCTO")),
                        rs.Campo(QStringLiteral("CODIGO")), rs.Campo(QStringLiteral("CODIGOC"))});
        x.cantidad += rs.Real(QStringLiteral("CANTIDAD"));
        x.valor += Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
    }
    auto& grupos = g.grupos();
    std::stable_sort(grupos.begin(), grupos.end(), [](const GrupoRvent& a, const GrupoRvent& b) {
        return a.claves.value(0).toString().toCaseFolded() < b.claves.value(0).toString().toCaseFolded();
    });
    for (const auto& x : grupos)
        InsertarFila(c_, QStringLiteral("RVMes"),
                     {QStringLiteral("CONCEPTO"), QStringLiteral("NOMBREPRODUCTO"), QStringLiteral("CANTIDAD"), QStringLiteral("VALOR"),
                      QStringLiteral("FECHA"), QStringLiteral("CODIGO"), QStringLiteral("CODIGOC")},
                     {x.claves.value(0), x.claves.value(1), x.cantidad, x.valor.aVariant(), u, x.claves.value(2), x.claves.value(3)});
    return true;
}

int DAO_Rvent::ReconstruirRVMes() {
    const int anio = FechaDeTrabajo().FechaSistema.year();
    int filas = 0;
    for (int mes = 7; mes <= 9; ++mes) {
        const QDate u = UltimoDia(mes, anio);
        // Names compare exactly here: two spellings of one product give two rows.
        AgrupacionRvent g(true);
        for (auto rs = c_.Query(QStringLiteral("SELECT CONCEPTO, NOMBREPRODUCTO, CANTIDAD, VALOR FROM Rvent WHERE FECHA >= ? AND FECHA <= ? "
                                               "AND CONCEPTO IS NOT NULL ORDER BY CONCEPTO, NOMBREPRODUCTO, FECHA, ID"),
                                QDate(anio, mes, 1), u);
             !rs.Eof(); rs.MoveNext()) {
            const QString concepto = rs.Texto(QStringLiteral("CONCEPTO"));
            // Stock rows ("Inventario ...", in any letter case) are no sales of the month.
            if (concepto.left(10).compare(QLatin1String("Inventario"), Qt::CaseInsensitive) == 0) continue;
            auto& x = g.de({concepto, rs.Texto(QStringLiteral("NOMBREPRODUCTO"))});
            // Whole numbers after every row, a half going to the even one, as the totals always were.
            x.cantidad = std::nearbyint(x.cantidad + rs.Real(QStringLiteral("CANTIDAD")));
            x.valor = (x.valor + Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")))).PesosPar();
        }
        for (const auto& x : g.grupos()) {
            InsertarFila(c_, QStringLiteral("RVMes"),
                         {QStringLiteral("CONCEPTO"), QStringLiteral("NOMBREPRODUCTO"), QStringLiteral("CANTIDAD"), QStringLiteral("VALOR"),
                          QStringLiteral("FECHA")},
                         {x.claves.value(0), x.claves.value(1), x.cantidad, x.valor.aVariant(), u});
            ++filas;
        }
    }
    return filas;
}
