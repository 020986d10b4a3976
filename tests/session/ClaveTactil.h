// Digits typed on a touch pad, and the key change a first login asks for answered on its own pad,
// as the walks through the screens do them.
#pragma once
#include "controls/Comun.h"
#include "controls/xcKeypad.h"
#include "session/FrmClave.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

inline void Pad(xcKeypad* pad, const QString& digitos) {
    ASSERT_NE(pad, nullptr);
    for (QChar c : digitos) pad->cmdNum[c.digitValue()]->click();
}

inline void CambiarClaveAlAbrirse(const QString& nueva) {
    QTimer::singleShot(0, [nueva] {
        auto* d = qobject_cast<FrmClave*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr) << "no key change";
        auto* pad = d->findChild<xcKeypad*>("keypad");
        for (int vez = 0; vez < 2; ++vez) {
            Pad(pad, nueva);
            pad->cmdSign->click();
        }
    });
}
