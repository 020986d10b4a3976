// The raw key codes the touch controls hand to their handlers (a key press's ASCII code, an
// arrow's key-down code): one list, so a screen compares names instead of numbers.
#pragma once

namespace teclas {

enum Codigo : int {
    Ninguna = 0,
    Retroceso = 8,
    Enter = 13,
    Mayusculas = 16,
    Izquierda = 37,
    Arriba = 38,
    Derecha = 39,
    Abajo = 40,
    LetraK = 75,
    MasNumerico = 107,  // the numeric keypad's +
    F1 = 112,           // F2 to F12 follow it
};

} // namespace teclas
