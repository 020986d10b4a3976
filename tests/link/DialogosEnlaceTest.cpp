// The link's dialogs: the tablet address, the support request, the message inbox and the
// maintenance dialog as the start-up shows it, with their pictures at two screen sizes.
#include "fixtures/Fixtures.h"
#include "fixtures/Intercambio.h"
#include "fixtures/Esperas.h"
#include "payments/CapturaDialogo.h"

#include "base/ConfiguracionPrimera.h"
#include "base/ConfiguracionSegunda.h"
#include "base/EstadoArranque.h"
#include "base/ModuleMsg.h"
#include "link/FrmMensaje.h"
#include "link/FrmPDA.h"
#include "link/PantallasEnlace.h"
#include "session/RegistroPantallas.h"
#include "link/dlgCompactarBd.h"
#include "link/dlgRedTablet.h"
#include "link/dlgSoporte.h"
#include "platform/MotorSqlite.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QFile>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <QDate>
#include <memory>

namespace {

// Shared by the support, inbox, relay and start-screen tests. Each of them starts from a station
// set up for the exchange, so a support request leaves a row in COMUNICACIONES that Correos() can
// read back, while the dialog's message boxes are read through respondedor().
class DialogosEnlace : public PruebaConBase {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        // A station that exchanges with a server: what it writes is queued for it.
        EstacionConIntercambio(db());
    }
    // Flattens each queued row of service 4 into one string, its five columns joined by '|', so a
    // test can compare the whole queue with a list of literals. Ordering by ID keeps the rows in
    // the order they were written, and empty columns still leave their bars: a message of three
    // blanks and nothing else reads "20||   ||".
    QStringList Correos() {
        QStringList l;
        for (auto rs = db().Query("SELECT TABLA, CAMPO1, CAMPO2, CAMPO3, CAMPO4 FROM COMUNICACIONES WHERE SERVICIO = 4 ORDER BY ID");
             !rs.Eof(); rs.MoveNext())
            l << QStringList{rs.Texto("TABLA"), rs.Texto("CAMPO1"), rs.Texto("CAMPO2"), rs.Texto("CAMPO3"), rs.Texto("CAMPO4")}.join('|');
        return l;
    }
    // Fills the form through the widgets' object names. findChild returns null when the name or
    // the widget type does not match, so renaming a field in the dialog makes this helper crash
    // instead of failing an expectation.
    void Escribir(dlgSoporte& d, const QString& nombre, const QString& mensaje, const QString& telefono) {
        d.findChild<QLineEdit*>("txtNombre")->setText(nombre);
        d.findChild<QPlainTextEdit*>("txtMensajeSoporte")->setPlainText(mensaje);
        d.findChild<QLineEdit*>("txtTelefono")->setText(telefono);
    }
};

TEST(RedTablet, TheAddressOfTheFirstActiveAdapterWithPort8080) {
    const QHostAddress lan("192.168.1.40"), wifi("10.0.0.7"), bucle("127.0.0.1"), v6("fe80::1");
    struct Caso {
        std::vector<InterfazRed> interfaces;
        QString esperado;
    };
    // In the first case the loopback entry, the inactive adapter and the IPv6 address are all
    // passed over, which leaves 192.168.1.40. The second has two usable adapters and the earlier
    // one wins. With loopback alone, or with no adapters, the result falls back to 127.0.0.1.
    for (const Caso& c : std::vector<Caso>{
             {{{true, true, {bucle}}, {false, false, {wifi}}, {true, false, {v6, lan}}}, "192.168.1.40:8080"},
             {{{true, false, {wifi}}, {true, false, {lan}}}, "10.0.0.7:8080"},
             {{{true, true, {bucle}}}, "127.0.0.1:8080"},
             {{}, "127.0.0.1:8080"},
         }) {
        dlgRedTablet d(nullptr, &c.interfaces);
        EXPECT_EQ(d.Direccion(), c.esperado);
        EXPECT_EQ(d.windowTitle(), "Red Tablet");
    }
    // Without an injected list the address depends on the machine running the test, so only the
    // port is checked.
    EXPECT_TRUE(dlgRedTablet().Direccion().endsWith(":8080"));
}

