// The figures of the working day and the balance check of the paid billing.
#include "FigurasCaja.h"

#include "base/ConexionEstacion.h"
#include "base/ConfiguracionSegunda.h"
#include "base/Reloj.h"
#include "base/clsConnAdmin.h"
#include "base/MediosPago.h"
#include "base/EstadosRegistro.h"
#include "base/ConceptosFila.h"
#include "orders/DAO_Comandas.h"
#include "orders/DAO_Correcciones.h"
#include "session/clsUsuario.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>

namespace {

using conceptos::kVentas;
using medios::kTarjeta;

// A discount or amount typed as text: its number when it is one, else 0.
Moneda NumeroTexto(const QString& texto) {
    bool ok = false;
    const double v = QLocale::c().toDouble(texto.trimmed(), &ok);
    Moneda m;
    // Zero stands for text that does not parse and for a number that DesdeDouble rejects: " 500 "
    // gives 500, while an empty discount gives 0.
    return ok && Moneda::DesdeDouble(v, &m) ? m : Moneda();
}

// The decimals come in as an argument, so ArmarVista formats from what it is given without reading
// the configuration.
QString Monto(Moneda m, bool decimales) { return FormatoMoneda(m, decimales ? 2 : 0); }

QString NumeroPlano(double v) { return QLocale::c().toString(v, 'g', 15); }

} // namespace

// Takes a copy of the session user's rights and of two settings; a later change to either does not
// reach a DerechosCaja already built. The partial closing and the decimals are settings, not user
// rights.
DerechosCaja DerechosCaja::DeSesion() {
    const clsUsuario& u = UsuarioSesion();
    DerechosCaja d;
    d.consultarSaldo = u.FuncionActiva(QStringLiteral("Consultar Saldo Caja"));
    d.consultarPropinas = u.FuncionActiva(QStringLiteral("Consultar Valor Propinas"));
    d.consultarVentas = u.FuncionActiva(QStringLiteral("Consultar Ventas"));
    d.cierre = u.FuncionActiva(QStringLiteral("Cierre"));
    d.cierreParcial = SegundaConfiguracion().CierreParcial;
    d.decimales = SegundaConfiguracion().FacturacionDecimales;
    return d;
}

// Yields a head count only for a number of 1 or more: "4" gives 4, while "0.5", "-2" and ordinary
// words give 0, so a free note in the field adds nobody.
double PersonasDeLinea(const QString& detalle2) {
    const QString t = detalle2.trimmed();
    if (t.isEmpty()) return 0;
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    return ok && v >= 1 ? v : 0;
}

// Adds up both row lists in one pass each, without touching the database. Payments received are
// stored as negative amounts, so efectivoRecibido, facturado, the tips and the deliveries build up
// below zero and ArmarVista turns the sign. saldoActual is not worked out here; DatosCaja::Figuras
// sets it afterwards.
FigurasDia CalcularFiguras(const std::vector<FilaDiaCaja>& comandas, const std::vector<FilaCyGCaja>& cyg) {
    FigurasDia f;
    for (const auto& r : comandas) {
        if (r.concepto == kVentas) {
            if (r.estado == estados::kPendiente) {
                // A pending sale counts net of the discount typed in detalle1: a valor of 50000
                // with "5000" adds 45000 to both ventas and pendiente. Sales in another state add
                // their full valor below.
                const Moneda neto = r.valor - NumeroTexto(r.detalle1);
                f.ventas += neto;
                f.pendiente += neto;
                auto& reversadas = f.facturasReversadas;
                // A pending line that already carries an invoice number marks that invoice as
                // reversed. The list is kept sorted and without repeats, which the binary search
                // needs: lines of invoices 12, 10 and 12 leave 10, 12.
                if (r.idFactura > 0 && !std::binary_search(reversadas.begin(), reversadas.end(), r.idFactura))
                    reversadas.insert(std::upper_bound(reversadas.begin(), reversadas.end(), r.idFactura), r.idFactura);
            } else {
                f.ventas += r.valor;
            }
            f.personas += PersonasDeLinea(r.detalle2);
        }
        // From here on the product name decides, whatever the concept, so these tests apply to
        // rows that are not sales too.
        const QString& n = r.nombreProducto;
        // Reservation cash raises the cash received but not facturado, which takes just the
        // payments of sales.
        if (n == QLatin1String("Valor recibido Reservas") && medios::EsEfectivo(r.especie)) f.efectivoRecibido += r.valor;
        if (n == conceptos::kRecibidoVentas) {
            f.facturado += r.valor;
            if (medios::EsEfectivo(r.especie)) f.efectivoRecibido += r.valor;
        }
        // Tips and deliveries are split into cash and card; a row paid by other means enters
        // neither figure.
        if (n == conceptos::kRecibidoPropinas) {
            if (medios::EsEfectivo(r.especie)) f.propinasEfectivo += r.valor;
            else if (r.especie == kTarjeta) f.propinasTarjeta += r.valor;
        } else if (n == conceptos::kRecibidoDomicilio) {
            if (medios::EsEfectivo(r.especie)) f.domiciliosEfectivo += r.valor;
            else if (r.especie == kTarjeta) f.domiciliosTarjeta += r.valor;
        }
        // Checked after each row on the running sum, and never reset: pending lines of 20000 and
        // then -20000 end with pendiente at zero but quedoPendiente still true, which keeps the
        // closing blocked.
        if (!f.pendiente.EsCero()) f.quedoPendiente = true;
        // The control row gives the opening balance and the next invoice number. If there were
        // several, the last one read would win.
        if (n == conceptos::kRegistroControl) {
            f.hayControl = true;
            f.saldoInicial = r.valor;
            f.siguienteFactura = r.idFactura;
        }
    }
    // These tests are independent of one another, so one row can feed more than one figure.
    for (const auto& r : cyg) {
        if (r.concepto == conceptos::kDescuentosVentas) f.descuentos += r.valor;
        // Expenses count when paid in cash, and rows whose product name marks them as sales
        // discounts are left out.
        if (r.concepto == conceptos::kComprasGastos && medios::EsEfectivo(r.especie) &&
            r.nombreProducto != conceptos::kDescuentosVentas)
            f.egresos += r.valor;
        if (r.concepto == conceptos::kTrasladoEfectivo) f.traslados += r.valor;
        // Third parties' cash: supplier payments and the staff's advances alike.
        if (conceptos::PagosTerceros().contains(r.concepto) && r.especie != medios::kCheque) f.pagosProveedores += r.valor;
        // A customer's deposit in cash is cash received, stored as the payments are: negative.
        if (r.concepto == conceptos::kAbonosClientes && medios::EsEfectivo(r.especie)) f.efectivoRecibido -= r.valor;
    }
    return f;
}

