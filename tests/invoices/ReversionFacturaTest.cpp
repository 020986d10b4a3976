#include "base/UnidadDelDia.h"
#include "orders/PruebaComandas.h"
#include "fixtures/Intercambio.h"
#include "fixtures/Esperas.h"
#include "session/SesionPrueba.h"

#include "base/ConfiguracionSegunda.h"
#include "cashoffice/CierreDia.h"
#include "invoices/ReversionFactura.h"
#include "parties/DAO_CxPg.h"
#include "orders/DAO_Comandas.h"
#include "base/ConexionEstacion.h"
#include "base/LimiteErrores.h"
#include "fixtures/MotorRespuestaPerdida.h"

#include <gtest/gtest.h>
#include <functional>
#include <thread>

namespace {

using R = ReversionFactura::Resultado;

class Reversion : public PruebaDiaNegocio {
protected:
    void SetUp() override {
        PruebaDiaNegocio::SetUp();
        // A station that exchanges with a server: what it writes is queued for it.
        EstacionConIntercambio(db());
        dia().Producto("101", "Bandeja Paisa", 25000, "Platos", "Cocina", 19).Producto("201", "Limonada", 6000, "Bebidas", "Bar");
        db().Ejecutar("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR) VALUES ('Impuesto19', 'IVA 19%', 19)");
        SegundaConfiguracion().JustificacionReversiones = SegundaConfiguracion().EmailReversionFacturas = false;
        SesionConDerechos({"Reversar Facturas"}, 0, "ANA");
    }
    void TearDown() override {
        SegundaConfiguracion().JustificacionReversiones = SegundaConfiguracion().EmailReversionFacturas = false;
        PruebaDiaNegocio::TearDown();
    }
    // The invoice's rows as name|state|kind|value|base|tax|tax name.
    QStringList Filas(long long factura) {
        auto rs = db().Query("SELECT NOMBREPRODUCTO, ESTADO, ESPECIE, VALOR, BIMP, IMPVR, IMPX, OK FROM Comandas "
                             "WHERE IDFACTURA = ? ORDER BY IDCOMANDA",
                             factura);
        QStringList l;
        for (; !rs.Eof(); rs.MoveNext())
            l << QStringList{rs.Texto("NOMBREPRODUCTO"), rs.Texto("ESTADO"), rs.Texto("ESPECIE"),
                             QString::number(rs.Real("VALOR")), QString::number(rs.Real("BIMP")),
                             QString::number(rs.Real("IMPVR")), rs.Texto("IMPX"), QString::number(rs.Entero("OK"))}
                     .join(u'|');
        return l;
    }
    // A prepaid card as the deposit screen and billing write it: a deposit, and a consumption of
    // kind "ND" numbered with the invoice.
    static constexpr const char* kTarjeta = "01 - 4711";
    void Abonar(Moneda valor) { DAO_CxPg().registrarCredito(DAO_CxPg::kTerceroPrePago, "ANA", valor, kTarjeta, "Efectivo", {}); }
    int PagarConTarjetaPrepago(const QString& mesa, Moneda valor) {
        const int n = dia().Pagar(mesa, {DiaNegocio::Medio(8, "Pre-Pago", valor)});
        DAO_CxPg().RegistrarDebito(DAO_CxPg::kTerceroPrePago, "ANA", valor, kTarjeta, "ND", QString::number(n));
        return n;
    }
    Moneda SaldoTarjeta() { return -DAO_CxPg().getSaldoPrePago("01", "4711"); }
    long long Anuladas() { return Contar(db(), "CORRECCIONES WHERE ESTADO = 'Factura Anulada'"); }
    long long ComandasEnBuzon() { return Contar(db(), "COMUNICACIONES WHERE TABLA = 6 AND FUNCION = 'A'"); }
};

// Each way of paying: the sale lines are the account's open order again with their tax worked
// out anew, each payment row with a value is voided with its amount in its name, every changed
// row is logged and every row of the invoice queued.
struct CasoPago {
    const char* nombre;
    std::vector<RegPagoFactura> pagos;
    Moneda propina, descuento;
    QStringList pagosDespues;  // the payment rows after the reversal, name|value
};

void PrintTo(const CasoPago& c, std::ostream* os) { *os << c.nombre; }

class ReversionPorPago : public Reversion, public ::testing::WithParamInterface<CasoPago> {};

TEST_P(ReversionPorPago, ReopensTheLinesAndVoidsThePayments) {
    const CasoPago& caso = GetParam();
    dia().Pedido("7", {{"101", 1}, {"201", 2}});
    const int factura = dia().Pagar("7", caso.pagos, caso.propina, caso.descuento);
    ASSERT_GT(factura, 0);
    const long long filas = Contar(db(), "Comandas WHERE IDFACTURA = ?", {factura});
    const long long pagosConValor =
        Contar(db(), "Comandas WHERE IDFACTURA = ? AND NOMBREPRODUCTO LIKE 'Valor recibido%' AND VALOR <> 0", {factura});
    const long long buzonAntes = ComandasEnBuzon();
    const QString numero = QString::number(factura);
    EXPECT_EQ(Contar(db(), "ComanCyG WHERE NOMBREPRODUCTO = 'Descuentos en Ventas' AND IDFACTURA = ?", {numero}),
              caso.descuento.EsCero() ? 0 : 1);

    ReversionFactura r;
    ASSERT_EQ(r.Reversar(factura, {}), R::Hecho);

    const QStringList despues = Filas(factura);
    EXPECT_TRUE(despues.contains("Bandeja Paisa|Pendiente||25000|21008|3992|IVA 19%|0")) << despues.join('\n').toStdString();
    EXPECT_TRUE(despues.contains("Limonada|Pendiente||12000|12000|0|0|0")) << despues.join('\n').toStdString();
    QStringList pagos;
    for (auto rs = db().Query("SELECT NOMBREPRODUCTO, VALOR FROM Comandas WHERE IDFACTURA = ? AND NOMBREPRODUCTO LIKE "
                              "'Valor recibido%' ORDER BY IDCOMANDA",
                              factura);
         !rs.Eof(); rs.MoveNext())
        pagos << rs.Texto("NOMBREPRODUCTO") + "|" + QString::number(rs.Real("VALOR"));
    EXPECT_EQ(pagos, caso.pagosDespues);
    EXPECT_EQ(Anuladas(), 2 + pagosConValor);
    EXPECT_EQ(ComandasEnBuzon() - buzonAntes, filas) << "every row of the invoice queued once";
    EXPECT_EQ(r.TotalVentas(), Moneda(37000));
    EXPECT_EQ(dia().Saldo("7"), Moneda(37000)) << "the account is open again with the same value";
    EXPECT_EQ(Contar(db(), "ComanCyG WHERE NOMBREPRODUCTO = 'Descuentos en Ventas' AND IDFACTURA = ?", {numero}), 0)
        << "the invoice's discount goes with it";
}

INSTANTIATE_TEST_SUITE_P(
    Pagos, ReversionPorPago,
    ::testing::Values(
        CasoPago{"Efectivo", {DiaNegocio::Medio(0, "Efectivo", 37000)}, {}, {},
                 {"Valor recibido ventas..-37000|0"}},
        CasoPago{"Tarjeta", {DiaNegocio::Medio(1, "Tarjeta", 37000)}, {}, {}, {"Valor recibido ventas..-37000|0"}},
        CasoPago{"Mixto", {DiaNegocio::Medio(0, "Efectivo", 20000), DiaNegocio::Medio(1, "Tarjeta", 17000)}, {}, {},
                 {"Valor recibido ventas..-20000|0", "Valor recibido ventas..-17000|0"}},
        CasoPago{"ConPropina", {DiaNegocio::Medio(0, "Efectivo", 40700)}, Moneda(3700), {},
                 {"Valor recibido propinas..-3700|0", "Valor recibido ventas..-37000|0"}},
        CasoPago{"ConDescuento", {DiaNegocio::Medio(0, "Efectivo", 33000)}, {}, Moneda(4000),
                 {"Valor recibido ventas..-33000|0"}}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Both roads that undo a sale take its receivable off by the invoice: whoever it names (the
// invoice's customer may have been changed since) and whether a consumption or a courtesy. The
// receivable of another invoice stays.
TEST_F(Reversion, UndoingASaleTakesItsReceivableOffByInvoice) {
    struct Camino {
        const char* nombre;
        std::function<void(int)> deshacer;
    };
    const std::vector<Camino> caminos = {
        {"reversal", [](int f) { ASSERT_EQ(ReversionFactura().Reversar(f, {}), R::Hecho); }},
        {"staff consumption", [](int f) { ASSERT_TRUE(DAO_Comandas().ConvertirGastoPersonal(f, "Gasto Personal", false)); }},
    };
    for (const auto& camino : caminos)
        for (const char* concepto : {"Consumo Factura N° %1", "Cortesia Factura N° %1"})
            for (const int cliente : {44, 45}) {
                SCOPED_TRACE(std::string(camino.nombre) + " / " + concepto + " / " + std::to_string(cliente));
                db().Ejecutar("DELETE FROM CXPG");
                dia().Pedido("7", {{"201", 1}});
                const int factura = dia().PagarEfectivo("7");
                ASSERT_GT(factura, 0);
                db().Ejecutar("INSERT INTO CXPG (IDEMPLEADO, NOMBRE, VALOR, CONCEPTO, IDFACTURA, ESTADO) VALUES (?, 'Cliente', 6000, ?, ?, 'Pendiente')",
                              cliente, QString(concepto).arg(factura), QString::number(factura));
                db().Ejecutar("INSERT INTO CXPG (IDEMPLEADO, NOMBRE, VALOR, CONCEPTO, IDFACTURA, ESTADO) VALUES (44, 'Cliente', 900, ?, ?, 'Pendiente')",
                              QString(concepto).arg(factura + 1000), QString::number(factura + 1000));
                camino.deshacer(factura);
                EXPECT_EQ(Contar(db(), "CXPG WHERE IDFACTURA = ?", {QString::number(factura)}), 0) << "the debt of the undone sale is gone";
                EXPECT_EQ(Contar(db(), "CXPG"), 1) << "another invoice's debt stays";
                // The reopened account is paid again, or the consumption left the day.
                db().Ejecutar("DELETE FROM Comandas WHERE IDMESA = '7'");
            }
}

// The card that paid a reversed sale gets its money back, so paying the reopened account
// charges it once.
TEST_F(Reversion, APrepaidSaleGivesTheCardItsMoneyBack) {
    Abonar(Moneda(10000));
    dia().Pedido("7", {{"201", 1}});
    const int factura = PagarConTarjetaPrepago("7", Moneda(6000));
    ASSERT_GT(factura, 0);
    ASSERT_EQ(SaldoTarjeta(), Moneda(4000));
    db().Ejecutar("DELETE FROM COMUNICACIONES");

    ASSERT_EQ(ReversionFactura().Reversar(factura, {}), R::Hecho);
    EXPECT_EQ(SaldoTarjeta(), Moneda(10000));
    EXPECT_EQ(Contar(db(), "COMUNICACIONES WHERE TABLA = 11 AND FUNCION = 'E'"), 1) << "the voided debit is sent";

    ASSERT_GT(PagarConTarjetaPrepago("7", Moneda(6000)), 0);
    EXPECT_EQ(SaldoTarjeta(), Moneda(4000));
    EXPECT_EQ(Contar(db(), "CXPG WHERE IDEMPLEADO = ? AND VALOR < 0", {DAO_CxPg::kTerceroPrePago}), 1) << "the deposit stays";
}

// A receivable the customer already paid has its payment in the till: the invoice is not
// reversed, nothing changes, and the user is told why.
TEST_F(Reversion, AnInvoiceWhoseReceivableWasPaidIsNotReversed) {
    for (const char* concepto : {"Consumo Factura N° %1", "Cortesia Factura N° %1"}) {
        SCOPED_TRACE(concepto);
        dia().Pedido("7", {{"201", 1}});
        const int factura = dia().PagarEfectivo("7");
        db().Ejecutar("INSERT INTO CXPG (IDEMPLEADO, NOMBRE, VALOR, CONCEPTO, IDFACTURA, ESTADO) "
                      "VALUES (44, 'Cliente', 6000, ?, ?, 'Pendiente')",
                      QString(concepto).arg(factura), QString::number(factura));
        const long long entrada = db().Query("SELECT MAX(IDCOMANDA) AS N FROM CXPG").Entero("N");
        ASSERT_TRUE(DAO_CxPg().setCerrarRegistro(entrada, "Efectivo"));
        const auto antes = Foto(db()) + FilasTabla(db(), "CXPG", "IDCOMANDA");

        ReversionFactura r;
        EXPECT_EQ(r.Revisar(factura), R::VentaCobrada);
        EXPECT_EQ(r.Reversar(factura, {}), R::VentaCobrada);
        EXPECT_EQ(Foto(db()) + FilasTabla(db(), "CXPG", "IDCOMANDA"), antes);
        EXPECT_TRUE(r.TextoResultado(R::VentaCobrada).contains(QString("ya pagó la cuenta por cobrar de la factura %1").arg(factura)))
            << r.TextoResultado(R::VentaCobrada).toStdString();
    }
}

// The reply to the reversal's COMMIT is lost: the invoice's state tells whether the server kept
// it. Kept, the reversal is done and nothing is said; dropped, the retry the boundary offers
// reverses it once.
TEST_F(Reversion, AReversalWhoseCommitReplyWasLostIsCheckedAndDoneOnce) {
    using Perdida = MotorRespuestaPerdida::Perdida;
    for (const Perdida p : {Perdida::Guardada, Perdida::NoGuardada}) {
        SCOPED_TRACE(p == Perdida::Guardada ? "guardada" : "no guardada");
        const QString mesa = p == Perdida::Guardada ? "7" : "8";
        dia().Pedido(mesa, {{"101", 1}});
        const int factura = dia().PagarEfectivo(mesa);
        const long long anuladasAntes = Anuladas();
        auto motor = std::make_shared<MotorRespuestaPerdida>(db().motor());
        InstalarConexionBD(std::make_shared<clsConnAdmin>(motor, ruta()));
        motor->proxima = p;
        respondedor().registros.clear();
        respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Si)};
        R r = R::SinFactura;
        const bool ok = LimiteErrores::Ejecutar("FrmCFacturas", "ReversarPago", [&] { r = ReversionFactura().Reversar(factura, {}); });
        InstalarConexionBD(conexion_);
        EXPECT_TRUE(ok) << respondedor().Textos().join(u'|').toStdString();
        EXPECT_EQ(r, R::Hecho);
        EXPECT_EQ(motor->perdidas, 1);
        EXPECT_EQ(Anuladas() - anuladasAntes, 2) << "the line and the payment logged once";
        EXPECT_EQ(Filas(factura).filter("Bandeja Paisa|Pendiente").size(), 1);
        EXPECT_EQ(respondedor().registros.size(), p == Perdida::Guardada ? 0u : 1u);
    }
}

// What refuses a reversal changes nothing at all.
TEST_F(Reversion, RefusalsChangeNothing) {
    dia().Pedido("7", {{"101", 1}});
    const int factura = dia().PagarEfectivo("7");
    ReversionFactura r;

    SesionConDerechos({});
    auto antes = Foto(db());
    EXPECT_EQ(r.Reversar(factura, {}), R::SinDerecho);
    EXPECT_EQ(Foto(db()), antes);

    SesionConDerechos({"Reversar Facturas"});
    EXPECT_EQ(r.Reversar(factura + 50, {}), R::SinFactura);

    SegundaConfiguracion().EmailReversionFacturas = true;  // either switch asks for the reason
    EXPECT_EQ(r.Reversar(factura, "   "), R::SinJustificacion);
    EXPECT_EQ(r.TextoResultado(R::SinJustificacion), "Debe escribir una justificacion para reversar la factura");
    SegundaConfiguracion().EmailReversionFacturas = false;

    dia().Pedido("7", {{"201", 1}});
    antes = Foto(db());
    EXPECT_EQ(r.Reversar(factura, {}), R::MesaActiva);
    EXPECT_EQ(r.TextoResultado(R::MesaActiva), "Existe una mesa activa 7  Tenga Cuidado !");
    EXPECT_EQ(Foto(db()), antes);
}

// A counter account's number comes back for new customers: reopening an invoice onto an
// account that holds someone else's open order would merge the two bills.
TEST_F(Reversion, ACounterInvoiceIsRefusedWhileItsAccountHoldsAnOpenOrder) {
    dia().Pedido("M12", {{"201", 1}});
    const int factura = dia().PagarEfectivo("M12");
    dia().Pedido("M12", {{"101", 1}});
    EXPECT_EQ(ReversionFactura().Reversar(factura, {}), R::MesaActiva);
}

TEST_F(Reversion, ASecondReversalOfTheSameInvoiceIsRefused) {
    dia().Pedido("7", {{"101", 1}});
    const int factura = dia().PagarEfectivo("7");
    ASSERT_EQ(ReversionFactura().Reversar(factura, {}), R::Hecho);
    // The reopened order is paid again under a new number; the old one stays reversed.
    db().Ejecutar("DELETE FROM Comandas WHERE IDMESA = '7' AND ESTADO = 'Pendiente'");
    const auto antes = Foto(db());
    EXPECT_EQ(ReversionFactura().Reversar(factura, {}), R::NoPagada);
    EXPECT_EQ(Foto(db()), antes);
}

TEST_F(Reversion, AJustifiedReversalLogsAndMailsTheReason) {
    SegundaConfiguracion().JustificacionReversiones = true;
    dia().Pedido("7", {{"101", 1}});
    const int factura = dia().PagarEfectivo("7");
    ASSERT_EQ(ReversionFactura().Reversar(factura, "Cliente se quejó del plato"), R::Hecho);
    auto j = db().Query("SELECT NOMBREPRODUCTO, VALOR, CONCEPTO, RESPONSABLE, IDFACTURA FROM CORRECCIONES "
                        "WHERE ESTADO = 'Justificacion - Factura Anulada'");
    ASSERT_FALSE(j.Eof());
    EXPECT_EQ(j.Texto("NOMBREPRODUCTO"), "Cliente se quejó del plato");
    EXPECT_EQ(j.Real("VALOR"), 25000);
    EXPECT_EQ(j.Texto("CONCEPTO"), "Justificacion");
    EXPECT_EQ(j.Texto("RESPONSABLE"), "ANA");
    EXPECT_EQ(j.Entero("IDFACTURA"), factura);
    EXPECT_EQ(Contar(db(), "COMUNICACIONES WHERE CAMPO1 = 'Factura Anulada' AND CAMPO3 = 'Cliente se quejó del plato'"), 1);
}

// Two stations reversing one invoice at once: the second waits for the first and then finds it
// reversed, so the lines are reopened and the payments voided once.
TEST_F(Reversion, TwoStationsReversingOneInvoiceOneWins) {
    dia().Pedido("7", {{"101", 1}});
    const int factura = dia().PagarEfectivo("7");
    clsConnAdmin otra;
    otra.direccionDb(ruta());
    ASSERT_TRUE(otra.conectar());
    R segunda = R::Hecho;
    std::thread estacion;
    {
        auto tx = db().Transaccion();
        ASSERT_EQ(ReversionFactura().Reversar(factura, {}), R::Hecho);
        estacion = std::thread([&] {
            UnidadDelDia tx2(otra);
            segunda = ReversionFactura().Reclamar(otra, factura);
        });
        EXPECT_TRUE(EsperarEstacionEnEspera(ruta()));
        tx.confirmar();
    }
    estacion.join();
    otra.desconectar();
    EXPECT_EQ(segunda, R::NoPagada);
    EXPECT_EQ(Anuladas(), 2) << "one line and one payment logged once";
}

// A reversal and a new order on its table at once, at two stations: the order waits for the
// reversal and joins the reopened account, so the table keeps one account under one number, is
// paid afterwards whole, and the day closes.
TEST_F(Reversion, AReversalAndANewOrderOnItsTableAtOnceLeaveOneAccountThatIsPaid) {
    dia().Pedido("7", {{"101", 1}});
    const int factura = dia().PagarEfectivo("7");
    clsConnAdmin otra;
    otra.direccionDb(ruta());
    ASSERT_TRUE(otra.conectar());
    std::thread estacion;
    QString error;
    {
        auto tx = db().Transaccion();
        ASSERT_EQ(ReversionFactura().Reversar(factura, {}), R::Hecho);
        estacion = std::thread([&] {
            clsComandas l;
            l.CodigoAB = "201";
            l.NombreProducto = "Limonada";
            l.Negocio = "Bar";
            l.cantidad = -1;
            l.valor = 6000;
            l.BImp = 6000;
            l.Mesero = "ANA";
            l.idComandServer = 1;
            std::vector<clsAcompanamientos> ninguno;
            try {
                DAO_Comandas(otra).setCuentaMesa({l}, "7", ninguno);
            } catch (const std::exception& e) {
                error = QString::fromUtf8(e.what());
            }
        });
        // The order waits for the reversal, on a server as on the embedded file.
        EXPECT_TRUE(EsperarEstacionEnEspera(ruta()));
        tx.confirmar();
    }
    estacion.join();
    otra.desconectar();
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(Contar(db(), "(SELECT DISTINCT IDFACTURA FROM Comandas WHERE IDMESA = '7' AND ESTADO = 'Pendiente') x"), 1);
    EXPECT_EQ(dia().Saldo("7"), Moneda(31000));
    EXPECT_GT(dia().PagarEfectivo("7"), 0) << respondedor().Textos().join('|').toStdString();
    EXPECT_EQ(Contar(db(), "Comandas WHERE ESTADO = 'Pendiente'"), 0);
    const auto cierre = CierreDia(db()).Ejecutar(false);
    EXPECT_TRUE(cierre.ok) << cierre.error.toStdString();
}

// A courtesy invoice carries no payment value: its lines reopen at their value of 0 and nothing
// is logged for its payment rows.
TEST_F(Reversion, ACourtesyInvoiceReopensItsLinesWithoutPaymentsToVoid) {
    dia().Pedido("7", {{"201", 1}});
    const int factura = dia().PagarEfectivo("7");
    DAO_Comandas().RegistrarCortesia(factura);
    ASSERT_EQ(ReversionFactura().Reversar(factura, {}), R::Hecho);
    EXPECT_EQ(Filas(factura).filter("Limonada|Pendiente").size(), 1) << Filas(factura).join('\n').toStdString();
    EXPECT_EQ(Anuladas(), 1) << "the line only: the payment rows were already 0";
}

// A refused write at any statement of the reversal leaves every table exactly as it was.
struct Falla {
    const char* nombre;
    const char* tabla;
    const char* operacion;
    const char* condicion;
};

void PrintTo(const Falla& f, std::ostream* os) { *os << f.nombre; }

class ReversionFallida : public Reversion, public ::testing::WithParamInterface<Falla> {};

TEST_P(ReversionFallida, LeavesEverythingAsItWas) {
    const Falla& f = GetParam();
    SegundaConfiguracion().JustificacionReversiones = true;
    dia().Pedido("7", {{"101", 1}, {"201", 1}});
    const int factura = dia().Pagar("7", {DiaNegocio::Medio(0, "Efectivo", 27000)}, {}, Moneda(4000));
    db().Ejecutar("INSERT INTO CXPG (IDEMPLEADO, NOMBRE, VALOR, CONCEPTO, IDFACTURA, ESTADO) VALUES (44, 'Cliente', 1, ?, ?, 'Pendiente')",
                  QString("Consumo Factura N° %1").arg(factura), QString::number(factura));
    Abonar(Moneda(30000));
    Moneda consumo(1000);
    DAO_CxPg().RegistrarDebito(DAO_CxPg::kTerceroPrePago, "ANA", consumo, kTarjeta, "ND", QString::number(factura));
    RechazarEscrituras(f.tabla, f.operacion, f.condicion);
    const auto antes = Foto(db()) + FilasTabla(db(), "CXPG", "IDCOMANDA");
    EXPECT_ANY_THROW(ReversionFactura().Reversar(factura, "motivo"));
    EXPECT_EQ(Foto(db()) + FilasTabla(db(), "CXPG", "IDCOMANDA"), antes);
}

INSTANTIATE_TEST_SUITE_P(
    EnCadaPaso, ReversionFallida,
    ::testing::Values(Falla{"PrimerRegistro", "CORRECCIONES", "INSERT", ""},
                      Falla{"Justificacion", "CORRECCIONES", "INSERT", "NEW.CONCEPTO = 'Justificacion'"},
                      Falla{"Pago", "Comandas", "UPDATE", "NEW.VALOR = 0 AND OLD.VALOR <> 0"},
                      Falla{"UltimaLinea", "Comandas", "UPDATE", "NEW.NOMBREPRODUCTO = 'Limonada' AND NEW.ESTADO = 'Pendiente'"},
                      Falla{"Buzon", "COMUNICACIONES", "INSERT", ""},
                      Falla{"Correo", "COMUNICACIONES", "INSERT", "NEW.CAMPO1 = 'Factura Anulada'"},
                      Falla{"Descuento", "ComanCyG", "DELETE", ""},
                      Falla{"Cartera", "CXPG", "DELETE", ""},
                      Falla{"PrePago", "CXPG", "DELETE", "OLD.IDEMPLEADO = 2"}),
    [](const auto& info) { return std::string(info.param.nombre); });

} // namespace
