// Recipes: the expansion of a product into the items it uses (prepared items followed into
// their own recipes, cycles that end), saving each kind of line as a whole with its outbox and
// audit rows, and the lists of the editors and order screens.
#include "PruebaCatalogo.h"

#include "catalog/DAO_Productos.h"
#include "catalog/DAO_Rzs.h"
#include "platform/ErrorBD.h"

#include <QElapsedTimer>

namespace {

// Destination expected on the outbox rows that saving a recipe queues.
const QString kCentralRecetas = "000000000000000";

// Flattens an expansion to "code|quantity|cost" so that whole results compare as lists, order
// included. QString::number keeps six significant digits, which hides the rounding noise of
// products such as 0.15 × 3000.
QStringList Elementos(const std::vector<RegInsumo>& l) {
    QStringList r;
    for (const RegInsumo& e : l) r << e.Codigo + "|" + QString::number(e.Cantidad) + "|" + QString::number(e.Costo.aDouble());
    return r;
}

// Gives the tests one product kept out of stock with three stocked ingredients. Tests add lines to
// it, so its bread, meat and cheese come first in most expected lists.
class ExpansionTest : public PruebaCatalogo {
protected:
    void SetUp() override {
        PruebaCatalogo::SetUp();
        // INVENTARIO 0 marks an item that is expanded through a recipe; the ingredients below have
        // 1 and stand for themselves.
        Item("30100001", "HAMBURGUESA", "Producto Terminado", 0);
        Item("10100001", "PAN", "Materia Prima", 1, 1, 500);
        Item("10100002", "CARNE", "Materia Prima", 1, 1, 3000);
        Item("10100003", "QUESO", "Materia Prima", 1, 2, 800);  // recipes give it in units of 2
        Linea("30100001", "10100001", 1);
        Linea("30100001", "10100002", 0.15);
        Linea("30100001", "10100003", 1);
    }
    DAO_Productos dao;
};

// A line's cost is its quantity times the item's COSTO: 0.15 × 3000 gives 450 for the meat. The
// cheese's CANTIDAD of 2 does not enter, so 1 × 800 stays 800. An item that answers for itself
// brings its own CANTIDAD and cost 0, even with a COSTO of 3000.
TEST_F(ExpansionTest, StockedItemsGiveTheirRecipeQuantityAndItsCost) {
    EXPECT_EQ(Elementos(dao.getInsumosReceta("30100001", false, 0, {})),
              QStringList({"10100001|1|500", "10100002|0.15|450", "10100003|1|800"}));
    // Without a recipe: an item gives itself, a code found nowhere one blank element.
    EXPECT_EQ(Elementos(dao.getInsumosReceta("10100002", false, 0, {})), QStringList({"10100002|1|0"}));
    EXPECT_EQ(Elementos(dao.getInsumosReceta("99999999", false, 0, {})), QStringList({"|0|0"}));
}

TEST_F(ExpansionTest, APreparedItemIsFollowedThroughItsPresentationIntoItsOwnRecipe) {
    Item("20100001", "SALSA", "Producto en Proceso", 0);
    // The link runs through PADRE: the recipe names 20100001, this row has it as parent, and the
    // lines followed are those of 20100002. Its CANTIDAD of 2 is what they are divided by.
    Item("20100002", "SALSA BASE", "Producto en Proceso", 0, 2, 0, "20100001");
    Item("10100004", "TOMATE", "Materia Prima", 1, 1, 100);
    Item("10100005", "SAL", "Materia Prima", 1, 1, 10);
    // With no presentation and no recipe to follow, it stays in the result as a plain line: 2 × 40
    // gives 80.
    Item("20100003", "ADEREZO", "Producto en Proceso", 0, 1, 40);  // no recipe of its own
    Linea("20100002", "10100004", 4);
    Linea("20100002", "10100005", 0.5);
    Linea("30100001", "20100001", 1);
    Linea("30100001", "20100003", 2);
    // Bread is now in the recipe twice and must come out twice: equal codes are not merged.
    Linea("30100001", "10100001", 1);
    // Followed lines take the place of the prepared item, in line order. One unit of sauce over a
    // base of 2 halves the quantities, 4 to 2 and 0.5 to 0.25. The expected cost is the line's own
    // cost times that quantity: 4 × 100 × 2 gives 800, and 0.5 × 10 × 0.25 gives 1.25.
    EXPECT_EQ(Elementos(dao.getInsumosReceta("30100001", false, 0, {})),
              QStringList({"10100001|1|500", "10100002|0.15|450", "10100003|1|800",
                           "10100004|2|800", "10100005|0.25|1.25",  // scaled by 1 / 2 per unit of the base
                           "20100003|2|80", "10100001|1|500"}));
}

// The day's products are expanded with their first reads made for all of them at once: every
// read answered is what it reads alone, and every expansion is the one made alone.
TEST_F(ExpansionTest, ManyCodesReadTogetherExpandAsEachAlone) {
    Item("20100001", "SALSA", "Producto en Proceso", 0);
    Item("20100002", "SALSA BASE", "Producto en Proceso", 0, 2, 0, "20100001");
    Item("10100004", "TOMATE", "Materia Prima", 1, 1, 100);
    Linea("20100002", "10100004", 4);
    Linea("30100001", "20100001", 1);
    Linea("30100001", "10100001", 1);
    // Recipes of two levels, one of lines out of code order, an item without recipe, a code
    // found nowhere, a code twice and one that is not all digits.
    const QStringList codigos{"30100001", "20100002", "10100002", "99999999", "30100001", "2010000A"};
    // Expanded before any reading ahead, so these are the results of ordinary reads.
    std::vector<QStringList> solos;
    for (const QString& codigo : codigos) solos.push_back(Elementos(dao.getInsumosReceta(codigo, false, 0, {})));
    auto leidas = dao.LeerRecetas(codigos);
    ASSERT_EQ(leidas.lecturas.size(), leidas.respuestas.size());
    // Two reads for each of the four different codes made of digits; the repeated code adds none,
    // and the one with a letter is left out.
    EXPECT_EQ(leidas.lecturas.size(), 2u * 4u);
    for (size_t i = 0; i < leidas.lecturas.size(); ++i) {
        const auto& l = leidas.lecturas[i];
        SCOPED_TRACE((l.sql + " " + l.parametros.value(0).toString()).toStdString());
        EXPECT_NE(l.parametros.value(0).toString(), "2010000A");
        // Runs the same statement alone and compares column names and rows with the answer that
        // came from the joint read. The two lists run in parallel, so index i must name the same
        // read in both.
        auto rs = db().QueryLista(l.sql, l.parametros);
        QStringList columnas;
        for (int k = 0; k < rs.FieldCount(); ++k) columnas << rs.FieldName(k);
        EXPECT_EQ(leidas.respuestas[i].columnas, columnas);
        std::vector<plataforma::Fila> filas;
        for (; !rs.Eof(); rs.MoveNext()) {
            plataforma::Fila f;
            for (int k = 0; k < rs.FieldCount(); ++k) f.push_back(rs.Campo(k));
            filas.push_back(f);
        }
        EXPECT_EQ(leidas.respuestas[i].filas, filas);
    }
    // The answers are moved out here, so the checks on `leidas.respuestas` have to come before.
    // The object stays in scope while the loop below expands the codes again, including the one
    // that was not read ahead.
    LecturasAnticipadas juntas(db(), leidas.lecturas, std::move(leidas.respuestas));
    for (qsizetype i = 0; i < codigos.size(); ++i)
        EXPECT_EQ(Elementos(dao.getInsumosReceta(codigos[i], false, 0, {})), solos[static_cast<size_t>(i)]) << codigos[i].toStdString();
}

// The product uses 3 of BASE, and BASE leads through PADRE back to the product, whose recipe names
// BASE again.
TEST_F(ExpansionTest, ASelfReferenceOneLevelDownAnswersWithTheProductItself) {
    Item("20100009", "BASE", "Producto en Proceso", 0);
    db().Ejecutar("UPDATE INSUMOS SET PADRE = '20100009' WHERE CODIGO = '30100001'");  // the product is the base's presentation
    Linea("30100001", "20100009", 3);
    const auto l = dao.getInsumosReceta("30100001", false, 0, {});
    // The three stocked lines of SetUp plus one element for the loop: the product's recipe is not
    // unfolded a second time inside itself.
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[3].Codigo, "30100001");
    EXPECT_DOUBLE_EQ(l[3].Cantidad, 9);  // 3 × 3 / 1
}

