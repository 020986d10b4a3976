// What the error boundary asks of a read's failure: whether it failed inside a unit of work
// (whose writes it then failed too), as the station's connection saw it when it was thrown.
#pragma once
#include "platform/ErrorBD.h"

namespace FallosDeLectura {

// Kept by the connection for the read error it is rethrowing from inside a unit.
void AnotarEnUnidad(const plataforma::ErrorBD& e);
// True, once, when `e` is the error last noted: the boundary asks it after the unit was undone.
bool TomarEnUnidad(const plataforma::ErrorBD& e);

} // namespace FallosDeLectura
