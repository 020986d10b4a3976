#include "MotorBD.h"
#include "ErrorBD.h"

namespace plataforma {

bool CondicionCumplida(const ResultadoConsulta& r) {
    return !r.filas.empty() && !r.filas.front().empty() && !r.filas.front().front().isNull() &&
           r.filas.front().front().toLongLong() == 1;
}

std::vector<ResultadoConsulta> MotorBD::confirmarSi(const Lectura& condicion, const std::vector<Lectura>& lecturas) {
    auto respuestas = consultarJuntas(lecturas);
    if (!CondicionCumplida(consultar(condicion.sql, condicion.parametros))) throw CondicionIncumplida(condicion.sql);
    confirmar();
    return respuestas;
}

} // namespace plataforma