TEST_F(ExpansionTest, AChainThatComesBackTwoLevelsDownEnds) {
    // A uses B; B's presentation B2 uses X; X's presentation is A again.
    Item("41000001", "A", "Producto en Proceso", 0, 1, 0, "43000001");
    Item("42000001", "B", "Producto en Proceso", 0);
    Item("42000002", "B2", "Producto en Proceso", 0, 1, 0, "42000001");
    Item("43000001", "X", "Producto en Proceso", 0, 1, 70);
    Linea("41000001", "42000001", 2);
    Linea("42000002", "43000001", 3);
    // A loop that is not cut might run on instead of giving a wrong list, so the time is bounded
    // as well.
    QElapsedTimer reloj;
    reloj.start();
    // The walk stops at X, before entering A again. Its quantity is 2 × 3 = 6, and the expected
    // cost is that times the line's own 3 × 70, which makes 1260.
    EXPECT_EQ(Elementos(dao.getInsumosReceta("41000001", false, 0, {})), QStringList({"43000001|6|1260"}));
    EXPECT_LT(reloj.elapsed(), 1000);
}

TEST_F(ExpansionTest, AnItemOfQuantityZeroCountsAsAPlainLineAndTheShortcutNeedsTheSwitchOff) {
    // A CANTIDAD of 0 cannot be divided by, and here the item is not followed although it has a
    // presentation with a recipe. The line stays as 5 × 20 = 100.
    Item("20100004", "MEZCLA", "Producto en Proceso", 0, 0, 20);
    Item("20100005", "MEZCLA X2", "Producto en Proceso", 0, 2, 0, "20100004");
    Linea("20100005", "10100001", 1);
    Linea("30100001", "20100004", 5);
    EXPECT_EQ(Elementos(dao.getInsumosReceta("30100001", false, 0, {})).last(), "20100004|5|100");
    // A stocked item stored with leading zeros answers for itself while the switch is off.
    Item("010100009", "GALLETA", "Materia Prima", 2, 12);
    // It has a recipe too, so the two calls below differ by their second argument alone. With
    // false the item returns itself, its CANTIDAD 12 at cost 0; with true it gives its recipe
    // line, one bread at 500.
    Linea("010100009", "10100001", 1);
    EXPECT_EQ(Elementos(dao.getInsumosReceta("010100009", false, 0, {})), QStringList({"010100009|12|0"}));
    EXPECT_EQ(Elementos(dao.getInsumosReceta("010100009", true, 0, {})), QStringList({"10100001|1|500"}));
}

