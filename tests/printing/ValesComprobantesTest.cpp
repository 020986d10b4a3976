// Void and courtesy vouchers, purchase and transfer slips, the receipts of credit sales and of
// the accounts of third parties and the list of pending balances, against golden text.
#include "PruebaImpresion.h"

#include "base/EstadoCompartido.h"
#include "history/Dao_ConGen.h"
#include "orders/DAO_Comandas.h"
#include "printing/ImpresionComandasImpl.h"
#include "session/clsUsuario.h"

#include <QDate>

namespace {

// Fixture whose helpers write rows straight into the tables the vouchers are read from, so a test
// can choose signs, nulls and cents freely. Tests then print through imprimir and read the result
// from the shared capture, which keeps growing until a test clears it.
class ValesComprobantesTest : public PruebaImpresion {
protected:
    void SetUp() override {
        PruebaImpresion::SetUp();
        dia().Producto(QStringLiteral("101"), QStringLiteral("Bandeja Paisa"), 25000)
            .Producto(QStringLiteral("201"), QStringLiteral("Limonada de coco con hierbabuena"), 6000, QStringLiteral("Bebidas"),
                      QStringLiteral("Bar"))
            .Producto(QStringLiteral("401"), QStringLiteral("Cerveza"), 5800, QStringLiteral("Bebidas"), QStringLiteral("Bar"), 16);
    }
    // With the prices from SetUp this order is worth 2 x 25,000 + 6,000 + 2 x 5,800 = 67,600, the
    // amount the credit sale test looks for. Changing a price or a quantity here breaks that check
    // and the golden files that show the order.
    void Pedido(const QString& mesa) {
        dia().Pedido(mesa, {{QStringLiteral("101"), 2}, {QStringLiteral("201"), 1}, {QStringLiteral("401"), 2}},
                     QStringLiteral("09:40:00"));
    }
    // Inserts a third party that is a supplier in every case and returns its new key. The flag
    // sets CLIENTE, which the courtesy test uses to switch to the other group of printed data.
    int Tercero(const QString& nombre, const QString& documento, bool cliente = false) {
        auto rs = db().Query(QStringLiteral("INSERT INTO TERCEROS (Nombre, IdDocumento, Direccion, Telefono1, CLIENTE, PROVEEDOR) "
                                            "VALUES (?, ?, ?, ?, ?, 1) RETURNING IDTERCERO"),
                             nombre, documento, QStringLiteral("Cra 7 # 12-40 apto 301 edificio Los Sauces"),
                             QStringLiteral("300 555 1234"), cliente ? 1 : 0);
        return static_cast<int>(rs.Entero(QStringLiteral("IDTERCERO")));
    }
    // One row of the purchases journal; returns its key.
    long long FilaCyG(const QString& nombre, double valor, const QString& concepto, const QString& especie, const QVariant& usuario,
                      const QString& mesero = QStringLiteral("Distribuidora El Llano")) {
        // An empty QVariant for the user is stored as NULL, which is how a test gets a row without
        // a user. The value is stored with the sign given, so callers pass outgoing money as a
        // negative number.
        auto rs = db().Query(QStringLiteral("INSERT INTO ComanCyG (NOMBREPRODUCTO, VALOR, CONCEPTO, ESPECIE, USUARIO, MESERO, FECHA) "
                                            "VALUES (?, ?, ?, ?, ?, ?, ?) RETURNING IDCOMANDA"),
                             nombre, valor, concepto, especie, usuario, mesero, Estado().FechaSistema);
        return rs.Entero(QStringLiteral("IDCOMANDA"));
    }
    void LineaCompra(const QString& factura, int proveedor, const QString& codigo, const QString& nombre, double cantidad,
                     double total, const QString& especie) {
        // The total goes in twice, positive in IMP and negated in VALOR: 1000.4 gives 1000.4 and
        // -1000.4. A null code becomes SQL NULL, while "0" stays as text, so the two cases remain
        // distinct. The supplier key is written as text.
        db().Ejecutar(QStringLiteral("INSERT INTO ComanCyG (IDFACTURA, TERCERO, CODIGOAB, NOMBREPRODUCTO, CANTIDADREGISTRO, CANTIDAD, "
                                     "IMP, IMPVR, IMPX, VALOR, ESPECIE, CONCEPTO, FECHA) VALUES (?, ?, ?, ?, ?, ?, ?, 0, '0', ?, ?, "
                                     "'Compras y Gastos', ?)"),
                      factura, QString::number(proveedor), codigo.isNull() ? QVariant() : QVariant(codigo), nombre, cantidad,
                      cantidad, total, -total, especie, Estado().FechaSistema);
    }
    // Inserts one entry of a third party's account and returns its key. The kind of note ("NC",
    // "ND", "Efectivo") goes into IDPRODUCTO and payable or receivable into NOMBREPRODUCTO. The
    // date is fixed, so the printed text does not change with the business day.
    long long Cuenta(int tercero, const QString& nombre, const QString& producto, double valor, const QString& tipo,
                     const QString& estado = QStringLiteral("Pendiente")) {
        auto rs = db().Query(QStringLiteral("INSERT INTO CXPG (IDEMPLEADO, NOMBRE, NOMBREPRODUCTO, VALOR, IDPRODUCTO, ESTADO, CONCEPTO, "
                                            "SUPERVISOR, FECHA) VALUES (?, ?, ?, ?, ?, ?, ?, 'Admin Sede', ?) RETURNING IDCOMANDA"),
                             tercero, nombre, producto, valor, tipo, estado, QStringLiteral("Factura proveedor 88"),
                             QDate(2024, 3, 1));
        return rs.Entero(QStringLiteral("IDCOMANDA"));
    }
    // DESCRIPCION names the printer of an area and VR its backup: the kitchen prints on "Cocina"
    // and falls back to "Respaldo". "Postres" has "Ninguna" in both. The list is loaded into the
    // shared state after the inserts, so that it holds both rows.
    void AreasImpresion() {
        db().Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR) VALUES ('IMPRIME COCINA', 'Cocina', 'Respaldo')"));
        db().Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR) VALUES ('IMPRIME Postres', 'Ninguna', 'Ninguna')"));
        Estado().ImpresorasArea = imprimir(db()).ListaImpresoras();
    }
    // Lists the printer of each captured job in printing order. This name hides the base method
    // that installs printers, which is why the tests call that one as PruebaImpresion::Impresoras.
    QStringList Impresoras() const {
        QStringList l;
        for (const auto& t : captura->trabajos) l << t.impresora;
        return l;
    }
};

