// The closings, the cash count and the sales reports against golden text, on one business day:
// three paid bills (cash, card with tip, a delivery), an open table, purchases and expenses,
// a transfer, supplier payments, and the history of closed days.
#include "PruebaImpresion.h"

#include "base/EstadoCompartido.h"
#include "history/Dao_ConGen.h"
#include "orders/DAO_Comandas.h"
#include "fixtures/CapturaPng.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QMap>
#include <functional>

namespace {

const QDate kAyer(2024, 3, 4);
const QDate kHoy(2024, 3, 5);

class CierresTest : public PruebaImpresion {
protected:
    void SetUp() override {
        PruebaImpresion::SetUp();
        dia().Producto(QStringLiteral("101"), QStringLiteral("Bandeja Paisa"), 25000)
            .Producto(QStringLiteral("201"), QStringLiteral("Limonada de coco con hierbabuena"), 6000, QStringLiteral("Bebidas"),
                      QStringLiteral("Bar"))
            .Producto(QStringLiteral("301"), QStringLiteral("Supercalifragilisticoespialidoso grande"), 18000)
            .Producto(QStringLiteral("401"), QStringLiteral("Cerveza"), 5800, QStringLiteral("Bebidas"), QStringLiteral("Bar"), 16);
    }

    // The day: invoices 1 (table 7, cash), 2 (counter, card with tip) and 3 (delivery, cash),
    // table 12 still open, purchases from 09:00 to 11:10, a transfer and two supplier payments.
    void Dia() {
        DAO_Comandas(db()).CambiarSaldoInicial(Moneda(200000));
        dia().Pedido(QStringLiteral("7"), {{QStringLiteral("101"), 2}, {QStringLiteral("201"), 1}}, QStringLiteral("09:40:00"));
        ASSERT_EQ(dia().PagarEfectivo(QStringLiteral("7"), 100000), 1);
        dia().Pedido(QStringLiteral("1005"), {{QStringLiteral("401"), 2}, {QStringLiteral("301"), 1}}, QStringLiteral("10:15:00"));
        ASSERT_EQ(dia().Pagar(QStringLiteral("1005"), {DiaNegocio::Medio(2, QStringLiteral("Tarjeta"), 32560)}, Moneda(2960)), 2);
        dia().Pedido(QStringLiteral("2003"), {{QStringLiteral("101"), 1}}, QStringLiteral("10:20:00"));
        ASSERT_EQ(dia().Pagar(QStringLiteral("2003"), {DiaNegocio::Medio(0, QStringLiteral("Efectivo"), 28000)}, Moneda(3000)), 3);
        dia().Pedido(QStringLiteral("12"), {{QStringLiteral("201"), 2}}, QStringLiteral("10:25:00"));
        Cyg(QStringLiteral("Compras y Gastos"), QStringLiteral("Papa criolla"), 10, 15000, QStringLiteral("Efectivo"), QStringLiteral("09:00:00"), QStringLiteral("77"));
        Cyg(QStringLiteral("Compras y Gastos"), QStringLiteral("Gas propano cocina grande"), 1, 48000, QStringLiteral("Efectivo"),
            QStringLiteral("11:00:00"), QStringLiteral("78"));
        Cyg(QStringLiteral("Compras y Gastos"), QStringLiteral("Servilletas"), 5, 9000, QStringLiteral("Cheque"), QStringLiteral("11:05:00"), QStringLiteral("79"));
        Cyg(QStringLiteral("Compras y Gastos"), QStringLiteral("Carne de res"), 4, 60000, QStringLiteral("Crédito"), QStringLiteral("11:10:00"), QStringLiteral("80"));
        Cyg(QStringLiteral("Traslado Efectivo"), QStringLiteral("RECIBIR EFECTIVO"), 1, 20000, QStringLiteral("Efectivo"), QStringLiteral("09:30:00"));
        Cyg(QStringLiteral("Pago Proveedores"), QStringLiteral("Distribuidora Andina"), 1, -30000, QStringLiteral("Efectivo"), QStringLiteral("09:00:00"));
        Cyg(QStringLiteral("Pago Proveedores"), QStringLiteral("Lacteos del Valle"), 1, -12000, QStringLiteral("Cheque"), QStringLiteral("11:30:00"));
    }

