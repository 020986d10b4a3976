/*
 * Turns two clock texts into the minutes between them and those minutes into display text; an
 * unreadable time travels as an empty optional and ends as "---".
 */
#include "TiempoTrabajado.h"

#include <QRegularExpression>

namespace TiempoTrabajado {

std::optional<int> MinutosDelDia(const QString& hora) {
    static const QRegularExpression forma(QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2}))?$"));
    const auto m = forma.match(hora.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    const int h = m.captured(1).toInt(), min = m.captured(2).toInt();
    if (h > 23 || min > 59 || (m.hasCaptured(3) && m.captured(3).toInt() > 59)) return std::nullopt;
    // Seconds are range-checked above but not counted, so "08:30:59" gives 510.
    return h * 60 + min;
}

std::optional<int> Minutos(const QString& entrada, const QString& salida) {
    const auto e = MinutosDelDia(entrada), s = MinutosDelDia(salida);
    if (!e || !s) return std::nullopt;
    // Past midnight a whole day is added: 23:30 to 00:15 is 15 + 1440 - 1410 = 45. Equal times
    // give 0.
    return *s >= *e ? *s - *e : *s + 24 * 60 - *e;
}

QString Texto(int minutos) {
    return QStringLiteral("%1:%2").arg(minutos / 60).arg(minutos % 60, 2, 10, QLatin1Char('0'));
}

} // namespace TiempoTrabajado

QString CalcularTiempoTrabajado(const QString& entrada, const QString& salida) {
    const auto m = TiempoTrabajado::Minutos(entrada, salida);
    return m ? TiempoTrabajado::Texto(*m) : QStringLiteral("---");
}
