// The error boundary of screen actions: a refused write, a busy file, a lost server or any other
// failure ends the action as a whole, with nothing half-written, a message shown outside any
// transaction, and a station that goes on working.
#include "fixtures/Fixtures.h"
#include "fixtures/Esperas.h"

#include "base/ErrorAviso.h"
#include "base/LimiteErrores.h"
#include "base/Moneda.h"
#include "platform/ErrorBD.h"
#include "platform/MotorPostgres.h"
#include "platform/MotorSqlite.h"

#include <functional>
#include <QString>
#include <memory>
#include <stdexcept>
#include <vector>

using plataforma::ErrorBD;
using plataforma::TipoColumna;

namespace {

class LimiteErroresTest : public PruebaConBase {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        CrearTablaPrueba(db(), "VENTA", {{"ID", TipoColumna::Clave}, {"DETALLE", TipoColumna::Texto}});
        CrearTablaPrueba(db(), "SALIDA", {{"ID", TipoColumna::Clave}, {"DETALLE", TipoColumna::Texto}});
    }
    long long Filas(const QString& tabla) {
        return db().Query(QStringLiteral("SELECT COUNT(*) AS N FROM %1").arg(tabla)).Entero("N");
    }
    bool Accion(const std::function<void()>& f) { return LimiteErrores::Ejecutar("PantallaPrueba", "Guardar", f); }
    // A sale and its outbox row, kept together or not at all.
    void GuardarVenta() {
        auto tx = db().Transaccion();
        db().Ejecutar("INSERT INTO VENTA (DETALLE) VALUES (?)", "mesa 4");
        db().Ejecutar("INSERT INTO SALIDA (DETALLE) VALUES (?)", "mesa 4");
        tx.confirmar();
    }
};

// Answers every question with its own function, so a test can act while the user reads.
class RespondedorConAccion : public RespondedorGuion {
public:
    std::function<RespuestaMensaje()> alPreguntar;
    RespuestaMensaje mensaje(const QString& texto, const QString& titulo, IconoMensaje icono, BotonesMensaje b) override {
        RespondedorGuion::mensaje(texto, titulo, icono, b);
        return b == BotonesMensaje::SiNo && alPreguntar ? alPreguntar() : RespuestaMensaje::Aceptar;
    }
};


TEST_F(LimiteErroresTest, ARefusedWriteFailsTheWholeActionAndTheStationGoesOn) {
    RechazarEscrituras("SALIDA", "INSERT");
    EXPECT_FALSE(Accion([&] { GuardarVenta(); }));
    EXPECT_EQ(Filas("VENTA"), 0);
    EXPECT_FALSE(db().EnTransaccion());
    ASSERT_EQ(respondedor().registros.size(), 1u);
    // Told in the user's words that nothing was kept; the engine's words are for the log.
    EXPECT_TRUE(respondedor().registros[0].texto.contains("no se guardó nada", Qt::CaseInsensitive)) << respondedor().registros[0].texto.toStdString();
    EXPECT_FALSE(respondedor().registros[0].texto.contains("rechazada")) << respondedor().registros[0].texto.toStdString();
    // The next action on the same connection works.
    EXPECT_TRUE(Accion([&] { db().Ejecutar("INSERT INTO VENTA (DETALLE) VALUES ('otra')"); }));
    EXPECT_EQ(Filas("VENTA"), 1);
}

TEST_F(LimiteErroresTest, ACommandInsideAUnitFailsTheUnitInsteadOfAskingInsideIt) {
    // Inside a unit a message would hold the write lock and the unit would commit without the row.
    RechazarEscrituras("SALIDA", "INSERT");
    EXPECT_FALSE(Accion([&] {
        auto tx = db().Transaccion();
        db().Ejecutar("INSERT INTO VENTA (DETALLE) VALUES ('mesa 4')");
        db().Ejecutar("INSERT INTO SALIDA (DETALLE) VALUES ('mesa 4')");
        tx.confirmar();
    }));
    EXPECT_EQ(Filas("VENTA"), 0);
    // Outside a transaction the failure goes to the action's boundary too: one message.
    respondedor().registros.clear();
    EXPECT_FALSE(Accion([&] { db().Ejecutar("INSERT INTO SALIDA (DETALLE) VALUES ('suelta')"); }));
    EXPECT_EQ(respondedor().registros.size(), 1u);
}

