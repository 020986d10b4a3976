// The one reader of typed numbers: every text through every form, side by side.
#include "base/LimitesCaptura.h"
#include "base/NumerosTexto.h"
#include "base/TecleoMonto.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using NumerosTexto::FormaNumero;

// NaN is unequal even to itself, so expectations holding it have to be tested with std::isnan, not
// with ==.
constexpr double No = std::numeric_limits<double>::quiet_NaN();  // no number in that form

// One text and the value expected from each of the five forms. The rows are filled by position, so
// the order of these members must stay that of the table's columns.
struct Caso {
    const char* texto;
    double decimal, libres, libresPesos, exactos, importe;
};

// clang-format off
const Caso kCasos[] = {
    //  texto              Decimal  MilesLibres  MilesLibresPesos  MilesExactos  Importe
    {"1500",               1500,    1500,        1500,             1500,         1500},
    {"1.500",              1.5,     1500,        1500,             1500,         1500},
    {"5.078",              5.078,   5078,        5078,             5078,         5078},
    {"1.5",                1.5,     15,          15,               No,           1.5},
    {"1.50",               1.5,     150,         150,              No,           1.5},
    {"0.500",              0.5,     500,         500,              500,          0.5},
    {"1234.5",             1234.5,  12345,       12345,            No,           1234.5},
    {"12,5",               12.5,    12.5,        12.5,             12.5,         12.5},
    {"1.234.567",          No,      1234567,     1234567,          1234567,      1234567},
    {"1.234.567,89",       No,      1234567.89,  1234567.89,       1234567.89,   1234567.89},
    {"12.34.5",            No,      12345,       12345,            No,           12345},
    {"1,234.5",            No,      No,          No,               No,           1234.5},
    {"1,5.3",              No,      No,          No,               No,           15.3},
    {"1,2,3",              No,      No,          No,               No,           No},
    {"00123",              123,     123,         123,              123,          123},
    {",5",                 0.5,     0.5,         0.5,              0.5,          0.5},
    {".5",                 0.5,     5,           5,                No,           0.5},
    {"5,",                 5,       5,           5,                No,           5},
    {"  42 ",              42,      42,          42,               42,           42},
    {"+7",                 7,       7,           7,                7,            7},
    {"-3,25",              -3.25,   -3.25,       -3.25,            -3.25,        -3.25},
    {"- 3,25",             -3.25,   -3.25,       -3.25,            -3.25,        -3.25},
    {"3,25-",              No,      -3.25,       -3.25,            No,           No},
    {"890-",               No,      -890,        -890,             No,           No},
    {"-3-",                No,      No,          No,               No,           No},
    {"$ 1.500,00",         No,      No,          1500,             1500,         1500},
    {"-$ 1.500",           No,      No,          -1500,            -1500,        -1500},
    {"$ 1.500-",           No,      No,          -1500,            No,           No},
    {"$ -1.500",           No,      No,          No,               No,           -1500},
    {"1e3",                1000,    No,          No,               No,           No},
    {"2,5E-1",             0.25,    No,          No,               No,           No},
    {"1e",                 No,      No,          No,               No,           No},
    {"1e999",              No,      No,          No,               No,           No},
    {"",                   No,      No,          No,               No,           No},
    {"-",                  No,      No,          No,               No,           No},
    {"$",                  No,      No,          No,               No,           No},
    {",",                  No,      No,          No,               No,           No},
    {".",                  No,      No,          No,               No,           No},
    {"1,",                 1,       1,           1,                No,           1},
    {"12a",                No,      No,          No,               No,           No},
    {"1 500",              No,      No,          No,               No,           No},
    {"29/10/2016",         No,      No,          No,               No,           No},
    {"=A1",                No,      No,          No,               No,           No},
    {"inf",                No,      No,          No,               No,           No},
    {"\u0663",             No,      No,          No,               No,           No},  // an Arabic-Indic three
};
// clang-format on

TEST(NumerosTexto, EveryFormReadsItsOwnWay) {
    // Pairs each form with the member that holds its expected value, so one loop can check all the
    // columns. The position here is the form number shown in a failure message.
    const std::pair<FormaNumero, double Caso::*> formas[] = {
        {FormaNumero::Decimal, &Caso::decimal},           {FormaNumero::MilesLibres, &Caso::libres},
        {FormaNumero::MilesLibresPesos, &Caso::libresPesos}, {FormaNumero::MilesExactos, &Caso::exactos},
        {FormaNumero::Importe, &Caso::importe},
    };
    for (const Caso& c : kCasos) {
        // The 5 is the length of formas, written by hand: a form added to the array is not checked
        // until this bound grows too.
        for (int f = 0; f < 5; ++f) {
            const double esperado = c.*formas[f].second;
            double v = 0;
            // The dot is what mostly separates the forms. "1.500" is 1.5 as Decimal and 1500 in
            // the others; "1.5" is 15 for the two free-grouping forms, which drop the dot, is
            // refused by MilesExactos because no three digits follow it, and is 1.5 for Decimal
            // and Importe.
            const bool leido = NumerosTexto::LeerNumero(QString::fromUtf8(c.texto), formas[f].first, &v);
            EXPECT_EQ(leido, !std::isnan(esperado)) << "'" << c.texto << "' form " << f;
            // The value is compared only when a number was both expected and read; a mismatch
            // between the two has already been reported by the check above.
            if (leido && !std::isnan(esperado)) {
                EXPECT_DOUBLE_EQ(v, esperado) << "'" << c.texto << "' form " << f;
            }
        }
    }
}

