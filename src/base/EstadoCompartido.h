// The values a station holds for the whole run (connection, station, working date,
// configuration blocks, session user). One object, reset by tests. Each concern has its own
// header and accessor, so that a file needing only the connection or the working date does
// not depend on the configuration; Estado() reaches all of them at once.
#pragma once
#include "ConexionEstacion.h"
#include "ConfiguracionPrimera.h"
#include "ConfiguracionSegunda.h"
#include "EstadoArranque.h"
#include "FechaDeTrabajo.h"
#include "SesionPagos.h"

struct EstadoCompartido : DatosArranque, ConfiguracionPrimera, DatosFechaTrabajo, ConfiguracionSegunda, DatosSesionPagos {};

// The station's state.
EstadoCompartido& Estado();
// Empties every value (tests, and a reload that must start clean).
void ReiniciarEstado();
