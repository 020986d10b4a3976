// SQLite engine: WAL journal, synchronous=FULL and a busy timeout so that several stations
// of one machine can share the file; Unicode upper/lower/LIKE and the ESP collation keep
// text comparisons case-insensitive for Spanish letters too; texto_valor writes a number as the
// program does.
#include "MotorSqlite.h"
#include "ErrorBD.h"
#include "Escritorio.h"

#include <QDate>
#include <QSet>
#include <QStringEncoder>
#include <QFile>
#include <QFileInfo>
#include <QDateTime>
#include <QTime>
#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

namespace plataforma {

namespace {

QString TextoDe(sqlite3_value* v) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? QString::fromUtf8(p, sqlite3_value_bytes(v)) : QString();
}

void ResultadoTexto(sqlite3_context* ctx, const QString& s) {
    const QByteArray u = s.toUtf8();
    sqlite3_result_text(ctx, u.constData(), u.size(), SQLITE_TRANSIENT);
}

void FuncionUpper(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) { sqlite3_result_null(ctx); return; }
    ResultadoTexto(ctx, TextoDe(argv[0]).toUpper());
}

void FuncionLower(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) { sqlite3_result_null(ctx); return; }
    ResultadoTexto(ctx, TextoDe(argv[0]).toLower());
}

// A value as text, numbers in the shortest decimal that reads back as the same number and never
// with an exponent ("2500", "12.5", "0.00001", "-0.25"; zero is "0"): so that SQL can write a
// number as the program writes it. NULL for NULL, a blob or a number that is not finite.
// Written straight into a buffer of the stack: the outbox copies call this for every number of
// thousands of rows, and a text of the program's own kind and its UTF-8 copy cost more than the
// digits. The shortest digits that read back as the same number are laid out without exponent:
// the digits, then zeros up to the decimal point or zeros after it before them.
void FuncionTextoValor(sqlite3_context* ctx, int, sqlite3_value** argv) {
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_INTEGER: {
        char b[24];
        const auto r = std::to_chars(b, b + sizeof b, sqlite3_value_int64(argv[0]));
        sqlite3_result_text(ctx, b, static_cast<int>(r.ptr - b), SQLITE_TRANSIENT);
        return;
    }
    case SQLITE_FLOAT: {
        const double d = sqlite3_value_double(argv[0]);
        if (!std::isfinite(d)) break;
        if (d == 0) {
            sqlite3_result_text(ctx, "0", 1, SQLITE_STATIC);
            return;
        }
        // d.ddddde±x: at most 17 digits and an exponent of three.
        char e[32];
        const auto r = std::to_chars(e, e + sizeof e, d, std::chars_format::scientific);
        const char* p = e;
        const bool negativo = *p == '-';
        if (negativo) ++p;
        char cifras[20];
        int n = 0;
        for (; p < r.ptr && *p != 'e'; ++p)
            if (*p != '.') cifras[n++] = *p;
        int exponente = 0;
        std::from_chars(p + 1 + (p[1] == '+'), r.ptr, exponente);
        // The decimal point stands after `entero` digits (none or less: zeros before them).
        const int entero = exponente + 1;
        char b[400];
        char* o = b;
        if (negativo) *o++ = '-';
        if (entero <= 0) {
            *o++ = '0';
            *o++ = '.';
            o = std::fill_n(o, -entero, '0');
            o = std::copy_n(cifras, n, o);
        } else if (entero >= n) {
            o = std::copy_n(cifras, n, o);
            o = std::fill_n(o, entero - n, '0');
        } else {
            o = std::copy_n(cifras, entero, o);
            *o++ = '.';
            o = std::copy_n(cifras + entero, n - entero, o);
        }
        sqlite3_result_text(ctx, b, static_cast<int>(o - b), SQLITE_TRANSIENT);
        return;
    }
    case SQLITE_TEXT: sqlite3_result_value(ctx, argv[0]); return;
    default: break;
    }
    sqlite3_result_null(ctx);
}

} // namespace

