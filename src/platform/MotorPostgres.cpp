// PostgreSQL engine over libpq. Values travel as bound parameters; text parameters go untyped
// so they take the type of what they meet (a citext column compares without case). Text
// columns are citext with the ICU root collation: `=`, LIKE, GROUP BY and ORDER BY ignore
// letter case, accents still count, as the ESP collation of the embedded engine does.
#include "MotorPostgres.h"
#include "ErrorBD.h"

#include <QRegularExpression>
#include <QUrl>
#include <libpq-fe.h>
#include <poll.h>
#include <limits>

namespace plataforma {

namespace {

// Error numbers as the embedded engine gives them, so callers treat both engines alike.
constexpr int kErrGeneral = 1;      // SQLITE_ERROR
constexpr int kErrOcupado = ErrOcupada;  // lock or serialization conflict
constexpr int kErrEntradaSalida = ErrConexionPerdida;  // the server cannot be reached
constexpr int kErrRestriccion = ErrRestriccion;

// Connection settings a station needs on a network, given before the URI's own so that a URI
// may still set them: a dead server is noticed in seconds, not after the system's TCP timeouts.
constexpr const char* kAjustesConexion[][2] = {
    {"connect_timeout", "10"}, {"keepalives", "1"}, {"keepalives_idle", "30"},
    {"keepalives_interval", "10"}, {"keepalives_count", "3"},
    // A row another station keeps locked fails as busy after the wait the embedded engine gives.
    {"options", "-c lock_timeout=15000"},
};

// Type oids of the built-in types a result column may have.
constexpr Oid kOidBool = 16, kOidBytea = 17, kOidInt8 = 20, kOidInt2 = 21, kOidInt4 = 23, kOidOid = 26,
              kOidFloat4 = 700, kOidFloat8 = 701, kOidNumeric = 1700;

struct Resultado {
    PGresult* r = nullptr;
    explicit Resultado(PGresult* p) : r(p) {}
    ~Resultado() { PQclear(r); }
    Resultado(const Resultado&) = delete;
    Resultado& operator=(const Resultado&) = delete;
};

int NumeroDeEstado(const char* estado) {
    const QByteArray e(estado ? estado : "");
    if (e.startsWith("23")) return kErrRestriccion;
    if (e.startsWith("40") || e == "55P03") return kErrOcupado;
    if (e.startsWith("08") || e.startsWith("57P")) return kErrEntradaSalida;
    if (e == "53100") return ErrDiscoLleno;
    return kErrGeneral;
}

[[noreturn]] void Fallar(pg_conn* con, const PGresult* r, const QString& sql) {
    const char* estado = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    const char* primario = r ? PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    QString msg = QString::fromUtf8(primario ? primario : PQerrorMessage(con)).trimmed();
    int numero = NumeroDeEstado(estado);
    if (!estado && PQstatus(con) != CONNECTION_OK) numero = kErrEntradaSalida;
    throw ErrorBD(numero, msg, sql);
}

QVariant Valor(const PGresult* r, int fila, int col) {
    if (PQgetisnull(r, fila, col)) return {};
    const char* p = PQgetvalue(r, fila, col);
    const int n = PQgetlength(r, fila, col);
    switch (PQftype(r, col)) {
    case kOidInt2: case kOidInt4: case kOidInt8: case kOidOid:
        return QVariant(QByteArray::fromRawData(p, n).toLongLong());
    case kOidFloat4: case kOidFloat8:
        return QVariant(QByteArray::fromRawData(p, n).toDouble());
    case kOidNumeric: {
        // SUM of integers is numeric here and an integer in the embedded engine.
        const QByteArray t = QByteArray::fromRawData(p, n);
        bool ok = false;
        const qlonglong entero = t.toLongLong(&ok);
        if (ok) return QVariant(entero);
        return QVariant(t.toDouble());
    }
    case kOidBool: return QVariant(static_cast<qlonglong>(p[0] == 't' ? 1 : 0));
    case kOidBytea: {
        size_t largo = 0;
        unsigned char* b = PQunescapeBytea(reinterpret_cast<const unsigned char*>(p), &largo);
        QByteArray datos(reinterpret_cast<const char*>(b), static_cast<qsizetype>(largo));
        PQfreemem(b);
        return QVariant(datos);
    }
    default: return QVariant(QString::fromUtf8(p, n));
    }
}

bool EsLectura(const QString& sql) {
    static const QRegularExpression re(QStringLiteral(R"(^\s*select\b)"), QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).hasMatch() && !sql.contains(QStringLiteral("nextval"), Qt::CaseInsensitive) &&
           !sql.contains(QStringLiteral("setval"), Qt::CaseInsensitive);
}

bool CambiaEsquema(const QString& sql) {
    static const QRegularExpression re(QStringLiteral(R"(^\s*(drop|alter)\b)"), QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).hasMatch();
}

} // namespace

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

QString OcultarClave(const QString& texto, const QString& uri) {
    QStringList claves;
    auto agregar = [&](const QString& clave) {
        if (clave.isEmpty()) return;
        const QString decodificada = QString::fromUtf8(QByteArray::fromPercentEncoding(clave.toUtf8()));
        claves << clave << decodificada << QString::fromUtf8(QUrl::toPercentEncoding(decodificada));
    };
    // The user-info key as written, up to the last "@" before the host: an unencoded key may
    // itself hold "@" or "/", which libpq would split at the first one.
    static const QRegularExpression usuario(QStringLiteral(R"(^\s*[A-Za-z]+://[^:@/?#]*:(.*)@[^@]*$)"));
    if (const auto m = usuario.match(uri); m.hasMatch()) agregar(m.captured(1));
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

MotorPostgres::~MotorPostgres() { cerrar(); }

void MotorPostgres::abrir(const QString& uri, const QString& estacion) {
    cerrar();
    const QByteArray texto = uri.trimmed().toUtf8();
    const QByteArray aplicacion = (estacion.trimmed().isEmpty() ? QStringLiteral("Tessmar POS") : estacion.trimmed()).toUtf8();
    std::vector<const char*> claves, valores;
    for (const auto& a : kAjustesConexion) { claves.push_back(a[0]); valores.push_back(a[1]); }
    claves.push_back("application_name");
    valores.push_back(aplicacion.constData());
    // Last, so that what the URI says wins over the settings above.
    claves.push_back("dbname");
    valores.push_back(texto.constData());
    claves.push_back(nullptr);
    valores.push_back(nullptr);
    pg_conn* con = PQconnectdbParams(claves.data(), valores.data(), 1);
    if (!con || PQstatus(con) != CONNECTION_OK) {
        const QString motivo = con ? QString::fromUtf8(PQerrorMessage(con)).trimmed() : QStringLiteral("sin memoria");
        PQfinish(con);
        throw ErrorBD(kErrEntradaSalida, OcultarClave(QStringLiteral("No se pudo conectar con %1: %2").arg(uri.trimmed(), motivo), uri));
    }
    con_ = con;
    uri_ = uri.trimmed();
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

void MotorPostgres::asegurarConexion() {
    exigirAbierto();
    // A server that restarted has sent its farewell and closed our socket: reading what is
    // pending (the message, then the end of the stream) notices it without a round trip.
    for (int i = 0; i < 4 && PQstatus(con_) == CONNECTION_OK; ++i) {
        pollfd p{PQsocket(con_), POLLIN, 0};
        if (poll(&p, 1, 0) <= 0 || !PQconsumeInput(con_)) break;
    }
    if (PQstatus(con_) == CONNECTION_OK) return;
    if (nivelTransaccion() > 0) {
        anularTransaccion();
        exigirTransaccionViva();
    }
    PQreset(con_);
    if (PQstatus(con_) != CONNECTION_OK)
        throw ErrorBD(kErrEntradaSalida,
                      OcultarClave(QStringLiteral("No hay conexión con el servidor de base de datos: %1")
                                       .arg(QString::fromUtf8(PQerrorMessage(con_)).trimmed()),
                                   uri_));
    PQsetClientEncoding(con_, "UTF8");
}

void MotorPostgres::fallarEnvio(PGresult* r, const QString& sql) {
    if (PQstatus(con_) != CONNECTION_OK) {
        // The server is gone: whatever the open transaction did is lost with it.
        anularTransaccion();
        throw ErrorBD(kErrEntradaSalida,
                      QStringLiteral("Se perdió la conexión con el servidor de base de datos: %1")
                          .arg(QString::fromUtf8(PQerrorMessage(con_)).trimmed()),
                      sql);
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
        claves_.clear();
        secuencias_.clear();
    }
}

void MotorPostgres::exigirAbierto() const {
    if (!con_) throw ErrorBD(ErrConexionCerrada, QStringLiteral("La base de datos no está abierta"));
}

void MotorPostgres::ejecutarSimple(const char* sql) {
    asegurarConexion();
    exigirTransaccionViva();
    Resultado r(PQexec(con_, sql));
    if (PQresultStatus(r.r) != PGRES_COMMAND_OK && PQresultStatus(r.r) != PGRES_TUPLES_OK)
        fallarEnvio(r.r, QString::fromUtf8(sql));
}

namespace {

} // namespace

PGresult* MotorPostgres::enviar(const QString& sql, const QVariantList& parametros) {
    int esperados = 0;
    const QByteArray texto = TraducirParametros(sql, &esperados).toUtf8();
    if (esperados != parametros.size())
        throw ErrorBD(ErrParametros,
                      QStringLiteral("Pocos parámetros. Se esperaba %1, se recibieron %2.").arg(esperados).arg(parametros.size()), sql);
    const int n = static_cast<int>(parametros.size());
    std::vector<Oid> tipos(n, 0);
    std::vector<QByteArray> datos(n);
    std::vector<const char*> valores(n, nullptr);
    std::vector<int> largos(n, 0), formatos(n, 0);
    for (int i = 0; i < n; ++i) {
        const QVariant v = NormalizarParametro(parametros[i]);
        if (!v.isValid()) continue;  // NULL, typed by its place in the statement
        switch (v.typeId()) {
        case QMetaType::LongLong: {
            // int4 where it fits: functions such as substr take int4, and int4 widens freely.
            const qlonglong x = v.toLongLong();
            const bool cabe = x >= std::numeric_limits<int>::min() && x <= std::numeric_limits<int>::max();
            tipos[i] = cabe ? kOidInt4 : kOidInt8;
            datos[i] = QByteArray::number(x);
            break;
        }
        case QMetaType::Double:
            tipos[i] = kOidFloat8;
            datos[i] = QByteArray::number(v.toDouble(), 'g', 17);
            break;
        case QMetaType::QByteArray:
            tipos[i] = kOidBytea;
            datos[i] = v.toByteArray();
            formatos[i] = 1;
            break;
        default:
            // Untyped, so that it compares as the column it meets (citext stays case-insensitive).
            datos[i] = v.toString().toUtf8();
            break;
        }
        valores[i] = datos[i].constData();
        largos[i] = static_cast<int>(datos[i].size());
    }
    asegurarConexion();
    exigirTransaccionViva();
    PGresult* r = PQexecParams(con_, texto.constData(), n, tipos.data(), valores.data(), largos.data(), formatos.data(), 0);
    if (PQstatus(con_) != CONNECTION_OK && nivelTransaccion() == 0 && EsLectura(sql)) {
        // A read outside a transaction changed nothing: it is safe to ask again on a new connection.
        PQclear(r);
        asegurarConexion();
        r = PQexecParams(con_, texto.constData(), n, tipos.data(), valores.data(), largos.data(), formatos.data(), 0);
    }
    const auto estado = PQresultStatus(r);
    if (estado == PGRES_COMMAND_OK || estado == PGRES_TUPLES_OK) return r;
    Resultado liberar(r);
    if (estado == PGRES_EMPTY_QUERY) throw ErrorBD(kErrGeneral, QStringLiteral("Sentencia vacía"), sql);
    fallarEnvio(r, sql);
}

ResultadoConsulta MotorPostgres::consultar(const QString& sql, const QVariantList& parametros) {
    exigirAbierto();
    if (CambiaEsquema(sql)) { claves_.clear(); secuencias_.clear(); }
    Resultado r(enviar(sql, parametros));
    adelantarIdentidad(sql);
    ResultadoConsulta res;
    const int columnas = PQnfields(r.r);
    const int filas = PQntuples(r.r);
    for (int c = 0; c < columnas; ++c) res.columnas << QString::fromUtf8(PQfname(r.r, c));
    res.filas.reserve(static_cast<size_t>(filas));
    for (int f = 0; f < filas; ++f) {
        Fila fila(static_cast<size_t>(columnas));
        for (int c = 0; c < columnas; ++c) fila[static_cast<size_t>(c)] = Valor(r.r, f, c);
        res.filas.push_back(std::move(fila));
    }
    return res;
}

long long MotorPostgres::ejecutar(const QString& sql, const QVariantList& parametros) {
    exigirAbierto();
    if (CambiaEsquema(sql)) { claves_.clear(); secuencias_.clear(); }
    Resultado r(enviar(sql, parametros));
    adelantarIdentidad(sql);
    const char* filas = PQcmdTuples(r.r);
    return filas && *filas ? QByteArray(filas).toLongLong() : 0;
}

void MotorPostgres::ejecutarControl(const QByteArray& sql) {
    if (sql != "COMMIT") {
        ejecutarSimple(sql.constData());
        return;
    }
    asegurarConexion();
    exigirTransaccionViva();
    // After a failed statement the server turns COMMIT into a rollback without an error;
    // the caller must learn that nothing was kept.
    Resultado r(PQexec(con_, "COMMIT"));
    if (PQresultStatus(r.r) != PGRES_COMMAND_OK) {
        if (PQstatus(con_) != CONNECTION_OK) {
            // The COMMIT left, its reply did not arrive: the server may have kept everything.
            anularTransaccion();
            throw ErrorBD(ErrConfirmacionIncierta,
                          QStringLiteral("Se perdió la conexión con el servidor mientras se confirmaba la operación: %1")
                              .arg(QString::fromUtf8(PQerrorMessage(con_)).trimmed()),
                          QStringLiteral("COMMIT"));
        }
        // A COMMIT the server refused has ended the transaction all the same.
        olvidarNiveles();
        fallarEnvio(r.r, QStringLiteral("COMMIT"));
    }
    if (qstrcmp(PQcmdStatus(r.r), "ROLLBACK") == 0) {
        olvidarNiveles();
        throw ErrorBD(kErrGeneral, QStringLiteral("La transacción se anuló por un error anterior; no se guardó nada."),
                      QStringLiteral("COMMIT"));
    }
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

QString MotorPostgres::clavePrimaria(const QString& tabla) {
    // Every simple query asks this; on a network the round trip is worth saving.
    const QString k = tabla.toLower();
    if (const auto it = claves_.constFind(k); it != claves_.cend()) return it.value();
    const auto r = consultar(QStringLiteral("SELECT a.attname FROM pg_catalog.pg_index i JOIN pg_catalog.pg_attribute a "
                                            "ON a.attrelid = i.indrelid AND a.attnum = i.indkey[0] "
                                            "WHERE i.indrelid = (%1) AND i.indisprimary")
                                 .arg(QLatin1String(kTablaPorNombre)),
                             {tabla, tabla});
    const QString clave = r.filas.empty() ? QString() : r.filas.front()[0].toString();
    if (!clave.isEmpty()) claves_.insert(k, clave);
    return clave;
}

void MotorPostgres::bloquearEsquema() {
    // Two stations starting on a new database would both create the same tables (and clash on
    // their row types); the second waits here and then finds them made.
    constexpr qlonglong kCandadoEsquema = 0x7465'7373'6d61'72LL;  // "tessmar"
    consultar(QStringLiteral("SELECT pg_advisory_xact_lock(CAST(? AS BIGINT))"), {kCandadoEsquema});
}

void MotorPostgres::adelantarIdentidad(const QString& sql) {
    // An insert that gives the identity column its value leaves the sequence behind, and the
    // next ordinary insert would take a key already used: move the sequence past it.
    static const QRegularExpression insercion(
        QStringLiteral(R"(^\s*insert\s+into\s+("[^"]+"|[A-Za-z_][A-Za-z0-9_]*)\s*\(([^)]*)\))"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = insercion.match(sql);
    if (!m.hasMatch()) return;
    QString tabla = m.captured(1);
    if (tabla.startsWith(u'"')) tabla = tabla.mid(1, tabla.size() - 2);
    const QString clave = clavePrimaria(tabla);
    if (clave.isEmpty()) return;
    bool explicita = false;
    for (const QString& c : m.captured(2).split(u','))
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
                  .arg(clave, m.captured(1)),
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
