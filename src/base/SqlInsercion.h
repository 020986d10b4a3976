// The text of an INSERT of `filas` rows of bound values: one group of markers per row. Table and
// column names are fixed in code by the callers, never typed or stored texts.
#pragma once
#include <QString>
#include <QStringList>

inline QString SqlInsertarFilas(const QString& tabla, const QStringList& columnas, qsizetype filas = 1) {
    const QString grupo = u'(' + QStringList(columnas.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + u')';
    return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
        .arg(tabla, columnas.join(QStringLiteral(", ")), QStringList(filas, grupo).join(QStringLiteral(", ")));
}
