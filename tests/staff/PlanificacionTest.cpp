// Planning the staff calendar: scheduling a day, copying a day's list, the fortnight marks read
// back, the purge of old rows, the correction of a day's times, and the month grid.
#include "fixtures/Fixtures.h"

#include "base/ConfiguracionPrimera.h"
#include "base/FechaDeTrabajo.h"
#include "platform/ErrorBD.h"
#include "session/SesionPrueba.h"
#include "staff/DAO_Program.h"
#include "staff/pantallas/LogicaPasist.h"
#include <vector>

namespace {

using R = DAO_Program::ResultadoProgramar;

// Each test starts with 20 March 2024 as the working date, La Esquina as the business and Marta
// signed in. The tests depend on all three: the date decides which days are closed, the business
// name goes into new rows, and the user is the one named in the corrections log.
class PlanificacionTest : public PruebaConBase {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        FechaDeTrabajo().FechaSistema = QDate(2024, 3, 20);
        PrimeraConfiguracion().NombreEstablecimiento = "La Esquina";
        SesionConDerechos({"Modificar Asistencia"}, 0, "Marta");
    }
    void TearDown() override {
        // The session is closed first, while the database the base class set up still exists.
        CerrarUsuarioSesion();
        PruebaConBase::TearDown();
    }
    // Rows go in by plain SQL, not through the DAO under test. With the times left out the row is
    // a plan; with an Entrada it stands for somebody who has already come.
    void Fila(const QString& nombre, const QDate& f, const QVariant& entrada = {}, const QVariant& salida = {},
              const QString& lugar = "La Esquina") {
        db().Ejecutar("INSERT INTO Program (Fecha, Nombre, Lugar, Entrada, Salida) VALUES (?, ?, ?, ?, ?)", f, nombre, lugar, entrada,
                      salida);
    }
    void Personal(const QString& nombre, const QString& acceso) {
        db().Ejecutar("INSERT INTO PW (Nombre, acceso) VALUES (?, ?)", nombre, acceso);
    }
    long long Filas(const QString& nombre, const QDate& f) {
        return db().Query("SELECT COUNT(*) AS N FROM Program WHERE Nombre = ? AND Fecha = ?", nombre, f).Entero("N");
    }
    DAO_Program dao;
};

TEST_F(PlanificacionTest, ScheduleAndUnscheduleADayFromTheWorkingDateOn) {
    Fila("Luis", QDate(2024, 3, 21));
    Fila("Pedro", QDate(2024, 3, 20), "08:00:00");
    struct Caso { const char* nombre; QDate dia; R resultado; long long filas; };
    // The cases share one database and run in order: Ana's second entry for the 20th finds the row
    // her first one made and removes it. What decides between removing and refusing is the arrival
    // time: Luis has none and loses his row, Pedro has one and keeps it.
    const std::vector<Caso> casos = {
        {"Ana", QDate(2024, 3, 19), R::DiaCerrado, 0},    // a day before the working date is closed
        {"Ana", QDate(2024, 3, 20), R::Programado, 1},    // the working date itself can be planned
        {"Ana", QDate(2024, 3, 20), R::Desprogramado, 0}, // a second click takes the plan off
        {"Luis", QDate(2024, 3, 21), R::Desprogramado, 0},
        {"Pedro", QDate(2024, 3, 20), R::YaLlego, 1},     // an arrival is never deleted
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(dao.ProgramarDiaMes(c.nombre, c.dia), c.resultado) << c.nombre << " " << c.dia.toString().toStdString();
        EXPECT_EQ(Filas(c.nombre, c.dia), c.filas) << c.nombre;
    }
    // Counting rows wouldn't notice an arrival that had been deleted and planned anew, so the time
    // itself is read back.
    EXPECT_EQ(db().Query("SELECT Entrada FROM Program WHERE Nombre = 'Pedro'").Texto("Entrada"), "08:00:00");
    // A new row carries the date, the name and the business name only.
    dao.ProgramarDiaMes("Ana", QDate(2024, 3, 25));
    auto rs = db().Query("SELECT * FROM Program WHERE Nombre = 'Ana'");
    EXPECT_EQ(rs.Texto("Lugar"), "La Esquina");
    EXPECT_TRUE(rs.EsNulo("Entrada"));
    EXPECT_TRUE(rs.EsNulo("Funcion"));
}

