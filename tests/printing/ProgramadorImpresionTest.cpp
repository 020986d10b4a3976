// Documents through the program's own print roads to a real print scheduler: the test starts
// a scheduler of its own (configuration, port and socket in a temporary folder) whose queues
// write each job to a file, and reads back what each queue printed. It also stops, rejects and
// starts again a queue, and checks what the program recorded as printed each time.
#include "fixtures/DiaNegocio.h"

#include "base/ConfiguracionSegunda.h"
#include "base/EstadoCompartido.h"
#include "orders/DAO_Comandas.h"
#include "platform/Impresoras.h"
#include "printing/CajonMonedero.h"
#include "printing/Dispositivos.h"
#include "printing/DocumentosPdf.h"
#include "printing/imprimir.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <pwd.h>
#include <unistd.h>

namespace {

// A scheduler that lives as long as the test program: its queues "Caja", "Cocina" and
// "Respaldo" have a PDF driver, "Cajon" is a raw queue for the drawer pulse.
class Programador {
public:
    bool Iniciar(QString* error) {
        if (!carpeta_.isValid()) return Fallo(error, QStringLiteral("sin carpeta temporal"));
        // The filters run as the scheduler's own user and must reach the spooled files.
        QFile::setPermissions(carpeta_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                                   QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                   QFileDevice::ExeOther);
        for (const char* sub : {"spool", "cache", "state", "log", "salida"}) QDir(carpeta_.path()).mkpath(QString::fromLatin1(sub));
        QFile::setPermissions(Ruta(QStringLiteral("salida")), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                                  QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                                  QFileDevice::WriteOther | QFileDevice::ExeOther);
        socket_ = Ruta(QStringLiteral("cups.sock"));
        QString archivos = QStringLiteral(
                               "ServerRoot %1\nRequestRoot %1/spool\nCacheDir %1/cache\nStateDir %1/state\nTempDir %1/spool\n"
                               "AccessLog %1/log/access_log\nErrorLog %1/log/error_log\nPageLog %1/log/page_log\n"
                               "Printcap %1/printcap\nFileDevice Yes\n")
                               .arg(carpeta_.path());
        if (geteuid() == 0) archivos += QStringLiteral("SystemGroup root\n");
        else archivos += QStringLiteral("User %1\nSystemGroup %1\n").arg(qEnvironmentVariable("USER", QStringLiteral("nobody")));
        const QString politica = QStringLiteral(
            "LogLevel warn\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
            "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
            "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
            "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");
        if (!Escribir(QStringLiteral("cups-files.conf"), archivos)) return Fallo(error, QStringLiteral("cups-files.conf"));
        const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
        if (cupsd.isEmpty()) return Fallo(error, QStringLiteral("no está instalado cupsd (scripts/setup)"));
        // A random port: another scheduler of the machine may hold the first choice.
        for (int intento = 0; intento < 5; ++intento) {
            const int puerto = 20000 + static_cast<int>(QRandomGenerator::global()->bounded(30000));
            const QString conf = QStringLiteral("Listen 127.0.0.1:%1\nListen %2\n").arg(puerto).arg(socket_) + politica;
            if (!Escribir(QStringLiteral("cupsd.conf"), conf)) return Fallo(error, QStringLiteral("cupsd.conf"));
            QFile::remove(socket_);
            servidor_.setProcessChannelMode(QProcess::MergedChannels);
            servidor_.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), Ruta(QStringLiteral("cupsd.conf")),
                                    QStringLiteral("-s"), Ruta(QStringLiteral("cups-files.conf"))});
            if (!servidor_.waitForStarted(5000)) return Fallo(error, QStringLiteral("cupsd no arrancó"));
            const QDeadlineTimer plazo(10000);
            while (!plazo.hasExpired() && servidor_.state() == QProcess::Running &&
                   !Ejecutar(QStringLiteral("lpstat"), {QStringLiteral("-r")}).contains(QStringLiteral("is running")))
                QThread::msleep(50);
            if (servidor_.state() == QProcess::Running) break;
            servidor_.waitForFinished(1000);
        }
        if (servidor_.state() != QProcess::Running)
            return Fallo(error, QStringLiteral("cupsd terminó: ") + QString::fromLocal8Bit(servidor_.readAll()) + Registro());
        const QString ppd = QStringLiteral("/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd");
        for (const QString& cola : {QStringLiteral("Caja"), QStringLiteral("Cocina"), QStringLiteral("Respaldo")}) {
            QStringList a = {QStringLiteral("-p"), cola, QStringLiteral("-E"), QStringLiteral("-v"),
                             QStringLiteral("file://") + Salida(cola), QStringLiteral("-P"), ppd};
            if (!Ejecutar(QStringLiteral("lpadmin"), a, true)) return Fallo(error, QStringLiteral("lpadmin ") + cola + Registro());
        }
        if (!Ejecutar(QStringLiteral("lpadmin"), {QStringLiteral("-p"), QStringLiteral("Cajon"), QStringLiteral("-E"),
                                                  QStringLiteral("-v"), QStringLiteral("file://") + Salida(QStringLiteral("Cajon"))},
                      true))
            return Fallo(error, QStringLiteral("lpadmin Cajon") + Registro());
        return true;
    }

    void Detener() {
        if (servidor_.state() == QProcess::NotRunning) return;
        servidor_.terminate();
        if (!servidor_.waitForFinished(10000)) {
            servidor_.kill();
            servidor_.waitForFinished(2000);
        }
    }

    QString Socket() const { return socket_; }
    QString Salida(const QString& cola) const { return Ruta(QStringLiteral("salida/") + cola + QStringLiteral(".out")); }

    // Runs a client command of this scheduler; its output, or whether it succeeded.
    QString Ejecutar(const QString& programa, const QStringList& argumentos) const {
        QProcess p;
        Entorno(p);
        p.start(programa, argumentos);
        if (!p.waitForFinished(15000)) return {};
        return QString::fromLocal8Bit(p.readAllStandardOutput());
    }
    bool Ejecutar(const QString& programa, const QStringList& argumentos, bool) const {
        QProcess p;
        Entorno(p);
        p.start(programa, argumentos);
        return p.waitForFinished(15000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    // Jobs of a queue not finished yet, and finished.
    int Pendientes(const QString& cola) const { return Lineas(Ejecutar(QStringLiteral("lpstat"), {QStringLiteral("-o"), cola})); }
    int Terminados(const QString& cola) const {
        return Lineas(Ejecutar(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("completed"), QStringLiteral("-o"), cola}));
    }

    // Waits for the queue to finish its jobs; the text of the file it wrote ("" when none).
    QString Impreso(const QString& cola) const {
        const QDeadlineTimer plazo(20000);
        while (!plazo.hasExpired() && (Pendientes(cola) > 0 || !QFile::exists(Salida(cola)))) QThread::msleep(50);
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), Salida(cola), QStringLiteral("-")});
        if (!p.waitForFinished(15000) || p.exitCode() != 0) return {};
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    QString Registro() const {
        QFile f(Ruta(QStringLiteral("log/error_log")));
        return f.open(QIODevice::ReadOnly) ? QStringLiteral("\n") + QString::fromLocal8Bit(f.readAll().right(3000)) : QString();
    }

