// One person's attendance of the working month, read from the staff calendar.
#include "DAO_Program.h"

#include "base/EstadoCompartido.h"
#include "base/clsConnAdmin.h"

std::vector<clsAsistencia> DAO_Program::getAsistenciaIndividual(const QString& nombre) {
    const QString mes = QStringLiteral("%1").arg(Estado().FechaSistema.month(), 2, 10, QLatin1Char('0'));
    auto rs = ConexionBD().Query(QStringLiteral("SELECT Nombre, Fecha, Entrada, Salida, Accesos FROM Program "
                                                "WHERE Nombre = ? AND substr(Fecha, 6, 2) = ? ORDER BY Fecha, ID"),
                                 nombre.trimmed(), mes);
    std::vector<clsAsistencia> l;
    for (; !rs.Eof(); rs.MoveNext()) {
        clsAsistencia a;
        a.Nombre = rs.Texto(QStringLiteral("Nombre"));
        a.Fecha = rs.Fecha(QStringLiteral("Fecha"));
        a.Entrada = rs.Texto(QStringLiteral("Entrada"));
        a.Salida = rs.Texto(QStringLiteral("Salida"));
        a.Accesos = static_cast<int>(rs.Entero(QStringLiteral("Accesos")));
        a.Dia = NombreDiaSemana(a.Fecha);
        l.push_back(a);
    }
    return l;
}
