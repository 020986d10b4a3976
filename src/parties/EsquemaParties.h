// Tables the third-party register owns.
#pragma once
#include "base/Esquema.h"

ModuloEsquema EsquemaParties();
