// Compaction and repair of a database file: the live file is rewritten only after a verified
// backup, no backup is lost, a held lock is reported, and a damaged file is recovered from a
// copy into a new one while the damaged bytes are kept.
#include "fixtures/DiaNegocio.h"
#include "link/MantenimientoBD.h"
#include "platform/MotorSqlite.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr int kFilas = 3000;

QByteArray Huella(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

long long ContarFilas(const QString& ruta, const QString& tabla = QStringLiteral("ventas")) {
    plataforma::MotorSqlite m;
    m.abrir(ruta, false);
    const auto r = m.consultar(QStringLiteral("SELECT COUNT(*) FROM ") + tabla, {});
    return r.filas.at(0).at(0).toLongLong();
}

QString Integridad(const QString& ruta) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(ruta.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    QString r = QStringLiteral("no abre");
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        r = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return r;
}

// The permission bits of a file in octal (owner, group, others); empty when it cannot be read.
std::string ModoArchivo(const QString& ruta) {
    struct stat st {};
    if (::lstat(QFile::encodeName(ruta).constData(), &st) != 0) return {};
    return QString::number(st.st_mode & 0777, 8).toStdString();
}

// The usual umask of a desktop session while it lives, so files made with the default mode
// are readable by every local account.
class MascaraComun {
public:
    MascaraComun() : anterior_(::umask(022)) {}
    ~MascaraComun() { ::umask(anterior_); }

private:
    mode_t anterior_;
};

class Mantenimiento : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        CrearBase(dir_.path());
        opciones_.ahora = QDateTime(QDate(2024, 3, 5), QTime(10, 30));
        opciones_.esperaBloqueoMs = 200;
    }
    // A database with rows and free pages in that folder; it becomes the one under test.
    void CrearBase(const QString& carpeta) {
        carpeta_ = carpeta;
        QDir().mkpath(carpeta);
        ruta_ = QDir(carpeta).filePath(QStringLiteral("tessmar.db"));
        plataforma::MotorSqlite m;
        m.abrir(ruta_, true);
        m.ejecutar(QStringLiteral("CREATE TABLE ventas (ID INTEGER PRIMARY KEY AUTOINCREMENT, producto TEXT, valor REAL)"), {});
        m.ejecutar(QStringLiteral("CREATE INDEX ventas_producto ON ventas (producto)"), {});
        const auto nivel = m.comenzar();
        for (int i = 1; i <= kFilas; ++i)
            m.ejecutar(QStringLiteral("INSERT INTO ventas (producto, valor) VALUES (?, ?)"),
                       {QStringLiteral("Producto %1 con un nombre largo para llenar páginas").arg(i), i * 100.0});
        m.confirmar(nivel);
        // Deleted rows leave free pages for the compaction to reclaim.
        m.ejecutar(QStringLiteral("DELETE FROM ventas WHERE ID % 3 = 0"), {});
        m.cerrar();
    }
    QString Copia(const QString& nombre) const { return QDir(carpeta_).filePath(nombre); }
    // Overwrites pages in the middle of the file, as a failing disk or a cut write would.
    void Danar() {
        QFile f(ruta_);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(f.size() / 3);
        f.write(QByteArray(6000, char(0xFF)));
    }

    QTemporaryDir dir_;
    QString carpeta_, ruta_;
    OpcionesMantenimiento opciones_;
};

TEST_F(Mantenimiento, CompactionKeepsEveryRowAndAVerifiedDatedBackup) {
    const qint64 antes = MantenimientoSqlite::TamanoEnDisco(ruta_);
    const QByteArray original = Huella(ruta_);
    const auto r = MantenimientoSqlite(ruta_, opciones_).Compactar();
    ASSERT_TRUE(r.exito) << r.Informe().join('\n').toStdString();
    EXPECT_EQ(r.copiaSeguridad, Copia("2024030510.db"));
    EXPECT_EQ(Integridad(r.copiaSeguridad), "ok");
    EXPECT_EQ(ContarFilas(r.copiaSeguridad), kFilas - kFilas / 3);
    EXPECT_EQ(ContarFilas(ruta_), kFilas - kFilas / 3);
    EXPECT_LT(MantenimientoSqlite::TamanoEnDisco(ruta_), antes);
    EXPECT_NE(Huella(ruta_), original);
    EXPECT_FALSE(QFile::exists(Copia("copia.mdb")));
}

