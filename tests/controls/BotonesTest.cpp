// The general button's kinds, the flat button's layout, colours and clicks, the keypad.
#include "controls/BtnGeneral.h"
#include "controls/PlintorButton.h"
#include "controls/xcKeypad.h"
#include "controls/Comun.h"

#include <QSignalSpy>
#include <QTest>
#include "ImpresionQt.h"

#include <gtest/gtest.h>

// Checks the general button, the flat button and the keypad, partly through static functions that
// compute icons, layout, colours and link targets without drawing. The rest sends mouse and key
// events to real widgets and counts the signals that come out. The expected positions and counts
// are exact, so a change in a margin or in the moment a click is raised shows up here.
TEST(BtnGeneral, KindGivesIconAndDefaultCaption) {
    struct Caso { int tipo; QString caption; QString mostrado; bool icono; };
    // Kinds 4, 6 and 7 have an icon but no caption of their own, and kinds outside 0 to 8 have
    // neither. A caption given by the caller wins in each case.
    const std::vector<Caso> casos = {
        {3, "", "Cerrar", true},          {3, "Salir", "Salir", true},
        {0, "", "Elminar", true},         {1, "", "Guardar", true},
        {2, "", "Aceptar", true},         {5, "", "Imprimir", true},
        {8, "", "Modificar", true},       {4, "", "", true},
        {6, "", "", true},                {7, "", "", true},
        {4, "Consultar", "Consultar", true}, {9, "", "", false},
        {-1, "Otro", "Otro", false},
    };
    for (const Caso& c : casos) {
        BtnGeneral b;
        b.setTipo(c.tipo);
        b.setCaption(c.caption);
        EXPECT_EQ(b.cmdGeneral->text(), c.mostrado) << c.tipo;
        EXPECT_EQ(!b.cmdGeneral->icon().isNull(), c.icono) << c.tipo;
    }
}

TEST(BtnGeneral, IconSizesFollowTheKinds) {
    // The position in the array is the kind.
    const QSize tam[9] = {{32, 28}, {32, 29}, {30, 30}, {30, 30}, {32, 28}, {32, 32}, {32, 32}, {32, 32}, {32, 28}};
    for (int t = 0; t < 9; ++t) EXPECT_EQ(BtnGeneral::IconoTipo(t).size(), tam[t]) << t;
}

TEST(BtnGeneral, EmptyCaptionRestoresDefaultAndSizeIsFixed) {
    BtnGeneral b;
    b.setTipo(1);
    b.setCaption("Grabar");
    // An empty caption does not blank the button; it brings back the default of its kind.
    b.setCaption("");
    EXPECT_EQ(b.cmdGeneral->text(), "Guardar");
    b.resize(200, 100);  // 3000 x 1500 twips
    // The requested size is dropped for 1600 x 800 twips. At 15 twips to the pixel that is about
    // 107 x 53 pixels.
    EXPECT_EQ(b.size(), QSize(controles::Px(1600), controles::Px(800)));
}

TEST(BtnGeneral, ClickOnlyWhileEnabled) {
    BtnGeneral b;
    QSignalSpy clicks(&b, &BtnGeneral::Click);
    // The events go to the inner button, and the outer control passes on its click, from the mouse
    // and from Return alike.
    QTest::mouseClick(b.cmdGeneral, Qt::LeftButton);
    QTest::keyClick(b.cmdGeneral, Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 2);
    b.setEnabledBoton(false);
    EXPECT_FALSE(b.Enabled());
    QTest::mouseClick(b.cmdGeneral, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 2);
}

