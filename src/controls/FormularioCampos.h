// The label-and-field grid the customer dialogs are laid out with, and their OK and Cancel
// buttons: one shape, so every such dialog lines its fields up the same way.
#pragma once
#include <QList>
#include <QSize>
#include <QStringList>

class BtnGeneral;
class QGridLayout;
class QHBoxLayout;
class QWidget;

namespace controles {

// Adds one row per field from row `primera`: its label (made a child of `padre`) in column 0
// and the field, at least `minimo` in size, in column 1. Answers the first row left free.
int FilasRotuladas(QGridLayout* g, QWidget* padre, const QStringList& rotulos, const QList<QWidget*>& campos, QSize minimo,
                   int primera = 0);

// The dialog's "OK" and "Cancelar" general buttons, named OKButton and CancelButton, on a row
// of their own at the right.
QHBoxLayout* BotonesAceptarCancelar(QWidget* dialogo, BtnGeneral*& ok, BtnGeneral*& cancelar);

} // namespace controles
