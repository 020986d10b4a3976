// The relay's record of printed tickets, owed copies and printer pauses.
#include "RegistroTrabajos.h"
#include "Dispositivos.h"

#include "base/Reloj.h"

#include <QStringList>
#include <algorithm>

namespace {
// Line ids are never reused, so an old record only costs memory: the oldest go past this.
constexpr size_t kMaximoTomados = 5000;
} // namespace

bool RegistroTrabajos::Tomado(const Trabajo& trabajo) const { return tomados_.count(trabajo) > 0; }

void RegistroTrabajos::RegistrarTomado(const Trabajo& trabajo, const QString& impresora) {
    // Only a new ticket joins the queue; a repeated one changes its printer but keeps its age, so
    // map and queue hold the same tickets.
    if (tomados_.insert_or_assign(trabajo, impresora).second) ordenTomados_.push_back(trabajo);
    while (ordenTomados_.size() > kMaximoTomados) {
        tomados_.erase(ordenTomados_.front());
        ordenTomados_.pop_front();
    }
}

void RegistroTrabajos::Deber(const Trabajo& trabajo, const QString& impresora, DocumentoImpreso documento) {
    debidas_.push_back({trabajo, impresora, std::move(documento)});
}

// Also true when nothing was owed. Copies are tried in the order they were added, and those of a
// paused printer stay in place.
bool RegistroTrabajos::ReintentarDebidas() {
    QStringList fallidas;  // a printer that refuses one copy is not tried again on this pass
    for (auto it = debidas_.begin(); it != debidas_.end();) {
        // The list still holds back a printer whose pause runs out while other copies are being
        // sent.
        if (EnPausa(it->impresora) || fallidas.contains(it->impresora)) {
            ++it;
            continue;
        }
        auto dispositivo = CrearDispositivo(it->impresora);
        if (dispositivo && dispositivo->Disponible() && dispositivo->Enviar(it->documento)) {
            // Exito comes before the erase because the printer's name lives in the entry being
            // erased.
            Exito(it->impresora);
            it = debidas_.erase(it);
        } else {
            Fallo(it->impresora);
            fallidas << it->impresora;
            ++it;
        }
    }
    return debidas_.empty();
}

QStringList RegistroTrabajos::ImpresorasConDebidas() const {
    QStringList l;
    for (const auto& d : debidas_)
        if (!l.contains(d.impresora)) l << d.impresora;
    return l;
}

bool RegistroTrabajos::EnPausa(const QString& impresora) const {
    const auto it = impresoras_.find(impresora);
    return it != impresoras_.end() && it->second.fallos > 0 && Reloj::Ahora() < it->second.siguiente;
}

qint64 RegistroTrabajos::PausaMs(const QString& impresora) const {
    const auto it = impresoras_.find(impresora);
    if (it == impresoras_.end() || it->second.fallos == 0) return 0;
    qint64 pausa = kPausaInicialMs;
    // One refusal gives 1000 ms, three give 4000; six reach 32000 and are cut to 30000. Stopping
    // at the maximum also keeps a long run of refusals from overflowing.
    for (int i = 1; i < it->second.fallos && pausa < kPausaMaximaMs; ++i) pausa *= 2;
    return std::min(pausa, kPausaMaximaMs);
}

void RegistroTrabajos::Fallo(const QString& impresora) {
    EstadoImpresora& e = impresoras_[impresora];
    // The count goes up first because PausaMs reads it: at 0 the first refusal would give no
    // pause.
    ++e.fallos;
    e.siguiente = Reloj::Ahora().addMSecs(PausaMs(impresora));
}

// Dropping the entry resets the count, so a later refusal starts again at the shortest pause.
void RegistroTrabajos::Exito(const QString& impresora) { impresoras_.erase(impresora); }
