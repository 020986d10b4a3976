// The day results voucher: every result row, archived purchase, note and credit purchase not
// booked yet goes into the voucher of its own date, and is marked in the same transaction as
// its lines, so that a failure leaves neither a mark without its lines nor lines without it.
#include "ContabilidadCaja.h"

#include "base/ConfiguracionPrimera.h"
#include "base/FechaDeTrabajo.h"
#include "base/CuentasImpuesto.h"
#include "base/ImpuestosFacturas.h"
#include "base/MediosPago.h"
#include "base/Moneda.h"
#include "base/ConceptosFila.h"
#include "base/PagosTercerosRvent.h"
#include <QStringList>
#include <vector>

using namespace autocontable;

namespace {

// Rows whose time does not end in the mark; a time that holds no value is never taken.
QString SinMarca(const QString& marca) {
    return marca.size() == 2 ? QStringLiteral("substr(HORA, length(HORA) - 1) <> '**'") : QStringLiteral("substr(HORA, length(HORA)) <> '*'");
}

struct FilaFuente {
    QVariant id;
    QDate fecha;
    QString hora, nombre, concepto;
    Moneda valor;
};

std::vector<FilaFuente> Rvent(clsConnAdmin& c, const QString& condicion, const QVariantList& p, bool alReves = false) {
    std::vector<FilaFuente> filas;
    for (auto rs = c.QueryLista(QStringLiteral("SELECT ID, FECHA, HORA, NOMBREPRODUCTO, CONCEPTO, VALOR FROM Rvent WHERE ") + condicion +
                                    QStringLiteral(" AND ") + SinMarca(QStringLiteral("**")) +
                                    (alReves ? QStringLiteral(" ORDER BY ID DESC") : QStringLiteral(" ORDER BY ID")),
                                p);
         !rs.Eof(); rs.MoveNext())
        filas.push_back({rs.Campo(QStringLiteral("ID")), rs.Fecha(QStringLiteral("FECHA")), rs.Texto(QStringLiteral("HORA")),
                         rs.Texto(QStringLiteral("NOMBREPRODUCTO")), rs.Texto(QStringLiteral("CONCEPTO")),
                         Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")))});
    return filas;
}

void MarcarRvent(clsConnAdmin& c, const FilaFuente& f) {
    c.Ejecutar(QStringLiteral("UPDATE Rvent SET HORA = ? WHERE ID = ?"), f.hora + QStringLiteral("**"), f.id);
}

// V/1.16 to the last unit of money; the tax is what is left, so both lines sum to V exactly.
Moneda BaseSinIva(Moneda v) { return (v * 100).Entre(116); }

} // namespace

ContabilidadCaja::Resultado ContabilidadCaja::ComprobanteDiarioRvent() {
    return EnTransaccion([&] {
        std::vector<LineaKonta> escritas;
        const auto linea = [&](const QDate& fecha, const QString& cuenta, const QString& nombre, Moneda d, Moneda cr,
                               const QString& concepto, const QString& numero = {}) {
            // An empty line books nothing: none is written, so none has to be cleaned up.
            if (d.EsCero() && cr.EsCero()) return;
            LineaKonta l;
            l.fecha = fecha;
            l.numero = numero.isEmpty() ? NumeroAutCorto(fecha) : numero;
            l.codigo = cuenta;
            l.nombre = nombre;
            l.debito = d;
            l.credito = cr;
            l.concepto = concepto;
            Linea(l, QString::fromLatin1(kMarcaRvent));
            escritas.push_back(l);
        };
        const QString caja = QStringLiteral("110505001"), bancos = QStringLiteral("111005001");

        // Sales total, split into base and sales tax under the common regime.
        for (const auto& r : Rvent(c_, QStringLiteral("NOMBREPRODUCTO = ?"), {conceptos::kTotalVentas})) {
            MarcarRvent(c_, r);
            if (PrimeraConfiguracion().Regimen == QLatin1String("Comun")) {
                // The tax in whole pesos, as an invoice shows it; the base the rest.
                const Moneda sinIva = BaseSinIva(r.valor);
                const auto [base, iva] = BaseImpuestoFactura(sinIva, r.valor - sinIva);
                linea(r.fecha, QStringLiteral("414015001"), QStringLiteral("Ventas"), {}, base, r.nombre);
                linea(r.fecha, QStringLiteral("240820"), QStringLiteral("Impuesto Sobre las Ventas por Pagar"), {}, iva, r.nombre);
            } else {
                linea(r.fecha, QStringLiteral("414015001"), QStringLiteral("Ventas"), {}, r.valor, r.nombre);
            }
        }
        for (const auto& r : Rvent(c_, QStringLiteral("NOMBREPRODUCTO = ?"), {QStringLiteral("ComprasGastos Efectivo")})) {
            MarcarRvent(c_, r);
            linea(r.fecha, caja, QStringLiteral("Caja"), {}, r.valor, QStringLiteral("ComprasGastos Efectivo"));
        }
        for (const auto& r : Rvent(c_, QStringLiteral("NOMBREPRODUCTO = ?"), {QStringLiteral("ComprasGastos Cheque")})) {
            MarcarRvent(c_, r);
            linea(r.fecha, bancos, QStringLiteral("Bancos"), {}, r.valor, QStringLiteral("ComprasGastos Cheque o Tarjeta"));
        }
        for (const auto& r : Rvent(c_, QStringLiteral("NOMBREPRODUCTO = ? AND CONCEPTO = ?"),
                                   {QStringLiteral("Valor Recibido Efectivo"), QStringLiteral("Ventas Efectivo")})) {
            MarcarRvent(c_, r);
            linea(r.fecha, caja, QStringLiteral("Caja"), -r.valor, {}, r.concepto);
        }
        for (const auto& r : Rvent(c_, QStringLiteral("CONCEPTO = ?"), {QStringLiteral("Ventas Tarjeta")})) {
            MarcarRvent(c_, r);
            linea(r.fecha, bancos, r.nombre, -r.valor, {}, r.concepto);
        }
        const auto propinas = [&](const QString& nombre, const QString& concepto, const QString& cuenta, const QString& nombreCuenta) {
            for (const auto& r : Rvent(c_, QStringLiteral("NOMBREPRODUCTO = ? AND CONCEPTO = ?"), {nombre, concepto})) {
                MarcarRvent(c_, r);
                linea(r.fecha, QStringLiteral("237095001"), QStringLiteral("Otros Propinas"), {}, -r.valor, r.concepto);
                linea(r.fecha, cuenta, nombreCuenta, -r.valor, {}, r.concepto);
            }
        };
        propinas(QStringLiteral("Valor Recibido Efectivo"), QStringLiteral("Propinas Efectivo"), caja, QStringLiteral("Caja"));
        propinas(QStringLiteral("Valor Recibido Tarjeta"), QStringLiteral("Propinas Tarjeta"), bancos, QStringLiteral("Bancos"));

        // Customers' deposits received in cash: into the till, owed to the customers.
        for (const auto& r : Rvent(c_, QStringLiteral("CONCEPTO = ? AND NOMBREPRODUCTO = ?"),
                                   {conceptos::kAbonosClientes, medios::kEfectivo})) {
            MarcarRvent(c_, r);
            const Moneda d = r.valor > Moneda() ? r.valor : Moneda(), cr = r.valor < Moneda() ? -r.valor : Moneda();
            linea(r.fecha, caja, QStringLiteral("Caja"), d, cr, r.concepto);
            linea(r.fecha, QString::fromLatin1(kCuentaAnticiposClientes), QStringLiteral("Anticipos de Clientes"), cr, d, r.concepto);
        }
        // Received by card or cheque: into the bank, owed to the customers the same. A negative
        // row of another means is a deposit applied to an invoice, which that invoice's payment books.
        for (const auto& r : Rvent(c_, QStringLiteral("CONCEPTO = ? AND NOMBREPRODUCTO <> ? AND VALOR > 0"),
                                   {conceptos::kAbonosClientes, medios::kEfectivo})) {
            MarcarRvent(c_, r);
            linea(r.fecha, bancos, QStringLiteral("Bancos"), r.valor, {}, r.concepto + u' ' + r.nombre);
            linea(r.fecha, QString::fromLatin1(kCuentaAnticiposClientes), QStringLiteral("Anticipos de Clientes"), {}, r.valor,
                  r.concepto + u' ' + r.nombre);
        }
        // Third parties' cash of the working date, one row per third party and kind, each on the
        // account of its kind by the day voucher's rule: cash paid to a supplier settles what was
        // owed to it, cash handed to one of the staff comes off their pay (an advance, or older
        // days' commission payments), cash taken in is owed back.
        const QDate hoy = FechaDeTrabajo().FechaSistema;
        // The rows per means repeat them: the till's side is the suppliers' totals below.
        for (const auto& r : Rvent(c_, conceptos::CondicionPagosTerceros(false) + QStringLiteral(" AND FECHA = ?"),
                                   conceptos::ValoresPagosTerceros() << hoy)) {
            MarcarRvent(c_, r);
            MovimientoTerceroCaja m;
            m.empleado = TerceroEsEmpleado(c_, r.nombre);
            m.prestamoCliente = r.concepto == conceptos::kPrestamosClientes;
            m.liquidacion = r.concepto == conceptos::kPagoProveedores && r.valor < Moneda() && !m.empleado;
            m.valor = r.valor;
            const Moneda d = r.valor < Moneda() ? -r.valor : Moneda(), cr = r.valor > Moneda() ? r.valor : Moneda();
            linea(r.fecha, CuentaTerceroCaja(c_, m), m.liquidacion ? QStringLiteral("Proveedores Nacionales") : r.nombre, d, cr, r.nombre);
        }
        // Archived purchases and expenses with the tax paid; the account is the one the history keeps.
        const auto impuestos = cuentasimpuesto::MapaImpuestos::Leer(c_);
        for (auto rs = c_.Query(QStringLiteral("SELECT IDCOMANDA, FECHA, HORA, CODIGOC, NOMBREPRODUCTO, VALOR, IMP, IMPX FROM CONGEN "
                                               "WHERE CONCEPTO = ? AND ") +
                                    SinMarca(QStringLiteral("**")) + QStringLiteral(" ORDER BY IDCOMANDA"),
                                conceptos::kComprasGastos);
             !rs.Eof(); rs.MoveNext()) {
            c_.Ejecutar(QStringLiteral("UPDATE CONGEN SET DETALLE1 = ?, HORA = ? WHERE IDCOMANDA = ?"), QStringLiteral("Si TAAA"),
                        rs.Texto(QStringLiteral("HORA")) + QStringLiteral("**"), rs.Campo(QStringLiteral("IDCOMANDA")));
            const QDate fecha = rs.Fecha(QStringLiteral("FECHA"));
            const QString cuenta = rs.Texto(QStringLiteral("CODIGOC")).trimmed();
            const Moneda valor = Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
            const Moneda imp = Moneda::DesdeVariant(rs.Campo(QStringLiteral("IMP")));
            const QString nombre = cuenta.startsWith(u'5') ? QStringLiteral("Gastos") : cuenta.startsWith(u'6') ? QStringLiteral("Compras") : QString();
            linea(fecha, cuenta, nombre, valor - imp, {}, rs.Texto(QStringLiteral("NOMBREPRODUCTO")));
            if (imp > Moneda())
                linea(fecha, impuestos.Cuenta(cuentasimpuesto::Lado::Compras, rs.Texto(QStringLiteral("IMPX"))),
                      QStringLiteral("Impuesto Sobre las Ventas por Pagar"), imp, {},
                      QStringLiteral("Impuesto pagado CyG Diarias"));
        }
        // Totals paid to suppliers in cash and by cheque, from the last row back to the first.
        const auto pagados = [&](const QString& nombre, const QString& cuenta, const QString& nombreCuenta) {
            for (const auto& r : Rvent(c_, QStringLiteral("CONCEPTO = ? AND NOMBREPRODUCTO = ?"), {QStringLiteral("Proveedores"), nombre}, true)) {
                MarcarRvent(c_, r);
                const Moneda d = r.valor > Moneda() ? r.valor : Moneda(), cr = r.valor < Moneda() ? -r.valor : Moneda();
                linea(r.fecha, cuenta, nombreCuenta, d, cr, QStringLiteral("Pago Proveedores"));
            }
        };
        pagados(QStringLiteral("Pago Proveed. Efectivo"), caja, QStringLiteral("Caja"));
        pagados(QStringLiteral("Pago Proveed. Cheque"), bancos, QStringLiteral("Bancos"));
        // Supplier notes: the value in whole pesos, halves to even; the sign picks the side.
        for (auto rs = c_.Query(QStringLiteral("SELECT IDCOMANDA, FECHA, HORA, VALOR, NOMBRE, CODIGO, IDPRODUCTO, IDEMPLEADO, CONCEPTO FROM CXPG "
                                               "WHERE (IDPRODUCTO = ? OR IDPRODUCTO = ?) AND ") +
                                    SinMarca(QStringLiteral("**")) + QStringLiteral(" ORDER BY IDCOMANDA"),
                                QStringLiteral("NC"), QStringLiteral("ND"));
             !rs.Eof(); rs.MoveNext()) {
            const Moneda v = Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR"))).PesosPar();
            const Moneda d = v < Moneda() ? Moneda() : v, cr = v < Moneda() ? -v : Moneda();
            const QDate fecha = rs.Fecha(QStringLiteral("FECHA"));
            const QString nombre = rs.Texto(QStringLiteral("NOMBRE"));
            const QString concepto = rs.Texto(QStringLiteral("IDPRODUCTO")) + u' ' + rs.Texto(QStringLiteral("CONCEPTO"));
            // A commission is owed on the payroll payable, against the commissions expense.
            const bool comision = rs.Entero(QStringLiteral("CODIGO")) == 0 &&
                                  rs.Texto(QStringLiteral("CONCEPTO")).trimmed().compare(QString::fromLatin1(kConceptoComision),
                                                                                         Qt::CaseInsensitive) == 0;
            linea(fecha, CuentaNotaTercero(c_, comision, rs.Entero(QStringLiteral("IDEMPLEADO"))), nombre, d, cr, concepto);
            linea(fecha, comision ? QString::fromLatin1(kCuentaComisiones) : rs.Texto(QStringLiteral("CODIGO")), nombre, cr, d, concepto);
            c_.Ejecutar(QStringLiteral("UPDATE CXPG SET HORA = ? WHERE IDCOMANDA = ?"), rs.Texto(QStringLiteral("HORA")) + QStringLiteral("**"),
                        rs.Campo(QStringLiteral("IDCOMANDA")));
        }
        // Credit purchases of the working date, one line per supplier and date.
        struct Grupo {
            QString nombre, referencia;
            QDate fecha;
            long long tercero = 0;
            Moneda total;
        };
        std::vector<Grupo> grupos;
        for (auto rs = c_.Query(QStringLiteral("SELECT IDCOMANDA, FECHA, HORA, VALOR, NOMBRE, IDPRODUCTO, IDEMPLEADO FROM CXPG "
                                               "WHERE CONCEPTO = ? AND FECHA = ? AND ") +
                                    SinMarca(QStringLiteral("*")) + QStringLiteral(" ORDER BY IDCOMANDA"),
                                conceptos::kComprasGastos, hoy);
             !rs.Eof(); rs.MoveNext()) {
            const QString nombre = rs.Texto(QStringLiteral("NOMBRE"));
            const QDate fecha = rs.Fecha(QStringLiteral("FECHA"));
            // An empty name joins no group but its own.
            Grupo* g = nullptr;
            if (!nombre.isEmpty())
                for (auto& x : grupos)
                    if (x.nombre == nombre && x.fecha == fecha) g = &x;
            if (!g) {
                grupos.push_back({nombre, {}, fecha, rs.Entero(QStringLiteral("IDEMPLEADO")), {}});
                g = &grupos.back();
            }
            g->total += Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
            g->referencia = rs.Texto(QStringLiteral("IDPRODUCTO"));
            c_.Ejecutar(QStringLiteral("UPDATE CXPG SET HORA = ? WHERE IDCOMANDA = ?"), rs.Texto(QStringLiteral("HORA")) + QStringLiteral("*"),
                        rs.Campo(QStringLiteral("IDCOMANDA")));
        }
        if (!grupos.empty()) {
            // Their voucher is the one of the last result row's date.
            auto ultima = c_.Query(QStringLiteral("SELECT FECHA FROM Rvent ORDER BY ID DESC LIMIT 1"));
            for (const auto& g : grupos) {
                const QString numero = ultima.Eof() ? QString() : NumeroAutCorto(ultima.Fecha(QStringLiteral("FECHA")));
                const Moneda d = g.total > Moneda() ? g.total : Moneda(), cr = g.total < Moneda() ? -g.total : Moneda();
                linea(g.fecha, QStringLiteral("220101") + QString::number(g.tercero), g.nombre, d, cr,
                      QStringLiteral("Factura ") + g.referencia + QStringLiteral(" a Credito Compras y Gastos"), numero);
            }
        }
        // Every voucher this run wrote to must balance; otherwise nothing of the run is kept.
        // Its lines are made whole pesos first, by the rule that keeps a balance, and the balance
        // is checked as stored: a day whose roads rounded its amounts apart by a fraction of a
        // peso balances once every line is whole.
        QStringList descuadres;
        for (const auto& escrito : TotalesPorNumero(escritas)) {
            const QString& numero = escrito.first;
            PesosEnterosComprobante(c_, numero);
            const Totales t = TotalesComprobante(c_, numero);
            if (!t.Balanceado())
                descuadres << QStringLiteral("%1 (débitos %2, créditos %3)").arg(numero, FormatoMoneda(t.debito, 2), FormatoMoneda(t.credito, 2));
        }
        if (!descuadres.isEmpty())
            throw ErrorContable(("Los comprobantes no quedan balanceados; no se registró nada: " + descuadres.join(QStringLiteral(", ")))
                                    .toStdString());
    });
}
