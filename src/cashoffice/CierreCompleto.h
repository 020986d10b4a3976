// The day closing as the cash office runs it: the closing with every writer of the results
// history, the commissions, the month totals, the outbox copy of the history and the purchases
// voucher in its place, on the station's connection.
#pragma once
#include "CierreDia.h"

// The accounting a final closing books inside its transaction after its purchases voucher;
// start-up installs it (empty: none).
std::function<void(clsConnAdmin&)>& ContabilidadDelCierre();

// Puts each writer in its step of the closing.
void ConectarEscritores(CierreDia& cierre, bool parcial);
// Runs a partial or final closing of the working date; documents are left for the caller to
// send after it returns. The audit row subtracts the balance of the past-date count shown.
ResultadoCierre CerrarDia(bool parcial, std::function<void(int)> progreso, Moneda saldoCuadreHistorico = {});
