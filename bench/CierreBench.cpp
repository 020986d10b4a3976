// The final closing as the cash office's button runs it (CierreDia with its writers:
// commissions, summaries, costs, outbox, the purchases and ledger vouchers, the closing
// documents rendered and sent, the planner's statistics brought up to date) on a day of real
// invoices, against its SQL core (the archive copy, the history rows, the outbox copy, the
// emptying of the day tables and the control row as plain statements in one transaction), on a
// new database, on one with a year of history and on one with three (unless --sin-tres-anios).
// A history is made of a week of real closings
// of unlike days (invoices, lines and products vary), those days copied in turn to the days
// after them, after the exchange took what the station queued, as a year of closings would
// leave it; its catalogue grows as a station's does (900 more items bought, 400 dishes of
// three recipe lines), the copied days' purchases and half their movements spread over it. SQLite on a file with the production settings, or PostgreSQL with --postgres=<uri>.
// The two databases take their rounds in turn. Prints the medians, the steps of the last
// closings, the plans of the queries that read the history, the size of the year (with --pasos
// also each step's statements, the statements that took the most time and those that grew most
// with the history, and on the file the pages each database's last closing wrote, by table or
// index), and, on its last
// line, the worst of the ratios (year / new, closing / core), each the median of the rounds'.
#include "BancoComun.h"
#include "BaseEnServidor.h"
#include "MotorContador.h"
#include "app/EsquemaCompleto.h"
#include "autoaccounting/ContabilidadCaja.h"
#include "autoaccounting/LineasKonta.h"
#include "base/ConceptosFila.h"
#include "base/ConexionEstacion.h"
#include "base/ConfiguracionSegunda.h"
#include "base/DAO_Comunicaciones.h"
#include "base/Esquema.h"
#include "base/EstadoCompartido.h"
#include "base/FechaDeTrabajo.h"
#include "base/ModuleUtilidades.h"
#include "base/RecuperacionEspacio.h"
#include "base/clsConnAdmin.h"
#include "cashoffice/CierreCompleto.h"
#include "cashoffice/CierreDia.h"
#include "catalog/ConsultasCatalogo.h"
#include "catalog/DAO_Costos.h"
#include "catalog/DAO_Inventar.h"
#include "history/EsquemaHistory.h"
#include "orders/DAO_Comandas.h"
#include "orders/clsComandas.h"
#include "platform/ErrorBD.h"
#include "platform/MotorPostgres.h"
#include "printing/ImpresionComandasImpl.h"
#include "session/clsUsuario.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <QUuid>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

namespace {

// The history's columns as its schema declares them, in the order of the fields of its outbox rows.
const QStringList& ColumnasConGen() {
    static const QStringList columnas = [] {
        QStringList l;
        for (const TablaEsquema& t : EsquemaHistory().tablas)
            if (t.nombre == QLatin1String("CONGEN"))
                for (const ColumnaEsquema& columna : t.columnas) l << columna.nombre;
        if (l.isEmpty()) throw std::runtime_error("el esquema de la historia no tiene CONGEN");
        return l;
    }();
    return columnas;
}

// Half the products are stock items sold as they are, half dishes (items not stocked) of three
// ingredients: a day of 450 invoices sells every product and moves its 700 items and the 350
// ingredients, about 1,050 items as a busy station's day does.
constexpr int kProductos = 700;
constexpr int kInsumosReceta = 350;
constexpr int kCompras = 20;      // purchases of the day
constexpr int kDiasDistintos = 7;  // the real closings a year is made of
// A year's catalogue grows: the items bought over it and the dishes made of them, whose
// purchases and movements the copied days spread over them.
constexpr int kArticulos = 900;
constexpr int kPlatos = 400;  // three recipe lines each

struct Opciones {
    // A closing takes a few hundred milliseconds and a server's checkpoints and vacuums land in
    // some of them: the medians take eleven rounds to hold still from run to run.
    int rondas = 11, facturas = 450, lineasFactura = 8, dias = 365;
    bool tresAnios = true;  // a third database with three years of history
    bool intercambio = true;  // the exchange takes what the station queued, every day
    bool servidor = true;     // the station exchanges with a server (it has its client code)
    bool pasos = false;
    bool conservar = false;  // the history's file or database stays after the run, for a look at its plans
    bool sinCola = false;    // every queued write runs at once, so each statement's time is its own
    QString postgres;
};

double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// With TESSMAR_PERF_CTL naming the control FIFO of `perf record -D -1 --control=fifo:…`, the
// profile holds the closings only: each closing enables it and disables it after.
void PerfCtl(const char* orden) {
    static const QByteArray ruta = qgetenv("TESSMAR_PERF_CTL");
    if (ruta.isEmpty()) return;
    if (FILE* f = std::fopen(ruta.constData(), "w")) {
        std::fputs(orden, f);
        std::fclose(f);
    }
}

// Milliseconds of processor time this process (all its threads) has used.
double CpuProceso() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Milliseconds a server's backend on this machine has spent on a processor (the scheduler's own
// count), or a negative figure where it cannot be read: a server elsewhere, or no such count.
double CpuBackend(qint64 pid) {
    if (pid <= 0) return -1;
    QFile f(QStringLiteral("/proc/%1/schedstat").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    bool ok = false;
    const double ns = f.readLine().split(' ').value(0).trimmed().toDouble(&ok);
    return ok ? ns / 1e6 : -1;
}

QString CodigoProducto(int p) { return QString::number(10000000 + p); }
QString NombreProducto(int p) { return QStringLiteral("Producto %1").arg(p); }
QString CodigoInsumo(int k) { return QString::number(20000000 + k); }
QString NombreInsumo(int k) { return QStringLiteral("Insumo %1").arg(k); }
QString CodigoArticulo(int k) { return QString::number(30000000 + k); }
QString NombreArticulo(int k) { return QStringLiteral("Articulo %1").arg(k); }
QString CodigoPlato(int k) { return QString::number(40000000 + k); }
// The names bought: the stock items sold as they are and the recipes' ingredients.
QString NombreComprado(int i) { return i % 2 ? NombreInsumo(i % kInsumosReceta) : NombreProducto(2 * (i % (kProductos / 2))); }
QString CodigoComprado(int i) { return i % 2 ? CodigoInsumo(i % kInsumosReceta) : CodigoProducto(2 * (i % (kProductos / 2))); }

// A table or column name quoted as the schema made it: names with a blank, starting with a
// digit or reserved need quotes, the others stay bare so that either engine folds them alike.
QString NombreSql(const QString& nombre) {
    static const QRegularExpression simple(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    static const QStringList reservadas{QStringLiteral("OR"), QStringLiteral("AND"), QStringLiteral("NOT")};
    if (reservadas.contains(nombre, Qt::CaseInsensitive) || !simple.match(nombre).hasMatch()) return u'"' + nombre + u'"';
    return nombre;
}

// The distinct pages a WAL's frames of its current generation hold (those whose salt is the
// header's): on a WAL that was empty before a transaction, the pages its commit wrote.
std::vector<quint32> PaginasDelWal(const QString& archivo) {
    std::vector<quint32> paginas;
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly)) return paginas;
    const QByteArray cabecera = f.read(32);
    if (cabecera.size() < 32) return paginas;
    const auto grande = [](const char* p) {
        return (quint32(uchar(p[0])) << 24) | (quint32(uchar(p[1])) << 16) | (quint32(uchar(p[2])) << 8) | quint32(uchar(p[3]));
    };
    const quint32 tamano = grande(cabecera.constData() + 8) == 1 ? 65536 : grande(cabecera.constData() + 8);
    const QByteArray sal = cabecera.mid(16, 8);
    for (;;) {
        const QByteArray marco = f.read(24);
        if (marco.size() < 24 || marco.mid(8, 8) != sal) break;
        paginas.push_back(grande(marco.constData()));
        if (f.skip(tamano) != tamano) break;
    }
    std::sort(paginas.begin(), paginas.end());
    paginas.erase(std::unique(paginas.begin(), paginas.end()), paginas.end());
    return paginas;
}

// One database of the benchmark: its catalogue, its days and its timings.
struct Banco {
    const Opciones& o;
    QTemporaryDir dir;
    std::unique_ptr<BaseEnServidor> servidor;  // dropped after the connection closes
    QString ruta;
    std::shared_ptr<MotorContador> contador;
    std::shared_ptr<clsConnAdmin> c;
    QDate fecha;
    int mesa = 0;
    std::vector<double> cierre, nucleo;
    // The program's own processor time in each closing: the rest is the engine's and the waits.
    std::vector<double> cpuCierre;
    // On a server of this machine, its backend's processor time in each closing and each core:
    // what is neither this nor the program's is waiting.
    std::vector<double> cpuServidorCierre, cpuServidorNucleo;
    qint64 pidServidor = 0;
    // With --pasos, each core's time and its slowest statements, round by round.
    QStringList nucleoSentencias;
    std::vector<double> paginasWal;  // pages the closing's commit wrote (the file's WAL), each timed closing
    std::vector<quint32> paginasUltimoCierre;  // the distinct pages the last timed closing wrote, by number
    QMap<QString, double> pasos;  // of the last closing
    QMap<QString, std::vector<double>> pasosRondas;  // each step's time in every timed closing
    QMap<QString, long long> sentenciasPaso;  // of the last closing
    QHash<QString, MotorContador::Medida> ultimas;  // "step | statement" of the last closing
    QMap<QString, std::vector<double>> sentenciasRondas;  // "step | statement": its ms in every timed closing
    int documentos = 0;                        // of the last closing