TEST_F(DialogosEnlace, SupportRequestQueuesWhatWasTypedQuotesIncluded) {
    // The establishment name is not typed in the form; it comes from the configuration and lands
    // in CAMPO3. The apostrophes here, in the name and in the message would break an INSERT built
    // by pasting the values between quotes.
    PrimeraConfiguracion().NombreEstablecimiento = "Asadero D'Leña";
    dlgSoporte d;
    Escribir(d, "Ana O'Hara", "No imprime la 'comanda'; ¿qué hago?", "300 555 0101");
    d.findChild<QPushButton*>("cmdEnviar")->click();
    EXPECT_EQ(Correos(), QStringList({"20|Ana O'Hara|No imprime la 'comanda'; ¿qué hago?|Asadero D'Leña|300 555 0101"}));
    EXPECT_EQ(respondedor().Textos(), QStringList({"Tu mensaje ha sido enviado"}));
    // The form is emptied only after a successful send; the refused write further down expects the
    // text to stay.
    EXPECT_TRUE(d.findChild<QLineEdit*>("txtNombre")->text().isEmpty());
    EXPECT_TRUE(d.findChild<QPlainTextEdit*>("txtMensajeSoporte")->toPlainText().isEmpty());
}

TEST_F(DialogosEnlace, SupportMessageEmptyIsRefusedBlanksAreSent) {
    struct Caso {
        QString mensaje;
        QStringList correos, textos;
    };
    // Only a truly empty message is refused. Three blanks count as a message and are queued
    // untrimmed.
    for (const Caso& c : std::vector<Caso>{
             {"", {}, {"Debes escribir un mensaje"}},
             {"   ", {"20||   ||"}, {"Tu mensaje ha sido enviado"}},
         }) {
        // Both cases share one database and one list of shown messages. Without this reset, the
        // refusal text of the first case would still be in the list when the second is compared.
        db().Ejecutar("DELETE FROM COMUNICACIONES");
        respondedor().registros.clear();
        dlgSoporte d;
        Escribir(d, "", c.mensaje, "");
        d.findChild<QPushButton*>("cmdEnviar")->click();
        EXPECT_EQ(Correos(), c.correos);
        EXPECT_EQ(respondedor().Textos(), c.textos);
    }
}

TEST_F(DialogosEnlace, ARefusedSupportWriteIsNeverReportedAsSent) {
    // Makes the insert into the queue fail, so the dialog has to notice the error before it
    // reports anything.
    RechazarEscrituras("COMUNICACIONES", "INSERT");
    dlgSoporte d;
    Escribir(d, "Ana", "Ayuda", "311");
    d.findChild<QPushButton*>("cmdEnviar")->click();
    EXPECT_FALSE(respondedor().Textos().contains("Tu mensaje ha sido enviado"));
    // Exactly one message must appear, whatever its wording, so the failure is neither silent nor
    // reported twice.
    EXPECT_EQ(respondedor().Textos().size(), 1);
    // What was typed stays for another try.
    EXPECT_EQ(d.findChild<QPlainTextEdit*>("txtMensajeSoporte")->toPlainText(), "Ayuda");
    EXPECT_TRUE(Correos().isEmpty());
}

TEST_F(DialogosEnlace, InboxListsStaffWithMessagesReadOnesFirst) {
    for (const auto& [nombre, acceso] : std::vector<std::pair<QString, QString>>{
             {"Zoila", "MESERO"}, {"Andrés", "MESERO"}, {"Beto", "CAJERO"}, {"Carla", "MESERO"},
             {"Cliente Uno", "CLIENTE"}, {"Prove", "PROVEEDOR"}})
        db().Ejecutar("INSERT INTO PW (Nombre, acceso) VALUES (?, ?)", nombre, acceso);
    // Covers the matching rules: "zoila" must find Zoila despite the case, Carla has no messages,
    // Nadie is not in PW, and Cliente Uno has a message but is not staff. Zoila and Andrés have
    // two messages each, with opposite flags in opposite order.
    for (const auto& [destino, leido] : std::vector<std::pair<QString, bool>>{
             {"zoila", true}, {"Zoila", false}, {"Andrés", false}, {"Andrés", true}, {"Beto", true},
             {"Cliente Uno", true}, {"Nadie", true}})
        db().Ejecutar("INSERT INTO msg (destino, leido) VALUES (?, ?)", destino, leido);
    const auto filas = CargarBuzonMensajes(db());
    QStringList vistas;
    for (const auto& f : filas) vistas << (f.Leido ? "*" : "") + QString("|") + f.Nombre;
    // One row per person, read ones first and then by name, so Beto precedes Zoila although she
    // was inserted earlier. The mark agrees with each person's first inserted message: Zoila's was
    // read, Andrés's was not, even though his second one was.
    EXPECT_EQ(vistas, QStringList({"*|Beto", "*|Zoila", "|Andrés"}));

    FrmMensaje pantalla;
    EXPECT_EQ(pantalla.windowTitle(), "Envio de Mensajes");
    EXPECT_EQ(pantalla.modelo().rowCount(), 3);
    EXPECT_EQ(pantalla.modelo().index(0, ModeloMensajes::ColLeido).data().toString(), "*");
    EXPECT_EQ(pantalla.modelo().index(2, ModeloMensajes::ColNombre).data().toString(), "Andrés");
}

