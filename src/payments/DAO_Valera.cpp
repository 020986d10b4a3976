/*
 * Checks a range of voucher numbers against the registrations of the working day. One ordered
 * query fills a map from number to time, then a loop over the range writes an entry for each
 * number, found or not.
 */
#include "DAO_Valera.h"

#include "base/ConexionEstacion.h"
#include "base/ConfiguracionPrimera.h"
#include "base/FechaDeTrabajo.h"
#include "base/clsConnAdmin.h"
#include "platform/ErrorBD.h"

#include <map>
#include <vector>

clsConnAdmin& DAO_Valera::c() const { return c_ ? *c_ : ConexionBD(); }

std::vector<std::array<QString, 3>> DAO_Valera::ListaValeras(long long inicial, long long final) {
    std::vector<std::array<QString, 3>> r;
    // An inverted range ends here; the size passed to reserve below would otherwise be zero or
    // negative before its cast.
    if (final < inicial) return r;
    // The first row of each number in the order it was stored.
    std::map<long long, QString> usadas;
    auto rs = c().Query(QStringLiteral("SELECT VALERA, HORA FROM VALERAS WHERE VALERA >= ? AND VALERA <= ? AND FECHA = ? ORDER BY ID"),
                        inicial, final, FechaDeTrabajo().FechaSistema);
    // emplace leaves an existing key alone: a number stored at 08:10 and again at 09:30 keeps
    // 08:10.
    for (; !rs.Eof(); rs.MoveNext()) usadas.emplace(rs.Entero(QStringLiteral("VALERA")), rs.Texto(QStringLiteral("HORA")));
    r.reserve(static_cast<size_t>(final - inicial + 1));
    for (long long v = inicial; v <= final; ++v) {
        const auto it = usadas.find(v);
        r.push_back({QString::number(v), it != usadas.end() ? QStringLiteral("1") : QStringLiteral("0"),
                     it != usadas.end() ? it->second : QString()});
    }
    return r;
}
