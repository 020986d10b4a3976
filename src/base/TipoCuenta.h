// The kind of an account by its id (Comandas.IDMESA): the one place that knows which numbers
// are tables, counter accounts and deliveries. Every screen, document and summary asks here.
#pragma once
#include <QString>

enum class TipoCuenta {
    Nueva,      // "0" or blank: a sale with no account id yet
    Mesa,       // a table of the table map, 1 to 999
    Mostrador,  // a counter account, 1001 to 1999 (counter 1 to 999)
    Domicilio,  // a delivery account, 2001 to 2999 (delivery 1 to 999)
    Nombrada,   // text that is no number: a held account ("Espera3") or a typed name
    SinTipo     // a number no kind holds: 0 written otherwise, 1000, 2000, 3000 and up, negative or fractional
};

namespace cuentas {
inline constexpr int kPrimeraMesa = 1;
inline constexpr int kUltimaMesa = 999;
// Counter n is account kBaseMostrador + n; 1000 itself would be counter 0.
inline constexpr int kBaseMostrador = 1000;
inline constexpr int kPrimerMostrador = kBaseMostrador + 1;
inline constexpr int kUltimoMostrador = 1999;
// The hand-out starts one above the range, as numbering always has.
inline constexpr int kPrimerMostradorRepartido = kPrimerMostrador + 1;
// Delivery n is account kBaseDomicilio + n; 2000 itself would be delivery 0.
inline constexpr int kBaseDomicilio = 2000;
inline constexpr int kPrimerDomicilio = kBaseDomicilio + 1;
inline constexpr int kUltimoDomicilio = 2999;
} // namespace cuentas

// The kind of an account number.
TipoCuenta TipoDeCuenta(long long numero);
// The kind of an account id as stored: blank or "0" is a new sale, a whole number goes by its
// value, other numbers have no kind, and text that is no number is a held or named account.
TipoCuenta TipoDeCuenta(const QString& id);
// True for "0" or blank: the sale has no account id yet.
bool EsCuentaNueva(const QString& id);
// Accounts that are not counter or delivery accounts are served as tables: named and held
// accounts, and numbers no kind holds (a table 1000 an older table map allowed).
inline bool SeAtiendeComoMesa(TipoCuenta t) { return t != TipoCuenta::Mostrador && t != TipoCuenta::Domicilio; }

// The number users see within the kind: counter account 1005 is counter 5, delivery 2003 is
// delivery 3, table 7 is 7; 0 for other ids.
int NumeroEnSuTipo(const QString& id);
// The turn a counter account prints: its number as every list shows it (1005 is turn 5, the
// "MOSTRADOR # 5" of the history and the pending list), so a sale reads one number on paper and on
// screen; 0 for other ids.
int TurnoDeCuenta(const QString& id);
// The account id of counter n and of delivery n.
QString IdCuentaMostrador(int numero);
QString IdCuentaDomicilio(int numero);
