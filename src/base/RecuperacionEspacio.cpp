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
    if (!plataforma::EsUriPostgres(ruta) || tablas.isEmpty()) return;
    // VACUUM refuses to run inside a transaction block: it gets a connection with none open.
    const QString sql = QStringLiteral("VACUUM ") + tablas.join(QStringLiteral(", "));
    auto& r = Recuperacion();
    std::lock_guard<std::mutex> l(r.candado);
    if (r.hilo.joinable()) r.hilo.join();
    r.hilo = std::thread([ruta, estacion, sql] {
        try {
            auto motor = AbrirMotor(ruta, false, estacion);
            motor->ejecutar(sql, {});
            motor->cerrar();
        } catch (const std::exception&) {
            // A database error or any other: the server's autovacuum reclaims the same space later.
        }
    });
}

void EsperarRecuperacionEspacio() {
    auto& r = Recuperacion();
    std::lock_guard<std::mutex> l(r.candado);
    if (r.hilo.joinable()) r.hilo.join();
}
