#include "EsquemaAutoaccounting.h"

#include "base/clsConnAdmin.h"

using plataforma::TipoColumna;

namespace {

// The map a new database starts with, in the order the voucher reads it: every account is an
// auxiliary of the starting chart, so a normal day's voucher balances with no difference line.
void SembrarMapa(clsConnAdmin& c) {
    int orden = 0;
    for (const auto& f : MapaInicial())
        c.Ejecutar(QStringLiteral("INSERT INTO XX0101 (Orden, Concepto, Detalle, CodigoContable, Registro) VALUES (?, ?, ?, ?, ?)"), ++orden,
                   f.concepto, f.detalle, f.cuenta, QStringLiteral("Inicial"));
}

const QString kVentasTarjeta = QStringLiteral("Ventas Tarjeta");

} // namespace

bool DarCuentaMedioPago(clsConnAdmin& c, const QString& medio) {
    const QString nombre = medio.trimmed();
    if (nombre.isEmpty()) return false;
    if (!c.Query(QStringLiteral("SELECT 1 FROM XX0101 WHERE Concepto = ? AND UPPER(Detalle) = UPPER(?) LIMIT 1"), kVentasTarjeta, nombre).Eof())
        return false;
    auto tarjeta = c.Query(QStringLiteral("SELECT CodigoContable FROM XX0101 WHERE Concepto = ? AND UPPER(Detalle) = UPPER(?) "
                                          "ORDER BY COALESCE(Orden, 0), Id LIMIT 1"),
                           kVentasTarjeta, QStringLiteral("Tarjeta"));
    if (tarjeta.Eof() || tarjeta.Texto(QStringLiteral("CodigoContable")).trimmed().isEmpty()) return false;
    const QString cuenta = tarjeta.Texto(QStringLiteral("CodigoContable")).trimmed();
    const long long orden = c.Query(QStringLiteral("SELECT COALESCE(MAX(Orden), 0) AS O FROM XX0101")).Entero(QStringLiteral("O")) + 1;
    c.Ejecutar(QStringLiteral("INSERT INTO XX0101 (Orden, Concepto, Detalle, CodigoContable, Registro) VALUES (?, ?, ?, ?, ?)"), orden,
               kVentasTarjeta, nombre, cuenta, QStringLiteral("Medio de pago"));
    return true;
}

