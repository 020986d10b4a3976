// Counts and consumption of an item in the results history: the period summary, the
// reconciliation of a count with its theoretical quantity, legacy counts and the day-by-day
// consumption table.
#include "ComunCatalogo.h"
#include "DAO_Inventar.h"
#include "DAO_MovInv.h"
#include "ServiciosInventario.h"

#include "base/FechaDeTrabajo.h"
#include "base/ModuleUtilidades.h"
#include "base/Reloj.h"
#include "base/UnidadDelDia.h"

#include <QLocale>
#include <cmath>

using plataforma::ErrorBD;

namespace {

QString Numero2(double v) {
    static const QLocale colombia(QLocale::Spanish, QLocale::Colombia);
    return colombia.toString(v, 'f', 2);
}

// A legacy item's count date as INVENTAR keeps it (ISO, or day/month/year from older rows).
QDate FechaItem(const QString& texto) {
    QDate d = QDate::fromString(texto.left(10), Qt::ISODate);
    if (!d.isValid()) d = QDate::fromString(texto.left(10), QStringLiteral("dd/MM/yyyy"));
    return d;
}

} // namespace

RegResumenInventario DAO_Inventar::ResumenMovimientos(const RegItemInventario& item, const QDate& desde, const QDate& hastaDado) {
    const QDate hasta = hastaDado.isValid() ? hastaDado : desde;
    RegResumenInventario r;
    r.Detalle = ConsumoPorReceta(item, desde, hasta);
    double receta = 0;
    bool esProducto = false;
    for (const auto& d : r.Detalle) {
        receta += d.Cantidad;
        if (!d.Producto.isEmpty() && d.Producto.compare(item.Nombre, Qt::CaseInsensitive) == 0) esProducto = true;
    }
    // Recipe lines come as exits (negative) while the item's own sales come as sold (positive);
    // the summary counts both as the positive quantity that left stock.
    r.Consumo = -receta;
    if (auto* h = HistoriaDeInventario()) {
        if (!esProducto) r.Consumo += h->cantidad_vendida_desde_hasta(c(), item.Nombre, desde, hasta);
        r.Compras = h->cantidad_comprada_desde_hasta(c(), item.Nombre, desde, hasta);
    }
    r.Movimientos = DAO_MovInv(c()).MovimientoDesdeHasta(item.Nombre, desde, hasta);
    return r;
}

RegResumenInventario DAO_Inventar::RegistroInventarioFecha(const RegItemInventario& item, const QDate& fecha) {
    HistoriaInventario::Conteo k;
    if (auto* h = HistoriaDeInventario())
        k = h->RegistroInventario(c(), item.Nombre, fecha);
    else
        k.fecha = QDate(Reloj::Hoy().year(), 1, 1);
    RegResumenInventario r;
    r.Nombre = item.Nombre;
    r.Cantidad = k.cantidad;
    r.Fecha = k.fecha;
    r.PorcionRegistro = item.Porcion;
    r.Medida = item.Medida;
    r.CantidadMedida = item.CantidadMedida;
    return r;
}

RegResumenInventario DAO_Inventar::RegistroInventarioAnterior(const RegItemInventario& item, const QDate& fecha) {
    auto* h = HistoriaDeInventario();
    if (!h || !fecha.isValid()) return {};
    const HistoriaInventario::Conteo k = h->RegistroInventario(c(), item.Nombre, fecha.addDays(-1));
    if (!k.hallado) return {};
    RegResumenInventario r;
    r.Nombre = item.Nombre;
    r.Cantidad = k.cantidad;
    r.Fecha = k.fecha;
    r.PorcionRegistro = item.Porcion;
    r.Medida = item.Medida;
    r.CantidadMedida = item.CantidadMedida;
    return r;
}

RegResumenInventario DAO_Inventar::ConciliacionRegistro(const RegItemInventario& item, const QDate& fecha) {
    const RegResumenInventario c1 = RegistroInventarioFecha(item, fecha);
    // The count before is looked up before the count found, which may lie before the date asked.
    const RegResumenInventario c0 = RegistroInventarioAnterior(item, c1.Fecha);
    // Without an earlier count the period starts with the history itself, from nothing.
    const QDate inicio = c0.Fecha.isValid() ? c0.Fecha : QDate(1900, 1, 1);
    RegResumenInventario r = ResumenMovimientos(item, inicio, c1.Fecha);
    const double teorico = r.Movimientos + c0.Cantidad - r.Consumo + r.Compras;
    r.Nombre = c1.Nombre;
    r.Porcion = c1.PorcionRegistro;
    r.Contado = c1.Cantidad;
    r.Fecha = c1.Fecha;
    r.Cantidad = teorico;
    r.Diferencia = teorico >= 0 ? c1.Cantidad - teorico : teorico - c1.Cantidad;
    r.Medida = item.Medida;
    r.CantidadMedida = item.CantidadMedida;
    return r;
}