// LIKE with % and _, case folded; `escape` marks the next pattern character as literal.
// Greedy with one backtrack point (the last %): a % only ever moves forward, so the work is
// the text's length times the pattern's at worst and linear in practice, where the naive
// recursion was exponential in the number of %.
bool Coincide(const QString& patron, const QString& texto, QChar escape) {
    enum class Clase : char { Cualquiera, Uno, Literal };
    struct Ficha { Clase clase; QChar c; };
    std::vector<Ficha> fichas;
    fichas.reserve(static_cast<size_t>(patron.size()));
    for (qsizetype ip = 0; ip < patron.size(); ++ip) {
        const QChar c = patron[ip];
        if (!escape.isNull() && c == escape && ip + 1 < patron.size()) fichas.push_back({Clase::Literal, patron[++ip]});
        else if (c == u'%') {
            if (fichas.empty() || fichas.back().clase != Clase::Cualquiera) fichas.push_back({Clase::Cualquiera, {}});
        } else if (c == u'_') fichas.push_back({Clase::Uno, {}});
        else fichas.push_back({Clase::Literal, c});
    }
    const size_t m = fichas.size();
    const qsizetype n = texto.size();
    size_t j = 0;
    qsizetype i = 0;
    size_t comodin = m;     // the last % met, m when none
    qsizetype desde = 0;    // where the text resumes when that % takes one more character
    while (i < n) {
        if (j < m && (fichas[j].clase == Clase::Uno || (fichas[j].clase == Clase::Literal && fichas[j].c == texto[i]))) {
            ++i; ++j;
        } else if (j < m && fichas[j].clase == Clase::Cualquiera) {
            comodin = j++;
            desde = i;
        } else if (comodin < m) {
            j = comodin + 1;
            i = ++desde;
        } else {
            return false;
        }
    }
    while (j < m && fichas[j].clase == Clase::Cualquiera) ++j;
    return j == m;
}

namespace {

void FuncionLike(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    QChar escape;
    if (argc == 3) {
        const QString e = TextoDe(argv[2]);
        if (e.size() != 1) { sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1); return; }
        escape = e.toCaseFolded()[0];
    }
    const QString patron = TextoDe(argv[0]).toCaseFolded();
    const QString texto = TextoDe(argv[1]).toCaseFolded();
    sqlite3_result_int(ctx, Coincide(patron, texto, escape) ? 1 : 0);
}

bool EsMemoria(const QString& ruta) {
    return ruta.isEmpty() || ruta == QStringLiteral(":memory:") || ruta.startsWith(QStringLiteral("file::memory:"));
}

int CompararEsp(void*, int n1, const void* p1, int n2, const void* p2) {
    return CompararUtf8SinMayusculas(static_cast<const char*>(p1), n1, static_cast<const char*>(p2), n2);
}

char16_t MinusculaAscii(char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c + (u'a' - u'A')) : c; }

// The comparison of two texts whose characters up to the first difference are ASCII: there
// folding is lowering A-Z and nothing decomposes, so the first differing letter decides, and
// a text that ends where the other goes on with an ASCII character sorts first. Anything else
// (a non-ASCII character reached, or equal texts, whose second key is case) is left undecided.
template <typename Car>
std::optional<int> CompararPrefijoAscii(const Car* a, qsizetype na, const Car* b, qsizetype nb) {
    const qsizetype n = std::min(na, nb);
    for (qsizetype i = 0; i < n; ++i) {
        const auto ca = static_cast<char16_t>(a[i]), cb = static_cast<char16_t>(b[i]);
        if (ca >= 0x80 || cb >= 0x80) return std::nullopt;
        const char16_t la = MinusculaAscii(ca), lb = MinusculaAscii(cb);
        if (la != lb) return la < lb ? -1 : 1;
    }
    if (na == nb) return 0;  // folded alike, hence equal by both keys
    // The longer one goes on: only an ASCII character is sure to survive into the first key.
    if (na < nb) return static_cast<char16_t>(b[n]) < 0x80 ? std::optional<int>(-1) : std::nullopt;
    return static_cast<char16_t>(a[n]) < 0x80 ? std::optional<int>(1) : std::nullopt;
}

