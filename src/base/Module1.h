// The business clock, the pause that lets the screen catch up, and amounts in Spanish words.
#pragma once
#include <QString>
#include <QTime>
#include <cstdint>

namespace Module1 {
// Minute of the service day, 05:00 = 300 ... 04:59 = 1739 (hours before 05:00 count as 24 to 28).
int MinutosDiaServicio();
int MinutosDiaServicio(const QTime& hora);
// Lets pending events run n + 1 times (a fraction counts down; a negative n does nothing).
void Pausa(double n);
// A whole amount in capital Spanish words ("VEINTIUN MIL"); a negative amount gets "MENOS ".
QString NumeroEnLetras(int64_t v);
} // namespace Module1

namespace NewVB {
// The business minute as a decimal number (same value as Module1::MinutosDiaServicio).
double MinutosHoraActual();
// Characters from `inicio` up to, not including, `fin` (positions from 1); fin 0 means the
// text's length and is written back.
QString SubCadena(const QString& texto, int& inicio, int& fin);
} // namespace NewVB
