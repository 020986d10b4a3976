// The stock position of the working day and production batches: today's consumption source by
// source, today's use of an item, the balance stored at the close, open production.
#include "PruebaStock.h"

#include "catalog/DAO_Inventar.h"

namespace {

class StockTest : public PruebaStock {
protected:
    void SetUp() override {
        PruebaStock::SetUp();
        Item("10100001", "TOMATE", "Materia Prima", 1, 1, 100);
        Item("10100002", "CEBOLLA", "Materia Prima", 2, 1, 50);
        Item("20100001", "SALSA", "Producto Terminado", 0, 1, 0);
        Linea("20100001", "10100001", 2);
        Linea("20100001", "10100002", 0.5);
    }
    void Comanda(const QString& codigo, double cantidad) {
        db().Ejecutar("INSERT INTO Comandas (NOMBREPRODUCTO, CODIGOAB, CANTIDAD, CONCEPTO) VALUES ('X', ?, ?, 'Ventas')", codigo,
                      cantidad);
    }
    // Summed quantity per code, as the balances screen adds the elements.
    static QMap<QString, double> PorCodigo(const std::vector<RegInsumo>& l) {
        QMap<QString, double> m;
        for (const RegInsumo& r : l) m[r.Codigo] += r.Cantidad;
        return m;
    }
    DAO_Inventar inv;
};

TEST_F(StockTest, TodaysConsumptionCountsEverySourceEvenWhenTwoGiveTheSameQuantity) {
    EXPECT_EQ(PorCodigo(inv.getConsumoHoy()), (QMap<QString, double>{{"", 0}}));
    Comanda("10100002", -3);
    db().Ejecutar("INSERT INTO ACOMPANAMIENTOS (CODINSUMO, CANTIDAD) VALUES (10100002, 3)");
    db().Ejecutar("INSERT INTO Rvent (CODIGO, NOMBREPRODUCTO, CONCEPTO, FECHA, CANTIDAD) VALUES "
                  "('10100002', 'CEBOLLA', 'Ventas', '2024-03-06', -1), ('10100002', 'CEBOLLA', 'Ventas', '2024-03-05', -9)");
    // A product of no inventory is consumed through its recipe.
    Comanda("20100001", -4);
    const auto m = PorCodigo(inv.getConsumoHoy());
    EXPECT_DOUBLE_EQ(m.value("10100002"), 3 + 3 + 1 + 4 * 0.5);
    EXPECT_DOUBLE_EQ(m.value("10100001"), 8);
}

TEST_F(StockTest, AnItemIsUsedTodayByAnySourceOfTheOpenDay) {
    struct Caso { const char* fuente; QString sql; bool usado; };
    const std::vector<Caso> casos = {
        {"nothing", "", false},
        {"an order", "INSERT INTO Comandas (NOMBREPRODUCTO, CODIGOAB, CANTIDAD) VALUES ('X', '10100001', 1)", true},
        {"a purchase", "INSERT INTO ComanCyG (NOMBREPRODUCTO, CODIGOAB, CANTIDAD) VALUES ('X', '10100001', 1)", true},
        {"history of today", "INSERT INTO MOVINV (ID, CODIGO, FECHA) VALUES (900, '10100001', '2024-03-06')", true},
        {"history of yesterday", "INSERT INTO MOVINV (ID, CODIGO, FECHA) VALUES (901, '10100001', '2024-03-05')", false},
        {"an open batch", "INSERT INTO Produccion (IdProducto, Estado) VALUES ('10100001', 'Abierto')", true},
        {"a closed batch", "INSERT INTO Produccion (IdProducto, Estado) VALUES ('10100001', 'Cerrado')", false},
    };
    for (const Caso& c : casos) {
        for (const char* t : {"Comandas WHERE CODIGOAB = '10100001'", "ComanCyG", "MOVINV", "Produccion"})
            db().Ejecutar(QString("DELETE FROM ") + t);
        if (!c.sql.isEmpty()) db().Ejecutar(c.sql);
        EXPECT_EQ(inv.getUsoHoy("10100001"), c.usado) << c.fuente;
    }
}

class SaldoAlCierreTest : public StockTest {
protected:
    void SetUp() override {
        StockTest::SetUp();
        UltimoConteo("10100001", "2024-03-01", 10);
        UltimoConteo("10100002", "2024-03-01", 4);
        Historia("10100001", "Compra", 5, "2024-03-03");
        Historia("10100002", "Faltante", 1, "2024-03-03");
        db().Ejecutar("INSERT INTO INSUMOS (CODIGO, NOMBRE, UINVC) VALUES ('1010', 'GRUPO', 7)");
    }
};

TEST_F(SaldoAlCierreTest, AFailureOnOneItemStoresTheBalanceOfNone) {
    RechazarEscrituras("INSUMOS", "UPDATE", "NEW.CODIGO = '10100002'");
    EXPECT_THROW(inv.setSaldoCierre(), plataforma::ErrorBD);
    EXPECT_EQ(Columna("SELECT CANTKAL FROM INSUMOS ORDER BY CODIGO", "CANTKAL"), QStringList({"0", "0", "0", "0"}));
}

TEST_F(SaldoAlCierreTest, EveryItemGetsItsTheoreticalBalance) {
    inv.setSaldoCierre();
    // A shortage lowers the balance; a row the balance does not list keeps its last count.
    EXPECT_EQ(Columna("SELECT CANTKAL FROM INSUMOS ORDER BY CODIGO", "CANTKAL"), QStringList({"7", "15", "3", "0"}));
}

TEST_F(StockTest, TheLatestCountDateIsADateOfOneInventoryOrOfAll) {
    EXPECT_EQ(inv.getFechaUltimoRegistroSaldo(0), QDate(2001, 1, 1));
    Historia("10100001", "Registro Inventario", 3, "2024-02-01");
    Historia("10100002", "Registro Inventario", 3, "2024-02-10");
    EXPECT_EQ(inv.getFechaUltimoRegistroSaldo(0), QDate(2024, 2, 10));
    EXPECT_EQ(inv.getFechaUltimoRegistroSaldo(1), QDate(2024, 2, 1));
    EXPECT_EQ(inv.getFechaUltimoRegistroSaldo(3), QDate(2001, 1, 1));
}

TEST_F(StockTest, OpenBatchesCountTheProducedItemOnceAndCommitItsIngredients) {
    EXPECT_EQ(inv.getInsumosEnProduccion().size(), 1u);
    Item("30100001", "SALSA BOLSA", "Producto en Proceso", 1, 4, 0, "20100001");
    RegInsumo salsa;
    salsa.Codigo = "20100001";
    salsa.Nombre = "SALSA";
    salsa.Costo = Moneda(700);
    ASSERT_TRUE(inv.RegistrarProduccion(salsa, 2));
    ASSERT_TRUE(inv.RegistrarProduccion(salsa, -3));  // counted by its size
    RegInsumo bolsa;
    bolsa.Codigo = "30100001";
    bolsa.Nombre = "SALSA BOLSA";
    inv.RegistrarProduccion(bolsa, 1);
    auto p = db().Query("SELECT * FROM Produccion ORDER BY ID");
    EXPECT_DOUBLE_EQ(p.Real("Costo"), 1400);
    EXPECT_EQ(p.Texto("Usuario"), QString("ANA"));
    EXPECT_EQ(p.Texto("Lote") + "|" + p.Texto("Concepto") + "|" + p.Texto("Estado"), QString("No definido|Produccion|Abierto"));
    QStringList abiertas;
    for (const RegProduccion& r : inv.getProduccionAbierta()) abiertas << r.Codigo + "=" + QString::number(r.Cantidad);
    // The presentation adds its contents to its parent, in the parent's one line; an item that is
    // its own parent counts once.
    EXPECT_EQ(abiertas, QStringList({"20100001=9", "30100001=1"}));
    const auto m = PorCodigo(inv.getInsumosEnProduccion());
    EXPECT_DOUBLE_EQ(m.value("20100001"), 9);
    EXPECT_DOUBLE_EQ(m.value("10100001"), -18);
    EXPECT_DOUBLE_EQ(m.value("10100002"), -4.5);
}

} // namespace
