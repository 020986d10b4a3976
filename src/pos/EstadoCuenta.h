// The account in hand on an order screen (each account in hand owns one): its id, total, tip,
// change, discount label, delivery customer and whether happy hour applied to it; and the one
// classifier of account ids, with the variant each caller needs.
#pragma once
#include "base/Moneda.h"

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

enum class TipoCuenta { Nueva, Mesa, Mostrador, Domicilio, Nombrada };

// Where each routine draws the lines between kinds. Allocation never hands out 1000 or 2000,
// but a table numbered so, or a typed name, can reach every caller.
enum class VarianteCuenta {
    Pantalla, // below 1001 table, 1001..2000 counter, above 2000 delivery (screen, totals, lists)
    Envio,    // up to 1000 table, above 1000 and below 2000 counter, 2000 up delivery (ticket rule)
    Carga,    // below 1000 table, 1000..2000 counter, above 2000 delivery (loading an account)
    Factura   // as Pantalla, but 2000 is a table (the invoice print)
};

// The kind of an account id: "0" or blank is a new sale, never a table; text that is no
// whole number ("Espera3", a typed name) is a held or named account.
TipoCuenta ClasificarCuenta(const QString& id, VarianteCuenta variante);
// True for "0" or blank: the sale has no account id yet.
bool EsCuentaNueva(const QString& id);
// A typed account name made safe to store: trimmed and cut to the width of the account
// column; empty when nothing is left (callers refuse it).
QString NombreCuentaValido(const QString& texto);
