// Paying an account: every row the payment writes (lines, payment rows, the day journal's
// discount row, the outbox), the failures that must leave the database exactly as it was, and
// two stations paying the same account.
#include "PruebaComandas.h"
#include "fixtures/Intercambio.h"
#include "fixtures/Esperas.h"
#include "fixtures/MotorAnotador.h"

#include "base/ConceptosFila.h"
#include "base/Moneda.h"
#include "base/LimiteErrores.h"
#include "platform/MotorSqlite.h"

#include <thread>
#include <QDate>
#include <QRegularExpression>
#include <QStringList>
#include <QString>
#include <vector>

namespace {

const QString kMensaje = DAO_Comandas::MensajeErrorPago();

// The products every case orders from: one with an 8 % tax, two without.
void CatalogoPago(DiaNegocio& d) {
    d.Producto(QStringLiteral("101"), QStringLiteral("Bandeja Paisa"), 25000, QStringLiteral("Platos"), QStringLiteral("Cocina"), 8)
        .Producto(QStringLiteral("202"), QStringLiteral("Cerveza"), 10000, QStringLiteral("Bebidas"), QStringLiteral("Bar"))
        .Producto(QStringLiteral("303"), QStringLiteral("Postre"), 50500, QStringLiteral("Postres"), QStringLiteral("Cocina"), 8);
}

// The payment rows of an invoice as "name|value|kind|means|detail1|detail2|code".
QStringList FilasPago(clsConnAdmin& c, int factura) {
    auto rs = c.Query(QStringLiteral("SELECT * FROM Comandas WHERE IDFACTURA = ? AND CONCEPTO = ? ORDER BY IDCOMANDA"), factura,
                      QStringLiteral("Caja Recibido"));
    QStringList l;
    for (; !rs.Eof(); rs.MoveNext())
        l << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                 .arg(rs.Texto(QStringLiteral("NOMBREPRODUCTO")))
                 .arg(rs.Real(QStringLiteral("VALOR")))
                 .arg(rs.Texto(QStringLiteral("ESPECIE")), rs.Texto(QStringLiteral("DETALLE")), rs.Texto(QStringLiteral("DETALLE1")),
                      rs.Texto(QStringLiteral("DETALLE2")))
                 .arg(rs.Entero(QStringLiteral("OK")));
    return l;
}

// Tax base and tax of each sale line of the invoice as "base/tax".
QStringList BasesLineas(clsConnAdmin& c, int factura) {
    auto rs = c.Query(QStringLiteral("SELECT BIMP, IMPVR FROM Comandas WHERE IDFACTURA = ? AND CONCEPTO = ? ORDER BY IDCOMANDA"), factura,
                      QStringLiteral("Ventas"));
    QStringList l;
    for (; !rs.Eof(); rs.MoveNext()) l << QStringLiteral("%1/%2").arg(rs.Real(QStringLiteral("BIMP"))).arg(rs.Real(QStringLiteral("IMPVR")));
    return l;
}

struct CasoPago {
    const char* nombre;
    QString mesa;
    std::vector<std::pair<QString, int>> lineas;
    QMap<QString, Moneda> descuentosLinea;
    std::vector<RegPagoFactura> pagos;
    Moneda propina, descuento, descuentoLineas, cambio;
    QString especieLineas;
    QStringList filasPago;   // with the invoice number 57
    QStringList bases;       // after the payment
    QString diario;          // the day journal row "value|kind|ok|detail", empty when none
};

RegPagoFactura M(int codigo, const char* nombre, int valor) { return DiaNegocio::Medio(codigo, QString::fromUtf8(nombre), valor); }

std::vector<CasoPago> CasosPago() {
    return {
        {"efectivo con cambio", QStringLiteral("7"), {{QStringLiteral("101"), 1}, {QStringLiteral("202"), 2}}, {},
         {M(0, "Efectivo", 45000)}, {}, {}, {}, 5000, QStringLiteral("Efectivo"),
         {QStringLiteral("Valor recibido ventas|-45000|Efectivo|Efectivo|5000|50000|0")},
         {QStringLiteral("23148/1852"), QStringLiteral("20000/0")}, {}},
        {"propina y dos medios", QStringLiteral("7"), {{QStringLiteral("101"), 1}, {QStringLiteral("202"), 2}}, {},
         {M(0, "Efectivo", 20000), M(3, "Tarjeta Débito", 30000)}, 5000, {}, {}, {}, QStringLiteral("Mixto"),
         {QStringLiteral("Valor recibido propinas|-5000|Efectivo|Efectivo|||0"),
          QStringLiteral("Valor recibido ventas|-15000|Efectivo|Efectivo|0|50000|0"),
          QStringLiteral("Valor recibido ventas|-30000|Tarjeta|Tarjeta Débito|0|50000|3")},
         {QStringLiteral("23148/1852"), QStringLiteral("20000/0")}, {}},
        {"propina mayor que el primer pago", QStringLiteral("7"), {{QStringLiteral("101"), 1}, {QStringLiteral("202"), 2}}, {},
         {M(0, "Efectivo", 3000), M(3, "Tarjeta Débito", 47000)}, 5000, {}, {}, {}, QStringLiteral("Mixto"),
         {QStringLiteral("Valor recibido propinas|-3000|Efectivo|Efectivo|||0"),
          QStringLiteral("Valor recibido propinas|-2000|Tarjeta|Tarjeta Débito|||3"),
          QStringLiteral("Valor recibido ventas|-45000|Tarjeta|Tarjeta Débito|0|50000|3")},
         {QStringLiteral("23148/1852"), QStringLiteral("20000/0")}, {}},
        {"domicilio", QStringLiteral("2001"), {{QStringLiteral("202"), 1}}, {}, {M(0, "Efectivo", 14000)}, 4000, {}, {}, {},
         QStringLiteral("Efectivo"),
         {QStringLiteral("Valor recibido domicilio|-4000|Efectivo|Efectivo|||0"),
          QStringLiteral("Valor recibido ventas|-10000|Efectivo|Efectivo|0|14000|0")},
         {QStringLiteral("10000/0")}, {}},
        {"primer medio con tarjeta", QStringLiteral("7"), {{QStringLiteral("101"), 1}, {QStringLiteral("202"), 2}}, {},
         {M(3, "Tarjeta Crédito", 40000), M(0, "Efectivo", 5000)}, {}, {}, {}, 2000, QStringLiteral("Tarjeta"),
         {QStringLiteral("Valor recibido ventas|-40000|Tarjeta|Tarjeta Crédito|0|47000|3"),
          QStringLiteral("Valor recibido ventas|-5000|Efectivo|Efectivo|2000|47000|0")},
         {QStringLiteral("23148/1852"), QStringLiteral("20000/0")}, {}},
        {"solo descuentos de linea", QStringLiteral("7"), {{QStringLiteral("101"), 1}, {QStringLiteral("202"), 2}},
         {{QStringLiteral("101"), 2500}}, {M(0, "Efectivo", 42500)}, {}, 2500, 2500, {}, QStringLiteral("Efectivo"),
         {QStringLiteral("Valor recibido ventas|-42500|Efectivo|Efectivo|0|42500|0")},
         {QStringLiteral("20833/1667"), QStringLiteral("20000/0")}, QStringLiteral("2500|Efectivo|0|Fact N° 57  ")},
        // The account-wide factor spreads the discount over the account's value, not over the
        // cash tendered: 4500 of 45000 is 0.9 whatever the change.
        {"descuento general con cambio", QStringLiteral("7"), {{QStringLiteral("101"), 1}, {QStringLiteral("202"), 2}}, {},
         {M(0, "Efectivo", 40500)}, {}, 4500, {}, 9500, QStringLiteral("Efectivo"),
         {QStringLiteral("Valor recibido ventas|-40500|Efectivo|Efectivo|9500|50000|0")},
         {QStringLiteral("20833/1667"), QStringLiteral("18000/0")}, QStringLiteral("4500|Efectivo|0|Fact N° 57  ")},
        // Descuento 10000 of which 4000 on the line, Total 100000, tips 9000: f = 1 - 6000/97000.
        {"ejemplo del factor", QStringLiteral("7"), {{QStringLiteral("303"), 2}}, {{QStringLiteral("303"), 4000}},
         {M(0, "Efectivo", 100000)}, 9000, 10000, 4000, {}, QStringLiteral("Efectivo"),
         {QStringLiteral("Valor recibido propinas|-9000|Efectivo|Efectivo|||0"),
          QStringLiteral("Valor recibido ventas|-91000|Efectivo|Efectivo|0|100000|0")},
         {QStringLiteral("84259/6741")}, QStringLiteral("10000|Efectivo|0|Fact N° 57  ")},
        {"tarjeta con descuento", QStringLiteral("7"), {{QStringLiteral("202"), 1}}, {}, {M(5, "Tarjeta Crédito", 9000)}, {}, 1000,
         {}, {}, QStringLiteral("Tarjeta"), {QStringLiteral("Valor recibido ventas|-9000|Tarjeta|Tarjeta Crédito|0|9000|5")},
         {QStringLiteral("9000/0")}, QStringLiteral("1000|Cheque|99|Fact N° 57  ")},
        {"medio sin nombre", QStringLiteral("7"), {{QStringLiteral("202"), 1}}, {}, {M(0, "Efectivo", 10000), M(9, "", 1000)}, {},
         {}, {}, {}, QStringLiteral("Mixto"), {QStringLiteral("Valor recibido ventas|-10000|Efectivo|Efectivo|0|11000|0")},
         {QStringLiteral("10000/0")}, {}},
    };
}

class PagoCasos : public PruebaDiaNegocio, public ::testing::WithParamInterface<CasoPago> {
protected:
    void SetUp() override {
        PruebaDiaNegocio::SetUp();
        // A station that exchanges with a server: what it writes is queued for it.
        EstacionConIntercambio(db());
    }
};


TEST_P(PagoCasos, EveryRowOfThePayment) {
    const CasoPago& k = GetParam();
    CatalogoPago(dia());
    FijarControl(db(), QStringLiteral("IDFACTURA"), 57);
    dia().Pedido(k.mesa, k.lineas, QStringLiteral("12:10:00"), k.descuentosLinea);
    const long long outboxAntes = Contar(db(), QStringLiteral("COMUNICACIONES"));
    Reloj::Fijar(QDateTime(QDate(2024, 3, 5), QTime(13, 5, 0)));
    ASSERT_EQ(dia().Pagar(k.mesa, k.pagos, k.propina, k.descuento, k.descuentoLineas, k.cambio), 57)
        << respondedor().Textos().join(u'\n').toStdString();
    EXPECT_EQ(FilasPago(db(), 57), k.filasPago);
    EXPECT_EQ(BasesLineas(db(), 57), k.bases);
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE ESTADO = 'Pendiente'")), 0);
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE CONCEPTO = 'Ventas' AND (IDFACTURA <> 57 OR ESPECIE <> ?)"),
                     {k.especieLineas}), 0);
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE IDFACTURA = 57 AND (ESTADO <> 'Cancelado' OR MESERO <> ?)"),
                     {QStringLiteral("Cajero Día")}), 0);
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE CONCEPTO = 'Caja Recibido' AND (HORA <> '13:05:00' OR NICK <> 'cajero' "
                                          "OR IDPRODUCTO <> 12 OR FECHA <> ?)"),
                     {QDate(2024, 3, 5)}), 0);
    // The journal row, and its outbox row as table 9.
    auto cyg = db().Query(QStringLiteral("SELECT * FROM ComanCyG"));
    if (k.diario.isEmpty()) {
        EXPECT_TRUE(cyg.Eof());
    } else {
        ASSERT_EQ(cyg.RecordCount(), 1);
        EXPECT_EQ(QStringLiteral("%1|%2|%3|%4").arg(cyg.Real(QStringLiteral("VALOR"))).arg(cyg.Texto(QStringLiteral("ESPECIE")),
                      cyg.Texto(QStringLiteral("OK")), cyg.Texto(QStringLiteral("DETALLE"))),
                  k.diario);
        for (const auto& [col, v] : std::vector<std::pair<const char*, QString>>{{"NOMBREPRODUCTO", "Descuentos en Ventas"},
                                                                                 {"CONCEPTO", "Descuentos en Ventas"},
                                                                                 {"IDFACTURA", "57"}, {"IDMESA", "87"},
                                                                                 {"ESTADO", "Cancelado"}, {"CODIGOC", "417501001"},
                                                                                 {"MESERO", "Cajero Día"}})
            EXPECT_EQ(cyg.Texto(QLatin1String(col)), v) << col;
    }
    EXPECT_EQ(Contar(db(), QStringLiteral("COMUNICACIONES WHERE TABLA = 9 AND FUNCION = 'A'")), k.diario.isEmpty() ? 0 : 1);
    // Every row of the invoice is queued once more as table 6, after the journal row.
    const long long filasFactura = Contar(db(), QStringLiteral("Comandas WHERE IDFACTURA = 57"));
    EXPECT_EQ(Contar(db(), QStringLiteral("COMUNICACIONES WHERE TABLA = 6")) - outboxAntes, filasFactura);
    EXPECT_EQ(Contar(db(), QStringLiteral("COMUNICACIONES WHERE TABLA = 6 AND CAMPO14 = '57' AND DESTINO = '000000000000000'")),
              filasFactura);
    EXPECT_TRUE(respondedor().registros.empty());
}

