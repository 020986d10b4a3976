// The account an order screen has in hand: its lines (the grid's model), its totals under the
// screen's policy, the product clicks and quantity changes that fill it, line removal, the
// held accounts, and the reset to a new order. A screen is a thin widget over this.
#pragma once
#include "DescuentosCuenta.h"
#include "EstadoCuenta.h"
#include "LineaCuenta.h"
#include "MotorTotales.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "base/RegistrosConfiguracion.h"
#include "catalog/RegistrosCatalogo.h"
#include "base/RegistrosFactura.h"
#include "orders/clsAcompanamientos.h"

class clsConnAdmin;

// The answer of the options dialog for one variable group of a recipe.
struct OpcionAcompanamiento {
    bool Elegida = false;  // false: the dialog was left without a choice
    qint64 Codigo = 0;
    double Cantidad = 0;
    QString Nombre;
};

// What a product button adds: the product with the price and tax of today.
struct ProductoVenta {
    QString NombreProducto;
    qint64 CodigoAB = 0;       // below 1: the button holds no product
    Moneda PrecioVenta;
    Moneda ValorImpuesto;      // tax contained in one unit
    QString NombreImpuesto;
    QString Negocio, Categoria;
    double PImpuesto = 0;
};

class CuentaEnCurso {
public:
    static constexpr int kCuentasEspera = 5;

    CuentaEnCurso(PoliticaTotales politica, clsConnAdmin& c);
    explicit CuentaEnCurso(PoliticaTotales politica);

    ModeloCuenta& Modelo() { return modelo_; }
    const ResultadoTotales& Totales() const { return totales_; }
    // The account's own state: id, total and tip. The payment reads total and tip from here,
    // so there is one tip, whichever road changed it.
    EstadoCuenta& Estado() { return estado_; }
    const EstadoCuenta& Estado() const { return estado_; }
    DescuentosCuenta& Descuentos();
    void RecargarImpuestos();

    // Rebuilds the totals; with no account-level discount and happy hour switched on, the
    // happy hour runs first (order screen). Leaves TotalCuenta and ValorPropina in the state.
    const ResultadoTotales& CalcularTotalesCuenta();
    // Whether the sale in hand may be sent to a table. A discount given at the counter (the
    // account's, a line's, an agreement's) keeps it there; the happy hour's does not, since the
    // table works it out again from each line's time.
    bool PuedeIrALaMesa();

    // A product button: the same product as the last line raises it (grouping on), anything
    // else adds a line. The stylist picker runs for a new line in salon mode. False when the
    // button held no product.
    bool PulsarProducto(const ProductoVenta& p, const QString& caption = {});
    // Runs the adding of a line (the button, then what the new line asks for: its
    // accompaniments, its notes): when that fails, the line it added or raised is taken back
    // whole, so the retry the user accepts adds it once. What PulsarProducto answered.
    bool AgregarLinea(const std::function<bool()>& agregar);
    // The quantity of the last line; its value and tax scale from its own unit values. False
    // (nothing changed) on an empty account or a quantity not above 0; a quantity or a line
    // value beyond the configured bounds is refused with a message.
    bool CambiarCantidad(double q);
    // The variable parts of the last line's recipe: one option per group, asked through
    // PedirOpcion and noted in the line's note; in salon mode only the mark that its
    // formulation is pending. A group left without a choice records nothing.
    void CargarAcompanamientos();
    // A discount typed on one line: from 0 up to the line's value, or refused (false, the line
    // unchanged). The totals are the caller's to refresh.
    bool DescontarLinea(int fila, Moneda valor);
    // Removes a line not yet sent ("Producto ya Facturado " for a stored one); the
    // accompaniments chosen for it go with it.
    bool EliminarLinea(int fila);

    // Holds the unsent account (its lines and their accompaniments) in a free slot and clears
    // the screen; with every slot taken the account stays as it is and the user is told.
    bool PonerEnEspera();
    // Brings a held account back, only into an empty account.
    bool RecuperarEspera(int indice);
    bool EsperaOcupada(int indice) const;
    // The lines of a held account; none for a free slot.
    const std::vector<LineaCuenta>* LineasEspera(int indice) const;

    // A payment means with a discount percentage: applied once, when the account has no
    // discount yet; its label "Descuento <means>". True when it applied.
    bool AplicarDescuentoMedio(const RegMedioPago& medio);
    // An approved account discount (the percentage buttons and the typed amount).
    bool AprobarDescuento(Moneda valor, const QString& concepto);
    // The account discount typed or picked on the screen: it replaces, never adds to, the one
    // approved before; a refused one leaves that one (and its reason) as it was.
    bool ReemplazarDescuento(Moneda valor, const QString& concepto);

    // The tip grid edited: row 1 takes the tip, row 2 the total to pay (the tip is what is paid
    // above the account; a total below the account is refused with "Error en la información
    // ingresada"). A negative amount or one beyond "Valor Maximo" is refused with a message.
    // Answers the tip in force.
    Moneda EditarPropina(int fila, Moneda valor);
    // The pre-bill of the account: whether it shows the tip (asked unless "Propina Antes
    // Imprimir" is off or the account is a delivery), the means picked when "Medio Pago
    // PreCuenta" is on, printed through the orders' printing. False when nothing printed.
    bool ImprimirCuenta(const QString& mesa);
    std::function<QString()> ElegirMedioPreCuenta;

    // A stored account opened: the grid always starts empty (an account without open lines
    // never shows the previous one's), the account's state starts clean, mode "Editar".
    void CargarCuenta(const QString& mesa, std::vector<LineaCuenta> lineas);
    // A stored line of the bill as an account line, marked as sent.
    static LineaCuenta LineaGuardada(const RegLineaFactura& l);

    // Everything back to a new, empty order.
    void NuevoPedido();

    // Whether this account is charged its service (or delivery charge): a stored account and a
    // delivery always are; a counter sale only when "Propina Mostrador" is on. The totals shown
    // and the payment both ask here, so what is shown is what is charged and stored.
    bool CobraServicio() const;
    // "Propina Mostrador", kept as the text of a yes/no: counter sales may carry a tip.
    static bool PropinaMostrador();

    // The screen's members the totals read.
    Moneda DescuentoNivelCuenta;          // approved or payment-means discount
    double PorcentajeServicioCuenta = 0;  // fraction
    bool ModoDomicilio = false;
    QString ModoPantalla;                 // "Facturar" or "Editar"
    double CantidadProducto = 0;
    int IndiceProducto = 0;
    std::vector<clsAcompanamientos> Acompanamientos;
    // Salon mode asks for the stylist of each new line; the screen installs its picker.
    std::function<QString()> ElegirEstilista;
    // The products with variable recipe parts and the options dialog (group, product code).
    std::vector<RegRecetaVariable> RecetasVariables;
    std::function<OpcionAcompanamiento(const QString& variable, const QString& producto)> PedirOpcion;

private:
    LineaCuenta NuevaLinea(const ProductoVenta& p) const;
    PoliticaTotales politica_;
    clsConnAdmin& c_;
    EstadoCuenta estado_;
    ModeloCuenta modelo_;
    MotorTotales motor_;
    std::vector<ImpuestoConfigurado> impuestos_;
    ResultadoTotales totales_;
    std::unique_ptr<DescuentosCuenta> descuentos_;
    // A held account keeps the accompaniments chosen for its lines with them.
    struct CuentaEspera {
        std::vector<LineaCuenta> lineas;
        std::vector<clsAcompanamientos> acompanamientos;
    };
    std::array<std::optional<CuentaEspera>, kCuentasEspera> espera_;
};
