#include "EsquemaCashoffice.h"

using plataforma::TipoColumna;

ModuloEsquema EsquemaCashoffice() {
    ModuloEsquema m;
    m.nombre = QStringLiteral("cashoffice");
    // The cash hand-over log: rows are only ever added. The columns travel to the server in
    // this order, so it never changes.
    TablaEsquema t;
    t.nombre = QStringLiteral("EntrEfectivo");
    t.columnas = {
        {QStringLiteral("id"), TipoColumna::Clave, {}},
        {QStringLiteral("Concepto"), TipoColumna::Texto, {}},
        {QStringLiteral("Cantidad"), TipoColumna::Entero, QStringLiteral("0")},
        {QStringLiteral("Valor"), TipoColumna::Real, QStringLiteral("0")},
        {QStringLiteral("Fecha"), TipoColumna::Fecha, {}},
        {QStringLiteral("Hora"), TipoColumna::Hora, {}},
        {QStringLiteral("Responsable"), TipoColumna::Texto, {}},
        {QStringLiteral("Aprueba"), TipoColumna::Texto, {}},
    };
    t.indices = {QStringLiteral("CREATE INDEX IF NOT EXISTS EntrEfectivo_Fecha ON EntrEfectivo (Fecha, Concepto)")};
    m.tablas.push_back(std::move(t));
    return m;
}
