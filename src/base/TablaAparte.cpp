/*
 * Fills and lets go of temporary tables, going one of two ways by the engine. On a server a table
 * is dropped and created again at each fill; on SQLite an existing one is emptied and filled anew,
 * and Soltar leaves it in place with no rows. Statements use the qualified name from Nombre, but
 * Existe is asked with the bare one, which is how the temp schema lists it.
 */
#include "TablaAparte.h"
#include "clsConnAdmin.h"

namespace tabla_aparte {

QString Nombre(clsConnAdmin& c, const QString& tabla) {
    return (c.EnServidor() ? QStringLiteral("pg_temp.") : QStringLiteral("temp.")) + tabla;
}

namespace {
bool Existe(clsConnAdmin& c, const QString& tabla) {
    return !c.Query(QStringLiteral("SELECT 1 AS x FROM sqlite_temp_schema WHERE type = 'table' AND lower(name) = lower(?)"), tabla)
                .Eof();
}
} // namespace

void Llenar(clsConnAdmin& c, const QString& tabla, const QStringList& columnas, const QString& consulta, const QVariantList& valores) {
    const QString nombre = Nombre(c, tabla);
    if (!c.EnServidor() && Existe(c, tabla)) {
        c.Ejecutar(QStringLiteral("DELETE FROM ") + nombre);
        // The kept table has the columns its first fill gave it, so `columnas` must match the
        // names in that first `consulta`.
        c.EjecutarLista(QStringLiteral("INSERT INTO %1 (%2) %3").arg(nombre, columnas.join(QStringLiteral(", ")), consulta), valores);
        return;
    }
    // SQLite was just asked: there is no table to drop.
    if (c.EnServidor()) c.Ejecutar(QStringLiteral("DROP TABLE IF EXISTS ") + nombre);
    c.EjecutarLista(QStringLiteral("CREATE TABLE %1 AS %2").arg(nombre, consulta), valores);
}

void Soltar(clsConnAdmin& c, const QString& tabla) {
    const QString nombre = Nombre(c, tabla);
    if (c.EnServidor()) c.Ejecutar(QStringLiteral("DROP TABLE IF EXISTS ") + nombre);
    else if (Existe(c, tabla)) c.Ejecutar(QStringLiteral("DELETE FROM ") + nombre);
}

} // namespace tabla_aparte
