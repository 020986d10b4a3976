// The one connection of a station to the shared database: queries return recordsets,
// commands return the rows they changed. Every value reaches SQL as a bound `?` parameter.
#pragma once
#include "CensoDelDia.h"
#include "Moneda.h"

#include "platform/MotorBD.h"
#include "platform/Recordset.h"
#include "platform/Transaccion.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QVariant>
#include <QString>
#include <concepts>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

using plataforma::Recordset;

// A value as the engines take it; money travels as its decimal value.
inline QVariant ValorSql(const QVariant& v) { return v; }
inline QVariant ValorSql(const QString& v) { return v; }
inline QVariant ValorSql(const char* v) { return QString::fromUtf8(v); }
inline QVariant ValorSql(const Moneda& m) { return m.aVariant(); }
inline QVariant ValorSql(const QDate& d) { return d; }
inline QVariant ValorSql(const QByteArray& b) { return b; }
inline QVariant ValorSql(bool b) { return b ? 1 : 0; }
inline QVariant ValorSql(int v) { return v; }
inline QVariant ValorSql(long v) { return static_cast<qlonglong>(v); }
inline QVariant ValorSql(long long v) { return static_cast<qlonglong>(v); }
inline QVariant ValorSql(double v) { return v; }
inline QVariant ValorSql(std::nullptr_t) { return {}; }

class LecturasAnticipadas;

// A statement's text and the place in the sources that wrote it: the test build's census of
// the day's writes lets through the rows a test lays down by hand.
struct SentenciaSql {
    template <typename T>
        requires std::convertible_to<const T&, QString>
    SentenciaSql(const T& texto, std::source_location donde = std::source_location::current()) : sql(texto), lugar(donde) {}
    QString sql;
    std::source_location lugar;
    // The census' exemption of a statement a test wrote by hand, while the statement runs.
    bool aMano() const { return CensoDelDiaActivo() && EscritaEnPruebas(lugar); }
};

class clsConnAdmin {
public:
    clsConnAdmin() = default;
    // A connection over an engine already open (tests, the new-database path).
    explicit clsConnAdmin(std::shared_ptr<plataforma::MotorBD> motor, QString ruta = {});

    // Opens the file or server at direccionDb; one retry; on a second failure tells the user in
    // Spanish what to do (the address and the engine's words go to the log) and returns false.
    bool conectar();
    void desconectar();
    bool conectado() const { return motor_ && motor_->abierto(); }
    // Units stored on this connection so far (MotorBD::confirmadas); 0 without an engine.
    unsigned long long Confirmadas() const { return motor_ ? motor_->confirmadas() : 0; }
    // Writes this connection has sent so far that may have changed rows (Ejecutar that changed
    // some or failed, Encolar, a Query that plataforma::LeeSinCambiar does not call a read): a
    // reader that keeps what it read knows it may be stale once the count moves.
    unsigned long long Escrituras() const { return escrituras_; }

    QString direccionDb() const { return direccion_; }
    void direccionDb(const QString& sdireccionDb) { direccion_ = sdireccionDb; }

    // A SELECT; errors (syntax, missing table, too few values) reach the caller as ErrorBD.
    template <typename... A>
    Recordset Query(const SentenciaSql& sSql, const A&... parametros) {
        return QueryLista(sSql, QVariantList{ValorSql(parametros)...});
    }
    Recordset QueryLista(const SentenciaSql& sSql, const QVariantList& parametros);

    // An action statement: the rows it changed. Its error (ErrorBD) always reaches the caller, so
    // no code goes on as if it had been written, and a unit rolls back whole; the action's error
    // boundary tells the user. The one write of the connection besides Encolar.
    template <typename... A>
    long long Ejecutar(const SentenciaSql& sSql, const A&... parametros) {
        return EjecutarLista(sSql, QVariantList{ValorSql(parametros)...});
    }
    long long EjecutarLista(const SentenciaSql& sSql, const QVariantList& parametros);

    // Runs `f` (its statements) where they join rows the unit has just written to other tables.
    // No statistics know those rows yet: a server's plan expects a handful and then probes an
    // index once per row (a case-blind one, at its cost each), where one pass over each side
    // costs a fraction. On a server the nested-loop joins are off for `f` alone.
    template <typename F>
    auto SobreFilasNuevas(F&& f) -> decltype(f()) {
        return ConPlanificador(QStringLiteral("enable_nestloop"), QStringLiteral("off"), std::forward<F>(f));
    }
    // Runs `f` with one of the server's planner settings (`ajuste`) at `valor`, in a unit of its
    // own, and puts the station's own value back after it; on SQLite, which has none, as it is.
    // Set for the whole transaction, the value is restored by hand; a failure rolls the unit
    // back, and the setting with it.
    template <typename F>
    auto ConPlanificador(const QString& ajuste, const QString& valor, F&& f) -> decltype(f()) {
        if (!EnServidor()) return f();
        auto tx = Transaccion();
        const QString antes = FijarPlanificador(ajuste, valor);
        auto r = f();
        FijarPlanificador(ajuste, antes);
        tx.confirmar();
        return r;
    }
    template <typename... A>
    long long EjecutarSobreFilasNuevas(const SentenciaSql& sSql, const A&... parametros) {
        return SobreFilasNuevas([&] { return EjecutarLista(sSql, QVariantList{ValorSql(parametros)...}); });
    }

