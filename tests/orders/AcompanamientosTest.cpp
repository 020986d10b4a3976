// Accompaniment rows: what registering one writes and queues, the cases that write nothing,
// the readers of one line and the blocked flag in the recipes.
#include "PruebaAuditoria.h"

#include "orders/DAO_Acompanamientos.h"

namespace {

class AcompanamientosTest : public PruebaAuditoria {
protected:
    void SetUp() override {
        PruebaAuditoria::SetUp();
        // Product 500 (a hamburger with its stocked twin) offers fries and salad as its choices.
        Item("500", "HAMBURGUESA");
        Item("31", "Papas a la francesa", 1000, 700);
        Item("32", "Ensalada 'verde' de la casa", 1500, 900);
        Item("33", "Salsa de ajo");
        Receta("500", "31", 0.5, "VARIABLE 1", "Papas a la francesa");
        Receta("500", "32", 1, "VARIABLE 2", "Ensalada 'verde' de la casa");
        Receta("500", "33", 0.1, "FIJO", "Salsa de ajo");
    }
    QStringList Filas() {
        return PruebaAuditoria::Filas("SELECT * FROM ACOMPANAMIENTOS ORDER BY ID",
                                      {"IDCOMANDA", "NOMBREPRODUCTO", "CODPRODUCTO", "ACOMPANAMIENTO", "CODINSUMO",
                                       "CANTIDAD", "COSTO"});
    }
};

TEST_F(AcompanamientosTest, RegistrarWritesTheRecipeQuantityAndTheUnitCostTimesTheUnits) {
    struct Caso {
        const char* nombre;
        int modo;
        qint64 producto, insumo;
        double unidades;
        bool escrito;
        QString fila;
    };
    const std::vector<Caso> casos = {
        {"two units", 0, 500, 31, 2, true, "80|HAMBURGUESA|500|Papas a la francesa|31|1|2000"},
        {"salon mode takes the estimated cost", 3, 500, 31, 2, true, "80|HAMBURGUESA|500|Papas a la francesa|31|1|1400"},
        {"a name with a quote", 0, 500, 32, 3, true, "80|HAMBURGUESA|500|Ensalada 'verde' de la casa|32|3|4500"},
        {"a fraction of a unit", 0, 500, 31, 0.5, true, "80|HAMBURGUESA|500|Papas a la francesa|31|0.25|500"},
        {"not a variable row of the product", 0, 500, 33, 1, false, {}},
        {"another product's choice", 0, 600, 31, 1, false, {}},
        {"an unknown ingredient", 0, 500, 99, 1, false, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        db().Ejecutar("DELETE FROM ACOMPANAMIENTOS");
        db().Ejecutar("DELETE FROM COMUNICACIONES");
        Estado().ModoFuncionamiento = c.modo;
        EXPECT_EQ(DAO_Acompanamientos().registrar(80, c.producto, c.insumo, c.unidades), c.escrito);
        EXPECT_EQ(Filas(), c.escrito ? QStringList{c.fila} : QStringList{});
        const QString id = db().Query("SELECT MAX(ID) AS ID FROM ACOMPANAMIENTOS").Texto("ID");
        EXPECT_EQ(Salida(2), c.escrito ? QStringList{"10|A|000000000000000|" + id + "|80"} : QStringList{});
    }
    EXPECT_TRUE(respondedor().registros.empty());
}

// A product with no stocked twin still gets its accompaniment, under an empty product name.
TEST_F(AcompanamientosTest, AProductWithoutAStockedTwinLeavesTheProductNameEmpty) {
    Item("34", "Arepa");
    Receta("700", "34", 1);
    EXPECT_TRUE(DAO_Acompanamientos().registrar(81, 700, 34, 1));
    EXPECT_EQ(Filas(), QStringList{"81||700|Arepa|34|1|0"});
}

// The row queued is the one this call wrote, never the newest of the table: when the insert
// fails nothing is queued, and the failure reaches the caller.
TEST_F(AcompanamientosTest, AFailedInsertQueuesNothing) {
    db().Ejecutar("INSERT INTO ACOMPANAMIENTOS (IDCOMANDA, NOMBREPRODUCTO, CODPRODUCTO, ACOMPANAMIENTO, CODINSUMO, "
                  "CANTIDAD, COSTO) VALUES (79, 'OTRA', 1, 'OTRO', 2, 1, 0)");
    RechazarEscrituras("ACOMPANAMIENTOS", "INSERT");
    EXPECT_ANY_THROW(DAO_Acompanamientos().registrar(80, 500, 31, 1));
    EXPECT_EQ(Salida(), QStringList{});
}

// Inside the order's unit of work the row and its outbox copy roll back with it.
TEST_F(AcompanamientosTest, TheRowAndItsOutboxCopyFollowTheCallersUnit) {
    {
        auto t = db().Transaccion();
        EXPECT_TRUE(DAO_Acompanamientos().registrar(80, 500, 31, 1));
    }
    EXPECT_EQ(Filas(), QStringList{});
    EXPECT_EQ(Salida(), QStringList{});
}

TEST_F(AcompanamientosTest, TheRowsOfOneLineComeBackAsRecords) {
    DAO_Acompanamientos dao;
    dao.registrar(80, 500, 31, 2);
    dao.registrar(81, 500, 31, 1);
    dao.registrar(80, 500, 32, 2);
    const auto lista = dao.getAcompanamientos(80);
    QStringList l;
    for (const auto& r : lista)
        l << QStringList{QString::number(r.CodProducto), QString::number(r.CodInsumo), QString::number(r.Cantidad),
                         FormatoMoneda(r.Costo), r.Acompanamiento, r.NombreProducto}
                 .join('|');
    EXPECT_EQ(l, QStringList({"500|31|1|2.000|Papas a la francesa|HAMBURGUESA",
                              "500|32|2|3.000|Ensalada 'verde' de la casa|HAMBURGUESA"}));
    EXPECT_EQ(dao.getAcompanamientosRs(81).RecordCount(), 1);
    // No row: one empty record, which callers test.
    const auto vacia = dao.getAcompanamientos(82);
    ASSERT_EQ(vacia.size(), 1u);
    EXPECT_TRUE(vacia[0].Acompanamiento.isEmpty());
}

TEST_F(AcompanamientosTest, BlockingMarksEveryRecipeRowOfTheIngredient) {
    Receta("600", "31", 1, "FIJO", "Papas a la francesa");
    Receta("700", "32", 1, "VARIABLE 1", "Ensalada 'verde' de la casa", "B");
    DAO_Acompanamientos dao;
    auto lista = [&] {
        QStringList l;
        for (const auto& a : dao.getListaAgrupada())
            l << QStringLiteral("%1|%2|%3").arg(a.CodigoAcompanamiento).arg(a.insumo).arg(a.bloqueado ? "B" : "");
        return l;
    };
    // An ingredient with blocked and enabled rows is listed once for each.
    EXPECT_EQ(lista(), QStringList({"32|Ensalada 'verde' de la casa|B", "32|Ensalada 'verde' de la casa|",
                                    "31|Papas a la francesa|"}));
    dao.setBloquearAcompanamiento("31");
    EXPECT_EQ(PruebaAuditoria::Filas("SELECT ACTUALIZA FROM RZS WHERE IDINSUMO = '31' ORDER BY ID", {"ACTUALIZA"}),
              QStringList({"B", "B"}));
    dao.setHabilitarAcompanamiento("32");
    EXPECT_EQ(lista(), QStringList({"32|Ensalada 'verde' de la casa|", "31|Papas a la francesa|B"}));
    EXPECT_EQ(Salida(), QStringList{});
}

} // namespace
