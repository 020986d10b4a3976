// Helpers shared by the catalogue's data classes: the code layout, the classification node
// of a code, whole numbers read from text, and the refusal of a full classification group.
#pragma once
#include "base/ContadorCambios.h"
#include "base/ErrorAviso.h"
#include "base/Moneda.h"
#include "base/clsConnAdmin.h"
#include "platform/ErrorBD.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>

namespace Catalogo {

// Length of the classification prefix of item and product codes (4 until configured).
int DigitosClasificacion();
// Digits of the item number behind the prefix (4 until configured).
int DigitosCodigo();

// The classification node (table PuAb) of a code: the node whose code, as a number, equals
// the first DigitosClasificacion characters of the code as a number. "Codigo | Nombre", or ""
// when there is none.
QString CodigoPadre(clsConnAdmin& c, const QString& codigo);
// True when a code is a product or item code at all: digits only, at least as many as the
// classification prefix. Whether its prefix names a node is another matter (CodigoPadre).
bool CodigoBienFormado(const QString& codigo);

// The text of a code given as a number or as text.
QString TextoCodigo(const QVariant& codigo);

// The tax contained in a tax-inclusive price at a rate in percent.
Moneda ImpuestoContenido(Moneda precio, double tasa);
// The tax a product sells with: the configured row's rate on the price, whatever the regime, so
// that an invoice never drops a configured tax without a word. Under "Comun" a row without a
// rate leaves the product's own stored amount; under any other regime it leaves none.
struct ImpuestoVenta {
    QString nombre;
    Moneda valor;
};
ImpuestoVenta ImpuestoDeVenta(const QString& nombreFila, const QString& tasaFila, Moneda precio, Moneda propio, bool comun);
// The taxable base of a sold line: the base it keeps (BIMP), which a discount lowered while the
// value stays as sold; a line without one, its value less its tax. The invoice lists of the
// open day and of the history read it here, so both show one base.
Moneda BaseLineaVenta(const QVariant& base, Moneda valor, Moneda impuesto);
// The price of the working day's weekday, or the unit price when that day has none.
Moneda PrecioDelDia(const std::array<Moneda, 9>& precios, Moneda precioUnidad);

// The catalogue's change counter. Every writer of what the order screens sell from (products,
// their blocks, prices and taxes, the classification) bumps it inside its own transaction, so a
// change made by any station or road is seen by the others at their next cheap read of it.
inline constexpr ContadorCambios kContadorCatalogo{"VERSIONCATALOGO"};
void CambioCatalogo(clsConnAdmin& c);
long long VersionCatalogo(clsConnAdmin& c);

// Calls `leer` once for each batch of up to 500 of `codigos` (codes, or any texts of a case-blind
// column, such as names), in their order, with the batch, the values to bind and the list they
// fill, for `IN (marcas)`: a read of many codes at once
// stays far below either engine's limit of parameters per statement. On a file the list is a
// marker per code ("?, ?, ?"); on a server it is the batch as one array of case-blind texts,
// as the planner weighs a list of markers one code at a time against the column's commonest
// values (each a case-blind comparison), some 18 ms for 350 codes of recipe lines.
void PorLotesDeCodigos(clsConnAdmin& c, const QStringList& codigos,
                       const std::function<void(const QStringList& lote, const QVariantList& valores, const QString& marcas)>& leer);
// The costs a sale of a code carries, {newest, average, 0, 0}: its fixed recipe's, and where
// the recipe gives none (no recipe, or one that costs nothing), what its own purchases cost.
std::array<Moneda, 4> CostosDeVenta(Moneda finalReceta, Moneda finalCompras, Moneda promedioReceta, Moneda promedioCompras);

// The refusal of a new code in a classification group that has none left; the writer throws it
// and the action's error boundary tells the user once everything is rolled back.
ErrorAviso GrupoLleno(qint64 prefijo);

// A whole number written as text; 0 when the text is not one.
qint64 EnteroDeTexto(const QString& texto);
// True when the text holds only decimal digits (and at least one).
bool SoloDigitos(const QString& texto);

} // namespace Catalogo
