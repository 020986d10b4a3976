// A whole physical count: saved in one transaction (fractions kept, parents summed from their
// presentations, balances queued), refused when empty, all or nothing when it fails or when the
// station dies half-way; the assignment of items to lists by code; the recalculation that keeps
// legalised differences; and the count sheet the screen works on, without a display.
#include "PruebaStock.h"

#include "catalog/DAO_Inventar.h"
#include "catalog/pantallas/LogicaFrmIInv.h"
#include "base/ErrorAviso.h"
#include "platform/ErrorBD.h"

#include <QProcess>

namespace {

using LineaC = DAO_MovInv::LineaConteo;

// The catalogue these tests share: one heading row, two plain items and a box item with two
// presentations below it. Conteo reads only counts dated 2024-03-05, so tests that check a saved
// count through it rely on that being the count date.
class ConteoFisicoTest : public PruebaStock {
protected:
    void SetUp() override {
        PruebaStock::SetUp();
        // The existing lists are cleared first so that COCINA and BAR are the only two. Items
        // carry a list number that starts at 1 for COCINA, with 0 for no list, while the calls on
        // LogicaFrmIInv take an index that starts at 0.
        SinListasInventario(db());
        db().Ejecutar("INSERT INTO XX0100 (NOMBRE, DESCRIPCION) VALUES ('Inventario1', 'COCINA'), ('Inventario2', 'BAR')");
        Item("1010", "VERDURAS", "Materia Prima", 0);  // the group row of 1010xxxx
        Item("10100001", "TOMATE");
        Item("10100002", "CEBOLLA");
        // 10200001 is the parent of the two rows that follow. A presentation names its parent in
        // the last argument and says how many units it holds, 24 or 1, and the parent's count is
        // added up in those units.
        Item("10200001", "CAJA GASEOSA", "Materia Prima", 1, 1);
        Item("10200002", "GASEOSA SUELTA X24", "Materia Prima", 1, 24, 0, "10200001");
        Item("10200003", "GASEOSA SUELTA", "Materia Prima", 1, 1, 0, "10200001");
    }
    // Gives -1 when no count is registered for the item on that date, which keeps "not counted"
    // apart from a registered count of 0.
    double Conteo(const QString& codigo) {
        auto rs = db().Query("SELECT CANTIDAD FROM MOVINV WHERE CONCEPTO = 'Registro Inventario' AND CODIGO = ? AND FECHA = '2024-03-05'",
                             codigo);
        return rs.Eof() ? -1 : rs.Real("CANTIDAD");
    }
    // The query must name its result N, because that is the column read back.
    long long Filas(const QString& sql) { return db().Query(sql).Entero("N"); }
};

TEST_F(ConteoFisicoTest, ACountIsSavedWholeWithFractionsParentsAndBalances) {
    // Each line holds the item's code, its parent's code, the typed quantity (nullopt when nothing
    // was typed) and whether the item was already counted on the date. An item without a parent
    // repeats its own code. The box line has no quantity, yet it ends with 3 x 24 + 4 = 76 from
    // its presentations.
    const std::vector<LineaC> lineas = {
        {"10100001", "10100001", 2.5, false},
        {"10100002", "10100002", std::nullopt, false},
        {"10200001", "10200001", std::nullopt, false},
        {"10200002", "10200001", 3, false},
        {"10200003", "10200001", 4, false},
    };
    ASSERT_GT(mov.RegistrarConteo(lineas, false), 0);
    EXPECT_DOUBLE_EQ(Conteo("10100001"), 2.5);
    // The save also writes the last count onto the item itself, so the movement and the item must
    // agree.
    EXPECT_DOUBLE_EQ(Real("SELECT UINVC FROM INSUMOS WHERE CODIGO = '10100001'", "UINVC"), 2.5);
    EXPECT_EQ(Conteo("10100002"), -1);  // nothing typed, nothing registered
    // The parent holds 3 boxes of 24 and 4 loose units.
    EXPECT_DOUBLE_EQ(Conteo("10200001"), 76);
    // The balances of every item went to the central server with the count.
    EXPECT_GT(Filas("SELECT COUNT(*) AS N FROM COMUNICACIONES WHERE TABLA = '19'"), 0);
}

// The same lines are saved twice, first as a partial and then as a complete count. The untyped
// tomato goes from no row (-1) to 0, while the onion, flagged as counted on the date, keeps its 9
// both times.
TEST_F(ConteoFisicoTest, TheCompleteCountRegistersZeroOnlyForItemsNotCountedOnTheDate) {
    UltimoConteo("10100002", "2024-03-05", 9);
    Historia("10100002", "Registro Inventario", 9, "2024-03-05");
    struct Caso { bool completo; double tomate; double cebolla; };
    for (const Caso c : {Caso{false, -1, 9}, Caso{true, 0, 9}}) {
        db().Ejecutar("DELETE FROM MOVINV WHERE CODIGO = '10100001'");
        // The one loose unit gives the partial round something to register. Without it that save
        // would be refused with 0, and the checks on the other two items would prove nothing.
        const std::vector<LineaC> lineas = {{"10100001", "10100001", std::nullopt, false},
                                           {"10100002", "10100002", std::nullopt, true},
                                           {"10200003", "10200001", 1, false}};
        ASSERT_GT(mov.RegistrarConteo(lineas, c.completo), 0);
        EXPECT_EQ(Conteo("10100001"), c.tomate) << c.completo;
        EXPECT_EQ(Conteo("10100002"), c.cebolla) << c.completo;
    }
}

// Three ways to have nothing to register: no lines, a line with no quantity, and a heading line,
// which has a quantity but an empty item code. Refusal is a return of 0, not an exception.
TEST_F(ConteoFisicoTest, ACountWithNothingToRegisterIsRefusedAndWritesNothing) {
    const long long antes = Filas("SELECT COUNT(*) AS N FROM MOVINV");
    for (const std::vector<LineaC>& lineas : {std::vector<LineaC>{}, std::vector<LineaC>{{"10100001", "10100001", std::nullopt, false}},
                                             std::vector<LineaC>{{"", "10100000", 5, false}}}) {
        EXPECT_EQ(mov.RegistrarConteo(lineas, false), 0);
        EXPECT_EQ(Filas("SELECT COUNT(*) AS N FROM MOVINV"), antes);
        EXPECT_TRUE(Salida().isEmpty());
    }
}

TEST_F(ConteoFisicoTest, AFailureHalfWayLeavesNoneOfTheCount) {
    // The rejected item is the last line, so two valid lines come before it and a save without a
    // transaction would leave them behind.
    RechazarEscrituras("MOVINV", "INSERT", "NEW.CODIGO = '10200003'");
    const std::vector<LineaC> lineas = {{"10100001", "10100001", 2, false}, {"10100002", "10100002", 3, false},
                                       {"10200003", "10200001", 4, false}};
    EXPECT_THROW(mov.RegistrarConteo(lineas, false), plataforma::ErrorBD);
    // A transaction left open here would swallow the later writes made on the same connection.
    EXPECT_FALSE(db().EnTransaccion());
    EXPECT_EQ(Filas("SELECT COUNT(*) AS N FROM MOVINV WHERE FECHA = '2024-03-05'"), 0);
    // The item's last count lives in another table than the movements, so this shows that the
    // rollback covers both.
    EXPECT_EQ(Real("SELECT UINVC FROM INSUMOS WHERE CODIGO = '10100001'", "UINVC"), 0);
    EXPECT_TRUE(Salida().isEmpty());
}

// The station dies inside the second save of a 200-item count: the first count stays whole, the
// second is all or nothing. SQLite only: the station is a second process on the same file.
TEST_F(ConteoFisicoTest, AStationKilledDuringASaveLeavesTheEarlierCountWhole) {
    if (!BaseServidorPrueba::UriServidor().isEmpty()) GTEST_SKIP() << "proceso sobre el archivo SQLite";
    // The fixture's items move to list 9, which leaves list 1 with only the 200 items created
    // next. The summary below filters on that list, so stray items would spoil its minimum and
    // maximum.
    db().Ejecutar("UPDATE INSUMOS SET INVENTARIO = 9");
    for (int i = 1; i <= 200; ++i) Item(QString("3030%1").arg(i, 4, 10, QChar('0')), QString("ITEM %1").arg(i));
    // Runs the save in a second process with the given quantity. With parar at 0 it runs to its
    // end; otherwise it is killed once it prints "pausa". The result is true only for a normal
    // exit with code 0, so a killed run gives false.
    const auto correr = [&](const QString& cantidad, int parar) {
        QProcess p;
        p.start(QStringLiteral(TESSMAR_CONTEO_INTERRUMPIDO), {ruta(), cantidad, QString::number(parar)});
        EXPECT_TRUE(p.waitForStarted());
        if (parar > 0) {
            // Output can arrive in pieces, so it is gathered until the word is complete. Each wait
            // ends after 30 seconds, so a child that stays silent fails the test instead of
            // hanging it.
            QByteArray salida;
            while (!salida.contains("pausa") && p.waitForReadyRead(30000)) salida += p.readAllStandardOutput();
            EXPECT_TRUE(salida.contains("pausa"));
            p.kill();  // SIGKILL
        }
        EXPECT_TRUE(p.waitForFinished(60000));
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    };
    // Joins the number of movements with the lowest and highest quantity in the movements and then
    // in the items. Equal extremes mean that every row holds the same value; a half-saved second
    // count would show 5.5 beside 7.
    const auto resumen = [&] {
        auto rs = db().Query("SELECT COUNT(*) AS N, MIN(CANTIDAD) AS MINIMO, MAX(CANTIDAD) AS MAXIMO FROM MOVINV "
                             "WHERE CONCEPTO = 'Registro Inventario' AND FECHA = '2024-03-05'");
        auto i = db().Query("SELECT MIN(UINVC) AS MINIMO, MAX(UINVC) AS MAXIMO FROM INSUMOS WHERE INVENTARIO = 1");
        return QStringList{rs.Texto("N"), QString::number(rs.Real("MINIMO")), QString::number(rs.Real("MAXIMO")),
                           QString::number(i.Real("MINIMO")), QString::number(i.Real("MAXIMO"))}
            .join('|');
    };
    ASSERT_TRUE(correr("5.5", 0));
    ASSERT_EQ(resumen(), "200|5.5|5.5|5.5|5.5");
    // Taken after the first count, so any message left by the killed save would raise the number.
    const long long salida = Filas("SELECT COUNT(*) AS N FROM COMUNICACIONES");
    EXPECT_FALSE(correr("7", 150));  // killed with 150 of its 200 items registered
    EXPECT_EQ(resumen(), "200|5.5|5.5|5.5|5.5");
    EXPECT_EQ(Filas("SELECT COUNT(*) AS N FROM COMUNICACIONES"), salida);
    // The same save must succeed after the kill, so the dead process may leave no lock or partial
    // state that blocks it. The total stays at 200 because a second count on the same date
    // replaces the first instead of adding rows.
    ASSERT_TRUE(correr("7", 0));
    EXPECT_EQ(resumen(), "200|7|7|7|7");
}

TEST_F(ConteoFisicoTest, ItemsAreAssignedToListsByCodeInOneTransaction) {
    Item("20100001", "TOMATE", "Materia Prima", 2);  // same name as 10100001
    DAO_Inventar inv;
    // The result counts the items changed: 99999998 matches no item, so three requests give 2 and
    // the unknown code does not stop the others.
    EXPECT_EQ(inv.AsignarListas({{"20100001", 0}, {"10100002", 2}, {"99999998", 1}}), 2);
    auto lista = [&](const char* c) { return db().Query("SELECT INVENTARIO FROM INSUMOS WHERE CODIGO = ?", QString(c)).Entero("INVENTARIO"); };
    EXPECT_EQ(lista("20100001"), 0);
    EXPECT_EQ(lista("10100001"), 1);  // the other item of that name is left alone
    EXPECT_EQ(lista("10100002"), 2);
    // Only the second of the two updates is refused. The tomato's change comes before it and must
    // be undone as well, so its list is still 1 afterwards.
    RechazarEscrituras("INSUMOS", "UPDATE", "NEW.CODIGO = '10200001'");
    EXPECT_THROW(inv.AsignarListas({{"10100001", 2}, {"10200001", 2}}), plataforma::ErrorBD);
    EXPECT_EQ(lista("10100001"), 1);
}

// The stock runs 10 counted, less 4 taken out, so 6 are expected; the count of 5 on the 4th leaves
// 1 missing, which equals the legalised row. The outgoing movement carries a placeholder code and
// is matched to the item by its name. Left unmatched, it would make the shortage 10 - 5 = 5.
TEST_F(ConteoFisicoTest, RecalculatingAListKeepsLegalisedDifferencesAndRepairsPlaceholderCodes) {
    Estado().FechaSistema = QDate(2024, 3, 6);
    Historia("10100001", "Registro Inventario", 10, "2024-03-01", 0, "TOMATE");
    Historia("99999999", "Salida", -4, "2024-03-02", 0, "TOMATE");  // typed before the item was known
    Historia("10100001", "Registro Inventario", 5, "2024-03-04", 0, "TOMATE");
    Historia("10100001", "Faltante", 1, "2024-03-04", 0, "TOMATE");
    // A text in ANTECEDENTE is what makes a difference legalised. Recalculation must keep that
    // text, and the review lists only differences without one.
    db().Ejecutar("UPDATE MOVINV SET ANTECEDENTE = 'ROTURA' WHERE CONCEPTO = 'Faltante'");
    LogicaFrmIInv logica;
    logica.CargarListasInventario();
    // Index 0 is COCINA, which holds the five items; the heading row belongs to list 0 and is not
    // counted.
    ASSERT_EQ(logica.Recalcular(0), 5);
    EXPECT_EQ(Filas("SELECT COUNT(*) AS N FROM MOVINV WHERE CODIGO = '99999999'"), 0);
    // No item filter here: together with the end-of-rows check below, this proves that the
    // recalculation left a single difference in the whole table, neither duplicated nor moved to
    // another date.
    auto rs = db().Query("SELECT CONCEPTO, CANTIDAD, FECHA, ANTECEDENTE FROM MOVINV WHERE CONCEPTO IN ('Faltante', 'Sobrante')");
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Texto("CONCEPTO"), QString("Faltante"));
    EXPECT_DOUBLE_EQ(rs.Real("CANTIDAD"), 1);
    EXPECT_EQ(rs.Texto("FECHA"), QString("2024-03-04"));
    EXPECT_EQ(rs.Texto("ANTECEDENTE"), QString("ROTURA"));
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    // Legalised, it leaves the review; the review shows the rest of the month.
    EXPECT_TRUE(logica.Inconsistencias(0).empty());
    // Clearing the text puts the same movement back under review, which supplies an Id to
    // legalise.
    db().Ejecutar("UPDATE MOVINV SET ANTECEDENTE = NULL WHERE CONCEPTO = 'Faltante'");
    const auto l = logica.Inconsistencias(0);
    ASSERT_EQ(l.size(), 1u);
    // A legalisation the table refuses, or of a movement gone, is an error, never a success.
    RechazarEscrituras("MOVINV", "UPDATE", "NEW.ANTECEDENTE = 'ACTA RECHAZADA'");
    EXPECT_THROW(logica.Legalizar(l[0].Id, "ACTA RECHAZADA"), plataforma::ErrorBD);
    EXPECT_EQ(logica.Inconsistencias(0).size(), 1u);
    // An Id that no movement has changes no row, and the database does not treat that as an error.
    // The logic has to notice it and raises ErrorAviso, unlike the ErrorBD of a refused write.
    EXPECT_THROW(logica.Legalizar(l[0].Id + 1000, "CONTEO MAL"), ErrorAviso);
    logica.Legalizar(l[0].Id, "CONTEO MAL");
    EXPECT_TRUE(logica.Inconsistencias(0).empty());
}

