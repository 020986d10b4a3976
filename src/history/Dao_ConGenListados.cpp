// Listings of closed days from the history: products sold on a date and the invoices of one
// date or a range with their discounts. The data is read into numbers; printing formats it.
#include "Dao_ConGen.h"
#include "base/ImpuestosFacturas.h"
#include "base/TipoCuenta.h"

#include "base/ConfiguracionPrimera.h"
#include "base/Moneda.h"
#include "base/ModuleUtilidades.h"
#include "base/clsConnAdmin.h"
#include "base/EstadosRegistro.h"
#include "base/ConceptosFila.h"
#include "catalog/ComunCatalogo.h"

#include <QDate>
#include <QHash>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace {
const QString kDescuentos = conceptos::kDescuentosVentas;

// The date text rewritten as "yyyy/mm/dd", and the date it names (invalid when none).
QDate Fecha(QString& texto) {
    texto = ModuleUtilidades::FechaSQL(texto);
    return ModuleUtilidades::LeerFecha(texto);
}

// A text read as a number; `ok` false when it is none.
double Numero(const QString& texto, bool* ok = nullptr) {
    bool leido = false;
    const double v = texto.trimmed().toDouble(&leido);
    if (ok) *ok = leido;
    return leido ? v : 0;
}

QString Canal(const QString& idMesa) {
    switch (TipoDeCuenta(idMesa)) {
    case TipoCuenta::Mostrador: return QStringLiteral("Ventas Mostrador");
    case TipoCuenta::Domicilio: return QStringLiteral("Ventas Domicilios");
    default: return QStringLiteral("Ventas a la Mesa");
    }
}

bool PorNumero(const QString& a, const QString& b) { return Numero(a) < Numero(b); }
} // namespace

std::vector<RegLineaFactura> Dao_ConGen::getVentasProductosFecha(QString& fecha) {
    const QDate d = Fecha(fecha);
    std::vector<RegLineaFactura> r;
    if (!d.isValid()) return r;
    auto rs = c_.Query(QStringLiteral("SELECT NOMBREPRODUCTO, SUM(ABS(CANTIDAD)) AS CANT, SUM(ABS(COALESCE(VALOR, 0))) AS VAL FROM CONGEN "
                                      "WHERE FECHA = ? AND (CONCEPTO = ? OR NOMBREPRODUCTO = ?) GROUP BY NOMBREPRODUCTO"),
                       d, conceptos::kVentas, kDescuentos);
    for (; !rs.Eof(); rs.MoveNext()) {
        RegLineaFactura l;
        l.NombreProducto = rs.Texto(QStringLiteral("NOMBREPRODUCTO"));
        l.Cantidad = rs.Real(QStringLiteral("CANT"));
        l.Valor = Moneda::DesdeVariant(rs.Campo(QStringLiteral("VAL")));
        r.push_back(std::move(l));
    }
    // Ordered here so that both engines list names alike, whatever their collation.
    std::stable_sort(r.begin(), r.end(),
                     [](const RegLineaFactura& a, const RegLineaFactura& b) { return a.NombreProducto < b.NombreProducto; });
    return r;
}

std::vector<RegRelacionFacturaHistoria> Dao_ConGen::RelacionFacturas(QString& fecha) {
    const QDate d = Fecha(fecha);
    std::vector<RegRelacionFacturaHistoria> r;
    if (!d.isValid()) return r;
    auto rs = c_.Query(QStringLiteral("SELECT IDFACTURA, SUM(COALESCE(VALOR, 0) - COALESCE(IMPVR, 0)) AS BASE, SUM(COALESCE(IMPVR, 0)) AS IMPUESTO, "
                                      "SUM(COALESCE(VALOR, 0)) AS TOTAL FROM CONGEN WHERE FECHA = ? AND (CONCEPTO = ? OR NOMBREPRODUCTO = ?) "
                                      "GROUP BY IDFACTURA"),
                       d, conceptos::kVentas, kDescuentos);
    for (; !rs.Eof(); rs.MoveNext()) {
        RegRelacionFacturaHistoria f;
        f.IdFactura = rs.Texto(QStringLiteral("IDFACTURA"));
        if (Numero(f.IdFactura) == 0) continue;
        f.Base = Moneda::DesdeVariant(rs.Campo(QStringLiteral("BASE")));
        f.Impuesto = Moneda::DesdeVariant(rs.Campo(QStringLiteral("IMPUESTO")));
        f.Total = Moneda::DesdeVariant(rs.Campo(QStringLiteral("TOTAL")));
        r.push_back(std::move(f));
    }
    std::stable_sort(r.begin(), r.end(),
                     [](const RegRelacionFacturaHistoria& a, const RegRelacionFacturaHistoria& b) { return a.IdFactura < b.IdFactura; });
    return r;
}

