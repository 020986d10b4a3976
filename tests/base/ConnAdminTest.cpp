// The station's connection: bound values, rows affected, failures reported once.
#include "fixtures/Fixtures.h"
#include "fixtures/MotorRespuestaPerdida.h"
#include "fixtures/ProxyPostgres.h"

#include "base/EstadoArranque.h"
#include "base/LimiteErrores.h"
#include "base/Moneda.h"
#include "base/TablaAparte.h"
#include "base/ModuleRecordSet.h"
#include "platform/ErrorBD.h"
#include "platform/Escritorio.h"
#include "platform/MotorPostgres.h"

#include <QElapsedTimer>
#include <QThread>
#include <functional>
#include <memory>

namespace {

class PortapapelesFalso : public plataforma::Escritorio {
public:
    QString copiado;
    bool abrirArchivo(const QString&) override { return true; }
    bool imprimirArchivo(const QString&, QString*) override { return true; }
    void copiarAlPortapapeles(const QString& t) override { copiado = t; }
    QString textoPortapapeles() override { return copiado; }
};

class ConnAdminTest : public PruebaConBase {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        auto& m = db().motor();
        using plataforma::TipoColumna;
        db().Ejecutar(QStringLiteral("CREATE TABLE T (ID %1, A %2, B %2, C %3)")
                          .arg(m.tipoSql(TipoColumna::Clave), m.tipoSql(TipoColumna::Texto), m.tipoSql(TipoColumna::Real)));
        portapapeles = std::make_shared<PortapapelesFalso>();
        plataforma::InstalarEscritorio(portapapeles);
    }
    std::shared_ptr<PortapapelesFalso> portapapeles;
};

TEST_F(ConnAdminTest, ComandoBindsThreeValuesInOrder) {
    EXPECT_EQ(db().Ejecutar("INSERT INTO T (A, B, C) VALUES (?, ?, ?)", "a", QString("b"), Moneda::DesdeDouble(12.5)), 1);
    auto rs = db().Query("SELECT * FROM T WHERE A = ? AND B = ?", "a", "b");
    ASSERT_FALSE(ModuleRecordSet::RecordSetVacio(rs));
    EXPECT_DOUBLE_EQ(rs.Real("C"), 12.5);
}

// A read sent ahead answers the Query that asks the same text with the same values, once; any
// other read, and the same one asked again or after the guard, goes to the database.
TEST_F(ConnAdminTest, AReadSentAheadAnswersTheSameQueryOnce) {
    db().Ejecutar("INSERT INTO T (A, B) VALUES ('a', 'uno'), ('b', 'dos')");
    const QString sql = QStringLiteral("SELECT B FROM T WHERE A = ?");
    {
        const LecturasAnticipadas ahead(db(), {{sql, {QStringLiteral("a")}}, {sql, {QStringLiteral("b")}}});
        db().Ejecutar("UPDATE T SET B = 'cambiada'");
        struct Caso { QString valor; QString leido; };
        const std::vector<Caso> casos = {
            {QStringLiteral("b"), QStringLiteral("dos")},       // sent ahead, answered from there
            {QStringLiteral("a"), QStringLiteral("uno")},
            {QStringLiteral("a"), QStringLiteral("cambiada")},  // the second ask reads the table
        };
        for (const auto& c : casos) EXPECT_EQ(db().Query(sql, c.valor).Texto("B"), c.leido) << c.valor.toStdString();
        EXPECT_EQ(db().Query("SELECT B FROM T WHERE A = ? ORDER BY ID", "b").Texto("B"), QStringLiteral("cambiada"));
    }
    EXPECT_EQ(db().Query(sql, "b").Texto("B"), QStringLiteral("cambiada")) << "nothing is kept past the guard";
}