TEST_F(ExpansionTest, LegacyExpansionConvertsRecipeUnitsToTheItemsMeasure) {
    // CANTIDADMEDIDA is how much of the measure one unit of the item holds. The 0 for sugar covers
    // the case where there is nothing to divide by.
    db().Ejecutar("INSERT INTO INVENTAR (NOMBRE, MEDIDA, CANTIDADMEDIDA) VALUES ('HARINA', 'GRAMOS', 500), ('AZUCAR', 'GRAMOS', 0)");
    db().Ejecutar("INSERT INTO conversion (Codigo, unidad, cantidad, medida) VALUES (0, 'LIBRA', 500, 'GRAMOS'), "
                  "(0, 'TAZA', 200, 'GRAMOS')");
    db().Ejecutar("INSERT INTO RZS (PRODUCTO, INSUMO, MEDIDA, CANTIDAD, TIPO) VALUES ('TORTA', 'HARINA', 'LIBRA', 2, 'FIJO'), "
                  "('TORTA', 'AZUCAR', 'TAZA', 1, 'FIJO'), ('TORTA', 'HUEVO', 'UNIDAD', 3, 'FIJO'), "
                  "('TORTA', 'HARINA', 'ONZA', 1, 'FIJO')");
    // Flour: 2 LIBRA × 500 grams / 500 gives 2. Sugar: 1 TAZA × 200 grams stays 200, as its
    // CANTIDADMEDIDA is 0.
    QStringList l;
    for (const RegItemInventario& r : DAO_Productos().getInsumosInventarReceta("TORTA")) l << r.Nombre + "|" + QString::number(r.Cantidad);
    // A line without a conversion row is left out.
    EXPECT_EQ(l, QStringList({"HARINA|2", "AZUCAR|200"}));
}

