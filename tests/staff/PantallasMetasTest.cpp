// The goal, productivity, commission, stylist and payroll screens: what a touch user does on
// them, failures met through the error boundary, rights checked when the action runs, and
// pictures at the two screen sizes.
#include "PruebaMetas.h"
#include "fixtures/NombreTamano.h"
#include "../session/RevisionTactil.h"

#include "controls/BtnGeneral.h"
#include "reportgrid/FlexGridReport.h"
#include "reportgrid/ModuleExcel.h"
#include "session/DerechosPantalla.h"
#include "staff/metas/PantallasMetas.h"

#include <QApplication>
#include <QDateEdit>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

namespace {

// Most tests here build a real window, drive it through its widgets, and then check both what it
// shows and what reached the database. Messages don't wait for a person: respondedor() keeps them,
// so a test can compare the exact list of texts.
class PantallasMetasTest : public PruebaMetas {
protected:
    void SetUp() override {
        PruebaMetas::SetUp();
        Usuario(21, "ANA");
        Usuario(22, "EVA");
        // The stylist test relies on this rate: a sale of 35.000 must show 40% and 14.000.
        Tasa("40");
    }
    static void Tocar(QTableWidget* t, int fila, int col) {
        // An item view takes its mouse events on the viewport, and visualRect gives viewport
        // coordinates, so the click must go there and not to the table itself.
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(fila, col)).center());
    }
};

TEST_F(PantallasMetasTest, AGoalTypedByTouchIsStoredWhenTheWindowCloses) {
    // The working date is 5 March, on row 5, so this goal lies on row 6, the one emptied further
    // down.
    Meta(QDate(2024, 3, 6), 800000);
    FrmAsigMetas f;
    f.show();
    auto* grilla = f.findChild<QTableWidget*>("msgMetas");
    auto* caja = f.findChild<QLineEdit*>("txtMeta");
    EXPECT_FALSE(caja->isVisible());
    Tocar(grilla, 5, 0);  // the working date
    ASSERT_TRUE(caja->isVisible());
    // A refused text keeps the editor open with the text still in it, so the user can correct it
    // without tapping the cell again.
    QTest::keyClicks(caja, "abc");
    QTest::keyClick(caja, Qt::Key_Return);
    EXPECT_TRUE(caja->isVisible());  // no amount: the cell and the box stay as they were
    EXPECT_EQ(grilla->item(5, 1)->text(), "Sin Asignar");
    // keyClicks adds to what the box holds; without the clear the text would become abc1500000 and
    // be refused again.
    caja->clear();
    QTest::keyClicks(caja, "1500000");
    QTest::keyClick(caja, Qt::Key_Return);
    EXPECT_FALSE(caja->isVisible());
    EXPECT_EQ(grilla->item(5, 1)->text(), "1.500.000");
    // Delete on the next day empties its cell; its stored goal stays.
    Tocar(grilla, 6, 0);
    grilla->setFocus();
    QTest::keyClick(grilla, Qt::Key_Delete);
    EXPECT_EQ(grilla->item(6, 1)->text(), "");
    // The save button both stores the goals and closes the window, so the checks that follow read
    // the database through a fresh DAO.
    f.findChild<BtnGeneral*>("ButtonGrabar")->Click();
    EXPECT_FALSE(f.isVisible());
    DAO_Metas dao;
    EXPECT_EQ(dao.getMeta(QDate(2024, 3, 5)).valor, Moneda(1500000));
    // An emptied cell is left out of the save. It doesn't delete the day's goal, so the 800000
    // stored at the start is still there.
    EXPECT_EQ(dao.getMeta(QDate(2024, 3, 6)).valor, Moneda(800000));
    // The refused text was told, naming the box.
    EXPECT_EQ(respondedor().Textos(), QStringList{"Meta: \"abc\" no es un valor."});
}

TEST_F(PantallasMetasTest, AFailedSaveIsReportedAndKeepsTheWindowOpen) {
    // The day has no goal yet, so saving it needs an INSERT into Program, and that is the
    // statement made to fail.
    RechazarEscrituras("Program", "INSERT");
    FrmAsigMetas f;
    f.show();
    f.EditarMeta(5);
    f.findChild<QLineEdit*>("txtMeta")->setText("900000");
    f.ConfirmarMeta();
    // close() starts the save. When the save fails the window has to refuse the close, otherwise
    // the typed goal would be lost with it; one message, and no more, tells the user.
    f.close();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(respondedor().registros.size(), 1u);
    EXPECT_FALSE(DAO_Metas().getMeta(QDate(2024, 3, 5)).existe);
}

