// The day's figures over one built business day: sales, receipts by kind and means before
// and after midnight, tips, products sold, the till's cash, invoices by sales class and taxes.
#include "PruebaPeriferia.h"

#include "base/ConceptosFila.h"
#include "base/EstadosRegistro.h"
#include "base/LineasDelDia.h"
#include "base/Reloj.h"
#include "base/clsConnAdmin.h"
#include "fixtures/MotorAnotador.h"

namespace {

class Cifras : public PruebaPeriferia {
protected:
    // A day: table 7 paid half cash (a 5,000 tip carved from it) and half card; counter 1002
    // ordered before midnight and paid by card at 00:15; waiting-list account "Espera3" paid
    // in cash; table 9 still open. Taxes are 8 % on the dish and 19 % on the drink.
    void ConstruirDia() {
        dia().Producto("101", "Bandeja Paisa", 25000, "Platos", "Cocina", 8)
            .Producto("201", "Limonada", 6000, "Bebidas", "Bar", 19)
            .Producto("301", "Tinto", 2000, "Bebidas", "Bar");
        dia().Pedido("7", {{"101", 2}, {"201", 1}}, "12:40:00");
        A("13:30:00");
        ASSERT_GT(dia().Pagar("7", {DiaNegocio::Medio(0, "Efectivo", 30000), DiaNegocio::Medio(2, "Tarjeta Credito", 31000)}, 5000), 0);
        dia().Pedido("Espera3", {{"301", 1}}, "14:00:00");
        A("14:10:00");
        ASSERT_GT(dia().PagarEfectivo("Espera3"), 0);
        dia().Pedido("9", {{"101", 1}}, "20:00:00");
        dia().Pedido("1002", {{"201", 2}}, "23:30:00");
        Reloj::Fijar(QDateTime(MomentoPrueba().date().addDays(1), QTime(0, 15)));
        ASSERT_GT(dia().Pagar("1002", {DiaNegocio::Medio(2, "Tarjeta Credito", 12000)}), 0);
    }
    void A(const QString& hora) { Reloj::Fijar(QDateTime(MomentoPrueba().date(), QTime::fromString(hora, "HH:mm:ss"))); }
    static QStringList Texto(const std::vector<RegLineaFactura>& v) {
        QStringList l;
        for (const auto& e : v)
            l << QStringList({QString::number(e.Codigo), e.NombreProducto, QString::number(e.Cantidad), QString::number(e.Valor.aDouble()),
                              e.CategoriaProducto, e.Detalle})
                     .join('|');
        return l;
    }
    static double D(const Moneda& m) { return m.aDouble(); }
};

TEST_F(Cifras, SumsOverTheDayWithAndWithoutAnHour) {
    ConstruirDia();
    DAO_Comandas d;
    struct Caso {
        const char* figura;
        QString hora;
        double esperado;
    };
    const std::vector<Caso> casos = {
        {"totalVentas", "", 95000},           {"totalVentas", "00:00:00", 95000},   {"totalVentas", "22:00:00", 12000},
        {"totalEfectivo", "", 2000},          {"totalEfectivo", "00:00:00", 27000}, {"totalEfectivo", "13:30:00", 2000},
        {"totalEfectivo", "13:29:59", 27000}, {"totalTarjeta", "", 43000},          {"totalTarjeta", "22:00:00", 12000},
        {"totalTarjeta", "00:20:00", 0},      {"propinasEfectivo", "", 5000},       {"propinasEfectivo", "14:00:00", 0},
        {"propinasTarjeta", "", 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.figura) + " " + c.hora.toStdString());
        const QString f = c.figura;
        const Moneda v = f == "totalVentas"        ? d.totalVentas(c.hora)
                         : f == "totalEfectivo"    ? d.totalEfectivo(c.hora)
                         : f == "totalTarjeta"     ? d.totalTarjeta(c.hora)
                         : f == "propinasEfectivo" ? d.totalPropinas(c.hora).Efectivo
                                                   : d.totalPropinas(c.hora).Tarjeta;
        EXPECT_EQ(D(v), c.esperado);
    }
    EXPECT_EQ(D(d.VentasPorFacturar()), 25000);
    EXPECT_EQ(d.cantidadVendida("Limonada"), -3);
    EXPECT_EQ(d.cantidadVendida("O'Higgins"), 0);
}

