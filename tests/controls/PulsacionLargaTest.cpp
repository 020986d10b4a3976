// The long press that stands in for the right button on a touch station: held still it runs
// its action and clicks nothing; a short tap or a finger that slides only clicks or nothing.
#include "controls/PulsacionLarga.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct Caso {
    const char* nombre;
    int espera;         // ms between press and release
    QPoint movimiento;  // slide while held
    int acciones, clics;
};

TEST(PulsacionLarga, HeldStillRunsTheActionInsteadOfTheClick) {
    const std::vector<Caso> casos = {
        {"larga", PulsacionLarga::kMilisegundos + 250, {}, 1, 0},
        {"corta", 0, {}, 0, 1},
        // A finger that slides is no long press; lifted still on the button it is a tap.
        {"deslizada", PulsacionLarga::kMilisegundos + 250, {40, 0}, 0, 1},
        {"larga y temblorosa", PulsacionLarga::kMilisegundos + 250, {1, 1}, 1, 0},
    };
    for (const Caso& c : casos) {
        QPushButton b(QStringLiteral("Mesa 4"));
        b.resize(120, 80);
        b.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&b));
        int acciones = 0, clics = 0;
        PulsacionLarga::Instalar(&b, [&] { ++acciones; });
        QObject::connect(&b, &QPushButton::clicked, [&] { ++clics; });
        const QPoint centro = b.rect().center();
        QTest::mousePress(&b, Qt::LeftButton, {}, centro);
        if (!c.movimiento.isNull()) {
            QTest::qWait(50);
            QTest::mouseMove(&b, centro + c.movimiento);
        }
        if (c.espera) QTest::qWait(c.espera);
        // Moving about after the long press does not press the button again.
        if (acciones) QTest::mouseMove(&b, centro + QPoint(2, 0));
        QTest::mouseRelease(&b, Qt::LeftButton, {}, centro + c.movimiento);
        EXPECT_EQ(acciones, c.acciones) << c.nombre;
        EXPECT_EQ(clics, c.clics) << c.nombre;
        EXPECT_FALSE(b.isDown()) << c.nombre;
        // The next tap is an ordinary click again.
        QTest::mouseClick(&b, Qt::LeftButton, {}, centro);
        EXPECT_EQ(clics, c.clics + 1) << c.nombre;
    }
}

TEST(PulsacionLarga, InstallingAgainReplacesTheAction) {
    QPushButton b;
    b.show();
    int primera = 0, segunda = 0;
    PulsacionLarga::Instalar(&b, [&] { ++primera; });
    PulsacionLarga::Instalar(&b, [&] { ++segunda; });
    QTest::mousePress(&b, Qt::LeftButton);
    QTest::qWait(PulsacionLarga::kMilisegundos + 250);
    QTest::mouseRelease(&b, Qt::LeftButton);
    EXPECT_EQ(primera, 0);
    EXPECT_EQ(segunda, 1);
}

} // namespace
