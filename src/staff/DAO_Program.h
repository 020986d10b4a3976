// The staff calendar (table Program): arrivals and departures recorded at login.
#pragma once
#include "clsAsistencia.h"
#include "platform/Recordset.h"

#include <QDate>
#include <QString>
#include <vector>

class DAO_Program {
public:
    // Records the session user's arrival (first login of the day, with the welcome message)
    // or departure (every later login) on the working day's row.
    void setIngreso(const QString& nombreUsuario);
    static QString NombreDiaSemana(const QDate& fecha);
    // The staff whose attendance is confirmed ("Si") on the working date, joined to their user
    // by name: idTercero, usuario (the name) and cargo (the access profile), in schedule order.
    // A database error reaches the caller: the day closing that asks rolls back as a whole.
    plataforma::Recordset listaConfirmados();

    // --- One person's attendance ---
    // The calendar rows of that name (trimmed) whose date falls in the month of the working
    // date, whatever the year, in date order.
    std::vector<clsAsistencia> getAsistenciaIndividual(const QString& nombre);
};
