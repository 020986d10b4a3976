// Loaders that fill grids from the data classes: the product price list and a list of totals.
#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class QTableWidget;

// Where a list of totals comes from: entry 0 is unused, the totals start at entry 1.
using FuenteTotales = std::function<QStringList(const QString& nombre)>;

class utilidades {
public:
    utilidades() = default;
    explicit utilidades(FuenteTotales totales) : totales_(std::move(totales)) {}

    // The products with their unit price, category and tax, in the house style.
    void CargarListaProductoprecioII(const QString& nombre, QTableWidget* grilla);
    // One row per total of the name, header hidden; "No hay elementos coincidentes" for none.
    void CargarListaTotales(const QString& nombre, QTableWidget* grilla);

private:
    FuenteTotales totales_;
};
