// The control row of the open orders: order-ticket and invoice counters, the second invoice
// numbering, the opening cash, the working date and the day's clearing.
#include "DAO_Comandas.h"
#include "ComunComandas.h"

#include "base/ConexionEstacion.h"
#include "base/FechaDeTrabajo.h"
#include "base/Moneda.h"
#include "base/ModuleUtilidades.h"
#include "base/Reloj.h"
#include "base/TipoCuenta.h"
#include "base/UnidadDelDia.h"
#include "base/clsConnAdmin.h"
#include "platform/ErrorBD.h"

#include <QDeadlineTimer>
#include <QLocale>

DAO_Comandas::DAO_Comandas() : c_(ConexionBD()) {}
DAO_Comandas::DAO_Comandas(clsConnAdmin& conexion) : c_(conexion) {}

bool EsNumerico(const QString& texto) {
    bool ok = false;
    QLocale::c().toDouble(texto.trimmed(), &ok);
    return ok;
}

double ValorNumerico(const QString& texto) {
    bool ok = false;
    const double v = QLocale::c().toDouble(texto.trimmed(), &ok);
    return ok ? v : 0.0;
}

QTime LeerHora(const QString& texto) {
    const QString t = texto.trimmed();
    // The hours the program writes ("HH:mm:ss", "H:mm") are read by hand: every bill reads a few,
    // and the general parser cost more than the rest of the bill's decoding.
    const auto cifras = [&t](qsizetype desde, qsizetype n) {
        int v = 0;
        for (qsizetype i = desde; i < desde + n; ++i) {
            if (t[i] < u'0' || t[i] > u'9') return -1;
            v = v * 10 + (t[i].unicode() - u'0');
        }
        return v;
    };
    const qsizetype dos = t.indexOf(u':');
    if (dos == 1 || dos == 2) {
        const bool conSegundos = t.size() == dos + 6 && t[dos + 3] == u':';
        if (conSegundos || t.size() == dos + 3) {
            const int hora = cifras(0, dos), minuto = cifras(dos + 1, 2), segundo = conSegundos ? cifras(dos + 4, 2) : 0;
            if (hora >= 0 && hora < 24 && minuto >= 0 && minuto < 60 && segundo >= 0 && segundo < 60)
                return QTime(hora, minuto, segundo);
        }
    }
    QTime h = QTime::fromString(t, QStringLiteral("H:mm:ss"));
    if (!h.isValid()) h = QTime::fromString(t, QStringLiteral("H:mm"));
    return h;
}

namespace Comandas {

QString TextoNumero(Moneda m) {
    QString t = QLocale::c().toString(m.aDouble(), 'f', 4);
    while (t.contains(u'.') && (t.endsWith(u'0') || t.endsWith(u'.'))) t.chop(1);
    return t;
}

QString HoraTexto() { return Reloj::HoraActual().toString(QStringLiteral("HH:mm:ss")); }

QDate FechaTrabajoEstado() { return ::FechaTrabajoEstado(); }

QString ListaIds(const std::vector<long long>& ids, QVariantList& p) {
    QString lista;
    for (long long id : ids) {
        lista += lista.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
        p << id;
    }
    return lista;
}

} // namespace Comandas

// Read and advance in one statement: two stations can never read the same value, whatever
// their transactions do, and the engine's write lock orders them.
int DAO_Comandas::consecutivo() {
    // A ticket number of the day: refused on a day another station closed, and given back with
    // the unit it was taken in.
    UnidadDelDia unidad(c_);
    auto rs = c_.Query(QStringLiteral("UPDATE Comandas SET CANTIDAD = CANTIDAD + 1 WHERE NOMBREPRODUCTO = %1 RETURNING CANTIDAD")
                           .arg(RegistroControlSql()));
    if (rs.Eof()) throw plataforma::ErrorBD(plataforma::ErrSinRegistro, QStringLiteral("Falta el registro de control de Comandas"));
    const int numero = static_cast<int>(rs.Entero(QStringLiteral("CANTIDAD"))) - 1;
    unidad.confirmar();
    return numero;
}

void DAO_Comandas::ReiniciarConsecutivo() {
    c_.Ejecutar(QStringLiteral("UPDATE Comandas SET CANTIDAD = 1 WHERE NOMBREPRODUCTO = ?"), RegistroControl());
}

