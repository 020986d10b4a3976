// The unit of work of the day: one check of the day and one commit for every writer of the day.
#include "UnidadDelDia.h"

#include "ConceptosFila.h"
#include "FechaDeTrabajo.h"
#include "ModuleUtilidades.h"
#include "Reloj.h"
#include "clsConnAdmin.h"
#include "platform/ErrorBD.h"

QDate FechaTrabajoEstado() {
    const QDate f = FechaDeTrabajo().FechaSistema;
    return f.isValid() ? f : Reloj::Hoy();
}

UnidadDelDia::UnidadDelDia(clsConnAdmin& c) : c_(c), tx_(c.Transaccion()) { dia_ = DiaPosterior(c_); }

void UnidadDelDia::confirmar() {
    ExigirDiaAbierto(c_, *dia_);
    c_.ConfirmarVerificando(tx_);
}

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
