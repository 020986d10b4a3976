// The counter and table order screen ("REGISTRO DE PEDIDOS"): product groups, categories and
// products on touch buttons, the account grid with its totals, sending the order to the
// preparation areas, the payment panel with its means, cash notes and tip, billing, held
// accounts, deliveries, the table map, discounts and the message to a printer. The account
// itself (lines, totals, sending, payment, billing) is the account engine's; this is a thin
// widget over it.
#pragma once
#include "LogicaPedidoMostrador.h"

#include "pos/ReglasPantalla.h"

#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class PanelMensajeImpresora;
class PanelDescuentos;
class PanelClienteCuenta;
class PanelPagoMostrador;
class PanelMesasMostrador;
class PanelCatalogoMostrador;
class PanelCuentaMostrador;

// Told when "A la Mesa" is tapped for a sale discounted at the counter.
inline const QString kVentaSoloMostrador = QStringLiteral(
    "Esta venta tiene un descuento dado en caja: se cobra en el mostrador. Quite el descuento para enviarla a una mesa.");

class frmPedidoMostrador : public QWidget {
    Q_OBJECT
public:
    explicit frmPedidoMostrador(QWidget* parent = nullptr);
    ~frmPedidoMostrador() override;

    // The option menu opens the screen only for a user of the orders entity.
    static bool PuedeAbrir();
    // The cash office, opened modally by the "Caja" button (installed at start-up).
    static void InstalarCaja(std::function<void(QWidget* padre)> caja);

    // The dialogs the screen opens; each has the program's dialog by default and tests put
    // their own in its place.
    struct ClienteElegido {
        int id = 0;
        QString nombre, telefono, direccion;
    };
    struct Dialogos {
        std::function<ClienteElegido()> Domicilios;        // delivery customer
        std::function<ClienteElegido()> AsignarCliente;    // customer of the account (direccion: e-mail)
        std::function<QString()> MedioPagoDomicilio;       // means the delivery will be paid with
        std::function<QString()> MedioPreCuenta;           // means printed on the pre-bill; "" none
        std::function<int(const QString& accesos)> Empleado;  // id; its name in EmpleadoNombre
        std::function<QString(const QString& producto, const QString& categoria)> Detalle;
        std::function<OpcionAcompanamiento(const QString& variable, const QString& producto)> Opcion;
        std::function<QString(const QString& inicial)> Teclado;
        std::function<int()> ClienteFactura;
        std::function<std::pair<int, Moneda>(Moneda propina)> ClienteCredito;
        std::function<QString(Moneda valor)> Prepago;
        std::function<double(double inicial)> Cantidad;    // quantity button; 0 cancels
    };
    Dialogos dialogos;
    QString EmpleadoNombre;

    // The account in hand and the screen's state: what tests and the rest of the system read.
    LogicaPedidoMostrador& Logica() { return logica_; }

    // --- Routines of the screen
    void Form_Load();
    void CargarCategoriasGrupo(const QString& grupo);
    void CargarProductosCategoria(const QString& categoria);
    void CargarBotonesProductos();
    void MoverSeleccionProducto(int tecla);
    void MarcarProductoSeleccionado();
    void NuevoPedido();
    void AplicarPermisos();
    void TeclaAtajo(int tecla);
    void AnchoColumnasCuenta();
    void AjustarGrillaCuenta();
    void CalcularTotalesCuenta();
    void CargarCuenta();
    void RegistrarPedido();
    void PreferenciasAutomaticas();
    void CargarAcompanamientos();
    void CargarBotonesMediosPago();
    void MostrarPanelPago();
    void PrepararPanelPago();
    void ActualizarSaldoPago();
    void SeleccionarMedioPagoTeclado();
    void ResaltarBillete();
    void FacturarCuenta();
    void PagarConPrepago();
    void ImprimirCuenta();
    void MostrarMesasPendientes();
    void ListarMostradorPendientes();
    void ListarDomiciliosPendientes();
    void SeleccionarZona(int zona);
    void OcultarVentasMesa();
    // Turns the account in hand into a courtesy with the chosen concept (billing does it for a
    // courtesy payment).
    void ConvertirCuentaCortesia();
    // The table's open lines read straight from the stored orders, as the account in hand.
    void CargarCuentaMesa(int mesa);
    // The payment summary in a three-row grid: the box's amount into the current cell, the
    // third row telling the change to give back or the balance still owed.
    void ResumenPago(QLineEdit* caja, QTableWidget* grilla);
    // An edit box kept over a two-row grid: the up and down arrows walk between the rows.
    void UbicarEditorGrilla(QLineEdit* caja, QTableWidget* grilla, int tecla);
    // The blue shaded background of the product buttons.
    void PintarFondoProductos();