TEST_F(PlanificacionTest, AFortnightPlannedIsReadBackAsPlanned) {
    const QDate lunes(2024, 3, 25);
    Fila("Pedro", lunes.addDays(2), "08:00:00");  // already came that day
    Fila("Luis", lunes.addDays(3));
    std::vector<DAO_Program::MarcaSemana> marcas;
    // The days are offsets from the Monday; day 3 is left out so that the text read back has a gap
    // in a known place.
    for (int d : {0, 1, 2, 4}) marcas.push_back({"Ana", lunes.addDays(d), true});
    marcas.push_back({"Ana", lunes.addDays(1), true});  // twice the same day: one row
    marcas.push_back({"Luis", lunes.addDays(3), false});
    marcas.push_back({"Pedro", lunes.addDays(2), false});  // arrived: stays
    marcas.push_back({"Luis", lunes.addDays(14), true});
    // The result counts real changes: four new days for Ana, one day taken off Luis and one added
    // to him. Ana's repeated mark and the refused removal of Pedro's arrival count for nothing.
    EXPECT_EQ(dao.GuardarSemana(marcas), 4 + 1 + 1);

    // The range includes both ends, so 14 days after the Monday gives fifteen days, the last being
    // a Monday again.
    const auto semana = LogicaPasist::ConstruirSemana(lunes, DAO_Program::FilasPrograma(lunes, lunes.addDays(14)));
    std::map<QString, QString> leido;
    for (const auto& f : semana.filas) {
        QString dias;
        // Day columns start at 1, so column c is the Monday plus c - 1 days. Luis's mark at offset
        // 14 therefore falls in the last place of his text.
        for (int c = 1; c <= 15; ++c) dias += f.programado[c] ? 'S' : '.';
        leido[f.nombre] = dias;
    }
    EXPECT_EQ(leido, (std::map<QString, QString>{{"Ana", "SSS.S.........."}, {"Luis", "..............S"},
                                                 {"Pedro", "..S............"}}));
    auto rs = db().Query("SELECT Funcion, Lugar FROM Program WHERE Nombre = 'Ana' ORDER BY Fecha");
    // Rows saved from the fortnight carry this function, unlike those of ProgramarDiaMes, which
    // leave Funcion null.
    EXPECT_EQ(rs.Texto("Funcion"), "XX");
    EXPECT_EQ(rs.Texto("Lugar"), "La Esquina");
}

TEST_F(PlanificacionTest, AFailedFortnightSaveStoresNothing) {
    const QDate lunes(2024, 3, 25);
    // Just Beto's row is refused. Ana's comes first in the list and would be accepted by itself,
    // so an empty table afterwards shows that the marks are saved all together or not at all.
    RechazarEscrituras("Program", "INSERT", "NEW.Nombre = 'Beto'");
    EXPECT_THROW(dao.GuardarSemana({{"Ana", lunes, true}, {"Beto", lunes, true}}), plataforma::ErrorBD);
    EXPECT_EQ(db().Query("SELECT COUNT(*) AS N FROM Program").Entero("N"), 0);
}

TEST_F(PlanificacionTest, CopyingADayListAddsNoSecondRowAndKeepsWhatWasThere) {
    const QDate dia(2024, 3, 21);
    for (const char* n : {"Ana", "Beto", "Carla"}) dao.ProgramarPersona(n, dia, "Varios");
    // The goal shares the Program table with the staff, under a reserved name. Planning that name
    // must add no row; the goal row the copy has to skip is inserted by hand just below.
    dao.ProgramarPersona(DAO_Program::NombreMeta(), dia, {});  // the goal row is no person
    db().Ejecutar("INSERT INTO Program (Fecha, Nombre, Comision) VALUES (?, 'Meta Asignada', 500000)", dia);
    // Beto already works the 23rd, with a commission that must survive.
    db().Ejecutar("INSERT INTO Program (Fecha, Nombre, Funcion, Entrada, Comision) VALUES (?, 'Beto', 'MESERO', '08:00:00', 1200)",
                  dia.addDays(2));
    // The numbers in braces are days after the copied one. Three people on two days would be six
    // rows, but Beto already has one on the 23rd, so five are added.
    EXPECT_EQ(dao.CopiarLista(dia, {1, 2}), 5);
    for (const char* n : {"Ana", "Beto", "Carla"})
        for (int k : {1, 2}) EXPECT_EQ(Filas(n, dia.addDays(k)), 1) << n << " +" << k;
    EXPECT_EQ(Filas("Ana", dia.addDays(3)), 0);
    EXPECT_EQ(Filas(DAO_Program::NombreMeta(), dia.addDays(1)), 0);
    auto beto = db().Query("SELECT * FROM Program WHERE Nombre = 'Beto' AND Fecha = ?", dia.addDays(2));
    // Beto's arrival and commission must be those entered by hand; replacing his row with a copy
    // would have lost both.
    EXPECT_EQ(beto.Texto("Entrada"), "08:00:00");
    EXPECT_EQ(beto.Real("Comision"), 1200);
    // Nothing checked: nothing added.
    EXPECT_EQ(dao.CopiarLista(dia, {}), 0);
}

