// Invoice listings: the paid invoices of the open day or of closed days with their discounts,
// and a closed day's invoices in print columns or at fixed positions.
#include "ReportesImpresos.h"
#include "imprimir.h"

#include "base/EstadoCompartido.h"
#include "history/Dao_ConGen.h"
#include "history/TurnoCierre.h"
#include "orders/DAO_Comandas.h"
#include "session/clsUsuario.h"

using namespace reportes;

namespace {
const QString kReglaRelaciones = QString(35, u'=');
const QString kBlancoRelaciones = QStringLiteral(" ");

// One invoice of a listing, whatever its source: the open orders hold numbers, the history
// holds them as text.
struct FilaListado {
    QString texto;  // the number as its source holds it, ready to print
    double numero = 0;
    Moneda base, impuesto, total;
    // Grouping key when agrupa is set: a change of value from one row to the next closes one
    // channel and opens another.
    QString mesa;
};

// Text that does not parse counts as 0 instead of failing: " 120 " gives 120, "A12" gives 0. The
// result places an invoice in the run of numbers; what gets printed is still the original text.
double Numero(const QString& t) {
    bool ok = false;
    const double v = t.trimmed().toDouble(&ok);
    return ok ? v : 0;
}

// Trims the number because history holds it as text: prefix "FV" and " 120" give "FV-120".
QString ConPrefijo(const QString& prefijo, const QString& numero) { return prefijo + u'-' + numero.trimmed(); }
} // namespace

