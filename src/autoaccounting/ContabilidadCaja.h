// The cash office's automatic accounting: the day vouchers built from the closed day's
// results, the credit and debit notes, the sales tax lines, the closing's summary sections,
// the merge of third-party account rows and the monthly totals. Each routine that writes runs
// in one transaction: it writes all of its work, or nothing.
#pragma once
#include "LineasKonta.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

// The payroll payable the staff's commissions are credited to: the one account every road that
// books a commission, its payment or an advance on it asks.
QString CuentaNominaPorPagar(clsConnAdmin& c);

// A cash movement of a third party's account, as the cash office filed it: a settlement of an
// entry (`liquidacion`, with the entry's concept) or money handed over or received outside any
// entry (an advance, a loan), signed as the till sees it (positive when it came in).
struct MovimientoTerceroCaja {
    bool liquidacion = false;
    QString conceptoEntrada;
    bool empleado = false;
    bool prestamoCliente = false;  // cash lent to a customer
    Moneda valor;
};
// The ledger account of the third party's side of such a movement.
QString CuentaTerceroCaja(clsConnAdmin& c, const MovimientoTerceroCaja& m);
// The ledger account of the third party's side of a note of its account: a commission or any
// note of one of the staff (a bonus, a fine) is owed on the payroll payable, the same account her
// payout leaves; a customer's note moves the customers' receivable her payment is collected
// from; any other party's note moves the suppliers' account.
QString CuentaNotaTercero(clsConnAdmin& c, bool comision, long long idtercero);
// Whether the third party a cash office row names ("name id", as MESERO keeps it) is one of the staff.
bool TerceroEsEmpleado(clsConnAdmin& c, const QString& mesero);

class ContabilidadCaja {
public:
    explicit ContabilidadCaja(clsConnAdmin& conexion);

    struct Resultado {
        bool ok = false;
        QString error;
        int lineas = 0;  // ledger lines written
        QString aviso;   // what a routine that passed did, told to the user; "" for none
    };

    // Books every unbooked result row (Rvent), purchase row of the history (CONGEN), note and
    // credit purchase (CXPG) into the vouchers "Aut" + d m yyyy of each row's date, marking
    // each booked row. Refused, with nothing written, when a voucher would not balance.
    Resultado ComprobanteDiarioRvent();

    // The day voucher "Aut" + dd/mm/yyyy of the date (the working date when invalid) from the
    // account map XX0101: what the closing's own lines of that voucher do not post (the
    // receipts of the sales, supplier payments and accounts, tips, the pending notes), then
    // the voucher balanced with one difference line when the map leaves something out. A
    // rerun replaces this routine's own earlier lines of that voucher.
    Resultado ComprobanteAutomatico(QDate fecha = {});

    // Posts the notes waiting with "%%" into the day voucher, then appends the audit row of the
    // difference between the day's ledger debits and credits.
    Resultado ComprobanteNotasCxP(QDate fecha = {});

    // ---- The closing's summary sections ----
    struct FilaSeccion {
        QString concepto, nombre, codigoAB, codigoC;
        double cantidad = 0;
        Moneda valor;
    };
    struct FilaFlexMes {
        QStringList celdas;  // eight cells
        bool oculta = false;
    };
    // The rows of one section, in the order lines are to be formed.
    std::vector<FilaSeccion> RsSeccion;
    QString TituloSeccion, TituloTotal;
    bool FacturacionDecimales = false;
    std::vector<FilaFlexMes> FlexMes;
    Moneda ComprasConCuenta;
    double ContadorLineas = 0;
    // Appends one hidden row per run of rows with the same concept and product, then the total.
    void RegistrarSeccionCierreAnterior();

    // ---- Third-party accounts and monthly totals ----
    // Merges the CXPG rows of one third party (by id), side, kind and date into the first of
    // them; rows of open invoices, and rows without a third party or a kind, stay as they are.
    Resultado ConsolidarCxPg();
    // Monthly totals per product of each month of each year (month in CODIGO, year in CODIGOC)
    // into RVMes from the uncounted CONGEN rows.
    // `progreso` receives the progress caption.
    Resultado GenerarResumenMes(const std::function<void(const QString&)>& progreso = {});
    static QString MensajeFinResumenMes() { return QStringLiteral("Bexaldo ya termine"); }

    // ---- Sales taxes ----
    // Slots 0 to 7 hold the kinds in order; slot 8 the totals of every line; slot 9 stays empty.
    std::array<QString, 10> TarifasImpuesto;
    std::array<Moneda, 10> BasesImpuesto, ValoresImpuesto;
    // The sales lines' taxes by kind: of the open day (Comandas), or of a closed date from its
    // archive copy (CONGEN) when `fecha` is valid. The summary is cleared first. False, with the
    // summary empty, when there are more than eight kinds.
    bool ResumenImpuestos(QDate fecha = {});
    // Takes the summary's taxes out of the day voucher's sales line and posts one line per
    // kind; a rerun first gives back what the earlier run took out.
    Resultado ComprobanteImpuestos(QDate fecha = {});

    // The same routines for work already inside a transaction: they throw on any failure.
    void CorrerComprobanteAutomatico(const QDate& fecha);
    void CorrerComprobanteImpuestos(const QDate& fecha);

private:
    Resultado EnTransaccion(const std::function<void()>& trabajo);
    void Linea(const autocontable::LineaKonta& l, const QString& marca);
    QDate Fecha(const QDate& f) const;

    clsConnAdmin& c_;
    int lineas_ = 0;
};

// The accounting of a final closing, inside the closing's transaction after its own ledger
// lines: the sales taxes of the date, then the day voucher from the account map.
void ContabilizarCierre(clsConnAdmin& c, const QDate& fecha);