private:
    static bool Fallo(QString* error, const QString& texto) {
        if (error) *error = texto;
        return false;
    }
    static int Lineas(const QString& t) { return static_cast<int>(t.split(u'\n', Qt::SkipEmptyParts).size()); }
    QString Ruta(const QString& nombre) const { return QDir(carpeta_.path()).filePath(nombre); }
    bool Escribir(const QString& nombre, const QString& texto) const {
        QFile f(Ruta(nombre));
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(texto.toUtf8()) == texto.toUtf8().size();
    }
    void Entorno(QProcess& p) const {
        auto e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("CUPS_SERVER"), socket_);
        e.insert(QStringLiteral("LANG"), QStringLiteral("C"));
        p.setProcessEnvironment(e);
    }

    QTemporaryDir carpeta_;
    QProcess servidor_;
    QString socket_;
};

Programador* programador = nullptr;
QString errorProgramador;

class ProgramadorImpresionTest : public PruebaDiaNegocio {
protected:
    static void SetUpTestSuite() {
        programador = new Programador;
        if (!programador->Iniciar(&errorProgramador)) return;
        // Every CUPS client of this process (the program's printer directory and its jobs, and
        // the "lp" it starts) talks to this scheduler only.
        qputenv("CUPS_SERVER", programador->Socket().toUtf8());
    }
    static void TearDownTestSuite() {
        programador->Detener();
        delete programador;
        programador = nullptr;
    }

