// Loaders that fill grids and combo boxes from the data classes: people matching a text, the
// waiters, units sold in a day and bought in a month, the product price list and a list of
// totals; and files handed to the desktop to open or print.
#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;
class QTableWidget;
class QWidget;

// Where a list of totals comes from: entry 0 is unused, the totals start at entry 1.
using FuenteTotales = std::function<QStringList(const QString& nombre)>;

class utilidades {
public:
    utilidades() = default;
    explicit utilidades(FuenteTotales totales) : totales_(std::move(totales)) {}

    // The people whose name contains the text, with their kind, in a header-less grid as wide
    // as the text box it drops down under plus the kind's column.
    void cargar_lista_terceros(const QString& texto, QTableWidget* grilla, const QWidget* cuadroTexto);
    // Adds the waiters' names and shows the first; "No hay meseros registrados" when none.
    void listaMeserosCombo(QComboBox* combo);
    // Units sold per product and hour of a day (one preparation area, or all when empty).
    void UnidadesVendidasDia(const QDate& fecha, QTableWidget* grilla, const QString& negocio);
    // Units bought per product and day of a month, or per month of the year when mes is 0;
    // a filter above 0 keeps the ingredients of that filter.
    void UnidadesCompradas(int mes, int anio, QTableWidget* grilla, int filtro);
    // Prints the file on the default printer, telling the user when it cannot. The desktop
    // needs no owner window; the form is accepted as callers pass it.
    void imprimir(const QString& ruta, QWidget* formulario = nullptr);
    // Opens the file with its associated program, telling the user when it cannot.
    void Abrir(const QString& ruta, QWidget* formulario = nullptr);
    // The products with their unit price, category and tax, in the house style.
    void CargarListaProductoprecioII(const QString& nombre, QTableWidget* grilla);
    // One row per total of the name, header hidden; "No hay elementos coincidentes" for none.
    void CargarListaTotales(const QString& nombre, QTableWidget* grilla);

private:
    FuenteTotales totales_;
};
