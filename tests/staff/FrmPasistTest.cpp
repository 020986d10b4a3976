// The scheduling screen and the individual attendance dialog: the month grid by rights, clicks
// that schedule, refuse or list, the correction frame, the day and fortnight planning, failures
// through the error boundary, touch sizes and pictures of the month grid.
#include "fixtures/Fixtures.h"
#include "fixtures/NombreTamano.h"
#include "session/RevisionTactil.h"
#include "session/SesionPrueba.h"

#include "base/ConfiguracionPrimera.h"
#include "base/FechaDeTrabajo.h"
#include "base/Reloj.h"
#include "session/RegistroPantallas.h"
#include "staff/pantallas/DialogAsistIndividual.h"
#include "staff/pantallas/FrmPasist.h"
#include "app/Servicios.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QRadioButton>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QStringList>

namespace {

// Each test starts from a supervisor session, three waiters in PW and an empty set of their own
// Program rows to add. The screen is built only after those rows and the session are in place,
// then driven through child widgets found by object name. Results are read twice where it matters:
// from the cells the user sees and from the Program table, so a repaint without a write, or a
// write without a repaint, fails.
class FrmPasistTest : public PruebaConBase {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        // The computer's date and the working date agree: the grid shows March 2024.
        Reloj::Fijar(QDateTime(QDate(2024, 3, 20), QTime(10, 0)));
        // Columns, day names and the split between past and coming days in the tests are worked
        // out from this date. Moving it to another month breaks most expectations.
        FechaDeTrabajo().FechaSistema = QDate(2024, 3, 20);
        PrimeraConfiguracion().NombreEstablecimiento = "La Esquina";
        Supervisor();
        db().Ejecutar("DELETE FROM PW");  // the seeded master user is not part of these staff lists
        for (const char* n : {"Ana", "Beto", "Carla"}) db().Ejecutar("INSERT INTO PW (Nombre, acceso) VALUES (?, 'MESERO')", QString(n));
        // This fourth person exists to be left out: the month grid and the list of staff to
        // schedule must not show the PROVEEDOR access.
        db().Ejecutar("INSERT INTO PW (Nombre, acceso) VALUES ('Proveedor Uno', 'PROVEEDOR')");
    }
    void TearDown() override {
        CerrarUsuarioSesion();
        PruebaConBase::TearDown();
    }
    // The right and the labor are separate conditions. ADMINISTRADOR with this right may schedule,
    // but the correction frame appears only when the labor is MAESTRO, so tests of that frame pass
    // it in before building the screen.
    static void Supervisor(const QString& labor = "ADMINISTRADOR") {
        SesionConDerechos({"Modificar Asistencia"}, 0, "Marta");
        UsuarioSesion().labor = labor;
    }
    // Without times the row stands for a day that is scheduled but not attended; with only an
    // entry, for someone who has arrived and not left. Call it before the screen is built, since
    // the grid is not told of rows added behind its back.
    void Fila(const QString& nombre, const QDate& f, const QVariant& entrada = {}, const QVariant& salida = {}) {
        db().Ejecutar("INSERT INTO Program (Fecha, Nombre, Lugar, Entrada, Salida) VALUES (?, ?, 'La Esquina', ?, ?)", f, nombre,
                      entrada, salida);
    }
    // Counting rather than testing for existence means an expected 1 also catches a day that was
    // scheduled twice.
    long long Filas(const QString& nombre, const QDate& f) {
        return db().Query("SELECT COUNT(*) AS N FROM Program WHERE Nombre = ? AND Fecha = ?", nombre, f).Entero("N");
    }
    static QTableWidget* Grilla(QWidget& w, const char* nombre) { return w.findChild<QTableWidget*>(nombre); }
    // A cell without an item reads as empty text, so an expected empty string holds both for a
    // blank cell and for one that was never filled.
    static QString Texto(QTableWidget* g, int f, int c) { return g->item(f, c) ? g->item(f, c)->text() : QString(); }
    // The search starts at row 0 and so passes over the heading rows too. The month and fortnight
    // grids have two of them, which is why callers assert a result of at least 2 before using it.
    // The result is -1 when the name is absent, and it must be looked up again after the grid is
    // refilled.
    static int FilaDe(QTableWidget* g, const QString& nombre) {
        for (int f = 0; f < g->rowCount(); ++f)
            if (Texto(g, f, 0) == nombre) return f;
        return -1;
    }
    // A missing item gives an invalid colour, which differs from white, so a check for white also
    // proves that the cell exists.
    static QColor Fondo(QTableWidget* g, int f, int c) { return g->item(f, c) ? g->item(f, c)->background().color() : QColor(); }
    // Emitting the signal runs the connected slots before this returns, and needs neither a shown
    // window nor pixel positions. The caller can check the database on the next line.
    static void Clic(QTableWidget* g, int f, int c) { emit g->cellClicked(f, c); }
};

