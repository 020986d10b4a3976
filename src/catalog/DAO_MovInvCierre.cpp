// What the final closing posts to stock for the day's sales and purchases: read once here, so
// the closing that posts it and a count taken during the day that meets it cannot differ.
#include "DAO_MovInv.h"
#include "ComunCatalogo.h"
#include "DAO_Inventar.h"
#include "DAO_Productos.h"

#include "base/ConceptosFila.h"
#include "base/EstadosRegistro.h"
#include "base/FechaDeTrabajo.h"
#include "base/ModuleUtilidades.h"
#include "base/clsConnAdmin.h"

#include <cmath>
#include <optional>

namespace {

// A text made by the statement compared with a text column as the column compares, letter case
// apart: on the server a concatenation is plain text and would compare exactly.
QString TextoSinCaso(clsConnAdmin& c, const QString& expresion) {
    if (!c.EnServidor()) return expresion;
    return QStringLiteral("CAST(%1 AS CITEXT)").arg(expresion);
}

// The sales of the date: the closing's copy (a partial closing's shift included) and the day's
// lines it has still to copy. CODIGO, NOMBRE, CANT (negative: stock leaves), INVENTARIO, CATEGORIA.
// SQLite sums the lines by code first and each code looks its item up once, not each line: a
// code's lines all find the same item (codes are unique without letter case) or none, and they
// reach the sum in the order they are read either way. A server sums a code's lines in the order
// its plan of the join hands them over, and a real's sum may move in its last digit with that
// order: there the lines keep meeting their items before they are summed.
QString VentasDelDia(bool servidor) {
    const QString lineas = QStringLiteral(
        "SELECT CODIGOAB, NOMBREPRODUCTO, CANTIDAD FROM CONGEN WHERE CONCEPTO = ? AND FECHA = ? "
        "UNION ALL SELECT CODIGOAB, NOMBREPRODUCTO, CANTIDAD FROM Comandas WHERE CONCEPTO = ? AND COALESCE(NOMBREPRODUCTO, '') <> ?");
    if (servidor)
        return QStringLiteral("SELECT TRIM(g.CODIGOAB) AS CODIGO, MIN(g.NOMBREPRODUCTO) AS NOMBRE, SUM(g.CANTIDAD) AS CANT, "
                              "MIN(i.INVENTARIO) AS INVENTARIO, MIN(i.CATEGORIA) AS CATEGORIA FROM (%1) g "
                              "JOIN INSUMOS i ON i.CODIGO = TRIM(g.CODIGOAB) WHERE TRIM(COALESCE(g.CODIGOAB, '')) <> '' "
                              "GROUP BY TRIM(g.CODIGOAB) ORDER BY TRIM(g.CODIGOAB)")
            .arg(lineas);
    return QStringLiteral("SELECT g.CODIGO AS CODIGO, g.NOMBRE AS NOMBRE, g.CANT AS CANT, i.INVENTARIO AS INVENTARIO, "
                          "i.CATEGORIA AS CATEGORIA FROM (SELECT TRIM(v.CODIGOAB) AS CODIGO, MIN(v.NOMBREPRODUCTO) AS NOMBRE, "
                          "SUM(v.CANTIDAD) AS CANT FROM (%1) v WHERE TRIM(COALESCE(v.CODIGOAB, '')) <> '' GROUP BY TRIM(v.CODIGOAB)) g "
                          "JOIN INSUMOS i ON i.CODIGO = g.CODIGO ORDER BY g.CODIGO")
        .arg(lineas);
}

} // namespace

