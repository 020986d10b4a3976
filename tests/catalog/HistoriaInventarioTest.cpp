// An item's consumption by recipe, counts and courtesies over the results history, read through
// the history the program installs at start-up.
#include "PruebaStock.h"

#include "catalog/DAO_Costos.h"
#include "catalog/DAO_Inventar.h"
#include "history/HistoriaInventarioRvent.h"

#include <tuple>

namespace {

// Fixture for reading item history through HistoriaInventarioRvent. Its helpers plant rows
// directly in Rvent, RZS and conversion, and the tests then ask the DAO for totals over those
// rows, so every expected figure can be worked out from the rows planted.
class HistoriaInventarioTest : public PruebaStock {
protected:
    void SetUp() override {
        PruebaStock::SetUp();
        // The installed history is shared by whatever DAO a test builds afterwards, so it must be
        // in place before the first read. TearDown replaces it with null so that it does not
        // outlive the test.
        InstalarHistoriaInventario(std::make_shared<HistoriaInventarioRvent>());
        Conversion("UNIDAD", "UNIDAD", 1);
        Conversion("KILO", "GRAMO", 1000);
    }
    void TearDown() override {
        InstalarHistoriaInventario(nullptr);
        PruebaStock::TearDown();
    }
    static QDate D(int dia) { return QDate(2024, 2, dia); }
    qint64 Rv(const QString& concepto, const QString& nombre, double cantidad, const QDate& fecha) {
        // Rows get their ID in the order of these calls, and the queries that sort by ID rely on
        // that to list them as planted.
        return db().Query("INSERT INTO Rvent (CONCEPTO, NOMBREPRODUCTO, CANTIDAD, FECHA) VALUES (?, ?, ?, ?) RETURNING ID",
                          concepto, nombre, cantidad, fecha)
            .Entero("ID");
    }
    void Conversion(const QString& unidad, const QString& medida, double factor) {
        db().Ejecutar("INSERT INTO conversion (unidad, cantidad, medida) VALUES (?, ?, ?)", unidad, factor, medida);
    }
    void Receta(const QString& producto, const QString& insumo, double cantidad, const QString& medida = "UNIDAD") {
        // Both ids are written as '0', so a recipe line can be told from another by its product
        // and ingredient names alone.
        db().Ejecutar("INSERT INTO RZS (IDPRODUCTO, PRODUCTO, IDINSUMO, INSUMO, MEDIDA, CANTIDAD, TIPO) VALUES ('0', ?, '0', ?, ?, ?, 'FIJO')",
                      producto, insumo, medida, cantidad);
    }
    // The named columns of each row as "A|B|...", numbers written plainly on both engines.
    template <typename... A>
    QStringList Filas(const QString& sql, const QStringList& columnas, const A&... p) {
        QStringList l;
        for (auto rs = db().Query(sql, p...); !rs.Eof(); rs.MoveNext()) {
            QStringList f;
            for (const auto& c : columnas) {
                const QVariant v = rs.Campo(c);
                const bool numero = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int;
                // A null becomes "-", which keeps it distinct from an empty text and from a zero
                // in the expected rows.
                f << (v.isNull() ? QStringLiteral("-") : numero ? QString::number(v.toDouble()) : v.toString());
            }
            l << f.join('|');
        }
        return l;
    }
    // The item carries no code, so the history has to be matched by name. The fixed portion text
    // lets a test see whether it was carried into a result.
    static RegItemInventario ItemLegado(const QString& nombre, const QString& medida = "UNIDAD", double cm = 1) {
        RegItemInventario i;
        i.Nombre = nombre;
        i.Medida = medida;
        i.CantidadMedida = cm;
        i.Porcion = "Botella";
        return i;
    }
    // A soda counted at 10 on day 1 and at 15 on day 4; in between it went into 3 combos, was
    // sold 2 times as itself, bought 6 times and received 4 times; later days come after.
    void HistoriaGaseosa() {
        Receta("COMBO", "GASEOSA", 1);
        Rv("Registro Inventario", "GASEOSA", 10, D(1));
        Rv("Ventas", "COMBO", 50, D(1));  // before the count: not in the period
        Rv("Ventas", "COMBO", 3, D(2));
        Rv("Ventas", "GASEOSA", 2, D(2));
        Rv("Compras y Gastos", "GASEOSA", 6, D(3));
        // This movement comes from the stock history rather than Rvent, so the period's totals
        // have to join two sources. The shortage planted next has the same date and name and
        // differs by its concept, so a filter that ignored the concept would give 11 instead of 4.
        Historia("10100009", "Inventario Recibido POS", 4, "2024-02-03", 0, "GASEOSA");
        Historia("10100009", "Faltante", 7, "2024-02-03", 0, "GASEOSA");
        Rv("Registro Inventario", "GASEOSA", 15, D(4));
        // The quantities outside the period, 50 before and 100 after, are far larger than those
        // inside, so a window wrong by one day shows at once: consumption would be 55 or 105
        // instead of 5.
        Rv("Ventas", "COMBO", 100, D(5));
    }
};

TEST_F(HistoriaInventarioTest, ConsumptionByRecipeFollowsTheWindowAndTheUnitRules) {
    Receta("COMBO", "GASEOSA", 1);
    Receta("TORTA", "HARINA", 1);
    for (const char* p : {"COMBO", "TORTA"}) {
        // Each product gets 2 on day 2, 1 on day 3 and 10 on day 5 under concepts that count. Days
        // 1 to 3 therefore give 3, day 3 alone gives 1, and an open period from day 2 gives 13.
        Rv("Ventas", p, 2, D(2));
        Rv("Inventario Cortesia", p, 1, D(3));
        Rv("Ventas", p, 10, D(5));
        Rv("Cortesia", p, 40, D(3));  // another concept
    }
    struct Caso {
        const char* nombre;
        const char* medida;
        double cm;
        QDate desde, hasta;
        double cantidad;
    };
    // With one ingredient per product sold, the first case is -3 * 1 / 2 = -1.5 and the KILO case
    // is -3 / (2 * 2) = -0.75. The open period gives -13 / 2 = -6.5. A quantity per unit of 0 must
    // yield 0, not a division by zero.
    const Caso casos[] = {
        {"GASEOSA", "UNIDAD", 2, D(1), D(3), -1.5},    // NUMB -3, times U / CM
        {"HARINA", "KILO", 2, D(1), D(3), -0.75},      // NUMB -3, over CM squared
        {"GASEOSA", "UNIDAD", 2, D(2), QDate(), -6.5}, // from the first date on
        {"GASEOSA", "UNIDAD", 2, D(3), D(3), -0.5},    // that one day
        {"GASEOSA", "UNIDAD", 0, D(1), D(3), 0},       // no quantity per unit: counts nothing
    };
    DAO_Inventar inv;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const auto l = inv.ConsumoPorReceta(ItemLegado(c.nombre, c.medida, c.cm), c.desde, c.hasta);
        // One row is returned per recipe product, even in the case whose quantity comes to 0.
        ASSERT_EQ(l.size(), 1u);
        EXPECT_FALSE(l[0].Producto.isEmpty());
        EXPECT_DOUBLE_EQ(l[0].Cantidad, c.cantidad);
    }
    // With no sales at all in the period the list is empty; no row of zero is made up for the
    // recipe.
    EXPECT_TRUE(inv.ConsumoPorReceta(ItemLegado("GASEOSA"), D(6), QDate()).empty());
}

