// PostgreSQL engine over libpq. Values travel as bound parameters; text parameters go untyped
// so they take the type of what they meet (a citext column compares without case). Text
// columns are citext with the ICU root collation: `=`, LIKE, GROUP BY and ORDER BY ignore
// letter case, accents still count, as the ESP collation of the embedded engine does.
#include "MotorPostgres.h"
#include "ErrorBD.h"
#include "PorTexto.h"
#include "LecturaVigilada.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QUrl>
#include <libpq-fe.h>
#include <poll.h>
#include <sys/socket.h>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>

namespace plataforma {

namespace {

// Error numbers as the embedded engine gives them, so callers treat both engines alike.
constexpr int kErrGeneral = 1;      // SQLITE_ERROR
constexpr int kErrOcupado = ErrOcupada;  // lock or serialization conflict
constexpr int kErrEntradaSalida = ErrConexionPerdida;  // the server cannot be reached
constexpr int kErrRestriccion = ErrRestriccion;

// Connection settings a station needs on a network, given before the URI's own so that a URI
// may still set them: an idle connection to a dead server is noticed by the system. No wait
// rests on them (nor on a connect timeout: every connection is made without blocking, within
// the action's bound), so they add nothing to an action's.
constexpr const char* kAjustesConexion[][2] = {
    {"keepalives", "1"}, {"keepalives_idle", "30"}, {"keepalives_interval", "10"}, {"keepalives_count", "3"},
};

// A row another station keeps locked fails as busy after the wait the embedded engine gives.
const char* OpcionesServidor() {
    static const QByteArray opciones = "-c lock_timeout=" + QByteArray::number(kEsperaBloqueoMs);
    return opciones.constData();
}

// Type oids of the built-in types a result column may have.
constexpr Oid kOidBool = 16, kOidBytea = 17, kOidInt8 = 20, kOidInt2 = 21, kOidInt4 = 23, kOidOid = 26,
              kOidFloat4 = 700, kOidFloat8 = 701, kOidNumeric = 1700;

qint64 Ahora() { return QDateTime::currentMSecsSinceEpoch(); }

// Makes a connection without blocking, by `fin` (ms since the epoch): a server that accepts it and
// never answers costs the deadline, not the system's TCP timeouts. Null when none was made, with
// libpq's reason, or nothing when the deadline passed.
pg_conn* ConectarHasta(const std::vector<const char*>& claves, const std::vector<const char*>& valores, qint64 fin,
                       QString& motivo) {
    pg_conn* c = PQconnectStartParams(claves.data(), valores.data(), 1);
    if (!c) {
        motivo = QStringLiteral("sin memoria");
        return nullptr;
    }
    const auto fallar = [&](const QString& por) {
        motivo = por;
        PQfinish(c);
        return nullptr;
    };
    for (PostgresPollingStatusType paso = PGRES_POLLING_WRITING;;) {
        if (PQstatus(c) == CONNECTION_BAD || paso == PGRES_POLLING_FAILED) return fallar(QString::fromUtf8(PQerrorMessage(c)).trimmed());
        if (paso == PGRES_POLLING_OK) return c;
        const qint64 resta = fin - Ahora();
        if (resta <= 0) return fallar({});
        pollfd p{PQsocket(c), static_cast<short>(paso == PGRES_POLLING_READING ? POLLIN : POLLOUT), 0};
        const int k = poll(&p, 1, static_cast<int>(std::min<qint64>(resta, std::numeric_limits<int>::max())));
        if (k < 0 && errno != EINTR) return fallar(QString::fromLocal8Bit(std::strerror(errno)));
        if (k > 0) paso = PQconnectPoll(c);
    }
}

struct Resultado {
    PGresult* r = nullptr;
    explicit Resultado(PGresult* p) : r(p) {}
    ~Resultado() { PQclear(r); }
    Resultado(const Resultado&) = delete;
    Resultado& operator=(const Resultado&) = delete;
};

} // namespace

int NumeroErrorServidor(const QString& estado, const QString& mensaje, const QString& detalle) {
    // A full disk is told by its own state where the server knows it, and otherwise only in
    // the words of the system's error (a write of the journal, of a transaction's status, of a
    // temporary file), in the server's language: English or Spanish.
    static const QRegularExpression sinEspacio(QStringLiteral("No space left on device|No queda espacio en el dispositivo|"
                                                              "could not extend file|no se pudo extender el archivo"),
                                               QRegularExpression::CaseInsensitiveOption);
    if (estado == QLatin1String("53100") || sinEspacio.match(mensaje).hasMatch() || sinEspacio.match(detalle).hasMatch())
        return ErrDiscoLleno;
    if (estado.startsWith(QLatin1String("23"))) return kErrRestriccion;
    if (estado.startsWith(QLatin1String("40")) || estado == QLatin1String("55P03")) return kErrOcupado;
    if (estado.startsWith(QLatin1String("08")) || estado.startsWith(QLatin1String("57P"))) return kErrEntradaSalida;
    return kErrGeneral;
}

namespace {

bool DiscoLlenoEn(const PGresult* r) {
    if (!r) return false;
    const auto campo = [r](int c) { return QString::fromUtf8(PQresultErrorField(r, c)); };
    return NumeroErrorServidor(campo(PG_DIAG_SQLSTATE), campo(PG_DIAG_MESSAGE_PRIMARY), campo(PG_DIAG_MESSAGE_DETAIL)) == ErrDiscoLleno;
}

// A connection that answers statements: open, and out of pipeline mode. One the server ended
// while a pipeline was under way can stay in it with results never to come ("cannot exit
// pipeline mode with uncollected results"), refusing every later statement: it is as gone as a
// closed one, and is made again rather than used.
bool ConexionViva(pg_conn* con) { return PQstatus(con) == CONNECTION_OK && PQpipelineStatus(con) == PQ_PIPELINE_OFF; }

} // namespace

ErrorBD ErrorDelServidor(pg_conn* con, const PGresult* r, const QString& sql) {
    const char* estado = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    const char* primario = r ? PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    const char* detalle = r ? PQresultErrorField(r, PG_DIAG_MESSAGE_DETAIL) : nullptr;
    QString msg = QString::fromUtf8(primario ? primario : r ? PQresultErrorMessage(r) : "").trimmed();
    if (msg.isEmpty()) msg = QString::fromUtf8(PQerrorMessage(con)).trimmed();
    // A result libpq made itself may carry no words at all (a statement skipped because an
    // earlier one of the same round trip failed): the user is still told what happened.
    if (msg.isEmpty()) {
        const ExecStatusType tipo = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
        msg = tipo == PGRES_PIPELINE_ABORTED
                  ? QStringLiteral("La sentencia no se ejecutó porque falló otra anterior del mismo envío al servidor.")
                  : QStringLiteral("El servidor de base de datos no dio la causa del error (%1).")
                        .arg(QString::fromUtf8(r ? PQresStatus(tipo) : "sin respuesta"));
    }
    int numero = NumeroErrorServidor(QString::fromUtf8(estado), msg, QString::fromUtf8(detalle));
    // No answer at all, or the server's farewell read before libpq marked the connection bad
    // ("FATAL: terminating connection ..."): the connection is gone, whatever its status says yet.
    if (!estado && numero != ErrDiscoLleno && (!r || !ConexionViva(con) || msg.startsWith(QLatin1String("FATAL"))))
        numero = kErrEntradaSalida;
    return ErrorBD(numero, msg, sql);
}

namespace {

[[noreturn]] void Fallar(pg_conn* con, const PGresult* r, const QString& sql) { throw ErrorDelServidor(con, r, sql); }

// An answer that speaks of the connection rather than of the statement: the link failed (class
// 08) or the server is ending the session (an administrator's or a shutdown's 57P01, a crash's
// 57P02, one refused while starting 57P03). Of a COMMIT it says nothing of the outcome: a server
// stopping fast may have kept the unit before it said goodbye.
bool ErrorDeConexion(const PGresult* r) {
    const char* estado = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    if (!estado) return false;
    return qstrncmp(estado, "08", 2) == 0 || qstrcmp(estado, "57P01") == 0 || qstrcmp(estado, "57P02") == 0 ||
           qstrcmp(estado, "57P03") == 0;
}

// A failure that only follows from an earlier one of the same transaction: a statement the server
// skipped in the pipeline, one refused because the transaction is aborted, or the undoing of a
// savepoint that never came to be because the statements before it failed.
bool SigueAOtroFallo(const PGresult* r) {
    if (r && PQresultStatus(r) == PGRES_PIPELINE_ABORTED) return true;
    const char* estado = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    return estado && (qstrcmp(estado, "25P02") == 0 || qstrcmp(estado, "3B001") == 0);
}

// A real as the server writes it (a real column's or a numeric's). It writes the values no figure
// should hold by name; read as 0 they would pass for a real amount, where the embedded engine
// hands them over as they are.
double RealDelServidor(const char* p, int n) {
    const QByteArray t = QByteArray::fromRawData(p, n);
    if (t == "Infinity") return std::numeric_limits<double>::infinity();
    if (t == "-Infinity") return -std::numeric_limits<double>::infinity();
    if (t == "NaN") return std::numeric_limits<double>::quiet_NaN();
    // The server writes a real's shortest exact digits and a numeric's plain ones, both of which
    // the standard reading takes whole, correctly rounded, without a copy: a day's reads hold
    // thousands. Anything else it cannot take whole goes through the general reading as before.
    double v = 0;
    const auto [fin, ec] = std::from_chars(p, p + n, v);
    if (fin == p + n) {
        if (ec == std::errc()) return v;
        // A numeric may hold hundreds of digits, beyond any real: a figure too large reads as an
        // infinity, refused as the named one is, never as 0; one too small as the 0 it rounds to.
        if (ec == std::errc::result_out_of_range) {
            const char* e = std::find_if(p, fin, [](char ch) { return ch == 'e' || ch == 'E'; });
            const char* d = p + (n > 0 && (p[0] == '-' || p[0] == '+') ? 1 : 0);
            while (d < e && *d == '0') ++d;
            const bool grande = e != fin ? e + 1 < fin && e[1] != '-' : d < e && *d != '.';
            const double signo = p[0] == '-' ? -1.0 : 1.0;
            return grande ? signo * std::numeric_limits<double>::infinity() : signo * 0.0;
        }
    }
    return t.toDouble();
}

// Adds a value to its row, typed by its column's type `tipo`, made in its place. Whole numbers
// are read straight from the server's digits; digits that are no whole number of 64 bits go
// through the general reading.
void AnadirValor(Fila& destino, const PGresult* r, int fila, int col, Oid tipo) {
    if (PQgetisnull(r, fila, col)) { destino.emplace_back(); return; }
    const char* p = PQgetvalue(r, fila, col);
    const int n = PQgetlength(r, fila, col);
    const auto entero = [p, n](qlonglong& v) {
        const auto [fin, ec] = std::from_chars(p, p + n, v);
        return ec == std::errc() && fin == p + n;
    };
    switch (tipo) {
    case kOidInt2: case kOidInt4: case kOidInt8: case kOidOid: {
        qlonglong v = 0;
        if (!entero(v)) v = QByteArray::fromRawData(p, n).toLongLong();
        destino.emplace_back(v);
        return;
    }
    case kOidFloat4: case kOidFloat8: destino.emplace_back(RealDelServidor(p, n)); return;
    case kOidNumeric: {
        // SUM of integers is numeric here and an integer in the embedded engine.
        qlonglong v = 0;
        if (entero(v)) destino.emplace_back(v);
        else destino.emplace_back(RealDelServidor(p, n));
        return;
    }
    case kOidBool: destino.emplace_back(static_cast<qlonglong>(p[0] == 't' ? 1 : 0)); return;
    case kOidBytea: {
        size_t largo = 0;
        unsigned char* b = PQunescapeBytea(reinterpret_cast<const unsigned char*>(p), &largo);
        destino.emplace_back(QByteArray(reinterpret_cast<const char*>(b), static_cast<qsizetype>(largo)));
        PQfreemem(b);
        return;
    }
    default: destino.emplace_back(QString::fromUtf8(p, n)); return;
    }
}

// What the engine asks of a statement's text, worked out once per text (PorTexto).
struct Forma {
    bool lectura = false;            // a SELECT that moves no sequence
    bool lecturaSinCambios = false;  // that, or a WITH query that changes no row
    bool cambiaEsquema = false;      // CREATE, ALTER or DROP
    bool preparable = false;         // a plain query or action, prepared once per connection
    // The result takes its columns from the table (`*`, `t.*`, RETURNING *): once another
    // station adds a column, its prepared form fails with "cached plan must not change result
    // type". A product `a * b` counts too; that only costs a savepoint.
    bool columnasDeLaTabla = false;
    QString tablaInsertada;          // INSERT INTO <table> (<columns>): the table as written
    QString columnasInsertadas;      // and the text of its column list
};

Forma FormaNueva(const QString& sql) {
    static const QRegularExpression select(QStringLiteral(R"(^\s*select\b)"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression secuencia(QStringLiteral(R"(nextval|setval)"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression con(QStringLiteral(R"(^\s*with\b)"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression cambio(QStringLiteral(R"(\b(insert|update|delete|nextval|setval)\b)"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression esquema(QStringLiteral(R"(^\s*(drop|alter|create)\b)"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression preparable(QStringLiteral(R"(^\s*(select|insert|update|delete|with)\b)"),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression cuenta(QStringLiteral(R"(count\s*\(\s*\*\s*\))"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression insercion(QStringLiteral(R"(^\s*insert\s+into\s+("[^"]+"|[A-Za-z_][A-Za-z0-9_]*)\s*\(([^)]*)\))"),
                                              QRegularExpression::CaseInsensitiveOption);
    Forma f;
    f.lectura = select.match(sql).hasMatch() && !secuencia.match(sql).hasMatch();
    f.lecturaSinCambios = f.lectura || (con.match(sql).hasMatch() && !cambio.match(sql).hasMatch());
    f.cambiaEsquema = esquema.match(sql).hasMatch();
    f.preparable = preparable.match(sql).hasMatch();
    f.columnasDeLaTabla = sql.contains(u'*') && QString(sql).remove(cuenta).contains(u'*');
    if (const auto m = insercion.match(sql); m.hasMatch()) {
        f.tablaInsertada = m.captured(1);
        f.columnasInsertadas = m.captured(2);
    }
    return f;
}

Forma FormaDe(const QString& sql) { return PorTexto<FormaNueva>(sql); }

bool EsLectura(const QString& sql) { return FormaDe(sql).lectura; }

} // namespace

bool LeeSinCambiar(const QString& sql) { return FormaDe(sql).lecturaSinCambios; }

bool EsUriPostgres(const QString& ruta) {
    const QString r = ruta.trimmed();
    return r.startsWith(QStringLiteral("postgresql://"), Qt::CaseInsensitive) ||
           r.startsWith(QStringLiteral("postgres://"), Qt::CaseInsensitive);
}

QString TraducirParametros(const QString& sql, int* cuenta) {
    QString r;
    r.reserve(sql.size() + 16);
    int n = 0;
    const qsizetype largo = sql.size();
    for (qsizetype i = 0; i < largo; ++i) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            // Quoted text or identifier; a doubled quote inside closes and reopens it.
            const qsizetype fin = sql.indexOf(c, i + 1);
            const qsizetype hasta = fin < 0 ? largo - 1 : fin;
            r += QStringView(sql).mid(i, hasta - i + 1);
            i = hasta;
        } else if (c == u'-' && i + 1 < largo && sql[i + 1] == u'-') {
            const qsizetype fin = sql.indexOf(u'\n', i);
            const qsizetype hasta = fin < 0 ? largo - 1 : fin;
            r += QStringView(sql).mid(i, hasta - i + 1);
            i = hasta;
        } else if (c == u'/' && i + 1 < largo && sql[i + 1] == u'*') {
            const qsizetype fin = sql.indexOf(QStringLiteral("*/"), i + 2);
            const qsizetype hasta = fin < 0 ? largo - 1 : fin + 1;
            r += QStringView(sql).mid(i, hasta - i + 1);
            i = hasta;
        } else if (c == u'?') {
            r += u'$' + QString::number(++n);
        } else {
            r += c;
        }
    }
    if (cuenta) *cuenta = n;
    return r;
}

namespace {
// The key of a URI's user part as written, up to the last "@" before the host: an unencoded key
// may itself hold "@" or "/". A URI whose query holds an "@" (?user=x@y) has no key there.
const QRegularExpression& ClaveUsuario() {
    static const QRegularExpression r(QStringLiteral(R"(^(\s*[A-Za-z]+://[^:@/?#]*:)(.*)(@[^@]*)$)"));
    return r;
}
bool ClaveEscrita(const QRegularExpressionMatch& m) {
    return m.hasMatch() && !QRegularExpression(QStringLiteral(R"(\?[^@]*=)")).match(m.captured(2)).hasMatch();
}
} // namespace

QString UriConClaveCodificada(const QString& uri) {
    const auto m = ClaveUsuario().match(uri);
    if (!ClaveEscrita(m)) return uri;
    const QByteArray clave = m.captured(2).toUtf8();
    QByteArray codificada;
    const auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    for (qsizetype i = 0; i < clave.size(); ++i) {
        const char c = clave[i];
        // An escape already there stays one; anything else but the unreserved characters is escaped.
        if (c == '%' && i + 2 < clave.size() && hex(clave[i + 1]) && hex(clave[i + 2])) codificada += c;
        else if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_' || c == '~') codificada += c;
        else codificada += '%' + QByteArray::number(static_cast<unsigned char>(c), 16).rightJustified(2, '0').toUpper();
    }
    return m.captured(1) + QString::fromUtf8(codificada) + m.captured(3);
}

QString OcultarClave(const QString& texto, const QString& uri) {
    QStringList claves;
    auto agregar = [&](const QString& clave) {
        if (clave.isEmpty()) return;
        const QString decodificada = QString::fromUtf8(QByteArray::fromPercentEncoding(clave.toUtf8()));
        claves << clave << decodificada << QString::fromUtf8(QUrl::toPercentEncoding(decodificada));
    };
    // The user-info key as written, up to the last "@" before the host: an unencoded key may
    // itself hold "@" or "/", which libpq would split at the first one.
    if (const auto m = ClaveUsuario().match(uri); m.hasMatch()) agregar(m.captured(2));
    const QString escrita = claves.isEmpty() ? QString() : claves.at(1);
    // libpq's own parser finds a key anywhere else it may be (?password=, key=value strings);
    // a piece of the key as written is only what libpq misread of it.
    char* error = nullptr;
    PQconninfoOption* opciones = PQconninfoParse(uri.trimmed().toUtf8().constData(), &error);
    if (error) PQfreemem(error);
    if (opciones) {
        for (PQconninfoOption* o = opciones; o->keyword; ++o)
            if (qstrcmp(o->keyword, "password") == 0 && o->val) {
                const QString leida = QString::fromUtf8(o->val);
                if (escrita.isEmpty() || !escrita.contains(leida)) agregar(leida);
            }
        PQconninfoFree(opciones);
    }
    // Longest first, so a key that contains another is hidden whole.
    std::sort(claves.begin(), claves.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    QString r = texto;
    for (const QString& clave : claves)
        if (!clave.isEmpty()) r.replace(clave, QStringLiteral("****"));
    return r;
}

MotorPostgres::MotorPostgres() {
    bool ok = false;
    const int segundos = qEnvironmentVariableIntValue("TESSMAR_PLAZO_SERVIDOR", &ok);
    if (ok && segundos > 0) plazoRespuestaMs_ = segundos * 1000;
}

MotorPostgres::~MotorPostgres() { cerrar(); }

MotorPostgres::Accion::Accion(MotorPostgres& m) : m_(m) {
    if (m_.acciones_++ == 0) m_.finAccion_ = Ahora() + m_.plazoRespuestaMs_;
}

int MotorPostgres::restoDelPlazo() const { return static_cast<int>(std::clamp<qint64>(finAccion_ - Ahora(), 0, plazoRespuestaMs_)); }

void MotorPostgres::abrir(const QString& uri, const QString& estacion) {
    cerrar();
    const Accion accion(*this);
    // libpq gets the key whole, never in pieces it would look up or quote.
    const QByteArray texto = UriConClaveCodificada(uri.trimmed()).toUtf8();
    const QByteArray aplicacion = (estacion.trimmed().isEmpty() ? QStringLiteral("Tessmar POS") : estacion.trimmed()).toUtf8();
    std::vector<const char*> claves, valores;
    for (const auto& a : kAjustesConexion) { claves.push_back(a[0]); valores.push_back(a[1]); }
    claves.push_back("options");
    valores.push_back(OpcionesServidor());
    claves.push_back("application_name");
    valores.push_back(aplicacion.constData());
    // Last, so that what the URI says wins over the settings above.
    claves.push_back("dbname");
    valores.push_back(texto.constData());
    claves.push_back(nullptr);
    valores.push_back(nullptr);
    QString motivo;
    pg_conn* con = ConectarHasta(claves, valores, finAccion_, motivo);
    if (!con) {
        if (motivo.isEmpty())
            motivo = QStringLiteral("el servidor de base de datos no respondió en %1 s").arg((plazoRespuestaMs_ + 999) / 1000);
        throw ErrorBD(kErrEntradaSalida, OcultarClave(QStringLiteral("No se pudo conectar con %1: %2").arg(uri.trimmed(), motivo), uri));
    }
    con_ = con;
    uri_ = uri.trimmed();
    silencio_.clear();
    // Nothing sent ever blocks: every wait is one of ours, with its bound.
    PQsetnonblocking(con_, 1);
    // Notices ("already exists, skipping") would only clutter the terminal.
    PQsetNoticeProcessor(con_, [](void*, const char*) {}, nullptr);
    try {
        if (PQsetClientEncoding(con_, "UTF8") != 0) throw ErrorBD(kErrGeneral, QStringLiteral("El servidor no acepta UTF8"));
        prepararBase();
    } catch (...) {
        cerrar();
        throw;
    }
}

int MotorPostgres::socketParaPruebas() const { return con_ ? PQsocket(con_) : -1; }

namespace {

constexpr auto kBegin = "BEGIN";
// The savepoint that lets a statement whose result columns changed run again inside a transaction.
constexpr auto kPuntoColumnas = "tessmar_columnas";

// Plain queries and actions are prepared; schema changes and the rest are parsed each time.
bool EsPreparable(const QString& sql) { return FormaDe(sql).preparable; }

bool ColumnasDeLaTabla(const QString& sql) { return FormaDe(sql).columnasDeLaTabla; }

bool PlanCambioColumnas(const PGresult* r) {
    const char* estado = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    return estado && qstrcmp(estado, "0A000") == 0;
}

bool Exitoso(const PGresult* r) {
    const auto e = PQresultStatus(r);
    return r && (e == PGRES_COMMAND_OK || e == PGRES_TUPLES_OK);
}

void Liberar(std::vector<PGresult*>& rs) {
    for (PGresult*& r : rs) { PQclear(r); r = nullptr; }
}

// A result's columns and rows, values typed as stored.
ResultadoConsulta FilasDe(const PGresult* r) {
    const LecturaVigilada::Ajena filasDeLaBase(LecturaVigilada::LecturaAjena::FilaDeLaBase);
    ResultadoConsulta res;
    const int columnas = PQnfields(r);
    const int filas = PQntuples(r);
    std::vector<Oid> tipos(static_cast<size_t>(columnas));
    for (int c = 0; c < columnas; ++c) {
        res.columnas << QString::fromUtf8(PQfname(r, c));
        tipos[static_cast<size_t>(c)] = PQftype(r, c);
    }
    res.filas.reserve(static_cast<size_t>(filas));
    for (int f = 0; f < filas; ++f) {
        Fila& fila = res.filas.emplace_back();
        fila.reserve(static_cast<size_t>(columnas));
        for (int c = 0; c < columnas; ++c) AnadirValor(fila, r, f, c, tipos[static_cast<size_t>(c)]);
    }
    return res;
}

// SQLSTATE of a division by zero: how a condition that did not hold stops a COMMIT.
constexpr const char* kDivisionPorCero = "22012";

// Reads that may leave together in one round trip: each prepared, changing nothing, its columns
// fixed (a read parsed each time, or one whose columns may change, goes alone).
bool SeJuntan(const std::vector<Lectura>& lecturas) {
    return std::all_of(lecturas.cbegin(), lecturas.cend(), [](const Lectura& l) {
        const Forma f = FormaDe(l.sql);
        return f.preparable && f.lecturaSinCambios && !f.columnasDeLaTabla && !f.cambiaEsquema;
    });
}

size_t PrimerFalloEnIda(const std::vector<PGresult*>& rs) {
    for (size_t i = 0; i < rs.size(); ++i)
        if (!Exitoso(rs[i])) return i;
    return rs.size();
}

} // namespace

struct MotorPostgres::Orden {
    enum class Tipo { Control, Preparar, Preparada, Directa } tipo;
    QByteArray texto;   // the SQL of a control, a preparation or a direct statement
    QByteArray nombre;  // the prepared statement's name
    std::shared_ptr<const Encolada> accion;  // a held action: its own values and text
};

struct MotorPostgres::Valores {
    ClavePreparada clave;
    std::vector<Oid> tipos;
    QByteArray datos;    // every value, each ended by a NUL; punteros point into it
    std::vector<const char*> punteros;
    std::vector<int> largos, formatos;
    int cantidad() const { return static_cast<int>(tipos.size()); }
};

struct MotorPostgres::Encolada {
    QString sql;
    Valores valores;
    std::shared_ptr<FilasDiferidas> filas;  // where its rows go, when its caller reads them later
};

void MotorPostgres::olvidarSesion() {
    primerError_.reset();
    preparadas_.clear();
    pendientes_.clear();
    sinEnviar_.clear();
}

void MotorPostgres::asegurarConexion() {
    exigirAbierto();
    // A server that restarted has sent its farewell and closed our socket: reading what is
    // pending (the message, then the end of the stream) notices it without a round trip.
    for (int i = 0; i < 4 && ConexionViva(con_); ++i) {
        pollfd p{PQsocket(con_), POLLIN, 0};
        // Data while idle is the farewell; the end of the stream may trail it by a moment.
        if (poll(&p, 1, i == 0 ? 0 : 100) <= 0 || !PQconsumeInput(con_)) break;
    }
    if (ConexionViva(con_)) return;
    // A transaction whose BEGIN has not left yet has lost nothing: it starts on the new connection.
    const qsizetype comienzo = pendientes_.indexOf(kBegin);
    if (nivelTransaccion() > 0 && comienzo < 0) {
        pendientes_.clear();
        anularTransaccion();
        exigirTransaccionViva();
    }
    const QList<Pendiente> porEnviar = comienzo < 0 ? QList<Pendiente>() : pendientes_.mid(comienzo);
    olvidarSesion();
    reconectar();
    // A new session starts out of pipeline mode; a libpq that kept the mode is told to leave it.
    if (PQstatus(con_) == CONNECTION_OK && PQpipelineStatus(con_) != PQ_PIPELINE_OFF) PQexitPipelineMode(con_);
    if (!ConexionViva(con_)) {
        if (!porEnviar.isEmpty()) {
            anularTransaccion();
            exigirTransaccionViva();
        }
        throw ErrorBD(kErrEntradaSalida,
                      OcultarClave(QStringLiteral("No hay conexión con el servidor de base de datos: %1").arg(motivoPerdida()), uri_));
    }
    silencio_.clear();
    PQsetClientEncoding(con_, "UTF8");
    PQsetnonblocking(con_, 1);
    pendientes_ = porEnviar;
}

void MotorPostgres::reconectar() {
    // Made again without blocking, within what is left of the action's bound: a server that
    // accepts and never answers costs that, not the system's TCP timeouts, and a read tried
    // again after a reply that never came adds nothing to the wait it already cost.
    if (!PQresetStart(con_)) return;
    const qint64 fin = finAccion_;
    for (PostgresPollingStatusType paso = PGRES_POLLING_WRITING; paso != PGRES_POLLING_OK && paso != PGRES_POLLING_FAILED;) {
        const qint64 resta = fin - QDateTime::currentMSecsSinceEpoch();
        if (resta <= 0) {
            silencio_ = QStringLiteral("el servidor de base de datos no respondió en %1 s").arg((plazoRespuestaMs_ + 999) / 1000);
            return;
        }
        pollfd p{PQsocket(con_), static_cast<short>(paso == PGRES_POLLING_READING ? POLLIN : POLLOUT), 0};
        const int k = poll(&p, 1, static_cast<int>(resta));
        if (k < 0 && errno != EINTR) return;
        if (k > 0) paso = PQresetPoll(con_);
    }
}

QString MotorPostgres::motivoPerdida() const {
    return silencio_.isEmpty() ? QString::fromUtf8(PQerrorMessage(con_)).trimmed() : silencio_;
}

void MotorPostgres::fallarEnvio(PGresult* r, const QString& sql) {
    if (!ConexionViva(con_)) {
        // The server is gone: whatever the open transaction did is lost with it.
        pendientes_.clear();
        anularTransaccion();
        // One that stopped over a full disk is told by the disk.
        primerError_.reset();
        if (DiscoLlenoEn(r)) Fallar(con_, r, sql);
        throw ErrorBD(kErrEntradaSalida, QStringLiteral("Se perdió la conexión con el servidor de base de datos: %1").arg(motivoPerdida()),
                      sql);
    }
    // The error that aborted the transaction is its cause to the end: what failed after it, in
    // the same pipeline or once a caller carried on, only repeats that the transaction is aborted.
    if (PQtransactionStatus(con_) == PQTRANS_INERROR) {
        if (primerError_ && SigueAOtroFallo(r)) throw *primerError_;
        if (!primerError_) primerError_ = ErrorDelServidor(con_, r, sql);
    }
    Fallar(con_, r, sql);
}

void MotorPostgres::prepararBase() {
    // Text columns need citext, and UPPER of a bare value needs a Unicode-aware locale.
    auto r = consultar(QStringLiteral("SELECT to_regtype('citext') IS NOT NULL, upper('ñá') = 'ÑÁ'"), {});
    if (r.filas.at(0)[0].toLongLong() == 0) {
        try {
            ejecutarSimple("CREATE EXTENSION IF NOT EXISTS citext");
        } catch (const ErrorBD& e) {
            throw ErrorBD(e.numero(), QStringLiteral("Falta la extensión citext en la base de datos y no se pudo crear: %1")
                                          .arg(e.descripcion()));
        }
    }
    if (r.filas.at(0)[1].toLongLong() == 0)
        throw ErrorBD(kErrGeneral, QStringLiteral("La base de datos del servidor no usa una configuración regional UTF-8 "
                                                  "(créela con LOCALE 'C.UTF-8')"));
}

void MotorPostgres::cerrar() {
    if (con_) {
        PQfinish(con_);
        con_ = nullptr;
        olvidarNiveles();
        olvidarSesion();
        claves_.clear();
        secuencias_.clear();
    }
}

void MotorPostgres::exigirAbierto() const {
    if (!con_) throw ErrorBD(ErrConexionCerrada, QStringLiteral("La base de datos no está abierta"));
}

void MotorPostgres::hacerSitioPreparada(std::vector<Orden>& ordenes) {
    if (preparadas_.size() < kMaxPreparadas) return;
    auto menos = preparadas_.begin();
    for (auto j = preparadas_.begin(); j != preparadas_.end(); ++j)
        if (j->usada < menos->usada) menos = j;
    ordenes.push_back({Orden::Tipo::Control, "DEALLOCATE " + menos->nombre, {}, {}});
    preparadas_.erase(menos);
}

void MotorPostgres::anteponerPendientes(std::vector<Orden>& ordenes) {
    for (const Pendiente& pe : pendientes_) {
        if (!pe.accion) {
            ordenes.push_back({Orden::Tipo::Control, pe.control, {}, {}});
            continue;
        }
        // Prepared now rather than when held: a connection made again since knows none.
        agregarPreparada(ordenes, pe.accion);
    }
    pendientes_.clear();
}

QByteArray MotorPostgres::prepararSiNueva(std::vector<Orden>& ordenes, const std::shared_ptr<const Encolada>& accion) {
    auto it = preparadas_.find(accion->valores.clave);
    if (it == preparadas_.end()) {
        hacerSitioPreparada(ordenes);
        Preparada p;
        p.nombre = "tessmar_" + QByteArray::number(++nombres_);
        p.parametros = accion->valores.cantidad();
        ordenes.push_back({Orden::Tipo::Preparar, TraducirParametros(accion->sql, nullptr).toUtf8(), p.nombre, accion});
        it = preparadas_.insert(accion->valores.clave, p);
    }
    it->usada = ++usos_;
    return it->nombre;
}

void MotorPostgres::agregarPreparada(std::vector<Orden>& ordenes, const std::shared_ptr<const Encolada>& accion) {
    const QByteArray nombre = prepararSiNueva(ordenes, accion);
    ordenes.push_back({Orden::Tipo::Preparada, {}, nombre, accion});
}

void MotorPostgres::descartarEncoladas() {
    pendientes_.removeIf([](const Pendiente& p) { return p.accion != nullptr; });
}

void MotorPostgres::fallarSiPrevia(const std::vector<Orden>& ordenes, std::vector<PGresult*>& rs, size_t hasta) {
    for (size_t i = 0; i < hasta && i < rs.size(); ++i) {
        if (Exitoso(rs[i])) continue;
        Resultado fallido(rs[i]);
        rs[i] = nullptr;
        Liberar(rs);
        fallarEnvio(fallido.r, ordenes[i].accion ? ordenes[i].accion->sql : QString::fromUtf8(ordenes[i].texto));
    }
}

std::vector<PGresult*> MotorPostgres::idaYVuelta(const std::vector<Orden>& ordenes, const Valores* v) {
    ++idas_;
    idaConCommit_ = std::any_of(ordenes.cbegin(), ordenes.cend(),
                                [](const Orden& o) { return o.tipo == Orden::Tipo::Control && o.texto == "COMMIT"; });
    // A transaction no longer in error (ended, or back to a savepoint) has no earlier cause.
    if (PQtransactionStatus(con_) != PQTRANS_INERROR) primerError_.reset();
    static const Valores ninguno;
    const Valores& comun = v ? *v : ninguno;
    std::vector<PGresult*> rs(ordenes.size(), nullptr);
    if (ordenes.size() == 1) {
        const Orden& o = ordenes.front();
        const Valores& p = o.accion ? o.accion->valores : comun;
        bool enviado = false;
        switch (o.tipo) {
        case Orden::Tipo::Control: enviado = PQsendQuery(con_, o.texto.constData()); break;
        case Orden::Tipo::Preparar:
            enviado = PQsendPrepare(con_, o.nombre.constData(), o.texto.constData(), p.cantidad(), p.tipos.data());
            break;
        case Orden::Tipo::Preparada:
            enviado = PQsendQueryPrepared(con_, o.nombre.constData(), p.cantidad(), p.punteros.data(), p.largos.data(),
                                          p.formatos.data(), 0);
            break;
        case Orden::Tipo::Directa:
            enviado = PQsendQueryParams(con_, o.texto.constData(), p.cantidad(), p.tipos.data(), p.punteros.data(), p.largos.data(),
                                        p.formatos.data(), 0);
            break;
        }
        if (!enviado) return rs;
        // As PQexec answers: the first error, else the last result.
        while (PGresult* r = siguienteResultado()) {
            if (rs[0] && !Exitoso(rs[0]) && PQresultStatus(rs[0]) != PGRES_EMPTY_QUERY) {
                PQclear(r);
                continue;
            }
            PQclear(rs[0]);
            rs[0] = r;
        }
        return rs;
    }
    // Several orders travel together and their answers come back in one reply.
    if (!PQenterPipelineMode(con_)) return rs;
    bool enviado = true;
    for (const Orden& o : ordenes) {
        enviado = enviarEnPipeline(o, comun);
        if (!enviado) break;
    }
    if (enviado && PQpipelineSync(con_)) recoger(ordenes, rs);
    // On a broken connection this fails, and so it does when answers never came: either way the
    // connection stays in pipeline mode, is no longer alive, and is made again before its next use.
    PQexitPipelineMode(con_);
    return rs;
}

bool MotorPostgres::enviarEnPipeline(const Orden& o, const Valores& comun) {
    const Valores& p = o.accion ? o.accion->valores : comun;
    bool enviado = false;
    switch (o.tipo) {
    case Orden::Tipo::Control: enviado = PQsendQueryParams(con_, o.texto.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0); break;
    case Orden::Tipo::Preparar:
        enviado = PQsendPrepare(con_, o.nombre.constData(), o.texto.constData(), p.cantidad(), p.tipos.data());
        break;
    case Orden::Tipo::Preparada:
        enviado = PQsendQueryPrepared(con_, o.nombre.constData(), p.cantidad(), p.punteros.data(), p.largos.data(), p.formatos.data(), 0);
        break;
    case Orden::Tipo::Directa:
        enviado = PQsendQueryParams(con_, o.texto.constData(), p.cantidad(), p.tipos.data(), p.punteros.data(), p.largos.data(),
                                    p.formatos.data(), 0);
        break;
    }
    return enviado;
}

void MotorPostgres::recoger(const std::vector<Orden>& ordenes, std::vector<PGresult*>& rs) {
    for (size_t i = 0; i < ordenes.size() && PQstatus(con_) == CONNECTION_OK; ++i) {
        rs[i] = siguienteResultado();
        if (!rs[i]) break;
        // Each order's results end with a null.
        while (PGresult* resto = siguienteResultado()) PQclear(resto);
    }
    if (PQstatus(con_) == CONNECTION_OK) PQclear(siguienteResultado());  // the sync
    // A held action's preparation that failed or was skipped is not on the server; a held
    // action whose rows are wanted gets them.
    for (size_t i = 0; i < ordenes.size(); ++i) {
        const auto& accion = ordenes[i].accion;
        if (!accion) continue;
        if (ordenes[i].tipo == Orden::Tipo::Preparar && !Exitoso(rs[i])) preparadas_.remove(accion->valores.clave);
        if (ordenes[i].tipo == Orden::Tipo::Preparada && accion->filas && Exitoso(rs[i])) {
            accion->filas->filas = FilasDe(rs[i]);
            accion->filas->llegaron = true;
        }
    }
}

PGresult* MotorPostgres::siguienteResultado() {
    if (!aguardarRespuesta()) return nullptr;
    return PQgetResult(con_);
}

bool MotorPostgres::aguardarRespuesta() {
    // What is left of the action's bound is shared: the reply is waited for most of it, then the
    // server is asked on a new connection whether it is still at work, and after a COMMIT what
    // remains is the check of what it kept (clsConnAdmin). A server at work gets a new bound.
    qint64 finEspera = 0, finPregunta = 0;
    const auto repartir = [&] {
        const qint64 ahora = Ahora();
        const qint64 resto = std::max<qint64>(finAccion_ - ahora, 0);
        finEspera = ahora + resto * (idaConCommit_ ? 4 : 6) / 10;
        finPregunta = ahora + resto * (idaConCommit_ ? 7 : 10) / 10;
    };
    repartir();
    const auto esperar = [&](short eventos) {
        for (;;) {
            const qint64 resta = finEspera - Ahora();
            if (resta <= 0) {
                if (!servidorTrabajando(finPregunta - Ahora())) return false;
                finAccion_ = Ahora() + plazoRespuestaMs_;
                repartir();
                continue;
            }
            pollfd p{PQsocket(con_), eventos, 0};
            const int k = poll(&p, 1, static_cast<int>(std::min<qint64>(resta, std::numeric_limits<int>::max())));
            if (k > 0 || (k < 0 && errno != EINTR)) return true;
        }
    };
    while (PQstatus(con_) == CONNECTION_OK) {
        const int f = PQflush(con_);
        if (f < 0) return true;  // broken: libpq has said why
        if (f == 0) break;
        if (!esperar(POLLOUT | POLLIN)) {
            cortarPorSilencio();
            return false;
        }
        // What the server says meanwhile is read, so that it never waits on a full socket.
        if (!PQconsumeInput(con_)) return true;
    }
    while (PQstatus(con_) == CONNECTION_OK && PQisBusy(con_)) {
        if (!esperar(POLLIN)) {
            cortarPorSilencio();
            return false;
        }
        if (!PQconsumeInput(con_)) return true;
    }
    return true;
}

bool MotorPostgres::servidorTrabajando(qint64 plazoMs) {
    // A server that answers on a new connection and runs this statement still (a long one, or
    // one waiting on a lock) is at work; one that does not answer, or whose session waits for
    // the next statement, will send no reply on this connection.
    if (plazoMs <= 0) return false;
    try {
        const auto r = consultarConPlazo(QStringLiteral("SELECT state, wait_event FROM pg_stat_activity WHERE pid = ?"),
                                         {PQbackendPID(con_)}, static_cast<int>(plazoMs));
        return !r.filas.empty() && r.filas.front()[0].toString() == QLatin1String("active") &&
               r.filas.front()[1].toString() != QLatin1String("ClientWrite");
    } catch (const ErrorBD&) {
        return false;
    }
}

void MotorPostgres::cortarPorSilencio() {
    silencio_ = QStringLiteral("el servidor de base de datos no respondió en %1 s").arg((plazoRespuestaMs_ + 999) / 1000);
    // libpq reads the end of the stream and marks the connection broken, as after a restart.
    ::shutdown(PQsocket(con_), SHUT_RDWR);
    PQconsumeInput(con_);
}

void MotorPostgres::ejecutarSimple(const char* sql) {
    asegurarConexion();
    exigirTransaccionViva();
    std::vector<Orden> ordenes;
    anteponerPendientes(ordenes);
    ordenes.push_back({Orden::Tipo::Control, QByteArray(sql), {}, {}});
    std::vector<PGresult*> rs = idaYVuelta(ordenes, nullptr);
    fallarSiPrevia(ordenes, rs, rs.size());
    Liberar(rs);
}

PGresult* MotorPostgres::ejecutarSentencia(const QString& sql, const Valores& v) {
    // The first failed answer explains the round trip; the ones after it were skipped.
    auto primerFallo = [](const std::vector<PGresult*>& rs) -> size_t {
        for (size_t i = 0; i < rs.size(); ++i)
            if (!Exitoso(rs[i])) return i;
        return rs.size();
    };
    auto tomar = [](std::vector<PGresult*>& rs, size_t i) {
        PGresult* r = rs[i];
        rs[i] = nullptr;
        Liberar(rs);
        return r;
    };
    // Inside a failed transaction every statement fails alike: nothing is worth preparing.
    if (!EsPreparable(sql) || PQtransactionStatus(con_) == PQTRANS_INERROR) {
        std::vector<Orden> ordenes;
        anteponerPendientes(ordenes);
        ordenes.push_back({Orden::Tipo::Directa, TraducirParametros(sql, nullptr).toUtf8(), {}, {}});
        std::vector<PGresult*> rs = idaYVuelta(ordenes, &v);
        fallarSiPrevia(ordenes, rs, rs.size() - 1);
        return tomar(rs, rs.size() - 1);
    }
    for (int intento = 0;; ++intento) {
        // What waits goes first, and is prepared before this statement's own cache entry is
        // looked up, so making room for it never drops the statement about to run.
        std::vector<Orden> ordenes;
        anteponerPendientes(ordenes);
        const size_t previas = ordenes.size();
        auto it = preparadas_.find(v.clave);
        const bool nueva = it == preparadas_.end();
        Preparada p;
        if (nueva) {
            hacerSitioPreparada(ordenes);
            p.nombre = "tessmar_" + QByteArray::number(++nombres_);
            p.parametros = v.cantidad();
            ordenes.push_back({Orden::Tipo::Preparar, TraducirParametros(sql, nullptr).toUtf8(), p.nombre, {}});
        } else {
            p = it.value();
        }
        // Only a plan made earlier can meet columns that changed since; inside a transaction a
        // savepoint keeps that failure from voiding the caller's work.
        const bool proteger = !nueva && nivelTransaccion() > 0 && ColumnasDeLaTabla(sql);
        if (proteger) ordenes.push_back({Orden::Tipo::Control, QByteArray("SAVEPOINT ") + kPuntoColumnas, {}, {}});
        const size_t ejecucion = ordenes.size();
        ordenes.push_back({Orden::Tipo::Preparada, {}, p.nombre, {}});
        if (proteger) ordenes.push_back({Orden::Tipo::Control, QByteArray("RELEASE SAVEPOINT ") + kPuntoColumnas, {}, {}});
        std::vector<PGresult*> rs = idaYVuelta(ordenes, &v);
        // A held action that failed is the error of this round trip, told with its own text.
        fallarSiPrevia(ordenes, rs, previas);
        const size_t fallo = primerFallo(rs);
        if (fallo == rs.size()) {
            p.usada = ++usos_;
            preparadas_.insert(v.clave, p);
            return tomar(rs, ejecucion);
        }
        const bool cambioColumnas = !nueva && fallo == ejecucion && PlanCambioColumnas(rs[fallo]);
        if (!cambioColumnas) return tomar(rs, fallo);
        // The table's columns changed under the prepared plan: prepare it again and run it once more.
        preparadas_.remove(v.clave);
        // Unprotected inside a transaction the failure voided it; the old statement stays on the
        // server under its unique name until the session ends.
        if (intento > 0 || (nivelTransaccion() > 0 && !proteger)) return tomar(rs, fallo);
        Liberar(rs);
        if (proteger) {
            // Back to just before the statement, and the savepoint is gone again.
            pendientes_ << QByteArray("ROLLBACK TO SAVEPOINT ") + kPuntoColumnas
                        << QByteArray("RELEASE SAVEPOINT ") + kPuntoColumnas;
        }
        pendientes_ << "DEALLOCATE " + p.nombre;
        // The next pass prepares the statement against the table as it is now.
    }
}

void MotorPostgres::tomarValores(const QString& sql, const QVariantList& parametros, Valores& v) const {
    // Every statement, sent now, held or read together, passes here once.
    Vigilar(*this, sql);
    const int n = static_cast<int>(parametros.size());
    v.tipos.assign(n, 0);
    v.punteros.assign(n, nullptr);
    v.largos.assign(n, 0);
    v.formatos.assign(n, 0);
    // Every value in one buffer, each ended by a NUL (the server's library reads a text value up
    // to it): a sale binds some 450 values, and one allocation each cost more than its conversion.
    v.datos.clear();
    v.datos.reserve(16 * n);
    std::vector<qsizetype> inicio(n, -1);
    QStringEncoder utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    const auto agregar = [&v](const char* desde, const char* hasta) { v.datos.append(desde, hasta - desde); };
    QString firma(n, u't');
    for (int i = 0; i < n; ++i) {
        const QVariant x = NormalizarParametro(parametros[i]);
        if (!x.isValid()) {  // NULL, typed by its place in the statement
            firma[i] = u'n';
            continue;
        }
        inicio[i] = v.datos.size();
        switch (x.typeId()) {
        case QMetaType::LongLong: {
            // int4 where it fits: functions such as substr take int4, and int4 widens freely.
            const qlonglong e = x.toLongLong();
            const bool cabe = e >= std::numeric_limits<int>::min() && e <= std::numeric_limits<int>::max();
            v.tipos[i] = cabe ? kOidInt4 : kOidInt8;
            firma[i] = cabe ? u'i' : u'l';
            char cifras[24];
            agregar(cifras, std::to_chars(cifras, cifras + sizeof cifras, e).ptr);
            break;
        }
        case QMetaType::Double: {
            v.tipos[i] = kOidFloat8;
            firma[i] = u'd';
            char cifras[kCifrasReal];
            agregar(cifras, CifrasDeReal(x.toDouble(), cifras));
            break;
        }
        case QMetaType::QByteArray:
            v.tipos[i] = kOidBytea;
            firma[i] = u'b';
            v.datos.append(x.toByteArray());
            v.formatos[i] = 1;
            break;
        default: {
            // Untyped, so that it compares as the column it meets (citext stays case-insensitive).
            const QString texto = x.toString();
            const qsizetype desde = v.datos.size();
            v.datos.resize(desde + utf8.requiredSpace(texto.size()));
            char* fin = utf8.appendToBuffer(v.datos.data() + desde, texto);
            v.datos.resize(fin - v.datos.constData());
            break;
        }
        }
        v.largos[i] = static_cast<int>(v.datos.size() - inicio[i]);
        v.datos.append('\0');
    }
    // The buffer no longer moves: each value's place in it.
    for (int i = 0; i < n; ++i)
        if (inicio[i] >= 0) v.punteros[i] = v.datos.constData() + inicio[i];
    // A statement is prepared for the parameter types of its call: the same text with other
    // types is another statement, as it would be planned anew on its own.
    constexpr qsizetype kExtremo = 256;
    const QStringView texto(sql);
    v.clave.hash = qHashMulti(0, sql.size(), texto.first(std::min(kExtremo, texto.size())),
                              texto.last(std::min(kExtremo, texto.size())), firma);
    v.clave.sql = sql;
    v.clave.firma = std::move(firma);
    int esperados = 0;
    if (const auto it = preparadas_.constFind(v.clave); it != preparadas_.cend()) esperados = it->parametros;
    else TraducirParametros(sql, &esperados);
    if (esperados != n)
        throw ErrorBD(ErrParametros,
                      QStringLiteral("Pocos parámetros. Se esperaba %1, se recibieron %2.").arg(esperados).arg(n), sql);
}

PGresult* MotorPostgres::enviar(const QString& sql, const QVariantList& parametros) {
    Valores v;
    tomarValores(sql, parametros, v);
    asegurarConexion();
    exigirTransaccionViva();
    PGresult* r = ejecutarSentencia(sql, v);
    if (!ConexionViva(con_) && nivelTransaccion() == 0 && EsLectura(sql)) {
        // A read outside a transaction changed nothing: it is safe to ask again on a new connection.
        PQclear(r);
        asegurarConexion();
        r = ejecutarSentencia(sql, v);
    }
    const auto estado = PQresultStatus(r);
    if (r && (estado == PGRES_COMMAND_OK || estado == PGRES_TUPLES_OK)) return r;
    Resultado liberar(r);
    if (r && estado == PGRES_EMPTY_QUERY) throw ErrorBD(kErrGeneral, QStringLiteral("Sentencia vacía"), sql);
    fallarEnvio(r, sql);
}

ResultadoConsulta MotorPostgres::consultar(const QString& sql, const QVariantList& parametros) {
    exigirAbierto();
    const Accion accion(*this);
    olvidarEsquema(sql);
    Resultado r(enviar(sql, parametros));
    adelantarIdentidad(sql);
    return FilasDe(r.r);
}

void MotorPostgres::encolar(const QString& sql, const QVariantList& parametros) {
    if (seRetiene(sql)) retener(sql, parametros, nullptr);
    else ejecutar(sql, parametros);
}

std::shared_ptr<FilasDiferidas> MotorPostgres::encolarConFilas(const QString& sql, const QVariantList& parametros) {
    // A read may wait too: its rows are wanted after the next round trip, which runs it in its order.
    if (!seRetiene(sql, true)) return MotorBD::encolarConFilas(sql, parametros);
    auto filas = std::make_shared<FilasDiferidas>();
    retener(sql, parametros, filas);
    return filas;
}

bool MotorPostgres::seRetiene(const QString& sql, bool conFilas) const {
    exigirAbierto();
    // Outside a transaction the action is its own commit and must be answered now; a statement
    // parsed each time, or one whose columns may have changed, keeps its own round trip. A read
    // waits only when its rows are wanted later.
    const Forma forma = FormaDe(sql);
    return nivelTransaccion() > 0 && !transaccionAnulada() && forma.preparable && (conFilas || !forma.lectura) &&
           !forma.columnasDeLaTabla;
}

void MotorPostgres::retener(const QString& sql, const QVariantList& parametros, const std::shared_ptr<FilasDiferidas>& filas) {
    auto accion = std::make_shared<Encolada>();
    accion->sql = sql;
    accion->filas = filas;
    tomarValores(sql, parametros, accion->valores);
    pendientes_ << Pendiente(std::shared_ptr<const Encolada>(std::move(accion)));
    adelantarIdentidad(sql);
}

std::vector<std::shared_ptr<const MotorPostgres::Encolada>> MotorPostgres::accionesDeLecturas(const std::vector<Lectura>& lecturas) const {
    std::vector<std::shared_ptr<const Encolada>> acciones;
    for (const Lectura& l : lecturas) {
        auto a = std::make_shared<Encolada>();
        a->sql = l.sql;
        tomarValores(l.sql, l.parametros, a->valores);
        acciones.push_back(std::move(a));
    }
    return acciones;
}

std::vector<size_t> MotorPostgres::ordenarLecturas(const std::vector<Lectura>& lecturas, std::vector<Orden>& ordenes) {
    const auto acciones = accionesDeLecturas(lecturas);
    asegurarConexion();
    exigirTransaccionViva();
    anteponerPendientes(ordenes);
    std::vector<size_t> posiciones;
    for (const auto& a : acciones) {
        agregarPreparada(ordenes, a);
        posiciones.push_back(ordenes.size() - 1);
    }
    return posiciones;
}

std::vector<ResultadoConsulta> MotorPostgres::consultarJuntas(const std::vector<Lectura>& lecturas) {
    exigirAbierto();
    // Outside a transaction each read keeps its own round trip (and its retry on a new
    // connection); a read parsed each time, or one whose columns may have changed, goes alone.
    if (lecturas.size() < 2 || nivelTransaccion() == 0 || transaccionAnulada() || !SeJuntan(lecturas))
        return MotorBD::consultarJuntas(lecturas);
    const Accion accion(*this);
    std::vector<Orden> ordenes;
    const std::vector<size_t> posiciones = ordenarLecturas(lecturas, ordenes);
    std::vector<PGresult*> rs = idaYVuelta(ordenes, nullptr);
    // The first failure, a held action's or a read's, is the error, told with its own text.
    fallarSiPrevia(ordenes, rs, rs.size());
    std::vector<ResultadoConsulta> resultados;
    for (size_t i : posiciones) resultados.push_back(FilasDe(rs[i]));
    Liberar(rs);
    return resultados;
}

long long MotorPostgres::ejecutar(const QString& sql, const QVariantList& parametros) {
    exigirAbierto();
    const Accion accion(*this);
    olvidarEsquema(sql);
    Resultado r(enviar(sql, parametros));
    adelantarIdentidad(sql);
    const char* filas = PQcmdTuples(r.r);
    return filas && *filas ? QByteArray(filas).toLongLong() : 0;
}

void MotorPostgres::ejecutarControl(const QByteArray& sql) {
    exigirAbierto();
    const Accion accion(*this);
    if (!sinEnviar_.isEmpty()) {
        const bool suLiberacion = sql == "RELEASE SAVEPOINT " + sinEnviar_;
        sinEnviar_.clear();
        if (suLiberacion) return;
    }
    const auto estado = PQtransactionStatus(con_);
    const qsizetype comienzo = pendientes_.indexOf(kBegin);
    // A healthy transaction (or one not sent yet) takes BEGIN, SAVEPOINT and RELEASE without
    // fail, so they can wait for the next statement; a failed one hears them at once.
    const bool sana = comienzo >= 0 || estado == PQTRANS_INTRANS;
    if (sql == kBegin && estado == PQTRANS_IDLE && comienzo < 0) {
        pendientes_ << sql;
        return;
    }
    if (sql.startsWith("SAVEPOINT ") && sana) {
        pendientes_ << sql;
        return;
    }
    if (sql.startsWith("RELEASE SAVEPOINT ") && sana) {
        // A savepoint that saw no statement is simply never sent.
        if (!pendientes_.isEmpty() && pendientes_.last() == "SAVEPOINT " + sql.mid(18)) pendientes_.removeLast();
        else pendientes_ << sql;
        return;
    }
    if (sql.startsWith("ROLLBACK TO SAVEPOINT ")) {
        // Undoing a savepoint that never left: it and what followed it are dropped unsent, and
        // the RELEASE that comes next has nothing to release.
        const QByteArray nombre = sql.mid(22);
        if (const qsizetype k = pendientes_.lastIndexOf("SAVEPOINT " + nombre); k >= 0) {
            pendientes_.resize(k);
            sinEnviar_ = nombre;
            return;
        }
    }
    const bool sinAcciones =
        std::none_of(pendientes_.cbegin(), pendientes_.cend(), [](const Pendiente& p) { return p.accion != nullptr; });
    if ((sql == "ROLLBACK" || (sql == "COMMIT" && sinAcciones)) && comienzo >= 0) {
        // The unit ran no statement: the server never heard of it.
        pendientes_.resize(comienzo);
        if (pendientes_.isEmpty()) return;
    }
    // The savepoint (or the transaction) being undone left before every held action: they
    // would only be undone with it, and one that fails must not stop the undoing.
    if (sql == "ROLLBACK" || sql.startsWith("ROLLBACK TO SAVEPOINT ")) descartarEncoladas();
    if (sql != "COMMIT") {
        ejecutarSimple(sql.constData());
        return;
    }
    asegurarConexion();
    exigirTransaccionViva();
    // After a failed statement the server turns COMMIT into a rollback without an error;
    // the caller must learn that nothing was kept.
    std::vector<Orden> ordenes;
    anteponerPendientes(ordenes);
    ordenes.push_back({Orden::Tipo::Control, sql, {}, {}});
    std::vector<PGresult*> rs = idaYVuelta(ordenes, nullptr);
    revisarConfirmacion(ordenes, rs);
}

void MotorPostgres::revisarConfirmacion(const std::vector<Orden>& ordenes, std::vector<PGresult*>& rs, size_t condicion,
                                        const QString& sqlCondicion, size_t enCommit) {
    if (enCommit >= rs.size()) enCommit = rs.size() - 1;
    const size_t fallo = PrimerFalloEnIda(rs);
    if (ConexionViva(con_) && fallo < enCommit) {
        // An order before the COMMIT failed: the server skipped the COMMIT and the transaction
        // stays open in error. It is rolled back here and that order's own error is told.
        const char* estado = rs[fallo] ? PQresultErrorField(rs[fallo], PG_DIAG_SQLSTATE) : nullptr;
        const bool incumplida = fallo == condicion && estado && qstrcmp(estado, kDivisionPorCero) == 0;
        try {
            if (incumplida) {
                Liberar(rs);
                throw CondicionIncumplida(sqlCondicion);
            }
            fallarSiPrevia(ordenes, rs, enCommit);
        } catch (const ErrorBD&) {
            try {
                ejecutarSimple("ROLLBACK");
            } catch (const ErrorBD&) {
                // A connection lost now takes the transaction with it all the same.
            }
            olvidarNiveles();
            throw;
        }
    }
    Resultado r(rs[enCommit]);
    rs[enCommit] = nullptr;
    // The releases before it fail only with the connection, which the COMMIT then reports; the
    // answers after it were taken by the caller.
    Liberar(rs);
    if (PQresultStatus(r.r) != PGRES_COMMAND_OK) {
        // The COMMIT left, and its reply did not arrive or was the session's end (read while the
        // connection still looks alive): the server may have kept everything.
        if (!ConexionViva(con_) || ErrorDeConexion(r.r)) {
            anularTransaccion();
            throw ErrorBD(ErrConfirmacionIncierta,
                          QStringLiteral("Se perdió la conexión con el servidor mientras se confirmaba la operación: %1")
                              .arg(ConexionViva(con_) ? QString::fromUtf8(PQresultErrorMessage(r.r)).trimmed() : motivoPerdida()),
                          QStringLiteral("COMMIT"));
        }
        // A COMMIT the server refused has ended the transaction all the same.
        olvidarNiveles();
        fallarEnvio(r.r, QStringLiteral("COMMIT"));
    }
    if (qstrcmp(PQcmdStatus(r.r), "ROLLBACK") == 0) {
        olvidarNiveles();
        if (primerError_) throw *std::exchange(primerError_, std::nullopt);
        throw ErrorBD(kErrGeneral, QStringLiteral("La transacción se anuló por un error anterior; no se guardó nada."),
                      QStringLiteral("COMMIT"));
    }
}

std::vector<ResultadoConsulta> MotorPostgres::confirmarSi(const NivelTransaccion& nivel, const Lectura& condicion,
                                                         const std::vector<Lectura>& lecturas, const MientrasConfirma& mientras) {
    exigirAbierto();
    ExigirNivelPropio(*this, nivel, "confirmar");
    // The condition becomes a division by zero where it does not answer 1: the error stops the
    // COMMIT that follows it in the same round trip. It is the unit's last statement.
    std::vector<Lectura> ordenadas{
        {QStringLiteral("SELECT 1 / CASE WHEN (%1) = 1 THEN 1 ELSE 0 END").arg(condicion.sql), condicion.parametros}};
    ordenadas.insert(ordenadas.end(), lecturas.cbegin(), lecturas.cend());
    if (nivelTransaccion() != 1 || transaccionAnulada() || !SeJuntan(ordenadas))
        return MotorBD::confirmarSi(nivel, condicion, lecturas, mientras);
    const auto acciones = accionesDeLecturas(ordenadas);
    const Accion accion(*this);
    asegurarConexion();
    exigirTransaccionViva();
    std::vector<Orden> ordenes;
    anteponerPendientes(ordenes);
    // The reads run after the COMMIT, in the same round trip: the unit's row locks (an invoice
    // counter's) are given back before them, and they find its rows, committed, by the values
    // they name. Their statements are prepared ahead of the condition, so one the server refuses
    // (a table or a column missing) stops the COMMIT as a failed read always did.
    std::vector<QByteArray> nombres;
    for (const auto& a : acciones) nombres.push_back(prepararSiNueva(ordenes, a));
    const size_t enCondicion = ordenes.size();
    ordenes.push_back({Orden::Tipo::Preparada, {}, nombres.front(), acciones.front()});
    const size_t enCommit = ordenes.size();
    ordenes.push_back({Orden::Tipo::Control, QByteArrayLiteral("COMMIT"), {}, {}});
    std::vector<size_t> posiciones;
    for (size_t i = 1; i < acciones.size(); ++i) {
        posiciones.push_back(ordenes.size());
        ordenes.push_back({Orden::Tipo::Preparada, {}, nombres[i], acciones[i]});
    }
    std::vector<PGresult*> rs = idaYVuelta(ordenes, nullptr);
    // All the answers or none: a read that failed as it ran after the COMMIT, or a connection
    // lost after the COMMIT's reply, leaves the caller to read anew what was kept.
    std::vector<ResultadoConsulta> respuestas;
    if (std::all_of(posiciones.cbegin(), posiciones.cend(), [&rs](size_t i) { return Exitoso(rs[i]); }))
        for (size_t i : posiciones) respuestas.push_back(FilasDe(rs[i]));
    revisarConfirmacion(ordenes, rs, enCondicion, condicion.sql, enCommit);
    // Committed: the outer level, the only one open, is closed.
    olvidarNiveles();
    if (respuestas.size() == lecturas.size()) EntregarRespuestas(mientras, respuestas);
    return respuestas;
}

ResultadoConsulta MotorPostgres::consultarConPlazo(const QString& sql, const QVariantList& parametros, int plazoMs) {
    if (uri_.isEmpty()) throw ErrorBD(ErrConexionCerrada, QStringLiteral("La base de datos no está abierta"));
    const qint64 fin = QDateTime::currentMSecsSinceEpoch() + std::max(plazoMs, 0);
    const auto perdida = [&](const QString& motivo) {
        return ErrorBD(kErrEntradaSalida, OcultarClave(motivo, uri_), sql);
    };
    const auto sinRespuesta = [&] {
        return perdida(QStringLiteral("El servidor de base de datos no respondió en %1 s").arg((plazoMs + 999) / 1000));
    };
    // Waits until the socket is ready for `eventos` or the deadline passes.
    const auto esperar = [&](pg_conn* c, short eventos) {
        for (;;) {
            const qint64 resta = fin - QDateTime::currentMSecsSinceEpoch();
            if (resta <= 0) throw sinRespuesta();
            pollfd p{PQsocket(c), eventos, 0};
            const int k = poll(&p, 1, static_cast<int>(resta));
            if (k > 0) return;
            if (k < 0 && errno != EINTR) throw perdida(QString::fromLocal8Bit(std::strerror(errno)));
        }
    };
    const QByteArray texto = UriConClaveCodificada(uri_).toUtf8();
    std::vector<const char*> claves, valores;
    for (const auto& a : kAjustesConexion) { claves.push_back(a[0]); valores.push_back(a[1]); }
    claves.push_back("options");
    valores.push_back(OpcionesServidor());
    claves.push_back("client_encoding");
    valores.push_back("UTF8");
    claves.push_back("dbname");
    valores.push_back(texto.constData());
    claves.push_back(nullptr);
    valores.push_back(nullptr);
    QString motivo;
    std::unique_ptr<pg_conn, decltype(&PQfinish)> c(ConectarHasta(claves, valores, fin, motivo), &PQfinish);
    if (!c) throw motivo.isEmpty() ? sinRespuesta() : perdida(motivo);
    PQsetnonblocking(c.get(), 1);
    // Every value as text, typed by the column it meets; a Null as Null, a real as every
    // statement sends it.
    std::vector<QByteArray> textos;
    std::vector<const char*> punteros;
    std::vector<bool> nulos;
    for (const QVariant& v : parametros) {
        const QVariant x = NormalizarParametro(v);
        nulos.push_back(!x.isValid());
        if (x.typeId() == QMetaType::Double) {
            char cifras[kCifrasReal];
            textos.emplace_back(cifras, CifrasDeReal(x.toDouble(), cifras) - cifras);
        } else {
            textos.push_back(x.toString().toUtf8());
        }
    }
    for (size_t i = 0; i < textos.size(); ++i) punteros.push_back(nulos[i] ? nullptr : textos[i].constData());
    const QByteArray consulta = TraducirParametros(sql, nullptr).toUtf8();
    if (!PQsendQueryParams(c.get(), consulta.constData(), static_cast<int>(punteros.size()), nullptr, punteros.data(), nullptr,
                           nullptr, 0))
        throw perdida(QString::fromUtf8(PQerrorMessage(c.get())).trimmed());
    for (int f; (f = PQflush(c.get())) != 0;) {
        if (f < 0) throw perdida(QString::fromUtf8(PQerrorMessage(c.get())).trimmed());
        esperar(c.get(), POLLOUT);
    }
    // The first result is the answer; the rest (its end) is read as well, never waited on blindly.
    Resultado r(nullptr);
    for (;;) {
        while (PQisBusy(c.get())) {
            esperar(c.get(), POLLIN);
            if (!PQconsumeInput(c.get())) throw perdida(QString::fromUtf8(PQerrorMessage(c.get())).trimmed());
        }
        PGresult* siguiente = PQgetResult(c.get());
        if (!siguiente) break;
        if (r.r) PQclear(siguiente);
        else r.r = siguiente;
    }
    if (!Exitoso(r.r)) Fallar(c.get(), r.r, sql);
    return FilasDe(r.r);
}

namespace {

// The table of the current schema by name in any letter case; a lookup, not a parse, so quoted
// names such as "Acceso-Funcion" are found too.
constexpr auto kTablaPorNombre =
    "SELECT c.oid FROM pg_catalog.pg_class c WHERE c.relnamespace = current_schema()::regnamespace "
    "AND c.relkind IN ('r', 'p', 'v', 'm') AND lower(c.relname) = lower(?) ORDER BY c.relname = ? DESC LIMIT 1";

} // namespace

bool MotorPostgres::existeTabla(const QString& tabla) {
    const auto r = consultar(QStringLiteral("SELECT 1 FROM pg_catalog.pg_tables WHERE schemaname = current_schema() "
                                            "AND lower(tablename) = lower(?)"),
                             {tabla});
    return !r.filas.empty();
}

QStringList MotorPostgres::columnasDeTabla(const QString& tabla) {
    QStringList cols;
    const auto r = consultar(QStringLiteral("SELECT a.attname FROM pg_catalog.pg_attribute a WHERE a.attrelid = (%1) "
                                            "AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum")
                                 .arg(QLatin1String(kTablaPorNombre)),
                             {tabla, tabla});
    for (const auto& f : r.filas) cols << f[0].toString();
    return cols;
}

void MotorPostgres::olvidarEsquema(const QString& sql) {
    const AlcanceEsquema a = AlcanceCambioEsquema(sql);
    Olvidar(claves_, a);
    Olvidar(secuencias_, a);
}

QString MotorPostgres::clavePrimaria(const QString& tabla) {
    // Every simple query asks this; on a network the round trip is worth saving.
    const QString k = tabla.toLower();
    if (const auto it = claves_.constFind(k); it != claves_.cend()) return it.value();
    // A table without a key is remembered too (its inserts ask on every sale); a name that is
    // no table is not, as the table may be made later.
    const auto r = consultar(QStringLiteral("SELECT t.oid IS NOT NULL, (SELECT a.attname FROM pg_catalog.pg_index i "
                                            "JOIN pg_catalog.pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = i.indkey[0] "
                                            "WHERE i.indrelid = t.oid AND i.indisprimary) FROM (SELECT (%1) AS oid) t")
                                 .arg(QLatin1String(kTablaPorNombre)),
                             {tabla, tabla});
    const bool existe = !r.filas.empty() && r.filas.front()[0].toLongLong() != 0;
    const QString clave = r.filas.empty() ? QString() : r.filas.front()[1].toString();
    if (existe) claves_.insert(k, clave);
    return clave;
}

void MotorPostgres::bloquearEsquema() {
    // Two stations starting on a new database would both create the same tables (and clash on
    // their row types); the second waits here and then finds them made.
    constexpr qlonglong kCandadoEsquema = 0x7465'7373'6d61'72LL;  // "tessmar"
    consultar(QStringLiteral("SELECT pg_advisory_xact_lock(CAST(? AS BIGINT))"), {kCandadoEsquema});
}

void MotorPostgres::bloquearClave(const QString& clave) {
    exigirAbierto();
    if (nivelTransaccion() == 0) return;
    // A lock of the transaction's lifetime on a 64-bit number drawn from the key: two keys that
    // share one only wait on each other a little longer.
    const QByteArray resumen = QCryptographicHash::hash(clave.toUpper().toUtf8(), QCryptographicHash::Sha1);
    qint64 numero = 0;
    std::memcpy(&numero, resumen.constData(), sizeof numero);
    const QString sql = QStringLiteral("SELECT pg_advisory_xact_lock(CAST(? AS BIGINT))");
    if (transaccionAnulada()) consultar(sql, {numero});
    else retener(sql, {numero}, nullptr);
}

void MotorPostgres::adelantarIdentidad(const QString& sql) {
    // An insert that gives the identity column its value leaves the sequence behind, and the
    // next ordinary insert would take a key already used: move the sequence past it.
    const Forma forma = FormaDe(sql);
    if (forma.tablaInsertada.isEmpty()) return;
    QString tabla = forma.tablaInsertada;
    if (tabla.startsWith(u'"')) tabla = tabla.mid(1, tabla.size() - 2);
    const QString clave = clavePrimaria(tabla);
    if (clave.isEmpty()) return;
    bool explicita = false;
    for (const QString& c : forma.columnasInsertadas.split(u','))
        explicita = explicita || c.trimmed().remove(u'"').compare(clave, Qt::CaseInsensitive) == 0;
    if (!explicita) return;
    const QString k = tabla.toLower();
    auto it = secuencias_.find(k);
    if (it == secuencias_.end()) {
        const auto r = consultar(QStringLiteral("SELECT pg_get_serial_sequence(CAST((%1) AS regclass)::text, ?)")
                                     .arg(QLatin1String(kTablaPorNombre)),
                                 {tabla, tabla, clave});
        it = secuencias_.insert(k, r.filas.empty() ? QString() : r.filas.front().at(0).toString());
    }
    if (it.value().isEmpty()) return;
    // nextval is never below a number another station already took, so the sequence never
    // moves back; MAX covers the explicit keys this transaction can see.
    consultar(QStringLiteral("SELECT setval(CAST(? AS regclass), GREATEST(nextval(CAST(? AS regclass)), "
                             "(SELECT COALESCE(MAX(%1), 0) FROM %2)))")
                  .arg(clave, forma.tablaInsertada),
              {it.value(), it.value()});
}

QString MotorPostgres::tipoSql(TipoColumna tipo) const {
    switch (tipo) {
    case TipoColumna::Clave: return QStringLiteral("BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY");
    case TipoColumna::Texto: return QStringLiteral("CITEXT COLLATE \"und-x-icu\"");
    case TipoColumna::Entero: return QStringLiteral("BIGINT");
    case TipoColumna::Real: return QStringLiteral("DOUBLE PRECISION");
    case TipoColumna::Fecha: return QStringLiteral("TEXT");
    case TipoColumna::Hora: return QStringLiteral("TEXT");
    case TipoColumna::SiNo: return QStringLiteral("INTEGER");
    case TipoColumna::Binario: return QStringLiteral("BYTEA");
    }
    return QStringLiteral("TEXT");
}

} // namespace plataforma
