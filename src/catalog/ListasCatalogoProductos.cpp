/*
 * Answers the list requests that base/ makes through ListasCatalogo by handing each to a
 * DAO_Productos or DAO_Conversion made for that one call, so the object keeps no state between
 * calls.
 */
#include "ListasCatalogoProductos.h"
#include "DAO_Conversion.h"
#include "DAO_Productos.h"

QStringList ListasCatalogoProductos::lista_negocio() { return DAO_Productos().lista_negocio(); }

QStringList ListasCatalogoProductos::getCategorias(const QString& grupo) { return DAO_Productos().getCategorias(grupo); }

plataforma::Recordset ListasCatalogoProductos::listaProductoPrecioII() { return DAO_Productos().listaProductoPrecioII(); }

bool ListasCatalogoProductos::registrar_conversion(const QString& unidad, double cantidad, const QString& medida) {
    return DAO_Conversion().registrar_conversion(unidad, cantidad, medida);
}
