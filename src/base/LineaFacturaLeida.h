// One invoice line read from a row of the open orders or of the history, which store a bill's
// lines in the same columns: quantity, value, name, account, payment kind and hour.
#pragma once
#include "base/Moneda.h"
#include "base/RegistrosFactura.h"
#include "platform/Recordset.h"

inline RegLineaFactura LeerLineaFactura(const plataforma::Recordset& rs) {
    RegLineaFactura l;
    l.Cantidad = rs.Real(QStringLiteral("CANTIDAD"));
    l.Valor = Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
    l.NombreProducto = rs.Texto(QStringLiteral("NOMBREPRODUCTO"));
    l.IdMesa = rs.Texto(QStringLiteral("IDMESA"));
    l.Especie = rs.Texto(QStringLiteral("ESPECIE"));
    l.Hora = rs.Texto(QStringLiteral("HORA"));
    return l;
}
