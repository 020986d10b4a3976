/*
 * Loads the order lines into memory with one query and returns them ordered by IDCOMANDA. The
 * database works out the comparisons and null tests as 0 or 1 columns, and the loop combines those
 * into each line's flags. Lines of other dates and concepts are kept too: the date only decides a
 * flag, so callers must filter by the flags they need.
 */
#include "LineasDelDia.h"

#include "ConceptosFila.h"
#include "EstadosRegistro.h"
#include "clsConnAdmin.h"

std::vector<LineaDelDia> LeerLineasDelDia(clsConnAdmin& c, const QDate& fecha) {
    std::vector<LineaDelDia> lineas;
    // The three values bound at the end follow the order of the question marks: concept, date,
    // state. The left join keeps a line whose code matches no product, with a null category. A
    // null concept, date or state falls to ELSE and gives 0.
    auto rs = c.Query(QStringLiteral("SELECT C.IDCOMANDA, C.IDFACTURA, C.IDMESA, C.HORA, C.VALOR, C.BIMP, C.IMPVR, C.IMPX, C.NEGOCIO, "
                                     "C.CANTIDAD, C.DETALLE2, P.Categoria AS CATEGORIA_P, "
                                     "CASE WHEN P.CodigoAB IS NULL THEN 0 ELSE 1 END AS CON_PRODUCTO, "
                                     "CASE WHEN C.CONCEPTO = ? THEN 1 ELSE 0 END AS ES_VENTA, "
                                     "CASE WHEN C.FECHA = ? THEN 1 ELSE 0 END AS DEL_DIA, "
                                     "CASE WHEN C.ESTADO = ? THEN 1 ELSE 0 END AS CANCELADA, "
                                     "CASE WHEN C.BIMP IS NULL THEN 0 ELSE 1 END AS CON_BASE "
                                     "FROM Comandas C LEFT JOIN PRODUCTOS P ON P.CodigoAB = C.CODIGOAB ORDER BY C.IDCOMANDA"),
                      conceptos::kVentas, fecha, estados::kCancelado);
    lineas.reserve(static_cast<size_t>(rs.RecordCount()));
    // Some thousands of lines: each column is found once, not once a line.
    const auto col = [&rs](const char* nombre) { return rs.Columna(QLatin1String(nombre)); };
    const int cIdComanda = col("IDCOMANDA"), cIdFactura = col("IDFACTURA"), cIdMesa = col("IDMESA"), cHora = col("HORA"),
              cValor = col("VALOR"), cBimp = col("BIMP"), cImpvr = col("IMPVR"), cImpx = col("IMPX"), cNegocio = col("NEGOCIO"),
              cCategoria = col("CATEGORIA_P"), cCantidad = col("CANTIDAD"), cDetalle2 = col("DETALLE2"), cVenta = col("ES_VENTA"),
              cDelDia = col("DEL_DIA"), cCancelada = col("CANCELADA"), cConProducto = col("CON_PRODUCTO"), cConBase = col("CON_BASE");
    for (; !rs.Eof(); rs.MoveNext()) {
        // The reference is good only until the next emplace_back, so it must not outlive this pass
        // of the loop.
        LineaDelDia& l = lineas.emplace_back();
        l.idComanda = rs.Entero(cIdComanda);
        l.idFactura = rs.Entero(cIdFactura);
        l.idMesa = rs.Campo(cIdMesa);
        l.mesa = rs.Texto(cIdMesa);
        l.hora = rs.Campo(cHora);
        l.valor = rs.Campo(cValor);
        l.bimp = rs.Campo(cBimp);
        l.impvr = rs.Campo(cImpvr);
        l.impx = rs.Campo(cImpx);
        l.negocio = rs.Campo(cNegocio);
        l.categoria = rs.Campo(cCategoria);
        l.cantidad = rs.Real(cCantidad);
        l.detalle2 = rs.Texto(cDetalle2);
        // Each case-blind comparison once a line, by the database; the flags combine them.
        l.venta = rs.Entero(cVenta) != 0;
        l.ventaDelDia = l.venta && rs.Entero(cDelDia) != 0;
        // All three conditions are needed: a sale in the cancelled state whose invoice number is 0
        // does not count as invoiced.
        l.facturada = l.venta && l.idFactura != 0 && rs.Entero(cCancelada) != 0;
        l.conProducto = rs.Entero(cConProducto) != 0;
        // Tells a missing base from a stored base of 0.
        l.conBase = rs.Entero(cConBase) != 0;
    }
    return lineas;
}
