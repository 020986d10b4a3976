/*
 * Passes each units query to a DAO_Rvent made for that call with no connection given, and returns
 * its recordset untouched.
 */
#include "HistorialUnidadesRvent.h"
#include "DAO_Rvent.h"

plataforma::Recordset HistorialUnidadesRvent::UnidadesVendidasProductoDia(const QDate& fecha, const QString& negocio) {
    return DAO_Rvent().UnidadesVendidasProductoDia(fecha, negocio);
}

plataforma::Recordset HistorialUnidadesRvent::getUnidadesCompradasMes(int anio, int mes, int filtro) {
    return DAO_Rvent().getUnidadesCompradasMes(anio, mes, filtro);
}
