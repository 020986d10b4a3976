// The taxes of many invoices, each invoice made whole pesos before they are added.
#include "ImpuestosFacturas.h"

#include <algorithm>

// Sums line amounts exactly and rounds to whole pesos only at the end. Agregar gathers lines into
// one group per kind and invoice; PorClase rounds each group through BaseImpuestoFactura, then
// adds it to its kind. RepartirEnPesos works alone, on amounts that must keep their joint total.
BaseImpuesto BaseImpuestoFactura(Moneda bases, Moneda impuestos) {
    const Moneda impuesto = impuestos.PesosPar();
    // Bases 100.40 and tax 19.30 give tax 19 and base 120 - 19 = 101.
    return {(bases + impuestos).PesosPar() - impuesto, impuesto};
}

void SumaImpuestosFacturas::Agregar(const QString& factura, const QString& clase, Moneda base, Moneda impuesto) {
    // The size before the push is the new group's index, so the push must follow at once.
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

std::vector<Moneda> RepartirEnPesos(const std::vector<Moneda>& montos) {
    constexpr int64_t k = Moneda::kEscala;
    std::vector<Moneda> r;
    r.reserve(montos.size());
    std::vector<std::pair<int64_t, size_t>> fracciones;  // (fraction, index)
    Moneda exacta, suelo;
    for (size_t i = 0; i < montos.size(); ++i) {
        const int64_t u = montos[i].unidades();
        int64_t q = u / k, f = u % k;
        // Division truncates toward zero; this makes it a floor, so -2.30 becomes -3 plus 0.70.
        if (f < 0) {
            f += k;
            --q;
        }
        r.push_back(Moneda::DesdeUnidades(q * k));
        if (f != 0) fracciones.emplace_back(f, i);
        exacta += montos[i];
        suelo += r.back();
    }
    std::stable_sort(fracciones.begin(), fracciones.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // For 1.50, 1.50 and -3 the floors add to -1 against 0, so one peso is owed and the first
    // becomes 2.
    const int64_t faltan = (exacta.PesosPar() - suelo).unidades() / k;
    for (int64_t n = 0; n < faltan && n < static_cast<int64_t>(fracciones.size()); ++n) r[fracciones[n].second] += Moneda(1);
    return r;
}
