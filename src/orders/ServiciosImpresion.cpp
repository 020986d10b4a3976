#include "orders/ServiciosImpresion.h"

namespace {
std::shared_ptr<ImpresionComandas>& Impresion() {
    static std::shared_ptr<ImpresionComandas> impresion;
    return impresion;
}
} // namespace

void InstalarImpresionComandas(std::shared_ptr<ImpresionComandas> impresion) { Impresion() = std::move(impresion); }
ImpresionComandas* ImpresionDeComandas() { return Impresion().get(); }
