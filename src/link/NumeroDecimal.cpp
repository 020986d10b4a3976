// Exact decimal numbers for the JSON reader.
#include "NumeroDecimal.h"
#include "ErrorEjecucion.h"

namespace {

using U128 = unsigned __int128;
constexpr U128 kLimite = U128(1) << 96;  // the mantissa stays below this
constexpr int kEscalaMaxima = 28;

// Divides by ten, rounding halves to even; `resto` tells whether nonzero digits were dropped before.
U128 DividirPorDiez(U128 m, bool restoPrevio = false) {
    // A dropped 5 is an exact tie only when nothing nonzero was dropped before it, so 25 gives 2
    // and 35 gives 4, but 25 with `restoPrevio` gives 3.
    const U128 q = m / 10;
    const int d = int(m % 10);
    if (d > 5 || (d == 5 && (restoPrevio || (q & 1)))) return q + 1;
    return q;
}

} // namespace

NumeroDecimal NumeroDecimal::DesdeEntero(qint64 v) {
    NumeroDecimal n;
    n.negativo_ = v < 0;
    // Adding 1 before negating keeps the lowest qint64 in range: its positive counterpart does not
    // fit in 64 signed bits.
    n.mantisa_ = v < 0 ? U128(-(v + 1)) + 1 : U128(v);
    return n;
}

NumeroDecimal NumeroDecimal::DesdeTexto(const QString& texto) {
    const auto noEsNumero = [] { return ErrorEjecucion(ErrorEjecucion::TiposNoCoinciden); };
    int i = 0;
    const int n = int(texto.size());
    bool negativo = false;
    if (i < n && (texto[i] == u'+' || texto[i] == u'-')) negativo = texto[i++] == u'-';

    U128 mantisa = 0;
    qint64 exponente = 0;       // value = mantisa * 10^exponente
    int cifras = 0;
    bool desbordada = false;    // digits beyond the precision are being dropped
    int primeraPerdida = -1;    // the first dropped digit decides the rounding
    bool restoPerdido = false;  // any nonzero digit after it
    const auto tomarCifra = [&](int d, bool fraccion) {
        ++cifras;
        // The mantissa is below 2^96, so ten times it still fits in 128 bits and the test itself
        // cannot overflow. Once one digit is refused, `desbordada` also refuses later smaller
        // digits that would fit, which would otherwise land in the wrong place.
        if (!desbordada && mantisa * 10 + U128(d) < kLimite) {
            mantisa = mantisa * 10 + U128(d);
            if (fraccion) --exponente;
            return;
        }
        desbordada = true;
        // A dropped whole digit still counts towards the magnitude, so the exponent grows; a
        // dropped fraction digit changes nothing but the rounding.
        if (!fraccion) ++exponente;
        if (primeraPerdida < 0) primeraPerdida = d;
        else if (d != 0) restoPerdido = true;
    };
    while (i < n && texto[i].isDigit() && texto[i].unicode() < 128) tomarCifra(texto[i++].unicode() - '0', false);
    if (i < n && texto[i] == u'.') {
        ++i;
        while (i < n && texto[i].isDigit() && texto[i].unicode() < 128) tomarCifra(texto[i++].unicode() - '0', true);
    }
    // "5." and ".5" pass, while "", "-" and "." have no digit and are refused.
    if (cifras == 0) throw noEsNumero();
    if (i < n && (texto[i] == u'e' || texto[i] == u'E')) {
        ++i;
        bool expNegativo = false;
        if (i < n && (texto[i] == u'+' || texto[i] == u'-')) expNegativo = texto[i++] == u'-';
        qint64 e = 0;
        int cifrasExp = 0;
        while (i < n && texto[i].isDigit() && texto[i].unicode() < 128) {
            // The cap keeps a very long exponent from overflowing while its remaining digits are
            // still consumed.
            e = std::min<qint64>(e * 10 + (texto[i++].unicode() - '0'), 1000000);
            ++cifrasExp;
        }
        if (cifrasExp == 0) throw noEsNumero();
        exponente += expNegativo ? -e : e;
    }
    if (i != n) throw noEsNumero();

    if (primeraPerdida >= 0) {
        if (primeraPerdida > 5 || (primeraPerdida == 5 && (restoPerdido || (mantisa & 1)))) ++mantisa;
        // Rounding up can reach exactly 2^96, which no longer fits, so one digit moves into the
        // exponent.
        if (mantisa >= kLimite) {
            mantisa = DividirPorDiez(mantisa);
            ++exponente;
        }
    }
    // The scale cannot be negative, so a positive exponent is multiplied out: "1e28" fits and
    // "1e29" throws. Zero skips the loop, whatever its exponent.
    while (exponente > 0 && mantisa != 0) {
        mantisa *= 10;
        --exponente;
        if (mantisa >= kLimite) throw ErrorEjecucion(ErrorEjecucion::Desbordamiento);
    }
    if (mantisa == 0) exponente = std::min<qint64>(exponente, 0);
    // Finer than the smallest step: round away the extra digits, halves to even.
    if (exponente < -kEscalaMaxima) {
        const qint64 quitar = -kEscalaMaxima - exponente;
        if (quitar > 30) {
            mantisa = 0;  // below half of the smallest step
        } else {
            bool resto = false;
            // All but the last surplus digit are cut here and only remembered in `resto`, so the
            // final division rounds once: 2501 less three digits becomes 25 with a remainder, then
            // 3.
            for (qint64 k = 1; k < quitar; ++k) {
                resto = resto || mantisa % 10 != 0;
                mantisa /= 10;
            }
            mantisa = DividirPorDiez(mantisa, resto);
        }
        exponente = -kEscalaMaxima;
    }
    NumeroDecimal d;
    d.mantisa_ = mantisa;
    d.escala_ = int(-exponente);
    // Zero never carries a sign, so "-0" and "0" compare equal.
    d.negativo_ = negativo && mantisa != 0;
    return d;
}

QString NumeroDecimal::Texto() const {
    U128 m = mantisa_;
    int escala = escala_;
    while (escala > 0 && m % 10 == 0) {
        m /= 10;
        --escala;
    }
    QString cifras;
    do {
        cifras.prepend(QChar(u'0' + int(m % 10)));
        m /= 10;
    } while (m != 0);
    // Zeros are padded until a digit stands before the point: mantissa 25 with scale 3 becomes
    // "0025", then "0.025".
    if (escala > 0) {
        while (cifras.size() <= escala) cifras.prepend(u'0');
        cifras.insert(cifras.size() - escala, u'.');
    }
    if (negativo_) cifras.prepend(u'-');
    return cifras;
}

double NumeroDecimal::ADouble() const {
    return Texto().toDouble();
}

bool operator==(const NumeroDecimal& a, const NumeroDecimal& b) {
    // Texto() drops trailing zeros, so 1.5 and 1.50 are equal though their scales differ.
    return a.Texto() == b.Texto();
}
