// What the sales statistics screen computes, without a display: the month tables laid out from
// the history crosstabs with exact sums, their "Total" and "Promedio" rows, the shown texts and
// the chart's points. The widget only applies it.
#pragma once
#include "base/Moneda.h"
#include "platform/Recordset.h"

#include <QSet>
#include <QStringList>
#include <optional>
#include <vector>

// One month table: a heading per column (column 0 names the rows), a label per row, and each
// cell's exact value (empty for a blank cell).
struct TablaEstadistica {
    QStringList columnas;
    std::vector<QString> etiquetas;
    std::vector<std::vector<std::optional<Moneda>>> celdas;  // rows × (columnas.size() - 1)
    // Columns shown as plain numbers, where 0 is shown and counted (the diners).
    QSet<QString> planas;
    // A column kept in the table but never shown nor charted.
    QString oculta;
    // When not empty: column 1 holds these texts (the codes of the products), not amounts.
    QStringList codigos;

    int Columna(const QString& titulo) const { return columnas.indexOf(titulo); }
    int filas() const { return static_cast<int>(etiquetas.size()); }
};

// The sum and mean of the non-blank cells of a column; `cuenta` 0 leaves both unset.
struct ResumenColumna {
    int cuenta = 0;
    Moneda suma;
    Moneda promedio;
};

struct PuntoGrafico {
    QString etiqueta;
    double valor = 0;
};

namespace LogicaFrmEVentas {

// The payment-means table of the month from the history crosstab (rows by date): "Dia" in two
// digits, the five fixed columns, one "Ventas <means>" column per means in ascending order and
// the hidden "XX" last. A 0 amount is a blank cell; a day without diners shows 0.
TablaEstadistica MedioPago(plataforma::Recordset& cruce);
// The products (or purchases) table: "NombreProducto", "Total Ventas", then the days.
TablaEstadistica Productos(plataforma::Recordset& cruce);
// Sales per hour and date: "HORA", then one column per date headed with its weekday, and a
// "TOTAL:" row.
TablaEstadistica VentasPorHora(plataforma::Recordset& cruce);

// One row per day of the month up to `hasta` ("dd/MM"): "Ventas", "Compras y Gastos" and the
// tips under "Dia", with a "Totales" row.
TablaEstadistica VentasDiarias(plataforma::Recordset& cruce, const QDate& hasta);
// Twelve months per product: name, code, total, then the months back from the working one.
TablaEstadistica HistoricoProductos(plataforma::Recordset& cruce);

// The closed days of the working month by kind of figure (from DAO_Rvent::EstadisticaDiariaMes):
// "Dia" in two digits, "Venta Diaria", "Impuestos Recibidos", one column per payment means in
// ascending order, "Propinas", "Descuentos en Ventas" and "Ocupacion" (diners, a plain number),
// then the rows "Total" and "Promedio". The sales total is net of the taxes; every mean divides
// by the number of closed days of the month, the same for every column. An amount of 0 is a
// blank cell.
TablaEstadistica EstadisticaDiaria(plataforma::Recordset& cruce);
// What the purchases button reads while the monthly sales are checked against the ingredients
// (from DAO_Rvent::VentasRVMesConInsumo): each row's name, followed by "  No hallado..." when no
// ingredient has that name, and "Finalizado..." at the end.
QStringList AvisosCodigos(plataforma::Recordset& ventas);

ResumenColumna Resumir(const TablaEstadistica& t, int columna);
// A cell as shown: amounts whole with thousands marks and blank for 0, plain numbers as they are.
QString TextoCelda(const TablaEstadistica& t, int fila, int columna);
// The table as the grid loads it: texts, then "Total" and "Promedio" rows with `decimales`.
plataforma::Recordset Presentacion(const TablaEstadistica& t, int decimales, bool resumen = true);
// One bar per row: the plain number for "OCUPACION", thousands of pesos for any other column.
std::vector<PuntoGrafico> Serie(const TablaEstadistica& t, const QString& columna);
// The headings that get a chart button: every column but the first and the hidden one.
QStringList ColumnasGraficables(const TablaEstadistica& t);

// The year box's name in its refusals.
inline const QString kCampoAnio = QStringLiteral("Año");
// The year typed in the year box, read by the one rule of years; else the refusal in `problema`.
std::optional<int> LeerAnio(const QString& texto, QString* problema = nullptr);
// "Generar" once a group is ticked, "Lista Completa" otherwise.
QString CaptionGenerar(const std::vector<bool>& marcados);
// The group code of a box caption ("101 - Carnes" gives "101").
QString CodigoGrupo(const QString& caption);
// "Enero".."Diciembre" for 1..12; empty otherwise.
QString NombreMes(int mes);
// "Domingo".."Sabado" as the hour table heads its dates.
QString NombreDia(const QDate& fecha);
// The statistics workbook's file name: "Estadistica" + concept + " " + month without a zero.
QString NombreExportacion(const QString& concepto, int mes);

} // namespace LogicaFrmEVentas
