#include "EsquemaMesas.h"

using plataforma::TipoColumna;

ModuloEsquema EsquemaMesas() {
    ModuloEsquema m;
    m.nombre = QStringLiteral("mesas");
    const auto T = TipoColumna::Texto;
    const auto R = TipoColumna::Real;
    // ORDEN keeps the saved order: a zone's number is its position in the list.
    m.tablas.push_back({QStringLiteral("MESAS"),
                        {{QStringLiteral("idMesa"), T, {}},
                         {QStringLiteral("Zona"), TipoColumna::Entero, {}},
                         {QStringLiteral("posicionX"), R, {}},
                         {QStringLiteral("posicionY"), R, {}},
                         {QStringLiteral("ancho"), R, {}},
                         {QStringLiteral("Alto"), R, {}},
                         {QStringLiteral("ORDEN"), TipoColumna::Clave, {}}},
                        nullptr,
                        {}});
    m.tablas.push_back({QStringLiteral("ZONAS"),
                        {{QStringLiteral("id"), T, {}},
                         {QStringLiteral("Nombre"), T, {}},
                         {QStringLiteral("Imagen"), TipoColumna::Binario, {}},
                         {QStringLiteral("ORDEN"), TipoColumna::Clave, {}}},
                        nullptr,
                        {}});
    return m;
}
