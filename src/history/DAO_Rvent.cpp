// The row writer and reader of the results history.
#include "DAO_Rvent.h"
#include "TurnoCierre.h"
#include "GruposRvent.h"

#include "base/ConexionEstacion.h"
#include "base/EstadoCompartido.h"
#include "base/FechaDeTrabajo.h"
#include "base/Moneda.h"
#include "base/Reloj.h"
#include "base/clsConnAdmin.h"
#include "base/ConceptosFila.h"

#include <QTime>
#include <vector>

DAO_Rvent::DAO_Rvent() : c_(ConexionBD()) {}
// Only a reference is kept: the connection must outlive this object.
DAO_Rvent::DAO_Rvent(clsConnAdmin& conexion) : c_(conexion) {}

namespace {

// The values of one row as RegistrarMovimiento writes them. The working date, not the
// record's: a closing after midnight still dates its own day.
QVariantList ValoresRvent(const RegMovimientoRvent& mov, double item) {
    // The values stand in the order of kColumnasRvent, and nothing but position ties them
    // together, so a change to one list needs the same change in the other. An empty product name
    // is stored as a single blank.
    return {mov.NombreProducto.isEmpty() ? QStringLiteral(" ") : mov.NombreProducto, mov.Valor.aVariant(), mov.SubTotal.aVariant(),
            mov.Concepto, FechaDeTrabajo().FechaSistema, mov.Cantidad, Reloj::HoraActual().toString(QStringLiteral("HH:mm:ss")), item,
            mov.Codigo};
}

// Both writers take their columns from here. A new column also needs its value in ValoresRvent and
// one more question mark in RegistrarMovimiento.
const QStringList kColumnasRvent = {QStringLiteral("NOMBREPRODUCTO"), QStringLiteral("VALOR"), QStringLiteral("SUBTOTAL"),
                                    QStringLiteral("CONCEPTO"),       QStringLiteral("FECHA"), QStringLiteral("CANTIDAD"),
                                    QStringLiteral("HORA"),           QStringLiteral("ITEM"),  QStringLiteral("CODIGO")};

} // namespace

long long DAO_Rvent::RegistrarMovimiento(const RegMovimientoRvent& mov, double item) {
    // RETURNING makes the insert answer with the new row's ID, so no second query is needed to
    // learn it.
    return c_.QueryLista(QStringLiteral("INSERT INTO Rvent (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING ID")
                             .arg(kColumnasRvent.join(QStringLiteral(", "))),
                         ValoresRvent(mov, item))
        .Entero(QStringLiteral("ID"));
}

void DAO_Rvent::RegistrarMovimientos(const std::vector<std::pair<RegMovimientoRvent, double>>& movs) {
    std::vector<QVariantList> filas;
    filas.reserve(movs.size());
    // Each pair carries a movement and its item number. The working date and the time are read
    // again for each row, so the times within one batch can differ.
    for (const auto& [mov, item] : movs) filas.push_back(ValoresRvent(mov, item));
    InsertarFilas(c_, QStringLiteral("Rvent"), kColumnasRvent, filas);
}

std::vector<RegMovimientoRvent> DAO_Rvent::ListaMovimientos() {
    std::vector<RegMovimientoRvent> v;
    // Reads the whole table, with no date limit, in order of ID.
    for (auto rs = c_.Query(QStringLiteral("SELECT * FROM Rvent ORDER BY ID")); !rs.Eof(); rs.MoveNext()) {
        RegMovimientoRvent m;
        m.Id = static_cast<int>(rs.Entero(QStringLiteral("ID")));
        m.NombreProducto = rs.Texto(QStringLiteral("NOMBREPRODUCTO"));
        m.Cantidad = static_cast<int>(rs.Entero(QStringLiteral("CANTIDAD")));
        // A null code is read as "0", while an empty one stays empty.
        m.Codigo = rs.EsNulo(QStringLiteral("CODIGO")) ? QStringLiteral("0") : rs.Texto(QStringLiteral("CODIGO"));
        m.Concepto = rs.Texto(QStringLiteral("CONCEPTO"));
        // COSTO, like TERCERO below, is not among the columns the writers above fill in.
        m.Costo = Moneda::DesdeVariant(rs.Campo(QStringLiteral("COSTO")));
        m.Fecha = rs.Fecha(QStringLiteral("FECHA"));
        m.Hora = rs.Texto(QStringLiteral("HORA"));
        m.SubTotal = Moneda::DesdeVariant(rs.Campo(QStringLiteral("SUBTOTAL")));
        m.Tercero = rs.Texto(QStringLiteral("TERCERO"));
        m.Valor = Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
        v.push_back(std::move(m));
    }
    return v;
}

plataforma::Lectura LecturaHoraCierreParcial(const QDate& fecha) {
    // Every closing leaves the till's new balance in the history; the ledger may mark its time.
    // Their count numbers the shifts of the date.
    const QVariantList clave = {ValorSql(fecha), ValorSql(QStringLiteral("Efectivo")), ValorSql(QStringLiteral("Nuevo Saldo"))};
    // The outer query takes the time of the closing with the highest ID, the inner one counts all
    // closings of the date. Both filter on the same three values, which is why the key is passed
    // twice. On a date without closings the result is no row at all, not a row with a count of 0.
    return {QStringLiteral("SELECT HORA, (SELECT COUNT(*) FROM Rvent WHERE FECHA = ? AND CONCEPTO = ? AND NOMBREPRODUCTO = ?) AS N "
                           "FROM Rvent WHERE FECHA = ? AND CONCEPTO = ? AND NOMBREPRODUCTO = ? ORDER BY ID DESC LIMIT 1"),
            clave + clave};
}

