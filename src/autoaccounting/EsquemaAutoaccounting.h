// The account map of the automatic day voucher (XX0101) and the rows a new database starts with.
#pragma once
#include "base/Esquema.h"

#include <QString>

class clsConnAdmin;
#include <vector>

struct FilaMapaInicial {
    QString concepto, detalle, cuenta;
};
// The starting map, in its order.
const std::vector<FilaMapaInicial>& MapaInicial();

// Gives a payment means with no row of the card sales one, on the account the card's row names,
// so that its money reaches the books; true when it added the row. A map without a card row
// (an owner's own, or none) gets nothing: the day voucher's difference line then tells of it.
bool DarCuentaMedioPago(clsConnAdmin& c, const QString& medio);

ModuloEsquema EsquemaAutoaccounting();
