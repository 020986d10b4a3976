// The outbox rows the synchroniser reads: golden rows of data copies, the text form of
// values, routing copies by role, branch copies, requests, e-mails, bulk copies, the purge,
// and rows queued inside a caller's transaction. Also the station messages.
#include "fixtures/Fixtures.h"
#include "fixtures/MotorAnotador.h"

#include "base/ColaCopia.h"
#include "base/DAO_Comunicaciones.h"
#include "base/DAO_Mensaje.h"
#include "base/Esquema.h"
#include "base/EstadoCompartido.h"
#include "base/SesionUsuarioBase.h"

#include "platform/ErrorBD.h"

#include <QTime>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>

namespace {

const QString kCentral = "000000000000000";

// Reals of every size and sign for the tests of number texts: named ones (16 and 17 digits,
// the point anywhere in or around the digits, the smallest and largest), a scale of powers of
// ten, and `patrones` arbitrary bit patterns (the finite ones) with as many amounts in cents.
std::vector<double> RealesDePrueba(std::uint64_t semilla, int patrones) {
    std::vector<double> r = {0.5, -0.25, 12.5, 2500.0, 0.1 + 0.2, 1.0 / 3.0, -2.0 / 3.0, 1e20, 1e21, 1e22, 123456789.125, 1e-05,
                             1e-07, 1.5e-10, 9007199254740993.0, 411.48144773999996, 21008.403361344536,
                             std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::denorm_min(), -std::numeric_limits<double>::max(), 0.0001, 1234.5678e-300};
    for (int e = -30; e <= 30; ++e) r.push_back(std::pow(10.0, e) * 1.2345678901234567);
    std::mt19937_64 azar(semilla);
    for (int i = 0; i < patrones; ++i) {
        const std::uint64_t bits = azar();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        if (std::isfinite(d)) r.push_back(d);
        r.push_back(static_cast<double>(static_cast<qlonglong>(bits % 100000000)) / 100.0);
    }
    return r;
}

class ComunicacionesTest : public PruebaConBase {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        auto& e = Estado();
        e.CodigoCliente = "ABC123";
        e.CodigoSucursal = "S01";
        e.CodigoServidor = "SRV";
        e.FechaSistema = QDate(2024, 3, 5);
    }

    // A row of COMUNICACIONES as "SERVICIO|TABLA|ORIGEN|DESTINO|FUNCION|ENVIADO|CAMPO1|..." up
    // to the last CAMPO that is not Null.
    QStringList Filas() {
        QStringList l;
        auto rs = db().Query("SELECT * FROM COMUNICACIONES ORDER BY ID");
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList f;
            for (const char* c : {"SERVICIO", "TABLA", "ORIGEN", "DESTINO", "FUNCION", "ENVIADO"})
                f << (rs.EsNulo(c) ? QString("<nulo>") : rs.Texto(c));
            int ultimo = 0;
            for (int i = 1; i <= DAO_Comunicaciones::kCampos; ++i)
                if (!rs.EsNulo(QString("CAMPO%1").arg(i))) ultimo = i;
            for (int i = 1; i <= ultimo; ++i) f << rs.Texto(QString("CAMPO%1").arg(i));
            l << f.join('|');
        }
        return l;
    }
    QStringList Destinos() {
        QStringList l;
        auto rs = db().Query("SELECT DESTINO FROM COMUNICACIONES ORDER BY ID");
        for (; !rs.Eof(); rs.MoveNext()) l << rs.Texto("DESTINO");
        return l;
    }
    void TablaPrueba() {
        using plataforma::TipoColumna;
        CrearTablaPrueba(db(), "PRUEBA",
                         {{"ID", TipoColumna::Entero}, {"NOMBRE", TipoColumna::Texto}, {"VALOR", TipoColumna::Real},
                          {"FECHA", TipoColumna::Fecha}, {"FOTO", TipoColumna::Binario}, {"NULO", TipoColumna::Texto},
                          {"VACIO", TipoColumna::Texto}, {"SINO", TipoColumna::SiNo}});
    }
    void FilaPrueba(int id, const QString& nombre) {
        db().Ejecutar("INSERT INTO PRUEBA VALUES (?, ?, ?, ?, ?, ?, ?, ?)", id, nombre, 12.5, QDate(2024, 3, 5),
                      QByteArray("\x89PNG\r\n\x1a\n", 8), QVariant(), QString(""), 1);
    }
    DAO_Comunicaciones dao;
};

TEST_F(ComunicacionesTest, ARowWithQuotesNullEmptyAndAPictureGivesTheGoldenRow) {
    TablaPrueba();
    FilaPrueba(5, "D'Luigi \"el 'bueno'\"");
    auto rs = db().Query("SELECT * FROM PRUEBA");
    dao.setRegistro(rs, 2, "A", kCentral);
    EXPECT_EQ(Filas(), QStringList({"2|2|ABC123S01|000000000000000|A|0|5|D'Luigi \"el 'bueno'\"|12.5|2024-03-05||||1"}));
}

TEST_F(ComunicacionesTest, AWideRowFillsExactlyItsColumns) {
    auto rs = db().Query("SELECT * FROM Comandas");
    ASSERT_GE(rs.FieldCount(), 33);
    dao.insertarRegistro(rs, 6, "A", kCentral);
    auto fila = db().Query("SELECT * FROM COMUNICACIONES");
    EXPECT_EQ(fila.Texto("CAMPO1"), rs.Texto("IDCOMANDA"));
    EXPECT_EQ(fila.Texto("CAMPO4"), "Registro de Control");
    EXPECT_EQ(fila.Texto("CAMPO5"), "1");  // CANTIDAD 1.0 as a whole number
    EXPECT_EQ(fila.Texto(QString("CAMPO%1").arg(rs.FieldCount())), rs.Texto(rs.FieldName(rs.FieldCount() - 1)));
    for (int i = rs.FieldCount() + 1; i <= DAO_Comunicaciones::kCampos; ++i)
        EXPECT_TRUE(fila.EsNulo(QString("CAMPO%1").arg(i))) << i;
}

TEST_F(ComunicacionesTest, TextFormOfValues) {
    struct Caso { QVariant valor; QString texto; };
    const std::vector<Caso> casos = {
        {QVariant(), ""},
        {QString(""), ""},
        {QByteArray("abc"), ""},
        {QString("It's"), "It's"},
        {2500.0, "2500"},
        {12.5, "12.5"},
        {-0.25, "-0.25"},
        {0.1, "0.1"},
        {1e15, "1000000000000000"},
        {-0.0, "0"},
        {qlonglong(-7), "-7"},
        {42, "42"},
        {true, "1"},
        {false, "0"},
        {QDate(2024, 3, 5), "2024-03-05"},
        {QTime(9, 5, 0), "09:05:00"},
        {QDateTime(QDate(2024, 3, 5), QTime(18, 0)), "2024-03-05 18:00:00"},
    };
    for (const auto& c : casos) EXPECT_EQ(DAO_Comunicaciones::TextoCampo(c.valor), c.texto) << c.valor.toString().toStdString();
}