namespace {
// The default values stand for a date without closings.
struct CierresDelDia {
    long long cuantos = 0;
    QString hora;
};

CierresDelDia LeerCierresDelDia(clsConnAdmin& c, const QDate& fecha) {
    // Built by the same function other callers can use to run the read themselves, so time and
    // count come from one query.
    const plataforma::Lectura lectura = LecturaHoraCierreParcial(fecha);
    auto rs = c.QueryLista(lectura.sql, lectura.parametros);
    // No row means no closing yet; the defaults go back, and HoraCierreParcial then gives an empty
    // text.
    if (rs.Eof()) return {};
    // Eight characters are exactly the "HH:mm:ss" that ValoresRvent writes.
    return {rs.Entero(QStringLiteral("N")), rs.Texto(QStringLiteral("HORA")).left(8)};
}
} // namespace

QString HoraCierreParcial(clsConnAdmin& c, const QDate& fecha) { return LeerCierresDelDia(c, fecha).hora; }

QString LineaTurno(clsConnAdmin& c, const QDate& fecha) {
    const CierresDelDia cierres = LeerCierresDelDia(c, fecha);
    // Before the first closing the line appears only when the shared state has CierreParcial set;
    // otherwise it is empty.
    if (cierres.cuantos == 0)
        return Estado().CierreParcial ? QStringLiteral("Turno 1 desde la apertura") : QString();
    // The shift under way is one more than the closings made: after two, the last at 14:30:00, the
    // line reads "Turno 3 desde las 14:30:00".
    return QStringLiteral("Turno %1 desde las %2").arg(cierres.cuantos + 1).arg(cierres.hora);
}

RegConteoRvent DAO_Rvent::RegistroInventario(const QString& Nombre, const QDate& Fecha) {
    // The newest count wins, and among several on one date the one with the highest ID. The %1
    // takes the optional date limit, which comes after the name, so the parameters below follow
    // that order.
    const QString sql = QStringLiteral("SELECT NOMBREPRODUCTO, FECHA, CANTIDAD FROM Rvent WHERE CONCEPTO = 'Registro Inventario' "
                                       "AND NOMBREPRODUCTO = ? %1 ORDER BY FECHA DESC, ID DESC LIMIT 1");
    // An invalid date means no limit: the latest count of all is taken. A valid one includes
    // counts made on that very day.
    auto rs = Fecha.isValid() ? c_.Query(sql.arg(QStringLiteral("AND FECHA <= ?")), Nombre, Fecha)
                              : c_.Query(sql.arg(QString()), Nombre);
    RegConteoRvent r;
    if (rs.Eof()) {
        r.Nombre = Nombre;
        // Without a count the caller still gets a usable start, 1 January of the current year,
        // with the name it asked for; Hallado is what tells the two cases apart.
        r.Fecha = QDate(Reloj::Hoy().year(), 1, 1);
        return r;
    }
    r.Hallado = true;
    r.Nombre = rs.Texto(QStringLiteral("NOMBREPRODUCTO"));
    r.Cantidad = rs.Real(QStringLiteral("CANTIDAD"));
    r.Fecha = rs.Fecha(QStringLiteral("FECHA"));
    return r;
}

double DAO_Rvent::CantidadVentana(const QStringList& tipos, const QString& extra, const QString& Nombre, const QDate& ufecha,
                                  const QDate& dfecha) {
    // One day when both dates are the same; otherwise the first day is left out, the last kept.
    const bool unDia = ufecha == dfecha;
    // The IN list gets one question mark per concept, so two give "?, ?". The text in extra
    // becomes part of the SQL as it is and must hold no placeholder, or the parameters below would
    // shift.
    const QString sql = QStringLiteral("SELECT SUM(CANTIDAD) AS numero FROM Rvent WHERE CONCEPTO IN (%1) AND %2 %3 "
                                       "AND NOMBREPRODUCTO = ?")
                            .arg(QStringList(tipos.size(), QStringLiteral("?")).join(QStringLiteral(", ")),
                                 unDia ? QStringLiteral("FECHA = ?") : QStringLiteral("FECHA > ? AND FECHA <= ?"), extra);
    QVariantList p;
    for (const QString& t : tipos) p << t;
    // From the 1st to the 5th this counts days 2 to 5, so a figure already taken on the 1st is not
    // counted twice; the 5th to the 5th counts that day alone.
    if (unDia)
        p << dfecha;
    else
        p << ufecha << dfecha;
    // Last, because the name's placeholder closes the statement, after the concepts and the dates.
    p << Nombre;
    auto rs = c_.QueryLista(sql, p);
    return rs.Eof() ? 0 : rs.Real(QStringLiteral("numero"));
}

double DAO_Rvent::cantidad_vendida_desde_hasta(const QString& Nombre, const QDate& ufecha, const QDate& dfecha) {
    // Sales and courtesies are summed together with the sign they are stored with; nothing is
    // negated here.
    return CantidadVentana({conceptos::kVentas, conceptos::kInventarioCortesia}, {}, Nombre, ufecha, dfecha);
}

double DAO_Rvent::cantidad_comprada_desde_hasta(const QString& Nombre, const QDate& ufecha, const QDate& dfecha) {
    // The added condition leaves out rows that moved no quantity, and carries no parameter of its
    // own.
    return CantidadVentana({conceptos::kComprasGastos}, QStringLiteral("AND CANTIDAD <> 0"), Nombre, ufecha, dfecha);
}
