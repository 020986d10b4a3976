// The accounting lines of one document of the history (a sales invoice, a purchase invoice,
// the payment of a supplier's invoice, the collection of a credit invoice), drawn on the spot
// to be shown: nothing is stored. Fixed nine-digit accounts of the Colombian chart.
#pragma once
#include "base/CuentasImpuesto.h"
#include "base/Moneda.h"
#include "history/Dao_ConGen.h"
#include "base/RegistrosFactura.h"
#include "parties/RegPagoCuenta.h"

#include <QString>
#include <optional>
#include <vector>

namespace asientosfactura {

enum TipoDocumento { kVenta = 0, kCompra = 1, kEgreso = 2, kRecibo = 3 };

struct FilaAsiento {
    QString codigo, detalle;
    Moneda debito, credito;
    QString fecha;
};

struct Asiento {
    std::vector<FilaAsiento> filas;
    QString mensaje;  // why nothing was drawn ("" when rows were drawn or nothing was asked)
    Moneda Debitos() const;
    Moneda Creditos() const;
};

// The account of a payment row, from its text (case-sensitive; cash is tested first). Sales
// know only "Credito"; purchases also the accented form.
QString CuentaPagoVenta(const QString& texto);
QString CuentaPagoCompra(const QString& texto);

// The invoice number typed for a sales invoice or a cash receipt: a plain decimal number with
// an optional sign, rounded to the nearest whole number (a half to the even one), within 32
// bits; nothing for anything else.
std::optional<int> NumeroFactura(const QString& texto);

// Each tax on the account the map of the taxes' accounts gives its kind.
Asiento DeVenta(const RegFactura& f, const cuentasimpuesto::MapaImpuestos& impuestos = {});
Asiento DeCompra(const RegFacturaProveedor& f, const cuentasimpuesto::MapaImpuestos& impuestos = {});
// The payment of a supplier's invoice (`nombreProveedor` details the payable row).
Asiento DeEgreso(const RegPagoCuenta& p, const QString& nombreProveedor);
Asiento DeRecibo(const RegPagoCuenta& p);

// One grid row: five cells separated by tabs, amounts in whole pesos ("0" on the empty side).
QString TextoFila(const FilaAsiento& f);

} // namespace asientosfactura
