// The customer of a credit or courtesy sale: found by document or name, or typed new, with
// address, telephone and the tip confirmed; accepting stores the customer.
#pragma once
#include "payments/LogicaClienteCredito.h"

#include <QDialog>

class BtnGeneral;
class QLineEdit;
class TextSearch;
class TextValidador;

class dlgClienteCredito : public QDialog {
    Q_OBJECT
public:
    explicit dlgClienteCredito(QWidget* parent = nullptr);

    // Set by the caller before showing: the account's tip.
    void setValorPropina(Moneda v) { propina_ = v; }
    // The result: the customer stored (0 = none: cancelled or closed) and the tip confirmed.
    int idtercero() const { return logica_.idtercero; }
    Moneda ValorPropina() const { return logica_.ValorPropina; }

    void Elegir(const QStringList& valores);
    void Aceptar();

    // The close box counts as a cancel.
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    LogicaClienteCredito logica_;
    Moneda propina_;
    TextSearch *TextDocumento, *TextNombre;
    QLineEdit *TextDireccion, *TextTelefono;
    TextValidador* txtPropina;
    BtnGeneral *OKButton, *CancelButton;
};
