// What the open day has taken so far, for the cashier's sales dialog: payments by payment
// means, the invoices paid by card and the products sold.
#pragma once
#include "base/Moneda.h"

#include <QString>
#include <vector>

class clsConnAdmin;

struct PagoMedio {
    QString factura, hora, mesero;
    Moneda valor;  // the amount received (positive)
};

struct GrupoMedio {
    QString medio;
    std::vector<PagoMedio> pagos;
    Moneda total;
};

struct FacturaTarjeta {
    QString factura, hora, cajero;
    Moneda valor;  // sales and tips paid by card, positive
};

struct ProductoVendido {
    double cantidad = 0;
    QString producto;
    Moneda valor;
};

class VentasCaja {
public:
    VentasCaja();
    explicit VentasCaja(clsConnAdmin& c);

    // Payment means in the order of their number, each with its payment rows; a means without
    // payments is left out.
    std::vector<GrupoMedio> PagosPorMedio();
    // One row per invoice paid by card: its card sales and tips rows added up, whatever order
    // they were stored in, with the time and cashier of its last such row.
    std::vector<FacturaTarjeta> FacturasTarjeta();
    std::vector<ProductoVendido> Productos();

private:
    clsConnAdmin& c_;
};
