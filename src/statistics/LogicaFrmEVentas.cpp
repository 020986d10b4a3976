/*
 * Turns history crosstabs, read through a Recordset, into TablaEstadistica values, and those into
 * the texts, summaries and chart points the screen shows. Each table builder walks its recordset
 * from the first row and moves its cursor, so a builder needs a recordset it can rewind. Cells are
 * exact Moneda amounts, and an empty optional means a blank cell, which sums and means skip.
 * Column 0 lives in `etiquetas`, so table column c is always cell c - 1 of a row. Some builders
 * append their own total rows; for the others Presentacion adds them from Resumir.
 */
#include "LogicaFrmEVentas.h"

#include "base/LimitesCaptura.h"
#include "history/Pivote.h"

#include <QDate>
#include <algorithm>

using plataforma::Recordset;

namespace LogicaFrmEVentas {

namespace {

const QString kOcupacion = QStringLiteral("OCUPACION");
// A crosstab field with this name goes last in the payment-means table and is recorded in
// `oculta`, which keeps it off the chart buttons.
const QString kOculta = QStringLiteral("XX");

// A database null stays "no value" instead of becoming 0, because a 0 would be counted in a mean
// and a blank is not.
std::optional<Moneda> Valor(const QVariant& v) {
    if (v.isNull()) return std::nullopt;
    return Moneda::DesdeVariant(v);
}

// The crosstab read into a table; `mapa` gives each kept column its position in the crosstab.
TablaEstadistica Leer(Recordset& rs, const QStringList& columnas, int primeraColumna,
                      const std::function<QString(const QVariant&)>& etiqueta) {
    TablaEstadistica t;
    t.columnas = columnas;
    std::vector<int> origen;
    // Columns are matched by field name, not by position, so the caller may reorder them freely. A
    // heading with no field in the crosstab keeps -1 and gives a blank column, so every row still
    // has the same width.
    for (int c = 1; c < columnas.size(); ++c) {
        int i = -1;
        for (int k = primeraColumna; k < rs.FieldCount(); ++k)
            if (rs.FieldName(k) == columnas[c]) i = k;
        origen.push_back(i);
    }
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        t.etiquetas.push_back(etiqueta(rs.Campo(0)));
        std::vector<std::optional<Moneda>> fila;
        for (int i : origen) fila.push_back(i < 0 ? std::nullopt : Valor(rs.Campo(i)));
        t.celdas.push_back(std::move(fila));
    }
    return t;
}

QStringList Campos(const Recordset& rs, int desde) {
    QStringList l;
    for (int i = desde; i < rs.FieldCount(); ++i) l << rs.FieldName(i);
    return l;
}

} // namespace

// Separates the crosstab's fields into fixed columns, payment means and the hidden one, then lets
// Leer place the cells in that new order. The fixed columns appear even when the crosstab lacks
// them. Blanking zeros here affects the means: amounts 10, 0 and 20 average 15 over two days,
// while the same figures as diners average 10 over three.
TablaEstadistica MedioPago(Recordset& cruce) {
    const QStringList fijas{QStringLiteral("Total Venta Bruta"), QStringLiteral("Total Venta Neta"), kOcupacion,
                            QStringLiteral("Propinas"), QStringLiteral("Descuentos")};
    QStringList medios;
    bool hayOculta = false;
    for (const QString& c : Campos(cruce, 1)) {
        if (c == kOculta) hayOculta = true;
        else if (!fijas.contains(c)) medios << c;
    }
    medios.sort();
    QStringList columnas = QStringList{QStringLiteral("Dia")} + fijas + medios;
    if (hayOculta) columnas << kOculta;
    TablaEstadistica t = Leer(cruce, columnas, 1, [](const QVariant& fecha) { return pivote::DosDigitos(pivote::DiaDeFecha(fecha)); });
    t.planas.insert(kOcupacion);
    t.oculta = hayOculta ? kOculta : QString();
    // Minus one because a row's cells start at column 1, the label being kept apart.
    const int ocup = t.Columna(kOcupacion) - 1;
    for (auto& fila : t.celdas)
        for (int c = 0; c < static_cast<int>(fila.size()); ++c) {
            if (c == ocup) {
                if (!fila[c]) fila[c] = Moneda();  // a day without diners shows 0
            } else if (fila[c] && fila[c]->EsCero()) {
                fila[c].reset();  // an amount of 0 is a blank cell
            }
        }
    return t;
}

