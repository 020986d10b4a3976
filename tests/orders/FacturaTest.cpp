// Loading the bill of an open account or of a paid invoice of the day.
#include "PruebaComandas.h"

#include "base/ConfiguracionPrimera.h"
#include "base/ConfiguracionSegunda.h"
#include "platform/MotorPostgres.h"
#include <QDate>

class Factura : public PruebaDiaNegocio {
protected:
    void SetUp() override {
        PruebaDiaNegocio::SetUp();
        SegundaConfiguracion().PorcentajeServicio = 10;
        SegundaConfiguracion().NumeracionCuentasAbiertas = true;
        dia().Producto(QStringLiteral("101"), QStringLiteral("Bandeja Paisa"), 25000, QStringLiteral("Platos"), QStringLiteral("Cocina"), 8)
            .Producto(QStringLiteral("202"), QStringLiteral("Cerveza"), 10000, QStringLiteral("Bebidas"), QStringLiteral("Bar"))
            .Producto(QStringLiteral("404"), QStringLiteral("Línea de bolos"), 30000, QStringLiteral("bolos"), QStringLiteral("Bolera"))
            .Producto(QStringLiteral("505"), QStringLiteral("Groupon"), 0, QStringLiteral("Platos"));
        FijarControl(db(), QStringLiteral("IDFACTURA"), 57);
    }
    RegFactura Cargar(int id, QString mesa, Moneda descuento = {}) { return DAO_Comandas().CargarFactura(id, mesa, descuento); }
};

TEST_F(Factura, EmptyTable) {
    const RegFactura f = Cargar(0, QStringLiteral("3"));
    EXPECT_TRUE(f.Lineas.empty());
    EXPECT_EQ(f.Subtotal, Moneda());
    EXPECT_EQ(f.Total, Moneda());
    EXPECT_EQ(f.PropinaSugerida, Moneda());
    EXPECT_FALSE(f.Pagada);
    EXPECT_EQ(f.Mesero, QStringLiteral("NN"));
    EXPECT_EQ(f.Hora, QStringLiteral("10:30:00"));
    EXPECT_EQ(f.Fecha, QStringLiteral("05/03/2024"));
}

TEST_F(Factura, OpenAccountWithDiscountScalesTaxesUntilPaid) {
    dia().Pedido(QStringLiteral("7"), {{QStringLiteral("101"), 2}, {QStringLiteral("202"), 1}}, QStringLiteral("12:00:00"));
    RegFactura f = Cargar(0, QStringLiteral("7"), 6000);
    ASSERT_EQ(f.Lineas.size(), 2u);
    EXPECT_EQ(f.Subtotal, Moneda(60000));
    EXPECT_EQ(f.Total, Moneda(54000));
    ASSERT_EQ(f.Impuestos.size(), 2u);
    EXPECT_EQ(f.Impuestos[1].Impuesto, QStringLiteral("8"));
    // 50000 with 8 % inside: 3704; x 0,9 is 3333,6, whole pesos as the invoice will store it.
    EXPECT_EQ(f.Impuestos[1].Valor, Moneda(3334));
    EXPECT_EQ(f.PropinaSugerida, Moneda(5629)) << "10 % of the values before tax, whatever the regime";
    PrimeraConfiguracion().Regimen = QStringLiteral("Comun");
    EXPECT_EQ(Cargar(0, QStringLiteral("7")).PropinaSugerida, Moneda(5629)) << "10 % of the bases 46296 + 10000, fraction dropped";
}

