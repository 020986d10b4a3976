// One accompaniment of an order line as the order screens collect it before the order is
// registered (and one ingredient of the blocking list), and one stored accompaniment row.
#pragma once
#include "base/Moneda.h"

#include <QString>

// Plain values with no checks: the screens fill what they know and the registration reads it.
class clsAcompanamientos {
public:
    qint64 id = 0;
    qint64 idcomanda = 0;
    qint64 CodigoProducto = 0;
    qint64 CodigoAcompanamiento = 0;
    double cantidad = 0;
    Moneda Costo;
    // The line of the order being taken; -1 once the registration has dealt with it.
    int fila = 0;
    QString insumo;
    QString Producto;
    bool bloqueado = false;
};

// One row of ACOMPANAMIENTOS.
struct RegAcompanamiento {
    qint64 CodProducto = 0;
    qint64 CodInsumo = 0;
    double Cantidad = 0;
    Moneda Costo;
    QString Acompanamiento;
    QString NombreProducto;
};
