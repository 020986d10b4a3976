/*
 * Turns a line's tax kind into a ledger account in two steps: it finds a name and a rate, from the
 * settings or from the kind's own text, then picks the account by side. Consumption taxes are
 * settled by name before any rate counts. A map keeps the taxes it was built with, so changed
 * settings need a new one.
 */
#include "CuentasImpuesto.h"

#include "clsConnAdmin.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace cuentasimpuesto {

namespace {

bool EsConsumo(const QString& nombre) { return nombre.contains(QLatin1String("consumo"), Qt::CaseInsensitive); }

// The first number written in a name ("IVA 5%" 5, "Iva 16" 16), with a comma or point.
std::optional<double> NumeroDelNombre(const QString& nombre) {
    static const QRegularExpression numero(QStringLiteral("(\\d+(?:[.,]\\d+)?)"));
    const auto m = numero.match(nombre);
    if (!m.hasMatch()) return std::nullopt;
    bool ok = false;
    const double v = m.captured(1).replace(u',', u'.').toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

std::optional<double> NumeroSolo(const QString& texto) {
    bool ok = false;
    const double v = QString(texto).replace(u',', u'.').toDouble(&ok);
    return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

bool Es(std::optional<double> tarifa, double valor) { return tarifa && std::abs(*tarifa - valor) < 1e-9; }

} // namespace

MapaImpuestos MapaImpuestos::Leer(clsConnAdmin& c) {
    std::vector<ImpuestoConfigurado> impuestos;
    static const QRegularExpression clave(QStringLiteral("^Impuesto\\s*\\d+$"), QRegularExpression::CaseInsensitiveOption);
    for (auto rs = c.Query(QStringLiteral("SELECT NOMBRE, DESCRIPCION, VR FROM XX0100 WHERE substr(NOMBRE, 1, 8) = ? ORDER BY ID"),
                           QStringLiteral("Impuesto"));
         !rs.Eof(); rs.MoveNext()) {
        // The query only matches the first eight letters; this keeps "Impuesto 1" and drops names
        // with anything but digits after the word.
        if (!clave.match(rs.Texto(QStringLiteral("NOMBRE")).trimmed()).hasMatch()) continue;
        const QString nombre = rs.Texto(QStringLiteral("DESCRIPCION")).trimmed();
        if (nombre.isEmpty()) continue;
        impuestos.push_back({nombre, NumeroSolo(rs.Texto(QStringLiteral("VR")).trimmed())});
    }
    return MapaImpuestos(std::move(impuestos));
}

bool MapaImpuestos::Conoce(const QString& clase) const {
    const QString t = clase.trimmed();
    return !t.isEmpty() && std::any_of(impuestos_.begin(), impuestos_.end(), [&](const auto& i) { return i.nombre.compare(t, Qt::CaseInsensitive) == 0; });
}

bool MapaImpuestos::SinImpuesto(const QString& clase) {
    const QString t = clase.trimmed();
    return t.isEmpty() || t == QLatin1String("0") || t == QLatin1String("Ninguno");
}

// SinImpuesto is not asked here: an empty kind on a sale has no rate and would get the general VAT
// account, so lines without a tax must be set apart before the call.
QString MapaImpuestos::Cuenta(Lado lado, const QString& clase) const {
    const QString t = clase.trimmed();
    QString nombre = t;
    std::optional<double> tarifa;
    const ImpuestoConfigurado* configurado = nullptr;
    // The loop runs on, so the last of several equal names wins.
    for (const auto& i : impuestos_)
        if (i.nombre.compare(t, Qt::CaseInsensitive) == 0) configurado = &i;
    if (configurado) {
        tarifa = configurado->tarifa ? configurado->tarifa : NumeroDelNombre(t);
    } else if (const auto n = NumeroSolo(t)) {
        // A sale line keeps its tax's rate: the tax of that rate, when only one has it.
        tarifa = n;
        const ImpuestoConfigurado* deTarifa = nullptr;
        int cuantos = 0;
        for (const auto& i : impuestos_)
            if (Es(i.tarifa, *n)) {
                deTarifa = &i;
                ++cuantos;
            }
        // With "8" and a single tax "Impoconsumo" at 8, the name becomes "Impoconsumo" and leads
        // to the consumption account; if two taxes share 8, the name stays "8" and is handled as
        // VAT.
        if (cuantos == 1) nombre = deTarifa->nombre;
    } else {
        tarifa = NumeroDelNombre(t);
    }
    const bool ventas = lado == Lado::Ventas;
    if (EsConsumo(nombre)) return QString::fromLatin1(ventas ? kConsumoPorPagar : kConsumoCompras);
    if (ventas) {
        if (!tarifa || Es(tarifa, 19) || Es(tarifa, 16)) return QString::fromLatin1(kIvaGeneradoGeneral);
        return QString::fromLatin1(Es(tarifa, 5) ? kIvaGenerado5 : kIvaGeneradoOtras);
    }
    // An unknown rate matches none of these and falls to the other-rates account, whereas a sale
    // takes the general one.
    if (Es(tarifa, 16)) return QString::fromLatin1(kIvaDescontable16);
    if (Es(tarifa, 19)) return QString::fromLatin1(kIvaDescontable19);
    if (Es(tarifa, 5)) return QString::fromLatin1(kIvaDescontable5);
    if (Es(tarifa, 10)) return QString::fromLatin1(kIvaDescontable10);
    return QString::fromLatin1(kIvaDescontableOtras);
}

} // namespace cuentasimpuesto
