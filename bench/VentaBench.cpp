// A whole 10-line sale through the account engine: ten product clicks with their totals, the
// cash payment confirmed, the billing (sending, closing, invoice printed to a text capture),
// against a bare commit of the same rows the sale stores in the same run, on a file database
// with the production settings. Then the growth case: the same sale on a day of 120,000 lines against
// one of 2,000 (--crecimiento=N rounds, 0 to skip; --planes lists the statements of the sale
// that read a whole table; --sentencias lists each statement of the sale with its time a sale). With --postgres=<uri> (or TESSMAR_BENCH_PG), the sale on a day of
// 2,000 lines on that PostgreSQL server against the same on the file. Prints the medians, the
// statements and durable commits per sale, and, on its last line, the ratio to the bare commit.
#include "BancoComun.h"
#include "BaseEnServidor.h"
#include "app/EsquemaCompleto.h"
#include "base/EstadoCompartido.h"
#include "base/InteraccionUsuario.h"
#include "base/TipoCuenta.h"
#include "base/clsConnAdmin.h"
#include "InsercionDesnuda.h"
#include "MotorContador.h"
#include "platform/Memoria.h"
#include "platform/ZonaHoraria.h"
#include "platform/ErrorBD.h"
#include "platform/MotorPostgres.h"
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
#include <QUrl>
#include <QUuid>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

constexpr int kLineas = 10;

// The printed invoices, captured as text; emptied after each sale, as a printer takes them.
std::shared_ptr<RegistroCaptura> captura;

using banco::CpuDelHilo;
using banco::Mediana;
using banco::SiATodo;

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

// A database of its own for the growth case: the day already holds `lineas` sold lines of
// other accounts (ten to an invoice), and each sale's own rows are taken out again after it,
// untimed, so the day keeps its size.
struct Banco : banco::Base {
    std::vector<ProductoVenta> productos;
    std::unique_ptr<CuentaEnCurso> cuenta;
    std::unique_ptr<EnvioPedido> envio;
    std::unique_ptr<FacturacionCuenta> facturacion;

    // `uri` names a PostgreSQL server: the day then lives in a database of its own there.
    explicit Banco(int lineas, const QString& uri = {}) : banco::Base(QStringLiteral("dia.db"), uri) {
        productos = Productos(*c);
        auto tx = c->Transaccion();
        for (int i = 0; i < lineas; ++i)
            c->Ejecutar(QStringLiteral("INSERT INTO Comandas (IDMESA, CODIGOAB, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, HORA, "
                                       "ESTADO, CONCEPTO, ESPECIE, IDFACTURA, MESERO) "
                                       "VALUES (?, ?, ?, -1, ?, ?, '10:00:00', ?, ?, 'Efectivo', ?, 'cajero')"),
                        QString::number(1 + (i / 10) % 50), QString::number(101 + i % kLineas),
                        QStringLiteral("Producto %1").arg(1 + i % kLineas), 1000 * (1 + i % kLineas), QDate::currentDate(),
                        estados::kCancelado, conceptos::kVentas, 100000 + i / 10);
        tx.confirmar();
        cuenta = std::make_unique<CuentaEnCurso>(PoliticaTotales::Mostrador(), *c);
        envio = std::make_unique<EnvioPedido>(*c);
        facturacion = std::make_unique<FacturacionCuenta>(*c, *envio);
    }
};

// One whole counter sale on the installed connection; false when it failed.
bool Vender(CuentaEnCurso& cuenta, FacturacionCuenta& facturacion, const std::vector<ProductoVenta>& productos) {
    cuenta.NuevoPedido();
    for (const auto& p : productos) cuenta.PulsarProducto(p);
    CobroCuenta cobro(cuenta.Estado());
    cobro.Iniciar();
    cobro.ElegirMedio(0, QStringLiteral("Efectivo"));
    cobro.RegistrarValorPago(60000);
    if (!cobro.Confirmar()) return false;
    DatosCobro datos;
    datos.DescuentoCuenta = cuenta.Totales().DescuentoCuenta;
    const bool facturada = facturacion.FacturarCuenta(cuenta.Modelo(), cobro, datos, cuenta.Estado()) > 0;
    if (captura) captura->trabajos.clear();
    return facturada;
}

