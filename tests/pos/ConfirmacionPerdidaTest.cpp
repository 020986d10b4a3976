// A COMMIT whose reply was lost: what was stored is looked up before anything is said, the work
// the commit implies is finished when it was stored, and a retry never stores anything twice.
#include "PruebaCuenta.h"

#include "base/LimiteErrores.h"
#include "fixtures/MotorCaidaTrasConfirmar.h"
#include "fixtures/MotorRespuestaPerdida.h"
#include "base/ConexionEstacion.h"
#include "orders/DAO_Comandas.h"
#include "pos/EnvioPedido.h"
#include "pos/FacturacionCuenta.h"
#include "printing/PruebaImpresion.h"
#include "session/SesionPrueba.h"

#include "invoices/ReversionFactura.h"

namespace {

using Perdida = MotorRespuestaPerdida::Perdida;

class ConfirmacionPerdida : public PruebaImpresion {
protected:
    void SetUp() override {
        PruebaImpresion::SetUp();
        dia().Producto(QStringLiteral("101"), QStringLiteral("Bandeja"), 25000).Producto(QStringLiteral("201"), QStringLiteral("Limonada"), 6000);
        motor = std::make_shared<MotorRespuestaPerdida>(db().motor());
        red = std::make_unique<clsConnAdmin>(motor, ruta());
    }
    void TearDown() override {
        red.reset();
        PruebaImpresion::TearDown();
    }
    long long Lineas(const QString& mesa) {
        return Contar(db(), QStringLiteral("Comandas WHERE IDMESA = ? AND CONCEPTO = 'Ventas'"), {mesa});
    }
    long long Pagos(const QString& mesa) {
        return Contar(db(), QStringLiteral("Comandas WHERE IDMESA = ? AND CONCEPTO = 'Caja Recibido'"), {mesa});
    }
    std::vector<clsComandas> Pedido() {
        clsComandas l;
        l.CodigoAB = QStringLiteral("101");
        l.NombreProducto = QStringLiteral("Bandeja");
        l.cantidad = -1;
        l.valor = 25000;
        return {l};
    }
    int PagarEnRed(const QString& mesa) {
        RegFactura f;
        f.Mesa = mesa;
        f.Pagos = {DiaNegocio::Medio(0, QStringLiteral("Efectivo"), 25000)};
        f.Total = 25000;
        return DAO_Comandas(*red).CancelarCuenta(f);
    }

    std::shared_ptr<MotorRespuestaPerdida> motor;
    std::unique_ptr<clsConnAdmin> red;
};

TEST_F(ConfirmacionPerdida, AnOrderIsStoredOnceWhateverTheServerKept) {
    for (const Perdida p : {Perdida::Guardada, Perdida::NoGuardada}) {
        const QString mesa = p == Perdida::Guardada ? QStringLiteral("7") : QStringLiteral("8");
        std::vector<clsAcompanamientos> acomp;
        motor->proxima = p;
        // Sent through the boundary, as the screens do; Sí to the retry it may offer.
        respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Si)};
        const bool ok = LimiteErrores::Ejecutar(QStringLiteral("frmPedido"), QStringLiteral("Enviar"),
                                                [&] { DAO_Comandas(*red).setCuentaMesa(Pedido(), mesa, acomp); });
        EXPECT_TRUE(ok) << respondedor().Textos().join(u'|').toStdString();
        EXPECT_EQ(motor->perdidas, p == Perdida::Guardada ? 1 : 2);
        EXPECT_EQ(Lineas(mesa), 1) << "never twice";
        // Stored: nothing to say. Not stored: the retry was offered, and it was safe.
        EXPECT_EQ(respondedor().registros.size(), p == Perdida::Guardada ? 0u : 1u);
        respondedor().registros.clear();
    }
}

TEST_F(ConfirmacionPerdida, APaymentTheServerKeptIsReportedAsDone) {
    dia().Pedido(QStringLiteral("7"), {{QStringLiteral("101"), 1}});
    const int siguiente = DAO_Comandas(db()).getIdFacturaActual();
    motor->proxima = Perdida::Guardada;
    EXPECT_EQ(PagarEnRed(QStringLiteral("7")), siguiente) << "the drawer and the invoice follow a stored payment";
    EXPECT_EQ(Pagos(QStringLiteral("7")), 1);
    EXPECT_TRUE(respondedor().registros.empty()) << respondedor().Textos().join(u'|').toStdString();
}

