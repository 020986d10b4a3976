// The corrections audit log and the accompaniments chosen for order lines. The log keeps a
// key of its own: IDCOMANDA holds the source row's id in the families that copy it.
#include "EsquemaOrders.h"

using plataforma::TipoColumna;

namespace {

constexpr auto T = TipoColumna::Texto;
constexpr auto R = TipoColumna::Real;
constexpr auto E = TipoColumna::Entero;

ColumnaEsquema Col(const char* nombre, TipoColumna tipo, const char* porDefecto = nullptr) {
    return {QString::fromLatin1(nombre), tipo, porDefecto ? QString::fromLatin1(porDefecto) : QString()};
}

TablaEsquema Correcciones() {
    TablaEsquema t;
    t.nombre = QStringLiteral("CORRECCIONES");
    t.columnas = {Col("IDCOMANDA", E),      Col("IDGENERADO", E),    Col("IDMESA", T),      Col("NOMBREPRODUCTO", T),
                  Col("CANTIDAD", R, "0"),  Col("VALOR", R, "0"),    Col("FECHA", TipoColumna::Fecha),
                  Col("HORA", TipoColumna::Hora), Col("ESTADO", T),   Col("MESERO", T),      Col("RESPONSABLE", T),
                  Col("CONCEPTO", T),       Col("IDPRODUCTO", E),    Col("IDFACTURA", E, "0"),
                  Col("HORACORREC", TipoColumna::Hora), Col("ESPECIE", T), Col("ID", TipoColumna::Clave)};
    t.indices = {QStringLiteral("CREATE INDEX IF NOT EXISTS CORRECCIONES_FECHA ON CORRECCIONES (FECHA)"),
                 QStringLiteral("CREATE INDEX IF NOT EXISTS CORRECCIONES_IDFACTURA ON CORRECCIONES (IDFACTURA)")};
    return t;
}

// Rows travel to the server in this column order.
TablaEsquema Acompanamientos() {
    TablaEsquema t;
    t.nombre = QStringLiteral("ACOMPANAMIENTOS");
    t.columnas = {Col("ID", TipoColumna::Clave), Col("IDCOMANDA", E),   Col("NOMBREPRODUCTO", T), Col("CODPRODUCTO", E),
                  Col("ACOMPANAMIENTO", T),      Col("CODINSUMO", E),   Col("CANTIDAD", R, "0"),  Col("COSTO", R, "0")};
    t.indices = {QStringLiteral("CREATE INDEX IF NOT EXISTS ACOMPANAMIENTOS_IDCOMANDA ON ACOMPANAMIENTOS (IDCOMANDA)")};
    return t;
}

} // namespace

std::vector<TablaEsquema> TablasCorreccionesAcompanamientos() { return {Correcciones(), Acompanamientos()}; }