// Cash is cash however a stored row spells it: the day's cash tips are the same when their rows
// say "EFECTIVO" or "efectivo".
TEST_F(Cifras, CashIsCashInAnyLetterCase) {
    ConstruirDia();
    DAO_Comandas d;
    const Moneda propinas = d.totalPropinas({}).Efectivo;
    ASSERT_GT(propinas, Moneda());
    for (const char* escrito : {"EFECTIVO", "efectivo"}) {
        db().Ejecutar("UPDATE Comandas SET ESPECIE = ? WHERE NOMBREPRODUCTO = ?", QString::fromLatin1(escrito),
                      conceptos::kRecibidoPropinas);
        EXPECT_EQ(d.totalPropinas({}).Efectivo, propinas) << escrito;
    }
}

TEST_F(Cifras, ProductsSoldReceiptsAndMessages) {
    ConstruirDia();
    DAO_Comandas d;
    EXPECT_EQ(Texto(d.getVentasProductos()),
              QStringList({"101|Bandeja Paisa|3|75000|Platos|", "201|Limonada|3|18000|Bebidas|", "301|Tinto|1|2000|Bebidas|"}));
    Estado().AgrupaVentasLinea = true;
    EXPECT_EQ(Texto(d.getVentasProductos()),
              QStringList({"201|Limonada|3|18000|Bebidas|", "301|Tinto|1|2000|Bebidas|", "101|Bandeja Paisa|3|75000|Platos|"}));
    EXPECT_EQ(Texto(d.getResumenCaja(false)), QStringList({"0|ventas|0|27000||Efectivo", "0|ventas|0|43000||Tarjeta Credito",
                                                           "0|propinas|0|5000||Efectivo"}));
    EXPECT_EQ(Texto(d.getResumenCaja(true)), QStringList({"0|ventas|0|27000||Efectivo", "0|propinas|0|5000||Efectivo"}));
    EXPECT_EQ(d.MensajePropinas(), "Efectivo  " + FormatoPesos(Moneda(-5000), 2) + "\r\n");
    EXPECT_EQ(d.MensajeDomicilios(), "No hay domicilios registradas");
    auto rs = d.ProductosMeseros();
    ASSERT_EQ(rs.RecordCount(), 3);
    EXPECT_EQ(QStringList({rs.FieldName(0), rs.FieldName(1), rs.FieldName(2)}).join('|'), "NOMBREPRODUCTO|TOTAL|cajero");
    EXPECT_EQ(rs.Texto("NOMBREPRODUCTO") + "|" + rs.Texto("TOTAL") + "|" + rs.Texto("cajero"), "Bandeja Paisa|-3|-3");
    EXPECT_EQ(d.ProductosMeseros("Bar").RecordCount(), 2);
}

// A line of a product since taken out of the catalogue still counts among the products sold.
TEST_F(Cifras, RetiredProductsAndZeroLines) {
    Linea("7", "999", "Producto Retirado", 1, 3000, 3000, 0, "Cancelado", 5);
    Linea("7", "998", "Regalo", 1, 0, 0, 0, "Cancelado", 5);
    EXPECT_EQ(Texto(DAO_Comandas().getVentasProductos()), QStringList({"999|Producto Retirado|1|3000||"}));
}

