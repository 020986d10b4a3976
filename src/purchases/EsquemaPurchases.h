// Tables the purchases and expenses journal owns.
#pragma once
#include "base/Esquema.h"

ModuloEsquema EsquemaPurchases();
