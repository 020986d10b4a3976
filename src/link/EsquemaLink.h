// Tables of the server link: msg, the messages addressed to staff members.
#pragma once
#include "base/Esquema.h"

ModuloEsquema EsquemaLink();
