/*
 * Computes the till's cash by sorting rows into parts and adding each part up. LeerSaldoCaja runs
 * the three reads of LecturasSaldoCaja: payment rows go through ParteRecibo, purchases and
 * movements through ParteDiario, and the last read gives the opening amount. Both classifiers
 * answer Ninguna for a row that must not count, and the loops skip it before adding. An optional
 * hour leaves out earlier rows of some parts, with the small hours ordered after the evening.
 */
#include "SaldoCaja.h"

#include "DAO_Comandas.h"
#include "base/ConceptosFila.h"
#include "base/MediosPago.h"
#include "base/clsConnAdmin.h"

#include <QTime>

namespace saldocaja {

bool EnEfectivo(const QString& especie) { return medios::EsEfectivo(especie); }

Parte ParteRecibo(const QString& nombre, const QString& especie) {
    if (!EnEfectivo(especie)) return Parte::Ninguna;
    if (nombre == conceptos::kRecibidoVentas) return Parte::Ventas;
    if (nombre == conceptos::kRecibidoPropinas) return Parte::Propinas;
    if (nombre == conceptos::kRecibidoDomicilio) return Parte::Domicilios;
    // A cash receipt under another name is still counted, so the total keeps money that has no
    // part of its own.
    return Parte::OtrosRecibidos;
}

Parte ParteDiario(const QString& concepto, const QString& especie, const QString& nombre) {
    if (!EnEfectivo(especie) || concepto == conceptos::kDescuentosVentas) return Parte::Ninguna;
    // Compras is decided by concept, but a row named as a sales discount, in upper or lower case,
    // is dropped because it moved no cash.
    if (concepto == conceptos::kComprasGastos)
        return nombre.compare(conceptos::kDescuentosVentas, Qt::CaseInsensitive) == 0 ? Parte::Ninguna : Parte::Compras;
    if (concepto == conceptos::kTrasladoEfectivo) return Parte::Traslados;
    if (conceptos::PagosTerceros().contains(concepto)) return Parte::Terceros;
    if (concepto == conceptos::kAbonosClientes) return Parte::AbonosClientes;
    // The fallback counts an unlisted cash concept instead of losing it.
    return Parte::OtrosConceptos;
}

} // namespace saldocaja

namespace {

// Seconds of the service day: hours before 05:00 come after the evening.
int SegundoServicio(const QTime& t) {
    const int s = t.msecsSinceStartOfDay() / 1000;
    // 01:30 is second 5400 and becomes 91800, so it sorts after 23:00 at 82800.
    return t.hour() < 5 ? s + 24 * 3600 : s;
}

// Rows written after the hour of the service day; no hour or midnight keeps every row.
bool DespuesDe(const QString& hora, const QString& horaFila) {
    const QTime t = LeerHora(hora);
    if (!t.isValid() || t == QTime(0, 0)) return true;
    const QTime h = LeerHora(horaFila);
    // The comparison is strict: a row at the very second of the cut is left out, and so is one
    // whose own hour cannot be read.
    return h.isValid() && SegundoServicio(h) > SegundoServicio(t);
}

} // namespace

std::vector<plataforma::Lectura> LecturasSaldoCaja() {
    // LeerSaldoCaja picks these by position (0 receipts, 1 movements, 2 opening amount), so the
    // order must stay in step with it.
    return {
        {QStringLiteral("SELECT NOMBREPRODUCTO, ESPECIE, VALOR, HORA FROM Comandas WHERE CONCEPTO = ?"), {conceptos::kCajaRecibido}},
        {QStringLiteral("SELECT CONCEPTO, NOMBREPRODUCTO, ESPECIE, VALOR, HORA FROM ComanCyG"), {}},
        DAO_Comandas::LecturaSaldoInicial(),
    };
}

SaldoCaja LeerSaldoCaja(clsConnAdmin& c, const QString& hora) {
    using saldocaja::Parte;
    const std::vector<plataforma::Lectura> lecturas = LecturasSaldoCaja();
    SaldoCaja s;
    auto recibos = c.QueryLista(lecturas[0].sql, lecturas[0].parametros);
    for (; !recibos.Eof(); recibos.MoveNext()) {
        const Parte parte = saldocaja::ParteRecibo(recibos.Texto(QStringLiteral("NOMBREPRODUCTO")), recibos.Texto(QStringLiteral("ESPECIE")));
        if (parte == Parte::Ninguna || !DespuesDe(hora, recibos.Texto(QStringLiteral("HORA")))) continue;
        // The payment rows keep what was received as a negative value.
        const Moneda v = -Moneda::DesdeVariant(recibos.Campo(QStringLiteral("VALOR")));
        switch (parte) {
        case Parte::Ventas: s.ventas += v; break;
        case Parte::Propinas: s.propinas += v; break;
        case Parte::Domicilios: s.domicilios += v; break;
        // Ninguna was skipped above, so only OtrosRecibidos reaches the default.
        default: s.otrosRecibidos += v; break;
        }
    }
    auto diario = c.QueryLista(lecturas[1].sql, lecturas[1].parametros);
    for (; !diario.Eof(); diario.MoveNext()) {
        const Parte parte = saldocaja::ParteDiario(diario.Texto(QStringLiteral("CONCEPTO")), diario.Texto(QStringLiteral("ESPECIE")),
                                                   diario.Texto(QStringLiteral("NOMBREPRODUCTO")));
        const Moneda v = Moneda::DesdeVariant(diario.Campo(QStringLiteral("VALOR")));
        // Third parties' cash and the deposits count for the whole day, whatever the hour.
        const bool delDia = parte == Parte::Terceros || parte == Parte::AbonosClientes || parte == Parte::OtrosConceptos;
        if (parte == Parte::Ninguna || (!delDia && !DespuesDe(hora, diario.Texto(QStringLiteral("HORA"))))) continue;
        switch (parte) {
        // Added with its stored sign; SaldoCaja::Total subtracts this part, unlike the others.
        case Parte::Compras: s.compras += v; break;
        case Parte::Traslados: s.traslados += v; break;
        case Parte::Terceros: s.terceros += v; break;
        case Parte::AbonosClientes: s.abonosClientes += v; break;
        default: s.otrosConceptos += v; break;
        }
    }
    auto inicial = c.QueryLista(lecturas[2].sql, lecturas[2].parametros);
    // Without a row the opening amount keeps its default value.
    if (!inicial.Eof()) s.inicial = Moneda::DesdeVariant(inicial.Campo(QStringLiteral("VALOR")));
    return s;
}
