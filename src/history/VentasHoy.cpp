// One grouped read of the open orders, matched here to the catalogue's names.
#include "VentasHoy.h"

#include "base/clsConnAdmin.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace ventashoy {

std::vector<RegVentaProductoHoy> VentasProductosHoy(clsConnAdmin& c) {
    std::map<QString, RegVentaProductoHoy> sumas;
    for (auto rs = c.Query(QStringLiteral("SELECT NOMBREPRODUCTO, SUM(CANTIDAD) AS CANTIDAD, SUM(VALOR) AS VALOR FROM Comandas "
                                          "GROUP BY NOMBREPRODUCTO"));
         !rs.Eof(); rs.MoveNext()) {
        const QString nombre = rs.Texto(QStringLiteral("NOMBREPRODUCTO"));
        sumas[nombre] = {nombre, rs.Real(QStringLiteral("CANTIDAD")), Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")))};
    }
    std::vector<RegVentaProductoHoy> r;
    for (auto rs = c.Query(QStringLiteral("SELECT NombreProducto FROM PRODUCTOS")); !rs.Eof(); rs.MoveNext()) {
        auto it = sumas.find(rs.Texto(QStringLiteral("NombreProducto")));
        // A line and its correction cancel out; the noise of adding fractions is no quantity.
        if (it == sumas.end() || std::abs(it->second.Cantidad) < 1e-9) continue;
        r.push_back(it->second);
    }
    std::stable_sort(r.begin(), r.end(), [](const RegVentaProductoHoy& a, const RegVentaProductoHoy& b) { return a.Nombre < b.Nombre; });
    return r;
}

} // namespace ventashoy
