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
    const QString pesos0 = FormatoPesos(Moneda());
    struct Fila { QString tipo, concepto, entra, sale, saldo, valor; QColor color; };
    const std::vector<Fila> esperado = {
        // A count shows what was counted.
        {"1", "Registro Inventario", "0", "0", "10,00", FormatoPesos(Moneda(5000)), Qt::white},
        // An entry with a cost values the balance at it (a purchase holds its unit cost, another
        // entry its value); an exit leaves at the cost carried.
        {"2", "Compra", "5", "0", "15,00", FormatoPesos(Moneda(15000)), {}},
        {"2", "Producto Vendido", "0", "-14,75", "0,25000", FormatoPesos(Moneda(250)), {}},
        {"2", "Recibido", "1", "0", "1,25", FormatoPesos(Moneda(375)), {}},
        {"3", "Registro Inventario", "0", "0", "4,00", pesos0, Qt::white},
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
