#include "MonedaPorcentaje.h"

#include <cstdint>

Moneda PorcentajeExacto(Moneda valor, Moneda porcentaje) {
    const __int128 producto = static_cast<__int128>(valor.unidades()) * porcentaje.unidades();
    const __int128 divisor = static_cast<__int128>(Moneda::kEscala) * 100;
    const bool negativo = producto < 0;
    __int128 q = ((negativo ? -producto : producto) + divisor / 2) / divisor;
    if (negativo) q = -q;
    if (q > INT64_MAX || q < INT64_MIN) throw FueraDeRango();
    return Moneda::DesdeUnidades(static_cast<int64_t>(q));
}
