/*
 * Computes the lines and tax summary of a supplier invoice and writes the invoice to the journal,
 * the stock and the payables. The CalculoCompra functions are pure arithmetic on Moneda and touch
 * no database; the DAO takes base and total as they arrive and does not recompute them. Grabar
 * first checks the header and the lines, then opens the unit of work, tests whether the invoice
 * may be replaced, deletes its former rows and writes the new ones. Nothing stays unless confirmar
 * is reached, so each refusal after the unit opens is a plain return.
 */
#include "CompraProveedor.h"

#include "DAO_ComanCyG.h"

#include "base/CuentasImpuesto.h"
#include "base/ConexionEstacion.h"
#include "base/LimitesCaptura.h"
#include "base/Moneda.h"
#include "base/clsConnAdmin.h"
#include "base/MediosPago.h"
#include "base/ConceptosFila.h"
#include "base/UnidadDelDia.h"
#include "catalog/DAO_MovInv.h"
#include "chart/CodigosCuenta.h"
#include "parties/DAO_CxPg.h"
#include "parties/EscrituraFilas.h"

#include <algorithm>
#include <cmath>
#include <QStringList>
#include <QString>
#include <vector>

namespace {
using medios::kCredito;
// Grabar writes the payable under this concept and FacturaRegistrada searches by it, so both must
// keep using the same value.
const QString kComprasProveedor = conceptos::kComprasGastos;

// A rate as a money factor; the rate is a percentage as configured ("19" is 19 %).
Moneda PorTasa(Moneda m, double tasa) { return m.Por(tasa / 100.0); }
} // namespace

namespace CalculoCompra {

// Only one of tasa and monto counts, depending on porcentaje. A base of 100 at 19 % gives 100 + 19
// = 119; with a fixed amount of 5 it gives 105.
Moneda TotalDesdeBase(Moneda base, bool porcentaje, double tasa, Moneda monto) {
    return porcentaje ? base + PorTasa(base, tasa) : base + monto;
}

// For a percentage the total stands for 100 + tasa parts, so 119 at 19 % gives 119 * 100 / 119 =
// 100. Taking 19 % off the total instead would give 96.39.
Moneda BaseDesdeTotal(Moneda total, bool porcentaje, double tasa, Moneda monto) {
    if (!porcentaje) return total - monto;
    return Moneda::DesdeDouble(total.aDouble() * 100.0 / (tasa + 100.0));
}

// Works on whole units of a ten-thousandth. With two decimals 12.3456 is 123456 units; adding 50
// and cutting to a multiple of 100 leaves 123500, or 12.35. Any decimales below 2 rounds to whole
// money, so the same amount becomes 12. Negative amounts are rounded by their size and the sign is
// put back, because integer division cuts toward zero and adding the half directly would round
// them wrongly.
Moneda Redondear(Moneda m, int decimales) {
    const int64_t paso = decimales >= 2 ? 100 : 10000;  // four stored decimals
    const int64_t u = m.unidades();
    const int64_t mitad = paso / 2;
    const int64_t r = u >= 0 ? (u + mitad) / paso * paso : -((-u + mitad) / paso * paso);
    return Moneda::DesdeUnidades(r);
}

Moneda Unitario(Moneda base, double cantidad) {
    // Keeps a division by zero from handing an infinite or undefined number to Moneda.
    if (cantidad == 0) return {};
    return Moneda::DesdeDouble(base.aDouble() / cantidad);
}

ResumenCompra Resumir(const std::vector<LineaFacturaCompra>& lineas, double sangre) {
    ResumenCompra r;
    r.sangre = sangre;
    for (const auto& l : lineas) {
        if (l.nombre.trimmed().isEmpty()) break;
        // The tax is derived from the two amounts instead of the rate, so the summary agrees with
        // what the line shows even when its total was adjusted by hand.
        const Moneda impuesto = l.total - l.base;
        // Kinds are matched by exact text, so a difference in case or spacing opens another row.
        // The linear search keeps the order of first appearance.
        auto it = std::find_if(r.filas.begin(), r.filas.end(), [&](const auto& f) { return f.impuesto == l.impuesto; });
        if (it == r.filas.end()) r.filas.push_back({l.impuesto, impuesto});
        else it->valor += impuesto;
        r.total += l.total;
    }
    for (const auto& f : r.filas) r.impuestos += f.valor;
    // sangre is a fraction, not a percentage: 0.004 on a total of 1000 takes off 4 and leaves 996.
    r.neto = sangre == 0 ? r.total : r.total - r.total.Por(sangre);
    return r;
}

QString TextoTotal(const ResumenCompra& r, int decimales) {
    if (r.sangre == 0) return FormatoMoneda(Redondear(r.total, decimales), decimales);
    // The rate as the single-precision number it is stored as, in its shortest form.
    const float tasa = static_cast<float>(r.sangre) * 100.0f;
    QString t = QString::number(static_cast<double>(tasa), 'g', 7);
    // QString::number writes a decimal point whatever the locale; the label shows a comma.
    t.replace(u'.', u',');
    return QStringLiteral("CREE ") + t + QStringLiteral("%\r\n") + FormatoMoneda(Redondear(r.neto, decimales), decimales);
}

// Every figure is rounded on its own from the exact sums. Two kinds of 0.004 each show as 0.00 at
// two decimals, while their total of 0.008 shows as 0.01.
std::vector<QStringList> FilasResumen(const ResumenCompra& r, int decimales) {
    std::vector<QStringList> filas;
    for (const auto& f : r.filas)
        filas.push_back({QStringLiteral("Total ") + f.impuesto, FormatoMoneda(Redondear(f.valor, decimales), decimales)});
    filas.push_back({QStringLiteral("Total Impuestos"), FormatoMoneda(Redondear(r.impuestos, decimales), decimales)});
    return filas;
}

} // namespace CalculoCompra

