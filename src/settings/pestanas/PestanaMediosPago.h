// "Medios de Pago Facturacion": the payment means in their grid, added and removed by touch;
// a tap on a cell edits its name or discount, picks its image or its users, or switches its
// cashier access or its state.
#pragma once
#include "PiezasPestana.h"

class QListWidget;

namespace pestanas {

class PestanaMediosPago : public PestanaConfiguracion {
public:
    explicit PestanaMediosPago(MarcoPestanas& marco);
    void Cargar() override;
    void Mostrar() override;
    void OcultarEditores() override;

private:
    void ConstruirBotones();
    void ConstruirEditores();
    void ClickCelda(int f, int c);

    QTableWidget* FlexMediosDP = nullptr;
    QLineEdit* TxtMp = nullptr;
    QWidget* panelAccesos_ = nullptr;
    QListWidget* ListAccesos = nullptr;
    int filaMedio_ = -1;
    int columnaMedio_ = -1;
};

} // namespace pestanas
