// What the pre-bill view of an open account shows: its rows, total and print count, for the
// screen to put into its grid and print button (the data class never touches a widget).
#pragma once
#include "base/Moneda.h"

#include <QStringList>
#include <vector>

struct RegPreFacturaPantalla {
    // The grid's eight columns: product, quantity, value (or nick), hour, nick, line id, tax kind, tax.
    static QStringList Encabezados() {
        return {QStringLiteral("Producto"), QStringLiteral("Cant"), QStringLiteral("Valor"), QStringLiteral("Hora"),
                {}, {}, {}, {}};
    }
    static std::vector<int> AnchosTwips() { return {2500, 300, 900, 500, 1000, 1000, 1000, 1000}; }
    std::vector<QStringList> Filas;
    // Index of the discount row in Filas (-1 when none): the screen colours it.
    int FilaDescuento = -1;
    // The account's whole total before any discount.
    Moneda Total;
    // The print count of the account (0 when never printed) and the print button's caption.
    int Impresiones = 0;
    QString TituloBoton() const {
        return Impresiones > 0 ? QString::number(Impresiones) + QStringLiteral(" Impresion") : QStringLiteral("Imprimir");
    }
    // False when the account has no open row: the screen leaves its button as it was.
    bool HabilitarBoton = false;
    // Lines of negative value: each a balance difference the screen warns about, once the rows
    // are read.
    int LineasNegativas = 0;
    QStringList Avisos() const {
        QStringList a;
        for (int i = 0; i < LineasNegativas; ++i) a << QStringLiteral("ojo esta mesa presenta una diferencia de balance  Avise Urgente ");
        return a;
    }
};
