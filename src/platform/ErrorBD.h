// Database errors carry the engine's number and text, so callers can show them as
// "Error <n> (<description>)" the way every message of the system does.
#pragma once
#include <QString>
#include <stdexcept>
#include <string>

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
    ErrConexionPerdida = 3151, // the server cannot be reached, or the connection broke
    ErrRegistroEliminado = 3167, // the row was deleted (by another station) since it was read
    ErrConfirmacionIncierta = 3152, // the connection broke during COMMIT: the server may have kept it
    ErrCondicionIncumplida = 3153,  // the unit's condition for its commit did not hold: nothing was kept
    ErrDiaCerrado = 3154,           // the day the work belongs to was closed meanwhile: nothing was kept
};

// Error numbers as the embedded engine gives them; the server engine maps its states onto them.
enum CodigoMotor {
    ErrOcupada = 5,      // the file (or a row on the server) stays locked by another station
    ErrBloqueada = 6,    // a table is locked inside this same connection
    ErrRestriccion = 19, // a key, unique or check constraint refused the write
    ErrDiscoLleno = 13,  // the disk (or the server's) has no room left
};

// Failures that go away by themselves: another station held the lock, or the server was away.
// The action that met one failed as a whole and may simply be tried again.
inline bool EsReintentable(const ErrorBD& e) {
    return e.numero() == ErrOcupada || e.numero() == ErrBloqueada || e.numero() == ErrConexionPerdida;
}
inline bool EsConexionPerdida(const ErrorBD& e) { return e.numero() == ErrConexionPerdida; }
// The COMMIT was sent and its reply never came: what was stored must be looked up before the
// user is told anything, and the work must not simply be run again.
inline bool EsConfirmacionIncierta(const ErrorBD& e) { return e.numero() == ErrConfirmacionIncierta; }
inline bool EsCondicionIncumplida(const ErrorBD& e) { return e.numero() == ErrCondicionIncumplida; }
inline ErrorBD CondicionIncumplida(const QString& sql) {
    return ErrorBD(ErrCondicionIncumplida, QStringLiteral("La operación no cumplió su condición para guardarse; no se guardó nada."),
                   sql);
}
inline bool EsDiscoLleno(const ErrorBD& e) { return e.numero() == ErrDiscoLleno; }
inline bool EsDiaCerrado(const ErrorBD& e) { return e.numero() == ErrDiaCerrado; }

// A commit or rollback of a transaction level its caller did not open (or of none): a fault of
// the program, never of the data. Going on would keep or undo another unit's work as one's own.
class NivelAjeno : public std::logic_error {
public:
    explicit NivelAjeno(const std::string& detalle)
        : std::logic_error("Error interno del programa: " + detalle + "; la operación se detuvo.") {}
};

} // namespace plataforma
