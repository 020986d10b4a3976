// What the product editor may store for a product's tax and category, without its widgets:
// which tax kind asks for a typed amount, what a chosen kind stores, and when a choice is none.
#pragma once
#include "base/Moneda.h"
#include "platform/Recordset.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace reglas_producto {

// The text the editor's lists show before anything is chosen; never a value of its own.
inline const QString kSeleccione = QStringLiteral("Seleccione Uno");

// One tax kind of the taxes table as the editor lists it.
struct TipoImpuesto {
    int clase = 0;  // the kind a product stores: the row's slot ("Impuesto3" is 3)
    QString nombre;
    double tasa = 0;  // per cent
};

// The kinds of the taxes table's rows (NOMBRE, DESCRIPCION, VR), in their order, "Ninguno"
// left out: it is no kind a product may choose.
std::vector<TipoImpuesto> TiposImpuesto(plataforma::Recordset rs);

// A kind without a rate asks for the amount a product pays (a fixed consumption tax), unless it
// is the exempt kind: an exempt product pays nothing.
bool PideValor(const TipoImpuesto& t);

struct ImpuestoProducto {
    int clase = 0;
    Moneda valor;  // the fixed amount; 0 for a kind with a rate or the exempt kind
};
// What a product stores for the kind at `indice` of `tipos` and the amount typed. Nothing is
// chosen (or the index is no kind) gives no value: a product never sells with a tax nobody chose.
// The typed amount counts only for a kind that asks for it; there it must read by the one bound
// rule and not pass the product's price, else ErrorAviso naming the box.
std::optional<ImpuestoProducto> ImpuestoElegido(const std::vector<TipoImpuesto>& tipos, int indice, const QString& valorTecleado,
                                                Moneda precio);
// The name the fixed tax amount's refusals give.
inline const QString kCampoValorImpuesto = QStringLiteral("Valor Impuesto");

// The stored spelling a category or preparation area is kept under: the one of `guardados` it
// matches without regard to case or repeated blanks ("lacteos " is "LACTEOS"), so one name never
// becomes two on the order screens or misses its ticket printer; a name none matches is kept as
// the editor writes a new one, trimmed and in capitals.
QString NombreGuardado(const QString& texto, const QStringList& guardados);
// The entry of `lista` that `texto` names by that comparison, or "" when none does.
QString Coincidente(const QString& texto, const QStringList& lista);

// True when `texto` names a choice: not empty and not the placeholder, in any case.
bool Elegido(const QString& texto);

} // namespace reglas_producto
