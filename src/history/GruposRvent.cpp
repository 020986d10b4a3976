// Grouping of rows in memory for the history writers.
#include "GruposRvent.h"

#include "base/SqlInsercion.h"
#include "base/clsConnAdmin.h"

#include <algorithm>
#include <stdexcept>

int NumerosClave::de(const QVariant& v) {
    if (v.isNull()) return 0;
    const QString texto = v.toString();
    const auto visto = porTexto_.constFind(texto);
    if (visto != porTexto_.constEnd()) return *visto;
    int n = 0;
    if (exacta_) {
        n = static_cast<int>(porTexto_.size()) + 1;
    } else {
        // A new spelling: its folded form tells whether another spelling already has the key.
        const QString forma = texto.toCaseFolded();
        const auto otra = porForma_.constFind(forma);
        n = otra != porForma_.constEnd() ? *otra : static_cast<int>(porForma_.size()) + 1;
        if (otra == porForma_.constEnd()) porForma_.insert(forma, n);
    }
    porTexto_.insert(texto, n);
    return n;
}

GrupoRvent& AgrupacionRvent::de(const QVariantList& claves) {
    Numeros numeros;
    for (const QVariant& v : claves) numeros.append(numeros_.de(v));
    return deNumeros(numeros, [&] { return claves; });
}

void InsertarFilas(clsConnAdmin& c, const QString& tabla, const QStringList& columnas, const std::vector<QVariantList>& filas) {
    const size_t porSentencia = FilasPorSentencia(c, columnas.size());
    for (size_t desde = 0; desde < filas.size(); desde += porSentencia) {
        const size_t hasta = std::min(filas.size(), desde + porSentencia);
        QVariantList valores;
        valores.reserve(static_cast<qsizetype>((hasta - desde) * columnas.size()));
        for (size_t i = desde; i < hasta; ++i) {
            if (filas[i].size() != columnas.size()) throw std::invalid_argument("una fila no tiene un valor por columna");
            valores += filas[i];
        }
        const SentenciaConValores s = InsercionDeFilas(c, tabla, columnas, static_cast<qsizetype>(hasta - desde), std::move(valores));
        c.motor().ejecutar(s.sql, s.valores);
    }
}

void ActualizarFilas(clsConnAdmin& c, const QString& tabla, const std::vector<std::pair<QString, QString>>& columnas,
                     const std::vector<QVariantList>& filas) {
    // Each row is its ID and a value per column.
    const size_t porSentencia = FilasPorSentencia(c, static_cast<qsizetype>(columnas.size()) + 1);
    // The new values travel as a VALUES list of bound values (its columns are column1, ... on
    // both engines); typed, so that a column of Nulls reads as its type on a server too.
    QStringList campos{QStringLiteral("?")}, asignaciones, tipos{QStringLiteral("BIGINT")}, fuentes{QStringLiteral("CAST(? AS BIGINT[])")},
        nombres{QStringLiteral("column1")};
    for (size_t i = 0; i < columnas.size(); ++i) {
        campos << QStringLiteral("CAST(? AS %1)").arg(columnas[i].second);
        asignaciones << QStringLiteral("%1 = V.column%2").arg(columnas[i].first).arg(i + 2);
        tipos << columnas[i].second;
        fuentes << QStringLiteral("CAST(? AS %1[])").arg(columnas[i].second);
        nombres << QStringLiteral("column%1").arg(i + 2);
    }
    const QString fila = u'(' + campos.join(QStringLiteral(", ")) + u')';
    for (size_t desde = 0; desde < filas.size(); desde += porSentencia) {
        const size_t hasta = std::min(filas.size(), desde + porSentencia);
        QVariantList valores;
        long long menor = 0, mayor = 0;
        for (size_t i = desde; i < hasta; ++i) {
            if (filas[i].size() != static_cast<qsizetype>(columnas.size()) + 1)
                throw std::invalid_argument("una fila no tiene su ID y un valor por columna");
            const long long id = filas[i].front().toLongLong();
            menor = i == desde ? id : std::min(menor, id);
            mayor = i == desde ? id : std::max(mayor, id);
            valores += filas[i];
        }
        // The range of the IDs keeps a server on the key's index: joined alone, it reads the
        // whole history to find a day's rows. The join itself is kept off the key (`+ID`): the
        // embedded engine, knowing the table's size, otherwise builds a filter of every row's
        // key before its lookups, a read of the whole history on each closing.
        const QString condicion = QStringLiteral(" WHERE +%1.ID = V.column1 AND %1.ID BETWEEN ? AND ?").arg(tabla);
        // On a server the values go as one array per column, named as the VALUES list names them:
        // a list of thousands of markers cost the server more to plan than the update itself.
        if (QVariantList arreglos = c.EnServidor() ? ArreglosPorColumna(tipos, static_cast<qsizetype>(hasta - desde), valores)
                                                   : QVariantList();
            !arreglos.isEmpty()) {
            arreglos << menor << mayor;
            c.motor().ejecutar(QStringLiteral("UPDATE %1 SET %2 FROM unnest(%3) AS V(%4)")
                                       .arg(tabla, asignaciones.join(QStringLiteral(", ")), fuentes.join(QStringLiteral(", ")),
                                            nombres.join(QStringLiteral(", "))) +
                                   condicion,
                               arreglos);
            continue;
        }
        valores << menor << mayor;
        c.motor().ejecutar(QStringLiteral("UPDATE %1 SET %2 FROM (VALUES %3) V").arg(tabla, asignaciones.join(QStringLiteral(", ")),
                                                                                   QStringList(static_cast<qsizetype>(hasta - desde), fila)
                                                                                       .join(QStringLiteral(", "))) +
                               condicion,
                           valores);
    }
}

void InsertarFila(clsConnAdmin& c, const QString& tabla, const QStringList& columnas, const QVariantList& valores) {
    c.motor().ejecutar(SqlInsertarFilas(tabla, columnas), valores);
}
