// The kinds of stored rows (CONCEPTO, and the control and discount rows named in NOMBREPRODUCTO)
// as the database stores them, with the day journal's money outside sales: written once so that
// a writer, a query and a comparison agree, and every reader of the till, the closing and the
// ledger uses the same text.
#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

namespace conceptos {

// A sold line of an account.
inline const QString kVentas = QStringLiteral("Ventas");
// A payment row of an account (its means in ESPECIE, what it pays in NOMBREPRODUCTO).
inline const QString kCajaRecibido = QStringLiteral("Caja Recibido");
// The closing's summary of a day's sales by table kind, kept in Rvent.
inline const QString kClasificacionVentas = QStringLiteral("Clasificacion Ventas");
// A sold line given away as a courtesy, kept in Rvent for the stock it consumed.
inline const QString kInventarioCortesia = QStringLiteral("Inventario Cortesia");
// Purchases and expenses that left the till or were bought from a supplier.
inline const QString kComprasGastos = QStringLiteral("Compras y Gastos");
// The sales discounts, kept as a purchase-and-expense row of this name.
inline const QString kDescuentosVentas = QStringLiteral("Descuentos en Ventas");
// The one row of the day's tables that holds the working date and counters.
inline const QString kRegistroControl = QStringLiteral("Registro de Control");
// Cash moved out of or into the till.
inline const QString kTrasladoEfectivo = QStringLiteral("Traslado Efectivo");

// Money paid to or received from a supplier or another third party.
inline const QString kPagoProveedores = QStringLiteral("Pago Proveedores");
// Cash a third party (or one of the staff) hands in outside any settlement: money owed back,
// never a payment. Days stored before it had a kind of its own keep it under kPagoProveedores.
inline const QString kRecibidoTerceros = QStringLiteral("Recibido Terceros");
// Cash a staff member takes from the till as an advance on what is owed to them: no supplier
// payment, and the ledger takes it off the payroll payable. Days stored before it had a kind of
// its own keep such advances under kPagoProveedores.
inline const QString kAnticiposEmpleados = QStringLiteral("Anticipos Empleados");
// Cash lent from the till to a customer (one who is neither staff nor only a supplier): owed by
// the customer, never a supplier payment. Days stored before it had a kind of its own keep such
// loans under kPagoProveedores.
inline const QString kPrestamosClientes = QStringLiteral("Prestamos Clientes");
// Money a customer paid in before being served (a reservation deposit): a debt to the
// customer, never a supplier payment.
inline const QString kAbonosClientes = QStringLiteral("Abonos Clientes");

// What a payment row pays (NOMBREPRODUCTO of a kCajaRecibido row): the sale, the tip, the
// delivery fee.
inline const QString kRecibidoVentas = QStringLiteral("Valor recibido ventas");
inline const QString kRecibidoPropinas = QStringLiteral("Valor recibido propinas");
inline const QString kRecibidoDomicilio = QStringLiteral("Valor recibido domicilio");

// The journal concepts whose cash rows move the till in either direction (in when positive,
// out when negative), as the till, the hand-over and the closing count them.
inline QStringList MovimientosTercerosCaja() {
    return {kPagoProveedores, kRecibidoTerceros, kAnticiposEmpleados, kPrestamosClientes, kAbonosClientes, kTrasladoEfectivo};
}
// The journal concepts of cash paid to or received from a third party outside sales and
// deposits: what the till shows as third parties' money and the ledger books by the party's kind.
inline QStringList PagosTerceros() { return {kPagoProveedores, kRecibidoTerceros, kAnticiposEmpleados, kPrestamosClientes}; }
// "?, ?, ?": one bound parameter per kind of a list, for "CONCEPTO IN (...)".
inline QString Marcas(const QStringList& lista) { return QStringList(lista.size(), QStringLiteral("?")).join(QStringLiteral(", ")); }
// The kinds as bound values, after `antes`.
inline QVariantList Valores(const QStringList& lista, QVariantList antes = {}) {
    for (const QString& k : lista) antes << k;
    return antes;
}

// The day's result sections a closing stores in Rvent.
inline const QString kVentaDiaria = QStringLiteral("Venta Diaria");
// The day's sales total, a row of the kVentaDiaria section.
inline const QString kTotalVentas = QStringLiteral("Total Ventas");
inline const QString kComprasGastosDiario = QStringLiteral("Compras y Gastos Diario");
inline const QString kDescuentosVentasDiario = QStringLiteral("Descuentos en Ventas Diario");
// The monthly purchase summary rows of RVMes: stored with this spelling ever since, so the
// writers and readers of those rows keep it.
inline const QString kComprasGastosResumenMes = QStringLiteral("Compras y Gasrtos");

// Stock movements (CONCEPTO of MovInvHoy and MOVINV) written by a purchase, by the closing for
// each sold product and each ingredient of its recipe, and by the closing for a production run.
inline const QString kMovCompra = QStringLiteral("Compra");
inline const QString kMovProductoVendido = QStringLiteral("Producto Vendido");
inline const QString kMovPreparadoVenta = QStringLiteral("Producto Preparado para la Venta");
inline const QString kMovProducido = QStringLiteral("Producido");

// A kind written as an SQL literal, where a text must not be bound: the condition of a partial
// index, which a query must repeat word for word for the planner to use it, and a fixed row's
// name that a server would plan, bound, as any value of its column.
inline QString LiteralSql(const QString& texto) {
    return u'\'' + QString(texto).replace(u'\'', QStringLiteral("''")) + u'\'';
}

// The condition of the history's rows that are no sale line (payments, purchases, deposits: a
// few hundred a day among thousands of lines), the index of them by date and every read of such
// rows of a day, which repeats it to be found in that index instead of passing the day's lines.
inline QString CondicionNoVentas() { return QStringLiteral("CONCEPTO <> ") + LiteralSql(kVentas); }

} // namespace conceptos