TEST(PlintorButton, PictureAndCaptionLayoutByPosition) {
    // 100 x 60 surface, client (4, 4, 96, 56); picture 32 x 32, caption 40 x 12.
    const QSize s(100, 60), pic(32, 32), txt(40, 12);
    struct Caso { int pos; QRect imagen, texto; };
    // Picture and caption are centred as one block with 4 pixels between them. For position 0 the
    // block is 32 + 4 + 12 = 48 high, so it starts at (60 - 48) / 2 = 6 and the caption at 6 + 32
    // + 4 = 42. For position 1 it is 32 + 4 + 40 = 76 wide and starts at 12.
    const std::vector<Caso> casos = {
        {0, {34, 6, 32, 32}, {30, 42, 40, 12}},
        {1, {12, 14, 32, 32}, {48, 24, 40, 12}},
        {2, {56, 14, 32, 32}, {12, 24, 40, 12}},
        {3, {34, 22, 32, 32}, {30, 6, 40, 12}},
    };
    for (const Caso& c : casos) {
        const auto d = PlintorButton::Distribuir(s, true, pic, txt, true, c.pos);
        EXPECT_EQ(d.imagen, c.imagen) << c.pos;
        EXPECT_EQ(d.texto, c.texto) << c.pos;
    }
    // With no caption the picture alone is centred: (100 - 32) / 2 = 34 and (60 - 32) / 2 = 14.
    const auto soloImagen = PlintorButton::Distribuir(s, true, pic, {}, false, 1);
    EXPECT_EQ(soloImagen.imagen, QRect(34, 14, 32, 32));
    const auto fuera = PlintorButton::Distribuir(s, true, pic, txt, true, 7, QRect(1, 2, 3, 4));
    EXPECT_EQ(fuera.imagen, QRect(1, 2, 3, 4));  // keeps the last picture place
}

TEST(PlintorButton, DerivedHoverAndPressColours) {
    const QColor resaltado(51, 153, 255);
    // Each channel is raised by the same amount and stops at 255. Hover adds 100, so 51 becomes
    // 151; pressing adds 160, so 51 becomes 211 and 153 is cut to 255.
    EXPECT_EQ(PlintorButton::ColorDerivado(resaltado, PlintorButton::kIncrementoHover), QColor(151, 253, 255));
    EXPECT_EQ(PlintorButton::ColorDerivado(resaltado, PlintorButton::kIncrementoPresion), QColor(211, 255, 255));
}

TEST(PlintorButton, PictureSizeSetsDrawnSize) {
    PlintorButton b;
    QPixmap p(48, 40);
    b.setPicture(p);
    b.setPictureSize(0);
    EXPECT_EQ(QSize(b.PictureWidth(), b.PictureHeight()), QSize(16, 16));
    // Size 2 takes the picture's own measures; a button without a picture falls back to 32.
    b.setPictureSize(2);
    EXPECT_EQ(QSize(b.PictureWidth(), b.PictureHeight()), QSize(48, 40));
    PlintorButton sin;
    sin.setPictureSize(2);
    EXPECT_EQ(sin.PictureWidth(), 32);
}

