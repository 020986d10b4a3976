// The cash hand-over screen "Inventario de Valores en Efectivo": the cash in the till counted
// note by note and coin by coin, then recorded as the first hand-over of the day, a hand-over
// approved by another user's key, or a final hand-over; it also prints the partial reports and
// opens the hand-over history.
#pragma once
#include "LogicaEntregaCaja.h"

#include <QDialog>
#include <array>
#include <functional>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class xcKeypad;

class FrmEntregaDCaja : public QDialog {
    Q_OBJECT
public:
    // What the program does after an approved or final hand-over; none installed (the
    // default): the session ends and the next user logs in on the start screen.
    static void InstalarSalida(std::function<void()> salida);

    explicit FrmEntregaDCaja(QWidget* parent = nullptr);

    const LogicaEntregaCaja& Logica() const { return logica_; }
    bool IngresandoCantidad() const { return ingresandoCantidad_; }

    void cmdRegistrar_Click();
    void cmdRegistroFinal_Click();
    void cmdParcial_Click();
    void cmdHistorialEntregas_Click();
    // A click on a picture: it becomes the chosen one and its count is asked.
    void Image1_Click(int indice);
    // A click on the chosen denomination's button while its count is typed registers the count.
    void Command1_Click();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Accion(const QString& nombre, const std::function<void()>& f);
    void ConstruirPantalla();
    void InicializarPantalla();
    void ResaltarDenominacion();
    void AbrirCantidad();
    // Takes the typed count for the chosen denomination; false when it was refused (and told).
    bool AgregarDenominacion();
    // The count still being typed, taken before a record; false when it was refused.
    bool TomarCantidadPendiente();
    void MostrarDenominaciones();
    void TeclaPad(const QVariant& tecla);
    // Records the hand-over as one transaction, then prints its control ticket; false when
    // nothing was recorded.
    bool GuardarEntrega(const QString& aprueba, bool primera);
    void Terminar(const QString& aprobador);

    LogicaEntregaCaja logica_;
    Moneda diferencia_;  // of the hand-over just recorded
    ModeloConteo* modelo_;
    bool ingresandoCantidad_ = false;

    QFrame *Frame1, *FrameCantidad;
    std::array<QPushButton*, 10> Image1{};
    QPushButton* Command1;
    QLabel *Label1, *lblTotalRegistrado, *Label3, *Label4;
    QLabel* lblEntregaGuardada;
    QLineEdit *Text1, *txtObservaciones;
    xcKeypad* Teclado;
    QTableView* MSHFlexGrid1;
    QPushButton *cmdRegistrar, *cmdRegistroFinal, *cmdParcial, *cmdHistorialEntregas, *cmdCerrar;
};