TEST_F(ValesComprobantesTest, ValeAnulacionPorArea) {
    AreasImpresion();
    struct Caso {
        double cantidad;
        QString producto, area, impresora;
    };
    // The area matches whatever its case; an area without a printer goes to the first one.
    const std::vector<Caso> casos = {
        {-2, QStringLiteral("Bandeja Paisa"), QStringLiteral("cocina"), QStringLiteral("Cocina")},
        {1.5, QStringLiteral("Torta de tres leches con arequipe"), QStringLiteral("Postres"), QStringLiteral("Caja")},
    };
    for (const auto& c : casos)
        ASSERT_TRUE(imprimir(db()).valeAnulacion(c.cantidad, c.producto, QStringLiteral("7"), QStringLiteral("Ana María Ruiz"),
                                                 QStringLiteral("09:40:00"), c.area));
    // The order matters here: "cocina" finds the kitchen's printer in spite of its case, and
    // "Postres", which has none, ends on "Caja", the first installed. Both vouchers stay in the
    // capture, so the golden file holds them one after the other.
    EXPECT_EQ(Impresoras(), (QStringList{QStringLiteral("Cocina"), QStringLiteral("Caja")}));
    Golden(QStringLiteral("vale_anulacion"), Impreso());
    // A failing area printer hands the voucher to its backup, which names the one that failed.
    captura->trabajos.clear();
    captura->noDisponibles = {QStringLiteral("Cocina")};
    ASSERT_TRUE(imprimir(db()).valeAnulacion(1, QStringLiteral("Cerveza"), QStringLiteral("7"), QStringLiteral("Ana"),
                                             QStringLiteral("09:40:00"), QStringLiteral("Cocina")));
    EXPECT_EQ(Impresoras(), QStringList{QStringLiteral("Respaldo")});
    EXPECT_TRUE(Impreso().contains(QStringLiteral("Error en Impresora Cocina")));
    // No printer at all: nothing.
    captura->trabajos.clear();
    // An empty list takes away the backup and the default printer too, so there is nowhere left to
    // send the voucher.
    PruebaImpresion::Impresoras({});
    EXPECT_FALSE(imprimir(db()).valeAnulacion(1, QStringLiteral("Cerveza"), QStringLiteral("7"), QStringLiteral("Ana"),
                                              QStringLiteral("09:40:00"), QStringLiteral("Cocina")));
    EXPECT_TRUE(captura->trabajos.empty());
}

