// The staff calendar (table Program): arrivals and departures recorded at login.
#pragma once
#include "clsAsistencia.h"
#include "platform/Recordset.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

class DAO_Program {
public:
    // Records the session user's arrival (first login of the day) or departure (every later
    // login) on the working day's row. The welcome text for an arrival, empty otherwise.
    QString setIngreso(const QString& nombreUsuario);
    static QString NombreDiaSemana(const QDate& fecha);
    // The staff whose attendance is confirmed ("Si") on the working date, joined to their user
    // by name: idTercero, usuario (the name) and cargo (the access profile), in schedule order.
    // A database error reaches the caller: the day closing that asks rolls back as a whole.
    plataforma::Recordset listaConfirmados();

    // --- One person's attendance ---
    // The calendar rows of that name (trimmed) whose date falls in the month of the working
    // date, whatever the year, in date order.
    std::vector<clsAsistencia> getAsistenciaIndividual(const QString& nombre);

    // --- Scheduling, planning and attendance of the staff screens ---
    // Every write below is one transaction: it is stored whole or not at all.
    struct PersonaStaff {
        QString Nombre, Acceso;
    };
    struct FilaProgram {
        qint64 Id = 0;
        QDate Fecha;
        QString Nombre, Lugar, Funcion, Entrada, Salida;
    };
    struct FilaAsistenciaMes {
        QDate Fecha;
        QString Entrada, Salida;
        QString Tiempo;               // "8:30", or "---" when a time is missing
        std::optional<int> Minutos;   // the same as a number, for sums
    };
    struct MarcaSemana {
        QString Nombre;
        QDate Fecha;
        bool Programar = true;        // false: take the person off that day
    };
    enum class ResultadoProgramar { Programado, Desprogramado, DiaCerrado, YaLlego };
    enum class ResultadoCorreccion { Guardada, SinFila, HoraInvalida };

    // The name of the goal row of a day: never a person.
    static QString NombreMeta();
    // Who is planned on a date: Nombre and Funcion. `fecha` ("dd/mm/yyyy" or ISO) is replaced by
    // its "yyyy/mm/dd" form. On an error the user is told and the recordset is closed.
    plataforma::Recordset ListaProgramados(QString& fecha);
    // The staff register without suppliers and customers, in the register's order.
    static std::vector<PersonaStaff> ListaPersonal();
    // The names that have at least one calendar row (any date).
    static std::vector<QString> NombresConFilas();
    // Calendar rows from `desde` to `hasta` (both included) by name and date; with a function,
    // only the rows of that function.
    static std::vector<FilaProgram> FilasPrograma(const QDate& desde, const QDate& hasta, const QString& funcion = {});
    // One person's rows of one month of one year, in date order, each with its time worked.
    static std::vector<FilaAsistenciaMes> ListarAsistenciaMes(const QString& nombre, int anio, int mes);
    // Schedules the person on the day, or takes an unstarted plan off it. Days before the working
    // date are closed, and a person who already arrived keeps the row.
    ResultadoProgramar ProgramarDiaMes(const QString& nombre, const QDate& dia);
    // Plans the person on the day with that function unless a row of that day exists; true when added.
    bool ProgramarPersona(const QString& nombre, const QDate& dia, const QString& funcion);
    // Copies the day's planned people onto the days `dia` + each offset (1 to 4), skipping those
    // already on a target day, so no day gets a second row; the number of rows added.
    int CopiarLista(const QDate& dia, const std::vector<int>& desplazamientos);
    // Deletes the rows dated more than 45 days before the working date (or before `dia` when
    // that is earlier); the number deleted.
    int PurgarAntiguos(const QDate& dia);
    // Applies the marks of the fortnight grid; the number of rows added and deleted. A mark to
    // take off a person who arrived that day leaves the row.
    int GuardarSemana(const std::vector<MarcaSemana>& marcas);
    // The person's row of the day that holds both times, when there is one.
    static std::optional<FilaProgram> DiaConHoras(const QString& nombre, const QDate& dia);
    // Rewrites entry and exit ("HH:mm") of the person's row of the day; the former times go to
    // the corrections log in the same transaction.
    ResultadoCorreccion CorregirAsistencia(const QString& nombre, const QDate& dia, const QString& entrada,
                                           const QString& salida);
};
