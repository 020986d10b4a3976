// A quick tally of the open day in a grid: the rows of Comandas as one line per product within
// each concept and one totals line per concept.
#pragma once
#include <QString>

class clsConnAdmin;

// Where the tally goes: any grid that takes column widths (twips) and tab-separated rows.
class ReceptorTotales {
public:
    virtual ~ReceptorTotales() = default;
    virtual void ColWidth(int columna, int twips) = 0;
    virtual void AddItem(const QString& fila) = 0;
};

class DAO_Totales {
public:
    DAO_Totales();
    explicit DAO_Totales(clsConnAdmin& conexion);

    // Rewrites `fecha` in place as "yyyy/mm/dd" (it selects nothing) and adds to the grid, for
    // every row of Comandas in descending order of concept and product name: a line per
    // product (name, quantity, value, concept) and after each concept "Totales " + concept with
    // the concept's sums. Values show as whole numbers grouped by thousands, zero as an empty
    // cell. Rows of the concept "*" are left out of the tally. Nothing is added when the table
    // is empty.
    void Totales(QString& fecha, ReceptorTotales& grilla);

private:
    clsConnAdmin& c_;
};
