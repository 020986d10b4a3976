// What the program wires between subsystems at start-up: the services the start screen
// needs of subsystems above it, and the screens each subsystem registers for the menu.
#pragma once
#include "session/Frmmesero.h"

Frmmesero::Servicios ServiciosInicio();
void RegistrarPantallas();
