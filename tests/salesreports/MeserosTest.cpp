// Waiter performance over the closed days: sales per waiter and day of a month, units per
// product and waiter, and the tip of every invoice shared by the waiters' part of its sales.
#include "PruebaReportes.h"

#include "history/Dao_ConGen.h"

#include <gtest/gtest.h>

namespace {

class Meseros : public PruebaReportes {
protected:
    void SetUp() override {
        PruebaReportes::SetUp();
        Producto("101", "Bandeja Paisa", "Platos", "Cocina");
        Producto("201", "Limonada", "Bebidas", "Bar");
        Producto("301", "Linea de Bolos", "Bolos", "Bolera");
    }
    void Vendio(const QString& mesero, const QString& factura, const QString& codigo, double cantidad, double valor, const QDate& fecha) {
        const QString nombre = codigo == "101" ? "Bandeja Paisa" : codigo == "201" ? "Limonada" : "Linea de Bolos";
        ConGen("Ventas", nombre, codigo, mesero, factura, cantidad, valor, fecha);
    }
    void Propina(const QString& factura, double valor, const QDate& fecha) {
        ConGen("Caja Recibido", "Valor recibido propinas", "", "", factura, 1, valor, fecha);
    }
    QStringList Propinas(const QDate& desde, const QDate& hasta) {
        QStringList l;
        for (const auto& p : Dao_ConGen(db()).getPropinasMeseros(desde, hasta))
            if (!p.Mesero.isEmpty()) l << p.Mesero + "|" + QString::number(p.Valor.aDouble(), 'g', 12);
        return l;
    }
};

TEST_F(Meseros, SalesPerWaiterAndDayOfTheMonthLeapFebruaryIncluded) {
    Vendio("Ana", "1", "101", -1, 25000, QDate(2024, 2, 1));
    Vendio("Ana", "2", "201", -1, 6000.5, QDate(2024, 2, 29));
    Vendio("Ana", "3", "201", -1, 6000.25, QDate(2024, 2, 29));
    Vendio("Luis", "4", "101", -2, 50000, QDate(2024, 2, 29));
    Vendio("", "5", "101", -1, 25000, QDate(2024, 2, 10));           // no waiter: left out
    Vendio("Luis", "6", "101", -1, 25000, QDate(2024, 3, 1));        // next month
    Vendio("Ana", "7", "101", -1, 25000, QDate(2024, 1, 31));        // month before
    auto rs = Dao_ConGen(db()).VentasMeseroMes(2, 2024);
    EXPECT_EQ(Columnas(rs), (QStringList{"MESERO", "TOTAL", "01", "29"}));
    EXPECT_EQ(Filas(rs), (QStringList{"Ana|37000.75|25000|12000.75", "Luis|50000|-|50000"}));
    EXPECT_TRUE(Filas(Dao_ConGen(db()).VentasMeseroMes(4, 2024)).isEmpty());
    EXPECT_TRUE(Dao_ConGen(db()).VentasMeseroMes(0, 2024).Eof());
}

TEST_F(Meseros, UnitsPerProductAndWaiterOfAPeriodAndOfOneArea) {
    Vendio("Ana", "1", "101", -1, 25000, QDate(2024, 3, 1));
    Vendio("Luis", "2", "101", -2, 50000, QDate(2024, 3, 2));
    Vendio("Ana", "2", "201", -3, 18000, QDate(2024, 3, 2));
    Vendio("Luis", "9", "201", -5, 30000, QDate(2024, 3, 3));  // after the period
    Dao_ConGen q(db());
    auto todo = q.ventasProductoMesero(QDate(2024, 3, 1), QDate(2024, 3, 2), {});
    EXPECT_EQ(Columnas(todo), (QStringList{"NOMBREPRODUCTO", "TOTAL", "Ana", "Luis"}));
    EXPECT_EQ(Filas(todo), (QStringList{"Bandeja Paisa|-3|-1|-2", "Limonada|-3|-3|-"}));
    EXPECT_EQ(Filas(q.ventasProductoMesero(QDate(2024, 3, 1), QDate(2024, 3, 3), "Bar")), (QStringList{"Limonada|-8|-3|-5"}));
}

TEST_F(Meseros, TipsAreSharedByEachWaitersPartOfTheInvoice) {
    const QDate d(2024, 3, 1);
    // Invoice 1: Ana sold 30000 and Luis 10000 of it; the tip of 4000 is stored as -4000.
    Vendio("Ana", "1", "101", -1, 30000, d);
    Vendio("Luis", "1", "201", -1, 10000, d);
    Propina("1", -4000, d);
    // Invoice 2: Luis alone; the bowling line does not count in the proportion.
    Vendio("Luis", "2", "201", -1, 6000, d);
    Vendio("Ana", "2", "301", -1, 20000, d);
    Propina("2", -1000, d);
    // Invoice 3: bowling only, so nobody shares its tip.
    Vendio("Ana", "3", "301", -1, 20000, d);
    Propina("3", -500, d);
    // Invoice 4: sold and returned, counted sales 0: skipped, no division by zero.
    Vendio("Ana", "4", "101", -1, 25000, d);
    Vendio("Ana", "4", "101", 1, -25000, d);
    Propina("4", -700, d);
    // Invoice 1 of the next day is another invoice with its own waiter.
    Vendio("Pedro", "1", "201", -1, 6000, d.addDays(1));
    Propina("1", -300, d.addDays(1));
    // A third of 1000 keeps its exact ten-thousandths.
    Vendio("Ana", "5", "101", -1, 20000, d);
    Vendio("Luis", "5", "201", -1, 10000, d);
    Propina("5", -1000, d);
    EXPECT_EQ(Propinas(d, d), (QStringList{"Ana|-3666.6667", "Luis|-2333.3333"}));
    EXPECT_EQ(Propinas(d, d.addDays(1)), (QStringList{"Ana|-3666.6667", "Luis|-2333.3333", "Pedro|-300"}));
    EXPECT_TRUE(Propinas(d.addDays(5), d.addDays(9)).isEmpty());
    // No work table is left behind.
    EXPECT_FALSE(db().TableExists("AUX"));
    EXPECT_FALSE(db().TableExists("AUX2"));
}

} // namespace