// Starts with a fixed recipe of two lines already stored, so that a save has something to replace
// and a failed save something to keep.
class RecetasTest : public PruebaCatalogo {
protected:
    void SetUp() override {
        PruebaCatalogo::SetUp();
        Item("30100001", "HAMBURGUESA", "Producto Terminado", 0);
        Item("10100001", "PAN", "Materia Prima", 1, 1, 500);
        Item("10100002", "CARNE", "Materia Prima", 1, 1, 3000);
        Item("10100003", "QUESO", "Materia Prima", 1, 1, 800);
        Linea("30100001", "10100001", 1, "FIJO", "HAMBURGUESA", "PAN");
        Linea("30100001", "10100002", 0.15, "FIJO", "HAMBURGUESA", "CARNE");
    }
    // A line of the same product 30100001 unless the test changes it afterwards; `tipo` decides
    // which of the save methods it is meant for.
    static RegLineaReceta L(qint64 insumo, const QString& nombre, double cantidad, const QString& tipo = "FIJO",
                            const QString& grupo = {}) {
        RegLineaReceta r;
        r.IdProducto = 30100001;
        r.Producto = "HAMBURGUESA";
        r.IdInsumo = insumo;
        r.Insumo = nombre;
        r.Cantidad = cantidad;
        r.Medida = "Unidad";
        r.Tipo = tipo;
        r.NombreGrupo = grupo;
        return r;
    }
    QStringList Lineas(const QString& tipo = "FIJO") {
        QStringList l;
        // `tipo` is a LIKE pattern: "FIJO" matches the fixed lines alone, while "VARIABLE%" takes
        // the choice groups together.
        auto rs = db().Query("SELECT * FROM RZS WHERE IDPRODUCTO = '30100001' AND TIPO LIKE ? ORDER BY ID", tipo);
        for (; !rs.Eof(); rs.MoveNext())
            l << rs.Texto("IDINSUMO") + "|" + QString::number(rs.Real("CANTIDAD")) + "|" + rs.Texto("NOMBREGRUPO") + "|" +
                     rs.Texto("ACTUALIZA");
        return l;
    }
    DAO_Rzs dao;
};

TEST_F(RecetasTest, SavingTheFixedRecipeReplacesItsLinesAndQueuesTheFirstOldOneThenEachNewOne) {
    // The third line has no item code and must be dropped without a row, an outbox entry or an
    // audit entry.
    dao.GuardarRecetaFija({L(10100001, "PAN", 2), L(10100003, "QUESO", 1), L(0, "", 5)});
    EXPECT_EQ(Lineas(), QStringList({"10100001|2||X", "10100003|1||X"}));
    // Two old lines go, but only one deletion is queued, naming the first of them; the new lines
    // follow with one row each.
    EXPECT_EQ(Salida(3), QStringList({"3|E|" + kCentralRecetas + "|30100001|HAMBURGUESA|10100001",
                                      "3|A|" + kCentralRecetas + "|30100001|HAMBURGUESA|10100001",
                                      "3|A|" + kCentralRecetas + "|30100001|HAMBURGUESA|10100003"}));
    EXPECT_EQ(Auditoria(), QStringList({"PAN|Modificacion Receta HAMBURGUESA|Rzs|2|0|0", "QUESO|Modificacion Receta HAMBURGUESA|Rzs|1|0|0"}));
    // An empty grid sends the product alone: the recipe goes.
    RegLineaReceta vacia;
    // The code alone tells the save whose recipe to clear, so it has to be set even when there are
    // no lines.
    vacia.IdProducto = 30100001;
    dao.GuardarRecetaFija({vacia});
    EXPECT_TRUE(Lineas().isEmpty());
    // The line passed in has no product name, so the HAMBURGUESA here comes from the stored row
    // being deleted.
    EXPECT_EQ(Salida(3).last(), "3|E|" + kCentralRecetas + "|30100001|HAMBURGUESA|10100001");
    dao.GuardarRecetaFija({vacia});
    EXPECT_EQ(Salida().size(), 4);  // nothing left to queue
}

