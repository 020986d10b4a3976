// Time worked between an attendance entry and exit, as the staff screens show it ("8:30").
#pragma once
#include <QString>
#include <optional>

namespace TiempoTrabajado {

// Minutes after midnight of a stored time "HH:mm:ss", "H:mm:ss" or "HH:mm" (blanks around it
// ignored); nothing when the text is empty or is not a time of day (hour 0-23, minute 0-59).
std::optional<int> MinutosDelDia(const QString& hora);

// Minutes between entry and exit. An exit earlier than the entry belongs to the next day, so a
// night shift counts once, whole, on the day it started (22:00 to 06:00 is 480). Nothing when
// either time is missing or unreadable.
std::optional<int> Minutos(const QString& entrada, const QString& salida);

// Minutes as hours, ":" and two-digit minutes (no leading zero on the hours): 510 -> "8:30".
QString Texto(int minutos);

} // namespace TiempoTrabajado

// The time worked of one row as the lists show it; "---" when a time is missing or unreadable.
QString CalcularTiempoTrabajado(const QString& entrada, const QString& salida);