TEST_F(FrmPasistTest, TheMonthGridShowsEveryoneWithTheRight) {
    Fila("Ana", QDate(2024, 3, 4), "08:00:00", "16:00:00");
    Fila("Ana", QDate(2024, 3, 22));
    FrmPasist s;
    auto* g = Grilla(s, "MSHFlexGrid1");
    EXPECT_EQ(s.VistaActual(), FrmPasist::Mes);
    // One name column, 31 day columns and two half-month totals: 1 + 31 + 2 = 34. A day's column
    // number is therefore the day itself.
    EXPECT_EQ(g->columnCount(), 34);
    EXPECT_EQ(Texto(g, 0, 0), "Nombre");
    EXPECT_EQ(Texto(g, 1, 0), "Dia");
    EXPECT_EQ(Texto(g, 0, 31), "31");
    EXPECT_FALSE(g->isColumnHidden(31));
    EXPECT_EQ(Texto(g, 1, 3), "D");
    EXPECT_EQ(Texto(g, 0, 32), "1-15");
    const int ana = FilaDe(g, "Ana");
    ASSERT_GE(ana, 2);
    EXPECT_EQ(Texto(g, ana, 4), "L");
    // Green marks the 4th, which has both times; red marks the 22nd, which is scheduled without
    // any.
    EXPECT_EQ(Fondo(g, ana, 4), QColor(0, 255, 0));
    EXPECT_EQ(Fondo(g, ana, 22), QColor(255, 0, 0));
    EXPECT_EQ(Texto(g, ana, 32), "1");
    // The 22nd falls in the second half but has no times, so it adds nothing: the totals count
    // attended days, not scheduled ones.
    EXPECT_EQ(Texto(g, ana, 33), "0");
    EXPECT_GE(FilaDe(g, "Beto"), 2);
    EXPECT_EQ(FilaDe(g, "Proveedor Uno"), -1);
    // April has no 31st.
    s.findChild<QDateEdit*>("Text1")->setDate(QDate(2024, 4, 2));
    // The short month hides its spare column instead of shifting the others, so the day-to-column
    // rule still holds.
    s.CargarAsistenciaMes();
    EXPECT_TRUE(g->isColumnHidden(31));
    EXPECT_FALSE(g->isColumnHidden(30));
}

TEST_F(FrmPasistTest, WithoutTheRightOnlyTheOwnHalfMonth) {
    SesionConDerechos({}, 0, "Ana");
    Fila("Ana", QDate(2024, 3, 17), "08:50:00", "17:20:00");
    // Beto works the same Sunday, so a grid that failed to filter by user would show a second
    // person and break the row count.
    Fila("Beto", QDate(2024, 3, 17), "08:00:00", "17:00:00");
    FrmPasist s;
    auto* g = Grilla(s, "MSHFlexGrid1");
    // One heading row and Ana's own.
    EXPECT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->columnCount(), 18);  // the 17 days from the 15th
    EXPECT_EQ(Texto(g, 1, 0), "Ana");
    // Column 1 is the 15th, so column 3 is the 17th. The worked time is 17:20 less 08:50, or 8:30.
    EXPECT_EQ(Texto(g, 1, 3), "S 17:20\nE 08:50\nLb 8:30");
    EXPECT_EQ(Fondo(g, 1, 3), QColor(255, 128, 128));  // Sunday 17 March
    EXPECT_FALSE(s.findChild<QPushButton*>("Command1")->isVisibleTo(&s));
    EXPECT_FALSE(s.findChild<QPushButton*>("Command2")->isVisibleTo(&s));
    // A click writes nothing.
    Clic(g, 1, 5);
    // The two rows seeded above are still the whole table: the click neither added nor removed a
    // day.
    EXPECT_EQ(db().Query("SELECT COUNT(*) AS N FROM Program").Entero("N"), 2);
}

