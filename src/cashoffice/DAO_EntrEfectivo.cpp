/*
 * Records cash hand-overs as rows of one log table and reads them back. RegistrarEntregaCompleta
 * drives a whole one: it checks whether the working date already has rows, writes the counted
 * lines, then has registrarEntregaTotal compare the counted cash with the expected balance and
 * write the summary. Both paths insert through Escribir, which stamps date, time and user and
 * queues the outbox copy. The readers find rows by their Concepto text, so the literals written
 * here and those searched for must stay the same.
 */
#include "DAO_EntrEfectivo.h"

#include "base/DAO_Comunicaciones.h"
#include "base/ConceptosFila.h"
#include "base/ConexionEstacion.h"
#include "base/MediosPago.h"
#include "base/ConfiguracionSegunda.h"
#include "base/FechaDeTrabajo.h"
#include "base/ModuleMsg.h"
#include "base/clsConnAdmin.h"
#include "base/UnidadDelDia.h"
#include "orders/DAO_Comandas.h"
#include "parties/EscrituraFilas.h"
#include "platform/ErrorBD.h"
#include "purchases/DAO_ComanCyG.h"

namespace {

const QString kTabla = QStringLiteral("EntrEfectivo");
// "Since the day began" for the day totals: every row of the open day counts.
const QString kDesdeInicio = QStringLiteral("00:00:00");

} // namespace

// Sums denomination times count over the lines; no lines give zero. With 3 notes of 20000 and 2 of
// 5000 the total is 60000 + 10000 = 70000.
Moneda EntregaCaja::Total() const {
    Moneda t;
    for (const LineaEntrega& l : lineas) t += l.Valor();
    return t;
}

clsConnAdmin& DAO_EntrEfectivo::c() const { return conexion_ ? *conexion_ : ConexionBD(); }

void DAO_EntrEfectivo::Escribir(const QString& concepto, int cantidad, Moneda valor, const QString& aprueba) {
    // Fecha is the working date, so rows written after midnight belong to the open day.
    ultimoId_ = EscrituraFilas::InsertarEncolar(c(), kTabla, QStringLiteral("id"),
                                    {{QStringLiteral("Concepto"), concepto},
                                     {QStringLiteral("Cantidad"), cantidad},
                                     {QStringLiteral("Valor"), valor.aVariant()},
                                     {QStringLiteral("Fecha"), FechaDeTrabajo().FechaSistema},
                                     {QStringLiteral("Hora"), EscrituraFilas::HoraActual()},
                                     {QStringLiteral("Responsable"), EscrituraFilas::UsuarioActual()},
                                     {QStringLiteral("Aprueba"), aprueba}},
                                    kTablaSalida);
}

// Opens no unit of its own, so a caller that needs the lines and the summary stored together must
// hold one around both, as RegistrarEntregaCompleta does.
void DAO_EntrEfectivo::registrarEntrega(const QString& Concepto, int cantidad, Moneda valor, const QString& aprueba) {
    Escribir(Concepto, cantidad, valor, aprueba);
}

// Looks across all dates, not just the working one: the highest id wins.
Moneda DAO_EntrEfectivo::saldoEntrega() {
    auto rs = c().Query(QStringLiteral("SELECT Valor FROM EntrEfectivo WHERE Concepto = ? ORDER BY id DESC LIMIT 1"),
                        QStringLiteral("Saldo En Caja"));
    return rs.Eof() ? Moneda() : Moneda::DesdeVariant(rs.Campo(QStringLiteral("Valor")));
}

// A source set with setFuenteCifras replaces the day totals completely; otherwise the figures are
// counted from 00:00:00 of the open day.
CifrasEntrega DAO_EntrEfectivo::LeerCifras() {
    if (fuente_) return fuente_();
    return LeerCifrasEntrega(c(), kDesdeInicio);
}

