// The closed-day history CONGEN: the day copy made at every closing, the two updates of archived
// rows (reprint mark, customer of an invoice) and the historic bill and supplier invoice.
// A sale invoice of the history is the pair (number, working date): numbers repeat across
// numbering ranges, so every per-invoice read takes both.
#pragma once
#include "base/RegistrosFactura.h"
#include "base/RegTercero.h"
#include "platform/Recordset.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

class clsConnAdmin;

// One line of a past supplier invoice.
struct RegLineaFacturaProveedor {
    QString NombreProducto;
    double Cantidad = 0;
    Moneda Valor;  // with tax
    Moneda BImp;   // without tax
    Moneda ImpVr;  // the tax
};

// One supplier invoice of the history.
struct RegFacturaProveedor {
    std::vector<RegLineaFacturaProveedor> Lineas;  // the lines only
    std::vector<RegImpuestoFactura> Impuestos;     // per tax description
    std::vector<RegPagoFactura> Pagos;              // the first payment kind; none without payment
};

// One invoice of a closed day as the invoice listings read it.
struct RegRelacionFacturaHistoria {
    QString IdFactura;  // as stored (text)
    Moneda Base;
    Moneda Impuesto;
    Moneda Total;
    QString Mesa;       // "Ventas a la Mesa", "Ventas Mostrador" or "Ventas Domicilios"
};

// One invoice discount of a closed day.
struct RegDescuentoFacturaHistoria {
    QString IdFactura;
    Moneda Descuento;
};

// The stored numbers of the lowest and the highest sale invoice of a range of days (empty when
// the range has none): every invoice of the range lies between them.
struct TramoFacturas {
    QString primera, ultima;
    bool vacio() const { return primera.isEmpty(); }
};

// One invoice of a range of closed days with its totals, as the invoice history lists it.
struct RegFacturaDia {
    long long Id = 0;
    QString Mesa;
    Moneda SubTotal;  // the tax bases
    Moneda Impuesto;
    Moneda Total;     // base plus tax
    QString Hrs;      // the last time of the invoice, "HH:mm:ss"
    QDate Fecha;
    QString Texto;    // the number as stored
    bool EsFactura = true;  // false: the stored number is no number
};

// An entry of the accounts register that carries an invoice number, in a user's name.
struct RegFacturaCredito {
    QString IdFactura;
    QString Nombre;
    QString Acceso;
};

// One line of a supplier invoice bought on credit as the payables dialog lists it.
struct RegLineaCuentaProveedor {
    QDate Fecha;
    double Cantidad = 0;
    QString Producto;
    Moneda Cuenta;
    QString Responsable;
};

class Dao_ConGen {
public:
    Dao_ConGen();
    explicit Dao_ConGen(clsConnAdmin& conexion);

    // Appends every row of Comandas but its control row and every row of ComanCyG, dated with
    // the working date, in one transaction; errors reach the caller (nothing is half-copied).
    // Returns the rows copied.
    long long setComandasComanCyG();
    // Does nothing: the closing calls it beside its other history steps.
    void setHistoricos() {}
    // Kept in the class for callers of its older form; each answers an empty value.
    QVariant TotalVentasEfectivo() const { return {}; }
    QVariant TotalVentasTarjeta() const { return {}; }
    QVariant TotalCreditoCliente() const { return {}; }
    QVariant TotalCreditoEmpleados() const { return {}; }
    // Marks the sale rows of that invoice of that day as reprinted.
    void MarcarFactura(const QString& IdFactura, const QDate& fecha);
    // Gives the sale, payment and discount rows of that invoice of that day the customer; the
    // rows changed, or -1 after the connection's own message.
    int setClienteFactura(int idtercero, long long IdFactura, const QDate& fecha);

    // The unit cost of the item's purchase copied last (value over quantity times the content of
    // one unit in the legacy list); 0 when none or when it cannot be divided. A read that fails
    // throws ErrorBD: no failure reads as a cost of 0.
    double CostoInsumo(const QString& nombre);

    // The historic bill. An empty `Mesa` is looked up and written back.
    RegFactura CargarFactura(long long IdFactura, QString& Mesa, const QDate& Fecha);
    // A past supplier invoice by the supplier's invoice number and the supplier's id.
    RegFacturaProveedor CargarFacturaProveedor(const QString& IdFactura, int idtercero);

    // Per-invoice reads of the bill (an empty table id leaves the table out).
    QString getMesaFactura(long long n, const QDate& fecha);
    std::vector<RegLineaFactura> CargarLineasFactura(long long n, const QString& mesa, const QDate& fecha);
    std::vector<RegImpuestoFactura> getImpuestosFactura(long long n, const QString& mesa, const QDate& fecha);
    // The invoice's discount, 0 when it has none; a read that fails throws ErrorBD, so no bill
    // is printed without a discount it has.
    Moneda getDescuentoFactura(long long n, const QString& mesa, const QDate& fecha);
    Moneda getValorRecibido(long long n, const QString& mesa, const QDate& fecha);
    std::vector<RegPagoFactura> getPagosFactura(long long n, const QString& mesa, const QDate& fecha);
    Moneda getEfectivoRecibido(long long n, const QDate& fecha);
    int NumeroPersonasFactura(long long n, const QDate& fecha);
    QString getMeseroFactura(long long n, const QDate& fecha);
    int getPermanenciaFactura(long long n, const QString& mesa, const QDate& fecha);
    QString getHoraFactura(long long n, const QDate& fecha);
    Moneda getEfectivoEntregado(long long n, const QDate& fecha);
    int getClienteFactura(long long n, const QDate& fecha);

