// Item lists: search boxes, inventories, purchases and expenses, the classification tree, the
// legacy item list INVENTAR, and the largest factor of a unit.
#include "ComunCatalogo.h"
#include "ConsultasCatalogo.h"
#include "DAO_Inventar.h"

#include "base/ConfiguracionSegunda.h"
#include "base/FechaDeTrabajo.h"
#include "base/ModuleRecordSet.h"
#include "base/PatronLike.h"

using plataforma::Recordset;

namespace {

// Reads from the current row to the end, so the recordset is used up afterwards. No rows give an
// empty list; callers that need at least one entry add it themselves.
QStringList Columna(Recordset& rs, const QString& columna) {
    QStringList l;
    for (; !rs.Eof(); rs.MoveNext()) l << rs.Texto(columna);
    return l;
}

// The two halves of the item lists: items that are no sale product, and those that are.
const char* const kNoEsProducto = "NOT EXISTS (SELECT 1 FROM PRODUCTOS P WHERE P.CodigoAB = INSUMOS.CODIGO)";
// Exact opposite of the condition above, so an item falls in one half only. Both name INSUMOS
// directly and need a select that uses the table without an alias.
const char* const kEsProducto = "EXISTS (SELECT 1 FROM PRODUCTOS P WHERE P.CodigoAB = INSUMOS.CODIGO)";

} // namespace

// ---- Search lists ----

QString DAO_Inventar::getNombresInsumosSql(int Resultados, bool Raiz) {
    // Every "?" is the typed text: names that begin with it come first, then names that only
    // contain it (in the code followed by the name). The limit is a whole number of the
    // calling screen, part of the statement's shape, never typed text.
    const int n = Resultados > 0 ? Resultados : 8;
    // Ranks the match for the final sort: with "ar" typed, "Arroz" gets 1 and "Harina" gets 2. The
    // backslash is the escape character, so a literal % or _ in the bound text must come with one
    // before it.
    const QString indice = QStringLiteral(
        "CASE WHEN UPPER(COALESCE(NOMBRE, '')) LIKE UPPER(CAST(? AS TEXT) || '%') ESCAPE '\\' THEN 1 ELSE 2 END AS \"INDEX\"");
    // Code and name are compared as one string, so code 1201 with name Arroz is found by "1201",
    // by "rro" and even by "01ar".
    const QString coincide = QStringLiteral("UPPER(CAST(CODIGO AS TEXT) || COALESCE(NOMBRE, '')) LIKE "
                                            "UPPER('%' || CAST(? AS TEXT) || '%') ESCAPE '\\'");
    // The rank and the match each appear in both halves, so the statement has four "?" and the
    // caller binds the same text four times. Raiz narrows only the items that are no product. The
    // product half is wrapped in its own SELECT so that it can carry its own ORDER BY and LIMIT
    // inside the UNION; the limit therefore applies to that half alone.
    return QStringLiteral("SELECT CODIGO, NOMBRE, 'False' AS ESPRODUCTO, MEDIDA, CATEGORIA, %1 FROM INSUMOS WHERE %2%3 AND %4 "
                          "UNION SELECT * FROM (SELECT CODIGO, NOMBRE, 'True' AS ESPRODUCTO, MEDIDA, CATEGORIA, %1 FROM INSUMOS "
                          "WHERE %2 AND %5 ORDER BY \"INDEX\", NOMBRE LIMIT %6) V ORDER BY \"INDEX\", NOMBRE")
        .arg(indice, coincide, Raiz ? QStringLiteral(" AND CODIGO = PADRE") : QString(), QLatin1String(kNoEsProducto),
             QLatin1String(kEsProducto))
        .arg(n);
}

