// The accompaniment lists of the order tickets and of the day's outputs. Only rows whose order
// line is still among the day's sale lines count: a deleted line, a line turned into a
// courtesy and the lines of closed days have left Comandas, and ids are never reused.
#include "DAO_Acompanamientos.h"

#include "base/clsConnAdmin.h"
#include "base/ConceptosFila.h"

using plataforma::Recordset;

std::vector<RegLineaFactura> DAO_Acompanamientos::getListaImpresion(const QString& idMesa, qint64 IdFactura,
                                                                    const QString& Negocio, bool todas, bool remoto) {
    Q_UNUSED(IdFactura);
    const QString marca = remoto ? QStringLiteral("C") : QStringLiteral("X");
    QString sql = QStringLiteral("SELECT A.NOMBREPRODUCTO, A.ACOMPANAMIENTO, A.CANTIDAD, A.IDCOMANDA, C.MESERO "
                                 "FROM Comandas C INNER JOIN ACOMPANAMIENTOS A ON A.IDCOMANDA = C.IDCOMANDA "
                                 "WHERE C.IDMESA = ? AND C.IMPRM = ?");
    QVariantList valores{idMesa, marca};
    if (!todas) {
        // An accompaniment goes to an area's ticket when a sale product of its exact name is
        // prepared there, and that area is not the one of the line it goes with. A name shared
        // by two products still lists the accompaniment once.
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM PRODUCTOS P WHERE P.NombreProducto = A.ACOMPANAMIENTO "
                              "AND P.Negocio = ? AND P.Negocio <> C.NEGOCIO)");
        valores << Negocio;
    }
    sql += QStringLiteral(" ORDER BY A.ID");
    std::vector<RegLineaFactura> lista;
    for (auto rs = c().QueryLista(sql, valores); !rs.Eof(); rs.MoveNext()) {
        RegLineaFactura l;
        l.IdComanda = static_cast<int>(rs.Entero(QStringLiteral("IDCOMANDA")));
        l.NombreProducto = rs.Texto(QStringLiteral("ACOMPANAMIENTO"));
        l.Cantidad = rs.Real(QStringLiteral("CANTIDAD"));
        l.Mesero = rs.Texto(QStringLiteral("MESERO"));
        l.Producto = rs.Texto(QStringLiteral("NOMBREPRODUCTO"));
        l.Detalle = QStringLiteral("Acompañante de \r\n") + l.Producto;
        lista.push_back(std::move(l));
    }
    return lista;
}

std::vector<RegLineaFactura> DAO_Acompanamientos::getConsolidadoVentas() {
    // Every row of both parts: a product and an accompaniment with equal totals are two rows.
    auto rs = c().Query(QStringLiteral(
        "SELECT CODIGO, NOMBRE, CANT FROM ("
        "SELECT CAST(CODIGOAB AS TEXT) AS CODIGO, NOMBREPRODUCTO AS NOMBRE, SUM(ABS(CANTIDAD)) AS CANT "
        "FROM Comandas WHERE CONCEPTO = ? GROUP BY CODIGOAB, NOMBREPRODUCTO "
        "UNION ALL "
        "SELECT CAST(A.CODINSUMO AS TEXT) AS CODIGO, A.ACOMPANAMIENTO AS NOMBRE, SUM(A.CANTIDAD) AS CANT "
        "FROM ACOMPANAMIENTOS A INNER JOIN Comandas C ON C.IDCOMANDA = A.IDCOMANDA AND C.CONCEPTO = ? "
        "GROUP BY A.CODINSUMO, A.ACOMPANAMIENTO) X ORDER BY NOMBRE, CODIGO"),
        conceptos::kVentas, conceptos::kVentas);
    std::vector<RegLineaFactura> lista;
    QString anterior;
    bool primero = true;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString codigo = rs.Texto(QStringLiteral("CODIGO"));
        const double cantidad = std::abs(rs.Real(QStringLiteral("CANT")));
        // Rows next to each other under one code are one line of the list.
        if (!primero && codigo == anterior) {
            lista.back().Cantidad += cantidad;
            continue;
        }
        RegLineaFactura l;
        l.Codigo = static_cast<int>(codigo.trimmed().toLongLong());
        l.NombreProducto = rs.Texto(QStringLiteral("NOMBRE"));
        l.Cantidad = cantidad;
        lista.push_back(std::move(l));
        anterior = codigo;
        primero = false;
    }
    return lista;
}
