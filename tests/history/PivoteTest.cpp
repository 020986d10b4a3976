// Crosstabs laid out from grouped rows: columns, blanks, totals and exact sums.
#include "PruebaHistoria.h"

#include "history/Pivote.h"

namespace {

// Fields are positional for the pivot: the row key comes first, then the column key, then the
// value. The rows are moved into a recordset built in memory with a null first argument, so these
// cases run without a query.
plataforma::Recordset Agrupados(const QStringList& columnas, std::vector<plataforma::Fila> filas) {
    plataforma::ResultadoConsulta d;
    d.columnas = columnas;
    d.filas = std::move(filas);
    return plataforma::Recordset(nullptr, std::move(d), {}, {});
}

// Every row as "a|b|…", a Null cell as "-".
QStringList Filas(plataforma::Recordset& rs) {
    // Walks the recordset from the first row whatever its position, and leaves it at the end. A
    // caller that reads single cells afterwards must call MoveFirst again.
    QStringList l;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        QStringList f;
        // Null is tested before toString, which would give empty text and make a blank cell look
        // like an empty string.
        for (int i = 0; i < rs.FieldCount(); ++i) f << (rs.Campo(i).isNull() ? QStringLiteral("-") : rs.Campo(i).toString());
        l << f.join(u'|');
    }
    return l;
}

QStringList Columnas(const plataforma::Recordset& rs) {
    QStringList l;
    for (int i = 0; i < rs.FieldCount(); ++i) l << rs.FieldName(i);
    return l;
}

TEST(Pivote, ColumnsMetAreSortedAsNumbersAndOneDayWrittenTwoWaysIsOneColumn) {
    // Column keys mix text and integers on purpose: "2" and "02" must meet in one column. Cerveza
    // puts 1 there and Agua 4, while the integer 1 opens column 01.
    auto rs = Agrupados({"PRODUCTO", "DIA", "CANT"},
                        {{"Cerveza", "10", 2}, {"Cerveza", "2", 1}, {"Agua", "02", 4}, {"Agua", 1, 0.5}});
    pivote::Cruce c;
    c.tituloTotal = "total";
    c.nombreColumna = pivote::DosDigitos;
    auto t = pivote::Pivotar(rs, c);
    // Sorted as text, "10" would come before "2"; the expected order is 1, 2, 10. The total sits
    // right after the row key, ahead of the pivoted columns.
    EXPECT_EQ(Columnas(t), QStringList({"PRODUCTO", "total", "01", "02", "10"}));
    // Rows keep the order the query gave; a cell with no group stays blank, not zero.
    EXPECT_EQ(Filas(t), QStringList({"Cerveza|3|-|1|2", "Agua|4.5|0.5|4|-"}));
}

// Bono is not among the fixed columns, so its 7 is missing from the total too: Ana shows 100, not
// 107. Credito has no group and still gets its column, blank in both rows.
TEST(Pivote, FixedColumnsAppearEvenEmptyAndOtherKeysAreLeftOut) {
    auto rs = Agrupados({"MESERO", "MEDIO", "VALOR"},
                        {{"Ana", "Efectivo", 100}, {"Ana", "Bono", 7}, {"Luis", "Tarjeta", 50}});
    pivote::Cruce c;
    c.columnasFijas = {"Efectivo", "Tarjeta", "Credito"};
    c.tituloTotal = "TOTAL";
    c.dinero = true;
    auto t = pivote::Pivotar(rs, c);
    EXPECT_EQ(Columnas(t), QStringList({"MESERO", "TOTAL", "Efectivo", "Tarjeta", "Credito"}));
    EXPECT_EQ(Filas(t), QStringList({"Ana|100|100|-|-", "Luis|50|-|50|-"}));
}

TEST(Pivote, MoneyAddsExactlyAndSeveralFieldsMakeTheRowKey) {
    std::vector<plataforma::Fila> filas;
    // Ten groups share the same row and column keys, so they must add up in one cell. Plain double
    // addition of ten 0.1 ends just below 1, which is what the exact comparison below would catch.
    for (int i = 0; i < 10; ++i) filas.push_back({"Compra", "Harina", 3, 0.1});
    filas.push_back({"Gasto", "Harina", 3, 0.2});
    // A null in part of the key makes a row of its own instead of joining Compra and Harina.
    filas.push_back({"Compra", QVariant(), 4, 1});
    auto rs = Agrupados({"TIPO", "NOMBRE", "MES", "VALOR"}, filas);
    pivote::Cruce c;
    // With two key fields, the third field becomes the column key and the fourth the value.
    c.camposFila = 2;
    c.dinero = true;
    c.tituloTotal = "Total";
    auto t = pivote::Pivotar(rs, c);
    ASSERT_EQ(t.RecordCount(), 3);
    t.MoveFirst();
    EXPECT_EQ(t.Campo("Total").toDouble(), 1.0);  // ten times 0.1 is exactly 1
    EXPECT_EQ(Filas(t), QStringList({"Compra|Harina|1|1|-", "Gasto|Harina|0.2|0.2|-", "Compra|-|1|-|1"}));
}