    // Like Ejecutar, for an action whose row count nobody reads: inside a transaction on a server
    // it leaves with the next statement or the commit, one round trip fewer; its error then fails
    // the unit from there. Not for a caller that catches this action's own error.
    template <typename... A>
    void Encolar(const SentenciaSql& sSql, const A&... parametros) {
        const EscrituraFueraDelDia aMano(sSql.aMano());
        auto& m = motor();
        ++escrituras_;
        m.encolar(sSql.sql, QVariantList{ValorSql(parametros)...});
        // Outside a unit it ran at once, as its own commit.
        AnotarEscrituraSuelta(m);
    }

    // Doubles every single quote; kept for texts that go into files or messages, never into SQL.
    static QString ValidarSql(const QString& sSql);
    // True when the database holds a base table of that name (views do not count); a lookup
    // that fails throws, as every read does.
    bool TableExists(const QString& TableName);

    plataforma::MotorBD& motor();
    // True on a database server shared by several stations (PostgreSQL), false on the embedded
    // file: where locks and the cost of text comparisons differ.
    bool EnServidor();
    // On a server, the columns of a table of the current schema (named as in SQL: NombreGuardado)
    // by the name the server keeps, with their SQL types; read once
    // per table and connection. None for a table it does not list, and on a file.
    QHash<QString, QString> TiposDeColumnas(const QString& tabla);
    plataforma::Transaccion Transaccion() { return plataforma::Transaccion(motor()); }
    // Commits a unit whose reply may be lost on the way back. The unit first writes a random key of
    // its own; when the connection broke during COMMIT, a new connection looks that key up. Stored:
    // returns as after a COMMIT. Not stored: throws a lost connection, after which running the
    // work again is safe. Still unknown after a few tries: throws ErrConfirmacionIncierta, and the
    // work must not be run again blindly.
    void ConfirmarVerificando(plataforma::Transaccion& tx);
    // The same for a commit that waits on a condition and brings reads back with it
    // (Transaccion::confirmarSi). Their answers are returned, none when the reply was lost and the
    // unit was found stored: the caller then reads anew. `mientras` as MotorBD::confirmarSi.
    // `clave`: the unit's key when the caller wrote it earlier in the unit (MarcarUnidad); empty,
    // it is written now.
    std::vector<plataforma::ResultadoConsulta> ConfirmarVerificando(plataforma::Transaccion& tx, const plataforma::Lectura& condicion,
                                                                    const std::vector<plataforma::Lectura>& lecturas,
                                                                    const plataforma::MotorBD::MientrasConfirma& mientras = {},
                                                                    const QString& clave = {});
    // Keys of units older than `antes` are of no more use: no station still waits on their commit.
    void OlvidarUnidadesConfirmadas(const QDateTime& antes);

    // What readers remember of this database while the connection lives: hints that spare them
    // work, never taken for facts (a reader that finds its hint wrong forgets it and reads anew).
    QVariantHash& Recuerdos() { return recuerdos_; }

    // Writes the unit's own key (queued), to be looked up if the reply to its COMMIT is lost;
    // empty inside an outer unit, which writes its own. A unit that holds a lock others wait on
    // writes it before taking the lock, so that the lock is held one statement less.
    QString MarcarUnidad();

    // True while a transaction (or a savepoint inside one) is open on this connection.
    bool EnTransaccion() const { return conectado() && motor_->nivelTransaccion() > 0; }
    // How many levels are open (0 when none, or not connected).
    int NivelesAbiertos() const { return conectado() ? motor_->nivelTransaccion() : 0; }
    // Rolls back every open level above `profundidad`: what an action that failed as a whole left
    // behind. Only the error boundary calls it, with the depth its action started at: the levels
    // below belong to whoever runs around it. Every other caller undoes its own level (its guard).
    void DeshacerHasta(int profundidad);

    // Database work a timer started: it runs only between units. A timer may fire inside a unit
    // of this connection (a progress callback lets events run), and work run there would belong
    // to that unit: undone with it, or undoing it. False when the work skipped its turn; the
    // timer's next tick brings it back.
    bool CorrerEntreUnidades(const std::function<void()>& trabajo);

