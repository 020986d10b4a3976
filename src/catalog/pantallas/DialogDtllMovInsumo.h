// Every stock movement of every item between two dates, without the shortages and surpluses
// of counts.
#pragma once
#include <QWidget>

class BtnGeneral;
class FlexGridReport;
class QDateEdit;

class DialogDtllMovInsumo : public QWidget {
    Q_OBJECT
public:
    explicit DialogDtllMovInsumo(QWidget* parent = nullptr);
    static bool PuedeAbrir();
    // "Consultar": the movements of the period in the grid.
    void CargarLista();

private:
    QDateEdit *dtpFechaInicial, *dtpFechaFinal;
    BtnGeneral *btnConsultar, *ButtonSalir;
    FlexGridReport* fgrListaMov;
};
