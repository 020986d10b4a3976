// All-or-nothing work: the guard rolls back unless confirmar() was called, also when an
// exception leaves the scope.
#pragma once
#include "MotorBD.h"

namespace plataforma {

class Transaccion {
public:
    explicit Transaccion(MotorBD& motor) : motor_(motor) { motor_.comenzar(); }
    ~Transaccion() {
        if (!hecha_) {
            try { motor_.deshacer(); } catch (...) {}
        }
    }
    Transaccion(const Transaccion&) = delete;
    Transaccion& operator=(const Transaccion&) = delete;

    void confirmar() { motor_.confirmar(); hecha_ = true; }
    // Commits only when the condition holds (MotorBD::confirmarSi); the reads' answers come back.
    std::vector<ResultadoConsulta> confirmarSi(const Lectura& condicion, const std::vector<Lectura>& lecturas,
                                               const MotorBD::MientrasConfirma& mientras = {}) {
        auto respuestas = motor_.confirmarSi(condicion, lecturas, mientras);
        hecha_ = true;
        return respuestas;
    }
    void deshacer() { if (!hecha_) { motor_.deshacer(); hecha_ = true; } }

private:
    MotorBD& motor_;
    bool hecha_ = false;
};

} // namespace plataforma