std::vector<DAO_MovInv::FilaMovimiento> DAO_MovInv::MovimientosVentasYCompras(const QDate& fecha, const QString& usuario,
                                                                               QStringList& sinPadre) {
    DAO_Productos productos(c());
    const QString fechaTexto = ModuleUtilidades::FechaTexto(fecha);
    std::vector<FilaMovimiento> movimientos;
    // The quantities as sold: the history keeps whole numbers, and 0.5 kg sold must discharge
    // 0.5, not 0.
    struct Vendido {
        QString codigo;
        QString nombre;
        double cantidad;
        bool preparado;
    };
    std::vector<Vendido> vendidos;
    QStringList preparados;
    Recordset rs = c().Query(VentasDelDia(c().EnServidor()), conceptos::kVentas, fecha, conceptos::kVentas, conceptos::kRegistroControl);
    vendidos.reserve(static_cast<size_t>(rs.RecordCount()));
    const int cCodigo = rs.Columna(QStringLiteral("CODIGO")), cNombre = rs.Columna(QStringLiteral("NOMBRE")),
              cCant = rs.Columna(QStringLiteral("CANT")), cInventario = rs.Columna(QStringLiteral("INVENTARIO")),
              cCategoria = rs.Columna(QStringLiteral("CATEGORIA"));
    for (; !rs.Eof(); rs.MoveNext()) {
        // A stocked item is discharged itself; a prepared one (not stocked, or a finished
        // product) through its recipe as well.
        const bool preparado = rs.Entero(cInventario) == 0 || rs.Texto(cCategoria) == QLatin1String("Producto Terminado");
        vendidos.push_back({rs.Texto(cCodigo), rs.Texto(cNombre), rs.Real(cCant), preparado});
        if (preparado) preparados << vendidos.back().codigo;
    }
    // A product's own row and on average a few of its recipe's: the list is not moved as it grows.
    movimientos.reserve(vendidos.size() * 4);
    // The prepared products' items and recipes are read for all of them at once, not two
    // statements (on a server two round trips) a product.
    std::optional<LecturasAnticipadas> recetas;
    if (!preparados.isEmpty()) {
        auto leidas = productos.LeerRecetas(preparados);
        recetas.emplace(c(), leidas.lecturas, std::move(leidas.respuestas));
    }
    // The same texts for every row they head: made once, shared by the rows.
    const QString detalleVendido = QStringLiteral("Producto Vendido ") + fechaTexto;
    for (const Vendido& v : vendidos) {
        const QString& codigo = v.codigo;
        const double vendido = v.cantidad;
        const QString& nombre = v.nombre;
        movimientos.push_back(
            {RegMovimientoInventario::De(Catalogo::EnteroDeTexto(codigo), nombre, conceptos::kMovProductoVendido, vendido, detalleVendido, usuario), 3});
        if (!v.preparado) continue;
        const QString detalleInsumo = QStringLiteral("Insumo de ") + nombre + u' ' + fechaTexto;
        for (const RegInsumo& e : productos.getInsumosReceta(codigo, false, 0, {})) {
            const QString insumo = e.Codigo.trimmed();
            if (insumo.isEmpty() || insumo == codigo) continue;
            movimientos.push_back({RegMovimientoInventario::De(Catalogo::EnteroDeTexto(insumo), e.Nombre, conceptos::kMovPreparadoVenta,
                                                               vendido * e.Cantidad, detalleInsumo, usuario),
                                   4});
        }
    }
    recetas.reset();
    // Purchases of ingredients (codes of 8 characters), valued without their deductible tax as
    // the ledger books them; a purchase of quantity 0 has no unit cost and moves no stock. A
    // supplier invoice entered in the purchase dialog put its lines in stock when it was saved:
    // those are not posted twice. Its stock lines are found through the index on supplier and
    // detail: a year of purchase movements is not read for each purchase of the day.
    const auto compras = [&](const QString& tabla, const QString& fechaFila) {
        const QString detalle = TextoSinCaso(c(), QStringLiteral("'Compra Factura N° ' || %1.IDFACTURA").arg(tabla));
        return QStringLiteral("SELECT TRIM(CODIGOAB) AS CODIGO, CANTIDAD, VALOR - COALESCE(IMPVR, 0) AS VAL FROM %1 "
                              "WHERE CONCEPTO = ? AND %2 AND LENGTH(TRIM(COALESCE(CODIGOAB, ''))) = 8 "
                              "AND NOT EXISTS (SELECT 1 FROM MovInvHoy M WHERE M.CONCEPTO = 'Compra' "
                              "AND M.IDTERCERO = %1.TERCERO AND M.DETALLE = %3) "
                              "AND NOT EXISTS (SELECT 1 FROM MOVINV M WHERE M.CONCEPTO = 'Compra' AND M.FECHA = %4 "
                              "AND M.IDTERCERO = %1.TERCERO AND M.DETALLE = %3)")
            .arg(tabla, tabla == QLatin1String("CONGEN") ? QStringLiteral("FECHA = ?") : QStringLiteral("COALESCE(NOMBREPRODUCTO, '') <> ?"),
                 detalle, fechaFila);
    };
    Recordset cp = c().Query(QStringLiteral("SELECT P.CODIGO AS CODIGO, SUM(P.CANTIDAD) AS CANT, SUM(P.VAL) AS VAL FROM (%1 UNION ALL %2) P "
                                            "GROUP BY P.CODIGO ORDER BY P.CODIGO")
                                 .arg(compras(QStringLiteral("CONGEN"), QStringLiteral("CONGEN.FECHA")),
                                      compras(QStringLiteral("ComanCyG"), QStringLiteral("?"))),
                             conceptos::kComprasGastos, fecha, conceptos::kComprasGastos, conceptos::kRegistroControl, fecha);
    struct Compra {
        QString codigo;
        double cantidad;
        Moneda valor;
    };
    std::vector<Compra> delDia;
    for (; !cp.Eof(); cp.MoveNext()) {
        const double cantidad = cp.Real(QStringLiteral("CANT"));
        if (cantidad == 0) continue;
        delDia.push_back({cp.Texto(QStringLiteral("CODIGO")), cantidad, Moneda::DesdeVariant(cp.Campo(QStringLiteral("VAL")))});
    }
    // The items bought are read together: on a server one round trip, not one a purchase.
    std::vector<plataforma::Lectura> items;
    for (const Compra& compra : delDia) items.push_back(DAO_Inventar::LecturaInsumo(compra.codigo));
    std::optional<LecturasAnticipadas> juntas;
    if (!items.empty()) juntas.emplace(c(), items);
    // The purchases' movements follow the sales'; an item whose parent is missing is mended
    // after they are written, as a purchase alone does.
    for (const Compra& compra : delDia) {
        bool propio = false;
        for (auto& f : MovimientosCompra(compra.codigo, compra.cantidad, compra.valor, propio)) movimientos.push_back(std::move(f));
        if (propio) sinPadre << compra.codigo;
    }
    return movimientos;
}

