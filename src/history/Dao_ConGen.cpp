// The day copy into the closed-day history and the two updates of archived rows.
#include "Dao_ConGen.h"

#include "base/ConexionEstacion.h"
#include "base/FechaDeTrabajo.h"
#include "platform/ErrorBD.h"
#include "base/clsConnAdmin.h"
#include "base/ConceptosFila.h"
#include "base/EstadosRegistro.h"

Dao_ConGen::Dao_ConGen() : c_(ConexionBD()) {}
Dao_ConGen::Dao_ConGen(clsConnAdmin& conexion) : c_(conexion) {}

long long Dao_ConGen::setComandasComanCyG() {
    const QDate fecha = FechaDeTrabajo().FechaSistema;
    // Every row but the control row, a row without a name included: the closing empties the
    // day tables after the copy, so a row left out here would be lost.
    const QString noControl = QStringLiteral("WHERE COALESCE(NOMBREPRODUCTO, '') <> ? ");
    auto tx = c_.Transaccion();
    long long n = c_.Ejecutar(
        QStringLiteral("INSERT INTO CONGEN (IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, HORA, MESERO, ESPECIE, ESTADO, IDFACTURA, "
                       "CONCEPTO, OK, IDPRODUCTO, DETALLE, DETALLE1, DETALLE2, CODIGOAB, BIMP, TDC, TDM, IMPX, IMPVR, TERCERO) "
                       "SELECT IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, CAST(? AS TEXT), HORA, MESERO, ESPECIE, ESTADO, "
                       "CAST(IDFACTURA AS TEXT), CONCEPTO, CAST(OK AS TEXT), IDPRODUCTO, DETALLE, DETALLE1, DETALLE2, CODIGOAB, BIMP, "
                       "TDC, TDM, IMPX, IMPVR, TERCERO FROM Comandas ") +
            noControl + QStringLiteral("ORDER BY IDCOMANDA"),
        fecha, conceptos::kRegistroControl);
    n += c_.Ejecutar(QStringLiteral("INSERT INTO CONGEN (IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, HORA, MESERO, ESPECIE, ESTADO, "
                                    "IDFACTURA, CONCEPTO, OK, IDPRODUCTO, DETALLE, USUARIO, CODIGOC, CODIGOAB, CANTIDADREGISTRO, "
                                    "MEDIDAREGISTRO, IMP, IMPVR, TERCERO, IMPX) "
                                    "SELECT IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, CAST(? AS TEXT), HORA, MESERO, ESPECIE, ESTADO, "
                                    "IDFACTURA, CONCEPTO, OK, IDPRODUCTO, DETALLE, USUARIO, CODIGOC, CODIGOAB, CANTIDADREGISTRO, "
                                    "MEDIDAREGISTRO, IMP, IMPVR, TERCERO, IMPX FROM ComanCyG ") +
                         noControl + QStringLiteral("ORDER BY IDCOMANDA"),
                     fecha, conceptos::kRegistroControl);
    tx.confirmar();
    return n;
}

void Dao_ConGen::MarcarFactura(const QString& IdFactura, const QDate& fecha) {
    c_.Ejecutar(QStringLiteral("UPDATE CONGEN SET DETALLE = ? WHERE IDFACTURA = ? AND FECHA = ? AND CONCEPTO = ?"),
               estados::kImprimir, IdFactura, fecha, conceptos::kVentas);
}

int Dao_ConGen::setClienteFactura(int idtercero, long long IdFactura, const QDate& fecha) {
    // A purchase row of that day may carry a supplier's invoice with the same number: its
    // third party is the supplier and stays.
    return c_.Ejecutar(QStringLiteral("UPDATE CONGEN SET TERCERO = ? WHERE IDFACTURA = ? AND FECHA = ? AND "
                                     "(CONCEPTO IN (?, ?) OR NOMBREPRODUCTO = ?)"),
                      QString::number(idtercero), QString::number(IdFactura), fecha, conceptos::kVentas, conceptos::kCajaRecibido,
                      conceptos::kDescuentosVentas);
}

double Dao_ConGen::CostoInsumo(const QString& nombre) {
    // The purchase copied last is the one with the highest key.
    auto rs = c_.Query(QStringLiteral("SELECT CASE WHEN C.CANTIDAD * I.CANTIDADMEDIDA = 0 THEN 0 "
                                      "ELSE C.VALOR / (C.CANTIDAD * I.CANTIDADMEDIDA) END AS numero "
                                      "FROM CONGEN C INNER JOIN INVENTAR I ON C.NOMBREPRODUCTO = I.NOMBRE "
                                      "WHERE C.CONCEPTO = ? AND C.NOMBREPRODUCTO = ? "
                                      "ORDER BY C.IDCOMANDA DESC, I.IDRG LIMIT 1"),
                       conceptos::kComprasGastos, nombre);
    return rs.Eof() ? 0 : rs.Real(QStringLiteral("numero"));
}
