#include "MotorBD.h"
#include "ErrorBD.h"

namespace plataforma {

VigiaSentencias vigiaSentencias = nullptr;

bool CondicionCumplida(const ResultadoConsulta& r) {
    return !r.filas.empty() && !r.filas.front().empty() && !r.filas.front().front().isNull() &&
           r.filas.front().front().toLongLong() == 1;
}

void ExigirNivelPropio(const MotorBD& motor, const NivelTransaccion& nivel, const char* que) {
    const NivelTransaccion abierto = motor.nivelAbierto();
    if (abierto.serie == 0) throw NivelAjeno(std::string("se pidió ") + que + " sin ninguna transacción abierta");
    if (abierto.serie != nivel.serie || abierto.profundidad != nivel.profundidad)
        throw NivelAjeno(std::string("se pidió ") + que + " una transacción que esta operación no abrió");
}

std::vector<ResultadoConsulta> MotorBD::confirmarSi(const NivelTransaccion& nivel, const Lectura& condicion,
                                                   const std::vector<Lectura>& lecturas, const MientrasConfirma& mientras) {
    ExigirNivelPropio(*this, nivel, "confirmar");
    auto respuestas = consultarJuntas(lecturas);
    if (!CondicionCumplida(consultar(condicion.sql, condicion.parametros))) throw CondicionIncumplida(condicion.sql);
    confirmar(nivel);
    EntregarRespuestas(mientras, respuestas);
    return respuestas;
}

void EntregarRespuestas(const MotorBD::MientrasConfirma& mientras, const std::vector<ResultadoConsulta>& respuestas) {
    if (!mientras) return;
    // Its failure is its own: the unit's outcome does not change with it.
    try {
        mientras(respuestas);
    } catch (...) {
    }
}

QString IdentificadorSql(const QString& nombre) { return u'"' + QString(nombre).replace(u'"', QStringLiteral("\"\"")) + u'"'; }

} // namespace plataforma
