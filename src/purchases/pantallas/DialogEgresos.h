// "Registro y Modificacion de Egresos": expense concepts with their ledger sub-account, kind of
// account and payment periodicity. Narrow while a name is searched; widened, it shows the
// detail panel and the periodicity options.
#pragma once
#include "purchases/ConceptosEgreso.h"

#include <QDialog>

class BtnGeneral;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class TextSearch;

class DialogEgresos : public QDialog {
    Q_OBJECT
public:
    explicit DialogEgresos(QWidget* parent = nullptr);
    static bool PuedeAbrir();

    void ComboNombre_Change();
    void ComboNombre_SelectOption(const QStringList& valores);
    void ButtonAceptar_Click();
    void ComboTipoGasto_Click();
    void listaCodigoContable_Click(int fila);
    void Opago_Click(int indice);
    void LabelCorre_Click();
    void ButtonGrabar_Click();

    const LogicaDialogEgresos& logica() const { return l_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void LimpiarDialogo();
    void CargarConcepto();
    // Sub-accounts white, headings magenta.
    void LlenarCuentas();
    // Puts the logic's state on the controls.
    void Aplicar();
    void AnchoTwips(int twips);

    LogicaDialogEgresos l_;
    bool aplicando_ = false;
    TextSearch* ComboNombre;
    BtnGeneral *ButtonAceptar, *ButtonGrabar, *ButtonSalir;
    QPushButton *LabelCinsumoSelec, *labelinf, *LabelCorre;
    QGroupBox *Frame, *Frame1;
    QComboBox* ComboTipoGasto;
    QTableWidget* listaCodigoContable;
    QLabel *LabelTip2, *LabelCTipo;
    QLineEdit* Text1;
    QRadioButton* Opago[9];
};
