// The zone the process reads its local time in is named once, from the system's own link.
#include "platform/ZonaHoraria.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <ctime>
#include <optional>

namespace {

// Restores TZ as it was, however the test ends.
class ConTz {
public:
    ConTz() {
        if (qEnvironmentVariableIsSet("TZ")) antes_ = qgetenv("TZ");
    }
    ~ConTz() {
        if (antes_) qputenv("TZ", *antes_);
        else qunsetenv("TZ");
        tzset();
    }

private:
    std::optional<QByteArray> antes_;
};

TEST(ZonaHoraria, TheZoneIsWhatTheLinkNamesUnderZoneinfo) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("zoneinfo/America")));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("zoneinfo/posix/Europe")));
    for (const char* archivo : {"zoneinfo/America/Bogota", "zoneinfo/posix/Europe/Madrid", "zoneinfo/America/Nowhere", "otra"}) {
        QFile f(dir.filePath(QString::fromLatin1(archivo)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    struct Caso {
        const char* nombre;
        const char* destino;  // null: a plain file, not a link
        const char* zona;
    };
    const Caso casos[] = {
        {"a zone", "zoneinfo/America/Bogota", "America/Bogota"},
        {"a zone of the posix tree", "zoneinfo/posix/Europe/Madrid", "Europe/Madrid"},
        {"a name that is no zone", "zoneinfo/America/Nowhere", ""},
        {"a file outside zoneinfo", "otra", ""},
        {"a plain file", nullptr, ""},
    };
    int i = 0;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        const QString enlace = dir.filePath(QStringLiteral("localtime%1").arg(++i));
        if (k.destino) {
            ASSERT_TRUE(QFile::link(dir.filePath(QString::fromLatin1(k.destino)), enlace));
        } else {
            QFile f(enlace);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        EXPECT_EQ(plataforma::ZonaDelEnlace(enlace), QString::fromLatin1(k.zona));
    }
    EXPECT_EQ(plataforma::ZonaDelEnlace(dir.filePath(QStringLiteral("no-existe"))), QString());
}

// Without TZ the zone of the link is named, and the local time stays what it was; a TZ already
// set, or a link that names no zone, is left alone.
TEST(ZonaHoraria, OnlyAnUnsetZoneIsNamedAndTheLocalTimeStaysTheSame) {
    const ConTz restaurar;
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("zoneinfo/America")));
    {
        QFile f(dir.filePath(QStringLiteral("zoneinfo/America/Bogota")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString enlace = dir.filePath(QStringLiteral("localtime"));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("zoneinfo/America/Bogota")), enlace));

    qputenv("TZ", "Europe/Madrid");
    tzset();
    plataforma::FijarZonaHoraria(enlace);
    EXPECT_EQ(qgetenv("TZ"), "Europe/Madrid");

    qunsetenv("TZ");
    tzset();
    plataforma::FijarZonaHoraria(dir.filePath(QStringLiteral("no-existe")));
    EXPECT_FALSE(qEnvironmentVariableIsSet("TZ"));

    plataforma::FijarZonaHoraria(enlace);
    EXPECT_EQ(qgetenv("TZ"), "America/Bogota");
    EXPECT_EQ(QDateTime::currentDateTime().offsetFromUtc(), -5 * 3600);

    // The system's own link: the same local time as without TZ.
    qunsetenv("TZ");
    tzset();
    const int sinTz = QDateTime::currentDateTime().offsetFromUtc();
    plataforma::FijarZonaHoraria();
    EXPECT_EQ(QDateTime::currentDateTime().offsetFromUtc(), sinTz);
}

} // namespace
