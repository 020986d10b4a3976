// "Manejo de Comandas": how orders are sent, and how many order tickets a table prints.
#pragma once
#include "PiezasPestana.h"

namespace pestanas {

class PestanaComandas : public PestanaConfiguracion {
public:
    explicit PestanaComandas(MarcoPestanas& marco);
    void Mostrar() override;
    void Leer() override;

private:
    QCheckBox* chkImprimecomandaMesa = nullptr;
    QLineEdit* txtNumcomandas = nullptr;
};

} // namespace pestanas
