// The ledger's data class: the chart read by prefix and level, account creation, voucher
// recording, account movements and the monthly pivot, on either engine.
#include "PruebaChart.h"

#include "base/Moneda.h"
#include "chart/CodigosCuenta.h"
#include "platform/ErrorBD.h"
#include <QDate>
#include <optional>
#include <QStringList>
#include <QString>
#include <vector>

namespace {

// Checks DAO_Konta against a database loaded with the basic chart, covering account reads, account
// creation, voucher recording, movements, monthly balances and lookups. The tests put rows in
// through the class or directly through db(), then compare results by value and by order. Vouchers
// are assembled by the Voucher and Linea helpers and go through RegistrarComprobante, which either
// writes all the lines or none. The closing tests need no database: they check how CodigosCuenta
// sorts account codes and reads them as numbers.
class DatosLedger : public PruebaConBase {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        PlanBasico(db());
    }
    // The order is kept as returned, so comparing with a list also checks the sort.
    QStringList Codigos(const std::vector<CuentaPuc>& v) {
        QStringList r;
        for (const auto& c : v) r << c.codigo;
        return r;
    }
    DAO_Konta dao;
};

TEST_F(DatosLedger, BranchByPrefixComesParentBeforeChild) {
    auto rs = dao.CuentasArbolPuc("5");
    QStringList codigos;
    for (; !rs.Eof(); rs.MoveNext()) codigos << QString::number(rs.Entero("Codigo"));
    // The branch is ordered as text, not by number: 510595001 comes before 52, which keeps each
    // account directly under its parent.
    EXPECT_EQ(codigos, QStringList({"5", "51", "5105", "510506", "510595001", "52"}));

    auto todos = dao.CuentasArbolPuc("");
    // The basic chart has 17 accounts, a figure the account creation test below relies on too.
    EXPECT_EQ(todos.RecordCount(), 17);
    EXPECT_EQ(todos.Entero("Codigo"), 0);  // code 0 included with an empty prefix
    EXPECT_TRUE(dao.CuentasArbolPuc("7").Eof());
    // Typed wildcards match only themselves.
    EXPECT_TRUE(dao.CuentasArbolPuc("%").Eof());
    EXPECT_TRUE(dao.CuentasArbolPuc("_").Eof());
}