TEST_F(HistoriaInventarioTest, ACountIsReconciledWithTheCountBeforeItAndConsumptionLowersTheTheoreticalQuantity) {
    HistoriaGaseosa();
    DAO_Inventar inv;
    // The date asked may lie after the count: the count before is the one before the count found.
    for (const QDate& fecha : {D(4), D(6)}) {
        // Asked for day 6, the period must still close at the count of day 4. Otherwise the 100
        // combos of day 5 would enter the consumption.
        const RegResumenInventario r = inv.ConciliacionRegistro(ItemLegado("GASEOSA"), fecha);
        EXPECT_EQ(r.Fecha, D(4));
        EXPECT_DOUBLE_EQ(r.Contado, 15);
        EXPECT_DOUBLE_EQ(r.Consumo, 5);       // 3 combos and 2 sold as itself
        EXPECT_DOUBLE_EQ(r.Compras, 6);
        EXPECT_DOUBLE_EQ(r.Movimientos, 4);   // the shortage is no movement
        EXPECT_DOUBLE_EQ(r.Cantidad, 15);     // 10 + 4 - 5 + 6
        EXPECT_DOUBLE_EQ(r.Diferencia, 0);
        EXPECT_EQ(r.Porcion, "Botella");
        // The detail lists consumption through recipes. The 2 units sold as the item itself are in
        // Consumo but have no detail row.
        ASSERT_EQ(r.Detalle.size(), 1u);
        EXPECT_EQ(r.Detalle[0].Producto, "COMBO");
    }
    Rv("Registro Inventario", "GASEOSA", 20, D(7));  // 15 - 100 combos: the theoretical is -85
    const RegResumenInventario r = inv.ConciliacionRegistro(ItemLegado("GASEOSA"), D(7));
    EXPECT_DOUBLE_EQ(r.Cantidad, -85);
    // Elsewhere the difference is counted minus theoretical, as in 12 - 15 = -3. With a
    // theoretical below 0 it is theoretical minus counted: -85 - 20 = -105.
    EXPECT_DOUBLE_EQ(r.Diferencia, -105);  // below 0 the difference is taken the other way
}

