// The account in hand on an order screen (each account in hand owns one): its id, total, tip,
// change, discount label, delivery customer and whether happy hour applied to it. The kind of
// an account id is base/TipoCuenta's.
#pragma once
#include "base/Moneda.h"
#include "base/TipoCuenta.h"

#include <QString>

struct EstadoCuenta {
    // "0" (or empty): no account yet, a new counter sale.
    QString MesaActual = QStringLiteral("0");
    Moneda TotalCuenta;   // the lines less the discount, without tip
    Moneda ValorPropina;  // service, tip or delivery charge
    Moneda ValorCambio;   // change handed back, always from cash
    QString ConceptoDescuento;
    QString IdClienteDomicilio = QStringLiteral("0");
    bool HoraFelizAplicada = false;

    // The names the bar-code screen uses for the same values.
    Moneda& ValorAPagar() { return TotalCuenta; }
    Moneda& ValorServicio() { return ValorPropina; }
    QString& DescripcionDescuento() { return ConceptoDescuento; }
    QString& ClienteDomicilio() { return IdClienteDomicilio; }

    // Every new order and every account loaded starts clean: a happy hour of the previous
    // account must not relax the discount checks of this one.
    void NuevaCuenta();
};

// A typed account name made safe to store: trimmed and cut to the width of the account
// column; empty when nothing is left (callers refuse it).
QString NombreCuentaValido(const QString& texto);
