// "Notificaciones": where the system's notices go, by email and on the printer.
#pragma once
#include "PiezasPestana.h"

namespace pestanas {

class PestanaNotificaciones : public PestanaConfiguracion {
public:
    explicit PestanaNotificaciones(MarcoPestanas& marco);
};

} // namespace pestanas