TEST_F(FrmPasistTest, ClicksScheduleRefuseOrListTheMonth) {
    // An entry without an exit on the working date: Beto is at work, so his day can no longer be
    // taken off.
    Fila("Beto", QDate(2024, 3, 20), "08:00:00");
    Fila("Ana", QDate(2024, 3, 4), "08:00:00", "16:30:00");
    FrmPasist s;
    auto* g = Grilla(s, "MSHFlexGrid1");
    const int ana = FilaDe(g, "Ana"), beto = FilaDe(g, "Beto");
    // A coming day: scheduled, then taken off again.
    Clic(g, ana, 25);
    EXPECT_EQ(Filas("Ana", QDate(2024, 3, 25)), 1);
    EXPECT_EQ(Fondo(g, ana, 25), QColor(255, 0, 0));
    Clic(g, ana, 25);
    EXPECT_EQ(Filas("Ana", QDate(2024, 3, 25)), 0);
    EXPECT_EQ(Fondo(g, ana, 25), QColor(255, 255, 255));
    // Beto arrived today: his row stays and the user is told why.
    respondedor().registros.clear();
    // The messages are cleared before this click so that the count below belongs to it alone.
    Clic(g, beto, 20);
    EXPECT_EQ(Filas("Beto", QDate(2024, 3, 20)), 1);
    ASSERT_EQ(respondedor().registros.size(), 1u);
    EXPECT_TRUE(respondedor().registros[0].texto.contains("Beto"));
    // A closed day: the message, then Ana's month.
    respondedor().registros.clear();
    Clic(g, ana, 4);
    // The text is compared whole, including its two trailing spaces.
    EXPECT_EQ(respondedor().Textos(), QStringList{"Dia ya Cerrado!  "});
    EXPECT_EQ(Filas("Ana", QDate(2024, 3, 4)), 1);
    auto* lista = Grilla(s, "MSHFlexGrid3");
    // This list has no heading row, so its first record is row 0.
    ASSERT_EQ(lista->rowCount(), 1);
    EXPECT_EQ(Texto(lista, 0, 0), "04/03/2024");
    // From 08:00 to 16:30 is 8:30.
    EXPECT_EQ(Texto(lista, 0, 3), "8:30");
    EXPECT_EQ(s.findChild<QLabel*>("LblNombre")->text(), "Asistencia Ana\n de Marzo");
    // The name column lists without the message.
    respondedor().registros.clear();
    Clic(g, beto, 0);
    EXPECT_TRUE(respondedor().registros.empty());
    EXPECT_EQ(s.NombreSeleccionado, "Beto");
}

TEST_F(FrmPasistTest, ARightTakenAwayIsRefusedAtTheClick) {
    FrmPasist s;
    auto* g = Grilla(s, "MSHFlexGrid1");
    const int ana = FilaDe(g, "Ana");
    // The session changes after the screen was built with the right, so the grid still offers the
    // click. The refusal must come from a check made at the click, with one message and no row.
    SesionConDerechos({}, 0, "Marta");
    Clic(g, ana, 25);
    EXPECT_EQ(Filas("Ana", QDate(2024, 3, 25)), 0);
    EXPECT_EQ(respondedor().registros.size(), 1u);
}

TEST_F(FrmPasistTest, AFailedWriteIsReportedAndTheScreenStaysUsable) {
    FrmPasist s;
    auto* g = Grilla(s, "MSHFlexGrid1");
    const int ana = FilaDe(g, "Ana");
    // Only inserts for the 25th are refused, which lets the click on the 26th prove that the same
    // screen recovers after the error.
    RechazarEscrituras("Program", "INSERT", "NEW.Fecha = '2024-03-25'");
    Clic(g, ana, 25);
    EXPECT_EQ(Filas("Ana", QDate(2024, 3, 25)), 0);
    ASSERT_EQ(respondedor().registros.size(), 1u);
    EXPECT_EQ(respondedor().registros[0].icono, IconoMensaje::Error) << respondedor().registros[0].texto.toStdString();
    // The next click works.
    Clic(g, ana, 26);
    EXPECT_EQ(Filas("Ana", QDate(2024, 3, 26)), 1);
}

