// The stock position of the working day and production batches: today's consumption source by
// source, today's use of an item, the balance stored at the close, open production.
#include "PruebaStock.h"

#include "base/DAO_Comunicaciones.h"
#include "catalog/ConsultasCatalogo.h"
#include "catalog/DAO_Costos.h"
#include "catalog/DAO_Inventar.h"
#include "catalog/pantallas/FrmVerInvt.h"
#include "fixtures/Intercambio.h"
#include "fixtures/MotorAnotador.h"

#include <functional>

namespace {

// The balances as a closing stores them: carried forward, then each item's balance.
void SaldosDelCierre(DAO_Inventar& inv) {
    inv.ArrastrarSaldos();
    inv.setSaldoCierreArrastrado();
}

class StockTest : public PruebaStock {
protected:
    void SetUp() override {
        PruebaStock::SetUp();
        Item("10100001", "TOMATE", "Materia Prima", 1, 1, 100);
        Item("10100002", "CEBOLLA", "Materia Prima", 2, 1, 50);
        Item("20100001", "SALSA", "Producto Terminado", 0, 1, 0);
        Linea("20100001", "10100001", 2);
        Linea("20100001", "10100002", 0.5);
    }
    void Comanda(const QString& codigo, double cantidad) {
        db().Ejecutar("INSERT INTO Comandas (NOMBREPRODUCTO, CODIGOAB, CANTIDAD, CONCEPTO) VALUES ('X', ?, ?, 'Ventas')", codigo,
                      cantidad);
    }
    // Summed quantity per code, as the balances screen adds the elements.
    static QMap<QString, double> PorCodigo(const std::vector<RegInsumo>& l) {
        QMap<QString, double> m;
        for (const RegInsumo& r : l) m[r.Codigo] += r.Cantidad;
        return m;
    }
    DAO_Inventar inv;
};

TEST_F(StockTest, TodaysConsumptionCountsEverySourceEvenWhenTwoGiveTheSameQuantity) {
    EXPECT_EQ(PorCodigo(inv.getConsumoHoy()), (QMap<QString, double>{{"", 0}}));
    Comanda("10100002", -3);
    db().Ejecutar("INSERT INTO ACOMPANAMIENTOS (CODINSUMO, CANTIDAD) VALUES (10100002, 3)");
    db().Ejecutar("INSERT INTO Rvent (CODIGO, NOMBREPRODUCTO, CONCEPTO, FECHA, CANTIDAD) VALUES "
                  "('10100002', 'CEBOLLA', 'Ventas', '2024-03-06', -1), ('10100002', 'CEBOLLA', 'Ventas', '2024-03-05', -9)");
    // A product of no inventory is consumed through its recipe.
    Comanda("20100001", -4);
    const auto m = PorCodigo(inv.getConsumoHoy());
    EXPECT_DOUBLE_EQ(m.value("10100002"), 3 + 3 + 1 + 4 * 0.5);
    EXPECT_DOUBLE_EQ(m.value("10100001"), 8);
}

TEST_F(StockTest, AnItemIsUsedTodayByAnySourceOfTheOpenDay) {
    struct Caso { const char* fuente; QString sql; bool usado; };
    const std::vector<Caso> casos = {
        {"nothing", "", false},
        {"an order", "INSERT INTO Comandas (NOMBREPRODUCTO, CODIGOAB, CANTIDAD) VALUES ('X', '10100001', 1)", true},
        {"a purchase", "INSERT INTO ComanCyG (NOMBREPRODUCTO, CODIGOAB, CANTIDAD) VALUES ('X', '10100001', 1)", true},
        {"history of today", "INSERT INTO MOVINV (ID, CODIGO, FECHA) VALUES (900, '10100001', '2024-03-06')", true},
        {"history of yesterday", "INSERT INTO MOVINV (ID, CODIGO, FECHA) VALUES (901, '10100001', '2024-03-05')", false},
        {"an open batch", "INSERT INTO Produccion (IdProducto, Estado) VALUES ('10100001', 'Abierto')", true},
        {"a closed batch", "INSERT INTO Produccion (IdProducto, Estado) VALUES ('10100001', 'Cerrado')", false},
    };
    for (const Caso& c : casos) {
        for (const char* t : {"Comandas WHERE CODIGOAB = '10100001'", "ComanCyG", "MOVINV", "Produccion"})
            db().Ejecutar(QString("DELETE FROM ") + t);
        if (!c.sql.isEmpty()) db().Ejecutar(c.sql);
        EXPECT_EQ(inv.getUsoHoy("10100001"), c.usado) << c.fuente;
    }
}

class SaldoAlCierreTest : public StockTest {
protected:
    void SetUp() override {
        StockTest::SetUp();
        UltimoConteo("10100001", "2024-03-01", 10);
        UltimoConteo("10100002", "2024-03-01", 4);
        Historia("10100001", "Compra", 5, "2024-03-03");
        Historia("10100002", "Faltante", 1, "2024-03-03");
        db().Ejecutar("INSERT INTO INSUMOS (CODIGO, NOMBRE, UINVC) VALUES ('1010', 'GRUPO', 7)");
    }
};

TEST_F(SaldoAlCierreTest, AFailureOnOneItemStoresTheBalanceOfNone) {
    RechazarEscrituras("INSUMOS", "UPDATE", "NEW.CODIGO = '10100002'");
    EXPECT_THROW(SaldosDelCierre(inv), plataforma::ErrorBD);
    EXPECT_EQ(Columna("SELECT CANTKAL FROM INSUMOS ORDER BY CODIGO", "CANTKAL"), QStringList({"0", "0", "0", "0"}));
}

TEST_F(SaldoAlCierreTest, EveryItemGetsItsTheoreticalBalance) {
    SaldosDelCierre(inv);
    // A shortage lowers the balance; a row the balance does not list keeps its last count.
    EXPECT_EQ(Columna("SELECT CANTKAL FROM INSUMOS ORDER BY CODIGO", "CANTKAL"), QStringList({"7", "15", "3", "0"}));
}

// A closing writes the balances of the items that moved since the last one, not a row of every
// item: the carried rows, the items' balances and the groups' counts that did not change stay
// unwritten.
TEST_F(SaldoAlCierreTest, AClosingWritesOnlyTheBalancesThatMoved) {
    SaldosDelCierre(inv);
    struct Caso {
        const char* que;
        std::function<void()> antes;
        long long arrastrados, insumos;
    };
    const std::vector<Caso> casos = {
        {"nothing moved", [] {}, 0, 0},
        {"one item moved", [&] { Historia("10100002", "Compra", 2, "2024-03-05"); }, 1, 1},
        {"another item moved", [&] { Historia("10100001", "Compra", 1, "2024-03-05"); }, 1, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        c.antes();
        auto anotador = std::make_shared<MotorAnotador>(AbrirMotor(ruta(), false));
        clsConnAdmin anotada(anotador, ruta());
        DAO_Inventar enAnotada(anotada);
        SaldosDelCierre(enAnotada);
        EXPECT_EQ(anotador->filasCambiadas("UPDATE SALDOARRASTRADO"), c.arrastrados);
        EXPECT_EQ(anotador->filasCambiadas("UPDATE INSUMOS"), c.insumos);
    }
    // What the carried rows left unwritten still gives every balance.
    EXPECT_EQ(Columna("SELECT CANTKAL FROM INSUMOS ORDER BY CODIGO", "CANTKAL"), QStringList({"7", "16", "5", "0"}));
}

// The closing queues the balances it stores, from rows it sets apart once per closing (on the
// embedded engine in a table the connection keeps from one closing to the next). Closing after
// closing on one connection, also after a closing rolled back (the first one of the connection
// among them), the enviadas rows are the ones the row-by-row writer makes of the balances read
// from the view, and every item stores the view's balance: items with and without movements, a
// count, codes whose letter case orders them, Null names, measures and dates, reals of 16 and 17
// digits, a day without movements.
TEST_F(SaldoAlCierreTest, TheClosingsQueuedBalancesAreTheRowByRowWritersRowsClosingAfterClosing) {
    EstacionConIntercambio(db(), "ABC123");
    const QString central = DAO_Comunicaciones::ServidorCentral();
    const auto hoy = [&](const QString& codigo, const QString& concepto, double cantidad) {
        const qint64 id = db().Query("UPDATE CONSECUTIVOMOVINV SET ULTIMO = ULTIMO + 1 RETURNING ULTIMO").Entero("ULTIMO");
        db().Ejecutar("INSERT INTO MovInvHoy (ID, CODIGO, NOMBRE, CONCEPTO, FECHA, CANTIDAD) VALUES (?, ?, 'X', ?, '2024-03-06', ?)", id,
                      codigo, concepto, cantidad);
    };
    // The closing's part: the balances carried, enviadas and stored in its unit.
    const auto cierre = [&](bool confirmar) {
        auto tx = db().Transaccion();
        DAO_Inventar enCierre(db());
        enCierre.ArrastrarSaldos();
        DAO_Comunicaciones(db()).setSaldoInusmos(ConsultasCatalogo::SaldoInsumosArrastrado(db().EnServidor(), QStringLiteral("?")),
                                                 ConsultasCatalogo::GuardarSaldosCierre(QStringLiteral("S")),
                                                 {enCierre.HastaIdArrastrado()});
        if (confirmar) tx.confirmar();
    };
    const auto filas = [&] {
        QStringList l;
        for (auto rs = db().Query("SELECT * FROM COMUNICACIONES WHERE TABLA = 19 ORDER BY ID"); !rs.Eof(); rs.MoveNext()) {
            QStringList f;
            for (int i = 1; i <= rs.FieldCount(); ++i)
                if (rs.FieldName(i - 1).compare("ID", Qt::CaseInsensitive) != 0) f << rs.Texto(rs.FieldName(i - 1));
            l << f.join('|');
        }
        return l;
    };
    struct Paso {
        const char* que;
        std::function<void()> hacer;
        int filas;
    };
    const std::vector<Paso> pasos = {
        {"the first closing, after one of the connection rolled back", [&] { cierre(false); }, 3},
        {"codes by letter case, Null names and dates, reals of many digits",
         [&] {
             db().EjecutarLista("INSERT INTO INSUMOS (CODIGO, NOMBRE, MEDIDA, UINVC, UINVF) VALUES ('1020000z', 'Zanahoria', 'KILO', ?, "
                                "'2024-03-01'), ('1020000O', NULL, NULL, ?, NULL), ('1020000ñ', 'Ñame', 'KILO', NULL, NULL), "
                                "('1020000n', 'Nabo', 'KILO', 4, '2024-03-02')",
                                {0.1 + 0.2, 411.48144773999996});
             hoy("1020000z", "De Baja", -1.0 / 3.0);
             hoy("1020000n", "Compra", 1e-07);
             hoy("10100001", "Compra", 21008.403361344536);
         },
         7},
        {"a day without movements", [] {}, 7},
        {"a count and the stored day's movements",
         [&] {
             db().Ejecutar("INSERT INTO MOVINV SELECT * FROM MovInvHoy");
             db().Ejecutar("DELETE FROM MovInvHoy");
             Historia("10100002", "Registro Inventario", 9, "2024-03-06");
             UltimoConteo("10100002", "2024-03-06", 9);
             hoy("10100002", "Faltante", 2.5);
             hoy("1020000O", "Compra", 12.5);
         },
         7},
        {"after a closing rolled back", [&] { cierre(false); hoy("1020000ñ", "Compra", 3); }, 7},
    };
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.que);
        p.hacer();
        db().Ejecutar("DELETE FROM COMUNICACIONES");
        cierre(true);
        const QStringList enCierre = filas();
        db().Ejecutar("DELETE FROM COMUNICACIONES");
        auto rs = db().Query("SELECT Codigo, Nombre, Medida, Cantidad_Movimientos, Cantidad_Inicial, Saldo, UINVF "
                             "FROM SaldoInsumosUltimoCierre ORDER BY Codigo");
        DAO_Comunicaciones(db()).insertarRegistros(rs, 19, "A", central);
        // Rows and texts; the order of the codes the closing queues in is not this test's.
        QStringList esperadas = filas(), enviadas = enCierre;
        esperadas.sort();
        enviadas.sort();
        EXPECT_EQ(enCierre.size(), p.filas);
        EXPECT_EQ(enviadas.join('\n').toStdString(), esperadas.join('\n').toStdString());
        EXPECT_EQ(Columna("SELECT I.CODIGO || '|' || CAST(CAST(I.CANTKAL AS DOUBLE PRECISION) AS TEXT) AS s FROM INSUMOS I "
                          "WHERE length(I.CODIGO) > 4 ORDER BY I.CODIGO", "s"),
                  Columna("SELECT Codigo || '|' || CAST(CAST(Saldo AS DOUBLE PRECISION) AS TEXT) AS s FROM SaldoInsumosUltimoCierre "
                          "ORDER BY Codigo", "s"));
    }
}

