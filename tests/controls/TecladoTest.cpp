// The on-screen keyboard dialog and the reporting keyboard.
#include "controls/DialogTeclado.h"

#include <QTimer>
#include "ImpresionQt.h"

#include <gtest/gtest.h>

TEST(DialogTeclado, TypingAndEnterGiveTheCallerTheText) {
    DialogTeclado d;
    QTimer::singleShot(50, &d, [&] {
        for (int k : {7, 14, 11, 42, 26, 12, 20, 13, 3, 14}) d.PulsarTecla(k);  // H O L A _ M U N D O
        d.PulsarTecla(27);
    });
    d.exec();
    EXPECT_EQ(d.TxtTeclado->text(), "HOLA MUNDO");
    EXPECT_FALSE(d.isVisible());
}

TEST(DialogTeclado, OpeningEmptiesAndBorrarEndsEmpty) {
    DialogTeclado d;
    d.TxtTeclado->setText("viejo");
    QTimer::singleShot(50, &d, [&] {
        EXPECT_TRUE(d.TxtTeclado->text().isEmpty());
        d.PulsarTecla(28);  // Ñ
        d.PulsarTecla(29);
        d.PulsarTecla(41);
        d.PulsarTecla(30);
        EXPECT_EQ(d.TxtTeclado->text(), "Ñ..,");
        d.PulsarTecla(44);
    });
    d.exec();
    EXPECT_TRUE(d.TxtTeclado->text().isEmpty());
}

TEST(DialogTeclado, RetroCountsWithoutOuterBlanks) {
    DialogTeclado d;
    d.show();
    struct Caso { QString antes, despues; };
    for (const Caso& c : std::vector<Caso>{{"HOLA ", "HOL"}, {"HOLA", "HOL"}, {"", ""}, {"   ", "   "}}) {
        d.TxtTeclado->setText(c.antes);
        d.PulsarTecla(43);
        EXPECT_EQ(d.TxtTeclado->text(), c.despues) << c.antes.toStdString();
    }
    d.hide();
}

TEST(xcKeyboard, LettersFollowCapsAndOneShotShift) {
    xcKeyboard k;
    QStringList teclas;
    QObject::connect(&k, &xcKeyboard::KeyPress, [&](QString& t) { teclas << t; });
    k.PulsarBoton("A");
    k.setCapsLock(true);
    k.PulsarBoton("Shift");
    k.PulsarBoton("A");
    EXPECT_FALSE(k.Shift());
    k.PulsarBoton("A");
    k.PulsarBoton("BS");
    k.PulsarBoton("CR");
    k.PulsarBoton("7");
    EXPECT_EQ(teclas, (QStringList{"a", "a", "A", "BS", "CR", "7"}));
}
