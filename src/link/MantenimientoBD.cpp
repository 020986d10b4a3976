// Compaction and repair of the embedded database through SQLite's own means: VACUUM INTO for
// the backup, integrity checks, VACUUM for the compaction, and a row-by-row salvage that reads
// around damaged pages for the repair. Each works on a connection of its own, never the station's.
#include "MantenimientoBD.h"

#include "base/Reloj.h"
#include "platform/Escritorio.h"
#include "platform/MotorSqlite.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <limits>
#include <sqlite3.h>

namespace {

// The engine's own words are English; the user reads a sentence of ours for the causes a
// maintenance run meets, and the number for any other. The engine's words go to the log.
QString TextoMotor(int rc, const char* motor) {
    if (rc != SQLITE_OK && motor) qWarning().noquote() << "Mantenimiento de la base de datos:" << rc << QString::fromUtf8(motor);
    switch (rc & 0xFF) {
    case SQLITE_NOTADB: return QStringLiteral("el archivo no es una base de datos o su encabezado está dañado");
    case SQLITE_CORRUPT: return QStringLiteral("el archivo de la base de datos está dañado");
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return QStringLiteral("la base de datos está en uso por otra estación o programa");
    case SQLITE_FULL: return QStringLiteral("el disco está lleno");
    case SQLITE_CANTOPEN: return QStringLiteral("no se pudo abrir el archivo");
    case SQLITE_READONLY:
    case SQLITE_PERM: return QStringLiteral("el archivo o su carpeta no admiten escritura");
    case SQLITE_IOERR: return QStringLiteral("el disco no pudo leer o escribir el archivo");
    case SQLITE_NOMEM: return QStringLiteral("no hay memoria suficiente");
    default: return QStringLiteral("la base de datos respondió con el error %1").arg(rc);
    }
}

// One connection that closes itself; errors are kept as text, never thrown.
class Conexion {
public:
    ~Conexion() { Cerrar(); }
    int Abrir(const QString& ruta, int flags, int esperaMs) {
        Cerrar();
        const int rc = sqlite3_open_v2(ruta.toUtf8().constData(), &db_, flags, nullptr);
        if (rc != SQLITE_OK) {
            error_ = TextoMotor(rc, db_ ? sqlite3_errmsg(db_) : nullptr);
            Cerrar();
            return rc;
        }
        sqlite3_extended_result_codes(db_, 0);
        sqlite3_busy_timeout(db_, esperaMs);
        // Text columns and their indexes sort with the program's collation: copying, checking or
        // rebuilding them needs it as the station's own connection has it.
        plataforma::RegistrarFuncionesTexto(db_);
        return SQLITE_OK;
    }
    void Cerrar() {
        if (db_) sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    // Runs a statement with text parameters to its end; the first column of each row is kept.
    int Ejecutar(const QString& sql, const QStringList& parametros = {}, QStringList* filas = nullptr) {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &st, nullptr);
        if (rc != SQLITE_OK) return Fallo(rc, st);
        for (int i = 0; i < parametros.size(); ++i) {
            const QByteArray u = parametros[i].toUtf8();
            sqlite3_bind_text(st, i + 1, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
        }
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            if (filas) {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
                *filas << (t ? QString::fromUtf8(t) : QString());
            }
        }
        if (rc != SQLITE_DONE) return Fallo(rc, st);
        sqlite3_finalize(st);
        return SQLITE_OK;
    }
    sqlite3* db() const { return db_; }
    const QString& error() const { return error_; }
    int Fallo(int rc, sqlite3_stmt* st) {
        error_ = TextoMotor(rc, sqlite3_errmsg(db_));
        sqlite3_finalize(st);
        return rc;
    }

private:
    sqlite3* db_ = nullptr;
    QString error_;
};

QByteArray Huella(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(&f);
    return h.result();
}

// A byte copy whose contents are checked against the source. The copy is this account's only,
// whatever the source's mode: a copy keeps the source's permissions otherwise.
bool CopiaVerificada(const QString& origen, const QString& destino, QString* error) {
    QFile fuente(origen), copia(destino);
    bool ok = fuente.open(QIODevice::ReadOnly) && plataforma::CrearArchivoPrivado(destino) && copia.open(QIODevice::WriteOnly);
    while (ok && !fuente.atEnd()) {
        const QByteArray bloque = fuente.read(1 << 20);
        ok = !bloque.isEmpty() && copia.write(bloque) == bloque.size();
    }
    ok = ok && copia.flush();
    copia.close();
    if (!ok) {
        *error = QStringLiteral("no se pudo copiar %1 en %2").arg(origen, destino);
        return false;
    }
    if (Huella(origen) != Huella(destino)) {
        *error = QStringLiteral("la copia %1 no es igual al original").arg(destino);
        return false;
    }
    return true;
}

bool Danado(int rc) { return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB; }

// "ok" from the integrity check of a file opened read-only.
bool Integra(const QString& ruta, int esperaMs, QString* detalle) {
    Conexion c;
    if (c.Abrir(ruta, SQLITE_OPEN_READONLY, esperaMs) != SQLITE_OK) {
        *detalle = c.error();
        return false;
    }
    QStringList filas;
    if (c.Ejecutar(QStringLiteral("PRAGMA integrity_check"), {}, &filas) != SQLITE_OK) {
        *detalle = c.error();
        return false;
    }
    if (filas != QStringList{QStringLiteral("ok")}) {
        *detalle = filas.mid(0, 3).join(QStringLiteral("; "));
        return false;
    }
    return true;
}

// Records a step of the result; answers whether it passed.
bool Paso(ResultadoMantenimiento& r, const QString& descripcion, bool ok, const QString& detalle = {}) {
    r.pasos.push_back({descripcion, ok, detalle});
    return ok;
}

struct ObjetoEsquema {
    QString tipo, nombre, sql;
};

} // namespace

