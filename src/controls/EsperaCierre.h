// Waiting for a window shown with show() to close, with the events flowing meanwhile: what exec()
// gives a dialog, for a window that is not one or must not block as a dialog does.
#pragma once

class QWidget;

namespace controles {

// Returns once the window is closed: hidden by the program (its button, its frame, an error on
// the way) or destroyed. A minimised window is hidden by the window system and is still open, so
// it keeps the wait. A window already hidden, or none, returns at once.
void EsperarCierre(QWidget* ventana);

} // namespace controles
