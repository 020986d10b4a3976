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
    if (UnidadesConDia().count(&c_) == 0) dia_ = DiaPosterior(c_);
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

plataforma::Lectura UnidadDelDia::LecturaDiaPosterior() {
    // Only a database that moved past the station's day was closed by another station.
    return {QStringLiteral("SELECT FECHA FROM Comandas WHERE NOMBREPRODUCTO = ? AND FECHA > ?"),
            {conceptos::kRegistroControl, FechaTrabajoEstado()}};
}

std::shared_ptr<plataforma::FilasDiferidas> UnidadDelDia::DiaPosterior(clsConnAdmin& c) {
    const auto l = LecturaDiaPosterior();
    return c.motor().encolarConFilas(l.sql, l.parametros);
}

void UnidadDelDia::ExigirDiaAbierto(clsConnAdmin& c, const plataforma::FilasDiferidas& diaPosterior) {
    if (!diaPosterior.llegaron) {
        ExigirDiaAbierto(c);
        return;
    }
    if (diaPosterior.filas.filas.empty()) return;
    DiaCerrado(ModuleUtilidades::LeerFecha(diaPosterior.filas.filas.front().front().toString()));
}

void UnidadDelDia::ExigirDiaAbierto(clsConnAdmin& c) {
    const auto l = LecturaDiaPosterior();
    auto rs = c.QueryLista(l.sql, l.parametros);
    if (!rs.Eof()) DiaCerrado(rs.Fecha(QStringLiteral("FECHA")));
}

void UnidadDelDia::DiaCerrado(const QDate& abierto) {
    throw plataforma::ErrorBD(plataforma::ErrDiaCerrado,
                              QStringLiteral("El día %1 ya fue cerrado en otra estación y la base de datos está en el día %2. No se "
                                             "guardó nada: cierre el programa y vuelva a entrar para trabajar en el día abierto.")
                                  .arg(ModuleUtilidades::FechaTexto(FechaTrabajoEstado()), ModuleUtilidades::FechaTexto(abierto)));
}
