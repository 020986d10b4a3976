// The order screen itself, offscreen, driven by taps as a cashier drives it: a category, ten
// products, the cash means and a note of 50.000 (the sale billed, its orders and invoice printed to
// text captures). Two benchmarks:
//   memoria  3,000 sales (--ventas=N) on the screen left open: the resident memory after the first
//            100 and at the end, the growth between them and per sale, and the pixmap cache's use.
//   venta    each sale's time (--rondas=N) against its own yardsticks in the same run: the bare
//            commit of the rows a sale stores and the same sale through the account engine with
//            no screen; and where the screen's time goes, by phase (category, products, means,
//            note) and by kind (SQL, printers, the rest: widgets and the screen's own work).
// The database is a file with the production settings, or a database of its own on the
// PostgreSQL server of --postgres=<uri>.
#include "BancoComun.h"
#include "BaseEnServidor.h"
#include "InsercionDesnuda.h"
#include "MotorContador.h"
#include "app/EsquemaCompleto.h"
#include "base/DAO_XX0100.h"
#include "base/EstadoCompartido.h"
#include "base/InteraccionUsuario.h"
#include "base/clsConnAdmin.h"
#include "catalog/DAO_Productos.h"
#include "catalog/EstadoCatalogo.h"
#include "orders/DAO_Comandas.h"
#include "platform/Impresoras.h"
#include "platform/Memoria.h"
#include "platform/ZonaHoraria.h"
#include "pos/CuentaEnCurso.h"
#include "pos/FacturacionCuenta.h"
#include "pos/pantallas/frmPedidoMostrador.h"
#include "printing/CajonMonedero.h"
#include "printing/Dispositivos.h"
#include "printing/imprimir.h"
#include "session/clsUsuario.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QPushButton>
#include <QTemporaryDir>

#include <dlfcn.h>
#include <malloc.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

constexpr int kLineas = 10;
constexpr int kCategorias = 4;
constexpr int kPorCategoria = 12;

using banco::CpuDelHilo;
using banco::Mediana;
using banco::SiATodo;

// The process's resident memory in kB, as the system counts it.
long RssKb() {
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long total = 0, residente = 0;
    if (std::fscanf(f, "%ld %ld", &total, &residente) != 2) residente = 0;
    std::fclose(f);
    return residente * (sysconf(_SC_PAGESIZE) / 1024);
}

// The heap's bytes in use in kB: the resident size hides growth that lands in memory freed
// earlier and kept by the allocator (the program keeps up to 64 MB of it).
long MontonKb() {
#if defined(__GLIBC__)
    const struct mallinfo2 m = mallinfo2();
    return static_cast<long>((m.uordblks + m.hblkhd) / 1024);
#else
    return 0;
#endif
}

// The pixmap cache's use in kB: Qt exports the count without declaring it outside its own tests.
int CacheImagenesKb() {
    using Uso = int (*)();
    static const auto uso = reinterpret_cast<Uso>(dlsym(RTLD_DEFAULT, "_ZN12QPixmapCache9totalUsedEv"));
    return uso ? uso() : -1;
}

// A capture printer whose sending time is counted: the printers' share of a sale.
long long nsImpresoras = 0;
class CapturaMedida : public DispositivoImpresion {
public:
    explicit CapturaMedida(std::unique_ptr<DispositivoImpresion> real) : r_(std::move(real)) {}
    bool Disponible() override { return r_->Disponible(); }
    bool Enviar(const DocumentoImpreso& d) override {
        QElapsedTimer t;
        t.start();
        const bool ok = r_->Enviar(d);
        nsImpresoras += t.nsecsElapsed();
        return ok;
    }

private:
    std::unique_ptr<DispositivoImpresion> r_;
};

// A product's picture as a station keeps it: a PNG of 256 pixels a side, one colour each.
QByteArray Foto(int i) {
    QImage img(256, 256, QImage::Format_RGB32);
    img.fill(QColor::fromHsv((i * 37) % 360, 160, 220));
    QPainter p(&img);
    p.drawEllipse(32, 32, 192, 192);
    p.end();
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return bytes;
}

// The station: its database, catalogue (four categories of twelve products with pictures, at
// prices that keep ten of them under one note of 50.000), payment means, printers and cashier.
struct Estacion : banco::Base {
    std::shared_ptr<RegistroCaptura> captura = std::make_shared<RegistroCaptura>();

