/*
 * Turns stored hour texts into a window of the day and decides which hours and categories the
 * discount covers. Del builds the rule once from the configuration; the checks then answer from
 * those kept values alone.
 */
#include "ReglaHoraFeliz.h"

#include "DAO_Comandas.h"
#include "base/ConfiguracionSegunda.h"

#include <utility>

namespace {

QTime HoraDeVentana(const QString& texto) {
    const QTime h = LeerHora(texto);
    if (h.isValid()) return h;
    bool ok = false;
    const int hora = texto.trimmed().toInt(&ok);
    // Whole hours are the fallback when LeerHora gives nothing valid: "17" becomes 17:00, while
    // "24" or "abc" stays invalid and makes Contiene answer false.
    return ok && hora >= 0 && hora <= 23 ? QTime(hora, 0) : QTime();
}

} // namespace

VentanaHoras VentanaHoras::DeTextos(const QString& inicio, const QString& fin) {
    return VentanaHoras(HoraDeVentana(inicio), HoraDeVentana(fin));
}

bool VentanaHoras::Contiene(const QTime& hora) const {
    if (!hora.isValid() || !inicio_.isValid() || !fin_.isValid()) return false;
    if (inicio_ <= fin_) return hora >= inicio_ && hora < fin_;
    // Past midnight either side is enough: with 22 to 2, 23:00 passes the first test, 01:59 the
    // second, and 12:00 neither.
    return hora >= inicio_ || hora < fin_;
}

ReglaHoraFeliz::ReglaHoraFeliz(VentanaHoras ventana, Moneda porcentaje, QStringList categorias, bool habilitada)
    : ventana_(ventana), porcentaje_(porcentaje), categorias_(std::move(categorias)), habilitada_(habilitada) {}

ReglaHoraFeliz ReglaHoraFeliz::Del(const ConfiguracionSegunda& e, QStringList categorias) {
    Moneda p;
    if (!Moneda::DesdeDouble(e.HoraFelizDescuento, &p)) p = Moneda();
    return ReglaHoraFeliz(VentanaHoras::DeTextos(e.HoraFelizInicio, e.HoraFelizFin), p, std::move(categorias),
                          e.HoraFelizHabilitada);
}

bool ReglaHoraFeliz::Cubre(const QString& categoria) const {
    if (categoria.isEmpty()) return false;
    // The match is exact, case included.
    for (const QString& c : categorias_)
        if (!c.isEmpty() && c == categoria) return true;
    return false;
}
