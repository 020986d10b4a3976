// The taxes of many invoices, each invoice made whole pesos before they are added.
#include "ImpuestosFacturas.h"

#include <algorithm>

BaseImpuesto BaseImpuestoFactura(Moneda bases, Moneda impuestos) {
    const Moneda impuesto = impuestos.PesosPar();
    return {(bases + impuestos).PesosPar() - impuesto, impuesto};
}

void SumaImpuestosFacturas::Agregar(const QString& factura, const QString& clase, Moneda base, Moneda impuesto) {
    auto [it, nuevo] = indice_.try_emplace({clase, factura}, grupos_.size());
    if (nuevo) grupos_.push_back({clase, {}, {}, 0});
    Grupo& g = grupos_[it->second];
    g.base += base;
    g.impuesto += impuesto;
    ++g.lineas;
}

std::vector<RegImpuestoFactura> SumaImpuestosFacturas::PorClase() const {
    std::vector<RegImpuestoFactura> r;
    for (const Grupo& g : grupos_) {
        const auto [base, impuesto] = BaseImpuestoFactura(g.base, g.impuesto);
        auto it = std::find_if(r.begin(), r.end(), [&](const RegImpuestoFactura& i) { return i.Impuesto == g.clase; });
        if (it == r.end()) it = r.insert(r.end(), RegImpuestoFactura{g.clase, {}, {}, {}, 0});
        it->Base += base;
        it->Iva += impuesto;
        it->Valor = it->Base + it->Iva;
        it->Cantidad += g.lineas;
    }
    return r;
}
