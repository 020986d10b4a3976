// The results history as stock reads it: counts and period quantities from Rvent, the unit cost
// of an item from the purchases of CONGEN. Installed at start-up.
#pragma once
#include "catalog/ServiciosInventario.h"

class HistoriaInventarioRvent : public HistoriaInventario {
public:
    Conteo RegistroInventario(clsConnAdmin& c, const QString& nombre, const QDate& hasta) override;
    double cantidad_vendida_desde_hasta(clsConnAdmin& c, const QString& nombre, const QDate& desde,
                                        const QDate& hasta) override;
    double cantidad_comprada_desde_hasta(clsConnAdmin& c, const QString& nombre, const QDate& desde,
                                         const QDate& hasta) override;
    double CostoInsumo(clsConnAdmin& c, const QString& nombre) override;
};
