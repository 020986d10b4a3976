// What the accounting screen shows beside its own reports: panels (chart tree, third-party
// register, movements of a third party, vouchers from invoices, tax forms) and the actions
// of its menu bar that other modules bring (automatic vouchers). Each module registers its
// own at start-up; the screen asks for them by name, so that the screen does not depend on
// every module and a module can be tested without the screen.
#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace panelesrmes {

// Makes a panel as a child of the accounting screen's page.
using Fabrica = std::function<QWidget*(QWidget* padre)>;
// Runs an action of the menu bar with the screen as parent of its dialogs.
using Accion = std::function<void(QWidget* pantalla)>;

// A later registration under the same name replaces the earlier one.
void RegistrarPanel(const QString& nombre, Fabrica fabrica);
// A new panel, or nullptr when no module registered one under that name.
QWidget* CrearPanel(const QString& nombre, QWidget* padre);
bool HayPanel(const QString& nombre);

// An action under a menu of the menu bar, shown in registration order.
void RegistrarAccion(const QString& menu, const QString& caption, Accion accion);
QStringList AccionesDe(const QString& menu);
// False when no action is registered under that menu and caption.
bool EjecutarAccion(const QString& menu, const QString& caption, QWidget* pantalla);

// Forgets every registration (tests).
void Limpiar();

} // namespace panelesrmes
