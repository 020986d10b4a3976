// Records of the day figures, the open-table times and the salon staff sales that the open
// orders hand to the cash office, the closing prints and the open-tables monitor.
#pragma once
#include "base/Moneda.h"
#include "base/RegMovimientoRvent.h"

#include <QDate>
#include <QString>

// Three amounts by payment kind: cash, card (or cheque), credit.
struct RegTotalesMedio {
    Moneda Efectivo;
    Moneda Tarjeta;
    Moneda Credito;
};

// One open account as the open-tables monitor shows it. Minutes are clock minutes; the two
// times count one more than the plain difference when no midnight lies between.
struct RegTiempoMesa {
    QString IdMesa;
    Moneda Consumo;
    QString Llegada;   // "HH:mm:ss" of the first line
    QString Ultimo;    // "HH:mm:ss" of the last line
    int Personas = 0;
    int Permanencia = 0;  // minutes at the table
    int Pedido = 0;       // minutes since the last order
};

// One sold line of a salon staff member.
struct RegRendimientoEstilista {
    qint64 IdComanda = 0;
    QString Mesero;
    QString NombreProducto;
    double Cantidad = 0;
    Moneda Efectivo;   // value with tax when paid in cash
    Moneda Tarjeta;    // value with tax paid any other way
    QDate Fecha;
    Moneda Descuento;  // cost of the line's accompaniments
};

// One paid invoice of the open day with its sales class.
struct RegRelacionFactura {
    int IdFactura = 0;
    Moneda Total;
    Moneda Base;       // "Comun" regime only
    Moneda Impuesto;   // "Comun" regime only
    QString Mesa;      // "Ventas A La Mesa", "Ventas Mostrador" or "Ventas Domicilios"
};