    // While it lives, writes of this connection outside a unit are bookkeeping whose repetition
    // does no harm (a count of failed keys, its reset): they do not make the action they run in
    // one that stored its work (Confirmadas), so a later failure of that action is still told
    // as nothing stored and may be tried again.
    class EscrituraAuxiliar {
    public:
        explicit EscrituraAuxiliar(clsConnAdmin& c) : c_(c) { ++c_.auxiliares_; }
        ~EscrituraAuxiliar() { --c_.auxiliares_; }
        EscrituraAuxiliar(const EscrituraAuxiliar&) = delete;
        EscrituraAuxiliar& operator=(const EscrituraAuxiliar&) = delete;

    private:
        clsConnAdmin& c_;
    };

private:
    // Sets a planner setting for the transaction; returns the value it had.
    QString FijarPlanificador(const QString& ajuste, const QString& valor);
    int auxiliares_ = 0;
    unsigned long long escrituras_ = 0;
    // A write outside a unit just ran: it stored the action's work unless it is bookkeeping.
    void AnotarEscrituraSuelta(plataforma::MotorBD& m) {
        if (m.nivelTransaccion() == 0 && auxiliares_ == 0) m.anotarConfirmada();
    }
    friend class LecturasAnticipadas;
    // After a COMMIT whose reply was lost: looks the unit's key up until it can tell.
    void VerificarConfirmacion(plataforma::Transaccion& tx, const QString& clave);
    std::shared_ptr<plataforma::MotorBD> motor_;
    QString direccion_;
    // TiposDeColumnas' answers for this connection's engine (emptied when it connects again).
    QHash<QString, QHash<QString, QString>> tiposDeColumnas_;
    // Answers of reads sent ahead, each taken once by the Query that asks the same, with the
    // guard that sent them.
    struct Anticipada {
        plataforma::Lectura lectura;
        plataforma::ResultadoConsulta respuesta;
        const LecturasAnticipadas* guardia = nullptr;
        // Taken answers stay until their guard goes: removing each from the middle moved all
        // that followed it, once for each of a closing's thousand reads.
        bool tomada = false;
    };
    std::vector<Anticipada> anticipadas_;
    QVariantHash recuerdos_;
};

// Reads a caller is about to make, sent now all together (one round trip on a server). While
// the guard lives, a Query with the same text and values takes its answer from here, once; a
// read not sent ahead runs as usual. Only around reads: nothing may be written in its scope,
// or an answer kept here would be older than the data. A guard inside another sends only what
// the outer one does not already hold, and leaves the outer one's answers as they are.
class LecturasAnticipadas {
public:
    LecturasAnticipadas(clsConnAdmin& c, const std::vector<plataforma::Lectura>& lecturas);
    // Answers already read (by a commit that brought them back), one per read in its order;
    // fewer answers than reads keep none.
    LecturasAnticipadas(clsConnAdmin& c, const std::vector<plataforma::Lectura>& lecturas,
                        std::vector<plataforma::ResultadoConsulta> respuestas);
    ~LecturasAnticipadas();
    LecturasAnticipadas(const LecturasAnticipadas&) = delete;
    LecturasAnticipadas& operator=(const LecturasAnticipadas&) = delete;

private:
    clsConnAdmin& c_;
};

// The ORDER BY key of a case-blind text expression, in exactly the order its column compares.
// On the server the column lowercases both texts at every comparison of a sort (by the
// database's rules) and compares them by the ICU root collation; lowercased once per row by the
// same rules, the text sorts by the same collation with its short keys, several times faster.
QString OrdenSinMayusculas(clsConnAdmin& c, const QString& expresion);

// The key of a case-blind text expression where it is compared for equality only (a lookup, a
// join, a grouping, an index's entry): rows meet exactly as the column compares them. On the
// server the column lowercases both texts at every comparison (by the database's rules), so an
// index of it pays two lowerings at each step of every entry's way in; the key is lowered once
// by the same rules and compared byte by byte. An index of the key serves only conditions that
// write it on both sides. SQLite's column is cheap as it is and stays.
QString ClaveSinMayusculas(bool enServidor, const QString& expresion);
// The condition that two case-blind texts are equal, written with ClaveSinMayusculas on both
// sides: an index of the key serves it.
QString ClavesIguales(bool enServidor, const QString& a, const QString& b);

// Opens (crear = false) or creates a database engine for a path or a server URI; a server
// shows `estacion` as the connection's name.
std::shared_ptr<plataforma::MotorBD> AbrirMotor(const QString& ruta, bool crear, const QString& estacion = {});