TEST_F(ComunicacionesTest, NothingIsQueuedWithoutDestinationOrRows) {
    TablaPrueba();
    auto vacia = db().Query("SELECT * FROM PRUEBA");
    dao.setRegistro(vacia, 2, "A", kCentral);
    dao.setRegistros(vacia, 2, "A", kCentral);
    FilaPrueba(1, "x");
    auto rs = db().Query("SELECT * FROM PRUEBA");
    dao.setRegistro(rs, 2, "A", "");
    dao.setSolicitud(2, "E", "");
    dao.setEMailSoporte("Ana", "", "555");
    EXPECT_TRUE(Filas().isEmpty());
    EXPECT_TRUE(respondedor().registros.empty());
}

TEST_F(ComunicacionesTest, RoutingCopyGoesFirstToTheRoleDestination) {
    TablaPrueba();
    FilaPrueba(1, "uno");
    FilaPrueba(2, "dos");
    struct Caso {
        const char* caso;
        bool unoUno, unoMuchos, terminal;
        int tabla;
        QStringList destinos;
    };
    const QString servidor = "ABC123SRV";
    const std::vector<Caso> casos = {
        {"sin rol", false, false, false, 2, {kCentral, kCentral}},
        {"uno muchos duplica al central", false, true, false, 2, {kCentral, kCentral, kCentral, kCentral}},
        {"uno uno copia al servidor", true, false, false, 6, {servidor, servidor, kCentral, kCentral}},
        {"el primer rol encendido decide", true, false, true, 7, {kCentral, kCentral}},
        {"terminal copia el 7", false, false, true, 7, {servidor, servidor, kCentral, kCentral}},
        {"uno muchos no copia el 11", false, true, false, 11, {kCentral, kCentral}},
    };
    for (const auto& c : casos) {
        db().Ejecutar("DELETE FROM COMUNICACIONES");
        Estado().ServidorUnoUno = c.unoUno;
        Estado().ServidorUnoMuchos = c.unoMuchos;
        Estado().TerminalCliente = c.terminal;
        auto rs = db().Query("SELECT * FROM PRUEBA ORDER BY ID");
        rs.MoveLast();
        dao.setRegistros(rs, c.tabla, "A", kCentral);
        EXPECT_EQ(Destinos(), c.destinos) << c.caso;
        EXPECT_EQ(rs.Entero("ID"), 1) << c.caso;  // left on the first row
    }
    // The routing copy carries the rows in order, then the main copy does the same.
    db().Ejecutar("DELETE FROM COMUNICACIONES");
    Estado().ServidorUnoMuchos = true;
    auto todas = db().Query("SELECT * FROM PRUEBA ORDER BY ID");
    dao.setRegistros(todas, 2, "A", kCentral);
    auto rs = db().Query("SELECT CAMPO1 FROM COMUNICACIONES ORDER BY ID");
    QStringList ids;
    for (; !rs.Eof(); rs.MoveNext()) ids << rs.Texto("CAMPO1");
    EXPECT_EQ(ids, QStringList({"1", "2", "1", "2"}));
}

TEST_F(ComunicacionesTest, ThirdPartiesAreCopiedToEveryOtherBranchFirst) {
    if (!db().TableExists("SUCYAGEN"))
        CrearTablaPrueba(db(), "SUCYAGEN", {{"IDCLIENTE", plataforma::TipoColumna::Texto}, {"IDSYA", plataforma::TipoColumna::Texto}});
    db().Ejecutar("INSERT INTO SUCYAGEN (IDCLIENTE, IDSYA) VALUES ('ABC123', 'S02'), ('ABC123', 'S01'), "
                  "('ABC123', 'S03'), ('OTRO', 'S09')");
    TablaPrueba();
    FilaPrueba(1, "uno");
    FilaPrueba(2, "dos");
    auto rs = db().Query("SELECT * FROM PRUEBA ORDER BY ID");
    rs.MoveNext();
    dao.setRegistro(rs, 12, "A", kCentral);
    EXPECT_EQ(Destinos(), QStringList({"ABC123S02", "ABC123S03", kCentral}));
    EXPECT_EQ(rs.Entero("ID"), 2);  // the cursor did not move
    dao.setRegistro(rs, 11, "A", kCentral);
    EXPECT_EQ(Destinos().size(), 4);
}

TEST_F(ComunicacionesTest, RequestsNameTheRequestingInstallation) {
    struct Caso { bool terminal, dependiente; QString campo1; };
    const std::vector<Caso> casos = {
        {true, true, "ABC123SRV"}, {false, true, "ABC123"}, {false, false, "ABC123S01"}};
    for (const auto& c : casos) {
        db().Ejecutar("DELETE FROM COMUNICACIONES");
        Estado().TerminalCliente = c.terminal;
        Estado().SucursalDependiente = c.dependiente;
        dao.setSolicitud(13, "E", kCentral);
        EXPECT_EQ(Filas(), QStringList({"1|13|ABC123S01|000000000000000|E|0|" + c.campo1}));
    }
}

TEST_F(ComunicacionesTest, SupportMailKeepsItsQuotes) {
    Estado().NombreEstablecimiento = "Café D'Luigi";
    dao.setEMailSoporte("Ana O'Neil", "No 'imprime'", "555");
    dao.setEmail(9, {"ENTREGAR EFECTIVO", 150000.0, "detalle", "Ana"});
    EXPECT_EQ(Filas(), QStringList({"4|20|ABC123S01|000000000000000|<nulo>|0|Ana O'Neil|No 'imprime'|Café D'Luigi|555",
                                    "4|9|ABC123S01|000000000000000|<nulo>|0|ENTREGAR EFECTIVO|150000|detalle|Ana"}));
}

