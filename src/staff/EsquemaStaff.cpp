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
    // The fees of the closed days, one row per sold line (IDCOMANDA, the line's order row): a line
    // stored again replaces its row, and each closing of a day adds its own lines.
    const auto R = TipoColumna::Real;
    m.tablas.push_back({QStringLiteral("Comisiones"),
                        {{QStringLiteral("IDEMPLEADO"), TipoColumna::Entero, {}},
                         {QStringLiteral("EMPLEADO"), T, {}},
                         {QStringLiteral("NOMBREPRODUCTO"), T, {}},
                         {QStringLiteral("VENTA"), R, QStringLiteral("0")},
                         {QStringLiteral("DESCUENTOS"), R, QStringLiteral("0")},
                         {QStringLiteral("COMISION"), R, QStringLiteral("0")},
                         {QStringLiteral("TURNO"), R, QStringLiteral("0")},
                         {QStringLiteral("FECHA"), TipoColumna::Fecha, {}},
                         {QStringLiteral("ID"), TipoColumna::Clave, {}},
                         {QStringLiteral("IDCOMANDA"), TipoColumna::Entero, {}}},
                        nullptr,
                        {QStringLiteral("CREATE INDEX IF NOT EXISTS Comisiones_FECHA ON Comisiones (FECHA)")}});
    return m;
}
