// The server update exchange over a TCP socket.
#include "LogicaActualizacionServidor.h"
#include "CodigoPagina.h"
#include "ErrorEjecucion.h"
#include "JSON.h"

#include "base/ConfiguracionPrimera.h"
#include "base/LimiteErrores.h"

#include <QHostInfo>

namespace {
const QString kPantallaLogicaActualizacionServidor = QStringLiteral("dlgActualizacionServidor");
const QString kCRLFActualizacion = QStringLiteral("\r\n");

// The error numbers and texts the console has always shown for the usual failures.
std::pair<int, QString> NumeroError(QAbstractSocket::SocketError e, const QString& textoSocket) {
    switch (e) {
    case QAbstractSocket::ConnectionRefusedError: return {10061, QStringLiteral("Conexión rechazada por el servidor")};
    case QAbstractSocket::HostNotFoundError: return {11001, QStringLiteral("No se encontró el servidor")};
    case QAbstractSocket::SocketTimeoutError: return {10060, QStringLiteral("Tiempo de espera agotado")};
    case QAbstractSocket::NetworkError: return {10050, QStringLiteral("La red no está disponible")};
    default: return {int(e), textoSocket};
    }
}
} // namespace

LogicaActualizacionServidor::Opciones LogicaActualizacionServidor::OpcionesEstacion() {
    Opciones o;
    o.host = QHostInfo::localHostName();
    o.codigoCliente = PrimeraConfiguracion().CodigoCliente;
    o.codigoSucursal = PrimeraConfiguracion().CodigoSucursal;
    return o;
}

LogicaActualizacionServidor::LogicaActualizacionServidor(Opciones opciones, QObject* parent)
    : QObject(parent), opciones_(std::move(opciones)) {
    if (opciones_.host.isEmpty()) opciones_.host = QHostInfo::localHostName();
    espera_.setSingleShot(true);
    connect(&espera_, &QTimer::timeout, this, LimiteErrores::Accion(kPantallaLogicaActualizacionServidor, QStringLiteral("wskConection_Error"), [this] {
        if (!esperandoConexion_) return;
        wskConection_Error(10060, QStringLiteral("Tiempo de espera agotado al conectar con %1:%2")
                                      .arg(opciones_.host).arg(opciones_.puerto));
    }));
    connect(&wskConection, &QTcpSocket::connected, this,
            LimiteErrores::Accion(kPantallaLogicaActualizacionServidor, QStringLiteral("wskConection_Connect"), this, &LogicaActualizacionServidor::wskConection_Connect));
    connect(&wskConection, &QTcpSocket::errorOccurred, this,
            LimiteErrores::Accion(kPantallaLogicaActualizacionServidor, QStringLiteral("wskConection_Error"), this, &LogicaActualizacionServidor::ErrorSocket));
    connect(&wskConection, &QTcpSocket::readyRead, this,
            LimiteErrores::Accion(kPantallaLogicaActualizacionServidor, QStringLiteral("wskConection_DataArrival"), this, &LogicaActualizacionServidor::wskConection_DataArrival));
    connect(&wskConection, &QTcpSocket::disconnected, this,
            LimiteErrores::Accion(kPantallaLogicaActualizacionServidor, QStringLiteral("wskConection_Close"), this, &LogicaActualizacionServidor::wskConection_Close));
    connect(&wskConection, &QTcpSocket::stateChanged, this, [this](QAbstractSocket::SocketState s) {
        // While the connection is being made, the state line follows the socket.
        if (esperandoConexion_) MostrarEstado(QString::number(CodigoEstado(s)));
    });
}

LogicaActualizacionServidor::~LogicaActualizacionServidor() {
    cerrandoNosotros_ = true;
    wskConection.disconnect(this);
    wskConection.abort();
}

int LogicaActualizacionServidor::CodigoEstado(QAbstractSocket::SocketState s) {
    switch (s) {
    case QAbstractSocket::UnconnectedState: return 0;
    case QAbstractSocket::BoundState: return 1;
    case QAbstractSocket::ListeningState: return 2;
    case QAbstractSocket::HostLookupState: return 4;
    case QAbstractSocket::ConnectingState: return 6;
    case QAbstractSocket::ConnectedState: return 7;
    case QAbstractSocket::ClosingState: return 8;
    }
    return 9;
}