// The same item twice must queue quantities 2 and 3. Finding the written row again by product and
// item would give the same row for both.
TEST_F(RecetasTest, AnIngredientTwiceQueuesEachOfItsOwnRows) {
    dao.GuardarRecetaFija({L(10100001, "PAN", 2), L(10100001, "PAN", 3)});
    EXPECT_EQ(Lineas(), QStringList({"10100001|2||X", "10100001|3||X"}));
    // Six fields reach as far as the quantity, and the filter drops the deletion row, leaving one
    // entry per new line.
    QStringList nuevas = Salida(6).filter("|A|");
    ASSERT_EQ(nuevas.size(), 2);
    EXPECT_TRUE(nuevas[0].endsWith("|PAN|Unidad|2")) << nuevas[0].toStdString();
    EXPECT_TRUE(nuevas[1].endsWith("|PAN|Unidad|3")) << nuevas[1].toStdString();
    db().Ejecutar("DELETE FROM COMUNICACIONES");
    dao.GuardarRecetaVariable({L(10100003, "QUESO", 1, "VARIABLE 1"), L(10100003, "QUESO", 4, "VARIABLE 1")});
    nuevas = Salida(6).filter("|A|");
    ASSERT_EQ(nuevas.size(), 2);
    EXPECT_TRUE(nuevas[0].endsWith("|QUESO|Unidad|1")) << nuevas[0].toStdString();
    EXPECT_TRUE(nuevas[1].endsWith("|QUESO|Unidad|4")) << nuevas[1].toStdString();
}

TEST_F(RecetasTest, ASaveThatFailsPartWayKeepsTheOldRecipe) {
    // Only the second line is refused, so by then the old recipe has been removed and the first
    // new line written; all of it must come back.
    RechazarEscrituras("RZS", "INSERT", "NEW.INSUMO = 'FALLA'");
    EXPECT_THROW(dao.GuardarRecetaFija({L(10100001, "PAN", 3), L(10100009, "FALLA", 1)}), plataforma::ErrorBD);
    EXPECT_EQ(Lineas(), QStringList({"10100001|1||X", "10100002|0.15||X"}));
    EXPECT_TRUE(Salida().isEmpty());
    EXPECT_TRUE(Auditoria().isEmpty());
    EXPECT_THROW(dao.GuardarRecetaVariable({L(10100001, "PAN", 1, "VARIABLE 1"), L(10100009, "FALLA", 1, "VARIABLE 1")}),
                 plataforma::ErrorBD);
    // The choice-group save also records the product in PREPARACIONES, and that row must be undone
    // with the lines.
    EXPECT_TRUE(Columna("SELECT CODIGO FROM PREPARACIONES", "CODIGO").isEmpty());
}

TEST_F(RecetasTest, ChoiceGroupsAreSavedWholeWithTheirGroupNames) {
    Linea("30100001", "10100003", 1, "VARIABLE 1");
    db().Ejecutar("UPDATE RZS SET ACTUALIZA = 'B' WHERE TIPO = 'VARIABLE 1'");  // a blocked option
    // The second and third lines have no group name and take their type instead, while the first
    // keeps "Quesos". The third has no ingredient name but is still written.
    dao.GuardarRecetaVariable({L(10100003, "QUESO", 1, "VARIABLE 1", "Quesos"), L(10100002, "CARNE", 2, "VARIABLE 1"),
                               L(10100001, "", 1, "VARIABLE 2")});
    // Every line is written once the first has an item; a blocked option is offered again.
    EXPECT_EQ(Lineas("VARIABLE%"), QStringList({"10100003|1|Quesos|", "10100002|2|VARIABLE 1|", "10100001|1|VARIABLE 2|"}));
    // The fixed lines of the same product are left alone by a choice-group save.
    EXPECT_EQ(Lineas(), QStringList({"10100001|1||X", "10100002|0.15||X"}));
    EXPECT_EQ(Columna("SELECT CODIGO FROM PREPARACIONES", "CODIGO"), QStringList({"30100001"}));
    // The deletion carries "P30100001", the name stored on the old line, and the additions carry
    // the name given in the new ones.
    EXPECT_EQ(Salida(3), QStringList({"3|E|" + kCentralRecetas + "|30100001|P30100001|10100003",
                                      "3|A|" + kCentralRecetas + "|30100001|HAMBURGUESA|10100003",
                                      "3|A|" + kCentralRecetas + "|30100001|HAMBURGUESA|10100002",
                                      "3|A|" + kCentralRecetas + "|30100001|HAMBURGUESA|10100001"}));
    EXPECT_EQ(Auditoria(), QStringList({"QUESO|Modificacion Receta AcompañamientosHAMBURGUESA|Rzs|1|0|0",
                                        "CARNE|Modificacion Receta AcompañamientosHAMBURGUESA|Rzs|2|0|0",
                                        "|Modificacion Receta AcompañamientosHAMBURGUESA|Rzs|1|0|0"}));
}

