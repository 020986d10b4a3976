// The payment of an account: the payment rows entered with each means, when they cover the
// bill, the change (only from cash, never more than the cash handed over) and the
// confirmation, decided as a value and asked through ModuleMsg.
#pragma once
#include "EstadoCuenta.h"
#include "base/Moneda.h"
#include "base/RegistrosFactura.h"

#include <QString>
#include <memory>
#include <vector>

struct FilaPago {
    QString Nombre;  // the means' name
    Moneda Valor;
    int Numero = 0;  // the means' number; 0 is cash
};

class CobroCuenta {
    // A payment made apart from any screen (tests, tools) keeps an account state of its own.
    std::unique_ptr<EstadoCuenta> propio_;

public:
    // Fusionar: a second amount of the same means adds to its row (order screen).
    // FilaPorMonto: every amount is a row of its own (bar-code screen).
    enum class Modo { Fusionar, FilaPorMonto };
    enum class Registro { SinMedio, Parcial, Cubre };
    enum class Decision {
        NoCubierto,         // the panel waits for more payments
        Preguntar,          // cash present: the confirmation text is asked
        Facturar,           // no cash, exact amount: bill at once
        CambioNoPermitido   // more than due and no cash to give it back from: rows discarded
    };

    explicit CobroCuenta(Modo modo = Modo::Fusionar);
    // The payment of the account in hand: its total and tip are the account's own, read and
    // written there, so a tip changed on screen, by the totals or by the payment is the one the
    // bill charges.
    explicit CobroCuenta(EstadoCuenta& cuenta, Modo modo = Modo::Fusionar);
    CobroCuenta(const CobroCuenta&) = delete;
    CobroCuenta& operator=(const CobroCuenta&) = delete;

    // A new payment of an account: the amounts due, no rows, no means chosen.
    void Iniciar(Moneda totalCuenta, Moneda propina);
    // A new payment of the account as it stands: its own total and tip, no rows, no means.
    void Iniciar();
    // The means the next amounts are paid with; the change of a previous confirmation goes.
    void ElegirMedio(int numero, const QString& nombre);
    // Cash-note buttons: their amount adds up and pays in cash.
    void AgregarBillete(Moneda valor);
    // The cash notes and coins the payment strips offer, by picture index (0 to 9, largest
    // first); nothing for any other index.
    static constexpr int kBilletes = 10;
    static Moneda ValorBillete(int indice);

    // Registers an amount of the chosen means. Without a means it is discarded (SinMedio,
    // with the notice "Antes Escoja un Medio de Pago ").
    Registro RegistrarValorPago(Moneda A);
    // A split payment of chosen lines: a row of its own of the means in use, so each fraction
    // shows apart. Without a means it is discarded as RegistrarValorPago does.
    Registro RegistrarFraccion(Moneda A);
    // Adds the whole balance as one row of the chosen means (total-payment button).
    Registro PagarSaldo();
    // Whether the bill is covered and how to go on; sets ValorCambio and PagoConCambio.
    Decision ConfirmarPago();
    // The question of a covered bill with cash, as the user reads it.
    QString TextoConfirmacion() const;
    // Decides, tells and asks: true when the bill is to be billed now. No keeps the account
    // and removes only the last payment row; an overpayment without cash discards the rows
    // with "Este Medio de pago no Permite Cambio " and keeps the account too.
    bool Confirmar();

    // The bill's payments: sorted by means number (cash first, so card and cash is "mixed"),
    // the change taken off the cash row once.
    std::vector<RegPagoFactura> PagosFactura() const;
    bool HayEfectivo() const;
    Moneda Debido() const { return TotalCuenta + ValorPropina; }
    Moneda Saldo() const { return Debido() - TotalPagado; }
    void QuitarUltimaFila();
    void DescartarPagos();

    // What has been handed over for this payment: its rows, the means in use, the notes tapped,
    // the tip and the change. An action that fails before its bill closes gives it back as it
    // found it, so that the retry the user accepts pays with what was handed over once.
    struct Entrada {
        Moneda TotalPagado, ValorCambio, ValorBilletes, ValorPropina;
        bool PagoConCambio = false, ConServicio = true;
        int Mp1 = 0;
        QString Mp1N2;
        std::vector<FilaPago> Filas;
        int Cierres = 0;
    };
    Entrada Tomar() const;
    // Puts the payment back as it was taken, unless a bill closed on it since: what a stored bill
    // took is spent and never handed over again. True when it was put back.
    bool Devolver(const Entrada& e);
    // The account's closing committed with this payment.
    void Cerrado() { ++cierres_; }

    // Bar-code screen: the payment is taken with the service (option 1) or without it (option 0).
    bool ConServicio = true;
    // While what was paid passes the account but not its service, the screen offers to bill at
    // once with that surplus as the tip; its caption, and taking the offer (no change then).
    bool HayOfertaPropina() const;
    QString TextoOfertaPropina() const;
    void AceptarOfertaPropina();

    // The account's total (lines less discount) and its tip: references into its state.
    Moneda& TotalCuenta;
    Moneda& ValorPropina;
    Moneda TotalPagado, ValorCambio;
    Moneda ValorBilletes;
    bool PagoConCambio = false;
    int Mp1 = 0;
    QString Mp1N2;
    std::vector<FilaPago> Filas;

private:
    Moneda EfectivoEntregado() const;
    void Escribir(Moneda A);
    Modo modo_;
    int cierres_ = 0;
};