TEST_F(Mantenimiento, SecondCompactionInTheHourKeepsTheFirstBackup) {
    ASSERT_TRUE(MantenimientoSqlite(ruta_, opciones_).Compactar().exito);
    const QByteArray primera = Huella(Copia("2024030510.db"));
    const auto r = MantenimientoSqlite(ruta_, opciones_).Compactar();
    ASSERT_TRUE(r.exito);
    EXPECT_EQ(r.copiaSeguridad, Copia("2024030510-1.db"));
    EXPECT_EQ(Huella(Copia("2024030510.db")), primera);
}

// Each accepted compaction makes a backup of the file's full size: the newest two stay for a
// recovery, older ones go, and nothing else in the folder is touched.
TEST_F(Mantenimiento, CompactionsKeepOnlyTheNewestTwoBackups) {
    const QStringList ajenos = {"recuperada-2024030409.db", "notas.db", "2024030409.txt", "tessmar.db.danada"};
    for (const QString& n : ajenos) {
        QFile f(Copia(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const std::vector<QDateTime> horas = {QDateTime(QDate(2024, 3, 3), QTime(8, 0)), QDateTime(QDate(2024, 3, 4), QTime(8, 0)),
                                          QDateTime(QDate(2024, 3, 5), QTime(8, 0)), QDateTime(QDate(2024, 3, 5), QTime(8, 30))};
    for (const QDateTime& h : horas) {
        opciones_.ahora = h;
        const auto r = MantenimientoSqlite(ruta_, opciones_).Compactar();
        ASSERT_TRUE(r.exito) << r.Informe().join('\n').toStdString();
    }
    QStringList copias;
    for (const QString& n : QDir(carpeta_).entryList(QDir::Files, QDir::Name))
        if (MantenimientoSqlite::EsCopiaDeCompactacion(n)) copias << n;
    EXPECT_EQ(copias, QStringList({"2024030508-1.db", "2024030508.db"}));
    EXPECT_EQ(Integridad(Copia("2024030508-1.db")), "ok");
    for (const QString& n : ajenos) EXPECT_TRUE(QFile::exists(Copia(n))) << n.toStdString();
    EXPECT_TRUE(QFile::exists(ruta_));
    // A failed compaction removes nothing: its older backups are all a recovery has.
    opciones_.espacioLibre = [](const QString&) { return qint64(0); };
    EXPECT_FALSE(MantenimientoSqlite(ruta_, opciones_).Compactar().exito);
    EXPECT_TRUE(QFile::exists(Copia("2024030508.db")));
}

// Compactions within one hour name their backups after the highest number taken, never a
// number the pruning freed: each run keeps the backup it made, and a row written before the
// last run is in it. A clock set back names the new backup as an older hour; it is kept all
// the same.
TEST_F(Mantenimiento, EveryCompactionKeepsTheBackupItMadeAndTheNewestBeforeIt) {
    struct Corrida {
        QDateTime hora;
        QString copia;
        QStringList quedan;
    };
    const QDateTime h = QDateTime(QDate(2026, 12, 21), QTime(16, 5));
    const std::vector<Corrida> corridas = {
        {h, "2026122116.db", {"2026122116.db"}},
        {h.addSecs(60), "2026122116-1.db", {"2026122116-1.db", "2026122116.db"}},
        {h.addSecs(120), "2026122116-2.db", {"2026122116-1.db", "2026122116-2.db"}},
        {h.addSecs(180), "2026122116-3.db", {"2026122116-2.db", "2026122116-3.db"}},
        {h.addSecs(240), "2026122116-4.db", {"2026122116-3.db", "2026122116-4.db"}},
        // The clock was set back a day: its backup sorts as the oldest and still stays.
        {h.addDays(-1), "2026122016.db", {"2026122016.db", "2026122116-4.db"}},
    };
    int fila = 0;
    for (const Corrida& c : corridas) {
        {
            plataforma::MotorSqlite m;
            m.abrir(ruta_, false);
            m.ejecutar(QStringLiteral("INSERT INTO ventas (producto, valor) VALUES (?, 1)"), {QStringLiteral("antes %1").arg(++fila)});
        }
        opciones_.ahora = c.hora;
        const auto r = MantenimientoSqlite(ruta_, opciones_).Compactar();
        ASSERT_TRUE(r.exito) << r.Informe().join('\n').toStdString();
        EXPECT_EQ(r.copiaSeguridad, Copia(c.copia));
        QStringList copias;
        for (const QString& n : QDir(carpeta_).entryList(QDir::Files, QDir::Name))
            if (MantenimientoSqlite::EsCopiaDeCompactacion(n)) copias << n;
        EXPECT_EQ(copias, c.quedan) << c.copia.toStdString();
        ASSERT_TRUE(QFile::exists(r.copiaSeguridad));
        EXPECT_EQ(ContarFilas(r.copiaSeguridad), kFilas - kFilas / 3 + fila) << c.copia.toStdString();
    }
}

TEST(NombreLibre, AFreedLowerNumberIsNeverTakenAgain) {
    QTemporaryDir d;
    for (const char* n : {"2024030510-2.db", "2024030510-5.txt", "2024030510-x.db", "202403051-9.db"})
        QFile(d.filePath(n)).open(QIODevice::WriteOnly);
    EXPECT_EQ(MantenimientoSqlite::NombreLibre(d.path(), "2024030510", ".db"), d.filePath("2024030510-3.db"));
    // A folder of the series takes its number like a file.
    ASSERT_TRUE(QDir(d.path()).mkdir("2024030510-7.db"));
    EXPECT_EQ(MantenimientoSqlite::NombreLibre(d.path(), "2024030510", ".db"), d.filePath("2024030510-8.db"));
}

// What a compaction would give back is read from the file: its free pages, none right after a
// compaction, and the pages rows deleted together leave free.
TEST_F(Mantenimiento, TheGainIsTheFreePagesOfTheFile) {
    ASSERT_TRUE(MantenimientoSqlite(ruta_, opciones_).Compactar().exito);
    EXPECT_EQ(MantenimientoSqlite::BytesRecuperables(ruta_), 0);
    {
        plataforma::MotorSqlite m;
        m.abrir(ruta_, false);
        m.ejecutar(QStringLiteral("DELETE FROM ventas WHERE ID <= ?"), {kFilas / 2});
        m.ejecutar(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"), {});
        m.cerrar();
    }
    const qint64 libres = MantenimientoSqlite::BytesRecuperables(ruta_);
    const qint64 antes = MantenimientoSqlite::TamanoEnDisco(ruta_);
    EXPECT_GT(libres, antes / 10);
    ASSERT_TRUE(MantenimientoSqlite(ruta_, opciones_).Compactar().exito);
    // The compaction gave back at least what the free pages promised.
    EXPECT_LE(MantenimientoSqlite::TamanoEnDisco(ruta_), antes - libres);
    EXPECT_EQ(MantenimientoSqlite::BytesRecuperables(Copia("no-existe.db")), 0);
}

TEST_F(Mantenimiento, FailuresBeforeTheBackupIsVerifiedLeaveTheLiveFileByteIdentical) {
    struct Caso {
        const char* nombre;
        std::function<void(Mantenimiento&)> preparar;
        const char* paso;
    };
    const std::vector<Caso> casos{
        // An index sorted by a collation only its writer knew: the copy cannot be written.
        {"copia imposible",
         [](Mantenimiento& t) {
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(t.ruta_.toUtf8().constData(), &db), SQLITE_OK);
             sqlite3_create_collation(db, "AJENA", SQLITE_UTF8, nullptr, [](void*, int n1, const void* a, int n2, const void* b) {
                 const int c = std::memcmp(a, b, static_cast<size_t>(std::min(n1, n2)));
                 return c ? c : n1 - n2;
             });
             sqlite3_exec(db, "CREATE TABLE ajena (x TEXT COLLATE AJENA); CREATE INDEX ajena_x ON ajena (x); INSERT INTO ajena VALUES ('a')",
                          nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         "Copia de seguridad"},
        {"disco lleno", [](Mantenimiento& t) { t.opciones_.espacioLibre = [](const QString&) { return qint64(1000); }; }, "Espacio libre"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        CrearBase(dir_.filePath(QString::fromUtf8(c.nombre).replace(' ', '_')));
        opciones_.espacioLibre = {};
        c.preparar(*this);
        const QByteArray original = Huella(ruta_);
        const auto r = MantenimientoSqlite(ruta_, opciones_).Compactar();
        EXPECT_FALSE(r.exito);
        EXPECT_TRUE(r.PrimerFallo().startsWith(c.paso)) << r.PrimerFallo().toStdString();
        EXPECT_EQ(Huella(ruta_), original);
        EXPECT_TRUE(r.copiaSeguridad.isEmpty());
    }
}

TEST_F(Mantenimiento, AWriteLockHeldElsewhereIsReportedAndNothingIsLost) {
    plataforma::MotorSqlite otra;
    otra.abrir(ruta_, false);
    const auto nivel = otra.comenzar();  // BEGIN IMMEDIATE: the write lock of another station
    otra.ejecutar(QStringLiteral("INSERT INTO ventas (producto, valor) VALUES ('en curso', 1)"), {});
    const auto r = MantenimientoSqlite(ruta_, opciones_).Compactar();
    EXPECT_FALSE(r.exito);
    EXPECT_TRUE(r.PrimerFallo().contains("en uso")) << r.PrimerFallo().toStdString();
    EXPECT_EQ(Integridad(r.copiaSeguridad), "ok");  // the backup made before stays
    otra.confirmar(nivel);
    otra.cerrar();
    EXPECT_EQ(ContarFilas(ruta_), kFilas - kFilas / 3 + 1);
}

TEST_F(Mantenimiento, AMissingFileIsNamedAndOffersNoRepair) {
    MantenimientoSqlite m(Copia("no-existe.db"), opciones_);
    QString detalle;
    EXPECT_EQ(m.Diagnosticar(&detalle), MantenimientoSqlite::EstadoArchivo::NoExiste);
    EXPECT_TRUE(detalle.contains("no-existe.db"));
    EXPECT_FALSE(m.Compactar().exito);
    EXPECT_EQ(MantenimientoSqlite(ruta_, opciones_).Diagnosticar(), MantenimientoSqlite::EstadoArchivo::Sana);
}

TEST_F(Mantenimiento, ADamagedPageIsRecoveredIntoANewFileAndTheDamagedBytesAreKept) {
    // Garbage over the middle of the table's pages.
    ASSERT_NO_FATAL_FAILURE(Danar());
    const QByteArray danada = Huella(ruta_);
    MantenimientoSqlite m(ruta_, opciones_);
    ASSERT_EQ(m.Diagnosticar(), MantenimientoSqlite::EstadoArchivo::Danada);
    const auto r = m.Recuperar();
    ASSERT_TRUE(r.exito) << r.Informe().join('\n').toStdString();
    EXPECT_EQ(Huella(ruta_), danada);                       // the live file was not touched
    EXPECT_EQ(Huella(r.copiaSeguridad), danada);            // and a byte copy is kept
    EXPECT_EQ(r.recuperada, Copia("recuperada-2024030510.db"));
    EXPECT_EQ(Integridad(r.recuperada), "ok");
    const long long recuperadas = ContarFilas(r.recuperada);
    EXPECT_GT(recuperadas, 0);
    EXPECT_LE(recuperadas, kFilas - kFilas / 3);
    EXPECT_FALSE(r.filasPorTabla.isEmpty());

    QString error;
    ASSERT_TRUE(m.Reemplazar(r.recuperada, &error)) << error.toStdString();
    EXPECT_EQ(Integridad(ruta_), "ok");
    EXPECT_EQ(ContarFilas(ruta_), recuperadas);
    EXPECT_EQ(Huella(Copia("reemplazada-2024030510.db")), danada);
    // New keys go past the recovered ones.
    plataforma::MotorSqlite v;
    v.abrir(ruta_, false);
    v.ejecutar(QStringLiteral("INSERT INTO ventas (producto, valor) VALUES ('nueva', 1)"), {});
    EXPECT_EQ(v.consultar(QStringLiteral("SELECT ID FROM ventas WHERE producto = 'nueva'"), {}).filas.at(0).at(0).toLongLong(), kFilas + 1);
}

TEST_F(Mantenimiento, AFileThatIsNoDatabaseIsDamagedAndItsRecoveryFailsWithoutTouchingIt) {
    {
        QFile f(ruta_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(8192, 'x'));
    }
    const QByteArray antes = Huella(ruta_);
    MantenimientoSqlite m(ruta_, opciones_);
    EXPECT_EQ(m.Diagnosticar(), MantenimientoSqlite::EstadoArchivo::Danada);
    const auto r = m.Recuperar();
    EXPECT_FALSE(r.exito);
    EXPECT_FALSE(r.PrimerFallo().isEmpty());
    EXPECT_EQ(Huella(ruta_), antes);
    EXPECT_EQ(Huella(r.copiaSeguridad), antes);
}

TEST_F(Mantenimiento, ReplacementIsRefusedWhileAnotherConnectionHasTheFileOpen) {
    ASSERT_NO_FATAL_FAILURE(Danar());
    MantenimientoSqlite m(ruta_, opciones_);
    const auto r = m.Recuperar();
    ASSERT_TRUE(r.exito) << r.Informe().join('\n').toStdString();
    const QByteArray danada = Huella(ruta_), recuperada = Huella(r.recuperada);
    // Another station that read the file and now sits idle, holding no transaction.
    auto otra = std::make_unique<plataforma::MotorSqlite>();
    otra->abrir(ruta_, false);
    otra->consultar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"), {});
    EXPECT_TRUE(m.OtraConexionAbierta());
    QString error;
    EXPECT_FALSE(m.Reemplazar(r.recuperada, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("abierta en otra estación o programa"))) << error.toStdString();
    EXPECT_EQ(Huella(ruta_), danada);
    EXPECT_EQ(Huella(r.recuperada), recuperada);
    EXPECT_FALSE(QFile::exists(Copia("reemplazada-2024030510.db")));
    // Once the other station closes, the replacement goes ahead.
    otra.reset();
    EXPECT_FALSE(m.OtraConexionAbierta());
    ASSERT_TRUE(m.Reemplazar(r.recuperada, &error)) << error.toStdString();
    EXPECT_EQ(Huella(Copia("reemplazada-2024030510.db")), danada);
    EXPECT_EQ(Integridad(ruta_), "ok");
}

TEST_F(Mantenimiento, CompactionNeverWritesThroughALinkNamedLikeItsBackup) {
    // A link to nothing, named as the backup would be, pointing out of the program's folder.
    QTemporaryDir fuera;
    const QString destino = fuera.filePath("robado.db");
    ASSERT_TRUE(QFile::link(destino, Copia("2024030510.db")));
    const auto r = MantenimientoSqlite(ruta_, opciones_).Compactar();
    ASSERT_TRUE(r.exito) << r.Informe().join('\n').toStdString();
    EXPECT_FALSE(QFileInfo::exists(destino));
    EXPECT_TRUE(QDir(fuera.path()).isEmpty());
    EXPECT_EQ(r.copiaSeguridad, Copia("2024030510-1.db"));
    EXPECT_FALSE(QFileInfo(r.copiaSeguridad).isSymLink());
    EXPECT_EQ(Integridad(r.copiaSeguridad), "ok");
    EXPECT_TRUE(QFileInfo(Copia("2024030510.db")).isSymLink());
}

// Every copy of the database a maintenance run leaves (the compaction's dated backup, the
// damaged file's copy, the recovered file that becomes the live one, the file set aside) holds
// keys, customers and sales: it is for this account only, whatever the umask, and also when
// the database itself was made readable by others before database files were private.
TEST_F(Mantenimiento, EveryCopyOfTheDatabaseIsForThisAccountOnly) {
    MascaraComun mascara;
    ASSERT_TRUE(QFile::setPermissions(ruta_, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    ASSERT_EQ(ModoArchivo(ruta_), "644");
    const auto c = MantenimientoSqlite(ruta_, opciones_).Compactar();
    ASSERT_TRUE(c.exito) << c.Informe().join('\n').toStdString();
    EXPECT_EQ(ModoArchivo(c.copiaSeguridad), "600");
    ASSERT_NO_FATAL_FAILURE(Danar());
    MantenimientoSqlite m(ruta_, opciones_);
    const auto r = m.Recuperar();
    ASSERT_TRUE(r.exito) << r.Informe().join('\n').toStdString();
    EXPECT_EQ(ModoArchivo(r.copiaSeguridad), "600");
    EXPECT_EQ(ModoArchivo(r.recuperada), "600");
    QString error;
    ASSERT_TRUE(m.Reemplazar(r.recuperada, &error)) << error.toStdString();
    EXPECT_EQ(ModoArchivo(ruta_), "600");
    EXPECT_EQ(ModoArchivo(Copia("reemplazada-2024030510.db")), "600");
    for (const QString& nombre : QDir(carpeta_).entryList(QDir::Files))
        EXPECT_EQ(ModoArchivo(Copia(nombre)), "600") << nombre.toStdString();
}

TEST(NombreLibre, EarlierFilesKeepTheirNames) {
    QTemporaryDir d;
    EXPECT_EQ(MantenimientoSqlite::NombreLibre(d.path(), "2024030510", ".db"), d.filePath("2024030510.db"));
    QFile(d.filePath("2024030510.db")).open(QIODevice::WriteOnly);
    QFile(d.filePath("2024030510-1.db")).open(QIODevice::WriteOnly);
    EXPECT_EQ(MantenimientoSqlite::NombreLibre(d.path(), "2024030510", ".db"), d.filePath("2024030510-2.db"));
    // Links are passed over whether they lead to a file or to nothing.
    QTemporaryDir fuera;
    QFile(fuera.filePath("existe.db")).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::link(fuera.filePath("existe.db"), d.filePath("2024030510-2.db")));
    ASSERT_TRUE(QFile::link(fuera.filePath("no-existe.db"), d.filePath("2024030510-3.db")));
    EXPECT_EQ(MantenimientoSqlite::NombreLibre(d.path(), "2024030510", ".db"), d.filePath("2024030510-4.db"));
}


// The rows of every table of a database file, by table.
QMap<QString, long long> FilasPorTabla(const QString& ruta) {
    plataforma::MotorSqlite m;
    m.abrir(ruta, false);
    QMap<QString, long long> r;
    const auto tablas = m.consultar(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                   "AND name NOT LIKE 'sqlite_%'"), {});
    for (const auto& t : tablas.filas) {
        const QString nombre = t.at(0).toString();
        r[nombre] = m.consultar(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(nombre), {}).filas.at(0).at(0).toLongLong();
    }
    return r;
}

// The database the program makes, its text columns and indexes in the program's collation:
// new, with a day of paid sales behind it, and with a year of history besides.
enum class Historia { Nueva, ConVentas, ConUnAno };

class MantenimientoBasePrograma : public PruebaDiaNegocio, public ::testing::WithParamInterface<Historia> {
protected:
    void SetUp() override {
        PruebaDiaNegocio::SetUp();
        if (db().EnServidor()) GTEST_SKIP() << "the embedded engine's file only";
        if (GetParam() != Historia::Nueva) {
            dia().Producto("101", "Bandeja Paisa", 25000).Producto("201", "Limonada", 6000, "Bebidas", "Bar");
            for (int i = 1; i <= 12; ++i) {
                const QString mesa = QString::number(i);
                dia().Pedido(mesa, {{"101", i % 3 + 1}, {"201", 2}});
                ASSERT_GT(dia().PagarEfectivo(mesa), 0);
            }
        }
        if (GetParam() == Historia::ConUnAno) UnAnoDeHistoria();
        db().desconectar();
        opciones_.ahora = QDateTime(QDate(2024, 3, 5), QTime(10, 30));
        opciones_.esperaBloqueoMs = 200;
    }
    // The archive of 365 earlier days, each the day's sales again under its own date, with its
    // stock movements and ledger lines: a few statements, not a year of sales.
    void UnAnoDeHistoria() {
        const QString dias = QStringLiteral("WITH RECURSIVE d(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM d WHERE n < 365) ");
        QStringList columnas;
        const QStringList archivo = db().motor().columnasDeTabla("CONGEN");
        const QString clave = db().motor().clavePrimaria("CONGEN");
        for (const QString& c : db().motor().columnasDeTabla("Comandas"))
            if (archivo.contains(c, Qt::CaseInsensitive) && c.compare(clave, Qt::CaseInsensitive) != 0 &&
                c.compare("FECHA", Qt::CaseInsensitive) != 0)
                columnas << c;
        const QString lista = columnas.join(", ");
        const QDate hoy = MomentoPrueba().date();
        db().Ejecutar(dias + QStringLiteral("INSERT INTO CONGEN (%1, FECHA) SELECT %1, date(?, '-' || n || ' days') FROM Comandas, d "
                                            "WHERE Comandas.NOMBREPRODUCTO <> ?")
                                 .arg(lista),
                      hoy, DAO_Comandas::RegistroControl());
        db().Ejecutar(dias + QStringLiteral("INSERT INTO MOVINV (ID, CODIGO, NOMBRE, CONCEPTO, FECHA, CANTIDAD, COSTO) "
                                            "SELECT 1000 * n + k.i, 101, 'Bandeja Paisa', 'Producto Vendido', date(?, '-' || n || ' days'), "
                                            "k.i, 500 FROM d, (SELECT n AS i FROM d WHERE n <= 8) k"),
                      hoy);
        db().Ejecutar(dias + QStringLiteral("INSERT INTO Konta (FECHA, CODIGO, NOMBRE, CONCEPTO, DEBITO, CREDITO, NUMEROCOMP) "
                                            "SELECT date(?, '-' || n || ' days'), 110505001, 'Caja', 'Ventas del dia', 100000 + n, 0, "
                                            "'AUT' || n FROM d"),
                      hoy);
    }
    OpcionesMantenimiento opciones_;
};

TEST_P(MantenimientoBasePrograma, CompactionAndRepairKeepEveryRow) {
    const auto antes = FilasPorTabla(ruta());
    ASSERT_GT(antes.value("Comandas"), 0);
    if (GetParam() == Historia::ConUnAno) {
        ASSERT_GE(antes.value("CONGEN"), 365 * 12);
    }
    const auto c = MantenimientoSqlite(ruta(), opciones_).Compactar();
    ASSERT_TRUE(c.exito) << c.Informe().join('\n').toStdString();
    EXPECT_EQ(FilasPorTabla(ruta()), antes);
    EXPECT_EQ(FilasPorTabla(c.copiaSeguridad), antes);

    const auto r = MantenimientoSqlite(ruta(), opciones_).Recuperar();
    ASSERT_TRUE(r.exito) << r.Informe().join('\n').toStdString();
    EXPECT_EQ(MantenimientoSqlite(r.recuperada, opciones_).Diagnosticar(), MantenimientoSqlite::EstadoArchivo::Sana);
    EXPECT_EQ(FilasPorTabla(r.recuperada), antes);
}

TEST_P(MantenimientoBasePrograma, ADamagedProgramFileIsRepairedRowByRow) {
    const auto antes = FilasPorTabla(ruta());
    {
        QFile f(ruta());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(f.size() / 2);
        f.write(QByteArray(8192, char(0xFF)));
    }
    const auto r = MantenimientoSqlite(ruta(), opciones_).Recuperar();
    ASSERT_TRUE(r.exito) << r.Informe().join('\n').toStdString();
    EXPECT_EQ(MantenimientoSqlite(r.recuperada, opciones_).Diagnosticar(), MantenimientoSqlite::EstadoArchivo::Sana);
    const auto despues = FilasPorTabla(r.recuperada);
    EXPECT_EQ(despues.keys(), antes.keys());
}

INSTANTIATE_TEST_SUITE_P(Bases, MantenimientoBasePrograma, ::testing::Values(Historia::Nueva, Historia::ConVentas, Historia::ConUnAno),
                         [](const auto& i) {
                             switch (i.param) {
                             case Historia::Nueva: return std::string("Nueva");
                             case Historia::ConVentas: return std::string("ConVentas");
                             case Historia::ConUnAno: return std::string("ConUnAno");
                             }
                             return std::string();
                         });

TEST(CompactacionFallida, LeavesNoBackupFileBehind) {
    // A collation only the writer knew: the compaction cannot copy it and must leave nothing.
    QTemporaryDir d;
    const QString ruta = d.filePath("otra.db");
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(ruta.toUtf8().constData(), &db), SQLITE_OK);
        sqlite3_create_collation(db, "AJENA", SQLITE_UTF8, nullptr,
                                 [](void*, int n1, const void* a, int n2, const void* b) {
                                     const int c = std::memcmp(a, b, static_cast<size_t>(std::min(n1, n2)));
                                     return c ? c : n1 - n2;
                                 });
        sqlite3_exec(db, "CREATE TABLE t (x TEXT COLLATE AJENA); CREATE INDEX t_x ON t (x); INSERT INTO t VALUES ('a')",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    OpcionesMantenimiento o;
    o.ahora = QDateTime(QDate(2024, 3, 5), QTime(10, 30));
    const auto r = MantenimientoSqlite(ruta, o).Compactar();
    EXPECT_FALSE(r.exito);
    EXPECT_TRUE(r.PrimerFallo().startsWith("Copia de seguridad")) << r.PrimerFallo().toStdString();
    EXPECT_EQ(QDir(d.path()).entryList(QDir::Files), QStringList{"otra.db"});
}

} // namespace