TEST_F(LimiteErroresTest, ATransactionLeftOpenByAFailedActionIsRolledBackBeforeTheMessage) {
    EXPECT_FALSE(Accion([&] {
        db().motor().comenzar();
        db().motor().comenzar();
        db().Ejecutar("INSERT INTO VENTA (DETALLE) VALUES ('a medias')");
        throw std::runtime_error("falla a mitad");
    }));
    EXPECT_FALSE(db().EnTransaccion());
    EXPECT_EQ(Filas("VENTA"), 0);
    ASSERT_EQ(respondedor().registros.size(), 1u);
    EXPECT_TRUE(respondedor().registros[0].texto.contains("falla a mitad"));
}

// An action that runs while another unit of the connection is open (an event a progress callback
// let through) undoes only what it opened: the unit around it goes on whole and commits.
TEST_F(LimiteErroresTest, AnActionFailingInsideAnotherUnitUndoesOnlyItsOwnLevels) {
    const std::vector<std::pair<const char*, std::function<void()>>> fallos{
        {"a refused write", [&] {
             RechazarEscrituras("SALIDA", "INSERT");
             GuardarVenta();
         }},
        {"levels left open and an exception", [&] {
             db().motor().comenzar();
             db().Ejecutar("INSERT INTO VENTA (DETALLE) VALUES ('a medias')");
             throw std::runtime_error("falla a mitad");
         }},
    };
    for (const auto& [nombre, fallo] : fallos) {
        SCOPED_TRACE(nombre);
        db().Ejecutar("DELETE FROM VENTA");
        respondedor().registros.clear();
        {
            auto unidad = db().Transaccion();
            db().Ejecutar("INSERT INTO VENTA (DETALLE) VALUES ('cierre')");
            EXPECT_FALSE(Accion(fallo));
            EXPECT_EQ(db().NivelesAbiertos(), 1);
            // Nothing is told inside the unit: its locks would wait on the user.
            EXPECT_TRUE(respondedor().registros.empty());
            unidad.confirmar();
        }
        EXPECT_EQ(db().Query("SELECT DETALLE FROM VENTA").Texto("DETALLE"), "cierre");
        EXPECT_EQ(Filas("VENTA"), 1);
        // The next action that ends outside any unit tells it, once.
        EXPECT_TRUE(Accion([] {}));
        EXPECT_TRUE(Accion([] {}));
        EXPECT_EQ(respondedor().registros.size(), 1u);
    }
}

