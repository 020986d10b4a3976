#include "MotorTransaccional.h"
#include "ErrorBD.h"

namespace plataforma {

namespace {
QByteArray Savepoint(int nivel) { return QByteArrayLiteral("sp") + QByteArray::number(nivel); }
} // namespace

void MotorTransaccional::exigirTransaccionViva() const {
    if (anulada_)
        throw ErrorBD(ErrConexionPerdida,
                      QStringLiteral("Se perdió la conexión con la base de datos durante la operación; no se guardó nada."));
}

void MotorTransaccional::comenzar() {
    exigirAbierto();
    exigirTransaccionViva();
    ejecutarControl(nivel_ == 0 ? sqlComenzar() : QByteArrayLiteral("SAVEPOINT ") + Savepoint(nivel_));
    ++nivel_;
}

void MotorTransaccional::confirmar() {
    exigirAbierto();
    if (nivel_ <= 0) return;
    exigirTransaccionViva();
    // The level stays open until its statement succeeded: a failed COMMIT is rolled back by the
    // guard at the outer level, not mistaken for a savepoint.
    if (nivel_ == 1) ejecutarControl(QByteArrayLiteral("COMMIT"));
    else ejecutarControl(QByteArrayLiteral("RELEASE SAVEPOINT ") + Savepoint(nivel_ - 1));
    --nivel_;
}

void MotorTransaccional::deshacer() {
    if (nivel_ <= 0) return;
    --nivel_;
    if (anulada_) {
        // Nothing is left on the server to undo.
        if (nivel_ == 0) anulada_ = false;
        return;
    }
    if (!abierto()) return;
    if (nivel_ == 0) {
        ejecutarControl(QByteArrayLiteral("ROLLBACK"));
    } else {
        const QByteArray sp = Savepoint(nivel_);
        ejecutarControl(QByteArrayLiteral("ROLLBACK TO SAVEPOINT ") + sp);
        ejecutarControl(QByteArrayLiteral("RELEASE SAVEPOINT ") + sp);
    }
}

} // namespace plataforma
