// The results history's row writer and reader.
#include "PruebaHistoria.h"

#include "base/Esquema.h"
#include "history/DAO_Rvent.h"
#include "history/EsquemaHistory.h"

namespace {

class RventTest : public PruebaHistoria {
protected:
    bool HayIndice(const QString& nombre) {
        const QString sql = db().EnServidor() ? QStringLiteral("SELECT 1 FROM pg_indexes WHERE LOWER(indexname) = LOWER(?)")
                                              : QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND LOWER(name) = LOWER(?)");
        return !db().Query(sql, nombre).Eof();
    }
};

// A read of one concept takes the index of the concept and the date by its first column, so the
// history keeps no index of the concept alone: a new database never has it, an older one loses it
// when it is opened, and the concept's rows are still read through an index.
TEST_F(RventTest, TheConceptIsIndexedOnceWithItsDateInANewAndInAnOlderDatabase) {
    for (const bool anterior : {false, true}) {
        SCOPED_TRACE(anterior ? "older" : "new");
        if (anterior) {
            db().Ejecutar("CREATE INDEX Rvent_CONCEPTO ON Rvent (CONCEPTO)");
            db().Ejecutar("UPDATE ESQUEMA_VERSION SET VERSION = 0 WHERE MODULO = 'history'");
            AplicarEsquema(db(), {EsquemaHistory()});
        }
        EXPECT_FALSE(HayIndice("Rvent_CONCEPTO"));
        EXPECT_TRUE(HayIndice("Rvent_CONCEPTO_FECHA"));
        EXPECT_TRUE(HayIndice("Rvent_FECHA"));
    }
    if (db().EnServidor()) return;
    QString plan;
    for (auto rs = db().Query("EXPLAIN QUERY PLAN SELECT NOMBREPRODUCTO FROM Rvent WHERE CONCEPTO = ?", QStringLiteral("Ventas"));
         !rs.Eof(); rs.MoveNext())
        plan += rs.Texto("detail");
    EXPECT_TRUE(plan.contains("USING INDEX Rvent_CONCEPTO_FECHA")) << plan.toStdString();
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
    dao.RegistrarMovimiento(mov, 47.2);
    mov.NombreProducto = "Cerveza d'Ñ";
    dao.RegistrarMovimiento(mov, 1);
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

TEST_F(RventTest, TheListOfAnEmptyTableHasOneEmptyRecordAndNullsReadAsTheirDefaults) {
    DAO_Rvent dao;
    auto v = dao.ListaMovimientos();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].Id, 0);
    EXPECT_TRUE(v[0].Concepto.isEmpty());
    db().Ejecutar("INSERT INTO Rvent (CONCEPTO, NOMBREPRODUCTO, FECHA) VALUES ('Ocupacion', 'Comensales Hoy', '2024-03-01')");
    v = dao.ListaMovimientos();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_GT(v[0].Id, 0);
    EXPECT_EQ(v[0].Codigo, "0");
    EXPECT_EQ(v[0].Hora, "");
    EXPECT_EQ(v[0].Tercero, "");
}

} // namespace
