// The day closing's summaries of the open day in the results history: sales per hour,
// account, area and category, purchases per supplier, discounts and taxes, then the costs,
// area and category of the sold-product rows. Groups are summed here in Moneda.
#include "DAO_Rvent.h"
#include "GruposRvent.h"

#include "base/FechaDeTrabajo.h"
#include "base/Moneda.h"
#include "base/clsConnAdmin.h"
#include "base/ConceptosFila.h"
#include "base/LineasDelDia.h"
#include "catalog/DAO_Costos.h"
#include "catalog/DAO_Rzs.h"

#include <algorithm>
#include <array>
#include <QSet>
#include <QStringList>
#include <vector>

namespace {

using conceptos::kVentas;

QDate FechaTrabajo() { return FechaDeTrabajo().FechaSistema; }

// The hour of a line's time text "HH:mm:ss" as the text the row keeps ("0" to "23"); Null
// when the line has no time.
QVariant HoraDe(const QVariant& hora) {
    if (hora.isNull()) return {};
    bool ok = false;
    const int h = hora.toString().left(2).toInt(&ok);
    return ok ? QVariant(QString::number(h)) : QVariant();
}

const QStringList kColumnasVenta = {QStringLiteral("CONCEPTO"), QStringLiteral("NOMBREPRODUCTO"), QStringLiteral("VALOR"),
                                    QStringLiteral("CANTIDAD"), QStringLiteral("FECHA"), QStringLiteral("ITEM")};
const QStringList kColumnasDetalle = {QStringLiteral("CONCEPTO"), QStringLiteral("NOMBREPRODUCTO"), QStringLiteral("CANTIDAD"),
                                      QStringLiteral("VALOR"), QStringLiteral("SUBTOTAL"), QStringLiteral("FECHA"),
                                      QStringLiteral("ITEM")};

// The open day's lines as the area and category summaries read them, in line order: each
// summary keeps the lines it counts (the sale lines; for categories, the lines whose code names
// a product; for discounts and taxes, the lines with a tax base).
using LineaAreaCategoria = LineaDelDia;

// The day's one read of its lines; the working date only marks the lines of the day, which
// these summaries do not ask.
std::vector<LineaAreaCategoria> LineasAreaCategoria(clsConnAdmin& c) { return LeerLineasDelDia(c, FechaDeTrabajo().FechaSistema); }

void EscribirVentas(clsConnAdmin& c, const QString& concepto, int item, AgrupacionRvent& g) {
    std::vector<QVariantList> filas;
    for (const auto& x : g.grupos())
        filas.push_back({concepto, x.claves.value(0), x.valor.aVariant(), x.cantidad, FechaTrabajo(), item});
    InsertarFilas(c, QStringLiteral("Rvent"), kColumnasVenta, filas);
}

} // namespace

namespace {

// A sale line of the working date as the sales per hour and per account read it.
struct LineaHora {
    QVariant hora, mesa, valor;
};

void VentasHora(clsConnAdmin& c, const std::vector<LineaHora>& lineas) {
    AgrupacionRvent horas, mesas;
    for (const auto& l : lineas) {
        const Moneda v = Moneda::DesdeVariant(l.valor);
        horas.de({HoraDe(l.hora)}).valor += v;
        mesas.de({l.mesa}).valor += v;
    }
    // Hours in the order of the day, so that the rows read as the day went.
    std::stable_sort(horas.grupos().begin(), horas.grupos().end(), [](const GrupoRvent& a, const GrupoRvent& b) {
        const bool na = a.claves.value(0).isNull(), nb = b.claves.value(0).isNull();
        if (na || nb) return na && !nb;
        return a.claves.value(0).toString().toInt() < b.claves.value(0).toString().toInt();
    });
    const QStringList columnas = {QStringLiteral("CONCEPTO"), QStringLiteral("NOMBREPRODUCTO"), QStringLiteral("VALOR"),
                                  QStringLiteral("FECHA"), QStringLiteral("ITEM")};
    // One row per hour and per account: hundreds on a busy day, sent a few statements at a time.
    std::vector<QVariantList> filas;
    for (const auto& x : horas.grupos())
        filas.push_back({QStringLiteral("Ventas Hora"), x.claves.value(0), x.valor.aVariant(), FechaTrabajo(), 200});
    for (const auto& x : mesas.grupos())
        filas.push_back({QStringLiteral("Ventas Mesa"), x.claves.value(0), x.valor.aVariant(), FechaTrabajo(), 201});
    InsertarFilas(c, QStringLiteral("Rvent"), columnas, filas);
}

} // namespace