// A guard inside another sends only what the outer one does not already hold, and leaves the
// outer one's answers in place: past the inner guard the outer one still answers, once each.
TEST_F(ConnAdminTest, AGuardInsideAnotherKeepsTheOuterOnesAnswers) {
    db().Ejecutar("INSERT INTO T (A, B) VALUES ('a', 'uno'), ('b', 'dos'), ('c', 'tres')");
    const QString sql = QStringLiteral("SELECT B FROM T WHERE A = ?");
    const LecturasAnticipadas fuera(db(), {{sql, {QStringLiteral("a")}}, {sql, {QStringLiteral("b")}}});
    // Only to tell where an answer came from: a read of the table now sees the change.
    db().Ejecutar("UPDATE T SET B = 'cambiada'");
    {
        const LecturasAnticipadas dentro(db(), {{sql, {QStringLiteral("a")}}, {sql, {QStringLiteral("c")}}});
        EXPECT_EQ(db().Query(sql, "a").Texto("B"), QStringLiteral("uno")) << "held by the outer guard, not sent again";
        EXPECT_EQ(db().Query(sql, "c").Texto("B"), QStringLiteral("cambiada")) << "sent by the inner guard after the change";
    }
    EXPECT_EQ(db().Query(sql, "b").Texto("B"), QStringLiteral("dos")) << "the outer guard's answer outlives the inner guard";
    EXPECT_EQ(db().Query(sql, "a").Texto("B"), QStringLiteral("cambiada")) << "each answer serves once";
}

// An answer taken is no longer held: a guard opened after it sends the read again, and that
// fresh answer is the one the next Query takes.
TEST_F(ConnAdminTest, AnAnswerTakenIsNotHeldForALaterGuard) {
    db().Ejecutar("INSERT INTO T (A, B) VALUES ('a', 'uno')");
    const QString sql = QStringLiteral("SELECT B FROM T WHERE A = ?");
    const LecturasAnticipadas fuera(db(), {{sql, {QStringLiteral("a")}}, {sql, {QStringLiteral("a")}}});
    EXPECT_EQ(db().Query(sql, "a").Texto("B"), QStringLiteral("uno"));
    EXPECT_EQ(db().Query(sql, "a").Texto("B"), QStringLiteral("uno")) << "the second answer of the same read";
    db().Ejecutar("UPDATE T SET B = 'dos'");
    const LecturasAnticipadas dentro(db(), {{sql, {QStringLiteral("a")}}});
    db().Ejecutar("UPDATE T SET B = 'tres'");
    EXPECT_EQ(db().Query(sql, "a").Texto("B"), QStringLiteral("dos")) << "sent by the later guard";
    EXPECT_EQ(db().Query(sql, "a").Texto("B"), QStringLiteral("tres"));
}

TEST_F(ConnAdminTest, QueryWithTooFewValuesReachesTheCaller) {
    EXPECT_THROW(db().Query("SELECT * FROM T WHERE A = ? AND B = ?", "solo uno"), plataforma::ErrorBD);
    EXPECT_TRUE(respondedor().registros.empty());
}

// A write answers the rows it changed; its failure always reaches the caller, inside a unit or
// alone, and the connection shows nothing itself: no code goes on as if it had been written.
TEST_F(ConnAdminTest, AWriteCountsRowsAndItsFailureAlwaysReachesTheCaller) {
    db().Ejecutar("INSERT INTO T (A) VALUES (?)", "uno");
    EXPECT_EQ(db().Ejecutar("UPDATE T SET A = 'x' WHERE ID = ?", 99), 0);
    EXPECT_EQ(db().Ejecutar("UPDATE T SET A = 'x'"), 1);
    EXPECT_THROW(db().Ejecutar("UPDATE NO_EXISTE SET A = 1"), plataforma::ErrorBD);
    {
        auto tx = db().Transaccion();
        EXPECT_THROW(db().Ejecutar("UPDATE NO_EXISTE SET A = 1"), plataforma::ErrorBD);
    }
    EXPECT_TRUE(respondedor().registros.empty());
}

