#include "LineasDelDia.h"

#include "ConceptosFila.h"
#include "EstadosRegistro.h"
#include "clsConnAdmin.h"

std::vector<LineaDelDia> LeerLineasDelDia(clsConnAdmin& c, const QDate& fecha) {
    std::vector<LineaDelDia> lineas;
    auto rs = c.Query(QStringLiteral("SELECT C.IDCOMANDA, C.IDFACTURA, C.IDMESA, C.HORA, C.VALOR, C.BIMP, C.IMPVR, C.IMPX, C.NEGOCIO, "
                                     "C.CANTIDAD, C.DETALLE2, P.Categoria AS CATEGORIA_P, "
                                     "CASE WHEN P.CodigoAB IS NULL THEN 0 ELSE 1 END AS CON_PRODUCTO, "
                                     "CASE WHEN C.CONCEPTO = ? THEN 1 ELSE 0 END AS ES_VENTA, "
                                     "CASE WHEN C.CONCEPTO = ? AND C.FECHA = ? THEN 1 ELSE 0 END AS DEL_DIA, "
                                     "CASE WHEN C.IDFACTURA <> 0 AND C.ESTADO = ? AND C.CONCEPTO = ? THEN 1 ELSE 0 END AS FACTURADA, "
                                     "CASE WHEN C.BIMP IS NULL THEN 0 ELSE 1 END AS CON_BASE "
                                     "FROM Comandas C LEFT JOIN PRODUCTOS P ON P.CodigoAB = C.CODIGOAB ORDER BY C.IDCOMANDA"),
                      conceptos::kVentas, conceptos::kVentas, fecha, estados::kCancelado, conceptos::kVentas);
    lineas.reserve(static_cast<size_t>(rs.RecordCount()));
    for (; !rs.Eof(); rs.MoveNext()) {
        LineaDelDia l;
        l.idComanda = rs.Entero(QStringLiteral("IDCOMANDA"));
        l.idFactura = rs.Entero(QStringLiteral("IDFACTURA"));
        l.idMesa = rs.Campo(QStringLiteral("IDMESA"));
        l.mesa = rs.Texto(QStringLiteral("IDMESA"));
        l.hora = rs.Campo(QStringLiteral("HORA"));
        l.valor = rs.Campo(QStringLiteral("VALOR"));
        l.bimp = rs.Campo(QStringLiteral("BIMP"));
        l.impvr = rs.Campo(QStringLiteral("IMPVR"));
        l.impx = rs.Campo(QStringLiteral("IMPX"));
        l.negocio = rs.Campo(QStringLiteral("NEGOCIO"));
        l.categoria = rs.Campo(QStringLiteral("CATEGORIA_P"));
        l.cantidad = rs.Real(QStringLiteral("CANTIDAD"));
        l.detalle2 = rs.Texto(QStringLiteral("DETALLE2"));
        l.venta = rs.Entero(QStringLiteral("ES_VENTA")) != 0;
        l.ventaDelDia = rs.Entero(QStringLiteral("DEL_DIA")) != 0;
        l.facturada = rs.Entero(QStringLiteral("FACTURADA")) != 0;
        l.conProducto = rs.Entero(QStringLiteral("CON_PRODUCTO")) != 0;
        l.conBase = rs.Entero(QStringLiteral("CON_BASE")) != 0;
        lineas.push_back(std::move(l));
    }
    return lineas;
}
