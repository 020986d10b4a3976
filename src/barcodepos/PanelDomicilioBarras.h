// The deliveries of the bar-code screen: the customer chosen for the sale in hand with its
// register button, the list of pending deliveries with their times and the departure button,
// and the customer of the delivery account on screen. The screen decides; this panel shows.
#pragma once
#include <QWidget>

#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
struct FilaDomicilio;
struct RegTercero;

class PanelDomicilioBarras : public QWidget {
    Q_OBJECT
public:
    explicit PanelDomicilioBarras(QWidget* padre);

    // The customer chosen for the sale in hand, before the delivery is registered.
    void MostrarElegido(const QString& nombre, const QString& telefono, const QString& direccion);
    void OcultarElegido();
    void LimpiarElegido();
    void MostrarRegistrar(bool visible);
    // The pending deliveries, a departed one in red; the list shows once one is pending.
    void CargarLista(const std::vector<FilaDomicilio>& filas);
    // The number of the delivery selected in the list; 0 when none is.
    int NumeroSeleccionado() const;
    // The customer of the delivery account on screen; hidden for an empty record.
    void MostrarCliente(const RegTercero& t);

signals:
    void RegistrarPulsado();
    void DomicilioPulsado(int numero);
    void SalidaPulsada();

private:
    QGroupBox* FrameDomicilio = nullptr;
    QLabel *LabelNombre = nullptr, *LabelTelefono = nullptr, *LabelDireccion = nullptr;
    QPushButton* CmdRegisDomis = nullptr;
    QGroupBox* FrmDomicilio = nullptr;
    QTableWidget* msgListaDomicilios = nullptr;
    QGroupBox* FrameDatosDomicilio = nullptr;
    QLabel *LabelNombreClienteDomicilio = nullptr, *LabelDireccionClienteDomicilio = nullptr,
           *LabelTelefonoClienteDomicilio = nullptr;
    QLineEdit* TextDetalleDomicilio = nullptr;
};
