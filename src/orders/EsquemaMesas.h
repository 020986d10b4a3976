// Tables of the table map.
#pragma once
#include "base/Esquema.h"

ModuloEsquema EsquemaMesas();