// The first heading is set here whatever the crosstab calls that field; the rest keep the
// crosstab's own names and order.
TablaEstadistica Productos(Recordset& cruce) {
    QStringList columnas = QStringList{QStringLiteral("NombreProducto")} + Campos(cruce, 1);
    TablaEstadistica t = Leer(cruce, columnas, 1, [](const QVariant& v) { return v.toString(); });
    for (auto& fila : t.celdas)
        for (auto& c : fila)
            if (c && c->EsCero()) c.reset();
    return t;
}

TablaEstadistica VentasPorHora(Recordset& cruce) {
    QStringList columnas{QStringLiteral("HORA")};
    const QStringList fechas = Campos(cruce, 1);
    // Leer must run with the raw field names, since it looks the cells up by them; the readable
    // headings replace them only afterwards, in the same order.
    TablaEstadistica t = Leer(cruce, QStringList{QStringLiteral("HORA")} + fechas, 1,
                              [](const QVariant& h) { return h.toString() + QStringLiteral(" Horas"); });
    for (const QString& f : fechas) {
        // The first ten characters are read as an ISO date: "2024-03-15" becomes "15/03/2024", a
        // line break and "Viernes". A field that is not a date keeps its name as heading.
        const QDate d = QDate::fromString(f.left(10), Qt::ISODate);
        columnas << (d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" \n") + NombreDia(d) : f);
    }
    t.columnas = columnas;
    // The totals row of every date.
    std::vector<std::optional<Moneda>> total(fechas.size());
    for (const auto& fila : t.celdas)
        for (size_t c = 0; c < fila.size(); ++c)
            if (fila[c]) total[c] = total[c].value_or(Moneda()) + *fila[c];
    // Appended only after the sum loop, so the totals row is not added to itself. A date with no
    // amounts at all has a blank total.
    t.etiquetas.push_back(QStringLiteral("TOTAL:"));
    t.celdas.push_back(std::move(total));
    return t;
}

// Rows are created from the calendar first and then filled, so days without movement still appear.
// An invalid `hasta` gives no day rows, only the totals row.
TablaEstadistica VentasDiarias(Recordset& cruce, const QDate& hasta) {
    TablaEstadistica t;
    t.columnas = QStringList{QStringLiteral("Fecha"), QStringLiteral("Ventas"), QStringLiteral("Compras y Gastos"), QStringLiteral("Dia")};
    const int dias = hasta.isValid() ? hasta.day() : 0;
    t.celdas.assign(static_cast<size_t>(dias), std::vector<std::optional<Moneda>>(3));
    for (int d = 1; d <= dias; ++d) t.etiquetas.push_back(QDate(hasta.year(), hasta.month(), d).toString(QStringLiteral("dd/MM")));
    for (cruce.MoveFirst(); !cruce.Eof(); cruce.MoveNext()) {
        const QVariant dia = pivote::DiaDeFecha(cruce.Campo(0));
        // Rows without a day, or later than `hasta`, have no row to go to and stay out of the
        // totals too.
        if (dia.isNull() || dia.toInt() > dias) continue;
        for (int c = 0; c < 3 && c + 1 < cruce.FieldCount(); ++c) {
            const auto v = Valor(cruce.Campo(c + 1));
            auto& celda = t.celdas[static_cast<size_t>(dia.toInt() - 1)][static_cast<size_t>(c)];
            // Adds instead of assigning, so several crosstab rows of one day end up in a single
            // cell.
            if (v) celda = celda.value_or(Moneda()) + *v;
        }
    }
    std::vector<std::optional<Moneda>> total(3);
    for (const auto& fila : t.celdas)
        for (size_t c = 0; c < 3; ++c)
            if (fila[c]) total[c] = total[c].value_or(Moneda()) + *fila[c];
    for (auto& fila : t.celdas)
        for (auto& c : fila)
            if (c && c->EsCero()) c.reset();
    t.etiquetas.push_back(QStringLiteral("Totales "));
    t.celdas.push_back(std::move(total));
    return t;
}