TEST_F(ConnAdminTest, FailingStatementGoesToTheClipboardOnlyOnTheSupportStation) {
    struct Caso { QString estacion; bool copia; };
    for (const Caso& c : {Caso{"soporte", true}, Caso{"SOPORTE", true}, Caso{"MAESTRO", false}, Caso{"", false}}) {
        portapapeles->copiado.clear();
        Arranque().NombreEstacion = c.estacion;
        EXPECT_THROW(db().Ejecutar("DELETE FROM NO_EXISTE WHERE A = ?", "secreto"), plataforma::ErrorBD);
        EXPECT_EQ(portapapeles->copiado.isEmpty(), !c.copia) << c.estacion.toStdString();
        EXPECT_FALSE(portapapeles->copiado.contains("secreto"));  // the statement only, never its values
    }
}

TEST_F(ConnAdminTest, ValidarSqlDoublesEveryQuote) {
    EXPECT_EQ(clsConnAdmin::ValidarSql("D'Luigi's"), "D''Luigi''s");
    EXPECT_EQ(clsConnAdmin::ValidarSql("sin comillas"), "sin comillas");
}

TEST_F(ConnAdminTest, RecordSetVacioPastTheLastRowAndForNothing) {
    db().Ejecutar("INSERT INTO T (A) VALUES (?)", "uno");
    auto rs = db().Query("SELECT * FROM T");
    EXPECT_FALSE(ModuleRecordSet::RecordSetVacio(rs));
    rs.MoveNext();
    EXPECT_TRUE(ModuleRecordSet::RecordSetVacio(rs));
    EXPECT_TRUE(ModuleRecordSet::RecordSetVacio(nullptr));
    ModuleRecordSet::CerrarRecordSet(rs);
    ModuleRecordSet::CerrarRecordSet(rs);  // twice never fails
    EXPECT_TRUE(ModuleRecordSet::RecordSetVacio(rs));
}

TEST_F(ConnAdminTest, TableExistsIsFalseForViewsAndMissingNames) {
    db().Ejecutar("CREATE VIEW VISTA AS SELECT * FROM T");
    EXPECT_TRUE(db().TableExists("T"));
    EXPECT_TRUE(db().TableExists("comandas"));
    EXPECT_FALSE(db().TableExists("VISTA"));
    EXPECT_FALSE(db().TableExists("NADA"));
}

TEST_F(ConnAdminTest, TextWithQuotesAndAccentsRoundTrips) {
    const QString texto = "D'Luigi \"Ñoño\" -- ; DROP TABLE T; áéíóú";
    db().Ejecutar("INSERT INTO T (A) VALUES (?)", texto);
    EXPECT_EQ(db().Query("SELECT A FROM T WHERE A = ?", texto).Texto("A"), texto);
}

// Money reaches a money column (REAL, DOUBLE PRECISION) as the double nearest to the amount: it
// reads back as the same amount, a bound amount finds it, and a whole amount stays whole.
TEST_F(ConnAdminTest, MoneyRoundTripsThroughAMoneyColumnAndIsFoundByItsAmount) {
    for (const char* texto : {"0", "987.654.321,55", "-45.350", "0,5", "12,3456", "1", "-0,0001", "900.719.925.474,0991"}) {
        SCOPED_TRACE(texto);
        Moneda m;
        ASSERT_TRUE(Moneda::DesdeTexto(QString::fromLatin1(texto), &m));
        db().Ejecutar("DELETE FROM T");
        db().Ejecutar("INSERT INTO T (A, C) VALUES (?, ?)", QStringLiteral("x"), m);
        EXPECT_EQ(Moneda::DesdeVariant(db().Query("SELECT C FROM T").Campo("C")), m);
        EXPECT_EQ(db().Query("SELECT A FROM T WHERE C = ?", m).Texto("A"), QStringLiteral("x"));
        EXPECT_EQ(db().Query("SELECT A FROM T WHERE C > ? - 1 AND C < ? + 1", m, m).Texto("A"), QStringLiteral("x"));
    }
}

