/*
 * Builds the rows of the outflows report for one day or one month, and carries out the deletion of
 * a movement picked on a day report. Both reports read their rows into memory first, walk that
 * list once per section or payment kind, and close each group with a total and a blank row through
 * CerrarSeccion. The day comes from DAO_ComanCyG, the month from CONGEN plus the third-party rows
 * of Rvent. Deleting takes two calls in order: Revisar turns the picked row's texts into an
 * Eliminando, and Eliminar acts on that result after testing the user's right again.
 */
#include "ConsolidadoEgresos.h"

#include "DAO_ComanCyG.h"

#include "base/ConexionEstacion.h"
#include "base/ConfiguracionSegunda.h"
#include "base/FechaDeTrabajo.h"
#include "base/ModuleUtilidades.h"
#include "base/SesionUsuarioBase.h"
#include "base/clsConnAdmin.h"
#include "base/ConceptosFila.h"
#include "base/PagosTercerosRvent.h"
#include "platform/ErrorBD.h"

#include <QLocale>
#include <functional>

using plataforma::ErrorBD;

namespace {
clsConnAdmin& cConsolidado() { return ConexionBD(); }

// Local names for the concept texts. The filters below compare them exactly, so capitals and
// spaces count.
const QString kCompras = conceptos::kComprasGastos;
const QString kDescuentosConsolidado = conceptos::kDescuentosVentas;
const QString kTraslado = conceptos::kTrasladoEfectivo;
const QString kPagoProveedores = conceptos::kPagoProveedores;

// One row of the day listing, read once and walked once per section.
struct Listado {
    double cantidad = 0;
    // On a summary row this holds the purchase's DETALLE, and `detalle` holds the text with the
    // invoice number.
    QString nombre;
    Moneda valor;
    QString hora, detalle, especie;
    long long id = 0;
    // False when IDCOMANDA is null, as on summary rows, which stand for a group of journal rows
    // and have no key of their own.
    bool conId = false;
    QString mesero;
    QDate fecha;
    QString concepto, idfactura;
    bool resumen = false;  // the summary row of a supplier invoice
};

// The account writers store "Cuenta Por ..."; the plural is kept out as well, so that neither
// an account movement nor a settled account entry of a past day counts as a purchase.
bool EsCuenta(const QString& nombre) { return nombre.left(10) == QLatin1String("Cuenta Por") || nombre.left(11) == QLatin1String("Cuentas Por"); }

// Up to 15 significant digits with a decimal point, whatever the station's language: 2.50 gives
// "2.5" and 3 gives "3".
QString Cantidad(double v) { return QLocale::c().toString(v, 'g', 15); }

// An invalid date gives an empty text, so a row without a date shows a blank cell.
QString Fecha(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// Tries the program's own date reader, then ISO, then yyyy/MM/dd. The result stays invalid when
// none fits, and Dia then reads nothing.
QDate LeerDiaConsolidado(const QString& texto) {
    QDate d = ModuleUtilidades::LeerFecha(texto.trimmed());
    if (!d.isValid()) d = QDate::fromString(texto.trimmed(), Qt::ISODate);
    if (!d.isValid()) d = QDate::fromString(texto.trimmed(), QStringLiteral("yyyy/MM/dd"));
    return d;
}

// `dia` has to be in the form of ModuleUtilidades::FechaTexto, because getConsultaCCyGGRs compares
// the text with the working date to choose between journal and history. The query's order is kept:
// within an invoice number the summary rows come before the lines, which is what puts a folded
// line under its invoice.
std::vector<Listado> LeerListado(const QString& dia) {
    std::vector<Listado> filas;
    auto rs = DAO_ComanCyG().getConsultaCCyGGRs(dia);
    for (; !rs.Eof(); rs.MoveNext()) {
        Listado l;
        l.cantidad = rs.Real(QStringLiteral("CANTIDAD"));
        l.nombre = rs.Texto(QStringLiteral("NOMBREPRODUCTO"));
        l.valor = Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
        l.hora = rs.Texto(QStringLiteral("HORA"));
        l.detalle = rs.Texto(QStringLiteral("DETALLE"));
        l.especie = rs.Texto(QStringLiteral("ESPECIE"));
        l.conId = !rs.EsNulo(QStringLiteral("IDCOMANDA"));
        l.id = rs.Entero(QStringLiteral("IDCOMANDA"));
        l.mesero = rs.Texto(QStringLiteral("MESERO"));
        l.fecha = rs.Fecha(QStringLiteral("FECHA"));
        l.concepto = rs.Texto(QStringLiteral("CONCEPTO"));
        l.idfactura = rs.Texto(QStringLiteral("IDFACTURA"));
        // The query gives OK as a literal, 0 for a summary row and 1 for a stored row; it is not
        // the OK column of the table.
        l.resumen = rs.Entero(QStringLiteral("OK")) == 0;
        filas.push_back(l);
    }
    return filas;
}

// The accumulators of one section: the quantity sum and the exact total.
struct Acumulado {
    double cantidad = 0;
    Moneda total;
    void Sumar(double q, const Moneda& v) {
        cantidad += q;
        total += v;
    }
};

// Appends the total row and the blank row after it. The headings must be set before, because their
// count sizes the cells and the first three cells are written by index. The amount is also kept
// unformatted in `valor`, where ReporteEgresos::Total reads it, so a total too small to show in
// its cell still yields its value.
void CerrarSeccion(ReporteEgresos& r, int seccion, const QString& etiqueta, ColorEgreso color, const Acumulado& a) {
    const int columnas = static_cast<int>(r.encabezados.size());
    FilaEgresos t;
    t.tipo = FilaEgresos::Tipo::Total;
    t.seccion = seccion;
    t.celdas = QStringList(columnas, QString());
    t.celdas[0] = Cantidad(a.cantidad);
    t.celdas[1] = etiqueta;
    t.celdas[2] = ConsolidadoEgresos::Patron(a.total);
    t.color = color;
    t.columnasPintadas = 9;
    t.cantidad = a.cantidad;
    t.valor = a.total;
    r.filas.push_back(t);
    // Left at the defaults of FilaEgresos: kind Blanco, section 0, nothing painted and no key.
    FilaEgresos b;
    b.celdas = QStringList(columnas, QString());
    r.filas.push_back(b);
}

// What tells one section of the day report from another. `cpg` fills the row's Cpg cell, and a
// filled cell is how Revisar tells a movement or invoice from a total; `filtro` picks the
// section's rows.
struct SeccionDia {
    int numero;
    const char* etiqueta;
    ColorEgreso color;
    int cpg;
    std::function<bool(const Listado&)> filtro;
};
} // namespace

// Returns the first total with that number. In the month report section 4 can close several times,
// once per payment kind, and then only the first of those totals is given.
Moneda ReporteEgresos::Total(int seccion) const {
    for (const FilaEgresos& f : filas)
        if (f.tipo == FilaEgresos::Tipo::Total && f.seccion == seccion) return f.valor;
    return {};
}

// The pointers lead into `filas`: adding rows to the report or destroying it leaves them dangling.
std::vector<const FilaEgresos*> ReporteEgresos::De(FilaEgresos::Tipo tipo) const {
    std::vector<const FilaEgresos*> l;
    for (const FilaEgresos& f : filas)
        if (f.tipo == tipo) l.push_back(&f);
    return l;
}

QString ConsolidadoEgresos::Patron(Moneda m) {
    // A value that rounds to no whole unit shows empty too.
    const QString t = FormatoMoneda(m, 0);
    return t == QLatin1String("0") ? QString() : t;
}

ReporteEgresos ConsolidadoEgresos::Dia(QString& fecha) {
    if (fecha.trimmed().isEmpty()) fecha = ModuleUtilidades::FechaTexto(FechaDeTrabajo().FechaSistema);
    return Dia(LeerDiaConsolidado(fecha));
}

// Reads the day once and lets each of the five sections pick its rows from the same list, in the
// query's order. An invalid date reads nothing, yet the sections still close, each with the
// quantity "0" and an empty amount.
ReporteEgresos ConsolidadoEgresos::Dia(const QDate& dia) {
    ReporteEgresos r;
    r.dia = true;
    r.fecha = dia;
    // Fixed when the report is built. It decides the source given to the rows below and whether
    // Revisar looks for the movement at all.
    r.diaTrabajo = dia.isValid() && dia == FechaDeTrabajo().FechaSistema;
    r.nombreArchivo = QStringLiteral("Consolidado Egresos Día ") + Fecha(dia);
    r.encabezados = {QStringLiteral("Cant"),  QStringLiteral("Producto"), QStringLiteral("Valor"),   QStringLiteral("Hora"),
                     QStringLiteral("Detalle"), QStringLiteral("Superv"), QStringLiteral("Control"), QStringLiteral("Cpg"),
                     QStringLiteral("Mesero"), QStringLiteral("IdFactura"), QStringLiteral("Imprimir")};
    // Wide enough for the headings, an hour and a payment kind at the screens' font, and all of
    // them within the grid on a 1024-pixel screen.
    r.anchos = {600, 2400, 1000, 1000, 1800, 1000, 0, 0, 1800, 0, 1000};

    const std::vector<Listado> listado = dia.isValid() ? LeerListado(ModuleUtilidades::FechaTexto(dia)) : std::vector<Listado>{};
    // Used by section 1 only; the other sections and the totals go through Patron in whole units.
    // With decimals on, two lines of 10.40 close with a total shown as 21, while its `valor` keeps
    // 20.80.
    const int decimales = SegundaConfiguracion().FacturacionDecimales ? 2 : 0;
    using namespace ColoresEgresos;
    // Each filter sees the whole listing, so a row lands in every section that accepts it. The
    // discount's name keeps sections 1 and 2 apart, and EsCuenta keeps account entries out of
    // section 1.
    const SeccionDia secciones[] = {
        {1, "Total Compras y Gastos", Verde, 1,
         [](const Listado& l) { return l.concepto == kCompras && l.nombre != kDescuentosConsolidado && !EsCuenta(l.nombre); }},
        {2, "Valor Neto Descuentos", Cian, 2, [](const Listado& l) { return l.concepto == kDescuentosConsolidado && l.nombre == kDescuentosConsolidado; }},
        {3, "Valor Neto Traslados Efectivo", Magenta, 2, [](const Listado& l) { return l.concepto == kTraslado; }},
        {4, "Valor Neto Pago Proveedores  ", Amarillo, 3,
         [](const Listado& l) { return l.nombre == kPagoProveedores || l.nombre == conceptos::kAbonosClientes; }},
        {5, "Valor Neto Pagos Terceros  ", Rojo, 4, [](const Listado& l) { return l.nombre.left(10) == QLatin1String("Cuenta Por"); }},
    };
    for (const SeccionDia& s : secciones) {
        Acumulado a;
        for (const Listado& l : listado) {
            // The open journal is read without a date condition, so the date is tested here, and
            // rows of another date stay out of both the list and the totals.
            if (l.fecha != dia || !s.filtro(l)) continue;
            FilaEgresos f;
            f.seccion = s.numero;
            f.id = l.conId ? l.id : 0;
            f.especie = l.especie;
            f.cantidad = l.cantidad;
            f.valor = l.valor;
            // Sections 4 and 5 show MESERO in the Producto column, where the others show the item,
            // and carry "Imprimir" in the last cell.
            const bool conMesero = s.numero >= 4;
            const QString valor = s.numero == 1 ? FormatoMoneda(l.valor, decimales) : Patron(l.valor);
            // A settlement says what it settled, or else of which kind it is (a supplier paid, a
            // customer's collection).
            const QString detalle = s.numero == 4 && l.detalle.trimmed().isEmpty() ? l.concepto : l.detalle;
            // Eleven cells in the order of the headings above. An invoice row has an empty Control
            // cell, as it has no IDCOMANDA.
            f.celdas = {Cantidad(l.cantidad), conMesero ? l.mesero : l.nombre, valor, l.hora, detalle, l.especie,
                        l.conId ? QString::number(l.id) : QString(), QString::number(s.cpg), l.mesero, l.idfactura,
                        conMesero ? QStringLiteral("Imprimir") : QString()};
            // A row without a key points nowhere; otherwise its number belongs to the journal on
            // the working day and to the history on another day.
            f.fuente = !f.id ? FilaEgresos::Fuente::Ninguna : r.diaTrabajo ? FilaEgresos::Fuente::Diario : FilaEgresos::Fuente::Historia;
            if (s.numero == 1) {
                f.columnasPintadas = 11;
                if (l.resumen) {
                    // The invoice row: its lines lie folded under it and only they are counted.
                    f.tipo = FilaEgresos::Tipo::Factura;
                    f.color = Verde;
                } else {
                    f.tipo = FilaEgresos::Tipo::Linea;
                    f.color = Blanco;
                    f.plegada = true;
                    // Lines count and their invoice row does not: for lines of 3000 and 2000 the
                    // invoice row already shows 5000, and adding it as well would close the
                    // section at 10000.
                    a.Sumar(l.cantidad, l.valor);
                }
            } else {
                f.tipo = FilaEgresos::Tipo::Movimiento;
                f.color = s.color;
                f.columnasPintadas = 9;
                a.Sumar(l.cantidad, l.valor);
            }
            r.filas.push_back(f);
        }
        CerrarSeccion(r, s.numero, QString::fromUtf8(s.etiqueta), s.color, a);
    }
    return r;
}

// Builds three sections from the history, then one group per payment kind from Rvent. Nothing is
// folded here: each row is a plain movement and counts in its total. A month outside 1 to 12 gives
// a report with its name and headings but no rows, not even totals.
ReporteEgresos ConsolidadoEgresos::Mes(int mes, int ano) {
    ReporteEgresos r;
    r.dia = false;
    r.mes = mes;
    r.ano = ano;
    r.nombreArchivo = QStringLiteral("Consolidado de Egresos mes ") + QString::number(mes);
    r.encabezados = {QStringLiteral("Cant"),    QStringLiteral("Producto"), QStringLiteral("Valor"),
                     QStringLiteral("Fecha"),   QStringLiteral("Detalle"),  QStringLiteral("Superv"),
                     QStringLiteral("Control"), QStringLiteral("Cpg"),      QStringLiteral("Mesero")};
    const QDate desde(ano, mes, 1);
    if (!desde.isValid()) return r;
    // One month on and one day back finds the last day: month 2 of 2024 ends on the 29th, and
    // month 12 needs no case of its own.
    const QDate hasta = desde.addMonths(1).addDays(-1);

    // Filled by position in the push_back below, so the order of the fields and of that list have
    // to change together.
    struct Historia {
        double cantidad;
        QString nombre;
        Moneda valor;
        QDate fecha;
        QString hora, detalle, especie, concepto, mesero;
        long long id;
    };
    // COALESCE in the query below keeps the rows whose CONCEPTO is null; NOT IN alone gives null
    // for them and would drop them.
    std::vector<Historia> historia;
    // Also filled by position. It has no key, so the rows built from it keep source Ninguna and an
    // empty Control cell.
    struct Libro {
        double cantidad;
        QString nombre;
        Moneda valor;
        QDate fecha;
        QString concepto;
    };
    std::vector<Libro> libro;
    // A month is a range of bound dates on the one connection: no other database is opened.
    auto historial = cConsolidado().Query(QStringLiteral("SELECT IDCOMANDA, CANTIDAD, NOMBREPRODUCTO, VALOR, FECHA, HORA, DETALLE, ESPECIE, "
                                       "CONCEPTO, MESERO FROM CONGEN WHERE FECHA >= ? AND FECHA <= ? "
                                       "AND COALESCE(CONCEPTO, '') NOT IN (?, ?) ORDER BY FECHA, IDCOMANDA"),
                        desde, hasta, conceptos::kVentas, conceptos::kCajaRecibido);
    for (; !historial.Eof(); historial.MoveNext())
        historia.push_back({historial.Real(QStringLiteral("CANTIDAD")), historial.Texto(QStringLiteral("NOMBREPRODUCTO")),
                            Moneda::DesdeVariant(historial.Campo(QStringLiteral("VALOR"))), historial.Fecha(QStringLiteral("FECHA")),
                            historial.Texto(QStringLiteral("HORA")), historial.Texto(QStringLiteral("DETALLE")),
                            historial.Texto(QStringLiteral("ESPECIE")), historial.Texto(QStringLiteral("CONCEPTO")),
                            historial.Texto(QStringLiteral("MESERO")), historial.Entero(QStringLiteral("IDCOMANDA"))});
    // Third parties' cash of the closed days: the supplier payments and the staff's advances, by
    // the means that paid them (each payment once: the rows per third party repeat them).
    auto pagos = cConsolidado().QueryLista(QStringLiteral("SELECT FECHA, CANTIDAD, NOMBREPRODUCTO, VALOR, CONCEPTO FROM Rvent WHERE FECHA >= ? "
                                                          "AND FECHA <= ? AND %1 ORDER BY FECHA, NOMBREPRODUCTO, ID")
                                               .arg(conceptos::CondicionPagosTerceros(true)),
                                           conceptos::ValoresPagosTerceros({desde, hasta}));
    for (; !pagos.Eof(); pagos.MoveNext())
        libro.push_back({pagos.Real(QStringLiteral("CANTIDAD")), pagos.Texto(QStringLiteral("NOMBREPRODUCTO")),
                         Moneda::DesdeVariant(pagos.Campo(QStringLiteral("VALOR"))), pagos.Fecha(QStringLiteral("FECHA")),
                         pagos.Texto(QStringLiteral("CONCEPTO"))});

    using namespace ColoresEgresos;
    struct SeccionMes {
        int numero;
        const char* etiqueta;
        ColorEgreso color;
        std::function<bool(const Historia&)> filtro;
    };
    // Section 2 goes by the item's name, the other two by the concept.
    const SeccionMes secciones[] = {
        {1, "Total Compras y Gastos", Verde, [](const Historia& h) { return h.concepto == kCompras; }},
        {2, "Valor Neto Descuentos", Cian, [](const Historia& h) { return h.nombre == kDescuentosConsolidado; }},
        {3, "Valor Neto Traslados Efectivo", Amarillo, [](const Historia& h) { return h.concepto == kTraslado; }},
    };
    for (const SeccionMes& s : secciones) {
        Acumulado a;
        for (const Historia& h : historia) {
            if (!s.filtro(h)) continue;
            FilaEgresos f;
            f.tipo = FilaEgresos::Tipo::Movimiento;
            f.seccion = s.numero;
            f.fuente = FilaEgresos::Fuente::Historia;
            f.id = h.id;
            f.especie = h.especie;
            f.cantidad = h.cantidad;
            f.valor = h.valor;
            f.color = s.color;
            f.columnasPintadas = 9;
            // Discounts show their time where the others show their date.
            f.celdas = {Cantidad(h.cantidad), h.nombre, Patron(h.valor), s.numero == 2 ? h.hora : Fecha(h.fecha), h.detalle,
                        h.especie, QString::number(h.id), s.numero == 1 ? QStringLiteral("1") : QStringLiteral("2"), h.mesero};
            a.Sumar(h.cantidad, h.valor);
            r.filas.push_back(f);
        }
        CerrarSeccion(r, s.numero, QString::fromUtf8(s.etiqueta), s.color, a);
    }
    // Third parties' cash by its kind, each kind under its own total: what the staff took or a
    // third party left is no payment to a supplier.
    for (const QString& kind : conceptos::PagosTerceros()) {
        Acumulado a;
        // Tells a kind without rows from one whose rows add up to zero; the second still gets its
        // total.
        bool alguna = false;
        for (const Libro& l : libro) {
            if (l.concepto != kind) continue;
            alguna = true;
            FilaEgresos f;
            f.tipo = FilaEgresos::Tipo::Movimiento;
            f.seccion = 4;
            f.cantidad = l.cantidad;
            f.valor = l.valor;
            f.color = Salmon;
            f.columnasPintadas = 9;
            // Nine cells, as the month's headings. The kind stands under Detalle, and Superv,
            // Control, Cpg and Mesero stay empty.
            f.celdas = {Cantidad(l.cantidad), l.nombre, Patron(l.valor), Fecha(l.fecha), kind, QString(), QString(), QString(), QString()};
            a.Sumar(l.cantidad, l.valor);
            r.filas.push_back(f);
        }
        // The suppliers' total is always there, as an empty month shows it.
        if (alguna || kind == kPagoProveedores) CerrarSeccion(r, 4, conceptos::TituloNetoTercero(kind), Salmon, a);
    }
    return r;
}

namespace {
// Asked of the session at each call and never kept, so that Eliminar sees a right withdrawn after
// Revisar.
bool PuedeEliminar() { return SesionUsuario().FuncionActiva(QStringLiteral("Eliminar Compras y Gastos")); }
} // namespace

// Gives, for example, "TAXI (Sin Detalle), valor 500"; without a detail the brackets are left out
// too.
QString ConsolidadoEgresos::Eliminando::Nombre() const {
    if (estado != Eliminacion::Eliminable) return QString();
    const QString detalle = movimiento.detalle.trimmed();
    return movimiento.nombre.trimmed() + (detalle.isEmpty() ? QString() : QStringLiteral(" (") + detalle + u')') +
           QStringLiteral(", valor ") + FormatoMoneda(movimiento.valor, 0);
}

// The order of the tests decides the answer: a user without the right gets SinDerecho even for a
// total row. A total has no Cpg and ends as SinClase. An invoice row has Cpg "1" but an empty
// Control, and ends as Rechazada because it is not one movement.
ConsolidadoEgresos::Eliminando ConsolidadoEgresos::Revisar(const ReporteEgresos& reporte, const QString& cpg, const QString& control) {
    Eliminando e;
    if (!reporte.dia) return e;
    if (!PuedeEliminar()) {
        e.estado = Eliminacion::SinDerecho;
        return e;
    }
    if (cpg.trimmed().isEmpty()) {
        // A total or a blank row names no movement.
        e.estado = Eliminacion::SinClase;
        return e;
    }
    // What may be deleted is read from the journal row itself, never from how the grid shows
    // it: only a movement of the open day, a cash transfer or a purchase line not on credit.
    bool numero = false;
    const long long id = control.trimmed().toLongLong(&numero);
    // The journal is asked only for a report of the working day, since the Control numbers of
    // other days point to the history. A text that is no whole number, or a key of 0 or less, is
    // refused without a read.
    const std::optional<MovimientoDiario> m =
        reporte.diaTrabajo && numero && id > 0 ? DAO_ComanCyG().MovimientoEliminable(id) : std::nullopt;
    if (!m) {
        e.estado = Eliminacion::Rechazada;
        return e;
    }
    e.estado = Eliminacion::Eliminable;
    e.movimiento = *m;
    return e;
}

// Expects the result of Revisar; a state other than Eliminable comes back unchanged and nothing is
// deleted. Only the key is passed on, not the name or amount the user was shown.
ConsolidadoEgresos::Eliminacion ConsolidadoEgresos::Eliminar(const Eliminando& revisado) {
    if (revisado.estado != Eliminacion::Eliminable) return revisado.estado;
    // The right as it stands after the question: another station may have taken it meanwhile.
    if (!PuedeEliminar()) return Eliminacion::SinDerecho;
    return DAO_ComanCyG().EliminarMovimiento(revisado.movimiento.id) ? Eliminacion::Eliminada : Eliminacion::SinClase;
}
