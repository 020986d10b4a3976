// "Giro de Cheque": one cheque at a time, its value spelled out, the bank line of the
// disbursement voucher shown, and the cheque's fields printed on a pre-printed form.
#pragma once
#include <QWidget>

class BtnGeneral;
class FlexGridReport;
class QComboBox;
class QLineEdit;

class FrmTesoreria : public QWidget {
    Q_OBJECT
public:
    explicit FrmTesoreria(QWidget* parent = nullptr);

    // Ready for a new cheque: today's working date, no restriction, the voucher's titles only.
    void PrepararGiro();
    // The third parties whose name followed by their document holds the payee's text.
    void BuscarTerceros();
    // Enter in the value box: the words, the voucher's bank line, the formatted value.
    void EnterValor();
    // A row of the third-party list becomes the payee.
    void ElegirTercero(int fila);
    // Prints the cheque; the screen is prepared again only when it was printed.
    void Girar();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void TerceroCambiado();
    QLineEdit* Caja(const QString& nombre, int largo);

    QLineEdit *txtNumero_, *txtAA_, *txtMM_, *txtDd_, *txtValor_, *txtTercero_, *txtLetras_;
    QComboBox* combo1_;
    FlexGridReport* flexComprobante_;
    FlexGridReport* flexTerceros_;
    QWidget* panelTerceros_;
    BtnGeneral* command1_;
    bool eligiendo_ = false;
};