// Expects the name and the code as the crosstab's first two fields. The code is taken out while
// Leer reads the amounts from field 2 on, then put back as column 1, whose text comes from
// `codigos`.
TablaEstadistica HistoricoProductos(Recordset& cruce) {
    QStringList columnas = Campos(cruce, 0);
    columnas.removeAt(1);  // the code is a field of the row, not a cell
    TablaEstadistica t = Leer(cruce, columnas, 2, [](const QVariant& v) { return v.toString(); });
    // Keep the code as text after the name.
    t.columnas.insert(1, QStringLiteral("Codigo"));
    size_t f = 0;
    // An empty cell per row keeps the cells aligned with the inserted heading; without it each
    // amount would show one column too far left. `f` follows the order in which Leer read the same
    // rows.
    for (cruce.MoveFirst(); !cruce.Eof(); cruce.MoveNext(), ++f) t.celdas[f].insert(t.celdas[f].begin(), std::nullopt);
    t.codigos.clear();
    for (cruce.MoveFirst(); !cruce.Eof(); cruce.MoveNext()) t.codigos << cruce.Campo(1).toString();
    return t;
}

// Unlike the other builders, places fields by the first letter of their name: the rest of an "M"
// name is the payment means' heading. Totals and means are computed here because sales are reduced
// by taxes and every mean uses the same divisor.
TablaEstadistica EstadisticaDiaria(Recordset& cruce) {
    const QString ocupacion = QStringLiteral("Ocupacion");
    TablaEstadistica t;
    // Where each field of the crosstab goes, by its key letter.
    QStringList medios;
    for (const QString& c : Campos(cruce, 1))
        if (c.startsWith(u'M')) medios << c.mid(1);
    medios.sort();
    t.columnas = QStringList{QStringLiteral("Dia"), QStringLiteral("Venta Diaria"), QStringLiteral("Impuestos Recibidos")} + medios +
                 QStringList{QStringLiteral("Propinas"), QStringLiteral("Descuentos en Ventas"), ocupacion};
    t.planas.insert(ocupacion);
    // Number of cells per row, and also the table column of the diners. With two payment means
    // there are 8 headings and n is 7: means go to 3 and 4, tips to 5, discounts to 6 and diners
    // to 7.
    const int n = static_cast<int>(t.columnas.size()) - 1;
    std::vector<int> destino;
    for (int k = 1; k < cruce.FieldCount(); ++k) {
        const QString campo = cruce.FieldName(k);
        const QChar letra = campo.isEmpty() ? QChar() : campo.front();
        int c = -1;
        if (letra == u'A') c = 1;
        else if (letra == u'B') c = 2;
        else if (letra == u'M') c = 3 + static_cast<int>(medios.indexOf(campo.mid(1)));
        else if (letra == u'X') c = n - 2;
        else if (letra == u'Y') c = n - 1;
        else if (letra == u'Z') c = n;
        // One entry per field even when its letter is unknown, since entry k must stand for field
        // k + 1; the -1 is skipped when filling.
        destino.push_back(c);
    }
    std::vector<std::optional<Moneda>> suma(static_cast<size_t>(n));
    for (cruce.MoveFirst(); !cruce.Eof(); cruce.MoveNext()) {
        t.etiquetas.push_back(pivote::DosDigitos(pivote::DiaDeFecha(cruce.Campo(0))));
        std::vector<std::optional<Moneda>> fila(static_cast<size_t>(n));
        for (size_t k = 0; k < destino.size(); ++k) {
            const int c = destino[k];
            const auto v = Valor(cruce.Campo(static_cast<int>(k) + 1));
            if (c < 1 || !v) continue;
            auto& celda = fila[static_cast<size_t>(c - 1)];
            celda = celda.value_or(Moneda()) + *v;
        }
        for (int c = 0; c < n; ++c) {
            auto& celda = fila[static_cast<size_t>(c)];
            // Summed before a zero is blanked, so a column holding only zeros still has a sum when
            // the means are worked out.
            if (celda) suma[static_cast<size_t>(c)] = suma[static_cast<size_t>(c)].value_or(Moneda()) + *celda;
            if (celda && celda->EsCero() && c != n - 1) celda.reset();
        }
        t.celdas.push_back(std::move(fila));
    }
    // The month's sales without their taxes.
    if (suma[0] || suma[1]) suma[0] = suma[0].value_or(Moneda()) - suma[1].value_or(Moneda());
    // Taken before "Total" and "Promedio" are appended, which would raise the divisor by two. The
    // net sales are already in place, so with sales of 1190, taxes of 190 and 20 days the total is
    // 1000 and the mean 50. The daily rows keep their sales before taxes.
    const int dias = t.filas();
    std::vector<std::optional<Moneda>> promedio(static_cast<size_t>(n));
    for (int c = 0; c < n; ++c) {
        auto& s = suma[static_cast<size_t>(c)];
        if (s && dias > 0) promedio[static_cast<size_t>(c)] = s->Entre(dias);
        if (c != n - 1) {
            if (s && s->EsCero()) s.reset();
            auto& p = promedio[static_cast<size_t>(c)];
            if (p && p->EsCero()) p.reset();
        }
    }
    t.etiquetas.push_back(QStringLiteral("Total"));
    t.celdas.push_back(std::move(suma));
    t.etiquetas.push_back(QStringLiteral("Promedio"));
    t.celdas.push_back(std::move(promedio));
    return t;
}

