// Cost and profit of the products sold on closed days, read from the costed "Ventas" rows of
// the results history. Sums are exact money added here, never floating sums of the engine.
#include "DAO_Rvent.h"

#include "base/ModuleUtilidades.h"
#include "base/ConceptosFila.h"
#include "base/clsConnAdmin.h"

#include <cmath>
#include <map>
#include <stdexcept>

using plataforma::Fila;
using plataforma::Recordset;
using plataforma::ResultadoConsulta;

namespace {

// Turns the sale rows of a period into tables of units, sales, cost and profit that are built in
// memory. The public methods first read both dates, and a text that is no date throws before any
// query is made. The two product tables share CostoUtilidad and differ only in the cost column
// they read. The accompaniments table has its own query and grouping because it keeps quantities
// signed as stored, where CostoUtilidad turns them positive.
QDate FechaObligatoria(const QString& texto) {
    const QDate d = ModuleUtilidades::LeerFecha(texto);
    if (!d.isValid()) throw std::invalid_argument(QStringLiteral("La fecha \"%1\" no es válida.").arg(texto).toStdString());
    return d;
}

// A ratio in per cent, or Null when the base is zero: a blank cell, not an error or a zero.
QVariant Porcentaje(Moneda parte, Moneda base) {
    if (base.EsCero()) return QVariant();
    // Two decimals: a ratio shown, never added again.
    return std::round(parte.aDouble() * 10000.0 / base.aDouble()) / 100.0;
}

// Total and quantity of the same sign give a positive unit amount, so -1000 over -2 is 500. A
// quantity of 0 gives a blank cell instead of a division by zero.
QVariant Unitario(Moneda total, double cantidad) {
    if (cantidad == 0) return QVariant();
    return Moneda::DesdeDouble(total.aDouble() / cantidad).aVariant();
}

struct Vendido {
    QString nombre, codigo;
    double cantidad = 0;  // units sold, positive
    // `costo` is the cost of all the units, not of one; the unit cost is worked out from it at the
    // end.
    Moneda venta{}, costo{};
};

// `columnaCosto` comes only from the code (COSTO or COSTOP), never from the user.
Recordset CostoUtilidad(clsConnAdmin& c, const QString& columnaCosto, const QString& fechaInicial, const QString& fechaFinal) {
    const QDate desde = FechaObligatoria(fechaInicial), hasta = FechaObligatoria(fechaFinal);
    Recordset rs = c.Query(QStringLiteral("SELECT NOMBREPRODUCTO, CODIGO, CANTIDAD, VALOR, %1 AS COSTOUNIDAD FROM Rvent "
                                          "WHERE CONCEPTO = ? AND FECHA >= ? AND FECHA <= ? ORDER BY NOMBREPRODUCTO, CODIGO, ID")
                               .arg(columnaCosto),
                           conceptos::kVentas, desde, hasta);
    std::vector<Vendido> filas;
    std::map<std::pair<QString, QString>, size_t> indice;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString nombre = rs.Texto(QStringLiteral("NOMBREPRODUCTO")), codigo = rs.Texto(QStringLiteral("CODIGO"));
        // Code and name together make the key, so one name under two codes gives two lines. The
        // size before the push is the position of the new line, and emplace leaves the stored
        // position alone when the key is known.
        auto [it, nuevo] = indice.emplace(std::make_pair(codigo, nombre), filas.size());
        if (nuevo) filas.push_back({nombre, codigo});
        Vendido& v = filas[it->second];
        // Sale rows carry the negative quantities of the order lines.
        const double unidades = -rs.Real(QStringLiteral("CANTIDAD"));
        v.cantidad += unidades;
        v.venta += Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
        // Each row is costed at its own unit cost, which makes the final unit cost a weighted
        // average: 2 units at 1000 and 1 at 1600 cost 3600, or 1200 each.
        v.costo += Moneda::DesdeVariant(rs.Campo(QStringLiteral("COSTOUNIDAD"))).Por(unidades);
    }
    Moneda totalVenta, totalCosto;
    double totalCantidad = 0;
    // The totals must be complete before the first line is laid out, because each line's share
    // divides by `totalVenta`.
    for (const auto& v : filas) {
        totalVenta += v.venta;
        totalCosto += v.costo;
        totalCantidad += v.cantidad;
    }
    ResultadoConsulta datos;
    datos.columnas = {QStringLiteral("Producto"),    QStringLiteral("Codigo"),      QStringLiteral("Cantidad"),
                      QStringLiteral("Venta"),       QStringLiteral("Costo Unitario"), QStringLiteral("Costo Total"),
                      QStringLiteral("Utilidad"),    QStringLiteral("% Utilidad"),  QStringLiteral("% Participacion")};
    // Values go in the order of `datos.columnas`. A sale of 5000 that cost 4000 shows a profit of
    // 1000 and 25 per cent, measured over cost and not over the sale.
    const auto fila = [&](const QString& nombre, const QString& codigo, double cantidad, Moneda venta, Moneda costo) {
        const Moneda utilidad = venta - costo;
        datos.filas.push_back(Fila{nombre, codigo, cantidad, venta.aVariant(), Unitario(costo, cantidad), costo.aVariant(),
                                   utilidad.aVariant(), Porcentaje(utilidad, costo), Porcentaje(venta, totalVenta)});
    };
    for (const auto& v : filas) fila(v.nombre, v.codigo, v.cantidad, v.venta, v.costo);
    // The total row derives its ratios from the summed amounts, not by adding the percentages
    // above. A period without sales gives no rows, not even this one.
    if (!filas.empty()) fila(QStringLiteral("TOTAL"), QString(), totalCantidad, totalVenta, totalCosto);
    return Recordset(nullptr, std::move(datos), {}, {});
}

} // namespace

