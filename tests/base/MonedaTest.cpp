// Fixed-point money and its Colombian format.
#include "base/Moneda.h"

#include <gtest/gtest.h>

namespace {

TEST(Moneda, ArithmeticIsExact) {
    Moneda total;
    for (int i = 0; i < 10; ++i) total += Moneda::DesdeDouble(0.1);
    EXPECT_EQ(total, Moneda(1));
    EXPECT_EQ(Moneda(100000).Porcentaje(19), Moneda(19000));
    EXPECT_EQ(Moneda::DesdeDouble(12345678901.2345).unidades(), 123456789012345LL);
    EXPECT_EQ(Moneda(10).Entre(3), Moneda::DesdeDouble(3.3333));
    EXPECT_EQ(Moneda(10).Entre(0), Moneda());
}

TEST(Moneda, ColombianFormat) {
    struct Caso { double v; int dec; const char* texto; };
    for (const Caso& c : {Caso{1234567.5, 2, "1.234.567,50"}, Caso{1234567.5, 0, "1.234.568"}, Caso{0, 0, "0"},
                          Caso{-5078, 0, "-5.078"}, Caso{999, 0, "999"}, Caso{1000, 0, "1.000"}})
        EXPECT_EQ(FormatoMoneda(Moneda::DesdeDouble(c.v), c.dec), c.texto) << c.v;
    EXPECT_EQ(FormatoPesos(Moneda(5078)), "$ 5.078");
}

TEST(Moneda, ReadsTypedAmounts) {
    struct Caso { const char* texto; bool ok; double v; };
    for (const Caso& c : {Caso{"1.234.567,89", true, 1234567.89}, Caso{"1234,5", true, 1234.5}, Caso{"1234.5", true, 1234.5},
                          Caso{"$ 5.078", true, 5.078}, Caso{"1.234.567", true, 1234567}, Caso{"abc", false, 0}, Caso{"", false, 0}}) {
        Moneda m;
        EXPECT_EQ(Moneda::DesdeTexto(c.texto, &m), c.ok) << c.texto;
        if (c.ok) {
            EXPECT_EQ(m, Moneda::DesdeDouble(c.v)) << c.texto;
        }
    }
}

} // namespace
