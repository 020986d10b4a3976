// Keys asked for in an input box (the master's additional key, a cash hand-over approval):
// the caller arms the mask, then opens the box; what is typed is shown masked.
#pragma once
#include <QString>
#include <optional>

class QWidget;

namespace ModuleInboxPw {
// Arms a one-shot mask for the next input box of the program; the first character of
// `caracter` is the masking character. Each masked box needs its own call.
void OcultarTextoInputBox(QWidget* forma, const QString& caracter);
// The character of the last call (the dialog that shows the masked box draws it).
QChar CaracterOculto();
// True while a mask is armed and not yet used; taking it disarms it.
bool TomarMascara();
} // namespace ModuleInboxPw

namespace ModuleEjecutables {
// True when a running process has that executable file name ("wampmanager.exe"), any case.
bool ProcesoEnEjecucion(const QString& nombre);
} // namespace ModuleEjecutables