Recordset DAO_Rvent::TablaCostoUtilidad(const QString& fechaInicial, const QString& fechaFinal, bool) {
    return CostoUtilidad(c_, QStringLiteral("COSTO"), fechaInicial, fechaFinal);
}

Recordset DAO_Rvent::TablaCostoUtilidadEstiado(const QString& fechaInicial, const QString& fechaFinal) {
    return CostoUtilidad(c_, QStringLiteral("COSTOP"), fechaInicial, fechaFinal);
}

Recordset DAO_Rvent::TablaCostoUtilidadAcompanamiento(const QString& fechaInicial, const QString& fechaFinal, const QString& producto) {
    const QDate desde = FechaObligatoria(fechaInicial), hasta = FechaObligatoria(fechaFinal);
    Recordset rs = c_.Query(QStringLiteral("SELECT NOMBREPRODUCTO, CANTIDAD, COSTO, SUBTOTAL FROM Rvent "
                                           "WHERE CONCEPTO = ? AND FECHA >= ? AND FECHA <= ? ORDER BY NOMBREPRODUCTO, ID"),
                            QStringLiteral("Acompañamiento de ") + producto, desde, hasta);
    struct Acomp {
        QString nombre;
        double cantidad = 0;
        Moneda subtotal{}, costo{};  // costo: cost times quantity, negative for sales
    };
    std::vector<Acomp> filas;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString nombre = rs.Texto(QStringLiteral("NOMBREPRODUCTO"));
        // Only neighbouring rows are merged, so the grouping depends on the query's ORDER BY
        // NOMBREPRODUCTO.
        if (filas.empty() || filas.back().nombre != nombre) filas.push_back({nombre});
        Acomp& a = filas.back();
        const double cantidad = rs.Real(QStringLiteral("CANTIDAD"));
        a.cantidad += cantidad;
        a.subtotal += Moneda::DesdeVariant(rs.Campo(QStringLiteral("SUBTOTAL")));
        a.costo += Moneda::DesdeVariant(rs.Campo(QStringLiteral("COSTO"))).Por(cantidad);
    }
    ResultadoConsulta datos;
    datos.columnas = {QStringLiteral("NombreProducto"), QStringLiteral("Cantidad"),    QStringLiteral("Costo Promedio"),
                      QStringLiteral("SUB TOTAL"),      QStringLiteral("VENTA TOTAL"), QStringLiteral("COSTO TOTAL"),
                      QStringLiteral("UTILIDAD")};
    for (const auto& a : filas) {
        // A positive subtotal over a negative quantity comes out negative, 3000 over -2 being
        // -1500, so the price is shown without its sign.
        const QVariant precio = a.cantidad == 0 ? QVariant() : QVariant(std::abs(Unitario(a.subtotal, a.cantidad).toDouble()));
        // Cost already carries the minus sign of the sale, so profit is a sum: 3000 + (-1000)
        // leaves 2000.
        datos.filas.push_back(Fila{a.nombre, a.cantidad, Unitario(a.costo, a.cantidad), precio, a.subtotal.aVariant(),
                                   a.costo.aVariant(), (a.subtotal + a.costo).aVariant()});
    }
    return Recordset(nullptr, std::move(datos), {}, {});
}