// The reply to a unit's COMMIT is lost and then the network does what it does: the check of the
// unit's key ends within its bound (a few seconds) even when connections are accepted and never
// answered, and the screen is told what it waits for until the check ends.
TEST_F(ConnAdminTest, TheCheckOfALostReplyEndsWithinItsBoundWhateverTheNetworkDoes) {
    if (!plataforma::EsUriPostgres(ruta())) GTEST_SKIP() << "a reply lost on a network; the embedded file has none";
    struct Caso {
        const char* red;
        std::function<void(ProxyPostgres&)> despues;  // what the network does once the reply is lost
        bool sabida;                                  // the check can tell: stored
    };
    const std::vector<Caso> casos{
        {"la red calla", [](ProxyPostgres& p) { p.SilenciarConexiones(true); }, false},
        {"el servidor responde", [](ProxyPostgres&) {}, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.red);
        ProxyPostgres proxy(ruta());
        auto motor = std::make_shared<plataforma::MotorPostgres>();
        motor->abrir(proxy.uri());
        clsConnAdmin estacion(motor, proxy.uri());
        proxy.FallarProximoCommit(ProxyPostgres::Falla::PerderRespuestaCommit, [&] { c.despues(proxy); });
        respondedor().estados.clear();
        QElapsedTimer reloj;
        reloj.start();
        {
            auto tx = estacion.Transaccion();
            estacion.Ejecutar(QStringLiteral("INSERT INTO T (A) VALUES (?)"), QString::fromUtf8(c.red));
            try {
                estacion.ConfirmarVerificando(tx);
                EXPECT_TRUE(c.sabida) << "told stored without knowing";
            } catch (const plataforma::ErrorBD& e) {
                EXPECT_FALSE(c.sabida) << e.descripcion().toStdString();
                EXPECT_TRUE(plataforma::EsConfirmacionIncierta(e)) << e.numero() << " " << e.descripcion().toStdString();
            }
        }
        // The bound is 5 s; each try used to wait out a 10 s connect timeout, five times.
        EXPECT_LT(reloj.elapsed(), 9000);
        EXPECT_EQ(proxy.Fallados(), 1);
        ASSERT_EQ(respondedor().estados.size(), 2);
        EXPECT_TRUE(respondedor().estados[0].contains(QStringLiteral("Comprobando si la operación quedó guardada")))
            << respondedor().estados[0].toStdString();
        EXPECT_TRUE(respondedor().estados[1].isEmpty());
        // The server kept the unit either way.
        EXPECT_EQ(db().Query(QStringLiteral("SELECT COUNT(*) AS N FROM T WHERE A = ?"), QString::fromUtf8(c.red)).Entero("N"), 1);
        estacion.desconectar();
    }
}

