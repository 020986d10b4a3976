// The day journal ComanCyG: purchases, expenses, cash transfers, account payments and sales
// discounts of the open working day. This class writes purchase, expense and transfer rows,
// deletes the rows of a supplier invoice, a transfer or an invoice discount, answers the
// totals of the cash statement and empties the table at the day closing. Every row it adds
// or deletes is copied to the outbox (table 9) in the same transaction.
#pragma once
#include "RegistrosCompras.h"

#include "parties/DAO_CxPg.h"
#include "base/RegTercero.h"
#include "platform/MotorBD.h"
#include "platform/Recordset.h"

#include <QString>
#include <optional>
#include <vector>

// A journal row as the user is told of it.
struct MovimientoDiario {
    long long id = 0;
    QString nombre;   // NOMBREPRODUCTO
    QString detalle;  // DETALLE
    Moneda valor;
};

class DAO_ComanCyG {
public:
    // Totals of the cash statement. The hour ("HH:mm:ss" or "HH:mm", may be empty) keeps the
    // rows whose clock minute is later than its minute. A text that is no hour, or a read that
    // fails, throws to the caller: no total is ever 0 for want of a read. totalCyG and
    // totalCheque add absolute values; the others keep the sign.
    Moneda totalCyG(const QString& hora);
    Moneda totalTraslados(const QString& hora);
    Moneda totalEfectivo(const QString& hora);
    Moneda totalCheque(const QString& hora);
    // Quantity bought of an item today.
    double cantidadCompra(const QString& nombre);
    // The discount granted on a sales invoice, 0 when none.
    Moneda getDescuentoFactura(long long factura);
    // The working date as "yyyymmdd".
    QString IdfacturaLocal();
    // Deletes the discount row of a sales invoice (the reversal of a paid invoice).
    void EliminarDescuentoFactura(long long factura);
    // Lines of a registered supplier invoice: NOMBREPRODUCTO, MEDIDAREGISTRO, CANTIDADREGISTRO,
    // IMPX, IMPUESTO (the rate as a fraction for a percentage tax, else the tax amount), BASE,
    // TOTAL, PORCENTAJE (1 for a percentage tax), UNITARIO, CODIGOAB, CODIGOC, ESPECIE. A line
    // whose tax kind is no longer configured is listed too, with its tax as an amount.
    plataforma::Recordset ConsultarFacturaRegistrada(const QString& factura, int idProveedor);
    // Deletes the rows of a supplier invoice of that supplier.
    void EliminarFacturaProveedor(const QString& factura, int idProveedor);
    // Deletes every row but the oldest.
    void limpiarTabla();
    // The day closing empties the journal (nothing is copied to the outbox).
    void InicializarTabla();
    // Outflows of a day: the journal's rows (purchases, discounts, transfers, third parties'
    // cash), from the open journal when the text is the working date ("dd/mm/yyyy"), else as the
    // closing copied them into the history. Columns CANTIDAD, NOMBREPRODUCTO, VALOR, HORA,
    // DETALLE, ESPECIE, IDCOMANDA, MESERO, FECHA, CONCEPTO, IDFACTURA, OK (1 detail row, 0 one
    // summary row per supplier invoice).
    plataforma::Recordset getConsultaCCyGGRs(const QString& fecha);
    // Deletes a cash transfer row with its audit row; the caller queued its deletion. False
    // when the key names no transfer.
    bool EliminarTraslado(const QString& concepto, const QString& nombre, double cantidad, const Moneda& valor,
                          const QString& hora, const QString& usuario, long long id);

    // Purchased lines for the partial closing.
    std::vector<RegLineaCompra> getListaCompras(const QString& hora);
    // Writes one purchase, expense or transfer line: 0 written, 1 quantity 0, 2 a purchase on
    // credit whose supplier invoice is already settled. The line total and the detail may be
    // changed in the caller's variables ("ENTREGAR EFECTIVO" negates the total; an empty
    // detail becomes "Sin Detalle").
    int RegistrarCompraGasto(const RegTercero& proveedor, const QString& codigo, const QString& nombre,
                             const Moneda& base, Moneda& total, double cantidad, const QString& especie,
                             QString& detalle, const QString& factura, const QString& impuesto,
                             const QString& medida, const QString& codigoCuenta);
    // A cash transfer "ENTREGAR EFECTIVO" (out of the till) or "RECIBIR EFECTIVO" (into it); the
    // amount takes its sign in the caller's variable. A failure throws, with nothing kept.
    void RegistrarTraslado(const QString& nombre, Moneda& monto, QString& detalle);
    // Totals by payment kind; a kind without rows is 0, and a read that fails throws.
    RegTotalesEspecie totalDescuentos();
    // Third parties' cash: the supplier payments with the staff's advances, as the till counts them.
    RegTotalesEspecie totalPagoProveedores(const QString& hora);
    // The customers' deposits of the whole day (a reservation's), by kind.
    RegTotalesEspecie totalAbonosClientes();
    RegTotalesEspecie totalComprasFacturas();
    // The reads of the cash count's totals of the whole day (totalDescuentos, totalComprasFacturas,
    // totalPagoProveedores, totalTraslados and totalAbonosClientes without an hour), to be sent
    // ahead together (LecturasAnticipadas on the station's connection): one round trip on a server.
    static std::vector<plataforma::Lectura> LecturasCuadre();

private:
    DAO_CxPg cxpg_;

public:
    // Deleting one movement of the open day from the outflows report. A movement may go when it
    // is a cash transfer or a purchase or expense line not bought on credit (sales discounts,
    // supplier payments and account movements undo other records and are kept).
    // The movement's name, detail and amount when it may be deleted; nothing when it is gone or
    // may not be deleted.
    std::optional<MovimientoDiario> MovimientoEliminable(long long id);
    // Queues the row's deletion (its outflow listing columns, operation "E"), logs it in
    // CORRECCIONES and deletes it, in one transaction. False, with nothing changed, when the
    // row is gone or may not be deleted.
    bool EliminarMovimiento(long long id);
};