// Comma and point both work as the decimal mark, outer spaces are ignored, and digits may be
// absent on one side of the mark but not on both. Signs and exponents are refused, although a
// general number parser would take "1e5". A typed 0 is a real count, distinct from nullopt.
TEST_F(ConteoFisicoTest, TypedCountsReadWithTheirFullValueAndBounds) {
    struct Caso { const char* texto; std::optional<double> valor; };
    const std::vector<Caso> casos = {
        {"2,5", 2.5}, {"2.5", 2.5}, {" 0,125 ", 0.125}, {"7", 7}, {"0", 0}, {",5", 0.5}, {"3,", 3},
        {"", std::nullopt}, {",", std::nullopt}, {"1,2,3", std::nullopt}, {"-4", std::nullopt}, {"abc", std::nullopt},
        {"1e5", std::nullopt}, {"1234567890123", std::nullopt}, {"9999999999", std::nullopt},
    };
    for (const Caso& c : casos) EXPECT_EQ(LogicaFrmIInv::LeerConteo(c.texto), c.valor) << c.texto;
}

// Loads the COCINA sheet once for each test, with the working date on 2026-03-15 and the count
// date one day earlier. The last counts sit on both sides of the 30-day limit: 13 February is 30
// days back and 12 February is 31.
class HojaConteoTest : public ConteoFisicoTest {
protected:
    void SetUp() override {
        ConteoFisicoTest::SetUp();
        Estado().FechaSistema = QDate(2026, 3, 15);
        UltimoConteo("10100001", "2026-03-14", 4);   // counted on the count date
        UltimoConteo("10100002", "2026-02-13", 4);   // 30 days before the working date
        UltimoConteo("10200001", "2026-02-12", 4);   // 31 days
        db().Ejecutar("UPDATE INSUMOS SET UINVF = NULL WHERE CODIGO = '10200002'");  // never counted
        UltimoConteo("10200003", "2026-03-10", 4);
        // The sheet is loaded after the last counts are set, because its rows take their colours
        // and dates from them at that moment. Later changes in the database do not reach rows
        // already loaded.
        logica.CargarListasInventario();
        logica.CargarTablaRegistro(0, "COCINA");
    }
    QStringList Columna(int col) {
        QStringList l;
        for (int r = 0; r < static_cast<int>(logica.Filas().size()); ++r) l << logica.Texto(r, col);
        return l;
    }
    // Gives the item's row, or -1 when it is not on the sheet, so check the result before using it
    // as an index.
    int Fila(const QString& codigo) {
        for (int r = 0; r < static_cast<int>(logica.Filas().size()); ++r)
            if (logica.Filas()[r].codigo == codigo) return r;
        return -1;
    }
    LogicaFrmIInv logica;
};

