// Ingredient consumption through the recipes: quantities added per ingredient name, products
// without recipe, invalid codes, category headings in code order, a period across months, and
// the completion of today's missing sale codes.
#include "PruebaReportes.h"

#include "history/ConsumoInsumos.h"

#include <gtest/gtest.h>

namespace {

// Checks ConsumoInsumos: Calcular multiplies the quantities sold in a period by the recipe lines
// of each product, and AsignarCodigosVentas fills in item codes on sale rows. The helpers write
// items to INSUMOS and recipes to RZS, and Lista turns the result into one string per entry, with
// category headings in brackets. Sales carry negative quantities, while consumption through a
// recipe comes out positive.
class Consumo : public PruebaReportes {
protected:
    void SetUp() override {
        PruebaReportes::SetUp();
        // Three-digit codes are categories, and eight-digit ones are items whose first three
        // digits name their category.
        Insumo("101", "CARNES");
        Insumo("102", "VERDURAS");
        Insumo("10100001", "RES");
        Insumo("10200002", "TOMATE");
    }
    void Insumo(const QString& codigo, const QString& nombre) {
        db().Ejecutar("INSERT INTO INSUMOS (CODIGO, NOMBRE) VALUES (?, ?)", codigo, nombre);
    }
    void Receta(const QString& producto, const QString& insumo, const QString& idInsumo, double cantidad, const QString& medida) {
        db().Ejecutar("INSERT INTO RZS (PRODUCTO, INSUMO, IDINSUMO, CANTIDAD, MEDIDA, TIPO) VALUES (?, ?, ?, ?, ?, 'Fijo')", producto, insumo,
                      idInsumo, cantidad, medida);
    }
    QStringList Lista(const QDate& desde, const QDate& hasta) {
        QStringList l;
        for (const auto& r : ConsumoInsumos(db()).Calcular(desde, hasta))
            l << (r.Categoria ? QString("[%1 %2]").arg(r.Codigo, r.Nombre)
                              : QString("%1 %2 %3 %4").arg(r.Codigo, r.Nombre, QString::number(r.Cantidad), r.Unidad));
        return l;
    }
};

TEST_F(Consumo, RecipeLinesAddPerIngredientUnderTheirCategories) {
    Receta("Bandeja Paisa", "RES", "10100001", 0.2, "Kilo");
    Receta("Bandeja Paisa", "TOMATE", "10200002", 0.5, "Unidad");
    Receta("Carne Asada", "RES", "10100001", 0.1, "Libra");  // the unit of the last line is kept
    Receta("Ensalada", "LECHUGA", "123", 1, "Unidad");       // a code of 3 characters is no item code
    const QDate d(2024, 3, 1);
    Venta(d, "101", "Bandeja Paisa", -3, 75000, 0);
    Venta(d, "102", "Carne Asada", -2, 40000, 0);
    Venta(d, "103", "Ensalada", -1, 5000, 0);
    Venta(d, "201", "Gaseosa", -4, 12000, 0);  // no recipe: its own entry as stored
    Venta(d.addDays(1), "201", "Gaseosa", -1, 3000, 0);
    // RES is 3 x 0.2 + 2 x 0.1 = 0.8 and TOMATE is 3 x 0.5 = 1.5. Category 101 is shown padded to
    // 10100000, which sorts it ahead of its items; entries under 99999999 come last, and the two
    // sales of Gaseosa are not added together.
    EXPECT_EQ(Lista(d, d.addDays(1)), (QStringList{"[10100000 CARNES]", "10100001 RES 0.8 Libra", "[10200000 VERDURAS]",
                                                  "10200002 TOMATE 1.5 Unidad", "99999999 LECHUGA 1 Unidad", "99999999 Gaseosa -4 Unidad",
                                                  "99999999 Gaseosa -1 Unidad"}));
    // Nothing sold: the headings alone.
    EXPECT_EQ(Lista(QDate(2024, 4, 1), QDate(2024, 4, 2)), (QStringList{"[10100000 CARNES]", "[10200000 VERDURAS]"}));
}

TEST_F(Consumo, APeriodAcrossMonthsTakesEveryDayBetweenItsDates) {
    // The quantities 1, 2, 4 and 8 tell which days were taken: both end dates count, 24 January
    // and 6 February do not. The end's day of the month is below the start's, so the filter must
    // compare whole dates.
    Venta(QDate(2024, 1, 25), "201", "Gaseosa", -1, 3000, 0);
    Venta(QDate(2024, 2, 5), "201", "Gaseosa", -2, 6000, 0);
    Venta(QDate(2024, 2, 6), "201", "Gaseosa", -4, 12000, 0);
    Venta(QDate(2024, 1, 24), "201", "Gaseosa", -8, 24000, 0);
    const QStringList l = Lista(QDate(2024, 1, 25), QDate(2024, 2, 5));
    EXPECT_EQ(l.filter("Gaseosa"), (QStringList{"99999999 Gaseosa -1 Unidad", "99999999 Gaseosa -2 Unidad"}));
}

TEST_F(Consumo, TodaysSaleLinesWithoutCodeTakeTheItemWhoseCodeIsTheirName) {
    // The first two rows change, since an empty code and 99999999 both count as missing. The
    // others stay: 555 is already a code, no item has the code Sin insumo, and Caja Recibido is
    // not a sale.
    db().Ejecutar("INSERT INTO Comandas (CONCEPTO, NOMBREPRODUCTO, CODIGOAB, CANTIDAD, VALOR, FECHA) VALUES "
                  "('Ventas', '10100001', '', -1, 100, ?), ('Ventas', '10200002', '99999999', -1, 100, ?), "
                  "('Ventas', '10100001', '555', -1, 100, ?), ('Ventas', 'Sin insumo', '', -1, 100, ?), "
                  "('Caja Recibido', '10100001', '', 1, -100, ?)",
                  QDate(2024, 3, 4), QDate(2024, 3, 4), QDate(2024, 3, 4), QDate(2024, 3, 4), QDate(2024, 3, 4));
    EXPECT_EQ(ConsumoInsumos(db()).AsignarCodigosVentas(), 2);
    QStringList l;
    for (auto rs = db().Query("SELECT CONCEPTO, NOMBREPRODUCTO, CODIGOAB FROM Comandas WHERE CONCEPTO IN ('Ventas', 'Caja Recibido') "
                              "ORDER BY IDCOMANDA");
         !rs.Eof(); rs.MoveNext())
        l << rs.Texto("NOMBREPRODUCTO") + "=" + rs.Texto("CODIGOAB");
    EXPECT_EQ(l, (QStringList{"10100001=10100001", "10200002=10200002", "10100001=555", "Sin insumo=", "10100001="}));
}

} // namespace
