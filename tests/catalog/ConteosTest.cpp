// Physical counts: shortage and surplus against the theoretical balance, a second count of the
// same day, presentations counted into their parent, the recalculation that keeps legalised
// references, and the balance that reads the same before and after the day moves into history.
#include "PruebaStock.h"

#include "catalog/DAO_Inventar.h"

namespace {

// Starts from an item counted at 10 on 1 March, registers counts and movements through the
// inherited mov object, and reads the effect back from MOVINV, the item's row and the outgoing
// queue. The working date is 6 March but a count is written under 5 March, so the checks look for
// its rows there. The recalculation tests drop that starting history and lay down a longer one,
// because each difference there comes from two successive counts and the movements between them.
const QString kCentralConteos = "000000000000000";

class ConteosTest : public PruebaStock {
protected:
    void SetUp() override {
        PruebaStock::SetUp();
        Item("10100001", "TOMATE", "Materia Prima", 1, 1, 350);
        // A STOCK of 5 matches none of the quantities counted later, so a count that overwrote it
        // would show in the checks.
        db().Ejecutar("UPDATE INSUMOS SET \"Tipo costo\" = 'Promedio', STOCK = 5 WHERE CODIGO = '10100001'");
        UltimoConteo("10100001", "2024-03-01", 10);
        Historia("10100001", "Registro Inventario", 10, "2024-03-01");
    }
    // The rows of the count date (the day before the working date).
    QStringList Movinv() {
        QStringList l;
        // Ordering by ID gives the rows in the order they were written, so the expected lists also
        // fix that the count comes before its shortage or surplus.
        auto rs = db().Query("SELECT * FROM MOVINV WHERE FECHA = '2024-03-05' ORDER BY ID");
        for (; !rs.Eof(); rs.MoveNext())
            l << QStringList{rs.Texto("CONCEPTO"), rs.Texto("FECHA"), QString::number(rs.Real("CANTIDAD")), rs.Texto("CONTROL"),
                             rs.Texto("UNIDAD"), rs.Texto("USUARIO")}
                     .join('|');
        return l;
    }
};

TEST_F(ConteosTest, ACountAgainstTheTheoreticalBalanceWritesItsDifferenceAndLeavesTheCostAlone) {
    struct Caso { double contado; QStringList filas; QStringList salida; };
    // The theoretical balance is 10. Counting 10 writes just the count, 7 adds a shortage of 10 -
    // 7 = 3, and 12 adds a surplus of 12 - 10 = 2. Both differences are stored as positive
    // quantities; the concept alone tells the direction. A difference also queues one more
    // message, after the item's own.
    const std::vector<Caso> casos = {
        {10, {"Registro Inventario|2024-03-05|10|1|Unidad|ANA"}, {"8|A", "1|A"}},
        {7, {"Registro Inventario|2024-03-05|7|1|Unidad|ANA", "Faltante|2024-03-05|3|1|Unidad|ANA"}, {"8|A", "1|A", "8|A"}},
        {12, {"Registro Inventario|2024-03-05|12|1|Unidad|ANA", "Sobrante|2024-03-05|2|1|Unidad|ANA"}, {"8|A", "1|A", "8|A"}},
    };
    for (const Caso& c : casos) {
        db().Ejecutar("DELETE FROM MOVINV WHERE FECHA = '2024-03-05'");
        db().Ejecutar("DELETE FROM COMUNICACIONES");
        // The previous case left its own quantity and date as the item's last count. Without
        // putting back 10 on 1 March, the next case would not start from the balance its expected
        // rows assume.
        UltimoConteo("10100001", "2024-03-01", 10);
        // The count is passed as a variable because the method can change it, as the presentations
        // test shows, and the case itself is const.
        double q = c.contado;
        ASSERT_TRUE(mov.RegistrarInventario("10100001", q, false));
        EXPECT_EQ(Movinv(), c.filas) << c.contado;
        QStringList salida;
        for (const QString& s : Salida(0)) salida << s.section('|', 0, 1);
        EXPECT_EQ(salida, c.salida) << c.contado;
        auto i = db().Query("SELECT * FROM INSUMOS WHERE CODIGO = '10100001'");
        // The item takes the counted quantity and the count's date as its last count, while its
        // cost, cost type and STOCK stay as SetUp left them.
        EXPECT_DOUBLE_EQ(i.Real("UINVC"), c.contado);
        EXPECT_EQ(i.Texto("UINVF"), QString("2024-03-05"));
        EXPECT_DOUBLE_EQ(i.Real("COSTO"), 350);
        EXPECT_EQ(i.Texto("Tipo costo"), QString("Promedio"));
        EXPECT_DOUBLE_EQ(i.Real("STOCK"), 5);
    }
    EXPECT_TRUE(Auditoria().isEmpty());
    EXPECT_TRUE(Columna("SELECT CODIGO FROM PREPARACIONES", "CODIGO").isEmpty());
    // The count detail names the working date and the time.
    EXPECT_EQ(db().Query("SELECT DETALLE FROM MOVINV WHERE CONCEPTO = 'Registro Inventario' AND FECHA = '2024-03-05'").Texto("DETALLE"),
              QString("Realizado 06/03/2024 a las  10:30:00"));
}

TEST_F(ConteosTest, CountingAgainTheSameDayReplacesTheFirstCount) {
    double q = 7;
    mov.RegistrarInventario("10100001", q, false);
    // Keeps the ids of the first count's two rows, the count of 7 and its shortage of 3, since
    // they can no longer be read once the second count replaces them.
    const QStringList primeros = Columna("SELECT ID FROM MOVINV WHERE FECHA = '2024-03-05' ORDER BY ID", "ID");
    db().Ejecutar("DELETE FROM COMUNICACIONES");
    q = 12;
    mov.RegistrarInventario("10100001", q, false);
    // The second count is measured against the balance of 10, not against the 7 counted earlier:
    // the surplus is 2, where comparing with 7 would give 5.
    EXPECT_EQ(Movinv(), QStringList({"Registro Inventario|2024-03-05|12|1|Unidad|ANA", "Sobrante|2024-03-05|2|1|Unidad|ANA"}));
    const QStringList salida = Salida(1);
    // The replaced rows are announced as removed, by their old ids and in their old order, before
    // anything about the new count is queued.
    EXPECT_EQ(salida.mid(0, 2), QStringList({"8|E|" + kCentralConteos + "|" + primeros[0], "8|E|" + kCentralConteos + "|" + primeros[1]}));
}

TEST_F(ConteosTest, PresentationsCountedThatDayAreAddedToTheirParent) {
    Item("10100002", "TOMATE CAJA", "Materia Prima", 1, 12, 0, "10100001");
    Item("10100003", "TOMATE PAQUETE", "Materia Prima", 1, 6, 0, "10100001");
    // No presentation counted yet: nothing is written and the parent keeps its count.
    double q = 2;
    EXPECT_FALSE(mov.RegistrarInventario("10100001", q, true));
    EXPECT_TRUE(Movinv().isEmpty());
    double caja = 3, paquete = 1, padre = 2;
    mov.RegistrarInventario("10100002", caja, false);
    mov.RegistrarInventario("10100003", paquete, false);
    mov.RegistrarInventario("10100001", padre, false);
    padre = 2;
    // With the last argument true, the day's presentation counts are converted and added: 3 boxes
    // of 12, 1 pack of 6 and the parent's own 2 make 36 + 6 + 2 = 44. The total comes back in
    // padre and replaces the 2 stored just before, leaving a single count row.
    ASSERT_TRUE(mov.RegistrarInventario("10100001", padre, true));
    EXPECT_DOUBLE_EQ(padre, 44);
    EXPECT_EQ(Columna("SELECT CANTIDAD FROM MOVINV WHERE CODIGO = '10100001' AND CONCEPTO = 'Registro Inventario' AND FECHA = '2024-03-05'", "CANTIDAD"),
              QStringList({"44"}));
}

TEST_F(ConteosTest, TheClosingReadsTheSameBalanceBeforeAndAfterTheDayMovesIntoHistory) {
    Historia("10100001", "Compra", 5, "2024-03-03");
    Historia("10100001", "Producto Vendido", -2, "2024-03-01");  // on the count's day: before it
    mov.RegistrarMovimientoHoy(Mov(10100001, "TOMATE", "Producto Vendido", -4), 3);
    // 10 counted + 5 bought - 4 sold today = 11. The sale of 2 on the count's own day is left out;
    // including it would give 9.
    EXPECT_DOUBLE_EQ(mov.getSaldoInsumoUltimoCierre("10100001"), 11);
    EnElCierre(db(), [&] { mov.setHistoricos(); });
    // Still 11 after the move: the sale of 4 is neither lost nor taken twice, which would give 15
    // or 7.
    EXPECT_DOUBLE_EQ(mov.getSaldoInsumoUltimoCierre("10100001"), 11);
    // An item the balance does not list answers its last count.
    db().Ejecutar("INSERT INTO INSUMOS (CODIGO, NOMBRE, UINVC) VALUES ('1010', 'GRUPO', 9)");
    EXPECT_DOUBLE_EQ(mov.getSaldoInsumoUltimoCierre("1010"), 9);
}

TEST_F(ConteosTest, LastCountsGiveTheOlderOfTheTwoOrTwoMonthsBack) {
    // Removes the count of 1 March from SetUp, so the first question finds no count and answers
    // two months before the working date.
    db().Ejecutar("DELETE FROM MOVINV");
    EXPECT_EQ(mov.UltimosRegistrosInventario(10100001, {}).UInvF, QDate(2024, 1, 6));
    Historia("10100001", "Registro Inventario", 8, "2024-02-10");
    EXPECT_EQ(mov.UltimosRegistrosInventario(10100001, {}).UInvF, QDate(2024, 2, 10));
    Historia("10100001", "Registro Inventario", 9, "2024-02-20");
    Historia("10100001", "Registro Inventario", 7, "2024-03-01");
    const RegInsumo r = mov.UltimosRegistrosInventario(10100001, {});
    EXPECT_EQ(r.UInvF, QDate(2024, 2, 20));
    EXPECT_DOUBLE_EQ(r.Cantidad, 9);
    // A date limits the search to counts up to it. Before 25 February the two newest are 10 and 20
    // February, and the older one answers.
    EXPECT_EQ(mov.UltimosRegistrosInventario(10100001, QDate(2024, 2, 25)).UInvF, QDate(2024, 2, 10));
}

class RecalculoTest : public ConteosTest {
protected:
    void SetUp() override {
        ConteosTest::SetUp();
        db().Ejecutar("DELETE FROM MOVINV");
        // Counts of 10, then 6 after selling 2 (2 short), then 9 after buying 1 (2 over).
        Historia("10100001", "Registro Inventario", 10, "2024-01-20");
        Historia("10100001", "Registro Inventario", 10, "2024-02-01");
        Historia("10100001", "Producto Vendido", -2, "2024-02-05");
        Historia("10100001", "Registro Inventario", 6, "2024-02-10");
        Historia("10100001", "Compra", 1, "2024-02-12");
        Historia("10100001", "Registro Inventario", 9, "2024-02-20");
        item.Codigo = "10100001";
        item.Nombre = "TOMATE";
        item.Inventario = 1;
    }
    // ANTECEDENTE is read as well because it holds the reference given when a difference is
    // legalised.
    QStringList Diferencias() {
        QStringList l;
        auto rs = db().Query("SELECT * FROM MOVINV WHERE CONCEPTO IN ('Faltante', 'Sobrante') ORDER BY FECHA");
        for (; !rs.Eof(); rs.MoveNext())
            l << QStringList{rs.Texto("CONCEPTO"), rs.Texto("FECHA"), QString::number(rs.Real("CANTIDAD")), rs.Texto("ANTECEDENTE")}
                     .join('|');
        return l;
    }
    RegInsumo item;
};

TEST_F(RecalculoTest, RecalculationKeepsTheLegalisationOfTheRowsItWritesAgain) {
    mov.RecalcularDiferenciasInventario(item);
    ASSERT_EQ(Diferencias(), QStringList({"Faltante|2024-02-10|2|", "Sobrante|2024-02-20|2|"}));
    const qint64 id = db().Query("SELECT ID FROM MOVINV WHERE CONCEPTO = 'Faltante'").Entero("ID");
    mov.LegalizarFaltante("ACTA 12", id);
    // The second run must give the same two differences and carry ACTA 12 over to the shortage,
    // while the surplus, never legalised, stays without a reference.
    mov.RecalcularDiferenciasInventario(item);
    EXPECT_EQ(Diferencias(), QStringList({"Faltante|2024-02-10|2|ACTA 12", "Sobrante|2024-02-20|2|"}));
    EXPECT_TRUE(Salida().isEmpty());
}

TEST_F(RecalculoTest, AFailedRecalculationLeavesTheOldDifferences) {
    mov.RecalcularDiferenciasInventario(item);
    const QStringList antes = Diferencias();
    // Only the surplus insert is refused, so the run fails at one of the two differences it has to
    // write. Both earlier rows must still be there afterwards, not a half-replaced set.
    RechazarEscrituras("MOVINV", "INSERT", "NEW.CONCEPTO = 'Sobrante'");
    EXPECT_THROW(mov.RecalcularDiferenciasInventario(item), plataforma::ErrorBD);
    EXPECT_EQ(Diferencias(), antes);
}

} // namespace
