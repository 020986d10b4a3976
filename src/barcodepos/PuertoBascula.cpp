// The scale's serial port.
#include "PuertoBascula.h"

#include <QSerialPort>
#include <QTimer>

PuertoBascula::PuertoBascula(QObject* padre) : QObject(padre) {
    silencio_ = new QTimer(this);
    silencio_->setSingleShot(true);
    silencio_->setInterval(kSilencioMs);
    connect(silencio_, &QTimer::timeout, this, [this] { Entregar(lector_.Silencio()); });
}

PuertoBascula::~PuertoBascula() { Cerrar(); }

QString PuertoBascula::RutaPuerto(int numero) {
    const QString propia = qEnvironmentVariable("TESSMAR_PUERTO_BASCULA");
    if (!propia.isEmpty()) return propia;
    return QStringLiteral("/dev/ttyS%1").arg(numero > 0 ? numero - 1 : 0);
}

bool PuertoBascula::Abrir(const QString& ruta) {
    Cerrar();
    auto* p = new QSerialPort(this);
    p->setPortName(ruta);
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
    p->clearError();
    connect(p, &QSerialPort::readyRead, this, &PuertoBascula::Leer);
    connect(p, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
        if (e == QSerialPort::NoError || e == QSerialPort::TimeoutError || e == QSerialPort::UnsupportedOperationError) return;
        // A failing port gives no weight: the last one may no longer be on the scale.
        LecturaBascula l;
        l.mensaje = QStringLiteral("Error de comunicacion con la bascula");
        Entregar({l});
        if (e == QSerialPort::ResourceError) QTimer::singleShot(0, this, &PuertoBascula::Cerrar);
    });
    puerto_ = p;
    return true;
}

void PuertoBascula::Cerrar() {
    silencio_->stop();
    if (!puerto_) return;
    puerto_->disconnect(this);
    puerto_->close();
    puerto_->deleteLater();
    puerto_ = nullptr;
    lector_ = LectorBascula();
}

bool PuertoBascula::Abierto() const { return puerto_ && puerto_->isOpen(); }

void PuertoBascula::Leer() {
    if (!puerto_) return;
    Entregar(lector_.Recibir(puerto_->readAll()));
    if (lector_.HayPendiente()) silencio_->start();
    else silencio_->stop();
}

void PuertoBascula::Entregar(const std::vector<LecturaBascula>& lecturas) {
    for (const auto& l : lecturas) emit Lectura(l);
}
