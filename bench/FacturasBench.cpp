// The invoice history over a year of busy days: opening "Historico de Facturas" (the list's
// first page and its range of numbers, as the screen reads them) on the year against the same
// on the last month, the memory the opening takes, "<", ">" and ">>" (one invoice of the list
// fetched by its number: here the last) on the year's list against the month's, and "<<" (the
// lowest invoice number of the history) on the year against a database of a month, each with the statistics the program
// gives the embedded engine when it opens, and the whole list read page by page ("Imprimir
// Todas", the export) on the year against the month, per invoice. The days vary (invoices,
// lines, tables, taxes and means of payment per day); the histories are generated once into the
// build folder and reused. Prints the medians and, on its last line, the worst ratio (year /
// month).
#include "app/EsquemaCompleto.h"
#include "base/ConceptosFila.h"
#include "base/ConexionEstacion.h"
#include "base/Esquema.h"
#include "base/clsConnAdmin.h"
#include "history/Dao_ConGen.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kFilasPantalla = 200;  // the screen's first page
const QDate kFin(2025, 12, 31);      // both histories end on the same day

double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The peak of the process's resident memory, in MB.
double PicoMemoriaMb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("VmHWM:")) return l.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// `dias` closed days ending on kFin, each unlike the one before: 200 to 400 invoices of 1 to 14
// lines (about 300 of 8), 40 tables, a fifth of the products taxed, one or two means of payment
// per invoice, and the day's purchases; numbers go on from day to day.
void Generar(const QString& ruta, int dias) {
    std::printf("generando %d días de historia en %s ...\n", dias, qPrintable(ruta));
    std::fflush(stdout);
    CrearBaseDatos(ruta);
    clsConnAdmin c(AbrirMotor(ruta, false), ruta);
    auto tx = c.Transaccion();
    long long numero = 1;
    for (int d = 0; d < dias; ++d) {
        const QDate fecha = kFin.addDays(d - dias + 1);
        const int facturas = 200 + (d * 7919) % 201;
        // Lines: invoice j has 1 + (j * 31 + d) % 14 of them.
        c.Ejecutar(QStringLiteral(
                       "WITH RECURSIVE f(j) AS (SELECT 0 UNION ALL SELECT j + 1 FROM f WHERE j + 1 < ?), "
                       "l(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM l WHERE k + 1 < 14) "
                       "INSERT INTO CONGEN (IDFACTURA, IDMESA, FECHA, HORA, CONCEPTO, NOMBREPRODUCTO, CANTIDAD, VALOR, BIMP, IMPVR, "
                       "ESTADO, MESERO, ESPECIE) "
                       "SELECT CAST(? + j AS TEXT), CAST(1 + (j * 17 + ?) % 40 AS TEXT), ?, "
                       "printf('%02d:%02d:%02d', 11 + (j * 12 / ?), (j * 7 + k) % 60, k), ?, "
                       "'Producto ' || ((j * 31 + k * 17 + ?) % 2000), -1, 1000 + ((j + k) % 50) * 500, "
                       "CASE WHEN (j + k) % 5 = 0 THEN (1000 + ((j + k) % 50) * 500) / 1.19 ELSE 1000 + ((j + k) % 50) * 500 END, "
                       "CASE WHEN (j + k) % 5 = 0 THEN (1000 + ((j + k) % 50) * 500) - (1000 + ((j + k) % 50) * 500) / 1.19 ELSE 0 END, "
                       "'Cancelado', 'Mesero ' || (j % 6), 'Efectivo' "
                       "FROM f JOIN l ON l.k < 1 + (f.j * 31 + ?) % 14"),
                   facturas, numero, d, fecha, facturas, conceptos::kVentas, d, d);
        // Means of payment: one, or two for every third invoice.
        c.Ejecutar(QStringLiteral("WITH RECURSIVE f(j) AS (SELECT 0 UNION ALL SELECT j + 1 FROM f WHERE j + 1 < ?), "
                                  "m(k) AS (SELECT 0 UNION ALL SELECT 1) "
                                  "INSERT INTO CONGEN (IDFACTURA, IDMESA, FECHA, HORA, CONCEPTO, NOMBREPRODUCTO, VALOR, ESPECIE) "
                                  "SELECT CAST(? + j AS TEXT), CAST(1 + (j * 17 + ?) % 40 AS TEXT), ?, '23:00:00', ?, "
                                  "'Valor recibido ventas', -5000, CASE WHEN k = 0 THEN 'Efectivo' ELSE 'Tarjeta' END "
                                  "FROM f JOIN m ON m.k = 0 OR f.j % 3 = 0"),
                   facturas, numero, d, fecha, conceptos::kRecibidoVentas);
        c.Ejecutar(QStringLiteral("WITH RECURSIVE f(j) AS (SELECT 0 UNION ALL SELECT j + 1 FROM f WHERE j + 1 < 20) "
                                  "INSERT INTO CONGEN (IDFACTURA, IDMESA, FECHA, HORA, CONCEPTO, NOMBREPRODUCTO, CANTIDAD, VALOR) "
                                  "SELECT CAST(j % 7 AS TEXT), '0', ?, '09:00:00', ?, 'Insumo ' || ((j * 13 + ?) % 300), 2, 8000 FROM f"),
                   fecha, conceptos::kComprasGastos, d);
        numero += facturas;
    }
    tx.confirmar();
}

