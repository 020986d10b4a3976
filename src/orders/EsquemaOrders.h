// Tables the open-orders data owns.
#pragma once
#include "base/Esquema.h"

ModuloEsquema EsquemaOrders();
// The corrections audit log and the accompaniments of order lines.
std::vector<TablaEsquema> TablasCorreccionesAcompanamientos();