// A failure that goes away by itself (a busy file, a lost server) met by an action that runs
// inside another action's unit: asking "¿Desea intentarlo de nuevo?" there would keep that unit's
// locks while the user reads, and "Sí" would run the action a second time inside the same unit.
// Neither happens: the action fails once, the unit around it goes on, and the user is told once
// no unit is open, with nothing to answer.
TEST_F(LimiteErroresTest, ARetryableFailureInsideAnotherUnitIsNeitherOfferedThereNorRunAgain) {
    const std::vector<std::pair<const char*, int>> fallos{
        {"a busy file", plataforma::ErrOcupada},
        {"a table locked by this connection", plataforma::ErrBloqueada},
        {"a lost server", plataforma::ErrConexionPerdida},
    };
    for (const auto& [nombre, numero] : fallos) {
        SCOPED_TRACE(nombre);
        db().Ejecutar("DELETE FROM VENTA");
        respondedor().registros.clear();
        // A user who wants the sale stored says "Sí" to an offer to try again.
        respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Si)};
        int intentos = 0;
        int preguntasDentro = -1;
        EXPECT_TRUE(Accion([&, numero = numero] {
            auto unidad = db().Transaccion();
            db().Ejecutar("INSERT INTO VENTA (DETALLE) VALUES ('cierre')");
            // The nested call opens a unit of its own and fails after its first write.
            EXPECT_FALSE(Accion([&] {
                ++intentos;
                auto tx = db().Transaccion();
                db().Ejecutar("INSERT INTO SALIDA (DETALLE) VALUES ('mesa 4')");
                throw ErrorBD(numero, "falla pasajera");
            }));
            EXPECT_EQ(db().NivelesAbiertos(), 1);
            preguntasDentro = static_cast<int>(respondedor().registros.size());
            unidad.confirmar();
        }));
        EXPECT_EQ(intentos, 1) << "run again inside the unit";
        EXPECT_EQ(preguntasDentro, 0) << "told while the unit held its locks";
        EXPECT_FALSE(db().EnTransaccion());
        EXPECT_EQ(db().Query("SELECT DETALLE FROM VENTA").Texto("DETALLE"), "cierre");
        EXPECT_EQ(Filas("VENTA"), 1);
        EXPECT_EQ(Filas("SALIDA"), 0);
        // Told by the outer action as it ended: that nothing was stored, with no offer to answer.
        ASSERT_EQ(respondedor().registros.size(), 1u) << respondedor().Textos().join(u'|').toStdString();
        const QString& texto = respondedor().registros[0].texto;
        EXPECT_TRUE(texto.contains("no se guardó nada")) << texto.toStdString();
        EXPECT_FALSE(texto.contains("¿Desea intentarlo de nuevo?")) << texto.toStdString();
    }
}

// The same failure inside a nested call of the action that opened the unit goes up to that
// action: all it wrote is undone before the question, and "Sí" runs the whole action again from
// its start, never the nested call alone inside what the first try left open.
TEST_F(LimiteErroresTest, ARetryableFailureInANestedCallIsOfferedByTheOutermostActionAfterItsRollback) {
    auto preguntas = std::make_shared<RespondedorConAccion>();
    InstalarInteraccion(preguntas);
    std::vector<std::string> orden;
    preguntas->alPreguntar = [&] {
        orden.push_back(db().EnTransaccion() ? "pregunta dentro de la unidad" : "pregunta");
        EXPECT_EQ(Filas("VENTA"), 0) << "the first try is still there";
        return RespuestaMensaje::Si;
    };
    int anidadas = 0;
    const auto anidada = [&] {
        orden.push_back("llamada anidada");
        auto tx = db().Transaccion();
        db().Ejecutar("INSERT INTO SALIDA (DETALLE) VALUES ('mesa 4')");
        if (++anidadas == 1) throw ErrorBD(plataforma::ErrOcupada, "ocupada");
        tx.confirmar();
    };
    EXPECT_TRUE(Accion([&] {
        orden.push_back("accion");
        auto tx = db().Transaccion();
        db().Ejecutar("INSERT INTO VENTA (DETALLE) VALUES ('mesa 4')");
        anidada();
        tx.confirmar();
    }));
    EXPECT_EQ(orden, (std::vector<std::string>{"accion", "llamada anidada", "pregunta", "accion", "llamada anidada"}));
    EXPECT_EQ(Filas("VENTA"), 1);
    EXPECT_EQ(Filas("SALIDA"), 1);
}

TEST_F(LimiteErroresTest, AnAmountBeyondMoneyFailsTheActionWithASpanishMessageAndStoresNothing) {
    EXPECT_FALSE(Accion([&] {
        auto tx = db().Transaccion();
        db().Ejecutar("INSERT INTO VENTA (DETALLE) VALUES ('mesa 4')");
        const Moneda linea = Moneda(5000).Por(7702004003508.0);  // a bar code read as a quantity
        db().Ejecutar("INSERT INTO SALIDA (DETALLE) VALUES (?)", FormatoMoneda(linea));
        tx.confirmar();
    }));
    EXPECT_FALSE(db().EnTransaccion());
    EXPECT_EQ(Filas("VENTA"), 0);
    EXPECT_EQ(Filas("SALIDA"), 0);
    ASSERT_EQ(respondedor().registros.size(), 1u);
    EXPECT_TRUE(respondedor().registros[0].texto.startsWith("El valor está fuera del rango permitido"));
    EXPECT_TRUE(Accion([&] { db().Ejecutar("INSERT INTO VENTA (DETALLE) VALUES ('otra')"); }));
}

