// Lists over the products: groups and categories of the order screen, areas, matching names,
// the sellable list, sold-out and blocked products, preferences and the product count.
#include "PruebaCatalogo.h"

#include "catalog/DAO_Costos.h"
#include "catalog/DAO_Inventar.h"
#include "catalog/DAO_MovInv.h"
#include "catalog/DAO_Productos.h"
#include "catalog/DAO_Rzs.h"
#include "platform/ErrorBD.h"

#include <QBuffer>

#include <functional>

namespace {

// Exercises the catalogue's list readers against a test database that each case fills with a few
// products, items, recipe lines and orders, comparing exact rows and their order. Most cases start
// from Categorias, a small catalogue whose hidden, uncategorised and "*" products show what each
// reader leaves out. Some readers answer "nothing found" with one blank entry and others with an
// empty list, and both forms are pinned here. The last two cases run tables of lambdas, one over
// readers and writers whose tables are gone, one over readers that must go from zero rows to
// exactly one.
class ListasProductosTest : public PruebaCatalogo {
protected:
    DAO_Productos dao;
    // Seven products, each there for a reason: a category without ">" (BEBIDAS), the same group
    // written with and without a blank before ">", the hidden category NN, an empty category, and
    // a "*" entry at price 0. Tests below count on these numbers, for instance six products once
    // "*" is left out, so a product added here shifts several expectations.
    void Categorias() {
        Producto("1", "AGUA", 2000, "BEBIDAS", "BAR");
        Producto("2", "RON VIEJO", 9000, "LICORES >RON", "BAR");
        Producto("3", "WHISKY", 12000, "LICORES >WHISKY", "BAR");
        Producto("4", "GINEBRA", 11000, "LICORES>GIN", "BAR");
        Producto("5", "OCULTO", 1000, "NN", "COCINA");
        Producto("6", "SIN CATEGORIA", 1000, "", "COCINA");
        Producto("7", "*", 0, "PLACEHOLDER >X", "COCINA");
    }
};

// A group is the part of the category before ">", and categories without ">" fall under the
// pseudo-group OTROS, which comes first. NN, the empty category and the "*" product's PLACEHOLDER
// give no group.
TEST_F(ListasProductosTest, GroupsAndCategoriesOfTheOrderScreen) {
    // With no products the answer is one blank string, not an empty list, so a caller cannot use
    // the list's size to tell that nothing was found.
    EXPECT_EQ(dao.getGrupos(), QStringList({""}));
    Categorias();
    // LICORES >RON and LICORES>GIN make one group once trimmed.
    EXPECT_EQ(dao.getGrupos(), QStringList({"OTROS", "LICORES"}));
    // A group that matches nothing gives the single blank entry again. In LICO_ES the underscore
    // would match any one character in an SQL LIKE, so finding LICORES through it would mean the
    // text had not been escaped. An empty group means no filter, and there LICORES>GIN does
    // appear.
    struct Caso { const char* grupo; QStringList categorias; };
    const std::vector<Caso> casos = {
        {"OTROS", {"BEBIDAS"}},
        {"LICORES", {"LICORES >RON", "LICORES >WHISKY"}},  // the one without a blank is in no group's list
        {" LICORES ", {"LICORES >RON", "LICORES >WHISKY"}},
        {"otros", {""}},                                   // only the exact "OTROS" is the pseudo-group
        {"LICO_ES", {""}},                                 // the group is taken literally
        {"", {"BEBIDAS", "LICORES >RON", "LICORES >WHISKY", "LICORES>GIN"}},
    };
    for (const Caso& c : casos) EXPECT_EQ(dao.getCategorias(c.grupo), c.categorias) << c.grupo;
}

TEST_F(ListasProductosTest, AreasNamesAndMatchingProducts) {
    // Unlike the groups, an empty catalogue gives a truly empty list here.
    EXPECT_EQ(dao.lista_negocio(), QStringList());
    Categorias();
    EXPECT_EQ(dao.lista_negocio(), QStringList({"BAR", "COCINA"}));
    // The order-ticket areas are offered before any product names them, each area once.
    for (const char* area : {"IMPRIME Cocina", "IMPRIME PARRILLA", "IMPRIME  "})
        db().Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR) VALUES (?, '', '')"), QString::fromUtf8(area));
    // "Cocina" merges with the product area COCINA whatever its case, PARRILLA is added though no
    // product uses it, and the entry with only blanks after IMPRIME adds nothing.
    EXPECT_EQ(dao.lista_negocio(), QStringList({"BAR", "COCINA", "PARRILLA"}));
    const auto nombres = [](const std::vector<RegProducto>& l) {
        QStringList r;
        for (const auto& p : l) r << p.NombreProducto;
        return r;
    };
    // The text is matched anywhere in the name and without regard to case, and results come by
    // name, not by code: GINEBRA is code 4 and RON VIEJO code 2. The second argument caps the
    // rows, with 0 meaning no cap.
    EXPECT_EQ(nombres(dao.getProductosCoincidentes("r", 0)), QStringList({"GINEBRA", "RON VIEJO", "SIN CATEGORIA"}));
    EXPECT_EQ(nombres(dao.getProductosCoincidentes("r", 2)), QStringList({"GINEBRA", "RON VIEJO"}));
    EXPECT_EQ(nombres(dao.getProductosCoincidentes("%", 0)), QStringList({""}));  // no name holds a "%"
    const auto ron = dao.getProductosCoincidentes("ron", 0);
    EXPECT_EQ(ron[0].PrecioUnidad, Moneda(9000));
    EXPECT_EQ(ron[0].CodigoAB, 2);
    auto rs = dao.getAllNombresRs();
    QStringList todos;
    for (; !rs.Eof(); rs.MoveNext()) todos << rs.Texto("NombreProducto");
    // The "*" entry is left out, while OCULTO stays: the hidden category does not filter this
    // reader.
    EXPECT_EQ(todos, QStringList({"AGUA", "GINEBRA", "OCULTO", "RON VIEJO", "SIN CATEGORIA", "WHISKY"}));
    EXPECT_EQ(dao.getAllRs().RecordCount(), 6);
}

