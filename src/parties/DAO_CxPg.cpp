/*
 * Keeps the accounts of third parties in CXPG and books their cash side in ComanCyG. Receivables
 * are stored positive and payables negative, so a plain SUM(VALOR) gives what a party owes.
 * RegistrarDebito and registrarCredito fix the signs and hand over to registrar, which also
 * assigns incoming cash to the oldest credit sale; setCerrarRegistro settles one pending entry.
 * The writes here queue the affected rows through EscrituraFilas as well as changing them, and the
 * public entry points that register, settle or delete a purchase do both inside one UnidadDelDia.
 * The remaining methods are queries.
 */
#include "DAO_CxPg.h"

#include "DAO_Terceros.h"
#include "EscrituraFilas.h"

#include "base/ConexionEstacion.h"
#include "base/FechaDeTrabajo.h"
#include "base/Moneda.h"
#include "base/ModuleRecordSet.h"
#include "base/ModuleUtilidades.h"
#include "base/PatronLike.h"
#include "base/Reloj.h"
#include "base/clsConnAdmin.h"
#include "base/EstadosRegistro.h"
#include "base/ConceptosFila.h"
#include "base/MediosPago.h"
#include "base/UnidadDelDia.h"
#include "platform/ErrorBD.h"

#include <QStringList>
#include <algorithm>

using plataforma::Recordset;
using namespace EscrituraFilas;

namespace {
clsConnAdmin& c() { return ConexionBD(); }

// Date arguments arrive as text ("dd/mm/yyyy", ISO or "yyyy/mm/dd").
QDate LeerFechaArgumento(const QString& texto) {
    // An unreadable text comes back as an invalid date rather than an error, so the caller
    // decides: ExigirFecha throws, while getCreditos first rewrites its arguments and then throws.
    QDate d = ModuleUtilidades::LeerFecha(texto.trimmed());
    if (!d.isValid()) d = QDate::fromString(texto.trimmed(), QStringLiteral("yyyy/MM/dd"));
    return d;
}

// For dates a query cannot do without. Binding an invalid date would compare against no real day,
// so the call stops with error 13 and quotes the text received.
QDate ExigirFecha(const QString& texto) {
    const QDate d = LeerFechaArgumento(texto);
    if (!d.isValid()) throw plataforma::ErrorBD(13, QStringLiteral("La fecha \"%1\" no es válida").arg(texto));
    return d;
}

using estados::kPendiente;
using estados::kCancelado;
using conceptos::kPagoProveedores;

} // namespace

QString DAO_CxPg::ConceptoCajaLiquidacion(const Moneda& valor) {
    // Settled receivables bring a customer's money in; settled payables take it out to a
    // supplier or another third party.
    return valor > Moneda() ? conceptos::kAbonosClientes : kPagoProveedores;
}

// CuentaNota takes the first entry whose name appears in the typed concept, so the order matters
// if one name ever contains another. The lists are static, which keeps the returned reference
// valid after the call.
const std::vector<DAO_CxPg::ConceptoNota>& DAO_CxPg::ConceptosNota(bool debito) {
    static const std::vector<ConceptoNota> debitos{{QStringLiteral("Multa"), QStringLiteral("429505001")},
                                                   {QStringLiteral("Consumo Restaurante"), QStringLiteral("429506001")}};
    static const std::vector<ConceptoNota> creditos{
        {QStringLiteral("Honorarios"), QStringLiteral("511095001")},
        {QStringLiteral("Propinas"), QStringLiteral("237095001")},
        {QStringLiteral("Reconocimiento Extraordinario"), QStringLiteral("510595001")},
        {QStringLiteral("Festivos"), QStringLiteral("511095001")},
        {QStringLiteral("Comisiones"), QStringLiteral("511095001")}};
    return debito ? debitos : creditos;
}

// The typed concept decides first and the party's role only when no listed name appears in it. A
// debit for "multa por daño" gets 429505001 even for a supplier, because the match ignores case
// and may fall anywhere in the text.
QString DAO_CxPg::CuentaNota(bool debito, const QString& concepto, bool empleado, bool proveedor) {
    for (const auto& c : ConceptosNota(debito))
        if (concepto.contains(c.Concepto, Qt::CaseInsensitive)) return c.Codigo;
    // For a debit the employee flag plays no part; a party that is no supplier gets the same
    // account as "Multa".
    if (debito) return proveedor ? QStringLiteral("620501001") : QStringLiteral("429505001");
    // Employee is tested before supplier, so a party holding both roles gets the employee account
    // on a credit.
    if (empleado) return QStringLiteral("510595001");
    return proveedor ? QStringLiteral("620501001") : QStringLiteral("519595001");
}

// The sign of the cash decides first: money in has one concept whatever the role. For money out,
// being an employee outranks being a customer, so someone who is both gets kAnticiposEmpleados.
// Everyone else, and a zero amount, falls to kPagoProveedores.
QString DAO_CxPg::ConceptoCajaTercero(bool empleado, const Moneda& valorCaja, bool cliente) {
    if (valorCaja > Moneda()) return conceptos::kRecibidoTerceros;
    if (valorCaja < Moneda() && !empleado && cliente) return conceptos::kPrestamosClientes;
    return empleado && valorCaja < Moneda() ? conceptos::kAnticiposEmpleados : kPagoProveedores;
}

