#include "ClavePersonal.h"

#include <QRandomGenerator>
#include <QStringList>

#include <openssl/evp.h>

#include <atomic>
#include <stdexcept>

namespace {

using ClavePersonal::kIteraciones;
using ClavePersonal::kIteracionesMaximas;
constexpr int kLargo = 32;
const QString kMetodo = QStringLiteral("pbkdf2-sha256");

// Standard PBKDF2-HMAC-SHA256, so every stored hash keeps its meaning. The crypto library's
// derivation is several times faster than a generic HMAC loop: a login checks a key against
// stored hashes on the screen's thread.
std::atomic<long long> derivaciones{0};

QByteArray Derivar(const QString& clave, const QByteArray& sal, int iteraciones) {
    ++derivaciones;
    const QByteArray k = clave.toUpper().toUtf8();
    QByteArray salida(kLargo, '\0');
    if (PKCS5_PBKDF2_HMAC(k.constData(), static_cast<int>(k.size()), reinterpret_cast<const unsigned char*>(sal.constData()),
                          static_cast<int>(sal.size()), iteraciones, EVP_sha256(), kLargo,
                          reinterpret_cast<unsigned char*>(salida.data())) != 1)
        throw std::runtime_error("No se pudo derivar la clave");
    return salida;
}

bool IgualesTiempoConstante(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) return false;
    unsigned char d = 0;
    for (qsizetype i = 0; i < a.size(); ++i) d |= static_cast<unsigned char>(a[i] ^ b[i]);
    return d == 0;
}

// Base64 as Cifrar writes it; anything else (stray characters, a cut) is no value at all.
QByteArray Base64Estricto(const QString& texto) {
    auto r = QByteArray::fromBase64Encoding(texto.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return r ? *r : QByteArray();
}

// The rounds as Cifrar writes them: decimal digits only, from 1 to the bound; 0 otherwise.
int Iteraciones(const QString& texto) {
    if (texto.isEmpty() || texto.size() > 9) return 0;
    for (QChar c : texto)
        if (c < u'0' || c > u'9') return 0;
    const int n = texto.toInt();
    return n <= kIteracionesMaximas ? n : 0;
}

// The same work as checking a real hash, for a check that has none to compare with: its
// answer is thrown away, so a fixed salt does no harm.
void GastarDerivacion(const QString& clave) {
    static const QByteArray sal = QByteArrayLiteral("tessmar-sin-clave");
    Derivar(clave, sal, kIteraciones);
}

} // namespace

namespace ClavePersonal {

QString Cifrar(const QString& clave) {
    QByteArray sal(16, '\0');
    QRandomGenerator::system()->generate(sal.begin(), sal.end());
    return QStringLiteral("%1$%2$%3$%4")
        .arg(kMetodo)
        .arg(kIteraciones)
        .arg(QString::fromLatin1(sal.toBase64()), QString::fromLatin1(Derivar(clave, sal, kIteraciones).toBase64()));
}

bool EsCifrada(const QString& guardada) { return guardada.startsWith(kMetodo + u'$'); }

bool Verificar(const QString& clave, const QString& guardada) {
    if (!EsCifrada(guardada)) {
        // As long as a real check, so that the answer's time tells nothing of the stored text.
        GastarDerivacion(clave);
        // A cut or mangled hash is not a key in clear: nobody may log in by typing it.
        if (guardada.startsWith(QStringLiteral("pbkdf2"), Qt::CaseInsensitive)) return false;
        return !guardada.isEmpty() && IgualesTiempoConstante(clave.toUpper().toUtf8(), guardada.toUpper().toUtf8());
    }
    const QStringList partes = guardada.split(u'$');
    const bool completa = partes.size() == 4;
    const int iteraciones = completa ? Iteraciones(partes[1]) : 0;
    const QByteArray sal = completa ? Base64Estricto(partes[2]) : QByteArray();
    const QByteArray hash = completa ? Base64Estricto(partes[3]) : QByteArray();
    // A damaged hash refuses every key, spending the usual rounds rather than the ones it asks for.
    if (iteraciones < 1 || sal.isEmpty() || hash.size() != kLargo) {
        GastarDerivacion(clave);
        return false;
    }
    return IgualesTiempoConstante(Derivar(clave, sal, iteraciones), hash);
}

bool VerificarSinUsuario(const QString& clave) {
    GastarDerivacion(clave);
    return false;
}

long long Derivaciones() { return derivaciones.load(); }

} // namespace ClavePersonal