    explicit Estacion(const QString& uri) : banco::Base(QStringLiteral("pantalla.db"), uri, QStringLiteral("tessmar_pantalla_")) {
        auto tx = c->Transaccion();
        for (int k = 0; k < kCategorias; ++k)
            for (int i = 0; i < kPorCategoria; ++i) {
                const int n = k * kPorCategoria + i;
                c->Ejecutar(QStringLiteral("INSERT INTO PRODUCTOS (CodigoAB, NombreProducto, PrecioUnidad, Categoria, Negocio, ImpX, "
                                           "ImpVr, Imagen) VALUES (?, ?, ?, ?, ?, 0, 0, ?)"),
                            QString::number(101 + n), QStringLiteral("Producto %1").arg(n + 1), 1000 + 250 * i,
                            QStringLiteral("Categoría %1").arg(k + 1), k % 2 ? QStringLiteral("Bar") : QStringLiteral("Cocina"), Foto(n));
            }
        for (auto [area, impresora] : {std::pair{"Cocina", "Cocina"}, {"Bar", "Bar"}})
            c->Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR) VALUES (?, ?, 'Ninguna')"),
                        QStringLiteral("IMPRIME ") + QLatin1String(area), QString::fromLatin1(impresora));
        c->Ejecutar(QStringLiteral("DELETE FROM XX0100 WHERE NOMBRE LIKE 'Medios de Pago%'"));
        for (auto [clave, nombre, vr] : {std::tuple{"Efectivo", "Efectivo", "0"}, {"Visa", "Visa", "3"}})
            c->Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR, VISIBLE) VALUES (?, ?, ?, 1)"),
                        QStringLiteral("Medios de Pago ") + QLatin1String(clave), QString::fromLatin1(nombre), QString::fromLatin1(vr));
        c->Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR) VALUES ('Impuesto0', 'Ninguno', '0')"));
        tx.confirmar();

        InstalarInteraccion(std::make_shared<SiATodo>());
        InstalarFabricaDispositivos([f = FabricaCaptura(captura)](const QString& nombre) -> std::unique_ptr<DispositivoImpresion> {
            return std::make_unique<CapturaMedida>(f(nombre));
        });
        CajonMonedero::InstalarEnvioCrudo([](const QString&, const QByteArray&) { return true; });
        plataforma::InstalarDirectorioImpresoras(
            [] { return QStringList{QStringLiteral("Caja"), QStringLiteral("Cocina"), QStringLiteral("Bar")}; }, QStringLiteral("Caja"));
        imprimir::SeleccionarImpresora(0);
        auto& e = Estado();
        e.FechaSistema = QDate::currentDate();
        e.FechaSistemaTexto = e.FechaSistema.toString(QStringLiteral("dd/MM/yyyy"));
        e.NombreEstablecimiento = QStringLiteral("Banco de pruebas");
        e.Regimen = QStringLiteral("Comun");
        e.FacturaInicial = QStringLiteral("1");
        e.FacturaFinal = QStringLiteral("9999999");
        e.ImpresorasArea = imprimir(*c).ListaImpresoras();
        e.ImprimirAlGrabar = QStringLiteral("Aplica");
        e.NumeroCopiasFacturas = 1;
        e.AbrirCajonPorPagoEfectivo = true;
        e.ImprimirComandaMostrador = true;
        e.ModoImpresionComanda = QStringLiteral("Impresora");
        e.NumeroDeComandas = 1;
        clsUsuario u;
        u.Nombre(QStringLiteral("Cajero"));
        u.nick = QStringLiteral("cajero");
        int id = 1;
        for (const char* f : {"Registrar Comandas", "Cerrar Cuentas", "Abrir Cajon Monedero"})
            u.acceso.addFuncion(clsFuncion{true, id++, QStringLiteral("Comandas"), QString::fromUtf8(f), QStringLiteral("CAJERO")});
        u.acceso.Entidades[QStringLiteral("Comandas")] = true;
        EstablecerUsuarioSesion(u);
        Estado().MediosPagoUsuario = DAO_XX0100().getMediosPago(true);
        ProductosCargados() = DAO_Productos(*c).getProductosVenta();
    }
    ~Estacion() {
        InstalarFabricaDispositivos({});
        CajonMonedero::InstalarEnvioCrudo({});
        InstalarInteraccion(nullptr);
        InstalarConexionBD(nullptr);
    }
};

// The screen as the cashier has it: open, shown at a station's size.
std::unique_ptr<frmPedidoMostrador> AbrirPantalla() {
    auto p = std::make_unique<frmPedidoMostrador>();
    p->dialogos.Empleado = [](const QString&) { return 0; };
    p->setWindowState(Qt::WindowNoState);
    p->resize(1024, 768);
    p->show();
    QApplication::processEvents();
    return p;
}

