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
#include <libpq-fe.h>
#include <functional>
#include <optional>
#include <thread>
#include <tuple>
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

// libpq would read a key holding "@" or "/" in pieces (a host to look up, a port to quote): the
// key reaches it encoded, and whatever is already a plain URI passes unchanged.
TEST(UriConClaveCodificada, EncodesOnlyAKeyWrittenAsItIs) {
    struct Caso { QString uri; QString esperado; };
    const std::vector<Caso> casos = {
        {"postgresql://caja:p@ss/w#rd@srv:5432/db", "postgresql://caja:p%40ss%2Fw%23rd@srv:5432/db"},
        {"postgresql://caja:a/b@srv/db?sslmode=require", "postgresql://caja:a%2Fb@srv/db?sslmode=require"},
        {"postgresql://caja:x%2Fy%40z@srv/db", "postgresql://caja:x%2Fy%40z@srv/db"},
        {"postgresql://caja:50%@srv/db", "postgresql://caja:50%25@srv/db"},
        {"postgresql://caja:s3cr3t@srv/db", "postgresql://caja:s3cr3t@srv/db"},
        {"postgresql://caja@srv/db", "postgresql://caja@srv/db"},
        {"postgresql://srv:5432/db?user=caja@empresa", "postgresql://srv:5432/db?user=caja@empresa"},
        {"host=srv password='k@y/1' user=caja", "host=srv password='k@y/1' user=caja"},
    };
    for (const auto& c : casos) EXPECT_EQ(UriConClaveCodificada(c.uri), c.esperado) << c.uri.toStdString();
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
    // A key written without its escapes: no piece of it is taken for the host or the port, so
    // none is looked up or quoted; the refusal is the server's address's.
    for (const QString uri : {"postgresql://caja:Cl4ve@Secreta/x@127.0.0.1:1/tessmar?connect_timeout=5",
                              "postgresql://caja:Cl4ve/Secreta@127.0.0.1:1/tessmar?connect_timeout=5"}) {
        MotorPostgres m;
        try {
            m.abrir(uri);
            FAIL() << "expected an error";
        } catch (const ErrorBD& e) {
            for (const char* pedazo : {"Cl4ve", "Secreta"})
                EXPECT_FALSE(e.descripcion().contains(pedazo)) << e.descripcion().toStdString();
            EXPECT_TRUE(e.descripcion().contains("127.0.0.1")) << e.descripcion().toStdString();
        }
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
    // In Spanish, what to do: the address, the key and the server's words go to the log only.
    const QString texto = respondedor->registros[0].texto;
    EXPECT_TRUE(texto.startsWith("No se pudo conectar con el servidor de base de datos")) << texto.toStdString();
    for (const char* interno : {"Cl4veSecreta", "127.0.0.1", "tessmar", "in procedure", "Error ", "FATAL", "connection"})
        EXPECT_FALSE(texto.contains(QLatin1String(interno))) << texto.toStdString();
}

// The server's errors as the stations tell them: a full disk whatever road the server took to
// say it (its own state, or only the system's words in the message or its detail, in English
// or Spanish), and the other causes by their state.
TEST(MotorPostgresErrores, EachServerErrorGetsTheNumberOfItsCause) {
    struct Caso {
        const char* estado;
        const char* mensaje;
        const char* detalle;
        int numero;
    };
    const Caso casos[] = {
        {"53100", "could not extend file \"base/16384/2619\": No space left on device", "", plataforma::ErrDiscoLleno},
        {"58030", "could not access status of transaction 1234", "Could not write to file \"pg_xact/0000\" at offset 8192: No space left on device.",
         plataforma::ErrDiscoLleno},
        {"XX000", "could not write to file \"pg_wal/xlogtemp.77\": No space left on device", "", plataforma::ErrDiscoLleno},
        {"58030", "no se pudo escribir el archivo «base/pgsql_tmp/t1»: No queda espacio en el dispositivo", "", plataforma::ErrDiscoLleno},
        {"", "could not extend file \"base/16384/16390\" with FileFallocate(): No space left on device", "", plataforma::ErrDiscoLleno},
        {"23505", "duplicate key value violates unique constraint \"t_pkey\"", "", plataforma::ErrRestriccion},
        {"55P03", "canceling statement due to lock timeout", "", plataforma::ErrOcupada},
        {"40001", "could not serialize access", "", plataforma::ErrOcupada},
        {"57P03", "the database system is starting up", "", plataforma::ErrConexionPerdida},
        {"08006", "terminating connection", "", plataforma::ErrConexionPerdida},
        {"42P01", "relation \"x\" does not exist", "", 1},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(plataforma::NumeroErrorServidor(QString::fromUtf8(c.estado), QString::fromUtf8(c.mensaje), QString::fromUtf8(c.detalle)),
                  c.numero)
            << c.estado << " " << c.mensaje;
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

// A read with a deadline (on a connection of its own) binds its values as every read does: a
// Null is Null, not an empty text, and a real reads back as the same real.
TEST_F(MotorPostgresServidor, AReadWithADeadlineBindsValuesAsEveryReadDoes) {
    const QString sql = "SELECT CAST(? AS TEXT) IS NULL AS nulo, CAST(? AS DOUBLE PRECISION) AS r, CAST(? AS TEXT) AS t";
    const QVariantList valores{QVariant(), 0.1 + 0.2, QString()};
    const auto conPlazo = motor.consultarConPlazo(sql, valores, 5000);
    const auto sinPlazo = motor.consultar(sql, valores);
    ASSERT_EQ(conPlazo.filas.size(), 1u);
    EXPECT_EQ(conPlazo.filas[0][0].toLongLong(), 1);
    EXPECT_EQ(conPlazo.filas[0][1].toDouble(), 0.1 + 0.2);
    EXPECT_EQ(conPlazo.filas[0][2].toString(), QString());
    EXPECT_FALSE(conPlazo.filas[0][2].isNull());
    EXPECT_EQ(conPlazo.filas, sinPlazo.filas);
}

TEST_F(MotorPostgresServidor, CommitAfterASwallowedErrorIsAnErrorAndKeepsNothing) {
    const auto nivel = motor.comenzar();
    motor.ejecutar("INSERT INTO T (A) VALUES ('uno')", {});
    EXPECT_THROW(motor.ejecutar("INSERT INTO NoExiste (A) VALUES ('x')", {}), ErrorBD);
    EXPECT_THROW(motor.confirmar(nivel), ErrorBD);
    EXPECT_EQ(motor.nivelTransaccion(), 0);
    EXPECT_TRUE(motor.consultar("SELECT * FROM T", {}).filas.empty());
}

// libpq makes some failed results itself, with no words of the server (a statement skipped
// because an earlier one of the same round trip failed), and its connection may hold none
// either: the error still says what happened, never an empty text.
TEST_F(MotorPostgresServidor, AFailureWithoutTheServersWordsIsStillToldInWords) {
    pg_conn* c = PQconnectdb(servidor->uri().toUtf8().constData());
    ASSERT_EQ(PQstatus(c), CONNECTION_OK) << PQerrorMessage(c);
    ASSERT_STREQ(PQerrorMessage(c), "");
    struct Caso {
        ExecStatusType tipo;
        const char* dice;
    };
    for (const Caso& caso : {Caso{PGRES_PIPELINE_ABORTED, "falló otra anterior del mismo envío"},
                             Caso{PGRES_FATAL_ERROR, "no dio la causa del error (PGRES_FATAL_ERROR)"}}) {
        PGresult* r = PQmakeEmptyPGresult(c, caso.tipo);
        const ErrorBD e = plataforma::ErrorDelServidor(c, r, QStringLiteral("SELECT 1"));
        PQclear(r);
        EXPECT_TRUE(e.descripcion().contains(QString::fromUtf8(caso.dice))) << e.descripcion().toStdString();
        EXPECT_EQ(e.sql(), QStringLiteral("SELECT 1"));
        // The connection is alive and answered: not a lost connection, which would be retried.
        EXPECT_FALSE(plataforma::EsConexionPerdida(e)) << PQresStatus(caso.tipo);
    }
    // The server's own words come first wherever it gave them.
    PGresult* r = PQexec(c, "SELECT * FROM tabla_que_no_existe");
    const ErrorBD e = plataforma::ErrorDelServidor(c, r, QStringLiteral("SELECT * FROM tabla_que_no_existe"));
    PQclear(r);
    EXPECT_TRUE(e.descripcion().contains(QStringLiteral("tabla_que_no_existe"))) << e.descripcion().toStdString();
    EXPECT_EQ(e.numero(), plataforma::NumeroErrorServidor(QStringLiteral("42P01"), e.descripcion()));
    PQfinish(c);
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

// The server ends the session while a round trip of several orders waits for its answers: the
// unit fails as a lost connection, and the very next statement runs on a new connection instead
// of meeting one left in pipeline mode.
TEST_F(MotorPostgresServidor, ASessionEndedDuringARoundTripIsMadeAgainNotReused) {
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        SCOPED_TRACE(vuelta);
        const qlonglong pid = motor.consultar("SELECT pg_backend_pid()", {}).filas.at(0).at(0).toLongLong();
        std::thread cortar([&] {
            MotorPostgres otro;
            otro.abrir(servidor->uri());
            // Once the round trip is in the server's hands.
            for (int i = 0; i < 100; ++i) {
                if (!otro.consultar("SELECT 1 FROM pg_stat_activity WHERE pid = CAST(? AS INTEGER) AND wait_event = 'PgSleep'", {pid})
                         .filas.empty())
                    break;
                QThread::msleep(10);
            }
            otro.consultar("SELECT pg_terminate_backend(CAST(? AS INTEGER))", {pid});
        });
        try {
            Transaccion tx(motor);
            motor.consultarJuntas({{"SELECT 1 AS a FROM pg_sleep(2)", {}}, {"SELECT 2 AS b", {}}});
            ADD_FAILURE() << "expected an error";
        } catch (const ErrorBD& e) {
            EXPECT_TRUE(EsConexionPerdida(e)) << e.numero() << " " << e.descripcion().toStdString();
        }
        cortar.join();
        EXPECT_EQ(motor.nivelTransaccion(), 0);
        try {
            EXPECT_EQ(motor.consultar("SELECT A FROM T", {}).filas.size(), 0u);
            motor.ejecutar("INSERT INTO T (A) VALUES ('sigue')", {});
            motor.ejecutar("DELETE FROM T", {});
        } catch (const ErrorBD& e) {
            ADD_FAILURE() << e.numero() << " " << e.descripcion().toStdString();
        }
    }
}

// An order the client library refuses to send (more values than the protocol carries) leaves
// the orders queued before it uncollected: the connection cannot leave pipeline mode and would
// refuse every later statement ("synchronous command execution functions are not allowed in
// pipeline mode"). It is made again instead, as after a session the server ended mid-pipeline.
TEST_F(MotorPostgresServidor, AConnectionThatCannotLeavePipelineModeIsMadeAgainNotReused) {
    QStringList marcas;
    QVariantList valores;
    for (int i = 0; i < 70000; ++i) {
        marcas << QStringLiteral("?");
        valores << i;
    }
    {
        Transaccion tx(motor);
        motor.ejecutar("INSERT INTO T (A) VALUES ('perdida')", {});
        EXPECT_THROW(motor.consultarJuntas({{"SELECT A FROM T ORDER BY A", {}},
                                            {"SELECT COALESCE(" + marcas.join(u',') + ") AS b", valores}}),
                     ErrorBD);
    }
    EXPECT_EQ(motor.nivelTransaccion(), 0);
    try {
        EXPECT_TRUE(motor.consultar("SELECT A FROM T", {}).filas.empty());
        Transaccion tx(motor);
        motor.ejecutar("INSERT INTO T (A) VALUES ('sigue')", {});
        tx.confirmar();
        EXPECT_EQ(motor.consultar("SELECT A FROM T", {}).filas.size(), 1u);
    } catch (const ErrorBD& e) {
        ADD_FAILURE() << e.numero() << " " << e.descripcion().toStdString();
    }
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

// Statements are prepared once per connection and run from then on by name; the tests look at
// the server's own list of the session's prepared statements.
class MotorPostgresPreparadas : public MotorPostgresServidor {
protected:
    long long Preparadas(const QString& texto) {
        return motor.consultar("SELECT COUNT(*) FROM pg_prepared_statements WHERE statement = ?", {texto}).filas.at(0).at(0).toLongLong();
    }
    long long TodasLasPreparadas() {
        return motor.consultar("SELECT COUNT(*) FROM pg_prepared_statements", {}).filas.at(0).at(0).toLongLong();
    }
    // Another station changing the table's columns under this one's prepared statements.
    void OtraEstacion(const QString& sql) {
        MotorPostgres otra;
        otra.abrir(servidor->uri());
        otra.ejecutar(sql, {});
    }
};

TEST_F(MotorPostgresPreparadas, AStatementIsPreparedOnceAndRunByNameInOneRoundTrip) {
    for (const char* a : {"uno", "dos", "tres"}) motor.ejecutar("INSERT INTO T (A) VALUES (?)", {QString(a)});
    motor.ejecutar("CREATE INDEX T_A ON T (A)", {});
    for (const char* a : {"UNO", "Dos"}) {
        const long long antes = motor.idasAlServidor();
        const auto r = motor.consultar("SELECT A FROM T WHERE A = ?", {QString(a)});
        EXPECT_EQ(motor.idasAlServidor() - antes, 1);
        ASSERT_EQ(r.filas.size(), 1u);  // untyped text still meets the column without case
        EXPECT_EQ(r.filas[0][0].toString().toUpper(), QString(a).toUpper());
    }
    EXPECT_EQ(Preparadas("INSERT INTO T (A) VALUES ($1)"), 1);
    EXPECT_EQ(Preparadas("SELECT A FROM T WHERE A = $1"), 1);
    EXPECT_EQ(Preparadas("CREATE INDEX T_A ON T (A)"), 0);  // schema changes are never kept
}

TEST_F(MotorPostgresPreparadas, OneStatementTakesParametersOfEveryTypeInAnyOrder) {
    motor.ejecutar("CREATE TABLE N (ID BIGINT, R DOUBLE PRECISION, B BYTEA)", {});
    motor.ejecutar("INSERT INTO N (ID, R, B) VALUES (1, 2, 'x'), (2, 2.5, NULL), (3, 5000000000, NULL)", {});
    // Each type in turn through one text: a plan fixed by the first call's int4 would refuse
    // 2.5, and one fixed for a number would refuse the text.
    struct Caso { QVariant valor; QStringList ids; };
    const std::vector<Caso> casos = {
        {2, {"1"}}, {2.5, {"2"}}, {5000000000LL, {"3"}}, {QString("2.5"), {"2"}}, {QVariant(), {}}, {2, {"1"}},
    };
    for (const auto& c : casos) {
        QStringList ids;
        for (const auto& f : motor.consultar("SELECT ID FROM N WHERE R = ? ORDER BY ID", {c.valor}).filas) ids << f[0].toString();
        EXPECT_EQ(ids, c.ids) << c.valor.toString().toStdString();
    }
    const auto b = motor.consultar("SELECT ID FROM N WHERE B = ?", {QByteArray("x")});
    ASSERT_EQ(b.filas.size(), 1u);
    EXPECT_EQ(b.filas[0][0].toLongLong(), 1);
}

TEST_F(MotorPostgresPreparadas, ColumnsAnotherStationAddsAppearAndTheUnitKeepsItsWork) {
    // Outside a transaction, in one, and in a savepoint inside one: the prepared statement
    // meets a column added since it was prepared and runs again with it.
    struct Caso { int niveles; QString sql; QVariantList p; };
    const std::vector<Caso> casos = {
        {0, "SELECT * FROM T WHERE A = ?", {"leída"}},
        {1, "SELECT * FROM T WHERE A = ?", {"leída"}},
        {2, "SELECT T.* FROM T WHERE A = ?", {"leída"}},
        {1, "INSERT INTO T (A) VALUES (?) RETURNING *", {"nueva"}},
    };
    int columna = 0;
    for (const auto& c : casos) {
        motor.ejecutar("DELETE FROM T", {});
        motor.ejecutar("INSERT INTO T (A) VALUES ('leída')", {});
        motor.consultar(c.sql, c.p);
        const QString nueva = QStringLiteral("C%1").arg(++columna);
        OtraEstacion(QStringLiteral("ALTER TABLE T ADD COLUMN %1 BIGINT DEFAULT 7").arg(nueva));
        std::vector<std::unique_ptr<Transaccion>> txs;
        for (int i = 0; i < c.niveles; ++i) {
            txs.push_back(std::make_unique<Transaccion>(motor));
            motor.ejecutar("INSERT INTO T (A) VALUES (?)", {QStringLiteral("nivel %1").arg(i)});
        }
        const auto r = motor.consultar(c.sql, c.p);
        ASSERT_TRUE(r.columnas.contains(nueva, Qt::CaseInsensitive)) << c.sql.toStdString() << " " << c.niveles;
        ASSERT_EQ(r.filas.size(), 1u);
        EXPECT_EQ(r.filas[0].back().toLongLong(), 7);
        while (!txs.empty()) {
            txs.back()->confirmar();
            txs.pop_back();
        }
        EXPECT_EQ(motor.nivelTransaccion(), 0);
        // What the unit wrote before and after the statement ran again was kept.
        const long long esperadas = 1 + c.niveles + (c.sql.startsWith("INSERT") ? 2 : 0);
        EXPECT_EQ(motor.consultar("SELECT COUNT(*) FROM T", {}).filas.at(0).at(0).toLongLong(), esperadas) << c.sql.toStdString();
    }
}

TEST_F(MotorPostgresPreparadas, AFailureInsideATransactionRollsBackTheWholeUnit) {
    motor.ejecutar("CREATE UNIQUE INDEX T_A ON T (A)", {});
    motor.ejecutar("INSERT INTO T (A) VALUES (?)", {"existente"});  // prepared before the units
    // The failing statement first in the unit (its BEGIN travels with it), after other work,
    // and first in a savepoint that had not reached the server yet.
    struct Caso { const char* nombre; std::function<void()> unidad; };
    const std::vector<Caso> casos = {
        {"primera sentencia", [&] { motor.ejecutar("INSERT INTO T (A) VALUES (?)", {"EXISTENTE"}); }},
        {"tras otra", [&] {
             motor.ejecutar("INSERT INTO T (A) VALUES (?)", {"perdida"});
             motor.ejecutar("INSERT INTO T (A) VALUES (?)", {"existente"});
         }},
        {"en un nivel anidado", [&] {
             motor.ejecutar("INSERT INTO T (A) VALUES (?)", {"perdida"});
             Transaccion interna(motor);
             motor.ejecutar("INSERT INTO T (A) VALUES (?)", {"existente"});
             interna.confirmar();
         }},
    };
    for (const auto& c : casos) {
        try {
            Transaccion tx(motor);
            c.unidad();
            tx.confirmar();
            ADD_FAILURE() << c.nombre << ": expected an error";
        } catch (const ErrorBD& e) {
            EXPECT_EQ(e.numero(), ErrRestriccion) << c.nombre;
        }
        EXPECT_EQ(motor.nivelTransaccion(), 0) << c.nombre;
        const auto filas = motor.consultar("SELECT A FROM T", {}).filas;
        ASSERT_EQ(filas.size(), 1u) << c.nombre;
        EXPECT_EQ(filas[0][0].toString(), "existente") << c.nombre;
    }
    // The swallowed failure: the COMMIT says nothing was kept.
    const auto nivel = motor.comenzar();
    motor.ejecutar("INSERT INTO T (A) VALUES (?)", {"perdida"});
    EXPECT_THROW(motor.ejecutar("INSERT INTO T (A) VALUES (?)", {"existente"}), ErrorBD);
    EXPECT_THROW(motor.confirmar(nivel), ErrorBD);
    EXPECT_EQ(motor.consultar("SELECT COUNT(*) FROM T", {}).filas.at(0).at(0).toLongLong(), 1);
}

TEST_F(MotorPostgresPreparadas, ControlStatementsTravelWithTheWorkAndEmptyUnitsCostNothing) {
    motor.ejecutar("INSERT INTO T (A) VALUES (?)", {"calentar"});
    struct Caso { const char* nombre; std::function<void()> unidad; long long idas; };
    const std::vector<Caso> casos = {
        {"vacía", [&] { Transaccion tx(motor); tx.confirmar(); }, 0},
        {"deshecha sin sentencias", [&] { Transaccion tx(motor); Transaccion interna(motor); }, 0},
        // BEGIN with the first statement, the inner SAVEPOINT with the second, RELEASE with COMMIT.
        {"con nivel anidado", [&] {
             Transaccion tx(motor);
             motor.ejecutar("INSERT INTO T (A) VALUES (?)", {"a"});
             Transaccion interna(motor);
             motor.ejecutar("INSERT INTO T (A) VALUES (?)", {"b"});
             interna.confirmar();
             tx.confirmar();
         }, 3},
    };
    for (const auto& c : casos) {
        const long long antes = motor.idasAlServidor();
        c.unidad();
        EXPECT_EQ(motor.idasAlServidor() - antes, c.idas) << c.nombre;
        EXPECT_EQ(motor.nivelTransaccion(), 0) << c.nombre;
    }
    EXPECT_EQ(motor.consultar("SELECT COUNT(*) FROM T", {}).filas.at(0).at(0).toLongLong(), 3);
}

TEST_F(MotorPostgresPreparadas, ANewConnectionPreparesItsStatementsAgain) {
    motor.ejecutar("INSERT INTO T (A) VALUES (?)", {"antes"});
    const QString lectura = "SELECT A FROM T WHERE A = ?";
    EXPECT_EQ(motor.consultar(lectura, {"antes"}).filas.size(), 1u);
    CortarConexion(servidor->uri(), motor);
    // The read is asked again on a new connection, where the old session's statements are unknown.
    EXPECT_EQ(motor.consultar(lectura, {"antes"}).filas.size(), 1u);
    motor.ejecutar("INSERT INTO T (A) VALUES (?)", {"después"});
    EXPECT_EQ(Preparadas("SELECT A FROM T WHERE A = $1"), 1);
    EXPECT_EQ(motor.consultar("SELECT COUNT(*) FROM T", {}).filas.at(0).at(0).toLongLong(), 2);
}

TEST_F(MotorPostgresPreparadas, TheLeastUsedStatementsMakeRoomForNewOnes) {
    motor.consultar("SELECT ? + 0", {1});
    for (int i = 1; i <= MotorPostgres::kMaxPreparadas + 20; ++i) {
        motor.consultar(QStringLiteral("SELECT ? + %1").arg(i), {1});
        if (i % 50 == 0) motor.consultar("SELECT ? + 0", {1});  // kept in use
    }
    EXPECT_LE(TodasLasPreparadas(), MotorPostgres::kMaxPreparadas);
    EXPECT_EQ(Preparadas("SELECT $1 + 0"), 1);
    EXPECT_EQ(Preparadas("SELECT $1 + 1"), 0);
    // An evicted statement is simply prepared again.
    EXPECT_EQ(motor.consultar("SELECT ? + 1", {1}).filas.at(0).at(0).toLongLong(), 2);
}

TEST_F(MotorPostgresServidor, TheKeyOfATableIsAskedOnceEvenWhenItHasNone) {
    motor.ejecutar("CREATE TABLE SinClave (A " + motor.tipoSql(TipoColumna::Texto) + ")", {});
    // A name that is no table yet is asked again: the table may be made later.
    const std::vector<std::tuple<QString, QString, long long>> casos = {
        {"T", "ID", 0}, {"SinClave", "", 0}, {"NoExiste", "", 1}};
    for (const auto& [tabla, clave, idas] : casos) {
        EXPECT_EQ(motor.clavePrimaria(tabla).toUpper(), clave);
        const long long antes = motor.idasAlServidor();
        EXPECT_EQ(motor.clavePrimaria(tabla).toUpper(), clave);
        EXPECT_EQ(motor.idasAlServidor() - antes, idas) << tabla.toStdString();
    }
}

TEST_F(MotorPostgresServidor, AChangeOfAnotherTableKeepsTheKnownKeys) {
    const QString texto = motor.tipoSql(TipoColumna::Texto);
    motor.ejecutar("CREATE TABLE Otra (A " + texto + ")", {});
    // What a closing does between two inserts: a table of its own made, indexed and dropped.
    const QStringList cambios = {"CREATE TEMP TABLE Propia AS SELECT 1 AS n", "CREATE INDEX otra_a ON Otra (A)",
                                 "DROP INDEX otra_a", "ALTER TABLE Otra ADD COLUMN B " + texto,
                                 "DROP TABLE IF EXISTS pg_temp.Propia", "CREATE UNIQUE INDEX otra_b ON Otra (B)"};
    EXPECT_EQ(motor.clavePrimaria("T").toUpper(), "ID");
    for (const QString& sql : cambios) {
        motor.ejecutar(sql, {});
        const long long antes = motor.idasAlServidor();
        EXPECT_EQ(motor.clavePrimaria("T").toUpper(), "ID");
        EXPECT_EQ(motor.idasAlServidor() - antes, 0) << sql.toStdString();
    }
}

// Actions held by encolar travel with the unit's next statement or its COMMIT.
class MotorPostgresEncoladas : public MotorPostgresPreparadas {
protected:
    void SetUp() override {
        MotorPostgresPreparadas::SetUp();
        if (IsSkipped()) return;
        motor.ejecutar("CREATE UNIQUE INDEX T_A ON T (A)", {});
        motor.ejecutar("INSERT INTO T (A) VALUES (?)", {"existente"});
    }
    QStringList Filas() {
        QStringList a;
        for (const auto& f : motor.consultar("SELECT A FROM T ORDER BY ID", {}).filas) a << f[0].toString();
        return a;
    }
    static constexpr const char* kInsertar = "INSERT INTO T (A) VALUES (?)";
};

TEST_F(MotorPostgresEncoladas, HeldActionsLeaveWithTheNextStatementOrTheCommit) {
    struct Caso { const char* nombre; std::function<void()> unidad; long long idas; QStringList filas; };
    const std::vector<Caso> casos = {
        {"tres acciones y el commit", [&] {
             Transaccion tx(motor);
             for (const char* a : {"a", "b", "c"}) motor.encolar(kInsertar, {QString(a)});
             tx.confirmar();
         }, 1, {"existente", "a", "b", "c"}},
        {"una lectura ve lo encolado", [&] {
             Transaccion tx(motor);
             motor.encolar("UPDATE T SET A = ? WHERE A = ?", {"cambiada", "existente"});
             EXPECT_EQ(motor.consultar("SELECT COUNT(*) FROM T WHERE A = ?", {"cambiada"}).filas.at(0).at(0).toLongLong(), 1);
             tx.confirmar();
         }, 2, {"cambiada"}},
        {"en un nivel anidado", [&] {
             Transaccion tx(motor);
             motor.encolar(kInsertar, {"a"});
             Transaccion interna(motor);
             motor.encolar(kInsertar, {"b"});
             interna.confirmar();
             tx.confirmar();
         }, 1, {"existente", "a", "b"}},
        // Outside a transaction the action is its own commit and is answered at once.
        {"sin transacción", [&] { motor.encolar(kInsertar, {"suelta"}); }, 1, {"existente", "suelta"}},
    };
    for (const auto& c : casos) {
        motor.ejecutar("DELETE FROM T", {});
        motor.ejecutar(kInsertar, {"existente"});
        const long long antes = motor.idasAlServidor();
        c.unidad();
        EXPECT_EQ(motor.idasAlServidor() - antes, c.idas) << c.nombre;
        EXPECT_EQ(motor.nivelTransaccion(), 0) << c.nombre;
        EXPECT_EQ(Filas(), c.filas) << c.nombre;
    }
}

// Reads sent together answer as each alone would, in one round trip with what waits before them.
TEST_F(MotorPostgresEncoladas, ReadsSentTogetherAnswerAsAloneInOneRoundTrip) {
    const std::vector<Lectura> lecturas = {
        {"SELECT A FROM T WHERE A = ?", {"nueva"}},
        {"SELECT COUNT(*) AS n FROM T", {}},
        {"SELECT A FROM T WHERE A = ? ORDER BY ID", {"ninguna"}},
        {"SELECT ID, A FROM T WHERE ID > ? ORDER BY ID", {0}},
        {"WITH nuevas AS (SELECT A FROM T WHERE A = ?) SELECT COUNT(*) AS n FROM nuevas", {"nueva"}},
    };
    Transaccion tx(motor);
    motor.encolar(kInsertar, {"nueva"});
    const long long antes = motor.idasAlServidor();
    const auto juntas = motor.consultarJuntas(lecturas);
    EXPECT_EQ(motor.idasAlServidor() - antes, 1);
    ASSERT_EQ(juntas.size(), lecturas.size());
    for (size_t i = 0; i < lecturas.size(); ++i) {
        const auto sola = motor.consultar(lecturas[i].sql, lecturas[i].parametros);
        EXPECT_EQ(juntas[i].columnas, sola.columnas) << i;
        EXPECT_EQ(juntas[i].filas, sola.filas) << i;
    }
    EXPECT_EQ(juntas[0].filas.size(), 1u) << "the held insert is seen";
    EXPECT_EQ(juntas[1].filas.at(0).at(0).toLongLong(), 2);
    EXPECT_TRUE(juntas[2].filas.empty());
    tx.confirmar();
    EXPECT_EQ(Filas(), (QStringList{"existente", "nueva"}));
}

// A read of the group that fails is the unit's error, told with its own text wherever it stands
// in the group (the last one too, whose answer ends the round trip); nothing is kept and the
// connection goes on.
TEST_F(MotorPostgresEncoladas, AReadSentTogetherThatFailsFailsTheUnitWithItsOwnText) {
    const QString mala = QStringLiteral("SELECT NoHay FROM T WHERE A = ?");
    const Lectura buena1{"SELECT COUNT(*) FROM T", {}}, buena2{"SELECT A FROM T", {}}, fallida{mala, {"x"}};
    struct Caso {
        const char* donde;
        std::vector<Lectura> lecturas;
    };
    const std::vector<Caso> casos = {
        {"en medio", {buena1, fallida, buena2}},
        {"primera", {fallida, buena1, buena2}},
        {"última", {buena1, buena2, fallida}},
        {"sola", {fallida}},
    };
    std::optional<ErrorBD> enMedio;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.donde);
        std::optional<ErrorBD> error;
        try {
            Transaccion tx(motor);
            motor.encolar(kInsertar, {"perdida"});
            motor.consultarJuntas(c.lecturas);
            tx.confirmar();
        } catch (const ErrorBD& e) {
            error = e;
        }
        ASSERT_TRUE(error.has_value()) << "expected an error";
        EXPECT_EQ(error->sql(), mala) << error->descripcion().toStdString();
        if (!enMedio) enMedio = error;
        EXPECT_EQ(error->numero(), enMedio->numero());
        EXPECT_EQ(error->descripcion(), enMedio->descripcion());
        EXPECT_EQ(motor.nivelTransaccion(), 0);
        EXPECT_EQ(Filas(), QStringList{"existente"});
        Transaccion tx(motor);
        const auto r = motor.consultarJuntas({buena1, buena2});
        EXPECT_EQ(r.at(1).filas.at(0).at(0).toString(), QStringLiteral("existente"));
    }
}

TEST_F(MotorPostgresEncoladas, AHeldActionThatFailsFailsTheUnitWithItsOwnErrorAndKeepsNothing) {
    // The failure is found at the COMMIT, at the next read or action, after a released inner
    // level, and behind actions that were fine; the failing text is new or already prepared.
    struct Caso { const char* nombre; std::function<void()> resto; };
    const std::vector<Caso> casos = {
        {"en el commit", [] {}},
        {"en la lectura siguiente", [&] { motor.consultar("SELECT COUNT(*) FROM T", {}); }},
        {"en la acción siguiente", [&] { motor.ejecutar("UPDATE T SET A = A WHERE A = ?", {"x"}); }},
        {"tras otras encoladas", [&] { motor.encolar(kInsertar, {"tras"}); }},
    };
    for (const bool anidada : {false, true}) {
        for (const auto& c : casos) {
            const std::string nombre = std::string(c.nombre) + (anidada ? " (nivel anidado)" : "");
            try {
                Transaccion tx(motor);
                motor.encolar(kInsertar, {"perdida"});
                if (anidada) {
                    Transaccion interna(motor);
                    motor.encolar(kInsertar, {"EXISTENTE"});
                    interna.confirmar();
                } else {
                    motor.encolar(kInsertar, {"EXISTENTE"});
                }
                c.resto();
                tx.confirmar();
                ADD_FAILURE() << nombre << ": expected an error";
            } catch (const ErrorBD& e) {
                EXPECT_EQ(e.numero(), ErrRestriccion) << nombre << ": " << e.descripcion().toStdString();
                EXPECT_EQ(e.sql(), QString(kInsertar)) << nombre;
            }
            EXPECT_EQ(motor.nivelTransaccion(), 0) << nombre;
            EXPECT_EQ(Filas(), QStringList{"existente"}) << nombre;
        }
    }
    // The connection goes on: the held statement's preparation is known to be on the server or not.
    {
        Transaccion tx(motor);
        motor.encolar(kInsertar, {"después"});
        tx.confirmar();
    }
    EXPECT_EQ(Filas(), (QStringList{"existente", "después"}));
}

// A held action of the outer level that fails stays the unit's error when an inner level opened
// after it is undone, whether that level reached the server or not: the caller learns the real
// cause (a refused key here; a busy row would be offered its retry), never "current transaction
// is aborted" from an innocent statement.
TEST_F(MotorPostgresEncoladas, AnOuterFailureStaysTheUnitsErrorWhenAnInnerLevelIsUndone) {
    for (const bool interiorEnviado : {false, true}) {
        SCOPED_TRACE(interiorEnviado ? "el nivel interno llegó al servidor" : "el nivel interno no llegó");
        try {
            Transaccion tx(motor);
            motor.encolar(kInsertar, {"existente"});
            try {
                Transaccion interna(motor);
                motor.encolar(kInsertar, {"interna"});
                if (interiorEnviado) motor.consultar("SELECT COUNT(*) FROM T", {});
            } catch (const ErrorBD& e) {
                // Reaching the server, the outer failure is told at once with its own text.
                EXPECT_EQ(e.numero(), ErrRestriccion) << e.descripcion().toStdString();
                EXPECT_EQ(e.sql(), QString(kInsertar));
                throw;
            }
            motor.encolar(kInsertar, {"después"});
            tx.confirmar();
            ADD_FAILURE() << "expected an error";
        } catch (const ErrorBD& e) {
            EXPECT_EQ(e.numero(), ErrRestriccion) << e.descripcion().toStdString();
            EXPECT_EQ(e.sql(), QString(kInsertar));
        }
        EXPECT_EQ(motor.nivelTransaccion(), 0);
        EXPECT_EQ(Filas(), QStringList{"existente"});
    }
}

TEST_F(MotorPostgresEncoladas, AFirstHeldStatementThatFailsToPrepareIsPreparedAgainLater) {
    // The preparation itself fails (no such column yet): it must not be taken as made.
    const QString sql = "INSERT INTO T (A, B) VALUES (?, ?)";
    try {
        Transaccion tx(motor);
        motor.encolar(sql, {"uno", 1});
        tx.confirmar();
        ADD_FAILURE() << "expected an error";
    } catch (const ErrorBD& e) {
        EXPECT_EQ(e.sql(), sql);
    }
    motor.ejecutar("ALTER TABLE T ADD COLUMN B BIGINT", {});
    Transaccion tx(motor);
    motor.encolar(sql, {"uno", 1});
    tx.confirmar();
    EXPECT_EQ(Filas(), (QStringList{"existente", "uno"}));
}

TEST_F(MotorPostgresEncoladas, UndoingALevelDropsItsHeldActionsAndTheRestIsKept) {
    // The inner level's savepoint had reached the server or not; its held failure is undone with it.
    for (const bool enviada : {false, true}) {
        motor.ejecutar("DELETE FROM T WHERE A <> ?", {"existente"});
        {
            Transaccion tx(motor);
            motor.encolar(kInsertar, {"fuera"});
            {
                Transaccion interna(motor);
                if (enviada) motor.ejecutar(kInsertar, {"deshecha"});
                motor.encolar(kInsertar, {"existente"});
                motor.encolar(kInsertar, {"también deshecha"});
            }
            motor.encolar(kInsertar, {"después"});
            tx.confirmar();
        }
        EXPECT_EQ(Filas(), (QStringList{"existente", "fuera", "después"})) << enviada;
    }
    // A whole unit undone with a failure among its held work keeps nothing and the connection goes on.
    {
        Transaccion tx(motor);
        motor.encolar(kInsertar, {"nunca"});
        motor.encolar(kInsertar, {"existente"});
    }
    EXPECT_EQ(motor.nivelTransaccion(), 0);
    EXPECT_EQ(Filas(), (QStringList{"existente", "fuera", "después"}));
    motor.ejecutar("DELETE FROM T WHERE A <> ?", {"existente"});
    motor.ejecutar(kInsertar, {"fuera"});
    // A held action of a unit rolled back as a whole never reaches the server.
    const long long antes = motor.idasAlServidor();
    {
        Transaccion tx(motor);
        motor.encolar(kInsertar, {"nunca"});
    }
    EXPECT_EQ(motor.idasAlServidor() - antes, 0);
    EXPECT_EQ(Filas(), (QStringList{"existente", "fuera"}));
}

TEST_F(MotorPostgresEncoladas, AHeldActionWithTheWrongNumberOfValuesIsRefusedAtOnce) {
    Transaccion tx(motor);
    try {
        motor.encolar(kInsertar, {"a", "b"});
        ADD_FAILURE() << "expected an error";
    } catch (const ErrorBD& e) {
        EXPECT_EQ(e.numero(), ErrParametros);
    }
    motor.encolar(kInsertar, {"bien"});
    tx.confirmar();
    EXPECT_EQ(Filas(), (QStringList{"existente", "bien"}));
}

// A connection lost while a unit holds work fails the unit whole; the next unit goes on a new
// connection.
TEST_F(MotorPostgresEncoladas, ALostConnectionWithHeldWorkFailsTheUnitWhole) {
    const qlonglong pid = motor.consultar("SELECT pg_backend_pid()", {}).filas.at(0).at(0).toLongLong();
    try {
        Transaccion tx(motor);
        motor.ejecutar(kInsertar, {"perdida"});
        motor.encolar(kInsertar, {"retenida"});
        MotorPostgres otra;
        otra.abrir(servidor->uri());
        otra.consultar("SELECT pg_terminate_backend(CAST(? AS INTEGER))", {pid});
        for (int i = 0; i < 50 && !otra.consultar("SELECT 1 FROM pg_stat_activity WHERE pid = CAST(? AS INTEGER)", {pid}).filas.empty(); ++i)
            QThread::msleep(20);
        motor.encolar(kInsertar, {"tampoco"});
        tx.confirmar();
        ADD_FAILURE() << "expected an error";
    } catch (const ErrorBD& e) {
        EXPECT_TRUE(EsConexionPerdida(e) || EsConfirmacionIncierta(e)) << e.numero() << " " << e.descripcion().toStdString();
    }
    EXPECT_EQ(motor.nivelTransaccion(), 0);
    EXPECT_EQ(Filas(), QStringList{"existente"});
    Transaccion tx(motor);
    motor.encolar(kInsertar, {"nueva"});
    tx.confirmar();
    EXPECT_EQ(Filas(), (QStringList{"existente", "nueva"}));
}

// The reads of a commit on a condition run after its COMMIT, in the same round trip: a row the
// unit locked (as a sale locks the invoice counter) is free for another station while they still
// answer, and they see what the unit kept. The other station waits at most one second; the read
// takes a second and a half.
TEST_F(MotorPostgresEncoladas, TheReadsRunAfterTheCommitWithTheUnitsLocksFree) {
    MotorPostgres otra;
    otra.abrir(servidor->uri());
    QString tomada, error;
    std::vector<ResultadoConsulta> vistas;
    int llamadas = 0;
    const long long antes = motor.idasAlServidor();
    Transaccion tx(motor);
    motor.encolar("UPDATE T SET A = ? WHERE A = ?", {"bloqueada", "existente"});
    std::thread estacion([&] {
        QThread::msleep(200);
        try {
            // Every row: the one the unit changed is among them.
            const auto r = otra.consultarConPlazo("UPDATE T SET A = ? RETURNING A", {"de la otra"}, 1000);
            if (!r.filas.empty()) tomada = r.filas.front().front().toString();
        } catch (const ErrorBD& e) {
            error = e.descripcion();
        }
    });
    const auto respuestas = tx.confirmarSi({"SELECT COUNT(*) FROM T WHERE A = ?", {"bloqueada"}},
                                           {{"SELECT (SELECT COUNT(*) FROM pg_sleep(?)) AS espera, A FROM T ORDER BY ID", {1.5}}},
                                           [&](const std::vector<ResultadoConsulta>& r) {
                                               ++llamadas;
                                               vistas = r;
                                           });
    estacion.join();
    EXPECT_EQ(tomada, QStringLiteral("de la otra")) << "the row was held while the read ran: " << error.toStdString();
    EXPECT_EQ(motor.idasAlServidor() - antes, 1);
    EXPECT_EQ(motor.nivelTransaccion(), 0);
    ASSERT_EQ(respuestas.size(), 1u);
    ASSERT_EQ(respuestas[0].filas.size(), 1u);
    EXPECT_NE(respuestas[0].filas[0].at(1).toString(), QStringLiteral("existente")) << "the read saw the unit's write";
    EXPECT_EQ(llamadas, 1);
    ASSERT_EQ(vistas.size(), 1u);
    EXPECT_EQ(vistas[0].filas, respuestas[0].filas);
    EXPECT_EQ(Filas(), QStringList{"de la otra"});
}

// After a kept commit a read that fails as it runs cannot undo the unit: it is kept, the caller
// gets no answers (and reads anew), and the connection goes on. A read whose statement the server
// refuses still stops the COMMIT (MotorBDTest).
TEST_F(MotorPostgresEncoladas, AReadThatFailsAfterAKeptCommitLeavesTheUnitKeptWithoutAnswers) {
    int llamadas = 0;
    std::vector<ResultadoConsulta> respuestas{ResultadoConsulta{}};
    {
        Transaccion tx(motor);
        motor.encolar(kInsertar, {"nueva"});
        EXPECT_NO_THROW(respuestas = tx.confirmarSi({"SELECT COUNT(*) FROM T WHERE A = ?", {"nueva"}},
                                                    {{"SELECT A FROM T ORDER BY ID", {}},
                                                     {"SELECT 1 / (COUNT(*) - ?) FROM T", {2}}},
                                                    [&](const std::vector<ResultadoConsulta>&) { ++llamadas; }));
    }
    EXPECT_TRUE(respuestas.empty());
    EXPECT_EQ(llamadas, 0);
    EXPECT_EQ(motor.nivelTransaccion(), 0);
    EXPECT_EQ(Filas(), (QStringList{"existente", "nueva"}));
}

// A full disk found by a statement that travelled in a pipeline is the unit's error however the
// unit goes on: a caller that took the failure for its own statement's and carried on (a read, a
// group of reads, an undone inner level, the COMMIT, a commit with its condition) hears the disk,
// never "current transaction is aborted" from a later innocent statement. The server is made to
// fail as a full disk does, by a trigger on the table the held statement writes.
TEST_F(MotorPostgresEncoladas, AFullDiskFoundInAPipelineStaysTheUnitsErrorToTheEnd) {
    motor.ejecutar("CREATE FUNCTION disco_lleno() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                   "IF NEW.A = 'lleno' THEN RAISE EXCEPTION 'could not extend file' USING ERRCODE = 'disk_full'; END IF; "
                   "RETURN NEW; END $$",
                   {});
    motor.ejecutar("CREATE TRIGGER T_lleno BEFORE INSERT ON T FOR EACH ROW EXECUTE FUNCTION disco_lleno()", {});
    const auto tragar = [](const std::function<void()>& paso) {
        try {
            paso();
        } catch (const ErrorBD&) {
            // The caller takes the failure for its own and goes on.
        }
    };
    const auto leer = [&] { motor.consultar("SELECT COUNT(*) FROM T", {}); };
    struct Caso { const char* nombre; std::function<void()> resto; };
    const std::vector<Caso> casos = {
        {"el commit", [] {}},
        {"una lectura y el commit", [&] { tragar(leer); leer(); }},
        {"una acción", [&] { tragar(leer); motor.ejecutar("UPDATE T SET A = A WHERE A = ?", {"x"}); }},
        {"lecturas juntas", [&] {
             tragar(leer);
             motor.consultarJuntas({{"SELECT COUNT(*) FROM T", {}}, {"SELECT A FROM T WHERE A = ?", {"x"}}});
         }},
        {"un nivel interno deshecho", [&] {
             tragar([&] {
                 Transaccion interna(motor);
                 motor.encolar(kInsertar, {"interna"});
                 leer();
                 interna.confirmar();
             });
             motor.encolar(kInsertar, {"después"});
         }},
        {"una acción encolada tras el fallo", [&] { tragar(leer); motor.encolar(kInsertar, {"después"}); }},
    };
    for (const bool conCondicion : {false, true}) {
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(c.nombre) + (conCondicion ? " (commit con condición)" : ""));
            std::optional<ErrorBD> error;
            try {
                Transaccion tx(motor);
                motor.encolar(kInsertar, {"antes"});
                motor.encolar(kInsertar, {"lleno"});
                motor.encolar(kInsertar, {"tras"});
                c.resto();
                if (conCondicion) tx.confirmarSi({"SELECT COUNT(*) FROM T WHERE A = ?", {"antes"}}, {{"SELECT A FROM T", {}}});
                else tx.confirmar();
            } catch (const ErrorBD& e) {
                error = e;
            }
            ASSERT_TRUE(error.has_value()) << "expected an error";
            EXPECT_TRUE(EsDiscoLleno(*error)) << error->numero() << " " << error->descripcion().toStdString();
            EXPECT_EQ(error->sql(), QString(kInsertar));
            EXPECT_EQ(motor.nivelTransaccion(), 0);
            EXPECT_EQ(Filas(), QStringList{"existente"});
        }
    }
    // The next unit is told its own errors, not the old one.
    try {
        Transaccion tx(motor);
        motor.encolar(kInsertar, {"EXISTENTE"});
        tx.confirmar();
        ADD_FAILURE() << "expected an error";
    } catch (const ErrorBD& e) {
        EXPECT_EQ(e.numero(), ErrRestriccion) << e.descripcion().toStdString();
    }
}
