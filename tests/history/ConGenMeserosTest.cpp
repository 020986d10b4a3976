// The history per waiter and per kitchen line, the invoice lookups by number and the purchase
// history of an item, on small closed days written row by row.
#include "PruebaHistoria.h"
#include "base/ErrorAviso.h"
#include "fixtures/MotorAnotador.h"

#include "base/Reloj.h"
#include "history/Dao_ConGen.h"
#include "history/VentasHoy.h"
#include "platform/ErrorBD.h"

#include <functional>

namespace {

class ConGenMeseros : public PruebaHistoria {
protected:
    void TearDown() override {
        Reloj::Liberar();
        PruebaHistoria::TearDown();
    }
    void Producto(const QString& codigo, const QString& nombre, const QString& categoria, const QString& negocio = "Cocina") {
        Fila("PRODUCTOS", {{"CodigoAB", codigo}, {"NombreProducto", nombre}, {"Categoria", categoria}, {"Negocio", negocio}});
    }
    // A sale line of a closed day.
    void Venta(const QString& fecha, const QString& factura, const QString& mesero, const QString& codigo, const QString& nombre,
               double valor, double cantidad = 1, double tdc = 0) {
        Fila("CONGEN", {{"FECHA", fecha}, {"IDFACTURA", factura}, {"MESERO", mesero}, {"CODIGOAB", codigo}, {"NOMBREPRODUCTO", nombre},
                        {"VALOR", valor}, {"CANTIDAD", cantidad}, {"TDC", tdc}, {"CONCEPTO", "Ventas"}, {"ESTADO", "Cancelado"},
                        {"IDMESA", "4"}});
    }
    void Propina(const QString& fecha, const QString& factura, double valor, const QString& hora = "22:00:00") {
        Fila("CONGEN", {{"FECHA", fecha}, {"IDFACTURA", factura}, {"NOMBREPRODUCTO", "Valor recibido propinas"}, {"VALOR", valor},
                        {"HORA", hora}, {"CONCEPTO", "Caja Recibido"}, {"MESERO", "Caja"}, {"IDMESA", "4"}});
    }
    static QStringList Filas(plataforma::Recordset& rs) {
        QStringList l;
        QStringList cab;
        for (int i = 0; i < rs.FieldCount(); ++i) cab << rs.FieldName(i).toUpper();
        l << cab.join(u'|');
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            QStringList f;
            for (int i = 0; i < rs.FieldCount(); ++i) f << rs.Campo(i).toString();
            l << f.join(u'|');
        }
        return l;
    }
    static QStringList Reparto(const std::vector<RegLineaFactura>& r) {
        QStringList l;
        for (const auto& e : r) l << e.Mesero + "=" + FormatoMoneda(e.Valor, 2);
        return l;
    }
};

// Two waiters share invoice 10 by their sales outside "BOLOS"; a line of an unknown product
// counts for nobody; an invoice of bowling only and one whose sales add up to 0 give their
// tips to nobody (and do not fail the split); the number 10 used again the next day is
// another invoice with its own tip.
TEST_F(ConGenMeseros, TheTipsSplitFollowsEachWaitersShareOfTheInvoice) {
    Producto("1", "Plato", "Platos");
    Producto("2", "Bolo", "bOlOs");
    Venta("2024-03-01", "10", "Ana", "1", "Plato", 30000);
    Venta("2024-03-01", "10", "Luis", "1", "Plato", 10000);
    Venta("2024-03-01", "10", "Luis", "2", "Bolo", 5000);
    Venta("2024-03-01", "10", "Pedro", "9", "Sin catalogo", 10000);
    Propina("2024-03-01", "10", -4000);
    Venta("2024-03-01", "11", "Ana", "2", "Bolo", 8000);
    Propina("2024-03-01", "11", -1000);
    Venta("2024-03-01", "12", "Ana", "1", "Plato", 5000);
    Venta("2024-03-01", "12", "Ana", "1", "Plato", -5000);
    Propina("2024-03-01", "12", -500);
    Venta("2024-03-02", "10", "Luis", "1", "Plato", 20000);
    Propina("2024-03-02", "10", -2000, "00:20:00");  // paid after midnight, archived under its working date
    Venta("2024-03-05", "13", "Ana", "1", "Plato", 1000);
    Propina("2024-03-05", "13", -700);  // outside the period

    struct Caso {
        QDate desde, hasta;
        QStringList esperado;
    };
    for (const Caso& c : std::vector<Caso>{
             {{2024, 3, 1}, {2024, 3, 2}, {"Ana=-3.000,00", "Luis=-3.000,00"}},
             {{2024, 3, 1}, {2024, 3, 1}, {"Ana=-3.000,00", "Luis=-1.000,00"}},
             {{2024, 3, 3}, {2024, 3, 4}, {}},  // no tips: no row
         })
        EXPECT_EQ(Reparto(Dao_ConGen().getPropinasMeseros(c.desde, c.hasta)), c.esperado) << c.desde.toString().toStdString();
}

