// Stock of supplier invoices: each purchased line of a stocked item enters stock when the
// invoice is saved, and a new save of the same invoice replaces exactly what the last one posted.
#include "DAO_MovInv.h"
#include "ComunCatalogo.h"
#include "DAO_Inventar.h"
#include "base/ConceptosFila.h"
#include "base/UnidadDelDia.h"

#include "platform/Recordset.h"

#include <cmath>
#include <utility>
#include <vector>

using plataforma::Recordset;

QString DAO_MovInv::DetalleCompraFactura(const QString& factura) { return QStringLiteral("Compra Factura N° ") + factura; }

bool DAO_MovInv::RegistrarCompraFactura(const QString& codigo, double cantidad, Moneda valor, int idProveedor,
                                        const QString& factura) {
    if (codigo.trimmed().isEmpty() || codigo.trimmed() == QStringLiteral("0") || cantidad == 0) return false;
    const RegInsumo item = DAO_Inventar(c()).getInsumo(codigo.trimmed(), false);
    if (item.Codigo.isEmpty() || item.Nombre.isEmpty()) return false;
    const CompraEnExistencias e = CompraEnItem(item, cantidad, valor);
    // The movement and the item's last cost are one unit of the day.
    UnidadDelDia unidad(c());
    RegMovimientoInventario m;
    m.Codigo = Catalogo::EnteroDeTexto(e.item.Codigo);
    m.Nombre = e.item.Nombre;
    m.Concepto = conceptos::kMovCompra;
    m.Cantidad = e.cantidad;
    m.Costo = e.unitario;
    m.Detalle = DetalleCompraFactura(factura);
    m.IdTercero = QString::number(idProveedor);
    RegistrarMovimientoHoy(m, 2);
    FijarUltimoCosto(e);
    unidad.confirmar();
    return true;
}

DAO_MovInv::CompraEnExistencias DAO_MovInv::CompraEnItem(const RegInsumo& item, double cantidad, Moneda valor) {
    // A presentation (a box of 12, a kilo of meat) is a packaging of its parent, not stock of
    // its own: what it brings is counted and valued in the parent's unit, once.
    CompraEnExistencias e;
    e.item = item;
    double contenido = 1;
    if (!item.Codigo.isEmpty() && !item.Padre.trimmed().isEmpty() && item.Padre.trimmed() != item.Codigo.trimmed()) {
        const RegInsumo padre = DAO_Inventar(c()).getInsumo(item.Padre.trimmed(), false);
        if (!padre.Nombre.isEmpty()) {
            e.item = padre;
            contenido = item.Cantidad > 0 ? item.Cantidad : 1;
        } else {
            e.sinPadre = true;
        }
    }
    // A return to the supplier (a negative line) takes its units out of stock at the price it
    // was bought at.
    e.cantidad = cantidad * contenido;
    // A purchase without a quantity has no unit cost: it enters at cost 0.
    e.unitario = e.cantidad == 0 ? Moneda() : Moneda::DesdeDouble(std::abs(valor.aDouble() / e.cantidad));
    return e;
}

void DAO_MovInv::FijarUltimoCosto(const CompraEnExistencias& e) {
    // The last purchase sets the item's last-in cost at once, so what leaves stock before the
    // day is closed is valued at it too.
    if (e.item.Codigo.isEmpty() || e.unitario.EsCero() || e.cantidad < 0) return;
    DAO_Inventar(c()).setCostoUEPS(e.unitario, e.item.Codigo);
}

int DAO_MovInv::EliminarCompraFactura(int idProveedor, const QString& factura) {
    UnidadDelDia unidad(c());
    Recordset rs = c().Query(QStringLiteral("SELECT ID FROM MovInvHoy WHERE CONCEPTO = 'Compra' AND IDTERCERO = ? AND DETALLE = ? "
                                            "ORDER BY ID"),
                             QString::number(idProveedor), DetalleCompraFactura(factura));
    QList<qint64> ids;
    for (; !rs.Eof(); rs.MoveNext()) ids << rs.Entero(QStringLiteral("ID"));
    for (qint64 id : ids) EliminarRegistro(id);
    unidad.confirmar();
    return static_cast<int>(ids.size());
}

int DAO_MovInv::EliminarCompraLinea(int idProveedor, const QString& factura, const QString& codigo, double cantidad) {
    if (codigo.trimmed().isEmpty() || codigo.trimmed() == QStringLiteral("0") || cantidad == 0) return 0;
    DAO_Inventar inventar(c());
    const RegInsumo item = inventar.getInsumo(codigo.trimmed(), false);
    if (item.Codigo.isEmpty()) return 0;
    // The movements the save posted for this line: the item's, and its parent's for a presentation.
    std::vector<std::pair<qint64, double>> buscados = {{Catalogo::EnteroDeTexto(item.Codigo), cantidad}};
    if (!item.Padre.trimmed().isEmpty() && item.Padre.trimmed() != item.Codigo.trimmed()) {
        const RegInsumo padre = inventar.getInsumo(item.Padre.trimmed(), false);
        if (!padre.Nombre.isEmpty())
            buscados.push_back({Catalogo::EnteroDeTexto(padre.Codigo), cantidad * (item.Cantidad > 0 ? item.Cantidad : 1)});
    }
    UnidadDelDia unidad(c());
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
    unidad.confirmar();
    return borrados;
}
