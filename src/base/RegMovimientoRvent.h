// One row of the results history (table Rvent) in memory. The day closing fills some from the
// open day's figures before the history stores them; declared below both, which do not link
// each other.
#pragma once
#include "base/Moneda.h"

#include <QDate>
#include <QString>

struct RegMovimientoRvent {
    int Id = 0;
    QString Concepto, NombreProducto;
    int Cantidad = 0;
    Moneda Valor;
    QString Hora;
    QDate Fecha;
    Moneda Costo, SubTotal;
    QString Tercero, Codigo;
};
