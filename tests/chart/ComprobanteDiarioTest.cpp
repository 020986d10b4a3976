// The journal, adjustment and accrual voucher: date and number by type, the checks that refuse
// a voucher, the lines written, and the grid's typing, searches and moves.
#include "PruebaChart.h"
#include "../session/SesionPrueba.h"

#include "base/FechaDeTrabajo.h"
#include "chart/FrmComprobante.h"
#include "session/clsUsuario.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QStringList>
#include <vector>

namespace {

// Checks the voucher logic in LogicaComprobante, mostly by setting its type, month, day and cells
// directly and then calling Grabar or Enter. Before each test the fixture loads a basic chart of
// accounts and signs in a user who holds the accounting right. What was recorded is read back from
// the Konta table, while refusals are judged by the message and by Konta staying empty. One test
// types into the real form instead, so that the keyboard filter, the account list and the cursor
// moves are seen working on the same logic object.
class ComprobanteDiario : public PruebaConBase {
protected:
    // The base set-up runs first because the chart is loaded through the db() it provides.
    void SetUp() override {
        PruebaConBase::SetUp();
        PlanBasico(db());
        // The ledger's screens ask their right at each action.
        clsUsuario u;
        u.Nombre("ANA");
        UsuarioConDerechos(u, {"Registrar Contabilidad"});
    }
    void TearDown() override {
        // The session is closed before the base fixture is taken down, in the reverse order of
        // SetUp.
        CerrarUsuarioSesion();
        PruebaConBase::TearDown();
    }
    // Fills one grid row the way a user would, with amounts as text, so Grabar has to parse them.
    // Documento and Parcial are left alone; a test that needs them sets them itself.
    static void Fila(LogicaComprobante& l, int f, const char* codigo, const char* detalle, const char* debito, const char* credito) {
        l.PonerCelda(f, LogicaComprobante::Codigo, codigo);
        l.PonerCelda(f, LogicaComprobante::Descripcion, "CUENTA");
        l.PonerCelda(f, LogicaComprobante::Detalle, detalle);
        l.PonerCelda(f, LogicaComprobante::Debito, debito);
        l.PonerCelda(f, LogicaComprobante::Credito, credito);
    }
};

TEST_F(ComprobanteDiario, DateAndNumberFollowTheTypeAndTheChosenItem) {
    // Here mes and dia are positions in the lists offered to the user, not calendar numbers, and
    // -1 means nothing chosen. Type 0 goes by dia, counted back from the system date: item 5 on 20
    // March gives the 15th. Types 1 and 2 go by mes: item 1 in March is February, and type 1 takes
    // that month's last day (the 29th in 2016) while type 2 takes the first.
    struct Caso { QDate sistema; int tipo, mes, dia; const char* numero; QDate fecha; };
    const Caso casos[] = {
        {{2014, 3, 15}, 0, -1, 0, "Dia15/03/2014", {2014, 3, 15}},
        {{2014, 3, 20}, 0, -1, 5, "Dia15/03/2014", {2014, 3, 15}},
        {{2014, 3, 15}, 1, 1, -1, "Ajst28/02/2014", {2014, 2, 28}},
        {{2016, 3, 15}, 1, 1, -1, "Ajst29/02/2016", {2016, 2, 29}},
        {{2014, 3, 15}, 2, 0, -1, "Caus01/03/2014", {2014, 3, 1}},
        {{2014, 12, 2}, 1, 0, -1, "Ajst31/12/2014", {2014, 12, 31}},
        // Nothing chosen: no date, so nothing can be recorded under one the user did not pick.
        {{2014, 3, 15}, 0, -1, -1, "", {}},
        {{2014, 3, 15}, 1, -1, -1, "", {}},
        {{2014, 3, 15}, -1, -1, -1, "", {}},
    };
    for (const auto& c : casos) {
        LogicaComprobante l(c.sistema);
        l.tipo = c.tipo;
        l.mes = c.mes;
        l.dia = c.dia;
        EXPECT_EQ(l.NumeroComprobante(), QString::fromLatin1(c.numero)) << c.numero;
        EXPECT_EQ(l.FechaComprobante(), c.fecha) << c.numero;
    }
}

TEST_F(ComprobanteDiario, MonthAndDayListsStayInsideTheYearAndSixtyDays) {
    // The month list holds at most six months, newest first, and does not cross into the previous
    // year, so January offers itself alone.
    EXPECT_EQ(LogicaComprobante(QDate(2014, 1, 10)).Meses(), QStringList({"Enero"}));
    EXPECT_EQ(LogicaComprobante(QDate(2014, 12, 10)).Meses(),
              QStringList({"Diciembre", "Noviembre", "Octubre", "Septiembre", "Agosto", "Julio"}));
    const QStringList dias = LogicaComprobante(QDate(2014, 3, 1)).Dias();
    // The list holds the date itself and the sixty days before it. From 1 March 2014, 59 days back
    // is 1 January and the sixtieth is 31 December, so days do cross the year where months do not.
    EXPECT_EQ(dias.size(), 61);
    EXPECT_EQ(dias.first(), "01/03/2014");
    EXPECT_EQ(dias.last(), "31/12/2013");
}

TEST_F(ComprobanteDiario, RefusedVouchersWriteNothing) {
    struct Caso {
        const char* nombre;
        std::vector<std::array<const char*, 4>> filas;  // code, detail, debit, credit, from row 1
        const char* problema;
    };
    // A row with neither a nine-digit code nor an amount is passed over, so two such rows end as a
    // voucher without lines. A row with just one of the two is refused by its number.
    const Caso casos[] = {
        {"short detail", {{"510595001", "ABC", "1000", ""}, {"110505001", "PAGO", "", "1000"}},
         "El detalle de la fila 1 debe tener mas de 3 letras"},
        {"both amounts", {{"510595001", "PAGO", "1000", "1000"}}, "La fila 1 tiene debito y credito"},
        {"no line", {{"", "PAGO", "", ""}, {"1105", "PAGO", "", ""}}, "El comprobante no tiene lineas"},
        {"code without amount", {{"510595001", "PAGO", "", ""}}, "La fila 1 no tiene valor"},
        // Dropping this row would record 1000 against nothing.
        {"amount without code", {{"510595001", "PAGO", "1000", ""}, {"1105", "PAGO", "", "1000"}},
         "La fila 2 no tiene una cuenta de 9 digitos"},
        {"unbalanced", {{"510595001", "PAGO", "1000", ""}, {"110505001", "PAGO", "", "900"}},
         "Los debitos (1.000,00) no son iguales a los creditos (900,00)"},
        {"unknown account", {{"510595002", "PAGO", "1000", ""}, {"110505001", "PAGO", "", "1000"}},
         "La cuenta 510595002 de la fila 1 no existe"},
        // Amounts pass the one bound rule, which names the cell.
        {"beyond the bound", {{"510595001", "PAGO", "900000000000000", ""}, {"110505001", "PAGO", "", "900000000000000"}},
         "Debito de la fila 1: el valor 900000000000000 es demasiado grande (máximo $ 99.999.999.999)."},
        {"zero", {{"510595001", "PAGO", "0", ""}, {"110505001", "PAGO", "", "0"}}, "Debito de la fila 1: debe ser mayor que cero."},
        {"pasted letters", {{"510595001", "PAGO", "1000", ""}, {"110505001", "PAGO", "", "1e300"}},
         "Credito de la fila 2: el valor 1e300 es demasiado grande (máximo $ 99.999.999.999)."},
    };
    for (const auto& c : casos) {
        LogicaComprobante l(QDate(2014, 3, 15));
        l.tipo = 0;
        l.dia = 0;
        // Rows count from 1, so the row named in a message is the position in the case's list.
        int f = 1;
        for (const auto& r : c.filas) Fila(l, f++, r[0], r[1], r[2], r[3]);
        QString mensaje;
        EXPECT_FALSE(l.Grabar(&mensaje)) << c.nombre;
        EXPECT_EQ(mensaje.toStdString(), ("Este Comprobante no es posible grabarlo\r\nCuenta con problemas de logica Revise!\r\n" +
                                           QString::fromUtf8(c.problema))
                                              .toStdString())
            << c.nombre;
    }
    // This voucher balances and its accounts exist, which leaves the unchosen day as the one
    // reason to refuse it.
    LogicaComprobante sinDia(QDate(2014, 3, 15));
    sinDia.tipo = 0;
    Fila(sinDia, 1, "510595001", "PAGO", "1000", "");
    Fila(sinDia, 2, "110505001", "PAGO", "", "1000");
    QString mensaje;
    EXPECT_FALSE(sinDia.Grabar(&mensaje));
    EXPECT_TRUE(mensaje.endsWith("Escoja el dia del comprobante"));
    // One count at the end covers the refusals above, since a single line written by an earlier
    // case would still be there.
    EXPECT_EQ(Contar(db(), "Konta"), 0);
}

TEST_F(ComprobanteDiario, LinesAreWrittenInRowOrderWithTheirValues) {
    FechaDeTrabajo().FechaSistema = QDate(2014, 3, 16);
    LogicaComprobante l(QDate(2014, 3, 16));
    l.tipo = 0;
    // Item 1 is one day back from the 16th, so the voucher is dated the 15th while FechaGr keeps
    // the 16th.
    l.dia = 1;
    Fila(l, 1, "510595001", "PAGO NOMINA", "700", "");
    Fila(l, 2, "510595001", "PAGO EXTRA", "300", "");
    // Row 3 is left empty on purpose: a gap between rows neither stops the voucher nor writes a
    // blank line.
    Fila(l, 4, "110505001", "SALIDA CAJA", "", "1000");
    l.PonerCelda(4, LogicaComprobante::Documento, "900123");
    l.PonerCelda(4, LogicaComprobante::Parcial, "55");
    QString mensaje;
    ASSERT_TRUE(l.Grabar(&mensaje)) << mensaje.toStdString();
    EXPECT_EQ(mensaje, "Grabado Satisfactoriamente");
    auto rs = db().Query("SELECT * FROM Konta ORDER BY IDKONTA");
    ASSERT_EQ(rs.RecordCount(), 3);
    EXPECT_EQ(rs.Texto("CONCEPTO"), "PAGO NOMINA");
    EXPECT_EQ(rs.Texto("TERCERO"), "");
    EXPECT_EQ(rs.Texto("NUMEROCOMP"), "Dia15/03/2014");
    EXPECT_EQ(rs.Texto("TIPOCOMP"), "Comprobante Diario");
    EXPECT_EQ(rs.Fecha("FechaGr"), QDate(2014, 3, 16));
    EXPECT_EQ(rs.Texto("RESPONSABLE"), "ANA");
    // The last record comes from row 4. Its partial of 55 enters neither the debit nor the credit.
    rs.MoveLast();
    EXPECT_EQ(rs.Texto("CONCEPTO"), "SALIDA CAJA");
    EXPECT_EQ(rs.Texto("TERCERO"), "900123");
    EXPECT_DOUBLE_EQ(rs.Real("DEBITO"), 0.0);
    EXPECT_DOUBLE_EQ(rs.Real("CREDITO"), 1000.0);
}

TEST_F(ComprobanteDiario, TheGridTakesCapitalsAndTakesAnAccountAtItsNinthDigit) {
    FechaDeTrabajo().FechaSistema = QDate(2014, 3, 15);
    FrmComprobante f;
    f.show();
    auto& l = f.Logica();
    auto* editor = f.findChild<QLineEdit*>("Text1");
    // Eight digits are not yet an account for this grid, so the cursor stays on the code and the
    // list of candidates is open.
    QTest::keyClicks(editor, "51059500");
    EXPECT_EQ(l.columna, 0);
    EXPECT_FALSE(f.findChild<QListWidget*>("FlexGia")->isHidden());
    QTest::keyClicks(editor, "1");
    EXPECT_EQ(l.Celda(1, 1), "OTROS GASTOS DE PERSONAL");
    EXPECT_EQ(l.columna, 2);
    // The typing filter raises letters to capitals and drops the space and the exclamation mark.
    // It belongs to the typing path: PonerCelda keeps "PAGO NOMINA" with its space.
    QTest::keyClicks(editor, "pago ya!");
    EXPECT_EQ(l.Celda(1, 2), "PAGOYA");
    QTest::keyClick(editor, Qt::Key_Return);  // detail -> document
    QTest::keyClick(editor, Qt::Key_Return);  // empty document accepted
    QTest::keyClick(editor, Qt::Key_Return);  // partial
    QTest::keyClicks(editor, "1a000");
    EXPECT_EQ(l.Celda(1, 5), "1000");
    QTest::keyClick(editor, Qt::Key_Return);  // a debit skips the credit
    EXPECT_EQ(l.fila, 2);
    EXPECT_EQ(l.columna, 0);
    // Row 15 carries the column totals, shown with a thousands separator, while the typed cell
    // keeps its plain "1000".
    EXPECT_EQ(l.Celda(15, 5), "1.000");

    // Row 14 is the last one for entry because the totals sit below it, so Enter on its credit
    // returns to the code of the same row.
    l.fila = 14;
    l.columna = 6;
    QString aviso;
    l.Enter(&aviso);
    EXPECT_EQ(l.fila, 14);
    EXPECT_EQ(l.columna, 0);
}

TEST_F(ComprobanteDiario, EnterOnAnIncompleteCodeWarnsAndEmptiesIt) {
    struct Caso { const char* codigo; const char* aviso; };
    // A code of the wrong length and a nine-digit code missing from the chart get different
    // warnings. The trailing blanks are part of the texts compared.
    const Caso casos[] = {{"", "Nivel no permitido "}, {"1105", "Nivel no permitido "}, {"999999999", "Codificacion No Existe,  Crearla "}};
    for (const auto& c : casos) {
        LogicaComprobante l(QDate(2014, 3, 15));
        l.PonerCelda(1, 0, c.codigo);
        QString aviso;
        l.Enter(&aviso);
        EXPECT_EQ(aviso, QString::fromLatin1(c.aviso)) << c.codigo;
        EXPECT_EQ(l.Celda(1, 0), "");
        // The cursor moves on to the name column even though the code was refused and emptied.
        EXPECT_EQ(l.columna, 1);
    }
}

} // namespace