    Banco(const Opciones& opciones, QDate inicio) : o(opciones), fecha(inicio) {
        if (!o.postgres.isEmpty()) {
            servidor = std::make_unique<BaseEnServidor>(o.postgres, QStringLiteral("tessmar_cierre_"));
            servidor->conservar = o.conservar;
        }
        ruta = servidor ? servidor->uri : dir.filePath(QStringLiteral("cierre.db"));
        dir.setAutoRemove(!o.conservar || servidor);
        CrearBaseDatos(ruta);
        contador = std::make_shared<MotorContador>(AbrirMotor(ruta, false));
        c = std::make_shared<clsConnAdmin>(contador, ruta);
        if (servidor) {
            auto rs = c->Query(QStringLiteral("SELECT pg_backend_pid() AS pid"));
            if (!rs.Eof()) pidServidor = rs.Entero(QStringLiteral("pid"));
        }
        InstalarConexionBD(c);
        SinAutovacuum();
        Catalogo();
    }

    // The day's end does autovacuum's work (MedirDia), untimed, as a real day's hours of sales
    // leave it done: a worker of the server's own would start at any second of the bench's
    // compressed days, a timed closing's included, on the two cores the closing runs on, and
    // change the statistics the next plan reads.
    void SinAutovacuum() {
        if (!servidor) return;
        QStringList tablas;
        for (auto rs = c->Query(QStringLiteral("SELECT quote_ident(relname) AS t FROM pg_class WHERE relnamespace = "
                                               "current_schema()::regnamespace AND relkind IN ('r', 'p') ORDER BY 1"));
             !rs.Eof(); rs.MoveNext())
            tablas << rs.Texto(QStringLiteral("t"));
        try {
            for (const QString& t : tablas) c->Ejecutar(QStringLiteral("ALTER TABLE %1 SET (autovacuum_enabled = false)").arg(t));
        } catch (const plataforma::ErrorBD& e) {
            // A role that does not own the tables leaves them to the server's autovacuum.
            std::fprintf(stderr, "el autovacuum sigue activo: %s\n", qPrintable(e.descripcion()));
        }
    }
    ~Banco() {
        // The last closing's reclaim works on a connection of its own to this database: it ends
        // before the database's folder or server database goes, or it would write into what is
        // being removed (a file's WAL made again in a folder half removed, left behind).
        EsperarRecuperacionEspacio();
        InstalarConexionBD(nullptr);
        c.reset();
    }

    // The program's shared connection is this database's for what follows.
    void Activar() { InstalarConexionBD(c); }

    void Catalogo() {
        auto tx = c->Transaccion();
        for (int p = 0; p < kProductos; ++p) {
            c->Ejecutar(QStringLiteral("INSERT INTO PRODUCTOS (CodigoAB, NombreProducto, PrecioUnidad, Categoria, Negocio, ImpX, ImpVr) "
                                       "VALUES (?, ?, ?, ?, ?, '0', 0)"),
                        CodigoProducto(p), NombreProducto(p), 1000 + 10 * p, p % 3 ? QStringLiteral("Platos") : QStringLiteral("Bebidas"),
                        p % 3 ? QStringLiteral("Cocina") : QStringLiteral("Bar"));
            if (p % 2 == 0)
                c->Ejecutar(QStringLiteral("INSERT INTO INSUMOS (CODIGO, NOMBRE, INVENTARIO, CATEGORIA, CANTIDAD, MEDIDA, COSTO) "
                                           "VALUES (?, ?, 1, 'Insumo', 1, 'UNIDAD', 500)"),
                            CodigoProducto(p), NombreProducto(p));
            else {
                // A dish is an item of its own, not stocked: its sale discharges its recipe.
                c->Ejecutar(QStringLiteral("INSERT INTO INSUMOS (CODIGO, NOMBRE, INVENTARIO, CATEGORIA, CANTIDAD, MEDIDA, COSTO) "
                                           "VALUES (?, ?, 0, 'Plato', 1, 'UNIDAD', 0)"),
                            CodigoProducto(p), NombreProducto(p));
                for (int k = 0; k < 3; ++k)
                    c->Ejecutar(QStringLiteral("INSERT INTO RZS (IDPRODUCTO, PRODUCTO, IDINSUMO, INSUMO, MEDIDA, CANTIDAD, TIPO) "
                                               "VALUES (?, ?, ?, ?, 'UNIDAD', 0.25, 'FIJO')"),
                                CodigoProducto(p), NombreProducto(p), CodigoInsumo((p + k) % kInsumosReceta),
                                NombreInsumo((p + k) % kInsumosReceta));
            }
        }
        for (int k = 0; k < kInsumosReceta; ++k)
            c->Ejecutar(QStringLiteral("INSERT INTO INSUMOS (CODIGO, NOMBRE, INVENTARIO, CATEGORIA, CANTIDAD, MEDIDA, COSTO) "
                                       "VALUES (?, ?, 1, 'Insumo', 1, 'UNIDAD', 300)"),
                        CodigoInsumo(k), NombreInsumo(k));
        tx.confirmar();
    }

    void FijarFecha() {
        FechaDeTrabajo().FechaSistema = fecha;
        FechaDeTrabajo().FechaSistemaTexto = ModuleUtilidades::FechaTexto(fecha);
        c->Ejecutar(QStringLiteral("UPDATE Comandas SET FECHA = ? WHERE NOMBREPRODUCTO = ?"), fecha, DAO_Comandas::RegistroControl());
    }

    // A day of real invoices: each an order of `lineasFactura` lines registered and paid in
    // cash through the order data, and the day's purchases.
    // `variante` 0 is the timed rounds' day; the others are unlike it and each other: from half
    // to one and a half times the invoices, 1 to twice the lines less one, another product mix.
    void LlenarDia(int variante = 0) {
        FijarFecha();
        DAO_Comandas dao(*c);
        const int facturas = variante ? o.facturas / 2 + (variante * 389) % (o.facturas + 1) : o.facturas;
        for (int f = 0; f < facturas; ++f) {
            const QString m = QString::number(1 + (mesa++ % 900));
            std::vector<clsComandas> pedido;
            Moneda total;
            const int lineas = variante ? 1 + (f * 31 + variante) % (2 * o.lineasFactura - 1) : o.lineasFactura;
            for (int i = 0; i < lineas; ++i) {
                const int p = (f * 7 + i * 13 + variante * 37) % kProductos;
                clsComandas l;
                l.CodigoAB = CodigoProducto(p);
                l.NombreProducto = NombreProducto(p);
                l.cantidad = -1;
                l.valor = 1000 + 10 * p;
                l.BImp = l.valor;
                l.ImpX = QStringLiteral("0");
                l.Mesero = l.nick = QStringLiteral("cajero");
                l.Negocio = p % 3 ? QStringLiteral("Cocina") : QStringLiteral("Bar");
                l.idComandServer = i + 1;
                total += l.valor;
                pedido.push_back(l);
            }
            std::vector<clsAcompanamientos> ninguno;
            dao.setCuentaMesa(pedido, m, ninguno);
            RegFactura fac;
            fac.Mesa = m;
            RegPagoFactura pago;
            pago.Nombre = QStringLiteral("Efectivo");
            pago.Valor = total;
            fac.Pagos = {pago};
            fac.Total = total;
            if (dao.CancelarCuenta(fac) == 0) throw std::runtime_error("el pago de una factura falló");
        }
        auto tx = c->Transaccion();
        for (int k = 0; k < kCompras; ++k)
            c->Ejecutar(QStringLiteral("INSERT INTO ComanCyG (IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, HORA, MESERO, ESPECIE, "
                                       "ESTADO, IDFACTURA, CONCEPTO, CODIGOC, CODIGOAB) VALUES ('0', ?, 2, ?, ?, '09:00:00', 'Ana', "
                                       "'Efectivo', 'Pagado', '5', ?, ?, ?)"),
                        NombreComprado(k + fecha.dayOfYear()), 5000 + 10 * k + fecha.day(), fecha,
                        k % 4 == 3 ? QStringLiteral("Traslado Efectivo") : QStringLiteral("Compras y Gastos"),
                        k % 2 ? QStringLiteral("513530001") : QString(), CodigoComprado(k + fecha.dayOfYear()));
        tx.confirmar();
    }

