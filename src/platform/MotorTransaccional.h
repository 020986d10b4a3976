// Transaction levels shared by both engines: the outer level is a real transaction, inner ones
// are savepoints. A level only counts as closed once its COMMIT or RELEASE succeeded, so a
// failing commit is rolled back at the level it really failed at. Each level carries the number
// comenzar handed its owner; a commit or rollback must name the innermost one.
#pragma once
#include "MotorBD.h"

#include <vector>

namespace plataforma {

class MotorTransaccional : public MotorBD {
public:
    NivelTransaccion comenzar() override;
    void confirmar(const NivelTransaccion& nivel) override;
    void deshacer(const NivelTransaccion& nivel) override;
    NivelTransaccion nivelAbierto() const override {
        return series_.empty() ? NivelTransaccion{} : NivelTransaccion{static_cast<int>(series_.size()), series_.back()};
    }

protected:
    // Runs a statement without parameters or results (BEGIN, SAVEPOINT, COMMIT, ...).
    virtual void ejecutarControl(const QByteArray& sql) = 0;
    // The statement that opens the outer level.
    virtual QByteArray sqlComenzar() const { return QByteArrayLiteral("BEGIN"); }
    // Throws when the connection is not usable at all.
    virtual void exigirAbierto() const = 0;

    // The connection broke while a transaction was open: the server has discarded all of it.
    // Every later statement and commit of that transaction fails until its levels are undone.
    void anularTransaccion() { if (!series_.empty()) anulada_ = true; }
    bool transaccionAnulada() const { return anulada_; }
    // Throws when the open transaction can no longer be used.
    void exigirTransaccionViva() const;
    // Forgets every level without talking to the server (closing or losing the connection).
    void olvidarNiveles() { series_.clear(); anulada_ = false; }

private:
    // The open levels' numbers, outermost first.
    std::vector<unsigned long long> series_;
    unsigned long long ultimaSerie_ = 0;
    bool anulada_ = false;
};

} // namespace plataforma
