// What the program takes from the catalogue at start-up: the sellable products, the lists of
// the common combo boxes and price list, and the product count behind "Punto de Venta".
#include "PruebaCatalogo.h"

#include "app/Servicios.h"
#include "base/ModuleUtilidades.h"
#include "base/utilidades.h"
#include "catalog/ServiciosInventario.h"
#include "history/HistoriaInventarioRvent.h"

#include <QComboBox>
#include <QTableWidget>

namespace {

class ArranqueCatalogoTest : public PruebaCatalogo {
protected:
    void TearDown() override {
        InstalarListasCatalogo(nullptr);
        InstalarHistoriaInventario(nullptr);
        PruebaCatalogo::TearDown();
    }
};

TEST_F(ArranqueCatalogoTest, StartUpLoadsTheSellableProductsAndTheCataloguesLists) {
    Producto("1", "TINTO", 1500, "BEBIDAS CALIENTES", "BAR");
    Producto("2", "ALMUERZO", 14000, "PLATOS", "COCINA");
    Producto("3", "CORTESIA", 0, "PLATOS", "COCINA");
    CargarCatalogo();
    QStringList nombres;
    for (const RegProducto& p : ProductosCargados()) nombres << p.NombreProducto;
    EXPECT_EQ(nombres, QStringList({"ALMUERZO", "TINTO"}));
    QComboBox areas, categorias;
    ModuleUtilidades::CargarComboNegocios(&areas);
    ModuleUtilidades::CargarComboCategorias(&categorias);
    EXPECT_EQ(areas.count(), 2);
    EXPECT_EQ(areas.itemText(0), "BAR");
    EXPECT_EQ(categorias.count(), 2);
    EXPECT_EQ(categorias.itemText(1), "PLATOS");
    QTableWidget grilla;
    utilidades().CargarListaProductoprecioII({}, &grilla);
    EXPECT_EQ(grilla.rowCount(), 3);
    // Stock reads the results history through the history's own reader.
    EXPECT_NE(dynamic_cast<HistoriaInventarioRvent*>(HistoriaDeInventario()), nullptr);
}

TEST_F(ArranqueCatalogoTest, TheStartScreenCountsTheRegisteredProducts) {
    const auto servicios = ServiciosInicio();
    ASSERT_TRUE(servicios.cantidadProductos);
    EXPECT_EQ(servicios.cantidadProductos(), 0);
    Producto("1", "*", 0);
    Producto("2", "TINTO", 1500);
    EXPECT_EQ(servicios.cantidadProductos(), 1);
}

} // namespace
