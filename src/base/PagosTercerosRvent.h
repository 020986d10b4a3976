// Which results rows (Rvent) of third parties' cash a report reads. A closing keeps that cash
// twice under the same concept: a row per third party, named after them, and a row per means
// of the till, named after the means. A report takes one of the two, never both.
#pragma once
#include "base/ConceptosFila.h"
#include "base/MediosPago.h"

namespace conceptos {

// The rows per means (`porMedio`) or the rows per third party; its values come from
// ValoresPagosTerceros, after `antes`.
inline QString CondicionPagosTerceros(bool porMedio) {
    return QStringLiteral("CONCEPTO IN (%1) AND UPPER(COALESCE(NOMBREPRODUCTO, '')) %2 (UPPER(?), UPPER(?))")
        .arg(Marcas(PagosTerceros()), porMedio ? QStringLiteral("IN") : QStringLiteral("NOT IN"));
}
inline QVariantList ValoresPagosTerceros(QVariantList antes = {}) {
    return Valores(QStringList{medios::kEfectivo, medios::kCheque}, Valores(PagosTerceros(), std::move(antes)));
}

// The title of the total of one kind of third parties' cash (one of PagosTerceros) in the
// outflows of a month: each kind under its own name.
inline QString TituloNetoTercero(const QString& concepto) { return QStringLiteral("Valor Neto ") + concepto + u' '; }

} // namespace conceptos
