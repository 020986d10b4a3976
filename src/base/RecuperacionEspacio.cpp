#include "RecuperacionEspacio.h"
#include "clsConnAdmin.h"

#include "platform/MotorPostgres.h"

#include <mutex>
#include <thread>

namespace {

// The one reclaim of this process; whoever ends the process first waits for it.
struct HiloRecuperacionEspacio {
    std::mutex candado;
    std::thread hilo;
    ~HiloRecuperacionEspacio() {
        if (hilo.joinable()) hilo.join();
    }
};

HiloRecuperacionEspacio& Recuperacion() {
    static HiloRecuperacionEspacio r;
    return r;
}

} // namespace

void RecuperarEspacioEnSegundoPlano(const QString& ruta, const QString& estacion, const QStringList& tablas) {
    const bool servidor = plataforma::EsUriPostgres(ruta);
    if (ruta.isEmpty() || (servidor && tablas.isEmpty())) return;
    // VACUUM refuses to run inside a transaction block: it gets a connection with none open.
    const QString sql = servidor ? QStringLiteral("VACUUM ") + tablas.join(QStringLiteral(", "))
                                 : QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)");
    auto& r = Recuperacion();
    std::lock_guard<std::mutex> l(r.candado);
    if (r.hilo.joinable()) r.hilo.join();
    r.hilo = std::thread([ruta, estacion, sql, servidor] {
        try {
            auto motor = AbrirMotor(ruta, false, estacion);
            if (servidor) motor->ejecutar(sql, {});
            else motor->consultar(sql, {});
            motor->cerrar();
        } catch (const std::exception&) {
            // A database error or any other: the server's autovacuum, or the file's next automatic
            // checkpoint, does the same work later.
        }
    });
}

void EsperarRecuperacionEspacio() {
    auto& r = Recuperacion();
    std::lock_guard<std::mutex> l(r.candado);
    if (r.hilo.joinable()) r.hilo.join();
}

// The setting is restored after: other work of the station keeps its small checkpoints.
CopiaWalDiferida::CopiaWalDiferida(clsConnAdmin& conexion) {
    if (conexion.EnServidor()) return;
    const auto actual = conexion.motor().consultar(QStringLiteral("PRAGMA wal_autocheckpoint"), {});
    if (!actual.filas.empty()) paginas_ = actual.filas.front().at(0).toLongLong();
    conexion.motor().consultar(QStringLiteral("PRAGMA wal_autocheckpoint=0"), {});
    conexion_ = &conexion;
}

CopiaWalDiferida::~CopiaWalDiferida() {
    if (!conexion_) return;
    try {
        // A number written by this class, never outside input.
        conexion_->motor().consultar(QStringLiteral("PRAGMA wal_autocheckpoint=%1").arg(paginas_), {});
    } catch (const std::exception&) {
        // A connection lost meanwhile: a new one starts with the default anyway.
    }
}