void DAO_EntrEfectivo::registrarEntregaTotal(Moneda total, const QString& aprueba, const QString& observaciones) {
    // Until confirmar at the end, an exception on the way leaves the summary unconfirmed. Under
    // RegistrarEntregaCompleta this unit opens inside the caller's.
    UnidadDelDia unidad(c());
    // Read once, so the rows, the stored difference and the notice all rest on the same figures.
    const CifrasEntrega f = LeerCifras();
    const Moneda saldo = f.SaldoActual();
    // The order here becomes the id order, which is how historialEntregas lists the rows. Card
    // purchases are derived: with 300 in total and 120 in cash, that row gets 180. If 500 is
    // expected and 480 counted, Diferencia is -20.
    const std::pair<const char*, Moneda> filas[] = {
        {"Saldo Inicial", f.caja.inicial},
        {"Total Ventas Efectivo", f.caja.ventas},
        {"Total Ventas Tarjeta", f.ventasTarjeta},
        {"Ventas por Facturar", f.ventasPorFacturar},
        {"Propinas Efectivo", f.caja.propinas},
        {"Propinas Tarjeta", f.propinasTarjeta},
        {"Compras y Gastos Efectivo", f.caja.compras},
        {"Compras y Gastos Tarjeta", f.totalCompras - f.caja.compras},
        {"Total Compras y Gastos", f.totalCompras},
        {"Total Traslados", f.caja.traslados},
        {"Pago Proveedores Efectivo", f.caja.terceros},
        {"Pago Proveedores Cheque", f.proveedoresCheque},
        {"Saldo Registrado", total},
        {"Saldo actual", saldo},
        // Negative: less cash was counted than expected.
        {"Diferencia", total - saldo},
    };
    // Kept so that the slip prints the figures this hand-over was checked against, without reading
    // them again.
    diferencia_ = total - saldo;
    cifras_ = f;
    // The optional rows are written when the loop reaches "Saldo Registrado", so they land just
    // before it and after the supplier payments. Changing that text in the list alone would
    // silently drop them.
    for (const auto& [concepto, valor] : filas) {
        // The deposits get their row on a day that had some, before the balance rows.
        if (!f.caja.abonosClientes.EsCero() && qstrcmp(concepto, "Saldo Registrado") == 0)
            Escribir(QStringLiteral("Abonos Clientes Efectivo"), 0, f.caja.abonosClientes, aprueba);
        // So do the delivery fees and any other payment taken in cash.
        if (!f.caja.domicilios.EsCero() && qstrcmp(concepto, "Saldo Registrado") == 0)
            Escribir(QStringLiteral("Domicilios Efectivo"), 0, f.caja.domicilios, aprueba);
        if (!f.caja.otrosRecibidos.EsCero() && qstrcmp(concepto, "Saldo Registrado") == 0)
            Escribir(QStringLiteral("Otros Recibidos Efectivo"), 0, f.caja.otrosRecibidos, aprueba);
        if (!f.caja.otrosConceptos.EsCero() && qstrcmp(concepto, "Saldo Registrado") == 0)
            Escribir(QStringLiteral("Otros Conceptos Efectivo"), 0, f.caja.otrosConceptos, aprueba);
        Escribir(QString::fromUtf8(concepto), 0, valor, aprueba);
    }
    // The comment travels in the Aprueba column of this row, with a zero value. It is trimmed
    // before it is cut, so outer spaces don't use up the 149 characters.
    Escribir(QStringLiteral("Observaciones"), 0, Moneda(), observaciones.trimmed().left(kLargoObservacion));
    if (SegundaConfiguracion().EmailEntregaDeCaja) {
        // The notice leaves the cash tips out of the balance and the difference, and carries
        // the comment whole.
        const Moneda esperado = f.SaldoSinPropinas();
        DAO_Comunicaciones(c()).setEmail(kTablaSalida, {esperado.aVariant(), total.aVariant(), (total - esperado).aVariant(),
                                                       observaciones, EscrituraFilas::UsuarioActual()});
    }
    unidad.confirmar();
}