TEST_F(ListasProductosTest, SellableListHasPricedVisibleProductsByName) {
    // An empty catalogue yields one blank record, so the first element can be read but its name
    // must be checked.
    auto vacia = dao.getProductosVenta();
    ASSERT_EQ(vacia.size(), 1u);
    EXPECT_EQ(vacia[0].NombreProducto, "");
    Categorias();
    Producto("8", "GRATIS", 0, "BEBIDAS");
    Producto("9", "SIN CATEGORIA NULA", 500, QVariant());
    // Blocking does not remove a product from the sellable list; it only sets Bloqueado, which the
    // loop below shows as "!". GRATIS and "*" drop out for their zero price and OCULTO for its
    // category, while an empty or NULL category keeps a product in.
    db().Ejecutar("UPDATE PRODUCTOS SET Bloquear = 1 WHERE CodigoAB = '3'");
    QStringList nombres;
    for (const RegProducto& p : dao.getProductosVenta()) nombres << p.NombreProducto + (p.Bloqueado ? "!" : "");
    EXPECT_EQ(nombres, QStringList({"AGUA", "GINEBRA", "RON VIEJO", "SIN CATEGORIA", "SIN CATEGORIA NULA", "WHISKY!"}));
}

// Stock left is the starting balance plus today's movements minus what open orders consume,
// through the recipe or directly for a product that is itself a stocked item. A product is sold
// out once any of those items reaches zero or less.
TEST_F(ListasProductosTest, SoldOutWhenARecipeItemOrTheProductItselfHasNoStockLeft) {
    EXPECT_EQ(dao.getProductosAgotados(), QStringList({""}));
    Item("10100001", "LIMON", "Materia Prima", 1);
    Item("10100002", "AZUCAR", "Materia Prima", 1);
    Item("10100003", "GASEOSA", "Producto Terminado", 1);
    Item("20100001", "LIMONADA", "Producto Terminado", 0);  // sold through its recipe
    Item("20100002", "TE", "Producto Terminado", 0);
    Producto("20100001", "LIMONADA", 3000);
    Producto("20100002", "TE", 3000);
    Producto("10100003", "GASEOSA", 2500);
    Linea("20100001", "10100001", 2);
    Linea("20100001", "10100002", 1);
    Linea("20100002", "10100002", 1);
    // Yesterday's count of lemons (5), the close's balance of sugar (10), a soda bought today (1).
    db().Ejecutar("UPDATE INSUMOS SET UINVC = 5, UINVF = '2024-03-05' WHERE CODIGO = '10100001'");
    // The older count of 99 must lose to the close's balance of 10. If it were used, the sugar
    // total checked at the end would be 96 instead of 7.
    db().Ejecutar("UPDATE INSUMOS SET CANTKAL = 10, UINVC = 99, UINVF = '2024-02-01' WHERE CODIGO = '10100002'");
    db().Ejecutar("INSERT INTO MovInvHoy (CODIGO, CONCEPTO, FECHA, CANTIDAD) VALUES ('10100003', 'Compra', '2024-03-06', 1)");
    EXPECT_EQ(dao.getProductosAgotados(), QStringList({""}));
    // Orders are stored with a negative quantity, so the helper takes the positive number ordered
    // and flips its sign.
    const auto pedir = [&](const QString& codigo, double cantidad) {
        db().Ejecutar("INSERT INTO Comandas (IDMESA, CODIGOAB, NOMBREPRODUCTO, CANTIDAD, CONCEPTO) VALUES ('1', ?, 'x', ?, 'Ventas')",
                      codigo, -cantidad);
    };
    pedir("20100001", 2);  // four lemons of five, two of ten sugars
    EXPECT_EQ(dao.getProductosAgotados(), QStringList({""}));
    pedir("20100001", 1);  // six lemons: lemonade is sold out, tea is not
    pedir("10100003", 1);  // the only soda
    EXPECT_EQ(dao.getProductosAgotados(), QStringList({"10100003", "20100001"}));
    // Traced through the three orders: lemons 5 - 3 x 2 = -1, sugar 10 - 3 x 1 = 7, soda 1 - 1 =
    // 0. The zero matters, since the soda is already listed as sold out at exactly 0, not only
    // below it.
    const auto totales = dao.InsumosAgotados();
    EXPECT_DOUBLE_EQ(totales.at("10100001"), -1);
    EXPECT_DOUBLE_EQ(totales.at("10100002"), 7);
    EXPECT_DOUBLE_EQ(totales.at("10100003"), 0);
    EXPECT_EQ(totales.count("20100001"), 0u);  // items in no inventory list have no stock of their own
}

