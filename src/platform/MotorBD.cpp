#include "MotorBD.h"
#include "ErrorBD.h"

namespace plataforma {

VigiaSentencias vigiaSentencias = nullptr;

bool CondicionCumplida(const ResultadoConsulta& r) {
    return !r.filas.empty() && !r.filas.front().empty() && !r.filas.front().front().isNull() &&
           r.filas.front().front().toLongLong() == 1;
}

std::vector<ResultadoConsulta> MotorBD::confirmarSi(const Lectura& condicion, const std::vector<Lectura>& lecturas,
                                                   const MientrasConfirma& mientras) {
    auto respuestas = consultarJuntas(lecturas);
    if (!CondicionCumplida(consultar(condicion.sql, condicion.parametros))) throw CondicionIncumplida(condicion.sql);
    confirmar();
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

} // namespace plataforma
