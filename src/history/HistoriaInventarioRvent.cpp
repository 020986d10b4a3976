/*
 * Forwards each stock question to the data access objects of the history, built anew on the
 * caller's connection for that one call, so nothing is kept between calls; quantities come through
 * DAO_Rvent and the unit cost through Dao_ConGen.
 */
#include "HistoriaInventarioRvent.h"
#include "DAO_Rvent.h"
#include "Dao_ConGen.h"

HistoriaInventario::Conteo HistoriaInventarioRvent::RegistroInventario(clsConnAdmin& c, const QString& nombre,
                                                                       const QDate& hasta) {
    const RegConteoRvent r = DAO_Rvent(c).RegistroInventario(nombre, hasta);
    // Filled by position, so the members of Conteo must keep the order found, quantity, date.
    return {r.Hallado, r.Cantidad, r.Fecha};
}

double HistoriaInventarioRvent::cantidad_vendida_desde_hasta(clsConnAdmin& c, const QString& nombre, const QDate& desde,
                                                             const QDate& hasta) {
    return DAO_Rvent(c).cantidad_vendida_desde_hasta(nombre, desde, hasta);
}

double HistoriaInventarioRvent::cantidad_comprada_desde_hasta(clsConnAdmin& c, const QString& nombre, const QDate& desde,
                                                              const QDate& hasta) {
    return DAO_Rvent(c).cantidad_comprada_desde_hasta(nombre, desde, hasta);
}

double HistoriaInventarioRvent::CostoInsumo(clsConnAdmin& c, const QString& nombre) { return Dao_ConGen(c).CostoInsumo(nombre); }
