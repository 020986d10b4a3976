// Money as a 64-bit fixed-point number with four decimals, the precision of the stored
// currency values; all money arithmetic goes through it, never through float.
#pragma once
#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>
#include <stdexcept>

// An amount or a quantity that does not fit in 64-bit money: the action that met it fails
// as a whole (the error boundary tells the user) instead of storing a wrapped amount.
class FueraDeRango : public std::range_error {
public:
    FueraDeRango() : std::range_error("El valor está fuera del rango permitido") {}
};

class Moneda {
public:
    static constexpr int64_t kEscala = 10000;

    constexpr Moneda() = default;
    constexpr Moneda(int pesos) : unidades_(int64_t{pesos} * kEscala) {}
    constexpr Moneda(long long pesos) : unidades_(Multiplicar(pesos, kEscala)) {}
    static constexpr Moneda DesdeUnidades(int64_t u) { Moneda m; m.unidades_ = u; return m; }
    // Rounds to the nearest ten-thousandth, halves away from zero; FueraDeRango when the value
    // is not a number or does not fit.
    static Moneda DesdeDouble(double v);
    // The same without throwing: false when v is not a number or does not fit.
    static bool DesdeDouble(double v, Moneda* resultado);
    // Reads "1234,5", "1234.5", "1.234.567,89", "$ -5.078" and plain numbers digit by digit, so
    // that whatever FormatoPesos writes reads back; false when it is no amount or passes 64 bits.
    static bool DesdeTexto(const QString& texto, Moneda* resultado);
    static Moneda DesdeVariant(const QVariant& v);  // Null or non-numeric is 0

    constexpr int64_t unidades() const { return unidades_; }
    // The double nearest to the exact amount (what a REAL or DOUBLE PRECISION column holds).
    double aDouble() const;
    // Money is bound to SQL as that nearest double: every money column is REAL on SQLite and
    // DOUBLE PRECISION on PostgreSQL, so the column keeps a double whatever is bound, and the
    // nearest one is the best it can keep (whole pesos and any amount below 2^53 units read back
    // exactly). Decimal text would compare as text in SQLite expressions, be converted by each
    // engine its own way, and store other text than before in text columns.
    QVariant aVariant() const { return aDouble(); }
    // Whole pesos, the fraction dropped toward zero.
    constexpr int64_t Entero() const { return unidades_ / kEscala; }
    // Rounded to whole pesos, a half going to the even neighbour (2,5 -> 2; 3,5 -> 4; -2,5 -> -2):
    // how totals, balances and tax bases are made whole without drifting up over many rows.
    constexpr Moneda PesosPar() const {
        int64_t q = unidades_ / kEscala, r = unidades_ % kEscala;
        if (r < 0) { r += kEscala; --q; }  // floor division: 0 <= r < kEscala
        if (r * 2 > kEscala || (r * 2 == kEscala && q % 2 != 0)) ++q;
        return DesdeUnidades(Multiplicar(q, kEscala));
    }
    // The amount without its sign; the most negative amount has none and throws FueraDeRango.
    constexpr Moneda Abs() const { return unidades_ < 0 ? -*this : *this; }

    // Every operation that leaves the 64-bit range throws FueraDeRango: a wrapped amount
    // would be stored and printed as if it were real.
    constexpr Moneda operator+(Moneda o) const { return DesdeUnidades(Sumar(unidades_, o.unidades_)); }
    constexpr Moneda operator-(Moneda o) const { return DesdeUnidades(Restar(unidades_, o.unidades_)); }
    constexpr Moneda operator-() const { return DesdeUnidades(Restar(0, unidades_)); }
    constexpr Moneda operator*(int64_t n) const { return DesdeUnidades(Multiplicar(unidades_, n)); }
    constexpr Moneda& operator+=(Moneda o) { unidades_ = Sumar(unidades_, o.unidades_); return *this; }
    constexpr Moneda& operator-=(Moneda o) { unidades_ = Restar(unidades_, o.unidades_); return *this; }
    // By a quantity or a rate; the result is rounded to four decimals, halves away from zero.
    Moneda Por(double factor) const;
    // Divided by a whole number, rounded as above; dividing by 0 gives 0.
    Moneda Entre(int64_t divisor) const;
    // The percentage p of this amount (p = 10 gives a tenth).
    Moneda Porcentaje(double p) const { return Por(p / 100.0); }

    constexpr auto operator<=>(const Moneda&) const = default;
    constexpr bool EsCero() const { return unidades_ == 0; }

private:
    static constexpr int64_t Sumar(int64_t a, int64_t b) {
        int64_t r = 0;
        if (__builtin_add_overflow(a, b, &r)) throw FueraDeRango();
        return r;
    }
    static constexpr int64_t Restar(int64_t a, int64_t b) {
        int64_t r = 0;
        if (__builtin_sub_overflow(a, b, &r)) throw FueraDeRango();
        return r;
    }
    static constexpr int64_t Multiplicar(int64_t a, int64_t b) {
        int64_t r = 0;
        if (__builtin_mul_overflow(a, b, &r)) throw FueraDeRango();
        return r;
    }

    int64_t unidades_ = 0;
};

// Colombian form of an amount: "." groups thousands, "," marks decimals ("1.234.567,50").
QString FormatoMoneda(Moneda m, int decimales = 0);
// The same with a leading "$ ".
QString FormatoPesos(Moneda m, int decimales = 0);
