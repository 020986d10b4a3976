// The server update exchange: one HTTP/1.0 POST to the web service of the local machine
// asking for this station's data, the reply collected until the service closes the
// connection, split, and its "dato" entry read as JSON. Every step is written to a console
// text. The reply is untrusted: its size is capped, and a reply that cannot be read is
// logged, never fatal. The connection attempt gives up after a while.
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
        int esperaConexionMs = 10000;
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
    // Logs, splits and reads a complete reply.
    void ProcesarRespuesta(const QString& respuesta);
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
    // The state numbers the console and the state line use, as the socket control of the
    // earlier stations showed them: 0 closed, 4 resolving, 6 connecting, 7 connected, 8 closing.
    static int CodigoEstado(QAbstractSocket::SocketState s);

signals:
    void consolaCambiada(const QString& consola);
    void estadoCambiado(const QString& estado);

private:
    void wskConection_Connect();
    void wskConection_Error(int numero, const QString& descripcion);
    void wskConection_DataArrival();
    void wskConection_Close();
    void ErrorSocket(QAbstractSocket::SocketError error);
    void MostrarEstado(const QString& texto);
    void CerrarSocket();
    // Adds to the console and drops its oldest lines past the cap, without telling anyone.
    void AgregarConsola(const QString& texto);

    enum class Resultado { Satisfactoria, ConErrores, SinAccion, NoValida };
    Resultado resultado_ = Resultado::Satisfactoria;

    Opciones opciones_;
    QTcpSocket wskConection;
    QTimer espera_;
    clsHTTP peticion;
    QString peticionTexto_;
    QString bufferRespuesta;
    bool conexionResuelta = false;
    bool errorConexion = false;
    bool esperandoConexion_ = false;  // between the connect call and its outcome
    bool cerrandoNosotros_ = false;  // our own close or abort, not the service's
    bool respuestaDescartada_ = false;
    bool agrupando_ = false;  // while a reply is logged, the console change is told once at its end
    QString consola_;
    QString estado_;
};
