// The server engine: a PostgreSQL database shared by the stations of a network, behind the
// same interface as the embedded file.
#pragma once
#include "MotorBD.h"

#include <QHash>

struct pg_conn;

namespace plataforma {

class MotorPostgres : public MotorBD {
public:
    MotorPostgres() = default;
    ~MotorPostgres() override;
    MotorPostgres(const MotorPostgres&) = delete;
    MotorPostgres& operator=(const MotorPostgres&) = delete;

    // Connects with a libpq URI ("postgresql://user:key@host:port/database"). Throws ErrorBD;
    // the key of the URI never appears in the error's text.
    void abrir(const QString& uri);

    QString nombre() const override { return QStringLiteral("postgresql"); }
    bool abierto() const override { return con_ != nullptr; }
    void cerrar() override;

    ResultadoConsulta consultar(const QString& sql, const QVariantList& parametros) override;
    long long ejecutar(const QString& sql, const QVariantList& parametros) override;

    void comenzar() override;
    void confirmar() override;
    void deshacer() override;
    int nivelTransaccion() const override { return nivel_; }

    bool existeTabla(const QString& tabla) override;
    QStringList columnasDeTabla(const QString& tabla) override;
    QString clavePrimaria(const QString& tabla) override;
    QString tipoSql(TipoColumna tipo) const override;

private:
    void exigirAbierto() const;
    void prepararBase();
    void ejecutarSimple(const char* sql);

    pg_conn* con_ = nullptr;
    int nivel_ = 0;
    QHash<QString, QString> claves_;  // table (lower case) -> primary key column
};

// True when the text is a PostgreSQL connection URI rather than a database file path.
bool EsUriPostgres(const QString& ruta);

// Rewrites positional `?` parameters as $1..$n, leaving quoted text and comments alone.
QString TraducirParametros(const QString& sql, int* cuenta);

// The text with every occurrence of the URI's key replaced by "****" (the URI's own too).
QString OcultarClave(const QString& texto, const QString& uri);

} // namespace plataforma