TEST_F(ValesComprobantesTest, ValeCortesiaConYSinCliente) {
    auto& e = Estado();
    e.HoraFactura = true;
    e.EncabezadoDeFactura = QStringLiteral("Gracias por visitarnos");
    // The customer and staff switches differ on purpose: name and phone for one, name, address and
    // identity number for the other. The golden text can then show which group was applied.
    e.DatoFacturaClienteNombre = e.DatoFacturaClienteTelefono = true;
    e.DatoFacturaEmpleadoNombre = e.DatoFacturaEmpleadoDireccion = e.DatoFacturaEmpleadoCedula = true;
    struct Caso {
        QString mesa;
        int cliente;  // 0 none, 1 customer, 2 staff-flagged customer
        bool horaFactura;
    };
    const std::vector<Caso> casos = {
        {QStringLiteral("7"), 0, true},     // the guest fills in the blank lines
        {QStringLiteral("8"), 1, true},     // customer data chosen by the switches, then the signature
        {QStringLiteral("9"), 2, false},    // the other set of switches; the date alone
        {QStringLiteral("2003"), 1, true},  // a delivery: its delivery data and no signature
    };
    for (const auto& c : casos) {
        Pedido(c.mesa);
        // Case 0 leaves the order without a customer. For the others a new third party is created
        // and attached to the order just placed, with the CLIENTE flag set in case 2 alone.
        if (c.cliente > 0) {
            const int id = Tercero(QStringLiteral("Luisa Fernanda Gómez"), QStringLiteral("52.123.456"), c.cliente == 2);
            DAO_Comandas(db()).setClienteFactura(id, 0, c.mesa);
        }
        e.HoraFactura = c.horaFactura;
        ASSERT_TRUE(imprimir(db()).ValeCortesia(c.mesa, QStringLiteral("Cortesia Gerencia"))) << c.mesa.toStdString();
    }
    // The capture is not cleared inside the loop, so this one file covers the four vouchers in the
    // order of the cases. Adding or moving a case changes the whole file.
    Golden(QStringLiteral("vale_cortesia"), Impreso());
    // An account without lines, or a station without printers, gives no voucher.
    captura->trabajos.clear();
    // Table 30 was given no order in this test. Table 7 below was, and its voucher printed in the
    // first case, so that refusal comes from the missing printers.
    EXPECT_FALSE(imprimir(db()).ValeCortesia(QStringLiteral("30"), QStringLiteral("Cortesia")));
    PruebaImpresion::Impresoras({});
    EXPECT_FALSE(imprimir(db()).ValeCortesia(QStringLiteral("7"), QStringLiteral("Cortesia")));
    EXPECT_TRUE(captura->trabajos.empty());
}

