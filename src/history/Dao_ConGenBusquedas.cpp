// Lookups of the history by invoice number, the sales total of a range and the tax summary of
// paid sales. Amounts are added as exact money here; nothing is formatted in SQL.
#include "Dao_ConGen.h"
#include "base/ConceptosFila.h"
#include "base/ImpuestosFacturas.h"
#include "base/EstadosRegistro.h"
#include "base/TipoCuenta.h"
#include "base/LineaFacturaLeida.h"

#include "platform/ErrorBD.h"
#include "base/clsConnAdmin.h"
#include "parties/DAO_Terceros.h"

#include <algorithm>
#include <map>

using plataforma::Recordset;

// Both ends of the range count, and they are used as given: an invalid `hasta` is not replaced by
// `desde` here, as getImpuestosVentas does. With no rows the total stays zero.
Moneda Dao_ConGen::totalVentasFecha(const QDate& desde, const QDate& hasta) {
    auto rs = c_.Query(QStringLiteral("SELECT VALOR FROM CONGEN WHERE CONCEPTO = ? AND FECHA >= ? AND FECHA <= ?"),
                       conceptos::kVentas, desde, hasta);
    Moneda total;
    // The sign is dropped row by row, before adding: rows of -5000 and 3000 give 8000, not 2000.
    for (; !rs.Eof(); rs.MoveNext()) total += Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR"))).Abs();
    return total;
}

Recordset Dao_ConGen::ConsultarFactura(long long IdFactura) {
    return c_.Query(QStringLiteral("SELECT * FROM CONGEN WHERE CONCEPTO IN (?, ?) AND IDFACTURA = ? "
                                   "ORDER BY IDCOMANDA"),
                    conceptos::kVentas, conceptos::kCajaRecibido, QString::number(IdFactura));
}

// The first row of the number decides, whatever its kind. "NN" stands for no row at all; a row
// with a blank waiter gives back that blank, while getMeseroFactura skips such rows.
QString Dao_ConGen::MeseroFactura(long long IdFactura) {
    auto rs = c_.Query(QStringLiteral("SELECT MESERO FROM CONGEN WHERE IDFACTURA = ? ORDER BY IDCOMANDA LIMIT 1"),
                       QString::number(IdFactura));
    return rs.Eof() ? QStringLiteral("NN") : rs.Texto(QStringLiteral("MESERO"));
}

std::vector<RegImpuestoFactura> Dao_ConGen::getImpuestosVentas(const QDate& desde, const QDate& hasta, const QString& negocio,
                                                               const QString& categoria) {
    // Without a valid `hasta` the range is the single day `desde`.
    const QDate fin = hasta.isValid() ? hasta : desde;
    QString sql = QStringLiteral("SELECT C.IDFACTURA, C.IMPX, C.BIMP, C.IMPVR FROM CONGEN C ");
    // The values follow the order of the question marks in the WHERE text; the optional filter is
    // added last in both, so a new condition has to keep the two in step.
    QVariantList p{conceptos::kVentas, estados::kCancelado, desde, fin};
    // The business area wins: when both filters are given, `categoria` is ignored.
    const bool porArea = !negocio.isEmpty(), porCategoria = !porArea && !categoria.isEmpty();
    // The join is made by product name and only for a filter. With it, a sale line whose name is
    // not in PRODUCTOS drops out; without it, that line counts.
    if (porArea || porCategoria) sql += QStringLiteral("INNER JOIN PRODUCTOS P ON P.NombreProducto = C.NOMBREPRODUCTO ");
    // The length test leaves out lines whose IMPX is null, empty or a single character.
    sql += QStringLiteral("WHERE C.CONCEPTO = ? AND C.ESTADO = ? AND C.FECHA >= ? AND C.FECHA <= ? "
                          "AND length(C.IMPX) > 1 ");
    if (porArea) {
        sql += QStringLiteral("AND P.Negocio = ? ");
        p << negocio;
    } else if (porCategoria) {
        sql += QStringLiteral("AND P.Categoria = ? ");
        p << categoria;
    }
    auto rs = c_.QueryLista(sql + QStringLiteral("ORDER BY C.IDCOMANDA"), p);
    // Each invoice's tax as the invoice shows it; the kinds in the order of their names.
    SumaImpuestosFacturas suma;
    for (; !rs.Eof(); rs.MoveNext())
        suma.Agregar(rs.Texto(QStringLiteral("IDFACTURA")), rs.Texto(QStringLiteral("IMPX")), Moneda::DesdeVariant(rs.Campo(QStringLiteral("BIMP"))),
                     Moneda::DesdeVariant(rs.Campo(QStringLiteral("IMPVR"))));
    std::vector<RegImpuestoFactura> r = suma.PorClase();
    std::sort(r.begin(), r.end(), [](const RegImpuestoFactura& a, const RegImpuestoFactura& b) { return a.Impuesto < b.Impuesto; });
    for (auto& g : r) g.Cantidad = 0;
    return r;
}

// There is no filter on CONCEPTO, so rows of every kind under the number come back, grouped by
// table, with a null table sorted as an empty one.
std::vector<RegLineaFactura> Dao_ConGen::getLineasFactura(long long IdFactura) {
    std::vector<RegLineaFactura> r;
    auto rs = c_.Query(QStringLiteral("SELECT CANTIDAD, VALOR, NOMBREPRODUCTO, IDMESA, ESPECIE, HORA FROM CONGEN WHERE IDFACTURA = ? "
                                      "ORDER BY COALESCE(IDMESA, ''), IDCOMANDA"),
                       QString::number(IdFactura));
    for (; !rs.Eof(); rs.MoveNext()) r.push_back(LeerLineaFactura(rs));
    return r;
}

// Only IdMesa and Hora are filled, from the table's latest row; with no row the result keeps its
// default values.
RegLineaFactura Dao_ConGen::getMesaHoraFactura(long long IdFactura, const QString& mesa) {
    RegLineaFactura l;
    auto rs = c_.Query(QStringLiteral("SELECT IDMESA, HORA FROM CONGEN WHERE IDFACTURA = ? AND IDMESA = ? "
                                      "ORDER BY IDCOMANDA DESC LIMIT 1"),
                       QString::number(IdFactura), mesa);
    if (rs.Eof()) return l;
    l.IdMesa = rs.Texto(QStringLiteral("IDMESA"));
    l.Hora = rs.Texto(QStringLiteral("HORA"));
    return l;
}

RegTercero Dao_ConGen::getClienteDomicilio(long long IdFactura) {
    // DETALLE2 of a delivery account carries a one-letter prefix and the customer's id.
    auto rs = c_.Query(QStringLiteral("SELECT IDMESA, DETALLE2 FROM CONGEN WHERE CONCEPTO = ? AND IDFACTURA = ? "
                                      "AND DETALLE2 <> '' ORDER BY IDCOMANDA"),
                       conceptos::kVentas, QString::number(IdFactura));
    for (; !rs.Eof(); rs.MoveNext()) {
        // Rows of other account types are passed over; the first delivery row ends the search,
        // even when its id cannot be read.
        if (TipoDeCuenta(rs.Texto(QStringLiteral("IDMESA"))) != TipoCuenta::Domicilio) continue;
        bool ok = false;
        // The prefix is cut before reading: "X45" gives 45. A text with nothing numeric after the
        // first letter clears `ok`, and an empty customer is returned.
        const int id = rs.Texto(QStringLiteral("DETALLE2")).mid(1).trimmed().toInt(&ok);
        return ok ? DAO_Terceros(c_).getTercero(id) : RegTercero{};
    }
    return {};
}