TEST_F(ConGenMeseros, AThirdOfATipIsSplitInExactMoney) {
    Producto("1", "Plato", "Platos");
    for (const char* m : {"Ana", "Luis", "Pedro"}) Venta("2024-03-01", "20", m, "1", "Plato", 10000);
    Propina("2024-03-01", "20", -1000);
    EXPECT_EQ(Reparto(Dao_ConGen().getPropinasMeseros(QDate(2024, 3, 1), QDate(2024, 3, 1))),
              (QStringList{"Ana=-333,33", "Luis=-333,33", "Pedro=-333,33"}));
}

// One row per waiter, one column per day with sales of the month asked (its first and last
// days included), exact sums; lines without a waiter and other months are left out.
TEST_F(ConGenMeseros, SalesPerWaiterAndDayOfTheMonthAsked) {
    Venta("2024-03-01", "1", "Ana", "1", "Plato", 10000.25);
    Venta("2024-03-01", "2", "Ana", "1", "Plato", 5000.5);
    Venta("2024-03-15", "3", "Ana", "1", "Plato", 2000);
    Venta("2024-03-31", "4", "Luis", "1", "Plato", 7000);
    Venta("2024-03-10", "5", "", "1", "Plato", 999);
    Venta("2024-02-29", "6", "Ana", "1", "Plato", 111);
    Venta("2024-04-01", "7", "Luis", "1", "Plato", 222);
    Venta("2023-03-01", "8", "Ana", "1", "Plato", 333);
    Propina("2024-03-15", "3", -100);
    auto rs = Dao_ConGen().VentasMeseroMes(3, 2024);
    EXPECT_EQ(Filas(rs), (QStringList{"MESERO|TOTAL|01|15|31", "Ana|17000.75|15000.75|2000|", "Luis|7000|||7000"}));
    auto vacio = Dao_ConGen().VentasMeseroMes(13, 2024);
    EXPECT_FALSE(vacio.abierto() && !vacio.Eof());
}

TEST_F(ConGenMeseros, QuantitiesPerProductAndWaiterWithAndWithoutAnArea) {
    Producto("1", "Plato", "Platos", "Cocina");
    Producto("3", "Jugo", "Bebidas", "Bar");
    Venta("2024-03-01", "1", "Ana", "1", "Plato", 1, 2);
    Venta("2024-03-02", "2", "Luis", "1", "Plato", 1, 1);
    Venta("2024-03-02", "2", "Luis", "3", "Jugo", 1, 3);
    Venta("2024-03-02", "2", "Ana", "9", "Fuera de carta", 1, 1);
    Venta("2024-03-09", "3", "Ana", "1", "Plato", 1, 5);  // outside
    auto todos = Dao_ConGen().ventasProductoMesero(QDate(2024, 3, 1), QDate(2024, 3, 2), "");
    EXPECT_EQ(Filas(todos), (QStringList{"NOMBREPRODUCTO|TOTAL|ANA|LUIS", "Fuera de carta|1|1|", "Jugo|3||3", "Plato|3|2|1"}));
    auto bar = Dao_ConGen().ventasProductoMesero(QDate(2024, 3, 1), QDate(2024, 3, 2), "Bar");
    EXPECT_EQ(Filas(bar), (QStringList{"NOMBREPRODUCTO|TOTAL|LUIS", "Jugo|3|3"}));
}

