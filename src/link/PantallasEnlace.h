// What the start-up wires of the server link: the dialogs the start screen's picture buttons
// open, and the tablet relay of the master or support station.
#pragma once
#include <memory>

class FrmPDA;
class RegistroPantallas;

void RegistrarPantallasEnlace(RegistroPantallas& registro);
// The relay when this station runs it ("MAESTRO" or "SOPORTE" with tablet orders on), else null.
// Loaded after the second configuration block; it lives until the program ends.
std::unique_ptr<FrmPDA> CargarRelayTablet();
