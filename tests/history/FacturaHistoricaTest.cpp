// The historic bill, always the invoice of one number on one day, and the past supplier invoice.
#include "PruebaHistoria.h"

#include "history/Dao_ConGen.h"
#include "parties/DAO_Terceros.h"

namespace {

// Any other date here must keep the text checks in step: the bill is expected to print this one as
// 01/03/2024, the day before the month.
const QDate kDia(2024, 3, 1);

// All rows go into one table, CONGEN, where CONCEPTO marks a row as sale, payment, discount or
// purchase. The tests load an invoice back and check which of those rows were picked and how they
// were added up.
class FacturaHistoricaTest : public PruebaHistoria {
protected:
    // Writes a sale row in the form the history holds: quantity negative, value positive. DETALLE2
    // carries the number of people here, while a payment row uses the same column for the cash
    // handed over. The base is a QVariant so that a row can be stored with no base at all.
    void Venta(const QString& factura, const QDate& fecha, const QString& mesa, const QString& producto, double cantidad, double valor,
               const QVariant& bimp, double impvr, const QString& impx, const QString& hora, const QString& mesero = {},
               const QString& personas = {}) {
        Fila("CONGEN", {{"IDFACTURA", factura}, {"FECHA", fecha}, {"IDMESA", mesa}, {"NOMBREPRODUCTO", producto},
                        {"CANTIDAD", cantidad}, {"VALOR", valor}, {"BIMP", bimp}, {"IMPVR", impvr}, {"IMPX", impx}, {"HORA", hora},
                        {"MESERO", mesero}, {"DETALLE2", personas}, {"CONCEPTO", "Ventas"}, {"ESTADO", "Cancelado"}});
    }
    // Writes a payment row, its value negative. The kind ends the product name and the means goes
    // into DETALLE; the loaded payment joins them again, so "Valor recibido ventas" with
    // "Efectivo" is expected as " ventas Efectivo", leading space included.
    void Pago(const QString& factura, const QDate& fecha, const QString& mesa, const QString& tipo, const QString& medio, double valor,
              const QString& entregado, const QString& cambio, const QString& hora, const QString& tercero = {}) {
        Fila("CONGEN", {{"IDFACTURA", factura}, {"FECHA", fecha}, {"IDMESA", mesa}, {"NOMBREPRODUCTO", "Valor recibido " + tipo},
                        {"DETALLE", medio}, {"VALOR", valor}, {"DETALLE2", entregado}, {"DETALLE1", cambio}, {"HORA", hora},
                        {"TERCERO", tercero}, {"CONCEPTO", "Caja Recibido"}, {"ESTADO", "Cancelado"}});
    }
    // Invoice 7 of 1 March at table 12, paid after midnight; the same number on another day and
    // a supplier's invoice 7 of the same day.
    void Factura7() {
        RegTercero cliente;
        cliente.IdTercero = 9;
        cliente.Nombre = "cliente d'ñ";
        DAO_Terceros().registrar(cliente);
        // The number of people stands on this row and the waiter on the next, so the loader has to
        // gather them across the rows of the invoice instead of trusting the first one.
        Venta("7", kDia, "12", "Cerveza d'Ñ", -1, 5000, 2.5, 0.5, "IVA 19%", "23:50:00", "", "3");
        Venta("7", kDia, "12", "Cerveza d'Ñ", -1, 5000, 3.5, 0.5, "IVA 19%", "23:55:00", "Ana");
        // A null base counts as zero in the tax summary, while the tax of 640 is still added.
        Venta("7", kDia, "12", "Papas", -2, 8000.5, QVariant(), 640, "Impoconsumo", "23:58:00");
        Pago("7", kDia, "12", "ventas", "Efectivo", -10000, "20000", "10000", "00:10:00");
        Pago("7", kDia, "12", "ventas", "Credito Cliente", -7000.5, "", "", "00:15:00");
        Pago("7", kDia, "12", "propinas", "Efectivo", -1500, "", "", "00:20:00", "9");
        // The discount is stored at table 87, not 12, yet it is expected in the bill of table 12:
        // a search for it by the bill's table would lose it.
        Fila("CONGEN", {{"IDFACTURA", "7"}, {"FECHA", kDia}, {"IDMESA", "87"}, {"NOMBREPRODUCTO", "Descuentos en Ventas"}, {"VALOR", 1000},
                        {"CONCEPTO", "Descuento"}, {"ESTADO", "Cancelado"}});
        // Shares number and day with the sale, so CONCEPTO has to keep it out. Let in, it would
        // add a line of 3000 and offer Molino as waiter and 55 as customer.
        Fila("CONGEN", {{"IDFACTURA", "7"}, {"FECHA", kDia}, {"IDMESA", "87"}, {"NOMBREPRODUCTO", "Harina"}, {"VALOR", 3000},
                        {"CONCEPTO", "Compras y Gastos"}, {"TERCERO", "55"}, {"MESERO", "Molino"}, {"HORA", "23:59:00"}});
        Venta("7", QDate(2024, 2, 1), "4", "Otro día", -1, 99999, 84032, 15967, "IVA 19%", "12:00:00", "Luis", "8");
        Pago("7", QDate(2024, 2, 1), "4", "ventas", "Efectivo", -99999, "100000", "1", "12:30:00", "33");
    }
};

TEST_F(FacturaHistoricaTest, TheBillOfOneNumberOnOneDayFromTheHistory) {
    Factura7();
    Estado().PorcentajeServicio = 10;
    QString mesa;
    const RegFactura f = Dao_ConGen().CargarFactura(7, mesa, kDia);
    EXPECT_EQ(mesa, "12");  // looked up and written back
    EXPECT_EQ(f.Mesa, "12");
    EXPECT_EQ(f.IdFactura, 7);
    ASSERT_EQ(f.Lineas.size(), 2u);
    EXPECT_EQ(f.Lineas[0].NombreProducto, "Cerveza d'Ñ");
    // Rows of the same product become one line: -1 and -1 give -2, twice 5000 gives 10000 and
    // twice 0.5 of tax gives 1. The quantity keeps its stored sign.
    EXPECT_EQ(f.Lineas[0].Cantidad, -2);
    EXPECT_EQ(f.Lineas[0].Valor, Moneda(10000));
    EXPECT_EQ(f.Lineas[0].ImpVr, Moneda(1));
    // DesdeUnidades takes ten-thousandths, so 80005000 is 8000.5 and the half peso is compared
    // exactly.
    EXPECT_EQ(f.Lineas[1].Valor, Moneda::DesdeUnidades(80005000));
    // Each line's base made whole, halves to even: 2.5 -> 2 and 3.5 -> 4.
    ASSERT_EQ(f.Impuestos.size(), 2u);
    EXPECT_EQ(f.Impuestos[0].Impuesto, "IVA 19%");
    EXPECT_EQ(f.Impuestos[0].Base, Moneda(6));
    EXPECT_EQ(f.Impuestos[0].Valor, Moneda(1));
    EXPECT_EQ(f.Impuestos[1].Impuesto, "Impoconsumo");
    EXPECT_EQ(f.Impuestos[1].Base, Moneda(0));
    EXPECT_EQ(f.Impuestos[1].Valor, Moneda(640));
    // 10000 + 8000.5 = 18000.5, and less the discount of 1000 the total is 17000.5.
    EXPECT_EQ(f.Subtotal, Moneda::DesdeUnidades(180005000));
    EXPECT_EQ(f.Descuento, Moneda(1000));
    EXPECT_EQ(f.Total, Moneda::DesdeUnidades(170005000));
    ASSERT_EQ(f.Pagos.size(), 3u);
    EXPECT_EQ(f.Pagos[0].Nombre, " ventas Efectivo");
    EXPECT_EQ(f.Pagos[1].Nombre, " ventas Credito Cliente");
    // Stored as -7000.5; payments are reported with the sign turned.
    EXPECT_EQ(f.Pagos[1].Valor, Moneda::DesdeUnidades(70005000));
    EXPECT_EQ(f.Pagos[2].Nombre, " propinas Efectivo");
    EXPECT_EQ(f.MedioCredito, "Credito Cliente");
    EXPECT_EQ(f.PagosPropinaDomicilio, Moneda(1500));
    EXPECT_EQ(f.PagosVentas, Moneda(0));
    // The cash tip of 1500 is not counted here. The 20000 below is what the customer handed over,
    // from DETALLE2; less the change of 10000 it gives this same figure.
    EXPECT_EQ(f.EfectivoDetalle, Moneda(10000));
    EXPECT_EQ(f.Efectivo, Moneda(20000));
    EXPECT_EQ(f.ValorRecibido, Moneda(20000));
    EXPECT_TRUE(f.Pagada);
    EXPECT_EQ(f.Personas, 3);
    EXPECT_EQ(f.Mesero, "Ana");
    // The clock runs backwards over midnight: 00:20 less 23:50 is -1410 minutes, and a day of 1440
    // brings it to 30.
    EXPECT_EQ(f.Permanencia, 30);  // 23:50 to 00:20
    EXPECT_EQ(f.Hora, "00:20:00");
    EXPECT_EQ(f.Fecha, "01/03/2024");
    // 17359.5 gives 1735.95 and the fraction is dropped. The discount is not taken off first,
    // which would have given 1635.
    EXPECT_EQ(f.PropinaSugerida, Moneda(1735));  // 10 % of 18.000,5 less 641 of taxes, as the invoice printed it
    // The customer of the sale rows, not the supplier of the purchase row with the same number.
    EXPECT_EQ(f.Cliente.IdTercero, 9);
    // Registered in lower case and read back in capitals, the ñ included.
    EXPECT_EQ(f.Cliente.Nombre, "CLIENTE D'Ñ");
}

TEST_F(FacturaHistoricaTest, TheSameNumberOnAnotherDayIsAnotherInvoice) {
    Factura7();
    QString mesa;
    const RegFactura f = Dao_ConGen().CargarFactura(7, mesa, QDate(2024, 2, 1));
    EXPECT_EQ(mesa, "4");
    ASSERT_EQ(f.Lineas.size(), 1u);
    EXPECT_EQ(f.Lineas[0].NombreProducto, "Otro día");
    // The 1000 of discount belongs to the invoice of 1 March.
    EXPECT_EQ(f.Descuento, Moneda(0));
    EXPECT_EQ(f.Personas, 8);
    EXPECT_EQ(f.Mesero, "Luis");
    EXPECT_EQ(f.Cliente.IdTercero, 0);  // third party 33 is not registered
    EXPECT_EQ(f.Impuestos[0].Base, Moneda(84032));
    // Without a day nothing is taken for any invoice of that number.
    QString sinMesa;
    const RegFactura nada = Dao_ConGen().CargarFactura(7, sinMesa, QDate());
    EXPECT_TRUE(nada.Lineas.empty());
    EXPECT_TRUE(nada.Pagos.empty());
    EXPECT_TRUE(nada.Impuestos.empty());
    // An invoice that is not found comes back as a record with neutral values, an hour of zeros
    // and the waiter NN, and not as an error.
    EXPECT_EQ(nada.Hora, "00:00:00");
    EXPECT_EQ(nada.Mesero, "NN");
}

TEST_F(FacturaHistoricaTest, AGivenTableKeepsTheReadsToIt) {
    Factura7();
    Venta("7", kDia, "30", "Otra mesa", -1, 100, 84, 16, "IVA 19%", "10:00:00");
    // An empty table is looked up, as in the first test; a filled one narrows the rows that are
    // read.
    QString mesa = "30";
    const RegFactura f = Dao_ConGen().CargarFactura(7, mesa, kDia);
    ASSERT_EQ(f.Lineas.size(), 1u);
    EXPECT_EQ(f.Lineas[0].NombreProducto, "Otra mesa");
    EXPECT_TRUE(f.Pagos.empty());  // the payments were made at table 12
    EXPECT_TRUE(f.MedioCredito.isEmpty());
    EXPECT_EQ(f.EfectivoDetalle, Moneda(0));
    // With no payment at table 30 there is no closing hour to measure from 10:00.
    EXPECT_EQ(f.Permanencia, 0);
}

TEST_F(FacturaHistoricaTest, TheSuggestedTipByKindOfAccountAndRegime) {
    struct Caso {
        const char* nombre;
        QString mesa, regimen;
        double valor, base;
        Moneda propina;
    };
    // 10 % of 123456 is 12345.6, hence 12345. Table 1500 is a counter sale and suggests nothing, a
    // waiting-list account suggests its 100, and the delivery gives 99.9, hence 99.
    const std::vector<Caso> casos = {
        {"mesa, otro régimen", "5", "Simplificado", 123456, 0, Moneda(12345)},
        // The same figure as the invoice: 10 % of the values before tax, fraction dropped.
        {"mesa, régimen común", "5", "Comun", 140000, 123456, Moneda(12345)},
        {"mostrador", "1500", "Simplificado", 123456, 0, Moneda(0)},
        {"lista de espera", "Espera3", "Simplificado", 1000, 0, Moneda(100)},
        {"domicilio", "2001", "Comun", 1000, 999, Moneda(99)},
    };
    Estado().PorcentajeServicio = 10;
    int n = 100;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Estado().Regimen = c.regimen;
        // The cases share day and database, so each gets its own number from 101 on. The tax is
        // what the value has above the base, 140000 - 123456 = 16544; a base of 0 stands for a
        // sale without tax.
        Venta(QString::number(++n), kDia, c.mesa, "Plato", -1, c.valor, c.base, c.base > 0 ? c.valor - c.base : 0, "IVA", "12:00:00");
        QString mesa;
        EXPECT_EQ(Dao_ConGen().CargarFactura(n, mesa, kDia).PropinaSugerida, c.propina);
    }
    // An invoice with payments and no lines suggests nothing and still counts as paid.
    Pago("200", kDia, "5", "ventas", "Efectivo", -500, "", "", "13:00:00");
    QString mesa = "5";
    const RegFactura f = Dao_ConGen().CargarFactura(200, mesa, kDia);
    EXPECT_EQ(f.PropinaSugerida, Moneda(0));
    EXPECT_EQ(f.Total, Moneda(0));
    EXPECT_EQ(f.Pagos[0].Valor, Moneda(500));
    EXPECT_TRUE(f.Pagada);
}

