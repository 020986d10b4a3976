// The kardex of one item as plain rows, cells and colours, ready for the report grid to show.
#pragma once
#include <QColor>
#include <QString>
#include <QStringList>
#include <vector>

struct TablaKardex {
    // Fourteen columns; a width below 0 keeps the grid's own.
    QStringList encabezados;
    std::vector<int> anchos;    // twips
    int altoEncabezado = 650;   // twips
    QColor fondo;
    std::vector<QStringList> filas;
    // The colour of a whole row; invalid keeps the background.
    std::vector<QColor> colorFila;
    // Columns whose cells get a background of their own on every row.
    std::vector<int> columnasResaltadas;
    QColor colorResaltado;
};
