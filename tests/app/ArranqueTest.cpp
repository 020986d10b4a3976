// Start-up decisions: the "acceso" file, the size that calls for compaction, the caption.
#include "app/Arranque.h"

#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(LeerAcceso, BothLinesNeededElseTheStationsOwnDatabase) {
    struct Caso { QStringList lineas; QString ruta, carpeta, estacion; bool predeterminada; };
    const std::vector<Caso> casos = {
        {{"//servidor/datos/pos.db", "Estacion:    MAESTRO2", ""}, "//servidor/datos/pos.db", "//servidor/datos/", "MAESTRO2", false},
        {{"/srv/pos.db", "corto", ""}, "/srv/pos.db", "/srv/", "", false},
        {{"postgresql://pos:secreta@srv:5432/pos", "Estacion:    CAJA1"}, "postgresql://pos:secreta@srv:5432/pos", "/prog/", "CAJA1", false},
        {{"/srv/pos.db", ""}, "/prog/tessmar.db", "/prog/", "", true},
        {{"/srv/pos.db"}, "/prog/tessmar.db", "/prog/", "", true},
        {{"", "", ""}, "/prog/tessmar.db", "/prog/", "", true},
    };
    for (const auto& c : casos) {
        const UbicacionBase u = LeerAcceso(c.lineas, "/prog");
        EXPECT_EQ(u.RutaBaseDatos, c.ruta) << c.lineas.join("|").toStdString();
        EXPECT_EQ(u.CarpetaBaseDatos, c.carpeta);
        EXPECT_EQ(u.NombreEstacion, c.estacion);
        EXPECT_EQ(u.Predeterminada, c.predeterminada);
    }
}

// The file with the server's address and key ends readable by the station's user alone.
TEST(ProtegerArchivoAcceso, OnlyTheOwnerReadsTheConnectionFile) {
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath("acceso");
    EXPECT_TRUE(ProtegerArchivoAcceso(ruta));  // no file: nothing to do
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("postgresql://pos:secreta@srv:5432/pos\nEstacion:    CAJA1\n");
    f.close();
    ASSERT_TRUE(QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    EXPECT_TRUE(ProtegerArchivoAcceso(ruta));
    EXPECT_EQ(int(QFileInfo(ruta).permissions() & 0x7077), int(QFile::ReadOwner | QFile::WriteOwner));  // owner, group, others
}

// Past 600 million bytes (rounded half to even) the compaction is offered only when it would
// give back a tenth of the file: a busy station's file that cannot shrink is not asked about
// every morning.
TEST(RequiereCompactacion, AboveSixHundredMillionBytesAndOnlyWhenItWouldGainATenth) {
    struct Caso {
        qint64 bytes, recuperables;
        bool pregunta;
    };
    const std::vector<Caso> casos = {
        {600000000, 600000000, false}, {600500000, 600500000, false}, {600600000, 60060000, true},
        {601500000, 601500000, true},  {0, 0, false},
        // Three years of a busy station: 1.55 GB of which compaction gives back 100 MB.
        {1550000000, 100000000, false}, {1550000000, 155000000, true}, {1550000000, 0, false},
    };
    for (const Caso& c : casos) EXPECT_EQ(RequiereCompactacion(c.bytes, c.recuperables), c.pregunta) << c.bytes << " " << c.recuperables;
}

TEST(LlenarPantallaDisponible, AFrameNobodyMaximizedTakesTheScreensAvailableArea) {
    QWidget marco;
    marco.resize(640, 480);
    marco.show();
    LlenarPantallaDisponible(marco);
    EXPECT_EQ(marco.frameGeometry().size(), marco.screen()->availableGeometry().size());
    const QRect antes = marco.geometry();
    LlenarPantallaDisponible(marco);  // already filling it: nothing moves
    EXPECT_EQ(marco.geometry(), antes);
}

TEST(TituloMarco, VersionFirstBusinessLast) {
    EXPECT_EQ(TituloMarco("2.3.15", "La Esquina"), "Tessmar POS / 2.3.15 - La Esquina");
}

} // namespace
