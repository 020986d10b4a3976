// Ingredient consumption of the products sold on closed days, through their recipe lines, laid
// out under the ingredient categories.
#pragma once
#include <QDate>
#include <QString>
#include <vector>

class clsConnAdmin;

// One line of the consumption list: an ingredient (or a product without recipe), or a
// category heading (no quantity, no unit).
struct RegConsumo {
    QString Codigo;  // 8 characters; "99999999" when the entry has no valid code
    QString Nombre;
    double Cantidad = 0;
    QString Unidad;
    bool Categoria = false;
};

class ConsumoInsumos {
public:
    ConsumoInsumos();
    explicit ConsumoInsumos(clsConnAdmin& conexion);

    // Gives today's sale lines without a product code (or with "99999999") the code of the
    // ingredient whose code is the line's product name, when there is one. Returns the lines
    // changed.
    int AsignarCodigosVentas();
    // The consumption of the products sold from `desde` to `hasta` (both included): for every
    // sold row of the history, each recipe line of the product adds line quantity × units sold
    // into the entry of that ingredient name (the unit and code of the last line kept); a
    // product without recipe lines adds its own entry with the quantity as stored and the unit
    // "Unidad". Then one heading per ingredient category (code + "00000"), everything sorted by
    // code (as numbers when both are numbers).
    std::vector<RegConsumo> Calcular(const QDate& desde, const QDate& hasta);

private:
    clsConnAdmin& c_;
};
