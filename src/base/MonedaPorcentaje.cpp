/*
 * Works out ratios of amounts in whole units with 128-bit integers, so the only rounding is the
 * one to the step. A percentage is the ratio over 100: 12,5 percent of 50 is 500000 x 125000 /
 * 1000000 = 62500 units, 6,25.
 */
#include "MonedaPorcentaje.h"

#include <cstdint>

Moneda Proporcion(Moneda valor, Moneda parte, Moneda todo, Moneda paso, MitadRedondeo mitad) {
    // Two 64-bit factors always fit in 128 bits; the divisor only with a reasonable step.
    const __int128 num = static_cast<__int128>(valor.unidades()) * parte.unidades();
    const __int128 pasos = paso.unidades() < 0 ? -static_cast<__int128>(paso.unidades()) : paso.unidades();
    __int128 den = 0;
    // The step goes into the divisor, so the quotient counts steps and is rounded once; a step of
    // 0 also gives 0.
    if (__builtin_mul_overflow(static_cast<__int128>(todo.unidades()), pasos, &den))
        throw FueraDeRango();
    if (den == 0) return {};
    const bool negativo = (num < 0) != (den < 0);
    const unsigned __int128 a = num < 0 ? -static_cast<unsigned __int128>(num) : static_cast<unsigned __int128>(num);
    const unsigned __int128 b = den < 0 ? -static_cast<unsigned __int128>(den) : static_cast<unsigned __int128>(den);
    unsigned __int128 q = a / b;
    const unsigned __int128 r = a % b;
    // With Par a half moves only an odd quotient: 2,5 steps stay 2, 3,5 become 4.
    if (r * 2 > b || (r * 2 == b && (mitad == MitadRedondeo::LejosDeCero || q % 2 != 0))) ++q;
    const unsigned __int128 u = q * static_cast<unsigned __int128>(pasos);
    // The unsigned product can wrap silently; dividing it back shows that.
    if (q != 0 && u / q != static_cast<unsigned __int128>(pasos)) throw FueraDeRango();
    if (u > (negativo ? static_cast<unsigned __int128>(INT64_MAX) + 1 : static_cast<unsigned __int128>(INT64_MAX)))
        throw FueraDeRango();
    return Moneda::DesdeUnidades(negativo ? static_cast<int64_t>(-static_cast<__int128>(u)) : static_cast<int64_t>(u));
}

Moneda PorcentajeExacto(Moneda valor, Moneda porcentaje) { return Proporcion(valor, porcentaje, Moneda(100)); }