// The balance each closing carries forward gives, closing after closing, what summing every
// movement since the count gives: on a database without carried balances, after a day's
// movements move into the history, after a movement dated back, a count, a reversed count,
// recalculated differences, a replaced count, a new item and codes repaired.
TEST_F(StockTest, TheCarriedBalanceIsTheFullSumAfterEveryKindOfChange) {
    const auto hoy = [&](const QString& codigo, const QString& concepto, double cantidad) {
        ASSERT_TRUE(mov.RegistrarMovimientoHoy(Mov(codigo.toLongLong(), "X", concepto, cantidad), 0));
    };
    UltimoConteo("10100001", "2024-03-01", 10);
    Historia("10100001", "Compra", 5, "2024-03-03");
    Historia("10100001", "Producto Vendido", -1.25, "2024-02-20");  // before the count: not counted
    Historia("10100002", "Faltante", 1.5, "2024-03-02");
    Historia("10100002", "Sobrante", 0.25, "2024-03-04");
    // Each row as the outbox writes it.
    const auto balances = [&](const QString& fuente) {
        QStringList filas;
        for (auto rs = db().Query(QString("SELECT Codigo, Nombre, Medida, Cantidad_Movimientos, Cantidad_Inicial, Saldo, UINVF "
                                          "FROM %1 ORDER BY Codigo")
                                      .arg(fuente));
             !rs.Eof(); rs.MoveNext()) {
            QStringList f;
            for (int i = 0; i < 7; ++i) f << DAO_Comunicaciones::TextoCampo(rs.Campo(i));
            filas << f.join(u'|');
        }
        return filas;
    };
    struct Paso {
        const char* que;
        std::function<void()> hacer;
    };
    const std::vector<Paso> pasos = {
        {"a database without carried balances", [] {}},
        {"the day's movements moved into the history",
         [&] {
             hoy("10100001", "Producto Vendido", -2.5);
             hoy("20100001", "Producido", 4);
             hoy("10100002", "Compra", 3);
             EnElCierre(db(), [&] { mov.setHistoricos(); });
         }},
        {"movements of the day not yet moved, and one written straight into the history after them",
         [&] {
             hoy("10100001", "Producto Vendido", -0.5);
             Historia("10100002", "Compra", 2, "2024-03-06");
         }},
        {"those moved at the next closing", [&] { EnElCierre(db(), [&] { mov.setHistoricos(); }); }},
        {"a movement dated back after the count", [&] { Historia("10100001", "Compra", 7, "2024-03-02"); }},
        {"a movement dated back before the count", [&] { Historia("10100001", "Compra", 9, "2024-02-28"); }},
        {"a count with its difference",
         [&] {
             double q = 6;
             ASSERT_TRUE(mov.RegistrarInventario("10100002", q, false));
             Historia("10100002", "Compra", 1, "2024-03-06");
         }},
        {"the count reversed", [&] { mov.ReversarRegistroInventario("10100002"); }},
        {"a count replaced on the same date",
         [&] {
             EXPECT_EQ(mov.RegistrarSaldos({{"10100001", 12}}), 1);
             Historia("10100001", "Compra", 0.75, "2024-03-06");
             EXPECT_EQ(mov.RegistrarSaldos({{"10100001", 11}}), 1);
         }},
        {"differences recalculated between counts",
         [&] {
             Historia("10100002", "Registro Inventario", 5, "2024-03-02");
             Historia("10100002", "Faltante", 8, "2024-03-03");
             mov.RecalcularEntreConteos(inv.getInsumo("10100002", false), QDate(2024, 3, 1));
         }},
        {"a new item with history",
         [&] {
             Item("10100003", "AJO");
             Historia("10100003", "Compra", 4, "2024-03-05");
         }},
        {"codes repaired",
         [&] {
             Historia("99999999", "Compra", 3, "2024-03-05", 0, "AJO");
             mov.RepararCodigosProvisionales();
         }},
    };
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.que);
        p.hacer();
        // A closing: the outbox's balances first, then the stored ones.
        inv.ArrastrarSaldos();
        EXPECT_EQ(balances(QString("(%1) S").arg(ConsultasCatalogo::SaldoInsumosArrastrado(db().EnServidor()))), balances("SaldoInsumosUltimoCierre"));
        SaldosDelCierre(inv);
        EXPECT_EQ(balances("(SELECT I.CODIGO AS Codigo, NULL AS Nombre, NULL AS Medida, NULL AS Cantidad_Movimientos, "
                           "NULL AS Cantidad_Inicial, I.CANTKAL AS Saldo, NULL AS UINVF FROM INSUMOS I WHERE length(I.CODIGO) > 4) S"),
                  balances("(SELECT Codigo, NULL AS Nombre, NULL AS Medida, NULL AS Cantidad_Movimientos, NULL AS Cantidad_Inicial, "
                           "Saldo, NULL AS UINVF FROM SaldoInsumosUltimoCierre) S"));
    }
}