// The closing's one read of the day classifies the paid invoices as their own read does: a paid
// state or a concept in other letter case, an unpaid invoice, a paid line of no invoice and a
// paid row of another concept each meet both roads.
TEST_F(Cifras, TheClosingsReadOfTheDayClassifiesTheInvoicesAsTheirOwnRead) {
    const auto linea = [&](const char* mesa, const char* estado, int factura, const char* concepto, double valor) {
        const qint64 id = Linea(QString::fromLatin1(mesa), "101", "Bandeja", 1, Moneda::DesdeDouble(valor), Moneda::DesdeDouble(valor / 1.19),
                                Moneda::DesdeDouble(valor - valor / 1.19), QString::fromLatin1(estado), factura);
        db().Ejecutar("UPDATE Comandas SET CONCEPTO = ? WHERE IDCOMANDA = ?", QString::fromLatin1(concepto), id);
    };
    linea("7", "Cancelado", 5, "Ventas", 25000);
    linea("7", "Cancelado", 5, "Ventas", 6000);
    linea("M8", "CANCELADO", 6, "Ventas", 12000);
    linea("9", "cancelado", 7, "VENTAS", 8000);
    linea("10", "Pendiente", 8, "Ventas", 9000);
    linea("11", "Cancelado", 0, "Ventas", 4000);
    linea("12", "Cancelado", 9, "Caja Recibido", 3000);
    const auto texto = [](const std::vector<RegMovimientoRvent>& v) {
        QStringList l;
        for (const auto& m : v) l << QStringLiteral("%1|%2|%3|%4").arg(m.Concepto, m.NombreProducto).arg(m.Cantidad).arg(m.Valor.aDouble(), 0, 'f', 2);
        return l;
    };
    DAO_Comandas d;
    const QStringList propia = texto(d.getClasificacionVentas());
    ASSERT_FALSE(propia.isEmpty());
    EXPECT_EQ(texto(d.getClasificacionVentas(LeerLineasDelDia(db(), Estado().FechaSistema))), propia);
}

// A busy day's products sold meet the catalogue once for their categories: on a server the few
// hundred groups are joined to the products in one pass, not looked up one by one down the
// case-blind index of codes.
TEST_F(Cifras, ProductsSoldMeetTheCatalogueOnceForTheirCategories) {
    if (!db().EnServidor()) GTEST_SKIP() << "the file's engine looks a code up cheaply";
    db().Ejecutar("INSERT INTO PRODUCTOS (CodigoAB, NombreProducto, PrecioUnidad, Categoria) "
                  "SELECT CAST(1000 + i AS TEXT), 'Producto ' || i, 1000, 'Categoria ' || (i % 12) FROM generate_series(1, 700) i");
    db().Ejecutar("INSERT INTO Comandas (IDMESA, CODIGOAB, NOMBREPRODUCTO, CANTIDAD, VALOR, CONCEPTO, ESTADO) "
                  "SELECT CAST(i % 40 AS TEXT), CAST(1000 + (i % 700) AS TEXT), 'Producto ' || (i % 700), -1, 1000, ?, 'Pendiente' "
                  "FROM generate_series(1, 3000) i",
                  conceptos::kVentas);
    db().Ejecutar("ANALYZE PRODUCTOS");
    db().Ejecutar("ANALYZE Comandas");
    for (const bool agrupa : {false, true}) {
        SCOPED_TRACE(agrupa);
        Estado().AgrupaVentasLinea = agrupa;
        const plataforma::Lectura l = DAO_Comandas::LecturaVentasProductos();
        const QStringList pasos = PasosDelPlan(db(), l.sql, l.parametros);
        const auto productos = NodosQueLeen(pasos, QStringLiteral("productos"));
        ASSERT_EQ(productos.size(), 1u) << pasos.join(u'\n').toStdString();
        EXPECT_FALSE(productos.front().nodo.contains(QStringLiteral("Index"))) << pasos.join(u'\n').toStdString();
        EXPECT_FALSE(pasos.join(u'\n').contains(QStringLiteral("SubPlan"))) << pasos.join(u'\n').toStdString();
        EXPECT_EQ(DAO_Comandas().getVentasProductos().size(), 700u);
    }
}