    // The exchange with the server takes everything queued so far; the next cleanup removes it.
    void Intercambio() {
        if (!o.intercambio) return;
        DAO_Comunicaciones buzon(*c);
        for (const QString& destino : {DAO_Comunicaciones::ServidorCentral(), Estado().CodigoCliente + Estado().CodigoServidor})
            for (QList<long long> ids; !(ids = buzon.Pendientes(destino, 5000)).isEmpty();) buzon.MarcarEnviadas(ids);
    }

    // Neither timed closing pays for work an earlier untimed step left: the space reclaim
    // after the last closing has ended, and on the file the WAL the day's sales and the
    // exchange filled is copied into it (else the first commit past 1000 pages pays for all);
    // on the server the pages the sales, and once the whole history, dirtied are written out
    // (else the closing competes with the flush of years of history made a minute before).
    void Asentar() {
        EsperarRecuperacionEspacio();
        if (!servidor) c->Query(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        else try {
                c->Ejecutar(QStringLiteral("CHECKPOINT"));
            } catch (const plataforma::ErrorBD&) {
                // A role without the right leaves the checkpoints to the server.
            }
    }

    // The statements a closing cannot do without, in one transaction, with the outbox cleanup
    // the exchange's marking needs first and the WAL copy left after the commit, as the closing does.
    void Nucleo() {
        Asentar();
        QElapsedTimer t;
        // With --pasos each of the core's statements is timed too: the core is the yardstick, and
        // its own spread from round to round shows in them.
        contador->medidas.clear();
        contador->medir = o.pasos;
        const double servidorAntes = CpuBackend(pidServidor);
        t.start();
        const CopiaWalDiferida copiaWal(*c);
        auto tx = c->Transaccion();
        DAO_Comunicaciones(*c).limpiarComunicaciones();
        const QString noControl = QStringLiteral(" WHERE COALESCE(NOMBREPRODUCTO, '') <> 'Registro de Control'");
        // Every column the day's rows hold goes to the history, as the closing's copy takes them:
        // the day tables are emptied next, and a column left out would be lost with them.
        c->Ejecutar(QStringLiteral("INSERT INTO CONGEN (IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, HORA, MESERO, ESPECIE, ESTADO, "
                                   "IDFACTURA, CONCEPTO, OK, IDPRODUCTO, DETALLE, DETALLE1, DETALLE2, CODIGOAB, BIMP, TDC, TDM, IMPX, "
                                   "IMPVR, TERCERO) SELECT IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, CAST(? AS TEXT), HORA, MESERO, "
                                   "ESPECIE, ESTADO, CAST(IDFACTURA AS TEXT), CONCEPTO, CAST(OK AS TEXT), IDPRODUCTO, DETALLE, DETALLE1, "
                                   "DETALLE2, CODIGOAB, BIMP, TDC, TDM, IMPX, IMPVR, TERCERO FROM Comandas") +
                        noControl,
                    fecha);
        c->Ejecutar(QStringLiteral("INSERT INTO CONGEN (IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, HORA, MESERO, ESPECIE, ESTADO, "
                                   "IDFACTURA, CONCEPTO, OK, IDPRODUCTO, DETALLE, USUARIO, CODIGOC, CODIGOAB, CANTIDADREGISTRO, "
                                   "MEDIDAREGISTRO, IMP, IMPVR, TERCERO, IMPX) SELECT IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, "
                                   "CAST(? AS TEXT), HORA, MESERO, ESPECIE, ESTADO, IDFACTURA, CONCEPTO, OK, IDPRODUCTO, DETALLE, "
                                   "USUARIO, CODIGOC, CODIGOAB, CANTIDADREGISTRO, MEDIDAREGISTRO, IMP, IMPVR, TERCERO, IMPX FROM ComanCyG") +
                        noControl,
                    fecha);
        c->Ejecutar(QStringLiteral("INSERT INTO Rvent (CONCEPTO, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, ITEM, CODIGO) "
                                   "SELECT CONCEPTO, NOMBREPRODUCTO, SUM(CANTIDAD), SUM(VALOR), ?, 1, MIN(CODIGOAB) FROM Comandas "
                                   "WHERE CONCEPTO IN ('Ventas', 'Caja Recibido') GROUP BY CONCEPTO, NOMBREPRODUCTO"),
                    fecha);
        c->Ejecutar(QStringLiteral("INSERT INTO Rvent (CONCEPTO, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, ITEM, CODIGO) "
                                   "SELECT CONCEPTO, NOMBREPRODUCTO, SUM(CANTIDAD), SUM(VALOR), ?, 1, MIN(CODIGOAB) FROM ComanCyG "
                                   "GROUP BY CONCEPTO, NOMBREPRODUCTO"),
                    fecha);
        // The whole archived row, a field per column as the central server takes it, each as
        // plain text: the exchange needs every column, not only the few a summary reads.
        QStringList campos, textos;
        for (const QString& columna : ColumnasConGen()) {
            campos << QStringLiteral("CAMPO%1").arg(campos.size() + 1);
            textos << QStringLiteral("CAST(%1 AS TEXT)").arg(columna);
        }
        c->Ejecutar(QStringLiteral("INSERT INTO COMUNICACIONES (SERVICIO, TABLA, ORIGEN, DESTINO, FUNCION, %1) "
                                   "SELECT 2, 24, '', '000000000000000', 'A', %2 FROM CONGEN WHERE FECHA = ?")
                        .arg(campos.join(QStringLiteral(", ")), textos.join(QStringLiteral(", "))),
                    fecha);
        c->Ejecutar(QStringLiteral("DELETE FROM Comandas") + noControl);
        c->Ejecutar(QStringLiteral("DELETE FROM ComanCyG") + noControl);
        c->Ejecutar(QStringLiteral("UPDATE Comandas SET FECHA = ?, IDPRODUCTO = IDFACTURA, CANTIDAD = 1 "
                                   "WHERE NOMBREPRODUCTO = 'Registro de Control'"),
                    fecha.addDays(1));
        tx.confirmar();
        nucleo.push_back(t.nsecsElapsed() / 1e6);
        if (servidorAntes >= 0) cpuServidorNucleo.push_back(CpuBackend(pidServidor) - servidorAntes);
        if (o.pasos) {
            std::vector<std::pair<double, QString>> medidas;
            for (auto it = contador->medidas.cbegin(); it != contador->medidas.cend(); ++it)
                medidas.emplace_back(it.value().ns / 1e6, it.key().simplified().left(40));
            std::sort(medidas.begin(), medidas.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
            QStringList l;
            for (size_t i = 0; i < std::min<size_t>(medidas.size(), 5); ++i)
                l << QStringLiteral("%1 ms %2").arg(medidas[i].first, 0, 'f', 1).arg(medidas[i].second);
            nucleoSentencias.push_back(QStringLiteral("%1 ms: ").arg(nucleo.back(), 0, 'f', 0) + l.join(QStringLiteral("; ")));
            contador->medir = false;
            contador->medidas.clear();
        }
        fecha = fecha.addDays(1);
    }

    // The real closing, its steps timed.
    void Cerrar() {
        FijarFecha();
        Asentar();
        CierreDia cierre(*c);
        ConectarEscritores(cierre, false);
        QElapsedTimer t, paso;
        QString actual;
        long long sentencias = 0;
        pasos.clear();
        sentenciasPaso.clear();
        contador->medidas.clear();
        ultimas.clear();
        contador->medir = o.pasos;
        contador->encolarEnSeguida = o.sinCola;
        const auto terminarPaso = [&] {
            if (actual.isEmpty()) return;
            pasos[actual] += paso.nsecsElapsed() / 1e6;
            sentenciasPaso[actual] += contador->sentencias - sentencias;
            // Each statement under its step, so that one step's growth points at its statement.
            for (auto it = contador->medidas.cbegin(); it != contador->medidas.cend(); ++it) {
                auto& m = ultimas[actual + QStringLiteral(" | ") + it.key()];
                m.veces += it.value().veces;
                m.ns += it.value().ns;
            }
            contador->medidas.clear();
        };
        cierre.AntesDePaso = [&](const QString& nombre) {
            terminarPaso();
            actual = nombre;
            sentencias = contador->sentencias;
            paso.start();
        };
        const double servidorAntes = CpuBackend(pidServidor);
        t.start();
        const double cpuAntes = CpuProceso();
        PerfCtl("enable\n");
        const ResultadoCierre res = cierre.Ejecutar(false);
        PerfCtl("disable\n");
        cpuCierre.push_back(CpuProceso() - cpuAntes);
        if (servidorAntes >= 0) cpuServidorCierre.push_back(CpuBackend(pidServidor) - servidorAntes);
        terminarPaso();
        if (!res.ok) throw std::runtime_error(("el cierre falló: " + res.error).toStdString());
        // The WAL was empty before the closing and its copy into the file waits: what it holds
        // now is what the commit wrote.
        if (!servidor) paginasWal.push_back(QFileInfo(ruta + QStringLiteral("-wal")).size() / 4120.0);
        if (!servidor && o.pasos) paginasUltimoCierre = PaginasDelWal(ruta + QStringLiteral("-wal"));
        // The rest of the button's road, as the cash office's closing runs it: the statistics,
        // then the documents to their printers (here files, the station having no queue).
        actual = QStringLiteral("(estadísticas)");
        sentencias = contador->sentencias;
        paso.start();
        c->motor().actualizarEstadisticas();
        terminarPaso();
        actual = QStringLiteral("(documentos)");
        sentencias = contador->sentencias;
        paso.start();
        EnviarDocumentosCierre(res);
        terminarPaso();
        documentos = static_cast<int>(res.documentos.size());
        for (auto it = pasos.cbegin(); it != pasos.cend(); ++it) pasosRondas[it.key()].push_back(it.value());
        for (auto it = ultimas.cbegin(); it != ultimas.cend(); ++it) sentenciasRondas[it.key()].push_back(it.value().ns / 1e6);
        const double ms = t.nsecsElapsed() / 1e6;
        contador->medir = false;
        contador->encolarEnSeguida = false;
        cierre.AntesDePaso = nullptr;
        this->cierre.push_back(ms);
        fecha = fecha.addDays(1);
    }

    // A day of sales takes hours, and the server's autovacuum measures the day tables during
    // it (a few dozen changed rows start it): the closing plans for the day's rows, not for the
    // empty tables the last closing left, which the history's VACUUM ANALYZE measured. It
    // measures every other table whose changed rows since its last analysis passed its
    // defaults' threshold too (50 and a tenth of the table): a new station's catalogue once it
    // is loaded, and the history tables each closing grew by more than a tenth. It also vacuums,
    // as its defaults do, every table whose dead rows passed 50 and a fifth of the table, or
    // whose rows inserted since its last vacuum passed 1,000 and a fifth: the outbox rows the
    // last cleanup removed are dead space no more when the next closing writes. The bench's
    // tables have autovacuum off (SinAutovacuum), so the day's end does it for it.
    void MedirDia() {
        if (!servidor) return;
        c->Ejecutar(QStringLiteral("ANALYZE Comandas, ComanCyG, MovInvHoy"));
        // This connection's counts of changed rows reach the statistics when it is next idle.
        c->Query(QStringLiteral("SELECT pg_stat_force_next_flush()"));
        // `orden` on the tables of this schema whose counts meet `condicion` (s: their counts, k: their size).
        const auto sobreTablas = [&](const QString& orden, const QString& condicion) {
            QStringList tablas;
            for (auto rs = c->Query(QStringLiteral("SELECT quote_ident(s.relname) AS t FROM pg_stat_user_tables s "
                                                   "JOIN pg_class k ON k.oid = s.relid WHERE s.schemaname = current_schema() "
                                                   "AND (%1) ORDER BY 1")
                                        .arg(condicion));
                 !rs.Eof(); rs.MoveNext())
                tablas << rs.Texto(QStringLiteral("t"));
            if (!tablas.isEmpty()) c->Ejecutar(orden + u' ' + tablas.join(QStringLiteral(", ")));
            c->Query(QStringLiteral("SELECT pg_stat_force_next_flush()"));
        };
        sobreTablas(QStringLiteral("VACUUM"), QStringLiteral("s.n_dead_tup > 50 + 0.2 * GREATEST(k.reltuples, 0) "
                                                             "OR s.n_ins_since_vacuum > 1000 + 0.2 * GREATEST(k.reltuples, 0)"));
        sobreTablas(QStringLiteral("ANALYZE"), QStringLiteral("s.n_mod_since_analyze > 50 + 0.1 * GREATEST(k.reltuples, 0)"));
    }

    // One round: a day closed by the core, then a day closed for real.
    void Ronda() {
        LlenarDia();
        Intercambio();
        MedirDia();
        Nucleo();
        LlenarDia();
        Intercambio();
        MedirDia();
        Cerrar();
    }

    // The items a year brings into the catalogue and the dishes made of them, each dish also an
    // item whose cost the closing's snapshot takes.
    void Crecer() {
        auto tx = c->Transaccion();
        for (int k = 0; k < kArticulos; ++k)
            c->Ejecutar(QStringLiteral("INSERT INTO INSUMOS (CODIGO, NOMBRE, INVENTARIO, CATEGORIA, CANTIDAD, MEDIDA, COSTO) "
                                       "VALUES (?, ?, 1, 'Insumo', 1, 'UNIDAD', 400)"),
                        CodigoArticulo(k), NombreArticulo(k));
        for (int k = 0; k < kPlatos; ++k) {
            c->Ejecutar(QStringLiteral("INSERT INTO INSUMOS (CODIGO, NOMBRE, INVENTARIO, CATEGORIA, CANTIDAD, MEDIDA, COSTO) "
                                       "VALUES (?, ?, 0, 'Plato', 1, 'UNIDAD', 0)"),
                        CodigoPlato(k), QStringLiteral("Plato %1").arg(k));
            for (int j = 0; j < 3; ++j) {
                const int a = (k * 7 + j * 301) % kArticulos;
                c->Ejecutar(QStringLiteral("INSERT INTO RZS (IDPRODUCTO, PRODUCTO, IDINSUMO, INSUMO, MEDIDA, CANTIDAD, TIPO) "
                                           "VALUES (?, ?, ?, ?, 'UNIDAD', 0.5, 'FIJO')"),
                            CodigoPlato(k), QStringLiteral("Plato %1").arg(k), CodigoArticulo(a), NombreArticulo(a));
            }
        }
        tx.confirmar();
    }

    // A year of history: the unlike days just closed copied in turn to the days after them,
    // dated each in turn, in every table of the history; what the station queued and the
    // exchange did not take stays in the queue as many times. The working date moves past the year.
    void Anio(int dias) {
        Intercambio();
        // What the exchange took goes with the next closing's cleanup, so it is not copied.
        DAO_Comunicaciones(*c).limpiarComunicaciones();
        Crecer();
        const QDate ultimoReal = fecha.addDays(-1);
        const QDate primeroReal = ultimoReal.addDays(1 - kDiasDistintos);
        // Each real day's invoice numbers, so that a copy takes the numbers after the day before's.
        std::vector<std::pair<long long, long long>> numeros;
        for (int k = 0; k < kDiasDistintos; ++k) {
            auto rs = c->Query(QStringLiteral("SELECT MIN(CAST(IDFACTURA AS BIGINT)) AS a, MAX(CAST(IDFACTURA AS BIGINT)) AS b FROM CONGEN "
                                              "WHERE CONCEPTO = ? AND FECHA = ?"),
                               conceptos::kVentas, primeroReal.addDays(k));
            numeros.emplace_back(rs.Entero(QStringLiteral("a")), rs.Entero(QStringLiteral("b")));
        }
        long long siguiente = numeros.back().second + 1;
        const QStringList dia_ = {QStringLiteral("Comandas"), QStringLiteral("ComanCyG"), QStringLiteral("MovInvHoy")};
        struct Copia {
            QString tabla;
            QStringList columnas;
            bool conFecha;
        };
        std::vector<Copia> copias;
        for (const auto& modulo : EsquemaCompleto())
            for (const auto& t : modulo.tablas) {
                if (dia_.contains(t.nombre, Qt::CaseInsensitive)) continue;
                Copia k{NombreSql(t.nombre), {}, false};
                for (const auto& col : t.columnas) {
                    if (col.tipo == plataforma::TipoColumna::Clave) continue;
                    if (col.nombre.compare(QStringLiteral("FECHA"), Qt::CaseInsensitive) == 0) k.conFecha = true;
                    k.columnas << NombreSql(col.nombre);
                }
                const bool cola = t.nombre.compare(QStringLiteral("COMUNICACIONES"), Qt::CaseInsensitive) == 0;
                // MOVINV keeps the ids of the day's movements, unique: copies take new ones.
                const bool idPropio = k.columnas.contains(QStringLiteral("ID"), Qt::CaseInsensitive);
                if ((k.conFecha || cola) && !idPropio) copias.push_back(k);
                else if (k.conFecha && idPropio) {
                    k.columnas.removeIf([](const QString& n) { return n.compare(QStringLiteral("ID"), Qt::CaseInsensitive) == 0; });
                    k.tabla += QStringLiteral("#ID");
                    copias.push_back(k);
                }
            }
        const long long cola = c->Query(QStringLiteral("SELECT COUNT(*) AS n FROM COMUNICACIONES")).Entero(QStringLiteral("n"));
        std::printf("  copiando los %d días del %s al %s en los %d siguientes (cola después del intercambio: %lld filas) ...\n",
                    kDiasDistintos, qPrintable(primeroReal.toString(Qt::ISODate)), qPrintable(ultimoReal.toString(Qt::ISODate)),
                    dias - kDiasDistintos, cola);
        std::fflush(stdout);
        const long long maxCola = c->Query(QStringLiteral("SELECT COALESCE(MAX(ID), 0) AS m FROM COMUNICACIONES")).Entero(QStringLiteral("m"));
        for (int d = 1; d <= dias - kDiasDistintos; ++d) {
            auto tx = c->Transaccion();
            const QDate nueva = ultimoReal.addDays(d);
            const auto fuente = static_cast<size_t>((d - 1) % kDiasDistintos);
            const QDate dia = primeroReal.addDays(static_cast<int>(fuente));
            const long long desplazamiento = siguiente - numeros[fuente].first;
            siguiente += numeros[fuente].second - numeros[fuente].first + 1;
            for (const auto& k : copias) {
                const bool conId = k.tabla.endsWith(QStringLiteral("#ID"));
                const QString tabla = conId ? k.tabla.chopped(3) : k.tabla;
                QStringList origen;
                QVariantList p;  // the values of the select list's parameters, in their order
                // A year's invoices carry numbers that keep growing: each copied day's sales take
                // the numbers after the day before's, not the same ones again.
                const bool historia = tabla.compare(QStringLiteral("CONGEN"), Qt::CaseInsensitive) == 0;
                const bool movimientos = tabla.compare(QStringLiteral("MOVINV"), Qt::CaseInsensitive) == 0;
                for (const QString& col : k.columnas) {
                    if (col.compare(QStringLiteral("FECHA"), Qt::CaseInsensitive) == 0) {
                        origen << QStringLiteral("?");
                        p << nueva;
                    } else if (historia && col.compare(QStringLiteral("IDFACTURA"), Qt::CaseInsensitive) == 0) {
                        origen << QStringLiteral("CASE WHEN CONCEPTO = %1 THEN CAST(CAST(IDFACTURA AS INTEGER) + %2 AS TEXT) "
                                                 "ELSE IDFACTURA END")
                                      .arg(conceptos::LiteralSql(conceptos::kVentas))
                                      .arg(desplazamiento);
                    } else if (historia && (col.compare(QStringLiteral("NOMBREPRODUCTO"), Qt::CaseInsensitive) == 0 ||
                                            col.compare(QStringLiteral("CODIGOAB"), Qt::CaseInsensitive) == 0)) {
                        // The copied days buy the grown catalogue's items, each day others.
                        const bool nombre = col.compare(QStringLiteral("NOMBREPRODUCTO"), Qt::CaseInsensitive) == 0;
                        origen << QStringLiteral("CASE WHEN CONCEPTO = %1 THEN %2 ELSE %3 END")
                                      .arg(conceptos::LiteralSql(conceptos::kComprasGastos),
                                           nombre ? QStringLiteral("'Articulo ' || CAST((IDCOMANDA + ?) % %1 AS TEXT)").arg(kArticulos)
                                                  : QStringLiteral("CAST(30000000 + (IDCOMANDA + ?) % %1 AS TEXT)").arg(kArticulos),
                                           col);
                        p << static_cast<long long>(d) * 23;
                    } else if (movimientos && col.compare(QStringLiteral("CODIGO"), Qt::CaseInsensitive) == 0) {
                        // Half the movements move the grown catalogue's items, each day others.
                        origen << QStringLiteral("CASE WHEN ID % 2 = 0 THEN CAST(30000000 + (ID + ?) % %1 AS TEXT) ELSE CODIGO END")
                                      .arg(kArticulos);
                        p << static_cast<long long>(d) * 29;
                    } else if (col.compare(QStringLiteral("NUMEROCOMP"), Qt::CaseInsensitive) == 0) {
                        // A day's vouchers are numbered by their date: a copied day's take its own
                        // numbers, as a year of closings would, not seven numbers a year long.
                        origen << QStringLiteral("CASE WHEN NUMEROCOMP = ? THEN ? WHEN NUMEROCOMP = ? THEN ? ELSE NUMEROCOMP END");
                        p << autocontable::NumeroAut(dia) << autocontable::NumeroAut(nueva) << autocontable::NumeroAutCorto(dia)
                          << autocontable::NumeroAutCorto(nueva);
                    } else if (col.compare(QStringLiteral("DETALLE"), Qt::CaseInsensitive) == 0) {
                        // Details that name their day ("Compra Insumos 02/03/2025") name the
                        // copy's: seven texts a year long would mislead the planner's statistics.
                        origen << QStringLiteral("REPLACE(DETALLE, ?, ?)");
                        p << ModuleUtilidades::FechaTexto(dia) << ModuleUtilidades::FechaTexto(nueva);
                    } else {
                        origen << col;
                    }
                }
                QString cols = k.columnas.join(QStringLiteral(", "));
                QString sel = origen.join(QStringLiteral(", "));
                if (conId) {
                    cols += QStringLiteral(", ID");
                    sel += QStringLiteral(", ID + ?");
                    p << static_cast<long long>(d) * 100000000LL;
                }
                const QString donde = k.conFecha ? QStringLiteral(" WHERE FECHA = ?") : QStringLiteral(" WHERE ID <= ?");
                p << (k.conFecha ? QVariant(dia) : QVariant(maxCola));
                c->motor().ejecutar(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1").arg(tabla, cols, sel) + donde, p);
            }
            tx.confirmar();
        }
        // A year of closings moved the movement counter past every movement stored and carried
        // the stock balances up to them, as each closing does.
        c->Ejecutar(QStringLiteral("UPDATE CONSECUTIVOMOVINV SET ULTIMO = (SELECT MAX(ID) FROM MOVINV)"));
        // The invoice counter follows the year's numbers.
        c->Ejecutar(QStringLiteral("UPDATE Comandas SET IDFACTURA = IDFACTURA + ? WHERE NOMBREPRODUCTO = ?"),
                    siguiente - numeros.back().second - 1, DAO_Comandas::RegistroControl());
        DAO_Inventar(*c).ArrastrarSaldos();
        DAO_Costos(*c).AcumularCompras();
        fecha = ultimoReal.addDays(dias - kDiasDistintos + 1);
        // A server's autovacuum has long vacuumed and analysed a year-old database (inserts
        // alone start it).
        if (servidor) c->Ejecutar(QStringLiteral("VACUUM ANALYZE"));
        // The program measured the tables after each of the year's closings: its planner knows them.
        c->motor().actualizarEstadisticas();
    }

    // ANALYZE samples an index up to its analysis limit and guesses the rest: on a real
    // station's three years it measured 3.44 million movements for 1.95 million. The three
    // years plan with statistics as wrong (at least 3.5 million, twice what is stored), so
    // that a plan that turns with the estimate turns here. The server measures its tables
    // itself. Returns the rows the statistics now say, 0 on the server.
    long long SobreestimarMovimientos() {
        if (servidor) return 0;
        const long long filas = c->Query(QStringLiteral("SELECT COUNT(*) AS n FROM MOVINV")).Entero(QStringLiteral("n"));
        const long long dichas = std::max(2 * filas, 3500000LL);
        // Each row of the table's indexes starts with the rows of the table.
        c->Ejecutar(QStringLiteral("UPDATE sqlite_stat1 SET stat = CAST(? AS TEXT) || CASE WHEN instr(stat, ' ') > 0 "
                                   "THEN substr(stat, instr(stat, ' ')) ELSE '' END WHERE lower(tbl) = 'movinv'"),
                    dichas);
        c->Ejecutar(QStringLiteral("ANALYZE sqlite_schema"));
        return dichas;
    }

    // Bytes the database takes.
    long long Tamano() {
        if (servidor) return c->Query(QStringLiteral("SELECT pg_database_size(current_database()) AS n")).Entero(QStringLiteral("n"));
        c->Query(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        return QFileInfo(ruta).size();
    }
};

// Each step's median over the timed closings on the new database and on the history, and their
// ratio, slowest on the history first: the steps that grow with history stand out.
// With three years too, each step's growth: new, one year, three years and their ratios to new.
void CompararPasos(const Banco& nuevo, const Banco& anio, const Banco* tres) {
    const Banco& mayor = tres ? *tres : anio;
    const auto mediana = [](const Banco& b, const QString& nombre) {
        const auto v = b.pasosRondas.value(nombre);
        return v.empty() ? 0.0 : Mediana(v);
    };
    std::vector<std::pair<double, QString>> orden;
    for (auto it = mayor.pasosRondas.cbegin(); it != mayor.pasosRondas.cend(); ++it) orden.emplace_back(Mediana(it.value()), it.key());
    std::sort(orden.rbegin(), orden.rend());
    if (tres) std::printf("pasos, mediana de los cierres (ms): nuevo, 1 año, 3 años, 1 año/nuevo, 3 años/nuevo\n");
    else std::printf("pasos, mediana de los cierres (ms): nuevo, historia, historia/nuevo\n");
    for (const auto& [ms, nombre] : orden) {
        const double n = mediana(nuevo, nombre), a = mediana(anio, nombre);
        if (ms < 1 && n < 1 && a < 1) continue;
        if (tres)
            std::printf("  %-22s %8.1f %8.1f %8.1f %6.2f %6.2f\n", qPrintable(nombre), n, a, ms, n > 0 ? a / n : 0.0,
                        n > 0 ? ms / n : 0.0);
        else
            std::printf("  %-22s %8.1f %8.1f %6.2f\n", qPrintable(nombre), n, a, n > 0 ? a / n : 0.0);
    }
}

// The distinct pages each database's last closing wrote, by the table or index they belong to
// (the file's own map of its pages, read after the closing): where a history's commit writes
// more pages than the new database's.
void PaginasPorArbol(const std::vector<std::pair<const char*, Banco*>>& bancos) {
    QMap<QString, std::vector<long long>> porArbol;
    std::vector<const char*> nombres;
    for (const auto& [nombre, b] : bancos) {
        if (!b || b->paginasUltimoCierre.empty()) continue;
        b->Activar();
        QStringList lista;
        for (const quint32 p : b->paginasUltimoCierre) lista << QString::number(p);
        const size_t k = nombres.size();
        nombres.push_back(nombre);
        for (auto rs = b->c->Query(QStringLiteral("SELECT name AS arbol, COUNT(*) AS n FROM dbstat WHERE pageno IN "
                                                  "(SELECT value FROM json_each(?)) GROUP BY name"),
                                   u'[' + lista.join(u',') + u']');
             !rs.Eof(); rs.MoveNext()) {
            auto& v = porArbol[rs.Texto(QStringLiteral("arbol"))];
            v.resize(bancos.size(), 0);
            v[k] = rs.Entero(QStringLiteral("n"));
        }
    }
    if (nombres.empty()) return;
    std::vector<std::pair<long long, QString>> orden;
    for (auto it = porArbol.cbegin(); it != porArbol.cend(); ++it)
        orden.emplace_back(*std::max_element(it.value().begin(), it.value().end()), it.key());
    std::sort(orden.rbegin(), orden.rend());
    QStringList columnas;
    for (const char* n : nombres) columnas << QString::fromUtf8(n);
    std::printf("páginas distintas del último cierre por tabla o índice (%s):\n", qPrintable(columnas.join(QStringLiteral(", "))));
    for (const auto& [mayor, arbol] : orden) {
        if (mayor < 5) continue;
        std::printf("  %-34s", qPrintable(arbol));
        for (size_t k = 0; k < nombres.size(); ++k) std::printf(" %7lld", porArbol[arbol][k]);
        std::printf("\n");
    }
}

// The statements that take longer on the history than on the new database, by how much longer
// (medians over the timed closings): the statement a growing step should lose.
void CompararSentencias(const Banco& nuevo, const Banco& anio) {
    std::vector<std::pair<double, QString>> orden;
    for (auto it = anio.sentenciasRondas.cbegin(); it != anio.sentenciasRondas.cend(); ++it) {
        const auto v = nuevo.sentenciasRondas.value(it.key());
        orden.emplace_back(Mediana(it.value()) - (v.empty() ? 0 : Mediana(v)), it.key());
    }
    std::sort(orden.rbegin(), orden.rend());
    std::printf("sentencias que crecen con la historia, mediana de los cierres (ms): nuevo, historia, historia/nuevo\n");
    for (size_t i = 0; i < orden.size() && i < 15 && orden[i].first > 0.2; ++i) {
        const auto v = nuevo.sentenciasRondas.value(orden[i].second);
        const double n = v.empty() ? 0 : Mediana(v), h = Mediana(anio.sentenciasRondas.value(orden[i].second));
        std::printf("  %8.1f %8.1f %6.2f  %s\n", n, h, n > 0 ? h / n : 0.0, qPrintable(orden[i].second.simplified().left(170)));
    }
}

// The steps of a closing, slowest first, with their statements; with `todos` every step and
// the statements that took the most time (text, calls, ms).
void ImprimirPasos(const Banco& b, bool todos) {
    std::vector<std::pair<double, QString>> orden;
    for (auto it = b.pasos.cbegin(); it != b.pasos.cend(); ++it) orden.emplace_back(it.value(), it.key());
    std::sort(orden.rbegin(), orden.rend());
    // Each step's statements' own time beside its whole: what is left is the program's work.
    QHash<QString, double> sql;
    for (auto it = b.ultimas.cbegin(); it != b.ultimas.cend(); ++it)
        sql[it.key().section(QStringLiteral(" | "), 0, 0)] += it.value().ns / 1e6;
    for (size_t i = 0; i < orden.size() && (todos || i < 6); ++i)
        if (todos)
            std::printf("  %-22s %8.0f ms %6lld sentencias %8.0f ms en ellas\n", qPrintable(orden[i].second), orden[i].first,
                        b.sentenciasPaso.value(orden[i].second), sql.value(orden[i].second));
        else
            std::printf("  %-22s %8.0f ms %6lld sentencias\n", qPrintable(orden[i].second), orden[i].first,
                        b.sentenciasPaso.value(orden[i].second));
    if (!todos) return;
    std::vector<std::pair<QString, MotorContador::Medida>> lista(b.ultimas.keyValueBegin(), b.ultimas.keyValueEnd());
    std::sort(lista.begin(), lista.end(), [](const auto& x, const auto& y) { return x.second.ns > y.second.ns; });
    std::printf("  sentencias más lentas (veces, ms):\n");
    for (size_t i = 0; i < lista.size() && i < 60; ++i)
        std::printf("  %5lld %8.1f  %s\n", lista[i].second.veces, lista[i].second.ns / 1e6,
                    qPrintable(lista[i].first.simplified().left(150)));
}

// The plans of the statements that read the history or the queue: a full read of CONGEN or
// COMUNICACIONES is a failure (SQLite; the server's plans are printed as they are).
bool Planes(clsConnAdmin& c, bool enServidor) {
    const std::vector<std::pair<QString, QVariantList>> consultas = {
        {QStringLiteral("SELECT * FROM (%1) Q WHERE Q.codigo IN (?, ?)").arg(ConsultasCatalogo::CostoFinalRecetas()),
         {CodigoProducto(1), CodigoProducto(3)}},
        {QStringLiteral("SELECT * FROM (%1) Q WHERE Q.codigo IN (?, ?)").arg(ConsultasCatalogo::CostoFinalInsumos()),
         {CodigoProducto(2), CodigoProducto(4)}},
        {QStringLiteral("SELECT * FROM (%1) Q WHERE Q.codigo IN (?, ?)").arg(ConsultasCatalogo::CostoPromedioRecetas()),
         {CodigoProducto(1), CodigoProducto(3)}},
        {QStringLiteral("SELECT * FROM (%1) Q WHERE Q.codigo IN (?, ?)").arg(ConsultasCatalogo::CostoPromedioInsumos()),
         {CodigoProducto(2), CodigoProducto(4)}},
        {ConsultasCatalogo::CostosDeCodigos(2), {CodigoProducto(1), CodigoProducto(2), CodigoProducto(1), CodigoProducto(2)}},
        // The closing's cost snapshot: every item and product at once.
        {ConsultasCatalogo::CostosDeItemsYRecetas(enServidor), {}},
        // The closing's balances: the movements after the last carry, never the whole history.
        {ConsultasCatalogo::SaldoInsumosArrastrado(enServidor, QStringLiteral("?")),
         {c.Query(ConsultasCatalogo::HastaIdArrastrado()).Entero(QStringLiteral("hasta"))}},
        {QStringLiteral("DELETE FROM COMUNICACIONES WHERE ENVIADO <> 0 AND DESTINO = ?"), {DAO_Comunicaciones::ServidorCentral()}},
        {QStringLiteral("DELETE FROM COMUNICACIONES WHERE ENVIADO <> 0 AND ORIGEN = ? AND FUNCION = ?"),
         {DAO_Comunicaciones::ServidorCentral(), QStringLiteral("X")}},
        {QStringLiteral("DELETE FROM COMUNICACIONES WHERE ID IN (SELECT ID FROM COMUNICACIONES_TOMADAS) "
                        "AND (DESTINO = ? OR (ORIGEN = ? AND FUNCION = ?))"),
         {DAO_Comunicaciones::ServidorCentral(), DAO_Comunicaciones::ServidorCentral(), QStringLiteral("X")}},
        {QStringLiteral("DELETE FROM COMUNICACIONES_TOMADAS WHERE NOT EXISTS "
                        "(SELECT 1 FROM COMUNICACIONES C WHERE C.ID = COMUNICACIONES_TOMADAS.ID)"),
         {}},
        {DAO_Comunicaciones::LecturaPendientes(enServidor), {DAO_Comunicaciones::ServidorCentral(), 5000}},
        // The day's purchases the closing puts in stock.
        {QStringLiteral("SELECT TRIM(CODIGOAB) AS CODIGO, SUM(CANTIDAD) AS CANT FROM CONGEN WHERE CONCEPTO = ? AND FECHA = ? "
                        "AND LENGTH(TRIM(COALESCE(CODIGOAB, ''))) = 8 GROUP BY TRIM(CODIGOAB)"),
         {conceptos::kComprasGastos, QDate(2025, 3, 1)}},
    };
    bool bien = true;
    for (const auto& [sql, p] : consultas) {
        std::printf("plan de %s:\n", qPrintable(sql.left(90)));
        if (enServidor) {
            for (auto rs = c.QueryLista(QStringLiteral("EXPLAIN ") + sql, p); !rs.Eof(); rs.MoveNext())
                std::printf("  %s\n", qPrintable(rs.Campo(0).toString()));
            continue;
        }
        for (auto rs = c.QueryLista(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, p); !rs.Eof(); rs.MoveNext()) {
            const QString d = rs.Texto(QStringLiteral("detail"));
            std::printf("  %s\n", qPrintable(d));
            // "SCAN P", "SEARCH P2 USING AUTOMATIC ...": the second word names the table or its alias.
            const QStringList palabras = d.split(u' ', Qt::SkipEmptyParts);
            const QString tabla = palabras.value(1).toUpper();
            const bool historia = tabla == QStringLiteral("P") || tabla == QStringLiteral("P2") || tabla == QStringLiteral("CONGEN") ||
                                  tabla == QStringLiteral("COMUNICACIONES") || tabla == QStringLiteral("MOVINV");
            const bool barrido = palabras.value(0) == QStringLiteral("SCAN") && !d.contains(QStringLiteral("INDEX"));
            // A skip scan ("ANY(...)") probes every value of the index's first column: all of history's.
            if (historia && (barrido || d.contains(QStringLiteral("AUTOMATIC")) || d.contains(QStringLiteral("ANY(")))) bien = false;
        }
    }
    return bien;
}

} // namespace

int main(int argc, char** argv) {
    // The process set up as the program sets itself up (its memory settings and time zone):
    // without the zone every reading of the clock looks the zone up again.
    banco::PrepararProceso(argc, argv);
    QApplication app(argc, argv);
    Opciones o;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QStringLiteral("--sin-ajuste-memoria")) continue;  // read by PrepararProceso
        if (a.startsWith(QStringLiteral("--rondas="))) o.rondas = a.mid(9).toInt();
        else if (a.startsWith(QStringLiteral("--facturas="))) o.facturas = a.mid(11).toInt();
        else if (a.startsWith(QStringLiteral("--lineas="))) o.lineasFactura = a.mid(9).toInt();
        else if (a.startsWith(QStringLiteral("--dias="))) o.dias = a.mid(7).toInt();
        else if (a.startsWith(QStringLiteral("--postgres="))) o.postgres = a.mid(11);
        else if (a == QStringLiteral("--sin-intercambio")) o.intercambio = false;
        else if (a == QStringLiteral("--sin-servidor")) o.servidor = false;
        else if (a == QStringLiteral("--pasos")) o.pasos = true;
        else if (a == QStringLiteral("--conservar")) o.conservar = true;
        else if (a == QStringLiteral("--sin-cola")) o.sinCola = true;
        else if (a == QStringLiteral("--sin-tres-anios")) o.tresAnios = false;
        else {
            std::fprintf(stderr, "opción desconocida: %s\n", argv[i]);
            return 2;
        }
    }
    if (o.postgres.isEmpty()) o.postgres = qEnvironmentVariable("TESSMAR_BENCH_PG");
    auto& e = Estado();
    e.CodigoCliente = o.servidor ? QStringLiteral("CLI001") : QString();
    e.CodigoSucursal = QStringLiteral("S01");
    e.CodigoServidor = QStringLiteral("SRV");
    // The closing documents a cash office prints, to files in a folder of the run: the program
    // folder's "documentos" when no print queue exists.
    QTemporaryDir carpetaPrograma;
    qputenv("TESSMAR_HOME", carpetaPrograma.path().toUtf8());
    InstalarImpresion();
    auto& s2 = SegundaConfiguracion();
    s2.ImprimirCuadreCaja = s2.ImprimirRelacionFacturas = s2.ImprimirVentasLinea = s2.ImprimirVentaAcompanamientos = true;
    // The ledger voucher of the closing, as start-up installs it.
    ContabilidadDelCierre() = [](clsConnAdmin& c) { ContabilizarCierre(c, FechaDeTrabajo().FechaSistema); };
    clsUsuario u;
    u.Nombre(QStringLiteral("Cajero"));
    u.nick = QStringLiteral("cajero");
    EstablecerUsuarioSesion(u);
    std::printf("motor: %s; %d facturas de %d líneas por día, %d compras; %s; rondas: %d\n",
                o.postgres.isEmpty() ? "SQLite" : "PostgreSQL", o.facturas, o.lineasFactura, kCompras,
                !o.servidor ? "estación sin servidor" : o.intercambio ? "el intercambio toma lo encolado" : "sin intercambio", o.rondas);
    std::fflush(stdout);
    try {
        // Both databases are made first and their rounds taken in turn (the order swapped each
        // round), so a change of the machine's load between them weighs on both alike; each
        // ratio is the median of the ratios of rounds taken side by side.
        Banco nuevo(o, QDate(2025, 3, 2));
        nuevo.dir.setAutoRemove(true);  // only the history is worth keeping
        // A station opens with its catalogue: the new database holds the same items and
        // recipes, never bought, so that year / new weighs the history, not the catalogue.
        nuevo.Crecer();
        // Each history ends where the new database starts: all close the same day of the month.
        // Its first week is closed for real, then copied over the rest.
        const auto historia = [&](Banco& b, int dias, const char* nombre) {
            QElapsedTimer t;
            t.start();
            for (int k = 0; k < kDiasDistintos; ++k) {
                b.LlenarDia(k + 1);
                b.Intercambio();
                b.MedirDia();
                b.Cerrar();
            }
            b.cierre.clear();
            b.cpuCierre.clear();
            b.cpuServidorCierre.clear();
            b.paginasWal.clear();
            b.pasosRondas.clear();
            b.sentenciasRondas.clear();
            b.Anio(dias);
            const long long dichas = dias > 2 * o.dias ? b.SobreestimarMovimientos() : 0;
            const long long bytes = b.Tamano();
            const long long filasCongen = b.c->Query(QStringLiteral("SELECT COUNT(*) AS n FROM CONGEN")).Entero(QStringLiteral("n"));
            const long long filasMovinv = b.c->Query(QStringLiteral("SELECT COUNT(*) AS n FROM MOVINV")).Entero(QStringLiteral("n"));
            const long long filasCola = b.c->Query(QStringLiteral("SELECT COUNT(*) AS n FROM COMUNICACIONES")).Entero(QStringLiteral("n"));
            std::printf("%s de historia (%d días, hecho en %.0f s): %.1f MB, CONGEN %lld filas, MOVINV %lld filas, COMUNICACIONES %lld "
                        "filas\n",
                        nombre, dias, t.elapsed() / 1000.0, bytes / 1048576.0, filasCongen, filasMovinv, filasCola);
            if (dichas > 0) std::printf("  las estadísticas dicen %lld filas de MOVINV\n", dichas);
            if (o.conservar && !b.servidor) std::printf("la historia queda en %s\n", qPrintable(b.ruta));
            std::fflush(stdout);
        };
        Banco anio(o, QDate(2025, 3, 1).addDays(-o.dias));
        historia(anio, o.dias, "año");
        std::unique_ptr<Banco> tres;
        if (o.tresAnios) {
            tres = std::make_unique<Banco>(o, QDate(2025, 3, 1).addDays(-3 * o.dias));
            historia(*tres, 3 * o.dias, "tres años");
        }
        bool planes = Planes(*anio.c, anio.servidor != nullptr);
        std::fflush(stdout);
        // The databases take their rounds in turn, each round starting with the next one.
        std::vector<Banco*> bancos{&nuevo, &anio};
        if (tres) bancos.push_back(tres.get());
        for (int r = 0; r < o.rondas; ++r)
            for (size_t k = 0; k < bancos.size(); ++k) {
                Banco& b = *bancos[(static_cast<size_t>(r) + k) % bancos.size()];
                b.Activar();
                b.Ronda();
            }
        // The statistics the closings' own analyses left on the largest history, which a
        // sampling analysis overestimates: the plans must hold on them too.
        if (tres) {
            tres->Activar();
            std::printf("planes sobre los tres años, con las estadísticas de sus cierres:\n");
            planes = Planes(*tres->c, tres->servidor != nullptr) && planes;
        }
        // The items the last closing of the new database moved: a busy station's day moves about 1,050.
        nuevo.Activar();
        std::printf("artículos movidos por un cierre: %lld\n",
                    nuevo.c->Query(QStringLiteral("SELECT COUNT(DISTINCT CODIGO) AS n FROM MOVINV WHERE FECHA = ?"), nuevo.fecha.addDays(-1))
                        .Entero(QStringLiteral("n")));
        std::vector<double> anioSobreNuevo, nuevoSobreNucleo, anioSobreNucleo, tresSobreNuevo;
        for (int r = 0; r < o.rondas; ++r) {
            anioSobreNuevo.push_back(anio.cierre[r] / nuevo.cierre[r]);
            if (tres) tresSobreNuevo.push_back(tres->cierre[r] / nuevo.cierre[r]);
            nuevoSobreNucleo.push_back(nuevo.cierre[r] / nuevo.nucleo[r]);
            anioSobreNucleo.push_back(anio.cierre[r] / anio.nucleo[r]);
        }
        const auto lista = [](const std::vector<double>& v) {
            QStringList l;
            for (double x : v) l << QString::number(x, 'f', 0);
            return l.join(QStringLiteral(" ")).toStdString();
        };
        // Under each database's line: the processor time of its closings and its cores' slowest statements.
        const auto procesadorYNucleos = [&](const Banco& b) {
            std::printf("  del programa (procesador) en cada cierre: %s ms\n", lista(b.cpuCierre).c_str());
            if (!b.cpuServidorCierre.empty())
                std::printf("  del servidor (procesador) en cada cierre: %s ms; en cada núcleo: %s ms\n", lista(b.cpuServidorCierre).c_str(),
                            lista(b.cpuServidorNucleo).c_str());
            for (const QString& l : b.nucleoSentencias) std::printf("  núcleo %s\n", qPrintable(l));
        };
        std::printf("base nueva: núcleo SQL mediana %.0f ms, cierre final mediana %.0f ms (%.2fx); cierres: %s; núcleos: %s\n",
                    Mediana(nuevo.nucleo), Mediana(nuevo.cierre), Mediana(nuevoSobreNucleo), lista(nuevo.cierre).c_str(),
                    lista(nuevo.nucleo).c_str());
        procesadorYNucleos(nuevo);
        std::printf("documentos del último cierre: %d\n", nuevo.documentos);
        std::printf("pasos del último cierre sobre la base nueva (ms):\n");
        ImprimirPasos(nuevo, o.pasos);
        std::printf("año de historia: núcleo SQL mediana %.0f ms, cierre final mediana %.0f ms (%.2fx); cierres: %s; núcleos: %s\n",
                    Mediana(anio.nucleo), Mediana(anio.cierre), Mediana(anioSobreNucleo), lista(anio.cierre).c_str(),
                    lista(anio.nucleo).c_str());
        procesadorYNucleos(anio);
        std::printf("pasos del último cierre sobre el año (ms):\n");
        ImprimirPasos(anio, o.pasos);
        if (tres) {
            std::printf("tres años de historia: núcleo SQL mediana %.0f ms, cierre final mediana %.0f ms; cierres: %s\n",
                        Mediana(tres->nucleo), Mediana(tres->cierre), lista(tres->cierre).c_str());
            std::printf("pasos del último cierre sobre los tres años (ms):\n");
            ImprimirPasos(*tres, o.pasos);
        }
        CompararPasos(nuevo, anio, tres.get());
        if (!nuevo.paginasWal.empty() && !anio.paginasWal.empty())
            std::printf("páginas escritas por el cierre (WAL), medianas: nuevo %.0f, historia %.0f\n", Mediana(nuevo.paginasWal),
                        Mediana(anio.paginasWal));
        if (o.pasos) CompararSentencias(nuevo, anio);
        if (o.pasos && !nuevo.servidor) PaginasPorArbol({{"nuevo", &nuevo}, {"1 año", &anio}, {"3 años", tres.get()}});
        const long long bytesFin = anio.Tamano();
        std::printf("tamaño tras las rondas: %.1f MB\n", bytesFin / 1048576.0);
        const double razonAnio = Mediana(anioSobreNuevo), razonNuevo = Mediana(nuevoSobreNucleo), razonAnioNucleo = Mediana(anioSobreNucleo);
        std::printf("cierre año / nuevo: %.2f; cierre / núcleo: nuevo %.2f, año %.2f (medianas de las razones de cada ronda)\n", razonAnio,
                    razonNuevo, razonAnioNucleo);
        const double razonTres = tres ? Mediana(tresSobreNuevo) : 0.0;
        if (tres) std::printf("cierre tres años / nuevo: %.2f\n", razonTres);
        if (!planes) std::fprintf(stderr, "una consulta del cierre recorre toda la historia o la cola\n");
        std::printf("%.2f\n", std::max({razonAnio, razonNuevo, razonAnioNucleo, razonTres}));
        return planes ? 0 : 1;
    } catch (const plataforma::ErrorBD& err) {
        std::fprintf(stderr, "error de base de datos %d: %s\nen: %s\n", err.numero(), qPrintable(err.descripcion()), qPrintable(err.sql().left(400)));
    } catch (const std::exception& err) {
        std::fprintf(stderr, "%s\n", err.what());
    }
    return 1;
}
