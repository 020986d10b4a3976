// Unit conversions, the largest factor of a unit with its one-unit memory, and a new recipe
// unit stored with its conversion or not at all.
#include "PruebaCatalogo.h"

#include "base/DAO_XX0100.h"
#include "base/ModuleUtilidades.h"
#include "catalog/DAO_Conversion.h"
#include "catalog/DAO_Inventar.h"
#include "catalog/ListasCatalogoProductos.h"
#include "platform/ErrorBD.h"

namespace {

// Checks how a quantity in one unit becomes another measure, using conversion rows that Fila
// inserts directly so that each test controls the factors and their order. The same table is read
// by DAO_Conversion, by the largest-factor lookup of DAO_Inventar and, through the installed
// catalogue lists, by the recipe units of DAO_XX0100. Those lists are installed globally, so
// TearDown removes them before the next test.
class ConversionTest : public PruebaCatalogo {
protected:
    void TearDown() override {
        InstalarListasCatalogo(nullptr);
        PruebaCatalogo::TearDown();
    }
    void Fila(const QString& unidad, double cantidad, const QString& medida) {
        db().Ejecutar("INSERT INTO conversion (Codigo, unidad, cantidad, medida) VALUES (0, ?, ?, ?)", unidad, cantidad, medida);
    }
    DAO_Conversion dao;
};

TEST_F(ConversionTest, FactorsBetweenAUnitAndAMeasure) {
    // With no conversions stored the list still holds one empty entry, so callers never get a list
    // of size zero here.
    EXPECT_EQ(dao.ListaMedidaInsumosReceta(), QStringList({""}));
    Fila("L", 500, "GRAMOS");
    Fila("L", 16, "CC");
    Fila("BOTELLA", 750, "CC");
    struct Caso { const char* unidad; const char* medida; double cantidad; double esperado; };
    // A known pair multiplies the quantity by its factor, 2 x 500 = 1000. An unknown pair answers
    // 1 whatever the quantity: 7 L to ONZAS gives 1, not 7.
    for (const Caso& c : {Caso{"L", "GRAMOS", 1, 500}, Caso{"L", "GRAMOS", 2, 1000}, Caso{"L", "CC", 1, 16},
                          Caso{"L", "ONZAS", 7, 1}, Caso{"PINTA", "CC", 3, 1}})
        EXPECT_DOUBLE_EQ(dao.conversion(c.unidad, c.medida, c.cantidad), c.esperado) << c.unidad << " " << c.medida;
    EXPECT_EQ(dao.Fundamental("L"), "GRAMOS");
    EXPECT_EQ(dao.Fundamental("BOTELLA"), "CC");
    EXPECT_EQ(dao.Fundamental("PINTA"), "UNIDAD");
    // L has two rows but is listed once, and the names come sorted rather than in the order they
    // were inserted.
    EXPECT_EQ(dao.ListaMedidaInsumosReceta(), QStringList({"BOTELLA", "L"}));
    // A pair registered twice has two rows; the oldest one answers.
    EXPECT_TRUE(dao.registrar_conversion("L", 450, "GRAMOS"));
    EXPECT_EQ(db().Query("SELECT COUNT(*) AS N FROM conversion WHERE unidad = 'L' AND medida = 'GRAMOS'").Entero("N"), 2);
    EXPECT_DOUBLE_EQ(dao.conversion("L", "GRAMOS", 1), 500);
}

TEST_F(ConversionTest, TheLargestFactorIsRememberedForOneUnitAtATime) {
    Fila("LIBRA", 500, "GRAMOS");
    Fila("LIBRA", 0.5, "KILO");
    Fila("CERO", 0, "GRAMOS");
    DAO_Inventar inventar;
    QString unidad = "libra";
    // The largest factor wins, 500 over 0.5, and the caller's variable is rewritten in capitals.
    EXPECT_DOUBLE_EQ(inventar.unidad_fundamental(unidad), 500);
    EXPECT_EQ(unidad, "LIBRA");
    db().Ejecutar("UPDATE conversion SET cantidad = 454 WHERE unidad = 'LIBRA' AND medida = 'GRAMOS'");
    EXPECT_DOUBLE_EQ(inventar.unidad_fundamental(unidad), 500);  // the same unit is not read again
    QString otra = "CERO";
    // A stored factor of zero answers 1, the same as a unit with no rows.
    EXPECT_DOUBLE_EQ(inventar.unidad_fundamental(otra), 1);
    QString ninguna = "PINTA";
    EXPECT_DOUBLE_EQ(inventar.unidad_fundamental(ninguna), 1);
    // Asking for other units displaced LIBRA from the one-unit memory, so it is read again and the
    // changed factor of 454 appears at last.
    EXPECT_DOUBLE_EQ(inventar.unidad_fundamental(unidad), 454);
}

TEST_F(ConversionTest, ARecipeUnitIsStoredWithItsConversionOrNotAtAll) {
    DAO_XX0100 configuracion;
    // Without the catalogue's lists there is nothing to take the conversion.
    EXPECT_FALSE(configuracion.registrar_unidad("taza", 240, "cc"));
    InstalarListasCatalogo(std::make_shared<ListasCatalogoProductos>());
    EXPECT_TRUE(configuracion.registrar_unidad("taza", 240, "cc"));
    EXPECT_EQ(Columna("SELECT DESCRIPCION FROM XX0100 WHERE NOMBRE = 'Medida Insumos Recetas' AND VR = 'MiR'", "DESCRIPCION"),
              QStringList({"TAZA"}));
    EXPECT_DOUBLE_EQ(dao.conversion("TAZA", "CC", 1), 240);
    EXPECT_EQ(configuracion.ListaMedidaInsumosReceta("cc"), QStringList({"TAZA"}));
    // Makes the conversion insert fail, so registering copa throws. The unit list must then still
    // hold TAZA alone: a unit left without its conversion would silently convert with a factor of
    // 1.
    RechazarEscrituras("conversion", "INSERT");
    EXPECT_THROW(configuracion.registrar_unidad("copa", 150, "cc"), plataforma::ErrorBD);
    EXPECT_EQ(Columna("SELECT DESCRIPCION FROM XX0100 WHERE NOMBRE = 'Medida Insumos Recetas'", "DESCRIPCION"), QStringList({"TAZA"}));
}

} // namespace
