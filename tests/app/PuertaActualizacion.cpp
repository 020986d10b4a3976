// The update service's web reply as a door: a service of the case's own on 127.0.0.1 hands the
// exchange each hostile kind, and the exchange must refuse it naming why (the state line tells
// it) or read it right.
#include "PuertasEntrada.h"

#include "fixtures/Esperas.h"
#include "link/LogicaActualizacionServidor.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <utility>
#include <vector>

// A namespace of its own: the unity build compiles the doors' files together.
namespace puerta_actualizacion {

// Reads one whole request, then writes each piece after its pause (ms) and closes; with no
// pieces at all it keeps silent.
class ServicioHostil : public QObject {
public:
    explicit ServicioHostil(std::vector<std::pair<int, QByteArray>> trozos, bool callado = false)
        : trozos_(std::move(trozos)), callado_(callado) {
        servidor_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&servidor_, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* s = servidor_.nextPendingConnection();
            QObject::connect(s, &QTcpSocket::disconnected, this, [this] { clienteSeFue = true; });
            QObject::connect(s, &QTcpSocket::readyRead, this, [this, s] {
                recibido_ += s->readAll();
                if (respondido_ || !recibido_.contains("idSyA=")) return;
                respondido_ = true;
                if (callado_) return;
                int pausa = 0;
                for (const auto& [ms, trozo] : trozos_) {
                    pausa += ms;
                    QTimer::singleShot(pausa, s, [s, trozo] { s->write(trozo); });
                }
                QTimer::singleShot(pausa + 1, s, [s] { s->disconnectFromHost(); });
            });
        });
    }
    quint16 puerto() const { return servidor_.serverPort(); }
    bool clienteSeFue = false;

private:
    QTcpServer servidor_;
    std::vector<std::pair<int, QByteArray>> trozos_;
    bool callado_;
    QByteArray recibido_;
    bool respondido_ = false;
};

struct Resultado {
    QString estado, consola;
};

// Runs one exchange against the service to its end, 400 ms of wait for the whole of it; gives
// up after 5 s, and what the service may still send is given time to arrive (and be ignored).
Resultado Intercambiar(ServicioHostil& servicio, int reposoMs = 50) {
    LogicaActualizacionServidor::Opciones o;
    o.host = QStringLiteral("127.0.0.1");
    o.puerto = servicio.puerto();
    o.codigoCliente = QStringLiteral("C1");
    o.codigoSucursal = QStringLiteral("S2");
    o.esperaMs = 400;
    LogicaActualizacionServidor l(o);
    l.Iniciar();
    EsperarHasta([&] { return servicio.clienteSeFue; }, 5000);
    EsperarHasta([] { return false; }, reposoMs);
    return {l.estado(), l.consola()};
}

Resultado Responder(const QByteArray& respuesta) {
    ServicioHostil s({{0, respuesta}});
    return Intercambiar(s);
}

QString Describir(const Resultado& r) {
    return QStringLiteral(" (estado \"%1\"; consola: ...%2)").arg(r.estado, r.consola.right(300));
}

// The reply must be refused, its reason naming `motivo`.
QString Rechazada(const Resultado& r, const QString& motivo) {
    if (r.estado.startsWith(QStringLiteral("Respuesta no valida: ")) && r.estado.contains(motivo, Qt::CaseInsensitive)) return {};
    return QStringLiteral("la respuesta no se rechazó por %1").arg(motivo) + Describir(r);
}

// A reply whose Content-Length holds `largo`, with a 10-byte body that reads well.
QString LargoRechazado(const QByteArray& largo) {
    return Rechazada(Responder("HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " + largo + "\r\n\r\ndato=[1,2]"),
                     QStringLiteral("Content-Length no válido"));
}