// Lines with a kitchen time only; the mean keeps its fraction; both ends of the period count.
TEST_F(ConGenMeseros, KitchenTimesPerProductOfThePeriod) {
    Venta("2024-03-01", "1", "Ana", "1", "Plato", 1, 1, 10);
    Venta("2024-03-02", "2", "Ana", "1", "Plato", 1, 1, 15);
    Venta("2024-03-02", "2", "Ana", "1", "Plato", 1, 1, 0);  // dispatched in the minute it was ordered
    Venta("2024-03-02", "2", "Ana", "3", "Jugo", 1, 1, 3);
    Venta("2024-03-03", "3", "Ana", "1", "Plato", 1, 1, 99);
    auto rs = Dao_ConGen().getTiemposServicioRs(QDate(2024, 3, 1), QDate(2024, 3, 2));
    EXPECT_EQ(Filas(rs), (QStringList{"NOMBREPRODUCTO|'TIEMPO MAXIMO'|'TIEMPO MINIMO'|PROMEDIO|DATOS", "Jugo|3|3|3|1", "Plato|15|10|12.5|2"}));
    // A period that ends before it starts is refused with the reason, never read as no times.
    EXPECT_THROW(Dao_ConGen().getTiemposServicioRs(QDate(2024, 3, 2), QDate(2024, 3, 1)), ErrorAviso);
}

// The fortnight of today's month and year.
TEST_F(ConGenMeseros, AWaitersFortnightIsTheClocksHalfOfTheMonth) {
    for (const char* f : {"2024-03-01", "2024-03-15", "2024-03-16", "2024-03-31", "2023-03-20", "2024-04-01"})
        Venta(f, "1", "Ana", "1", "Plato", QDate::fromString(f, Qt::ISODate).day() * 100);
    Venta("2024-03-20", "1", "Luis", "1", "Plato", 5000);
    struct Caso {
        QDate hoy;
        Moneda esperado;
    };
    for (const Caso& c : std::vector<Caso>{{{2024, 3, 20}, 1600 + 3100}, {{2024, 3, 10}, 100 + 1500}, {{2024, 3, 15}, 100 + 1500}}) {
        Reloj::Fijar(QDateTime(c.hoy, QTime(12, 0)));
        EXPECT_EQ(Dao_ConGen().totalVentas("Ana"), c.esperado) << c.hoy.toString().toStdString();
    }
}

// Lookups by number: the rows of an invoice across days, but never a purchase that carries a
// supplier's invoice of the same number.
TEST_F(ConGenMeseros, LookupsByInvoiceNumber) {
    Venta("2024-03-01", "77", "Ana", "1", "Plato", 10000);
    Propina("2024-03-01", "77", -1000);
    Venta("2024-03-04", "77", "Luis", "1", "Plato", 3000);
    Fila("CONGEN", {{"FECHA", "2024-03-04"}, {"IDFACTURA", "77"}, {"NOMBREPRODUCTO", "Limones"}, {"CONCEPTO", "Compras y Gastos"},
                    {"VALOR", 900}, {"MESERO", "Compras"}, {"IDMESA", "87"}});
    Dao_ConGen g;
    auto rs = g.ConsultarFactura(77);
    QStringList vistos;
    for (; !rs.Eof(); rs.MoveNext()) vistos << rs.Texto("NOMBREPRODUCTO");
    EXPECT_EQ(vistos, (QStringList{"Plato", "Valor recibido propinas", "Plato"}));
    EXPECT_EQ(g.MeseroFactura(77), "Ana");
    EXPECT_EQ(g.MeseroFactura(78), "NN");
    const auto lineas = g.getLineasFactura(77);
    ASSERT_EQ(lineas.size(), 4u);
    EXPECT_EQ(lineas[0].IdMesa, "4");
    EXPECT_EQ(lineas.back().NombreProducto, "Limones") << "every family, by table";
    EXPECT_EQ(g.getMesaHoraFactura(77, "87").IdMesa, "87");
    EXPECT_TRUE(g.getMesaHoraFactura(77, "9").IdMesa.isEmpty());
    EXPECT_EQ(g.totalVentasFecha(QDate(2024, 3, 1), QDate(2024, 3, 4)), Moneda(13000));
    EXPECT_EQ(g.totalVentasFecha(QDate(2024, 3, 2), QDate(2024, 3, 3)), Moneda());
}