std::vector<DAO_MovInv::FilaMovimiento> DAO_MovInv::MovimientosAcompanamientosDelDia(const QString& usuario) {
    // Only the accompaniments of the day's sale lines: those of closed days, of deleted lines
    // and of courtesies (booked when they were granted) are not consumed again. A server looks
    // the day's lines up in the accompaniments' index in one scan: with a join it may read the
    // whole history of accompaniments instead, and the closing would grow with the years.
    const QString delDia = c().EnServidor()
                               ? QStringLiteral("WHERE A.IDCOMANDA = ANY(ARRAY(SELECT C.IDCOMANDA FROM Comandas C WHERE C.CONCEPTO = ?)) ")
                               : QStringLiteral("INNER JOIN Comandas C ON C.IDCOMANDA = A.IDCOMANDA AND C.CONCEPTO = ? ");
    Recordset rs = c().Query(QStringLiteral(
        "SELECT A.CODPRODUCTO, A.NOMBREPRODUCTO, A.CODINSUMO, A.ACOMPANAMIENTO, SUM(A.CANTIDAD) AS NUM, "
        "I.INVENTARIO, I.CATEGORIA FROM ACOMPANAMIENTOS A "
        "INNER JOIN INSUMOS I ON I.CODIGO = CAST(A.CODINSUMO AS TEXT) %1"
        "GROUP BY A.CODPRODUCTO, A.NOMBREPRODUCTO, A.CODINSUMO, A.ACOMPANAMIENTO, I.INVENTARIO, I.CATEGORIA "
        "ORDER BY A.CODPRODUCTO, A.CODINSUMO, A.NOMBREPRODUCTO, A.ACOMPANAMIENTO").arg(delDia),
        conceptos::kVentas);
    const QString fecha = FechaDeTrabajo().FechaSistema.toString(QStringLiteral("dd/MM/yyyy"));
    DAO_Productos productos(c());
    std::vector<FilaMovimiento> l;
    const auto movimiento = [&](qint64 codigo, const QString& nombre, const QString& concepto, double cantidad, const QString& detalle) {
        return RegMovimientoInventario::De(codigo, nombre, concepto, cantidad, detalle, usuario);
    };
    for (; !rs.Eof(); rs.MoveNext()) {
        const qint64 codigo = rs.Entero(QStringLiteral("CODINSUMO"));
        const QString acompanamiento = rs.Texto(QStringLiteral("ACOMPANAMIENTO"));
        const double num = rs.Real(QStringLiteral("NUM"));
        l.push_back({movimiento(codigo, acompanamiento, QStringLiteral("Consumo Acompañamiento"), num > 0 ? -num : num,
                                QStringLiteral("Acompañamiento de ") + rs.Texto(QStringLiteral("NOMBREPRODUCTO"))),
                     0});
        // A prepared item is consumed through its components too.
        if (rs.Entero(QStringLiteral("INVENTARIO")) != 0 && rs.Texto(QStringLiteral("CATEGORIA")) != QStringLiteral("Producto Terminado"))
            continue;
        for (const RegInsumo& componente : productos.getInsumosReceta(QString::number(codigo), false, 0, {})) {
            const qint64 codigoComponente = Catalogo::EnteroDeTexto(componente.Codigo);
            if (componente.Codigo.isEmpty() || codigoComponente == codigo) continue;
            l.push_back({movimiento(codigoComponente, componente.Nombre, conceptos::kMovPreparadoVenta, -1 * num * componente.Cantidad,
                                    QStringLiteral("Insumo de ") + acompanamiento + QStringLiteral(" ") + fecha),
                         4});
        }
    }
    return l;
}

