// The count screen's work over the history of counts: rebuilding every difference, registering
// typed counts as they are, one item's difference and one item's movements.
#include "LogicaFrmIInv.h"

const QColor LogicaFrmIInv::kResaltado(192, 255, 192);
const QColor LogicaFrmIInv::kResaltadoAlterno(128, 255, 128);

std::vector<DAO_MovInv::FilaRecalculo> LogicaFrmIInv::RecalcularDiferenciasHistorico() { return Mov().RecalcularDiferenciasHistorico(); }

double LogicaFrmIInv::SumarMovimientosEntreRegistros(const QString& codigo, qint64 idAnterior, qint64 idPosterior,
                                                     const QDate& fechaAnterior, const QDate& fechaPosterior) {
    return Mov().SumarMovimientosEntreRegistros(codigo, idAnterior, idPosterior, fechaAnterior, fechaPosterior);
}

int LogicaFrmIInv::RegistrarSaldosTabla() {
    std::vector<std::pair<QString, double>> conteos;
    for (const FilaConteo& f : filas_) {
        // The item's own code: a presentation's count belongs to it, not to its parent.
        if (f.encabezado || f.codigo.isEmpty()) continue;
        if (const auto cantidad = LeerConteo(f.registro)) conteos.emplace_back(f.codigo, *cantidad);
    }
    if (conteos.empty()) return 0;
    return Mov().RegistrarSaldos(conteos);
}

bool LogicaFrmIInv::RegistrarDiferenciaInsumo(int fila) {
    if (fila < 0 || fila >= static_cast<int>(filas_.size())) return false;
    const FilaConteo& f = filas_[fila];
    const auto cantidad = LeerConteo(f.registro);
    if (f.encabezado || f.nombre.isEmpty() || !cantidad) return false;
    return Mov().RegistrarDiferenciaInsumo(f.nombre, f.ultimo, *cantidad);
}

void LogicaFrmIInv::ResaltarFilasAlternas() {
    for (size_t r = 0; r < filas_.size(); r += 2)
        if (filas_[r].color == kResaltado) filas_[r].color = kResaltadoAlterno;
}

std::vector<RegMovimientoInventario> LogicaFrmIInv::MovimientosInsumo(int fila) {
    if (fila < 0 || fila >= static_cast<int>(filas_.size()) || filas_[fila].encabezado || filas_[fila].codigo.isEmpty()) return {};
    return Mov().MovimientosInsumo(filas_[fila].codigo);
}
