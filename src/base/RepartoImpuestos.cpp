// The one split of a discounted bill's taxes by kind.
#include "RepartoImpuestos.h"
#include "MonedaPorcentaje.h"

#include <stdexcept>

namespace {
// A figure scaled by what is left of a value (restante / valor), as whole pesos.
Moneda Escalado(Moneda m, Moneda restante, Moneda valor) { return Proporcion(m, restante, valor, Moneda(1)); }
} // namespace

void EscalarPorDescuentos(std::vector<LineaReparto>& lineas, Moneda descuento, Moneda descuentoLineas, Moneda neto) {
    if (descuento <= Moneda()) return;
    // Each line's own discount first; a line of value 0 or without a discount keeps its figures.
    if (descuentoLineas > Moneda()) {
        for (auto& l : lineas) {
            if (l.Descuento.EsCero() || l.Valor.EsCero()) continue;
            l.Base = Escalado(l.Base, l.Valor - l.Descuento, l.Valor);
            l.Impuesto = l.Impuesto > Moneda() ? Escalado(l.Impuesto, l.Valor - l.Descuento, l.Valor) : Moneda();
            l.Cambiada = true;
        }
    }
    // The account-wide part spreads over the account's value.
    const Moneda D = descuento - descuentoLineas;
    if (D > Moneda()) {
        const Moneda base = D + neto;
        if (base.EsCero()) throw std::runtime_error("division por cero");
        for (auto& l : lineas) {
            l.Base = Escalado(l.Base, neto, base);
            l.Impuesto = l.Impuesto > Moneda() ? Escalado(l.Impuesto, neto, base) : Moneda();
            l.Cambiada = true;
        }
    }
}

std::vector<ImpuestoRepartido> SumarPorClase(const std::vector<LineaReparto>& lineas) {
    std::vector<ImpuestoRepartido> r;
    for (const auto& l : lineas) {
        auto it = r.begin();
        while (it != r.end() && it->Clase != l.Clase) ++it;
        if (it == r.end()) it = r.insert(r.end(), ImpuestoRepartido{l.Clase, {}, {}});
        it->Base += l.Base;
        it->Impuesto += l.Impuesto;
    }
    return r;
}