TEST_F(HistoriaInventarioTest, TheItemsOwnSalesCountOnlyWhenNoRecipeProductHasItsName) {
    HistoriaGaseosa();
    // The 2 units sold now reach the item through this recipe. If its own sales were still added
    // as well, consumption would be 3 + 2 + 2 = 7; it must stay at 5, with the 2 now appearing as
    // a second detail row.
    Receta("GASEOSA", "GASEOSA", 1);  // now sold through a recipe of its own name
    const auto r = DAO_Inventar().ResumenMovimientos(ItemLegado("GASEOSA"), D(1), D(4));
    EXPECT_DOUBLE_EQ(r.Consumo, 5);
    EXPECT_EQ(r.Detalle.size(), 2u);
    EXPECT_DOUBLE_EQ(r.Diferencia, 0);
    // An empty end is the start itself: that one day.
    EXPECT_DOUBLE_EQ(DAO_Inventar().ResumenMovimientos(ItemLegado("GASEOSA"), D(2), QDate()).Consumo, 5);
}

TEST_F(HistoriaInventarioTest, APeriodStartingOnACountDayCarriesThatCountsDifference) {
    HistoriaGaseosa();
    // The later row replaces the 15 as that day's count. The theoretical quantity at day 4 is
    // still 15, so the difference becomes 12 - 15 = -3; adding the two counts would give 27.
    Rv("Registro Inventario", "GASEOSA", 12, D(4));  // a second count row that day is never taken twice
    DAO_Inventar inv;
    const auto conConteo = inv.ResumenPeriodo(ItemLegado("GASEOSA"), D(4), D(5));
    EXPECT_DOUBLE_EQ(conConteo.Consumo, 100);
    EXPECT_DOUBLE_EQ(conConteo.Contado, 12);
    EXPECT_DOUBLE_EQ(conConteo.Diferencia, -3);
    // Day 2 has no count, so the counted quantity and the difference stay 0 although the period
    // does contain sales and purchases.
    const auto sinConteo = inv.ResumenPeriodo(ItemLegado("GASEOSA"), D(2), D(3));
    EXPECT_DOUBLE_EQ(sinConteo.Contado, 0);
    EXPECT_DOUBLE_EQ(sinConteo.Diferencia, 0);
}

