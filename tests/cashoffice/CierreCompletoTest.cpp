// The closing as the cash office runs it, with every writer of the results history in place,
// on a day sold through the order data.
#include "cashoffice/CierreCompleto.h"

#include "fixtures/DiaNegocio.h"
#include "fixtures/Esperas.h"
#include "fixtures/Intercambio.h"
#include "base/DAO_Comunicaciones.h"
#include "base/FechaDeTrabajo.h"
#include "base/ModuleUtilidades.h"
#include "base/RecuperacionEspacio.h"
#include "base/clsConnAdmin.h"
#include "base/ConfiguracionPrimera.h"
#include "base/ConfiguracionSegunda.h"
#include "session/clsUsuario.h"
#include "autoaccounting/ContabilidadCaja.h"
#include "parties/DAO_CxPg.h"
#include "payments/CuentaPrepago.h"
#include "catalog/DAO_Productos.h"
#include "cashoffice/CierreDia.h"
#include "printing/Dispositivos.h"

#include <gtest/gtest.h>
#include <QStringList>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <chrono>
#include <future>
#include <set>
#include <thread>
#include <vector>

namespace {

QStringList Tabla(clsConnAdmin& c, const QString& tabla) {
    QStringList filas;
    for (auto rs = c.Query(QStringLiteral("SELECT * FROM ") + tabla); !rs.Eof(); rs.MoveNext()) {
        QStringList f;
        for (int i = 0; i < rs.FieldCount(); ++i) f << rs.Campo(i).toString();
        filas << f.join(u'|');
    }
    filas.sort();
    return filas;
}

QStringList Foto(clsConnAdmin& c) {
    QStringList f;
    for (const char* t : {"Comandas", "ComanCyG", "CONGEN", "Rvent", "RVMes", "Konta", "COMUNICACIONES", "CORRECCIONES", "CXPG"})
        f << QString::fromLatin1(t) << Tabla(c, QString::fromLatin1(t));
    return f;
}

class CierreCompleto : public PruebaDiaNegocio {
protected:
    void SetUp() override {
        PruebaDiaNegocio::SetUp();
        EstacionConIntercambio(db());
    }
    void Vender(QDate fecha) {
        FechaDeTrabajo().FechaSistema = fecha;
        FechaDeTrabajo().FechaSistemaTexto = ModuleUtilidades::FechaTexto(fecha);
        FijarDiaDeTrabajo(db(), fecha);
        if (!catalogo_) dia().Producto("101", "Bandeja Paisa", 25000, "Platos", "Cocina").Producto("201", "Limonada", 6000, "Bebidas", "Bar");
        catalogo_ = true;
        dia().Pedido("7", {{"101", 1}, {"201", 2}});
        ASSERT_GT(dia().PagarEfectivo("7"), 0);
    }

    // A busier day: `cuentas` accounts of four lines each, paid in cash.
    void VenderDia(QDate fecha, int cuentas) {
        Vender(fecha);
        if (!masProductos_) dia().Producto("301", "Arepa", 4000, "Platos", "Cocina").Producto("401", "Cerveza", 7000, "Bebidas", "Bar");
        masProductos_ = true;
        for (int i = 0; i < cuentas; ++i) {
            const QString mesa = QString::number(10 + i);
            dia().Pedido(mesa, {{"101", 1}, {"201", 2}, {"301", 1}, {"401", 3}});
            ASSERT_GT(dia().PagarEfectivo(mesa), 0);
        }
    }
    // The exchange takes everything queued so far, for every destination.
    void Intercambiar() {
        DAO_Comunicaciones buzon(db());
        for (auto rs = db().Query("SELECT DISTINCT DESTINO FROM COMUNICACIONES WHERE ENVIADO = 0"); !rs.Eof(); rs.MoveNext())
            for (QList<long long> ids; !(ids = buzon.Pendientes(rs.Texto("DESTINO"), 5000)).isEmpty();) buzon.MarcarEnviadas(ids);
    }

private:
    bool catalogo_ = false;
    bool masProductos_ = false;
};

TEST_F(CierreCompleto, AFinalClosingArchivesSummarisesAndEmptiesTheDay) {
    Vender(QDate(2024, 3, 5));
    const ResultadoCierre r = CerrarDia(false, {});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.fechaTrabajo, QDate(2024, 3, 6));
    EXPECT_EQ(Contar(db(), "Comandas WHERE NOMBREPRODUCTO <> 'Registro de Control'"), 0) << "the day is empty";
    EXPECT_EQ(Contar(db(), "CONGEN WHERE CONCEPTO = 'Ventas'"), 2) << "and archived";
    EXPECT_GT(Contar(db(), "Rvent WHERE ITEM = 200"), 0) << "sales per hour";
    EXPECT_GT(Contar(db(), "Rvent WHERE ITEM = 202"), 0) << "sales per area";
    EXPECT_GT(Contar(db(), "COMUNICACIONES WHERE TABLA = 7"), 0) << "the history queued for the server";
}

// The rows a closing removes and the outbox rows the exchange took leave space that the next
// day fills: the day's table and the outbox do not grow with every day, while the history
// keeps every day. (A server needs a vacuum after the closing for that; the embedded
// file reuses freed pages itself.)
TEST_F(CierreCompleto, EachDayFillsTheSpaceThePreviousClosingFreed) {
    constexpr int kCuentas = 30;
    // The largest size each table had by the end of each day: at the day's busiest, before its
    // closing, or as the closing left it (the outbox then holds the closing's own rows).
    struct Tamanos {
        long long comandas = 0, buzon = 0;
        void medir(clsConnAdmin& c) {
            comandas = std::max(comandas, BytesRelacion(c, "Comandas"));
            buzon = std::max(buzon, BytesRelacion(c, "COMUNICACIONES"));
        }
    };
    std::vector<Tamanos> hasta;
    Tamanos t;
    const QDate primero(2024, 3, 5);
    for (int d = 0; d < 3; ++d) {
        VenderDia(primero.addDays(d), kCuentas);
        if (HasFatalFailure()) return;
        Intercambiar();
        t.medir(db());
        const ResultadoCierre r = CerrarDia(false, {});
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EsperarRecuperacionEspacio();
        t.medir(db());
        hasta.push_back(t);
    }
    // Days that piled up would take three times the first day's room; reused room stays under
    // two (the first day's closing adds its own queued rows, and rows land a page apart from
    // one day to the next).
    EXPECT_LT(hasta[2].comandas, 2 * hasta[0].comandas) << "the day's table";
    EXPECT_LT(hasta[2].buzon, 2 * hasta[0].buzon) << "the outbox";
    EXPECT_EQ(Contar(db(), "Comandas WHERE NOMBREPRODUCTO <> 'Registro de Control'"), 0);
    for (int d = 0; d < 3; ++d)
        EXPECT_EQ(Contar(db(), "CONGEN WHERE CONCEPTO = 'Ventas' AND FECHA = ?", {primero.addDays(d)}), 2 + 4 * kCuentas)
            << "day " << d + 1 << " archived whole";
}

