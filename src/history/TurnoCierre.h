// What a document of the open day's tables covers once a partial closing of the date has
// archived the shift before it.
#pragma once
#include "platform/MotorBD.h"

#include <QDate>
#include <QString>

class clsConnAdmin;

// The time ("HH:mm:ss") of the last closing already made of the date, a partial one, or ""
// when the date has none: the open day's tables then hold only what came after it.
QString HoraCierreParcial(clsConnAdmin& c, const QDate& fecha);
// Its read (the time and how many closings the date had), for a document that sends its reads
// ahead together.
plataforma::Lectura LecturaHoraCierreParcial(const QDate& fecha);
// The line a document of the open day's tables prints to name the shift it covers: "Turno 1
// desde la apertura" before the date's first partial closing, "Turno n desde las HH:mm:ss" after
// the (n-1)th. A station that offers no partial closing and a date that had none have one
// shift only: "" then.
QString LineaTurno(clsConnAdmin& c, const QDate& fecha);
