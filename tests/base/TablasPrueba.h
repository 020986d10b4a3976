// Tables that tests of this folder make for themselves, in DDL every engine accepts, and a
// refusal of some inserts to make a write fail midway.
#pragma once
#include "base/Esquema.h"
#include "base/clsConnAdmin.h"

#include <utility>
#include <vector>

inline void CrearTablaPrueba(clsConnAdmin& c, const QString& nombre,
                             std::vector<std::pair<QString, plataforma::TipoColumna>> columnas) {
    TablaEsquema t;
    t.nombre = nombre;
    for (auto& [n, tipo] : columnas) t.columnas.push_back({n, tipo, {}});
    c.Ejecutar(SqlCrearTabla(c.motor(), t));
}

// Inserts into `tabla` for which `condicion` (over NEW) holds fail with an engine error.
inline void RechazarInsercion(clsConnAdmin& c, const QString& tabla, const QString& condicion) {
    static int n = 0;
    const QString nombre = QStringLiteral("rechazo_base_%1").arg(++n);
    if (c.motor().nombre() == QStringLiteral("postgresql")) {
        c.Ejecutar(QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS "
                                  "$$BEGIN RAISE EXCEPTION 'rechazada'; END$$").arg(nombre));
        c.Ejecutar(QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON %2 FOR EACH ROW WHEN (%3) EXECUTE FUNCTION %1()")
                       .arg(nombre, tabla, condicion));
    } else {
        c.Ejecutar(QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON %2 WHEN %3 BEGIN SELECT RAISE(ABORT, 'rechazada'); END")
                       .arg(nombre, tabla, condicion));
    }
}
