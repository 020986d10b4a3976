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
// Its read, for a document that sends its reads ahead together.
plataforma::Lectura LecturaHoraCierreParcial(const QDate& fecha);
// The line a document of the open day's tables prints to say what it covers after a partial
// closing of the date, or "" when it covers the whole day.
QString LineaTurno(clsConnAdmin& c, const QDate& fecha);
