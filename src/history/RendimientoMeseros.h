// What the waiter performance report reads of the closed days (CONGEN): sales per waiter and
// day of a month, units per product and waiter, and each waiter's share of the tips.
#pragma once
#include "base/Moneda.h"
#include "platform/Recordset.h"

#include <QDate>
#include <QString>
#include <vector>

class clsConnAdmin;

// One waiter's tips of a period.
struct RegPropinaMesero {
    QString Mesero;
    Moneda Valor;
};

class ConsultasMeseros {
public:
    ConsultasMeseros();
    explicit ConsultasMeseros(clsConnAdmin& conexion);

    // One row per waiter with sales in that month (MESERO, TOTAL, then one column per day with
    // sales captioned "01".."31"); amounts are exact numbers, blank where the waiter sold
    // nothing that day. A month outside 1..12 throws std::out_of_range.
    plataforma::Recordset VentasMeseroMes(int mes, int anio);
    // Units per product (NOMBREPRODUCTO, TOTAL) and one column per waiter name, over the
    // closed days from `desde` to `hasta`; with an area only products of that preparation area.
    plataforma::Recordset ventasProductoMesero(const QDate& desde, const QDate& hasta, const QString& area);
    // The tip of every invoice of the period shared among the waiters who sold on it, in
    // proportion to their sales on it (lines of the category "BOLOS" and lines whose code is no
    // product left out); one element per waiter by name. An invoice whose counted sales add up
    // to 0 shares nothing. Tips are stored with their sign reversed, so the amounts come out
    // negative. Empty when the period has no shared tip.
    std::vector<RegPropinaMesero> getPropinasMeseros(const QDate& desde, const QDate& hasta);

private:
    clsConnAdmin& c_;
};