TEST_F(LimiteErroresTest, ARefusalInTheUsersWordsIsShownAsItIsAfterTheRollback) {
    EXPECT_FALSE(Accion([&] {
        auto tx = db().Transaccion();
        db().Ejecutar("INSERT INTO VENTA (DETALLE) VALUES ('mesa 4')");
        throw ErrorAviso("El grupo 1010 no tiene más códigos libres.", IconoMensaje::Advertencia, "Códigos");
    }));
    EXPECT_FALSE(db().EnTransaccion());
    EXPECT_EQ(Filas("VENTA"), 0);
    ASSERT_EQ(respondedor().registros.size(), 1u);
    EXPECT_EQ(respondedor().registros[0].texto, "El grupo 1010 no tiene más códigos libres.");
    EXPECT_EQ(respondedor().registros[0].icono, IconoMensaje::Advertencia);
    EXPECT_EQ(respondedor().registros[0].titulo, "Códigos");
}

TEST_F(LimiteErroresTest, ABusyDatabaseOffersToTryAgainAndTheRetryWorks) {
    if (db().motor().nombre() != "sqlite") GTEST_SKIP() << "the busy file is the embedded engine's case";
    auto* motor = dynamic_cast<plataforma::MotorSqlite*>(&db().motor());
    ASSERT_NE(motor, nullptr);
    motor->esperaBloqueo(50);
    // Another station of the machine holds the write lock.
    clsConnAdmin otra;
    otra.direccionDb(ruta());
    ASSERT_TRUE(otra.conectar());
    auto bloqueo = std::make_unique<plataforma::Transaccion>(otra.motor());

    auto preguntas = std::make_shared<RespondedorConAccion>();
    InstalarInteraccion(preguntas);
    int intentos = 0;
    preguntas->alPreguntar = [&] {
        EXPECT_EQ(Filas("VENTA"), 0);  // nothing of the failed try is there
        bloqueo->confirmar();          // the other station finishes while the user reads
        return RespuestaMensaje::Si;
    };
    EXPECT_TRUE(Accion([&] { ++intentos; GuardarVenta(); }));
    EXPECT_EQ(intentos, 2);
    ASSERT_EQ(preguntas->registros.size(), 1u);
    EXPECT_TRUE(preguntas->registros[0].texto.contains("ocupada")) << preguntas->registros[0].texto.toStdString();
    EXPECT_EQ(Filas("VENTA"), 1);
    EXPECT_EQ(Filas("SALIDA"), 1);
}

TEST_F(LimiteErroresTest, DecliningTheRetryLeavesNothingWritten) {
    int intentos = 0;
    respondedor().respuestas = {static_cast<int>(RespuestaMensaje::No)};
    EXPECT_FALSE(Accion([&] {
        ++intentos;
        auto tx = db().Transaccion();
        db().Ejecutar("INSERT INTO VENTA (DETALLE) VALUES ('mesa 4')");
        throw ErrorBD(plataforma::ErrConexionPerdida, "el servidor no responde");
    }));
    EXPECT_EQ(intentos, 1);
    EXPECT_EQ(Filas("VENTA"), 0);
    ASSERT_EQ(respondedor().registros.size(), 1u);
    EXPECT_TRUE(respondedor().registros[0].texto.contains("¿Desea intentarlo de nuevo?"));
}