// A server that goes silent on a connection that stays open (a hung peer still answers the
// keepalives): every action in flight then speaks within the engine's one bound in all (the wait
// for the reply, the question to the server on a new connection, the unit's key looked up after a
// lost COMMIT reply, a read tried again on a new connection), tells its unit in one Spanish
// message, and a COMMIT whose reply never came is told stored or unknown, never lost.
TEST_F(ConnAdminTest, ASilentServerEndsWithinTheBoundWithOneSpanishMessage) {
    if (!plataforma::EsUriPostgres(ruta())) GTEST_SKIP() << "a silent peer on a network; the embedded file has none";
    using Falla = ProxyPostgres::Falla;
    enum class Silencio { Ninguno, SoloAbiertas, Toda };  // besides the COMMIT's: before the second statement
    struct Caso {
        const char* nombre;
        Falla falla;          // met by the unit's COMMIT
        bool todaConexion;    // from the fault on, new connections are accepted and never answered
        Silencio antesDeSegunda;
        bool conCondicion;    // the commit of a sale: its condition and its reads travel with it
        bool lecturaSuelta;   // the action begins with a read outside the unit, tried again on a new connection
        const char* mensaje;  // what the one message says; "" for none
        int guardadas;        // units the server kept
    };
    const char* perdida = "Se perdió la conexión con la base de datos";
    const char* incierta = "No se sabe si la operación quedó guardada";
    const std::vector<Caso> casos{
        {"calla tras el COMMIT, otra conexion responde", Falla::CallarDesdeCommit, false, Silencio::Ninguno, false, false, "", 1},
        {"calla tras el COMMIT y en toda conexion", Falla::CallarDesdeCommit, true, Silencio::Ninguno, false, false, incierta, 1},
        {"calla tras el COMMIT con condicion, otra conexion responde", Falla::CallarDesdeCommit, false, Silencio::Ninguno, true, false,
         "", 1},
        {"calla tras el COMMIT con condicion y en toda conexion", Falla::CallarDesdeCommit, true, Silencio::Ninguno, true, false,
         incierta, 1},
        {"calla a mitad de la unidad", Falla::Ninguna, false, Silencio::SoloAbiertas, false, false, perdida, 0},
        {"calla a mitad de la unidad y en toda conexion", Falla::Ninguna, false, Silencio::Toda, false, false, perdida, 0},
        {"calla en una lectura suelta y en toda conexion", Falla::Ninguna, false, Silencio::Toda, false, true, perdida, 0},
    };
    constexpr int kPlazoMs = 3000;
    // What the station does besides waiting: the boundary's message, undoing the unit.
    constexpr int kMargenMs = 1500;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        ProxyPostgres proxy(ruta());
        auto motor = std::make_shared<plataforma::MotorPostgres>();
        motor->abrir(proxy.uri());
        motor->fijarPlazoRespuesta(kPlazoMs);
        clsConnAdmin estacion(motor, proxy.uri());
        if (c.falla != Falla::Ninguna) proxy.FallarProximoCommit(c.falla, [&] { if (c.todaConexion) proxy.SilenciarConexiones(true); });
        const auto callar = [&] {
            if (c.antesDeSegunda == Silencio::Ninguno) return;
            proxy.CallarConexionesAbiertas();
            if (c.antesDeSegunda == Silencio::Toda) proxy.SilenciarConexiones(true);
            // The proxy takes the order on its next turn (a tenth of a second at most).
            QThread::msleep(250);
        };
        // The connection has done its reading before the silence: the read is the action's first wait.
        estacion.Query(QStringLiteral("SELECT COUNT(*) AS N FROM T"));
        respondedor().registros.clear();
        QElapsedTimer reloj;
        const bool hecho = LimiteErrores::Ejecutar("Prueba", "Guardar", [&] {
            if (c.lecturaSuelta) {
                callar();
                reloj.start();
                estacion.Query(QStringLiteral("SELECT COUNT(*) AS N FROM T"));
            }
            auto tx = estacion.Transaccion();
            estacion.Ejecutar(QStringLiteral("INSERT INTO T (A) VALUES (?)"), QString::fromUtf8(c.nombre));
            if (!c.lecturaSuelta) {
                callar();
                reloj.start();
            }
            estacion.Ejecutar(QStringLiteral("INSERT INTO T (A) VALUES (?)"), QString::fromUtf8(c.nombre));
            if (c.falla != Falla::Ninguna) reloj.start();
            if (c.conCondicion)
                estacion.ConfirmarVerificando(tx, {QStringLiteral("SELECT CASE WHEN COUNT(*) = 2 THEN 1 ELSE 0 END FROM T WHERE A = ?"),
                                               {QString::fromUtf8(c.nombre)}},
                                              {{QStringLiteral("SELECT COUNT(*) FROM T"), {}}});
            else
                estacion.ConfirmarVerificando(tx);
        });
        // From the wait's start to the message: the engine's bound, not its sum over the steps.
        EXPECT_LT(reloj.elapsed(), motor->plazoRespuesta() + kMargenMs);
        const QStringList textos = respondedor().Textos();
        if (QString::fromUtf8(c.mensaje).isEmpty()) {
            EXPECT_TRUE(hecho);
            EXPECT_TRUE(textos.isEmpty()) << textos.join(u'|').toStdString();
        } else {
            EXPECT_FALSE(hecho);
            ASSERT_EQ(textos.size(), 1) << textos.join(u'|').toStdString();
            EXPECT_TRUE(textos[0].contains(QString::fromUtf8(c.mensaje))) << textos[0].toStdString();
            for (const char* interno : {"server", "FATAL", "COMMIT", "127.0.0.1"})
                EXPECT_FALSE(textos[0].contains(QLatin1String(interno))) << textos[0].toStdString();
        }
        // A kept unit is never told that nothing was kept.
        if (c.guardadas > 0) {
            for (const QString& t : textos) EXPECT_FALSE(t.contains(QStringLiteral("no se guardó"))) << t.toStdString();
        }
        EXPECT_EQ(db().Query(QStringLiteral("SELECT COUNT(*) AS N FROM T WHERE A = ?"), QString::fromUtf8(c.nombre)).Entero("N"),
                  2 * c.guardadas);
        estacion.desconectar();
    }
}