TEST_F(FrmPasistTest, TheCorrectionFrameRewritesADayAndKeepsTheOriginal) {
    Fila("Ana", QDate(2024, 3, 18), "08:10:00", "16:40:00");
    {
        FrmPasist s;
        // The frame belongs to a selected person, so the name column is clicked first; otherwise
        // its absence would prove nothing about the labor.
        Clic(Grilla(s, "MSHFlexGrid1"), FilaDe(Grilla(s, "MSHFlexGrid1"), "Ana"), 0);
        EXPECT_FALSE(s.findChild<QWidget*>("Frame4")->isVisibleTo(&s)) << "offered to a master user only";
    }
    Supervisor("MAESTRO");
    FrmPasist s;
    auto* g = Grilla(s, "MSHFlexGrid1");
    Clic(g, FilaDe(g, "Ana"), 0);
    ASSERT_TRUE(s.findChild<QWidget*>("Frame4")->isVisibleTo(&s));
    // The frame opens on the working date, and each press of DiaAnterior goes back one day: two
    // presses from the 20th reach the 18th.
    EXPECT_EQ(s.findChild<QLabel*>("TxtFecha")->text(), "20/03/24");
    auto* anterior = s.findChild<QPushButton*>("DiaAnterior");
    anterior->click();
    anterior->click();
    EXPECT_EQ(s.findChild<QLabel*>("TxtFecha")->text(), "18/03/24");
    auto* ent = s.findChild<QLineEdit*>("TxtEnt");
    auto* sal = s.findChild<QLineEdit*>("TxtSal");
    EXPECT_EQ(ent->text(), "08:10");
    EXPECT_EQ(sal->text(), "16:40");
    // A time out of range is refused and the box reset.
    sal->setText("25:99");
    respondedor().registros.clear();
    s.findChild<QPushButton*>("Command7")->click();
    EXPECT_EQ(respondedor().Textos(), QStringList{"El formato no corresponde a la hora recuerde 00:00"});
    EXPECT_EQ(sal->text(), "00:00");
    // The refusal resets the box only; the stored exit keeps its value.
    EXPECT_EQ(db().Query("SELECT Salida FROM Program WHERE Nombre = 'Ana'").Texto("Salida"), "16:40:00");
    ent->setText("08:30");
    sal->setText("17:15");
    s.findChild<QPushButton*>("Command7")->click();
    EXPECT_EQ(db().Query("SELECT Entrada FROM Program WHERE Nombre = 'Ana'").Texto("Entrada"), "08:30:00");
    // The times being replaced go into the text of a CORRECCIONES row, so the original day can
    // still be read after Program is overwritten.
    EXPECT_EQ(db().Query("SELECT COUNT(*) AS N FROM CORRECCIONES WHERE CONCEPTO LIKE '%Entrada 08:10:00 Salida 16:40:00%'").Entero("N"), 1);
    // The month list follows the correction without another click: 17:15 less 08:30 is 8:45.
    EXPECT_EQ(Texto(Grilla(s, "MSHFlexGrid3"), 0, 3), "8:45");
}