TEST_F(RecetasTest, RelatedProductsOfAnItemAreReplacedWithoutOutboxRows) {
    RegLineaReceta r = L(10100001, "PAN", 0.5, "RELACION");
    dao.GuardarRelacionesInsumo({r});
    r.IdProducto = 30100002;
    r.Producto = "PERRO";
    dao.GuardarRelacionesInsumo({r});
    // The replacement goes by item, not by product: saving bread for PERRO removes the earlier
    // relation of bread with HAMBURGUESA.
    EXPECT_EQ(Columna("SELECT PRODUCTO FROM RZS WHERE TIPO = 'RELACION'", "PRODUCTO"), QStringList({"PERRO"}));
    EXPECT_TRUE(Salida().isEmpty());
    EXPECT_EQ(Auditoria().size(), 2);
}

TEST_F(RecetasTest, ProductsWithChoiceGroupsGetOneSlotEachWhateverOrderTheRowsWereWrittenIn) {
    // SetUp stores only fixed lines, so no product qualifies and a single blank slot comes back.
    EXPECT_EQ(dao.ProductosConRecetaVariable().size(), 1u);
    Linea("10", "10100001", 1, "VARIABLE 1");
    Linea("12", "10100002", 1, "VARIABLE 1");
    // Product 10 returns after 12, and its first type is repeated below. Grouping only
    // neighbouring rows would give it two slots, and the repeated type must be listed once.
    Linea("10", "10100003", 1, "VARIABLE 2");
    Linea("10", "10100002", 1, "VARIABLE 1");
    const auto p = dao.ProductosConRecetaVariable();
    // Two products between a blank slot at the start and one at the end, so the real entries begin
    // at index 1.
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0].IdProducto, "");
    EXPECT_EQ(p[1].IdProducto, "10");
    EXPECT_EQ(p[1].Tipos, QStringList({"VARIABLE 1", "VARIABLE 2"}));
    EXPECT_EQ(p[2].IdProducto, "12");
    EXPECT_EQ(p[2].Tipos, QStringList({"VARIABLE 1"}));
    EXPECT_EQ(p[3].IdProducto, "");
}

TEST_F(RecetasTest, LinesForTheEditorsEndWithAnEmptyOne) {
    Linea("30100001", "10100003", 1, "VARIABLE 1");
    Linea("30100001", "10100002", 2, "VARIABLE 2");
    Linea("30100001", "10100001", 1, "VARIABLE 1");
    db().Ejecutar("UPDATE INSUMOS SET COSTOESTIMADO = 450, EMPAQUE = 'Bolsa' WHERE CODIGO = '10100001'");
    const auto nombres = [](const std::vector<RegLineaReceta>& l) {
        QStringList r;
        for (const auto& x : l) r << x.Insumo + "/" + x.Tipo;
        return r;
    };
    const auto todas = dao.ListaInsumosReceta("30100001", "");
    // An empty type asks for all the choice groups, and the fixed lines of SetUp stay out. The
    // lines were stored with names such as "I10100001", so PAN shows that the name is read from
    // the item. Group order wins over the order of writing.
    EXPECT_EQ(nombres(todas), QStringList({"PAN/VARIABLE 1", "QUESO/VARIABLE 1", "CARNE/VARIABLE 2", "/"}));
    EXPECT_EQ(todas[0].CostoEstimado, Moneda(450));
    EXPECT_EQ(todas[0].Empaque, "Bolsa");
    EXPECT_EQ(todas[0].IdInsumo, 10100001);
    EXPECT_EQ(nombres(dao.ListaInsumosReceta("30100001", "VARIABLE 2")), QStringList({"CARNE/VARIABLE 2", "/"}));
    EXPECT_EQ(nombres(dao.ListaInsumosReceta("30100009", "")), QStringList({"/"}));
    // Salon mode offers every raw material.
    Estado().ModoFuncionamiento = 3;
    // The mode overrides both arguments: a product without lines and a type of choice still get
    // the items as fixed lines. HAMBURGUESA is missing because its category is not raw material.
    EXPECT_EQ(nombres(dao.ListaInsumosReceta("30100009", "VARIABLE 2")), QStringList({"PAN/FIJO", "CARNE/FIJO", "QUESO/FIJO", "/"}));
}

