// The figures of the working day on the cash office screen and the balance check of the paid
// billing: what the open day tables hold, summed in exact money.
#pragma once
#include "base/Moneda.h"

#include <QString>
#include <vector>

class clsConnAdmin;

// One row of Comandas as the figures read it.
struct FilaDiaCaja {
    QString concepto, estado, detalle1, detalle2, nombreProducto, especie;
    Moneda valor;
    qint64 idFactura = 0;
};

// One row of ComanCyG as the figures read it.
struct FilaCyGCaja {
    QString concepto, especie, nombreProducto;
    Moneda valor;
};

// The rights and settings that decide what a refresh shows.
struct DerechosCaja {
    bool consultarSaldo = false;     // "Consultar Saldo Caja"
    bool consultarPropinas = false;  // "Consultar Valor Propinas"
    bool consultarVentas = false;    // "Consultar Ventas"
    bool cierre = false;             // "Cierre"
    bool cierreParcial = false;      // setting "Cierre Parcial"
    bool decimales = false;          // setting "Facturacion Decimales"

    // The session user's rights and the station's settings.
    static DerechosCaja DeSesion();
};

struct FigurasDia {
    Moneda descuentos, ventas, pendiente, facturado, efectivoRecibido;
    Moneda propinasEfectivo, propinasTarjeta, domiciliosEfectivo, domiciliosTarjeta;
    Moneda egresos, traslados, pagosProveedores;
    Moneda saldoInicial, saldoActual;
    qint64 siguienteFactura = 0;
    bool hayControl = false;
    // A pending amount was left after some row: the day may not be closed yet.
    bool quedoPendiente = false;
    // Invoices whose payment was reversed and whose lines wait to be paid again (a reversed
    // invoice keeps its number on the reopened lines), in ascending order.
    std::vector<qint64> facturasReversadas;
    double personas = 0;

    // Sales less discounts against what is still to invoice plus what was received for sales
    // (invoiced is the negative sum of the payment rows).
    bool Balanceado() const { return ventas - descuentos == pendiente - facturado; }
};

// The persons a sale line counts: its DETALLE2 when that is a whole number of one or more.
double PersonasDeLinea(const QString& detalle2);

// Sums the day's rows; saldoActual is left to the caller.
FigurasDia CalcularFiguras(const std::vector<FilaDiaCaja>& comandas, const std::vector<FilaCyGCaja>& cyg);

// What one refresh leaves on the screen: captions by control name and which controls it shows.
struct VistaFiguras {
    QString saldoInicial, efectivoRecibido, traslados, terceros, egresos, saldoActual, propinas, domicilios;
    QString ventas, descuentos, facturacion, porFacturar, ultimaFactura, ocupacion;
    // Controls shown by this run (a run never hides a figure button an earlier run showed).
    std::vector<QString> mostrar;
    bool mostrarCierre = false, mostrarCierreParcial = false;
    // Why a user who may close the day is shown no closing button; "" when they are shown.
    QString motivoSinCierre;
    bool diferencia = false;
};

VistaFiguras ArmarVista(const FigurasDia& f, const DerechosCaja& d);

// Reads the open day tables for the figures, on the station's connection unless another is given.
class DatosCaja {
public:
    DatosCaja();
    explicit DatosCaja(clsConnAdmin& c);

    std::vector<FilaDiaCaja> FilasComandas();
    std::vector<FilaCyGCaja> FilasCyG();
    // The whole refresh's reading: the rows, summed, with the current cash balance.
    FigurasDia Figuras();
    // The audit row of a difference in the paid billing.
    void RegistrarDiferencia();

private:
    clsConnAdmin& c_;
};
