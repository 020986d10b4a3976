// What the open day has sold so far per product of the catalogue, for the cash office's list.
#pragma once
#include "base/Moneda.h"

#include <QString>
#include <vector>

class clsConnAdmin;

struct RegVentaProductoHoy {
    QString Nombre;
    double Cantidad = 0;  // exact sum of the lines; rounded only when shown
    Moneda Valor;
};

namespace ventashoy {
// Every product of the catalogue whose open-order lines (any concept or state) add up to a
// quantity other than 0, with that quantity and the lines' value, ordered by name. Two
// products of one name each collect the lines of that name.
std::vector<RegVentaProductoHoy> VentasProductosHoy(clsConnAdmin& c);
} // namespace ventashoy
