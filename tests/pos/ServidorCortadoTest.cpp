// Counter sales on a server whose connection breaks at the commit, through a proxy of the test's
// own, while another station sells on the same numbers: a sale told stored is stored, once; a
// sale told failed is not stored; the retry the user accepts stores it once; and when nobody can
// tell, the user is told so and nothing is tried again.
#include "PruebaCuenta.h"
#include "fixtures/ProxyPostgres.h"

#include "base/ConexionEstacion.h"
#include "base/LimiteErrores.h"
#include "orders/DAO_Comandas.h"
#include "platform/ErrorBD.h"
#include "platform/MotorPostgres.h"
#include "pos/EnvioPedido.h"
#include "printing/PruebaImpresion.h"

namespace {

using Falla = ProxyPostgres::Falla;
const QString kEstacion = QStringLiteral("ESTACION CORTADA");

class ServidorCortado : public PruebaImpresion {
protected:
    void SetUp() override {
        PruebaImpresion::SetUp();
        if (!plataforma::EsUriPostgres(ruta())) GTEST_SKIP() << "a connection to a server breaks; the embedded file has none";
        dia().Producto(QStringLiteral("101"), QStringLiteral("Bandeja"), 25000).Producto(QStringLiteral("201"), QStringLiteral("Limonada"), 6000);
        proxy = std::make_unique<ProxyPostgres>(ruta());
        auto motor = std::make_shared<plataforma::MotorPostgres>();
        motor->abrir(proxy->uri(), kEstacion);
        estacion = std::make_shared<clsConnAdmin>(motor, proxy->uri());
        otra = std::make_shared<clsConnAdmin>();
        otra->direccionDb(ruta());
        ASSERT_TRUE(otra->conectar());
        envio = std::make_unique<EnvioPedido>(*estacion);
        facturacion = std::make_unique<FacturacionCuenta>(*estacion, *envio);
        envioOtra = std::make_unique<EnvioPedido>(*otra);
        facturacionOtra = std::make_unique<FacturacionCuenta>(*otra, *envioOtra);
        InstalarConexionBD(estacion);
    }
    void TearDown() override {
        facturacion.reset();
        envio.reset();
        facturacionOtra.reset();
        envioOtra.reset();
        InstalarConexionBD(conexion_);
        if (estacion) estacion->desconectar();
        if (otra) otra->desconectar();
        proxy.reset();
        PruebaImpresion::TearDown();
    }