// A table serves many accounts a day: the pre-bill of the one now open counts its own stay and
// guests, not those of the table's earlier accounts, already paid.
TEST_F(Factura, AnOpenAccountsStayAndGuestsAreItsOwnNotThoseOfTheTablesEarlierAccounts) {
    dia().Pedido(QStringLiteral("7"), {{QStringLiteral("101"), 1}}, QStringLiteral("12:00:00"));
    db().Ejecutar(QStringLiteral("UPDATE Comandas SET DETALLE2 = '6' WHERE IDMESA = '7'"));
    Reloj::Fijar(QDateTime(QDate(2024, 3, 5), QTime(13, 0, 0)));
    RegFactura pago;
    pago.Mesa = QStringLiteral("7");
    pago.Pagos = {DiaNegocio::Medio(0, QStringLiteral("Efectivo"), 25000)};
    pago.Total = 25000;
    ASSERT_EQ(DAO_Comandas().CancelarCuenta(pago), 57) << respondedor().Textos().join(u'\n').toStdString();
    ASSERT_EQ(pago.Permanencia, 60);
    dia().Pedido(QStringLiteral("7"), {{QStringLiteral("202"), 1}}, QStringLiteral("20:00:00"));
    db().Ejecutar(QStringLiteral("UPDATE Comandas SET DETALLE2 = '2' WHERE IDMESA = '7' AND HORA = '20:00:00'"));
    dia().Pedido(QStringLiteral("7"), {{QStringLiteral("202"), 1}}, QStringLiteral("20:45:00"));
    const RegFactura abierta = Cargar(0, QStringLiteral("7"));
    EXPECT_FALSE(abierta.Pagada);
    EXPECT_EQ(abierta.Subtotal, Moneda(20000));
    EXPECT_EQ(abierta.Permanencia, 45) << "20:00 to 20:45, not from the paid account's 12:00";
    EXPECT_EQ(abierta.Personas, 2);
    EXPECT_EQ(DAO_Comandas().getPermanenciaFactura(QStringLiteral("7"), 0), 45);
    EXPECT_EQ(Cargar(57, QStringLiteral("7")).Permanencia, 60) << "the paid invoice keeps its own";
}

TEST_F(Factura, PaidInvoiceWithTipChangeAndCustomer) {
    dia().Pedido(QStringLiteral("7"), {{QStringLiteral("101"), 1}, {QStringLiteral("202"), 2}}, QStringLiteral("23:40:00"));
    db().Ejecutar(QStringLiteral("UPDATE Comandas SET DETALLE2 = '4' WHERE CODIGOAB = '101'"));
    Reloj::Fijar(QDateTime(QDate(2024, 3, 6), QTime(0, 20, 0)));
    RegFactura pago;
    pago.Mesa = QStringLiteral("7");
    pago.Pagos = {DiaNegocio::Medio(0, QStringLiteral("Efectivo"), 30000), DiaNegocio::Medio(4, QStringLiteral("Credito Casa"), 20000)};
    pago.PagosPropinaDomicilio = 5000;
    pago.EfectivoDetalle = 10000;
    pago.Total = 60000;
    pago.Cliente.IdTercero = 12;
    ASSERT_EQ(DAO_Comandas().CancelarCuenta(pago), 57) << respondedor().Textos().join(u'\n').toStdString();
    for (const RegFactura& f : {pago, Cargar(57, QString())}) {
        EXPECT_EQ(f.Mesa, QStringLiteral("7"));
        EXPECT_TRUE(f.Pagada);
        EXPECT_EQ(f.Subtotal, Moneda(45000));
        EXPECT_EQ(f.PagosVentas, Moneda(45000));
        EXPECT_EQ(f.PagosPropinaDomicilio, Moneda(5000));
        EXPECT_EQ(f.Efectivo, Moneda(5000 + 25000 + 10000)) << "tip and sale in cash, plus the change";
        EXPECT_EQ(f.EfectivoDetalle, Moneda(10000));
        EXPECT_EQ(f.ValorRecibido, Moneda(60000));
        EXPECT_EQ(f.MedioCredito, QStringLiteral("Credito Casa"));
        EXPECT_EQ(f.Personas, 4);
        EXPECT_EQ(f.Permanencia, 40) << "23:40 to 00:20";
        EXPECT_EQ(f.Hora, QStringLiteral("00:20:00"));
        EXPECT_EQ(f.Mesero, QStringLiteral("Cajero Día"));
        ASSERT_EQ(f.Pagos.size(), 3u);
        EXPECT_EQ(f.Pagos[0].Nombre, QStringLiteral(" propinas Efectivo"));
        EXPECT_EQ(f.Pagos[2].Nombre, QStringLiteral(" ventas Credito Casa"));
    }
    EXPECT_EQ(DAO_Comandas().IdCLienteFactura(57, QStringLiteral("7")), 12);
    EXPECT_EQ(DAO_Comandas().NumeroPersonasFacturas(57), 4);
}