// A kept statement in use: reset and unbound when the call ends, however it ends, so no
// statement holds a read open or a value between calls.
struct Sentencia {
    sqlite3_stmt* st = nullptr;
    ~Sentencia() {
        if (st) {
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
        }
    }
};

} // namespace

int CompararSinMayusculas(const QString& a, const QString& b) {
    if (const auto r = CompararPrefijoAscii(a.utf16(), a.size(), b.utf16(), b.size())) return *r;
    return CompararSinMayusculasCompleto(a, b);
}

int CompararUtf8SinMayusculas(const char* a, int na, const char* b, int nb) {
    // The same bytes are the same text by any key: sorts and groups meet their repeated names
    // (accented ones too, which the ASCII walk below hands to the slow full comparison) all the time.
    if (na == nb && (na == 0 || std::memcmp(a, b, static_cast<size_t>(na)) == 0)) return 0;
    const auto* ua = reinterpret_cast<const unsigned char*>(a);
    const auto* ub = reinterpret_cast<const unsigned char*>(b);
    if (const auto r = CompararPrefijoAscii(ua, na, ub, nb)) return *r;
    return CompararSinMayusculasCompleto(QString::fromUtf8(a, na), QString::fromUtf8(b, nb));
}

int CompararSinMayusculasCompleto(const QString& a, const QString& b) {
    // Primary order ignores accents so "Árbol" sorts beside "arbol"; equality still needs
    // the same letters once case is folded.
    auto base = [](const QString& s) {
        QString d = s.toCaseFolded().normalized(QString::NormalizationForm_D);
        d.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
        return d;
    };
    const int primaria = base(a).compare(base(b));
    if (primaria != 0) return primaria < 0 ? -1 : 1;
    const int r = a.toCaseFolded().compare(b.toCaseFolded());
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

namespace {

// yyyy-MM-dd as Qt::ISODate writes it, without a formatted print: a sale binds a date on each row.
QString FechaIso(const QDate& d) {
    int a = 0, m = 0, dia = 0;
    d.getDate(&a, &m, &dia);
    if (!d.isValid() || a < 1 || a > 9999) return d.toString(Qt::ISODate);
    const auto cifra = [](int n) { return QChar(u'0' + n); };
    const QChar texto[10] = {cifra(a / 1000), cifra(a / 100 % 10), cifra(a / 10 % 10), cifra(a % 10), u'-',
                             cifra(m / 10),    cifra(m % 10),       u'-',              cifra(dia / 10), cifra(dia % 10)};
    return QString(texto, 10);
}

} // namespace

QVariant NormalizarParametro(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return {};
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? 1 : 0;
    case QMetaType::QDate: return FechaIso(v.toDate());
    case QMetaType::QTime: return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
        return v.toLongLong();
    case QMetaType::Double: case QMetaType::Float: return v.toDouble();
    case QMetaType::QByteArray: return v;
    case QMetaType::QString: return v;
    default: return v.toString();
    }
}

void RegistrarFuncionesTexto(sqlite3* db) {
    const int enc = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(db, "upper", 1, enc, nullptr, FuncionUpper, nullptr, nullptr);
    sqlite3_create_function(db, "lower", 1, enc, nullptr, FuncionLower, nullptr, nullptr);
    sqlite3_create_function(db, "like", 2, enc, nullptr, FuncionLike, nullptr, nullptr);
    sqlite3_create_function(db, "like", 3, enc, nullptr, FuncionLike, nullptr, nullptr);
    sqlite3_create_function(db, "texto_valor", 1, enc, nullptr, FuncionTextoValor, nullptr, nullptr);
    sqlite3_create_collation(db, "ESP", SQLITE_UTF8, nullptr, CompararEsp);
}

