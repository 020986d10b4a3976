// Postings of several movements of the day at once: a transfer with its parent's row, an item
// opened into another, a write-off spread over a recipe.
#include "DAO_MovInv.h"

#include "base/clsConnAdmin.h"

bool DAO_MovInv::RegistrarMovimientosHoy(const std::vector<FilaMovimiento>& filas, const QDate& fecha) {
    if (filas.empty()) return false;
    // Inside this unit a refused row throws instead of answering false, so the rows written
    // before it roll back with it: half a transfer never reaches the stock.
    auto tx = c().Transaccion();
    for (const FilaMovimiento& f : filas) RegistrarMovimientoHoy(f.mov, f.item, fecha);
    tx.confirmar();
    return true;
}