TEST_F(ConGenMeseros, TheCustomerOfADeliveryInvoice) {
    db().Ejecutar("INSERT INTO TERCEROS (IDTERCERO, Nombre, IdDocumento) VALUES (41, 'Rosa Díaz', '900')");
    Fila("CONGEN", {{"FECHA", "2024-03-01"}, {"IDFACTURA", "5"}, {"IDMESA", "2005"}, {"DETALLE2", "D41"}, {"CONCEPTO", "Ventas"}});
    Fila("CONGEN", {{"FECHA", "2024-03-01"}, {"IDFACTURA", "6"}, {"IDMESA", "12"}, {"DETALLE2", "3"}, {"CONCEPTO", "Ventas"}});
    Fila("CONGEN", {{"FECHA", "2024-03-01"}, {"IDFACTURA", "7"}, {"IDMESA", "Espera1"}, {"DETALLE2", "D41"}, {"CONCEPTO", "Ventas"}});
    EXPECT_EQ(Dao_ConGen().getClienteDomicilio(5).Nombre, "Rosa Díaz");
    EXPECT_EQ(Dao_ConGen().getClienteDomicilio(6).IdTercero, 0) << "a table's persons are no customer";
    EXPECT_EQ(Dao_ConGen().getClienteDomicilio(7).IdTercero, 0) << "the waiting list is no delivery";
}

// Paid sales per tax kind: exact bases (no whole-peso rounding per line), the area before the
// category, and one empty element when nothing was taxed.
TEST_F(ConGenMeseros, TaxSummaryOfPaidSales) {
    Producto("1", "Plato", "Platos", "Cocina");
    Producto("3", "Jugo", "Bebidas", "Bar");
    const auto linea = [&](const char* nombre, const char* estado, double base, double iva, const char* impx) {
        Fila("CONGEN", {{"FECHA", "2024-03-01"}, {"IDFACTURA", "1"}, {"NOMBREPRODUCTO", nombre}, {"CONCEPTO", "Ventas"}, {"ESTADO", estado},
                        {"BIMP", base}, {"IMPVR", iva}, {"IMPX", impx}});
    };
    linea("Plato", "Cancelado", 1000.6, 80.05, "IMPOCONSUMO 8%");
    linea("Plato", "Cancelado", 1000.6, 80.05, "IMPOCONSUMO 8%");
    linea("Jugo", "Cancelado", 500, 95, "IVA 19%");
    linea("Jugo", "Pendiente", 500, 95, "IVA 19%");  // not paid
    linea("Jugo", "Cancelado", 500, 0, "0");           // no tax kind
    const auto resumen = [](const std::vector<RegImpuestoFactura>& r) {
        QStringList l;
        for (const auto& i : r) l << i.Impuesto + "|" + FormatoMoneda(i.Base, 2) + "|" + FormatoMoneda(i.Iva, 2) + "|" + FormatoMoneda(i.Valor, 2);
        return l;
    };
    Dao_ConGen g;
    // Invoice 1's consumption tax as the invoice shows it: 160,10 is 160 in whole pesos, and the
    // base the rest of its 2.161,30.
    EXPECT_EQ(resumen(g.getImpuestosVentas(QDate(2024, 3, 1), QDate(), "", "")),
              (QStringList{"IMPOCONSUMO 8%|2.001,00|160,00|2.161,00", "IVA 19%|500,00|95,00|595,00"}));
    EXPECT_EQ(resumen(g.getImpuestosVentas(QDate(2024, 3, 1), QDate(2024, 3, 1), "Bar", "Platos")),
              (QStringList{"IVA 19%|500,00|95,00|595,00"}));
    EXPECT_EQ(resumen(g.getImpuestosVentas(QDate(2024, 3, 1), QDate(2024, 3, 1), "", "Platos")),
              (QStringList{"IMPOCONSUMO 8%|2.001,00|160,00|2.161,00"}));
    EXPECT_TRUE(g.getImpuestosVentas(QDate(2024, 3, 2), QDate(2024, 3, 2), "", "").empty());
}

