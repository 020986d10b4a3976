// The bounds of what a quantity, price or amount box accepts ("Cantidad Maxima" and "Valor
// Maximo" of the configuration): a value beyond them is a typing or scanning slip (a bar code
// read into the quantity box), refused with a message before it reaches an account.
#pragma once
#include "Moneda.h"

#include <QChar>
#include <QString>
#include <optional>

namespace LimitesCaptura {

// Empty when q is a quantity a box may take (a number, not above the bound); else the reason.
QString ProblemaCantidad(double q);
// Empty when v is an amount a box may take (not below 0, not above the bound); else the reason.
QString ProblemaValor(Moneda v);
// A quantity typed or imported for a line that moves stock or money (remission, production,
// expense): a number above 0, within the bound. `q` empty when the text was no number. Empty
// when it may be stored; else the reason, naming the field `campo`.
QString ProblemaCantidadLinea(const QString& campo, std::optional<double> q);
// An amount typed or imported into the field `campo`: a number, not below 0, within the bound.
QString ProblemaValorCampo(const QString& campo, std::optional<Moneda> v);
// How an amount a user typed, pasted or scanned, or a workbook cell, reads: nothing, an amount
// within the bounds, or refused.
enum class LecturaMonto { Vacio, Valido, Invalido };
// The one rule of amounts: Colombian form ("1.500.000", "35.000,50", "$ 5.078") or a plain
// number as a workbook or a paste gives it ("1e+300"); no number, below 0 or beyond "Valor
// Maximo" is refused, `motivo` getting the reason ("el valor -5 es negativo"). Nothing is
// rounded or clamped: what is refused is never stored as something else.
LecturaMonto LeerMonto(const QString& texto, Moneda* m, QString* motivo);
// The price a box or a price list keeps: with "Decimales en la facturacion" off the invoice, the
// payments and the till count whole pesos, so a fraction (a paste, a formula's "=precio*1,19") is
// rounded to whole pesos, a half away from zero, as the price box rewrites what is typed; with it
// on, the amount as read. Every road that stores a price asks this, never the box's text.
Moneda PrecioFacturable(Moneda m, bool decimales);
// The same under the configuration's setting.
Moneda PrecioFacturable(Moneda m);
// A box that must hold an amount: "" with it in `m`, else "<campo>: <reason>." (blank is no amount).
QString ProblemaMontoCampo(const QString& campo, const QString& texto, Moneda* m);
// An amount given by the number box (a double): not a number, below 0 or beyond the bound is
// refused naming the box; "" with it in `m`.
QString ProblemaValorNumero(const QString& campo, double v, Moneda* m);
// A box of a quantity that moves stock or money: the text read with "," or "." as the decimal
// mark, then ProblemaCantidadLinea; "" with the quantity in `q`.
QString ProblemaCantidadCampo(const QString& campo, const QString& texto, double* q);
// A name stored as typed or imported: no control characters (a NUL cuts the text on one engine
// and not the other, an ESC reaches the printer) and no longer than its column. The reason, or "".
QString ProblemaNombre(const QString& texto, int largo);
// What a typed number box stores, which decides its bound: an amount or cost (not below 0, up
// to "Valor Maximo"), a quantity (up to "Cantidad Maxima"), a percentage (0 to 100), a count
// (a whole number up to "Cantidad Maxima") or a whole hour of the day (0 to 23, "07" as the
// hour lists write it).
enum class ClaseNumero { Valor, Cantidad, Porcentaje, Conteo, Hora };
// The one reading of every typed number box: the text read as typed in Colombian form ("5.000"
// is five thousand, "1,5" one and a half) or as a paste gives it ("1e300"); blank, letters,
// control bytes, NaN, Inf, a sign below 0 or a value beyond its kind's bound are refused, as is
// 0 when `positivo`. A box with a bound of its own (`maximo` above 0: copies a printer makes, a
// table's place on its canvas, an invoice number) is held to it instead of its kind's, except
// that no amount passes "Valor Maximo". "" with the number in `v`; else "<campo>: <reason>."
// naming the box.
QString ProblemaNumero(ClaseNumero clase, const QString& campo, const QString& texto, double* v, bool positivo = false,
                       double maximo = 0);
// The same reading of an amount box (the Valor kind), with the amount as money in `m`.
QString ProblemaValorTecleado(const QString& campo, const QString& texto, Moneda* m, bool positivo = false, double maximo = 0);
// A code typed with digits that is no number to count with (an identity number, an economic
// activity code): its zeros on the left are its own and "5.000" is no code. Blank is no code
// yet and may be stored; control bytes, anything but digits and more than `largo` of them are
// refused. "" or "<campo>: <reason>." naming the box.
QString ProblemaCodigo(const QString& campo, const QString& texto, int largo);
// The largest number a document counter, an invoice range or an invoice looked up may carry.
constexpr double kNumeroDocumentoMaximo = 999999999999.0;
// The years a filter or a calendar may ask for: this program's dates, never a slip such as
// "24", "0001" or "99999" that would reach a query as a year nobody meant.
constexpr int kAnoMinimo = 1900, kAnoMaximo = 2100;
// A whole number held to a range of its own instead of "Cantidad Maxima" (a year, the people of
// a reservation, an employee number): read as a count by the one rule, then kept within
// `minimo` and `maximo`. "" with it in `v`; else "<campo>: <reason>." naming the box.
QString ProblemaEntero(const QString& campo, const QString& texto, int minimo, int maximo, int* v);
// True when a number box holds what a bar code reader typed into it: digits led by a "0" and
// another digit ("0012345678905"). Nobody writes an amount or a quantity that way.
bool PareceCodigoBarras(const QString& texto);
// The reason told for it, after the box's name.
QString MotivoCodigoBarras();
// The same, for an action inside the error boundary: the number, or ErrorAviso with the reason.
double LeerNumero(ClaseNumero clase, const QString& campo, const QString& texto, bool positivo = false, double maximo = 0);
// An amount read by that rule, as money.
Moneda LeerValor(const QString& campo, const QString& texto, bool positivo = false);
// The kind's name as a box carries it ("valor", "cantidad", "porcentaje", "conteo", "hora") and back.
QString NombreClase(ClaseNumero clase);
std::optional<ClaseNumero> ClaseDeNombre(const QString& nombre);
// The same checks telling the user: true when the value may be used.
bool CantidadAceptada(double q);
bool ValorAceptado(Moneda v);
// A key of a tip box: digits, backspace and the decimal comma only (no sign, no letters).
bool AceptaTeclaValor(QChar tecla);

} // namespace LimitesCaptura