// The products sold group the day's lines before they look their category up. They list what
// joining every line to the catalogue and grouping the joined rows listed, row for row and in
// its order: several codes of one name, one code in several letter cases, names that differ in
// case or accent, codes and names missing, products not in the catalogue or without category,
// zero lines, other rows of the day and quantities that are not whole.
TEST_F(Cifras, ProductsSoldAsTheJoinOfEveryLineListedThem) {
    db().Ejecutar("INSERT INTO PRODUCTOS (CodigoAB, NombreProducto, PrecioUnidad, Categoria) VALUES ('101', 'Bandeja', 25000, 'Platos'), "
                  "('102', 'Bandeja', 24000, 'Platos'), ('AB1', 'Piña colada', 8000, 'bebidas'), ('201', 'Limonada', 6000, 'Bebidas'), "
                  "('301', 'Tinto', 2000, NULL), ('401', 'Árbol', 5000, 'Postres'), ('501', 'Té', 3000, '')");
    struct L {
        const char* codigo;
        const char* nombre;
        double cantidad;
        double valor;
    };
    const std::vector<L> lineas = {
        {"101", "Bandeja", 1, 25000},  {"102", "Bandeja", 1, 24000},     {"101", "Bandeja", 2, 50000},   {"102", "bandeja", 1, 24000},
        {"ab1", "Piña colada", 1, 8000}, {"AB1", "Piña colada", 1, 8000}, {"AB1", "PIÑA COLADA", 2, 16000}, {"201", "Limonada", 0.1, 600},
        {"201", "Limonada", 0.1, 600}, {"201", "Limonada", 0.1, -600},    {"201", "Limonada", 1, 0},      {"301", "Tinto", 1, 2000},
        {"999", "Retirado", 1, 3000},  {nullptr, "Sin código", 1, 1000}, {nullptr, nullptr, 1, 500},     {"", "Vacío", 1, 700},
        {"401", "Árbol", 1, 5000},     {"401", "arbol", 1, 5000},        {"501", "Té", 1, 3000},         {"Z9", nullptr, 2, 900},
        {"101", "Tinto", 1, 2000},
    };
    for (const auto& l : lineas) {
        const qint64 id = Linea("7", l.codigo ? l.codigo : "", l.nombre ? l.nombre : "", l.cantidad, Moneda::DesdeDouble(l.valor));
        if (!l.codigo) db().Ejecutar("UPDATE Comandas SET CODIGOAB = NULL WHERE IDCOMANDA = ?", id);
        if (!l.nombre) db().Ejecutar("UPDATE Comandas SET NOMBREPRODUCTO = NULL WHERE IDCOMANDA = ?", id);
    }
    // Another row of the day with a product's code: not a sale.
    db().Ejecutar("INSERT INTO Comandas (IDMESA, CODIGOAB, NOMBREPRODUCTO, CANTIDAD, VALOR, CONCEPTO) VALUES ('7', '101', 'Bandeja', 1, 9000, ?)",
                  conceptos::kCajaRecibido);
    // A group of lines that differ in letter case shows the spelling of one of them, whichever
    // the engine meets first; which one is no part of the list.
    const auto filas = [&](const plataforma::Lectura& l) {
        QStringList r;
        for (auto rs = db().QueryLista(l.sql, l.parametros); !rs.Eof(); rs.MoveNext())
            r << QStringList({rs.EsNulo("CODIGOAB") ? "<nulo>" : rs.Texto("CODIGOAB").toCaseFolded(),
                              rs.EsNulo("nombre") ? "<nulo>" : rs.Texto("nombre").toCaseFolded(),
                              QString::number(rs.Real("numero"), 'g', 17), QString::number(rs.Real("precio"), 'g', 17), rs.Texto("CATEGORIA")})
                     .join('|');
        return r;
    };
    for (const bool agrupa : {false, true}) {
        SCOPED_TRACE(agrupa);
        Estado().AgrupaVentasLinea = agrupa;
        const plataforma::Lectura todas{QStringLiteral("SELECT C.CODIGOAB, C.NOMBREPRODUCTO AS nombre, SUM(ABS(C.CANTIDAD)) AS numero, "
                                                       "SUM(ABS(C.VALOR)) AS precio, COALESCE(P.CATEGORIA, '') AS CATEGORIA FROM Comandas C "
                                                       "LEFT JOIN PRODUCTOS P ON P.CODIGOAB = C.CODIGOAB WHERE C.CONCEPTO = ? AND C.VALOR <> 0 "
                                                       "GROUP BY C.CODIGOAB, C.NOMBREPRODUCTO, COALESCE(P.CATEGORIA, '') ORDER BY ") +
                                            (agrupa ? QStringLiteral("CATEGORIA, C.NOMBREPRODUCTO, C.CODIGOAB")
                                                    : QStringLiteral("C.NOMBREPRODUCTO, C.CODIGOAB")),
                                        {conceptos::kVentas}};
        const QStringList esperadas = filas(todas);
        // Case-blind codes and names: the three piña lines are one product, the two Bandeja
        // codes two; the zero line and the other row of the day are none.
        ASSERT_EQ(esperadas.size(), 14);
        EXPECT_EQ(filas(DAO_Comandas::LecturaVentasProductos()), esperadas);
        QStringList vendidos;
        for (const auto& l : DAO_Comandas().getVentasProductos()) vendidos << l.NombreProducto.toCaseFolded() + '|' + l.CategoriaProducto;
        QStringList leidas;
        for (const QString& f : esperadas) leidas << f.section('|', 1, 1).replace("<nulo>", "") + '|' + f.section('|', 4, 4);
        EXPECT_EQ(vendidos, leidas);
    }
}

