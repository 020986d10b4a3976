#include "EsquemaMesas.h"

#include "base/clsConnAdmin.h"

using plataforma::TipoColumna;

namespace {
// A new shop starts with one room and a few tables, so a table order can be taken before anyone
// has drawn the map; "Configuración de Mesas" changes them. Only a new table gets them: a map
// someone saved, or emptied, is never filled again.
void SembrarZonaInicial(clsConnAdmin& c) {
    c.Ejecutar(QStringLiteral("INSERT INTO ZONAS (id, Nombre) VALUES (?, ?)"), QStringLiteral("0"), QStringLiteral("Salon"));
}

void SembrarMesasIniciales(clsConnAdmin& c) {
    // Two rows of four on the zone's 9000 x 7500 twip canvas; X is the top edge, Y the left one.
    constexpr double kLado = 1500;
    int numero = 1;
    for (const double arriba : {1200.0, 4200.0})
        for (const double izquierda : {600.0, 2700.0, 4800.0, 6900.0})
            c.Ejecutar(QStringLiteral("INSERT INTO MESAS (idMesa, Zona, posicionX, posicionY, ancho, Alto) VALUES (?, 0, ?, ?, ?, ?)"),
                       QString::number(numero++), arriba, izquierda, kLado, kLado);
}
} // namespace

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
                        SembrarMesasIniciales,
                        {}});
    m.tablas.push_back({QStringLiteral("ZONAS"),
                        {{QStringLiteral("id"), T, {}},
                         {QStringLiteral("Nombre"), T, {}},
                         {QStringLiteral("Imagen"), TipoColumna::Binario, {}},
                         {QStringLiteral("ORDEN"), TipoColumna::Clave, {}}},
                        SembrarZonaInicial,
                        {}});
    return m;
}
