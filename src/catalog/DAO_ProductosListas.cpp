// Lists over the sale products: names, areas, groups and categories, the sellable list, sold
// out and blocked products, preferences and pictures, the recipe expansion and price lists.
#include "ComunCatalogo.h"
#include "ConsultasCatalogo.h"
#include "DAO_Inventar.h"
#include "DAO_Productos.h"

#include "base/ConfiguracionPrimera.h"
#include "base/FechaDeTrabajo.h"
#include "base/Moneda.h"
#include "base/ModuleRecordSet.h"
#include "base/ModuleUtilidades.h"
#include "base/NumerosTexto.h"
#include "base/PatronLike.h"

#include <QFile>
#include <QHash>
#include <QStringList>
#include <algorithm>
#include <optional>
#include <vector>

using plataforma::Recordset;

namespace {

// Reads from the cursor's current row to the end and leaves the recordset at Eof, so a recordset
// can be turned into a list only once.
QStringList ColumnaTexto(Recordset& rs, const QString& columna) {
    QStringList l;
    for (; !rs.Eof(); rs.MoveNext()) l << rs.Texto(columna);
    return l;
}

// Gives list callers at least one element. A list with content passes through unchanged; an empty
// one becomes a single `vacia`, which is the empty text unless the caller names another mark.
QStringList OVacia(QStringList l, const QString& vacia = {}) {
    if (l.isEmpty()) l << vacia;
    return l;
}

} // namespace

// ---- Names, areas, groups and categories ----

Recordset DAO_Productos::getAllNombresRs() {
    // The comparison with '*' is unknown for a NULL name, so such rows would drop out even without
    // the first condition.
    return c().Query(QStringLiteral("SELECT codigoab, NombreProducto FROM PRODUCTOS WHERE NombreProducto IS NOT NULL "
                                   "AND NombreProducto <> '*' ORDER BY NombreProducto"));
}

// A product whose name is NULL is left out together with the placeholder, because NULL <> '*' is
// not true in SQL.
Recordset DAO_Productos::getAllRs() {
    return c().Query(QStringLiteral("SELECT * FROM PRODUCTOS WHERE NombreProducto <> '*' ORDER BY CodigoAB"));
}

// Fills only name, unit price and code; the other fields keep the defaults of RegProducto. The
// ESCAPE character belongs to the pattern that PatronContiene builds, so the two must change
// together.
std::vector<RegProducto> DAO_Productos::getProductosCoincidentes(const QString& texto, int n) {
    const QString sql = QStringLiteral("SELECT NombreProducto, PrecioUnidad, CodigoAB FROM PRODUCTOS WHERE NombreProducto "
                                       "LIKE ? ESCAPE '\\' AND NombreProducto <> '*' ORDER BY NombreProducto");
    // The values follow the order of the question marks: the pattern first, then the limit. With n
    // below 1 the LIMIT clause is left off and every match comes back.
    Recordset rs = n >= 1 ? c().Query(sql + QStringLiteral(" LIMIT ?"), ModuleUtilidades::PatronContiene(texto), n)
                          : c().Query(sql, ModuleUtilidades::PatronContiene(texto));
    std::vector<RegProducto> l;
    for (; !rs.Eof(); rs.MoveNext()) {
        RegProducto r;
        r.NombreProducto = rs.Texto(QStringLiteral("NombreProducto"));
        r.PrecioUnidad = Moneda::DesdeVariant(rs.Campo(QStringLiteral("PrecioUnidad")));
        r.CodigoAB = Catalogo::EnteroDeTexto(rs.Texto(QStringLiteral("CodigoAB")));
        l.push_back(std::move(r));
    }
    // No match gives one default record, not an empty list, so a caller must look at the record's
    // content to know that nothing was found.
    if (l.empty()) l.emplace_back();
    return l;
}