TEST_F(Cifras, ClassesTaxesAndTheTillOverTheDay) {
    ConstruirDia();
    DAO_Comandas d;
    for (const bool comun : {true, false}) {
        SCOPED_TRACE(comun);
        Estado().Regimen = comun ? "Comun" : "Simplificado";
        QStringList clases;
        for (const auto& m : d.getClasificacionVentas())
            clases << QStringList({m.Concepto, m.NombreProducto, QString::number(m.Cantidad), QString::number(D(m.Valor)),
                                   QString::number(D(m.SubTotal)), m.Fecha.toString(Qt::ISODate)})
                          .join('|');
        const QString fecha = Estado().FechaSistema.toString(Qt::ISODate);
        // The base is what the lines carry after their tax, whatever the regime: a tax the sale
        // charged is never dropped from the day's figures.
        EXPECT_EQ(clases, QStringList({"Clasificacion Ventas|Ventas A La Mesa|2|58000|53338|" + fecha,
                                       "Clasificacion Ventas|Ventas Mostrador|1|12000|10084|" + fecha}));
    }
    QStringList impuestos;
    for (const auto& i : d.getImpuestosVentas())
        impuestos << QStringList({i.Impuesto, QString::number(D(i.Base)), QString::number(D(i.Iva)), QString::number(D(i.Valor)),
                                  QString::number(i.Cantidad)})
                         .join('|');
    EXPECT_EQ(impuestos, QStringList({"19|15126|2874|18000|2", "8|46296|3704|50000|1"}));
    const auto relacion = d.RelacionFaturas(false);
    ASSERT_EQ(relacion.size(), 3u);
    EXPECT_EQ(relacion[0].Mesa, "Ventas A La Mesa");
    EXPECT_EQ(relacion[1].Mesa, "Ventas A La Mesa");  // the waiting list counts as a table
    EXPECT_EQ(relacion[2].Mesa, "Ventas Mostrador");

    // The till: opening cash, less every cash purchase (with a supplier invoice or the quick
    // entry's "0"), plus transfers, cash receipts (sales and tips) and supplier payments as stored.
    FijarControl(db(), "VALOR", 100000);
    db().Ejecutar("INSERT INTO ComanCyG (NOMBREPRODUCTO, VALOR, ESPECIE, ESTADO, CONCEPTO, IDFACTURA) VALUES "
                  "('Carne', 30000, 'Efectivo', 'Cancelado', 'Compras y Gastos', 'F77'), "
                  "('Hielo', 4000, 'Efectivo', 'Cancelado', 'Compras y Gastos', '0'), "
                  "('Papel', 7000, 'Cheque', 'Cancelado', 'Compras y Gastos', 'F78'), "
                  "('ENTREGAR EFECTIVO', -10000, 'Efectivo', 'Cancelado', 'Traslado Efectivo', '0'), "
                  "('Pago Proveedores', 3000, 'Efectivo', 'Cancelado', 'Pago Proveedores', '0')");
    EXPECT_EQ(D(d.saldoActual()), 100000 - 30000 - 4000 - 10000 + 32000 + 3000);
    // The figures of the till, the opening cash among them, are asked together: none alone.
    auto anotador = std::make_shared<MotorAnotador>(AbrirMotor(ruta(), false));
    clsConnAdmin anotada(anotador, ruta());
    EXPECT_EQ(D(DAO_Comandas(anotada).saldoActual()), 100000 - 30000 - 4000 - 10000 + 32000 + 3000);
    EXPECT_EQ(anotador->lecturas.size(), 0u) << anotador->sentencias.join(u'\n').toStdString();
    anotada.desconectar();
}

