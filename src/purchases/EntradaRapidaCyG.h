// The quick expense entry: one concept of the expense list, a quantity, a value, a detail and
// cash or cheque, written as one "Compras y Gastos" journal row (with its outbox copy). The
// screen keeps only what is typed; reading, checking and writing live here.
#pragma once
#include "platform/Recordset.h"

#include <QString>

// What the user typed, as the boxes hold it.
struct EntradaRapida {
    QString concepto;        // the concept's name, as listed
    QString codigoConcepto;  // its ledger code (CODIGOC)
    QString cantidad;
    QString valor;
    QString detalle;
    int opcionPago = -1;  // 0 "Efectivo", 1 "Cheque", -1 none chosen
};

enum class ResultadoEntrada {
    Grabada,
    CantidadCero,      // the journal writes nothing for a quantity of 0
    FacturaCancelada,  // the journal refused a settled credit invoice
    CuentaInvalida,    // the concept's account code is not a number: the closing could book it nowhere
};

namespace EntradaRapidaCyG {

// The names the quantity and value boxes carry in their refusals.
inline const QString kCampoCantidad = QStringLiteral("Cantidad");
inline const QString kCampoValor = QStringLiteral("Valor");

// The concepts offered: CODIGOAB (0), Nombre, CODIGOC, Medida ("Unidad"), kind 2.
plataforma::Recordset Conceptos();
// The hint of the concept box: how to find a concept, or, with none made yet, where they are made
// (without one nothing can be saved).
QString PistaConcepto(bool hayConceptos);
// What was spent on the concept lately: today's journal and 90 days of the history.
plataforma::Recordset Historico(const QString& concepto);
// "Efectivo", "Cheque" or "" for the option chosen.
QString Especie(int opcionPago);
// Checks and writes the entry; an empty detail becomes "Sin Detalle" in `e`. The quantity and
// the value are read by the one rule of typed numbers: one it refuses throws ErrorAviso naming
// its box, and nothing is written.
ResultadoEntrada Grabar(EntradaRapida& e);
// What the user is told for a result.
QString Mensaje(ResultadoEntrada r);

} // namespace EntradaRapidaCyG
