// The chart panel of the accounting screen: the chart of accounts walked one level at a time on
// large buttons, the path chosen so far, and the frame that adds a new account under it.
#pragma once
#include "LogicaArbolCuentas.h"

#include <QFrame>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The new-account frame: the proposed code (which the user may change) and the name; Enter in
// the name stores the account after a question.
class FrmNvoCod : public QFrame {
    Q_OBJECT
public:
    explicit FrmNvoCod(QWidget* parent = nullptr);
    QLabel* Lbl20;
    QLineEdit* TxtCodNvo;
    QLineEdit* TxtNvoNomb;
};

class Frame1B : public QFrame {
    Q_OBJECT
public:
    explicit Frame1B(QWidget* parent = nullptr);
    ~Frame1B() override;

    LogicaArbolCuentas& Logica() { return *logica_; }

signals:
    // The screen's section buttons are disabled while the panel is open and enabled again when
    // it closes.
    void DeshabilitarSecciones();
    void HabilitarSecciones();

public slots:
    // Opens the panel on the classes (a second opening while open starts again from them).
    void CargarClases();
    // A click on button `index` of the level on show.
    void Boton_Click(int index);
    void BotoNvo_Click();
    // Enter in the name of the new account: asks, then stores it.
    void TxtNvoNomb_Enter();
    void lblCerrarFrmCuentas_Click();

private:
    void Mostrar();
    void GuardarCuenta();

    DAO_Konta dao_;
    std::unique_ptr<LogicaArbolCuentas> logica_;
    QLabel* lblTituloCuentas;
    QLabel* LblCuenta;
    QPushButton* lblCerrarFrmCuentas;
    QFrame* Frame1A;
    QTableWidget* FlexAuxiliar;
    FrmNvoCod* FrmNvoCod_;
    QPushButton* BotoNvo;
    std::vector<QPushButton*> botones_;
};
