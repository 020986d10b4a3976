// Station driver: several processes share one database and pre-bill and pay the same accounts
// at random (and, when asked, add orders to them), as the tills of one business do; a checker
// then reads back the invariants of the invoice numbering, the audit log, the payments and the
// outbox. bench/estaciones runs it with two and four stations, random kills, a dropped COMMIT
// reply, a server restart and a fast stop of the server while stations sell.
//   bench_estacion preparar  --base=B [--cuentas=300] [--lineas=3] [--inicio=1]
//   bench_estacion estacion  --base=B [--id=1] [--semilla=S] [--ventana=8] [--segundos=0]
//                            [--prefactura=60] [--pago=60] [--pedido=0] [--reintentos=3]
//                            [--mostrador=0] [--hasta=0] [--comprobacion=cuenta|barata]
//   --hasta=T stops the station at T (seconds since the epoch), a run's end shared by stations
//   started again after a kill.
//   With --mostrador=N the station sells N sales at the counter instead (a new account paid in
//   cash, as the order screen bills it) and compares each with what it was told: by its payment
//   rows counted before and after the sale, or with --comprobacion=barata by those written after
//   the day's highest line before the sale (read on the key's index, not a scan of the day).
//   bench_estacion verificar --base=B
// B is a database file or a PostgreSQL URI (an existing, empty database for preparar). A station
// stops when no account is open; verificar exits 1 when any invariant is broken.
#include "SesionBanco.h"
#include "app/EsquemaCompleto.h"
#include "base/DAO_Comunicaciones.h"
#include "base/EstadoCompartido.h"
#include "base/InteraccionUsuario.h"
#include "base/LimiteErrores.h"
#include "base/clsConnAdmin.h"
#include "base/ConceptosFila.h"
#include "base/EstadosRegistro.h"
#include "orders/DAO_Comandas.h"
#include "pos/CobroCuenta.h"
#include "pos/EnvioPedido.h"
#include "pos/EstadoCuenta.h"
#include "pos/FacturacionCuenta.h"
#include "pos/LineaCuenta.h"
#include "platform/ErrorBD.h"
#include "platform/Impresoras.h"
#include "platform/MotorPostgres.h"
#include "printing/Dispositivos.h"
#include "printing/imprimir.h"
#include "session/clsUsuario.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QThread>

#include <cstdio>
#include <map>
#include <set>

