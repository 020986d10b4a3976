// What the bar-code order screen does, without a display: products by bar code, product code
// or name, quantities and weights of the last line, the scale's reading, deliveries, discounts,
// loading a stored account, the payment with its means, amounts, cash notes and confirmation,
// and billing. The account itself is the shared engine under this screen's policies.
#pragma once
#include "LectorBascula.h"

#include "base/RegTercero.h"

#include "pos/CobroCuenta.h"
#include "pos/CuentaEnCurso.h"
#include "pos/EnvioPedido.h"
#include "pos/FacturacionCuenta.h"
#include "session/PermisosAccion.h"

#include <functional>
#include <map>
#include <vector>

class clsConnAdmin;
struct RegProducto;

// One pending delivery as the list shows it.
struct FilaDomicilio {
    int Numero = 0;          // delivery number, as users see it (NumeroEnSuTipo)
    int MinutosProceso = 0;
    int MinutosSalida = 0;   // 0 while it has not left
    bool Despachado() const { return MinutosSalida > 0; }
};

class LogicaPedidoCodigoBarras {
public:
    explicit LogicaPedidoCodigoBarras(clsConnAdmin& c);
    LogicaPedidoCodigoBarras();

    CuentaEnCurso& Cuenta() { return cuenta_; }
    CobroCuenta& Cobro() { return cobro_; }
    EnvioPedido& Envio() { return envio_; }
    FacturacionCuenta& Facturacion() { return facturacion_; }
    ModeloCuenta& Modelo() { return cuenta_.Modelo(); }
    EstadoCuenta& Estado() { return cuenta_.Estado(); }

    // Rights of the session user the screen tests.
    static bool Puede(const QString& funcion);
    static bool PuedeEntidad(const QString& entidad);
    // The right of a privileged action of this screen, asked when the action runs; false (and
    // the refusal shown) without it.
    static bool Exigir(PermisosAccion::Accion a);
    static bool PuedeAccion(PermisosAccion::Accion a);

    // ----- The account on screen
    // Back to an empty counter sale: no lines, no payment, no means chosen, no delivery
    // customer, nothing to pay. Users who may not register orders work in "Editar".
    void ReiniciarPantalla();
    // The question before the screen closes: the lines on it that were never stored would be
    // lost. "" when nothing would be.
    QString PreguntaSalida();
    // The totals again; the payment starts over from them (the lines changed).
    void CalcularTotalesCuenta();
    double CantidadUltimaLinea() const { return cuenta_.CantidadProducto; }

    // ----- Products
    enum class Entrada { Nada, Agregada, Agrupada, Desconocido };
    // A code typed or scanned: its bar code first, else (digits only) its product code. An
    // unknown code goes to the quick product editor when one is installed.
    Entrada EntradaCodigo(const QString& texto);
    // A product chosen by name (its product code).
    Entrada EntradaNombre(const QVariant& codigo);
    // The quick product editor opened by hand.
    Entrada NuevoProducto();
    Entrada AgregarProductoCuenta(const RegProducto& p);
    // The quick product editor (the code filled in, "" when opened by hand): the product code
    // saved, 0 when nothing was.
    std::function<qint64(const QString& codigoBarras)> RegistrarProducto;
    // The preferences of a new line, written as its note ("" adds nothing).
    std::function<QString(const LineaCuenta& linea)> PedirPreferencias;
    QString UltimoCodigoDesconocido;

    // ----- Quantity and weight of the last line
    // The value is the line's unit price times q rounded to the hundred (halves to even), its
    // tax the part of that value at the line's rate. Refused for q not above 0, for no line and
    // for a line already stored; a quantity or line value beyond the configured bounds is
    // refused with a message.
    bool AplicarCantidad(double q);
    // A typed quantity ("0,435"), read by the one rule: what it refuses is told naming the box
    // ("Cantidad") and changes nothing; a blank text changes nothing either. False unless applied.
    bool AplicarTextoCantidad(const QString& texto);
    static inline const QString kCampoCantidad = QStringLiteral("Cantidad");
    // The amount box of the payment, as its refusals name it.
    static inline const QString kCampoPago = QStringLiteral("Valor Recibido");

    // ----- Number of persons of the account
    // The text of the persons box; every registration of the account carries it (a whole
    // number, anything else counts as none) until it is confirmed or cleared.
    QString Comensales;
    // A typed character is taken only when the box still reads as a whole number of persons.
    static bool AceptaTeclaComensales(const QString& texto, QChar tecla);
    // The persons confirmed: the lines of the stored account on screen not yet sent are
    // registered with them, and the box empties. A sale that has no account number yet is not
    // registered (it would be stored under no account). How many lines were written.
    int RegistrarComensales();
    // The scale: every reading replaces the last; an invalid one leaves no weight and its message.
    void RecibirLectura(const LecturaBascula& l);
    const LecturaBascula& Lectura() const { return lectura_; }
    // "Peso Automatico": only a current weight above 0, on a line of the account. When it
    // weighs nothing, `porque` (when given) says why.
    bool PesoAutomatico(QString* porque = nullptr);

