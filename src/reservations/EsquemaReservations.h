// Tables the reservations own.
#pragma once
#include "base/Esquema.h"

ModuloEsquema EsquemaReservations();