TEST_F(ValesComprobantesTest, LaCortesiaImprimeSuValeAntesDeConvertir) {
    InstalarImpresionComandas(std::make_shared<ImpresionComandasImpl>());
    Pedido(QStringLiteral("12"));
    // The result is kept and checked after the printing hook is removed. An ASSERT that failed
    // before that would leave the test at once, with the implementation still installed for the
    // tests that follow.
    const bool convertida = DAO_Comandas(db()).ConvertirCortesia(QStringLiteral("12"), QStringLiteral("Cortesia Cumpleaños"));
    InstalarImpresionComandas(nullptr);
    ASSERT_TRUE(convertida);
    // ASSERT rather than EXPECT, because the next line indexes the first job and would read past
    // the end of an empty list.
    ASSERT_EQ(captura->trabajos.size(), 1u);
    EXPECT_EQ(captura->trabajos[0].impresora, QStringLiteral("Caja"));
    // The concept is printed in capitals, including the Ñ, so the conversion has to go beyond
    // ASCII letters.
    EXPECT_TRUE(Impreso().contains(QStringLiteral("CORTESIA CUMPLEAÑOS")));
    EXPECT_TRUE(Impreso().contains(QStringLiteral("Bandeja Paisa")));
}

TEST_F(ValesComprobantesTest, ReciboDeCompra) {
    const int proveedor = Tercero(QStringLiteral("Distribuidora El Llano"), QStringLiteral("800.555.111-2"));
    const QString factura = QStringLiteral("FE-88");
    // Names of 18 and 19 characters, one past 40; item codes "0", empty and real. Amounts with
    // cents: the total is their exact sum, rounded once.
    LineaCompra(factura, proveedor, QStringLiteral("10100001"), QStringLiteral("Aceite de girasol"), 2, 1000.4,
                QStringLiteral("Crédito"));
    LineaCompra(factura, proveedor, QStringLiteral("0"), QStringLiteral("Arroz blanco x 25kg"), 1, 1000.4,
                QStringLiteral("Efectivo"));
    LineaCompra(factura, proveedor, QString(), QStringLiteral("Azucar morena 1 kg"), 1200, 1000.4,
                QStringLiteral("Efectivo"));
    LineaCompra(factura, proveedor, QString(), QStringLiteral("Queso campesino doble crema bloque de cinco kilos"), 3,
                96000, QStringLiteral("Efectivo"));
    // Same supplier but another invoice: if the receipt filtered by supplier alone, the total
    // would come to 99.006.
    LineaCompra(QStringLiteral("OTRA"), proveedor, QString(), QStringLiteral("No va"), 1, 5, QStringLiteral("Efectivo"));
    // Decimals on change nothing on this receipt.
    Estado().FacturacionDecimales = true;
    ASSERT_TRUE(imprimir(db()).ReciboCompra(factura, proveedor, false));
    Golden(QStringLiteral("recibo_compra"), Impreso());
    // The lines add up to 3 x 1000.4 + 96000 = 99001.2, printed as 99.001. Rounding each line
    // first would give 99.000. The bar closes the printed line in the captured text, so the amount
    // must end exactly there.
    EXPECT_TRUE(Impreso().contains(QStringLiteral("Total Compra                     99.001|")));
    // Historic, unknown invoice or another supplier: nothing.
    captura->trabajos.clear();
    // Each of these calls changes one argument of the one that printed above, so each refusal has
    // a single cause. The rows were written to the day's journal, which is why the historic lookup
    // finds none.
    EXPECT_FALSE(imprimir(db()).ReciboCompra(factura, proveedor, true));
    EXPECT_FALSE(imprimir(db()).ReciboCompra(QStringLiteral("FE-99"), proveedor, false));
    EXPECT_FALSE(imprimir(db()).ReciboCompra(factura, proveedor + 1, false));
    EXPECT_TRUE(captura->trabajos.empty());
}

