// The server update exchange over a TCP socket.
#include "LogicaActualizacionServidor.h"
#include "CodigoPagina.h"
#include "ErrorEjecucion.h"
#include "JSON.h"

#include "base/ConfiguracionPrimera.h"
#include "base/LimiteErrores.h"

#include <QHostInfo>
#include <QLocale>

namespace {
// Handed with a handler's name to LimiteErrores::Accion for the timer and for the connected,
// error, data and close signals. The stateChanged lambda is connected without it.
const QString kPantallaLogicaActualizacionServidor = QStringLiteral("dlgActualizacionServidor");
const QString kCRLFActualizacion = QStringLiteral("\r\n");

// The error numbers and texts the console has always shown for the usual failures.
std::pair<int, QString> NumeroError(QAbstractSocket::SocketError e, const QString& textoSocket) {
    // Four failures get Winsock numbers and a fixed Spanish text; the others keep Qt's own enum
    // value and the socket's text. A refused connection therefore reads "Error de conexion
    // (10061): Conexión rechazada por el servidor" on the console.
    switch (e) {
    case QAbstractSocket::ConnectionRefusedError: return {10061, QStringLiteral("Conexión rechazada por el servidor")};
    case QAbstractSocket::HostNotFoundError: return {11001, QStringLiteral("No se encontró el servidor")};
    case QAbstractSocket::SocketTimeoutError: return {10060, QStringLiteral("Tiempo de espera agotado")};
    case QAbstractSocket::NetworkError: return {10050, QStringLiteral("La red no está disponible")};
    default: return {int(e), textoSocket};
    }
}
} // namespace

// The exchange goes to this same machine by default, so the host is the local name. Options not
// set here keep the defaults of Opciones.
LogicaActualizacionServidor::Opciones LogicaActualizacionServidor::OpcionesEstacion() {
    Opciones o;
    o.host = QHostInfo::localHostName();
    o.codigoCliente = PrimeraConfiguracion().CodigoCliente;
    o.codigoSucursal = PrimeraConfiguracion().CodigoSucursal;
    return o;
}

// An empty host is replaced by the local name, so callers may leave it blank. The constructor only
// wires signals; nothing is sent until Iniciar.
LogicaActualizacionServidor::LogicaActualizacionServidor(Opciones opciones, QObject* parent)
    : QObject(parent), opciones_(std::move(opciones)) {
    if (opciones_.host.isEmpty()) opciones_.host = QHostInfo::localHostName();
    // One shot per exchange: EnviarPeticion starts it and EsperaAgotada decides, from the two
    // waiting flags, which phase ran out.
    espera_.setSingleShot(true);
    connect(&espera_, &QTimer::timeout, this,
            LimiteErrores::Accion(kPantallaLogicaActualizacionServidor, QStringLiteral("wskConection_Error"), this, &LogicaActualizacionServidor::EsperaAgotada));
    connect(&wskConection, &QTcpSocket::connected, this,
            LimiteErrores::Accion(kPantallaLogicaActualizacionServidor, QStringLiteral("wskConection_Connect"), this, &LogicaActualizacionServidor::wskConection_Connect));
    connect(&wskConection, &QTcpSocket::errorOccurred, this,
            LimiteErrores::Accion(kPantallaLogicaActualizacionServidor, QStringLiteral("wskConection_Error"), this, &LogicaActualizacionServidor::ErrorSocket));
    connect(&wskConection, &QTcpSocket::readyRead, this,
            LimiteErrores::Accion(kPantallaLogicaActualizacionServidor, QStringLiteral("wskConection_DataArrival"), this, &LogicaActualizacionServidor::wskConection_DataArrival));
    connect(&wskConection, &QTcpSocket::disconnected, this,
            LimiteErrores::Accion(kPantallaLogicaActualizacionServidor, QStringLiteral("wskConection_Close"), this, &LogicaActualizacionServidor::wskConection_Close));
    // Tied to esperandoConexion_ so that closing the socket later does not replace the final
    // result on the state line with "Desconectado". Code that closes the socket must clear that
    // flag first.
    connect(&wskConection, &QTcpSocket::stateChanged, this, [this](QAbstractSocket::SocketState s) {
        // While the connection is being made, the state line follows the socket.
        if (esperandoConexion_) MostrarEstado(TextoEstado(s));
    });
}