// An inventory number above zero takes precedence and Raiz is then ignored; with zero or less,
// Raiz keeps only the items that are their own parent, and without it everything is listed.
Recordset DAO_Inventar::getNombresInsumosRs(bool Raiz, int lInventario) {
    QString condicion = QStringLiteral("1 = 1");
    QVariantList v;
    if (lInventario > 0) {
        condicion = QStringLiteral("INVENTARIO = ?");
        // The condition is written into both halves of the UNION, so its value is bound once for
        // each. Using it in one half only would leave the number of values and of "?" unequal.
        v << lInventario << lInventario;
    } else if (Raiz) {
        condicion = QStringLiteral("CODIGO = PADRE");
    }
    // Shared by both halves because a UNION needs the same columns in the same order on each side.
    const QString columnas = QStringLiteral("MEDIDA, CATEGORIA, costo, costoestimado, Stock, stockMx FROM INSUMOS WHERE ");
    return c().QueryLista(QStringLiteral("SELECT CODIGO, NOMBRE, 'False' AS ESPRODUCTO, ") + columnas + condicion +
                             QStringLiteral(" AND ") + QLatin1String(kNoEsProducto) +
                             QStringLiteral(" UNION SELECT CODIGO, NOMBRE, 'True' AS ESPRODUCTO, ") + columnas + condicion +
                             QStringLiteral(" AND ") + QLatin1String(kEsProducto) + QStringLiteral(" ORDER BY NOMBRE, CODIGO"),
                         v);
}

// Copies the whole list of getNombresInsumosRs, without an inventory filter, into records. Stock
// and stockMx are in the query but are not carried over.
std::vector<RegInsumo> DAO_Inventar::getNombresInsumos(bool Raiz) {
    Recordset rs = getNombresInsumosRs(Raiz, 0);
    std::vector<RegInsumo> l;
    for (; !rs.Eof(); rs.MoveNext()) {
        RegInsumo r;
        r.Nombre = rs.Texto(QStringLiteral("NOMBRE"));
        r.Codigo = rs.Texto(QStringLiteral("CODIGO"));
        // ESPRODUCTO is a text constant of the query, not a boolean column, so it is compared with
        // the exact spelling written there.
        r.EsProducto = rs.Texto(QStringLiteral("ESPRODUCTO")) == QStringLiteral("True");
        r.Medida = rs.Texto(QStringLiteral("MEDIDA"));
        r.Categoria = rs.Texto(QStringLiteral("CATEGORIA"));
        r.Costo = Moneda::DesdeVariant(rs.Campo(QStringLiteral("costo")));
        r.CostoEstimado = Moneda::DesdeVariant(rs.Campo(QStringLiteral("costoestimado")));
        l.push_back(std::move(r));
    }
    rs.Close();
    // The caller gets at least one element: with no items it is a default record, so an empty
    // result cannot be told by the size of the vector.
    if (l.empty()) l.emplace_back();
    return l;
}

// Despite its name, lInsumo is compared with INVENTARIO: it is the number of an inventory list,
// not an item code. The inner join leaves out items that have no last count.
Recordset DAO_Inventar::getListaUltimoRegistroRs(int lInsumo) {
    return c().Query(QStringLiteral("SELECT I.CODIGO AS CODIGO, I.NOMBRE AS NOMBRE, I.UINVF AS UINVF, C.CANTIDAD AS CANTIDAD, "
                                   "I.PADRE AS PADRE, I.MEDIDA AS MEDIDA FROM INSUMOS I INNER JOIN (%1) C ON C.CODIGO = I.CODIGO "
                                   "WHERE I.INVENTARIO = ? ORDER BY I.CODIGO")
                        .arg(ConsultasCatalogo::CantidadUltimoRegistro(c().EnServidor())),
                    lInsumo);
}

// The length test drops codes of up to four characters, the short rows that listaInsumos shows
// whatever its filter.
Recordset DAO_Inventar::getNombresMateriaPrima() {
    return c().Query(QStringLiteral("SELECT CODIGO, Nombre FROM INSUMOS WHERE length(CODIGO) > 4 AND CATEGORIA = 'Materia Prima' "
                                   "ORDER BY NOMBRE"));
}

// The unit is compared without regard to case, but the two categories must match exactly as
// written. The parentheses keep the unit and length tests applied to both categories.
Recordset DAO_Inventar::getNombresProductoProceso() {
    return c().Query(QStringLiteral("SELECT CODIGO, Nombre FROM INSUMOS WHERE length(CODIGO) > 4 AND (CATEGORIA = "
                                   "'Producto en Proceso' OR CATEGORIA = 'Producto Terminado') AND UPPER(MEDIDA) = 'UNIDAD' "
                                   "ORDER BY NOMBRE"));
}

