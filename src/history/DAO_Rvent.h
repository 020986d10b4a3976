// The results history of closed days (table Rvent): one row per summary or detail line.
#pragma once
#include "base/Moneda.h"
#include "base/RegMovimientoRvent.h"
#include "platform/Recordset.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class clsConnAdmin;

// The latest count of an item in the history.
struct LineaDelDia;

struct RegConteoRvent {
    bool Hallado = false;
    QString Nombre;
    double Cantidad = 0;
    QDate Fecha;
};

// One line of the closing summary of closed days.
struct RegFilaCierre {
    QString NombreProducto;
    double Cantidad = 0;
    QString Concepto;
    Moneda Valor;
    int Indice = 0;
};

class CostosCalculados;

class DAO_Rvent {
public:
    DAO_Rvent();
    explicit DAO_Rvent(clsConnAdmin& conexion);

    // Adds one row dated with the working date and stamped with the current time; an empty
    // name is stored as one blank. The record's Id, Hora, Fecha, Costo and Tercero are not
    // used. Returns the new row's ID.
    long long RegistrarMovimiento(const RegMovimientoRvent& mov, double item);
    // The same rows as RegistrarMovimiento one by one, in their order (with their items), a few
    // statements in all, for a writer that does not need the new IDs.
    void RegistrarMovimientos(const std::vector<std::pair<RegMovimientoRvent, double>>& movs);
    // Every row by ID.
    std::vector<RegMovimientoRvent> ListaMovimientos();
    static RegMovimientoRvent MovimientoVacio() { return {}; }

    // ---- What stock asks of the history ----
    // The latest "Registro Inventario" row of the name on or before the date (any date when the
    // date is invalid); without one the name, 0 and 1 January of the current year.
    RegConteoRvent RegistroInventario(const QString& Nombre, const QDate& Fecha);
    // Sales and courtesies (purchases other than 0) of the name: on `ufecha` when both dates are
    // the same day, otherwise after `ufecha` and up to `dfecha`; 0 when none.
    double cantidad_vendida_desde_hasta(const QString& Nombre, const QDate& ufecha, const QDate& dfecha);
    double cantidad_comprada_desde_hasta(const QString& Nombre, const QDate& ufecha, const QDate& dfecha);

    // The closing summary of the days `fecha` to `fecha2` (empty or equal: `fecha` alone), by
    // block index and concept; the optional blocks follow the closing-report settings. Both
    // texts are rewritten in place as "yyyy/mm/dd". `ventasYMedios`: the sales by kind of
    // account and by payment means come whatever those settings say (the summary on screen).
    std::vector<RegFilaCierre> DatosCierre(QString& fecha, QString& fecha2, bool ventasYMedios = false);
    // The latest date up to `hasta` that a closing (partial or final) wrote into the history;
    // an invalid date when none did.
    QDate UltimaFechaCerrada(const QDate& hasta);

    // ---- Writers of the day closing ----
    // Each runs in the caller's transaction, opens none of its own and raises on failure, so
    // a closing that fails leaves no half summary behind. They read the open day (Comandas,
    // ComanCyG) and append rows dated the working date; nothing here deletes Rvent rows.

    // Sales per hour of the line's time ("Ventas Hora", item 200) and per account ("Ventas
    // Mesa", item 201).
    void setVentasHora();
    // The same from the day's lines already read (those of sales of the working date count).
    void setVentasHora(const std::vector<LineaDelDia>& lineas);
    // Purchases and expenses per supplier text, payment kind and third party ("Egresos
    // Terceros", item 201): value, value less tax, quantity 1.
    void setComprasProveedor();
    // Sales per preparation area (item 202) and per category of the product (item 203).
    void setVentasAreaCategoria();
    // Discounts per area (item 67) and category (item 68) of the lines that carry a tax base:
    // lines counted, gross less net value, net value.
    void setDescuentosAreaCategoria();
    // Taxes per area and tax kind (item 67) and per category and tax kind (item 68): lines,
    // tax, whole-peso base.
    void setImpuestosAreaCategoria();
    // The three above from one read of the day's lines.
    void setAreasCategorias();
    void setAreasCategorias(const std::vector<LineaDelDia>& lineas);
    // Costs of the working day's "Ventas" rows still at cost 0, from the recipe of their code,
    // and the area and category of all of them from the product of their code (rows whose code
    // names no product keep theirs): one write of each row. With `calculados`, the costs a
    // closing computed for its snapshot; else computed here.
    void setCostosYAreasVentas(const CostosCalculados* calculados = nullptr);
    // Nothing is left to do at this point of the closing; kept for the closing's step list.
    void setHistoricos() {}
    // Accounting code of the working day's rows named as an item purchased that day (the
    // item's last code in the closed-day copy).
    void setCodContable();

    // ---- Monthly totals ----
    // Condenses the month of `anio` into RVMes: one row per concept, name, code and accounting
    // code, dated the month's last day. A month already condensed is left alone (a partial and
    // a final closing on the 1st both ask for it): returns false then. A month outside 1..12
    // throws std::out_of_range.
    bool setCierreMes(int Mes, int anio);
    // Rebuilds the totals of July, August and September of the working date's year from Rvent:
    // one RVMes row per concept and name (exact text) of each month, inventory rows left out,
    // quantity and value as whole numbers. Appends, like the month close of old; returns the
    // rows added.
    int ReconstruirRVMes();