TEST_F(HojaConteoTest, TheSheetHoldsEveryItemUnderItsGroupWithTheColourOfItsLastCount) {
    // The short group code 1010 is filled out to 10100000, which places the heading just ahead of
    // its items. The box and its two presentations share the parent's code and so stay together.
    EXPECT_EQ(Columna(LogicaFrmIInv::ColPadre),
              QStringList({"10100000", "10100001", "10100002", "10200001", "10200001", "10200001"}));
    EXPECT_EQ(Columna(LogicaFrmIInv::ColProducto).first(), QString("VERDURAS"));
    EXPECT_TRUE(logica.Filas()[0].encabezado);
    EXPECT_EQ(logica.modoPantalla, QString("COCINA"));
    struct Caso { const char* codigo; QColor color; const char* fecha; };
    // The date is shown only for an item counted on the count date. Thirty days still counts as
    // recent and 31 as old, while an item never counted loads with the recent colour.
    const std::vector<Caso> casos = {
        {"10100001", LogicaFrmIInv::kContado, "14/03/2026"},
        {"10100002", LogicaFrmIInv::kReciente, ""},
        {"10200001", LogicaFrmIInv::kAntiguo, ""},
        {"10200002", LogicaFrmIInv::kReciente, ""},
    };
    for (const Caso& c : casos) {
        const int r = Fila(c.codigo);
        ASSERT_GE(r, 0) << c.codigo;  // an item never counted is on the sheet too
        EXPECT_EQ(logica.Filas()[r].color, c.color) << c.codigo;
        EXPECT_EQ(logica.Texto(r, LogicaFrmIInv::ColFecha), QString(c.fecha)) << c.codigo;
    }
    // Left without a count: 30 days turns old, never counted takes the current colour.
    for (const auto& [codigo, color] : {std::pair{"10100002", LogicaFrmIInv::kAntiguo}, std::pair{"10200002", LogicaFrmIInv::kActual}}) {
        logica.ColorearFilaRegistro(Fila(codigo), false);
        EXPECT_EQ(logica.Filas()[Fila(codigo)].color, color) << codigo;
    }
}

