// The payment means of the session's user.
#pragma once
#include "RegistrosConfiguracion.h"

#include <vector>

struct DatosSesionPagos {
    // Session: the payment means the logged-in user may use (set at login).
    std::vector<RegMedioPago> MediosPagoUsuario;
};

// The session's payment means (part of Estado()).
DatosSesionPagos& SesionPagos();