// A tap on a button of the screen by its name, and the events it leaves run (painting included).
void Tocar(QWidget& pantalla, const QString& nombre) {
    auto* b = pantalla.findChild<QPushButton*>(nombre);
    if (!b || !b->isVisible() || !b->isEnabled()) {
        std::fprintf(stderr, "sin botón que tocar: %s\n", qPrintable(nombre));
        std::exit(1);
    }
    b->click();
    QApplication::processEvents();
}

// A finger on a cash note (a picture, not a button).
void TocarBillete(QWidget& pantalla, int i) {
    auto* w = pantalla.findChild<QWidget*>(QStringLiteral("Image1_%1").arg(i));
    if (!w || !w->isVisible()) {
        std::fprintf(stderr, "sin billete %d que tocar\n", i);
        std::exit(1);
    }
    const QPointF centro(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent e(QEvent::MouseButtonPress, centro, w->mapToGlobal(centro), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
    QApplication::processEvents();
}

// Where a sale's time goes: each phase's wall time, and within it the SQL and the printers.
struct Fases {
    static constexpr int kFases = 4;  // category, products, means, note (billing)
    double total[kFases] = {}, sql[kFases] = {}, impresoras[kFases] = {};
};

long long NsSql(const MotorContador& m) {
    long long ns = 0;
    for (const auto& x : m.medidas) ns += x.ns;
    return ns;
}

// Counts the paint events the screen's widgets get: the bench must draw as a station does.
struct ContadorPintadas : QObject {
    long long pintadas = 0, iconos = 0;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            ++pintadas;
            if (auto* b = qobject_cast<QPushButton*>(o); b && !b->icon().isNull()) ++iconos;
        }
        return false;
    }
};
ContadorPintadas* pintadas = nullptr;

// One sale by taps; `n` picks the category and products so the sales go round the catalogue.
// False when it was not billed.
bool VenderEnPantalla(frmPedidoMostrador& p, Estacion& e, int n, Fases* fases = nullptr) {
    QElapsedTimer t;
    int fase = 0;
    long long sqlAntes = 0, impAntes = 0;
    const auto empezar = [&] {
        if (!fases) return;
        e.contador->medidas.clear();
        sqlAntes = 0;
        impAntes = nsImpresoras;
        t.start();
    };
    const auto terminar = [&] {
        if (!fases) return;
        fases->total[fase] += t.nsecsElapsed() / 1e3;
        fases->sql[fase] += (NsSql(*e.contador) - sqlAntes) / 1e3;
        fases->impresoras[fase] += (nsImpresoras - impAntes) / 1e3;
        ++fase;
    };
    const int antes = p.Logica().NumeroFactura;
    empezar();
    Tocar(p, QStringLiteral("ButtonCategoria_%1").arg(n % kCategorias));
    terminar();
    empezar();
    for (int i = 0; i < kLineas; ++i) Tocar(p, QStringLiteral("ButtonProducto_%1").arg((n + i) % kPorCategoria));
    terminar();
    empezar();
    Tocar(p, QStringLiteral("BtnMedioPago_0"));
    terminar();
    empezar();
    TocarBillete(p, 0);
    terminar();
    e.captura->trabajos.clear();
    return p.Logica().NumeroFactura != antes && p.Logica().Cuenta().Modelo().Vacia();
}

QString ServidorDe(int argc, char** argv) {
    QString uri = qEnvironmentVariable("TESSMAR_BENCH_PG");
    for (int i = 1; i < argc; ++i)
        if (const QString a = QString::fromLocal8Bit(argv[i]); a.startsWith(QStringLiteral("--postgres="))) uri = a.mid(11);
    return uri;
}

int Opcion(int argc, char** argv, const char* nombre, int porDefecto) {
    const QString prefijo = QStringLiteral("--%1=").arg(QLatin1String(nombre));
    for (int i = 1; i < argc; ++i)
        if (const QString a = QString::fromLocal8Bit(argv[i]); a.startsWith(prefijo)) return a.mid(prefijo.size()).toInt();
    return porDefecto;
}