QStringList ResultadoMantenimiento::Informe() const {
    QStringList l;
    for (const auto& p : pasos) l << p.descripcion + QStringLiteral(": ") + (p.ok ? QStringLiteral("ok") : p.detalle);
    return l;
}

QString ResultadoMantenimiento::PrimerFallo() const {
    for (const auto& p : pasos)
        if (!p.ok) return p.descripcion + QStringLiteral(": ") + p.detalle;
    return {};
}

MantenimientoSqlite::MantenimientoSqlite(QString ruta, OpcionesMantenimiento opciones)
    : ruta_(std::move(ruta)), opciones_(std::move(opciones)) {}

qint64 MantenimientoSqlite::TamanoEnDisco(const QString& ruta) {
    return QFileInfo(ruta).size() + QFileInfo(ruta + QStringLiteral("-wal")).size();
}

qint64 MantenimientoSqlite::BytesRecuperables(const QString& ruta) {
    if (!QFileInfo(ruta).isFile()) return 0;
    Conexion c;
    if (c.Abrir(ruta, SQLITE_OPEN_READONLY, 200) != SQLITE_OK) return 0;
    QStringList pagina, libres;
    if (c.Ejecutar(QStringLiteral("PRAGMA page_size"), {}, &pagina) != SQLITE_OK ||
        c.Ejecutar(QStringLiteral("PRAGMA freelist_count"), {}, &libres) != SQLITE_OK || pagina.isEmpty() || libres.isEmpty())
        return 0;
    return pagina.first().toLongLong() * libres.first().toLongLong() + QFileInfo(ruta + QStringLiteral("-wal")).size();
}

bool MantenimientoSqlite::EsCopiaDeCompactacion(const QString& nombre) {
    static const QRegularExpression patron(QStringLiteral("^\\d{10}(-\\d+)?\\.db$"));
    return patron.match(nombre).hasMatch();
}

