// Typing on the on-screen keyboard as a finger does, for tests of the screens that open it.
#pragma once
#include "controls/DialogTeclado.h"

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

// The number of the keyboard's key that types the character (letters in capitals).
inline int TeclaDe(QChar c) {
    if (c == u' ') return 26;
    DialogTeclado& t = DialogTeclado::Instancia();
    for (int n = 1; n < static_cast<int>(t.Label1.size()); ++n)
        if (t.Label1[n] && t.Label1[n]->text() == QString(c.toUpper())) return n;
    ADD_FAILURE() << "no key for " << QString(c).toStdString();
    return 0;
}

// Taps the box; the keyboard it opens gets the text key by key and then `final` (27 ENTER,
// 44 Borrar, 0 closes the keyboard's window).
inline void TocarYEscribir(QWidget* caja, const QString& texto, int final = 27) {
    ASSERT_NE(caja, nullptr);
    bool abierto = false;
    QTimer::singleShot(0, [&] {
        DialogTeclado& t = DialogTeclado::Instancia();
        abierto = t.isVisible();
        if (!abierto) return;
        for (QChar c : texto) t.PulsarTecla(TeclaDe(c));
        if (final != 0) t.PulsarTecla(final);
        else t.close();
    });
    QTest::mouseClick(caja, Qt::LeftButton);
    EXPECT_TRUE(abierto) << "the keyboard did not open";
}
