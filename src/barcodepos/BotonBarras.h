// The push button of the bar-code screen and its panels: tall enough for a finger, and
// pressing it leaves the keyboard focus where it was, in the box the scanner writes into.
#pragma once
#include <QPushButton>
#include <QString>

namespace barras {

constexpr int kAltoBoton = 56;  // every button is large enough for a finger

inline QPushButton* Boton(const QString& texto, const QString& nombre, QWidget* padre) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    b->setMinimumHeight(kAltoBoton);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace barras
