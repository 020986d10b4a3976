// The sales tax summary by kind and its posting into the day voucher: the sales line gives up
// exactly what the tax lines take, so the voucher keeps its balance.
#include "ContabilidadCaja.h"

#include "base/CuentasImpuesto.h"
#include "base/ImpuestosFacturas.h"
#include "base/ModuleUtilidades.h"
#include "base/ConceptosFila.h"

#include <algorithm>
#include <vector>

using namespace autocontable;

bool ContabilidadCaja::ResumenImpuestos(QDate fecha) {
    TarifasImpuesto.fill(QString());
    BasesImpuesto.fill(Moneda());
    ValoresImpuesto.fill(Moneda());
    // Lines without a tax kind ("", "0", "Ninguno") stay out; every named kind counts, however
    // short its name.
    const QString condicion = QStringLiteral("CONCEPTO = ? AND COALESCE(trim(IMPX), '') NOT IN (?, ?, ?)");
    const QVariantList sinImpuesto{QStringLiteral(""), QStringLiteral("0"), QStringLiteral("Ninguno")};
    auto rs = fecha.isValid()
                  ? c_.QueryLista(QStringLiteral("SELECT IDFACTURA, IMPX, BIMP, IMPVR FROM CONGEN WHERE FECHA = ? AND ") + condicion +
                                      QStringLiteral(" ORDER BY IMPX, IDCOMANDA"),
                                  QVariantList{fecha, conceptos::kVentas} + sinImpuesto)
                  : c_.QueryLista(QStringLiteral("SELECT IDFACTURA, IMPX, BIMP, IMPVR FROM Comandas WHERE ") + condicion +
                                      QStringLiteral(" ORDER BY IMPX, IDCOMANDA"),
                                  QVariantList{conceptos::kVentas} + sinImpuesto);
    // The ledger books each invoice's tax as the invoice shows it, in whole pesos.
    SumaImpuestosFacturas suma;
    for (; !rs.Eof(); rs.MoveNext())
        suma.Agregar(rs.Texto(QStringLiteral("IDFACTURA")), rs.Texto(QStringLiteral("IMPX")), Moneda::DesdeVariant(rs.Campo(QStringLiteral("BIMP"))),
                     Moneda::DesdeVariant(rs.Campo(QStringLiteral("IMPVR"))));
    const auto clases = suma.PorClase();
    // Eight kinds fit; a ninth would take the totals' slot.
    if (clases.size() > 8) return false;
    for (size_t k = 0; k < clases.size(); ++k) {
        TarifasImpuesto[k] = clases[k].Impuesto;
        BasesImpuesto[k] = clases[k].Base;
        ValoresImpuesto[k] = clases[k].Iva;
        BasesImpuesto[8] += clases[k].Base;
        ValoresImpuesto[8] += clases[k].Iva;
    }
    return true;
}

ContabilidadCaja::Resultado ContabilidadCaja::ComprobanteImpuestos(QDate fecha) {
    const QDate f = Fecha(fecha);
    return EnTransaccion([&] { CorrerComprobanteImpuestos(f); });
}

void ContabilidadCaja::CorrerComprobanteImpuestos(const QDate& f) {
    const QString V = NumeroAut(f);
    // Each closing of the date wrote its own sales line, tax included. The tax lines already
    // posted took theirs from the lines before; only what the date's tax still lacks is taken,
    // from the newest line, so that every line keeps its own shift's sales net of its own tax
    // and a rerun changes nothing.
    auto ventas = c_.Query(QStringLiteral("SELECT IDKONTA, CREDITO FROM Konta WHERE NUMEROCOMP = ? AND CODIGO = ? ORDER BY IDKONTA DESC "
                                          "LIMIT 1"),
                           V, 414015001LL);
    if (ventas.Eof()) return;
    const QVariant idVentas = ventas.Campo(QStringLiteral("IDKONTA"));
    const Moneda credito = Moneda::DesdeVariant(ventas.Campo(QStringLiteral("CREDITO")));
    const Totales antes = TotalesComprobante(c_, V);
    const QString marca = QString::fromLatin1(kMarcaImpuestos);
    // What the earlier runs posted, by kind (the line's name).
    std::vector<std::pair<QString, Moneda>> puesto;
    for (auto rs = c_.Query(QStringLiteral("SELECT NOMBRE, DEBITO, CREDITO FROM Konta WHERE NUMEROCOMP = ? AND RESPONSABLE = ? "
                                           "ORDER BY IDKONTA"),
                            V, marca);
         !rs.Eof(); rs.MoveNext()) {
        const QString nombre = rs.Texto(QStringLiteral("NOMBRE"));
        const Moneda v = Moneda::DesdeVariant(rs.Campo(QStringLiteral("CREDITO"))) - Moneda::DesdeVariant(rs.Campo(QStringLiteral("DEBITO")));
        auto it = std::find_if(puesto.begin(), puesto.end(), [&](const auto& p) { return p.first == nombre; });
        if (it == puesto.end()) puesto.emplace_back(nombre, v);
        else it->second += v;
    }
    const auto tomar = [&](const QString& nombre) {
        auto it = std::find_if(puesto.begin(), puesto.end(), [&](const auto& p) { return p.first == nombre; });
        if (it == puesto.end()) return Moneda();
        const Moneda v = it->second;
        puesto.erase(it);
        return v;
    };
    Moneda tomado;
    // Each kind on its own account: the kind is the line's name after "Impuesto ".
    const auto impuestos = cuentasimpuesto::MapaImpuestos::Leer(c_);
    const QString prefijo = QStringLiteral("Impuesto ");
    const auto linea = [&](const QString& nombre, Moneda falta) {
        if (falta.EsCero()) return;
        LineaKonta l;
        l.fecha = f;
        l.numero = V;
        l.codigo = impuestos.Cuenta(cuentasimpuesto::Lado::Ventas, nombre.startsWith(prefijo) ? nombre.mid(prefijo.size()) : nombre);
        l.nombre = nombre;
        // A correction that lowered the date's tax gives the difference back.
        if (falta > Moneda()) l.credito = falta;
        else l.debito = -falta;
        l.concepto = QStringLiteral("Impuesto a las ventas    ") + ModuleUtilidades::FechaTexto(f);
        l.tercero = 0;
        Linea(l, marca);
        tomado += falta;
    };
    for (int i = 0; i < 10; ++i) {
        if (!(ValoresImpuesto[i] > Moneda()) || TarifasImpuesto[i].trimmed().isEmpty()) continue;
        const QString nombre = prefijo + TarifasImpuesto[i];
        linea(nombre, ValoresImpuesto[i] - tomar(nombre));
    }
    // A kind posted before that the date no longer has.
    while (!puesto.empty()) {
        const QString nombre = puesto.front().first;
        linea(nombre, -tomar(nombre));
    }
    if (tomado.EsCero()) return;
    c_.Encolar(QStringLiteral("UPDATE Konta SET CREDITO = ? WHERE IDKONTA = ?"), credito - tomado, idVentas);
    const Totales despues = TotalesComprobante(c_, V);
    if (despues.debito - despues.credito != antes.debito - antes.credito)
        throw ErrorContable("Las lineas de impuestos cambiarian el balance del comprobante.");
}
