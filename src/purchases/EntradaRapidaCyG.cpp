/*
 * Turns the typed boxes of an expense into one journal row. Conceptos and Historico feed the
 * screen from the catalogue, Grabar reads and checks the texts and hands them to DAO_ComanCyG, and
 * Mensaje words the result it returns. Nothing is kept here between calls; the one thing changed
 * for the caller is the detail in the entry.
 */
#include "EntradaRapidaCyG.h"

#include "DAO_ComanCyG.h"

#include "base/LimitesCaptura.h"
#include "base/Moneda.h"
#include "base/MediosPago.h"
#include "catalog/DAO_Inventar.h"
#include "chart/CodigosCuenta.h"

namespace EntradaRapidaCyG {

plataforma::Recordset Conceptos() { return DAO_Inventar().getNombresGastos(); }

plataforma::Recordset Historico(const QString& concepto) { return DAO_Inventar().getHistoricoGastos(concepto); }

// Option -1, the default of EntradaRapida, gives an empty string like any other value outside 0
// and 1.
QString Especie(int opcionPago) {
    if (opcionPago == 0) return medios::kEfectivo;
    if (opcionPago == 1) return medios::kCheque;
    return {};
}

ResultadoEntrada Grabar(EntradaRapida& e) {
    if (e.detalle.trimmed().isEmpty()) e.detalle = QStringLiteral("Sin Detalle");
    // As typed: "5.000" is five thousand; a bar code, a sign or a value past its bound is refused.
    const double cantidad = LimitesCaptura::LeerNumero(LimitesCaptura::ClaseNumero::Cantidad, kCampoCantidad, e.cantidad);
    const Moneda valor = LimitesCaptura::LeerValor(kCampoValor, e.valor);
    // An empty code is accepted; only a code that is present and not a number stops the entry,
    // before anything is written.
    if (!e.codigoConcepto.trimmed().isEmpty() && !CodigosCuenta::Numero(e.codigoConcepto)) return ResultadoEntrada::CuentaInvalida;
    // RegistrarCompraGasto may change the total through its reference, so it gets its own copy.
    // The value is not multiplied by the quantity: 3 units with "5.000" pass 5000 as both base and
    // total.
    Moneda total = valor;
    const int r = DAO_ComanCyG().RegistrarCompraGasto(RegTercero{}, QStringLiteral("0"), e.concepto, valor, total, cantidad,
                                                      Especie(e.opcionPago), e.detalle, QStringLiteral("0"),
                                                      QStringLiteral("0"), QStringLiteral("Unidad"), e.codigoConcepto);
    if (r == 1) return ResultadoEntrada::CantidadCero;
    if (r == 2) return ResultadoEntrada::FacturaCancelada;
    return ResultadoEntrada::Grabada;
}

QString PistaConcepto(bool hayConceptos) {
    return hayConceptos ? QStringLiteral("<Concepto: escriba parte del nombre o toque la lupa>")
                        : QStringLiteral("No hay conceptos de gasto: créelos en Registro y Modificacion de Egresos");
}

QString Mensaje(ResultadoEntrada r) {
    switch (r) {
    case ResultadoEntrada::Grabada: return QStringLiteral("Registro Completo");
    case ResultadoEntrada::CantidadCero: return QStringLiteral("La cantidad no puede ser cero: no se registro el movimiento");
    case ResultadoEntrada::FacturaCancelada:
        return QStringLiteral("La factura ya esta cancelada: no se registro el movimiento");
    case ResultadoEntrada::CuentaInvalida:
        return QStringLiteral("La cuenta contable del concepto no es un número de cuenta: no se registro el movimiento");
    }
    // Reached only by a value outside the enumerators, as each case above returns.
    return {};
}

} // namespace EntradaRapidaCyG
