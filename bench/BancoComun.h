#pragma once
// What the sale and screen benchmarks share: the process set up as the program sets itself up,
// a database of their own (a file, or a throwaway one on a PostgreSQL server) behind a
// counting engine, an answer of Yes to every question, and the median of a run's times.
#include "BaseEnServidor.h"
#include "MotorContador.h"
#include "app/EsquemaCompleto.h"
#include "base/ConexionEstacion.h"
#include "base/InteraccionUsuario.h"
#include "base/clsConnAdmin.h"
#include "platform/Memoria.h"
#include "platform/ZonaHoraria.h"

#include <QTemporaryDir>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

namespace banco {

// As the program does before its first window; --sin-ajuste-memoria measures the allocator's
// default behaviour.
inline void PrepararProceso(int argc, char** argv) {
    bool ajustar = true;
    for (int i = 1; i < argc; ++i) ajustar = ajustar && std::strcmp(argv[i], "--sin-ajuste-memoria") != 0;
    if (ajustar) plataforma::AjustarMemoria();
    plataforma::FijarZonaHoraria();
}

// A new database with the program's schema, opened behind a counting engine and installed as
// the station's connection. `uri` names a PostgreSQL server: the database is then made there
// under `prefijo` and dropped at the end; otherwise it is the file `archivo` in a folder of its own.
struct Base {
    QTemporaryDir dir;
    std::unique_ptr<BaseEnServidor> servidor;  // dropped after the connection below closes
    std::shared_ptr<MotorContador> contador;
    std::shared_ptr<clsConnAdmin> c;

    Base(const QString& archivo, const QString& uri = {}, const QString& prefijo = QStringLiteral("tessmar_banco_")) {
        if (!uri.isEmpty()) servidor = std::make_unique<BaseEnServidor>(uri, prefijo);
        const QString ruta = servidor ? servidor->uri : dir.filePath(archivo);
        CrearBaseDatos(ruta);
        contador = std::make_shared<MotorContador>(AbrirMotor(ruta, false));
        c = std::make_shared<clsConnAdmin>(contador, ruta);
        InstalarConexionBD(c);
    }
};

// Answers Yes to the payment confirmation and the change, and takes every notice.
class SiATodo : public InteraccionUsuario {
public:
    RespuestaMensaje mensaje(const QString&, const QString&, IconoMensaje, BotonesMensaje) override { return RespuestaMensaje::Si; }
    bool cajaTactil(const QString&, const QString&, bool, double) override { return true; }
    double cantidad(const QString&, const QString&, double inicial) override { return inicial; }
    std::optional<QString> entrada(const QString&, const QString&, const QString& inicial, bool) override { return inicial; }
};

inline double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// This thread's CPU time in µs: what the work costs the station itself, apart from the waits.
inline double CpuDelHilo() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e6 + ts.tv_nsec / 1e3;
}

} // namespace banco
