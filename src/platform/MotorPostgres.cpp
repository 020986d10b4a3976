// PostgreSQL engine over libpq. Values travel as bound parameters; text parameters go untyped
// so they take the type of what they meet (a citext column compares without case). Text
// columns are citext with the ICU root collation: `=`, LIKE, GROUP BY and ORDER BY ignore
// letter case, accents still count, as the ESP collation of the embedded engine does.
#include "MotorPostgres.h"
#include "ErrorBD.h"

#include <QRegularExpression>
#include <libpq-fe.h>
#include <limits>

namespace plataforma {

namespace {

// Error numbers as the embedded engine gives them, so callers treat both engines alike.
constexpr int kErrGeneral = 1;      // SQLITE_ERROR
constexpr int kErrOcupado = 5;      // SQLITE_BUSY: lock or serialization conflict
constexpr int kErrEntradaSalida = 10; // SQLITE_IOERR: the server cannot be reached
constexpr int kErrRestriccion = 19; // SQLITE_CONSTRAINT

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
        claves << clave << QString::fromUtf8(QByteArray::fromPercentEncoding(clave.toUtf8()));
    };
    static const QRegularExpression usuario(QStringLiteral(R"(^\s*[A-Za-z]+://[^:@/?#]*:([^@/?#]*)@)"));
    static const QRegularExpression parametro(QStringLiteral(R"(password\s*=\s*'?([^&\s']*))"),
                                              QRegularExpression::CaseInsensitiveOption);
    if (const auto m = usuario.match(uri); m.hasMatch()) agregar(m.captured(1));
    for (auto it = parametro.globalMatch(uri); it.hasNext();) agregar(it.next().captured(1));
    // Longest first, so a key that contains another is hidden whole.
    std::sort(claves.begin(), claves.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    QString r = texto;
    for (const QString& clave : claves)
        if (!clave.isEmpty()) r.replace(clave, QStringLiteral("****"));
    return r;
}

MotorPostgres::~MotorPostgres() { cerrar(); }

void MotorPostgres::abrir(const QString& uri) {
    cerrar();
    pg_conn* con = PQconnectdb(uri.trimmed().toUtf8().constData());
    if (!con || PQstatus(con) != CONNECTION_OK) {
        const QString motivo = con ? QString::fromUtf8(PQerrorMessage(con)).trimmed() : QStringLiteral("sin memoria");
        PQfinish(con);
        throw ErrorBD(kErrEntradaSalida, OcultarClave(QStringLiteral("No se pudo conectar con %1: %2").arg(uri.trimmed(), motivo), uri));
    }
    con_ = con;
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
        nivel_ = 0;
        claves_.clear();
    }
}

void MotorPostgres::exigirAbierto() const {
    if (!con_) throw ErrorBD(ErrConexionCerrada, QStringLiteral("La base de datos no está abierta"));
}

void MotorPostgres::ejecutarSimple(const char* sql) {
    exigirAbierto();
    Resultado r(PQexec(con_, sql));
    if (PQresultStatus(r.r) != PGRES_COMMAND_OK && PQresultStatus(r.r) != PGRES_TUPLES_OK)
        Fallar(con_, r.r, QString::fromUtf8(sql));
}

namespace {

PGresult* Enviar(pg_conn* con, const QString& sql, const QVariantList& parametros) {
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
    PGresult* r = PQexecParams(con, texto.constData(), n, tipos.data(), valores.data(), largos.data(), formatos.data(), 0);
    const auto estado = PQresultStatus(r);
    if (estado == PGRES_COMMAND_OK || estado == PGRES_TUPLES_OK) return r;
    Resultado liberar(r);
    if (estado == PGRES_EMPTY_QUERY) throw ErrorBD(kErrGeneral, QStringLiteral("Sentencia vacía"), sql);
    Fallar(con, r, sql);
}

} // namespace

ResultadoConsulta MotorPostgres::consultar(const QString& sql, const QVariantList& parametros) {
    exigirAbierto();
    if (CambiaEsquema(sql)) claves_.clear();
    Resultado r(Enviar(con_, sql, parametros));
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
    if (CambiaEsquema(sql)) claves_.clear();
    Resultado r(Enviar(con_, sql, parametros));
    const char* filas = PQcmdTuples(r.r);
    return filas && *filas ? QByteArray(filas).toLongLong() : 0;
}

void MotorPostgres::comenzar() {
    exigirAbierto();
    if (nivel_ == 0) ejecutarSimple("BEGIN");
    else ejecutarSimple(QStringLiteral("SAVEPOINT sp%1").arg(nivel_).toUtf8().constData());
    ++nivel_;
}

void MotorPostgres::confirmar() {
    exigirAbierto();
    if (nivel_ <= 0) return;
    --nivel_;
    if (nivel_ > 0) {
        ejecutarSimple(QStringLiteral("RELEASE SAVEPOINT sp%1").arg(nivel_).toUtf8().constData());
        return;
    }
    // After a failed statement the server turns COMMIT into a rollback without an error;
    // the caller must learn that nothing was kept.
    Resultado r(PQexec(con_, "COMMIT"));
    if (PQresultStatus(r.r) != PGRES_COMMAND_OK) Fallar(con_, r.r, QStringLiteral("COMMIT"));
    if (qstrcmp(PQcmdStatus(r.r), "ROLLBACK") == 0)
        throw ErrorBD(kErrGeneral, QStringLiteral("La transacción se anuló por un error anterior; no se guardó nada."),
                      QStringLiteral("COMMIT"));
}

void MotorPostgres::deshacer() {
    if (!con_ || nivel_ <= 0) return;
    --nivel_;
    if (nivel_ == 0) ejecutarSimple("ROLLBACK");
    else
        ejecutarSimple(QStringLiteral("ROLLBACK TO SAVEPOINT sp%1; RELEASE SAVEPOINT sp%1").arg(nivel_).toUtf8().constData());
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
