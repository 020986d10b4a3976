// Wrong personal keys slow down the next tries of the same user number on every screen and
// station that checks a key: the count and the time of the last miss are kept in PW, so a
// restart or another station does not start the count afresh. Never a lock-out: the wait is
// EsperaClave's, at most a minute, and a right key clears it.
#pragma once
#include <QString>

namespace IntentosClave {
// The user number of a typed "number + key" text; 0 when it has none.
int Numero(const QString& texto);
// Whole seconds that number must still wait before a key of it is checked; 0 when keys are taken.
int Espera(int numero);
// One more wrong key for that number, from now.
void Fallo(int numero);
// A right key: the count starts again.
void Acierto(int numero);
} // namespace IntentosClave
