// An exact decimal number: a 96-bit whole number scaled by a power of ten from 0 to 28, the
// range and precision of the decimal numbers JSON replies are read into. Never a float.
#pragma once
#include <QString>

class NumeroDecimal {
public:
    NumeroDecimal() = default;
    static NumeroDecimal DesdeEntero(qint64 v);

    // Reads a sign, digits with an optional point and an optional exponent ("-12.5e3"). The
    // point is always the decimal mark, whatever the desktop's regional settings say.
    // Throws ErrorEjecucion: TiposNoCoinciden for a text that is not a number, Desbordamiento
    // for a value beyond the range. Digits past the precision are rounded, halves to even.
    static NumeroDecimal DesdeTexto(const QString& texto);

    // Shortest exact text with "." as decimal mark and no trailing zeros: "1.5", "-3", "0.25".
    QString Texto() const;
    double ADouble() const;
    bool EsCero() const { return mantisa_ == 0; }
    int Escala() const { return escala_; }

    friend bool operator==(const NumeroDecimal& a, const NumeroDecimal& b);

private:
    unsigned __int128 mantisa_ = 0;  // below 2^96
    int escala_ = 0;                 // 0..28
    bool negativo_ = false;
};