    void SetUp() override {
        PruebaDiaNegocio::SetUp();
        ASSERT_TRUE(errorProgramador.isEmpty()) << errorProgramador.toStdString();
        // Each test starts with every queue ready, whatever the last one left.
        for (const QString& cola : Colas()) {
            programador->Ejecutar(QStringLiteral("cupsenable"), {cola}, true);
            programador->Ejecutar(QStringLiteral("cupsaccept"), {cola}, true);
            programador->Ejecutar(QStringLiteral("cancel"), {QStringLiteral("-a"), cola}, true);
            programador->Ejecutar(QStringLiteral("lpadmin"), {QStringLiteral("-p"), cola, QStringLiteral("-u"), QStringLiteral("allow:all")}, true);
            QFile::remove(programador->Salida(cola));
        }
        InstalarFabricaDispositivos({});
        plataforma::InstalarDirectorioImpresoras({});
        CajonMonedero::InstalarEnvioCrudo({});
        DocumentosPdf::FijarCarpeta(dir_.filePath(QStringLiteral("documentos")));
        DocumentosPdf::ReiniciarAviso();
        auto& e = Estado();
        e.NombreEstablecimiento = QStringLiteral("Asadero La Ceiba");
        e.NombreFacturaCerrada = QStringLiteral("Factura");
        e.NombreFacturaNoCerrada = QStringLiteral("Pre Factura");
        e.ImprimirFacturaEn = QStringLiteral("Caja");
        e.ImprimirComandaEn = QStringLiteral("Cocina");
        e.TamanoDeFactura.clear();
        dia().Producto(QStringLiteral("101"), QStringLiteral("Bandeja Paisa"), 25000)
            .Producto(QStringLiteral("401"), QStringLiteral("Cerveza"), 5800, QStringLiteral("Bebidas"), QStringLiteral("Cocina"));
        db().Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR) VALUES ('IMPRIME Cocina', 'Cocina', 'Respaldo')"));
        SegundaConfiguracion().ImpresorasArea = imprimir(db()).ListaImpresoras();
        SegundaConfiguracion().NumeroDeComandas = 1;
    }
    void TearDown() override {
        DocumentosPdf::FijarCarpeta({});
        DocumentosPdf::ReiniciarAviso();
        imprimir::SeleccionarImpresora(0);
        PruebaDiaNegocio::TearDown();
    }

    static QStringList Colas() {
        return {QStringLiteral("Caja"), QStringLiteral("Cocina"), QStringLiteral("Respaldo"), QStringLiteral("Cajon")};
    }
    void Pedido(const QString& mesa) {
        dia().Pedido(mesa, {{QStringLiteral("101"), 2}, {QStringLiteral("401"), 3}}, QStringLiteral("12:40:00"));
    }
    bool Factura(int numero) {
        QString mesa, titulo;
        return imprimir(db()).Factura(numero, mesa, {}, titulo, {});
    }
    bool PreFactura(const QString& mesa) { return imprimir(db()).PreFactura(mesa, {}, 0, false, false, {}, false, 0); }
    long long Marcadores(const QString& mesa) {
        return db().Query(QStringLiteral("SELECT COUNT(*) AS n FROM Comandas WHERE IDMESA = ? AND NOMBREPRODUCTO = 'Impresion Cuenta'"), mesa)
            .Entero(QStringLiteral("n"));
    }
    long long PorImprimir(const QString& mesa) {
        return db().Query(QStringLiteral("SELECT COUNT(*) AS n FROM Comandas WHERE IDMESA = ? AND IMPRM = 'X'"), mesa)
            .Entero(QStringLiteral("n"));
    }
    static void Cola(const char* orden, const QString& cola) { ASSERT_TRUE(programador->Ejecutar(QString::fromLatin1(orden), {cola}, true)); }
};