QStringList AvisosCodigos(Recordset& ventas) {
    QStringList l;
    for (ventas.MoveFirst(); !ventas.Eof(); ventas.MoveNext()) {
        const QString nombre = ventas.Campo(QStringLiteral("NombreProducto")).toString();
        // A code of only spaces counts as not found.
        const bool hallado = !ventas.Campo(QStringLiteral("Codigo")).toString().trimmed().isEmpty();
        l << (hallado ? nombre : nombre + QStringLiteral("  No hallado..."));
    }
    l << QStringLiteral("Finalizado...");
    return l;
}

ResumenColumna Resumir(const TablaEstadistica& t, int columna) {
    ResumenColumna r;
    // The label column or one outside the table gives a count of 0, which Presentacion shows as a
    // blank.
    if (columna < 1 || columna >= t.columnas.size()) return r;
    for (const auto& fila : t.celdas) {
        const auto& v = fila[columna - 1];
        if (!v) continue;
        r.suma += *v;
        ++r.cuenta;
    }
    // No cell, no mean: nothing is divided by zero.
    if (r.cuenta > 0) r.promedio = r.suma.Entre(r.cuenta);
    return r;
}

QString TextoCelda(const TablaEstadistica& t, int fila, int columna) {
    if (columna == 0) return t.etiquetas[fila];
    // Must come before the cell is read: the cells under the codes are all empty.
    if (columna == 1 && !t.codigos.isEmpty()) return t.codigos.value(fila);
    const auto& v = t.celdas[fila][columna - 1];
    if (!v) return {};
    // Two decimals only when there is a fraction, so 12 diners show none and 12.5 shows two.
    if (t.planas.contains(t.columnas[columna])) return FormatoMoneda(*v, v->unidades() % Moneda::kEscala ? 2 : 0);
    return FormatoMoneda(*v, 0);
}

