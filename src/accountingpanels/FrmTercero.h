// The register of third parties of the accounting screen ("Registro Unico de Tercero"): a new
// third party or one chosen from the list, with its document, tax data, contact data, dates and
// roles; the list on its right finds third parties by a piece of the name or of the document,
// and municipalities for the city.
#pragma once
#include "parties/DAO_Terceros.h"

#include <QFrame>
#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

class FrmTercero : public QFrame {
    Q_OBJECT
public:
    explicit FrmTercero(QWidget* parent = nullptr);

    // "" for a new third party, "Edicion" while a row chosen from the list is changed.
    QString EstadoTercero;
    // The box (0 to 12) or button (0 to 3) that last had the focus, changed or got a key: a
    // click on the list loads a third party after box 0 and takes a municipality after box 4.
    int IndiceCampo = 0;
    // The row being changed (0 in new mode).
    int IdTerceroCargado = 0;

signals:
    void DeshabilitarSecciones();
    void HabilitarSecciones();

public slots:
    // Brings the register into view with the focus on the name; it shows what it last held.
    void MostrarRegistroTercero();
    // The screen hides the list when it opens the register from its menu grid.
    void OcultarLista();
    void GrabarTercero();
    void LimpiarTercero();
    void Cmd_Click(int index);
    void FlexTercero_Click(int fila);
    void BuscarMunicipio();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool Grabar();
    void CargarTercero(int id);
    void Txt1_Change(int i);
    void Txt1_KeyUp(int i, int tecla);
    void BuscarTerceros(bool porNombre);
    void VaciarLista(int columnas);
    int IndiceDe(QObject* o, bool* esCaja) const;
    void Escribir(int i, const QString& t);

    DAO_Terceros dao_;
    std::array<QLineEdit*, 13> Txt1{};
    std::array<QRadioButton*, 2> Option1{}, Option2{}, Option3{};
    QCheckBox *Chk1, *Chk2, *Chk3, *Chk4, *Chk5, *Check4, *Check5, *Check6;
    std::array<QPushButton*, 4> Cmd{};
    QTableWidget* FlexTercero;
    bool cambiando_ = false;
};
