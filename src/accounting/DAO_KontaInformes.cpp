// What the accounting screen reads of the ledger: the month-by-month statements over the
// closing rows, an account's statement of one month, the voucher of one day, the unbalanced
// days of a month and the accounts of a month. Reads only.
#include "chart/DAO_Konta.h"
#include "LogicaRMes.h"

#include "base/PatronLike.h"
#include "history/Pivote.h"

#include <set>

namespace {

const QString kMeses[12] = {QStringLiteral("Ene"), QStringLiteral("Feb"), QStringLiteral("Mar"), QStringLiteral("Abr"),
                            QStringLiteral("May"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Ago"),
                            QStringLiteral("Sep"), QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dic")};

// The class of an account is its first digit; the statements take ranges of classes.
QString CondicionClase(DAO_Konta::TipoEstado tipo, QVariantList& p) {
    const QString clase = QStringLiteral("substr(CAST(CODIGO AS TEXT), 1, 1)");
    switch (tipo) {
    case DAO_Konta::TipoEstado::General:
        p << QStringLiteral("4");
        return QStringLiteral(" AND ") + clase + QStringLiteral(" < ?");
    case DAO_Konta::TipoEstado::Resultados:
        p << QStringLiteral("3") << QStringLiteral("7");
        return QStringLiteral(" AND ") + clase + QStringLiteral(" > ? AND ") + clase + QStringLiteral(" < ?");
    case DAO_Konta::TipoEstado::Comprobacion:
        break;
    }
    return {};
}

// Chart codes that begin the given code, shortest first.
const QString kPrefijosPuc = QStringLiteral(
    "SELECT Codigo, Nombre FROM Puc WHERE substr(CAST(? AS TEXT), 1, length(CAST(Codigo AS TEXT))) = CAST(Codigo AS TEXT) "
    "ORDER BY length(CAST(Codigo AS TEXT))");

} // namespace

Recordset DAO_Konta::CruceEstado(TipoEstado tipo, int anio) {
    const RangoFechas rango = RangoFechas::Anio(anio);
    QVariantList p{QString::fromLatin1(kSaldoAlCierre), rango.desde, rango.hasta};
    const QString clase = CondicionClase(tipo, p);
    // Grouped by the date itself (closing rows fall on one day a month); the months are laid
    // out in C++, so both engines give the same columns.
    const QString sql = QStringLiteral("SELECT CODIGO, FECHA, SUM(COALESCE(DEBITO, 0) - COALESCE(CREDITO, 0)) AS VALOR FROM Konta "
                                       "WHERE CONCEPTO = ? AND ") +
                        RangoFechas::Condicion() + clase + QStringLiteral(" GROUP BY CODIGO, FECHA ORDER BY CODIGO, FECHA");
    pivote::Cruce cruce;
    cruce.tituloTotal = QStringLiteral("TOTAL");
    for (int m = 1; m <= 12; ++m) cruce.columnasFijas << m;
    cruce.claveColumna = pivote::MesDeFecha;
    cruce.nombreColumna = [](const QVariant& k) { return kMeses[(k.toInt() + 11) % 12]; };
    cruce.dinero = true;
    return pivote::Pivotar(c(), sql, p, cruce);
}

std::vector<DAO_Konta::FilaEstado> DAO_Konta::EstadoMensual(TipoEstado tipo, int anio) {
    std::vector<FilaEstado> filas;
    for (auto rs = CruceEstado(tipo, anio); !rs.Eof(); rs.MoveNext()) {
        FilaEstado f;
        f.codigo = QString::number(rs.Entero(QStringLiteral("CODIGO")));
        f.total = Moneda::DesdeVariant(rs.Campo(QStringLiteral("TOTAL")));
        for (int m = 0; m < 12; ++m) f.meses[m] = Moneda::DesdeVariant(rs.Campo(kMeses[m]));
        filas.push_back(std::move(f));
    }
    for (auto& f : filas) f.nombre = NombreCuentaPuc(f.codigo);
    return filas;
}

QString DAO_Konta::NombreCuentaPuc(const QString& codigo) {
    const QStringList nombres = NombresCuenta(codigo);
    return nombres.isEmpty() ? QString() : nombres.back();
}

QStringList DAO_Konta::NombresCuenta(const QString& codigo) {
    QStringList r;
    const QString cod = codigo.trimmed();
    if (cod.isEmpty()) return r;
    for (auto rs = c().Query(kPrefijosPuc, cod); !rs.Eof(); rs.MoveNext()) r << rs.Texto(QStringLiteral("Nombre"));
    return r;
}

DAO_Konta::EstadoCuentaMes DAO_Konta::EstadoCuenta(long long codigo, int anio, int mes) {
    EstadoCuentaMes r;
    const RangoFechas rango = RangoFechas::Mes(anio, mes);
    r.primerDia = rango.desde;
    r.ultimoDia = rango.hasta;
    const QString cierre = QString::fromLatin1(kSaldoAlCierre);
    // Balances of this year only: the closing rows of January to the month (before it, for
    // the opening).
    const auto saldo = [&](const QDate& hasta, bool* hay) {
        Moneda s;
        for (auto rs = c().Query(QStringLiteral("SELECT DEBITO, CREDITO FROM Konta WHERE CODIGO = ? AND CONCEPTO = ? AND ") +
                                     RangoFechas::Condicion() + QStringLiteral(" ORDER BY FECHA, IDKONTA"),
                                 codigo, cierre, QDate(anio, 1, 1), hasta);
             !rs.Eof(); rs.MoveNext()) {
            *hay = true;
            s += Moneda::DesdeVariant(rs.Campo(QStringLiteral("DEBITO")));
            s -= Moneda::DesdeVariant(rs.Campo(QStringLiteral("CREDITO")));
        }
        return s;
    };
    if (mes > 1) r.apertura = saldo(rango.desde.addDays(-1), &r.hayApertura);
    r.cierre = saldo(rango.hasta, &r.hayCierre);
    for (auto rs = c().Query(QStringLiteral("SELECT FECHA, CODIGO, CONCEPTO, DEBITO, CREDITO FROM Konta WHERE CODIGO = ? AND "
                                            "COALESCE(CONCEPTO, '') <> ? AND ") +
                                 RangoFechas::Condicion() + QStringLiteral(" ORDER BY FECHA, IDKONTA"),
                             codigo, cierre, rango.desde, rango.hasta);
         !rs.Eof(); rs.MoveNext())
        r.movimientos.push_back({rs.Fecha(QStringLiteral("FECHA")), QString::number(rs.Entero(QStringLiteral("CODIGO"))),
                                 rs.Texto(QStringLiteral("CONCEPTO")), Moneda::DesdeVariant(rs.Campo(QStringLiteral("DEBITO"))),
                                 Moneda::DesdeVariant(rs.Campo(QStringLiteral("CREDITO")))});
    return r;
}

DAO_Konta::ComprobanteDia DAO_Konta::ComprobanteDelDia(const QDate& dia) {
    ComprobanteDia r;
    const QString cierre = QString::fromLatin1(kSaldoAlCierre);
    for (auto rs = c().Query(QStringLiteral("SELECT CODIGO, NOMBRE, CONCEPTO, DEBITO, CREDITO FROM Konta WHERE FECHA = ? ORDER BY IDKONTA"),
                             dia);
         !rs.Eof(); rs.MoveNext()) {
        r.hayFilas = true;
        const QString concepto = rs.Texto(QStringLiteral("CONCEPTO"));
        // Closing rows belong to the statements. A line without a concept is still a line of
        // the day: leaving it out would show a balanced voucher as unbalanced.
        if (concepto == cierre) continue;
        LineaDia l{QString::number(rs.Entero(QStringLiteral("CODIGO"))), rs.Texto(QStringLiteral("NOMBRE")), concepto,
                   Moneda::DesdeVariant(rs.Campo(QStringLiteral("DEBITO"))), Moneda::DesdeVariant(rs.Campo(QStringLiteral("CREDITO")))};
        r.debitos += l.debito;
        r.creditos += l.credito;
        r.lineas.push_back(std::move(l));
    }
    return r;
}

std::vector<int> DAO_Konta::DiasDescuadrados(int anio, int mes, int antesDe) {
    std::vector<int> r;
    if (antesDe <= 1) return r;
    const QDate desde(anio, mes, 1);
    const QDate hasta = desde.addDays(antesDe - 2);
    std::map<int, Moneda> saldo;
    // Exact sums per day in C++: the engines' sums of REAL would round large amounts.
    for (auto rs = c().Query(QStringLiteral("SELECT FECHA, DEBITO, CREDITO FROM Konta WHERE ") + RangoFechas::Condicion() +
                                 QStringLiteral(" ORDER BY FECHA"),
                             desde, hasta);
         !rs.Eof(); rs.MoveNext()) {
        Moneda& s = saldo[rs.Fecha(QStringLiteral("FECHA")).day()];
        s += Moneda::DesdeVariant(rs.Campo(QStringLiteral("DEBITO")));
        s -= Moneda::DesdeVariant(rs.Campo(QStringLiteral("CREDITO")));
    }
    for (const auto& [dia, s] : saldo)
        if (!s.EsCero()) r.push_back(dia);
    return r;
}

std::vector<CuentaPuc> DAO_Konta::CuentasDelMes(int anio, int mes) {
    const RangoFechas rango = RangoFechas::Mes(anio, mes);
    std::vector<CuentaPuc> r;
    std::set<long long> vistas;
    // Each account under the chart's name; a line's own text is a third party or a note, and
    // names the account only when the chart lacks it.
    for (auto rs = c().Query(QStringLiteral("SELECT CODIGO, COALESCE((SELECT P.Nombre FROM Puc P WHERE P.Codigo = Konta.CODIGO), NOMBRE) "
                                            "AS NOMBRE FROM Konta WHERE ") +
                                 RangoFechas::Condicion() + QStringLiteral(" AND COALESCE(CONCEPTO, '') <> ? ORDER BY IDKONTA"),
                             rango.desde, rango.hasta, QString::fromLatin1(kSaldoAlCierre));
         !rs.Eof(); rs.MoveNext()) {
        const long long codigo = rs.Entero(QStringLiteral("CODIGO"));
        if (!vistas.insert(codigo).second) continue;
        QString nombre = rs.Texto(QStringLiteral("NOMBRE"));
        if (codigo == 62) nombre = QStringLiteral("Compras");
        else if (codigo == 5) nombre = QStringLiteral("Gastos");
        r.push_back({QString::number(codigo), nombre});
    }
    return r;
}

std::vector<CuentaPuc> DAO_Konta::BuscarCuentasMes(const QString& texto, int anio, int mes, int limite) {
    // The search looks among the accounts the month's listing shows, under the names it shows
    // them by: a line's own text (a third party, a note) is no account's name.
    const QString buscado = texto.toUpper();
    std::vector<CuentaPuc> r;
    for (const CuentaPuc& cuenta : CuentasDelMes(anio, mes)) {
        if (static_cast<int>(r.size()) >= limite) break;
        if ((cuenta.nombre + cuenta.codigo).toUpper().contains(buscado)) r.push_back(cuenta);
    }
    return r;
}

DAO_Konta::EstadoCuentaMes DAO_Konta::AuxiliarCuenta(long long codigo, const QDate& fechaCierre) {
    EstadoCuentaMes r;
    const QString cierre = QString::fromLatin1(kSaldoAlCierre);
    for (auto rs = c().Query(QStringLiteral("SELECT DEBITO, CREDITO FROM Konta WHERE CODIGO = ? AND CONCEPTO = ? AND FECHA = ?"), codigo,
                             cierre, fechaCierre);
         !rs.Eof(); rs.MoveNext()) {
        r.hayApertura = true;
        r.apertura += Moneda::DesdeVariant(rs.Campo(QStringLiteral("DEBITO")));
        r.apertura -= Moneda::DesdeVariant(rs.Campo(QStringLiteral("CREDITO")));
    }
    const QDate siguiente = LogicaRMes::DiaAuxiliar(fechaCierre);
    const RangoFechas rango = RangoFechas::Mes(siguiente.year(), siguiente.month());
    r.primerDia = siguiente;
    r.ultimoDia = rango.hasta;
    Moneda neto;
    for (auto rs = c().Query(QStringLiteral("SELECT FECHA, CODIGO, CONCEPTO, DEBITO, CREDITO FROM Konta WHERE CODIGO = ? AND "
                                            "COALESCE(CONCEPTO, '') <> ? AND ") +
                                 RangoFechas::Condicion() + QStringLiteral(" ORDER BY FECHA, IDKONTA"),
                             codigo, cierre, siguiente, rango.hasta);
         !rs.Eof(); rs.MoveNext()) {
        MovimientoCuenta m{rs.Fecha(QStringLiteral("FECHA")), QString::number(codigo), rs.Texto(QStringLiteral("CONCEPTO")),
                           Moneda::DesdeVariant(rs.Campo(QStringLiteral("DEBITO"))), Moneda::DesdeVariant(rs.Campo(QStringLiteral("CREDITO")))};
        neto += m.debito - m.credito;
        r.movimientos.push_back(std::move(m));
    }
    r.cierre = r.apertura + neto;
    return r;
}
