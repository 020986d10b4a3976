// One day of a person's attendance as the staff calendar holds it.
#pragma once
#include <QDate>
#include <QString>

struct clsAsistencia {
    QString Nombre;
    QDate Fecha;
    QString Entrada;  // "HH:mm:ss"; empty when not recorded
    QString Salida;   // "HH:mm:ss"; empty when not recorded
    int Accesos = 0;
    QString Dia;      // Spanish weekday name of Fecha ("Domingo", "Lunes", ...)
    // Carried for the readers of a calendar row; the attendance readers leave them empty.
    QString Funcion;
    QString Detalle;
    float Comision = 0;
    int Acumula = 0;
    QString DiaSemana;
};
