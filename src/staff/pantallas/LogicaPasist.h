// What the scheduling screen shows, worked out without widgets: the month of attendance of the
// staff, a person's own half month, the fortnight of planning and the date texts.
#pragma once
#include "staff/DAO_Program.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <array>
#include <vector>

namespace ColoresAsistencia {
// Colour numbers with red in the lowest byte.
constexpr int Verde = 65280;        // arrived
constexpr int Rojo = 255;           // scheduled, not arrived
constexpr int RojoClaro = 8421631;  // Sunday
constexpr int Blanco = 16777215;
constexpr int Magenta = 16711935;   // fortnight: a day to add
constexpr int Amarillo = 65535;     // fortnight: a day to take off
QColor Color(int numero);
} // namespace ColoresAsistencia

namespace LogicaPasist {

// "Domingo " ... "Sabado " (with the trailing blank), " de Enero" ... " de Diciembre".
QString NombreDia(const QDate& d);
QString TextoMes(const QDate& d);
// "Lunes 5 de Enero".
QString TituloDia(const QDate& d);

struct Celda {
    QString texto;
    int color = -1;  // -1: the grid's own colour
};

struct MesAsistencia {
    QDate primerDia;
    int dias = 0;                      // days of the month, 28 to 31
    std::array<bool, 32> domingo{};    // by day of the month
    bool conTotales = false;           // some person has a row in the month
    struct Fila {
        QString nombre;
        std::array<Celda, 32> dias;    // by day of the month; [0] unused
        int quincena1 = 0, quincena2 = 0;  // days arrived, 1-15 and 16-31
    };
    std::vector<Fila> filas;
};

// The month of `dia` for every staff member: a person with rows in the month gets a row with
// the first letter of each drawn day's place (green arrived, red not arrived); a person with no
// row at all gets an empty row; a person whose rows all lie in other months gets none. `filas`
// are the calendar rows of that month.
MesAsistencia ConstruirMes(const QDate& dia, const std::vector<DAO_Program::PersonaStaff>& personal,
                           const std::vector<QString>& nombresConFilas, const std::vector<DAO_Program::FilaProgram>& filas,
                           const QString& establecimiento);

// The own half month: days 1 to 16 until the 15th, otherwise 17 days from the 15th.
std::vector<QDate> PeriodoPropio(const QDate& hoy);
// "S 17:20\nE 08:50\nLb 8:30"; parts of a missing time stay empty.
QString CeldaPropia(const QString& entrada, const QString& salida);

struct Semana {
    QDate primerDia;
    struct Fila {
        QString nombre;
        std::array<bool, 16> programado{};  // by column 1 to 15
    };
    std::vector<Fila> filas;
};
// The fortnight from `primerDia`: one row per planned person, in name order.
Semana ConstruirSemana(const QDate& primerDia, const std::vector<DAO_Program::FilaProgram>& filas);

} // namespace LogicaPasist