TEST_F(Factura, GroupedLinesAndWhatCounts) {
    SegundaConfiguracion().AgruparProductosCuenta = true;
    dia().Pedido(QStringLiteral("1500"), {{QStringLiteral("202"), 1}, {QStringLiteral("404"), 1}, {QStringLiteral("505"), 1}},
                 QStringLiteral("11:00:00"), {{QStringLiteral("202"), 500}});
    dia().Pedido(QStringLiteral("1500"), {{QStringLiteral("202"), 2}}, QStringLiteral("11:30:00"));
    db().Ejecutar(QStringLiteral("UPDATE Comandas SET NOMBREPRODUCTO = 'GROUPON', VALOR = 1 WHERE CODIGOAB = '505'"));
    RegFactura f = Cargar(0, QStringLiteral("1500"));
    ASSERT_EQ(f.Lineas.size(), 3u);
    const auto cerveza = *std::find_if(f.Lineas.begin(), f.Lineas.end(),
                                       [](const RegLineaFactura& l) { return l.NombreProducto == QStringLiteral("Cerveza"); });
    EXPECT_EQ(cerveza.Cantidad, -3);
    EXPECT_EQ(cerveza.Valor, Moneda(30000));
    EXPECT_EQ(cerveza.Hora, QStringLiteral("11:30:00"));
    EXPECT_EQ(cerveza.Descuento, QStringLiteral("0"));
    EXPECT_EQ(f.cntGroupones, 1);
    EXPECT_EQ(f.PropinaSugerida, Moneda()) << "a counter account gets no suggestion";
    // A product deleted from the catalogue keeps its line on the bill.
    db().Ejecutar(QStringLiteral("DELETE FROM PRODUCTOS WHERE CodigoAB = '202'"));
    SegundaConfiguracion().AgruparProductosCuenta = false;
    f = Cargar(0, QStringLiteral("1500"));
    EXPECT_EQ(f.Lineas.size(), 4u);
    EXPECT_EQ(f.Subtotal, Moneda(60001));
    EXPECT_EQ(f.Lineas[0].Descuento, QStringLiteral("500")) << "detailed lines keep their own discount";
}

TEST_F(Factura, SuggestedServiceByAccountKind) {
    struct Caso { QString mesa; Moneda sugerida; };
    const std::vector<Caso> casos = {{QStringLiteral("1000"), 1000}, {QStringLiteral("1500"), 0}, {QStringLiteral("2001"), 1000},
                                     {QStringLiteral("Espera3"), 1000}};
    for (const auto& k : casos) {
        dia().Pedido(k.mesa, {{QStringLiteral("202"), 1}, {QStringLiteral("404"), 1}});
        EXPECT_EQ(Cargar(0, k.mesa).PropinaSugerida, k.sugerida) << k.mesa.toStdString();
    }
}

TEST_F(Factura, DiscountOnLinesThatSumToZeroDoesNotFail) {
    dia().Pedido(QStringLiteral("5"), {{QStringLiteral("505"), 1}});
    db().Ejecutar(QStringLiteral("UPDATE Comandas SET VALOR = 0 WHERE IDMESA = '5'"));
    db().Ejecutar(QStringLiteral("INSERT INTO Comandas (IDMESA, CODIGOAB, NOMBREPRODUCTO, VALOR, ESTADO, CONCEPTO, IMPX, IDFACTURA) "
                                 "VALUES ('5', '202', 'Cerveza', 5, 'Pendiente', 'Ventas', '0', 0)"));
    db().Ejecutar(QStringLiteral("UPDATE Comandas SET VALOR = -5 WHERE IDMESA = '5' AND VALOR = 0"));
    const RegFactura f = Cargar(0, QStringLiteral("5"), 1000);
    EXPECT_EQ(f.Subtotal, Moneda());
    EXPECT_EQ(f.Total, Moneda(-1000));
}