// COALESCE folds NULL and empty areas into one blank entry, which stays in the list when some
// product has no area.
QStringList DAO_Productos::lista_negocio() {
    Recordset rs = c().Query(QStringLiteral("SELECT COALESCE(Negocio, '') AS Negocio FROM PRODUCTOS WHERE NombreProducto <> '*' "
                                           "GROUP BY COALESCE(Negocio, '') ORDER BY COALESCE(Negocio, '')"));
    QStringList areas = ColumnaTexto(rs, QStringLiteral("Negocio"));
    // The areas of the order-ticket printer table are offered before any product names them:
    // a new shop's first product needs somewhere to send its tickets.
    bool agregadas = false;
    // The prefix "IMPRIME " is eight characters long and substr counts from 1, so the area starts
    // at position 9: "IMPRIME COCINA" gives "COCINA". The prefix is compared in upper case, but
    // the area keeps the spelling of its row.
    for (auto t = c().Query(QStringLiteral("SELECT substr(NOMBRE, 9) AS AREA FROM XX0100 WHERE substr(UPPER(NOMBRE), 1, 8) = ? "
                                           "ORDER BY ID"),
                            QStringLiteral("IMPRIME "));
         !t.Eof(); t.MoveNext()) {
        const QString area = t.Texto(QStringLiteral("AREA")).trimmed();
        // The check runs against the growing list, so it drops areas the products already name as
        // well as repeats within the printer table, whatever their letter case.
        if (area.isEmpty() || areas.contains(area, Qt::CaseInsensitive)) continue;
        areas << area;
        agregadas = true;
    }
    // The database order holds while nothing was added. Areas appended at the end would break it,
    // so only then is the whole list sorted again, this time without regard to letter case.
    if (agregadas)
        std::sort(areas.begin(), areas.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return areas;
}

QStringList DAO_Productos::getGrupos() {
    // The group is the text before the first ">", trimmed; categories that differ only in the
    // blanks around it give one group.
    Recordset rs = c().Query(QStringLiteral("SELECT Categoria FROM PRODUCTOS WHERE NombreProducto <> '*' AND Categoria <> '' "
                                           "AND Categoria <> 'NN' AND Categoria LIKE '%>%' GROUP BY Categoria ORDER BY Categoria"));
    QStringList grupos;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString categoria = rs.Texto(QStringLiteral("Categoria"));
        // The query admits only categories that contain ">", so indexOf finds a position and
        // left() never receives -1. "BEBIDAS > FRIAS" gives "BEBIDAS".
        const QString grupo = categoria.left(categoria.indexOf(u'>')).trimmed();
        // Groups that differ only in letter case count as one, and the spelling met first is the
        // one kept.
        if (!grupos.contains(grupo, Qt::CaseInsensitive)) grupos << grupo;
    }
    // "OTROS" is offered only beside real groups. Without any, the single empty element, passed on
    // to getCategorias, selects all the categories.
    if (grupos.isEmpty()) return {QString()};
    return QStringList{QStringLiteral("OTROS")} + grupos;
}

QStringList DAO_Productos::getCategorias(const QString& grupo) {
    QString sql = QStringLiteral("SELECT Categoria FROM PRODUCTOS WHERE NombreProducto <> '*' AND Categoria <> '' "
                                 "AND Categoria <> 'NN'");
    QVariantList v;
    // "OTROS" is the entry getGrupos puts first, so the two texts must stay the same. It selects
    // the categories that have no ">" at all.
    if (grupo == QStringLiteral("OTROS")) {
        sql += QStringLiteral(" AND Categoria NOT LIKE '%>%'");
    } else if (!grupo.isEmpty()) {
        // The condition and its value are added together, which keeps the number of question marks
        // equal to the number of values in `v` in all three cases.
        sql += QStringLiteral(" AND Categoria LIKE ? ESCAPE '\\'");
        v << ModuleUtilidades::PatronComienza(grupo.trimmed() + QStringLiteral(" >"));
    }
    Recordset rs = c().QueryLista(sql + QStringLiteral(" GROUP BY Categoria ORDER BY Categoria"), v);
    return OVacia(ColumnaTexto(rs, QStringLiteral("Categoria")));
}

// ---- Sale time ----

