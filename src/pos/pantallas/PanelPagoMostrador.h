// The payment panel of the counter and table order screen: the buttons of the payment means,
// the bill, tip and total grid, the amount box and its keypad, the pay-all and pay-part
// buttons, the courtesy concepts, the locator, the payments taken so far, the reservations'
// deposits and the strip of cash notes. What the payment does to the account is the engine's.
#pragma once
#include "DisposicionMostrador.h"
#include "LogicaPedidoMostrador.h"

#include <QWidget>

#include <array>
#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class ControlListaReservas;
class TecladoMonto;

class PanelPagoMostrador : public QWidget {
    Q_OBJECT
public:
    // The names the amount received and the tip boxes give in their refusals.
    static inline const QString kCampoPago = QStringLiteral("Valor Recibido");
    static inline const QString kCampoPropina = QStringLiteral("Propina");
    // What the panel needs of the screen around it.
    struct Pantalla {
        std::function<void()> RefrescarTotales;
        std::function<void()> NuevoPedido;
        std::function<void(bool visible)> MostrarCatalogo;
        // A key of the means box that is a shortcut of the screen.
        std::function<void(int tecla)> TeclaAtajo;
        // The screen's parts the open panel covers (opening, then preparing for a means).
        std::function<void()> AlAbrir, AlPreparar;
        std::function<void()> OcultarTituloCategoria;
        // Where the panel goes, open or closed.
        std::function<QRect(bool abierto)> Lugar;
        // The diners typed for the account.
        std::function<QString()> Comensales;
        // The right edge of the account grid: the panel stands beside it while lines are paid apart.
        std::function<int()> BordeCuenta;
        // The arrow keys leave the pay-all button for the account grid.
        std::function<void()> EnfocarCuenta;
    };

    // `pantalla` names the screen whose error boundary runs the panel's actions; the notes'
    // strip is a child of `padre` too, below the panel.
    PanelPagoMostrador(const QString& pantalla, LogicaPedidoMostrador& logica, Pantalla p, QWidget* padre);

    // The strip of cash notes (with the quantity box of the last line at its right).
    QWidget* Billetes() const { return frmBilletes; }
    QLineEdit* CajaCantidad() const { return Text2; }
    void UbicarBilletes(const QRect& lugar);
    // The courtesy concepts offered, none chosen.
    void CargarCortesias(const QStringList& conceptos);
    // Everything of the last payment forgotten (a new order).
    void Reiniciar();
    // Both the panel and the notes hidden (the account enlarged).
    void Ocultar();
    // Runs an action of the screen on the payment as it stands: when it fails before its bill
    // closed, what it had taken (the amount box, a note tapped, the rows, the split payment) is
    // put back, so the retry the error boundary offers pays with what was handed over once.
    // Every action that may reach the payment runs in it.
    void ConEntrada(const std::function<void()>& accion);

    // --- The panel's routines (the screen forwards its own to these)
    void CargarBotonesMediosPago();
    void LayoutPanelPago(bool abierto);
    void RelayoutMediosPago();
    // The mark (the means Enter and the marked button pay with) on the means of that name, when
    // the user has it; otherwise the mark stays where it is.
    void MarcarMedio(const QString& nombre);
    void MostrarPanelPago();
    void PrepararPanelPago();
    void ActualizarSaldoPago();
    void SeleccionarMedioPagoTeclado();
    void ResaltarBillete();
    void FacturarCuenta();
    void PagarConPrepago();
    bool RevisarLocalizador();
    void ConfirmarPago();
    void TomarLineaFraccion(int fila);
    void ReiniciarFraccion();
    void ResumenPago(QLineEdit* caja, QTableWidget* grilla);
    void UbicarEditorGrilla(QLineEdit* caja, QTableWidget* grilla, int tecla);

    // --- Handlers
    void BtnMedioPago_Click(int i);
    void cmdPagoTotal_Click();
    void cmdPagoParcial_Click();
    void TxtPago_Enter();
    void cmdBilletesPivote_Click();
    void Image1_Pulsar(int i);
    void Image1_MouseMove(int i);
    void FlexPago_Click(int fila);
    // The tip (or total) being edited is taken; false when the box refused it.
    bool txtPivotePropina_Enter();
    void CmboCortesia_Click(int i);
    void ctrListaReservas_Click(Moneda deposito);
    void txtDesplazamientoMediosPago_KeyDown(int tecla);
    void TxtMoneda_KeyDown(int tecla);
    void cmdPagoTotal_KeyDown(int tecla);
    void FlexMultipago_GotFocus();
    void TxtPago_KeyPress(int tecla);

signals:
    // The "x" of the panel (the screen asks before throwing the sale away).
    void CerrarPulsado();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The amount typed in the box, taken: nothing to take, refused (and told), registered, or
    // covering the account (and on to its confirmation).
    enum class Monto { Sin, Rechazado, Tomado, Cubre };
    Monto TomarMonto();
    // True while nothing of the sale is stored: a new sale, or one a locator named whose lines
    // are not written yet.
    bool SinGuardar() const;
    void Construir();
    bool Pulsar(const QString& accion, const std::function<void()>& f);
    QPushButton* Boton(QWidget* padre, const QString& nombre, const QString& caption);
    QPushButton* BotonAccion(const QString& nombre, const QString& caption, void (PanelPagoMostrador::*metodo)());
    QLabel* Rotulo(QWidget* padre, const QString& nombre, const QString& caption = {});
    void TeclaPagoKeypad(const QVariant& k);

    QString pantalla_;
    LogicaPedidoMostrador& logica_;
    CuentaEnCurso& cuenta_;
    CobroCuenta& cobro_;
    FacturacionCuenta& facturacion_;
    Pantalla p_;
    // The locator this sale took. It names the sale only once its lines are stored: until then
    // another station may take the number, so it is checked again at each step.
    QString localizador_;

    QWidget *frmMediosPago = nullptr, *FrameEstadosPago = nullptr, *FrmPago = nullptr, *FrmMultipago = nullptr,
            *frmLocalizador = nullptr, *frmBilletes = nullptr;
    std::vector<QWidget*> BtnMedioPago;
    QPushButton *BtnCerrarPanel = nullptr, *cmdPagoTotal = nullptr, *cmdPagoParcial = nullptr, *cmdBilletesPivote = nullptr;
    QLineEdit *TxtPago = nullptr, *txtLocalizador = nullptr, *txtPivotePropina = nullptr, *txtDesplazamientoMediosPago = nullptr,
              *TxtMoneda = nullptr, *Text2 = nullptr;
    TecladoMonto* xcKeypadPago = nullptr;
    QTableWidget *FlexMultipago = nullptr, *FlexPago = nullptr;
    QLabel *LblMpago = nullptr, *LblModoEd = nullptr, *LblXPagar = nullptr, *LblPagoFracion = nullptr;
    QComboBox* CmboCortesia = nullptr;
    ControlListaReservas* ctrListaReservas = nullptr;
    std::array<QLabel*, LogicaPedidoMostrador::kBilletes> Image1{};
    IconosDeFotos fotos_;
};
