#include "PantallaEstacion.h"

#include <QApplication>
#include <QGuiApplication>
#include <QJsonArray>
#include <QScreen>

// The offscreen platform takes a new set of screens at run time through its native interface,
// whose class Qt installs no header for: the one entry used here is declared as Qt declares it
// (the first function the class adds to QObject's). Its two entries take the interface itself.
class QPlatformNativeInterface : public QObject {
public:
    virtual void* nativeResourceForIntegration(const QByteArray& recurso);
};

namespace {
using Leer = QJsonObject (*)(QPlatformNativeInterface*);
using Fijar = void (*)(const QJsonObject&, QPlatformNativeInterface*);

struct Entradas {
    QPlatformNativeInterface* nativa = nullptr;
    Leer leer = nullptr;
    Fijar fijar = nullptr;
};

// The entries, or why there are none: nothing is called through a pointer not checked first.
Entradas EntradasOffscreen(QString& error) {
    Entradas e;
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        error = QStringLiteral("the platform is \"%1\", not offscreen: no station's screen can be set").arg(QGuiApplication::platformName());
        return e;
    }
    e.nativa = QGuiApplication::platformNativeInterface();
    if (!e.nativa) {
        error = QStringLiteral("the offscreen platform has no native interface");
        return e;
    }
    e.leer = reinterpret_cast<Leer>(e.nativa->nativeResourceForIntegration("configuration"));
    e.fijar = reinterpret_cast<Fijar>(e.nativa->nativeResourceForIntegration("setConfiguration"));
    if (!e.leer || !e.fijar) error = QStringLiteral("the offscreen platform of this Qt takes no screen configuration");
    return e;
}
} // namespace

PantallaEstacion::PantallaEstacion(QSize tamano) {
    const Entradas e = EntradasOffscreen(error_);
    if (!error_.isEmpty()) return;
    original_ = e.leer(e.nativa);
    QJsonObject conf = original_;
    QJsonArray pantallas = conf.value(QStringLiteral("screens")).toArray();
    if (pantallas.isEmpty()) {
        error_ = QStringLiteral("the offscreen platform's configuration lists no screen");
        return;
    }
    QJsonObject primera = pantallas.at(0).toObject();
    primera[QStringLiteral("x")] = 0;
    primera[QStringLiteral("y")] = 0;
    primera[QStringLiteral("width")] = tamano.width();
    primera[QStringLiteral("height")] = tamano.height();
    pantallas[0] = primera;
    conf[QStringLiteral("screens")] = pantallas;
    e.fijar(conf, e.nativa);
    cambiada_ = true;
    QApplication::processEvents();
    const QScreen* s = QGuiApplication::primaryScreen();
    if (!s || s->geometry().size() != tamano)
        error_ = QStringLiteral("the offscreen platform took no screen of %1x%2").arg(tamano.width()).arg(tamano.height());
}

PantallaEstacion::~PantallaEstacion() {
    if (!cambiada_) return;
    QString error;
    const Entradas e = EntradasOffscreen(error);
    if (!error.isEmpty()) return;
    e.fijar(original_, e.nativa);
    QApplication::processEvents();
}