// A database file of its own for the maintenance dialog.
class DialogoMantenimiento : public PruebaConBase {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        archivo_ = dir_.filePath("estacion.db");
        plataforma::MotorSqlite m;
        m.abrir(archivo_, true);
        m.ejecutar("CREATE TABLE t (ID INTEGER PRIMARY KEY, x TEXT)", {});
        for (int i = 0; i < 50; ++i) m.ejecutar("INSERT INTO t (x) VALUES ('fila')", {});
        // A fixed clock makes the names of the copies predictable: 5 March 2024 at 10:30 gives the
        // suffix 2024030510, which is year, month, day and hour without the minutes.
        opciones_.ahora = QDateTime(QDate(2024, 3, 5), QTime(10, 30));
        opciones_.esperaBloqueoMs = 200;
    }
    QString archivo_;
    // Handed to every dialog that is run; a test that needs other conditions changes it before
    // building the dialog.
    OpcionesMantenimiento opciones_;
};

TEST_F(DialogoMantenimiento, CompactionReportsSuccessOnlyWhenEveryStepPassed) {
    {
        dlgCompactarBd d(nullptr, archivo_, opciones_);
        // Chooses between the dialog's two jobs: true compacts, false repairs.
        d.Compactar = true;
        d.show();
        EXPECT_TRUE(d.findChild<QLabel*>("lblText")->text().startsWith("El tamaño de la base de datos a excedido el limite"));
        d.cmdAceptar_Click();
        EXPECT_TRUE(d.Exito());
        // One run, one success message.
        EXPECT_EQ(respondedor().Textos(), QStringList({"La compactación de la Base de Datos ha finalizado con exito, el sistema se cerrara"}));
    }
    respondedor().registros.clear();
    // Reports a disk with no free space, so the second run has to fail and say so in a single
    // message.
    opciones_.espacioLibre = [](const QString&) { return qint64(0); };
    dlgCompactarBd d(nullptr, archivo_, opciones_);
    d.Compactar = true;
    d.cmdAceptar_Click();
    EXPECT_FALSE(d.Exito());
    ASSERT_EQ(respondedor().Textos().size(), 1);
    EXPECT_TRUE(respondedor().Textos()[0].startsWith("No se pudo compactar la base de datos."));
}

TEST_F(DialogoMantenimiento, RepairAsksBeforeReplacingAndKeepsTheDamagedFile) {
    {
        QFile f(archivo_);
        // ReadWrite keeps the existing content; opening with WriteOnly alone would truncate the
        // file and there would be no damaged database left to repair.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Skipping the first 4096 bytes leaves SQLite's 100-byte header intact, so the file is
        // still recognised as a database and its rows can be recovered. The block closes the file
        // before the dialog reads it.
        f.seek(4096);
        f.write(QByteArray(1500, char(0xFF)));
    }
    EXPECT_TRUE(dlgCompactarBd::ArchivoDanado(archivo_));
    // A file that does not exist is not reported as damaged.
    EXPECT_FALSE(dlgCompactarBd::ArchivoDanado(dir_.filePath("otra.db")));
    // Answers No when asked whether to replace the file. The damaged one must then stay in place,
    // with the recovered copy left beside it.
    respondedor().respuestas = {int(RespuestaMensaje::No)};
    dlgCompactarBd d(nullptr, archivo_, opciones_);
    d.Compactar = false;
    d.show();
    EXPECT_EQ(d.findChild<QLabel*>("lblText")->text(), "La base de datos no esta consistente, haga clic en 'Aceptar' para reparar la base de datos");
    d.cmdAceptar_Click();
    EXPECT_FALSE(d.Exito());
    EXPECT_TRUE(dlgCompactarBd::ArchivoDanado(archivo_));
    EXPECT_FALSE(respondedor().Textos().contains("Proceso finalizado con exito"));
    EXPECT_TRUE(QFile::exists(dir_.filePath("recuperada-2024030510.db")));

    respondedor().registros.clear();
    respondedor().respuestas = {int(RespuestaMensaje::Si)};
    // Compactar is not set here, so this run also relies on repair being the default job.
    dlgCompactarBd otra(nullptr, archivo_, opciones_);
    otra.cmdAceptar_Click();
    EXPECT_TRUE(otra.Exito());
    EXPECT_FALSE(dlgCompactarBd::ArchivoDanado(archivo_));
    // The first text is the question about replacing the file; mid(1) drops it, and the success
    // message must be the only one after it.
    EXPECT_EQ(respondedor().Textos().mid(1), QStringList({"La reparación de la Base de Datos ha finalizado con exito, el sistema se cerrara"}));
}

