// Stocked items: reading one, the code rule and its full group, two stations creating items of
// one group at once, the values a new item gets, a change that writes only what it is given,
// presentations, deletion and the last count.
#include "PruebaCatalogo.h"

#include "base/ErrorAviso.h"
#include "base/Reloj.h"
#include "catalog/DAO_Inventar.h"
#include "platform/ErrorBD.h"

#include <QSet>
#include <latch>
#include <mutex>
#include <thread>

namespace {

const QString kCentralInsumos = "000000000000000";

class InsumosTest : public PruebaCatalogo {
protected:
    // Builds a record without a code, which makes NuevoInsumo take the next one in the group.
    // Tests that need a given code set it afterwards.
    static RegInsumo Nuevo(const QString& nombre, const QString& grupo = "1010") {
        RegInsumo r;
        r.Nombre = nombre;
        r.CodigoGrupo = grupo;
        r.Categoria = "Materia Prima";
        r.Medida = "KILO";
        r.Cantidad = 1;
        r.Inventario = 1;
        return r;
    }
    DAO_Inventar dao;
};

TEST_F(InsumosTest, NewCodesFollowTheGroupAndItsWidthAndAFullGroupGivesNone) {
    // A setting of 0 digits behaves as four: group 1010 and number 1 give 10100001. With 2 digits
    // the code after 101001 is 101002.
    struct Caso { const char* descripcion; QStringList existentes; int digitos; qint64 esperado; };
    const std::vector<Caso> casos = {
        {"empty group", {}, 0, 10100001},
        {"next of the largest", {"10100001", "10100007", "10100002"}, 0, 10100008},
        {"other widths never decide", {"10100003", "1010999", "101099999", "1010"}, 0, 10100004},
        {"codes that are no number are skipped", {"1010000A", "10100004"}, 0, 10100005},
        {"two-digit item numbers", {"101001"}, 2, 101002},
        {"full group", {"10109999"}, 0, 0},
    };
    for (const Caso& c : casos) {
        // The next code is worked out from the rows present, so each case must start from an empty
        // table.
        db().Ejecutar("DELETE FROM INSUMOS");
        // The digit setting is shared state and is set in every case, so the two-digit case cannot
        // affect the full group that follows it.
        Estado().DigitosCodigoInv = c.digitos;
        for (const QString& codigo : c.existentes) Item(codigo, "X" + codigo);
        // After 10109999 there is no number of four digits left, and the answer is 0 instead of a
        // code that would run outside the group.
        EXPECT_EQ(dao.NuevoCodigo(1010), c.esperado) << c.descripcion;
    }
}

TEST_F(InsumosTest, ANewItemGetsTheCreationValuesWhateverTheRecordHolds) {
    // The name is longer than the column allows and has accented letters. It must be stored in
    // capitals, Ú and Ñ included, and cut at 50 characters, not bytes.
    RegInsumo r = Nuevo("azúcar morena de caña panelera en bloque, de la región del valle");
    // These values check which fields a creation overrides. The quantity of 0 becomes 1, the type
    // becomes PEPS and the last count goes back to 0, while the costing kind, the minimum stock
    // and the estimated cost are kept.
    r.Cantidad = 0;
    r.Tipo = "UEPS";
    r.TipoCosto = "Promedio";
    r.UInvC = 9;
    r.Stock = 2;
    r.CostoEstimado = Moneda(1500);
    const qint64 codigo = dao.NuevoInsumo(r);
    ASSERT_EQ(codigo, 10100001);
    auto i = db().Query("SELECT * FROM INSUMOS WHERE CODIGO = '10100001'");
    EXPECT_EQ(i.Texto("NOMBRE"), QString("AZÚCAR MORENA DE CAÑA PANELERA EN BLOQUE, DE LA RE"));
    struct Caso { const char* columna; QString valor; };
    // A new item with no parent given becomes its own parent, so PADRE holds its own code.
    for (const Caso& c : {Caso{"TIPO", "PEPS"}, Caso{"EMPAQUE", "Ninguno"}, Caso{"STANDAR", "Standar de Calidad"},
                          Caso{"LPRODUCCION", "Ninguno"}, Caso{"UINVF", "2001-01-01"}, Caso{"PADRE", "10100001"},
                          Caso{"Tipo costo", "Promedio"}, Caso{"CATEGORIA", "Materia Prima"}})
        EXPECT_EQ(i.Texto(c.columna), c.valor) << c.columna;
    EXPECT_DOUBLE_EQ(i.Real("COSTO"), 0);
    EXPECT_DOUBLE_EQ(i.Real("UINVC"), 0);
    EXPECT_DOUBLE_EQ(i.Real("CANTIDAD"), 1);
    EXPECT_DOUBLE_EQ(i.Real("STOCK"), 2);
    EXPECT_DOUBLE_EQ(i.Real("COSTOESTIMADO"), 1500);
    // The argument is the number of message fields to show: here the code and the name as stored,
    // already cut and in capitals.
    EXPECT_EQ(Salida(2), QStringList({"1|A|" + kCentralInsumos + "|10100001|AZÚCAR MORENA DE CAÑA PANELERA EN BLOQUE, DE LA RE"}));
    EXPECT_EQ(Auditoria(), QStringList({"10100001 - AZÚCAR MORENA DE CAÑA PANELERA EN BLOQUE, DE LA RE|Nuevo Inusmo|Insumos|1|0|0"}));
    EXPECT_EQ(Columna("SELECT CODIGO FROM PREPARACIONES", "CODIGO"), QStringList({"10100001"}));
    // A given code is kept; the group is not asked; a given code that exists is refused whole.
    RegInsumo dado = Nuevo("SAL", "9999");
    // The code starts with 2030 while the group says 9999, so getting 20300005 back shows that the
    // group took no part.
    dado.Codigo = "20300005";
    EXPECT_EQ(dao.NuevoInsumo(dado), 20300005);
    // The same record again meets the existing code and throws. The queue stays at two messages,
    // one for each item really created, so the refused attempt left none behind.
    EXPECT_THROW(dao.NuevoInsumo(dado), plataforma::ErrorBD);
    EXPECT_EQ(Salida().size(), 2);
}

TEST_F(InsumosTest, StationsCreatingItemsOfOneGroupAtOnceNeverShareACode) {
    constexpr int kEstaciones = 4;
    constexpr int kPorEstacion = 8;
    // Each station gets its own connection, and the DAO must be built on it. Using the fixture's
    // dao here would put all the work on one connection and test no competition at all.
    auto [codigos, errores] = EnEstaciones(ruta(), kEstaciones, kPorEstacion, [](clsConnAdmin& c, int e, int i) {
        return DAO_Inventar(c).NuevoInsumo(Nuevo(QString("E%1 ITEM %2").arg(e).arg(i)));
    });
    ASSERT_TRUE(errores.isEmpty()) << errores.join('\n').toStdString();
    // Stations finish in no fixed order, so the codes are sorted first. Equality with the run
    // 10100001 to 10100032 then proves both that no code repeats and that none is skipped.
    std::sort(codigos.begin(), codigos.end());
    QList<qint64> esperados;
    for (int i = 1; i <= kEstaciones * kPorEstacion; ++i) esperados << 10100000 + i;
    EXPECT_EQ(codigos, esperados);
    // Every item was queued and audited once, with its own code.
    const QStringList enviados = Columna("SELECT CAMPO1 FROM COMUNICACIONES", "CAMPO1");
    EXPECT_EQ(enviados.size(), kEstaciones * kPorEstacion);
    // The size of the set equals the number of messages, so no code was sent twice and none was
    // left out.
    EXPECT_EQ(QSet<QString>(enviados.begin(), enviados.end()).size(), kEstaciones * kPorEstacion);
    EXPECT_EQ(Auditoria().size(), kEstaciones * kPorEstacion);
}

TEST_F(InsumosTest, AWriterCalledInsideACallersTransactionGoesWithIt) {
    {
        // The transaction ends without confirmar(), which undoes everything written inside the
        // block: the item, its message, its audit line and its preparation entry.
        auto tx = db().Transaccion();
        EXPECT_EQ(dao.NuevoInsumo(Nuevo("MIEL")), 10100001);
    }  // the caller gives up
    EXPECT_EQ(db().Query("SELECT COUNT(*) AS N FROM INSUMOS").Entero("N"), 0);
    EXPECT_TRUE(Salida().isEmpty());
    EXPECT_TRUE(Auditoria().isEmpty());
    EXPECT_TRUE(Columna("SELECT CODIGO FROM PREPARACIONES", "CODIGO").isEmpty());
    // The same code comes back because numbers are derived from the rows in the table; the undone
    // creation leaves no gap.
    EXPECT_EQ(dao.NuevoInsumo(Nuevo("MIEL")), 10100001);  // the code was never taken
}

// The refusal reaches the caller (and through it the action's boundary), alone or inside the
// caller's transaction: no code 0 that a caller could take for a written item.
TEST_F(InsumosTest, AFullGroupCreatesNothingAndThrowsItsReason) {
    // One item with the last number is enough to fill the group, because the next code follows the
    // largest and does not look for gaps lower down.
    Item("10109999", "ULTIMO");
    // A normal return counts as a failure, since the caller would take the returned number for a
    // created item. Another kind of exception is not caught and fails the test too.
    const auto crear = [this] {
        try {
            dao.NuevoInsumo(Nuevo("OTRO"));
            ADD_FAILURE() << "an item was made in a full group";
        } catch (const ErrorAviso& e) {
            EXPECT_EQ(e.texto(), "El grupo 1010 no tiene más códigos libres.");
        }
    };
    crear();
    {
        // The refusal is caught while the caller's transaction is still open, which checks that it
        // arrives there in the same form as it does outside one.
        auto tx = db().Transaccion();
        crear();
    }
    EXPECT_EQ(db().Query("SELECT COUNT(*) AS N FROM INSUMOS").Entero("N"), 1);
    // The DAO shows no message itself; displaying the reason is left to whoever catches the
    // exception.
    EXPECT_TRUE(respondedor().registros.empty());
    EXPECT_TRUE(Salida().isEmpty());
}

TEST_F(InsumosTest, AChangeWritesOnlyWhatTheCallerHolds) {
    Item("10100001", "LECHE", "Materia Prima", 1, 1, 2500);
    // Gives the row values that the edit below does not mean to change. Each is checked
    // afterwards, so a write of the whole record with defaults would be noticed.
    db().Ejecutar("UPDATE INSUMOS SET \"Tipo costo\" = 'UEPS', UINVC = 12, UINVF = '2024-03-05', EMPAQUE = 'Bolsa', "
                  "STANDAR = 'A', COSTOESTIMADO = 2400 WHERE CODIGO = '10100001'");
    // The editor's record, read without a costing kind, changes the name and the minimum stock.
    RegInsumo r = dao.getInsumo("10100001", false);
    r.Nombre = "Leche entera";
    r.Stock = 3;
    // The second argument decides whether presentations and relations are saved too; here the
    // item's own row alone is changed.
    ASSERT_TRUE(dao.ModificarInsumo(r, false));
    auto i = db().Query("SELECT * FROM INSUMOS WHERE CODIGO = '10100001'");
    // The name is stored and sent in capitals, while the audit line keeps it as typed, "Leche
    // entera".
    EXPECT_EQ(i.Texto("NOMBRE"), "LECHE ENTERA");
    EXPECT_DOUBLE_EQ(i.Real("STOCK"), 3);
    EXPECT_DOUBLE_EQ(i.Real("COSTO"), 2500);
    EXPECT_DOUBLE_EQ(i.Real("COSTOESTIMADO"), 2400);
    EXPECT_EQ(i.Texto("Tipo costo"), "UEPS");
    EXPECT_EQ(i.Texto("EMPAQUE"), "Bolsa");
    EXPECT_DOUBLE_EQ(i.Real("UINVC"), 12);
    EXPECT_EQ(i.Texto("UINVF"), "2024-03-05");
    // A record that never held a count date keeps the stored one.
    RegInsumo corto;
    corto.Codigo = "10100001";
    corto.Nombre = "Leche";
    // The last argument names the fields to write. The count date is among them but the record
    // holds an invalid one, so the stored 5 March stays and is not replaced by an empty value.
    ASSERT_TRUE(dao.ModificarInsumo(corto, false, CampoInsumo::Nombre | CampoInsumo::UInvF));
    EXPECT_EQ(db().Query("SELECT UINVF FROM INSUMOS").Texto("UINVF"), "2024-03-05");
    EXPECT_EQ(Salida(2), QStringList({"1|A|" + kCentralInsumos + "|10100001|LECHE ENTERA", "1|A|" + kCentralInsumos + "|10100001|LECHE"}));
    EXPECT_EQ(Auditoria(), QStringList({"10100001 - Leche entera|Modificacion Inusmo|Insumos|1|0|0",
                                        "10100001 - Leche|Modificacion Inusmo|Insumos|1|0|0"}));
    RegInsumo falta;
    falta.Codigo = "10100099";
    // A change to a code that does not exist throws instead of passing as done, and no message is
    // queued for it.
    EXPECT_THROW(dao.ModificarInsumo(falta, false), plataforma::ErrorBD);
    EXPECT_EQ(Salida().size(), 2);
}

TEST_F(InsumosTest, PresentationsAndRelationsSavedWithTheirItemKeepWhatTheyDoNotCarry) {
    Item("10100001", "ACEITE", "Materia Prima", 1, 1, 8000, {}, "LITRO");
    Item("10100002", "ACEITE X3", "Materia Prima", 1, 3, 24000, "10100001", "LITRO");
    // A presentation record does not carry these columns, so saving it through its item must leave
    // them as they are in the table.
    db().Ejecutar("UPDATE INSUMOS SET STOCK = 5, STOCKMX = 9, UINVC = 2, UINVF = '2024-03-05', STANDAR = 'B', "
                  "ESPRODUCTO = 1 WHERE CODIGO = '10100002'");
    RegInsumo r = dao.getInsumo("10100001", true);
    ASSERT_EQ(r.Presentaciones.size(), 1u);
    EXPECT_EQ(r.Presentaciones[0].Codigo, "10100002");
    EXPECT_EQ(r.Presentaciones[0].Cantidad, "3");
    r.Presentaciones[0].Nombre = "Aceite x3 litros";
    // Without a code, this presentation is created and not updated. It takes the next number of
    // its group, 10100003, since 10100002 is in use.
    RegPresentacion nueva;
    nueva.Nombre = "Aceite x5";
    nueva.Cantidad = "5";
    nueva.Padre = "10100001";
    nueva.CodigoGrupo = "1010";
    nueva.Categoria = "Materia Prima";
    nueva.Medida = "LITRO";
    r.Presentaciones.push_back(nueva);
    RegLineaReceta relacion;
    // The item is the ingredient in this line: a relation records a product that uses it, and is
    // saved under the type RELACION.
    relacion.IdProducto = 20100001;
    relacion.Producto = "ENSALADA";
    relacion.IdInsumo = 10100001;
    relacion.Insumo = "ACEITE";
    relacion.Cantidad = 0.1;
    r.Relaciones = {relacion};
    // One call saves the item, its relation, the changed presentation and the new one; the audit
    // lines checked below follow that order.
    ASSERT_TRUE(dao.ModificarInsumo(r, true));
    auto p = db().Query("SELECT * FROM INSUMOS WHERE CODIGO = '10100002'");
    EXPECT_EQ(p.Texto("NOMBRE"), "ACEITE X3 LITROS");
    for (const char* c : {"STOCK", "STOCKMX", "UINVC"}) EXPECT_NE(p.Real(c), 0) << c;
    EXPECT_EQ(p.Texto("UINVF"), "2024-03-05");
    EXPECT_EQ(p.Texto("STANDAR"), "B");
    EXPECT_TRUE(p.SiNo("ESPRODUCTO"));
    EXPECT_DOUBLE_EQ(p.Real("COSTO"), 24000);
    auto n = db().Query("SELECT * FROM INSUMOS WHERE CODIGO = '10100003'");
    EXPECT_EQ(n.Texto("PADRE"), "10100001");
    EXPECT_DOUBLE_EQ(n.Real("CANTIDAD"), 5);
    EXPECT_EQ(Columna("SELECT PRODUCTO FROM RZS WHERE TIPO = 'RELACION' AND IDINSUMO = '10100001'", "PRODUCTO"),
              QStringList({"ENSALADA"}));
    // With one field shown, the messages give the codes in order: the item, the existing
    // presentation, then the new one. The relation queues none of its own.
    EXPECT_EQ(Salida(1), QStringList({"1|A|" + kCentralInsumos + "|10100001", "1|A|" + kCentralInsumos + "|10100002", "1|A|" + kCentralInsumos + "|10100003"}));
    EXPECT_EQ(Auditoria(), QStringList({"10100001 - ACEITE|Modificacion Inusmo|Insumos|1|0|0",
                                        "ACEITE|Modificacion Receta ENSALADA|Rzs|0.1|0|0",
                                        "10100002 - Aceite x3 litros|Modificacion Inusmo|Insumos|1|0|0",
                                        "10100003 - ACEITE X5|Nuevo Inusmo|Insumos|1|0|0"}));
    const RegInsumo primera = dao.getPresentacion("10100001");
    EXPECT_EQ(primera.Codigo, "10100002");
    EXPECT_DOUBLE_EQ(primera.Cantidad, 3);
    // This item has no presentation below it, so the answer is its own code with a quantity of 1,
    // although its row stores 5.
    const RegInsumo ninguna = dao.getPresentacion("10100003");
    EXPECT_EQ(ninguna.Codigo, "10100003");
    EXPECT_DOUBLE_EQ(ninguna.Cantidad, 1);
}

// Every field of the record comes from its own column, whatever the others hold: distinct values
// in each, empty columns with their defaults, a code with leading zeros and one of letters asked
// in another letter case.
TEST_F(InsumosTest, AnItemReadsEachFieldFromItsOwnColumn) {
    // Joins the seventeen fields into one text in a fixed order, so a value read from the wrong
    // column shows up in the wrong place.
    const auto texto = [](const RegInsumo& r) {
        return QStringList{r.Codigo, r.Nombre, r.Tipo, r.Medida, QString::number(r.Cantidad), r.Categoria,
                           QString::number(r.Inventario), QString::number(r.Stock), QString::number(r.StockMx),
                           r.EsProducto ? "si" : "no", r.CodigoGrupo, r.Padre, QString::number(r.UInvC),
                           r.UInvF.toString(Qt::ISODate), QString::number(r.CostoEstimado.aDouble()),
                           QString::number(r.Costo.aDouble()), r.Standar}
            .join(u'|');
    };
    // A null count date reads as 1 January of the clock's year, so the expected text is built from
    // the clock and not fixed.
    const QString enero = QDate(Reloj::Hoy().year(), 1, 1).toString(Qt::ISODate);
    struct Caso {
        const char* descripcion;
        QVariantList fila;  // CODIGO, NOMBRE, TIPO, MEDIDA, CANTIDAD, CATEGORIA, INVENTARIO, STOCK, STOCKMX, ESPRODUCTO,
                            // PADRE, UINVC, UINVF, COSTOESTIMADO, COSTO, STANDAR
        QString pedido;
        QString esperado;
    };
    const QVariant nulo;
    // Null and zero differ: a null quantity reads as 1, a stored 0 stays 0. A null or empty parent
    // becomes the item's own code. With leading zeros, Codigo is the text of the number, 10100007,
    // while the group is cut from the stored text and gives 0101. A code with letters is found in
    // either case and returned as stored.
    const std::vector<Caso> casos = {
        {"every column its own value",
         {"10100001", "LECHE", "PEPS", "LITRO", 2.5, "Materia Prima", 1, 3, 9, 1, "10100009", 12, QDate(2024, 3, 5), 2400, 2500, "A"},
         "10100001",
         "10100001|LECHE|PEPS|LITRO|2.5|Materia Prima|1|3|9|si|1010|10100009|12|2024-03-05|2400|2500|A"},
        {"empty columns",
         {"10200001", "SAL", nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo},
         "10200001",
         "10200001|SAL|||1||0|0|0|no|1020|10200001|0|" + enero + "|0|0|"},
        {"an empty parent and a quantity of zero",
         {"10300001", "AGUA", "UEPS", "KILO", 0, "Insumo", 0, 0, 0, 0, "", 0, QDate(2023, 12, 31), 0, 0, "B"},
         "10300001",
         "10300001|AGUA|UEPS|KILO|0|Insumo|0|0|0|no|1030|10300001|0|2023-12-31|0|0|B"},
        {"leading zeros",
         {"010100007", "QUESO", "PEPS", "UNIDAD", 4, "Materia Prima", 1, 1, 2, 0, "010100007", 5, QDate(2024, 2, 1), 700, 800, "C"},
         "010100007",
         "10100007|QUESO|PEPS|UNIDAD|4|Materia Prima|1|1|2|no|0101|010100007|5|2024-02-01|700|800|C"},
        {"letters asked in another case",
         {"1040000a", "TORTA", "PEPS", "UNIDAD", 1, "Plato", 0, 0, 0, 1, "1040000a", 0, nulo, 0, 900, "D"},
         "1040000A",
         "1040000a|TORTA|PEPS|UNIDAD|1|Plato|0|0|0|si|1040|1040000a|0|" + enero + "|0|900|D"},
    };
    // All the rows go in before the first read, so a lookup that matched the wrong item would have
    // other rows to return.
    for (const Caso& c : casos)
        db().motor().ejecutar("INSERT INTO INSUMOS (CODIGO, NOMBRE, TIPO, MEDIDA, CANTIDAD, CATEGORIA, INVENTARIO, STOCK, STOCKMX, "
                              "ESPRODUCTO, PADRE, UINVC, UINVF, COSTOESTIMADO, COSTO, STANDAR) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                              c.fila);
    for (const Caso& c : casos) EXPECT_EQ(texto(dao.getInsumo(c.pedido, false)), c.esperado) << c.descripcion;
}

TEST_F(InsumosTest, ReadingOneItem) {
    // An unknown code gives an empty record and no exception, so callers have to test Codigo.
    const RegInsumo falta = dao.getInsumo("10100001", true);
    EXPECT_EQ(falta.Codigo, "");
    EXPECT_TRUE(falta.Presentaciones.empty());
    EXPECT_TRUE(falta.Relaciones.empty());
    db().Ejecutar("INSERT INTO PuAb (Codigo, Nombre) VALUES ('1010', 'LACTEOS')");
    Item("010100007", "QUESO");
    db().Ejecutar("UPDATE INSUMOS SET PADRE = '', UINVF = NULL, CANTIDAD = NULL WHERE CODIGO = '010100007'");
    const RegInsumo corto = dao.getInsumo("010100007", false);
    EXPECT_EQ(corto.Codigo, "10100007");  // the text of the number
    EXPECT_EQ(corto.Padre, "010100007");
    EXPECT_EQ(corto.UInvF, QDate(2024, 1, 1));
    EXPECT_DOUBLE_EQ(corto.Cantidad, 1);
    // An item that exists but has no presentations or relations holds one entry in each list,
    // whereas a missing item holds none. Test the entry's code, not the size, to know whether
    // there are any.
    EXPECT_EQ(corto.Presentaciones.size(), 1u);
    EXPECT_EQ(corto.Relaciones.size(), 1u);
    // Reading an item also records its code as the current one, here with its leading zero, unlike
    // the Codigo field of the record.
    EXPECT_EQ(CodigoInsumoActual(), "010100007");
    Item("10100001", "YOGUR");
    Linea("10100001", "10100007", 0.5, "FIJO", "YOGUR", "QUESO");
    const RegInsumo completo = dao.getInsumo("10100001", true);
    EXPECT_EQ(completo.CodigoGrupo, "1010");
    EXPECT_EQ(completo.NombreGrupo, "LACTEOS");
    EXPECT_EQ(completo.Presentaciones.size(), 1u);
    EXPECT_EQ(completo.Presentaciones[0].Codigo, "");
    // The component is the ingredient of the item's recipe line, and its quantity is held as text
    // with a decimal point.
    EXPECT_EQ(completo.Componente.Codigo, "10100007");
    EXPECT_EQ(completo.Componente.Nombre, "QUESO");
    EXPECT_EQ(completo.Componente.Cantidad, "0.5");
}

TEST_F(InsumosTest, AnItemByNameComesFromTheItemsBeforeTheLegacyList) {
    Item("10100001", "PAPA", "Materia Prima", 1, 1, 700);
    // PAPA stands in both lists with different codes and portions, so the result shows which list
    // answered: code 10100001 and an empty portion come from INSUMOS, not 5 and UNIDAD.
    db().Ejecutar("INSERT INTO INVENTAR (NOMBRE, PORCION, CODIGO, FILTRO) VALUES ('PAPA', 'UNIDAD', 5, 1), "
                  "('SALSA', 'PORCION', 6, NULL), ('ARROZ', 'UNIDAD', 7, 2)");
    // The line has names but no codes, so SALSA is recognised as a product with a recipe by its
    // name. ARROZ is a product because of its product row, and has no recipe.
    Linea("", "", 1, "PRODUCTO", "SALSA", "TOMATE");
    Producto("20100001", "ARROZ", 3000);
    const RegItemInventario papa = dao.getInsumoNombre("papa");
    EXPECT_EQ(papa.Codigo, 10100001);
    EXPECT_EQ(papa.Costo, Moneda(700));
    EXPECT_EQ(papa.Porcion, "");
    EXPECT_FALSE(papa.EsProducto);
    const RegItemInventario salsa = dao.getInsumoNombre("SALSA");
    EXPECT_EQ(salsa.Porcion, "PORCION");
    // A null filter in the legacy row reads as 0.
    EXPECT_EQ(salsa.Filtro, 0);
    EXPECT_TRUE(salsa.EsProducto);
    EXPECT_TRUE(salsa.TieneReceta);
    const RegItemInventario arroz = dao.getInsumoNombre("ARROZ");
    EXPECT_TRUE(arroz.EsProducto);
    EXPECT_FALSE(arroz.TieneReceta);
    EXPECT_EQ(dao.getInsumoNombre("NADA").Nombre, "");
}

TEST_F(InsumosTest, TheLastCountAndThePreparationsList) {
    Item("10100001", "HARINA");
    RegInsumo r;
    r.Codigo = "10100001";
    r.UInvC = 7.5;
    r.UInvF = QDate(2024, 3, 5);
    dao.setUltimoInventario(r);
    auto i = db().Query("SELECT UINVC, UINVF FROM INSUMOS");
    EXPECT_DOUBLE_EQ(i.Real("UINVC"), 7.5);
    EXPECT_EQ(i.Texto("UINVF"), "2024-03-05");
    r.Codigo = "10100002";
    // An update that finds no row is an error, so a count for an unknown item cannot be lost
    // without notice.
    EXPECT_THROW(dao.setUltimoInventario(r), plataforma::ErrorBD);
    // Refused inside a caller's transaction, the caller hears of it and its work can go on.
    RechazarEscrituras("INSUMOS", "UPDATE");
    r.Codigo = "10100001";
    // The table is emptied first so that the final count of 1 can come from nothing but the insert
    // made after the refusal.
    db().Ejecutar("DELETE FROM PuAb");
    {
        auto tx = db().Transaccion();
        // The refused update must leave the caller's transaction usable: the insert after it and
        // the confirmation both have to succeed.
        EXPECT_THROW(dao.setUltimoInventario(r), plataforma::ErrorBD);
        db().Ejecutar("INSERT INTO PuAb (Codigo, Nombre) VALUES ('1010', 'HARINAS')");
        tx.confirmar();
    }
    EXPECT_EQ(db().Query("SELECT COUNT(*) AS N FROM PuAb").Entero("N"), 1);

    // Registering a code twice leaves a single row, so callers need not check first.
    dao.RegistrarPreparacion("10100001");
    dao.RegistrarPreparacion("10100001");
    EXPECT_EQ(Columna("SELECT CODIGO FROM PREPARACIONES", "CODIGO"), QStringList({"10100001"}));
    dao.EliminarPreparacion("10100001");
    EXPECT_TRUE(Columna("SELECT CODIGO FROM PREPARACIONES", "CODIGO").isEmpty());
}

} // namespace