// Today's purchases of the item and its 30 latest of the closed days, newest first; a purchase
// of quantity 0 shows no unit price and does not fail the list.
TEST_F(ConGenMeseros, PurchaseHistoryOfAnItem) {
    Fila("ComanCyG", {{"FECHA", "2024-03-04"}, {"NOMBREPRODUCTO", "Limón"}, {"CONCEPTO", "Compras y Gastos"}, {"CANTIDAD", 4},
                      {"VALOR", 2380}, {"IMPVR", 380}});
    Fila("ComanCyG", {{"FECHA", "2024-03-04"}, {"NOMBREPRODUCTO", "Limón"}, {"CONCEPTO", "Traslado Efectivo"}, {"CANTIDAD", 0},
                      {"VALOR", 100}, {"IMPVR", 0}});
    for (int d = 1; d <= 35; ++d)
        Fila("CONGEN", {{"FECHA", QDate(2024, 1, 1).addDays(d).toString(Qt::ISODate)}, {"NOMBREPRODUCTO", "Limón"},
                        {"CONCEPTO", "Compras y Gastos"}, {"CANTIDAD", 2}, {"VALOR", 1000}, {"IMPVR", 0}});
    Fila("CONGEN", {{"FECHA", "2024-02-05"}, {"NOMBREPRODUCTO", "Limón"}, {"CONCEPTO", "Compras y Gastos"}, {"CANTIDAD", 2},
                    {"VALOR", 1000}, {"IMPVR", 0}});  // identical to the row of that day: shown once
    Fila("CONGEN", {{"FECHA", "2024-02-10"}, {"NOMBREPRODUCTO", "Limón"}, {"CONCEPTO", "Ventas"}, {"CANTIDAD", 1}, {"VALOR", 5}});
    auto rs = Dao_ConGen().HistoricoCompras("Limón");
    QStringList l;
    for (; !rs.Eof(); rs.MoveNext())
        l << rs.Campo("Fecha").toDate().toString(Qt::ISODate) + "|" + rs.Texto("CANTIDAD") + "|" + rs.Texto("PRECIO") + "|" +
                 rs.Texto("Valor Unitario");
    ASSERT_EQ(l.size(), 2 + 29);
    EXPECT_EQ(l.mid(0, 3), (QStringList{"2024-03-04|4|$ 2.000,00|$ 500,00", "2024-03-04|0|$ 100,00|", "2024-02-05|2|$ 1.000,00|$ 500,00"}));
    EXPECT_EQ(l.back(), "2024-01-08|2|$ 1.000,00|$ 500,00") << "the 30 copied last of the history";
}

TEST_F(ConGenMeseros, PurchasesFromOneSupplierPerItem) {
    const auto compra = [&](const char* tercero, const char* item, double cantidad, double valor, const char* fecha = "2024-03-01") {
        Fila("CONGEN", {{"FECHA", fecha}, {"TERCERO", tercero}, {"NOMBREPRODUCTO", item}, {"CONCEPTO", "Compras y Gastos"},
                        {"CANTIDAD", cantidad}, {"VALOR", valor}});
    };
    compra("7", "Limón", 10, 10000);
    compra("7", "Limón", 5, 6000);
    compra("7", "Limón", 0, 500);  // no unit price, still a purchase
    compra("7", "Sal", 1, 800);
    compra("8", "Limón", 1, 999);
    compra("7", "Limón", 1, 999, "2024-04-01");
    auto rs = Dao_ConGen().getProveedorInsumoRs(7, QDate(2024, 3, 1), QDate(2024, 3, 31));
    EXPECT_EQ(Filas(rs), (QStringList{"NOMBREPRODUCTO|TOTAL|UNITARIO|FACTURAS", "Limón|16500|2200|3", "Sal|800|800|1"}));
}

// A read that fails reaches the caller, whose error boundary tells the user: never a box of
// the data class followed by a zero or an empty list that looks like a period without sales.
TEST_F(ConGenMeseros, ReadsThatFailReachTheCallerAndShowNothingThemselves) {
    db().Ejecutar("DROP TABLE CONGEN");
    Dao_ConGen g;
    const std::pair<const char*, std::function<void()>> casos[] = {
        {"totalVentasFecha", [&] { g.totalVentasFecha(QDate(2024, 3, 1), QDate(2024, 3, 2)); }},
        {"ConsultarFactura", [&] { g.ConsultarFactura(1); }},
        {"VentasMeseroMes", [&] { g.VentasMeseroMes(3, 2024); }},
        {"totalVentas", [&] { g.totalVentas("Ana"); }},
        {"getPropinasMeseros", [&] { g.getPropinasMeseros(QDate(2024, 3, 1), QDate(2024, 3, 2)); }},
        {"getTiemposServicioRs", [&] { g.getTiemposServicioRs(QDate(2024, 3, 1), QDate(2024, 3, 2)); }},
        {"getDescuentoFactura", [&] { g.getDescuentoFactura(1, {}, QDate(2024, 3, 1)); }},
    };
    for (const auto& [miembro, llamar] : casos) EXPECT_THROW(llamar(), plataforma::ErrorBD) << miembro;
    EXPECT_TRUE(respondedor().registros.empty());
}

