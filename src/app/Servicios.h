// What the program wires between subsystems at start-up: the services the start screen
// needs of subsystems above it, the screens each subsystem registers for the menu, and what
// base asks of the subsystems above it.
#pragma once
#include "session/Frmmesero.h"

Frmmesero::Servicios ServiciosInicio();
// The catalogue's lists for the common helpers, and the sellable products every order screen
// shows (loaded once, after the configuration).
void CargarCatalogo();
// The screens of the menu; it also installs the base services below, as main runs it once the
// database is open.
void RegistrarPantallas();
// What base's loaders ask of the subsystems above it: the people lists of the session.
void RegistrarServiciosBase();
// The document printer for the orders data and the printer table of the configuration load.
void RegistrarImpresion();
// Start-up, once the start screen shows: offers the order tickets a stopped station left due.
void OfrecerComandasPendientes();
