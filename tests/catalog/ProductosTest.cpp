// Reading one product: the day's price over the week, the tax contained in the price under
// each regime, a product whose tax row is missing, its classification, bar codes and names.
#include "PruebaCatalogo.h"

#include "catalog/DAO_Productos.h"

namespace {

class ProductosTest : public PruebaCatalogo {
protected:
    DAO_Productos dao;
};

TEST_F(ProductosTest, TheDaysPriceFollowsTheWeekdayOfTheWorkingDateAndNeverTheSpecialPrices) {
    Producto("10100001", "LIMONADA", 10000);
    db().Ejecutar("UPDATE PRODUCTOS SET Precio1 = 7000, Precio2 = 0, Precio3 = 9000, Precio4 = 11000, Precio5 = NULL, "
                  "Precio6 = 12000, Precio7 = 13000, Precio8 = 1, Precio9 = 2");
    struct Caso { QDate dia; int precio; };
    const std::vector<Caso> casos = {
        {QDate(2024, 3, 3), 7000},   // Sunday
        {QDate(2024, 3, 4), 10000},  // Monday, price 0: the unit price
        {QDate(2024, 3, 5), 9000},   {QDate(2024, 3, 6), 11000},
        {QDate(2024, 3, 7), 10000},  // Thursday, no price: the unit price
        {QDate(2024, 3, 8), 12000},  {QDate(2024, 3, 9), 13000},
    };
    for (const Caso& c : casos) {
        Estado().FechaSistema = c.dia;
        const RegProducto p = dao.getProducto(10100001LL);
        EXPECT_EQ(p.PrecioDia, Moneda(c.precio)) << c.dia.toString().toStdString();
        EXPECT_EQ(p.Precios[7], Moneda(1));
        EXPECT_EQ(p.Precios[8], Moneda(2));
        const auto venta = dao.getProductosVenta();
        ASSERT_EQ(venta.size(), 1u);
        EXPECT_EQ(venta[0].PrecioDia, Moneda(c.precio)) << c.dia.toString().toStdString();
    }
}

TEST_F(ProductosTest, TaxContainedInThePriceUnderEachRegime) {
    Impuesto(0, "Ninguno", "0");
    Impuesto(1, "IVA 16", "16");
    Impuesto(2, "IVA 19", "19");
    Producto("10100001", "AGUA", 11600, "BEBIDAS", "BAR", 1, 5);
    Producto("10100002", "CERVEZA", 11900, "BEBIDAS", "BAR", 2);
    Producto("10100003", "PAN", 5000, "PANADERIA", "COCINA", 0, 300);
    // Wednesday's beer costs more, and so does the tax it carries.
    db().Ejecutar("UPDATE PRODUCTOS SET Precio4 = 23800 WHERE CodigoAB = '10100002'");
    struct Caso { const char* regimen; const char* codigo; int impVr; const char* nombre; int impVrVenta; };
    const std::vector<Caso> casos = {
        {"Comun", "10100001", 1600, "IVA 16", 1600},
        {"Comun", "10100002", 1900, "IVA 19", 3800},
        {"Comun", "10100003", 300, "Ninguno", 300},  // no rate: the product's own amount
        // Under any other regime, an unnamed one too, a configured tax is never dropped.
        {"Simplificado", "10100001", 1600, "IVA 16", 1600},
        {"comun", "10100002", 1900, "IVA 19", 3800},
        {"", "10100002", 1900, "IVA 19", 3800},
        {"Simplificado", "10100003", 0, "", 0},  // no rate: nothing to carry
    };
    for (const Caso& c : casos) {
        Estado().Regimen = c.regimen;
        const RegProducto p = dao.getProducto(c.codigo);
        EXPECT_EQ(p.ImpVr, Moneda(c.impVr)) << c.regimen << " " << c.codigo;
        EXPECT_EQ(p.NombreImpuesto, c.nombre) << c.regimen << " " << c.codigo;
        EXPECT_EQ(dao.getProductoNombre(p.NombreProducto).ImpVr, Moneda(c.impVr)) << c.regimen << " " << c.codigo;
        bool visto = false;
        for (const RegProducto& v : dao.getProductosVenta())
            if (v.CodigoAB == p.CodigoAB) {
                visto = true;
                EXPECT_EQ(v.ImpVrVenta, Moneda(c.impVrVenta)) << c.regimen << " " << c.codigo;
                EXPECT_EQ(v.NombreImpuesto, c.nombre);
            }
        EXPECT_TRUE(visto) << c.regimen << " " << c.codigo;
    }
}

TEST_F(ProductosTest, AProductWhoseTaxRowIsMissingIsFoundByEveryLookupButNotSold) {
    Estado().Regimen = "Comun";
    Impuesto(1, "IVA 19", "19");
    Producto("10100001", "GASEOSA", 3000, "BEBIDAS", "BAR", 7, 150);
    db().Ejecutar("UPDATE PRODUCTOS SET CodigoBarras = '7701234' WHERE CodigoAB = '10100001'");
    const RegProducto porCodigo = dao.getProducto(10100001LL);
    EXPECT_EQ(porCodigo.NombreProducto, "GASEOSA");
    EXPECT_EQ(porCodigo.ImpX, 7);
    EXPECT_EQ(porCodigo.ImpVr, Moneda(150));
    EXPECT_EQ(porCodigo.NombreImpuesto, "");
    EXPECT_EQ(dao.getCodigoBarras("7701234").CodigoAB, 10100001);
    EXPECT_EQ(dao.getProductoNombre("gaseosa").NombreProducto, "GASEOSA");
    auto rs = dao.getProductoRs(10100001LL);
    EXPECT_EQ(rs.RecordCount(), 1);
    const int columnasProducto = static_cast<int>(db().motor().columnasDeTabla("PRODUCTOS").size());
    EXPECT_EQ(rs.FieldCount(), columnasProducto + static_cast<int>(db().motor().columnasDeTabla("XX0100").size()));
    EXPECT_TRUE(rs.EsNulo("DESCRIPCION"));
    // The sale screens still leave it out.
    const auto venta = dao.getProductosVenta();
    ASSERT_EQ(venta.size(), 1u);
    EXPECT_EQ(venta[0].NombreProducto, "");
}

TEST_F(ProductosTest, LookupsByNameCodeAndBarCode) {
    Producto("10100001", "JUGO D'LUIGI", 4000, QVariant(), "BAR", QVariant());
    Producto("10100002", "TINTO", 1500);
    Producto("10100003", "CAFE", 1800);
    db().Ejecutar("UPDATE PRODUCTOS SET CodigoBarras = '555' WHERE CodigoAB IN ('10100002', '10100003')");
    // A missing tax kind reads as 1 by code and as 0 by name.
    EXPECT_EQ(dao.getProducto("10100001").ImpX, 1);
    const RegProducto porNombre = dao.getProductoNombre("JUGO D'LUIGI");
    EXPECT_EQ(porNombre.CodigoAB, 10100001);
    EXPECT_EQ(porNombre.ImpX, 0);
    EXPECT_EQ(porNombre.PrecioDia, Moneda());  // the name lookup reads no prices
    // A bar code shared by two products gives the lowest code.
    EXPECT_EQ(dao.getCodigoBarras("555").NombreProducto, "TINTO");
    EXPECT_EQ(dao.getCodigoBarras("556").NombreProducto, "");
    EXPECT_EQ(dao.getProducto("99999999").NombreProducto, "");
    EXPECT_EQ(dao.getProducto("99999999").CodigoAB, 0);
}

// A product outside every classification group reads normally; only a code that cannot carry a
// group at all (not a number, shorter than the group prefix) is marked as a codification fault.
TEST_F(ProductosTest, ClassificationComesFromThePrefixAndOnlyABadCodeIsReported) {
    db().Ejecutar("DELETE FROM PuAb");  // a classification of its own, not a new database's
    db().Ejecutar("INSERT INTO PuAb (Codigo, Nombre) VALUES ('1010', 'BEBIDAS FRIAS'), ('1011', 'CALIENTES')");
    struct Caso {
        const char* codigo;
        qint64 clasificacion;
        const char* nombreClasificacion;
        bool aviso;
    };
    const std::vector<Caso> casos{
        {"10100001", 1010, "BEBIDAS FRIAS", false},
        {"20200001", 0, "", false},   // no group for its prefix: normal on a fresh catalogue
        {"1011", 1011, "CALIENTES", false},
        {"A1010001", 0, "", true},    // not a number
        {"101", 0, "", true},         // shorter than the prefix
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        Producto(c.codigo, QStringLiteral("PRODUCTO %1").arg(++n), 3000);
        respondedor().registros.clear();
        const RegProducto p = dao.getProducto(QString::fromLatin1(c.codigo));
        EXPECT_EQ(p.NombreProducto, QStringLiteral("PRODUCTO %1").arg(n));
        EXPECT_EQ(p.CodigoClasificacion, c.clasificacion);
        EXPECT_EQ(p.NombreClasificacion, QString::fromUtf8(c.nombreClasificacion));
        EXPECT_EQ(p.CodigoMalFormado, c.aviso);
        // The record carries the fault; the data class shows nothing.
        EXPECT_TRUE(respondedor().registros.empty());
    }
}

} // namespace