namespace {
// The database holds keys, customers and sales: its files are for this account only. A new one
// is made 0600 (SQLite gives its -wal and -shm files the database's own permissions); one an
// older version left readable by all is tightened with its -wal and -shm before SQLite opens it.
// A link at any of those names is refused, never followed.
void PrepararArchivosBase(const QString& ruta, bool crear) {
    for (const QString& archivo : {ruta, ruta + QStringLiteral("-wal"), ruta + QStringLiteral("-shm")})
        if (QFileInfo(archivo).isSymLink())
            throw ErrorBD(SQLITE_CANTOPEN, QStringLiteral("%1 es un enlace simbólico; la base de datos no se abre a través de él.").arg(archivo));
    if (crear && !QFileInfo::exists(ruta)) CrearArchivoPrivado(ruta);
    for (const QString& archivo : {ruta, ruta + QStringLiteral("-wal"), ruta + QStringLiteral("-shm")}) EstrecharArchivo(archivo);
}
} // namespace

MotorSqlite::~MotorSqlite() { cerrar(); }

void MotorSqlite::abrir(const QString& ruta, bool crear) {
    cerrar();
    // A link at the database's name is never followed: SQLite would make or open its target.
    // A connection is one thread's at a time (a station's, or a helper's own connection), as this
    // object's kept statements already require: SQLite's lock around every call is not taken,
    // which was a fifth of the work of reading a day's lines (a lock and an unlock for each value).
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW;
    if (crear) flags |= SQLITE_OPEN_CREATE;
    if (!EsMemoria(ruta) && !ruta.startsWith(QStringLiteral("file:"))) PrepararArchivosBase(ruta, crear);
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(ruta.toUtf8().constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("no se pudo abrir");
        sqlite3_close(db);
        throw ErrorBD(rc, msg + QStringLiteral(": ") + ruta);
    }
    db_ = db;
    sqlite3_extended_result_codes(db_, 0);
    sqlite3_busy_timeout(db_, kEsperaBloqueoMs);
    RegistrarFuncionesTexto(db_);
    try {
        // A file that is not a database fails here, not at the first query.
        const auto modo = consultar(QStringLiteral("PRAGMA journal_mode=WAL"), {});
        const QString obtenido = modo.filas.empty() ? QString() : modo.filas.front().at(0).toString().toLower();
        // Without WAL, readers and the writer of several stations block each other, and a file
        // that refuses WAL usually sits on a network share, where SQLite's locks are not safe.
        if (obtenido != QStringLiteral("wal") && !(obtenido == QStringLiteral("memory") && EsMemoria(ruta)))
            throw ErrorBD(SQLITE_CANTOPEN,
                          QStringLiteral("La base de datos %1 no admite el modo WAL (modo obtenido: %2). Si está en una "
                                         "carpeta de red, use un servidor PostgreSQL para varias estaciones.")
                              .arg(ruta, obtenido.isEmpty() ? QStringLiteral("ninguno") : obtenido));
        ejecutarSimple("PRAGMA synchronous=FULL");
        // The default 2 MB cache holds too few pages of a year's indexes: a closing then read the
        // same pages again and again and spilled its changes to the journal before the commit
        // (7,600 page reads and 1,550 spilled pages on a year, 1,300 and 950 on a new file). It
        // takes memory only as pages are read, so a small database stays small.
        ejecutarSimple("PRAGMA cache_size=-32768");
    } catch (...) {
        cerrar();
        throw;
    }
}