DAO_CompraProveedor::DAO_CompraProveedor() = default;
DAO_CompraProveedor::DAO_CompraProveedor(clsConnAdmin& conexion) : c_(&conexion) {}
// Without a connection of its own the object asks for the station's connection at each use. A
// connection passed in is only pointed to, so it must outlive this object.
clsConnAdmin& DAO_CompraProveedor::c() const { return c_ ? *c_ : ConexionBD(); }

bool DAO_CompraProveedor::FacturaRegistrada(const QString& numero, int idProveedor) {
    // The journal is searched with the supplier id as text and the payables with it as a number.
    // The concept limits the payables to purchases, so another kind of debt under the same number
    // does not count.
    auto rs = c().Query(QStringLiteral("SELECT 1 AS N FROM ComanCyG WHERE IDFACTURA = ? AND TERCERO = ? "
                                       "UNION ALL SELECT 1 FROM CXPG WHERE IDFACTURA = ? AND IDEMPLEADO = ? AND CONCEPTO = ?"),
                        numero, QString::number(idProveedor), numero, idProveedor, kComprasProveedor);
    return !rs.Eof();
}

ResultadoCompra DAO_CompraProveedor::Grabar(const FacturaCompra& f, bool puedeModificar) {
    ResultadoCompra r;
    const QString numero = f.numero.trimmed();
    const int id = f.proveedor.IdTercero;
    if (id <= 0) {
        r.mensaje = QStringLiteral("Debe elegir el proveedor de la factura");
        return r;
    }
    if (numero.isEmpty()) {
        r.mensaje = QStringLiteral("Debe escribir el numero de la factura");
        return r;
    }
    // Credit is tested apart because it is booked as a payable and not as a cash movement.
    if (!medios::MueveCaja(f.especie) && f.especie != kCredito) {
        r.mensaje = QStringLiteral("Debe elegir la forma de pago: Efectivo, Cheque o Crédito");
        return r;
    }
    const auto impuestos = cuentasimpuesto::MapaImpuestos::Leer(c());
    // Holds positions in f.lineas and not copies, so a failure while writing can still point at
    // the row of the grid, blank rows included.
    std::vector<int> conNombre;
    for (int i = 0; i < static_cast<int>(f.lineas.size()); ++i) {
        const auto& l = f.lineas[static_cast<size_t>(i)];
        if (l.nombre.trimmed().isEmpty()) continue;
        // Written as a negated comparison so that NaN, which fails every comparison, is refused
        // too; isfinite stops infinity.
        if (!(l.cantidad > 0) || !std::isfinite(l.cantidad)) {
            r.linea = i;
            r.mensaje = QStringLiteral("La linea %1 (%2) no tiene una cantidad valida; la factura no se grabo")
                            .arg(i + 1)
                            .arg(l.nombre.trimmed());
            return r;
        }
        // The bounds of every box hold whatever road the line came by: a negative or huge base
        // would set the journal, the payable and the stock cost apart, and a line without a
        // value would add stock bought for nothing.
        QString problema = LimitesCaptura::ProblemaCantidadLinea(QStringLiteral("Cantidad"), l.cantidad);
        // The checks run in order and each is skipped once a problem is set, so the message names
        // the first one found.
        for (const auto& [campo, valor] : {std::pair{QStringLiteral("Base Impuesto"), l.base}, {QStringLiteral("Total"), l.total}})
            if (problema.isEmpty()) problema = LimitesCaptura::ProblemaValorCampo(campo, valor);
        // Total equal to base is accepted here: it is a line without tax. The next check refuses
        // it if the two differ and no tax kind is chosen.
        if (problema.isEmpty() && (l.total.EsCero() || l.total < l.base))
            problema = QStringLiteral("Total: debe ser mayor que cero y no menor que la base.");
        // The closing books the line on its account: a code that is not a number names none.
        // The ledger books the tax on the account of its kind: a tax the settings do not know,
        // or a tax charged without a kind, would be booked nowhere.
        if (problema.isEmpty()) {
            if (!cuentasimpuesto::MapaImpuestos::SinImpuesto(l.impuesto) && !impuestos.Conoce(l.impuesto))
                problema = QStringLiteral("El impuesto \"%1\" no esta configurado.").arg(l.impuesto.trimmed());
            else if (cuentasimpuesto::MapaImpuestos::SinImpuesto(l.impuesto) && l.total != l.base)
                problema = QStringLiteral("Debe elegir el impuesto de la linea.");
        }
        if (problema.isEmpty() && !l.codigoCuenta.trimmed().isEmpty() && !CodigosCuenta::Numero(l.codigoCuenta))
            problema = QStringLiteral("La cuenta contable \"%1\" no es un número de cuenta.").arg(l.codigoCuenta.trimmed());
        if (!problema.isEmpty()) {
            r.linea = i;
            r.mensaje = QStringLiteral("La linea %1 (%2): %3 La factura no se grabo.").arg(i + 1).arg(l.nombre.trimmed(), problema);
            return r;
        }
        conNombre.push_back(i);
    }
    if (conNombre.empty()) {
        r.mensaje = QStringLiteral("La factura no tiene lineas para registrar");
        return r;
    }

    DAO_CxPg cxpg;
    UnidadDelDia unidad(c());
    // Checked inside the transaction, before anything is deleted.
    if (cxpg.ExisteFacturaProveedor(numero, id)) {
        r.mensaje = QStringLiteral("La factura N° %1 de este proveedor ya fue pagada; no se puede modificar").arg(numero);
        return r;
    }
    // The right matters only when the number already exists for this supplier; a first entry
    // passes without it. The search runs inside the unit, next to the deletes it guards.
    if (!puedeModificar && FacturaRegistrada(numero, id)) {
        r.mensaje = QStringLiteral("La factura N° %1 ya esta registrada para este proveedor; modificarla requiere el "
                                   "derecho \"Modificar Compras y Gastos\"")
                        .arg(numero);
        return r;
    }

    DAO_ComanCyG diario;
    DAO_MovInv stock(c());
    // All three places are cleared whatever the new form of payment is. An invoice first saved on
    // credit and now saved as cash must lose its old payable, and its old stock entries must not
    // add to the new ones.
    diario.EliminarFacturaProveedor(numero, id);
    cxpg.EliminarCompra(numero, id);
    stock.EliminarCompraFactura(id, numero);

    Moneda suma;
    for (int i : conNombre) {
        const auto& l = f.lineas[static_cast<size_t>(i)];
        Moneda total = l.total;
        QString detalle = f.proveedor.Nombre;
        // An empty code is written as "0", the code of an expense concept.
        const QString codigo = l.codigo.trimmed().isEmpty() ? QStringLiteral("0") : l.codigo.trimmed();
        const int resultado = diario.RegistrarCompraGasto(f.proveedor, codigo, l.nombre.trimmed(), l.base, total, l.cantidad,
                                                          f.especie, detalle, numero,
                                                          l.impuesto.isEmpty() ? QStringLiteral("0") : l.impuesto, l.medida,
                                                          l.codigoCuenta);
        if (resultado != 0) {
            // The transaction goes back: not one row of the invoice stays.
            r.linea = i;
            r.mensaje = QStringLiteral("La linea %1 (%2) no se pudo registrar; la factura no se grabo").arg(i + 1).arg(l.nombre);
            return r;
        }
        // Stock is valued without the tax the ledger books as deductible.
        stock.RegistrarCompraFactura(codigo, l.cantidad, l.base, id, numero);
        suma += l.total;
    }
    // One payable covers the whole invoice, so it is written after the loop, once suma holds every
    // line.
    if (f.especie == kCredito) {
        // The payable is what the supplier invoiced, before its withholding.
        Moneda valor = suma;
        cxpg.registrarCredito(id, EscrituraFilas::UsuarioActual(), valor, kComprasProveedor, QStringLiteral("ND"), numero);
    }
    unidad.confirmar();
    // Set only after the confirmation: if that throws, no caller receives a result marked as
    // saved.
    r.grabada = true;
    r.total = suma;
    return r;
}

bool DAO_CompraProveedor::TarjetaFidelizacionConfigurada() {
    // The value of the row is not used; finding one visible row with this name and description is
    // the answer.
    auto rs = c().Query(QStringLiteral("SELECT NOMBRE FROM XX0100 WHERE NOMBRE = ? AND DESCRIPCION = ? AND VISIBLE = 1"),
                        QStringLiteral("Medios de Pago Tarjeta"), QStringLiteral("Fidelizacion Cliente"));
    return !rs.Eof();
}