std::vector<RegProducto> DAO_Productos::getProductosVenta() {
    // Decides two things below: whether a missing tax row removes the product from the list (INNER
    // join) or leaves it in (LEFT join), and how ImpuestoDeVenta works out the tax.
    const bool comun = PrimeraConfiguracion().Regimen == QStringLiteral("Comun");
    // Under "Comun" a product whose tax row is missing stays out of the sale screens; under any
    // regime a product sells with the tax its row configures.
    const QString sql = QStringLiteral("SELECT P.*, X.DESCRIPCION AS NombreImpuestoFila, X.VR AS TasaImpuestoFila FROM PRODUCTOS P ") +
                        (comun ? QStringLiteral("INNER") : QStringLiteral("LEFT")) +
                        QStringLiteral(" JOIN XX0100 X ON X.ID = (SELECT MIN(X2.ID) FROM XX0100 X2 "
                                       "WHERE UPPER(X2.NOMBRE) = UPPER('Impuesto' || CAST(P.ImpX AS TEXT)))");
    // The join looks for the tax row named after ImpX, so an ImpX of 3 looks for "Impuesto3" in
    // any letter case. MIN(ID) picks one row when several share the name; without it a product
    // would appear once for each. A NULL price fails the price condition, just as 0 does.
    Recordset rs = c().Query(sql + QStringLiteral(" WHERE (P.Categoria IS NULL OR P.Categoria <> 'NN') AND P.PrecioUnidad > 0 "
                                                 "ORDER BY P.NombreProducto"));
    std::vector<RegProducto> lista;
    for (; !rs.Eof(); rs.MoveNext()) {
        RegProducto r;
        r.NombreProducto = rs.Texto(QStringLiteral("NombreProducto"));
        r.PrecioUnidad = Moneda::DesdeVariant(rs.Campo(QStringLiteral("PrecioUnidad")));
        // The array counts from 0 and the columns from 1: Precios[0] comes from Precio1, the
        // column DetallesProductos shows as "Domingo".
        for (size_t i = 0; i < r.Precios.size(); ++i)
            r.Precios[i] = Moneda::DesdeVariant(rs.Campo(QStringLiteral("Precio%1").arg(i + 1)));
        // Must come after the Precios loop and before the tax, since it chooses among those prices
        // and ImpuestoDeVenta works on the price chosen here.
        r.PrecioDia = Catalogo::PrecioDelDia(r.Precios, r.PrecioUnidad);
        r.CodigoAB = Catalogo::EnteroDeTexto(rs.Texto(QStringLiteral("CodigoAB")));
        r.Negocio = rs.Texto(QStringLiteral("Negocio"));
        r.Categoria = rs.Texto(QStringLiteral("Categoria"));
        r.ImpXVenta = static_cast<int>(rs.Entero(QStringLiteral("ImpX")));
        r.Bloqueado = rs.SiNo(QStringLiteral("Bloquear"));
        // One call sets two fields: the picture goes into Imagen and the result tells whether
        // there was one to read.
        r.TieneImagen = ModuleUtilidades::LeerImagenCampo(rs.Campo(QStringLiteral("Imagen")), r.Imagen);
        // After a LEFT join without a match, the name and rate columns of the tax row are NULL.
        // ImpVr comes from the product's own row, so it is available in either case.
        const Catalogo::ImpuestoVenta imp =
            Catalogo::ImpuestoDeVenta(rs.Texto(QStringLiteral("NombreImpuestoFila")), rs.Texto(QStringLiteral("TasaImpuestoFila")), r.PrecioDia,
                                      Moneda::DesdeVariant(rs.Campo(QStringLiteral("ImpVr"))), comun);
        r.NombreImpuesto = imp.nombre;
        r.ImpVrVenta = imp.valor;
        lista.push_back(std::move(r));
    }
    if (lista.empty()) lista.emplace_back();
    return lista;
}

std::map<QString, double> DAO_Productos::InsumosAgotados() {
    // The balance rule of the balances screen: the last count when it was taken yesterday,
    // else the balance at the last close; plus today's movements; less what today's orders
    // used, an item outside every inventory list counted through its recipe.
    std::map<QString, double> total;
    // Yesterday is counted from FechaSistema and not from the database's clock, so the rule
    // follows the program's date.
    const QDate ayer = FechaDeTrabajo().FechaSistema.addDays(-1);
    // Each stocked item starts from its count or its closing balance and adds today's movements; a
    // NULL quantity counts as 0. A count of 10 taken yesterday with movements of -3 gives 7. The
    // condition put in place of %1 decides which movements belong to the item, and the only bound
    // value is yesterday's date.
    Recordset base = c().Query(QStringLiteral(
                                  "SELECT I.CODIGO AS CODIGO, CASE WHEN I.UINVF = ? THEN COALESCE(I.UINVC, 0) "
                                  "ELSE COALESCE(I.CANTKAL, 0) END + COALESCE((SELECT SUM(M.CANTIDAD) FROM MovInvHoy M "
                                  "WHERE %1), 0) AS TOTAL FROM INSUMOS I WHERE I.INVENTARIO > 0")
                                  .arg(ConsultasCatalogo::CodigoMovimientoEs(c().EnServidor(), QStringLiteral("I.CODIGO"),
                                                                             QStringLiteral("M.CODIGO"))),
                              ayer);
    for (; !base.Eof(); base.MoveNext()) total[base.Texto(QStringLiteral("CODIGO"))] = base.Real(QStringLiteral("TOTAL"));
    // With no item in an inventory list there is nothing to subtract from, so the orders and their
    // recipes are not read.
    if (total.empty()) return total;
    // Subtracts from the first entry whose code matches, and the map keeps its own spelling of the
    // code. A code that has no balance is ignored and never adds an entry, so the result holds
    // only items of inventory lists.
    const auto restar = [&](const QString& codigo, double cantidad) {
        // Codes compare as the database does, without letter case.
        for (auto& [k, v] : total)
            if (k.compare(codigo, Qt::CaseInsensitive) == 0) { v -= cantidad; return; }
    };
    // Groups the order lines by code, so that each recipe is expanded once however many lines
    // ordered it. ABS makes a line of negative quantity count as use too. An ordered code without
    // a row in INSUMOS drops out through the join.
    Recordset pedidos = c().Query(QStringLiteral("SELECT C.CODIGOAB AS CODIGOAB, SUM(ABS(C.CANTIDAD)) AS NUM, "
                                                "COALESCE(I.INVENTARIO, 0) AS INVENTARIO FROM Comandas C "
                                                "INNER JOIN INSUMOS I ON I.CODIGO = C.CODIGOAB WHERE C.CODIGOAB <> '' "
                                                "GROUP BY C.CODIGOAB, COALESCE(I.INVENTARIO, 0) ORDER BY C.CODIGOAB"));
    for (; !pedidos.Eof(); pedidos.MoveNext()) {
        const QString codigo = pedidos.Texto(QStringLiteral("CODIGOAB"));
        const double num = pedidos.Real(QStringLiteral("NUM"));
        if (pedidos.Entero(QStringLiteral("INVENTARIO")) != 0) {
            restar(codigo, num);
            continue;
        }
        // The expansion is for one unit, so each quantity is multiplied by the number ordered: 0.2
        // of an item in a product ordered 3 times subtracts 0.6. Lines with an empty code stand
        // for no item and are skipped.
        for (const RegInsumo& e : getInsumosReceta(codigo, false, 0, {}))
            if (!e.Codigo.isEmpty()) restar(e.Codigo, e.Cantidad * num);
    }
    return total;
}

