// The station's connection: opening with one retry, queries and commands with bound values.
#include "clsConnAdmin.h"
#include "EstadoArranque.h"
#include "FallosDeLectura.h"
#include "LimiteErrores.h"
#include "Module1.h"
#include "Reloj.h"
#include "ModuleMsg.h"
#include "SqlInsercion.h"

#include "platform/ErrorBD.h"
#include "platform/Escritorio.h"
#include "platform/MotorPostgres.h"
#include "platform/MotorSqlite.h"

#include <algorithm>
#include <QDeadlineTimer>
#include <QThread>
#include <QUuid>
#include <sqlite3.h>
#include <memory>
#include <utility>

using plataforma::ErrorBD;

namespace {
// A server that restarts takes a few seconds; a check that keeps failing is reported, not waited on.
// The whole check, every try and pause, ends within its bound whatever the network does: a
// network that accepts and never answers costs this, not each try's connect timeout.
constexpr int kPlazoConfirmacionMs = 5000;
constexpr int kPausaConfirmacionMs = 1000;
// A try with less time than this left is not worth starting.
constexpr int kPreguntaMinimaMs = 300;

// The screen's line while the check waits; cleared however the check ends.
struct EstadoEspera {
    explicit EstadoEspera(const QString& texto) { ModuleMsg::MsgEstado(texto); }
    ~EstadoEspera() { ModuleMsg::MsgEstado({}); }
    EstadoEspera(const EstadoEspera&) = delete;
    EstadoEspera& operator=(const EstadoEspera&) = delete;
};
} // namespace

QString OrdenSinMayusculas(clsConnAdmin& c, const QString& expresion) {
    if (!c.EnServidor()) return expresion;
    return QStringLiteral("LOWER(CAST(%1 AS TEXT) COLLATE \"default\") COLLATE \"und-x-icu\"").arg(expresion);
}

QString ClaveSinMayusculas(bool enServidor, const QString& expresion) {
    if (!enServidor) return expresion;
    return QStringLiteral("(LOWER(CAST(%1 AS TEXT) COLLATE \"default\") COLLATE \"C\")").arg(expresion);
}

QString ClavesIguales(bool enServidor, const QString& a, const QString& b) {
    return ClaveSinMayusculas(enServidor, a) + QStringLiteral(" = ") + ClaveSinMayusculas(enServidor, b);
}

std::shared_ptr<plataforma::MotorBD> AbrirMotor(const QString& ruta, bool crear, const QString& estacion) {
    // Stations on a network share a server; a file serves the stations of one machine.
    if (plataforma::EsUriPostgres(ruta)) {
        auto m = std::make_shared<plataforma::MotorPostgres>();
        m->abrir(ruta, estacion);
        return m;
    }
    auto m = std::make_shared<plataforma::MotorSqlite>();
    m->abrir(ruta, crear);
    return m;
}

clsConnAdmin::clsConnAdmin(std::shared_ptr<plataforma::MotorBD> motor, QString ruta)
    : motor_(std::move(motor)), direccion_(std::move(ruta)) {}

bool clsConnAdmin::conectar() {
    tiposDeColumnas_.clear();
    try {
        motor_ = AbrirMotor(direccion_, false, Arranque().NombreEstacion);
        return true;
    } catch (const ErrorBD& primero) {
        // A disk or network hiccup gets the pending events a chance before the retry.
        if (primero.numero() == SQLITE_IOERR || plataforma::EsReintentable(primero)) Module1::Pausa(0);
    }
    try {
        motor_ = AbrirMotor(direccion_, false, Arranque().NombreEstacion);
        return true;
    } catch (const ErrorBD& segundo) {
        ModuleMsg::MsgCaja(LimiteErrores::TextoFalloConexion(segundo, direccion_), IconoMensaje::Error);
        return false;
    }
}

