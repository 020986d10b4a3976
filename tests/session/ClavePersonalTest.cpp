// Stored keys: a hash the program wrote checks its key; a damaged one refuses every key, at
// once, and so does the login over a row holding it.
#include "fixtures/Fixtures.h"

#include "session/ClavePersonal.h"
#include "session/Dao_Pw.h"

#include <QElapsedTimer>

#include <openssl/evp.h>

namespace {

QString B64(const QByteArray& b) { return QString::fromLatin1(b.toBase64()); }

// A hash laid out as Cifrar lays it out, with rounds and salt of the test's choosing, derived
// by the crypto library's own PBKDF2: a reference apart from the program's derivation.
QString HashCon(const QString& clave, int iteraciones, const QByteArray& sal) {
    const QByteArray k = clave.toUpper().toUtf8();
    QByteArray salida(32, '\0');
    const bool bien = PKCS5_PBKDF2_HMAC(k.constData(), static_cast<int>(k.size()),
                                        reinterpret_cast<const unsigned char*>(sal.constData()),
                                        static_cast<int>(sal.size()), iteraciones, EVP_sha256(), 32,
                                        reinterpret_cast<unsigned char*>(salida.data())) == 1;
    EXPECT_TRUE(bien);
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3").arg(iteraciones).arg(B64(sal), B64(salida));
}

struct Danado {
    const char* que;
    QString guardada;
};

// Damaged forms of a hash of "abc"; several keep the right hash of "abc" in place, so a
// check that reads them loosely lets "abc" in.
std::vector<Danado> HashesDanados() {
    const QString buena = ClavePersonal::Cifrar("abc");
    const QStringList p = buena.split(u'$');
    const QString m = p[0], n = p[1], sal = p[2], hash = p[3];
    const QByteArray bytesHash = QByteArray::fromBase64(hash.toLatin1());
    return {
        {"method alone", m},
        {"method and $", m + "$"},
        {"no hash part", m + "$" + n + "$" + sal},
        {"no rounds part", m + "$" + sal + "$" + hash},
        {"an empty fifth part", buena + "$"},
        {"a fifth part", buena + "$" + hash},
        {"empty rounds", m + "$$" + sal + "$" + hash},
        {"zero rounds", m + "$0$" + sal + "$" + hash},
        {"negative rounds", m + "$-60000$" + sal + "$" + hash},
        {"rounds with a letter", m + "$60000x$" + sal + "$" + hash},
        {"rounds past an int", m + "$99999999999$" + sal + "$" + hash},
        {"largest int rounds", m + "$2147483647$" + sal + "$" + hash},
        {"rounds just past the bound, hash right",
         HashCon("abc", ClavePersonal::kIteracionesMaximas + 1, QByteArray::fromBase64(sal.toLatin1()))},
        {"empty salt, hash right for it", HashCon("abc", ClavePersonal::kIteraciones, QByteArray())},
        {"salt with stray characters", m + "$" + n + "$" + sal + "!!" + "$" + hash},
        {"empty hash", m + "$" + n + "$" + sal + "$"},
        {"hash cut short", m + "$" + n + "$" + sal + "$" + B64(bytesHash.left(16))},
        {"hash with stray characters", m + "$" + n + "$" + sal + "$" + hash + "*"},
    };
}

TEST(ClavePersonal, AHashTheProgramWroteChecksItsKeyIgnoringCase) {
    const QString h = ClavePersonal::Cifrar("abc");
    EXPECT_TRUE(ClavePersonal::EsCifrada(h));
    EXPECT_TRUE(ClavePersonal::Verificar("abc", h));
    EXPECT_TRUE(ClavePersonal::Verificar("ABC", h));
    EXPECT_FALSE(ClavePersonal::Verificar("abd", h));
    EXPECT_FALSE(ClavePersonal::Verificar("", h));
    // Up to the bound a stored hash is honoured, whatever its rounds.
    const QString alta = HashCon("abc", ClavePersonal::kIteracionesMaximas, "0123456789abcdef");
    EXPECT_TRUE(ClavePersonal::Verificar("abc", alta));
}

// The program derives the rounds itself; every hash the standard derivation makes must check its
// key and no other, whatever the key's and the salt's lengths (the pad's edges at 55, 56 and 64
// bytes, a key longer than a block, which is hashed first) and the rounds.
TEST(ClavePersonal, EveryStandardHashChecksItsKeyAndNoOther) {
    const QString larga = QString(70, u'k');
    const QString claves[] = {QString("abc"), QString("ñandú 7"), QString(64, u'x'), QString(65, u'x'), larga};
    const int salLargos[] = {1, 16, 55, 56, 64, 100};
    const int rondas[] = {1, 2, 3, 1000};
    for (const QString& clave : claves)
        for (int n : salLargos)
            for (int r : rondas) {
                QByteArray sal(n, '\0');
                for (int i = 0; i < n; ++i) sal[i] = static_cast<char>(37 * i + n);
                const QString h = HashCon(clave, r, sal);
                EXPECT_TRUE(ClavePersonal::Verificar(clave, h)) << clave.size() << " / " << n << " / " << r;
                EXPECT_FALSE(ClavePersonal::Verificar(clave + "1", h)) << clave.size() << " / " << n << " / " << r;
            }
}

TEST(ClavePersonal, ADamagedHashRefusesEveryKeyAtOnce) {
    for (const Danado& d : HashesDanados()) {
        for (const QString& tecleada : {QString("abc"), QString("ABC"), QString(), QString("0735"), d.guardada}) {
            QElapsedTimer reloj;
            reloj.start();
            EXPECT_FALSE(ClavePersonal::Verificar(tecleada, d.guardada)) << d.que << " / " << tecleada.toStdString();
            // Refused before any rounds are spent; a huge count would otherwise run for hours.
            EXPECT_LT(reloj.elapsed(), 1000) << d.que;
        }
    }
}

class ClaveDanadaLogin : public PruebaConBase {};

TEST_F(ClaveDanadaLogin, TheLoginAndTheApprovalRefuseARowWithADamagedHash) {
    db().Ejecutar("INSERT INTO PW (idtercero, IdEmpleado, pw, Nombre, acceso, CambiarClave) VALUES (20, 102, ?, 'ANA', "
                  "'CAJERO', 0)",
                  ClavePersonal::Cifrar("abc"));
    Dao_Pw dao;
    ASSERT_EQ(dao.getUsuarioClave("102abc").Nombre(), "ANA");
    for (const Danado& d : HashesDanados()) {
        db().Ejecutar("UPDATE PW SET pw = ? WHERE IdEmpleado = 102", d.guardada);
        for (const QString& tecleada : {QString("abc"), QString("0735"), d.guardada}) {
            EXPECT_EQ(dao.getUsuarioClave("102" + tecleada).Nombre(), "") << d.que;
            EXPECT_EQ(dao.ValidarClave("102" + tecleada).Nombre, "") << d.que;
        }
        // Nothing was rewritten over the damaged text.
        EXPECT_EQ(db().Query("SELECT pw FROM PW WHERE IdEmpleado = 102").Texto("pw"), d.guardada) << d.que;
    }
}

} // namespace
