// "CUENTAS PENDIENTES A PROVEEDORES": who the business owes, the pending entries of a supplier,
// the lines of one of its invoices bought on credit, their print, and the payment of the whole
// invoice in cash or by cheque.
#pragma once
#include "base/RegTercero.h"

#include <QWidget>

class BtnGeneral;
class FlexGridReport;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

class DialogCxPProveedores : public QWidget {
    Q_OBJECT
public:
    explicit DialogCxPProveedores(QWidget* parent = nullptr);
    // The menu's check: "Consultar Cuentas por Pagar Proveedores".
    static bool PuedeAbrir();

    // Reloads the supplier list and empties the invoice list and the invoice lines.
    void CargarProveedores();
    // Reloads the supplier list and empties the invoice lines; the invoice list stays.
    void RefrescarProveedores();
    // A click on a supplier row: its pending entries.
    void CuentasProveedores_Click();
    // A click on an invoice row: its lines and total.
    void TablaFacturas_ClickFila();
    void cmdImprimir_Click();
    // Shows the payment panel.
    void cmdPagar_Click();
    void MatOp1_Click(int indice);
    // Pays the chosen invoice with the chosen kind, then reloads the lists.
    void Command6_Click();

protected:
    bool event(QEvent* e) override;

private:
    bool PagarFactura();
    void MostrarBotones(bool normal);

    // The supplier and invoice chosen; both start empty at every opening, so that a payment
    // never settles a choice made before the window was last closed.
    QString CodigoProveedor;
    RegTercero ProveedorSeleccionado;
    QString FacturaSeleccionada;
    bool FacturaElegida = false;
    QString EspeciePago;

    QTableWidget* CuentasProveedores;
    QLabel* LabelNota;
    FlexGridReport *TablaFacturas, *TablaDetalleFactura;
    BtnGeneral *cmdRefrescar, *cmdImprimir, *cmdPagar, *cmdCerrar;
    QFrame* Frame1;
    QRadioButton *MatOp1_0, *MatOp1_1;
    QPushButton* Command6;
};