const std::vector<FilaMapaInicial>& MapaInicial() {
    static const std::vector<FilaMapaInicial> filas = {
        {QStringLiteral("Compras y Gastos"), QStringLiteral("Efectivo"), QStringLiteral("110505001")},
        {QStringLiteral("Compras y Gastos"), QStringLiteral("Cheque"), QStringLiteral("111005001")},
        {QStringLiteral("Compras y Gastos"), QStringLiteral("Crédito"), QStringLiteral("220101001")},
        // The first row of the suppliers is their account; the next two the till and the bank
        // their payments leave from.
        {QStringLiteral("Proveedores"), QStringLiteral("Cuentas de Proveedores"), QStringLiteral("220101001")},
        {QStringLiteral("Proveedores"), QStringLiteral("Efectivo"), QStringLiteral("110505001")},
        {QStringLiteral("Proveedores"), QStringLiteral("Cheque"), QStringLiteral("111005001")},
        // Tips: first the staff's account, then where the money came in.
        {QStringLiteral("Propinas Efectivo"), QStringLiteral("Valor Recibido Efectivo"), QStringLiteral("237095001")},
        {QStringLiteral("Propinas Efectivo"), QStringLiteral("Valor Recibido Efectivo"), QStringLiteral("110505001")},
        {QStringLiteral("Propinas Tarjeta"), QStringLiteral("Valor Recibido Tarjeta"), QStringLiteral("237095001")},
        {QStringLiteral("Propinas Tarjeta"), QStringLiteral("Valor Recibido Tarjeta"), QStringLiteral("111005001")},
        {QStringLiteral("Domicilios"), QStringLiteral("Valor Recibido Domicilio"), QStringLiteral("414015002")},
        {QStringLiteral("Ventas"), QStringLiteral("Total Ventas"), QStringLiteral("414015001")},
        {QStringLiteral("Ventas Efectivo"), QStringLiteral("Efectivo"), QStringLiteral("110505001")},
        // One row per payment means other than cash, by its name.
        {QStringLiteral("Ventas Tarjeta"), QStringLiteral("Tarjeta"), QStringLiteral("111005001")},
        {QStringLiteral("Ventas Tarjeta"), QStringLiteral("Cheque"), QStringLiteral("111005001")},
        {QStringLiteral("Ventas Tarjeta"), QStringLiteral("Consignacion"), QStringLiteral("111005001")},
        {QStringLiteral("Ventas Tarjeta"), QStringLiteral("Credito Clientes"), QStringLiteral("130505001")},
        {QStringLiteral("Ventas Tarjeta"), QStringLiteral("Credito Empleados"), QStringLiteral("136595001")},
        {QStringLiteral("Ventas Tarjeta"), QStringLiteral("Reservas"), QStringLiteral("280505001")},
        {QStringLiteral("Ventas Tarjeta"), QStringLiteral("Pre-Pago"), QStringLiteral("280505002")},
        {QStringLiteral("Ventas Tarjeta"), QStringLiteral("Cortesia"), QStringLiteral("519520001")},
        {QStringLiteral("Abonos Clientes"), QStringLiteral("Efectivo"), QStringLiteral("280505001")},
        // What customers and employees owed and paid: a sale on credit collected goes back to
        // the account of the means it was sold with.
        {QStringLiteral("Cobros Clientes"), QStringLiteral("Credito Clientes"), QStringLiteral("130505001")},
        {QStringLiteral("Cobros Clientes"), QStringLiteral("Credito Empleados"), QStringLiteral("136595001")},
        // Where the cash taken out of the till goes, and what is brought into it comes from.
        {QStringLiteral("Traslado Efectivo"), QStringLiteral("Efectivo"), QStringLiteral("110510001")},
        {QStringLiteral("Comisiones"), QStringLiteral("Comisiones Cierre"), QStringLiteral("511095001")},
        // What the staff are owed for their commissions, and the cash a third party leaves or
        // takes outside any invoice.
        {QStringLiteral("Nomina"), QStringLiteral("Comisiones por Pagar"), QStringLiteral("250505001")},
        {QStringLiteral("Control de Terceros"), QStringLiteral("Recibido de Terceros"), QStringLiteral("233595001")},
        {QStringLiteral("Control de Terceros"), QStringLiteral("Anticipos a Terceros"), QStringLiteral("133005001")},
    };
    return filas;
}

ModuloEsquema EsquemaAutoaccounting() {
    ModuloEsquema m;
    m.nombre = QStringLiteral("autoaccounting");
    // The day voucher takes the first row of a concept, and tells the two tips accounts apart
    // by their order: Orden keeps that order (then Id). A new database starts with a whole map;
    // an existing one keeps its rows.
    m.tablas.push_back({QStringLiteral("XX0101"),
                        {{QStringLiteral("Id"), TipoColumna::Clave, {}},
                         {QStringLiteral("Orden"), TipoColumna::Entero, QStringLiteral("0")},
                         {QStringLiteral("Concepto"), TipoColumna::Texto, {}},
                         {QStringLiteral("Detalle"), TipoColumna::Texto, {}},
                         {QStringLiteral("CodigoContable"), TipoColumna::Texto, {}},
                         {QStringLiteral("Registro"), TipoColumna::Texto, {}}},
                        SembrarMapa,
                        {QStringLiteral("CREATE INDEX IF NOT EXISTS XX0101_CONCEPTO ON XX0101 (Concepto, Detalle)")}});
    // Maps made before deposits by transfer were booked have no row for that means: a deposit
    // by it would reach no account.
    m.migraciones.push_back({1, QStringLiteral("XX0101: la fila del medio Consignacion"),
                             [](clsConnAdmin& c) { DarCuentaMedioPago(c, QStringLiteral("Consignacion")); }});
    return m;
}