// Gives the same five columns as getNombresCyG, with CLASE 2 marking a row of INVENTAR, so both
// results can be read by the same column names.
Recordset DAO_Inventar::getNombresGastos() {
    return c().Query(QStringLiteral("SELECT 0 AS CODIGOAB, Nombre, CODIGO AS CODIGOC, 'Unidad' AS Medida, 2 AS CLASE FROM INVENTAR "
                                   "WHERE NOMBRE <> 'RECIBIR EFECTIVO' AND NOMBRE <> 'ENTREGAR EFECTIVO' AND NOMBRE <> '*' "
                                   "ORDER BY NOMBRE"));
}

// The grouping gives each pair of id and name once, however many relation rows it has. A name
// stored under two ids still appears twice.
Recordset DAO_Inventar::getNombresInsumosRelacionados() {
    return c().Query(QStringLiteral("SELECT IDPRODUCTO, PRODUCTO FROM RZS WHERE TIPO = 'RELACION' GROUP BY IDPRODUCTO, PRODUCTO "
                                   "ORDER BY PRODUCTO, IDPRODUCTO"));
}

// The IS NULL test is needed because in SQL a null category compared with <> is not true, and the
// item would be dropped.
Recordset DAO_Inventar::getSaldosInsumosRs(int lInventario) {
    // Finished goods are left out; an item without category is none. A presentation is in its
    // parent's balance, as the balance screen shows it.
    QString condicion = QStringLiteral("(CATEGORIA IS NULL OR CATEGORIA <> 'Producto Terminado') AND ") +
                        ConsultasCatalogo::NoEsPresentacion();
    QVariantList v;
    if (lInventario > 0) {
        condicion += QStringLiteral(" AND INVENTARIO = ?");
        // Bound twice, as in getNombresInsumosRs, because the condition stands in both halves.
        v << lInventario << lInventario;
    }
    const QString columnas = QStringLiteral("MEDIDA, CATEGORIA, Stock, StockMx, UInvF, UInvC, CantKal AS Saldo FROM INSUMOS WHERE ");
    return c().QueryLista(QStringLiteral("SELECT CODIGO, NOMBRE, 'False' AS ESPRODUCTO, ") + columnas + condicion +
                             QStringLiteral(" AND ") + QLatin1String(kNoEsProducto) +
                             QStringLiteral(" UNION SELECT CODIGO, NOMBRE, 'True' AS ESPRODUCTO, ") + columnas + condicion +
                             QStringLiteral(" AND ") + QLatin1String(kEsProducto) + QStringLiteral(" ORDER BY CODIGO, NOMBRE"),
                         v);
}

// ---- Legacy item list ----

Recordset DAO_Inventar::listaProductos(const QString& texto) {
    return c().Query(QStringLiteral("SELECT Nombre FROM INVENTAR WHERE NOMBRE LIKE ? ESCAPE '\\' AND NOMBRE <> '*' ORDER BY NOMBRE"),
                    ModuleUtilidades::PatronContiene(texto));
}

namespace {
// Several rows may share a name; the lowest IDRG decides, the same row that ModificarInventar
// updates. The column is written into the statement itself, so it must be a fixed column name from
// the code and never input.
Recordset PrimeraDeNombre(clsConnAdmin& c, const QString& columna, const QString& nombre) {
    return c.Query(QStringLiteral("SELECT %1 FROM INVENTAR WHERE NOMBRE = ? ORDER BY IDRG LIMIT 1").arg(columna), nombre);
}
} // namespace

QString DAO_Inventar::porcion_insumo(const QString& nombre) {
    Recordset rs = PrimeraDeNombre(c(), QStringLiteral("PORCION"), nombre);
    return rs.Eof() ? QString() : rs.Texto(QStringLiteral("PORCION"));
}

