// The accounts of third parties (table CXPG): receivables are positive, payables negative,
// and a balance is the sum of VALOR. Registering an entry paid on the spot and settling an
// entry also write the cash movement into the day journal ComanCyG; every row written,
// changed or deleted is copied to the outbox in the same transaction.
#pragma once
#include "RegPagoCuenta.h"

#include "base/ConceptosFila.h"
#include "base/MediosPago.h"
#include "base/Moneda.h"
#include "platform/Recordset.h"

#include <QDate>
#include <QString>
#include <vector>

// What settling a supplier invoice did: how many entries and their sum (payables are negative).
struct RegPagoProveedor {
    int Entradas = 0;
    Moneda Valor;
};

class clsConnAdmin;

class DAO_CxPg {
public:
    // Balance of a third party over all its entries.
    Moneda getSaldoTercero(int idtercero);
    // Pending balance per third party, ordered by name: IDEMPLEADO, NOMBRE, VALORES (signed
    // balance), "Cuenta Por Cobrar" and "Cuenta Por Pagar" (absolute sum of each side, Null when
    // the party has none). The flags choose the roles listed (any of them); with none set every
    // party with pending entries is listed. "Otro" takes the parties marked OTRO and those that are
    // neither customer, supplier nor employee.
    plataforma::Recordset ListaDeudas(bool EsCliente, bool EsProveedor, bool EsEmpleado, bool EsOtro);
    // The number held in IDFACTURA of the first entry with OK "0"; 0 when none. Throws when
    // that entry's number is not a number.
    int consecutivo();
    // Pending entries of a third party (up to the date when one is given): idcomanda, idempleado,
    // fecha, concepto, valor, supervisor, hora. A date that does not read throws, as every
    // failure of these readers does: the screen that asked tells the user.
    plataforma::Recordset CuentaTercero(int idtercero, const QString& fechaU);
    // Pending totals of a third party by concept up to a date: precio, concepto.
    plataforma::Recordset listaTotales(const QString& Nombre, const QString& fechaU);
    // Pending entries of a third party up to a date whose concept contains the text.
    plataforma::Recordset listaFiltro(const QString& Nombre, const QString& fechaU, const QString& Concepto);
    // Sum of the cash entries of one day; the caller's text becomes "yyyy/mm/dd".
    Moneda totalCxPg(QString& Fecha);
    // Suppliers with pending invoiced entries: IDTERCERO, NOMBRE, CUENTA.
    plataforma::Recordset CuentasProveedores();
    // Pending entries of one supplier: IDFACTURA, CUENTA, FECHA, SUPERVISOR.
    plataforma::Recordset FacturasCuentasProveedores(int idtercero);
    // True when the supplier invoice was bought on credit and its payable is already settled
    // (of that supplier when IdProveedor is above 0).
    bool ExisteFacturaProveedor(const QString& IdFactura, int IdProveedor = 0);