namespace {

using estados::kPendiente;
using estados::kCancelado;
using conceptos::kVentas;
const QString& kCaja = conceptos::kCajaRecibido;
const QString kAuditoriaNumero = QStringLiteral("Asignacion idFactura");
// The outbox's service of copied data rows.
constexpr int kServicioDatos = 2;

using Opciones = QHash<QString, QString>;

Opciones LeerOpciones(int argc, char** argv) {
    Opciones o;
    for (int i = 2; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (!a.startsWith(QStringLiteral("--"))) continue;
        const int igual = a.indexOf(u'=');
        if (igual < 0) o.insert(a.mid(2), QStringLiteral("1"));
        else o.insert(a.mid(2, igual - 2), a.mid(igual + 1));
    }
    return o;
}

int Entero(const Opciones& o, const QString& clave, int porDefecto) {
    bool ok = false;
    const int v = o.value(clave).toInt(&ok);
    return ok ? v : porDefecto;
}

void Imprimir(const QString& texto) {
    std::fputs(texto.toLocal8Bit().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Answers every box as a cashier in a hurry would: notices are taken, the error boundary's
// offer to try again is taken a few times in a row, any other question gets No. It counts each
// text, with its digits folded, and each box shown while a write transaction was open.
class RespondedorEstacion : public InteraccionUsuario {
public:
    std::map<QString, int> textos;
    int conTransaccion = 0;
    int reintentosSeguidos = 0, maxReintentos = 3;
    bool confirmarPago = false;  // the cashier confirms the payment of the sale in hand
    QString ultimo;

    RespuestaMensaje mensaje(const QString& texto, const QString&, IconoMensaje, BotonesMensaje b) override {
        anotar(texto);
        if (b == BotonesMensaje::Aceptar) return RespuestaMensaje::Aceptar;
        if (texto.contains(QStringLiteral("¿Desea intentarlo de nuevo?")) && reintentosSeguidos < maxReintentos) {
            ++reintentosSeguidos;
            return RespuestaMensaje::Si;
        }
        return RespuestaMensaje::No;
    }
    bool cajaTactil(const QString& texto, const QString&, bool pregunta, double) override {
        anotar(texto);
        return pregunta && confirmarPago;
    }
    double cantidad(const QString& rotulo, const QString&, double inicial) override {
        anotar(rotulo);
        return inicial;
    }
    std::optional<QString> entrada(const QString& rotulo, const QString&, const QString&, bool) override {
        anotar(rotulo);
        return std::nullopt;
    }

private:
    void anotar(const QString& texto) {
        if (HayConexionBD() && ConexionBD().EnTransaccion()) ++conTransaccion;
        ultimo = texto;
        static const QRegularExpression digitos(QStringLiteral("[0-9]+"));
        QString clave = texto.section(u'\n', 0, 0).left(90);
        clave.replace(digitos, QStringLiteral("#"));
        ++textos[clave];
    }
};

std::shared_ptr<clsConnAdmin> Conectar(const QString& base, int intentos) {
    for (int i = 0;; ++i) {
        auto c = std::make_shared<clsConnAdmin>();
        c->direccionDb(base);
        if (c->conectar()) return c;
        if (i + 1 >= intentos) return nullptr;
        QThread::msleep(500);
    }
}

// The tills of a shop with a central server: every write is queued in the outbox, which the
// checker reads back.
void Sesion(const QString& nombre) { banco::SesionCajero(nombre, QDate::currentDate(), QStringLiteral("Banco de estaciones")); }

// --- preparar: a fixed set of accounts, each with its lines, and the counter at its start.

int Preparar(const Opciones& o) {
    const QString base = o.value(QStringLiteral("base"));
    const int cuentas = Entero(o, QStringLiteral("cuentas"), 300);
    const int lineas = Entero(o, QStringLiteral("lineas"), 3);
    const int inicio = Entero(o, QStringLiteral("inicio"), 1);
    if (!plataforma::EsUriPostgres(base))
        for (const QString& sufijo : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) QFile::remove(base + sufijo);
    CrearBaseDatos(base);
    auto c = Conectar(base, 1);
    if (!c) return 1;
    InstalarConexionBD(c);
    Sesion(QStringLiteral("Preparacion"));
    {
        auto tx = c->Transaccion();
        c->Ejecutar(QStringLiteral("DELETE FROM Comandas WHERE NOMBREPRODUCTO <> ?"), DAO_Comandas::RegistroControl());
        c->Ejecutar(QStringLiteral("DELETE FROM CuentasReservadas"));
        c->Ejecutar(QStringLiteral("DELETE FROM CORRECCIONES"));
        c->Ejecutar(QStringLiteral("DELETE FROM COMUNICACIONES"));
        c->Ejecutar(QStringLiteral("DELETE FROM PRODUCTOS WHERE CodigoAB LIKE ?"), QStringLiteral("9%"));
        c->Ejecutar(QStringLiteral("UPDATE Comandas SET IDFACTURA = ?, IDPRODUCTO = ?, FECHA = ? WHERE NOMBREPRODUCTO = ?"), inicio,
                    inicio, Estado().FechaSistema, DAO_Comandas::RegistroControl());
        for (int i = 1; i <= lineas; ++i)
            c->Ejecutar(QStringLiteral("INSERT INTO PRODUCTOS (CodigoAB, NombreProducto, PrecioUnidad, Categoria, Negocio, ImpX, ImpVr) "
                                       "VALUES (?, ?, ?, ?, ?, 0, 0)"),
                        QString::number(900 + i), QStringLiteral("Producto %1").arg(i), 1000 * i, QStringLiteral("Platos"),
                        QStringLiteral("Cocina"));
        tx.confirmar();
    }
    DAO_Comandas dao(*c);
    for (int m = 1; m <= cuentas; ++m) {
        std::vector<clsComandas> pedido;
        for (int i = 1; i <= lineas; ++i) {
            clsComandas l;
            l.CodigoAB = QString::number(900 + i);
            l.NombreProducto = QStringLiteral("Producto %1").arg(i);
            l.cantidad = -(1 + (m + i) % 3);
            l.valor = 1000 * i * (1 + (m + i) % 3);
            l.BImp = l.valor;
            l.ImpX = QStringLiteral("0");
            l.Mesero = l.nick = QStringLiteral("mesero");
            l.Negocio = QStringLiteral("Cocina");
            l.idComandServer = i;
            pedido.push_back(l);
        }
        std::vector<clsAcompanamientos> ninguno;
        dao.setCuentaMesa(pedido, QString::number(m), ninguno);
    }
    Imprimir(QStringLiteral("preparadas %1 cuentas de %2 líneas; primera factura %3").arg(cuentas).arg(lineas).arg(inicio));
    InstalarConexionBD(nullptr);
    return 0;
}

// --- estacion: pick an open account among the first few, pre-bill it, pay it or both.

struct CifrasEstacion {
    int prefacturas = 0, prefacturasFallidas = 0, pagos = 0, pagosRechazados = 0, yaPagadas = 0;
    int pagosGuardadosInformadosFallidos = 0, pedidos = 0, accionesFallidas = 0, erroresBD = 0;
    // Counter sales: told stored, told failed, stored once each as told, stored although told
    // failed, told stored but not stored, stored twice, refused for want of a free number.
    int ventas = 0, ventasFallidas = 0, ventasComparadas = 0, guardadasInformadasFallidas = 0;
    int informadasNoGuardadas = 0, ventasDobles = 0, sinNumero = 0, sinComparar = 0;
    // Counter sales compared, by how many times they were stored and what the station was told.
    int unaVez = 0, ninguna = 0;
    std::map<QString, int> comoSeDijo;
};

// The open accounts in number order, at most `cuantas`.
QStringList CuentasAbiertas(clsConnAdmin& c, int cuantas) {
    auto rs = c.Query(QStringLiteral("SELECT DISTINCT IDMESA FROM Comandas WHERE ESTADO = ? AND CONCEPTO = ?"), kPendiente, kVentas);
    std::set<long long> numeros;
    for (; !rs.Eof(); rs.MoveNext()) numeros.insert(rs.Texto(QStringLiteral("IDMESA")).toLongLong());
    QStringList r;
    for (long long n : numeros) {
        if (r.size() >= cuantas) break;
        r << QString::number(n);
    }
    return r;
}

// This station's payment rows of the account; -1 when the database cannot tell.
long long PagosPropios(clsConnAdmin& c, const QString& mesa, const QString& estacion) {
    for (int i = 0; i < 40; ++i) {
        try {
            auto rs = c.Query(QStringLiteral("SELECT COUNT(*) AS n FROM Comandas WHERE IDMESA = ? AND CONCEPTO = ? AND MESERO = ?"), mesa,
                              kCaja, estacion);
            return rs.Entero(QStringLiteral("n"));
        } catch (const plataforma::ErrorBD&) {
            QThread::msleep(250);
        }
    }
    return -1;
}

// Reads the total as the screen does before the user confirms, then pays it in cash. True
// when the payment was reported as done.
bool Pagar(clsConnAdmin& c, const QString& mesa, CifrasEstacion& cifras) {
    DAO_Comandas dao(c);
    int sinFactura = 0;
    QString m = mesa;
    const RegFactura cuenta = dao.CargarFactura(sinFactura, m, Moneda());
    if (cuenta.Subtotal.EsCero()) {
        ++cifras.yaPagadas;
        return false;
    }
    RegFactura f;
    f.Mesa = mesa;
    RegPagoFactura p;
    p.Nombre = QStringLiteral("Efectivo");
    p.Valor = cuenta.Total;
    f.Pagos = {p};
    f.Total = cuenta.Total;
    return dao.CancelarCuenta(f) > 0;
}

// One more line on an open account, tagged so that the checker finds it stored twice.
void Pedir(clsConnAdmin& c, const QString& mesa, const QString& etiqueta) {
    clsComandas l = banco::LineaDeCocina(QStringLiteral("901"), QStringLiteral("Producto 1"), 1000);
    l.Detalle = etiqueta;
    std::vector<clsAcompanamientos> ninguno;
    DAO_Comandas(c).setCuentaMesa({l}, mesa, ninguno);
}

// The cash payments this station has stored, each sale's own; -1 when the database cannot tell.
// With `desde` (the day's highest line before the sale) only those written after it are counted,
// on the key's index: the count no longer reads the whole day, on both sides of a comparison. The
// same read then gives in `tope` the day's highest line now, where the station's next sale's
// count starts: the station writes nothing between the two, and other stations' rows are not
// its own, so the next check needs no read of its own before the sale.
long long CobrosPropios(clsConnAdmin& c, const QString& estacion, long long desde = -1, long long* tope = nullptr) {
    for (int i = 0; i < 40; ++i) {
        try {
            if (desde >= 0) {
                auto rs = c.Query(QStringLiteral("SELECT COUNT(*) AS n, (SELECT IDCOMANDA FROM Comandas ORDER BY IDCOMANDA DESC "
                                                 "LIMIT 1) AS tope FROM Comandas WHERE IDCOMANDA > ? AND CONCEPTO = ? AND MESERO = ?"),
                                  desde, kCaja, estacion);
                if (tope) *tope = rs.Entero(QStringLiteral("tope"));
                return rs.Entero(QStringLiteral("n"));
            }
            return c.Query(QStringLiteral("SELECT COUNT(*) AS n FROM Comandas WHERE CONCEPTO = ? AND MESERO = ?"), kCaja, estacion)
                .Entero(QStringLiteral("n"));
        } catch (const plataforma::ErrorBD&) {
            QThread::msleep(250);
        }
    }
    return -1;
}

// The day's highest line now, read backwards on the key's index; -1 when the database cannot
// tell. A sale's rows get higher keys than every row stored before it, its station's earlier
// sales' included.
long long UltimaLinea(clsConnAdmin& c) {
    for (int i = 0; i < 40; ++i) {
        try {
            auto rs = c.Query(QStringLiteral("SELECT IDCOMANDA FROM Comandas ORDER BY IDCOMANDA DESC LIMIT 1"));
            return rs.Eof() ? 0 : rs.Entero(QStringLiteral("IDCOMANDA"));
        } catch (const plataforma::ErrorBD&) {
            QThread::msleep(250);
        }
    }
    return -1;
}

// One counter sale of two lines paid in cash, billed as the order screen bills it, inside the
// error boundary; the stations's payments before and after it say whether it was stored as told.
// `tope` carries the day's highest line from one cheap check to the next sale's (-1: read it).
void VenderEnMostrador(clsConnAdmin& c, FacturacionCuenta& facturacion, RespondedorEstacion& r, const QString& estacion,
                       CifrasEstacion& cifras, bool comprobacionBarata, long long& tope) {
    EstadoCuenta estado;
    ModeloCuenta cuenta;
    CobroCuenta cobro(CobroCuenta::Modo::FilaPorMonto);
    DatosCobro datos;
    Moneda total;
    for (int i = 1; i <= 2; ++i) {
        LineaCuenta l;
        l.Nombre = QStringLiteral("Producto %1").arg(i);
        l.CodigoAB = QString::number(900 + i);
        l.Cantidad = 1;
        l.Valor = 1000 * i;
        l.Fila = cuenta.SiguienteFila();
        cuenta.Agregar(l);
        total += l.Valor;
    }
    cobro.Iniciar(total, 0);
    cobro.ElegirMedio(0, QStringLiteral("Efectivo"));
    cobro.RegistrarValorPago(total);
    r.confirmarPago = true;
    const bool confirmada = cobro.Confirmar();
    r.confirmarPago = false;
    if (!confirmada) return;
    // The cheap check counts the sale's own rows only: none before it, by construction.
    const long long desde = comprobacionBarata ? (tope >= 0 ? tope : UltimaLinea(c)) : -1;
    tope = -1;
    const long long antes = comprobacionBarata ? (desde < 0 ? -1 : 0) : CobrosPropios(c, estacion);
    int n = 0;
    r.reintentosSeguidos = 0;
    const QString rechazo = QStringLiteral("No quedan números de cuenta libres");
    r.ultimo.clear();
    const bool pagada = LimiteErrores::Ejecutar(QStringLiteral("frmPedido"), QStringLiteral("Pagar"),
                                                [&] { n = facturacion.FacturarCuenta(cuenta, cobro, datos, estado); }) &&
                        n > 0;
    // A sale whose commit kept it and whose read-back or print failed after is told as stored.
    const bool dicha = pagada || r.ultimo.contains(QStringLiteral("quedó guardada"));
    if (dicha) ++cifras.ventas;
    else ++cifras.ventasFallidas;
    if (!dicha && r.ultimo.startsWith(rechazo)) ++cifras.sinNumero;
    long long topeDespues = -1;
    const long long despues = antes < 0 ? -1 : CobrosPropios(c, estacion, desde, &topeDespues);
    if (despues >= 0) tope = topeDespues;
    if (despues < 0) {
        ++cifras.sinComparar;
        return;
    }
    const long long guardadas = despues - antes;
    if (guardadas == 1) ++cifras.unaVez;
    else if (guardadas == 0) ++cifras.ninguna;
    const QString dicho = pagada ? QStringLiteral("dicha guardada") : r.ultimo.section(u'\n', 0, 0).left(90);
    ++cifras.comoSeDijo[QStringLiteral("%1: %2").arg(guardadas == 0 ? QStringLiteral("ninguna vez")
                                                  : guardadas == 1 ? QStringLiteral("una vez")
                                                                   : QStringLiteral("%1 veces").arg(guardadas),
                                                  dicho)];
    if (guardadas > 1) ++cifras.ventasDobles;
    else if (dicha && guardadas == 0) ++cifras.informadasNoGuardadas;
    else if (!dicha && guardadas == 1) ++cifras.guardadasInformadasFallidas;
    else ++cifras.ventasComparadas;
}

int Estacion(const Opciones& o) {
    const QString base = o.value(QStringLiteral("base"));
    const int id = Entero(o, QStringLiteral("id"), 1);
    const int ventana = std::max(1, Entero(o, QStringLiteral("ventana"), 8));
    const int pPrefactura = Entero(o, QStringLiteral("prefactura"), 60);
    const int pPago = Entero(o, QStringLiteral("pago"), 60);
    const int pPedido = Entero(o, QStringLiteral("pedido"), 0);
    const int segundos = Entero(o, QStringLiteral("segundos"), 0);
    const int mostrador = Entero(o, QStringLiteral("mostrador"), 0);
    const qint64 hasta = o.value(QStringLiteral("hasta")).toLongLong();
    const bool comprobacionBarata = o.value(QStringLiteral("comprobacion")) == QStringLiteral("barata");
    const quint32 semilla = static_cast<quint32>(
        o.contains(QStringLiteral("semilla")) ? o.value(QStringLiteral("semilla")).toUInt() : QRandomGenerator::system()->generate());
    QRandomGenerator azar(semilla);
    const QString nombre = QStringLiteral("Estacion %1").arg(id);

    auto respondedor = std::make_shared<RespondedorEstacion>();
    respondedor->maxReintentos = Entero(o, QStringLiteral("reintentos"), 3);
    InstalarInteraccion(respondedor);
    Sesion(nombre);
    // Documents go to a text capture: nothing reaches a real queue.
    auto captura = std::make_shared<RegistroCaptura>();
    InstalarFabricaDispositivos(FabricaCaptura(captura));
    plataforma::InstalarDirectorioImpresoras([] { return QStringList{QStringLiteral("Caja")}; }, QStringLiteral("Caja"));
    imprimir::SeleccionarImpresora(0);

    auto c = Conectar(base, 120);
    if (!c) {
        Imprimir(QStringLiteral("%1: no se pudo conectar").arg(nombre));
        return 1;
    }
    InstalarConexionBD(c);

    CifrasEstacion cifras;
    QElapsedTimer reloj;
    reloj.start();
    const auto aTiempo = [&] {
        return (segundos <= 0 || reloj.elapsed() < segundos * 1000LL) &&
               (hasta <= 0 || QDateTime::currentSecsSinceEpoch() < hasta);
    };
    int fallosSeguidos = 0;
    // Each action runs in the error boundary, as a screen's button does.
    auto accion = [&](const QString& nombreAccion, const std::function<void()>& f) {
        respondedor->reintentosSeguidos = 0;
        if (!LimiteErrores::Ejecutar(QStringLiteral("Estacion"), nombreAccion, f)) ++cifras.accionesFallidas;
    };
    EnvioPedido envio(*c);
    FacturacionCuenta facturacion(*c, envio);
    // A station may be killed at any moment: its counter figures so far are printed after each
    // sale, the last line of each process being its account. They carry the moment its selling
    // began (connected and ready, before the first sale) and the end of its last sale, so that
    // the stations' sales per second can be read without their start-up.
    const qint64 desdeMs = QDateTime::currentMSecsSinceEpoch();
    const auto avance = [&] {
        Imprimir(QStringLiteral("MOSTRADOR proceso=%1 estacion=%2 ventas=%3 ventas_fallidas=%4 ventas_comparadas=%5 "
                                "guardadas_informadas_fallidas=%6 informadas_no_guardadas=%7 ventas_dobles=%8 sin_numero=%9 "
                                "sin_comparar=%10 desde_ms=%11 hasta_ms=%12 una_vez=%13 ninguna=%14")
                     .arg(QCoreApplication::applicationPid())
                     .arg(id)
                     .arg(cifras.ventas)
                     .arg(cifras.ventasFallidas)
                     .arg(cifras.ventasComparadas)
                     .arg(cifras.guardadasInformadasFallidas)
                     .arg(cifras.informadasNoGuardadas)
                     .arg(cifras.ventasDobles)
                     .arg(cifras.sinNumero)
                     .arg(cifras.sinComparar)
                     .arg(desdeMs)
                     .arg(QDateTime::currentMSecsSinceEpoch())
                     .arg(cifras.unaVez)
                     .arg(cifras.ninguna));
    };
    long long tope = -1;
    for (int venta = 0; venta < mostrador && aTiempo(); ++venta) {
        VenderEnMostrador(*c, facturacion, *respondedor, nombre, cifras, comprobacionBarata, tope);
        avance();
    }
    while (mostrador <= 0 && aTiempo()) {
        QStringList abiertas;
        try {
            abiertas = CuentasAbiertas(*c, ventana);
            fallosSeguidos = 0;
        } catch (const plataforma::ErrorBD& e) {
            // The server is away: wait as a station left on would, then look again.
            ++cifras.erroresBD;
            if (++fallosSeguidos > 600) {
                Imprimir(QStringLiteral("%1: demasiados errores seguidos: %2").arg(nombre, e.descripcion()));
                return 1;
            }
            QThread::msleep(100);
            continue;
        }
        if (abiertas.isEmpty()) break;
        const QString mesa = abiertas.at(azar.bounded(abiertas.size()));
        if (azar.bounded(100) < pPedido) {
            const QString etiqueta = QStringLiteral("pedido %1-%2").arg(id).arg(++cifras.pedidos);
            accion(QStringLiteral("Pedido"), [&] { Pedir(*c, mesa, etiqueta); });
            continue;
        }
        const bool prefactura = azar.bounded(100) < pPrefactura;
        const bool pago = !prefactura || azar.bounded(100) < pPago;
        if (prefactura) {
            accion(QStringLiteral("PreFactura"), [&] {
                if (imprimir(*c).PreFactura(mesa, Moneda(), 0, false, false, QString(), false, 0)) ++cifras.prefacturas;
                else ++cifras.prefacturasFallidas;
            });
            captura->trabajos.clear();
        }
        if (pago) {
            bool hecho = false;
            const long long antes = PagosPropios(*c, mesa, nombre);
            accion(QStringLiteral("Cancelar"), [&] { hecho = Pagar(*c, mesa, cifras); });
            if (hecho) ++cifras.pagos;
            // A payment told as failed that was stored all the same: the commit's reply was lost.
            else if (antes >= 0 && PagosPropios(*c, mesa, nombre) > antes) ++cifras.pagosGuardadosInformadosFallidos;
            else ++cifras.pagosRechazados;
        }
    }
    Imprimir(QStringLiteral("ESTACION %1 prefacturas=%2 prefacturas_fallidas=%3 pagos=%4 pagos_rechazados=%5 ya_pagadas=%6 "
                            "pagos_guardados_informados_fallidos=%7 pedidos=%8 acciones_fallidas=%9 errores_bd=%10 "
                            "mensajes_con_transaccion=%11 semilla=%12")
                 .arg(id)
                 .arg(cifras.prefacturas)
                 .arg(cifras.prefacturasFallidas)
                 .arg(cifras.pagos)
                 .arg(cifras.pagosRechazados)
                 .arg(cifras.yaPagadas)
                 .arg(cifras.pagosGuardadosInformadosFallidos)
                 .arg(cifras.pedidos)
                 .arg(cifras.accionesFallidas)
                 .arg(cifras.erroresBD)
                 .arg(respondedor->conTransaccion)
                 .arg(semilla));
    for (const auto& [texto, n] : respondedor->textos) Imprimir(QStringLiteral("  mensaje x%1: %2").arg(n).arg(texto));
    for (const auto& [texto, n] : cifras.comoSeDijo) Imprimir(QStringLiteral("  venta x%1: guardada %2").arg(n).arg(texto));
    InstalarConexionBD(nullptr);
    InstalarInteraccion(nullptr);
    return 0;
}

// --- verificar: the invariants, read back from the database alone.

struct Cifras {
    int cuentas = 0, pagadas = 0, abiertas = 0, parciales = 0;
    long long inicio = 0, contador = 0;
    int numerosTomados = 0, numerosUsados = 0, huecos = 0, fueraDeRango = 0;
    int duplicados = 0, cuentasConVariosNumeros = 0;
    int sinAuditoria = 0, auditoriaDuplicada = 0, auditoriaSinLineas = 0;
    int pagosDobles = 0, pagosDescuadrados = 0, facturasDosCobros = 0, pedidos = 0, pedidosDuplicados = 0;
    int sinBandeja = 0, sinBandejaPagadas = 0, sinBandejaAbiertas = 0;
};

QString Lista(const QList<long long>& v, int max = 15) {
    QStringList t;
    for (int i = 0; i < v.size() && i < max; ++i) t << QString::number(v[i]);
    if (v.size() > max) t << QStringLiteral("…");
    return t.join(QStringLiteral(", "));
}

// Every sale or payment row must have, as its latest copy in the outbox, the state and
// invoice number it holds now: otherwise the central server never learns the change.
void VerificarBandeja(clsConnAdmin& c, Cifras& k) {
    auto cols = c.Query(QStringLiteral("SELECT * FROM Comandas WHERE IDCOMANDA = ?"), -1);
    int pId = -1, pEstado = -1, pFactura = -1;
    for (int i = 0; i < cols.FieldCount(); ++i) {
        const QString n = cols.FieldName(i).toUpper();
        if (n == QStringLiteral("IDCOMANDA")) pId = i + 1;
        else if (n == QStringLiteral("ESTADO")) pEstado = i + 1;
        else if (n == QStringLiteral("IDFACTURA")) pFactura = i + 1;
    }
    struct Copia {
        QString estado;
        long long factura = 0;
    };
    QHash<long long, Copia> ultima;
    auto rs = c.Query(QStringLiteral("SELECT CAMPO%1 AS fila, CAMPO%2 AS estado, CAMPO%3 AS factura FROM COMUNICACIONES "
                                     "WHERE TABLA = ? AND SERVICIO = ? AND DESTINO = ? ORDER BY ID")
                          .arg(pId)
                          .arg(pEstado)
                          .arg(pFactura),
                      6, kServicioDatos, DAO_Comunicaciones::ServidorCentral());
    for (; !rs.Eof(); rs.MoveNext())
        ultima.insert(rs.Texto(QStringLiteral("fila")).toLongLong(),
                      {rs.Texto(QStringLiteral("estado")), static_cast<long long>(rs.Texto(QStringLiteral("factura")).toDouble())});
    auto filas = c.Query(QStringLiteral("SELECT IDCOMANDA, ESTADO, IDFACTURA FROM Comandas WHERE CONCEPTO = ? OR CONCEPTO = ? "
                                        "ORDER BY IDCOMANDA"),
                         kVentas, kCaja);
    QList<long long> ejemplos;
    for (; !filas.Eof(); filas.MoveNext()) {
        const long long id = filas.Entero(QStringLiteral("IDCOMANDA"));
        const QString estado = filas.Texto(QStringLiteral("ESTADO"));
        const long long factura = filas.Entero(QStringLiteral("IDFACTURA"));
        const auto it = ultima.constFind(id);
        if (it != ultima.constEnd() && it->estado == estado && it->factura == factura) continue;
        ++k.sinBandeja;
        if (estado == kCancelado) ++k.sinBandejaPagadas;
        else ++k.sinBandejaAbiertas;
        if (ejemplos.size() < 16) ejemplos << id;
    }
    if (!ejemplos.isEmpty()) Imprimir(QStringLiteral("  filas sin su copia en la bandeja de salida: %1").arg(Lista(ejemplos)));
}

int Verificar(const Opciones& o) {
    auto c = Conectar(o.value(QStringLiteral("base")), 60);
    if (!c) return 2;
    InstalarConexionBD(c);
    Cifras k;
    auto ctl = c->Query(QStringLiteral("SELECT IDFACTURA, IDPRODUCTO FROM Comandas WHERE NOMBREPRODUCTO = ?"),
                        DAO_Comandas::RegistroControl());
    k.contador = ctl.Entero(QStringLiteral("IDFACTURA"));
    k.inicio = ctl.Entero(QStringLiteral("IDPRODUCTO"));
    k.numerosTomados = static_cast<int>(k.contador - k.inicio);

    // Accounts: all lines open, all paid, or a mix (a payment that was not all or nothing).
    auto cuentas = c->Query(QStringLiteral("SELECT IDMESA, SUM(CASE WHEN ESTADO = ? THEN 1 ELSE 0 END) AS abiertas, "
                                           "SUM(CASE WHEN ESTADO = ? THEN 1 ELSE 0 END) AS pagadas, SUM(VALOR) AS valor "
                                           "FROM Comandas WHERE CONCEPTO = ? GROUP BY IDMESA"),
                            kPendiente, kCancelado, kVentas);
    QHash<QString, Moneda> valorCuenta;
    for (; !cuentas.Eof(); cuentas.MoveNext()) {
        ++k.cuentas;
        const long long a = cuentas.Entero(QStringLiteral("abiertas")), p = cuentas.Entero(QStringLiteral("pagadas"));
        if (a > 0 && p > 0) ++k.parciales;
        else if (p > 0) ++k.pagadas;
        else ++k.abiertas;
        valorCuenta.insert(cuentas.Texto(QStringLiteral("IDMESA")), Moneda::DesdeVariant(cuentas.Campo(QStringLiteral("valor"))));
    }

    // Numbers on lines: each taken number must be on the lines of exactly one account.
    std::map<long long, QSet<QString>> cuentasDeNumero;
    auto usados = c->Query(QStringLiteral("SELECT DISTINCT IDFACTURA, IDMESA FROM Comandas WHERE NOMBREPRODUCTO <> ? AND IDFACTURA > 0 "
                                          "AND (CONCEPTO = ? OR CONCEPTO = ?)"),
                           DAO_Comandas::RegistroControl(), kVentas, kCaja);
    for (; !usados.Eof(); usados.MoveNext())
        cuentasDeNumero[usados.Entero(QStringLiteral("IDFACTURA"))].insert(usados.Texto(QStringLiteral("IDMESA")));
    // The open lines of one account carry one number (0 before its first pre-bill); a paid
    // account is numbered by the payment's own update.
    std::map<QString, std::set<long long>> numerosDeCuenta;
    auto abiertas = c->Query(QStringLiteral("SELECT DISTINCT IDFACTURA, IDMESA FROM Comandas WHERE ESTADO = ? AND CONCEPTO = ?"),
                             kPendiente, kVentas);
    for (; !abiertas.Eof(); abiertas.MoveNext())
        numerosDeCuenta[abiertas.Texto(QStringLiteral("IDMESA"))].insert(abiertas.Entero(QStringLiteral("IDFACTURA")));
    k.numerosUsados = static_cast<int>(cuentasDeNumero.size());
    QList<long long> huecos, duplicados, sinAuditoria, huerfanas;
    for (long long n = k.inicio; n < k.contador; ++n)
        if (!cuentasDeNumero.count(n)) huecos << n;
    k.huecos = huecos.size();
    for (const auto& [n, mesas] : cuentasDeNumero) {
        if (n < k.inicio || n >= k.contador) ++k.fueraDeRango;
        if (mesas.size() > 1) duplicados << n;
    }
    k.duplicados = duplicados.size();
    for (const auto& [mesa, numeros] : numerosDeCuenta)
        if (numeros.size() > 1) ++k.cuentasConVariosNumeros;

    // The audit row of each number given to an account.
    std::map<long long, int> auditoria;
    auto aud = c->Query(QStringLiteral("SELECT IDFACTURA, COUNT(*) AS n FROM CORRECCIONES WHERE CONCEPTO = ? GROUP BY IDFACTURA"),
                        kAuditoriaNumero);
    for (; !aud.Eof(); aud.MoveNext()) auditoria[aud.Entero(QStringLiteral("IDFACTURA"))] = static_cast<int>(aud.Entero(QStringLiteral("n")));
    for (const auto& [n, mesas] : cuentasDeNumero)
        if (!auditoria.count(n)) sinAuditoria << n;
    k.sinAuditoria = sinAuditoria.size();
    for (const auto& [n, veces] : auditoria) {
        if (veces > 1) ++k.auditoriaDuplicada;
        if (!cuentasDeNumero.count(n)) huerfanas << n;
    }
    k.auditoriaSinLineas = huerfanas.size();

    // Payments: each invoice has one cash payment row, and what an account was paid is what
    // its paid lines are worth (an account reopened by a later order is paid once more, under
    // another number, for its new lines only).
    QHash<QString, Moneda> valorPagadas, pagado;
    auto lineasPagadas = c->Query(QStringLiteral("SELECT IDMESA, SUM(VALOR) AS valor FROM Comandas WHERE ESTADO = ? AND CONCEPTO = ? "
                                                 "GROUP BY IDMESA"),
                                  kCancelado, kVentas);
    for (; !lineasPagadas.Eof(); lineasPagadas.MoveNext())
        valorPagadas.insert(lineasPagadas.Texto(QStringLiteral("IDMESA")), Moneda::DesdeVariant(lineasPagadas.Campo(QStringLiteral("valor"))));
    QSet<QString> dobles;
    auto pagos = c->Query(QStringLiteral("SELECT IDMESA, IDFACTURA, COUNT(*) AS filas, SUM(VALOR) AS valor FROM Comandas "
                                         "WHERE CONCEPTO = ? AND NOMBREPRODUCTO = ? GROUP BY IDMESA, IDFACTURA"),
                          kCaja, conceptos::kRecibidoVentas);
    for (; !pagos.Eof(); pagos.MoveNext()) {
        const QString mesa = pagos.Texto(QStringLiteral("IDMESA"));
        pagado[mesa] += -Moneda::DesdeVariant(pagos.Campo(QStringLiteral("valor")));
        // Two payments under one number: lines that joined the account while it was paid
        // carried the paid invoice's number and were paid later under it.
        if (pagos.Entero(QStringLiteral("filas")) > 1) ++k.facturasDosCobros;
    }
    QSet<QString> todas(valorPagadas.keyBegin(), valorPagadas.keyEnd());
    for (auto it = pagado.cbegin(); it != pagado.cend(); ++it) todas.insert(it.key());
    for (const QString& mesa : todas) {
        if (pagado.value(mesa) > valorPagadas.value(mesa)) dobles.insert(mesa);
        else if (pagado.value(mesa) != valorPagadas.value(mesa)) ++k.pagosDescuadrados;
    }
    k.pagosDobles = dobles.size();
    QList<long long> listaDobles;
    for (const QString& mesa : dobles) listaDobles << mesa.toLongLong();
    std::sort(listaDobles.begin(), listaDobles.end());

    // Order lines stored twice: each order the stations send carries a tag of its own.
    auto repetidos = c->Query(QStringLiteral("SELECT DETALLE, COUNT(*) AS n FROM Comandas WHERE CONCEPTO = ? AND DETALLE LIKE ? "
                                             "GROUP BY DETALLE"),
                              kVentas, QStringLiteral("pedido %"));
    for (; !repetidos.Eof(); repetidos.MoveNext()) {
        ++k.pedidos;
        if (repetidos.Entero(QStringLiteral("n")) > 1) ++k.pedidosDuplicados;
    }
    VerificarBandeja(*c, k);

    Imprimir(QStringLiteral("cuentas: %1 (pagadas %2, abiertas %3, a medio pagar %4)").arg(k.cuentas).arg(k.pagadas).arg(k.abiertas).arg(k.parciales));
    Imprimir(QStringLiteral("facturas: %1 números tomados (%2 a %3), %4 en líneas").arg(k.numerosTomados).arg(k.inicio).arg(k.contador - 1).arg(k.numerosUsados));
    Imprimir(QStringLiteral("huecos: %1%2").arg(k.huecos).arg(huecos.isEmpty() ? QString() : QStringLiteral(" (") + Lista(huecos) + u')'));
    Imprimir(QStringLiteral("duplicados: %1%2; cuentas abiertas con números distintos en sus líneas: %3; números fuera del contador: %4")
                 .arg(k.duplicados)
                 .arg(duplicados.isEmpty() ? QString() : QStringLiteral(" (") + Lista(duplicados) + u')')
                 .arg(k.cuentasConVariosNumeros)
                 .arg(k.fueraDeRango));
    Imprimir(QStringLiteral("sin fila de auditoría: %1%2; auditoría repetida: %3; auditoría de números sin líneas: %4%5")
                 .arg(k.sinAuditoria)
                 .arg(sinAuditoria.isEmpty() ? QString() : QStringLiteral(" (") + Lista(sinAuditoria) + u')')
                 .arg(k.auditoriaDuplicada)
                 .arg(k.auditoriaSinLineas)
                 .arg(huerfanas.isEmpty() ? QString() : QStringLiteral(" (") + Lista(huerfanas) + u')'));
    Imprimir(QStringLiteral("pagos dobles: %1%2; pagos que no cuadran con la cuenta: %3; facturas cobradas dos veces: %4")
                 .arg(k.pagosDobles)
                 .arg(listaDobles.isEmpty() ? QString() : QStringLiteral(" (cuentas ") + Lista(listaDobles) + u')')
                 .arg(k.pagosDescuadrados)
                 .arg(k.facturasDosCobros));
    if (k.pedidos > 0) Imprimir(QStringLiteral("pedidos guardados dos veces: %1 de %2").arg(k.pedidosDuplicados).arg(k.pedidos));
    Imprimir(QStringLiteral("filas sin su fila en la bandeja de salida: %1 (pagadas %2, abiertas %3)")
                 .arg(k.sinBandeja)
                 .arg(k.sinBandejaPagadas)
                 .arg(k.sinBandejaAbiertas));
    Imprimir(QStringLiteral("RESUMEN cuentas=%1 pagadas=%2 facturas=%3 huecos=%4 duplicados=%5 sin_auditoria=%6 "
                            "auditoria_sin_lineas=%7 pagos_dobles=%8 a_medio_pagar=%9 sin_bandeja=%10 pedidos_duplicados=%11 "
                            "facturas_dos_cobros=%12")
                 .arg(k.cuentas)
                 .arg(k.pagadas)
                 .arg(k.numerosTomados)
                 .arg(k.huecos)
                 .arg(k.duplicados + k.cuentasConVariosNumeros + k.fueraDeRango)
                 .arg(k.sinAuditoria)
                 .arg(k.auditoriaSinLineas)
                 .arg(k.pagosDobles + k.pagosDescuadrados)
                 .arg(k.parciales)
                 .arg(k.sinBandeja)
                 .arg(k.pedidosDuplicados)
                 .arg(k.facturasDosCobros));
    InstalarConexionBD(nullptr);
    const bool sano = k.huecos == 0 && k.duplicados == 0 && k.cuentasConVariosNumeros == 0 && k.fueraDeRango == 0 &&
                      k.sinAuditoria == 0 && k.auditoriaDuplicada == 0 && k.auditoriaSinLineas == 0 && k.pagosDobles == 0 &&
                      k.pagosDescuadrados == 0 && k.parciales == 0 && k.sinBandeja == 0 && k.pedidosDuplicados == 0 &&
                      k.facturasDosCobros == 0;
    return sano ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    // Stations run headless: documents are laid out, never shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString modo = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const Opciones o = LeerOpciones(argc, argv);
    if (o.value(QStringLiteral("base")).isEmpty()) modo.clear();
    try {
        if (modo == QStringLiteral("preparar")) return Preparar(o);
        if (modo == QStringLiteral("estacion")) return Estacion(o);
        if (modo == QStringLiteral("verificar")) return Verificar(o);
    } catch (const plataforma::ErrorBD& e) {
        std::fprintf(stderr, "Error %d (%s)\n", e.numero(), e.descripcion().toLocal8Bit().constData());
        return 2;
    }
    std::fprintf(stderr, "Uso: bench_estacion preparar|estacion|verificar --base=<archivo o URI> [opciones]\n");
    return 2;
}
