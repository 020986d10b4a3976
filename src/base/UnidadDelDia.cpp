// The unit of work of the day: one check of the day and one commit for every writer of the day.
#include "UnidadDelDia.h"

#include "ConceptosFila.h"
#include "FechaDeTrabajo.h"
#include "ModuleUtilidades.h"
#include "Reloj.h"
#include "clsConnAdmin.h"
#include "platform/ErrorBD.h"

#include <unordered_map>

QDate FechaTrabajoEstado() {
    const QDate f = FechaDeTrabajo().FechaSistema;
    return f.isValid() ? f : Reloj::Hoy();
}

namespace {
// How many open units answer for the working day on each connection (the screens' thread
// holds them): a unit of the day inside one of them takes no check of its own.
std::unordered_map<const clsConnAdmin*, int>& UnidadesConDia() {
    thread_local std::unordered_map<const clsConnAdmin*, int> n;
    return n;
}

void Soltar(const clsConnAdmin& c) {
    auto& n = UnidadesConDia();
    if (--n[&c] <= 0) n.erase(&c);
}
} // namespace

UnidadDelDia::UnidadDelDia(clsConnAdmin& c) : c_(c), tx_(c.Transaccion()), camino_(c.motor()) {
    // The outer unit's check refuses the whole of it, this savepoint included.
    dia_ = DiaPosterior(c_);
    ++UnidadesConDia()[&c_];
}

UnidadDelDia::~UnidadDelDia() { Soltar(c_); }

void UnidadDelDia::confirmar() {
    ExigirDia();
    c_.ConfirmarVerificando(tx_);
}

void UnidadDelDia::ExigirDia() {
    if (dia_) ExigirDiaAbierto(c_, *dia_);
}

RetencionDia::RetencionDia(clsConnAdmin& c) : c_(c), camino_(c.motor()) { ++UnidadesConDia()[&c_]; }

RetencionDia::~RetencionDia() { Soltar(c_); }

bool UnidadDelDia::DiaRespondido(const clsConnAdmin& c) { return UnidadesConDia().count(&c) > 0; }

plataforma::Lectura UnidadDelDia::LecturaDiaPosterior() {
    // Only a database that moved past the station's day was closed by another station.
    return {QStringLiteral("SELECT FECHA FROM Comandas WHERE NOMBREPRODUCTO = ? AND FECHA > ?"),
            {conceptos::kRegistroControl, FechaTrabajoEstado()}};
}

namespace {

// The check as a unit on a server asks it: an update of no row takes Comandas' ROW EXCLUSIVE
// lock, the one every unit holds at once with the others and the closing's SHARE ROW EXCLUSIVE
// lock excludes. A unit that comes first holds the closing off until it commits; one that comes
// during the closing waits for its commit and then reads the day it moved (a statement's snapshot
// is taken after its locks). SQLite needs none: its writer lock, taken at BEGIN, orders them.
plataforma::Lectura LecturaDiaBloqueado(clsConnAdmin& c) {
    plataforma::Lectura l = UnidadDelDia::LecturaDiaPosterior();
    if (c.EnServidor() && c.EnTransaccion())
        l.sql = QStringLiteral("WITH dia AS (UPDATE Comandas SET FECHA = FECHA WHERE FALSE) ") + l.sql;
    return l;
}

void LeerDiaAbierto(clsConnAdmin& c) {
    // The check's lock on a server is an update of no row: the day's road itself, not a write.
    const CaminoDelDia camino(c.motor());
    const auto l = LecturaDiaBloqueado(c);
    auto rs = c.QueryLista(l.sql, l.parametros);
    if (!rs.Eof()) UnidadDelDia::DiaCerrado(rs.Fecha(QStringLiteral("FECHA")));
}

} // namespace

std::shared_ptr<plataforma::FilasDiferidas> UnidadDelDia::DiaPosterior(clsConnAdmin& c) {
    if (DiaRespondido(c)) return nullptr;
    const CaminoDelDia camino(c.motor());
    const auto l = LecturaDiaBloqueado(c);
    return c.motor().encolarConFilas(l.sql, l.parametros);
}

void UnidadDelDia::ExigirDiaAbierto(clsConnAdmin& c, const plataforma::FilasDiferidas& diaPosterior) {
    // Its caller asked for the check when it held it: the unit it counts as now does not skip it.
    if (!diaPosterior.llegaron) {
        LeerDiaAbierto(c);
        return;
    }
    if (diaPosterior.filas.filas.empty()) return;
    DiaCerrado(ModuleUtilidades::LeerFecha(diaPosterior.filas.filas.front().front().toString()));
}

void UnidadDelDia::ExigirDiaAbierto(clsConnAdmin& c) {
    if (!DiaRespondido(c)) LeerDiaAbierto(c);
}

plataforma::Lectura UnidadDelDia::BloqueoCierre(clsConnAdmin& c) {
    // SQLite took the write lock at BEGIN IMMEDIATE. On a server Comandas comes first in the
    // list: the day check's lock is on it, so the closing waits there for units already past
    // their check while it holds no other table one of them may still write. The other day
    // tables wait for the commit too, for writers that write them without a check.
    const bool servidor = c.EnServidor();
    if (servidor) c.Encolar(QStringLiteral("LOCK TABLE Comandas, ComanCyG, MovInvHoy IN SHARE ROW EXCLUSIVE MODE"));
    return {QStringLiteral("SELECT FECHA FROM Comandas WHERE NOMBREPRODUCTO = ?") + (servidor ? QStringLiteral(" FOR UPDATE") : QString()),
            {conceptos::kRegistroControl}};
}

void UnidadDelDia::DiaCerrado(const QDate& abierto) {
    throw plataforma::ErrorBD(plataforma::ErrDiaCerrado,
                              QStringLiteral("El día %1 ya fue cerrado en otra estación y la base de datos está en el día %2. No se "
                                             "guardó nada: cierre el programa y vuelva a entrar para trabajar en el día abierto.")
                                  .arg(ModuleUtilidades::FechaTexto(FechaTrabajoEstado()), ModuleUtilidades::FechaTexto(abierto)));
}
