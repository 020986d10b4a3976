// The search-box statement binds what is typed (quotes, "%" and "_" match themselves), puts
// names that begin with the text first and limits the sale products; and the item lists.
#include "PruebaCatalogo.h"

#include "catalog/DAO_Inventar.h"
#include "controls/TextSearch.h"

namespace {

// Checks the item search and the item lists of DAO_Inventar against a small fixed catalogue. SetUp
// writes ten items: seven raw materials, one of them a presentation of another, and three dishes
// that are also sale products. The tests add their own rows or change these, and their expected
// counts rest on those ten, so a new item in SetUp shifts results in several tests. Rows read back
// are flattened into lists of texts, so that one comparison checks which rows came, their order
// and their marks.
class BusquedaInsumosTest : public PruebaCatalogo {
protected:
    void SetUp() override {
        PruebaCatalogo::SetUp();
        Item("10100001", "ARROZ");
        Item("10100002", "ARROZ 50% INTEGRAL");
        Item("10100003", "PAN_BLANCO");
        Item("10100004", "PAN BLANCO");
        Item("10100005", "LECHE O'BRIEN");
        Item("10100006", "CHOCOLATE CON ARROZ");
        Item("10100007", "ARROZ X5", "Materia Prima", 1, 5, 0, "10100001");  // a presentation
        // Each dish goes in twice, as an item and as a product under the same code, which is what
        // the lists' product mark is tested with.
        for (const auto& [codigo, nombre] : std::vector<std::pair<QString, QString>>{
                 {"20100001", "ARROZ CON POLLO"}, {"20100002", "ARROZ CHINO"}, {"20100003", "SOPA DE ARROZ"}}) {
            Item(codigo, nombre, "Producto Terminado", 0);
            Producto(codigo, nombre, 9000);
        }
    }
    // Runs the statement as the search box does: every "?" takes the typed text.
    QStringList Buscar(const QString& sql, const QString& tecleado) {
        QVariantList v;
        // The number of values follows the statement's own count of "?", so the statement may gain
        // or lose a parameter without a change here.
        for (int i = 0; i < busqueda::ContarParametros(sql); ++i) v << busqueda::FragmentoLike(tecleado);
        auto rs = db().QueryLista(sql, v);
        QStringList l;
        for (; !rs.Eof(); rs.MoveNext())
            l << rs.Texto("NOMBRE") + (rs.Texto("ESPRODUCTO") == "True" ? "*" : "") + "/" + rs.Texto("INDEX");
        return l;
    }
    DAO_Inventar dao;
};

TEST_F(BusquedaInsumosTest, TypedTextIsBoundAndMatchedLiterally) {
    // One statement serves all the cases and only the bound values change. With a limit of 2,
    // "arroz" drops SOPA DE ARROZ, the third matching dish, while raw materials don't use up the
    // limit.
    const QString sql = dao.getNombresInsumosSql(2, false);
    struct Caso { const char* tecleado; QStringList filas; };
    // "N_B" must not find PAN BLANCO, which it would if "_" stood for any character. A match by
    // code ranks 2 even when the whole code is typed, since only the name gives rank 1.
    const std::vector<Caso> casos = {
        // Names that begin with the text first; two sale products at most.
        {"arroz", {"ARROZ/1", "ARROZ 50% INTEGRAL/1", "ARROZ CHINO*/1", "ARROZ CON POLLO*/1", "ARROZ X5/1", "CHOCOLATE CON ARROZ/2"}},
        {"50%", {"ARROZ 50% INTEGRAL/2"}},
        {"N_B", {"PAN_BLANCO/2"}},
        {"o'b", {"LECHE O'BRIEN/2"}},
        {"10100003", {"PAN_BLANCO/2"}},  // the code counts too
        {"'; DELETE FROM INSUMOS; --", {}},
        {"\\", {}},
    };
    for (const Caso& c : casos) EXPECT_EQ(Buscar(sql, c.tecleado), c.filas) << c.tecleado;
    // Seven materials and three dishes are still there, so the typed DELETE was searched for as
    // text and not run.
    EXPECT_EQ(db().Query("SELECT COUNT(*) AS N FROM INSUMOS").Entero("N"), 10);
    // Only items that stand by themselves with Raiz; eight sale products when no number is given.
    EXPECT_EQ(Buscar(dao.getNombresInsumosSql(0, true), "arroz"),
              QStringList({"ARROZ/1", "ARROZ 50% INTEGRAL/1", "ARROZ CHINO*/1", "ARROZ CON POLLO*/1", "CHOCOLATE CON ARROZ/2",
                           "SOPA DE ARROZ*/2"}));
}

TEST_F(BusquedaInsumosTest, ItemListsMarkTheSaleProducts) {
    db().Ejecutar("UPDATE INSUMOS SET INVENTARIO = 3 WHERE CODIGO IN ('10100005', '20100002')");
    const auto lista = [](plataforma::Recordset rs) {
        QStringList l;
        for (; !rs.Eof(); rs.MoveNext()) l << rs.Texto("CODIGO") + (rs.Texto("ESPRODUCTO") == "True" ? "*" : "");
        return l;
    };
    // The inventory kind wins over Raiz.
    EXPECT_EQ(lista(dao.getNombresInsumosRs(true, 3)), QStringList({"20100002*", "10100005"}));
    // Raiz leaves out just ARROZ X5, the presentation of ARROZ: 10 - 1 = 9.
    EXPECT_EQ(lista(dao.getNombresInsumosRs(true)).size(), 9);
    EXPECT_EQ(lista(dao.getNombresInsumosRs(false)).size(), 10);
    const auto todos = dao.getNombresInsumos(false);
    ASSERT_EQ(todos.size(), 10u);
    EXPECT_EQ(todos[0].Nombre, "ARROZ");
    EXPECT_FALSE(todos[0].EsProducto);
    EXPECT_TRUE(todos[1].EsProducto == false && todos[2].Nombre == "ARROZ CHINO" && todos[2].EsProducto);
    // Finished goods are never in the balances, nor a presentation (its parent's balance holds it).
    EXPECT_EQ(lista(dao.getSaldosInsumosRs(0)),
              QStringList({"10100001", "10100002", "10100003", "10100004", "10100005", "10100006"}));
    // The dish 20100002 is in inventory 3 too, but the balances leave it out as a finished good.
    EXPECT_EQ(lista(dao.getSaldosInsumosRs(3)), QStringList({"10100005"}));
    db().Ejecutar("DELETE FROM PRODUCTOS");
    db().Ejecutar("DELETE FROM INSUMOS");
    // With no items left the list still holds one entry with an empty code, so a caller can't take
    // a size above zero as proof that there are items.
    const auto ninguno = dao.getNombresInsumos(true);
    ASSERT_EQ(ninguno.size(), 1u);
    EXPECT_EQ(ninguno[0].Codigo, "");
}

TEST_F(BusquedaInsumosTest, NamedListsOfRawMaterialsPreparedItemsExpensesAndRelations) {
    const auto filas = [](plataforma::Recordset rs, const char* a, const char* b) {
        QStringList l;
        for (; !rs.Eof(); rs.MoveNext()) l << rs.Texto(a) + "|" + rs.Texto(b);
        return l;
    };
    Item("1010", "GRANOS");  // a classification row
    Item("10100008", "SALSA", "Producto en Proceso", 0, 1, 0, {}, "unidad");
    Item("10100009", "CALDO", "Producto en Proceso", 0, 1, 0, {}, "LITRO");
    // The seven are SetUp's raw materials, the presentation included; the classification row
    // GRANOS is not counted.
    EXPECT_EQ(filas(dao.getNombresMateriaPrima(), "CODIGO", "Nombre").size(), 7);
    // SALSA and CALDO differ in measure: the one by "unidad" is listed, in lower case too, and the
    // one by LITRO is not.
    EXPECT_EQ(filas(dao.getNombresProductoProceso(), "CODIGO", "Nombre"),
              QStringList({"20100002|ARROZ CHINO", "20100001|ARROZ CON POLLO", "10100008|SALSA", "20100003|SOPA DE ARROZ"}));
    // Only ARRIENDO may come back: the "*" row and the two cash movements share the table with the
    // expenses but are not listed as such.
    db().Ejecutar("INSERT INTO INVENTAR (NOMBRE, CODIGO) VALUES ('ARRIENDO', 513505001), ('*', 0), "
                  "('RECIBIR EFECTIVO', 1), ('ENTREGAR EFECTIVO', 2)");
    auto gastos = dao.getNombresGastos();
    ASSERT_EQ(gastos.RecordCount(), 1);
    EXPECT_EQ(gastos.Texto("Nombre") + "|" + gastos.Texto("CODIGOC") + "|" + gastos.Texto("Medida") + "|" + gastos.Texto("CLASE"),
              "ARRIENDO|513505001|Unidad|2");
    // Two RELACION lines of one product must give a single row, and a product with only a FIJO
    // line none.
    Linea("20100001", "10100001", 1, "RELACION", "ARROZ CON POLLO", "ARROZ");
    Linea("20100001", "10100006", 1, "RELACION", "ARROZ CON POLLO", "CHOCOLATE");
    Linea("20100003", "10100001", 1, "FIJO", "SOPA DE ARROZ", "ARROZ");
    EXPECT_EQ(filas(dao.getNombresInsumosRelacionados(), "IDPRODUCTO", "PRODUCTO"), QStringList({"20100001|ARROZ CON POLLO"}));
}

TEST_F(BusquedaInsumosTest, TheLatestCountOfEachItemOfAnInventory) {
    db().Ejecutar("UPDATE INSUMOS SET INVENTARIO = 2 WHERE CODIGO IN ('10100001', '10100002', '10100003')");
    // 10100001 gives 6, its newest count, as the later Faltante row is no count. 10100002 has two
    // counts on one day and the higher ID wins, giving 4. 10100004 is counted but was not put in
    // inventory 2, so it stays out.
    db().Ejecutar("INSERT INTO MOVINV (ID, CODIGO, CONCEPTO, FECHA, CANTIDAD) VALUES "
                  "(1, '10100001', 'Registro Inventario', '2024-03-01', 8), (2, '10100001', 'Registro Inventario', '2024-03-04', 6), "
                  "(3, '10100001', 'Faltante', '2024-03-04', 1), (4, '10100002', 'Registro Inventario', '2024-03-04', 3), "
                  "(5, '10100002', 'Registro Inventario', '2024-03-04', 4), (6, '10100004', 'Registro Inventario', '2024-03-04', 9)");
    auto rs = dao.getListaUltimoRegistroRs(2);
    QStringList l;
    for (; !rs.Eof(); rs.MoveNext()) l << rs.Texto("CODIGO") + "|" + QString::number(rs.Real("CANTIDAD"));
    // An item never counted is not listed; of two counts of a day the later one counts.
    EXPECT_EQ(l, QStringList({"10100001|6", "10100002|4"}));
}

} // namespace
