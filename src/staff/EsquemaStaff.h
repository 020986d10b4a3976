// Tables of staff scheduling and attendance.
#pragma once
#include "base/Esquema.h"

ModuloEsquema EsquemaStaff();