    // ---- Quantities and crosstabs of the statistics and monthly movement screens ----
    // Each crosstab is one grouped query over a bound date range, laid out by the shared pivot:
    // row keys, "total", then one column per day ("01".."31"), hour or month that has rows.
    // Values are numbers (money exact), never formatted text. A month outside 1..12 gives the
    // columns with no rows.
    // Sales of the name after `ufecha`; purchases (quantity other than 0) after `ufecha`;
    // production and courtesies from `ufecha` on. 0 when none.
    double cantidad_vendida_desde(const QString& Nombre, const QDate& ufecha);
    double cantidad_comprada_desde(const QString& Nombre, const QDate& ufecha);
    double CantidadProducidaDesde(const QString& Nombre, const QDate& ufecha);
    // Units or values sold per product and day of the month; `Negocio` keeps the products of
    // that preparation area (all when empty).
    plataforma::Recordset UnidadesVendidasProductoMes(int Mes, int ano, const QString& Negocio);
    plataforma::Recordset ValorVendidasProductoMes(int Mes, int ano, const QString& Negocio);
    // Units sold per catalogue product and hour ("12 Hrs") of one closed day (CONGEN).
    plataforma::Recordset UnidadesVendidasProductoDia(const QDate& Fecha, const QString& Negocio);
    // Purchases (account 620501001) and expenses (any other account) per item and day of the
    // month, or per month ("Ene".."Dic", always twelve) when `Mes` is 0; `Filtro` above 0 keeps
    // the items of that inventory group. The last two add the kind ("Compra"/"Gasto") as a
    // second row key `Tipo`.
    plataforma::Recordset getUnidadesGastosMes(int ano, int Mes, int Filtro);
    plataforma::Recordset getValorGastosMes(int ano, int Mes, int Filtro);
    plataforma::Recordset getUnidadesCompradasMes(int ano, int Mes, int Filtro);
    plataforma::Recordset getValorComprasMes(int ano, int Mes, int Filtro);
    plataforma::Recordset getUnidadesComprasGastosMes(int ano, int Mes, int Filtro);
    plataforma::Recordset getValorCompraGastosMes(int ano, int Mes, int Filtro);
    // Sales per product of the month with a value: CN, VAL, IMPUESTO and TOTAL (both the sum
    // of SUBTOTAL), by name.
    plataforma::Recordset ResumenVentas(int Mes, int ano);
    // Zero-value rows with a numeric code other than sales, per product (`nombre`) and
    // concept, absolute quantities; a closed recordset when the month or year is no number. A
    // failing query reaches the caller.
    plataforma::Recordset Cortesias(const QString& Mes, const QString& ano);
    // The statistics screen's month by payment means: one row per closed day (FECHA) with the
    // columns "Total Venta Bruta", "Total Venta Neta", "OCUPACION", "Propinas", "Descuentos",
    // "Ventas " + each means' name, and "XX" for every other row read; absolute values.
    plataforma::Recordset VentasMedioPagoMes(int Mes, int ano);
    // Absolute values of one concept per product ("NombreProducto") and day of the month, with
    // "Total Ventas"; `grupos` keeps the codes that begin with one of them (all when empty).
    plataforma::Recordset VentasConceptoMes(int Mes, int ano, const QString& Concepto, const QStringList& grupos);
    // Closed-day sales (CONGEN) per hour ("DHora", two digits) and date of the month.
    plataforma::Recordset VentasHoraMes(int Mes, int ano);
    // Sales, purchases and tips per day ("Ventas", "Compras y Gastos", "Propinas") of the month
    // of `fecha` up to it: closed days from Rvent, the open day (dated `fecha`) from Comandas.
    plataforma::Recordset VentasDiariasMes(const QDate& fecha);
    // The last twelve months of RVMes per product and code of one concept, one column per
    // month back from the month of `hoy` (1 = that month, 12 = eleven months before).
    plataforma::Recordset HistoricoProductos(const QString& Concepto, const QDate& hoy);
    // The closed days of one month: per date ("Dia"), the columns "A" (day's sales), "B" (taxes
    // received), "M" + each payment means' name (absolute amounts received), "X" (tips
    // received, absolute), "Y" (the day's sales discounts, absolute) and "Z" (diners);
    // concepts compared without regard to case.
    plataforma::Recordset EstadisticaDiariaMes(int Mes, int ano);
    // Every "Ventas" row of the monthly totals by product name, with "Codigo" the code of an
    // ingredient of that same name (Null when there is none).
    plataforma::Recordset VentasRVMesConInsumo();

private:
    double CantidadVentana(const QStringList& tipos, const QString& extra, const QString& Nombre, const QDate& ufecha,
                           const QDate& dfecha);
    clsConnAdmin& c_;

public:
    // ---- Cost and profit of what was sold ----
    // Per product sold between the two days (both included; texts "dd/mm/yyyy" or ISO): code,
    // units sold, gross sales, unit and total cost, profit, profit over cost and share of the
    // period's sales, then one "TOTAL" row. Money is added exactly; a ratio over a zero cost
    // or a zero total is left blank (Null). A text that is no date throws std::invalid_argument.
    // The calculated table costs each unit at the final cost stored at the closing; the flag
    // changes nothing and is kept for callers that pass it.
    plataforma::Recordset TablaCostoUtilidad(const QString& fechaInicial, const QString& fechaFinal, bool = true);
    // The same at the average cost stored at the closing, the estimate of what the units cost.
    plataforma::Recordset TablaCostoUtilidadEstiado(const QString& fechaInicial, const QString& fechaFinal);
    // Per accompaniment of the product in the period: Cantidad (as stored, sales negative),
    // Costo Promedio, SUB TOTAL (average net price), VENTA TOTAL, COSTO TOTAL (negative for
    // sales), UTILIDAD. An accompaniment whose quantities add up to 0 gets blank averages.
    plataforma::Recordset TablaCostoUtilidadAcompanamiento(const QString& fechaInicial, const QString& fechaFinal,
                                                           const QString& producto);
};
