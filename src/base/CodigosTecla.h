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
    // The numeric keypad's 4 and operator keys, as their key-down codes: apart from the
    // digits and signs of the main keyboard, so a screen can give them shortcuts of their own.
    Numerico4 = 100,
    SumaNumerica = 107,
    RestaNumerica = 109,
    DivisionNumerica = 111,
    F1 = 112,           // F2 to F12 follow it
};

} // namespace teclas
