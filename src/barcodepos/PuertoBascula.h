// The weighing scale on a serial port: "9600,n,8,1", RTS on, nothing ever sent to it. Every
// arrival is handed to LectorBascula with the time it came, and one timer wakes the reader at
// its next deadline (a line cut by a pause, a weight gone stale). What the scale sent before the
// port was opened is thrown away: it weighed whatever lay on it then. A port that fails clears
// the weight, says so, and is opened again every kReintentoMs until it answers. An absent or busy
// port at the start leaves the screen without a scale, silently.
#pragma once
#include "LectorBascula.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

class QSerialPort;
class QTimer;

class PuertoBascula : public QObject {
    Q_OBJECT
public:
    // How long the scale may fall silent in the middle of a line before the line is cut.
    static constexpr int kSilencioMs = static_cast<int>(LectorBascula::kSilencioMs);
    // How often a port that failed is tried again.
    static constexpr int kReintentoMs = 2000;

    static const QString kMensajePerdida;
    static const QString kMensajeRecuperada;

    explicit PuertoBascula(QObject* padre = nullptr);
    ~PuertoBascula() override;

    // The device of a numbered port: the environment's TESSMAR_PUERTO_BASCULA when set (a
    // station whose scale hangs elsewhere, or a test's pseudo-terminal), else /dev/ttyS<n-1>.
    static QString RutaPuerto(int numero);

    // Opens the device with the scale's settings; false (and no port) when it cannot.
    bool Abrir(const QString& ruta);
    // Lets the port go for good: no more readings, no more retries.
    void Cerrar();
    bool Abierto() const;
    // The port failed and is being tried again.
    bool Reintentando() const;

signals:
    void Lectura(const LecturaBascula& lectura);

private:
    bool AbrirDispositivo();
    void Soltar();
    void Perdido();
    void Reintentar();
    void Leer();
    void Plazo();
    void Entregar(const std::vector<LecturaBascula>& lecturas);
    void ArmarPlazo();

    QSerialPort* puerto_ = nullptr;
    QTimer* plazo_ = nullptr;
    QTimer* reintento_ = nullptr;
    QString ruta_;
    QElapsedTimer reloj_;
    LectorBascula lector_;
};
