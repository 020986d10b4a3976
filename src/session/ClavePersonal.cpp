#include "ClavePersonal.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace {

constexpr int kIteraciones = 60000;
constexpr int kLargo = 32;
const QString kMetodo = QStringLiteral("pbkdf2-sha256");

QByteArray Derivar(const QString& clave, const QByteArray& sal, int iteraciones) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, clave.toUpper().toUtf8(), sal, iteraciones, kLargo);
}

bool IgualesTiempoConstante(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) return false;
    unsigned char d = 0;
    for (qsizetype i = 0; i < a.size(); ++i) d |= static_cast<unsigned char>(a[i] ^ b[i]);
    return d == 0;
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
    if (!EsCifrada(guardada))
        return !guardada.isEmpty() && IgualesTiempoConstante(clave.toUpper().toUtf8(), guardada.toUpper().toUtf8());
    const QStringList partes = guardada.split(u'$');
    if (partes.size() != 4) return false;
    bool ok = false;
    const int iteraciones = partes[1].toInt(&ok);
    if (!ok || iteraciones < 1) return false;
    const QByteArray sal = QByteArray::fromBase64(partes[2].toLatin1());
    return IgualesTiempoConstante(Derivar(clave, sal, iteraciones), QByteArray::fromBase64(partes[3].toLatin1()));
}

} // namespace ClavePersonal