// The statements a counting engine timed, the costliest first: µs a sale and calls a sale.
void ListarSentencias(const MotorContador& contador, int rondas) {
    std::vector<std::pair<QString, MotorContador::Medida>> lista(contador.medidas.keyValueBegin(), contador.medidas.keyValueEnd());
    std::sort(lista.begin(), lista.end(), [](const auto& a, const auto& b) { return a.second.ns > b.second.ns; });
    for (const auto& [sql, m] : lista)
        std::printf("%8.1f µs %5.1f×  %s\n", m.ns / 1e3 / rondas, double(m.veces) / rondas, qPrintable(sql.simplified().left(150)));
}

// The same sale against a day of 2,000 and one of 120,000 lines, rounds taken in turn so the
// machine's load falls on both alike; prints the medians and returns the ratio.
double Crecimiento(int rondas, bool planes) {
    Banco chico(2000), grande(120000);
    std::vector<double> tiempos[2];
    QElapsedTimer t;
    for (int r = 0; r < rondas; ++r) {
        for (int k = 0; k < 2; ++k) {
            Banco& b = k == 0 ? chico : grande;
            InstalarConexionBD(b.c);
            b.contador->guardarTextos = planes && r == 0;
            b.contador->reiniciar();
            t.start();
            if (!Vender(*b.cuenta, *b.facturacion, b.productos)) {
                std::fprintf(stderr, "la venta falló en la ronda %d\n", r);
                std::exit(1);
            }
            tiempos[k].push_back(t.nsecsElapsed() / 1e3);
            if (planes && r == 0 && k == 1) {
                // Each statement the sale ran, with the tables it reads whole.
                b.contador->guardarTextos = false;
                const QStringList textos = b.contador->textos;
                QStringList vistos;
                for (const QString& sql : textos) {
                    if (vistos.contains(sql)) continue;
                    vistos << sql;
                    QVariantList nulos;
                    for (qsizetype i = sql.count(u'?'); i > 0; --i) nulos << QVariant();
                    try {
                        const auto plan = b.contador->consultar(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, nulos);
                        for (const auto& f : plan.filas)
                            if (f.back().toString().startsWith(QStringLiteral("SCAN")))
                                std::printf("  %s\n    %s\n", qPrintable(sql.simplified()), qPrintable(f.back().toString()));
                    } catch (...) {
                    }
                }
            }
            b.c->Ejecutar(QStringLiteral("DELETE FROM Comandas WHERE IDMESA = ?"), b.cuenta->Estado().MesaActual);
            b.c->Ejecutar(QStringLiteral("DELETE FROM CuentasReservadas"));
        }
    }
    const double m2000 = Mediana(tiempos[0]), m120000 = Mediana(tiempos[1]);
    std::printf("venta con 2000 líneas del día: mediana %.0f µs; con 120000: mediana %.0f µs; razón %.2f\n", m2000, m120000,
                m120000 / m2000);
    return m120000 / m2000;
}

// The same sale at the start of a day, at its end after 1,500 paid accounts (900 at the counter,
// 600 deliveries), so the hand-out of the next number is read against the day's accounts, and on
// a day past the counter's range, where each sale takes a settled account's number again; on the
// server named by `uri` when given. Prints the medians and returns the ratio of the second.
// Paid accounts of the day under `cuentas`, `lineas` lines each, their numbers handed out; each
// account's invoice number is `primeraFactura` plus its place.
void CuentasPagadas(Banco& b, const QStringList& cuentas, int lineas, int primeraFactura) {
    auto tx = b.c->Transaccion();
    for (qsizetype i = 0; i < cuentas.size(); ++i)
        for (int l = 0; l < lineas; ++l)
            b.c->Ejecutar(QStringLiteral("INSERT INTO Comandas (IDMESA, CODIGOAB, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, "
                                         "HORA, ESTADO, CONCEPTO, ESPECIE, IDFACTURA, MESERO) "
                                         "VALUES (?, '101', 'Producto 1', -1, 1000, ?, '10:00:00', ?, ?, 'Efectivo', ?, 'cajero')"),
                          cuentas[i], QDate::currentDate(), estados::kCancelado, conceptos::kVentas, primeraFactura + static_cast<int>(i));
    b.c->Ejecutar(QStringLiteral("INSERT INTO CuentasReservadas (IDMESA, FECHA, DESDE) SELECT DISTINCT IDMESA, FECHA, 0 "
                                 "FROM Comandas WHERE IDFACTURA >= ?"),
                  primeraFactura);
    tx.confirmar();
}

