// The engine seen by the connection: SQL with positional `?` parameters, transactions and
// the little catalogue knowledge recordsets and the schema need. SQLite and PostgreSQL implement it.
#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace plataforma {

// How long a statement waits for a lock another station holds (a file's write lock, a row or a
// table on the server) before it fails as busy and the user is told so: a sale behind a
// station that hangs on to a lock is not left waiting without a word.
constexpr int kEsperaBloqueoMs = 5000;

using Fila = std::vector<QVariant>;

struct ResultadoConsulta {
    QStringList columnas;
    std::vector<Fila> filas;
};

// The rows of an action held for a later round trip: empty until they arrive.
struct FilasDiferidas {
    bool llegaron = false;
    ResultadoConsulta filas;
};

// One read of several sent together: its SQL and its values.
struct Lectura {
    QString sql;
    QVariantList parametros;
};

// A transaction level as its opener holds it: how deep it is, and a number no other level of the
// connection ever had, so a level opened after another one was undone is never taken for it.
struct NivelTransaccion {
    int profundidad = 0;
    unsigned long long serie = 0;
};

// Column kinds the schema declares; each engine maps them to its own SQL types.
enum class TipoColumna { Clave, Texto, Entero, Real, Fecha, Hora, SiNo, Binario };

class MotorBD {
public:
    virtual ~MotorBD() = default;

    virtual QString nombre() const = 0;
    virtual bool abierto() const = 0;
    virtual void cerrar() = 0;

    // A SELECT (or any statement with RETURNING): all rows, values typed as stored.
    virtual ResultadoConsulta consultar(const QString& sql, const QVariantList& parametros) = 0;
    // An action statement: the number of rows it changed.
    virtual long long ejecutar(const QString& sql, const QVariantList& parametros) = 0;
    // An action whose row count nobody reads. Inside a transaction an engine on a network may
    // hold it and send it with the next statement or the commit, saving a round trip; its error
    // then comes from that statement or the commit, and the unit fails whole. Not for a caller
    // that catches the action's own error to carry on.
    virtual void encolar(const QString& sql, const QVariantList& parametros) { ejecutar(sql, parametros); }
    // An action held as encolar whose rows (its RETURNING) its caller reads after the next round
    // trip: they arrive with it; a read may be held so too. An engine that does not hold actions
    // runs it now.
    virtual std::shared_ptr<FilasDiferidas> encolarConFilas(const QString& sql, const QVariantList& parametros) {
        auto r = std::make_shared<FilasDiferidas>();
        r->filas = consultar(sql, parametros);
        r->llegaron = true;
        return r;
    }
    // A read outside any transaction that ends within `plazoMs` whatever the network does: an
    // engine on a network asks on a connection of its own made for it, and past the deadline
    // fails as a lost connection. One without a network simply reads.
    virtual ResultadoConsulta consultarConPlazo(const QString& sql, const QVariantList& parametros, int plazoMs) {
        (void)plazoMs;
        return consultar(sql, parametros);
    }
    // What is left of the bound of the last action sent, in milliseconds: the check of what a
    // lost reply left runs within it, so that the action speaks within its bound in all. An
    // engine without a network gives that check a few seconds of its own.
    virtual int restoDelPlazo() const { return 5000; }
    // Several reads, one result each in their order. An engine on a network sends them in one
    // round trip inside a transaction; the first that fails throws as consultar would.
    virtual std::vector<ResultadoConsulta> consultarJuntas(const std::vector<Lectura>& lecturas) {
        std::vector<ResultadoConsulta> r;
        r.reserve(lecturas.size());
        for (const Lectura& l : lecturas) r.push_back(consultar(l.sql, l.parametros));
        return r;
    }

    // Commits the open level only when `condicion`, a read of one value, answers 1, and returns
    // the answers of `lecturas`, which see what the unit wrote. Any other answer (0, another
    // number, NULL, no row) keeps nothing and throws ErrCondicionIncumplida: the unit ends undone,
    // as after a failed COMMIT. A read whose statement is refused (a missing table) fails the unit.
    // An engine on a network sends what waits, the condition, the COMMIT and then the reads in one
    // round trip, so the unit's locks are not held while the reads run: they must find its rows
    // by the values they name. There a read that fails as it runs after a kept commit, or a reply
    // lost after the COMMIT's, leaves no answers at all (the caller reads anew what was kept).
    // `mientras`, when given, gets the answers once the unit is kept and all of them came, before
    // confirmarSi returns.
    // `nivel` must be the innermost open level, as for confirmar.
    using MientrasConfirma = std::function<void(const std::vector<ResultadoConsulta>&)>;
    virtual std::vector<ResultadoConsulta> confirmarSi(const NivelTransaccion& nivel, const Lectura& condicion,
                                                       const std::vector<Lectura>& lecturas, const MientrasConfirma& mientras = {});

