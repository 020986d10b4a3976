/*
 * Works on the text of one box at a time and returns the new text, keeping no state. CambioFecha
 * adds slashes while the user types, BarraTeclado then repairs the result when the user types a
 * slash too, and LeerFecha turns the finished text into a date.
 */
#include "EntradaTercero.h"

#include "base/Reloj.h"

#include <algorithm>

namespace entradatercero {

QString AlEntrar(const QString& texto) {
    const QString nd = QString::fromLatin1(kNoDefinido);
    if (!texto.endsWith(nd)) return texto;
    const QString t = texto.trimmed();
    return t.left(std::max<qsizetype>(0, t.size() - nd.size()));
}

QString AlSalir(const QString& texto) { return texto.trimmed().isEmpty() ? QString::fromLatin1(kNoDefinido) : texto; }

QString CambioFecha(const QString& texto) {
    QString t = texto;
    // The placeholder has 8 characters, so a digit typed in front makes 9: "3dd/mm/aa" becomes
    // "3".
    if (!t.isEmpty() && t[0] != u'd' && t.size() > 8) t = t.left(1);
    const auto largo = t.trimmed().size();
    if (largo == 2 || largo == 5) t += u'/';
    return t;
}

QString BarraTeclado(const QString& texto) {
    QString t = texto;
    // Typing "5/" has already become "5//" through CambioFecha; this turns it into "05/". Likewise
    // "05/3//" becomes "05/03/" below, and "05//" goes back to "05/".
    if (t.trimmed().size() == 3) t = CambioFecha(QStringLiteral("0") + t.left(1));
    if (t.trimmed().size() == 6) t = CambioFecha(t.left(3) + QStringLiteral("0") + t.right(3).left(1));
    if (t.endsWith(QLatin1String("//"))) t = t.trimmed().left(t.trimmed().size() - 1);
    return t;
}

QDate LeerFecha(const QString& texto, bool* valida) {
    const QString t = texto.trimmed();
    if (t.isEmpty() || t == QLatin1String(kFechaVacia) || t == QLatin1String(kNoDefinido)) {
        if (valida) *valida = true;
        return {};
    }
    QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yy"));
    // Two digits of a year: this century, unless that is still to come (a birth date).
    if (d.isValid()) {
        // With 2024 as the current year, 85 gives 1985 and 10 gives 2010.
        const int yy = d.year() % 100;
        const int anio = 2000 + yy > Reloj::Ahora().date().year() ? 1900 + yy : 2000 + yy;
        d = QDate(anio, d.month(), d.day());
    }
    if (valida) *valida = d.isValid();
    return d;
}

QString TextoFecha(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yy")) : QString::fromLatin1(kFechaVacia); }

} // namespace entradatercero
