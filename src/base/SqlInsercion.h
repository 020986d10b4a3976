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

class clsConnAdmin;

// A table's or column's name, as written in SQL, as the server keeps it: a name in quotes as
// written inside them, any other in lower case.
QString NombreGuardado(const QString& nombre);

// A statement with its bound values.
struct SentenciaConValores {
    QString sql;
    QVariantList valores;
};

// The INSERT of `filas` rows of `columnas` into `tabla`, `valores` row after row. On a server the
// rows go as one array per column, each of its column's type: a statement of thousands of markers
// cost the server more to plan than its rows to write (1,400 stock rows: 42 ms as lists of
// markers, 12 as arrays). Each value reads as the bound value would; a value the array would read
// otherwise (a real for a whole or text column, bytes), or a table the server does not list,
// keeps the markers. On a file, and for one row, the markers.
SentenciaConValores InsercionDeFilas(clsConnAdmin& c, const QString& tabla, const QStringList& columnas, qsizetype filas,
                                     QVariantList valores);

// `valores`, `filas` rows of one value per type of `tipos` (SQL type names), as the texts of one
// array per column for the server, each value read as a bound value cast to its column's type
// would be; none (empty) when one of them would read otherwise.
QVariantList ArreglosPorColumna(const QStringList& tipos, qsizetype filas, const QVariantList& valores);

// How many rows of `columnas` bound values one statement of many rows carries. A file binds
// every value and keeps its statements to `enArchivo` rows. A server takes each column as one
// array, so only the markers' form (kept for values an array would read otherwise) bounds it,
// at 65,535 bound values: a day's rows go in one statement, not in one per `enArchivo`.
std::size_t FilasPorSentencia(clsConnAdmin& c, qsizetype columnas, std::size_t enArchivo = 200);

// Rows (each with `columnas` and `valores`) sent as few INSERTs as their order allows:
// neighbouring rows with the same columns share one statement, as many of them as
// FilasPorSentencia gives for their columns on `c` (`enArchivo` on a file).
// `enviar(primera, cantidad, valores)` sends one statement of `cantidad` rows like `primera`.
// Rows handed over (an rvalue) give their values to the statements instead of copying them:
// `primera` then holds its columns only.
template <class Filas, class Enviar>
void EnviarFilasAgrupadas(clsConnAdmin& c, Filas&& filas, std::size_t enArchivo, Enviar&& enviar) {
    constexpr bool mover = !std::is_lvalue_reference_v<Filas> && !std::is_const_v<std::remove_reference_t<Filas>>;
    for (std::size_t i = 0; i < filas.size();) {
        const std::size_t porSentencia = FilasPorSentencia(c, filas[i].columnas.size(), enArchivo);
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
