#include "MotorTransaccional.h"
#include "ErrorBD.h"

#include <algorithm>

namespace plataforma {

namespace {
QByteArray Savepoint(int nivel) { return QByteArrayLiteral("sp") + QByteArray::number(nivel); }
} // namespace

void MotorTransaccional::exigirTransaccionViva() const {
    if (anulada_)
        throw ErrorBD(ErrConexionPerdida,
                      QStringLiteral("Se perdió la conexión con la base de datos durante la operación; no se guardó nada."));
}

NivelTransaccion MotorTransaccional::comenzar() {
    exigirAbierto();
    exigirTransaccionViva();
    const int nivel = static_cast<int>(series_.size());
    ejecutarControl(nivel == 0 ? sqlComenzar() : QByteArrayLiteral("SAVEPOINT ") + Savepoint(nivel));
    series_.push_back(++ultimaSerie_);
    return nivelAbierto();
}

void MotorTransaccional::confirmar(const NivelTransaccion& propio) {
    exigirAbierto();
    ExigirNivelPropio(*this, propio, "confirmar");
    exigirTransaccionViva();
    const int nivel = static_cast<int>(series_.size());
    // The level stays open until its statement succeeded: a failed COMMIT is rolled back by the
    // guard at the outer level, not mistaken for a savepoint.
    if (nivel == 1) ejecutarControl(QByteArrayLiteral("COMMIT"));
    else ejecutarControl(QByteArrayLiteral("RELEASE SAVEPOINT ") + Savepoint(nivel - 1));
    series_.pop_back();
}

void MotorTransaccional::deshacer(const NivelTransaccion& propio) {
    // A level that already ended (a refused commit, a lost connection) has nothing left to undo.
    if (propio.serie == 0 || std::find(series_.cbegin(), series_.cend(), propio.serie) == series_.cend()) return;
    ExigirNivelPropio(*this, propio, "deshacer");
    series_.pop_back();
    const int nivel = static_cast<int>(series_.size());
    if (anulada_) {
        // Nothing is left on the server to undo.
        if (nivel == 0) anulada_ = false;
        return;
    }
    if (!abierto()) return;
    if (nivel == 0) {
        ejecutarControl(QByteArrayLiteral("ROLLBACK"));
    } else {
        const QByteArray sp = Savepoint(nivel);
        ejecutarControl(QByteArrayLiteral("ROLLBACK TO SAVEPOINT ") + sp);
        ejecutarControl(QByteArrayLiteral("RELEASE SAVEPOINT ") + sp);
    }
}

} // namespace plataforma
