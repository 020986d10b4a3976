// The results history's row writer and reader.
#include "PruebaHistoria.h"

#include "base/Esquema.h"
#include "history/DAO_Rvent.h"
#include "history/Dao_ConGen.h"
#include "parties/DAO_Terceros.h"
#include "history/EsquemaHistory.h"

namespace {

class RventTest : public PruebaHistoria {
protected:
    bool HayIndice(const QString& nombre) { return ::HayIndice(db(), nombre); }
};

// A read of one concept takes the index of the concept and the date by its first column, so the
// history keeps no index of the concept alone; a third party's archived rows are indexed by the
// plain text of its id only; the sale numbers' index carries the table and the date of the
// invoice list; the purchases are indexed by date, and by name with all a cost reads of them. A new database never has the old indexes, an older one loses them
// when it is opened, and the concept's rows are still read through an index.
TEST_F(RventTest, TheHistorysIndexesAreTheSameInANewAndInAnOlderDatabase) {
    for (const bool anterior : {false, true}) {
        SCOPED_TRACE(anterior ? "older" : "new");
        if (anterior) {
            db().Ejecutar("CREATE INDEX Rvent_CONCEPTO ON Rvent (CONCEPTO)");
            db().Ejecutar("CREATE INDEX CONGEN_TERCERO ON CONGEN (TERCERO)");
            db().Ejecutar("DROP INDEX CONGEN_FACTURAS_VENTA_MESA");
            db().Ejecutar("DROP INDEX CONGEN_FACTURAS_DIA");
            db().Ejecutar("DROP INDEX CONGEN_COMPRAS_FECHA");
            db().Ejecutar("DROP INDEX CONGEN_COMPRAS");
            db().Ejecutar("CREATE INDEX CONGEN_COMPRAS ON CONGEN (NOMBREPRODUCTO, FECHA, CANTIDAD, VALOR, IMPVR) "
                          "WHERE CONCEPTO = 'Compras y Gastos'");
            db().Ejecutar("CREATE INDEX CONGEN_FACTURAS_VENTA ON CONGEN (length(IDFACTURA), IDFACTURA) WHERE CONCEPTO = 'Ventas'");
            db().Ejecutar("UPDATE ESQUEMA_VERSION SET VERSION = 0 WHERE MODULO = 'history'");
            AplicarEsquema(db(), {EsquemaHistory()});
        }
        EXPECT_FALSE(HayIndice("Rvent_CONCEPTO"));
        EXPECT_FALSE(HayIndice("CONGEN_TERCERO"));
        EXPECT_FALSE(HayIndice("CONGEN_FACTURAS_VENTA")) << "its columns start the one of the invoice list";
        EXPECT_TRUE(HayIndice("CONGEN_FACTURAS_VENTA_MESA"));
        EXPECT_TRUE(HayIndice("CONGEN_FACTURAS_DIA"));
        EXPECT_TRUE(HayIndice("CONGEN_COMPRAS_FECHA")) << "the closing reads the day's purchases by date";
        EXPECT_TRUE(HayIndice("CONGEN_TERCERO_TEXTO"));
        EXPECT_TRUE(HayIndice("Rvent_CONCEPTO_FECHA"));
        EXPECT_TRUE(HayIndice("Rvent_FECHA"));
        // The item costs' read of a name's purchases on a date needs no row of the history.
        if (!db().EnServidor()) {
            QString compras;
            for (auto rs = db().Query("EXPLAIN QUERY PLAN SELECT SUM(VALOR - COALESCE(IMPVR, 0)) AS v, SUM(CANTIDAD) AS q FROM CONGEN "
                                      "WHERE CONCEPTO = 'Compras y Gastos' AND NOMBREPRODUCTO = ? AND FECHA = ?",
                                      QStringLiteral("Tomate"), QStringLiteral("2025-03-01"));
                 !rs.Eof(); rs.MoveNext())
                compras += rs.Texto("detail");
            EXPECT_TRUE(compras.contains("USING COVERING INDEX CONGEN_COMPRAS (")) << compras.toStdString();
        }
    }
    if (db().EnServidor()) return;
    QString plan;
    for (auto rs = db().Query("EXPLAIN QUERY PLAN SELECT NOMBREPRODUCTO FROM Rvent WHERE CONCEPTO = ?", QStringLiteral("Ventas"));
         !rs.Eof(); rs.MoveNext())
        plan += rs.Texto("detail");
    EXPECT_TRUE(plan.contains("USING INDEX Rvent_CONCEPTO_FECHA")) << plan.toStdString();
}

// A year of closed days names no customer on most rows ("0"): the index a third party's rows are
// found by folds the repeats on the server, so it stays a fraction of one entry per row; every
// lookup of a third party's archived rows reads through it on both engines.
TEST_F(RventTest, AThirdPartysArchivedRowsAreFoundThroughACompactIndex) {
    db().Ejecutar("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                  "INSERT INTO CONGEN (IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, CONCEPTO, IDFACTURA, TERCERO) "
                  "SELECT '7', 'Cerveza', -1, 5000, '2024-03-01', 'Ventas', CAST(i / 8 AS TEXT), "
                  "CASE WHEN i % 500 = 0 THEN '12' ELSE '0' END FROM n");
    db().Ejecutar("INSERT INTO CONGEN (NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, CONCEPTO, TERCERO) "
                  "VALUES ('Harina', 2, 9000, '2024-03-02', 'Compras y Gastos', '12')");
    EXPECT_EQ(Dao_ConGen().MovimientosTercero(12).size(), 41u);
    EXPECT_FALSE(DAO_Terceros().UsoTercero(12).isEmpty());
    EXPECT_TRUE(DAO_Terceros().UsoTercero(13).isEmpty());
    EXPECT_EQ(DAO_Terceros().getConsumoClienteRs(12).RecordCount(), 1);
    EXPECT_EQ(Dao_ConGen().getProveedorInsumoRs(12, QDate(2024, 3, 1), QDate(2024, 3, 5)).RecordCount(), 1);
    const char* consultas[] = {
        "SELECT FECHA, CONCEPTO, VALOR FROM CONGEN WHERE (TERCERO || '') = ? ORDER BY FECHA, IDCOMANDA",
        "SELECT 1 FROM CONGEN WHERE (TERCERO || '') = ? LIMIT 1",
        "SELECT NOMBREPRODUCTO FROM CONGEN WHERE CONCEPTO = 'Ventas' AND (TERCERO || '') = ? AND COALESCE(USUARIO, '') <> 'X'",
    };
    if (db().EnServidor()) {
        db().Ejecutar("ANALYZE CONGEN");
        const long long bytes = db().Query("SELECT SUM(pg_relation_size(i.indexrelid)) AS n FROM pg_index i "
                                           "WHERE i.indrelid = 'congen'::regclass AND pg_get_indexdef(i.indexrelid) ILIKE '%tercero%'")
                                    .Entero("n");
        EXPECT_LT(bytes, 200 * 1024) << "20,000 rows, two values";
    }
    for (const char* sql : consultas) {
        SCOPED_TRACE(sql);
        const QString plan = PasosDelPlan(db(), QString::fromUtf8(sql), {QStringLiteral("12")}).join(u'\n');
        EXPECT_TRUE(plan.contains("congen_tercero_texto", Qt::CaseInsensitive)) << plan.toStdString();
    }
}

TEST_F(RventTest, ARowIsDatedWithTheWorkingDateAndAnEmptyNameIsOneBlank) {
    DAO_Rvent dao;
    RegMovimientoRvent mov = DAO_Rvent::MovimientoVacio();
    mov.Concepto = "Clasificacion Ventas";
    mov.Cantidad = -3;
    mov.Valor = Moneda::DesdeUnidades(12345678);
    mov.SubTotal = Moneda(1000);
    mov.Fecha = QDate(2020, 1, 1);  // not used: the working date is
    mov.Costo = Moneda(9);           // not used
    mov.Tercero = "o'ñ";             // not used
    mov.Codigo = "C'1";
    EnElCierre(db(), [&] {
        dao.RegistrarMovimiento(mov, 47.2);
        mov.NombreProducto = "Cerveza d'Ñ";
        dao.RegistrarMovimiento(mov, 1);
    });
    const auto v = dao.ListaMovimientos();
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].NombreProducto, " ");
    EXPECT_EQ(v[1].NombreProducto, "Cerveza d'Ñ");
    for (const auto& m : v) {
        EXPECT_EQ(m.Fecha, QDate(2024, 3, 4));
        EXPECT_EQ(m.Hora, "10:30:00");
        EXPECT_EQ(m.Concepto, "Clasificacion Ventas");
        EXPECT_EQ(m.Cantidad, -3);
        EXPECT_EQ(m.Valor, Moneda::DesdeUnidades(12345678));
        EXPECT_EQ(m.SubTotal, Moneda(1000));
        EXPECT_EQ(m.Costo, Moneda(0));
        EXPECT_EQ(m.Tercero, "");
        EXPECT_EQ(m.Codigo, "C'1");
    }
    EXPECT_EQ(db().Query("SELECT ITEM FROM Rvent ORDER BY ID").Real("ITEM"), 47.2);
}

TEST_F(RventTest, TheListOfAnEmptyTableHasNoRecordAndNullsReadAsTheirDefaults) {
    DAO_Rvent dao;
    auto v = dao.ListaMovimientos();
    EXPECT_TRUE(v.empty());
    db().Ejecutar("INSERT INTO Rvent (CONCEPTO, NOMBREPRODUCTO, FECHA) VALUES ('Ocupacion', 'Comensales Hoy', '2024-03-01')");
    v = dao.ListaMovimientos();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_GT(v[0].Id, 0);
    EXPECT_EQ(v[0].Codigo, "0");
    EXPECT_EQ(v[0].Hora, "");
    EXPECT_EQ(v[0].Tercero, "");
}

} // namespace
