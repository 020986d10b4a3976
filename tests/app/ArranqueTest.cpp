// Start-up decisions: the "acceso" file, the size that calls for compaction, the caption.
#include "app/Arranque.h"

#include <QScreen>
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
