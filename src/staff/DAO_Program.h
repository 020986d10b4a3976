// The staff calendar (table Program): arrivals and departures recorded at login.
#pragma once
#include <QDate>
#include <QString>

class DAO_Program {
public:
    // Records the session user's arrival (first login of the day, with the welcome message)
    // or departure (every later login) on the working day's row.
    void setIngreso(const QString& nombreUsuario);
    static QString NombreDiaSemana(const QDate& fecha);
};