TEST_F(ConfirmacionPerdida, APaymentTheServerDroppedIsALostConnectionAndTheRetryPaysOnce) {
    dia().Pedido(QStringLiteral("7"), {{QStringLiteral("101"), 1}});
    const int siguiente = DAO_Comandas(db()).getIdFacturaActual();
    motor->proxima = Perdida::NoGuardada;
    try {
        PagarEnRed(QStringLiteral("7"));
        FAIL() << "a payment that was not stored was reported as done";
    } catch (const plataforma::ErrorBD& e) {
        EXPECT_TRUE(plataforma::EsConexionPerdida(e)) << e.numero();
    }
    EXPECT_EQ(Pagos(QStringLiteral("7")), 0);
    EXPECT_EQ(PagarEnRed(QStringLiteral("7")), siguiente) << "the number was given back with the rollback";
    EXPECT_EQ(Pagos(QStringLiteral("7")), 1);
}

// A new counter sale of one line, its cash payment confirmed as the payment screen does.
struct VentaMostrador {
    EnvioPedido envio;
    FacturacionCuenta facturacion;
    ModeloCuenta cuenta;
    CobroCuenta cobro{CobroCuenta::Modo::FilaPorMonto};
    EstadoCuenta estado;
    DatosCobro datos;

    explicit VentaMostrador(clsConnAdmin& c) : envio(c), facturacion(c, envio) {}
    bool Confirmar(RespondedorGuion& r) {
        LineaCuenta l = Linea(QStringLiteral("Bandeja"), 1, 25000);
        l.CodigoAB = QStringLiteral("101");
        l.Fila = 1;
        cuenta.Agregar(l);
        cobro.Iniciar(25000, 0);
        cobro.ElegirMedio(0, QStringLiteral("Efectivo"));
        cobro.RegistrarValorPago(25000);
        r.respuestas = {true, true};
        return cobro.Confirmar();
    }
};

// A new counter sale whose commit was lost unstored keeps its lines as unsent: the retry
// writes them, instead of billing an account that does not exist.
TEST_F(ConfirmacionPerdida, ANewSaleWhoseCommitWasLostKeepsItsLinesUnsent) {
    VentaMostrador venta(*red);
    ASSERT_TRUE(venta.Confirmar(respondedor()));
    auto& [envio, facturacion, cuenta, cobro, estado, datos] = venta;
    motor->proxima = Perdida::NoGuardada;
    EXPECT_THROW(facturacion.FacturarCuenta(cuenta, cobro, datos, estado), plataforma::ErrorBD);
    EXPECT_EQ(cuenta.NoEnviadas().size(), 1u);
    EXPECT_TRUE(EsCuentaNueva(estado.MesaActual));
    const int n = facturacion.FacturarCuenta(cuenta, cobro, datos, estado);
    ASSERT_GT(n, 0);
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE CONCEPTO = 'Ventas'")), 1) << "written once";
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE CONCEPTO = 'Caja Recibido' AND IDFACTURA = ?"), {n}), 1);
}

// A new counter sale whose commit was kept but its reply lost is told as done under the number
// its lines carry (on a server it is taken in that very commit), and is not written again.
TEST_F(ConfirmacionPerdida, ANewSaleWhoseCommitWasKeptIsDoneUnderItsNumber) {
    VentaMostrador venta(*red);
    ASSERT_TRUE(venta.Confirmar(respondedor()));
    auto& [envio, facturacion, cuenta, cobro, estado, datos] = venta;
    const int siguiente = DAO_Comandas(db()).getIdFacturaActual();
    motor->proxima = Perdida::Guardada;
    EXPECT_EQ(facturacion.FacturarCuenta(cuenta, cobro, datos, estado), siguiente);
    EXPECT_EQ(motor->perdidas, 1);
    EXPECT_EQ(facturacion.UltimaFactura, siguiente);
    EXPECT_TRUE(cuenta.NoEnviadas().empty());
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE CONCEPTO = 'Ventas' AND IDFACTURA = ?"), {siguiente}), 1);
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE CONCEPTO = 'Caja Recibido' AND IDFACTURA = ?"), {siguiente}), 1);
}

