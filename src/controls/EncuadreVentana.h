// Keeps a window that opens on its own inside the screen's free area: a list editor sized
// for its rows or columns must never open with part of it (its grid, its buttons) off-screen.
#pragma once
#include <QRect>
#include <QSize>

class QWidget;

namespace controles {

// The window at the size it asks for (at least its minimum), no larger than the area, and its
// frame wholly inside it, centred. A window's own size hint is no guide: a grid without rows
// asks for nothing, and a window sized by it showed its grid 0 pixels wide.
void EncuadrarVentana(QWidget* ventana, QSize deseado, const QRect& area);
// The same with the free area of the screen the window opens on.
void EncuadrarEnPantalla(QWidget* ventana, QSize deseado);

} // namespace controles
