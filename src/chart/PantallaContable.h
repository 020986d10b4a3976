// What every ledger screen shares: messages titled with the business name, the main frame's
// icon, and a finger-sized button.
#pragma once
#include "base/InteraccionUsuario.h"
#include <QString>

class QWidget;
class BtnGeneral;

namespace PantallaContable {
// A message box titled with the business name.
void Mensaje(const QString& texto, IconoMensaje icono = IconoMensaje::Ninguno);
// The window takes the icon of the main frame when there is one.
void IconoPrincipal(QWidget* ventana);
// An action button with its caption, named for tests and the touch review.
BtnGeneral* Boton(const QString& caption, const QString& nombre, QWidget* parent, int tipo = 2);
} // namespace PantallaContable
