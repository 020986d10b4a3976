#include "NumerosTexto.h"

#include <QTime>
#include <cmath>

namespace NumerosTexto {

bool LeerNumero(const QString& texto, double* valor) {
    QString t = texto.trimmed();
    if (t.isEmpty()) return false;
    t.replace(u',', u'.');
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || !std::isfinite(d)) return false;
    if (valor) *valor = d;
    return true;
}

int EnteroOPorDefecto(const QString& texto, int otro) {
    double d = 0;
    if (!LeerNumero(texto, &d)) return otro;
    // nearbyint follows the default rounding mode, which is to nearest, halves to even.
    const double r = std::nearbyint(d);
    if (r < -2147483648.0 || r > 2147483647.0) return otro;
    return static_cast<int>(r);
}

QString HoraCompleta(const QString& texto) {
    const QString t = texto.trimmed();
    bool ok = false;
    const int hora = t.toInt(&ok);
    if (ok) return hora >= 0 && hora <= 23 ? QTime(hora, 0).toString(QStringLiteral("HH:mm:ss")) : QString();
    for (const char* forma : {"H:mm:ss", "H:mm"}) {
        const QTime h = QTime::fromString(t, QString::fromLatin1(forma));
        if (h.isValid()) return h.toString(QStringLiteral("HH:mm:ss"));
    }
    return {};
}

} // namespace NumerosTexto
