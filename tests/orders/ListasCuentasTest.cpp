// The open-account lists of the order screens and the day's sales figure.
#include "PruebaComandas.h"

#include <functional>

// Checks what the order readers return for an empty day, for open accounts and for paid invoices.
// A test seeds accounts through dia(), sets some columns of Comandas with direct SQL, and reads
// back through D(), which builds a new DAO_Comandas on the same database for each call. What one
// step leaves for the next therefore travels through the database, and the order of seeding,
// paying and reading matters. Product "1" at 2500, added in SetUp, is the basis of the amounts.
class ListasCuentas : public PruebaDiaNegocio {
protected:
    void SetUp() override {
        PruebaDiaNegocio::SetUp();
        dia().Producto(QStringLiteral("1"), QStringLiteral("Empanada"), 2500);
    }
    DAO_Comandas D() { return DAO_Comandas(db()); }
};

TEST_F(ListasCuentas, NothingPending) {
    EXPECT_TRUE(D().getMesasPendientes().empty());
    EXPECT_TRUE(D().getMostradorPendientes().empty());
    EXPECT_TRUE(D().getDomiciliosPendientes().empty());
    EXPECT_EQ(D().getOcupacionMesa(), 0);
    EXPECT_EQ(D().getOcupacionClientes(), 0);
    EXPECT_TRUE(D().getEstadoMesas().empty());
}

TEST_F(ListasCuentas, TablesCounterAndDeliveries) {
    // Account numbers choose the list: 7 and 8 are tables, 1015 and 1001 belong to the counter,
    // 2000 is a delivery. Table 7 gets two lines on purpose, so that counts by account (5) and
    // counts by line (6) differ.
    dia().Pedido(QStringLiteral("7"), {{QStringLiteral("1"), 1}, {QStringLiteral("1"), 1}})
        .Pedido(QStringLiteral("8"), {{QStringLiteral("1"), 1}})
        .Pedido(QStringLiteral("1015"), {{QStringLiteral("1"), 1}}, QStringLiteral("09:15:00"))
        .Pedido(QStringLiteral("1001"), {{QStringLiteral("1"), 1}}, QStringLiteral("09:30:00"))
        .Pedido(QStringLiteral("2000"), {{QStringLiteral("1"), 1}});
    db().Ejecutar(QStringLiteral("UPDATE Comandas SET OK = 1 WHERE IDMESA = '8'"));
    db().Ejecutar(QStringLiteral("UPDATE Comandas SET DETALLE2 = '3' WHERE IDMESA = '7'"));
    const auto mesas = D().getMesasPendientes();
    std::map<QString, bool> impresa;
    for (const auto& m : mesas) impresa[m.Nombre] = m.Impresa;
    // The size is checked before the lookups below because operator[] of std::map inserts a
    // missing key, which would hide an absent account.
    EXPECT_EQ(impresa.size(), 5u);
    EXPECT_FALSE(impresa[QStringLiteral("7")]);
    EXPECT_TRUE(impresa[QStringLiteral("8")]);
    const auto mostrador = D().getMostradorPendientes();
    ASSERT_EQ(mostrador.size(), 2u);
    // The counter list drops the 1000 from the number, so 1001 reads as "1" and 1015 as "15".
    // Account 1 comes first although its hour, 09:30, is later than the 09:15 of account 15, so
    // the hour does not set the order.
    EXPECT_EQ(mostrador[0].IdMesa, QStringLiteral("1"));
    EXPECT_EQ(mostrador[0].Hora, QStringLiteral("09:30:00"));
    EXPECT_EQ(mostrador[1].IdMesa, QStringLiteral("15"));
    EXPECT_EQ(D().getOcupacionMesa(), 5);
    EXPECT_EQ(D().getOcupacionClientes(), 6);
    // Six rows for five accounts, because the two lines of table 7 are not merged here.
    EXPECT_EQ(D().getEstadoMesas().size(), 6u);
}

