// The touch number box: a prompt, the quantity and a numeric keypad. The first key
// replaces the selected quantity; Enter, or "." and "Sign" on a number, close it, and
// closing in any way leaves the quantity in `cantidad`.
#pragma once
#include "base/LogicaNumberBox.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>

class xcKeypad;

class dglNumberBox : public QDialog {
    Q_OBJECT
public:
    explicit dglNumberBox(QWidget* parent = nullptr);

    double cantidad = 0;  // in: the initial quantity; out: the quantity when it closed

    // The load step: the box shows `cantidad`, all of it selected.
    void Cargar();
    int exec() override;
    void done(int r) override;
    // A key of the keypad, as the keypad raises it.
    void Tecla(const QVariant& Key);

    QLabel* lblCaption;
    QLineEdit* txtCantidad;
    xcKeypad* xcKCantidad;

private:
    LogicaNumberBox logica_{0};
};