QStringList DAO_Productos::getProductosAgotados() {
    QStringList agotados;
    // A balance of exactly 0 already counts as sold out, and so does a negative one.
    for (const auto& [codigo, cantidad] : InsumosAgotados())
        if (cantidad <= 0) agotados << codigo;
    QStringList productos;
    if (!agotados.isEmpty()) {
        // A product is sold out when one of its recipe items is, or when it is such an item itself.
        const QString marcas = QStringList(agotados.size(), QStringLiteral("?")).join(QStringLiteral(", "));
        QVariantList v;
        for (const QString& a : agotados) v << a;
        // The list of marks goes into both halves of the UNION, so the values are needed twice:
        // two sold-out codes make four question marks and four values.
        QVariantList dos = v + v;
        Recordset rs = c().QueryLista(QStringLiteral("SELECT IDPRODUCTO AS IdProducto FROM RZS WHERE IDINSUMO IN (%1) "
                                                    "UNION SELECT CODIGOAB AS IdProducto FROM PRODUCTOS WHERE CODIGOAB IN (%1) "
                                                    "ORDER BY 1")
                                         .arg(marcas),
                                     dos);
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString p = rs.Texto(QStringLiteral("IdProducto"));
            // UNION removes rows that are exactly equal; this check also removes codes that differ
            // only in letter case.
            if (!productos.contains(p, Qt::CaseInsensitive)) productos << p;
        }
    }
    return OVacia(productos);
}

QStringList DAO_Productos::getProductosCategoriaBloqueados(const QString& Categora) {
    Recordset rs = c().Query(QStringLiteral("SELECT CODIGOAB FROM PRODUCTOS WHERE Bloquear <> 0 AND Categoria = ? ORDER BY CODIGOAB"),
                            Categora);
    // The mark for "none blocked" is "0" here, unlike the empty text of the other lists, so a
    // caller has to test for that value.
    return OVacia(ColumnaTexto(rs, QStringLiteral("CODIGOAB")), QStringLiteral("0"));
}

// Returns blocked and free products alike; the column `bloquear` tells them apart. An empty filter
// and "TODAS" both mean every category, including products without one.
Recordset DAO_Productos::ProductosBloqueados(const QString& Filtro) {
    if (Filtro.isEmpty() || Filtro == QStringLiteral("TODAS"))
        return c().Query(QStringLiteral("SELECT Categoria, NombreProducto, bloquear, CodigoAB FROM PRODUCTOS WHERE Categoria IS NULL "
                                       "OR Categoria <> 'NN' ORDER BY Categoria, NombreProducto"));
    // A filter of "NN" matches no row, because the two conditions exclude each other. That
    // category stays hidden however it is asked for.
    return c().Query(QStringLiteral("SELECT Categoria, NombreProducto, bloquear, CodigoAB FROM PRODUCTOS WHERE Categoria = ? AND "
                                   "Categoria <> 'NN' ORDER BY NombreProducto"),
                    Filtro);
}