    // ---- Listings of closed days. Each date text is rewritten in place as "yyyy/mm/dd" ("" when
    // it reads as no date, which lists nothing).
    // Products sold on the date (sales lines and sales-discount rows), by name: the name, the
    // summed absolute quantity and the summed absolute value.
    std::vector<RegLineaFactura> getVentasProductosFecha(QString& fecha);
    // One row per invoice number of the date (sales lines and sales-discount rows summed
    // together), ordered by the number as stored (text); no channel. Number 0 (lines never
    // paid) is no invoice and is left out.
    std::vector<RegRelacionFacturaHistoria> RelacionFacturas(QString& fecha);
    // One row per invoice and table of the dates fecha1 to fecha2 (empty: fecha1), invoice
    // number 0 (lines never paid) left out. Under the "Comun" regime the non-zero sales lines
    // with base and tax; otherwise the settled sales lines, the total as an absolute value. By channel and number when
    // agrupa, else by number, numbers read as numbers.
    std::vector<RegRelacionFacturaHistoria> RelacionFaturas(QString& fecha1, bool agrupa, QString& fecha2);
    // The sales-discount rows of the dates, by invoice number read as a number.
    std::vector<RegDescuentoFacturaHistoria> RelacionFaturasDescuentos(QString& fecha1, QString& fecha2);

    // ---- Lookups of the invoice history ----
    // One row per invoice, table and day of the dates (an invalid `hasta` means `desde`), from
    // the sale rows with a value and a tax base; by number (as a number), table and date.
    std::vector<RegFacturaDia> FacturasDia(const QDate& desde, const QDate& hasta);
    // The lowest and highest invoice numbers of that list (0 and 0 when it is empty), without
    // reading it.
    std::pair<long long, long long> ExtremosFacturasDia(const QDate& desde, const QDate& hasta);
    // The first row of that list with that invoice number (number 0 when the list has none).
    RegFacturaDia FacturaDeRango(long long IdFactura, const QDate& desde, const QDate& hasta);
    // The entries of the accounts register of the dates that carry an invoice number and whose
    // name is a user's, with that user's access profile.
    std::vector<RegFacturaCredito> ListaFacturasCredito(const QDate& desde, const QDate& hasta);
    // The lowest sale invoice number the history holds, any date; 0 when it holds none.
    long long PrimeraFacturaHistorico();
    // The working date of an invoice number (the last copied row that carries it), any date;
    // 1 January 2000 for number 0 or a number the history does not hold.
    QDate getFechaCuenta(long long IdFactura);
    // The customer of an invoice number (its first sale row's TERCERO when a number), any
    // date; 0 when none.
    int IdCLienteFactura(long long IdFactura);

    // ---- The lines of a supplier invoice bought on credit ----
    // Lines of that invoice of that supplier bought on credit, closed days first, then the open
    // day's journal: FECHA, CNT, PRODUCTO, CUENTA (the amount as stored), RESPONSABLE.
    std::vector<RegLineaCuentaProveedor> CuentaProveedor(const QString& IdFactura, int idtercero);
    // ---- Purchases by supplier ----
    // The closed days' "Compras y Gastos" rows of an item code dated between the dates (both
    // included), one row per supplier (DETALLE): TOTAL (sum of VALOR), UNITARIO (sum of each
    // row's VALOR / CANTIDAD; a sum, not an average) as currency texts, and FACTURAS (rows).
    plataforma::Recordset getInsumoProveedorRs(const QString& codigo, const QDate& desde, const QDate& hasta);
    // The other direction: what was bought from a supplier (DETALLE) between the dates, one row
    // per item (NOMBREPRODUCTO) with CANTIDAD, TOTAL, UNITARIO and FACTURAS as above.
    plataforma::Recordset getProveedorInsumosRs(const QString& proveedor, const QDate& desde, const QDate& hasta);

    // ---- Invoice lookups by number, sales totals and tax summaries of closed days ----
    // The absolute sales of the dates (both included). A read that fails throws ErrorBD, here
    // and in every member below: no failure reads as a period without sales.
    Moneda totalVentasFecha(const QDate& desde, const QDate& hasta);
    // Every column of the sale and payment rows of an invoice number, of every date, by key.
    plataforma::Recordset ConsultarFactura(long long IdFactura);
    // The waiter of the first row that carries the number, any date and family; "NN" when none.
    QString MeseroFactura(long long IdFactura);
    // The paid sales of the dates per tax kind (an invalid or equal `hasta` means `desde`),
    // only the products of the area (or else of the category) when one is given; none when
    // there is no taxed sale. Exact sums of base and tax.
    std::vector<RegImpuestoFactura> getImpuestosVentas(const QDate& desde, const QDate& hasta, const QString& negocio,
                                                       const QString& categoria);
    // Every row of an invoice number (any family and date) by table.
    std::vector<RegLineaFactura> getLineasFactura(long long IdFactura);
    // Table and hour of the last row of the number at that table; an empty record when none.
    RegLineaFactura getMesaHoraFactura(long long IdFactura, const QString& mesa);
    // The customer of a delivery invoice (its delivery line's DETALLE2 without its prefix); an
    // empty record when none.
    RegTercero getClienteDomicilio(long long IdFactura);

