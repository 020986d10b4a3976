// What the catalogue keeps for the whole run of a station: the sellable products loaded at
// start-up and the item last read.
#pragma once
#include "RegistrosCatalogo.h"

#include <vector>

// The sellable list (DAO_Productos::getProductosVenta), loaded at start and replaced by the
// product editor; the order screens read it.
std::vector<RegProducto>& ProductosCargados();
// The code of the item last read by DAO_Inventar::getInsumo or found by getInsumoNombre.
QString& CodigoInsumoActual();
