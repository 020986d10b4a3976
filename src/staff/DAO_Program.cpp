#include "DAO_Program.h"

#include "base/DAO_Comunicaciones.h"
#include "base/EstadoCompartido.h"
#include "base/ModuleRecordSet.h"
#include "base/Reloj.h"
#include "base/UnidadDelDia.h"
#include "base/clsConnAdmin.h"

namespace {

QString TextoBienvenida(const QString& nombre) {
    return QStringLiteral("    Hoy sera una jornada muy productiva \r\n"
                          "  Contagiare a todos con mi buena energia \r\n"
                          "Mi alegria y entusiasmo solo generaran Calidad \r\n\r\n"
                          "      ") + nombre;
}

// A working date with no row at all, or with a row closed by the cash office, takes logins on the next day.
// A new database has no attendance yet: its first working date is open, not closed.
bool DiaCerrado(const QDate& fecha) {
    auto rs = ConexionBD().Query(QStringLiteral("SELECT Dia FROM Program WHERE Fecha = ?"), fecha);
    if (ModuleRecordSet::RecordSetVacio(rs))
        return !ModuleRecordSet::RecordSetVacio(ConexionBD().Query(QStringLiteral("SELECT ID FROM Program ORDER BY ID LIMIT 1")));
    for (; !rs.Eof(); rs.MoveNext())
        if (rs.Texto(QStringLiteral("Dia")) == QStringLiteral("Cerrado")) return true;
    return false;
}

} // namespace

QString DAO_Program::setIngreso(const QString& nombreUsuario) {
    const auto& e = Estado();
    const QString nombre = nombreUsuario.trimmed();
    const QDate dia = DiaCerrado(e.FechaSistema) ? e.FechaSistema.addDays(1) : e.FechaSistema;
    const QString ahora = Reloj::HoraActual().toString(QStringLiteral("HH:mm:ss"));
    // The attendance row and its outbox row are one unit of the day: kept together or not at
    // all, refused once another station closed the day, a lost reply answered from its own rows.
    // The welcome is for the caller to show once both are stored, never while the lock is held.
    UnidadDelDia unidad(ConexionBD());
    auto rs = ConexionBD().Query(QStringLiteral("SELECT * FROM Program WHERE Nombre = ? AND Fecha = ? ORDER BY ID"), nombre, dia);
    bool bienvenida = false;
    if (ModuleRecordSet::RecordSetVacio(rs)) {
        rs.AddNew();
        rs.Asignar(QStringLiteral("Fecha"), dia);
        rs.Asignar(QStringLiteral("Nombre"), nombre);
        rs.Asignar(QStringLiteral("Lugar"), e.NombreEstablecimiento);
        rs.Asignar(QStringLiteral("Entrada"), ahora);
        rs.Asignar(QStringLiteral("Dia"), QStringLiteral("Abierto"));
        rs.Asignar(QStringLiteral("Accesos"), 1);
        rs.Update();
        bienvenida = true;
    } else if (!rs.Texto(QStringLiteral("Entrada")).isEmpty()) {
        const long long accesos = rs.Entero(QStringLiteral("Accesos"));
        rs.Edit();
        rs.Asignar(QStringLiteral("Salida"), ahora);
        rs.Asignar(QStringLiteral("Accesos"), accesos + 1);
        rs.Asignar(QStringLiteral("Dia"), QStringLiteral("Abierto"));
        rs.Update();
    } else {
        rs.Edit();
        rs.Asignar(QStringLiteral("Entrada"), ahora);
        rs.Asignar(QStringLiteral("Accesos"), 1);
        rs.Asignar(QStringLiteral("Dia"), QStringLiteral("Abierto"));
        rs.Update();
        bienvenida = true;
    }
    DAO_Comunicaciones().setRegistro(rs, 15, QStringLiteral("A"), DAO_Comunicaciones::ServidorCentral());
    unidad.confirmar();
    return bienvenida ? TextoBienvenida(nombre) : QString();
}

QString DAO_Program::NombreDiaSemana(const QDate& fecha) {
    static const char* const dias[] = {"Lunes", "Martes", "Miercoles", "Jueves", "Viernes", "Sabado", "Domingo"};
    return fecha.isValid() ? QString::fromLatin1(dias[fecha.dayOfWeek() - 1]) : QString();
}

plataforma::Recordset DAO_Program::listaConfirmados() {
    return ConexionBD().Query(QStringLiteral("SELECT w.idtercero AS idTercero, w.Nombre AS usuario, w.acceso AS cargo FROM Program p "
                                             "INNER JOIN PW w ON w.Nombre = p.Nombre WHERE p.Fecha = ? AND p.Confirmacion = ? "
                                             "ORDER BY p.ID"),
                              Estado().FechaSistema, QStringLiteral("Si"));
}
