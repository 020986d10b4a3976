// Tables the cash office owns: the log of cash hand-overs.
#pragma once
#include "base/Esquema.h"

ModuloEsquema EsquemaCashoffice();