int Memoria(int argc, char** argv) {
    const int ventas = Opcion(argc, argv, "ventas", 3000);
    const QString uri = ServidorDe(argc, argv);
    Estacion e(uri);
    auto p = AbrirPantalla();
    ContadorPintadas contador;
    pintadas = &contador;
    qApp->installEventFilter(&contador);
    long rss100 = 0;
    int cache100 = 0;
    int objetos100 = 0;
    long long sqlite100 = 0;
    long monton100 = 0;
    QElapsedTimer t;
    t.start();
    std::vector<std::pair<int, long>> curva;
    for (int n = 0; n < ventas; ++n) {
        if (!VenderEnPantalla(*p, e, n)) {
            std::fprintf(stderr, "la venta %d no se facturó\n", n + 1);
            return 1;
        }
        if (n + 1 == 100) {
            rss100 = RssKb();
            cache100 = CacheImagenesKb();
            objetos100 = static_cast<int>(p->findChildren<QObject*>().size());
            sqlite100 = sqlite3_memory_used();
            monton100 = MontonKb();
        }
        if ((n + 1) % 500 == 0) curva.emplace_back(n + 1, MontonKb());
    }
    const long rssFin = RssKb();
    const int cacheFin = CacheImagenesKb();
    const int objetosFin = static_cast<int>(p->findChildren<QObject*>().size());
    std::printf("motor: %s; ventas: %d en %.1f s (%d líneas cada una, categorías y productos con foto en turno)\n",
                uri.isEmpty() ? "SQLite" : "PostgreSQL", ventas, t.elapsed() / 1e3, kLineas);
    std::printf("memoria residente tras 100 ventas: %.1f MB; al final: %.1f MB\n", rss100 / 1024.0, rssFin / 1024.0);
    const long montonFin = MontonKb();
    std::printf("montón en uso (malloc) tras 100 ventas: %.1f MB; al final: %.1f MB; %.2f kB por venta\n", monton100 / 1024.0,
                montonFin / 1024.0, ventas > 100 ? double(montonFin - monton100) / (ventas - 100) : 0.0);
    std::printf("montón en uso (ventas: MB):");
    for (const auto& [v, kb] : curva) std::printf(" %d: %.1f;", v, kb / 1024.0);
    std::printf("\n");
    std::printf("caché de imágenes de Qt: %d kB tras 100 ventas, %d kB al final (límite %d kB)\n", cache100, cacheFin,
                QPixmapCache::cacheLimit());
    // SQLite's page cache follows the day's tables as they grow, up to the connection's cache size.
    std::printf("memoria de SQLite (caché de páginas y sentencias): %.1f MB tras 100 ventas, %.1f MB al final\n", sqlite100 / 1048576.0,
                sqlite3_memory_used() / 1048576.0);
    std::printf("objetos hijos de la pantalla: %d tras 100 ventas, %d al final; %.0f pintadas por venta (%.0f de botones con foto)\n",
                objetos100, objetosFin, double(contador.pintadas) / ventas, double(contador.iconos) / ventas);
    qApp->removeEventFilter(&contador);
    const double crecimiento = (rssFin - rss100) / 1024.0;
    std::printf("crecimiento tras las primeras 100 ventas: %.2f MB, %.2f kB por venta\n", crecimiento,
                ventas > 100 ? double(rssFin - rss100) / (ventas - 100) : 0.0);
    std::printf("%.2f\n", crecimiento);
    p.reset();
    return 0;
}

// The same sale through the account engine with no screen: the data layer's road.
bool VenderSinPantalla(CuentaEnCurso& cuenta, FacturacionCuenta& facturacion, int n) {
    cuenta.NuevoPedido();
    const auto& productos = ProductosCargados();
    for (int i = 0; i < kLineas; ++i) {
        const RegProducto& r = productos[static_cast<size_t>((n % kCategorias) * kPorCategoria + (n + i) % kPorCategoria)];
        cuenta.PulsarProducto(LogicaPedidoMostrador::Venta(r));
    }
    CobroCuenta cobro(cuenta.Estado());
    cobro.Iniciar();
    cobro.ElegirMedio(0, QStringLiteral("Efectivo"));
    cobro.RegistrarValorPago(50000);
    if (!cobro.Confirmar()) return false;
    DatosCobro datos;
    datos.DescuentoCuenta = cuenta.Totales().DescuentoCuenta;
    return facturacion.FacturarCuenta(cuenta.Modelo(), cobro, datos, cuenta.Estado()) > 0;
}

