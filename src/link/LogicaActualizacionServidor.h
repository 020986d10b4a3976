// The server update exchange: one HTTP/1.0 POST to the web service of the local machine
// asking for this station's data, the reply collected until the service closes the
// connection, checked against its own framing, split, and its "dato" entry read as JSON. Every
// step is written to a console text, and the state line tells in words where the exchange is
// and how it ended. The reply is untrusted: its size is capped, a reply cut short or that
// cannot be read is refused with its reason, never fatal. One wait bounds the whole exchange:
// connecting, sending and the whole reply; what arrives after it is not taken.
#pragma once
#include "clsHTTP.h"

#include <QAbstractSocket>
#include <QObject>
#include <QTcpSocket>
#include <QTimer>

class LogicaActualizacionServidor : public QObject {
    Q_OBJECT

public:
    struct Opciones {
        QString host;             // empty: the host name of this machine
        quint16 puerto = 80;
        QString codigoCliente;    // CodigoCliente of the installation
        QString codigoSucursal;   // CodigoSucursal of this branch
        int esperaMs = 10000;     // connecting, sending and the whole reply
        qsizetype maximoRespuesta = 1024 * 1024;  // bytes
    };
    // The options of this station: its host name, port 80 and the codes loaded at start-up.
    static Opciones OpcionesEstacion();

    explicit LogicaActualizacionServidor(Opciones opciones, QObject* parent = nullptr);
    ~LogicaActualizacionServidor() override;

    // Prepares the request and the socket, then EnviarPeticion (what the dialog does as it loads).
    void Iniciar();
    // Writes the request to the console, connects and, once connected, sends it.
    void EnviarPeticion();
    // Logs, splits and reads a complete reply; with `falloTrama` (why its framing was refused)
    // it is logged and refused.
    void ProcesarRespuesta(const QString& respuesta, const QString& falloTrama = {});
    // Adds the text and CR LF to the console.
    void EscribirConsola(const QString& texto);
    // Every line break (CR LF, a lone CR, a lone LF) written as CR LF.
    static QString NormalizarSaltos(const QString& texto);
    // The window closes: a connection still open is aborted and the fact logged.
    void Cancelar();

    // The console keeps about its last 64 KB, and one reply adds at most about 4 KB of its text
    // (and of its parse errors): a large reply must not freeze the station redrawing it.
    static constexpr qsizetype kMaximoConsola = 64 * 1024;
    static constexpr qsizetype kMaximoRespuestaConsola = 4 * 1024;
    // The first `maximo` characters of a text, with a note of how much was left out.
    static QString Recortar(const QString& texto, qsizetype maximo);

    QString consola() const { return consola_; }
    QString estado() const { return estado_; }
    // The words the state line shows for a state of the connection.
    static QString TextoEstado(QAbstractSocket::SocketState s);

signals:
    void consolaCambiada(const QString& consola);
    void estadoCambiado(const QString& estado);

private:
    void wskConection_Connect();
    void wskConection_Error(int numero, const QString& descripcion);
    void wskConection_DataArrival();
    void wskConection_Close();
    void ErrorSocket(QAbstractSocket::SocketError error);
    void EsperaAgotada();
    void MostrarEstado(const QString& texto);
    void CerrarSocket();
    // Adds to the console and drops its oldest lines past the cap, without telling anyone.
    void AgregarConsola(const QString& texto);

    enum class Resultado { Satisfactoria, ConErrores, SinAccion, NoValida };
    Resultado resultado_ = Resultado::Satisfactoria;
    QString motivo_;  // why the reply was refused or nothing was done, for the state line

    Opciones opciones_;
    QTcpSocket wskConection;
    QTimer espera_;
    clsHTTP peticion;
    QString peticionTexto_;
    QByteArray bufferRespuesta;
    bool conexionResuelta = false;
    bool errorConexion = false;
    bool esperandoConexion_ = false;  // between the connect call and its outcome
    bool esperandoRespuesta_ = false;  // connected, until the service closes
    bool cerrandoNosotros_ = false;  // our own close or abort, not the service's
    bool respuestaDescartada_ = false;
    bool agrupando_ = false;  // while a reply is logged, the console change is told once at its end
    QString consola_;
    QString estado_;
};
