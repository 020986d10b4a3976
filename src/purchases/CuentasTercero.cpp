/*
 * Turns the open and the settled account entries of a third party, read through DAO_CxPg, into
 * in-memory recordsets whose dates and amounts are already formatted for a grid. CuentaPersonal
 * also adds up the balance and puts its sign into words, and ColorSaldo gives the colour for that
 * sign.
 */
#include "CuentasTercero.h"

#include "base/RangoConsulta.h"
#include "base/ModuleUtilidades.h"
#include "parties/DAO_CxPg.h"

using plataforma::Recordset;

namespace CuentasTercero {

namespace {
// An in-memory recordset the report grid loads like any other.
Recordset Memoria(const QStringList& columnas, std::vector<plataforma::Fila> filas) {
    // Values match columns by position, so each row must list its cells in the order of
    // `columnas`; no connection stands behind the result.
    plataforma::ResultadoConsulta datos;
    datos.columnas = columnas;
    datos.filas = std::move(filas);
    return Recordset(nullptr, std::move(datos), {}, {});
}

QString Dia(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
} // namespace

EstadoCuenta CuentaPersonal(int idtercero, const QDate& hasta) {
    EstadoCuenta e;
    Recordset rs = DAO_CxPg().CuentaTercero(idtercero, Dia(hasta));
    std::vector<plataforma::Fila> filas;
    for (; !rs.Eof(); rs.MoveNext()) {
        const Moneda valor = Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
        // Added as Moneda before formatting, so the two decimals of the cells have no effect on
        // the balance.
        e.saldo = e.saldo + valor;
        filas.push_back({rs.Campo(QStringLiteral("IDCOMANDA")), rs.Campo(QStringLiteral("IDEMPLEADO")),
                         Dia(rs.Fecha(QStringLiteral("FECHA"))), rs.Campo(QStringLiteral("CONCEPTO")),
                         FormatoMoneda(valor, 2), rs.Campo(QStringLiteral("SUPERVISOR")), rs.Campo(QStringLiteral("HORA"))});
    }
    e.filas = Memoria({QStringLiteral("idcomanda"), QStringLiteral("idempleado"), QStringLiteral("fecha"),
                       QStringLiteral("concepto"), QStringLiteral("valor"), QStringLiteral("supervisor"), QStringLiteral("hora")},
                      std::move(filas));
    if (e.saldo > Moneda()) e.rotuloSaldo = QStringLiteral("Saldo en contra del Proveedor");
    else if (e.saldo < Moneda()) e.rotuloSaldo = QStringLiteral("Saldo a Favor del Proveedor");
    return e;
}

Recordset HistoricoCerradas(int idtercero, const QDate& desde, const QDate& hasta) {
    // Comes first, so that a range it refuses does not reach the query.
    RangoConsulta::Exigir(desde, hasta);
    Recordset rs = DAO_CxPg().getCuentaCerradaTercero(idtercero, Dia(desde), Dia(hasta));
    std::vector<plataforma::Fila> filas;
    for (; !rs.Eof(); rs.MoveNext())
        filas.push_back({Dia(rs.Fecha(QStringLiteral("FECHA"))), rs.Campo(QStringLiteral("CONCEPTO")),
                         FormatoPesos(Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALORES"))), 2),
                         rs.Campo(QStringLiteral("TIPO"))});
    return Memoria({QStringLiteral("FECHA"), QStringLiteral("CONCEPTO"), QStringLiteral("VALORES"), QStringLiteral("TIPO")},
                   std::move(filas));
}

// A balance of exactly 0 gives a default QColor, whose isValid() is false, so the caller can tell
// that there is no colour to paint.
QColor ColorSaldo(const Moneda& saldo) {
    if (saldo > Moneda()) return QColor(128, 255, 128);
    if (saldo < Moneda()) return QColor(255, 0, 0);
    return {};
}

} // namespace CuentasTercero
