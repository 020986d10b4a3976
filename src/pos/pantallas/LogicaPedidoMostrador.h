// The counter and table order screen without a display: the account in hand (the engine with
// its lines, totals, sending, payment and billing), the screen's state around it (mode, means
// in use, split payment, catalogue loaded, held and pending accounts), and what the screen
// decides: the catalogue buttons (blocked hours, sold-out and blocked products, font sizes),
// the shortcut keys, the balance captions of the payment panel, cash notes and split payments,
// the locator and diners checks, the captions of the account label and the pending lists, and
// the message to a printer. The widgets show this and forward the user's actions to it.
#pragma once
#include "base/MediosPago.h"
#include "base/ModuleComponentes.h"
#include "base/Moneda.h"
#include "base/RegistrosConfiguracion.h"
#include "catalog/RegistrosCatalogo.h"
#include "base/RegistrosFactura.h"
#include "orders/clsMesa.h"
#include "pos/CobroCuenta.h"
#include "pos/CuentaEnCurso.h"
#include "pos/EnvioPedido.h"
#include "pos/FacturacionCuenta.h"

#include <QImage>
#include <QStringList>
#include <QTime>
#include <optional>
#include <vector>

class clsConnAdmin;

class LogicaPedidoMostrador {
public:
    LogicaPedidoMostrador();
    LogicaPedidoMostrador(const LogicaPedidoMostrador&) = delete;
    LogicaPedidoMostrador& operator=(const LogicaPedidoMostrador&) = delete;

    // ----- The account engine
    CuentaEnCurso& Cuenta() { return cuenta_; }
    CobroCuenta& Cobro() { return cobro_; }
    FacturacionCuenta& Facturacion() { return facturacion_; }
    EnvioPedido& Envio() { return envio_; }
    // The names the rest of the system uses for figures the engine keeps.
    bool ModoDomicilio() const { return cuenta_.ModoDomicilio; }
    Moneda DescuentoCuenta() const { return cuenta_.Totales().DescuentoCuenta; }
    int CantidadGroupones() const { return cuenta_.Totales().CantidadGroupones; }
    int ConsecutivoComanda() const { return envio_.ConsecutivoComanda; }
    std::vector<RegRecetaVariable>& ProductosRecetaVariable() { return cuenta_.RecetasVariables; }
    std::vector<clsAcompanamientos>& ColAcompanamientos() { return cuenta_.Acompanamientos; }
    const QStringList& CategoriasConvenio() { return cuenta_.Descuentos().CategoriasConvenio; }
    // The amounts entered cover the bill.
    bool PagoCubierto() const { return !cobro_.Filas.empty() && cobro_.Saldo() <= Moneda(); }

    // ----- State of the screen (names as the rest of the system knows them)
    QString ModoPantalla, EstadoPago;
    bool CuentaAmpliada = false, PanelPagoAbierto = false, ActivacionPendiente = true, DomicilioRegistrado = false;
    int Mp1 = 0;
    QString Mp1N = medios::kEfectivo, Mp1N2 = medios::kEfectivo, DescripcionMedioPago, EnlacePrepago;
    int IndiceMedioPago = 0;
    Moneda ValorFraccion, PagadoFraccion, ValorBilletes;
    QString IndiceBillete = QStringLiteral("0");
    bool PagoParcialActivo = false;
    int PagoTotalMarcado = 0;
    QString ConceptoCortesia;
    int NumeroFactura = 0;
    int IdClienteCuenta = 0;
    int IdReserva = 0;
    std::vector<RegLineaFactura> LineasTraslado;
    QStringList NombresGrupos, CategoriasGrupo, ProductosAgotados, CategoriasHoraFeliz, ConveniosHoy;
    QString CategoriaActual, NombreBotonPulsado;
    // The group whose categories are shown, and the catalogue's change counter the screen's
    // groups, categories and products were read at (-1 before the first read).
    QString GrupoActual;
    long long VersionCatalogo = -1;
    // The products of the page shown (button i is product i), out of all the category's.
    std::vector<RegProducto> ProductosBotones, ProductosCategoria;
    int PaginaProductos = 0;
    std::vector<RegTresTextos> CategoriasBloqueadas;
    int IndiceCategoria = 0, UltimoBotonProducto = 0, prefiere = 0;
    ModuleComponentes::MapaPosiciones MatrizProductos, MatrizCategorias, MatrizMediosPago;
    // The value of the lines the last send stored; 0 when it stored none.
    Moneda ValorPedido;
    // The open tables of the map, read when the map is shown.
    std::vector<clsMesa> MesasPendientes;
    // A line is being moved to another table (the map's long press or the move buttons).
    bool TrasladoActivo = false;
    // The rows of the pending deliveries and counter accounts as last listed.
    std::vector<QStringList> FilasDomiciliosListadas, FilasMostradorListadas;