    void Cyg(const QString& concepto, const QString& nombre, double cantidad, double valor, const QString& especie, const QString& hora,
             const QString& factura = QStringLiteral("0")) {
        db().Ejecutar(QStringLiteral("INSERT INTO ComanCyG (CONCEPTO, NOMBREPRODUCTO, CANTIDAD, VALOR, ESPECIE, HORA, FECHA, IDFACTURA, ESTADO) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'Cancelado')"),
                      concepto, nombre, cantidad, valor, especie, hora, kHoy, factura);
    }
    void Rvent(const QDate& fecha, const QString& concepto, const QString& nombre, double cantidad, double valor,
               const QString& codigo = {}, double subtotal = 0) {
        db().Ejecutar(QStringLiteral("INSERT INTO Rvent (CONCEPTO, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, CODIGO, SUBTOTAL) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                      concepto, nombre, cantidad, valor, fecha, codigo, subtotal);
    }
    void Congen(const QDate& fecha, const QString& factura, const QString& mesa, const QString& nombre, double valor, double impuesto,
                const QString& concepto = QStringLiteral("Ventas")) {
        db().Ejecutar(QStringLiteral("INSERT INTO CONGEN (FECHA, IDFACTURA, IDMESA, NOMBREPRODUCTO, CONCEPTO, CANTIDAD, VALOR, IMPVR, ESTADO) "
                                     "VALUES (?, ?, ?, ?, ?, -1, ?, ?, 'Cancelado')"),
                      fecha, factura, mesa, nombre, concepto, valor, impuesto);
    }
    // The text of the last job.
    QString Ultimo() const {
        return captura->trabajos.empty() ? QString()
                                         : TextoDocumento(captura->trabajos.back().impresora, captura->trabajos.back().documento);
    }
    imprimir imp() { return imprimir(db()); }
};

TEST_F(CierresTest, CierreParcial) {
    Dia();
    struct Caso {
        QString hora;
        Moneda saldo;
        QStringList hay, noHay;
    };
    // Saldo Actual = 81.000 cash sales + 3.000 delivery fee paid in cash (invoice 3 took 28.000
    // for a 25.000 sale) + 200.000 opening - 63.000 cash purchases + 20.000 transfer - 30.000 cash
    // supplier payment = 211.000: the fee is in the till as the sales are.
    const std::vector<Caso> casos = {
        {QStringLiteral("00:00:00"), Moneda(), {QStringLiteral("Papa criolla"), QStringLiteral("Gas propano co"), QStringLiteral("Domicilios Efectivo          $ 3.000,00|"), QStringLiteral("Saldo Actual               $ 211.000,00|")},
         {QStringLiteral("Saldo Registrado"), QStringLiteral("Diferencia")}},
        // Purchases before ten o'clock leave the list and the cash purchases; supplier payments stay.
        {QStringLiteral("10:00:00"), Moneda(), {QStringLiteral("Pago Proveedores Efectivo  $ -30.000,00|")},
         {QStringLiteral("Papa criolla"), QStringLiteral("Gas propano cocina")}},
        {QStringLiteral("00:00:00"), Moneda(150000), {QStringLiteral("Diferencia                 $ -61.000,00|")}, {}},
    };
    for (const auto& c : casos) {
        ASSERT_TRUE(imp().CierreParcial(c.hora, c.saldo));
        const QString t = Ultimo();
        for (const auto& s : c.hay) EXPECT_TRUE(t.contains(s)) << s.toStdString() << "\n" << t.toStdString();
        for (const auto& s : c.noHay) EXPECT_FALSE(t.contains(s)) << s.toStdString();
    }
    Golden(QStringLiteral("cierre_parcial"), Impreso());
}

TEST_F(CierresTest, CierreParcialDiferenciaYDiaVacio) {
    // No sales: the lists are empty and their totals 0 in currency; the difference is the counted
    // cash less the balance, whatever the balance is made of.
    DAO_Comandas(db()).CambiarSaldoInicial(Moneda(148500));
    ASSERT_TRUE(imp().CierreParcial(QStringLiteral("00:00:00"), Moneda(150000)));
    const QString t = Ultimo();
    EXPECT_TRUE(t.contains(QStringLiteral("TOTAL VENTAS                     $ 0,00|")));
    EXPECT_TRUE(t.contains(QStringLiteral("Saldo Actual               $ 148.500,00|")));
    EXPECT_TRUE(t.contains(QStringLiteral("Diferencia                   $ 1.500,00|")));
    Golden(QStringLiteral("cierre_parcial_vacio"), Impreso());
}

TEST_F(CierresTest, CuadreCaja) {
    Dia();
    ASSERT_TRUE(imp().CuadreCaja());
    const QString comun = Ultimo();
    EXPECT_TRUE(comun.contains(QStringLiteral("Base 16")));
    // Another regime prints no taxes; decimals on reach every amount, balances included.
    auto& e = Estado();
    e.Regimen = QStringLiteral("Simplificado");
    e.FacturacionDecimales = true;
    ASSERT_TRUE(imp().CuadreCaja());
    const QString simple = Ultimo();
    EXPECT_FALSE(simple.contains(QStringLiteral("Base ")));
    EXPECT_TRUE(simple.contains(QStringLiteral("SALDO INICIAL                200.000,00|")));
    Golden(QStringLiteral("cuadre_caja"), Impreso());
}

// A reservation deposit paid in cash is in "SALDO ACTUAL": a line of its own shows it, so the
// printed figures add up to the balance.
TEST_F(CierresTest, CuadreCajaMuestraElAbonoQueSumaAlSaldo) {
    db().Ejecutar("INSERT INTO ComanCyG (IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, HORA, MESERO, ESPECIE, ESTADO, IDFACTURA, "
                  "CONCEPTO) VALUES ('87', 'Reserva Marta', 1, 30000, ?, '10:00:00', 'Ana', 'Efectivo', 'Cancelado', '0', 'Abonos Clientes')",
                  Estado().FechaSistema);
    ASSERT_TRUE(imp().CuadreCaja());
    const QString t = Ultimo();
    EXPECT_TRUE(t.contains(QStringLiteral("\nAbonos Clientes Efectivo         30.000|\n"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("\nSALDO ACTUAL                     30.000|\n"))) << t.toStdString();
}

TEST_F(CierresTest, CuadreCajaDiaSinRecibos) {
    // No receipts and no taxes: no nameless group, no blank line with 0, no tax lines even under
    // "Comun"; the sections of the day and the balances still print.
    ASSERT_EQ(Estado().Regimen, QStringLiteral("Comun"));
    ASSERT_TRUE(imp().CuadreCaja());
    const QString t = Ultimo();
    EXPECT_FALSE(t.contains(QStringLiteral("\n                                      0|\n"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("\nTOTAL ")));
    EXPECT_FALSE(t.contains(QStringLiteral("\nBase ")));
    EXPECT_TRUE(t.contains(QStringLiteral("\nTraslados                             0|\n")));
    EXPECT_TRUE(t.contains(QStringLiteral("\nSALDO ACTUAL                          0|\n")));
    Golden(QStringLiteral("cuadre_caja_vacio"), Impreso());
}

TEST_F(CierresTest, VentasDelDia) {
    Dia();
    // Raw materials consumed today and an accompaniment of the sales.
    db().Ejecutar(QStringLiteral("INSERT INTO INSUMOS (CODIGO, NOMBRE, CATEGORIA) VALUES ('501', 'Arroz blanco', 'Materia Prima'), "
                                 "('502', 'Aceite vegetal de girasol refinado especial', 'Materia Prima')"));
    db().Ejecutar(QStringLiteral("INSERT INTO MOVINV (ID, CODIGO, NOMBRE, CONCEPTO, FECHA, CANTIDAD) VALUES "
                                 "(9001, '501', 'Arroz blanco', 'Producto Vendido', ?, -2.5), "
                                 "(9002, '502', 'Aceite', 'Producto Vendido', ?, -3)"),
                  kHoy, kHoy);
    const long long linea = db().Query(QStringLiteral("SELECT MIN(IDCOMANDA) AS id FROM Comandas WHERE IDMESA = '7' AND CONCEPTO = 'Ventas'"))
                                .Entero(QStringLiteral("id"));
    db().Ejecutar(QStringLiteral("INSERT INTO ACOMPANAMIENTOS (IDCOMANDA, NOMBREPRODUCTO, ACOMPANAMIENTO, CODINSUMO, CANTIDAD) "
                                 "VALUES (?, 'Bandeja Paisa', 'Aguacate', 601, 2)"),
                  linea);
    ASSERT_TRUE(imp().VentaDiaria());
    Estado().AgrupaVentasLinea = true;
    ASSERT_TRUE(imp().VentaDiaria());
    const QString agrupada = Ultimo();
    // The earlier category's total runs on from "Total "; the last one is right-aligned.
    EXPECT_TRUE(agrupada.contains(QStringLiteral("\nTotal 29.600|\n")));
    ASSERT_TRUE(imp().VentaDiariaInsumos({}));
    const QString insumos = Ultimo();
    EXPECT_TRUE(insumos.contains(QStringLiteral(" 2,5 |"))) << insumos.toStdString();
    EXPECT_TRUE(insumos.contains(QStringLiteral(" 3 |")));
    ASSERT_TRUE(imp().VentaDiariaConAcompanamientos({}));
    EXPECT_TRUE(Ultimo().contains(QStringLiteral("Aguacate")));
    Golden(QStringLiteral("ventas_dia"), Impreso());
}

TEST_F(CierresTest, VentasDeUnDiaSinVentas) {
    Estado().AgrupaVentasLinea = true;
    ASSERT_TRUE(imp().VentaDiaria());
    ASSERT_TRUE(imp().VentaDiariaInsumos({}));
    ASSERT_TRUE(imp().VentaDiariaConAcompanamientos({}));
    const QString t = Impreso();
    EXPECT_FALSE(t.contains(QStringLiteral("Total ")));
    EXPECT_TRUE(t.contains(QStringLiteral("TOTAL VENTA BRUTA     0|")));
    Golden(QStringLiteral("ventas_dia_vacio"), t);
}

TEST_F(CierresTest, RelacionFacturasDelDia) {
    Dia();
    // Invoice 3 becomes 4 and the control row says 1 to 6: 3 and 5 are numbers without paid lines.
    db().Ejecutar(QStringLiteral("UPDATE Comandas SET IDFACTURA = 4 WHERE IDFACTURA = 3"));
    db().Ejecutar(QStringLiteral("UPDATE Comandas SET IDFACTURA = 7, IDPRODUCTO = 1 WHERE NOMBREPRODUCTO = ?"), DAO_Comandas::RegistroControl());
    // Invoice discounts: only those above 0 are listed and added.
    Cyg(QStringLiteral("Compras y Gastos"), QStringLiteral("Descuentos en Ventas"), 1, 2500, QStringLiteral("Efectivo"), QStringLiteral("10:16:00"), QStringLiteral("2"));
    Cyg(QStringLiteral("Compras y Gastos"), QStringLiteral("Descuentos en Ventas"), 1, 0, QStringLiteral("Efectivo"), QStringLiteral("10:17:00"), QStringLiteral("1"));
    Cyg(QStringLiteral("Compras y Gastos"), QStringLiteral("Descuentos en Ventas"), 1, -100, QStringLiteral("Efectivo"), QStringLiteral("10:18:00"), QStringLiteral("4"));
    QString f1, f2;
    struct Caso {
        bool agrupa;
        QString regimen, prefijo;
        bool decimales;
    };
    const std::vector<Caso> casos = {
        {false, QStringLiteral("Comun"), {}, false},
        {false, QStringLiteral("Simplificado"), QStringLiteral("FV"), true},
        {true, QStringLiteral("Comun"), QStringLiteral("FV"), false},
        {true, QStringLiteral("Simplificado"), QStringLiteral("FV"), false},
    };
    for (const auto& c : casos) {
        auto& e = Estado();
        e.Regimen = c.regimen;
        e.FacturaPrefijo = c.prefijo;
        e.FacturacionDecimales = c.decimales;
        ASSERT_TRUE(imp().RelacionFacturas(c.agrupa, f1, f2));
    }
    const auto& docs = captura->trabajos;
    ASSERT_EQ(docs.size(), 4u);
    const QString numerada = TextoDocumento({}, docs[0].documento);
    // 1, 2, a zero row for 3, 4, then the rows end and 5 is the last number printed.
    EXPECT_TRUE(numerada.contains(QStringLiteral("\n 3             0           0          0|\n")));
    EXPECT_TRUE(numerada.contains(QStringLiteral("\n 5             0           0          0|\n")));
    EXPECT_FALSE(numerada.contains(QStringLiteral("\n 6 ")));
    EXPECT_TRUE(TextoDocumento({}, docs[1].documento).contains(QStringLiteral("\nFV-3                                  0|\n")));
    // Grouped under "Comun" the number goes without prefix; under another regime with it.
    EXPECT_TRUE(TextoDocumento({}, docs[2].documento).contains(QStringLiteral("\n 1 ")));
    EXPECT_TRUE(TextoDocumento({}, docs[3].documento).contains(QStringLiteral("\nFV-1 ")));
    EXPECT_TRUE(numerada.contains(QStringLiteral("TOTAL DESCUENTOS                  2.500|")));
    Golden(QStringLiteral("relacion_facturas"), Impreso());
}

TEST_F(CierresTest, ListadosDeLaHistoria) {
    Dia();
    ASSERT_GT(Dao_ConGen(db()).setComandasComanCyG(), 0);
    // Open-day sales after the copy: they must not reach any closed-day listing.
    dia().Pedido(QStringLiteral("8"), {{QStringLiteral("101"), 4}}, QStringLiteral("10:28:00"));
    // A closed day with invoices 9 and 10 (text order puts 10 first), base with cents and one
    // invoice of no tax.
    Congen(kAyer, QStringLiteral("9"), QStringLiteral("3"), QStringLiteral("Bandeja Paisa"), 21000, 0);
    Congen(kAyer, QStringLiteral("10"), QStringLiteral("1001"), QStringLiteral("Cerveza"), 11.5, 1);
    Congen(kAyer, QStringLiteral("10"), QStringLiteral("1001"), QStringLiteral("Cerveza"), 11.5, 1);
    Congen(kAyer, QStringLiteral("11"), QStringLiteral("2001"), QStringLiteral("Ajuste"), 5000, 0);
    Congen(kAyer, QStringLiteral("11"), QStringLiteral("2001"), QStringLiteral("Ajuste"), -5000, 0);
    Estado().FacturaPrefijo = QStringLiteral("FV");

    QString uno = QStringLiteral("05/03/2024"), dos;
    ASSERT_TRUE(imp().RelacionFacturas(false, uno, dos));
    EXPECT_EQ(uno, QStringLiteral("2024/03/05"));
    EXPECT_TRUE(Ultimo().contains(QStringLiteral("Fecha consulta 2024/03/05")));
    uno = QStringLiteral("04/03/2024");
    dos = QStringLiteral("05/03/2024");
    ASSERT_TRUE(imp().RelacionFacturas(true, uno, dos));
    EXPECT_TRUE(Ultimo().contains(QStringLiteral("De la Fecha 2024/03/04 a la Fecha 2024/03/05")));
    // An invoice whose lines sum to 0 prints 0 instead of stopping the listing.
    EXPECT_TRUE(Ultimo().contains(QStringLiteral("\n11             0          0           0|\n"))) << Ultimo().toStdString();

    QString fecha = QStringLiteral("05/03/2024");
    ASSERT_TRUE(imp().VentaDiariaHistorico(fecha));
    EXPECT_EQ(fecha, QStringLiteral("2024/03/05"));
    const QString historico = Ultimo();
    EXPECT_TRUE(historico.contains(QStringLiteral("\ncajero|\n2024/03/05|\n")));
    EXPECT_TRUE(historico.contains(QStringLiteral("TOTAL     122.600,00|"))) << historico.toStdString();
    // Numbers are text: 10 comes before 9. The first layout joins the prefix with "-".
    const std::pair<bool (imprimir::*)(QString&), QString> variantes[] = {{&imprimir::RelacionFacturasHistorico, QStringLiteral("FV-")},
                                                                         {&imprimir::RelacionFacturasHistorico2, QStringLiteral("FV")}};
    for (const auto& [f, prefijo] : variantes) {
        QString ayer = QStringLiteral("04/03/2024");
        imprimir i = imp();
        ASSERT_TRUE((i.*f)(ayer));
        const QString t = Ultimo();
        EXPECT_TRUE(t.contains(QStringLiteral("\nCajero Día|\n2024/03/04|\n")));
        EXPECT_GT(t.indexOf(prefijo + QStringLiteral("10 ")), 0);
        EXPECT_LT(t.indexOf(prefijo + QStringLiteral("10 ")), t.indexOf(prefijo + QStringLiteral("9 ")));
    }
    // Totals keep their cents: 21.000 + 21 + 0, not 21.000 + 20.
    EXPECT_TRUE(Ultimo().contains(QStringLiteral("21.021"))) << Ultimo().toStdString();
    Golden(QStringLiteral("historia"), Impreso());
}

TEST_F(CierresTest, CierreDiario) {
    // Two closed days; the working day is the 5th.
    for (const QDate& d : {kAyer, kHoy}) {
        const double k = d == kAyer ? 1 : 2;
        Rvent(d, QStringLiteral("Ventas"), QStringLiteral("Bandeja Paisa"), 3 * k, 75000 * k, QStringLiteral("101"));
        Rvent(d, QStringLiteral("Ventas"), QStringLiteral("Supercalifragilisticoespialidoso grande"), k, 18000.4 * k, QStringLiteral("301"));
        Rvent(d, QStringLiteral("Ventas"), QStringLiteral("Limonada de coco con hierbabuena"), 2 * k, 12000 * k, QStringLiteral("201"));
        Rvent(d, QStringLiteral("Cortesia"), QStringLiteral("Cerveza"), k, 0, QStringLiteral("401"));
        Rvent(d, QStringLiteral("Valor recibido ventas"), QStringLiteral("Efectivo"), 1, -90000 * k);
        Rvent(d, QStringLiteral("Valor recibido propinas"), QStringLiteral("Tarjeta"), 1, 0);
        Rvent(d, QStringLiteral("Efectivo"), QStringLiteral("Saldo Inicial"), 1, 100000 * k);
        Rvent(d, QStringLiteral("Efectivo"), QStringLiteral("Nuevo Saldo"), 1, 190000 * k);
        Rvent(d, QStringLiteral("Efectivo"), QStringLiteral("Ventas Efectivo"), 1, 90000 * k);
        Rvent(d, QStringLiteral("Descuentos en Ventas"), QStringLiteral("Cheque"), 1, 1500 * k);
    }
    auto& e = Estado();
    e.ImprimirConsolidadoCierreProductos = true;
    e.ImprimirConsolidadoCierreMedios = true;
    QString f1, f2;
    ASSERT_TRUE(imp().CierreDiario(f1, f2));
    EXPECT_EQ(f1, QStringLiteral("2024/03/05"));
    EXPECT_EQ(f2, QStringLiteral("2024/03/05"));
    const QString hoy = Ultimo();
    EXPECT_TRUE(hoy.contains(QStringLiteral("10:30:00             Fecha 2024/03/05|")));
    // The first word reaches 17: quantity and amount only, the whole name on the next line.
    EXPECT_TRUE(hoy.contains(QStringLiteral("\n                           2     36.001|\nSupercalifragilisticoespialidoso grande|\n")));
    // A name cut after its words: the rest follows as stored.
    EXPECT_TRUE(hoy.contains(QStringLiteral("\nLimonada de coco           4     24.000|\ncon hierbabuena|\n")));
    f1 = QStringLiteral("04/03/2024");
    f2 = QStringLiteral("05/03/2024");
    ASSERT_TRUE(imp().CierreDiario(f1, f2));
    const QString rango = Ultimo();
    // The opening balance of the first day and the closing balance of the last.
    EXPECT_TRUE(rango.contains(QStringLiteral("Saldo Inicial              1    100.000|")));
    EXPECT_TRUE(rango.contains(QStringLiteral("Saldo al Cierre            1    380.000|")));
    QString g1 = QStringLiteral("04/03/2024"), g2;
    ASSERT_TRUE(imp().CierreDiario3(g1, g2));
    Golden(QStringLiteral("cierre_diario"), Impreso());
}

TEST_F(CierresTest, ListasConTitulo) {
    const imprimir::ListaTextos filas = {
        {QStringLiteral("Producto"), QStringLiteral("Saldo"), QStringLiteral("Valor")},
        {QStringLiteral("Arroz blanco de primera calidad"), QStringLiteral("12")},
        {QStringLiteral("cafe molido"), QStringLiteral("bodega"), QStringLiteral("3")},
        {QStringLiteral("Aceite"), QString(45, u'x')},
    };
    ASSERT_TRUE(imp().ListaCantidadNombre(filas, QStringLiteral("Lista de Saldos")));
    EXPECT_TRUE(Ultimo().contains(QStringLiteral("\nArroz blanco de prim                 12|\n")));
    ASSERT_TRUE(imp().ListaNombreConcepto(filas, QStringLiteral("Lista de Terceros")));
    // A right text too long for the line starts on the next one at column 1.
    EXPECT_TRUE(Ultimo().contains(QStringLiteral("\nAceite|\n") + QString(45, u'x') + u'|'));
    ASSERT_TRUE(imp().ListaNombreConceptoCantidad(filas, QStringLiteral("Existencias")));
    EXPECT_TRUE(Ultimo().contains(QStringLiteral("\nbodega cafe molido                    3|\n")));
    const imprimir::ListaTextos compra = {
        {},
        {QStringLiteral("2"), QStringLiteral("Caja de guantes de nitrilo talla M"), QStringLiteral("38.000")},
        {QStringLiteral("10"), QStringLiteral("Bolsas biodegradables para domicilio con asa reforzada"), QStringLiteral("12.500")},
    };
    ASSERT_TRUE(imp().ListaCantidadNombreValor(compra, QStringLiteral("Factura de compra F-77")));
    // An empty list prints its head and closing only.
    ASSERT_TRUE(imp().ListaNombreConcepto({{}}, QStringLiteral("Lista de Terceros")));
    Golden(QStringLiteral("listas"), Impreso());
}

TEST_F(CierresTest, CuentaTercero) {
    const auto asiento = [&](int tercero, const QDate& fecha, const QString& concepto, double valor) {
        db().Ejecutar(QStringLiteral("INSERT INTO CXPG (IDEMPLEADO, FECHA, CONCEPTO, VALOR, ESTADO, NOMBRE) VALUES (?, ?, ?, ?, 'Pendiente', 'x')"),
                      tercero, fecha, concepto, valor);
    };
    asiento(40, kAyer, QStringLiteral("Mantenimiento nevera"), -50000);
    asiento(40, kHoy, QStringLiteral("Revision de la campana de extraccion"), -30000);
    asiento(41, kHoy, QStringLiteral("Anticipo"), 5000);
    ASSERT_TRUE(imp().CuentaTercero(40, QStringLiteral("Frio Industrial"), QStringLiteral("05/03/2024")));
    const QString dos = Ultimo();
    // The total of the payables, positive, on the line after the label.
    EXPECT_TRUE(dos.contains(QStringLiteral(" Total Cuenta    |\n$ 80.000,00|"))) << dos.toStdString();
    // The rest of a long concept, from its 26th character, at column 7.
    EXPECT_TRUE(dos.contains(QStringLiteral("\n       extraccion|\n")));
    ASSERT_TRUE(imp().CuentaTercero(41, QStringLiteral("Gas del Norte"), QStringLiteral("05/03/2024")));
    // A receivable alone: its total reversed, at the column of its amount (32).
    EXPECT_TRUE(Ultimo().contains(QStringLiteral(" Total Cuenta                  $ -5.000,00|")));
    // Without entries the receipt ends after its title, and the next document starts clean.
    ASSERT_TRUE(imp().CuentaTercero(42, QStringLiteral("Sin Deudas"), QStringLiteral("05/03/2024")));
    EXPECT_TRUE(Ultimo().endsWith(QStringLiteral(" Recibo Cancelacion de Servicios|\n.......................................|\n== fin\n")));
    Golden(QStringLiteral("cuenta_tercero"), Impreso());
}

// A station without printers keeps every closing document and report as a PDF named after
// it, and the first one of the session says where they go.
TEST_F(CierresTest, SinImpresoraCadaDocumentoQuedaEnPdf) {
    Dia();
    Impresoras({});
    QString a, b, c = QStringLiteral("05/03/2024"), d, e2;
    struct Caso {
        const char* clase;
        std::function<bool()> imprime;
    };
    const std::vector<Caso> casos = {
        {"cierreparcial", [&] { return imp().CierreParcial(QStringLiteral("00:00:00"), Moneda()); }},
        {"cuadrecaja", [&] { return imp().CuadreCaja(); }},
        {"ventas", [&] { return imp().VentaDiaria(); }},
        {"insumos", [&] { return imp().VentaDiariaInsumos(); }},
        {"relacionfacturas", [&] { return imp().RelacionFacturas(false, a, b); }},
        {"cierrediario", [&] { return imp().CierreDiario(d, e2); }},
        {"reporte", [&] { return imp().ListaCantidadNombre({{}, {QStringLiteral("a"), QStringLiteral("b")}}, QStringLiteral("t")); }},
        {"reporte", [&] { return imp().CuentaTercero(40, QStringLiteral("x"), {}); }},
    };
    QMap<QString, qsizetype> porClase;
    for (const auto& caso : casos) {
        const qsizetype antes = DocumentosGuardados().size();
        EXPECT_TRUE(caso.imprime()) << caso.clase;
        const QStringList ahora = DocumentosGuardados();
        ASSERT_EQ(ahora.size(), antes + 1) << caso.clase;
        const QString clase = QString::fromLatin1(caso.clase);
        EXPECT_EQ(ahora.filter(QRegularExpression(QStringLiteral("^%1-20240305-103000(-\\d+)?\\.pdf$").arg(clase))).size(),
                  ++porClase[clase])
            << caso.clase;
    }
    EXPECT_TRUE(captura->trabajos.empty());
    EXPECT_EQ(respondedor().Textos().filter(QStringLiteral("se guardan como PDF")).size(), 1);
}

TEST_F(CierresTest, UnErrorNoDejaElTrabajoAbierto) {
    Dia();
    // The cash balance is read while the count is laid out: without the journal it fails there.
    db().Ejecutar(QStringLiteral("DROP TABLE ComanCyG"));
    EXPECT_ANY_THROW(imp().CuadreCaja());
    EXPECT_TRUE(captura->trabajos.empty());
    ASSERT_TRUE(imp().VentaDiaria());
    ASSERT_EQ(captura->trabajos.size(), 1u);
    EXPECT_FALSE(Impreso().contains(QStringLiteral("CUADRE DE CAJA")));
    EXPECT_TRUE(Impreso().startsWith(QStringLiteral("== Caja\n[Courier 14 CPI 10]\n===")));
}

// Each document to PDF and to a picture in the build folder, for a look by eye.
TEST_F(CierresTest, CadaDocumentoEnPdf) {
    Dia();
    ASSERT_GT(Dao_ConGen(db()).setComandasComanCyG(), 0);
    Rvent(kHoy, QStringLiteral("Ventas"), QStringLiteral("Bandeja Paisa"), 3, 75000, QStringLiteral("101"));
    Rvent(kHoy, QStringLiteral("Efectivo"), QStringLiteral("Saldo Inicial"), 1, 100000);
    Estado().ImprimirConsolidadoCierreProductos = true;
    QString a, b, c = QStringLiteral("05/03/2024"), d, e2;
    const auto fecha = [] { return QStringLiteral("05/03/2024"); };
    ASSERT_TRUE(imp().CierreParcial(QStringLiteral("00:00:00"), Moneda(300000)));
    ASSERT_TRUE(imp().CuadreCaja());
    ASSERT_TRUE(imp().VentaDiaria());
    ASSERT_TRUE(imp().VentaDiariaInsumos());
    ASSERT_TRUE(imp().VentaDiariaConAcompanamientos());
    ASSERT_TRUE(imp().RelacionFacturas(false, a, b));
    ASSERT_TRUE(imp().CierreDiario(d, e2));
    d.clear(), e2.clear();
    ASSERT_TRUE(imp().CierreDiario3(d, e2));
    c = fecha();
    ASSERT_TRUE(imp().VentaDiariaHistorico(c));
    c = fecha();
    ASSERT_TRUE(imp().RelacionFacturasHistorico(c));
    c = fecha();
    ASSERT_TRUE(imp().RelacionFacturasHistorico2(c));
    ASSERT_TRUE(imp().ListaCantidadNombreValor({{}, {QStringLiteral("2"), QStringLiteral("Guantes"), QStringLiteral("38.000")}},
                                               QStringLiteral("Factura de compra 77")));
    ASSERT_TRUE(imp().ListaCantidadNombre({{}, {QStringLiteral("Arroz"), QStringLiteral("12")}}, QStringLiteral("Lista de Saldos")));
    ASSERT_TRUE(imp().CuentaTercero(40, QStringLiteral("Frio Industrial"), fecha()));
    const QStringList nombres = {"cierre_parcial", "cuadre_caja", "venta_diaria", "venta_insumos", "venta_acompanamientos",
                                 "relacion_facturas", "cierre_diario", "cierre_diario3", "venta_historico", "relacion_historico",
                                 "relacion_historico2", "lista_valor", "lista_saldos", "cuenta_tercero"};
    ASSERT_EQ(captura->trabajos.size(), static_cast<size_t>(nombres.size()));
    QDir salida(QStringLiteral(TESSMAR_SALIDA_IMPRESOS "/cierres"));
    salida.removeRecursively();
    ASSERT_TRUE(salida.mkpath(QStringLiteral(".")));
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    for (int i = 0; i < nombres.size(); ++i) {
        const auto& doc = captura->trabajos[static_cast<size_t>(i)].documento;
        auto pdf = FabricaPdf(salida.filePath(nombres[i]))(nombres[i]);
        ASSERT_TRUE(pdf->Enviar(doc)) << nombres[i].toStdString();
        const QString ruta = salida.filePath(nombres[i] + u'/' + nombres[i] + QStringLiteral("-1.pdf"));
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << ruta.toStdString();
        EXPECT_TRUE(f.read(5) == "%PDF-");
        if (!pdftoppm.isEmpty())
            EXPECT_EQ(QProcess::execute(pdftoppm, {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("110"),
                                                   QStringLiteral("-singlefile"), ruta, salida.filePath(nombres[i])}),
                      0);
        else
            EXPECT_TRUE(GuardarPng(ImagenDocumento(doc, 110), salida.filePath(nombres[i] + QStringLiteral(".png"))));
    }
}

} // namespace
