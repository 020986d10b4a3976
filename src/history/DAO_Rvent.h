// The results history of closed days (table Rvent): one row per summary or detail line.
#pragma once
#include "base/Moneda.h"

#include <QDate>
#include <QString>
#include <vector>

class clsConnAdmin;

// One Rvent row in memory.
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

class DAO_Rvent {
public:
    DAO_Rvent();
    explicit DAO_Rvent(clsConnAdmin& conexion);

    // Adds one row dated with the working date and stamped with the current time; an empty
    // name is stored as one blank. The record's Id, Hora, Fecha, Costo and Tercero are not
    // used. Returns the new row's ID.
    long long RegistrarMovimiento(const RegMovimientoRvent& mov, double item);
    // Every row by ID; one empty record when the table is empty.
    std::vector<RegMovimientoRvent> ListaMovimientos();
    static RegMovimientoRvent MovimientoVacio() { return {}; }

private:
    clsConnAdmin& c_;
};
