#include "EsquemaReservations.h"

using plataforma::TipoColumna;

ModuloEsquema EsquemaReservations() {
    const auto T = TipoColumna::Texto;
    ModuloEsquema m;
    m.nombre = QStringLiteral("reservations");
    // One row per reservation. The number is the table's own key, given by the insert, so two
    // stations registering at once never share one. The reserved date is FECHARESERVA: a name
    // without a blank reads the same on both engines.
    TablaEsquema t;
    t.nombre = QStringLiteral("RESERVAS");
    t.columnas = {
        {QStringLiteral("IDCODIGO"), TipoColumna::Clave, {}},
        {QStringLiteral("FECHA"), TipoColumna::Fecha, {}},
        {QStringLiteral("NOMBRE"), T, {}},
        {QStringLiteral("TELEFONO"), T, {}},
        {QStringLiteral("FECHARESERVA"), TipoColumna::Fecha, {}},
        {QStringLiteral("HORA"), TipoColumna::Hora, {}},
        {QStringLiteral("PERSONAS"), TipoColumna::Entero, QStringLiteral("0")},
        {QStringLiteral("MESA"), T, {}},
        {QStringLiteral("ABONO"), TipoColumna::Real, QStringLiteral("0")},
        {QStringLiteral("DETALLES"), T, {}},
        {QStringLiteral("ESPECIE"), T, {}},
        {QStringLiteral("ESTADO"), T, {}},
        {QStringLiteral("IDTERCERO"), TipoColumna::Entero, QStringLiteral("0")},
    };
    t.indices = {QStringLiteral("CREATE INDEX IF NOT EXISTS RESERVAS_FECHARESERVA ON RESERVAS (FECHARESERVA)"),
                 QStringLiteral("CREATE INDEX IF NOT EXISTS RESERVAS_ESTADO ON RESERVAS (ESTADO, FECHA)")};
    m.tablas.push_back(std::move(t));
    return m;
}
