// The kardex of an item: its opening count, the running balance that restarts at every count,
// differences valued at the carried cost, the number forms, and the rows shown in the report grid.
#include "PruebaStock.h"

#include "catalog/DAO_Inventar.h"
#include "catalog/pantallas/KardexRejilla.h"
#include "reportgrid/FlexGridReport.h"

namespace {

class KardexTest : public PruebaStock {
protected:
    void SetUp() override {
        PruebaStock::SetUp();
        Item("10100001", "TOMATE");
        Historia("10100001", "Registro Inventario", 10, "2024-02-01", 5000);
        Historia("10100001", "Compra", 100, "2024-02-01", 1);  // on the opening date: not listed
        Historia("10100001", "Compra", 5, "2024-02-03", 1000);
        Historia("10100001", "Producto Vendido", -14.75, "2024-02-04");
        Historia("10100001", "Recibido", 1, "2024-02-05", 300);
        Historia("10100001", "Registro Inventario", 4, "2024-02-05");
        Historia("10100001", "Sobrante", 2.75, "2024-02-05");
        Historia("10100001", "Producto Vendido", -7, "2024-02-06");
        mov.RegistrarMovimientoHoy(Mov(10100001, "TOMATE", "Compra", 50), 2);  // the open day: not listed
        item.Codigo = "10100001";
    }
    RegInsumo item;
    DAO_Inventar inv;
};

TEST_F(KardexTest, TheBalanceRunsFromTheOpeningCountAndRestartsAtEachCount) {
    const TablaKardex k = inv.Kardex(item, {}, false);
    struct Fila { QString tipo, concepto, entra, sale, saldo, valor; QColor color; };
    const std::vector<Fila> esperado = {
        // A count shows what was counted.
        {"1", "Registro Inventario", "0", "0", "10,00", FormatoPesos(Moneda(5000)), Qt::white},
        // An entry with a cost values the balance at it (a purchase holds its unit cost, another
        // entry its value); an exit leaves at the cost carried.
        {"2", "Compra", "5", "0", "15,00", FormatoPesos(Moneda(15000)), {}},
        {"2", "Producto Vendido", "0", "-14,75", "0,25000", FormatoPesos(Moneda(250)), {}},
        {"2", "Recibido", "1", "0", "1,25", FormatoPesos(Moneda(375)), {}},
        // A count with no value of its own is valued at the cost carried.
        {"3", "Registro Inventario", "0", "0", "4,00", FormatoPesos(Moneda(1200)), Qt::white},
        {"3", "Sobrante", "-", "-", "-", FormatoPesos(Moneda(825)), QColor(255, 128, 128)},
        // A difference leaves the carried cost as it was.
        {"2", "Producto Vendido", "0", "-7", "-3,00", FormatoPesos(Moneda(-900)), {}},
    };
    ASSERT_EQ(k.filas.size(), esperado.size());
    for (size_t i = 0; i < esperado.size(); ++i) {
        const QStringList& f = k.filas[i];
        const Fila& e = esperado[i];
        EXPECT_EQ(QStringList({f[0], f[2], f[3], f[5], f[7], f[8]}), QStringList({e.tipo, e.concepto, e.entra, e.sale, e.saldo, e.valor}))
            << "row " << i;
        EXPECT_EQ(k.colorFila[i], e.color) << "row " << i;
    }
    EXPECT_EQ(k.filas[0][10], QString("10"));  // the counted quantity
    // Filed under 01/02, taken the working date after.
    EXPECT_EQ(k.filas[0][1], QString("02/02/2024"));
}

// The cost column holds a unit cost on every movement: a purchase's own, an entry's value over
// its quantity, and for an exit the cost it leaves at; never a row's whole value.
TEST_F(KardexTest, TheCostColumnIsAlwaysAUnitCost) {
    Historia("10100001", "Recibido", 4, "2024-02-07", 2000);
    Historia("10100001", "Producto Vendido", -2, "2024-02-08");
    const TablaKardex k = inv.Kardex(item, {}, false);
    QStringList costos;
    for (const QStringList& f : k.filas)
        if (f[0] == "2") costos << f[2] + '|' + f[9];
    EXPECT_EQ(costos, (QStringList{"Compra|" + FormatoPesos(Moneda(1000)), "Producto Vendido|" + FormatoPesos(Moneda(1000)),
                                   // A count's difference leaves the carried cost as it was.
                                   "Recibido|" + FormatoPesos(Moneda(300)), "Producto Vendido|" + FormatoPesos(Moneda(300)),
                                   "Recibido|" + FormatoPesos(Moneda(500)), "Producto Vendido|" + FormatoPesos(Moneda(500))}));
}

// A count taken while the day runs, through the count's own writer: it takes in what the day had
// moved (a purchase, the sales a partial closing posted) and is filed as the opening of its day.
// The kardex lists it after that day's movements, at the balance found on the shelf, its shortage
// valued at the item's cost, and that cost carried on to the movements after.
TEST_F(KardexTest, ACountDuringTheDayFollowsWhatItTookInAndCarriesItsCost) {
    Item("10100003", "QUESO", "Materia Prima", 1, 1, 5000);
    Historia("10100003", "Registro Inventario", 10, "2024-03-01");  // taken the 2nd, with no value
    UltimoConteo("10100003", "2024-03-01", 10);
    ASSERT_TRUE(mov.RegistrarMovimientoHoy(Mov(10100003, "QUESO", "Compra", 4, 6000), 2));
    ASSERT_TRUE(mov.RegistrarMovimientoHoy(Mov(10100003, "QUESO", "Producto Vendido", -3), 3));
    // 10 + 4 - 3: 11 expected, 10 on the shelf.
    double contado = 10;
    ASSERT_TRUE(mov.RegistrarInventario("10100003", contado, false));
    EnElCierre(db(), [&] { mov.setHistoricos(); });
    // Later days: a purchase as the stock screen enters it (its row holds its value), then sales.
    Historia("10100003", "Producto Vendido", -2, "2024-03-07");
    Historia("10100003", "Compras y Gastos", 2, "2024-03-08", 11000);
    Historia("10100003", "Producto Vendido", -1, "2024-03-09");
    RegInsumo queso;
    queso.Codigo = "10100003";
    const TablaKardex k = inv.Kardex(queso, QDate(2024, 3, 6), false);
    const auto p = [](long long v) { return FormatoPesos(Moneda(v)); };
    const QStringList esperado = {
        "02/03/2024|Registro Inventario|10,00|" + p(0) + "|" + p(0) + "|10",
        "06/03/2024|Compra|14,00|" + p(84000) + "|" + p(6000) + "|0",
        "06/03/2024|Producto Vendido|11,00|" + p(66000) + "|" + p(6000) + "|0",
        // What was found, at the cost its shortage was filed at.
        "06/03/2024|Registro Inventario|10,00|" + p(50000) + "|" + p(5000) + "|10",
        "06/03/2024|Faltante|-|" + p(5000) + "|" + p(5000) + "|1",
        "07/03/2024|Producto Vendido|8,00|" + p(40000) + "|" + p(5000) + "|0",
        "08/03/2024|Compras y Gastos|10,00|" + p(55000) + "|" + p(5500) + "|0",
        "09/03/2024|Producto Vendido|9,00|" + p(49500) + "|" + p(5500) + "|0",
    };
    QStringList filas;
    for (const QStringList& f : k.filas) filas << QStringList{f[1], f[2], f[7], f[8], f[9], f[10]}.join('|');
    EXPECT_EQ(filas, esperado) << filas.join('\n').toStdString();
    // The value of the balance is shown in the full layout: a difference's value is nowhere else.
    EXPECT_GT(k.anchos[8], 0);
}

// The start date is a day as the kardex shows it: a count opens the kardex from the day it was
// taken, and a start before that day lists the start day's movements, however the count is filed.
TEST_F(KardexTest, TheStartDayIsListedWithItsMovements) {
    Item("10100004", "PAN");
    Historia("10100004", "Compra", 6, "2024-03-04", 100);
    Historia("10100004", "Compra", 5, "2024-03-05", 100);
    Historia("10100004", "Producto Vendido", -2, "2024-03-05");
    Historia("10100004", "Registro Inventario", 8, "2024-03-05");  // taken the 6th
    Historia("10100004", "Faltante", 1, "2024-03-05", 100);
    Historia("10100004", "Producto Vendido", -3, "2024-03-06");
    RegInsumo pan;
    pan.Codigo = "10100004";
    struct Caso { QDate inicio; QStringList filas; };
    const std::vector<Caso> casos = {
        // Before the count was taken: every movement of the last two months.
        {QDate(2024, 3, 5), {"04/03/2024|Compra|6,00", "05/03/2024|Compra|11,00", "05/03/2024|Producto Vendido|9,00",
                             "06/03/2024|Registro Inventario|8,00", "06/03/2024|Faltante|-", "06/03/2024|Producto Vendido|5,00"}},
        // From the day it was taken: the count opens, that day's sale after it.
        {QDate(2024, 3, 6), {"06/03/2024|Registro Inventario|8,00", "06/03/2024|Faltante|-", "06/03/2024|Producto Vendido|5,00"}},
        {QDate(2024, 3, 9), {"06/03/2024|Registro Inventario|8,00", "06/03/2024|Faltante|-", "06/03/2024|Producto Vendido|5,00"}},
    };
    for (const Caso& c : casos) {
        QStringList filas;
        for (const QStringList& f : inv.Kardex(pan, c.inicio, false).filas) filas << QStringList{f[1], f[2], f[7]}.join('|');
        EXPECT_EQ(filas, c.filas) << c.inicio.toString(Qt::ISODate).toStdString();
    }
}

TEST_F(KardexTest, TheOpeningDateFollowsTheCountsUpToTheChosenDate) {
    struct Caso { const char* descripcion; QString codigo; QDate fecha; int filas; };
    const std::vector<Caso> casos = {
        // The count of 02-05 with the surplus it found, the sale after it, the last count.
        {"the last-but-one count opens", "10100001", {}, 4},
        {"the counts up to the date decide", "10100001", QDate(2024, 2, 6), 8},
        {"no count: two months back", "10100002", {}, 1},
        {"a code that is no number", "1010000A", {}, 0},
    };
    Historia("10100001", "Registro Inventario", 1, "2024-02-10");
    Historia("10100002", "Compra", 1, "2023-12-20");  // before two months back
    Historia("10100002", "Compra", 1, "2024-02-10");
    for (const Caso& c : casos) {
        item.Codigo = c.codigo;
        const TablaKardex k = inv.Kardex(item, c.fecha, false);
        EXPECT_EQ(static_cast<int>(k.filas.size()), c.filas) << c.descripcion;
        EXPECT_EQ(k.encabezados.size(), 14) << c.descripcion;
    }
}

TEST_F(KardexTest, TheReportGridShowsTheRowsInTheChosenLayout) {
    FlexGridReport grilla;
    MostrarKardex(grilla, inv.Kardex(item, {}, true));
    EXPECT_EQ(grilla.rows(), 8);
    EXPECT_EQ(grilla.TextMatrix(7, "Saldo\r\nCantidad"), QString("-3,00"));
    EXPECT_EQ(grilla.TextMatrix(6, "Concepto"), QString("Sobrante"));
    struct Caso { int col; int ancho; };
    for (const Caso& c : {Caso{1, 900}, Caso{3, 0}, Caso{7, 1000}, Caso{9, 0}, Caso{13, 1000}})
        EXPECT_EQ(grilla.ColWidth(c.col), c.ancho) << c.col;
    MostrarKardex(grilla, inv.Kardex(item, {}, false));
    EXPECT_EQ(grilla.rows(), 8);
    EXPECT_EQ(grilla.ColWidth(9), 1500);
}

} // namespace
