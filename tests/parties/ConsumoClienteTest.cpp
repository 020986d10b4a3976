// A customer's consumption, total and visits over the open orders and the closed-day history,
// and the reset that takes the history out of the count.
#include "PruebaTerceros.h"

#include "parties/DAO_Terceros.h"

namespace {

// Checks the consumption list, total and visits that DAO_Terceros computes for one customer from
// two tables: Abierta fills the open orders in Comandas and Historia the closed days in CONGEN.
// Consumo turns the rows into product|total|quantity strings and sorts them, so the comparison
// does not depend on the order of the query. Quantities are mostly stored negative, and the list
// reports them positive.
class ConsumoClienteTest : public PruebaTerceros {
protected:
    void Abierta(const QString& tercero, const QString& producto, double cantidad, double valor, int factura,
                 const QString& concepto = "Ventas") {
        db().Ejecutar("INSERT INTO Comandas (IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, CONCEPTO, TERCERO, IDFACTURA, ESTADO) "
                      "VALUES ('5', ?, ?, ?, ?, ?, ?, 'Cancelado')",
                      producto, cantidad, valor, concepto, tercero, factura);
    }
    void Historia(const QString& tercero, const QString& producto, double cantidad, double valor, const QString& factura,
                  const QDate& fecha = QDate(2024, 3, 1)) {
        db().Ejecutar("INSERT INTO CONGEN (IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, CONCEPTO, TERCERO, IDFACTURA, FECHA) "
                      "VALUES ('5', ?, ?, ?, 'Ventas', ?, ?, ?)",
                      producto, cantidad, valor, tercero, factura, fecha);
    }
    QStringList Consumo(int id) {
        QStringList l;
        for (auto rs = DAO_Terceros().getConsumoClienteRs(id); !rs.Eof(); rs.MoveNext())
            l << QStringLiteral("%1|%2|%3").arg(rs.Texto("NOMBREPRODUCTO")).arg(rs.Real("TOTAL FACTURADO")).arg(rs.Real("CNT"));
        l.sort();
        return l;
    }
};

TEST_F(ConsumoClienteTest, ACustomerWithoutSaleLinesHasNothing) {
    Abierta("8", "Café", -1, 1000, 0);
    // Customer 7 has a row here, but its concept is Caja Recibido and not Ventas, so it counts
    // neither as consumption nor as a visit.
    Abierta("7", "Valor recibido ventas", 1, -1000, 0, "Caja Recibido");
    DAO_Terceros dao;
    EXPECT_TRUE(Consumo(7).isEmpty());
    EXPECT_EQ(dao.getTotalFacturadoCliente(7), Moneda(0));
    EXPECT_EQ(dao.getTotalVisitasCliente(7), 0);
}

TEST_F(ConsumoClienteTest, OpenOrdersAndTheHistoryAddUpAndEqualRowsStayTwo) {
    Abierta("7", "Ají 'ñ'", -2, 20000, 0);  // the open account
    Abierta("7", "Ají 'ñ'", -2, 20000, 0);
    Historia("7", "Ají 'ñ'", -4, 40000, "12");
    Historia("7", "Jugo", -1, 0.5, "12");
    Historia("7", "Jugo", 1, -0.5, "13");  // a product whose values sum to 0
    Historia("7", "Ají 'ñ'", -4, 40000, "12", QDate(2023, 1, 1));  // the same number in an earlier range
    DAO_Terceros dao;
    // Open and historic lines of one product stay apart: 2 × 20000 gives 40000 for 4 units, 2 ×
    // 40000 gives 80000 for 8. Jugo shows 1 and not its signed sum of 0, though it adds nothing to
    // the 120000 total below.
    EXPECT_EQ(Consumo(7), (QStringList{"Ají 'ñ'|40000|4", "Ají 'ñ'|80000|8", "Jugo|1|2"}));
    EXPECT_EQ(dao.getTotalFacturadoCliente(7), Moneda(120000));
    // Invoice numbers 0 (open), 12 and 13: the repeated 12 counts once.
    EXPECT_EQ(dao.getTotalVisitasCliente(7), 3);
}

TEST_F(ConsumoClienteTest, AResetLeavesTheOpenOrdersAndLaterHistoryLinesCountAgain) {
    Abierta("7", "Café", -1, 3500.25, 0);
    Historia("7", "Café", -1, 3500.25, "40");
    Historia("9", "Café", -1, 3500, "41");
    DAO_Terceros dao;
    dao.setReiniciarConsumoCliente(7);
    EXPECT_EQ(Consumo(7), QStringList{"Café|3500.25|1"});
    // 3500.25 in units of one ten-thousandth: 3500.25 × 10000 = 35002500.
    EXPECT_EQ(dao.getTotalFacturadoCliente(7), Moneda::DesdeUnidades(35002500));
    EXPECT_EQ(dao.getTotalVisitasCliente(7), 1);
    EXPECT_EQ(dao.getTotalFacturadoCliente(9), Moneda(3500));  // another customer's lines stay
    Historia("7", "Té", -1, 2000, "42");
    // 3500.25 still open plus the 2000 written after the reset; the historic 3500.25 of invoice 40
    // stays out. The two visits are the open account and invoice 42.
    EXPECT_EQ(dao.getTotalFacturadoCliente(7), Moneda::DesdeUnidades(55002500));
    EXPECT_EQ(dao.getTotalVisitasCliente(7), 2);
    // Neither the reset nor the reads may queue a row in the outbox table.
    EXPECT_EQ(db().Query("SELECT COUNT(*) AS N FROM COMUNICACIONES").Entero("N"), 0);
}

} // namespace