// The upkeep a closing leaves behind never refuses the next closing. A reclaim that holds the
// day's table (a stand-in that keeps the VACUUM's lock far past the lock timeout, as a long
// vacuum on a busy server does) gives way to a closing, whichever station started it; and this
// station's own real reclaim, still running when the next closing begins, does too.
TEST_F(CierreCompleto, AClosingIsStoredWhileAnEarlierClosingsReclaimRuns) {
    if (!db().EnServidor()) GTEST_SKIP() << "el archivo SQLite copia su WAL sin detener a nadie";
    const QString ruta = db().direccionDb();
    auto reclamo = AbrirMotor(ruta, false, QString::fromLatin1(kAplicacionRecuperacion));
    // A DO block runs as one statement outside a transaction block, as VACUUM does: its lock
    // ends with the statement, cancelled or not.
    auto sostenido = std::async(std::launch::async, [&] {
        try {
            reclamo->ejecutar(QStringLiteral("DO $$ BEGIN LOCK TABLE Comandas IN SHARE UPDATE EXCLUSIVE MODE; "
                                             "PERFORM pg_sleep(60); END $$"),
                              {});
        } catch (const std::exception&) {
            return true;  // cancelled
        }
        return false;
    });
    const auto tomado = [&] {
        return Contar(db(), "pg_locks l JOIN pg_class c ON c.oid = l.relation WHERE c.relname = 'comandas' "
                            "AND l.mode = 'ShareUpdateExclusiveLock' AND l.granted") > 0;
    };
    const bool retenido = EsperarHasta(tomado, 10000);
    const auto soltar = [&] {
        // The test never leaves the stand-in behind, whatever the closing did.
        db().Query("SELECT pg_cancel_backend(pid) FROM pg_stat_activity WHERE application_name = ? AND pid <> pg_backend_pid()",
                   QString::fromLatin1(kAplicacionRecuperacion));
        return sostenido.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    };
    if (!retenido) {
        soltar();
        FAIL() << "the stand-in never took its lock";
    }
    Vender(QDate(2024, 3, 5));
    const ResultadoCierre primero = CerrarDia(true, {});
    const bool cancelado = sostenido.wait_for(std::chrono::seconds(10)) == std::future_status::ready && sostenido.get();
    if (!cancelado) {
        ASSERT_TRUE(soltar());
    }
    ASSERT_TRUE(primero.ok) << primero.error.toStdString();
    EXPECT_TRUE(cancelado) << "the closing cancelled the reclaim in its way";
    reclamo->cerrar();

    // This station's own reclaims, each begun by the closing just before, with no wait between.
    for (int d = 0; d < 3; ++d) {
        SCOPED_TRACE(d);
        VenderDia(QDate(2024, 3, 5 + d), 5);
        if (HasFatalFailure()) return;
        const ResultadoCierre parcial = CerrarDia(true, {});
        ASSERT_TRUE(parcial.ok) << parcial.error.toStdString();
        const ResultadoCierre final = CerrarDia(false, {});
        ASSERT_TRUE(final.ok) << final.error.toStdString();
    }
    EsperarRecuperacionEspacio();
    EXPECT_EQ(Contar(db(), "Comandas WHERE NOMBREPRODUCTO <> 'Registro de Control'"), 0);
}

// The reclaim runs after the commit on a connection of its own: a server that refuses that
// connection leaves the closing stored and the station running.
TEST_F(CierreCompleto, AReclaimThatCannotConnectLeavesTheClosingStored) {
    if (!db().EnServidor()) GTEST_SKIP() << "el archivo SQLite reutiliza sus páginas por sí mismo";
    Vender(QDate(2024, 3, 5));
    QUrl otra(db().direccionDb());
    otra.setPath(QStringLiteral("/tessmar_base_que_no_existe"));
    db().direccionDb(otra.toString());
    const ResultadoCierre r = CerrarDia(false, {});
    EsperarRecuperacionEspacio();
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(Contar(db(), "Comandas WHERE NOMBREPRODUCTO <> 'Registro de Control'"), 0);
    EXPECT_EQ(Contar(db(), "CONGEN WHERE CONCEPTO = 'Ventas'"), 2);
}

// On the embedded file the closing's commit leaves the copy of its pages into the file to the
// reclaim after it (the user would wait for writes all over a year's file); the station's other
// work gets SQLite's automatic copy back, whether the closing was stored or refused.
TEST_F(CierreCompleto, TheClosingsCommitLeavesTheCopyIntoTheFileToTheReclaim) {
    if (db().EnServidor()) GTEST_SKIP() << "un servidor no tiene WAL que copiar";
    const auto autoCopia = [&] { return db().Query("PRAGMA wal_autocheckpoint").Campo(0).toLongLong(); };
    QDate fecha(2024, 3, 5);
    for (const bool refusado : {false, true}) {
        SCOPED_TRACE(refusado ? "cierre refusado" : "cierre guardado");
        Vender(fecha);
        if (refusado) RechazarEscrituras("COMUNICACIONES", "INSERT", "NEW.TABLA = 7");
        std::set<long long> durante;
        const ResultadoCierre r = CerrarDia(false, [&](int) { durante.insert(autoCopia()); });
        EsperarRecuperacionEspacio();
        EXPECT_EQ(r.ok, !refusado) << r.error.toStdString();
        EXPECT_EQ(durante, std::set<long long>({0}));
        EXPECT_EQ(autoCopia(), 1000);
        fecha = fecha.addDays(1);
    }
}

// The month's totals are written by the first closing of the 1st only: a partial closing and
// the final one of the same day leave one set.
TEST_F(CierreCompleto, APartialAndAFinalClosingOnTheFirstWriteTheMonthOnce) {
    db().Ejecutar("INSERT INTO Rvent (Concepto, NombreProducto, Cantidad, Valor, Fecha, ITEM, Codigo) "
                  "VALUES ('Ventas', 'Bandeja Paisa', 3, 75000, '2024-02-20', 1, '101')");
    Vender(QDate(2024, 3, 1));
    ASSERT_TRUE(CerrarDia(true, {}).ok);
    const long long mes = Contar(db(), "RVMes");
    EXPECT_GT(mes, 0);
    dia().Pedido("7", {{"201", 1}});
    ASSERT_GT(dia().PagarEfectivo("7"), 0);
    ASSERT_TRUE(CerrarDia(false, {}).ok);
    EXPECT_EQ(Contar(db(), "RVMes"), mes);
}

