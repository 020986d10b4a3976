// What the invoice screens share: the customer chooser, their grids and buttons.
#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QTableWidget;
class QWidget;
class BtnGeneral;

namespace facturas {

// The customer chosen for an invoice (0: none): the invoice customer dialog, unless a test
// installed another chooser.
int ElegirCliente(QWidget* padre);
void InstalarElegirCliente(std::function<int(QWidget*)> elegir);

// A read-only grid whose first column takes the room the others leave; without titles it has
// no heading row.
QTableWidget* Rejilla(QWidget* padre, const QString& nombre, int columnas, const QStringList& titulos = {});
// Appends a row; amounts (every cell after the first that starts with a digit or a minus) go right.
void Fila(QTableWidget* g, const QStringList& celdas);
BtnGeneral* Boton(QWidget* padre, const QString& nombre, const QString& texto, int tipo);

// The invoice number search box `campo`, read as it is typed: nothing while it is blank; a zero
// typed first is to be dropped from the box, which then searches again (`sinCero` gets the text
// without it: invoices are numbered from 1, and the rule reads a number led by zeros as a bar
// code); else the number by the one rule, ErrorAviso naming the box when it is refused.
std::optional<long long> NumeroBuscado(const QString& campo, const QString& texto, QString* sinCero);

} // namespace facturas
