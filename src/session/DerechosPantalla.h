// Rights checks of the back-office screens: each screen checks the session user itself, so a
// screen opened by any other route still refuses what the user may not do.
#pragma once
#include <QString>
#include <initializer_list>

namespace DerechosPantalla {

// The refusal shown when the user lacks the right.
QString TextoSinDerecho();
// True when the session user holds at least one of the functions.
bool Tiene(std::initializer_list<const char*> funciones);
// Same, showing the refusal when the user holds none of them.
bool Exigir(std::initializer_list<const char*> funciones);
// The ledger's screens (the voucher, the cheque, the chart of accounts) answer to "Registrar
// Contabilidad" or "Modificar Contabilidad": asked when one opens and again by each action
// that records or prints, so a right taken away meanwhile stops it.
bool ExigirContabilidad();

} // namespace DerechosPantalla