QString CondicionIndiceParcial(const QString& sqlIndice) {
    // The first parenthesis outside quotes opens the indexed columns; what follows the one that
    // closes them is the condition.
    QChar comilla;
    int nivel = 0;
    for (qsizetype i = 0; i < sqlIndice.size(); ++i) {
        const QChar c = sqlIndice[i];
        if (!comilla.isNull()) {
            if (c == comilla) comilla = QChar();
        } else if (c == u'\'' || c == u'"' || c == u'`') {
            comilla = c;
        } else if (c == u'[') {
            comilla = u']';
        } else if (c == u'(') {
            ++nivel;
        } else if (c == u')' && nivel > 0 && --nivel == 0) {
            const QStringView resto = QStringView(sqlIndice).mid(i + 1).trimmed();
            if (resto.size() > 5 && resto.startsWith(u"where", Qt::CaseInsensitive) && !resto[5].isLetterOrNumber() &&
                resto[5] != u'_')
                return resto.mid(5).trimmed().toString();
            return {};
        }
    }
    return {};
}

int MotorSqlite::actualizarEstadisticas() {
    // SQLite keeps no statistics unless asked: without them the planner guesses, and on a
    // history of a year it sorted every sale to find the first one instead of taking the index
    // made for it. Tables emptied every day are sized by their span of row ids.
    constexpr long long kFilasMinimas = 100;
    constexpr long long kCrecimiento = 4;
    if (!db_ || nivelTransaccion() > 0) return 0;
    int medidas = 0;
    try {
        QHash<QString, long long> vistas;
        QSet<QString> indicesVistos;
        if (existeTabla(QStringLiteral("sqlite_stat1")))
            for (const auto& f : consultar(QStringLiteral("SELECT tbl, idx, CAST(stat AS INTEGER) AS n FROM sqlite_stat1"), {}).filas) {
                const QString tabla = f.at(0).toString().toLower();
                vistas[tabla] = std::max(vistas.value(tabla, 0), f.at(2).toLongLong());
                indicesVistos.insert(f.at(1).toString().toLower());
            }
        struct Indice {
            QString nombre, sql;
        };
        QStringList tablas;
        QHash<QString, std::vector<Indice>> desconocidos;  // by table, lower case
        for (const auto& f : consultar(QStringLiteral("SELECT tbl_name, name, sql FROM sqlite_schema WHERE type = 'index' "
                                                      "AND tbl_name NOT LIKE 'sqlite%'"),
                                       {})
                                 .filas) {
            const QString tabla = f.at(0).toString();
            if (!tablas.contains(tabla)) tablas << tabla;
            if (!indicesVistos.contains(f.at(1).toString().toLower()))
                desconocidos[tabla.toLower()].push_back({f.at(1).toString(), f.at(2).toString()});
        }
        if (tablas.isEmpty()) return 0;
        // The spans of the tables in few statements, kept while the schema lasts (a compound
        // SELECT takes at most 500 parts). Each end in a subquery of its own: one step down the
        // table each, where MIN and MAX in one read every row (a second a closing on three years
        // of history).
        constexpr qsizetype kPorSentencia = 200;
        std::vector<long long> spans(tablas.size(), 0);
        for (qsizetype desde = 0; desde < tablas.size(); desde += kPorSentencia) {
            QStringList partes;
            for (qsizetype i = desde; i < std::min(tablas.size(), desde + kPorSentencia); ++i)
                partes << QStringLiteral("SELECT %1, (SELECT MAX(rowid) FROM %2) - (SELECT MIN(rowid) FROM %2) + 1")
                              .arg(i)
                              .arg(IdentificadorSql(tablas[i]));
            for (const auto& f : consultar(partes.join(QStringLiteral(" UNION ALL ")), {}).filas)
                spans[static_cast<size_t>(f.at(0).toLongLong())] = f.at(1).toLongLong();
        }
        for (qsizetype i = 0; i < tablas.size(); ++i) {
            const QString& tabla = tablas[i];
            const QString clave = tabla.toLower();
            const long long filas = spans[static_cast<size_t>(i)];
            if (filas < kFilasMinimas) continue;
            const long long visto = vistas.value(clave, -1);
            bool medir = visto < 0 || filas >= kCrecimiento * std::max(visto, 1LL);
            // A table with an index the statistics do not know (one a new version of the schema
            // added) is measured too: the planner would otherwise guess that index's worth. A
            // partial index that holds no row has no statistics however often it is measured:
            // it is unknown only once it holds some.
            for (const Indice& x : desconocidos.value(clave)) {
                if (medir) break;
                const QString condicion = CondicionIndiceParcial(x.sql);
                if (condicion.isEmpty()) {
                    medir = true;
                    break;
                }
                try {
                    const auto r = consultar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 INDEXED BY %2 WHERE %3)")
                                                 .arg(IdentificadorSql(tabla), IdentificadorSql(x.nombre), condicion),
                                             {});
                    medir = r.filas.empty() || r.filas.front().at(0).toLongLong() != 0;
                } catch (const ErrorBD&) {
                    medir = true;  // a condition this reading cannot take: measured, as before
                }
            }
            if (!medir) continue;
            // Rows sampled per index: ANALYZE then costs about the same on any size of table.
            if (medidas == 0) ejecutarSimple("PRAGMA analysis_limit=1000");
            ejecutarSimple((QStringLiteral("ANALYZE ") + IdentificadorSql(tabla)).toUtf8().constData());
            ++medidas;
        }
    } catch (const ErrorBD&) {
        // Another station holding the write lock, or a table without row ids: the plans keep
        // the statistics they had, and the next call tries again.
    }
    return medidas;
}

