// Time worked and a person's month: the hours of a month of attendance equal a hand computation,
// night shifts count once on the day they started, and other months and years stay out.
#include "fixtures/Fixtures.h"

#include "base/FechaDeTrabajo.h"
#include "staff/DAO_Program.h"
#include "staff/TiempoTrabajado.h"

#include <map>
#include <QStringList>
#include <vector>

namespace {

TEST(TiempoTrabajado, EntryAndExitGiveHoursAndMinutes) {
    struct Caso { const char* entrada; const char* salida; const char* tiempo; };
    const std::vector<Caso> casos = {
        {"07:45:00", "09:15:00", "1:30"},  {"08:00:00", "16:05:00", "8:05"},  {"08:00:00", "08:45:00", "0:45"},
        {"08:00:00", "16:00:00", "8:00"},  {"7:45:00", "16:00:00", "8:15"},   {"08:30:00", "17:15:00", "8:45"},
        {"08:30", "17:15", "8:45"},        {" 08:30:00 ", "17:15:00", "8:45"},
        // Over midnight: the exit belongs to the next day, the whole shift to the day it started.
        {"22:00:00", "06:00:00", "8:00"},  {"18:15:00", "02:05:00", "7:50"},  {"23:50:00", "00:10:00", "0:20"},
        // Early starts are ordinary day shifts, never negative.
        {"05:30:00", "14:00:00", "8:30"},  {"00:30:00", "07:00:00", "6:30"},
        {"08:00:00", "08:00:00", "0:00"},
        // Missing or unreadable times.
        {"08:00:00", "", "---"},           {"", "17:00:00", "---"},           {"08:00:00", "   ", "---"},
        {"25:00:00", "17:00:00", "---"},   {"08:99:00", "17:00:00", "---"},  {"0830", "17:00:00", "---"},
        {"ocho", "17:00:00", "---"},
    };
    for (const Caso& c : casos) EXPECT_EQ(CalcularTiempoTrabajado(c.entrada, c.salida), QString(c.tiempo)) << c.entrada << " - " << c.salida;
}

class MesAsistenciaTest : public PruebaConBase {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        FechaDeTrabajo().FechaSistema = QDate(2024, 3, 20);
    }
    void Dia(const QString& nombre, const QDate& f, const QVariant& entrada, const QVariant& salida) {
        db().Ejecutar("INSERT INTO Program (Fecha, Nombre, Lugar, Entrada, Salida) VALUES (?, ?, 'La Esquina', ?, ?)", f, nombre,
                      entrada, salida);
    }
    static int MinutosMes(const QString& nombre, int anio, int mes) {
        int total = 0;
        for (const auto& f : DAO_Program::ListarAsistenciaMes(nombre, anio, mes)) total += f.Minutos.value_or(0);
        return total;
    }
};

// Three people over March 2024: day shifts, a night shift over midnight that also crosses the
// month's end, a day without exit and a day off. The totals are worked out by hand.
TEST_F(MesAsistenciaTest, AMonthOfThreePeopleMatchesTheHandCount) {
    const QVariant nulo;
    // Ana: two day shifts and the night of 31 March (22:00 to 06:00 on 1 April).
    Dia("Ana", QDate(2024, 3, 4), "08:00:00", "16:30:00");   // 8:30
    Dia("Ana", QDate(2024, 3, 5), "7:45:00", "16:00:00");    // 8:15
    Dia("Ana", QDate(2024, 3, 31), "22:00:00", "06:00:00");  // 8:00, in March only
    Dia("Ana", QDate(2024, 4, 1), "14:00:00", "18:00:00");   // April: 4:00
    // Beto: a night over midnight, a day he never clocked out, and last year's March.
    Dia("Beto", QDate(2024, 3, 8), "18:15:00", "02:05:00");  // 7:50
    Dia("Beto", QDate(2024, 3, 9), "09:00:00", nulo);        // ---
    Dia("Beto", QDate(2024, 3, 10), "09:00:00", "");         // ---
    Dia("Beto", QDate(2023, 3, 8), "08:00:00", "18:00:00");  // another year
    // Carla: planned for a day off she did not come to, and one early shift.
    Dia("Carla", QDate(2024, 3, 11), nulo, nulo);            // ---
    Dia("Carla", QDate(2024, 3, 12), "05:30:00", "14:00:00");  // 8:30

    struct Caso { const char* nombre; int anio, mes; int filas; int minutos; };
    const std::vector<Caso> casos = {
        {"Ana", 2024, 3, 3, 510 + 495 + 480}, {"Ana", 2024, 4, 1, 240},
        {"Beto", 2024, 3, 3, 470},            {"Beto", 2023, 3, 1, 600},
        {"Carla", 2024, 3, 2, 510},           {"Carla", 2024, 2, 0, 0},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(DAO_Program::ListarAsistenciaMes(c.nombre, c.anio, c.mes).size(), static_cast<size_t>(c.filas))
            << c.nombre << " " << c.mes << "/" << c.anio;
        EXPECT_EQ(MinutosMes(c.nombre, c.anio, c.mes), c.minutos) << c.nombre << " " << c.mes << "/" << c.anio;
    }
    // The list reads in date order with its texts as stored and the time of each row.
    QStringList beto;
    for (const auto& f : DAO_Program::ListarAsistenciaMes("Beto", 2024, 3))
        beto << f.Fecha.toString("dd/MM") + '|' + f.Entrada + '|' + f.Salida + '|' + f.Tiempo;
    EXPECT_EQ(beto, (QStringList{"08/03|18:15:00|02:05:00|7:50", "09/03|09:00:00||---", "10/03|09:00:00||---"}));
}

TEST_F(MesAsistenciaTest, AttendanceOfTheWorkingMonthLeavesOtherYearsOut) {
    Dia("Ana", QDate(2024, 3, 6), "08:00:00", "12:00:00");
    Dia("Ana", QDate(2023, 3, 7), "08:00:00", "12:00:00");
    Dia("Ana", QDate(2024, 4, 1), "08:00:00", "12:00:00");
    const auto l = DAO_Program().getAsistenciaIndividual(" Ana ");
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].Fecha, QDate(2024, 3, 6));
    EXPECT_EQ(l[0].Dia, "Miercoles");
}

} // namespace
