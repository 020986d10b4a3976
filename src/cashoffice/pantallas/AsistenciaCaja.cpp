// The staff attendance confirmation of the working date.
#include "AsistenciaCaja.h"

#include "base/UnidadDelDia.h"
#include "base/ConexionEstacion.h"
#include "base/clsConnAdmin.h"
#include <QDate>
#include <QString>
#include <vector>

namespace {

// The hour of a "HH:mm:ss" or "H:mm:ss" time text; another length reads as hour 0.
int HoraDe(const QString& texto) {
    // The length tells how many digits the hour has: "17:30:00" gives 17 and "7:30:00" gives 7.
    // Minutes and seconds are dropped.
    const QString t = texto.trimmed();
    if (t.size() == 8) return t.left(2).toInt();
    if (t.size() == 7) return t.left(1).toInt();
    return 0;
}

const QString kMarca = QStringLiteral("x");

} // namespace

QString SugerirAsistencia(const QString& entrada, const QString& salida, const std::optional<QString>& lugar,
                          const std::optional<long long>& accesos) {
    int sale = HoraDe(salida);
    // A shift from 17:00:00 to 01:30:00 leaves at hour 1, which becomes 25, so the stay is 25 - 17
    // = 8 hours and qualifies.
    if (sale < 5) sale += 24;
    const int horas = sale - HoraDe(entrada);
    // A missing place or login count fails the test like a bad one, so the answer falls to "No".
    const bool si = horas >= 8 && lugar && *lugar != QLatin1String("XX") && accesos && *accesos >= 2;
    return si ? QStringLiteral("Si") : QStringLiteral("No");
}

bool SinConfirmar(const FilaAsistencia& f) { return f.respuesta == QLatin1String("No") && f.nota.size() < 5; }

int ContarSinConfirmar(const std::vector<FilaAsistencia>& filas) {
    int n = 0;
    for (const auto& f : filas)
        if (SinConfirmar(f)) ++n;
    return n;
}

QString NotaConfirmada(const QString& nota, bool esUsuario, const QTime& hora) {
    // The mark goes in once: a note read back already carries it.
    const QString marcada = nota.startsWith(kMarca) ? nota : kMarca + nota;
    // Other people's rows get the mark alone; the time is written just for the user who confirms.
    if (!esUsuario) return marcada;
    // A time from an earlier confirmation is cut off first, so confirming again replaces it
    // instead of adding a second one. The suffix with its time takes 25 characters, so with a base
    // longer than 5 the limit of 30 cuts into the time.
    const int pos = marcada.indexOf(QStringLiteral("  Confirmo a las "));
    const QString base = pos >= 0 ? marcada.left(pos) : marcada;
    return (base + QStringLiteral("  Confirmo a las ") + hora.toString(QStringLiteral("HH:mm:ss"))).left(30);
}

AsistenciaCaja::AsistenciaCaja() : c_(ConexionBD()) {}
AsistenciaCaja::AsistenciaCaja(clsConnAdmin& c) : c_(c) {}

std::vector<FilaAsistencia> AsistenciaCaja::Cargar(const QDate& fecha) {
    auto rs = c_.Query(QStringLiteral("SELECT Nombre, Entrada, Salida, Accesos, Lugar, Confirmacion, Detalle FROM Program "
                                      "WHERE Fecha = ? ORDER BY ID"),
                       fecha);
    std::vector<FilaAsistencia> filas;
    for (; !rs.Eof(); rs.MoveNext()) {
        // Null is kept apart from an empty text or a zero, because SugerirAsistencia tells a
        // missing value from a present one.
        const auto lugar = rs.EsNulo(QStringLiteral("Lugar")) ? std::nullopt : std::optional(rs.Texto(QStringLiteral("Lugar")));
        const auto accesos =
            rs.EsNulo(QStringLiteral("Accesos")) ? std::nullopt : std::optional(rs.Entero(QStringLiteral("Accesos")));
        FilaAsistencia f;
        f.respuesta = SugerirAsistencia(rs.Texto(QStringLiteral("Entrada")), rs.Texto(QStringLiteral("Salida")), lugar, accesos);
        const QString guardada = rs.Texto(QStringLiteral("Confirmacion"));
        // "Si" and "No" both have two characters: an answer already stored replaces the
        // suggestion, while an empty field leaves it standing.
        if (guardada.size() == 2) f.respuesta = guardada;
        f.nombre = rs.Texto(QStringLiteral("Nombre"));
        f.nota = rs.Texto(QStringLiteral("Detalle"));
        filas.push_back(std::move(f));
    }
    return filas;
}

int AsistenciaCaja::Confirmar(const std::vector<FilaAsistencia>& filas, const QDate& fecha, const QString& usuario,
                              const QTime& hora) {
    UnidadDelDia unidad(c_);
    for (const auto& f : filas) {
        // The goal row is no person. It is not closed here, and Confirmada leaves it out of its
        // count of open rows for that reason.
        if (f.nombre == QLatin1String("Meta Asignada")) continue;
        // The row is found by date and name, since FilaAsistencia carries no ID.
        c_.Ejecutar(QStringLiteral("UPDATE Program SET Detalle = ?, Confirmacion = ?, Dia = ? WHERE Fecha = ? AND Nombre = ?"),
                    NotaConfirmada(f.nota, f.nombre == usuario, hora), f.respuesta, QStringLiteral("Cerrado"), fecha, f.nombre);
    }
    // The next date needs a row, so that its first login registers on that date.
    const QDate siguiente = fecha.addDays(1);
    // The check keeps a repeated confirmation from adding a second row. The place "XX" marks the
    // new row as a placeholder, for which SugerirAsistencia answers "No".
    if (c_.Query(QStringLiteral("SELECT ID FROM Program WHERE Fecha = ? LIMIT 1"), siguiente).Eof())
        c_.Ejecutar(QStringLiteral("INSERT INTO Program (Fecha, Nombre, Dia, Lugar) VALUES (?, ?, ?, ?)"), siguiente, usuario,
                    QStringLiteral("Abierto"), QStringLiteral("XX"));
    unidad.confirmar();
    // The count does not hold back the writing: the rows are closed even when some remain without
    // a justification, and the caller learns it from a result above 0.
    return ContarSinConfirmar(filas);
}

bool AsistenciaCaja::Confirmada(const QDate& fecha) {
    auto rs = c_.Query(QStringLiteral("SELECT COUNT(*) AS N, SUM(CASE WHEN COALESCE(Dia, '') = 'Cerrado' THEN 0 ELSE 1 END) AS ABIERTAS "
                                      "FROM Program WHERE Fecha = ? AND Nombre <> 'Meta Asignada'"),
                       fecha);
    // A date without rows is not confirmed. N is tested first because SUM over no rows gives null,
    // not a count. A row whose Dia is null counts as open.
    if (rs.Eof() || rs.Entero(QStringLiteral("N")) == 0 || rs.Entero(QStringLiteral("ABIERTAS")) > 0) return false;
    return ContarSinConfirmar(Cargar(fecha)) == 0;
}
