// What a user reaches of the automatic accounting: the actions of the accounting screen's menu
// bar "Automatico" and the accounting a final closing books inside its own transaction.
#pragma once
#include <QStringList>

class clsConnAdmin;
class QDate;

namespace acciones_automaticas {

inline constexpr const char* kMenu = "Automatico";

// The captions registered, in menu order.
QStringList Captions();
// Registers every action under the menu "Automatico"; each checks the ledger rights when run.
void Registrar();

} // namespace acciones_automaticas