// An empty fecha1 lists the open day from DAO_Comandas; any other value lists closed days from
// Dao_ConGen. Both sources are first brought to FilaListado rows and number/discount pairs, so the
// printing below hardly asks where they came from. With agrupa the rows come out by channel with
// subtotals; without it they follow the run of invoice numbers, gaps included. The result is that
// of TerminarDocumento.
bool imprimir::RelacionFacturas(bool agrupa, QString& fecha1, QString& fecha2) {
    const auto& e = Estado();
    const bool comun = e.Regimen == QLatin1String("Comun");
    const QString& prefijo = e.FacturaPrefijo;
    const bool historia = !fecha1.isEmpty();
    std::vector<FilaListado> filas;
    std::vector<std::pair<QString, Moneda>> descuentos;
    // Half-open range of invoice numbers for the ungrouped listing: primera is printed, siguiente
    // is the first number past the end.
    double primera = 0, siguiente = 0;
    if (historia) {
        Dao_ConGen con(c_);
        for (const auto& f : con.RelacionFaturas(fecha1, agrupa, fecha2))
            filas.push_back({f.IdFactura, Numero(f.IdFactura), f.Base, f.Impuesto, f.Total, f.Mesa});
        for (const auto& d : con.RelacionFaturasDescuentos(fecha1, fecha2)) descuentos.emplace_back(d.IdFactura, d.Descuento);
        if (!filas.empty()) {
            // History takes its range from the rows themselves, so they must arrive in ascending
            // number: first 101 and last 104 give the range 101 up to, not including, 105.
            primera = filas.front().numero;
            siguiente = filas.back().numero + 1;
        }
    } else {
        DAO_Comandas dao(c_);
        for (const auto& f : dao.RelacionFaturas(agrupa))
            filas.push_back({Hoja::FormaNumero(f.IdFactura), static_cast<double>(f.IdFactura), f.Base, f.Impuesto, f.Total, f.Mesa});
        for (auto rs = dao.RelacionFaturasDescuentos(); !rs.Eof(); rs.MoveNext())
            descuentos.emplace_back(rs.Texto(QStringLiteral("IDFACTURA")), Moneda::DesdeVariant(rs.Campo(QStringLiteral("DESCUENTO"))));
        const auto limite = dao.LimiteFacturas();
        // The limits arrive end first: element 0 is the number after the last one, element 1 the
        // first of the range.
        siguiente = limite[0];
        primera = limite[1];
    }

    TrabajoImpresion trabajo(hoja_);
    AbrirReporte(*this);
    EncabezadoEstablecimiento(true);
    hoja_.Linea(UsuarioSesion().Nombre());
    hoja_.Linea(kBlancoRelaciones);
    imprimeLineas(QStringLiteral("RELACION DE FACTURAS"), 40, 2, 0);
    if (historia) {
        // fecha2 is a reference, so the caller sees it filled in after a one-day query. The
        // queries above have already run with it empty.
        if (fecha2.isEmpty()) fecha2 = fecha1;
        hoja_.Linea(fecha1 != fecha2 ? QStringLiteral("De la Fecha ") + fecha1 + QStringLiteral(" a la Fecha ") + fecha2
                                     : QStringLiteral("Fecha consulta ") + fecha1);
    } else if (const QString turno = LineaTurno(c_, e.FechaSistema); !turno.isEmpty()) {
        // The open day's invoices on a day cut into shifts are the current shift's.
        hoja_.Linea(turno);
    }
    hoja_.Linea(kBlancoRelaciones);
    hoja_.Linea(kBlancoRelaciones);

    const auto derecha = [&](const QString& texto, int ancho) { hoja_.Tab(ColumnaDerecha(texto, ancho)).Texto(texto); };
    hoja_.Linea(kReglaRelaciones);
    hoja_.Texto(QStringLiteral("FACT. Nro"));
    // The comma joins both calls under the one condition; split into two statements, the second
    // would print its column under any regime.
    if (comun) derecha(QStringLiteral("BASE"), 18), derecha(QStringLiteral("V.IMP"), 28);
    derecha(QStringLiteral("TOTAL"), 38);
    hoja_.Fin();
    hoja_.Linea(kReglaRelaciones);

    Moneda granTotal, totalBase, totalImpuesto, subtotal;
    // The prefix is dropped when none is configured or when the caller asks for it, as the grouped
    // listing does whenever the base and tax columns take up part of the line.
    const auto textoNumero = [&](const FilaListado& f, bool sinPrefijo) {
        return prefijo.isEmpty() || sinPrefijo ? f.texto : ConPrefijo(prefijo, f.texto);
    };
    // Takes the row by value, so the total recomputed here does not reach filas. Printing and
    // adding to the grand totals happen together: a row that skips this lambda is missing from the
    // closing TOTAL.
    const auto filaFactura = [&](FilaListado f, bool sinPrefijo) {
        // Beside its base and tax an invoice totals what it charged: its discounts are listed
        // below, never left inside a gross total.
        if (comun) f.total = f.base + f.impuesto;
        hoja_.Texto(textoNumero(f, sinPrefijo));
        if (comun) derecha(reportes::Monto(f.base), 17), derecha(reportes::Monto(f.impuesto), 28);
        derecha(reportes::Monto(f.total), 40);
        hoja_.Fin();
        granTotal += f.total;
        if (comun) totalBase += f.base, totalImpuesto += f.impuesto;
    };
    // Line for a number of the range that has no invoice; it adds nothing to the totals. The cast
    // to an integer matters with a prefix: QString::number on a double keeps six significant
    // digits, so 1234567 would print as 1.23457e+06.
    const auto filaCero = [&](double n) {
        const QString numero = prefijo.isEmpty() ? Hoja::FormaNumero(n) : ConPrefijo(prefijo, QString::number(static_cast<long long>(n)));
        hoja_.Texto(numero);
        if (comun) derecha(QStringLiteral("0"), 17), derecha(QStringLiteral("0"), 29);
        derecha(QStringLiteral("0"), 40);
        hoja_.Fin();
    };
    const auto encabezadoCanal = [&](const QString& canal) { NombreGrande(hoja_, canal); };

    // Control break on mesa: the rows of a channel must come together. Rows A, A, B give two
    // headings and two subtotals, whereas A, B, A would give three, with A split in two.
    if (!filas.empty() && agrupa) {
        QString canal = filas.front().mesa;
        encabezadoCanal(canal);
        hoja_.Linea(kReglaRelaciones);
        for (const auto& f : filas) {
            if (f.mesa != canal) {
                hoja_.Linea(kBlancoRelaciones);
                LineaDerecha(hoja_, QStringLiteral("Total ") + canal, reportes::Monto(subtotal));
                canal = f.mesa;
                subtotal = Moneda();
                hoja_.Linea(kReglaRelaciones);
                encabezadoCanal(canal);
                hoja_.Linea(kReglaRelaciones);
            }
            filaFactura(f, comun);
            // Repeats the sum made in filaFactura, because that one changed its own copy and
            // f.total here is still the source's figure.
            subtotal += comun ? f.base + f.impuesto : f.total;
        }
        // The loop closes a channel when the next one begins, so the last one has to be closed
        // here.
        hoja_.Linea(kBlancoRelaciones);
        LineaDerecha(hoja_, QStringLiteral("Total ") + canal, reportes::Monto(subtotal));
    } else if (!filas.empty()) {
        size_t i = 0;
        // Walks number by number so that gaps show. With rows 101 and 103 and siguiente 104 it
        // prints 101, a zero line for 102, and 103. A row is consumed when its number equals n, so
        // filas must be in ascending order.
        for (double n = primera; n < siguiente; ++n) {
            if (i >= filas.size()) {
                filaCero(n);
                break;
            }
            if (filas[i].numero != n) {
                filaCero(n);
                continue;
            }
            // An invoice whose lines carry two accounts comes in two rows: one line, both amounts.
            FilaListado f = filas[i++];
            // Joins the rows that share the number into f before printing. Two rows of 105 with
            // totals 8000 and 2000 give one line of 10000, and i ends on the first row of another
            // invoice.
            for (; i < filas.size() && filas[i].numero == n; ++i) {
                f.base += filas[i].base;
                f.impuesto += filas[i].impuesto;
                f.total += filas[i].total;
            }
            filaFactura(f, false);
        }
    }

    hoja_.Linea(kBlancoRelaciones);
    hoja_.Linea(kReglaRelaciones);
    hoja_.Texto(QStringLiteral("TOTAL"));
    if (comun) derecha(reportes::Monto(totalBase), 18), derecha(reportes::Monto(totalImpuesto), 27);
    derecha(reportes::Monto(granTotal), 40);
    hoja_.Fin();
    hoja_.Linea(kReglaRelaciones);

    hoja_.Linea(kBlancoRelaciones);
    hoja_.Linea(QStringLiteral("DESCUENTOS"));
    hoja_.Linea(kReglaRelaciones);
    LineaDerecha(hoja_, QStringLiteral("FACT. Nro"), QStringLiteral("DESCUENTO"));
    hoja_.Linea(kReglaRelaciones);
    Moneda totalDescuentos;
    for (const auto& [numero, descuento] : descuentos) {
        // Zero and negative discounts are neither listed nor added. The sum stays in its own total
        // and is not taken from the invoice totals above.
        if (descuento <= Moneda()) continue;
        LineaDerecha(hoja_, prefijo.isEmpty() ? numero : ConPrefijo(prefijo, numero), reportes::Monto(descuento));
        totalDescuentos += descuento;
    }
    hoja_.Linea(kBlancoRelaciones);
    hoja_.Linea(kReglaRelaciones);
    LineaDerecha(hoja_, QStringLiteral("TOTAL DESCUENTOS"), reportes::Monto(totalDescuentos));
    hoja_.Linea(kReglaRelaciones);
    hoja_.Linea(kBlancoRelaciones);
    PieReporte(*this);
    return TerminarDocumento(QStringLiteral("relacionfacturas"));
}

