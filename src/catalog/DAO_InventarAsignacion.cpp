// The items of a count sheet with their last count, and the assignment of items to inventory
// lists.
#include "DAO_Inventar.h"
#include "ConsultasCatalogo.h"

#include "base/clsConnAdmin.h"

using plataforma::Recordset;

// The left join keeps the items without a count, which the inner join of getListaUltimoRegistroRs
// drops. An inventory number with no items gives an empty vector.
std::vector<DAO_Inventar::ItemConteo> DAO_Inventar::ListaConteo(int inventario) {
    // An item never counted is on its sheet too: it is the one that most needs a count.
    Recordset rs = c().Query(QStringLiteral("SELECT I.CODIGO AS CODIGO, I.NOMBRE AS NOMBRE, I.MEDIDA AS MEDIDA, I.PADRE AS PADRE, "
                                            "I.UINVF AS UINVF, C.CANTIDAD AS CANTIDAD FROM INSUMOS I LEFT JOIN (%1) C "
                                            "ON C.CODIGO = I.CODIGO WHERE I.INVENTARIO = ? ORDER BY I.CODIGO")
                                 .arg(ConsultasCatalogo::CantidadUltimoRegistro(c().EnServidor())),
                             inventario);
    std::vector<ItemConteo> l;
    for (; !rs.Eof(); rs.MoveNext()) {
        ItemConteo i;
        i.codigo = rs.Texto(QStringLiteral("CODIGO"));
        i.nombre = rs.Texto(QStringLiteral("NOMBRE"));
        i.medida = rs.Texto(QStringLiteral("MEDIDA"));
        i.padre = rs.Texto(QStringLiteral("PADRE"));
        i.ultimoConteo = rs.Fecha(QStringLiteral("UINVF"));
        // CANTIDAD is null for an item with no count, and the field then keeps its initial value,
        // so that no count is not recorded as a count of zero.
        if (!rs.EsNulo(QStringLiteral("CANTIDAD"))) i.cantidadUltimo = rs.Real(QStringLiteral("CANTIDAD"));
        l.push_back(std::move(i));
    }
    return l;
}

// Looks each prefix up as a full code in INSUMOS, one query per prefix. A prefix with no row gets
// no entry, so the caller must allow for a missing key.
QHash<QString, QString> DAO_Inventar::NombresGrupo(const QStringList& prefijos) {
    QHash<QString, QString> nombres;
    for (const QString& p : prefijos) {
        Recordset rs = c().Query(QStringLiteral("SELECT NOMBRE FROM INSUMOS WHERE CODIGO = ?"), p);
        if (!rs.Eof()) nombres.insert(p, rs.Texto(QStringLiteral("NOMBRE")));
    }
    return nombres;
}

std::vector<DAO_Inventar::ItemAsignacion> DAO_Inventar::ListaAsignacion() {
    Recordset rs = c().Query(QStringLiteral("SELECT CODIGO, NOMBRE, INVENTARIO FROM INSUMOS WHERE length(trim(CODIGO)) = 8 "
                                            "AND INVENTARIO IS NOT NULL ORDER BY NOMBRE, CODIGO"));
    std::vector<ItemAsignacion> l;
    for (; !rs.Eof(); rs.MoveNext())
        l.push_back({rs.Texto(QStringLiteral("CODIGO")), rs.Texto(QStringLiteral("NOMBRE")),
                     static_cast<int>(rs.Entero(QStringLiteral("INVENTARIO")))});
    return l;
}

// Updates every pair in one transaction and returns the sum of rows changed: three pairs with one
// unknown code, the others on one row each, give 2. For a repeated code the last pair wins.
int DAO_Inventar::AsignarListas(const std::vector<std::pair<QString, int>>& cambios) {
    auto tx = c().Transaccion();
    int n = 0;
    for (const auto& [codigo, lista] : cambios)
        n += static_cast<int>(c().Ejecutar(QStringLiteral("UPDATE INSUMOS SET INVENTARIO = ? WHERE CODIGO = ?"), lista, codigo));
    // Reached only when no update has thrown, so a partly applied set is not confirmed.
    tx.confirmar();
    return n;
}