TEST_F(ValesComprobantesTest, RegistroDeCompraYTraslado) {
    // A supplier payment without user or title, then an expense with its user and a title, with decimals.
    const long long pago = FilaCyG(QStringLiteral("Pago Proveedores"), -250000.5, QStringLiteral("Pago Proveedores"),
                                   QStringLiteral("Efectivo"), QVariant());
    const long long gasto = FilaCyG(QStringLiteral("Gas propano"), -48000, QStringLiteral("Compras y Gastos de mantenimiento del local"),
                                    QStringLiteral("Cheque"), QStringLiteral("Pedro Pérez"), QStringLiteral("Gases de Colombia"));
    ASSERT_TRUE(imprimir(db()).RegistroCompra(pago, {}));
    // Decimals are on for the second voucher alone and off again before the transfer. The setting
    // is read from the shared state, so moving these lines changes the amounts in the golden file.
    Estado().FacturacionDecimales = true;
    ASSERT_TRUE(imprimir(db()).RegistroCompra(gasto, QStringLiteral("Comprobante de egreso")));
    Estado().FacturacionDecimales = false;
    ASSERT_TRUE(imprimir(db()).traslados(QStringLiteral("Entregar Efectivo"),
                                         QStringLiteral("Consignación de la venta del mediodía en el banco de la esquina"),
                                         Moneda(50000)));
    Golden(QStringLiteral("registro_compra_traslado"), Impreso());
    // A key without a row, and a station without printers: nothing.
    captura->trabajos.clear();
    // The expense was the last row inserted, so a key 100 above it has no row.
    EXPECT_FALSE(imprimir(db()).RegistroCompra(gasto + 100, {}));
    PruebaImpresion::Impresoras({});
    // This same key printed earlier in the test, so what makes it fail now is the missing
    // printers.
    EXPECT_FALSE(imprimir(db()).RegistroCompra(gasto, {}));
    EXPECT_FALSE(imprimir(db()).traslados(QStringLiteral("RECIBIR EFECTIVO"), {}, Moneda(1)));
    EXPECT_TRUE(captura->trabajos.empty());
}

TEST_F(ValesComprobantesTest, ReciboDeVentaACreditoDelDiaYDelHistorico) {
    const int cliente = Tercero(QStringLiteral("Hotel Los Almendros"), QStringLiteral("900.777.000-1"));
    Pedido(QStringLiteral("7"));
    DAO_Comandas(db()).setClienteFactura(cliente, 0, QStringLiteral("7"));
    const int hoy = dia().PagarEfectivo(QStringLiteral("7"));
    // A number above zero shows that the payment produced an invoice. Without one the receipts
    // below would have nothing to look up.
    ASSERT_GT(hoy, 0);
    // The same sale archived on another day, with another total there.
    Dao_ConGen(db()).setComandasComanCyG();
    // There is no WHERE, so every archived row moves to this day. It must match the text
    // "28/02/2024" passed to the second receipt, in day, month, year order.
    db().Ejecutar(QStringLiteral("UPDATE CONGEN SET FECHA = ?"), QDate(2024, 2, 28));
    // Doubling the archived sales makes the source visible in the output: 67.600 comes from the
    // current day and 135.200 from the archive. With equal amounts, reading the wrong table would
    // pass unnoticed.
    db().Ejecutar(QStringLiteral("UPDATE CONGEN SET VALOR = VALOR * 2 WHERE CONCEPTO = 'Ventas'"));
    Estado().FacturacionDecimales = true;  // the receipt shows no decimals anyway
    // The invoice number is the same in both calls; the date text decides which copy of the sale
    // is printed.
    ASSERT_TRUE(imprimir(db()).ReciboVentaCredito(QString::number(hoy), Estado().FechaSistemaTexto, QStringLiteral("x")));
    ASSERT_TRUE(imprimir(db()).ReciboVentaCredito(QString::number(hoy), QStringLiteral("28/02/2024"), QStringLiteral("x")));
    Golden(QStringLiteral("recibo_venta_credito"), Impreso());
    EXPECT_TRUE(Impreso().contains(QStringLiteral("Valor: 67.600|")));
    EXPECT_TRUE(Impreso().contains(QStringLiteral("Valor: 135.200|")));
    // An invoice number that is no number prints nothing.
    captura->trabajos.clear();
    EXPECT_FALSE(imprimir(db()).ReciboVentaCredito(QStringLiteral("F-1"), Estado().FechaSistemaTexto, {}));
    EXPECT_TRUE(captura->trabajos.empty());
}