TEST_F(ListasProductosTest, BlockedProductsPreferencesAndTheProductCount) {
    EXPECT_EQ(dao.cantidadProductosRegistrados(), 0);
    // A "*" entry is not a registered product, so the count stays at 0 here and reaches 6, not 8,
    // after Categorias.
    Producto("70", "*", 0);
    EXPECT_EQ(dao.cantidadProductosRegistrados(), 0);
    Categorias();
    EXPECT_EQ(dao.cantidadProductosRegistrados(), 6);
    // With nothing blocked this reader answers "0" rather than a blank or an empty list.
    EXPECT_EQ(dao.getProductosCategoriaBloqueados("LICORES >RON"), QStringList({"0"}));
    db().Ejecutar("UPDATE PRODUCTOS SET Bloquear = 1 WHERE CodigoAB IN ('2', '3')");
    // The category is matched without regard to case, and product 3, blocked by the same
    // statement, stays out because it belongs to another category.
    EXPECT_EQ(dao.getProductosCategoriaBloqueados("licores >ron"), QStringList({"2"}));
    // TODAS and an empty text both mean no category filter. Despite the name, the rows include
    // products that are not blocked: eight are stored, two are blocked, and seven come back.
    auto todas = dao.ProductosBloqueados("TODAS");
    EXPECT_EQ(todas.RecordCount(), dao.ProductosBloqueados("").RecordCount());
    EXPECT_EQ(todas.RecordCount(), 7);  // all but the hidden category
    EXPECT_EQ(dao.ProductosBloqueados("LICORES >WHISKY").Texto("NombreProducto"), "WHISKY");

    EXPECT_EQ(dao.preferencias("AGUA", "BEBIDAS"), QStringList({""}));
    db().Ejecutar("INSERT INTO Preferenciasx (Categoria, Preferencia) VALUES ('AGUA', 'Sin hielo'), ('BEBIDAS', 'Con limon'), "
                  "('WHISKY', 'Doble')");
    // Preferences are found by product name or by category and merged into one list, here in
    // alphabetical rather than insertion order. WHISKY's own preference does not leak in.
    EXPECT_EQ(dao.preferencias("AGUA", "BEBIDAS"), QStringList({"Con limon", "Sin hielo"}));
}

