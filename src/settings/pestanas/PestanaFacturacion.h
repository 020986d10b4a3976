// "Facturacion": the invoice texts, the resolution's date, the regime and the stylists' fee,
// and beside them the tips frame and the other invoicing switches.
#pragma once
#include "PiezasPestana.h"

class QComboBox;
class QDateEdit;

namespace pestanas {

class PestanaFacturacion : public PestanaConfiguracion {
public:
    explicit PestanaFacturacion(MarcoPestanas& marco);
    void Mostrar() override;
    void Leer() override;

private:
    QDateEdit* DTPFechaResolucion = nullptr;
    QComboBox* ComboRegimen = nullptr;
};

} // namespace pestanas