TEST_F(RecetasTest, TheFixedRecipeWithLineCosts) {
    Linea("30100001", "99999999", 2, "FIJO", "HAMBURGUESA", "SIN ITEM");
    db().Ejecutar("UPDATE INSUMOS SET COSTOESTIMADO = 2800 WHERE CODIGO = '10100002'");
    // With true the lines come without needing their item, so the one whose code is in no item row
    // is kept.
    const auto bare = dao.RecetaFijaConCostos(30100001LL, true);
    ASSERT_EQ(bare.size(), 3u);
    EXPECT_EQ(bare[2].Insumo, "SIN ITEM");
    const auto costos = dao.RecetaFijaConCostos("30100001", false);
    ASSERT_EQ(costos.size(), 2u);  // the line without an item drops out
    EXPECT_EQ(costos[1].Insumo, "CARNE");
    // Both costs are scaled by the line's quantity: 0.15 × 3000 gives 450, and 0.15 × 2800 gives
    // the estimated 420.
    EXPECT_EQ(costos[1].Costo, Moneda(450));
    EXPECT_EQ(costos[1].CostoEstimado, Moneda(420));
    // A product without a recipe gives one line, not an empty list.
    EXPECT_EQ(dao.RecetaFijaConCostos("30100009", false).size(), 1u);
}

TEST_F(RecetasTest, NameKeyedCompositeLines) {
    // The list has one element before anything is stored, so the real entries start at index 1
    // below.
    EXPECT_EQ(dao.lista_producto_compuesto("TORTA").size(), 1u);
    EXPECT_TRUE(dao.registrar_proucto_compuesto("TORTA", "HUEVO", 3));
    EXPECT_TRUE(dao.registrar_proucto_compuesto("TORTA", "AZUCAR", 0.25));
    const auto l = dao.lista_producto_compuesto("TORTA");
    ASSERT_EQ(l.size(), 3u);
    // AZUCAR comes before HUEVO although it was written later: the order is by name.
    EXPECT_EQ(l[1][0] + "=" + l[1][1], "AZUCAR=0.25");
    EXPECT_EQ(l[2][0] + "=" + l[2][1], "HUEVO=3");
    EXPECT_TRUE(dao.EliminarProductoCompuesto("TORTA", "HUEVO"));
    // The row is already gone, and false is the only sign of it; no message is shown.
    EXPECT_FALSE(dao.EliminarProductoCompuesto("TORTA", "HUEVO"));
    EXPECT_TRUE(respondedor().registros.empty()) << "the caller tells the user";
    // The item's own lines are copied into every product that uses it.
    db().Ejecutar("INSERT INTO RZS (PRODUCTO, INSUMO, MEDIDA, CANTIDAD, TIPO) VALUES ('PASTEL', 'TORTA', 'UNIDAD', 1, 'PRODUCTO')");
    // TORTA has only its AZUCAR line left by now, so PASTEL gains that one and keeps its own line
    // for TORTA.
    dao.correccionInventario("TORTA");
    EXPECT_EQ(Columna("SELECT INSUMO FROM RZS WHERE PRODUCTO = 'PASTEL' ORDER BY ID", "INSUMO"), QStringList({"TORTA", "AZUCAR"}));
}

} // namespace
