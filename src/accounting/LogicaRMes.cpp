/*
 * Turns working dates, menu positions and ledger records into values that a label or grid can show
 * as they are. The date rules hang on PeriodoDeActivacion: the closable day is its result, and the
 * wording of the close question is taken from that day. The table builders receive records that
 * were already read, fill a TablaInforme with headers, widths and text rows, and leave the choice
 * between a blank and a zero cell to Importe or ImporteEstado. Only two places touch shared data:
 * EstadoPantallaRMes hands out one mutable object, and Encabezado reads the application's common
 * state.
 */
#include "LogicaRMes.h"

#include <algorithm>

#include "base/EstadoCompartido.h"

EstadoRMes& EstadoPantallaRMes() {
    // Built on the first call and kept until the program ends. Callers get a reference to the same
    // object, so a write through one is seen by the rest.
    static EstadoRMes e;
    return e;
}

namespace LogicaRMes {

namespace {
const char* const kMeses[12] = {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio",
                                "Julio", "Agosto", "Septiembre", "Octubre", "Noviembre", "Diciembre"};
// MM must stay in capitals: in Qt's date formats lower-case mm means minutes.
const QString kFecha = QStringLiteral("dd/MM/yyyy");
} // namespace

// Taking away the day of the month lands on "day 0", the last day of the previous month, whatever
// its length: 15/03/2024 minus 15 days is 29/02/2024, and 10/01/2024 gives 31/12/2023.
QDate PeriodoDeActivacion(const QDate& fechaSistema) { return fechaSistema.addDays(-fechaSistema.day()); }

// The range test guards the array index. QDate::month() is 0 for an invalid date, so such a date
// gives an empty name instead of reading kMeses[-1].
QString NombreMes(int mes) { return mes >= 1 && mes <= 12 ? QString::fromLatin1(kMeses[mes - 1]) : QString(); }

QString NombreMesPeriodo(const QDate& fecha) { return QStringLiteral(" de ") + NombreMes(fecha.month()); }

QDate UltimoDiaCerrable(const QDate& fechaSistema) { return PeriodoDeActivacion(fechaSistema); }

QDate DiaAuxiliar(const QDate& fechaCierre) { return fechaCierre.addDays(1); }

// Month and year both come from the closable day, not from the working date. On 20/01/2024 that
// day is 31/12/2023, so the text is "los meses de Enero a Diciembre de 2023"; only a working date
// in February gives the singular form.
QString MesesCierre(const QDate& fechaSistema) {
    const QDate ultimo = UltimoDiaCerrable(fechaSistema);
    const QString meses = ultimo.month() == 1 ? QStringLiteral("el mes de Enero")
                                              : QStringLiteral("los meses de Enero a ") + NombreMes(ultimo.month());
    return meses + QStringLiteral(" de ") + QString::number(ultimo.year());
}

QString CaptionSeccion(int seccion) {
    switch (seccion) {
    case 1: return QStringLiteral("Informes");
    case 2: return QStringLiteral("Registro");
    case 3: return QStringLiteral("Terceros");
    case 4: return QStringLiteral("Presupuesto");
    case 5: return QStringLiteral("Gestion financiera");
    case 6: return QStringLiteral("Cierre");
    case 8: return QStringLiteral("Configuracion");
    default: return {};
    }
}

QStringList EntradasSeccion(int seccion) {
    switch (seccion) {
    case 1:
        return {"Comprobantes", "Balance de Comprobación", "Balance General", "Estado de Resultados",
                "Estado de Movimientos del Patrimonio", "Relacion de Bancos", "Relacion de Activo Exigible",
                "Relacion de Otros Activos", "Relacion de Cuentas por Pagar", "Relacion de Ingresos",
                "Relacion de Gastos Generales", "Relacion de Aportes Recibidos", "Relacion de Impuestos Recibidos", "Auxiliar Contable"};
    case 2: return {"Comprobante Diario", "Giro de Cheques"};
    case 3:
        return {"Registrar un Tercero", "Movimiento por Terceros", "Certificados", "Impuesto a las Ventas",
                "Impuesto Industria y Comercio", "Impuesto Retencion en la Fuente", "Cartera"};
    case 4: return {"Presupuesto Anual", "Presupuesto Mensual", "Ejecucion", "Diseño Presupuesto"};
    case 5: return {"Gestion Financiera", "Conciliación"};
    case 6: return {"Cierre Mensual", "Cierre Anual"};
    case 8: return {"Crear Una Cuenta", "Comprobante Diario"};
    default: return {};
    }
}

int SeccionDerecha(int seccion) {
    // The first test covers the wrap from 6 as well as section 8. Section 0, the initial value in
    // EstadoRMes, enters the cycle at 1 here and at 6 in SeccionIzquierda.
    if (seccion >= 6 || seccion < 1) return 1;
    return seccion + 1;
}

int SeccionIzquierda(int seccion) {
    if (seccion == 8) return 8;
    if (seccion <= 1 || seccion > 6) return 6;
    return seccion - 1;
}

// `filas` is a count, so the last row is filas - 1: with 14 rows, 13 goes to 0. An empty menu also
// gives 0, which is then no valid index.
int FilaAbajo(int fila, int filas) { return filas <= 0 || fila >= filas - 1 ? 0 : fila + 1; }
int FilaArriba(int fila, int filas) { return filas <= 0 ? 0 : fila <= 0 ? filas - 1 : fila - 1; }

// Walks the days once, moving to the next grid row after each Sunday. September 2024 begins on a
// Sunday: day 1 is at row 0, column 6, day 2 at row 1, column 0, and day 30 at row 5, column 0. A
// month outside 1 to 12 has no days, so the result is empty.
std::vector<CeldaCalendario> Calendario(int anio, int mes) {
    std::vector<CeldaCalendario> r;
    const QDate primero(anio, mes, 1);
    int fila = 0, columna = primero.dayOfWeek() - 1;  // Monday 0 ... Sunday 6
    for (int d = 1; d <= primero.daysInMonth(); ++d) {
        r.push_back({d, fila, columna});
        if (++columna == 7) {
            columna = 0;
            ++fila;
        }
    }
    return r;
}

QString Importe(Moneda m) { return m.EsCero() ? QString() : FormatoMoneda(m, 0); }

QString ImporteEstado(Moneda m, bool decimales) { return FormatoMoneda(m, decimales ? 2 : 0); }

QString Encabezado(const QString& titulo) {
    const auto& e = Estado();
    return e.NombreEstablecimiento + QStringLiteral("\r\n") + e.ActividadEconomica + QStringLiteral("\r\n") + e.Nit +
           QStringLiteral("  ") + e.NumeroIdentificacion + QStringLiteral("\r\n") + titulo;
}

TablaInforme TablaEstado(const std::vector<DAO_Konta::FilaEstado>& filas, bool decimales, bool totalesSinFilas) {
    TablaInforme t;
    t.encabezados = {"CODIGO", "NOMBRE", "TOTAL", "Ene", "Feb", "Mar", "Abr", "May", "Jun",
                     "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"};
    t.anchos = {1500, 2500};
    // Thirteen amount columns, TOTAL and the twelve months, bring the widths to the same 15
    // entries as the headers.
    for (int i = 2; i < 15; ++i) t.anchos.push_back(1500);
    // Headers and widths are already set, so a statement without accounts still gives the grid its
    // columns.
    if (filas.empty() && !totalesSinFilas) return t;
    // Slot 0 adds up TOTAL and slots 1 to 12 the months, in the order of the columns, so the
    // totals row can be written by a plain loop.
    Moneda sumas[13];
    for (const auto& f : filas) {
        QStringList fila{f.codigo, f.nombre};
        // Appends one cell and feeds its column's sum in the same step, so the calls must follow
        // the column order.
        const auto celda = [&](Moneda m, Moneda& suma) {
            // The totals add the cells as shown: whole units unless decimals are shown.
            const Moneda mostrada = decimales ? m : m.PesosPar();
            suma += mostrada;
            fila << ImporteEstado(m, decimales);
        };
        celda(f.total, sumas[0]);
        for (int m = 0; m < 12; ++m) celda(f.meses[m], sumas[m + 1]);
        t.filas.push_back(fila);
    }
    QStringList totales{QString(), QStringLiteral("Totales.......................")};
    // Totals are written without decimals even when the cells above show two.
    for (const Moneda& s : sumas) totales << (s.EsCero() ? QStringLiteral("Suma en Ceros") : FormatoMoneda(s, 0));
    t.filas.push_back(totales);
    return t;
}

// Column 5 has width 0 and holds the sorting key: "0" for the opening row, the day (1 to 31) for a
// movement and "50" for the closing row. Compared as numbers, these keep the opening first and the
// closing last. Only those two rows fill the Saldo column.
TablaInforme TablaEstadoCuenta(const DAO_Konta::EstadoCuentaMes& e) {
    TablaInforme t;
    t.encabezados = {"Fecha", "Nombre", "Debito", "Credito", "Saldo", ""};
    t.anchos = {1000, 2600, 1300, 1300, 1300, 0};
    t.filas.push_back({e.primerDia.toString(kFecha), QStringLiteral("Saldo Inicial... "), {}, {}, Importe(e.apertura), "0"});
    for (const auto& m : e.movimientos)
        t.filas.push_back({m.fecha.toString(kFecha), m.concepto, Importe(m.debito), Importe(m.credito), {},
                           QString::number(m.fecha.day())});
    t.filas.push_back({e.ultimoDia.toString(kFecha), e.hayCierre ? QStringLiteral("Saldo al Cierrre... ") : QStringLiteral("Saldo al Cierre... "),
                       {}, {}, Importe(e.cierre), "50"});
    return t;
}

TablaInforme TablaComprobanteDia(const DAO_Konta::ComprobanteDia& c, const QDate& dia) {
    TablaInforme t;
    t.encabezados = {"Codigo", "Nombre", "Debito", "Credito", "Concepto", ""};
    t.anchos = {1000, 2200, 1200, 1200, 3000, 0};
    const QString fecha = dia.toString(kFecha);
    // The sums come with the voucher and are not added up again from its lines. One positive side
    // is enough to show the heading and the totals.
    const bool conTotales = c.debitos > Moneda() || c.creditos > Moneda();
    if (conTotales) t.filas.push_back({{}, QStringLiteral("Comprobante dia ") + fecha, {}, {}, {}, {}});
    for (const auto& l : c.lineas) t.filas.push_back({l.codigo, l.nombre, Importe(l.debito), Importe(l.credito), l.concepto, {}});
    if (conTotales) {
        t.filas.push_back({{}, {}, {}, {}, {}, {}});
        t.filas.push_back({{}, QStringLiteral("Totales   ") + fecha, Importe(c.debitos), Importe(c.creditos), {}, {}});
        t.filas.push_back({{}, {}, {}, {}, {}, {}});
    }
    return t;
}

TablaInforme TablaAuxiliarCuenta(const DAO_Konta::EstadoCuentaMes& e, const QDate& fechaCierre, const QDate& fechaSistema) {
    TablaInforme t;
    t.encabezados = {"Fecha", "Detalle", "  Debito", "  Credito", "  Saldo"};
    t.anchos = {1000, 2200, 1200, 1200, 1000};
    t.filas.push_back({fechaCierre.toString(kFecha), QStringLiteral("Saldo Inicial"), {}, {}, Importe(e.apertura)});
    Moneda d, c;
    for (const auto& m : e.movimientos) {
        d += m.debito;
        c += m.credito;
        t.filas.push_back({m.fecha.toString(kFecha), m.concepto, Importe(m.debito), Importe(m.credito), {}});
    }
    // The final balance is worked out here from the listed movements, and e.cierre is not read: an
    // opening of 1000 with debits of 300 and credits of 200 closes at 1100.
    t.filas.push_back({fechaSistema.toString(kFecha), QStringLiteral(" Totales "), Importe(d), Importe(c), Importe(e.apertura + d - c)});
    return t;
}

// Takes the rows by value because it sorts them: the caller's list keeps its order.
TablaInforme TablaMovimientos(std::vector<MovimientoCuenta> filas, const QDate& fechaSistema) {
    TablaInforme t;
    t.encabezados = {"Fecha", "Detalle", "Debito", "Credito"};
    t.anchos = {1000, 2200, 1200, 1200};
    std::stable_sort(filas.begin(), filas.end(), [](const MovimientoCuenta& a, const MovimientoCuenta& b) { return a.fecha < b.fecha; });
    Moneda d, c;
    for (const auto& m : filas) {
        d += m.debito;
        c += m.credito;
        t.filas.push_back({m.fecha.toString(kFecha), m.concepto, Importe(m.debito), Importe(m.credito)});
    }
    t.filas.push_back({fechaSistema.toString(kFecha), QStringLiteral(" Totales "), Importe(d), Importe(c)});
    return t;
}

// Reads back what Importe writes, including its blank for zero. Text that does not parse also
// gives zero, so the result alone cannot tell the two cases apart.
Moneda ImporteDeCelda(const QString& texto) {
    Moneda m;
    return Moneda::DesdeTexto(texto.trimmed(), &m) ? m : Moneda();
}

} // namespace LogicaRMes