TEST_F(HistoriaInventarioTest, CountRecordsUpToADateAndStrictlyBeforeIt) {
    HistoriaGaseosa();
    DAO_Inventar inv;
    // The two searches differ on the day asked: for day 4 the first accepts the count of day 4,
    // while the second goes back to day 1. They also differ when nothing is found, one giving a
    // dated record of 0 and the other an invalid date.
    const auto casos = std::vector<std::tuple<bool, QDate, QDate, double>>{
        // anterior?, date asked, count date found, quantity
        {false, D(3), D(1), 10},
        {false, D(4), D(4), 15},
        {false, QDate(2024, 1, 15), QDate(2024, 1, 1), 0},  // none: the first of the clock's year
        {true, D(4), D(1), 10},
        {true, D(9), D(4), 15},
        {true, D(1), QDate(), 0},                           // none before: an empty record
    };
    for (const auto& [anterior, fecha, hallada, cantidad] : casos) {
        const auto r = anterior ? inv.RegistroInventarioAnterior(ItemLegado("GASEOSA"), fecha)
                                : inv.RegistroInventarioFecha(ItemLegado("GASEOSA"), fecha);
        EXPECT_EQ(r.Fecha, hallada);
        EXPECT_DOUBLE_EQ(r.Cantidad, cantidad);
        // The portion follows the date, not the existence of a count: the record dated 1 January
        // carries it too, though no count was found.
        EXPECT_EQ(r.PorcionRegistro, hallada.isValid() ? "Botella" : "");
    }
    EXPECT_EQ(DAO_Inventar::ResumenVacio({}, {}).Detalle.size(), 0u);
}

TEST_F(HistoriaInventarioTest, TheLegacyTheoreticalStockAddsTheRowsAfterTheLastCount) {
    Rv("Ventas", "MANI", 3, D(4));  // on the count day: already in the count
    Rv("Ventas", "MANI", 2, D(5));
    Rv("Compras y Gastos", "MANI", 6, D(6));
    Rv("Registro Inventario", "MANI", 20, D(6));
    Rv("Ventas", "NUECES", 9, D(6));
    RegItemInventario item = ItemLegado("MANI");
    // The starting point comes from the item's own date and quantity, not from a count row in the
    // history. The date is held as ISO text.
    item.Fecha = "2024-02-04";
    item.Cantidad = 15;
    DAO_Inventar inv;
    // Quantities after day 4 are added as stored, 15 + 2 + 6 = 23. The count row of 20 and the
    // other item's 9 are left out.
    EXPECT_DOUBLE_EQ(inv.SaldoTeoricoRvent(item), 23);
    // With the table gone the next read must fail, which checks that the error is thrown and that
    // no message is shown on the way.
    db().Ejecutar("DROP TABLE Rvent");
    // A failing read reaches the caller: the balance is never shown as if nothing had moved.
    EXPECT_THROW(inv.SaldoTeoricoRvent(item), plataforma::ErrorBD);
    EXPECT_TRUE(respondedor().registros.empty());
}

TEST_F(HistoriaInventarioTest, ALegacyCountWritesTheListAndOneHistoryRowOfTheDayBefore) {
    // Two list rows share the name on purpose: a count must update one of them and leave the other
    // at its old date and quantity.
    db().Ejecutar("INSERT INTO INVENTAR (NOMBRE, CANTIDAD, FECHA) VALUES ('GASEOSA', 1, '2024-01-01')");
    db().Ejecutar("INSERT INTO INVENTAR (NOMBRE, CANTIDAD, FECHA) VALUES ('GASEOSA', 1, '2024-01-01')");
    RegItemInventario item = ItemLegado("GASEOSA", "CAJA", 6);
    item.Costo = Moneda::DesdeDouble(500);
    DAO_Inventar inv;
    // The quantity is given in packages and stored in units: 4 * 6 = 24 at first, then 5 * 6 = 30
    // once the second count edits the same row.
    inv.RegistrarConteoItem(item, 4);
    inv.RegistrarConteoItem(item, 5);  // the same working day: the row is edited
    inv.RegistrarConteoItem(ItemLegado("MANI", "UNIDAD", 1), 2);  // no list row: the history row only
    // The count is filed under 5 March, the day before the test clock's 6 March.
    EXPECT_EQ(Filas("SELECT * FROM INVENTAR ORDER BY IDRG", {"FECHA", "CANTIDAD", "ACTUALIZA"}),
              QStringList({"2024-03-05|30|X", "2024-01-01|1|-"}));
    // Cost follows the packages counted, not the units stored: 5 * 500 = 2500, while the quantity
    // column holds 30. The second item has no cost set, so its amounts are 0.
    EXPECT_EQ(Filas("SELECT * FROM Rvent WHERE CONCEPTO = 'Registro Inventario' ORDER BY ID",
                    {"NOMBREPRODUCTO", "FECHA", "CANTIDAD", "VALOR", "COSTO", "SUBTOTAL"}),
              QStringList({"GASEOSA|2024-03-05|30|0|2500|2500", "MANI|2024-03-05|2|0|0|0"}));
    EXPECT_TRUE(Salida().isEmpty());
}

