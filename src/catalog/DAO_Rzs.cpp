// Recipe lines: saving each kind as a whole, the lists of the editors and order screens, and
// the cost of a product from the cost queries.
#include "DAO_Rzs.h"
#include "ComunCatalogo.h"
#include "ConsultasCatalogo.h"
#include "DAO_Inventar.h"
#include "RegistroCorrecciones.h"

#include "base/DAO_Comunicaciones.h"
#include "base/ConexionEstacion.h"
#include "base/ConfiguracionPrimera.h"
#include "base/Moneda.h"
#include "base/ModuleRecordSet.h"
#include <vector>
#include "base/ErrorAviso.h"
#include "base/LimitesCaptura.h"

using plataforma::Recordset;

namespace {

// Goes to setRegistro with each recipe row queued from here, whether the row is new or about to be
// deleted.
constexpr int kTablaRzs = 3;

// The row must still be readable when this runs, so the savers call it before their DELETE for an
// old line and after the INSERT for a new one.
void Encolar(clsConnAdmin& c, Recordset& rs, const QString& funcion) {
    DAO_Comunicaciones(c).setRegistro(rs, kTablaRzs, funcion, DAO_Comunicaciones::ServidorCentral());
}

// Answers the id of the row written.
long long InsertarLinea(clsConnAdmin& c, const RegLineaReceta& l, const QString& tipo, const QVariant& actualiza,
                        const QVariant& nombreGrupo) {
    // Every sale of the item moves stock by this quantity, and the closing multiplies by it: a
    // quantity no box may take (negative, beyond the bound, infinite) never reaches a recipe.
    const QString problema = l.Cantidad < 0 ? QStringLiteral("no puede ser negativa") : LimitesCaptura::ProblemaCantidad(l.Cantidad);
    // The throw comes while the caller's transaction is open and unconfirmed, so one bad quantity
    // abandons the whole save, including the DELETE already run. Zero passes the sign test and is
    // left to ProblemaCantidad.
    if (!problema.isEmpty()) throw ErrorAviso(QStringLiteral("Cantidad de %1: %2").arg(l.Insumo, problema));
    // Both ids are bound as text because RZS keeps its codes in text columns. ID is left out of
    // the column list for the database to assign, and RETURNING hands it back for EncolarNueva.
    return c.Query(QStringLiteral("INSERT INTO RZS (IDPRODUCTO, PRODUCTO, IDINSUMO, INSUMO, MEDIDA, CANTIDAD, TIPO, NOMBREGRUPO, "
                                  "ACTUALIZA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING ID"),
                   QString::number(l.IdProducto), l.Producto, QString::number(l.IdInsumo), l.Insumo, l.Medida, l.Cantidad, tipo,
                   nombreGrupo, actualiza)
        .Entero(QStringLiteral("ID"));
}

// Queues the row just written, found by its own id: a recipe may hold one ingredient twice.
void EncolarNueva(clsConnAdmin& c, long long id) {
    // The row is read back whole, because the outbox copies a row's fields in column order and
    // needs them as stored, the new ID included.
    Recordset nueva = c.Query(QStringLiteral("SELECT * FROM RZS WHERE ID = ?"), id);
    Encolar(c, nueva, QStringLiteral("A"));
}

} // namespace

DAO_Rzs::DAO_Rzs() = default;
// Only the address is kept, so the connection must outlive this object.
DAO_Rzs::DAO_Rzs(clsConnAdmin& conexion) : c_(&conexion) {}
clsConnAdmin& DAO_Rzs::c() const { return c_ ? *c_ : ConexionBD(); }

// IDPRODUCTO is text, so products come in text order: "10" sorts before "9". Within a product, ID
// gives the order in which the lines were stored.
Recordset DAO_Rzs::getAllRs() { return c().Query(QStringLiteral("SELECT * FROM RZS ORDER BY IDPRODUCTO, ID")); }

