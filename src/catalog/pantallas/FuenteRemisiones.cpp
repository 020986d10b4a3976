/*
 * Answers the workbook's requests for document lines and an item's standard by querying the
 * inventory DAOs afresh on each call, and offers no bills.
 */
#include "FuenteRemisiones.h"

#include "catalog/DAO_Inventar.h"
#include "catalog/DAO_MovInv.h"

std::vector<ModuleExcel::LineaRemision> FuenteRemisiones::LineasDocumento(long long numero, bool recepcion,
                                                                          const ModuleExcel::TerceroDocumento& tercero) {
    std::vector<ModuleExcel::LineaRemision> l;
    // Movements with Id 0 are left out, so a document without real rows gives an empty list.
    for (const RegMovimientoInventario& m : DAO_MovInv().LineasDocumento(numero, recepcion, tercero.IdDocumento, tercero.IdSyA, true))
        if (m.Id != 0) l.push_back({m.Codigo, m.Nombre, m.Fecha, m.Cantidad, m.Unidad, m.NumeroRR});
    return l;
}

// The DAO looks items up by text, so the numeric code is converted first.
QString FuenteRemisiones::StandarInsumo(long long codigo) {
    return DAO_Inventar().getInsumo(QString::number(codigo), false).Standar;
}

std::optional<ModuleExcel::FacturaLibro> FuenteRemisiones::CargarFactura(long long, bool, const QDate&) {
    // Bills are not among the documents this source reads.
    return std::nullopt;
}
