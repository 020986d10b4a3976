// The table buttons of the order screen: the map scaled to the picture box, one zone shown at a
// time, a rebuild that moves the buttons instead of adding more, list mode, and the marks.
#include "fixtures/Fixtures.h"
#include "fixtures/NombreTamano.h"
#include "../session/RevisionTactil.h"

#include "base/ConfiguracionSegunda.h"
#include "orders/MapaMesas.h"
#include "orders/pantallas/TableroMesas.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

namespace {

// Each test starts from a stored map of two zones and three tables: "1" and "2" in zone 0, "20" in
// zone 1. Only zone 1 has a picture. The board tests also depend on the list behind
// ZonasCargadas(), which outlives a single test, so the fixture fills it and puts it back.
class TableroMesasTest : public PruebaConBase {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        std::vector<RegZona> zonas(2);
        zonas[0].Nombre = "Salón";
        zonas[1].Nombre = "Terraza";
        zonas[1].Imagen = QImage(30, 20, QImage::Format_RGB32);
        zonas[1].Imagen.fill(Qt::blue);
        zonas[1].TieneImagen = true;
        std::vector<RegMesa> mesas;
        for (auto [id, zona, top, left] : std::vector<std::tuple<QString, int, double, double>>{{"1", 0, 1000, 3000}, {"2", 0, 0, 0}, {"20", 1, 3000, 4500}}) {
            RegMesa m;
            m.IdMesa = id;
            m.Zona = zona;
            // PosicionX takes the top and PosicionY the left, the reverse of what the names
            // suggest. Swapping them would put table "1" at left 1000, top 3000 and break the
            // geometry checks below.
            m.PosicionX = top;
            m.PosicionY = left;
            m.Ancho = 1000;
            m.Alto = 1500;
            m.Activa = true;
            mesas.push_back(m);
        }
        GuardarMapaMesas(db(), zonas, mesas);
        // Read back after the save, so the list holds the zones as the database returns them.
        ZonasCargadas() = DAO_Zonas(db()).ListaZonas();
    }
    void TearDown() override {
        // A single blank zone stands for "no zones", as MapModeWithoutZonesBuildsNothing relies
        // on; without this reset Salón and Terraza would carry over into later tests.
        ZonasCargadas() = {RegZona{}};
        PruebaConBase::TearDown();
    }
    // The picture box at 4500 x 3750 twips: half the canvas.
    static void Preparar(TableroMesas& t) {
        // The extra 48 pixels are the height outside the picture box. The box keeps 300 x 250,
        // which at 15 twips a pixel gives the 4500 x 3750 above.
        t.resize(300, 250 + 48);
        t.show();
        QApplication::processEvents();
        // Every expected geometry rests on this size. A failed ASSERT here ends only this helper,
        // and the calling test goes on.
        ASSERT_EQ(t.PictureZona->size(), QSize(300, 250));
    }
    // Texts of the buttons not hidden inside the picture box, in the order of MatComMesas.
    // Visibility is asked relative to the box, so it does not depend on the window itself being on
    // screen.
    static QStringList Visibles(const TableroMesas& t) {
        QStringList l;
        for (QPushButton* b : t.MatComMesas)
            if (b->isVisibleTo(t.PictureZona)) l << b->text();
        return l;
    }
};

// An empty map tells where tables are made; a map with tables, or the list of occupied tables,
// shows no such hint.
TEST_F(TableroMesasTest, AnEmptyMapTellsWhereTablesAreMade) {
    // The first three flags set the case up: a zone, a table, and list mode. The last is the
    // expected visibility of the hint.
    struct Caso { const char* nombre; bool zonas, mesas, lista, aviso; };
    const std::vector<Caso> casos = {
        {"sin zonas ni mesas", false, false, false, true},
        {"zona sin mesas", true, false, false, true},
        {"con mesas", true, true, false, false},
        {"lista de mesas ocupadas vacia", false, false, true, false},
    };
    for (const Caso& c : casos) {
        std::vector<RegZona> zonas(c.zonas ? 1 : 0);
        if (c.zonas) zonas[0].Nombre = "Salon";
        std::vector<RegMesa> mesas;
        if (c.mesas) {
            RegMesa m;
            m.IdMesa = "1";
            m.Ancho = m.Alto = 1000;
            m.Activa = true;
            mesas.push_back(m);
        }
        // Saving replaces the fixture's three tables; otherwise the cases without tables would
        // still find some.
        GuardarMapaMesas(db(), zonas, mesas);
        SegundaConfiguracion().ComandaMesaVariable = c.lista;
        TableroMesas t;
        Preparar(t);
        t.CargarMapaMesas();
        auto* aviso = t.findChild<QLabel*>("LblSinMesas");
        ASSERT_NE(aviso, nullptr) << c.nombre;
        EXPECT_EQ(aviso->isVisibleTo(&t), c.aviso) << c.nombre;
        if (c.aviso) { EXPECT_TRUE(aviso->text().contains("Configuración de Mesas")) << c.nombre; }
    }
    SegundaConfiguracion().ComandaMesaVariable = false;
}