namespace FallosDeLectura {

namespace {
// The error rethrown as it is (`throw;`) keeps its place: its address, text and statement tell
// it from any other.
struct Anotado {
    const plataforma::ErrorBD* error = nullptr;
    QString sql, descripcion;
};
Anotado& Ultimo() {
    static Anotado a;
    return a;
}
} // namespace

void AnotarEnUnidad(const plataforma::ErrorBD& e) { Ultimo() = {&e, e.sql(), e.descripcion()}; }

bool TomarEnUnidad(const plataforma::ErrorBD& e) {
    const Anotado a = std::exchange(Ultimo(), Anotado{});
    return a.error == &e && a.sql == e.sql() && a.descripcion == e.descripcion();
}

} // namespace FallosDeLectura

void clsConnAdmin::desconectar() {
    tiposDeColumnas_.clear();
    if (motor_) motor_->cerrar();
    motor_.reset();
}

plataforma::MotorBD& clsConnAdmin::motor() {
    if (!conectado())
        throw ErrorBD(plataforma::ErrConexionCerrada, QStringLiteral("La base de datos no está abierta"));
    return *motor_;
}

bool clsConnAdmin::EnServidor() { return motor().nombre() == QLatin1String("postgresql"); }

Recordset clsConnAdmin::QueryLista(const SentenciaSql& sentencia, const QVariantList& parametros) {
    const QString& sSql = sentencia.sql;
    const EscrituraFueraDelDia aMano(sentencia.aMano());
    auto& m = motor();
    // A write with RETURNING, or a WITH that writes.
    if (!plataforma::LeeSinCambiar(sSql)) ++escrituras_;
    plataforma::ResultadoConsulta datos;
    const auto anticipada = std::find_if(anticipadas_.begin(), anticipadas_.end(), [&](const auto& a) {
        return !a.tomada && a.lectura.sql == sSql && a.lectura.parametros == parametros;
    });
    if (anticipada != anticipadas_.end()) {
        datos = std::move(anticipada->respuesta);
        anticipada->tomada = true;
    } else {
        try {
            datos = m.consultar(sSql, parametros);
        } catch (const ErrorBD& e) {
            if (m.nivelTransaccion() > 0) FallosDeLectura::AnotarEnUnidad(e);
            throw;
        }
    }
    const QString tabla = plataforma::TablaDeConsulta(sSql);
    const QString clave = tabla.isEmpty() ? QString() : m.clavePrimaria(tabla);
    return Recordset(motor_, std::move(datos), tabla, clave);
}

QHash<QString, QString> clsConnAdmin::TiposDeColumnas(const QString& tabla) {
    if (!EnServidor()) return {};
    // The table the statement's text names: the server folds a name out of quotes to lower case.
    const QString clave = NombreGuardado(tabla);
    if (const auto it = tiposDeColumnas_.constFind(clave); it != tiposDeColumnas_.cend()) return it.value();
    QHash<QString, QString> tipos;
    const auto r = motor().consultar(
        QStringLiteral("SELECT a.attname, format_type(a.atttypid, a.atttypmod) FROM pg_catalog.pg_attribute a WHERE a.attrelid = "
                       "(SELECT c.oid FROM pg_catalog.pg_class c WHERE c.relnamespace = current_schema()::regnamespace "
                       "AND c.relkind IN ('r', 'p') AND c.relname = ?) AND a.attnum > 0 AND NOT a.attisdropped"),
        {clave});
    for (const auto& f : r.filas) tipos.insert(f[0].toString(), f[1].toString());
    // A table not made yet is asked again later.
    if (!tipos.isEmpty()) tiposDeColumnas_.insert(clave, tipos);
    return tipos;
}

QString clsConnAdmin::FijarPlanificador(const QString& ajuste, const QString& valor) {
    return Query(QStringLiteral("SELECT current_setting(?) AS antes, set_config(?, ?, true) AS ahora"), ajuste, ajuste, valor)
        .Texto(QStringLiteral("antes"));
}

