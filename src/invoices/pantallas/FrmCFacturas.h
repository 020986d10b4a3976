// The invoices of the open day, one at a time: step through the numbers or type one, see the
// invoice's lines, taxes and payments, reprint it or its receipt, give it a customer, turn it
// into a staff expense or reverse its payment.
#pragma once
#include "invoices/DetalleFactura.h"

#include <QDialog>
#include <functional>

class QGroupBox;
class QLabel;
class QTableWidget;
class BtnGeneral;
class TextValidador;

class FrmCFacturas : public QDialog {
    Q_OBJECT
public:
    explicit FrmCFacturas(QWidget* parent = nullptr);

    // The customer chosen for an invoice (0: none); the invoice customer dialog unless a test
    // installs another chooser.
    static void InstalarElegirCliente(std::function<int(QWidget*)> elegir);

    // Rebuilds the detail of `NumeroFactura` and decides which actions are offered.
    void MostrarFactura();

    // What the buttons and the number box do.
    void Primera();    // "<<": the first of the unbroken run of numbers ending at the first of the range
    void Anterior();   // "<"
    void Siguiente();  // ">"
    void Ultima();     // ">>"
    void Buscar(const QString& texto);
    void Reimprimir();
    void ImprimirRecibo();
    void AsignarCliente();
    void GastoPersonal();
    void ReversarPago();

    // The name the number box carries in its refusals.
    static inline const QString kCampoBuscar = QStringLiteral("Buscar Factura");

    long long NumeroFactura = 0;
    long long FacturaInicial = 0;
    long long FacturaUltima = 0;
    DetalleFactura FacturaMostrada;

    QLabel *Label1, *Label8, *Label4, *Label3, *Lbl6, *lblNMesa, *LbLTipoMesa, *LblCambio, *lblBalanceInconsistente,
        *lblNoHayRegistro, *lblNombreCliente, *lblIdentificacionCliente;
    TextValidador* Text3;
    QTableWidget *msgProductosCuenta, *msgImpuestos, *msgDatosAdicionales;
    QGroupBox* frmDatosCliente;
    BtnGeneral *Command1, *Command2, *Command3, *Command4, *cmdImprimir, *cmdImprimirRecibo, *bntGuardar, *cmdGastoPersonal,
        *cmdReversarPago, *cmdCerrar;

private:
    void Ir(long long numero);
};
