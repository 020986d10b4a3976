/*
 * Builds the debit and credit rows that represent one document. Each De... function first checks
 * that the record holds something; if not, it returns no rows and puts the reason in `mensaje`. A
 * sale credits income, tip and taxes and debits the payments, and a purchase mirrors those sides.
 * Supplier payments and receipts give two rows of equal amount, one on the credit account and one
 * on cash or banks. For invoices nothing here forces the two sides to agree; Debitos and Creditos
 * add them up for comparison.
 */
#include "AsientosFactura.h"
#include "base/MediosPago.h"

#include <QStringList>
#include <cmath>
#include <limits>

namespace asientosfactura {

namespace {

const QString kVentas = QStringLiteral("414015001");
const QString kPropinas = QStringLiteral("237095001");
const QString kInventario = QStringLiteral("140505001");
const QString kCaja = QStringLiteral("110505001");
const QString kBancos = QStringLiteral("111005001");
const QString kCredito = QStringLiteral("220101001");

// The cash account when the settlement was paid in cash, else the banks.
FilaAsiento FilaCaja(const RegPagoCuenta& p) {
    const bool efectivo = medios::EsEfectivo(p.Especie);
    // Both amounts stay at zero here: DeEgreso then fills the credit and DeRecibo the debit. This
    // row takes the payment date, while its counterpart takes p.Fecha.
    return {efectivo ? kCaja : kBancos, efectivo ? QStringLiteral("Caja Principal") : QStringLiteral("Bancos"), {}, {}, p.FechaPago};
}

} // namespace

Moneda Asiento::Debitos() const {
    Moneda s;
    for (const auto& f : filas) s += f.debito;
    return s;
}

Moneda Asiento::Creditos() const {
    Moneda s;
    for (const auto& f : filas) s += f.credito;
    return s;
}

// Looks for a word anywhere in the text. Whatever matches neither word, an empty text included,
// goes to the banks.
QString CuentaPagoVenta(const QString& t) {
    if (t.contains(medios::kEfectivo)) return kCaja;
    if (t.contains(QLatin1String("Credito"))) return kCredito;
    return kBancos;
}

QString CuentaPagoCompra(const QString& t) {
    if (t.contains(medios::kEfectivo)) return kCaja;
    if (t.contains(QLatin1String("Credito")) || t.contains(medios::kCredito)) return kCredito;
    return kBancos;
}

std::optional<int> NumeroFactura(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return std::nullopt;
    int i = (t[0] == u'+' || t[0] == u'-') ? 1 : 0;
    int digitos = 0, puntos = 0;
    for (; i < t.size(); ++i) {
        // isDigit also accepts the digits of other scripts, hence the extra limit to ASCII.
        if (t[i].isDigit() && t[i].unicode() < 128) ++digitos;
        else if (t[i] == u'.' && ++puntos == 1) continue;
        else return std::nullopt;
    }
    if (digitos == 0) return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    const double r = std::nearbyint(v);  // the default rounding: a half to the even neighbour
    // The range must be tested while the value is still a double: converting one that does not fit
    // an int is undefined behaviour.
    if (r < std::numeric_limits<int>::min() || r > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(r);
}

Asiento DeVenta(const RegFactura& f, const cuentasimpuesto::MapaImpuestos& impuestos) {
    Asiento a;
    if (f.Lineas.empty()) {
        a.mensaje = QStringLiteral("No se encontro la factura");
        return a;
    }
    for (const auto& l : f.Lineas) {
        // The line's tax is taken out because the taxes get rows of their own below. A line of
        // 11900 with 1900 of tax credits 10000 to sales; the tax row adds 1900 and a payment of
        // 11900 balances them.
        a.filas.push_back({kVentas, l.NombreProducto, {}, l.Valor - l.ImpVr, f.Fecha});
    }
    if (f.PagosPropinaDomicilio > Moneda()) a.filas.push_back({kPropinas, QStringLiteral("Propina"), {}, f.PagosPropinaDomicilio, f.Fecha});
    for (const auto& t : f.Impuestos) a.filas.push_back({impuestos.Cuenta(cuentasimpuesto::Lado::Ventas, t.Impuesto), t.Impuesto, {}, t.Valor, f.Fecha});
    for (const auto& p : f.Pagos) a.filas.push_back({CuentaPagoVenta(p.Nombre), p.Nombre, p.Valor, {}, f.Fecha});
    return a;
}

Asiento DeCompra(const RegFacturaProveedor& f, const cuentasimpuesto::MapaImpuestos& impuestos) {
    Asiento a;
    if (f.Lineas.empty()) {
        a.mensaje = QStringLiteral("No se encontro la factura");
        return a;
    }
    // The supplier invoice of the history carries no date of its own.
    const QString fecha;
    // The line brings its taxable base ready, so no tax is subtracted here as it is in DeVenta.
    for (const auto& l : f.Lineas) a.filas.push_back({kInventario, l.NombreProducto, l.BImp, {}, fecha});
    for (const auto& t : f.Impuestos) a.filas.push_back({impuestos.Cuenta(cuentasimpuesto::Lado::Compras, t.Impuesto), t.Impuesto, t.Valor, {}, fecha});
    for (const auto& p : f.Pagos) a.filas.push_back({CuentaPagoCompra(p.Nombre), p.Nombre, {}, p.Valor, fecha});
    return a;
}

Asiento DeEgreso(const RegPagoCuenta& p, const QString& nombreProveedor) {
    Asiento a;
    // A zero amount stands for a record that was not found.
    if (p.Valor.EsCero()) {
        a.mensaje = QStringLiteral("No se encontro la factura");
        return a;
    }
    // The side of each row is fixed by the kind of document, so the sign is dropped: -50000 and
    // 50000 draw the same two rows.
    const Moneda v = p.Valor.Abs();
    a.filas.push_back({kCredito, nombreProveedor, v, {}, p.Fecha});
    FilaAsiento caja = FilaCaja(p);
    caja.credito = v;
    a.filas.push_back(caja);
    return a;
}

// Mirror of DeEgreso: the credit account is credited and cash or banks debited.
Asiento DeRecibo(const RegPagoCuenta& p) {
    Asiento a;
    if (p.Valor.EsCero()) {
        a.mensaje = QStringLiteral("No se encontro el comprobante");
        return a;
    }
    const Moneda v = p.Valor.Abs();
    a.filas.push_back({kCredito, p.Nombre, {}, v, p.Fecha});
    FilaAsiento caja = FilaCaja(p);
    caja.debito = v;
    a.filas.push_back(caja);
    return a;
}

QString TextoFila(const FilaAsiento& f) {
    // Zero is tested before formatting, so the "0" does not depend on how FormatoMoneda writes it.
    const auto monto = [](Moneda m) { return m.EsCero() ? QStringLiteral("0") : FormatoMoneda(m, 0); };
    return QStringList{f.codigo, f.detalle, monto(f.debito), monto(f.credito), f.fecha}.join(u'\t');
}

} // namespace asientosfactura
