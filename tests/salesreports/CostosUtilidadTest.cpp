// Cost and profit of the products sold: exact sums per product and in total, the ratios left
// blank over a zero base, the period's bounds (one day, month end, leap February) and the
// accompaniments of a product.
#include "PruebaReportes.h"

#include "history/DAO_Rvent.h"

#include <gtest/gtest.h>

namespace {

class CostosUtilidad : public PruebaReportes {};

const QStringList kColumnas{"Producto", "Codigo", "Cantidad", "Venta", "Costo Unitario", "Costo Total", "Utilidad", "% Utilidad",
                            "% Participacion"};

TEST_F(CostosUtilidad, FiguresPerProductAndTotalAtFinalAndAverageCost) {
    // Two days of sales of two products; a decimal unit cost keeps its cents in every sum.
    Venta(QDate(2024, 3, 1), "101", "Bandeja Paisa", -1, 25000, 9000.5, 8000);
    Venta(QDate(2024, 3, 2), "101", "Bandeja Paisa", -1, 25000, 9000.5, 8000);
    Venta(QDate(2024, 3, 2), "201", "Limonada", -4, 24000, 1500, 0);
    DAO_Rvent r(db());
    auto calculado = r.TablaCostoUtilidad("01/03/2024", "31/03/2024", true);
    EXPECT_EQ(Columnas(calculado), kColumnas);
    // 2 x 9000.5 = 18001; 31999 / 18001 = 177.76 %; 50000 / 74000 = 67.57 % of the sales.
    EXPECT_EQ(Filas(calculado), (QStringList{"Bandeja Paisa|101|2|50000|9000.5|18001|31999|177.76|67.57",
                                             "Limonada|201|4|24000|1500|6000|18000|300|32.43",
                                             "TOTAL||6|74000|4000.1667|24001|49999|208.32|100"}));
    // At the average cost the lemonade cost nothing: its margin over cost is blank, not an error.
    EXPECT_EQ(Filas(r.TablaCostoUtilidadEstiado("2024-03-01", "2024-03-31")),
              (QStringList{"Bandeja Paisa|101|2|50000|8000|16000|34000|212.5|67.57", "Limonada|201|4|24000|0|0|24000|-|32.43",
                           "TOTAL||6|74000|2666.6667|16000|58000|362.5|100"}));
    // The flag changes nothing.
    EXPECT_EQ(Filas(r.TablaCostoUtilidad("01/03/2024", "31/03/2024", false)), Filas(r.TablaCostoUtilidad("01/03/2024", "31/03/2024")));
}

TEST_F(CostosUtilidad, ThePeriodIncludesBothItsDaysAndNothingElse) {
    Venta(QDate(2024, 1, 31), "101", "Bandeja Paisa", -1, 100, 10);
    Venta(QDate(2024, 2, 1), "101", "Bandeja Paisa", -2, 200, 10);
    Venta(QDate(2024, 2, 29), "101", "Bandeja Paisa", -4, 400, 10);
    Venta(QDate(2024, 3, 1), "101", "Bandeja Paisa", -8, 800, 10);
    struct Caso {
        const char* que;
        const char *desde, *hasta;
        QString total;  // units sold, or "" for an empty result
    } casos[] = {
        {"one day", "01/02/2024", "01/02/2024", "2"},
        {"January ends on the 31st", "01/01/2024", "31/01/2024", "1"},
        {"leap February, to its 29th", "01/02/2024", "29/02/2024", "6"},
        {"the 1st of the next month is another month", "01/03/2024", "31/03/2024", "8"},
        {"across months", "31/01/2024", "01/03/2024", "15"},
        {"no sales", "01/04/2024", "30/04/2024", ""},
        {"last day before the first", "29/02/2024", "01/02/2024", ""},
    };
    DAO_Rvent r(db());
    for (const auto& c : casos) {
        const QStringList filas = Filas(r.TablaCostoUtilidad(c.desde, c.hasta));
        if (c.total.isEmpty()) {
            EXPECT_TRUE(filas.isEmpty()) << c.que;
        } else {
            ASSERT_EQ(filas.size(), 2) << c.que;
            EXPECT_EQ(filas.last().section(u'|', 2, 2), c.total) << c.que;
        }
    }
}

TEST_F(CostosUtilidad, ReturnsNetAgainstSalesAndAProductSoldAndReturnedHasNoUnitCost) {
    Venta(QDate(2024, 3, 1), "101", "Bandeja Paisa", -3, 75000, 9000);
    Venta(QDate(2024, 3, 1), "101", "Bandeja Paisa", 1, -25000, 9000);  // a return
    Venta(QDate(2024, 3, 1), "201", "Limonada", -1, 6000, 1500);
    Venta(QDate(2024, 3, 2), "201", "Limonada", 1, -6000, 1500);
    EXPECT_EQ(Filas(DAO_Rvent(db()).TablaCostoUtilidad("01/03/2024", "02/03/2024")),
              (QStringList{"Bandeja Paisa|101|2|50000|9000|18000|32000|177.78|100", "Limonada|201|0|0|-|0|0|-|0",
                           "TOTAL||2|50000|9000|18000|32000|177.78|100"}));
}

TEST_F(CostosUtilidad, ADateThatIsNoDateIsRefused) {
    DAO_Rvent r(db());
    EXPECT_THROW(r.TablaCostoUtilidad("", "31/03/2024"), std::invalid_argument);
    EXPECT_THROW(r.TablaCostoUtilidadEstiado("01/03/2024", "32/03/2024"), std::invalid_argument);
    EXPECT_THROW(r.TablaCostoUtilidadAcompanamiento("x", "2024/03/31", "Hamburguesa"), std::invalid_argument);
}

TEST_F(CostosUtilidad, AccompanimentsOfOneProduct) {
    FilaRvent("Acompañamiento de Hamburguesa", "Papas", -2, 1000, 4000, QDate(2024, 3, 1));
    FilaRvent("Acompañamiento de Hamburguesa", "Papas", -1, 1200, 2000, QDate(2024, 3, 2));
    // Sold and returned: quantities add up to 0, so the averages are blank instead of failing.
    FilaRvent("Acompañamiento de Hamburguesa", "Queso", -1, 500, 1500, QDate(2024, 3, 1));
    FilaRvent("Acompañamiento de Hamburguesa", "Queso", 1, 500, -1500, QDate(2024, 3, 1));
    FilaRvent("Acompañamiento de Perro", "Papas", -5, 1000, 10000, QDate(2024, 3, 1));
    FilaRvent("Acompañamiento de Hamburguesa", "Papas", -9, 1000, 9000, QDate(2024, 4, 1));  // another month
    // A product name with a quote is a value like any other.
    FilaRvent("Acompañamiento de D'Luca", "Salsa", -1, 100, 300, QDate(2024, 3, 1));
    DAO_Rvent r(db());
    auto rs = r.TablaCostoUtilidadAcompanamiento("2024/03/01", "2024/03/31", "Hamburguesa");
    EXPECT_EQ(Columnas(rs), (QStringList{"NombreProducto", "Cantidad", "Costo Promedio", "SUB TOTAL", "VENTA TOTAL", "COSTO TOTAL", "UTILIDAD"}));
    // Papas: cost 2 x 1000 + 1 x 1200 = 3200 for 3 units; net 6000; profit 2800.
    EXPECT_EQ(Filas(rs), (QStringList{"Papas|-3|1066.6667|2000|6000|-3200|2800", "Queso|0|-|-|0|0|0"}));
    EXPECT_EQ(Filas(r.TablaCostoUtilidadAcompanamiento("2024/03/01", "2024/03/01", "D'Luca")), QStringList{"Salsa|-1|100|300|300|-100|200"});
}

} // namespace