double CuentasDelDia(int rondas, const QString& uri) {
    Banco inicio(2000, uri), fin(2000, uri);
    QStringList delDia;
    for (int i = 0; i < 1500; ++i) delDia << QString::number(i < 900 ? 1002 + i : 2001 + i - 900);
    CuentasPagadas(fin, delDia, 2, 200000);
    // A fast counter's day past its range: every counter number was handed out and paid, so each
    // sale takes a settled account's number again; its rows stay, as a real day keeps them.
    Banco lleno(2000, uri);
    QStringList mostrador;
    for (int n = cuentas::kPrimerMostradorRepartido; n <= cuentas::kUltimoMostrador; ++n) mostrador << QString::number(n);
    CuentasPagadas(lleno, mostrador, 1, 300000);
    std::vector<double> tiempos[3];
    QElapsedTimer t;
    for (int r = 0; r < rondas; ++r) {
        for (int k = 0; k < 3; ++k) {
            Banco& b = k == 0 ? inicio : k == 1 ? fin : lleno;
            InstalarConexionBD(b.c);
            t.start();
            if (!Vender(*b.cuenta, *b.facturacion, b.productos)) {
                std::fprintf(stderr, "la venta falló en la ronda %d\n", r);
                std::exit(1);
            }
            tiempos[k].push_back(t.nsecsElapsed() / 1e3);
            if (k == 2) continue;
            b.c->Ejecutar(QStringLiteral("DELETE FROM Comandas WHERE IDMESA = ?"), b.cuenta->Estado().MesaActual);
            b.c->Ejecutar(QStringLiteral("DELETE FROM CuentasReservadas WHERE IDMESA = ?"), b.cuenta->Estado().MesaActual);
        }
    }
    const double mInicio = Mediana(tiempos[0]), mFin = Mediana(tiempos[1]), mLleno = Mediana(tiempos[2]);
    std::printf("venta al empezar el día (%s): mediana %.0f µs; tras 1500 cuentas pagadas: mediana %.0f µs; razón %.2f; "
                "con todos los números del mostrador repartidos: mediana %.0f µs; razón %.2f\n",
                uri.isEmpty() ? "SQLite" : "PostgreSQL", mInicio, mFin, mFin / mInicio, mLleno, mLleno / mInicio);
    return mFin / mInicio;
}

