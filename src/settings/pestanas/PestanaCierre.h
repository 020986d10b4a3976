// "Cierre": what the day closing prints and consolidates, and the accounts its voucher posts to.
#pragma once
#include "PiezasPestana.h"

namespace pestanas {

class PestanaCierre : public PestanaConfiguracion {
public:
    explicit PestanaCierre(MarcoPestanas& marco);
};

} // namespace pestanas
