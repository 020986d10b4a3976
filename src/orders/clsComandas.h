// One order line as the order screens hand it to the open-orders data, and as the data gives
// pending lines back. A plain value: a new line holds zero, empty text and no date.
#pragma once
#include "base/Moneda.h"

#include <QDate>
#include <QString>

class clsComandas {
public:
    Moneda Descuento;
    int idComandServer = 0;  // the line's row in the account grid; pairs accompaniments
    double cantidad = 0;     // negative on sale lines
    QString CodigoAB;
    QString idMesa;
    int id = 0;
    QString NombreProducto;
    // Kept for the screens that still write it: it stores nothing.
    QString CosigoAB() const { return {}; }
    void CosigoAB(const QString&) {}
    Moneda valor;
    QDate Fecha;
    QString Hora;
    QString Mesero;
    QString nick;
    QString especie;
    QString Estado;
    QString IdFactura;
    QString Concepto;
    QString ok;
    QString despCoc;
    QString desp;
    int IdProducto = 0;
    QString Detalle;
    QString Detalle1;
    QString Detalle2;
    int Tdc = 0;
    int Tdm = 0;
    QString Negocio;
    QString ImpX;
    Moneda ImpVr;
    Moneda BImp;
    QString tercero;
    QString CodigoC;
};