TEST(ConnAdminConectar, MissingFileFailsTwiceWithOneMessageAndNoFile) {
    QTemporaryDir dir;
    auto r = std::make_shared<RespondedorGuion>();
    InstalarInteraccion(r);
    clsConnAdmin c;
    c.direccionDb(dir.filePath("falta.db"));
    EXPECT_FALSE(c.conectar());
    EXPECT_FALSE(c.conectado());
    ASSERT_EQ(r->registros.size(), 1u);
    // In Spanish, what to do; the file's path and the engine's words go to the log.
    const QString texto = r->registros[0].texto;
    EXPECT_TRUE(texto.startsWith("No se pudo abrir el archivo de la base de datos")) << texto.toStdString();
    for (const QString& interno : {QStringLiteral("Error "), QStringLiteral("in procedure"), QStringLiteral("falta.db"), dir.path()})
        EXPECT_FALSE(texto.contains(interno)) << texto.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("falta.db")));
    InstalarInteraccion(nullptr);
}

// A lookup of a table that fails is no answer: it reaches the caller, never as "no such table".
TEST_F(ConnAdminTest, ATableLookupThatFailsReachesTheCaller) {
    class SinCatalogo : public MotorRespuestaPerdida {
    public:
        using MotorRespuestaPerdida::MotorRespuestaPerdida;
        bool existeTabla(const QString&) override { throw plataforma::ErrorBD(plataforma::ErrConexionPerdida, "server closed"); }
    };
    clsConnAdmin caida(std::make_shared<SinCatalogo>(db().motor()), ruta());
    EXPECT_TRUE(db().TableExists("T"));
    EXPECT_FALSE(db().TableExists("NoHay"));
    EXPECT_THROW(caida.TableExists("T"), plataforma::ErrorBD);
}

TEST(ConnAdminConectar, QueryOnAClosedConnectionIsAnError) {
    clsConnAdmin c;
    EXPECT_THROW(c.Query("SELECT 1"), plataforma::ErrorBD);
}

// A table set apart holds the rows of its last fill and nothing else, fill after fill on one
// connection, whether the fill before was kept, let go or rolled back with the unit that made it.
TEST_F(ConnAdminTest, ATableSetApartHoldsTheRowsOfItsLastFillOnly) {
    db().Ejecutar("INSERT INTO T (A, B, C) VALUES ('a', 'x', 1), ('b', 'y', 2), ('c', NULL, 3.25)");
    const QString tabla = QStringLiteral("PruebaAparte");
    const QStringList columnas = {QStringLiteral("A"), QStringLiteral("C")};
    const QString consulta = QStringLiteral("SELECT A, C FROM T WHERE C >= ?");
    const auto filas = [&] {
        QStringList l;
        for (auto rs = db().Query(QStringLiteral("SELECT A, C FROM %1 ORDER BY A").arg(tabla_aparte::Nombre(db(), tabla))); !rs.Eof();
             rs.MoveNext())
            l << rs.Texto("A") + u'=' + rs.Texto("C");
        return l.join(u' ');
    };
    enum class Fin { Conservar, Soltar, Deshacer };
    struct Caso { double desde; Fin fin; QString leido; };
    const std::vector<Caso> casos = {
        {3, Fin::Deshacer, "c=3.25"},  // the unit that made the table takes it with it
        {2, Fin::Conservar, "b=2 c=3.25"},
        {3, Fin::Conservar, "c=3.25"},
        {1, Fin::Deshacer, "a=1 b=2 c=3.25"},  // rolled back: the last kept fill stays
        {9, Fin::Conservar, ""},
        {1, Fin::Soltar, "a=1 b=2 c=3.25"},
        {2, Fin::Conservar, "b=2 c=3.25"},
    };
    QString antes;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.leido.toStdString());
        {
            auto tx = db().Transaccion();
            tabla_aparte::Llenar(db(), tabla, columnas, consulta, {c.desde});
            EXPECT_EQ(filas(), c.leido);
            if (c.fin == Fin::Soltar) {
                tabla_aparte::Soltar(db(), tabla);
                tabla_aparte::Soltar(db(), tabla);  // twice is harmless
            }
            if (c.fin != Fin::Deshacer) tx.confirmar();
        }
        if (c.fin == Fin::Conservar) antes = c.leido;
        if (c.fin == Fin::Deshacer && !antes.isEmpty()) {
            EXPECT_EQ(filas(), antes);
        }
        if (c.fin == Fin::Soltar) antes.clear();
    }
}

} // namespace