void DAO_Rvent::setVentasHora() {
    std::vector<LineaHora> lineas;
    for (auto rs = c_.Query(QStringLiteral("SELECT HORA, IDMESA, VALOR FROM Comandas WHERE CONCEPTO = ? AND FECHA = ? ORDER BY IDCOMANDA"),
                            kVentas, FechaTrabajo());
         !rs.Eof(); rs.MoveNext())
        lineas.push_back({rs.Campo(QStringLiteral("HORA")), rs.Campo(QStringLiteral("IDMESA")), rs.Campo(QStringLiteral("VALOR"))});
    VentasHora(c_, lineas);
}

void DAO_Rvent::setVentasHora(const std::vector<LineaDelDia>& dia) {
    std::vector<LineaHora> lineas;
    for (const auto& l : dia)
        if (l.ventaDelDia) lineas.push_back({l.hora, l.idMesa, l.valor});
    VentasHora(c_, lineas);
}

void DAO_Rvent::setComprasProveedor() {
    // The payment kind is a key but is not kept: a supplier paid in two kinds gives two rows.
    AgrupacionRvent g;
    auto rs = c_.Query(QStringLiteral("SELECT DETALLE, ESPECIE, FECHA, TERCERO, VALOR, IMPVR FROM ComanCyG WHERE CONCEPTO = ? "
                                      "ORDER BY IDCOMANDA"),
                       conceptos::kComprasGastos);
    for (; !rs.Eof(); rs.MoveNext()) {
        auto& x = g.de({rs.Campo(QStringLiteral("DETALLE")), rs.Campo(QStringLiteral("ESPECIE")), rs.Campo(QStringLiteral("FECHA")),
                        rs.Campo(QStringLiteral("TERCERO"))});
        const Moneda v = Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
        x.valor += v;
        x.subtotal += v - Moneda::DesdeVariant(rs.Campo(QStringLiteral("IMPVR")));
    }
    std::vector<QVariantList> filas;
    for (const auto& x : g.grupos())
        filas.push_back({QStringLiteral("Egresos Terceros"), x.claves.value(0), x.valor.aVariant(), x.claves.value(2), 201,
                         x.claves.value(3), x.subtotal.aVariant(), 1});
    InsertarFilas(c_, QStringLiteral("Rvent"),
                  {QStringLiteral("CONCEPTO"), QStringLiteral("NOMBREPRODUCTO"), QStringLiteral("VALOR"), QStringLiteral("FECHA"),
                   QStringLiteral("ITEM"), QStringLiteral("TERCERO"), QStringLiteral("SUBTOTAL"), QStringLiteral("CANTIDAD")},
                  filas);
}