std::vector<RegMovimientoInventario> DAO_MovInv::MovimientosProduccionAbierta(const QString& usuario, const QDate& fecha) {
    DAO_Inventar inventario(c());
    const QString detalle = QStringLiteral("Producto Vendido ") + ModuleUtilidades::FechaTexto(fecha);
    std::vector<RegMovimientoInventario> l;
    Recordset corridas = c().Query(QStringLiteral("SELECT * FROM Produccion WHERE Estado = ? ORDER BY NOMBRE, ID"), QStringLiteral("Abierto"));
    for (; !corridas.Eof(); corridas.MoveNext()) {
        const QString idProducto = corridas.Texto(QStringLiteral("IdProducto")).trimmed();
        const double cantidad = std::fabs(corridas.Real(QStringLiteral("Cantidad")));
        // The batch stores its whole cost (unit cost times quantity) already.
        const Moneda costo = Moneda::DesdeVariant(corridas.Campo(QStringLiteral("Costo")));
        const QString usuarioCorrida = corridas.Texto(QStringLiteral("Usuario"));
        RegMovimientoInventario ultimo = RegMovimientoInventario::De(
            Catalogo::EnteroDeTexto(idProducto), corridas.Texto(QStringLiteral("Nombre")), conceptos::kMovProducido, cantidad, detalle, usuario);
        ultimo.Control = estados::kMovimientoGeneral;
        ultimo.Costo = costo;
        l.push_back(ultimo);
        // A presentation produced fills its parent too, in the parent's unit.
        const RegInsumo item = inventario.getInsumo(idProducto, true);
        if (!item.Padre.trimmed().isEmpty() && item.Padre.trimmed() != item.Codigo.trimmed()) {
            const RegInsumo padre = inventario.getInsumo(item.Padre.trimmed(), true);
            bool numerico = false;
            const qint64 codigoPadre = padre.Codigo.trimmed().toLongLong(&numerico);
            if (numerico) {
                RegMovimientoInventario m = ultimo;
                m.Codigo = codigoPadre;
                m.Nombre = padre.Nombre;
                m.Concepto = QStringLiteral("Producido ");
                m.Cantidad = cantidad * item.Cantidad;
                m.Usuario = usuarioCorrida;
                l.push_back(m);
                ultimo = m;
            }
        }
        Recordset receta = c().Query(QStringLiteral("SELECT IDINSUMO, INSUMO, CANTIDAD FROM RZS WHERE IDPRODUCTO = ? AND TIPO = ? "
                                                    "ORDER BY INSUMO, IDINSUMO"),
                                     idProducto, QStringLiteral("FIJO"));
        if (receta.Eof()) {
            // A batch without a recipe is flagged on a placeholder item for someone to look at.
            RegMovimientoInventario m = ultimo;
            m.Codigo = 99999999;
            m.Nombre = corridas.Texto(QStringLiteral("Nombre"));
            m.Concepto = QStringLiteral("=ojo=Producto sin Receta=ojo=");
            l.push_back(m);
            continue;
        }
        for (; !receta.Eof(); receta.MoveNext()) {
            RegMovimientoInventario m = RegMovimientoInventario::De(
                Catalogo::EnteroDeTexto(receta.Texto(QStringLiteral("IDINSUMO"))), receta.Texto(QStringLiteral("INSUMO")),
                QStringLiteral("Preparado de produccion"), -(receta.Real(QStringLiteral("CANTIDAD")) * cantidad),
                QStringLiteral("Produccion de ") + corridas.Texto(QStringLiteral("Nombre")), usuarioCorrida);
            m.Control = estados::kMovimientoGeneral;
            m.Costo = costo;
            l.push_back(m);
        }
    }
    return l;
}