void MotorSqlite::esperaBloqueo(int milisegundos) {
    if (db_) sqlite3_busy_timeout(db_, milisegundos);
}

void MotorSqlite::cerrar() {
    if (db_) {
        vaciarSentencias();
        claves_.clear();
        sqlite3_close_v2(db_);
        db_ = nullptr;
        olvidarNiveles();
    }
}

void MotorSqlite::exigirAbierto() const {
    if (!db_) throw ErrorBD(ErrConexionCerrada, QStringLiteral("La base de datos no está abierta"));
}

void MotorSqlite::fallar(int codigo, const QString& sql) const {
    throw ErrorBD(codigo, QString::fromUtf8(sqlite3_errmsg(db_)), sql);
}

void MotorSqlite::ejecutarSimple(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        const QString msg = QString::fromUtf8(err ? err : "error");
        sqlite3_free(err);
        throw ErrorBD(sqlite3_errcode(db_), msg, QString::fromUtf8(sql));
    }
}

namespace {

// The UTF-8 of a statement's texts, in one buffer that outlives the statement's run: its end
// (~Sentencia) clears the bindings before the buffer goes, so SQLite binds them without a copy.
// A grouped INSERT binds thousands of texts, and converting each into a buffer of its own, which
// SQLite then copied and freed, cost more than the binding.
struct TextosEnlazados {
    QByteArray utf8;
    std::vector<QVariant> valores;
};

void Enlazar(sqlite3* db, const QString& sql, const QVariantList& parametros, Sentencia& s, TextosEnlazados& guardados) {
    int rc = SQLITE_OK;
    const int esperados = sqlite3_bind_parameter_count(s.st);
    if (esperados != parametros.size())
        throw ErrorBD(ErrParametros,
                      QStringLiteral("Pocos parámetros. Se esperaba %1, se recibieron %2.")
                          .arg(esperados).arg(parametros.size()), sql);
    // Texts as stored: any other value a text takes its text form.
    auto& valores = guardados.valores;
    valores.reserve(static_cast<size_t>(parametros.size()));
    QStringEncoder utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    qsizetype espacio = 0;
    for (const QVariant& p : parametros) {
        QVariant& v = valores.emplace_back(NormalizarParametro(p));
        const int tipo = v.typeId();
        if (!v.isValid() || tipo == QMetaType::LongLong || tipo == QMetaType::Double || tipo == QMetaType::QByteArray) continue;
        if (tipo != QMetaType::QString) v = v.toString();
        espacio += utf8.requiredSpace(static_cast<const QString*>(v.constData())->size());
    }
    guardados.utf8.resize(espacio);
    char* libre = espacio > 0 ? guardados.utf8.data() : nullptr;
    for (int i = 0; i < parametros.size(); ++i) {
        const QVariant& v = valores[static_cast<size_t>(i)];
        const int pos = i + 1;
        if (!v.isValid()) rc = sqlite3_bind_null(s.st, pos);
        else if (v.typeId() == QMetaType::LongLong) rc = sqlite3_bind_int64(s.st, pos, v.toLongLong());
        else if (v.typeId() == QMetaType::Double) rc = sqlite3_bind_double(s.st, pos, v.toDouble());
        else if (v.typeId() == QMetaType::QByteArray) {
            // The blob held by the value, which outlives the run as the texts do.
            const QByteArray* b = static_cast<const QByteArray*>(v.constData());
            rc = sqlite3_bind_blob(s.st, pos, b->constData(), int(b->size()), SQLITE_STATIC);
        } else {
            const QString& texto = *static_cast<const QString*>(v.constData());
            char* const inicio = libre;
            // A text with surrogates goes through QString's own conversion, which writes a lone
            // one as '?' where the encoder would write U+FFFD: the same bytes as ever are stored.
            if (std::ranges::none_of(QStringView(texto), [](QChar c) { return c.isSurrogate(); })) {
                libre = utf8.appendToBuffer(libre, texto);
            } else {
                const QByteArray propio = texto.toUtf8();
                std::memcpy(libre, propio.constData(), static_cast<size_t>(propio.size()));
                libre += propio.size();
            }
            // An empty text binds as '', never as NULL: its pointer is not null.
            rc = sqlite3_bind_text(s.st, pos, inicio ? inicio : "", int(libre - inicio), SQLITE_STATIC);
        }
        if (rc != SQLITE_OK) throw ErrorBD(rc, QString::fromUtf8(sqlite3_errmsg(db)), sql);
    }
}

// True when `texto` holds the UTF-8 text `p` of `n` bytes, all of them ASCII; a text with other
// letters is taken as different, and made anew.
bool MismoTextoAscii(const QString& texto, const char* p, int n) {
    if (texto.isNull() || texto.size() != n) return false;
    const QChar* q = texto.constData();
    for (int k = 0; k < n; ++k)
        if (static_cast<unsigned char>(p[k]) >= 0x80 || q[k].unicode() != static_cast<unsigned char>(p[k])) return false;
    return true;
}

// Adds a column's value to its row, made in its place: no empty value made first and replaced,
// no temporary one moved in and destroyed. A text equal to the column's text of the row before
// (a concept, a date, a business of sorted rows) shares it instead of being made again.
void AnadirColumna(Fila& f, sqlite3_stmt* st, int i, QString& anterior) {
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER: f.emplace_back(static_cast<qlonglong>(sqlite3_column_int64(st, i))); break;
    case SQLITE_FLOAT: f.emplace_back(sqlite3_column_double(st, i)); break;
    case SQLITE_TEXT: {
        const char* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
        const int n = sqlite3_column_bytes(st, i);
        if (!MismoTextoAscii(anterior, p, n)) anterior = QString::fromUtf8(p, n);
        f.emplace_back(anterior);
        break;
    }
    case SQLITE_BLOB:
        f.emplace_back(QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i)));
        break;
    default: f.emplace_back(); break;
    }
}

} // namespace

