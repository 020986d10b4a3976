// The day copy into the closed-day history and the two updates of archived rows.
#include "Dao_ConGen.h"

#include "base/EstadoCompartido.h"
#include "base/clsConnAdmin.h"

Dao_ConGen::Dao_ConGen() : c_(ConexionBD()) {}
Dao_ConGen::Dao_ConGen(clsConnAdmin& conexion) : c_(conexion) {}

long long Dao_ConGen::setComandasComanCyG() {
    const QDate fecha = Estado().FechaSistema;
    // Every row but the control row, a row without a name included: the closing empties the
    // day tables after the copy, so a row left out here would be lost.
    const QString noControl = QStringLiteral("WHERE COALESCE(NOMBREPRODUCTO, '') <> 'Registro de Control' ");
    auto tx = c_.Transaccion();
    long long n = c_.Ejecutar(
        QStringLiteral("INSERT INTO CONGEN (IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, HORA, MESERO, ESPECIE, ESTADO, IDFACTURA, "
                       "CONCEPTO, OK, IDPRODUCTO, DETALLE, DETALLE1, DETALLE2, CODIGOAB, BIMP, TDC, TDM, IMPX, IMPVR, TERCERO) "
                       "SELECT IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, CAST(? AS TEXT), HORA, MESERO, ESPECIE, ESTADO, "
                       "CAST(IDFACTURA AS TEXT), CONCEPTO, CAST(OK AS TEXT), IDPRODUCTO, DETALLE, DETALLE1, DETALLE2, CODIGOAB, BIMP, "
                       "TDC, TDM, IMPX, IMPVR, TERCERO FROM Comandas ") +
            noControl + QStringLiteral("ORDER BY IDCOMANDA"),
        fecha);
    n += c_.Ejecutar(QStringLiteral("INSERT INTO CONGEN (IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, HORA, MESERO, ESPECIE, ESTADO, "
                                    "IDFACTURA, CONCEPTO, OK, IDPRODUCTO, DETALLE, USUARIO, CODIGOC, CODIGOAB, CANTIDADREGISTRO, "
                                    "MEDIDAREGISTRO, IMP, IMPVR, TERCERO, IMPX) "
                                    "SELECT IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, CAST(? AS TEXT), HORA, MESERO, ESPECIE, ESTADO, "
                                    "IDFACTURA, CONCEPTO, OK, IDPRODUCTO, DETALLE, USUARIO, CODIGOC, CODIGOAB, CANTIDADREGISTRO, "
                                    "MEDIDAREGISTRO, IMP, IMPVR, TERCERO, IMPX FROM ComanCyG ") +
                         noControl + QStringLiteral("ORDER BY IDCOMANDA"),
                     fecha);
    tx.confirmar();
    return n;
}

void Dao_ConGen::MarcarFactura(const QString& IdFactura, const QDate& fecha) {
    c_.comando(QStringLiteral("UPDATE CONGEN SET DETALLE = 'Imprimir' WHERE IDFACTURA = ? AND FECHA = ? AND CONCEPTO = 'Ventas'"),
               IdFactura, fecha);
}

int Dao_ConGen::setClienteFactura(int idtercero, long long IdFactura, const QDate& fecha) {
    // A purchase row of that day may carry a supplier's invoice with the same number: its
    // third party is the supplier and stays.
    return c_.comando(QStringLiteral("UPDATE CONGEN SET TERCERO = ? WHERE IDFACTURA = ? AND FECHA = ? AND "
                                     "(CONCEPTO IN ('Ventas', 'Caja Recibido') OR NOMBREPRODUCTO = 'Descuentos en Ventas')"),
                      QString::number(idtercero), QString::number(IdFactura), fecha);
}
