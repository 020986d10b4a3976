// Several stations take ticket and invoice numbers from the control row of Comandas at once,
// through the order data's own routines: each number is given once, a rolled-back order gives
// its numbers back, and every kept order row arrives. Runs on the engine the fixture uses.
#include "fixtures/Fixtures.h"
#include "orders/DAO_Comandas.h"
#include "platform/ErrorBD.h"

#include <QSet>
#include <atomic>
#include <latch>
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

// Every fifth order of a station fails after taking its numbers: its transaction must give
// them back, or the numbers of the day would have gaps.
bool FallaAlFinal(int pedido) { return pedido % 5 == 4; }

// One station: its own connection, each order in one write transaction. All stations start
// together once every one is connected, so their transactions really meet.
void Estacion(const QString& ruta, int numero, Tomados& tomados, std::latch& salida) {
    clsConnAdmin c;
    c.direccionDb(ruta);
    const bool conectada = c.conectar();
    salida.arrive_and_wait();
    if (!conectada) {
        std::lock_guard l(tomados.m);
        tomados.errores << QStringLiteral("estación %1 sin conexión").arg(numero);
        return;
    }
    DAO_Comandas comandas(c);
    for (int i = 0; i < kPedidosPorEstacion; ++i) {
        try {
            auto tx = c.Transaccion();
            const qlonglong tiquete = comandas.consecutivo();
            qlonglong factura = 0;
            if (i % 2 == 0) factura = comandas.getSiguienteIdFactura();  // every other order is invoiced as well
            c.Ejecutar(QStringLiteral("INSERT INTO Comandas (IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, IDFACTURA, MESERO) "
                                      "VALUES (?, ?, 1, 1000, ?, ?)"),
                       QStringLiteral("M%1").arg(numero), QStringLiteral("Tiquete %1").arg(tiquete), factura,
                       QStringLiteral("estación %1").arg(numero));
            if (FallaAlFinal(i)) continue;  // leaves without confirming: the guard rolls back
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
    std::latch salida(kEstaciones);
    std::vector<std::thread> hilos;
    for (int e = 0; e < kEstaciones; ++e) hilos.emplace_back(Estacion, ruta(), e + 1, std::ref(tomados), std::ref(salida));
    for (auto& h : hilos) h.join();

    ASSERT_TRUE(tomados.errores.isEmpty()) << tomados.errores.join('\n').toStdString();
    int porEstacion = 0, facturadas = 0;
    for (int i = 0; i < kPedidosPorEstacion; ++i)
        if (!FallaAlFinal(i)) { ++porEstacion; facturadas += i % 2 == 0; }
    const int pedidos = kEstaciones * porEstacion;
    const int conFactura = kEstaciones * facturadas;
    auto tiquetes = tomados.tiquetes;
    auto facturas = tomados.facturas;
    std::sort(tiquetes.begin(), tiquetes.end());
    std::sort(facturas.begin(), facturas.end());
    // The counters start at 1: every number from 1 on, each once, no gap.
    EXPECT_EQ(tiquetes, Consecutivos(1, pedidos));
    EXPECT_EQ(facturas, Consecutivos(1, conFactura));

    auto ctrl = db().Query("SELECT CANTIDAD, IDFACTURA FROM Comandas WHERE NOMBREPRODUCTO = ?", "Registro de Control");
    EXPECT_EQ(ctrl.Entero("CANTIDAD"), pedidos + 1);
    EXPECT_EQ(ctrl.Entero("IDFACTURA"), conFactura + 1);

    // Every order row is there, with the ticket its station took.
    auto filas = db().Query("SELECT NOMBREPRODUCTO FROM Comandas WHERE NOMBREPRODUCTO LIKE ?", "Tiquete %");
    QSet<QString> nombres;
    for (; !filas.Eof(); filas.MoveNext()) nombres.insert(filas.Texto("NOMBREPRODUCTO"));
    EXPECT_EQ(filas.RecordCount(), pedidos);
    EXPECT_EQ(nombres.size(), pedidos);
    auto porMesa = db().Query("SELECT IDMESA, COUNT(*) AS N FROM Comandas WHERE IDMESA IS NOT NULL GROUP BY IDMESA");
    EXPECT_EQ(porMesa.RecordCount(), kEstaciones);
    for (; !porMesa.Eof(); porMesa.MoveNext()) EXPECT_EQ(porMesa.Entero("N"), porEstacion);
}