// Today's sales per catalogue product: exact sums whatever the order of the lines, a line and
// its correction cancel out, rows that are no product never count.
TEST_F(ConGenMeseros, TodaysSalesPerProduct) {
    Producto("1", "Plato", "Platos");
    Producto("2", "Jugo", "Bebidas");
    Producto("3", "Agua", "Bebidas");
    Producto("4", "Arepa", "Platos");
    const auto linea = [&](const char* nombre, double cantidad, double valor, const char* concepto = "Ventas") {
        Fila("Comandas", {{"NOMBREPRODUCTO", nombre}, {"CANTIDAD", cantidad}, {"VALOR", valor}, {"CONCEPTO", concepto}});
    };
    linea("Plato", 1, 20000);
    linea("Plato", 0.5, 10000);
    linea("Jugo", 0.5, 3000);
    linea("Jugo", 1, 6000);
    linea("Agua", 1, 2000);
    linea("Agua", -1, -2000);  // corrected
    linea("Arepa", 0.5, 1500);
    linea("Valor recibido ventas", -1, -42500, "Caja Recibido");
    QStringList l;
    for (const auto& v : ventashoy::VentasProductosHoy(db())) l << v.Nombre + "|" + QString::number(v.Cantidad) + "|" + FormatoMoneda(v.Valor);
    EXPECT_EQ(l, (QStringList{"Arepa|0.5|1.500", "Jugo|1.5|9.000", "Plato|1.5|30.000"}));
}

