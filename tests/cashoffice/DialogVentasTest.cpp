// The cashier's sales dialog: payments by means, card invoices and products.
#include "PruebaCaja.h"

#include "base/DAO_XX0100.h"
#include "base/RegistrosConfiguracion.h"
#include "cashoffice/pantallas/DialogVentas.h"
#include "cashoffice/pantallas/VentasCaja.h"

#include <QTableWidget>

// Fixture for tests that put payments straight into Comandas and then read them back through
// VentasCaja or the dialog. Rows have to be in place before a DialogVentas is built, because the
// tests check its grids right after construction.
class DialogVentasTest : public PruebaCaja {
protected:
    // Money received is stored negative, so callers pass -10000 for 10.000 taken and the readers
    // under test give it back positive. The row is dated with the working date, not the computer's
    // clock.
    void Pago(const QString& nombre, const QString& especie, int medio, int factura, Moneda valor, const QString& hora) {
        db().Ejecutar(QStringLiteral("INSERT INTO Comandas (CONCEPTO, NOMBREPRODUCTO, ESPECIE, OK, IDFACTURA, VALOR, HORA, MESERO, FECHA, "
                                     "ESTADO, IDMESA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      QStringLiteral("Caja Recibido"), nombre, especie, medio, factura, valor, hora, QStringLiteral("Cajero Uno"),
                      Estado().FechaSistema, QStringLiteral("Cancelado"), QStringLiteral("1"));
    }
    // Takes the ids from the payment means catalogue in its own order, so a test can use the first
    // two without fixing their numbers.
    std::vector<int> Medios() {
        std::vector<int> v;
        for (const auto& m : DAO_XX0100().getMediosPago(false)) v.push_back(m.Vr.toInt());
        return v;
    }
};

TEST_F(DialogVentasTest, CardInvoicesAddSalesAndTipsInEitherOrder) {
    const QString ventas = QStringLiteral("Valor recibido ventas"), propinas = QStringLiteral("Valor recibido propinas");
    const QString tarjeta = QStringLiteral("Tarjeta");
    // Invoice 5 gets its tip before its sale and invoice 6 the other way round; both must add up:
    // 10.000 + 500 = 10.500 and 8.000 + 800 = 8.800.
    Pago(propinas, tarjeta, 2, 5, -500, QStringLiteral("12:00:00"));
    Pago(ventas, tarjeta, 2, 5, -10000, QStringLiteral("12:00:01"));
    Pago(ventas, tarjeta, 2, 6, -8000, QStringLiteral("13:00:00"));
    Pago(propinas, tarjeta, 2, 6, -800, QStringLiteral("13:00:01"));
    // Neither a delivery fee paid by card nor a cash sale may produce a card invoice, so 7 and 8
    // stay out of the two expected.
    Pago(QStringLiteral("Valor recibido domicilio"), tarjeta, 2, 7, -3000, QStringLiteral("14:00:00"));
    Pago(ventas, QStringLiteral("Efectivo"), 1, 8, -4000, QStringLiteral("15:00:00"));
    const auto f = VentasCaja(db()).FacturasTarjeta();
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0].factura, "5");
    EXPECT_EQ(f[0].valor, Moneda(10500));
    EXPECT_EQ(f[1].factura, "6");
    EXPECT_EQ(f[1].valor, Moneda(8800));
    // The hour is that of the invoice's later row, here the tip.
    EXPECT_EQ(f[1].hora, "13:00:01");
}

TEST_F(DialogVentasTest, EachMeansOpensIntoItsOwnPayments) {
    const auto medios = Medios();
    // Stops the test before medios[1] is read out of range.
    ASSERT_GE(medios.size(), 2u);
    const QString ventas = QStringLiteral("Valor recibido ventas");
    Pago(ventas, QStringLiteral("Efectivo"), medios[0], 1, -1000, QStringLiteral("10:00:00"));
    Pago(ventas, QStringLiteral("Efectivo"), medios[0], 2, -2500, QStringLiteral("10:05:00"));
    Pago(ventas, QStringLiteral("Tarjeta"), medios[1], 3, -4000, QStringLiteral("10:10:00"));
    DialogVentas d;
    auto* g = d.findChild<QTableWidget*>("FlexMediosdePago");
    // Three payments and two totals: rows 0 and 1 belong to the first means with its total on 2,
    // row 3 to the second with its total on 4.
    ASSERT_EQ(g->rowCount(), 5);
    EXPECT_EQ(g->item(2, 0)->text(), "Total");
    EXPECT_EQ(g->item(2, 1)->text(), "3.500");
    EXPECT_EQ(g->item(4, 1)->text(), "4.000");
    EXPECT_NE(g->item(0, 0)->background().color(), g->item(3, 0)->background().color());
    for (int r : {0, 1, 3}) EXPECT_TRUE(g->isRowHidden(r)) << r;
    // Clicking a total toggles only the payments of its own means: row 3 opens while row 1 stays
    // hidden, and a second click closes it again.
    d.FlexMediosdePago_Click(4);
    EXPECT_FALSE(g->isRowHidden(3));
    EXPECT_TRUE(g->isRowHidden(1));
    d.FlexMediosdePago_Click(4);
    EXPECT_TRUE(g->isRowHidden(3));
    d.FlexMediosdePago_Click(0);  // a payment row changes nothing
    EXPECT_TRUE(g->isRowHidden(0));
}

// The products sold list one row per product and the total: no blank row in front of them, and
// none at all on a day without sales.
TEST_F(DialogVentasTest, TheProductsSoldListOnlyTheProductsAndTheirTotal) {
    {
        // Built before the sale exists and destroyed with this block; the later dialog loads the
        // grid afresh.
        DialogVentas vacio;
        EXPECT_EQ(vacio.findChild<QTableWidget*>("msgProductos")->rowCount(), 0);
    }
    FilaPrueba venta{QStringLiteral("Ventas"), QStringLiteral("Tinto"), Moneda(-2000), QStringLiteral("Cancelado")};
    Fila(db(), QStringLiteral("Comandas"), venta);
    DialogVentas d;
    auto* g = d.findChild<QTableWidget*>("msgProductos");
    // Must be an ASSERT: QTableWidget::item returns null for a missing cell, and the next lines
    // dereference it.
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->item(0, 1)->text(), "Tinto");
    EXPECT_EQ(g->item(1, 1)->text(), "Total Ventas");
}
