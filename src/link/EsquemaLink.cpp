#include "EsquemaLink.h"

using plataforma::TipoColumna;

ModuloEsquema EsquemaLink() {
    ModuloEsquema m;
    m.nombre = QStringLiteral("link");
    TablaEsquema msg;
    msg.nombre = QStringLiteral("msg");
    // Written from outside the system; the inbox reads the recipient and the read mark.
    msg.columnas = {
        {QStringLiteral("ID"), TipoColumna::Clave, {}},
        {QStringLiteral("destino"), TipoColumna::Texto, {}},
        {QStringLiteral("mensaje"), TipoColumna::Texto, {}},
        {QStringLiteral("leido"), TipoColumna::SiNo, QStringLiteral("0")},
    };
    msg.indices = {QStringLiteral("CREATE INDEX IF NOT EXISTS MSG_DESTINO ON msg (destino, ID)")};
    m.tablas.push_back(std::move(msg));
    return m;
}