TEST_F(StockTest, TheLatestCountDateIsADateOfOneInventoryOrOfAll) {
    EXPECT_EQ(inv.getFechaUltimoRegistroSaldo(0), QDate(2001, 1, 1));
    Historia("10100001", "Registro Inventario", 3, "2024-02-01");
    Historia("10100002", "Registro Inventario", 3, "2024-02-10");
    EXPECT_EQ(inv.getFechaUltimoRegistroSaldo(0), QDate(2024, 2, 10));
    EXPECT_EQ(inv.getFechaUltimoRegistroSaldo(1), QDate(2024, 2, 1));
    EXPECT_EQ(inv.getFechaUltimoRegistroSaldo(3), QDate(2001, 1, 1));
}

TEST_F(StockTest, OpenBatchesCountTheProducedItemOnceAndCommitItsIngredients) {
    EXPECT_EQ(inv.getInsumosEnProduccion().size(), 1u);
    Item("30100001", "SALSA BOLSA", "Producto en Proceso", 1, 4, 0, "20100001");
    RegInsumo salsa;
    salsa.Codigo = "20100001";
    salsa.Nombre = "SALSA";
    salsa.Costo = Moneda(700);
    ASSERT_TRUE(inv.RegistrarProduccion(salsa, 2));
    ASSERT_TRUE(inv.RegistrarProduccion(salsa, -3));  // counted by its size
    RegInsumo bolsa;
    bolsa.Codigo = "30100001";
    bolsa.Nombre = "SALSA BOLSA";
    inv.RegistrarProduccion(bolsa, 1);
    auto p = db().Query("SELECT * FROM Produccion ORDER BY ID");
    // A batch costs its recipe at its ingredients' costs (2 x 100 + 0.5 x 50), not the cost the caller had.
    EXPECT_DOUBLE_EQ(p.Real("Costo"), 450);
    EXPECT_EQ(p.Texto("Usuario"), QString("ANA"));
    EXPECT_EQ(p.Texto("Lote") + "|" + p.Texto("Concepto") + "|" + p.Texto("Estado"), QString("No definido|Produccion|Abierto"));
    QStringList abiertas;
    for (const RegProduccion& r : inv.getProduccionAbierta()) abiertas << r.Codigo + "=" + QString::number(r.Cantidad);
    // The presentation adds its contents to its parent, in the parent's one line; an item that is
    // its own parent counts once.
    EXPECT_EQ(abiertas, QStringList({"20100001=9", "30100001=1"}));
    const auto m = PorCodigo(inv.getInsumosEnProduccion());
    EXPECT_DOUBLE_EQ(m.value("20100001"), 9);
    EXPECT_DOUBLE_EQ(m.value("10100001"), -18);
    EXPECT_DOUBLE_EQ(m.value("10100002"), -4.5);
}