std::vector<std::array<QString, 2>> DAO_Rzs::lista_producto_compuesto(const QString& nombre) {
    using Lista = std::vector<std::array<QString, 2>>;
    Recordset rs = c().Query(QStringLiteral("SELECT INSUMO, CANTIDAD FROM RZS WHERE PRODUCTO = ? AND TIPO = 'PRODUCTO' "
                                           "ORDER BY INSUMO, ID"),
                            nombre);
    // The list starts with its empty row 0, so a product with two components answers three rows
    // and one without any answers one, never zero.
    Lista l(1);
    // QString::number keeps six significant digits: 0.125 stays "0.125", while 1234.5678 becomes
    // "1234.57".
    for (; !rs.Eof(); rs.MoveNext())
        l.push_back({rs.Texto(QStringLiteral("INSUMO")), QString::number(rs.Real(QStringLiteral("CANTIDAD")))});
    return l;
}

bool DAO_Rzs::registrar_proucto_compuesto(const QString& producto, const QString& insumo, double cantidad) {
    // No ids are written, so reads by IDPRODUCTO or IDINSUMO do not find these lines; they are
    // reached through the product and component names.
    c().Ejecutar(QStringLiteral("INSERT INTO RZS (PRODUCTO, INSUMO, CANTIDAD, TIPO) VALUES (?, ?, ?, 'PRODUCTO')"), producto,
                insumo, cantidad);
    return true;
}

bool DAO_Rzs::EliminarProductoCompuesto(const QString& producto, const QString& insumo) {
    // The lowest ID is picked first and the DELETE then names that ID, so when a component was
    // entered twice one call removes the older line and leaves the other.
    Recordset rs = c().Query(QStringLiteral("SELECT ID FROM RZS WHERE PRODUCTO = ? AND INSUMO = ? ORDER BY ID LIMIT 1"), producto,
                             insumo);
    if (rs.Eof()) return false;
    // The count of deleted rows decides the answer: if another station removed the line after the
    // SELECT, this is false.
    return c().Ejecutar(QStringLiteral("DELETE FROM RZS WHERE ID = ?"), rs.Entero(QStringLiteral("ID"))) > 0;
}

std::array<Moneda, 4> DAO_Rzs::ValorReceta(const QString& codigo) { return ValoresRecetas({codigo}).value(codigo); }

QHash<QString, std::array<Moneda, 4>> DAO_Rzs::ValoresRecetas(const QStringList& codigos) {
    QHash<QString, std::array<Moneda, 4>> valores;
    // The lambda runs once per batch and adds to the same hash, so the caller gets one result
    // however the codes were divided.
    Catalogo::PorLotesDeCodigos(c(), codigos, [&](const QStringList& lote, const QVariantList& params, const QString& marcas) {
        // The four costs of every code in one query; per kind the first row of a code counts.
        std::array<QHash<QString, Moneda>, 4> costos;
        // The code list is bound twice because the query carries the markers twice: a batch of 3
        // codes binds 6 values.
        for (Recordset rs = c().QueryLista(ConsultasCatalogo::CostosDeCodigos(marcas), params + params); !rs.Eof(); rs.MoveNext()) {
            // T counts from 1 and the array from 0. A T of 0 gives -1, which as size_t becomes a
            // huge number, so the single test against costos.size() drops values out of range on
            // both sides.
            const auto tipo = static_cast<size_t>(rs.Entero(QStringLiteral("T")) - 1);
            const QString k = rs.Texto(QStringLiteral("K"));
            if (tipo < costos.size() && !costos[tipo].contains(k)) costos[tipo].insert(k, Moneda::DesdeVariant(rs.Campo(QStringLiteral("V"))));
        }
        // Going through the batch rather than the rows gives an entry to codes that had no cost
        // row too. CostosDeVenta takes the kinds in the order T = 3, 4, 1, 2, so changing the
        // order of these arguments swaps costs without any error.
        for (const QString& codigo : lote)
            valores.insert(codigo, Catalogo::CostosDeVenta(costos[2].value(codigo), costos[3].value(codigo), costos[0].value(codigo),
                                                           costos[1].value(codigo)));
    });
    return valores;
}