// Stylists' fees of sales on both sides of a partial closing: each fee recorded once, whether
// the fees are settled at the closing or the business runs as a salon.
TEST_F(CierreCompleto, EveryStylistsFeeOfADayWithAPartialClosingIsRecordedOnce) {
    struct Caso {
        const char* nombre;
        int modo;
        bool liquidar;
        QStringList pagos;  // the payables the closings book
    };
    const std::vector<Caso> casos = {
        {"settled at the closing", 0, true, {}},
        {"salon", 3, false, {"21|-2500", "22|-2160"}},
    };
    const auto vendedor = [](const char* nombre) {
        clsUsuario u;
        u.Nombre(QString::fromLatin1(nombre));
        EstablecerUsuarioSesion(u);
    };
    db().Ejecutar("INSERT INTO XX0100 (NOMBRE, DESCRIPCION) VALUES ('Comision Estilista', '10')");
    db().Ejecutar("INSERT INTO PW (IDTERCERO, IDEMPLEADO, NOMBRE) VALUES (21, 521, 'ANA')");
    db().Ejecutar("INSERT INTO PW (IDTERCERO, IDEMPLEADO, NOMBRE) VALUES (22, 522, 'EVA')");
    dia().Producto("501", "Corte", 25000, "Salon", "Cocina").Producto("502", "Tinte", 21600, "Salon", "Cocina");
    QDate fecha(2024, 3, 5);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        PrimeraConfiguracion().ModoFuncionamiento = c.modo;
        SegundaConfiguracion().LiquidarComisionCierre = c.liquidar;
        db().Ejecutar("DELETE FROM Comisiones");
        db().Ejecutar("DELETE FROM CXPG");
        FechaDeTrabajo().FechaSistema = fecha;
        FechaDeTrabajo().FechaSistemaTexto = ModuleUtilidades::FechaTexto(fecha);
        FijarDiaDeTrabajo(db(), fecha);
        vendedor("ANA");
        dia().Pedido("8", {{"501", 1}});
        ASSERT_GT(dia().PagarEfectivo("8"), 0);
        ASSERT_TRUE(CerrarDia(true, {}).ok);
        vendedor("EVA");
        dia().Pedido("9", {{"502", 1}});
        ASSERT_GT(dia().PagarEfectivo("9"), 0);
        const ResultadoCierre r = CerrarDia(false, {});
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        QStringList fees;
        for (auto rs = db().Query("SELECT EMPLEADO, SUM(TURNO) AS T FROM Comisiones WHERE EMPLEADO IN ('ANA', 'EVA') "
                                  "GROUP BY EMPLEADO ORDER BY EMPLEADO");
             !rs.Eof(); rs.MoveNext())
            fees << rs.Texto("EMPLEADO") + "|" + QString::number(rs.Real("T"));
        EXPECT_EQ(fees, (QStringList{"ANA|2500", "EVA|2160"}));
        QStringList pagos;
        for (auto rs = db().Query("SELECT IDEMPLEADO, VALOR FROM CXPG WHERE CONCEPTO = 'COMISION' ORDER BY IDEMPLEADO"); !rs.Eof(); rs.MoveNext())
            pagos << rs.Texto("IDEMPLEADO") + "|" + QString::number(rs.Real("VALOR"));
        EXPECT_EQ(pagos, c.pagos);
        fecha = r.fechaTrabajo;
        PrimeraConfiguracion().ModoFuncionamiento = 0;
        SegundaConfiguracion().LiquidarComisionCierre = false;
    }
}

// A salon's day with a partial and a final closing: two stylists selling on both sides of the
// partial closing, a sale on credit collected, a courtesy on credit, a prepaid top-up and a
// credit purchase. Every third party's account and every fee is there exactly once, as summed
// by hand, before and after the accounts are merged.
TEST_F(CierreCompleto, ADayWithAPartialClosingLeavesEveryAccountAndFeeOnce) {
    PrimeraConfiguracion().ModoFuncionamiento = 3;
    db().Ejecutar("INSERT INTO XX0100 (NOMBRE, DESCRIPCION) VALUES ('Comision Estilista', '10')");
    db().Ejecutar("INSERT INTO PW (IDTERCERO, IDEMPLEADO, NOMBRE) VALUES (21, 521, 'ANA')");
    db().Ejecutar("INSERT INTO PW (IDTERCERO, IDEMPLEADO, NOMBRE) VALUES (22, 522, 'EVA')");
    const auto tercero = [&](const char* nombre) {
        return static_cast<int>(db().Query("INSERT INTO TERCEROS (IdDocumento, Nombre) VALUES (?, ?) RETURNING IDTERCERO",
                                           QString::fromLatin1(nombre).left(3), QString::fromLatin1(nombre))
                                    .Entero("IDTERCERO"));
    };
    const int cliente = tercero("Cliente Credito"), invitado = tercero("Cliente Cortesia"), proveedor = tercero("Finca");
    const QDate fecha(2024, 3, 5);
    FechaDeTrabajo().FechaSistema = fecha;
    FechaDeTrabajo().FechaSistemaTexto = ModuleUtilidades::FechaTexto(fecha);
    FijarDiaDeTrabajo(db(), fecha);
    dia().Producto("501", "Corte", 25000, "Salon", "Cocina").Producto("502", "Tinte", 21600, "Salon", "Cocina");
    // A stylist's sale, paid in cash or on the customer's credit (the receivable is billing's).
    const auto venta = [&](const char* estilista, const QString& mesa, const QString& producto, Moneda aCredito = {}) {
        clsUsuario u;
        u.Nombre(QString::fromLatin1(estilista));
        EstablecerUsuarioSesion(u);
        dia().Pedido(mesa, {{producto, 1}});
        const int n = aCredito.EsCero() ? dia().PagarEfectivo(mesa) : dia().Pagar(mesa, {DiaNegocio::Medio(2, "Credito Clientes", aCredito)});
        EXPECT_GT(n, 0);
        return n;
    };
    DAO_CxPg cuentas;
    // Before the partial closing: a sale each, a credit sale collected and the credit purchase.
    venta("ANA", "1", "501");
    venta("EVA", "2", "502");
    const int credito = venta("ANA", "3", "502", Moneda(21600));
    Moneda deuda(21600);
    cuentas.RegistrarDebito(cliente, "ANA", deuda, QString("Consumo Factura N° %1").arg(credito), "ND", QString::number(credito));
    const long long entrada = db().Query("SELECT MAX(IDCOMANDA) AS N FROM CXPG").Entero("N");
    ASSERT_TRUE(cuentas.setCerrarRegistro(entrada, "Efectivo"));
    Moneda compra(119000);
    cuentas.registrarCredito(proveedor, "ANA", compra, "Compras y Gastos", "ND", "F-1");
    ASSERT_TRUE(CerrarDia(true, {}).ok);
    // After it: a sale each, a courtesy on credit and a prepaid top-up.
    venta("ANA", "4", "502");
    const int cortesia = venta("EVA", "5", "501", Moneda(25000));
    Moneda regalo(25000);
    cuentas.RegistrarDebito(invitado, "EVA", regalo, QString("Cortesia Factura N° %1").arg(cortesia), "ND", QString::number(cortesia));
    ASSERT_FALSE(CuentaPrepago::RegistrarAbono({"4711", 0, 0, "30000"}, "EVA").has_value());
    const ResultadoCierre r = CerrarDia(false, {});
    ASSERT_TRUE(r.ok) << r.error.toStdString();

    // By hand: ANA sold 25.000 + 21.600 before and 21.600 after; EVA 21.600 before, 25.000 after.
    const auto cuentasPorTercero = [&] {
        QStringList l;
        for (auto rs = db().Query("SELECT IDEMPLEADO, ESTADO, CONCEPTO, SUM(VALOR) AS V, COUNT(*) AS N FROM CXPG "
                                  "GROUP BY IDEMPLEADO, ESTADO, CONCEPTO ORDER BY IDEMPLEADO, CONCEPTO, ESTADO");
             !rs.Eof(); rs.MoveNext())
            l << QStringLiteral("%1|%2|%3|%4").arg(rs.Texto("IDEMPLEADO"), rs.Texto("ESTADO"), rs.Texto("CONCEPTO")).arg(rs.Real("V"));
        return l;
    };
    const QStringList esperadas = {
        "0|Consolidado|Compras y Gastos|-119000",
        "2|Pendiente|01 - 4711|-30000",
        "21|Pendiente|COMISION|-6820",
        "22|Pendiente|COMISION|-4660",
        QString("%1|Cancelado|Consumo Factura N° %2|21600").arg(cliente).arg(credito),
        QString("%1|Pendiente|Cortesia Factura N° %2|25000").arg(invitado).arg(cortesia),
        QString("%1|Pendiente|Compras y Gastos|-119000").arg(proveedor),
    };
    EXPECT_EQ(Contar(db(), "CXPG WHERE ESPECIE = '****'"), 1) << "one summary of the day's credit purchases";
    EXPECT_EQ(Contar(db(), "CXPG WHERE IDEMPLEADO = ?", {proveedor}), 1);
    const QStringList antes = cuentasPorTercero();
    for (const QString& e : esperadas) EXPECT_TRUE(antes.contains(e)) << e.toStdString() << "\n" << antes.join('\n').toStdString();
    EXPECT_EQ(antes.size(), esperadas.size()) << antes.join('\n').toStdString();
    ASSERT_TRUE(ContabilidadCaja(db()).ConsolidarCxPg().ok);
    EXPECT_EQ(cuentasPorTercero(), antes) << "merging the accounts keeps every balance by state";

    // Every fee once: ANA 4.660 + 2.160, EVA 2.160 + 2.500.
    QStringList fees;
    for (auto rs = db().Query("SELECT EMPLEADO, SUM(TURNO) AS T FROM Comisiones GROUP BY EMPLEADO ORDER BY EMPLEADO"); !rs.Eof(); rs.MoveNext())
        fees << rs.Texto("EMPLEADO") + "|" + QString::number(rs.Real("T"));
    EXPECT_EQ(fees, (QStringList{"ANA|6820", "EVA|4660"}));
    // The customers' money is theirs in the archived till, never a supplier payment.
    EXPECT_EQ(Contar(db(), "CONGEN WHERE CONCEPTO = 'Pago Proveedores'"), 0);
    EXPECT_EQ(Contar(db(), "CONGEN WHERE CONCEPTO = 'Abonos Clientes'"), 2);
    PrimeraConfiguracion().ModoFuncionamiento = 0;
}

