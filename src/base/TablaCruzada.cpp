/*
 * Pivots a recordset in memory in two passes. The first copies the cells and gathers the distinct
 * pivot values, since the width of a row is unknown until the last one is read. The second places
 * each cell by its row key and its pivot's position. A closed or empty input gives a result with
 * the row column alone and no rows.
 */
#include "TablaCruzada.h"

#include <QHash>
#include <algorithm>
#include <vector>

namespace ModuleRecordSet {

plataforma::Recordset TablaCruzada(plataforma::Recordset& filas, const QString& columnaFila,
                                   const QString& columnaPivote, const QString& columnaValor,
                                   const QString& nombreColumnaFila, const QVariant& vacio,
                                   const std::function<QVariant(const QVariant&)>& celda) {
    struct Celda { QVariant fila; QString pivote; QVariant valor; };
    std::vector<Celda> celdas;
    QStringList pivotes;
    if (filas.abierto() && filas.RecordCount() > 0) {
        for (filas.MoveFirst(); !filas.Eof(); filas.MoveNext()) {
            Celda c{filas.Campo(columnaFila), filas.Texto(columnaPivote), filas.Campo(columnaValor)};
            // The first spelling met becomes the column's title: "Norte" then "NORTE" make one
            // column, "Norte".
            if (!pivotes.contains(c.pivote, Qt::CaseInsensitive)) pivotes << c.pivote;
            celdas.push_back(std::move(c));
        }
    }
    std::sort(pivotes.begin(), pivotes.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });

    plataforma::ResultadoConsulta r;
    r.columnas << nombreColumnaFila << pivotes;
    QHash<QString, size_t> filaDe;  // row value (as text, any case) -> output row
    for (const Celda& c : celdas) {
        // "Ana" and "ANA" share a row, which shows the value met first; a null row value shares
        // the key of an empty text.
        const QString clave = c.fila.toString().toUpper();
        auto it = filaDe.find(clave);
        if (it == filaDe.end()) {
            plataforma::Fila f(static_cast<size_t>(r.columnas.size()), vacio);
            f[0] = c.fila;
            r.filas.push_back(std::move(f));
            it = filaDe.insert(clave, r.filas.size() - 1);
        }
        // Column 0 is the row's value, so pivot k sits at k + 1. The search needs no end test:
        // each cell's pivot was put in `pivotes` under this same comparison.
        int col = 1;
        while (pivotes[col - 1].compare(c.pivote, Qt::CaseInsensitive) != 0) ++col;
        // A repeated row and pivot pair is not summed: the last value read stays. `vacio` never
        // passes through `celda`.
        r.filas[*it][static_cast<size_t>(col)] = celda ? celda(c.valor) : c.valor;
    }
    return plataforma::Recordset(nullptr, std::move(r), {}, {});
}

} // namespace ModuleRecordSet