namespace {

// The counter is advanced only when above 0.
const QString& AvanzarContadorFacturas() {
    static const QString sql = QStringLiteral("UPDATE Comandas SET IDFACTURA = CASE WHEN IDFACTURA > 0 THEN IDFACTURA + 1 "
                                              "ELSE IDFACTURA END WHERE NOMBREPRODUCTO = %1")
                                   .arg(DAO_Comandas::RegistroControlSql());
    return sql;
}
// The number taken, read from the counter after its advance: one below it when above 0, else
// the counter as it is.
constexpr auto kNumeroTomadoDelContador = "CASE WHEN IDFACTURA > 0 THEN IDFACTURA - 1 ELSE IDFACTURA END";

} // namespace

int DAO_Comandas::getSiguienteIdFactura() {
    // An invoice number belongs to the day's sales: refused on a closed day, and given back with
    // the unit it was taken in.
    UnidadDelDia unidad(c_);
    auto rs = c_.Query(QStringLiteral("%1 RETURNING %2 AS IDFACTURA").arg(AvanzarContadorFacturas(), QLatin1String(kNumeroTomadoDelContador)));
    const int numero = rs.Eof() || rs.EsNulo(QStringLiteral("IDFACTURA")) ? -1 : static_cast<int>(rs.Entero(QStringLiteral("IDFACTURA")));
    unidad.confirmar();
    return numero;
}

QString DAO_Comandas::TomarIdFacturaEnLaSiguiente() {
    // Nobody waits for the advance's answer: it leaves with the statement that reads the number.
    c_.Encolar(AvanzarContadorFacturas());
    return QStringLiteral("(SELECT MIN(%1) FROM Comandas WHERE NOMBREPRODUCTO = %2)")
        .arg(QLatin1String(kNumeroTomadoDelContador), RegistroControlSql());
}

QString DAO_Comandas::NumeroDeLineaSql(long long idComanda, QVariantList& parametros) {
    parametros << idComanda;
    return QStringLiteral("(SELECT IDFACTURA FROM Comandas WHERE IDCOMANDA = ?)");
}

QString DAO_Comandas::TomarIdFacturaEnLineas(const std::vector<long long>& ids, QVariantList& parametros) {
    // The advance hands its number straight to the lines; the statements after read it from the
    // first line by its key, never from the counter's row again. The control row it locks holds
    // the database's day as well, as the last closing left it: a day another station closed
    // leaves the lines without a number (0), which the commit refuses, and the day is not read
    // again while the counter is held.
    // Inside a unit that answers for the day (the closing's hold, which moved it) the day is not
    // asked again.
    const bool diaRespondido = UnidadDelDia::DiaRespondido(c_);
    QVariantList v;
    if (!diaRespondido) v << Comandas::FechaTrabajoEstado();
    const QString lista = Comandas::ListaIds(ids, v);
    const QString numero = diaRespondido ? QString::fromLatin1(kNumeroTomadoDelContador)
                                         : QStringLiteral("CASE WHEN FECHA > ? THEN 0 ELSE %1 END").arg(QLatin1String(kNumeroTomadoDelContador));
    c_.motor().encolar(QStringLiteral("WITH contador AS (%1 RETURNING IDFACTURA, FECHA) UPDATE Comandas SET IDFACTURA = "
                                      "(SELECT MIN(%2) FROM contador) WHERE IDCOMANDA IN (%3)")
                           .arg(AvanzarContadorFacturas(), numero, lista),
                       v);
    return NumeroDeLineaSql(ids.front(), parametros);
}

int DAO_Comandas::NumeroDeLinea(long long idComanda) {
    const QString sql = QStringLiteral("SELECT IDFACTURA FROM Comandas WHERE IDCOMANDA = ?");
    // Asked after a commit whose reply was lost: the station's own connection may be gone still,
    // so a lost one asks again on a connection made for it, within a deadline.
    plataforma::ResultadoConsulta r;
    try {
        auto rs = c_.Query(sql, idComanda);
        return rs.Eof() ? 0 : static_cast<int>(rs.Entero(QStringLiteral("IDFACTURA")));
    } catch (const plataforma::ErrorBD& e) {
        if (!plataforma::EsConexionPerdida(e)) throw;
    }
    // Every try within what the engine's bound of the sale left: the sale speaks within it.
    const QDeadlineTimer plazo(c_.motor().restoDelPlazo());
    for (int intento = 1;; ++intento) {
        try {
            r = c_.motor().consultarConPlazo(sql, {idComanda}, static_cast<int>(plazo.remainingTime()));
            break;
        } catch (const plataforma::ErrorBD& e) {
            if (!plataforma::EsConexionPerdida(e) || intento == 3 || plazo.hasExpired()) throw;
        }
    }
    return r.filas.empty() ? 0 : r.filas.front().front().toInt();
}

