// Tables the open-orders data owns.
#pragma once
#include "base/Esquema.h"

ModuloEsquema EsquemaOrders();
