// A closing process killed at any moment must leave the day either open and whole or closed
// and complete. Three commands for bench/cierre-interrumpido, which kills the second one:
//   bench_cierre_interrumpido preparar <ruta> <lineas>   a new database holding one business day
//   bench_cierre_interrumpido cerrar <ruta>              the final closing of that day
//   bench_cierre_interrumpido verificar <ruta>           "abierto", "cerrado", or an error (exit 1)
#include "app/EsquemaCompleto.h"
#include "base/ConexionEstacion.h"
#include "base/FechaDeTrabajo.h"
#include "base/ModuleUtilidades.h"
#include "base/clsConnAdmin.h"
#include "base/ConceptosFila.h"
#include "cashoffice/CierreDia.h"

#include <QCoreApplication>
#include <cstdio>
#include <QStringList>

namespace {

// Preparing, closing and checking run as separate processes, and this fixed day is what ties them
// together; it does not depend on when they are run.
const QDate kFecha(2025, 6, 10);

// Gives the first column of the first row, or 0 when the query returns no row.
long long Contar(clsConnAdmin& c, const QString& sql, const QVariantList& p = {}) {
    auto rs = c.QueryLista(sql, p);
    return rs.Eof() ? 0 : rs.Campo(0).toLongLong();
}

int Preparar(clsConnAdmin& c, int lineas) {
    auto tx = c.Transaccion();
    c.Ejecutar(QStringLiteral("UPDATE Comandas SET FECHA = ?, VALOR = 50000 WHERE NOMBREPRODUCTO = 'Registro de Control'"), kFecha);
    c.Ejecutar(QStringLiteral("INSERT INTO INSUMOS (CODIGO, NOMBRE, INVENTARIO, CATEGORIA, CANTIDAD) VALUES ('10000001', 'Queso', 1, "
                              "'Insumo', 1)"));
    for (int i = 0; i < lineas; ++i)
        c.Ejecutar(QStringLiteral("INSERT INTO Comandas (IDMESA, CODIGOAB, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, CONCEPTO, ESTADO, "
                                  "ESPECIE) VALUES (?, ?, ?, 0.5, ?, ?, ?, 'Pagado', '')"),
                   QString::number(i % 50), i % 3 ? QStringLiteral("2000%1").arg(i % 40) : QStringLiteral("10000001"),
                   i % 3 ? QStringLiteral("Producto %1").arg(i % 40) : QStringLiteral("Queso"), 1000 + i % 40, kFecha, conceptos::kVentas);
    for (int k = 0; k < 10; ++k)
        c.Ejecutar(QStringLiteral("INSERT INTO ComanCyG (IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, ESPECIE, CONCEPTO) "
                                  "VALUES ('0', ?, 1, 3000, ?, 'Efectivo', 'Compras y Gastos')"),
                   QStringLiteral("Gasto %1").arg(k), kFecha);
    tx.confirmar();
    // Prints the rows of the day, less one for the control row: 5000 lines and 10 expenses give
    // 5001 + 10 - 1 = 5010. This is the number that verificar expects as its last argument.
    std::printf("%lld\n", Contar(c, QStringLiteral("SELECT COUNT(*) FROM Comandas")) + Contar(c, QStringLiteral("SELECT COUNT(*) FROM ComanCyG")) - 1);
    return 0;
}

int Verificar(clsConnAdmin& c, long long filasDia) {
    auto rs = c.Query(QStringLiteral("SELECT FECHA FROM Comandas WHERE NOMBREPRODUCTO = 'Registro de Control'"));
    const QDate fecha = rs.Fecha(QStringLiteral("FECHA"));
    // No date filter, so a row left in either table under any day keeps the day from counting as
    // closed.
    const long long dia = Contar(c, QStringLiteral("SELECT COUNT(*) FROM Comandas WHERE NOMBREPRODUCTO <> 'Registro de Control'")) +
                          Contar(c, QStringLiteral("SELECT COUNT(*) FROM ComanCyG"));
    const long long archivo = Contar(c, QStringLiteral("SELECT COUNT(*) FROM CONGEN WHERE FECHA = ?"), {kFecha});
    const long long historia = Contar(c, QStringLiteral("SELECT COUNT(*) FROM Rvent WHERE FECHA = ?"), {kFecha});
    const long long vendido = Contar(c, QStringLiteral("SELECT COUNT(*) FROM MOVINV WHERE CONCEPTO = 'Producto Vendido'"));
    // Open and whole means all of it at once: the date not moved, every row still there, and no
    // trace in the archive, the history or the stock movements.
    if (fecha == kFecha && dia == filasDia && archivo == 0 && historia == 0 && vendido == 0) {
        std::printf("abierto\n");
        return 0;
    }
    // Closed and complete: the control row on the next day, 11 June, the day tables empty, all
    // 5010 rows in CONGEN, some history, and a single sale movement, for Queso. Any other mixture
    // falls through to the error and exit 1.
    if (fecha == kFecha.addDays(1) && dia == 0 && archivo == filasDia && historia > 0 && vendido == 1) {
        std::printf("cerrado\n");
        return 0;
    }
    std::printf("a medias: fecha %s, filas del día %lld, archivo %lld, historia %lld, vendido %lld\n",
                fecha.toString(Qt::ISODate).toLocal8Bit().constData(), dia, archivo, historia, vendido);
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 3) {
        std::fprintf(stderr, "uso: %s preparar|cerrar|verificar <ruta> [n]\n", argv[0]);
        return 2;
    }
    const QString orden = a[1], ruta = a[2];
    // Just preparar creates the database; the other two commands must work on what the former
    // process left.
    if (orden == QLatin1String("preparar")) CrearBaseDatos(ruta);
    auto c = std::make_shared<clsConnAdmin>();
    c->direccionDb(ruta);
    if (!c->conectar()) return 2;
    InstalarConexionBD(c);
    // The working day is set by hand, as a date and as text, and both must name the same day.
    FechaDeTrabajo().FechaSistema = kFecha;
    FechaDeTrabajo().FechaSistemaTexto = ModuleUtilidades::FechaTexto(kFecha);
    // Stays 2 for an unknown command, the same code as a wrong call or a failed connection, while
    // 1 means a failed closing or a half-closed day.
    int r = 2;
    if (orden == QLatin1String("preparar")) r = Preparar(*c, a.value(3, QStringLiteral("5000")).toInt());
    else if (orden == QLatin1String("verificar")) r = Verificar(*c, a.value(3).toLongLong());
    else if (orden == QLatin1String("cerrar")) {
        const ResultadoCierre res = CierreDia(*c).Ejecutar(false);
        if (!res.ok) std::fprintf(stderr, "%s\n", res.error.toLocal8Bit().constData());
        r = res.ok ? 0 : 1;
    }
    InstalarConexionBD(nullptr);
    return r;
}
