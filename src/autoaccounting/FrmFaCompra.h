// "Fragmentar Compras y Gastos": splits one purchase or expense of the closed days into tax,
// withholding and counter lines of the ledger. The rules live in LogicaFaCompra; this widget
// shows its state and forwards the user's keys and clicks.
#pragma once
#include "LogicaFaCompra.h"

#include <QDialog>
#include <QVariant>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QGroupBox;

class FrmFaCompra : public QDialog {
    Q_OBJECT
public:
    explicit FrmFaCompra(QWidget* parent = nullptr);
    LogicaFaCompra& Logica() { return logica_; }
    // The right of the ledger's writers, checked when the screen opens and when it writes.
    static bool PuedeAbrir();

    // The month `mesFacturas` into the list.
    void CargarFacturasMes();
    // The picker's entries in its current mode (suppliers or withholding concepts).
    void LlenarCombo();
    // Completes the picker's typed text with its first entry that begins with it.
    QVariant AutoComplete(QComboBox& combo);
    // The split table of the chosen document type, empty.
    void ArmarDistribucion();
    // The amount still to classify, and "Aplicar" once it is 0.
    void CalcularPorClasificar();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void MostrarLista();
    void MostrarEncabezado();
    void MostrarReparto();
    void ClickLista(int fila, int columna);
    void ElegirTipo();
    void EnterCombo();
    void Aplicar();

    LogicaFaCompra logica_;
    QTableWidget* grid1_;
    QTableWidget* grid2_;
    QPushButton* anterior_;
    QPushButton* siguiente_;
    QComboBox* combo_;
    QLineEdit* text1_;
    QGroupBox* frame1_;
    QRadioButton* factura_;
    QRadioButton* cuentaCobro_;
    QLabel* label1_;
    QLabel* label2_;
    QPushButton* aplicar_;
    bool llenando_ = false;
};