TEST_F(FrmPasistTest, PlanningADayCopyingItAndMarkingTheFortnight) {
    FrmPasist s;
    auto* text1 = s.findChild<QDateEdit*>("Text1");
    // The same button changes its meaning with the view: the first press leaves the month for the
    // entry view, the next opens the day planned in Text1. The date has to be set between the two.
    s.findChild<QPushButton*>("Command1")->click();  // "Reinicio"
    EXPECT_EQ(s.VistaActual(), FrmPasist::Entrada);
    text1->setDate(QDate(2024, 3, 21));
    s.findChild<QPushButton*>("Command1")->click();  // "Día"
    ASSERT_EQ(s.VistaActual(), FrmPasist::Dia);
    auto* porProgramar = Grilla(s, "GrillaPersonal");
    ASSERT_EQ(porProgramar->rowCount(), 3);
    EXPECT_EQ(Texto(porProgramar, 0, 0), "Ana");
    Clic(porProgramar, 0, 0);
    // Scheduling a person removes the row from this list, so the next one moves up to row 0. Two
    // clicks on the same cell schedule Ana and then Beto, and leave Carla.
    Clic(porProgramar, 0, 0);  // now Beto
    EXPECT_EQ(Filas("Ana", QDate(2024, 3, 21)), 1);
    EXPECT_EQ(Filas("Beto", QDate(2024, 3, 21)), 1);
    EXPECT_EQ(porProgramar->rowCount(), 1);
    auto* g = Grilla(s, "MSHFlexGrid1");
    EXPECT_EQ(Texto(g, 0, 1), "Personal Programado");
    EXPECT_EQ(g->rowCount(), 3);
    // Copy onto the next two days.
    s.findChild<QCheckBox*>("Check1_0")->click();
    // The boxes count from the day after the planned one: Check1_0 is the 22nd and Check1_1 the
    // 23rd.
    s.findChild<QCheckBox*>("Check1_1")->click();
    EXPECT_EQ(s.findChild<QCheckBox*>("Check1_0")->text(), "Viernes 22 de Marzo");
    s.findChild<QPushButton*>("Command4")->click();
    EXPECT_EQ(s.VistaActual(), FrmPasist::Semana);
    for (const char* n : {"Ana", "Beto"})
        for (int d : {22, 23}) EXPECT_EQ(Filas(n, QDate(2024, 3, d)), 1) << n << d;
    // The fortnight from the 21st: Ana and Beto on the first three days.
    const int ana = FilaDe(g, "Ana");
    ASSERT_GE(ana, 2);
    // The fortnight starts at the planned day, so column 1 is the 21st and column n is the 20th
    // plus n. Four cells are joined and only three may say Si.
    EXPECT_EQ(Texto(g, ana, 1) + Texto(g, ana, 2) + Texto(g, ana, 3) + Texto(g, ana, 4), "SiSiSi");
    // Take Ana off the 23rd, put her on the 25th, then store.
    Clic(g, ana, 3);
    Clic(g, ana, 5);
    // Clicks here leave pending marks, one for a day to take off and one for a day to add.
    // Command5 then applies them together, and the stored day reads Si again.
    EXPECT_EQ(Texto(g, ana, 3), "Desp");
    EXPECT_EQ(Texto(g, ana, 5), "Progr");
    EXPECT_TRUE(s.findChild<QPushButton*>("Command5")->isVisibleTo(&s));
    s.findChild<QPushButton*>("Command5")->click();
    EXPECT_EQ(Filas("Ana", QDate(2024, 3, 23)), 0);
    EXPECT_EQ(Filas("Ana", QDate(2024, 3, 25)), 1);
    EXPECT_EQ(Texto(g, FilaDe(g, "Ana"), 5), "Si");
}

TEST_F(FrmPasistTest, TheFortnightByRoleAndItsWorkbook) {
    for (int d : {21, 25, 31, 33}) {
        // The loop numbers run past the month's end: 33 is twelve days after the 21st, which is 2
        // April. The four dates land in columns 1, 5, 11 and 13.
        const QDate f = QDate(2024, 3, 21).addDays(d - 21);
        db().Ejecutar("INSERT INTO Program (Fecha, Nombre, Funcion, Lugar) VALUES (?, 'Ana', 'MESERO', 'La Esquina')", f);
        // Beto's access in PW is MESERO like Ana's, and only the Funcion of his rows differs. His
        // absence under the role filter shows that it goes by the scheduled function, not by the
        // access.
        db().Ejecutar("INSERT INTO Program (Fecha, Nombre, Funcion, Lugar) VALUES (?, 'Beto', 'Varios', 'La Esquina')", f);
    }
    FrmPasist s;
    s.findChild<QPushButton*>("Command1")->click();  // "Reinicio"
    s.findChild<QDateEdit*>("Text1")->setDate(QDate(2024, 3, 21));
    s.findChild<QPushButton*>("Command2")->click();  // "Semana"
    auto* g = Grilla(s, "MSHFlexGrid1");
    ASSERT_EQ(s.VistaActual(), FrmPasist::Semana);
    // Fifteen days from the 21st end on 4 April, while the month named is that of the first day.
    EXPECT_EQ(s.findChild<QLabel*>("Label2")->text(), "Semana del 21 al 4\n de Marzo");
    EXPECT_EQ(Texto(g, 0, 1), "J");
    EXPECT_EQ(Texto(g, 1, 11), "31");
    EXPECT_EQ(Texto(g, 1, 12), "1");
    const int ana = FilaDe(g, "Ana");
    ASSERT_GE(ana, 2);
    EXPECT_EQ(Texto(g, ana, 1) + Texto(g, ana, 5) + Texto(g, ana, 11) + Texto(g, ana, 13), "SiSiSiSi");
    // By role: only the waiters, and eleven days.
    s.findChild<QRadioButton*>("Option2_2")->click();
    EXPECT_EQ(s.FuncionFiltro, "MESERO");
    EXPECT_EQ(FilaDe(g, "Beto"), -1);
    EXPECT_EQ(Texto(g, FilaDe(g, "Ana"), 11), "Si");
    // Ana does have a row on 2 April, but the role view stops at column 11, the 31st.
    EXPECT_EQ(Texto(g, FilaDe(g, "Ana"), 13), "");
    // The grid to a workbook.
    const QString ruta = QDir(dir_.path()).filePath("Program2024.xlsx");
    EXPECT_TRUE(s.ExportarTabla(ruta));
    EXPECT_GT(QFileInfo(ruta).size(), 0);
    // Stands in for the file dialog, so the button can be pressed without a person to answer it.
    s.ElegirArchivo = [&](const QString& propuesta) {
        EXPECT_TRUE(propuesta.endsWith("Program2024.xlsx"));
        return QString();  // cancelled: nothing written, nothing said
    };
    respondedor().registros.clear();
    s.findChild<QPushButton*>("Command6")->click();
    EXPECT_TRUE(respondedor().registros.empty());
}