// The outcome of an action is decided at its commit: what fails after a unit was stored (a read
// back, a print, a second unit) is told as failing after the save, and the stored unit is never
// offered to run again, whatever the failure and however the unit was written.
TEST_F(LimiteErroresTest, AFailureAfterACommitIsToldAsStoredAndNeverRetried) {
    struct Caso {
        const char* nombre;
        std::function<void()> guardar;  // stores one sale
        std::function<void()> despues;  // fails after it
    };
    const auto unidad = [&] { GuardarVenta(); };
    const auto suelta = [&] { db().Ejecutar("INSERT INTO VENTA (DETALLE) VALUES (?)", "mesa 4"); };
    const auto encolada = [&] { db().Encolar("INSERT INTO VENTA (DETALLE) VALUES (?)", "mesa 4"); };
    const auto perdida = [] { throw ErrorBD(plataforma::ErrConexionPerdida, "server closed the connection unexpectedly", "SELECT 1"); };
    const auto ocupada = [] { throw ErrorBD(plataforma::ErrOcupada, "database is locked", "SELECT 1"); };
    const auto otra = [] { throw std::runtime_error("la impresora no respondió"); };
    const auto segundaUnidad = [&] {
        auto tx = db().Transaccion();
        db().Ejecutar("INSERT INTO SALIDA (DETALLE) VALUES ('segunda')");
        throw ErrorBD(plataforma::ErrConexionPerdida, "server closed the connection unexpectedly", "INSERT");
    };
    const std::vector<Caso> casos = {
        {"una lectura tras la unidad, conexión perdida", unidad, perdida},
        {"una lectura tras la unidad, base ocupada", unidad, ocupada},
        {"otro fallo tras la unidad", unidad, otra},
        {"una escritura suelta y luego la conexión perdida", suelta, perdida},
        {"una escritura encolada fuera de una unidad", encolada, ocupada},
        {"una segunda unidad que falla", unidad, segundaUnidad},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        db().Ejecutar("DELETE FROM VENTA");
        db().Ejecutar("DELETE FROM SALIDA");
        respondedor().registros.clear();
        respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Si), static_cast<int>(RespuestaMensaje::Si)};
        int intentos = 0;
        EXPECT_FALSE(Accion([&] {
            ++intentos;
            k.guardar();
            k.despues();
        }));
        EXPECT_EQ(intentos, 1) << "a stored sale is never run again";
        EXPECT_EQ(Filas("VENTA"), 1);
        EXPECT_FALSE(db().EnTransaccion());
        ASSERT_EQ(respondedor().registros.size(), 1u) << respondedor().Textos().join(u'|').toStdString();
        const QString dicho = respondedor().registros[0].texto;
        EXPECT_TRUE(dicho.contains("quedó guardada")) << dicho.toStdString();
        EXPECT_FALSE(dicho.contains("no se guardó nada")) << dicho.toStdString();
        EXPECT_FALSE(dicho.contains("¿Desea intentarlo de nuevo?")) << dicho.toStdString();
    }
    // An action that stored nothing is offered its retry as before.
    respondedor().registros.clear();
    respondedor().respuestas = {static_cast<int>(RespuestaMensaje::No)};
    EXPECT_FALSE(Accion(perdida));
    ASSERT_EQ(respondedor().registros.size(), 1u);
    EXPECT_TRUE(respondedor().registros[0].texto.contains("¿Desea intentarlo de nuevo?"));
}

TEST_F(LimiteErroresTest, AServerLostInTheMiddleOfAnActionIsReportedAndTheRetryReconnects) {
    auto* motor = dynamic_cast<plataforma::MotorPostgres*>(&db().motor());
    if (!motor) GTEST_SKIP() << "a lost server is the network engine's case";
    int intentos = 0;
    respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Si)};
    EXPECT_TRUE(Accion([&] {
        auto tx = db().Transaccion();
        db().Ejecutar("INSERT INTO VENTA (DETALLE) VALUES (?)", "mesa 4");
        if (++intentos == 1) {
            // The server ends this station's session, as a restart does.
            const qlonglong pid = db().Query("SELECT pg_backend_pid() AS P").Entero("P");
            plataforma::MotorPostgres admin;
            admin.abrir(servidor_->uri());
            admin.consultar("SELECT pg_terminate_backend(CAST(? AS INTEGER))", {pid});
            // The server closes the socket once the session has ended.
            EXPECT_TRUE(EsperarHasta([&] {
                return admin.consultar("SELECT 1 FROM pg_stat_activity WHERE pid = CAST(? AS INTEGER)", {pid}).filas.empty();
            }));
        }
        db().Ejecutar("INSERT INTO SALIDA (DETALLE) VALUES (?)", "mesa 4");
        tx.confirmar();
    }));
    EXPECT_EQ(intentos, 2);
    // One whole sale: the first try left nothing behind.
    EXPECT_EQ(Filas("VENTA"), 1);
    EXPECT_EQ(Filas("SALIDA"), 1);
}


