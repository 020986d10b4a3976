// The account queries of a third party: the open balance of the logged-in user as a table of
// entry sets, the settled history of a range (its values add up to its rows), and the
// purchases of an item per supplier from the closed days.
#include "PruebaDiario.h"

#include "base/ErrorAviso.h"
#include "purchases/CuentasTercero.h"

#include "history/Dao_ConGen.h"

namespace {

using namespace CuentasTercero;

// The fixture writes its rows straight into the tables with SQL, so each query is judged against
// data that no purchase code produced. Expected results are literals worked out by hand from those
// rows.
class CuentasTerceroTest : public PruebaDiario {
protected:
    // The defaults describe an open entry, so a test names only what it varies. The sign of valor
    // carries the direction: positive is owed to the business, negative is owed to the third
    // party.
    void Entrada(int tercero, double valor, const QDate& fecha, const QString& estado = "Pendiente",
                 const QString& concepto = "Prestamo", const QString& tipo = "CP") {
        // The six placeholders bind in argument order. The last one, tipo, lands in IDPRODUCTO,
        // and the history test reads it back as TIPO.
        db().Ejecutar("INSERT INTO CXPG (IDEMPLEADO, NOMBRE, VALOR, FECHA, ESTADO, CONCEPTO, IDPRODUCTO, SUPERVISOR, HORA, "
                      "CANTIDAD) VALUES (?, 'Ana', ?, ?, ?, ?, ?, 'Jefe', '10:00.00', 1)",
                      tercero, valor, fecha, estado, concepto, tipo);
    }
    // A fixed working date is passed to the query, so the results do not depend on the day the
    // tests run.
    static inline const QDate kHoy{2024, 3, 5};
};

TEST_F(CuentasTerceroTest, ThePersonalBalanceOfTheOpenEntries) {
    struct Caso {
        const char* que;
        std::vector<double> valores;
        const char* saldo;
        const char* rotulo;
    };
    const std::vector<Caso> casos = {
        {"no entries", {}, "0", ""},
        {"owes the business", {10000, 2500.5}, "12500.5", "Saldo en contra del Proveedor"},
        {"is owed", {-30000, 5000}, "-25000", "Saldo a Favor del Proveedor"},
        {"cancel out", {7000, -7000}, "0", ""},
    };
    for (const Caso& c : casos) {
        // The cases share one table. Without this delete, the rows of the previous case would
        // enter the next balance.
        db().Ejecutar("DELETE FROM CXPG");
        for (double v : c.valores) Entrada(7, v, kHoy.addDays(-1));
        // Never listed: another third party, a settled entry, an entry after the working date.
        Entrada(8, 999, kHoy);
        Entrada(7, 999, kHoy, "Cancelado");
        Entrada(7, 999, kHoy.addDays(1));
        EstadoCuenta e = CuentaPersonal(7, kHoy);
        // One decimal is printed and a trailing ".0" removed, so -30000 + 5000 reads "-25000"
        // while 10000 + 2500.5 keeps its half as "12500.5".
        EXPECT_EQ(QString::number(e.saldo.aDouble(), 'f', 1).remove(QRegularExpression("\\.0$")), QString(c.saldo)) << c.que;
        EXPECT_EQ(e.rotuloSaldo, QString(c.rotulo)) << c.que;
        // The count is checked apart from the sum: 7000 and -7000 give a zero balance yet both
        // rows must still be listed.
        EXPECT_EQ(e.filas.RecordCount(), static_cast<long>(c.valores.size())) << c.que;
        // A zero balance has no colour, whether there are no entries or they cancel out.
        EXPECT_EQ(ColorSaldo(e.saldo).isValid(), !c.valores.empty() && e.saldo != Moneda()) << c.que;
    }
    EXPECT_EQ(ColorSaldo(Moneda(5)), QColor(128, 255, 128));
    EXPECT_EQ(ColorSaldo(Moneda(-5)), QColor(255, 0, 0));
}

TEST_F(CuentasTerceroTest, ThePersonalRowsShowDateAndAmountAsTheGridReadsThem) {
    Entrada(7, 1234567.5, QDate(2024, 3, 1), "Pendiente", "Vale");
    EstadoCuenta e = CuentaPersonal(7, kHoy);
    ASSERT_FALSE(e.filas.Eof());
    EXPECT_EQ(e.filas.Texto("fecha"), QString("01/03/2024"));
    EXPECT_EQ(e.filas.Texto("concepto"), QString("Vale"));
    // The grid text uses points for thousands, a comma for decimals and two places, so 1234567.5
    // becomes 1.234.567,50.
    EXPECT_EQ(e.filas.Texto("valor"), QString("1.234.567,50"));
    EXPECT_EQ(e.filas.Texto("supervisor"), QString("Jefe"));
}

TEST_F(CuentasTerceroTest, TheHistoryListsTheSettledEntriesRecordedInTheRangeAndAddsUp) {
    Entrada(7, 1000, QDate(2024, 2, 29), "Cancelado", "antes");      // recorded before the range
    Entrada(7, 2000, QDate(2024, 3, 1), "Cancelado", "primero");     // first day, included
    Entrada(7, -350.25, QDate(2024, 3, 3), "Cancelado", "abono");
    Entrada(7, 4000, QDate(2024, 3, 5), "Cancelado", "ultimo");      // last day, included
    Entrada(7, 8000, QDate(2024, 3, 4), "Pendiente", "pendiente");   // never listed
    Entrada(9, 16000, QDate(2024, 3, 4), "Cancelado", "otro");       // another third party
    plataforma::Recordset rs = HistoricoCerradas(7, QDate(2024, 3, 1), QDate(2024, 3, 5));
    QStringList conceptos;
    Moneda suma;
    for (; !rs.Eof(); rs.MoveNext()) {
        conceptos << rs.Texto("CONCEPTO");
        Moneda m;
        // VALORES arrives as text and is parsed back into an amount. The test stops at a value
        // that does not parse, because the total after it would mean nothing.
        ASSERT_TRUE(Moneda::DesdeTexto(rs.Texto("VALORES"), &m)) << rs.Texto("VALORES").toStdString();
        suma = suma + m;
        EXPECT_EQ(rs.Texto("TIPO"), QString("CP"));
    }
    EXPECT_EQ(conceptos, (QStringList{"primero", "abono", "ultimo"}));
    // Only the three listed rows count: 2000 - 350.25 + 4000 = 5649.75.
    EXPECT_EQ(suma, Moneda::DesdeDouble(2000 - 350.25 + 4000));
    // The same total is taken directly from the table with both ends of the range included, which
    // ties the listed rows to the stored ones.
    EXPECT_EQ(Texto("SELECT SUM(VALOR) FROM CXPG WHERE IDEMPLEADO = 7 AND ESTADO = 'Cancelado' AND FECHA >= ? AND FECHA <= ?",
                    QDate(2024, 3, 1), QDate(2024, 3, 5))
                  .toDouble(),
              suma.aDouble());
    // A first date after the last is refused with the reason, never read as an empty history.
    EXPECT_THROW(HistoricoCerradas(7, QDate(2024, 3, 5), QDate(2024, 3, 1)), ErrorAviso);
    EXPECT_EQ(HistoricoCerradas(0, QDate(2024, 1, 1), QDate(2024, 12, 31)).RecordCount(), 0) << "no third party chosen";
}

TEST_F(CuentasTerceroTest, PurchasesOfAnItemPerSupplier) {
    // The supplier goes into DETALLE and the item code into CODIGOAB. The product name is fixed,
    // so items differ by code alone.
    auto compra = [this](const char* detalle, const char* codigo, double valor, double cantidad, const QDate& fecha,
                         const char* concepto = "Compras y Gastos") {
        db().Ejecutar("INSERT INTO CONGEN (CONCEPTO, DETALLE, CODIGOAB, NOMBREPRODUCTO, VALOR, CANTIDAD, FECHA) "
                      "VALUES (?, ?, ?, 'ARROZ', ?, ?, ?)",
                      concepto, detalle, codigo, valor, cantidad, fecha);
    };
    compra("Granos SAS", "10101", 1000, 10, QDate(2024, 3, 1));  // 100 a unit
    compra("Granos SAS", "10101", 500, 5, QDate(2024, 3, 5));    // 100 a unit, last day
    compra("El Molino", "10101", 300.5, 1, QDate(2024, 3, 2));
    compra("El Molino", "10101", 999, 1, QDate(2024, 2, 29));    // before the range
    compra("El Molino", "20202", 999, 1, QDate(2024, 3, 2));     // another item
    compra("El Molino", "10101", 999, 1, QDate(2024, 3, 2), "Pago Proveedores");
    compra("El Molino", "10101", 50, 0, QDate(2024, 3, 3));      // no quantity: no unit price
    // The columns are supplier, total value, sum of the rows' unit prices, and row count. Granos
    // SAS gives 1000 + 500 = 1500 and 1000/10 + 500/5 = 200. El Molino gives 300.5 + 50 = 350.50,
    // but its unit prices stay at 300.50 because the row without quantity adds none, though it
    // still counts as a row.
    EXPECT_EQ(FilasDe(Dao_ConGen().getInsumoProveedorRs("10101", QDate(2024, 3, 1), QDate(2024, 3, 5))),
              (QStringList{"El Molino|$ 350,50|$ 300,50|2", "Granos SAS|$ 1.500,00|$ 200,00|2"}));
    // Seen from the supplier, the row is per item and adds the quantity: 10 + 5 = 15.
    EXPECT_EQ(FilasDe(Dao_ConGen().getProveedorInsumosRs("Granos SAS", QDate(2024, 3, 1), QDate(2024, 3, 5))),
              (QStringList{"ARROZ|15|$ 1.500,00|$ 200,00|2"}));
    EXPECT_EQ(Dao_ConGen().getInsumoProveedorRs("", QDate(2024, 3, 1), QDate(2024, 3, 5)).RecordCount(), 0);
}

} // namespace
