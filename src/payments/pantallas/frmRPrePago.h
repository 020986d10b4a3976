// The back-office screen of prepaid accounts: a deposit on a wristband or a loyal-customer card
// on one tab, the account's movements and balance on the other.
#pragma once
#include <QWidget>

class BtnGeneral;
class FlexGridReport;
class QComboBox;
class QLabel;
class QTabWidget;
class TextValidador;
class xcKeypad;

class frmRPrePago : public QWidget {
    Q_OBJECT
public:
    explicit frmRPrePago(QWidget* parent = nullptr);
    // The right to open it.
    static bool PuedeAbrir();

    void Grabar();
    void ConsultarCuenta();
    // The deposit tab back to its first state.
    void LimpiarAbono();

private:
    void TeclaPad(const QVariant& tecla);

    QTabWidget* SSTab;
    TextValidador *txtIdPrepago, *TxtValor, *txtIdConsulta;
    QComboBox *cmbTipoPrepago, *cmbEspecie, *cboTipoConsulta;
    BtnGeneral *cmdGrabar, *cmdConsultar, *cmdCerrar;
    FlexGridReport* fgrFacturasConsulta;
    QLabel* lblTotal;
    xcKeypad* teclado_;
};
