// The tables and deliveries of the order screen: the table map with its zones, the pending
// counter accounts, the pending deliveries with their departure and note, the customer of the
// delivery in hand and the diners asked before a table's first order. The state lives in the
// screen's logic; what the panel needs of the screen comes through its callbacks.
#pragma once
#include <QTabWidget>

#include <functional>

class LogicaPedidoMostrador;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TableroMesas;
class xcKeypad;

class PanelMesasMostrador : public QTabWidget {
    Q_OBJECT
public:
    // What the panel asks of the screen around it.
    struct Pantalla {
        std::function<void()> NuevoPedido, CargarCuenta;
        std::function<void(const QString& mesa, const QString& comensales)> EnviarA;
        std::function<void(bool visible)> MostrarCatalogo;
        // The map came up: the customer's frame stays over it.
        std::function<void()> MapaMostrado;
        // A table was tapped: the account's own buttons go; `editar` hides the payment too.
        std::function<void(bool editar)> MesaElegida;
        // The diners are asked: the payment panel leaves the place to their box.
        std::function<void()> OcultarPago;
        // The transfer hint under the pointer goes once lines moved.
        std::function<void()> OcultarPista;
        // The pointer is over a table button.
        std::function<void(QPushButton* mesa)> PunteroSobreMesa;
        // Before another account replaces the one in hand: false keeps it (its unsent lines).
        std::function<bool()> ConfirmarDescarte;
        // The delivery person chosen for `labor`; empty when none.
        std::function<QString(const QString& labor)> Empleado;
    };

    // `pantalla` names the screen whose error boundary runs the panel's actions; the diners'
    // box is laid over `padre` as the map is.
    PanelMesasMostrador(const QString& pantalla, LogicaPedidoMostrador& logica, Pantalla pantallaCallbacks, QWidget* padre);

    // The map with the open tables marked, the pending lists refreshed and the catalogue hidden.
    void MostrarMesasPendientes();
    void ListarMostradorPendientes();
    void ListarDomiciliosPendientes();
    void SeleccionarZona(int zona);
    // The map has zones to choose from.
    bool TieneZonas() const;
    // The diners' box sits at `zona` over the screen.
    void UbicarComensales(const QRect& zona);
    void OcultarComensales();
    QString Comensales() const;
    void OcultarMostradorPendientes();
    // The delivery's customer on the deliveries tab, or forgotten.
    void MostrarClienteDomicilio(const QString& nombre, const QString& telefono, const QString& direccion);
    void VaciarCliente();
    void MostrarDetalleDomicilio(const QString& detalle);

    // --- Handlers
    void MatComMesas_Click(const QString& mesa);
    void MatComMesas_SoltarDerecho(const QString& mesa);
    void MatComMesas_MouseUp(const QString& mesa, Qt::MouseButton boton);
    void TxtComensales_Enter();
    void ListaDomicilios_Click(int fila);
    void FlexMostrador_Click(int fila);
    void BtnSalidaDomicilio_Click();
    void TextDetalleDomicilio_KeyPress(const QString& texto);
    void SSTMapaMesas_Click();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Loading another account drops the unsent lines of the one in hand: asked first.
    bool Descartable();
    void Pulsar(const QString& accion, const std::function<void()>& f);
    // The table buttons take the panel's filter and the long press that moves an account.
    void PrepararBotonesMesas();
    void ConstruirMesas();
    void ConstruirDomicilios();
    void ConstruirComensales(QWidget* padre);
    bool EsMesa(QObject* o) const;

    QString pantalla_;
    LogicaPedidoMostrador& logica_;
    Pantalla p_;
    TableroMesas* tablero_ = nullptr;
    QTableWidget *ListaDomicilios = nullptr, *FlexMostrador = nullptr;
    QLabel* Label6 = nullptr;
    QPushButton* BtnSalidaDomicilio = nullptr;
    QLineEdit* TextDetalleDomicilio = nullptr;
    QWidget* FrameDatosDomicilio = nullptr;
    QLabel *LabelNombreClienteDomicilio = nullptr, *LabelTelefonoClienteDomicilio = nullptr, *LabelDireccionClienteDomicilio = nullptr;
    QWidget* TxtPersonas = nullptr;
    QLineEdit* TxtComensales = nullptr;
    xcKeypad* xcKeypadPersonas = nullptr;
};
