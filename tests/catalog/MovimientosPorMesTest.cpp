// The stock history's index of items is keyed by month first, so that a closing writes into the
// current month's pages: the months every read by item names must never leave a movement out,
// and every such read must still go down that index, however large the history.
#include "PruebaStock.h"

#include "base/ConceptosFila.h"
#include "base/Esquema.h"
#include "catalog/ConsultasCatalogo.h"
#include "catalog/DAO_Inventar.h"
#include "catalog/DAO_Productos.h"
#include "catalog/EsquemaCatalogo.h"
#include "fixtures/MotorAnotador.h"

#include <QRegularExpression>
#include <QSet>

namespace {

class MovimientosPorMes : public PruebaStock {
protected:
    void Fila(qint64 id, const QString& codigo, const QString& concepto, const QVariant& fecha, double cantidad) {
        db().Ejecutar("INSERT INTO MOVINV (ID, CODIGO, NOMBRE, CONCEPTO, FECHA, CANTIDAD) VALUES (?, ?, 'X', ?, ?, ?)", id, codigo,
                      concepto, fecha, cantidad);
    }
    QStringList Meses() { return Columna("SELECT MES FROM MESESMOVINV", "MES"); }
    long long Cuenta(const QString& donde, const QVariantList& v) {
        return db().QueryLista("SELECT COUNT(*) AS N FROM MOVINV WHERE " + donde, v).Entero("N");
    }
};

TEST_F(MovimientosPorMes, TheMonthsNamedByAReadByItemKeepEveryMovement) {
    EXPECT_TRUE(Meses().isEmpty()) << "a history without movements has no months";
    EXPECT_EQ(Cuenta(ConsultasCatalogo::EnMesesDeMovinv(db().EnServidor()), {}), 0);
    // Dates as the history may hold them: months with gaps between them, the first and last day
    // of a month, a year boundary, and what a peer or an old import may have written.
    const std::vector<QVariant> fechas = {QStringLiteral("2023-12-31"), QStringLiteral("2024-01-01"), QStringLiteral("2024-01-31"),
                                          QStringLiteral("2025-07-04"), QStringLiteral("0001-01-01"), QStringLiteral("2024-1-5"),
                                          QStringLiteral(" 2024-02-01"), QStringLiteral(""), QStringLiteral("abc"),
                                          QVariant(QMetaType(QMetaType::QString))};
    qint64 id = 0;
    for (const QString& codigo : {QStringLiteral("10100001"), QStringLiteral("ab12"), QStringLiteral("AB12")})
        for (const QVariant& f : fechas) Fila(++id, codigo, QStringLiteral("Compra"), f, 1);
    const QStringList meses = Meses();
    // Each month once, in the index's order.
    EXPECT_EQ(QSet<QString>(meses.begin(), meses.end()).size(), meses.size());
    QStringList ordenados = meses;
    std::sort(ordenados.begin(), ordenados.end());
    EXPECT_EQ(meses, ordenados);
    EXPECT_TRUE(meses.contains(QString())) << "a movement without a date has the month ''";
    EXPECT_EQ(Cuenta(ConsultasCatalogo::EnMesesDeMovinv(db().EnServidor()), {}), id);
    for (const QString& codigo : {QStringLiteral("10100001"), QStringLiteral("ab12"), QStringLiteral("AB12"), QStringLiteral("99")}) {
        SCOPED_TRACE(codigo.toStdString());
        EXPECT_EQ(Cuenta("CODIGO = ? AND " + ConsultasCatalogo::EnMesesDeMovinv(db().EnServidor()), {codigo}), Cuenta("CODIGO = ?", {codigo}));
        EXPECT_EQ(Cuenta("CODIGO = ? AND FECHA > ? AND " + ConsultasCatalogo::EnMesesDeMovinv(db().EnServidor()), {codigo, QStringLiteral("2024-01-01")}),
                  Cuenta("CODIGO = ? AND FECHA > ?", {codigo, QStringLiteral("2024-01-01")}));
    }
    // A month emptied by a delete may stay listed for a moment of no consequence; a month written
    // after the list was last read is listed at once.
    db().Ejecutar("DELETE FROM MOVINV WHERE FECHA = '2025-07-04'");
    Fila(++id, QStringLiteral("10100001"), QStringLiteral("Compra"), QStringLiteral("2026-03-09"), 1);
    EXPECT_TRUE(Meses().contains(QStringLiteral("2026-03")));
    EXPECT_FALSE(Meses().contains(QStringLiteral("2025-07")));
    EXPECT_EQ(Cuenta("CODIGO = ? AND " + ConsultasCatalogo::EnMesesDeMovinv(db().EnServidor()), {QStringLiteral("10100001")}),
              Cuenta("CODIGO = ?", {QStringLiteral("10100001")}));
}

// A new database gets the index by month; an older one loses its index by item first, and its
// movements are read by item as before.
TEST_F(MovimientosPorMes, TheHistoryIsIndexedByMonthInANewAndAnOlderDatabase) {
    Item("10100001", "TOMATE", "Materia Prima", 1, 1, 100);
    for (const bool anterior : {false, true}) {
        SCOPED_TRACE(anterior ? "older" : "new");
        if (anterior) {
            db().Ejecutar("DROP INDEX MOVINV_MES_CODIGO");
            db().Ejecutar("DROP VIEW MESESMOVINV");
            db().Ejecutar("CREATE INDEX MOVINV_CODIGO ON MOVINV (CODIGO, FECHA)");
            db().Ejecutar("UPDATE ESQUEMA_VERSION SET VERSION = 2 WHERE MODULO = 'catalog'");
            Historia("10100001", "Compra", 5, "2024-04-10");
            AplicarEsquema(db(), {EsquemaCatalogo()});
        }
        EXPECT_TRUE(HayIndice(db(), "MOVINV_MES_CODIGO"));
        EXPECT_FALSE(HayIndice(db(), "MOVINV_CODIGO"));
        EXPECT_TRUE(HayIndice(db(), "MovInvHoy_CODIGO")) << "the day's table keeps its index by item";
    }
    EXPECT_EQ(mov.MovimientosInsumo("10100001").size(), 1u);
}

// On a server the indexes of items of the history and of the day hold the item lowered once and
// compared byte by byte: a closing's thousands of movements go in without a case-blind
// comparison at each step. An older server database, whose indexes of those names hold the
// case-blind code, has them made again; either way a read by item in another letter case finds
// the item's movements down the index.
TEST_F(MovimientosPorMes, OnAServerTheIndexHoldsTheItemLoweredOnceInANewAndAnOlderDatabase) {
    if (!db().EnServidor()) GTEST_SKIP() << "SQLite's case-blind column is cheap to compare";
    const auto definicion = [&](const char* indice = "movinv_mes_codigo") {
        return db().Query("SELECT indexdef FROM pg_indexes WHERE schemaname = current_schema() AND indexname = ?", QString::fromLatin1(indice))
            .Texto("indexdef");
    };
    Item("AB100001", "LETRAS", "Materia Prima", 1, 1, 100);
    Historia("AB100001", "Compra", 5, "2024-04-10");
    Historia("ab100001", "Compra", 2, "2024-05-10");
    for (const bool anterior : {false, true}) {
        SCOPED_TRACE(anterior ? "older" : "new");
        if (anterior) {
            db().Ejecutar("DROP INDEX MOVINV_MES_CODIGO");
            db().Ejecutar("CREATE INDEX MOVINV_MES_CODIGO ON MOVINV (" + ConsultasCatalogo::MesMovimiento() + ", CODIGO, FECHA)");
            db().Ejecutar("DROP INDEX MovInvHoy_CODIGO");
            db().Ejecutar("CREATE INDEX MovInvHoy_CODIGO ON MovInvHoy (CODIGO, FECHA)");
            ASSERT_FALSE(definicion().contains("lower(")) << definicion().toStdString();
            ASSERT_FALSE(definicion("movinvhoy_codigo").contains("lower(")) << definicion("movinvhoy_codigo").toStdString();
            db().Ejecutar("UPDATE ESQUEMA_VERSION SET VERSION = 4 WHERE MODULO = 'catalog'");
            AplicarEsquema(db(), {EsquemaCatalogo()});
        }
        for (const char* indice : {"movinv_mes_codigo", "movinvhoy_codigo"}) {
            const QString def = definicion(indice);
            EXPECT_TRUE(def.contains("lower(((codigo)::text COLLATE \"default\")) COLLATE \"C\"")) << def.toStdString();
        }
        const QString porItem = "SELECT SUM(CANTIDAD) AS N FROM MOVINV WHERE " + ConsultasCatalogo::CodigoMovimientoEs(true) + " AND " +
                                ConsultasCatalogo::EnMesesDeMovinv(true);
        EXPECT_EQ(db().Query(porItem, QStringLiteral("Ab100001")).Real("N"), 7.0);
        auto tx = db().Transaccion();
        db().Ejecutar("SET LOCAL enable_seqscan = off");
        const QString plan = PasosDelPlan(db(), porItem, {QStringLiteral("Ab100001")}).join(u'\n');
        EXPECT_TRUE(plan.contains("movinv_mes_codigo") && plan.contains("lower((codigo)::text)")) << plan.toStdString();
    }
    EXPECT_EQ(mov.MovimientosInsumo("aB100001").size(), 2u);
}

// An item's balance read alone is its row of the balances of every item, whatever its history
// holds: movements before and after its count, counts and differences after it, the day's
// movements, codes in another letter case, movements without a date.
TEST_F(MovimientosPorMes, AnItemsBalanceReadAloneIsItsRowOfEveryItemsBalances) {
    Item("10100001", "TOMATE", "Materia Prima", 1, 1, 100);
    Item("10100002", "CEBOLLA", "Materia Prima", 1, 1, 50);
    Item("1010", "CORTO", "Materia Prima", 1, 1, 50);
    Item("AB123", "LETRAS", "Materia Prima", 1, 1, 50);
    Item("10100003", "QUIETO", "Materia Prima", 1, 1, 50);
    UltimoConteo("10100001", "2024-03-01", 10);
    UltimoConteo("AB123", "2024-02-15", 4);
    UltimoConteo("1010", "2024-02-15", 9);
    qint64 otro = 900000;  // IDs far above the counter's
    for (const QString& codigo : {QStringLiteral("10100001"), QStringLiteral("10100002"), QStringLiteral("1010"), QStringLiteral("ab123"),
                                 QStringLiteral("AB123")}) {
        Historia(codigo, "Compra", 5, "2024-02-20");
        Historia(codigo, "Compra", 7, "2024-03-02");
        Historia(codigo, "Registro Inventario", 3, "2024-03-05");
        Historia(codigo, "Faltante", 2, "2024-03-05");
        Historia(codigo, "Sobrante", 1, "2024-04-05");
        Historia(codigo, conceptos::kMovProductoVendido, -4, "2024-04-06");
        ++otro;
        db().Ejecutar("INSERT INTO MOVINV (ID, CODIGO, CONCEPTO, FECHA, CANTIDAD) VALUES (?, ?, 'Compra', NULL, 100)", otro, codigo);
        db().Ejecutar("INSERT INTO MovInvHoy (ID, CODIGO, CONCEPTO, FECHA, CANTIDAD) VALUES (?, ?, 'Compra', '2024-04-07', 0.5)", otro,
                      codigo);
    }
    for (const QString& codigo : {QStringLiteral("10100001"), QStringLiteral("10100002"), QStringLiteral("1010"), QStringLiteral("ab123"),
                                 QStringLiteral("AB123"), QStringLiteral("10100003"), QStringLiteral("77777777")}) {
        SCOPED_TRACE(codigo.toStdString());
        auto todos = db().Query("SELECT Codigo, Saldo FROM SaldoInsumosUltimoCierre WHERE Codigo = ?", codigo);
        auto uno = db().Query(ConsultasCatalogo::SaldoInsumoUltimoCierre(db().EnServidor()), codigo, codigo, codigo);
        ASSERT_EQ(uno.Eof(), todos.Eof());
        if (todos.Eof()) continue;
        EXPECT_EQ(uno.Texto("Codigo"), todos.Texto("Codigo"));
        EXPECT_DOUBLE_EQ(uno.Real("Saldo"), todos.Real("Saldo"));
        uno.MoveNext();
        EXPECT_TRUE(uno.Eof());
    }
    EXPECT_DOUBLE_EQ(mov.getSaldoInsumoUltimoCierre("10100001"), 10 + 7 - 2 + 1 - 4 + 0.5);
}

// The newest count of an item is found in the newest month that holds one, whatever the months
// after it hold; and the older counts keep their order inside a month.
TEST_F(MovimientosPorMes, TheNewestCountIsTheNewestAcrossMonths) {
    Item("10100001", "TOMATE", "Materia Prima", 1, 1, 100);
    Historia("10100001", "Registro Inventario", 4, "2024-01-31");
    Historia("10100001", "Registro Inventario", 6, "2024-03-02");
    Historia("10100001", "Registro Inventario", 7, "2024-03-02");  // a second count of the day: the later one holds
    Historia("10100001", "Compra", 5, "2024-04-10");
    Historia("10100001", "Registro Inventario", 9, "2023-12-31");
    const RegInsumo ultimo = mov.UltimoRegistroInventario("10100001");
    EXPECT_EQ(ultimo.UInvF, QDate(2024, 3, 2));
    EXPECT_DOUBLE_EQ(ultimo.UInvC, 7);
    const RegInsumo hasta = mov.UltimosRegistrosInventario(10100001, QDate(2024, 2, 29));
    EXPECT_EQ(hasta.UInvF, QDate(2023, 12, 31)) << "the one before the newest up to that day";
    auto rs = db().Query(QStringLiteral("SELECT Q.CANTIDAD AS CANTIDAD FROM (%1) Q WHERE Q.CODIGO = '10100001'")
                             .arg(ConsultasCatalogo::CantidadUltimoRegistro(db().EnServidor())));
    ASSERT_FALSE(rs.Eof());
    EXPECT_DOUBLE_EQ(rs.Real("CANTIDAD"), 7);
}

// The reads of one item's movements, made through the screens' own data classes on a history
// whose statistics say three years of a busy station, each go down the index by month and item.
TEST_F(MovimientosPorMes, EveryReadByItemGoesDownTheIndexOfMonthAndItem) {
    Item("10100001", "TOMATE", "Materia Prima", 1, 1, 100);
    Item("10100002", "CEBOLLA", "Materia Prima", 1, 1, 50);
    for (int m = 1; m <= 4; ++m)
        for (const QString& codigo : {QStringLiteral("10100001"), QStringLiteral("10100002")}) {
            const QString dia = QStringLiteral("2024-%1-").arg(m, 2, 10, QLatin1Char('0'));
            Historia(codigo, "Registro Inventario", 10, dia + "01");
            Historia(codigo, "Compra", 5, dia + "10");
            Historia(codigo, conceptos::kMovProductoVendido, -3, dia + "11");
            Historia(codigo, "Faltante", 1, dia + "01");
        }
    UltimoConteo("10100001", "2024-04-01", 10);
    // The server plans by what its tables hold: three years of a thousand other items' movements.
    if (db().EnServidor())
        db().Ejecutar("INSERT INTO MOVINV (ID, CODIGO, NOMBRE, CONCEPTO, FECHA, CANTIDAD) SELECT 100000 + g, CAST(30000000 + g % 1000 AS TEXT), "
                      "'X', 'Producto Vendido', to_char(DATE '2021-01-01' + g / 60, 'YYYY-MM-DD'), 1 FROM generate_series(1, 66000) g");
    db().Ejecutar("ANALYZE");
    auto anotador = std::make_shared<MotorAnotador>(AbrirMotor(ruta(), false));
    {
        clsConnAdmin anotada(anotador, ruta());
        DAO_MovInv m(anotada);
        DAO_Inventar inv(anotada);
        RegInsumo item;
        item.Codigo = "10100001";
        item.Nombre = "TOMATE";
        item.Inventario = 1;
        inv.Kardex(item, QDate(2024, 2, 1), false);
        m.MovimientosInsumo("10100001");
        m.UltimoRegistroInventario("10100001");
        m.MovimientoAsentadoHoy("10100001");
        m.RecalcularEntreConteos(item, QDate(2024, 1, 1));
        m.DiferenciasSinLegalizar(1, QDate(2024, 1, 1), QDate(2024, 5, 1));
        m.ListaInconsistenciasSinLegalizar(1, 2);
        m.InconsistenciasMes(1, 2);
        m.MovimientoDesdeUltimoInventario(1);
        m.ConsumoMateriaPrimaDia(QDate(2024, 3, 11));
        inv.getUsoHoy("10100001");
        inv.getFechaUltimoRegistroSaldo(1);
        m.getSaldoInsumoUltimoCierre("10100001");
        inv.getListaUltimoRegistroRs(1);
        inv.ListaConteo(1);
        m.SumarMovimientosEntreRegistros("10100001", 1, 9, QDate(2024, 2, 1), QDate(2024, 2, 1));
        m.SumarMovimientosEntreRegistros("10100001", 1, 9, QDate(2024, 2, 1), QDate(2024, 3, 1));
        m.ReversarRegistroInventario("10100001");
        DAO_Productos(anotada).InsumosAgotados();
        anotada.Query(QStringLiteral("SELECT Q.CANTIDAD FROM (%1) Q WHERE %2")
                          .arg(ConsultasCatalogo::CantidadUltimoRegistro(db().EnServidor()),
                               ConsultasCatalogo::CodigoMovimientoEs(db().EnServidor(), QStringLiteral("?"), QStringLiteral("Q.CODIGO"))),
                      QStringLiteral("10100001"));
    }
    static const QRegularExpression deMovinv(QStringLiteral("\\bMOVINV(?:\\s+(?:AS\\s+)?([A-Z][A-Z0-9]*))?\\b"));
    const auto revisar = [&] {
        int leidas = 0, delDia = 0;
        for (const auto& [sql, valores] : anotador->lecturas) {
            // On a server the day's movements are read by item down their index of the lowered
            // item, as the history's are: a read that compares the case-blind code walks the day.
            if (db().EnServidor() && sql.contains(QRegularExpression(QStringLiteral("\\bMovInvHoy\\b")))) {
                SCOPED_TRACE(sql.toStdString());
                auto tx = db().Transaccion();
                db().Ejecutar("SET LOCAL enable_seqscan = off");
                const QStringList pasos = PasosDelPlan(db(), sql, valores);
                for (const NodoPlan& n : NodosQueLeen(pasos, QStringLiteral("movinvhoy"))) {
                    bool porItem = false, acotada = false;
                    for (const QString& d : n.detalles) {
                        porItem |= d.contains(QStringLiteral("codigo"));
                        acotada |= d.contains(QStringLiteral("Index Cond")) && d.contains(QStringLiteral("lower((codigo)::text"));
                    }
                    delDia += porItem;
                    EXPECT_TRUE(!porItem || acotada) << n.nodo.toStdString() << "\n" << pasos.join(u'\n').toStdString();
                }
            }
            if (!sql.contains(QRegularExpression(QStringLiteral("\\bMOVINV\\b"))) || !sql.contains(QStringLiteral("CODIGO"))) continue;
            SCOPED_TRACE(sql.toStdString());
            ++leidas;
            // The names MOVINV goes by in the statement: a full read of any of them walks the history.
            QSet<QString> nombres;
            for (auto it = deMovinv.globalMatch(sql); it.hasNext();) {
                const QString alias = it.next().captured(1);
                const bool palabra = QStringList{"WHERE", "UNION", "INNER", "ORDER"}.contains(alias);
                nombres << (alias.isEmpty() || palabra ? QStringLiteral("MOVINV") : alias);
            }
            auto tx = db().Transaccion();
            if (db().EnServidor()) db().Ejecutar("SET LOCAL enable_seqscan = off");
            const QStringList pasos = PasosDelPlan(db(), sql, valores);
            const QString plan = pasos.join(u'\n') + u'\n';
            if (db().EnServidor()) {
                EXPECT_FALSE(plan.contains("Seq Scan on movinv ")) << plan.toStdString();
                EXPECT_TRUE(plan.contains("movinv_mes_codigo")) << plan.toStdString();
                // Each node that reads movements by item seeks the item in each month: an index
                // condition on the item alone walks the whole index down its months.
                for (const NodoPlan& n : NodosQueLeen(pasos, QStringLiteral("movinv"))) {
                    bool porItem = false, acotada = false;
                    for (const QString& d : n.detalles) {
                        porItem |= d.contains(QStringLiteral("codigo"));
                        // Down the month and item, or between two IDs (what was written between two counts).
                        acotada |= d.contains(QStringLiteral("Index Cond")) &&
                                   ((d.contains(QStringLiteral("codigo")) && d.contains(QStringLiteral("substr("))) ||
                                    (d.contains(QStringLiteral("(id > ")) && d.contains(QStringLiteral("(id < "))));
                    }
                    EXPECT_TRUE(!porItem || acotada) << n.nodo.toStdString() << "\n" << plan.toStdString();
                }
            } else {
                for (const QString& n : nombres) EXPECT_FALSE(plan.contains("SCAN " + n + u'\n')) << n.toStdString() << "\n" << plan.toStdString();
                // Down the month and item, or between two IDs (what was written between two counts).
                EXPECT_TRUE(plan.contains("MOVINV_MES_CODIGO (<expr>=? AND CODIGO=?") ||
                            plan.contains("MOVINV_MES_CODIGO (ANY(<expr>) AND CODIGO=?") || plan.contains("MOVINV_ID (ID>? AND ID<?)"))
                    << plan.toStdString();
            }
        }
        EXPECT_GE(leidas, 12);
        if (db().EnServidor()) {
            EXPECT_GE(delDia, 4);
        }
    };
    if (db().EnServidor()) {
        revisar();
        return;
    }
    // SQLite plans each read without statistics of the movements (a new station), and with those
    // of three years, where it may skip down the months by itself.
    for (const bool medida : {false, true}) {
        SCOPED_TRACE(medida ? "with statistics" : "without statistics");
        db().Ejecutar("DELETE FROM sqlite_stat1 WHERE tbl = 'MOVINV'");
        if (medida)
            db().Ejecutar("INSERT INTO sqlite_stat1 (tbl, idx, stat) VALUES ('MOVINV', 'MOVINV_ID', '1900000 1'), "
                          "('MOVINV', 'MOVINV_MES_CODIGO', '1900000 52000 50 1'), ('MOVINV', 'MOVINV_COMPRAS', '8000 1000 15')");
        db().Ejecutar("ANALYZE sqlite_schema");
        revisar();
    }
}

} // namespace
