// The lines of a supplier invoice bought on credit, for the supplier payables dialog.
#include "Dao_ConGen.h"

#include "base/clsConnAdmin.h"

std::vector<RegLineaCuentaProveedor> Dao_ConGen::CuentaProveedor(const QString& IdFactura, int idtercero) {
    std::vector<RegLineaCuentaProveedor> r;
    // Both halves ask for the supplier too: invoice numbers are the suppliers' own, so two
    // suppliers may well have an invoice "001" each.
    const QString tercero = QString::number(idtercero);
    auto rs = c_.Query(QStringLiteral("SELECT FECHA, CANTIDAD, NOMBREPRODUCTO, VALOR, MESERO, 0 AS ORDEN, IDCOMANDA FROM CONGEN "
                                      "WHERE IDFACTURA = ? AND TERCERO = ? AND ESPECIE = 'Crédito' "
                                      "UNION ALL "
                                      "SELECT FECHA, CANTIDAD, NOMBREPRODUCTO, VALOR, MESERO, 1 AS ORDEN, IDCOMANDA FROM ComanCyG "
                                      "WHERE IDFACTURA = ? AND TERCERO = ? AND ESPECIE = 'Crédito' "
                                      "ORDER BY ORDEN, IDCOMANDA"),
                       IdFactura, tercero, IdFactura, tercero);
    for (; !rs.Eof(); rs.MoveNext()) {
        RegLineaCuentaProveedor l;
        l.Fecha = rs.Fecha(QStringLiteral("FECHA"));
        l.Cantidad = rs.Campo(QStringLiteral("CANTIDAD")).toDouble();
        l.Producto = rs.Texto(QStringLiteral("NOMBREPRODUCTO"));
        l.Cuenta = Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
        l.Responsable = rs.Texto(QStringLiteral("MESERO"));
        r.push_back(std::move(l));
    }
    return r;
}
