// The month close of the accounting screen: one closing-balance row per account and month,
// the only source of the statements. The whole close is one transaction, so a failure half
// way leaves the ledger as it was and a repeat gives the same rows.
#include "chart/DAO_Konta.h"

#include "base/Moneda.h"

#include <map>
#include <QDate>
#include <QString>

namespace {

// The closing row's date: the month's last day.
QDate UltimoDia(int anio, int mes) { return QDate(anio, mes, 1).addMonths(1).addDays(-1); }

struct CuentaMes {
    QString concepto;  // of the account's first row of the month
    Moneda debito, credito;
};

} // namespace

DAO_Konta::ResultadoCierreMes DAO_Konta::CerrarMesesAnio(const QDate& fechaSistema) {
    ResultadoCierreMes r;
    const int anio = fechaSistema.year();
    const QString cierre = QString::fromLatin1(kSaldoAlCierre);
    auto tx = c().Transaccion();
    for (int mes = 1; mes <= fechaSistema.month(); ++mes) {
        const RangoFechas rango = RangoFechas::Mes(anio, mes);
        // Rows of an earlier close of this month are replaced, never added to.
        c().Ejecutar(QStringLiteral("DELETE FROM Konta WHERE ") + RangoFechas::Condicion() + QStringLiteral(" AND CONCEPTO = ?"),
                     rango.desde, rango.hasta, cierre);
        // Codes are whole numbers: the map groups 0110 and 110 as the engine stored them, once.
        std::map<long long, CuentaMes> cuentas;
        bool hayFilas = false;
        for (auto rs = c().Query(QStringLiteral("SELECT CODIGO, CONCEPTO, DEBITO, CREDITO FROM Konta WHERE ") + RangoFechas::Condicion() +
                                     QStringLiteral(" ORDER BY CODIGO, IDKONTA"),
                                 rango.desde, rango.hasta);
             !rs.Eof(); rs.MoveNext()) {
            hayFilas = true;
            const long long codigo = rs.Entero(QStringLiteral("CODIGO"));
            auto [it, nueva] = cuentas.try_emplace(codigo);
            if (nueva) it->second.concepto = rs.Texto(QStringLiteral("CONCEPTO"));
            // An empty amount counts as nothing; sums are exact, never rounded per row.
            it->second.debito += Moneda::DesdeVariant(rs.Campo(QStringLiteral("DEBITO")));
            it->second.credito += Moneda::DesdeVariant(rs.Campo(QStringLiteral("CREDITO")));
        }
        if (!hayFilas) continue;
        ++r.meses;
        c().Ejecutar(QStringLiteral("UPDATE Konta SET ID = 99 WHERE ") + RangoFechas::Condicion(), rango.desde, rango.hasta);
        const QDate fecha = UltimoDia(anio, mes);
        for (const auto& [codigo, cuenta] : cuentas) {
            const Moneda neto = cuenta.debito - cuenta.credito;
            if (neto.EsCero()) continue;
            const Moneda debito = neto > Moneda() ? neto : Moneda();
            const Moneda credito = neto < Moneda() ? -neto : Moneda();
            c().Ejecutar(QStringLiteral("INSERT INTO Konta (ID, FECHA, CODIGO, NOMBRE, DEBITO, CREDITO, CONCEPTO) "
                                        "VALUES (99, ?, ?, ?, ?, ?, ?)"),
                         fecha, codigo, cuenta.concepto, debito, credito, cierre);
            ++r.filasCierre;
        }
    }
    tx.confirmar();
    return r;
}
