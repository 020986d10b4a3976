#include "CifrasEntrega.h"

#include "base/ConceptosFila.h"
#include "base/MediosPago.h"
#include "base/clsConnAdmin.h"
#include "orders/DAO_Comandas.h"
#include "purchases/DAO_ComanCyG.h"

CifrasEntrega LeerCifrasEntrega(clsConnAdmin& c, const QString& hora) {
    CifrasEntrega f;
    DAO_Comandas comandas(c);
    DAO_ComanCyG diario;
    f.saldoInicial = comandas.saldoInicial();
    f.ventasEfectivo = comandas.totalEfectivo(hora);
    f.ventasTarjeta = comandas.totalTarjeta(hora);
    const RegTotalesMedio propinas = comandas.totalPropinas(hora);
    f.propinasEfectivo = propinas.Efectivo;
    f.propinasTarjeta = propinas.Tarjeta;
    f.comprasEfectivo = diario.totalEfectivo(hora);
    f.traslados = diario.totalTraslados(hora);
    const RegTotalesEspecie proveedores = diario.totalPagoProveedores({});
    f.proveedoresEfectivo = proveedores.Efectivo;
    f.proveedoresCheque = proveedores.Cheque;
    f.abonosClientesEfectivo = diario.totalAbonosClientes().Efectivo;
    // The payment rows keep what was received as a negative value.
    auto domicilios = c.Query(QStringLiteral("SELECT SUM(VALOR) AS V FROM Comandas WHERE CONCEPTO = ? AND NOMBREPRODUCTO = ? AND ESPECIE = ?"),
                              conceptos::kCajaRecibido, conceptos::kRecibidoDomicilio, medios::kEfectivo);
    f.domiciliosEfectivo = domicilios.Eof() ? Moneda() : -Moneda::DesdeVariant(domicilios.Campo(QStringLiteral("V")));
    f.ventasPorFacturar = comandas.VentasPorFacturar();
    f.totalCompras = diario.totalCyG(hora);
    return f;
}
