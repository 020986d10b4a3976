// Fixed-point money and its Colombian format.
#include "base/Moneda.h"
#include "base/ImpuestosFacturas.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <random>

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

TEST(Moneda, ArithmeticIsExact) {
    Moneda total;
    for (int i = 0; i < 10; ++i) total += Moneda::DesdeDouble(0.1);
    EXPECT_EQ(total, Moneda(1));
    EXPECT_EQ(Moneda(100000).Porcentaje(19), Moneda(19000));
    EXPECT_EQ(Moneda::DesdeDouble(12345678901.2345).unidades(), 123456789012345LL);
    EXPECT_EQ(Moneda(10).Entre(3), Moneda::DesdeDouble(3.3333));
    EXPECT_EQ(Moneda(10).Entre(0), Moneda());
}

// Arithmetic that leaves 64 bits throws FueraDeRango; a wrapped amount would be stored and
// printed as if it were real (a scanned bar code as a quantity gave -461.168.601.842.739).
TEST(Moneda, ArithmeticBeyondSixtyFourBitsThrowsInsteadOfWrapping) {
    const Moneda maximo = Moneda::DesdeUnidades(kMax);
    const Moneda minimo = Moneda::DesdeUnidades(kMin);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Caso { const char* que; std::function<Moneda()> f; };
    const std::vector<Caso> fuera{
        {"max + 1 unit", [&] { return maximo + Moneda::DesdeUnidades(1); }},
        {"min - 1 unit", [&] { return minimo - Moneda::DesdeUnidades(1); }},
        {"-min", [&] { return -minimo; }},
        {"max * 2", [&] { return maximo * 2; }},
        {"price x bar code", [&] { return Moneda(5000).Por(7702004003508.0); }},
        {"max x 1.5", [&] { return maximo.Por(1.5); }},
        {"factor beyond 9.2e10", [&] { return Moneda::DesdeUnidades(1).Por(1e11); }},
        {"factor NaN", [&] { return Moneda(1).Por(nan); }},
        {"min / -1", [&] { return minimo.Entre(-1); }},
        {"double 1e15 pesos", [&] { return Moneda::DesdeDouble(1e15); }},
        {"double -1e15 pesos", [&] { return Moneda::DesdeDouble(-1e15); }},
        {"double NaN", [&] { return Moneda::DesdeDouble(nan); }},
        {"double infinity", [&] { return Moneda::DesdeDouble(inf); }},
        {"variant 1e20", [&] { return Moneda::DesdeVariant(QVariant(1e20)); }},
        {"whole pesos 1e15", [&] { return Moneda(1000000000000000LL); }},
        {"+= past max", [&] { Moneda m = maximo; m += Moneda(1); return m; }},
        {"-= past min", [&] { Moneda m = minimo; m -= Moneda(1); return m; }},
    };
    for (const Caso& c : fuera) EXPECT_THROW(c.f(), FueraDeRango) << c.que;

    // Right up to the edge everything is exact.
    EXPECT_EQ((maximo - Moneda::DesdeUnidades(1) + Moneda::DesdeUnidades(1)).unidades(), kMax);
    EXPECT_EQ((minimo + Moneda::DesdeUnidades(1) - Moneda::DesdeUnidades(1)).unidades(), kMin);
    EXPECT_EQ((-Moneda::DesdeUnidades(kMax)).unidades(), -kMax);
    EXPECT_EQ(Moneda::DesdeUnidades(kMax / 2).Por(2).unidades(), kMax / 2 * 2);
    EXPECT_EQ(Moneda(1000000000LL).Por(99999), Moneda(99999000000000LL));
    EXPECT_EQ(Moneda::DesdeDouble(1e14).unidades(), 1000000000000000000LL);
    Moneda m(7);
    EXPECT_FALSE(Moneda::DesdeDouble(1e15, &m));
    EXPECT_FALSE(Moneda::DesdeDouble(nan, &m));
    EXPECT_EQ(m, Moneda(7));  // untouched when refused
    ASSERT_TRUE(Moneda::DesdeDouble(-2.5, &m));
    EXPECT_EQ(m, Moneda::DesdeDouble(-2.5));
    // The error is a range_error the error boundary reports in Spanish.
    try {
        (void)(maximo * 3);
        FAIL();
    } catch (const std::range_error& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), "El valor está fuera del rango permitido");
    }
}