void MantenimientoSqlite::PodarCopias(ResultadoMantenimiento& r) const {
    const QString propia = QFileInfo(ruta_).fileName();
    std::vector<QFileInfo> copias;
    for (const QFileInfo& fi : QDir(carpeta()).entryInfoList(QDir::Files | QDir::NoSymLinks))
        if (fi.fileName() != propia && EsCopiaDeCompactacion(fi.fileName())) copias.push_back(fi);
    // Newest first: by the hour in the name, then by the number a later copy of the hour takes.
    const auto orden = [](const QFileInfo& f) {
        const QString base = f.completeBaseName();
        const int guion = base.indexOf(u'-');
        return std::pair<QString, int>(base.left(guion < 0 ? base.size() : guion), guion < 0 ? 0 : base.mid(guion + 1).toInt());
    };
    std::sort(copias.begin(), copias.end(), [&](const QFileInfo& a, const QFileInfo& b) { return orden(a) > orden(b); });
    // The copy this run made is kept whatever its name says (a clock set back names it as an
    // older hour): it is the one a recovery of this very file needs. It counts as one of the kept.
    const QString hecha = QFileInfo(r.copiaSeguridad).absoluteFilePath();
    std::stable_partition(copias.begin(), copias.end(), [&](const QFileInfo& f) { return f.absoluteFilePath() == hecha; });
    QStringList fallidas;
    for (size_t i = static_cast<size_t>(std::max(1, opciones_.copiasConservadas)); i < copias.size(); ++i)
        if (copias[i].absoluteFilePath() != hecha && !QFile::remove(copias[i].absoluteFilePath())) fallidas << copias[i].fileName();
    // A copy left behind costs disk only: the compaction itself passed.
    Paso(r, QStringLiteral("Retirar copias antiguas"), fallidas.isEmpty(),
         fallidas.isEmpty() ? QString() : QStringLiteral("no se pudieron borrar %1").arg(fallidas.join(QStringLiteral(", "))));
}

QString MantenimientoSqlite::NombreLibre(const QString& carpeta, const QString& base, const QString& extension) {
    // Every name of the series already there counts, whatever it is: a file (an earlier copy), a
    // link (even one to nothing, which VACUUM INTO would still write through, wherever it
    // points) or a folder. The new name comes after the highest number: a number freed by a
    // removed copy is never taken again, so a later copy always sorts after an earlier one.
    const QRegularExpression patron(QStringLiteral("^%1(?:-(\\d+))?%2$")
                                        .arg(QRegularExpression::escape(base), QRegularExpression::escape(extension)));
    int mayor = -1;
    for (const QString& n : QDir(carpeta).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const auto m = patron.match(n);
        if (m.hasMatch()) mayor = std::max(mayor, m.capturedLength(1) ? m.captured(1).toInt() : 0);
    }
    const int n = mayor + 1;
    return QDir(carpeta).filePath(base + (n ? QStringLiteral("-%1").arg(n) : QString()) + extension);
}

QString MantenimientoSqlite::carpeta() const { return QFileInfo(ruta_).absolutePath(); }

QString MantenimientoSqlite::Sello() const {
    const QDateTime t = opciones_.ahora.isValid() ? opciones_.ahora : Reloj::Ahora();
    return t.toString(QStringLiteral("yyyyMMddHH"));
}

qint64 MantenimientoSqlite::EspacioLibre() const {
    if (opciones_.espacioLibre) return opciones_.espacioLibre(carpeta());
    return QStorageInfo(carpeta()).bytesAvailable();
}

bool MantenimientoSqlite::ArchivoConEspacio(ResultadoMantenimiento& r, int copias) const {
    if (!Paso(r, QStringLiteral("Base de datos"), QFileInfo(ruta_).isFile(), QStringLiteral("no se encuentra el archivo %1").arg(ruta_)))
        return false;
    const qint64 necesario = copias * TamanoEnDisco(ruta_), libre = EspacioLibre();
    return Paso(r, QStringLiteral("Espacio libre"), libre >= necesario,
                QStringLiteral("se necesitan %1 MB libres en %2 y hay %3 MB")
                    .arg(necesario / 1000000 + 1)
                    .arg(carpeta())
                    .arg(libre / 1000000));
}