TEST_F(ListasProductosTest, PriceGridClassificationPicturesAndCompositeNames) {
    Categorias();
    db().Ejecutar("UPDATE PRODUCTOS SET Precio1 = 1800, Precio9 = 2500 WHERE CodigoAB = '1'");
    // The data object is a temporary that is gone after this statement, so the returned rows must
    // stay readable without it.
    auto grilla = DAO_Productos().DetallesProductos();
    QStringList titulos;
    for (int i = 0; i < grilla.FieldCount(); ++i) titulos << grilla.FieldName(i);
    // The nine stored prices appear under day names: Precio1 is Domingo, the days run on to
    // Sabado, and Precio9 is Especial2. The two values set above check both ends of that mapping.
    EXPECT_EQ(titulos, QStringList({"CODIGOAB", "Nombre Producto", "Precio", "CATEGORIA", "NEGOCIO", "Domingo", "Lunes", "Martes",
                                    "Miercoles", "Jueves", "Viernes", "Sabado", "Especial1", "Especial2"}));
    // The price grid keeps the "*" entry and the hidden product, which the narrower readers below
    // do not both do.
    EXPECT_EQ(grilla.RecordCount(), 7);
    EXPECT_DOUBLE_EQ(grilla.Real("Domingo"), 1800);
    EXPECT_DOUBLE_EQ(grilla.Real("Especial2"), 2500);
    EXPECT_EQ(dao.RecordSet().RecordCount(), 6);  // every product with a price
    EXPECT_EQ(dao.listaProductoPrecioII().RecordCount(), 5);

    db().Ejecutar("DELETE FROM PuAb");  // a classification of its own instead of the new database's
    EXPECT_TRUE(dao.ListaClasificacionAB().empty());
    db().Ejecutar("INSERT INTO PuAb (Codigo, Nombre) VALUES ('11', 'BEBIDAS'), ('1', 'CARTA'), ('12', NULL)");
    // Rows come in code order, 1, 11, 12, though 11 was inserted first, and a NULL name reads as
    // empty text.
    const auto clasificacion = dao.ListaClasificacionAB();
    ASSERT_EQ(clasificacion.size(), 3u);
    EXPECT_EQ(clasificacion[0][0] + "|" + clasificacion[0][1], "1|CARTA");
    EXPECT_EQ(clasificacion[2][0] + "|" + clasificacion[2][1], "12|");

    // Width and height differ on purpose, so a picture read back with its sides swapped would fail
    // the size check. The lookup below also uses a lower-case name for AGUA.
    QImage foto(3, 2, QImage::Format_ARGB32);
    foto.fill(Qt::red);
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    foto.save(&b, "PNG");
    db().Ejecutar("UPDATE PRODUCTOS SET Imagen = ? WHERE CodigoAB = '1'", png);
    EXPECT_EQ(dao.CargarImagenProducto("agua").size(), QSize(3, 2));
    EXPECT_TRUE(dao.CargarImagenProducto("WHISKY").isNull());  // no picture and no default file in a test folder

    db().Ejecutar("INSERT INTO INVENTAR (NOMBRE) VALUES ('SALSA 50%'), ('SALSA 500'), ('SOPA')");
    db().Ejecutar("INSERT INTO RZS (PRODUCTO, INSUMO, CANTIDAD, TIPO) VALUES ('SALSA 50%', 'TOMATE', 1, 'FIJO'), "
                  "('SALSA 50%', 'SAL', 1, 'FIJO'), ('SALSA 500', 'TOMATE', 1, 'FIJO'), ('SOPA', 'AGUA', 1, 'FIJO'), "
                  "('SIN LISTA 50%', 'AGUA', 1, 'FIJO')");
    // Read as a wildcard, "50%" would also match SALSA 500. The one row expected also shows that
    // two recipe lines of SALSA 50% are merged and that SIN LISTA 50%, absent from INVENTAR, is
    // left out. No measure was stored for it, yet MEDID reads UNIDAD.
    auto compuestos = dao.ProductosCompuestosFiltro("50%");
    ASSERT_EQ(compuestos.RecordCount(), 1);
    EXPECT_EQ(compuestos.Texto("PRODUCTO") + "|" + compuestos.Texto("MEDID"), "SALSA 50%|UNIDAD");
}

