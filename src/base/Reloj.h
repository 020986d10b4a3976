// "Now" for the whole program: the system clock, or a fixed time that tests set.
#pragma once
#include <QDateTime>

namespace Reloj {
QDateTime Ahora();
QDate Hoy();
QTime HoraActual();
void Fijar(const QDateTime& momento);  // freezes the clock at this moment
void Liberar();                        // back to the system clock
} // namespace Reloj
