// A whole 10-line sale through the account engine: ten product clicks with their totals, the
// cash payment confirmed, the billing (sending, closing, invoice printed to a text capture),
// against a bare insert-and-commit of 10 rows in the same run, on a file database with the
// production settings. Prints the medians and, on its last line, the ratio.
#include "app/EsquemaCompleto.h"
#include "base/EstadoCompartido.h"
#include "base/InteraccionUsuario.h"
#include "base/clsConnAdmin.h"
#include "MotorContador.h"
#include "orders/DAO_Comandas.h"
#include "platform/Impresoras.h"
#include "pos/CuentaEnCurso.h"
#include "pos/FacturacionCuenta.h"
#include "printing/Dispositivos.h"
#include "printing/imprimir.h"
#include "session/clsUsuario.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kLineas = 10;

double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Answers Yes to the payment confirmation and takes every notice.
class SiATodo : public InteraccionUsuario {
public:
    RespuestaMensaje mensaje(const QString&, const QString&, IconoMensaje, BotonesMensaje) override { return RespuestaMensaje::Si; }
    bool cajaTactil(const QString&, const QString&, bool, double) override { return true; }
    double cantidad(const QString&, const QString&, double inicial) override { return inicial; }
    std::optional<QString> entrada(const QString&, const QString&, const QString& inicial, bool) override { return inicial; }
};

void Desnudo(clsConnAdmin& c, const QString& mesa) {
    auto tx = c.Transaccion();
    for (int i = 1; i <= kLineas; ++i)
        c.Ejecutar(QStringLiteral("INSERT INTO Comandas (IDMESA, CODIGOAB, NOMBREPRODUCTO, CANTIDAD, VALOR, ESTADO, CONCEPTO) "
                                  "VALUES (?, ?, ?, -1, ?, 'Pendiente', 'Ventas')"),
                   mesa, QString::number(100 + i), QStringLiteral("Producto %1").arg(i), 1000 * i);
    tx.confirmar();
}

std::vector<ProductoVenta> Productos(clsConnAdmin& c) {
    std::vector<ProductoVenta> p;
    for (int i = 1; i <= kLineas; ++i) {
        ProductoVenta v;
        v.NombreProducto = QStringLiteral("Producto %1").arg(i);
        v.CodigoAB = 100 + i;
        v.PrecioVenta = 1000 * i;
        v.Negocio = QStringLiteral("Cocina");
        v.Categoria = QStringLiteral("Platos");
        c.Ejecutar(QStringLiteral("INSERT INTO PRODUCTOS (CodigoAB, NombreProducto, PrecioUnidad, Categoria, Negocio, ImpX, ImpVr) "
                                  "VALUES (?, ?, ?, ?, ?, 0, 0)"),
                   QString::number(v.CodigoAB), v.NombreProducto, v.PrecioVenta, v.Categoria, v.Negocio);
        p.push_back(v);
    }
    return p;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    int rondas = 200;
    for (int i = 1; i < argc; ++i)
        if (QString::fromLocal8Bit(argv[i]).startsWith(QStringLiteral("--rondas="))) rondas = QString::fromLocal8Bit(argv[i]).mid(9).toInt();
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("venta.db"));
    CrearBaseDatos(ruta);
    auto contador = std::make_shared<MotorContador>(AbrirMotor(ruta, false));
    auto c = std::make_shared<clsConnAdmin>(contador, ruta);
    if (!c->conectado()) return 1;
    InstalarConexionBD(c);
    InstalarInteraccion(std::make_shared<SiATodo>());
    auto captura = std::make_shared<RegistroCaptura>();
    InstalarFabricaDispositivos(FabricaCaptura(captura));
    plataforma::InstalarDirectorioImpresoras([] { return QStringList{QStringLiteral("Caja")}; }, QStringLiteral("Caja"));
    imprimir::SeleccionarImpresora(0);
    auto& e = Estado();
    e.FechaSistema = QDate::currentDate();
    e.FechaSistemaTexto = e.FechaSistema.toString(QStringLiteral("dd/MM/yyyy"));
    e.ImprimirAlGrabar = QStringLiteral("Aplica");
    e.NumeroCopiasFacturas = 1;
    e.NombreEstablecimiento = QStringLiteral("Banco de pruebas");
    clsUsuario u;
    u.Nombre(QStringLiteral("Cajero"));
    u.nick = QStringLiteral("cajero");
    EstablecerUsuarioSesion(u);

    const auto productos = Productos(*c);
    CuentaEnCurso cuenta(PoliticaTotales::Mostrador(), *c);
    EnvioPedido envio(*c);
    FacturacionCuenta facturacion(*c, envio);
    DAO_Comandas dao(*c);
    std::vector<double> venta, desnudo;
    long long sentencias = 0, confirmaciones = 0, claves = 0;
    QElapsedTimer t;
    for (int r = 0; r < rondas; ++r) {
        t.start();
        Desnudo(*c, QStringLiteral("B%1").arg(r));
        desnudo.push_back(t.nsecsElapsed() / 1e3);

        contador->reiniciar();
        t.start();
        cuenta.NuevoPedido();
        for (const auto& p : productos) cuenta.PulsarProducto(p);
        CobroCuenta cobro;
        cobro.Iniciar(EstadoCuentaActual().TotalCuenta, EstadoCuentaActual().ValorPropina);
        cobro.ElegirMedio(0, QStringLiteral("Efectivo"));
        cobro.RegistrarValorPago(60000);
        if (!cobro.Confirmar()) return 1;
        DatosCobro datos;
        datos.DescuentoCuenta = cuenta.Totales().DescuentoCuenta;
        if (facturacion.FacturarCuenta(cuenta.Modelo(), cobro, datos, EstadoCuentaActual()) <= 0) {
            std::fprintf(stderr, "la venta falló en la ronda %d\n", r);
            return 1;
        }
        venta.push_back(t.nsecsElapsed() / 1e3);
        sentencias += contador->sentencias;
        confirmaciones += contador->confirmaciones;
        claves += contador->clavesPedidas;
        captura->trabajos.clear();
        if (r % 100 == 99) dao.InicializarTabla();
    }
    const double mDesnudo = Mediana(desnudo), mVenta = Mediana(venta);
    std::printf("rondas: %d, líneas por venta: %d\n", rondas, kLineas);
    std::printf("inserción desnuda de %d filas: mediana %.0f µs\n", kLineas, mDesnudo);
    std::printf("venta completa (clics, cobro, envío, cierre, factura impresa): mediana %.0f µs\n", mVenta);
    std::printf("por venta: %.1f sentencias, %.1f confirmaciones durables, %.1f claves primarias pedidas\n",
                double(sentencias) / rondas, double(confirmaciones) / rondas, double(claves) / rondas);
    std::printf("%.2f\n", mVenta / mDesnudo);
    InstalarInteraccion(nullptr);
    InstalarConexionBD(nullptr);
    return 0;
}