    // --- Undoing a sales invoice, inside the caller's transaction on `c` ---
    // The third party that holds the prepaid accounts; a consumption is its entry of kind "ND".
    static constexpr int kTerceroPrePago = medios::kTerceroPrePago;
    // True when the receivable of sales invoice `IdFactura` (its "Consumo" or "Cortesia Factura
    // N° " entry) is already settled: the customer paid it and the money is in the till, so the
    // invoice can no longer be undone.
    static bool VentaCobrada(clsConnAdmin& c, long long IdFactura);
    // The refusal's text for the user when VentaCobrada holds.
    static QString TextoVentaCobrada(long long IdFactura);
    // Deletes the pending receivables of the invoice ("Consumo" and "Cortesia Factura N° "),
    // whoever they name, and the prepaid debit billing wrote for it, with their outbox copies;
    // the number of entries deleted. The one rule of every road that undoes a sale (reversal,
    // staff consumption).
    static int AnularCuentasVenta(clsConnAdmin& c, long long IdFactura);
    // Deletes the prepaid debit billing wrote for the invoice, with its outbox copy.
    static int AnularDebitoPrePago(clsConnAdmin& c, long long IdFactura);
    // Deletes the "Compras y Gastos" entries of a supplier invoice.
    void EliminarCompra(const QString& IdFactura, int IdProveedor);
    // Balance of a prepaid account (top-ups negative, consumptions positive).
    Moneda getSaldoPrePago(const QString& TipoPrepago, const QString& Enlace);
    // Settled entries of a third party, between two dates when both are given: fecha, concepto,
    // VALORES, TIPO.
    plataforma::Recordset getCuentaCerradaTercero(int idtercero, const QString& fechaI, const QString& fechaF);
    // Movements of a prepaid account as the customer sees them: VAL, DETALLE, FECHA.
    plataforma::Recordset getCuentaPrePago(const QString& TipoPrepago, const QString& Enlace);
    // Pending invoices on credit and courtesies registered between two dates: ID, NOMBRE, DEUDA,
    // "FACTURA N°", FECHA, CONCEPTO. Both texts become "yyyy/mm/dd"; a date that does not read throws.
    plataforma::Recordset getCreditos(QString& fechaInicial, QString& fechaFinal);
    // The day journal's concept of the cash a settlement moves (the settled entries' sum): a
    // customer's money ("Abonos Clientes") when receivables are collected, "Pago Proveedores"
    // when payables are paid. Every settlement asks it, so the till and the ledger never count a
    // customer's money as a supplier payment.
    static QString ConceptoCajaLiquidacion(const Moneda& valor);
    // The day journal's concept of cash handed to or taken from a third party outside any entry
    // (`valorCaja` as the till sees it): cash taken in is "Recibido Terceros", an advance to one
    // of the staff "Anticipos Empleados", a loan to a customer "Prestamos Clientes", any other
    // cash out a third party's "Pago Proveedores".
    static QString ConceptoCajaTercero(bool empleado, const Moneda& valorCaja, bool cliente = false);
    // Settles a pending entry and books its payment in the journal under the concept above.
    // A sale's receivable is settled with the payments already made on it, and only what is
    // still owed is collected. False, with nothing written, when the entry does not exist or is
    // already settled.
    bool setCerrarRegistro(long long id, const QString& especie);
    // The concepts a note of a third party's account is offered under, with the ledger account
    // of its other side, in the order they are offered.
    struct ConceptoNota {
        QString Concepto, Codigo;
    };
    static const std::vector<ConceptoNota>& ConceptosNota(bool debito);
    // The ledger account of the other side of a note ("NC" credit, "ND" debit) typed for a third
    // party: the account of the first offered concept the text holds; otherwise by the party's
    // kind: a credit is a bonus for one of the staff, a purchase owed to a supplier, another
    // expense for anyone else; a debit is a purchase returned by a supplier and other income
    // from anyone else.
    static QString CuentaNota(bool debito, const QString& concepto, bool empleado, bool proveedor);
    // A receivable of the third party (the amount becomes its absolute value, also in the
    // caller's variable). A note typed for the party (kind "NC" or "ND", no invoice) keeps the
    // ledger account of its other side (CuentaNota). Paid on the spot in "Efectivo" or "Cheque" it also moves the till,
    // under the concept ConceptoCajaTercero gives.
    bool RegistrarDebito(int IdEmpleado, const QString& Supervisor, Moneda& valor, const QString& Concepto,
                         const QString& especie, const QString& IdFactura);
    // A payable to the third party, registered by the logged-in user; as above for the till,
    // whose row takes conceptoCaja (a customer's deposit is no supplier payment), by default the
    // concept ConceptoCajaTercero gives. A customer's
    // deposit ("Abonos Clientes") by "Tarjeta" or "Consignacion" also gets its journal row, under
    // that means: the ledger books it on the means' account and the till, counting cash only,
    // leaves it out. Cash paid in by a party that owes for a sale on credit is a payment of that
    // debt: the entry takes the sale's invoice, its journal row is a collection of it (as a
    // settlement), any excess is the party's cash as above, and a debt paid in full so is
    // settled with its payments.
    bool registrarCredito(int idtercero, const QString& Supervisor, Moneda& valor, const QString& Concepto,
                          const QString& especie, const QString& IdFactura,
                          const QString& conceptoCaja = QString());

    // How a supplier invoice bought on credit, or a sales invoice on credit, was paid: Valor,
    // Fecha, Nombre, Especie and FechaPago of the first settled entry; an empty record when none.
    RegPagoCuenta getPagoFacturaProveedor(int IdProveedor, const QString& IdFactura);
    RegPagoCuenta getPagoFacturaCredito(long long IdFactura);

    // Pays a supplier invoice: every pending entry of that supplier (by id, never by document,
    // which suppliers may share or lack) with that invoice number is settled with its
    // "Pago Proveedores" movement in the day journal, all in one transaction with the outbox.
    // An entry settled meanwhile elsewhere is not paid again.
    RegPagoProveedor PagarFacturaProveedor(int idtercero, const QString& IdFactura, const QString& especie);
    // --- Paying a third party's whole account, and the lists of the account screens ---
    // What one payment of an account settled: the entries, their sum (the journal's VALOR),
    // the IDFACTURA they all took (the oldest entry's) and the journal row written.
    struct PagoCuenta {
        int Entradas = 0;
        Moneda Valor;
        QString IdFactura;
        long long IdComanCyG = 0;
    };
    // Settles every entry of the third party that is still pending and dated on or before the
    // limit, oldest first, and books their sum as one journal row (ConceptoCajaLiquidacion), all in one
    // transaction with the outbox rows. An entry is settled only while it is pending, so an entry
    // another station settled meanwhile is neither settled again nor counted. With nothing left
    // to settle nothing is written (Entradas 0).
    PagoCuenta PagarCuentaTercero(int idtercero, const QString& nombre, const QDate& limite, const QString& especie);
    PagoCuenta PagarCuentaTercero(int idtercero, const QString& nombre, const QDate& limite, const QString& especie,
                                  clsConnAdmin& con);
    // Settled entries of a third party by its name, oldest first: IDCOMANDA, FECHA, CONCEPTO,
    // VALOR, FECHAPAGO.
    plataforma::Recordset getPagosTercero(const QString& Nombre);
    // Every entry in one state ("Pendiente" or "Cancelado"), by entry number: NOMBRE, VALOR,
    // CONCEPTO, FECHA, HORA, ESTADO, IDCOMANDA, IDPRODUCTO.
    plataforma::Recordset ListaEstado(const QString& estado);

private:
    long long registrar(int idtercero, const QString& supervisor, const Moneda& valor, const QString& producto,
                        const QString& concepto, const QString& especie, const QString& idFactura, const Moneda& valorCaja,
                        const QString& conceptoCaja = QString());
};
