// Start-up decisions: the "acceso" file, the size that calls for compaction, the caption.
#include "app/Arranque.h"

#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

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

TEST(RequiereCompactacion, AboveSixHundredMillionBytesRoundedHalfToEven) {
    EXPECT_FALSE(RequiereCompactacion(600000000));
    EXPECT_FALSE(RequiereCompactacion(600500000));
    EXPECT_TRUE(RequiereCompactacion(600600000));
    EXPECT_TRUE(RequiereCompactacion(601500000));
    EXPECT_FALSE(RequiereCompactacion(0));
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
