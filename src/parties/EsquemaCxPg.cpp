#include "EsquemaParties.h"

using plataforma::TipoColumna;

TablaEsquema TablaCxPg() {
    const auto T = TipoColumna::Texto;
    TablaEsquema t;
    // What third parties owe the business (positive) and what it owes them (negative). The
    // columns keep the order in which the outbox copies a row.
    t.nombre = QStringLiteral("CXPG");
    t.columnas = {
        {QStringLiteral("IDCOMANDA"), TipoColumna::Clave, {}},
        {QStringLiteral("IDEMPLEADO"), TipoColumna::Entero, {}},
        {QStringLiteral("NOMBREPRODUCTO"), T, {}},
        {QStringLiteral("CANTIDAD"), TipoColumna::Real, QStringLiteral("0")},
        {QStringLiteral("VALOR"), TipoColumna::Real, QStringLiteral("0")},
        {QStringLiteral("FECHA"), TipoColumna::Fecha, {}},
        // "HH:mm.ss": the form the server already receives.
        {QStringLiteral("HORA"), T, {}},
        {QStringLiteral("NOMBRE"), T, {}},
        {QStringLiteral("ESPECIE"), T, {}},
        {QStringLiteral("ESTADO"), T, {}},
        {QStringLiteral("IDFACTURA"), T, {}},
        {QStringLiteral("CONCEPTO"), T, {}},
        {QStringLiteral("OK"), T, {}},
        {QStringLiteral("IDPRODUCTO"), T, {}},
        {QStringLiteral("SUPERVISOR"), T, {}},
        {QStringLiteral("FECHAPAGO"), TipoColumna::Fecha, {}},
        {QStringLiteral("CODIGO"), TipoColumna::Entero, QStringLiteral("0")},
        {QStringLiteral("TERCERO"), T, {}},
    };
    t.indices = {QStringLiteral("CREATE INDEX IF NOT EXISTS CXPG_IDEMPLEADO ON CXPG (IDEMPLEADO, ESTADO)"),
                 QStringLiteral("CREATE INDEX IF NOT EXISTS CXPG_IDFACTURA ON CXPG (IDFACTURA)")};
    return t;
}
