// The accompaniment lists of the order tickets and of the day's outputs.
#include "PruebaAuditoria.h"

#include "orders/DAO_Acompanamientos.h"

namespace {

using ListasAcompanamientosTest = PruebaAuditoria;

TEST_F(ListasAcompanamientosTest, TheTicketOfAnAreaListsWhatItPreparesForOtherAreasLines) {
    // Fries are made at the fryer (two products share the name), salad in the kitchen, the
    // sauce is no sale product at all.
    Producto("31", "Papas a la francesa", "FREIDORA");
    Producto("310", "Papas a la francesa", "FREIDORA");
    Producto("32", "Ensalada", "COCINA");
    const qint64 local = Linea("7", "500", "HAMBURGUESA", -1);
    const qint64 remota = Linea("7", "500", "HAMBURGUESA", -2, "COCINA", "C");
    const qint64 otraMesa = Linea("8", "500", "HAMBURGUESA", -1);
    const qint64 impresa = Linea("7", "500", "HAMBURGUESA", -1, "COCINA", " ");
    Acompanamiento(local, 31, "Papas a la francesa", 0.5);
    Acompanamiento(local, 32, "Ensalada", 1);
    Acompanamiento(local, 33, "Salsa de ajo", 0.1);
    Acompanamiento(remota, 31, "Papas a la francesa", 1);
    Acompanamiento(otraMesa, 31, "Papas a la francesa", 0.5);
    Acompanamiento(impresa, 31, "Papas a la francesa", 0.5);
    const QString l = QString::number(local), r = QString::number(remota);
    const QString detalle = "|Pedro|HAMBURGUESA|Acompañante de \r\nHAMBURGUESA";
    struct Caso {
        const char* nombre;
        QString area;
        bool todas, remoto;
        QStringList esperado;
    };
    const std::vector<Caso> casos = {
        {"the fryer", "FREIDORA", false, false, {l + "|0|Papas a la francesa|0.5" + detalle}},
        {"the kitchen prepares the line itself", "COCINA", false, false, {}},
        {"remote lines", "FREIDORA", false, true, {r + "|0|Papas a la francesa|1" + detalle}},
        {"every area", "", true, false,
         {l + "|0|Papas a la francesa|0.5" + detalle, l + "|0|Ensalada|1" + detalle, l + "|0|Salsa de ajo|0.1" + detalle}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(Textos(DAO_Acompanamientos().getListaImpresion("7", 0, c.area, c.todas, c.remoto)), c.esperado);
    }
}

// A product and an accompaniment of the same code, name and total are both counted; the
// accompaniments of lines that left the day (closed days, deletions, courtesies) are not.
TEST_F(ListasAcompanamientosTest, TheDaysOutputsAddProductsAndAccompanimentsOfTheDaysSales) {
    const qint64 a = Linea("7", "500", "HAMBURGUESA", -2);
    const qint64 b = Linea("9", "500", "HAMBURGUESA", -1);
    Linea("9", "31", "Papas a la francesa", -1);
    Linea("9", "0", "Valor recibido ventas", 5000, "", "", "Caja Recibido");
    Acompanamiento(a, 31, "Papas a la francesa", 0.5);
    Acompanamiento(b, 31, "Papas a la francesa", 0.5);
    Acompanamiento(b, 32, "Ensalada", 1);
    Acompanamiento(b + 100, 32, "Ensalada", 4);
    EXPECT_EQ(Textos(DAO_Acompanamientos().getConsolidadoVentas()),
              QStringList({"0|32|Ensalada|1|||", "0|500|HAMBURGUESA|3|||", "0|31|Papas a la francesa|2|||"}));
    db().Ejecutar("DELETE FROM Comandas WHERE CONCEPTO <> 'Registro de Control' AND NOMBREPRODUCTO <> 'Registro de Control'");
    EXPECT_TRUE(DAO_Acompanamientos().getConsolidadoVentas().empty());
}

} // namespace
