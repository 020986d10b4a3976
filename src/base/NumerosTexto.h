// Numbers typed into configuration texts: read with either decimal mark, rounded half to even.
#pragma once
#include <QString>

namespace NumerosTexto {
// True when the text (blanks trimmed) is a finite number; "," and "." both mark decimals.
bool LeerNumero(const QString& texto, double* valor);
// The number rounded to the nearest whole number, halves to the even one; `otro` when the
// text is not a number.
int EnteroOPorDefecto(const QString& texto, int otro);
// A whole hour (0..23) or a time "H:MM" / "HH:MM:SS" as "HH:MM:SS"; "" when it does not read.
QString HoraCompleta(const QString& texto);
} // namespace NumerosTexto
