// The table map data and the editor's logic: reading sizes back, the tables with pending
// orders, the whole map saved in one transaction, zones deleted in the middle, the grid,
// handle geometry and the checks on table names.
#include "fixtures/Fixtures.h"

#include "orders/MapaMesas.h"
#include "platform/ErrorBD.h"
#include "orders/pantallas/LogicaMapaMesas.h"

#include <QVariant>

namespace {

// Tests the table map from storage to screen. The database tests save zones and tables with
// GuardarMapaMesas and read them through DAO_Mesas and DAO_Zonas, including empty tables and a
// save that fails halfway. The editor tests work on LogicaConfigMesas in memory, where zones are
// addressed by index and removed tables stay in the list as inactive. The last ones check how the
// stored geometry becomes buttons and marks. Throughout, PosicionX holds the distance from the top
// and PosicionY the distance from the left, on a canvas 9000 wide and 7500 high.
class MapaMesasTest : public PruebaConBase {
protected:
    // The parameters follow the storage, top before left, which is the reverse of the x, y order
    // that QRectF takes.
    RegMesa Mesa(const QString& id, int zona, double top, double left, double ancho = 1000, double alto = 1000) {
        RegMesa m;
        m.IdMesa = id;
        m.Zona = zona;
        m.PosicionX = top;
        m.PosicionY = left;
        m.Ancho = ancho;
        m.Alto = alto;
        m.Activa = true;
        return m;
    }
    RegZona Zona(const QString& id, const QString& nombre) {
        RegZona z;
        z.Id = id;
        z.Nombre = nombre;
        return z;
    }
    // Gives the stored map as "id@zone" in the order of the reader, so a comparison covers order,
    // names and zones at once.
    QStringList Mesas() {
        QStringList l;
        for (const RegMesa& m : DAO_Mesas(db()).ListaMesas()) l << QStringLiteral("%1@%2").arg(m.IdMesa).arg(m.Zona);
        return l;
    }
    void Pendiente(const QString& idMesa) {
        db().Ejecutar("INSERT INTO Comandas (IDMESA, ESTADO, CONCEPTO) VALUES (?, 'Pendiente', 'Ventas')", idMesa);
    }
};

TEST_F(MapaMesasTest, EmptyTablesReadAsOneEmptyElement) {
    const auto mesas = DAO_Mesas(db()).ListaMesas();
    // An empty table gives one default element instead of an empty list. Code that takes these
    // lists has to tell it apart by its empty id or name, or by Activa being false.
    ASSERT_EQ(mesas.size(), 1u);
    EXPECT_EQ(mesas[0].IdMesa, "");
    EXPECT_FALSE(mesas[0].Activa);
    const auto zonas = DAO_Zonas(db()).ListaZonas();
    ASSERT_EQ(zonas.size(), 1u);
    EXPECT_EQ(zonas[0].Nombre, "");
    EXPECT_FALSE(zonas[0].TieneImagen);
}

TEST_F(MapaMesasTest, SizesMissingOrRoundingToZeroReadAsThousand) {
    struct Caso { QVariant guardado; double leido; };
    // The test for zero works on the rounded size, but the value itself is not rounded: 0.4 rounds
    // to 0 and becomes 1000, while 0.6 rounds to 1 and is returned as 0.6.
    const std::vector<Caso> casos{{QVariant(), 1000}, {0.0, 1000}, {0.4, 1000}, {0.6, 0.6}, {1500.0, 1500}};
    for (const Caso& c : casos) {
        db().Ejecutar("DELETE FROM MESAS");
        db().Ejecutar("INSERT INTO MESAS (idMesa, Zona, posicionX, posicionY, ancho, Alto) VALUES ('1', 0, 0, 0, ?, ?)", c.guardado, c.guardado);
        const RegMesa m = DAO_Mesas(db()).ListaMesas().at(0);
        EXPECT_DOUBLE_EQ(m.Ancho, c.leido) << c.guardado.toString().toStdString();
        EXPECT_DOUBLE_EQ(m.Alto, c.leido) << c.guardado.toString().toStdString();
        EXPECT_TRUE(m.Activa);
    }
}

// A pending 1000 (a table an older map allowed) is kept, so its account can still be settled.
TEST_F(MapaMesasTest, PendingTablesKeepTableAndWaitingAccountsOnly) {
    // 1001 and 2003 are counter and delivery numbers and must not appear. "Espera1" has no number
    // and stays in the list as a waiting account.
    for (const char* id : {"5", "999", "1000", "1001", "2003", "Espera1"}) Pendiente(id);
    db().Ejecutar("INSERT INTO Comandas (IDMESA, ESTADO, CONCEPTO) VALUES ('8', 'Cancelado', 'Ventas')");
    QStringList ids;
    for (const RegMesa& m : DAO_Mesas(db()).ListaMesasPendientes()) ids << m.IdMesa;
    // Sorted as text to make the comparison independent of the reader's order, hence "1000" before
    // "5".
    ids.sort();
    EXPECT_EQ(ids, (QStringList{"1000", "5", "999", "Espera1"}));

    db().Ejecutar("DELETE FROM Comandas WHERE IDMESA IN ('5', '999', '1000', 'Espera1')");
    const auto soloMostrador = DAO_Mesas(db()).ListaMesasPendientes();
    // The counter and delivery accounts are still pending, yet the result is the same single empty
    // element as for an empty table.
    ASSERT_EQ(soloMostrador.size(), 1u);
    EXPECT_EQ(soloMostrador[0].IdMesa, "");
}

TEST_F(MapaMesasTest, SavedMapReadsBackInOrderWithTopAndLeftAsStored) {
    RegZona conImagen = Zona("1", "Terraza");
    conImagen.Imagen = QImage(40, 30, QImage::Format_RGB32);
    conImagen.Imagen.fill(Qt::red);
    conImagen.TieneImagen = true;
    RegMesa quitada = Mesa("9", 0, 0, 0);
    // An inactive table is passed along with the others and must be left out of what is stored, as
    // the list read back at the end shows.
    quitada.Activa = false;
    // A table 300 from the left and 200 from the top, with a name holding a quote.
    GuardarMapaMesas(db(), {Zona("0", "Salón"), conImagen, Zona("2", "Barra")},
                     {Mesa("7", 1, 200, 300, 1200, 900), quitada, Mesa("O'Neil", 0, 10, 20)});
    const auto zonas = DAO_Zonas(db()).ListaZonas();
    ASSERT_EQ(zonas.size(), 3u);
    EXPECT_EQ(zonas[0].Nombre, "Salón");
    EXPECT_FALSE(zonas[0].TieneImagen);
    EXPECT_EQ(zonas[1].Nombre, "Terraza");
    EXPECT_TRUE(zonas[1].TieneImagen);
    EXPECT_EQ(zonas[1].Imagen.size(), QSize(40, 30));
    EXPECT_EQ(zonas[2].Id, "2");
    // Reads the columns directly, since a swap of top and left made both on saving and on reading
    // would cancel out through the DAO.
    const auto fila = db().Query("SELECT posicionX, posicionY, ancho, Alto FROM MESAS WHERE idMesa = '7'");
    EXPECT_DOUBLE_EQ(fila.Real("posicionX"), 200);
    EXPECT_DOUBLE_EQ(fila.Real("posicionY"), 300);
    EXPECT_EQ(Mesas(), (QStringList{"7@1", "O'Neil@0"}));
}

TEST_F(MapaMesasTest, FailedSaveLeavesTheOldMap) {
    GuardarMapaMesas(db(), {Zona("0", "Salón")}, {Mesa("1", 0, 0, 0), Mesa("2", 0, 0, 1000)});
    // Makes the insert of table 13 fail. It is the last table of the new map, so zones and tables
    // handled before it have to be rolled back, and the old ones have to come back.
    RechazarEscrituras("MESAS", "INSERT", "NEW.idMesa = '13'");
    EXPECT_THROW(GuardarMapaMesas(db(), {Zona("0", "Nuevo"), Zona("1", "Otro")}, {Mesa("12", 0, 0, 0), Mesa("13", 1, 0, 0)}),
                 plataforma::ErrorBD);
    EXPECT_EQ(Mesas(), (QStringList{"1@0", "2@0"}));
    const auto zonas = DAO_Zonas(db()).ListaZonas();
    ASSERT_EQ(zonas.size(), 1u);
    EXPECT_EQ(zonas[0].Nombre, "Salón");
}

// The editor's logic on a map of three zones.
class LogicaConfigMesasTest : public ::testing::Test {
protected:
    // Builds zones 0 to 2 with tables 1@0, 2@1, 3@2 and 4@2. Zone 2 has two tables so that
    // shifting and replacing can be seen on more than one.
    void SetUp() override {
        std::vector<RegZona> zonas(3);
        for (int i = 0; i < 3; ++i) {
            zonas[i].Id = QString::number(i);
            zonas[i].Nombre = QStringLiteral("Zona %1").arg(i + 1);
        }
        std::vector<RegMesa> mesas;
        for (auto [id, zona] : std::vector<std::pair<QString, int>>{{"1", 0}, {"2", 1}, {"3", 2}, {"4", 2}}) {
            RegMesa m;
            m.IdMesa = id;
            m.Zona = zona;
            m.Activa = true;
            LogicaConfigMesas::AsignarRectangulo(m, QRectF(1000, 1000, 1000, 1000));
            mesas.push_back(m);
        }
        l.Abrir(zonas, mesas);
    }
    // Skips inactive entries, because the editor marks removed tables instead of erasing them and
    // MesasMapa can therefore be longer than the visible map.
    QStringList Activas() const {
        QStringList s;
        for (const RegMesa& m : l.MesasMapa)
            if (m.Activa) s << QStringLiteral("%1@%2").arg(m.IdMesa).arg(m.Zona);
        return s;
    }
    LogicaConfigMesas l;
};

TEST_F(LogicaConfigMesasTest, DeletingAMiddleZoneKeepsLaterTablesOnTheirZones) {
    l.ElegirZona(1);
    ASSERT_TRUE(l.EliminarZona());
    ASSERT_EQ(l.ZonasMapa.size(), 2u);
    EXPECT_EQ(l.ZonasMapa[1].Nombre, "Zona 3");
    // Table 2 went with its zone. Tables 3 and 4 refer to their zone by index, so they must move
    // from 2 to 1 when the zone behind them moves up.
    EXPECT_EQ(Activas(), (QStringList{"1@0", "3@1", "4@1"}));
    EXPECT_EQ(l.ZonaActual, 0);
    // The last zone left cannot go.
    EXPECT_TRUE(l.EliminarZona());
    EXPECT_FALSE(l.EliminarZona());
    EXPECT_EQ(l.ZonasMapa.size(), 1u);
}

TEST_F(LogicaConfigMesasTest, NewZonesAreNumberedByTheirPlace) {
    LogicaConfigMesas v;
    // These are the single empty elements that the readers give for an empty database. Opening
    // turns the zone into a usable "Zona 1" with id "0", and the table stays inactive under the
    // name "00".
    v.Abrir({RegZona{}}, {RegMesa{}});
    ASSERT_EQ(v.ZonasMapa.size(), 1u);
    EXPECT_EQ(v.ZonasMapa[0].Nombre, "Zona 1");
    EXPECT_EQ(v.ZonasMapa[0].Id, "0");
    EXPECT_FALSE(v.MesasMapa[0].Activa);
    EXPECT_EQ(v.MesasMapa[0].IdMesa, "00");
    v.AgregarZona();
    v.AgregarZona();
    EXPECT_EQ(v.ZonasMapa[2].Nombre, "Zona 3");
    EXPECT_EQ(v.ZonasMapa[2].Id, "2");
    v.ElegirZona(1);
    v.EliminarZona();
    // Name and id come from the index of the new zone, not from a running counter: with two zones
    // left, the new one gets index 2, id "2" and the name "Zona 3".
    EXPECT_EQ(v.AgregarZona(), 2);
    EXPECT_EQ(v.ZonasMapa[2].Nombre, "Zona 3");
    EXPECT_EQ(v.ZonasMapa[2].Id, "2");
}

TEST_F(LogicaConfigMesasTest, OpeningKeepsEveryStoredZoneWhenNoTableIsStored) {
    LogicaConfigMesas v;
    std::vector<RegZona> zonas(2);
    zonas[0].Nombre = "Salón";
    zonas[1].Nombre = "Terraza";
    // The empty table element must not make the editor treat the stored zones as missing too.
    v.Abrir(zonas, {RegMesa{}});
    ASSERT_EQ(v.ZonasMapa.size(), 2u);
    EXPECT_EQ(v.ZonasMapa[1].Nombre, "Terraza");
}

TEST_F(LogicaConfigMesasTest, GridFillsTheCanvasOfTheZoneOnShow) {
    l.ElegirZona(2);
    // The arguments are rows, columns and first number. Two rows by three columns give cells of
    // 9000 / 3 = 3000 by 7500 / 2 = 3750, numbered 11 to 16. Tables 3 and 4 of the zone shown are
    // replaced, and those of other zones stay.
    ASSERT_TRUE(l.Cuadricula("2", "3", "11"));
    EXPECT_EQ(Activas(), (QStringList{"1@0", "2@1", "11@2", "12@2", "13@2", "14@2", "15@2", "16@2"}));
    const RegMesa& ultima = l.MesasMapa.back();
    EXPECT_EQ(LogicaConfigMesas::Rectangulo(ultima), QRectF(6000, 3750, 3000, 3750));
    // Index 4 is the first new cell, because the four earlier tables keep their places in the
    // list, the replaced ones as inactive.
    EXPECT_EQ(LogicaConfigMesas::Rectangulo(l.MesasMapa[4]), QRectF(0, 0, 3000, 3750));
}

TEST_F(LogicaConfigMesasTest, GridRefusesValuesThatGiveNoSoundGrid) {
    // Six tables from 995 would end at 1000, past the last valid number 999, and 300 by 300
    // exceeds the range from any start. The other cases hold text, an empty value, zero or a
    // negative number.
    const std::vector<std::array<QString, 3>> casos{{"x", "3", "1"},  {"2", "", "1"},    {"0", "3", "1"},   {"2", "-1", "1"},
                                                    {"300", "300", "1"}, {"2", "3", "a"}, {"2", "3", "995"}, {"2", "3", "0"}};
    for (const auto& c : casos) {
        EXPECT_FALSE(l.Cuadricula(c[0], c[1], c[2])) << c[0].toStdString() << "x" << c[1].toStdString() << " from " << c[2].toStdString();
        // A refusal must come before any change: no table is added and none is deactivated.
        EXPECT_EQ(l.MesasMapa.size(), 4u);
        EXPECT_EQ(Activas().size(), 4);
    }
}

TEST_F(LogicaConfigMesasTest, TableNamesMustBeUniqueAndNumberedWithinTheTableRange) {
    struct Caso { QString nombre; bool valido; };
    // Table numbers end at 999: the order screen reads 1000 as no table.
    const std::vector<Caso> casos{{"5", true},   {"999", true},   {"1000", false}, {"Barra", true}, {"2", false},
                                  {"barra ", true}, {"0", false}, {"1001", false}, {"2.5", false}, {"", false}, {"-3", false}};
    for (const Caso& c : casos) {
        // Each case works on a copy, so a name tried earlier cannot clash with a later one.
        LogicaConfigMesas v = l;
        v.MesaActual = 0;
        v.RenombrarMesa(c.nombre);
        EXPECT_EQ(v.Problemas().isEmpty(), c.valido) << c.nombre.toStdString() << ": " << v.Problemas().join(", ").toStdString();
    }
    // A repeated name on a removed table does not count.
    LogicaConfigMesas v = l;
    v.MesaActual = 1;
    v.EliminarMesa();
    v.MesaActual = 0;
    v.RenombrarMesa("2");
    EXPECT_TRUE(v.Problemas().isEmpty());
}

TEST_F(LogicaConfigMesasTest, AddedTableCopiesTableZeroNameAtTheTopLeftOfTheZone) {
    l.ElegirZona(1);
    l.MesaActual = 1;
    // Resizes the selected table, index 1, so that its size differs from that of table 0 and the
    // source of each copied value can be told apart.
    l.setRectanguloActual(QRectF(500, 500, 1200, 800));
    const int n = l.AgregarMesa();
    EXPECT_EQ(n, 4);
    // The name is that of table 0, while the size 1200 by 800 is that of the selected table. The
    // new table thus repeats a name, and Problemas will report it until one of the two is renamed.
    EXPECT_EQ(l.MesasMapa[4].IdMesa, "1");
    EXPECT_EQ(l.MesasMapa[4].Zona, 1);
    EXPECT_EQ(LogicaConfigMesas::Rectangulo(l.MesasMapa[4]), QRectF(0, 0, 1200, 800));
    EXPECT_EQ(l.MesaActual, 1);  // the selection stays
}

TEST(ManijasMesa, DroppedHandleMovesItsCornerAndKeepsTheOpposite) {
    const QRectF mesa(1000, 1000, 1000, 1000);
    struct Caso { LogicaConfigMesas::Manija h; QPointF soltada; QRectF esperada; };
    // The dropped point is the middle of a handle of 100, and the handle lies outside its corner.
    // For ComTamDer at 2550 the corner is 2550 - 50 = 2500, which makes the width 1500. For
    // ComTamIzq at 550 it is 550 - 50 + 100 = 600, which leaves 1400 up to the fixed edge at 2000.
    const std::vector<Caso> casos{
        {LogicaConfigMesas::ComTamDer, {2550, 2550}, {1000, 1000, 1500, 1500}},
        {LogicaConfigMesas::ComTamIzq, {550, 550}, {600, 600, 1400, 1400}},
        {LogicaConfigMesas::ComTamArriba, {1550, 650}, {1000, 700, 500, 1300}},
        {LogicaConfigMesas::ComTamAbajo, {450, 2550}, {500, 1000, 1500, 1500}},
        // Beyond the opposite corner: 50 in the crossed direction.
        {LogicaConfigMesas::ComTamDer, {500, 2550}, {1000, 1000, 50, 1500}},
        {LogicaConfigMesas::ComTamIzq, {2550, 550}, {2600, 600, 50, 1400}},
        // Past the canvas edge the handle stops at 0.
        {LogicaConfigMesas::ComTamIzq, {-300, 20}, {100, 100, 1900, 1900}},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(LogicaConfigMesas::Redimensionar(mesa, c.h, c.soltada, 100), c.esperada) << c.h << " at " << c.soltada.x();
    }
    // The array is indexed by the handle's enum value. Each handle touches the table only at its
    // corner, so the top left one starts at 1000 - 100 = 900.
    const auto m = LogicaConfigMesas::Manijas(mesa, 100);
    EXPECT_EQ(m[LogicaConfigMesas::ComTamIzq], QRectF(900, 900, 100, 100));
    EXPECT_EQ(m[LogicaConfigMesas::ComTamArriba], QRectF(2000, 900, 100, 100));
    EXPECT_EQ(m[LogicaConfigMesas::ComTamDer], QRectF(2000, 2000, 100, 100));
    EXPECT_EQ(m[LogicaConfigMesas::ComTamAbajo], QRectF(900, 2000, 100, 100));
}

TEST(ArrastreMesa, PressedPointStaysUnderThePointerAndStopsAtTheTopLeft) {
    const QRectF mesa(1000, 800, 1000, 1000);
    struct Caso { QPointF presion, puntero, esperada; };
    // The press is measured from the table's own corner, and the table moves by pointer minus
    // press: 1000 + 400 - 100 = 1300. Negative results stop at 0, and fractions are rounded, so
    // 810.6 gives 811.
    const std::vector<Caso> casos{{{100, 100}, {400, 250}, {1300, 950}},
                                  {{100, 100}, {-2000, -900}, {0, 0}},
                                  {{100, 100}, {9000, 100}, {9900, 800}},  // no limit on the right
                                  {{0, 0}, {10.4, 10.6}, {1010, 811}}};
    for (const Caso& c : casos) EXPECT_EQ(LogicaConfigMesas::Arrastrar(mesa, c.presion, c.puntero), c.esperada);
}

TEST_F(LogicaConfigMesasTest, TypedValuesThatAreNoNumberLeaveTheTable) {
    l.MesaActual = 0;
    struct Caso { LogicaConfigMesas::Campo campo; QString texto; bool tomado; double valor; };
    // The cases run in order on one table, and a refused text must leave the value set by an
    // earlier case, which is why 1500 stays in CampoAncho and CampoX. The comma is the decimal
    // sign and the point groups thousands, so "7.501" is 7501 and exceeds the canvas height. The
    // last literal is split because the hex escape would otherwise take in the 0.
    const std::vector<Caso> casos{{LogicaConfigMesas::CampoAncho, "1500", true, 1500},
                                  {LogicaConfigMesas::CampoX, "1200,5", true, 1200.5},
                                  {LogicaConfigMesas::CampoY, ",", false, 1000},
                                  {LogicaConfigMesas::CampoAlto, "", false, 1000},
                                  // Read as typed and held to the canvas by the one bound rule.
                                  {LogicaConfigMesas::CampoX, "1.500", true, 1500},
                                  {LogicaConfigMesas::CampoAncho, "-5", false, 1500},
                                  {LogicaConfigMesas::CampoAncho, "0", false, 1500},
                                  {LogicaConfigMesas::CampoX, "1e300", false, 1500},
                                  {LogicaConfigMesas::CampoX, "9001", false, 1500},
                                  {LogicaConfigMesas::CampoY, "Inf", false, 1000},
                                  {LogicaConfigMesas::CampoY, "NaN", false, 1000},
                                  {LogicaConfigMesas::CampoAlto, "7.501", false, 1000},
                                  {LogicaConfigMesas::CampoAlto, "5\x01" "0", false, 1000}};
    for (const Caso& c : casos) {
        QString problema;
        EXPECT_EQ(l.Escribir(c.campo, c.texto, &problema), c.tomado) << c.texto.toStdString();
        EXPECT_DOUBLE_EQ(l.Valor(c.campo), c.valor) << c.texto.toStdString();
        // A refusal names the box.
        EXPECT_EQ(problema.isEmpty(), c.tomado) << problema.toStdString();
        if (!c.tomado) {
            // The message begins with the box's own name and a colon. CajasCampo is indexed by the
            // Campo value, so its entries have to follow the order of that enum.
            EXPECT_TRUE(problema.startsWith(QString::fromUtf8(LogicaConfigMesas::CajasCampo()[c.campo].campo) + u':')) << problema.toStdString();
        }
    }
}

TEST(BotonesMesas, MapModeScalesTheCanvasGeometry) {
    RegMesa m;
    m.IdMesa = "4";
    m.PosicionX = 1000;
    m.PosicionY = 3000;
    m.Ancho = 1000;
    m.Alto = 1500;
    RegZona z;
    z.Nombre = "Salón";
    // The target is half the canvas each way, so all measures are halved. PosicionX is the top:
    // 1000 becomes y 500, and PosicionY 3000 becomes x 1500.
    const auto b = ModuleMesas::BotonesMapa({m}, {z}, QSizeF(4500, 3750));
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].Rect, QRectF(1500, 500, 500, 750));
    // No zone stored: no button, whatever the tables.
    EXPECT_TRUE(ModuleMesas::BotonesMapa({m}, {RegZona{}}, QSizeF(4500, 3750)).empty());
}