TEST_F(PlanificacionTest, ThePurgeCountsFromTheWorkingDateAtTheLatest) {
    const QDate hoy = FechaDeTrabajo().FechaSistema;
    // The three rows lie on the limit, one day beyond it and well inside it. Rows exactly 45 days
    // old are kept.
    Fila("Ana", hoy.addDays(-45), "08:00:00", "16:00:00");
    Fila("Ana", hoy.addDays(-46), "08:00:00", "16:00:00");
    Fila("Ana", hoy.addDays(-10), "08:00:00", "16:00:00");
    // Planning a day two months ahead must not delete the recent weeks.
    EXPECT_EQ(dao.PurgarAntiguos(hoy.addDays(60)), 1);
    EXPECT_EQ(Filas("Ana", hoy.addDays(-45)), 1);
    // The limit counts back from the earlier of the given day and the working date. Counted from
    // the day 60 days ahead, it would have fallen 15 days after today and taken all three rows.
    EXPECT_EQ(Filas("Ana", hoy.addDays(-46)), 0);
    EXPECT_EQ(Filas("Ana", hoy.addDays(-10)), 1);
    // An earlier day keeps still more.
    Fila("Ana", hoy.addDays(-50));
    // With a day 10 days back the limit moves to 55 days before the working date, so the row 50
    // days old is still kept.
    EXPECT_EQ(dao.PurgarAntiguos(hoy.addDays(-10)), 0);
}

TEST_F(PlanificacionTest, ACorrectionKeepsTheOriginalInTheCorrectionsLog) {
    const QDate dia(2024, 3, 18);
    Fila("Ana", dia, "08:10:00", "16:40:00");
    // The entry is typed without its leading zero and without seconds; it has to be stored in the
    // full form, since the times are compared as text below.
    ASSERT_EQ(dao.CorregirAsistencia("Ana", dia, "8:00", "17:15"), DAO_Program::ResultadoCorreccion::Guardada);
    auto rs = db().Query("SELECT Entrada, Salida FROM Program WHERE Nombre = 'Ana'");
    EXPECT_EQ(rs.Texto("Entrada"), "08:00:00");
    EXPECT_EQ(rs.Texto("Salida"), "17:15:00");
    auto log = db().Query("SELECT * FROM CORRECCIONES");
    ASSERT_EQ(log.RecordCount(), 1);
    EXPECT_EQ(log.Texto("NOMBREPRODUCTO"), "Ana");
    EXPECT_EQ(log.Texto("ESTADO"), "Program");
    EXPECT_EQ(log.Texto("RESPONSABLE"), "Marta");
    // The log line holds the old times before the arrow and the new ones after it, so the
    // overwritten times can still be read.
    EXPECT_EQ(log.Texto("CONCEPTO"), "Correccion Asistencia 18/03/2024: Entrada 08:10:00 Salida 16:40:00 -> Entrada 08:00:00 Salida 17:15:00");
    // The time worked follows the corrected row: from 08:00 to 17:15 is 9:15.
    EXPECT_EQ(DAO_Program::ListarAsistenciaMes("Ana", 2024, 3).at(0).Tiempo, "9:15");
}

