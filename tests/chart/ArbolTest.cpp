// The chart-of-accounts screen: the tree read level by level with its checks, account
// creation with its refusals, the voucher entry's moves and recording, the account queries
// and the bank list.
#include "PruebaChart.h"
#include "../session/SesionPrueba.h"

#include "base/FechaDeTrabajo.h"
#include "base/Moneda.h"
#include "chart/FrmArbol.h"
#include "chart/FrmBancos.h"
#include "chart/LogicaArbol.h"
#include "reportgrid/FlexGridReport.h"
#include "session/clsUsuario.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <QStringList>
#include <vector>

namespace {

// Drives the account tree and its voucher entry through real widgets and the test database, then
// compares row texts, check states, messages and stored rows. SetUp fixes the state the tests
// share: the basic chart, the working date of 5 March 2024 and a session user ANA with the
// accounting right. Expected values such as the closing date 31/03/2024 and the responsible ANA
// come from there. The tree fills in as nodes expand, so a test opens a parent before it looks for
// a child. The movement, total and footer rules are tested without a screen.
class Arbol : public PruebaConBase {
protected:
    // The base SetUp goes first, because the chart is loaded through db().
    void SetUp() override {
        PruebaConBase::SetUp();
        PlanBasico(db());
        FechaDeTrabajo().FechaSistema = QDate(2024, 3, 5);
        // The ledger's screens ask their right at each action.
        clsUsuario u;
        // The name is set before the session opens; the voucher test later finds it in
        // RESPONSABLE.
        u.Nombre("ANA");
        UsuarioConDerechos(u, {"Registrar Contabilidad"});
    }
    // The session is closed while the base fixture is still up, in the reverse order of SetUp, so
    // no user is left for the next test.
    void TearDown() override {
        CerrarUsuarioSesion();
        PruebaConBase::TearDown();
    }
    // Reads the direct children in tree order, including the heading row that each branch keeps as
    // its first child.
    static QStringList Hijos(QTreeWidgetItem* n) {
        QStringList r;
        for (int i = 0; i < n->childCount(); ++i) r << n->child(i)->text(0);
        return r;
    }
    // Finds a direct child by the start of its text. Callers end the code with a space so that "1
    // " matches "1  ACTIVOS" but not a longer code such as "11". The result is null when nothing
    // matches, so the parent has to be expanded first.
    static QTreeWidgetItem* Hijo(QTreeWidgetItem* n, const QString& comienzo) {
        for (int i = 0; i < n->childCount(); ++i)
            if (n->child(i)->text(0).startsWith(comienzo)) return n->child(i);
        return nullptr;
    }
};

TEST_F(Arbol, BranchesLoadInCodeOrderOnceAndEachScreenShowsItsAuxiliaries) {
    FrmArbol f;
    auto* arbol = f.findChild<QTreeWidget*>("TreeView");
    auto* raiz = arbol->topLevelItem(0);
    EXPECT_EQ(raiz->text(0), "Plan de Cuentas");
    // Before it is opened, the root holds just its heading, which gives it something to expand.
    // The heading stays in place after the load, so real accounts start at child index 1.
    EXPECT_EQ(Hijos(raiz), QStringList({"Clase"}));
    raiz->setExpanded(true);
    EXPECT_EQ(Hijos(raiz), QStringList({"Clase", "1  ACTIVOS", "5  GASTOS"}));
    raiz->setExpanded(false);
    raiz->setExpanded(true);
    // Heading plus two classes makes 3; a second read that appended its rows would give 5.
    EXPECT_EQ(raiz->childCount(), 3);  // read once
    auto* clase1 = Hijo(raiz, "1 ");
    clase1->setExpanded(true);
    auto* g11 = Hijo(clase1, "11 ");
    g11->setExpanded(true);
    auto* c1105 = Hijo(g11, "1105 ");
    c1105->setExpanded(true);
    auto* s110505 = Hijo(c1105, "110505 ");
    s110505->setExpanded(true);
    // This screen lists the eight-digit auxiliary under 110505, while FrmConfgContab below lists
    // the nine-digit 110505001 under the same parent.
    EXPECT_EQ(Hijos(s110505), QStringList({"Entidad", "11050501  CAJA PRINCIPAL"}));
    EXPECT_EQ(Hijo(s110505, "11050501")->childCount(), 0);  // an auxiliary gets no placeholder
    auto* g12 = Hijo(clase1, "12 ");
    g12->setExpanded(true);
    // Group 12 has no accounts, so opening it leaves the heading alone.
    EXPECT_EQ(Hijos(g12), QStringList({"Cuentas"}));

    FrmConfgContab conf;
    auto* r2 = conf.findChild<QTreeWidget*>("TreeView")->topLevelItem(0);
    r2->setExpanded(true);
    // Goes down one level per code, expanding as it goes, since the next code can be found only
    // once its parent has loaded.
    for (const char* c : {"1 ", "11 ", "1105 ", "110505 "}) {
        r2 = Hijo(r2, c);
        r2->setExpanded(true);
    }
    EXPECT_EQ(Hijos(r2), QStringList({"Entidad", "110505001  CAJA GENERAL PRINCIPAL"}));
}

TEST_F(Arbol, ChecksSpreadDownAndClearUpwards) {
    FrmArbol f;
    auto* raiz = f.findChild<QTreeWidget*>("TreeView")->topLevelItem(0);
    raiz->setExpanded(true);
    auto* clase1 = Hijo(raiz, "1 ");
    clase1->setExpanded(true);
    // The children are already loaded here, and the loop starts at 0, so the heading row must take
    // the check as well.
    clase1->setCheckState(0, Qt::Checked);
    for (int i = 0; i < clase1->childCount(); ++i) EXPECT_EQ(clase1->child(i)->checkState(0), Qt::Checked) << i;
    EXPECT_EQ(raiz->checkState(0), Qt::Checked);
    clase1->setCheckState(0, Qt::Unchecked);
    auto* g11 = Hijo(clase1, "11 ");
    g11->setCheckState(0, Qt::Checked);
    // One checked child is enough to check its parent; the other children stay as they were.
    EXPECT_EQ(clase1->checkState(0), Qt::Checked);
    g11->setCheckState(0, Qt::Unchecked);
    // Clearing the one child checked since the class was cleared takes the check off the class and
    // off the root too.
    EXPECT_EQ(clase1->checkState(0), Qt::Unchecked);
    EXPECT_EQ(raiz->checkState(0), Qt::Unchecked);
}

TEST_F(Arbol, CreatingAGroupChecksTheCodeAndSavesWithTheInsertsId) {
    FrmArbol f;
    auto* raiz = f.findChild<QTreeWidget*>("TreeView")->topLevelItem(0);
    raiz->setExpanded(true);
    auto* clase1 = Hijo(raiz, "1 ");
    clase1->setExpanded(true);
    // The option is chosen before the node is clicked, because the click is what starts the
    // creation in that mode.
    f.findChild<QRadioButton*>("Opt1_1")->click();
    f.ClicNodo(clase1->child(0));  // "Grupo"
    auto& c = f.Creacion();
    ASSERT_TRUE(c.Preparada());
    // A group has two digits and begins with its class, so the box starts with the fixed "1" and
    // one digit remains to be typed.
    EXPECT_EQ(c.LargoRequerido(), 2);
    ASSERT_EQ(c.hermanos.size(), 2u);
    auto* codigo = f.findChild<QLineEdit*>("Text2");
    EXPECT_EQ(codigo->text(), "1");
    // The tree stays locked while a creation is pending, so the parent cannot change under the
    // code being typed; Reiniciar unlocks it.
    EXPECT_FALSE(f.findChild<QTreeWidget*>("TreeView")->isEnabled());

    // Each case gives the text entered, the text that must remain in the box and the messages
    // shown, where an empty string means none.
    struct Caso { const char* texto; const char* queda; const char* aviso; };
    const Caso cambios[] = {
        {"13", "13", ""},
        {"134", "1", "Numero de Digitos Diferente al Permitido"},
        {"23", "1", "Estos Digitos no se Pueden Cambiar"},
        {"1x", "1", ""},  // a letter is not entered
    };
    for (const auto& k : cambios) {
        // The answers are cleared for each case, so the joined text holds the messages of this
        // entry alone and a repeated warning would show up.
        respondedor().registros.clear();
        codigo->setText(k.texto);
        EXPECT_EQ(codigo->text(), k.queda) << k.texto;
        EXPECT_EQ(respondedor().Textos().join("|"), QString::fromUtf8(k.aviso)) << k.texto;
    }
    // Return judges the finished code, so it refuses what typing lets through: "1" is still a
    // valid beginning but too short to accept, and "12" has the right length but is taken. Both
    // refusals put the box back to the parent's "1".
    const Caso enter[] = {{"12", "1", "Debe Repetir la Operacion\n este codigo ya Existe"},
                          {"1", "1", "Numero de Digitos Diferente al Permitido"},
                          {"10", "10", ""}};  // outside the listed range, yet checked when saved
    for (const auto& k : enter) {
        respondedor().registros.clear();
        codigo->setText(k.texto);
        QTest::keyClick(codigo, Qt::Key_Return);
        EXPECT_EQ(codigo->text(), k.queda) << k.texto;
        EXPECT_EQ(respondedor().Textos().join("|"), QString::fromUtf8(k.aviso)) << k.texto;
    }
    // Saving the parent's own code is refused; a free code is written.
    codigo->setText("1");
    f.findChild<QLineEdit*>("Text3")->setText("DEUDORES");
    EXPECT_FALSE(f.GrabarCuenta());
    codigo->setText("13");
    EXPECT_TRUE(f.GrabarCuenta());
    auto rs = db().Query("SELECT Id, Nombre FROM Puc WHERE Codigo = 13");
    EXPECT_EQ(rs.Texto("Nombre"), "DEUDORES");
    EXPECT_GT(rs.Entero("Id"), 17);
    f.Reiniciar();
    EXPECT_TRUE(f.findChild<QTreeWidget*>("TreeView")->isEnabled());
    EXPECT_FALSE(f.Creacion().Preparada());
}

// The grid runs over rows 1 to 20 and columns 0 to 6. Moving right from (5,6) goes to (6,0), and
// moving left from (5,0) goes to (4,6). At the ends, right or down from row 20 returns to row 1,
// but left or up from row 1 stays in row 1: (1,0) goes to (1,6). Enter does not move the editor
// here, as it is handled by EnterEnCelda.
TEST(EntradaArbolMov, EditorMovesAlongTheRowsAndWrapsToRowOne) {
    struct Caso { int fila, col, tecla, filaFin, colFin; };
    const Caso casos[] = {
        {1, 0, EntradaArbol::Izquierda, 1, 6}, {20, 6, EntradaArbol::Derecha, 1, 0}, {1, 3, EntradaArbol::Arriba, 1, 3},
        {20, 2, EntradaArbol::Abajo, 1, 2},    {5, 6, EntradaArbol::Derecha, 6, 0},  {5, 0, EntradaArbol::Izquierda, 4, 6},
        {5, 2, EntradaArbol::Enter, 5, 2},     {7, 4, EntradaArbol::Arriba, 6, 4},
    };
    for (const auto& c : casos) {
        EntradaArbol e;
        e.fila = c.fila;
        e.columna = c.col;
        e.MoverEditor(c.tecla);
        EXPECT_EQ(e.fila, c.filaFin) << c.fila << "," << c.col << " " << c.tecla;
        EXPECT_EQ(e.columna, c.colFin) << c.fila << "," << c.col << " " << c.tecla;
    }
}

// Enter depends on what the cell holds. In column 2 the four letters of "PAGO" keep the editor
// there, while the five of "PAGOS" let it go on. A filled column 5 skips column 6 and goes to the
// next row, and an empty one goes on to column 6. The result is true after a filled column 6,
// which tells the caller that totals are due, and row 20 is followed by row 1.
TEST(EntradaArbolMov, EnterGoesOnByColumnAndTotalsAfterTheCredit) {
    struct Caso { int fila, col; const char* texto; int filaFin, colFin; bool totales; };
    const Caso casos[] = {
        {3, 2, "PAGO", 3, 2, false}, {3, 2, "PAGOS", 3, 3, false}, {3, 3, "", 3, 4, false},   {3, 4, "", 3, 5, false},
        {3, 5, "900", 4, 0, false},  {3, 5, "", 3, 6, false},      {3, 6, "900", 4, 0, true}, {20, 6, "5", 1, 0, true},
        {20, 5, "5", 1, 0, false},
    };
    for (const auto& c : casos) {
        EntradaArbol e;
        e.fila = c.fila;
        e.columna = c.col;
        e.PonerCelda(c.fila, c.col, c.texto);
        EXPECT_EQ(e.EnterEnCelda(), c.totales) << c.fila << "," << c.col;
        EXPECT_EQ(e.fila, c.filaFin) << c.fila << "," << c.col;
        EXPECT_EQ(e.columna, c.colFin) << c.fila << "," << c.col;
    }
    EntradaArbol e;
    e.PonerCelda(2, EntradaArbol::Debito, "100");
    // The debit of 100 is already in row 2, so the credit of 5 is dropped and the debit stays.
    e.PonerCelda(2, EntradaArbol::Credito, "5");  // a line holds one amount
    EXPECT_EQ(e.Celda(2, EntradaArbol::Credito), "");
    // The partial column is informative: its 999 must not reach either total.
    e.PonerCelda(3, EntradaArbol::Parcial, "999");
    e.CalcularTotales();
    EXPECT_EQ(e.debitos, Moneda(100));
    EXPECT_EQ(e.creditos, Moneda(0));
}

TEST_F(Arbol, RegistrarWritesABalancedVoucherWithPositionsAndRefusesTheRest) {
    // The number is "Man", the day written twice, a slash, then month and two-digit year: 15
    // November 2016 gives 1515/1116.
    EXPECT_EQ(EntradaArbol::Numero(QDate(2016, 11, 15)), "Man1515/1116");
    // The four texts of a line are account, detail, debit and credit, in the order the loop below
    // writes them.
    struct Caso { const char* nombre; std::vector<std::array<const char*, 4>> filas; const char* problema; };
    const Caso casos[] = {
        {"empty", {}, "El comprobante no tiene lineas"},
        {"unbalanced", {{"5105", "PAGO", "700", ""}, {"1105", "PAGO", "", "600"}},
         "Los debitos (700,00) no son iguales a los creditos (600,00)"},
        {"amount without account", {{"5105", "PAGO", "700", ""}, {"", "PAGO", "", "700"}}, "La cuenta (vacia) de la fila 3 no existe"},
        {"balanced", {{"5105", "PAGO", "700", ""}, {"1105", "PAGO", "", "700"}}, ""},
    };
    for (const auto& c : casos) {
        EntradaArbol e;
        // Lines go to rows 1, 3 and so on, so the second line's refusal names row 3 as the user
        // sees it on the grid.
        int f = 1;
        for (const auto& r : c.filas) {
            e.PonerCelda(f, EntradaArbol::Codigo, r[0]);
            e.PonerCelda(f, EntradaArbol::Detalle, r[1]);
            e.PonerCelda(f, EntradaArbol::Debito, r[2]);
            e.PonerCelda(f, EntradaArbol::Credito, r[3]);
            f += 2;  // a gap between lines drops nothing
        }
        Comprobante comp;
        QString problema = e.Armar("Diario", QDate(2024, 3, 5), &comp);
        // Recording is tried only if Armar finds no problem, and it reports through the same
        // string, so a refusal from either step reaches the comparison.
        if (problema.isEmpty()) DAO_Konta().RegistrarComprobante(comp, &problema);
        EXPECT_EQ(problema, QString::fromUtf8(c.problema)) << c.nombre;
    }
    auto rs = db().Query("SELECT NUMEROCOMP, TIPOCOMP, \"OR\" AS POS, RESPONSABLE FROM Konta ORDER BY IDKONTA");
    // Two rows in all means that the three refused vouchers wrote nothing.
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs.Texto("NUMEROCOMP"), "Man0505/0324");
    EXPECT_EQ(rs.Texto("RESPONSABLE"), "ANA");
    rs.MoveNext();
    // The stored position counts lines, not grid rows: the credit was typed in row 3 and is saved
    // as 2.
    EXPECT_EQ(rs.Entero("POS"), 2);
}