long long clsConnAdmin::EjecutarLista(const SentenciaSql& sentencia, const QVariantList& parametros) {
    const QString& sSql = sentencia.sql;
    const EscrituraFueraDelDia aMano(sentencia.aMano());
    try {
        auto& m = motor();
        const long long filas = m.ejecutar(sSql, parametros);
        // A write that changed no row left every row as it was.
        if (filas != 0) ++escrituras_;
        // A write outside any unit is its own commit.
        AnotarEscrituraSuelta(m);
        return filas;
    } catch (const ErrorBD&) {
        ++escrituras_;
        // The support station keeps the failing statement (its text only, never the values).
        if (Arranque().NombreEstacion.toUpper() == QStringLiteral("SOPORTE"))
            plataforma::EscritorioActual().copiarAlPortapapeles(sSql);
        // The caller's flow stops here: nothing after a failed write may take it as written. The
        // action's error boundary rolls back and tells the user, once.
        throw;
    }
}

QString clsConnAdmin::MarcarUnidad() {
    // An inner level's commit only releases a savepoint: its outer unit's commit is the one whose
    // reply may be lost, and that unit writes its own key.
    if (motor().nivelTransaccion() != 1) return {};
    const QString clave = QUuid::createUuid().toString(QUuid::WithoutBraces);
    Encolar(QStringLiteral("INSERT INTO UnidadesConfirmadas (CLAVE, MOMENTO) VALUES (?, ?)"), clave,
            Reloj::Ahora().toString(Qt::ISODate));
    return clave;
}

void clsConnAdmin::ConfirmarVerificando(plataforma::Transaccion& tx) {
    const QString clave = MarcarUnidad();
    try {
        tx.confirmar();
        return;
    } catch (const ErrorBD& e) {
        if (!plataforma::EsConfirmacionIncierta(e) || clave.isEmpty()) throw;
    }
    VerificarConfirmacion(tx, clave);
}

std::vector<plataforma::ResultadoConsulta> clsConnAdmin::ConfirmarVerificando(plataforma::Transaccion& tx,
                                                                              const plataforma::Lectura& condicion,
                                                                              const std::vector<plataforma::Lectura>& lecturas,
                                                                              const plataforma::MotorBD::MientrasConfirma& mientras,
                                                                              const QString& clave) {
    const QString marcada = clave.isEmpty() ? MarcarUnidad() : clave;
    try {
        return tx.confirmarSi(condicion, lecturas, mientras);
    } catch (const ErrorBD& e) {
        if (!plataforma::EsConfirmacionIncierta(e) || marcada.isEmpty()) throw;
    }
    VerificarConfirmacion(tx, marcada);
    return {};
}

void clsConnAdmin::OlvidarUnidadesConfirmadas(const QDateTime& antes) {
    Ejecutar(QStringLiteral("DELETE FROM UnidadesConfirmadas WHERE MOMENTO < ?"), antes.toString(Qt::ISODate));
}

void clsConnAdmin::VerificarConfirmacion(plataforma::Transaccion& tx, const QString& clave) {
    // The guard has nothing left to undo; each question goes on a connection made for it.
    tx.deshacer();
    const EstadoEspera espera(QStringLiteral("Se perdió la conexión con el servidor mientras se guardaba. Comprobando si la "
                                             "operación quedó guardada; espere unos segundos…"));
    // Within what the engine's bound of the commit left: the commit's wait and this check speak together within it.
    QDeadlineTimer plazo(std::min(kPlazoConfirmacionMs, motor().restoDelPlazo()));
    QString motivo;
    for (int intento = 0;; ++intento) {
        if (intento > 0) {
            if (plazo.remainingTime() < kPausaConfirmacionMs + kPreguntaMinimaMs) break;
            QThread::msleep(kPausaConfirmacionMs);
        }
        bool hay = false;
        try {
            // Only this unit wrote this key: its presence is this unit's commit, nobody else's.
            hay = !motor()
                       .consultarConPlazo(QStringLiteral("SELECT ID FROM UnidadesConfirmadas WHERE CLAVE = ?"), {clave},
                                          static_cast<int>(plazo.remainingTime()))
                       .filas.empty();
        } catch (const ErrorBD& e) {
            if (!plataforma::EsConexionPerdida(e)) throw;
            motivo = e.descripcion();
            continue;
        }
        if (hay) {
            tx.anotarGuardada();
            return;
        }
        throw ErrorBD(plataforma::ErrConexionPerdida,
                      QStringLiteral("Se perdió la conexión al confirmar y el servidor no guardó la operación"));
    }
    throw ErrorBD(plataforma::ErrConfirmacionIncierta,
                  QStringLiteral("Se perdió la conexión mientras se guardaba y no se pudo comprobar si la operación quedó "
                                 "guardada (%1).").arg(motivo));
}

