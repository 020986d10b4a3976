// A final closing with stations writing every kind of day write through it: each station keeps
// writing under the day it started on, before, during and after another process closes that
// day; the summary says, per kind, how many writes were told stored before the closing, how many
// were told stored after it (a write begun once the closing was done must be refused), and how
// many were refused, and counts the rows left filed under the closed day. bench/cierre-con-escrituras
// runs it on both engines.
//   bench_cierre_escrituras preparar --base=B
//   bench_cierre_escrituras estacion --base=B --id=N --segundos=S --registro=ARCHIVO
//   bench_cierre_escrituras cerrar   --base=B --espera=MS --registro=ARCHIVO
//   bench_cierre_escrituras resumen  --base=B --cierre=ARCHIVO ARCHIVO...
// B is a database file or a PostgreSQL URI (an existing, empty database for preparar).
#include "SesionBanco.h"
#include "app/EsquemaCompleto.h"
#include "base/ConexionEstacion.h"
#include "base/EstadoCompartido.h"
#include "base/FechaDeTrabajo.h"
#include "base/InteraccionUsuario.h"
#include "base/ModuleUtilidades.h"
#include "base/clsConnAdmin.h"
#include "cashoffice/CierreDia.h"
#include "cashoffice/DAO_EntrEfectivo.h"
#include "catalog/DAO_Inventar.h"
#include "catalog/DAO_MovInv.h"
#include "orders/DAO_Comandas.h"
#include "orders/EliminacionComandas.h"
#include "parties/DAO_CxPg.h"
#include "platform/ErrorBD.h"
#include "platform/MotorPostgres.h"
#include "purchases/CompraProveedor.h"
#include "purchases/DAO_ComanCyG.h"
#include "purchases/EntradaRapidaCyG.h"
#include "reservations/DAO_Reservas.h"
#include "session/clsUsuario.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QTextStream>
#include <QThread>

#include <cstdio>
#include <functional>
#include <map>

