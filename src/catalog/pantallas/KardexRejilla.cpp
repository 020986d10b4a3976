/*
 * Draws a prepared kardex table into a grid: texts first, then sizes and colours, with redrawing
 * off until the end.
 */
#include "KardexRejilla.h"

#include "reportgrid/FlexGridReport.h"

void MostrarKardex(FlexGridReport& grilla, const TablaKardex& kardex) {
    grilla.Redraw(false);
    grilla.Limpiar();
    grilla.Cols(static_cast<int>(kardex.encabezados.size()));
    for (int i = 0; i < kardex.encabezados.size(); ++i) grilla.TextMatrix(0, i, kardex.encabezados[i]);
    for (const QStringList& f : kardex.filas) grilla.AddItem(f.join(u'\t'));
    if (kardex.fondo.isValid()) grilla.BackColor(kardex.fondo);
    grilla.RowHeight(0, kardex.altoEncabezado);
    // A negative width leaves that column as the grid has it.
    for (size_t i = 0; i < kardex.anchos.size(); ++i)
        if (kardex.anchos[i] >= 0) grilla.ColWidth(static_cast<int>(i), kardex.anchos[i]);
    for (size_t i = 0; i < kardex.filas.size(); ++i) {
        // Row 0 holds the headings, so entry 0 goes to row 1. colorFila needs an entry for each
        // row.
        const int fila = static_cast<int>(i) + 1;
        grilla.row(fila);
        if (kardex.colorFila[i].isValid()) grilla.PintarFila(fila, kardex.colorFila[i]);
        for (int col : kardex.columnasResaltadas) {
            grilla.Col(col);
            grilla.CellBackColor(kardex.colorResaltado);
        }
    }
    grilla.Col(0);
    grilla.Redraw(true);
}
