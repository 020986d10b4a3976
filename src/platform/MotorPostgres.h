// The server engine: a PostgreSQL database shared by the stations of a network, behind the
// same interface as the embedded file.
#pragma once
#include "ErrorBD.h"
#include "MotorTransaccional.h"

#include <QHash>
#include <QList>
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

struct pg_conn;
struct pg_result;

namespace plataforma {

class MotorPostgres : public MotorTransaccional {
public:
    MotorPostgres();
    ~MotorPostgres() override;
    MotorPostgres(const MotorPostgres&) = delete;
    MotorPostgres& operator=(const MotorPostgres&) = delete;

    // Connects with a libpq URI ("postgresql://user:key@host:port/database"). Throws ErrorBD;
    // the key of the URI never appears in the error's text. `estacion` names the connection on
    // the server (application_name), so the server shows which station is connected.
    void abrir(const QString& uri, const QString& estacion = {});

    QString nombre() const override { return QStringLiteral("postgresql"); }
    bool abierto() const override { return con_ != nullptr; }
    void cerrar() override;

    ResultadoConsulta consultar(const QString& sql, const QVariantList& parametros) override;
    long long ejecutar(const QString& sql, const QVariantList& parametros) override;
    // Inside a transaction the action waits and leaves with the next round trip.
    void encolar(const QString& sql, const QVariantList& parametros) override;
    // Held as encolar; its rows come back with the round trip that carries it.
    std::shared_ptr<FilasDiferidas> encolarConFilas(const QString& sql, const QVariantList& parametros) override;
    // On a new connection of its own, made and asked without blocking: a server that accepts the
    // connection and never answers costs the deadline, not the system's TCP timeouts.
    ResultadoConsulta consultarConPlazo(const QString& sql, const QVariantList& parametros, int plazoMs) override;
    // Inside a transaction the reads leave together with what waits, in one round trip.
    std::vector<ResultadoConsulta> consultarJuntas(const std::vector<Lectura>& lecturas) override;
    // On the outer level the condition, the COMMIT and then the reads leave with what waits, in one
    // round trip: the unit's locks are not held while the reads run.
    std::vector<ResultadoConsulta> confirmarSi(const NivelTransaccion& nivel, const Lectura& condicion,
                                               const std::vector<Lectura>& lecturas, const MientrasConfirma& mientras = {}) override;

    bool existeTabla(const QString& tabla) override;
    QStringList columnasDeTabla(const QString& tabla) override;
    QString clavePrimaria(const QString& tabla) override;
    QString tipoSql(TipoColumna tipo) const override;
    void bloquearEsquema() override;
    // Held with what waits: the server takes the lock before the statements that follow it.
    void bloquearClave(const QString& clave) override;

    // Lets a test break the connection as a server restart would.
    int socketParaPruebas() const;

    // The bound of one action on a server that went silent, every wait of it together: making
    // the connection, the wait for the reply, then the question to the server, on a connection
    // of its own, whether it is still working on the statement, and after a COMMIT the check of
    // what the server kept (restoDelPlazo). A server at work (a long statement, a lock wait) is
    // given the bound again; a reply that is not coming (a network or a peer gone silent) ends
    // the connection, and the statement fails as a lost connection, a COMMIT as one whose
    // outcome the check tells or, failing that, as unknown. The environment variable
    // TESSMAR_PLAZO_SERVIDOR (seconds) sets it for the station; tests set it short.
    static constexpr int kPlazoRespuestaMs = 10000;
    void fijarPlazoRespuesta(int ms) { plazoRespuestaMs_ = std::max(ms, 1); }
    int plazoRespuesta() const { return plazoRespuestaMs_; }
    int restoDelPlazo() const override;
    // Round trips to the server since the connection opened (benchmarks and tests count them).
    long long idasAlServidor() const { return idas_; }

    // Statements kept prepared on one connection; past this the least used one is dropped.
    static constexpr int kMaxPreparadas = 200;

protected:
    void ejecutarControl(const QByteArray& sql) override;
    void exigirAbierto() const override;

private:
    struct Orden;
    struct Valores;
    // The bound of the action the outermost call began: calls it makes share it.
    class Accion {
    public:
        explicit Accion(MotorPostgres& m);
        ~Accion() { --m_.acciones_; }
        Accion(const Accion&) = delete;
        Accion& operator=(const Accion&) = delete;