INSTANTIATE_TEST_SUITE_P(Casos, PagoCasos, ::testing::ValuesIn(CasosPago()), [](const auto& info) {
    QString n = QString::fromUtf8(info.param.nombre);
    n.replace(u' ', u'_');
    return n.toStdString();
});

class Pago : public PruebaDiaNegocio {
protected:
    void SetUp() override {
        PruebaDiaNegocio::SetUp();
        // A station that exchanges with a server: what it writes is queued for it.
        EstacionConIntercambio(db());
        CatalogoPago(dia());
        FijarControl(db(), QStringLiteral("IDFACTURA"), 57);
    }
};

TEST_F(Pago, PaymentsShortOfTheBillRollBackAndGiveTheNumberBack) {
    dia().Pedido(QStringLiteral("7"), {{QStringLiteral("101"), 1}, {QStringLiteral("202"), 2}});
    const auto antes = Foto(db());
    EXPECT_EQ(dia().Pagar(QStringLiteral("7"), {DiaNegocio::Medio(0, QStringLiteral("Efectivo"), 40000)}), 0);
    EXPECT_EQ(dia().Rechazo(), DAO_Comandas::MensajeCuentaCambiada(QStringLiteral("7")));
    EXPECT_TRUE(respondedor().registros.empty()) << "the data class shows nothing";
    EXPECT_EQ(Foto(db()), antes);
    EXPECT_EQ(DAO_Comandas().getIdFacturaActual(), 57);
    EXPECT_EQ(dia().PagarEfectivo(QStringLiteral("7")), 57) << "paying again takes the same number";
}

