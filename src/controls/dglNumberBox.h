// The touch number box: a prompt, the quantity, a numeric keypad and a cancel key. The first key
// replaces the selected quantity, but Enter takes it as it stands; Enter, or "." and "Sign" on a
// number, close it, and closing leaves the quantity in `cantidad`. Enter on an empty box, the cancel key and Escape leave the
// initial quantity. Keys typed faster than a finger can (a bar-code reader) are refused with a
// word in the box (see LogicaNumberBox::Pulsacion).
#pragma once
#include "base/LogicaNumberBox.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

class xcKeypad;

class dglNumberBox : public QDialog {
    Q_OBJECT
public:
    explicit dglNumberBox(QWidget* parent = nullptr);

    double cantidad = 0;  // in: the initial quantity; out: the quantity when it closed
    // Out: whether it closed on a number, not cancelled nor emptied.
    bool conNumero = false;
    // The clock keyboard keys are timed by, in milliseconds; a test sets its own.
    std::function<qint64()> reloj;

    // The load step: the box shows `cantidad`, all of it selected.
    void Cargar();
    int exec() override;
    void done(int r) override;
    // A key of the keypad, as the keypad raises it.
    void Tecla(const QVariant& Key);
    // Leaves with the initial quantity, whatever the box holds.
    void Cancelar();

    QLabel* lblCaption;
    QLineEdit* txtCantidad;
    xcKeypad* xcKCantidad;
    QLabel* lblAviso;
    QPushButton* cmdCancelar;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    LogicaNumberBox logica_{0};
    bool cancelado_ = false;
};
