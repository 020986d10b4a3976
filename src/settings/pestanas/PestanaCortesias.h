// "Cortesias": the concepts a courtesy may be given under, edited in their grid.
#pragma once
#include "PiezasPestana.h"

namespace pestanas {

class PestanaCortesias : public PestanaConfiguracion {
public:
    explicit PestanaCortesias(MarcoPestanas& marco);
    void Mostrar() override;
    void OcultarEditores() override;

private:
    QTableWidget* msgCortesias = nullptr;
    QLineEdit* txtConceptoCortesia = nullptr;
};

} // namespace pestanas
