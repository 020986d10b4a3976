// Traceability of the items of one category: whether their purchases, sales, recipes, kinds of
// movement and production fit the category; and the recipe and where-used lines of an item.
#include "DAO_Inventar.h"
#include "ConsultasCatalogo.h"

#include "base/clsConnAdmin.h"
#include "base/ConceptosFila.h"

#include <algorithm>

using plataforma::Recordset;

namespace {

const QString kMateriaPrima = QStringLiteral("Materia Prima");
const QString kEnProceso = QStringLiteral("Producto en Proceso");

// The label of one kind of movement in the summary; empty for kinds it does not name. The
// kinds the closing and the purchases write now, and those older histories hold.
QString Etiqueta(const QString& concepto) {
    const QString k = concepto.trimmed();
    if (k == QLatin1String("Consumo Ventas") || k == conceptos::kMovProductoVendido || k == conceptos::kMovPreparadoVenta)
        return QStringLiteral("Ventas");
    if (k == conceptos::kComprasGastos || k == conceptos::kMovCompra) return QStringLiteral("Compras");
    if (k == QLatin1String("Registro Inventario")) return QStringLiteral("Inventario");
    if (k.left(10) == QLatin1String("Inventario")) return QStringLiteral("Movimiento");
    if (k == QLatin1String("Produccion") || k == conceptos::kMovProducido) return QStringLiteral("Producido");
    return {};
}

bool Hay(clsConnAdmin& c, const QString& sql, const QString& codigo) { return !c.Query(sql, codigo).Eof(); }

// Whether the item has a journal row of the kind.
bool HayConceptoTrazabilidad(clsConnAdmin& c, const QString& concepto, const QString& codigo) {
    return !c.Query(QStringLiteral("SELECT 1 FROM CONGEN WHERE CONCEPTO = ? AND CODIGOAB = ? LIMIT 1"), concepto, codigo).Eof();
}

int Cuenta(clsConnAdmin& c, const QString& sql, const QString& codigo) {
    return static_cast<int>(c.Query(sql, codigo).Entero(QStringLiteral("n")));
}

// The kinds of the item's movements, one label per kind in the order of the kinds' names; a
// label equal to the whole summary so far is not repeated, an empty one adds " - " alone.
QString ResumenConceptos(clsConnAdmin& c, const QString& codigo) {
    Recordset rs = c.Query(QStringLiteral("SELECT DISTINCT CONCEPTO FROM MOVINV WHERE %1").arg(ConsultasCatalogo::InsumoEnMeses(c.EnServidor())),
                           codigo);
    QStringList conceptos;
    for (; !rs.Eof(); rs.MoveNext()) conceptos << rs.Texto(QStringLiteral("CONCEPTO"));
    if (conceptos.isEmpty()) return QStringLiteral("No Tiene Movimiento ");
    // Sorted here, not by the engine, so both engines give the same summary.
    std::sort(conceptos.begin(), conceptos.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    QString resumen = Etiqueta(conceptos.first());
    for (qsizetype i = 1; i < conceptos.size(); ++i) {
        const QString e = Etiqueta(conceptos[i]);
        if (e != resumen) resumen += QStringLiteral(" - ") + e;
    }
    return resumen;
}

std::vector<RegLineaComponente> Lineas(clsConnAdmin& c, const QString& sql, const QString& codigo, const QString& nombre) {
    std::vector<RegLineaComponente> l;
    for (Recordset rs = c.Query(sql, codigo); !rs.Eof(); rs.MoveNext())
        l.push_back({rs.Texto(nombre), rs.Real(QStringLiteral("CANTIDAD")), rs.Texto(QStringLiteral("MEDIDA"))});
    return l;
}

} // namespace

std::vector<RegTrazabilidad> DAO_Inventar::Trazabilidad(const QString& categoria) {
    const QString recetas = QStringLiteral("SELECT COUNT(*) AS n FROM RZS WHERE IDINSUMO = ?");
    const QString produccion = QStringLiteral("SELECT 1 FROM Produccion WHERE IdProducto = ? LIMIT 1");
    std::vector<RegTrazabilidad> l;
    Recordset rs = c().QueryLista(QStringLiteral("SELECT CODIGO, NOMBRE, CATEGORIA FROM INSUMOS WHERE CATEGORIA = ? ORDER BY CODIGO"),
                                  {categoria});
    for (; !rs.Eof(); rs.MoveNext()) {
        RegTrazabilidad t;
        t.Codigo = rs.Texto(QStringLiteral("CODIGO"));
        t.Nombre = rs.Texto(QStringLiteral("NOMBRE"));
        t.Categoria = rs.Texto(QStringLiteral("CATEGORIA"));
        const QString& k = t.Codigo;
        if (categoria == kMateriaPrima) {
            if (!HayConceptoTrazabilidad(c(), conceptos::kComprasGastos, k)) t.Incon1 = QStringLiteral("Insumo no Comprado");
            if (HayConceptoTrazabilidad(c(), conceptos::kVentas, k)) t.Incon1 = QStringLiteral("Comprado Para la Venta");
            const int n = Cuenta(c(), recetas, k);
            t.Incon2 = n > 0 ? QStringLiteral("Contenido en %1 Recetas").arg(n) : QStringLiteral("No Esta en Receta");
            t.Incon3 = ResumenConceptos(c(), k);
        } else if (categoria == kEnProceso) {
            if (HayConceptoTrazabilidad(c(), conceptos::kComprasGastos, k)) t.Incon1 = QStringLiteral("Insumo Comprado ? es Error");
            if (HayConceptoTrazabilidad(c(), conceptos::kVentas, k)) t.Incon1 += QStringLiteral("Vendido?");
            const int n = Cuenta(c(), recetas, k);
            t.Incon2 = n > 0 ? QStringLiteral("Es Insumo %1 Recetas").arg(n) : QStringLiteral("No es Insumo Ojo ");
            t.Incon3 = ResumenConceptos(c(), k);
        }
        if (!Hay(c(), produccion, k)) t.Incon3 += QStringLiteral(" - No Producido!!");
        l.push_back(t);
    }
    return l;
}

std::vector<RegLineaComponente> DAO_Inventar::RecetaDe(const QString& codigo) {
    return Lineas(c(), QStringLiteral("SELECT INSUMO, CANTIDAD, MEDIDA FROM RZS WHERE IDPRODUCTO = ? ORDER BY IDINSUMO, ID"), codigo,
                  QStringLiteral("INSUMO"));
}

std::vector<RegLineaComponente> DAO_Inventar::ComponenteDe(const QString& codigo) {
    return Lineas(c(), QStringLiteral("SELECT PRODUCTO, CANTIDAD, MEDIDA FROM RZS WHERE IDINSUMO = ? ORDER BY IDPRODUCTO, ID"), codigo,
                  QStringLiteral("PRODUCTO"));
}