namespace {

// Every figure of a bill the printers and the payment read, as text, so two reads compare whole.
QStringList TextoFactura(const RegFactura& f) {
    QStringList t{f.Mesa, QString::number(f.IdFactura), f.MedioCredito, QString::number(f.Pagada), FormatoMoneda(f.Descuento, 4),
                  FormatoMoneda(f.DescuentoLineas, 4), QString::number(f.Permanencia), f.Mesero, QString::number(f.Personas),
                  FormatoMoneda(f.Total, 4), FormatoMoneda(f.PagosPropinaDomicilio, 4), FormatoMoneda(f.Subtotal, 4), FormatoMoneda(f.PagosVentas, 4),
                  FormatoMoneda(f.PropinaSugerida, 4), f.Fecha, f.Hora, FormatoMoneda(f.Efectivo, 4), FormatoMoneda(f.ValorRecibido, 4),
                  FormatoMoneda(f.EfectivoDetalle, 4), QString::number(f.Cliente.IdTercero), f.Cliente.Nombre, f.DetalleDomicilio,
                  QString::number(f.cntGroupones)};
    for (const auto& l : f.Lineas)
        t << QStringList{QString::number(l.IdComanda), l.NombreProducto, QString::number(l.Cantidad), FormatoMoneda(l.Valor, 4), l.Hora,
                         l.Nick, l.Detalle, l.Descuento, l.Categoria, l.CodigoAB, l.ImpX, FormatoMoneda(l.ImpVr, 4), FormatoMoneda(l.BImp, 4)}
                 .join(u'|');
    for (const auto& i : f.Impuestos) t << i.Impuesto + u'|' + FormatoMoneda(i.Base, 4) + u'|' + FormatoMoneda(i.Valor, 4);
    for (const auto& p : f.Pagos) t << p.Nombre + u'|' + FormatoMoneda(p.Valor, 4) + u'|' + p.Hora;
    return t;
}

} // namespace

// The payment reads its bill back inside its transaction, all the reads leaving together on a
// server: the record is the one the same reads give one at a time afterwards, with a discount on
// a line and on the account, a tip, the change, two means, a tax and a customer.
TEST_F(Factura, TheBillReadOnPayingIsTheOneItsReadsGiveOneAtATime) {
    dia().Pedido(QStringLiteral("7"), {{QStringLiteral("101"), 1}, {QStringLiteral("202"), 2}}, QStringLiteral("10:05:00"),
                 {{QStringLiteral("101"), 2500}});
    db().Ejecutar(QStringLiteral("UPDATE Comandas SET DETALLE2 = '3' WHERE CODIGOAB = '101'"));
    const int cliente = static_cast<int>(
        db().Query(QStringLiteral("INSERT INTO TERCEROS (IdDocumento, Nombre) VALUES ('31', 'Cliente Treinta y Uno') RETURNING IDTERCERO"))
            .Entero(QStringLiteral("IDTERCERO")));
    RegFactura pago;
    pago.Mesa = QStringLiteral("7");
    pago.Pagos = {DiaNegocio::Medio(0, QStringLiteral("Efectivo"), 37500), DiaNegocio::Medio(3, QStringLiteral("Tarjeta"), 5000)};
    pago.Total = 42500;
    pago.PagosPropinaDomicilio = 2000;
    pago.EfectivoDetalle = 500;
    pago.Descuento = 4500;
    pago.DescuentoLineas = 2500;
    pago.Cliente.IdTercero = cliente;
    ASSERT_EQ(DAO_Comandas().CancelarCuenta(pago), 57) << respondedor().Textos().join(u'\n').toStdString();
    const RegFactura despues = Cargar(57, QStringLiteral("7"));
    EXPECT_EQ(TextoFactura(pago), TextoFactura(despues));
    EXPECT_EQ(pago.Descuento, Moneda(4500));
    EXPECT_EQ(pago.Total, Moneda(40500));
    EXPECT_EQ(pago.PagosVentas, Moneda(40500));
    EXPECT_EQ(pago.EfectivoDetalle, Moneda(500));
    EXPECT_EQ(pago.Personas, 3);
    EXPECT_EQ(pago.Cliente.Nombre, QStringLiteral("Cliente Treinta y Uno"));
    EXPECT_EQ(pago.Pagos.size(), 3u) << "the tip, then the two means";
    const auto iva = std::find_if(pago.Impuestos.begin(), pago.Impuestos.end(),
                                  [](const RegImpuestoFactura& i) { return i.Impuesto == QStringLiteral("8"); });
    ASSERT_NE(iva, pago.Impuestos.end());
    EXPECT_GT(iva->Valor, Moneda());

    // On a server the whole bill costs a few round trips inside a transaction, not one per read.
    auto* servidor = dynamic_cast<plataforma::MotorPostgres*>(&db().motor());
    if (!servidor) return;
    auto tx = db().Transaccion();
    const long long antes = servidor->idasAlServidor();
    const RegFactura enUnidad = Cargar(57, QStringLiteral("7"));
    EXPECT_LE(servidor->idasAlServidor() - antes, 3);
    EXPECT_EQ(TextoFactura(enUnidad), TextoFactura(despues));
}

