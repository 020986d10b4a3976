/*
 * Finds this computer's IPv4 address on the network and shows it with the port for typing into a
 * tablet. InterfacesRedEquipo copies the adapters into plain records, DireccionLocal picks one
 * address from them, and the dialog displays the result. Keeping the choice apart from the query
 * lets it run on a list supplied by the caller.
 */
#include "dlgRedTablet.h"

#include "controls/EncuadreVentana.h"

#include <QApplication>
#include <QLabel>
#include <QNetworkInterface>
#include <QVBoxLayout>

std::vector<InterfazRed> InterfacesRedEquipo() {
    std::vector<InterfazRed> r;
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        InterfazRed f;
        const auto banderas = i.flags();
        // Both flags are required: an adapter can be enabled (up) and still have no working link
        // (running).
        f.activa = banderas.testFlag(QNetworkInterface::IsUp) && banderas.testFlag(QNetworkInterface::IsRunning);
        f.bucleLocal = banderas.testFlag(QNetworkInterface::IsLoopBack);
        for (const QNetworkAddressEntry& e : i.addressEntries()) f.direcciones << e.ip();
        r.push_back(f);
    }
    return r;
}

QString DireccionLocal(const std::vector<InterfazRed>& interfaces) {
    for (const auto& i : interfaces) {
        if (!i.activa || i.bucleLocal) continue;
        // An active adapter that has only IPv6 addresses yields nothing here, and the search moves
        // on to the next adapter.
        for (const QHostAddress& d : i.direcciones)
            if (d.protocol() == QAbstractSocket::IPv4Protocol && !d.isLoopback()) return d.toString();
    }
    return QStringLiteral("127.0.0.1");
}

QString TextoDireccionTablet(const QString& direccion) { return direccion + QStringLiteral(":8080"); }

// The list behind the pointer is read only during construction and not kept, so it may be
// destroyed afterwards.
dlgRedTablet::dlgRedTablet(QWidget* parent, const std::vector<InterfazRed>* interfaces) : QDialog(parent) {
    setObjectName(QStringLiteral("dlgRedTablet"));
    setWindowTitle(QStringLiteral("Red Tablet"));
    setWindowIcon(QApplication::windowIcon());
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(24, 24, 24, 24);
    v->setSpacing(18);
    Label = new QLabel(QStringLiteral("Ingresa la siguiente dirección en la tablet para poder conectarla al sistema"), this);
    Label->setObjectName(QStringLiteral("Label"));
    Label->setWordWrap(true);
    QFont f = Label->font();
    f.setPointSize(12);
    Label->setFont(f);
    lblIp = new QLabel(QStringLiteral("0.0.0.0"), this);
    lblIp->setObjectName(QStringLiteral("lblIp"));
    lblIp->setAlignment(Qt::AlignCenter);
    lblIp->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont negrita = lblIp->font();
    negrita.setPointSize(16);
    negrita.setBold(true);
    lblIp->setFont(negrita);
    v->addWidget(Label);
    v->addWidget(lblIp);
    setMinimumWidth(460);
    lblIp->setText(TextoDireccionTablet(DireccionLocal(interfaces ? *interfaces : InterfacesRedEquipo())));
    // A touch station has no title bar to close it by.
    controles::BotonCerrarAlPie(this);
}

// Returns the text as shown, port included.
QString dlgRedTablet::Direccion() const { return lblIp->text(); }