void DAO_Rzs::correccionInventario(const QString& insumo) {
    // One row per line that uses the item, matched by name, as are the item's own lines read next.
    Recordset usos = c().Query(QStringLiteral("SELECT PRODUCTO FROM RZS WHERE INSUMO = ? ORDER BY ID"), insumo);
    Recordset propias = c().Query(QStringLiteral("SELECT INSUMO, MEDIDA, CANTIDAD, TIPO FROM RZS WHERE PRODUCTO = ? ORDER BY ID"), insumo);
    // With no users or no lines of its own there is nothing to copy, and no transaction is opened.
    if (ModuleRecordSet::RecordSetVacio(usos) || ModuleRecordSet::RecordSetVacio(propias)) return;
    // The copies are stored all together or not at all: two uses and three own lines make six
    // inserts under one confirmation.
    auto tx = c().Transaccion();
    // The inner cursor is rewound for each use; without MoveFirst it would stay at its end after
    // the first one and the later products would receive nothing.
    for (; !usos.Eof(); usos.MoveNext())
        for (propias.MoveFirst(); !propias.Eof(); propias.MoveNext())
            c().Ejecutar(QStringLiteral("INSERT INTO RZS (PRODUCTO, INSUMO, MEDIDA, CANTIDAD, TIPO) VALUES (?, ?, ?, ?, ?)"),
                        usos.Texto(QStringLiteral("PRODUCTO")), propias.Texto(QStringLiteral("INSUMO")),
                        propias.Texto(QStringLiteral("MEDIDA")), propias.Real(QStringLiteral("CANTIDAD")),
                        propias.Texto(QStringLiteral("TIPO")));
    tx.confirmar();
}

QString DAO_Rzs::MotivoComponente(const QString& codigoInsumo) {
    // CodigoAB is unique, so at most one row comes back. Being found in PRODUCTOS is what makes a
    // code a sale product here.
    Recordset rs = c().Query(QStringLiteral("SELECT NombreProducto FROM PRODUCTOS WHERE CodigoAB = ?"), codigoInsumo.trimmed());
    if (rs.Eof()) return {};
    return QStringLiteral("%1 es un producto de venta: una receta se arma con insumos. Registre el insumo en Inventarios, "
                          "\"Crear, Modificar o Eliminar un Insumo\", y elíjalo aquí.")
        .arg(rs.Texto(QStringLiteral("NombreProducto")));
}

void DAO_Rzs::GuardarRecetaFija(const std::vector<RegLineaReceta>& lineas) {
    // An empty list changes nothing. To clear a recipe, the caller sends one line with the
    // product's id and no item.
    if (lineas.empty()) return;
    // Every line is checked before the transaction opens, so a refused component leaves the table
    // untouched.
    for (const RegLineaReceta& l : lineas)
        if (l.IdInsumo > 0 && !l.Insumo.isEmpty())
            if (const QString motivo = MotivoComponente(QString::number(l.IdInsumo)); !motivo.isEmpty()) throw ErrorAviso(motivo);
    // The first line alone decides whose recipe is deleted, yet each line is inserted under its
    // own IdProducto, so all lines must carry the same product.
    const QString producto = QString::number(lineas.front().IdProducto);
    // The old lines go only when the new ones are all stored: a failure keeps the old recipe.
    auto tx = c().Transaccion();
    // Read before the DELETE, since afterwards there would be no row left to queue.
    Recordset viejo = c().Query(QStringLiteral("SELECT * FROM RZS WHERE IDPRODUCTO = ? AND TIPO = 'FIJO' ORDER BY ID LIMIT 1"), producto);
    Encolar(c(), viejo, QStringLiteral("E"));
    c().Ejecutar(QStringLiteral("DELETE FROM RZS WHERE IDPRODUCTO = ? AND TIPO = 'FIJO'"), producto);
    // When the first line has no item the inserts are skipped and the DELETE above is confirmed by
    // itself, which clears the recipe.
    if (lineas.front().IdInsumo > 0) {
        for (const RegLineaReceta& l : lineas) {
            if (l.Insumo.isEmpty()) continue;
            // The line's own Tipo is stored, while the DELETE matches 'FIJO' exactly: lines must
            // arrive with that type, or the next save would not replace them.
            const long long id = InsertarLinea(c(), l, l.Tipo, QStringLiteral("X"), QVariant());
            Catalogo::Auditar(c(), l.Insumo, QStringLiteral("Modificacion Receta ") + l.Producto, QStringLiteral("Rzs"), l.Cantidad);
            EncolarNueva(c(), id);
        }
    }
    tx.confirmar();
}