// A paid bill's facts come from its own account's rows and compare words as the database does,
// without letter case: a row of another account under the same number, a receipt row of no
// value and words written in another case change none of them wrongly.
TEST_F(Factura, APaidBillTakesItsFactsFromItsOwnAccountsRowsWhateverTheirCase) {
    dia().Pedido(QStringLiteral("7"), {{QStringLiteral("101"), 1}, {QStringLiteral("202"), 1}}, QStringLiteral("20:00:00"));
    db().Ejecutar(QStringLiteral("UPDATE Comandas SET DETALLE2 = '2', TERCERO = '9' WHERE CODIGOAB = '101'"));
    RegFactura pago;
    pago.Mesa = QStringLiteral("7");
    pago.Pagos = {DiaNegocio::Medio(0, QStringLiteral("Efectivo"), 20000), DiaNegocio::Medio(3, QStringLiteral("Tarjeta"), 15000)};
    pago.Total = 35000;
    Reloj::Fijar(QDateTime(QDate(2024, 3, 5), QTime(21, 0, 0)));
    ASSERT_EQ(DAO_Comandas().CancelarCuenta(pago), 57) << respondedor().Textos().join(u'\n').toStdString();
    const RegFactura antes = Cargar(57, QStringLiteral("7"));
    ASSERT_EQ(antes.Pagos.size(), 2u);
    ASSERT_EQ(antes.Permanencia, 60);
    // The same words in other letter case, as another station or an import may have left them.
    db().Ejecutar(QStringLiteral("UPDATE Comandas SET CONCEPTO = UPPER(CONCEPTO), NOMBREPRODUCTO = LOWER(NOMBREPRODUCTO) "
                                 "WHERE IDFACTURA = 57 AND IDMESA = '7' AND VALOR < 0"));
    const auto fila = [&](const QString& mesa, const QString& concepto, const QString& nombre, const QVariant& valor,
                          const QString& hora, const QString& detalle2, const QString& tercero) {
        db().Ejecutar(QStringLiteral("INSERT INTO Comandas (IDMESA, IDFACTURA, CONCEPTO, NOMBREPRODUCTO, VALOR, HORA, FECHA, DETALLE, "
                                     "DETALLE2, TERCERO, ESTADO, CANTIDAD) VALUES (?, 57, ?, ?, ?, ?, ?, 'Efectivo', ?, ?, 'Cancelado', 0)"),
                      mesa, concepto, nombre, valor, hora, QDate(2024, 3, 5), detalle2, tercero);
    };
    // Another account's rows under the same number: none of this bill's facts.
    fila(QStringLiteral("8"), conceptos::kCajaRecibido, conceptos::kRecibidoVentas, -99000, QStringLiteral("23:00:00"),
         QStringLiteral("99000"), QStringLiteral("44"));
    fila(QStringLiteral("8"), conceptos::kVentas, QStringLiteral("Cerveza"), 10000, QStringLiteral("23:00:00"), QStringLiteral("6"),
         QStringLiteral("44"));
    // A receipt row of no value is no payment; it is still the stay's last hour.
    fila(QStringLiteral("7"), conceptos::kCajaRecibido.toLower(), QStringLiteral("Valor recibido propinas"), 0, QStringLiteral("21:30:00"),
         QString(), QString());
    const RegFactura despues = Cargar(57, QStringLiteral("7"));
    ASSERT_EQ(despues.Pagos.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(despues.Pagos[i].Nombre, antes.Pagos[i].Nombre);
        EXPECT_EQ(despues.Pagos[i].Valor, antes.Pagos[i].Valor);
    }
    EXPECT_EQ(despues.ValorRecibido, antes.ValorRecibido);
    EXPECT_EQ(despues.Personas, 2);
    EXPECT_EQ(despues.Cliente.IdTercero, antes.Cliente.IdTercero);
    EXPECT_EQ(despues.Permanencia, 90) << "20:00 to the receipt row of 21:30";
    EXPECT_EQ(despues.Hora, QStringLiteral("21:30:00"));
    EXPECT_EQ(despues.Fecha, antes.Fecha);
    EXPECT_EQ(despues.Mesero, antes.Mesero);
    EXPECT_EQ(despues.EfectivoDetalle, antes.EfectivoDetalle);
}

