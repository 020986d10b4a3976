// The customer of the open order: found by document or name, with his contact data, visits,
// billing and consumption; accepting stores him as a customer.
#pragma once
#include "ComunClientes.h"
#include "base/Moneda.h"

#include <QDate>
#include <QDialog>
#include <optional>

// The dialog without a display.
class LogicaAsignarCliente {
public:
    struct Campos {
        QString documento, nombre, telefono, movil, email, profesion;
        std::optional<QDate> nacimiento;  // none: not given
    };
    struct Resultado {
        int idtercero = 0;
        int Cerrado = 0;  // 1 accepted, 2 cancelled or closed
        QString NombreCliente, Telefono, Email;
    };

    void Abrir();
    // A customer picked: his data, or nothing when he has no name.
    std::optional<Campos> Elegir(int idtercero);
    int Visitas() const;
    Moneda Facturado() const;
    // Restarts the picked customer's consumption history.
    void LimpiarVentas();
    std::optional<ComunClientes::Rechazo> Aceptar(const Campos& c);
    void Cancelar();

    Resultado r;

private:
    RegTercero registro_;
};

class BtnGeneral;
class FlexGridReport;
class QDateEdit;
class QLineEdit;
class QPushButton;
class TextSearch;

class dlgAsignarCliene : public QDialog {
    Q_OBJECT
public:
    explicit dlgAsignarCliene(QWidget* parent = nullptr);

    const LogicaAsignarCliente::Resultado& Resultado() const { return logica_.r; }

    void Elegir(const QStringList& valores);
    void LimpiarVentas();
    void Aceptar();

    // The close box counts as a cancel.
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void LlenarFormulario(const LogicaAsignarCliente::Campos& c);

    LogicaAsignarCliente logica_;
    TextSearch *txtDocumento, *txtNombre;
    QLineEdit *txtTelefono, *txtMovil, *txtEmail, *txtProfesion, *txtVisitas, *txtTotalFacturado;
    QDateEdit* dtpFechaNacimiento;
    bool fechaTocada_ = false;
    FlexGridReport* fgrPreferencias;
    QPushButton* cmdLimpiarLista;
    BtnGeneral *OKButton, *CancelButton;
};