// The column Categoria is compared with both the product and the category, so preferences stored
// under either come back in one sorted list. A text stored under both appears twice.
QStringList DAO_Productos::preferencias(const QString& Producto, const QString& Categoria) {
    Recordset rs = c().Query(QStringLiteral("SELECT Preferencia FROM Preferenciasx WHERE Categoria = ? OR Categoria = ? "
                                           "ORDER BY Preferencia"),
                            Producto, Categoria);
    return OVacia(ColumnaTexto(rs, QStringLiteral("Preferencia")));
}

QImage DAO_Productos::CargarImagenProducto(const QString& nombre, const QVariant& campo) {
    QImage imagen;
    try {
        QVariant bytes = campo;
        // The database is asked only when the caller gave no picture bytes, which saves a query
        // for rows that already carry them.
        if (bytes.toByteArray().isEmpty()) {
            // Names may repeat; the order by code with LIMIT 1 makes the choice stable, the lowest
            // code winning.
            Recordset rs = c().Query(QStringLiteral("SELECT Imagen FROM PRODUCTOS WHERE NombreProducto = ? ORDER BY CodigoAB LIMIT 1"),
                                    nombre);
            if (!rs.Eof()) bytes = rs.Campo(QStringLiteral("Imagen"));
        }
        if (ModuleUtilidades::LeerImagenCampo(bytes, imagen)) return imagen;
        // Reached when there is no stored picture or it cannot be read. The result of load() needs
        // no check: an image that fails to load is null, which is the answer promised for that
        // case.
        imagen.load(ModuleUtilidades::RutaAplicacion() + QStringLiteral("/imagenes/productos/0.jpg"));
    } catch (const plataforma::ErrorBD& e) {
        // Any failure leaves the picture empty; a lost server still reaches the caller.
        if (plataforma::EsConexionPerdida(e)) throw;
        return {};
    }
    return imagen;
}

// ---- Recipe expansion ----

std::vector<RegInsumo> DAO_Productos::getInsumosReceta(const QString& codigo, bool expansion, double cantidad,
                                                       const QString& padre) {
    // Each outside call starts with an empty set, and the whole recursion shares it by reference.
    // That is how a deep level knows which recipes are still open above it.
    QSet<QString> enCurso;
    return Expandir(codigo, expansion, cantidad, padre, enCurso);
}

namespace {

// The columns of a fixed recipe's lines with their items, and the lines of `producto` (a
// condition on R.IDPRODUCTO) in the recipe's order.
const char* const kColumnasReceta = "I.CODIGO AS CODIGO, I.NOMBRE AS NOMBRE, I.COSTO AS COSTO, I.INVENTARIO AS INVENTARIO, "
                                    "I.CANTIDAD AS ICANTIDAD, R.CANTIDAD AS RCANTIDAD";
// The three arguments become part of the SQL text, so they must be fixed fragments or question
// marks, never values. A recipe line whose item is not in INSUMOS drops out through the join.
QString LineasReceta(const QString& columnas, const QString& producto, const QString& orden) {
    return QStringLiteral("SELECT %1 FROM RZS R INNER JOIN INSUMOS I ON I.CODIGO = R.IDINSUMO WHERE R.IDPRODUCTO %2 AND R.TIPO = 'FIJO' "
                          "ORDER BY %3")
        .arg(columnas, producto, orden);
}
// Expandir runs exactly this statement with this parameter, and LeerRecetas files its answers
// under it. Building both in one place keeps an answer read ahead matched to the read it replaces.
plataforma::Lectura LecturaRecetaFija(const QString& codigo) {
    return {LineasReceta(QLatin1String(kColumnasReceta), QStringLiteral("= ?"), QStringLiteral("R.ID")), {codigo}};
}

// The columns of `rs` but its column `fuera` (-1: all of them), and its rows by the text of its
// column `clave`, each code's in their order and without the column `fuera`.
struct FilasPorClave {
    // Position i here names value i of each row in `filas`, so both must leave out the same
    // column.
    QStringList columnas;
    QHash<QString, std::vector<plataforma::Fila>> filas;
};
// `clave` and `fuera` are column positions and may be the same one: a column can serve to sort the
// rows by code and still be missing from the result. Reads the recordset to its end.
FilasPorClave PorClave(plataforma::Recordset& rs, int clave, int fuera) {
    FilasPorClave r;
    for (int i = 0; i < rs.FieldCount(); ++i)
        if (i != fuera) r.columnas << rs.FieldName(i);
    for (; !rs.Eof(); rs.MoveNext()) {
        plataforma::Fila fila;
        for (int i = 0; i < rs.FieldCount(); ++i)
            if (i != fuera) fila.push_back(rs.Campo(i));
        // Appending keeps the order of the query within each code, which for a recipe is the order
        // of its lines.
        r.filas[rs.Campo(clave).toString()].push_back(std::move(fila));
    }
    return r;
}

} // namespace

