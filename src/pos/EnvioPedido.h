// Sending an order: the lines of the account not yet stored become order lines of the
// account, with the waiter rule and the employee picker, and the order tickets print for the
// preparation areas when the kind of account and the settings say so.
#pragma once
#include "LineaCuenta.h"

#include "orders/clsAcompanamientos.h"
#include "orders/clsComandas.h"

#include <functional>
#include <vector>

class clsConnAdmin;
struct RegFactura;
struct EstadoCuenta;

// The employee a registration is for: name and nick; both empty when none was chosen.
struct EmpleadoElegido {
    QString Nombre, Nick;
};

class EnvioPedido {
public:
    EnvioPedido();
    explicit EnvioPedido(clsConnAdmin& c);

    // The picker of the employee a sale goes to: the roles offered, the chosen id (0 none).
    // The screens install their dialog; without one nobody is chosen.
    std::function<int(const QString& accesos)> ElegirEmpleado;

    // Either "Asignar Ventas A Empleado" or "Asigna Venta Mostrador" is on.
    static bool PideEmpleado();
    // Whether the order tickets of the account print: counter accounts by "Imprimir Comanda
    // Mostrador", every other account by "Imprimir Comanda" = "Impresora".
    static bool ImprimeComanda(const QString& mesa);
    // The order line of an account line.
    static clsComandas LineaPedido(const LineaCuenta& l, const QString& mesa, const EmpleadoElegido& elegido);
    // The most persons an account may say it serves: more is a slip (a bar code, a paste).
    static constexpr int kComensalesMaximo = 999;
    // The persons typed into "Numero de personas", read by the one rule of number boxes: blank
    // is none (0); anything else a whole number from 0 to kComensalesMaximo. "" with it in `n`,
    // else the refusal naming the box.
    static QString ProblemaComensales(const QString& texto, int* n);
    // Same, for a write: the number, or ErrorAviso before anything is stored.
    static int Comensales(const QString& texto);

    // Sends the lines of the account not yet stored to `mesa` and marks them stored; the
    // lines already stored are never written again. Prints the tickets by the rule above.
    // Answers how many lines were written.
    int RegistrarPedido(ModeloCuenta& cuenta, const QString& mesa, std::vector<clsAcompanamientos>& acompanamientos,
                        int idTercero = 0, const QString& comensales = {});
    // The account made current, numbered ticket copies ("Numero De Comandas") when tickets
    // print for it, then the order sent.
    int EnviarPedidoMesa(EstadoCuenta& estado, ModeloCuenta& cuenta, const QString& mesa,
                         std::vector<clsAcompanamientos>& acompanamientos, int idTercero = 0, const QString& comensales = {});

    // The three steps of RegistrarPedido, for a caller that writes the lines inside its own
    // transaction: the employee (a dialog: before any transaction), the lines, the tickets
    // (after the commit). Once the account was closed into an invoice its lines are no longer
    // open: the tickets then read them by the invoice's number.
    EmpleadoElegido Elegir();
    // With `pago`, the payment of a new account in the caller's unit, the lines are written
    // already paid by it (see DAO_Comandas::setCuentaMesa).
    int Escribir(ModeloCuenta& cuenta, const QString& mesa, std::vector<clsAcompanamientos>& acompanamientos, int idTercero,
                 const QString& comensales, const EmpleadoElegido& elegido, RegFactura* pago = nullptr);
    // The lines of a new counter account paid in the caller's unit by `pago`, written paid under
    // the next counter number, which comes back (see DAO_Comandas::setCuentaMostradorNueva).
    // When its lines left on numbers foreseen, their ids come with the commit: the caller marks
    // them sent with ConfirmarEnvio once the unit is committed (OlvidarEnvioPendiente when not).
    QString EscribirCuentaNueva(ModeloCuenta& cuenta, std::vector<clsAcompanamientos>& acompanamientos, int idTercero,
                                const QString& comensales, const EmpleadoElegido& elegido, RegFactura& pago);
    void ConfirmarEnvio();
    void OlvidarEnvioPendiente() { enviadasAlConfirmar_ = nullptr; }
    // The caller's unit that wrote lines with Escribir was not stored: the lines sent since
    // `antes` (the ids sent before it) are unsent again, so a new try writes them.
    static void OlvidarEscritas(ModeloCuenta& cuenta, const std::vector<qint64>& antes);
    void ImprimirComandas(const QString& mesa, const EmpleadoElegido& elegido, int idFactura = 0);

    Moneda TotalEnviado;        // every line sent since the screen was created
    int ConsecutivoComanda = 0; // ticket number of the last numbered copies

private:
    // The lines of `pedido`, stored as `ids`, are sent.
    void Enviadas(ModeloCuenta& cuenta, const std::vector<clsComandas>& pedido, const std::vector<long long>& ids);

    clsConnAdmin& c_;
    std::function<void()> enviadasAlConfirmar_;
};