    // --- Handlers (the user's actions)
    void ButtonCategoria_Click(int i);
    void ButtonProducto_Click(int i);
    void cmdGrupos_Click(int i);
    void BtnMedioPago_Click(int i);
    void cmdPagoTotal_Click();
    void cmdPagoParcial_Click();
    void TxtPago_Enter();
    void cmdBilletesPivote_Click();
    void Image1_Pulsar(int i);
    void FlexPago_Click(int fila);
    // The tip (row 1) or total (row 2) typed in the payment grid's editor is taken.
    void txtPivotePropina_Enter();
    void CmboCortesia_Click(int i);
    void FlexMostrador_Click(int fila);
    void ButtonImprimirCuenta_Click();
    void ctrListaReservas_Click(Moneda deposito);
    void BotonDomicilios_Click();
    void CmdRegisDomis_Click();
    void ListaDomicilios_Click(int fila);
    void BtnSalidaDomicilio_Click();
    void cmdAsignarCliente_Click();
    void CmdEspera_Click();
    void CmdEsp_Click(int i);
    void MatComMesas_Click(const QString& mesa);
    void MatComMesas_SoltarDerecho(const QString& mesa);
    void cmdEditarMesas_Click();
    void BotonVentasMesa_Click();
    void cmdTrasladoProducto_Click(int i);
    void TxtComensales_Enter();
    void BotonDescuentos_Click();
    void ButtonDescuento_Click(int i);
    void cmdAprobarDescuento_Click();
    void Command9_Click();
    void mbtnConvenios_Click(int i);
    void cmdHoraFeliz_Click();
    void BotonAbrirCajon_Click();
    void BtnCaja_Click();
    void BotonCantidad_Click();
    void cmdPreferencias_Click();
    void Lblmas_Click();
    void imgMensaje_Click();
    void SSTMapaMesas_Click();
    void msgProductosCuenta_Click(int fila);
    void msgProductosCuenta_DblClick(int fila);
    void msgProductosCuenta_MouseDown(int fila);
    void Text2_Click();
    void Text2_KeyUp(int tecla);
    void TxtOp_Enter();
    void Txtoo1_Enter();
    void FlexPreferencias_Click(int fila);
    void AbrirPreferencias(const QString& clave1, const QString& clave2, QWidget* boton);
    void FlexPreferencias_MouseMove(int fila);
    void Form_Activate();
    void Command4_Click();
    void BtnCerrarPanel_Click();
    void CommandReiniciar_Click();
    void ButtonZona_Click(int i);
    void frmMediosPago_Resize();
    void txtDesplazamientoCategorias_GotFocus();
    void txtDesplazamientoCategorias_LostFocus();
    void txtDesplazamientoCategorias_KeyDown(int tecla);
    void txtDesplazamientoProductos_KeyDown(int tecla);
    void txtDesplazamientoMediosPago_KeyDown(int tecla);
    void TxtMoneda_KeyDown(int tecla);
    void Image1_MouseMove(int i);
    void Picture2_MouseMove();
    void MatComMesas_MouseMove(QPushButton* mesa);
    void cmdPagoTotal_KeyDown(int tecla);
    void FlexMultipago_GotFocus();
    void txtDescuentoRegistroComanda_LostFocus();
    void TxtPago_KeyPress(int tecla);
    void TextDetalleDomicilio_KeyPress(const QString& texto);
    void MatComMesas_MouseUp(const QString& mesa, Qt::MouseButton boton);
    // Held accounts and lines not yet sent live only on this screen: leaving it (its close,
    // the log-out, the main window's close) asks first, naming what would be lost. True to go.
    bool ConfirmarSalida();
    // Before the account in hand is replaced or emptied: true when it holds no unsent line or
    // the user agrees to drop them.
    bool ConfirmarDescarte();
    // The way out of the screen by touch: closes it (asking first when something would be lost).
    void cmdSalir_Click();
    // The screen takes the free area of its screen, its border inside (what maximizing does
    // where a window manager runs).
    void OcuparPantalla();