TEST(Pivote, KeysMappedFromDatesAndHoursAddTheirGroups) {
    // 09:10 and 09:55 both map to hour 9 and add to 3. The text without an hour yields no column,
    // and its 8 appears nowhere.
    auto rs = Agrupados({"P", "HORA", "V"}, {{"a", "09:10:00", 1}, {"a", "09:55:00", 2}, {"a", "14:00:00", 4}, {"a", "sin hora", 8}});
    pivote::Cruce c;
    c.claveColumna = pivote::HoraDeTexto;
    auto t = pivote::Pivotar(rs, c);
    // With no total title there is no total column, and with no naming function the hour keeps its
    // plain form, 9 rather than 09.
    EXPECT_EQ(Columnas(t), QStringList({"P", "9", "14"}));
    EXPECT_EQ(Filas(t), QStringList({"a|3|4"}));
    EXPECT_EQ(pivote::MesDeFecha(QDate(2024, 12, 31)).toInt(), 12);
    EXPECT_EQ(pivote::DiaDeFecha(QStringLiteral("2024-02-29")).toInt(), 29);
}

TEST(Pivote, NoGroupsGiveTheHeadingsOnlyAndTooFewFieldsAreRefused) {
    auto vacio = Agrupados({"P", "D", "V"}, {});
    pivote::Cruce c;
    c.columnasFijas = pivote::DiasDelMes(2024, 2);
    c.nombreColumna = pivote::DosDigitos;
    auto t = pivote::Pivotar(vacio, c);
    EXPECT_EQ(t.RecordCount(), 0);
    // An assertion that stops the test, because index 29 read next is valid only if all 30 fields
    // exist.
    ASSERT_EQ(t.FieldCount(), 30);  // the key and the 29 days of a leap February
    EXPECT_EQ(t.FieldName(29), "29");

    // Two fields leave no value after the row key and the column key, so the pivot throws instead
    // of reading past the row.
    auto corto = Agrupados({"P", "D"}, {{"x", 1}});
    EXPECT_THROW(pivote::Pivotar(corto, pivote::Cruce{}), std::invalid_argument);
}

class PivoteBaseTest : public PruebaHistoria {};

// The grouping runs in the engine with bound values; a typed name with a quote is only data.
TEST_F(PivoteBaseTest, GroupsOfTheHistoryArePivotedOnBothEngines) {
    for (const auto& [producto, fecha, cantidad] :
         std::vector<std::tuple<QString, QString, double>>{{"Pan d'Ñ", "2024-03-01", 2},
                                                           {"Pan d'Ñ", "2024-03-01", 3},
                                                           {"Pan d'Ñ", "2024-03-15", 0.25},
                                                           {"Vino", "2024-03-15", 1},
                                                           {"Vino", "2024-04-01", 9}})
        Fila("Rvent", {{"CONCEPTO", "Ventas"}, {"NOMBREPRODUCTO", producto}, {"FECHA", fecha}, {"CANTIDAD", cantidad}});
    pivote::Cruce c;
    c.tituloTotal = "total";
    // Only the day number survives as column key, so the query has to stay within one month: 1
    // March and 1 April would otherwise share column 01. The upper date bound keeps out the 9 of
    // Vino.
    c.claveColumna = pivote::DiaDeFecha;
    c.nombreColumna = pivote::DosDigitos;
    auto t = pivote::Pivotar(db(),
                             "SELECT NOMBREPRODUCTO, FECHA, SUM(CANTIDAD) FROM Rvent "
                             "WHERE CONCEPTO = ? AND FECHA >= ? AND FECHA <= ? GROUP BY NOMBREPRODUCTO, FECHA ORDER BY NOMBREPRODUCTO, FECHA",
                             {"Ventas", QDate(2024, 3, 1), QDate(2024, 3, 31)}, c);
    // The key column keeps the engine's name for it (PostgreSQL folds it to lower case).
    EXPECT_EQ(Columnas(t).mid(1), QStringList({"total", "01", "15"}));
    // The engine adds 2 and 3 for the first day, and the pivot adds 0.25 to reach 5.25.
    EXPECT_EQ(Filas(t), QStringList({"Pan d'Ñ|5.25|5|0.25", "Vino|1|-|1"}));
}

} // namespace
