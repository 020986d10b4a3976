// Paying a sale from a prepaid account without a display: the balance of the account typed,
// set beside the amount to pay, and the account's reference when its balance covers the sale.
#pragma once
#include "base/Moneda.h"

#include <QString>
#include <optional>

class LogicaPrePago {
public:
    // What a lookup shows; the message instead when the identification or the type is missing.
    struct Consulta {
        QString mensaje;
        QString caja;  // the box that takes the focus after the message
        Moneda saldo, valor, diferencia;
        bool suficiente = false;  // the difference is drawn in black, else in red
    };

    // Every showing starts with the amount of this sale and without a reference.
    void Abrir(Moneda valorVenta);
    // Looks the account up; `indiceTipo` is the entry of the type list (-1: none chosen).
    Consulta Consultar(int indiceTipo, const QString& identificacion);
    // Pays with the account typed now: its balance is read again here, so the account paid is
    // the account checked; the reference when the balance covers the sale, else nothing.
    QString Aceptar(int indiceTipo, const QString& identificacion);
    void Cancelar() { Enlace.clear(); }

    Moneda ValorVenta;
    QString Enlace;
};
