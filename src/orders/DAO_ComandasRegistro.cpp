// Registering orders and the small reads and writes of an open account: account numbers,
// notes, delivery details, customers and pending lines.
#include "DAO_Comandas.h"
#include "base/TipoCuenta.h"
#include "ComunComandas.h"

#include "base/DAO_Comunicaciones.h"
#include "base/ErrorAviso.h"
#include "base/ConfiguracionPrimera.h"
#include "base/Moneda.h"
#include "base/Module1.h"
#include "base/UnidadDelDia.h"
#include "base/clsConnAdmin.h"
#include "base/EstadosRegistro.h"
#include "catalog/DAO_Productos.h"
#include "DAO_Acompanamientos.h"
#include "DAO_Correcciones.h"
#include "NombresCuentaSql.h"
#include "platform/ErrorBD.h"
#include "session/clsUsuario.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <QDate>
#include <QStringList>
#include <vector>

using plataforma::ErrorBD;

namespace {

using estados::kPendiente;
using conceptos::kVentas;
// Lines per INSERT: well under the engines' limits on bound values.
constexpr int kLineasPorSentencia = 30;
constexpr int kModoSalon = 3;

const char* const kColumnasLinea =
    "CODIGOAB, IDMESA, NOMBREPRODUCTO, CANTIDAD, FECHA, MESERO, NICK, ESTADO, CONCEPTO, OK, DESPCOC, DESP, TDC, TDM, "
    "NEGOCIO, TIN, IDPRODUCTO, HORA, VALOR, DETALLE, IMPRCOC, IMPRM, BIMP, IMPX, IMPVR, IDFACTURA, TERCERO, DETALLE2, "
    "DETALLE1";
constexpr int kValoresLinea = 29;
constexpr int kValorCuenta = 1;         // IDMESA
constexpr int kValorNumeroCuenta = 25;  // IDFACTURA

// Down a range's names from its top, one step on an index each, to the first that is a plain
// number of the range's length. Each step reads the range alone, as the first row down the index:
// a maximum over the range may be planned as a read of all of it when the server's statistics
// are behind the day. The reservations hold numbers only. On a server the lines' names are read
// with `numeros`: only those of the range's length made of digits alone, on an index of their own
// (Comandas_IDMESA_NUMERO), so the tables and named accounts whose names sort inside the range's
// text ("19", "1A") are not stepped over, a tenth of a millisecond each, at every sale, and the
// first step finds the answer. The file's engine has no such index and its steps are cheap: read
// that way, it would go through every line of those tables instead of one step per name.
// The range (`primero` to `ultimo`, numbers of one length) is written in the text, not bound: a
// server keeps one plan for a statement it is sent at every sale, and one made for any bounds
// reads the whole of a small table (the day's reservations, which grow to the range) to sort it.
QString PasosDesdeElTope(const QString& cte, const QString& tabla, const QString& nombre, bool numeros, const QString& primero,
                         const QString& ultimo) {
    const QString largo = QString::number(primero.size());
    const QString desde = conceptos::LiteralSql(primero), hasta = conceptos::LiteralSql(ultimo);
    const QString soloNumeros =
        numeros ? QStringLiteral("LENGTH(%1) = %2 AND LTRIM(%1, '0123456789') = '' AND ").arg(nombre, largo) : QString();
    return QStringLiteral("%3(n) AS (SELECT (SELECT %2 FROM %1 WHERE %4%2 >= %5 AND %2 <= %6 ORDER BY %2 DESC LIMIT 1) "
                          "UNION ALL SELECT (SELECT %2 FROM %1 WHERE %4%2 >= %5 AND %2 < %3.n ORDER BY %2 DESC LIMIT 1) FROM %3 "
                          "WHERE %3.n IS NOT NULL AND NOT (LENGTH(%3.n) = %7 AND LTRIM(%3.n, '0123456789') = ''))")
        .arg(tabla, nombre, cte, soloNumeros, desde, hasta, largo);
}

// An account name as the hand-out walks the day's names. On the server the case-blind text type
// folds both sides of every comparison, a tenth of a millisecond a step, so there the walks go
// down the index of the names as plain text (names differing only in case may then come twice;
// only the numbers among them are used). The file's engine walks no index of an expression, and
// its own comparison is cheap: it reads the column itself.
QString NombreEnTexto(bool servidor, QLatin1String columna) {
    return servidor ? QStringLiteral("CAST(%1 AS TEXT)").arg(columna) : QString(columna);
}

// The day's names that are no plain number, one by one on their own index.
QString PasosRaras() {
    return QStringLiteral("raras(n) AS (SELECT (SELECT IDMESA FROM Comandas WHERE %1 ORDER BY IDMESA LIMIT 1) UNION ALL "
                          "SELECT (SELECT IDMESA FROM Comandas WHERE %1 AND IDMESA > raras.n ORDER BY IDMESA LIMIT 1) FROM raras "
                          "WHERE raras.n IS NOT NULL)")
        .arg(cuentas::SqlNombreNoEntero());
}

// The class of the locks a station holds on the account numbers it is reserving (ReservaDe): a
// key space of its own among the database's advisory locks.
constexpr int kCandadoNumeroCuenta = 0x54504f53;
// The numbers after the highest a server's hand-out tries in one statement.
constexpr int kSiguientesProbadas = 4;

// An odd name of the day (the text `rara`) that can count by its value: one that has a digit and
// no letter but an exponent's (" 1500", "1.6e3"; never "Mesa 7").
QString RaraQuePuedeContar(const QString& rara = QStringLiteral("CAST(raras.n AS TEXT)")) {
    QString sinCifras = rara;
    for (char cifra = '0'; cifra <= '9'; ++cifra)
        sinCifras = QStringLiteral("REPLACE(%1, '%2', '')").arg(sinCifras).arg(QLatin1Char(cifra));
    const QString sinExponente = QStringLiteral("REPLACE(REPLACE(%1, 'e', ''), 'E', '')").arg(rara);
    return QStringLiteral("LENGTH(%1) < LENGTH(%2) AND LOWER(%3) = UPPER(%3)").arg(sinCifras, rara, sinExponente);
}

// The reservation's condition that the number `s.k` is within the range's end (a bound value) and
// no odd name of the day can count by its value. After PasosRaras.
QString CondicionSinRarasQueCuenten() {
    return QStringLiteral("s.k <= ? AND NOT EXISTS (SELECT 1 FROM raras WHERE %1) AND ").arg(RaraQuePuedeContar());
}

// What makes a hand-out `R` of a range (the bound values of `enRango`, then the open state) a
// number that serves again: a line was written under it since it was handed out (its account is
// no longer only on a screen) and none of its lines is open.
QString CondicionLibreOtraVez(const QString& enRango) {
    return enRango + QStringLiteral(" AND EXISTS (SELECT 1 FROM Comandas C WHERE C.IDMESA = R.IDMESA AND C.IDCOMANDA > "
                                    "COALESCE(R.DESDE, 0)) AND NOT EXISTS (SELECT 1 FROM Comandas C WHERE C.ESTADO = ? AND "
                                    "C.IDMESA = R.IDMESA)");
}

// A hand-out `R` within the range of one length whose numbers are read (bound values: the
// length, the first and the last number as text).
const QString kEnRangoOrdenado = QStringLiteral("LENGTH(R.IDMESA) = ? AND R.IDMESA >= ? AND R.IDMESA <= ?");
// The oldest hand-outs a server's take reads, and the free ones among them it checks.
constexpr long long kVentanaToma = 32, kPrimerasToma = 8;

// On a server, the number that serves again the longest unused, taken in one statement: the
// hand-out is locked as it is taken, and one that another station is taking at that moment is
// passed over (SKIP LOCKED). Stations at one counter then neither wait for one another's take
// nor all race for the same oldest number. Only plain numbers among the oldest few hand-outs (a
// bound value), and only while no open account's name is an odd writing that can count by its
// value (the reads below tell those apart). The candidates are read as the reads below read them;
// the lock then goes by the key, so that no plan walks the range. The odd names are walked one by
// one on their own index (PasosRaras), each then asked whether it is open: asked as one filter
// over the open lines, the server may read every open line of the day (a busy day's hundreds of
// open tables) at every take. Of the oldest few, only the first `primeras` free ones are kept
// (more than the stations that may be taking at once): each is checked against the day's lines,
// and on a busy day most of the oldest are free.
// The steps up to the old hand-out's removal (`quitada`), as a statement's CTEs; bound values:
// the few, those of `enRango`, the open state twice.
QString PasosToma(const QString& enRango, long long primeras) {
    return PasosRaras() +
           QStringLiteral(", libres AS MATERIALIZED (SELECT R.IDMESA FROM (SELECT IDMESA, DESDE FROM CuentasReservadas "
                          "ORDER BY DESDE LIMIT ?) R WHERE ") +
           CondicionLibreOtraVez(enRango) +
           QStringLiteral(" AND LTRIM(CAST(R.IDMESA AS TEXT), '0123456789') = '' AND NOT EXISTS (SELECT 1 FROM raras WHERE ") +
           RaraQuePuedeContar() +
           QStringLiteral(" AND EXISTS (SELECT 1 FROM Comandas O WHERE O.IDMESA = raras.n AND O.ESTADO = ?)) ORDER BY R.DESDE LIMIT %1), "
                          "libre AS")
               .arg(primeras) +
           QStringLiteral(" (SELECT D.IDMESA FROM CuentasReservadas D WHERE D.IDMESA = ANY(ARRAY(SELECT IDMESA FROM "
                          "libres)) ORDER BY D.DESDE LIMIT 1 FOR UPDATE SKIP LOCKED), quitada AS (DELETE FROM CuentasReservadas D "
                          "USING libre WHERE D.IDMESA = libre.IDMESA RETURNING D.IDMESA)");
}

// The new hand-out in the old one's place, after PasosToma; bound value: the working date.
// Answers the number taken, or none.
QString ReservaToma() {
    return QStringLiteral("INSERT INTO CuentasReservadas (IDMESA, FECHA, DESDE) SELECT quitada.IDMESA, ?, (SELECT MAX(IDCOMANDA) "
                          "FROM Comandas) FROM quitada ON CONFLICT DO NOTHING RETURNING IDMESA");
}

// The reservation of the number `k` the source `fuente` gives, when it meets `condicion` and no
// line of the day is under it; the reservation's unique key lets one station only have it.
// Bound values: the working date, then those of the source and the condition.
// On a server a number another station is reserving at that moment (its unit not yet committed)
// is passed over, not waited for: every reservation of a new number holds a lock of its
// transaction's lifetime on it, taken only if free (pg_try_advisory_xact_lock), and a source of
// several numbers in order gives the first one free. Without it a station would wait for the
// other's whole sale, then find the number taken and have nothing.
QString ReservaDe(const QString& fuente, const QString& condicion, bool servidor) {
    return QStringLiteral("INSERT INTO CuentasReservadas (IDMESA, FECHA, DESDE) SELECT CAST(s.k AS TEXT), CAST(? AS TEXT), "
                          "(SELECT MAX(IDCOMANDA) FROM Comandas) FROM %1 s WHERE %2NOT EXISTS (SELECT 1 FROM Comandas "
                          "WHERE IDMESA = CAST(s.k AS TEXT))%3 ON CONFLICT DO NOTHING RETURNING IDMESA")
        .arg(fuente, condicion,
             servidor ? QStringLiteral(" AND pg_try_advisory_xact_lock(%1, CAST(s.k AS INTEGER)) LIMIT 1").arg(kCandadoNumeroCuenta)
                      : QString());
}

// The outbox row of a line written paid says what the line said while it was open: the payment
// of a stored account queues the pending line first and the paid one after.
QVariantList CamposLineaPendiente(const QStringList& columnas, const QVariantList& fila, const clsComandas& l, int idtercero) {
    QVariantList v;
    for (qsizetype i = 0; i < columnas.size(); ++i) {
        const QString nombre = columnas[i].toUpper();
        if (nombre == QLatin1String("ESTADO")) v << kPendiente;
        else if (nombre == QLatin1String("IDFACTURA")) v << 0;
        else if (nombre == QLatin1String("ESPECIE")) v << QVariant();
        else if (nombre == QLatin1String("BIMP")) v << l.BImp.aVariant();
        else if (nombre == QLatin1String("IMPVR")) v << l.ImpVr.aVariant();
        else if (nombre == QLatin1String("TERCERO")) v << QString::number(idtercero);
        else v << fila[i];
    }
    return v;
}

} // namespace