TEST_F(FrmPasistTest, TheMenuOpensTheScreensByTheirRights) {
    RegistrarPantallas();
    auto& r = RegistroPantallas::Global();
    SesionConDerechos({});
    EXPECT_FALSE(r.Abrir("Asistencia"));
    SesionConDerechos({}, 0, "Ana");
    // Consulting needs a named user but no right, while the scheduling screen stays closed until
    // its entity is granted below.
    EXPECT_TRUE(r.Abrir("Consultar Asistencia"));
    UsuarioSesion().acceso.Entidades["Asistencia"] = true;
    EXPECT_TRUE(r.Abrir("Asistencia"));
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "FrmPasist" || w->objectName() == "DialogAsistIndividual") w->deleteLater();
    QApplication::processEvents();
}

TEST_F(FrmPasistTest, TheIndividualDialogShowsTheUsersMonth) {
    SesionConDerechos({}, 0, "Ana");
    Fila("Ana", QDate(2024, 3, 4), "08:30:00", "17:15:00");
    // The same month a year earlier: it must neither join the list nor colour the 6th, so the
    // dialog has to compare the year as well as the month.
    Fila("Ana", QDate(2023, 3, 6), "08:30:00", "17:15:00");
    Fila("Beto", QDate(2024, 3, 20));
    DialogAsistIndividual d;
    EXPECT_EQ(d.findChild<QWidget*>("Frame1")->property("title").toString(), "Marzo   2024");
    EXPECT_EQ(d.findChild<QLabel*>("Label4")->text(), "Los dias en verde son los  programados para :  Ana");
    auto* lista = Grilla(d, "MSHFlexGrid3");
    ASSERT_EQ(lista->rowCount(), 1);
    EXPECT_EQ(Texto(lista, 0, 3), "8:45");
    EXPECT_EQ(Texto(Grilla(d, "MSHFlexGrid1"), 0, 0), "Beto");  // who works on the 20th
    EXPECT_TRUE(d.findChild<QPushButton*>("MatCal4")->styleSheet().contains("rgb(0,192,0)"));
    EXPECT_FALSE(d.findChild<QPushButton*>("MatCal6")->styleSheet().contains("rgb(0,192,0)"));
    // Months move by the arrows, across the year.
    d.FechaCalendario = QDate(2024, 12, 10);
    d.findChild<QPushButton*>("Label3")->click();
    // Going forward lands on the first day of the next month and going back on the last day of the
    // previous one, so 10 December becomes 1 January and then 31 December, not the 10th again.
    EXPECT_EQ(d.FechaCalendario, QDate(2025, 1, 1));
    d.findChild<QPushButton*>("Label1")->click();
    EXPECT_EQ(d.FechaCalendario, QDate(2024, 12, 31));
    EXPECT_FALSE(d.findChild<QPushButton*>("MatCal0")->isVisibleTo(&d));
    EXPECT_TRUE(d.findChild<QPushButton*>("MatCal31")->isVisibleTo(&d));
}