// Signals are cut before the abort. Otherwise closing an open socket would call handlers and the
// lambda on an object already being destroyed.
LogicaActualizacionServidor::~LogicaActualizacionServidor() {
    cerrandoNosotros_ = true;
    wskConection.disconnect(this);
    wskConection.abort();
}

QString LogicaActualizacionServidor::TextoEstado(QAbstractSocket::SocketState s) {
    switch (s) {
    case QAbstractSocket::UnconnectedState: return QStringLiteral("Desconectado");
    case QAbstractSocket::BoundState: return QStringLiteral("Preparando la conexión");
    case QAbstractSocket::ListeningState: return QStringLiteral("Esperando conexiones");
    case QAbstractSocket::HostLookupState: return QStringLiteral("Buscando el servidor...");
    case QAbstractSocket::ConnectingState: return QStringLiteral("Conectando con el servidor...");
    case QAbstractSocket::ConnectedState: return QStringLiteral("Conectado, esperando la respuesta del servidor...");
    case QAbstractSocket::ClosingState: return QStringLiteral("Cerrando la conexión");
    }
    // Reached only by a value outside the cases above; the switch has no default.
    return QStringLiteral("Estado de la conexión desconocido");
}

// The text is stored before the signal goes out, so a slot that asks the object for its state
// already finds the new one.
void LogicaActualizacionServidor::MostrarEstado(const QString& texto) {
    estado_ = texto;
    emit estadoCambiado(estado_);
}

// Adds one line and keeps the console within kMaximoConsola characters. With a limit of 1000 and
// 1030 characters held, the cut starts at 30; if the next line break is at 45 the cut moves to 47,
// and 983 characters remain.
void LogicaActualizacionServidor::AgregarConsola(const QString& texto) {
    consola_ += texto + kCRLFActualizacion;
    if (consola_.size() <= kMaximoConsola) return;
    // The oldest lines go whole: the console starts at a line again.
    qsizetype corte = consola_.size() - kMaximoConsola;
    const qsizetype salto = consola_.indexOf(kCRLFActualizacion, corte);
    if (salto >= 0 && salto + 2 <= consola_.size()) corte = salto + 2;
    consola_.remove(0, corte);
}

// While ProcesarRespuesta groups its lines, text is added without a signal; the single signal
// comes when the group ends.
void LogicaActualizacionServidor::EscribirConsola(const QString& texto) {
    AgregarConsola(texto);
    if (!agrupando_) emit consolaCambiada(consola_);
}

// The limit applies to the quoted text, not to the result, which grows by the notice. A text of 50
// characters with a limit of 20 gives its first 20, a line break and a notice saying 20 of 50 are
// shown.
QString LogicaActualizacionServidor::Recortar(const QString& texto, qsizetype maximo) {
    if (texto.size() <= maximo) return texto;
    return texto.left(maximo) + kCRLFActualizacion +
           QStringLiteral("[Respuesta recortada: se muestran %1 de %2 caracteres; el resto no se muestra]")
               .arg(maximo)
               .arg(texto.size());
}

