// The statistics screen's tables without a display: column layout, blanks, exact sums and
// means over the non-blank cells, the shown texts, the chart's points and the small rules.
#include "PruebaEstadisticas.h"

#include "statistics/LogicaFrmEVentas.h"

#include <QDate>

namespace {

using namespace LogicaFrmEVentas;

// Builds a recordset from values in memory, so the table functions run without a query. Each row
// must give its values in the order of the column names; the rows are taken by value and moved in.
plataforma::Recordset Cruce(const QStringList& columnas, std::vector<plataforma::Fila> filas) {
    plataforma::ResultadoConsulta d;
    d.columnas = columnas;
    d.filas = std::move(filas);
    return plataforma::Recordset(nullptr, std::move(d), {}, {});
}

// The crosstab as the history gives it for three days: columns in the pivot's order.
TablaEstadistica TresDias() {
    const QVariant n;
    // The rows mix the three states a cell can have: a value, a stored 0 and a null. The last day
    // has 0 in gross sales and null in net sales, and the middle one has null diners, so each rule
    // for blanks has a case.
    auto rs = Cruce({"Dia", "Descuentos", "OCUPACION", "Propinas", "Total Venta Bruta", "Total Venta Neta", "Ventas Tarjeta",
                     "Ventas Efectivo", "XX"},
                    {{"2024-02-01", 0.0, 12.0, 1500.0, 100000.5, 90000.0, 40000.0, 50000.0, 7.0},
                     {"2024-02-28", n, n, n, 50000.25, 50000.0, n, 50000.0, 3.0},
                     {"2024-02-29", 2000.0, 0.0, n, 0.0, n, n, n, 1.0}});
    return MedioPago(rs);
}

TEST(LogicaFrmEVentas, PaymentMeansTableKeepsItsColumnsBlanksAndHiddenColumn) {
    const TablaEstadistica t = TresDias();
    // The order is set by the table, not by the input: gross and net come forward, and Ventas
    // Tarjeta, which arrives before Ventas Efectivo, ends after it.
    EXPECT_EQ(t.columnas, QStringList({"Dia", "Total Venta Bruta", "Total Venta Neta", "OCUPACION", "Propinas", "Descuentos",
                                       "Ventas Efectivo", "Ventas Tarjeta", "XX"}));
    EXPECT_EQ(t.oculta, QString("XX"));
    // Of the nine columns, mid(1, 7) leaves out the day at 0 and the hidden XX at 8.
    EXPECT_EQ(ColumnasGraficables(t), t.columnas.mid(1, 7)) << "the hidden column gets no button";
    struct Caso {
        int fila;
        const char* columna;
        const char* texto;
    };
    // Rows count from 0 here, as there is no heading row. Amounts and diners differ: an amount
    // that is 0 or null shows blank, while diners that are 0 or null show 0.
    const std::vector<Caso> casos = {
        {0, "Dia", "01"},
        {2, "Dia", "29"},
        {0, "Total Venta Bruta", "100.001"},  // rounded for display only
        {0, "Descuentos", ""},                 // an amount of 0 is blank
        {2, "Total Venta Bruta", ""},
        {1, "OCUPACION", "0"},                 // no diners row: 0, shown
        {2, "OCUPACION", "0"},
        {0, "OCUPACION", "12"},
        {0, "Ventas Tarjeta", "40.000"},
        {1, "Ventas Tarjeta", ""},
    };
    for (const Caso& c : casos) EXPECT_EQ(TextoCelda(t, c.fila, t.Columna(c.columna)), QString(c.texto)) << c.fila << " " << c.columna;
}

TEST(LogicaFrmEVentas, TotalsAndMeansAreExactOverTheCellsThatHoldAValue) {
    const TablaEstadistica t = TresDias();
    struct Caso {
        const char* columna;
        int cuenta;
        Moneda suma, promedio;
    };
    // Gross sales add 100000.5 + 50000.25 = 150000.75 and divide by 2, not 3, because the third
    // day's 0 is a blank cell. Diners add up to 12 and divide by all 3 days, which gives 4.
    const std::vector<Caso> casos = {
        {"Total Venta Bruta", 2, Moneda::DesdeDouble(150000.75), Moneda::DesdeDouble(75000.375)},
        // Diners: every day counts, the day with 0 too.
        {"OCUPACION", 3, Moneda(12), Moneda(4)},
        {"Descuentos", 1, Moneda(2000), Moneda(2000)},
        {"Ventas Tarjeta", 1, Moneda(40000), Moneda(40000)},
    };
    for (const Caso& c : casos) {
        const ResumenColumna r = Resumir(t, t.Columna(c.columna));
        EXPECT_EQ(r.cuenta, c.cuenta) << c.columna;
        EXPECT_EQ(r.suma, c.suma) << c.columna;
        EXPECT_EQ(r.promedio, c.promedio) << c.columna;
    }
    // A column without a value has no mean (nothing divided by zero) and blank summary cells.
    TablaEstadistica vacia = t;
    // The cells do not include the label column, so a column's index is one less there than in the
    // column list. The work is done on a copy, which leaves the first table whole.
    for (auto& f : vacia.celdas) f[vacia.Columna("Propinas") - 1].reset();
    EXPECT_EQ(Resumir(vacia, vacia.Columna("Propinas")).cuenta, 0);

    // The presentation adds two rows to the three days, Total and then Promedio, so they are read
    // from the end backwards. Decimals affect only the text: the mean 75000.375 becomes 75.000 or
    // 75.000,38, and the sum 150000.75 becomes 150.001 or 150.000,75.
    for (int decimales : {0, 2}) {
        auto rs = Presentacion(vacia, decimales);
        ASSERT_EQ(rs.RecordCount(), 5);
        rs.MoveLast();
        EXPECT_EQ(rs.Campo(0).toString(), QString("Promedio"));
        // Field 0 of the recordset is the label, so here the column index is used without taking
        // one away.
        EXPECT_TRUE(rs.Campo(vacia.Columna("Propinas")).isNull());
        EXPECT_EQ(rs.Campo(vacia.Columna("Total Venta Bruta")).toString(), decimales ? QString("75.000,38") : QString("75.000"));
        rs.MovePrevious();
        EXPECT_EQ(rs.Campo(0).toString(), QString("Total"));
        EXPECT_EQ(rs.Campo(vacia.Columna("Total Venta Bruta")).toString(), decimales ? QString("150.000,75") : QString("150.001"));
    }
}

TEST(LogicaFrmEVentas, TheChartShowsDinersAsTheyAreAndAmountsInThousands) {
    const TablaEstadistica t = TresDias();
    const auto diners = Serie(t, "OCUPACION");
    ASSERT_EQ(diners.size(), 3u);
    EXPECT_EQ(diners[0].etiqueta, QString("01"));
    EXPECT_DOUBLE_EQ(diners[0].valor, 12);
    const auto bruta = Serie(t, "Total Venta Bruta");
    // 100000.5 divided by 1000 keeps its fraction: the chart takes the exact amount, not the
    // rounded text.
    EXPECT_DOUBLE_EQ(bruta[0].valor, 100.0005);
    EXPECT_DOUBLE_EQ(bruta[2].valor, 0) << "a blank cell is a bar of 0";
    // An unknown column gives an empty series, so a caller must not index the result before
    // checking it.
    EXPECT_TRUE(Serie(t, "No existe").empty());
}

TEST(LogicaFrmEVentas, ProductsAndHourTables) {
    const QVariant n;
    auto productos = Cruce({"NombreProducto", "Total Ventas", "01", "31"}, {{"Agua", 8000.0, 8000.0, n}, {"Vino", 0.0, n, 0.0}});
    const TablaEstadistica p = Productos(productos);
    EXPECT_EQ(p.columnas, QStringList({"NombreProducto", "Total Ventas", "01", "31"}));
    EXPECT_EQ(TextoCelda(p, 1, 1), QString());
    // The total of 0 for Vino is blank and is not counted, which leaves Agua alone.
    EXPECT_EQ(Resumir(p, 1).cuenta, 1);

    auto horas = Cruce({"DHora", "2024-03-03", "2024-03-04"}, {{"09", 1000.0, n}, {"21", 500.5, 2000.0}});
    const TablaEstadistica h = VentasPorHora(horas);
    EXPECT_EQ(h.columnas, QStringList({"HORA", "03/03/2024 \nDomingo", "04/03/2024 \nLunes"}));
    // Two hours and the totals. Unlike in the other tables, the totals row is part of the cells
    // themselves, so code that walks the rows must not add it again.
    ASSERT_EQ(h.filas(), 3);
    EXPECT_EQ(h.etiquetas[0], QString("09 Horas"));
    EXPECT_EQ(h.etiquetas[2], QString("TOTAL:"));
    // 1000 + 500.5. In the second column the 09 cell is null and adds nothing, so its total is
    // 2000.
    EXPECT_EQ(*h.celdas[2][0], Moneda::DesdeDouble(1500.5)) << "the totals row adds exactly";
    EXPECT_EQ(*h.celdas[2][1], Moneda(2000));
}

TEST(LogicaFrmEVentas, SmallRules) {
    // A year is whole and one of this program's: nothing is rounded into a year, and a hostile
    // text never becomes one that reaches a query.
    const std::vector<std::pair<QString, std::optional<int>>> anios = {
        {"2024", 2024},         {"2.024", 2024},         {" 2023 ", 2023},         {"2023,6", std::nullopt}, {"", std::nullopt},
        {"abc", std::nullopt},  {"24", std::nullopt},    {"0024", std::nullopt},   {"-2024", std::nullopt},  {"99999", std::nullopt},
        {"1e300", std::nullopt}, {"NaN", std::nullopt},  {"Inf", std::nullopt},    {"5.000", std::nullopt},  {"20\x01" "24", std::nullopt},
        {"1900", 1900},         {"2100", 2100},          {"1899", std::nullopt},   {"2101", std::nullopt}};
    // Limits are inclusive, 1900 to 2100. Outer spaces and a thousands dot are accepted, so 2.024
    // is 2024, while 5.000 reads as 5000 and is out of range. The literal with the control
    // character is split in two because the digits after it would otherwise be taken into the
    // hexadecimal escape.
    for (const auto& [texto, esperado] : anios) {
        QString problema;
        EXPECT_EQ(LeerAnio(texto, &problema), esperado) << texto.toStdString();
        // The problem text is filled exactly when no year is returned, so a caller can rely on
        // either one.
        EXPECT_EQ(problema.isEmpty(), esperado.has_value()) << texto.toStdString();
        if (!esperado) {
            EXPECT_TRUE(problema.startsWith("Año: ")) << problema.toStdString();
        }
    }
    EXPECT_EQ(CaptionGenerar({}), QString("Lista Completa"));
    // The caption depends on a tick being present, not on there being groups: an empty list and a
    // list of unticked boxes give the same text.
    EXPECT_EQ(CaptionGenerar({false, false}), QString("Lista Completa"));
    EXPECT_EQ(CaptionGenerar({false, true}), QString("Generar"));
    EXPECT_EQ(CodigoGrupo("101 - Carnes"), QString("101"));
    EXPECT_EQ(NombreMes(1), QString("Enero"));
    EXPECT_EQ(NombreMes(12), QString("Diciembre"));
    // A month out of range gives an empty name instead of reading past the list.
    EXPECT_EQ(NombreMes(13), QString());
    EXPECT_EQ(NombreExportacion("Ventas", 5), QString("EstadisticaVentas 5.xlsx"));
    // The day name comes in lower case here, while the headings of the hour table start it with a
    // capital.
    EXPECT_EQ(NombreDia(QDate(2024, 3, 5)), QString("martes"));
}

} // namespace