// A file whose header was overwritten is offered the repair, which fails cleanly: the user
// reads why in Spanish, the damaged file is kept as it was and a copy of it stays.
TEST_F(DialogoMantenimiento, AFileWithoutHeaderIsToldInSpanishAndKept) {
    {
        QFile f(archivo_);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Overwrites exactly the 100 bytes of SQLite's header, including the signature that
        // identifies the format, so nothing can be recovered through the engine.
        f.write(QByteArray(100, char(0x55)));
    }
    ASSERT_TRUE(dlgCompactarBd::ArchivoDanado(archivo_));
    QFile f(archivo_);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Taken after the damage and before the repair, to prove byte by byte that the failed attempt
    // did not touch the file.
    const QByteArray antes = f.readAll();
    f.close();
    dlgCompactarBd d(nullptr, archivo_, opciones_);
    d.cmdAceptar_Click();
    EXPECT_FALSE(d.Exito());
    // A single text means that no question was asked: the repair failed before there was anything
    // to replace the file with.
    ASSERT_EQ(respondedor().Textos().size(), 1);
    const QString texto = respondedor().Textos()[0];
    EXPECT_TRUE(texto.startsWith("No se pudo reparar la base de datos: ")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("no es una base de datos")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("file is not a database")) << texto.toStdString();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), antes);
    EXPECT_TRUE(QFile::exists(dir_.filePath("danada-2024030510.db")));
}

TEST_F(DialogosEnlace, RelayWindowStaysHiddenAndItsIconTooltipMovesOn) {
    FrmPDA relay(std::make_shared<ImpresionRelayEstacion>(), &db());
    EXPECT_FALSE(relay.isVisible());
    EXPECT_EQ(relay.windowTitle(), "CONTROL DE PDA");
    // The starting state is read before any waiting; text and icon state must then change
    // together, from "Conectando" with 0 to "Conectado" with 1.
    EXPECT_EQ(relay.TooltipIcono(), "Conectando");
    EXPECT_EQ(relay.EstadoIcono(), 0);
    EsperarHasta([&] { return relay.TooltipIcono() == "Conectado"; });
    EXPECT_EQ(relay.TooltipIcono(), "Conectado");
    EXPECT_EQ(relay.EstadoIcono(), 1);
    EXPECT_FALSE(relay.logica().Procesando());
}

TEST_F(DialogosEnlace, StartScreenIconsOpenTheDialogsAndOnlyTheMasterLoadsTheRelay) {
    RegistroPantallas r;
    RegistrarPantallasEnlace(r);
    for (const QString nombre : {"dlgRedTablet", "dlgSoporte"}) {
        EXPECT_TRUE(r.Abrir(nombre));
        // ASSERT rather than EXPECT, because the next line dereferences the pointer.
        ASSERT_NE(r.Abierta(nombre), nullptr);
        EXPECT_EQ(r.Abierta(nombre)->objectName(), nombre);
    }
    r.CerrarTodas();
    // Stays on for both checks, so the station name alone decides: CAJA1 gets no relay and MAESTRO
    // does.
    SegundaConfiguracion().ComandaTablet = true;
    Arranque().NombreEstacion = "CAJA1";
    EXPECT_EQ(CargarRelayTablet(), nullptr);
    Arranque().NombreEstacion = "MAESTRO";
    EXPECT_NE(CargarRelayTablet(), nullptr);
}

TEST_F(DialogosEnlace, ScreenshotsFitBothScreens) {
    // A fixed adapter keeps the pictured address the same on every machine.
    const std::vector<InterfazRed> red{{true, false, {QHostAddress("192.168.1.40")}}};
    // One read and one unread message, so the inbox picture shows a row with the mark and one
    // without it.
    for (const auto& [nombre, leido] : std::vector<std::pair<QString, bool>>{{"Zoila Pérez", true}, {"Andrés Felipe Gómez", false}}) {
        db().Ejecutar("INSERT INTO PW (Nombre, acceso) VALUES (?, 'MESERO')", nombre);
        db().Ejecutar("INSERT INTO msg (destino, leido) VALUES (?, ?)", nombre, leido);
    }
    for (const QSize pantalla : {QSize(1024, 768), QSize(1366, 768)}) {
        {
            dlgRedTablet d(nullptr, &red);
            CapturarDialogo(&d, pantalla, "dlgRedTablet");
        }
        {
            dlgSoporte d;
            CapturarDialogo(&d, pantalla, "dlgSoporte");
        }
        {
            // This test never creates x.db; the dialog is only pictured and its accept step is not
            // run.
            dlgCompactarBd d(nullptr, dir_.filePath("x.db"));
            d.Compactar = true;
            CapturarDialogo(&d, pantalla, "dlgCompactarBd");
        }
        {
            FrmMensaje d;
            CapturarDialogo(&d, pantalla, "FrmMensaje", {d.findChild<QTableView*>("msgMensajes")});
        }
    }
}

} // namespace
