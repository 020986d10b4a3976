// The amount pad of the order screens' payments: the numeric keypad whose keys type an amount
// into the box beside it by one rule (TecleoMonto), so that every screen's pad writes the same
// text for the same keys and the box's Enter reads it by the one rule of amounts.
#pragma once
#include "xcKeypad.h"

class QLineEdit;

class TecladoMonto : public xcKeypad {
    Q_OBJECT
public:
    // Its keys keep the focus on the box they type into.
    explicit TecladoMonto(QWidget* parent = nullptr);

    // A key of the pad typed into `caja`: true when it is the pad's Enter, which the host takes
    // as the box's own Enter (the box is left as it was).
    static bool Teclear(QLineEdit* caja, const QVariant& tecla);
};
