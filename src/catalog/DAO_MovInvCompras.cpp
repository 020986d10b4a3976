// Stock of supplier invoices: each purchased line of a stocked item enters stock when the
// invoice is saved, and a new save of the same invoice replaces exactly what the last one posted.
#include "DAO_MovInv.h"
#include "ComunCatalogo.h"
#include "DAO_Inventar.h"
#include "base/ConceptosFila.h"

#include "platform/Recordset.h"

#include <cmath>
#include <utility>
#include <vector>

using plataforma::Recordset;

QString DAO_MovInv::DetalleCompraFactura(const QString& factura) { return QStringLiteral("Compra Factura N° ") + factura; }

bool DAO_MovInv::RegistrarCompraFactura(const QString& codigo, double cantidad, Moneda valor, int idProveedor,
                                        const QString& factura) {
    if (codigo.trimmed().isEmpty() || codigo.trimmed() == QStringLiteral("0") || cantidad == 0) return false;
    DAO_Inventar inventar(c());
    const RegInsumo item = inventar.getInsumo(codigo.trimmed(), false);
    if (item.Codigo.isEmpty() || item.Nombre.isEmpty()) return false;
    const double unitario = std::abs(valor.aDouble() / cantidad);
    auto tx = c().Transaccion();
    RegMovimientoInventario m;
    m.Codigo = Catalogo::EnteroDeTexto(item.Codigo);
    m.Nombre = item.Nombre;
    m.Concepto = conceptos::kMovCompra;
    m.Cantidad = std::abs(cantidad);
    m.Costo = Moneda::DesdeDouble(unitario);
    m.Detalle = DetalleCompraFactura(factura);
    m.IdTercero = QString::number(idProveedor);
    RegistrarMovimientoHoy(m, 2);
    // A presentation (a box of 12) fills its parent's stock with its content.
    if (!item.Padre.trimmed().isEmpty() && item.Padre.trimmed() != item.Codigo.trimmed()) {
        const RegInsumo padre = inventar.getInsumo(item.Padre.trimmed(), false);
        if (!padre.Nombre.isEmpty()) {
            const double contenido = item.Cantidad == 0 ? 1 : item.Cantidad;
            m.Codigo = Catalogo::EnteroDeTexto(padre.Codigo);
            m.Nombre = padre.Nombre;
            m.Cantidad = std::abs(cantidad) * contenido;
            m.Costo = Moneda::DesdeDouble(unitario / contenido);
            RegistrarMovimientoHoy(m, 2);
        }
    }
    tx.confirmar();
    return true;
}

int DAO_MovInv::EliminarCompraFactura(int idProveedor, const QString& factura) {
    auto tx = c().Transaccion();
    Recordset rs = c().Query(QStringLiteral("SELECT ID FROM MovInvHoy WHERE CONCEPTO = 'Compra' AND IDTERCERO = ? AND DETALLE = ? "
                                            "ORDER BY ID"),
                             QString::number(idProveedor), DetalleCompraFactura(factura));
    QList<qint64> ids;
    for (; !rs.Eof(); rs.MoveNext()) ids << rs.Entero(QStringLiteral("ID"));
    for (qint64 id : ids) EliminarRegistro(id);
    tx.confirmar();
    return static_cast<int>(ids.size());
}

int DAO_MovInv::EliminarCompraLinea(int idProveedor, const QString& factura, const QString& codigo, double cantidad) {
    if (codigo.trimmed().isEmpty() || codigo.trimmed() == QStringLiteral("0") || cantidad == 0) return 0;
    DAO_Inventar inventar(c());
    const RegInsumo item = inventar.getInsumo(codigo.trimmed(), false);
    if (item.Codigo.isEmpty()) return 0;
    // The movements the save posted for this line: the item's, and its parent's for a presentation.
    std::vector<std::pair<qint64, double>> buscados = {{Catalogo::EnteroDeTexto(item.Codigo), std::abs(cantidad)}};
    if (!item.Padre.trimmed().isEmpty() && item.Padre.trimmed() != item.Codigo.trimmed()) {
        const RegInsumo padre = inventar.getInsumo(item.Padre.trimmed(), false);
        if (!padre.Nombre.isEmpty())
            buscados.push_back({Catalogo::EnteroDeTexto(padre.Codigo), std::abs(cantidad) * (item.Cantidad == 0 ? 1 : item.Cantidad)});
    }
    auto tx = c().Transaccion();
    int borrados = 0;
    for (const auto& [codigoMov, cantidadMov] : buscados) {
        // Two lines of the same item in one invoice: one movement of that quantity goes, the first.
        Recordset rs = c().Query(QStringLiteral("SELECT ID, CANTIDAD FROM MovInvHoy WHERE CONCEPTO = 'Compra' AND IDTERCERO = ? "
                                                "AND DETALLE = ? AND CODIGO = ? ORDER BY ID"),
                                 QString::number(idProveedor), DetalleCompraFactura(factura), QString::number(codigoMov));
        for (; !rs.Eof(); rs.MoveNext()) {
            if (std::abs(rs.Real(QStringLiteral("CANTIDAD")) - cantidadMov) > 1e-9) continue;
            EliminarRegistro(rs.Entero(QStringLiteral("ID")));
            ++borrados;
            break;
        }
    }
    tx.confirmar();
    return borrados;
}
