/*
 * Keeps daily goals and personal commissions in the table Program, where a row is found by date
 * and name. A goal is a row under the reserved name MarcaMeta() and shares the column Comision
 * with the people's rows, so the reads of planned people filter that name out. getMeta and
 * setMetas work on the goal row, while setComisionesDia fills the people's rows that
 * getComisionesMes later lists. Each writer handles its whole list in one transaction.
 */
#include "DAO_Metas.h"

#include "base/ConexionEstacion.h"
#include "base/Moneda.h"
#include "base/clsConnAdmin.h"
#include "base/ConceptosFila.h"

#include <map>
#include <QDate>
#include <QStringList>
#include <QString>
#include <vector>

QString DAO_Metas::MarcaMeta() { return QStringLiteral("Meta Asignada"); }

DAO_Metas::DAO_Metas(clsConnAdmin* conexion) : c_(conexion ? *conexion : ConexionBD()) {}

// Tells three cases apart: no row (`existe` false), a row whose amount is NULL (`nula`), and a row
// with an amount. With several rows for a date, the lowest ID counts, the same one setMetas
// updates.
RegMeta DAO_Metas::getMeta(const QDate& fecha) {
    RegMeta m;
    auto rs = c_.Query(QStringLiteral("SELECT Comision FROM Program WHERE Fecha = ? AND Nombre = ? ORDER BY ID"), fecha, MarcaMeta());
    if (rs.Eof()) return m;
    m.existe = true;
    m.nula = rs.EsNulo(QStringLiteral("Comision"));
    m.valor = Moneda::DesdeVariant(rs.Campo(QStringLiteral("Comision")));
    return m;
}

void DAO_Metas::setMetas(const std::vector<std::pair<QDate, Moneda>>& metas) {
    auto tx = c_.Transaccion();
    for (const auto& [fecha, valor] : metas) {
        auto rs = c_.Query(QStringLiteral("SELECT ID FROM Program WHERE Fecha = ? AND Nombre = ? ORDER BY ID"), fecha, MarcaMeta());
        // A date given twice in the list finds the row its first entry inserted and updates it, so
        // the last amount stays.
        if (rs.Eof())
            c_.Ejecutar(QStringLiteral("INSERT INTO Program (Fecha, Nombre, Comision) VALUES (?, ?, ?)"), fecha, MarcaMeta(), valor);
        else
            c_.Ejecutar(QStringLiteral("UPDATE Program SET Comision = ? WHERE ID = ?"), valor, rs.Entero(QStringLiteral("ID")));
    }
    tx.confirmar();
}

std::vector<RegVentasPersona> DAO_Metas::VentasPersonasDia(const QDate& fecha) {
    // The sale lines summed exactly, per name.
    std::map<QString, Moneda> ventas;
    // `fecha` plays no part here: the sums cover all sale lines now in Comandas, and the date only
    // picks the planned names below.
    for (auto rs = c_.Query(QStringLiteral("SELECT MESERO, VALOR FROM Comandas WHERE CONCEPTO = ?"), conceptos::kVentas); !rs.Eof();
         rs.MoveNext())
        ventas[rs.Texto(QStringLiteral("MESERO"))] += Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
    std::vector<RegVentasPersona> personas;
    // A person planned twice on the same day is one seller: listed and counted once.
    auto rs = c_.Query(QStringLiteral("SELECT DISTINCT Nombre FROM Program WHERE Fecha = ? AND Nombre <> ? ORDER BY Nombre"), fecha,
                       MarcaMeta());
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString n = rs.Texto(QStringLiteral("Nombre"));
        // Names must match exactly. A planned person without sales is left out, and so are sales
        // under a name not planned that day.
        if (const auto v = ventas.find(n); v != ventas.end()) personas.push_back({n, v->second});
    }
    return personas;
}

// Only the lowest ID is updated when a person is planned twice on a date, so the commission is not
// stored twice. Returns the number of entries written.
int DAO_Metas::setComisionesDia(const std::vector<RegComisionPrograma>& comisiones) {
    int n = 0;
    auto tx = c_.Transaccion();
    for (const auto& c : comisiones) {
        auto rs = c_.Query(QStringLiteral("SELECT ID FROM Program WHERE Nombre = ? AND Fecha = ? ORDER BY ID"), c.Nombre, c.Fecha);
        // People without a planned row are skipped and not counted; no row is created for them.
        if (rs.Eof()) continue;
        c_.Ejecutar(QStringLiteral("UPDATE Program SET Comision = ?, Acumula = ? WHERE ID = ?"), c.Comision, c.Acumula,
                    rs.Entero(QStringLiteral("ID")));
        ++n;
    }
    tx.confirmar();
    return n;
}

std::vector<RegComisionPrograma> DAO_Metas::getComisionesMes(const QDate& fecha) {
    const QDate desde(fecha.year(), fecha.month(), 1);
    // Stepping from the first of the month finds its last day whatever its length: for 15 February
    // 2024, 1 March less one day is 29 February.
    const QDate hasta = desde.addMonths(1).addDays(-1);
    std::vector<RegComisionPrograma> filas;
    auto rs = c_.Query(QStringLiteral("SELECT Nombre, Fecha, Comision, Acumula FROM Program WHERE Fecha >= ? AND Fecha <= ? "
                                      "AND Comision > 0 AND Nombre <> ? ORDER BY Nombre, Fecha, ID"),
                       desde, hasta, MarcaMeta());
    for (; !rs.Eof(); rs.MoveNext())
        filas.push_back({rs.Texto(QStringLiteral("Nombre")), rs.Fecha(QStringLiteral("Fecha")),
                         Moneda::DesdeVariant(rs.Campo(QStringLiteral("Comision"))), rs.Entero(QStringLiteral("Acumula"))});
    return filas;
}

// A name held by two user rows appears twice.
QStringList DAO_Metas::NombresPersonal() {
    QStringList nombres;
    for (auto rs = c_.Query(QStringLiteral("SELECT Nombre FROM PW ORDER BY Nombre, ID")); !rs.Eof(); rs.MoveNext())
        nombres << rs.Texto(QStringLiteral("Nombre"));
    return nombres;
}
