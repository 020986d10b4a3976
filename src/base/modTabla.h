// Routines every screen uses on its grids (QTableWidget): filling from a recordset, the house
// style, columns found by header text, row colours, row deletion, and editors over a cell.
// The header row of a grid is its horizontal header; data rows are counted from 0.
#pragma once
#include "platform/Recordset.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <array>

class QComboBox;
class QLineEdit;
class QTableWidget;
class QWidget;

namespace modTabla {

// Widths and heights of the house style, in pixels (15 twips = 1 pixel).
constexpr int kMargenColumna = 16;  // 240 twips added to the widest text of a column
constexpr int kAltoEncabezado = 53; // 800 twips
inline const QColor kColorLineas{190, 190, 190};

// A column shown in a font of its own (-1: none).
struct FuenteColumna {
    int columna = -1;
    QFont fuente;
};

// Fills the grid: a header of the field names, one row per record (Null cells empty), numbers
// as whole numbers (enteros), in a format ("Scientific", or a pattern such as "#,##0.00"), or
// plain with the decimal comma; each column as wide as its widest text plus the margin. Closes
// the recordset and applies the house style with 8 points.
void CargarTablaRecordset(plataforma::Recordset& rs, QTableWidget* grilla, bool enteros = false,
                          const QString& formato = {}, const std::array<FuenteColumna, 4>& fuentes = {});
// The house style, applied only when the grid has data rows.
void FormatoTabla(QTableWidget* grilla, double puntos);
// Index of the column whose header equals the name (line breaks removed, blanks trimmed,
// any letter case); -1 when none. The name is left without its line breaks.
int IndiceColumna(QString& nombre, const QTableWidget* grilla);
int IndiceColumna(const QString& nombre, const QTableWidget* grilla);
QString NombreColumna(int indice, const QTableWidget* grilla);
// Paints every cell of a row (-1: the last row) and leaves the current cell on its last column.
void ColorearFila(QTableWidget* grilla, const QColor& color, int fila = -1);
// Removes the current row.
void EliminarFilaActual(QTableWidget* grilla);
// Empties the grid, header texts included; no data row is left.
void LimpiarTabla(QTableWidget* grilla);
// Empties every plain grid of a form (report grids are left alone).
void LimpiarTablasFormulario(QWidget* formulario);
// Every column as wide as its widest text (header included) plus the margin.
void AjustarAnchoColumnas(QTableWidget* grilla);
// Moves the control over a cell (-1: the current row or column), shows and focuses it;
// nothing when the grid has no current row.
void UbicarControlCelda(QTableWidget* grilla, QWidget* control, int fila = -1, int columna = -1);
// Opens a text box or a combo box over a cell with the cell's text selected.
void EditarCeldaTexto(QTableWidget* grilla, QLineEdit* texto, int fila = -1, int columna = -1);
void EditarCeldaCombo(QTableWidget* grilla, QComboBox* combo, int fila = -1, int columna = -1);

// Text of a cell ("" when it has none) and writing one (the cell is made when missing).
QString Texto(const QTableWidget* grilla, int fila, int columna);
void PonerTexto(QTableWidget* grilla, int fila, int columna, const QString& texto);

// How a number is shown in a cell (exposed for tests and reports).
QString TextoNumero(double valor, bool enteros, const QString& formato);

} // namespace modTabla
