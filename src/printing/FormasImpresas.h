// Number forms of the small slips and lists, in the regional form of the station ("." groups
// thousands, "," marks decimals, two decimals where the regional number of decimals applies),
// and the guard that never leaves a half-built document on the sheet.
#pragma once
#include "Hoja.h"

#include "base/Moneda.h"

#include <QString>
#include <cmath>

namespace formas {

// The regional number of decimals.
inline constexpr int kDecimalesRegionales = 2;

// A quantity with grouping and the given decimals, rounded half away from zero.
inline QString Numero(double v, int decimales) { return FormatoMoneda(Moneda::DesdeDouble(v), decimales); }
inline QString N0(double v) { return Numero(v, 0); }
inline QString ND(double v) { return Numero(v, kDecimalesRegionales); }

// A quantity below 1 with up to five decimals and no trailing zeros ("0,25"); from 1 on with
// grouping and `decimalesGrandes` decimals.
inline QString Cantidad(double v, int decimalesGrandes) {
    if (v >= 1) return Numero(v, decimalesGrandes);
    QString t = QString::number(v, 'f', 5);
    while (t.endsWith(u'0')) t.chop(1);
    if (t.endsWith(u'.')) t.chop(1);
    if (t == QStringLiteral("-0")) t = QStringLiteral("0");
    return t.replace(u'.', u',');
}

// Currency form: symbol and grouping.
inline QString Pesos(Moneda m, int decimales) { return FormatoPesos(m, decimales); }

// Starts every document on a clean sheet and throws away whatever an error left on it, so the
// next document never carries the lines of a failed one.
class HojaLimpia {
public:
    explicit HojaLimpia(Hoja& h) : h_(h) { h_ = Hoja{}; }
    ~HojaLimpia() { h_ = Hoja{}; }
    HojaLimpia(const HojaLimpia&) = delete;
    HojaLimpia& operator=(const HojaLimpia&) = delete;

private:
    Hoja& h_;
};

} // namespace formas