void clsConnAdmin::DeshacerHasta(int profundidad) {
    if (!conectado()) return;
    while (motor_->nivelTransaccion() > profundidad) {
        try {
            motor_->deshacer(motor_->nivelAbierto());
        } catch (const ErrorBD&) {
            // A rollback that fails leaves nothing to keep; the engine forgets the level anyway.
        }
    }
}

bool clsConnAdmin::CorrerEntreUnidades(const std::function<void()>& trabajo) {
    if (EnTransaccion()) return false;
    trabajo();
    return true;
}

QString clsConnAdmin::ValidarSql(const QString& sSql) {
    QString r = sSql;
    return r.replace(u'\'', QStringLiteral("''"));
}

bool clsConnAdmin::TableExists(const QString& TableName) {
    // A lookup that failed is no answer: taken as "no such table", a caller would create or skip it.
    return motor().existeTabla(TableName);
}

LecturasAnticipadas::LecturasAnticipadas(clsConnAdmin& c, const std::vector<plataforma::Lectura>& lecturas) : c_(c) {
    // A read an outer guard already holds an answer for is not sent again: that answer is still
    // the data's, nothing having been written since. Each held answer serves one read.
    std::vector<bool> tomada(c_.anticipadas_.size(), false);
    std::vector<plataforma::Lectura> faltan;
    for (const auto& l : lecturas) {
        bool hallada = false;
        for (size_t i = 0; i < c_.anticipadas_.size() && !hallada; ++i) {
            const auto& a = c_.anticipadas_[i];
            if (tomada[i] || a.tomada || a.lectura.sql != l.sql || a.lectura.parametros != l.parametros) continue;
            tomada[i] = hallada = true;
        }
        if (!hallada) faltan.push_back(l);
    }
    if (faltan.empty()) return;
    auto& m = c_.motor();
    std::vector<plataforma::ResultadoConsulta> resultados;
    try {
        resultados = m.consultarJuntas(faltan);
    } catch (const ErrorBD& e) {
        if (m.nivelTransaccion() > 0) FallosDeLectura::AnotarEnUnidad(e);
        throw;
    }
    for (size_t i = 0; i < faltan.size() && i < resultados.size(); ++i)
        c_.anticipadas_.push_back({std::move(faltan[i]), std::move(resultados[i]), this});
}

LecturasAnticipadas::LecturasAnticipadas(clsConnAdmin& c, const std::vector<plataforma::Lectura>& lecturas,
                                         std::vector<plataforma::ResultadoConsulta> respuestas)
    : c_(c) {
    if (respuestas.size() != lecturas.size()) return;
    for (size_t i = 0; i < lecturas.size(); ++i) c_.anticipadas_.push_back({lecturas[i], std::move(respuestas[i]), this});
}

LecturasAnticipadas::~LecturasAnticipadas() {
    std::erase_if(c_.anticipadas_, [this](const clsConnAdmin::Anticipada& a) { return a.guardia == this; });
}
