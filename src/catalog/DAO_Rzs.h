// The recipes (table RZS): fixed lines consumed with every unit sold, choice groups offered as
// accompaniments, related products of an item and the older name-keyed composite lines.
// Saving a kind of line replaces the product's lines of that kind in one transaction.
#pragma once
#include "RegistrosCatalogo.h"

#include "platform/Recordset.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

class clsConnAdmin;

class DAO_Rzs {
public:
    DAO_Rzs();
    explicit DAO_Rzs(clsConnAdmin& conexion);

    plataforma::Recordset getAllRs();
    // Name-keyed composite lines. A database error reaches the caller: no failure reads as an
    // empty list or a line that was not there.
    // Row 0 empty, then (component, quantity as text) of the product's "PRODUCTO" lines.
    std::vector<std::array<QString, 2>> lista_producto_compuesto(const QString& nombre);
    bool registrar_proucto_compuesto(const QString& producto, const QString& insumo, double cantidad);
    // Deletes the first line of that component; false when the product has none.
    bool EliminarProductoCompuesto(const QString& producto, const QString& insumo);
    // Final cost, average cost, 0, 0 of one unit: from the recipe, else from the item's purchases.
    std::array<Moneda, 4> ValorReceta(const QString& codigo);
    // The same for many codes at once: a few set queries however many codes are asked, so a
    // closing costs the day's products without reading the purchase history once per product.
    // A code with no cost gets four zeros.
    QHash<QString, std::array<Moneda, 4>> ValoresRecetas(const QStringList& codigos);
    // Copies the item's own recipe lines into every product that uses it.
    void correccionInventario(const QString& insumo);
    // Replace the product's fixed lines, the item's related products, the product's choice
    // groups. The product (item) is that of the first line; a first line without an item
    // clears them. A failure keeps the old lines.
    // A sale product is refused as a line.
    void GuardarRecetaFija(const std::vector<RegLineaReceta>& lineas);
    // Why the item may not be a line of a fixed recipe ("" when it may): a recipe is made of
    // stock items, never of what is sold (a sale product's stock moves with its own sales).
    QString MotivoComponente(const QString& codigoInsumo);
    void GuardarRelacionesInsumo(const std::vector<RegLineaReceta>& lineas);
    void GuardarRecetaVariable(const std::vector<RegLineaReceta>& lineas);
    // The product's fixed lines: bare, or (SoloLineas false) with the items' names and line costs.
    std::vector<RegLineaReceta> RecetaFijaConCostos(const QVariant& codigo, bool SoloLineas);
    // Lines for the editors and the options dialog; one empty element after the last line.
    std::vector<RegLineaReceta> ListaInsumosReceta(const QString& codigo, const QString& tipo);
    // Slot 0 empty, then one slot per product with the types of its choice groups.
    std::vector<RegRecetaVariable> ProductosConRecetaVariable();

private:
    // The connection given, else the station's as it is when a member runs.
    clsConnAdmin& c() const;
    clsConnAdmin* c_ = nullptr;
};