TEST_F(PlanificacionTest, ACorrectionIsRefusedOrStoredWhole) {
    const QDate dia(2024, 3, 18);
    Fila("Ana", dia, "08:10:00", "16:40:00");
    using C = DAO_Program::ResultadoCorreccion;
    struct Caso { const char* entrada; const char* salida; C r; };
    // An hour past 23, minutes past 59, a time without a colon and a missing departure are each
    // refused, even when the other time is good.
    for (const Caso& c : std::vector<Caso>{{"25:00", "17:00", C::HoraInvalida}, {"08:99", "17:00", C::HoraInvalida},
                                           {"0830", "17:00", C::HoraInvalida}, {"08:00", "", C::HoraInvalida}})
        EXPECT_EQ(dao.CorregirAsistencia("Ana", dia, c.entrada, c.salida), c.r) << c.entrada << " " << c.salida;
    // A correction needs a row to correct; it doesn't create an attendance for a person who has
    // none that day.
    EXPECT_EQ(dao.CorregirAsistencia("Nadie", dia, "08:00", "17:00"), C::SinFila);
    // The log refuses its row: the times stay as they were.
    RechazarEscrituras("CORRECCIONES", "INSERT");
    // The new times and the log row are stored together, so when the log fails the change to the
    // times is undone too. Otherwise a correction could stand with no trace of the original.
    EXPECT_THROW(dao.CorregirAsistencia("Ana", dia, "07:00", "15:00"), plataforma::ErrorBD);
    EXPECT_EQ(db().Query("SELECT Entrada FROM Program WHERE Nombre = 'Ana'").Texto("Entrada"), "08:10:00");
    // The count also covers the refused times and the unknown name above: none of them may leave a
    // log row.
    EXPECT_EQ(db().Query("SELECT COUNT(*) AS N FROM CORRECCIONES").Entero("N"), 0);
}

TEST_F(PlanificacionTest, PlannedNamesOfADay) {
    Fila("Ana", QDate(2024, 3, 21));
    QString fecha = "21/03/2024";
    auto rs = dao.ListaProgramados(fecha);
    // The argument is changed in place: the day arrives as day/month/year and is handed back as
    // year/month/day.
    EXPECT_EQ(fecha, "2024/03/21");
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Texto("Nombre"), "Ana");
}

// ---- The month grid ----

TEST(MesGrilla, DayColumnsFollowTheMonth) {
    struct Caso { QDate dia; int dias; int domingos; };
    // The given day may be anywhere in the month, first, last or between. The list has both
    // lengths of February, and March and December 2024, where the extra days bring a fifth Sunday.
    for (const Caso& c : std::vector<Caso>{{QDate(2024, 3, 9), 31, 5}, {QDate(2024, 4, 30), 30, 4}, {QDate(2023, 2, 1), 28, 4},
                                           {QDate(2024, 2, 29), 29, 4}, {QDate(2024, 12, 31), 31, 5}}) {
        // Without staff or rows the day columns must still be built, as they depend on the date
        // alone.
        const auto m = LogicaPasist::ConstruirMes(c.dia, {}, {}, {}, "X");
        EXPECT_EQ(m.dias, c.dias) << c.dia.toString().toStdString();
        EXPECT_EQ(std::count(m.domingo.begin(), m.domingo.end(), true), c.domingos) << c.dia.toString().toStdString();
    }
    EXPECT_EQ(LogicaPasist::TituloDia(QDate(2026, 1, 5)), "Lunes 5 de Enero");
}

