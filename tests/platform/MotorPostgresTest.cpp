// The server engine's own rules: parameter markers, hiding the key of a connection URI, and
// a transaction the server abandoned after an error never looking committed.
#include "base/EstadoCompartido.h"
#include "base/ModuleMsg.h"
#include "base/clsConnAdmin.h"
#include "fixtures/Fixtures.h"
#include "platform/ErrorBD.h"
#include "platform/MotorPostgres.h"
#include "platform/Transaccion.h"

#include <QThread>
#include <gtest/gtest.h>

using namespace plataforma;

TEST(TraducirParametros, NumbersMarkersOutsideQuotesAndComments) {
    struct Caso { QString sql; QString esperado; int cuenta; };
    const std::vector<Caso> casos = {
        {"SELECT ? , ?", "SELECT $1 , $2", 2},
        {"SELECT '?', ?", "SELECT '?', $1", 1},
        {"SELECT 'it''s ?', ?", "SELECT 'it''s ?', $1", 1},
        {"SELECT \"?\" FROM T WHERE A=?", "SELECT \"?\" FROM T WHERE A=$1", 1},
        {"SELECT ? -- ?\n, ?", "SELECT $1 -- ?\n, $2", 2},
        {"SELECT /* ? */ ?", "SELECT /* ? */ $1", 1},
        {"SELECT 'sin cerrar ?", "SELECT 'sin cerrar ?", 0},
        {"", "", 0},
    };
    for (const auto& c : casos) {
        int n = -1;
        EXPECT_EQ(TraducirParametros(c.sql, &n), c.esperado) << c.sql.toStdString();
        EXPECT_EQ(n, c.cuenta) << c.sql.toStdString();
    }
}

TEST(EsUriPostgres, TellsAServerFromAFile) {
    const std::vector<std::pair<QString, bool>> casos = {
        {"postgresql://caja@servidor/tessmar", true},
        {"POSTGRESQL://caja@servidor/tessmar", true},
        {"postgres://servidor/tessmar", true},
        {"/home/caja/tessmar.db", false},
        {"C:/datos/postgresql.db", false},
        {"tessmar.db", false},
    };
    for (const auto& [ruta, esperado] : casos) EXPECT_EQ(EsUriPostgres(ruta), esperado) << ruta.toStdString();
}

TEST(OcultarClave, HidesTheKeyWhereverItAppears) {
    struct Caso { QString texto; QString uri; QString esperado; };
    const std::vector<Caso> casos = {
        {"postgresql://caja:s3cr3t@srv/db", "postgresql://caja:s3cr3t@srv/db", "postgresql://caja:****@srv/db"},
        {"falla: \"postgresql://caja:p%40ss@srv\" y p@ss", "postgresql://caja:p%40ss@srv", "falla: \"postgresql://caja:****@srv\" y ****"},
        {"postgresql://srv/db?password=clave1&sslmode=require", "postgresql://srv/db?password=clave1&sslmode=require",
         "postgresql://srv/db?password=****&sslmode=require"},
        {"postgresql://caja@srv/db", "postgresql://caja@srv/db", "postgresql://caja@srv/db"},
        // Keys holding "@" or "/" written as they are: a text search stopped at the first one.
        {"No se pudo conectar con postgresql://caja:a@b/c@srv:5432/db", "postgresql://caja:a@b/c@srv:5432/db",
         "No se pudo conectar con postgresql://caja:****@srv:5432/db"},
        {"postgresql://caja:x%2Fy%40z@srv/db falla; clave x/y@z", "postgresql://caja:x%2Fy%40z@srv/db",
         "postgresql://caja:****@srv/db falla; clave ****"},
        {"host=srv password='k@y/1' user=caja", "host=srv password='k@y/1' user=caja", "host=srv password='****' user=caja"},
    };
    for (const auto& c : casos) EXPECT_EQ(OcultarClave(c.texto, c.uri), c.esperado) << c.uri.toStdString();
}

TEST(MotorPostgresApertura, AFailedConnectionNeverShowsTheKey) {
    // Port 1 on loopback refuses; the malformed URIs fail inside libpq, which quotes them.
    for (const QString uri : {"postgresql://caja:Cl4veSecreta@127.0.0.1:1/tessmar?connect_timeout=5",
                              "postgresql://caja:Cl4veSecreta@[::1/tessmar",
                              "postgresql://caja:Cl4veSecreta@127.0.0.1:1/tessmar?opcion_rara=1"}) {
        MotorPostgres m;
        try {
            m.abrir(uri);
            FAIL() << "expected an error";
        } catch (const ErrorBD& e) {
            EXPECT_FALSE(e.descripcion().contains("Cl4veSecreta")) << e.descripcion().toStdString();
            EXPECT_FALSE(QString::fromUtf8(e.what()).contains("Cl4veSecreta"));
            EXPECT_TRUE(e.descripcion().contains("****")) << e.descripcion().toStdString();
        }
        EXPECT_FALSE(m.abierto());
    }
}

TEST(MotorPostgresApertura, TheStationsStartUpShowsTheFailureWithTheKeyHidden) {
    ReiniciarEstado();
    auto respondedor = std::make_shared<RespondedorGuion>();
    InstalarInteraccion(respondedor);
    clsConnAdmin c;
    c.direccionDb("postgresql://caja:Cl4veSecreta@127.0.0.1:1/tessmar?connect_timeout=5");
    EXPECT_FALSE(c.conectar());
    InstalarInteraccion(nullptr);
    ASSERT_EQ(respondedor->registros.size(), 1u);
    const QString texto = respondedor->registros[0].texto;
    EXPECT_TRUE(texto.contains("in procedure conectar of Módulo de clase clsConnAdmin")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("Cl4veSecreta")) << texto.toStdString();
}

