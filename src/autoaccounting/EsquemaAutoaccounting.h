// The automatic accounting's own table: the account map of the day voucher.
#pragma once
#include "base/Esquema.h"

ModuloEsquema EsquemaAutoaccounting();