// Meat kept in grams and bought by the kilo ("K", a presentation of 1000 g): the kilo is a
// packaging of the meat, never stock of its own. A day of purchases, sales through a recipe, a
// production batch, a remission and the next day's count, each checked against a hand sum at
// 20 pesos a gram (the price without its deductible tax).
class PresentacionTest : public PruebaStock {
protected:
    void SetUp() override {
        PruebaStock::SetUp();
        Item("10100001", "CARNE RES", "Materia Prima", 1, 1, 0, {}, "Gramos");
        Item("10100002", "K", "Materia Prima", 1, 1000, 0, "10100001", "Unidad");
        Item("20100001", "HAMBURGUESA", "Producto Terminado", 0, 1, 0);
        Linea("20100001", "10100001", 150, "FIJO", "HAMBURGUESA", "CARNE RES");
    }
    // Movements of a concept (day and history) as "code|quantity|cost".
    QStringList Movimientos(const QString& concepto) {
        QStringList l;
        auto rs = db().Query("SELECT CODIGO, CANTIDAD, COSTO FROM MovInvHoy WHERE CONCEPTO = ? UNION ALL "
                             "SELECT CODIGO, CANTIDAD, COSTO FROM MOVINV WHERE CONCEPTO = ? ORDER BY 1, 2",
                             concepto, concepto);
        for (; !rs.Eof(); rs.MoveNext())
            l << rs.Texto("CODIGO") + "|" + QString::number(rs.Real("CANTIDAD")) + "|" + QString::number(rs.Real("COSTO"));
        return l;
    }
    // The balance list of the kitchen as "name|balance|value".
    QStringList Saldos() {
        QStringList l;
        for (const SaldoInsumo& s : LogicaSaldos(&db()).Saldos(1))
            l << s.item.Nombre + "|" + QString::number(s.saldo()) + "|" + QString::number(s.item.Costo.Por(s.saldo()).aDouble());
        return l;
    }
    double CostoCarne() { return Real("SELECT COSTO FROM INSUMOS WHERE CODIGO = '10100001'", "COSTO"); }
    DAO_Inventar inv;
};