// The same sale on a day of 2,000 lines (and the rounds' sales) in the embedded file and on the PostgreSQL server named
// by --postgres=<uri> (or TESSMAR_BENCH_PG), rounds taken in turn; and on each, the bare commit
// of the rows the sale stores (DesnudoDeVenta). Prints the medians, the statements and round trips a sale, the server's
// time over the file's and the sale's over the bare commit on the server.
double CompararServidor(const QString& uri, int rondas, bool medirSentencias) {
    Banco archivo(2000), servidor(2000, uri);
    auto* motor = dynamic_cast<plataforma::MotorPostgres*>(&servidor.contador->real());
    std::vector<double> tiempos[2], desnudos[2], lineasSolas[2], cpu[2];
    long long sentencias[2] = {0, 0}, idas = 0;
    QElapsedTimer t;
    for (int r = 0; r < rondas; ++r) {
        for (int k = 0; k < 2; ++k) {
            Banco& b = k == 0 ? archivo : servidor;
            InstalarConexionBD(b.c);
            t.start();
            DesnudoDeVenta(*b.c, QStringLiteral("B%1").arg(r), kLineas);
            desnudos[k].push_back(t.nsecsElapsed() / 1e3);
            b.c->Ejecutar(QStringLiteral("DELETE FROM Comandas WHERE IDMESA = ?"), QStringLiteral("B%1").arg(r));
            b.c->Ejecutar(QStringLiteral("DELETE FROM CuentasReservadas WHERE IDMESA = ?"), QStringLiteral("B%1").arg(r));
            // Its invoice number goes back too: the station's sales follow one another as at a
            // counter that sells alone, whose next numbers it foresees.
            b.c->Ejecutar(QStringLiteral("UPDATE Comandas SET IDFACTURA = IDFACTURA - 1 WHERE NOMBREPRODUCTO = ?"),
                          DAO_Comandas::RegistroControl());
            // The narrower yardstick of earlier figures (the order lines alone, one statement
            // each), kept so both ratios can be read side by side.
            t.start();
            Desnudo(*b.c, QStringLiteral("L%1").arg(r), kLineas);
            lineasSolas[k].push_back(t.nsecsElapsed() / 1e3);
            b.c->Ejecutar(QStringLiteral("DELETE FROM Comandas WHERE IDMESA = ?"), QStringLiteral("L%1").arg(r));
            b.contador->reiniciar();
            b.contador->medir = medirSentencias && k == 1;
            const long long antes = motor ? motor->idasAlServidor() : 0;
            const double cpuAntes = CpuDelHilo();
            t.start();
            if (!Vender(*b.cuenta, *b.facturacion, b.productos)) {
                std::fprintf(stderr, "la venta falló en la ronda %d (%s)\n", r, k == 0 ? "archivo" : "servidor");
                std::exit(1);
            }
            tiempos[k].push_back(t.nsecsElapsed() / 1e3);
            cpu[k].push_back(CpuDelHilo() - cpuAntes);
            sentencias[k] += b.contador->sentencias;
            if (k == 1 && motor) idas += motor->idasAlServidor() - antes;
            b.contador->medir = false;
            // The sale's rows and number stay, as a real day keeps them: the next sale takes the
            // next number. Removing them left their dead index entries on the server under the
            // number the next round sold again, read by its reservation and the walk over the
            // day's accounts, a cost no real day has (it was hidden while the payment rewrote
            // the lines, whose index insertions cleaned those entries up).
        }
    }
    const double mArchivo = Mediana(tiempos[0]), mServidor = Mediana(tiempos[1]);
    const double dArchivo = Mediana(desnudos[0]), dServidor = Mediana(desnudos[1]);
    std::printf("venta con 2000 líneas del día, SQLite: mediana %.0f µs, %.1f sentencias; PostgreSQL: mediana %.0f µs, "
                "%.1f sentencias, %.1f idas y vueltas al servidor; razón %.2f\n",
                mArchivo, double(sentencias[0]) / rondas, mServidor, double(sentencias[1]) / rondas, double(idas) / rondas,
                mServidor / mArchivo);
    std::printf("las filas de la venta (%d líneas y su pago, la reserva, el registro y el contador) escritas a secas y "
                "confirmadas, SQLite: mediana %.0f µs; PostgreSQL: mediana %.0f µs\n",
                kLineas, dArchivo, dServidor);
    std::printf("razones: PostgreSQL/SQLite %.2f; venta/inserción desnuda en PostgreSQL %.2f, en SQLite %.2f\n",
                mServidor / mArchivo, mServidor / dServidor, mArchivo / dArchivo);
    std::printf("CPU del programa por venta (sin las esperas): SQLite mediana %.0f µs, PostgreSQL mediana %.0f µs\n",
                Mediana(cpu[0]), Mediana(cpu[1]));
    const double lArchivo = Mediana(lineasSolas[0]), lServidor = Mediana(lineasSolas[1]);
    std::printf("solo las %d líneas, una sentencia cada una: SQLite mediana %.0f µs, PostgreSQL mediana %.0f µs; "
                "venta/esas líneas en PostgreSQL %.2f, en SQLite %.2f\n",
                kLineas, lArchivo, lServidor, mServidor / lServidor, mArchivo / lArchivo);
    if (medirSentencias) ListarSentencias(*servidor.contador, rondas);
    return mServidor / mArchivo;
}

} // namespace

