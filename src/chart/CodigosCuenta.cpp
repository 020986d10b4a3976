/*
 * Works out account code levels, checks and normalises typed codes, and gives the key that sorts
 * them. The functions keep no state and work on text; Normal rests on SoloDigitos, and Numero on
 * Normal, so a text with anything but digits stops before it is turned into a number.
 */
#include "CodigosCuenta.h"

namespace CodigosCuenta {

bool EsMarcador(const QString& t) {
    return t == QLatin1String(kClase) || t == QLatin1String(kGrupo) || t == QLatin1String(kCuentas) ||
           t == QLatin1String(kSubCuentas) || t == QLatin1String(kEntidad);
}

int LargoHijos(const QString& m, int largoAuxiliar) {
    if (m == QLatin1String(kClase)) return 1;
    if (m == QLatin1String(kGrupo)) return 2;
    if (m == QLatin1String(kCuentas)) return 4;
    if (m == QLatin1String(kSubCuentas)) return 6;
    if (m == QLatin1String(kEntidad)) return largoAuxiliar;
    return 0;
}

QString MarcadorHijos(int largo, int largoAuxiliar) {
    switch (largo) {
    case 0: return QLatin1String(kClase);
    case 1: return QLatin1String(kGrupo);
    case 2: return QLatin1String(kCuentas);
    case 4: return QLatin1String(kSubCuentas);
    case 6: return QLatin1String(kEntidad);
    default: return {};
    }
}

int DigitosNuevos(int digitosFijos) { return digitosFijos == 1 ? 1 : 2; }

QString CodigoDeTexto(const QString& textoNodo) {
    const int blanco = textoNodo.indexOf(u' ');
    return blanco < 0 ? textoNodo : textoNodo.left(blanco);
}

bool SoloDigitos(const QString& t) {
    if (t.isEmpty()) return false;
    // Compared with 0 to 9 rather than QChar::isDigit, which also accepts digits of other scripts;
    // Numero subtracts '0' and needs these ten alone.
    for (QChar c : t)
        if (c < u'0' || c > u'9') return false;
    return true;
}

QString Normal(const QString& codigo) {
    const QString c = codigo.trimmed();
    if (!SoloDigitos(c)) return {};
    // Stops at the last character, so a code of zeros keeps one.
    qsizetype i = 0;
    while (i < c.size() - 1 && c.at(i) == u'0') ++i;
    return c.mid(i);
}

std::optional<long long> Numero(const QString& codigo) {
    const QString c = Normal(codigo);
    // The length is tested before the loop, so n cannot overflow.
    if (c.isEmpty() || c.size() > kDigitosMaximos) return std::nullopt;
    long long n = 0;
    for (QChar d : c) n = n * 10 + (d.unicode() - u'0');
    return n;
}

QString ProblemaCodigoNuevo(const QString& codigo, const QString& padre) {
    // Under "11" the code needs four digits: "110" fails on length, "1205" on its beginning.
    const QString c = codigo.trimmed();
    if (!SoloDigitos(c) || c.size() != padre.size() + DigitosNuevos(static_cast<int>(padre.size())))
        return QStringLiteral("Numero de Digitos Diferente al Permitido");
    if (!c.startsWith(padre)) return QStringLiteral("Estos Digitos no se Pueden Cambiar");
    return {};
}

int64_t ClaveOrden(const QString& codigo) {
    const QString c = codigo.trimmed();
    const int64_t n = c.toLongLong();
    // "1105" has d = 2 and gives 110500; an eight-digit code gives -2, whatever its digits.
    const int d = 6 - static_cast<int>(c.size());
    if (d < 0) return d;
    int64_t k = n;
    for (int i = 0; i < d; ++i) k *= 10;
    return k;
}

} // namespace CodigosCuenta