TEST_F(DatosLedger, EightAndNineDigitAuxiliariesLiveSideBySide) {
    struct Caso { const char* prefijo; int largo; QStringList esperado; };
    // Children are picked by prefix and exact length, so under 110505 the eight-digit and the
    // nine-digit auxiliaries are found separately and never mixed. A parent without children, or
    // one that does not exist, gives an empty list.
    const Caso casos[] = {
        {"", 1, {"1", "5"}},  // code 0 is no class
        {"1", 2, {"11", "12"}},
        {"11", 4, {"1105", "1110"}},
        {"110505", 8, {"11050501"}},
        {"110505", 9, {"110505001"}},
        {"111005", 8, {}},
        {"3", 2, {}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Codigos(dao.CuentasHijas(c.prefijo, c.largo)), c.esperado) << c.prefijo << "/" << c.largo;
    // The bounds are compared with the code as a number, and the last argument keeps only codes of
    // four digits.
    EXPECT_EQ(Codigos(dao.CuentasRango(1100, 1199, 4)), QStringList({"1105", "1110"}));
}

TEST_F(DatosLedger, NewAccountIsCheckedAndTakesItsIdFromTheInsert) {
    struct Caso { const char* codigo; const char* nombre; const char* padre; const char* problema; };
    // The length a new code needs depends on its parent: two digits under "1", so "134" is
    // refused. "23" has the right length but does not begin with the parent's digit. An empty
    // problem means the account must be created.
    const Caso casos[] = {
        {"13", "DEUDORES", "1", ""},
        {"134", "DEUDORES", "1", "Numero de Digitos Diferente al Permitido"},
        {"1", "DEUDORES", "1", "Numero de Digitos Diferente al Permitido"},  // the parent's own code
        {"23", "DEUDORES", "1", "Estos Digitos no se Pueden Cambiar"},
        {"12", "OTRA", "1", "Debe Repetir la Operacion\n este codigo ya Existe"},
        {"1a", "DEUDORES", "1", "Numero de Digitos Diferente al Permitido"},
        {"91", "NUEVA", "9", "La cuenta 9 no existe"},
        {"110510", "", "1105", "Escriba el nombre de la cuenta"},
        {"11050502", "CAJA MENOR", "110505", ""},
    };
    // The highest id is taken before the loop, so an id that belonged to an existing account would
    // fail the comparison.
    const long long antes = db().Query("SELECT MAX(Id) AS M FROM Puc").Entero("M");
    for (const auto& c : casos) {
        QString problema;
        const long long id = dao.CrearCuenta(c.codigo, c.nombre, c.padre, &problema);
        EXPECT_EQ(problema, QString::fromUtf8(c.problema)) << c.codigo;
        if (problema.isEmpty()) {
            EXPECT_GT(id, antes) << c.codigo;
            // Reading the row back by the returned id proves that the id is that of the new
            // account and not merely a larger number.
            EXPECT_EQ(db().Query("SELECT Codigo FROM Puc WHERE Id = ?", id).Entero("Codigo"), QString(c.codigo).toLongLong());
        } else {
            // Zero is the id returned when the account is refused.
            EXPECT_EQ(id, 0) << c.codigo;
        }
    }
    // The 17 accounts of the basic chart plus the two accepted cases, 13 and 11050502.
    EXPECT_EQ(Contar(db(), "Puc"), 19);
}

TEST_F(DatosLedger, TheChartRefusesASecondRowWithOneCode) {
    // What keeps two stations from creating the same code at once.
    EXPECT_THROW(db().Ejecutar("INSERT INTO Puc (Codigo, Nombre) VALUES (?, ?)", 11LL, QString("OTRO DISPONIBLE")),
                 plataforma::ErrorBD);
}

// Builds a daily voucher around the given lines. The voucher date and the recording date differ by
// a day so that swapping the two columns would be noticed, and largoCodigo asks for nine-digit
// accounts.
Comprobante Voucher(std::vector<LineaComprobante> lineas) {
    Comprobante c;
    c.numero = "Dia15/03/2014";
    c.tipo = "Comprobante Diario";
    c.fecha = QDate(2014, 3, 15);
    c.fechaGr = QDate(2014, 3, 16);
    c.responsable = "ANA";
    c.largoCodigo = 9;
    c.lineas = std::move(lineas);
    return c;
}

// The row number is given by the caller, not taken from the position in the vector, because the
// error messages name it and a voucher may have gaps between rows.
LineaComprobante Linea(int fila, const char* codigo, Moneda debito, Moneda credito, const char* detalle = "PAGO") {
    LineaComprobante l;
    l.fila = fila;
    l.codigo = codigo;
    l.nombre = "CUENTA";
    l.detalle = detalle;
    l.debito = debito;
    l.credito = credito;
    return l;
}

TEST_F(DatosLedger, AVoucherIsWrittenOnlyWhenItBalancesToTheLastUnit) {
    // Money is held in ten-thousandths, so 1000 units are 0,10 and the three values are 0,10, 0,20
    // and 0,30.
    const Moneda diez = Moneda::DesdeUnidades(1000), veinte = Moneda::DesdeUnidades(2000), treinta = Moneda::DesdeUnidades(3000);
    struct Caso { const char* nombre; std::vector<LineaComprobante> lineas; const char* problema; };
    // In "a fraction off" the debit is 10000001 units, or 1000,0001. It prints the same as the
    // credit with two decimals, yet the voucher is refused because the comparison uses the exact
    // units. The negative case balances at -5 on each side, so its sign alone is what refuses it.
    const Caso casos[] = {
        {"empty", {}, "El comprobante no tiene lineas"},
        {"unbalanced", {Linea(1, "510595001", 1000, 0), Linea(2, "110505001", 0, 900)},
         "Los debitos (1.000,00) no son iguales a los creditos (900,00)"},
        {"a fraction off", {Linea(1, "510595001", Moneda::DesdeUnidades(10000001), 0), Linea(2, "110505001", 0, 1000)},
         "Los debitos (1.000,00) no son iguales a los creditos (1.000,00)"},
        {"both sides", {Linea(1, "510595001", 1000, 1000)}, "La fila 1 tiene debito y credito"},
        {"no amount", {Linea(1, "510595001", 0, 0)}, "La fila 1 no tiene valor"},
        {"negative", {Linea(1, "510595001", -5, 0), Linea(2, "110505001", 0, -5)}, "La fila 1 tiene un valor negativo"},
        {"unknown account", {Linea(1, "510595009", 1000, 0), Linea(2, "110505001", 0, 1000)},
         "La cuenta 510595009 de la fila 1 no existe"},
        {"amount without account", {Linea(1, "", 1000, 0), Linea(2, "110505001", 0, 1000)},
         "La fila 1 no tiene una cuenta de 9 digitos"},
        {"short code", {Linea(1, "1105", 1000, 0), Linea(2, "110505001", 0, 1000)},
         "La fila 1 no tiene una cuenta de 9 digitos"},
        // 0,10 + 0,20 against 0,30: equal in exact money, where binary floats differ.
        {"exact cents", {Linea(1, "510595001", diez, 0), Linea(2, "510595001", veinte, 0), Linea(4, "110505001", 0, treinta)}, ""},
    };
    for (const auto& c : casos) {
        QString problema;
        // The count is taken again for each case, so what one case writes does not disturb the
        // next.
        const long long antes = Contar(db(), "Konta");
        const int escritas = dao.RegistrarComprobante(Voucher(c.lineas), &problema);
        EXPECT_EQ(problema, QString::fromUtf8(c.problema)) << c.nombre;
        // A refused voucher must add no rows, and an accepted one must add exactly one row per
        // line.
        EXPECT_EQ(Contar(db(), "Konta") - antes, problema.isEmpty() ? long(c.lineas.size()) : 0) << c.nombre;
        EXPECT_EQ(escritas, problema.isEmpty() ? int(c.lineas.size()) : 0) << c.nombre;
    }
    // Just the last case was accepted, so the table holds its three lines and nothing else.
    auto rs = db().Query("SELECT * FROM Konta ORDER BY IDKONTA");
    EXPECT_EQ(rs.Texto("NUMEROCOMP"), "Dia15/03/2014");
    EXPECT_EQ(rs.Texto("TIPOCOMP"), "Comprobante Diario");
    EXPECT_EQ(rs.Fecha("FECHA"), QDate(2014, 3, 15));
    EXPECT_EQ(rs.Fecha("FechaGr"), QDate(2014, 3, 16));
    EXPECT_EQ(rs.Texto("RESPONSABLE"), "ANA");
    EXPECT_EQ(rs.Entero("ID"), 0);
    EXPECT_TRUE(rs.EsNulo("OR"));  // only the chart screen's voucher numbers its lines
    rs.MoveLast();
    // The last line is the credit of 3000 units, stored as 0,3.
    EXPECT_DOUBLE_EQ(rs.Real("CREDITO"), 0.3);
    EXPECT_DOUBLE_EQ(rs.Real("DEBITO"), 0.0);
}

TEST_F(DatosLedger, TheChartScreensVoucherNumbersItsLinesAndPostsToAnyLevel) {
    auto c = Voucher({Linea(1, "5105", 700, 0), Linea(2, "1105", 0, 700)});
    // A length of 0 lifts the nine-digit rule, so the four-digit accounts 5105 and 1105 can be
    // posted to.
    c.largoCodigo = 0;
    // With conPosicion each line stores its position, which the vouchers of the previous test
    // leave null.
    c.conPosicion = true;
    QString problema;
    EXPECT_EQ(dao.RegistrarComprobante(c, &problema), 2) << problema.toStdString();
    // The column names need quotes: OR is an SQL keyword and the other name contains blanks.
    auto rs = db().Query("SELECT \"OR\" AS POS, \"Centro de Costo\" AS CC FROM Konta ORDER BY IDKONTA");
    EXPECT_EQ(rs.Entero("POS"), 1);
    EXPECT_EQ(rs.Entero("CC"), 1);
    rs.MoveNext();
    EXPECT_EQ(rs.Entero("POS"), 2);
}

TEST_F(DatosLedger, AFailedLineLeavesNothingOfTheVoucherWritten) {
    // The refusal is aimed at the second line's account, so the first insert goes through before
    // the failure. That is what makes the test show an undo, rather than a voucher that never
    // started.
    RechazarEscrituras("Konta", "INSERT", "NEW.CODIGO = 110505001");
    QString problema;
    EXPECT_THROW(dao.RegistrarComprobante(Voucher({Linea(1, "510595001", 1000, 0), Linea(2, "110505001", 0, 1000)}), &problema),
                 plataforma::ErrorBD);
    // The transaction must be closed as well as undone; one left open would take in whatever this
    // connection writes next.
    EXPECT_FALSE(db().EnTransaccion());
    EXPECT_EQ(Contar(db(), "Konta"), 0);
}

TEST_F(DatosLedger, MovementsStayInsideTheChosenYearAndDeleteNothing) {
    // This concept marks the month-end rows, which hold a month's net balance and not a movement
    // of their own.
    const QString cierre = QString::fromLatin1(kSaldoAlCierre);
    LineaPrueba(db(), {2023, 1, 31}, 110505001, cierre, 900, 0);       // earlier year: no part of 2024
    LineaPrueba(db(), {2023, 3, 10}, 110505001, "VENTA 2023", 5000, 0);
    LineaPrueba(db(), {2024, 1, 31}, 110505001, cierre, 300, 0);
    LineaPrueba(db(), {2024, 2, 29}, 110505, cierre, 0, 100);
    LineaPrueba(db(), {2024, 3, 2}, 110505001, "VENTA", 1200.4, 0);
    LineaPrueba(db(), {2024, 3, 3}, 110505001, "SIN VALOR", 0, 0);
    LineaPrueba(db(), {2024, 3, 4}, 110505001, "CENTAVOS", 0.4, 0);    // small, but not zero
    LineaPrueba(db(), {2024, 3, 5}, 110505001, "PAGO", 0, 700);
    LineaPrueba(db(), {2024, 3, 31}, 110505001, cierre, 500.8, 0);     // this month's own close
    LineaPrueba(db(), {2024, 3, 6}, 5105, "OTRA CUENTA", 50, 0);

    // The prefix 1105 gathers 110505 and 110505001 and leaves out the row of account 5105.
    const auto m = dao.MovimientosCuenta("1105", 2024, 3);
    ASSERT_TRUE(m.hayApertura);
    // The opening adds the closes of earlier months of the same year: 300 of debit in January less
    // 100 of credit in February. The 900 from 2023 stays out.
    EXPECT_EQ(m.apertura, Moneda(200));
    // The code and date shown for the opening are those of the latest close used, the one of 29
    // February.
    EXPECT_EQ(m.codigoApertura, "110505");
    EXPECT_EQ(m.fechaApertura, QDate(2024, 2, 29));
    // VENTA, CENTAVOS and PAGO remain. The line with no value is hidden, and March's own close is
    // not a movement.
    ASSERT_EQ(m.lineas.size(), 3u);
    EXPECT_EQ(m.lineas[0].concepto, "VENTA");
    EXPECT_EQ(m.lineas[1].concepto, "CENTAVOS");
    // 1200,4 and 0,4 make 1200,8, which is 12008000 units.
    EXPECT_EQ(m.debitos, Moneda::DesdeUnidades(12008000));
    EXPECT_EQ(m.creditos, Moneda(700));
    // The opening of 200 plus 1200,8 less 700 gives 700,8. March's own close of 500,8 is that same
    // month's net, so adding it would count the month twice.
    EXPECT_EQ(m.cierre, Moneda::DesdeUnidades(7008000));
    EXPECT_EQ(m.ultimoDia, QDate(2024, 3, 31));
    EXPECT_EQ(Contar(db(), "Konta"), 10);  // the 0/0 line is hidden, not deleted

    const auto enero = dao.MovimientosCuenta("1105", 2024, 1);
    // January has no earlier month in its year, so there is no opening. Its own close of 300 is
    // not a line either, which leaves the closing balance at zero.
    EXPECT_FALSE(enero.hayApertura);
    EXPECT_TRUE(enero.lineas.empty());
    EXPECT_EQ(enero.cierre, Moneda());
    // February 2024 ends on the 29th, and December must find its last day without slipping into
    // the next year.
    EXPECT_EQ(dao.MovimientosCuenta("11", 2024, 2).ultimoDia, QDate(2024, 2, 29));
    EXPECT_EQ(dao.MovimientosCuenta("11", 2023, 12).ultimoDia, QDate(2023, 12, 31));
    // In March 2023 the single movement is found through the two-digit prefix, at an account seven
    // digits deeper.
    EXPECT_EQ(dao.MovimientosCuenta("11", 2023, 3).lineas.size(), 1u);
}

TEST_F(DatosLedger, MonthlyPivotKeepsOneYearAndSortsByTheFilledCode) {
    const QString cierre = QString::fromLatin1(kSaldoAlCierre);
    LineaPrueba(db(), {2024, 1, 31}, 110505, cierre, 100, 0, "CAJA GENERAL");
    LineaPrueba(db(), {2024, 3, 31}, 110505, cierre, 0, 40, "CAJA GENERAL");
    LineaPrueba(db(), {2024, 1, 31}, 1105, cierre, 7, 0, "CAJA");
    LineaPrueba(db(), {2024, 2, 29}, 11, cierre, 0, 3, "DISPONIBLE");
    LineaPrueba(db(), {2024, 2, 29}, 11050501, cierre, 9, 0, "AUXILIAR");
    LineaPrueba(db(), {2023, 5, 31}, 110505, cierre, 1000, 0, "CAJA GENERAL");  // another year
    LineaPrueba(db(), {2024, 3, 15}, 110505, "VENTA", 55, 0);                   // not a close row

    const auto s = dao.SaldosMensuales(2024, 5);
    // Seven rows were inserted, but two closes fall on 110505 in the same year and two rows do not
    // count, so four accounts remain.
    ASSERT_EQ(s.size(), 4u);
    // The eight-digit code sorts first with a key of -2. The others are filled with zeros to six
    // digits: 110000, 110500 and 110505.
    EXPECT_EQ(s[0].codigo, "11050501");
    EXPECT_EQ(s[1].codigo, "11");
    EXPECT_EQ(s[2].codigo, "1105");
    EXPECT_EQ(s[3].codigo, "110505");
    EXPECT_EQ(s[3].nombre, "CAJA GENERAL");
    // A month without a close row has no entry in the map, so code that reads it must not expect
    // all the months to be present; here there are January and March.
    EXPECT_EQ(s[3].meses.size(), 2u);
    EXPECT_EQ(s[3].meses.at(1), Moneda(100));
    // A month's value is debit less credit, so a credit of 40 reads as -40 and the balance is 100
    // - 40 = 60. The 1000 of 2023 and the sale of 55 are left out.
    EXPECT_EQ(s[3].meses.at(3), Moneda(-40));
    EXPECT_EQ(s[3].saldo, Moneda(60));
    EXPECT_EQ(s[1].meses.at(2), Moneda(-3));
    EXPECT_TRUE(dao.SaldosMensuales(2022, 12).empty());
}

TEST_F(DatosLedger, LookupsBindTypedTextAndMatchWildcardsLiterally) {
    dao.CrearTercer("800100", "PROVEEDORA 100% NACIONAL");
    dao.CrearTercer("900_1", "O'NEILL LTDA");
    dao.CrearTercer("123", "PANADERIA LA ESPIGA");
    struct Caso { const char* texto; QStringList nits; };
    // The signs "%" and "_" find only the third party that contains them, and the apostrophe
    // travels as data without breaking the query. Name and NIT are searched as one joined text,
    // which is why "espiga123" matches.
    const Caso casos[] = {
        {"100%", {"800100"}}, {"%", {"800100"}}, {"_", {"900_1"}}, {"o'neill", {"900_1"}},
        {"espiga123", {"123"}},  // the name followed by the NIT
        {"a", {"900_1", "123", "800100"}},  // by name
    };
    for (const auto& c : casos) {
        QStringList nits;
        // The order is part of the check: "a" is in all three names, and they must come back
        // sorted by name, with O'NEILL first.
        for (const auto& [nit, nombre] : dao.UsuariosFiltro2(c.texto, 10)) nits << nit;
        EXPECT_EQ(nits, c.nits) << c.texto;
    }
    QStringList cuentas;
    // Other accounts may contain "caja" in their names; the length of 9 keeps just the auxiliary
    // that can receive postings.
    for (const auto& c : dao.BuscarCuentas("caja", 9, 10)) cuentas << c.codigo;
    EXPECT_EQ(cuentas, QStringList({"110505001"}));
    EXPECT_TRUE(dao.BuscarCuentas("%", 9, 10).empty());
    // The chart has seven accounts under 11 with four digits or more, so a size of five shows that
    // the last argument caps the result and that 4 is a minimum length.
    EXPECT_EQ(dao.CuentasPorCodigo("11", 4, 5).size(), 5u);
    // The typed code is matched as text, so a leading zero finds nothing here, unlike in
    // CodigosCuenta::Numero below.
    EXPECT_TRUE(dao.CuentasPorCodigo("011", 4, 5).empty());
}

TEST_F(DatosLedger, AThirdPartyRegisteredFromAVoucherCarriesTheDefaults) {
    // Only the document and the name are given. The document type, the regime and the birth date
    // checked below are filled in by the call.
    dao.RegistrarTerceroComprobante("7012345", "MARIA LOPEZ");
    EXPECT_TRUE(dao.ExisteDocumentoTercero("7012345"));
    auto rs = db().Query("SELECT * FROM TERCEROS WHERE IdDocumento = ?", QString("7012345"));
    EXPECT_EQ(rs.Texto("Nombre"), "MARIA LOPEZ");
    EXPECT_EQ(rs.Texto("TipoDocumento"), "Nit");
    EXPECT_EQ(rs.Texto("regimen"), "Comun");
    EXPECT_EQ(rs.Fecha("FNacimiento"), QDate(2001, 1, 1));
    EXPECT_EQ(dao.BuscarTerceros("lopez", 10).size(), 1u);
}

TEST(CodigosCuenta, SortKeyFillsShortCodesAndPutsLongOnesFirst) {
    struct Caso { const char* codigo; long long clave; };
    // Codes of up to six digits are filled with zeros on the right, so "11" becomes 110000. Longer
    // ones take 6 less their length, which is negative and puts them ahead, the longest first:
    // nine digits give -3.
    const Caso casos[] = {{"1", 100000}, {"11", 110000}, {"1105", 110500}, {"110505", 110505},
                          {"1105051", -1}, {"11050501", -2}, {"110505001", -3}};
    for (const auto& c : casos) EXPECT_EQ(CodigosCuenta::ClaveOrden(c.codigo), c.clave) << c.codigo;
}

// The one reading of an account code as the number the chart and the ledger store. Leading
// zeros are no digits of the account ("0110" is account 110, as the stored number has always
// made it) and do not count against the bound; anything but digits around blanks is no number.
TEST(CodigosCuenta, NumeroReadsOnlyDigitsUpToEighteenSignificantOnes) {
    // The optional keeps two results apart: "0" and "000" are the number 0, while an empty or
    // blank text is no number at all.
    struct Caso { const char* codigo; std::optional<long long> numero; };
    const Caso casos[] = {
        {"110505", 110505},
        {" 110505001 ", 110505001},
        {"\t4135\n", 4135},
        {"0110", 110},
        {"0", 0},
        {"000", 0},
        {"999999999999999999", 999999999999999999LL},           // 18 digits
        {"00999999999999999999", 999999999999999999LL},         // 18 after the zeros
        {"1000000000000000000", std::nullopt},                  // 19 digits
        {"9223372036854775807", std::nullopt},                  // 19 digits, though a 64-bit number
        {"99999999999999999999999", std::nullopt},              // past any 64-bit number
        {"4135A0001", std::nullopt},
        {"4135a0001", std::nullopt},
        {"+110505", std::nullopt},
        {"-110505", std::nullopt},
        {"1105 05", std::nullopt},
        {"110505.0", std::nullopt},
        {"1e5", std::nullopt},
        {"0x1F", std::nullopt},
        {"\u0661\u0662", std::nullopt},                          // digits of another script
        {"", std::nullopt},
        {"   ", std::nullopt},
    };
    // The text is read as UTF-8 so that the digits of another script arrive as real characters and
    // are refused as such, not as stray bytes.
    for (const auto& c : casos) EXPECT_EQ(CodigosCuenta::Numero(QString::fromUtf8(c.codigo)), c.numero) << c.codigo;
}

} // namespace
