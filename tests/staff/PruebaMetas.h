// A database with staff, a working date, the day's sale lines per person and the calendar rows:
// what the goal and commission tests build their cases from.
#pragma once
#include "../fixtures/Fixtures.h"
#include "../session/SesionPrueba.h"

#include "base/EstadoCompartido.h"
#include "base/Moneda.h"

#include <QMap>

// Each test starts with the base fixture's database, a fixed working date in the shared state and
// an open session holding four rights. The row helpers all write through Fila, and Programa and
// Venta read the working date when called, so a test that changes it moves only the rows added
// afterwards. Filas reads results back as text for comparison.
class PruebaMetas : public PruebaConBase {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        auto& e = Estado();
        // The date and its text form must name the same day, so change both together.
        e.FechaSistema = QDate(2024, 3, 5);
        e.FechaSistemaTexto = QStringLiteral("05/03/2024");
        e.NombreEstablecimiento = QStringLiteral("SALON PRUEBA");
        e.FacturacionDecimales = false;
        SesionConDerechos({"Modificar Meta Diaria", "Consultar Meta Diaria", "Consultar Comisiones", "Rendimiento Mesero"});
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the session closes before the base fixture is torn down.
        CerrarUsuarioSesion();
        PruebaConBase::TearDown();
    }
    // QMap sorts its keys, and keys() and values() share that order, so each bound value meets its
    // column: Meta gives (Comision,Fecha,Nombre) VALUES (?,?,?). Table and column names go into
    // the SQL text unescaped.
    void Fila(const QString& tabla, const QMap<QString, QVariant>& campos) {
        QStringList marcas(campos.size(), QStringLiteral("?"));
        db().QueryLista(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING 1").arg(tabla, campos.keys().join(u','), marcas.join(u',')),
                        campos.values());
    }
    void Usuario(int id, const QString& nombre) {
        // Person 7 gets employee number 507, so mixing up the two ids shows.
        Fila("PW", {{"idtercero", id}, {"IdEmpleado", 500 + id}, {"Nombre", nombre}, {"acceso", "MESERO"}});
    }
    void Programa(const QString& nombre, QDate fecha = {}) {
        Fila("Program", {{"Fecha", fecha.isValid() ? fecha : Estado().FechaSistema}, {"Nombre", nombre}, {"Lugar", "SALON"}});
    }
    void Meta(QDate fecha, QVariant valor) { Fila("Program", {{"Fecha", fecha}, {"Nombre", "Meta Asignada"}, {"Comision", valor}}); }
    void Venta(const QString& mesero, double valor, const QString& producto = QStringLiteral("CORTE"),
               const QString& especie = QStringLiteral("Efectivo"), double cantidad = 1) {
        Fila("Comandas", {{"CONCEPTO", "Ventas"}, {"MESERO", mesero}, {"NOMBREPRODUCTO", producto}, {"VALOR", valor},
                          {"CANTIDAD", cantidad}, {"ESPECIE", especie}, {"FECHA", Estado().FechaSistema}, {"IDMESA", "5"}});
    }
    void Tasa(const QString& porcentaje) {
        Fila("XX0100", {{"NOMBRE", "Comision Estilista"}, {"DESCRIPCION", porcentaje}});
    }
    // "A|B|..." of the named columns of every row of a query.
    QStringList Filas(const QString& sql, const QStringList& columnas) {
        QStringList l;
        // Rows keep the query's order, so compare lists only with an ORDER BY.
        for (auto rs = db().Query(sql); !rs.Eof(); rs.MoveNext()) {
            QStringList f;
            for (const auto& c : columnas) f << rs.Texto(c);
            l << f.join(u'|');
        }
        return l;
    }
};
