// The text of an INSERT of `filas` rows of bound values: one group of markers per row. Table and
// column names are fixed in code by the callers, never typed or stored texts.
#pragma once
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <cstddef>
#include <type_traits>
#include <utility>

inline QString SqlInsertarFilas(const QString& tabla, const QStringList& columnas, qsizetype filas = 1) {
    const QString grupo = u'(' + QStringList(columnas.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + u')';
    return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
        .arg(tabla, columnas.join(QStringLiteral(", ")), QStringList(filas, grupo).join(QStringLiteral(", ")));
}

// Rows (each with `columnas` and `valores`) sent as few INSERTs as their order allows:
// neighbouring rows with the same columns share one statement, at most `porSentencia` of them.
// `enviar(primera, cantidad, valores)` sends one statement of `cantidad` rows like `primera`.
// Rows handed over (an rvalue) give their values to the statements instead of copying them:
// `primera` then holds its columns only.
template <class Filas, class Enviar>
void EnviarFilasAgrupadas(Filas&& filas, std::size_t porSentencia, Enviar&& enviar) {
    constexpr bool mover = !std::is_lvalue_reference_v<Filas> && !std::is_const_v<std::remove_reference_t<Filas>>;
    for (std::size_t i = 0; i < filas.size();) {
        std::size_t fin = i + 1;
        while (fin < filas.size() && fin - i < porSentencia && filas[fin].columnas == filas[i].columnas) ++fin;
        QVariantList valores;
        if constexpr (mover) {
            qsizetype total = 0;
            for (std::size_t j = i; j < fin; ++j) total += filas[j].valores.size();
            valores.reserve(total);
            for (std::size_t j = i; j < fin; ++j) valores += std::move(filas[j].valores);
        } else {
            for (std::size_t j = i; j < fin; ++j) valores += filas[j].valores;
        }
        enviar(std::as_const(filas[i]), static_cast<qsizetype>(fin - i), valores);
        i = fin;
    }
}