// Whole pesos with halves to the even neighbour: only an exact half moves toward the even peso,
// on both signs; anything past the half goes to the nearer peso; whole pesos stay.
TEST(Moneda, PesosParRoundsHalvesToTheEvenPeso) {
    struct Caso { int64_t unidades; long long pesos; };
    const std::vector<Caso> casos{
        {25000, 2},    {35000, 4},    {5000, 0},     {15000, 2},     // halves go to the even peso
        {-25000, -2},  {-35000, -4},  {-5000, 0},    {-15000, -2},   // and mirror on negatives
        {24999, 2},    {25001, 3},    {34999, 3},    {-25001, -3},   // only an exact half is a tie
        {-24999, -2},  {4999, 0},     {-4999, 0},    {9999, 1},
        {0, 0},        {70000, 7},    {-70000, -7},  {1234560000, 123456},  // whole pesos stay
    };
    for (const auto& c : casos)
        EXPECT_EQ(Moneda::DesdeUnidades(c.unidades).PesosPar(), Moneda(c.pesos)) << c.unidades << " units";
    EXPECT_THROW(Moneda::DesdeUnidades(kMax).PesosPar(), FueraDeRango);
}

// Bound to SQL as the double nearest to the exact amount; past 2^53 units the units alone would
// round before the division and land a step away.
TEST(Moneda, BindsTheDoubleNearestToTheExactAmount) {
    const struct { int64_t unidades; double valor; } casos[] = {
        {9876543219876543, 987654321987.6543},
        {-9876543219876543, -987654321987.6543},
        {98765432198765433, 9876543219876.543},
        {kMax, 922337203685477.5807},
        {kMin, -922337203685477.5808},
        {9876543215500, 987654321.55},
        {5000, 0.5},
        {1, 0.0001},
        {0, 0.0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.unidades);
        const QVariant v = Moneda::DesdeUnidades(c.unidades).aVariant();
        EXPECT_EQ(v.typeId(), QMetaType::Double);
        EXPECT_EQ(v.toDouble(), c.valor);
    }
}

TEST(Moneda, AbsDropsTheSign) {
    struct Caso { int64_t unidades, abs; };
    const std::vector<Caso> casos{{0, 0}, {1, 1}, {-1, 1}, {-25000, 25000}, {kMax, kMax}, {-kMax, kMax}};
    for (const auto& c : casos) EXPECT_EQ(Moneda::DesdeUnidades(c.unidades).Abs().unidades(), c.abs) << c.unidades;
    EXPECT_THROW(Moneda::DesdeUnidades(kMin).Abs(), FueraDeRango);
}

TEST(Moneda, ColombianFormat) {
    struct Caso { double v; int dec; const char* texto; };
    for (const Caso& c : {Caso{1234567.5, 2, "1.234.567,50"}, Caso{1234567.5, 0, "1.234.568"}, Caso{0, 0, "0"},
                          Caso{-5078, 0, "-5.078"}, Caso{999, 0, "999"}, Caso{1000, 0, "1.000"}})
        EXPECT_EQ(FormatoMoneda(Moneda::DesdeDouble(c.v), c.dec), c.texto) << c.v;
    EXPECT_EQ(FormatoPesos(Moneda(5078)), "$ 5.078");
}

TEST(Moneda, ReadsTypedAmounts) {
    // Either mark may be the decimal one; a lone "." before three digits groups thousands, as
    // the formatter writes them. Beyond four decimals the fifth rounds, halves away from zero.
    struct Caso { const char* texto; bool ok; int64_t unidades; };
    const Caso casos[] = {
        {"1.234.567,89", true, 12345678900}, {"1234,5", true, 12345000},   {"1234.5", true, 12345000},
        {"$ 5.078", true, 50780000},         {"12.345", true, 123450000},  {"1.234.567", true, 12345670000},
        {"0.125", true, 1250},               {"1.2345", true, 12345},      {"1,234.5", true, 12345000},
        {"-$ 1.500", true, -15000000},       {"$ -1.500", true, -15000000}, {" 42 ", true, 420000},
        {"1,00005", true, 10001},            {"-1,00005", true, -10001},   {"1,000049", true, 10000},
        {"-922.337.203.685.477,5808", true, kMin}, {"922.337.203.685.477,5808", false, 0},
        {"99999999999999999999", false, 0},  {"abc", false, 0},            {"", false, 0},
        {"$", false, 0},                     {"1,2,3", false, 0},          {"1e3", false, 0},
    };
    for (const Caso& c : casos) {
        Moneda m;
        EXPECT_EQ(Moneda::DesdeTexto(c.texto, &m), c.ok) << c.texto;
        if (c.ok) {
            EXPECT_EQ(m.unidades(), c.unidades) << c.texto;
        }
    }
}

