// The typing aids of the register of third parties: the placeholder "No Definido", the date
// boxes typed as digits with the "/" put in for the user, and the dates they stand for.
#pragma once
#include <QDate>
#include <QString>

namespace entradatercero {

inline constexpr const char* kNoDefinido = "No Definido";
inline constexpr const char* kFechaVacia = "dd/mm/aa";

// Entering a box: a text that ends with the placeholder (same letter case) loses it.
QString AlEntrar(const QString& texto);
// Leaving a box: a blank text becomes the placeholder.
QString AlSalir(const QString& texto);
// A change of a date box's text: a digit typed over the placeholder replaces it, and "/"
// follows the day and the month.
QString CambioFecha(const QString& texto);
// The keypad "/" released in a date box: completes a one-digit day or month, and undoes a "/"
// typed right after an automatic one.
QString BarraTeclado(const QString& texto);
// The date a box holds: invalid with `valida` true for the placeholder (not given), invalid
// with `valida` false for a text that is no date "dd/mm/yy".
QDate LeerFecha(const QString& texto, bool* valida);
// How a date box shows a stored date ("dd/mm/aa" when not given).
QString TextoFecha(const QDate& d);

} // namespace entradatercero
