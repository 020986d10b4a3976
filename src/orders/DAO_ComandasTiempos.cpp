// Service times of the open day: dispatch marks of deliveries and lines, kitchen times per
// product, the times of the open accounts and the sales per staff member of a salon.
#include "DAO_Comandas.h"
#include "ComunComandas.h"

#include "base/DAO_Comunicaciones.h"
#include "base/ConfiguracionSegunda.h"
#include "base/Module1.h"
#include "base/Reloj.h"
#include "base/UnidadDelDia.h"
#include "base/clsConnAdmin.h"
#include "base/EstadosRegistro.h"
#include "base/MediosPago.h"

#include <algorithm>
#include <map>
#include <QDate>

namespace {
using estados::kPendiente;
const QString& kVentasTiempos = conceptos::kVentas;

// Minute of the day from 0 to 1439 with seconds dropped, so 14:35 gives 875. An invalid QTime
// would give a negative number, which is why MinutosDesde tests for it first.
int MinutoReloj(const QTime& t) { return t.hour() * 60 + t.minute(); }

// Clock minutes from `desde` to now, one more than the plain difference unless midnight lies
// between (then 1440 is added instead): the monitor's long-standing count.
int MinutosDesde(const QTime& desde, const QTime& ahora) {
    // 0 is returned only here: a valid hour gives at least 1, so 0 tells an unreadable hour from a
    // fresh one.
    if (!desde.isValid()) return 0;
    // From 10:00 to 10:25 gives 1 + 625 - 600 = 26; from 23:50 to 00:10 gives 1440 + 10 - 1430 =
    // 20. Milliseconds are cut from the start so that an hour within the current second is not
    // taken for yesterday's.
    const int base = ahora < QTime(desde.hour(), desde.minute(), desde.second()) ? 24 * 60 : 1;
    return base + MinutoReloj(ahora) - MinutoReloj(desde);
}
} // namespace

void DAO_Comandas::MarcarDespachadoMesa(const QString& idMesa, const QString& Domiciliario) {
    UnidadDelDia unidad(c_);
    const int m = Module1::MinutosDiaServicio();
    // Without a name MESERO stays as it was; with one, it is overwritten on every pending line of
    // the account.
    if (Domiciliario.isEmpty())
        c_.Ejecutar(QStringLiteral("UPDATE Comandas SET DESP = ?, TDM = ? WHERE ESTADO = ? AND IDMESA = ?"), QStringLiteral("S"), m,
                    kPendiente, idMesa);
    else
        c_.Ejecutar(QStringLiteral("UPDATE Comandas SET DESP = ?, TDM = ?, MESERO = ? WHERE ESTADO = ? AND IDMESA = ?"),
                    QStringLiteral("S"), m, Domiciliario, kPendiente, idMesa);
    // Read after the update and inside the same unit, so the rows handed on already carry the new
    // marks. An account with no pending lines hands on nothing.
    auto rs = c_.Query(QStringLiteral("SELECT * FROM Comandas WHERE ESTADO = ? AND IDMESA = ? ORDER BY IDCOMANDA"), kPendiente, idMesa);
    if (!rs.Eof()) DAO_Comunicaciones(c_).insertarRegistros(rs, 6, QStringLiteral("A"), DAO_Comunicaciones::ServidorCentral());
    unidad.confirmar();
}

// Only the first call for a line counts: DESP <> 'S' no longer matches afterwards, so a repeated
// call keeps the first time. A NULL in DESP does not match either.
void DAO_Comandas::setDespachadoMesero(qint64 idcomanda) {
    UnidadDelDia unidad(c_);
    // The elapsed time is this minute less IDPRODUCTO, where TomarFilaRemota puts the minute of
    // entry, not a product: 625 less 600 stores 25.
    const double m = NewVB::MinutosHoraActual();
    // With the setting on, one mark closes the kitchen's part too, and TDC gets the same time as
    // TDM; that time then enters the figures of getTiemposServicioRs. With it off, DESPCOC and TDC
    // are left alone.
    if (SegundaConfiguracion().DespacharComandasSinValidacion)
        c_.Ejecutar(QStringLiteral("UPDATE Comandas SET DESP = ?, DESPCOC = ?, TDC = CAST(? AS DOUBLE PRECISION) - IDPRODUCTO, "
                                  "TDM = CAST(? AS DOUBLE PRECISION) - IDPRODUCTO "
                                  "WHERE DESP <> ? AND IDCOMANDA = ?"),
                   QStringLiteral("S"), QStringLiteral("S"), m, m, QStringLiteral("S"), idcomanda);
    else
        c_.Ejecutar(QStringLiteral("UPDATE Comandas SET DESP = ?, TDM = CAST(? AS DOUBLE PRECISION) - IDPRODUCTO WHERE DESP <> ? AND IDCOMANDA = ?"),
                   QStringLiteral("S"), m, QStringLiteral("S"), idcomanda);
    unidad.confirmar();
}

plataforma::Recordset DAO_Comandas::getTiemposServicioRs() {
    // TDC > 0 leaves out lines with no kitchen time, NULL included. The CAST keeps the fraction: 5
    // and 6 average 5.5, where integer division would give 5. The single quotes are part of the
    // two column names, so readers must ask for them with the quotes.
    return c_.Query(QStringLiteral("SELECT NOMBREPRODUCTO, MAX(TDC) AS \"'TIEMPO MAXIMO'\", MIN(TDC) AS \"'TIEMPO MINIMO'\", "
                                   "CAST(SUM(TDC) AS DOUBLE PRECISION) / COUNT(*) AS PROMEDIO, COUNT(*) AS DATOS FROM Comandas "
                                   "WHERE CONCEPTO = ? AND TDC > 0 GROUP BY NOMBREPRODUCTO ORDER BY NOMBREPRODUCTO"),
                    kVentasTiempos);
}