class MotorPostgresServidor : public ::testing::Test {
protected:
    void SetUp() override {
        if (BaseServidorPrueba::UriServidor().isEmpty()) GTEST_SKIP() << "TESSMAR_TEST_PG no está definido";
        servidor = std::make_unique<BaseServidorPrueba>();
        motor.abrir(servidor->uri());
        motor.ejecutar("CREATE TABLE T (ID " + motor.tipoSql(TipoColumna::Clave) + ", A " + motor.tipoSql(TipoColumna::Texto) + ")", {});
    }
    std::unique_ptr<BaseServidorPrueba> servidor;
    MotorPostgres motor;
    void TearDown() override { motor.cerrar(); }
};

TEST_F(MotorPostgresServidor, CommitAfterASwallowedErrorIsAnErrorAndKeepsNothing) {
    motor.comenzar();
    motor.ejecutar("INSERT INTO T (A) VALUES ('uno')", {});
    EXPECT_THROW(motor.ejecutar("INSERT INTO NoExiste (A) VALUES ('x')", {}), ErrorBD);
    EXPECT_THROW(motor.confirmar(), ErrorBD);
    EXPECT_EQ(motor.nivelTransaccion(), 0);
    EXPECT_TRUE(motor.consultar("SELECT * FROM T", {}).filas.empty());
}

TEST_F(MotorPostgresServidor, ErrorsCarryTheEmbeddedEnginesNumbers) {
    motor.ejecutar("CREATE UNIQUE INDEX T_A ON T (A)", {});
    motor.ejecutar("INSERT INTO T (A) VALUES (?)", {"Ñu"});
    try {
        motor.ejecutar("INSERT INTO T (A) VALUES (?)", {"ñU"});  // the same name in other letters
        FAIL() << "expected an error";
    } catch (const ErrorBD& e) {
        EXPECT_EQ(e.numero(), 19);
    }
}

namespace {

// Ends the engine's session from another connection, as a server restart or a network cut does.
void CortarConexion(const QString& uri, MotorPostgres& motor) {
    const qlonglong pid = motor.consultar("SELECT pg_backend_pid()", {}).filas.at(0).at(0).toLongLong();
    MotorPostgres otro;
    otro.abrir(uri);
    otro.consultar("SELECT pg_terminate_backend(CAST(? AS INTEGER))", {pid});
    // The server closes the socket once the session ends.
    for (int i = 0; i < 50; ++i) {
        if (otro.consultar("SELECT 1 FROM pg_stat_activity WHERE pid = CAST(? AS INTEGER)", {pid}).filas.empty()) break;
        QThread::msleep(20);
    }
}

} // namespace

TEST_F(MotorPostgresServidor, ServerShowsTheStationAsTheConnectionsName) {
    MotorPostgres m;
    m.abrir(servidor->uri(), "CAJA1");
    EXPECT_EQ(m.consultar("SELECT application_name FROM pg_stat_activity WHERE pid = pg_backend_pid()", {}).filas.at(0).at(0).toString(),
              "CAJA1");
}

TEST_F(MotorPostgresServidor, ALostConnectionIsMadeAgainBeforeTheNextStatement) {
    motor.ejecutar("INSERT INTO T (A) VALUES ('antes')", {});
    CortarConexion(servidor->uri(), motor);
    // Outside a transaction nothing is lost: the station connects again and goes on.
    EXPECT_EQ(motor.consultar("SELECT A FROM T", {}).filas.size(), 1u);
    motor.ejecutar("INSERT INTO T (A) VALUES ('después')", {});
    EXPECT_EQ(motor.consultar("SELECT A FROM T", {}).filas.size(), 2u);
}

TEST_F(MotorPostgresServidor, ATransactionThatLostItsConnectionFailsWholeAndIsNeverRetriedHalfWay) {
    {
        Transaccion tx(motor);
        motor.ejecutar("INSERT INTO T (A) VALUES ('primera mitad')", {});
        CortarConexion(servidor->uri(), motor);
        try {
            motor.ejecutar("INSERT INTO T (A) VALUES ('segunda mitad')", {});
            FAIL() << "expected an error";
        } catch (const ErrorBD& e) {
            EXPECT_TRUE(EsConexionPerdida(e)) << e.numero() << " " << e.descripcion().toStdString();
        }
        // The rest of the unit fails too, commit included: nothing runs on a new connection.
        EXPECT_THROW(motor.ejecutar("INSERT INTO T (A) VALUES ('tercera')", {}), ErrorBD);
        EXPECT_THROW(tx.confirmar(), ErrorBD);
    }
    EXPECT_EQ(motor.nivelTransaccion(), 0);
    // Once the unit is over the station works again, and nothing of the unit was kept.
    EXPECT_TRUE(motor.consultar("SELECT A FROM T", {}).filas.empty());
    Transaccion otra(motor);
    motor.ejecutar("INSERT INTO T (A) VALUES ('nueva')", {});
    otra.confirmar();
    EXPECT_EQ(motor.consultar("SELECT A FROM T", {}).filas.size(), 1u);
}

TEST(MotorPostgresApertura, AServerThatStaysAwayIsReportedAsALostConnection) {
    MotorPostgres m;
    try {
        m.abrir("postgresql://caja@127.0.0.1:1/tessmar");
        FAIL() << "expected an error";
    } catch (const ErrorBD& e) {
        EXPECT_TRUE(EsReintentable(e)) << e.numero();
    }
}
