// What the till should hold, figure by figure: the one reading the hand-over stores, tells on
// screen and prints on its slip, so that the three never disagree.
#pragma once
#include "base/Moneda.h"

#include <QString>

class clsConnAdmin;

// The figures that say what the till should hold, all since the given hour of the working day.
struct CifrasEntrega {
    Moneda saldoInicial, ventasEfectivo, ventasTarjeta, ventasPorFacturar, propinasEfectivo, propinasTarjeta;
    Moneda comprasEfectivo, totalCompras, traslados, proveedoresEfectivo, proveedoresCheque;
    // Customers' deposits received in cash (reservations): in the till, but no supplier payment.
    Moneda abonosClientesEfectivo;
    // Delivery fees paid in cash: in the till, as the cash office counts them.
    Moneda domiciliosEfectivo;
    // The expected cash without the cash tips (what the e-mail notice reports).
    Moneda SaldoSinPropinas() const {
        return saldoInicial + ventasEfectivo - comprasEfectivo + traslados + proveedoresEfectivo + abonosClientesEfectivo +
               domiciliosEfectivo;
    }
    // The expected cash: the tips received in cash are in the till too.
    Moneda SaldoActual() const { return SaldoSinPropinas() + propinasEfectivo; }
};

// The figures as they stand now, the sales, tips, purchases and transfers since `hora`
// ("00:00:00": the whole day). A read that fails throws: no figure is made up.
CifrasEntrega LeerCifrasEntrega(clsConnAdmin& c, const QString& hora = QStringLiteral("00:00:00"));