TEST_F(FacturaHistoricaTest, ASupplierInvoiceByNumberAndSupplier) {
    // Both rows carry the same description, so the row's name has to decide which one is a tax.
    // The Iva of 7 expected below is the number in this name, not the 19 in VR.
    db().Ejecutar("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR) VALUES ('Impuesto7', 'IVA prueba''ñ', '19')");
    db().Ejecutar("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR) VALUES ('Otra clave', 'IVA prueba''ñ', '0')");
    // The last product has the same invoice number and day as the others and differs in its
    // supplier, which is what the search must tell apart.
    for (const auto& [producto, valor, impvr, impx, tercero, especie] : std::vector<std::tuple<QString, double, double, QString, QString, QString>>{
             {"Harina d'Ñ", 11900, 1900, "IVA prueba'ñ", "55", "Efectivo"},
             {"Sal", 1000, 0, "Exento", "55", "Efectivo"},
             {"Azúcar", 2380, 380, "IVA prueba'ñ", "55", "Crédito"},
             {"De otro proveedor", 500, 0, "Exento", "56", "Efectivo"}})
        Fila("CONGEN", {{"IDFACTURA", "F'1"}, {"FECHA", kDia}, {"NOMBREPRODUCTO", producto}, {"CANTIDAD", 2}, {"VALOR", valor},
                        {"IMPVR", impvr}, {"IMPX", impx}, {"TERCERO", tercero}, {"ESPECIE", especie}, {"CONCEPTO", "Compras y Gastos"}});
    const RegFacturaProveedor f = Dao_ConGen().CargarFacturaProveedor("F'1", 55);
    ASSERT_EQ(f.Lineas.size(), 3u);
    EXPECT_EQ(f.Lineas[0].NombreProducto, "Harina d'Ñ");
    // Worked out from the row, which stores no base: 11900 - 1900.
    EXPECT_EQ(f.Lineas[0].BImp, Moneda(10000));
    EXPECT_EQ(f.Lineas[0].ImpVr, Moneda(1900));
    // Of the supplier's three lines the one on credit appears as a payment; the two in cash do
    // not.
    ASSERT_EQ(f.Pagos.size(), 1u);
    EXPECT_EQ(f.Pagos[0].Nombre, "Crédito");
    EXPECT_EQ(f.Pagos[0].Valor, Moneda(2380));
    ASSERT_EQ(f.Impuestos.size(), 1u);  // only the configuration's tax row names a tax
    EXPECT_EQ(f.Impuestos[0].Impuesto, "IVA prueba'ñ");
    // 1900 + 380 = 2280, over a base of 10000 + 2000 = 12000. The 1000 of Sal stays out, since
    // Exento is no tax of the configuration.
    EXPECT_EQ(f.Impuestos[0].Valor, Moneda(2280));
    EXPECT_EQ(f.Impuestos[0].Base, Moneda(12000));
    EXPECT_EQ(f.Impuestos[0].Iva, Moneda(7));
    const RegFacturaProveedor nada = Dao_ConGen().CargarFacturaProveedor("F'1", 57);
    EXPECT_TRUE(nada.Lineas.empty());
    EXPECT_TRUE(nada.Impuestos.empty());
    EXPECT_TRUE(nada.Pagos.empty());
}

} // namespace