TEST(MesGrilla, CellsColoursAndFortnightTotals) {
    using F = DAO_Program::FilaProgram;
    const QString casa = "La Esquina";
    const std::vector<F> filas = {
        {1, QDate(2024, 3, 4), "Ana", casa, "", "08:00:00", "16:00:00"},   // arrived: green, first fortnight
        {2, QDate(2024, 3, 4), "Ana", casa, "", "", ""},                   // a second row the same day: counted once
        {3, QDate(2024, 3, 16), "Ana", "Tarde", "", "14:00:00", ""},       // second fortnight
        {4, QDate(2024, 3, 20), "Ana", "Mañana", "", "", ""},              // planned, not arrived: red
        {5, QDate(2024, 3, 5), "Beto", "Bodega", "", "08:00:00", ""},      // a place that is not drawn
        {6, QDate(2023, 3, 6), "Ana", casa, "", "08:00:00", ""},           // another year: not drawn
    };
    // The list holds somebody with rows this month, somebody whose place isn't drawn, somebody
    // new, somebody with rows in other months alone, and a blank name.
    const std::vector<DAO_Program::PersonaStaff> personal = {{"Ana", "MESERO"}, {"Beto", "CAJERO"}, {"Nuevo", "COCINA"},
                                                             {"Antiguo", "MESERO"}, {"  ", "MESERO"}};
    // The names in braces are those with rows in some month. Nuevo isn't among them and is still
    // shown, so that a new person can be planned, while Antiguo is among them, has nothing this
    // month and is left out.
    const auto m = LogicaPasist::ConstruirMes(QDate(2024, 3, 1), personal, {"Ana", "Beto", "Antiguo"}, filas, casa);
    ASSERT_EQ(m.filas.size(), 4u);  // "Antiguo" has rows in other months only
    EXPECT_TRUE(m.conTotales);
    const auto& ana = m.filas[0];
    EXPECT_EQ(ana.nombre, "Ana");
    // The days are indexed by day of the month. The letter comes from the place: L for the
    // business itself, T for Tarde, M for Mañana.
    EXPECT_EQ(ana.dias[4].texto, "L");
    // Two rows share this day, one with an arrival and one without; the arrival decides the
    // colour.
    EXPECT_EQ(ana.dias[4].color, ColoresAsistencia::Verde);
    EXPECT_EQ(ana.dias[16].texto, "T");
    EXPECT_EQ(ana.dias[20].texto, "M");
    EXPECT_EQ(ana.dias[20].color, ColoresAsistencia::Rojo);
    EXPECT_EQ(ana.dias[6].texto, "");
    EXPECT_EQ(ana.dias[3].color, ColoresAsistencia::RojoClaro);  // Sunday 3 March
    EXPECT_EQ(ana.quincena1, 1);
    // Just the 16th counts here. The 20th is planned without an arrival, so it is drawn but not
    // added to the total.
    EXPECT_EQ(ana.quincena2, 1);
    EXPECT_EQ(m.filas[1].nombre, "Beto");
    // Beto keeps his line because he has a row this month, but a place that isn't drawn gives
    // neither a letter nor a day in the total, even with an arrival.
    EXPECT_EQ(m.filas[1].dias[5].texto, "");
    EXPECT_EQ(m.filas[1].quincena1, 0);
    EXPECT_EQ(m.filas[2].nombre, "Nuevo");
    EXPECT_EQ(m.filas[3].nombre, "");
    EXPECT_EQ(ColoresAsistencia::Color(ColoresAsistencia::RojoClaro), QColor(255, 128, 128));
}

TEST(MesGrilla, OwnHalfMonth) {
    auto periodo = LogicaPasist::PeriodoPropio(QDate(2024, 4, 10));
    // The first half runs from the 1st to the 16th, one day past the middle of the month.
    EXPECT_EQ(periodo.size(), 16u);
    EXPECT_EQ(periodo.front(), QDate(2024, 4, 1));
    periodo = LogicaPasist::PeriodoPropio(QDate(2024, 4, 16));
    // The second half starts on the 15th and ends on the 1st of the next month: sixteen days of
    // April and one of May. The two halves therefore share the 15th and the 16th.
    EXPECT_EQ(periodo.size(), 17u);
    EXPECT_EQ(periodo.front(), QDate(2024, 4, 15));
    EXPECT_EQ(periodo.back(), QDate(2024, 5, 1));
    EXPECT_EQ(LogicaPasist::CeldaPropia("08:50:00", "17:20:00"), "S 17:20\nE 08:50\nLb 8:30");
    // A departure earlier than the arrival belongs to the next day, so 22:00 to 06:00 gives 8:00
    // and not a negative time.
    EXPECT_EQ(LogicaPasist::CeldaPropia("22:00:00", "06:00:00"), "S 06:00\nE 22:00\nLb 8:00");
    // Without a departure the labels stay but there is no time worked to show.
    EXPECT_EQ(LogicaPasist::CeldaPropia("08:50:00", ""), "S \nE 08:50\nLb ");
}

} // namespace