// Halves round away from zero on both sides: a negative amount ending in one half gives the
// mirror of its positive, in the format, by a factor and divided.
TEST(Moneda, NegativeHalvesMirrorThePositives) {
    struct Formato { int64_t unidades; int dec; const char* texto; };
    const Formato formatos[] = {
        {12345000, 0, "1.235"}, {25000, 0, "3"}, {5000, 0, "1"},     {99995000, 0, "10.000"},
        {1250, 2, "0,13"},      {5, 3, "0,001"}, {15, 3, "0,002"},   {123456785000, 3, "12.345.678,500"},
    };
    for (const Formato& c : formatos) {
        EXPECT_EQ(FormatoMoneda(Moneda::DesdeUnidades(c.unidades), c.dec), c.texto) << c.unidades;
        EXPECT_EQ(FormatoMoneda(Moneda::DesdeUnidades(-c.unidades), c.dec), u'-' + QString::fromUtf8(c.texto))
            << -c.unidades;
    }

    // Each case also runs with the amount, the factor or both negated.
    struct Producto { int64_t unidades; double factor; int64_t resultado; };
    const Producto productos[] = {
        {3, 0.5, 2}, {25, 0.1, 3}, {1, 2.5, 3}, {10000, 0.00005, 1}, {123450000, 0.00001, 1235}, {7, 1.5, 11},
    };
    for (const Producto& c : productos) {
        const Moneda m = Moneda::DesdeUnidades(c.unidades);
        EXPECT_EQ(m.Por(c.factor).unidades(), c.resultado) << c.unidades << " x " << c.factor;
        EXPECT_EQ((-m).Por(c.factor).unidades(), -c.resultado) << -c.unidades << " x " << c.factor;
        EXPECT_EQ(m.Por(-c.factor).unidades(), -c.resultado) << c.unidades << " x " << -c.factor;
        EXPECT_EQ((-m).Por(-c.factor).unidades(), c.resultado) << -c.unidades << " x " << -c.factor;
    }
    EXPECT_EQ(Moneda(-1).Porcentaje(0.005).unidades(), -1);

    struct Cociente { int64_t unidades; int64_t divisor; int64_t resultado; };
    const Cociente cocientes[] = {{5, 2, 3}, {1, 2, 1}, {15, 10, 2}, {123450000, 20000, 6173}, {3, 6, 1}};
    for (const Cociente& c : cocientes) {
        const Moneda m = Moneda::DesdeUnidades(c.unidades);
        EXPECT_EQ(m.Entre(c.divisor).unidades(), c.resultado) << c.unidades << " / " << c.divisor;
        EXPECT_EQ((-m).Entre(c.divisor).unidades(), -c.resultado) << -c.unidades << " / " << c.divisor;
        EXPECT_EQ(m.Entre(-c.divisor).unidades(), -c.resultado) << c.unidades << " / " << -c.divisor;
        EXPECT_EQ((-m).Entre(-c.divisor).unidades(), c.resultado) << -c.unidades << " / " << -c.divisor;
    }
}

// The units of m rounded to `decimales` decimals, halves away from zero, as the formatter
// shows them; wider than 64 bits so that rounding past the limit shows.
__int128 Redondeado(int64_t unidades, int decimales) {
    int64_t paso = 1;
    for (int i = decimales; i < 4; ++i) paso *= 10;
    const __int128 a = unidades < 0 ? -static_cast<__int128>(unidades) : unidades;
    const __int128 r = (a + paso / 2) / paso * paso;
    return unidades < 0 ? -r : r;
}

void ComprobarIdaYVuelta(int64_t unidades, int decimales) {
    const QString texto = FormatoPesos(Moneda::DesdeUnidades(unidades), decimales);
    const __int128 esperado = Redondeado(unidades, decimales);
    Moneda leida;
    const bool cabe = esperado >= kMin && esperado <= kMax;
    ASSERT_EQ(Moneda::DesdeTexto(texto, &leida), cabe) << texto.toStdString();
    if (cabe) {
        ASSERT_EQ(leida.unidades(), static_cast<int64_t>(esperado)) << texto.toStdString();
    }
}

