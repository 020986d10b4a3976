// What the closing, cash and sales reports share: the amount forms, the time and date line, the
// job guard, grid cells and positions in twips on a ticket laid out in print columns.
#pragma once
#include "Hoja.h"

#include "base/Moneda.h"

#include <QStringList>
#include <initializer_list>
#include <vector>

class imprimir;

namespace reportes {

// "##,###,###": grouped whole pesos, nothing for zero.
QString Patron(Moneda m);
// The currency form: "$ " and the grouped amount with 2 decimals.
QString Pesos(Moneda m);
// Grouped amount with the decimals of "Facturacion Decimales" (2 on, none off).
QString Monto(Moneda m);
// Grouped whole pesos, "0" for zero.
QString Entero(Moneda m);
// The clock time "HH:mm:ss" and the computer's date "dd/mm/yyyy".
QString Hora();
QString FechaHoy();

// The time, and "Fecha " with the date at column 22, on one line.
void LineaHoraFecha(Hoja& h, const QString& fecha = FechaHoy());
// A label at the start of the line and a text that ends in column ancho - 1.
void LineaDerecha(Hoja& h, const QString& rotulo, const QString& texto, int ancho = 40);
// A quantity written as the printer writes numbers, its last digit in column `fin`.
void CantidadHasta(Hoja& h, double cantidad, int fin);

// One job on the sheet: it starts empty and, when the document does not reach its end (a
// data or printer error on the way), whatever was laid out is dropped, so the next document
// never starts inside an unfinished one.
class TrabajoImpresion {
public:
    explicit TrabajoImpresion(Hoja& h) : h_(h) { h_ = Hoja{}; }
    ~TrabajoImpresion() { h_ = Hoja{}; }
    TrabajoImpresion(const TrabajoImpresion&) = delete;
    TrabajoImpresion& operator=(const TrabajoImpresion&) = delete;

private:
    Hoja& h_;
};

// The sales reports' job: the invoice printer in the ticket font (size 10, "Courier 14 CPI").
void AbrirReporte(imprimir& imp);
// A column title of a report heading, starting at its print column (from 1).
struct ColumnaReporte {
    int columna;
    QString titulo;
};
// The head of a sales report on the job AbrirReporte opens: the establishment with the date,
// the session user's nick, the centred title and the line of column titles.
void EncabezadoReporte(imprimir& imp, const QString& titulo, std::initializer_list<ColumnaReporte> columnas);
// The establishment's name and identification and the title, each centred, each followed by a blank line.
void TituloEstablecimiento(imprimir& imp, const QString& titulo);
// A group's name, larger and bold, between two rules.
void TituloGrupo(Hoja& h, const QString& nombre);
// The same name, larger and bold, without the rules.
void NombreGrande(Hoja& h, const QString& nombre);
// The maker's lines and the paper fed out at the end of a report.
void PieReporte(imprimir& imp);

// A cell of a grid copy; a row with fewer columns reads as empty text.
QString Celda(const std::vector<QStringList>& lista, size_t fila, int columna);

// Absolute positions on a sheet laid out by lines: a line of the printer font is 250 twips
// high and a column is the width of one character of the current font.
constexpr double kAltoLineaTwips = 250;
double AnchoTexto(const Hoja& h, const QString& texto);
// Goes down to the line of that top (from the top of the page); a sheet already past it stays
// on the next line, so nothing is printed over what the head took.
void IrATop(Hoja& h, double twips);
// A text at that left edge; one that ends at that right edge.
void TextoEn(Hoja& h, double izquierda, const QString& texto);
void TextoHasta(Hoja& h, double derecha, const QString& texto);

} // namespace reportes