// A catalogue read or write that fails reaches the caller, whose error boundary tells the user:
// the data class shows nothing, and no failure reads as an empty catalogue, no movement, cost 0
// or a line that was written.
TEST_F(ListasProductosTest, ReadsAndWritesThatFailReachTheCallerAndShowNothing) {
    // Renamed rather than dropped: views of either engine depend on some of them.
    for (const char* tabla : {"PRODUCTOS", "MOVINV", "RZS", "porciones"})
        db().Ejecutar(QString("ALTER TABLE %1 RENAME TO %1_APARTE").arg(tabla));
    const QDate dia(2024, 3, 5);
    DAO_MovInv mov;
    DAO_Rzs rzs;
    // The names passed need not exist, since each statement fails on its renamed table before any
    // row matters. The lambdas hold references to dao, mov, rzs and dia, so they may only run
    // while this test's locals are alive.
    const std::pair<const char*, std::function<void()>> casos[] = {
        {"cantidadProductosRegistrados", [&] { dao.cantidadProductosRegistrados(); }},
        {"getAllNombresRs", [&] { dao.getAllNombresRs(); }},
        {"getAllRs", [&] { dao.getAllRs(); }},
        {"getCategorias", [&] { dao.getCategorias({}); }},
        {"historialMovimiento", [&] { mov.historialMovimiento(dia, dia); }},
        {"movimiento_desde", [&] { mov.movimiento_desde("SAL", dia); }},
        {"MovimientoDesdeHasta", [&] { mov.MovimientoDesdeHasta("SAL", dia, dia); }},
        {"FechasMovimiento", [&] { mov.FechasMovimiento(3, 2024); }},
        {"lista_producto_compuesto", [&] { rzs.lista_producto_compuesto("TORTA"); }},
        {"registrar_proucto_compuesto", [&] { rzs.registrar_proucto_compuesto("TORTA", "HUEVO", 3); }},
        {"EliminarProductoCompuesto", [&] { rzs.EliminarProductoCompuesto("TORTA", "HUEVO"); }},
        {"CostoInsumo", [&] { DAO_Prociones().CostoInsumo("SAL"); }},
    };
    for (const auto& [miembro, llamar] : casos) EXPECT_THROW(llamar(), plataforma::ErrorBD) << miembro;
    // Throwing is not enough: a message shown by the data class on the way would be recorded here,
    // and the user would be told twice.
    EXPECT_TRUE(respondedor().registros.empty()) << respondedor().Textos().join('|').toStdString();
}

