// Gradient, brightness, folding and caption place of the collapsible panel.
#include "controls/ControlPanelXP.h"
#include "controls/Comun.h"

#include <QSignalSpy>
#include <QTest>
#include "ImpresionQt.h"

#include <gtest/gtest.h>

// Checks a collapsible panel through its setters, its static colour functions, a grabbed image and
// real clicks on its fold button. Each test builds its own panel, so no state passes between them.
// Brightness drops the sign before the cap: -15 becomes 15, then 10.
TEST(ControlPanelXP, BrightnessIsMagnitudeCappedAtTen) {
    ControlPanelXP p;
    for (auto [dado, guardado] : std::vector<std::pair<int, int>>{{15, 10}, {-3, 3}, {-15, 10}, {0, 0}, {7, 7}}) {
        p.setBrightness(dado);
        EXPECT_EQ(p.Brightness(), guardado) << dado;
    }
}

TEST(ControlPanelXP, HeaderGradientAndShadowShades) {
    const QColor gris(128, 128, 128);
    EXPECT_EQ(ControlPanelXP::ColorLineaCabecera(gris, 4, 1), QColor(255, 255, 255));
    EXPECT_EQ(ControlPanelXP::ColorLineaCabecera(gris, 4, 23), QColor(196, 196, 196));
    // Each channel shifts by the same amount and is clamped on its own: 20 - 50 stops at 0, and
    // below 250 + 10 stops at 255.
    EXPECT_EQ(ControlPanelXP::AjustarColor(QColor(100, 20, 250), -50), QColor(50, 0, 200));
    EXPECT_EQ(ControlPanelXP::AjustarColor(QColor(100, 20, 250), 10), QColor(110, 30, 255));
}

TEST(ControlPanelXP, PaintedHeaderHasTheGradient) {
    ControlPanelXP p;
    p.resize(200, 100);
    p.setSizeHeight(1500);
    const QImage img = p.grab().toImage();
    // Row 23 of the untouched panel must match the shade computed above for grey 128, so this also
    // pins the default colours.
    EXPECT_EQ(QColor(img.pixel(100, 23)), QColor(196, 196, 196));
    EXPECT_EQ(QColor(img.pixel(100, 5)), QColor(255, 255, 255));
}

TEST(ControlPanelXP, FoldAndOpenKeepTheOpenHeight) {
    ControlPanelXP p;
    p.resize(200, 50);
    p.setSizeHeight(3000);
    EXPECT_EQ(p.height(), controles::Px(3000));
    QSignalSpy expand(&p, &ControlPanelXP::Expand);
    QTest::mouseClick(p.BotonPlegar, Qt::LeftButton);
    EXPECT_EQ(p.height(), controles::Px(390));
    QTest::mouseClick(p.BotonPlegar, Qt::LeftButton);
    EXPECT_EQ(p.height(), controles::Px(3000));
    // One signal per click, carrying the new state: false on folding, true on opening.
    ASSERT_EQ(expand.count(), 2);
    EXPECT_FALSE(expand.at(0).at(0).toBool());
    EXPECT_TRUE(expand.at(1).at(0).toBool());
    p.setPanelOpen(false);  // in code: folds without an event
    EXPECT_EQ(p.height(), controles::Px(390));
    EXPECT_EQ(expand.count(), 2);
    p.setCanExpand(false);
    EXPECT_TRUE(p.BotonPlegar->isHidden());
    // Hiding the button blocks only the user; code can still open the panel, back to 3000 and not
    // the folded 390.
    p.setPanelOpen(true);
    EXPECT_EQ(p.height(), controles::Px(3000));
}

TEST(ControlPanelXP, CaptionStartsAfterTheIcon) {
    ControlPanelXP p;
    p.setObjectName("cxpFactura");
    EXPECT_EQ(p.Caption(), "cxpFactura");
    EXPECT_EQ(p.InicioTexto(), 8);
    QPixmap icono(16, 16);
    icono.fill(Qt::red);
    p.setIcon(icono);
    // The 16-pixel icon moves the text from 8 to 26, its width plus 2.
    EXPECT_EQ(p.InicioTexto(), 26);
}
