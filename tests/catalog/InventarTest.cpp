// The legacy item list INVENTAR and the lists of the purchase and expense screens.
#include "PruebaCatalogo.h"

#include "catalog/DAO_Inventar.h"

namespace {

// Checks what DAO_Inventar reads and writes, mostly as exact lists, so row order counts as much as
// content. SetUp adds seven INVENTAR rows before each test; the tests add INSUMOS rows through
// Item or fill other tables by SQL, call the dao and compare. Some results also depend on the
// shared Estado() settings, which two tests change halfway to compare both outcomes.
class InventarTest : public PruebaCatalogo {
protected:
    void SetUp() override {
        PruebaCatalogo::SetUp();
        // SALSA BLANCA has a NULL portion and a quantity of 0, both sauces share FILTRO 2, and
        // only ARRIENDO has stock limits. A row added here shows up in the exact lists of several
        // tests.
        db().Ejecutar("INSERT INTO INVENTAR (NOMBRE, PORCION, CODIGO, FILTRO, MEDIDA, CANTIDADMEDIDA, StockMin, StockMax) VALUES "
                      "('ARRIENDO', 'UNIDAD', 513505001, 0, 'UNIDAD', 1, 2, 3), "
                      "('COMPRA MATERIA PRIMA', 'UNIDAD', 620501001, 0, 'UNIDAD', 1, NULL, NULL), "
                      "('SALSA ROJA', 'PORCION', 4, 2, 'GRAMOS', 250, NULL, NULL), "
                      "('SALSA BLANCA', NULL, 5, 2, 'GRAMOS', 0, NULL, NULL), "
                      "('*', 'UNIDAD', 0, 0, 'UNIDAD', 1, NULL, NULL), "
                      "('RECIBIR EFECTIVO', 'UNIDAD', 110505001, 0, 'UNIDAD', 1, NULL, NULL), "
                      "('ENTREGAR EFECTIVO', 'UNIDAD', 110505002, 0, 'UNIDAD', 1, NULL, NULL)");
    }
    static QStringList Nombres(plataforma::Recordset rs, const char* columna = "Nombre") {
        QStringList l;
        for (; !rs.Eof(); rs.MoveNext()) l << rs.Texto(columna);
        return l;
    }
    DAO_Inventar dao;
};

TEST_F(InventarTest, NamesPortionsAndSingleValuesOfTheLegacyList) {
    // An empty text lists six of the seven rows: '*' is left out but the cash items stay, the
    // reverse of listaNombres(false, false).
    EXPECT_EQ(Nombres(dao.listaProductos("")), QStringList({"ARRIENDO", "COMPRA MATERIA PRIMA", "ENTREGAR EFECTIVO",
                                                            "RECIBIR EFECTIVO", "SALSA BLANCA", "SALSA ROJA"}));
    EXPECT_EQ(Nombres(dao.listaProductos("salsa")), QStringList({"SALSA BLANCA", "SALSA ROJA"}));
    EXPECT_EQ(dao.porcion_insumo("salsa roja"), "PORCION");
    EXPECT_EQ(dao.porcion_insumo("SALSA BLANCA"), "");
    EXPECT_EQ(dao.MedidaInsumo("SALSA ROJA"), "GRAMOS");
    EXPECT_DOUBLE_EQ(dao.CantidadMedidaInsumo("SALSA ROJA"), 250);
    // An unknown name gives 0 and no error, so a caller cannot tell it from a stored 0 such as
    // SALSA BLANCA's.
    EXPECT_DOUBLE_EQ(dao.CantidadMedidaInsumo("NADA"), 0);
    EXPECT_EQ(dao.NumeroFiltro("SALSA ROJA"), 2);
    EXPECT_EQ(dao.NumeroFiltro("NADA"), 0);
    EXPECT_EQ(dao.ListaNombresInsumosFiltro(2, "ROJA"), QStringList({"SALSA ROJA"}));
    EXPECT_EQ(dao.ListaNombresInsumosFiltro(9, ""), QStringList());
    EXPECT_EQ(dao.ListaPorciones(), QStringList({"", "PORCION", "UNIDAD"}));  // an item without portion gives the empty one
    EXPECT_EQ(Nombres(dao.ListaInsumosMedida("salsa"), "Porcion"), QStringList({"", "PORCION"}));
}

TEST_F(InventarTest, ItemsOfTheFullCodeWidthAndTheLegacyNames) {
    Item("1010", "GRANOS");
    Item("10100001", "ARROZ");
    Item("10100002", "ACEITE", "Producto en Proceso");
    Item("101000003", "OTRO ANCHO");
    // The first flag drops ACEITE, a Producto en Proceso; the second leaves out the INVENTAR
    // names. GRANOS and OTRO ANCHO are missing either way, as the code width in force is eight
    // characters.
    EXPECT_EQ(Nombres(dao.listaNombres(true, true)), QStringList({"ARROZ"}));
    EXPECT_EQ(Nombres(dao.listaNombres(false, true)), QStringList({"ACEITE", "ARROZ"}));
    // The placeholder stays among the legacy names; the cash items never.
    EXPECT_EQ(Nombres(dao.listaNombres(false, false)),
              QStringList({"*", "ACEITE", "ARRIENDO", "ARROZ", "COMPRA MATERIA PRIMA", "SALSA BLANCA", "SALSA ROJA"}));
    // With 5 the nine-character 101000003 is listed and the eight-character codes drop out: four
    // characters for the group, as in 1010, plus five for the item.
    Estado().DigitosCodigoInv = 5;
    EXPECT_EQ(Nombres(dao.listaNombres(false, true)), QStringList({"OTRO ANCHO"}));
}

TEST_F(InventarTest, AChangedConceptOverwritesItsStockLimitsAndBalancesAreStoredAsNumbers) {
    RegItemInventario r = dao.getInsumoNombre("ARRIENDO");
    EXPECT_DOUBLE_EQ(r.StockMin, 2);
    r.Porcion = "UNIDAD";
    r.Tipo = "GASTOS";
    r.Codigo = 513505002;
    r.Control = 3;
    // The limits were 2 and 3, so a zero has to be written like any other value and not be taken
    // for a field left unset.
    r.StockMin = 0;
    r.StockMax = 0;
    dao.ModificarInventar(r);
    auto rs = db().Query("SELECT * FROM INVENTAR WHERE NOMBRE = 'ARRIENDO'");
    EXPECT_EQ(rs.Texto("TIPO"), "GASTOS");
    EXPECT_EQ(rs.Entero("CODIGO"), 513505002);
    EXPECT_EQ(rs.Entero("CONTROL"), 3);
    EXPECT_DOUBLE_EQ(rs.Real("StockMin"), 0);
    EXPECT_EQ(rs.Texto("ACTUALIZA"), "X");
    dao.ActualizarSaldos("SALSA ROJA", 12.75);
    EXPECT_DOUBLE_EQ(db().Query("SELECT SALDO FROM INVENTAR WHERE NOMBRE = 'SALSA ROJA'").Real("SALDO"), 12.75);
}

TEST_F(InventarTest, PurchaseAndExpenseListsFollowTheUnitSwitch) {
    Item("1010", "GRANOS");
    Item("10100001", "ARROZ", "Materia Prima", 1, 1, 0, {}, "Unidad");
    Item("10100002", "HARINA", "Materia Prima", 1, 1, 0, {}, "KILO");
    Item("10100003", "SALSA", "Producto en Proceso");
    const auto lista = [](plataforma::Recordset rs) {
        QStringList l;
        for (; !rs.Eof(); rs.MoveNext())
            l << QStringList{rs.Texto("CODIGOAB"), rs.Texto("Nombre"), rs.Texto("CODIGOC"), rs.Texto("Medida"), rs.Texto("CLASE")}.join('|');
        return l;
    };
    // Concepts carry CODIGOAB 0 and CLASE 2, with their own INVENTAR code in CODIGOC. Their unit
    // reads Unidad even for SALSA ROJA, which is stored in GRAMOS.
    const QStringList conceptos = {"0|ARRIENDO|513505001|Unidad|2", "0|COMPRA MATERIA PRIMA|620501001|Unidad|2",
                                   "0|SALSA BLANCA|5|Unidad|2", "0|SALSA ROJA|4|Unidad|2"};
    // Items and concepts come merged by name. An item has CLASE 1, and its CODIGOC equals the code
    // of COMPRA MATERIA PRIMA. HARINA, measured in KILO, stays out until the switch below is on;
    // SALSA, a Producto en Proceso, stays out both times.
    EXPECT_EQ(lista(dao.getNombresCyG()), QStringList({conceptos[0], "10100001|ARROZ|620501001|Unidad|1", conceptos[1],
                                                       conceptos[2], conceptos[3]}));
    Estado().ManejoInventarioSinPresentaciones = true;
    EXPECT_EQ(lista(dao.getNombresCyG()), QStringList({conceptos[0], "10100001|ARROZ|620501001|Unidad|1", conceptos[1],
                                                       "10100002|HARINA|620501001|KILO|1", conceptos[2], conceptos[3]}));
    EXPECT_EQ(dao.ListaNombresGastos("salsa"), QStringList({"SALSA BLANCA", "SALSA ROJA"}));
    // No match gives one empty entry, not an empty list as ListaNombresInsumosFiltro does.
    EXPECT_EQ(dao.ListaNombresGastos("nada"), QStringList({""}));
    EXPECT_EQ(dao.listaEgresos(), QStringList({"ARRIENDO", "SALSA ROJA", "SALSA BLANCA", "*"}));
}

TEST_F(InventarTest, ClassificationTreeOneLevelAtATime) {
    db().Ejecutar("DELETE FROM PuAb");  // a classification of its own instead of the new database's
    db().Ejecutar("INSERT INTO PuAb (Codigo, Nombre) VALUES ('1', 'ALIMENTOS'), ('10', 'GRANOS'), ('11', 'LACTEOS'), "
                  "('12', ''), ('2', 'BEBIDAS'), ('20', 'GASEOSAS'), ('101', 'ARROCES'), ('1011', 'INTEGRAL')");
    // The empty text starts at the two-character codes, which leaves out ALIMENTOS and BEBIDAS; 12
    // drops out for its empty name. A given code returns codes one character longer, so 10 gives
    // 101 but not 1011.
    EXPECT_EQ(Nombres(dao.listaCategorias("")), QStringList({"GRANOS", "LACTEOS", "GASEOSAS"}));
    EXPECT_EQ(Nombres(dao.listaCategorias("10")), QStringList({"ARROCES"}));
    EXPECT_EQ(Nombres(dao.listaCategorias("101")), QStringList({"INTEGRAL"}));
    // In SQL LIKE an underscore stands for any one character; taken that way, 1_ would find 101.
    // It has to be matched literally.
    EXPECT_TRUE(Nombres(dao.listaCategorias("1_")).isEmpty());
}

TEST_F(InventarTest, PurchaseHistoryOfTheLast90DaysWithTheValueAsMoney) {
    using plataforma::TipoColumna;
    if (!db().TableExists("Rvent"))
        CrearTablaPrueba(db(), "Rvent", {{"NOMBREPRODUCTO", TipoColumna::Texto}, {"CANTIDAD", TipoColumna::Real},
                                     {"VALOR", TipoColumna::Real}, {"FECHA", TipoColumna::Fecha}, {"CONCEPTO", TipoColumna::Texto}});
    db().Ejecutar("INSERT INTO ComanCyG (NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, CONCEPTO) "
                  "VALUES ('ARROZ', 2, 9000, '2024-03-06', 'Compras y Gastos')");
    // 2023-12-07 lies 90 days before 2024-03-06 and is still listed; the day before is not. The
    // Ventas row must appear too, since CONCEPTO does not narrow the list.
    db().Ejecutar("INSERT INTO Rvent (NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, CONCEPTO) VALUES ('ARROZ', 1, 4600.4, '2023-12-07', 'Compras y Gastos'), "
                  "('ARROZ', 3, 12000, '2023-12-06', 'Compras y Gastos'), ('ARROZ', -1, 3000, '2024-02-01', 'Ventas'), "
                  "('PAPA', 1, 1000, '2024-03-01', 'Compras y Gastos')");
    auto rs = dao.getHistoricoGastos("arroz");
    QStringList l;
    for (; !rs.Eof(); rs.MoveNext()) l << rs.Texto("FECHA") + "|" + rs.Texto("CANTIDAD") + "|" + rs.Texto("VALORES");
    // Rows of both tables come newest first, and the value is text without decimals, so 4600.4
    // reads $ 4.600.
    EXPECT_EQ(l, QStringList({"2024-03-06|2|$ 9.000", "2024-02-01|-1|$ 3.000", "2023-12-07|1|$ 4.600"}));
}

TEST_F(InventarTest, FilteredItemListsAlwaysHoldTheClassificationRows) {
    Item("1010", "GRANOS");
    Item("10100001", "ARROZ", "Materia Prima");
    Item("10100002", "SALSA", "Producto en Proceso");
    Item("10100003", "COMBO", "Producto de Venta", 1, 1, 0, "1");
    db().Ejecutar("UPDATE INSUMOS SET FILTRO = -1 WHERE CODIGO = '10100002'");
    db().Ejecutar("UPDATE INSUMOS SET FILTRO = 1 WHERE CODIGO = '10100001'");
    struct Caso { bool mp, pp, pv; const char* texto; QStringList codigos; };
    // With no flag set the list goes by FILTRO -1. With a flag the text narrows the items, so sal
    // leaves only SALSA beside the classification row. Several flags add up: the last case holds
    // both ARROZ and COMBO.
    const std::vector<Caso> casos = {
        {false, false, false, "nada", {"1010", "10100002"}},  // FILTRO -1, the text not applied
        {true, false, false, "", {"1010", "10100001"}},
        {false, true, false, "", {"1010", "10100002"}},
        {false, false, true, "", {"1010", "10100003"}},
        {true, true, true, "sal", {"1010", "10100002"}},
        {true, false, true, "", {"1010", "10100001", "10100003"}},
    };
    for (const Caso& c : casos) EXPECT_EQ(Nombres(dao.listaInsumos(c.texto, c.mp, c.pp, c.pv), "CODIGO"), c.codigos) << c.mp << c.pp << c.pv;
    auto rs = dao.listaInsumos("", true, true, true);
    rs.MoveNext();
    // The second row is ARROZ. Joining M, P and V into 1 checks that one column is marked and the
    // other two are empty.
    EXPECT_EQ(rs.Texto("M") + rs.Texto("P") + rs.Texto("V"), "1");
}

TEST_F(InventarTest, InventoryListNames) {
    // A new database counts in one first list.
    EXPECT_EQ(dao.ListaTipos(), QStringList({"GENERAL"}));
    SinListasInventario(db());
    EXPECT_EQ(dao.ListaTipos(), QStringList());
    db().Ejecutar("INSERT INTO XX0100 (NOMBRE, DESCRIPCION) VALUES ('Inventario1', 'COCINA'), ('Inventario2', ''), "
                  "('inventario3', 'BAR'), ('Impuesto1', 'IVA')");
    // Inventario2 is skipped for its empty description, inventario3 counts despite its lower case,
    // and Impuesto1 is no list. The order is not alphabetical.
    EXPECT_EQ(dao.ListaTipos(), QStringList({"COCINA", "BAR"}));
}

} // namespace
