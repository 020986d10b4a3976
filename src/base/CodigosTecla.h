// The raw key codes the touch controls hand to their handlers (a key press's ASCII code, an
// arrow's key-down code): one list, so a screen compares names instead of numbers.
#pragma once

namespace teclas {

enum Codigo : int {
    Ninguna = 0,
    Retroceso = 8,
    Enter = 13,
    Izquierda = 37,
    Arriba = 38,
    Derecha = 39,
    Abajo = 40,
};

} // namespace teclas