TEST_F(Arbol, QueriesListTheMonthAndRefuseCodesWithoutAQuery) {
    const QString cierre = QString::fromLatin1(kSaldoAlCierre);
    // The February closing line gives the opening balance of March. The two March lines sit on an
    // auxiliary below it, one of them without value.
    LineaPrueba(db(), {2024, 2, 29}, 110505, cierre, 250, 0, "CAJA GENERAL");
    LineaPrueba(db(), {2024, 3, 2}, 110505001, "VENTA", 1000, 0);
    LineaPrueba(db(), {2024, 3, 3}, 110505001, "SIN VALOR", 0, 0);
    FrmArbol f;
    f.findChild<QRadioButton*>("Opt1_0")->click();
    auto* grid = f.findChild<FlexGridReport*>("MSHFlexGrid3");
    f.MostrarMovimientosCuenta("1105");
    // Heading, opening balance, VENTA and closing row make 4; the line without value is left out.
    ASSERT_EQ(grid->ContadorFilas(), 4);
    EXPECT_EQ(grid->TextMatrix(1, 2), "Saldo Inicial ");
    EXPECT_EQ(grid->TextMatrix(1, 5), "250");
    EXPECT_EQ(grid->TextMatrix(2, 2), "VENTA");
    EXPECT_EQ(grid->TextMatrix(3, 0), "31/03/2024");
    // The closing row adds the month to the opening balance: 250 + 1000 = 1.250.
    EXPECT_EQ(grid->TextMatrix(3, 5), "1.250");
    // The opening and closing rows exist on the grid alone; the table still holds the 3 lines
    // inserted above.
    EXPECT_EQ(Contar(db(), "Konta"), 3);
    f.MostrarMovimientosCuenta("110505001");
    EXPECT_EQ(respondedor().Textos().last(), "No hay consulta de movimientos para el codigo 110505001");

    f.MostrarSaldosMensuales();
    ASSERT_EQ(grid->ContadorFilas(), 3);
    EXPECT_EQ(grid->TextMatrix(0, 3), "Febrero");
    EXPECT_EQ(grid->TextMatrix(1, 0), "110505");
    EXPECT_EQ(grid->TextMatrix(1, 3), "250");
    EXPECT_EQ(grid->TextMatrix(1, 4), "250");  // the current month holds the balance to date
    // Column 2 is January, which has no balance, so the footer says it adds up to zero.
    EXPECT_EQ(grid->TextMatrix(2, 2), "Suma en Ceros");
}

TEST(Consultas, EmptyMonthTableKeepsItsFooter) {
    // The second argument is the number of months from January. Cells are separated by tabs, and
    // the footer leaves the code and name cells empty before its one cell per month.
    const QStringList filas = ConsultasCuenta::FilasSaldos({}, 2);
    EXPECT_EQ(filas, QStringList({"Codigo\tNombre\tEnero\tFebrero", "\t\tSuma en Ceros\tSuma en Ceros"}));
}

TEST(Bancos, RowsComeLastFirstEachOnce) {
    const std::vector<QStringList> m{{"1", "A"}, {"2", "B"}, {"3", "C"}};
    EXPECT_EQ(FrmBancos::Filas(m), QStringList({"3\tC", "2\tB", "1\tA"}));
}

} // namespace
