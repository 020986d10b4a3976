// All-or-nothing work: the guard rolls back unless confirmar() was called, also when an
// exception leaves the scope. It owns the level it opened: it commits or rolls back that level
// only, and the engine refuses when another is the innermost open one.
#pragma once
#include "ErrorBD.h"
#include "MotorBD.h"

#include <QtGlobal>

namespace plataforma {

class Transaccion {
public:
    explicit Transaccion(MotorBD& motor) : motor_(motor), nivel_(motor_.comenzar()) {}
    ~Transaccion() {
        if (hecha_) return;
        try {
            motor_.deshacer(nivel_);
        } catch (const NivelAjeno& e) {
            // Someone left a level of their own open inside this one: it is not ours to undo.
            qCritical("%s", e.what());
        } catch (...) {
        }
    }
    Transaccion(const Transaccion&) = delete;
    Transaccion& operator=(const Transaccion&) = delete;

    void confirmar() {
        motor_.confirmar(nivel_);
        hecha_ = true;
        anotar();
    }
    // Commits only when the condition holds (MotorBD::confirmarSi); the reads' answers come back.
    std::vector<ResultadoConsulta> confirmarSi(const Lectura& condicion, const std::vector<Lectura>& lecturas,
                                               const MotorBD::MientrasConfirma& mientras = {}) {
        auto respuestas = motor_.confirmarSi(nivel_, condicion, lecturas, mientras);
        hecha_ = true;
        anotar();
        return respuestas;
    }
    void deshacer() { if (!hecha_) { motor_.deshacer(nivel_); hecha_ = true; } }
    // The level this guard opened.
    const NivelTransaccion& nivel() const { return nivel_; }

    // The commit of an outer level stored the unit; an inner one only released its savepoint.
    // A unit whose reply was lost and that was found stored counts through anotarGuardada.
    void anotarGuardada() { motor_.anotarConfirmada(); }

private:
    void anotar() {
        if (nivel_.profundidad == 1) motor_.anotarConfirmada();
    }
    MotorBD& motor_;
    NivelTransaccion nivel_;
    bool hecha_ = false;
};

} // namespace plataforma
