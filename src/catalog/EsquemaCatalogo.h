// Tables and saved queries the catalogue owns.
#pragma once
#include "base/Esquema.h"

ModuloEsquema EsquemaCatalogo();