TEST_F(ValesComprobantesTest, ComprobantesDeCuentas) {
    const int proveedor = Tercero(QStringLiteral("Distribuidora El Llano"), QStringLiteral("800.555.111-2"));
    struct Caso {
        const char* tipo;
        double valor;
        const char* especie;
    };
    // The kind of note in words; a payable keeps its sign.
    const std::vector<Caso> casos = {{"NC", -120000, "ESPECIE: Nota Credito|"},
                                     {"ND", 35000.25, "ESPECIE: Nota Debito|"},
                                     {"Efectivo", 10000, "ESPECIE: Efectivo|"}};
    Estado().FacturacionDecimales = true;
    for (const auto& c : casos) {
        // Clearing before each case keeps one receipt in the capture, so the text found for a kind
        // cannot come from the case before it.
        captura->trabajos.clear();
        const long long id = Cuenta(proveedor, QStringLiteral("Distribuidora El Llano"), QStringLiteral("Cuenta Por Pagar"), c.valor,
                                    QString::fromUtf8(c.tipo));
        ASSERT_TRUE(imprimir(db()).ReciboCxPg(id, {}));
        EXPECT_TRUE(Impreso().contains(QString::fromUtf8(c.especie))) << c.tipo;
        // The credit note is the case kept as golden text, since its amount is negative and shows
        // the sign on paper.
        if (QString::fromUtf8(c.tipo) == QStringLiteral("NC")) Golden(QStringLiteral("recibo_cxpg"), Impreso());
    }
    // The capture still holds the last case of the loop, 10000 in "Efectivo", printed with two
    // decimals because the setting is on. Reordering the cases breaks this line.
    EXPECT_TRUE(Impreso().contains(QStringLiteral("VALOR: 10.000,00|")));
    captura->trabajos.clear();
    // This variant prints from its arguments and takes no entry key, so the receipt has no
    // registration date to show, as checked below.
    ASSERT_TRUE(imprimir(db()).ReciboCxPgDetalles(QStringLiteral("Distribuidora El Llano"), Moneda(420000),
                                                  QStringLiteral("Pago Factura # FE-88"), QStringLiteral("Cheque"),
                                                  QStringLiteral("Pago Factura # FE-88")));
    Golden(QStringLiteral("recibo_cxpg_detalles"), Impreso());
    EXPECT_FALSE(Impreso().contains(QStringLiteral("Fecha Registro")));
    // An entry that does not exist prints nothing.
    captura->trabajos.clear();
    EXPECT_FALSE(imprimir(db()).ReciboCxPg(99999, {}));
    EXPECT_TRUE(captura->trabajos.empty());
}

