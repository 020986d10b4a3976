// "Inventarios": the stock switches, the consecutive numbers of remissions and receipts, the
// names of the stock lists and, on demand, the list each stock item belongs to.
#pragma once
#include "PiezasPestana.h"

class QComboBox;
class QHBoxLayout;

namespace pestanas {

class PestanaInventarios : public PestanaConfiguracion {
public:
    explicit PestanaInventarios(MarcoPestanas& marco);
    void Mostrar() override;
    void Leer() override;
    void OcultarEditores() override;

private:
    // The left column: switches, numbers and the button that opens the items' grid.
    QPushButton* ConstruirIzquierda(QHBoxLayout* h);
    void ConectarGrillas(QPushButton* edicion);
    void MostrarInventarios();
    void MostrarInsumos();

    QLineEdit* txtNumeroRemision = nullptr;
    QLineEdit* txtNumeroRecibo = nullptr;
    QWidget* Frame1 = nullptr;
    QTableWidget* msgTipoInv = nullptr;
    QLineEdit* TxtInventario = nullptr;
    QTableWidget* FlexInsumos = nullptr;
    QComboBox* CmboInv = nullptr;
};

} // namespace pestanas
