// Waiter performance over the closed-day copy: crosstabs through the shared pivot routine and
// the tip shares added in exact money here, with no work tables in the shared database.
#include "RendimientoMeseros.h"

#include "Pivote.h"
#include "base/EstadoCompartido.h"
#include "base/clsConnAdmin.h"

#include <map>
#include <stdexcept>

using plataforma::Recordset;

namespace {
const QString kVentas = QStringLiteral("Ventas");
}

ConsultasMeseros::ConsultasMeseros() : c_(ConexionBD()) {}
ConsultasMeseros::ConsultasMeseros(clsConnAdmin& conexion) : c_(conexion) {}

Recordset ConsultasMeseros::VentasMeseroMes(int mes, int anio) {
    // Checked before the date is built, since both ends of the period are reckoned from the first
    // of the month.
    if (mes < 1 || mes > 12) throw std::out_of_range("Seleccione un mes.");
    const QDate primero(anio, mes, 1);
    pivote::Cruce cruce;
    cruce.tituloTotal = QStringLiteral("TOTAL");
    cruce.dinero = true;
    cruce.claveColumna = pivote::DiaDeFecha;
    cruce.nombreColumna = pivote::DosDigitos;
    // The period stays within one month, so no two dates map to the same day number; for February
    // 2024 it runs from the 1st to the 29th. columnasFijas is left empty, so a day without sales
    // gets no column.
    return pivote::Pivotar(c_,
                           QStringLiteral("SELECT MESERO AS \"MESERO\", FECHA, SUM(VALOR) AS VALOR FROM CONGEN WHERE CONCEPTO = ? AND FECHA >= ? "
                                          "AND FECHA <= ? AND COALESCE(MESERO, '') <> '' GROUP BY MESERO, FECHA ORDER BY MESERO, FECHA"),
                           {kVentas, primero, primero.addMonths(1).addDays(-1)}, cruce);
}

Recordset ConsultasMeseros::ventasProductoMesero(const QDate& desde, const QDate& hasta, const QString& area) {
    pivote::Cruce cruce;
    cruce.tituloTotal = QStringLiteral("TOTAL");
    QVariantList p{kVentas, desde, hasta};
    QString sql;
    // In both statements sales with no waiter take the empty text as column key. Pivotar leaves
    // out groups whose column is Null, and their quantities would then be missing from TOTAL too.
    if (area.isEmpty()) {
        sql = QStringLiteral("SELECT NOMBREPRODUCTO AS \"NOMBREPRODUCTO\", COALESCE(MESERO, '') AS MESERO, SUM(CANTIDAD) AS NUMERO FROM CONGEN "
                             "WHERE CONCEPTO = ? AND FECHA >= ? AND FECHA <= ? "
                             "GROUP BY NOMBREPRODUCTO, COALESCE(MESERO, '') ORDER BY NOMBREPRODUCTO");
    } else {
        // The area is the product's own, as the catalogue holds it.
        sql = QStringLiteral("SELECT C.NOMBREPRODUCTO AS \"NOMBREPRODUCTO\", COALESCE(C.MESERO, '') AS MESERO, SUM(C.CANTIDAD) AS NUMERO "
                             "FROM CONGEN C INNER JOIN PRODUCTOS P ON C.NOMBREPRODUCTO = P.NombreProducto "
                             "WHERE C.CONCEPTO = ? AND C.FECHA >= ? AND C.FECHA <= ? AND P.Negocio = ? "
                             "GROUP BY C.NOMBREPRODUCTO, COALESCE(C.MESERO, '') ORDER BY C.NOMBREPRODUCTO");
        // Appended last because the area is the last marker of this statement.
        p << area;
    }
    return pivote::Pivotar(c_, sql, p, cruce);
}

// Shares each tip among the waiters of its invoice in proportion to what each sold there. The
// first query builds the sales by invoice and waiter, and the second looks each tip up in them, so
// the sales must be complete before the first tip is read.
std::vector<RegPropinaMesero> ConsultasMeseros::getPropinasMeseros(const QDate& desde, const QDate& hasta) {
    // An invoice is its number and its day: numbers repeat across numbering ranges.
    using Factura = std::pair<QString, QString>;
    struct Ventas {
        Moneda total;
        std::map<QString, Moneda> porMesero;
    };
    std::map<Factura, Ventas> ventas;
    // Lines of the BOLOS category, and lines whose code matches no product, count neither in the
    // invoice's total nor in a waiter's part, so they draw no share of the tip.
    for (auto rs = c_.Query(QStringLiteral("SELECT C.IDFACTURA, C.FECHA, COALESCE(C.MESERO, '') AS MESERO, SUM(C.VALOR) AS VENTA "
                                           "FROM CONGEN C INNER JOIN PRODUCTOS P ON P.CodigoAB = C.CODIGOAB "
                                           "WHERE C.CONCEPTO = ? AND C.FECHA >= ? AND C.FECHA <= ? "
                                           "AND UPPER(COALESCE(P.Categoria, '')) <> 'BOLOS' "
                                           "GROUP BY C.IDFACTURA, C.FECHA, COALESCE(C.MESERO, '')"),
                            kVentas, desde, hasta);
         !rs.Eof(); rs.MoveNext()) {
        // Both loops build this key from the text of the same two fields; if one changes alone,
        // tips no longer find their invoice.
        auto& v = ventas[{rs.Texto(QStringLiteral("IDFACTURA")), rs.Texto(QStringLiteral("FECHA"))}];
        const Moneda venta = Moneda::DesdeVariant(rs.Campo(QStringLiteral("VENTA")));
        v.total += venta;
        // Sales with no waiter gather under the empty name, which can therefore receive a share
        // and appear in the result.
        v.porMesero[rs.Texto(QStringLiteral("MESERO"))] += venta;
    }
    std::map<QString, Moneda> porMesero;
    for (auto rs = c_.Query(QStringLiteral("SELECT IDFACTURA, FECHA, VALOR FROM CONGEN WHERE NOMBREPRODUCTO = ? AND FECHA >= ? "
                                           "AND FECHA <= ? ORDER BY IDCOMANDA"),
                            QStringLiteral("Valor recibido propinas"), desde, hasta);
         !rs.Eof(); rs.MoveNext()) {
        const auto it = ventas.find({rs.Texto(QStringLiteral("IDFACTURA")), rs.Texto(QStringLiteral("FECHA"))});
        // Nothing counted on the invoice: there is no proportion to share by.
        if (it == ventas.end() || it->second.total.EsCero()) continue;
        const Moneda propina = Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
        // With sales of 60 and 40 on an invoice, a tip of 10 gives 10 x 0.6 = 6 and 10 x 0.4 = 4.
        // Shares add up across invoices and across several tip lines of one invoice.
        for (const auto& [mesero, venta] : it->second.porMesero)
            if (!venta.EsCero()) porMesero[mesero] += propina.Por(venta.aDouble() / it->second.total.aDouble());
    }
    std::vector<RegPropinaMesero> r;
    // The map yields the waiters in order of name; one who was given no share has no entry and is
    // not listed.
    for (const auto& [mesero, valor] : porMesero) r.push_back({mesero, valor});
    return r;
}
