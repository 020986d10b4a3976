// Paying a sale from a prepaid account: the cashier types the wristband or card number, sees its
// balance beside the amount to pay, and accepts; the dialog returns the account's reference
// only when the balance covers the sale.
#pragma once
#include "payments/LogicaPrePago.h"

#include <QDialog>

class BtnGeneral;
class QComboBox;
class QLabel;
class TextValidador;
class xcKeypad;

class frmPrePago : public QDialog {
    Q_OBJECT
public:
    explicit frmPrePago(QWidget* parent = nullptr);

    // Set by the caller before showing: the amount of the sale.
    void setValorVenta(Moneda v) { valorVenta_ = v; }
    Moneda ValorVenta() const { return logica_.ValorVenta; }
    // The result: the reference of the account that pays ("01 - 4711"); "" when none.
    QString Enlace() const { return logica_.Enlace; }

    void Consultar();
    void Aceptar();

    // The close box counts as a cancel.
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Mostrar(const LogicaPrePago::Consulta& c);
    void TeclaPad(const QVariant& tecla);

    LogicaPrePago logica_;
    Moneda valorVenta_;
    TextValidador* txtIdCliente;
    QComboBox* cmbTipoPrepago;
    QLabel *lblSaldo, *LblValor, *lblDiferencia;
    xcKeypad* teclado_;
    BtnGeneral *cmdAceptar, *cmdCerrar;
};