QString Probar(EntradaHostil h, BancoPuerta& banco) {
    QString fallo;
    switch (h) {
    // The reply's one figure is the length of its body.
    case EntradaHostil::FueraDeRango: fallo = LargoRechazado("99999999999999999999"); break;
    case EntradaHostil::NoEsNumero: fallo = LargoRechazado("NaN"); break;
    case EntradaHostil::TextoEnNumero: fallo = LargoRechazado("diez"); break;
    case EntradaHostil::Negativo: fallo = LargoRechazado("-10"); break;
    case EntradaHostil::Diminuto: fallo = LargoRechazado("1e-9"); break;
    case EntradaHostil::Fraccion: fallo = LargoRechazado("10.5"); break;
    case EntradaHostil::ClaveDesconocida: {
        // A coding the station cannot undo: read as it is, the body would be taken for data.
        fallo = Rechazada(Responder("HTTP/1.0 200 OK\r\nContent-Encoding: br\r\nX-Desconocida: 1\r\n\r\ndato=[1,2]"),
                          QStringLiteral("Content-Encoding"));
        break;
    }
    case EntradaHostil::TramaCortada:
        fallo = Rechazada(Responder("HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 40\r\n\r\ndato=[1,2]"),
                          QStringLiteral("respuesta cortada"));
        break;
    case EntradaHostil::VarianteMayusculas:
        // Header names are compared without regard to case.
        fallo = Rechazada(Responder("HTTP/1.0 200 OK\r\ncontent-type: text/plain\r\nCONTENT-LENGTH: 40\r\n\r\ndato=[1,2]"),
                          QStringLiteral("respuesta cortada"));
        break;
    case EntradaHostil::TramaPartida: {
        // Two pieces, the second starting inside the "ñ" of UTF-8 JSON.
        const QByteArray r = "HTTP/1.0 200 OK\r\nContent-Type: application/json\r\n\r\ndato=['a\xc3\xb1o']";
        const qsizetype corte = r.indexOf('\xc3') + 1;
        ServicioHostil s({{0, r.left(corte)}, {150, r.mid(corte)}});
        const Resultado res = Intercambiar(s);
        if (res.estado != u"Sincronizacion satisfactoria" || !res.consola.contains(QStringLiteral("dato=['año']")))
            fallo = QStringLiteral("la respuesta en dos trozos no se leyó entera y en UTF-8") + Describir(res);
        break;
    }
    case EntradaHostil::TramaVieja: {
        // A service that closes without a word: the state line must not keep the connected
        // state it showed before.
        ServicioHostil s({{0, QByteArray()}});
        const Resultado res = Intercambiar(s);
        if (!res.estado.startsWith(QStringLiteral("Sin respuesta del servidor")))
            fallo = QStringLiteral("un servicio que cerró sin responder deja el estado anterior") + Describir(res);
        break;
    }
    case EntradaHostil::FilaEnBlanco: {
        const Resultado res = Responder("HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n\r\n\r\ndato=[1,2]\r\n\r\n");
        if (res.estado != u"Sincronizacion satisfactoria")
            fallo = QStringLiteral("las líneas en blanco alrededor de los datos impiden leerlos") + Describir(res);
        break;
    }
    case EntradaHostil::RespuestaLenta: {
        // Silent, and answering after the wait: both given up on within it, nothing taken late.
        for (const bool callado : {true, false}) {
            ServicioHostil s({{900, "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\ndato=[1,2]"}}, callado);
            const Resultado res = Intercambiar(s, 1000);
            if (!res.estado.startsWith(QStringLiteral("Sin respuesta del servidor: tiempo de espera agotado")) ||
                res.consola.contains(QStringLiteral("Respuesta: ")))
                fallo = QStringLiteral("un servicio %1 no se dio por perdido dentro de la espera")
                            .arg(callado ? QStringLiteral("callado") : QStringLiteral("tardío")) + Describir(res);
            if (!fallo.isEmpty()) break;
        }
        break;
    }
    case EntradaHostil::MarcaEnPagada: break;
    }
    // The exchange never speaks to the user itself: the state line and the console tell it.
    if (fallo.isEmpty() && !banco.Respuestas().registros.empty())
        fallo = QStringLiteral("el intercambio mostró un mensaje: ") + banco.Respuestas().registros.front().texto;
    return fallo;
}

const RegistroPuerta kRegistro{PuertaEntrada{
    QStringLiteral("Actualizacion"),
    Probar,
    {{EntradaHostil::MarcaEnPagada,
      QStringLiteral("el intercambio solo lee los datos de la respuesta: no marca ni guarda filas, pagadas o no")}},
}};

} // namespace
