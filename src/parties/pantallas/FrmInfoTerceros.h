// The two list screens of the register of third parties: "Informacion de Clientes" lists the
// customers, "Informacion Proveedores" the suppliers. Each shows its list beside an entry panel
// in which a new third party is typed or the one clicked in the list is edited; saving keeps the
// other roles of the third party and gives it the screen's role.
#pragma once
#include "parties/DAO_Terceros.h"
#include "base/RegTercero.h"

#include <QWidget>

class BtnGeneral;
class ControlPanelXP;
class FlexGridReport;
class QCheckBox;
class QComboBox;
class QLineEdit;
class TextSearch;

class FrmInfoTerceros : public QWidget {
    Q_OBJECT
public:
    enum class Rol { Cliente, Proveedor };

    // "Nuevo Cliente" / "Nuevo": an empty entry in the panel.
    void BntNuevo_Click();
    // A click on a data row: the E column asks to delete the third party, any other cell loads it.
    void FlexGridReport_ClickFila();
    void ButtonGrabar_Click();
    // "Elminar" of the panel: deletes the third party of the entry.
    void CommandEliminar_Click();
    // "Cerrar" of the panel: hides it, keeping the entry.
    void CommandButton1_Click();

    const RegTercero& Registro() const { return t_; }

    // The CREE rate as the supplier panel shows it ("0,6" for 0.006) and reads it back (0 when
    // the text is no number).
    static QString TextoCree(double fraccion);
    static double LeerCree(const QString& texto);

protected:
    FrmInfoTerceros(Rol rol, QWidget* parent);

private:
    void RefrescarLista();
    void VaciarCajas();
    void Mostrar(const RegTercero& t);
    void Eliminar(int id);
    // The refusal of a delete, saying where the third party is still named.
    void AvisarNoEliminado(int id);
    bool PuedeGuardar() const;
    bool EsProveedor() const { return rol_ == Rol::Proveedor; }

    Rol rol_;
    RegTercero t_;
    DAO_Terceros dao_;

    FlexGridReport* Grilla;
    ControlPanelXP* Panel;
    TextSearch* TextNombre;
    QLineEdit *TextDocumento, *TextDireccion, *TextTelefono1, *TextTelefono2, *TextMail;
    // The supplier panel only.
    QLineEdit *TextCiudad = nullptr, *TextNRepresentante = nullptr;
    QComboBox *ComboPersona = nullptr, *ComboRegimen = nullptr, *cmbCREE = nullptr;
    QCheckBox *CheckGranContribiyente = nullptr, *CheckAutorretenedor = nullptr;
    BtnGeneral *CommandEliminar, *ButtonGrabar, *CommandButton1, *BntNuevo, *ButtonSalir;
};

class FrmInfoClientes : public FrmInfoTerceros {
public:
    explicit FrmInfoClientes(QWidget* parent = nullptr);
    // The menu's check: "Registrar Terceros" or "Modificar Terceros".
    static bool PuedeAbrir();
};

class FrmInfoProveedores : public FrmInfoTerceros {
public:
    explicit FrmInfoProveedores(QWidget* parent = nullptr);
    // The menu's check: "Registrar Proveedores" or "Modificar Proveedores".
    static bool PuedeAbrir();
};