QString DAO_Comandas::TomarIdFacturaTrasLaReserva(QString& cte) {
    // The reservation is read first, so the counter's row is locked only once a number is held:
    // two stations never hold one each of what the other waits for.
    cte = QStringLiteral("contador AS (%1 AND EXISTS (SELECT 1 FROM reserva) RETURNING IDFACTURA)").arg(AvanzarContadorFacturas());
    return QStringLiteral("(SELECT MIN(%1) FROM contador)").arg(QLatin1String(kNumeroTomadoDelContador));
}

int DAO_Comandas::getIdFacturaActual() {
    auto rs = c_.Query(QStringLiteral("SELECT IDFACTURA FROM Comandas WHERE NOMBREPRODUCTO = ?"), RegistroControl());
    if (rs.Eof() || rs.EsNulo(QStringLiteral("IDFACTURA"))) return 1;
    return static_cast<int>(rs.Entero(QStringLiteral("IDFACTURA")));
}

double DAO_Comandas::getFacturaInicial() {
    auto rs = c_.Query(QStringLiteral("SELECT IDPRODUCTO FROM Comandas WHERE NOMBREPRODUCTO = ?"), RegistroControl());
    if (rs.Eof()) return 0;
    return rs.Real(QStringLiteral("IDPRODUCTO"));
}

double DAO_Comandas::getFacturaUltima() {
    auto rs = c_.Query(QStringLiteral("SELECT MAX(IDFACTURA) AS id FROM Comandas WHERE NOMBREPRODUCTO <> ?"), RegistroControl());
    double v = 0;
    if (!rs.Eof()) v = rs.EsNulo(QStringLiteral("id")) ? 1 : rs.Real(QStringLiteral("id"));
    if (v == 0) v = getFacturaInicial();
    return v;
}

std::array<int, 2> DAO_Comandas::LimiteFacturas() {
    auto rs = c_.Query(QStringLiteral("SELECT IDFACTURA, IDPRODUCTO FROM Comandas WHERE NOMBREPRODUCTO = ?"), RegistroControl());
    if (rs.Eof()) return {0, 0};
    return {static_cast<int>(rs.Entero(QStringLiteral("IDFACTURA"))), static_cast<int>(rs.Entero(QStringLiteral("IDPRODUCTO")))};
}

// One transaction: the invoice's rows are locked first, so two stations printing the same
// invoice give it one number, and the counter advances only for an invoice that has rows
// without a number.
int DAO_Comandas::SetIdComandServer(int IdFactura) {
    UnidadDelDia unidad(c_);
    c_.Ejecutar(QStringLiteral("UPDATE Comandas SET IDCOMANDSERVER = IDCOMANDSERVER WHERE IDFACTURA = ? AND NOMBREPRODUCTO <> ?"),
                IdFactura, RegistroControl());
    auto rs = c_.Query(QStringLiteral("SELECT IDCOMANDSERVER FROM Comandas WHERE IDFACTURA = ? AND NOMBREPRODUCTO <> ? "
                                      "ORDER BY IDCOMANDA LIMIT 1"),
                       IdFactura, RegistroControl());
    if (rs.Eof()) return 0;
    const int actual = static_cast<int>(rs.Entero(QStringLiteral("IDCOMANDSERVER")));
    if (actual != 0) return actual;
    auto ctl = c_.Query(QStringLiteral("UPDATE Comandas SET IDCOMANDSERVER = COALESCE(IDCOMANDSERVER, 1) + 1 "
                                       "WHERE NOMBREPRODUCTO = ? RETURNING IDCOMANDSERVER"),
                        RegistroControl());
    if (ctl.Eof()) throw plataforma::ErrorBD(plataforma::ErrSinRegistro, QStringLiteral("Falta el registro de control de Comandas"));
    const int b = static_cast<int>(ctl.Entero(QStringLiteral("IDCOMANDSERVER"))) - 1;
    c_.Ejecutar(QStringLiteral("UPDATE Comandas SET IDCOMANDSERVER = ? WHERE IDFACTURA = ? AND NOMBREPRODUCTO <> ?"), b,
                IdFactura, RegistroControl());
    unidad.confirmar();
    return b;
}