// CR LF pairs are reduced to LF first; otherwise the CR of a pair would become a second break.
// "a", CR LF, "b", CR, "c" becomes three lines, each break a single CR LF.
QString LogicaActualizacionServidor::NormalizarSaltos(const QString& texto) {
    QString t = texto;
    t.replace(kCRLFActualizacion, QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    t.replace(QStringLiteral("\n"), kCRLFActualizacion);
    return t;
}

// abort() drops pending data and can emit disconnected before it returns. The flag is raised
// around it so that ErrorSocket and wskConection_Close do not take our own closing for the
// server's.
void LogicaActualizacionServidor::CerrarSocket() {
    cerrandoNosotros_ = true;
    wskConection.abort();
    cerrandoNosotros_ = false;
}

// Clears what the previous exchange left. conexionResuelta has to be false before EnviarPeticion,
// which returns at once otherwise; after a connection error it stays true until this reset.
void LogicaActualizacionServidor::Iniciar() {
    bufferRespuesta.clear();
    conexionResuelta = errorConexion = false;
    respuestaDescartada_ = false;
    resultado_ = Resultado::Satisfactoria;
    motivo_.clear();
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
    // Client and branch codes are joined with no separator: "12" and "3" are sent as "123".
    QString idSyA = opciones_.codigoCliente + opciones_.codigoSucursal;
    peticion.addParam(QStringLiteral("id"), id, QStringLiteral("POST"));
    peticion.addParam(QStringLiteral("idSyA"), idSyA, QStringLiteral("POST"));
    // Built and logged now but kept in a member, because the bytes are written only once the
    // connection is made, in wskConection_Connect.
    peticionTexto_ = peticion.generarPeticion();
    EscribirConsola(peticionTexto_ + QStringLiteral("--"));
    EscribirConsola(QStringLiteral("Conectandose al servidor..."));
    // connectToHost needs an unconnected socket, so any earlier connection is dropped first.
    CerrarSocket();
    // Set after the close, so that its state change is not shown, and before connectToHost, which
    // may report its first state from inside the call.
    esperandoConexion_ = true;
    wskConection.connectToHost(peticion.host(), opciones_.puerto);
    // One wait for the whole exchange: a service that accepts and never answers, or answers
    // slowly, costs no more than one that cannot be reached.
    espera_.start(opciones_.esperaMs);
}

// The same timer covers two phases. Still connecting, it is treated as a socket error 10060;
// already connected, the partial reply is dropped here. With neither flag set the exchange has
// already ended and nothing is done.
void LogicaActualizacionServidor::EsperaAgotada() {
    if (esperandoConexion_) {
        wskConection_Error(10060, QStringLiteral("Tiempo de espera agotado al conectar con %1:%2")
                                      .arg(opciones_.host).arg(opciones_.puerto));
        return;
    }
    if (!esperandoRespuesta_) return;
    esperandoRespuesta_ = false;
    // Seconds are written with at most three significant digits and a decimal comma: 2500 ms reads
    // "2,5" and 15000 ms reads "15".
    const QString segundos = QLocale(QLocale::Spanish, QLocale::Colombia).toString(opciones_.esperaMs / 1000.0, 'g', 3);
    EscribirConsola(QStringLiteral("Error de conexion (10060): Tiempo de espera agotado: el servidor no terminó de responder en %1 s "
                                   "(llegaron %2 bytes); se cierra la conexión y no se toma lo que llegue después")
                        .arg(segundos)
                        .arg(bufferRespuesta.size()));
    // Emptied only after the message above has quoted its size.
    bufferRespuesta.clear();
    // Bytes that still arrive are read and thrown away by wskConection_DataArrival until Iniciar
    // clears this flag.
    respuestaDescartada_ = true;
    conexionResuelta = errorConexion = false;
    CerrarSocket();
    MostrarEstado(QStringLiteral("Sin respuesta del servidor: tiempo de espera agotado (%1 s)").arg(segundos));
}

void LogicaActualizacionServidor::wskConection_Connect() {
    // The wait goes on: it bounds the reply too.
    esperandoConexion_ = false;
    esperandoRespuesta_ = true;
    // conexionResuelta true with errorConexion false is the pair that wskConection_Error reads as
    // "the connection had been made".
    conexionResuelta = true;
    errorConexion = false;
    MostrarEstado(TextoEstado(wskConection.state()));
    EscribirConsola(QStringLiteral("Conectado, enviando datos..."));
    wskConection.write(CodigoPagina::Codificar(peticionTexto_));
}

// When the server closes, Qt reports RemoteHostClosedError and then disconnected. Passing over the
// error here leaves the buffer whole for wskConection_Close, which reads the reply.
void LogicaActualizacionServidor::ErrorSocket(QAbstractSocket::SocketError error) {
    // The service closing the connection is the end of the reply, not an error.
    if (error == QAbstractSocket::RemoteHostClosedError || cerrandoNosotros_) return;
    const auto [numero, descripcion] = NumeroError(error, wskConection.errorString());
    wskConection_Error(numero, descripcion);
}

// Common end for socket errors and for the wait that runs out while connecting.
void LogicaActualizacionServidor::wskConection_Error(int numero, const QString& descripcion) {
    espera_.stop();
    esperandoConexion_ = false;
    // Taken before both flags are overwritten below. A refused connection gives false, and one
    // lost after wskConection_Connect gives true, which marks the reply as discarded.
    const bool conectado = conexionResuelta && !errorConexion;
    conexionResuelta = true;
    errorConexion = true;
    EscribirConsola(QStringLiteral("Error de conexion (%1): %2").arg(numero).arg(descripcion));
    if (conectado && !bufferRespuesta.isEmpty())
        // A reply the connection lost midway is cut: what came of it is not read.
        EscribirConsola(QStringLiteral("Se descarta la respuesta incompleta (%1 bytes)").arg(bufferRespuesta.size()));
    esperandoRespuesta_ = false;
    bufferRespuesta.clear();
    respuestaDescartada_ = conectado;
    CerrarSocket();
    // Shown after the socket is closed and with esperandoConexion_ already false, so this text
    // stays on the state line.
    MostrarEstado(QStringLiteral("Sin conexión: ") + descripcion);
}

void LogicaActualizacionServidor::wskConection_DataArrival() {
    // Read even when the reply is discarded, so the bytes do not pile up in the socket.
    const QByteArray llegados = wskConection.readAll();
    if (respuestaDescartada_) return;
    // Checked before appending, so the buffer does not exceed the limit. With a limit of 1000 and
    // 900 bytes held, 100 more are accepted and 101 end the exchange.
    if (bufferRespuesta.size() + llegados.size() > opciones_.maximoRespuesta) {
        respuestaDescartada_ = true;
        bufferRespuesta.clear();
        EscribirConsola(QStringLiteral("Respuesta demasiado grande (mas de %1 bytes): se cierra la conexion")
                            .arg(opciones_.maximoRespuesta));
        MostrarEstado(QStringLiteral("Respuesta no valida: demasiado grande"));
        espera_.stop();
        esperandoRespuesta_ = false;
        conexionResuelta = errorConexion = false;
        CerrarSocket();
        return;
    }
    // Bytes are kept as they came: the reply's head says how its body is to be read, and a
    // character may be split between two arrivals.
    bufferRespuesta += llegados;
}

// The server's close marks the end of the reply, so it is interpreted here and not as data
// arrives.
void LogicaActualizacionServidor::wskConection_Close() {
    if (cerrandoNosotros_) return;
    if (!esperandoRespuesta_) return;  // the wait ran out, or the reply was already dropped
    // Takes in bytes not yet read. This call may itself find the reply too large; it then sets
    // respuestaDescartada_ and shows its own message, which is why the first branch below does
    // nothing.
    if (wskConection.bytesAvailable() > 0) wskConection_DataArrival();
    espera_.stop();
    esperandoRespuesta_ = false;
    if (respuestaDescartada_) {
    } else if (bufferRespuesta.isEmpty()) {
        EscribirConsola(QStringLiteral("El servidor cerró la conexión sin responder"));
        MostrarEstado(QStringLiteral("Sin respuesta del servidor: cerró la conexión sin responder"));
    } else {
        const clsHTTP::RespuestaLeida leida = clsHTTP::LeerRespuesta(bufferRespuesta);
        bufferRespuesta.clear();
        ProcesarRespuesta(leida.texto, leida.fallo);
        // Added only to the two outcomes that can carry a reason; it is empty when the reply could
        // not be interpreted.
        const QString motivo = motivo_.isEmpty() ? QString() : QStringLiteral(": ") + motivo_;
        switch (resultado_) {
        case Resultado::Satisfactoria: MostrarEstado(QStringLiteral("Sincronizacion satisfactoria")); break;
        case Resultado::ConErrores: MostrarEstado(QStringLiteral("Sincronizacion con errores")); break;
        case Resultado::SinAccion: MostrarEstado(QStringLiteral("Ninguna accion realizada") + motivo); break;
        case Resultado::NoValida: MostrarEstado(QStringLiteral("Respuesta no valida") + motivo); break;
        }
    }
    conexionResuelta = errorConexion = false;
    CerrarSocket();
}

void LogicaActualizacionServidor::ProcesarRespuesta(const QString& respuesta, const QString& falloTrama) {
    // The whole reply is logged as one change of the console.
    agrupando_ = true;
    // Its destructor ends the grouping and sends the one signal on each return below, and also if
    // an exception leaves the method.
    struct AlTerminar {
        LogicaActualizacionServidor& l;
        ~AlTerminar() {
            l.agrupando_ = false;
            emit l.consolaCambiada(l.consola_);
        }
    } alTerminar{*this};
    motivo_.clear();
    QString fallo;
    try {
        peticion.convertirRespuesta(respuesta);
    } catch (const ErrorEjecucion& e) {
        // The fault is kept instead of returning, so that the raw reply reaches the console before
        // the reason it was refused.
        fallo = e.descripcion();
    }
    EscribirConsola(QStringLiteral("Respuesta: "));
    EscribirConsola(QStringLiteral("--"));
    // Trimmed before the line breaks are normalised, so the lengths in the notice count the reply
    // as received.
    EscribirConsola(NormalizarSaltos(Recortar(respuesta, kMaximoRespuestaConsola)) + kCRLFActualizacion + QStringLiteral("--"));
    // A fault in the reply's framing is checked before a conversion fault, so it is the one
    // reported when both occur.
    if (!falloTrama.isEmpty()) {
        EscribirConsola(QStringLiteral("Respuesta rechazada: ") + falloTrama);
        motivo_ = falloTrama;
        resultado_ = Resultado::NoValida;
        return;
    }
    QString dato;
    qint16 codigo = 0;
    // The body field is read before the status is judged: if that reading throws, the result is
    // NoValida whatever the status code.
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
        // The status and its reason say why: a redirect is not followed (the service of this
        // machine answers here or not at all), an error is the service's own.
        const QString razon = peticion.getResponseReason();
        const QString estado = QStringLiteral("HTTP %1").arg(codigo) + (razon.isEmpty() ? QString() : u' ' + razon);
        // 302 takes this branch and quotes at most 200 characters of its Location; 404 or 500
        // takes the next one, and 204 the last.
        if (codigo >= 300 && codigo < 400) {
            const QString destino = peticion.valorCabecera(QStringLiteral("Location")).left(200);
            motivo_ = QStringLiteral("el servidor redirige (%1)").arg(estado) +
                      (destino.isEmpty() ? QString() : QStringLiteral(" a ") + destino) + QStringLiteral(" y la redirección no se sigue");
        } else if (codigo >= 400) {
            motivo_ = QStringLiteral("el servidor respondió con error (%1)").arg(estado);
        } else {
            motivo_ = QStringLiteral("el servidor respondió %1 en lugar de 200 OK").arg(estado);
        }
        EscribirConsola(QStringLiteral("Ninguna accion realizada: ") + motivo_);
        resultado_ = Resultado::SinAccion;
        return;
    }
    // The data are only read: nothing of them is stored yet.
    JSON::ParseText(dato);
    // Read straight after ParseText because the error text is shared by the process. An empty
    // "dato" or a text such as {"a":1 without its closing brace leaves errors, so the result is
    // ConErrores.
    const QString errores = JSON::LastParseErrors();
    if (!errores.isEmpty()) EscribirConsola(Recortar(errores, kMaximoRespuestaConsola));
    resultado_ = errores.isEmpty() ? Resultado::Satisfactoria : Resultado::ConErrores;
}

// The timer and both waiting flags are cleared even when the socket is already closed. The console
// and the log are told only if there was a connection, or an attempt at one, to drop.
void LogicaActualizacionServidor::Cancelar() {
    espera_.stop();
    esperandoConexion_ = false;
    esperandoRespuesta_ = false;
    if (wskConection.state() == QAbstractSocket::UnconnectedState) return;
    EscribirConsola(QStringLiteral("Conexion cancelada al cerrar la ventana"));
    qInfo().noquote() << "Actualizacion servidor: conexion con" << opciones_.host << "cancelada al cerrar la ventana";
    conexionResuelta = errorConexion = false;
    CerrarSocket();
}
