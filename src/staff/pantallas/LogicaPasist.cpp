/*
 * Turns calendar rows and dates into plain structures and texts ready to draw. ConstruirMes
 * crosses the staff with their rows into a line per person and a cell per day, while
 * ConstruirSemana marks the planned columns counted from a start date. Nothing is kept between
 * calls: the caller supplies the rows and the dates.
 */
#include "LogicaPasist.h"
#include "staff/TiempoTrabajado.h"

#include <QSet>

// Takes red, green and blue from the low byte upwards: 8421631 is 0x8080FF, so it gives red 255,
// green 128, blue 128.
QColor ColoresAsistencia::Color(int numero) { return QColor(numero & 0xFF, (numero >> 8) & 0xFF, (numero >> 16) & 0xFF); }

namespace LogicaPasist {

// dayOfWeek() runs from 1 for Monday to 7 for Sunday. An invalid date gives 0, which would index
// before the array, so it yields an empty text.
QString NombreDia(const QDate& d) {
    static const char* const dias[] = {"Lunes ", "Martes ", "Miercoles ", "Jueves ", "Viernes ", "Sabado ", "Domingo "};
    return d.isValid() ? QString::fromLatin1(dias[d.dayOfWeek() - 1]) : QString();
}

QString TextoMes(const QDate& d) {
    static const char* const meses[] = {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio", "Agosto",
                                        "Septiembre", "Octubre", "Noviembre", "Diciembre"};
    return d.isValid() ? QStringLiteral(" de ") + QString::fromLatin1(meses[d.month() - 1]) : QString();
}

QString TituloDia(const QDate& d) { return NombreDia(d).trimmed() + u' ' + QString::number(d.day()) + TextoMes(d); }

MesAsistencia ConstruirMes(const QDate& dia, const std::vector<DAO_Program::PersonaStaff>& personal,
                           const std::vector<QString>& nombresConFilas, const std::vector<DAO_Program::FilaProgram>& filas,
                           const QString& establecimiento) {
    MesAsistencia m;
    m.primerDia = QDate(dia.year(), dia.month(), 1);
    m.dias = m.primerDia.daysInMonth();
    for (int d = 1; d <= m.dias; ++d) m.domingo[d] = m.primerDia.addDays(d - 1).dayOfWeek() == Qt::Sunday;
    const QSet<QString> conFilas(nombresConFilas.begin(), nombresConFilas.end());
    const auto dibujado = [&](const QString& lugar) {
        return lugar == QStringLiteral("Tarde") || lugar == QStringLiteral("Mañana") || lugar == establecimiento;
    };
    for (const auto& p : personal) {
        MesAsistencia::Fila f;
        f.nombre = p.Nombre.trimmed().isEmpty() ? QString() : p.Nombre;
        for (int d = 1; d <= m.dias; ++d)
            if (m.domingo[d]) f.dias[d].color = ColoresAsistencia::RojoClaro;
        bool marcado = false;
        std::array<bool, 32> llego{};
        for (const auto& r : filas) {
            if (r.Nombre != p.Nombre || r.Fecha.year() != m.primerDia.year() || r.Fecha.month() != m.primerDia.month()) continue;
            // Set before the place is tested: a person whose rows are all in other places still
            // gets a line, only without drawn days.
            marcado = true;
            if (!dibujado(r.Lugar)) continue;
            const int d = r.Fecha.day();
            // An arrival already drawn on the day is not hidden by a second, unstarted row.
            if (llego[d]) continue;
            f.dias[d].texto = r.Lugar.left(1);
            // An arrival that follows an unstarted row turns the red cell green. It counts once,
            // since llego then skips the day's other rows; day 15 falls in the first half, day 16
            // in the second.
            if (!r.Entrada.isEmpty()) {
                f.dias[d].color = ColoresAsistencia::Verde;
                llego[d] = true;
                ++(d <= 15 ? f.quincena1 : f.quincena2);
            } else {
                f.dias[d].color = ColoresAsistencia::Rojo;
            }
        }
        if (marcado) m.conTotales = true;
        if (marcado || !conFilas.contains(p.Nombre)) m.filas.push_back(f);
    }
    return m;
}

std::vector<QDate> PeriodoPropio(const QDate& hoy) {
    const QDate primero = hoy.day() < 16 ? QDate(hoy.year(), hoy.month(), 1) : QDate(hoy.year(), hoy.month(), 15);
    const int n = hoy.day() < 16 ? 16 : 17;
    std::vector<QDate> l;
    // Seventeen days from the 15th reach the 31st. In a shorter month the list runs on: a 28-day
    // February ends on 3 March.
    for (int i = 0; i < n; ++i) l.push_back(primero.addDays(i));
    return l;
}

QString CeldaPropia(const QString& entrada, const QString& salida) {
    const auto m = TiempoTrabajado::Minutos(entrada, salida);
    return QStringLiteral("S %1\nE %2\nLb %3")
        .arg(salida.trimmed().left(5), entrada.trimmed().left(5), m ? TiempoTrabajado::Texto(*m) : QString());
}

Semana ConstruirSemana(const QDate& primerDia, const std::vector<DAO_Program::FilaProgram>& filas) {
    Semana s;
    s.primerDia = primerDia;
    for (const auto& r : filas) {
        // The start date is column 1 and the fourteenth day after it column 15; the test below
        // keeps the index inside the array.
        const qint64 col = primerDia.daysTo(r.Fecha) + 1;
        if (col < 1 || col > 15 || r.Nombre == DAO_Program::NombreMeta()) continue;
        // Only the last line is compared, so the rows must arrive grouped by name or a person
        // would get several lines.
        if (s.filas.empty() || s.filas.back().nombre != r.Nombre) s.filas.push_back({r.Nombre, {}});
        s.filas.back().programado[col] = true;
    }
    return s;
}

} // namespace LogicaPasist