    private:
        MotorPostgres& m_;
    };
    struct Encolada;
    // What waits for the next round trip: a control statement, or an action held by encolar.
    struct Pendiente {
        QByteArray control;
        std::shared_ptr<const Encolada> accion;
        Pendiente() = default;
        Pendiente(const QByteArray& c) : control(c) {}
        explicit Pendiente(std::shared_ptr<const Encolada> a) : accion(std::move(a)) {}
        friend bool operator==(const Pendiente& p, const QByteArray& c) { return !p.accion && p.control == c; }
    };
    // A prepared statement's text and its parameters' types, one letter each: the same text with
    // other types is another statement. The hash is taken once, when the values are bound, from
    // the ends and the length of the text (a sale's longest texts run to thousands of characters);
    // equal keys still compare whole.
    struct ClavePreparada {
        QString sql;
        QString firma;
        size_t hash = 0;
        friend bool operator==(const ClavePreparada& a, const ClavePreparada& b) {
            return a.hash == b.hash && a.firma == b.firma && a.sql == b.sql;
        }
        friend size_t qHash(const ClavePreparada& k, size_t semilla) noexcept { return k.hash ^ semilla; }
    };
    struct Preparada {
        QByteArray nombre;
        int parametros = 0;
        quint64 usada = 0;
    };

    void prepararBase();
    void ejecutarSimple(const char* sql);
    // Outside a transaction a broken connection is made again before the statement is sent;
    // inside one the transaction is lost and the statement fails.
    void asegurarConexion();
    // After a failed statement: a broken connection voids the open transaction.
    [[noreturn]] void fallarEnvio(pg_result* r, const QString& sql);
    pg_result* enviar(const QString& sql, const QVariantList& parametros);
    // The parameters as libpq takes them; throws when their number does not fit the statement.
    void tomarValores(const QString& sql, const QVariantList& parametros, Valores& v) const;
    // Runs one statement, prepared once per connection when it is a plain query or action.
    pg_result* ejecutarSentencia(const QString& sql, const Valores& v);
    // Sends what libpq holds and waits until a result can be taken without blocking, within
    // the action's bound; false when the connection was ended for want of a reply.
    bool aguardarRespuesta();
    // Whether the server is still running this connection's statement (asked on a new one,
    // within `plazoMs`).
    bool servidorTrabajando(qint64 plazoMs);
    // Ends a connection whose reply is not coming: libpq then sees it broken.
    void cortarPorSilencio();
    // Makes the broken connection again, within the reply's bound.
    void reconectar();
    // Why the connection broke, in our words when it was ended for want of a reply.
    QString motivoPerdida() const;
    // One answer of the connection, waited for within the bound; null when none comes.
    pg_result* siguienteResultado();
    // Sends the orders in one round trip (a pipeline when there are several) and returns one
    // result per order, null where none came back. The caller frees them.
    std::vector<pg_result*> idaYVuelta(const std::vector<Orden>& ordenes, const Valores* v);
    // Appends what waits (controls and held actions, these prepared where needed) to a round
    // trip's orders, before the caller adds its own.
    void anteponerPendientes(std::vector<Orden>& ordenes);
    // Puts one order in the pipeline (`comun`: the values of an order that has none of its own).
    bool enviarEnPipeline(const Orden& o, const Valores& comun);
    // Reads one answer per order of a pipeline already ended by its sync, and the sync's own.
    void recoger(const std::vector<Orden>& ordenes, std::vector<pg_result*>& rs);
    // Reads as actions with their values bound; throws as tomarValores before anything is sent.
    std::vector<std::shared_ptr<const Encolada>> accionesDeLecturas(const std::vector<Lectura>& lecturas) const;
    // Reads as orders of one round trip, after what waits; returns where each read's answer will be.
    std::vector<size_t> ordenarLecturas(const std::vector<Lectura>& lecturas, std::vector<Orden>& ordenes);
    // Appends the order that prepares a statement the connection does not know yet; answers the
    // name it runs under.
    QByteArray prepararSiNueva(std::vector<Orden>& ordenes, const std::shared_ptr<const Encolada>& accion);
    // Appends the orders that run a statement with its own values, preparing it where needed.
    void agregarPreparada(std::vector<Orden>& ordenes, const std::shared_ptr<const Encolada>& accion);
    // Whether an action may wait for the next round trip (encolar, encolarConFilas), and the
    // holding itself, with where its rows go when they are wanted.
    bool seRetiene(const QString& sql, bool conFilas = false) const;
    void retener(const QString& sql, const QVariantList& parametros, const std::shared_ptr<FilasDiferidas>& filas);
    // A full cache of prepared statements drops the least recently used one, told to the
    // server in the same round trip.
    void hacerSitioPreparada(std::vector<Orden>& ordenes);
    // A held action will never reach the server: the level it belongs to is being undone.
    void descartarEncoladas();
    // Throws the first failure among the orders before `hasta` with its own statement's text.
    void fallarSiPrevia(const std::vector<Orden>& ordenes, std::vector<pg_result*>& rs, size_t hasta);
    // After a round trip with a COMMIT (at `enCommit`, else its last order): the first order that
    // failed before it is the error (the transaction rolled back here), a division by zero at
    // `condicion` telling that the unit's condition did not hold; a COMMIT without a reply is
    // uncertain, a refused one failed. Frees every result.
    void revisarConfirmacion(const std::vector<Orden>& ordenes, std::vector<pg_result*>& rs, size_t condicion = size_t(-1),
                             const QString& sqlCondicion = {}, size_t enCommit = size_t(-1));
    // Forgets what the server forgot with the session (prepared statements, unsent controls).
    void olvidarSesion();
    void adelantarIdentidad(const QString& sql);
    // Forgets the keys and sequences of the tables a change of the schema may have changed.
    void olvidarEsquema(const QString& sql);

