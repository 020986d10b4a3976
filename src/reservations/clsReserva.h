// One reservation as the screens and the data class pass it; a new object holds zeros,
// empty texts and invalid dates.
#pragma once
#include "base/Moneda.h"

#include <QDate>
#include <QString>

struct clsReserva {
    long long idCodigo = 0;
    QDate Fecha;          // working date of registration
    QString Nombre;
    QString Telefono;
    QDate FechaReserva;   // date reserved for
    QString Hora;         // hour reserved for
    int Personas = 0;
    Moneda Abono;         // whole deposit
    QString Detalles;
    QString Mesa;
    QString Estado;       // "Pendiente" or "Cumplida"
    QString especie;      // "Efectivo", "Tarjeta", "Consignacion", "Mixto" or "Ninguno"
    QString HoraReg;
    QDate FechaReg;
    Moneda AbonoEfectivo;
    Moneda AbonoTarjeta;
    Moneda AbonoConsignacion;

    // Money the customer left: by any means it is owed back until an invoice spends it, so a
    // reservation holding it is never annulled or closed as if it held none.
    bool TieneAbono() const {
        return Abono > Moneda() || AbonoEfectivo > Moneda() || AbonoTarjeta > Moneda() || AbonoConsignacion > Moneda();
    }
};
