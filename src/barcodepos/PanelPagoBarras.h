// The payment of the bar-code screen: the strip of the user's payment means (their pictures
// drawn above their names), what is being paid and with what, the amount received typed on the
// amount pad, the bill, tip and total with the tip editor, the payments taken so far, the
// courtesy concepts, the reservations' deposits, and the strip of cash notes (touched, or walked
// with the arrow keys of their handle) with the quantity box of the last line beside them. What
// a payment does to the account is LogicaPedidoCodigoBarras's; the panel shows it and forwards
// the cashier's keys and touches.
#pragma once
#include "LogicaPedidoCodigoBarras.h"

#include <QFrame>
#include <functional>
#include <vector>

class ControlListaReservas;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;
class QVBoxLayout;
class TecladoMonto;
class clasBackGround;
class xcKeypad;

class PanelPagoBarras : public QFrame {
    Q_OBJECT
public:
    static constexpr int kMargenImagenMedio = 32;
    // The name the tip box gives in its refusals.
    static inline const QString kCampoPropina = QStringLiteral("Propina");
    // What the panel needs of the screen around it.
    struct Pantalla {
        // A new sale: the bill closed, or the panel's "x".
        std::function<void()> Reiniciar;
        // The whole screen shows the logic again.
        std::function<void()> Refrescar;
        // The "K" key of the amount box: to the keyboard handle of the means.
        std::function<void()> EnfocarManejador;
        // The quantity box's Enter gives the account grid back.
        std::function<void()> HabilitarCuenta;
    };

    // `pantalla` names the screen whose error boundary runs the panel's actions; the notes' strip
    // and the tip editor are children of `padre` too.
    PanelPagoBarras(const QString& pantalla, LogicaPedidoCodigoBarras& logica, Pantalla p, QWidget* padre);

    // The strip of cash notes, laid out by the screen below the panel.
    QWidget* Billetes() const { return frmBilletes; }

    // Everything of the last payment forgotten (a new sale): the boxes, the summary, the tip
    // editor, the courtesy concepts and the user's means as they are now.
    void Reiniciar();
    // The summary starts empty: the payment fills it once a means is chosen.
    void VaciarResumen();
    // The panel and the notes shown with something to pay and the right to close it.
    void Refrescar(bool porPagar);
    // The payment as the logic holds it: what shows of it, its summary and its rows.
    void RefrescarPago();
    // The amount box takes the keys, when it shows: false when it does not.
    bool EnfocarMonto();

    // The means: the keyboard's highlight moved by an arrow, the highlighted one chosen, and
    // the highlight gone when the handle loses the keyboard.
    void MoverMedio(int tecla);
    void ElegirMedioResaltado() { ClickMedio(seleccionMedio_); }
    void QuitarResalte();

    // The cash notes: the highlighted one (-1 none yet) and the note button laid over it.
    int BilleteSeleccionado() const { return billeteSeleccionado_; }
    void SeleccionarBillete(int indice);
    void ResaltarBillete();
    // An arrow key of the cash-note handle.
    void TeclaMoneda(int tecla);

    static QPixmap ImagenMedioPago(const QImage& imagen, QSize boton, const QColor& fondo);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void ConstruirMedios(QVBoxLayout* v);
    QLayout* ConstruirEstado();
    QWidget* ConstruirRecibido();
    QLayout* ConstruirListas();
    void ConstruirBilletes(QWidget* padre);
    void ConstruirCajasBilletes(QGridLayout* g);
    void ConstruirPropina(QWidget* padre);
    void Conectar(QPushButton* b, const QString& nombre, void (PanelPagoBarras::*m)());

    void CargarBotonesMediosPago();
    void PintarMediosPago();
    void RefrescarEstado(bool pagando, bool cortesia);
    void RefrescarFilas(bool pagando);
    bool FiltroTeclas(QObject* o, QKeyEvent* k);

    void TrasPago(LogicaPedidoCodigoBarras::Pago p);
    void ClickMedio(int indice);
    void EnterPago();
    void TeclaPago(const QVariant& tecla);
    void ClickBillete(int indice);
    void PagoTotal();
    void OfertaPropina();
    void ElegirCortesia(int indice);
    void ClickReserva();
    void OpcionPago(bool conServicio);
    void AbrirPropina();
    void AplicarPropina();
    void TeclaPropina(const QVariant& tecla);
    void RegistrarPropina();
    void CantidadBilletes();

    QString pantalla_;
    LogicaPedidoCodigoBarras& logica_;
    Pantalla p_;
    int seleccionMedio_ = 0;
    std::vector<std::vector<int>> mapaMedios_;
    int billeteSeleccionado_ = -1;

    QWidget* FrameMediosPago = nullptr;
    QGridLayout* rejillaMedios_ = nullptr;
    std::vector<QToolButton*> BtnMedioPago;
    QLabel* Picture1 = nullptr;  // never shown: the drawing surface of the means pictures
    clasBackGround* FondoBotones = nullptr;
    QPushButton* BtnCerrarPanel = nullptr;
    QFrame* FrameEstadosPago = nullptr;
    QLabel *LblMpago = nullptr, *LblPagoFracion = nullptr, *LblXPagar = nullptr, *LblModoEd = nullptr;
    QPushButton *cmdPagoTotal = nullptr, *Command10 = nullptr, *CommandPagoPropinaModificada = nullptr;
    QGroupBox *FramePago = nullptr, *FrmMultipago = nullptr, *FrmPago = nullptr, *Frame4 = nullptr;
    QPushButton *OptPago0 = nullptr, *OptPago1 = nullptr;
    QLineEdit* TxtPago = nullptr;
    TecladoMonto* xcKeypadPago = nullptr;
    QTableWidget *FlexMultipago = nullptr, *FlexPago = nullptr;
    QComboBox* CmboCortesia = nullptr;
    ControlListaReservas* ListaReservas = nullptr;
    QLineEdit* TxtMp = nullptr;  // kept for the layout; it has no behaviour
    QFrame* frmBilletes = nullptr;
    std::vector<QPushButton*> Image1;
    QPushButton* Command6 = nullptr;
    QLineEdit *Text2 = nullptr, *TxtMoneda = nullptr;
    QFrame* PanelPropina = nullptr;
    QLineEdit* TextPivotePropina = nullptr;
};
