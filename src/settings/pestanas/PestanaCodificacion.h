// "Codificacion": how many digits each part of a stock item's code has.
#pragma once
#include "PiezasPestana.h"

namespace pestanas {

class PestanaCodificacion : public PestanaConfiguracion {
public:
    explicit PestanaCodificacion(MarcoPestanas& marco);
};

} // namespace pestanas
