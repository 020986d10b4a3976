// "Estado Ventas": what the open day has taken so far, for the cashier: payments by payment
// means (each means a total row that opens into its payments), the invoices paid by card and
// the products sold. Read once when it opens; nothing is written.
#pragma once
#include <QDialog>

class QTableWidget;
class QPushButton;

class DialogVentas : public QDialog {
    Q_OBJECT
public:
    explicit DialogVentas(QWidget* parent = nullptr);

    // A click on a means' total row shows or hides its payment rows.
    void FlexMediosdePago_Click(int fila);

private:
    void Form_Load();
    void CargarMediosPago();
    void ButtonImprimir_Click();

    QTableWidget *FlexMediosdePago, *MSHFlexGrid1, *msgProductos;
    QPushButton *ButtonImprimir, *ButtonSalir;
};
