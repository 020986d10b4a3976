// The embedded engine's own rules: opening files, WAL and the ESP collation's order.
// What both engines share is tested on both in MotorBDTest.cpp.
#include "platform/ErrorBD.h"
#include "platform/MotorSqlite.h"

#include <QTemporaryDir>
#include <QUrl>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <sys/stat.h>
#include "platform/Escritorio.h"
#include <gtest/gtest.h>

using namespace plataforma;

TEST(MotorSqliteApertura, MissingFileIsNotCreatedWhenOpeningAnExistingDatabase) {
    QTemporaryDir dir;
    MotorSqlite m;
    EXPECT_THROW(m.abrir(dir.filePath("no-existe.db"), false), ErrorBD);
    EXPECT_FALSE(QFile::exists(dir.filePath("no-existe.db")));
}

TEST(MotorSqliteApertura, UsesWalAndFullSync) {
    QTemporaryDir dir;
    MotorSqlite m;
    m.abrir(dir.filePath("w.db"), true);
    EXPECT_EQ(m.consultar("PRAGMA journal_mode", {}).filas[0][0].toString(), "wal");
    EXPECT_EQ(m.consultar("PRAGMA synchronous", {}).filas[0][0].toInt(), 2);
    // A page cache of 32 MB (negative: in KiB), where SQLite's default is 2 MB.
    EXPECT_EQ(m.consultar("PRAGMA cache_size", {}).filas[0][0].toInt(), -32768);
}

