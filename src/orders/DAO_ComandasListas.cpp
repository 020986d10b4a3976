// The open-account lists of the order screens and the day's sales figure.
#include "DAO_Comandas.h"
#include "base/TipoCuenta.h"
#include "ComunComandas.h"

#include "base/Module1.h"
#include "base/clsConnAdmin.h"
#include "base/EstadosRegistro.h"

#include <cstdlib>
#include <map>

namespace {
using estados::kPendiente;

// The service-day key of a time in seconds: hours before 05:00 come after the evening.
int SegundoDiaServicio(const QTime& t) {
    // Works in whole seconds. 22:00 gives 79200, and 00:30 gives 1800 + 86400 = 88200, so it sorts
    // after the evening. 05:00 itself is not shifted and gives 18000, the lowest key.
    const int s = t.msecsSinceStartOfDay() / 1000;
    return t.hour() < 5 ? s + 24 * 3600 : s;
}
} // namespace

// Folds the open rows into one entry per account, marked as printed when at least one of its rows
// has a positive count.
std::vector<clsMesa> DAO_Comandas::getMesasPendientes() {
    auto rs = c_.Query(QStringLiteral("SELECT IDMESA, OK FROM Comandas WHERE ESTADO = ? ORDER BY IDMESA, IDCOMANDA"), kPendiente);
    std::vector<clsMesa> r;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString id = rs.Texto(QStringLiteral("IDMESA"));
        // Comparing with the last entry alone is enough because the query sorts by IDMESA, which
        // keeps the rows of an account together. Another order would produce repeated accounts.
        if (r.empty() || r.back().Nombre != id) r.push_back({id, false, true, 0});
        if (ValorNumerico(rs.Texto(QStringLiteral("OK"))) > 0) r.back().Impresa = true;
    }
    return r;
}

// Lists the open counter accounts by number, each with the time of its first row.
std::vector<RegLineaFactura> DAO_Comandas::getMostradorPendientes() {
    auto rs = c_.Query(QStringLiteral("SELECT IDMESA, HORA FROM Comandas WHERE ESTADO = ? ORDER BY IDCOMANDA"), kPendiente);
    std::map<int, QString> cuentas;  // ordered by account number
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString id = rs.Texto(QStringLiteral("IDMESA"));
        if (!EsNumerico(id)) continue;
        if (TipoDeCuenta(id) != TipoCuenta::Mostrador) continue;
        const int m = NumeroEnSuTipo(id);
        // Rows arrive in entry order and only the first one sets the time, so later lines do not
        // move it.
        if (!cuentas.count(m)) cuentas[m] = rs.Texto(QStringLiteral("HORA"));
    }
    std::vector<RegLineaFactura> r;
    for (const auto& [m, hora] : cuentas) {
        RegLineaFactura l;
        // This is the number within the account type, as NumeroEnSuTipo gives it, and not the
        // IDMESA text read from the table.
        l.IdMesa = QString::number(m);
        l.Hora = hora;
        r.push_back(std::move(l));
    }
    return r;
}

std::vector<RegLineaFactura> DAO_Comandas::getDomiciliosPendientes() {
    const int ahora = Module1::MinutosDiaServicio();
    auto rs = c_.Query(QStringLiteral("SELECT IDMESA, TDM, IDPRODUCTO, MESERO FROM Comandas WHERE ESTADO = ? ORDER BY IDCOMANDA"),
                       kPendiente);
    // Collects one delivery account: the smallest TDM, the smallest IDPRODUCTO and the MESERO that
    // sorts last. `primera` is needed because the starting zeros would otherwise win every minimum
    // against positive values.
    struct Dom { double t = 0, id = 0; QString m; bool primera = true; };
    std::map<int, Dom> doms;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString id = rs.Texto(QStringLiteral("IDMESA"));
        if (!EsNumerico(id)) continue;
        if (TipoDeCuenta(id) != TipoCuenta::Domicilio) continue;
        Dom& d = doms[NumeroEnSuTipo(id)];
        const double t = rs.Real(QStringLiteral("TDM")), p = rs.Real(QStringLiteral("IDPRODUCTO"));
        const QString me = rs.Texto(QStringLiteral("MESERO"));
        if (d.primera) d = {t, p, me, false};
        else {
            d.t = std::min(d.t, t);
            d.id = std::min(d.id, p);
            if (me > d.m) d.m = me;
        }
    }
    std::vector<RegLineaFactura> r;
    for (const auto& [num, d] : doms) {
        RegLineaFactura l;
        l.IdMesa = QString::number(num);
        const int t = static_cast<int>(d.t);
        // Minutes since the smallest TDM, with 1 as the least for a positive one: at minute 600 a
        // TDM of 580 gives 20, and 600 gives 1. A TDM of 0 or less is passed on unchanged.
        l.Minutos = t > 0 ? (ahora - t == 0 ? 1 : ahora - t) : t;
        // The distance between the time since IDPRODUCTO and Minutos. At minute 600, with
        // IDPRODUCTO 570 and Minutos 20, it is 30 - 20 = 10; with a TDM of 0 it is the full 30.
        l.IdPedido = std::abs((ahora - static_cast<int>(d.id)) - l.Minutos);
        l.Mesero = d.m;
        r.push_back(std::move(l));
    }
    return r;
}

