// What the tablets' web server may hand the station: the order rows it queues in the outbox and
// the lines and deletion marks it writes straight into Comandas. That server is software
// outside the system, so nothing it writes is taken on trust: a row stands only when the order
// screens would have written it (a whole account, a known product, waiter and side dish,
// figures within the capture bounds), and a mark only on a line still to pay.
#pragma once
#include "base/Moneda.h"

#include <QString>
#include <QVariant>

class clsConnAdmin;

namespace ReglasTableta {

// A table, counter or delivery account written as the stations write it ("5", never "05" or
// "+5", which would open an account beside table 5 that no button shows), or a waiting list
// "EsperaN".
bool CuentaValida(const QString& id);
// The smallest quantity a line may carry: below it the line's value rounds to nothing.
inline constexpr double kCantidadMinima = 0.001;
// "" when `v` is a quantity a line may carry (a number, at least kCantidadMinima, within
// "Cantidad Maxima"), with it in `q`; else the reason.
QString ProblemaCantidad(const QVariant& v, double* q = nullptr);
// "" when `v` is an amount a line may carry (a number, not below 0, within "Valor Maximo"), with
// it in `m`; else the reason, naming the figure `campo`.
QString ProblemaMonto(const QString& campo, const QVariant& v, Moneda* m = nullptr);
// "" when a waiter of that name is registered (case and blanks aside), with the name as
// registered in `registrado`; else the reason.
QString ProblemaMesero(clsConnAdmin& c, const QString& nombre, QString* registrado = nullptr);
// "" when `insumo` is one of the side dishes the product `producto` offers (a variable item of
// its recipe, as the order screens list them); else the reason.
QString ProblemaAcompanamiento(clsConnAdmin& c, const QString& producto, const QString& insumo);
// The reason the stored line (a row of Comandas the tablets' server wrote with its ticket
// flag) cannot stand as an order line, "" when it can: a pending sale line of the working day
// and of a valid account, a registered product, a positive quantity and figures in whole pesos
// within the bounds, a known waiter (his registered name in `mesero`) and known side dishes.
QString ProblemaLinea(clsConnAdmin& c, qint64 idComanda, QString* mesero = nullptr);

// "" when the stored figure `v` of the column `campo` can be read at all: a number (empty
// reads as 0) that money holds within "Valor Maximo", or for a quantity within "Cantidad
// Maxima", either sign. Else the reason. A row another program wrote beyond that makes every
// sum of the day that counts it fail.
QString ProblemaCifraGuardada(const QString& campo, const QVariant& v, bool cantidad);

} // namespace ReglasTableta
