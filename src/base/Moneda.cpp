// Fixed-point money: rounding and the one Colombian formatter.
#include "Moneda.h"
#include "NumerosTexto.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {
// 2^63 as a double: the units of any double below it in magnitude fit in 64 bits once rounded
// (llround of anything wider is undefined, and a NaN compares false to everything).
constexpr double kLimiteUnidades = 9223372036854775808.0;

bool CabeEnUnidades(double unidades) { return std::fabs(unidades) < kLimiteUnidades; }
} // namespace

bool Moneda::DesdeDouble(double v, Moneda* resultado) {
    const double u = v * kEscala;
    if (!CabeEnUnidades(u)) return false;
    if (resultado) *resultado = DesdeUnidades(static_cast<int64_t>(std::llround(u)));
    return true;
}

Moneda Moneda::DesdeDouble(double v) {
    Moneda m;
    if (!DesdeDouble(v, &m)) throw FueraDeRango();
    return m;
}

double Moneda::aDouble() const {
    // Below 2^53 the units and the scale are exact doubles, and one division rounds once.
    constexpr int64_t kUnidadesExactas = int64_t{1} << 53;
    if (unidades_ > -kUnidadesExactas && unidades_ < kUnidadesExactas) return static_cast<double>(unidades_) / kEscala;
    // Beyond, the units would round before the division: the decimal text rounds once.
    const bool negativo = unidades_ < 0;
    const uint64_t abs = negativo ? 0 - static_cast<uint64_t>(unidades_) : static_cast<uint64_t>(unidades_);
    char texto[32];
    const int n = std::snprintf(texto, sizeof texto, "%s%llu.%04llu", negativo ? "-" : "",
                                static_cast<unsigned long long>(abs / kEscala), static_cast<unsigned long long>(abs % kEscala));
    double d = 0;
    std::from_chars(texto, texto + n, d);
    return d;
}

Moneda Moneda::DesdeVariant(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return {};
    if (v.typeId() == QMetaType::QString) {
        Moneda m;
        return DesdeTexto(v.toString(), &m) ? m : Moneda{};
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? DesdeDouble(d) : Moneda{};
}

namespace {

// Whole pesos and four decimals as units, the fifth decimal rounding halves away from zero;
// false when the amount does not fit in 64 bits.
bool UnidadesDe(const NumerosTexto::NumeroLeido& n, int64_t* unidades) {
    const unsigned __int128 tope = static_cast<unsigned __int128>(1) << 63;  // the most negative amount
    unsigned __int128 m = 0;
    const QString digitos = n.entera + n.decimales.left(4).leftJustified(4, u'0');
    for (const QChar c : digitos) {
        m = m * 10 + (c.unicode() - u'0');
        if (m > tope) return false;
    }
    if (n.decimales.size() > 4 && n.decimales[4] >= u'5') ++m;
    if (m > (n.negativo ? tope : tope - 1)) return false;
    *unidades = n.negativo ? static_cast<int64_t>(-static_cast<__int128>(m)) : static_cast<int64_t>(m);
    return true;
}

} // namespace

bool Moneda::DesdeTexto(const QString& texto, Moneda* resultado) {
    NumerosTexto::NumeroLeido n;
    int64_t unidades = 0;
    if (!NumerosTexto::Leer(texto, NumerosTexto::FormaNumero::Importe, &n) || !UnidadesDe(n, &unidades)) return false;
    if (resultado) *resultado = DesdeUnidades(unidades);
    return true;
}

namespace {
// The quotient rounded halves away from zero; FueraDeRango when it does not fit in 64 bits.
int64_t DividirRedondeando(__int128 num, int64_t den) {
    if (den == 0) return 0;
    const bool negativo = (num < 0) != (den < 0);
    // |num| < 2^127 for every caller (a 64-bit amount by a 64-bit factor), so a + b/2 fits.
    __int128 a = num < 0 ? -num : num;
    const __int128 b = den < 0 ? -static_cast<__int128>(den) : den;
    __int128 q = (a + b / 2) / b;
    if (negativo) q = -q;
    if (q > std::numeric_limits<int64_t>::max() || q < std::numeric_limits<int64_t>::min()) throw FueraDeRango();
    return static_cast<int64_t>(q);
}
} // namespace

Moneda Moneda::Por(double factor) const {
    // Factors are decimal rates and quantities: scale them to 1e-8 before multiplying so that
    // 0.19 x 100 gives exactly 19. A factor beyond 2^63 / 1e8 (about 9.2e10) or not a number
    // has no fixed-point form.
    const double escalado = factor * 1e8;
    if (!CabeEnUnidades(escalado)) throw FueraDeRango();
    const int64_t f = std::llround(escalado);
    return DesdeUnidades(DividirRedondeando(static_cast<__int128>(unidades_) * f, 100000000));
}

Moneda Moneda::Entre(int64_t divisor) const {
    return DesdeUnidades(DividirRedondeando(unidades_, divisor));
}

QString FormatoMoneda(Moneda m, int decimales) {
    decimales = std::clamp(decimales, 0, 4);
    int64_t escala = 1;
    for (int i = 0; i < 4 - decimales; ++i) escala *= 10;
    const int64_t redondeado = DividirRedondeando(m.unidades(), escala);  // in units of 10^-decimales
    const bool negativo = redondeado < 0;
    // Unsigned negation: the most negative amount has no positive twin in 64 bits.
    const uint64_t abs = negativo ? 0 - static_cast<uint64_t>(redondeado) : static_cast<uint64_t>(redondeado);
    uint64_t div = 1;
    for (int i = 0; i < decimales; ++i) div *= 10;
    const QString entero = QString::number(abs / div);
    QString agrupado;
    for (int i = 0; i < entero.size(); ++i) {
        if (i > 0 && (entero.size() - i) % 3 == 0) agrupado += u'.';
        agrupado += entero[i];
    }
    if (decimales > 0) agrupado += u',' + QString::number(abs % div).rightJustified(decimales, u'0');
    return negativo ? u'-' + agrupado : agrupado;
}

QString FormatoPesos(Moneda m, int decimales) { return QStringLiteral("$ ") + FormatoMoneda(m, decimales); }
