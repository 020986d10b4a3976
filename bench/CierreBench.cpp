// The final closing of a business day of 20,000 sale lines against its SQL core: the archive
// copy, the history rows, the outbox copy of the archive, the emptying of the day tables and the
// control row, as plain statements in one transaction. Both run on a file database with the
// production settings. Prints the medians and, on its last line, the ratio.
#include "app/EsquemaCompleto.h"
#include "base/ConexionEstacion.h"
#include "base/FechaDeTrabajo.h"
#include "base/ModuleUtilidades.h"
#include "base/clsConnAdmin.h"
#include "cashoffice/CierreDia.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kProductos = 200;
constexpr int kCuentas = 500;

double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A business day on `fecha`: `lineas` sale lines over 200 products (half of them stock
// items), a cash payment per account and a few purchases and transfers.
void LlenarDia(clsConnAdmin& c, const QDate& fecha, int lineas) {
    auto tx = c.Transaccion();
    c.Ejecutar(QStringLiteral("UPDATE Comandas SET FECHA = ? WHERE NOMBREPRODUCTO = 'Registro de Control'"), fecha);
    for (int i = 0; i < lineas; ++i) {
        const int p = i % kProductos;
        c.Ejecutar(QStringLiteral("INSERT INTO Comandas (IDMESA, CODIGOAB, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, HORA, CONCEPTO, "
                                  "ESTADO, ESPECIE, IDFACTURA, BIMP, IMPX, IMPVR) VALUES (?, ?, ?, ?, ?, ?, '12:00:00', 'Ventas', "
                                  "'Pagado', '', ?, ?, '0', 0)"),
                   QString::number(i % kCuentas), QString::number(10000000 + p), QStringLiteral("Producto %1").arg(p),
                   (p % 7 == 0) ? 0.5 : 1.0, 1000 + 10 * p, fecha, i % kCuentas, 1000 + 10 * p);
    }
    for (int a = 0; a < kCuentas; ++a)
        c.Ejecutar(QStringLiteral("INSERT INTO Comandas (IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, HORA, CONCEPTO, ESTADO, "
                                  "ESPECIE, DETALLE, IDFACTURA) VALUES (?, 'Pago Factura', 1, -40000, ?, '13:00:00', 'Caja Recibido', "
                                  "'Pagado', 'Efectivo', 'Efectivo', ?)"),
                   QString::number(a), fecha, a);
    for (int k = 0; k < 20; ++k)
        c.Ejecutar(QStringLiteral("INSERT INTO ComanCyG (IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, HORA, MESERO, ESPECIE, "
                                  "ESTADO, IDFACTURA, CONCEPTO, CODIGOC, CODIGOAB) VALUES ('0', ?, 2, ?, ?, '09:00:00', 'Ana', "
                                  "'Efectivo', 'Pagado', '5', ?, ?, ?)"),
                   QStringLiteral("Producto %1").arg(k), 5000 + k, fecha,
                   k % 4 == 3 ? QStringLiteral("Traslado Efectivo") : QStringLiteral("Compras y Gastos"),
                   k % 2 ? QStringLiteral("513530001") : QString(), QString::number(10000000 + k));
    tx.confirmar();
}

// The statements a closing cannot do without, in one transaction.
void Nucleo(clsConnAdmin& c, const QDate& fecha) {
    auto tx = c.Transaccion();
    const QString noControl = QStringLiteral(" WHERE COALESCE(NOMBREPRODUCTO, '') <> 'Registro de Control'");
    c.Ejecutar(QStringLiteral("INSERT INTO CONGEN (IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, HORA, ESPECIE, ESTADO, IDFACTURA, "
                              "CONCEPTO, CODIGOAB) SELECT IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, CAST(? AS TEXT), HORA, ESPECIE, "
                              "ESTADO, CAST(IDFACTURA AS TEXT), CONCEPTO, CODIGOAB FROM Comandas") +
                   noControl,
               fecha);
    c.Ejecutar(QStringLiteral("INSERT INTO CONGEN (IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, HORA, ESPECIE, ESTADO, IDFACTURA, "
                              "CONCEPTO, CODIGOAB) SELECT IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, CAST(? AS TEXT), HORA, ESPECIE, "
                              "ESTADO, IDFACTURA, CONCEPTO, CODIGOAB FROM ComanCyG") +
                   noControl,
               fecha);
    c.Ejecutar(QStringLiteral("INSERT INTO Rvent (CONCEPTO, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, ITEM, CODIGO) "
                              "SELECT CONCEPTO, NOMBREPRODUCTO, SUM(CANTIDAD), SUM(VALOR), ?, 1, MIN(CODIGOAB) FROM Comandas "
                              "WHERE CONCEPTO IN ('Ventas', 'Caja Recibido') GROUP BY CONCEPTO, NOMBREPRODUCTO"),
               fecha);
    c.Ejecutar(QStringLiteral("INSERT INTO Rvent (CONCEPTO, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, ITEM, CODIGO) "
                              "SELECT CONCEPTO, NOMBREPRODUCTO, SUM(CANTIDAD), SUM(VALOR), ?, 1, MIN(CODIGOAB) FROM ComanCyG "
                              "GROUP BY CONCEPTO, NOMBREPRODUCTO"),
               fecha);
    c.Ejecutar(QStringLiteral("INSERT INTO COMUNICACIONES (TABLA, ORIGEN, DESTINO, FUNCION, CAMPO1, CAMPO2, CAMPO3, CAMPO4, CAMPO5) "
                              "SELECT 24, '', '000000000000000', 'A', IDMESA, NOMBREPRODUCTO, CAST(CANTIDAD AS TEXT), "
                              "CAST(VALOR AS TEXT), CONCEPTO FROM CONGEN WHERE FECHA = ?"),
               fecha);
    c.Ejecutar(QStringLiteral("DELETE FROM Comandas") + noControl);
    c.Ejecutar(QStringLiteral("DELETE FROM ComanCyG") + noControl);
    c.Ejecutar(QStringLiteral("UPDATE Comandas SET FECHA = ?, IDPRODUCTO = IDFACTURA, CANTIDAD = 1 "
                              "WHERE NOMBREPRODUCTO = 'Registro de Control'"),
               fecha.addDays(1));
    c.Ejecutar(QStringLiteral("DELETE FROM COMUNICACIONES WHERE ENVIADO <> 0"));
    tx.confirmar();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int rondas = 3, lineas = 20000;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a.startsWith(QStringLiteral("--rondas="))) rondas = a.mid(9).toInt();
        if (a.startsWith(QStringLiteral("--lineas="))) lineas = a.mid(9).toInt();
    }
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("cierre.db"));
    CrearBaseDatos(ruta);
    auto c = std::make_shared<clsConnAdmin>();
    c->direccionDb(ruta);
    if (!c->conectar()) return 1;
    InstalarConexionBD(c);
    {
        // Half of the products are stock items.
        auto tx = c->Transaccion();
        for (int p = 0; p < kProductos; p += 2)
            c->Ejecutar(QStringLiteral("INSERT INTO INSUMOS (CODIGO, NOMBRE, INVENTARIO, CATEGORIA, CANTIDAD) VALUES (?, ?, 1, 'Insumo', 1)"),
                        QString::number(10000000 + p), QStringLiteral("Producto %1").arg(p));
        tx.confirmar();
    }

    std::vector<double> cierre, nucleo;
    QDate fecha(2025, 3, 2);
    QElapsedTimer t;
    for (int r = 0; r < rondas; ++r) {
        LlenarDia(*c, fecha, lineas);
        t.start();
        Nucleo(*c, fecha);
        nucleo.push_back(t.nsecsElapsed() / 1e6);
        fecha = fecha.addDays(1);

        LlenarDia(*c, fecha, lineas);
        FechaDeTrabajo().FechaSistema = fecha;
        FechaDeTrabajo().FechaSistemaTexto = ModuleUtilidades::FechaTexto(fecha);
        t.start();
        const ResultadoCierre res = CierreDia(*c).Ejecutar(false);
        cierre.push_back(t.nsecsElapsed() / 1e6);
        if (!res.ok) {
            std::fprintf(stderr, "el cierre falló en la ronda %d: %s\n", r, res.error.toLocal8Bit().constData());
            return 1;
        }
        fecha = fecha.addDays(1);
    }
    const double mNucleo = Mediana(nucleo), mCierre = Mediana(cierre);
    std::printf("rondas: %d, líneas de venta por día: %d\n", rondas, lineas);
    std::printf("núcleo SQL del cierre: mediana %.0f ms\n", mNucleo);
    std::printf("cierre final (CierreDia): mediana %.0f ms\n", mCierre);
    std::printf("%.2f\n", mCierre / mNucleo);
    InstalarConexionBD(nullptr);
    return 0;
}
