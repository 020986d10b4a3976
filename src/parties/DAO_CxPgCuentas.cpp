// Paying a third party's whole account at once, and the lists the account screens read.
#include "DAO_CxPg.h"

#include "EscrituraFilas.h"

#include "base/ConexionEstacion.h"
#include "base/FechaDeTrabajo.h"
#include "base/Moneda.h"
#include "base/clsConnAdmin.h"
#include "base/EstadosRegistro.h"
#include "base/UnidadDelDia.h"
#include <vector>

using plataforma::Recordset;
using namespace EscrituraFilas;

// Settles a third party's whole account in one payment, and reads the entries by party name or by
// state. The short overload of the payment only supplies the station's connection; the other one
// does the work on the connection it is given. It lists the pending entries up to the limit,
// closes them one by one, and adds up those it really closed. That sum becomes a single journal
// row, and the unit is confirmed last, after the entries, their outbox copies and the journal row.
// The two readers open no unit.
DAO_CxPg::PagoCuenta DAO_CxPg::PagarCuentaTercero(int idtercero, const QString& nombre, const QDate& limite,
                                                  const QString& especie) {
    return PagarCuentaTercero(idtercero, nombre, limite, especie, ConexionBD());
}

DAO_CxPg::PagoCuenta DAO_CxPg::PagarCuentaTercero(int idtercero, const QString& nombre, const QDate& limite,
                                                  const QString& especie, clsConnAdmin& con) {
    PagoCuenta pago;
    const QString usuario = UsuarioActual();
    // Taken once, so every entry's FECHAPAGO and the journal row's FECHA agree. The limit only
    // selects entries by FECHA and is never stored.
    const QDate hoy = FechaDeTrabajo().FechaSistema;
    UnidadDelDia unidad(con);
    auto rs = con.Query(QStringLiteral("SELECT IDCOMANDA, IDFACTURA FROM CXPG WHERE IDEMPLEADO = ? AND "
                                       "ESTADO = ? AND FECHA <= ? ORDER BY FECHA, IDCOMANDA"),
                        idtercero, estados::kPendiente, limite);
    std::vector<std::pair<long long, QString>> entradas;
    for (; !rs.Eof(); rs.MoveNext())
        entradas.emplace_back(rs.Entero(QStringLiteral("IDCOMANDA")), rs.Texto(QStringLiteral("IDFACTURA")));
    // With pending invoices 15, 18 and 20, where another station has just settled 15, the first
    // update touches no row and the count stays 0. Invoice 18 then becomes the reference, and
    // entry 20 takes 18 too.
    for (const auto& [id, factura] : entradas) {
        // Every settled entry takes the invoice number of the oldest one this payment settles.
        const QString referencia = pago.Entradas == 0 ? factura : pago.IdFactura;
        // Settled only while still pending: another station may have paid it since it was read.
        const long long n = con.Ejecutar(QStringLiteral("UPDATE CXPG SET ESTADO = ?, IDFACTURA = ?, ESPECIE = ?, "
                                                        "SUPERVISOR = ?, FECHAPAGO = ? WHERE IDCOMANDA = ? AND ESTADO = ?"),
                                         estados::kCancelado, referencia, especie, usuario, hoy, id, estados::kPendiente);
        if (n != 1) continue;
        if (pago.Entradas++ == 0) pago.IdFactura = factura;
        // The amount is read back after the update, since the list held only ids and invoice
        // numbers.
        pago.Valor += Moneda::DesdeVariant(
            con.Query(QStringLiteral("SELECT VALOR FROM CXPG WHERE IDCOMANDA = ?"), id).Campo(QStringLiteral("VALOR")));
        EncolarFilas(con, QStringLiteral("CXPG"), QStringLiteral("IDCOMANDA"), QStringLiteral("IDCOMANDA = ?"), {id},
                     kTablaCxPg, QStringLiteral("A"));
    }
    // The test is on the count, not the sum: entries of 500 and -500 still get a journal row, with
    // VALOR 0.
    if (pago.Entradas == 0) return pago;
    // The concept follows the net sum: a receivable of 300 and a payable of -800 settled together
    // give one row of -500.
    const QString concepto = ConceptoCajaLiquidacion(pago.Valor);
    pago.IdComanCyG = InsertarEncolar(con, QStringLiteral("ComanCyG"), QStringLiteral("IDCOMANDA"),
                                      {{QStringLiteral("IDMESA"), QStringLiteral("88")},
                                       {QStringLiteral("NOMBREPRODUCTO"), concepto},
                                       {QStringLiteral("CANTIDAD"), 1},
                                       {QStringLiteral("VALOR"), pago.Valor.aVariant()},
                                       {QStringLiteral("FECHA"), hoy},
                                       {QStringLiteral("HORA"), HoraActual()},
                                       {QStringLiteral("MESERO"), nombre + u' ' + QString::number(idtercero)},
                                       {QStringLiteral("ESPECIE"), especie},
                                       {QStringLiteral("ESTADO"), estados::kCancelado},
                                       {QStringLiteral("IDFACTURA"), pago.IdFactura},
                                       {QStringLiteral("CONCEPTO"), concepto},
                                       {QStringLiteral("USUARIO"), usuario}},
                                      kTablaComanCyG);
    unidad.confirmar();
    return pago;
}

// Matches the name stored in the entry, and orders by the entry's own date, not by FECHAPAGO.
Recordset DAO_CxPg::getPagosTercero(const QString& Nombre) {
    return ConexionBD().Query(QStringLiteral("SELECT IDCOMANDA, FECHA, CONCEPTO, VALOR, FECHAPAGO FROM CXPG "
                                             "WHERE NOMBRE = ? AND ESTADO = ? ORDER BY FECHA, IDCOMANDA"),
                              Nombre, estados::kCancelado);
}

// The state must equal the stored text; there is no filter by party or date.
Recordset DAO_CxPg::ListaEstado(const QString& estado) {
    return ConexionBD().Query(QStringLiteral("SELECT NOMBRE, VALOR, CONCEPTO, FECHA, HORA, ESTADO, IDCOMANDA, IDPRODUCTO "
                                             "FROM CXPG WHERE ESTADO = ? ORDER BY IDCOMANDA"),
                              estado);
}