// A writer that fails inside the closing takes the whole closing back with it.
TEST_F(CierreCompleto, AWriterThatFailsLeavesTheDayOpenAndIntact) {
    Vender(QDate(2024, 3, 5));
    RechazarEscrituras("COMUNICACIONES", "INSERT", "NEW.TABLA = 7");
    const auto antes = Foto(db());
    const ResultadoCierre r = CerrarDia(false, {});
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_EQ(Foto(db()), antes);
}

// Only a station that exchanges with a server queues rows: on one without, a catalogue change,
// a sale and a closing leave the outbox empty (it would grow with every change and nobody would
// take it); on one with, each of them queues its rows.
TEST_F(CierreCompleto, OnlyAStationThatExchangesQueuesRows) {
    struct Caso {
        const char* nombre;
        QString codigoCliente;
        bool encola;
    };
    const std::vector<Caso> casos = {{"sin código de cliente", QString(), false},
                                     {"código en blanco", QStringLiteral("   "), false},
                                     {"con código de cliente", QStringLiteral("CLI01"), true}};
    QDate fecha(2024, 3, 5);
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        EstacionConIntercambio(db(), caso.codigoCliente);
        db().Ejecutar("DELETE FROM COMUNICACIONES");
        Vender(fecha);
        const long long venta = Contar(db(), "COMUNICACIONES WHERE TABLA = 6");
        ASSERT_EQ(DAO_Productos().GuardarBloqueos({{"201", true}}), 1);
        const long long catalogo = Contar(db(), "COMUNICACIONES WHERE TABLA = 2");
        ASSERT_EQ(DAO_Productos().GuardarBloqueos({{"201", false}}), 1);
        ASSERT_TRUE(CerrarDia(false, {}).ok);
        const long long cierre = Contar(db(), "COMUNICACIONES WHERE TABLA IN (7, 19, 24)");
        if (caso.encola) {
            EXPECT_GT(venta, 0) << "the sale";
            EXPECT_GT(catalogo, 0) << "the catalogue change";
            EXPECT_GT(cierre, 0) << "the closing";
        } else {
            EXPECT_EQ(Contar(db(), "COMUNICACIONES"), 0);
        }
        fecha = fecha.addDays(1);
    }
}

// A year of closings must not pile up in the queue: each closing removes what the exchange
// took, keeping what it did not take yet.
TEST_F(CierreCompleto, TheOutboxKeepsOnlyWhatTheExchangeHasNotTaken) {
    Vender(QDate(2024, 3, 6));
    ASSERT_TRUE(CerrarDia(false, {}).ok);
    DAO_Comunicaciones buzon(db());
    const QList<long long> tomadas = buzon.Pendientes(DAO_Comunicaciones::ServidorCentral(), 100000);
    ASSERT_GT(tomadas.size(), 0) << "the sale and the closing queued their rows";
    ASSERT_EQ(buzon.MarcarEnviadas(tomadas), tomadas.size());
    const long long ultimaTomada = *std::max_element(tomadas.begin(), tomadas.end());
    Vender(QDate(2024, 3, 7));
    ASSERT_TRUE(CerrarDia(false, {}).ok);
    EXPECT_EQ(Contar(db(), "COMUNICACIONES WHERE ID <= ?", {ultimaTomada}), 0) << "what the exchange took is gone";
    EXPECT_GT(Contar(db(), "COMUNICACIONES WHERE ID > ? AND ENVIADO = 0", {ultimaTomada}), 0) << "what it did not take stays";
    EXPECT_EQ(Contar(db(), "COMUNICACIONES WHERE ENVIADO <> 0"), 0);
    EXPECT_EQ(Contar(db(), "COMUNICACIONES_TOMADAS"), 0) << "nor are their taken ids kept";
}

// The exchange takes rows at its own pace, a closing running or not: what it took while the
// closing ran is never offered again, and a later closing's cleanup removes it. On a server it
// takes them in the middle of the closing; a file's exchange waits for the closing's commit.
TEST_F(CierreCompleto, WhatTheExchangeTakesDuringAClosingIsNeverOfferedAgainAndGoesWithTheNextOne) {
    Vender(QDate(2024, 3, 6));
    const QString central = DAO_Comunicaciones::ServidorCentral();
    ASSERT_GT(DAO_Comunicaciones(db()).Pendientes(central, 100000).size(), 0) << "the sale queued its rows";
    std::promise<QList<long long>> tomadasPromesa;
    auto tomadasFuturo = tomadasPromesa.get_future();
    std::thread intercambio;
    CierreDia cierre(db());
    ConectarEscritores(cierre, false);
    cierre.AntesDePaso = [&](const QString& p) {
        if (p != QLatin1String("Costos")) return;
        intercambio = std::thread([&, ruta = db().direccionDb()] {
            try {
                clsConnAdmin c;
                c.direccionDb(ruta);
                if (!c.conectar()) throw std::runtime_error("no se conectó");
                DAO_Comunicaciones buzon(c);
                const QList<long long> ids = buzon.Pendientes(central, 100000);
                buzon.MarcarEnviadas(ids);
                c.desconectar();
                tomadasPromesa.set_value(ids);
            } catch (...) {
                tomadasPromesa.set_exception(std::current_exception());
            }
        });
        if (db().EnServidor())
            EXPECT_EQ(tomadasFuturo.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "it took them mid-closing";
        else
            EXPECT_TRUE(EsperarEstacionEnEspera(db().direccionDb())) << "the file's exchange waits for the closing";
    };
    const ResultadoCierre r = cierre.Ejecutar(false);
    // Joined before any assertion can leave the test: the other connection's work ends within its
    // lock wait once the closing has committed or rolled back.
    if (intercambio.joinable()) intercambio.join();
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    ASSERT_EQ(tomadasFuturo.wait_for(std::chrono::seconds(0)), std::future_status::ready) << "the exchange never ran";
    const QList<long long> tomadas = tomadasFuturo.get();
    ASSERT_GT(tomadas.size(), 0);
    const QList<long long> pendientes = DAO_Comunicaciones(db()).Pendientes(central, 100000);
    for (long long id : tomadas) EXPECT_FALSE(pendientes.contains(id)) << "row " << id << " offered again";

    Vender(QDate(2024, 3, 7));
    ASSERT_TRUE(CerrarDia(false, {}).ok);
    for (long long id : tomadas) EXPECT_EQ(Contar(db(), "COMUNICACIONES WHERE ID = ?", {id}), 0) << "row " << id << " left behind";
}

} // namespace

