// A new database has what a first start needs; reopening an older one adds what is missing.
#include "fixtures/Fixtures.h"

#include "app/EsquemaCompleto.h"
#include "base/Esquema.h"

namespace {

using plataforma::TipoColumna;

TEST_F(PruebaConBase, NewDatabaseHasTheControlRowOfTodayWithCountersAtOne) {
    auto rs = db().Query("SELECT * FROM Comandas WHERE NOMBREPRODUCTO = ?", "Registro de Control");
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Fecha("FECHA"), QDate(2024, 3, 5));
    EXPECT_EQ(rs.Entero("CANTIDAD"), 1);
    EXPECT_EQ(rs.Entero("IDFACTURA"), 1);
}

TEST_F(PruebaConBase, ReapplyingTheSchemaSeedsNothingTwice) {
    AplicarEsquema(db(), EsquemaCompleto());
    EXPECT_EQ(db().Query("SELECT COUNT(*) AS N FROM Comandas").Entero("N"), 1);
}

TEST_F(PruebaConBase, DeclaredColumnsAreAddedAndMigrationsRunOnce) {
    int corridas = 0;
    ModuloEsquema m;
    m.nombre = "prueba";
    m.tablas.push_back({"NUEVA", {{"ID", TipoColumna::Clave, {}}, {"A", TipoColumna::Texto, {}}}, nullptr, {}});
    AplicarEsquema(db(), {m});
    db().comando("INSERT INTO NUEVA (A) VALUES ('x')");

    m.tablas[0].columnas.push_back({"B", TipoColumna::Real, "7"});
    m.migraciones.push_back({1, "rellenar", [&](clsConnAdmin& c) { ++corridas; c.Ejecutar("UPDATE NUEVA SET B = 8"); }});
    AplicarEsquema(db(), {m});
    AplicarEsquema(db(), {m});
    EXPECT_EQ(corridas, 1);
    EXPECT_DOUBLE_EQ(db().Query("SELECT B FROM NUEVA").Real("B"), 8.0);
}

TEST_F(PruebaConBase, AFailingMigrationLeavesTheDatabaseAsItWas) {
    ModuloEsquema m;
    m.nombre = "rota";
    m.tablas.push_back({"OTRA", {{"ID", TipoColumna::Clave, {}}}, nullptr, {}});
    AplicarEsquema(db(), {m});
    m.tablas.push_back({"TERCERA", {{"ID", TipoColumna::Clave, {}}}, nullptr, {}});
    m.migraciones.push_back({1, "falla", [](clsConnAdmin& c) { c.Ejecutar("UPDATE NO_EXISTE SET X = 1"); }});
    EXPECT_ANY_THROW(AplicarEsquema(db(), {m}));
    EXPECT_FALSE(db().TableExists("TERCERA"));
}

} // namespace
