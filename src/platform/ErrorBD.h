// Database errors carry the engine's number and text, so callers can show them as
// "Error <n> (<description>)" the way every message of the system does.
#pragma once
#include <QString>
#include <stdexcept>

namespace plataforma {

class ErrorBD : public std::runtime_error {
public:
    ErrorBD(int numero, const QString& descripcion, const QString& sql = {})
        : std::runtime_error(descripcion.toStdString()), numero_(numero), descripcion_(descripcion), sql_(sql) {}
    int numero() const { return numero_; }
    const QString& descripcion() const { return descripcion_; }
    const QString& sql() const { return sql_; }

private:
    int numero_;
    QString descripcion_;
    QString sql_;
};

// Error numbers of our own, outside the engines' ranges.
enum CodigoErrorBD {
    ErrParametros = 3061,      // fewer or more values than the statement's parameters
    ErrNoActualizable = 3027,  // the recordset does not come from one table with a key
    ErrSinRegistro = 3021,     // no current record
    ErrConexionCerrada = 3420, // the database is not open
};

} // namespace plataforma
