// Grouping of rows in memory for the history writers.
#include "GruposRvent.h"

#include "base/clsConnAdmin.h"

GrupoRvent& AgrupacionRvent::de(const QVariantList& claves) {
    QString clave;
    for (const QVariant& v : claves) {
        // Null is a key of its own, as in GROUP BY.
        clave += v.isNull() ? QStringLiteral("\x01") : (exacta_ ? v.toString() : v.toString().toCaseFolded());
        clave += QChar(0x1f);
    }
    const auto it = indice_.constFind(clave);
    if (it != indice_.constEnd()) return grupos_[*it];
    indice_.insert(clave, grupos_.size());
    grupos_.push_back({claves, {}, {}, 0, 0});
    return grupos_.back();
}

void InsertarFila(clsConnAdmin& c, const QString& tabla, const QStringList& columnas, const QVariantList& valores) {
    const QStringList marcas(columnas.size(), QStringLiteral("?"));
    c.motor().ejecutar(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(tabla, columnas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                       valores);
}
