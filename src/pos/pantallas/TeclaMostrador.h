// The key of a key press as the counter screen's handlers compare it: arrows, Enter, Shift,
// the function keys, the numeric keypad's + and the letters by their codes; any other key is
// none. One mapping for the screen and its panels, so a key means the same in every box.
#pragma once
#include "base/CodigosTecla.h"

#include <QKeyEvent>

inline int TeclaMostrador(const QKeyEvent& k) {
    const int key = k.key();
    if (key == Qt::Key_Left) return teclas::Izquierda;
    if (key == Qt::Key_Up) return teclas::Arriba;
    if (key == Qt::Key_Right) return teclas::Derecha;
    if (key == Qt::Key_Down) return teclas::Abajo;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return teclas::Enter;
    if (key == Qt::Key_Shift) return teclas::Mayusculas;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return teclas::F1 + (key - Qt::Key_F1);
    if ((k.modifiers() & Qt::KeypadModifier) && key == Qt::Key_Plus) return teclas::SumaNumerica;
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return key;
    return teclas::Ninguna;
}

inline bool EsFlecha(int tecla) { return tecla >= teclas::Izquierda && tecla <= teclas::Abajo; }

// A key of a navigation box that is neither an arrow nor Enter: one of the screen's shortcuts.
inline bool EsAtajo(int tecla) { return tecla != teclas::Ninguna && tecla != teclas::Enter && !EsFlecha(tecla); }