TEST_F(HojaConteoTest, TypingMovesThroughTheSheetAndKeepsWhatWasCommitted) {
    // Row 0 is the heading, so row 1 is the first item and row 5 the last.
    logica.UbicarFila(1);
    EXPECT_FALSE(logica.ConfirmarConteo(","));       // no count: nothing kept, row stays
    EXPECT_EQ(logica.FilaActual(), 1);
    // A confirmed count marks its own row as counted, with the count date, and then moves to the
    // next row, which takes the current colour.
    ASSERT_TRUE(logica.ConfirmarConteo("2,75"));
    EXPECT_EQ(logica.Texto(1, LogicaFrmIInv::ColFecha), QString("14/03/2026"));
    EXPECT_EQ(logica.Filas()[1].color, LogicaFrmIInv::kContado);
    EXPECT_EQ(logica.FilaActual(), 2);
    EXPECT_EQ(logica.Filas()[2].color, LogicaFrmIInv::kActual);
    // Up stops at the first item: the heading row above it is skipped.
    EXPECT_TRUE(logica.Subir());
    EXPECT_EQ(logica.FilaActual(), 1);
    EXPECT_FALSE(logica.Subir());
    EXPECT_EQ(logica.FilaActual(), 1);
    // Down to the last row, then the sheet ends.
    while (logica.Bajar()) {}
    EXPECT_EQ(logica.FilaActual(), 5);
    // With no row after the last one, confirming leaves the current row at -1. The counts stay
    // available to LineasConteo after that.
    ASSERT_TRUE(logica.ConfirmarConteo("1"));
    EXPECT_EQ(logica.FilaActual(), -1);
    const auto lineas = logica.LineasConteo();
    ASSERT_EQ(lineas.size(), 5u);  // the heading row is no item
    EXPECT_EQ(lineas[0].cantidad, std::optional<double>(2.75));
    // Bajar passed over this row without a typed value, and moving past a row does not register a
    // 0.
    EXPECT_FALSE(lineas[1].cantidad.has_value());
    EXPECT_TRUE(lineas[0].contadoEnFecha);
}

