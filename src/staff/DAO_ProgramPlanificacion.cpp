// Planning the staff calendar (schedule a day, copy a day's list, the fortnight marks) and the
// correction of a day's entry and exit.
#include "DAO_Program.h"
#include "TiempoTrabajado.h"

#include "base/ConexionEstacion.h"
#include "base/ConfiguracionPrimera.h"
#include "base/FechaDeTrabajo.h"
#include "base/clsConnAdmin.h"
#include "orders/DAO_Correcciones.h"
#include "platform/ErrorBD.h"

#include <QSet>
#include <QStringList>
#include <vector>

using plataforma::Recordset;

namespace {

// Old rows are kept this many days back from the working date.
constexpr int kDiasConservados = 45;

// Returns the ID of the person's oldest row of the day, or nothing when there is none. `llego` is
// written only when a row exists, so the caller sets it beforehand.
std::optional<qint64> PrimeraFila(const QString& nombre, const QDate& dia, bool* llego = nullptr) {
    auto rs = ConexionBD().Query(QStringLiteral("SELECT ID, Entrada FROM Program WHERE Nombre = ? AND Fecha = ? ORDER BY ID"),
                                 nombre, dia);
    if (rs.Eof()) return std::nullopt;
    // The key is read before the loop below moves the recordset past the first row.
    const qint64 id = rs.Entero(QStringLiteral("ID"));
    if (llego) {
        *llego = false;
        // The scan starts on the first row and covers the later ones too: an arrival on a second
        // row of the same day also counts.
        for (; !rs.Eof(); rs.MoveNext())
            if (!rs.Texto(QStringLiteral("Entrada")).trimmed().isEmpty()) *llego = true;
    }
    return id;
}

// Adds without looking for an existing row, so callers ask PrimeraFila first, inside the same
// transaction. Entrada stays unset, which is what marks the row as a plan: the first login then
// fills it in instead of adding another row. A missing function is stored as NULL, not as an empty
// text.
void AgregarFila(const QString& nombre, const QDate& dia, const QString& funcion) {
    ConexionBD().Ejecutar(QStringLiteral("INSERT INTO Program (Fecha, Nombre, Lugar, Funcion) VALUES (?, ?, ?, ?)"), dia, nombre,
                          PrimeraConfiguracion().NombreEstablecimiento, funcion.isEmpty() ? QVariant() : QVariant(funcion));
}

// Forms are tried in order and the first that fits wins. With slashes the day comes before the
// month, so "05/03/2024" is 5 March. A text that fits none gives a null date.
QDate LeerFecha(const QString& texto) {
    const QString t = texto.trimmed();
    for (const char* forma : {"dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd", "yyyy/MM/dd"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(forma));
        if (d.isValid()) return d;
    }
    return {};
}

// "8:05" or "08:05:00" -> "08:05:00"; empty when it is not a time of day.
QString HoraGuardada(const QString& hora) {
    const auto m = TiempoTrabajado::MinutosDelDia(hora);
    if (!m) return {};
    // "8:05" is 485 minutes: 485 / 60 = 8 and 485 % 60 = 5, each padded to two digits, which gives
    // "08:05:00". Seconds are dropped.
    return QStringLiteral("%1:%2:00").arg(*m / 60, 2, 10, QLatin1Char('0')).arg(*m % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

QString DAO_Program::NombreMeta() { return QStringLiteral("Meta Asignada"); }

// `fecha` is both input and output. A text that cannot be read is left as the caller wrote it, and
// the query then gets the null date.
Recordset DAO_Program::ListaProgramados(QString& fecha) {
    const QDate d = LeerFecha(fecha);
    if (d.isValid()) fecha = d.toString(QStringLiteral("yyyy/MM/dd"));
    return ConexionBD().Query(QStringLiteral("SELECT Nombre, Funcion FROM Program WHERE Fecha = ? ORDER BY ID"), d);
}

std::vector<DAO_Program::PersonaStaff> DAO_Program::ListaPersonal() {
    // COALESCE keeps the users without an access profile: comparing NULL with <> gives NULL, and
    // the row would drop out of the list. UPPER makes the two exclusions ignore case.
    auto rs = ConexionBD().Query(QStringLiteral("SELECT Nombre, acceso FROM PW WHERE COALESCE(UPPER(acceso), '') <> 'PROVEEDOR' "
                                                "AND COALESCE(UPPER(acceso), '') <> 'CLIENTE' ORDER BY ID"));
    std::vector<PersonaStaff> l;
    for (; !rs.Eof(); rs.MoveNext()) l.push_back({rs.Texto(QStringLiteral("Nombre")), rs.Texto(QStringLiteral("acceso"))});
    return l;
}

// The goal row's name is not filtered out here, so a caller that wants only people has to leave
// NombreMeta out.
std::vector<QString> DAO_Program::NombresConFilas() {
    auto rs = ConexionBD().Query(QStringLiteral("SELECT DISTINCT Nombre FROM Program WHERE Nombre IS NOT NULL"));
    std::vector<QString> l;
    for (; !rs.Eof(); rs.MoveNext()) l.push_back(rs.Texto(QStringLiteral("Nombre")));
    return l;
}

std::vector<DAO_Program::FilaProgram> DAO_Program::FilasPrograma(const QDate& desde, const QDate& hasta, const QString& funcion) {
    QString sql = QStringLiteral("SELECT ID, Fecha, Nombre, Lugar, Funcion, Entrada, Salida FROM Program WHERE Fecha >= ? AND Fecha <= ?");
    QVariantList p{desde, hasta};
    // The condition and its value are added together, because the placeholders are matched to the
    // list by position.
    if (!funcion.isEmpty()) {
        sql += QStringLiteral(" AND Funcion = ?");
        p << funcion;
    }
    auto rs = ConexionBD().QueryLista(sql + QStringLiteral(" ORDER BY Nombre, Fecha, ID"), p);
    std::vector<FilaProgram> l;
    // The values follow the member order of FilaProgram. Both times are trimmed, so callers such
    // as DiaConHoras can test them with isEmpty alone.
    for (; !rs.Eof(); rs.MoveNext())
        l.push_back({rs.Entero(QStringLiteral("ID")), rs.Fecha(QStringLiteral("Fecha")), rs.Texto(QStringLiteral("Nombre")),
                     rs.Texto(QStringLiteral("Lugar")), rs.Texto(QStringLiteral("Funcion")),
                     rs.Texto(QStringLiteral("Entrada")).trimmed(), rs.Texto(QStringLiteral("Salida")).trimmed()});
    return l;
}

// Works as a switch: a call on a day without a row adds the plan, and the next call removes it
// again while nobody has logged in on it. The working date itself can still be changed.
DAO_Program::ResultadoProgramar DAO_Program::ProgramarDiaMes(const QString& nombre, const QDate& dia) {
    if (dia < FechaDeTrabajo().FechaSistema) return ResultadoProgramar::DiaCerrado;
    // Opened before the lookup, so that the decision and the write it leads to belong to one
    // transaction.
    auto tx = ConexionBD().Transaccion();
    bool llego = false;
    const auto id = PrimeraFila(nombre, dia, &llego);
    ResultadoProgramar r;
    if (!id) {
        AgregarFila(nombre, dia, {});
        r = ResultadoProgramar::Programado;
    } else if (llego) {
        // Taking the day off would lose the arrival that the login recorded.
        return ResultadoProgramar::YaLlego;
    } else {
        ConexionBD().Ejecutar(QStringLiteral("DELETE FROM Program WHERE ID = ?"), *id);
        r = ResultadoProgramar::Desprogramado;
    }
    tx.confirmar();
    return r;
}

bool DAO_Program::ProgramarPersona(const QString& nombre, const QDate& dia, const QString& funcion) {
    // The goal's name is refused because a row under it would be read as that day's sales goal.
    if (nombre.trimmed().isEmpty() || nombre == NombreMeta()) return false;
    auto tx = ConexionBD().Transaccion();
    if (PrimeraFila(nombre, dia)) return false;
    AgregarFila(nombre, dia, funcion);
    tx.confirmar();
    return true;
}

// The names are collected once, each a single time even if the day has repeated rows. Two names
// with offsets 1, 2 and 7 add at most four rows, as 7 is out of range.
int DAO_Program::CopiarLista(const QDate& dia, const std::vector<int>& desplazamientos) {
    auto tx = ConexionBD().Transaccion();
    QStringList nombres;
    for (const FilaProgram& f : FilasPrograma(dia, dia))
        if (!f.Nombre.trimmed().isEmpty() && f.Nombre != NombreMeta() && !nombres.contains(f.Nombre)) nombres << f.Nombre;
    int agregadas = 0;
    for (int k : desplazamientos) {
        // An offset outside the range is passed over without failing the others. The lower limit
        // also keeps the list from being copied onto its own day.
        if (k < 1 || k > 4) continue;
        const QDate destino = dia.addDays(k);
        for (const QString& n : nombres) {
            // A person already on the target day keeps that row (and its entry or commission).
            if (PrimeraFila(n, destino)) continue;
            // Each copy gets this function, whatever the person had on the source day.
            AgregarFila(n, destino, QStringLiteral("Varios"));
            ++agregadas;
        }
    }
    tx.confirmar();
    return agregadas;
}

int DAO_Program::PurgarAntiguos(const QDate& dia) {
    // Counted from the working date at the latest: planning a future day never deletes the
    // recent weeks of attendance.
    const QDate base = dia.isValid() ? std::min(dia, FechaDeTrabajo().FechaSistema) : FechaDeTrabajo().FechaSistema;
    auto tx = ConexionBD().Transaccion();
    const int n = static_cast<int>(ConexionBD().Ejecutar(QStringLiteral("DELETE FROM Program WHERE Fecha < ?"),
                                                         base.addDays(-kDiasConservados)));
    tx.confirmar();
    return n;
}

// Marks are applied in order, and each sees the rows written by those before it, so a repeated
// mark to schedule adds nothing. Marks without a name or a valid date are skipped, and the result
// counts only real changes.
int DAO_Program::GuardarSemana(const std::vector<MarcaSemana>& marcas) {
    auto tx = ConexionBD().Transaccion();
    int cambios = 0;
    for (const MarcaSemana& m : marcas) {
        if (m.Nombre.trimmed().isEmpty() || !m.Fecha.isValid()) continue;
        if (m.Programar) {
            // An existing row keeps its function and times; the mark does not overwrite it.
            if (PrimeraFila(m.Nombre, m.Fecha)) continue;
            AgregarFila(m.Nombre, m.Fecha, QStringLiteral("XX"));
            ++cambios;
            continue;
        }
        // The arrival test is part of the query: NULL and blank entries both count as not arrived,
        // and a row with an entry is never a candidate for deletion.
        auto rs = ConexionBD().Query(QStringLiteral("SELECT ID FROM Program WHERE Nombre = ? AND Fecha = ? AND "
                                                    "COALESCE(TRIM(Entrada), '') = '' ORDER BY ID"),
                                     m.Nombre, m.Fecha);
        if (rs.Eof()) continue;
        ConexionBD().Ejecutar(QStringLiteral("DELETE FROM Program WHERE ID = ?"), rs.Entero(QStringLiteral("ID")));
        ++cambios;
    }
    tx.confirmar();
    return cambios;
}

// Both times must be on the same row; an entry on one and an exit on another do not combine. With
// several complete rows, the one with the lowest ID is returned.
std::optional<DAO_Program::FilaProgram> DAO_Program::DiaConHoras(const QString& nombre, const QDate& dia) {
    for (const FilaProgram& f : FilasPrograma(dia, dia))
        if (f.Nombre == nombre && !f.Entrada.isEmpty() && !f.Salida.isEmpty()) return f;
    return std::nullopt;
}

DAO_Program::ResultadoCorreccion DAO_Program::CorregirAsistencia(const QString& nombre, const QDate& dia, const QString& entrada,
                                                                 const QString& salida) {
    // Both times are checked before the transaction opens, so one invalid time leaves the row and
    // the log untouched.
    const QString e = HoraGuardada(entrada), s = HoraGuardada(salida);
    if (e.isEmpty() || s.isEmpty()) return ResultadoCorreccion::HoraInvalida;
    auto tx = ConexionBD().Transaccion();
    // The former times are read inside the transaction, from the same row that the UPDATE below
    // changes by its ID.
    auto rs = ConexionBD().Query(QStringLiteral("SELECT ID, Entrada, Salida FROM Program WHERE Nombre = ? AND Fecha = ? ORDER BY ID"),
                                 nombre, dia);
    if (rs.Eof()) return ResultadoCorreccion::SinFila;
    const qint64 id = rs.Entero(QStringLiteral("ID"));
    // The log keeps what the row held before, so a correction can always be traced and undone.
    const QString detalle = QStringLiteral("Correccion Asistencia %1: Entrada %2 Salida %3 -> Entrada %4 Salida %5")
                                .arg(dia.toString(QStringLiteral("dd/MM/yyyy")), rs.Texto(QStringLiteral("Entrada")),
                                     rs.Texto(QStringLiteral("Salida")), e, s);
    DAO_Correcciones(ConexionBD()).registrar(ConexionBD(), nombre, detalle, QStringLiteral("Program"), 0, QString(), QStringLiteral("0"));
    ConexionBD().Ejecutar(QStringLiteral("UPDATE Program SET Entrada = ?, Salida = ? WHERE ID = ?"), e, s, id);
    tx.confirmar();
    return ResultadoCorreccion::Guardada;
}
