// A station that saves a count of every item of list 1 at the quantity given, and, when told a
// step, stops there inside the save and says so on its output: the test then kills it.
// Usage: conteo_interrumpido <database file> <quantity> <step to stop at, 0 = none>
#include "base/EstadoCompartido.h"
#include "base/clsConnAdmin.h"
#include "catalog/DAO_Inventar.h"
#include "catalog/DAO_MovInv.h"
#include "catalog/ServiciosInventario.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 4) return 2;
    auto c = std::make_shared<clsConnAdmin>();
    c->direccionDb(QString::fromLocal8Bit(argv[1]));
    if (!c->conectar()) return 3;
    InstalarConexionBD(c);
    auto& e = Estado();
    e.CodigoCliente = QStringLiteral("ABC123");
    e.CodigoSucursal = QStringLiteral("S01");
    e.FechaSistema = QDate(2024, 3, 6);
    Catalogo::InstalarNombreUsuario([] { return QStringLiteral("ANA"); });
    const double cantidad = QString::fromLocal8Bit(argv[2]).toDouble();
    const int parar = QString::fromLocal8Bit(argv[3]).toInt();
    std::vector<DAO_MovInv::LineaConteo> lineas;
    for (const auto& i : DAO_Inventar().ListaConteo(1)) lineas.push_back({i.codigo, i.padre, cantidad, false});
    DAO_MovInv().RegistrarConteo(lineas, false, [parar](int paso) {
        if (paso != parar) return;
        std::puts("pausa");
        std::fflush(stdout);
        // Waits here, inside the open transaction, for the kill.
        std::getchar();
    });
    std::puts("fin");
    return 0;
}
