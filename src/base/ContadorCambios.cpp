/*
 * Builds each statement around the table name given at construction; the seed inserts the single
 * row that the update and the read rely on.
 */
#include "ContadorCambios.h"
#include "clsConnAdmin.h"

TablaEsquema ContadorCambios::Tabla() const {
    const QString nombre = QString::fromLatin1(tabla_);
    TablaEsquema t;
    t.nombre = nombre;
    t.columnas = {{QStringLiteral("ID"), plataforma::TipoColumna::Clave, {}}, {QStringLiteral("VERSION"), plataforma::TipoColumna::Entero, QStringLiteral("0")}};
    t.semilla = [nombre](clsConnAdmin& c) { c.Ejecutar(QStringLiteral("INSERT INTO %1 (VERSION) VALUES (0)").arg(nombre)); };
    return t;
}

void ContadorCambios::Mover(clsConnAdmin& c) const {
    // No WHERE is needed with one row; on an empty table the update changes nothing and Leer keeps
    // giving 0.
    c.Ejecutar(QStringLiteral("UPDATE %1 SET VERSION = VERSION + 1").arg(QString::fromLatin1(tabla_)));
}

long long ContadorCambios::Leer(clsConnAdmin& c) const {
    auto rs = c.Query(QStringLiteral("SELECT VERSION FROM %1 ORDER BY ID LIMIT 1").arg(QString::fromLatin1(tabla_)));
    return rs.Eof() ? 0 : rs.Entero(QStringLiteral("VERSION"));
}
