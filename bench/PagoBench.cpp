// Registering a 10-line order and paying it, each against a bare insert-and-commit of the same
// 10 rows in one transaction, on a file database with the production settings (WAL,
// synchronous=FULL). Prints the medians and, on its last line, the larger of the two ratios.
#include "BancoComun.h"
#include "app/EsquemaCompleto.h"
#include "base/ConexionEstacion.h"
#include "base/FechaDeTrabajo.h"
#include "base/Moneda.h"
#include "base/InteraccionUsuario.h"
#include "base/clsConnAdmin.h"
#include "InsercionDesnuda.h"
#include "MotorContador.h"
#include "platform/Memoria.h"
#include "platform/ZonaHoraria.h"
#include "orders/DAO_Comandas.h"
#include "session/clsUsuario.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Both the order and the bare insert take their line count from here, so the ratios compare the
// same number of order rows.
constexpr int kLineas = 10;

std::vector<clsComandas> Pedido() {
    std::vector<clsComandas> p;
    for (int i = 1; i <= kLineas; ++i) {
        clsComandas l;
        l.CodigoAB = QString::number(100 + i);
        l.NombreProducto = QStringLiteral("Producto %1").arg(i);
        l.cantidad = -1;
        l.valor = 1000 * i;
        l.BImp = l.valor;
        l.ImpX = QStringLiteral("0");
        l.Mesero = l.nick = QStringLiteral("mesero");
        l.Negocio = QStringLiteral("Cocina");
        l.idComandServer = i;
        p.push_back(l);
    }
    return p;
}

} // namespace

int main(int argc, char** argv) {
    banco::PrepararProceso(argc, argv);
    QCoreApplication app(argc, argv);
    int rondas = 300;
    for (int i = 1; i < argc; ++i)
        if (QString::fromLocal8Bit(argv[i]).startsWith(QStringLiteral("--rondas="))) rondas = QString::fromLocal8Bit(argv[i]).mid(9).toInt();
    banco::Base base(QStringLiteral("pago.db"));
    const auto& contador = base.contador;
    const auto& c = base.c;
    if (!c->conectado()) return 1;
    FechaDeTrabajo().FechaSistema = QDate::currentDate();
    clsUsuario u;
    u.Nombre(QStringLiteral("Cajero"));
    u.nick = QStringLiteral("cajero");
    EstablecerUsuarioSesion(u);

    DAO_Comandas dao;
    const auto pedido = Pedido();
    // Summed from the lines so that the payment matches the order: 1000 * (1 + ... + 10) = 55000.
    Moneda total;
    for (const auto& l : pedido) total += l.valor;
    std::vector<double> registrar, pagar, desnudo;
    long long sentencias = 0, confirmaciones = 0, claves = 0;
    QElapsedTimer t;
    for (int r = 0; r < rondas; ++r) {
        // Table numbers run from 1 to 900 and then repeat: round 899 uses "900", round 900 uses
        // "1" again.
        const QString mesa = QString::number(1 + r % 900);
        t.start();
        // The "B" prefix keeps the bare rows under another IDMESA than the order's, "B1" beside
        // "1".
        Desnudo(*c, QStringLiteral("B") + mesa, kLineas);
        desnudo.push_back(t.nsecsElapsed() / 1e3);
        // Reset after the bare insert, so the counts cover only registering and paying. This also
        // drops whatever InicializarTabla added at the end of an earlier round.
        contador->reiniciar();
        t.start();
        std::vector<clsAcompanamientos> ninguno;
        dao.setCuentaMesa(pedido, mesa, ninguno);
        registrar.push_back(t.nsecsElapsed() / 1e3);
        // The invoice is filled in between the two timings, so neither includes it. Its single
        // payment equals the total.
        RegFactura f;
        f.Mesa = mesa;
        RegPagoFactura p;
        p.Nombre = QStringLiteral("Efectivo");
        p.Valor = total;
        f.Pagos = {p};
        f.Total = total;
        t.start();
        // A result of 0 counts as a failed payment and ends the run before any median is printed.
        if (dao.CancelarCuenta(f) == 0) {
            std::fprintf(stderr, "el pago falló en la ronda %d\n", r);
            return 1;
        }
        pagar.push_back(t.nsecsElapsed() / 1e3);
        sentencias += contador->sentencias;
        confirmaciones += contador->confirmaciones;
        claves += contador->clavesPedidas;
        // Runs after rounds 99, 199 and so on, once the round's times and counts are already
        // taken.
        if (r % 100 == 99) dao.InicializarTabla();
    }
    const double mDesnudo = banco::Mediana(desnudo), mRegistrar = banco::Mediana(registrar), mPagar = banco::Mediana(pagar);
    std::printf("rondas: %d, líneas por pedido: %d\n", rondas, kLineas);
    std::printf("inserción desnuda de %d filas: mediana %.0f µs\n", kLineas, mDesnudo);
    std::printf("registrar el pedido (setCuentaMesa): mediana %.0f µs, razón %.2f\n", mRegistrar, mRegistrar / mDesnudo);
    std::printf("pagar la cuenta (CancelarCuenta): mediana %.0f µs, razón %.2f\n", mPagar, mPagar / mDesnudo);
    std::printf("por pedido registrado y pagado: %.1f sentencias, %.1f confirmaciones durables, %.1f claves primarias pedidas\n",
                double(sentencias) / rondas, double(confirmaciones) / rondas, double(claves) / rondas);
    // A ratio of medians, not a median of per-round ratios: 900 and 1200 µs against 600 µs print
    // 2.00.
    std::printf("%.2f\n", std::max(mRegistrar, mPagar) / mDesnudo);
    // Done while base still exists, since base is destroyed when main returns.
    InstalarConexionBD(nullptr);
    return 0;
}
