// What the till should hold, figure by figure: the one reading the hand-over stores, tells on
// screen and prints on its slip, so that the three never disagree.
#pragma once
#include "base/Moneda.h"
#include "orders/SaldoCaja.h"

#include <QString>

class clsConnAdmin;

// The figures that say what the till should hold, all since the given hour of the working day.
struct CifrasEntrega {
    // The till's cash part by part, by the one rule the cash office and the cash count ask too.
    SaldoCaja caja;
    // What reached no till: card receipts, sales still to invoice, purchases of every means,
    // supplier payments by cheque.
    Moneda ventasTarjeta, ventasPorFacturar, propinasTarjeta, totalCompras, proveedoresCheque;
    // The expected cash without the cash tips (what the e-mail notice reports).
    Moneda SaldoSinPropinas() const { return caja.Total() - caja.propinas; }
    // The expected cash: the tips received in cash are in the till too.
    Moneda SaldoActual() const { return caja.Total(); }
};

// The figures as they stand now, the sales, tips, purchases and transfers since `hora`
// ("00:00:00": the whole day). A read that fails throws: no figure is made up.
CifrasEntrega LeerCifrasEntrega(clsConnAdmin& c, const QString& hora = QStringLiteral("00:00:00"));
