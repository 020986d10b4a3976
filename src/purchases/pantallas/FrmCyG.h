// "Registro de Compras y Gastos": one expense at a time without a supplier invoice. The user
// picks a concept, types quantity, value and detail, chooses cash or cheque and saves one
// journal row; while typing, the concept's recent movements are shown.
#pragma once
#include <QDialog>

class FlexGridReport;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TextSearch;
class TextValidador;

class FrmCyG : public QDialog {
    Q_OBJECT
public:
    explicit FrmCyG(QWidget* parent = nullptr);
    // What the "Traslados" button of the purchase dialog runs: the entry, modal over it.
    static void AbrirModal(QWidget* padre);

    // Checks and saves the entry; true when the journal took it.
    bool Grabar();
    // Back to choosing a concept.
    void ReiniciarRegistro();

    void txtConcepto_SelectOption(const QStringList& valores);
    // The magnifier: the concepts that hold what is typed, all of them when nothing is.
    void txtConcepto_ClickLupa();
    void MatOp1_Click();
    void CmdGrabarSeguir_Click();
    void CmdGrabarSalir_Click();
    void CmdBorrarSeguir_Click();
    void CmdBorrarSalir_Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void HabilitarGrabar(bool si);

    QString CodigoConcepto;
    TextSearch* txtConcepto;
    QLineEdit* TxtDetalle;
    TextValidador *txtCantidad, *TxtValor;
    QLabel *Label1, *Label6, *lblCantidad, *lblMedida, *LblValor;
    QGroupBox *frmMediosPago, *frmHistorico;
    QRadioButton* MatOp1[2];
    FlexGridReport* msgHistorico;
    QPushButton *CmdGrabarSeguir, *CmdGrabarSalir, *CmdBorrarSeguir, *CmdBorrarSalir;
};
