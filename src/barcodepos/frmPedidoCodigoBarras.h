// The bar-code order screen "Pedido por codigo": a counter sale built by scanning, typing a
// code, searching a name or weighing on the serial scale, paid with the user's payment means
// and billed. The widgets only show LogicaPedidoCodigoBarras and forward the cashier's actions.
#pragma once
#include "LogicaPedidoCodigoBarras.h"
#include "PanelCuentaBarras.h"
#include "PanelEntradaBarras.h"
#include "PanelPagoBarras.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class ControlListaReservas;
class QAbstractButton;
class QToolButton;
class clasBackGround;
class PuertoBascula;
class PanelDomicilioBarras;
class QComboBox;
class QFrame;
class QGridLayout;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTableWidget;
class TextSearch;
class TecladoMonto;
class xcKeypad;

class frmPedidoCodigoBarras : public QWidget {
    Q_OBJECT
public:
    // The names the discount and tip boxes give in their refusals.
    static inline const QString kCampoDescuento = QStringLiteral("Valor descuento");
    static inline const QString kCampoPropina = PanelPagoBarras::kCampoPropina;
    explicit frmPedidoCodigoBarras(QWidget* parent = nullptr);
    ~frmPedidoCodigoBarras() override;

    // The quick product editor, installed by the catalogue's screens: it opens with the code
    // filled in ("" from the new-product button) and answers the product code saved (0 none).
    using EditorProducto = std::function<qint64(QWidget* padre, const QString& codigo)>;
    static void InstalarEditorProducto(EditorProducto editor);
    // The cash office, installed by its screen; the side button opens it modally.
    static void InstalarCaja(std::function<void(QWidget* padre)> caja);

    LogicaPedidoCodigoBarras& Logica() { return logica_; }
    PuertoBascula* Bascula() { return entrada_->Bascula(); }

    void ReiniciarPantalla();
    // The name search lists the catalogue as it was at the change counter last read; a change
    // made since by any station or road reloads it. One read of the counter otherwise.
    void NombresAlDia() { entrada_->NombresAlDia(); }
    // A key of the payment-means handle: shortcuts, arrows over the means, Enter clicks.
    void AtajoTeclado(int tecla);

    // The cash notes: the highlighted one (-1 none yet) and the note button laid over it.
    int BilleteSeleccionado() const { return pago_->BilleteSeleccionado(); }
    void SeleccionarBillete(int indice) { pago_->SeleccionarBillete(indice); }
    void ResaltarBillete() { pago_->ResaltarBillete(); }
    // An arrow key of the cash-note handle.
    void TeclaMoneda(int tecla) { pago_->TeclaMoneda(tecla); }

    // The picture of a payment means as its button shows it: drawn on a strip as wide as the
    // button and half as high, scaled to fit with a margin, centred. Null when the picture
    // does not fit the strip.
    static QPixmap ImagenMedioPago(const QImage& imagen, QSize boton, const QColor& fondo) {
        return PanelPagoBarras::ImagenMedioPago(imagen, boton, fondo);
    }
    static constexpr int kMargenImagenMedio = PanelPagoBarras::kMargenImagenMedio;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The dialogs the account engine asks through.
    void InstalarDialogos();
    void Construir();
    QWidget* ConstruirOperaciones();
    void ConstruirDescuento();
    QWidget* ConstruirDomicilio();


    // Showing the logic's state.
    void Refrescar();
    void CargarCuentasEspera();
    void AplicarPermisos();
    void CargarListaDomicilios();

    // Actions.
    void BotonCantidad();
    void ElegirDomicilio();
    void RegistrarDomicilio();
    void MarcarSalida();
    void AbrirDescuento();
    void AprobarDescuento();
    void PorcentajeDescuento(int porcentaje);
    void HoraFeliz();
    void CerrarDescuento();
    void AbrirCajon();
    void AbrirCaja();
    void ImprimirCuenta();
    void VerCuentasAbiertas();
    void TeclaComensales(const QVariant& tecla);
    void ConfirmarComensales();
    bool FiltroComensales(QKeyEvent* k);
    void MostrarCuentasPendientes();
    void MostrarClienteDomicilio();
    void PrepararPanelPago();
    QWidget* ConstruirPersonas();

    LogicaPedidoCodigoBarras logica_;
    bool primeraActivacion_ = true;

    // Operation column.
    QFrame* FrameOperaciones = nullptr;
    QFrame* Frame2 = nullptr;  // holds Command4
    QPushButton *BotonCantidad_ = nullptr, *BotonDomicilios = nullptr, *BotonDescuentos = nullptr, *BotonAbrirCajon = nullptr,
                *BtnCaja = nullptr, *ButtonImprimirCuenta = nullptr, *CommandReiniciar = nullptr, *CmdEspera = nullptr,
                *Command4 = nullptr;
    QLineEdit* txtDesplazamientoMediosPago = nullptr;
    QWidget* FrmEspera = nullptr;
    // Entry and scale.
    PanelEntradaBarras* entrada_ = nullptr;
    // Account (the grid and totals are the panel's).
    PanelCuentaBarras* cuenta_ = nullptr;
    QTableView* msgProductosCuenta = nullptr;
    QTableWidget* TablaTotalesCuenta = nullptr;
    // Payment.
    PanelPagoBarras* pago_ = nullptr;
    // Number of persons.
    QGroupBox* TxtPersonas = nullptr;
    QLineEdit* TxtComensales = nullptr;
    xcKeypad* xcKeypadPersonas = nullptr;
    // Discount and delivery panels.
    QFrame* PicDescuento = nullptr;
    QLineEdit *TxtVrDescuento = nullptr, *TxtConvenio = nullptr;
    QPushButton *Command8 = nullptr, *Label3 = nullptr;
    PanelDomicilioBarras* domicilio_ = nullptr;
};
