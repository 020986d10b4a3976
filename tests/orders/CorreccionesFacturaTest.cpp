// The bills rebuilt from the audit log: a voided invoice and a courtesy of a given day.
#include "PruebaAuditoria.h"

#include "orders/DAO_Correcciones.h"
#include "base/RegistrosFactura.h"

namespace {

// Rows go straight into CORRECCIONES and come back through getCorreccionesFactura, so the reader
// is checked without depending on the code that writes the log.
class CorreccionesFacturaTest : public PruebaAuditoria {
protected:
    void Fila(const QString& estado, const QString& concepto, int factura, const QString& mesa, const QString& producto,
              double cantidad, double valor, const QDate& fecha = QDate(2024, 3, 6)) {
        db().Ejecutar("INSERT INTO CORRECCIONES (ESTADO, CONCEPTO, IDFACTURA, IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                      estado, concepto, factura, mesa, producto, cantidad, valor, fecha);
    }
    // Flattens each line to product|quantity|value so a whole bill compares at once; a value of
    // 3000 reads 3.000.
    static QStringList Lineas(const RegFactura& f) {
        QStringList l;
        for (const auto& x : f.Lineas) l << QStringLiteral("%1|%2|%3").arg(x.NombreProducto).arg(x.Cantidad).arg(FormatoMoneda(x.Valor));
        return l;
    }
};

TEST_F(CorreccionesFacturaTest, AVoidedInvoiceIsRebuiltFromItsLogRows) {
    // The log holds quantities as negatives and the rebuilt bill turns them round: -2 here is
    // expected as 2.
    Fila("Factura Anulada", "Ventas", 120, "7", "TINTO", -2, 3000);
    Fila("Comandas", "Comanda Borrada", 120, "7", "AGUA", -1, 2000);
    Fila("Factura Anulada", "Caja Recibido", 120, "8", "Valor recibido ventas", 0, 5000);
    // Shares number 120 but is a courtesy, so neither its line, its table 9 nor its 1000 may reach
    // the voided invoice.
    Fila("Enviado Cortesia", "Cortesia Gerencia", 120, "9", "CAFE", -1, 1000);
    Fila("Factura Anulada", "Ventas", 121, "7", "TINTO", -1, 1500);
    RegFactura f;
    // A leftover number, so the 0 expected below proves the call resets it.
    f.IdFactura = 77;
    DAO_Correcciones().getCorreccionesFactura(120, true, f);
    EXPECT_EQ(Lineas(f), QStringList({"TINTO|2|3.000", "AGUA|1|2.000", "Valor recibido ventas|0|5.000"}));
    // The matching rows name tables 7, 7 and 8; the bill ends with the last one's.
    EXPECT_EQ(f.Mesa, "8");
    // 3000 + 2000 + 5000: values are added as logged, not multiplied by quantity, and the receipt
    // row counts too.
    EXPECT_EQ(f.Subtotal, Moneda(10000));
    EXPECT_TRUE(f.Total.EsCero());
    EXPECT_EQ(f.IdFactura, 0);
    EXPECT_TRUE(f.Pagos.empty());
    EXPECT_TRUE(f.Impuestos.empty());

    // The same f is reused: a number with no rows must clear the earlier lines and subtotal.
    DAO_Correcciones().getCorreccionesFactura(122, true, f);
    EXPECT_EQ(Lineas(f), QStringList());
    EXPECT_TRUE(f.Subtotal.EsCero());
}

// Courtesy numbers start again each day: the day of the entry picks its own courtesy 1.
TEST_F(CorreccionesFacturaTest, ACourtesyIsReadOnTheDayItWasGranted) {
    Fila("Enviado Cortesia", "Cortesia Gerencia", 1, "7", "TINTO", -1, 1500, QDate(2024, 3, 5));
    Fila("Enviado Cortesia", "Cortesia Gerencia", 1, "9", "CAFE", -2, 2000, QDate(2024, 3, 6));
    // Same number and day as the CAFE courtesy, but a voided invoice, which passing false must
    // leave out.
    Fila("Factura Anulada", "Ventas", 1, "4", "AGUA", -1, 2000, QDate(2024, 3, 6));
    RegFactura f;
    DAO_Correcciones().getCorreccionesFactura(1, false, f, QDate(2024, 3, 6));
    EXPECT_EQ(Lineas(f), QStringList({"CAFE|2|2.000"}));
    EXPECT_EQ(f.Mesa, "9");
    DAO_Correcciones().getCorreccionesFactura(1, false, f, QDate(2024, 3, 5));
    EXPECT_EQ(Lineas(f), QStringList({"TINTO|1|1.500"}));
}

} // namespace
