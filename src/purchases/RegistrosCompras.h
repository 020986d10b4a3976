// Records of the day journal handed between data classes, printers and screens.
#pragma once
#include "base/Moneda.h"

#include <QString>

// One purchase line.
struct RegLineaCompra {
    QString NombreProducto;
    double Cantidad = 0;
    Moneda Valor;
    long long Codigo = 0;
    Moneda BImp;   // taxable base: VALOR minus IMPVR
    Moneda ImpVr;  // tax amount
};

// Totals by payment kind.
struct RegTotalesEspecie {
    Moneda Efectivo;
    Moneda Cheque;
    Moneda Credito;
};
