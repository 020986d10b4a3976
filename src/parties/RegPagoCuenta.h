// One entry of the accounts of third parties (table CXPG) as a record, fields in column order.
#pragma once
#include "base/Moneda.h"

#include <QString>

struct RegPagoCuenta {
    int IdComanda = 0;
    int IdEmpleado = 0;
    QString NombreProducto;
    double Cantidad = 0;
    Moneda Valor;
    QString Fecha;
    QString Hora;
    QString Nombre;
    QString Especie;
    QString Estado;
    QString IdFactura;
    QString Concepto;
    QString Ok;
    QString IdProducto;
    QString Supervisor;
    QString FechaPago;
    int Codigo = 0;
    QString Tercero;
};
