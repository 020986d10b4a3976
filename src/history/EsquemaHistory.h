// Tables the sales history owns: CONGEN (closed days), Rvent and RVMes (results history).
#pragma once
#include "base/Esquema.h"

ModuloEsquema EsquemaHistory();