namespace {
// The head both history listings share, up to the rule before the columns.
void CabezaHistorico(imprimir& imp, Hoja& h, const QString& fecha) {
    TituloEstablecimiento(imp, QStringLiteral("VENTAS DIARIAS POR LINEA"));
    h.Linea(UsuarioSesion().Nombre());
    h.Linea(fecha);
    h.Linea(kBlancoRelaciones);
    h.Linea(kBlancoRelaciones);
    h.Linea(kReglaRelaciones);
}
} // namespace

// Prints one line per history row in the order received, without filling gaps or joining rows, and
// with the base and tax columns whatever the regime.
bool imprimir::RelacionFacturasHistorico(QString& Fecha) {
    const auto filas = Dao_ConGen(c_).RelacionFacturas(Fecha);
    const QString& prefijo = Estado().FacturaPrefijo;

    TrabajoImpresion trabajo(hoja_);
    AbrirReporte(*this);
    CabezaHistorico(*this, hoja_, Fecha);
    // Heading, rows and totals go through this one lambda, so moving a tab stop moves the whole
    // column.
    const auto linea = [&](const QString& a, const QString& b, const QString& c, const QString& d) {
        hoja_.Texto(a).Tab(15).Texto(b).Tab(25).Texto(c).Tab(35).Texto(d);
        hoja_.Fin();
    };
    linea(QStringLiteral("FACT. Nro"), QStringLiteral("BASE"), QStringLiteral("IMPUESTO"), QStringLiteral("TOTAL"));
    hoja_.Linea(kReglaRelaciones);
    // Running totals keep every cent; only the print rounds.
    Moneda base, impuesto, total;
    for (const auto& f : filas) {
        linea(prefijo.isEmpty() ? f.IdFactura : ConPrefijo(prefijo, f.IdFactura), Patron(f.Base), Patron(f.Impuesto), Patron(f.Total));
        base += f.Base;
        impuesto += f.Impuesto;
        total += f.Total;
    }
    hoja_.Linea(kReglaRelaciones);
    linea(QStringLiteral("Totales"), Patron(base), Patron(impuesto), Patron(total));
    hoja_.Linea(kReglaRelaciones);
    hoja_.Linea(kBlancoRelaciones);
    hoja_.Linea(kBlancoRelaciones);
    PieReporte(*this);
    return TerminarDocumento(QStringLiteral("relacionfacturas"));
}