// Inheriting the fixture gives every window size the same staff, date and session as the plain
// tests.
class CapturaPasist : public FrmPasistTest, public ::testing::WithParamInterface<QSize> {};

TEST_P(CapturaPasist, MonthGridFitsAndStaysReadable) {
    // Enough extra staff to fill the grid, with names long enough to press on the width of the
    // name column.
    for (int i = 0; i < 12; ++i) db().Ejecutar("INSERT INTO PW (Nombre, acceso) VALUES (?, 'MESERO')", QString("Empleado Numero %1").arg(i));
    for (int d = 1; d <= 31; d += 2) Fila("Ana", QDate(2024, 3, d), d < 20 ? QVariant("08:00:00") : QVariant(), "16:00:00");
    // Shifts that end after midnight, where the exit reads earlier than the entry.
    for (int d = 2; d <= 20; d += 3) Fila("Beto", QDate(2024, 3, d), "22:00:00", "06:00:00");
    Fila("Carla", QDate(2024, 3, 20), "08:00:00", "");
    Supervisor("MAESTRO");  // the correction frame shows beside the month list
    FrmPasist s;
    s.resize(GetParam());
    s.show();
    // The layout is settled only once the pending events have run; column widths read before that
    // would not be those on screen.
    QApplication::processEvents();
    auto* g = Grilla(s, "MSHFlexGrid1");
    // Selecting a person fills the month list and shows the correction frame, so the grid is
    // measured with the least room it gets.
    Clic(g, FilaDe(g, "Beto"), 0);
    QApplication::processEvents();
    EXPECT_TRUE(s.findChild<QWidget*>("Frame4")->isVisible());
    // Every day column and both totals are on screen and wide enough for "31".
    int ancho = 0;
    for (int c = 0; c < g->columnCount(); ++c)
        if (!g->isColumnHidden(c)) ancho += g->columnWidth(c);
    // Compared with the viewport, not the table, so that fitting means no sideways scrolling.
    EXPECT_LE(ancho, g->viewport()->width());
    const int digitos = g->fontMetrics().horizontalAdvance("31") + 6;
    for (int c = 1; c <= 31; ++c) EXPECT_GE(g->columnWidth(c), digitos) << c;
    EXPECT_GE(g->columnWidth(0), g->fontMetrics().horizontalAdvance("Empleado Numero 10"));
    // The problems are joined into one text and compared with nothing, so a failure prints each of
    // them.
    EXPECT_EQ(ProblemasTactiles(&s, {g, Grilla(s, "MSHFlexGrid2"), Grilla(s, "MSHFlexGrid3"), Grilla(s, "GrillaPersonal")})
                  .join(u'\n').toStdString(), "");
    EXPECT_TRUE(GuardarCaptura(&s, QString("asistencia-mes-%1x%2.png").arg(GetParam().width()).arg(GetParam().height())));
    // Two presses, as in the planning test: from the month to the entry view, then to the day.
    s.findChild<QPushButton*>("Command1")->click();
    s.findChild<QPushButton*>("Command1")->click();
    QApplication::processEvents();
    EXPECT_EQ(ProblemasTactiles(&s, {g, Grilla(s, "GrillaPersonal")}).join(u'\n').toStdString(), "");
    EXPECT_TRUE(GuardarCaptura(&s, QString("asistencia-dia-%1x%2.png").arg(GetParam().width()).arg(GetParam().height())));
    DialogAsistIndividual d;
    d.show();
    QApplication::processEvents();
    EXPECT_EQ(ProblemasTactiles(&d, {Grilla(d, "MSHFlexGrid1"), Grilla(d, "MSHFlexGrid3")}).join(u'\n').toStdString(), "");
    EXPECT_TRUE(GuardarCaptura(&d, QString("asistencia-individual-%1x%2.png").arg(GetParam().width()).arg(GetParam().height())));
}

// Each size becomes a test of its own, and the size in the picture names keeps one run from
// overwriting the other's.
INSTANTIATE_TEST_SUITE_P(Pantallas, CapturaPasist, ::testing::Values(QSize(1024, 768), QSize(1366, 768)), NombreTamano);

} // namespace
