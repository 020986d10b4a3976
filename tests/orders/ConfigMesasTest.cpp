// The table map editor offscreen: dragging and sizing tables with the pointer, typed values,
// naming a table by a key, saving as a whole (a refused write keeps the old map and the window),
// the menu right, and pictures at the stations' screen sizes.
#include "fixtures/Fixtures.h"
#include "fixtures/NombreTamano.h"
#include "../session/RevisionTactil.h"
#include "../session/SesionPrueba.h"

#include "app/Servicios.h"
#include "orders/MapaMesas.h"
#include "orders/pantallas/DialogConfigMesas.h"
#include "session/RegistroPantallas.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

namespace {

// Drives a real DialogConfigMesas by finding its child widgets by object name and sending them
// clicks, keys and mouse events. SetUp stores a map of two zones and three tables, so a dialog
// constructed afterwards opens on it. Results are then read from three places: the widgets, the
// dialog's in-memory Logica() through Mesa, and the MESAS table through Guardadas. Widgets work in
// pixels while the map works in twips, 15 to a pixel, and many expected numbers are that
// conversion. Edits stay in memory until CommandGrabar is clicked, so comparing Guardadas before
// and after tells a saved change from an unsaved one.
class ConfigMesasTest : public PruebaConBase {
protected:
    // The base fixture comes first because the session and the stored map are built on top of it.
    void SetUp() override {
        PruebaConBase::SetUp();
        // Saving the map asks the right when it runs.
        SesionConDerechos({"Modificar Mesas"});
        std::vector<RegZona> zonas(2);
        zonas[0].Id = "0";
        zonas[0].Nombre = "Salón";
        zonas[1].Id = "1";
        zonas[1].Nombre = "Terraza";
        std::vector<RegMesa> mesas;
        // The order here fixes the indices used throughout: ButtonMesa_0 and Mesa(d, 0) are table
        // "1", index 1 is table "2", and index 2 is table "20", alone in zone 1. A position in the
        // list is therefore not the table's name.
        for (auto [id, zona, left] : std::vector<std::tuple<QString, int, double>>{{"1", 0, 1500}, {"2", 0, 4500}, {"20", 1, 1500}}) {
            RegMesa m;
            m.IdMesa = id;
            m.Zona = zona;
            m.Activa = true;
            LogicaConfigMesas::AsignarRectangulo(m, QRectF(left, 1500, 1500, 1500));
            mesas.push_back(m);
        }
        GuardarMapaMesas(db(), zonas, mesas);
    }
    // Ends the session that SetUp opened while the base fixture is still standing.
    void TearDown() override {
        CerrarUsuarioSesion();
        PruebaConBase::TearDown();
    }
    // Mouse events straight to the widget, in its own pixels.
    static void Raton(QWidget* w, QEvent::Type tipo, QPoint p, Qt::MouseButtons botones) {
        // Left is given as the button of the event even for moves; botones is the state of the
        // buttons after it, hence NoButton on a release. sendEvent delivers synchronously, so the
        // effects can be checked as soon as the call returns.
        QMouseEvent e(tipo, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::LeftButton, botones, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    // A drag given in the widget's pixels where it starts; each event is placed relative to
    // where the widget is by then, as the pointer would be.
    static void Arrastrar(QWidget* w, QPoint desde, QPoint hasta) {
        // Both ends are fixed in the parent's coordinates before the press, since the widget's own
        // origin shifts as it follows the drag. From {10, 10} to {30, 40} on a table at (300, 100)
        // this gives (310, 110) and (330, 140), with the halfway move at (320, 125).
        const QPoint inicio = w->mapToParent(desde), fin = w->mapToParent(hasta);
        Raton(w, QEvent::MouseButtonPress, desde, Qt::LeftButton);
        Raton(w, QEvent::MouseMove, w->mapFromParent(inicio + (fin - inicio) / 2), Qt::LeftButton);
        Raton(w, QEvent::MouseMove, w->mapFromParent(fin), Qt::LeftButton);
        Raton(w, QEvent::MouseButtonRelease, w->mapFromParent(fin), Qt::NoButton);
    }
    // Gives one line per stored table as id@zone left,top widthxheight, ordered by id so that
    // lists compare directly. The column posicionY holds the left edge and posicionX the top,
    // which is why they are read in that order: table "2" comes out as "2@0 4500,1500 1500x1500".
    QStringList Guardadas() {
        QStringList l;
        for (auto rs = db().Query("SELECT idMesa, Zona, posicionX, posicionY, ancho, Alto FROM MESAS ORDER BY idMesa"); !rs.Eof(); rs.MoveNext())
            l << QStringLiteral("%1@%2 %3,%4 %5x%6")
                     .arg(rs.Texto("idMesa")).arg(rs.Entero("Zona")).arg(rs.Real("posicionY")).arg(rs.Real("posicionX"))
                     .arg(rs.Real("ancho")).arg(rs.Real("Alto"));
        return l;
    }
    // Reads the rectangle from the dialog's working map, in twips, and so sees edits that are not
    // saved yet.
    QRectF Mesa(const DialogConfigMesas& d, int i) { return LogicaConfigMesas::Rectangulo(d.Logica().MesasMapa.at(i)); }
};

TEST_F(ConfigMesasTest, OpensWithTheStoredMapAndShowsZoneZero) {
    DialogConfigMesas d;
    d.show();
    // Handles the events pending after show, so that geometry and visibility are settled before
    // they are checked.
    QApplication::processEvents();
    EXPECT_EQ(d.findChild<QPushButton*>("ButtonZona_0")->text(), "Salón");
    EXPECT_EQ(d.findChild<QPushButton*>("ButtonZona_1")->text(), "Terraza");
    EXPECT_TRUE(d.findChild<QPushButton*>("ButtonMesa_0")->isVisible());
    EXPECT_FALSE(d.findChild<QPushButton*>("ButtonMesa_2")->isVisible());
    // 1500 twips are 100 pixels.
    EXPECT_EQ(d.findChild<QPushButton*>("ButtonMesa_1")->geometry(), QRect(300, 100, 100, 100));
    // Changing zone swaps which tables are visible and loads the zone's name into its edit box.
    d.findChild<QPushButton*>("ButtonZona_1")->click();
    EXPECT_FALSE(d.findChild<QPushButton*>("ButtonMesa_0")->isVisible());
    EXPECT_TRUE(d.findChild<QPushButton*>("ButtonMesa_2")->isVisible());
    EXPECT_EQ(d.findChild<QLineEdit*>("TextNombrePiso")->text(), "Terraza");
}

TEST_F(ConfigMesasTest, DraggingATableMovesItAndStopsAtTheCanvasTopLeft) {
    DialogConfigMesas d;
    d.show();
    QApplication::processEvents();
    auto* mesa = d.findChild<QPushButton*>("ButtonMesa_1");
    Arrastrar(mesa, {10, 10}, {30, 40});
    // The pointer travels 20 pixels right and 30 down, which is 300 and 450 twips at 15 per pixel;
    // the size must not change.
    EXPECT_EQ(Mesa(d, 1), QRectF(4500 + 300, 1500 + 450, 1500, 1500));
    EXPECT_EQ(mesa->geometry(), QRect(320, 130, 100, 100));
    // The boxes show the position in twips, not pixels: 4500 + 300 and 1500 + 450. Dragging has
    // also selected the table, so its name and handles appear below.
    EXPECT_EQ(d.findChild<QLineEdit*>("TxtX")->text(), "4800");
    EXPECT_EQ(d.findChild<QLineEdit*>("TxtY")->text(), "1950");
    EXPECT_EQ(d.findChild<QLineEdit*>("TextNombreMesa")->text(), "2");
    EXPECT_TRUE(d.findChild<QWidget*>("ComTamDer")->isVisible());
    // Handles lie just outside the corners.
    EXPECT_EQ(d.findChild<QWidget*>("ComTamDer")->pos(), mesa->geometry().bottomRight() + QPoint(1, 1));
    // Moves by (-550, -450) pixels from (320, 130), which would put the corner at (-230, -320);
    // both coordinates are held at zero.
    Arrastrar(mesa, {50, 50}, {-500, -400});
    EXPECT_EQ(Mesa(d, 1).topLeft(), QPointF(0, 0));
    // Movement without a press does nothing.
    Raton(mesa, QEvent::MouseMove, {90, 90}, Qt::NoButton);
    EXPECT_EQ(Mesa(d, 1).topLeft(), QPointF(0, 0));
}

TEST_F(ConfigMesasTest, DroppingACornerHandleResizesTheSelectedTable) {
    DialogConfigMesas d;
    d.show();
    QApplication::processEvents();
    auto* mesa = d.findChild<QPushButton*>("ButtonMesa_0");
    // A press and release on the same spot selects the table without moving it, which brings up
    // the handles for the resize.
    Raton(mesa, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
    Raton(mesa, QEvent::MouseButtonRelease, {5, 5}, Qt::NoButton);
    const QRectF antes = Mesa(d, 0);
    auto* lienzo = d.findChild<QWidget*>("PictureZona");
    auto* der = d.findChild<QWidget*>("ComTamDer");
    const QPoint centro(der->width() / 2, der->height() / 2);
    const QPoint destino(250, 220);  // pixels on the canvas
    // Arrastrar takes points in the dragged widget's own pixels, so the canvas point is translated
    // to the handle's coordinates first.
    Arrastrar(der, centro, der->mapFrom(lienzo, destino));
    // The expected rectangle comes from the same logic function, fed the drop point in twips:
    // (250, 220) becomes (3750, 3300). The next two checks are independent of it: the opposite
    // corner stays fixed and the table really grows.
    const QRectF esperada = LogicaConfigMesas::Redimensionar(antes, LogicaConfigMesas::ComTamDer, QPointF(destino) * 15,
                                                             DialogConfigMesas::kLadoManija);
    EXPECT_EQ(esperada.topLeft(), antes.topLeft());
    EXPECT_GT(esperada.width(), antes.width());
    EXPECT_EQ(Mesa(d, 0), esperada);
    // The handle must end at the corner of the resized table, not where the pointer dropped it.
    EXPECT_EQ(mesa->geometry().bottomRight() + QPoint(1, 1), der->pos());
    EXPECT_EQ(d.findChild<QLineEdit*>("TxtAncho")->text(), QString::number(esperada.width()));

    // A drop off the canvas changes nothing.
    auto* izq = d.findChild<QWidget*>("ComTamIzq");
    Arrastrar(izq, {2, 2}, izq->mapFrom(&d, QPoint(d.width() - 5, d.height() - 5)));
    EXPECT_EQ(Mesa(d, 0), esperada);
}

TEST_F(ConfigMesasTest, TypedSizesAndKeysOnATable) {
    DialogConfigMesas d;
    d.show();
    QApplication::processEvents();
    auto* mesa = d.findChild<QPushButton*>("ButtonMesa_0");
    Raton(mesa, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
    Raton(mesa, QEvent::MouseButtonRelease, {5, 5}, Qt::NoButton);
    auto* ancho = d.findChild<QLineEdit*>("TxtAncho");
    ancho->clear();
    // Typing goes through the box's key handling: the letter is dropped and the point becomes a
    // decimal comma.
    QTest::keyClicks(ancho, "3a0.5");
    EXPECT_EQ(ancho->text(), "30,5");
    ancho->clear();
    QTest::keyClicks(ancho, "3000");
    // Return applies the typed width to the selected table; 3000 twips show as 200 pixels.
    QTest::keyClick(ancho, Qt::Key_Return);
    EXPECT_EQ(Mesa(d, 0).width(), 3000);
    EXPECT_EQ(mesa->width(), 200);
    // setText bypasses the key handling and leaves a lone comma, which is no number, so Return
    // must keep the previous width.
    ancho->setText(",");
    QTest::keyClick(ancho, Qt::Key_Return);
    EXPECT_EQ(Mesa(d, 0).width(), 3000);
    // A character typed on the table starts its new name.
    QTest::keyClick(mesa, Qt::Key_7);
    EXPECT_EQ(d.Logica().MesasMapa[0].IdMesa, "7");
    EXPECT_EQ(mesa->text(), "7");
    // The name box already holds "7" from the key typed on the table, so this appends to it, and
    // the map follows without Return.
    QTest::keyClicks(d.findChild<QLineEdit*>("TextNombreMesa"), "5");
    EXPECT_EQ(d.Logica().MesasMapa[0].IdMesa, "75");
}

TEST_F(ConfigMesasTest, SavingStoresTheEditedMapAndCloses) {
    auto d = std::make_unique<DialogConfigMesas>();
    d->show();
    QApplication::processEvents();
    Arrastrar(d->findChild<QPushButton*>("ButtonMesa_0"), {10, 10}, {20, 10});
    d->findChild<QPushButton*>("BtnDelMesa")->click();  // the dragged table is the selected one
    d->findChild<QLineEdit*>("TextFilas")->setText("1");
    d->findChild<QLineEdit*>("TextColumnas")->setText("2");
    d->findChild<QLineEdit*>("TextMesaInicial")->setText("31");
    // The zone is chosen before the grid is made because the grid goes into the zone on view.
    d->findChild<QPushButton*>("ButtonZona_1")->click();
    d->findChild<QPushButton*>("BtnCuadricula")->click();
    d->findChild<QPushButton*>("CommandGrabar")->click();
    EXPECT_EQ(respondedor().Textos(), QStringList{"El mapa se ha guardado correctamente"});
    EXPECT_FALSE(d->isVisible());
    // Table "1" was deleted, and the grid replaced "20" in zone 1. One row by two columns divides
    // the canvas of 9000 by 7500 twips (600 by 500 pixels) into tables of 4500 by 7500, numbered
    // from 31. Table "2" in the other zone is untouched.
    EXPECT_EQ(Guardadas(), (QStringList{"2@0 4500,1500 1500x1500", "31@1 0,0 4500x7500", "32@1 4500,0 4500x7500"}));
}

TEST_F(ConfigMesasTest, ARepeatedTableNameIsNotSaved) {
    DialogConfigMesas d;
    d.show();
    QApplication::processEvents();
    const QStringList antes = Guardadas();
    d.findChild<QPushButton*>("BtnAdMesa")->click();  // named as table 0: "1" twice
    d.findChild<QPushButton*>("CommandGrabar")->click();
    // An assertion rather than an expectation, because the next line indexes the first message.
    ASSERT_EQ(respondedor().Textos().size(), 1);
    EXPECT_TRUE(respondedor().Textos()[0].contains("repetida"));
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(Guardadas(), antes);
}

TEST_F(ConfigMesasTest, ARefusedWriteKeepsTheOldMapAndTheWindow) {
    DialogConfigMesas d;
    d.show();
    QApplication::processEvents();
    const QStringList antes = Guardadas();
    Arrastrar(d.findChild<QPushButton*>("ButtonMesa_1"), {10, 10}, {60, 10});
    // Refuses just the row of table "20"; the rows of "1" and "2" would be accepted. Finding the
    // old map intact afterwards shows that the save is undone as a whole, zones included.
    RechazarEscrituras("MESAS", "INSERT", "NEW.idMesa = '20'");
    d.findChild<QPushButton*>("CommandGrabar")->click();
    EXPECT_EQ(Guardadas(), antes);
    EXPECT_EQ(DAO_Zonas(db()).ListaZonas().size(), 2u);
    EXPECT_TRUE(d.isVisible());
    ASSERT_EQ(respondedor().Textos().size(), 1);
    EXPECT_FALSE(respondedor().Textos()[0].contains("correctamente"));
    // The edits are still there to save again.
    EXPECT_EQ(Mesa(d, 1).left(), 4500 + 750);
}

TEST_F(ConfigMesasTest, ClosingWithoutSavingLeavesTheMap) {
    const QStringList antes = Guardadas();
    {
        // The inner scope destroys the dialog before the map is read again, so a write made while
        // closing or destroying it would be noticed too.
        DialogConfigMesas d;
        d.show();
        QApplication::processEvents();
        d.findChild<QPushButton*>("cmdEliminarZona")->click();
        d.findChild<QPushButton*>("BtnAdMesa")->click();
        d.close();
    }
    EXPECT_EQ(Guardadas(), antes);
}

TEST_F(ConfigMesasTest, GridWithBadValuesShowsTheMessageAndChangesNothing) {
    DialogConfigMesas d;
    d.show();
    QApplication::processEvents();
    // Zero rows is a readable number but makes no grid; it gets the general message, and the three
    // tables stay as they were.
    d.findChild<QLineEdit*>("TextFilas")->setText("0");
    d.findChild<QLineEdit*>("TextColumnas")->setText("3");
    d.findChild<QPushButton*>("BtnCuadricula")->click();
    EXPECT_EQ(respondedor().Textos(), QStringList{"Hay una insconsistencia en los datos suministrados"});
    EXPECT_EQ(d.Logica().MesasMapa.size(), 3u);
}

// What the grid and size boxes refuse is told naming the box, and nothing of the map changes.
TEST_F(ConfigMesasTest, HostileValuesInTheNumberBoxesAreRefusedNamingTheBox) {
    // caja is the object name of the box, texto what is put in it, and campo the label with which
    // the message must start.
    struct Caso { const char* caja; const char* texto; const char* campo; };
    // The literal "5\x01" "0" is split because a hexadecimal escape takes every hex digit that
    // follows; joined, it would read as the single character 0x10 instead of a control character
    // and a zero.
    const std::vector<Caso> casos{{"TextFilas", "1e300", "Filas"},          {"TextColumnas", "-5", "Columnas"},
                                  {"TextMesaInicial", "NaN", "Mesa Inicial"}, {"TextFilas", "5\x01" "0", "Filas"},
                                  {"TextMesaInicial", "1.000", "Mesa Inicial"}, {"TxtAncho", "-5", "Ancho"},
                                  {"TxtX", "900.000.000.000.000", "Eje x"},     {"TxtAlto", "Inf", "Alto"}};
    DialogConfigMesas d;
    d.show();
    QApplication::processEvents();
    auto* mesa = d.findChild<QPushButton*>("ButtonMesa_0");
    // The position and size boxes act on the selected table, so one is selected before the Txt
    // cases run.
    Raton(mesa, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
    Raton(mesa, QEvent::MouseButtonRelease, {5, 5}, Qt::NoButton);
    const QRectF antes = Mesa(d, 0);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caja);
        // Puts good values back in the grid boxes on each round, so the box under test is the sole
        // reason for a refusal.
        for (const char* n : {"TextFilas", "TextColumnas", "TextMesaInicial"}) d.findChild<QLineEdit*>(n)->setText("2");
        auto* caja = d.findChild<QLineEdit*>(c.caja);
        caja->setText(QString::fromLatin1(c.texto));
        // Earlier messages are cleared so that the count of one below belongs to this case alone.
        respondedor().registros.clear();
        // The boxes named Text... belong to the grid and are read when its button is clicked; the
        // Txt... ones are applied with Return.
        if (QByteArray(c.caja).startsWith("Text")) d.findChild<QPushButton*>("BtnCuadricula")->click();
        else QTest::keyClick(caja, Qt::Key_Return);
        ASSERT_EQ(respondedor().Textos().size(), 1);
        EXPECT_TRUE(respondedor().Textos()[0].startsWith(QString::fromUtf8(c.campo) + u':')) << respondedor().Textos()[0].toStdString();
        EXPECT_EQ(d.Logica().MesasMapa.size(), 3u);
        EXPECT_EQ(Mesa(d, 0), antes);
    }
}

TEST_F(ConfigMesasTest, ZonePictureIsKeptStretchedToTheCanvas) {
    // The picture is 3 to 1 while the canvas is 6 to 5, so the 600 by 500 size checked below shows
    // that the proportions are not kept.
    QImage imagen(60, 20, QImage::Format_RGB32);
    imagen.fill(Qt::green);
    const QString archivo = dir_.filePath("zona.png");
    ASSERT_TRUE(imagen.save(archivo));
    DialogConfigMesas d;
    // Stands in for the file chooser, so the test gets its path without a user. The lambda holds
    // archivo by reference, which works because archivo is declared before the dialog and outlives
    // it.
    d.ElegirArchivo = [&](const QString&) { return archivo; };
    d.show();
    QApplication::processEvents();
    d.findChild<QPushButton*>("cmdAgregarZona")->click();
    ASSERT_EQ(d.Logica().ZonasMapa.size(), 3u);
    EXPECT_EQ(d.Logica().ZonasMapa[2].Nombre, "Zona 3");
    EXPECT_TRUE(d.Logica().ZonasMapa[2].TieneImagen);
    EXPECT_EQ(d.Logica().ZonasMapa[2].Imagen.size(), QSize(600, 500));
    EXPECT_EQ(d.findChild<QPushButton*>("ButtonZona_2")->text(), "Zona 3");
    d.findChild<QPushButton*>("CommandGrabar")->click();
    // Read back through the DAO, so this checks that the picture reached the database and not just
    // the working map.
    EXPECT_TRUE(DAO_Zonas(db()).ListaZonas().at(2).TieneImagen);
}

TEST_F(ConfigMesasTest, OpensFromTheMenuOnlyWithItsRight) {
    RegistrarPantallas();
    auto& r = RegistroPantallas::Global();
    SesionConDerechos({"Modificar Mesas"});
    EXPECT_TRUE(r.Abrir(QString::fromUtf8("Configuración de Mesas")));
    EXPECT_NE(r.Abierta(QString::fromUtf8("Configuración de Mesas")), nullptr);
    // Closes the screen opened with the right, so the refusal below is tested with nothing left
    // open.
    r.CerrarTodas();
    SesionConDerechos({});
    EXPECT_FALSE(r.Abrir(QString::fromUtf8("Configuración de Mesas")));
}

// Adds a screen size as parameter to the same fixture, so each capture starts from the same stored
// map and session.
class CapturaConfigMesas : public ConfigMesasTest, public ::testing::WithParamInterface<QSize> {};

TEST_P(CapturaConfigMesas, EditingTheMap) {
    DialogConfigMesas d;
    d.resize(GetParam());
    d.show();
    QApplication::processEvents();
    auto* mesa = d.findChild<QPushButton*>("ButtonMesa_1");
    // Selecting a table makes its handles part of the touch check and of the picture.
    Raton(mesa, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
    Raton(mesa, QEvent::MouseButtonRelease, {5, 5}, Qt::NoButton);
    QApplication::processEvents();
    // A layout whose minimum size exceeds the request would make the window larger than the
    // screen, so the resulting size is checked too.
    EXPECT_LE(d.width(), GetParam().width());
    EXPECT_LE(d.height(), GetParam().height());
    // Comparing the joined list with an empty string makes a failure print the problems
    // themselves.
    EXPECT_EQ(ProblemasTactiles(&d).join(u'\n').toStdString(), "");
    EXPECT_TRUE(GuardarCaptura(&d, QString("configmesas-%1x%2.png").arg(GetParam().width()).arg(GetParam().height())));
}

// Runs the capture once per size; NombreTamano supplies the name of each case.
INSTANTIATE_TEST_SUITE_P(Pantallas, CapturaConfigMesas, ::testing::Values(QSize(1024, 768), QSize(1366, 768)), NombreTamano);

} // namespace
