// The text of an INSERT of `filas` rows of bound values: one group of markers per row. Table and
// column names are fixed in code by the callers, never typed or stored texts.
#pragma once
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <cstddef>

inline QString SqlInsertarFilas(const QString& tabla, const QStringList& columnas, qsizetype filas = 1) {
    const QString grupo = u'(' + QStringList(columnas.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + u')';
    return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
        .arg(tabla, columnas.join(QStringLiteral(", ")), QStringList(filas, grupo).join(QStringLiteral(", ")));
}

// Rows (each with `columnas` and `valores`) sent as few INSERTs as their order allows:
// neighbouring rows with the same columns share one statement, at most `porSentencia` of them.
// `enviar(primera, cantidad, valores)` sends one statement of `cantidad` rows like `primera`.
template <class Filas, class Enviar>
void EnviarFilasAgrupadas(const Filas& filas, std::size_t porSentencia, Enviar&& enviar) {
    for (std::size_t i = 0; i < filas.size();) {
        std::size_t fin = i + 1;
        while (fin < filas.size() && fin - i < porSentencia && filas[fin].columnas == filas[i].columnas) ++fin;
        QVariantList valores;
        for (std::size_t j = i; j < fin; ++j) valores += filas[j].valores;
        enviar(filas[i], static_cast<qsizetype>(fin - i), valores);
        i = fin;
    }
}