    // ----- The account and the payment
    // What billing needs of the screen: the means, the customer (the account's, else the
    // delivery's when its id is a number), the courtesy, the account's discount, the diners typed,
    // the side dishes and the reservation whose deposit was taken.
    DatosCobro Datos(const QString& comensales) const;
    // A payment means chosen by its index: the means in use and its number; the change owed is
    // forgotten.
    void ElegirMedio(int indice, const RegMedioPago& medio, int numero);
    // A new account starts from the first means (cash), whatever the last one was paid with.
    void OlvidarMedio();
    // Where a means of that name stands among the user's means (case aside); -1 for none.
    static int IndiceDeMedio(const std::vector<RegMedioPago>& medios, const QString& nombre);
    // The value a line adds to the split payment, or nothing when it cannot be taken (taken
    // already, the last line left, or its value would pass the account).
    std::optional<Moneda> ValorLineaFraccionable(int fila);
    // The line goes into the split payment, or back out of it; false when nothing is left in it.
    void TomarFraccion(int fila, Moneda valor);
    bool DevolverFraccion(int fila, Moneda valor);
    // The lines of the split payment are forgotten (the account changed under them).
    void ReiniciarFraccion();
    // A cash note pressed: it goes into the fraction being paid when one is open and not yet
    // covered by the payments, else onto `monto` (the amount box's text). Outside a split
    // payment the note is then a cash payment, taken by the payment in hand.
    struct Billete {
        bool Cubierta = false;  // the fraction was covered already: nothing was added
        QString Fraccion;       // the fraction's new caption, when the note went there
        QString Monto;          // the amount box's new text, when the note went there
        bool Pagar = false;     // the amount box is to be taken as paid now
    };
    Billete AgregarBillete(Moneda billete, const QString& monto);

    // The payment as an action found it: what was handed over, the means in use, the notes and
    // the lines of a split payment. An action that fails before its bill closed gives it back,
    // so the retry the user accepts pays with what was handed over once.
    struct EntradaPago {
        CobroCuenta::Entrada Cobro;
        int Mp1 = 0, IndiceMedioPago = 0, PagoTotalMarcado = 0, IdReserva = 0;
        QString Mp1N, Mp1N2, DescripcionMedioPago, ConceptoCortesia, EstadoPago;
        Moneda ValorFraccion, PagadoFraccion, ValorBilletes;
        bool PagoParcialActivo = false;
        std::vector<int> LineasEnFraccion;
    };
    EntradaPago TomarEntradaPago();
    // False, and nothing changed, when a bill closed on the payment since it was taken.
    bool DevolverEntradaPago(const EntradaPago& e);

    // ----- Catalogue, tables, deliveries and held accounts
    // A table of the map has open lines (it is among the open tables last read).
    bool MesaOcupada(const QString& mesa) const;
    // The account of a row of the pending deliveries or counter accounts as last listed (row 0
    // is the header): a delivery's number plus 2000, a counter's plus 1000; nothing for the
    // header or a row past the list.
    std::optional<QString> CuentaDomicilioListada(int fila) const;
    std::optional<QString> CuentaMostradorListada(int fila) const;
    // The lines marked to move go to `destino`: each checked again against the user's rights,
    // its quantity asked when it is not 1 (only a part of the line that exists moves). The list
    // is emptied.
    void TrasladarLineas(const QString& destino);
    // The delivery in hand is stored and sent: its number taken and its lines written in one
    // commit (two stations never share a number), the employee asked before it and the tickets
    // printed after it. The delivery's account, now the one in hand.
    QString RegistrarDomicilio(const QString& medioPago);


