// Percentages kept as money: "12,5" is exactly 12,5, so no binary fraction enters a discount or a
// service charge.
#pragma once
#include "Moneda.h"

// The percentage p of an amount, rounded to four decimals, halves away from zero.
Moneda PorcentajeExacto(Moneda valor, Moneda porcentaje);