ResultadoConsulta MotorSqlite::consultar(const QString& sql, const QVariantList& parametros) {
    exigirAbierto();
    Vigilar(*this, sql);
    Olvidar(claves_, AlcanceCambioEsquema(sql));
    TextosEnlazados textos;
    Sentencia s{sentencia(sql)};
    Enlazar(db_, sql, parametros, s, textos);
    ResultadoConsulta r;
    // The first step prepares a kept statement again when the table changed since, so the
    // columns are read after it.
    int rc = sqlite3_step(s.st);
    const int n = sqlite3_column_count(s.st);
    for (int i = 0; i < n; ++i) r.columnas << QString::fromUtf8(sqlite3_column_name(s.st, i));
    std::vector<QString> anteriores(static_cast<size_t>(n));
    for (; rc == SQLITE_ROW; rc = sqlite3_step(s.st)) {
        Fila& f = r.filas.emplace_back();
        f.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) AnadirColumna(f, s.st, i, anteriores[static_cast<size_t>(i)]);
    }
    if (rc != SQLITE_DONE) fallar(rc, sql);
    return r;
}

long long MotorSqlite::ejecutar(const QString& sql, const QVariantList& parametros) {
    exigirAbierto();
    Vigilar(*this, sql);
    Olvidar(claves_, AlcanceCambioEsquema(sql));
    TextosEnlazados textos;
    Sentencia s{sentencia(sql)};
    Enlazar(db_, sql, parametros, s, textos);
    int rc;
    while ((rc = sqlite3_step(s.st)) == SQLITE_ROW) {}
    if (rc != SQLITE_DONE) fallar(rc, sql);
    return sqlite3_changes64(db_);
}