std::vector<RegTiempoMesa> DAO_Comandas::getTiemposMesaRs() {
    // The pending lines in entry order: the first and last hours are the arrival and last order.
    auto rs = c_.Query(QStringLiteral("SELECT IDMESA, VALOR, HORA, DETALLE2 FROM Comandas WHERE ESTADO = ? AND CONCEPTO = ? "
                                      "ORDER BY IDCOMANDA"),
                       kPendiente, kVentasTiempos);
    std::vector<RegTiempoMesa> r;
    // Holds positions in r, not pointers, because push_back may move the elements.
    std::map<QString, size_t> indice;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString id = rs.Texto(QStringLiteral("IDMESA"));
        // r.size() is the position the new entry is about to take; for an account already seen,
        // the stored position stays.
        auto [it, nueva] = indice.try_emplace(id, r.size());
        if (nueva) {
            r.push_back({});
            r.back().IdMesa = id;
            r.back().Llegada = rs.Texto(QStringLiteral("HORA"));
        }
        RegTiempoMesa& t = r[it->second];
        t.Consumo += Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
        // Each row overwrites the last, so the final value is the latest order only because the
        // query sorts by IDCOMANDA.
        t.Ultimo = rs.Texto(QStringLiteral("HORA"));
        const QString p = rs.Texto(QStringLiteral("DETALLE2"));
        // People add up over the account's lines; text that is no number adds nobody.
        if (EsNumerico(p)) t.Personas += static_cast<int>(ValorNumerico(p));
    }
    // Read once, so all accounts are measured against the same moment.
    const QTime ahora = Reloj::HoraActual();
    for (auto& t : r) {
        t.Permanencia = MinutosDesde(LeerHora(t.Llegada), ahora);
        t.Pedido = MinutosDesde(LeerHora(t.Ultimo), ahora);
    }
    // Tables by number first, then the other accounts by their text.
    std::stable_sort(r.begin(), r.end(), [](const RegTiempoMesa& a, const RegTiempoMesa& b) {
        // "2" comes before "10", and both before "Barra"; comparing text alone would put "10"
        // first.
        const bool na = EsNumerico(a.IdMesa), nb = EsNumerico(b.IdMesa);
        if (na != nb) return na;
        return na ? ValorNumerico(a.IdMesa) < ValorNumerico(b.IdMesa) : a.IdMesa < b.IdMesa;
    });
    return r;
}

std::vector<RegRendimientoEstilista> DAO_Comandas::getRendimientoEstilistaRs(const QDate& fInicial, const QDate& fFinal) {
    std::vector<RegRendimientoEstilista> r;
    // Shared by both queries; `hoy` tells which columns exist, since only the open day's has COSTO
    // and only the history has FECHA.
    const auto leer = [&](plataforma::Recordset& rs, bool hoy) {
        for (; !rs.Eof(); rs.MoveNext()) {
            RegRendimientoEstilista e;
            e.IdComanda = rs.Entero(QStringLiteral("IDCOMANDA"));
            e.Mesero = rs.Texto(QStringLiteral("MESERO"));
            e.NombreProducto = rs.Texto(QStringLiteral("NOMBREPRODUCTO"));
            // The stored sign is kept: TomarFilaRemota writes a sale of 2 as -2.
            e.Cantidad = rs.Real(QStringLiteral("CANTIDAD"));
            // Base plus tax goes whole to one side: Efectivo when ESPECIE is cash, Tarjeta for
            // everything else.
            const Moneda v = Moneda::DesdeVariant(rs.Campo(QStringLiteral("BIMP"))) + Moneda::DesdeVariant(rs.Campo(QStringLiteral("IMPVR")));
            (medios::EsEfectivo(rs.Texto(QStringLiteral("ESPECIE"))) ? e.Efectivo : e.Tarjeta) = v;
            e.Fecha = hoy ? Comandas::FechaTrabajoEstado() : rs.Fecha(QStringLiteral("FECHA"));
            if (hoy) e.Descuento = Moneda::DesdeVariant(rs.Campo(QStringLiteral("COSTO")));
            r.push_back(std::move(e));
        }
    };
    auto historia = c_.Query(QStringLiteral("SELECT IDCOMANDA, MESERO, NOMBREPRODUCTO, CANTIDAD, BIMP, IMPVR, ESPECIE, FECHA FROM CONGEN "
                                            "WHERE CONCEPTO = ? AND FECHA >= ? AND FECHA <= ? ORDER BY IDCOMANDA"),
                             kVentasTiempos, fInicial, fFinal);
    leer(historia, false);
    // The open day's lines count whenever the range holds the working date.
    const QDate hoy = Comandas::FechaTrabajoEstado();
    // Both ends are included. The query below has no date filter, so this test alone keeps the
    // open day out of other ranges.
    if (fInicial <= hoy && hoy <= fFinal) {
        auto abiertas = c_.Query(
            QStringLiteral("SELECT C.IDCOMANDA, MESERO, NOMBREPRODUCTO, CANTIDAD, BIMP, IMPVR, ESPECIE, "
                           "(SELECT SUM(A.COSTO) FROM ACOMPANAMIENTOS A WHERE A.IDCOMANDA = C.IDCOMANDA) AS COSTO "
                           "FROM Comandas C WHERE CONCEPTO = ? ORDER BY C.IDCOMANDA"),
            kVentasTiempos);
        leer(abiertas, true);
    }
    // Stability matters: within one MESERO the history stays ahead of the open day, each in
    // IDCOMANDA order.
    std::stable_sort(r.begin(), r.end(),
                     [](const RegRendimientoEstilista& a, const RegRendimientoEstilista& b) { return a.Mesero < b.Mesero; });
    return r;
}
