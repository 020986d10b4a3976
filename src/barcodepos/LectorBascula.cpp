// Reading the scale's lines.
#include "LectorBascula.h"

#include "base/NumerosTexto.h"

#include <QLocale>
#include <cmath>

// Turns the bytes of a scale into readings, each a weight or a refusal with its message. Recibir
// first lets Tiempo settle what the elapsed time decided, then gathers bytes up to a CR or LF, has
// Interpretar judge the line and Anotar record the result and its expiry. The pending bytes, the
// discard state and two times carry over between calls. The caller must also run Tiempo when
// ProximoPlazo falls due, since a silent scale triggers nothing by itself.
const QString LectorBascula::kMensajeInvalida = QStringLiteral("Lectura de la bascula no valida");
const QString LectorBascula::kMensajeIncompleta = QStringLiteral("Lectura de la bascula incompleta: no hay peso");
const QString LectorBascula::kMensajeInestable = QStringLiteral("Peso inestable: espere a que la bascula se quede quieta");
const QString LectorBascula::kMensajeSobrecarga = QStringLiteral("Bascula sobrecargada: retire el peso");
const QString LectorBascula::kMensajeNegativo = QStringLiteral("Peso negativo: descargue la bascula y pongala en cero");
const QString LectorBascula::kMensajeSinLecturas = QStringLiteral("La bascula dejo de enviar lecturas: no hay peso");
const QString LectorBascula::kMensajeSinPeso = QStringLiteral("No hay lectura de la bascula");
const QString LectorBascula::kMensajeCero = QStringLiteral("La bascula marca cero: ponga el producto");

namespace {
LecturaBascula Invalida(const QString& mensaje) {
    LecturaBascula l;
    l.mensaje = mensaje;
    return l;
}
// Bytes above 0x7f fail whether char is signed (they are negative) or unsigned.
bool Imprimible(char c) { return c >= 0x20 && c < 0x7f; }
} // namespace

QString LectorBascula::TextoKilos(double gramos) {
    const double enteros = std::nearbyint(gramos) + 0.0;  // the default rounding mode sends halves to even; no "-0"
    QLocale co(QLocale::Spanish, QLocale::Colombia);
    co.setNumberOptions(QLocale::OmitGroupSeparator);
    // Ten significant digits hold the largest accepted weight, 2147483647 g, as 2147483,647; 1250
    // g gives "1,25".
    return co.toString(enteros / 1000.0, 'g', 10);
}

LecturaBascula LectorBascula::Interpretar(const QByteArray& linea) {
    if (linea.size() > kLargoMaximo) return Invalida(kMensajeInvalida);
    for (char c : linea)
        if (!Imprimible(c)) return Invalida(kMensajeInvalida);
    const QStringList tokens = QString::fromLatin1(linea).split(u' ', Qt::SkipEmptyParts);
    if (tokens.isEmpty()) return Invalida(kMensajeInvalida);
    // The status comes first; a line that does not say it is stable is no weight (the tail of a
    // line, too, lacks it).
    const QString estado = tokens.front().toUpper();
    if (estado == QLatin1String("US")) return Invalida(kMensajeInestable);
    if (estado == QLatin1String("OL")) return Invalida(kMensajeSobrecarga);
    if (estado != QLatin1String("ST")) return Invalida(kMensajeInvalida);
    // Tokens that are not numbers are passed over and the first number decides: "ST 1250 g" gives
    // 1.25 kilos.
    for (qsizetype i = 1; i < tokens.size(); ++i) {
        double gramos = 0;
        // The scale writes numbers in the station's form: "." groups thousands, "," decimals.
        if (!NumerosTexto::LeerNumero(tokens[i], NumerosTexto::FormaNumero::MilesLibres, &gramos)) continue;
        // NaN would slip past the comparison with the maximum, hence the separate finite test.
        if (!std::isfinite(gramos) || std::fabs(gramos) > kGramosMaximos) return Invalida(kMensajeInvalida);
        // Rounding precedes the sign test: -0.4 g becomes a valid zero, while -0.6 g becomes -1
        // and is refused.
        const double enteros = std::nearbyint(gramos) + 0.0;
        // Below zero the scale was tared with something on it, or lost its zero.
        if (enteros < 0) return Invalida(kMensajeNegativo);
        LecturaBascula l;
        l.tipo = LecturaBascula::Tipo::Peso;
        l.kilos = enteros / 1000.0;
        l.texto = TextoKilos(enteros);
        return l;
    }
    return Invalida(kMensajeInvalida);
}