    struct Venta {
        bool dicha = false;  // the screen went on as after a stored sale
        int n = 0;
    };
    // A counter sale at the station, through the error boundary as the screen runs it; the user
    // answers Sí to every retry offered.
    Venta Vender() {
        Venta v;
        VentaEnPantalla pantalla(respondedor());
        // Only what the sale itself tells is kept (the payment's confirmation was asked above).
        respondedor().registros.clear();
        for (int i = 0; i < 4; ++i) respondedor().respuestas.push_back(static_cast<int>(RespuestaMensaje::Si));
        v.dicha = LimiteErrores::Ejecutar(QStringLiteral("frmPedido"), QStringLiteral("Pagar"), [&] { v.n = pantalla.Facturar(*facturacion); }) &&
                  v.n > 0;
        respondedor().respuestas.clear();
        return v;
    }
    // The other station's counter sale, on its own connection: it takes the next free numbers.
    int VenderEnOtra() {
        // What the station was told and will answer is its own: the other station's are set aside.
        const auto respuestas = respondedor().respuestas;
        const auto registros = respondedor().registros;
        InstalarConexionBD(otra);
        VentaEnPantalla pantalla(respondedor());
        const int n = pantalla.Facturar(*facturacionOtra);
        InstalarConexionBD(estacion);
        respondedor().respuestas = respuestas;
        respondedor().registros = registros;
        return n;
    }
    // The station's session ends on the server, as when the server restarts or an administrator ends it.
    void TerminarSesionEstacion() {
        otra->Query(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = ?"), kEstacion);
        for (int i = 0; i < 200; ++i) {
            if (otra->Query(QStringLiteral("SELECT 1 FROM pg_stat_activity WHERE application_name = ?"), kEstacion).Eof()) return;
            QThread::msleep(10);
        }
        ADD_FAILURE() << "the station's session did not end";
    }
    long long Filas(const QString& donde, const QVariantList& valores = {}) { return Contar(*otra, donde, valores); }
    // Every sale stored: its two lines and its payment under one account and one number, once.
    void ComprobarVentas(long long ventas) {
        EXPECT_EQ(Filas(QStringLiteral("Comandas WHERE CONCEPTO = 'Ventas'")), 2 * ventas);
        EXPECT_EQ(Filas(QStringLiteral("Comandas WHERE CONCEPTO = 'Caja Recibido'")), ventas);
        EXPECT_EQ(Filas(QStringLiteral("Comandas WHERE CONCEPTO = 'Ventas' AND ESTADO <> 'Cancelado'")), 0);
        EXPECT_EQ(Filas(QStringLiteral("(SELECT IDFACTURA FROM Comandas WHERE CONCEPTO = 'Ventas' GROUP BY IDFACTURA HAVING "
                                       "COUNT(*) <> 2 OR COUNT(DISTINCT IDMESA) <> 1) x")),
                  0);
    }
    void ComprobarDicha(const Venta& v) {
        ASSERT_GT(v.n, 0);
        EXPECT_EQ(Filas(QStringLiteral("Comandas WHERE IDFACTURA = ? AND CONCEPTO = 'Ventas' AND ESTADO = 'Cancelado'"), {v.n}), 2);
        EXPECT_EQ(Filas(QStringLiteral("Comandas WHERE IDFACTURA = ? AND CONCEPTO = 'Caja Recibido'"), {v.n}), 1);
    }

    std::unique_ptr<ProxyPostgres> proxy;
    std::shared_ptr<clsConnAdmin> estacion, otra;
    std::unique_ptr<EnvioPedido> envio, envioOtra;
    std::unique_ptr<FacturacionCuenta> facturacion, facturacionOtra;
};

// The station's third counter sale in a row goes on the numbers it foresees; the connection
// breaks at its COMMIT while the other station sells on those same numbers.
TEST_F(ServidorCortado, ASaleToldStoredIsStoredOnceAndOneToldFailedIsNotStored) {
    struct Caso {
        const char* nombre;
        Falla falla;
        bool terminaSesion;     // the station's session ends on the server (cut off, or ended by it)
        bool sinServidor;       // no connection can be made for the check: nobody can tell
        bool guardadaSinReintento;  // the station's first try was kept by the server
        bool reinicio;          // the server is away for a moment afterwards, as while it restarts
    };
    const std::vector<Caso> casos = {
        // The other station sells on the numbers foreseen, while the station's unit is open on the server.
        {"corte antes del COMMIT", Falla::CortarAntesDeCommit, true, false, false, false},
        {"el servidor termina la sesión antes del COMMIT", Falla::AntesDeCommit, true, false, false, false},
        {"el servidor se reinicia antes del COMMIT", Falla::AntesDeCommit, true, false, false, true},
        // The other station sells once the server kept the station's sale: on the next numbers.
        {"respuesta al COMMIT perdida", Falla::PerderRespuestaCommit, false, false, true, false},
        {"respuesta perdida y el servidor se reinicia", Falla::PerderRespuestaCommit, true, false, true, true},
        {"confirmación incierta", Falla::PerderRespuestaCommit, false, true, true, false},
    };
    long long ventas = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Two sales in a row: the third is foreseen.
        for (int i = 0; i < 2; ++i) {
            const Venta v = Vender();
            ASSERT_TRUE(v.dicha) << respondedor().Textos().join(u'|').toStdString();
            ++ventas;
        }
        respondedor().registros.clear();
        int deLaOtra = 0;
        proxy->FallarProximoCommit(c.falla, [&] {
            // Its unit is gone from the server before the other station sells on its numbers.
            if (c.terminaSesion) TerminarSesionEstacion();
            deLaOtra = VenderEnOtra();
            if (c.sinServidor) proxy->RechazarConexiones(true);
            // The station's check finds the server back within its few seconds of asking.
            if (c.reinicio) proxy->RechazarConexionesDurante(1500);
        });
        const Venta v = Vender();
        proxy->RechazarConexiones(false);
        ASSERT_TRUE(proxy->FalloDelPaso().isEmpty()) << proxy->FalloDelPaso().toStdString();
        EXPECT_EQ(proxy->Fallados(), static_cast<int>(&c - casos.data()) + 1) << "the COMMIT met its failure";
        ASSERT_GT(deLaOtra, 0) << "the other station sold";
        ++ventas;  // the other station's
        const QStringList dichos = respondedor().Textos();
        if (c.sinServidor) {
            // Stored, but nobody could tell: the user is told so once, and nothing is tried again.
            EXPECT_FALSE(v.dicha);
            ASSERT_EQ(dichos.size(), 1) << dichos.join(u'|').toStdString();
            EXPECT_TRUE(dichos[0].contains(QStringLiteral("No se sabe si la operación quedó guardada"))) << dichos[0].toStdString();
            ++ventas;
            ComprobarVentas(ventas);
            continue;
        }
        // Told stored: stored once, under its own number, not the other station's.
        EXPECT_TRUE(v.dicha) << dichos.join(u'|').toStdString();
        ASSERT_NO_FATAL_FAILURE(ComprobarDicha(v));
        EXPECT_NE(v.n, deLaOtra);
        ++ventas;
        if (c.guardadaSinReintento) {
            EXPECT_TRUE(dichos.isEmpty()) << dichos.join(u'|').toStdString();
        } else {
            // One message, in Spanish, with its retry; "Sí" stored the sale once.
            ASSERT_EQ(dichos.size(), 1) << dichos.join(u'|').toStdString();
            EXPECT_TRUE(dichos[0].startsWith(QStringLiteral("Se perdió la conexión con la base de datos."))) << dichos[0].toStdString();
            EXPECT_FALSE(dichos[0].contains(QStringLiteral("FATAL"))) << dichos[0].toStdString();
        }
        ComprobarVentas(ventas);
    }
}

} // namespace