void DAO_Rzs::GuardarRelacionesInsumo(const std::vector<RegLineaReceta>& lineas) {
    if (lineas.empty()) return;
    auto tx = c().Transaccion();
    // The key here is the item, not the product, because one item's relations spread over several
    // products. All the lines must therefore share the first one's IdInsumo.
    c().Ejecutar(QStringLiteral("DELETE FROM RZS WHERE IDINSUMO = ? AND TIPO = 'RELACION'"), QString::number(lineas.front().IdInsumo));
    for (const RegLineaReceta& l : lineas) {
        if (l.Insumo.isEmpty()) continue;
        // The type is fixed whatever l.Tipo holds, so the DELETE of the next save is sure to find
        // these rows.
        InsertarLinea(c(), l, QStringLiteral("RELACION"), QStringLiteral("X"), QVariant());
        Catalogo::Auditar(c(), l.Insumo, QStringLiteral("Modificacion Receta ") + l.Producto, QStringLiteral("Rzs"), l.Cantidad);
    }
    tx.confirmar();
}

void DAO_Rzs::GuardarRecetaVariable(const std::vector<RegLineaReceta>& lineas) {
    if (lineas.empty()) return;
    const QString producto = QString::number(lineas.front().IdProducto);
    auto tx = c().Transaccion();
    // The pattern takes in all the choice groups at once, so a save must bring every group of the
    // product, not just the one edited.
    Recordset viejo = c().Query(QStringLiteral("SELECT * FROM RZS WHERE IDPRODUCTO = ? AND TIPO LIKE 'VARIABLE%' ORDER BY ID LIMIT 1"),
                               producto);
    Encolar(c(), viejo, QStringLiteral("E"));
    c().Ejecutar(QStringLiteral("DELETE FROM RZS WHERE TIPO LIKE 'VARIABLE%' AND IDPRODUCTO = ?"), producto);
    // Clearing depends on the first line's name here, where GuardarRecetaFija looks at its item
    // id.
    if (!lineas.front().Insumo.isEmpty()) {
        DAO_Inventar(c()).RegistrarPreparacion(producto);
        // A line without a group name takes its type as the name: one of type VARIABLE1 is stored
        // with NOMBREGRUPO VARIABLE1. The type must begin with VARIABLE for later reads and saves
        // to find the line.
        for (const RegLineaReceta& l : lineas) {
            // Lines are written without ACTUALIZA: an option blocked before is offered again.
            const long long id = InsertarLinea(c(), l, l.Tipo, QVariant(), l.NombreGrupo.isEmpty() ? l.Tipo : l.NombreGrupo);
            Catalogo::Auditar(c(), l.Insumo, QStringLiteral("Modificacion Receta Acompañamientos") + l.Producto, QStringLiteral("Rzs"),
                              l.Cantidad);
            EncolarNueva(c(), id);
        }
    }
    tx.confirmar();
}