    pg_conn* con_ = nullptr;
    QString uri_;
    QHash<QString, QString> claves_;      // table (lower case) -> primary key column
    QHash<QString, QString> secuencias_;  // table (lower case) -> identity sequence, "" when none
    QHash<ClavePreparada, Preparada> preparadas_;
    // BEGIN, SAVEPOINT and RELEASE wait here and leave with the next statement: they cannot fail
    // on a healthy transaction, and a unit that ran nothing never reaches the server.
    QList<Pendiente> pendientes_;
    QByteArray sinEnviar_;  // a savepoint undone before it was sent, whose RELEASE must not leave
    quint64 usos_ = 0;
    quint64 nombres_ = 0;
    long long idas_ = 0;
    int plazoRespuestaMs_ = kPlazoRespuestaMs;
    qint64 finAccion_ = 0;  // ms since the epoch: when the action under way must have spoken
    int acciones_ = 0;      // calls open that share it
    bool idaConCommit_ = false;  // the round trip under way carries a COMMIT
    QString silencio_;  // why the connection was ended for want of a reply, until it is made again
    // The error that put the open transaction in error, while it stays so: told in place of the
    // failures that follow from it.
    std::optional<ErrorBD> primerError_;
};

// The engine's error number for a server error: its SQLSTATE, and its message and detail where
// only their words tell a full disk.
int NumeroErrorServidor(const QString& estado, const QString& mensaje, const QString& detalle = {});

// The error a failed result (or none: no reply) stands for, numbered by its cause and never
// without words: where neither the server nor libpq gave any, a text of its own says what is known.
ErrorBD ErrorDelServidor(pg_conn* con, const pg_result* r, const QString& sql);

// True when the text is a PostgreSQL connection URI rather than a database file path.
bool EsUriPostgres(const QString& ruta);

// True when the statement reads without changing a row: a SELECT that moves no sequence, or a
// WITH query that inserts, updates and deletes nothing. The text alone decides, on either engine.
bool LeeSinCambiar(const QString& sql);

// Rewrites positional `?` parameters as $1..$n, leaving quoted text and comments alone.
QString TraducirParametros(const QString& sql, int* cuenta);

// The text with every occurrence of the connection's key replaced by "****" (the URI's own too).
// The key is found by parsing the URI or connection string as libpq does, so a key holding "@",
// "/" or percent-encoded characters is hidden whole.
QString OcultarClave(const QString& texto, const QString& uri);

// The URI with the key of its user part percent-encoded where it was written as it is: libpq
// splits the user part at the first "@" or "/", so a key holding one would be read in pieces,
// one taken for the host (looked up on the network) or the port, and quoted in libpq's errors.
// Every other text, and a key already encoded, comes back unchanged.
QString UriConClaveCodificada(const QString& uri);

} // namespace plataforma
