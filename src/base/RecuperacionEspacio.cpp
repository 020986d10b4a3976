#include "RecuperacionEspacio.h"
#include "clsConnAdmin.h"

#include "platform/MotorPostgres.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// The one reclaim of this process; whoever ends the process first waits for it.
struct HiloRecuperacionEspacio {
    std::mutex candado;  // the start and the join of `hilo`
    std::thread hilo;
    // What a closing needs to know of the running one, under `estado`.
    std::mutex estado;
    std::condition_variable cambio;
    bool cedida = false;     // a closing asked it to give way
    bool enCurso = false;    // it has checked `cedida` and its statement runs
    bool terminada = true;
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
    {
        const std::lock_guard<std::mutex> e(r.estado);
        r.cedida = false;
        r.enCurso = false;
        r.terminada = false;
    }
    r.hilo = std::thread([ruta, estacion, sql, servidor, &r] {
        try {
            auto motor = AbrirMotor(ruta, false, servidor ? QString::fromLatin1(kAplicacionRecuperacion) : estacion);
            bool seguir = false;
            {
                // A closing that began while this connected has the tables first.
                const std::lock_guard<std::mutex> e(r.estado);
                seguir = !r.cedida;
                r.enCurso = seguir;
            }
            if (seguir) {
                if (servidor) motor->ejecutar(sql, {});
                else motor->consultar(sql, {});
            }
            motor->cerrar();
        } catch (const std::exception&) {
            // A database error, a cancel by a closing, or any other: the server's autovacuum, or
            // the file's next automatic checkpoint, does the same work later.
        }
        {
            const std::lock_guard<std::mutex> e(r.estado);
            r.enCurso = false;
            r.terminada = true;
        }
        r.cambio.notify_all();
    });
}

void CederRecuperacionEspacio(clsConnAdmin& conexion) {
    if (!conexion.EnServidor()) return;
    auto& r = Recuperacion();
    {
        const std::lock_guard<std::mutex> e(r.estado);
        r.cedida = true;
    }
    // Only backends of the same role: the server refuses to cancel others', and that refusal
    // would be an error. A name written in code, passed as a value.
    const auto cancelar = [&] {
        try {
            conexion.Query(QStringLiteral("SELECT pg_cancel_backend(pid) FROM pg_stat_activity WHERE datname = current_database() "
                                          "AND usename = current_user AND application_name = ? AND pid <> pg_backend_pid()"),
                           QString::fromLatin1(kAplicacionRecuperacion));
        } catch (const std::exception&) {
            // The closing meets a server that does not answer at its own first statement and
            // tells it; a reclaim left running only makes the closing wait, as it would anyway.
        }
    };
    cancelar();
    // This process's reclaim may be between its check and its statement: the cancel is sent
    // again until it has ended.
    const auto plazo = std::chrono::steady_clock::now() + std::chrono::milliseconds(plataforma::kEsperaBloqueoMs);
    std::unique_lock<std::mutex> e(r.estado);
    while (r.enCurso && !r.terminada && std::chrono::steady_clock::now() < plazo) {
        if (r.cambio.wait_for(e, std::chrono::milliseconds(100), [&] { return r.terminada; })) break;
        e.unlock();
        cancelar();
        e.lock();
    }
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