int main(int argc, char** argv) {
    banco::PrepararProceso(argc, argv);
    QApplication app(argc, argv);
    // The server's comparison takes its own rounds: its ratios rest on medians of a few
    // milliseconds each, which a disk's flush times move from run to run.
    int rondas = 200, rondasCrecimiento = 60, rondasServidor = 300;
    bool planes = false, medirSentencias = false;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a.startsWith(QStringLiteral("--rondas="))) rondas = a.mid(9).toInt();
        else if (a.startsWith(QStringLiteral("--crecimiento="))) rondasCrecimiento = a.mid(14).toInt();
        else if (a.startsWith(QStringLiteral("--rondas-servidor="))) rondasServidor = a.mid(18).toInt();
        else if (a == QStringLiteral("--planes")) planes = true;
        else if (a == QStringLiteral("--sentencias")) medirSentencias = true;
    }
    QString servidorPg = qEnvironmentVariable("TESSMAR_BENCH_PG");
    for (int i = 1; i < argc; ++i)
        if (const QString a = QString::fromLocal8Bit(argv[i]); a.startsWith(QStringLiteral("--postgres="))) servidorPg = a.mid(11);
    banco::Base base(QStringLiteral("venta.db"));
    const auto& contador = base.contador;
    const auto& c = base.c;
    if (!c->conectado()) return 1;
    InstalarInteraccion(std::make_shared<SiATodo>());
    captura = std::make_shared<RegistroCaptura>();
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
    std::vector<double> venta, desnudo, lineasSolas;
    long long sentencias = 0, confirmaciones = 0, claves = 0;
    QElapsedTimer t;
    for (int r = 0; r < rondas; ++r) {
        // The yardstick: the rows the sale stores, written plainly and committed durably; they
        // and their number then go, so the sales follow one another as at a counter.
        t.start();
        DesnudoDeVenta(*c, QStringLiteral("B%1").arg(r), kLineas);
        desnudo.push_back(t.nsecsElapsed() / 1e3);
        c->Ejecutar(QStringLiteral("DELETE FROM Comandas WHERE IDMESA = ?"), QStringLiteral("B%1").arg(r));
        c->Ejecutar(QStringLiteral("DELETE FROM CuentasReservadas WHERE IDMESA = ?"), QStringLiteral("B%1").arg(r));
        c->Ejecutar(QStringLiteral("UPDATE Comandas SET IDFACTURA = IDFACTURA - 1 WHERE NOMBREPRODUCTO = ?"),
                    DAO_Comandas::RegistroControl());
        // The narrower yardstick of earlier figures: the order lines alone, one statement each.
        t.start();
        Desnudo(*c, QStringLiteral("L%1").arg(r), kLineas);
        lineasSolas.push_back(t.nsecsElapsed() / 1e3);
        c->Ejecutar(QStringLiteral("DELETE FROM Comandas WHERE IDMESA = ?"), QStringLiteral("L%1").arg(r));

        contador->reiniciar();
        contador->medir = medirSentencias;
        t.start();
        if (!Vender(cuenta, facturacion, productos)) {
            std::fprintf(stderr, "la venta falló en la ronda %d\n", r);
            return 1;
        }
        venta.push_back(t.nsecsElapsed() / 1e3);
        sentencias += contador->sentencias;
        confirmaciones += contador->confirmaciones;
        claves += contador->clavesPedidas;
        contador->medir = false;
        if (r % 100 == 99) dao.InicializarTabla();
    }
    const double mDesnudo = Mediana(desnudo), mVenta = Mediana(venta);
    std::printf("rondas: %d, líneas por venta: %d\n", rondas, kLineas);
    std::printf("las filas de la venta (%d líneas y su pago, la reserva, el registro y el contador) escritas a secas y "
                "confirmadas: mediana %.0f µs; solo las %d líneas: mediana %.0f µs (venta/esas líneas %.2f)\n",
                kLineas, mDesnudo, kLineas, Mediana(lineasSolas), mVenta / Mediana(lineasSolas));
    std::printf("venta completa (clics, cobro, envío, cierre, factura impresa): mediana %.0f µs\n", mVenta);
    std::printf("por venta: %.1f sentencias, %.1f confirmaciones durables, %.1f claves primarias pedidas\n",
                double(sentencias) / rondas, double(confirmaciones) / rondas, double(claves) / rondas);
    if (medirSentencias) ListarSentencias(*contador, rondas);
    if (rondasCrecimiento > 0) Crecimiento(rondasCrecimiento, planes);
    if (rondasCrecimiento > 0) CuentasDelDia(rondasCrecimiento, {});
    if (!servidorPg.isEmpty()) CuentasDelDia(rondasCrecimiento > 0 ? rondasCrecimiento : 60, servidorPg);
    if (!servidorPg.isEmpty()) CompararServidor(servidorPg, rondasServidor, medirSentencias);
    std::printf("%.2f\n", mVenta / mDesnudo);
    InstalarInteraccion(nullptr);
    InstalarConexionBD(nullptr);
    return 0;
}
