// Window helpers: wheel scrolling, event interception, dragging, pointer placing, tray
// icon, background pictures and the clock.
#include "controls/ArrastreControles.h"
#include "controls/CtlReloj.h"
#include "controls/Comun.h"
#include "controls/EncuadreVentana.h"
#include "controls/MotorSubclase.h"
#include "controls/cDragMagnetic.h"
#include "controls/clasBackGround.h"
#include "controls/clsMW.h"
#include "controls/clsSystray.h"

#include "fixtures/Fixtures.h"
#include "base/Reloj.h"
#include "session/PantallaEstacion.h"

#include <QApplication>
#include <QHBoxLayout>
#include <functional>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QWheelEvent>
#include "ImpresionQt.h"

#include <gtest/gtest.h>

namespace {
// Sends one wheel event directly to the widget, with a vertical turn in which 120 is one notch.
// Delivery is synchronous, so the scroll position can be checked on the next line. For a table the
// target has to be its viewport, where wheel events arrive.
void Rueda(QWidget* w, int delta) {
    QWheelEvent e(QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}
} // namespace

class Ventanas : public PruebaConBase {};

TEST_F(Ventanas, WheelScrollsOneRowPerNotch) {
    // A hundred rows in 150 pixels leave room to scroll, and the table scrolls by item, so the
    // bar's value counts rows.
    QTableWidget t(100, 2);
    t.resize(200, 150);
    t.show();
    // Created on the heap so that it can be destroyed while the grid is still alive.
    auto* mw = new clsMW(&t);
    mw->InitMouseWheel(&t);
    EXPECT_EQ(t.verticalScrollBar()->value(), 0);
    Rueda(t.viewport(), -120);  // towards the user: one row down
    EXPECT_EQ(t.verticalScrollBar()->value(), 1);
    Rueda(t.viewport(), -360);  // several notches in one event: still one row
    EXPECT_EQ(t.verticalScrollBar()->value(), 2);
    // The notches beyond the first in the previous event were not kept, so one notch up moves
    // straight back from 2 to 1.
    Rueda(t.viewport(), 120);
    EXPECT_EQ(t.verticalScrollBar()->value(), 1);
    Rueda(t.viewport(), -60);  // half a notch of a fine wheel waits for the other half
    EXPECT_EQ(t.verticalScrollBar()->value(), 1);
    Rueda(t.viewport(), -60);
    EXPECT_EQ(t.verticalScrollBar()->value(), 2);
    delete mw;  // the grid gets its own wheel handling back
    Rueda(t.viewport(), -120);
    // A single-row step would give 3. More than that shows that the grid again moves several rows
    // per notch, as Qt does by itself.
    EXPECT_GT(t.verticalScrollBar()->value(), 3);
}

// The first hook succeeds silently; the second on the same grid and the one on a null widget each
// report one message. The title names the routine of the interception engine that refused.
TEST_F(Ventanas, HookingTwiceOrNothingIsReported) {
    QTableWidget t(10, 1);
    clsMW mw;
    mw.InitMouseWheel(&t);
    mw.InitMouseWheel(&t);
    mw.InitMouseWheel(nullptr);
    ASSERT_EQ(respondedor().registros.size(), 2u);
    EXPECT_EQ(respondedor().registros[0].texto, "Window handle is already subclassed.");
    EXPECT_EQ(respondedor().registros[0].titulo, "Error in clsMW.ssc_Subclass");
    EXPECT_EQ(respondedor().registros[1].texto, "Invalid window handle.");
}

// Deleting an entry leaves a hole in the table, and the count keeps marking how far it has been
// used. A later addition fills the hole before the table grows, so 99 goes in with the count still
// at 3.
TEST_F(Ventanas, FilterTablesAddRemoveAndOverflow) {
    MotorSubclase::TablaFiltro t;
    QString error;
    for (int i = 1; i <= 3; ++i) ASSERT_TRUE(MotorSubclase::zAddMsg(i, t, &error));
    EXPECT_TRUE(MotorSubclase::zAddMsg(2, t, &error));  // already there: no change
    EXPECT_EQ(t.cuenta, 3);
    ASSERT_TRUE(MotorSubclase::zDelMsg(2, t, &error));
    EXPECT_FALSE(t.Contiene(2));
    EXPECT_EQ(t.cuenta, 3);  // the count is not lowered
    EXPECT_TRUE(MotorSubclase::zAddMsg(99, t, &error));  // takes the freed slot
    EXPECT_TRUE(t.Contiene(99));
    EXPECT_EQ(t.cuenta, 3);
    // Adds 4 to 32 after the three slots in use, which fills the 32 entries exactly.
    for (int i = 4; i <= MotorSubclase::MSG_ENTRIES; ++i) ASSERT_TRUE(MotorSubclase::zAddMsg(i, t, &error));
    EXPECT_FALSE(MotorSubclase::zAddMsg(100, t, &error));  // a 33rd message
    EXPECT_TRUE(error.startsWith("Message table overflow"));
    EXPECT_FALSE(t.Contiene(100));
    EXPECT_FALSE(MotorSubclase::zDelMsg(522, t, &error));
    // The number is written in hexadecimal: 522 is 20A.
    EXPECT_EQ(error, "Message &H20A not found in table");
    MotorSubclase::TablaFiltro todos;
    // Once the table stands for every message, 1234 is found without having been added, and adding
    // 7 changes nothing, so the count stays at 1.
    MotorSubclase::zAddMsg(MotorSubclase::ALL_MESSAGES, todos, &error);
    EXPECT_TRUE(todos.Contiene(1234));
    MotorSubclase::zAddMsg(7, todos, &error);
    EXPECT_EQ(todos.cuenta, 1);
}

// With Ambos the callback runs twice for one event, first with the flag true, before the widget
// handles it, and then with false. Events that were not registered do not reach the list.
TEST_F(Ventanas, InterceptionSeesBeforeAndAfterAndEndsWithTheWidget) {
    std::vector<std::pair<bool, int>> vistos;
    MotorSubclase motor("Prueba", [&](bool antes, bool&, QWidget*, QEvent* e, long&) {
        vistos.emplace_back(antes, static_cast<int>(e->type()));
    });
    auto* w = new QWidget;
    ASSERT_TRUE(motor.ssc_Subclass(w));
    motor.AgregarMensaje(w, QEvent::User, MotorSubclase::Ambos);
    QEvent e(QEvent::User);
    QApplication::sendEvent(w, &e);
    EXPECT_EQ(vistos, (std::vector<std::pair<bool, int>>{{true, QEvent::User}, {false, QEvent::User}}));
    // Destroying the widget ends its interception without a call to undo it.
    delete w;
    EXPECT_FALSE(motor.Interceptado(w));
}

// The free position is the cursor less the grab point, so a cursor at 215,105 puts the control at
// 210,100. An edge snaps when it is less than 10 from another's edge: a left edge at 209 goes to
// 200, one at 210 stays.
TEST(DragMagnetic, SnapsWithinTheLevelOnly) {
    cDragMagnetic::Paso p;
    p.agarre = {5, 5};
    p.presion = {0, 0};
    p.tamano = {50, 30};
    p.contenedor = {400, 300};
    p.otros = {QRect(200, 150, 60, 40)};
    // Keeps the container's edges out of the calculation, so the snaps seen here come from the
    // other control.
    p.magneticParent = false;
    struct Caso { QPoint cursor; std::optional<QPoint> destino; };
    // In the fourth case the left edge is at 142 and the right one at 192, 8 before the other's
    // left edge at 200, so the control moves to 150. An empty destination means that the drag has
    // not started and nothing should move.
    const std::vector<Caso> casos = {
        {{214, 105}, QPoint(200, 100)},  // left edge 9 from the other's left edge: snaps
        {{215, 105}, QPoint(210, 100)},  // 10 away: free
        {{155, 105}, QPoint(150, 100)},  // right edge exactly on the other's left edge
        {{5 + 142, 5 + 100}, QPoint(150, 100)},  // right edge 8 before the other's left edge
        {{4, 4}, std::nullopt},          // within 10 of the press point and no snap
    };
    for (const Caso& c : casos) {
        p.cursor = c.cursor;
        EXPECT_EQ(cDragMagnetic::CalcularPaso(p), c.destino) << c.cursor.x() << "," << c.cursor.y();
    }
}

TEST(DragMagnetic, WorkAreaHoldsAndParentSnaps) {
    cDragMagnetic::Paso p;
    p.agarre = {0, 0};
    p.presion = {100, 100};
    p.tamano = {50, 30};
    p.contenedor = {400, 300};
    p.onlyWorkArea = true;
    // The free position would be -20,290. The work area holds it at 0 on the left and at 270
    // below, the container's 300 less the control's 30.
    p.cursor = {-20, 290};
    EXPECT_EQ(cDragMagnetic::CalcularPaso(p), QPoint(0, 270));
    p.onlyWorkArea = false;
    // The left edge is 6 from the container's edge and snaps to 0. This relies on magneticParent
    // being on by default.
    p.cursor = {6, 150};
    EXPECT_EQ(cDragMagnetic::CalcularPaso(p), QPoint(0, 150));
    p.cursor = {345, 150};  // right edge 5 from the container's edge
    EXPECT_EQ(cDragMagnetic::CalcularPaso(p), QPoint(350, 150));
    // The same cursor now leaves the control at 345, which shows that the container's edge caused
    // the snap to 350.
    p.magneticParent = false;
    EXPECT_EQ(cDragMagnetic::CalcularPaso(p), QPoint(345, 150));
}

TEST_F(Ventanas, DraggingAWidgetRaisesDraginAndEndDrag) {
    QWidget contenedor;
    contenedor.resize(400, 300);
    auto* a = new QLabel("A", &contenedor);
    a->setGeometry(10, 10, 50, 30);
    contenedor.show();
    cDragMagnetic arrastre;
    // The text is a key that comes back with the signals, and the two numbers limit the part of
    // the control where a drag can begin.
    ASSERT_TRUE(arrastre.AddControl(a, "7", 20, 20));
    EXPECT_FALSE(arrastre.AddControl(a));  // twice: refused and reported
    QSignalSpy moviendo(&arrastre, &cDragMagnetic::Dragin), fin(&arrastre, &cDragMagnetic::EndDrag);
    QTest::mousePress(a, Qt::LeftButton, {}, QPoint(30, 25));  // outside the 20 x 20 grab area
    QTest::mouseMove(a, QPoint(100, 100));
    QTest::mouseRelease(a, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(moviendo.count() + fin.count(), 0);
    QTest::mousePress(a, Qt::LeftButton, {}, QPoint(5, 5));
    // This move carries the left button as held and its own global position, so the drag does not
    // depend on the real pointer.
    QMouseEvent mover(QEvent::MouseMove, QPointF(105, 65), a->mapToGlobal(QPointF(105, 65)), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(a, &mover);
    QTest::mouseRelease(a, Qt::LeftButton, {}, QPoint(105, 65));
    ASSERT_EQ(moviendo.count(), 1);
    ASSERT_EQ(fin.count(), 1);
    EXPECT_EQ(fin.at(0).at(1).toString(), "7");
    // The cursor moved by 100,60 from the press at 5,5, so the control goes from 10,10 to 110,70.
    // No edge is near enough to snap, and the release does not move it further.
    EXPECT_EQ(a->pos(), QPoint(110, 70));
    EXPECT_EQ(fin.at(0).at(2).toDouble(), 110.0);
}

// A control past the right or lower edge is brought back by its own size: 300 less 50 gives 250,
// and 200 less 20 gives 180. One wider than the container ends with its right edge on the
// container's, so 400 in 300 gives -100.
TEST(DragHelpers, DropBackInsideTheContainer) {
    struct Caso { QRect control; QPoint destino; };
    const QSize contenedor(300, 200);
    for (const Caso& c : std::vector<Caso>{{{-13, 5, 50, 20}, {0, 5}},
                                           {{280, 190, 50, 20}, {250, 180}},
                                           {{10, 10, 50, 20}, {10, 10}},
                                           {{-5, -5, 400, 20}, {-100, 0}}})
        EXPECT_EQ(ArrastreControl::DentroDelContenedor(c.control, contenedor), c.destino);
}

TEST(DragHelpers, LeftButtonDragsAndFirstBindingStays) {
    QWidget contenedor;
    contenedor.resize(300, 200);
    auto* pic = new QWidget(&contenedor);
    auto* otro = new QWidget(&contenedor);
    pic->setGeometry(20, 20, 40, 40);
    otro->setGeometry(100, 100, 40, 40);
    contenedor.show();
    clsPicDrag drag;
    drag.Class_Init(pic);
    // A second binding is ignored, so the next drag on this widget must leave it at 100,100.
    drag.Class_Init(otro);
    QTest::mousePress(otro, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(otro, QPoint(25, 25));
    EXPECT_EQ(otro->pos(), QPoint(100, 100));
    QTest::mouseRelease(otro, Qt::LeftButton, {}, QPoint(25, 25));
    QTest::mousePress(pic, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_FALSE(drag.Arrastrando());
    QTest::mouseRelease(pic, Qt::RightButton, {}, QPoint(5, 5));
    drag.setLimitarArea(true);
    QTest::mousePress(pic, Qt::LeftButton, {}, QPoint(5, 5));
    QMouseEvent mover(QEvent::MouseMove, QPointF(-30, 5), pic->mapToGlobal(QPointF(-30, 5)), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pic, &mover);
    // The cursor went 35 to the left, from 5 to -30, so the widget goes from 20 to -15. The limit
    // does not act during the drag; the release is what brings it back to 0.
    EXPECT_EQ(pic->pos(), QPoint(-15, 20));
    QTest::mouseRelease(pic, Qt::LeftButton, {}, QPoint(-30, 5));
    EXPECT_EQ(pic->pos(), QPoint(0, 20));
}

// The points lie one pixel inside the edges, so the pointer lands on the control and not beside
// it. Letters work in either case and either order, and an empty or unknown code gives the centre:
// 100 plus half of 41, rounded down, is 120.
TEST(MoverCursorControl, PointsOfTheCodes) {
    const QRect r(100, 50, 41, 20);  // left 100, top 50, right 141, bottom 70
    struct Caso { QString codigo; QPoint punto; };
    for (const Caso& c : std::vector<Caso>{{"T", {120, 51}}, {"B", {120, 69}}, {"L", {101, 60}}, {"R", {140, 60}},
                                           {"tl", {101, 51}}, {"LT", {101, 51}}, {"BL", {101, 69}},
                                           {"TR", {140, 51}}, {"rb", {140, 69}}, {"", {120, 60}}, {"X", {120, 60}}})
        EXPECT_EQ(Module2::PuntoPosicion(r, c.codigo), c.punto) << c.codigo.toStdString();
}

TEST(clsSystray, IconMaskAndNotificationValues) {
    QImage img(16, 16, QImage::Format_RGB32);
    img.fill(QColor(255, 0, 255));
    img.setPixel(8, 8, qRgb(0, 0, 0));
    // An invalid colour means that no colour is made transparent, so the corner stays opaque.
    const QImage opaco = clsSystray::ConstruirIcono(img, QColor());
    EXPECT_EQ(opaco.size(), QSize(32, 32));
    EXPECT_EQ(qAlpha(opaco.pixel(0, 0)), 255);
    const QImage hueco = clsSystray::ConstruirIcono(img, QColor(255, 0, 255));
    EXPECT_EQ(qAlpha(hueco.pixel(0, 0)), 0);
    // The icon is twice the size of the picture, so the black pixel at 8,8 is found at 16,16. It
    // differs from the mask colour and stays opaque.
    EXPECT_EQ(qAlpha(hueco.pixel(16, 16)), 255);

    clsSystray bandeja;
    QWidget ventana;
    bandeja.Init(&ventana, "Control Tablet Tessmar");  // no notification area offscreen: nothing happens
    bandeja.SetIcon(QPixmap(16, 16), "Conectando");
    // The text passed to SetIcon is not taken over, because no icon was placed.
    EXPECT_EQ(bandeja.TooltipText(), "Control Tablet Tessmar");
    QSignalSpy izq(&bandeja, &clsSystray::LeftClick), der(&bandeja, &clsSystray::RightClick),
        doble(&bandeja, &clsSystray::singleClick), globo(&bandeja, &clsSystray::BalloonClicked);
    for (int v : {514, 517, 515, 7695, 512, 0}) bandeja.MouseMove(0, v);
    // Six values go in and the four spies together must count four signals. The sum does not tell
    // which value raised which signal.
    EXPECT_EQ(izq.count() + der.count() + doble.count() + globo.count(), 4);
    bandeja.delIcon();
    // A second removal, with no icon left, must be accepted.
    bandeja.delIcon();
}

TEST(clasBackGround, FitCentreAndMargin) {
    // The picture is first fitted to the area, 300 by 150, and then the margin of 32 is taken from
    // both sizes, giving 268 by 118. Centring that leaves 16 at the side and 91 above. The margin
    // is thus a total, half of it on each side.
    EXPECT_EQ(clasBackGround::RectanguloAjustado({400, 200}, {300, 300}, 32), QRect(16, 91, 268, 118));
    // A picture smaller than the area is enlarged to fill it, while the centred rectangle below
    // keeps its own size.
    EXPECT_EQ(clasBackGround::RectanguloAjustado({100, 100}, {250, 250}, 0), QRect(0, 0, 250, 250));
    EXPECT_EQ(clasBackGround::RectanguloAjustado({}, {250, 250}, 0), QRect());
    EXPECT_EQ(clasBackGround::RectanguloCentrado({100, 50}, {300, 300}), QRect(100, 125, 100, 50));
}

TEST(clasBackGround, RefreshPaintsAndWithoutPictureClears) {
    QLabel destino;
    destino.resize(300, 300);
    QImage rojo(400, 200, QImage::Format_RGB32);
    rojo.fill(Qt::red);
    clasBackGround fondo;
    fondo.setForm(&destino);
    fondo.setImagen(rojo);
    fondo.setScaleMargin(32);
    fondo.Refresh();
    const QImage pintado = destino.pixmap().toImage();
    EXPECT_EQ(QColor(pintado.pixel(150, 150)), QColor(Qt::red));
    // With these sizes the picture starts at row 91, so row 40 lies above it and must show the
    // background.
    EXPECT_NE(QColor(pintado.pixel(150, 40)), QColor(Qt::red));
    fondo.setImagen(QImage());
    // Refreshing without a picture must wipe the old one, not leave it on the label.
    fondo.Refresh();
    EXPECT_NE(QColor(destino.pixmap().toImage().pixel(150, 150)), QColor(Qt::red));
    clasBackGround sinDestino;
    sinDestino.Refresh();  // no target: nothing happens
}

TEST(ScaleImage, ZoomRule) {
    // A picture without width gives a null rectangle, which avoids dividing by zero in the scale.
    EXPECT_TRUE(ScaleImage::Rectangulo({0, 10}, {100, 100}).isNull());
    const QRectF r = ScaleImage::Rectangulo({50, 100}, {400, 200});  // portrait inside a wide box
    // The expected height is about 404, more than the box's 200, so the rectangle runs over the
    // box instead of fitting inside it.
    EXPECT_NEAR(r.height(), 400 / 0.99, 0.01);
    QLabel caja;
    caja.resize(100, 100);
    ScaleImage::Establecer_Imagen(&caja, QImage());
    EXPECT_TRUE(caja.pixmap().isNull());
}

TEST(CtlReloj, ShowsHintThenTheSetTimeAndStops) {
    // The time is fixed before the clock is created, so the text it shows can be compared exactly.
    Reloj::Fijar(QDateTime(QDate(2024, 3, 5), QTime(15, 5, 4)));
    CtlReloj reloj;
    EXPECT_EQ(reloj.Caption(), "Hora actual");
    // The hint stays until the timer first fires. Waiting in steps of 100 ms lets the event loop
    // run it, for 3 seconds at most, and ends as soon as the time appears.
    for (int i = 0; i < 30 && reloj.Caption() != "15:05:04"; ++i) QTest::qWait(100);
    EXPECT_EQ(reloj.Caption(), "15:05:04");
    reloj.CambiarEstado();
    EXPECT_FALSE(reloj.Estado());
    EXPECT_FALSE(reloj.Timer1->isActive());
    reloj.CambiarEstado();
    EXPECT_TRUE(reloj.Estado());
    QSignalSpy click(&reloj, &CtlReloj::ClickPersonal);
    // The click lands on the inner time label, and the control must pass it on as its own signal.
    QTest::mouseClick(reloj.TxtHora, Qt::LeftButton);
    EXPECT_EQ(click.count(), 1);
    // The fixed time is shared through static calls, so it is released to keep it from reaching
    // other tests.
    Reloj::Liberar();
}

// A window that grew while shown comes back on the screen: moved left or up no more than it must,
// never narrower than its layout needs (a squeezed window cuts its own texts), and a window wider
// than the screen keeps its left side on it.
TEST(MantenerEnPantalla, MovesTheWindowBackAndNeverSqueezesItsLayout) {
    // The widths in the cases are chosen for this screen: 600 fits in 1024 and 1100 does not. The
    // object stays alive for the whole test.
    const PantallaEstacion estacion(QSize(1024, 768));
    ASSERT_TRUE(estacion.Error().isEmpty()) << estacion.Error().toStdString();
    struct Caso {
        const char* nombre;
        QPoint posicion;
        int anchoLayout;
        // Where the window's left side ends, given the screen's free area less its borders.
        std::function<int(const QRect&)> izquierda;
    };
    // In Qt the right side of a rectangle is its last pixel, so a window 600 wide that ends there
    // starts 599 before it.
    const Caso casos[] = {
        {"fits where it stands", {100, 50}, 600, [](const QRect&) { return 100; }},
        {"grew past the right edge", {900, 50}, 600, [](const QRect& a) { return a.right() - 599; }},
        {"wider than the screen", {300, 50}, 1100, [](const QRect& a) { return a.left(); }},
    };
    for (const auto& c : casos) {
        QWidget w;
        auto* l = new QHBoxLayout(&w);
        // Without margins the layout's minimum size is exactly the panel's, and the expected width
        // can be the plain number of the case.
        l->setContentsMargins(0, 0, 0, 0);
        auto* panel = new QLabel(&w);
        panel->setMinimumSize(c.anchoLayout, 300);
        l->addWidget(panel);
        // The window is given less room than its layout needs, so showing it makes it grow from
        // this position.
        w.setGeometry(QRect(c.posicion, QSize(100, 100)));
        w.show();
        // Lets the pending layout and resize events run, so the helper sees the grown size.
        QApplication::processEvents();
        controles::MantenerEnPantalla(&w);
        // The top stays at 50 because 50 plus 300 fits the height of the screen; the move is
        // sideways alone.
        EXPECT_EQ(w.geometry(), QRect(c.izquierda(controles::AreaDisponible(w)), 50, c.anchoLayout, 300)) << c.nombre;
        EXPECT_GE(w.width(), l->totalMinimumSize().width()) << c.nombre;
    }
}