namespace {
// The pending payments (`p`) made on a sale's receivable (`d`): the party's cash paid in under
// the sale's invoice. The placeholder takes the pending state.
QString CondicionPagosDeuda(const QString& p, const QString& d) {
    // Both arguments are table aliases written into the text, so pass fixed names, never data. The
    // entry's own IDCOMANDA is excluded because it shares party and invoice with itself. The
    // caller binds the state after any parameter that precedes this fragment.
    return QStringLiteral("%1.IDEMPLEADO = %2.IDEMPLEADO AND %1.IDFACTURA = %2.IDFACTURA AND %1.IDCOMANDA <> %2.IDCOMANDA AND "
                          "%1.NOMBREPRODUCTO = 'Cuenta Por Pagar' AND %1.IDPRODUCTO IN ('Efectivo', 'Cheque') AND %1.ESTADO = ?")
        .arg(p, d);
}

// Tells sale debts, consumption or courtesy, from other entries by the start of the concept. The
// comparison is case-sensitive, so the writers of these concepts must keep this exact wording.
bool EsDeudaVenta(const QString& concepto) {
    return concepto.startsWith(QStringLiteral("Consumo Factura")) || concepto.startsWith(QStringLiteral("Cortesia Factura"));
}

// A sale's receivable still pending, with what is owed on it after its payments.
struct DeudaVenta {
    // Zero means no debt: registrar tests the id to know whether it found one.
    long long id = 0;
    QString factura;
    // Starts as the full VALOR and is lowered by the payments, so it can reach zero or less while
    // the entry is still pending.
    Moneda resta;
};
std::vector<DeudaVenta> DeudasVenta(clsConnAdmin& con, int idtercero) {
    std::vector<DeudaVenta> v;
    // Oldest first, an order registrar relies on when it picks the debt to pay. Entries without an
    // invoice number are left out, because payments are tied to their debt through that number.
    for (auto rs = con.Query(QStringLiteral("SELECT IDCOMANDA, IDFACTURA, VALOR, CONCEPTO FROM CXPG WHERE IDEMPLEADO = ? AND ESTADO = ? AND "
                                            "NOMBREPRODUCTO = 'Cuenta Por Cobrar' AND COALESCE(IDFACTURA, '') <> '' ORDER BY FECHA, IDCOMANDA"),
                             idtercero, estados::kPendiente);
         !rs.Eof(); rs.MoveNext()) {
        // The invoice number alone is not enough, since other receivables, such as prepaid
        // consumptions, carry one too.
        if (!EsDeudaVenta(rs.Texto(QStringLiteral("CONCEPTO")))) continue;
        v.push_back({rs.Entero(QStringLiteral("IDCOMANDA")), rs.Texto(QStringLiteral("IDFACTURA")),
                     Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")))});
    }
    // Payments are stored negative, so adding them lowers the debt: a sale of 100 with payments of
    // -30 and -20 leaves a resta of 50. Debts already covered stay in the list, and registrar
    // skips them.
    for (auto& d : v)
        for (auto rs = con.Query(QStringLiteral("SELECT P.VALOR FROM CXPG P, CXPG C WHERE C.IDCOMANDA = ? AND ") +
                                     CondicionPagosDeuda(QStringLiteral("P"), QStringLiteral("C")),
                                 d.id, estados::kPendiente);
             !rs.Eof(); rs.MoveNext())
            d.resta += Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
    return v;
}

// Settles the receivable and its pending payments, without a journal row: the money came in
// with each payment. Returns the sum of the payments settled (negative).
Moneda SaldarConPagos(clsConnAdmin& con, long long id, const QString& especie) {
    // The inner query finds the payments of the receivable. Its two placeholders are the
    // receivable's id and the pending state, in that order, and the same text serves the sum, the
    // queueing and the update, so all three act on the same rows.
    const QString condicion = QStringLiteral("IDCOMANDA IN (SELECT P.IDCOMANDA FROM CXPG P, CXPG C WHERE C.IDCOMANDA = ? AND ") +
                              CondicionPagosDeuda(QStringLiteral("P"), QStringLiteral("C")) + u')';
    Moneda pagos;
    // Summed before the update, because afterwards the payments are no longer pending and the
    // condition would select none.
    for (auto rs = con.QueryLista(QStringLiteral("SELECT VALOR FROM CXPG WHERE ") + condicion, {id, estados::kPendiente}); !rs.Eof();
         rs.MoveNext())
        pagos += Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
    // The payments are marked first: the condition reads the receivable, still pending.
    QVariantList p{estados::kCancelado, UsuarioActual(), FechaDeTrabajo().FechaSistema, id, estados::kPendiente};
    const QString marca = QStringLiteral("UPDATE CXPG SET ESTADO = ?, SUPERVISOR = ?, FECHAPAGO = ? WHERE ");
    // Queued before the update for the same reason: once marked, the rows would not meet the
    // condition.
    EncolarFilas(con, QStringLiteral("CXPG"), QStringLiteral("IDCOMANDA"), condicion, {id, estados::kPendiente}, kTablaCxPg,
                 QStringLiteral("A"));
    // The parameters follow the text: three for the SET list, then the two of the condition.
    con.motor().ejecutar(marca + condicion, p);
    // A null especie means the caller has already settled the receivable, as setCerrarRegistro
    // has, so only its payments are touched. The test is isNull and not isEmpty: an empty but
    // non-null text still settles it.
    if (!especie.isNull()) {
        con.Ejecutar(QStringLiteral("UPDATE CXPG SET ESTADO = ?, ESPECIE = ?, SUPERVISOR = ?, FECHAPAGO = ? WHERE IDCOMANDA = ? AND ESTADO = ?"),
                     estados::kCancelado, especie, UsuarioActual(), FechaDeTrabajo().FechaSistema, id, estados::kPendiente);
        // Here the queueing can follow the update, because the rows are selected by id and not by
        // state.
        EncolarFilas(con, QStringLiteral("CXPG"), QStringLiteral("IDCOMANDA"), QStringLiteral("IDCOMANDA = ?"), {id}, kTablaCxPg,
                     QStringLiteral("A"));
    }
    return pagos;
}

// A customer's money paid in by card or into the bank never enters the drawer, but the day
// voucher still books it on that means' account against what is owed to the customer: its
// journal row carries the means, and the till and the cash count take cash rows only.
bool EntraPorOtroMedio(const QString& especie, const QString& conceptoCaja) {
    // kAbonosClientes is not among the concepts ConceptoCajaTercero chooses, so in registrar this
    // applies when the caller gave the concept itself.
    return conceptoCaja == conceptos::kAbonosClientes && (especie == medios::kTarjeta || especie == medios::kConsignacion);
}

// Takes the first row alone, so the caller's ORDER BY decides which payment is shown. With no row
// the default record is returned, and callers must be ready for its empty fields.
RegPagoCuenta PagoDe(Recordset rs) {
    RegPagoCuenta r;
    if (ModuleRecordSet::RecordSetVacio(rs)) return r;
    r.Valor = Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
    r.Fecha = rs.Texto(QStringLiteral("FECHA"));
    r.Nombre = rs.Texto(QStringLiteral("NOMBRE"));
    r.Especie = rs.Texto(QStringLiteral("ESPECIE"));
    r.FechaPago = rs.Texto(QStringLiteral("FECHAPAGO"));
    return r;
}
} // namespace

// The sum has no state filter, unlike ListaDeudas, which counts pending entries alone. A positive
// result means the party owes; a negative one means it is owed.
Moneda DAO_CxPg::getSaldoTercero(int idtercero) {
    auto rs = c().Query(QStringLiteral("SELECT SUM(VALOR) AS SALDO FROM CXPG WHERE IDEMPLEADO = ?"), idtercero);
    return ModuleRecordSet::RecordSetVacio(rs) ? Moneda() : Moneda::DesdeVariant(rs.Campo(QStringLiteral("SALDO")));
}

// VALORES keeps its sign, while the two columns by kind are made positive with ABS. A party with
// 100 receivable and 30 payable shows VALORES 70 beside 100 and 30. A kind the party has no
// entries of comes back NULL, because the CASE has no ELSE.
Recordset DAO_CxPg::ListaDeudas(bool EsCliente, bool EsProveedor, bool EsEmpleado, bool EsOtro) {
    // Each chosen role lets its parties in; with none chosen every party is listed. The others
    // are the parties marked so and those with none of the three roles, so that every party
    // falls under at least one choice. Only these fixed fragments reach the statement.
    QStringList roles;
    if (EsCliente) roles << QStringLiteral("COALESCE(T.CLIENTE, 0) <> 0");
    if (EsProveedor) roles << QStringLiteral("COALESCE(T.PROVEEDOR, 0) <> 0");
    if (EsEmpleado) roles << QStringLiteral("COALESCE(T.EMPLEADO, 0) <> 0");
    if (EsOtro)
        roles << QStringLiteral("(COALESCE(T.OTRO, 0) <> 0 OR (COALESCE(T.CLIENTE, 0) = 0 AND COALESCE(T.PROVEEDOR, 0) = 0 AND "
                                "COALESCE(T.EMPLEADO, 0) = 0))");
    // The parentheses matter: without them, OR would let parties of the second role in whatever
    // the state of their entries. A party with two chosen roles still appears once, since the
    // roles only filter.
    const QString filtro = roles.isEmpty() ? QString() : QStringLiteral(" AND (") + roles.join(QStringLiteral(" OR ")) + u')';
    // The crosstab over NOMBREPRODUCTO has the two kinds the writers store as its columns.
    return c().Query(QStringLiteral(
        "SELECT C.IDEMPLEADO, T.NOMBRE, SUM(C.VALOR) AS VALORES, "
        "ABS(SUM(CASE WHEN C.NOMBREPRODUCTO = 'Cuenta Por Cobrar' THEN C.VALOR END)) AS \"Cuenta Por Cobrar\", "
        "ABS(SUM(CASE WHEN C.NOMBREPRODUCTO = 'Cuenta Por Pagar' THEN C.VALOR END)) AS \"Cuenta Por Pagar\" "
        "FROM CXPG C INNER JOIN TERCEROS T ON T.IDTERCERO = C.IDEMPLEADO "
        "WHERE C.ESTADO = ?") + filtro + QStringLiteral(" GROUP BY C.IDEMPLEADO, T.NOMBRE ORDER BY T.NOMBRE, C.IDEMPLEADO"),
        estados::kPendiente);
}

int DAO_CxPg::consecutivo() {
    auto rs = c().Query(QStringLiteral("SELECT IDFACTURA FROM CXPG WHERE OK = '0' ORDER BY IDCOMANDA LIMIT 1"));
    if (ModuleRecordSet::RecordSetVacio(rs)) return 0;
    bool ok = false;
    // The leading zero turns a blank number into 0 instead of an error and leaves others
    // unchanged: "12" becomes "012" and reads as 12. A text such as "A5" becomes "0A5" and throws.
    const int n = (QStringLiteral("0") + rs.Texto(QStringLiteral("IDFACTURA")).trimmed()).toInt(&ok);
    if (!ok) throw plataforma::ErrorBD(13, QStringLiteral("El número de factura no es un número"));
    return n;
}

Recordset DAO_CxPg::CuentaTercero(int idtercero, const QString& fechaU) {
    QString sql = QStringLiteral("SELECT IDCOMANDA, IDEMPLEADO, FECHA, CONCEPTO, VALOR, SUPERVISOR, HORA FROM CXPG "
                                 "WHERE IDEMPLEADO = ? AND ESTADO = ?");
    QVariantList p{idtercero, estados::kPendiente};
    // A blank date means no limit, whereas a text that is not a date throws rather than silently
    // listing everything.
    if (!fechaU.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND FECHA <= ?");
        p << ExigirFecha(fechaU);
    }
    return c().QueryLista(sql + QStringLiteral(" ORDER BY FECHA, IDCOMANDA"), p);
}

// Selects by the name stored on the entry, not by the party's id, so entries written under an
// earlier name are not included. The date is required here: a blank one throws, unlike in
// CuentaTercero.
Recordset DAO_CxPg::listaTotales(const QString& Nombre, const QString& fechaU) {
    return c().Query(QStringLiteral("SELECT SUM(VALOR) AS PRECIO, CONCEPTO FROM CXPG WHERE NOMBRE = ? AND "
                                    "ESTADO = ? AND FECHA <= ? GROUP BY CONCEPTO ORDER BY CONCEPTO"),
                     Nombre, estados::kPendiente, ExigirFecha(fechaU));
}

// Lists the single entries behind the totals of listaTotales, with the same name, state and date
// limit. The concept is matched as contained text, so part of it is enough.
Recordset DAO_CxPg::listaFiltro(const QString& Nombre, const QString& fechaU, const QString& Concepto) {
    return c().Query(QStringLiteral("SELECT FECHA, CANTIDAD, CONCEPTO, VALOR, OK FROM CXPG WHERE NOMBRE = ? AND "
                                    "ESTADO = ? AND FECHA <= ? AND CONCEPTO LIKE ? ESCAPE '\\' "
                                    "ORDER BY FECHA, IDCOMANDA"),
                     Nombre, estados::kPendiente, ExigirFecha(fechaU), ModuleUtilidades::PatronContiene(Concepto));
}

Moneda DAO_CxPg::totalCxPg(QString& Fecha) {
    // Fecha is also an output: the caller's text is replaced by its SQL form before the query
    // runs. ExigirFecha then reads that rewritten text, so FechaSQL must produce a form
    // LeerFechaArgumento understands.
    Fecha = ModuleUtilidades::FechaSQL(LeerFechaArgumento(Fecha));
    auto rs = c().Query(QStringLiteral("SELECT SUM(VALOR) AS PRECIO FROM CXPG WHERE IDPRODUCTO = 'Efectivo' AND FECHA = ?"),
                        ExigirFecha(Fecha));
    return ModuleRecordSet::RecordSetVacio(rs) ? Moneda() : Moneda::DesdeVariant(rs.Campo(QStringLiteral("PRECIO")));
}

// The condition on IDFACTURA also drops entries where it is NULL, since a comparison with NULL is
// never true. Amounts keep their sign, so what is owed to a supplier appears negative.
Recordset DAO_CxPg::CuentasProveedores() {
    return c().Query(QStringLiteral(
        "SELECT P.IDTERCERO, P.NOMBRE, SUM(C.VALOR) AS CUENTA FROM CXPG C INNER JOIN TERCEROS P ON P.IDTERCERO = C.IDEMPLEADO "
        "WHERE C.ESTADO = ? AND P.PROVEEDOR = 1 AND C.IDFACTURA <> '' GROUP BY P.IDTERCERO, P.NOMBRE "
        "ORDER BY P.NOMBRE, P.IDTERCERO"),
        estados::kPendiente);
}

// One row per pending entry in the order written, not a total per invoice. The supplier role is
// not checked; the caller chooses the party.
Recordset DAO_CxPg::FacturasCuentasProveedores(int idtercero) {
    return c().Query(QStringLiteral("SELECT IDFACTURA, VALOR AS CUENTA, FECHA, SUPERVISOR FROM CXPG "
                                    "WHERE ESTADO = ? AND IDEMPLEADO = ? ORDER BY IDCOMANDA"),
                     estados::kPendiente, idtercero);
}

// Looks at settled purchases alone, so a purchase still pending under the same number does not
// count. A supplier id of zero or less searches among all suppliers.
bool DAO_CxPg::ExisteFacturaProveedor(const QString& IdFactura, int IdProveedor) {
    // The invoice number is kept in IDFACTURA; IDPRODUCTO holds the kind of the entry.
    QString sql = QStringLiteral("SELECT IDCOMANDA FROM CXPG WHERE IDFACTURA = ? AND CONCEPTO = ? "
                                 "AND ESTADO = ?");
    QVariantList p{IdFactura, conceptos::kComprasGastos, estados::kCancelado};
    if (IdProveedor > 0) {
        sql += QStringLiteral(" AND IDEMPLEADO = ?");
        p << IdProveedor;
    }
    return !ModuleRecordSet::RecordSetVacio(c().QueryLista(sql, p));
}

namespace {
// Deletes the entries the condition selects, queuing each first; how many went.
int BorrarEntradasCxPg(clsConnAdmin& con, const QString& condicion, const QVariantList& p) {
    // The rows must be queued while they still exist. Both calls share one condition and one
    // parameter list, so the rows queued are the ones deleted.
    EncolarFilas(con, QStringLiteral("CXPG"), QStringLiteral("IDCOMANDA"), condicion, p, kTablaCxPg, QStringLiteral("E"));
    return static_cast<int>(con.motor().ejecutar(QStringLiteral("DELETE FROM CXPG WHERE ") + condicion, p));
}
} // namespace

// The concepts are compared whole, number included, so they must match what billing wrote
// character by character. A pending receivable gives false: only a settled one counts as
// collected.
bool DAO_CxPg::VentaCobrada(clsConnAdmin& con, long long IdFactura) {
    const QString numero = QString::number(IdFactura);
    return !con.Query(QStringLiteral("SELECT IDCOMANDA FROM CXPG WHERE IDFACTURA = ? AND CONCEPTO IN (?, ?) AND ESTADO = ? LIMIT 1"),
                      numero, QStringLiteral("Consumo Factura N° ") + numero, QStringLiteral("Cortesia Factura N° ") + numero,
                      kCancelado)
                .Eof();
}

QString DAO_CxPg::TextoVentaCobrada(long long IdFactura) {
    return QStringLiteral("El cliente ya pagó la cuenta por cobrar de la factura %1 y ese pago está en la caja: la factura no "
                          "se puede reversar ni convertir.").arg(IdFactura);
}

// The two NOT LIKE conditions keep out the receivables of credit sales, which AnularCuentasVenta
// handles with its own rule on state. There is no state condition here, so a prepaid consumption
// goes whether pending or settled.
int DAO_CxPg::AnularDebitoPrePago(clsConnAdmin& con, long long IdFactura) {
    // Billing books a prepaid consumption as a receivable of kind "ND" of the prepaid third
    // party, numbered with the invoice; deposits carry no invoice number.
    return BorrarEntradasCxPg(con,
                              QStringLiteral("IDEMPLEADO = ? AND IDFACTURA = ? AND IDPRODUCTO = 'ND' AND "
                                             "NOMBREPRODUCTO = 'Cuenta Por Cobrar' AND CONCEPTO NOT LIKE 'Consumo Factura%' "
                                             "AND CONCEPTO NOT LIKE 'Cortesia Factura%'"),
                              {kTerceroPrePago, QString::number(IdFactura)});
}

int DAO_CxPg::AnularCuentasVenta(clsConnAdmin& con, long long IdFactura) {
    // By the invoice alone: the customer may have been changed on the invoice since billing
    // wrote the receivable, and a courtesy on credit is owed as much as a consumption. A
    // settled entry stays: its payment is in the till (see VentaCobrada).
    const QString numero = QString::number(IdFactura);
    // No unit is opened here: this deletion and the one below stand or fall together only inside a
    // transaction held by the caller on the same connection.
    const int cuentas = BorrarEntradasCxPg(
        con, QStringLiteral("IDFACTURA = ? AND CONCEPTO IN (?, ?) AND ESTADO = ?"),
        {numero, QStringLiteral("Consumo Factura N° ") + numero, QStringLiteral("Cortesia Factura N° ") + numero, estados::kPendiente});
    return cuentas + AnularDebitoPrePago(con, IdFactura);
}

// Removes the purchase entries in any state. Number and supplier are both needed, because two
// suppliers may use the same invoice number.
void DAO_CxPg::EliminarCompra(const QString& IdFactura, int IdProveedor) {
    const QString condicion = QStringLiteral("IDFACTURA = ? AND IDEMPLEADO = ? AND CONCEPTO = ?");
    const QVariantList p{IdFactura, IdProveedor, conceptos::kComprasGastos};
    // Queueing and deletion share one unit, so a deletion that fails does not leave its rows
    // queued as removed.
    UnidadDelDia unidad(c());
    EncolarFilas(c(), QStringLiteral("CXPG"), QStringLiteral("IDCOMANDA"), condicion, p, kTablaCxPg, QStringLiteral("E"));
    c().motor().ejecutar(QStringLiteral("DELETE FROM CXPG WHERE ") + condicion, p);
    unidad.confirmar();
}

Moneda DAO_CxPg::getSaldoPrePago(const QString& TipoPrepago, const QString& Enlace) {
    // The concept serves as the key of a prepaid account: type "Bono" and link "15" are looked up
    // as "Bono - 15". getCuentaPrePago builds it the same way, and a difference in spacing would
    // find nothing.
    auto rs = c().Query(QStringLiteral("SELECT SUM(VALOR) AS SALDO FROM CXPG WHERE CONCEPTO = ? AND IDEMPLEADO = 2"),
                        TipoPrepago + QStringLiteral(" - ") + Enlace);
    return ModuleRecordSet::RecordSetVacio(rs) ? Moneda() : Moneda::DesdeVariant(rs.Campo(QStringLiteral("SALDO")));
}

Recordset DAO_CxPg::getCuentaCerradaTercero(int idtercero, const QString& fechaI, const QString& fechaF) {
    QString sql = QStringLiteral("SELECT FECHA, CONCEPTO, VALOR AS VALORES, IDPRODUCTO AS TIPO FROM CXPG "
                                 "WHERE IDEMPLEADO = ? AND ESTADO = ?");
    QVariantList p{idtercero, estados::kCancelado};
    // The period applies only when both ends are given; with one of them blank the other is
    // ignored and all settled entries are listed.
    if (!fechaI.trimmed().isEmpty() && !fechaF.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND FECHA >= ? AND FECHA <= ?");
        p << ExigirFecha(fechaI) << ExigirFecha(fechaF);
    }
    return c().QueryLista(sql + QStringLiteral(" ORDER BY FECHA, IDCOMANDA"), p);
}

// The sign is turned round so that the list reads from the customer's side: a deposit stored as
// -100 shows 100, and a consumption stored as 40 shows -40. COALESCE keeps the detail text when
// the number or the kind is NULL.
Recordset DAO_CxPg::getCuentaPrePago(const QString& TipoPrepago, const QString& Enlace) {
    return c().Query(QStringLiteral("SELECT -VALOR AS VAL, CASE WHEN IDPRODUCTO = 'ND' THEN 'CONSUMO FACTURA N° ' || "
                                    "COALESCE(IDFACTURA, '') ELSE 'ABONO ' || COALESCE(IDPRODUCTO, '') END AS DETALLE, FECHA "
                                    "FROM CXPG WHERE CONCEPTO = ? ORDER BY IDCOMANDA"),
                     TipoPrepago + QStringLiteral(" - ") + Enlace);
}

Recordset DAO_CxPg::getCreditos(QString& fechaInicial, QString& fechaFinal) {
    // Both texts are parsed before either is overwritten. They are outputs as well: the caller
    // gets the SQL form back, and the rewriting happens before the validity check can throw.
    const QDate desde = LeerFechaArgumento(fechaInicial), hasta = LeerFechaArgumento(fechaFinal);
    fechaInicial = ModuleUtilidades::FechaSQL(desde);
    fechaFinal = ModuleUtilidades::FechaSQL(hasta);
    if (!desde.isValid() || !hasta.isValid())
        throw plataforma::ErrorBD(13, QStringLiteral("Las fechas del periodo no son válidas"));
    // "Consumo Factura N° " has 19 characters: the number starts at the 20th.
    // What is owed is the sale less the payments made on it (CondicionPagosDeuda).
    return c().Query(QStringLiteral("SELECT C.IDCOMANDA AS ID, C.NOMBRE, C.VALOR + COALESCE((SELECT SUM(P.VALOR) FROM CXPG P WHERE ") +
                         CondicionPagosDeuda(QStringLiteral("P"), QStringLiteral("C")) +
                         QStringLiteral("), 0) AS DEUDA, substr(C.CONCEPTO, 20) AS \"FACTURA N°\", "
                                        "C.FECHA, C.CONCEPTO FROM CXPG C WHERE (C.CONCEPTO LIKE 'Consumo Factura%' OR C.CONCEPTO LIKE "
                                        "'Cortesia Factura%') AND C.ESTADO = ? AND C.FECHA >= ? AND C.FECHA <= ? "
                                        "ORDER BY C.IDCOMANDA"),
                     estados::kPendiente, estados::kPendiente, desde, hasta);
}

// The update itself claims the entry, by requiring the pending state in its WHERE. Of two stations
// settling the same entry, the second changes no row and gets false. The order then matters: mark,
// read back, settle earlier payments, and book whatever is left.
bool DAO_CxPg::setCerrarRegistro(long long id, const QString& especie) {
    UnidadDelDia unidad(c());
    // Only a pending entry is settled: a second settlement (a double click, another station)
    // must not book the payment twice.
    const long long n = c().Ejecutar(QStringLiteral("UPDATE CXPG SET ESTADO = ?, ESPECIE = ?, SUPERVISOR = ?, "
                                                    "FECHAPAGO = ? WHERE IDCOMANDA = ? AND ESTADO = ?"),
                                     estados::kCancelado, especie, UsuarioActual(), FechaDeTrabajo().FechaSistema, id,
                                     estados::kPendiente);
    // Leaves without confirming the unit, and no journal row has been written at this point.
    if (n != 1) return false;
    EncolarFilas(c(), QStringLiteral("CXPG"), QStringLiteral("IDCOMANDA"), QStringLiteral("IDCOMANDA = ?"), {id},
                 kTablaCxPg, QStringLiteral("A"));
    auto rs = c().Query(QStringLiteral("SELECT NOMBRE, IDEMPLEADO, VALOR, IDFACTURA, CONCEPTO FROM CXPG WHERE IDCOMANDA = ?"), id);
    // The sign carries through to the journal: a receivable of 100 with payments of -60 books 40
    // as kAbonosClientes, while a payable of -80 books -80 as kPagoProveedores.
    Moneda valor = Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
    // A sale paid in part: the payments are settled with it and only the rest is collected.
    if (EsDeudaVenta(rs.Texto(QStringLiteral("CONCEPTO")))) valor += SaldarConPagos(c(), id, QString());
    // Earlier payments already covered the sale, and each was booked when it came in. The
    // settlement is kept but no journal row is written, since no money moves now.
    if (valor.EsCero()) {
        unidad.confirmar();
        return true;
    }
    // Chosen from what remains after the payments, not from the entry's original amount.
    const QString concepto = ConceptoCajaLiquidacion(valor);
    InsertarEncolar(c(), QStringLiteral("ComanCyG"), QStringLiteral("IDCOMANDA"),
                    {{QStringLiteral("IDMESA"), QStringLiteral("88")},
                     {QStringLiteral("NOMBREPRODUCTO"), concepto},
                     {QStringLiteral("CANTIDAD"), 1},
                     {QStringLiteral("VALOR"), valor.aVariant()},
                     {QStringLiteral("FECHA"), FechaDeTrabajo().FechaSistema},
                     {QStringLiteral("HORA"), HoraActual()},
                     {QStringLiteral("MESERO"), rs.Texto(QStringLiteral("NOMBRE")) + u' ' + rs.Texto(QStringLiteral("IDEMPLEADO"))},
                     {QStringLiteral("ESPECIE"), especie},
                     {QStringLiteral("ESTADO"), kCancelado},
                     // The invoice of the debt settled: the ledger credits the account its sale was booked on.
                     {QStringLiteral("IDFACTURA"), rs.Campo(QStringLiteral("IDFACTURA"))},
                     // What the entry was for: the ledger pays a commission off the payroll payable.
                     {QStringLiteral("DETALLE"), rs.Campo(QStringLiteral("CONCEPTO"))},
                     {QStringLiteral("CONCEPTO"), concepto}},
                    kTablaComanCyG);
    unidad.confirmar();
    return true;
}

// valor is the entry in the party's account and valorCaja the movement of money; the callers here
// pass them with opposite signs. A payment of 50 by the party arrives as -50 and 50. The id
// returned is that of the CXPG entry, or of the last one when the amount is split over several.
long long DAO_CxPg::registrar(int idtercero, const QString& supervisor, const Moneda& valor, const QString& producto,
                              const QString& concepto, const QString& especie, const QString& idFactura,
                              const Moneda& valorCaja, const QString& conceptoDado) {
    const RegTercero t = DAO_Terceros().getTercero(idtercero);
    // A concept given by the caller wins over the one derived from the party's roles, and it also
    // switches off the search for a debt below.
    const QString conceptoCaja = conceptoDado.isEmpty() ? ConceptoCajaTercero(t.Empleado, valorCaja, t.Cliente) : conceptoDado;
    // A note typed for the party carries the account of its other side, so that the day
    // voucher books it; a note of a document (an invoice, a commission) is booked by its own.
    const bool nota = (especie == QLatin1String("NC") || especie == QLatin1String("ND")) && idFactura.trimmed().isEmpty() &&
                      concepto.trimmed().compare(QStringLiteral("COMISION"), Qt::CaseInsensitive) != 0;
    // CODIGO "0" marks an entry that is not a typed note. Only ND takes the debit list; NC takes
    // the credit one.
    const QString codigo = nota ? CuentaNota(especie == QLatin1String("ND"), concepto, t.Empleado, t.Proveedor) : QStringLiteral("0");
    UnidadDelDia unidad(c());
    // Cash paid in by a party that owes for a sale on credit pays that debt, oldest first.
    DeudaVenta deuda;
    // Stays zero when no debt is found, which makes the later steps treat the whole amount as
    // ordinary cash.
    Moneda abono;
    // The search is limited to free money coming in. An entry that names its own invoice or
    // concept keeps it, and a means that does not move the till is never assigned to a debt.
    if (conceptoDado.isEmpty() && valorCaja > Moneda() && medios::MueveCaja(especie) && idFactura.trimmed().isEmpty())
        for (const auto& d : DeudasVenta(c(), idtercero))
            if (d.resta > Moneda()) {
                deuda = d;
                // Never more than the debt or than the cash, so a payment cannot push a debt below
                // zero.
                abono = std::min(d.resta, valorCaja);
                break;
            }
    // With debts of 30 and 50, a payment of 100 is split into 30, 50 and 20. The first inner call
    // finds the same debt with cash equal to abono, so it does not split again; the second carries
    // a smaller amount each time, which ends the recursion.
    if (deuda.id && abono < valorCaja) {
        // More than the debt: the debt's payment, then the party's cash beyond it, each its entry.
        registrar(idtercero, supervisor, -abono, producto, concepto, especie, idFactura, abono, conceptoDado);
        // Must follow the call above: that one settles the debt, so this one no longer finds it
        // and moves on to the next. valor is negative here, so adding abono shrinks it: -100 + 30
        // leaves -70.
        const long long id = registrar(idtercero, supervisor, valor + abono, producto, concepto, especie, idFactura,
                                       valorCaja - abono, conceptoDado);
        unidad.confirmar();
        return id;
    }
    // The payment takes the invoice of the debt, which is how CondicionPagosDeuda later recognises
    // it as a payment of that sale.
    const QString factura = deuda.id ? deuda.factura : idFactura;
    // The entry starts pending even when the money has already moved; ESTADO tells whether the
    // account is settled, not whether cash changed hands. especie goes into IDPRODUCTO, since
    // ESPECIE is written when the entry is settled.
    const long long id = InsertarEncolar(
        c(), QStringLiteral("CXPG"), QStringLiteral("IDCOMANDA"),
        {{QStringLiteral("IDEMPLEADO"), idtercero},
         {QStringLiteral("NOMBREPRODUCTO"), producto},
         {QStringLiteral("CANTIDAD"), 1},
         {QStringLiteral("VALOR"), valor.aVariant()},
         {QStringLiteral("FECHA"), FechaDeTrabajo().FechaSistema},
         {QStringLiteral("HORA"), Reloj::HoraActual().toString(QStringLiteral("HH:mm.ss"))},
         {QStringLiteral("NOMBRE"), t.Nombre},
         {QStringLiteral("ESTADO"), kPendiente},
         {QStringLiteral("IDFACTURA"), factura},
         {QStringLiteral("CONCEPTO"), concepto},
         {QStringLiteral("OK"), QStringLiteral("0")},
         {QStringLiteral("IDPRODUCTO"), especie},
         {QStringLiteral("SUPERVISOR"), supervisor},
         {QStringLiteral("CODIGO"), codigo.toLongLong()},
         {QStringLiteral("TERCERO"), t.IdDocumento.isEmpty() ? QStringLiteral("0") : t.IdDocumento}},
        kTablaCxPg);
    // Reached with abono equal to valorCaja, because larger payments were split above. The journal
    // row therefore carries the full cash of this call under the debt's invoice.
    if (deuda.id) {
        // The payment of the debt is a collection of it, as its settlement would be.
        InsertarEncolar(c(), QStringLiteral("ComanCyG"), QStringLiteral("IDCOMANDA"),
                        {{QStringLiteral("IDMESA"), QStringLiteral("88")},
                         {QStringLiteral("NOMBREPRODUCTO"), conceptos::kAbonosClientes},
                         {QStringLiteral("CANTIDAD"), 1},
                         {QStringLiteral("VALOR"), abono.aVariant()},
                         {QStringLiteral("FECHA"), FechaDeTrabajo().FechaSistema},
                         {QStringLiteral("HORA"), HoraActual()},
                         {QStringLiteral("MESERO"), t.Nombre + u' ' + QString::number(idtercero)},
                         {QStringLiteral("ESPECIE"), especie},
                         {QStringLiteral("ESTADO"), kCancelado},
                         {QStringLiteral("IDFACTURA"), deuda.factura},
                         {QStringLiteral("DETALLE"), concepto},
                         {QStringLiteral("CONCEPTO"), conceptos::kAbonosClientes},
                         {QStringLiteral("USUARIO"), UsuarioActual()}},
                        kTablaComanCyG);
        // Settles the sale once this payment completes it. On a sale of 100 with 60 paid, a
        // payment of 40 meets the resta of 40 and closes it; 25 would leave it pending. It must
        // run after the insert above, so that the new entry is marked with the other payments.
        if (abono == deuda.resta) SaldarConPagos(c(), deuda.id, especie);
    }
    // Zero when a debt was paid, so that money is not booked twice. Without a debt abono is zero
    // and this is the whole valorCaja.
    const Moneda resto = valorCaja - abono;
    // Other means leave a mark in the party's account alone: a typed note, for example, writes no
    // journal row unless MueveCaja accepts its especie.
    if (!resto.EsCero() && (medios::MueveCaja(especie) || EntraPorOtroMedio(especie, conceptoCaja))) {
        // This row carries the caller's own invoice number, in OK and in IDFACTURA, and the
        // concept chosen at the start rather than that of a debt collection.
        InsertarEncolar(c(), QStringLiteral("ComanCyG"), QStringLiteral("IDCOMANDA"),
                        {{QStringLiteral("NOMBREPRODUCTO"), producto},
                         {QStringLiteral("CANTIDAD"), 1},
                         {QStringLiteral("VALOR"), resto.aVariant()},
                         {QStringLiteral("FECHA"), FechaDeTrabajo().FechaSistema},
                         {QStringLiteral("ESPECIE"), especie},
                         {QStringLiteral("MESERO"), t.Nombre + u' ' + QString::number(idtercero)},
                         {QStringLiteral("ESTADO"), kCancelado},
                         {QStringLiteral("HORA"), HoraActual()},
                         {QStringLiteral("OK"), idFactura},
                         {QStringLiteral("CONCEPTO"), conceptoCaja},
                         {QStringLiteral("USUARIO"), UsuarioActual()},
                         {QStringLiteral("DETALLE"), concepto},
                         {QStringLiteral("IDFACTURA"), idFactura}},
                        kTablaComanCyG);
    }
    unidad.confirmar();
    return id;
}

bool DAO_CxPg::RegistrarDebito(int IdEmpleado, const QString& Supervisor, Moneda& valor, const QString& Concepto,
                               const QString& especie, const QString& IdFactura) {
    // The parameter is a reference, so the caller's amount also becomes positive. Either sign may
    // be passed: -50 and 50 register the same debit.
    if (valor < Moneda()) valor = -valor;
    // The party owes more and the money goes out, hence the positive entry and the negative cash.
    // With cash negative, registrar never looks for a debt to pay.
    registrar(IdEmpleado, Supervisor, valor, QStringLiteral("Cuenta Por Cobrar"), Concepto, especie, IdFactura, -valor);
    return true;
}

// The supervisor argument is ignored and the current user is stored in its place, unlike in
// RegistrarDebito. The amount is made positive in the caller's variable here too.
bool DAO_CxPg::registrarCredito(int idtercero, const QString&, Moneda& valor, const QString& Concepto,
                                const QString& especie, const QString& IdFactura, const QString& conceptoCaja) {
    if (valor < Moneda()) valor = -valor;
    // The mirror of RegistrarDebito: a negative entry with positive cash. This is the call through
    // which a party's money can pay off its credit sales, provided it names neither an invoice nor
    // a conceptoCaja.
    registrar(idtercero, UsuarioActual(), -valor, QStringLiteral("Cuenta Por Pagar"), Concepto, especie, IdFactura, valor,
              conceptoCaja);
    return true;
}

// Finds the settled purchase with that number and supplier; if there are several, the one written
// first is returned. A purchase still pending gives the default record.
RegPagoCuenta DAO_CxPg::getPagoFacturaProveedor(int IdProveedor, const QString& IdFactura) {
    return PagoDe(c().Query(QStringLiteral("SELECT * FROM CXPG WHERE CONCEPTO = ? AND ESTADO = ? "
                                           "AND IDEMPLEADO = ? AND IDFACTURA = ? ORDER BY IDCOMANDA"),
                            conceptos::kComprasGastos, estados::kCancelado, IdProveedor, IdFactura));
}

// IDFACTURA picks the invoice, and the concept only restricts the kind to a consumption or a
// courtesy on credit. While the receivable is pending the result is the default record.
RegPagoCuenta DAO_CxPg::getPagoFacturaCredito(long long IdFactura) {
    return PagoDe(c().Query(QStringLiteral("SELECT * FROM CXPG WHERE (CONCEPTO LIKE 'Consumo Factura N°%' OR CONCEPTO LIKE "
                                           "'Cortesia Factura N°%') AND ESTADO = ? AND IDFACTURA = ? ORDER BY IDCOMANDA"),
                            estados::kCancelado, QString::number(IdFactura)));
}
