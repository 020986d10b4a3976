// "General": the establishment's texts, in three columns of label and box.
#pragma once
#include "PiezasPestana.h"

namespace pestanas {

class PestanaGeneral : public PestanaConfiguracion {
public:
    explicit PestanaGeneral(MarcoPestanas& marco);
};

} // namespace pestanas
