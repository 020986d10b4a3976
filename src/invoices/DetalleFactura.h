// The detail of one invoice of the open day as the invoice query screen shows it: its sale
// lines, the base and tax of each tax kind, its payments, the cash received and the change, the
// account it was made for, and whether its lines less the discount equal its sales payments.
#pragma once
#include "base/Moneda.h"
#include "base/RegistrosFactura.h"

#include <QString>
#include <vector>

struct DetalleFactura {
    struct Linea {
        QString Nombre;
        double Cantidad = 0;
        Moneda Valor;
        QString Hora, Mesero, ImpX;
        Moneda Base, Impuesto;
    };
    // A row of the tax box or of the payments box: caption, amount (empty text when none) and,
    // for payments, the kind and means.
    struct Fila {
        QString Rotulo, Monto, Detalle;
    };

    long long Numero = 0;
    RegFactura Factura;     // the bill record of the invoice
    Moneda Descuento;       // its sales discount (0 when none)
    QString Fecha;          // the working date of its first sale line
    QString MesaPrimera;    // the account of its first sale line
    std::vector<Linea> Lineas;
    std::vector<Fila> Impuestos;  // only the kinds with an amount, then "Valor a Pagar"
    std::vector<Fila> Pagos;      // every non-sale row, the discount, then one empty row
    QString Estado;               // state and hour of its last payment row
    QString Cambio;               // cash received and change, three lines; "" when none
    Moneda Total;                 // its lines less the discount
    Moneda Pagado;                // its sales payments (tips and delivery charges apart)
    QString Cuenta, TipoCuenta;   // " Mesa 7" / " Mesa ", "Mostrador 5" / "Mostrador", ...

    // Exact sums: an invoice paid to the cent balances whatever the number of decimals shown.
    bool Cuadra() const { return Total == Pagado; }
    bool TieneLineas() const { return !Lineas.empty(); }

    // Reads invoice `numero` from the open day's tables. Amounts are shown with two decimals
    // when "Facturacion Decimales" is on, none otherwise.
    static DetalleFactura Cargar(long long numero);
    // An amount as the invoice screens show it.
    static QString Monto(Moneda m);
};
