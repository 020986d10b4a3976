// The scale's serial port.
#include "PuertoBascula.h"

#include <QSerialPort>
#include <QTimer>

const QString PuertoBascula::kMensajePerdida =
    QStringLiteral("Se perdio la conexion con la bascula: no hay peso. Se reintenta cada %1 segundos").arg(kReintentoMs / 1000);
const QString PuertoBascula::kMensajeRecuperada = QStringLiteral("Bascula conectada de nuevo: esperando lectura");

PuertoBascula::PuertoBascula(QObject* padre) : QObject(padre) {
    reloj_.start();
    plazo_ = new QTimer(this);
    plazo_->setSingleShot(true);
    plazo_->setTimerType(Qt::PreciseTimer);
    connect(plazo_, &QTimer::timeout, this, &PuertoBascula::Plazo);
    reintento_ = new QTimer(this);
    reintento_->setInterval(kReintentoMs);
    connect(reintento_, &QTimer::timeout, this, &PuertoBascula::Reintentar);
}

PuertoBascula::~PuertoBascula() { Cerrar(); }

QString PuertoBascula::RutaPuerto(int numero) {
    const QString propia = qEnvironmentVariable("TESSMAR_PUERTO_BASCULA");
    if (!propia.isEmpty()) return propia;
    return QStringLiteral("/dev/ttyS%1").arg(numero > 0 ? numero - 1 : 0);
}

bool PuertoBascula::Abrir(const QString& ruta) {
    Cerrar();
    ruta_ = ruta;
    return AbrirDispositivo();
}

bool PuertoBascula::AbrirDispositivo() {
    Soltar();
    auto* p = new QSerialPort(this);
    p->setPortName(ruta_);
    p->setBaudRate(QSerialPort::Baud9600);
    p->setParity(QSerialPort::NoParity);
    p->setDataBits(QSerialPort::Data8);
    p->setStopBits(QSerialPort::OneStop);
    p->setFlowControl(QSerialPort::NoFlowControl);
    if (!p->open(QIODevice::ReadOnly)) {
        delete p;
        return false;
    }
    // Some devices (a pseudo-terminal among them) have no modem lines: RTS is asked, not required.
    p->setRequestToSend(true);
    // What waits in the port was weighed before the station looked: never a current weight.
    p->clear(QSerialPort::Input);
    p->readAll();
    p->clearError();
    connect(p, &QSerialPort::readyRead, this, &PuertoBascula::Leer);
    connect(p, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
        if (e == QSerialPort::NoError || e == QSerialPort::TimeoutError || e == QSerialPort::UnsupportedOperationError) return;
        if (e == QSerialPort::ResourceError || e == QSerialPort::ReadError) {
            // A cable pulled shows as either (a line hung up reads as an endless end of file).
            // Heard once; the port is let go out of this signal, which it is still sending.
            if (puerto_) puerto_->disconnect(this);
            QTimer::singleShot(0, this, &PuertoBascula::Perdido);
            return;
        }
        // A failing port gives no weight: the last one may no longer be on the scale.
        LecturaBascula l;
        l.mensaje = QStringLiteral("Error de comunicacion con la bascula");
        lector_ = LectorBascula();
        ArmarPlazo();
        Entregar({l});
    });
    puerto_ = p;
    return true;
}

void PuertoBascula::Soltar() {
    plazo_->stop();
    lector_ = LectorBascula();
    if (!puerto_) return;
    puerto_->disconnect(this);
    puerto_->close();
    puerto_->deleteLater();
    puerto_ = nullptr;
}

void PuertoBascula::Cerrar() {
    reintento_->stop();
    Soltar();
}

bool PuertoBascula::Abierto() const { return puerto_ && puerto_->isOpen(); }

bool PuertoBascula::Reintentando() const { return reintento_->isActive(); }

void PuertoBascula::Perdido() {
    if (!puerto_) return;
    Soltar();
    reintento_->start();
    LecturaBascula l;
    l.mensaje = kMensajePerdida;
    Entregar({l});
}

void PuertoBascula::Reintentar() {
    if (!AbrirDispositivo()) return;
    reintento_->stop();
    LecturaBascula l;
    l.mensaje = kMensajeRecuperada;
    Entregar({l});
}

void PuertoBascula::Leer() {
    if (!puerto_) return;
    const auto lecturas = lector_.Recibir(puerto_->readAll(), reloj_.elapsed());
    ArmarPlazo();
    Entregar(lecturas);
}

void PuertoBascula::Plazo() {
    const auto lecturas = lector_.Tiempo(reloj_.elapsed());
    ArmarPlazo();
    Entregar(lecturas);
}

void PuertoBascula::ArmarPlazo() {
    const qint64 p = lector_.ProximoPlazo();
    if (p < 0) {
        plazo_->stop();
        return;
    }
    plazo_->start(static_cast<int>(std::max<qint64>(0, p - reloj_.elapsed())));
}

void PuertoBascula::Entregar(const std::vector<LecturaBascula>& lecturas) {
    for (const auto& l : lecturas) emit Lectura(l);
}