// The parts stay as text because this amount has 19 digits, more than a double can hold exactly.
// The sign is kept apart, and the grouping dots are gone from the whole part.
TEST(NumerosTexto, DigitsReachMoneyUntouched) {
    NumerosTexto::NumeroLeido n;
    // An assertion that stops the test, since the fields of n mean nothing to the checks below if
    // the reading failed.
    ASSERT_TRUE(NumerosTexto::Leer(QStringLiteral("$ -922.337.203.685.477,5808"), FormaNumero::Importe, &n));
    EXPECT_TRUE(n.negativo);
    EXPECT_EQ(n.entera, "922337203685477");
    EXPECT_EQ(n.decimales, "5808");
}

// The amount pad's keys, one after another from an empty box: the text it shows and the amount
// the one rule reads from it are the amount keyed in. "5.000" and a "0" once read as 5.
TEST(TecleoMontoTest, LoQueElPadEscribeSeLeeComoSeTecleo) {
    // Keys are QVariant because digits go in as integers and the other keys as strings.
    struct Caso {
        std::vector<QVariant> teclas;
        const char* texto;
        double leido;  // NaN: blank, no amount
    };
    // The decimal key sends "." but the pad writes ",", since the dot is its thousands mark: 1, 2,
    // 5, 0, coma, 5, 0 shows "1.250,50".
    const QVariant coma(QStringLiteral(".")), borrar(QStringLiteral("Clear")), enter(QStringLiteral("Sign"));
    const std::vector<Caso> casos = {
        {{5, 0, 0, 0}, "5.000", 5000},
        {{5, 0, 0, 0, 0}, "50.000", 50000},
        {{1, 2, 3, 4, 5, 6}, "123.456", 123456},
        {{1, 2, 3, 4, 5, 6, 7}, "1.234.567", 1234567},
        // No leading zero: "05" would read as a bar code scanned into the box.
        {{0, 0, 5, 0, 0, 0}, "5.000", 5000},
        {{0}, "0", 0},
        {{coma, 5}, "0,5", 0.5},
        {{1, 2, 5, 0, coma, 5, 0}, "1.250,50", 1250.5},
        {{1, coma, coma, 5}, "1,5", 1.5},
        {{1, 2, 3, 4, borrar, 7}, "7", 7},
        {{4, 0, enter}, "40", 40},
        {{borrar}, "", No},
    };
    for (const Caso& c : casos) {
        QString t;
        // Each key is applied to the text the previous one left, grouping dots included, so the
        // pad has to regroup every time: "5.000" and a 0 become "50.000". A second decimal key
        // changes nothing, and Sign leaves the text as it was.
        for (const QVariant& k : c.teclas) t = TecleoMonto::Teclear(t, k);
        EXPECT_EQ(t, QString::fromLatin1(c.texto)) << c.texto;
        Moneda m;
        // The result is the message of what is wrong with the text, empty when the amount is
        // accepted; the amount itself comes back through m.
        const QString p = LimitesCaptura::ProblemaValorTecleado(QStringLiteral("Valor Recibido"), t, &m);
        if (std::isnan(c.leido)) {
            // A cleared box must be reported as a problem instead of being read as zero, unlike a
            // typed "0", which is a valid amount. There is no amount to compare afterwards, so the
            // case ends here.
            EXPECT_FALSE(p.isEmpty()) << c.texto;
            continue;
        }
        EXPECT_EQ(p, QString()) << c.texto;
        EXPECT_DOUBLE_EQ(m.aDouble(), c.leido) << c.texto;
    }
}

// A text the pad did not write (a sign or letters typed on a keyboard) only gets the key at its
// end: the pad never makes it look like an amount the rule would take.
TEST(TecleoMontoTest, UnTextoAjenoSoloRecibeLaTecla) {
    // The minus sign is enough to make the text foreign to the pad, so the 0 is appended with no
    // regrouping.
    EXPECT_EQ(TecleoMonto::Teclear(QStringLiteral("-5"), 0), QStringLiteral("-50"));
    EXPECT_EQ(TecleoMonto::Teclear(QStringLiteral("abc"), 1), QStringLiteral("abc1"));
    // The pad ignores a second decimal key, so two commas cannot be its own work. Appending the 1
    // as it is keeps the text one that the Importe form refuses, like "1,2,3" in the table above.
    EXPECT_EQ(TecleoMonto::Teclear(QStringLiteral("1,5,"), 1), QStringLiteral("1,5,1"));
    // Clear is the exception to appending: it empties the box whatever the text was, which gives
    // the user a way back to an amount the pad can write.
    EXPECT_EQ(TecleoMonto::Teclear(QStringLiteral("abc"), QVariant(QStringLiteral("Clear"))), QString());
}

} // namespace