TEST(Moneda, FormattedAmountsReadBack) {
    // `leidas` is absent (false) where rounding for the text passes the 64-bit limit.
    struct Caso { int64_t unidades; int dec; const char* texto; bool cabe; int64_t leidas; };
    const Caso casos[] = {
        {0, 0, "$ 0", true, 0},
        {50780000, 0, "$ 5.078", true, 50780000},
        {-50780000, 0, "$ -5.078", true, -50780000},
        {1230000, 0, "$ 123", true, 1230000},
        {12345678, 4, "$ 1.234,5678", true, 12345678},
        {-12345678, 4, "$ -1.234,5678", true, -12345678},
        {12345678, 2, "$ 1.234,57", true, 12345700},
        {-12345678, 2, "$ -1.234,57", true, -12345700},
        {123450000, 1, "$ 12.345,0", true, 123450000},
        {-1, 4, "$ -0,0001", true, -1},
        {-4999, 0, "$ 0", true, 0},
        {5000, 0, "$ 1", true, 10000},
        {-5000, 0, "$ -1", true, -10000},
        {9999995000, 0, "$ 1.000.000", true, 10000000000},
        {1234567890123456, 4, "$ 123.456.789.012,3456", true, 1234567890123456},
        {-1234567890123456, 3, "$ -123.456.789.012,346", true, -1234567890123460},
        {kMax, 4, "$ 922.337.203.685.477,5807", true, kMax},
        {kMin, 4, "$ -922.337.203.685.477,5808", true, kMin},
        {kMax - 5807, 0, "$ 922.337.203.685.477", true, kMax - 5807},
        {kMax, 0, "$ 922.337.203.685.478", false, 0},
        {kMin, 2, "$ -922.337.203.685.477,58", true, kMin + 8},
        {kMin, 0, "$ -922.337.203.685.478", false, 0},
    };
    for (const Caso& c : casos) {
        const QString texto = FormatoPesos(Moneda::DesdeUnidades(c.unidades), c.dec);
        EXPECT_EQ(texto, QString::fromUtf8(c.texto)) << c.unidades << " / " << c.dec;
        Moneda leida;
        EXPECT_EQ(Moneda::DesdeTexto(texto, &leida), c.cabe) << c.texto;
        if (c.cabe) {
            EXPECT_EQ(leida.unidades(), c.leidas) << c.texto;
        }
    }
}

TEST(Moneda, EveryFormattedAmountReadsBack) {
    std::vector<int64_t> valores;
    for (int64_t u = -30000; u <= 30000; ++u) valores.push_back(u);
    // Every power of ten that fits, 10^18 the last: one more step would overflow.
    for (int64_t p = 1;; p *= 10) {
        for (int64_t d : {-5001, -5000, -4999, -1, 0, 1, 4999, 5000, 5001})
            for (int64_t s : {1, -1}) valores.push_back(s * p + d);
        if (p > std::numeric_limits<int64_t>::max() / 10) break;
    }
    for (int64_t d = 0; d < 20000; ++d) { valores.push_back(kMax - d); valores.push_back(kMin + d); }
    std::mt19937_64 azar(20240613);
    for (int i = 0; i < 100000; ++i) valores.push_back(static_cast<int64_t>(azar()) >> (azar() % 63));
    for (int64_t u : valores) {
        for (int dec = 0; dec <= 4; ++dec) {
            ComprobarIdaYVuelta(u, dec);
            if (HasFatalFailure()) return;  // one amount tells the story
        }
    }
}

} // namespace

// The lines of one voucher made whole pesos together: each moves by less than a peso and the
// sum is the whole peso nearest the exact one, so a balanced voucher stays balanced.
TEST(RepartirEnPesos, EachAmountWholeAndTheSumKept) {
    const auto m = [](double v) { return Moneda::DesdeDouble(v); };
    const struct {
        const char* nombre;
        std::vector<Moneda> montos, esperado;
    } casos[] = {
        {"whole amounts stay as they are", {m(5000), m(-5000)}, {m(5000), m(-5000)}},
        {"a purchase split by VAT and its payment", {m(4598.3193), m(873.6807), m(-5472)}, {m(4598), m(874), m(-5472)}},
        {"two halves that balance: the first takes the unit", {m(800.5), m(-800.5)}, {m(801), m(-801)}},
        {"sales and tax against the till", {m(-122304.3614), m(-20221.6386), m(142526)}, {m(-122304), m(-20222), m(142526)}},
        {"a lone half goes to the even peso", {m(-150.5)}, {m(-150)}},
        {"three thirds of a peso make one", {m(0.3333), m(0.3333), m(0.3334)}, {m(0), m(0), m(1)}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::vector<Moneda> r = RepartirEnPesos(c.montos);
        EXPECT_EQ(r, c.esperado);
        Moneda antes, despues;
        for (size_t i = 0; i < r.size(); ++i) {
            EXPECT_EQ(r[i], r[i].PesosPar());
            EXPECT_LT((r[i] - c.montos[i]).Abs(), Moneda(1));
            antes += c.montos[i];
            despues += r[i];
        }
        EXPECT_EQ(despues, antes.PesosPar());
    }
}
