// The date range of a query or a report (from a date to another): one rule for every screen
// and reader that lists what happened between two dates.
#pragma once
#include <QDate>
#include <QString>

namespace RangoConsulta {

// "" when the range may be asked for; else why not, in Spanish: a date missing, or the first
// after the last (which would list nothing and look like a day without movement).
QString Problema(const QDate& desde, const QDate& hasta);
// The same for a reader inside an action: throws ErrorAviso with the reason.
void Exigir(const QDate& desde, const QDate& hasta);

} // namespace RangoConsulta
