// The open day's tally per product and concept.
#include "DAO_Totales.h"

#include "base/ConexionEstacion.h"
#include "base/Moneda.h"
#include "base/ModuleUtilidades.h"
#include "base/clsConnAdmin.h"
#include "GruposRvent.h"
#include <QStringList>
#include <QString>

namespace {

// "###,###,###,###": whole pesos grouped by thousands; zero shows no digit at all.
QString Cifra(Moneda m) {
    // Rounding comes before the zero test, so an amount such as 0.40 also gives an empty cell.
    const Moneda entero = m.PesosPar();
    return entero.EsCero() ? QString() : FormatoMoneda(entero, 0);
}

// Fifteen significant digits hide the binary residue of summed doubles: 0.1 + 0.2 shows as 0.3.
QString Cantidad(double q) { return QString::number(q, 'g', 15); }

// Sums stay unrounded and only Cifra rounds, so a totals line can differ from the sum of the
// product lines shown above it.
struct Suma {
    double cantidad = 0;
    Moneda valor;
    void Agregar(double q, Moneda v) {
        cantidad += q;
        valor += v;
    }
};

} // namespace

DAO_Totales::DAO_Totales() : c_(ConexionBD()) {}
DAO_Totales::DAO_Totales(clsConnAdmin& conexion) : c_(conexion) {}

void DAO_Totales::Totales(QString& fecha, ReceptorTotales& grilla) {
    fecha = ModuleUtilidades::FechaSQL(fecha);
    // Groups are found by comparing each row with the one before, so rows of one concept and
    // product must arrive together.
    auto rs = c_.Query(QStringLiteral("SELECT CONCEPTO, NOMBREPRODUCTO, CANTIDAD, VALOR FROM Comandas "
                                      "ORDER BY CONCEPTO DESC, NOMBREPRODUCTO DESC, IDCOMANDA"));
    grilla.ColWidth(0, 2500);
    grilla.ColWidth(1, 600);
    grilla.ColWidth(2, 1500);
    grilla.ColWidth(3, 1500);

    // Tells "no group yet" from a group whose concept is an empty text.
    bool abierto = false;
    QString concepto, producto;
    Suma sumaConcepto, sumaProducto;
    // Captures by reference: it must run before producto, concepto or the sums take the new row's
    // data.
    const auto cerrarProducto = [&] {
        grilla.AddItem(QStringList{producto, Cantidad(sumaProducto.cantidad), Cifra(sumaProducto.valor), concepto}.join(u'\t'));
    };
    // The concept's last product is still pending here, and its line has to precede the totals.
    const auto cerrarConcepto = [&] {
        cerrarProducto();
        grilla.AddItem(QStringList{QStringLiteral("Totales ") + concepto, Cantidad(sumaConcepto.cantidad), Cifra(sumaConcepto.valor),
                                   concepto}
                           .join(u'\t'));
    };
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString c = rs.Texto(QStringLiteral("CONCEPTO")), p = rs.Texto(QStringLiteral("NOMBREPRODUCTO"));
        // "*" marks rows that are no part of the day's figures; they must not cut a group short.
        if (c == QLatin1String("*")) continue;
        const double q = rs.Real(QStringLiteral("CANTIDAD"));
        const Moneda v = Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
        // Within one concept, B 2, B 1, A 4 gives the lines B 3 and A 4, then a total of 7.
        if (abierto && c == concepto) {
            sumaConcepto.Agregar(q, v);
            if (p != producto) {
                cerrarProducto();
                producto = p;
                sumaProducto = {};
            }
            sumaProducto.Agregar(q, v);
            continue;
        }
        if (abierto) cerrarConcepto();
        abierto = true;
        concepto = c;
        producto = p;
        sumaConcepto = {};
        sumaProducto = {};
        sumaConcepto.Agregar(q, v);
        sumaProducto.Agregar(q, v);
    }
    // The last concept is closed too: its lines would otherwise be lost.
    if (abierto) cerrarConcepto();
}
