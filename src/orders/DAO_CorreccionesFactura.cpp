// The bill of a voided invoice or of a courtesy, rebuilt from its rows in the audit log.
#include "DAO_Correcciones.h"
#include "base/RegistrosFactura.h"

#include "base/clsConnAdmin.h"

void DAO_Correcciones::getCorreccionesFactura(qint64 IdFactura, bool anulada, RegFactura& factura, const QDate& fecha) {
    // Courtesy numbers start again every working date: with a date, only that day's rows.
    QString sql = anulada ? QStringLiteral("SELECT * FROM CORRECCIONES WHERE IDFACTURA = ? "
                                           "AND (CONCEPTO = 'Comanda Borrada' OR ESTADO = 'Factura Anulada')")
                          : QStringLiteral("SELECT * FROM CORRECCIONES WHERE IDFACTURA = ? AND ESTADO = 'Enviado Cortesia'");
    QVariantList valores{IdFactura};
    if (fecha.isValid()) {
        sql += QStringLiteral(" AND FECHA = ?");
        valores << fecha;
    }
    sql += QStringLiteral(" ORDER BY ID");
    factura = RegFactura{};
    for (auto rs = c().QueryLista(sql, valores); !rs.Eof(); rs.MoveNext()) {
        RegLineaFactura l;
        l.NombreProducto = rs.Texto(QStringLiteral("NOMBREPRODUCTO"));
        l.Cantidad = std::abs(rs.Real(QStringLiteral("CANTIDAD")));
        l.Valor = Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
        factura.Mesa = rs.Texto(QStringLiteral("IDMESA"));
        factura.Subtotal += l.Valor;
        factura.Lineas.push_back(std::move(l));
    }
}
