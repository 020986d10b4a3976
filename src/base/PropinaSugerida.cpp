/*
 * Adds up the lines net of tax and takes the percentage once, on the sum, so rounding does not
 * build up line by line.
 */
#include "PropinaSugerida.h"
#include "TipoCuenta.h"

#include "ConfiguracionSegunda.h"
#include "ModuleUtilidades.h"
#include "MonedaPorcentaje.h"

PoliticaServicio PoliticaServicio::DeConfiguracion(const QString& mesa) {
    PoliticaServicio p;
    p.Porcentaje = Moneda(SegundaConfiguracion().PorcentajeServicio);
    // Counter sales carry no suggested service.
    p.Cobra = TipoDeCuenta(mesa) != TipoCuenta::Mostrador;
    return p;
}

Moneda PropinaSugerida(const std::vector<LineaServicio>& lineas, const PoliticaServicio& politica) {
    if (!politica.Cobra || politica.Porcentaje <= Moneda()) return Moneda();
    Moneda base;
    for (const LineaServicio& l : lineas)
        if (l.Categoria.toUpper() != QStringLiteral("BOLOS")) base += l.Valor - l.Impuesto;
    // A line of 11.900 with 1.900 of tax at 10 percent gives 1.000 before RedondearValor.
    return ModuleUtilidades::RedondearValor(PorcentajeExacto(base, politica.Porcentaje));
}
