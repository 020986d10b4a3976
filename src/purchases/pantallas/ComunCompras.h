// Small pieces the purchase query screens share.
#pragma once
#include <QString>

class QDateEdit;
class QPushButton;
class QWidget;

namespace ComunCompras {
// A date picker on the working date, big enough for a finger.
QDateEdit* SelectorFecha(QWidget* padre, const char* nombre);
QPushButton* Boton(QWidget* padre, const char* nombre, const QString& texto);
// Search-list colours as the box takes them: red + green * 256 + blue * 65536.
constexpr unsigned Rgb(unsigned r, unsigned g, unsigned b) { return r + g * 256 + b * 65536; }
} // namespace ComunCompras