int Venta(int argc, char** argv) {
    const int rondas = Opcion(argc, argv, "rondas", 200);
    const QString uri = ServidorDe(argc, argv);
    Estacion e(uri);
    auto p = AbrirPantalla();
    CuentaEnCurso cuenta(PoliticaTotales::Mostrador(), *e.c);
    EnvioPedido envio(*e.c);
    FacturacionCuenta facturacion(*e.c, envio);
    DAO_Comandas dao(*e.c);
    // A few sales first: the screen's first paints, the statements prepared, the caches filled.
    for (int n = 0; n < 20; ++n)
        if (!VenderEnPantalla(*p, e, n)) return 1;
    std::vector<double> pantalla, cpu, motor, desnudo;
    Fases fases;
    long long sentencias = 0;
    QElapsedTimer t;
    for (int r = 0; r < rondas; ++r) {
        // The yardstick: the rows a sale stores, written plainly and committed; they and their
        // number then go, so the sales follow one another as at a counter.
        t.start();
        DesnudoDeVenta(*e.c, QStringLiteral("B%1").arg(r), kLineas);
        desnudo.push_back(t.nsecsElapsed() / 1e3);
        e.c->Ejecutar(QStringLiteral("DELETE FROM Comandas WHERE IDMESA = ?"), QStringLiteral("B%1").arg(r));
        e.c->Ejecutar(QStringLiteral("DELETE FROM CuentasReservadas WHERE IDMESA = ?"), QStringLiteral("B%1").arg(r));
        e.c->Ejecutar(QStringLiteral("UPDATE Comandas SET IDFACTURA = IDFACTURA - 1 WHERE NOMBREPRODUCTO = ?"),
                      DAO_Comandas::RegistroControl());
        t.start();
        if (!VenderSinPantalla(cuenta, facturacion, r)) {
            std::fprintf(stderr, "la venta sin pantalla falló en la ronda %d\n", r);
            return 1;
        }
        motor.push_back(t.nsecsElapsed() / 1e3);
        e.captura->trabajos.clear();

        e.contador->reiniciar();
        e.contador->medir = true;
        const double cpuAntes = CpuDelHilo();
        t.start();
        if (!VenderEnPantalla(*p, e, r, &fases)) {
            std::fprintf(stderr, "la venta en pantalla no se facturó en la ronda %d\n", r);
            return 1;
        }
        pantalla.push_back(t.nsecsElapsed() / 1e3);
        cpu.push_back(CpuDelHilo() - cpuAntes);
        e.contador->medir = false;
        sentencias += e.contador->sentencias;
        if (r % 100 == 99) dao.InicializarTabla();
    }
    const double mPantalla = Mediana(pantalla), mMotor = Mediana(motor), mDesnudo = Mediana(desnudo);
    std::printf("motor: %s; rondas: %d, líneas por venta: %d\n", uri.isEmpty() ? "SQLite" : "PostgreSQL", rondas, kLineas);
    std::printf("venta por toques en la pantalla (categoría, %d productos, medio, billete; factura impresa): mediana %.0f µs, "
                "CPU %.0f µs, %.1f sentencias\n",
                kLineas, mPantalla, Mediana(cpu), double(sentencias) / rondas);
    std::printf("la misma venta por el motor de cuentas, sin pantalla: mediana %.0f µs\n", mMotor);
    std::printf("las filas de la venta escritas a secas y confirmadas: mediana %.0f µs\n", mDesnudo);
    std::printf("razones: pantalla/confirmación desnuda %.2f; pantalla/motor sin pantalla %.2f\n", mPantalla / mDesnudo,
                mPantalla / mMotor);
    // Means per sale: medians of a phase would not add up to the sale.
    static const char* nombres[Fases::kFases] = {"categoría", "productos", "medio de pago", "billete (cobro y factura)"};
    double total = 0, sql = 0, imp = 0;
    std::printf("dónde va el tiempo (media por venta, µs): fase: total = SQL + impresoras + pantalla y lógica\n");
    for (int f = 0; f < Fases::kFases; ++f) {
        const double tt = fases.total[f] / rondas, s = fases.sql[f] / rondas, i = fases.impresoras[f] / rondas;
        total += tt;
        sql += s;
        imp += i;
        std::printf("  %-26s %8.0f = %8.0f + %6.0f + %8.0f\n", nombres[f], tt, s, i, tt - s - i);
    }
    std::printf("  %-26s %8.0f = %8.0f + %6.0f + %8.0f  (SQL %.0f%%, impresoras %.0f%%, pantalla y lógica %.0f%%)\n", "venta", total,
                sql, imp, total - sql - imp, 100 * sql / total, 100 * imp / total, 100 * (total - sql - imp) / total);
    std::printf("%.2f\n", mPantalla / mDesnudo);
    p.reset();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    banco::PrepararProceso(argc, argv);
    QApplication app(argc, argv);
    const QString modo = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (modo == QStringLiteral("memoria")) return Memoria(argc, argv);
    if (modo == QStringLiteral("venta")) return Venta(argc, argv);
    std::fprintf(stderr, "uso: bench_pantalla memoria [--ventas=N] | venta [--rondas=N] [--postgres=URI]\n");
    return 2;
}
