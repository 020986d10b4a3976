// What stock reads of the results history: the latest count, the quantities of a period, and
// the unit cost of the last purchase copied into CONGEN.
#include "PruebaHistoria.h"

#include "history/DAO_Rvent.h"
#include "platform/ErrorBD.h"
#include "history/Dao_ConGen.h"
#include "history/HistoriaInventarioRvent.h"

#include <cmath>
#include <tuple>

namespace {

class ConsultasStockTest : public PruebaHistoria {
protected:
    void Rv(const QString& concepto, const QString& nombre, double cantidad, const QDate& fecha) {
        Fila("Rvent", {{"CONCEPTO", concepto}, {"NOMBREPRODUCTO", nombre}, {"CANTIDAD", cantidad}, {"FECHA", fecha}});
    }
    static QDate D(int dia) { return QDate(2024, 2, dia); }
};

TEST_F(ConsultasStockTest, PeriodQuantitiesCountOneDayOrAfterTheFirstUpToTheLast) {
    // Day d sells 10^(d-1) so each sum tells which days it took.
    for (int d = 1; d <= 4; ++d) {
        Rv("Ventas", "CAFE", std::pow(10, d - 1), D(d));
        Rv("Inventario Cortesia", "CAFE", 1000 * std::pow(10, d - 1), D(d));
        Rv("Compras y Gastos", "CAFE", 7 * std::pow(10, d - 1), D(d));
    }
    Rv("Compras y Gastos", "CAFE", 0, D(2));
    Rv("Cortesia", "CAFE", 5, D(2));          // not a sale concept
    Rv("Ventas", "cafe", 100000, D(2));       // names compare without regard to case
    Rv("Ventas", "TE", 9, D(2));
    struct Caso {
        int desde, hasta;
        double vendido, comprado;
    };
    const Caso casos[] = {
        {2, 2, 10 + 10000 + 100000, 70},         // one day
        {1, 3, 110 + 110000 + 100000, 770},      // after day 1 up to day 3
        {3, 4, 1000 + 1000000, 7000},            // day 3 itself is left out
        {5, 6, 0, 0},                           // nothing there
    };
    DAO_Rvent rvent;
    for (const auto& c : casos) {
        SCOPED_TRACE(QString("%1-%2").arg(c.desde).arg(c.hasta).toStdString());
        EXPECT_DOUBLE_EQ(rvent.cantidad_vendida_desde_hasta("CAFE", D(c.desde), D(c.hasta)), c.vendido);
        EXPECT_DOUBLE_EQ(rvent.cantidad_comprada_desde_hasta("CAFE", D(c.desde), D(c.hasta)), c.comprado);
    }
}

TEST_F(ConsultasStockTest, TheCountIsTheLatestUpToTheDateOrNoneOnTheFirstOfThisYear) {
    Rv("Registro Inventario", "AZUCAR", 12, D(3));
    Rv("Registro Inventario", "AZUCAR", 8.5, D(10));
    Rv("Registro Inventario", "SAL", 99, D(20));
    Rv("Ventas", "AZUCAR", 1, D(25));
    HistoriaInventarioRvent h;
    const auto casos = std::vector<std::tuple<QDate, bool, double, QDate>>{
        {D(9), true, 12, D(3)},
        {D(10), true, 8.5, D(10)},
        {QDate(), true, 8.5, D(10)},             // any date
        {D(2), false, 0, QDate(2024, 1, 1)},     // the clock's year
    };
    for (const auto& [hasta, hallado, cantidad, fecha] : casos) {
        const auto k = h.RegistroInventario(db(), "AZUCAR", hasta);
        EXPECT_EQ(k.hallado, hallado);
        EXPECT_DOUBLE_EQ(k.cantidad, cantidad);
        EXPECT_EQ(k.fecha, fecha);
    }
    EXPECT_EQ(DAO_Rvent().RegistroInventario("AZUCAR", D(4)).Nombre, "AZUCAR");
}

TEST_F(ConsultasStockTest, TheUnitCostIsThatOfThePurchaseCopiedLastAndNeverADivisionByZero) {
    Fila("INVENTAR", {{"NOMBRE", "LECHE"}, {"CANTIDADMEDIDA", 2}});
    Fila("INVENTAR", {{"NOMBRE", "HUEVO"}, {"CANTIDADMEDIDA", 0}});
    auto compra = [&](const QString& nombre, double cantidad, double valor, const QDate& fecha) {
        Fila("CONGEN", {{"CONCEPTO", "Compras y Gastos"}, {"NOMBREPRODUCTO", nombre}, {"CANTIDAD", cantidad}, {"VALOR", valor},
                        {"FECHA", fecha}});
    };
    compra("LECHE", 10, 40000, D(20));
    compra("LECHE", 5, 30000, D(1));  // copied last, though dated earlier
    compra("HUEVO", 30, 9000, D(1));
    compra("PAN", 3, 900, D(1));      // not in the legacy list
    HistoriaInventarioRvent h;
    EXPECT_DOUBLE_EQ(h.CostoInsumo(db(), "LECHE"), 3000);  // 30000 / (5 x 2)
    EXPECT_DOUBLE_EQ(h.CostoInsumo(db(), "HUEVO"), 0);
    EXPECT_DOUBLE_EQ(h.CostoInsumo(db(), "PAN"), 0);
    EXPECT_DOUBLE_EQ(h.CostoInsumo(db(), "QUESO"), 0);
    EXPECT_TRUE(respondedor().registros.empty());
}

TEST_F(ConsultasStockTest, AFailingCostReadReachesTheCallerInsteadOfACostOfZero) {
    db().Ejecutar("DROP TABLE INVENTAR");
    EXPECT_THROW(Dao_ConGen().CostoInsumo("LECHE"), plataforma::ErrorBD);
    EXPECT_TRUE(respondedor().registros.empty()) << "the caller's error boundary tells the user";
}

} // namespace