// Every list reader gives the rows it finds and nothing in front of them: none on an empty
// catalogue, one for one stored row.
TEST_F(ListasProductosTest, ListReadersGiveTheirRowsOnly) {
    // Rows already in the new database would spoil the zero counts of the first pass, so the
    // starting classification and inventory lists are cleared first.
    db().Ejecutar("DELETE FROM PuAb");
    SinListasInventario(db());
    const QDate dia = Estado().FechaSistema;
    const RegItemInventario sal = [] {
        RegItemInventario i;
        i.Nombre = QStringLiteral("SAL");
        i.Medida = QStringLiteral("UNIDAD");
        i.CantidadMedida = 1;
        return i;
    }();
    // Each reader is reduced to its row count, which lets lists of different element types share
    // one table. Every lambda queries afresh when called, so the same table serves before and
    // after the rows are stored.
    struct Lector {
        const char* nombre;
        std::function<size_t()> filas;
    };
    const std::vector<Lector> lectores = {
        {"lista_negocio", [] { return static_cast<size_t>(DAO_Productos().lista_negocio().size()); }},
        {"ListaClasificacionAB", [] { return DAO_Productos().ListaClasificacionAB().size(); }},
        {"getInsumosInventarReceta", [] { return DAO_Productos().getInsumosInventarReceta("TORTA").size(); }},
        {"ListaTipos", [] { return static_cast<size_t>(DAO_Inventar().ListaTipos().size()); }},
        {"ListaPorciones", [] { return static_cast<size_t>(DAO_Inventar().ListaPorciones().size()); }},
        {"ListaNombresInsumosFiltro", [] { return static_cast<size_t>(DAO_Inventar().ListaNombresInsumosFiltro(2, "").size()); }},
        {"ConsumoPorReceta", [&] { return DAO_Inventar().ConsumoPorReceta(sal, dia, dia).size(); }},
        {"ListaInconsistenciasDia", [&] { return DAO_MovInv().ListaInconsistenciasDia(2, DAO_MovInv::DiaTomado(dia)).size(); }},
        {"ConsumoMateriaPrimaDia", [&] { return DAO_MovInv().ConsumoMateriaPrimaDia(dia).size(); }},
    };
    // A reader that put a blank row in front would give 1 here and 2 in the second pass, so the
    // two passes together catch it.
    for (const Lector& l : lectores) EXPECT_EQ(l.filas(), 0u) << l.nombre;

    Producto("1", "TORTA", 2000, "POSTRES", "COCINA");
    db().Ejecutar("INSERT INTO PuAb (Codigo, Nombre) VALUES ('1', 'CARTA')");
    db().Ejecutar("INSERT INTO XX0100 (NOMBRE, DESCRIPCION) VALUES ('Inventario1', 'COCINA')");
    db().Ejecutar("INSERT INTO INVENTAR (NOMBRE, PORCION, FILTRO, MEDIDA, CANTIDADMEDIDA) VALUES ('SAL', 'UNIDAD', 2, 'UNIDAD', 1)");
    db().Ejecutar("INSERT INTO conversion (Codigo, unidad, cantidad, medida) VALUES (0, 'PIZCA', 1, 'UNIDAD')");
    // The recipe line is in PIZCA, a unit that the conversion row just above relates to UNIDAD,
    // the measure of SAL.
    db().Ejecutar("INSERT INTO RZS (PRODUCTO, INSUMO, MEDIDA, CANTIDAD, TIPO) VALUES ('TORTA', 'SAL', 'PIZCA', 1, 'FIJO')");
    db().Ejecutar("INSERT INTO Rvent (NOMBREPRODUCTO, CONCEPTO, FECHA, CANTIDAD) VALUES ('TORTA', 'Ventas', ?, -1)", dia);
    db().Ejecutar("INSERT INTO INSUMOS (CODIGO, NOMBRE, CATEGORIA, INVENTARIO) VALUES ('10100001', 'SAL', 'Materia Prima', 2)");
    // Two movements are stored on the same day under different concepts, yet each reader of the
    // day's movements must still give a single row.
    db().Ejecutar("INSERT INTO MOVINV (ID, CODIGO, NOMBRE, CONCEPTO, FECHA, CANTIDAD) VALUES "
                  "(1, '10100001', 'SAL', 'Producto Vendido', ?, -1), (2, '10100001', 'SAL', 'Faltante', ?, -1)",
                  dia, dia);
    for (const Lector& l : lectores) EXPECT_EQ(l.filas(), 1u) << l.nombre;
}

} // namespace
