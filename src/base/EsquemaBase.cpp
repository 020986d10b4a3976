// Tables this folder owns.
#include "Esquema.h"

using plataforma::TipoColumna;

void AgregarTablasMensajeria(ModuloEsquema& m);

ModuloEsquema EsquemaBase() {
    ModuloEsquema m;
    m.nombre = QStringLiteral("base");
    TablaEsquema xx;
    xx.nombre = QStringLiteral("XX0100");
    // Column order is the order rows travel in; the key goes last so the copies keep it.
    xx.columnas = {
        {QStringLiteral("NOMBRE"), TipoColumna::Texto, {}},
        {QStringLiteral("DESCRIPCION"), TipoColumna::Texto, {}},
        {QStringLiteral("VR"), TipoColumna::Texto, {}},
        {QStringLiteral("Vr2"), TipoColumna::Real, QStringLiteral("0")},
        {QStringLiteral("VISIBLE"), TipoColumna::SiNo, QStringLiteral("0")},
        {QStringLiteral("Usuario"), TipoColumna::Texto, {}},
        {QStringLiteral("acceso"), TipoColumna::Texto, {}},
        {QStringLiteral("Imagen"), TipoColumna::Binario, {}},
        {QStringLiteral("ID"), TipoColumna::Clave, {}},
    };
    xx.indices = {QStringLiteral("CREATE INDEX IF NOT EXISTS XX0100_NOMBRE ON XX0100 (NOMBRE)")};
    m.tablas.push_back(std::move(xx));
    AgregarTablasMensajeria(m);
    return m;
}
