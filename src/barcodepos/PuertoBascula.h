// The weighing scale on a serial port: "9600,n,8,1", RTS on, nothing ever sent to it. Every
// arrival is handed to LectorBascula; a line that stays half-received for a moment is dropped
// as incomplete. An absent or busy port leaves the screen without a scale, silently.
#pragma once
#include "LectorBascula.h"

#include <QObject>
#include <QString>

class QSerialPort;
class QTimer;

class PuertoBascula : public QObject {
    Q_OBJECT
public:
    // How long the scale may fall silent in the middle of a line.
    static constexpr int kSilencioMs = 200;

    explicit PuertoBascula(QObject* padre = nullptr);
    ~PuertoBascula() override;

    // The device of a numbered port: the environment's TESSMAR_PUERTO_BASCULA when set (a
    // station whose scale hangs elsewhere, or a test's pseudo-terminal), else /dev/ttyS<n-1>.
    static QString RutaPuerto(int numero);

    // Opens the device with the scale's settings; false (and no port) when it cannot.
    bool Abrir(const QString& ruta);
    void Cerrar();
    bool Abierto() const;

signals:
    void Lectura(const LecturaBascula& lectura);

private:
    void Leer();
    void Entregar(const std::vector<LecturaBascula>& lecturas);

    QSerialPort* puerto_ = nullptr;
    QTimer* silencio_ = nullptr;
    LectorBascula lector_;
};