void LogicaActualizacionServidor::MostrarEstado(const QString& texto) {
    estado_ = texto;
    emit estadoCambiado(estado_);
}

void LogicaActualizacionServidor::AgregarConsola(const QString& texto) {
    consola_ += texto + kCRLFActualizacion;
    if (consola_.size() <= kMaximoConsola) return;
    // The oldest lines go whole: the console starts at a line again.
    qsizetype corte = consola_.size() - kMaximoConsola;
    const qsizetype salto = consola_.indexOf(kCRLFActualizacion, corte);
    if (salto >= 0 && salto + 2 <= consola_.size()) corte = salto + 2;
    consola_.remove(0, corte);
}

void LogicaActualizacionServidor::EscribirConsola(const QString& texto) {
    AgregarConsola(texto);
    if (!agrupando_) emit consolaCambiada(consola_);
}

QString LogicaActualizacionServidor::Recortar(const QString& texto, qsizetype maximo) {
    if (texto.size() <= maximo) return texto;
    return texto.left(maximo) + kCRLFActualizacion +
           QStringLiteral("[Respuesta recortada: se muestran %1 de %2 caracteres; el resto no se muestra]")
               .arg(maximo)
               .arg(texto.size());
}

QString LogicaActualizacionServidor::NormalizarSaltos(const QString& texto) {
    QString t = texto;
    t.replace(kCRLFActualizacion, QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    t.replace(QStringLiteral("\n"), kCRLFActualizacion);
    return t;
}

void LogicaActualizacionServidor::CerrarSocket() {
    cerrandoNosotros_ = true;
    wskConection.abort();
    cerrandoNosotros_ = false;
}

void LogicaActualizacionServidor::Iniciar() {
    bufferRespuesta.clear();
    conexionResuelta = errorConexion = false;
    respuestaDescartada_ = false;
    peticion.setMetodo(QStringLiteral("POST"));
    peticion.setHost(opciones_.host);
    peticion.setURI(QStringLiteral("/winsock/"));
    EnviarPeticion();
}

void LogicaActualizacionServidor::EnviarPeticion() {
    if (conexionResuelta) return;
    EscribirConsola(QStringLiteral("Peticion HTTP: ") + kCRLFActualizacion + QStringLiteral("--"));
    peticion.limpiarParams();
    QString id = QStringLiteral("getdatos");
    QString idSyA = opciones_.codigoCliente + opciones_.codigoSucursal;
    peticion.addParam(QStringLiteral("id"), id, QStringLiteral("POST"));
    peticion.addParam(QStringLiteral("idSyA"), idSyA, QStringLiteral("POST"));
    peticionTexto_ = peticion.generarPeticion();
    EscribirConsola(peticionTexto_ + QStringLiteral("--"));
    EscribirConsola(QStringLiteral("Conectandose al servidor..."));
    CerrarSocket();
    esperandoConexion_ = true;
    wskConection.connectToHost(peticion.host(), opciones_.puerto);
    espera_.start(opciones_.esperaConexionMs);
}

void LogicaActualizacionServidor::wskConection_Connect() {
    espera_.stop();
    esperandoConexion_ = false;
    conexionResuelta = true;
    errorConexion = false;
    MostrarEstado(QString::number(CodigoEstado(wskConection.state())));
    EscribirConsola(QStringLiteral("Conectado, enviando datos..."));
    wskConection.write(CodigoPagina::Codificar(peticionTexto_));
}

void LogicaActualizacionServidor::ErrorSocket(QAbstractSocket::SocketError error) {
    // The service closing the connection is the end of the reply, not an error.
    if (error == QAbstractSocket::RemoteHostClosedError || cerrandoNosotros_) return;
    const auto [numero, descripcion] = NumeroError(error, wskConection.errorString());
    wskConection_Error(numero, descripcion);
}

void LogicaActualizacionServidor::wskConection_Error(int numero, const QString& descripcion) {
    espera_.stop();
    esperandoConexion_ = false;
    const bool conectado = conexionResuelta && !errorConexion;
    conexionResuelta = true;
    errorConexion = true;
    EscribirConsola(QStringLiteral("Error de conexion (%1): %2").arg(numero).arg(descripcion));
    if (!conectado) {
        // Nothing is sent: the socket is closed and the state line shows the closed state.
        CerrarSocket();
        MostrarEstado(QString::number(CodigoEstado(wskConection.state())));
    }
}

void LogicaActualizacionServidor::wskConection_DataArrival() {
    const QByteArray llegados = wskConection.readAll();
    if (respuestaDescartada_) return;
    if (bufferRespuesta.size() + llegados.size() > opciones_.maximoRespuesta) {
        respuestaDescartada_ = true;
        bufferRespuesta.clear();
        EscribirConsola(QStringLiteral("Respuesta demasiado grande (mas de %1 bytes): se cierra la conexion")
                            .arg(opciones_.maximoRespuesta));
        MostrarEstado(QStringLiteral("Respuesta no valida"));
        conexionResuelta = errorConexion = false;
        CerrarSocket();
        return;
    }
    bufferRespuesta += CodigoPagina::Decodificar(llegados);
}

void LogicaActualizacionServidor::wskConection_Close() {
    if (cerrandoNosotros_) return;
    if (wskConection.bytesAvailable() > 0) wskConection_DataArrival();
    if (!bufferRespuesta.isEmpty()) {
        const QString respuesta = bufferRespuesta;
        bufferRespuesta.clear();
        ProcesarRespuesta(respuesta);
        switch (resultado_) {
        case Resultado::Satisfactoria: MostrarEstado(QStringLiteral("Sincronizacion satisfactoria")); break;
        case Resultado::ConErrores: MostrarEstado(QStringLiteral("Sincronizacion con errores")); break;
        case Resultado::SinAccion: MostrarEstado(QStringLiteral("Ninguna accion realizada")); break;
        case Resultado::NoValida: MostrarEstado(QStringLiteral("Respuesta no valida")); break;
        }
    }
    conexionResuelta = errorConexion = false;
    CerrarSocket();
}

void LogicaActualizacionServidor::ProcesarRespuesta(const QString& respuesta) {
    // The whole reply is logged as one change of the console.
    agrupando_ = true;
    struct AlTerminar {
        LogicaActualizacionServidor& l;
        ~AlTerminar() {
            l.agrupando_ = false;
            emit l.consolaCambiada(l.consola_);
        }
    } alTerminar{*this};
    QString fallo;
    try {
        peticion.convertirRespuesta(respuesta);
    } catch (const ErrorEjecucion& e) {
        fallo = e.descripcion();
    }
    EscribirConsola(QStringLiteral("Respuesta: "));
    EscribirConsola(QStringLiteral("--"));
    EscribirConsola(NormalizarSaltos(Recortar(respuesta, kMaximoRespuestaConsola)) + kCRLFActualizacion + QStringLiteral("--"));
    QString dato;
    qint16 codigo = 0;
    if (fallo.isEmpty()) {
        try {
            dato = peticion.getBodyData(QStringLiteral("dato"));
            codigo = peticion.getResponseCode();
        } catch (const ErrorEjecucion& e) {
            fallo = e.descripcion();
        }
    }
    if (!fallo.isEmpty()) {
        EscribirConsola(QStringLiteral("No se pudo interpretar la respuesta del servidor (%1)")
                            .arg(Recortar(fallo, kMaximoRespuestaConsola)));
        resultado_ = Resultado::NoValida;
        return;
    }
    if (codigo != 200) {
        EscribirConsola(QStringLiteral("Ninguna accion realizada"));
        resultado_ = Resultado::SinAccion;
        return;
    }
    // The data are only read: nothing of them is stored yet.
    JSON::ParseText(dato);
    const QString errores = JSON::LastParseErrors();
    if (!errores.isEmpty()) EscribirConsola(Recortar(errores, kMaximoRespuestaConsola));
    resultado_ = errores.isEmpty() ? Resultado::Satisfactoria : Resultado::ConErrores;
}

void LogicaActualizacionServidor::Cancelar() {
    espera_.stop();
    esperandoConexion_ = false;
    if (wskConection.state() == QAbstractSocket::UnconnectedState) return;
    EscribirConsola(QStringLiteral("Conexion cancelada al cerrar la ventana"));
    qInfo().noquote() << "Actualizacion servidor: conexion con" << opciones_.host << "cancelada al cerrar la ventana";
    conexionResuelta = errorConexion = false;
    CerrarSocket();
}
