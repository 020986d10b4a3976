// Windows-1252: Latin-1 except for the printable characters placed in 0x80..0x9F.
#include "CodigoPagina.h"

namespace CodigoPagina {

namespace {
// 0x80..0x9F; the five unassigned bytes map to the control character of the same number.
constexpr char16_t kAltos[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
} // namespace

int Codigo(QChar ch) {
    const char16_t u = ch.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
    for (int i = 0; i < 32; ++i)
        if (kAltos[i] == u) return 0x80 + i;
    return -1;
}

QChar Caracter(uchar codigo) {
    return codigo >= 0x80 && codigo < 0xA0 ? QChar(kAltos[codigo - 0x80]) : QChar(codigo);
}

QByteArray Codificar(const QString& texto) {
    QByteArray b;
    b.reserve(texto.size());
    for (const QChar ch : texto) {
        const int c = Codigo(ch);
        b.append(char(c < 0 ? '?' : c));
    }
    return b;
}

QString Decodificar(const QByteArray& bytes) {
    QString t;
    t.reserve(bytes.size());
    for (const char b : bytes) t.append(Caracter(uchar(b)));
    return t;
}

} // namespace CodigoPagina