// When nobody can tell whether the work was kept, the user is told so and no retry is offered.
TEST_F(ConfirmacionPerdida, AnUnknownResultIsNeverRetriedBlindly) {
    int veces = 0;
    respondedor().respuestas = {true};
    EXPECT_FALSE(LimiteErrores::Ejecutar(QStringLiteral("frmPedido"), QStringLiteral("Pagar"), [&] {
        ++veces;
        throw plataforma::ErrorBD(plataforma::ErrConfirmacionIncierta, QStringLiteral("sin respuesta"));
    }));
    EXPECT_EQ(veces, 1);
    ASSERT_EQ(respondedor().registros.size(), 1u);
    EXPECT_TRUE(respondedor().registros[0].texto.contains(QStringLiteral("No se sabe si la operación quedó guardada")));
}

} // namespace

namespace {

// The server stops right after a unit's COMMIT: the unit is stored whole, and every read or print
// that was to follow it fails. The station's connection is the stand-in's, as the boundary sees it.
class CaidaTrasConfirmar : public PruebaImpresion {
protected:
    void SetUp() override {
        PruebaImpresion::SetUp();
        dia().Producto(QStringLiteral("101"), QStringLiteral("Bandeja"), 25000);
        // The bill prints when it is paid, and the drawer opens for cash: both follow the commit.
        Estado().ImprimirAlGrabar = QStringLiteral("Aplica");
        Estado().NumeroCopiasFacturas = 1;
        Estado().AbrirCajonPorPagoEfectivo = true;
        // The test's own connection keeps the engine; the stand-in only borrows it.
        motor = std::make_shared<MotorCaidaTrasConfirmar>(std::shared_ptr<plataforma::MotorBD>(&db().motor(), [](plataforma::MotorBD*) {}));
        red = std::make_shared<clsConnAdmin>(motor, ruta());
        InstalarConexionBD(red);
    }
    void TearDown() override {
        InstalarConexionBD(conexion_);
        red.reset();
        PruebaImpresion::TearDown();
    }
    long long Ventas() { return Contar(db(), QStringLiteral("Comandas WHERE CONCEPTO = 'Caja Recibido'")); }
    // The payment through the boundary, the server gone right after its commit; "Sí" to whatever
    // is asked: a retry offered would sell it again.
    void PagarYCaer(FacturacionCuenta& facturacion, ModeloCuenta& cuenta, CobroCuenta& cobro, DatosCobro& datos, EstadoCuenta& estado) {
        respondedor().registros.clear();
        respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Si), static_cast<int>(RespuestaMensaje::Si)};
        motor->CaerTrasProximoCommit();
        LimiteErrores::Ejecutar(QStringLiteral("frmPedido"), QStringLiteral("Pagar"),
                                [&] { facturacion.FacturarCuenta(cuenta, cobro, datos, estado); });
        EXPECT_TRUE(motor->Caido());
    }
    // What the user was told, and that no question offered to run the stored work again.
    void ComprobarDichoGuardado() {
        const QString dicho = respondedor().Textos().join(u'|');
        EXPECT_TRUE(dicho.contains(QStringLiteral("quedó guardada"))) << dicho.toStdString();
        EXPECT_FALSE(dicho.contains(QStringLiteral("no se guardó nada"))) << dicho.toStdString();
        EXPECT_FALSE(dicho.contains(QStringLiteral("intentarlo de nuevo"))) << dicho.toStdString();
    }

    std::shared_ptr<MotorCaidaTrasConfirmar> motor;
    std::shared_ptr<clsConnAdmin> red;
};

TEST_F(CaidaTrasConfirmar, ACounterSaleStoredBeforeTheServerStoppedIsToldStoredAndNeverSoldAgain) {
    VentaMostrador venta(*red);
    ASSERT_TRUE(venta.Confirmar(respondedor()));
    auto& [envio, facturacion, cuenta, cobro, estado, datos] = venta;
    PagarYCaer(facturacion, cuenta, cobro, datos, estado);
    EXPECT_EQ(Ventas(), 1);
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE CONCEPTO = 'Ventas'")), 1);
    ComprobarDichoGuardado();
    EXPECT_TRUE(cuenta.NoEnviadas().empty()) << "its lines are the stored sale's, not lines to send again";
    // The server is back and the cashier taps the payment again: nothing more is sold.
    motor->Restablecer();
    respondedor().registros.clear();
    LimiteErrores::Ejecutar(QStringLiteral("frmPedido"), QStringLiteral("Pagar"),
                            [&] { facturacion.FacturarCuenta(cuenta, cobro, datos, estado); });
    EXPECT_EQ(Ventas(), 1);
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE CONCEPTO = 'Ventas'")), 1);
}

