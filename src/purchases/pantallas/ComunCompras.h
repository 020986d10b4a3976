// Small pieces the purchase query screens share.
#pragma once
#include <QString>

class QDateEdit;
class QPushButton;
class QWidget;
class TextSearch;

namespace ComunCompras {
// A date picker on the working date, big enough for a finger.
QDateEdit* SelectorFecha(QWidget* padre, const char* nombre);
// A search box a finger can use, at least `ancho` pixels wide.
void Tactil(TextSearch* caja, int ancho);
// Shows a text in the box without searching it again (after a choice).
void PonerTexto(TextSearch* caja, const QString& texto);
QPushButton* Boton(QWidget* padre, const char* nombre, const QString& texto);
// The purchases entity, asked when a query runs; without it the user is told so.
bool DerechoCompras();
// Search-list colours as the box takes them: red + green * 256 + blue * 65536.
constexpr unsigned Rgb(unsigned r, unsigned g, unsigned b) { return r + g * 256 + b * 65536; }
} // namespace ComunCompras