// Pages with the document's figures come out of the queue each setting names.
TEST_F(ProgramadorImpresionTest, CadaDocumentoLlegaASuColaConSusCifras) {
    ASSERT_TRUE(plataforma::ImpresorasInstaladas().contains(QStringLiteral("Caja")));
    const int antes = programador->Terminados(QStringLiteral("Caja"));
    Pedido(QStringLiteral("7"));
    // The order ticket, on the kitchen's queue.
    QString mesero;
    ASSERT_TRUE(imprimir(db()).ComandaFactura(QStringLiteral("7"), mesero, 0, false).has_value());
    const QString comanda = programador->Impreso(QStringLiteral("Cocina"));
    EXPECT_TRUE(comanda.contains(QStringLiteral("Bandeja Paisa"), Qt::CaseInsensitive)) << comanda.toStdString();
    EXPECT_EQ(PorImprimir(QStringLiteral("7")), 0);

    // The roll-paper invoice and the letter-size one, on the invoice queue.
    const int factura = dia().PagarEfectivo(QStringLiteral("7"), 100000);
    ASSERT_GT(factura, 0);
    for (const QString& tamano : {QString(), QStringLiteral("carta")}) {
        QFile::remove(programador->Salida(QStringLiteral("Caja")));
        Estado().TamanoDeFactura = tamano;
        ASSERT_TRUE(Factura(factura)) << tamano.toStdString();
        const QString texto = programador->Impreso(QStringLiteral("Caja"));
        EXPECT_TRUE(texto.contains(QStringLiteral("Bandeja Paisa"), Qt::CaseInsensitive)) << tamano.toStdString() << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("67.400"))) << tamano.toStdString() << texto.toStdString();
    }
    Estado().TamanoDeFactura.clear();

    // The remission of goods on letter sheets.
    db().Ejecutar(QStringLiteral("INSERT INTO MovInvHoy (ID, CODIGO, NOMBRE, CONCEPTO, FECHA, CANTIDAD, NUMERORR, IDTERCERO, UNIDAD) "
                                 "VALUES (3, '20000001', 'Aceite de girasol', 'Remision', ?, -3, '15', '900123', 'Litro')"),
                  Estado().FechaSistema);
    RegTercero sede;
    sede.IdTercero = 14;
    sede.IdDocumento = QStringLiteral("900123");
    sede.Nombre = QStringLiteral("Sede Norte");
    QFile::remove(programador->Salida(QStringLiteral("Caja")));
    ASSERT_TRUE(imprimir(db()).Remision(15, sede, false, true));
    const QString remision = programador->Impreso(QStringLiteral("Caja"));
    EXPECT_TRUE(remision.contains(QStringLiteral("Aceite de girasol"))) << remision.toStdString();

    // The cash count of the closing.
    QFile::remove(programador->Salida(QStringLiteral("Caja")));
    ASSERT_TRUE(imprimir(db()).CuadreCaja());
    const QString cuadre = programador->Impreso(QStringLiteral("Caja"));
    EXPECT_TRUE(cuadre.contains(QStringLiteral("CUADRE DE CAJA"))) << cuadre.toStdString();
    EXPECT_TRUE(cuadre.contains(QStringLiteral("67.400"))) << cuadre.toStdString();
    EXPECT_EQ(programador->Terminados(QStringLiteral("Caja")), antes + 4);
}

