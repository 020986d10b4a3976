// The day results listing over a small open day: groups and totals per section, whole-peso
// display with halves to the even peso, the cash balance, the history rows with their listing
// positions, an empty day, and a failed run that writes nothing.
#include "PruebaReportes.h"

#include "history/ResultadosDia.h"

#include <gtest/gtest.h>

namespace {

// Seeds one open day, runs the results listing over it and compares both of its outputs: the lines
// it returns and the rows it adds to Rvent. Comanda and Movimiento fill the two source tables,
// Comandas and ComanCyG. Listado then runs the report and Historia reads back what that run
// stored, so Historia has something to show only after a Listado. Amounts differ between the two:
// the listing shows rounded text with thousands dots, while the history keeps the plain sums.
class ResultadosDiaTest : public PruebaReportes {
protected:
    // Rows are dated 4 March 2024, the working date PruebaReportes sets; a test that moves the
    // working date would have to move this one too.
    void Comanda(const QString& concepto, const QString& nombre, const QString& codigo, const QString& detalle, const QString& especie,
                 double cantidad, double valor) {
        db().Ejecutar("INSERT INTO Comandas (CONCEPTO, NOMBREPRODUCTO, CODIGOAB, DETALLE, ESPECIE, CANTIDAD, VALOR, FECHA) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                      concepto, nombre, codigo, detalle, especie, cantidad, valor, QDate(2024, 3, 4));
    }
    // For supplier payments mesero carries the supplier, and that is what the listing prints and
    // groups by: a row named "Pago" with mesero "Granos SAS" comes out as "Pago Proveedores|Granos
    // SAS|1|-7.000".
    void Movimiento(const QString& concepto, const QString& nombre, const QString& codigo, const QString& mesero, const QString& especie,
                    double cantidad, double valor) {
        db().Ejecutar("INSERT INTO ComanCyG (CONCEPTO, NOMBREPRODUCTO, CODIGOAB, MESERO, ESPECIE, CANTIDAD, VALOR, FECHA) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                      concepto, nombre, codigo, mesero, especie, cantidad, valor, QDate(2024, 3, 4));
    }
    // Not a plain read: each call runs the whole report and so also inserts history rows. A line
    // ending in a bar has an empty fifth field, while a line without it has only four fields, so
    // the expected texts must keep that difference.
    QStringList Listado() {
        QStringList l;
        for (const auto& f : ResultadosDia(db()).GenerarResultadosDia()) l << f.join(u'|');
        return l;
    }
    // Ordering by ID gives the rows in the order they were stored, so the expected lists check the
    // sequence as well as the contents.
    QStringList Historia() {
        QStringList l;
        for (auto rs = db().Query("SELECT ITEM, CONCEPTO, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA FROM Rvent ORDER BY ID"); !rs.Eof(); rs.MoveNext())
            l << QStringList{rs.Texto("ITEM"), rs.Texto("CONCEPTO"), rs.Texto("NOMBREPRODUCTO"), rs.Texto("CANTIDAD"), rs.Texto("VALOR"),
                             rs.Texto("FECHA")}
                     .join(u'|');
        return l;
    }
};

TEST_F(ResultadosDiaTest, SectionsTotalsAndCashBalanceOfADay) {
    // The control row already stands in Comandas from the base setup, and its value is the opening
    // balance of the till, listed as Saldo Inicial.
    db().Ejecutar("UPDATE Comandas SET VALOR = 100000 WHERE NOMBREPRODUCTO = 'Registro de Control'");
    Comanda("Ventas", "Bandeja Paisa", "101", "", "", -1, 25000);
    // Two rows of 1.25 make 2.5, which tells rounding the sum from rounding each row: 1 + 1 would
    // also show 2, but the stored day total of 50006 needs the exact 50000 + 2.5 + 3.5.
    Comanda("Ventas", "Limonada", "201", "", "", -1, 1.25);
    Comanda("Ventas", "Bandeja Paisa", "101", "", "", -1, 25000);
    Comanda("Ventas", "Limonada", "201", "", "", -1, 1.25);
    Comanda("Ventas", "Tinto", "301", "", "", -1, 3.5);
    for (double v : {-20000.0, -20000.0, -10006.0}) Comanda("Caja Recibido", "Valor recibido ventas", "", "Efectivo", "Efectivo", 1, v);
    // Purchases are stored positive and supplier payments negative, yet both lower the till: 3000
    // and -7000 together give Egresos Efectivo of -10.000.
    Movimiento("Compras y Gastos", "ARROZ", "10100", "", "Efectivo", 2, 3000);
    Movimiento("Compras y Gastos", "Descuentos en Ventas", "", "", "Efectivo", 1, 500);  // no cash out
    Movimiento("Pago Proveedores", "Pago", "", "Granos SAS", "Efectivo", 1, -7000);
    Movimiento("Traslado Efectivo", "Entrada", "T1", "", "Efectivo", 1, 10000);
    Movimiento("Traslado Efectivo", "Salida", "T2", "", "Transferencia", 1, -2000);  // not cash
    // The new balance is 100000 + 60006 - 10000 = 150006. The 500 discount and the -2000 transfer
    // still count in their section totals, 3.500 and 8.000, and in the lines per payment form, but
    // not in the till.
    EXPECT_EQ(Listado(), (QStringList{
                             "Ventas|Bandeja Paisa|-2|50.000|101",
                             "Ventas|Limonada|-2|2|201",  // 2.5 shows as 2, 3.5 as 4: halves to the even peso
                             "Ventas|Tinto|-1|4|301",
                             "Venta Diaria|Total Ventas||50.006",
                             "Valor recibido ventas|Efectivo|3|-50.006",  // three rows counted
                             "Compras y Gastos|ARROZ|2|3.000|10100",
                             "Compras y Gastos|Descuentos en Ventas|1|500|",
                             "Compras y Gastos Diario|Compras y Gastos||3.500",
                             "Pago Proveedores|Granos SAS|1|-7.000",
                             "Total Pagos Proveedores|Proveedores||-7.000",
                             "Traslado Efectivo|Entrada|1|10.000|T1",
                             "Traslado Efectivo|Salida|1|-2.000|T2",
                             "Traslado Efectivo|Traslado Efectivo||8.000",
                             "Compras y Gastos|Efectivo|3|3.500|10100",
                             "Pago Proveedores|Efectivo|1|-7.000|",
                             "Traslado Efectivo|Efectivo|1|10.000|T1",
                             "Traslado Efectivo|Transferencia|1|-2.000|T2",
                             "Efectivo|Saldo Inicial||100.000",
                             "Efectivo|Ingresos Efectivo||60.006",  // 50006 received + 10000 brought in
                             "Efectivo|Egresos Efectivo||-10.000",   // 3000 bought + 7000 paid
                             "Efectivo|Nuevo Saldo||150.006",
                         }));
    // The history rows carry the position of their own line and the exact sums.
    EXPECT_EQ(Historia(), (QStringList{
                              "4|Venta Diaria|Total Ventas|0|50006|2024-03-04",
                              "5|Valor recibido ventas|Efectivo|3|-50006|2024-03-04",
                              "8|Compras y Gastos Diario|Compras y Gastos|0|3500|2024-03-04",
                              "9|Pago Proveedores|Granos SAS|1|-7000|2024-03-04",
                              "13|Traslado Efectivo|Traslado Efectivo|0|8000|2024-03-04",
                              "14|Compras y Gastos|Efectivo|3|3500|2024-03-04",
                              "15|Pago Proveedores|Efectivo|1|-7000|2024-03-04",
                              "16|Traslado Efectivo|Efectivo|1|10000|2024-03-04",
                              "17|Traslado Efectivo|Transferencia|1|-2000|2024-03-04",
                              "18|Efectivo|Saldo Inicial|0|100000|2024-03-04",
                              "19|Efectivo|Ingresos Efectivo|0|60006|2024-03-04",
                              "20|Efectivo|Egresos Efectivo|0|-10000|2024-03-04",
                              "21|Efectivo|Nuevo Saldo|0|150006|2024-03-04",
                          }));
}

// The till's balance follows the closing's rule: an opening with a fraction stays exact and an
// expense paid in cash without a name is still cash out of the till.
TEST_F(ResultadosDiaTest, TheTillsBalanceIsTheClosingsBalance) {
    // The half peso would be lost if the balance were built from the rounded amounts of the
    // listing.
    db().Ejecutar("UPDATE Comandas SET VALOR = 100000.5 WHERE NOMBREPRODUCTO = 'Registro de Control'");
    // The name is Null on purpose. In SQL a Null compared with a name is neither equal nor
    // different, so a plain "not the discounts" condition would silently drop this expense from
    // the cash out.
    db().Ejecutar("INSERT INTO ComanCyG (CONCEPTO, NOMBREPRODUCTO, ESPECIE, CANTIDAD, VALOR, FECHA) VALUES (?, ?, ?, 1, 3000, ?)",
                  "Compras y Gastos", QVariant(), "Efectivo", QDate(2024, 3, 4));
    // Run only for the history rows it writes; the lines are not needed.
    Listado();
    // This also keeps payment form rows whose product is Efectivo, so the next lines pick by
    // balance name. Field 4, counted from zero, is VALOR, and value(0) gives an empty text when no
    // row matches, which fails the comparison instead of crashing.
    const QStringList saldos = Historia().filter("|Efectivo|");
    EXPECT_EQ(saldos.filter("Saldo Inicial").value(0).section(u'|', 4, 4), "100000.5");
    EXPECT_EQ(saldos.filter("Egresos Efectivo").value(0).section(u'|', 4, 4), "-3000");
    EXPECT_EQ(saldos.filter("Nuevo Saldo").value(0).section(u'|', 4, 4), "97000.5");
}

TEST_F(ResultadosDiaTest, GroupsAreRunsOfEqualKeysExactlyAsWritten) {
    Comanda("Ventas", "Gaseosa", "a1", "", "", -1, 1000);
    Comanda("Ventas", "GASEOSA", "A1", "", "", -1, 1000);  // another code by letter case
    // Ordered by name: the second "Pago" of Granos SAS comes after another supplier's, so it is
    // a group of its own.
    Movimiento("Pago Proveedores", "A", "", "Granos SAS", "Efectivo", 1, -100);
    Movimiento("Pago Proveedores", "B", "", "Molino", "Efectivo", 1, -200);
    Movimiento("Pago Proveedores", "C", "", "Granos SAS", "Efectivo", 1, -300);
    const QStringList l = Listado();
    // QStringList::filter minds letter case by default, so each code is found by its own search;
    // merged into one group they would give 1.
    EXPECT_EQ(l.filter("|A1").size() + l.filter("|a1").size(), 2) << l.join(" / ").toStdString();
    // The filter text leaves out the "Total Pagos Proveedores" line, which has "Pagos". The line
    // per payment form does join all three rows: -100 - 200 - 300 = -600.
    EXPECT_EQ(l.filter("Pago Proveedores|"), (QStringList{"Pago Proveedores|Granos SAS|1|-100", "Pago Proveedores|Molino|1|-200",
                                                         "Pago Proveedores|Granos SAS|1|-300", "Pago Proveedores|Efectivo|3|-600|"}));
}

TEST_F(ResultadosDiaTest, AnEmptyDayStillListsItsTotalsAndBalance) {
    // Zero amounts are shown as empty text, and sections without rows give no detail lines, only
    // their totals.
    EXPECT_EQ(Listado(), (QStringList{"Venta Diaria|Total Ventas||", "Compras y Gastos Diario|Compras y Gastos||",
                                      "Total Pagos Proveedores|Proveedores||", "Traslado Efectivo|Traslado Efectivo||",
                                      "Efectivo|Saldo Inicial||", "Efectivo|Ingresos Efectivo||", "Efectivo|Egresos Efectivo||",
                                      "Efectivo|Nuevo Saldo||"}));
    // The history stores the same zeros as 0, not as empty text.
    EXPECT_EQ(Historia().first(), "1|Venta Diaria|Total Ventas|0|0|2024-03-04");
    // A second run appends its rows again.
    Listado();
    // Each run stores seven of the eight lines, as the supplier total is listed but not kept: 2 x
    // 7 = 14.
    EXPECT_EQ(Historia().size(), 14);
}

TEST_F(ResultadosDiaTest, ARunThatFailsWritesNothing) {
    Comanda("Ventas", "Bandeja Paisa", "101", "", "", -1, 25000);
    // Only the balance rows are refused, and they come last, after rows such as Venta Diaria have
    // been accepted. The empty history below therefore proves that those earlier inserts were
    // undone too.
    RechazarEscrituras("Rvent", "INSERT", "NEW.CONCEPTO = 'Efectivo'");
    EXPECT_ANY_THROW(Listado());
    EXPECT_TRUE(Historia().isEmpty());
}

} // namespace
