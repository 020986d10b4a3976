// Deleting one movement of the open day chosen on the outflows report.
#include "DAO_ComanCyG.h"

#include "base/DAO_Comunicaciones.h"
#include "base/ConexionEstacion.h"
#include "base/FechaDeTrabajo.h"
#include "base/Moneda.h"
#include "base/clsConnAdmin.h"
#include "base/MediosPago.h"
#include "base/ConceptosFila.h"
#include "base/UnidadDelDia.h"
#include "catalog/DAO_MovInv.h"
#include "parties/EscrituraFilas.h"

using plataforma::Recordset;
using namespace EscrituraFilas;

namespace {
clsConnAdmin& cCyG() { return ConexionBD(); }

// The columns of the outflow listing, in its order: the outbox copy of a deletion carries them.
Recordset Movimiento(long long id) {
    // The columns are read back by name further down, and VALOR, DETALLE and CONCEPTO feed the
    // check, the user's message and the log, so dropping one here affects several callers.
    // IDCOMANDA is the key, and an id that matches nothing gives an empty set.
    return cCyG().Query(QStringLiteral("SELECT CANTIDAD, NOMBREPRODUCTO, VALOR, HORA, DETALLE, ESPECIE, IDCOMANDA, MESERO, FECHA, "
                                    "CONCEPTO, IDFACTURA, 1 AS OK FROM ComanCyG WHERE IDCOMANDA = ?"),
                     id);
}

// Judges the current row of the set and is shared by the query and the deletion, so both apply one
// rule. For example, a purchase paid in cash passes, while the same line with ESPECIE equal to
// kCredito is refused.
bool Eliminable(const Recordset& rs) {
    if (rs.Eof()) return false;
    const QString concepto = rs.Texto(QStringLiteral("CONCEPTO"));
    const QString nombre = rs.Texto(QStringLiteral("NOMBREPRODUCTO"));
    // Transfers are accepted before the name and payment kind are looked at; the tests below apply
    // to purchase and expense rows alone.
    if (concepto == conceptos::kTrasladoEfectivo) return true;
    // A purchase on credit has its payable; deleting the line alone would leave the debt.
    return concepto == conceptos::kComprasGastos && nombre != conceptos::kDescuentosVentas &&
           !nombre.startsWith(QLatin1String("Cuenta Por")) && !nombre.startsWith(QLatin1String("Cuentas Por")) &&
           rs.Texto(QStringLiteral("ESPECIE")) != medios::kCredito;
}
} // namespace

std::optional<MovimientoDiario> DAO_ComanCyG::MovimientoEliminable(long long id) {
    const Recordset rs = Movimiento(id);
    if (!Eliminable(rs)) return std::nullopt;
    return MovimientoDiario{id, rs.Texto(QStringLiteral("NOMBREPRODUCTO")), rs.Texto(QStringLiteral("DETALLE")),
                            Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")))};
}

// Reads and judges the row again inside its own unit instead of relying on an earlier
// MovimientoEliminable, since the row may have gone while the user was confirming.
bool DAO_ComanCyG::EliminarMovimiento(long long id) {
    UnidadDelDia unidad(cCyG());
    Recordset rs = Movimiento(id);
    if (!Eliminable(rs)) return false;
    DAO_Comunicaciones(cCyG()).setRegistro(rs, kTablaComanCyG, QStringLiteral("E"), QStringLiteral("000000000000000"));
    // IDFACTURA receives the journal row's id as text, not the supplier's invoice number. HORA
    // keeps the hour of the movement, while HORACORREC takes the hour of the deletion.
    cCyG().Ejecutar(QStringLiteral("INSERT INTO CORRECCIONES (IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, HORA, ESTADO, "
                                "MESERO, RESPONSABLE, CONCEPTO, IDPRODUCTO, IDFACTURA, HORACORREC, ESPECIE) "
                                "VALUES ('87', ?, ?, ?, ?, ?, 'Traslado de Efectivo', ?, ?, ?, '12', ?, ?, 'Efectivo')"),
                 rs.Texto(QStringLiteral("NOMBREPRODUCTO")), rs.Real(QStringLiteral("CANTIDAD")),
                 Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR"))), FechaDeTrabajo().FechaSistema, rs.Texto(QStringLiteral("HORA")),
                 rs.Texto(QStringLiteral("MESERO")), UsuarioActual(), rs.Texto(QStringLiteral("CONCEPTO")), QString::number(id),
                 HoraActual());
    // A supplier invoice's line entered stock when it was saved: its goods leave with it.
    Recordset compra = cCyG().Query(QStringLiteral("SELECT TERCERO, CODIGOAB, IDFACTURA, CANTIDAD FROM ComanCyG WHERE IDCOMANDA = ?"), id);
    // A count other than 1 means the row was no longer there. Returning before confirmar() keeps
    // the queued copy and the log entry from standing for a deletion that did not happen.
    if (cCyG().Ejecutar(QStringLiteral("DELETE FROM ComanCyG WHERE IDCOMANDA = ?"), id) != 1) return false;
    // toInt leaves the flag false for an empty or non-numeric TERCERO; " 45 " is trimmed and gives
    // 45.
    bool conProveedor = false;
    const int proveedor = compra.Texto(QStringLiteral("TERCERO")).trimmed().toInt(&conProveedor);
    const QString factura = compra.Texto(QStringLiteral("IDFACTURA")).trimmed();
    // Stock is touched only for a purchase line with both a supplier and an invoice. An invoice of
    // "0" counts as none, which is the value the quick expense entry passes.
    if (rs.Texto(QStringLiteral("CONCEPTO")) == conceptos::kComprasGastos && conProveedor && proveedor > 0 && !factura.isEmpty() &&
        factura != QLatin1String("0"))
        DAO_MovInv(cCyG()).EliminarCompraLinea(proveedor, factura, compra.Texto(QStringLiteral("CODIGOAB")),
                                               compra.Real(QStringLiteral("CANTIDAD")));
    unidad.confirmar();
    return true;
}
