// The invoice customer: a third party found by document or name, corrected or typed new, and,
// for one with branches, the branch billed; accepting stores it as a customer.
#pragma once
#include "ComunClientes.h"

#include <QDialog>
#include <optional>

// The dialog without a display.
class LogicaClienteFactura {
public:
    struct Campos {
        QString documento, nombre, direccion, telefono, ciudad;
    };
    // What the caller reads after the dialog has closed.
    struct Resultado {
        int idtercero = 0;  // 0: no customer
        int Cerrado = 0;    // 1 accepted, 2 cancelled or closed
        QString NombreCliente, Telefono, Direccion, CodSucursal;
    };

    // Every showing starts empty: no third party, no branch, no result.
    void Abrir();
    // A third party picked in a search box: the boxes filled from it, or nothing when it has no name.
    std::optional<Campos> Elegir(int idtercero);
    const RegTercero& Registro() const { return registro_; }
    void ElegirSucursal(const QString& idsya) { r.CodSucursal = idsya; }
    // A new branch of the third party shown; the refusal's message, or nothing when it was stored
    // (the record is then read again with its branches).
    std::optional<QString> GrabarSucursal(const RegSucursal& s);
    // Stores the customer; the refusal when a box marked "*" is empty or a branch must be chosen.
    std::optional<ComunClientes::Rechazo> Aceptar(const Campos& c);
    void Cancelar();

    Resultado r;

private:
    RegTercero registro_;
};

class BtnGeneral;
class ControlPanelXP;
class QLineEdit;
class QPushButton;
class QGroupBox;
class QTableWidget;
class TextSearch;

class DialogClienteFactura : public QDialog {
    Q_OBJECT
public:
    explicit DialogClienteFactura(QWidget* parent = nullptr);

    const LogicaClienteFactura::Resultado& Resultado() const { return logica_.r; }
    // Texts already typed elsewhere for the customer (a delivery's phone, name and address): the
    // next showing starts with them instead of empty boxes.
    void Proponer(const LogicaClienteFactura::Campos& c) { propuesta_ = c; }

    void Elegir(const QStringList& valores);
    void Aceptar();
    void GrabarSucursal();

    // The close box counts as a cancel.
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void LlenarFormulario(const LogicaClienteFactura::Campos& c);

    LogicaClienteFactura logica_;
    TextSearch *TextDocumento, *TextNombre, *TextUbicacion;
    QLineEdit *TextDireccion, *TextTelefono, *TextCiudad;
    QGroupBox* Frame;
    QTableWidget* ListaSucursales;
    QPushButton* BtnAdSucursal;
    ControlPanelXP* PanelSucursal;
    QLineEdit *TextNombreSucursal, *TextDirSucursal, *TextTelSucursal;
    BtnGeneral *BtnGrabarSucursal, *OKButton, *CancelButton;
    QString codigoMunicipio_, nombreMunicipio_;
    std::optional<LogicaClienteFactura::Campos> propuesta_;
};