// An invoice with a discount: its lines keep their value before the discount, while their base
// and tax carry it. The invoice list's base is the one the sale charged tax on.
TEST_F(Cifras, TheInvoiceListsBaseCarriesTheDiscount) {
    db().Ejecutar("INSERT INTO Comandas (IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, BIMP, IMPX, IMPVR, ESTADO, CONCEPTO, IDFACTURA) "
                  "VALUES ('7', 'Bandeja Paisa', -1, 25000, 20833.3333, 'Impoconsumo', 1666.6667, ?, 'Ventas', 5)",
                  estados::kCancelado);
    const auto relacion = DAO_Comandas().RelacionFaturas(false);
    ASSERT_EQ(relacion.size(), 1u);
    EXPECT_EQ(relacion[0].Total, Moneda(25000));
    // In whole pesos, as the invoice printed them: its tax rounded, its base the rest.
    EXPECT_EQ(relacion[0].Impuesto, Moneda(1667));
    EXPECT_EQ(relacion[0].Base, Moneda(20833));
}

TEST_F(Cifras, AnEmptyDay) {
    DAO_Comandas d;
    for (const QString hora : {"", "10:00:00"}) {
        EXPECT_EQ(D(d.totalVentas(hora)), 0);
        EXPECT_EQ(D(d.totalEfectivo(hora)), 0);
        EXPECT_EQ(D(d.totalTarjeta(hora)), 0);
        EXPECT_EQ(D(d.totalPropinas(hora).Efectivo) + D(d.totalPropinas(hora).Tarjeta), 0);
    }
    EXPECT_EQ(D(d.VentasPorFacturar()), 0);
    EXPECT_TRUE(d.getVentasProductos().empty());
    EXPECT_TRUE(d.getResumenCaja(false).empty());
    EXPECT_TRUE(d.getClasificacionVentas().empty());
    EXPECT_TRUE(d.getImpuestosVentas().empty());
    EXPECT_EQ(d.MensajePropinas(), "No hay propinas registradas");
    EXPECT_EQ(d.ListaFacturasCredito().RecordCount(), 0);
    EXPECT_EQ(D(d.saldoActual()), 0);
}

} // namespace
