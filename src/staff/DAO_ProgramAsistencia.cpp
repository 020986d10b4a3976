// One person's attendance of a month, read from the staff calendar.
#include "DAO_Program.h"
#include "TiempoTrabajado.h"

#include "base/ConexionEstacion.h"
#include "base/FechaDeTrabajo.h"
#include "base/clsConnAdmin.h"
#include <vector>

namespace {
// Bound first and last day of a month: the date index serves it and other years stay out.
std::pair<QDate, QDate> LimitesMes(int anio, int mes) {
    // The last day is reached through the next month, so month length and leap years need no
    // table: for 2024 and 2 it goes 1 February, 1 March, back to 29 February.
    const QDate primero(anio, mes, 1);
    return {primero, primero.addMonths(1).addDays(-1)};
}
} // namespace

// The month is that of the working date, not of the computer's clock, and both limits carry its
// year. A name without rows gives an empty list.
std::vector<clsAsistencia> DAO_Program::getAsistenciaIndividual(const QString& nombre) {
    const QDate hoy = FechaDeTrabajo().FechaSistema;
    const auto [desde, hasta] = LimitesMes(hoy.year(), hoy.month());
    auto rs = ConexionBD().Query(QStringLiteral("SELECT Nombre, Fecha, Entrada, Salida, Accesos FROM Program "
                                                "WHERE Nombre = ? AND Fecha >= ? AND Fecha <= ? ORDER BY Fecha, ID"),
                                 nombre.trimmed(), desde, hasta);
    std::vector<clsAsistencia> l;
    for (; !rs.Eof(); rs.MoveNext()) {
        clsAsistencia a;
        a.Nombre = rs.Texto(QStringLiteral("Nombre"));
        a.Fecha = rs.Fecha(QStringLiteral("Fecha"));
        a.Entrada = rs.Texto(QStringLiteral("Entrada"));
        a.Salida = rs.Texto(QStringLiteral("Salida"));
        a.Accesos = static_cast<int>(rs.Entero(QStringLiteral("Accesos")));
        // Here Dia is the weekday worked out from the date, not the open or closed mark that the
        // Program column of that name holds.
        a.Dia = NombreDiaSemana(a.Fecha);
        l.push_back(a);
    }
    return l;
}

std::vector<DAO_Program::FilaAsistenciaMes> DAO_Program::ListarAsistenciaMes(const QString& nombre, int anio, int mes) {
    const auto [desde, hasta] = LimitesMes(anio, mes);
    // The name is bound exactly as given, without the trim that getAsistenciaIndividual applies.
    // ID settles the order when a day has several rows.
    auto rs = ConexionBD().Query(QStringLiteral("SELECT Fecha, Entrada, Salida FROM Program "
                                                "WHERE Nombre = ? AND Fecha >= ? AND Fecha <= ? ORDER BY Fecha, ID"),
                                 nombre, desde, hasta);
    std::vector<FilaAsistenciaMes> l;
    for (; !rs.Eof(); rs.MoveNext()) {
        FilaAsistenciaMes f;
        f.Fecha = rs.Fecha(QStringLiteral("Fecha"));
        f.Entrada = rs.Texto(QStringLiteral("Entrada")).trimmed();
        f.Salida = rs.Texto(QStringLiteral("Salida")).trimmed();
        // Number and text come from the same optional, so "---" stands exactly where Minutos is
        // empty, and a sum has to skip those rows.
        f.Minutos = TiempoTrabajado::Minutos(f.Entrada, f.Salida);
        f.Tiempo = f.Minutos ? TiempoTrabajado::Texto(*f.Minutos) : QStringLiteral("---");
        l.push_back(f);
    }
    return l;
}
