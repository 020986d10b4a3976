#include "EsquemaAutoaccounting.h"

using plataforma::TipoColumna;

ModuloEsquema EsquemaAutoaccounting() {
    ModuloEsquema m;
    m.nombre = QStringLiteral("autoaccounting");
    // The rows are set up by the business. The day voucher takes the first row of a concept,
    // and tells the two tips accounts apart by their order: Orden keeps that order (then Id).
    m.tablas.push_back({QStringLiteral("XX0101"),
                        {{QStringLiteral("Id"), TipoColumna::Clave, {}},
                         {QStringLiteral("Orden"), TipoColumna::Entero, QStringLiteral("0")},
                         {QStringLiteral("Concepto"), TipoColumna::Texto, {}},
                         {QStringLiteral("Detalle"), TipoColumna::Texto, {}},
                         {QStringLiteral("CodigoContable"), TipoColumna::Texto, {}},
                         {QStringLiteral("Registro"), TipoColumna::Texto, {}}},
                        nullptr,
                        {QStringLiteral("CREATE INDEX IF NOT EXISTS XX0101_CONCEPTO ON XX0101 (Concepto, Detalle)")}});
    return m;
}
