// How a bill's discounts come off the tax base and the tax of each line: the rule the invoice
// stores, asked as well by the order screen's totals and the pre-bill, so the customer reads one
// split of every tax kind on all three.
#pragma once
#include "Moneda.h"

#include <QString>
#include <vector>

// One sale line as the split sees it.
struct LineaReparto {
    Moneda Valor;      // the line's value, tax included, before its own discount
    Moneda Base;       // its tax base
    Moneda Impuesto;   // its tax (a rate's share or a fixed amount)
    Moneda Descuento;  // its own discount; 0 without one
    QString Clase;     // its tax kind
    bool Cambiada = false;  // the discounts changed its figures
};

// Base and tax of one tax kind.
struct ImpuestoRepartido {
    QString Clase;
    Moneda Base, Impuesto;
};

// `descuento` is the bill's whole discount, `descuentoLineas` the share the lines carry as their
// own and `neto` what the account is worth once every discount is off. Each line's own discount
// comes off its own base and tax; the account-wide rest spreads over every line in proportion
// to what is left. Each scaled figure is whole pesos, halves away from zero. Nothing changes
// without a discount.
void EscalarPorDescuentos(std::vector<LineaReparto>& lineas, Moneda descuento, Moneda descuentoLineas, Moneda neto);

// The lines' base and tax summed by tax kind, in the order each kind first appears.
std::vector<ImpuestoRepartido> SumarPorClase(const std::vector<LineaReparto>& lineas);
