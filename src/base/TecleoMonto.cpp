/*
 * Applies one pad key to the text of an amount and returns the new text, keeping no state between
 * keys. Teclear classes the key, splits the text into whole digits and decimals, adds the
 * character to the right part and writes it all again with fresh grouping. The digits stay text
 * throughout, so a long amount cannot overflow or be rounded.
 */
#include "TecleoMonto.h"

namespace TecleoMonto {

namespace {
// A text the pad writes: digits grouped by ".", then perhaps a comma and decimals.
bool EscritoPorElPad(const QString& t, QString* entera, QString* decimales, bool* coma) {
    const qsizetype c = t.indexOf(u',');
    if (c >= 0 && t.indexOf(u',', c + 1) >= 0) return false;
    const QString antes = c < 0 ? t : t.left(c), despues = c < 0 ? QString() : t.mid(c + 1);
    for (QChar ch : antes)
        if (ch != u'.' && (ch < u'0' || ch > u'9')) return false;
    for (QChar ch : despues)
        if (ch < u'0' || ch > u'9') return false;
    *entera = QString(antes).remove(u'.');
    *decimales = despues;
    *coma = c >= 0;
    // Dots count wherever they stand, since grouping is redone: "5.0000" gives the whole part
    // "50000". An empty text passes too, with both parts empty.
    return true;
}

// The whole pesos without leading zeros, grouped by thousands: "0050000" is "50.000".
QString Agrupar(QString digitos) {
    while (digitos.size() > 1 && digitos.front() == u'0') digitos.remove(0, 1);
    // Works from the right so that earlier inserts don't shift later positions: "1234567" takes a
    // dot at 4, then at 1, and ends as "1.234.567".
    for (qsizetype i = digitos.size() - 3; i > 0; i -= 3) digitos.insert(i, u'.');
    return digitos;
}
} // namespace

Tecla Clase(const QVariant& tecla) {
    // Only an int counts as a digit: the text "5" is Otra and changes nothing.
    if (tecla.typeId() == QMetaType::Int) return tecla.toInt() >= 0 && tecla.toInt() <= 9 ? Tecla::Digito : Tecla::Otra;
    const QString t = tecla.toString();
    if (t == QLatin1String(".")) return Tecla::Coma;
    if (t == QLatin1String("Clear")) return Tecla::Borrar;
    if (t == QLatin1String("Sign")) return Tecla::Enter;
    return Tecla::Otra;
}

QString Teclear(const QString& texto, const QVariant& tecla) {
    const Tecla clase = Clase(tecla);
    if (clase == Tecla::Borrar) return {};
    if (clase != Tecla::Digito && clase != Tecla::Coma) return texto;
    const QChar caracter = clase == Tecla::Digito ? QChar(u'0' + tecla.toInt()) : QChar(u',');
    QString entera, decimales;
    bool coma = false;
    if (!EscritoPorElPad(texto.trimmed(), &entera, &decimales, &coma)) return texto + caracter;
    if (clase == Tecla::Coma) {
        if (coma) return texto;
        coma = true;
    } else if (coma) {
        decimales += caracter;
    } else {
        entera += caracter;
    }
    // A comma typed first gives "0,", and a 5 after it "0,5".
    if (entera.isEmpty() && coma) entera = QStringLiteral("0");
    return entera.isEmpty() ? QString() : Agrupar(entera) + (coma ? QStringLiteral(",") + decimales : QString());
}

} // namespace TecleoMonto
