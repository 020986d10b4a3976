// A COMMIT whose reply was lost: what was stored is looked up before anything is said, the work
// the commit implies is finished when it was stored, and a retry never stores anything twice.
#include "PruebaCuenta.h"

#include "base/LimiteErrores.h"
#include "fixtures/MotorRespuestaPerdida.h"
#include "orders/DAO_Comandas.h"
#include "pos/EnvioPedido.h"
#include "pos/FacturacionCuenta.h"
#include "printing/PruebaImpresion.h"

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