// `resumen` must be false for a table that already ends in total rows; otherwise Resumir would add
// those rows in with the days.
Recordset Presentacion(const TablaEstadistica& t, int decimales, bool resumen) {
    plataforma::ResultadoConsulta d;
    d.columnas = t.columnas;
    for (int f = 0; f < t.filas(); ++f) {
        plataforma::Fila fila;
        for (int c = 0; c < t.columnas.size(); ++c) {
            const QString s = TextoCelda(t, f, c);
            fila.push_back(s.isEmpty() ? QVariant() : QVariant(s));
        }
        d.filas.push_back(std::move(fila));
    }
    if (resumen) {
        plataforma::Fila total{QStringLiteral("Total")}, promedio{QStringLiteral("Promedio")};
        for (int c = 1; c < t.columnas.size(); ++c) {
            const ResumenColumna r = Resumir(t, c);
            total.push_back(r.cuenta ? QVariant(FormatoMoneda(r.suma, decimales)) : QVariant());
            promedio.push_back(r.cuenta ? QVariant(FormatoMoneda(r.promedio, decimales)) : QVariant());
        }
        d.filas.push_back(std::move(total));
        d.filas.push_back(std::move(promedio));
    }
    return Recordset(nullptr, std::move(d), {}, {});
}

std::vector<PuntoGrafico> Serie(const TablaEstadistica& t, const QString& columna) {
    std::vector<PuntoGrafico> puntos;
    const int c = t.Columna(columna);
    // Covers both an unknown heading (-1) and the label column (0), neither of which has amounts.
    if (c < 1) return puntos;
    const bool plano = columna == kOcupacion;
    for (int f = 0; f < t.filas(); ++f) {
        const auto& v = t.celdas[f][c - 1];
        // A blank cell is drawn as 0 so that points and rows stay one to one. An amount of 1250000
        // gives 1250.
        const double x = v ? v->aDouble() : 0;
        puntos.push_back({t.etiquetas[f], plano ? x : x / 1000});
    }
    return puntos;
}

QStringList ColumnasGraficables(const TablaEstadistica& t) {
    QStringList l;
    for (int c = 1; c < t.columnas.size(); ++c)
        if (t.columnas[c] != t.oculta) l << t.columnas[c];
    return l;
}

std::optional<int> LeerAnio(const QString& texto, QString* problema) {
    // A whole year as typed: "2023,6" is no year, and nothing is rounded into one.
    int anio = 0;
    const QString p = LimitesCaptura::ProblemaEntero(kCampoAnio, texto, LimitesCaptura::kAnoMinimo, LimitesCaptura::kAnoMaximo, &anio);
    // Written on success too, as an empty text, so a caller's earlier message does not linger.
    if (problema) *problema = p;
    if (!p.isEmpty()) return std::nullopt;
    return anio;
}

QString CaptionGenerar(const std::vector<bool>& marcados) {
    return std::any_of(marcados.begin(), marcados.end(), [](bool b) { return b; }) ? QStringLiteral("Generar")
                                                                                     : QStringLiteral("Lista Completa");
}

QString CodigoGrupo(const QString& caption) { return caption.left(3); }

QString NombreMes(int mes) {
    static const QStringList n{"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio", "Agosto", "Septiembre",
                               "Octubre", "Noviembre", "Diciembre"};
    // `value` returns an empty text for an index outside the list, so months 0 and 13 need no
    // check.
    return n.value(mes - 1);
}

QString NombreDia(const QDate& fecha) {
    // Monday is 1 for QDate; the hour table names its days this way.
    static const QStringList n{"Lunes", "martes", "Miercoles", "Jueves", "Viernes", "Sabado", "Domingo"};
    return fecha.isValid() ? n.value(fecha.dayOfWeek() - 1) : QString();
}

QString NombreExportacion(const QString& concepto, int mes) {
    return QStringLiteral("Estadistica") + concepto + QStringLiteral(" ") + QString::number(mes) + QStringLiteral(".xlsx");
}

} // namespace LogicaFrmEVentas