// Each cause the user can act on is told in one Spanish message of ours, whichever engine
// worded it and whichever road reached the boundary; the engine's words go to the log only.
TEST_F(LimiteErroresTest, EachCauseIsToldInOneSpanishMessageWithoutTheEnginesWords) {
    struct Caso {
        const char* causa;
        int numero;
        QString motor;     // the engine's own words inside the error
        QString comienzo;  // how the user's message starts
    };
    const std::vector<Caso> casos{
        {"disco lleno (archivo)", plataforma::ErrDiscoLleno, "database or disk is full", "El disco de la base de datos está lleno"},
        {"disco lleno (servidor)", plataforma::ErrDiscoLleno,
         "could not extend file \"base/16384/2619\": No space left on device", "El disco de la base de datos está lleno"},
        {"confirmación incierta", plataforma::ErrConfirmacionIncierta,
         "Se perdió la conexión con el servidor mientras se confirmaba la operación: server closed the connection unexpectedly",
         "Se perdió la conexión con el servidor mientras se guardaba. No se sabe si la operación quedó guardada"},
        {"comprobación sin servidor", plataforma::ErrConfirmacionIncierta,
         "Se perdió la conexión mientras se guardaba y no se pudo comprobar si la operación quedó guardada (connection to "
         "server at \"10.0.0.5\", port 5432 failed: Connection refused)",
         "Se perdió la conexión con el servidor mientras se guardaba. No se sabe si la operación quedó guardada"},
        {"conexión terminada", plataforma::ErrConexionPerdida, "FATAL:  terminating connection due to administrator command",
         "Se perdió la conexión con la base de datos. La operación no se realizó y no se guardó nada."},
        {"clave repetida (archivo)", plataforma::ErrRestriccion, "UNIQUE constraint failed: CONGEN.IDCOMANDA",
         "El registro choca con otro ya guardado"},
        {"clave repetida (servidor)", plataforma::ErrRestriccion,
         "ERROR:  duplicate key value violates unique constraint \"congen_pkey\"", "El registro choca con otro ya guardado"},
        {"dato obligatorio", plataforma::ErrRestriccion, "NOT NULL constraint failed: Comandas.FECHA",
         "El registro choca con otro ya guardado (un código o número repetido) o le falta un dato obligatorio"},
        {"condición de otra estación", plataforma::ErrCondicionIncumplida,
         "La operación no cumplió su condición para guardarse; no se guardó nada.",
         "Otra estación cambió estos datos mientras se guardaban. No se guardó nada"},
        {"registro eliminado", plataforma::ErrRegistroEliminado, "row was deleted", "Otra estación eliminó este registro"},
        {"falta un registro", plataforma::ErrSinRegistro, "Falta el consecutivo de movimientos",
         "Falta el consecutivo de movimientos. La operación no se realizó y no se guardó nada."},
        {"tabla que falta", 1, "no such table: CONGEN", "La base de datos rechazó la operación y no se guardó nada."},
        {"archivo dañado", 11, "database disk image is malformed", "El archivo de la base de datos está dañado. No se guardó nada"},
        {"solo lectura", 8, "attempt to write a readonly database", "La base de datos no admite escrituras"},
    };
    const QStringList palabrasMotor{"disk", "No space", "server", "FATAL", "connection", "Connection", "\"", "base/",
                                    "constraint", "UNIQUE", "duplicate", "no such", "malformed", "readonly", "row was",
                                    "Error ", "in procedure", "CONGEN"};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.causa);
        const ErrorBD e(c.numero, c.motor, "COMMIT");
        // Through an action's boundary (a retry offered is declined) and through the last catch.
        respondedor().registros.clear();
        EXPECT_FALSE(Accion([&] { throw e; }));
        try {
            throw e;
        } catch (...) {
            LimiteErrores::InformarExcepcionActual("PantallaPrueba");
        }
        const QStringList dichos = respondedor().Textos();
        ASSERT_EQ(dichos.size(), 2);
        for (const QString& d : dichos) {
            EXPECT_TRUE(d.startsWith(c.comienzo)) << d.toStdString();
            for (const QString& p : palabrasMotor) EXPECT_FALSE(d.contains(p)) << d.toStdString();
        }
    }
}