QString DAO_Inventar::MedidaInsumo(const QString& nombre) {
    Recordset rs = PrimeraDeNombre(c(), QStringLiteral("MEDIDA"), nombre);
    return rs.Eof() ? QString() : rs.Texto(QStringLiteral("MEDIDA"));
}

// Zero means either an unknown name or a stored zero, so a caller that divides by it must check
// first.
double DAO_Inventar::CantidadMedidaInsumo(const QString& nombre) {
    Recordset rs = PrimeraDeNombre(c(), QStringLiteral("CANTIDADMEDIDA"), nombre);
    return rs.Eof() ? 0 : rs.Real(QStringLiteral("CANTIDADMEDIDA"));
}

int DAO_Inventar::NumeroFiltro(const QString& nombre) {
    Recordset rs = PrimeraDeNombre(c(), QStringLiteral("FILTRO"), nombre);
    return rs.Eof() ? 0 : static_cast<int>(rs.Entero(QStringLiteral("FILTRO")));
}

QStringList DAO_Inventar::ListaNombresInsumosFiltro(int filtro, const QString& texto) {
    Recordset rs = c().Query(QStringLiteral("SELECT NOMBRE FROM INVENTAR WHERE FILTRO = ? AND NOMBRE LIKE ? ESCAPE '\\' "
                                           "ORDER BY NOMBRE"),
                            filtro, ModuleUtilidades::PatronContiene(texto));
    return Columna(rs, QStringLiteral("NOMBRE"));
}

// Null and empty portions are merged into one entry: rows with null, '' and 'Kilo' give two
// entries, not three. Grouping and sorting repeat the same expression for that reason.
QStringList DAO_Inventar::ListaPorciones() {
    Recordset rs = c().Query(QStringLiteral("SELECT COALESCE(PORCION, '') AS PORCION FROM INVENTAR GROUP BY COALESCE(PORCION, '') "
                                           "ORDER BY COALESCE(PORCION, '')"));
    return Columna(rs, QStringLiteral("PORCION"));
}

// materiaPrima decides first and soloInsumos is then not looked at. Only when both are false do
// the names of INVENTAR join the list.
Recordset DAO_Inventar::listaNombres(bool materiaPrima, bool soloInsumos) {
    // Items of the full code width (prefix and item number), not classification rows.
    const int ancho = Catalogo::DigitosClasificacion() + Catalogo::DigitosCodigo();
    if (materiaPrima)
        return c().Query(QStringLiteral("SELECT CODIGO, Nombre FROM INSUMOS WHERE length(CODIGO) = ? AND CATEGORIA = "
                                       "'Materia Prima' ORDER BY NOMBRE"),
                        ancho);
    // Names from INVENTAR come with an empty code. A name present in both tables is therefore
    // listed twice, since the UNION merges only rows equal in every column.
    if (!soloInsumos)
        return c().Query(QStringLiteral("SELECT CODIGO, Nombre FROM INSUMOS WHERE length(CODIGO) = ? UNION SELECT '' AS CODIGO, "
                                       "Nombre FROM INVENTAR WHERE NOMBRE <> 'ENTREGAR EFECTIVO' AND NOMBRE <> 'RECIBIR EFECTIVO' "
                                       "ORDER BY Nombre, CODIGO"),
                        ancho);
    return c().Query(QStringLiteral("SELECT CODIGO, Nombre FROM INSUMOS WHERE length(CODIGO) = ? ORDER BY NOMBRE"), ancho);
}

// The name is the key and is not changed here, so a rename cannot go through this method. Only the
// first row of that name is written; its count date, quantity and balance stay as they were. An
// unknown name changes nothing and is not reported.
void DAO_Inventar::ModificarInventar(const RegItemInventario& registro) {
    c().Ejecutar(QStringLiteral("UPDATE INVENTAR SET PORCION = ?, TIPO = ?, CODIGO = ?, MEDIDA = ?, CANTIDADMEDIDA = ?, "
                                      "CONTROL = ?, FILTRO = ?, ACTUALIZA = 'X', StockMin = ?, StockMax = ? "
                                      "WHERE IDRG = (SELECT MIN(IDRG) FROM INVENTAR WHERE NOMBRE = ?)"),
                       registro.Porcion, registro.Tipo, registro.Codigo, registro.Medida, registro.CantidadMedida,
                       registro.Control, registro.Filtro, registro.StockMin, registro.StockMax, registro.Nombre);
}

