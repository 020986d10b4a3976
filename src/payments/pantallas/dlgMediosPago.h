// The payment-means picker: one large picture button per means the logged-in user may use;
// pressing one closes the dialog with that means' name, closing it gives no name.
#pragma once
#include "payments/LogicaMediosPago.h"

#include <QDialog>
#include <vector>

class QLabel;
class QToolButton;
class clasBackGround;

class dlgMediosPago : public QDialog {
    Q_OBJECT
public:
    // The means of the logged-in user.
    explicit dlgMediosPago(QWidget* parent = nullptr);
    dlgMediosPago(std::vector<RegMedioPago> medios, QWidget* parent = nullptr);

    // The result: the means pressed; "" when the dialog was closed without a press.
    QString NombreMedioPago() const { return logica_.NombreMedioPago; }

    // The size of the button frame, 9615 x 6855 twips.
    static constexpr int kAnchoMarco = 641, kAltoMarco = 457;

    // A title over the buttons, for a station with no title bar: what the means is chosen for.
    void setTitulo(const QString& titulo);

    // The close box counts as a cancel.
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void CargarBotones();
    void Pulsar(int indice);

    LogicaMediosPago logica_;
    QWidget* frmMediosPago;
    QLabel* lblTitulo;
    // Elements 0 .. n-1 are the means; element n is the highlighted copy of element 0.
    std::vector<QToolButton*> BtnMedioPago;
    clasBackGround* fondo_ = nullptr;
};
