// The one place that decides whether the session user may run a privileged action of the order
// screens. Every road to an action (its button, shortcut key, keyboard box or menu) asks here
// when the action runs: hiding a button is only a courtesy, never the check.
#pragma once
#include "base/Moneda.h"

#include <QString>
#include <optional>

namespace PermisosAccion {

enum class Pantalla { Mostrador, CodigoBarras };

enum class Accion {
    CerrarCuenta,       // choose a means of payment, pay and bill
    Descuento,          // open the discounts, apply one
    Domicilio,          // choose a delivery customer
    AbrirCajon,         // open the cash drawer
    ImprimirPreCuenta,  // print the pre-bill of a stored account
    TrasladarMesa,      // move a whole account to another table
    Caja,               // open the cash office
    Cortesia,           // bill an account as a courtesy (no payment)
};

// The right the action needs on that screen: a function of the user's profile, or for the
// cash office its entity. Empty when the screen asks for none.
QString Derecho(Pantalla p, Accion a);
bool EsEntidad(Accion a);

// True when the session user may run the action; says nothing.
bool Puede(Pantalla p, Accion a);
// Same, showing the usual refusal when the user may not.
bool Exigir(Pantalla p, Accion a);

// Moving a stored order line to another account: only a line the session user registered
// (its Nick) or with the right "Trasladar Productos Comandas", and only with a value above 0.
// The refusal to show, or nothing when the line may move.
std::optional<QString> RevisarTrasladoLinea(const QString& producto, const QString& nickLinea, Moneda valor);

} // namespace PermisosAccion
