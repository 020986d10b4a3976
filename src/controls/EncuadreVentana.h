// Keeps a window that opens on its own inside the screen's free area: a list editor sized
// for its rows or columns must never open with part of it (its grid, its buttons) off-screen.
#pragma once
#include <QPushButton>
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
// A shown window that grew (a panel of it appeared) back inside the free area of its screen:
// moved left or up no more than it must, and no larger than the area nor smaller than its layout
// needs. The layout is settled first, so the window's new size is the one judged.
void MantenerEnPantalla(QWidget* ventana);

// A touch station has no title bar a finger can use: a window that opens on its own carries
// these buttons. "Ampliar" (object name cmdAmpliarVentana) fills the screen's free area with
// the window and, then captioned "Reducir", puts it back where it was; "Cerrar"
// (cmdCerrarVentana) closes it as its title bar would.
QPushButton* BotonAmpliar(QWidget* ventana, QWidget* padre);
QPushButton* BotonCerrar(QWidget* ventana, QWidget* padre);
// The window's "Cerrar" at the foot of its layout, on the right (beside its last column when the
// layout runs across): for a window whose own buttons all do something else.
QPushButton* BotonCerrarAlPie(QWidget* ventana);
// Fills the free area with the window, or back to its earlier place and size.
void AlternarAmpliada(QWidget* ventana);

} // namespace controles