// A new database and its journal files, and a folder made for documents, are for the station's
// own account only, whatever the process's file-creation mask lets others read.
TEST(ArchivosPrivados, NewDatabaseAndDocumentFolderAreForThisAccountOnly) {
    QTemporaryDir dir;
    const mode_t mascara = ::umask(022);
    const auto restaurar = qScopeGuard([&] { ::umask(mascara); });
    auto modo = [](const QString& ruta) {
        struct stat st {};
        return ::stat(QFile::encodeName(ruta).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
    };
    MotorSqlite m;
    m.abrir(dir.filePath("privada.db"), true);
    m.ejecutar("CREATE TABLE T (A INTEGER)", {});
    for (const char* f : {"privada.db", "privada.db-wal", "privada.db-shm"}) EXPECT_EQ(modo(dir.filePath(f)), 0600) << f;
    m.cerrar();
    ASSERT_TRUE(plataforma::CrearCarpetaPrivada(dir.filePath("a/documentos")));
    EXPECT_EQ(modo(dir.filePath("a/documentos")), 0700);
}

namespace {
int Modo(const QString& ruta) {
    struct stat st {};
    return ::lstat(QFile::encodeName(ruta).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}
void Cambiar(const QString& ruta, int modo) { ASSERT_EQ(::chmod(QFile::encodeName(ruta).constData(), mode_t(modo)), 0) << ruta.toStdString(); }
bool Enlace(const QString& destino, const QString& nombre) { return QFile::link(destino, nombre); }
} // namespace

// What an older version left readable by all is tightened when opened: the database with its
// -wal and -shm, the documents folder with its files; a link inside the folder is left alone.
TEST(ArchivosPrivados, OlderFilesAndFoldersAreTightenedWhenOpened) {
    QTemporaryDir dir;
    const QString base = dir.filePath("vieja.db");
    {
        MotorSqlite m;
        m.abrir(base, true);
        m.ejecutar("CREATE TABLE T (A INTEGER)", {});
        m.ejecutar("INSERT INTO T VALUES (1)", {});
        // Copies of the files as a crash left them, opened again below.
        for (const char* f : {"", "-wal", "-shm"}) ASSERT_TRUE(QFile::copy(base + f, dir.filePath("copia.db") + f)) << f;
    }
    const QString copia = dir.filePath("copia.db");
    for (const char* f : {"", "-wal", "-shm"}) Cambiar(copia + f, 0644);
    MotorSqlite m;
    m.abrir(copia, false);
    for (const char* f : {"", "-wal", "-shm"}) EXPECT_EQ(Modo(copia + f), 0600) << f;
    EXPECT_EQ(m.consultar("SELECT A FROM T", {}).filas.size(), 1u);
    m.cerrar();

    const QString carpeta = dir.filePath("documentos");
    ASSERT_TRUE(QDir().mkdir(carpeta));
    QFile pdf(carpeta + "/factura-1.pdf");
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.close();
    Cambiar(carpeta, 0755);
    Cambiar(pdf.fileName(), 0644);
    QFile ajeno(dir.filePath("ajeno.txt"));
    ASSERT_TRUE(ajeno.open(QIODevice::WriteOnly));
    ajeno.close();
    Cambiar(ajeno.fileName(), 0644);
    ASSERT_TRUE(Enlace(ajeno.fileName(), carpeta + "/enlace.pdf"));
    EXPECT_TRUE(CrearCarpetaPrivada(carpeta));
    EXPECT_EQ(Modo(carpeta), 0700);
    EXPECT_EQ(Modo(pdf.fileName()), 0600);
    EXPECT_EQ(Modo(ajeno.fileName()), 0644);  // reached only through the link: not followed
}

// A link planted at a name the program makes or opens is never followed: nothing is made or
// changed at its target, and the database is not opened through it.
TEST(ArchivosPrivados, ALinkAtTheNameIsNeverFollowed) {
    QTemporaryDir dir;
    const QString destino = dir.filePath("destino.db");
    for (const char* nombre : {"enlace.db", "enlace.db-wal"}) {
        SCOPED_TRACE(nombre);
        QDir(dir.path()).remove("enlace.db");
        QDir(dir.path()).remove("enlace.db-wal");
        ASSERT_TRUE(Enlace(destino, dir.filePath(nombre)));
        MotorSqlite m;
        EXPECT_THROW(m.abrir(dir.filePath("enlace.db"), true), ErrorBD);
        EXPECT_FALSE(QFile::exists(destino));
        EXPECT_FALSE(m.abierto());
    }
    // A folder's name, and a document's, taken by a link.
    ASSERT_TRUE(QDir().mkdir(dir.filePath("otra")));
    Cambiar(dir.filePath("otra"), 0755);
    ASSERT_TRUE(Enlace(dir.filePath("otra"), dir.filePath("documentos")));
    EXPECT_FALSE(CrearCarpetaPrivada(dir.filePath("documentos")));
    EXPECT_EQ(Modo(dir.filePath("otra")), 0755);
    ASSERT_TRUE(Enlace(destino, dir.filePath("factura.pdf")));
    EXPECT_FALSE(PrepararArchivoPrivado(dir.filePath("factura.pdf")));
    EXPECT_FALSE(QFile::exists(destino));
    // A plain document is made, or tightened, for this account.
    EXPECT_TRUE(PrepararArchivoPrivado(dir.filePath("recibo.pdf")));
    EXPECT_EQ(Modo(dir.filePath("recibo.pdf")), 0600);
    Cambiar(dir.filePath("recibo.pdf"), 0644);
    EXPECT_TRUE(PrepararArchivoPrivado(dir.filePath("recibo.pdf")));
    EXPECT_EQ(Modo(dir.filePath("recibo.pdf")), 0600);
}

TEST(CompararSinMayusculas, OrdersAccentedLettersBesideTheirBase) {
    EXPECT_EQ(CompararSinMayusculas("Árbol", "arbol") != 0, true);
    EXPECT_LT(CompararSinMayusculas("árbol", "banco"), 0);
    EXPECT_EQ(CompararSinMayusculas("ÁRBOL", "árbol"), 0);
}

TEST(CompararSinMayusculas, TheShortcutsGiveTheWholeComparisonsAnswerForEveryPair) {
    // Plain letters, case, spaces and punctuation around A-Z, against accented, decomposed,
    // ñ, and letters that fold to ASCII (the Kelvin sign, ß): every ordered pair.
    const QStringList textos = {
        "", " ", "a", "A", "ab", "aB", "AB", "a b", "a  b", "ab ", " ab", "abc", "abd", "Abd", "[", "_", "~", "z", "Z",
        "zeta", "Zeta 1", "zeta1", "10", "9", "árbol", "Árbol", "ARBOL", "arbol", "arbolito", "Ñandú", "ñandu", "nandu",
        "NANDU", "ñ", "n", "o", "e\u0301", "é", "e", "ex", "Café", "cafe", "CAFÉ", "cafex", "\u212Aelvin", "kelvin",
        "KELVIN", "ß", "ss", "SS", "st", "año 2024", "ano 2024", "Año 2024"};
    auto signo = [](int r) { return r < 0 ? -1 : (r > 0 ? 1 : 0); };
    for (const QString& a : textos)
        for (const QString& b : textos) {
            SCOPED_TRACE(("\"" + a + "\" / \"" + b + "\"").toStdString());
            const int completo = signo(CompararSinMayusculasCompleto(a, b));
            EXPECT_EQ(signo(CompararSinMayusculas(a, b)), completo);
            const QByteArray ua = a.toUtf8(), ub = b.toUtf8();
            EXPECT_EQ(signo(CompararUtf8SinMayusculas(ua.constData(), int(ua.size()), ub.constData(), int(ub.size()))),
                      completo);
            EXPECT_EQ(signo(CompararSinMayusculasCompleto(b, a)), -completo);
        }
}

TEST(MotorSqliteTransacciones, AnOpenTransactionHoldsTheWriteLockFromItsStart) {
    // Taking the lock at BEGIN, not at the first write, is what keeps two stations from both
    // reading a counter and then deadlocking on the upgrade.
    QTemporaryDir dir;
    MotorSqlite uno, otro;
    uno.abrir(dir.filePath("l.db"), true);
    uno.ejecutar("CREATE TABLE T (A INTEGER)", {});
    otro.abrir(dir.filePath("l.db"), false);
    otro.esperaBloqueo(50);
    const auto nivel = uno.comenzar();
    try {
        otro.ejecutar("INSERT INTO T (A) VALUES (1)", {});
        FAIL() << "the second station wrote while the first held a transaction";
    } catch (const ErrorBD& e) {
        EXPECT_TRUE(EsReintentable(e)) << e.numero();
    }
    uno.confirmar(nivel);
    otro.ejecutar("INSERT INTO T (A) VALUES (1)", {});
    EXPECT_EQ(uno.consultar("SELECT * FROM T", {}).filas.size(), 1u);
}

// The planner chooses by the statistics the engine is given: a history's partial index of sale
// numbers is taken for the first number only once they exist. A table is measured again when it
// has grown fourfold or has an index the statistics lack, not at every call, never inside a
// transaction, and a busy file is no error.
TEST(MotorSqliteEstadisticas, TablesAreMeasuredWhenNewOrGrownAndThePlansFollow) {
    QTemporaryDir dir;
    MotorSqlite m, otro;
    m.abrir(dir.filePath("e.db"), true);
    m.ejecutar("CREATE TABLE H (ID INTEGER PRIMARY KEY AUTOINCREMENT, IDFACTURA TEXT, CONCEPTO TEXT, FECHA TEXT)", {});
    m.ejecutar("CREATE INDEX H_IDFACTURA ON H (IDFACTURA)", {});
    m.ejecutar("CREATE INDEX H_VENTA ON H (length(IDFACTURA), IDFACTURA) WHERE CONCEPTO = 'Ventas'", {});
    m.ejecutar("CREATE TABLE SinIndice (A INTEGER)", {});
    const auto agregar = [&](int filas) {
        m.ejecutar("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?) "
                   "INSERT INTO H (IDFACTURA, CONCEPTO, FECHA) SELECT CAST(i / 4 AS TEXT), "
                   "CASE WHEN i % 3 = 0 THEN 'Otro' ELSE 'Ventas' END, '2024-01-01' FROM n",
                   {filas});
        m.ejecutar("INSERT INTO SinIndice (A) SELECT ID FROM H", {});
    };
    const auto plan = [&] {
        QString p;
        for (const auto& f : m.consultar("EXPLAIN QUERY PLAN SELECT IDFACTURA FROM H WHERE CONCEPTO = 'Ventas' AND IDFACTURA > '0' "
                                         "ORDER BY length(IDFACTURA), IDFACTURA LIMIT 1",
                                         {})
                                 .filas)
            p += f.back().toString() + u'\n';
        return p;
    };
    EXPECT_EQ(m.actualizarEstadisticas(), 0) << "empty tables tell nothing";
    agregar(2000);
    EXPECT_TRUE(plan().contains("TEMP B-TREE")) << "without statistics: " << plan().toStdString();
    EXPECT_EQ(m.actualizarEstadisticas(), 1) << "only the table with indexes";
    EXPECT_FALSE(plan().contains("TEMP B-TREE")) << plan().toStdString();
    EXPECT_TRUE(plan().contains("H_VENTA")) << plan().toStdString();
    EXPECT_EQ(m.actualizarEstadisticas(), 0) << "nothing grew";
    agregar(3000);
    EXPECT_EQ(m.actualizarEstadisticas(), 0) << "grown two and a half times";
    agregar(4000);
    const auto propio = m.comenzar();
    EXPECT_EQ(m.actualizarEstadisticas(), 0) << "not inside a transaction";
    m.confirmar(propio);
    otro.abrir(dir.filePath("e.db"), false);
    otro.esperaBloqueo(50);
    const auto ajeno = otro.comenzar();
    m.esperaBloqueo(50);
    EXPECT_EQ(m.actualizarEstadisticas(), 0) << "another station writing";
    otro.deshacer(ajeno);
    EXPECT_EQ(m.actualizarEstadisticas(), 1) << "grown fourfold";
    m.ejecutar("CREATE INDEX H_FECHA ON H (FECHA)", {});
    EXPECT_EQ(m.actualizarEstadisticas(), 1) << "an index the statistics do not know";
    EXPECT_EQ(m.actualizarEstadisticas(), 0);
}

// ANALYZE records nothing for a partial index without rows: such an index is not taken for one
// the statistics lack (the table would be measured at every call), until it holds rows.
TEST(MotorSqliteEstadisticas, AnEmptyPartialIndexIsUnknownOnlyOnceItHoldsRows) {
    QTemporaryDir dir;
    MotorSqlite m;
    m.abrir(dir.filePath("e.db"), true);
    m.ejecutar("CREATE TABLE P (ID INTEGER PRIMARY KEY, ESTADO TEXT, NOTA TEXT)", {});
    m.ejecutar("CREATE INDEX P_ESTADO ON P (ESTADO)", {});
    m.ejecutar("CREATE INDEX \"P_ABIERTOS(\" ON P (length(NOTA), ID) WHERE (ESTADO IN ('Abierto)', 'Pendiente') AND NOTA IS NOT NULL)", {});
    m.ejecutar("CREATE INDEX P_VACIOS ON P (ID) where NOTA = ''", {});
    m.ejecutar("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
               "INSERT INTO P (ID, ESTADO, NOTA) SELECT i, 'Cerrado', 'x' FROM n",
               {});
    EXPECT_EQ(m.actualizarEstadisticas(), 1) << "a table never measured";
    EXPECT_EQ(m.actualizarEstadisticas(), 0) << "its partial indexes hold no row";
    EXPECT_EQ(m.actualizarEstadisticas(), 0);
    m.ejecutar("INSERT INTO P (ID, ESTADO, NOTA) VALUES (301, 'Abierto)', 'y')", {});
    EXPECT_EQ(m.actualizarEstadisticas(), 1) << "a partial index now holds a row the statistics lack";
    EXPECT_EQ(m.actualizarEstadisticas(), 0) << "and the statistics know it now";
    m.ejecutar("INSERT INTO P (ID, ESTADO, NOTA) VALUES (302, 'Cerrado', '')", {});
    EXPECT_EQ(m.actualizarEstadisticas(), 1) << "the other partial index";
    EXPECT_EQ(m.actualizarEstadisticas(), 0);
}

TEST(MotorSqliteEstadisticas, ThePartialConditionIsWhatFollowsTheIndexedColumns) {
    struct Caso { QString sql, condicion; };
    const std::vector<Caso> casos = {
        {"", ""},
        {"CREATE INDEX X ON T (A)", ""},
        {"CREATE INDEX X ON T (A) WHERE B = 1", "B = 1"},
        {"CREATE UNIQUE INDEX X ON T(A)where B", "B"},
        {"CREATE INDEX X ON T (length(A), A) WHERE CONCEPTO = 'Ventas'", "CONCEPTO = 'Ventas'"},
        {"CREATE INDEX \"X(\" ON [T(1] (\"A)\", `B(`) WHERE (C = ')' OR D IN (1, 2))", "(C = ')' OR D IN (1, 2))"},
        {"CREATE INDEX X ON T (A)  \n WHERE\nB IS NOT NULL ", "B IS NOT NULL"},
    };
    for (const auto& c : casos) EXPECT_EQ(CondicionIndiceParcial(c.sql), c.condicion) << c.sql.toStdString();
}

TEST(MotorSqliteLike, MatchesAsTheEngineSaysWithoutBacktrackingBlowUp) {
    struct Caso { QString patron, texto; QChar escape; bool coincide; };
    const std::vector<Caso> casos = {
        {"%", "", {}, true},
        {"_", "", {}, false},
        {"a%b%c", "axxbyyc", {}, true},
        {"a%b%c", "axxbyy", {}, false},
        {"%ab", "aab", {}, true},
        {"a__", "abc", {}, true},
        {"a__", "ab", {}, false},
        {"50!%", "50%", u'!', true},
        {"50!%", "500", u'!', false},
        {"a!", "a!", u'!', true},  // a trailing escape stands for itself
    };
    for (const auto& c : casos) EXPECT_EQ(Coincide(c.patron, c.texto, c.escape), c.coincide) << c.patron.toStdString();
    QString patron;
    for (int i = 0; i < 200; ++i) patron += "a%";
    EXPECT_FALSE(Coincide(patron + "b", QString(4000, u'a'), {}));
}

// Statements are kept prepared per connection; reusing one must never carry anything over.
TEST(MotorSqliteSentencias, AKeptStatementCarriesNoValueLockOrOldShapeIntoItsNextUse) {
    QTemporaryDir dir;
    MotorSqlite uno, otro;
    uno.abrir(dir.filePath("s.db"), true);
    uno.ejecutar("CREATE TABLE T (A INTEGER UNIQUE, B TEXT)", {});
    const QString insertar = "INSERT INTO T (A, B) VALUES (?, ?)";
    uno.ejecutar(insertar, {1, "uno"});
    // A failed run leaves the statement usable with new values.
    EXPECT_THROW(uno.ejecutar(insertar, {1, "repetido"}), ErrorBD);
    uno.ejecutar(insertar, {2, QVariant()});
    EXPECT_TRUE(uno.consultar("SELECT B FROM T WHERE A = ?", {2}).filas[0][0].isNull());
    // A query read to its end holds no read open: another station writes and checkpoints.
    uno.consultar("SELECT * FROM T", {});
    otro.abrir(dir.filePath("s.db"), false);
    otro.esperaBloqueo(50);
    otro.ejecutar(insertar, {3, "tres"});
    EXPECT_EQ(otro.consultar("PRAGMA wal_checkpoint(TRUNCATE)", {}).filas[0][0].toInt(), 0);
    // A changed table is seen by the same statement text.
    otro.ejecutar("ALTER TABLE T ADD COLUMN C INTEGER", {});
    EXPECT_EQ(uno.consultar("SELECT * FROM T", {}).columnas, QStringList({"A", "B", "C"}));
    EXPECT_EQ(uno.consultar("SELECT * FROM T", {}).filas.size(), 3u);
}

// A text is stored as the bytes QString::toUtf8 gives for it, whatever its letters and whatever
// the values bound beside it in the statement: an empty text stays '' (never NULL), a lone
// surrogate is '?', and a value of another kind bound as text takes its text form.
TEST(MotorSqliteSentencias, BoundTextsAreStoredAsTheirOwnUtf8BesideOtherValues) {
    QTemporaryDir dir;
    MotorSqlite m;
    m.abrir(dir.filePath("t.db"), true);
    m.ejecutar("CREATE TABLE T (I INTEGER, A, B)", {});
    const char16_t sueltos[] = {u'a', 0xD800, u'b', 0xDC00, 0xD83C};
    const char16_t par[] = {u'x', 0xD83C, 0xDF55, u'y'};
    const QVariantList textos = {QString(""),
                                 QString("Ñandú, café"),
                                 QString(reinterpret_cast<const QChar*>(sueltos), 5),
                                 QString(reinterpret_cast<const QChar*>(par), 4),
                                 QString(3000, QChar(u'é')),
                                 QString("x"),
                                 QVariant(QChar(u'ñ')),
                                 QVariant(QUrl("http://ejemplo/ñ")),
                                 QString(" fin ")};
    QString sql = "INSERT INTO T (I, A, B) VALUES ";
    QVariantList valores;
    for (qsizetype i = 0; i < textos.size(); ++i) {
        sql += (i ? ", " : "") + QString("(?, ?, ?)");
        // A blob and a number between the texts: each text's bytes must be its own.
        valores << i << textos[i] << (i % 2 ? QVariant(QByteArray("\x01\x00z", 3)) : QVariant(2.5));
    }
    m.ejecutar(sql, valores);
    const auto r = m.consultar("SELECT A IS NULL, HEX(A), TYPEOF(A), HEX(B) FROM T ORDER BY I", {});
    ASSERT_EQ(r.filas.size(), static_cast<size_t>(textos.size()));
    for (qsizetype i = 0; i < textos.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& f = r.filas[static_cast<size_t>(i)];
        EXPECT_EQ(f[0].toLongLong(), 0);
        EXPECT_EQ(f[1].toString().toStdString(), textos[i].toString().toUtf8().toHex().toUpper().toStdString());
        EXPECT_EQ(f[2].toString(), "text");
        EXPECT_EQ(f[3].toString().toStdString(), i % 2 ? "01007A" : QByteArray("2.5").toHex().toUpper().toStdString());
    }
    // The same statement again with other values: nothing of the first run's texts is left.
    m.ejecutar("DELETE FROM T", {});
    QVariantList otros;
    for (qsizetype i = 0; i < textos.size(); ++i) otros << i << QString::number(i) << QVariant();
    m.ejecutar(sql, otros);
    const auto s = m.consultar("SELECT A, B IS NULL FROM T ORDER BY I", {});
    for (qsizetype i = 0; i < textos.size(); ++i) {
        EXPECT_EQ(s.filas[static_cast<size_t>(i)][0].toString(), QString::number(i));
        EXPECT_EQ(s.filas[static_cast<size_t>(i)][1].toLongLong(), 1);
    }
}

// A date reaches either engine as the ISO text Qt writes for it, over the whole range of years.
TEST(ValoresNeutros, ADateIsItsIsoTextWhateverItsYear) {
    for (const QDate& d : {QDate(2026, 12, 16), QDate(2000, 2, 29), QDate(1, 1, 1), QDate(999, 10, 5), QDate(9999, 12, 31),
                           QDate(10000, 1, 1), QDate(-44, 3, 15), QDate()}) {
        const QVariant v = NormalizarParametro(QVariant(d));
        if (d.isNull()) {
            EXPECT_TRUE(v.toString().isEmpty());
            continue;
        }
        EXPECT_EQ(v.toString(), d.toString(Qt::ISODate)) << d.toString(Qt::ISODate).toStdString();
    }
}