// ---- Purchases, expenses and classification ----

Recordset DAO_Inventar::getNombresCyG() {
    // Raw materials go to the purchase account; with presentations in use only those counted in units.
    const QString unidad = SegundaConfiguracion().ManejoInventarioSinPresentaciones ? QString() : QStringLiteral(" AND MEDIDA = 'Unidad'");
    // The constant '0' and the cast make both code columns text in the two halves. CLASE tells
    // them apart, 1 for an item and 2 for an expense, and puts the item first when both have the
    // same name.
    return c().Query(QStringLiteral("SELECT CODIGO AS CODIGOAB, NOMBRE AS Nombre, '620501001' AS CODIGOC, MEDIDA AS Medida, "
                                   "1 AS CLASE FROM INSUMOS WHERE length(CODIGO) > 4 AND CATEGORIA = 'Materia Prima'%1 "
                                   "UNION SELECT '0' AS CODIGOAB, NOMBRE AS Nombre, CAST(CODIGO AS TEXT) AS CODIGOC, "
                                   "'Unidad' AS Medida, 2 AS CLASE FROM INVENTAR WHERE NOMBRE <> 'RECIBIR EFECTIVO' AND "
                                   "NOMBRE <> 'ENTREGAR EFECTIVO' AND NOMBRE <> '*' ORDER BY Nombre, CLASE")
                        .arg(unidad));
}

// Joins the table to itself from parent to children. A root item has its own code as PADRE, so
// without the test on different codes it would be listed as its own presentation. The name is
// matched without regard to case or outer spaces.
QStringList DAO_Inventar::PresentacionesDe(const QString& nombre) {
    Recordset rs = c().Query(QStringLiteral("SELECT P.NOMBRE AS NOMBRE FROM INSUMOS I INNER JOIN INSUMOS P ON P.PADRE = I.CODIGO "
                                            "AND P.CODIGO <> I.CODIGO WHERE UPPER(I.NOMBRE) = UPPER(?) ORDER BY P.NOMBRE"),
                             nombre.trimmed());
    return Columna(rs, QStringLiteral("NOMBRE"));
}

// Only whether a row exists matters, so one is enough. The excluded names are those left out by
// getNombresGastos and getNombresCyG; a change to one belongs in the others.
bool DAO_Inventar::HayConceptosGasto() {
    // The cash concepts and the placeholder row are no expense.
    return !c().Query(QStringLiteral("SELECT 1 AS X FROM INVENTAR WHERE NOMBRE <> 'RECIBIR EFECTIVO' AND NOMBRE <> 'ENTREGAR EFECTIVO' "
                                     "AND NOMBRE <> '*' LIMIT 1"))
                .Eof();
}

QStringList DAO_Inventar::ListaNombresGastos(const QString& texto) {
    Recordset rs = c().Query(QStringLiteral("SELECT NOMBRE FROM INVENTAR WHERE NOMBRE LIKE ? ESCAPE '\\' AND NOMBRE <> '*' "
                                           "ORDER BY NOMBRE"),
                            ModuleUtilidades::PatronContiene(texto));
    QStringList l = Columna(rs, QStringLiteral("NOMBRE"));
    // The caller gets at least one entry; an empty string stands for no match.
    if (l.isEmpty()) l << QString();
    return l;
}

// Codes that begin with 62 are left out, which covers the purchase account 620501001 of
// getNombresCyG. A null code is left out too, since NOT LIKE on null is not true. The order is
// that of IDRG, not of the name.
QStringList DAO_Inventar::listaEgresos() {
    Recordset rs = c().Query(QStringLiteral("SELECT NOMBRE FROM INVENTAR WHERE CAST(CODIGO AS TEXT) NOT LIKE '62%' AND "
                                           "NOMBRE <> 'ENTREGAR EFECTIVO' AND NOMBRE <> 'RECIBIR EFECTIVO' ORDER BY IDRG"));
    QStringList l = Columna(rs, QStringLiteral("NOMBRE"));
    if (l.isEmpty()) l << QString();
    return l;
}