namespace {

using Opciones = QHash<QString, QString>;
// Preparar inserts these two third parties, and the purchase and reservation writes refer to them
// by these numbers, so the seed and the writes must keep using the same constants.
constexpr int kProveedor = 40;
constexpr int kCliente = 41;

// Parses from index 2, since 0 is the program and 1 the command. "--id=3" has its '=' at position
// 4, so mid(2, 2) gives the key "id" and mid(5) the value "3". An option with no '=' gets the
// value "1", and a repeated one keeps its last value. Arguments without "--" go to sueltos in the
// order given, or are dropped when it is null.
Opciones LeerOpciones(const QStringList& a, QStringList* sueltos) {
    Opciones o;
    for (int i = 2; i < a.size(); ++i) {
        if (!a[i].startsWith(QStringLiteral("--"))) {
            if (sueltos) *sueltos << a[i];
            continue;
        }
        const int igual = a[i].indexOf(u'=');
        if (igual < 0) o.insert(a[i].mid(2), QStringLiteral("1"));
        else o.insert(a[i].mid(2, igual - 2), a[i].mid(igual + 1));
    }
    return o;
}

void Imprimir(const QString& texto) {
    std::fputs(texto.toLocal8Bit().constData(), stdout);
    std::fputc('\n', stdout);
    // Flushed line by line so that a script reading through a pipe sees each line as soon as it is
    // printed.
    std::fflush(stdout);
}

// Wall clock in milliseconds since the epoch, not a timer of this process: the stations and the
// closing are separate processes and their times are compared with each other in Resumen.
qint64 Ahora() { return QDateTime::currentMSecsSinceEpoch(); }

// Every box is answered as a cashier in a hurry would: notices taken, questions refused.
class Respondedor : public InteraccionUsuario {
public:
    RespuestaMensaje mensaje(const QString&, const QString&, IconoMensaje, BotonesMensaje b) override {
        // A box whose one button is Aceptar gets Aceptar; any other set of buttons gets No. The
        // remaining answers follow the same line: false, the initial quantity unchanged, and no
        // text. None of them waits for a person, so a write cannot hang on a dialog.
        return b == BotonesMensaje::Aceptar ? RespuestaMensaje::Aceptar : RespuestaMensaje::No;
    }
    bool cajaTactil(const QString&, const QString&, bool, double) override { return false; }
    double cantidad(const QString&, const QString&, double inicial) override { return inicial; }
    std::optional<QString> entrada(const QString&, const QString&, const QString&, bool) override { return std::nullopt; }
};

// Makes up to 20 attempts with 250 ms between them, about five seconds of waiting besides the
// attempts themselves. Each attempt starts from a new connection object. Callers must check for
// nullptr, which means that none of them succeeded.
std::shared_ptr<clsConnAdmin> Conectar(const QString& base) {
    for (int i = 0; i < 20; ++i) {
        auto c = std::make_shared<clsConnAdmin>();
        c->direccionDb(base);
        if (c->conectar()) return c;
        QThread::msleep(250);
    }
    return nullptr;
}

// The open day is the FECHA of the control row, a row of Comandas told apart by its
// NOMBREPRODUCTO. Counts of order lines must leave that row out, as Resumen does.
QDate DiaAbierto(clsConnAdmin& c) {
    return c.Query(QStringLiteral("SELECT FECHA FROM Comandas WHERE NOMBREPRODUCTO = ?"), DAO_Comandas::RegistroControl())
        .Fecha(QStringLiteral("FECHA"));
}

// The station's day is the one the database is on when it starts; it keeps it, as a station
// that has not heard of the closing does.
void Sesion(const QString& nombre, const QDate& dia) { banco::SesionCajero(nombre, dia, QStringLiteral("Banco de cierres")); }

int Preparar(const Opciones& o) {
    const QString base = o.value(QStringLiteral("base"));
    // A database file is started afresh. Its -wal and -shm companions must go with it, because
    // SQLite would otherwise find the journal of the former database beside the new file. A
    // PostgreSQL URI names no file, so nothing is removed there.
    if (!plataforma::EsUriPostgres(base))
        for (const QString& sufijo : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) QFile::remove(base + sufijo);
    CrearBaseDatos(base);
    auto c = Conectar(base);
    if (!c) return 1;
    // Many of the data objects used by the writes are built without being handed a connection, so
    // one has to be installed before they are used. Each command takes it out again with nullptr
    // before its own connection goes out of scope.
    InstalarConexionBD(c);
    const QDate dia = QDate::currentDate();
    Sesion(QStringLiteral("Preparacion"), dia);
    // The seed is confirmed as one transaction, so a station never sees the day moved without the
    // product, the stock item and the third parties that its writes need.
    auto tx = c->Transaccion();
    // Sets the day that DiaAbierto reads later in the other processes. It is today's date, and the
    // line printed at the end shows it in ISO form, the form in which Resumen reads its "dia"
    // option.
    c->Ejecutar(QStringLiteral("UPDATE Comandas SET FECHA = ?, VALOR = 100000 WHERE NOMBREPRODUCTO = ?"), dia, DAO_Comandas::RegistroControl());
    c->Ejecutar(QStringLiteral("INSERT INTO PRODUCTOS (CodigoAB, NombreProducto, PrecioUnidad, Categoria, Negocio, ImpX, ImpVr) "
                               "VALUES ('101', 'Bandeja Paisa', 25000, 'Platos', 'Cocina', 0, 0)"));
    c->Ejecutar(QStringLiteral("INSERT INTO INSUMOS (CODIGO, NOMBRE, INVENTARIO, CATEGORIA, CANTIDAD) VALUES ('101', 'Bandeja Paisa', 1, "
                               "'Producto Terminado', 1)"));
    c->Ejecutar(QStringLiteral("INSERT INTO TERCEROS (IDTERCERO, Nombre) VALUES (?, 'MOLINO S.A.'), (?, 'ANA CLIENTE')"), kProveedor, kCliente);
    tx.confirmar();
    Imprimir(QStringLiteral("preparada: día %1").arg(dia.toString(Qt::ISODate)));
    InstalarConexionBD(nullptr);
    return 0;
}

// --- estacion: every kind of day write, in turn, for the given seconds.

// One open account of one line on a table of its own; empty when refused.
QString MesaConPedido(clsConnAdmin& c, const QString& mesa) {
    std::vector<clsAcompanamientos> ninguno;
    DAO_Comandas(c).setCuentaMesa({banco::LineaDeCocina(QStringLiteral("101"), QStringLiteral("Bandeja Paisa"), 25000)}, mesa, ninguno);
    return mesa;
}

// Pays what the account owes, as the cashier does before the closing; nothing when it owes nothing.
void Saldar(clsConnAdmin& c, const QString& mesa) {
    // Whatever goes wrong here is rolled back and dropped: a failed payment is no counted write
    // and must not stop the station. An account left open by it makes the closing answer that
    // there are open accounts, and Cerrar then tries again.
    try {
        DAO_Comandas dao(c);
        int sinFactura = 0;
        QString m = mesa;
        const RegFactura cuenta = dao.CargarFactura(sinFactura, m, Moneda());
        // A table without anything owed ends here. That is the usual case for the name ending in
        // "9", which has an account just after a table transfer.
        if (cuenta.Subtotal.EsCero()) return;
        RegFactura f;
        f.Mesa = mesa;
        RegPagoFactura p;
        p.Nombre = QStringLiteral("Efectivo");
        // The single cash payment equals the total, so the account is paid in full with nothing
        // left over or missing.
        p.Valor = cuenta.Total;
        f.Pagos = {p};
        f.Total = cuenta.Total;
        dao.CancelarCuenta(f);
    } catch (const std::exception&) {
        c.DeshacerHasta(0);
    }
}

qint64 LineaDe(clsConnAdmin& c, const QString& mesa) {
    // The table name is new for each write, so the highest IDCOMANDA on it is the line
    // MesaConPedido has just stored.
    return c.Query(QStringLiteral("SELECT MAX(IDCOMANDA) AS n FROM Comandas WHERE IDMESA = ?"), mesa).Entero(QStringLiteral("n"));
}

// Builds one unit of item 101, the item Preparar seeded. The concept is what tells the inventory
// kinds apart; it comes as UTF-8 bytes and must be converted as such.
RegMovimientoInventario Movimiento(const char* concepto) {
    RegMovimientoInventario m;
    m.Codigo = 101;
    m.Nombre = QStringLiteral("Bandeja Paisa");
    m.Concepto = QString::fromUtf8(concepto);
    m.Cantidad = 1;
    m.Usuario = QStringLiteral("ANA");
    return m;
}

// The same one-line invoice serves both purchase kinds, and especie alone makes it cash or credit.
// The caller passes its unique text as the number, so two purchases do not share an invoice
// number. "Crédito" has an accent, hence fromUtf8.
FacturaCompra Factura(const QString& numero, const char* especie) {
    RegTercero t;
    t.IdTercero = kProveedor;
    t.Nombre = QStringLiteral("MOLINO S.A.");
    return {t, numero, QString::fromUtf8(especie), {{"0", "Fletes", "Unidad", 1, "0", Moneda(1000), Moneda(1000), "513595001"}}};
}

// A kind of write: `preparar` makes what it needs (its own writes of the day, not counted) and
// returns the write itself; false from the write is a refusal the write itself answered.
struct Escritura {
    // This text is the first column of the register and the key by which Resumen groups. It must
    // hold no tab, and two kinds with the same name would be added together.
    const char* nombre;
    // Two steps, so that Estacion can time the write without its setup. The returned function may
    // hold the connection by reference, so it has to run while that connection is alive; the
    // unique text is copied into it.
    std::function<std::function<bool()>(clsConnAdmin&, const QString& unico)> preparar;
};

const std::vector<Escritura>& Escrituras() {
    // Built once and then shared by every round. The station goes through the kinds in this order,
    // so a new kind needs just one more entry here; Resumen picks up its name from the registers.
    static const std::vector<Escritura> l{
        {"pedido a una mesa", [](clsConnAdmin& c, const QString& u) -> std::function<bool()> {
             return [&c, u] { return !MesaConPedido(c, u).isEmpty(); };
         }},
        {"pago de una cuenta", [](clsConnAdmin& c, const QString& u) -> std::function<bool()> {
             // The account is opened in the setup, outside the measured time. If the order is
             // refused by a closed day, the payment is not attempted and no line is written to the
             // register.
             MesaConPedido(c, u);
             return [&c, u] {
                 RegFactura f;
                 f.Mesa = u;
                 RegPagoFactura p;
                 p.Nombre = QStringLiteral("Efectivo");
                 // The same 25000 that MesaConPedido gives its line, and the product is seeded
                 // with zero in both tax columns, so this amount settles the account without
                 // loading it first.
                 p.Valor = Moneda(25000);
                 f.Pagos = {p};
                 f.Total = Moneda(25000);
                 return DAO_Comandas(c).CancelarCuenta(f) > 0;
             };
         }},
        {"gasto", [](clsConnAdmin&, const QString&) -> std::function<bool()> {
             return [] {
                 EntradaRapida e{"FLETES", "513595001", "1", "3000", "", 0};
                 // Any result other than Grabada counts as a refusal, even when nothing was
                 // thrown.
                 return EntradaRapidaCyG::Grabar(e) == ResultadoEntrada::Grabada;
             };
         }},
        {"traslado de efectivo", [](clsConnAdmin&, const QString&) -> std::function<bool()> {
             return [] {
                 Moneda monto(20000);
                 QString detalle = QStringLiteral("Banco");
                 // The call's outcome reaches the station through exceptions: coming back from it
                 // counts as stored. The table transfer, the pre-bill mark and the dispatch below
                 // work the same way.
                 DAO_ComanCyG().RegistrarTraslado(QStringLiteral("ENTREGAR EFECTIVO"), monto, detalle);
                 return true;
             };
         }},
        {"entrega de turno", [](clsConnAdmin&, const QString&) -> std::function<bool()> {
             return [] {
                 EntregaCaja e;
                 e.lineas = {{50000, 2}};
                 e.aprueba = QStringLiteral("Ana");
                 return DAO_EntrEfectivo().RegistrarEntregaCompleta(e) == ResultadoEntrega::Registrada;
             };
         }},
        {"reserva con abono", [](clsConnAdmin&, const QString& u) -> std::function<bool()> {
             return [u] {
                 RegTercero cliente;
                 cliente.IdTercero = kCliente;
                 cliente.Nombre = QStringLiteral("ANA CLIENTE");
                 // The booking is for three days after the station's working day, not after the
                 // calendar date: a station working on 10 June books for 13 June. The returned
                 // number has to be above zero to count as stored.
                 return DAO_Reservas().RegistrarReserva(cliente, FechaDeTrabajo().FechaSistema.addDays(3), QStringLiteral("20:00"), 4, u,
                                                        QString(), Moneda(20000), {}, {}) > 0;
             };
         }},
        {"abono a cuenta de tercero", [](clsConnAdmin&, const QString&) -> std::function<bool()> {
             return [] {
                 Moneda valor(15000);
                 return DAO_CxPg().registrarCredito(DAO_CxPg::kTerceroPrePago, QStringLiteral("ANA"), valor, QStringLiteral("01 - 4711"),
                                                    QStringLiteral("Efectivo"), {});
             };
         }},
        {"compra de contado", [](clsConnAdmin&, const QString& u) -> std::function<bool()> {
             return [u] { return DAO_CompraProveedor().Grabar(Factura(u, "Efectivo"), true).grabada; };
         }},
        {"compra a credito", [](clsConnAdmin&, const QString& u) -> std::function<bool()> {
             return [u] { return DAO_CompraProveedor().Grabar(Factura(u, "Crédito"), true).grabada; };
         }},
        {"movimiento de inventario", [](clsConnAdmin&, const QString&) -> std::function<bool()> {
             return [] { return DAO_MovInv().RegistrarMovimientoHoy(Movimiento("De Baja"), 1); };
         }},
        {"movimientos de inventario juntos", [](clsConnAdmin&, const QString&) -> std::function<bool()> {
             // Both movements go in a single call with a single answer, so the pair is counted as
             // one write.
             return [] { return DAO_MovInv().RegistrarMovimientosHoy({{Movimiento("Traslado"), 1}, {Movimiento("Traslado"), 2}}); };
         }},
        {"remision de inventario", [](clsConnAdmin&, const QString&) -> std::function<bool()> {
             return [] { return DAO_MovInv().RegistrarMovimientoRemision(Movimiento("Inventario Enviado POS"), QStringLiteral("SEDE2"), 1); };
         }},
        {"produccion", [](clsConnAdmin& c, const QString&) -> std::function<bool()> {
             return [&c] {
                 // As the production screen saves a batch.
                 RegInsumo r;
                 r.Codigo = QStringLiteral("101");
                 r.Nombre = QStringLiteral("Bandeja Paisa");
                 r.Medida = QStringLiteral("Unidad");
                 r.Costo = Moneda(500);
                 // The transaction is opened here, around the data object's call. An exception
                 // skips confirmar and Estacion rolls back; a plain false still reaches confirmar
                 // and is then reported as a refusal.
                 auto tx = c.Transaccion();
                 const bool ok = DAO_Inventar(c).RegistrarProduccion(r, 1);
                 tx.confirmar();
                 return ok;
             };
         }},
        {"cortesia de una cuenta abierta", [](clsConnAdmin& c, const QString& u) -> std::function<bool()> {
             MesaConPedido(c, u);
             return [u] { return DAO_Comandas().ConvertirCortesia(u, QStringLiteral("Cortesia")); };
         }},
        {"traslado de una mesa", [](clsConnAdmin& c, const QString& u) -> std::function<bool()> {
             MesaConPedido(c, u);
             return [u] {
                 // The account ends up under a second name, for instance "1000014" moves to
                 // "10000149". Estacion therefore settles both names after each write; the suffix
                 // here and there must stay the same.
                 DAO_Comandas().TransladarMesa(u, u + QStringLiteral("9"));
                 return true;
             };
         }},
        {"eliminacion de una linea", [](clsConnAdmin& c, const QString& u) -> std::function<bool()> {
             // The order and the search for its line id belong to the setup, so the measured write
             // is the deletion alone.
             const qint64 linea = LineaDe(c, MesaConPedido(c, u));
             return [linea] { return EliminacionComandas().Eliminar(linea, EliminacionComandas::Via::Lista).has_value(); };
         }},
        {"marca de precuenta", [](clsConnAdmin& c, const QString& u) -> std::function<bool()> {
             MesaConPedido(c, u);
             return [u] {
                 DAO_Comandas().MarcarImpresion(u);
                 return true;
             };
         }},
        {"despacho de una mesa", [](clsConnAdmin& c, const QString& u) -> std::function<bool()> {
             MesaConPedido(c, u);
             return [u] {
                 DAO_Comandas().MarcarDespachadoMesa(u, QStringLiteral("LUIS"));
                 return true;
             };
         }},
        {"numero de una cuenta", [](clsConnAdmin& c, const QString& u) -> std::function<bool()> {
             MesaConPedido(c, u);
             return [u] { return DAO_Comandas().IdFacturaCuenta(u, true) > 0; };
         }},
    };
    return l;
}

// Each write: its kind, when it began and ended, and what the station was told.
int Estacion(const Opciones& o) {
    const QString base = o.value(QStringLiteral("base"));
    const int id = o.value(QStringLiteral("id"), QStringLiteral("1")).toInt();
    // The limit is fixed before connecting, so time spent waiting for the database is taken from
    // the run. The 1000LL makes the product 64-bit, so a large number of seconds cannot overflow
    // an int.
    const qint64 fin = Ahora() + 1000LL * o.value(QStringLiteral("segundos"), QStringLiteral("6")).toInt();
    QFile registro(o.value(QStringLiteral("registro")));
    if (!registro.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 2;
    QTextStream salida(&registro);
    auto c = Conectar(base);
    if (!c) return 1;
    InstalarConexionBD(c);
    Sesion(QStringLiteral("CAJA%1").arg(id), DiaAbierto(*c));
    int n = 0;
    // Counts failures per kind so that just the first of each is printed to stderr; the register
    // still gets a line for every one.
    std::map<QString, int> errores;
    while (Ahora() < fin) {
        for (const Escritura& e : Escrituras()) {
            // Checked before each kind as well as each round, so a run ends close to its limit.
            // Kinds late in the list can thus have one write fewer than the first ones.
            if (Ahora() >= fin) break;
            // Station number followed by a six-digit counter: station 3 on its seventh write gives
            // "3000007". The counter also rises when the setup fails, so a name that may be half
            // used is not taken again.
            const QString unico = QStringLiteral("%1%2").arg(id).arg(++n, 6, 10, QLatin1Char('0'));
            std::function<bool()> escribir;
            try {
                escribir = e.preparar(*c, unico);
            } catch (const plataforma::ErrorBD&) {
                c->DeshacerHasta(0);
                continue;  // what it needs was not written: nothing to try
            }
            // Taken after the setup. If the setup were included, a write begun once the closing
            // was done could seem to overlap it and be counted as "durante".
            const qint64 inicio = Ahora();
            QString resultado;
            try {
                // "rechazada" is a refusal given as a return value, "dia-cerrado" one given as an
                // exception. They stay apart in the register, and Resumen adds them together.
                resultado = escribir() ? QStringLiteral("guardada") : QStringLiteral("rechazada");
            } catch (const plataforma::ErrorBD& err) {
                // The rollback comes first, so that no half-made transaction is carried into the
                // settling below or the next write. The error is then sorted: closed day, busy
                // database, a commit whose outcome is unknown, and anything else as an error.
                c->DeshacerHasta(0);
                if (plataforma::EsDiaCerrado(err)) resultado = QStringLiteral("dia-cerrado");
                else if (plataforma::EsReintentable(err)) resultado = QStringLiteral("ocupada");
                else if (plataforma::EsConfirmacionIncierta(err)) resultado = QStringLiteral("incierta");
                else {
                    resultado = QStringLiteral("error");
                    if (++errores[QString::fromUtf8(e.nombre)] == 1)
                        std::fprintf(stderr, "%s: %d %s\n", e.nombre, err.numero(), err.descripcion().toLocal8Bit().constData());
                }
            } catch (const std::exception& err) {
                c->DeshacerHasta(0);
                resultado = QStringLiteral("error");
                if (++errores[QString::fromUtf8(e.nombre)] == 1) std::fprintf(stderr, "%s: %s\n", e.nombre, err.what());
            }
            // Four columns separated by tabs: kind, start, end, outcome. Resumen reads them by
            // position. The end is taken here, before the accounts are settled, so that the
            // settling does not lengthen the write.
            salida << e.nombre << '\t' << inicio << '\t' << Ahora() << '\t' << resultado << '\n';
            // No account of this station stays open: the closing refuses a day with one.
            Saldar(*c, unico);
            Saldar(*c, unico + QStringLiteral("9"));
        }
    }
    salida.flush();
    InstalarConexionBD(nullptr);
    return 0;
}

// --- cerrar: the final closing, tried again while another station keeps the database busy.

int Cerrar(const Opciones& o) {
    // Gives the stations time to store writes before the closing, two seconds by default; without
    // it the "antes" column could stay empty.
    QThread::msleep(o.value(QStringLiteral("espera"), QStringLiteral("2000")).toInt());
    auto c = Conectar(o.value(QStringLiteral("base")));
    if (!c) return 1;
    InstalarConexionBD(c);
    Sesion(QStringLiteral("CIERRE"), DiaAbierto(*c));
    qint64 inicio = Ahora();
    ResultadoCierre r;
    // The stations pay each account they open at once: the closing is tried again until it
    // meets none open, as a cashier would.
    for (int intento = 0; intento < 400; ++intento) {
        // Restarted on each attempt, so the register holds the limits of the last one. If attempts
        // begin at 1000 and 1200 and the second succeeds at 1450, it records 1200 and 1450, and a
        // write that ended at 1150 counts as before the closing.
        inicio = Ahora();
        r = CierreDia(*c).Ejecutar(false);
        // Two answers lead to another attempt, a busy database and open accounts; any other error
        // ends the loop at once. They are recognised by their text, so rewording those messages in
        // CierreDia changes what is retried here.
        if (r.ok || !(r.error.contains(QStringLiteral("ocupada")) || r.error.startsWith(QStringLiteral("Hay cuentas abiertas")))) break;
        QThread::msleep(10);
    }
    const qint64 fin = Ahora();
    QFile registro(o.value(QStringLiteral("registro")));
    if (!registro.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 2;
    // Written for a failed closing too, with 0 in the third column, which Resumen uses to say that
    // the closing was not done.
    QTextStream(&registro) << inicio << '\t' << fin << '\t' << (r.ok ? 1 : 0) << '\n';
    if (!r.ok) std::fprintf(stderr, "cierre fallido: %s\n", r.error.toLocal8Bit().constData());
    InstalarConexionBD(nullptr);
    return r.ok ? 0 : 1;
}

// --- resumen: per kind, what the stations were told before, through and after the closing.

struct Cuentas {
    int antes = 0, durante = 0, despues = 0;  // told stored: ended before the closing began,
                                             // overlapped it, began once it was done
    int rechazadasDurante = 0, rechazadasDespues = 0, ocupadas = 0, inciertas = 0, errores = 0;
};

int Resumen(const Opciones& o, const QStringList& archivos) {
    QFile cierre(o.value(QStringLiteral("cierre")));
    if (!cierre.open(QIODevice::ReadOnly)) return 2;
    // One line with start, end and the success flag. value() gives an empty text for a missing
    // column, which becomes 0 as a time.
    const QStringList c = QString::fromUtf8(cierre.readAll()).trimmed().split(u'\t');
    const qint64 inicioCierre = c.value(0).toLongLong(), finCierre = c.value(1).toLongLong();
    std::map<QString, Cuentas> porTipo;
    for (const QString& a : archivos) {
        QFile f(a);
        // A register that cannot be opened is passed over, so the writes of that station are
        // missing from the totals.
        if (!f.open(QIODevice::ReadOnly)) continue;
        for (const QString& linea : QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
            const QStringList p = linea.split(u'\t');
            // The first line of a kind creates its counters at zero. The map is ordered by name,
            // so the table comes out alphabetically and not in the order of the writes.
            Cuentas& k = porTipo[p.value(0)];
            const qint64 inicio = p.value(1).toLongLong(), fin = p.value(2).toLongLong();
            const QString r = p.value(3);
            // Both comparisons are strict, so a tie counts as overlapping. With a closing from
            // 1000 to 1400, a write from 950 to 999 is before, one from 950 to 1000 or from 1400
            // to 1420 is during, and one begun at 1401 is after. The clocks of all the processes
            // must agree.
            const bool despues = inicio > finCierre, antes = fin < inicioCierre;
            // Each line raises exactly one counter. Stored writes have three columns but refusals
            // just two, so a refusal that ended before the closing began is counted under
            // "durante".
            if (r == QLatin1String("guardada")) (despues ? k.despues : antes ? k.antes : k.durante)++;
            else if (r == QLatin1String("dia-cerrado") || r == QLatin1String("rechazada")) (despues ? k.rechazadasDespues : k.rechazadasDurante)++;
            else if (r == QLatin1String("ocupada")) ++k.ocupadas;
            else if (r == QLatin1String("incierta")) ++k.inciertas;
            else ++k.errores;
        }
    }
    // The columns of this heading, of the rows per kind and of the total must keep the same order,
    // since they are matched by position.
    Imprimir(QStringLiteral("tipo|guardadas antes|guardadas durante|guardadas despues|rechazadas durante|rechazadas despues|ocupadas|"
                            "inciertas|errores"));
    Cuentas total;
    for (const auto& [tipo, k] : porTipo) {
        Imprimir(QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                     .arg(tipo)
                     .arg(k.antes)
                     .arg(k.durante)
                     .arg(k.despues)
                     .arg(k.rechazadasDurante)
                     .arg(k.rechazadasDespues)
                     .arg(k.ocupadas)
                     .arg(k.inciertas)
                     .arg(k.errores));
        total.antes += k.antes;
        total.durante += k.durante;
        total.despues += k.despues;
        total.rechazadasDurante += k.rechazadasDurante;
        total.rechazadasDespues += k.rechazadasDespues;
        total.ocupadas += k.ocupadas;
        total.inciertas += k.inciertas;
        total.errores += k.errores;
    }
    // What the closing left behind under the day it closed: rows a write filed there after it.
    auto con = Conectar(o.value(QStringLiteral("base")));
    if (!con) return 1;
    long long huerfanas = 0;
    QStringList detalle;
    const QDate cerrado = QDate::fromString(o.value(QStringLiteral("dia")), Qt::ISODate);
    // The tables the closing empties, and the batches it posts: what is there under its day now
    // came after it.
    for (const char* t : {"Comandas", "ComanCyG", "Produccion"}) {
        const QString tabla = QString::fromUtf8(t);
        // Batches the closing posted stay in their table; one still open was filed after it.
        const QString sql = tabla == QLatin1String("Comandas")
                                ? QStringLiteral("SELECT COUNT(*) AS n FROM Comandas WHERE FECHA = ? AND NOMBREPRODUCTO <> ?")
                            : tabla == QLatin1String("Produccion")
                                ? QStringLiteral("SELECT COUNT(*) AS n FROM Produccion WHERE FECHA = ? AND Estado = 'Abierto'")
                                : QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE FECHA = ?").arg(tabla);
        // Comandas has a second placeholder, for the control row, which is not an order line and
        // must not be counted; the other two queries take just the date.
        const long long n = tabla == QLatin1String("Comandas") ? con->Query(sql, cerrado, DAO_Comandas::RegistroControl()).Entero(QStringLiteral("n"))
                                                              : con->Query(sql, cerrado).Entero(QStringLiteral("n"));
        huerfanas += n;
        if (n > 0) detalle << QStringLiteral("%1 %2").arg(tabla).arg(n);
    }
    Imprimir(QStringLiteral("total|%1|%2|%3|%4|%5|%6|%7|%8")
                 .arg(total.antes)
                 .arg(total.durante)
                 .arg(total.despues)
                 .arg(total.rechazadasDurante)
                 .arg(total.rechazadasDespues)
                 .arg(total.ocupadas)
                 .arg(total.inciertas)
                 .arg(total.errores));
    // Without a closing, the before and after columns refer to the limits of the last failed
    // attempt, so the reader has to be told.
    if (c.value(2) != QLatin1String("1")) Imprimir(QStringLiteral("el cierre no se hizo"));
    Imprimir(QStringLiteral("cierre %1 ms; filas bajo el día cerrado después del cierre: %2%3")
                 .arg(finCierre - inicioCierre)
                 .arg(huerfanas)
                 .arg(detalle.isEmpty() ? QString() : QStringLiteral(" (") + detalle.join(QStringLiteral(", ")) + u')'));
    // Reaching this point gives 0 whatever was counted, rows left behind and failed closing
    // included. A script has to judge by the printed lines, not by the exit code.
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Installed before any command runs, so that a message box raised by a write or by the closing
    // finds its answer ready.
    InstalarInteraccion(std::make_shared<Respondedor>());
    const QStringList a = app.arguments();
    QStringList sueltos;
    const Opciones o = LeerOpciones(a, &sueltos);
    // Empty when no command was given, which matches none of the cases and falls through to the
    // usage text.
    const QString orden = a.value(1);
    if (orden == QLatin1String("preparar")) return Preparar(o);
    if (orden == QLatin1String("estacion")) return Estacion(o);
    if (orden == QLatin1String("cerrar")) return Cerrar(o);
    if (orden == QLatin1String("resumen")) return Resumen(o, sueltos);
    std::fprintf(stderr, "uso: %s preparar|estacion|cerrar|resumen --base=B ...\n", argv[0]);
    return 2;
}
