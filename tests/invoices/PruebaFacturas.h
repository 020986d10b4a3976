// Helpers of the invoice screen tests.
#pragma once
#include <QStringList>
#include <QTableWidget>

// The rows of a grid as "cell|cell|...", trailing empty cells left out.
inline QStringList Rejilla(QTableWidget* g) {
    QStringList filas;
    for (int r = 0; r < g->rowCount(); ++r) {
        QStringList celdas;
        for (int c = 0; c < g->columnCount(); ++c) celdas << (g->item(r, c) ? g->item(r, c)->text() : QString());
        while (!celdas.isEmpty() && celdas.last().isEmpty()) celdas.removeLast();
        filas << celdas.join(u'|');
    }
    return filas;
}