// A row counts as sent when the synchroniser set its flag or the exchange took it: both follow
// one purge rule, and the purge forgets the ids of the rows it removed.
TEST_F(ComunicacionesTest, PurgeRemovesOnlySentRowsOfTheCentralServer) {
    for (const bool tomadaPorIntercambio : {false, true}) {
        SCOPED_TRACE(tomadaPorIntercambio ? "tomadas por el intercambio" : "marcadas por el sincronizador");
        db().Ejecutar("DELETE FROM COMUNICACIONES");
        QList<long long> tomadas;
        const auto fila = [&](int enviado, const QString& origen, const QString& destino, const QString& funcion) {
            db().Ejecutar("INSERT INTO COMUNICACIONES (SERVICIO, TABLA, ORIGEN, DESTINO, FUNCION, ENVIADO, CAMPO1) "
                          "VALUES (2, 2, ?, ?, ?, ?, ?)",
                          origen, destino, funcion, tomadaPorIntercambio ? 0 : enviado, origen + ">" + destino + ":" + funcion);
            if (enviado) tomadas << db().Query("SELECT MAX(ID) AS m FROM COMUNICACIONES").Entero("m");
        };
        fila(1, "ABC123S01", kCentral, "A");   // sent to the central server: removed
        fila(0, "ABC123S01", kCentral, "A");   // not sent: kept
        fila(1, "ABC123S01", "ABC123S02", "A"); // sent to a branch: kept
        fila(1, kCentral, "ABC123S01", "X");   // sent from the central server, marked X: removed
        fila(1, kCentral, "ABC123S01", "A");   // from the central server, not X: kept
        if (tomadaPorIntercambio) {
            ASSERT_EQ(dao.MarcarEnviadas(tomadas), 4);
        }
        dao.limpiarComunicaciones();
        auto rs = db().Query("SELECT CAMPO1 FROM COMUNICACIONES ORDER BY ID");
        QStringList quedan;
        for (; !rs.Eof(); rs.MoveNext()) quedan << rs.Texto("CAMPO1");
        EXPECT_EQ(quedan, QStringList({"ABC123S01>000000000000000:A", "ABC123S01>ABC123S02:A", "000000000000000>ABC123S01:A"}));
        EXPECT_EQ(db().Query("SELECT COUNT(*) AS n FROM COMUNICACIONES_TOMADAS").Entero("n"), tomadaPorIntercambio ? 2 : 0)
            << "the kept taken rows stay taken";
        EXPECT_EQ(dao.Pendientes(kCentral, 10).size(), 1);
    }
}

// Marking what the exchange took writes no queued row again: on a server an update leaves a
// dead copy of every wide row, so the outbox would take twice its room until a vacuum.
TEST_F(ComunicacionesTest, MarkingWhatTheExchangeTookLeavesTheQueuedRowsUnwritten) {
    QVariantList campos;
    for (int i = 0; i < 30; ++i) campos << QString(60, QChar(u'a' + i % 26));
    {
        auto tx = db().Transaccion();
        for (int i = 0; i < 200; ++i) dao.setEmail(9, campos);
        tx.confirmar();
    }
    const auto bytes = [&] { return BytesRelacion(db(), QStringLiteral("COMUNICACIONES")); };
    const auto lugares = [&] {
        QStringList l;
        if (db().EnServidor())
            for (auto rs = db().Query("SELECT ctid::text AS l FROM COMUNICACIONES ORDER BY ID"); !rs.Eof(); rs.MoveNext()) l << rs.Texto("l");
        return l;
    };
    const long long antes = bytes();
    const std::string lugaresAntes = lugares().join(' ').toStdString();
    const std::string filasAntes = Filas().join('\n').toStdString();
    ASSERT_EQ(dao.MarcarEnviadas(dao.Pendientes(kCentral, 1000)), 200);
    EXPECT_EQ(bytes(), antes);
    EXPECT_EQ(lugares().join(' ').toStdString(), lugaresAntes) << "no row was written anew";
    EXPECT_EQ(Filas().join('\n').toStdString(), filasAntes) << "taken rows read as they were queued until the cleanup";
    EXPECT_TRUE(dao.Pendientes(kCentral, 1000).isEmpty());
    dao.limpiarComunicaciones();
    EXPECT_TRUE(Filas().isEmpty());
    EXPECT_EQ(db().Query("SELECT COUNT(*) AS n FROM COMUNICACIONES_TOMADAS").Entero("n"), 0);
}

// The exchange's read of a destination's pending rows goes down an index of the rows not yet
// sent, so it does not grow with the rows left for other destinations or flagged sent; an older
// database gets that index when it is opened. A server's index holds the destination lowered
// once, so queuing a row compares no case-blind text; an older server's index of the destination
// as it is goes away, and the read still finds a destination written in other letter case.
TEST_F(ComunicacionesTest, TheExchangesReadOfPendingRowsUsesAnIndexOfTheUnsentRows) {
    const bool servidor = db().EnServidor();
    const QString indice = servidor ? QStringLiteral("comunicaciones_pendientes_destino") : QStringLiteral("comunicaciones_pendientes");
    const auto hayIndice = [&] { return HayIndice(db(), indice); };
    // An outbox mostly of rows the exchange does not read: other destinations' and sent ones.
    db().Ejecutar("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                  "INSERT INTO COMUNICACIONES (SERVICIO, TABLA, ORIGEN, DESTINO, FUNCION, ENVIADO, CAMPO1) "
                  "SELECT 2, 2, 'ABC123S01', CASE WHEN i % 3 = 0 THEN ? ELSE 'ABC123S02' END, 'A', "
                  "CASE WHEN i % 100 = 0 THEN 0 ELSE 1 END, 'fila' FROM n",
                  kCentral);
    // Rows for a destination named in other letter case than the exchange asks for it.
    db().Ejecutar("INSERT INTO COMUNICACIONES (SERVICIO, TABLA, ORIGEN, DESTINO, FUNCION, CAMPO1) "
                  "VALUES (2, 2, 'ABC123S01', 'Sucursal Ñandú', 'A', 'uno'), (2, 2, 'ABC123S01', 'SUCURSAL ÑANDÚ', 'A', 'dos')");
    for (const bool anterior : {false, true}) {
        SCOPED_TRACE(anterior ? "older" : "new");
        if (anterior) {
            db().Ejecutar("DROP INDEX " + indice);
            if (servidor) {
                db().Ejecutar("CREATE INDEX COMUNICACIONES_PENDIENTES ON COMUNICACIONES (DESTINO, ID) WHERE ENVIADO = 0");
                db().Ejecutar("UPDATE ESQUEMA_VERSION SET VERSION = 1 WHERE MODULO = 'base'");
            }
            ASSERT_FALSE(hayIndice());
            AplicarEsquema(db(), {EsquemaBase()});
        }
        EXPECT_TRUE(hayIndice());
        if (servidor) {
            EXPECT_FALSE(HayIndice(db(), "comunicaciones_pendientes")) << "a server keeps one index of the pending rows";
            db().Ejecutar("ANALYZE COMUNICACIONES");
        }
        auto anotador = std::make_shared<MotorAnotador>(AbrirMotor(ruta(), false));
        clsConnAdmin anotada(anotador, ruta());
        EXPECT_EQ(DAO_Comunicaciones(anotada).Pendientes(kCentral, 5).size(), 5);
        EXPECT_EQ(DAO_Comunicaciones(anotada).Pendientes("sucursal ñandú", 5).size(), 2);
        anotada.desconectar();
        const QStringList lecturas = anotador->sentencias.filter("FROM COMUNICACIONES C");
        ASSERT_EQ(lecturas.size(), 2);
        for (const QString& destino : {kCentral, QStringLiteral("sucursal ñandú")}) {
            const QString plan = PasosDelPlan(db(), lecturas.first(), {destino, 5}).join(u'\n');
            EXPECT_TRUE(plan.contains(indice, Qt::CaseInsensitive)) << plan.toStdString();
        }
    }
}