// Lists the next level below padre: the shortest code length above its own, taken over the whole
// table. With lengths 1, 2, 4 and 6, padre "11" lists the four-character codes that begin with 11.
// An empty padre counts as length 1, so it starts at the two-character codes. Below the deepest
// level the minimum is null and nothing is listed.
Recordset DAO_Inventar::listaCategorias(const QString& padre) {
    const int n = padre.isEmpty() ? 1 : static_cast<int>(padre.size());
    return c().Query(QStringLiteral("SELECT * FROM PuAb WHERE Codigo LIKE ? ESCAPE '\\' AND length(Nombre) > 0 AND length(Codigo) = "
                                   "(SELECT MIN(length(Codigo)) FROM PuAb WHERE length(Codigo) > ?) ORDER BY Codigo"),
                    ModuleUtilidades::PatronComienza(padre), n);
}

Recordset DAO_Inventar::getHistoricoGastos(const QString& nombre) {
    // Today's journal and the closed days of the last 90 days; the value shown as money.
    Recordset rs = c().Query(QStringLiteral("SELECT NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA FROM ComanCyG WHERE NOMBREPRODUCTO = ? "
                                           "UNION SELECT NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA FROM Rvent "
                                           "WHERE NOMBREPRODUCTO = ? AND FECHA >= ? ORDER BY FECHA DESC, VALOR"),
                            nombre, nombre, FechaDeTrabajo().FechaSistema.addDays(-90));
    // The rows are rebuilt in memory because the value becomes formatted text. The database has
    // already sorted them by the stored value; sorting after this step would compare text.
    plataforma::ResultadoConsulta datos;
    // The money column is named VALORES, not VALOR, and readers must ask for it so. The names must
    // stay in the order in which the loop below fills each row.
    datos.columnas = QStringList{QStringLiteral("NOMBREPRODUCTO"), QStringLiteral("CANTIDAD"), QStringLiteral("VALORES"),
                                 QStringLiteral("FECHA")};
    for (; !rs.Eof(); rs.MoveNext())
        datos.filas.push_back({rs.Campo(QStringLiteral("NOMBREPRODUCTO")), rs.Campo(QStringLiteral("CANTIDAD")),
                               FormatoPesos(Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")))),
                               rs.Campo(QStringLiteral("FECHA"))});
    return Recordset(nullptr, std::move(datos), {}, {});
}

// The three flags choose the condition and the text narrows it, except when no flag is set.
Recordset DAO_Inventar::listaInsumos(const QString& texto, bool materiaPrima, bool enProceso, bool paraVenta) {
    const QString nombre = QStringLiteral(" AND NOMBRE LIKE ? ESCAPE '\\'");
    QString condicion;
    bool conTexto = true;
    // One bit per flag: materiaPrima with paraVenta gives 4 + 1 = 5, and all three give 7, which
    // goes to the default case.
    const int clave = (materiaPrima ? 4 : 0) | (enProceso ? 2 : 0) | (paraVenta ? 1 : 0);
    switch (clave) {
    // With no flag set the text is ignored. conTexto also decides whether a "?" is added and a
    // value bound, so the two stay in step.
    case 0: condicion = QStringLiteral("FILTRO = -1"); conTexto = false; break;
    // The FILTRO test applies only when raw materials are asked for alone; the combined cases 5
    // and 6 do not have it.
    case 4: condicion = QStringLiteral("NOMBRE <> '*' AND CATEGORIA = 'Materia Prima' AND FILTRO <> 0"); break;
    case 2: condicion = QStringLiteral("NOMBRE <> '*' AND CATEGORIA <> 'Materia Prima' AND CATEGORIA <> 'Producto de Venta'"); break;
    case 1: condicion = QStringLiteral("PADRE = '1'"); break;
    case 6: condicion = QStringLiteral("NOMBRE <> '*' AND CATEGORIA <> 'Producto de Venta'"); break;
    case 5: condicion = QStringLiteral("NOMBRE <> '*' AND CATEGORIA <> 'Producto en Proceso'"); break;
    case 3: condicion = QStringLiteral("NOMBRE <> '*' AND PADRE = '1' AND CATEGORIA <> 'Materia Prima'"); break;
    default: condicion = QStringLiteral("NOMBRE <> '*'"); break;
    }
    if (conTexto) condicion += nombre;
    // Codes of up to four characters are listed whatever the flags and the text, as the
    // parentheses keep the condition to the longer ones. An item with a null category gets neither
    // mark M nor P, since both comparisons fail.
    const QString sql = QStringLiteral("SELECT CODIGO, NOMBRE, MEDIDA, CASE WHEN CATEGORIA = 'Materia Prima' THEN '1' ELSE '' END AS M, "
                                       "CASE WHEN CATEGORIA <> 'Materia Prima' THEN '1' ELSE '' END AS P, "
                                       "CASE WHEN PADRE = '1' THEN PADRE ELSE '' END AS V FROM INSUMOS "
                                       "WHERE length(CODIGO) <= 4 OR (%1) ORDER BY CODIGO")
                            .arg(condicion);
    return conTexto ? c().Query(sql, ModuleUtilidades::PatronContiene(texto)) : c().Query(sql);
}

// "Inventario" has ten letters, so comparing the first ten characters takes every NOMBRE that
// begins with it, in upper or lower case.
QStringList DAO_Inventar::ListaTipos() {
    Recordset rs = c().Query(QStringLiteral("SELECT DESCRIPCION FROM XX0100 WHERE UPPER(substr(NOMBRE, 1, 10)) = UPPER(?) AND "
                                           "DESCRIPCION <> '' ORDER BY ID"),
                            QStringLiteral("Inventario"));
    return Columna(rs, QStringLiteral("DESCRIPCION"));
}

Recordset DAO_Inventar::ListaInsumosMedida(const QString& texto) {
    return c().Query(QStringLiteral("SELECT Nombre, Porcion FROM INVENTAR WHERE NOMBRE LIKE ? ESCAPE '\\' ORDER BY NOMBRE"),
                    ModuleUtilidades::PatronContiene(texto));
}

// Writes the balance to every row of that name, unlike ModificarInventar, which touches only the
// first.
void DAO_Inventar::ActualizarSaldos(const QString& nombre, double saldo) {
    c().Ejecutar(QStringLiteral("UPDATE INVENTAR SET SALDO = ? WHERE NOMBRE = ?"), saldo, nombre);
}

// ---- Units ----

double DAO_Inventar::unidad_fundamental(QString& Nombre) {
    // Changes the caller's own string, which comes back in upper case. The query and the
    // remembered unit both rely on this form.
    Nombre = Nombre.toUpper();
    // Only the last unit is remembered, for as long as the same one is asked for. An empty
    // memoUnidad_ means nothing is remembered, so an empty name is read from the table each time.
    if (!memoUnidad_.isEmpty() && memoUnidad_ == Nombre) return memoFactor_;
    const auto leer = [&] {
        // MAX over no rows still returns one row, with a null, so an unknown unit is not caught by
        // the Eof test alone.
        Recordset rs = c().Query(QStringLiteral("SELECT MAX(cantidad) AS M FROM conversion WHERE UPPER(unidad) = ?"), Nombre);
        const double m = rs.Eof() ? 0 : rs.Real(QStringLiteral("M"));
        // A factor of zero becomes 1, which leaves a quantity unchanged when multiplied or divided
        // by it.
        return m == 0 ? 1.0 : m;
    };
    double factor = 0;
    try {
        factor = leer();
    } catch (const plataforma::ErrorBD& e) {
        // A first failure is tried once more when another unit was remembered.
        if (memoUnidad_.isEmpty() || c().EnTransaccion() || plataforma::EsConexionPerdida(e)) throw;
        // An error in this second read goes to the caller. Inside a transaction, or with the
        // connection lost, there is no second read.
        factor = leer();
    }
    // Stored only after a successful read, so a failure leaves the earlier unit and its factor
    // together. Both must change as a pair.
    memoUnidad_ = Nombre;
    memoFactor_ = factor;
    return factor;
}