// Returns the rows of all hand-overs of that date in one run, counted lines and summary rows
// alike; a date without rows gives an empty list.
std::vector<RegEntrega> DAO_EntrEfectivo::historialEntregas(const QDate& fecha) {
    auto rs = c().Query(QStringLiteral("SELECT Concepto, Valor, Hora, Responsable, Aprueba FROM EntrEfectivo WHERE Fecha = ? "
                                      "ORDER BY id"),
                       fecha);
    std::vector<RegEntrega> filas;
    for (; !rs.Eof(); rs.MoveNext())
        filas.push_back({rs.Texto(QStringLiteral("Concepto")), Moneda::DesdeVariant(rs.Campo(QStringLiteral("Valor"))),
                         rs.Texto(QStringLiteral("Hora")), rs.Texto(QStringLiteral("Responsable")),
                         rs.Texto(QStringLiteral("Aprueba"))});
    return filas;
}

// Each hand-over's summary writes one "Saldo Inicial" row, so the newest of the date marks the
// latest hand-over.
QString DAO_EntrEfectivo::UltimaHora() {
    auto rs = c().Query(QStringLiteral("SELECT Hora FROM EntrEfectivo WHERE Fecha = ? AND Concepto = ? ORDER BY id DESC LIMIT 1"),
                       FechaDeTrabajo().FechaSistema, QStringLiteral("Saldo Inicial"));
    return rs.Eof() ? kDesdeInicio : rs.Texto(QStringLiteral("Hora"));
}

Moneda DAO_EntrEfectivo::saldoHora(const QString& Hora) {
    auto rs = c().Query(QStringLiteral("SELECT Valor FROM EntrEfectivo WHERE Concepto = ? AND Fecha = ? AND Hora = ? "
                                      "ORDER BY id LIMIT 1"),
                       QStringLiteral("Saldo Registrado"), FechaDeTrabajo().FechaSistema, Hora);
    // No hand-over matches that time, as with the "00:00:00" UltimaHora gives on a day without
    // any, so the opening cash stands in.
    if (rs.Eof()) return DAO_Comandas(c()).saldoInicial();
    return Moneda::DesdeVariant(rs.Campo(QStringLiteral("Valor")));
}

ResultadoEntrega DAO_EntrEfectivo::RegistrarEntregaCompleta(const EntregaCaja& entrega) {
    UnidadDelDia unidad(c());
    // SQLite took the write lock at BEGIN. On a server, hand-overs of other stations wait here
    // until this one commits, so the test below and the writes see the same log.
    if (c().EnServidor())
        c().Ejecutar(QStringLiteral("LOCK TABLE EntrEfectivo IN SHARE ROW EXCLUSIVE MODE"));
    // Any row of the working date counts as a hand-over. The test must come before the lines below
    // are written, or it would find this hand-over's own rows.
    const bool hayEntregas =
        !c().Query(QStringLiteral("SELECT id FROM EntrEfectivo WHERE Fecha = ? LIMIT 1"), FechaDeTrabajo().FechaSistema).Eof();
    // The first hand-over needs no approval: a station that believed it was first while another
    // recorded meanwhile must not record without one.
    if (entrega.primera && hayEntregas) return ResultadoEntrega::OtraPrimera;
    // Concepto is the denomination in digits: 3 notes of 20000 become "20000", quantity 3, value
    // 60000.
    for (const LineaEntrega& l : entrega.lineas)
        registrarEntrega(QString::number(l.denominacion), l.cantidad, l.Valor(), entrega.aprueba);
    registrarEntregaTotal(entrega.Total(), entrega.aprueba, entrega.observaciones);
    // Done after the summary, so the figures it was checked against were read before the opening
    // cash changed. Later hand-overs leave the opening cash alone, even with actualizarSaldo set.
    if (entrega.primera && entrega.actualizarSaldo) DAO_Comandas(c()).CambiarSaldoInicial(entrega.Total());
    unidad.confirmar();
    return ResultadoEntrega::Registrada;
}