// Same rows and sums as RelacionFacturasHistorico, but each text is placed by coordinates: the
// vertical position is set first, then the texts of that line.
bool imprimir::RelacionFacturasHistorico2(QString& Fecha) {
    const auto filas = Dao_ConGen(c_).RelacionFacturas(Fecha);
    const QString& prefijo = Estado().FacturaPrefijo;

    TrabajoImpresion trabajo(hoja_);
    AbrirReporte(*this);
    CabezaHistorico(*this, hoja_, Fecha);
    IrATop(hoja_, 2000);
    TextoEn(hoja_, 0, QStringLiteral("FACT. Nro"));
    TextoEn(hoja_, 1000, QStringLiteral("BASE"));
    TextoEn(hoja_, 1700, QStringLiteral("IMPUESTO"));
    TextoEn(hoja_, 2800, QStringLiteral("TOTAL"));
    hoja_.Fin();
    hoja_.Linea(kReglaRelaciones);
    // Ends the line with Fin(), so the invoice number or the word "Totales" has to be placed
    // before calling it.
    const auto montos = [&](Moneda b, Moneda i, Moneda t) {
        TextoHasta(hoja_, 1500, Patron(b));
        TextoHasta(hoja_, 2600, Patron(i));
        TextoHasta(hoja_, 3400, Patron(t));
        hoja_.Fin();
    };
    // Height of the next row, 250 apart. Three rows fall at 2500, 2750 and 3000 and leave top at
    // 3250; adding 600 puts the totals at 3850, with a rule at 3600 and another at 4100.
    double top = 2500;
    Moneda base, impuesto, total;
    for (const auto& f : filas) {
        IrATop(hoja_, top);
        TextoEn(hoja_, 0, prefijo + f.IdFactura.trimmed());
        montos(f.Base, f.Impuesto, f.Total);
        base += f.Base;
        impuesto += f.Impuesto;
        total += f.Total;
        top += 250;
    }
    top += 600;
    const QString raya(25, u'=');
    IrATop(hoja_, top - 250);
    TextoEn(hoja_, 1000, raya);
    IrATop(hoja_, top);
    TextoEn(hoja_, 0, QStringLiteral("Totales"));
    montos(base, impuesto, total);
    IrATop(hoja_, top + 250);
    TextoEn(hoja_, 1000, raya);
    hoja_.Fin();
    hoja_.Linea(kBlancoRelaciones);
    hoja_.Linea(kBlancoRelaciones);
    PieReporte(*this);
    return TerminarDocumento(QStringLiteral("relacionfacturas"));
}
