/*
 * Keeps the misses of a user number in table PW and turns them into a wait. Numero takes the
 * number from the typed text, Espera tells whether a key may be checked yet, and Fallo or Acierto
 * stores the outcome. The length of the wait comes from EsperaClave::SegundosTras; nothing is
 * counted in memory.
 */
#include "IntentosClave.h"
#include "LogicaInicio.h"

#include "base/ConexionEstacion.h"
#include "base/Reloj.h"
#include "base/clsConnAdmin.h"

#include <QRegularExpression>
#include <algorithm>

namespace IntentosClave {

int Numero(const QString& texto) {
    // Needs three leading digits: "0451234" gives 45, "12" gives 0. "000" gives 0 too, which the
    // other functions take as no number.
    static const QRegularExpression re(QStringLiteral(R"(^(\d{3}))"));
    const auto m = re.match(texto);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

int Espera(int numero) {
    if (numero <= 0) return 0;
    auto rs = ConexionBD().Query(
        QStringLiteral("SELECT FallosClave, UltimoFalloClave FROM PW WHERE IdEmpleado = ? ORDER BY ID LIMIT 1"), numero);
    if (rs.Eof()) return 0;
    const int segundos = EsperaClave::SegundosTras(static_cast<int>(rs.Entero(QStringLiteral("FallosClave"))));
    const QDateTime ultimo = QDateTime::fromString(rs.Texto(QStringLiteral("UltimoFalloClave")), Qt::ISODate);
    if (segundos <= 0 || !ultimo.isValid()) return 0;
    // The wait runs from the stored miss, not from this call; 1500 ms left are told as 2 s.
    const qint64 ms = Reloj::Ahora().msecsTo(ultimo.addSecs(segundos));
    if (ms <= 0) return 0;
    // Never more than the longest wait, even if a station's clock is ahead of this one.
    return static_cast<int>(std::min<qint64>((ms + 999) / 1000, EsperaClave::kEsperaMaxima));
}

void Fallo(int numero) {
    if (numero <= 0) return;
    // One statement, so misses typed on two stations at once are both counted.
    const clsConnAdmin::EscrituraAuxiliar cuenta(ConexionBD());
    ConexionBD().Ejecutar(QStringLiteral("UPDATE PW SET FallosClave = COALESCE(FallosClave, 0) + 1, UltimoFalloClave = ? "
                                        "WHERE IdEmpleado = ?"),
                         Reloj::Ahora().toString(Qt::ISODate), numero);
}

void Acierto(int numero) {
    if (numero <= 0) return;
    const clsConnAdmin::EscrituraAuxiliar cuenta(ConexionBD());
    // The last condition leaves the row untouched when there are no misses to clear.
    ConexionBD().Ejecutar(QStringLiteral("UPDATE PW SET FallosClave = 0, UltimoFalloClave = NULL "
                                        "WHERE IdEmpleado = ? AND COALESCE(FallosClave, 0) <> 0"),
                         numero);
}

} // namespace IntentosClave
