// Reading the scale's lines.
#include "LectorBascula.h"

#include "base/NumerosTexto.h"

#include <QLocale>
#include <cmath>

const QString LectorBascula::kMensajeInvalida = QStringLiteral("Lectura de la bascula no valida");
const QString LectorBascula::kMensajeIncompleta = QStringLiteral("Lectura de la bascula incompleta");

namespace {
LecturaBascula Invalida(const QString& mensaje) {
    LecturaBascula l;
    l.mensaje = mensaje;
    return l;
}
bool Imprimible(char c) { return c >= 0x20 && c < 0x7f; }
} // namespace

QString LectorBascula::TextoKilos(double gramos) {
    const double enteros = std::nearbyint(gramos);  // the default rounding mode sends halves to even
    QLocale co(QLocale::Spanish, QLocale::Colombia);
    co.setNumberOptions(QLocale::OmitGroupSeparator);
    return co.toString(enteros / 1000.0, 'g', 10);
}

LecturaBascula LectorBascula::Interpretar(const QByteArray& linea) {
    if (linea.size() > kLargoMaximo) return Invalida(kMensajeInvalida);
    for (char c : linea)
        if (!Imprimible(c)) return Invalida(kMensajeInvalida);
    const QString texto = QString::fromLatin1(linea);
    for (const QString& token : texto.split(u' ', Qt::SkipEmptyParts)) {
        double gramos = 0;
        // The scale writes numbers in the station's form: "." groups thousands, "," decimals.
        if (!NumerosTexto::LeerNumero(token, NumerosTexto::FormaNumero::MilesLibres, &gramos)) continue;
        if (!std::isfinite(gramos) || std::fabs(gramos) > kGramosMaximos) return Invalida(kMensajeInvalida);
        LecturaBascula l;
        l.tipo = LecturaBascula::Tipo::Peso;
        l.kilos = std::nearbyint(gramos) / 1000.0;
        l.texto = TextoKilos(gramos);
        return l;
    }
    return Invalida(kMensajeInvalida);
}

std::vector<LecturaBascula> LectorBascula::Recibir(const QByteArray& bytes) {
    std::vector<LecturaBascula> r;
    for (char c : bytes) {
        if (c == '\r' || c == '\n') {
            if (descartando_) {
                descartando_ = false;
                r.push_back(Invalida(kMensajeInvalida));
            } else if (!pendiente_.isEmpty()) {
                r.push_back(Interpretar(pendiente_));
            }
            pendiente_.clear();
            continue;
        }
        if (descartando_) continue;
        pendiente_.append(c);
        if (pendiente_.size() > kLargoMaximo) {
            // Never buffer without bound: the rest of this line is skipped.
            pendiente_.clear();
            descartando_ = true;
        }
    }
    return r;
}

std::vector<LecturaBascula> LectorBascula::Silencio() {
    if (!HayPendiente()) return {};
    // Some scales end a reading with no CR or LF: the silence ends it. What was received is read
    // as a line of its own; an over-long line or one with no weight in it still gives none.
    const bool largo = descartando_;
    const QByteArray linea = pendiente_;
    pendiente_.clear();
    descartando_ = false;
    if (largo) return {Invalida(kMensajeInvalida)};
    const LecturaBascula l = Interpretar(linea);
    return {l.Valida() ? l : Invalida(kMensajeIncompleta)};
}
