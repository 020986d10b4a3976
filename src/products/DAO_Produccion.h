// Open production: how much of each item, and of each parent of a produced presentation, is in
// batches the final day closing has not booked yet.
#pragma once
#include "catalog/RegistrosInventario.h"

#include <vector>

class clsConnAdmin;

class DAO_Produccion {
public:
    DAO_Produccion();
    explicit DAO_Produccion(clsConnAdmin& conexion);

    // One element per code (code and quantity only), by code; one empty element when nothing is
    // open. A database error reaches the caller.
    std::vector<RegProduccion> getProduccionAbierta();

private:
    clsConnAdmin& c() const;
    clsConnAdmin* c_ = nullptr;
};
