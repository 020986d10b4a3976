// The closing summary of closed days, block by block, as the closing reports print it.
#include "DAO_Rvent.h"

#include "base/EstadoCompartido.h"
#include "base/ModuleUtilidades.h"
#include "base/clsConnAdmin.h"
#include "base/MediosPago.h"
#include "base/ConceptosFila.h"
#include "base/PagosTercerosRvent.h"

#include <algorithm>

namespace {
// Assembles the printed closing summary by running grouped queries over Rvent for an inclusive
// span of dates. DatosCierre turns its two date texts into one Rango, and the helpers Bloque,
// Impuestos and Saldo each read one block and give back lines tagged with a block index. The lines
// gather in a single vector in the order the queries run, and a final sort by index puts them in
// reading order. Settings from Estado() choose the optional blocks, while courtesies, balances,
// discounts, taxes received and cash movements are queried every time. Nothing here writes to the
// table.
struct Rango {
    QDate desde, hasta;
};

// Rows of one block: grouped by name (and by concept when `porConcepto`), each sum as asked.
std::vector<RegFilaCierre> Bloque(clsConnAdmin& c, const Rango& r, int indice, const QString& condicion, const QVariantList& valores,
                                  const QString& sumaValor = QStringLiteral("SUM(COALESCE(VALOR, 0))"), bool porConcepto = false) {
    // Without `porConcepto` the rows of a name collapse into one line and MIN(CONCEPTO) picks a
    // concept for it. A condition that lets several concepts through must therefore ask for
    // `porConcepto` or overwrite the concept afterwards, as blocks 0 and 8 do.
    const QString grupo = porConcepto ? QStringLiteral("NOMBREPRODUCTO, CONCEPTO") : QStringLiteral("NOMBREPRODUCTO");
    // Condition and sum are pasted into the SQL text, so they must be fixed text from the code,
    // with data going through `valores`. The two dates are bound first, so the placeholders of the
    // condition follow them, and `sumaValor`, which stands before them in the statement, can hold
    // none.
    auto rs = c.QueryLista(QStringLiteral("SELECT NOMBREPRODUCTO, %1 AS CONCEPTO, SUM(COALESCE(CANTIDAD, 0)) AS CANT, %2 AS VAL FROM Rvent "
                                          "WHERE FECHA >= ? AND FECHA <= ? AND (%3) GROUP BY %4")
                               .arg(porConcepto ? QStringLiteral("CONCEPTO") : QStringLiteral("MIN(CONCEPTO)"), sumaValor, condicion, grupo),
                           QVariantList{r.desde, r.hasta} + valores);
    std::vector<RegFilaCierre> filas;
    for (; !rs.Eof(); rs.MoveNext()) {
        RegFilaCierre f;
        f.NombreProducto = rs.Texto(QStringLiteral("NOMBREPRODUCTO"));
        f.Concepto = rs.Texto(QStringLiteral("CONCEPTO"));
        f.Cantidad = rs.Real(QStringLiteral("CANT"));
        f.Valor = Moneda::DesdeVariant(rs.Campo(QStringLiteral("VAL")));
        f.Indice = indice;
        filas.push_back(std::move(f));
    }
    return filas;
}

// Tax and discount rows of the categories or the preparation areas: the name of the row is the
// category (or area) and becomes its concept; the first column carries the tax kind.
void Impuestos(clsConnAdmin& c, const Rango& r, int indice, const QString& prefijo, const QString& separador,
               std::vector<RegFilaCierre>& salida) {
    // Both sides of the LIKE are upper case, so the case in which the concept was stored does not
    // matter.
    auto rs = c.Query(QStringLiteral("SELECT CONCEPTO, NOMBREPRODUCTO, SUM(COALESCE(SUBTOTAL, 0)) AS BASE, SUM(COALESCE(VALOR, 0)) AS VAL, "
                                     "SUM(COALESCE(CANTIDAD, 0)) AS CANT FROM Rvent WHERE FECHA >= ? AND FECHA <= ? "
                                     "AND UPPER(CONCEPTO) LIKE ? GROUP BY CONCEPTO, NOMBREPRODUCTO"),
                      r.desde, r.hasta, prefijo.toUpper() + u'%');
    for (; !rs.Eof(); rs.MoveNext()) {
        // What follows the prefix is the tax kind, with any leading blank kept: "Impuesto por
        // Categoria X" leaves " X", and with an empty separator the line reads "-BASE X".
        const QString impuesto = rs.Texto(QStringLiteral("CONCEPTO")).mid(prefijo.size());
        const QString categoria = rs.Texto(QStringLiteral("NOMBREPRODUCTO"));
        const double cantidad = rs.Real(QStringLiteral("CANT"));
        // Each group gives two lines with the same quantity, the base from SUBTOTAL and the tax
        // from VALOR. With the category as concept, the final sort keeps both under it, bases
        // before values.
        salida.push_back({QStringLiteral("-BASE") + separador + impuesto, cantidad, categoria,
                          Moneda::DesdeVariant(rs.Campo(QStringLiteral("BASE"))), indice});
        salida.push_back({QStringLiteral("-VALOR") + separador + impuesto, cantidad, categoria,
                          Moneda::DesdeVariant(rs.Campo(QStringLiteral("VAL"))), indice});
    }
}

// The balance a report over days opens or closes with: the first closing's opening of its
// first date, the last closing's balance of its last date. A day closed in two parts keeps one
// row per closing; the report covers them all, so it shows one of each, not the shifts' own.
void Saldo(clsConnAdmin& c, const QDate& fecha, const QString& fila, const QString& nombre, int indice, bool primera,
           std::vector<RegFilaCierre>& salida) {
    // ID stands for the order of the closings within the date: ascending finds the first one,
    // descending the last.
    auto rs = c.Query(QStringLiteral("SELECT VALOR FROM Rvent WHERE FECHA = ? AND NOMBREPRODUCTO = ? ORDER BY ID %1 LIMIT 1")
                          .arg(primera ? QStringLiteral("ASC") : QStringLiteral("DESC")),
                      fecha, fila);
    // A date without such a row adds no line at all, rather than a balance of 0.
    if (!rs.Eof()) salida.push_back({nombre, 1, medios::kEfectivo, Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR"))), indice});
}

void Agregar(std::vector<RegFilaCierre>& salida, std::vector<RegFilaCierre> filas) {
    salida.insert(salida.end(), std::make_move_iterator(filas.begin()), std::make_move_iterator(filas.end()));
}
} // namespace

QDate DAO_Rvent::UltimaFechaCerrada(const QDate& hasta) {
    auto rs = c_.Query(QStringLiteral("SELECT MAX(FECHA) AS F FROM Rvent WHERE FECHA <= ?"), hasta);
    // MAX without GROUP BY gives one row even when nothing matches, so it is the Null that tells
    // an empty history.
    return rs.Eof() || rs.EsNulo(QStringLiteral("F")) ? QDate() : rs.Fecha(QStringLiteral("F"));
}

std::vector<RegFilaCierre> DAO_Rvent::DatosCierre(QString& fecha, QString& fecha2, bool ventasYMedios) {
    // Filled in before the conversion, so that both texts go through the same one and a single day
    // becomes a range from that day to itself.
    if (fecha2.isEmpty() || fecha2 == fecha) fecha2 = fecha;
    fecha = ModuleUtilidades::FechaSQL(fecha);
    fecha2 = ModuleUtilidades::FechaSQL(fecha2);
    const Rango r{ModuleUtilidades::LeerFecha(fecha), ModuleUtilidades::LeerFecha(fecha2)};
    std::vector<RegFilaCierre> s;
    // An unreadable date ends in an empty summary before any query runs; the caller's texts have
    // been rewritten by then.
    if (!r.desde.isValid() || !r.hasta.isValid()) return s;
    const auto& e = Estado();
    const QString efectivo = medios::kEfectivo;

    // Courtesies: every row of no value that names an item.
    for (auto f : Bloque(c_, r, 0, QStringLiteral("COALESCE(VALOR, 0) = 0 AND COALESCE(CODIGO, '') <> ''"), {})) {
        // The condition accepts any concept, so the one the query returns says nothing and a fixed
        // heading replaces it.
        f.Concepto = QStringLiteral("Cortesias");
        f.Valor = Moneda();
        s.push_back(std::move(f));
    }
    if (e.ImprimirConsolidadoCierreProductos)
        Agregar(s, Bloque(c_, r, 1, QStringLiteral("CONCEPTO = ? AND NOMBREPRODUCTO <> ?"), {conceptos::kVentas, efectivo}));
    if (e.ImprimirConsolidadoCierreMesa || ventasYMedios)
        Agregar(s, Bloque(c_, r, 2, QStringLiteral("CONCEPTO = ?"), {conceptos::kClasificacionVentas}));
    // Categories and preparation areas: their sales, or their taxes and discounts.
    const auto porGrupo = [&](int indice, bool impuestos, bool descuentos, const QString& ventas, const QString& prefijo,
                              const QString& separador, const QString& descuento) {
        // Taxes and discounts take the place of the sales: as soon as one of the two is asked for,
        // the sales lines of the group are left out.
        if (!impuestos && !descuentos) {
            Agregar(s, Bloque(c_, r, indice, QStringLiteral("CONCEPTO = ?"), {ventas}));
            return;
        }
        if (impuestos) Impuestos(c_, r, indice, prefijo, separador, s);
        if (descuentos)
            for (auto f : Bloque(c_, r, indice, QStringLiteral("CONCEPTO = ?"), {descuento})) {
                // Name and concept trade places so that the discount falls under its category or
                // area, next to the tax lines; "-BASE" and "-VALOR" sort ahead of "Descuento".
                f.Concepto = f.NombreProducto;
                f.NombreProducto = QStringLiteral("Descuento");
                s.push_back(std::move(f));
            }
    };
    if (e.ImprimirConsolidadoCierreCategorias)
        porGrupo(3, e.ImprimirConsolidadoCierreCategoriasImpuestos, e.ImprimirConsolidadoCierreCategoriasDescuentos,
                 QStringLiteral("Ventas por Categoria"), QStringLiteral("Impuesto por Categoria"), QString(),
                 QStringLiteral("Descuento por Categoria"));
    if (e.ImprimirConsolidadoCierreNegocio)
        porGrupo(4, e.ImprimirConsolidadoCierreNegocioImpuestos, e.ImprimirConsolidadoCierreNegocioDescuentos,
                 QStringLiteral("Ventas por Area de Preparacion"), QStringLiteral("Impuestos por Area"), QStringLiteral(" "),
                 QStringLiteral("Descuento por Area"));
    if (e.ImprimirConsolidadoCierreCompras)
        Agregar(s, Bloque(c_, r, 5,
                          QStringLiteral("CONCEPTO = ? AND UPPER(NOMBREPRODUCTO) NOT LIKE ? AND NOMBREPRODUCTO <> ? AND COALESCE(CODIGO, '') <> ''"),
                          {conceptos::kComprasGastos, QStringLiteral("COMPRASGASTOS%"), conceptos::kDescuentosVentas}));
    // Shares index 5 with the purchases above; the concept, second key of the sort, keeps the two
    // lists apart when both are on.
    if (e.ImprimirConsolidadoComprasProveedores)
        Agregar(s, Bloque(c_, r, 5, QStringLiteral("CONCEPTO = ?"), {QStringLiteral("Egresos Terceros")}));
    if (e.ImprimirConsolidadoCierreTerceros)
        for (auto f : Bloque(c_, r, 8, conceptos::CondicionPagosTerceros(false), conceptos::ValoresPagosTerceros())) {
            f.Concepto = QStringLiteral("Movimiento Terceros");
            s.push_back(std::move(f));
        }
    // ABS works on each row before the sum, so 100 and -30 add up to 130, not 70. Grouping by
    // concept keeps sales, tips and deliveries paid by the same means on separate lines.
    if (e.ImprimirConsolidadoCierreMedios || ventasYMedios)
        Agregar(s, Bloque(c_, r, 9, QStringLiteral("CONCEPTO IN (?, ?, ?)"),
                          {conceptos::kRecibidoVentas, conceptos::kRecibidoPropinas, conceptos::kRecibidoDomicilio},
                          QStringLiteral("SUM(ABS(COALESCE(VALOR, 0)))"), true));
    // What customers paid in before being served, by kind; a deposit later applied to an
    // invoice (negative) is the invoice's payment by the reservations means, listed above.
    if (e.ImprimirConsolidadoCierreMedios || ventasYMedios)
        Agregar(s, Bloque(c_, r, 9, QStringLiteral("CONCEPTO = ? AND VALOR > 0"), {conceptos::kAbonosClientes},
                          QStringLiteral("SUM(COALESCE(VALOR, 0))"), true));
    if (e.ImprimirConsolidadoCierreTraslados)
        Agregar(s, Bloque(c_, r, 6, QStringLiteral("CONCEPTO = ? AND NOMBREPRODUCTO <> ?"), {conceptos::kTrasladoEfectivo, efectivo}));

    Saldo(c_, r.desde, QStringLiteral("Saldo Inicial"), QStringLiteral("Saldo Inicial"), 12, true, s);
    for (auto f : Bloque(c_, r, 7, QStringLiteral("CONCEPTO = ? AND NOMBREPRODUCTO <> CONCEPTO"), {conceptos::kDescuentosVentas})) {
        // The renaming comes after the grouping, so cheque amounts are not added to a card line
        // already there; they stay a line of their own.
        if (f.NombreProducto == medios::kCheque) f.NombreProducto = medios::kTarjeta;
        s.push_back(std::move(f));
    }
    Agregar(s, Bloque(c_, r, 10, QStringLiteral("CONCEPTO = ?"), {QStringLiteral("Impuestos Recibidos")}));
    // The balance names are excluded because Saldo supplies them as blocks 12 and 13; summed here,
    // the balances of several days would be added together.
    for (auto f : Bloque(c_, r, 11, QStringLiteral("CONCEPTO IN (?, ?) AND NOMBREPRODUCTO NOT IN (?, ?)"),
                         {efectivo, QStringLiteral("Ocupacion"), QStringLiteral("Saldo Inicial"), QStringLiteral("Nuevo Saldo")},
                         QStringLiteral("SUM(COALESCE(VALOR, 0))"), true)) {
        f.Concepto = efectivo;
        s.push_back(std::move(f));
    }
    Saldo(c_, r.hasta, QStringLiteral("Nuevo Saldo"), QStringLiteral("Saldo al Cierre"), 13, false, s);

    // By block and concept; within one, by name, so that both engines give one order.
    std::stable_sort(s.begin(), s.end(), [](const RegFilaCierre& a, const RegFilaCierre& b) {
        // The queries carry no ORDER BY and blocks are not appended by number (6 comes after 9,
        // and 7 after 12), so this comparison alone sets the order of the report.
        if (a.Indice != b.Indice) return a.Indice < b.Indice;
        if (a.Concepto != b.Concepto) return a.Concepto < b.Concepto;
        return a.NombreProducto < b.NombreProducto;
    });
    return s;
}
