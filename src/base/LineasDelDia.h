// The open day's order lines as the final closing's summaries read them: one read serves the
// invoices' classification, the sales per hour and table, the guests and the areas and
// categories, each of which used to read the day table again.
#pragma once
#include <QDate>
#include <QVariant>
#include <vector>

class clsConnAdmin;

struct LineaDelDia {
    long long idComanda = 0;
    long long idFactura = 0;
    // As stored: the groupings key on these values as the database gives them.
    QVariant idMesa, hora, valor, bimp, impvr, impx, negocio;
    QString mesa;        // the account as text
    QVariant categoria;  // the category of the product its code names; null when none does
    double cantidad = 0;
    QString detalle2;
    // Decided by the database, as the readers' own conditions compared them there (letter case
    // on a server included).
    bool venta = false;        // a sale line
    bool ventaDelDia = false;  // a sale dated the working date
    bool facturada = false;    // a sale of a paid invoice (its number not 0)
    bool conProducto = false;  // its code names a product of the catalogue
    bool conBase = false;      // it carries a tax base
};

// Every line of the day table, the control row included, in the order they were written.
std::vector<LineaDelDia> LeerLineasDelDia(clsConnAdmin& c, const QDate& fecha);
