/*
 * Every reading goes through one optional moment: while it holds a value, date and time come from
 * it, otherwise from the system clock.
 */
#include "Reloj.h"

#include <optional>

namespace {
std::optional<QDateTime>& Fijo() {
    static std::optional<QDateTime> f;
    return f;
}
} // namespace

namespace Reloj {
QDateTime Ahora() { return Fijo() ? *Fijo() : QDateTime::currentDateTime(); }
QDate Hoy() { return Ahora().date(); }
QTime HoraActual() { return Ahora().time(); }
void Fijar(const QDateTime& momento) { Fijo() = momento; }
void Liberar() { Fijo().reset(); }
} // namespace Reloj