std::vector<RegLineaReceta> DAO_Rzs::RecetaFijaConCostos(const QVariant& codigo, bool SoloLineas) {
    // The costed form joins INSUMOS, so a line whose item no longer exists there is missing from
    // it, while the bare form still lists it.
    const QString producto = Catalogo::TextoCodigo(codigo);
    // Both forms read the same line columns; the costed one takes the item's code and name as
    // the line's and adds the item's unit costs times the recipe quantity.
    Recordset rs = SoloLineas
        ? c().Query(QStringLiteral("SELECT * FROM RZS WHERE TIPO = 'FIJO' AND IDPRODUCTO = ? ORDER BY ID"), producto)
        : c().Query(QStringLiteral("SELECT R.IDPRODUCTO AS IDPRODUCTO, I.CODIGO AS IDINSUMO, I.NOMBRE AS INSUMO, "
                                   "R.MEDIDA AS MEDIDA, R.CANTIDAD AS CANTIDAD, I.COSTO AS COSTO, "
                                   "I.COSTOESTIMADO AS COSTOESTIMADO FROM RZS R INNER JOIN INSUMOS I "
                                   "ON I.CODIGO = R.IDINSUMO WHERE R.TIPO = 'FIJO' AND R.IDPRODUCTO = ? ORDER BY R.ID"),
                    producto);
    std::vector<RegLineaReceta> l;
    for (; !rs.Eof(); rs.MoveNext()) {
        // Tipo, NombreGrupo and Actualiza are not filled from the row, so a caller that saves
        // these lines again has to set Tipo itself.
        RegLineaReceta r;
        r.IdProducto = Catalogo::EnteroDeTexto(rs.Texto(QStringLiteral("IDPRODUCTO")));
        r.IdInsumo = Catalogo::EnteroDeTexto(rs.Texto(QStringLiteral("IDINSUMO")));
        r.Insumo = rs.Texto(QStringLiteral("INSUMO"));
        r.Medida = rs.Texto(QStringLiteral("MEDIDA"));
        r.Cantidad = rs.Real(QStringLiteral("CANTIDAD"));
        if (!SoloLineas) {
            // The item's cost is per unit and the line's is for the quantity used: a unit cost of
            // 1200 with a quantity of 0.25 gives 300.
            r.Costo = Moneda::DesdeVariant(rs.Campo(QStringLiteral("COSTO"))).Por(r.Cantidad);
            r.CostoEstimado = Moneda::DesdeVariant(rs.Campo(QStringLiteral("COSTOESTIMADO"))).Por(r.Cantidad);
        }
        l.push_back(r);
    }
    // A product without fixed lines answers one default element, so front() is valid; when lines
    // exist, no empty element follows them.
    if (l.empty()) l.emplace_back();
    return l;
}

