// The account map of the automatic day voucher (XX0101) and the rows a new database starts with.
#pragma once
#include "base/Esquema.h"

#include <QString>
#include <vector>

struct FilaMapaInicial {
    QString concepto, detalle, cuenta;
};
// The starting map, in its order.
const std::vector<FilaMapaInicial>& MapaInicial();

ModuloEsquema EsquemaAutoaccounting();