TEST_F(Pago, NoPaymentsIsAFailureNotACrash) {
    dia().Pedido(QStringLiteral("7"), {{QStringLiteral("202"), 1}});
    const auto antes = Foto(db());
    EXPECT_EQ(dia().Pagar(QStringLiteral("7"), {}), 0);
    EXPECT_EQ(Foto(db()), antes);
    EXPECT_EQ(dia().Rechazo(), kMensaje);
    EXPECT_TRUE(respondedor().registros.empty()) << "the data class shows nothing";
}

// A line whose product left the catalogue is still charged: the bill and the check count it.
TEST_F(Pago, LineOfADeletedProductIsStillCharged) {
    dia().Pedido(QStringLiteral("7"), {{QStringLiteral("101"), 1}, {QStringLiteral("202"), 1}});
    db().Ejecutar(QStringLiteral("DELETE FROM PRODUCTOS WHERE CodigoAB = ?"), QStringLiteral("202"));
    const auto antes = Foto(db());
    EXPECT_EQ(dia().Pagar(QStringLiteral("7"), {DiaNegocio::Medio(0, QStringLiteral("Efectivo"), 25000)}), 0);
    EXPECT_EQ(Foto(db()), antes);
    EXPECT_EQ(dia().Pagar(QStringLiteral("7"), {DiaNegocio::Medio(0, QStringLiteral("Efectivo"), 35000)}), 57);
}

