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

// The latest count of an item in the history.
struct RegConteoRvent {
    bool Hallado = false;
    QString Nombre;
    double Cantidad = 0;
    QDate Fecha;
};

// One line of the closing summary of closed days.
struct RegFilaCierre {
    QString NombreProducto;
    double Cantidad = 0;
    QString Concepto;
    Moneda Valor;
    int Indice = 0;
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

    // ---- What stock asks of the history ----
    // The latest "Registro Inventario" row of the name on or before the date (any date when the
    // date is invalid); without one the name, 0 and 1 January of the current year.
    RegConteoRvent RegistroInventario(const QString& Nombre, const QDate& Fecha);
    // Sales and courtesies (purchases other than 0) of the name: on `ufecha` when both dates are
    // the same day, otherwise after `ufecha` and up to `dfecha`; 0 when none.
    double cantidad_vendida_desde_hasta(const QString& Nombre, const QDate& ufecha, const QDate& dfecha);
    double cantidad_comprada_desde_hasta(const QString& Nombre, const QDate& ufecha, const QDate& dfecha);

    // The closing summary of the days `fecha` to `fecha2` (empty or equal: `fecha` alone), by
    // block index and concept; the optional blocks follow the closing-report settings. Both
    // texts are rewritten in place as "yyyy/mm/dd".
    std::vector<RegFilaCierre> DatosCierre(QString& fecha, QString& fecha2);

private:
    double CantidadVentana(const QString& conceptos, const QString& extra, const QString& Nombre, const QDate& ufecha,
                           const QDate& dfecha);
    clsConnAdmin& c_;
};