    // --- Catalogue buttons
    // Points taken off a button's font for its caption: longest word (0 under 6 letters, 2 under
    // 12, 3 under 15, else 4) plus words (1 for one or two, 2 for three or four, 4 for five, 5 for
    // more) minus 4; negative values make the font larger.
    static int ReduccionTamanoFuente(const QString& caption);
    // Base font size of the product buttons by their number.
    static int FuenteBaseProductos(int n);
    // A category with more products than one panel holds is shown a page at a time, with a
    // button to each neighbouring page (both wrap around): only the buttons of the page are made.
    static constexpr int kProductosPanel = 60;
    struct PaginaCatalogo {
        int pagina = 0, paginas = 1;  // the page shown (brought within range) and how many there are
        int desde = 0, cantidad = 0;  // the products it shows
        bool Paginada() const { return paginas > 1; }
    };
    static PaginaCatalogo Pagina(int productos, int pagina);
    // A category blocked at this hour by a "BLQ " row (category, from hour, to hour): from <= h < to,
    // where hours 0 to 4 count as 24 to 28 (the service day runs past midnight).
    static bool CategoriaBloqueada(const QString& categoria, const std::vector<RegTresTextos>& bloqueadas, const QTime& ahora);
    // The products of a category in catalogue order (category compared ignoring case), a leading
    // two-digit prefix taken off the names, blocked when their code is among `bloqueados`; one
    // empty record when the category has none.
    static std::vector<RegProducto> ProductosDeCategoria(const QString& categoria, const std::vector<RegProducto>& cargados,
                                                  const QStringList& bloqueados);
    static bool ProductoAgotado(qint64 codigo, const QStringList& agotados);

    // What a product button shows and whether it sells.
    struct BotonProducto {
        QString Caption;
        bool Habilitado = true;
    };
    static BotonProducto CaptionProducto(const RegProducto& p, bool categoriaBloqueada, bool agotado);
    // The sale line a product button adds.
    static ProductoVenta Venta(const RegProducto& p);

    // --- Shortcut keys
    enum class Atajo { NuevoPedido, Descuentos, Cantidad, VentasMesa, MedioPagoTeclado, FocoCategorias, Cajon, Domicilios,
                       Acompanamientos };
    // The actions of a key of the screen's navigation boxes, each at most once: a letter that is
    // both a "with lines" and an "always" key runs its action a single time.
    static std::vector<Atajo> TeclaAtajo(int tecla, bool hayLineas, double cantidadPendiente);

    // --- Payment panel
    struct SaldoPago {
        QString cmdPagoTotal;
        bool MostrarParcial = false;
        QString cmdPagoParcial;
        std::optional<int> ModoPagoParcial;  // unset: the button is hidden and the role kept
        bool PagoEnCero = false;             // the amount box is set to "0"
        QString LblXPagar;
    };
    // The captions after a change of the amounts: T the account, P the tip, Q what is paid. A
    // delivery's P is its fee, and the captions name it so.
    static SaldoPago ActualizarSaldoPago(Moneda T, Moneda P, Moneda Q, const QString& Mp1N2, bool decimales, bool domicilio = false);
    // "Grabar el Saldo" caption of a means just chosen.
    static QString CaptionGrabarSaldo(const QString& Mp1N2, Moneda saldo, bool decimales);
    static QString TextoMonto(Moneda m, bool decimales);

    // The cash notes by picture index (0 to 9); 0 for any other index.
    static constexpr int kBilletes = CobroCuenta::kBilletes;
    static Moneda ValorBillete(int indice) { return CobroCuenta::ValorBillete(indice); }
    // The note highlight moved by an arrow key of the note box; `alMonto` when Up leaves the notes
    // for the amount box.
    static int MoverBillete(int actual, int tecla, bool& alMonto);

    // A split payment of selected lines, paid with notes.
    struct Fraccion {
        Moneda Valor, Pagado;
        // Adds a note; false (nothing added) when the fraction was already passed.
        bool Agregar(Moneda billete);
        QString Texto() const;
    };

    // Lines of the account paid apart (a split payment): each line is taken once, and never so
    // that the payments pass the account.
    // A line's value as the whole pesos a fraction takes, halves to the even peso.
    static Moneda ValorFraccionLinea(Moneda valor);
    static bool PuedeFraccionar(int tomadas, int lineas, bool yaTomada, Moneda pagado, Moneda valorLinea, Moneda totalCuenta);
    // "Pago Fraccionado por " and the lines taken so far, in whole pesos.
    static QString TextoFraccionLineas(Moneda valor);