// The history rows and the documents a closing of a varied day leaves, as they were recorded:
// sales at several hours, areas, categories, taxes, a discount, guests, a sale line whose code
// the closing fills from the item of its name. Any change to how the closing reads the day
// must leave every one of them as it was.
namespace {

class CierreRegistrado : public PruebaDiaNegocio {};

// The history rows (by id) and the documents (clock times masked) of that closing.
const char* const kCierreRegistrado = R"(Ventas Hora|12|0.00|37000.00|0.00|200.0|||
Ventas Hora|13|0.00|51000.00|0.00|200.0|||
Ventas Hora|19|0.00|34000.00|0.00|200.0|||
Ventas Hora|21|0.00|4000.00|0.00|200.0|||
Ventas Mesa|7|0.00|37000.00|0.00|201.0|||
Ventas Mesa|8|0.00|51000.00|0.00|201.0|||
Ventas Mesa|21|0.00|34000.00|0.00|201.0|||
Ventas Mesa|9|0.00|4000.00|0.00|201.0|||
Ventas|Bandeja Paisa|-2.00|50000.00|46296.00|1.0|101|Cocina|Platos
Ventas|Limonada|-3.00|18000.00|15126.00|2.0|201|Bar|Bebidas
Ventas|Arepa|-4.00|16000.00|16000.00|3.0|301|Cocina|Platos
Ventas|Cerveza|-6.00|42000.00|35294.00|4.0|401|Bar|Licores
Venta Diaria|Total Ventas|0.00|126000.00|0.00|5.0|||
Valor recibido ventas|Efectivo|4.00|-126000.00|0.00|6.0|||
Efectivo|Saldo Inicial|0.00|0.00|0.00|9.0|||
Efectivo|Ingresos Efectivo|0.00|126000.00|0.00|10.0|||
Efectivo|Egresos Efectivo|0.00|0.00|0.00|11.0|||
Efectivo|Nuevo Saldo|0.00|126000.00|0.00|12.0|||
Ocupacion|Comensales Hoy|6.00|0.00|0.00|98.0|||
Ventas por Area de Preparacion|Cocina|-6.00|66000.00|0.00|202.0|||
Ventas por Area de Preparacion|Bar|-9.00|60000.00|0.00|202.0|||
Ventas por Categoria|Platos|-6.00|66000.00|0.00|203.0|||
Ventas por Categoria|Bebidas|-3.00|18000.00|0.00|203.0|||
Ventas por Categoria|Licores|-6.00|42000.00|0.00|203.0|||
Impuestos por Area 8|Cocina|2.00|3704.00|46296.00|67.0|||
Impuestos por Area 19|Bar|4.00|9580.00|50420.00|67.0|||
Impuestos por Area 0|Cocina|2.00|0.00|16000.00|67.0|||
Impuesto por Categoria 8|Platos|2.00|3704.00|46296.00|68.0|||
Impuesto por Categoria 19|Bebidas|2.00|2874.00|15126.00|68.0|||
Impuesto por Categoria 0|Platos|2.00|0.00|16000.00|68.0|||
Impuesto por Categoria 19|Licores|2.00|6706.00|35294.00|68.0|||
Clasificacion Ventas|Ventas A La Mesa|4.00|126000.00|112716.00|47.2|||
Impuestos Recibidos|19|4.00|9580.00|50420.00|47.1|||
Impuestos Recibidos|8|2.00|3704.00|46296.00|47.1|||
== 
[Courier 14 CPI 10]
===================================|
Fecha 05/03/2024 Hora hh:mm|
 |
Cajero Día|
 |
            CUADRE DE CAJA|
 |
===================================|
[Courier 14 CPI 14 negrita]
VENTAS|
[Courier 14 CPI 10]
===================================|
ventas Efectivo                 126.000|
===================================|
TOTAL VENTAS                    126.000|
 |
Traslados                             0|
Compras Gastos Efectivo               0|
Compras Gastos Cheque                 0|
Compras Gastos Credito                0|
Descuentos Efectivo                   0|
Descuentos Tarjeta                    0|
Proveedores Efectivo                  0|
Proveedores Cheque                    0|
 |
 |
                         ==============|
SALDO INICIAL                         0|
SALDO ACTUAL                    126.000|
 |
===================================|
Tessmar POS|
Punto de venta y back office|
Restaurantes, bares y salones|
Soporte: su distribuidor Tessmar POS|
===================================|
 |
 |
 |
 |
 |
 |
 |
 |
== fin
== 
[Courier 14 CPI 10]
===================================|
Fecha 05/03/2024 Hora hh:mm|
cajero|
 |
           VENTAS POR LINEA|
 |
DESCRIPCION              CANT   TOTAL|
===================================|
Arepa                      4     16.000|
Bandeja Paisa              2     50.000|
Cerveza                    6     42.000|
Limonada                   3     18.000|
 |
 |
                    ===================|
         TOTAL VENTA BRUTA     126.000|
                    ===================|
 |
 |
===================================|
Tessmar POS|
Punto de venta y back office|
Restaurantes, bares y salones|
Soporte: su distribuidor Tessmar POS|
===================================|
 |
 |
 |
 |
 |
 |
 |
 |
== fin
== 
[Courier 14 CPI 10]
===================================|
Fecha 05/03/2024 Hora hh:mm|
Cajero Día|
 |
         RELACION DE FACTURAS|
Fecha consulta 2024/03/05|
 |
 |
===================================|
FACT. Nro                       TOTAL|
===================================|
1                                37.000|
2                                51.000|
3                                34.000|
4                                 4.000|
 |
===================================|
TOTAL                           126.000|
===================================|
 |
DESCUENTOS|
===================================|
FACT. Nro                     DESCUENTO|
===================================|
 |
===================================|
TOTAL DESCUENTOS                      0|
===================================|
 |
===================================|
Tessmar POS|
Punto de venta y back office|
Restaurantes, bares y salones|
Soporte: su distribuidor Tessmar POS|
===================================|
 |
 |
 |
 |
 |
 |
 |
 |
== fin
== 
[Courier 14 CPI 10]
===================================|
Fecha 05/03/2024 Hora hh:mm|
cajero|
 |
          VENTAS POR CONSUMO|
 |
DESCRIPCION                      CANT|
===================================|
 |
 |
===================================|
Tessmar POS|
Punto de venta y back office|
Restaurantes, bares y salones|
Soporte: su distribuidor Tessmar POS|
===================================|
 |
 |
 |
 |
 |
 |
 |
 |
== fin
)";