TEST_F(PantallasMetasTest, RightsAreCheckedWhenTheResultsAreStored) {
    Meta(Estado().FechaSistema, 1000000);
    Programa("ANA");
    Venta("ANA", 500000);
    struct Caso {
        const char* nombre;
        std::function<void()> abrirYCerrar;
    };
    // Each entry goes through the whole life of a window, from construction to close(), because
    // close() is where goals and commissions are written. The goal typed is 5, an amount the query
    // below can recognise.
    const std::vector<Caso> casos = {
        {"goals", [] { FrmAsigMetas f; f.EditarMeta(5); f.findChild<QLineEdit*>("txtMeta")->setText("5"); f.ConfirmarMeta(); f.close(); }},
        {"productivity", [] { FrmMetas f; f.close(); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        SesionConDerechos({"Consultar Comisiones"});  // the right was taken away while the window was open
        // The list of messages is emptied for each case, so the comparison sees the refusal of
        // this window and not that of the one before.
        respondedor().registros.clear();
        c.abrirYCerrar();
        EXPECT_EQ(respondedor().Textos(), QStringList{DerechosPantalla::TextoSinDerecho()});
        // The query looks for both kinds of leak: the goal of 5, or a commission for ANA, whose
        // 500000 under a goal of 1000000 would have earned 7500.
        EXPECT_EQ(db().Query("SELECT COUNT(*) AS n FROM Program WHERE Comision = 5 OR (Nombre = 'ANA' AND Comision > 0)").Entero("n"), 0);
    }
}

// The payroll shows the commissions the closings of the working date's month credited to each
// person's account, which no typing changes, and closes with a tap of its own button.
TEST_F(PantallasMetasTest, PayrollSheetShowsTheMonthsCreditedCommissionsAndClosesByTouch) {
    const QDate hoy = Estado().FechaSistema;
    // Credits to a person are stored as negative amounts and the payroll shows them with the sign
    // turned: ANA's -2500 and -1250,5 add up to 3750,5.
    const auto nota = [&](int id, double valor, QDate fecha, const char* concepto = "COMISION") {
        Fila("CXPG", {{"IDEMPLEADO", id}, {"VALOR", valor}, {"FECHA", fecha}, {"CONCEPTO", concepto}, {"IDPRODUCTO", "NC"},
                      {"NOMBREPRODUCTO", "Cuenta Por Pagar"}, {"ESTADO", "Pendiente"}});
    };
    nota(21, -2500, hoy);
    nota(21, -1250.5, QDate(hoy.year(), hoy.month(), 1));
    nota(22, -2160, hoy);
    // The day before the first of the month is always in the month before, whatever the working
    // date is.
    nota(22, -9999, QDate(hoy.year(), hoy.month(), 1).addDays(-1));  // another month
    nota(22, -700, hoy, "Anticipo");                                   // not a commission
    // The fee table's exact figures are not what was credited.
    Fila("Comisiones", {{"EMPLEADO", "EVA"}, {"TURNO", 2187.4}, {"FECHA", hoy}, {"IDCOMANDA", 0}});
    FrmNomina n;
    n.show();
    auto* g = n.findChild<QTableWidget*>("MSHFlexGrid1");
    const QStringList nombres = n.Planilla().Nombres();
    // A name's position in Planilla().Nombres() is also its row in the grid. indexOf gives -1 for
    // a missing name, and item() would then return null, so the two assertions must come before
    // any cell is read.
    const int ana = static_cast<int>(nombres.indexOf("ANA")), eva = static_cast<int>(nombres.indexOf("EVA"));
    ASSERT_GE(ana, 0);
    ASSERT_GE(eva, 0);
    EXPECT_EQ(g->horizontalHeaderItem(PlanillaNomina::kComisiones)->text(), " Comisiones");
    EXPECT_EQ(g->item(ana, PlanillaNomina::kComisiones)->text(), "3750,5");
    // EVA's 2160 comes from her one credit of this month. The previous month's 9999, the advance
    // of 700 and the 2187,4 of the fee table must all stay out.
    EXPECT_EQ(g->item(eva, PlanillaNomina::kComisiones)->text(), "2160");
    EXPECT_EQ(n.Planilla().Valor(eva, PlanillaNomina::kComisiones), Moneda(2160));
    EXPECT_FALSE(g->item(eva, PlanillaNomina::kComisiones)->flags() & Qt::ItemIsEditable);
    // setText goes past the item flags, which only stop editing by hand, so this shows that the
    // sheet itself puts the credited figure back.
    g->item(eva, PlanillaNomina::kComisiones)->setText("1");
    EXPECT_EQ(g->item(eva, PlanillaNomina::kComisiones)->text(), "2160") << "a fee is not typed over";
    auto* cerrar = n.findChild<BtnGeneral*>("cmdCerrar");
    ASSERT_NE(cerrar, nullptr);
    ASSERT_TRUE(cerrar->isVisibleTo(&n));
    // The problems are joined into one string so that a failure prints the full list and not just
    // a count.
    EXPECT_EQ(ProblemasTactiles(&n, {g}).join(u'\n').toStdString(), "");
    // The click goes to the inner button, not to the wrapper's Click(), so the link from the
    // button to the closing of the window is tested as well.
    cerrar->cmdGeneral->click();
    EXPECT_FALSE(n.isVisible());
}

TEST_F(PantallasMetasTest, PayrollSheetListsTheStaffAndKeepsTypedFigures) {
    FrmNomina n;
    n.show();
    auto* g = n.findChild<QTableWidget*>("MSHFlexGrid1");
    const QStringList nombres = n.Planilla().Nombres();
    ASSERT_TRUE(nombres.contains("ANA") && nombres.contains("EVA"));
    QStringList ordenados = nombres;
    ordenados.sort(Qt::CaseInsensitive);
    // The order must ignore case; the later steps count on ANA coming before EVA.
    EXPECT_EQ(nombres, ordenados);
    EXPECT_EQ(g->horizontalHeaderItem(2)->text(), " Honorarios");
    const int ana = static_cast<int>(nombres.indexOf("ANA"));
    // texto is put into the cell and queda is what the cell must hold afterwards.
    struct Caso {
        int col;
        const char* texto, *queda;
    };
    // The order of the cases matters. In column 3 the unfinished 12, is accepted because a user
    // passes through it while typing; the second comma and the letters then fall back to that last
    // accepted text. Columns 4 and 7 had no figure yet, so a refused text leaves them empty. A
    // point is refused, even as a thousands mark.
    for (const Caso& c : std::vector<Caso>{{1, "12", "12"}, {2, "1500000,5", "1500000,5"}, {3, "12,", "12,"},
                                          {3, "12,5,", "12,"}, {3, "abc", "12,"}, {4, "-500", ""}, {7, "1.000", ""}}) {
        g->item(ana, c.col)->setText(c.texto);
        EXPECT_EQ(g->item(ana, c.col)->text(), c.queda) << c.texto;
    }
    g->item(ana, 3)->setText("12,5");
    // The value kept behind the cell is exact: 1500000,5 is 15000005000 ten-thousandths.
    EXPECT_EQ(n.Planilla().Valor(ana, 2), Moneda::DesdeUnidades(15000005000));
    EXPECT_FALSE(g->item(ana, 0)->flags() & Qt::ItemIsEditable);
    // Enter moves on as Tab does, to the next row after the last figure.
    g->setCurrentCell(ana, 6);
    g->setFocus();
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(g->currentColumn(), 7);
    QTest::keyClick(g, Qt::Key_Return);
    // EVA sorts after ANA, so there is a next row to move to. The cursor lands on column 1 because
    // column 0 holds the name, which can't be edited.
    EXPECT_EQ(g->currentRow(), ana + 1);
    EXPECT_EQ(g->currentColumn(), 1);
    // A new person, and the sheet read again: the typed figures stay with ANA.
    Usuario(23, "AARON");
    n.CargarPersonal();
    const int ana2 = static_cast<int>(n.Planilla().Nombres().indexOf("ANA"));
    // AARON sorts before ANA and pushes her down one row, so figures kept by row number would now
    // appear beside the wrong person.
    EXPECT_EQ(ana2, ana + 1);
    EXPECT_EQ(g->item(ana2, 1)->text(), "12");
    EXPECT_EQ(g->item(ana2, 3)->text(), "12,5");
}

TEST_F(PantallasMetasTest, StylistPerformanceLaysTheDayOutInBlocks) {
    Venta("ANA", 35000, "CORTE", "Efectivo", -1);
    Venta("ANA", 120000, "TINTE", "Tarjeta");
    Venta("EVA", 40000);
    // LUIS has no sales and no user record here; an account movement alone must be enough to give
    // him a block.
    Fila("CXPG", {{"IDEMPLEADO", 23}, {"NOMBRE", "LUIS"}, {"CONCEPTO", "ANTICIPO"}, {"VALOR", 5000}, {"FECHA", Estado().FechaSistema}});
    dlgRendimientoEstilista d;
    d.show();
    auto* g = d.findChild<FlexGridReport*>("fgrRendimiento");
    QStringList filas;
    for (int r = 1; r < g->rows(); ++r)
        filas << QStringList{g->TextMatrix(r, "Nombre"), g->TextMatrix(r, "Cnt"), g->TextMatrix(r, "Valor"), g->TextMatrix(r, "Comision"),
                             g->TextMatrix(r, "Total")}
                     .join(u'|');
    // A block is a name line, its detail lines and a subtotal, with an empty line between blocks
    // and none after the last. An advance leaves the sales column at 0 and lowers the total, so
    // LUIS ends at -5.000.
    EXPECT_EQ(filas, QStringList({"ANA||||",
                                  "CORTE|1|$ 35.000|40%|$ 14.000",
                                  "TINTE|1|$ 120.000|40%|$ 48.000",
                                  "Total Empleado||$ 155.000||$ 62.000",
                                  "||||",
                                  "EVA||||",
                                  "CORTE|1|$ 40.000|40%|$ 16.000",
                                  "Total Empleado||$ 40.000||$ 16.000",
                                  "||||",
                                  "LUIS||||",
                                  "ANTICIPO|0|$ 0|0%|$ -5.000",
                                  "Total Empleado||$ 0||$ -5.000"}));
    auto* panel = d.findChild<QGroupBox*>("pcxDetalleCuenta");
    // Grid rows count from the header at 0, so row 11 is the twelfth row of the grid and the
    // eleventh text in filas, the ANTICIPO line.
    d.DetalleLinea(11);  // an account movement (id 0): no detail
    EXPECT_FALSE(panel->isVisible());
    d.DetalleLinea(2);  // a line without accompaniments
    EXPECT_FALSE(panel->isVisible());

    // The history tab: the stored fees of the period; an empty period leaves the grid as it was.
    Fila("Comisiones", {{"IDEMPLEADO", 21}, {"EMPLEADO", "ANA"}, {"NOMBREPRODUCTO", "CORTE"}, {"VENTA", 30000}, {"DESCUENTOS", 0},
                        {"COMISION", 0.4}, {"TURNO", 12000}, {"FECHA", QDate(2024, 3, 1)}});
    auto* h = d.findChild<FlexGridReport*>("fgrHistorico");
    d.findChild<QDateEdit*>("dtpFechaInicial")->setDate(QDate(2024, 3, 1));
    d.findChild<BtnGeneral*>("cmdConsultar")->Click();
    QStringList historia;
    for (int r = 1; r < h->rows(); ++r) historia << h->TextMatrix(r, "Nombre") + "|" + h->TextMatrix(r, "Comision") + "|" + h->TextMatrix(r, "Total");
    EXPECT_EQ(historia, QStringList({"ANA||", "CORTE|40%|$ 12.000", "Total Empleado||$ 12.000"}));
    // The stored fee is dated 1 March, so a period starting on the 4th finds nothing. The grid
    // then keeps its 4 rows, the header and the three lines of the search before.
    d.findChild<QDateEdit*>("dtpFechaInicial")->setDate(QDate(2024, 3, 4));
    d.findChild<BtnGeneral*>("cmdConsultar")->Click();
    EXPECT_EQ(h->rows(), 4);
}

TEST_F(PantallasMetasTest, MonthCommissionsExportToANewWorkbookEachTime) {
    Fila("Program", {{"Fecha", QDate(2024, 3, 2)}, {"Nombre", "ANA"}, {"Comision", 12500.5}});
    Meta(QDate(2024, 3, 2), 900000);
    // This has to come before the exports, so that the workbooks are written to the fixture's
    // folder.
    ModuleExcel::FijarCarpetaDocumentos(dir_.path());
    FrmComisMes f;
    auto* g = f.findChild<QTableWidget*>("MSHFlexGrid1");
    ASSERT_EQ(g->rowCount(), 1);  // the goal row is never a person
    // One column for the name and one for each day from the 1st to the working date, the 5th; that
    // makes column 2 the 2nd of March.
    EXPECT_EQ(g->columnCount(), 6);
    EXPECT_EQ(g->item(0, 2)->text(), "12.500");
    const QString primera = f.Exportar();
    const QString segunda = f.Exportar();
    EXPECT_TRUE(QFileInfo::exists(primera));
    EXPECT_TRUE(QFileInfo::exists(segunda));
    // A second export must get a file name of its own, or it would overwrite the first workbook.
    EXPECT_NE(primera, segunda);
    EXPECT_EQ(respondedor().Textos(), QStringList({" Datos exportados ", " Datos exportados "}));
    EXPECT_EQ(g->item(0, 2)->text(), "12.500");  // the grid keeps its figures
    SesionConDerechos({"Consultar Meta Diaria"});
    // The export checks the right at the moment it runs, although the window was opened with it,
    // and a refusal returns an empty path.
    EXPECT_EQ(f.Exportar(), "");
}

// Deriving from PantallasMetasTest keeps its users and rate, while the parameter brings the screen
// size.
class CapturaMetas : public PantallasMetasTest, public ::testing::WithParamInterface<QSize> {};

TEST_P(CapturaMetas, GoalProductivityCommissionStylistAndPayrollScreens) {
    for (int d = 1; d <= 5; ++d) {
        Fila("Program", {{"Fecha", QDate(2024, 3, d)}, {"Nombre", "ANA MARIA RESTREPO"}, {"Comision", 12500 * d}});
        Fila("Program", {{"Fecha", QDate(2024, 3, d)}, {"Nombre", "EVA"}, {"Comision", 3100 * d}});
    }
    Meta(Estado().FechaSistema, 2000000);
    Programa("ANA");
    Programa("EVA");
    Venta("ANA", 1250000, "CORTE Y CEPILLADO");
    Venta("EVA", 800000, "TINTE COMPLETO", "Tarjeta");
    // The windows are built after the goal and the sales are in place, because FrmMetas works out
    // its result, and warns of a missing goal, as it opens.
    FrmAsigMetas metas;
    FrmMetas resultados;
    FrmComisMes comisiones;
    dlgRendimientoEstilista estilista;
    FrmNomina nomina;
    const QString tam = QString("%1x%2").arg(GetParam().width()).arg(GetParam().height());
    for (QWidget* w : std::initializer_list<QWidget*>{&metas, &resultados, &comisiones, &estilista, &nomina}) {
        w->resize(GetParam());
        w->show();
    }
    // The amount box is opened once the window is shown, so that it is part of both the touch
    // check and the picture.
    metas.EditarMeta(5);
    // Pending layout and paint events have to run first, or the sizes measured below could be
    // those from before the resize.
    QApplication::processEvents();
    for (QWidget* w : std::initializer_list<QWidget*>{&metas, &resultados, &comisiones, &estilista, &nomina}) {
        // A window whose minimum width is greater than the screen ignores the requested size, and
        // this is where it shows.
        EXPECT_LE(w->width(), GetParam().width()) << w->objectName().toStdString();
        QList<QWidget*> aparte;
        for (auto* g : w->findChildren<FlexGridReport*>()) aparte << g;
        for (auto* t : w->findChildren<QTableWidget*>()) aparte << t;
        EXPECT_EQ(ProblemasTactiles(w, aparte).join(u'\n').toStdString(), "") << w->objectName().toStdString();
        EXPECT_TRUE(GuardarCaptura(w, w->objectName().toLower() + "-" + tam + ".png"));
    }
    // These are the two windows that write when they close, so they are closed explicitly while
    // the database is still there.
    for (QWidget* w : std::initializer_list<QWidget*>{&metas, &resultados}) w->close();
}

INSTANTIATE_TEST_SUITE_P(Pantallas, CapturaMetas, ::testing::Values(QSize(1024, 768), QSize(1366, 768)), NombreTamano);

} // namespace
