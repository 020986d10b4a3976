// The embedded engine: one SQLite file shared by the stations of one machine.
#pragma once
#include "MotorTransaccional.h"

#include <QHash>

struct sqlite3;
struct sqlite3_stmt;

namespace plataforma {

// The ESP collation and the Unicode upper, lower, LIKE and texto_valor on a connection: every
// connection to the program's file needs them, since its text columns and indexes use them.
void RegistrarFuncionesTexto(sqlite3* db);

class MotorSqlite : public MotorTransaccional {
public:
    MotorSqlite() = default;
    ~MotorSqlite() override;
    MotorSqlite(const MotorSqlite&) = delete;
    MotorSqlite& operator=(const MotorSqlite&) = delete;

    // Opens an existing file (crear = false) or creates it. Throws ErrorBD on failure.
    void abrir(const QString& ruta, bool crear);

    // How long a statement waits for another station's write lock before it fails as busy.
    void esperaBloqueo(int milisegundos);

    QString nombre() const override { return QStringLiteral("sqlite"); }
    bool abierto() const override { return db_ != nullptr; }
    void cerrar() override;

    ResultadoConsulta consultar(const QString& sql, const QVariantList& parametros) override;
    long long ejecutar(const QString& sql, const QVariantList& parametros) override;

    bool existeTabla(const QString& tabla) override;
    QStringList columnasDeTabla(const QString& tabla) override;
    QString clavePrimaria(const QString& tabla) override;
    QString tipoSql(TipoColumna tipo) const override;
    // A table is measured when it has no statistics yet, has grown fourfold since, or has an
    // index they lack, on a sample of each index, so the cost does not grow with the history.
    int actualizarEstadisticas() override;

protected:
    void ejecutarControl(const QByteArray& sql) override;
    // IMMEDIATE takes the write lock at once, so two stations never deadlock on an upgrade.
    QByteArray sqlComenzar() const override { return QByteArrayLiteral("BEGIN IMMEDIATE"); }
    void exigirAbierto() const override;

private:
    [[noreturn]] void fallar(int codigo, const QString& sql) const;
    void ejecutarSimple(const char* sql);

    // The statement of that text, prepared once per connection and kept: the hot paths run the
    // same few statements row after row. The caller resets it after use.
    sqlite3_stmt* sentencia(const QString& sql);
    void vaciarSentencias();

    sqlite3* db_ = nullptr;
    QHash<QString, sqlite3_stmt*> sentencias_;
    // table (lower case) -> primary key column ("" when none); every recordset asks it, and
    // the catalogue answer costs a statement. Emptied by this connection's CREATE, ALTER, DROP.
    QHash<QString, QString> claves_;
};

// The case-insensitive comparison used for text columns: Unicode case folding, so
// "ÑANDÚ" equals "ñandú" as Jet compared them, with accents still telling words apart.
// Texts that differ within ASCII are decided there, without folding or normalising.
int CompararSinMayusculas(const QString& a, const QString& b);
// The same on UTF-8 bytes (how the engine hands texts to the collation).
int CompararUtf8SinMayusculas(const char* a, int na, const char* b, int nb);
// The whole Unicode comparison, that the two above shorten; the reference for their results.
int CompararSinMayusculasCompleto(const QString& a, const QString& b);

// The condition of a partial index from its CREATE INDEX text ("" for an index of every row).
QString CondicionIndiceParcial(const QString& sqlIndice);

// The engine's LIKE on texts already case folded: % and _ with an optional escape character.
bool Coincide(const QString& patron, const QString& texto, QChar escape);

} // namespace plataforma