// The payment's rule counts the rows that pay the sale, whatever their means is called: a means
// named after deliveries or tips pays a sale like any other, and the bill shows it so.
TEST_F(Pago, AMeansNamedAfterDeliveriesOrTipsStillPaysTheSale) {
    for (const QString& medio : {QStringLiteral("Domicilios App"), QStringLiteral("Bono propina")}) {
        dia().Pedido(QStringLiteral("7"), {{QStringLiteral("202"), 1}});
        RegFactura fac;
        fac.Mesa = QStringLiteral("7");
        fac.Pagos = {DiaNegocio::Medio(7, medio, 12000)};
        fac.Total = 12000;
        fac.PagosPropinaDomicilio = 2000;
        const int n = DAO_Comandas().CancelarCuenta(fac);
        ASSERT_GT(n, 0) << medio.toStdString() << ": " << respondedor().Textos().join(u'|').toStdString();
        EXPECT_EQ(fac.Total, Moneda(10000)) << medio.toStdString();
        EXPECT_EQ(fac.PagosVentas, Moneda(10000)) << medio.toStdString();
        EXPECT_EQ(fac.PagosPropinaDomicilio, Moneda(2000)) << medio.toStdString();
    }
}

// A 0-valued line (a courtesy) with no discount used to divide 0 by 0 in the line discount.
TEST_F(Pago, ZeroValuedLineKeepsItsFiguresUnderALineDiscount) {
    dia().Pedido(QStringLiteral("7"), {{QStringLiteral("101"), 1}}, {}, {{QStringLiteral("101"), 5000}});
    db().Ejecutar(QStringLiteral("INSERT INTO Comandas (IDMESA, CODIGOAB, NOMBREPRODUCTO, VALOR, BIMP, IMPVR, ESTADO, CONCEPTO, DETALLE1, IDFACTURA) "
                                 "VALUES ('7', '202', 'Cerveza', 0, 0, 0, 'Pendiente', 'Ventas', '0', 0)"));
    ASSERT_EQ(dia().Pagar(QStringLiteral("7"), {DiaNegocio::Medio(0, QStringLiteral("Efectivo"), 20000)}, {}, 5000, 5000), 57);
    EXPECT_EQ(BasesLineas(db(), 57), (QStringList{QStringLiteral("18518/1482"), QStringLiteral("0/0")}));
}

