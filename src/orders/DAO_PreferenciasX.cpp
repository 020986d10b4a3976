/*
 * Queries the Preferenciasx table on the station's connection; its Categoria column holds product
 * names and category names alike.
 */
#include "DAO_PreferenciasX.h"

#include "base/ConexionEstacion.h"
#include "base/clsConnAdmin.h"
#include <QString>

plataforma::Recordset DAO_PreferenciasX::PreferenciasProducto(const QString& NombreProducto, const QString& NombreCategoria) {
    // When product and category share a name, OR still yields each row once.
    return ConexionBD().Query(QStringLiteral("SELECT Categoria, Preferencia FROM Preferenciasx WHERE Categoria = ? OR Categoria = ? "
                                             "ORDER BY Preferencia"),
                              NombreProducto, NombreCategoria);
}

bool DAO_PreferenciasX::TienePreferencias(const QString& Negocio, const QString& Producto) {
    // Negocio serves as the category name, so the two arguments swap places here.
    return !PreferenciasProducto(Producto, Negocio).Eof();
}

plataforma::Recordset DAO_PreferenciasX::RecordSet() { return ConexionBD().Query(QStringLiteral("SELECT * FROM Preferenciasx")); }