// The direction belongs to the sheet and not to a column: it flips on every click, even when
// another column is clicked. The third click therefore sorts descending again and puts the latest
// count on top.
TEST_F(HojaConteoTest, HeaderClicksSortDescendingThenAscending) {
    logica.Ordenar(LogicaFrmIInv::ColProducto);
    EXPECT_EQ(Columna(LogicaFrmIInv::ColProducto).first(), QString("VERDURAS"));
    logica.Ordenar(LogicaFrmIInv::ColCodigo);  // the second click, on any column, ascends
    // The heading has an empty code, which sorts ahead of every item code when ascending.
    EXPECT_EQ(Columna(LogicaFrmIInv::ColCodigo),
              QStringList({"", "10100001", "10100002", "10200001", "10200002", "10200003"}));
    logica.Ordenar(LogicaFrmIInv::ColUltimo);
    EXPECT_EQ(logica.Texto(0, LogicaFrmIInv::ColUltimo), QString("14/03/2026"));
}

TEST_F(HojaConteoTest, EveryConfiguredListIsOfferedAndAssignmentMarksTheChosenColumn) {
    db().Ejecutar("DELETE FROM XX0100 WHERE NOMBRE = 'Inventario2'");
    // A new object is needed because the fixture's own one loaded its lists while there were still
    // two.
    LogicaFrmIInv una;
    EXPECT_EQ(una.CargarListasInventario(), QStringList{"COCINA"});
    // Only one list is left, so 7 points at none of the columns on offer.
    db().Ejecutar("UPDATE INSUMOS SET INVENTARIO = 7 WHERE CODIGO = '10100002'");
    una.CargarAsignacion();
    EXPECT_EQ(una.modoPantalla, QString("conf"));
    EXPECT_EQ(una.ColumnasAsignacion(), QStringList({"Ultimo Inventario", "Producto", "Ninguno", "COCINA"}));
    int cebolla = -1, tomate = -1;
    for (int r = 0; r < static_cast<int>(una.Asignacion().size()); ++r) {
        if (una.Asignacion()[r].codigo == "10100002") cebolla = r;
        if (una.Asignacion()[r].codigo == "10100001") tomate = r;
    }
    EXPECT_EQ(una.ColumnaMarcada(cebolla), 2);  // beyond the configured lists: shown as none
    // Columns 0 and 1 show the last count and the product, and the choices start at 2 for none and
    // 3 for COCINA. With a single list, 4 lies past the end, so both 1 and 4 are refused.
    EXPECT_FALSE(una.MarcarAsignacion(tomate, 1));
    EXPECT_FALSE(una.MarcarAsignacion(tomate, 4));
    EXPECT_TRUE(una.MarcarAsignacion(tomate, 3));
    EXPECT_TRUE(una.MarcarAsignacion(tomate, 2));  // the last tap decides
    // Only the tomato was marked, so one item is saved, and its column 2 is stored as list 0. The
    // onion is displayed as none but was not touched, so its stored 7 must survive the save.
    EXPECT_EQ(una.GuardarAsignacion(), 1);
    EXPECT_EQ(db().Query("SELECT INVENTARIO FROM INSUMOS WHERE CODIGO = '10100001'").Entero("INVENTARIO"), 0);
    EXPECT_EQ(db().Query("SELECT INVENTARIO FROM INSUMOS WHERE CODIGO = '10100002'").Entero("INVENTARIO"), 7);
}

} // namespace