namespace {
// The closing buttons vanish while the day cannot be closed; the user reads why.
QString MotivoSinCierre(const FigurasDia& f, bool diferencia, bool dec) {
    const QString prefijo = QStringLiteral("Los botones de cierre no se muestran: ");
    // Reversed invoices are named first because their lines are also part of the pending amount;
    // tested later, they would be hidden behind the general message about open accounts.
    if (!f.facturasReversadas.empty()) {
        QStringList numeros;
        for (qint64 n : f.facturasReversadas) numeros << QString::number(n);
        if (numeros.size() == 1)
            return prefijo + QStringLiteral("la factura N° %1 fue reversada y su cuenta está pendiente de pago. Cóbrela de nuevo "
                                            "antes del cierre.").arg(numeros.front());
        return prefijo + QStringLiteral("las facturas N° %1 fueron reversadas y sus cuentas están pendientes de pago. Cóbrelas de "
                                        "nuevo antes del cierre.").arg(numeros.join(QStringLiteral(", ")));
    }
    if (f.quedoPendiente)
        return prefijo + QStringLiteral("hay cuentas abiertas por facturar (%1). Cóbrelas o anúlelas antes del cierre.").arg(Monto(f.pendiente, dec));
    if (diferencia) return prefijo + QStringLiteral("hay una diferencia en el balance de la facturación pagada.");
    // ArmarVista does not get this far: it asks for a reason only when something is pending or the
    // balance differs.
    return {};
}
} // namespace

// Turns the figures and rights into texts, a list of control names to show and the closing
// decision. It changes nothing on screen itself; the caller applies the result.
VistaFiguras ArmarVista(const FigurasDia& f, const DerechosCaja& d) {
    VistaFiguras v;
    const bool dec = d.decimales;
    v.saldoInicial = Monto(f.saldoInicial, dec);
    // The sign is turned because receipts are summed as negatives: -80000 is shown as a positive
    // 80000. Invoicing, tips and deliveries below are treated the same way.
    v.efectivoRecibido = Monto(-f.efectivoRecibido, dec);
    // Cash moved to or from the till's own other places, apart from cash paid to or received from
    // third parties (a supplier, a stylist's advance): each under its own name.
    v.traslados = Monto(f.traslados, dec);
    v.terceros = Monto(f.pagosProveedores, dec);
    v.egresos = Monto(f.egresos, dec);
    v.saldoActual = Monto(f.saldoActual, dec);
    v.propinas = Monto(-(f.propinasEfectivo + f.propinasTarjeta), dec);
    v.domicilios = Monto(-(f.domiciliosEfectivo + f.domiciliosTarjeta), dec);
    // Without the right to see the balance, a plain word takes the place of the sales and
    // invoicing amounts.
    v.ventas = d.consultarSaldo ? Monto(f.ventas, dec) : QStringLiteral("Movimiento");
    v.facturacion = d.consultarSaldo ? Monto(-f.facturado, dec) : QStringLiteral("Facturas");
    v.porFacturar = Monto(f.pendiente, dec);
    v.descuentos = f.descuentos.EsCero() ? QString() : Monto(f.descuentos, dec);
    // The control row holds the next number, so 101 shows 100 as the last invoice. Without a
    // control row the text stays empty.
    v.ultimaFactura = f.hayControl ? QString::number(f.siguienteFactura - 1) : QString();
    v.ocupacion = QStringLiteral("Ocupacion  ") + NumeroPlano(f.personas) + QStringLiteral("  Personas");

    // Names are appended right by right and can repeat: CmdFacturar is added here and again below,
    // so whoever reads the list must accept duplicates.
    if (d.consultarSaldo) {
        for (const char* n : {"CmdFacturar", "CmdSaldo", "CmdSaldoI", "CmdVentas", "CmdVrefec", "CmdCyG"})
            v.mostrar.push_back(QString::fromLatin1(n));
        if (d.consultarPropinas) v.mostrar.push_back(QStringLiteral("cmdValorPropinas"));
        for (const char* n : {"CmdVrtras", "CmdTerceros", "CmdCorrecciones", "CmdDomicilios", "cmdCuadreCaja", "cmdDescuentos"})
            v.mostrar.push_back(QString::fromLatin1(n));
    }
    if (d.consultarVentas) v.mostrar.push_back(QStringLiteral("CmdFacturas"));
    v.mostrar.push_back(QStringLiteral("facturax"));
    v.mostrar.push_back(QStringLiteral("CmdFacturar"));
    // A day with discounts shows this button even to a user who may not consult the balance.
    if (!f.descuentos.EsCero()) v.mostrar.push_back(QStringLiteral("cmdDescuentos"));

    v.diferencia = !f.Balanceado();
    // Closing needs the user's right, no pending amount seen and a balanced billing; the partial
    // closing needs all of that plus its setting.
    const bool puede = d.cierre && !f.quedoPendiente && !v.diferencia;
    v.mostrarCierre = puede;
    v.mostrarCierreParcial = puede && d.cierreParcial;
    // Only a user who holds the closing right gets a reason; for others the missing buttons are
    // normal.
    if (d.cierre && !puede) v.motivoSinCierre = MotivoSinCierre(f, v.diferencia, dec);
    return v;
}

