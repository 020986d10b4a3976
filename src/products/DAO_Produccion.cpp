#include "DAO_Produccion.h"

#include "base/ConexionEstacion.h"
#include "catalog/DAO_Inventar.h"
#include <vector>

DAO_Produccion::DAO_Produccion() = default;
DAO_Produccion::DAO_Produccion(clsConnAdmin& conexion) : c_(&conexion) {}
clsConnAdmin& DAO_Produccion::c() const { return c_ ? *c_ : ConexionBD(); }

// The stock data reads the same quantities: one query, kept with the item data.
std::vector<RegProduccion> DAO_Produccion::getProduccionAbierta() { return DAO_Inventar(c()).getProduccionAbierta(); }
