// The staff calendar (table Program): arrivals and departures recorded at login.
#pragma once
#include "platform/Recordset.h"

#include <QDate>
#include <QString>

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
};