// Between two cleanups the taken ids grow from none to a whole day's queue while the exchange
// keeps one connection. Its read of the pending rows must not keep a plan made when the outbox
// was measured empty (after a cleanup), which reads every taken id again for each pending row.
TEST_F(ComunicacionesTest, TheExchangesReadDoesNotGrowWithTheTakenIdsTimesThePendingRows) {
    if (!db().EnServidor()) GTEST_SKIP() << "the server keeps plans of prepared statements";
    db().Ejecutar("ANALYZE COMUNICACIONES, COMUNICACIONES_TOMADAS");
    db().Ejecutar("SET plan_cache_mode = force_generic_plan");
    struct Restaurar {
        clsConnAdmin& c;
        ~Restaurar() { c.Ejecutar("RESET plan_cache_mode"); }
    } restaurar{db()};
    EXPECT_TRUE(dao.Pendientes(kCentral, 500).isEmpty());
    constexpr int kFilas = 2000, kTomadas = 1000;
    db().Ejecutar("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                  "INSERT INTO COMUNICACIONES (SERVICIO, TABLA, ORIGEN, DESTINO, FUNCION, CAMPO1) "
                  "SELECT 2, 2, 'ABC123S01', ?, 'A', 'fila' FROM n",
                  kFilas, kCentral);
    for (int tomadas = 0; tomadas < kTomadas;) {
        const QList<long long> ids = dao.Pendientes(kCentral, 500);
        ASSERT_EQ(ids.size(), 500);
        ASSERT_EQ(dao.MarcarEnviadas(ids), ids.size());
        tomadas += static_cast<int>(ids.size());
    }
    auto tx = db().Transaccion();
    const auto leidas = [&] {
        return db().Query("SELECT pg_stat_get_xact_tuples_returned(to_regclass('comunicaciones_tomadas')) AS n").Entero("n");
    };
    long long antes = leidas();
    const QList<long long> resto = dao.Pendientes(kCentral, kFilas);
    ASSERT_EQ(resto.size(), kFilas - kTomadas);
    EXPECT_TRUE(std::is_sorted(resto.begin(), resto.end()));
    EXPECT_LE(leidas() - antes, 3 * kTomadas) << "rows of the taken ids read by one read of the pending rows";
    // Marking what it took asks the same of the taken ids, each marked id once.
    antes = leidas();
    ASSERT_EQ(dao.MarcarEnviadas(resto.mid(0, 500)), 500);
    EXPECT_LE(leidas() - antes, 3 * kTomadas) << "rows of the taken ids read by marking 500 more";
}

TEST_F(ComunicacionesTest, ARowQueuedInsideATransactionRollsBackWithIt) {
    TablaPrueba();
    FilaPrueba(1, "uno");
    {
        auto tx = db().Transaccion();
        db().Ejecutar("UPDATE PRUEBA SET NOMBRE = 'cambiado'");
        auto rs = db().Query("SELECT * FROM PRUEBA");
        dao.setRegistro(rs, 2, "A", kCentral);
        EXPECT_EQ(Filas().size(), 1);
    }  // not confirmed
    EXPECT_TRUE(Filas().isEmpty());
    EXPECT_EQ(db().Query("SELECT NOMBRE FROM PRUEBA").Texto("NOMBRE"), "uno");
}

TEST_F(ComunicacionesTest, AWriterOnAConnectionOfItsOwnQueuesInThatConnectionsTransaction) {
    TablaPrueba();
    FilaPrueba(1, "uno");
    clsConnAdmin otra;
    otra.direccionDb(ruta());
    ASSERT_TRUE(otra.conectar());
    auto rs = otra.Query("SELECT * FROM PRUEBA");
    {
        auto tx = otra.Transaccion();
        DAO_Comunicaciones(otra).setRegistro(rs, 2, "A", kCentral);
    }  // not confirmed: the row goes with the other connection's transaction
    EXPECT_TRUE(Filas().isEmpty());
    {
        auto tx = otra.Transaccion();
        DAO_Comunicaciones(otra).setRegistro(rs, 2, "A", kCentral);
        tx.confirmar();
    }
    EXPECT_EQ(Filas().size(), 1);
}

TEST_F(ComunicacionesTest, ManyRowsQueuedInsideATransactionKeepTheirOrderAndValues) {
    // More rows than one statement carries: each row keeps its values and its place.
    TablaPrueba();
    for (int id = 1; id <= 120; ++id) FilaPrueba(id, QString("fila %1").arg(id));
    // A server takes them in one statement: it needs no bound on the values of one.
    const auto sentencias = ContarSentencias("COMUNICACIONES", "INSERT");
    auto rs = db().Query("SELECT * FROM PRUEBA ORDER BY ID");
    {
        auto tx = db().Transaccion();
        dao.setRegistros(rs, 2, "A", kCentral);
        tx.confirmar();
    }
    if (sentencias) {
        EXPECT_EQ(sentencias(), 1);
    }
    const QStringList filas = Filas();
    ASSERT_EQ(filas.size(), 120);
    for (const int id : {1, 50, 51, 100, 101, 120})
        EXPECT_EQ(filas[id - 1], QString("2|2|ABC123S01|%1|A|0|%2|fila %2|12.5|2024-03-05||||1").arg(kCentral).arg(id));
}

TEST_F(ComunicacionesTest, AFailingRowIsSkippedOutsideATransactionAndAbortsInsideOne) {
    RechazarEscrituras("COMUNICACIONES", "INSERT", "NEW.CAMPO2 = 'FALLA'");
    TablaPrueba();
    FilaPrueba(1, "uno");
    FilaPrueba(2, "FALLA");
    FilaPrueba(3, "tres");
    auto rs = db().Query("SELECT * FROM PRUEBA ORDER BY ID");
    // The others are kept, and the failure reaches the caller afterwards: the data class shows nothing.
    EXPECT_THROW(dao.setRegistros(rs, 2, "A", kCentral), plataforma::ErrorBD);
    EXPECT_EQ(Filas().size(), 2);
    EXPECT_TRUE(respondedor().registros.empty());

    // Inside a unit the failure reaches the caller, at the latest from its commit (a server
    // sends the rows with the unit's next statement), and none of the rows is kept.
    db().Ejecutar("DELETE FROM COMUNICACIONES");
    EXPECT_THROW(
        {
            auto tx = db().Transaccion();
            dao.setRegistros(rs, 2, "A", kCentral);
            tx.confirmar();
        },
        plataforma::ErrorBD);
    EXPECT_FALSE(db().EnTransaccion());
    EXPECT_TRUE(Filas().isEmpty());
}