// The payment writes the invoice number into the account's lines together with their paid state,
// whether the account takes its number on paying (with a discount and a customer, whose writes
// come in between) or had one already: one write of the lines, not a second one before it.
TEST_F(Pago, TheLinesTakeTheirNumberAndPaidStateInOneWrite) {
    struct Caso {
        const char* nombre;
        bool numeradaAntes;
        Moneda descuento;
        int cliente;
    };
    const Caso casos[] = {{"sin numero", false, {}, 0}, {"sin numero, descuento y cliente", false, 5000, 12},
                          {"numerada antes", true, {}, 0}};
    int factura = 57;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        const QString mesa = QString::number(factura);
        dia().Pedido(mesa, {{QStringLiteral("101"), 1}, {QStringLiteral("202"), 2}});
        if (k.numeradaAntes) { ASSERT_EQ(DAO_Comandas(db()).IdFacturaCuenta(mesa, true), factura); }
        auto anotador = std::make_shared<MotorAnotador>(AbrirMotor(ruta(), false));
        clsConnAdmin anotada(anotador, ruta());
        RegFactura f;
        f.Mesa = mesa;
        f.Pagos = {DiaNegocio::Medio(0, QStringLiteral("Efectivo"), Moneda(45000) - k.descuento)};
        f.Total = f.Pagos[0].Valor;
        f.Descuento = k.descuento;
        f.DetalleDescuento = QStringLiteral(" ");
        f.Cliente.IdTercero = k.cliente;
        ASSERT_EQ(DAO_Comandas(anotada).CancelarCuenta(f), factura) << respondedor().Textos().join(u'\n').toStdString();
        QStringList escriturasNumero;
        for (const QString& s : anotador->queEmpiezan(QStringLiteral("UPDATE Comandas SET")))
            if (s.contains(QStringLiteral("IDFACTURA = ?")) && s.contains(QStringLiteral("IDMESA = ?"))) escriturasNumero << s;
        EXPECT_EQ(escriturasNumero.size(), 1) << escriturasNumero.join(u'\n').toStdString();
        anotada.desconectar();
        EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE IDMESA = ? AND CONCEPTO = 'Ventas' AND IDFACTURA = ? AND "
                                              "ESTADO = 'Cancelado' AND ESPECIE = 'Efectivo' AND TERCERO = ?"),
                         {mesa, factura, QString::number(k.cliente)}),
                  2);
        EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE IDMESA = ? AND ESTADO <> 'Cancelado'"), {mesa}), 0);
        EXPECT_EQ(Contar(db(), QStringLiteral("CORRECCIONES WHERE IDMESA = ? AND CONCEPTO = 'Asignacion idFactura' AND IDFACTURA = ?"),
                         {mesa, factura}),
                  1)
            << "the number's log row is written once, when the number is taken";
        EXPECT_EQ(DAO_Comandas().getIdFacturaActual(), factura + 1);
        ++factura;
    }
}

