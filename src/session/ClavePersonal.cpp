#include "ClavePersonal.h"

#include <QRandomGenerator>
#include <QStringList>

// The SHA-256 block function and state, which OpenSSL 3 marks as deprecated but keeps.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/crypto.h>
#include <openssl/sha.h>

#include <atomic>
#include <cstring>

namespace {

using ClavePersonal::kIteraciones;
using ClavePersonal::kIteracionesMaximas;
constexpr int kLargo = 32;
const QString kMetodo = QStringLiteral("pbkdf2-sha256");

// Standard PBKDF2-HMAC-SHA256, so every stored hash keeps its meaning. A login checks a key
// against stored hashes on the screen's thread, on tills with slow processors: each round is
// two SHA-256 compressions over the key's inner and outer states, computed once, with the
// round's block padded once. The crypto library's own derivation sets up a keyed MAC every
// round and spent several times as long on the same work.
std::atomic<long long> derivaciones{0};

// The key's HMAC state: SHA-256 after one block of the key xor the pad.
SHA256_CTX EstadoClave(const QByteArray& clave, unsigned char relleno) {
    unsigned char bloque[SHA256_CBLOCK];
    std::memset(bloque, 0, sizeof bloque);
    if (clave.size() > SHA256_CBLOCK)
        SHA256(reinterpret_cast<const unsigned char*>(clave.constData()), static_cast<size_t>(clave.size()), bloque);
    else
        std::memcpy(bloque, clave.constData(), static_cast<size_t>(clave.size()));
    for (unsigned char& b : bloque) b ^= relleno;
    SHA256_CTX c;
    SHA256_Init(&c);
    SHA256_Update(&c, bloque, sizeof bloque);
    OPENSSL_cleanse(bloque, sizeof bloque);
    return c;
}

// The digest a context's state holds, big-endian, as SHA256_Final writes it.
void Digesto(const SHA256_CTX& c, unsigned char* salida) {
    for (int i = 0; i < 8; ++i) {
        salida[4 * i] = static_cast<unsigned char>(c.h[i] >> 24);
        salida[4 * i + 1] = static_cast<unsigned char>(c.h[i] >> 16);
        salida[4 * i + 2] = static_cast<unsigned char>(c.h[i] >> 8);
        salida[4 * i + 3] = static_cast<unsigned char>(c.h[i]);
    }
}

QByteArray Derivar(const QString& clave, const QByteArray& sal, int iteraciones) {
    static_assert(kLargo == SHA256_DIGEST_LENGTH, "one block of output");
    ++derivaciones;
    const QByteArray k = clave.toUpper().toUtf8();
    const SHA256_CTX interno = EstadoClave(k, 0x36);
    const SHA256_CTX externo = EstadoClave(k, 0x5c);
    // U1 = HMAC(salt || INT(1)), through the library's padding.
    unsigned char u[SHA256_DIGEST_LENGTH];
    SHA256_CTX c = interno;
    SHA256_Update(&c, sal.constData(), static_cast<size_t>(sal.size()));
    const unsigned char uno[4] = {0, 0, 0, 1};
    SHA256_Update(&c, uno, sizeof uno);
    SHA256_Final(u, &c);
    c = externo;
    SHA256_Update(&c, u, sizeof u);
    SHA256_Final(u, &c);
    unsigned char t[SHA256_DIGEST_LENGTH];
    std::memcpy(t, u, sizeof t);
    // Every later round hashes 32 bytes after the 64-byte key block: one padded block, whose
    // tail (the 0x80 mark and the 768-bit length) never changes.
    unsigned char bloque[SHA256_CBLOCK];
    std::memset(bloque, 0, sizeof bloque);
    bloque[SHA256_DIGEST_LENGTH] = 0x80;
    bloque[SHA256_CBLOCK - 2] = 0x03;
    for (int i = 1; i < iteraciones; ++i) {
        std::memcpy(bloque, u, sizeof u);
        c = interno;
        SHA256_Transform(&c, bloque);
        Digesto(c, bloque);
        c = externo;
        SHA256_Transform(&c, bloque);
        Digesto(c, u);
        for (int j = 0; j < SHA256_DIGEST_LENGTH; ++j) t[j] ^= u[j];
    }
    QByteArray salida(reinterpret_cast<const char*>(t), kLargo);
    OPENSSL_cleanse(u, sizeof u);
    OPENSSL_cleanse(t, sizeof t);
    OPENSSL_cleanse(bloque, sizeof bloque);
    OPENSSL_cleanse(&c, sizeof c);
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