DAO_Productos::LecturasDeRecetas DAO_Productos::LeerRecetas(const QStringList& codigos) {
    // Codes of digits compare alike as texts and in every column's collation, so each row found
    // belongs to the code of its own text.
    QStringList digitos;
    // Repeats are dropped because take() below removes a code's rows when it hands them over; a
    // second turn for the same code would answer as if it had none.
    for (const QString& codigo : codigos)
        if (Catalogo::SoloDigitos(codigo) && !digitos.contains(codigo)) digitos << codigo;
    LecturasDeRecetas leidas;
    Catalogo::PorLotesDeCodigos(c(), digitos, [&](const QStringList& lote, const QVariantList& valores, const QString& marcas) {
        const QString lista = QStringLiteral("IN (%1)").arg(marcas);
        // The item's read of DAO_Inventar::LecturaInsumo, for every code at once; CODIGO first.
        Recordset items = c().QueryLista(DAO_Inventar::SqlLecturaInsumos(lista), valores);
        // Column 0 is CODIGO, the key, and -1 keeps it among the columns, since the single read of
        // an item returns it too.
        FilasPorClave porItem = PorClave(items, 0, -1);
        // PRODUCTO is put first only to tell which recipe a line belongs to. PorClave removes it
        // again, which leaves the same columns as LecturaRecetaFija. Ordering by product and then
        // R.ID keeps each recipe in its own order.
        Recordset lineas = c().QueryLista(LineasReceta(QStringLiteral("R.IDPRODUCTO AS PRODUCTO, ") + QLatin1String(kColumnasReceta), lista,
                                                       QStringLiteral("R.IDPRODUCTO, R.ID")),
                                          valores);
        FilasPorClave porProducto = PorClave(lineas, 0, 0);
        // The codes of a batch are distinct: each one's rows are handed over, not copied.
        for (const QString& codigo : lote) {
            // A code without rows answers with the columns and no row, as its own read does.
            leidas.lecturas.push_back(DAO_Inventar::LecturaInsumo(codigo));
            // Reads and answers are pushed in pairs, so the same index in both lists belongs
            // together. Each code adds two pairs, the item and then the recipe: codes 101 and 102
            // give four reads and four answers.
            leidas.respuestas.push_back({porItem.columnas, porItem.filas.take(codigo)});
            leidas.lecturas.push_back(LecturaRecetaFija(codigo));
            leidas.respuestas.push_back({porProducto.columnas, porProducto.filas.take(codigo)});
        }
    });
    return leidas;
}

