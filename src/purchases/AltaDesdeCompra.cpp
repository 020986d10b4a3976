// Items and expense concepts made from the purchase entry.
#include "AltaDesdeCompra.h"
#include "ConceptosEgreso.h"

#include "base/ConexionEstacion.h"
#include "base/clsConnAdmin.h"
#include "catalog/ComunCatalogo.h"
#include "catalog/DAO_Inventar.h"

namespace AltaDesdeCompra {

// The length filter keeps only rows of the full classification width, so the upper levels of the
// tree are not offered. With no such rows the list comes back empty.
std::vector<Opcion> GruposInsumo() {
    std::vector<Opcion> l;
    auto rs = ConexionBD().Query(QStringLiteral("SELECT Codigo, Nombre FROM PuAb WHERE length(Codigo) = ? ORDER BY Codigo"),
                                 Catalogo::DigitosClasificacion());
    for (; !rs.Eof(); rs.MoveNext()) l.push_back({rs.Texto(QStringLiteral("Codigo")), rs.Texto(QStringLiteral("Nombre"))});
    return l;
}

std::vector<Opcion> CuentasGasto() {
    std::vector<Opcion> l;
    // GASTOS maps straight to its prefix, so the concept code 0 is never consulted here. Accounts
    // too short to carry a concept are dropped.
    for (const ConceptosEgreso::CuentaListada& c : ConceptosEgreso::Cuentas(ConceptosEgreso::PrefijoTipo(QStringLiteral("GASTOS"), 0)))
        if (c.elegible) l.push_back({c.codigo, c.nombre});
    return l;
}

// The name is trimmed here, but the group goes on as given.
qint64 NuevoInsumo(const QString& nombre, const QString& grupo) {
    RegInsumo r;
    r.Nombre = nombre.trimmed();
    r.CodigoGrupo = grupo;
    r.Categoria = QStringLiteral("Materia Prima");
    r.Medida = QStringLiteral("Unidad");
    r.Inventario = 1;
    return DAO_Inventar().NuevoInsumo(r);
}

} // namespace AltaDesdeCompra