TEST_F(ValesComprobantesTest, ListaDeCuentasPorPagar) {
    // Nothing pending: the heads and a total of 0.
    ASSERT_TRUE(imprimir(db()).listaCxPg());
    EXPECT_TRUE(Impreso().contains(QStringLiteral("TOTAL                                 0|")));
    captura->trabajos.clear();
    const int a = Tercero(QStringLiteral("AAAAAAAAAAAA BBBBBBBBBBBB"), QStringLiteral("1"));
    const int b = Tercero(QStringLiteral("Comercializadoraagricola del Llano"), QStringLiteral("2"));
    const int c = Tercero(QStringLiteral("Cero Saldo"), QStringLiteral("3"));
    const int d = Tercero(QStringLiteral("Don Pollo"), QStringLiteral("4"));
    // The entries of the first party add up to -150000.8, which rounds to 150,001 in size, while
    // rounding each one first would give 150,000. The cents are there to tell the two ways apart.
    Cuenta(a, {}, QStringLiteral("Cuenta Por Pagar"), -150000.4, QStringLiteral("Efectivo"));
    Cuenta(a, {}, QStringLiteral("Cuenta Por Pagar"), -0.4, QStringLiteral("Efectivo"));
    Cuenta(b, {}, QStringLiteral("Cuenta Por Cobrar"), 80000, QStringLiteral("Efectivo"));
    // These two cancel out, -5000 + 5000 = 0, to cover a party that has pending entries but no
    // balance.
    Cuenta(c, {}, QStringLiteral("Cuenta Por Pagar"), -5000, QStringLiteral("Efectivo"));
    Cuenta(c, {}, QStringLiteral("Cuenta Por Cobrar"), 5000, QStringLiteral("Efectivo"));
    // This entry is no longer pending. Its amount is far larger than the others, so counting it by
    // mistake would be plain in the total.
    Cuenta(d, {}, QStringLiteral("Cuenta Por Pagar"), -999999, QStringLiteral("Efectivo"), QStringLiteral("Cancelado"));
    // The list neither chooses a printer nor sets a font: it goes where the last document went.
    imprimir::SeleccionarImpresora(2);
    ASSERT_TRUE(imprimir(db()).listaCxPg());
    EXPECT_EQ(captura->trabajos[0].impresora, QStringLiteral("Bar"));
    Golden(QStringLiteral("lista_cxpg"), Impreso());
}

TEST_F(ValesComprobantesTest, UnErrorNoDejaDocumentoAMedias) {
    // One object is used for both documents on purpose: a new one would start with an empty sheet
    // and hide anything left over from the failure.
    imprimir imp(db());
    // Without its table the query of the list throws, which forces an error halfway through a
    // document.
    db().Ejecutar(QStringLiteral("DROP TABLE CXPG"));
    // The list fails after its header: the error reaches the caller and the sheet is empty again.
    EXPECT_ANY_THROW(imp.listaCxPg());
    EXPECT_TRUE(imp.hoja().Terminar().vacio());
    EXPECT_TRUE(captura->trabajos.empty());
    ASSERT_TRUE(imp.traslados(QStringLiteral("RECIBIR EFECTIVO"), QStringLiteral("Base"), Moneda(100000)));
    ASSERT_EQ(captura->trabajos.size(), 1u);
    // The transfer must not carry the heading of the failed list, which had already been written
    // when the error came.
    EXPECT_FALSE(Impreso().contains(QStringLiteral("CUENTAS POR PAGAR")));
}

TEST_F(ValesComprobantesTest, SinSesionElResponsableQuedaEnBlanco) {
    CerrarUsuarioSesion();
    ASSERT_TRUE(imprimir(db()).traslados(QStringLiteral("RECIBIR EFECTIVO"), QStringLiteral("Base"), Moneda(1000)));
    ASSERT_TRUE(imprimir(db()).ReciboCxPgDetalles(QStringLiteral("X"), Moneda(1), {}, {}, QStringLiteral("Pago")));
    // Each pattern asks for nothing after the colon and then two blank lines. The label may be
    // written "Responsable" or "RESPONSABLE", so the two counts are added: both documents are in
    // the capture, and together they must give 2.
    EXPECT_EQ(Impreso().count(QStringLiteral("esponsable:|\n|\n|\n")) + Impreso().count(QStringLiteral("ESPONSABLE:|\n|\n|\n")), 2);
}

} // namespace