// Every list reader of the order data gives the rows it finds and nothing in front of them:
// none on an empty day, one for a one-line account and its paid invoice.
TEST_F(ListasCuentas, ReadersGiveTheirRowsOnly) {
    const QString mesa = QStringLiteral("7");
    int factura = 0;
    struct Lector {
        const char* nombre;
        std::function<std::vector<RegLineaFactura>()> leer;
    };
    // The lambdas capture factura by reference, so the same readers ask for invoice 0 in the first
    // loop and for the real number after the payment. CargarFactura gets local copies, which keeps
    // the shared number and table out of its reach.
    const std::vector<Lector> lectores = {
        {"CargarLineasFactura", [&] { return D().CargarLineasFactura(mesa, factura); }},
        {"CargarFactura", [&] { int n = factura; QString m = mesa; return D().CargarFactura(n, m, Moneda()).Lineas; }},
        {"getVentasProductos", [&] { return D().getVentasProductos(); }},
    };
    for (const Lector& l : lectores) EXPECT_TRUE(l.leer().empty()) << l.nombre;
    EXPECT_TRUE(D().getDetalleFactura(0).empty());

    dia().Pedido(mesa, {{QStringLiteral("1"), 1}});
    // Read between ordering and paying, while the account is still open.
    ASSERT_EQ(D().getEstadoMesas().size(), 1u);
    EXPECT_EQ(D().getEstadoMesas()[0].Texto1, mesa);
    factura = dia().PagarEfectivo(mesa);
    ASSERT_GT(factura, 0);
    for (const Lector& l : lectores) {
        const auto filas = l.leer();
        ASSERT_EQ(filas.size(), 1u) << l.nombre;
        EXPECT_EQ(filas[0].NombreProducto, QStringLiteral("Empanada")) << l.nombre;
    }
    const auto detalle = D().getDetalleFactura(factura);
    // Only the first row is compared, since the detail of an invoice may hold more rows than its
    // product lines.
    ASSERT_FALSE(detalle.empty());
    EXPECT_EQ(detalle[0].NombreProducto, QStringLiteral("Empanada")) << "the invoice's first row, no blank before it";
}

// The invoice, till and pending-account readers likewise: nothing on an empty day; on a day with
// a taxed table paid in cash, a counter account and a delivery open, their rows and only those.
TEST_F(ListasCuentas, InvoiceTillAndPendingReadersGiveTheirRowsOnly) {
    const QString mesa = QStringLiteral("7");
    int factura = 0;
    // Reduces rows of different types to one text field each, so that readers with unrelated row
    // types fit in one table and an extra blank row shows up as an extra list element.
    const auto textos = [](const auto& filas, auto campo) {
        QStringList r;
        for (const auto& f : filas) r << campo(f);
        return r;
    };
    const auto pago = [](const RegPagoFactura& p) { return p.Nombre.trimmed(); };
    const auto impuesto = [](const RegImpuestoFactura& i) { return i.Impuesto; };
    const auto cuenta = [](const RegLineaFactura& l) { return l.IdMesa; };
    const auto factu = [&] { int n = factura; QString m = mesa; return D().CargarFactura(n, m, Moneda()); };
    struct Lector {
        const char* nombre;
        std::function<QStringList()> leer;
        QStringList lleno;
    };
    // Each expected list describes the day after all the seeding below. The sales classes hold
    // just the table sale, because the counter and delivery accounts are still unpaid at that
    // point.
    const std::vector<Lector> lectores = {
        {"getPagosFactura", [&] { return textos(D().getPagosFactura(factura, mesa), pago); }, {"ventas Efectivo"}},
        {"getImpuestosFactura", [&] { return textos(D().getImpuestosFactura(factura, mesa, {}, {}), impuesto); }, {"IVA 19"}},
        {"CargarFactura.Pagos", [&] { return textos(factu().Pagos, pago); }, {"ventas Efectivo"}},
        {"CargarFactura.Impuestos", [&] { return textos(factu().Impuestos, impuesto); }, {"IVA 19"}},
        {"getResumenCaja", [&] { return textos(D().getResumenCaja(false), [](const RegLineaFactura& l) { return l.Detalle; }); },
         {"Efectivo"}},
        {"getClasificacionVentas",
         [&] { return textos(D().getClasificacionVentas(), [](const RegMovimientoRvent& m) { return m.NombreProducto; }); },
         {"Ventas A La Mesa"}},
        {"getImpuestosVentas", [&] { return textos(D().getImpuestosVentas(), impuesto); }, {"IVA 19"}},
        {"getMostradorPendientes", [&] { return textos(D().getMostradorPendientes(), cuenta); }, {"4"}},
        {"getDomiciliosPendientes", [&] { return textos(D().getDomiciliosPendientes(), cuenta); }, {"3"}},
    };
    for (const Lector& l : lectores) EXPECT_EQ(l.leer(), QStringList()) << l.nombre;

    dia().Pedido(mesa, {{QStringLiteral("1"), 1}});
    // The tax is written while the line is still pending, so the payment that follows works on a
    // taxed line. Base and tax add up to the price: 2100 + 400 = 2500.
    db().Ejecutar(QStringLiteral("UPDATE Comandas SET IMPX = 'IVA 19', BIMP = 2100, IMPVR = 400 WHERE IDMESA = ? AND CONCEPTO = 'Ventas'"),
                  mesa);
    factura = dia().PagarEfectivo(mesa);
    ASSERT_GT(factura, 0);
    dia().Pedido(QStringLiteral("1004"), {{QStringLiteral("1"), 1}}).Pedido(QStringLiteral("2003"), {{QStringLiteral("1"), 1}});
    for (const Lector& l : lectores) EXPECT_EQ(l.leer(), l.lleno) << l.nombre;
}