namespace {

// The six groupings the area and category summaries write, made in one pass over the day's
// lines: each meets its lines in line order, as a pass of its own would, and each key value is
// numbered once for all of them.
struct GruposAreaCategoria {
    AgrupacionRvent ventasArea, ventasCategoria, descuentosArea, descuentosCategoria, impuestosArea, impuestosCategoria;
};

GruposAreaCategoria AgruparAreaCategoria(const std::vector<LineaAreaCategoria>& lineas) {
    GruposAreaCategoria g;
    NumerosClave numeros;
    for (const auto& l : lineas) {
        // Discounts and taxes count the lines with a tax base; the category rows of old joined the
        // products and filtered no concept: the join alone keeps the product lines.
        const bool conDetalle = l.conBase && (l.venta || l.conProducto);
        if (!l.venta && !conDetalle) continue;
        const int negocio = l.venta ? numeros.de(l.negocio) : 0;
        const int categoria = l.conProducto ? numeros.de(l.categoria) : 0;
        const Moneda valor = Moneda::DesdeVariant(l.valor);
        const auto claveNegocio = [&] { return QVariantList{l.negocio}; };
        const auto claveCategoria = [&] { return QVariantList{l.categoria}; };
        if (l.venta) {
            auto& a = g.ventasArea.deNumeros({negocio}, claveNegocio);
            a.valor += valor;
            a.cantidad += l.cantidad;
            if (l.conProducto) {
                auto& c = g.ventasCategoria.deNumeros({categoria}, claveCategoria);
                c.valor += valor;
                c.cantidad += l.cantidad;
            }
        }
        if (!conDetalle) continue;
        // Base and tax already carry the line's discount: value less both is what was discounted,
        // exactly. A base rounded to whole pesos first would leave its fraction as a discount
        // nobody gave.
        const Moneda base = Moneda::DesdeVariant(l.bimp);
        const Moneda imp = Moneda::DesdeVariant(l.impvr);
        const int impx = numeros.de(l.impx);
        const auto descuento = [&](GrupoRvent& x) {
            x.valor += valor - base - imp;
            x.subtotal += base.PesosPar() + imp;
            ++x.filas;
        };
        const auto impuesto = [&](GrupoRvent& x) {
            x.valor += imp;
            x.subtotal += base.PesosPar();
            ++x.filas;
        };
        if (l.venta) {
            descuento(g.descuentosArea.deNumeros({negocio}, claveNegocio));
            impuesto(g.impuestosArea.deNumeros({negocio, impx}, [&] { return QVariantList{l.negocio, l.impx}; }));
        }
        if (l.conProducto) {
            descuento(g.descuentosCategoria.deNumeros({categoria}, claveCategoria));
            impuesto(g.impuestosCategoria.deNumeros({categoria, impx}, [&] { return QVariantList{l.categoria, l.impx}; }));
        }
    }
    return g;
}

void VentasAreaCategoria(clsConnAdmin& c, GruposAreaCategoria& g) {
    EscribirVentas(c, QStringLiteral("Ventas por Area de Preparacion"), 202, g.ventasArea);
    EscribirVentas(c, QStringLiteral("Ventas por Categoria"), 203, g.ventasCategoria);
}

void DescuentosAreaCategoria(clsConnAdmin& c, GruposAreaCategoria& g) {
    // Every area's row, then every category's, written together; a group without a discount
    // has no row.
    std::vector<QVariantList> filas;
    for (const auto& x : g.descuentosArea.grupos())
        if (!x.valor.EsCero())
            filas.push_back({QStringLiteral("Descuento por Area"), x.claves.value(0), x.filas, x.valor.aVariant(),
                             x.subtotal.aVariant(), FechaTrabajo(), 67});
    for (const auto& x : g.descuentosCategoria.grupos())
        if (!x.valor.EsCero())
            filas.push_back({QStringLiteral("Descuento por Categoria"), x.claves.value(0), x.filas, x.valor.aVariant(),
                             x.subtotal.aVariant(), FechaTrabajo(), 68});
    InsertarFilas(c, QStringLiteral("Rvent"), kColumnasDetalle, filas);
}

void ImpuestosAreaCategoria(clsConnAdmin& c, GruposAreaCategoria& g) {
    // The tax kind follows one blank after the concept text.
    std::vector<QVariantList> filas;
    for (const auto& x : g.impuestosArea.grupos())
        filas.push_back({QStringLiteral("Impuestos por Area ") + x.claves.value(1).toString(), x.claves.value(0), x.filas,
                         x.valor.aVariant(), x.subtotal.aVariant(), FechaTrabajo(), 67});
    for (const auto& x : g.impuestosCategoria.grupos())
        filas.push_back({QStringLiteral("Impuesto por Categoria ") + x.claves.value(1).toString(), x.claves.value(0), x.filas,
                         x.valor.aVariant(), x.subtotal.aVariant(), FechaTrabajo(), 68});
    InsertarFilas(c, QStringLiteral("Rvent"), kColumnasDetalle, filas);
}

} // namespace

void DAO_Rvent::setVentasAreaCategoria() {
    auto g = AgruparAreaCategoria(LineasAreaCategoria(c_));
    VentasAreaCategoria(c_, g);
}

void DAO_Rvent::setDescuentosAreaCategoria() {
    auto g = AgruparAreaCategoria(LineasAreaCategoria(c_));
    DescuentosAreaCategoria(c_, g);
}

void DAO_Rvent::setImpuestosAreaCategoria() {
    auto g = AgruparAreaCategoria(LineasAreaCategoria(c_));
    ImpuestosAreaCategoria(c_, g);
}

void DAO_Rvent::setAreasCategorias() { setAreasCategorias(LineasAreaCategoria(c_)); }

void DAO_Rvent::setAreasCategorias(const std::vector<LineaDelDia>& lineas) {
    auto g = AgruparAreaCategoria(lineas);
    VentasAreaCategoria(c_, g);
    DescuentosAreaCategoria(c_, g);
    ImpuestosAreaCategoria(c_, g);
}

