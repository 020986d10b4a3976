// The accounting lines drawn from a sales invoice, a purchase invoice, a supplier payment and a
// credit collection: the accounts each line goes to, and every voucher balances.
#include "PruebaPaneles.h"

#include "fixtures/DiaNegocio.h"

#include "accountingpanels/AsientosFactura.h"
#include "accountingpanels/cxpFactura.h"
#include "controls/TextSearch.h"
#include "history/Dao_ConGen.h"
#include "parties/DAO_CxPg.h"
#include "reportgrid/FlexGridReport.h"

#include <QLineEdit>
#include <algorithm>
#include <tuple>
#include <QPushButton>

namespace {

using namespace asientosfactura;

// Turns invoices and payments into accounting lines and checks the accounts, texts, dates and
// totals. The first tests call the rules on hand-made values. The later ones store a sale, a
// purchase or a settlement, load it through Dao_ConGen or DAO_CxPg, and pass it to DeVenta,
// DeCompra, DeEgreso or DeRecibo. Each gives an Asiento with its lines, or with a message when
// there is nothing to post. The cxpFactura panel is then driven over the same data, and must be
// given its kind of voucher with MostrarFactura before searching.
TEST(ReglasAsiento, PaymentAccountsAndInvoiceNumbers) {
    struct Caso {
        const char* texto;
        const char* venta;
        const char* compra;
    };
    // Letter case and accents matter here: Efectivo goes to 110505001 but efectivo falls to the
    // general 111005001. Cash is decided before credit, as Efectivo a Credito shows. The accented
    // Crédito Clientes is the one text here where sales and purchases differ.
    for (const Caso& c : std::vector<Caso>{{"ventas Efectivo", "110505001", "110505001"},
                                           {"Credito Clientes", "220101001", "220101001"},
                                           {"Crédito Clientes", "111005001", "220101001"},
                                           {"Efectivo a Credito", "110505001", "110505001"},
                                           {"efectivo", "111005001", "111005001"},
                                           {"Tarjeta Debito", "111005001", "111005001"}}) {
        EXPECT_EQ(CuentaPagoVenta(QString::fromUtf8(c.texto)), c.venta) << c.texto;
        EXPECT_EQ(CuentaPagoCompra(QString::fromUtf8(c.texto)), c.compra) << c.texto;
    }
    // No value means the text is not an invoice number, which is different from a number that
    // matches no invoice.
    struct Numero {
        const char* texto;
        std::optional<int> valor;
    };
    // Halves round to the even neighbour, so 12.5 gives 12 and 13.5 gives 14. A leading blank and
    // a sign are accepted; letters, exponents, a second point and a value too large for an int are
    // not.
    for (const Numero& n : std::vector<Numero>{{"125", 125}, {" 12.5", 12}, {"13.5", 14}, {"-3", -3}, {"+7", 7},
                                               {"12a", std::nullopt}, {"", std::nullopt}, {"1e3", std::nullopt},
                                               {"1.2.3", std::nullopt}, {"99999999999", std::nullopt}, {".", std::nullopt}})
        EXPECT_EQ(NumeroFactura(n.texto), n.valor) << n.texto;
}

TEST(ReglasAsiento, SettlementsBalanceOnTheirTwoAccounts) {
    RegPagoCuenta p;
    // The amount is negative in the record, yet both vouchers show 150.000: the side of the line
    // tells the direction, not the sign.
    p.Valor = Moneda(-150000);
    p.Especie = QStringLiteral("efectivo");
    // The two dates differ so that a mix-up shows: the 220101001 line carries Fecha and the cash
    // line carries FechaPago.
    p.Fecha = QStringLiteral("2024-03-01");
    p.FechaPago = QStringLiteral("2024-03-05");
    p.Nombre = QStringLiteral("Consumo Factura N° 12");
    const Asiento egreso = DeEgreso(p, QStringLiteral("PROVEEDORA LTDA"));
    // Stops the test before the lines are read by index.
    ASSERT_EQ(egreso.filas.size(), 2u);
    EXPECT_EQ(TextoFila(egreso.filas[0]), "220101001\tPROVEEDORA LTDA\t150.000\t0\t2024-03-01");
    EXPECT_EQ(TextoFila(egreso.filas[1]), "110505001\tCaja Principal\t0\t150.000\t2024-03-05") << "cash in any letter case";
    EXPECT_EQ(egreso.Debitos(), egreso.Creditos());
    p.Especie = QStringLiteral("Efectivo");
    const Asiento recibo = DeRecibo(p);
    // The receipt mirrors the expense voucher: 220101001 is credited and cash debited. Its detail
    // is the record's Nombre, whereas the expense voucher takes the supplier's name as an
    // argument.
    EXPECT_EQ(TextoFila(recibo.filas[0]), "220101001\tConsumo Factura N° 12\t0\t150.000\t2024-03-01");
    EXPECT_EQ(TextoFila(recibo.filas[1]), "110505001\tCaja Principal\t150.000\t0\t2024-03-05");
    EXPECT_EQ(recibo.Debitos(), recibo.Creditos());
    // An empty record gives a message instead of lines, and each kind of voucher has its own
    // wording.
    EXPECT_EQ(DeEgreso(RegPagoCuenta{}, {}).mensaje, "No se encontro la factura");
    EXPECT_EQ(DeRecibo(RegPagoCuenta{}).mensaje, "No se encontro el comprobante");
}

class AsientosDia : public PruebaDiaNegocio {
protected:
    void SetUp() override {
        PruebaDiaNegocio::SetUp();
        Estado().NombreEstablecimiento = QStringLiteral("RESTAURANTE EL PORTAL");
    }
    // Flattens the grid to one string per row, cells joined by a bar. Row 0 is the header, so an
    // empty result still has one row.
    static QStringList Rejilla(FlexGridReport* g) {
        QStringList l;
        for (int r = 0; r < g->rows(); ++r) {
            QStringList c;
            for (int k = 0; k < g->Cols(); ++k) c << g->TextMatrix(r, k);
            l << c.join(u'|');
        }
        return l;
    }
    // RETURNING gives back the generated id from the insert itself, with no second query by name.
    int Proveedor(const QString& nombre) {
        return static_cast<int>(db().Query(QStringLiteral("INSERT INTO TERCEROS (IdDocumento, Nombre, PROVEEDOR) VALUES ('800', ?, 1) "
                                                          "RETURNING IDTERCERO"),
                                           nombre)
                                    .Entero(QStringLiteral("IDTERCERO")));
    }
};

TEST_F(AsientosDia, ASalesInvoicePaidInCashAndByCardWithATipBalances) {
    // Two at 25.000 and one at 6.000 make 56.000. The 19 percent tax is inside the price, as the
    // debit total below shows.
    dia().Producto("101", "Bandeja Paisa", 25000, "Platos", "Cocina", 19).Producto("201", "Limonada", 6000, "Bebidas", "Bar");
    dia().Pedido("7", {{"101", 2}, {"201", 1}});
    // The two payments add up to 61.000, the 56.000 of the sale plus the tip of 5.000.
    const int factura = dia().Pagar("7", {DiaNegocio::Medio(0, "Efectivo", 30000), DiaNegocio::Medio(1, "Tarjeta", 31000)},
                                    Moneda(5000));
    ASSERT_GT(factura, 0);
    Dao_ConGen().setComandasComanCyG();
    QString mesa;
    Dao_ConGen historia;
    const Asiento a = DeVenta(historia.CargarFactura(factura, mesa, historia.UltimaFechaFactura(factura)));
    ASSERT_TRUE(a.mensaje.isEmpty());
    QStringList cuentas;
    // Amounts are left out here because the totals below cover them; each product keeps its own
    // line although both go to 414015001.
    for (const auto& f : a.filas) cuentas << f.codigo + u' ' + f.detalle;
    EXPECT_TRUE(cuentas.contains("414015001 Bandeja Paisa")) << cuentas.join(", ").toStdString();
    EXPECT_TRUE(cuentas.contains("414015001 Limonada"));
    EXPECT_TRUE(cuentas.contains("237095001 Propina"));
    EXPECT_TRUE(std::any_of(cuentas.begin(), cuentas.end(), [](const QString& c) { return c.startsWith("240801001 "); }));
    EXPECT_TRUE(std::any_of(cuentas.begin(), cuentas.end(), [](const QString& c) { return c.startsWith("110505001 "); }));
    EXPECT_EQ(a.Debitos(), a.Creditos()) << cuentas.join(", ").toStdString();
    EXPECT_EQ(a.Debitos(), Moneda(61000)) << "56.000 sold and 5.000 of tip";

    // The same through the panel.
    cxpFactura p;
    p.MostrarFactura(kVenta);
    EXPECT_EQ(p.Caption(), "Facturas de Venta");
    // Works without showing the panel: isHidden on a child is true when it was hidden explicitly,
    // not because its parent is off screen.
    EXPECT_TRUE(p.findChild<TextSearch*>("txtProveedorCompra")->isHidden());
    p.findChild<QLineEdit*>("txtNumeroFactura")->setText(QString::number(factura));
    p.findChild<QPushButton*>("cmdBuscarFactura")->click();
    auto* g = p.findChild<FlexGridReport*>("fgrConsultaFactura");
    const QStringList filas = Rejilla(g);
    // One row more than the voucher has lines, for the header.
    ASSERT_EQ(filas.size(), static_cast<int>(a.filas.size()) + 1) << filas.join('\n').toStdString();
    EXPECT_EQ(filas[0], "Codigo|Detalle|Debito|Credito|Fecha");
    EXPECT_EQ(g->NombreArchivo, QStringLiteral("Factura de venta No. %1").arg(factura));

    // A number with a letter: only the header, no message.
    respondedor().registros.clear();
    // The grid still holds the invoice found before, so this also proves that a failed search
    // empties it.
    p.findChild<QLineEdit*>("txtNumeroFactura")->setText("12a");
    p.cmdBuscarFactura_Click();
    EXPECT_EQ(Rejilla(g), QStringList({"Codigo|Detalle|Debito|Credito|Fecha"}));
    EXPECT_TRUE(respondedor().registros.empty());
    // A well-formed number that no invoice has, so unlike 12a it does warn the user.
    p.findChild<QLineEdit*>("txtNumeroFactura")->setText("999");
    p.cmdBuscarFactura_Click();
    EXPECT_EQ(respondedor().Textos(), QStringList({"No se encontro la factura"}));
    EXPECT_EQ(respondedor().registros.back().icono, IconoMensaje::Advertencia);
}

TEST_F(AsientosDia, APurchaseInvoiceAndItsPaymentBalance) {
    const int proveedor = Proveedor("DISTRIBUIDORA O'BRIEN");
    // IVA 19 is the tax name that both purchase rows carry in IMPX and that appears as the detail
    // of the tax line.
    db().Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR, Vr2, VISIBLE, Usuario, acceso) "
                                "VALUES ('Impuesto1', 'IVA 19', '19', 0, 1, '', '')"));
    // VALOR includes the tax: 11.900 less 1.900 gives 10.000 for Arroz, and 23.800 less 3.800
    // gives 20.000 for Aceite.
    for (const auto& [producto, valor, impuesto] : std::vector<std::tuple<const char*, int, int>>{{"Arroz", 11900, 1900}, {"Aceite", 23800, 3800}})
        db().Ejecutar(QStringLiteral("INSERT INTO CONGEN (IDFACTURA, TERCERO, CONCEPTO, NOMBREPRODUCTO, CANTIDAD, VALOR, IMPVR, IMPX, "
                                    "ESPECIE, FECHA) VALUES ('F-77', ?, 'Compras y Gastos', ?, 1, ?, ?, 'IVA 19', 'Credito', ?)"),
                     QString::number(proveedor), QString::fromLatin1(producto), valor, impuesto, MomentoPrueba().date());
    const Asiento compra = DeCompra(Dao_ConGen().CargarFacturaProveedor("F-77", proveedor));
    ASSERT_TRUE(compra.mensaje.isEmpty());
    QStringList filas;
    for (const auto& f : compra.filas) filas << TextoFila(f);
    // Taxes of the same name are added into one line, 1.900 plus 3.800 being 5.700, and the credit
    // is the full 35.700. The lines end in a tab because a purchase leaves the date empty.
    EXPECT_EQ(filas, QStringList({"140505001\tArroz\t10.000\t0\t", "140505001\tAceite\t20.000\t0\t", "240801006\tIVA 19\t5.700\t0\t",
                                  "220101001\tCredito\t0\t35.700\t"}));
    EXPECT_EQ(compra.Debitos(), compra.Creditos());

    // Paid later from the bank: the expense voucher.
    db().Ejecutar(QStringLiteral("INSERT INTO CXPG (IDEMPLEADO, CONCEPTO, ESTADO, IDFACTURA, ESPECIE, VALOR, FECHA, FECHAPAGO, NOMBRE) "
                                "VALUES (?, 'Compras y Gastos', 'Cancelado', 'F-77', 'Bancos', 35700, ?, ?, 'DISTRIBUIDORA')"),
                 proveedor, QDate(2024, 3, 1), QDate(2024, 3, 5));
    // The payment row keeps the supplier's id in IDEMPLEADO. Its amount is positive, unlike the
    // negative one in the settlement test, and it still comes out as a positive debit.
    const Asiento egreso = DeEgreso(DAO_CxPg().getPagoFacturaProveedor(proveedor, "F-77"), "DISTRIBUIDORA O'BRIEN");
    ASSERT_EQ(egreso.filas.size(), 2u);
    EXPECT_EQ(egreso.Debitos(), Moneda(35700));
    EXPECT_EQ(egreso.Debitos(), egreso.Creditos());

    // The panel asks for the supplier before anything, then finds the invoice of the one chosen.
    cxpFactura p;
    p.MostrarFactura(kCompra);
    EXPECT_FALSE(p.findChild<TextSearch*>("txtProveedorCompra")->isHidden());
    respondedor().registros.clear();
    // The supplier is checked before the number, so with both missing there is a single message;
    // the number's own message comes once a supplier is chosen.
    p.cmdBuscarFactura_Click();
    EXPECT_EQ(respondedor().Textos(), QStringList({"Debe seleccionar un proveedor"}));
    // Stands for picking a row in the search list; the columns are id, document, name and kind.
    p.txtProveedorCompra_SelectOption({QString::number(proveedor), "800", "DISTRIBUIDORA O'BRIEN", "PROVEEDOR"});
    respondedor().registros.clear();
    p.cmdBuscarFactura_Click();
    EXPECT_EQ(respondedor().Textos(), QStringList({"Debe escribir un numero de factura"}));
    p.findChild<QLineEdit*>("txtNumeroFactura")->setText("F-77");
    p.cmdBuscarFactura_Click();
    auto* g = p.findChild<FlexGridReport*>("fgrConsultaFactura");
    // The header and the four lines of the purchase.
    EXPECT_EQ(g->rows(), 5);
    EXPECT_EQ(g->NombreArchivo, "Factura de compra No. F-77 de DISTRIBUIDORA O'BRIEN");
    p.MostrarFactura(kEgreso);
    EXPECT_EQ(p.Caption(), "Comprobande de Egreso");
    EXPECT_EQ(p.TerceroFactura.IdTercero, 0) << "opening again asks for the supplier again";
}

