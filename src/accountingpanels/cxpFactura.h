// The panel of the accounting screen that shows the accounting lines of one document of the
// history: a sales or purchase invoice, a supplier payment or a credit collection. The lines are
// drawn on the spot and only shown (the grid's own export writes them to a workbook).
#pragma once
#include "controls/ControlPanelXP.h"
#include "parties/DAO_Terceros.h"

#include <QStringList>
#include <memory>

class FlexGridReport;
class QLabel;
class QLineEdit;
class QPushButton;
class TextSearch;

class cxpFactura : public ControlPanelXP {
    Q_OBJECT
public:
    explicit cxpFactura(QWidget* parent = nullptr);

    // The kind of document of the panel: 0 sales invoice, 1 purchase invoice, 2 expense
    // voucher, 3 cash receipt; set by the screen's menu bar through MostrarFactura.
    int TipoFactura = 0;
    // The supplier chosen in the search box (IdTercero 0: none).
    RegTercero TerceroFactura;

public slots:
    // What each of the four menu-bar entries does: opens the panel for that kind, with its
    // caption and the supplier box shown for purchases and expense vouchers only.
    void MostrarFactura(int tipo);
    // Prepares and shows the panel: empty number, no supplier, empty grid.
    void MostrarPanelFactura();
    // "Buscar": draws the voucher of the current kind.
    void cmdBuscarFactura_Click();
    // The supplier chosen in the search box; the first value is the third party's key.
    void txtProveedorCompra_SelectOption(const QStringList& values);

private:
    void LlenarProveedores();
    void Buscar();

    QLabel* lblGeneral;
    QLineEdit* txtNumeroFactura;
    TextSearch* txtProveedorCompra;
    QPushButton* cmdBuscarFactura;
    FlexGridReport* fgrConsultaFactura;
    std::unique_ptr<DAO_Terceros> DaoTerceros;
};