// Two stations paying the same account at the same moment: the second waits for the first,
// is told, and changes nothing.
TEST_F(Pago, TwoStationsPayingTheSameAccountOneWins) {
    dia().Pedido(QStringLiteral("7"), {{QStringLiteral("202"), 2}});
    clsConnAdmin otra;
    otra.direccionDb(ruta());
    ASSERT_TRUE(otra.conectar());
    RegFactura fa, fb;
    fa.Mesa = fb.Mesa = QStringLiteral("7");
    fa.Pagos = fb.Pagos = {DiaNegocio::Medio(0, QStringLiteral("Efectivo"), 20000)};
    fa.Total = fb.Total = 20000;
    int nb = -1;
    std::thread segunda;
    {
        auto tx = db().Transaccion();
        ASSERT_EQ(DAO_Comandas(db()).CancelarCuenta(fa), 57);
        segunda = std::thread([&] { nb = DAO_Comandas(otra).CancelarCuenta(fb); });
        EXPECT_TRUE(EsperarEstacionEnEspera(ruta()));
        tx.confirmar();
    }
    segunda.join();
    otra.desconectar();
    EXPECT_EQ(nb, 0);
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE CONCEPTO = 'Caja Recibido'")), 1);
    EXPECT_EQ(DAO_Comandas().getIdFacturaActual(), 58);
    EXPECT_TRUE(fb.Rechazo.contains(QStringLiteral("ya fue cancelada"))) << fb.Rechazo.toStdString();
    EXPECT_TRUE(respondedor().registros.empty()) << "the data class shows nothing";
    EXPECT_EQ(fa.Total, Moneda(20000)) << "the winner's record holds the reloaded bill";
    EXPECT_TRUE(fa.Pagada);
}

// A refused write at any statement of the payment leaves every table exactly as it was.
struct Falla {
    const char* nombre;
    const char* tabla;
    const char* operacion;
    const char* condicion;
};

class PagoFallido : public Pago, public ::testing::WithParamInterface<Falla> {};

TEST_P(PagoFallido, LeavesTheDatabaseExactlyAsItWas) {
    const Falla& f = GetParam();
    dia().Pedido(QStringLiteral("7"), {{QStringLiteral("101"), 1}, {QStringLiteral("202"), 2}}, {}, {{QStringLiteral("101"), 2500}});
    const auto antes = Foto(db());
    if (f.tabla[0]) RechazarEscrituras(QString::fromLatin1(f.tabla), QString::fromLatin1(f.operacion), QString::fromLatin1(f.condicion));
    RegFactura fac;
    fac.Mesa = QStringLiteral("7");
    fac.Pagos = {DiaNegocio::Medio(0, QStringLiteral("Efectivo"), 37500), DiaNegocio::Medio(3, QStringLiteral("Tarjeta"), 5000)};
    fac.Total = 42500;
    fac.PagosPropinaDomicilio = 2000;
    fac.Descuento = 4500;
    fac.DescuentoLineas = 2500;
    fac.Cliente.IdTercero = 31;
    if (!f.tabla[0]) {
        EXPECT_EQ(DAO_Comandas().CancelarCuenta(fac), 57);  // the same payment with nothing refused goes through
        return;
    }
    // A database error is the error boundary's to tell (which error, and a retry where it helps):
    // the payment shows nothing of its own and reports no success.
    EXPECT_THROW(DAO_Comandas().CancelarCuenta(fac), plataforma::ErrorBD);
    EXPECT_EQ(Foto(db()), antes);
    EXPECT_TRUE(respondedor().Textos().isEmpty()) << respondedor().Textos().join(u'|').toStdString();
}