QString LectorBascula::ProblemaVender(const LecturaBascula& l) {
    // A default reading has no message of its own, so it gets the general one.
    if (!l.Valida()) return l.mensaje.isEmpty() ? kMensajeSinPeso : l.mensaje;
    if (!(l.kilos > 0)) return kMensajeCero;
    return {};
}

void LectorBascula::Cortar(std::vector<LecturaBascula>& r) {
    // The line's head is dropped and its tail, still to come, skipped to the next terminator.
    const bool larga = descarte_ == Descarte::Larga;
    pendiente_.clear();
    descarte_ = Descarte::Cortada;
    // Withdrawing the weight here also keeps Tiempo from reporting it as stale right after the
    // cut.
    vigenteHasta_ = -1;
    r.push_back(Invalida(larga ? kMensajeInvalida : kMensajeIncompleta));
}

void LectorBascula::Anotar(const LecturaBascula& l, qint64 ahoraMs, std::vector<LecturaBascula>& r) {
    // A valid line at 5000 ms stays current until 7000; an invalid one ends the previous weight at
    // once.
    vigenteHasta_ = l.Valida() ? ahoraMs + kVigenciaMs : -1;
    r.push_back(l);
}

std::vector<LecturaBascula> LectorBascula::Tiempo(qint64 ahoraMs) {
    std::vector<LecturaBascula> r;
    // An over-long line has an empty buffer, so its state is tested too. Cortar leaves neither
    // condition true, so a cut is reported once.
    if ((!pendiente_.isEmpty() || descarte_ == Descarte::Larga) && ahoraMs - ultimoByte_ >= kSilencioMs) Cortar(r);
    if (vigenteHasta_ >= 0 && ahoraMs >= vigenteHasta_) {
        vigenteHasta_ = -1;
        r.push_back(Invalida(kMensajeSinLecturas));
    }
    return r;
}

qint64 LectorBascula::ProximoPlazo() const {
    qint64 p = -1;
    if (!pendiente_.isEmpty() || descarte_ == Descarte::Larga) p = ultimoByte_ + kSilencioMs;
    // The earlier deadline wins: a line last fed at 1000 ms is due at 1200, but a weight expiring
    // at 1100 comes first.
    if (vigenteHasta_ >= 0 && (p < 0 || vigenteHasta_ < p)) p = vigenteHasta_;
    return p;
}

std::vector<LecturaBascula> LectorBascula::Recibir(const QByteArray& bytes, qint64 ahoraMs) {
    // Must run before the new bytes are added and ultimoByte_ moves, or a tail arriving after a
    // pause would join its old head.
    std::vector<LecturaBascula> r = Tiempo(ahoraMs);
    if (bytes.isEmpty()) return r;
    for (char c : bytes) {
        if (c == '\r' || c == '\n') {
            // With CR LF, the LF finds an empty buffer and no discard, so it reports nothing.
            if (descarte_ == Descarte::Larga) Anotar(Invalida(kMensajeInvalida), ahoraMs, r);
            else if (descarte_ == Descarte::Nada && !pendiente_.isEmpty()) Anotar(Interpretar(pendiente_), ahoraMs, r);
            descarte_ = Descarte::Nada;
            pendiente_.clear();
            continue;
        }
        if (descarte_ != Descarte::Nada) continue;
        pendiente_.append(c);
        // A line of exactly 256 bytes is kept; the 257th starts the discard.
        if (pendiente_.size() > kLargoMaximo) {
            // Never buffer without bound: the rest of this line is skipped.
            pendiente_.clear();
            descarte_ = Descarte::Larga;
        }
    }
    // Skipped bytes count too, so silence is measured from the last arrival of any kind; an empty
    // one returned earlier and does not count.
    ultimoByte_ = ahoraMs;
    return r;
}
