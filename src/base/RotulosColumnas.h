// The caption a grid shows over a column that comes from a query or a record: the column's
// name in the database ("NOMBREPRODUCTO") becomes the words a cashier reads ("Producto"). The
// grids keep the name itself to find their columns; only what is shown changes.
#pragma once
#include <QString>

namespace RotulosColumnas {

// The caption of a column name; a name without one (a caption already, a pivoted value such
// as a date or a product) comes back as it is. Case and surrounding spaces do not matter.
QString Rotulo(const QString& nombreColumna);

} // namespace RotulosColumnas