RegResumenInventario DAO_Inventar::ResumenPeriodo(const RegItemInventario& item, const QDate& desde, const QDate& hasta) {
    RegResumenInventario r = ResumenMovimientos(item, desde, hasta);
    if (esFechaRegistro(desde, item.Nombre)) {
        const RegResumenInventario k = ConciliacionRegistro(item, desde);
        r.Diferencia = k.Diferencia;
        r.Contado = k.Contado;
    }
    return r;
}

double DAO_Inventar::SaldoTeoricoRvent(const RegItemInventario& item) {
    // A failing read reaches the caller: a balance is never shown as if nothing had moved.
    const double suma = c().Query(QStringLiteral("SELECT SUM(CANTIDAD) AS suma FROM Rvent WHERE NOMBREPRODUCTO = ? AND FECHA > ? "
                                                 "AND CONCEPTO <> 'Registro Inventario'"),
                                  item.Nombre, FechaItem(item.Fecha))
                            .Real(QStringLiteral("suma"));
    return suma + item.Cantidad;
}

void DAO_Inventar::RegistrarConteoItem(const RegItemInventario& item, double x) {
    const QDate dia = FechaDeTrabajo().FechaSistema.addDays(-1);
    const double cantidad = item.CantidadMedida * x;
    const double costo = item.Costo.Por(x).aDouble();
    // The legacy list and the history row change together or not at all, dated by the working
    // day: one unit of the day.
    UnidadDelDia unidad(c());
    c().Ejecutar(QStringLiteral("UPDATE INVENTAR SET FECHA = ?, CANTIDAD = ?, ACTUALIZA = 'X' "
                                "WHERE IDRG = (SELECT MIN(IDRG) FROM INVENTAR WHERE NOMBRE = ?)"),
                 dia, cantidad, item.Nombre);
    const long long cambiadas =
        c().Ejecutar(QStringLiteral("UPDATE Rvent SET CANTIDAD = ?, COSTO = ?, SUBTOTAL = ? WHERE ID = (SELECT MIN(ID) FROM Rvent "
                                    "WHERE NOMBREPRODUCTO = ? AND CONCEPTO = 'Registro Inventario' AND FECHA = ?)"),
                     cantidad, costo, costo, item.Nombre, dia);
    if (cambiadas == 0)
        c().Ejecutar(QStringLiteral("INSERT INTO Rvent (CONCEPTO, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, COSTO, SUBTOTAL) "
                                    "VALUES ('Registro Inventario', ?, ?, 0, ?, ?, ?)"),
                     item.Nombre, cantidad, dia, costo, costo);
    unidad.confirmar();
}

TablaConsumo DAO_Inventar::TablaConsumoDiario(const RegItemInventario& item, const QDate& desde, const QDate& hasta) {
    TablaConsumo t;
    t.encabezados = {QStringLiteral("Fecha"), QStringLiteral("Nombre"), QStringLiteral("Cantd")};
    t.anchos = {1000, 2000, 700};
    t.colorTotal = QColor(0, 255, 255);
    if (!desde.isValid() || !hasta.isValid()) return t;
    // Dates given in either order; the walk starts the day after the count before the first.
    const QDate primero = std::min(desde, hasta);
    const QDate fin = std::max(desde, hasta);
    const RegResumenInventario anterior = RegistroInventarioAnterior(item, primero);
    QDate inicio = anterior.Fecha.isValid() ? anterior.Fecha.addDays(1) : primero;
    if (FechaDeTrabajo().FechaSistema < inicio) inicio = primero;
    for (QDate dia = fin; dia >= inicio; dia = dia.addDays(-1)) {
        // Each block is its own day only, so a date never shows what was sold after it.
        const auto consumo = ConsumoPorReceta(item, dia, dia);
        if (consumo.empty()) continue;
        const QString fecha = dia.toString(QStringLiteral("dd/MM/yyyy"));
        double total = 0;
        for (const auto& linea : consumo) {
            if (linea.Cantidad == 0) continue;
            t.filas.push_back({fecha, linea.Producto, Numero2(std::abs(linea.Cantidad))});
            t.filaTotal.push_back(false);
            total += std::abs(linea.Cantidad);
        }
        t.filas.push_back({fecha, QStringLiteral("Total Venta"), Numero2(total)});
        t.filaTotal.push_back(true);
    }
    return t;
}