TEST(PlintorButton, ClicksFromMouseAndKeys) {
    PlintorButton b;
    b.resize(80, 40);
    QSignalSpy click(&b, &PlintorButton::Click), arriba(&b, &PlintorButton::MouseUp), abajo(&b, &PlintorButton::MouseDown);
    QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(click.count(), 1);
    EXPECT_EQ(arriba.count(), 1);
    // Pressed inside, released outside: no click.
    QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(200, 10));
    EXPECT_EQ(click.count(), 1);
    // The right button neither presses nor clicks, yet reports down and up.
    QTest::mouseClick(&b, Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_EQ(click.count(), 1);
    // The three are the plain click, the press released outside and the right click.
    EXPECT_EQ(abajo.count(), 3);
    EXPECT_EQ(arriba.count(), 3);
    // Space clicks at the key-down, once however long it is held.
    QTest::keyPress(&b, Qt::Key_Space);
    EXPECT_TRUE(b.Pressed());
    // A second key-down with no release between, followed by an event flagged as auto-repeat.
    // Neither may click, so the count goes only from 1 to 2.
    QTest::keyPress(&b, Qt::Key_Space, {}, -1);
    QKeyEvent repeticion(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ", true);
    QApplication::sendEvent(&b, &repeticion);
    QTest::keyRelease(&b, Qt::Key_Space);
    EXPECT_FALSE(b.Pressed());
    EXPECT_EQ(click.count(), 2);
    QTest::keyClick(&b, Qt::Key_Return);
    EXPECT_EQ(click.count(), 3);
    EXPECT_FALSE(b.Pressed());
}

TEST(PlintorButton, LinksOnlyToMailAndWeb) {
    using D = PlintorButton::DestinoEnlace;
    // The mail prefix must match in lower case, and a scheme that is neither mail nor web leads
    // nowhere.
    EXPECT_EQ(PlintorButton::Destino("mailto:caja@ejemplo.co"), D::Correo);
    EXPECT_EQ(PlintorButton::Destino("https://ejemplo.co"), D::Navegador);
    EXPECT_EQ(PlintorButton::Destino(""), D::Ninguno);
    EXPECT_EQ(PlintorButton::Destino("file:///etc/passwd"), D::Ninguno);
    EXPECT_EQ(PlintorButton::Destino("MAILTO:caja@ejemplo.co"), D::Ninguno);  // not the exact prefix, not the web
}

TEST(PlintorButton, TinySizeGrowsToTenPixels) {
    PlintorButton b;
    // Shown first because Qt holds back the resize event of a hidden widget until it appears.
    b.show();
    b.resize(5, 5);
    EXPECT_EQ(b.size(), QSize(10, 10));
}

TEST(xcKeypad, KeysRaiseNumbersOrTexts) {
    xcKeypad k;
    std::vector<QVariant> teclas;
    QObject::connect(&k, &xcKeypad::KeyClick, [&](const QVariant& v) { teclas.push_back(v); });
    QTest::mouseClick(k.cmdNum[7], Qt::LeftButton);
    QTest::mouseClick(k.cmdNum[0], Qt::LeftButton);
    QTest::mouseClick(k.cmdDot, Qt::LeftButton);
    QTest::mouseClick(k.cmdBack, Qt::LeftButton);
    QTest::mouseClick(k.cmdSign, Qt::LeftButton);
    emit k.cmdClear->Click();
    emit k.cmdEnter->Click();
    emit k.cmdNum2[5]->Click();  // the flat digits raise nothing
    // Eight keys were used and seven raised something.
    ASSERT_EQ(teclas.size(), 7u);
    // Digits arrive as integers and the other keys as texts, so a listener can tell them apart by
    // type. Back and Clear both send "Clear", and Sign and Enter both send "Sign".
    EXPECT_EQ(teclas[0].typeId(), QMetaType::Int);
    EXPECT_EQ(teclas[0].toInt(), 7);
    EXPECT_EQ(teclas[1].toInt(), 0);
    EXPECT_EQ(teclas[2].toString(), ".");
    EXPECT_EQ(teclas[3].toString(), "Clear");
    EXPECT_EQ(teclas[4].toString(), "Sign");
    EXPECT_EQ(teclas[5].toString(), "Clear");
    EXPECT_EQ(teclas[6].toString(), "Sign");
    QTest::keyClick(k.cmdNum[3], Qt::Key_Return);  // a focused key clicks with Enter too
    EXPECT_EQ(teclas.back().toInt(), 3);
}

TEST(xcKeypad, MainKeysFitInsideTheNarrowestHost) {
    xcKeypad k;
    int derecha = 0;
    // QRect::right() is the last pixel inside the rectangle, so the edge is one further.
    for (auto* b : k.cmdNum) derecha = std::max(derecha, b->geometry().right() + 1);
    derecha = std::max({derecha, k.cmdDot->geometry().right() + 1, k.cmdBack->geometry().right() + 1});
    EXPECT_LE(derecha, controles::Px(2415));
    // The flat digits start beyond the 2415 twips of the narrowest host, so such a host does not
    // show them.
    EXPECT_GE(k.cmdNum2[7]->x(), controles::Px(2880));
}
