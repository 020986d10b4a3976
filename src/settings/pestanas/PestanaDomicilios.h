// "Domicilios": the delivery fee and the concept the invoice gives it.
#pragma once
#include "PiezasPestana.h"

namespace pestanas {

class PestanaDomicilios : public PestanaConfiguracion {
public:
    explicit PestanaDomicilios(MarcoPestanas& marco);
    void Mostrar() override;
    void Leer() override;

private:
    QLineEdit* TextDomicilio = nullptr;
    QLineEdit* TextConceptoDomicio = nullptr;
};

} // namespace pestanas
