#include "DAO_Produccion.h"

#include "base/EstadoCompartido.h"
#include "base/clsConnAdmin.h"

DAO_Produccion::DAO_Produccion() = default;
DAO_Produccion::DAO_Produccion(clsConnAdmin& conexion) : c_(&conexion) {}
clsConnAdmin& DAO_Produccion::c() const { return c_ ? *c_ : ConexionBD(); }

std::vector<RegProduccion> DAO_Produccion::getProduccionAbierta() {
    // Every batch counts for its own code, and a presentation also for its parent (quantity of
    // the parent per unit times the batch). UNION ALL and one sum per code: a plain UNION would
    // drop a second row that happens to equal the first, and grouping by name would split a code
    // registered under two names. A root item (its own parent) is counted once.
    plataforma::Recordset rs = c().Query(QStringLiteral(
        "SELECT Q.Codigo AS IdProducto, SUM(Q.numero) AS numero FROM ("
        "SELECT P.IdProducto AS Codigo, ABS(P.Cantidad) AS numero FROM Produccion P "
        "WHERE P.Concepto = 'Produccion' AND P.Estado = 'Abierto' "
        "UNION ALL "
        "SELECT I.PADRE AS Codigo, ABS(I.CANTIDAD * P.Cantidad) AS numero FROM Produccion P "
        "INNER JOIN INSUMOS I ON I.CODIGO = P.IdProducto "
        "WHERE P.Concepto = 'Produccion' AND P.Estado = 'Abierto' AND I.PADRE <> I.CODIGO) Q "
        "GROUP BY Q.Codigo ORDER BY Q.Codigo"));
    std::vector<RegProduccion> l;
    for (; !rs.Eof(); rs.MoveNext()) {
        RegProduccion r;
        r.Codigo = rs.Texto(QStringLiteral("IdProducto"));
        r.Cantidad = rs.Real(QStringLiteral("numero"));
        l.push_back(r);
    }
    if (l.empty()) l.emplace_back();
    return l;
}
