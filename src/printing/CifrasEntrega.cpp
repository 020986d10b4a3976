/*
 * Fills one record from the till balance, the orders and the purchases journal; supplier cheques
 * are asked with an empty argument and sales to invoice with none, not with the hour.
 */
#include "CifrasEntrega.h"

#include "base/clsConnAdmin.h"
#include "orders/DAO_Comandas.h"
#include "purchases/DAO_ComanCyG.h"

CifrasEntrega LeerCifrasEntrega(clsConnAdmin& c, const QString& hora) {
    CifrasEntrega f;
    DAO_Comandas comandas(c);
    DAO_ComanCyG diario;
    f.caja = LeerSaldoCaja(c, hora);
    f.ventasTarjeta = comandas.totalTarjeta(hora);
    f.propinasTarjeta = comandas.totalPropinas(hora).Tarjeta;
    f.proveedoresCheque = diario.totalPagoProveedores({}).Cheque;
    f.ventasPorFacturar = comandas.VentasPorFacturar();
    f.totalCompras = diario.totalCyG(hora);
    return f;
}