    // Transactions nest: the outer level is a real transaction, inner ones are savepoints.
    // Each level has one owner, the caller comenzar handed it to: only it commits or rolls it
    // back, naming it. confirmar throws NivelAjeno unless that level is the innermost open one;
    // deshacer throws it when that level is open under another, and does nothing when it has
    // already ended (its commit failed, the connection was lost).
    virtual NivelTransaccion comenzar() = 0;
    virtual void confirmar(const NivelTransaccion& nivel) = 0;
    virtual void deshacer(const NivelTransaccion& nivel) = 0;
    // The innermost open level; a serie of 0 when none is open.
    virtual NivelTransaccion nivelAbierto() const = 0;
    int nivelTransaccion() const { return nivelAbierto().profundidad; }

    // Only base tables count, never views.
    virtual bool existeTabla(const QString& tabla) = 0;
    virtual QStringList columnasDeTabla(const QString& tabla) = 0;
    virtual QString clavePrimaria(const QString& tabla) = 0;

    // DDL pieces for the schema.
    virtual QString tipoSql(TipoColumna tipo) const = 0;

    // Inside a transaction: waits until no other station is changing the schema, and keeps
    // them waiting until this transaction ends. An engine whose transactions already write
    // one at a time needs nothing more.
    virtual void bloquearEsquema() {}
    // Inside a transaction: waits until no other station's transaction holds the same key, and
    // keeps them waiting on it until this one ends; for work on one thing (an account) that
    // several kinds of unit change and that no single row stands for. An engine whose
    // transactions already write one at a time needs nothing. Outside a transaction it does nothing.
    virtual void bloquearClave(const QString& clave) { (void)clave; }

    // Outside a transaction: brings the planner's statistics up to the tables' sizes where the
    // engine does not do it itself; cheap when nothing changed, and never fails (statistics
    // only guide the plans). The number of tables measured.
    virtual int actualizarEstadisticas() { return 0; }

    // The engine this one forwards every statement to (a wrapper that watches or breaks the
    // traffic), none for a real engine: a statement reaches the watch from the real one.
    virtual const MotorBD* envuelto() const { return nullptr; }

    // How many units were stored through this engine: outer levels committed (Transaccion counts
    // them) and writes outside any unit (the connection counts them). An action that fails after
    // one of its own was stored must not be told, or run again, as if nothing was.
    unsigned long long confirmadas() const { return confirmadas_; }
    void anotarConfirmada() { ++confirmadas_; }

private:
    unsigned long long confirmadas_ = 0;
};

// Throws NivelAjeno (`que` names the act) unless `nivel` is the innermost level open on `motor`.
void ExigirNivelPropio(const MotorBD& motor, const NivelTransaccion& nivel, const char* que);

// Looks at every statement an engine is about to run, before it runs. The test build installs
// one (the census of the day's writes); the program leaves it empty, so an engine pays one test
// of a pointer per statement. What it throws fails the statement.
using VigiaSentencias = void (*)(const MotorBD& motor, const QString& sql);
extern VigiaSentencias vigiaSentencias;
inline void Vigilar(const MotorBD& motor, const QString& sql) {
    if (vigiaSentencias) vigiaSentencias(motor, sql);
}

// True when a condition's read answered 1.
bool CondicionCumplida(const ResultadoConsulta& r);
// Hands the reads' answers to confirmarSi's `mientras`, when given; what it throws stays with it.
void EntregarRespuestas(const MotorBD::MientrasConfirma& mientras, const std::vector<ResultadoConsulta>& respuestas);

// Values reach the engines in one neutral form: dates as ISO text, yes/no as 0/1.
QVariant NormalizarParametro(const QVariant& v);

// The text a real is sent to a server as, as printf's %.17g: the value read back is the value
// sent. Written at `destino`, which has room for kCifrasReal characters; answers where it ends.
inline constexpr int kCifrasReal = 40;
char* CifrasDeReal(double v, char* destino);

// A table, index or column name written as an SQL identifier both engines take as it is: in
// double quotes, each quote inside doubled, whatever blanks, case or keywords it holds.
QString IdentificadorSql(const QString& nombre);

// What a statement can make stale in an engine's knowledge of its tables' keys and sequences:
// nothing for a statement that changes no schema or only an index; the tables a CREATE, ALTER or
// DROP TABLE names (lower case, without schema or quotes); every table for any other change of
// the schema. A closing that makes and drops a table of its own keeps what it knew of the others.
struct AlcanceEsquema {
    bool todas = false;
    QStringList tablas;
    bool ninguna() const { return !todas && tablas.isEmpty(); }
};
AlcanceEsquema AlcanceCambioEsquema(const QString& sql);
// Forgets in `conocido` (lower-case table name -> what was learnt of it) what `a` may have made stale.
template <class Mapa>
void Olvidar(Mapa& conocido, const AlcanceEsquema& a) {
    if (a.todas) conocido.clear();
    else
        for (const QString& t : a.tablas) conocido.remove(t);
}

} // namespace plataforma
