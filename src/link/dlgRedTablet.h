// The address tablets type to reach this station's web application: this computer's network
// address followed by ":8080". Opened from the start screen's first picture button.
#pragma once
#include <QDialog>
#include <QHostAddress>
#include <QList>
#include <vector>

class QLabel;

// One network adapter as the platform lists it.
struct InterfazRed {
    bool activa = false;
    bool bucleLocal = false;
    QList<QHostAddress> direcciones;
};

// The adapters of this computer, in the platform's order.
std::vector<InterfazRed> InterfacesRedEquipo();
// The address the platform reports as the local one: the first IPv4 address of the first
// active adapter that is not the loopback; "127.0.0.1" when there is none.
QString DireccionLocal(const std::vector<InterfazRed>& interfaces);
// What the dialog shows for an address.
QString TextoDireccionTablet(const QString& direccion);

class dlgRedTablet : public QDialog {
    Q_OBJECT
public:
    // The computer's adapters unless a test gives others; read once, when the dialog loads.
    explicit dlgRedTablet(QWidget* parent = nullptr, const std::vector<InterfazRed>* interfaces = nullptr);
    QString Direccion() const;

private:
    QLabel* Label;
    QLabel* lblIp;
};
