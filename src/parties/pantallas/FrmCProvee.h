// The pending accounts of the third parties: the list of balances, one party's pending entries
// up to a limit date, the payment of all of them at once, the party's receipt and entry vouchers.
#pragma once
#include "base/Moneda.h"

#include <QWidget>

class BtnGeneral;
class FlexGridReport;
class QButtonGroup;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;

class FrmCProvee : public QWidget {
    Q_OBJECT
public:
    explicit FrmCProvee(QWidget* parent = nullptr);
    // The menu's check: consulting the accounts.
    static bool PuedeAbrir();

    void CargarListaTerceros();
    void ColorearFilasLista();
    void CargarDetalleCuenta(int idtercero, const QString& nombre);
    // Pays every entry of the party pending up to the limit date; `monto` is the balance the
    // detail showed, which the journal row no longer takes: it books what was settled.
    void RegistrarPago(Moneda monto);
    void CargarFechaTrabajo();
    void MostrarLista();

    int IdTercero() const { return idTercero_; }
    Moneda Saldo() const { return saldo_; }
    QString EspeciePago() const { return especie_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void ElegirTercero();
    void Pagar();
    void ConfirmarPago();
    void ElegirEspecie(int indice);
    void EliminarProveedor();
    void PulsarDetalle(int fila, int columna);

    QWidget *FrameListaClientes, *FrameDatosClientes;
    FlexGridReport* mfgListaTerceros;
    QButtonGroup* Opt3;
    QTableWidget* msgDetalleCuenta;
    QLabel* LabelCFecha;
    QDateEdit* DTPickerFecha;
    QPushButton *CommandFiltarFecha, *Command5, *Command6;
    BtnGeneral *cmdReiniciar, *cmdImprimir, *cmdSalir, *cmdPagar;
    QGroupBox* Frame3;
    QButtonGroup* MatOp1;

    int idTercero_ = 0;
    QString nombreTercero_, nombreDiario_, especie_;
    Moneda saldo_;
};