TEST_F(ComunicacionesTest, BulkCopiesOfTheDaysCostsAndTheBalances) {
    db().Ejecutar("INSERT INTO COSTOS (IdRegistro, Fecha, Codigo, Nombre, Medida, CostoP, CostoUEPS, CostoPEPS) "
                  "VALUES (1, '2024-03-05', '0101', 'Arroz', 'KILO', 1250.5, 1200, 1300), "
                  "(2, '2024-03-04', '0102', 'Papa', 'KILO', 900, 900, 900)");
    dao.setAllCostos();
    // The balance since the last count (10 on the 4th) and a movement of the 5th.
    db().Ejecutar("INSERT INTO INSUMOS (CODIGO, NOMBRE, MEDIDA, UINVC, UINVF) VALUES ('01010001', 'Arroz', 'KILO', 10, '2024-03-04')");
    db().Ejecutar("INSERT INTO MovInvHoy (CODIGO, NOMBRE, CONCEPTO, FECHA, CANTIDAD) VALUES "
                  "('01010001', 'Arroz', 'De Baja', '2024-03-05', -2.5)");
    dao.setSaldoInusmos();
    EXPECT_EQ(Filas(), QStringList({"2|17|ABC123S01|000000000000000|A|0|1|2024-03-05|0101|Arroz|KILO|1250.5|1200|1300",
                                    "2|19|ABC123S01|000000000000000|A|0|01010001|Arroz|KILO|-2.5|10|7.5|2024-03-04"}));
}

// The closing's bulk copies of the cost snapshot and the balances are one statement each, made
// by the database and queued with the caller's unit, and their rows are the ones the row-by-row
// writer makes from the same rows read back: reals of 16 and 17 digits, tiny and huge ones,
// whole ones, negative zero, Null, quotes; the balances from the view or from a query of the
// same columns whose quantities are whole numbers.
TEST_F(ComunicacionesTest, TheBulkCopiesAreOneQueuedStatementWithTheRowsOfTheRowByRowWriter) {
    const QVariant nulo;
    const std::vector<QVariantList> costos = {
        {"0103", "Aceite \"D'Luigi\"", "LITRO", 0.1 + 0.2, 411.48144773999996, 1e20},
        {"0101", "Arroz", "KILO", -0.0, 1.0 / 3.0, 1e-05},
        {"0102", nulo, nulo, 2500.0, -0.25, nulo},
    };
    for (const auto& k : costos)
        db().EjecutarLista("INSERT INTO COSTOS (Fecha, Codigo, Nombre, Medida, CostoP, CostoUEPS, CostoPEPS) VALUES "
                           "('2024-03-05', ?, ?, ?, ?, ?, ?)",
                           k);
    db().Ejecutar("INSERT INTO COSTOS (Fecha, Codigo, Nombre, Medida, CostoP) VALUES ('2024-03-04', '0101', 'Arroz', 'KILO', 7)");
    db().Ejecutar("INSERT INTO INSUMOS (CODIGO, NOMBRE, MEDIDA, UINVC, UINVF) VALUES ('01010002', 'Sal ''fina''', 'KILO', 10.125, "
                  "'2024-03-01'), ('01010001', 'Arroz', NULL, NULL, NULL), ('0104', 'Corto', 'KILO', 3, '2024-03-01')");
    // Codes whose case and letters put the balances in the code column's order, not in the
    // bytes' order: n, ñ, O, z.
    db().Ejecutar("INSERT INTO INSUMOS (CODIGO, NOMBRE, MEDIDA, UINVC) VALUES ('0105000z', 'Zanahoria', 'KILO', 1), "
                  "('0105000O', 'Orégano', 'KILO', 2), ('0105000ñ', 'Ñame', 'KILO', 3), ('0105000n', 'Nabo', 'KILO', 4)");
    db().Ejecutar("INSERT INTO MOVINV (ID, CODIGO, NOMBRE, CONCEPTO, FECHA, CANTIDAD) VALUES "
                  "(3, '01010002', 'Sal', 'De Baja', '2024-03-04', -2.3), (4, '01010002', 'Sal', 'De Baja', '2024-03-04', -1e-07)");
    const QString enteros = "SELECT CODIGO AS Codigo, NOMBRE AS Nombre, MEDIDA AS Medida, 3 AS Cantidad_Movimientos, "
                            "0 AS Cantidad_Inicial, -7 AS Saldo, UINVF FROM INSUMOS WHERE length(CODIGO) > 4";
    const QString columnas = "Codigo, Nombre, Medida, Cantidad_Movimientos, Cantidad_Inicial, Saldo, UINVF";
    struct Caso {
        const char* caso;
        std::function<void(DAO_Comunicaciones&)> copia;
        int tabla;
        QString lectura;  // the rows the row-by-row writer reads
        int filas;
    };
    const std::vector<Caso> casos = {
        {"costos", [](DAO_Comunicaciones& d) { d.setAllCostos(); }, 17,
         "SELECT IdRegistro, Fecha, Codigo, Nombre, Medida, CostoP, CostoUEPS, CostoPEPS FROM COSTOS WHERE FECHA = '2024-03-05' "
         "ORDER BY Codigo",
         3},
        {"saldos de la vista", [](DAO_Comunicaciones& d) { d.setSaldoInusmos(); }, 19,
         QString("SELECT %1 FROM SaldoInsumosUltimoCierre ORDER BY Codigo").arg(columnas), 6},
        {"saldos de una consulta de enteros", [&](DAO_Comunicaciones& d) { d.setSaldoInusmos(enteros); }, 19,
         QString("SELECT %1 FROM (%2) S ORDER BY Codigo").arg(columnas, enteros), 6},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        db().Ejecutar("DELETE FROM COMUNICACIONES");
        auto anotador = std::make_shared<MotorAnotador>(AbrirMotor(ruta(), false));
        clsConnAdmin anotada(anotador, ruta());
        {
            auto tx = anotada.Transaccion();
            DAO_Comunicaciones d(anotada);
            c.copia(d);
            tx.confirmar();
        }
        anotada.desconectar();
        EXPECT_EQ(anotador->queEmpiezan("INSERT INTO COMUNICACIONES").size(), 1) << anotador->sentencias.join('\n').toStdString();
        // Only the catalogue is read (a table's column types, once per connection).
        for (const auto& [sql, valores] : anotador->lecturas)
            EXPECT_TRUE(sql.contains("pg_catalog") || sql.contains("pragma_table_info"))
                << "no row is read back to be written: " << sql.toStdString();
        const QStringList enSql = Filas();
        db().Ejecutar("DELETE FROM COMUNICACIONES");
        auto rs = db().Query(c.lectura);
        dao.insertarRegistros(rs, c.tabla, "A", kCentral);
        EXPECT_EQ(enSql.size(), c.filas);
        EXPECT_EQ(enSql, Filas());
    }
}