TEST(BotonesMesas, ListModeFillsTheCanvasAndShowsNoButtonWithoutTables) {
    std::vector<RegMesa> p(4);
    const QStringList ids{"12", "3", "7", "Espera1"};
    for (int i = 0; i < 4; ++i) p[i].IdMesa = ids[i];
    // Four tables form a grid of two by two, each cell 3000 by 2000, filled in the order given
    // without sorting the names. The last one lands in the lower right cell.
    const auto b = ModuleMesas::BotonesLista(p, QSizeF(6000, 4000));
    ASSERT_EQ(b.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(b[i].Caption, ids[i]);
        EXPECT_EQ(b[i].Rect.size(), QSizeF(3000, 2000));
    }
    EXPECT_EQ(b[3].Rect.topLeft(), QPointF(3000, 2000));
    EXPECT_TRUE(ModuleMesas::BotonesLista({RegMesa{}}, QSizeF(6000, 4000)).empty());
}

TEST(BotonesMesas, MarksFollowThePendingTables) {
    // The two entries differ, apart from the name, only in their first flag, and that flag decides
    // between the two colours. A table that is not in the pending list gets 0.
    clsMesa impresa{"7", true, true, 0}, abierta{"8", false, true, 0};
    EXPECT_EQ(ModuleMesas::ColorMesa("7", {impresa, abierta}), 255u);
    EXPECT_EQ(ModuleMesas::ColorMesa("8", {impresa, abierta}), 65280u);
    EXPECT_EQ(ModuleMesas::ColorMesa("9", {impresa, abierta}), 0u);
}

} // namespace