namespace {

// A server stopping fast may answer a COMMIT it already kept with the session's end (FATAL
// 57P01), read while the connection still looks alive: that answer says nothing of the outcome,
// so the unit's key decides. A sale kept is told done and never sold again; one not kept is told
// lost, and the retry the user accepts stores it once.
TEST_F(ServidorCortado, ACommitAnsweredByTheServersFarewellIsDecidedByWhatTheServerKept) {
    struct Caso {
        const char* nombre;
        Falla falla;
        bool guardada;
    };
    const std::vector<Caso> casos = {
        {"despedida tras un COMMIT guardado", Falla::DespedidaTrasCommit, true},
        {"despedida sin COMMIT", Falla::DespedidaSinCommit, false},
    };
    long long ventas = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ASSERT_TRUE(Vender().dicha) << respondedor().Textos().join(u'|').toStdString();
        ++ventas;
        respondedor().registros.clear();
        proxy->FallarProximoCommit(c.falla);
        const Venta v = Vender();
        ASSERT_TRUE(proxy->FalloDelPaso().isEmpty()) << proxy->FalloDelPaso().toStdString();
        EXPECT_EQ(proxy->Fallados(), static_cast<int>(&c - casos.data()) + 1) << "the COMMIT met its failure";
        const QStringList dichos = respondedor().Textos();
        EXPECT_TRUE(v.dicha) << dichos.join(u'|').toStdString();
        ASSERT_NO_FATAL_FAILURE(ComprobarDicha(v));
        ++ventas;
        if (c.guardada) {
            EXPECT_TRUE(dichos.isEmpty()) << dichos.join(u'|').toStdString();
        } else {
            ASSERT_EQ(dichos.size(), 1) << dichos.join(u'|').toStdString();
            EXPECT_TRUE(dichos[0].startsWith(QStringLiteral("Se perdió la conexión con la base de datos."))) << dichos[0].toStdString();
        }
        // Stored once either way: a kept sale was never offered again.
        ComprobarVentas(ventas);
    }
}

} // namespace
