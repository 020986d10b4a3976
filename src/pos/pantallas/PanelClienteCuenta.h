// The customer of the account on the order screen (a delivery's or one assigned to the
// account): name, phone and address, and the button that registers a delivery not yet sent.
#pragma once
#include <QWidget>

class QLabel;
class QPushButton;

class PanelClienteCuenta : public QWidget {
    Q_OBJECT
public:
    explicit PanelClienteCuenta(QWidget* padre);

    // Shown at the lower right corner of the screen; the register button only when asked.
    void Mostrar(const QString& nombre, const QString& telefono, const QString& direccion, bool registrar);
    // Hidden and emptied; the name line keeps `rotulo` ("Nombre" on a new order).
    void Vaciar(const QString& rotulo = {});

signals:
    void RegistrarPulsado();

private:
    QLabel *LabelNombre = nullptr, *LabelTelefono = nullptr, *LabelDireccion = nullptr;
    QPushButton* CmdRegisDomis = nullptr;
};
