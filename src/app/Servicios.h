// What the program wires between subsystems at start-up: the services the start screen
// needs of subsystems above it, and the screens each subsystem registers for the menu.
#pragma once
#include "session/Frmmesero.h"

Frmmesero::Servicios ServiciosInicio();
// The catalogue's lists for the common helpers, and the sellable products every order screen
// shows (loaded once, after the configuration).
void CargarCatalogo();
void RegistrarPantallas();
