// Tables the third-party register owns.
#pragma once
#include "base/Esquema.h"

ModuloEsquema EsquemaParties();
// The accounts of third parties (CXPG), declared in its own file.
TablaEsquema TablaCxPg();