TEST_F(ListasCuentas, DeliveryMinutes) {
    struct Caso { int pedido, salida, ahora, minutos, proceso; };
    // Times are minutes of the day, and a departure of 0 means the order has not left. With order
    // 600, departure 630 and now 650, it has been out 20 minutes after 30 in preparation. Read at
    // the very minute of departure, the time out counts as 1 and preparation gives that minute up:
    // 30 - 1 = 29. An order of 1430 read at 1460 gives 30 across midnight.
    const std::vector<Caso> casos = {{600, 630, 650, 20, 30}, {600, 630, 630, 1, 29}, {600, 0, 650, 0, 50}, {1430, 0, 1460, 0, 30}};
    for (const auto& k : casos) {
        // The table is started afresh in each round, so the row inserted next is the one delivery
        // to be found.
        EnElCierre(db(), [&] { D().InicializarTabla(); });
        db().Ejecutar(QStringLiteral("INSERT INTO Comandas (IDMESA, NOMBREPRODUCTO, ESTADO, CONCEPTO, IDPRODUCTO, TDM, MESERO) "
                                     "VALUES ('2003', 'Empanada', 'Pendiente', 'Ventas', ?, ?, 'Domiciliario')"),
                      k.pedido, k.salida);
        // 1460 becomes 20, that is 00:20 on the clock, so the reader itself has to bridge
        // midnight.
        const int m = k.ahora % 1440;
        Reloj::Fijar(QDateTime(QDate(2024, 3, 5), QTime(m / 60, m % 60)));
        const auto d = D().getDomiciliosPendientes();
        ASSERT_EQ(d.size(), 1u);
        EXPECT_EQ(d[0].IdMesa, QStringLiteral("3"));
        EXPECT_EQ(d[0].Minutos, k.minutos) << k.ahora;
        // In this list IdPedido carries the minutes of preparation, not an order number.
        EXPECT_EQ(d[0].IdPedido, k.proceso) << k.ahora;
        EXPECT_EQ(d[0].Mesero, QStringLiteral("Domiciliario"));
    }
}

// The hour filter keeps the lines after the hour in the service day; rows after midnight come
// after an evening hour, and "00:00:00" means the whole day.
TEST_F(ListasCuentas, SalesOfTheDayAfterAnHour) {
    // The three orders are worth 2500, 5000 and 10000, so any total tells which of them were
    // counted. Table 8 is paid below and table 7 stays open, and the full 17500 includes both.
    dia().Pedido(QStringLiteral("7"), {{QStringLiteral("1"), 1}}, QStringLiteral("00:00:30"))
        .Pedido(QStringLiteral("7"), {{QStringLiteral("1"), 2}}, QStringLiteral("23:50:00"))
        .Pedido(QStringLiteral("8"), {{QStringLiteral("1"), 4}}, QStringLiteral("12:00:00"));
    ASSERT_GT(dia().PagarEfectivo(QStringLiteral("8")), 0);
    struct Caso { QString hora; int total; };
    // The limit is exclusive: from 12:00:00 the noon order itself drops out and 5000 + 2500 = 7500
    // remain. "9:00:00" has no leading zero and must still come before noon, whereas a plain text
    // comparison would place it after "23:50:00".
    for (const auto& k : std::vector<Caso>{{QString(), 17500}, {QStringLiteral("00:00:00"), 17500}, {QStringLiteral("12:00:00"), 7500},
                                           {QStringLiteral("23:50:00"), 2500}, {QStringLiteral("9:00:00"), 17500}})
        EXPECT_EQ(D().totalVentas(k.hora), Moneda(k.total)) << k.hora.toStdString();
}