// The invoice history's list: one row per invoice number, table and day of the sale rows with a
// value and a tax base, by number as a number, table and day; means of payment, purchases,
// numbers that are no number and rows without a base or a value are no row, a reversed line
// counts with its reversal, and a number used again another day is another row. Read a page at
// a time it is the same list, a number never split between two pages, whether the range is
// read through the date (a few days) or through the numbers (months).
TEST_F(ConGenMeseros, TheInvoiceListHasOneRowPerInvoiceReadWholeOrByPages) {
    const auto venta = [&](const char* fecha, const QVariant& factura, const char* mesa, const QVariant& base, const QVariant& impuesto,
                           const char* hora = "20:00:00", const char* concepto = "Ventas", const QVariant& valor = QVariant()) {
        Fila("CONGEN", {{"FECHA", fecha}, {"IDFACTURA", factura}, {"IDMESA", mesa}, {"BIMP", base}, {"IMPVR", impuesto},
                        {"VALOR", valor.isValid() ? valor : QVariant(base.toDouble() + impuesto.toDouble())}, {"HORA", hora},
                        {"CONCEPTO", concepto}, {"NOMBREPRODUCTO", "Plato"}});
    };
    venta("2024-03-01", "100", "7", 5000, 0, "21:00:00");
    venta("2024-03-01", "9", "4", 1000, 190, "20:05:00");
    venta("2024-03-01", "9", "4", 2000, 380, "19:00:00");
    venta("2024-03-01", "10", "4", 4000, 760);
    venta("2024-03-01", "10", "4", 3000, 0, "20:00:00", "Ventas", 0);  // no value: a courtesy
    venta("2024-03-01", "10", "4", QVariant(), QVariant(), "20:00:00", "Ventas", 800);  // no base
    venta("2024-03-01", "10", "0", 4760, 0, "20:00:00", "Caja Recibido");  // its means of payment
    venta("2024-03-01", "10", "0", 900, 0, "20:00:00", "Caja Recibido");
    venta("2024-03-01", "11", "4", 5000, 950);
    venta("2024-03-01", "11", "4", -5000, -950);  // reversed
    venta("2024-03-01", "100", "4", 2500, 475, "21:30:00");
    venta("2024-03-01", "FV-3", "4", 700, 0);
    venta("2024-03-01", "", "4", 700, 0);
    venta("2024-03-01", "12", "0", 9000, 0, "09:00:00", "Compras y Gastos");
    venta("2024-03-02", "9", "4", 600, 114, "08:00:00");
    venta("2024-03-05", "5", "4", 300, 0);
    const QStringList dosDias{"9|4|3.000|570|3.570|20:05:00|2024-03-01", "9|4|600|114|714|08:00:00|2024-03-02",
                              "10|4|4.000|760|4.760|20:00:00|2024-03-01", "11|4|0|0|0|20:00:00|2024-03-01",
                              "100|4|2.500|475|2.975|21:30:00|2024-03-01", "100|7|5.000|0|5.000|21:00:00|2024-03-01"};
    const auto texto = [](const std::vector<RegFacturaDia>& l) {
        QStringList r;
        for (const auto& f : l)
            r << QStringList{QString::number(f.Id), f.Mesa, FormatoMoneda(f.SubTotal), FormatoMoneda(f.Impuesto), FormatoMoneda(f.Total),
                             f.Hrs, f.Fecha.toString(Qt::ISODate)}
                     .join(u'|');
        return r;
    };
    struct Caso {
        const char* nombre;
        QDate desde, hasta;
        QStringList esperadas;
        std::pair<long long, long long> extremos;
    };
    const std::vector<Caso> casos = {
        {"two days, through the date", QDate(2024, 3, 1), QDate(2024, 3, 2), dosDias, {9, 100}},
        {"one day alone", QDate(2024, 3, 2), QDate(), {dosDias[1]}, {9, 9}},
        {"a quarter, through the numbers", QDate(2024, 1, 1), QDate(2024, 3, 31),
         QStringList{"5|4|300|0|300|20:00:00|2024-03-05"} + dosDias, {5, 100}},
        {"days without sales", QDate(2024, 2, 1), QDate(2024, 2, 28), {}, {0, 0}},
    };
    Dao_ConGen g;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        EXPECT_EQ(texto(g.FacturasDia(k.desde, k.hasta)), k.esperadas);
        EXPECT_EQ(g.ExtremosFacturasDia(k.desde, k.hasta), k.extremos);
        EXPECT_EQ(PaginasFacturasDia(k.desde, k.hasta).UltimaFactura(), k.extremos.second);
        for (int porPagina : {1, 2, 100}) {
            PaginasFacturasDia paginas(k.desde, k.hasta);
            QStringList leidas;
            QList<QStringList> cortes;
            for (int i = 0; i < 20 && !paginas.Terminado(); ++i) {
                const QStringList pagina = texto(paginas.Siguientes(porPagina));
                leidas << pagina;
                if (!pagina.isEmpty()) cortes << pagina;
            }
            EXPECT_TRUE(paginas.Terminado());
            EXPECT_EQ(leidas, k.esperadas) << porPagina << " por pagina";
            for (int i = 1; i < cortes.size(); ++i)
                EXPECT_NE(cortes[i].front().section(u'|', 0, 0), cortes[i - 1].back().section(u'|', 0, 0)) << "a number split";
        }
    }
    EXPECT_EQ(g.FacturaDeRango(100, QDate(2024, 3, 1), QDate(2024, 3, 2)).Mesa, "4") << "its first table";
    EXPECT_EQ(g.FacturaDeRango(9, QDate(2024, 3, 2), QDate(2024, 3, 2)).Fecha, QDate(2024, 3, 2));
    EXPECT_TRUE(g.FacturaDeRango(12, QDate(2024, 3, 1), QDate(2024, 3, 2)).Texto.isEmpty()) << "a purchase is no invoice";
    // "<", ">" and ">>" on a list years long fetch one invoice: one read, the index going
    // straight to its number, not walking the range's days nor along the range's numbers.
    auto anotador = std::make_shared<MotorAnotador>(AbrirMotor(ruta(), false));
    clsConnAdmin anotada(anotador, ruta());
    EXPECT_EQ(Dao_ConGen(anotada).FacturaDeRango(10, QDate(2024, 1, 1), QDate(2024, 3, 31)).Mesa, "4");
    ASSERT_EQ(anotador->lecturas.size(), 1u) << anotador->sentencias.join(u'\n').toStdString();
    if (!db().EnServidor()) {
        const auto& [sql, p] = anotador->lecturas.front();
        QString plan;
        for (auto rs = db().QueryLista(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, p); !rs.Eof(); rs.MoveNext())
            plan += rs.Texto(QStringLiteral("detail")) + u'\n';
        EXPECT_TRUE(plan.contains(QStringLiteral("CONGEN_FACTURAS_VENTA_MESA (<expr>=? AND IDFACTURA=?)"))) << plan.toStdString();
    }
    anotada.desconectar();
}

} // namespace
