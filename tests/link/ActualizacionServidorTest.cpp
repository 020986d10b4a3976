// The server update exchange against a service on the loopback address: the exact bytes of
// the request, what the console logs for each kind of reply, replies whose own head refuses
// them, a refused connection, a service slow or silent past the one wait, and a window closed
// while the service keeps silent.
#include "fixtures/Fixtures.h"
#include "fixtures/NombreTamano.h"
#include "link/JSON.h"
#include "link/LogicaActualizacionServidor.h"
#include "link/dlgActualizacionServidor.h"
#include "session/RevisionTactil.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <cctype>
#include <functional>
#include "ImprimirQt.h"
#include <gtest/gtest.h>

namespace {

// Service and client live on this one thread, so neither moves unless the event loop turns here.
// The wait alternates the condition with processEvents and gives up after `ms`. A condition that
// can't hold, as in `EsperarHasta([] { return false; }, 50)`, makes it a plain pause during which
// events keep running, and its false result is then ignored.
bool EsperarHasta(const std::function<bool()>& condicion, int ms = 5000) {
    QDeadlineTimer limite(ms);
    while (!condicion()) {
        // The deadline is looked at only after the condition has failed, so something that came
        // true during the last turn of events still counts.
        if (limite.hasExpired()) return false;
        // processEvents returns at once when nothing is pending: the pause keeps the wait from
        // spinning a core.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

// A web service on 127.0.0.1: reads one whole request (headers, then Content-Length bytes and
// the CR LF after them), keeps it, answers with `respuesta` and closes. With `callado` it reads
// and never answers; with `trozos` it answers each piece after its pause (ms), then closes.
class ServicioPrueba : public QObject {
public:
    QByteArray respuesta;
    bool callado = false;
    // Each pause counts from the piece before it, not from the request.
    std::vector<std::pair<int, QByteArray>> trozos;
    // Grows with every read, even after the request is complete, so comparing it with `kPeticion`
    // also catches stray bytes sent later.
    QByteArray recibido;
    // Set once, when headers, body and final CR LF are all in. It also keeps a later read from
    // answering a second time.
    bool peticionCompleta = false;
    // Set when the service's socket disconnects, whichever side closed. After the service's own
    // close the client may still have the reply to process, so tests that look at the result wait
    // a little more or check the client's state too.
    bool clienteSeFue = false;

    ServicioPrueba() {
        // Port 0 lets the system pick a free one, so tests don't clash over a fixed number;
        // `puerto()` tells which it was.
        servidor_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&servidor_, &QTcpServer::newConnection, this, [this] {
            // The socket stays a child of `servidor_`, which deletes it, so the handlers below may
            // keep the bare pointer.
            QTcpSocket* s = servidor_.nextPendingConnection();
            QObject::connect(s, &QTcpSocket::disconnected, this, [this] { clienteSeFue = true; });
            QObject::connect(s, &QTcpSocket::readyRead, this, [this, s] {
                // TCP may deliver the request in several reads, so the bytes are gathered and
                // looked over again from the start each time.
                recibido += s->readAll();
                if (peticionCompleta) return;
                const qsizetype fin = recibido.indexOf("\r\n\r\n");
                if (fin < 0) return;
                qsizetype largo = 0;
                // "Content-Length: " is 16 characters, hence `mid(16)`; `trimmed()` drops the CR
                // that splitting at LF leaves behind. The name is matched in exactly this
                // spelling, the one the client writes.
                for (const QByteArray& linea : recibido.left(fin).split('\n'))
                    if (linea.startsWith("Content-Length: ")) largo = linea.mid(16).trimmed().toLongLong();
                // 4 is the blank line's CR LF CR LF and 2 the CR LF after the body, which
                // Content-Length leaves out. For `kPeticion`: 109 + 4 + 22 + 2 = 137 bytes.
                if (recibido.size() < fin + 4 + largo + 2) return;
                peticionCompleta = true;
                if (callado) return;
                if (trozos.empty()) {
                    s->write(respuesta);
                    // disconnectFromHost lets pending bytes go out before closing, so the reply
                    // isn't cut. With an empty `respuesta` the client sees just the close.
                    s->disconnectFromHost();
                    return;
                }
                // Timers all start now, so the pauses are added up: {0, 250, 250, 250} sends at 0,
                // 250, 500 and 750 ms and closes at 751.
                int pausa = 0;
                for (const auto& [ms, trozo] : trozos) {
                    pausa += ms;
                    // The socket is the timer's context, so a piece still waiting is dropped if
                    // the socket is destroyed first. The piece is captured by copy because the
                    // timer fires after this loop has ended.
                    QTimer::singleShot(pausa, s, [s, trozo] { s->write(trozo); });
                }
                // One millisecond after the last piece, so the close is due behind it and not at
                // the same moment.
                QTimer::singleShot(pausa + 1, s, [s] { s->disconnectFromHost(); });
            });
        });
    }
    // Must be read while the server listens: after `Cerrar()` the port number is gone.
    quint16 puerto() const { return servidor_.serverPort(); }
    void Cerrar() { servidor_.close(); }

private:
    QTcpServer servidor_;
};

// The settings tests start from; those that need another wait or size limit change `esperaMs` or
// `maximoRespuesta` on the result. The two codes reach the request joined, as idSyA=C1S2, so
// changing them here means changing `kPeticion` and its Content-Length.
LogicaActualizacionServidor::Opciones Opciones(quint16 puerto) {
    LogicaActualizacionServidor::Opciones o;
    o.host = QStringLiteral("127.0.0.1");
    o.puerto = puerto;
    o.codigoCliente = QStringLiteral("C1");
    o.codigoSucursal = QStringLiteral("S2");
    return o;
}

// Content-Length is 22, the size of `id=getdatos&idSyA=C1S2` alone; the closing CR LF is sent but
// not counted.
const QByteArray kPeticion =
    "POST /winsock/ HTTP/1.0\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
    "Content-Length: 22\r\n\r\nid=getdatos&idSyA=C1S2\r\n";

// What the console holds before the connection succeeds or fails. The request ends in CR LF, so
// the closing "--" lands on its own line. Tests compare the whole console against this plus what
// follows, so an extra or missing line fails them.
QString Inicio() {
    return QStringLiteral("Peticion HTTP: \r\n--\r\n") + QString::fromLatin1(kPeticion) +
           QStringLiteral("--\r\nConectandose al servidor...\r\n");
}

class Intercambio : public ::testing::Test {
protected:
    // The fixture keeps its own pointer to the responder it installs, so a test can check through
    // `registros` that the exchange raised no message to the user.
    void SetUp() override {
        respondedor_ = std::make_shared<RespondedorGuion>();
        InstalarInteraccion(respondedor_);
    }
    void TearDown() override { InstalarInteraccion(nullptr); }

    // Runs one exchange to its end (the service's close) and returns the logic.
    std::unique_ptr<LogicaActualizacionServidor> Ejecutar(ServicioPrueba& servicio,
                                                          LogicaActualizacionServidor::Opciones o) {
        // Held by pointer because a QObject can be neither copied nor moved, and the caller reads
        // its console and state after the exchange.
        auto l = std::make_unique<LogicaActualizacionServidor>(o);
        l->Iniciar();
        // An EXPECT, since ASSERT can't be used in a function that returns a value. When the
        // service never closes, the logic is still returned and the caller's own checks show how
        // far it got.
        EXPECT_TRUE(EsperarHasta([&] { return servicio.clienteSeFue; }));
        EsperarHasta([] { return false; }, 50);  // lets the last events of the close run
        return l;
    }
    std::shared_ptr<RespondedorGuion> respondedor_;
};

TEST_F(Intercambio, SendsExactlyTheRequestAndReadsACleanReply) {
    ServicioPrueba servicio;
    servicio.respuesta = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\ndato=[1,2]";
    LogicaActualizacionServidor l(Opciones(servicio.puerto()));
    QStringList estados;
    QObject::connect(&l, &LogicaActualizacionServidor::estadoCambiado, [&](const QString& e) { estados << e; });
    l.Iniciar();
    // Both halves are needed: the service can have closed before the client has read the reply,
    // and a state that begins with "Conect", such as "Conectado, esperando la respuesta del
    // servidor...", means the exchange is still going on.
    ASSERT_TRUE(EsperarHasta([&] { return servicio.clienteSeFue && !l.estado().startsWith(QStringLiteral("Conect")); }));
    // Checks the constant itself, so an edit to it that alters its length is noticed apart from
    // what the client sends.
    EXPECT_EQ(kPeticion.size(), 137);
    EXPECT_EQ(servicio.recibido, kPeticion);
    EXPECT_EQ(l.consola(), Inicio() + QStringLiteral("Conectado, enviando datos...\r\nRespuesta: \r\n--\r\n") +
                               QString::fromLatin1(servicio.respuesta) + QStringLiteral("\r\n--\r\n"));
    // The state line goes through the connection in words, never the socket's numbers.
    ASSERT_FALSE(estados.isEmpty());
    EXPECT_EQ(estados.back(), "Sincronizacion satisfactoria");
    EXPECT_TRUE(estados.contains(QStringLiteral("Conectado, esperando la respuesta del servidor..."))) << estados.join(u'|').toStdString();
    // Four lowercase letters in a row are asked of every state, which a bare number or code
    // doesn't have.
    for (const QString& e : estados) EXPECT_TRUE(e.contains(QRegularExpression(QStringLiteral("[a-z]{4}")))) << e.toStdString();
    EXPECT_TRUE(respondedor_->registros.empty());
}

struct CasoRespuesta {
    const char* nombre;
    QByteArray respuesta;
    QString registroTras;  // what the console holds after the logged reply ("--")
    QString estado;
};

class RespuestasServicio : public Intercambio, public ::testing::WithParamInterface<CasoRespuesta> {};

// The console must be the opening text, the reply as received and then the outcome, in that order:
// even a refused reply is logged before the verdict on it.
TEST_P(RespuestasServicio, LogsEachKindOfReply) {
    const CasoRespuesta& c = GetParam();
    ServicioPrueba servicio;
    servicio.respuesta = c.respuesta;
    auto l = Ejecutar(servicio, Opciones(servicio.puerto()));
    // The expected text gets the console's own line break treatment, so the reply with bare LF is
    // shown normalized although it is refused as unreadable. These replies name no character set,
    // and their bytes are read as Latin-1: 0xF1 shows as ñ.
    const QString registrado = QStringLiteral("Conectado, enviando datos...\r\nRespuesta: \r\n--\r\n") +
                               LogicaActualizacionServidor::NormalizarSaltos(QString::fromLatin1(c.respuesta)) +
                               QStringLiteral("\r\n--\r\n");
    EXPECT_EQ(l->consola(), Inicio() + registrado + c.registroTras) << c.nombre;
    EXPECT_EQ(l->estado(), c.estado) << c.nombre;
}

// The 500 and 302 replies carry a valid `dato=[1]`, so only their status can make the exchange do
// nothing. Names here have spaces, which a test name can't hold, so the tests are numbered and
// `nombre` appears in the failure messages.
INSTANTIATE_TEST_SUITE_P(Tabla, RespuestasServicio, ::testing::Values(
    CasoRespuesta{"json con error", "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\ndato={'a':1",
                  "Falta '}' al final del texto: {'a':1\r\n\r\n", "Sincronizacion con errores"},
    CasoRespuesta{"sin dato", "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\notro=[1]", JSON::kNoEsJSON + "\r\n",
                  "Sincronizacion con errores"},
    // An error or a redirect is told with its status and reason; a redirect is not followed.
    CasoRespuesta{"error del servicio", "HTTP/1.0 500 Internal Server Error\r\nContent-Type: text/plain\r\n\r\ndato=[1]",
                  "Ninguna accion realizada: el servidor respondió con error (HTTP 500 Internal Server Error)\r\n",
                  "Ninguna accion realizada: el servidor respondió con error (HTTP 500 Internal Server Error)"},
    CasoRespuesta{"redireccion", "HTTP/1.0 302 Found\r\nlocation: http://otro.example/winsock/\r\n\r\ndato=[1]",
                  "Ninguna accion realizada: el servidor redirige (HTTP 302 Found) a http://otro.example/winsock/ y la redirección no se sigue\r\n",
                  "Ninguna accion realizada: el servidor redirige (HTTP 302 Found) a http://otro.example/winsock/ y la redirección no se sigue"},
    CasoRespuesta{"sin contenido", "HTTP/1.0 204 No Content\r\nX: 1\r\n\r\n",
                  "Ninguna accion realizada: el servidor respondió HTTP 204 No Content en lugar de 200 OK\r\n",
                  "Ninguna accion realizada: el servidor respondió HTTP 204 No Content en lugar de 200 OK"},
    CasoRespuesta{"saltos LF", "HTTP/1.0 200 OK\nContent-Type: text/plain\n\ndato=[1,2]",
                  "No se pudo interpretar la respuesta del servidor (Llamada a procedimiento o argumento no válido)\r\n",
                  "Respuesta no valida"},
    CasoRespuesta{"sin linea en blanco", "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n",
                  "No se pudo interpretar la respuesta del servidor (Llamada a procedimiento o argumento no válido)\r\n",
                  "Respuesta no valida"},
    CasoRespuesta{"linea de estado ilegible", "HTTP/1.0\r\nX: 1\r\n\r\ndato=[1]",
                  "No se pudo interpretar la respuesta del servidor (Llamada a procedimiento o argumento no válido)\r\n",
                  "Respuesta no valida"},
    CasoRespuesta{"texto latino", "HTTP/1.0 200 OK\r\nX: 1\r\n\r\ndato=['a\xf1o']", "", "Sincronizacion satisfactoria"}));

// A connection made and then closed with no bytes has its own message, apart from both a failed
// connection and an unreadable reply.
TEST_F(Intercambio, ServiceClosingWithoutReplyIsToldAsNoReply) {
    ServicioPrueba servicio;
    servicio.respuesta = "";
    auto l = Ejecutar(servicio, Opciones(servicio.puerto()));
    EXPECT_EQ(l->consola(), Inicio() + QStringLiteral("Conectado, enviando datos...\r\nEl servidor cerró la conexión sin responder\r\n"));
    EXPECT_EQ(l->estado(), "Sin respuesta del servidor: cerró la conexión sin responder");
}

// The body alone passes 5000 bytes against a limit of 1000. The reply is dropped whole: the
// "Respuesta: " heading must not appear, so no partial text reaches the console.
TEST_F(Intercambio, OversizedReplyIsDroppedAndTheConnectionClosed) {
    ServicioPrueba servicio;
    servicio.respuesta = "HTTP/1.0 200 OK\r\nX: 1\r\n\r\ndato=[" + QByteArray(5000, '1') + "]";
    auto o = Opciones(servicio.puerto());
    o.maximoRespuesta = 1000;
    auto l = Ejecutar(servicio, o);
    EXPECT_TRUE(l->consola().endsWith(QStringLiteral("Respuesta demasiado grande (mas de 1000 bytes): se cierra la conexion\r\n")));
    EXPECT_FALSE(l->consola().contains(QStringLiteral("Respuesta: ")));
    EXPECT_EQ(l->estado(), "Respuesta no valida: demasiado grande");
}

TEST_F(Intercambio, AOneMegabyteReplyIsReadWhileTheConsoleKeepsLittleOfItAndRedrawsOnce) {
    // About 1 MB of data: valid, and one whose parse error would quote the whole text.
    QByteArray valido = "[1";
    while (valido.size() < 1000 * 1000) valido += ",1";
    // The loop stops at exactly 1,000,000 bytes, two per turn from "[1", and the bracket makes
    // 1,000,001.
    valido += "]";
    // The closing brace is missing, and the error for that quotes the data, so this case tries the
    // cutting of the error line as well as that of the reply.
    const QByteArray roto = "{'a':" + QByteArray(1000 * 1000, '1');
    for (const auto& [dato, estado] : std::vector<std::pair<QByteArray, QString>>{
             {valido, "Sincronizacion satisfactoria"}, {roto, "Sincronizacion con errores"}}) {
        SCOPED_TRACE(estado.toStdString());
        ServicioPrueba servicio;
        servicio.respuesta = "HTTP/1.0 200 OK\r\nX: 1\r\n\r\ndato=" + dato;
        auto o = Opciones(servicio.puerto());
        // 2,097,152 bytes, above both replies, so the size limit doesn't refuse them before they
        // are parsed.
        o.maximoRespuesta = 2 * 1024 * 1024;
        LogicaActualizacionServidor l(o);
        int cambiosRespuesta = 0;
        // Counts the console changes that show the reply. One is allowed although a megabyte
        // arrives over many reads, so the reply and its outcome have to be written in a single
        // change.
        QObject::connect(&l, &LogicaActualizacionServidor::consolaCambiada, [&](const QString& consola) {
            if (consola.contains(QStringLiteral("Respuesta: "))) ++cambiosRespuesta;
        });
        l.Iniciar();
        ASSERT_TRUE(EsperarHasta([&] { return servicio.clienteSeFue; }));
        // Waits for the exact final state, since the service's close can come well before the
        // client has read and parsed a megabyte.
        ASSERT_TRUE(EsperarHasta([&] { return l.estado() == estado; }));
        EXPECT_EQ(cambiosRespuesta, 1);
        EXPECT_LE(l.consola().size(), LogicaActualizacionServidor::kMaximoConsola);
        EXPECT_LE(l.consola().size(), 3 * LogicaActualizacionServidor::kMaximoRespuestaConsola);
        EXPECT_TRUE(l.consola().startsWith(Inicio()));
        EXPECT_TRUE(l.consola().contains(QStringLiteral("[Respuesta recortada: se muestran 4096 de ")));
    }
}

TEST(ConsolaActualizacion, KeepsItsLastLinesWithinTheCap) {
    // Port 1 is never contacted: `Iniciar()` isn't called, and only the console's own trimming is
    // at work.
    LogicaActualizacionServidor l(Opciones(1));
    const QString linea(1000, u'x');
    for (int i = 0; i < 200; ++i) l.EscribirConsola(QStringLiteral("%1 ").arg(i, 3, 10, QChar(u'0')) + linea);
    EXPECT_LE(l.consola().size(), LogicaActualizacionServidor::kMaximoConsola);
    // Trimming may not throw away too much either: what is left falls short of the cap by less
    // than two lines.
    EXPECT_GT(l.consola().size(), LogicaActualizacionServidor::kMaximoConsola - 2 * 1006);
    // Whole lines only, the newest last.
    EXPECT_TRUE(l.consola().startsWith(QStringLiteral("1"))) << l.consola().left(10).toStdString();
    EXPECT_TRUE(l.consola().endsWith(QStringLiteral("199 ") + linea + QStringLiteral("\r\n")));
    // A line cut in the middle would be shorter than 1004, so this shows that trimming stops at
    // line ends.
    for (const QString& fila : l.consola().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) EXPECT_EQ(fila.size(), 1004);
}

TEST_F(Intercambio, RefusedConnectionLogsTheErrorAndSendsNothing) {
    quint16 puerto;
    {
        // Listening and closing again yields a port that was free a moment ago and where nobody
        // answers. The number has to be read before `Cerrar()`.
        ServicioPrueba cerrado;
        puerto = cerrado.puerto();
        cerrado.Cerrar();
    }
    LogicaActualizacionServidor l(Opciones(puerto));
    l.Iniciar();
    ASSERT_TRUE(EsperarHasta([&] { return l.consola().contains(QStringLiteral("Error de conexion")); }));
    // A further pause, so that anything logged after the error would show up in the exact
    // comparison below.
    EsperarHasta([] { return false; }, 50);
    EXPECT_EQ(l.consola(), Inicio() + QStringLiteral("Error de conexion (10061): Conexión rechazada por el servidor\r\n"));
    EXPECT_EQ(l.estado(), "Sin conexión: Conexión rechazada por el servidor");
}

TEST_F(Intercambio, AConnectionThatIsNeverAcceptedGivesUpAfterTheWait) {
    // A service that takes no more connections: once its queue is full, the system drops
    // further attempts and they hang until the exchange's own wait runs out.
    QTcpServer lleno;
    ASSERT_TRUE(lleno.listen(QHostAddress::LocalHost, 0));
    lleno.pauseAccepting();
    // The sockets must stay alive until the end of the test: destroying them would give up their
    // places in the queue and let the exchange connect.
    std::vector<std::unique_ptr<QTcpSocket>> cola;
    // pauseAccepting only stops Qt from taking connections; the system goes on queueing them. 300
    // attempts are meant to overfill that queue.
    for (int i = 0; i < 300; ++i) {
        cola.push_back(std::make_unique<QTcpSocket>());
        cola.back()->connectToHost(QHostAddress::LocalHost, lleno.serverPort());
    }
    EsperarHasta([] { return false; }, 300);
    auto o = Opciones(lleno.serverPort());
    // Far below the 5000 ms the test waits, so the exchange's own limit is what ends the attempt.
    o.esperaMs = 500;
    LogicaActualizacionServidor l(o);
    l.Iniciar();
    // Either outcome ends the wait, because whether a full queue drops or accepts an attempt
    // depends on the system. If it connected, there is no connection timeout to check and the test
    // is skipped.
    ASSERT_TRUE(EsperarHasta([&] {
        return l.consola().contains(QStringLiteral("Error de conexion")) || l.consola().contains(QStringLiteral("Conectado,"));
    }, 5000));
    if (l.consola().contains(QStringLiteral("Conectado"))) GTEST_SKIP() << "el sistema aceptó la conexión igual";
    EXPECT_EQ(l.consola(), Inicio() + QStringLiteral("Error de conexion (10060): Tiempo de espera agotado al conectar con 127.0.0.1:%1\r\n")
                                          .arg(lleno.serverPort()));
    EXPECT_EQ(l.estado(), QStringLiteral("Sin conexión: Tiempo de espera agotado al conectar con 127.0.0.1:%1").arg(lleno.serverPort()));
}

TEST_F(Intercambio, ClosingTheWindowAbortsAConnectionTheServiceKeepsSilent) {
    ServicioPrueba servicio;
    servicio.callado = true;
    // The test never calls `Iniciar()`: creating and showing the window is enough to start the
    // exchange. The QPointer turns null if the dialog is destroyed elsewhere, and the `delete` at
    // the end then does nothing.
    QPointer<dlgActualizacionServidor> d = new dlgActualizacionServidor(Opciones(servicio.puerto()));
    d->show();
    ASSERT_TRUE(EsperarHasta([&] { return servicio.peticionCompleta; }));
    EXPECT_EQ(servicio.recibido, kPeticion);
    auto* consola = d->findChild<QPlainTextEdit*>(QStringLiteral("txtConsole"));
    EXPECT_TRUE(consola->toPlainText().trimmed().endsWith(QStringLiteral("Conectado, enviando datos...")));
    d->close();
    // Read straight after `close()`, with no turn of the event loop in between: the cancellation
    // has to be logged during the close itself, and the dialog has to outlive it.
    EXPECT_TRUE(consola->toPlainText().trimmed().endsWith(QStringLiteral("Conexion cancelada al cerrar la ventana")));
    // The service never closes a silent connection, so this flag can only come from the client
    // dropping it.
    EXPECT_TRUE(EsperarHasta([&] { return servicio.clienteSeFue; }, 3000));
    delete d;
}

// A reply whose own head contradicts it, or that the station cannot read as it says it is
// written, is refused naming why; one whose head holds is read in the character set it names.
struct CasoTrama {
    const char* nombre;
    QByteArray respuesta;
    QString estado;
    QString enConsola;  // a text the console must hold ("" for none)
};

class TramaRespuesta : public Intercambio, public ::testing::WithParamInterface<CasoTrama> {};

// Each refusal must name its reason in the state line, and neither a refusal nor a good reply may
// raise a message to the user.
TEST_P(TramaRespuesta, RefusesWhatItsHeadContradictsAndReadsTheNamedCharacterSet) {
    const CasoTrama& c = GetParam();
    ServicioPrueba servicio;
    servicio.respuesta = c.respuesta;
    auto l = Ejecutar(servicio, Opciones(servicio.puerto()));
    EXPECT_EQ(l->estado(), c.estado) << c.nombre;
    if (!c.enConsola.isEmpty()) {
        EXPECT_TRUE(l->consola().contains(c.enConsola)) << c.nombre << "\n" << l->consola().toStdString();
    }
    EXPECT_TRUE(respondedor_->registros.empty()) << c.nombre;
}

// `dato=[1,2]` is 10 bytes. Two cases share this text to show that the header's name is recognized
// in any mix of case.
const QString kCortada = QStringLiteral("Respuesta no valida: respuesta cortada: llegaron 10 de los 40 bytes que anuncia Content-Length");

// Most bodies are the same valid 10 bytes, so the head alone decides: announcing 10 passes, 40 is
// cut short and 5 leaves bytes over. For the character sets, ñ is C3 B1 in UTF-8 and F1 in
// windows-1252; F1 followed by "o" isn't valid UTF-8, so it is refused when the head promises
// UTF-8.
INSTANTIATE_TEST_SUITE_P(Tabla, TramaRespuesta, ::testing::Values(
    // A cut reply still parses: only its length tells it is cut.
    CasoTrama{"cortada", "HTTP/1.0 200 OK\r\nContent-Length: 40\r\n\r\ndato=[1,2]", kCortada, "Respuesta rechazada: respuesta cortada"},
    CasoTrama{"cortada, nombre en minusculas", "HTTP/1.0 200 OK\r\ncontent-LENGTH: 40\r\n\r\ndato=[1,2]", kCortada, ""},
    CasoTrama{"largo justo", "HTTP/1.0 200 OK\r\nContent-Length: 10\r\n\r\ndato=[1,2]", "Sincronizacion satisfactoria", ""},
    CasoTrama{"sobran bytes", "HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\ndato=[1,2]",
              "Respuesta no valida: la respuesta trae 10 bytes y Content-Length anuncia 5", ""},
    CasoTrama{"largo con texto", "HTTP/1.0 200 OK\r\nContent-Length: diez\r\n\r\ndato=[1,2]",
              "Respuesta no valida: Content-Length no válido: \"diez\"", ""},
    CasoTrama{"largo negativo", "HTTP/1.0 200 OK\r\nContent-Length: -10\r\n\r\ndato=[1,2]",
              "Respuesta no valida: Content-Length no válido: \"-10\"", ""},
    CasoTrama{"dos largos", "HTTP/1.0 200 OK\r\nContent-Length: 10\r\nContent-Length: 12\r\n\r\ndato=[1,2]",
              "Respuesta no valida: la respuesta anuncia dos Content-Length distintos: \"10\" y \"12\"", ""},
    CasoTrama{"por trozos", "HTTP/1.0 200 OK\r\nTransfer-Encoding: chunked\r\n\r\na\r\ndato=[1,2]\r\n0\r\n\r\n",
              "Respuesta no valida: la respuesta llega con Transfer-Encoding \"chunked\", que una petición HTTP/1.0 no admite", ""},
    CasoTrama{"comprimida", "HTTP/1.0 200 OK\r\nContent-Encoding: gzip\r\n\r\ndato=[1,2]",
              "Respuesta no valida: la respuesta llega codificada (Content-Encoding \"gzip\") y no se puede leer", ""},
    // The body in the character set the reply names; JSON that names none is UTF-8.
    CasoTrama{"utf-8", "HTTP/1.0 200 OK\r\nContent-Type: text/plain; charset=\"Utf-8\"\r\n\r\ndato=['a\xc3\xb1o']",
              "Sincronizacion satisfactoria", "dato=['año']"},
    CasoTrama{"json sin juego", "HTTP/1.0 200 OK\r\nContent-Type: application/json\r\n\r\ndato=['a\xc3\xb1o']",
              "Sincronizacion satisfactoria", "dato=['año']"},
    CasoTrama{"pagina declarada", "HTTP/1.0 200 OK\r\nContent-Type: text/plain; charset=windows-1252\r\n\r\ndato=['a\xf1o']",
              "Sincronizacion satisfactoria", "dato=['año']"},
    CasoTrama{"utf-8 que no lo es", "HTTP/1.0 200 OK\r\nContent-Type: text/plain; charset=utf-8\r\n\r\ndato=['a\xf1o']",
              "Respuesta no valida: el cuerpo de la respuesta no es UTF-8 válido, como anuncia su Content-Type", ""},
    CasoTrama{"juego desconocido", "HTTP/1.0 200 OK\r\nContent-Type: text/plain; charset=klingon\r\n\r\ndato=[1]",
              "Respuesta no valida: juego de caracteres desconocido en Content-Type: \"klingon\"", ""}),
    [](const ::testing::TestParamInfo<CasoTrama>& i) {
        std::string n;
        // Test names take only letters, digits and underscores: "utf-8" becomes "utf_8". Two names
        // that differ only in other characters would collide. The cast is needed because isalnum
        // is undefined for negative values of char.
        for (const char ch : std::string(i.param.nombre)) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return n;
    });

// One wait bounds the whole exchange: a service that accepts and never answers, one that
// answers after the wait, and one that drips its reply past the wait are all given up on
// within it, and what arrives afterwards is not taken.
TEST_F(Intercambio, OneWaitBoundsConnectingSendingAndTheWholeReply) {
    const QByteArray respuesta = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\ndato=[1,2]";
    struct Caso {
        const char* nombre;
        bool callado;
        std::vector<std::pair<int, QByteArray>> trozos;
    };
    // With a wait of 400 ms, the late reply comes at 900 and the dripping one at 0, 250, 500 and
    // 750. No gap in the drip reaches 400, so a timer restarted by each piece would let it finish;
    // only a limit on the whole exchange stops it, after 30 of its 55 bytes.
    for (const Caso& c : {Caso{"callado", true, {}}, Caso{"tardio", false, {{900, respuesta}}},
                          Caso{"goteo", false, {{0, respuesta.left(20)}, {250, respuesta.mid(20, 10)}, {250, respuesta.mid(30, 10)},
                                                {250, respuesta.mid(40)}}}}) {
        SCOPED_TRACE(c.nombre);
        ServicioPrueba servicio;
        servicio.callado = c.callado;
        servicio.trozos = c.trozos;
        auto o = Opciones(servicio.puerto());
        o.esperaMs = 400;
        LogicaActualizacionServidor l(o);
        l.Iniciar();
        // "Sin respuesta" also begins the state for a service that closes without replying, so the
        // full text is compared next.
        ASSERT_TRUE(EsperarHasta([&] { return l.estado().startsWith(QStringLiteral("Sin respuesta")); }, 5000)) << l.estado().toStdString();
        EXPECT_EQ(l.estado(), QStringLiteral("Sin respuesta del servidor: tiempo de espera agotado (0,4 s)"));
        EXPECT_TRUE(l.consola().contains(QStringLiteral("Error de conexion (10060): Tiempo de espera agotado: el servidor no terminó de responder en 0,4 s")))
            << l.consola().toStdString();
        EXPECT_TRUE(EsperarHasta([&] { return servicio.clienteSeFue; }, 3000));
        // Whatever the service still sends is not read.
        EsperarHasta([] { return false; }, 1200);
        // The pause before this outlasts the last send, at 900 ms. Neither the pieces received
        // before the limit nor the bytes sent after it may be logged as a reply, and the state
        // must stay as it was.
        EXPECT_FALSE(l.consola().contains(QStringLiteral("Respuesta: ")));
        EXPECT_EQ(l.estado(), QStringLiteral("Sin respuesta del servidor: tiempo de espera agotado (0,4 s)"));
    }
}

TEST_F(Intercambio, AReplyInPiecesSplitInsideACharacterIsReadWhole) {
    const QByteArray respuesta = "HTTP/1.0 200 OK\r\nContent-Type: application/json\r\nContent-Length: 13\r\n\r\ndato=['a\xc3\xb1o']";
    // The cut falls between the two bytes of ñ: the first piece ends in C3 and the second, 150 ms
    // later, begins with B1. Decoding piece by piece would spoil the character, so the bytes have
    // to be joined first. Content-Length is 13 because ñ counts as two.
    const qsizetype corte = respuesta.indexOf('\xc3') + 1;
    ServicioPrueba servicio;
    servicio.trozos = {{0, respuesta.left(corte)}, {150, respuesta.mid(corte)}};
    auto l = Ejecutar(servicio, Opciones(servicio.puerto()));
    EXPECT_EQ(l->estado(), "Sincronizacion satisfactoria");
    EXPECT_TRUE(l->consola().contains(QStringLiteral("dato=['año']"))) << l->consola().toStdString();
}

TEST_F(Intercambio, TheCloseButtonEndsTheExchangeByTouch) {
    ServicioPrueba servicio;
    servicio.callado = true;
    QPointer<dlgActualizacionServidor> d = new dlgActualizacionServidor(Opciones(servicio.puerto()));
    d->show();
    ASSERT_TRUE(EsperarHasta([&] { return servicio.peticionCompleta; }));
    auto* cerrar = d->findChild<QPushButton*>(QStringLiteral("cmdCerrar"));
    ASSERT_NE(cerrar, nullptr);
    EXPECT_EQ(cerrar->text(), "Cerrar");
    EXPECT_GE(cerrar->height(), 40);
    // The button must take the same path as closing the window: the exchange is cancelled, the
    // cancellation logged and the service's connection dropped.
    QTest::mouseClick(cerrar, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(d->findChild<QPlainTextEdit*>(QStringLiteral("txtConsole"))->toPlainText().trimmed().endsWith(
        QStringLiteral("Conexion cancelada al cerrar la ventana")));
    EXPECT_TRUE(EsperarHasta([&] { return servicio.clienteSeFue; }, 3000));
    EXPECT_TRUE(respondedor_->registros.empty());
    delete d;
}

class CapturaActualizacion : public Intercambio, public ::testing::WithParamInterface<QSize> {};

TEST_P(CapturaActualizacion, ConsoleAndStateFitTheScreen) {
    ServicioPrueba servicio;
    // The cut JSON makes the window show an error in both the state line and the console while its
    // layout is checked.
    servicio.respuesta = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\ndato={'a':1";
    dlgActualizacionServidor d(Opciones(servicio.puerto()));
    d.show();
    ASSERT_TRUE(EsperarHasta([&] { return servicio.clienteSeFue; }));
    EsperarHasta([] { return false; }, 50);
    auto* estado = d.findChild<QLabel*>(QStringLiteral("lblEstado"));
    EXPECT_EQ(estado->text(), "Sincronizacion con errores");
    EXPECT_TRUE(d.findChild<QPlainTextEdit*>(QStringLiteral("txtConsole"))->toPlainText().contains("Falta '}'"));
    // Resized once the exchange has ended, so the final texts are what has to fit.
    d.resize(GetParam());
    QApplication::processEvents();
    // Comparing the joined list with an empty text, instead of testing that it is empty, makes a
    // failure print each problem found.
    EXPECT_EQ(ProblemasTactiles(&d).join(u'\n').toStdString(), "");
    // The size is part of the file name, so the captures of different screens don't overwrite each
    // other.
    EXPECT_TRUE(GuardarCaptura(&d, QStringLiteral("actualizacion-servidor-%1x%2.png").arg(GetParam().width()).arg(GetParam().height())));
}

INSTANTIATE_TEST_SUITE_P(Pantallas, CapturaActualizacion, ::testing::Values(QSize(1024, 768), QSize(1366, 768)), NombreTamano);

} // namespace