// A return to the supplier (a negative line) takes its grams out of stock; it does not make
// the price it was returned at the last-in cost; deleting its line removes it and nothing else.
TEST_F(PresentacionTest, AReturnToTheSupplierTakesItsUnitsOutOfStock) {
    // The stock the movements make, as the closing carries it.
    const auto saldo = [&] { return Real("SELECT Saldo FROM SaldoInsumosUltimoCierre WHERE Codigo = '10100001'", "Saldo"); };
    ASSERT_TRUE(mov.RegistrarCompraFactura("10100002", 5, Moneda(100000), 7, "F-1"));
    ASSERT_TRUE(mov.RegistrarCompraFactura("10100002", -2, Moneda(-44000), 7, "NC-1"));
    EXPECT_EQ(Movimientos("Compra"), QStringList({"10100001|-2000|22", "10100001|5000|20"}));
    EXPECT_DOUBLE_EQ(CostoCarne(), 20);
    EXPECT_DOUBLE_EQ(saldo(), 3000);
    // The day-end road: one kilo returned from a cash purchase.
    mov.setCompra("10100002", -1, Moneda(-20000));
    EXPECT_DOUBLE_EQ(saldo(), 2000);
    EXPECT_DOUBLE_EQ(CostoCarne(), 20);
    EXPECT_EQ(mov.EliminarCompraLinea(7, "NC-1", "10100002", -2), 1);
    EXPECT_DOUBLE_EQ(saldo(), 4000);
    EXPECT_EQ(mov.EliminarCompraLinea(7, "F-1", "10100002", -5), 0) << "a purchase is not a return of the same size";
}