int DAO_Comandas::getIdComandServer(int IdFactura) {
    auto rs = c_.Query(QStringLiteral("SELECT IDCOMANDSERVER FROM Comandas WHERE IDFACTURA = ? AND NOMBREPRODUCTO <> ? "
                                      "ORDER BY IDCOMANDA LIMIT 1"),
                       IdFactura, RegistroControl());
    if (!rs.Eof() && rs.Entero(QStringLiteral("IDCOMANDSERVER")) != 0)
        return static_cast<int>(rs.Entero(QStringLiteral("IDCOMANDSERVER")));
    auto ctl = c_.Query(QStringLiteral("SELECT IDCOMANDSERVER FROM Comandas WHERE NOMBREPRODUCTO = ?"), RegistroControl());
    const int b = (ctl.Eof() || ctl.EsNulo(QStringLiteral("IDCOMANDSERVER"))) ? 1 : static_cast<int>(ctl.Entero(QStringLiteral("IDCOMANDSERVER")));
    return b + 1;
}

plataforma::Lectura DAO_Comandas::LecturaSaldoInicial() {
    return {QStringLiteral("SELECT VALOR FROM Comandas WHERE NOMBREPRODUCTO = ?"), {RegistroControl()}};
}

Moneda DAO_Comandas::saldoInicial() {
    const plataforma::Lectura lectura = LecturaSaldoInicial();
    auto rs = c_.QueryLista(lectura.sql, lectura.parametros);
    if (rs.Eof()) return {};
    return Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
}

void DAO_Comandas::CambiarSaldoInicial(Moneda saldo) {
    // The till's opening cash is money of the day.
    UnidadDelDia unidad(c_);
    c_.Ejecutar(QStringLiteral("UPDATE Comandas SET VALOR = ? WHERE NOMBREPRODUCTO = ?"), saldo, RegistroControl());
    unidad.confirmar();
}

QDate DAO_Comandas::fechaTrabajo() {
    auto rs = c_.Query(QStringLiteral("SELECT FECHA FROM Comandas WHERE NOMBREPRODUCTO = ?"), RegistroControl());
    if (rs.Eof()) return {};
    return rs.Fecha(QStringLiteral("FECHA"));
}

// The reserved counter and delivery numbers belong to the day too, not to its shift.
void DAO_Comandas::InicializarTabla(bool finDelDia) {
    auto tx = c_.Transaccion();
    // The predicate of the archive copy: a row without a name was copied, so it goes too (kept,
    // it would be copied again by the next closing).
    c_.Ejecutar(QStringLiteral("DELETE FROM Comandas WHERE COALESCE(NOMBREPRODUCTO, '') <> ?"), RegistroControl());
    if (finDelDia) c_.Ejecutar(QStringLiteral("DELETE FROM CuentasReservadas"));
    tx.confirmar();
    RecordarRangoRepartido(cuentas::kPrimerMostradorRepartido, cuentas::kUltimoMostrador, false);
    RecordarRangoRepartido(cuentas::kPrimerDomicilio, cuentas::kUltimoDomicilio, false);
    OlvidarPrevisionMostrador();
}

void DAO_Comandas::BloquearCuentas(QStringList cuentas) {
    // Always in the same order, so two units that lock two accounts never wait on each other.
    for (QString& c : cuentas) c = c.toUpper();
    cuentas.sort();
    cuentas.removeDuplicates();
    for (const QString& c : std::as_const(cuentas)) c_.motor().bloquearClave(QStringLiteral("cuenta:") + c);
}

// The day's check is the one every writer of the day takes (UnidadDelDia).
plataforma::Lectura DAO_Comandas::LecturaDiaPosterior() { return UnidadDelDia::LecturaDiaPosterior(); }

std::shared_ptr<plataforma::FilasDiferidas> DAO_Comandas::DiaPosterior() { return UnidadDelDia::DiaPosterior(c_); }

void DAO_Comandas::ExigirDiaAbierto(const plataforma::FilasDiferidas& diaPosterior) {
    UnidadDelDia::ExigirDiaAbierto(c_, diaPosterior);
}

void DAO_Comandas::ExigirDiaAbierto() { UnidadDelDia::ExigirDiaAbierto(c_); }

void DAO_Comandas::DiaCerrado(const QDate& abierto) { UnidadDelDia::DiaCerrado(abierto); }
