// Transaction levels shared by both engines: the outer level is a real transaction, inner ones
// are savepoints. A level only counts as closed once its COMMIT or RELEASE succeeded, so a
// failing commit is rolled back at the level it really failed at.
#pragma once
#include "MotorBD.h"

namespace plataforma {

class MotorTransaccional : public MotorBD {
public:
    void comenzar() override;
    void confirmar() override;
    void deshacer() override;
    int nivelTransaccion() const override { return nivel_; }

protected:
    // Runs a statement without parameters or results (BEGIN, SAVEPOINT, COMMIT, ...).
    virtual void ejecutarControl(const QByteArray& sql) = 0;
    // The statement that opens the outer level.
    virtual QByteArray sqlComenzar() const { return QByteArrayLiteral("BEGIN"); }
    // Throws when the connection is not usable at all.
    virtual void exigirAbierto() const = 0;

    // The connection broke while a transaction was open: the server has discarded all of it.
    // Every later statement and commit of that transaction fails until its levels are undone.
    void anularTransaccion() { if (nivel_ > 0) anulada_ = true; }
    bool transaccionAnulada() const { return anulada_; }
    // Throws when the open transaction can no longer be used.
    void exigirTransaccionViva() const;
    // Forgets every level without talking to the server (closing or losing the connection).
    void olvidarNiveles() { nivel_ = 0; anulada_ = false; }

private:
    int nivel_ = 0;
    bool anulada_ = false;
};

} // namespace plataforma