TEST_F(TableroMesasTest, MapModePlacesEveryTableAndShowsOneZoneAtATime) {
    TableroMesas t;
    Preparar(t);
    t.CargarMapaMesas();
    // ASSERT rather than EXPECT, because the lines below index into both vectors.
    ASSERT_EQ(t.MatComMesas.size(), 3u);
    ASSERT_EQ(t.ButtonZona.size(), 2u);
    EXPECT_EQ(t.ButtonZona[1]->text(), "Terraza");
    // Top 1000 and left 3000 twips on half the canvas: 500 and 1500 twips, 33 and 100 pixels.
    EXPECT_EQ(t.MatComMesas[0]->geometry(), QRect(100, 33, 33, 50));
    // Before a zone is chosen the tables of both zones show together; the click on zone 1 then
    // leaves only "20".
    EXPECT_EQ(Visibles(t), (QStringList{"1", "2", "20"}));
    t.ButtonZona[1]->click();
    EXPECT_EQ(Visibles(t), QStringList{"20"});
    EXPECT_FALSE(t.PictureZona->pixmap().isNull());
    // Outside the zone list the picture stays; the tables follow the number.
    t.MostrarZona("7");
    // No table has zone 7, so every button is hidden, without an error.
    EXPECT_EQ(Visibles(t), QStringList{});
    t.MostrarZona("0");
    EXPECT_EQ(Visibles(t), (QStringList{"1", "2"}));
}

TEST_F(TableroMesasTest, ARebuildAfterAResizeMovesTheButtons) {
    TableroMesas t;
    Preparar(t);
    t.CargarMapaMesas();
    t.resize(600, 500 + 48);
    QApplication::processEvents();
    // The second load works from the new box size. The count must stay at 3: a load that only
    // added buttons would give 6.
    t.CargarMapaMesas();
    ASSERT_EQ(t.MatComMesas.size(), 3u);
    // The box is now 9000 x 7500 twips, the whole canvas, so the scale is 1: 3000 / 15 = 200 and
    // 1000 / 15 = 66.7, rounded to 67.
    EXPECT_EQ(t.MatComMesas[0]->geometry(), QRect(200, 67, 67, 100));
}

TEST_F(TableroMesasTest, MapModeWithoutZonesBuildsNothing) {
    ZonasCargadas() = {RegZona{}};
    TableroMesas t;
    Preparar(t);
    t.CargarMapaMesas();
    EXPECT_TRUE(t.MatComMesas.empty());
    EXPECT_TRUE(t.ButtonZona.empty());
}

TEST_F(TableroMesasTest, ListModeShowsThePendingTablesAndAddsTables) {
    SegundaConfiguracion().ComandaMesaVariable = true;
    // Inserted out of text order, and with 1002, a counter account that must get no table button:
    // five accounts, four buttons.
    for (const char* id : {"3", "7", "12", "Espera2", "1002"})
        db().Ejecutar("INSERT INTO Comandas (IDMESA, ESTADO, CONCEPTO) VALUES (?, 'Pendiente', 'Ventas')", QString(id));
    TableroMesas t;
    Preparar(t);
    QSignalSpy mesa(&t, &TableroMesas::MesaPulsada), agregar(&t, &TableroMesas::AgregarMesa);
    t.CargarMapaMesas();
    ASSERT_EQ(t.MatComMesas.size(), 4u);
    QStringList ids;
    for (QPushButton* b : t.MatComMesas) {
        ids << b->text();
        // Half the 300 x 250 box each way, whatever the map says about table sizes.
        EXPECT_EQ(b->size(), QSize(150, 125));
    }
    // Sorted as text, not as numbers: "12" comes before "3" because its first character is lower.
    EXPECT_EQ(ids, (QStringList{"12", "3", "7", "Espera2"}));
    ASSERT_EQ(t.ButtonZona.size(), 1u);
    EXPECT_EQ(t.ButtonZona[0]->text(), "Agregar Mesa");
    // Index 2 is table "7" in that text order, which is the id the signal has to carry.
    t.MatComMesas[2]->click();
    t.ButtonZona[0]->click();
    ASSERT_EQ(mesa.count(), 1);
    EXPECT_EQ(mesa.at(0).at(0).toString(), "7");
    EXPECT_EQ(agregar.count(), 1);
    // With only counter accounts left there is no table button at all.
    db().Ejecutar("DELETE FROM Comandas WHERE IDMESA <> '1002'");
    // A reload must also remove buttons left from the previous one, here all four.
    t.CargarMapaMesas();
    EXPECT_TRUE(t.MatComMesas.empty());
}

TEST_F(TableroMesasTest, MarksFollowThePendingTables) {
    TableroMesas t;
    Preparar(t);
    t.CargarMapaMesas();
    // Table "2" is left out of the list on purpose: an unlisted table goes black. The second value
    // separates the listed ones, red for true ("1") and green for false ("20").
    t.MarcarMesas({clsMesa{"1", true, true, 0}, clsMesa{"20", false, true, 0}});
    EXPECT_TRUE(t.MatComMesas[0]->styleSheet().contains("#ff0000"));
    EXPECT_TRUE(t.MatComMesas[1]->styleSheet().contains("#000000"));
    EXPECT_TRUE(t.MatComMesas[2]->styleSheet().contains("#00ff00"));
}

class CapturaTableroMesas : public TableroMesasTest, public ::testing::WithParamInterface<QSize> {};

TEST_P(CapturaTableroMesas, TheMapTab) {
    TableroMesas t;
    t.resize(GetParam());
    t.show();
    QApplication::processEvents();
    t.CargarMapaMesas();
    // Choosing a zone first keeps the tables of both zones from sharing the box in the check and
    // the capture.
    t.MostrarZona("0");
    QApplication::processEvents();
    // Comparing the joined text with an empty one makes a failure print the problems found, not
    // just their number.
    EXPECT_EQ(ProblemasTactiles(&t).join(u'\n').toStdString(), "");
    // The size is part of the file name, so the two runs do not overwrite each other's capture.
    EXPECT_TRUE(GuardarCaptura(&t, QString("tableromesas-%1x%2.png").arg(GetParam().width()).arg(GetParam().height())));
}

INSTANTIATE_TEST_SUITE_P(Pantallas, CapturaTableroMesas, ::testing::Values(QSize(1024, 768), QSize(1366, 768)), NombreTamano);

} // namespace