// The day's archive is queued by the database itself; its rows must be the ones the row-by-row
// writer makes from the same rows read back: every kind of value (whole and fractional reals,
// reals needing 16 or 17 digits, tiny and huge ones, negative zero, Null, texts with quotes and
// empty), each role's destinations in order, another day's rows left out, nothing without a
// client code.
TEST_F(ComunicacionesTest, TheDaysArchiveQueuedInSqlGivesTheRowsOfTheRowByRowWriter) {
    const QString columnas = "IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, HORA, ESTADO, IDFACTURA, CONCEPTO, IDPRODUCTO, "
                             "DETALLE, CODIGOAB, BIMP, TDC, IMPX, IMPVR, TERCERO, CANTIDADREGISTRO, IMP";
    const QString marcas = "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?";
    const QVariant nulo;
    const std::vector<QVariantList> filas = {
        {"7", "Bandeja Paisa", -1.0, 25000.0, QDate(2024, 3, 5), "12:30:00", "Pagado", "996", "Ventas", 101.0, nulo, "10000001",
         21008.403361344536, 0.1 + 0.2, "19", 3991.5966386554623, "", 0.5, 1e-05},
        {"0", "D'Luigi \"el 'bueno'\"", 2.0, -0.0, QDate(2024, 3, 5), "09:00:00", "Pagado", "5", "Compras y Gastos", nulo,
         "", nulo, 1e20, -0.25, nulo, 0.0, "900123", 123456789.125, 1.0 / 3.0},
        {"8", "Limonada", -2.0, 12000.0, QDate(2024, 3, 4), "20:00:00", "Pagado", "995", "Ventas", 201.0, nulo, "10000002", 0.0,
         0.0, "0", 0.0, nulo, nulo, nulo},
    };
    for (const auto& f : filas) db().EjecutarLista(QString("INSERT INTO CONGEN (%1) VALUES (%2)").arg(columnas, marcas), f);
    struct Caso {
        const char* caso;
        QString cliente;
        bool terminal;
        int filas;
    };
    const std::vector<Caso> casos = {
        {"sin rol", "ABC123", false, 2},
        {"terminal: primero al servidor propio", "ABC123", true, 4},
        {"sin código de cliente no se encola", "", false, 0},
    };
    for (const auto& c : casos) {
        Estado().CodigoCliente = c.cliente;
        Estado().TerminalCliente = c.terminal;
        db().Ejecutar("DELETE FROM COMUNICACIONES");
        dao.setConGen();
        const QStringList enSql = Filas();
        db().Ejecutar("DELETE FROM COMUNICACIONES");
        auto rs = db().Query("SELECT * FROM CONGEN WHERE FECHA = ? ORDER BY IDCOMANDA", QDate(2024, 3, 5));
        dao.setRegistros(rs, 24, "A", kCentral);
        const QStringList filaPorFila = Filas();
        EXPECT_EQ(enSql.size(), c.filas) << c.caso;
        EXPECT_EQ(enSql, filaPorFila) << c.caso;
    }
    // The values a reader sees, spelled out once.
    Estado().CodigoCliente = "ABC123";
    Estado().TerminalCliente = false;
    db().Ejecutar("DELETE FROM COMUNICACIONES");
    dao.setConGen();
    const QStringList enSql = Filas();
    ASSERT_EQ(enSql.size(), 2);
    const QStringList primera = enSql[0].split('|').mid(7), segunda = enSql[1].split('|').mid(7);
    EXPECT_EQ(primera.mid(0, 4), QStringList({"7", "Bandeja Paisa", "-1", "25000"}));
    EXPECT_EQ(primera[16], "10000001");
    EXPECT_EQ(primera.mid(18, 2), QStringList({"0.30000000000000004", ""}));
    EXPECT_EQ(primera.last(), "0.00001");
    EXPECT_EQ(segunda.mid(1, 3), QStringList({"D'Luigi \"el 'bueno'\"", "2", "0"}));
    EXPECT_EQ(segunda.mid(17, 2), QStringList({"100000000000000000000", "-0.25"}));
    EXPECT_EQ(segunda.last(), "0.3333333333333333");
}

// The embedded engine keeps a column's values by the affinity of its declared type: a column of
// text affinity holds no number, so its copy takes a cheaper text form. Whatever the declared
// type (text ones, one naming INT and CHAR, numbers, none, unknown) and whatever value is in
// it (text, empty, case, a number or a number-like text given to any column, NULL, a blob, reals
// of 17 digits), the database's copy of a table or of a view gives the row-by-row writer's rows.
TEST_F(ComunicacionesTest, TheSqlCopyGivesTheRowByRowWritersFieldsForEveryDeclaredTypeAndValue) {
    if (db().EnServidor()) GTEST_SKIP() << "a column's affinity by its declared type is the embedded engine's";
    db().Ejecutar("CREATE TABLE TIPOS (ID INTEGER, T TEXT COLLATE ESP, V VARCHAR(10), C clob, I INTEGER, CI CHARINT, R REAL, "
                  "N NUMERIC, S, P PUNTO, B BLOB)");
    const std::vector<QVariant> valores = {QString("Café D'Luigi \"x\""), QString(""), QString("AbC"), QVariant(),
                                           QByteArray("\x00\xff", 2), 42, qlonglong(-7), 12.5, 0.1 + 0.2, 1e20, -0.0,
                                           QString("007"), QString("1e3"), QString("0.30000000000000004")};
    for (int i = 0; i < static_cast<int>(valores.size()); ++i) {
        QVariantList fila{i};
        for (int k = 0; k < 10; ++k) fila << valores[static_cast<size_t>(i)];
        db().EjecutarLista("INSERT INTO TIPOS VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", fila);
    }
    // A view's column may hold a number whatever its first part's declared type.
    db().Ejecutar("CREATE VIEW VTIPOS AS SELECT ID, T, V FROM TIPOS UNION ALL SELECT 100, 0.1 + 0.2, 12.5");
    for (const char* tabla : {"TIPOS", "VTIPOS"}) {
        SCOPED_TRACE(tabla);
        db().Ejecutar("DELETE FROM COMUNICACIONES");
        CopiarFilasACola(db(), tabla, 2, "A", kCentral, "1 = 1", {}, "ID");
        const QStringList enSql = Filas();
        db().Ejecutar("DELETE FROM COMUNICACIONES");
        auto rs = db().Query(QString("SELECT * FROM %1 ORDER BY ID").arg(tabla));
        dao.insertarRegistros(rs, 2, "A", kCentral);
        EXPECT_EQ(enSql.size(), std::string(tabla) == "TIPOS" ? 14 : 15);
        EXPECT_EQ(enSql.join('\n').toStdString(), Filas().join('\n').toStdString());
    }
    // What a reader sees of the text columns, spelled out once.
    db().Ejecutar("DELETE FROM COMUNICACIONES");
    CopiarColumnasACola(db(), "TIPOS", {"T", "V", "C", "I", "R"}, 2, "A", kCentral, "ID IN (0, 3, 4, 8, 11)", {}, "ID");
    EXPECT_EQ(Filas(), QStringList({"2|2|ABC123S01|000000000000000|A|0|Café D'Luigi \"x\"|Café D'Luigi \"x\"|Café D'Luigi \"x\"|"
                                    "Café D'Luigi \"x\"|Café D'Luigi \"x\"",
                                    "2|2|ABC123S01|000000000000000|A|0|||||",
                                    "2|2|ABC123S01|000000000000000|A|0|||||",
                                    "2|2|ABC123S01|000000000000000|A|0|0.3|0.3|0.3|0.30000000000000004|0.30000000000000004",
                                    "2|2|ABC123S01|000000000000000|A|0|007|007|007|7|7"}));
}