std::vector<RegInsumo> DAO_Productos::Expandir(const QString& codigo, bool expansion, double cantidad, const QString& padre,
                                               QSet<QString>& enCurso) {
    DAO_Inventar inventar(c());
    const auto uno = [](const QString& cod, const QString& nombre, double cant) {
        RegInsumo e;
        e.Codigo = cod;
        e.Nombre = nombre;
        e.Cantidad = cant;
        return std::vector<RegInsumo>{e};
    };
    // The item read for the shortcut answers a product without recipe lines too: nothing is
    // written in between, so a second read would give the same.
    std::optional<RegInsumo> item;
    // Only the outermost call can enter here, since the recursion passes expansion as true and a
    // parent code.
    if (padre.isEmpty() && !expansion) {
        item = inventar.getInsumo(codigo, false);
        if (item->Codigo != codigo && item->Inventario != 0) return uno(codigo, item->Nombre, item->Cantidad);
    }
    // Stops a recipe that leads straight back to itself, before any read. This is the one place
    // where `cantidad` is used; the line carries no name and no cost.
    if (padre == codigo) return uno(codigo, {}, cantidad);

    const plataforma::Lectura receta = LecturaRecetaFija(codigo);
    Recordset rs = c().QueryLista(receta.sql, receta.parametros);
    // Without fixed recipe lines the code stands for itself, with the quantity of its own item.
    // When no item is found either, a single empty record is returned, so callers must skip lines
    // with an empty code.
    if (ModuleRecordSet::RecordSetVacio(rs)) {
        if (!item) item = inventar.getInsumo(codigo, false);
        if (!item->Codigo.isEmpty()) return uno(codigo, item->Nombre, item->Cantidad);
        return {RegInsumo{}};
    }
    // The set compares exactly while codes match without letter case, so they are stored and
    // looked up in upper case.
    const QString clave = codigo.toUpper();
    enCurso.insert(clave);
    std::vector<RegInsumo> resultado;
    resultado.reserve(static_cast<size_t>(rs.RecordCount()));
    // The positions are looked up once, before the loop, instead of by name for each line.
    const int cCodigo = rs.Columna(QStringLiteral("CODIGO")), cNombre = rs.Columna(QStringLiteral("NOMBRE")),
              cCosto = rs.Columna(QStringLiteral("COSTO")), cInventario = rs.Columna(QStringLiteral("INVENTARIO")),
              cPorUnidad = rs.Columna(QStringLiteral("ICANTIDAD")), cEnReceta = rs.Columna(QStringLiteral("RCANTIDAD"));
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString cod = rs.Texto(cCodigo);
        // A line without a code still yields an empty record, which keeps its place in the result.
        if (cod.isEmpty()) {
            resultado.emplace_back();
            continue;
        }
        const double porUnidad = rs.Real(cPorUnidad);
        const double enReceta = rs.Real(cEnReceta);
        const Moneda costo = Moneda::DesdeVariant(rs.Campo(cCosto));
        // NUM is the recipe quantity in units of the item; an item of quantity 0 has none, and
        // its line counts as a plain line of the recipe quantity.
        const bool conNum = porUnidad != 0;
        // An item of quantity 500 used as 125 in the recipe gives 0.25.
        const double num = conNum ? enReceta / porUnidad : 0;
        // Adds the line as it stands in the recipe. With a NUM the product restores the recipe
        // quantity, 0.25 * 500 = 125, and the cost is the item's cost times that quantity.
        const auto plana = [&] {
            RegInsumo e;
            e.Codigo = cod;
            e.Nombre = rs.Texto(cNombre);
            e.Cantidad = conNum ? num * porUnidad : enReceta;
            e.Costo = costo.Por(e.Cantidad);
            resultado.push_back(std::move(e));
        };
        // An item of an inventory list is where the expansion ends, since stock is kept for it. An
        // item without a NUM ends here too, as there is no factor to scale a deeper recipe with.
        if (rs.Entero(cInventario) != 0 || !conNum) {
            plana();
            continue;
        }
        // A prepared item is followed through its presentation into that one's own recipe,
        // unless the chain comes back to an item it is already expanding: that line stays plain.
        const RegInsumo presentacion = inventar.getPresentacion(cod);
        const QString pc = presentacion.Codigo;
        // Accepts recipe lines of any TIPO, while Expandir reads only the 'FIJO' ones. A
        // presentation with only other lines still enters the recursion and comes back as its own
        // item.
        const bool conReceta = !ModuleRecordSet::RecordSetVacio(
            c().Query(QStringLiteral("SELECT IDPRODUCTO FROM RZS WHERE IDPRODUCTO = ? LIMIT 1"), pc));
        // A presentation equal to the code being expanded is not counted as a cycle here, because
        // the recursive call gets that code as its parent and deals with it at the start.
        const bool ciclo = pc.compare(codigo, Qt::CaseInsensitive) != 0 && enCurso.contains(pc.toUpper());
        // A presentation of quantity 0 also stays plain, since that quantity is the divisor
        // further down.
        if (!conReceta || ciclo || presentacion.Cantidad == 0) {
            plana();
            continue;
        }
        for (const RegInsumo& e : Expandir(pc, true, num, codigo, enCurso)) {
            if (e.Codigo.isEmpty()) {
                resultado.emplace_back();
                continue;
            }
            RegInsumo linea;
            linea.Codigo = e.Codigo;
            linea.Nombre = e.Nombre;
            // Scales the deeper line from a whole presentation to the share used here. With num
            // 0.5, a deeper quantity of 400 and a presentation of 2, the result is 0.5 * 400 / 2 =
            // 100.
            const double f = num * e.Cantidad / presentacion.Cantidad;
            linea.Cantidad = f;
            linea.Costo = e.Costo.Por(f);
            resultado.push_back(std::move(linea));
        }
    }
    // The set holds only the chain being followed, not everything seen. Without this removal, a
    // preparation used by two lines of a recipe would be expanded for the first and taken for a
    // cycle at the second.
    enCurso.remove(clave);
    return resultado;
}

