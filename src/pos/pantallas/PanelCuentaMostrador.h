// The account area of the order screen: the account's table label, the grid of its lines, the
// totals under it, the button that enlarges the grid to show the lines' notes, the buttons that
// turn moving lines to another table on and off, the hint over the tables, the notes editor of
// a line, the box of a line's discount and the quantity box of the last line.
//
// The area is no widget of its own: its widgets are the screen's children at the places the
// screen gives them, so the area never covers (nor takes the clicks of) what lies between them,
// such as the way out next to the enlarging button. The account itself is the engine's.
#pragma once
#include <QFont>
#include <QHash>
#include <QObject>
#include <QRect>

#include <array>
#include <functional>

class LogicaPedidoMostrador;
struct RegFactura;
class QEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QTableWidget;
class QWidget;

// The width of the account column, the touch rows of its grid.
inline constexpr int kAnchoGrilla = 345;  // 5175 twips
inline constexpr int kFilaCuenta = 27;    // 400 twips

class PanelCuentaMostrador : public QObject {
    Q_OBJECT
public:
    // The name the line discount box gives in its refusals.
    static inline const QString kCampoDescuento = QStringLiteral("Descuento");
    // What the area asks of the screen around it.
    struct Pantalla {
        // Before the totals show: a payment of chosen lines is forgotten.
        std::function<void()> ReiniciarFraccion;
        // The totals are shown: the screen shows what depends on them (the payment means, the
        // sale to a table).
        std::function<void()> TotalesMostrados;
        // A stored account was loaded: the screen shows its customer and its own buttons.
        std::function<void(const QString& id, const RegFactura& f)> CuentaCargada;
        // The grid was enlarged (true) or brought back (false): the screen hides or shows its
        // parts, and lays itself out again on the way back.
        std::function<void(bool ampliada)> VistaCambiada;
        // A line tapped while the payment panel is open is paid apart.
        std::function<void(int fila)> TomarLineaFraccion;
    };

    // `pantalla` names the screen whose error boundary runs the area's actions; the widgets are
    // children of `padre`.
    PanelCuentaMostrador(const QString& pantalla, LogicaPedidoMostrador& logica, Pantalla p, QWidget* padre);

    // The quantity box (kept in the payment panel's strip of notes) changes the last line.
    void AtenderCantidad(QLineEdit* caja);

    // The grid, for the screen's lists of what a panel disables or hides.
    QTableView* Grilla() const { return msgProductosCuenta; }
    // The grid's selected row; -1 when none.
    int FilaSeleccionada() const;
    // The grid's right edge on the screen.
    int BordeDerecho() const;
    void Enfocar();
    // The enlarging button and the account's label, at the row `yBotones` of the screen.
    void Ubicar(int yBotones);
    // The place of the enlarging button (the way out stands beside it).
    QRect LugarDetalle() const;

    // The enlarging button hidden (a panel over it, a mode without it).
    void OcultarDetalle();
    // The buttons that turn moving lines on and off hidden.
    void OcultarTraslado();
    void OcultarPista();
    // The hint over a table the pointer is on: the account can move there.
    void PistaSobreMesa(QPushButton* mesa);
    // Everything of the last account forgotten (a new order).
    void Vaciar();

    // --- The area's routines (the screen forwards its own to these)
    void AnchoColumnasCuenta();
    void AnchoRotulosTotales();
    void AjustarGrillaCuenta();
    void CalcularTotalesCuenta();
    void RefrescarTotales();
    void CargarCuenta();
    void CargarCuentaMesa(int mesa);

    // --- Handlers
    void Lblmas_Click();
    void msgProductosCuenta_Click(int fila);
    void msgProductosCuenta_DblClick(int fila);
    void msgProductosCuenta_MouseDown(int fila);
    void Text2_Click();
    void Text2_KeyUp(int tecla);
    void TxtOp_Enter();
    void txtDescuentoRegistroComanda_Enter();
    void txtDescuentoRegistroComanda_LostFocus();
    void cmdTrasladoProducto_Click(int i);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Pulsar(const QString& accion, const std::function<void()>& f);
    void AltoFilasDetalle();
    void AnchoDetalle();
    // The width of a text in the totals' font.
    int AnchoTexto(const QString& texto);

    QString pantalla_;
    LogicaPedidoMostrador& logica_;
    Pantalla p_;
    QWidget* padre_;
    // The row of the way out and the enlarging button: the account ends above it.
    int yBotones_ = 0;
    QLabel *LblMesa = nullptr, *Txtoo = nullptr;
    QTableView* msgProductosCuenta = nullptr;
    QTableWidget* msgTotalesCuenta = nullptr;
    QPushButton* Lblmas = nullptr;
    std::array<QPushButton*, 2> cmdTrasladoProducto{};
    QPlainTextEdit* TxtOp = nullptr;
    QLineEdit* txtDescuentoRegistroComanda = nullptr;
    QLineEdit* Text2 = nullptr;
    // The widths measured, for the font they were measured in.
    QFont fuenteAnchos_;
    QHash<QString, int> anchos_;
};
