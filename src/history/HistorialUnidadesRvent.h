// The units of the sales and purchase history as the list loaders of the utilities read them,
// from the crosstabs of the results history. Installed at start-up.
#pragma once
#include "base/FuentesListas.h"

class HistorialUnidadesRvent : public HistorialUnidades {
public:
    plataforma::Recordset UnidadesVendidasProductoDia(const QDate& fecha, const QString& negocio) override;
    plataforma::Recordset getUnidadesCompradasMes(int anio, int mes, int filtro) override;
};
