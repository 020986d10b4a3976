#include "EntradaRapidaCyG.h"

#include "DAO_ComanCyG.h"

#include "base/ConfiguracionSegunda.h"
#include "base/LimitesCaptura.h"
#include "base/Moneda.h"
#include "base/NumerosTexto.h"
#include "base/MediosPago.h"
#include "catalog/DAO_Inventar.h"
#include "chart/CodigosCuenta.h"

#include <limits>

namespace EntradaRapidaCyG {

plataforma::Recordset Conceptos() { return DAO_Inventar().getNombresGastos(); }

plataforma::Recordset Historico(const QString& concepto) { return DAO_Inventar().getHistoricoGastos(concepto); }

QString Especie(int opcionPago) {
    if (opcionPago == 0) return medios::kEfectivo;
    if (opcionPago == 1) return medios::kCheque;
    return {};
}

ResultadoEntrada Grabar(EntradaRapida& e) {
    if (e.detalle.trimmed().isEmpty()) e.detalle = QStringLiteral("Sin Detalle");
    // The boxes show thousands grouped by "." as they are typed.
    double cantidad = 0;
    if (!NumerosTexto::LeerNumero(e.cantidad, NumerosTexto::FormaNumero::MilesLibres, &cantidad))
        return ResultadoEntrada::CantidadInvalida;
    if (cantidad < 0) return ResultadoEntrada::CantidadNegativa;
    if (!LimitesCaptura::ProblemaCantidad(cantidad).isEmpty()) return ResultadoEntrada::CantidadFueraDeRango;
    Moneda valor;
    // A bar code read into the value box is no amount, even one within the bound.
    if (LimitesCaptura::PareceCodigoBarras(e.valor)) return ResultadoEntrada::ValorCodigoBarras;
    if (!Moneda::DesdeTexto(e.valor, &valor)) return ResultadoEntrada::ValorInvalido;
    if (valor < Moneda()) return ResultadoEntrada::ValorNegativo;
    if (!LimitesCaptura::ProblemaValor(valor).isEmpty()) return ResultadoEntrada::ValorFueraDeRango;
    if (!e.codigoConcepto.trimmed().isEmpty() && !CodigosCuenta::Numero(e.codigoConcepto)) return ResultadoEntrada::CuentaInvalida;
    Moneda total = valor;
    const int r = DAO_ComanCyG().RegistrarCompraGasto(RegTercero{}, QStringLiteral("0"), e.concepto, valor, total, cantidad,
                                                      Especie(e.opcionPago), e.detalle, QStringLiteral("0"),
                                                      QStringLiteral("0"), QStringLiteral("Unidad"), e.codigoConcepto);
    if (r == 1) return ResultadoEntrada::CantidadCero;
    if (r == 2) return ResultadoEntrada::FacturaCancelada;
    return ResultadoEntrada::Grabada;
}

QString Mensaje(ResultadoEntrada r) {
    switch (r) {
    case ResultadoEntrada::Grabada: return QStringLiteral("Registro Completo");
    case ResultadoEntrada::CantidadInvalida: return QStringLiteral("Debe esribir una cantidad valida");
    case ResultadoEntrada::ValorInvalido: return QStringLiteral("Debe esribir un valor valido");
    case ResultadoEntrada::CantidadNegativa: return QStringLiteral("Cantidad: debe ser mayor que cero.");
    case ResultadoEntrada::CantidadFueraDeRango:
        return QStringLiteral("Cantidad: ") + LimitesCaptura::ProblemaCantidad(std::numeric_limits<double>::infinity());
    case ResultadoEntrada::ValorNegativo: return QStringLiteral("Valor: ") + LimitesCaptura::ProblemaValor(Moneda::DesdeUnidades(-1));
    case ResultadoEntrada::ValorFueraDeRango:
        return QStringLiteral("Valor: ") +
               LimitesCaptura::ProblemaValor(SegundaConfiguracion().ValorMaximo + Moneda::DesdeUnidades(1));
    case ResultadoEntrada::ValorCodigoBarras: return QStringLiteral("Valor: ") + LimitesCaptura::MotivoCodigoBarras() + u'.';
    case ResultadoEntrada::CantidadCero: return QStringLiteral("La cantidad no puede ser cero: no se registro el movimiento");
    case ResultadoEntrada::FacturaCancelada:
        return QStringLiteral("La factura ya esta cancelada: no se registro el movimiento");
    case ResultadoEntrada::CuentaInvalida:
        return QStringLiteral("La cuenta contable del concepto no es un número de cuenta: no se registro el movimiento");
    }
    return {};
}

} // namespace EntradaRapidaCyG