std::shared_ptr<clsConnAdmin> Abrir(int dias) {
    const QString ruta = QStringLiteral(TESSMAR_BENCH_DATOS "/facturas-%1.db").arg(dias);
    if (!QFileInfo::exists(ruta)) Generar(ruta, dias);
    auto c = std::make_shared<clsConnAdmin>(AbrirMotor(ruta, false), ruta);
    // As the program opens a database: its schema, then the planner's statistics.
    AplicarEsquema(*c, EsquemaCompleto());
    c->motor().actualizarEstadisticas();
    return c;
}

// Milliseconds of one call.
double Medir(const std::function<void()>& f) {
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

// What the screen reads when a range is queried: the first page and the range's last number.
size_t AbrirHistorico(clsConnAdmin& c, const QDate& desde, const QDate& hasta) {
    PaginasFacturasDia paginas(c, desde, hasta);
    const auto filas = paginas.Siguientes(kFilasPantalla);
    const long long ultima = paginas.Terminado() ? filas.back().Id : paginas.UltimaFactura();
    if (filas.empty() || ultima < filas.back().Id) throw std::runtime_error("lista vacía o sin su última factura");
    return filas.size();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int dias = 365, rondas = 15, rondasCompletas = 3;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a.startsWith(QStringLiteral("--dias="))) dias = a.mid(7).toInt();
        else if (a.startsWith(QStringLiteral("--rondas="))) rondas = a.mid(9).toInt();
        else if (a.startsWith(QStringLiteral("--rondas-completas="))) rondasCompletas = std::max(1, a.mid(19).toInt());
        else {
            std::fprintf(stderr, "opción desconocida: %s\n", argv[i]);
            return 2;
        }
    }
    try {
        auto anio = Abrir(dias);
        auto mes = Abrir(30);
        const long long lineas = anio->Query(QStringLiteral("SELECT COUNT(*) AS n FROM CONGEN")).Entero(QStringLiteral("n"));
        std::printf("historia: %d días, CONGEN %lld filas; rondas: %d\n", dias, lineas, rondas);
        const QDate inicioAnio = kFin.addDays(1 - dias), inicioMes = kFin.addDays(-29);
        // Warm: each read once before the timed rounds.
        AbrirHistorico(*anio, inicioAnio, kFin);
        AbrirHistorico(*anio, inicioMes, kFin);
        Dao_ConGen(*anio).PrimeraFacturaHistorico();
        Dao_ConGen(*mes).PrimeraFacturaHistorico();
        const double picoAntes = PicoMemoriaMb();
        std::vector<double> tAnio, tMes, tPrimeraAnio, tPrimeraMes, razonLista, razonPrimera;
        for (int r = 0; r < rondas; ++r) {
            // Side by side, the order swapped each round, so a change of load weighs on both.
            double a = 0, m = 0, pa = 0, pm = 0;
            const auto lista = [&](bool anual) {
                const double t = Medir([&] { AbrirHistorico(*anio, anual ? inicioAnio : inicioMes, kFin); });
                (anual ? a : m) = t;
            };
            const auto primera = [&](bool anual) {
                const double t = Medir([&] { Dao_ConGen(anual ? *anio : *mes).PrimeraFacturaHistorico(); });
                (anual ? pa : pm) = t;
            };
            lista(r % 2 == 0);
            lista(r % 2 != 0);
            primera(r % 2 == 0);
            primera(r % 2 != 0);
            tAnio.push_back(a);
            tMes.push_back(m);
            tPrimeraAnio.push_back(pa);
            tPrimeraMes.push_back(pm);
            razonLista.push_back(a / m);
            razonPrimera.push_back(pa / pm);
        }
        // ">>", and "<" or ">" alike: the invoice of the list's range with a given number.
        const long long ultima = Dao_ConGen(*anio).ExtremosFacturasDia(inicioAnio, kFin).second;
        std::vector<double> tSaltoAnio, tSaltoMes, razonSalto;
        for (int r = 0; r < rondas; ++r) {
            double a = 0, m = 0;
            const auto salto = [&](bool anual) {
                RegFacturaDia f;
                const double t = Medir([&] { f = Dao_ConGen(*anio).FacturaDeRango(ultima, anual ? inicioAnio : inicioMes, kFin); });
                if (f.Id != ultima) throw std::runtime_error("la última factura no se encontró");
                (anual ? a : m) = t;
            };
            salto(r % 2 == 0);
            salto(r % 2 != 0);
            tSaltoAnio.push_back(a);
            tSaltoMes.push_back(m);
            razonSalto.push_back(a / m);
        }
        const double picoDespues = PicoMemoriaMb();
        std::printf("\"<\", \">\", \">>\" (una factura de la lista por su número): lista del año %.3f ms, del último mes %.3f ms "
                    "(año/mes %.2f)\n",
                    Mediana(tSaltoAnio), Mediana(tSaltoMes), Mediana(razonSalto));
        std::printf("Historico de Facturas, primera página y rango: año %.2f ms, último mes %.2f ms (año/mes %.2f)\n", Mediana(tAnio),
                    Mediana(tMes), Mediana(razonLista));
        std::printf("memoria: pico %.1f MB antes de las rondas, %.1f MB después (+%.1f MB)\n", picoAntes, picoDespues,
                    picoDespues - picoAntes);
        std::printf("\"<<\" (primera factura de la historia): año %.3f ms, base de un mes %.3f ms (año/mes %.2f)\n", Mediana(tPrimeraAnio),
                    Mediana(tPrimeraMes), Mediana(razonPrimera));
        // The whole list, as "Imprimir Todas" reads it: a year costs what its invoices cost, each
        // page going on from where the one before stopped.
        std::vector<double> tTodaAnio, tTodaMes, razonPorFactura;
        size_t facturasAnio = 0, facturasMes = 0;
        for (int r = 0; r < rondasCompletas; ++r) {
            double a = 0, m = 0;
            const auto toda = [&](bool anual) {
                size_t n = 0;
                const double t = Medir([&] { n = Dao_ConGen(*anio).FacturasDia(anual ? inicioAnio : inicioMes, kFin).size(); });
                (anual ? a : m) = t;
                (anual ? facturasAnio : facturasMes) = n;
            };
            toda(r % 2 == 0);
            toda(r % 2 != 0);
            tTodaAnio.push_back(a);
            tTodaMes.push_back(m);
            razonPorFactura.push_back((a / static_cast<double>(facturasAnio)) / (m / static_cast<double>(facturasMes)));
        }
        const auto extremos = [](std::vector<double> v) {
            std::sort(v.begin(), v.end());
            return QStringLiteral("%1/%2/%3").arg(v.front(), 0, 'f', 2).arg(v[v.size() / 2], 0, 'f', 2).arg(v.back(), 0, 'f', 2);
        };
        std::printf("la lista entera: año %zu facturas en %.0f ms, mes %zu facturas en %.0f ms; por factura año/mes %.2f "
                    "(mín/mediana/máx %s); pico de memoria %.1f MB\n",
                    facturasAnio, Mediana(tTodaAnio), facturasMes, Mediana(tTodaMes), Mediana(razonPorFactura),
                    qPrintable(extremos(razonPorFactura)), PicoMemoriaMb());
        const bool bajoUnSegundo = Mediana(tAnio) < 1000;
        std::printf("%.2f\n", std::max({Mediana(razonLista), Mediana(razonPrimera), Mediana(razonSalto), Mediana(razonPorFactura)}));
        return bajoUnSegundo ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    return 1;
}
