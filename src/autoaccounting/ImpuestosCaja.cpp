// The sales tax summary by kind and its posting into the day voucher: the sales line gives up
// exactly what the tax lines take, so the voucher keeps its balance.
#include "ContabilidadCaja.h"

#include "base/ModuleUtilidades.h"
#include "base/ConceptosFila.h"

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
                  ? c_.QueryLista(QStringLiteral("SELECT IMPX, BIMP, IMPVR FROM CONGEN WHERE FECHA = ? AND ") + condicion +
                                      QStringLiteral(" ORDER BY IMPX, IDCOMANDA"),
                                  QVariantList{fecha, conceptos::kVentas} + sinImpuesto)
                  : c_.QueryLista(QStringLiteral("SELECT IMPX, BIMP, IMPVR FROM Comandas WHERE ") + condicion +
                                      QStringLiteral(" ORDER BY IMPX, IDCOMANDA"),
                                  QVariantList{conceptos::kVentas} + sinImpuesto);
    int k = -1;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString impx = rs.Texto(QStringLiteral("IMPX"));
        const Moneda base = Moneda::DesdeVariant(rs.Campo(QStringLiteral("BIMP")));
        const Moneda valor = Moneda::DesdeVariant(rs.Campo(QStringLiteral("IMPVR")));
        if (k < 0 || TarifasImpuesto[k] != impx) {
            // Eight kinds fit; a ninth would take the totals' slot.
            if (++k > 7) {
                TarifasImpuesto.fill(QString());
                BasesImpuesto.fill(Moneda());
                ValoresImpuesto.fill(Moneda());
                return false;
            }
            TarifasImpuesto[k] = impx;
        }
        BasesImpuesto[k] += base;
        ValoresImpuesto[k] += valor;
        BasesImpuesto[8] += base;
        ValoresImpuesto[8] += valor;
    }
    return true;
}

ContabilidadCaja::Resultado ContabilidadCaja::ComprobanteImpuestos(QDate fecha) {
    const QDate f = Fecha(fecha);
    return EnTransaccion([&] { CorrerComprobanteImpuestos(f); });
}

void ContabilidadCaja::CorrerComprobanteImpuestos(const QDate& f) {
    const QString V = NumeroAut(f);
    auto ventas = c_.Query(QStringLiteral("SELECT IDKONTA, CREDITO FROM Konta WHERE NUMEROCOMP = ? AND CODIGO = ? ORDER BY IDKONTA"), V,
                           414015001LL);
    if (ventas.Eof()) return;
    const QVariant idVentas = ventas.Campo(QStringLiteral("IDKONTA"));
    Moneda credito = Moneda::DesdeVariant(ventas.Campo(QStringLiteral("CREDITO")));
    const Totales antes = TotalesComprobante(c_, V);
    // A rerun first gives back to the sales line what the earlier tax lines took from it.
    const QString marca = QString::fromLatin1(kMarcaImpuestos);
    for (auto rs = c_.Query(QStringLiteral("SELECT CREDITO FROM Konta WHERE NUMEROCOMP = ? AND RESPONSABLE = ?"), V, marca); !rs.Eof();
         rs.MoveNext())
        credito += Moneda::DesdeVariant(rs.Campo(QStringLiteral("CREDITO")));
    c_.Ejecutar(QStringLiteral("DELETE FROM Konta WHERE NUMEROCOMP = ? AND RESPONSABLE = ?"), V, marca);
    Moneda tomado;
    for (int i = 0; i < 10; ++i) {
        if (!(ValoresImpuesto[i] > Moneda()) || TarifasImpuesto[i].trimmed().isEmpty()) continue;
        LineaKonta l;
        l.fecha = f;
        l.numero = V;
        l.codigo = QStringLiteral("240801001");
        l.nombre = QStringLiteral("Impuesto ") + TarifasImpuesto[i];
        l.credito = ValoresImpuesto[i];
        l.concepto = QStringLiteral("Impuesto a las ventas    ") + ModuleUtilidades::FechaTexto(f);
        l.tercero = 0;
        Linea(l, marca);
        tomado += l.credito;
    }
    c_.Ejecutar(QStringLiteral("UPDATE Konta SET CREDITO = ? WHERE IDKONTA = ?"), credito - tomado, idVentas);
    const Totales despues = TotalesComprobante(c_, V);
    if (despues.debito - despues.credito != antes.debito - antes.credito)
        throw ErrorContable("Las lineas de impuestos cambiarian el balance del comprobante.");
}
