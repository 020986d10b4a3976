// The customer of a delivery: phone, name and address, a known customer found by phone or name
// with his usual products, or one taken from the invoice customer dialog; accepting stores him.
#pragma once
#include "ComunClientes.h"

#include <QDialog>
#include <functional>
#include <optional>

// The dialog without a display.
class LogicaDomicilios {
public:
    struct Campos {
        QString telefono, nombre, direccion;
    };

    // Every showing starts without a customer.
    void Abrir();
    // A customer picked in a search box: his phone, name and address.
    std::optional<Campos> Elegir(int idtercero);
    // A customer the invoice customer dialog gave (0: none, with empty texts).
    void Tomar(int idtercero) { idCliente = idtercero; }
    // Stores the customer: the one picked is updated and keeps his document; with none picked a
    // new third party is registered with the phone as document. The refusal when a box is empty.
    std::optional<ComunClientes::Rechazo> Aceptar(const Campos& c);
    void Cancelar();

    int idCliente = 0;
    Campos campos;  // what the boxes held at Aceptar; empty otherwise
};

class BtnGeneral;
class FlexGridReport;
class QToolButton;
class TextSearch;
class TextValidador;

class DialogDomicilios : public QDialog {
    Q_OBJECT
public:
    explicit DialogDomicilios(QWidget* parent = nullptr);

    // The result: the customer (0 = none) and the three texts accepted.
    int idCliente() const { return logica_.idCliente; }
    const LogicaDomicilios::Campos& Datos() const { return logica_.campos; }

    // Shows the invoice customer dialog starting from what the boxes hold (idtercero 0: it was
    // cancelled); tests put their own in its place.
    struct DeClienteFactura {
        int idtercero = 0;
        QString nombre, telefono, direccion;
    };
    std::function<DeClienteFactura(const LogicaDomicilios::Campos& escrito)> AbrirClienteFactura;

    void Elegir(const QStringList& valores);
    void AgregarCliente();
    void Aceptar();

    // The close box counts as a cancel.
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    LogicaDomicilios logica_;
    TextSearch *txtTelefono, *txtNombre;
    TextValidador* txtDireccion;
    FlexGridReport* fgrPreferencias;
    QToolButton* ImageSelectCliente;
    BtnGeneral* cmdCargarRegistro;
};
