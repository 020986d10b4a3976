// Numbers typed in Colombian form or in configuration texts: one reader with the strictness
// each kind of box needs, and the few conversions the configuration uses.
#pragma once
#include <QString>

namespace NumerosTexto {

// How a typed number is read. Every form trims blanks, takes one sign (blanks may follow it)
// and ASCII digits only; the forms differ in the marks, the "$" and where the sign may stand.
enum class FormaNumero {
    // Configuration texts and the number box: "," or "." marks decimals and nothing groups;
    // "1.5" is 1,5, "1.234.567" is no number, "1e3" is 1000.
    Decimal,
    // The touch boxes: every "." before the "," groups thousands wherever it stands ("1.5" is
    // 15), and the sign may also follow the digits ("890-").
    MilesLibres,
    // The same with a leading "$", as the money boxes show it.
    MilesLibresPesos,
    // The report grid and workbooks: "." groups exactly three digits ("1.5" is text), a "$" may
    // lead, and a "," needs decimals after it.
    MilesExactos,
    // Amounts: either mark may be the decimal one (the last when both stand), a lone "." before
    // three digits groups thousands ("5.078" is 5078) and the sign may follow the "$", so that
    // whatever FormatoPesos writes reads back.
    Importe,
};

// A number as its sign and digits, so that money takes it without passing through double.
struct NumeroLeido {
    bool negativo = false;
    QString entera;     // ASCII digits; empty when only decimals were typed
    QString decimales;  // ASCII digits
    QString exponente;  // "3" or "-3" after an "e", in the Decimal form only
    // NaN when the number is beyond what a double holds.
    double aDouble() const;
};

// True when the text is a number in that form; `numero` (may be null) gets its digits.
bool Leer(const QString& texto, FormaNumero forma, NumeroLeido* numero);
// The same as a finite double.
bool LeerNumero(const QString& texto, FormaNumero forma, double* valor);
// Configuration texts and the number box read in the Decimal form.
inline bool LeerNumero(const QString& texto, double* valor) {
    return LeerNumero(texto, FormaNumero::Decimal, valor);
}

// The number rounded to the nearest whole number, halves to the even one; `otro` when the
// text is not a number.
int EnteroOPorDefecto(const QString& texto, int otro);
// A whole hour (0..23) or a time "H:MM" / "HH:MM:SS" as "HH:MM:SS"; "" when it does not read.
QString HoraCompleta(const QString& texto);

} // namespace NumerosTexto
