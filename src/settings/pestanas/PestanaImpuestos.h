// "Impuestos": the names and rates of the taxes, each unlocked apart, where the regime that makes
// them apply is set, and the grid that changes a product's tax.
#pragma once
#include "PiezasPestana.h"

class QHBoxLayout;

namespace pestanas {

class PestanaImpuestos : public PestanaConfiguracion {
public:
    explicit PestanaImpuestos(MarcoPestanas& marco);
    void Mostrar() override;
    void OcultarEditores() override;
    void Leer() override;

private:
    void ConstruirRegistroGeneral(QHBoxLayout* h);
    void ConstruirRegistroIndividual(QHBoxLayout* h);
    void MostrarProductos();

    QLineEdit* TxtImpuesto[LogicaConfiguracion::kImpuestos] = {};
    QLineEdit* TxTax[LogicaConfiguracion::kImpuestos] = {};
    QPushButton* Frame3 = nullptr;
    QLabel* LblRegimenImpuestos = nullptr;  // where the regime that makes taxes apply is set
    QTableWidget* MSHFlexGrid1 = nullptr;
    QPushButton* Command1 = nullptr;
};

} // namespace pestanas
