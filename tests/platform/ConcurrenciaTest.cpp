// Several stations take ticket and invoice numbers from the control row of Comandas at once:
// each number is given once and every order row arrives. Runs on the engine the fixture uses.
#include "fixtures/Fixtures.h"
#include "platform/ErrorBD.h"

#include <QSet>
#include <atomic>
#include <mutex>
#include <thread>

namespace {

constexpr int kEstaciones = 6;
constexpr int kPedidosPorEstacion = 30;

struct Tomados {
    std::mutex m;
    QList<qlonglong> tiquetes, facturas;
    QStringList errores;
};

// One station: its own connection, each order in one write transaction.
void Estacion(const QString& ruta, int numero, Tomados& tomados) {
    clsConnAdmin c;
    c.direccionDb(ruta);
    if (!c.conectar()) {
        std::lock_guard l(tomados.m);
        tomados.errores << QStringLiteral("estación %1 sin conexión").arg(numero);
        return;
    }
    const QString control = QStringLiteral("Registro de Control");
    for (int i = 0; i < kPedidosPorEstacion; ++i) {
        try {
            auto tx = c.Transaccion();
            auto rs = c.Query(QStringLiteral("UPDATE Comandas SET CANTIDAD = CANTIDAD + 1 WHERE NOMBREPRODUCTO = ? "
                                             "RETURNING CANTIDAD"),
                              control);
            const qlonglong tiquete = rs.Entero(QStringLiteral("CANTIDAD")) - 1;
            qlonglong factura = 0;
            if (i % 2 == 0) {  // every other order is invoiced as well
                auto f = c.Query(QStringLiteral("UPDATE Comandas SET IDFACTURA = IDFACTURA + 1 WHERE NOMBREPRODUCTO = ? "
                                                "RETURNING IDFACTURA"),
                                 control);
                factura = f.Entero(QStringLiteral("IDFACTURA")) - 1;
            }
            c.Ejecutar(QStringLiteral("INSERT INTO Comandas (IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, IDFACTURA, MESERO) "
                                      "VALUES (?, ?, 1, 1000, ?, ?)"),
                       QStringLiteral("M%1").arg(numero), QStringLiteral("Tiquete %1").arg(tiquete), factura,
                       QStringLiteral("estación %1").arg(numero));
            tx.confirmar();
            std::lock_guard l(tomados.m);
            tomados.tiquetes << tiquete;
            if (factura) tomados.facturas << factura;
        } catch (const plataforma::ErrorBD& e) {
            std::lock_guard l(tomados.m);
            tomados.errores << QStringLiteral("estación %1: %2").arg(numero).arg(e.descripcion());
        }
    }
    c.desconectar();
}

QList<qlonglong> Consecutivos(qlonglong desde, int cuantos) {
    QList<qlonglong> l;
    for (int i = 0; i < cuantos; ++i) l << desde + i;
    return l;
}

} // namespace

class ConcurrenciaContadores : public PruebaConBase {};

TEST_F(ConcurrenciaContadores, StationsAtOnceNeverShareANumberNorLoseARow) {
    Tomados tomados;
    std::vector<std::thread> hilos;
    for (int e = 0; e < kEstaciones; ++e) hilos.emplace_back(Estacion, ruta(), e + 1, std::ref(tomados));
    for (auto& h : hilos) h.join();

    ASSERT_TRUE(tomados.errores.isEmpty()) << tomados.errores.join('\n').toStdString();
    const int pedidos = kEstaciones * kPedidosPorEstacion;
    auto tiquetes = tomados.tiquetes;
    auto facturas = tomados.facturas;
    std::sort(tiquetes.begin(), tiquetes.end());
    std::sort(facturas.begin(), facturas.end());
    // The counters start at 1: every number from 1 on, each once, no gap.
    EXPECT_EQ(tiquetes, Consecutivos(1, pedidos));
    EXPECT_EQ(facturas, Consecutivos(1, pedidos / 2));

    auto ctrl = db().Query("SELECT CANTIDAD, IDFACTURA FROM Comandas WHERE NOMBREPRODUCTO = ?", "Registro de Control");
    EXPECT_EQ(ctrl.Entero("CANTIDAD"), pedidos + 1);
    EXPECT_EQ(ctrl.Entero("IDFACTURA"), pedidos / 2 + 1);

    // Every order row is there, with the ticket its station took.
    auto filas = db().Query("SELECT NOMBREPRODUCTO FROM Comandas WHERE NOMBREPRODUCTO LIKE ?", "Tiquete %");
    QSet<QString> nombres;
    for (; !filas.Eof(); filas.MoveNext()) nombres.insert(filas.Texto("NOMBREPRODUCTO"));
    EXPECT_EQ(filas.RecordCount(), pedidos);
    EXPECT_EQ(nombres.size(), pedidos);
    auto porMesa = db().Query("SELECT IDMESA, COUNT(*) AS N FROM Comandas WHERE IDMESA IS NOT NULL GROUP BY IDMESA");
    EXPECT_EQ(porMesa.RecordCount(), kEstaciones);
    for (; !porMesa.Eof(); porMesa.MoveNext()) EXPECT_EQ(porMesa.Entero("N"), kPedidosPorEstacion);
}
