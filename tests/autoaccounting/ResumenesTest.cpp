// The closing's summary sections, the merge of third-party account rows and the monthly totals.
#include "PruebaAuto.h"

namespace {

using Fila = ContabilidadCaja::FilaSeccion;

// Runs one section of the closing from rows held in memory. The rows go in through RsSeccion and
// the resulting lines are read from FlexMes.
class Secciones : public PruebaAuto {
protected:
    // The fields are the input of RegistrarSeccionCierreAnterior, so they must be set before the
    // call. Each call builds a new object, so lines and counters of one case do not reach the
    // next; it is returned whole because the tests read several results from it.
    ContabilidadCaja Seccion(std::vector<Fila> filas, const QString& titulo, const QString& total, bool decimales = false) {
        ContabilidadCaja cc(db());
        cc.RsSeccion = std::move(filas);
        cc.TituloSeccion = titulo;
        cc.TituloTotal = total;
        cc.FacturacionDecimales = decimales;
        cc.RegistrarSeccionCierreAnterior();
        return cc;
    }
    // Writes a line as "h:" for hidden or "v:" for visible, then its first seven cells: concept,
    // product, quantity, amount, code and two more that can hold accounts. On the total line the
    // sales account stands in the seventh cell and the purchases account in the sixth. Cells past
    // the seventh are not compared.
    static QStringList Filas(const ContabilidadCaja& cc) {
        QStringList l;
        for (const auto& f : cc.FlexMes) l << (f.oculta ? QStringLiteral("h:") : QStringLiteral("v:")) + f.celdas.mid(0, 7).join(u'|');
        return l;
    }
};

TEST_F(Secciones, RunsOfRowsBecomeHiddenLinesAndTheTotalStaysVisible) {
    struct Caso {
        const char* nombre;
        std::vector<Fila> filas;
        QString titulo;
        QStringList esperado;
        Moneda compras;
    };
    // This row makes Harina an item. Its purchase line then shows no account, and its 100 stays
    // out of ComprasConCuenta although the account has nine digits.
    db().Ejecutar("INSERT INTO INSUMOS (CODIGO, NOMBRE) VALUES ('10200001', 'Harina')");
    // The expected text takes its rounding from FormatoMoneda, so the cases do not fix how a half
    // is shown without decimals.
    const QString Medio = FormatoMoneda(Moneda::DesdeDouble(0.5), 0);
    // In the first case the two A rows give 2 + 1 = 3 and 10 + 5 = 15, keep the account of the
    // first row, and with B's 7 make the total 22. Only neighbouring rows join, so in the second
    // case A after B starts a new line. In the purchases case the total takes every row, 9 + 0.5 +
    // 100 + 50 + 0.5 = 160, while ComprasConCuenta takes 9 + 0.5 + 0.5 = 10.
    const std::vector<Caso> casos = {
        {"consecutive rows of one product form one line",
         {{"Ventas", "A", "101", "413505001", 2, Moneda(10)}, {"Ventas", "A", "101", "", 1, Moneda(5)}, {"Ventas", "B", "102", "413505002", 1, Moneda(7)}},
         "Venta Diaria",
         {"h:Ventas|A|3|15|101|413505001|", "h:Ventas|B|1|7|102||", "v:Venta Diaria|Total Ventas||22|||414015001"},
         Moneda()},
        {"A, B, A give three lines; a change of concept starts a line too",
         {{"Ventas", "A", "", "", 1, Moneda(1)}, {"Ventas", "B", "", "", 1, Moneda(1)}, {"Ventas", "A", "", "", 1, Moneda(1)},
          {"Otro", "A", "", "", 1, Moneda(1)}},
         "Otra",
         {"h:Ventas|A|1|1|||", "h:Ventas|B|1|1|||", "h:Ventas|A|1|1|||", "h:Otro|A|1|1|||", "v:Otra|Total||4|||"},
         Moneda()},
        {"purchases: a nine-digit account counts, an item does not, an eight-digit account shows but does not count",
         {{"Compras y Gastos", "Primera", "", "519530001", 1, Moneda(9)},
          {"Compras y Gastos", "Papel", "", "519530001", 1, Moneda::DesdeDouble(0.5)},
          {"Compras y Gastos", "Harina", "", "519530002", 1, Moneda(100)},
          {"Compras y Gastos", "Gas", "", "51953000", 1, Moneda(50)},
          {"Compras y Gastos", "Luz", "", "519530003", 1, Moneda::DesdeDouble(0.5)}},
         "Compras y Gastos Diario",
         {"h:Compras y Gastos|Primera|1|9||519530001|", "h:Compras y Gastos|Papel|1|" + Medio + "||519530001|", "h:Compras y Gastos|Harina|1|100|||",
          "h:Compras y Gastos|Gas|1|50||51953000|", "h:Compras y Gastos|Luz|1|" + Medio + "||519530003|",
          "v:Compras y Gastos Diario|Total||160||620501001|"},
         Moneda(10)},
        {"an empty section gives the total line alone", {}, "Venta Diaria", {"v:Venta Diaria|Total Ventas||0|||414015001"}, Moneda()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const auto cc = Seccion(c.filas, c.titulo, c.titulo == QLatin1String("Venta Diaria") ? QStringLiteral("Total Ventas") : QStringLiteral("Total"));
        EXPECT_EQ(Filas(cc), c.esperado);
        EXPECT_EQ(cc.ComprasConCuenta, c.compras) << "the amounts are exact: two halves count as one";
        // The counter includes the total line: two product lines give 3, and an empty section
        // gives 1.
        EXPECT_EQ(cc.ContadorLineas, c.esperado.size());
    }
}

// Cell 3 of the first line is the amount of the product, not the total. The same 2750.5 is
// expected with two decimals when the setting is on and with none when it is off.
TEST_F(Secciones, DecimalsFollowTheInvoicingSetting) {
    const std::vector<Fila> filas = {{"Ventas", "A", "", "", 1, Moneda::DesdeDouble(2750.5)}};
    EXPECT_EQ(Seccion(filas, "X", "T", true).FlexMes.front().celdas[3], FormatoMoneda(Moneda::DesdeDouble(2750.5), 2));
    EXPECT_EQ(Seccion(filas, "X", "T", false).FlexMes.front().celdas[3], FormatoMoneda(Moneda::DesdeDouble(2750.5), 0));
}

TEST_F(Secciones, ANameWithAQuoteIsLookedUpAsItIs) {
    // The doubled quote is only SQL's way of writing one, so the stored name is D'Ono. If the
    // lookup altered the quote the item would not be found, and its line would keep the account
    // 519530001.
    db().Ejecutar("INSERT INTO INSUMOS (CODIGO, NOMBRE) VALUES ('10200002', 'D''Ono')");
    // Another product comes first, so the line under test is the second one, FlexMes[1].
    const auto cc = Seccion({{"Compras y Gastos", "x", "", "", 1, Moneda(1)}, {"Compras y Gastos", "D'Ono", "", "519530001", 1, Moneda(5)}},
                            "Compras y Gastos Diario", "T");
    EXPECT_EQ(cc.FlexMes[1].celdas[5], "") << "an item carries no account";
}

// Tests ConsolidarCxPg, which works on the table CXPG itself. Each test inserts rows, runs it on a
// temporary object and compares the whole table, so a row that should have been left alone is
// checked as well.
class CuentasTerceros : public PruebaAuto {
protected:
    // The defaults describe a paid payable of one third party, so a test names only what sets its
    // rows apart. The id is a QVariant so that a row can have none. The invoice "F" serves as a
    // tracer: a consolidated row shows "0" in its place.
    void Fila(const QString& nombre, const QString& kind, QDate fecha, double valor, double cantidad, QVariant id = 7,
              const QString& lado = QStringLiteral("Cuenta Por Pagar"), const QString& factura = QStringLiteral("F"),
              const QString& estado = QStringLiteral("Cancelado")) {
        db().Ejecutar("INSERT INTO CXPG (NOMBRE, IDPRODUCTO, FECHA, VALOR, CANTIDAD, IDFACTURA, IDEMPLEADO, NOMBREPRODUCTO, ESTADO) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      nombre, kind, fecha, valor, cantidad, factura, id, lado, estado);
    }
    // IDCOMANDA follows the order of insertion, so a merged group must appear where its first row
    // stood.
    QStringList Tabla() {
        QStringList l;
        for (auto rs = db().Query("SELECT NOMBRE, IDPRODUCTO, FECHA, VALOR, CANTIDAD, IDFACTURA FROM CXPG ORDER BY IDCOMANDA"); !rs.Eof(); rs.MoveNext())
            l << QStringList{rs.Texto("NOMBRE"), rs.Texto("IDPRODUCTO"), rs.Texto("FECHA"), FormatoMoneda(Moneda::DesdeVariant(rs.Campo("VALOR")), 2),
                             QString::number(rs.Real("CANTIDAD")), rs.Texto("IDFACTURA")}
                     .join(u'|');
        return l;
    }
};

TEST_F(CuentasTerceros, RowsOfOneThirdPartyKindAndDateMergeIntoTheFirst) {
    // This row and the next become one: 100 + 50.25 = 150.25, with quantity 1 + 2 = 3.
    Fila("O'Neil", "ND", QDate(2024, 3, 5), 100, 1);
    Fila("O'Neil", "ND", QDate(2024, 3, 5), 50.25, 2);
    Fila("O'Neil", "ND", QDate(2023, 3, 5), 70, 1);  // another year stays apart
    Fila("O'Neil", "NC", QDate(2024, 3, 5), 10, 1);  // a group of one
    Fila("Otro", "  ", QDate(2024, 3, 5), 5, 1);     // no kind: unchanged
    Fila("Otro", "  ", QDate(2024, 3, 5), 6, 1);
    ASSERT_TRUE(ContabilidadCaja(db()).ConsolidarCxPg().ok);
    // The invoice becomes "0" even for a group of one, as in the 2023 and NC rows. The rows with a
    // blank kind keep "F", which shows they were not touched.
    const QStringList esperado = {"O'Neil|ND|2024-03-05|" + FormatoMoneda(Moneda::DesdeDouble(150.25), 2) + "|3|0",
                                  "O'Neil|ND|2023-03-05|" + FormatoMoneda(Moneda(70), 2) + "|1|0",
                                  "O'Neil|NC|2024-03-05|" + FormatoMoneda(Moneda(10), 2) + "|1|0",
                                  "Otro|  |2024-03-05|" + FormatoMoneda(Moneda(5), 2) + "|1|F",
                                  "Otro|  |2024-03-05|" + FormatoMoneda(Moneda(6), 2) + "|1|F"};
    EXPECT_EQ(Tabla(), esperado);
    ASSERT_TRUE(ContabilidadCaja(db()).ConsolidarCxPg().ok);
    EXPECT_EQ(Tabla(), esperado) << "a second run keeps the totals";
}

// Rows that only look alike stay apart: two customers of one name, a receivable and a payable of
// one customer, an open invoice's row, and a row that names no third party.
TEST_F(CuentasTerceros, OnlyRowsOfOneThirdPartyAndOneSideMergeAndOpenInvoicesKeepTheirRows) {
    // Name, kind and date are the same in all the rows below, so only id, side, state and invoice
    // can keep them apart.
    const QDate d(2024, 3, 5);
    Fila("CLIENTE GENERAL", "Credito", d, 30000, 1, 35, "Cuenta Por Cobrar", "F-1");
    Fila("CLIENTE GENERAL", "Credito", d, 20000, 1, 21, "Cuenta Por Cobrar", "F-2");
    Fila("CLIENTE GENERAL", "Credito", d, -5000, 1, 21, "Cuenta Por Pagar", "F-3");
    Fila("CLIENTE GENERAL", "Credito", d, 4000, 1, 21, "Cuenta Por Cobrar", "F-4", "Pendiente");
    Fila("CLIENTE GENERAL", "Credito", d, 3000, 1, 21, "Cuenta Por Cobrar", "F-5", "Pendiente");
    // Two rows without an id are not taken as the same third party: both stay, with their own
    // invoice numbers.
    Fila("CLIENTE GENERAL", "Credito", d, 1000, 1, QVariant(), "Cuenta Por Cobrar", "F-6");
    Fila("CLIENTE GENERAL", "Credito", d, 2000, 1, QVariant(), "Cuenta Por Cobrar", "F-7");
    // Joins the F-2 row although others lie between them, since here rows need not be neighbours
    // as they must in a section. The result is 20000 + 700 = 20700 with quantity 2, in the place
    // of F-2.
    Fila("CLIENTE GENERAL", "Credito", d, 700, 1, 21, "Cuenta Por Cobrar", "F-8");
    ASSERT_TRUE(ContabilidadCaja(db()).ConsolidarCxPg().ok);
    const auto fila = [](double v, const char* factura) {
        return "CLIENTE GENERAL|Credito|2024-03-05|" + FormatoMoneda(Moneda::DesdeDouble(v), 2) + "|" + "1|" + factura;
    };
    EXPECT_EQ(Tabla(), (QStringList{fila(30000, "0"), "CLIENTE GENERAL|Credito|2024-03-05|" + FormatoMoneda(Moneda(20700), 2) + "|2|0",
                                    fila(-5000, "0"), fila(4000, "F-4"), fila(3000, "F-5"), fila(1000, "F-6"), fila(2000, "F-7")}));
    // The sum is taken by id because the name is shared: a merge by name alone would move money
    // between customers 35 and 21 and still leave the overall total right.
    EXPECT_EQ(Moneda::DesdeVariant(db().Query("SELECT SUM(VALOR) AS V FROM CXPG WHERE IDEMPLEADO = 35").Campo("V")), Moneda(30000))
        << "customer 35 keeps its debt";
}

// What is still owed never merges into what was paid: the state is part of the group.
TEST_F(CuentasTerceros, PaidAndPendingRowsOfOneDayStayApart) {
    // Each case gives the sums expected for each state and the number of rows left. The sums alone
    // would not show whether rows merged, and the count alone would not show into which state.
    struct Caso {
        const char* nombre;
        std::vector<std::pair<double, const char*>> filas;  // value, state
        Moneda pendiente, cancelado;
        long long quedan;
    };
    const std::vector<Caso> casos = {
        {"one paid and one pending", {{-5000, "Cancelado"}, {-6800, "Pendiente"}}, Moneda(-6800), Moneda(-5000), 2},
        {"two pending merge", {{-5000, "Pendiente"}, {-6800, "Pendiente"}}, Moneda(-11800), Moneda(), 1},
        {"two paid merge, a pending one stays", {{-5000, "Cancelado"}, {-1000, "Cancelado"}, {-6800, "Pendiente"}}, Moneda(-6800),
         Moneda(-6000), 2},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The cases share one database, so rows left by the case before would enter the sums.
        db().Ejecutar("DELETE FROM CXPG");
        // The invoice is empty here, and that is why pending rows can merge: -5000 and -6800
        // become one row of -11800. In the test above, pending rows with an invoice number stay
        // separate.
        for (const auto& [valor, estado] : c.filas)
            Fila("ESTILISTA", "NC", QDate(2024, 3, 5), valor, 1, 31, "Cuenta Por Pagar", "", estado);
        ASSERT_TRUE(ContabilidadCaja(db()).ConsolidarCxPg().ok);
        // SUM over no rows gives null, as for the paid rows of the second case, and that has to
        // compare equal to an empty Moneda.
        const auto suma = [&](const char* estado) {
            return Moneda::DesdeVariant(db().Query("SELECT SUM(VALOR) AS V FROM CXPG WHERE ESTADO = ?", estado).Campo("V"));
        };
        EXPECT_EQ(suma("Pendiente"), c.pendiente) << "what is still owed stays owed";
        EXPECT_EQ(suma("Cancelado"), c.cancelado);
        EXPECT_EQ(Contar("CXPG"), c.quedan);
    }
}

// The merge has to change the kept row and delete the others as one unit. If the new sum survived
// the refused delete, the table would show 150 next to the old 50, and that 50 would be counted
// twice.
TEST_F(CuentasTerceros, AnInterruptedMergeLeavesEveryRow) {
    Fila("A", "ND", QDate(2024, 3, 5), 100, 1);
    Fila("A", "ND", QDate(2024, 3, 5), 50, 2);
    // The copy holds amounts, quantities and invoices, so a half-done change shows up even when
    // the number of rows is the same.
    const auto antes = Tabla();
    RechazarEscrituras("CXPG", "DELETE");
    EXPECT_FALSE(ContabilidadCaja(db()).ConsolidarCxPg().ok);
    EXPECT_EQ(Tabla(), antes);
}

// Tests GenerarResumenMes, which adds up the rows of CONGEN by concept, product, month and year
// into RVMes and marks in OK the rows it has counted.
class ResumenMes : public PruebaAuto {
protected:
    // The default mark "0" is that of a row not yet counted. It is a QVariant so that a test can
    // store a null mark.
    void Fila(const QString& concepto, const QString& producto, QDate fecha, double valor, double cantidad, QVariant ok = QStringLiteral("0")) {
        db().Ejecutar("INSERT INTO CONGEN (CONCEPTO, NOMBREPRODUCTO, FECHA, VALOR, CANTIDAD, OK) VALUES (?, ?, ?, ?, ?, ?)", concepto, producto, fecha,
                      valor, cantidad, ok);
    }
    // CODIGO holds the month with two digits and CODIGOC the year. Sorting by content makes the
    // result independent of the order in which months are written, and puts 01 of 2023 before 01
    // of 2024.
    QStringList Tabla() {
        QStringList l;
        for (auto rs = db().Query("SELECT CONCEPTO, NOMBREPRODUCTO, CODIGO, CODIGOC, VALOR, CANTIDAD FROM RVMes "
                                  "ORDER BY CONCEPTO, NOMBREPRODUCTO, CODIGO, CODIGOC");
             !rs.Eof(); rs.MoveNext())
            l << QStringList{rs.Texto("CONCEPTO"), rs.Texto("NOMBREPRODUCTO"), rs.Texto("CODIGO"), rs.Texto("CODIGOC"),
                             FormatoMoneda(Moneda::DesdeVariant(rs.Campo("VALOR")), 2), QString::number(rs.Real("CANTIDAD"))}
                     .join(u'|');
        return l;
    }
};

// The two January 2024 rows of A give 100 + 20 = 120 and 0.5 + 1 = 1.5, while January 2023 keeps
// its own 50.5. C has rows in August and December, so both one-digit and two-digit months are
// covered.
TEST_F(ResumenMes, EachMonthOfEachYearIsSummarisedOnItsOwnAndCountedOnce) {
    Fila("Ventas", "A", QDate(2024, 1, 3), 100, 0.5);
    Fila("Ventas", "A", QDate(2024, 1, 20), 20, 1);
    Fila("Ventas", "A", QDate(2023, 1, 9), 50.5, 0.5);  // the same month of another year stays apart
    Fila("Ventas", "B", QDate(2024, 1, 4), 7, 1);
    Fila("Ventas", "C", QDate(2024, 8, 4), 7, 1);
    Fila("Ventas", "C", QDate(2024, 12, 31), 9, 1);
    Fila("Ventas", "D", QDate(2024, 2, 4), 7, 1, QVariant());  // no mark value: never selected
    Fila("Compras y Gastos", "Papel", QDate(2024, 7, 1), 30, 2);
    QStringList progreso;
    ASSERT_TRUE(ContabilidadCaja(db()).GenerarResumenMes([&](const QString& p) { progreso << p; }).ok);
    const QStringList esperado = {"Compras y Gasrtos|Papel|07|2024|" + FormatoMoneda(Moneda(30), 2) + "|2",
                                  "Ventas|A|01|2023|" + FormatoMoneda(Moneda::DesdeDouble(50.5), 2) + "|0.5",
                                  "Ventas|A|01|2024|" + FormatoMoneda(Moneda(120), 2) + "|1.5",
                                  "Ventas|B|01|2024|" + FormatoMoneda(Moneda(7), 2) + "|1",
                                  "Ventas|C|08|2024|" + FormatoMoneda(Moneda(7), 2) + "|1",
                                  "Ventas|C|12|2024|" + FormatoMoneda(Moneda(9), 2) + "|1"};
    EXPECT_EQ(Tabla(), esperado);
    // These are the six sales rows of A, B and C. The purchase gets a different mark, and D keeps
    // its null.
    EXPECT_EQ(Contar("CONGEN WHERE OK = 'X/X'"), 6);
    EXPECT_EQ(Contar("CONGEN WHERE OK = '0X/X'"), 1) << "the purchase, counted, still waits to be split";
    // QStringList::contains compares whole entries, so a message that merely includes this text
    // would not pass.
    EXPECT_TRUE(progreso.contains("no hallado... 2"));
    // The progress callback is optional and is left out here. If marked rows were added again, A's
    // January 2024 line would read 240 instead of 120.
    ASSERT_TRUE(ContabilidadCaja(db()).GenerarResumenMes().ok);
    EXPECT_EQ(Tabla(), esperado) << "a second run adds nothing";
}

// Marks and totals must stand or fall together. A row marked without its total in RVMes would be
// passed over by the next run, and its amount would be missing from the month.
TEST_F(ResumenMes, AFailureLeavesNoRowMarked) {
    Fila("Ventas", "A", QDate(2024, 1, 3), 100, 1);
    RechazarEscrituras("RVMes", "INSERT");
    EXPECT_FALSE(ContabilidadCaja(db()).GenerarResumenMes().ok);
    EXPECT_EQ(Contar("CONGEN WHERE OK = 'X/X'"), 0);
}

} // namespace