// A stopped queue holds jobs and one refusing jobs creates none: the document is not printed,
// the user is told, the order ticket falls to its backup printer, and nothing is recorded as
// printed until the queue takes jobs again.
TEST_F(ProgramadorImpresionTest, UnaColaDetenidaOQueRechazaNoImprimeNiRegistra) {
    struct Caso {
        const char* detener;
        const char* reanudar;
    };
    for (const Caso& c : {Caso{"cupsdisable", "cupsenable"}, Caso{"cupsreject", "cupsaccept"}}) {
        SCOPED_TRACE(c.detener);
        const QString mesa = QString::fromLatin1(c.detener).endsWith(QStringLiteral("disable")) ? QStringLiteral("7")
                                                                                                 : QStringLiteral("8");
        Pedido(mesa);
        Cola(c.detener, QStringLiteral("Caja"));
        Cola(c.detener, QStringLiteral("Cocina"));
        const int antes = programador->Terminados(QStringLiteral("Caja")) + programador->Pendientes(QStringLiteral("Caja"));

        // The pre-bill: refused, told, not marked.
        imprimir imp(db());
        EXPECT_FALSE(imp.PreFactura(mesa, {}, 0, false, false, {}, false, 0));
        EXPECT_TRUE(imp.FalloImpresion().contains(QStringLiteral("Caja"))) << imp.FalloImpresion().toStdString();
        EXPECT_EQ(Marcadores(mesa), 0);
        // The drawer pulse is not left waiting in a queue that would release it later.
        EXPECT_FALSE(CajonMonedero::Abrir());

        // The kitchen ticket goes to the backup printer, saying which printer failed.
        QString mesero;
        ASSERT_TRUE(imprimir(db()).ComandaFactura(mesa, mesero, 0, false).has_value());
        const QString respaldo = programador->Impreso(QStringLiteral("Respaldo"));
        EXPECT_TRUE(respaldo.contains(QStringLiteral("Error en Impresora Cocina"))) << respaldo.toStdString();
        EXPECT_TRUE(respaldo.contains(QStringLiteral("Bandeja Paisa"), Qt::CaseInsensitive)) << respaldo.toStdString();
        EXPECT_EQ(PorImprimir(mesa), 0);
        QFile::remove(programador->Salida(QStringLiteral("Respaldo")));

        // With its backup stopped too, the ticket's lines stay due.
        Pedido(mesa);
        Cola(c.detener, QStringLiteral("Respaldo"));
        EXPECT_FALSE(imprimir(db()).ComandaFactura(mesa, mesero, 0, false).has_value());
        EXPECT_EQ(PorImprimir(mesa), 2);
        EXPECT_EQ(programador->Terminados(QStringLiteral("Caja")) + programador->Pendientes(QStringLiteral("Caja")), antes);

        // Started again: the pre-bill prints and is marked, the ticket's lines are claimed.
        for (const QString& cola : Colas()) Cola(c.reanudar, cola);
        EXPECT_TRUE(PreFactura(mesa));
        EXPECT_EQ(Marcadores(mesa), 1);
        EXPECT_TRUE(programador->Impreso(QStringLiteral("Caja")).contains(QStringLiteral("Pre Factura")));
        ASSERT_TRUE(imprimir(db()).ComandaFactura(mesa, mesero, 0, false).has_value());
        EXPECT_EQ(PorImprimir(mesa), 0);
        EXPECT_TRUE(programador->Impreso(QStringLiteral("Cocina")).contains(QStringLiteral("Bandeja Paisa"), Qt::CaseInsensitive));
        QFile::remove(programador->Salida(QStringLiteral("Caja")));
        QFile::remove(programador->Salida(QStringLiteral("Cocina")));
    }
}