std::vector<RegLineaReceta> DAO_Rzs::ListaInsumosReceta(const QString& codigo, const QString& tipo) {
    Recordset rs;
    // In this mode codigo and tipo play no part: the list is the same for any product.
    if (PrimeraConfiguracion().ModoFuncionamiento == 3) {
        // In salon mode every raw material is an option of every service.
        rs = c().Query(QStringLiteral("SELECT CODIGO AS IDINSUMO, NOMBRE, 'FIJO' AS Tip, CANTIDAD AS CANT, COSTO, COSTOESTIMADO, "
                                     "MEDIDA AS RMED, 'Unidad' AS IMED, 'ok' AS NOMBREGRUPO, 'X' AS ACTUALIZA, EMPAQUE "
                                     "FROM INSUMOS WHERE CATEGORIA = 'Materia Prima' ORDER BY CODIGO"));
    } else {
        // %1 receives the whole comparison, either the pattern for all groups or "= ?" with the
        // type bound as a value. Sorting by type first keeps each group's lines together.
        const QString sql = QStringLiteral("SELECT R.IDINSUMO AS IDINSUMO, I.NOMBRE AS NOMBRE, R.TIPO AS Tip, R.CANTIDAD AS CANT, "
                                           "I.COSTO AS COSTO, I.COSTOESTIMADO AS COSTOESTIMADO, R.MEDIDA AS RMED, "
                                           "I.MEDIDA AS IMED, R.NOMBREGRUPO AS NOMBREGRUPO, R.ACTUALIZA AS ACTUALIZA, "
                                           "I.EMPAQUE AS EMPAQUE FROM RZS R INNER JOIN INSUMOS I ON I.CODIGO = R.IDINSUMO "
                                           "WHERE R.IDPRODUCTO = ? AND R.TIPO %1 ORDER BY R.TIPO, I.NOMBRE, R.ID");
        rs = tipo.isEmpty() ? c().Query(sql.arg(QStringLiteral("LIKE 'VARIABLE%'")), codigo)
                            : c().Query(sql.arg(QStringLiteral("= ?")), codigo, tipo);
    }
    std::vector<RegLineaReceta> l;
    for (; !rs.Eof(); rs.MoveNext()) {
        RegLineaReceta r;
        r.IdInsumo = Catalogo::EnteroDeTexto(rs.Texto(QStringLiteral("IDINSUMO")));
        r.Insumo = rs.Texto(QStringLiteral("NOMBRE"));
        r.Medida = rs.Texto(QStringLiteral("RMED"));
        r.Cantidad = rs.Real(QStringLiteral("CANT"));
        // This is the item's cost per unit, not multiplied by the quantity as in
        // RecetaFijaConCostos. The row's COSTO is not copied to the line.
        r.CostoEstimado = Moneda::DesdeVariant(rs.Campo(QStringLiteral("COSTOESTIMADO")));
        r.Tipo = rs.Texto(QStringLiteral("Tip"));
        r.NombreGrupo = rs.Texto(QStringLiteral("NOMBREGRUPO"));
        r.Actualiza = rs.Texto(QStringLiteral("ACTUALIZA"));
        r.Empaque = rs.Texto(QStringLiteral("EMPAQUE"));
        l.push_back(r);
    }
    l.emplace_back();  // callers stop at the empty element after the last line
    return l;
}

std::vector<RegRecetaVariable> DAO_Rzs::ProductosConRecetaVariable() {
    // Ordered by product, so that every product's groups arrive together and fill one slot.
    Recordset rs = c().Query(QStringLiteral("SELECT IDPRODUCTO, TIPO FROM RZS WHERE TIPO LIKE 'VARIABLE%' "
                                           "GROUP BY IDPRODUCTO, TIPO ORDER BY IDPRODUCTO, TIPO"));
    if (ModuleRecordSet::RecordSetVacio(rs)) return {RegRecetaVariable{}};
    // Sized for the worst case, one product per row, plus the empty slot 0. Rows (101, VARIABLE1),
    // (101, VARIABLE2), (205, VARIABLE1) give four slots: 101 in slot 1 with two types, 205 in
    // slot 2, and slot 3 left empty.
    std::vector<RegRecetaVariable> huecos(static_cast<size_t>(rs.RecordCount()) + 1);
    size_t slot = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString producto = rs.Texto(QStringLiteral("IDPRODUCTO"));
        // Lines without a product id are passed over, so an empty IdProducto marks only slot 0 and
        // the unused slots at the end.
        if (producto.isEmpty()) continue;
        // The test for slot 0 moves the first product on to slot 1. The slot advances at most once
        // per row, so it cannot pass the size reserved above.
        if (slot == 0 || huecos[slot].IdProducto.compare(producto, Qt::CaseInsensitive) != 0) huecos[++slot].IdProducto = producto;
        huecos[slot].Tipos << rs.Texto(QStringLiteral("TIPO"));
    }
    return huecos;
}
