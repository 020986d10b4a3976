#include "EsquemaStaff.h"

using plataforma::TipoColumna;

ModuloEsquema EsquemaStaff() {
    const auto T = TipoColumna::Texto;
    ModuloEsquema m;
    m.nombre = QStringLiteral("staff");
    // The key goes last: rows travel to the server in the column order before it.
    m.tablas.push_back({QStringLiteral("Program"),
                        {{QStringLiteral("Fecha"), TipoColumna::Fecha, {}},
                         {QStringLiteral("Nombre"), T, {}},
                         {QStringLiteral("Dia"), T, {}},
                         {QStringLiteral("Entrada"), TipoColumna::Hora, {}},
                         {QStringLiteral("Salida"), TipoColumna::Hora, {}},
                         {QStringLiteral("Accesos"), TipoColumna::Entero, {}},
                         {QStringLiteral("Lugar"), T, {}},
                         {QStringLiteral("Funcion"), T, {}},
                         {QStringLiteral("Confirmacion"), T, {}},
                         {QStringLiteral("Detalle"), T, {}},
                         {QStringLiteral("Comision"), TipoColumna::Real, {}},
                         {QStringLiteral("Acumula"), TipoColumna::Entero, {}},
                         {QStringLiteral("ID"), TipoColumna::Clave, {}}},
                        nullptr,
                        {QStringLiteral("CREATE INDEX IF NOT EXISTS Program_FECHA ON Program (Fecha)")}});
    return m;
}
