// The taxes of many invoices as the invoices show them: each invoice's tax of a kind in whole
// pesos, its base what its lines of that kind are worth less that tax, then added over the
// invoices. A document or a ledger line over a day of invoices totals what those invoices show,
// never a rounding of the lines' unrounded sums.
#pragma once
#include "base/Moneda.h"
#include "base/RegistrosFactura.h"

#include <QString>
#include <map>
#include <utility>
#include <vector>

// One invoice's base and tax (of a kind, or of all its lines) from its lines' sums, as the
// invoice shows them: the tax in whole pesos, halves to even, and the base the rest of what the
// lines are worth, so both add up to the invoice's value.
struct BaseImpuesto {
    Moneda base, impuesto;
};
BaseImpuesto BaseImpuestoFactura(Moneda bases, Moneda impuestos);

class SumaImpuestosFacturas {
public:
    // One sale line: its invoice, its tax kind, its base and its tax as stored.
    void Agregar(const QString& factura, const QString& clase, Moneda base, Moneda impuesto);
    // By kind, in the order each kind first came; Cantidad counts the lines of the kind.
    std::vector<RegImpuestoFactura> PorClase() const;

private:
    struct Grupo {
        QString clase;
        Moneda base, impuesto;
        int lineas = 0;
    };
    std::map<std::pair<QString, QString>, size_t> indice_;  // (kind, invoice) -> group
    std::vector<Grupo> grupos_;
};

// Amounts made whole pesos together, as the lines of one voucher: each moves by less than a
// peso, and their sum is the whole peso nearest their exact sum (halves to even). The units the
// dropped fractions owe go to the amounts with the largest fractions, the first of equal ones
// first, so a set that balanced keeps balancing. Signed: a credit is a negative amount.
std::vector<Moneda> RepartirEnPesos(const std::vector<Moneda>& montos);