sqlite3_stmt* MotorSqlite::sentencia(const QString& sql) {
    if (sqlite3_stmt* st = sentencias_.value(sql)) return st;
    const QByteArray u = sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    const int rc = sqlite3_prepare_v3(db_, u.constData(), int(u.size()), SQLITE_PREPARE_PERSISTENT, &st, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(st);
        throw ErrorBD(rc, QString::fromUtf8(sqlite3_errmsg(db_)), sql);
    }
    if (!st) throw ErrorBD(SQLITE_MISUSE, QStringLiteral("Sentencia vacía"), sql);
    // Texts built per call (a list of values, say) would grow the cache without end.
    if (sentencias_.size() >= 500) vaciarSentencias();
    sentencias_.insert(sql, st);
    return st;
}

void MotorSqlite::vaciarSentencias() {
    for (sqlite3_stmt* st : std::as_const(sentencias_)) sqlite3_finalize(st);
    sentencias_.clear();
}

void MotorSqlite::ejecutarControl(const QByteArray& sql) { ejecutarSimple(sql.constData()); }

bool MotorSqlite::existeTabla(const QString& tabla) {
    const auto r = consultar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(?)"),
                             {tabla});
    return !r.filas.empty();
}

QStringList MotorSqlite::columnasDeTabla(const QString& tabla) {
    QStringList cols;
    for (const auto& f : consultar(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {tabla}).filas)
        cols << f[0].toString();
    return cols;
}

QString MotorSqlite::clavePrimaria(const QString& tabla) {
    const QString k = tabla.toLower();
    if (const auto it = claves_.constFind(k); it != claves_.cend()) return it.value();
    const auto r = consultar(QStringLiteral("SELECT name, pk FROM pragma_table_info(?)"), {tabla});
    QString clave;
    for (const auto& f : r.filas)
        if (f[1].toLongLong() == 1) clave = f[0].toString();
    // A name that is no table or view yet is not kept: another connection may make it.
    if (!r.filas.empty()) claves_.insert(k, clave);
    return clave;
}

QString MotorSqlite::tipoSql(TipoColumna tipo) const {
    switch (tipo) {
    case TipoColumna::Clave: return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    case TipoColumna::Texto: return QStringLiteral("TEXT COLLATE ESP");
    case TipoColumna::Entero: return QStringLiteral("INTEGER");
    case TipoColumna::Real: return QStringLiteral("REAL");
    case TipoColumna::Fecha: return QStringLiteral("TEXT");
    case TipoColumna::Hora: return QStringLiteral("TEXT");
    case TipoColumna::SiNo: return QStringLiteral("INTEGER");
    case TipoColumna::Binario: return QStringLiteral("BLOB");
    }
    return QStringLiteral("TEXT");
}

} // namespace plataforma