// A read that failed outside any unit is told as data that could not be read, never as a write
// that stored nothing; the same read inside a unit failed the unit, whose nothing-stored stands.
TEST_F(LimiteErroresTest, AFailedReadIsToldAsAReadAndAFailedUnitAsNothingStored) {
    struct Caso {
        const char* nombre;
        std::function<void()> accion;
        bool lectura;  // told as a read
    };
    const auto leer = [this] { db().Query("SELECT DETALLE FROM Ilegible"); };
    const std::vector<Caso> casos{
        {"lectura suelta", leer, true},
        {"lectura suelta con WITH", [this] { db().Query("WITH x AS (SELECT DETALLE FROM Ilegible) SELECT * FROM x"); }, true},
        {"lectura dentro de una unidad",
         [&] {
             auto tx = db().Transaccion();
             db().Ejecutar("INSERT INTO VENTA (DETALLE) VALUES ('mesa 4')");
             leer();
             tx.confirmar();
         },
         false},
        {"escritura suelta", [this] { db().Ejecutar("INSERT INTO Ilegible (DETALLE) VALUES ('x')"); }, false},
        {"lectura ocupada", [] { throw ErrorBD(plataforma::ErrOcupada, "database is locked", "SELECT * FROM VENTA"); }, true},
        {"lectura sin servidor", [] { throw ErrorBD(plataforma::ErrConexionPerdida, "server closed", "SELECT * FROM VENTA"); }, true},
        {"escritura sin servidor", [] { throw ErrorBD(plataforma::ErrConexionPerdida, "server closed", "UPDATE VENTA SET ID = 1"); },
         false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        respondedor().registros.clear();
        respondedor().respuestas = {static_cast<int>(RespuestaMensaje::No)};
        EXPECT_FALSE(Accion(c.accion));
        const QStringList dichos = respondedor().Textos();
        ASSERT_EQ(dichos.size(), 1) << dichos.join(u'|').toStdString();
        EXPECT_EQ(dichos[0].contains(QStringLiteral("no se guardó nada"), Qt::CaseInsensitive), !c.lectura) << dichos[0].toStdString();
        EXPECT_EQ(dichos[0].contains(QStringLiteral("leer los datos")), c.lectura) << dichos[0].toStdString();
        for (const char* motor : {"Ilegible", "no such", "does not exist", "Error ", "in procedure"})
            EXPECT_FALSE(dichos[0].contains(QLatin1String(motor))) << dichos[0].toStdString();
    }
    EXPECT_EQ(Filas("VENTA"), 0);
}

// A key the table holds already, refused by the engine itself (file or server), is told as a
// clash with a stored record, nothing kept.
TEST_F(LimiteErroresTest, ARepeatedKeyIsToldAsAClashWithAStoredRecord) {
    db().Ejecutar("INSERT INTO VENTA (ID, DETALLE) VALUES (7, 'mesa 4')");
    EXPECT_FALSE(Accion([&] {
        auto tx = db().Transaccion();
        db().Ejecutar("INSERT INTO SALIDA (DETALLE) VALUES ('mesa 5')");
        db().Ejecutar("INSERT INTO VENTA (ID, DETALLE) VALUES (7, 'mesa 5')");
        tx.confirmar();
    }));
    EXPECT_EQ(respondedor().Textos(),
              QStringList{"El registro choca con otro ya guardado (un código o número repetido) o le falta un dato obligatorio, y la "
                          "base de datos lo rechazó. No se guardó nada: revise los datos y vuelva a intentarlo."});
    EXPECT_EQ(Filas("SALIDA"), 0);
    EXPECT_FALSE(db().EnTransaccion());
}

} // namespace
