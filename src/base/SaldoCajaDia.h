// The till's cash of the open day as the closing and the day's results store it: the opening,
// the cash that came in and the cash that went out. One rule for both, so the history never
// holds two balances of one till.
#pragma once
#include "base/Moneda.h"

class clsConnAdmin;

struct SaldoCajaDia {
    Moneda apertura, ingresos, egresos;  // egresos carry their minus sign
    Moneda Nuevo() const { return apertura + ingresos + egresos; }
};

// Read together: on a server one round trip. Cash receipts of the bills and third parties'
// cash in; cash purchases and expenses (whatever their name, the sales discounts apart) and
// third parties' cash out. The opening is the control row's, exact.
SaldoCajaDia LeerSaldoCajaDia(clsConnAdmin& c);