// A queue that looks ready (started, taking jobs) whose scheduler refuses the job when it is
// sent, giving it no number: the document is not recorded as printed, and the order ticket
// goes to its backup printer, as does the void voucher of that area.
TEST_F(ProgramadorImpresionTest, UnTrabajoQueLaColaRechazaAlEnviarNoSeRegistraYVaAlRespaldo) {
    const passwd* cuenta = getpwuid(geteuid());
    ASSERT_NE(cuenta, nullptr);
    const QString usuario = QString::fromLocal8Bit(cuenta->pw_name);
    for (const QString& cola : {QStringLiteral("Caja"), QStringLiteral("Cocina")}) {
        ASSERT_TRUE(programador->Ejecutar(QStringLiteral("lpadmin"), {QStringLiteral("-p"), cola, QStringLiteral("-u"),
                                                                      QStringLiteral("deny:") + usuario},
                                          true));
        ASSERT_TRUE(plataforma::ConsultarCola(cola).Lista()) << cola.toStdString() << " looks usable";
    }
    const QString mesa = QStringLiteral("9");
    Pedido(mesa);
    imprimir imp(db());
    EXPECT_FALSE(imp.PreFactura(mesa, {}, 0, false, false, {}, false, 0));
    EXPECT_TRUE(imp.FalloImpresion().contains(QStringLiteral("Caja"))) << imp.FalloImpresion().toStdString();
    EXPECT_EQ(Marcadores(mesa), 0);
    QString mesero;
    ASSERT_TRUE(imprimir(db()).ComandaFactura(mesa, mesero, 0, false).has_value());
    const QString respaldo = programador->Impreso(QStringLiteral("Respaldo"));
    EXPECT_TRUE(respaldo.contains(QStringLiteral("Error en Impresora Cocina"))) << respaldo.toStdString();
    EXPECT_TRUE(respaldo.contains(QStringLiteral("Bandeja Paisa"), Qt::CaseInsensitive)) << respaldo.toStdString();
    EXPECT_EQ(PorImprimir(mesa), 0);
    EXPECT_FALSE(QFile::exists(programador->Salida(QStringLiteral("Cocina"))));

    QFile::remove(programador->Salida(QStringLiteral("Respaldo")));
    ASSERT_TRUE(imprimir(db()).valeAnulacion(1, QStringLiteral("Cerveza"), mesa, mesero, QStringLiteral("12:40:00"),
                                             QStringLiteral("Cocina")));
    const QString vale = programador->Impreso(QStringLiteral("Respaldo"));
    EXPECT_TRUE(vale.contains(QStringLiteral("ANULADO"))) << vale.toStdString();
    EXPECT_TRUE(vale.contains(QStringLiteral("Error en Impresora Cocina"))) << vale.toStdString();
    EXPECT_FALSE(QFile::exists(programador->Salida(QStringLiteral("Cocina"))));
}

// The drawer pulse reaches the raw queue the invoice printer names, as one job.
TEST_F(ProgramadorImpresionTest, ElPulsoDelCajonEsUnTrabajoDeLaCola) {
    Estado().ImprimirFacturaEn = QStringLiteral("Cajon");
    const int antes = programador->Terminados(QStringLiteral("Cajon"));
    ASSERT_TRUE(CajonMonedero::Abrir());
    const QDeadlineTimer plazo(10000);
    while (!plazo.hasExpired() && programador->Pendientes(QStringLiteral("Cajon")) > 0) QThread::msleep(50);
    EXPECT_EQ(programador->Terminados(QStringLiteral("Cajon")), antes + 1);
    Cola("cupsdisable", QStringLiteral("Cajon"));
    EXPECT_FALSE(CajonMonedero::Abrir());
    EXPECT_EQ(programador->Pendientes(QStringLiteral("Cajon")), 0);
}

} // namespace
