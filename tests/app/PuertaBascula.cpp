// The scale's door: hostile lines written on a pseudo-terminal standing in for the scale, read
// by the station's own serial port. A case passes when no weight was taken and the reason was
// given, or when the one right weight was read.
#include "PuertasEntrada.h"

#include "fixtures/BasculaPrueba.h"
#include "fixtures/Esperas.h"

#include "barcodepos/PuertoBascula.h"

#include <QTest>

// A namespace of its own: the unity build compiles the doors' files together.
namespace puerta_bascula {

// The port opened on the stand-in, with everything it reported.
class SesionBascula {
public:
    // `antes` is written by the scale before the station opens the port.
    explicit SesionBascula(const QByteArray& antes = {}) {
        if (!bascula_.Valida()) return;
        if (!antes.isEmpty() && !bascula_.Escribir(antes)) return;
        QObject::connect(&puerto_, &PuertoBascula::Lectura, &puerto_,
                         [this](const LecturaBascula& l) { lecturas_.push_back(l); });
        abierta_ = puerto_.Abrir(bascula_.Ruta());
    }
    bool Abierta() const { return abierta_; }
    bool Escribir(const QByteArray& b) { return bascula_.Escribir(b); }
    // Serves the port until it reported at least `n` readings (a few seconds at most), then a
    // little longer so that a late wrong weight is seen too.
    void Esperar(size_t n = 1) {
        EsperarHasta([&] { return lecturas_.size() >= n; }, 5000);
        QTest::qWait(PuertoBascula::kSilencioMs * 2);
    }
    const std::vector<LecturaBascula>& Lecturas() const { return lecturas_; }
    void Olvidar() { lecturas_.clear(); }

private:
    BasculaPrueba bascula_;
    PuertoBascula puerto_;
    std::vector<LecturaBascula> lecturas_;
    bool abierta_ = false;
};

QString Describir(const std::vector<LecturaBascula>& ls) {
    QStringList r;
    for (const auto& l : ls) r << (l.Valida() ? l.texto + QStringLiteral(" kg") : QStringLiteral("sin peso (") + l.mensaje + u')');
    return r.isEmpty() ? QStringLiteral("nada") : r.join(QStringLiteral(", "));
}

// "" when no weight was taken and the last word the port gave says why.
QString SinPesoConMotivo(const SesionBascula& s, const QString& que) {
    const auto& ls = s.Lecturas();
    for (const auto& l : ls)
        if (l.Valida()) return que + QStringLiteral(" se leyo como peso: ") + Describir(ls);
    if (ls.empty() || ls.back().mensaje.trimmed().isEmpty())
        return que + QStringLiteral(" no dejo ningun motivo: ") + Describir(ls);
    return {};
}

// "" when exactly the one weight `texto` was read and nothing else.
QString SoloElPeso(const SesionBascula& s, const QString& que, const QString& texto) {
    const auto& ls = s.Lecturas();
    if (ls.size() == 1 && ls[0].Valida() && ls[0].texto == texto) return {};
    return que + QStringLiteral(" debia leerse como ") + texto + QStringLiteral(" kg y dio: ") + Describir(ls);
}

// One line with no weight in it: refused, with the reason.
QString Refusada(const QByteArray& linea, const QString& que) {
    SesionBascula s;
    if (!s.Abierta()) return QStringLiteral("no se pudo abrir la bascula de prueba");
    if (!s.Escribir(linea)) return QStringLiteral("la bascula de prueba no tomo la linea");
    s.Esperar();
    return SinPesoConMotivo(s, que);
}

// One line read as exactly the weight `texto` and nothing else.
QString Leida(const QByteArray& linea, const QString& que, const QString& texto) {
    SesionBascula s;
    if (!s.Abierta()) return QStringLiteral("no se pudo abrir la bascula de prueba");
    if (!s.Escribir(linea)) return QStringLiteral("la bascula de prueba no tomo la linea");
    s.Esperar();
    return SoloElPeso(s, que, texto);
}

QString Probar(EntradaHostil h, BancoPuerta&) {
    switch (h) {
    case EntradaHostil::FueraDeRango: return Refusada("ST GS 99999999999 g\r\n", QStringLiteral("un peso fuera de rango"));
    case EntradaHostil::NoEsNumero: {
        QString r = Refusada("ST GS nan g\r\n", QStringLiteral("NaN"));
        return r.isEmpty() ? Refusada("ST GS inf g\r\n", QStringLiteral("infinito")) : r;
    }
    case EntradaHostil::TextoEnNumero: return Refusada("ST GS abc g\r\n", QStringLiteral("texto en lugar del peso"));
    case EntradaHostil::Negativo: return Refusada("ST GS -000120 g\r\n", QStringLiteral("un peso negativo"));
    case EntradaHostil::Diminuto:
        // Less than a gram is no weight at all: the box shows zero, which sells nothing.
        return Leida("ST GS 0,000000001 g\r\n", QStringLiteral("una milmillonesima de gramo"), QStringLiteral("0"));
    case EntradaHostil::ClaveDesconocida: {
        // A status mark the station does not know, and the scale's own "unstable" mark.
        QString r = Refusada("XX GS 001250 g\r\n", QStringLiteral("una marca de estado desconocida"));
        return r.isEmpty() ? Refusada("US GS 001250 g\r\n", QStringLiteral("un peso inestable")) : r;
    }
    case EntradaHostil::TramaCortada:
        // The scale stops in the middle of a line and says no more.
        return Refusada("ST GS 0012", QStringLiteral("una linea cortada"));
    case EntradaHostil::TramaPartida: {
        // Two pieces close together are one line; two pieces a pause apart are no weight (the
        // pause cut the line: its head alone would be 0,001 kg, its tail 0,25 kg).
        SesionBascula s;
        if (!s.Abierta()) return QStringLiteral("no se pudo abrir la bascula de prueba");
        s.Escribir("ST GS 0012");
        s.Escribir("50 g\r\n");
        s.Esperar();
        if (QString r = SoloElPeso(s, QStringLiteral("una linea en dos trozos seguidos"), QStringLiteral("1,25")); !r.isEmpty()) return r;
        s.Olvidar();
        s.Escribir("ST GS 001");
        QTest::qWait(PuertoBascula::kSilencioMs + 100);
        s.Escribir("250 g\r\n");
        s.Esperar();
        return SinPesoConMotivo(s, QStringLiteral("una linea partida por una pausa"));
    }
    case EntradaHostil::TramaVieja: {
        // A line the scale sent before the port was opened belongs to whatever lay on it then.
        SesionBascula s("ST GS 000500 g\r\n");
        if (!s.Abierta()) return QStringLiteral("no se pudo abrir la bascula de prueba");
        QTest::qWait(PuertoBascula::kSilencioMs * 3);
        for (const auto& l : s.Lecturas())
            if (l.Valida()) return QStringLiteral("una linea anterior a abrir el puerto se leyo: ") + Describir(s.Lecturas());
        s.Olvidar();
        s.Escribir("ST GS 001250 g\r\n");
        s.Esperar();
        return SoloElPeso(s, QStringLiteral("la primera linea tras abrir"), QStringLiteral("1,25"));
    }
    case EntradaHostil::FilaEnBlanco:
        return Leida("\r\n\r\nST GS 001250 g\r\n\r\n", QStringLiteral("un peso entre lineas vacias"), QStringLiteral("1,25"));
    case EntradaHostil::Fraccion:
        // A fraction of a gram: whole grams, halves to the even one.
        return Leida("ST GS 001250,5 g\r\n", QStringLiteral("1250,5 g"), QStringLiteral("1,25"));
    case EntradaHostil::VarianteMayusculas:
        return Leida(" st  gs 001250 G \r\n", QStringLiteral("la marca en minusculas"), QStringLiteral("1,25"));
    case EntradaHostil::RespuestaLenta: {
        // A scale that falls silent: its last weight stops being current, and the box says so.
        SesionBascula s;
        if (!s.Abierta()) return QStringLiteral("no se pudo abrir la bascula de prueba");
        s.Escribir("ST GS 001250 g\r\n");
        s.Esperar();
        if (QString r = SoloElPeso(s, QStringLiteral("el ultimo peso"), QStringLiteral("1,25")); !r.isEmpty()) return r;
        EsperarHasta([&] { return s.Lecturas().size() >= 2; }, 10000);
        if (s.Lecturas().size() < 2 || s.Lecturas().back().Valida() || s.Lecturas().back().mensaje.isEmpty())
            return QStringLiteral("el peso 1,25 kg siguio vigente tras 10 s de silencio: ") + Describir(s.Lecturas());
        return {};
    }
    case EntradaHostil::MarcaEnPagada: break;
    }
    return QStringLiteral("un tipo sin caso");
}

const RegistroPuerta registro{PuertaEntrada{
    QStringLiteral("Bascula"),
    &Probar,
    {
        {EntradaHostil::MarcaEnPagada, QStringLiteral("la bascula solo envia pesos: no marca filas ni cuentas")},
    },
}};

} // namespace
