// "Comprobante Diario": the journal, adjustment and accrual voucher typed line by line, with
// account and third-party searches, the totals, and recording when it balances.
#pragma once
#include "LogicaComprobante.h"
#include <QWidget>

class BtnGeneral;
class ModeloCeldas;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QTableView;

class FrmComprobante : public QWidget {
    Q_OBJECT
public:
    explicit FrmComprobante(QWidget* parent = nullptr);
    LogicaComprobante& Logica() { return logica_; }

    void NuevoComprobante();
    // The current cell's text changed (typed or from the touch keyboard).
    void TextoEditado(const QString& texto);
    void Enter();
    void Mover(int dFila, int dColumna);
    void ElegirDeLista(int fila);
    void RegistrarTercero();
    // "Grabar y Seguir" (1) and "Grabar y Salir" (2).
    void Grabar(int modo);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void Refrescar();
    void UbicarEditor();
    void Buscar();
    void ActualizarBotones();

    LogicaComprobante logica_;
    QLabel *label1_, *label2_;
    QComboBox *combo1_, *combo2_, *cmboDia_;
    QTableView* flexCDiario_;
    ModeloCeldas* modelo_;
    QLineEdit* text1_;
    QListWidget* flexGia_;
    QFrame* frmTercero_;
    QLineEdit *txtDoc_, *txtNombre_;
    BtnGeneral* cmd_[4];
    std::vector<std::pair<QString, QString>> opciones_;  // what the pick list shows: (code or document, name)
    bool opcionesSonCuentas_ = true;
    bool escribiendo_ = false;
};