ResultadoMantenimiento MantenimientoSqlite::Compactar() {
    ResultadoMantenimiento r;
    // The backup and the compacted file each need about the file's size.
    if (!ArchivoConEspacio(r, 2)) return r;

    Conexion vivo;
    if (!Paso(r, QStringLiteral("Abrir la base de datos"),
              vivo.Abrir(ruta_, SQLITE_OPEN_READWRITE, opciones_.esperaBloqueoMs) == SQLITE_OK, vivo.error()))
        return r;

    const QString copia = NombreLibre(carpeta(), Sello(), QStringLiteral(".db"));
    // VACUUM INTO fills an empty file as it finds it: made first, it is this account's only.
    const bool creada = plataforma::CrearArchivoPrivado(copia);
    const int rcCopia = creada ? vivo.Ejecutar(QStringLiteral("VACUUM INTO ?"), {copia}) : SQLITE_CANTOPEN;
    // A copy that failed is no backup: an empty or partial file must not pass for one.
    if (creada && rcCopia != SQLITE_OK) QFile::remove(copia);
    if (!Paso(r, QStringLiteral("Copia de seguridad"), rcCopia == SQLITE_OK,
              QStringLiteral("no se pudo crear %1 (%2)").arg(copia, creada ? vivo.error() : QStringLiteral("el nombre está ocupado o la carpeta no admite escritura"))))
        return r;
    r.copiaSeguridad = copia;
    QString detalle;
    if (!Paso(r, QStringLiteral("Verificar la copia de seguridad"), Integra(copia, opciones_.esperaBloqueoMs, &detalle),
              QStringLiteral("la copia %1 no está íntegra: %2").arg(copia, detalle)))
        return r;

    // VACUUM is atomic: it either replaces the file's contents whole or leaves them as they were.
    const int rc = vivo.Ejecutar(QStringLiteral("VACUUM"));
    if (!Paso(r, QStringLiteral("Compactar"), rc == SQLITE_OK,
              rc == SQLITE_BUSY || rc == SQLITE_LOCKED
                  ? QStringLiteral("la base de datos está en uso por otra estación o programa; ciérrelos e intente de nuevo")
                  : vivo.error()))
        return r;
    QStringList filas;
    const bool checkpoint = vivo.Ejecutar(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")) == SQLITE_OK;
    const bool revisada = vivo.Ejecutar(QStringLiteral("PRAGMA quick_check"), {}, &filas) == SQLITE_OK &&
                          filas == QStringList{QStringLiteral("ok")};
    if (!Paso(r, QStringLiteral("Verificar la base compactada"), checkpoint && revisada,
              filas.isEmpty() ? vivo.error() : filas.mid(0, 3).join(QStringLiteral("; "))))
        return r;
    r.exito = true;
    PodarCopias(r);
    return r;
}

bool MantenimientoSqlite::EsDano(int numero) { return Danado(numero); }

bool MantenimientoSqlite::Danada(const QString& ruta) { return MantenimientoSqlite(ruta).Diagnosticar() == EstadoArchivo::Danada; }

MantenimientoSqlite::EstadoArchivo MantenimientoSqlite::Diagnosticar(QString* detalle) {
    QString d;
    const auto fin = [&](EstadoArchivo e) {
        if (detalle) *detalle = d;
        return e;
    };
    if (!QFileInfo(ruta_).isFile()) {
        d = QStringLiteral("No se encuentra la base de datos %1").arg(ruta_);
        return fin(EstadoArchivo::NoExiste);
    }
    Conexion c;
    int rc = c.Abrir(ruta_, SQLITE_OPEN_READWRITE, opciones_.esperaBloqueoMs);
    if (rc != SQLITE_OK) {
        d = c.error();
        return fin(Danado(rc) ? EstadoArchivo::Danada : EstadoArchivo::Inaccesible);
    }
    QStringList filas;
    rc = c.Ejecutar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    // The whole check: an index that no longer matches its table is damage too, and the
    // station's reads meet it (the quick check reads past it).
    if (rc == SQLITE_OK) rc = c.Ejecutar(QStringLiteral("PRAGMA integrity_check"), {}, &filas);
    if (rc != SQLITE_OK) {
        d = c.error();
        return fin(Danado(rc) ? EstadoArchivo::Danada : EstadoArchivo::Inaccesible);
    }
    if (filas != QStringList{QStringLiteral("ok")}) {
        d = filas.mid(0, 3).join(QStringLiteral("; "));
        return fin(EstadoArchivo::Danada);
    }
    return fin(EstadoArchivo::Sana);
}

ResultadoMantenimiento MantenimientoSqlite::Recuperar() {
    ResultadoMantenimiento r;
    // The kept copy, the scratch copy and the recovered file.
    if (!ArchivoConEspacio(r, 3)) return r;

    // The damaged file is kept as it is, with its log, before anything reads it.
    const QString sello = Sello();
    const QString guardada = NombreLibre(carpeta(), QStringLiteral("danada-") + sello, QStringLiteral(".db"));
    QString error;
    bool ok = CopiaVerificada(ruta_, guardada, &error);
    const QString wal = ruta_ + QStringLiteral("-wal");
    if (ok && QFileInfo(wal).isFile()) ok = CopiaVerificada(wal, guardada + QStringLiteral("-wal"), &error);
    if (!Paso(r, QStringLiteral("Copia de la base dañada"), ok, error)) return r;
    r.copiaSeguridad = guardada;

    // Reading may write (a checkpoint, the shared memory file): it reads a scratch copy instead.
    QTemporaryDir trabajo(QDir(carpeta()).filePath(QStringLiteral("reparacion-XXXXXX")));
    const QString origen = QDir(trabajo.path()).filePath(QStringLiteral("origen.db"));
    ok = trabajo.isValid() && CopiaVerificada(guardada, origen, &error);
    if (ok && QFileInfo(guardada + QStringLiteral("-wal")).isFile())
        ok = CopiaVerificada(guardada + QStringLiteral("-wal"), origen + QStringLiteral("-wal"), &error);
    if (!Paso(r, QStringLiteral("Copia de trabajo"), ok, trabajo.isValid() ? error : trabajo.errorString())) return r;

    const QString recuperada = NombreLibre(carpeta(), QStringLiteral("recuperada-") + sello, QStringLiteral(".db"));
    // The recovered file becomes the live one: this account's only, like the database file.
    if (!Paso(r, QStringLiteral("Archivo de la base recuperada"), plataforma::CrearArchivoPrivado(recuperada),
              QStringLiteral("no se pudo crear %1").arg(recuperada)))
        return r;
    // A recovery that stops half-way leaves no file that could be taken for the recovered one.
    struct Descartar {
        const QString& ruta;
        const ResultadoMantenimiento& r;
        ~Descartar() {
            if (!r.exito)
                for (const QString& f : {ruta, ruta + QStringLiteral("-wal"), ruta + QStringLiteral("-shm")}) QFile::remove(f);
        }
    } descartar{recuperada, r};
    Conexion fuente;
    const int rcFuente = fuente.Abrir(origen, SQLITE_OPEN_READWRITE, opciones_.esperaBloqueoMs);
    if (!Paso(r, QStringLiteral("Abrir la copia de trabajo"), rcFuente == SQLITE_OK, fuente.error())) return r;

    // Damaged indexes alone are rebuilt from their tables.
    QString detalle;
    bool reconstruida = false;
    if (fuente.Ejecutar(QStringLiteral("REINDEX")) == SQLITE_OK) {
        QStringList filas;
        reconstruida = fuente.Ejecutar(QStringLiteral("PRAGMA integrity_check"), {}, &filas) == SQLITE_OK &&
                       filas == QStringList{QStringLiteral("ok")};
    }
    if (reconstruida) {
        if (!Paso(r, QStringLiteral("Reconstruir los índices"), fuente.Ejecutar(QStringLiteral("VACUUM INTO ?"), {recuperada}) == SQLITE_OK,
                  fuente.error()))
            return r;
    } else {
        // Everything readable is copied row by row; the rows of unreadable pages are lost.
        std::vector<ObjetoEsquema> objetos;
        {
            sqlite3_stmt* st = nullptr;
            int rc = sqlite3_prepare_v2(fuente.db(),
                                        "SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL "
                                        "AND name NOT LIKE 'sqlite_%' ORDER BY CASE type WHEN 'table' THEN 0 ELSE 1 END, rowid",
                                        -1, &st, nullptr);
            if (rc == SQLITE_OK) rc = sqlite3_step(st);
            for (; rc == SQLITE_ROW; rc = sqlite3_step(st)) {
                const auto texto = [st](int i) {
                    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
                    return t ? QString::fromUtf8(t) : QString();
                };
                objetos.push_back({texto(0), texto(1), texto(2)});
            }
            const bool leido = rc == SQLITE_DONE;
            if (!leido) fuente.Fallo(rc, st);
            else sqlite3_finalize(st);
            if (!Paso(r, QStringLiteral("Leer el esquema"), leido, QStringLiteral("el esquema está dañado: %1").arg(fuente.error())))
                return r;
        }
        {
            Conexion destino;
            bool creado = destino.Abrir(recuperada, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, opciones_.esperaBloqueoMs) == SQLITE_OK;
            for (const auto& o : objetos)
                if (creado && o.tipo == QStringLiteral("table")) creado = destino.Ejecutar(o.sql) == SQLITE_OK;
            if (!Paso(r, QStringLiteral("Crear la base recuperada"), creado, destino.error())) return r;
        }
        if (!Paso(r, QStringLiteral("Abrir la base recuperada"),
                  fuente.Ejecutar(QStringLiteral("ATTACH ? AS rec"), {recuperada}) == SQLITE_OK, fuente.error()))
            return r;
        // A read that meets a damaged page ends any open transaction, so rows are written one by
        // one; the new file needs no journal while it is being filled (a failure starts it over).
        fuente.Ejecutar(QStringLiteral("PRAGMA rec.journal_mode=OFF"));
        fuente.Ejecutar(QStringLiteral("PRAGMA rec.synchronous=OFF"));
        for (const auto& o : objetos) {
            if (o.tipo != QStringLiteral("table")) continue;
            QStringList columnas;
            fuente.Ejecutar(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {o.nombre}, &columnas);
            if (columnas.isEmpty()) continue;
            QStringList nombres, marcas{QStringLiteral("?")};
            for (const QString& c : columnas) nombres << plataforma::IdentificadorSql(c), marcas << QStringLiteral("?");
            sqlite3_stmt* insertar = nullptr;
            const QByteArray sqlInsertar = QStringLiteral("INSERT OR IGNORE INTO rec.%1 (rowid, %2) VALUES (%3)")
                                               .arg(plataforma::IdentificadorSql(o.nombre), nombres.join(u','), marcas.join(u','))
                                               .toUtf8();
            if (sqlite3_prepare_v2(fuente.db(), sqlInsertar.constData(), -1, &insertar, nullptr) != SQLITE_OK) {
                sqlite3_finalize(insertar);
                r.filasPorTabla << QStringLiteral("%1: no se pudo copiar").arg(o.nombre);
                continue;
            }
            long long copiadas = 0;
            bool hastaElFinal = false;
            qint64 ultima = 0;
            bool hayUltima = false;
            // Forward until a damaged page stops the scan, then backward from the end down to it.
            for (int sentido = 0; sentido < 2 && !hastaElFinal; ++sentido) {
                const QString sql = sentido == 0
                                        ? QStringLiteral("SELECT rowid, * FROM main.%1 ORDER BY rowid").arg(plataforma::IdentificadorSql(o.nombre))
                                        : QStringLiteral("SELECT rowid, * FROM main.%1 WHERE rowid > ? ORDER BY rowid DESC")
                                              .arg(plataforma::IdentificadorSql(o.nombre));
                sqlite3_stmt* leer = nullptr;
                if (sqlite3_prepare_v2(fuente.db(), sql.toUtf8().constData(), -1, &leer, nullptr) != SQLITE_OK) {
                    sqlite3_finalize(leer);
                    break;
                }
                if (sentido == 1) sqlite3_bind_int64(leer, 1, hayUltima ? ultima : std::numeric_limits<qint64>::min());
                int rc;
                while ((rc = sqlite3_step(leer)) == SQLITE_ROW) {
                    if (sentido == 0) ultima = sqlite3_column_int64(leer, 0), hayUltima = true;
                    for (int i = 0; i <= columnas.size(); ++i) sqlite3_bind_value(insertar, i + 1, sqlite3_column_value(leer, i));
                    if (sqlite3_step(insertar) == SQLITE_DONE) ++copiadas;
                    sqlite3_reset(insertar);
                    sqlite3_clear_bindings(insertar);
                }
                if (sentido == 0 && rc == SQLITE_DONE) hastaElFinal = true;
                sqlite3_finalize(leer);
            }
            sqlite3_finalize(insertar);
            r.filasPorTabla << QStringLiteral("%1: %2 filas").arg(o.nombre).arg(copiadas);
        }
        // Counters of AUTOINCREMENT keys, so no key is handed out twice.
        fuente.Ejecutar(QStringLiteral("UPDATE rec.sqlite_sequence SET seq = MAX(seq, COALESCE((SELECT m.seq FROM main.sqlite_sequence AS m "
                                       "WHERE m.name = sqlite_sequence.name), 0))"));
        const bool separada = fuente.Ejecutar(QStringLiteral("DETACH rec")) == SQLITE_OK;
        if (!Paso(r, QStringLiteral("Copiar las filas legibles"), separada, fuente.error())) return r;
        Conexion destino;
        destino.Abrir(recuperada, SQLITE_OPEN_READWRITE, opciones_.esperaBloqueoMs);
        QStringList omitidos;
        for (const auto& o : objetos)
            if (o.tipo != QStringLiteral("table") && destino.Ejecutar(o.sql) != SQLITE_OK)
                omitidos << o.nombre + QStringLiteral(" (") + destino.error() + u')';
        // A unique index that the surviving rows break is left out and named, not silently dropped.
        Paso(r, QStringLiteral("Índices y vistas"), true);
        if (!omitidos.isEmpty()) r.filasPorTabla << QStringLiteral("No se pudieron crear: ") + omitidos.join(QStringLiteral(", "));
    }
    fuente.Cerrar();
    {
        // The live file works in WAL mode; the recovered one is made ready for it.
        Conexion c;
        if (c.Abrir(recuperada, SQLITE_OPEN_READWRITE, opciones_.esperaBloqueoMs) == SQLITE_OK)
            c.Ejecutar(QStringLiteral("PRAGMA journal_mode=WAL"));
    }
    if (!Paso(r, QStringLiteral("Verificar la base recuperada"), Integra(recuperada, opciones_.esperaBloqueoMs, &detalle),
              QStringLiteral("la base recuperada %1 no está íntegra: %2").arg(recuperada, detalle)))
        return r;
    r.recuperada = recuperada;
    r.exito = true;
    return r;
}

bool MantenimientoSqlite::Reemplazar(const QString& recuperada, QString* error) {
    const auto fallar = [&](const QString& texto) {
        if (error) *error = texto;
        return false;
    };
    if (!QFileInfo(recuperada).isFile()) return fallar(QStringLiteral("no se encuentra la base recuperada %1").arg(recuperada));
    // A connection left open on the file would go on writing into the file moved aside.
    if (OtraConexionAbierta())
        return fallar(QStringLiteral("la base de datos está abierta en otra estación o programa; ciérrelos todos e intente "
                                     "de nuevo. La base de datos no fue reemplazada"));
    // No connection may hold the file while it is moved: an exclusive lock proves it.
    {
        Conexion c;
        if (c.Abrir(ruta_, SQLITE_OPEN_READWRITE, opciones_.esperaBloqueoMs) == SQLITE_OK) {
            const int rc = c.Ejecutar(QStringLiteral("BEGIN EXCLUSIVE"));
            if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
                return fallar(QStringLiteral("la base de datos está en uso por otra estación o programa"));
        }
    }
    const QString aparte = NombreLibre(carpeta(), QStringLiteral("reemplazada-") + Sello(), QStringLiteral(".db"));
    const QStringList sufijos{QString(), QStringLiteral("-wal"), QStringLiteral("-shm")};
    QStringList movidos;
    for (const QString& s : sufijos) {
        if (!QFileInfo::exists(ruta_ + s)) continue;
        if (!QFile::rename(ruta_ + s, aparte + s)) {
            for (const QString& m : movidos) QFile::rename(aparte + m, ruta_ + m);
            return fallar(QStringLiteral("no se pudo apartar %1").arg(ruta_ + s));
        }
        movidos << s;
    }
    if (!QFile::rename(recuperada, ruta_)) {
        for (const QString& m : movidos) QFile::rename(aparte + m, ruta_ + m);
        return fallar(QStringLiteral("no se pudo poner %1 en lugar de %2").arg(recuperada, ruta_));
    }
    // The file set aside is a dated copy like the others: this account's only, even when the
    // database was made readable by others before database files were private.
    for (const QString& m : movidos) QFile::setPermissions(aparte + m, QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

bool MantenimientoSqlite::OtraConexionAbierta() {
    // In WAL mode every connection that has read the file keeps a shared lock on it while it
    // stays open, idle or not. A connection in exclusive locking mode takes the exclusive lock
    // as it first reads, so that read fails while any other connection is open; the file is
    // only read, never changed.
    Conexion c;
    if (c.Abrir(ruta_, SQLITE_OPEN_READWRITE, 0) != SQLITE_OK) return false;
    if (c.Ejecutar(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE")) != SQLITE_OK) return false;
    const int rc = c.Ejecutar(QStringLiteral("PRAGMA schema_version"));
    return rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
}