TEST_F(HistoriaInventarioTest, ARefusedHistoryRowLeavesTheLegacyListAsItWas) {
    db().Ejecutar("INSERT INTO INVENTAR (NOMBRE, CANTIDAD, FECHA) VALUES ('GASEOSA', 1, '2024-01-01')");
    // The history insert is made to fail so that the list update has to be undone with it. A list
    // dated 5 March without its history row would break the pairing of the two.
    RechazarEscrituras("Rvent", "INSERT");
    EXPECT_THROW(DAO_Inventar().RegistrarConteoItem(ItemLegado("GASEOSA"), 4), plataforma::ErrorBD);
    EXPECT_EQ(Columna("SELECT FECHA FROM INVENTAR", "FECHA"), QStringList({"2024-01-01"}));
}

TEST_F(HistoriaInventarioTest, TheDailyTableShowsEachDayOnlyWithItsTotalFromTheDayAfterTheCountBefore) {
    Receta("COMBO", "GASEOSA", 1);
    Receta("PERRO", "GASEOSA", 1);
    Rv("Registro Inventario", "GASEOSA", 10, D(1));
    Rv("Ventas", "COMBO", 8, D(1));  // the count day itself is not walked
    Rv("Ventas", "COMBO", 3, D(2));
    Rv("Ventas", "COMBO", 2, D(4));
    Rv("Ventas", "PERRO", 1, D(4));
    Rv("Ventas", "COMBO", 7, D(6));  // after the last date
    // The days run from latest to earliest, and each closes with its own total: 2 + 1 = 3 on day
    // 4. Day 3 had no sales and gets no rows.
    const QStringList esperado = {"04/02/2024|COMBO|2,00", "04/02/2024|PERRO|1,00", "04/02/2024|Total Venta|3,00",
                                  "02/02/2024|COMBO|3,00", "02/02/2024|Total Venta|3,00"};
    DAO_Inventar inv;
    // Day 2 appears although day 3 is the first date asked, because the walk starts the day after
    // the count of day 1. The second pair gives the dates reversed and must produce the same
    // table.
    for (const auto& [desde, hasta] : {std::pair{D(3), D(5)}, std::pair{D(5), D(3)}}) {
        const TablaConsumo t = inv.TablaConsumoDiario(ItemLegado("GASEOSA"), desde, hasta);
        EXPECT_EQ(t.encabezados, QStringList({"Fecha", "Nombre", "Cantd"}));
        EXPECT_EQ(t.anchos, (std::vector<int>{1000, 2000, 700}));
        QStringList filas;
        for (const auto& f : t.filas) filas << f.join('|');
        EXPECT_EQ(filas, esperado);
        // The flags run parallel to the rows, so the totals stand at positions 2 and 4.
        EXPECT_EQ(t.filaTotal, (std::vector<bool>{false, false, true, false, true}));
        EXPECT_EQ(t.colorTotal, QColor(0, 255, 255));
    }
    // Without a count before, the walk starts at the first date.
    EXPECT_EQ(inv.TablaConsumoDiario(ItemLegado("GASEOSA"), D(1), D(1)).filas.size(), 2u);
}

TEST_F(HistoriaInventarioTest, TheCostOfAnItemWithoutPortionsComesFromItsLastPurchaseInTheHistory) {
    // The purchase of 5 packages for 30000 gives 6000 a package, and with 2 units in each the unit
    // cost is 30000 / (5 * 2) = 3000.
    db().Ejecutar("INSERT INTO INVENTAR (NOMBRE, CANTIDADMEDIDA) VALUES ('LECHE', 2)");
    db().Ejecutar("INSERT INTO CONGEN (CONCEPTO, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA) VALUES "
                  "('Compras y Gastos', 'LECHE', 5, 30000, '2024-02-01')");
    EXPECT_DOUBLE_EQ(DAO_Prociones().CostoInsumo("LECHE"), 3000);
}