// Busy or full: the user reads which it is through the error boundary, never the generic
// payment failure, and the account stays open.
TEST_F(Pago, ABusyOrFullDatabaseIsToldForWhatItIs) {
    auto* sqlite = dynamic_cast<plataforma::MotorSqlite*>(&db().motor());
    if (!sqlite) GTEST_SKIP() << "a held file lock is the embedded engine's case";
    dia().Pedido(QStringLiteral("7"), {{QStringLiteral("202"), 1}});
    const auto pagar = [&] {
        respondedor().registros.clear();
        respondedor().respuestas = {false};
        return LimiteErrores::Ejecutar(QStringLiteral("frmPedido"), QStringLiteral("Pagar"),
                                       [&] { dia().PagarEfectivo(QStringLiteral("7")); });
    };
    // Another station holds the write lock.
    sqlite->esperaBloqueo(50);
    {
        clsConnAdmin otra;
        otra.direccionDb(ruta());
        ASSERT_TRUE(otra.conectar());
        plataforma::Transaccion bloqueo(otra.motor());
        EXPECT_FALSE(pagar());
        ASSERT_EQ(respondedor().registros.size(), 1u);
        EXPECT_TRUE(respondedor().registros[0].texto.contains(QStringLiteral("ocupada"))) << respondedor().registros[0].texto.toStdString();
    }
    // A full disk, as either engine reports it.
    respondedor().registros.clear();
    EXPECT_FALSE(LimiteErrores::Ejecutar(QStringLiteral("frmPedido"), QStringLiteral("Pagar"), [&] {
        throw plataforma::ErrorBD(plataforma::ErrDiscoLleno, QStringLiteral("database or disk is full"));
    }));
    ASSERT_EQ(respondedor().registros.size(), 1u);
    EXPECT_TRUE(respondedor().registros[0].texto.contains(QStringLiteral("disco"))) << respondedor().registros[0].texto.toStdString();
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE IDMESA = '7' AND ESTADO = 'Pendiente'")), 1) << "still open";
    EXPECT_EQ(dia().PagarEfectivo(QStringLiteral("7")), 57);
}

