// Mouse-wheel scrolling of a grid or a scroll bar: one line per wheel notch, whatever the
// widget's own wheel step, for as long as the object lives.
#pragma once
#include "MotorSubclase.h"

#include <QObject>

class clsMW : public QObject {
    Q_OBJECT
public:
    explicit clsMW(QObject* parent = nullptr);

    // Hooks the widget (a grid, any scroll area, or a scroll bar).
    void InitMouseWheel(QWidget* control);

    // One line of a wheel turn: +1 down (towards the user), -1 up, 0 not yet a notch.
    // Small steps of fine-grained wheels add up to one notch.
    static int PasoRueda(int delta, int& acumulado);

private:
    void ManejarMensaje(bool antes, bool& manejado, QWidget* w, QEvent* e);

    MotorSubclase motor_;
    QHash<QWidget*, int> acumulado_;
};