    // ----- Deliveries
    // The customer chosen in the delivery dialog (0 none); false when the user may not take
    // deliveries (the refusal is shown).
    bool ElegirClienteDomicilio(int idCliente);
    // The account registered as the next delivery, number and lines in one commit; the number
    // (2001..2999), 0 when nothing was registered.
    int RegistrarDomicilio();
    std::vector<FilaDomicilio> ListaDomicilios();
    void MarcarSalida(int numero);
    // The customer of the delivery account on screen (an empty record for any other account).
    RegTercero ClienteDomicilioActual();
    // A delivery registered in this run: the list is shown when the screen opens again.
    static bool& DomicilioRegistrado();

    // ----- Discounts
    static const std::vector<int>& PorcentajesDescuento();
    bool DescuentoPorcentaje(Moneda porcentaje, const QString& concepto);
    bool DescuentoValor(Moneda valor, const QString& concepto);
    bool HoraFeliz();

    // ----- Stored accounts
    void CargarCuenta(const QString& mesa);
    QStringList CuentasAbiertas();
    QStringList CuentasEspera();
    bool ImprimirCuenta();

    // ----- Lines
    bool EliminarLinea(int fila);
    // Enter on the grid of a stored account: the notes go back to their order rows, in one
    // transaction; how many rows. Nothing in mode "Facturar" (the lines are not stored yet).
    int GuardarNotas();
    static constexpr int kLargoNota = 240;
    static bool NotaDemasiadoLarga(const QString& nota) { return nota.trimmed().size() > kLargoNota; }

    // ----- Payment
    // SinDerecho: the session user may not close accounts; the usual refusal was shown.
    enum class Pago { Nada, SinMedio, Parcial, Abierta, Facturada, Rechazada, Fallida, SinDerecho };
    // A means button (the highlight button, index = number of means, repeats the last one).
    Pago ElegirMedio(int indice);
    bool MedioHabilitado(int indice) const;
    const RegMedioPago* MedioActual() const;
    // The amount typed and confirmed with Enter, read by the one rule: blank pays nothing, and
    // what the rule refuses is told naming the box and pays nothing.
    Pago RegistrarTextoPago(const QString& texto);
    Pago RegistrarValorPago(Moneda A);
    static Moneda ValorBillete(int indice) { return CobroCuenta::ValorBillete(indice); }
    static constexpr int kBilletes = CobroCuenta::kBilletes;
    // The arrows over the cash notes (bills in the first row, coins in the second): the note
    // highlighted after the key, or kAlPago when the focus goes back to the amount box. With
    // no note highlighted yet (-1) Right starts at the first note and Left at the last.
    static constexpr int kAlPago = -2;
    static int MoverBillete(int indice, int tecla);
    // A cash note: its value plus what was typed and not confirmed becomes a cash line. What was
    // typed is read by the same rule: refused, it is told and the note is not taken.
    Pago Billete(int indice, const QString& textoPendiente = {});
    Pago PagoTotal();
    // The payment option: with or without the service.
    void OpcionPago(bool conServicio);
    // A typed tip replaces the service; "Registrar" confirms the payment with it. A negative
    // tip or one beyond "Valor Maximo" is refused with a message (false).
    bool AplicarPropina(Moneda propina);
    Pago RegistrarPropina();
    Pago Confirmar();
    // The early bill: the surplus over the account is the tip, no change.
    Pago AceptarOfertaPropina();
    // A courtesy under a concept.
    Pago FacturarCortesia(const QString& concepto);
    // A reservation's deposit as a payment line of the means in use.
    Pago PagarReserva(long long idReserva, Moneda deposito);
    Moneda PorPagar() const;
    QString TextoPagoTotal() const;
    QString TextoPorPagar() const;
    bool OfertaPropina() const { return cobro_.HayOfertaPropina(); }
    QString TextoOfertaPropina() const { return cobro_.TextoOfertaPropina(); }

    // Bills the account in hand; the invoice number, 0 when nothing was billed. The screen
    // returns to an empty sale after a bill, so no account is billed twice.
    int Facturar();

    QString EstadoPago;            // "Pagando" while a means is in use
    QString DescripcionMedioPago;  // means last applied
    QString Mp1N;                  // "Efectivo" or "Tarjeta"
    int IndiceMedioPago = 0;
    long long IdReserva = 0;
    QString ConceptoCortesia;
    int UltimaFactura = 0;

private:
    // The payment as an action found it: what was handed over, the means in use and the means
    // closed to it. Every payment action runs on it and gives it back when it fails before its
    // bill closed, so the retry the user accepts pays with what was handed over once.
    struct EntradaPago {
        CobroCuenta::Entrada Cobro;
        QString EstadoPago, DescripcionMedioPago, Mp1N, ConceptoCortesia;
        int IndiceMedioPago = 0;
        long long IdReserva = 0;
        std::vector<bool> Deshabilitados;
    };
    template <class F>
    Pago ConEntrada(F&& f);
    Entrada AgregarLinea(const RegProducto& p);
    static QString Formato(Moneda m);
    void IniciarPagoMedio(bool conPropina);
    Pago Despues(bool facturada);
    ProductoVenta Venta(const RegProducto& p) const;
    double TasaImpuesto(int impx) const;

    clsConnAdmin& c_;
    CuentaEnCurso cuenta_;
    CobroCuenta cobro_{cuenta_.Estado(), CobroCuenta::Modo::FilaPorMonto};
    EnvioPedido envio_;
    FacturacionCuenta facturacion_;
    LecturaBascula lectura_;
    std::map<int, Moneda> precioUnidad_;  // by "Fila": the product's own price, never a rounded value
    std::vector<bool> deshabilitados_;
};
