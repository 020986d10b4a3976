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
    CantidadInvalida,  // the quantity is no number
    ValorInvalido,     // the value is no number
    CantidadNegativa,
    CantidadFueraDeRango,  // beyond "Cantidad Maxima"
    ValorNegativo,
    ValorFueraDeRango,     // beyond "Valor Maximo" (a bar code read into the value box)
    ValorCodigoBarras,     // led by "0" and a digit: a bar code even within the bound
    CantidadCero,      // the journal writes nothing for a quantity of 0
    FacturaCancelada,  // the journal refused a settled credit invoice
    CuentaInvalida,    // the concept's account code is not a number: the closing could book it nowhere
};

namespace EntradaRapidaCyG {

// The concepts offered: CODIGOAB (0), Nombre, CODIGOC, Medida ("Unidad"), kind 2.
plataforma::Recordset Conceptos();
// What was spent on the concept lately: today's journal and 90 days of the history.
plataforma::Recordset Historico(const QString& concepto);
// "Efectivo", "Cheque" or "" for the option chosen.
QString Especie(int opcionPago);
// Checks and writes the entry; an empty detail becomes "Sin Detalle" in `e`.
ResultadoEntrada Grabar(EntradaRapida& e);
// What the user is told for a result.
QString Mensaje(ResultadoEntrada r);

} // namespace EntradaRapidaCyG
