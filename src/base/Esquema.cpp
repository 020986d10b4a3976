#include "Esquema.h"
#include "CensoDelDia.h"
#include "clsConnAdmin.h"

#include <QHash>
#include <QRegularExpression>

namespace {

constexpr auto kTablaVersiones = "ESQUEMA_VERSION";

void AsegurarTablaVersiones(clsConnAdmin& c) {
    c.Ejecutar(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (MODULO TEXT PRIMARY KEY, VERSION INTEGER NOT NULL)")
                   .arg(QLatin1String(kTablaVersiones)));
}

int VersionDe(clsConnAdmin& c, const QString& modulo) {
    auto rs = c.Query(QStringLiteral("SELECT VERSION FROM %1 WHERE MODULO = ?").arg(QLatin1String(kTablaVersiones)), modulo);
    return rs.Eof() ? -1 : static_cast<int>(rs.Entero(QStringLiteral("VERSION")));
}

void GuardarVersion(clsConnAdmin& c, const QString& modulo, int version) {
    if (c.Ejecutar(QStringLiteral("UPDATE %1 SET VERSION = ? WHERE MODULO = ?").arg(QLatin1String(kTablaVersiones)),
                   version, modulo) == 0)
        c.Ejecutar(QStringLiteral("INSERT INTO %1 (MODULO, VERSION) VALUES (?, ?)").arg(QLatin1String(kTablaVersiones)),
                   modulo, version);
}

// Names such as "Acceso-Funcion" need quotes; plain names stay bare so every engine folds them alike.
QString NombreSql(const QString& nombre) {
    static const QRegularExpression simple(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    // A reserved word used as a column name (the ledger's "OR") needs them too.
    static const QStringList reservadas{QStringLiteral("OR"), QStringLiteral("AND"), QStringLiteral("NOT")};
    if (reservadas.contains(nombre, Qt::CaseInsensitive)) return u'"' + nombre + u'"';
    return simple.match(nombre).hasMatch() ? nombre : u'"' + nombre + u'"';
}

QString DefinicionColumna(plataforma::MotorBD& motor, const ColumnaEsquema& col) {
    // Some inherited column names hold a blank ("Tipo costo").
    QString d = NombreSql(col.nombre) + u' ' + motor.tipoSql(col.tipo);
    if (!col.porDefecto.isEmpty()) d += QStringLiteral(" DEFAULT ") + col.porDefecto;
    return d;
}

// The fill of every server table whose pages keep room: a table absent fills them whole.
QHash<QString, int> LlenadosServidor(clsConnAdmin& c) {
    QHash<QString, int> r;
    auto rs = c.Query(QStringLiteral("SELECT c.relname AS tabla, o.option_value AS llenado FROM pg_class c "
                                     "CROSS JOIN LATERAL pg_options_to_table(c.reloptions) o "
                                     "WHERE c.relnamespace = current_schema()::regnamespace AND c.relkind = 'r' "
                                     "AND o.option_name = 'fillfactor'"));
    for (; !rs.Eof(); rs.MoveNext()) r.insert(rs.Texto(QStringLiteral("tabla")).toLower(), static_cast<int>(rs.Entero(QStringLiteral("llenado"))));
    return r;
}

} // namespace

void RehacerIndice(clsConnAdmin& c, const QString& nombre, const QString& crear) {
    // An identifier of the schema's own, never a value.
    c.Ejecutar(QStringLiteral("DROP INDEX IF EXISTS %1").arg(nombre));
    c.Ejecutar(crear);
}

QString SqlCrearTabla(plataforma::MotorBD& motor, const TablaEsquema& tabla) {
    QStringList cols;
    for (const auto& c : tabla.columnas) cols << DefinicionColumna(motor, c);
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(NombreSql(tabla.nombre), cols.join(QStringLiteral(", ")));
}

const QStringList& TablasDelDia() {
    // Left out, each for its reason: MOVINV is the stock history of every day (a count or a
    // recalculation rewrites past days), CORRECCIONES the log of every change to the catalogue,
    // CONGEN and RVMes the closed days, Konta the ledger, COMUNICACIONES the outbox, and Program
    // the staff calendar, whose planning, goals and corrections write days ahead and behind (its
    // one write of the day, attendance, takes the road itself).
    static const QStringList t = {QStringLiteral("Comandas"),     QStringLiteral("CuentasReservadas"), QStringLiteral("ComanCyG"),
                                  QStringLiteral("MovInvHoy"),    QStringLiteral("Produccion"),        QStringLiteral("CXPG"),
                                  QStringLiteral("EntrEfectivo"), QStringLiteral("RESERVAS"),          QStringLiteral("Rvent"),
                                  QStringLiteral("ACOMPANAMIENTOS")};
    return t;
}

void AplicarEsquema(clsConnAdmin& conexion, const std::vector<ModuloEsquema>& modulos) {
    auto& motor = conexion.motor();
    // The schema seeds new day tables (the control row) and brings old rows up to date before
    // any station works a day: no unit of the day belongs around it.
    const EscrituraFueraDelDia esquema;
    // On SQLite the transaction already holds the write lock; on a server it also needs the
    // schema lock, or two stations starting together would create the same tables.
    auto tx = conexion.Transaccion();
    motor.bloquearEsquema();
    AsegurarTablaVersiones(conexion);
    const QHash<QString, int> llenados = conexion.EnServidor() ? LlenadosServidor(conexion) : QHash<QString, int>{};
    for (const auto& modulo : modulos) {
        const int ultima = modulo.migraciones.empty() ? 0 : modulo.migraciones.back().numero;
        int version = VersionDe(conexion, modulo.nombre);
        for (const auto& tabla : modulo.tablas) {
            if (!motor.existeTabla(tabla.nombre)) {
                conexion.Ejecutar(SqlCrearTabla(motor, tabla));
                if (tabla.semilla) tabla.semilla(conexion);
            } else {
                // Columns declared after the table was made are added at the end, in order.
                const QStringList existentes = motor.columnasDeTabla(tabla.nombre);
                for (const auto& col : tabla.columnas) {
                    const bool esta = std::any_of(existentes.begin(), existentes.end(), [&](const QString& e) {
                        return e.compare(col.nombre, Qt::CaseInsensitive) == 0;
                    });
                    if (!esta)
                        conexion.Ejecutar(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                                              .arg(NombreSql(tabla.nombre), DefinicionColumna(motor, col)));
                }
            }
            for (const QString& indice : tabla.indices) conexion.Ejecutar(indice);
            if (!conexion.EnServidor()) {
                for (const QString& indice : tabla.indicesArchivo) conexion.Ejecutar(indice);
            } else {
                for (const QString& indice : tabla.indicesServidor) conexion.Ejecutar(indice);
                // Pages already full keep their rows; the room is left as rows are written again.
                const int llenado = tabla.llenadoServidor > 0 ? tabla.llenadoServidor : 100;
                if (llenados.value(tabla.nombre.toLower(), 100) != llenado)
                    conexion.Ejecutar(QStringLiteral("ALTER TABLE %1 SET (fillfactor = %2)").arg(NombreSql(tabla.nombre)).arg(llenado));
            }
        }
        if (version < 0) {
            // A module met for the first time has its tables in their latest form already.
            version = ultima;
        } else {
            for (const auto& m : modulo.migraciones)
                if (m.numero > version) { m.aplicar(conexion); version = m.numero; }
        }
        GuardarVersion(conexion, modulo.nombre, version);
    }
    // Views may read the tables of any module, so they come last; no view reads another.
    for (const auto& modulo : modulos)
        for (const auto& vista : modulo.vistas) {
            conexion.Ejecutar(QStringLiteral("DROP VIEW IF EXISTS %1").arg(NombreSql(vista.nombre)));
            conexion.Ejecutar(QStringLiteral("CREATE VIEW %1 AS %2").arg(NombreSql(vista.nombre), vista.sql));
        }
    tx.confirmar();
}