// A delivery paid with its customer: the bill read back inside the payment brings the customer's
// record and the delivery details with it. On a server the whole payment costs the claim, the
// invoice number, the bill and the commit: the customer and the details take no round trip.
TEST_F(Factura, ThePaymentReadsItsCustomerAndDeliveryDetailsWithTheBill) {
    const int cliente = static_cast<int>(
        db().Query(QStringLiteral("INSERT INTO TERCEROS (IdDocumento, Nombre, Direccion) VALUES ('32', 'Cliente Domicilio', 'Calle 5') "
                                  "RETURNING IDTERCERO"))
            .Entero(QStringLiteral("IDTERCERO")));
    auto* servidor = dynamic_cast<plataforma::MotorPostgres*>(&db().motor());
    // The first payment of the connection prepares its statements; the second is the one measured.
    for (const QString& mesa : {QStringLiteral("2001"), QStringLiteral("2002")}) {
        SCOPED_TRACE(mesa.toStdString());
        dia().Pedido(mesa, {{QStringLiteral("101"), 1}, {QStringLiteral("202"), 1}});
        DAO_Comandas().setDetalleDomicilio(mesa, QStringLiteral("Portería, torre 2"));
        DAO_Comandas().setClienteFactura(cliente, 0, mesa);
        RegFactura pago;
        pago.Mesa = mesa;
        pago.Pagos = {DiaNegocio::Medio(0, QStringLiteral("Efectivo"), 35000)};
        pago.Total = 35000;
        pago.Cliente.IdTercero = cliente;
        const long long antes = servidor ? servidor->idasAlServidor() : 0;
        ASSERT_GT(DAO_Comandas().CancelarCuenta(pago), 0) << respondedor().Textos().join(u'\n').toStdString();
        if (servidor && mesa == QStringLiteral("2002")) { EXPECT_LE(servidor->idasAlServidor() - antes, 4); }
        EXPECT_EQ(pago.Cliente.IdTercero, cliente);
        EXPECT_EQ(pago.Cliente.Nombre, QStringLiteral("Cliente Domicilio"));
        EXPECT_EQ(pago.Cliente.Direccion, QStringLiteral("Calle 5"));
        EXPECT_EQ(pago.DetalleDomicilio, QStringLiteral(" Portería, torre 2"));
        EXPECT_EQ(pago.PagosVentas, Moneda(35000));
    }
}

namespace {

// The open-orders table only grows until the day is closed: what a sale and the lists read by
// invoice or by state is found through an index, never by reading the whole day.
TEST_F(Factura, TheDaysLookupsByInvoiceAndStateUseAnIndexOnSqlite) {
    if (db().motor().nombre() != QStringLiteral("sqlite")) GTEST_SKIP() << "plan de SQLite";
    const char* consultas[] = {
        "SELECT * FROM Comandas WHERE IDFACTURA = ? AND NOMBREPRODUCTO <> ? ORDER BY IDCOMANDA",
        "SELECT TERCERO FROM Comandas WHERE IDFACTURA = ? AND IDMESA = ?",
        "SELECT IDMESA, OK FROM Comandas WHERE ESTADO = ? ORDER BY IDMESA, IDCOMANDA",
        "SELECT IDMESA FROM Comandas WHERE ESTADO = ? AND CONCEPTO = ? GROUP BY IDMESA",
        "UPDATE Comandas SET ESTADO = ESTADO WHERE IDMESA = ? AND ESTADO = ?",
    };
    for (const char* sql : consultas) {
        SCOPED_TRACE(sql);
        const QString texto = QString::fromUtf8(sql);
        auto plan = db().QueryLista(QStringLiteral("EXPLAIN QUERY PLAN ") + texto, QVariantList(texto.count(u'?'), QVariant()));
        QString detalle;
        for (; !plan.Eof(); plan.MoveNext()) detalle += plan.Texto(QStringLiteral("detail")) + u'\n';
        EXPECT_TRUE(detalle.contains(QStringLiteral("SEARCH Comandas USING"))) << detalle.toStdString();
        EXPECT_FALSE(detalle.contains(QStringLiteral("SCAN Comandas"))) << detalle.toStdString();
    }
}

} // namespace
