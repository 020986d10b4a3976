// The count history: what moved between two counts, the rebuild of every item's differences
// from its first count, typed counts registered as they are (a second count of the day replaces
// the first and logs it), one item's difference from the results history, and one item's
// movements.
#include "PruebaStock.h"

namespace {

// Calls the movements object directly, without a screen, on histories written row by row with
// chosen dates. SetUp creates two items so that a test can show that the other one is left alone.
// The helpers read differences back as bar-separated text, which lets one comparison cover kind,
// date, quantity and legalisation reference. Several results depend on the order of insertion,
// because rows of the same day are told apart by their ids. Failure cases install a rule that
// rejects certain writes and then check that earlier data survived.
class HistoriaConteosTest : public PruebaStock {
protected:
    void SetUp() override {
        PruebaStock::SetUp();
        Item("10100001", "TOMATE", "Materia Prima", 1, 1, 350);
        Item("10100002", "CEBOLLA", "Materia Prima", 1, 1, 100);
    }
    // Good for one matching row only; where a day has two counts the test takes the lowest and
    // highest id instead.
    qint64 Id(const QString& codigo, const QString& concepto, const QString& fecha) {
        return db().Query("SELECT ID FROM MOVINV WHERE CODIGO = ? AND CONCEPTO = ? AND FECHA = ?", codigo, concepto, fecha).Entero("ID");
    }
    QStringList Diferencias(const QString& codigo = "10100001") {
        QStringList l;
        // Rows of one day come in the order they were written. An open difference has a null
        // reference, which reads as empty text and leaves a trailing bar.
        auto rs = db().Query("SELECT * FROM MOVINV WHERE CODIGO = ? AND CONCEPTO IN ('Faltante', 'Sobrante') ORDER BY FECHA, ID", codigo);
        for (; !rs.Eof(); rs.MoveNext())
            l << QStringList{rs.Texto("CONCEPTO"), rs.Texto("FECHA"), QString::number(rs.Real("CANTIDAD")), rs.Texto("ANTECEDENTE")}
                     .join('|');
        return l;
    }
    // Rvent rows identify the product by name and carry no code here, unlike those of MOVINV.
    void Venta(const QString& nombre, const QString& concepto, double cantidad, const QString& fecha) {
        db().Ejecutar("INSERT INTO Rvent (NOMBREPRODUCTO, CONCEPTO, FECHA, CANTIDAD) VALUES (?, ?, ?, ?)", nombre, concepto, fecha, cantidad);
    }
};

TEST_F(HistoriaConteosTest, WhatMovedBetweenTwoCountsLeavesOutCountsDifferencesAndOtherItems) {
    Historia("10100001", "Registro Inventario", 10, "2024-02-01");
    Historia("10100001", "Producto Vendido", -9, "2024-02-01");    // same day as the earlier count: before it
    Historia("10100001", "Producto Vendido", -4, "2024-02-03");
    Historia("10100001", "Faltante", 3, "2024-02-04");
    Historia("10100002", "Compra", 50, "2024-02-04");                // another item
    Historia("10100001", "Compra", 2.5, "2024-02-10");              // the later count's day: counted in
    Historia("10100001", "Registro Inventario", 8, "2024-02-10");
    Historia("10100001", "Compra", 100, "2024-02-11");
    const qint64 a = Id("10100001", "Registro Inventario", "2024-02-01"), b = Id("10100001", "Registro Inventario", "2024-02-10");
    // Only -4 and 2.5 count, giving -1.5. The interval leaves out the day of the earlier count and
    // takes in that of the later one, so the -9 and the 100 both stay outside.
    EXPECT_DOUBLE_EQ(mov.SumarMovimientosEntreRegistros("10100001", a, b, QDate(2024, 2, 1), QDate(2024, 2, 10)), -1.5);
    // Two counts of one day: what was written between them.
    Historia("10100001", "Registro Inventario", 8, "2024-02-11");
    Historia("10100001", "Compra", 1, "2024-02-11");
    Historia("10100001", "Registro Inventario", 9, "2024-02-11");
    const qint64 c1 = db().Query("SELECT MIN(ID) AS I FROM MOVINV WHERE CONCEPTO = 'Registro Inventario' AND FECHA = '2024-02-11'").Entero("I");
    const qint64 c2 = db().Query("SELECT MAX(ID) AS I FROM MOVINV WHERE CONCEPTO = 'Registro Inventario' AND FECHA = '2024-02-11'").Entero("I");
    // With equal dates the ids decide: the purchase of 100 was written before the first of these
    // counts and stays out, the purchase of 1 lies between them.
    EXPECT_DOUBLE_EQ(mov.SumarMovimientosEntreRegistros("10100001", c1, c2, QDate(2024, 2, 11), QDate(2024, 2, 11)), 1);
    // An item without movements adds up to zero, even over a wide range.
    EXPECT_DOUBLE_EQ(mov.SumarMovimientosEntreRegistros("10100003", 0, 1000, QDate(2024, 1, 1), QDate(2024, 3, 1)), 0);
}

TEST_F(HistoriaConteosTest, TheWholeHistoryIsRebuiltKeepingLegalisationsAndRepairingPlaceholderCodes) {
    // Counts a year back (beyond the 90 days of the everyday rebuild) and recent ones.
    Historia("10100001", "Registro Inventario", 10, "2023-01-10", 0, "TOMATE");
    Historia("10100001", "Producto Vendido", -3, "2023-01-12", 0, "TOMATE");
    Historia("10100001", "Registro Inventario", 5, "2023-01-20", 0, "TOMATE");   // 2 short
    Historia("99999999", "Compra", 4, "2024-02-02", 0, "TOMATE");                // placeholder code: the tomato's
    Historia("10100001", "Registro Inventario", 10, "2024-02-05", 0, "TOMATE");  // 1 over
    Historia("10100001", "Faltante", 7, "2023-06-01", 0, "TOMATE");             // stale: goes
    Historia("10100002", "Registro Inventario", 3, "2024-02-01", 0, "CEBOLLA");  // a single count: nothing to compare
    // The 2023 shortage was legalised before; the rebuild writes it again with its reference.
    Historia("10100001", "Faltante", 2, "2023-01-20", 0, "TOMATE");
    // The date limits the update to the January shortage; the stale one of June stays open and is
    // expected to go.
    db().Ejecutar("UPDATE MOVINV SET ANTECEDENTE = 'ACTA 3' WHERE CONCEPTO = 'Faltante' AND FECHA = '2023-01-20'");

    const auto filas = mov.RecalcularDiferenciasHistorico();
    // January: 10 - 3 = 7 expected and 5 counted, so 2 short. February: 5 + 4 = 9 expected and 10
    // counted, so 1 over; the 4 only enters once the placeholder row has been given the tomato's
    // code.
    EXPECT_EQ(Diferencias(), QStringList({"Faltante|2023-01-20|2|ACTA 3", "Sobrante|2024-02-05|1|"}));
    EXPECT_TRUE(Diferencias("10100002").isEmpty());
    EXPECT_EQ(db().Query("SELECT COUNT(*) AS N FROM MOVINV WHERE CODIGO = '99999999'").Entero("N"), 0);
    ASSERT_EQ(filas.size(), 2u);  // each item's first count has nothing before it
    EXPECT_EQ(filas[0].fecha, QDate(2023, 1, 20));
    EXPECT_EQ(filas[0].diferencia, "Faltante");
    EXPECT_DOUBLE_EQ(filas[0].cantidadDiferencia, 2);
    EXPECT_EQ(filas[1].diferencia, "Sobrante");
    // Run again: the same rows.
    mov.RecalcularDiferenciasHistorico();
    EXPECT_EQ(Diferencias(), QStringList({"Faltante|2023-01-20|2|ACTA 3", "Sobrante|2024-02-05|1|"}));
}

TEST_F(HistoriaConteosTest, AFailedRebuildLeavesEveryDifferenceAsItWas) {
    Historia("10100001", "Registro Inventario", 10, "2023-01-10", 0, "TOMATE");
    Historia("10100001", "Registro Inventario", 5, "2023-01-20", 0, "TOMATE");
    Historia("10100001", "Faltante", 9, "2023-01-20", 0, "TOMATE");
    // Installed after the old shortage is in place, since the rule would refuse that insertion
    // too.
    RechazarEscrituras("MOVINV", "INSERT", "NEW.CONCEPTO = 'Faltante'");
    EXPECT_THROW(mov.RecalcularDiferenciasHistorico(), plataforma::ErrorBD);
    // The rebuild would have written 5. Finding the old 9 shows that its removal was undone
    // together with the refused insertion.
    EXPECT_EQ(Diferencias(), QStringList({"Faltante|2023-01-20|9|"}));
}

TEST_F(HistoriaConteosTest, TypedCountsAreRegisteredAndASecondCountOfTheDayReplacesTheFirstInTheLog) {
    // The result is the number of counts registered, not the number received.
    EXPECT_EQ(mov.RegistrarSaldos({{"10100001", 7.25}, {"99990000", 3}}), 1);  // an unknown code is skipped
    // Queries again on each call, so the checks after the second count see the new row and not the
    // first one.
    auto conteo = [&] { return db().Query("SELECT * FROM MOVINV WHERE CONCEPTO = 'Registro Inventario' AND CODIGO = '10100001'"); };
    EXPECT_DOUBLE_EQ(conteo().Real("CANTIDAD"), 7.25);
    // The count is dated 5 March, one day before the 06/03/2024 that a movement of the day carries
    // in the last test.
    EXPECT_EQ(conteo().Texto("FECHA"), "2024-03-05");
    EXPECT_EQ(conteo().Texto("USUARIO"), "ANA");
    EXPECT_EQ(conteo().Texto("CONTROL"), "1");
    auto i = db().Query("SELECT UINVF, UINVC FROM INSUMOS WHERE CODIGO = '10100001'");
    EXPECT_EQ(i.Texto("UINVF"), "2024-03-05");
    EXPECT_DOUBLE_EQ(i.Real("UINVC"), 7.25);
    // A first count replaces nothing, so nothing is logged yet.
    EXPECT_TRUE(Auditoria().isEmpty());

    EXPECT_EQ(mov.RegistrarSaldos({{"10100001", 9}}), 1);
    EXPECT_EQ(db().Query("SELECT COUNT(*) AS N FROM MOVINV WHERE CONCEPTO = 'Registro Inventario'").Entero("N"), 1);
    EXPECT_DOUBLE_EQ(conteo().Real("CANTIDAD"), 9);
    // The log keeps the quantity that was lost, 7.25, and not the 9 that took its place.
    EXPECT_EQ(Auditoria(), QStringList({"TOMATE|Registro de Inventario Borrado|MOVINV|7.25|0|0"}));
    // Each count and each item change goes to the central server.
    EXPECT_EQ(Salida(0).size(), 4);
}

TEST_F(HistoriaConteosTest, TypedCountsAreAllOrNothing) {
    // The tomato comes first in the call and would be accepted, so an empty table shows that it
    // was rolled back with the onion.
    RechazarEscrituras("MOVINV", "INSERT", "NEW.CODIGO = '10100002'");
    EXPECT_THROW(mov.RegistrarSaldos({{"10100001", 1}, {"10100002", 2}}), plataforma::ErrorBD);
    EXPECT_EQ(db().Query("SELECT COUNT(*) AS N FROM MOVINV").Entero("N"), 0);
    // The item's last count date is written in the same unit of work and must still be the
    // default.
    EXPECT_EQ(db().Query("SELECT UINVF FROM INSUMOS WHERE CODIGO = '10100001'").Texto("UINVF"), "2001-01-01");
}

TEST_F(HistoriaConteosTest, OneItemsDifferenceFromTheResultsHistoryReplacesOnlyItsOpenDifferencesOfTheDay) {
    Venta("TOMATE", "Ventas", 4, "2024-02-28");
    Venta("TOMATE", "Ventas", 2, "2024-03-02");
    Venta("TOMATE", "Registro Inventario", 50, "2024-03-02");  // a count row of the history never adds
    Venta("TOMATE", "Ventas", 100, "2024-02-01");               // before the last count
    Historia("10100001", "Registro Inventario", 3, "2024-03-05", 0, "TOMATE");
    Historia("10100001", "Faltante", 9, "2024-03-05", 0, "TOMATE");                 // open: replaced
    Historia("10100001", "Sobrante", 1, "2024-03-05", 0, "TOMATE");
    // No date is needed: this is the only Sobrante so far.
    db().Ejecutar("UPDATE MOVINV SET ANTECEDENTE = 'ACTA' WHERE CONCEPTO = 'Sobrante'");  // legalised: kept
    struct Caso { double contado; bool escrito; QStringList filas; };
    const std::vector<Caso> casos = {
        {6, false, {"Sobrante|2024-03-05|1|ACTA"}},
        {4.5, true, {"Sobrante|2024-03-05|1|ACTA", "Faltante|2024-03-05|1.5|"}},
        {8, true, {"Sobrante|2024-03-05|1|ACTA", "Sobrante|2024-03-05|2|"}},
    };
    // The cases run on the same data, so each must also remove the open difference written by the
    // one before, while the legalised row stays first.
    for (const Caso& c : casos) {
        EXPECT_EQ(mov.RegistrarDiferenciaInsumo("TOMATE", QDate(2024, 2, 27), c.contado), c.escrito) << c.contado;
        EXPECT_EQ(Diferencias(), c.filas) << c.contado;
    }
    EXPECT_EQ(db().Query("SELECT COUNT(*) AS N FROM MOVINV WHERE CONCEPTO = 'Registro Inventario'").Entero("N"), 1);
    // The null reference picks out the row written by the last case, since a legalised Sobrante
    // exists beside it.
    EXPECT_EQ(db().Query("SELECT DETALLE FROM MOVINV WHERE CONCEPTO = 'Sobrante' AND ANTECEDENTE IS NULL").Texto("DETALLE"), "27/02/2024X");
}

TEST_F(HistoriaConteosTest, AnItemsMovementsComeFromTheDayAndTheHistoryOldestFirst) {
    Historia("10100001", "Compra", 5, "2024-03-01", 0, "TOMATE");
    Historia("10100001", "Registro Inventario", 4, "2024-02-01", 0, "TOMATE");
    Historia("10100002", "Compra", 5, "2024-02-15", 0, "CEBOLLA");
    // Goes to the day's table, while the rows above are in the history, so the list has to join
    // both.
    ASSERT_TRUE(mov.RegistrarMovimientoHoy(Mov(10100001, "TOMATE", "Producto Vendido", -1), 0));
    const auto l = mov.MovimientosInsumo("10100001");
    QStringList vistos;
    for (const auto& m : l) vistos << m.Concepto + "|" + m.Fecha;
    // The purchase was inserted before the older count, so this order comes from the dates and not
    // from the ids. The onion's purchase is left out.
    EXPECT_EQ(vistos, QStringList({"Registro Inventario|01/02/2024", "Compra|01/03/2024", "Producto Vendido|06/03/2024"}));
}

} // namespace