    // The held accounts as the hidden grids show them: header row and lines, all columns; a
    // free slot has one row or none.
    std::array<QTableWidget*, CuentaEnCurso::kCuentasEspera> FlexEspera{};
    // The options of the account (hidden; emptied with every new order).
    QTableWidget* FlexOpciones = nullptr;
    // A spare box with no keys of its own.
    QLineEdit* TxtMp = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void Construir();
    void ConstruirCuenta();
    void ConstruirOperaciones();
    void ConstruirPago();
    void ConstruirMapa();
    void ConstruirDescuentos();
    void ConstruirMensaje();
    void ConstruirOtros();
    void Form_Resize();
    void LayoutPanelPago(bool abierto);
    void RefrescarEspera();
    // The stored tables' map in mode "Editar", the account's own discount and payment forgotten.
    void EditarMesas();
    void RefrescarTotales();
    void MostrarCatalogo(bool visible);
    void CerrarPanelDescuento(bool vaciar);
    void EnviarA(const QString& mesa, const QString& comensales = {});
    bool Pulsar(const QString& accion, const std::function<void()>& f);
    QPushButton* Boton(QWidget* padre, const QString& nombre, const QString& caption);
    // A button whose click runs `metodo` through the error boundary under "<nombre>_Click".
    QPushButton* BotonAccion(QWidget* padre, const QString& nombre, const QString& caption, void (frmPedidoMostrador::*metodo)());
    QLabel* Rotulo(QWidget* padre, const QString& nombre, const QString& caption = {});

    LogicaPedidoMostrador logica_;
    // The engine the logic owns, by the names the screen's routines use.
    CuentaEnCurso& cuenta_ = logica_.Cuenta();
    EnvioPedido& envio_ = logica_.Envio();
    FacturacionCuenta& facturacion_ = logica_.Facturacion();
    CobroCuenta& cobro_ = logica_.Cobro();

    // Account area
    PanelCuentaMostrador* cuentaPanel_ = nullptr;
    // Catalogue
    PanelCatalogoMostrador* catalogo_ = nullptr;
    // The catalogue's frames, as the rest of the screen shows and hides them.
    QWidget *frmGrupos, *frmCategorias, *frmProductos;
    QLabel* LabelTituloCategoria;
    QLineEdit *txtDesplazamientoCategorias, *txtDesplazamientoProductos;
    // Operations bar
    QWidget* FrameOperaciones;
    QPushButton *CmdEspera, *CommandReiniciar, *cmdEditarMesas, *BotonAbrirCajon, *BotonDescuentos, *BotonVentasMesa,
        *BotonDomicilios, *BotonCantidad, *cmdPendientes, *cmdPreferencias, *cmdAsignarCliente, *ButtonImprimirCuenta, *BtnCaja;
    QPushButton* imgMensaje;
    QPushButton* cmdSalir;
    // Payment panel, and its strip of cash notes the rest of the screen shows and hides
    PanelPagoMostrador* pago_ = nullptr;
    QWidget *frmPrincipalPago = nullptr, *frmBilletes = nullptr;
    // Table map, pending lists and diners
    PanelMesasMostrador* SSTMapaMesas = nullptr;
    QWidget* FrmAdicional;
    // Delivery customer and held accounts
    PanelClienteCuenta* FrmDomicilio = nullptr;
    QWidget* FrmEspera;
    std::array<QPushButton*, CuentaEnCurso::kCuentasEspera> CmdEsp{};
    // Discounts
    PanelDescuentos* descuentos_ = nullptr;
    // Printer message
    PanelMensajeImpresora* mensaje_ = nullptr;
    // The out-of-reach frame of the design
    QWidget* Frame2;
    QPushButton* Command4;
    QWidget* Picture2;
};
