// Crosstabs and period quantities of the results history: month edges, a leap February, the
// 31st, empty months, preparation areas, purchases against expenses, exact money, bound names.
#include "PruebaEstadisticas.h"

#include "app/Servicios.h"
#include "base/FuentesListas.h"
#include "history/DAO_Rvent.h"
#include "history/HistorialUnidadesRvent.h"

namespace {

class CrucesRvent : public PruebaEstadisticas {
protected:
    void SetUp() override {
        PruebaEstadisticas::SetUp();
        // Sales around the end of January and of a leap February, and on the 31st of March.
        Rvent("Ventas", "Cerveza", 2, 10000, "2024-01-31");
        Rvent("Ventas", "Cerveza", 1, 5000, "2024-02-01");
        Rvent("Ventas", "Cerveza", 3, 15000, "2024-02-29");
        Rvent("Ventas", "Cerveza", 1.5, 7500, "2024-02-29");
        Rvent("Ventas", "Agua", 4, 8000, "2024-02-29");
        Rvent("Ventas", "Agua", 1, 2000, "2024-03-01");
        Rvent("Ventas", "Vino", 1, 60000, "2024-03-31");
        Rvent("Venta Diaria", "Total Ventas", 0, 99999, "2024-02-15");  // another concept
    }
};

TEST_F(CrucesRvent, UnitsPerProductAndDayKeepToTheMonthAndItsDays) {
    struct Caso {
        int mes, anio;
        QStringList esperado;
    };
    const std::vector<Caso> casos = {
        {1, 2024, {"NombreProducto|total|31", "Cerveza|2|2"}},
        // A leap February: the 29th is its own column, the 1st of March is not there.
        {2, 2024, {"NombreProducto|total|01|29", "Agua|4|-|4", "Cerveza|5.5|1|4.5"}},
        // A product sold only on the 31st.
        {3, 2024, {"NombreProducto|total|01|31", "Agua|1|1|-", "Vino|1|-|1"}},
        // An empty month, and a month that is none ("Todos" of the sales box).
        {4, 2024, {"NombreProducto|total"}},
        {13, 2024, {"NombreProducto|total"}},
        {2, 2023, {"NombreProducto|total"}},
    };
    DAO_Rvent r(db());
    for (const Caso& c : casos) {
        auto rs = r.UnidadesVendidasProductoMes(c.mes, c.anio, {});
        EXPECT_EQ(Texto(rs), c.esperado) << c.mes << "/" << c.anio;
    }
}

TEST_F(CrucesRvent, ValuesAreExactSumsAndAnAreaKeepsItsProductsOnce) {
    Rvent("Ventas", "Cerveza", 1, 0.1, "2024-02-10");
    Rvent("Ventas", "Cerveza", 1, 0.2, "2024-02-10");
    Producto("201", "Cerveza", "Bar");
    Producto("202", "Cerveza", "Bar");  // two catalogue rows of one name
    Producto("101", "Agua", "Cocina D'Lujo");
    DAO_Rvent r(db());
    auto todos = r.ValorVendidasProductoMes(2, 2024, {});
    EXPECT_EQ(Texto(todos), QStringList({"NombreProducto|total|01|10|29", "Agua|8000|-|-|8000", "Cerveza|27500.3|5000|0.3|22500"}));
    auto bar = r.ValorVendidasProductoMes(2, 2024, "Bar");
    EXPECT_EQ(Texto(bar), QStringList({"NombreProducto|total|01|10|29", "Cerveza|27500.3|5000|0.3|22500"}));
    // The area's name reaches the engine as a value, quote and all.
    auto cocina = r.UnidadesVendidasProductoMes(2, 2024, "Cocina D'Lujo");
    EXPECT_EQ(Texto(cocina), QStringList({"NombreProducto|total|29", "Agua|4|4"}));
}

TEST_F(CrucesRvent, UnitsPerHourOfAClosedDayCountCatalogueProductsOnly) {
    Producto("201", "Cerveza", "Bar");
    Producto("101", "Bandeja", "Cocina");
    const auto linea = [&](const char* nombre, double cantidad, const char* hora, const char* fecha = "2024-03-04") {
        db().Ejecutar(QStringLiteral("INSERT INTO CONGEN (IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, HORA, CONCEPTO) "
                                     "VALUES ('7', ?, ?, 1000, ?, ?, 'Ventas')"),
                      QString(nombre), cantidad, QString(fecha), QString(hora));
    };
    linea("Cerveza", 2, "09:15:00");
    linea("Cerveza", 1, "09:59:59");
    linea("Cerveza", 3, "21:00:00");
    linea("Bandeja", 1, "13:30:00");
    linea("Fuera de carta", 5, "13:00:00");
    linea("Cerveza", 9, "10:00:00", "2024-03-05");
    DAO_Rvent r(db());
    auto dia = r.UnidadesVendidasProductoDia(QDate(2024, 3, 4), {});
    EXPECT_EQ(Texto(dia), QStringList({"NombreProducto|total|09 Hrs|13 Hrs|21 Hrs", "Bandeja|1|-|1|-", "Cerveza|6|3|-|3"}));
    auto bar = r.UnidadesVendidasProductoDia(QDate(2024, 3, 4), "Bar");
    EXPECT_EQ(Texto(bar), QStringList({"NombreProducto|total|09 Hrs|21 Hrs", "Cerveza|6|3|3"}));

    // The list loaders of the utilities read the same history once it is installed.
    RegistrarServiciosBase();
    ASSERT_NE(HistorialDeUnidades(), nullptr);
    auto instalado = HistorialDeUnidades()->UnidadesVendidasProductoDia(QDate(2024, 3, 4), "Bar");
    EXPECT_EQ(Texto(instalado), Texto(bar));
    InstalarHistorialUnidades(nullptr);
}

class SalidasRvent : public PruebaEstadisticas {
protected:
    void SetUp() override {
        PruebaEstadisticas::SetUp();
        // Tomato bought on the purchases account and also charged to an expense account; soap
        // an expense without account.
        Rvent("Compras y Gastos", "TOMATE", 10, 20000.5, "2024-02-03", "10100001", "620501001");
        Rvent("Compras y Gastos", "TOMATE", 2, 4000, "2024-02-29", "10100001", "519595001");
        Rvent("Compras y Gastos", "TOMATE", 5, 9000, "2024-11-30", "10100001", "620501001");
        Rvent("Compras y Gastos", "JABON", 1, 3500, "2024-02-03", "30100001");
        Rvent("Compras y Gastos", "TOMATE", 7, 7000, "2023-12-31", "10100001", "620501001");  // the year before
        // A day closed before the payment split had a concept of its own: the same money again
        // by kind, with no item code. Read once, by item.
        Rvent("Compras y Gastos", "Crédito", 10, 20000.5, "2024-02-03");
        Rvent("Compras y Gastos", "Efectivo", 1, 3500, "2024-02-03");
        db().Ejecutar("INSERT INTO INVENTAR (CODIGO, NOMBRE, FILTRO) VALUES (10100001, 'TOMATE', 3)");
        db().Ejecutar("INSERT INTO INVENTAR (CODIGO, NOMBRE, FILTRO) VALUES (30100001, 'JABON', 4)");
    }
};

// A stock item bought on a day closed before the account was kept with the row is still a
// purchase; the rows a closing writes now carry the account.
TEST_F(SalidasRvent, ARawMaterialWithoutAccountIsAPurchase) {
    db().Ejecutar("INSERT INTO INSUMOS (CODIGO, NOMBRE, CATEGORIA, MEDIDA) VALUES ('10200001', 'PAPA', 'Materia Prima', 'Unidad')");
    Rvent("Compras y Gastos", "PAPA", 4, 8000, "2024-02-10", "10200001");
    DAO_Rvent r(db());
    auto rs = r.getValorCompraGastosMes(2024, 2, 0);
    EXPECT_EQ(Texto(rs), QStringList({"NombreProducto|Tipo|total|03|10|29", "JABON|Gasto|3500|3500|-|-", "PAPA|Compra|8000|-|8000|-",
                                      "TOMATE|Compra|20000.5|20000.5|-|-", "TOMATE|Gasto|4000|-|-|4000"}));
}

TEST_F(SalidasRvent, PurchasesAndExpensesByDayOrMonthKindAndGroup) {
    using Miembro = plataforma::Recordset (DAO_Rvent::*)(int, int, int);
    const QString meses = "|Ene|Feb|Mar|Abr|May|Jun|Jul|Ago|Sep|Oct|Nov|Dic";
    struct Caso {
        const char* nombre;
        Miembro m;
        int mes, filtro;
        QStringList esperado;
    };
    const std::vector<Caso> casos = {
        {"units bought in February", &DAO_Rvent::getUnidadesCompradasMes, 2, 0, {"NombreProducto|total|03", "TOMATE|10|10"}},
        {"values bought in February", &DAO_Rvent::getValorComprasMes, 2, 0, {"NombreProducto|total|03", "TOMATE|20000.5|20000.5"}},
        // An expense without an account is still an expense.
        {"units spent in February", &DAO_Rvent::getUnidadesGastosMes, 2, 0, {"NombreProducto|total|03|29", "JABON|1|1|-", "TOMATE|2|-|2"}},
        {"values spent, group 4", &DAO_Rvent::getValorGastosMes, 2, 4, {"NombreProducto|total|03", "JABON|3500|3500"}},
        // The whole year: always twelve month columns.
        {"units bought in the year", &DAO_Rvent::getUnidadesCompradasMes, 0, 0,
         {"NombreProducto|total" + meses, "TOMATE|15|-|10|-|-|-|-|-|-|-|-|5|-"}},
        {"empty year of group 9", &DAO_Rvent::getValorComprasMes, 0, 9, {"NombreProducto|total" + meses}},
        // Both kinds: one item twice, once per kind.
        {"both kinds in February", &DAO_Rvent::getUnidadesComprasGastosMes, 2, 0,
         {"NombreProducto|Tipo|total|03|29", "JABON|Gasto|1|1|-", "TOMATE|Compra|10|10|-", "TOMATE|Gasto|2|-|2"}},
        {"both kinds valued, group 3, year", &DAO_Rvent::getValorCompraGastosMes, 0, 3,
         {"NombreProducto|Tipo|total" + meses, "TOMATE|Compra|29000.5|-|20000.5|-|-|-|-|-|-|-|-|9000|-",
          "TOMATE|Gasto|4000|-|4000|-|-|-|-|-|-|-|-|-|-"}},
    };
    DAO_Rvent r(db());
    for (const Caso& c : casos) {
        auto rs = (r.*c.m)(2024, c.mes, c.filtro);
        EXPECT_EQ(Texto(rs), c.esperado) << c.nombre;
    }
}

TEST_F(PruebaEstadisticas, SummaryCourtesiesAndPeriodQuantities) {
    Rvent("Ventas", "Cerveza", 2, 10000, "2024-03-01");
    Rvent("Ventas", "Cerveza", 1, 0, "2024-03-02");  // no value: left out of the summary
    Rvent("Ventas", "Cerveza", 1, 5000, "2024-03-04");
    Rvent("Inventario Cortesia", "Cerveza", -2, 0, "2024-03-02", "201");
    Rvent("Consumo Personal", "Cerveza", -1, 0, "2024-03-03", "201");
    Rvent("Inventario Cortesia", "Agua", -1, 0, "2024-03-03", "AB1");  // code not a number
    Rvent("Valor recibido ventas", "Valor recibido ventas", 0, 0, "2024-03-03", "1");
    Rvent("Produccion", "Cerveza", 6, 0, "2024-03-01");
    Rvent("Compras y Gastos", "Cerveza", 12, 24000, "2024-03-01");
    Rvent("Compras y Gastos", "Cerveza", 0, 100, "2024-03-03");
    db().Ejecutar("UPDATE Rvent SET SUBTOTAL = VALOR * 0.08 WHERE CONCEPTO = 'Ventas'");
    DAO_Rvent r(db());

    auto resumen = r.ResumenVentas(3, 2024);
    EXPECT_EQ(Texto(resumen), QStringList({"NOMBREPRODUCTO|CN|VAL|IMPUESTO|TOTAL", "Cerveza|3|15000|1200|1200"}));
    auto cortesias = r.Cortesias("3", "2024");
    EXPECT_EQ(Texto(cortesias), QStringList({"nombre|Consumo Personal|Inventario Cortesia", "Cerveza|1|2"}));
    EXPECT_FALSE(r.Cortesias("marzo", "2024").abierto());

    struct Caso {
        const char* nombre;
        double obtenido, esperado;
    };
    const QDate primero(2024, 3, 1);
    const std::vector<Caso> casos = {
        // Sales and courtesies after the 1st: the 1st itself is left out.
        {"sold since", r.cantidad_vendida_desde("Cerveza", primero), 1 + 1 - 2},
        {"bought since", r.cantidad_comprada_desde("Cerveza", primero), 0},
        {"bought since the day before", r.cantidad_comprada_desde("Cerveza", primero.addDays(-1)), 12},
        // Production counts its first day.
        {"produced from", r.CantidadProducidaDesde("Cerveza", primero), 6 - 2},
        {"never sold", r.cantidad_vendida_desde("Nadie", primero), 0},
    };
    for (const Caso& c : casos) EXPECT_DOUBLE_EQ(c.obtenido, c.esperado) << c.nombre;
}

} // namespace