// A collection is stored as a negative amount with no supplier id, and the customer's name is in
// NOMBRE. The grid must show 42.000 on both sides, the debt dated when it arose and the cash when
// it was paid.
TEST_F(AsientosDia, ACreditCollectionBalances) {
    db().Ejecutar(QStringLiteral("INSERT INTO CXPG (IDEMPLEADO, CONCEPTO, ESTADO, IDFACTURA, ESPECIE, VALOR, FECHA, FECHAPAGO, NOMBRE) "
                                "VALUES (0, 'Consumo Factura N° 45', 'Cancelado', '45', 'Efectivo', -42000, ?, ?, 'ANA RESTREPO')"),
                 QDate(2024, 2, 20), QDate(2024, 3, 5));
    cxpFactura p;
    p.MostrarFactura(kRecibo);
    p.findChild<QLineEdit*>("txtNumeroFactura")->setText("45");
    p.cmdBuscarFactura_Click();
    auto* g = p.findChild<FlexGridReport*>("fgrConsultaFactura");
    EXPECT_EQ(Rejilla(g), QStringList({"Codigo|Detalle|Debito|Credito|Fecha", "220101001|ANA RESTREPO|0|42.000|2024-02-20",
                                       "110505001|Caja Principal|42.000|0|2024-03-05"}));
    // The grid holds formatted text, so the totals are compared on the voucher built directly from
    // the same row.
    const Asiento a = DeRecibo(DAO_CxPg().getPagoFacturaCredito(45));
    EXPECT_EQ(a.Debitos(), a.Creditos());
}

} // namespace