    // --- Checks of typed values
    // A locator names the account a counter sale is billed under: it is read by the one rule of
    // typed numbers (a whole number from 1 within its kind's bound; zeros typed first are the
    // pager's own, "07" is 7) and no account with pending lines may carry it, or billing would
    // close that account's lines with this sale. The message to show, or nothing with the
    // locator in `numero`.
    static std::optional<QString> RevisarLocalizador(const QString& texto, clsConnAdmin& c, long long* numero = nullptr);
    static inline const QString kCampoLocalizador = QStringLiteral("Localizador");
    static inline const QString kCampoCantidad = QStringLiteral("Cantidad");
    // The quantity of a line moved to another account: above 0 and at most the line's quantity.
    static bool CantidadTrasladoValida(double q, double cantidadLinea);
    // The approve button of the discount panel: an amount of 3 characters or more and an
    // agreement name of more than 3.
    static bool MostrarAprobarDescuento(const QString& valor, const QString& convenio);
    // The typed discount amount; nothing when it is no amount above 0.
    static std::optional<Moneda> LeerDescuento(const QString& texto);

    // --- Preferences: the notes offered for a product or a category
    // The notes stored under either key, in alphabetical order.
    static QStringList Preferencias(clsConnAdmin& c, const QString& clave1, const QString& clave2);
    // A new note under `clave`: upper case, at most 50 characters; a blank one is not stored (false).
    static bool AgregarPreferencia(clsConnAdmin& c, const QString& clave, const QString& texto);
    // The note goes from the keys listed; the same text under both keys goes from both.
    static void QuitarPreferencia(clsConnAdmin& c, const QString& texto, const QString& clave1, const QString& clave2);

    // --- Captions and lists
    // The account label: " Domicilio n", "Mostrador n" or " Mesa id".
    static QString CaptionMesa(const QString& mesa);
    // Rows of the pending counter list: hour and counter number; none when there is no account.
    static std::vector<QStringList> FilasMostrador(const std::vector<RegLineaFactura>& pendientes);
    // Rows of the pending deliveries: number, caption, minutes in process, minutes since it left,
    // delivery person; none when there is no delivery.
    static std::vector<QStringList> FilasDomicilios(const std::vector<RegLineaFactura>& pendientes);
    // A row of the deliveries list has left when its departure minutes are above 0.
    static bool DomicilioSalio(const QStringList& fila);
    // The question before leaving the screen: the held accounts (lines of each) and the lines of
    // the sale in hand not yet sent, as the user reads them; empty when nothing would be lost.
    static QString TextoSalidaConPerdida(const std::vector<int>& lineasEspera, int lineasEnCurso);
    // The question of the payment panel's "x": the sale in hand and its lines not yet sent; empty
    // when nothing unsent would be discarded.
    static QString TextoDescartarVenta(int lineasEnCurso);

    // --- Message to a printer
    enum class ResultadoMensaje { SinMensaje, SinDestino, Enviado, NoImpreso };
    // Prints a free message on the printer named by `destino` (the current printer when no
    // installed printer has that name).
    static ResultadoMensaje EnviarMensajeImpresora(const QString& texto, const QString& destino, const QString& usuario);
    // The destinations offered: "Ninguna", the installed printers and the prompt last.
    static QStringList DestinosMensaje();

    // The payment summary: the box's text as it goes into the grid (empty "0"; an amount of four
    // characters or more with digit grouping; anything else as typed), and the third row's label
    // and amount from the first two rows (due, received).
    static QString TextoResumenPago(const QString& caja);
    struct FilaSaldoResumen {
        QString rotulo, monto;
    };
    static FilaSaldoResumen SaldoResumenPago(Moneda fila0, Moneda fila1);
    // The shaded background of a product button: from the second pixel row down, one line a row,
    // its blue falling from 255 by one a line, never below 0.
    static QImage FondoProducto(QSize tamano);
    // The pointer over the picture box hides the transfer hint once an account is open.
    static bool OcultaPistaTraslado(const QString& mesaActual);
    // The hint over another table: holding it moves the account in hand there. Empty while the
    // sale has no account of its own yet ("0", blank, a held list): there is nothing to move.
    static QString PistaTraslado(const QString& mesaActual);


private:
    CuentaEnCurso cuenta_;
    EnvioPedido envio_;
    FacturacionCuenta facturacion_;
    CobroCuenta cobro_;
};