void DAO_Rvent::setCostosYAreasVentas(const CostosCalculados* calculados) {
    // Read first, then write: the rows are fixed before any of them changes. The closing wrote
    // them moments ago, so the read is planned for the tables as they are.
    struct Fila {
        long long id;
        QString codigo;
        bool sinCosto, conProducto;
        QVariant area, categoria;
    };
    const std::vector<Fila> filas = c_.SobreFilasNuevas([&] {
        std::vector<Fila> leidasEnOrden;
        QSet<long long> leidas;
        for (auto rs = c_.Query(QStringLiteral("SELECT R.ID AS ID, R.CODIGO AS CODIGO, COALESCE(R.COSTO, 0) = 0 AS SINCOSTO, "
                                               "R.AREA AS AREA, R.CATEGORIA AS CATEGORIA, P.CodigoAB AS PRODUCTO, P.Negocio AS NEGOCIO, "
                                               "P.Categoria AS CATEGORIAP FROM Rvent R LEFT JOIN PRODUCTOS P ON P.CodigoAB = R.CODIGO "
                                               "WHERE R.CONCEPTO = ? AND R.FECHA = ? ORDER BY R.ID"),
                                kVentas, FechaTrabajo());
             !rs.Eof(); rs.MoveNext()) {
            const long long id = rs.Entero(QStringLiteral("ID"));
            // Two products of one code: the row takes one of them, as an update joined to both would.
            if (leidas.contains(id)) continue;
            leidas.insert(id);
            const bool conProducto = !rs.Campo(QStringLiteral("PRODUCTO")).isNull();
            leidasEnOrden.push_back({id, rs.Texto(QStringLiteral("CODIGO")), rs.SiNo(QStringLiteral("SINCOSTO")), conProducto,
                                     rs.Campo(conProducto ? QStringLiteral("NEGOCIO") : QStringLiteral("AREA")),
                                     rs.Campo(conProducto ? QStringLiteral("CATEGORIAP") : QStringLiteral("CATEGORIA"))});
        }
        return leidasEnOrden;
    });
    // All the day's products to cost in one go: the cost queries read the purchase history once.
    QStringList codigos;
    QSet<QString> vistos;
    for (const auto& f : filas)
        if (f.sinCosto && !vistos.contains(f.codigo)) {
            vistos.insert(f.codigo);
            codigos << f.codigo;
        }
    QHash<QString, std::array<Moneda, 4>> costos;
    if (!codigos.isEmpty()) costos = calculados ? calculados->Valores(codigos) : DAO_Rzs(c_).ValoresRecetas(codigos);
    // Each row that changes is written once: its costs when it had none (a product without
    // recipe or item cost keeps 0 and is taken again by a later closing), its area and category
    // from the product of its code when there is one.
    const QString real = QStringLiteral("DOUBLE PRECISION"), texto = QStringLiteral("TEXT");
    std::vector<QVariantList> conCosto, soloArea;
    for (const auto& f : filas) {
        if (f.sinCosto) {
            const auto costo = costos.value(f.codigo);
            conCosto.push_back({f.id, costo[0].aVariant(), costo[1].aVariant(), costo[2].aVariant(), f.area, f.categoria});
        } else if (f.conProducto) {
            soloArea.push_back({f.id, f.area, f.categoria});
        }
    }
    ActualizarFilas(c_, QStringLiteral("Rvent"),
                    {{QStringLiteral("COSTO"), real}, {QStringLiteral("COSTOP"), real}, {QStringLiteral("COSTOPEPS"), real},
                     {QStringLiteral("AREA"), texto}, {QStringLiteral("CATEGORIA"), texto}},
                    conCosto);
    ActualizarFilas(c_, QStringLiteral("Rvent"), {{QStringLiteral("AREA"), texto}, {QStringLiteral("CATEGORIA"), texto}}, soloArea);
}

void DAO_Rvent::setCodContable() {
    // One statement: no work table in the shared database, where two stations would collide.
    const QString compras = conceptos::kComprasGastos;
    const QString ultimo = QStringLiteral("SELECT G.CODIGOC FROM CONGEN G WHERE G.CONCEPTO = ? AND G.FECHA = ? "
                                          "AND G.NOMBREPRODUCTO = Rvent.NOMBREPRODUCTO");
    c_.Ejecutar(QStringLiteral("UPDATE Rvent SET CODIGOC = (%1 ORDER BY G.IDCOMANDA DESC LIMIT 1) WHERE FECHA = ? AND EXISTS (%1)")
                    .arg(ultimo),
                compras, FechaTrabajo(), FechaTrabajo(), compras, FechaTrabajo());
}