// The embedded engine writes a number's field text itself for every number of the bulk copies:
// it must be the text the row-by-row writer makes of the number read back, for whole numbers to
// their limits and for reals of every size: 16 and 17 digits, the point anywhere in or around
// the digits, the smallest and largest, negative ones, and thousands of arbitrary bit patterns.
TEST_F(ComunicacionesTest, TheEmbeddedEnginesNumberTextIsTheRowByRowWritersFieldText) {
    if (db().EnServidor()) GTEST_SKIP() << "the server writes its numbers' texts with its own casts";
    std::vector<QVariant> numeros = {qlonglong(0), qlonglong(7), qlonglong(-7), std::numeric_limits<qlonglong>::max(),
                                     std::numeric_limits<qlonglong>::min()};
    for (const double r : RealesDePrueba(20240305, 20000)) numeros.push_back(r);
    std::mt19937_64 azar(20240306);
    for (int i = 0; i < 20000; ++i) numeros.push_back(static_cast<qlonglong>(azar()) >> (i % 60));
    int distintos = 0;
    for (const QVariant& v : numeros) {
        const QString enSql = db().QueryLista("SELECT texto_valor(?) AS t", {v}).Texto("t");
        if (enSql != DAO_Comunicaciones::TextoCampo(v) && ++distintos <= 5)
            ADD_FAILURE() << QString::number(v.toDouble(), 'g', 17).toStdString() << ": " << enSql.toStdString() << " en lugar de "
                          << DAO_Comunicaciones::TextoCampo(v).toStdString();
    }
    EXPECT_EQ(distintos, 0);
}

// The server writes a real column's field text in its bulk copies, on both sides of where the
// real's own shortest text turns to an exponent (1e-4 and 1e15), for reals of every size and
// sign and for thousands of arbitrary bit patterns: a decimal without exponent that reads back
// as exactly the stored real, and between those bounds the row-by-row writer's very text.
// (Outside them the server's digits may be one longer than the shortest, as its own text of
// 1.237802486435862e17 is; they read back the same.)
TEST_F(ComunicacionesTest, TheServersRealFieldTextIsTheRowByRowWritersFieldText) {
    if (!db().EnServidor()) GTEST_SKIP() << "the embedded engine's number texts have a test of their own";
    using plataforma::TipoColumna;
    CrearTablaPrueba(db(), "REALES", {{"ID", TipoColumna::Entero}, {"R", TipoColumna::Real}});
    std::vector<double> reales = RealesDePrueba(20241220, 4000);
    for (const double r : {999999999999999.9, 123456789012345.6}) reales.push_back(r);
    for (const double borde : {1e-4, 1e15, 1e14, 1e-3})
        for (const double signo : {1.0, -1.0}) {
            double d = borde * signo;
            for (int i = 0; i < 3; ++i) d = std::nextafter(d, 0.0);
            for (int i = 0; i < 7; ++i, d = std::nextafter(d, signo * std::numeric_limits<double>::infinity())) reales.push_back(d);
        }
    for (int e = -6; e <= 16; ++e) reales.push_back(std::pow(10.0, e));
    {
        auto tx = db().Transaccion();
        constexpr size_t kPorSentencia = 400;
        for (size_t desde = 0; desde < reales.size(); desde += kPorSentencia) {
            QVariantList valores;
            QStringList marcas;
            for (size_t i = desde; i < std::min(reales.size(), desde + kPorSentencia); ++i) {
                valores << static_cast<int>(i) << reales[i];
                marcas << "(?, ?)";
            }
            db().EjecutarLista(QString("INSERT INTO REALES (ID, R) VALUES %1").arg(marcas.join(", ")), valores);
        }
        tx.confirmar();
    }
    CopiarColumnasACola(db(), "REALES", {"R"}, 2, "A", kCentral, "1 = 1", {}, "ID");
    auto leido = db().Query("SELECT R FROM REALES ORDER BY ID");
    auto cola = db().Query("SELECT CAMPO1 FROM COMUNICACIONES ORDER BY ID");
    int filas = 0, distintos = 0;
    for (; !leido.Eof() && !cola.Eof(); leido.MoveNext(), cola.MoveNext(), ++filas) {
        const double r = leido.Real("R");
        const QString texto = cola.Texto("CAMPO1");
        bool leeNumero = false;
        const bool exacto = texto.toDouble(&leeNumero) == r && leeNumero && !texto.contains(u'e', Qt::CaseInsensitive);
        const bool comoElEscritor = std::abs(r) < 1e-4 || std::abs(r) >= 1e15 || texto == DAO_Comunicaciones::TextoCampo(leido.Campo("R"));
        if ((!exacto || !comoElEscritor) && ++distintos <= 5)
            ADD_FAILURE() << QString::number(r, 'g', 17).toStdString() << ": " << texto.toStdString() << " en lugar de "
                          << DAO_Comunicaciones::TextoCampo(leido.Campo("R")).toStdString();
    }
    EXPECT_EQ(filas, static_cast<int>(reales.size()));
    EXPECT_EQ(distintos, 0);
}

// The exchange takes the oldest rows of a destination, marks what it took, and the cleanup
// removes only those: a row queued meanwhile and a row for another destination stay.
TEST_F(ComunicacionesTest, TheExchangeMarksWhatItTookAndTheCleanupRemovesIt) {
    for (int i = 1; i <= 5; ++i) dao.setEmail(9, {QString("correo %1").arg(i)});
    TablaPrueba();
    FilaPrueba(1, "Sucursal");
    auto rs = db().Query("SELECT * FROM PRUEBA");
    dao.setRegistro(rs, 2, "A", "ABC123S02");

    const QList<long long> tomadas = dao.Pendientes(kCentral, 3);
    ASSERT_EQ(tomadas.size(), 3);
    dao.setEmail(9, {QString("correo 6")});
    EXPECT_EQ(dao.MarcarEnviadas(tomadas), 3);
    // Marked rows are not offered again, nor marked twice.
    EXPECT_EQ(dao.Pendientes(kCentral, 10).size(), 3);
    EXPECT_EQ(dao.MarcarEnviadas(tomadas), 0);
    EXPECT_EQ(dao.MarcarEnviadas({}), 0);
    dao.limpiarComunicaciones();
    QStringList quedan;
    for (auto q = db().Query("SELECT CAMPO1 FROM COMUNICACIONES ORDER BY ID"); !q.Eof(); q.MoveNext()) quedan << q.Texto("CAMPO1");
    EXPECT_EQ(quedan, QStringList({"correo 4", "correo 5", "1", "correo 6"}));
    // Everything taken at last: the queue is empty.
    dao.MarcarEnviadas(dao.Pendientes(kCentral, 100));
    dao.limpiarComunicaciones();
    EXPECT_EQ(Destinos(), QStringList({"ABC123S02"}));
}

