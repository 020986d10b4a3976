// Touch stations have no keyboard: a tap on a text box opens the on-screen keyboard, and what
// is typed there replaces the box's text when the keyboard ends with ENTER, which then acts as
// the box's own Enter ("Borrar" empties the box; closing the keyboard leaves the box as it was).
// The number pad's OK is the box's Enter the same way.
#pragma once

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace EntradaTactil {

// What a tap on a box opens. The one rule every window's boxes follow: a number box (a spin
// box, a box with a number validator, a numeric TextValidador or one marked "tactil" = "pad")
// opens the number pad, any other editable line or multi-line box the keyboard. Nothing opens for a disabled or
// read-only box, one marked "tactil" = "no", nor a box of a window that shows a pad or
// keyboard of its own (the order screens, the start screen and the number boxes type there).
enum class Toque { Nada, Teclado, Pad };
Toque QueAbre(const QWidget* caja);

// From now on a tap on any box of any window opens what QueAbre says, and an editor opened on
// a grid cell opens it at once: a window can no longer forget its boxes.
void InstalarEnAplicacion();
// Ends it (a test that tapped through the windows leaves the others as they were).
void RetirarDeAplicacion();
// Opens the number pad for the box now; true when the box took the number.
bool AbrirPad(QLineEdit* caja);

// From now on a tap on the box opens the keyboard; a disabled or read-only box is left alone.
void Instalar(QLineEdit* caja);
// The same for the text line of an editable combo box.
void Instalar(QComboBox* combo);
// Opens the keyboard for the box now; true when the box took what was typed.
bool Abrir(QLineEdit* caja);
// The same for a multi-line box: what is typed replaces its text; ENTER only ends the typing.
bool Abrir(QPlainTextEdit* caja);

} // namespace EntradaTactil
