// What the catalogue keeps for the whole run of a station: the sellable products loaded at
// start-up and the item last read.
#pragma once
#include "RegistrosCatalogo.h"

#include <vector>

class clsConnAdmin;

// The sellable list (DAO_Productos::getProductosVenta), loaded at start and read again after a
// change of the catalogue; the order screens read it.
std::vector<RegProducto>& ProductosCargados();
// The catalogue's change counter the sellable list was read at; -1 when it was set another way.
long long& VersionProductosCargados();
// Reads the sellable list and notes the counter it was read at.
void CargarProductosVenta(clsConnAdmin& c);
// Reads the sellable list again when the counter is not the one it was read at.
void ProductosVentaAlDia(clsConnAdmin& c, long long version);
// Empties the sellable list and forgets its counter.
void OlvidarProductosCargados();
// The code of the item last read by DAO_Inventar::getInsumo or found by getInsumoNombre.
QString& CodigoInsumoActual();