std::vector<RegRelacionFacturaHistoria> Dao_ConGen::RelacionFaturas(QString& fecha1, bool agrupa, QString& fecha2) {
    const QDate desde = Fecha(fecha1);
    if (fecha2.isEmpty()) fecha2 = fecha1;
    const QDate hasta = Fecha(fecha2);
    std::vector<RegRelacionFacturaHistoria> r;
    if (!desde.isValid() || !hasta.isValid()) return r;
    const bool comun = PrimeraConfiguracion().Regimen == QLatin1String("Comun");
    auto rs = comun ? c_.Query(QStringLiteral("SELECT IDFACTURA, IDMESA, VALOR, BIMP, IMPVR FROM CONGEN WHERE FECHA >= ? AND FECHA <= ? "
                                              "AND CONCEPTO = ? AND COALESCE(VALOR, 0) <> 0 ORDER BY IDCOMANDA"),
                               desde, hasta, conceptos::kVentas)
                    : c_.Query(QStringLiteral("SELECT IDFACTURA, IDMESA, VALOR, IMPVR FROM CONGEN WHERE FECHA >= ? AND FECHA <= ? "
                                              "AND CONCEPTO = ? AND ESTADO = ? ORDER BY IDCOMANDA"),
                               desde, hasta, conceptos::kVentas, estados::kCancelado);
    // One pass over the lines: a line of the invoice and table the previous line was of (most
    // are) joins it at once; another one finds its invoice by the number's text, the tables of
    // one number chained from its first. Each invoice reads its number once.
    const int cId = rs.Columna(QStringLiteral("IDFACTURA")), cMesa = rs.Columna(QStringLiteral("IDMESA")),
              cValor = rs.Columna(QStringLiteral("VALOR")), cImpuesto = rs.Columna(QStringLiteral("IMPVR")),
              cBase = comun ? rs.Columna(QStringLiteral("BIMP")) : -1;
    struct Clave {
        QString mesa;
        double numero = 0;
        size_t otraMesa = 0;  // the next entry of the same number's text, 0 when none (entry 0 is never one)
    };
    std::vector<Clave> claves;
    QHash<QString, size_t> porTexto;
    constexpr size_t kNinguna = SIZE_MAX;
    // The entry of a line's invoice and table, made on its first line; kNinguna for number 0.
    const auto entrada = [&](const QString& id, const QString& mesa) -> size_t {
        const auto it = porTexto.constFind(id);
        size_t i = it == porTexto.cend() ? kNinguna : *it;
        if (i != kNinguna) {
            while (claves[i].mesa != mesa && claves[i].otraMesa != 0) i = claves[i].otraMesa;
            if (claves[i].mesa == mesa) return i;
        }
        const double numero = i == kNinguna ? Numero(id) : claves[i].numero;
        // Lines without an invoice (number 0) were never paid: no invoice to list.
        if (numero == 0) return kNinguna;
        if (i == kNinguna) porTexto.insert(id, r.size());
        else claves[i].otraMesa = r.size();
        r.push_back({id, {}, {}, {}, Canal(mesa)});
        claves.push_back({mesa, numero, 0});
        return r.size() - 1;
    };
    QString idAnterior, mesaAnterior;
    size_t actual = kNinguna;
    bool primera = true;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString id = rs.Texto(cId), mesa = rs.Texto(cMesa);
        if (primera || id != idAnterior || mesa != mesaAnterior) {
            actual = entrada(id, mesa);
            idAnterior = id;
            mesaAnterior = mesa;
            primera = false;
        }
        if (actual == kNinguna) continue;
        auto& f = r[actual];
        const Moneda valor = Moneda::DesdeVariant(rs.Campo(cValor));
        const Moneda impuesto = Moneda::DesdeVariant(rs.Campo(cImpuesto));
        f.Total += valor;
        if (comun) {
            f.Base += Catalogo::BaseLineaVenta(rs.Campo(cBase), valor, impuesto);
            f.Impuesto += impuesto;
        }
    }
    if (!comun)
        for (auto& f : r) f.Total = f.Total.Abs();
    else
        // Base and tax as each invoice shows them: the list's totals add up its invoices.
        for (auto& f : r) {
            const auto [base, impuesto] = BaseImpuestoFactura(f.Base, f.Impuesto);
            f.Base = base;
            f.Impuesto = impuesto;
        }
    // By channel when grouped, then by number, numbers read once; invoices of one number as
    // they first appeared.
    std::vector<size_t> orden(r.size());
    for (size_t i = 0; i < orden.size(); ++i) orden[i] = i;
    std::stable_sort(orden.begin(), orden.end(), [&](size_t a, size_t b) {
        if (agrupa && r[a].Mesa != r[b].Mesa) return r[a].Mesa < r[b].Mesa;
        return claves[a].numero < claves[b].numero;
    });
    std::vector<RegRelacionFacturaHistoria> ordenadas;
    ordenadas.reserve(r.size());
    for (const size_t i : orden) ordenadas.push_back(std::move(r[i]));
    return ordenadas;
}

std::vector<RegDescuentoFacturaHistoria> Dao_ConGen::RelacionFaturasDescuentos(QString& fecha1, QString& fecha2) {
    const QDate desde = Fecha(fecha1);
    const QDate hasta = Fecha(fecha2);
    std::vector<RegDescuentoFacturaHistoria> r;
    if (!desde.isValid() || !hasta.isValid()) return r;
    auto rs = c_.Query(QStringLiteral("SELECT IDFACTURA, VALOR FROM CONGEN WHERE NOMBREPRODUCTO = ? AND FECHA >= ? AND FECHA <= ? "
                                      "ORDER BY IDCOMANDA"),
                       kDescuentos, desde, hasta);
    for (; !rs.Eof(); rs.MoveNext())
        r.push_back({rs.Texto(QStringLiteral("IDFACTURA")), Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")))});
    std::stable_sort(r.begin(), r.end(), [](const RegDescuentoFacturaHistoria& a, const RegDescuentoFacturaHistoria& b) {
        return PorNumero(a.IdFactura, b.IdFactura);
    });
    return r;
}