// Clock times of the run are not part of what is compared.
QString SinHoras(QString t) {
    static const QRegularExpression hora(QStringLiteral("\\b\\d{1,2}:\\d\\d(:\\d\\d)?( ?[ap]\\.? ?m\\.?)?"),
                                         QRegularExpression::CaseInsensitiveOption);
    return t.replace(hora, QStringLiteral("hh:mm"));
}

// The outbox after the closing of that day: the sales' copies, then the closing's own rows
// (stock movements, cost snapshot, balances, the day's archive, the results history).
const char* const kBuzonRegistrado = R"(2|6|CLI01|000000000000000|A|0|2|7|101|Bandeja Paisa|-1|25000|2024-03-05|hh:mm|Cajero Día|cajero|Pendiente|Ventas||0|760|0|X|Y|0|0|Cocina|O||0|| |X|23148|8|1852|0||0
2|6|CLI01|000000000000000|A|0|3|7|201|Limonada|-2|12000|2024-03-05|hh:mm|Cajero Día|cajero|Pendiente|Ventas||0|760|0|X|Y|0|0|Bar|O||0|| |X|10084|19|1916|0||0
2|6|CLI01|000000000000000|A|0|2|7|101|Bandeja Paisa|-1|25000|2024-03-05|hh:mm|Cajero Día|cajero|Cancelado|Ventas|Efectivo|1|760|0|X|Y|0|0|Cocina|O||0|| |X|23148|8|1852|0||0
2|6|CLI01|000000000000000|A|0|3|7|201|Limonada|-2|12000|2024-03-05|hh:mm|Cajero Día|cajero|Cancelado|Ventas|Efectivo|1|760|0|X|Y|0|0|Bar|O||0|| |X|10084|19|1916|0||0
2|6|CLI01|000000000000000|A|0|4|7||Valor recibido ventas|0|-37000|2024-03-05|hh:mm|Cajero Día|cajero|Cancelado|Caja Recibido|Efectivo|1|12|0|X|Y|0|0||O|Efectivo|0|37000|||0||0|||0
2|6|CLI01|000000000000000|A|0|5|8|301|Arepa|-3|12000|2024-03-05|hh:mm|Cajero Día|cajero|Pendiente|Ventas||0|790|0|X|Y|0|0|Cocina|O||0|| |X|12000|0|0|0||0
2|6|CLI01|000000000000000|A|0|6|8|401|Cerveza|-2|14000|2024-03-05|hh:mm|Cajero Día|cajero|Pendiente|Ventas||0|790|0|X|Y|0|0|Bar|O||0|| |X|11765|19|2235|0||0
2|6|CLI01|000000000000000|A|0|7|8|101|Bandeja Paisa|-1|25000|2024-03-05|hh:mm|Cajero Día|cajero|Pendiente|Ventas||0|790|0|X|Y|0|0|Cocina|O||2500|| |X|23148|8|1852|0||0
2|6|CLI01|000000000000000|A|0|5|8|301|Arepa|-3|12000|2024-03-05|hh:mm|Cajero Día|cajero|Cancelado|Ventas|Efectivo|2|790|0|X|Y|0|0|Cocina|O||0|| |X|12000|0|0|0||0
2|6|CLI01|000000000000000|A|0|6|8|401|Cerveza|-2|14000|2024-03-05|hh:mm|Cajero Día|cajero|Cancelado|Ventas|Efectivo|2|790|0|X|Y|0|0|Bar|O||0|| |X|11765|19|2235|0||0
2|6|CLI01|000000000000000|A|0|7|8|101|Bandeja Paisa|-1|25000|2024-03-05|hh:mm|Cajero Día|cajero|Cancelado|Ventas|Efectivo|2|790|0|X|Y|0|0|Cocina|O||2500|| |X|23148|8|1852|0||0
2|6|CLI01|000000000000000|A|0|8|8||Valor recibido ventas|0|-51000|2024-03-05|hh:mm|Cajero Día|cajero|Cancelado|Caja Recibido|Efectivo|2|12|0|X|Y|0|0||O|Efectivo|0|51000|||0||0|||0
2|6|CLI01|000000000000000|A|0|9|21|201|Limonada|-1|6000|2024-03-05|hh:mm|Cajero Día|cajero|Pendiente|Ventas||0|1145|0|X|Y|0|0|Bar|O||0|| |X|5042|19|958|0||0
2|6|CLI01|000000000000000|A|0|10|21|401|Cerveza|-4|28000|2024-03-05|hh:mm|Cajero Día|cajero|Pendiente|Ventas||0|1145|0|X|Y|0|0|Bar|O||0|| |X|23529|19|4471|0||0
2|6|CLI01|000000000000000|A|0|9|21|201|Limonada|-1|6000|2024-03-05|hh:mm|Cajero Día|cajero|Cancelado|Ventas|Efectivo|3|1145|0|X|Y|0|0|Bar|O||0|| |X|5042|19|958|0||0
2|6|CLI01|000000000000000|A|0|10|21|401|Cerveza|-4|28000|2024-03-05|hh:mm|Cajero Día|cajero|Cancelado|Ventas|Efectivo|3|1145|0|X|Y|0|0|Bar|O||0|| |X|23529|19|4471|0||0
2|6|CLI01|000000000000000|A|0|11|21||Valor recibido ventas|0|-34000|2024-03-05|hh:mm|Cajero Día|cajero|Cancelado|Caja Recibido|Efectivo|3|12|0|X|Y|0|0||O|Efectivo|0|34000|||0||0|||0
2|6|CLI01|000000000000000|A|0|12|9|301|Arepa|-1|4000|2024-03-05|hh:mm|Cajero Día|cajero|Pendiente|Ventas||0|1290|0|X|Y|0|0|Cocina|O||0|| |X|4000|0|0|0||0
2|6|CLI01|000000000000000|A|0|12|9|301|Arepa|-1|4000|2024-03-05|hh:mm|Cajero Día|cajero|Cancelado|Ventas|Efectivo|4|1290|0|X|Y|0|0|Cocina|O||0|| |X|4000|0|0|0||0
2|6|CLI01|000000000000000|A|0|13|9||Valor recibido ventas|0|-4000|2024-03-05|hh:mm|Cajero Día|cajero|Cancelado|Caja Recibido|Efectivo|4|12|0|X|Y|0|0||O|Efectivo|0|4000|||0||0|||0
2|6|CLI01|000000000000000|A|0|1|||Registro de Control|1|126000|2024-03-06|||||||5|5|0|||0|0||||||||0||0|||1
2|8|CLI01|000000000000000|A|0|1|301|Arepa|Producto Vendido|3|hh:mm|2024-03-05|-4|Producto Vendido 05/03/2024||Unidad||0|0||0|0|
2|17|CLI01|000000000000000|A|0|1|2024-03-05|10000001|Harina|KILO|0|0|0
2|17|CLI01|000000000000000|A|0|2|2024-03-05|10000002|Pan D'Luigi|UNIDAD|411.48144773999996|411.48144773999996|0
2|19|CLI01|000000000000000|A|0|10000001|Harina|KILO|-2.3|10.125|7.825|2024-03-01
2|19|CLI01|000000000000000|A|0|10000002|Pan D'Luigi|UNIDAD|0|0|0|
2|24|CLI01|000000000000000|A|0|1|7|Bandeja Paisa|-1|25000|2024-03-05|hh:mm|Cajero Día|Efectivo|Cancelado|1|Ventas|0|760||0|4|101|23148|0|0|8|1852|0|||||
2|24|CLI01|000000000000000|A|0|2|7|Limonada|-2|12000|2024-03-05|hh:mm|Cajero Día|Efectivo|Cancelado|1|Ventas|0|760||0||201|10084|0|0|19|1916|0|||||
2|24|CLI01|000000000000000|A|0|3|7|Valor recibido ventas|0|-37000|2024-03-05|hh:mm|Cajero Día|Efectivo|Cancelado|1|Caja Recibido|0|12|Efectivo|0|37000||0|0|0||0||||||
2|24|CLI01|000000000000000|A|0|4|8|Arepa|-3|12000|2024-03-05|hh:mm|Cajero Día|Efectivo|Cancelado|2|Ventas|0|790||0||301|12000|0|0|0|0|0|||||
2|24|CLI01|000000000000000|A|0|5|8|Cerveza|-2|14000|2024-03-05|hh:mm|Cajero Día|Efectivo|Cancelado|2|Ventas|0|790||0||401|11765|0|0|19|2235|0|||||
2|24|CLI01|000000000000000|A|0|6|8|Bandeja Paisa|-1|25000|2024-03-05|hh:mm|Cajero Día|Efectivo|Cancelado|2|Ventas|0|790||2500||101|23148|0|0|8|1852|0|||||
2|24|CLI01|000000000000000|A|0|7|8|Valor recibido ventas|0|-51000|2024-03-05|hh:mm|Cajero Día|Efectivo|Cancelado|2|Caja Recibido|0|12|Efectivo|0|51000||0|0|0||0||||||
2|24|CLI01|000000000000000|A|0|8|21|Limonada|-1|6000|2024-03-05|hh:mm|Cajero Día|Efectivo|Cancelado|3|Ventas|0|1145||0|2|201|5042|0|0|19|958|0|||||
2|24|CLI01|000000000000000|A|0|9|21|Cerveza|-4|28000|2024-03-05|hh:mm|Cajero Día|Efectivo|Cancelado|3|Ventas|0|1145||0||401|23529|0|0|19|4471|0|||||
2|24|CLI01|000000000000000|A|0|10|21|Valor recibido ventas|0|-34000|2024-03-05|hh:mm|Cajero Día|Efectivo|Cancelado|3|Caja Recibido|0|12|Efectivo|0|34000||0|0|0||0||||||
2|24|CLI01|000000000000000|A|0|11|9|Arepa|-1|4000|2024-03-05|hh:mm|Cajero Día|Efectivo|Cancelado|4|Ventas|0|1290||0||301|4000|0|0|0|0|0|||||
2|24|CLI01|000000000000000|A|0|12|9|Valor recibido ventas|0|-4000|2024-03-05|hh:mm|Cajero Día|Efectivo|Cancelado|4|Caja Recibido|0|12|Efectivo|0|4000||0|0|0||0||||||
2|7|CLI01|000000000000000|A|0|9|Ventas|Bandeja Paisa|-2|50000|hh:mm|05/03/2024|1|0|46296|101||0|0|Platos|Cocina
2|7|CLI01|000000000000000|A|0|10|Ventas|Limonada|-3|18000|hh:mm|05/03/2024|2|0|15126|201||0|0|Bebidas|Bar
2|7|CLI01|000000000000000|A|0|11|Ventas|Arepa|-4|16000|hh:mm|05/03/2024|3|0|16000|301||0|0|Platos|Cocina
2|7|CLI01|000000000000000|A|0|12|Ventas|Cerveza|-6|42000|hh:mm|05/03/2024|4|0|35294|401||0|0|Licores|Bar
2|7|CLI01|000000000000000|A|0|13|Venta Diaria|Total Ventas|0|126000|hh:mm|05/03/2024|5|0|0|||0|0||
2|7|CLI01|000000000000000|A|0|14|Valor recibido ventas|Efectivo|4|-126000|hh:mm|05/03/2024|6|0|0|||0|0||
2|7|CLI01|000000000000000|A|0|15|Efectivo|Saldo Inicial|0|0|hh:mm|05/03/2024|9|0|0|||0|0||
2|7|CLI01|000000000000000|A|0|16|Efectivo|Ingresos Efectivo|0|126000|hh:mm|05/03/2024|10|0|0|||0|0||
2|7|CLI01|000000000000000|A|0|17|Efectivo|Egresos Efectivo|0|0|hh:mm|05/03/2024|11|0|0|||0|0||
2|7|CLI01|000000000000000|A|0|18|Efectivo|Nuevo Saldo|0|126000|hh:mm|05/03/2024|12|0|0|||0|0||
2|7|CLI01|000000000000000|A|0|33|Impuestos Recibidos|19|4|9580|hh:mm|05/03/2024|47.1|0|50420|||0|0||
2|7|CLI01|000000000000000|A|0|34|Impuestos Recibidos|8|2|3704|hh:mm|05/03/2024|47.1|0|46296|||0|0||
2|7|CLI01|000000000000000|A|0|32|Clasificacion Ventas|Ventas A La Mesa|4|126000|hh:mm|05/03/2024|47.2|0|112716|||0|0||
2|7|CLI01|000000000000000|A|0|25|Impuestos por Area 8|Cocina|2|3704||05/03/2024|67|0|46296|||0|0||
2|7|CLI01|000000000000000|A|0|26|Impuestos por Area 19|Bar|4|9580||05/03/2024|67|0|50420|||0|0||
2|7|CLI01|000000000000000|A|0|27|Impuestos por Area 0|Cocina|2|0||05/03/2024|67|0|16000|||0|0||
2|7|CLI01|000000000000000|A|0|28|Impuesto por Categoria 8|Platos|2|3704||05/03/2024|68|0|46296|||0|0||
2|7|CLI01|000000000000000|A|0|29|Impuesto por Categoria 19|Bebidas|2|2874||05/03/2024|68|0|15126|||0|0||
2|7|CLI01|000000000000000|A|0|30|Impuesto por Categoria 0|Platos|2|0||05/03/2024|68|0|16000|||0|0||
2|7|CLI01|000000000000000|A|0|31|Impuesto por Categoria 19|Licores|2|6706||05/03/2024|68|0|35294|||0|0||
2|7|CLI01|000000000000000|A|0|19|Ocupacion|Comensales Hoy|6|0|hh:mm|05/03/2024|98|0|0|||0|0||
2|7|CLI01|000000000000000|A|0|1|Ventas Hora|12|0|37000||05/03/2024|200|0|0|||0|0||
2|7|CLI01|000000000000000|A|0|2|Ventas Hora|13|0|51000||05/03/2024|200|0|0|||0|0||
2|7|CLI01|000000000000000|A|0|3|Ventas Hora|19|0|34000||05/03/2024|200|0|0|||0|0||
2|7|CLI01|000000000000000|A|0|4|Ventas Hora|21|0|4000||05/03/2024|200|0|0|||0|0||
2|7|CLI01|000000000000000|A|0|5|Ventas Mesa|7|0|37000||05/03/2024|201|0|0|||0|0||
2|7|CLI01|000000000000000|A|0|6|Ventas Mesa|8|0|51000||05/03/2024|201|0|0|||0|0||
2|7|CLI01|000000000000000|A|0|7|Ventas Mesa|21|0|34000||05/03/2024|201|0|0|||0|0||
2|7|CLI01|000000000000000|A|0|8|Ventas Mesa|9|0|4000||05/03/2024|201|0|0|||0|0||
2|7|CLI01|000000000000000|A|0|20|Ventas por Area de Preparacion|Cocina|-6|66000||05/03/2024|202|0|0|||0|0||
2|7|CLI01|000000000000000|A|0|21|Ventas por Area de Preparacion|Bar|-9|60000||05/03/2024|202|0|0|||0|0||
2|7|CLI01|000000000000000|A|0|22|Ventas por Categoria|Platos|-6|66000||05/03/2024|203|0|0|||0|0||
2|7|CLI01|000000000000000|A|0|23|Ventas por Categoria|Bebidas|-3|18000||05/03/2024|203|0|0|||0|0||
2|7|CLI01|000000000000000|A|0|24|Ventas por Categoria|Licores|-6|42000||05/03/2024|203|0|0|||0|0||)";

