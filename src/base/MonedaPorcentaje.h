// Percentages kept as money: "12,5" is exactly 12,5, so no binary fraction enters a discount or a
// service charge.
#pragma once
#include "Moneda.h"

// How a remainder of exactly half a step is rounded.
enum class MitadRedondeo { LejosDeCero, Par };

// valor x parte / todo, worked out exactly and rounded once to a multiple of `paso` (a
// ten-thousandth unless a whole peso or a hundred is asked for); 0 when todo is 0. A discount
// spread over an account is such a ratio (what is left over the subtotal): as a double it loses
// the last digits of large amounts and rounds halves by chance.
Moneda Proporcion(Moneda valor, Moneda parte, Moneda todo, Moneda paso = Moneda::DesdeUnidades(1),
                  MitadRedondeo mitad = MitadRedondeo::LejosDeCero);

// The percentage p of an amount, rounded to four decimals, halves away from zero.
Moneda PorcentajeExacto(Moneda valor, Moneda porcentaje);