// Adds items, a recipe and five Rvent rows, of which the first two can be posted. The other three
// each fail for a different reason: the concept, the item name, or being an ordinary sale.
class CortesiasTest : public HistoriaInventarioTest {
protected:
    void SetUp() override {
        HistoriaInventarioTest::SetUp();
        Item("20100001", "HAMBURGUESA", "Producto Terminado", 0);
        Item("10100001", "PAN");
        Item("10100002", "CARNE");
        Item("10100003", "GASEOSA");
        Linea("20100001", "10100001", 1);
        Linea("20100001", "10100002", 2);
        Rv("Cortesia", "HAMBURGUESA", 2, D(2));
        Rv("Consumo Empleados", "GASEOSA", 1, D(3));
        Rv("Consumo Administrativo", "HAMBURGUESA", 5, D(3));  // not one of the four concepts
        Rv("Consumo Adiministrativo", "NOEXISTE", 1, D(3));    // no ingredient of that name
        Rv("Ventas", "HAMBURGUESA", 9, D(3));
    }
    QStringList Movimientos() {
        return Filas("SELECT * FROM MovInvHoy ORDER BY ID", {"CODIGO", "NOMBRE", "CONCEPTO", "CANTIDAD", "FECHA", "DETALLE", "ITEM"});
    }
};

TEST_F(CortesiasTest, EachCourtesyRowIsPostedOnceWithItsRecipe) {
    DAO_MovInv().correccionCortesias();
    // A courtesy of 2 burgers posts the product and then its ingredients, 2 * 1 bread and 2 * 2
    // meat. The product's detail text shows the courtesy's date, while the ingredient's shows the
    // clock's date; the FECHA column holds the courtesy's date in both.
    const QStringList primera = {
        "20100001|HAMBURGUESA|Producto Vendido Cortesia|2|2024-02-02|Producto Vendido 02/02/2024|5",
        "10100001|PAN|Producto Preparado Cortesia|2|2024-02-02|Insumo de HAMBURGUESA 06/03/2024|5",
        "10100002|CARNE|Producto Preparado Cortesia|4|2024-02-02|Insumo de HAMBURGUESA 06/03/2024|5",
        "10100003|GASEOSA|Producto Vendido Consumo Empleados|1|2024-02-03|Producto Vendido 03/02/2024|5",
    };
    EXPECT_EQ(Movimientos(), primera);
    // Posting also writes the item's code back to the courtesy row. Rows that were not posted keep
    // a null code.
    EXPECT_EQ(Filas("SELECT CODIGO FROM Rvent ORDER BY ID", {"CODIGO"}), QStringList({"20100001", "10100003", "-", "-", "-"}));
    const int enviados = Salida().size();
    EXPECT_EQ(enviados, 4);
    DAO_MovInv().correccionCortesias();  // nothing new: nothing posted again
    EXPECT_EQ(Movimientos(), primera);
    // A courtesy added after earlier runs is picked up alone. Its concept is built from the prefix
    // and the courtesy's own concept, which gives "Producto Vendido Inventario Cortesia".
    Rv("Inventario Cortesia", "GASEOSA", 3, D(4));
    DAO_MovInv().correccionCortesias();
    EXPECT_EQ(Movimientos(), primera + QStringList{"10100003|GASEOSA|Producto Vendido Inventario Cortesia|3|2024-02-04|"
                                                   "Producto Vendido 04/02/2024|5"});
}

TEST_F(CortesiasTest, ARefusedMovementPostsNothingAndMarksNothing) {
    // The refusal hits the ingredient rows and not the product row written before them, so an
    // empty table afterwards proves that the product row was rolled back.
    RechazarEscrituras("MovInvHoy", "INSERT", "NEW.CONCEPTO = 'Producto Preparado Cortesia'");
    EXPECT_THROW(DAO_MovInv().correccionCortesias(), plataforma::ErrorBD);
    EXPECT_TRUE(Movimientos().isEmpty());
    // The mark must be undone with the movements; a courtesy left marked would be passed over by
    // the next run and never posted.
    EXPECT_EQ(db().Query("SELECT COUNT(*) AS n FROM CortesiasPosteadas").Entero("n"), 0);
    EXPECT_TRUE(Salida().isEmpty());
}

} // namespace