TEST_F(PresentacionTest, APresentationIsBoughtIntoItsParentAndEveryExitIsValuedAtItsCost) {
    // 5 K on a supplier's invoice (100.000 before tax) and 2 K in cash (40.000): the day's
    // journal names the kilos, and each purchase enters stock as the save and the close post it.
    for (const double k : {5.0, 2.0})
        db().Ejecutar("INSERT INTO ComanCyG (NOMBREPRODUCTO, CODIGOAB, CANTIDAD) VALUES ('K', '10100002', ?)", k);
    ASSERT_TRUE(mov.RegistrarCompraFactura("10100002", 5, Moneda(100000), 7, "F-1"));
    EXPECT_DOUBLE_EQ(CostoCarne(), 20) << "the last purchase's cost per gram";
    mov.setCompra("10100002", 2, Moneda(40000));
    EXPECT_EQ(Movimientos("Compra"), QStringList({"10100001|2000|20", "10100001|5000|20"}));
    EXPECT_DOUBLE_EQ(CostoCarne(), 20);
    EXPECT_EQ(Saldos(), QStringList({"CARNE RES|7000|140000"})) << "one row per item, valued";
    QStringList exportados;
    for (auto rs = inv.getSaldosInsumosRs(0); !rs.Eof(); rs.MoveNext()) exportados << rs.Texto("NOMBRE");
    EXPECT_EQ(exportados, QStringList({"CARNE RES"})) << "the balances' export lists the screen's rows";

    // Seven burgers sold (booked as the close books them), ten produced, 500 g sent to a branch.
    RegMovimientoInventario venta = Mov(10100001, "CARNE RES", "Producto Preparado para la Venta", -7 * 150.0);
    ASSERT_TRUE(mov.RegistrarMovimientoHoy(venta, 4));
    RegInsumo hamburguesa;
    hamburguesa.Codigo = "20100001";
    hamburguesa.Nombre = "HAMBURGUESA";  // its own cost is still 0: the recipe was saved before any purchase
    ASSERT_TRUE(inv.RegistrarProduccion(hamburguesa, 10));
    EXPECT_DOUBLE_EQ(Real("SELECT Costo FROM Produccion", "Costo"), 10 * 150 * 20.0);
    RegMovimientoInventario remision = Mov(10100001, "CARNE RES", {}, -500);
    remision.IdTercero = "900123";
    mov.RegistrarDocumento(false, {remision}, "ABC1232");
    EXPECT_EQ(Saldos(), QStringList({"CARNE RES|3950|79000"})) << "7000 - 1050 sold - 500 sent - 1500 in production";

    // The close values what left stock at the last-in cost.
    DAO_Costos(db()).setAllCosto();
    inv.ActualizaCostos();
    EnElCierre(db(), [&] { mov.ActualizaCostos(); });
    EXPECT_DOUBLE_EQ(CostoCarne(), 20);
    EXPECT_EQ(Movimientos("Producto Preparado para la Venta"), QStringList({"10100001|-1050|21000"}));
    EXPECT_EQ(Movimientos("Remision"), QStringList({"10100001|-500|10000"}));
    EnElCierre(db(), [&] { mov.setHistoricos(); });
    // The kardex walks the meat's closed day in grams, once: 5000 and 2000 in, 1050 and 500 out.
    QStringList kardex;
    RegInsumo carne;
    carne.Codigo = "10100001";
    for (const QStringList& f : inv.Kardex(carne, {}, false).filas) kardex << f[2] + "|" + f[7] + "|" + f[8];
    const auto pesos = [](int v) { return FormatoPesos(Moneda(v)); };
    EXPECT_EQ(kardex, QStringList({"Compra|5.000,00|" + pesos(100000), "Compra|7.000,00|" + pesos(140000),
                                   "Producto Preparado para la Venta|5.950,00|" + pesos(119000), "Remision|5.450,00|" + pesos(109000)}));

    // The next morning 400 g loose and 5 whole kilos are counted against 7000 - 1050 - 500: the
    // meat holds 5.400 g, a 50 g shortage of yesterday; the kilos are no stock of their own.
    // The closing left no batch open (this one is given up: its meat never left the shelf).
    Estado().FechaSistema = QDate(2024, 3, 7);
    db().Ejecutar("UPDATE Produccion SET Estado = 'Cerrado'");
    ASSERT_GT(mov.RegistrarConteo({{"10100001", "10100001", 400.0, false}, {"10100002", "10100001", 5.0, false}}, false), 0);
    auto rs = db().Query("SELECT CODIGO, CONCEPTO, CANTIDAD, FECHA FROM MOVINV WHERE CONCEPTO IN "
                         "('Registro Inventario', 'Faltante', 'Sobrante') ORDER BY CODIGO, CONCEPTO");
    QStringList conteo;
    for (; !rs.Eof(); rs.MoveNext())
        conteo << rs.Texto("CODIGO") + "|" + rs.Texto("CONCEPTO") + "|" + QString::number(rs.Real("CANTIDAD")) + "|" +
                      rs.Fecha("FECHA").toString(Qt::ISODate);
    EXPECT_EQ(conteo, QStringList({"10100001|Faltante|50|2024-03-06", "10100001|Registro Inventario|5400|2024-03-06",
                                   "10100002|Registro Inventario|5|2024-03-06"}));
}

TEST_F(PresentacionTest, TheCostSnapshotCountsAPresentationsPurchasesForItsParentWithoutTax) {
    // The day's journal names the kilo: 5 K for 119.000 with 19.000 of tax, 2 K for 40.000.
    for (const auto& [valor, impuesto, cantidad] : {std::tuple{119000.0, 19000.0, 5.0}, std::tuple{40000.0, 0.0, 2.0}})
        db().Ejecutar("INSERT INTO CONGEN (FECHA, NOMBREPRODUCTO, CONCEPTO, VALOR, IMPVR, CANTIDAD) "
                      "VALUES ('2024-03-06', 'K', 'Compras y Gastos', ?, ?, ?)",
                      valor, impuesto, cantidad);
    const RegInsumo carne = inv.getCostoInsumo(10100001);
    EXPECT_EQ(carne.Costo, Moneda(20));
    EXPECT_EQ(carne.CostoP, Moneda(20));
    DAO_Costos(db()).setAllCosto();
    inv.ActualizaCostos();
    EXPECT_DOUBLE_EQ(CostoCarne(), 20);
}

} // namespace