std::vector<long long> DAO_Comandas::setCuentaMesa(const std::vector<clsComandas>& pedido, const QString& Mesa,
                                                   std::vector<clsAcompanamientos>& Acompanamientos, int idtercero,
                                                   int nPersonas, RegFactura* pago) {
    QString mesa = Mesa;
    return EscribirLineas(pedido, mesa, Acompanamientos, idtercero, nPersonas, pago, nullptr);
}

std::vector<long long> DAO_Comandas::EscribirLineas(const std::vector<clsComandas>& pedido, QString& Mesa,
                                                    std::vector<clsAcompanamientos>& Acompanamientos, int idtercero,
                                                    int nPersonas, RegFactura* pago, const ReservaEnUnaSentencia* reserva) {
    if (pedido.empty()) return {};
    // The order is one unit: its lines, their outbox rows and their marks are kept together.
    auto tx = c_.Transaccion();
    // A unit of the day of its own: the day's check travels with the lines' statement, or with
    // the payment's commit condition, and its commit answers a lost reply from its own key.
    const CaminoDelDia camino(c_.motor());
    // The open lines are claimed before their number is read: a payment of this account at another
    // station ends first, so new lines never carry the number of an invoice already paid. A
    // number reserved by the lines' own statement has no line to claim.
    if (!reserva) {
        BloquearCuentas({Mesa});
        c_.Encolar(QStringLiteral("UPDATE Comandas SET ESTADO = ESTADO WHERE IDMESA = ? AND ESTADO = ?"), Mesa, kPendiente);
    }
    // Lines paid at once are checked by the payment's condition, which also asks for the day; an
    // order's check travels with its lines' statement.
    const auto diaPosterior = pago ? nullptr : DiaPosterior();
    // Lines paid in the unit that writes them are seen by nobody while open: they are written
    // once, as the payment leaves them, and the payment rewrites none of them.
    const bool conAcompanamientos = std::any_of(Acompanamientos.cbegin(), Acompanamientos.cend(), [&](const clsAcompanamientos& a) {
        return std::any_of(pedido.cbegin(), pedido.cend(), [&](const clsComandas& l) { return a.fila == l.idComandServer; });
    });
    // A station that queues for a server takes the rows as stored from the insert itself: the
    // outbox needs no read of its own.
    const bool aLaCola = DAO_Comunicaciones::Intercambia();
    // On numbers foreseen the lines' statement does not wait for its answer: nobody reads it
    // before the commit (no outbox rows, no accompaniment to attach to its ids, one statement).
    const bool prevista = reserva && reserva->prevista && pago && !aLaCola && !conAcompanamientos &&
                          pedido.size() <= static_cast<size_t>(kLineasPorSentencia);
    // On a server the counter's row is locked from the advance to the COMMIT, and other stations'
    // sales wait on it: the lines go first with no number, and the payment takes it in the
    // commit's own round trip. Kept on the usual road: a sale whose closing work or discount row
    // needs the number in hand before the commit, accompaniments, and a sale on foreseen numbers
    // (it is one round trip already). Only a payment that commits the lines itself
    // (CompruebaLineas) gives them their number.
    const bool numeroAlConfirmar = pago && pago->CompruebaLineas && !prevista && c_.EnServidor() && !conAcompanamientos &&
                                   !pago->AlCerrar && pago->Descuento <= Moneda();
    std::optional<LineasPagadas> pagadas;
    if (pago) pagadas = PagoDeLineasNuevas(*pago, pedido, reserva != nullptr, numeroAlConfirmar);
    // The number the account's first open line carries (0 for a new account) is read by the insert
    // itself, not in a round trip of its own. A row sees the lines stored before the statement,
    // or its own earlier rows, which carry that same number.
    const QString numeroCuenta = QStringLiteral("COALESCE((SELECT N.IDFACTURA FROM Comandas N WHERE N.IDMESA = ? AND N.ESTADO = ? "
                                                "ORDER BY N.IDCOMANDA LIMIT 1), 0)");
    const QDate fecha = Comandas::FechaTrabajoEstado();
    QStringList columnas;
    std::vector<std::pair<long long, QVariantList>> guardadas;
    std::vector<long long> ids;
    for (size_t desde = 0; desde < pedido.size(); desde += kLineasPorSentencia) {
        const size_t hasta = std::min(pedido.size(), desde + kLineasPorSentencia);
        // The first statement reserves the account's number, then advances the counter, and its
        // lines take both; the statements after it take them as written.
        const bool reservando = reserva && pagadas && desde == 0;
        QString sql;
        QVariantList v;
        if (reservando) {
            sql = QStringLiteral("WITH RECURSIVE %1, reserva AS (%2)%3 ")
                      .arg(reserva->pasos, reserva->reserva,
                           pagadas->contador.isEmpty() ? QString() : QStringLiteral(", ") + pagadas->contador);
            v << reserva->valores;
        }
        // With no number reserved no line is written: the lines are the rows of a VALUES list
        // joined to the reservation's one row (none when it found no number), which gives them
        // the account and the counter's number once for all of them. Their text values meet the
        // columns as text, the others come typed.
        sql += QStringLiteral("INSERT INTO Comandas (%1%2) ")
                   .arg(QLatin1String(kColumnasLinea), pagadas ? QStringLiteral(", ESPECIE") : QString());
        if (reservando) {
            QString elegidas, nombres;
            for (int k = 0; k < kValoresLinea; ++k) {
                elegidas += (k ? QStringLiteral(", ") : QString()) +
                            (k == kValorCuenta         ? QStringLiteral("r.IDMESA")
                             : k == kValorNumeroCuenta ? pagadas->numeroSql
                                                       : QStringLiteral("v.c%1").arg(k));
                if (k != kValorCuenta && k != kValorNumeroCuenta)
                    nombres += (nombres.isEmpty() ? QString() : QStringLiteral(", ")) + QStringLiteral("c%1").arg(k);
            }
            sql += QStringLiteral("SELECT %1, v.especie FROM reserva r CROSS JOIN (VALUES ").arg(elegidas);
            nombres += QStringLiteral(", especie");
            sql.reserve(sql.size() + qsizetype(hasta - desde) * 4 * kValoresLinea + 64);
            for (size_t i = desde; i < hasta; ++i) {
                sql += i > desde ? QStringLiteral(", (?") : QStringLiteral("(?");
                for (int k = 1; k < kValoresLinea - 2; ++k) sql += QStringLiteral(", ?");
                sql += QStringLiteral(", ?)");
            }
            sql += QStringLiteral(") AS v (%1)").arg(nombres);
        } else {
            sql += QStringLiteral("VALUES ");
            for (size_t i = desde; i < hasta; ++i) {
                if (i > desde) sql += QStringLiteral(", ");
                sql += u'(';
                for (int k = 0; k < kValoresLinea; ++k)
                    sql += (k ? QStringLiteral(", ") : QString()) +
                           (k != kValorNumeroCuenta ? QStringLiteral("?") : pagadas ? pagadas->numeroSql : numeroCuenta);
                sql += pagadas ? QStringLiteral(", ?)") : QStringLiteral(")");
            }
        }
        const QString hora = Comandas::HoraTexto();
        v.reserve(v.size() + qsizetype(hasta - desde) * (kValoresLinea + 1));
        for (size_t i = desde; i < hasta; ++i) {
            const clsComandas& l = pedido[i];
            const Moneda base = pagadas ? pagadas->baseImpuesto[i].first : l.BImp;
            const Moneda impuesto = pagadas ? pagadas->baseImpuesto[i].second : l.ImpVr;
            const QString tercero = pagadas && !pagadas->tercero.isEmpty() ? pagadas->tercero : QString::number(idtercero);
            v << l.CodigoAB;
            if (!reservando) v << Mesa;
            v << l.NombreProducto << l.cantidad << fecha << l.Mesero << l.nick
              << (pagadas ? estados::kCancelado : kPendiente) << kVentas
              << 0 << QStringLiteral("Y") << QStringLiteral("X") << 0 << 0 << l.Negocio << QStringLiteral("O") << l.IdProducto
              << hora << l.valor.aVariant() << l.Detalle << QStringLiteral(" ") << QStringLiteral("X") << base.aVariant()
              << (l.ImpX.isEmpty() ? QStringLiteral("0") : l.ImpX) << impuesto.aVariant();
            // The reserving statement takes the number from the counter itself, with no value.
            if (!pagadas) v << Mesa << kPendiente;
            else if (!reservando) v << pagadas->numeroParametros;
            v << tercero << ((nPersonas > 0 && i == 0) ? QString::number(nPersonas) : QString())
              << Comandas::TextoNumero(l.Descuento);
            if (pagadas) v << pagadas->especie;
        }
        // The ids come from the insert itself: another station's row can never be taken for ours.
        sql += aLaCola      ? QStringLiteral(" RETURNING *")
               : reservando ? QStringLiteral(" RETURNING IDCOMANDA, IDFACTURA, IDMESA")
                            : QStringLiteral(" RETURNING IDCOMANDA, IDFACTURA");
        if (prevista) {
            // Its rows (the ids) arrive with the commit; the numbers are the ones foreseen.
            pago->LineasPrevistas = c_.motor().encolarConFilas(sql, v);
            Mesa = QString::number(reserva->prevista->cuenta);
            pagadas->numero = reserva->prevista->numero;
        } else {
            auto rs = c_.QueryLista(sql, v);
            for (; !rs.Eof(); rs.MoveNext()) {
                ids.push_back(rs.Entero(QStringLiteral("IDCOMANDA")));
                // The number the counter handed out, as the lines' insert stored it.
                if (pagadas && ids.size() == 1)
                    pagadas->numero =
                        rs.EsNulo(QStringLiteral("IDFACTURA")) ? -1 : static_cast<int>(rs.Entero(QStringLiteral("IDFACTURA")));
                if (reservando && ids.size() == 1)
                    Mesa = rs.EsNulo(QStringLiteral("IDMESA")) ? QString() : rs.Texto(QStringLiteral("IDMESA"));
                if (!aLaCola) continue;
                QVariantList fila;
                for (int i = 0; i < rs.FieldCount(); ++i)
                    if (!DAO_Comunicaciones::EsColumnaLocal(6, rs.FieldName(i))) fila << rs.Campo(i);
                guardadas.emplace_back(ids.back(), std::move(fila));
                if (columnas.isEmpty())
                    for (int i = 0; i < rs.FieldCount(); ++i)
                        if (!DAO_Comunicaciones::EsColumnaLocal(6, rs.FieldName(i))) columnas << rs.FieldName(i);
            }
        }
        if (reservando) {
            // No number was free by the usual rule: nothing was written, and the caller hands the
            // number out by the reads.
            if (Mesa.isEmpty()) return {};
            if (!numeroAlConfirmar) {
                pagadas->numeroSql = QStringLiteral("?");
                pagadas->numeroParametros = {pagadas->numero};
            }
        }
    }
    if (diaPosterior) ExigirDiaAbierto(*diaPosterior);
    // One statement's ids grow in the order of its rows: the sorted ids are the lines in order.
    std::sort(ids.begin(), ids.end());
    if (pagadas && numeroAlConfirmar) {
        pago->NumeroLineasEscritas = 0;
        pago->LineasSinNumero = ids;
    } else if (pagadas) {
        pago->LineasSinNumero.clear();
        ExigirNumeroFactura(pagadas->numero);
        RegistrarNumeroFactura(Mesa, pagadas->numero);
        pago->NumeroLineasEscritas = pagadas->numero;
    }
    std::sort(guardadas.begin(), guardadas.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    bool cambiadas = false;  // a line changed since its insert: the outbox reads them again
    // Lines foreseen are checked by the commit's condition instead.
    if (!prevista && ids.size() != pedido.size())
        throw ErrorBD(plataforma::ErrSinRegistro, QStringLiteral("El pedido no quedó registrado completo"));
    for (size_t i = 0; i < pedido.size(); ++i) {
        for (auto& a : Acompanamientos) {
            if (a.fila != pedido[i].idComandServer) continue;
            if (PrimeraConfiguracion().ModoFuncionamiento == kModoSalon) {
                c_.Ejecutar(QStringLiteral("UPDATE Comandas SET ESTADOSERVER = ? WHERE IDCOMANDA = ?"), QStringLiteral("X"), ids[i]);
                cambiadas = true;
            } else
                DAO_Acompanamientos(c_).registrar(ids[i], a.CodigoProducto, a.CodigoAcompanamiento, std::abs(pedido[i].cantidad));
            a.fila = -1;
        }
    }
    // The outbox takes the rows as stored, in their order.
    if (aLaCola && cambiadas) {
        QVariantList p;
        const QString lista = Comandas::ListaIds(ids, p);
        auto rs = c_.QueryLista(QStringLiteral("SELECT * FROM Comandas WHERE IDCOMANDA IN (%1) ORDER BY IDCOMANDA").arg(lista), p);
        for (size_t i = 0; i < guardadas.size() && !rs.Eof(); ++i, rs.MoveNext()) {
            guardadas[i].second.clear();
            for (int k = 0; k < rs.FieldCount(); ++k)
                if (!DAO_Comunicaciones::EsColumnaLocal(6, rs.FieldName(k))) guardadas[i].second << rs.Campo(k);
        }
    }
    if (aLaCola && (pagadas || !DAO_Comunicaciones::ServidorCentral().isEmpty())) {
        QList<QPair<QString, QVariantList>> filas;
        for (size_t i = 0; i < guardadas.size(); ++i)
            filas.append({DAO_Comunicaciones::ServidorCentral(),
                          pagadas ? CamposLineaPendiente(columnas, guardadas[i].second, pedido[i], idtercero) : guardadas[i].second});
        DAO_Comunicaciones(c_).insertarFilas(6, QStringLiteral("A"), filas);
    }
    c_.ConfirmarVerificando(tx);
    return ids;
}

int DAO_Comandas::IdFacturaCuenta(const QString& Mesa, bool modificacion) {
    if (!modificacion) {
        auto rs = c_.Query(QStringLiteral("SELECT IDFACTURA FROM Comandas WHERE IDMESA = ? AND ESTADO = ? ORDER BY IDCOMANDA LIMIT 1"),
                           Mesa, kPendiente);
        return rs.Eof() ? 0 : static_cast<int>(rs.Entero(QStringLiteral("IDFACTURA")));
    }
    // Taking a number is one unit of its own when no caller holds one: a number read, advanced and
    // written in separate statements is lost to a kill between them, or taken twice by two stations.
    // Inside the caller's unit the caller queues the rows it changes (the payment sends every
    // row of the invoice); alone, the lines it numbers are queued here.
    if (c_.EnTransaccion()) return AsignarIdFactura(Mesa);
    UnidadDelDia unidad(c_);
    const int antes = IdFacturaCuenta(Mesa, false);
    const int numero = AsignarIdFactura(Mesa);
    if (numero != 0 && numero != antes) {
        auto lineas = c_.Query(QStringLiteral("SELECT * FROM Comandas WHERE IDMESA = ? AND ESTADO = ? ORDER BY IDCOMANDA"), Mesa,
                               kPendiente);
        DAO_Comunicaciones(c_).setRegistros(lineas, 6, QStringLiteral("A"), DAO_Comunicaciones::ServidorCentral());
    }
    unidad.confirmar();
    return numero;
}

// Inside the caller's transaction. The account's open lines are claimed before anything is read,
// so a second station waits here and then sees the number the first one wrote; an account without
// open lines (paid meanwhile) takes no number, so none is left belonging to nobody.
int DAO_Comandas::AsignarIdFactura(const QString& Mesa) {
    if (c_.Ejecutar(QStringLiteral("UPDATE Comandas SET ESTADO = ESTADO WHERE IDMESA = ? AND ESTADO = ?"), Mesa, kPendiente) <= 0)
        return 0;
    auto rs = c_.Query(QStringLiteral("SELECT IDFACTURA FROM Comandas WHERE IDMESA = ? AND ESTADO = ? ORDER BY IDCOMANDA LIMIT 1"),
                       Mesa, kPendiente);
    const int actual = rs.Eof() ? 0 : static_cast<int>(rs.Entero(QStringLiteral("IDFACTURA")));
    if (actual != 0) return actual;
    return NumerarCuenta(Mesa);
}

int DAO_Comandas::NumerarCuenta(const QString& Mesa, bool escribirEnLineas) {
    // The next counter sale's invoice number is no longer the one foreseen.
    OlvidarPrevisionMostrador();
    const int numero = getSiguienteIdFactura();
    ExigirNumeroFactura(numero);
    if (escribirEnLineas)
        c_.Encolar(QStringLiteral("UPDATE Comandas SET IDFACTURA = ? WHERE IDMESA = ? AND ESTADO = ?"), numero, Mesa, kPendiente);
    RegistrarNumeroFactura(Mesa, numero);
    return numero;
}

void DAO_Comandas::ExigirNumeroFactura(int numero) {
    // A control row that never yields a number (missing, 0, Null) is an error: asking again
    // would give the same answer.
    if (numero < 1)
        throw ErrorBD(plataforma::ErrSinRegistro,
                      QStringLiteral("El registro de control no entrega un número de factura válido"));
}

void DAO_Comandas::RegistrarNumeroFactura(const QString& Mesa, int numero) {
    RegistrarNumeroFactura(Mesa, QStringLiteral("?"), {numero});
}

void DAO_Comandas::RegistrarNumeroFactura(const QString& Mesa, const QString& numeroSql, const QVariantList& valores) {
    DAO_Correcciones::registrarNumeroSql(c_, QStringLiteral("Asignacion idFactura a la mesa  ") + Mesa,
                                         QStringLiteral("Asignacion idFactura"), QStringLiteral("Comandas"), 1, numeroSql, valores,
                                         Mesa);
}

void DAO_Comandas::RegistrarUnaLinea(const QString& Mesa, const QString& codigo, const QString& observaciones, int cantidad,
                                     const QString& Personas, const QString& mesero, bool compuesto) {
    QString d1 = observaciones.left(35), d2, d3;
    if (observaciones.size() >= 36) {
        d2 = observaciones.mid(35, 35);
        d3 = observaciones.mid(70);
    }
    if (d3.isEmpty()) d3 = Personas;
    const RegProducto prod = DAO_Productos().getProducto(codigo);
    if (prod.NombreProducto.isEmpty()) throw ErrorAviso(QStringLiteral("El producto %1 no existe: no se registró en la cuenta.").arg(codigo));
    // Without a given waiter the line is the logged-in user's.
    const QString nombre = mesero.isEmpty() ? UsuarioSesion().Nombre() : mesero;
    const QString nick = mesero.isEmpty() ? UsuarioSesion().nick : mesero;
    UnidadDelDia unidad(c_);
    c_.Ejecutar(QStringLiteral("INSERT INTO Comandas (VALOR, IDMESA, NOMBREPRODUCTO, CANTIDAD, FECHA, HORA, IDPRODUCTO, "
                               "ESTADO, MESERO, NICK, CONCEPTO, OK, DESP, DESPCOC, TDC, TDM, DETALLE, DETALLE1, DETALLE2, "
                               "NEGOCIO, TIN, IMPRCOC) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, 0, 0, ?, ?, ?, ?, ?, ?)"),
                prod.PrecioUnidad * cantidad, Mesa, prod.NombreProducto, -static_cast<double>(cantidad),
                Comandas::FechaTrabajoEstado(), Comandas::HoraTexto(), Module1::MinutosDiaServicio(), kPendiente, nombre,
                nick, kVentas, compuesto ? QStringLiteral("S") : QStringLiteral("X"),
                compuesto ? QStringLiteral("S") : QStringLiteral("Y"), d1, d2, d3, prod.Negocio, QStringLiteral("O"),
                compuesto ? QStringLiteral(" ") : QStringLiteral("S"));
    unidad.confirmar();
}

void DAO_Comandas::RegistrarProducto(const QString& Mesa, const QString& NombreProducto, const QString& observaciones,
                                     int cantidad, const QString& Personas, const QString& Mesero) {
    RegistrarUnaLinea(Mesa, NombreProducto, observaciones, cantidad, Personas, Mesero, false);
}

void DAO_Comandas::RegistrarProductoCompuesto(const QString& Mesa, const QString& NombreProducto, const QString& observaciones,
                                              int cantidad, const QString& Personas, const QString& Mesero) {
    RegistrarUnaLinea(Mesa, NombreProducto, observaciones, cantidad, Personas, Mesero, true);
}


// The next free number of a range, reserved at once: the unique key of CuentasReservadas lets
// one station only have it. After the highest used number comes the next; at the end of the
// range the lowest number no row of the day uses, and once all were used one whose account
// was settled.
int DAO_Comandas::SiguienteCuenta(int desde, int hasta) {
    // A hand-out, not a unit of the day: the number stays handed out whatever becomes of the
    // account a screen opens with it.
    const ExencionDelDia reparto(FueraDelDia::RepartoDeCuentas);
    // A number handed out apart from a counter sale's statement: the next one is no longer foreseen.
    OlvidarPrevisionMostrador();
    // The range's numbers as the hand-out writes them: of one length, their text order is their
    // order as numbers, so the engine reads the range on the reservations' index.
    const QString primero = QString::number(desde), ultimo = QString::number(hasta);
    const bool textoOrdenado = primero.size() == ultimo.size();
    const QString enRango = textoOrdenado ? kEnRangoOrdenado : QStringLiteral("1 = 1");
    QVariantList rango;
    if (textoOrdenado) rango = {static_cast<int>(primero.size()), primero, ultimo};
    // Once every number was handed out (a busy counter, most of the day) nothing below needs
    // the walk over the day's accounts.
    const QString cuentaRepartidas = QStringLiteral("SELECT COUNT(*) AS n FROM CuentasReservadas R WHERE ") + enRango;
    const long long totalRango = hasta - desde + 1;
    // The day's accounts, one per name: each found by a step on the account index past the one
    // before (NombreEnTexto), so the cost follows the number of accounts, not the lines the day
    // has grown to. It stops at once when every number was handed out, so it may leave with the
    // count.
    const bool servidor = c_.EnServidor();
    const QString quedan = textoOrdenado ? QStringLiteral(" WHERE (%1) < ?").arg(cuentaRepartidas) : QString();
    QVariantList valoresRecorrido;
    if (textoOrdenado) valoresRecorrido << rango << totalRango << rango << totalRango;
    const plataforma::Lectura recorrido{
        QStringLiteral("WITH RECURSIVE cuentas(IDMESA) AS (SELECT MIN(%1) FROM Comandas%3 UNION ALL "
                       "SELECT (SELECT MIN(%2) FROM Comandas C WHERE %2 > cuentas.IDMESA) FROM cuentas "
                       "WHERE cuentas.IDMESA IS NOT NULL) "
                       "SELECT IDMESA FROM cuentas WHERE IDMESA IS NOT NULL "
                       "UNION SELECT %1 FROM CuentasReservadas%3")
            .arg(NombreEnTexto(servidor, QLatin1String("IDMESA")), NombreEnTexto(servidor, QLatin1String("C.IDMESA")), quedan),
        valoresRecorrido};
    // A name counts by its value, whatever way it was written, when that value is in the range.
    const auto numeroDelRango = [desde, hasta](const QString& id) -> std::optional<int> {
        if (!EsNumerico(id)) return std::nullopt;
        const double v = ValorNumerico(id);
        if (!(v > desde - 1 && v < hasta + 1)) return std::nullopt;
        return static_cast<int>(v);
    };
    // A number in use or reserved elsewhere is an answer, not an error. A reservation refused
    // for another reason (a full disk, a rule of the database) would be refused for the next
    // numbers too: after a few refusals in a row the refusal itself goes to the caller, instead
    // of one try for every number of the range.
    int rechazosSeguidos = 0;
    const auto abandonar = [&rechazosSeguidos](const ErrorBD& e) {
        constexpr int kRechazosSeguidos = 3;
        return plataforma::EsConexionPerdida(e) || ++rechazosSeguidos >= kRechazosSeguidos;
    };
    // One try at a number in a savepoint of its own: true when `tomar` took it; a try that took
    // none leaves nothing behind.
    const auto intentar = [this, &rechazosSeguidos, &abandonar](const std::function<bool()>& tomar) {
        try {
            auto intento = c_.Transaccion();
            const bool tomada = tomar();
            rechazosSeguidos = 0;
            if (tomada) intento.confirmar();
            return tomada;
        } catch (const ErrorBD& e) {
            if (abandonar(e)) throw;
            return false;
        }
    };
    // Found free and reserved in one statement (ReservaDe, after the walks `pasos` when given).
    // 0 when the source gives none, the number is in use or another station reserved it first.
    const auto reservar = [this, &intentar](const QString& pasos, const QString& reserva, const QVariantList& valores) {
        int tomada = 0;
        const bool reservada = intentar([&] {
            auto rs = c_.QueryLista((pasos.isEmpty() ? QString() : QStringLiteral("WITH RECURSIVE ") + pasos + u' ') + reserva, valores);
            tomada = rs.Eof() ? 0 : static_cast<int>(rs.Entero(QStringLiteral("IDMESA")));
            return tomada > 0;
        });
        return reservada ? tomada : 0;
    };
    const auto reservarLibre = [&reservar, servidor](int k) {
        return reservar({}, ReservaDe(QStringLiteral("(SELECT CAST(? AS INTEGER) AS k)"), {}, servidor),
                        {Comandas::FechaTrabajoEstado(), k}) > 0;
    };
    // Most of the day the next number is the one after the highest in use, and that is found
    // without the walk: a plain number of the range is highest by its text (among reservations
    // and lines, each read down its index), and only the few names that are no plain number
    // (held and named accounts, numbers written oddly) are read one by one, on an index of
    // their own. The walk below is left for the end of the range.
    // Known to be all handed out today: straight to the settled numbers, without trying for a
    // new one or counting the handed out first.
    const bool recordado = RangoRepartido(desde, hasta);
    bool todasLeidas = recordado;
    if (textoOrdenado && !recordado) {
        // Most of the day the next number is the one after the highest plain number, and no odd
        // name can count above it: then it is found and reserved in one statement, the same
        // number the reads below would find.
        // On a server outside a unit another station's reservation of the same number ends at
        // once: the statement is tried again a few times, each time past it, before the reads.
        if (const auto una = ReservaDeLaSiguiente(desde, hasta)) {
            const int intentos = servidor && !c_.EnTransaccion() ? 4 : 1;
            for (int i = 0; i < intentos; ++i) {
                if (const int tomada = reservar(una->pasos, una->reserva, una->valores)) return tomada;
                // A refused reservation is no clash: the reads below pass over its number.
                if (rechazosSeguidos > 0) break;
            }
        }
        // The lines are read down the names as NombreEnTexto gives them; the reservations have
        // their own key.
        const QString texto = NombreEnTexto(servidor, QLatin1String("IDMESA"));
        const auto desdeElTope = [&](const QString& tabla, const QString& nombre, bool numeros) {
            return plataforma::Lectura{QStringLiteral("WITH RECURSIVE ") +
                                           PasosDesdeElTope(QStringLiteral("baja"), tabla, nombre, numeros, primero, ultimo) +
                                           QStringLiteral(" SELECT n AS IDMESA FROM baja WHERE n IS NOT NULL"),
                                       {}};
        };
        const plataforma::Lectura reservadaAlta = desdeElTope(QStringLiteral("CuentasReservadas"), QStringLiteral("IDMESA"), false);
        const plataforma::Lectura lineaAlta = desdeElTope(QStringLiteral("Comandas"), texto, servidor);
        const plataforma::Lectura raras{
            QStringLiteral("WITH RECURSIVE ") + PasosRaras() + QStringLiteral(" SELECT n AS IDMESA FROM raras WHERE n IS NOT NULL"), {}};
        std::optional<int> alto;
        const auto anotar = [&](Recordset rs) {
            for (; !rs.Eof(); rs.MoveNext()) {
                if (const auto k = numeroDelRango(rs.Texto(QStringLiteral("IDMESA")))) alto = std::max(alto.value_or(desde - 1), *k);
            }
        };
        // The count of numbers handed out travels with them: on a busy counter, most of the day,
        // every number was handed out and it alone decides. It is counted only once the range's
        // last number was handed out; before that not all of them can have been (-1).
        const plataforma::Lectura repartidas{
            QStringLiteral("SELECT CASE WHEN (SELECT R.IDMESA FROM CuentasReservadas R WHERE R.IDMESA >= ? AND R.IDMESA <= ? "
                           "ORDER BY R.IDMESA DESC LIMIT 1) = ? THEN (") +
                cuentaRepartidas + QStringLiteral(") ELSE -1 END AS n"),
            QVariantList{primero, ultimo, ultimo} + rango};
        {
            LecturasAnticipadas juntasAlto(c_, {repartidas, reservadaAlta, lineaAlta, raras});
            todasLeidas = c_.QueryLista(repartidas.sql, repartidas.parametros).Entero(QStringLiteral("n")) == totalRango;
            if (!todasLeidas) {
                anotar(c_.QueryLista(reservadaAlta.sql, reservadaAlta.parametros));
                anotar(c_.QueryLista(lineaAlta.sql, lineaAlta.parametros));
                anotar(c_.QueryLista(raras.sql, raras.parametros));
            }
        }
        if (!todasLeidas)
            for (int k = alto ? *alto + 1 : desde; k <= hasta; ++k)
                if (reservarLibre(k)) return k;
    }
    bool todasRepartidas = todasLeidas;
    std::optional<LecturasAnticipadas> juntas;
    if (textoOrdenado && !todasRepartidas) {
        juntas.emplace(c_, std::vector<plataforma::Lectura>{{cuentaRepartidas, rango}, recorrido});
        todasRepartidas = c_.QueryLista(cuentaRepartidas, rango).Entero(QStringLiteral("n")) == totalRango;
        if (todasRepartidas) juntas.reset();
    }
    if (todasRepartidas && !recordado) RecordarRangoRepartido(desde, hasta, true);
    std::set<int> usadas;
    if (!todasRepartidas) {
        auto rs = c_.QueryLista(recorrido.sql, recorrido.parametros);
        juntas.reset();
        for (; !rs.Eof(); rs.MoveNext()) {
            if (const auto k = numeroDelRango(rs.Texto(QStringLiteral("IDMESA")))) usadas.insert(*k);
        }
        std::vector<int> candidatas;
        const int siguiente = usadas.empty() ? desde : *usadas.rbegin() + 1;
        for (int k = siguiente; k <= hasta; ++k) candidatas.push_back(k);
        for (int k = desde; k < siguiente && k <= hasta; ++k)
            if (!usadas.count(k)) candidatas.push_back(k);
        for (int k : candidatas)
            if (reservarLibre(k)) return k;
    }
    // Every number was handed out today: a number is only the handle of an open account, so one
    // whose account was settled serves again, the longest unused first. A number with an open
    // line is held, and so is one handed out with no line written since (its account is still
    // on a screen).
    // Read from the longest unused on, first among the oldest few hand-outs (most of them are
    // settled on a busy day), then among all of them.
    constexpr long long kVentana = kVentanaToma, kPrimeras = kPrimerasToma, kTodas = 1000000000LL;
    const auto libresEntre = [&](long long ventana, long long cuantas) {
        QVariantList v{ventana};
        v << rango << kPendiente << cuantas;
        return plataforma::Lectura{QStringLiteral("SELECT R.IDMESA, R.DESDE FROM (SELECT IDMESA, DESDE FROM CuentasReservadas "
                                                  "ORDER BY DESDE LIMIT ?) R WHERE ") +
                                       CondicionLibreOtraVez(enRango) + QStringLiteral(" ORDER BY R.DESDE LIMIT ?"),
                                   v};
    };
    // On a server one statement takes it among the oldest few (the take a counter sale's lines'
    // statement makes, TomaEnUnaSentencia, alone); the reads below follow only when it found none
    // there.
    if (const auto toma = TomaEnUnaSentencia(desde, hasta))
        if (const int tomada = reservar(toma->pasos, toma->reserva, toma->valores)) return tomada;
    const plataforma::Lectura abiertasHoy{QStringLiteral("SELECT DISTINCT IDMESA FROM Comandas WHERE ESTADO = ?"), {kPendiente}};
    // The open accounts and the first few candidates leave together.
    std::optional<LecturasAnticipadas> primeras(std::in_place, c_,
                                                std::vector<plataforma::Lectura>{abiertasHoy, libresEntre(kVentana, kPrimeras)});
    struct Libre {
        long long desde;
        int numero;
        QString reservada;  // the reservation's own writing, empty when the number has none
    };
    // Takes a number that serves again; false when another station took it first.
    const auto tomarLibre = [&](const Libre& l) {
        const QString numero = QString::number(l.numero);
        // On a server the whole take is one statement, as below in three: the old hand-out goes
        // only as it was read and while the number has no open line, and the new one takes its
        // place.
        if (servidor && !l.reservada.isEmpty()) {
            return intentar([&] {
                return !c_.Query(QStringLiteral("WITH quitada AS (DELETE FROM CuentasReservadas WHERE IDMESA = ? AND "
                                                "COALESCE(DESDE, -1) = ? AND NOT EXISTS (SELECT 1 FROM Comandas WHERE IDMESA = ? "
                                                "AND ESTADO = ?) RETURNING IDMESA) INSERT INTO CuentasReservadas (IDMESA, FECHA, DESDE) "
                                                "SELECT ?, ?, (SELECT MAX(IDCOMANDA) FROM Comandas) WHERE EXISTS (SELECT 1 FROM quitada) "
                                                "ON CONFLICT DO NOTHING RETURNING IDMESA"),
                                 l.reservada, l.desde, numero, kPendiente, numero, Comandas::FechaTrabajoEstado())
                            .Eof();
            });
        }
        auto tx = c_.Transaccion();
        if (!c_.Query(QStringLiteral("SELECT IDMESA FROM Comandas WHERE IDMESA = ? AND ESTADO = ? LIMIT 1"), numero, kPendiente).Eof())
            return false;
        const bool tomada = intentar([&] {
            // The old hand-out goes only as it was read: a station that took the number meanwhile
            // has replaced it, and then nothing is removed here.
            const bool quitada =
                l.reservada.isEmpty() ||
                c_.Ejecutar(QStringLiteral("DELETE FROM CuentasReservadas WHERE IDMESA = ? AND COALESCE(DESDE, -1) = ?"),
                            l.reservada, l.desde) == 1;
            // Another station that took the number first leaves it reserved: nothing is written.
            // DESDE is the day's last line: what is written after it under the number is the new
            // account's.
            return quitada && !c_.Query(QStringLiteral("INSERT INTO CuentasReservadas (IDMESA, FECHA, DESDE) VALUES (?, ?, "
                                                       "(SELECT MAX(IDCOMANDA) FROM Comandas)) ON CONFLICT DO NOTHING RETURNING IDMESA"),
                                        numero, Comandas::FechaTrabajoEstado())
                                   .Eof();
        });
        if (tomada) tx.confirmar();
        return tomada;
    };
    // Stations at one counter read the same oldest candidates and race for them: a number lost
    // to another station is read past, never taken for the end of the range. A hand-out tried
    // once (number and the reservation it replaces) is not tried again, so the reads end.
    std::set<std::pair<int, long long>> probadas;
    for (;;) {
        std::set<int> abiertas;
        auto ab = c_.QueryLista(abiertasHoy.sql, abiertasHoy.parametros);
        for (; !ab.Eof(); ab.MoveNext()) {
            const QString id = ab.Texto(QStringLiteral("IDMESA"));
            if (EsNumerico(id)) abiertas.insert(static_cast<int>(ValorNumerico(id)));
        }
        std::vector<Libre> libres;
        const auto anotarLibre = [&](const Libre& l) {
            if (!abiertas.count(l.numero) && !probadas.count({l.numero, l.desde})) libres.push_back(l);
        };
        // First among the oldest few hand-outs, then among all of them, every candidate.
        for (const auto& [ventana, cuantas] : {std::pair{kVentana, kPrimeras}, std::pair{kTodas, kTodas}}) {
            const plataforma::Lectura candidatas = libresEntre(ventana, cuantas);
            auto rv = c_.QueryLista(candidatas.sql, candidatas.parametros);
            primeras.reset();
            for (; !rv.Eof(); rv.MoveNext()) {
                const QString id = rv.Texto(QStringLiteral("IDMESA"));
                if (const auto k = numeroDelRango(id))
                    anotarLibre({rv.Campo(QStringLiteral("DESDE")).isNull() ? -1 : rv.Entero(QStringLiteral("DESDE")), *k, id});
            }
            if (!libres.empty()) break;
        }
        // Numbers written on lines without being handed out, once their accounts are settled.
        if (!todasRepartidas) {
            std::set<int> reservadas;
            auto todas = c_.Query(QStringLiteral("SELECT IDMESA FROM CuentasReservadas"));
            for (; !todas.Eof(); todas.MoveNext()) {
                if (const auto k = numeroDelRango(todas.Texto(QStringLiteral("IDMESA")))) reservadas.insert(*k);
            }
            for (int k : usadas)
                if (!reservadas.count(k)) anotarLibre({-2, k, QString()});
        }
        if (libres.empty()) break;
        std::stable_sort(libres.begin(), libres.end(), [](const Libre& a, const Libre& b) { return a.desde < b.desde; });
        for (const Libre& l : libres) {
            probadas.insert({l.numero, l.desde});
            if (tomarLibre(l)) return l.numero;
        }
    }
    // A range remembered as handed out may have been emptied since (a closing at another
    // station): it is read again as it is.
    if (recordado) {
        RecordarRangoRepartido(desde, hasta, false);
        return SiguienteCuenta(desde, hasta);
    }
    // A refusal the cashier reads: every number of the range belongs to an open account.
    throw ErrorAviso(QStringLiteral("No quedan números de cuenta libres entre %1 y %2 hoy").arg(desde).arg(hasta));
}

namespace {

QString ClaveRangoRepartido(int desde, int hasta) { return QStringLiteral("cuentas repartidas %1-%2").arg(desde).arg(hasta); }

} // namespace

bool DAO_Comandas::RangoRepartido(int desde, int hasta) {
    const QVariant fecha = c_.Recuerdos().value(ClaveRangoRepartido(desde, hasta));
    return fecha.isValid() && fecha.toDate() == Comandas::FechaTrabajoEstado();
}

void DAO_Comandas::RecordarRangoRepartido(int desde, int hasta, bool repartido) {
    if (repartido) c_.Recuerdos().insert(ClaveRangoRepartido(desde, hasta), Comandas::FechaTrabajoEstado());
    else c_.Recuerdos().remove(ClaveRangoRepartido(desde, hasta));
}

std::optional<DAO_Comandas::ReservaEnUnaSentencia> DAO_Comandas::ReservaDeLaSiguiente(int desde, int hasta) {
    const QString primero = QString::number(desde), ultimo = QString::number(hasta);
    // Of one length, the range's numbers are in text order as in number order.
    if (primero.size() != ultimo.size()) return std::nullopt;
    // The statement's text is the same for every sale of an engine and range: made once for each,
    // as every sale asks.
    const bool servidor = c_.EnServidor();
    const auto hacer = [&primero, &ultimo](bool enServidor) {
        // The lines are walked down the names as NombreEnTexto gives them; the reservations have
        // their own key.
        const QString texto = NombreEnTexto(enServidor, QLatin1String("IDMESA"));
        // The number after the highest plain number of the range among reservations and lines, when
        // no odd name can count above it.
        ReservaEnUnaSentencia r;
        r.pasos = PasosDesdeElTope(QStringLiteral("reservadas"), QStringLiteral("CuentasReservadas"), QStringLiteral("IDMESA"), false,
                                   primero, ultimo) +
                  QStringLiteral(", ") +
                  PasosDesdeElTope(QStringLiteral("lineas"), QStringLiteral("Comandas"), texto, enServidor, primero, ultimo) +
                  QStringLiteral(", ") + PasosRaras();
        // The number after the highest; on a server the few after it as well, in order: one that
        // another station is reserving at that moment is passed over (ReservaDe).
        const QString tope = QStringLiteral("(SELECT COALESCE(MAX(CAST(t.n AS INTEGER)), ?) + 1 AS k FROM (SELECT CAST(n AS TEXT) AS n "
                                            "FROM reservadas UNION ALL SELECT CAST(n AS TEXT) FROM lineas) t WHERE LENGTH(t.n) = ? AND "
                                            "LTRIM(t.n, '0123456789') = '')");
        r.reserva = ReservaDe(enServidor ? QStringLiteral("(SELECT m.k + g.i AS k FROM %1 m CROSS JOIN generate_series(0, %2) AS g(i))")
                                               .arg(tope)
                                               .arg(kSiguientesProbadas - 1)
                                         : tope,
                              CondicionSinRarasQueCuenten(), enServidor);
        return r;
    };
    // Each thread keeps its own: a station's work may run on more than one.
    thread_local std::map<std::tuple<bool, int, int>, ReservaEnUnaSentencia> textos;
    auto hecho = textos.find({servidor, desde, hasta});
    if (hecho == textos.end()) hecho = textos.emplace(std::tuple{servidor, desde, hasta}, hacer(servidor)).first;
    ReservaEnUnaSentencia r = hecho->second;
    r.valores = {Comandas::FechaTrabajoEstado(), desde - 1, static_cast<int>(primero.size()), hasta};
    return r;
}

std::optional<DAO_Comandas::ReservaEnUnaSentencia> DAO_Comandas::ReservaDeLaPrevista(const Prevision& prevista, int hasta) {
    // The number foreseen itself, on the same terms as the walk's: no line of the day under it, no
    // odd name that may count, and the reservation's key. Nothing is walked: a number another
    // station handed out above it leaves it free all the same, and one that took it leaves
    // nothing written (the commit's condition then finds no lines).
    if (QString::number(prevista.cuenta).size() != QString::number(hasta).size()) return std::nullopt;
    static const QString pasos = PasosRaras();
    static const QString reservas[2] = {ReservaDe(QStringLiteral("(SELECT CAST(? AS INTEGER) AS k)"), CondicionSinRarasQueCuenten(), false),
                                        ReservaDe(QStringLiteral("(SELECT CAST(? AS INTEGER) AS k)"), CondicionSinRarasQueCuenten(), true)};
    ReservaEnUnaSentencia r;
    r.pasos = pasos;
    r.reserva = reservas[c_.EnServidor() ? 1 : 0];
    r.valores = {Comandas::FechaTrabajoEstado(), prevista.cuenta, hasta};
    r.prevista = prevista;
    return r;
}

QVariantList DAO_Comandas::ValoresToma(int desde, int hasta) {
    const QString primero = QString::number(desde), ultimo = QString::number(hasta);
    return {kVentanaToma, static_cast<int>(primero.size()), primero, ultimo, kPendiente, kPendiente, Comandas::FechaTrabajoEstado()};
}

std::optional<DAO_Comandas::ReservaEnUnaSentencia> DAO_Comandas::TomaEnUnaSentencia(int desde, int hasta) {
    // The same take as the hand-out's own (SiguienteCuenta), on the same terms: the lines'
    // statement then writes under the number it took, or writes nothing.
    if (!c_.EnServidor() || QString::number(desde).size() != QString::number(hasta).size()) return std::nullopt;
    static const QString pasos = PasosToma(kEnRangoOrdenado, kPrimerasToma), reserva = ReservaToma();
    ReservaEnUnaSentencia r;
    r.pasos = pasos;
    r.reserva = reserva;
    r.valores = ValoresToma(desde, hasta);
    return r;
}

namespace {

const QString kClaveVentaMostrador = QStringLiteral("última venta del mostrador");
const QString kClaveVentaSinNumero = QStringLiteral("venta del mostrador sin número");

} // namespace

int DAO_Comandas::setCuentaMostradorNueva(const std::vector<clsComandas>& pedido, std::vector<clsAcompanamientos>& Acompanamientos,
                                          int idtercero, int nPersonas, RegFactura& pago, std::vector<long long>& ids) {
    // Only a server's statements write in a WITH; there the hand-out's round trip is saved: the
    // statement reserves the next number while the range has some left, and once every number was
    // handed out today (a busy counter, most of the day) takes one that serves again, as the
    // hand-out would in a round trip of its own.
    QString mesa;
    bool escritas = false;
    if (c_.EnServidor() && !pedido.empty()) {
        std::optional<ReservaEnUnaSentencia> reserva;
        if (RangoRepartido(cuentas::kPrimerMostradorRepartido, cuentas::kUltimoMostrador)) {
            reserva = TomaEnUnaSentencia(cuentas::kPrimerMostradorRepartido, cuentas::kUltimoMostrador);
        } else {
            if (pago.CompruebaLineas)
                if (const auto prevista = PrevisionMostrador()) reserva = ReservaDeLaPrevista(*prevista, cuentas::kUltimoMostrador);
            if (!reserva) reserva = ReservaDeLaSiguiente(cuentas::kPrimerMostradorRepartido, cuentas::kUltimoMostrador);
        }
        if (reserva) {
            try {
                ids = EscribirLineas(pedido, mesa, Acompanamientos, idtercero, nPersonas, &pago, &*reserva);
            } catch (const ErrorBD& e) {
                // Nothing of it stayed; the hand-out below has its own answer to a refusal.
                if (plataforma::EsConexionPerdida(e)) throw;
                mesa.clear();
                pago.LineasPrevistas.reset();
            }
            // None when another station stored the number while this statement ran, at the
            // range's end, or when no number among the oldest few serves again: the hand-out
            // below reads the day again. A number another station is
            // still reserving was passed over, never waited for (ReservaDe).
            escritas = !mesa.isEmpty();
        }
    }
    if (!escritas) {
        mesa = QString::number(getMesaMostradorSiguiente());
        ids = EscribirLineas(pedido, mesa, Acompanamientos, idtercero, nPersonas, &pago, nullptr);
    }
    // A number taken at the commit is remembered once the payment knows it (CompletarVentaMostrador).
    if (pago.NumeroLineasEscritas.value_or(0) > 0) RecordarVentaMostrador(mesa.toInt(), *pago.NumeroLineasEscritas);
    else if (pago.NumeroLineasEscritas) c_.Recuerdos().insert(kClaveVentaSinNumero, mesa);
    return mesa.toInt();
}

std::vector<long long> DAO_Comandas::IdsDeLineas(const plataforma::FilasDiferidas& filas) {
    std::vector<long long> ids;
    const QStringList& columnas = filas.filas.columnas;
    qsizetype columna = 0;
    while (columna < columnas.size() && columnas[columna].compare(QLatin1String("IDCOMANDA"), Qt::CaseInsensitive) != 0) ++columna;
    if (!filas.llegaron || columna == columnas.size()) return ids;
    for (const auto& fila : filas.filas.filas) ids.push_back(fila[static_cast<size_t>(columna)].toLongLong());
    // One statement's ids grow in the order of its rows.
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::optional<DAO_Comandas::Prevision> DAO_Comandas::PrevisionMostrador() {
    const QVariantList v = c_.Recuerdos().value(kClaveVentaMostrador).toList();
    if (v.size() != 4 || v[0].toDate() != Comandas::FechaTrabajoEstado() || !v[3].toBool()) return std::nullopt;
    const Prevision p{v[1].toInt() + 1, v[2].toInt() + 1};
    if (p.cuenta > cuentas::kUltimoMostrador || p.numero <= 1) return std::nullopt;
    return p;
}

void DAO_Comandas::RecordarVentaMostrador(int cuenta, int numero) {
    const QDate fecha = Comandas::FechaTrabajoEstado();
    const QVariantList antes = c_.Recuerdos().value(kClaveVentaMostrador).toList();
    const bool seguidas = antes.size() == 4 && antes[0].toDate() == fecha && antes[1].toInt() + 1 == cuenta &&
                          antes[2].toInt() + 1 == numero;
    c_.Recuerdos().insert(kClaveVentaMostrador, QVariantList{fecha, cuenta, numero, seguidas});
}

void DAO_Comandas::OlvidarPrevisionMostrador() {
    c_.Recuerdos().remove(kClaveVentaMostrador);
    c_.Recuerdos().remove(kClaveVentaSinNumero);
}

void DAO_Comandas::CompletarVentaMostrador(const QString& mesa, int numero) {
    if (c_.Recuerdos().take(kClaveVentaSinNumero).toString() == mesa && numero > 0) RecordarVentaMostrador(mesa.toInt(), numero);
}

int DAO_Comandas::getMesaMostradorSiguiente() {
    return SiguienteCuenta(cuentas::kPrimerMostradorRepartido, cuentas::kUltimoMostrador);
}

int DAO_Comandas::getMesaDomicilioSiguiente() { return SiguienteCuenta(cuentas::kPrimerDomicilio, cuentas::kUltimoDomicilio); }

QStringList DAO_Comandas::getMesasEspera() {
    auto rs = c_.Query(QStringLiteral("SELECT IDMESA FROM Comandas WHERE substr(IDMESA, 1, 6) = ? GROUP BY IDMESA ORDER BY IDMESA"),
                       QStringLiteral("Espera"));
    QStringList l;
    for (; !rs.Eof(); rs.MoveNext()) l << rs.Texto(QStringLiteral("IDMESA")).mid(6);
    if (l.isEmpty()) l << QString();
    return l;
}

std::vector<clsComandas> DAO_Comandas::getPendientes(const QString& nick) {
    auto rs = nick.isEmpty()
                  ? c_.Query(QStringLiteral("SELECT * FROM Comandas WHERE ESTADO = ? ORDER BY IDCOMANDA"), kPendiente)
                  : c_.Query(QStringLiteral("SELECT * FROM Comandas WHERE ESTADO = ? AND NICK = ? ORDER BY IDCOMANDA"),
                             kPendiente, nick);
    std::vector<clsComandas> r;
    for (; !rs.Eof(); rs.MoveNext()) {
        clsComandas l;
        l.id = static_cast<int>(rs.Entero(QStringLiteral("IDCOMANDA")));
        l.NombreProducto = rs.Texto(QStringLiteral("NOMBREPRODUCTO"));
        l.idMesa = rs.Texto(QStringLiteral("IDMESA"));
        l.valor = Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
        l.desp = rs.Texto(QStringLiteral("DESP"));
        l.despCoc = rs.Texto(QStringLiteral("DESPCOC"));
        l.IdProducto = static_cast<int>(rs.Entero(QStringLiteral("IDPRODUCTO")));
        l.nick = rs.Texto(QStringLiteral("NICK"));
        l.Hora = rs.Texto(QStringLiteral("HORA"));
        l.Mesero = rs.Texto(QStringLiteral("MESERO"));
        l.cantidad = rs.Real(QStringLiteral("CANTIDAD"));
        l.Tdc = static_cast<int>(rs.Real(QStringLiteral("TDC")));
        l.Tdm = static_cast<int>(rs.Real(QStringLiteral("TDM")));
        r.push_back(std::move(l));
    }
    return r;
}

std::vector<clsComandas> DAO_Comandas::getProductosPendientesFormulacion() {
    auto rs = c_.Query(QStringLiteral("SELECT IDCOMANDA, NOMBREPRODUCTO, MESERO, HORA, CODIGOAB FROM Comandas "
                                      "WHERE ESTADOSERVER = ? ORDER BY IDCOMANDA"),
                       QStringLiteral("X"));
    std::vector<clsComandas> r;
    for (; !rs.Eof(); rs.MoveNext()) {
        clsComandas l;
        l.id = static_cast<int>(rs.Entero(QStringLiteral("IDCOMANDA")));
        l.NombreProducto = rs.Texto(QStringLiteral("NOMBREPRODUCTO"));
        l.Mesero = rs.Texto(QStringLiteral("MESERO"));
        l.Hora = rs.Texto(QStringLiteral("HORA"));
        l.CodigoAB = rs.Texto(QStringLiteral("CODIGOAB"));
        r.push_back(std::move(l));
    }
    return r;
}

// The small changes of an order's lines below are each a unit of the day of their own (or part of
// the caller's): a day closed meanwhile refuses them.
void DAO_Comandas::setDesmarcarModificacionFormula(int idcomanda) {
    UnidadDelDia unidad(c_);
    c_.Ejecutar(QStringLiteral("UPDATE Comandas SET ESTADOSERVER = ? WHERE IDCOMANDA = ?"), QString(), idcomanda);
    unidad.confirmar();
}

void DAO_Comandas::setDetalleComanda(int idcomanda, const QString& Detalle) {
    UnidadDelDia unidad(c_);
    c_.Ejecutar(QStringLiteral("UPDATE Comandas SET DETALLE = ? WHERE IDCOMANDA = ?"), Detalle.left(100), idcomanda);
    unidad.confirmar();
}

void DAO_Comandas::setDetalleDomicilio(const QString& domicilio, const QString& Detalle) {
    UnidadDelDia unidad(c_);
    // On the open account's last line: a paid account of the day under the same number keeps its own.
    c_.Ejecutar(QStringLiteral("UPDATE Comandas SET DETALLE1 = ? WHERE IDCOMANDA = (SELECT MAX(IDCOMANDA) FROM Comandas "
                              "WHERE CONCEPTO = ? AND IDMESA = ? AND ESTADO = ?)"),
               Detalle.left(49), kVentas, domicilio, kPendiente);
    unidad.confirmar();
}

void DAO_Comandas::setMedioPagoDomicilio(const QString& domicilio, const QString& medio) {
    UnidadDelDia unidad(c_);
    c_.Ejecutar(QStringLiteral("UPDATE Comandas SET MEDIOPAGO = ? WHERE CONCEPTO = ? AND IDMESA = ? AND ESTADO = ?"), medio.trimmed(),
                kVentas, domicilio, kPendiente);
    unidad.confirmar();
}

QString DAO_Comandas::getMedioPagoDomicilio(const QString& domicilio) {
    auto rs = c_.Query(QStringLiteral("SELECT MEDIOPAGO FROM Comandas WHERE CONCEPTO = ? AND IDMESA = ? AND ESTADO = ? "
                                      "AND COALESCE(MEDIOPAGO, '') <> '' ORDER BY IDCOMANDA DESC LIMIT 1"),
                       kVentas, domicilio, kPendiente);
    return rs.Eof() ? QString() : rs.Texto(QStringLiteral("MEDIOPAGO"));
}

// The details of one account: its open lines, or its invoice's. Numbers are handed out again once
// a day's range is used up, and a paid account under the same number is another account.
plataforma::Lectura Comandas::LecturaDetalleDomicilio(const QString& domicilio, int IdFactura) {
    const QString sql = QStringLiteral("SELECT DETALLE1 FROM Comandas WHERE DETALLE1 <> '' AND CONCEPTO = ? AND IDMESA = ? AND %1 "
                                       "ORDER BY IDCOMANDA");
    if (IdFactura >= 1) return {sql.arg(QStringLiteral("IDFACTURA = ?")), {kVentas, domicilio, IdFactura}};
    return {sql.arg(QStringLiteral("ESTADO = ?")), {kVentas, domicilio, kPendiente}};
}

QString Comandas::DetalleDomicilio(Recordset& rs, const std::function<bool(const Recordset&)>& filtro) {
    // The details share DETALLE1 with the line discounts: a number there is a discount, not details.
    QString t;
    if (rs.RecordCount() == 0) return t;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        if (filtro && !filtro(rs)) continue;
        const QString d = rs.Texto(QStringLiteral("DETALLE1"));
        if (d.isEmpty() || d == QStringLiteral("0") || EsNumerico(d)) continue;
        t += u' ' + d;
    }
    return t;
}

QString DAO_Comandas::getDetalleDomicilio(const QString& domicilio, int IdFactura) {
    const auto lectura = Comandas::LecturaDetalleDomicilio(domicilio, IdFactura);
    auto rs = c_.QueryLista(lectura.sql, lectura.parametros);
    return Comandas::DetalleDomicilio(rs, {});
}

int DAO_Comandas::setClienteFactura(int idtercero, int IdFactura, const QString& Mesa) {
    const QString id = QString::number(idtercero);
    if (IdFactura <= 0 && Mesa.isEmpty())
        throw plataforma::ErrorBD(plataforma::ErrSinRegistro, QStringLiteral("No se indicó la factura ni la cuenta del cliente"));
    UnidadDelDia unidad(c_);
    long long n = 0;
    if (IdFactura > 0 && Mesa.isEmpty())
        n = c_.Ejecutar(QStringLiteral("UPDATE Comandas SET TERCERO = ? WHERE IDFACTURA = ? AND NOMBREPRODUCTO <> ?"), id, IdFactura,
                        RegistroControl());
    else if (IdFactura > 0)
        n = c_.Ejecutar(QStringLiteral("UPDATE Comandas SET TERCERO = ? WHERE IDFACTURA = ? AND IDMESA = ?"), id, IdFactura, Mesa);
    else
        n = c_.Ejecutar(QStringLiteral("UPDATE Comandas SET TERCERO = ? WHERE IDMESA = ? AND ESTADO = ?"), id, Mesa, kPendiente);
    unidad.confirmar();
    return static_cast<int>(n);
}

void DAO_Comandas::setPrePagoFactura(int IdFactura, const QString& idPrePago) {
    UnidadDelDia unidad(c_);
    c_.Ejecutar(QStringLiteral("UPDATE Comandas SET DETALLE2 = ? WHERE CONCEPTO = ? AND IDFACTURA = ?"), u'P' + idPrePago, kVentas,
               IdFactura);
    unidad.confirmar();
}