// The cleanup removes exactly the taken rows of the central server (its own and the "X" rows it
// sent us) and the flagged ones, and forgets exactly the taken ids that have no row left: those
// it removed and those another road removed. A taken row kept (another destination's) stays
// taken, never offered again; a row queued after the take stays and is offered.
TEST_F(ComunicacionesTest, TheCleanupRemovesTheTakenRowsAndForgetsExactlyTheIdsLeftWithoutARow) {
    const QString otra = "ABC123S02";
    struct Fila {
        const char* nombre;
        QString origen, destino, funcion;
        bool tomada, marcada;  // taken by the exchange; ENVIADO set by the synchroniser
    };
    struct Caso {
        const char* caso;
        std::vector<Fila> filas;
        QStringList borradasAntes;  // removed by another road after the take
        QStringList quedan, siguenTomadas;
    };
    const Fila central{"central", "ABC123S01", kCentral, "A", true, false};
    const Fila centralMarcada{"central marcada", "ABC123S01", kCentral, "A", true, true};
    const Fila deCentralX{"X de la central", kCentral, "ABC123S01", "X", true, false};
    const Fila deCentral{"A de la central", kCentral, "ABC123S01", "A", true, false};
    const Fila sucursal{"sucursal", "ABC123S01", otra, "A", true, false};
    const Fila sinTomar{"sin tomar", "ABC123S01", kCentral, "A", false, false};
    const Fila marcadaSinTomar{"marcada sin tomar", "ABC123S01", kCentral, "A", false, true};
    const std::vector<Caso> casos = {
        {"todo lo tomado es de la central", {central, centralMarcada, deCentralX, sinTomar}, {}, {"sin tomar"}, {}},
        {"nada tomado", {sinTomar, marcadaSinTomar}, {}, {"sin tomar"}, {}},
        {"una tomada queda", {central, sucursal, deCentral, marcadaSinTomar, sinTomar}, {}, {"sucursal", "A de la central", "sin tomar"},
         {"sucursal", "A de la central"}},
        {"otra vía borró una tomada", {central, deCentralX, sinTomar}, {"central"}, {"sin tomar"}, {}},
        {"otra vía borró una tomada y otra queda", {central, sucursal, sinTomar}, {"sucursal"}, {"sin tomar"}, {}},
    };
    const auto nombres = [&](const QString& sql) {
        QStringList l;
        for (auto rs = db().Query(sql); !rs.Eof(); rs.MoveNext()) l << rs.Texto("CAMPO1");
        return l;
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        db().Ejecutar("DELETE FROM COMUNICACIONES");
        db().Ejecutar("DELETE FROM COMUNICACIONES_TOMADAS");
        QList<long long> tomadas;
        for (const Fila& f : c.filas) {
            if (!f.tomada) continue;
            db().Ejecutar("INSERT INTO COMUNICACIONES (SERVICIO, TABLA, ORIGEN, DESTINO, FUNCION, CAMPO1) VALUES (2, 2, ?, ?, ?, ?)",
                          f.origen, f.destino, f.funcion, QString(f.nombre));
            tomadas << db().Query("SELECT MAX(ID) AS m FROM COMUNICACIONES").Entero("m");
        }
        ASSERT_EQ(dao.MarcarEnviadas(tomadas), tomadas.size());
        // Queued after the take; then the synchroniser flags its rows and another road removes some.
        for (const Fila& f : c.filas)
            if (!f.tomada)
                db().Ejecutar("INSERT INTO COMUNICACIONES (SERVICIO, TABLA, ORIGEN, DESTINO, FUNCION, CAMPO1) VALUES (2, 2, ?, ?, ?, ?)",
                              f.origen, f.destino, f.funcion, QString(f.nombre));
        for (const Fila& f : c.filas)
            if (f.marcada) db().Ejecutar("UPDATE COMUNICACIONES SET ENVIADO = 1 WHERE CAMPO1 = ?", QString(f.nombre));
        for (const QString& n : c.borradasAntes) db().Ejecutar("DELETE FROM COMUNICACIONES WHERE CAMPO1 = ?", n);
        {
            auto tx = db().Transaccion();
            dao.limpiarComunicaciones();
            tx.confirmar();
        }
        EXPECT_EQ(nombres("SELECT CAMPO1 FROM COMUNICACIONES ORDER BY ID"), c.quedan);
        EXPECT_EQ(nombres("SELECT C.CAMPO1 FROM COMUNICACIONES_TOMADAS T INNER JOIN COMUNICACIONES C ON C.ID = T.ID ORDER BY T.ID"),
                  c.siguenTomadas);
        EXPECT_EQ(db().Query("SELECT COUNT(*) AS n FROM COMUNICACIONES_TOMADAS").Entero("n"), c.siguenTomadas.size())
            << "no id is kept without its row";
        // Only the rows queued after the take are offered, for either destination.
        QStringList ofrecidas;
        for (const QString& destino : {kCentral, otra, QString("ABC123S01")})
            for (const long long id : dao.Pendientes(destino, 100))
                ofrecidas << db().Query("SELECT CAMPO1 FROM COMUNICACIONES WHERE ID = ?", id).Texto("CAMPO1");
        EXPECT_EQ(ofrecidas, QStringList({"sin tomar"}));
    }
    // Outside a caller's transaction too.
    dao.MarcarEnviadas(dao.Pendientes(kCentral, 100));
    dao.limpiarComunicaciones();
    EXPECT_EQ(db().Query("SELECT COUNT(*) AS n FROM COMUNICACIONES").Entero("n"), 0);
    EXPECT_EQ(db().Query("SELECT COUNT(*) AS n FROM COMUNICACIONES_TOMADAS").Entero("n"), 0);
}

class SesionNick : public SesionUsuarioBase {
public:
    explicit SesionNick(QString n) : nick(std::move(n)) {}
    QString nick;
    QString Nick() const override { return nick; }
    bool FuncionActiva(const QString&) const override { return false; }
};

class MensajeTest : public PruebaConBase {
protected:
    void TearDown() override {
        InstalarSesionUsuario(nullptr);
        PruebaConBase::TearDown();
    }
    void Mensaje(const QString& destino, const QVariant& texto, int prioridad = 0) {
        db().Ejecutar("INSERT INTO MENSAJE (DESTINO, mensaje, PRIORIDAD) VALUES (?, ?, ?)", destino, texto, prioridad);
    }
};

TEST_F(MensajeTest, MessagesOfTheUserLastReadFirst) {
    Mensaje("ana", "primero");
    Mensaje("luis", "de otro");
    Mensaje("ana", "segundo", -2);
    Mensaje("ana", QVariant());
    Mensaje("", "sin destino");
    DAO_Mensaje dao;
    EXPECT_EQ(dao.getMensaje(), "sin destino / ");  // nobody logged in
    InstalarSesionUsuario(std::make_shared<SesionNick>("ana"));
    EXPECT_EQ(dao.getMensaje(), " / segundo / primero / ");
    InstalarSesionUsuario(std::make_shared<SesionNick>("pedro"));
    EXPECT_EQ(dao.getMensaje(), "");

    dao.LimpiarListaServidor();
    auto rs = db().Query("SELECT COUNT(*) AS N FROM MENSAJE");
    EXPECT_EQ(rs.Entero("N"), 4);
}

} // namespace