// Works by names and measures, not by codes. A line needs a row in `conversion` from its measure
// to the item's, otherwise the join drops it; several matching rows repeat the line. No lines give
// an empty list, without a filler element.
std::vector<RegItemInventario> DAO_Productos::getInsumosInventarReceta(const QString& nombre) {
    Recordset rs = c().Query(QStringLiteral("SELECT I.NOMBRE AS NOMBRE, CV.cantidad AS FACTOR, R.CANTIDAD AS RCANTIDAD, "
                                           "I.CANTIDADMEDIDA AS CANTIDADMEDIDA FROM RZS R "
                                           "INNER JOIN INVENTAR I ON I.NOMBRE = R.INSUMO "
                                           "INNER JOIN conversion CV ON CV.unidad = R.MEDIDA AND CV.medida = I.MEDIDA "
                                           "WHERE R.PRODUCTO = ? AND R.TIPO = 'FIJO' ORDER BY R.ID, CV.ID"),
                            nombre);
    std::vector<RegItemInventario> l;
    for (; !rs.Eof(); rs.MoveNext()) {
        RegItemInventario r;
        r.Nombre = rs.Texto(QStringLiteral("NOMBRE"));
        // A measure of 0 base units says nothing: the converted quantity is taken as it is.
        const double medida = rs.Real(QStringLiteral("CANTIDADMEDIDA"));
        // A factor of 1000, a recipe quantity of 0.5 and a measure of 250 give 1000 * 0.5 / 250 =
        // 2 units of the item.
        r.Cantidad = rs.Real(QStringLiteral("FACTOR")) * rs.Real(QStringLiteral("RCANTIDAD")) / (medida != 0 ? medida : 1);
        l.push_back(r);
    }
    return l;
}

// ---- Price lists ----

Recordset DAO_Productos::DetallesProductos() {
    // The quoted aliases become the column names of the result, capitals and blanks included, so
    // changing one changes what readers of the recordset must ask for. Precio1 to Precio7 run from
    // Sunday to Saturday, and the last two are the special prices.
    return c().Query(QStringLiteral(
        "SELECT CODIGOAB AS \"CODIGOAB\", NOMBREPRODUCTO AS \"Nombre Producto\", PRECIOUNIDAD AS \"Precio\", "
        "CATEGORIA AS \"CATEGORIA\", NEGOCIO AS \"NEGOCIO\", Precio1 AS \"Domingo\", Precio2 AS \"Lunes\", "
        "Precio3 AS \"Martes\", Precio4 AS \"Miercoles\", Precio5 AS \"Jueves\", Precio6 AS \"Viernes\", "
        "Precio7 AS \"Sabado\", Precio8 AS \"Especial1\", Precio9 AS \"Especial2\" FROM PRODUCTOS ORDER BY CODIGOAB"));
}

Recordset DAO_Productos::listaProductoPrecioII(const QString&) {
    // Products without a category are kept on purpose by the IS NULL test; a bare <> 'NN' would
    // drop them, as a comparison with NULL is not true.
    return c().Query(QStringLiteral("SELECT nombreproducto, preciounidad, categoria, impx, impvr FROM PRODUCTOS "
                                   "WHERE (CATEGORIA IS NULL OR CATEGORIA <> 'NN') AND NOMBREPRODUCTO <> '*' "
                                   "ORDER BY NOMBREPRODUCTO"));
}

std::vector<std::array<QString, 2>> DAO_Productos::ListaClasificacionAB(const QString&) {
    Recordset rs = c().Query(QStringLiteral("SELECT Codigo, Nombre FROM PuAb ORDER BY Codigo"));
    std::vector<std::array<QString, 2>> l;
    // An empty table gives an empty list here, not the filler element that the lists of names
    // return.
    for (; !rs.Eof(); rs.MoveNext()) l.push_back({rs.Texto(QStringLiteral("Codigo")), rs.Texto(QStringLiteral("Nombre"))});
    return l;
}

// A NULL price is left out along with 0, as its comparison is not true. The placeholder "*" is not
// filtered by name here, so it appears if it has a price.
Recordset DAO_Productos::RecordSet() {
    return c().Query(QStringLiteral("SELECT * FROM PRODUCTOS WHERE PRECIOUNIDAD <> 0 ORDER BY NOMBREPRODUCTO"));
}

Recordset DAO_Productos::ProductosCompuestosFiltro(const QString& nombre) {
    // RZS has a row for each recipe line, so DISTINCT reduces a product to one. Only products that
    // are also items of INVENTAR qualify, the measure is the constant 'UNIDAD', and at most the
    // first five by name are returned.
    return c().Query(QStringLiteral("SELECT DISTINCT R.PRODUCTO AS PRODUCTO, CAST('UNIDAD' AS TEXT) AS MEDID FROM RZS R "
                                   "WHERE R.PRODUCTO LIKE ? ESCAPE '\\' AND EXISTS (SELECT 1 FROM INVENTAR I "
                                   "WHERE I.NOMBRE = R.PRODUCTO) ORDER BY R.PRODUCTO LIMIT 5"),
                    ModuleUtilidades::PatronContiene(nombre));
}