DatosCaja::DatosCaja() : c_(ConexionBD()) {}
DatosCaja::DatosCaja(clsConnAdmin& c) : c_(c) {}

// The order by IDCOMANDA matters to CalcularFiguras: the last control row wins, and the pending
// check follows the running sum.
std::vector<FilaDiaCaja> DatosCaja::FilasComandas() {
    auto rs = c_.Query(QStringLiteral("SELECT CONCEPTO, ESTADO, VALOR, DETALLE1, DETALLE2, NOMBREPRODUCTO, ESPECIE, IDFACTURA "
                                      "FROM Comandas ORDER BY IDCOMANDA"));
    std::vector<FilaDiaCaja> filas;
    for (; !rs.Eof(); rs.MoveNext()) {
        FilaDiaCaja f;
        f.concepto = rs.Texto(QStringLiteral("CONCEPTO"));
        f.estado = rs.Texto(QStringLiteral("ESTADO"));
        f.valor = Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
        f.detalle1 = rs.Texto(QStringLiteral("DETALLE1"));
        f.detalle2 = rs.Texto(QStringLiteral("DETALLE2"));
        f.nombreProducto = rs.Texto(QStringLiteral("NOMBREPRODUCTO"));
        f.especie = rs.Texto(QStringLiteral("ESPECIE"));
        f.idFactura = rs.Entero(QStringLiteral("IDFACTURA"));
        filas.push_back(std::move(f));
    }
    return filas;
}

// CalcularFiguras only adds these rows up, so their order does not affect the figures.
std::vector<FilaCyGCaja> DatosCaja::FilasCyG() {
    auto rs = c_.Query(QStringLiteral("SELECT CONCEPTO, ESPECIE, NOMBREPRODUCTO, VALOR FROM ComanCyG ORDER BY IDCOMANDA"));
    std::vector<FilaCyGCaja> filas;
    for (; !rs.Eof(); rs.MoveNext()) {
        FilaCyGCaja f;
        f.concepto = rs.Texto(QStringLiteral("CONCEPTO"));
        f.especie = rs.Texto(QStringLiteral("ESPECIE"));
        f.nombreProducto = rs.Texto(QStringLiteral("NOMBREPRODUCTO"));
        f.valor = Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
        filas.push_back(std::move(f));
    }
    return filas;
}

// The current balance comes from DAO_Comandas rather than from the rows, so it is set after the
// sums. Calling CalcularFiguras alone leaves it unset.
FigurasDia DatosCaja::Figuras() {
    FigurasDia f = CalcularFiguras(FilasComandas(), FilasCyG());
    f.saldoActual = DAO_Comandas(c_).saldoActual();
    return f;
}

// Records a correction stamped with the time, as in "Balance Inconsistente Hora 14:05:09". It does
// not check the balance itself, so the caller must decide when there is a difference to record.
void DatosCaja::RegistrarDiferencia() {
    DAO_Correcciones(c_).registrar(QStringLiteral("Balance Inconsistente"),
                                   QStringLiteral("Balance Inconsistente Hora ") +
                                       Reloj::HoraActual().toString(QStringLiteral("HH:mm:ss")),
                                   QStringLiteral("Comandas"), 0, QStringLiteral("0"), QStringLiteral("0"));
}
