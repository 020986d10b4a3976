// A name a purchase does not know, made where the purchase is typed: a stock item under a group
// of the classification, or an expense concept under a sub-account of the expenses.
#pragma once
#include <QString>
#include <vector>

namespace AltaDesdeCompra {

struct Opcion {
    QString codigo, nombre;
};
// The groups an item is filed under (classification rows of the full width), by code.
std::vector<Opcion> GruposInsumo();
// The expense sub-accounts a concept can carry, by code.
std::vector<Opcion> CuentasGasto();
// A raw material counted by the unit in the first inventory list; its code. Throws what the
// item's creation throws (a full group, a refused write).
qint64 NuevoInsumo(const QString& nombre, const QString& grupo);

} // namespace AltaDesdeCompra