// Gives one entry per open row, not per table, so an account with three lines appears three times.
std::vector<RegTresTextos> DAO_Comandas::getEstadoMesas() {
    auto rs = c_.Query(QStringLiteral("SELECT IDMESA, OK, DETALLE1 FROM Comandas WHERE ESTADO = ? ORDER BY IDCOMANDA"), kPendiente);
    std::vector<RegTresTextos> r;
    for (; !rs.Eof(); rs.MoveNext()) {
        RegTresTextos t;
        t.Texto1 = rs.Texto(QStringLiteral("IDMESA"));
        if (rs.Texto(QStringLiteral("OK")) != QStringLiteral("0")) {
            t.Texto2 = QStringLiteral("cuenta");
            t.Texto3 = rs.Texto(QStringLiteral("DETALLE1"));
        } else {
            t.Texto2 = QStringLiteral("ocumpada");
        }
        r.push_back(std::move(t));
    }
    return r;
}

int DAO_Comandas::getOcupacionClientes() {
    auto rs = c_.Query(QStringLiteral("SELECT DETALLE2 FROM Comandas WHERE ESTADO = ?"), kPendiente);
    double s = 0;
    for (; !rs.Eof(); rs.MoveNext()) s += ValorNumerico(rs.Texto(QStringLiteral("DETALLE2")));
    // The sum is kept with decimals and cut to a whole number only at the end.
    return static_cast<int>(s);
}

// Grouping leaves one record per account, so the record count is the number of accounts with at
// least one open sales line.
int DAO_Comandas::getOcupacionMesa() {
    auto rs = c_.Query(QStringLiteral("SELECT IDMESA FROM Comandas WHERE ESTADO = ? AND CONCEPTO = ? GROUP BY IDMESA"), kPendiente,
                       conceptos::kVentas);
    return static_cast<int>(rs.RecordCount());
}

// The hour filter compares service-day times with their seconds, so rows after midnight come
// after an evening hour, and "00:00:00" (the hand-over's "since the day began") keeps all.
plataforma::Lectura DAO_Comandas::LecturaTotalVentas() {
    // Both ways of totalling add amounts without their sign: -5000 and 5000 make 10000. A change
    // to this sum must be repeated in the loop of totalVentas.
    return {QStringLiteral("SELECT SUM(ABS(VALOR)) AS precio FROM Comandas WHERE CONCEPTO = ?"), {conceptos::kVentas}};
}

Moneda DAO_Comandas::totalVentas(const QString& Hora) {
    const QTime desde = LeerHora(Hora);
    // A time that cannot be read is treated like midnight, and the database adds up all sales rows
    // without looking at HORA.
    if (!desde.isValid() || desde == QTime(0, 0)) {
        const plataforma::Lectura lectura = LecturaTotalVentas();
        auto rs = c_.QueryLista(lectura.sql, lectura.parametros);
        return rs.Eof() ? Moneda() : Moneda::DesdeVariant(rs.Campo(QStringLiteral("precio")));
    }
    auto rs = c_.Query(QStringLiteral("SELECT VALOR, HORA FROM Comandas WHERE CONCEPTO = ?"), conceptos::kVentas);
    const int limite = SegundoDiaServicio(desde);
    Moneda s;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QTime h = LeerHora(rs.Texto(QStringLiteral("HORA")));
        // The limit itself is excluded: with 22:00:00 a sale at 22:00:00 is left out and one at
        // 22:00:01 counts. Rows without a readable time cannot be placed and are skipped.
        if (!h.isValid() || SegundoDiaServicio(h) <= limite) continue;
        const Moneda v = Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
        s += v < Moneda() ? -v : v;
    }
    return s;
}