// The rule a payment is kept by, on rows written straight into the day: the sale payments of the
// invoice under its account add up to its lines less its booked discount, whatever else the
// invoice or the account holds. It reads the invoice's rows once: on a server the payment that
// takes its number at the commit checks it while the other stations wait for the counter.
TEST_F(Pago, TheRuleAPaymentIsKeptByReadsTheInvoicesRowsOnce) {
    struct Fila {
        const char* mesa;
        const char* concepto;
        const char* nombre;
        int valor;
        int factura;
    };
    struct Caso {
        const char* nombre;
        std::vector<Fila> filas;
        int descuento;        // booked in the day journal for invoice 57, 0 for none
        bool lineasEscritas;  // the payment's unit wrote the lines
        int cumple;
    };
    const Fila l1{"7", "Ventas", "Bandeja Paisa", 20000, 57}, l2{"7", "Ventas", "Cerveza", 10000, 57};
    const auto pago = [](int valor, const char* mesa = "7", const char* nombre = "Valor recibido ventas", int factura = 57) {
        return Fila{mesa, "Caja Recibido", nombre, -valor, factura};
    };
    const std::vector<Caso> casos{
        {"exacto", {l1, l2, pago(30000)}, 0, false, 1},
        {"corto", {l1, l2, pago(29000)}, 0, false, 0},
        {"de mas", {l1, l2, pago(31000)}, 0, false, 0},
        {"dos pagos", {l1, l2, pago(18000), pago(12000)}, 0, false, 1},
        {"con descuento", {l1, l2, pago(29000)}, 1000, false, 1},
        {"descuento sin pagarlo", {l1, l2, pago(30000)}, 1000, false, 0},
        {"pago de otra cuenta", {l1, l2, pago(30000, "8")}, 0, false, 0},
        {"propina aparte", {l1, l2, pago(30000), pago(5000, "7", "Valor recibido propinas")}, 0, false, 1},
        {"solo propina", {l1, l2, pago(30000, "7", "Valor recibido propinas")}, 0, false, 0},
        {"linea de otra factura", {l1, l2, pago(30000), {"7", "Ventas", "Postre", 50500, 58}}, 0, false, 1},
        {"sin lineas ni pagos", {}, 0, false, 1},
        {"sin lineas escritas", {pago(0)}, 0, true, 0},
        {"lineas escritas", {l1, l2, pago(30000)}, 0, true, 1},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        db().Ejecutar(QStringLiteral("DELETE FROM Comandas WHERE NOMBREPRODUCTO <> ?"), DAO_Comandas::RegistroControl());
        db().Ejecutar(QStringLiteral("DELETE FROM ComanCyG"));
        for (const auto& f : k.filas)
            db().Ejecutar(QStringLiteral("INSERT INTO Comandas (IDMESA, CONCEPTO, NOMBREPRODUCTO, VALOR, IDFACTURA, ESTADO) "
                                         "VALUES (?, ?, ?, ?, ?, 'Cancelado')"),
                          QString::fromUtf8(f.mesa), QString::fromUtf8(f.concepto), QString::fromUtf8(f.nombre), f.valor, f.factura);
        if (k.descuento > 0)
            db().Ejecutar(QStringLiteral("INSERT INTO ComanCyG (NOMBREPRODUCTO, VALOR, IDFACTURA) VALUES (?, ?, '57')"),
                          conceptos::kDescuentosVentas, k.descuento);
        for (const bool diaComprobado : {false, true}) {
            const auto regla = DAO_Comandas::CondicionPagosCubrenFactura(57, QStringLiteral("7"), k.lineasEscritas, diaComprobado);
            auto rs = db().QueryLista(regla.sql, regla.parametros);
            ASSERT_FALSE(rs.Eof());
            EXPECT_EQ(rs.Campo(0).toInt(), k.cumple) << "diaComprobado " << diaComprobado;
        }
    }
    // The plan: one read of the invoice's rows, and one of the control row for the day unless
    // the statement that took the number checked it.
    for (const bool diaComprobado : {false, true}) {
        const auto regla = DAO_Comandas::CondicionPagosCubrenFactura(57, QStringLiteral("7"), true, diaComprobado);
        const QStringList plan = PasosDelPlan(db(), regla.sql, regla.parametros);
        const QRegularExpression leeComandas = db().EnServidor()
                                                   ? QRegularExpression(QStringLiteral(" on comandas"), QRegularExpression::CaseInsensitiveOption)
                                                   : QRegularExpression(QStringLiteral("^(SEARCH|SCAN) Comandas\\b"));
        EXPECT_EQ(plan.filter(leeComandas).size(), diaComprobado ? 1 : 2) << plan.join(u'\n').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sentencias, PagoFallido,
    ::testing::Values(Falla{"ninguna", "", "", ""}, Falla{"reclamo", "Comandas", "UPDATE", ""},
                      Falla{"contador", "Comandas", "UPDATE", "NEW.NOMBREPRODUCTO = 'Registro de Control'"},
                      // The number reaches the open lines with their paid state.
                      Falla{"numero_cuenta", "Comandas", "UPDATE", "OLD.ESTADO = 'Pendiente' AND NEW.IDFACTURA <> OLD.IDFACTURA"},
                      Falla{"bases", "Comandas", "UPDATE", "NEW.BIMP <> OLD.BIMP"},
                      Falla{"cliente", "Comandas", "UPDATE", "NEW.TERCERO <> OLD.TERCERO"},
                      Falla{"cierre", "Comandas", "UPDATE", "NEW.ESTADO = 'Cancelado'"},
                      Falla{"pagos", "Comandas", "INSERT", ""},
                      Falla{"diario", "ComanCyG", "INSERT", ""},
                      Falla{"salida_diario", "COMUNICACIONES", "INSERT", "NEW.TABLA = 9"},
                      Falla{"salida_factura", "COMUNICACIONES", "INSERT", "NEW.TABLA = 6"}),
    [](const auto& info) { return std::string(info.param.nombre); });

} // namespace