    // ---- Waiters and kitchen ----
    // The tips of the dates divided among the waiters of each invoice (number and day) in
    // proportion to their sales outside the category "BOLOS": one element per waiter, by
    // name, from 0; none when there is no tip. An invoice whose counted sales add
    // up to 0 gives its tip to nobody.
    std::vector<RegLineaFactura> getPropinasMeseros(const QDate& desde, const QDate& hasta);
    // Sales per waiter and day of the month: MESERO, TOTAL, one column per day with sales
    // ("01".."31"); exact sums, blanks Null. An empty recordset for a month that does not exist.
    plataforma::Recordset VentasMeseroMes(int mes, int anio);
    // Quantities per product and waiter of the dates: NOMBREPRODUCTO, TOTAL, one column per
    // waiter; only the products of the area when one is given.
    plataforma::Recordset ventasProductoMesero(const QDate& desde, const QDate& hasta, const QString& negocio);
    // Kitchen times per product of the dates: NOMBREPRODUCTO, 'TIEMPO MAXIMO', 'TIEMPO
    // MINIMO', PROMEDIO (a real mean), DATOS; sale lines with a time only.
    plataforma::Recordset getTiemposServicioRs(const QDate& desde, const QDate& hasta);
    // One waiter's sales of the current fortnight of the clock's month (the 1st to the 15th,
    // or the 16th to the end).
    Moneda totalVentas(const QString& mesero);

    // ---- Purchase history of an item ----
    // Today's purchases and transfers of the item (journal) and its 30 latest of the closed
    // days: Fecha, CANTIDAD, PRECIO (without tax), Valor Unitario (blank for quantity 0);
    // identical rows once, newest first. `noUsado` is kept for its callers.
    plataforma::Recordset HistoricoCompras(const QString& nombre, const QString& noUsado = {});
    // What was bought from a supplier (TERCERO) between the dates, per item: NOMBREPRODUCTO,
    // TOTAL, UNITARIO (sum of unit prices; rows of quantity 0 add none) and FACTURAS.
    plataforma::Recordset getProveedorInsumoRs(int idtercero, const QDate& desde, const QDate& hasta);
    // ---- The rows of one third party ----
    struct MovimientoTercero {
        QDate Fecha;
        QString Concepto;
        Moneda Valor;
    };
    // Every closed-day row whose TERCERO holds the third party's id (the writers of the history
    // store the id there), by date and then in the order they were copied.
    std::vector<MovimientoTercero> MovimientosTercero(int idtercero);
    // The latest closed day holding sale rows of the invoice number (numbers start again
    // after a reset, so a number alone names the newest one); invalid when none.
    QDate UltimaFechaFactura(long long IdFactura);

private:
    friend class PaginasFacturasDia;
    TramoFacturas TramoFacturasDia(const QDate& desde, const QDate& hasta);
    std::pair<long long, long long> ExtremosDeTramo(const QDate& desde, const QDate& fin, const TramoFacturas& tramo);
    // The invoices of the range whose numbers are `largo` characters long (text order within a
    // length is number order, as the digits of whole numbers are stored), after the number
    // `despues` of that length (from the range's first when empty), at most `limite` rows, in
    // the list's order; with `soloEse` those of the number `despues` alone.
    std::vector<RegFacturaDia> FacturasDeLargo(const QDate& desde, const QDate& hasta, const TramoFacturas& tramo, int largo,
                                               const QString& despues, int limite, bool soloEse = false);
    clsConnAdmin& c_;
};

// The invoice list of a range of closed days read a page at a time, in its order (number,
// table, date): the database groups the sale lines into one row per invoice and hands over
// only the rows asked for, so a year costs what a screenful costs.
class PaginasFacturasDia {
public:
    PaginasFacturasDia(const QDate& desde, const QDate& hasta);
    PaginasFacturasDia(clsConnAdmin& conexion, const QDate& desde, const QDate& hasta);
    // The next rows, at least `cuantas` unless the list ends first (an invoice number is never
    // split between two pages); empty once everything was read.
    std::vector<RegFacturaDia> Siguientes(int cuantas);
    bool Terminado() const { return terminado_; }
    // The list's last invoice number, asked of the database without reading the list to its end
    // (the range of numbers the list already knows is not looked for again); 0 when empty.
    long long UltimaFactura();

private:
    Dao_ConGen dao_;
    QDate desde_, hasta_;
    TramoFacturas tramo_;
    int largo_ = 0;   // the length of the numbers being read
    QString ultima_;  // the stored text of the last number read of that length; empty at its start
    bool terminado_ = false;
};