// Every outbox row as the synchroniser reads it, in queue order: the fixed columns, then the
// CAMPO texts up to the last one set.
QStringList FilasBuzon(clsConnAdmin& c) {
    QStringList filas;
    for (auto rs = c.Query("SELECT * FROM COMUNICACIONES ORDER BY ID"); !rs.Eof(); rs.MoveNext()) {
        QStringList f;
        for (const char* col : {"SERVICIO", "TABLA", "ORIGEN", "DESTINO", "FUNCION", "ENVIADO"})
            f << (rs.EsNulo(col) ? QStringLiteral("<nulo>") : rs.Texto(col));
        int ultimo = 0;
        for (int i = 1; i <= DAO_Comunicaciones::kCampos; ++i)
            if (!rs.EsNulo(QStringLiteral("CAMPO%1").arg(i))) ultimo = i;
        for (int i = 1; i <= ultimo; ++i) f << rs.Texto(QStringLiteral("CAMPO%1").arg(i));
        filas << SinHoras(f.join(u'|'));
    }
    return filas;
}

TEST_F(CierreRegistrado, TheRowsAndDocumentsOfAVariedDayAreAsRecorded) {
    EstacionConIntercambio(db());
    auto& s2 = SegundaConfiguracion();
    s2.ImprimirCuadreCaja = s2.ImprimirRelacionFacturas = s2.ImprimirVentasLinea = s2.ImprimirVentaAcompanamientos = true;
    dia().Producto("101", "Bandeja Paisa", 25000, "Platos", "Cocina", 8)
        .Producto("201", "Limonada", 6000, "Bebidas", "Bar", 19)
        .Producto("301", "Arepa", 4000, "Platos", "Cocina")
        .Producto("401", "Cerveza", 7000, "Licores", "Bar", 19);
    dia().Pedido("7", {{"101", 1}, {"201", 2}}, "12:40:00");
    ASSERT_GT(dia().PagarEfectivo("7"), 0);
    dia().Pedido("8", {{"301", 3}, {"401", 2}, {"101", 1}}, "13:10:00", {{"101", 2500}});
    ASSERT_GT(dia().PagarEfectivo("8"), 0);
    dia().Pedido("21", {{"201", 1}, {"401", 4}}, "19:05:00");
    ASSERT_GT(dia().PagarEfectivo("21"), 0);
    dia().Pedido("9", {{"301", 1}}, "21:30:00");
    ASSERT_GT(dia().PagarEfectivo("9"), 0);
    // Guests of a table, and sale lines that lost their code: the closing finds it by the name.
    db().Ejecutar("UPDATE Comandas SET DETALLE2 = '4' WHERE IDMESA = '7' AND CODIGOAB = '101'");
    db().Ejecutar("UPDATE Comandas SET DETALLE2 = '2' WHERE IDMESA = '21' AND CODIGOAB = '201'");
    db().Ejecutar("UPDATE Comandas SET CODIGOAB = '' WHERE CODIGOAB = '301'");
    db().Ejecutar("INSERT INTO INSUMOS (CODIGO, NOMBRE, INVENTARIO, CATEGORIA, CANTIDAD) VALUES ('301', 'Arepa', 0, 'Insumo', 1)");
    // Items whose cost snapshot and balance the closing queues: a stored cost and a recipe that
    // give reals of many digits, a count and a movement since it.
    db().Ejecutar("INSERT INTO INSUMOS (CODIGO, NOMBRE, INVENTARIO, CATEGORIA, CANTIDAD, MEDIDA, COSTO, UINVC, UINVF) VALUES "
                  "('10000001', 'Harina', 1, 'Insumo', 1, 'KILO', 1234.5678, 10.125, '2024-03-01'), "
                  "('10000002', 'Pan D''Luigi', 0, 'Plato', 1, 'UNIDAD', 0, NULL, NULL)");
    db().Ejecutar("INSERT INTO RZS (IDPRODUCTO, PRODUCTO, IDINSUMO, INSUMO, MEDIDA, CANTIDAD, TIPO) VALUES "
                  "('10000002', 'Pan D''Luigi', '10000001', 'Harina', 'KILO', 0.3333, 'FIJO')");
    db().Ejecutar("INSERT INTO MOVINV (ID, CODIGO, NOMBRE, CONCEPTO, FECHA, CANTIDAD) VALUES "
                  "(3, '10000001', 'Harina', 'De Baja', '2024-03-04', -2.3)");

    CierreDia cierre(db());
    ConectarEscritores(cierre, false);
    const ResultadoCierre r = cierre.Ejecutar(false);
    ASSERT_TRUE(r.ok) << r.error.toStdString();

    QStringList filas;
    for (auto rs = db().Query("SELECT CONCEPTO, NOMBREPRODUCTO, CANTIDAD, VALOR, SUBTOTAL, ITEM, CODIGO, AREA, CATEGORIA FROM Rvent "
                              "ORDER BY ID");
         !rs.Eof(); rs.MoveNext())
        filas << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                     .arg(rs.Texto("CONCEPTO"), rs.Texto("NOMBREPRODUCTO"), QString::number(rs.Real("CANTIDAD"), 'f', 2),
                          QString::number(rs.Real("VALOR"), 'f', 2), QString::number(rs.Real("SUBTOTAL"), 'f', 2),
                          QString::number(rs.Real("ITEM"), 'f', 1), rs.Texto("CODIGO").trimmed(), rs.Texto("AREA"), rs.Texto("CATEGORIA"));
    QString documentos;
    for (const auto& d : r.documentos) documentos += SinHoras(TextoDocumento(d.impresora, d.documento));
    const QStringList todo = (filas.join(u'\n') + QStringLiteral("\n") + documentos).split(u'\n');
    const QStringList registrado = QString::fromUtf8(kCierreRegistrado).split(u'\n');
    ASSERT_EQ(todo.size(), registrado.size()) << todo.join(u'\n').toStdString();
    for (qsizetype i = 0; i < todo.size(); ++i) EXPECT_EQ(todo[i], registrado[i]) << "line " << i + 1;
    // The outbox rows are what the synchroniser reads, byte for byte.
    const QStringList buzon = FilasBuzon(db());
    const QStringList buzonRegistrado = QString::fromUtf8(kBuzonRegistrado).split(u'\n');
    ASSERT_EQ(buzon.size(), buzonRegistrado.size()) << buzon.join(u'\n').toStdString();
    for (qsizetype i = 0; i < buzon.size(); ++i) EXPECT_EQ(buzon[i], buzonRegistrado[i]) << "outbox row " << i + 1;
}

} // namespace
