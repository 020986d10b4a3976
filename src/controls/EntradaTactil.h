// Touch stations have no keyboard: a tap on a text box opens the on-screen keyboard, and what
// is typed there replaces the box's text when the keyboard ends with ENTER ("Borrar" empties
// the box; closing the keyboard leaves the box as it was).
#pragma once

class QComboBox;
class QLineEdit;

namespace EntradaTactil {

// From now on a tap on the box opens the keyboard; a disabled or read-only box is left alone.
void Instalar(QLineEdit* caja);
// The same for the text line of an editable combo box.
void Instalar(QComboBox* combo);
// Opens the keyboard for the box now; true when the box took what was typed.
bool Abrir(QLineEdit* caja);

} // namespace EntradaTactil