TEST_F(CaidaTrasConfirmar, ATablePaymentStoredBeforeTheServerStoppedIsToldStoredOnce) {
    dia().Pedido(QStringLiteral("7"), {{QStringLiteral("101"), 1}});
    EnvioPedido envio(*red);
    FacturacionCuenta facturacion(*red, envio);
    ModeloCuenta cuenta;
    auto rs = db().Query(QStringLiteral("SELECT IDCOMANDA, NOMBREPRODUCTO, VALOR FROM Comandas WHERE IDMESA = '7'"));
    for (; !rs.Eof(); rs.MoveNext()) {
        LineaCuenta l = Linea(rs.Texto(QStringLiteral("NOMBREPRODUCTO")), 1, Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR"))));
        l.IdComanda = rs.Entero(QStringLiteral("IDCOMANDA"));
        cuenta.Agregar(l);
    }
    CobroCuenta cobro{CobroCuenta::Modo::FilaPorMonto};
    EstadoCuenta estado;
    estado.MesaActual = QStringLiteral("7");
    DatosCobro datos;
    cobro.Iniciar(25000, 0);
    cobro.ElegirMedio(0, QStringLiteral("Efectivo"));
    cobro.RegistrarValorPago(25000);
    respondedor().respuestas = {true, true};
    ASSERT_TRUE(cobro.Confirmar());
    PagarYCaer(facturacion, cuenta, cobro, datos, estado);
    EXPECT_EQ(Ventas(), 1);
    ComprobarDichoGuardado();
}

} // namespace

namespace {

// An action that reads or prints after its commit, as its screen runs it: `preparar` makes what it
// needs on the test's own connection and returns the action; `guardadas` counts the rows that
// say the action was stored.
struct AccionTrasConfirmar {
    const char* nombre;
    std::function<std::function<void()>(DiaNegocio&)> preparar;
    const char* guardadas;
};

const AccionTrasConfirmar kAccionesTrasConfirmar[] = {
    // The void copy is read and printed once the reversal is kept, as the invoices screen does.
    {"reversion de un pago",
     [](DiaNegocio& dia) -> std::function<void()> {
         dia.Pedido(QStringLiteral("9"), {{QStringLiteral("101"), 1}});
         const int factura = dia.PagarEfectivo(QStringLiteral("9"));
         return [factura] {
             ReversionFactura r;
             if (r.Reversar(factura, {}) != ReversionFactura::Resultado::Hecho) throw std::runtime_error("no reversada");
             r.ImprimirAnulada(factura, {});
         };
     },
     "Comandas WHERE IDMESA = '9' AND CONCEPTO = 'Ventas' AND ESTADO = 'Pendiente'"},
};

void PrintTo(const AccionTrasConfirmar& a, std::ostream* os) { *os << a.nombre; }

class AccionCaidaTrasConfirmar : public CaidaTrasConfirmar, public ::testing::WithParamInterface<AccionTrasConfirmar> {};

TEST_P(AccionCaidaTrasConfirmar, IsStoredOnceToldStoredAndNeverOfferedAgain) {
    const AccionTrasConfirmar& caso = GetParam();
    SesionConDerechos({"Reversar Facturas"}, 0, QStringLiteral("ANA"));
    const auto accion = caso.preparar(dia());
    const long long antes = Contar(db(), QString::fromUtf8(caso.guardadas));
    respondedor().registros.clear();
    // "Sí" to whatever is asked: a retry offered would run it again.
    for (int i = 0; i < 4; ++i) respondedor().respuestas.push_back(static_cast<int>(RespuestaMensaje::Si));
    int veces = 0;
    motor->CaerTrasProximoCommit();
    LimiteErrores::Ejecutar(QStringLiteral("Pantalla"), QStringLiteral("Accion"), [&] {
        ++veces;
        accion();
    });
    EXPECT_TRUE(motor->Caido()) << "the action committed";
    EXPECT_GT(motor->rechazadas, 0) << "something read or printed after the commit";
    EXPECT_EQ(veces, 1);
    EXPECT_GT(Contar(db(), QString::fromUtf8(caso.guardadas)), antes) << "stored";
    ComprobarDichoGuardado();
}

INSTANTIATE_TEST_SUITE_P(Acciones, AccionCaidaTrasConfirmar, ::testing::ValuesIn(kAccionesTrasConfirmar),
                         [](const ::testing::TestParamInfo<AccionTrasConfirmar>& i) { return std::to_string(i.index); });

} // namespace
