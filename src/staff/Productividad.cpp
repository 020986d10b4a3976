/*
 * Turns a day's sales per person into commissions and a verdict on the goal. Calcular sorts the
 * sellers and adds up the total first, because the rate depends on the whole day, and then works
 * out each row against the first one. ComisionesAGuardar takes that result and keeps the rows that
 * earned. Nothing here reads or writes the database. Percentages are cut as text, not rounded, and
 * those cut values decide who earns.
 */
#include "Productividad.h"

#include <algorithm>
#include <cmath>

namespace productividad {

namespace {
// Fifteen significant digits hide binary noise: 0.1 + 0.2 gives "0.3".
QString TextoGeneral(double v) { return QString::number(v, 'g', 15); }
} // namespace

double Recortar(double valor, int n) { return TextoGeneral(valor).left(n).toDouble(); }

QString TextoRecortado(double valor, int n) {
    QString t = TextoGeneral(valor).left(n);
    // "100.5" cut to 4 characters is "100.", shown as "100".
    if (t.endsWith(u'.')) t.chop(1);
    return t.replace(u'.', u',');
}

double Tasa(Moneda total, Moneda meta) {
    double r = total < meta ? 0.015 : 0.0175;
    // With a goal of 1000, a total of 2000 still gets 1,75 %; 2001 gets 2 %.
    if (total > meta * 2) r = 0.02;
    return r;
}

ResultadoProductividad Calcular(std::optional<Moneda> meta, std::vector<RegVentasPersona> ventas) {
    ResultadoProductividad r;
    r.SinMeta = !meta.has_value();
    r.Meta = meta.value_or(Moneda(kMetaSinAsignar));
    // Best seller first; equal sales keep the order of the names.
    std::stable_sort(ventas.begin(), ventas.end(), [](const auto& a, const auto& b) { return a.Ventas > b.Ventas; });
    for (const auto& v : ventas) {
        FilaProductividad f;
        f.Nombre = v.Nombre;
        f.Ventas = v.Ventas;
        r.Total += v.Ventas;
        r.Filas.push_back(f);
    }
    r.Tasa = Tasa(r.Total, r.Meta);
    const double total = r.Total.aDouble();
    double mejor = 0;
    for (std::size_t i = 0; i < r.Filas.size(); ++i) {
        FilaProductividad& f = r.Filas[i];
        const double s = f.Ventas.aDouble();
        // No sales, no share: and no division by a total or a best seller of 0.
        if (s <= 0 || total <= 0) continue;
        // The list is sorted, so if the first row has no sales the others have none either, and
        // `mejor` is never 0 as a divisor.
        if (i == 0) {
            mejor = s;
            f.PorcentajeTotal = TextoRecortado(100.0 * s / total, 4);
            f.Comision = f.Ventas.Por(r.Tasa);
            f.ConComision = true;
        } else {
            const double p = 100.0 * s / mejor;
            // Only a share of more than a quarter of the best seller's sales earns.
            if (Recortar(p, 4) <= 25) continue;
            // Sales of 1000 against 3000 give 0.33; at 1,75 % the person's rate is 0.005775, and
            // the remaining 0.011725 goes to Acumulado.
            const double tasa = Recortar(s / mejor, 4) * r.Tasa;
            f.PorcentajeTotal = TextoRecortado(100.0 * s / total, 4);
            f.PorcentajeMejor = TextoRecortado(p, 4);
            f.Comision = f.Ventas.Por(tasa);
            f.Acumulado = f.Ventas.Por(r.Tasa - tasa);
            f.Acumula = f.Acumulado.PesosPar().Entero();
            f.ConComision = true;
        }
        r.ComisionTotal += f.Comision;
    }
    // Met from 100 % of the goal; a goal of 0 has no percentage.
    if (r.Meta > Moneda() && total > 0) {
        // The cut never rounds up to the goal: 99.999 becomes 99.99 and is not met.
        const double q = Recortar(100.0 * total / r.Meta.aDouble(), 5);
        r.Resultado = q >= 100 ? QStringLiteral("Cumplimiento! \r\n") + TextoRecortado(100.0 * total / r.Meta.aDouble(), 5) + u'%'
                               : QStringLiteral("Baja Productividad");
    } else {
        r.Resultado = total > 0 ? QStringLiteral("Cumplimiento! ") : QStringLiteral("Baja Productividad");
    }
    return r;
}

std::vector<RegComisionPrograma> ComisionesAGuardar(const ResultadoProductividad& r, const QDate& fecha) {
    std::vector<RegComisionPrograma> c;
    for (const auto& f : r.Filas)
        if (f.ConComision) c.push_back({f.Nombre, fecha, f.Comision, f.Acumula});
    return c;
}

} // namespace productividad