namespace {

// The sort key of a case-blind text gives exactly its column's order, ties to the next key
// included: texts equal but for letter case (the Turkish dotted capital I among them, whose
// lowercase the database's rules and ICU's differ on), accents, ñ, final sigma, titlecase
// digraphs, digits, blanks, empty and null texts. Each text comes twice, in both orders of the
// rows' ids, so that a key that breaks a tie of the column by itself shows.
TEST_F(PruebaConBase, ACaseBlindSortKeyOrdersExactlyAsItsColumn) {
    CrearTablaPrueba(db(), "ORDEN_TEXTOS", {{"ID", plataforma::TipoColumna::Entero}, {"T", plataforma::TipoColumna::Texto}});
    const QStringList textos = {QStringLiteral("İstanbul"), QStringLiteral("istanbul"), QStringLiteral("ISTANBUL"),
                                QStringLiteral("ábaco"),    QStringLiteral("Abaco"),    QStringLiteral("abaco"),
                                QStringLiteral("ABACO"),    QStringLiteral("Ñandú"),    QStringLiteral("ñandú"),
                                QStringLiteral("nandu"),    QStringLiteral("N"),        QStringLiteral("z"),
                                QStringLiteral("Z"),        QStringLiteral("ΣΟΦΟΣ"),    QStringLiteral("σοφος"),
                                QStringLiteral("σοφοσ"),    QStringLiteral("ǅemal"),    QStringLiteral("ǆemal"),
                                QStringLiteral("Ǆemal"),    QStringLiteral("STRASSE"),  QStringLiteral("straße"),
                                QStringLiteral("10"),       QStringLiteral("9"),        QStringLiteral("a b"),
                                QStringLiteral("a-b"),      QStringLiteral("ab"),       QStringLiteral(""),
                                QString()};
    int id = 0;
    for (const QString& t : textos) db().Ejecutar("INSERT INTO ORDEN_TEXTOS (ID, T) VALUES (?, ?)", ++id, t.isNull() ? QVariant() : t);
    for (qsizetype i = textos.size() - 1; i >= 0; --i)
        db().Ejecutar("INSERT INTO ORDEN_TEXTOS (ID, T) VALUES (?, ?)", ++id, textos[i].isNull() ? QVariant() : textos[i]);
    const auto ids = [&](const QString& clave) {
        QList<long long> r;
        for (auto rs = db().Query(QStringLiteral("SELECT ID FROM ORDEN_TEXTOS ORDER BY %1, ID").arg(clave)); !rs.Eof(); rs.MoveNext())
            r << rs.Entero("ID");
        return r;
    };
    for (const char* expresion : {"T", "COALESCE(T, '')"}) {
        SCOPED_TRACE(expresion);
        const QString e = QString::fromLatin1(expresion);
        EXPECT_EQ(ids(OrdenSinMayusculas(db(), e)), ids(e));
    }
}

} // namespace
