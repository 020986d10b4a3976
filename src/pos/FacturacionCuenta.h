// Billing an account: the invoice customer, the lines still unsent, the bill record, the
// closing in one transaction with what it books (a credit receivable, a prepaid debit, the
// reservation its deposit fulfils), then (only once the account closed) the cash drawer, the
// invoice copies and the payment receipt; and the courtesy road.
#pragma once
#include "CobroCuenta.h"
#include "EnvioPedido.h"
#include "EstadoCuenta.h"
#include "LineaCuenta.h"

#include "base/RegistrosConfiguracion.h"

#include <functional>
#include <vector>

class clsConnAdmin;

// What the screen knows of the account besides its lines and payments.
struct DatosCobro {
    QString DescripcionMedioPago;  // "Cortesia" takes the courtesy road
    int IdTerceroCuenta = 0;       // invoice or delivery customer; 0 none
    QString ConceptoCortesia;
    Moneda DescuentoCuenta;        // the account's whole discount (the totals give it)
    QString Comensales;            // the diners box
    std::vector<clsAcompanamientos> Acompanamientos;
    long long IdReserva = 0;       // the reservation whose deposit pays part of the bill; 0 none
    // The screen sells a delivery: a new account is stored as a delivery account, so its fee is
    // booked, printed and counted as a delivery fee and its customer is the invoice's.
    bool Domicilio = false;
};

class FacturacionCuenta {
public:
    FacturacionCuenta(EnvioPedido& envio);
    FacturacionCuenta(clsConnAdmin& c, EnvioPedido& envio);

    // Dialogs the screens install: the invoice customer (id, 0 none); the customer of a credit
    // sale (id and the tip it confirms); the prepaid account of a sale (its link, "" none).
    std::function<int()> ElegirClienteFactura;
    std::function<std::pair<int, Moneda>(Moneda propina)> ElegirClienteCredito;
    std::function<QString(Moneda valor)> ElegirPrepago;

    // Bills the account in hand (or converts it into a courtesy). Answers the invoice number,
    // 0 when the closing failed or for a courtesy. Nothing is printed, no drawer opens and no
    // copy is offered unless the account closed.
    int FacturarCuenta(ModeloCuenta& cuenta, CobroCuenta& cobro, DatosCobro& datos, EstadoCuenta& estado);

    // A means that charges a person (its user list not empty): the debtor is asked, the whole
    // balance is paid with that means (chosen in `cobro` by the caller for the prepaid
    // payment; taken from `medio` here), and once the account closed the receivable is booked.
    // False when nothing was billed or booked ("Registro no realizado" when nobody was chosen).
    bool RegistrarCredito(const RegMedioPago& medio, ModeloCuenta& cuenta, CobroCuenta& cobro, DatosCobro& datos,
                          EstadoCuenta& estado);
    // A sale paid from a prepaid account: the account chosen, the sale billed, then (only
    // with an invoice) the prepaid account debited with that invoice.
    bool PagarConPrepago(ModeloCuenta& cuenta, CobroCuenta& cobro, DatosCobro& datos, EstadoCuenta& estado);

    // Sends the drawer pulse to the receipt printer.
    static bool AbrirCajon();

    int UltimaFactura = 0;
    bool CortesiaConvertida = false;  // the last courtesy road converted the account
    QString EnlacePrepago;

private:
    bool Cortesia(ModeloCuenta& cuenta, DatosCobro& datos, EstadoCuenta& estado);
    RegFactura Factura(const ModeloCuenta& cuenta, const CobroCuenta& cobro, const EstadoCuenta& estado,
                       const DatosCobro& datos, bool conCliente);
    // `cargada`: the bill as the closing read it back, printed without reading it again.
    void Imprimir(int n, EstadoCuenta& estado, const RegFactura* cargada = nullptr);
    // Pays the whole balance with the chosen means and bills when the confirmation allows.
    int PagarTodo(ModeloCuenta& cuenta, CobroCuenta& cobro, DatosCobro& datos, EstadoCuenta& estado);

    clsConnAdmin& c_;
    EnvioPedido& envio_;
    // The receivable or prepaid debit the closing under way books in its own transaction.
    std::function<void(int idFactura)> asiento_;
};
