// Counter, delivery and waiting-list accounts, line notes, delivery details and customers.
#include "platform/ErrorBD.h"
#include "base/ErrorAviso.h"
#include "PruebaComandas.h"
#include "fixtures/EstacionesALaVez.h"
#include "fixtures/MotorAnotador.h"
#include "base/Esquema.h"
#include "orders/EsquemaOrders.h"
#include "platform/MotorPostgres.h"

#include <QSet>

#include <algorithm>
#include <chrono>
#include <deque>
#include <future>
#include <mutex>
#include <set>

class Cuentas : public PruebaDiaNegocio {
protected:
    void SetUp() override {
        PruebaDiaNegocio::SetUp();
        dia().Producto(QStringLiteral("1"), QStringLiteral("Empanada"), 2500);
    }
    DAO_Comandas D() { return DAO_Comandas(db()); }
    // The next counter number and what handing it out read on the server: a transaction's index
    // reads, the index entries and rows they went through and the rows of its whole-table reads,
    // of the lines and of the reservations.
    std::pair<int, long long> SiguienteYLecturas() {
        auto tx = db().Transaccion();
        const auto leidas = [&] {
            return db()
                .Query(QStringLiteral("SELECT (SELECT COALESCE(SUM(idx_scan + idx_tup_fetch + seq_tup_read), 0) "
                                      "FROM pg_stat_xact_user_tables WHERE relname IN ('comandas', 'cuentasreservadas')) + "
                                      "(SELECT COALESCE(SUM(pg_stat_get_xact_tuples_returned(indexrelid)), 0) FROM pg_index "
                                      "WHERE indrelid IN (to_regclass('comandas'), to_regclass('cuentasreservadas'))) AS n"))
                .Entero(QStringLiteral("n"));
        };
        const long long antes = leidas();
        const int n = D().getMesaMostradorSiguiente();
        const long long despues = leidas();
        return std::make_pair(n, despues - antes);
    }
    // This station's sale holds number 1002 in its open unit: another station (a connection of
    // its own) passes over it to 1003 without waiting for that sale (within a deadline).
    void OtraEstacionPasaDeLargo() {
        if (!db().EnServidor()) GTEST_SKIP() << "one writer at a time on the embedded engine";
        std::optional<plataforma::Transaccion> venta(std::in_place, db().motor());
        ASSERT_EQ(D().getMesaMostradorSiguiente(), 1002);
        auto otra = std::async(std::launch::async, [r = ruta()] {
            clsConnAdmin c;
            c.direccionDb(r);
            if (!c.conectar()) return -1;
            const int n = DAO_Comandas(c).getMesaMostradorSiguiente();
            c.desconectar();
            return n;
        });
        const bool aTiempo = otra.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
        venta.reset();
        EXPECT_TRUE(aTiempo) << "the other station waited for this one's sale";
        EXPECT_EQ(otra.get(), 1003);
    }
    // Every counter number handed out in order, in one transaction.
    void RepartirTodos() {
        auto tx = db().Transaccion();
        for (int k = 1002; k <= 1999; ++k) ASSERT_EQ(D().getMesaMostradorSiguiente(), k);
        tx.confirmar();
    }
};

TEST_F(Cuentas, NextCounterAndDeliveryNumbers) {
    EXPECT_EQ(D().getMesaMostradorSiguiente(), 1002);
    EXPECT_EQ(D().getMesaDomicilioSiguiente(), 2001);
    dia().Pedido(QStringLiteral("1005"), {{QStringLiteral("1"), 1}}).Pedido(QStringLiteral("1007"), {{QStringLiteral("1"), 1}});
    ASSERT_GT(dia().PagarEfectivo(QStringLiteral("1007")), 0);
    EXPECT_EQ(D().getMesaMostradorSiguiente(), 1008) << "a paid account of the day counts";
    EXPECT_EQ(D().MesaMostradorSiguiente(), 1009) << "a number handed out is not handed out again";
    EXPECT_EQ(D().getMesaDomicilioSiguiente(), 2002);
}

// Two stations opening counter accounts before either stores a line used to share a number.
TEST_F(Cuentas, TwoStationsNeverGetTheSameAccountNumber) {
    clsConnAdmin otra;
    otra.direccionDb(ruta());
    ASSERT_TRUE(otra.conectar());
    DAO_Comandas a(db()), b(otra);
    QList<int> mostrador, domicilio;
    for (int i = 0; i < 20; ++i) {
        mostrador << a.getMesaMostradorSiguiente() << b.getMesaMostradorSiguiente();
        domicilio << a.getMesaDomicilioSiguiente() << b.getMesaDomicilioSiguiente();
    }
    otra.desconectar();
    EXPECT_EQ(QSet<int>(mostrador.begin(), mostrador.end()).size(), 40);
    EXPECT_EQ(QSet<int>(domicilio.begin(), domicilio.end()).size(), 40);
    EXPECT_EQ(*std::max_element(mostrador.begin(), mostrador.end()), 1041);
}

// Stations handing out numbers at the same moment, each in a sale's unit that writes the
// account's first line: a number reserved by a station whose unit is still open is waited for,
// never taken twice, and none is skipped.
TEST_F(Cuentas, StationsHandingOutAtOnceNeverShareNorSkipANumber) {
    constexpr int kEstaciones = 3, kCuentas = 40;
    std::mutex m;
    QList<int> numeros;
    const QStringList errores = EnEstacionesALaVez(ruta(), kEstaciones, [&](clsConnAdmin& c) {
        for (int i = 0; i < kCuentas; ++i) {
            auto tx = c.Transaccion();
            const int n = DAO_Comandas(c).getMesaMostradorSiguiente();
            c.Ejecutar(QStringLiteral("INSERT INTO Comandas (IDMESA, NOMBREPRODUCTO, ESTADO, CONCEPTO) "
                                      "VALUES (?, 'Empanada', 'Pendiente', 'Ventas')"),
                       QString::number(n));
            tx.confirmar();
            const std::lock_guard<std::mutex> l(m);
            numeros << n;
        }
    });
    ASSERT_TRUE(errores.isEmpty()) << errores.join(u'\n').toStdString();
    std::sort(numeros.begin(), numeros.end());
    QList<int> esperados;
    for (int k = 0; k < kEstaciones * kCuentas; ++k) esperados << 1002 + k;
    EXPECT_EQ(numeros, esperados);
}

// Inside a sale's unit on a server the next number is found and reserved in one round trip.
TEST_F(Cuentas, TheNextCounterNumberCostsOneRoundTripInsideASale) {
    auto* servidor = dynamic_cast<plataforma::MotorPostgres*>(&db().motor());
    if (!servidor) GTEST_SKIP() << "round trips are a server's cost";
    dia().Pedido(QStringLiteral("1005"), {{QStringLiteral("1"), 1}});
    // The first hand-out of a connection also learns the tables' keys, once.
    EXPECT_EQ(D().getMesaMostradorSiguiente(), 1006);
    auto tx = db().Transaccion();
    const long long antes = servidor->idasAlServidor();
    EXPECT_EQ(D().getMesaMostradorSiguiente(), 1007);
    EXPECT_LE(servidor->idasAlServidor() - antes, 1);
    tx.confirmar();
    EXPECT_EQ(D().getMesaMostradorSiguiente(), 1008);
}

// Inside a sale's unit on a server the lines of an order go in one round trip: the number the
// account already has is read by the insert itself.
TEST_F(Cuentas, AnOrdersLinesCostOneRoundTripInsideASale) {
    auto* servidor = dynamic_cast<plataforma::MotorPostgres*>(&db().motor());
    if (!servidor) GTEST_SKIP() << "round trips are a server's cost";
    dia().Pedido(QStringLiteral("1005"), {{QStringLiteral("1"), 1}});
    db().Ejecutar(QStringLiteral("UPDATE Comandas SET IDFACTURA = 75 WHERE IDMESA = '1005'"));
    for (const QString& mesa : {QStringLiteral("1006"), QStringLiteral("1005")}) {
        SCOPED_TRACE(mesa.toStdString());
        clsComandas l;
        l.CodigoAB = QStringLiteral("1");
        l.NombreProducto = QStringLiteral("Empanada");
        l.cantidad = -2;
        l.valor = 5000;
        std::vector<clsAcompanamientos> ninguno;
        auto tx = db().Transaccion();
        const long long antes = servidor->idasAlServidor();
        ASSERT_EQ(D().setCuentaMesa({l, l}, mesa, ninguno).size(), 2u);
        EXPECT_LE(servidor->idasAlServidor() - antes, 1);
        tx.confirmar();
    }
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE IDMESA = '1005' AND IDFACTURA = 75")), 3);
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE IDMESA = '1006' AND IDFACTURA = 0")), 2);
}

// At the end of the range the lowest number nobody used today comes back; none left is an error.
TEST_F(Cuentas, EndOfTheCounterRangeWrapsToAFreeNumber) {
    dia().Pedido(QStringLiteral("1999"), {{QStringLiteral("1"), 1}}).Pedido(QStringLiteral("1002"), {{QStringLiteral("1"), 1}});
    EXPECT_EQ(D().getMesaMostradorSiguiente(), 1003);
    for (int k = 1004; k <= 1998; ++k) db().Ejecutar(QStringLiteral("INSERT INTO CuentasReservadas (IDMESA) VALUES (?)"), QString::number(k));
    EXPECT_THROW(D().getMesaMostradorSiguiente(), ErrorAviso) << "a refusal worded for the cashier";
}

// A counter sells all day: once every number was handed out, the numbers of settled accounts
// serve again, never one whose account is open or was handed out with nothing written yet.
TEST_F(Cuentas, TheCounterSellsFiveThousandAccountsInADay) {
    std::deque<int> abiertas;
    std::set<int> enPantalla, retenidas;
    const auto linea = [&](int n, const QString& estado) {
        db().Ejecutar(QStringLiteral("INSERT INTO Comandas (IDMESA, NOMBREPRODUCTO, ESTADO, CONCEPTO, VALOR, CANTIDAD) "
                                     "VALUES (?, 'Empanada', ?, 'Ventas', 2500, -1)"),
                      QString::number(n), estado);
    };
    // What is read here is which numbers are handed out, not how durably: the file's engine
    // skips the disk flush of each of the 5,000 commits.
    if (!db().EnServidor()) db().Ejecutar(QStringLiteral("PRAGMA synchronous=OFF"));
    // The morning: every number handed out, and each account paid.
    ASSERT_NO_FATAL_FAILURE(RepartirTodos());
    db().Ejecutar(QStringLiteral("INSERT INTO Comandas (IDMESA, NOMBREPRODUCTO, ESTADO, CONCEPTO, VALOR, CANTIDAD) "
                                 "SELECT IDMESA, 'Empanada', 'Cancelado', 'Ventas', 2500, -1 FROM CuentasReservadas"));
    for (int venta = 1999 - 1002 + 2; venta <= 5000; ++venta) {
        // A counter sale takes its number and writes its lines in one transaction.
        auto tx = db().Transaccion();
        int n = 0;
        ASSERT_NO_THROW(n = D().getMesaMostradorSiguiente()) << "sale " << venta;
        ASSERT_GE(n, 1002);
        ASSERT_LE(n, 1999);
        ASSERT_EQ(std::count(abiertas.begin(), abiertas.end(), n), 0) << "sale " << venta << " took open account " << n;
        ASSERT_EQ(enPantalla.count(n), 0u) << "sale " << venta << " took " << n << ", handed out with nothing written";
        if (venta % 250 == 0) {
            enPantalla.insert(n);  // opened on a screen and left there
        } else if (venta % 3 == 0) {
            linea(n, QStringLiteral("Pendiente"));  // held for a while
            abiertas.push_back(n);
        } else {
            linea(n, QStringLiteral("Cancelado"));  // sold and paid at once
        }
        tx.confirmar();
        if (abiertas.size() > 40) {
            db().Ejecutar(QStringLiteral("UPDATE Comandas SET ESTADO = 'Cancelado' WHERE IDMESA = ?"), QString::number(abiertas.front()));
            abiertas.pop_front();
        }
    }
}

// Past the range, a station that found every number handed out goes straight to the settled
// numbers at its next hand-outs: it neither tries for a new number nor counts the handed out
// again. A day emptied meanwhile by another station's closing still gets its first number.
TEST_F(Cuentas, PastTheRangeTheNextHandOutsGoStraightToTheSettledNumbers) {
    ASSERT_NO_FATAL_FAILURE(RepartirTodos());
    db().Ejecutar(QStringLiteral("INSERT INTO Comandas (IDMESA, NOMBREPRODUCTO, ESTADO, CONCEPTO, VALOR, CANTIDAD) "
                                 "SELECT IDMESA, 'Empanada', 'Cancelado', 'Ventas', 2500, -1 FROM CuentasReservadas"));
    auto motor = std::make_shared<MotorAnotador>(AbrirMotor(ruta(), false));
    clsConnAdmin estacion(motor, ruta());
    const auto pedirNumero = [&] {
        motor->sentencias.clear();
        return DAO_Comandas(estacion).getMesaMostradorSiguiente();
    };
    // The walks of a new number; the server's take of a settled one walks only the odd names.
    const auto buscaNuevo = [&] {
        QStringList pasos = motor->queEmpiezan(QStringLiteral("WITH RECURSIVE"));
        pasos.removeIf([](const QString& s) { return s.contains(QLatin1String("FOR UPDATE SKIP LOCKED")); });
        return !pasos.isEmpty() ||
               !motor->queEmpiezan(QStringLiteral("SELECT CASE WHEN (SELECT R.IDMESA")).isEmpty() ||
               !motor->queEmpiezan(QStringLiteral("SELECT COUNT(*)")).isEmpty();
    };
    EXPECT_EQ(pedirNumero(), 1002) << "the first settled number";
    EXPECT_TRUE(buscaNuevo()) << "the first hand-out past the range looks for a new number";
    const qsizetype primera = motor->sentencias.size();
    for (int k = 1003; k <= 1005; ++k) {
        db().Ejecutar(QStringLiteral("INSERT INTO Comandas (IDMESA, NOMBREPRODUCTO, ESTADO, CONCEPTO) VALUES (?, 'Empanada', 'Cancelado', "
                                     "'Ventas')"),
                      QString::number(k - 1));
        EXPECT_EQ(pedirNumero(), k);
        EXPECT_FALSE(buscaNuevo()) << motor->sentencias.join(u'\n').toStdString();
        EXPECT_LT(motor->sentencias.size(), primera);
        // A server takes the settled number in one statement, without a round trip for each step.
        if (db().EnServidor()) {
            EXPECT_TRUE(motor->queEmpiezan(QStringLiteral("DELETE")).isEmpty() &&
                        motor->queEmpiezan(QStringLiteral("SELECT IDMESA FROM Comandas")).isEmpty())
                << motor->sentencias.join(u'\n').toStdString();
        }
    }
    // Another station closes the day: the range is empty again, on the same working date.
    EnElCierre(db(), [&] { DAO_Comandas(db()).InicializarTabla(); });
    EXPECT_EQ(pedirNumero(), 1002) << "a number of the emptied range, not an error";
    EXPECT_EQ(pedirNumero(), 1003);
}

// Which numbers serve again once the range is used up, read on one day.
TEST_F(Cuentas, ASettledAccountsNumberServesAgainTheLongestUnusedFirst) {
    ASSERT_NO_FATAL_FAILURE(RepartirTodos());
    const auto linea = [&](int n, const char* estado) {
        db().Ejecutar(QStringLiteral("INSERT INTO Comandas (IDMESA, NOMBREPRODUCTO, ESTADO, CONCEPTO) VALUES (?, 'Empanada', ?, 'Ventas')"),
                      QString::number(n), QString::fromUtf8(estado));
    };
    // 1002..1009 stay on screens; 1010 is open; 1011 was paid after 1012; 1013 has one line open of two.
    linea(1010, "Pendiente");
    linea(1012, "Cancelado");
    linea(1011, "Cancelado");
    linea(1013, "Cancelado");
    linea(1013, "Pendiente");
    EXPECT_EQ(D().getMesaMostradorSiguiente(), 1011) << "the first number handed out of the settled ones";
    EXPECT_EQ(D().getMesaMostradorSiguiente(), 1012);
    EXPECT_THROW(D().getMesaMostradorSiguiente(), ErrorAviso) << "1011 and 1012 have no line since";
    linea(1012, "Cancelado");
    EXPECT_EQ(D().getMesaMostradorSiguiente(), 1012) << "its second account was paid too";
    db().Ejecutar(QStringLiteral("UPDATE Comandas SET ESTADO = 'Cancelado' WHERE IDMESA = '1013'"));
    EXPECT_EQ(D().getMesaMostradorSiguiente(), 1013);
}

// Two stations at the end of the range never share a number that serves again.
TEST_F(Cuentas, TwoStationsNeverShareANumberThatServesAgain) {
    ASSERT_NO_FATAL_FAILURE(RepartirTodos());
    for (int k = 1002; k <= 1021; ++k)
        db().Ejecutar(QStringLiteral("INSERT INTO Comandas (IDMESA, NOMBREPRODUCTO, ESTADO, CONCEPTO) VALUES (?, 'Empanada', 'Cancelado', 'Ventas')"),
                      QString::number(k));
    clsConnAdmin otra;
    otra.direccionDb(ruta());
    ASSERT_TRUE(otra.conectar());
    DAO_Comandas a(db()), b(otra);
    QList<int> numeros;
    for (int i = 0; i < 10; ++i) numeros << a.getMesaMostradorSiguiente() << b.getMesaMostradorSiguiente();
    EXPECT_THROW(b.getMesaMostradorSiguiente(), ErrorAviso);
    otra.desconectar();
    EXPECT_EQ(QSet<int>(numeros.begin(), numeros.end()).size(), 20);
}

// A day where the hand-out stands, and which reservations the database refuses.
struct DiaConRechazo {
    const char* nombre;
    enum class Dia { Nuevo, FinDelRango, TodasRepartidas } dia;
    const char* rechazo;  // the refused rows; empty refuses every one
    int esperado;         // 0: the hand-out gives up with the refusal
};

void PrintTo(const DiaConRechazo& d, std::ostream* os) { *os << d.nombre; }

class CuentasRechazadas : public Cuentas, public ::testing::WithParamInterface<DiaConRechazo> {};

// A reservation refused for another reason than the number being taken (a full disk, a rule of
// the database) ends the hand-out after a few tries with that refusal, wherever the day stands
// in the range, instead of one try for every number; one refused number is passed over.
TEST_P(CuentasRechazadas, AHandOutWhoseReservationsAreRefusedGivesUpAfterAFewTries) {
    const DiaConRechazo& k = GetParam();
    if (k.dia == DiaConRechazo::Dia::FinDelRango) {
        dia().Pedido(QStringLiteral("1999"), {{QStringLiteral("1"), 1}}).Pedido(QStringLiteral("1002"), {{QStringLiteral("1"), 1}});
    } else if (k.dia == DiaConRechazo::Dia::TodasRepartidas) {
        // Every number handed out in order and its account paid: the oldest serves first.
        db().Ejecutar(QStringLiteral("WITH RECURSIVE n(k) AS (SELECT 1002 UNION ALL SELECT k + 1 FROM n WHERE k < 1999) "
                                     "INSERT INTO CuentasReservadas (IDMESA, DESDE) SELECT CAST(k AS TEXT), k - 2000 FROM n"));
        db().Ejecutar(QStringLiteral("INSERT INTO Comandas (IDMESA, NOMBREPRODUCTO, ESTADO, CONCEPTO) "
                                     "SELECT IDMESA, 'Empanada', 'Cancelado', 'Ventas' FROM CuentasReservadas"));
    }
    RechazarEscrituras(QStringLiteral("CuentasReservadas"), QStringLiteral("INSERT"), QString::fromUtf8(k.rechazo));
    const long long reservadas = Contar(db(), QStringLiteral("CuentasReservadas"));
    auto anotador = std::make_shared<MotorAnotador>(AbrirMotor(ruta(), false));
    clsConnAdmin anotada(anotador, ruta());
    if (k.esperado) {
        EXPECT_EQ(DAO_Comandas(anotada).getMesaMostradorSiguiente(), k.esperado);
    } else {
        try {
            DAO_Comandas(anotada).getMesaMostradorSiguiente();
            ADD_FAILURE() << "a number was handed out";
        } catch (const plataforma::ErrorBD& e) {
            EXPECT_TRUE(e.descripcion().contains(QStringLiteral("rechazada"))) << e.descripcion().toStdString();
        }
        EXPECT_LE(anotador->queEmpiezan(QStringLiteral("INSERT INTO CuentasReservadas")).size(), 3);
        EXPECT_LE(anotador->sentencias.size(), 20) << anotador->sentencias.join(u'\n').toStdString();
        EXPECT_EQ(Contar(db(), QStringLiteral("CuentasReservadas")), reservadas);
    }
    anotada.desconectar();
}

INSTANTIATE_TEST_SUITE_P(
    Dias, CuentasRechazadas,
    ::testing::Values(DiaConRechazo{"nuevo", DiaConRechazo::Dia::Nuevo, "", 0},
                      DiaConRechazo{"fin_del_rango", DiaConRechazo::Dia::FinDelRango, "", 0},
                      DiaConRechazo{"todas_repartidas", DiaConRechazo::Dia::TodasRepartidas, "", 0},
                      DiaConRechazo{"nuevo_un_numero", DiaConRechazo::Dia::Nuevo, "NEW.IDMESA = '1002'", 1003},
                      DiaConRechazo{"fin_del_rango_un_numero", DiaConRechazo::Dia::FinDelRango, "NEW.IDMESA = '1003'", 1004},
                      DiaConRechazo{"todas_repartidas_un_numero", DiaConRechazo::Dia::TodasRepartidas,
                                    "NEW.IDMESA = '1002'", 1003}),
    [](const ::testing::TestParamInfo<DiaConRechazo>& i) { return std::string(i.param.nombre); });

TEST_F(Cuentas, WaitingListAccounts) {
    EXPECT_EQ(D().getMesasEspera(), QStringList{QString()});
    dia().Pedido(QStringLiteral("Espera2"), {{QStringLiteral("1"), 1}}).Pedido(QStringLiteral("Espera1"), {{QStringLiteral("1"), 1}});
    EXPECT_EQ(D().getMesasEspera(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

TEST_F(Cuentas, NotesAndDeliveryDetailsAreCut) {
    dia().Pedido(QStringLiteral("2001"), {{QStringLiteral("1"), 1}, {QStringLiteral("1"), 2}});
    const int id = static_cast<int>(db().Query(QStringLiteral("SELECT MIN(IDCOMANDA) AS i FROM Comandas WHERE IDMESA = ?"),
                                               QStringLiteral("2001")).Entero(QStringLiteral("i")));
    D().setDetalleComanda(id, QString(120, u'n'));
    EXPECT_EQ(db().Query(QStringLiteral("SELECT DETALLE FROM Comandas WHERE IDCOMANDA = ?"), id).Texto(QStringLiteral("DETALLE")),
              QString(100, u'n'));
    D().setDetalleDomicilio(QStringLiteral("2001"), QStringLiteral("Pago en Efectivo, calle 5 # 4-3, 'portería'") + QString(30, u'x'));
    const QString guardado = (QStringLiteral("Pago en Efectivo, calle 5 # 4-3, 'portería'") + QString(30, u'x')).left(49);
    EXPECT_EQ(D().getDetalleDomicilio(QStringLiteral("2001")), u' ' + guardado);
    // A line discount stored in the same column is no delivery detail.
    db().Ejecutar(QStringLiteral("UPDATE Comandas SET DETALLE1 = ? WHERE IDCOMANDA = ?"), QStringLiteral("1500"), id);
    EXPECT_EQ(D().getDetalleDomicilio(QStringLiteral("2001")), u' ' + guardado);
}

// Once the day's numbers are used up they are handed out again: the new account under a paid
// delivery's number starts without that delivery's details, and each keeps its own, on screen
// and on its bill.
TEST_F(Cuentas, ADeliveryNumberHandedOutAgainStartsWithoutTheEarlierDetails) {
    dia().Pedido(QStringLiteral("2001"), {{QStringLiteral("1"), 1}});
    D().setDetalleDomicilio(QStringLiteral("2001"), QStringLiteral("Portería, torre 2"));
    const int pagada = dia().PagarEfectivo(QStringLiteral("2001"));
    ASSERT_GT(pagada, 0);
    dia().Pedido(QStringLiteral("2001"), {{QStringLiteral("1"), 2}});
    EXPECT_EQ(D().getDetalleDomicilio(QStringLiteral("2001")), QString());
    D().setDetalleDomicilio(QStringLiteral("2001"), QStringLiteral("Casa 7"));
    EXPECT_EQ(D().getDetalleDomicilio(QStringLiteral("2001")), QStringLiteral(" Casa 7"));
    EXPECT_EQ(D().getDetalleDomicilio(QStringLiteral("2001"), pagada), QStringLiteral(" Portería, torre 2"));
    QString mesa = QStringLiteral("2001");
    int numero = pagada;
    EXPECT_EQ(D().CargarFactura(numero, mesa, Moneda()).DetalleDomicilio, QStringLiteral(" Portería, torre 2"));
}

TEST_F(Cuentas, CustomerOfAnAccountOrOfAnInvoice) {
    dia().Pedido(QStringLiteral("7"), {{QStringLiteral("1"), 1}}).Pedido(QStringLiteral("8"), {{QStringLiteral("1"), 1}});
    EXPECT_EQ(D().setClienteFactura(44, 0, QStringLiteral("7")), 1);
    EXPECT_EQ(D().IdCLienteFactura(0, QStringLiteral("7")), 44);
    const int f = dia().PagarEfectivo(QStringLiteral("8"));
    EXPECT_EQ(D().setClienteFactura(9, f), 2) << "the sale line and the payment row";
    EXPECT_EQ(D().IdCLienteFactura(f, QString()), 9);
    EXPECT_THROW(D().setClienteFactura(9, 0), plataforma::ErrorBD);
    D().setPrePagoFactura(f, QStringLiteral("77"));
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE DETALLE2 = 'P77' AND CONCEPTO = 'Ventas'")), 1);
}

TEST_F(Cuentas, PendingLinesByNickAndFormulationMarks) {
    dia().Pedido(QStringLiteral("7"), {{QStringLiteral("1"), 1}});
    db().Ejecutar(QStringLiteral("INSERT INTO Comandas (IDMESA, NOMBREPRODUCTO, ESTADO, CONCEPTO, NICK, ESTADOSERVER) VALUES (?, ?, ?, ?, ?, ?)"),
                  QStringLiteral("9"), QStringLiteral("Corte"), QStringLiteral("Pendiente"), QStringLiteral("Ventas"),
                  QStringLiteral("luz"), QStringLiteral("X"));
    EXPECT_EQ(D().getPendientes().size(), 2u);
    const auto deLuz = D().getPendientes(QStringLiteral("luz"));
    ASSERT_EQ(deLuz.size(), 1u);
    EXPECT_EQ(deLuz[0].NombreProducto, QStringLiteral("Corte"));
    const auto formular = D().getProductosPendientesFormulacion();
    ASSERT_EQ(formular.size(), 1u);
    D().setDesmarcarModificacionFormula(formular[0].id);
    EXPECT_TRUE(D().getProductosPendientesFormulacion().empty());
}

namespace {

// The day's accounts are each counted once however many lines and names in other cases they
// have, and names that are no number sit between them without hiding any.
TEST_F(Cuentas, TheNextCounterNumberSeesEveryAccountAmongManyLinesAndNames) {
    for (const char* mesa : {"Espera1", "ESPERA1", "b7", "B7", "1005", "1005", "999", "2005", "1010", "10100", "1010x", "7"})
        dia().Pedido(QString::fromUtf8(mesa), {{QStringLiteral("1"), 1}, {QStringLiteral("1"), 1}});
    EXPECT_EQ(D().getMesaMostradorSiguiente(), 1011);
    EXPECT_EQ(D().getMesaDomicilioSiguiente(), 2006);
}

// An account number counts by its value whatever way it was written, and a reserved number
// counts like one with lines, also when both name the same account.
TEST_F(Cuentas, TheNextCounterNumberReadsEveryWritingOfANumber) {
    struct Caso {
        const char* nombre;
        std::vector<const char*> lineas, reservadas;
        int mostrador;
    };
    const std::vector<Caso> casos = {
        {"spaces and exponent", {" 1500", "1.6e3", "Ñandú"}, {}, 1601},
        {"decimal beside whole", {"1500.0", "1500", "1200"}, {}, 1501},
        {"leading zero", {"01998", "1003"}, {}, 1999},
        {"reserved above the lines", {"1003"}, {"1010"}, 1011},
        {"reserved and stored alike", {"1010", "ñandú", "ÑANDÚ"}, {"1010", "1004"}, 1011},
        {"names only", {"Álvaro", "álvaro", "Barra"}, {}, 1002},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        db().Ejecutar(QStringLiteral("DELETE FROM Comandas WHERE IDMESA IS NOT NULL"));
        db().Ejecutar(QStringLiteral("DELETE FROM CuentasReservadas"));
        for (const char* mesa : k.lineas) dia().Pedido(QString::fromUtf8(mesa), {{QStringLiteral("1"), 1}});
        for (const char* mesa : k.reservadas)
            db().Ejecutar(QStringLiteral("INSERT INTO CuentasReservadas (IDMESA) VALUES (?)"), QString::fromUtf8(mesa));
        EXPECT_EQ(D().getMesaMostradorSiguiente(), k.mostrador);
    }
}

} // namespace

namespace {

// The next number of a range by the rule, read over every account of the day: after the highest
// number in use (lines of any state and reservations, each by its value) comes the next; at the
// end of the range the lowest one unused.
int SiguienteLeyendoTodasLasCuentas(clsConnAdmin& c, int desde, int hasta) {
    std::set<int> usadas;
    auto rs = c.Query(QStringLiteral("SELECT IDMESA FROM Comandas WHERE IDMESA IS NOT NULL UNION SELECT IDMESA FROM CuentasReservadas"));
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString id = rs.Texto(QStringLiteral("IDMESA"));
        if (!EsNumerico(id)) continue;
        const double v = ValorNumerico(id);
        if (v > desde - 1 && v < hasta + 1) usadas.insert(static_cast<int>(v));
    }
    if (usadas.empty()) return desde;
    if (*usadas.rbegin() < hasta) return *usadas.rbegin() + 1;
    for (int k = desde; k <= hasta; ++k)
        if (!usadas.count(k)) return k;
    return 0;
}

// A day of 300 paid counter accounts, 200 paid deliveries and 40 tables.
void DiaDeCuentasPagadas(clsConnAdmin& c) {
    auto tx = c.Transaccion();
    const auto linea = [&](const QString& mesa) {
        c.Ejecutar(QStringLiteral("INSERT INTO Comandas (IDMESA, NOMBREPRODUCTO, ESTADO, CONCEPTO, VALOR, CANTIDAD) "
                                  "VALUES (?, 'Empanada', 'Cancelado', 'Ventas', 2500, -1)"),
                   mesa);
    };
    for (int k = 1002; k <= 1301; ++k) linea(QString::number(k));
    for (int k = 2001; k <= 2200; ++k) linea(QString::number(k));
    for (int k = 1; k <= 40; ++k) linea(QString::number(k));
    tx.confirmar();
}

// Days beside the paid accounts, and whether the hand-out's one statement finds the next counter
// number in them: an odd writing of a number that may count, or the range's last number taken,
// leaves the decision to the reads.
struct CasoUnaSentencia {
    const char* nombre;
    std::vector<const char*> lineas, reservadas;
    bool unaSentencia;
};
const std::vector<CasoUnaSentencia>& CasosUnaSentencia() {
    static const std::vector<CasoUnaSentencia> casos = {
        {"the paid accounts alone", {}, {}, true},
        {"reserved above the lines", {}, {"1750"}, true},
        {"tables whose text sorts among the range's", {"150", "19", "199"}, {}, true},
        {"named accounts", {"Barra", "Álvaro", "Espera"}, {}, true},
        {"named accounts with digits", {"Mesa 7", "B1750", "1999 bis", "T12e"}, {}, true},
        {"an open account above the paid ones", {"1400"}, {}, true},
        {"a number written oddly", {" 1500"}, {}, false},
        {"a number with an exponent", {"1.6e3"}, {}, false},
        {"the last number reserved", {}, {"1999"}, false},
    };
    return casos;
}

// Over a day of paid accounts, a case's open lines under the names given and its reservations,
// in place of the last case's.
void CasoDelDia(clsConnAdmin& c, const std::vector<const char*>& lineas, const std::vector<const char*>& reservadas) {
    c.Ejecutar(QStringLiteral("DELETE FROM Comandas WHERE NOMBREPRODUCTO = 'Caso'"));
    c.Ejecutar(QStringLiteral("DELETE FROM CuentasReservadas"));
    for (const char* mesa : lineas)
        c.Ejecutar(QStringLiteral("INSERT INTO Comandas (IDMESA, NOMBREPRODUCTO, ESTADO, CONCEPTO) VALUES (?, 'Caso', 'Pendiente', 'Ventas')"),
                   QString::fromUtf8(mesa));
    for (const char* mesa : reservadas)
        c.Ejecutar(QStringLiteral("INSERT INTO CuentasReservadas (IDMESA) VALUES (?)"), QString::fromUtf8(mesa));
}

// On a busy day the next number still follows every account and every writing of a number.
TEST_F(Cuentas, TheNextNumberOnADayOfManyPaidAccountsFollowsEveryWriting) {
    DiaDeCuentasPagadas(db());
    struct Caso {
        const char* nombre;
        std::vector<const char*> lineas, reservadas;
        int mostrador, domicilio;
    };
    const std::vector<Caso> casos = {
        {"the paid accounts alone", {}, {}, 1302, 2201},
        {"a leading space", {" 1500"}, {}, 1501, 2201},
        {"an exponent", {"1.6e3", "2.5E3"}, {}, 1601, 2501},
        {"a leading zero", {"01998"}, {}, 1999, 2201},
        {"a decimal", {"1500.0", "2300.75"}, {}, 1501, 2301},
        {"a sign, a tab and a trailing space", {"+1700", "\t1650", "17E2 "}, {}, 1701, 2201},
        {"a no-break space", {"\u00A01800"}, {}, 1801, 2201},
        {"below the range", {"1001.5", "1301.9", "0999", "-1900", "1e3"}, {}, 1302, 2201},
        {"no numbers", {"1800x", "Espera1", "18OO", "inf", "1999abc"}, {}, 1302, 2201},
        {"tables whose text sorts among the range's", {"150", "199", "1999 bis", "2"}, {}, 1302, 2201},
        {"an open account", {"1400"}, {}, 1401, 2201},
        {"reserved above the lines", {}, {"1750", "2010"}, 1751, 2201},
        {"the last number written oddly", {"1999.5", "2999.0"}, {}, 1302, 2201},
        {"the last number reserved", {}, {"1999"}, 1302, 2201},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        CasoDelDia(db(), k.lineas, k.reservadas);
        EXPECT_EQ(SiguienteLeyendoTodasLasCuentas(db(), 1002, 1999), k.mostrador);
        EXPECT_EQ(SiguienteLeyendoTodasLasCuentas(db(), 2001, 2999), k.domicilio);
        EXPECT_EQ(D().getMesaMostradorSiguiente(), k.mostrador);
        EXPECT_EQ(D().getMesaDomicilioSiguiente(), k.domicilio);
    }
}

// Most of the day the next number is the one after the highest plain number: it is found and
// reserved by one statement, the number the rule gives, also beside named accounts with digits.
// Where an odd writing of a number may count or the range's last number is taken, that
// statement reserves nothing and the reads decide, still by the rule.
TEST_F(Cuentas, TheNumberAfterTheHighestIsFoundAndReservedInOneStatement) {
    DiaDeCuentasPagadas(db());
    for (const CasoUnaSentencia& k : CasosUnaSentencia()) {
        SCOPED_TRACE(k.nombre);
        CasoDelDia(db(), k.lineas, k.reservadas);
        const int esperado = SiguienteLeyendoTodasLasCuentas(db(), 1002, 1999);
        auto motor = std::make_shared<MotorAnotador>(AbrirMotor(ruta(), false));
        clsConnAdmin anotada(motor, ruta());
        EXPECT_EQ(DAO_Comandas(anotada).getMesaMostradorSiguiente(), esperado);
        anotada.desconectar();
        EXPECT_EQ(Contar(db(), QStringLiteral("CuentasReservadas WHERE IDMESA = ?"), {QString::number(esperado)}), 1);
        if (k.unaSentencia) {
            EXPECT_EQ(motor->sentencias.size(), 1) << motor->sentencias.join(u'\n').toStdString();
        } else {
            EXPECT_GT(motor->sentencias.size(), 1);
        }
    }
}

// A new counter sale paid in its unit: two lines and the cash that pays them.
struct VentaNueva {
    std::vector<clsComandas> pedido;
    RegFactura pago;
    VentaNueva() {
        for (auto [nombre, valor] : {std::pair{"Empanada", 2500}, {"Jugo", 4000}}) {
            clsComandas l;
            l.CodigoAB = QStringLiteral("1");
            l.NombreProducto = QString::fromUtf8(nombre);
            l.cantidad = -1;
            l.valor = valor;
            l.BImp = valor;
            pedido.push_back(l);
        }
        pago.Pagos = {{0, QStringLiteral("Efectivo"), Moneda(6500), {}}};
        pago.Total = 6500;
    }
    // Writes it in a unit of its own; answers the account's number.
    int Escribir(clsConnAdmin& c, std::vector<long long>& ids) {
        std::vector<clsAcompanamientos> ninguno;
        auto tx = c.Transaccion();
        const int mesa = DAO_Comandas(c).setCuentaMostradorNueva(pedido, ninguno, 0, 0, pago, ids);
        tx.confirmar();
        return mesa;
    }
};

// A new counter sale written in a unit of the caller's on `c`, measured on a server: the round
// trips it took and the lines the server counts as inserted by the unit (also those a savepoint
// took back); both 0 on the embedded engine.
struct VentaMedida {
    int mesa = 0;
    long long idas = 0;
    long long lineasEscritas = 0;
};
VentaMedida EscribirMidiendo(clsConnAdmin& c, VentaNueva& venta, std::vector<long long>& ids) {
    auto* servidor = dynamic_cast<plataforma::MotorPostgres*>(&c.motor());
    const auto escritas = [&] {
        return c.Query(QStringLiteral("SELECT n_tup_ins AS n FROM pg_stat_xact_user_tables WHERE relname = 'comandas'"))
            .Entero(QStringLiteral("n"));
    };
    VentaMedida m;
    auto unidad = c.Transaccion();
    const long long antesEscritas = servidor ? escritas() : 0;
    const long long antes = servidor ? servidor->idasAlServidor() : 0;
    m.mesa = venta.Escribir(c, ids);
    if (servidor) {
        m.idas = servidor->idasAlServidor() - antes;
        m.lineasEscritas = escritas() - antesEscritas;
    }
    unidad.confirmar();
    return m;
}

// A new counter sale takes the number the rule gives and the next invoice number. On a server
// its lines' statement reserves the number and advances the counter, one round trip in all;
// where that statement finds no number by itself it writes nothing: the lines are written once,
// none without an account, the counter advanced once, the number reserved once.
TEST_F(Cuentas, ANewCounterSaleTakesTheRulesNumberAndTheNextInvoiceNumber) {
    DiaDeCuentasPagadas(db());
    auto* servidor = dynamic_cast<plataforma::MotorPostgres*>(&db().motor());
    {
        // The connection's first sale also learns the tables' keys, once.
        std::vector<long long> ids;
        VentaNueva().Escribir(db(), ids);
    }
    for (const CasoUnaSentencia& k : CasosUnaSentencia()) {
        SCOPED_TRACE(k.nombre);
        CasoDelDia(db(), k.lineas, k.reservadas);
        const int esperada = SiguienteLeyendoTodasLasCuentas(db(), 1002, 1999);
        const int factura = D().getIdFacturaActual();
        VentaNueva venta;
        std::vector<long long> ids;
        const auto [mesa, idas, lineasEscritas] = EscribirMidiendo(db(), venta, ids);
        if (servidor) {
            EXPECT_EQ(lineasEscritas, 2) << "the lines, once";
        }
        EXPECT_EQ(mesa, esperada);
        EXPECT_EQ(venta.pago.NumeroLineasEscritas.value_or(0), factura);
        EXPECT_EQ(D().getIdFacturaActual(), factura + 1) << "the counter moved on once";
        EXPECT_EQ(ids.size(), 2u);
        const QString cuenta = QString::number(mesa);
        EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE IDMESA = ? AND IDFACTURA = ? AND ESTADO = 'Cancelado'"), {cuenta, factura}),
                  2);
        EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE (IDMESA IS NULL OR IDMESA = '') AND NOMBREPRODUCTO <> ?"),
                         {DAO_Comandas::RegistroControl()}),
                  0);
        EXPECT_EQ(Contar(db(), QStringLiteral("CuentasReservadas WHERE IDMESA = ?"), {cuenta}), 1);
        EXPECT_EQ(Contar(db(), QStringLiteral("CORRECCIONES WHERE CONCEPTO = 'Asignacion idFactura' AND IDFACTURA = ?"), {factura}), 1);
        if (servidor) {
            if (k.unaSentencia) {
                EXPECT_LE(idas, 1);
            } else {
                EXPECT_GT(idas, 1);
            }
        }
    }
}

// A counter sale paid in the unit that writes it (as the order screen pays one): `antes` runs
// once its lines are written, before the payment and the commit.
int VenderPagando(clsConnAdmin& c, VentaNueva& venta, const std::function<void()>& antes = {}) {
    std::vector<clsAcompanamientos> ninguno;
    std::vector<long long> ids;
    venta.pago.AntesDePagar = [&](RegFactura& f) {
        f.Mesa = QString::number(DAO_Comandas(c).setCuentaMostradorNueva(venta.pedido, ninguno, 0, 0, f, ids));
        if (antes) antes();
    };
    return DAO_Comandas(c).CancelarCuenta(venta.pago);
}

// On a server the invoice counter is not held while a sale's lines are written: another station
// takes a number meanwhile without waiting (within a deadline), and the sale takes the next one
// in its commit, on its lines, payment, audit row and bill alike.
TEST_F(Cuentas, ACounterSaleLeavesTheInvoiceCounterFreeUntilItsCommit) {
    if (!db().EnServidor()) GTEST_SKIP() << "one writer at a time on the embedded engine";
    VentaNueva venta;
    std::optional<int> otraEstacion;
    QString error;
    const int n = VenderPagando(db(), venta, [&] {
        try {
            const auto r = db().motor().consultarConPlazo(
                QStringLiteral("UPDATE Comandas SET IDFACTURA = IDFACTURA + 1 WHERE NOMBREPRODUCTO = ? RETURNING IDFACTURA - 1 AS N"),
                {DAO_Comandas::RegistroControl()}, 5000);
            otraEstacion = r.filas.at(0).at(0).toInt();
        } catch (const plataforma::ErrorBD& e) {
            error = e.descripcion();
        }
    });
    ASSERT_TRUE(otraEstacion.has_value()) << "the counter was held: " << error.toStdString();
    EXPECT_EQ(n, *otraEstacion + 1);
    EXPECT_EQ(venta.pago.IdFactura, n) << "the bill read with the commit";
    EXPECT_EQ(venta.pago.Subtotal, Moneda(6500));
    const QString mesa = venta.pago.Mesa;
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE IDMESA = ? AND IDFACTURA = ? AND CONCEPTO = 'Ventas'"), {mesa, n}), 2);
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE IDMESA = ? AND IDFACTURA = ? AND CONCEPTO = 'Caja Recibido'"), {mesa, n}), 1);
    EXPECT_EQ(Contar(db(), QStringLiteral("CORRECCIONES WHERE CONCEPTO = 'Asignacion idFactura' AND IDFACTURA = ? AND IDMESA = ?"),
                     {n, mesa}),
              1);
    EXPECT_EQ(D().getIdFacturaActual(), n + 1);
}

// Other stations wait from the invoice counter's advance to the COMMIT: a counter sale writes
// its unit's key (looked up when the COMMIT's reply is lost) before the advance, not in that
// stretch.
TEST_F(Cuentas, ACounterSaleWritesItsUnitsKeyBeforeTakingTheInvoiceCounter) {
    if (!db().EnServidor()) GTEST_SKIP() << "the counter is taken at the commit on a server only";
    auto motor = std::make_shared<MotorAnotador>(AbrirMotor(ruta(), false));
    clsConnAdmin estacion(motor, ruta());
    VentaNueva venta;
    ASSERT_GT(VenderPagando(estacion, venta), 0);
    qsizetype clave = -1, contador = -1;
    for (qsizetype i = 0; i < motor->encoladas.size(); ++i) {
        const QString s = motor->encoladas[i].simplified();
        if (clave < 0 && s.startsWith(QLatin1String("INSERT INTO UnidadesConfirmadas"), Qt::CaseInsensitive)) clave = i;
        if (contador < 0 && s.startsWith(QLatin1String("WITH contador"), Qt::CaseInsensitive)) contador = i;
    }
    ASSERT_GE(clave, 0) << motor->encoladas.join(u'\n').toStdString();
    ASSERT_GE(contador, 0) << motor->encoladas.join(u'\n').toStdString();
    EXPECT_LT(clave, contador) << motor->encoladas.join(u'\n').toStdString();
}

// While a counter sale holds the invoice counter (from its advance to its COMMIT) the server
// reads no whole table of the day, however the day's statistics make its plans: the day the
// sale belongs to is checked on the control row the advance locks, not by a scan for it. The
// server counts the rows its whole-table reads went through: the sale's, less those of its
// lines' writing, which comes before the counter's advance.
TEST_F(Cuentas, ACounterSalesCommitScansNoTableOfTheDay) {
    if (!db().EnServidor()) GTEST_SKIP() << "the server counts its reads";
    {
        // A day of 540 paid invoices of two lines and a payment each.
        auto tx = db().Transaccion();
        for (int k = 1; k <= 180; ++k)
            for (const char* concepto : {"Ventas", "Ventas", "Caja Recibido"})
                db().Ejecutar(QStringLiteral("INSERT INTO Comandas (IDMESA, NOMBREPRODUCTO, ESTADO, CONCEPTO, VALOR, CANTIDAD, "
                                             "IDFACTURA, FECHA) VALUES (?, ?, 'Cancelado', ?, 2500, -1, ?, ?)"),
                              QString::number(1001 + k), QStringLiteral("Producto %1").arg(k % 7), QString::fromLatin1(concepto),
                              100000 + k, D().fechaTrabajo());
        tx.confirmar();
    }
    db().Ejecutar(QStringLiteral("ANALYZE Comandas"));
    const auto recorridas = [&](const char* vista) {
        return db().Query(QStringLiteral("SELECT seq_tup_read AS n FROM %1 WHERE relname = 'comandas'").arg(QLatin1String(vista)))
            .Entero(QStringLiteral("n"));
    };
    // What this connection did is counted once it is sent to the statistics.
    const auto todas = [&] {
        db().Query(QStringLiteral("SELECT pg_stat_force_next_flush()"));
        return recorridas("pg_stat_user_tables");
    };
    // The connection plans its statements anew for the first sales; the later ones run on plans
    // it keeps.
    for (int k = 0; k < 8; ++k) {
        VentaNueva venta;
        const long long antes = todas();
        long long lineas = 0;
        // A number handed out apart: this sale foresees none, and takes its invoice number at its
        // commit, as the stations that sell at once do.
        D().getMesaMostradorSiguiente();
        ASSERT_GT(VenderPagando(db(), venta, [&] { lineas = recorridas("pg_stat_xact_user_tables"); }), 0);
        const long long sale = todas() - antes;
        EXPECT_LT(sale - lineas, 100) << "sale " << k << " on a day of 540 lines: its commit";
        EXPECT_LT(sale, 100) << "sale " << k << " on a day of 540 lines: the whole sale";
    }
}

// The invoice counter's advance keeps one plan on a connection: it is not planned anew at every
// sale, while the counter is held, however many lines each product name has in the day (a
// server's plan for any control row name would read them all, so it planned each sale's own).
TEST_F(Cuentas, TheInvoiceCountersAdvanceIsNotPlannedAgainAtEachSale) {
    if (!db().EnServidor()) GTEST_SKIP() << "a server's kept plans";
    {
        // A day of 540 paid lines of 7 products.
        auto tx = db().Transaccion();
        for (int k = 1; k <= 540; ++k)
            db().Ejecutar(QStringLiteral("INSERT INTO Comandas (IDMESA, NOMBREPRODUCTO, ESTADO, CONCEPTO, VALOR, CANTIDAD, IDFACTURA, "
                                         "FECHA) VALUES (?, ?, 'Cancelado', 'Ventas', 2500, -1, ?, ?)"),
                          QString::number(1001 + k / 3), QStringLiteral("Producto %1").arg(k % 7), 100000 + k / 3, D().fechaTrabajo());
        tx.confirmar();
    }
    db().Ejecutar(QStringLiteral("ANALYZE Comandas"));
    constexpr int kVentas = 12;
    for (int k = 0; k < kVentas; ++k) {
        VentaNueva venta;
        // A number handed out apart: the sale takes its invoice number at its commit.
        D().getMesaMostradorSiguiente();
        ASSERT_GT(VenderPagando(db(), venta), 0) << "sale " << k;
    }
    auto rs = db().Query(QStringLiteral("SELECT generic_plans, custom_plans FROM pg_prepared_statements WHERE statement LIKE ?"),
                         QStringLiteral("WITH contador%"));
    ASSERT_FALSE(rs.Eof()) << "the advance is a kept statement";
    // The server plans a kept statement for its values 5 times before it weighs a plan for any.
    EXPECT_LE(rs.Entero(QStringLiteral("custom_plans")), 5);
    EXPECT_GE(rs.Entero(QStringLiteral("generic_plans")), kVentas - 5);
}

// A counter sale whose day another station closes after its lines are written, before its
// payment's commit, is refused and told so: no invoice number taken, nothing of it kept.
TEST_F(Cuentas, ACounterSaleWhoseDayIsClosedBeforeItsCommitKeepsNothing) {
    if (!db().EnServidor()) GTEST_SKIP() << "one writer at a time on the embedded engine";
    const int siguiente = D().getIdFacturaActual();
    const QDate dia = D().fechaTrabajo();
    const auto moverDia = [&](const QDate& fecha) {
        db().motor().consultarConPlazo(QStringLiteral("UPDATE Comandas SET FECHA = ? WHERE NOMBREPRODUCTO = ?"),
                                       {fecha, DAO_Comandas::RegistroControl()}, 5000);
    };
    VentaNueva venta;
    try {
        VenderPagando(db(), venta, [&] { moverDia(dia.addDays(1)); });
        ADD_FAILURE() << "kept under a closed day";
    } catch (const plataforma::ErrorBD& e) {
        EXPECT_TRUE(plataforma::EsDiaCerrado(e)) << e.numero() << " " << e.descripcion().toStdString();
    }
    EXPECT_FALSE(db().EnTransaccion());
    moverDia(dia);
    EXPECT_EQ(D().getIdFacturaActual(), siguiente);
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE NOMBREPRODUCTO <> ?"), {DAO_Comandas::RegistroControl()}), 0);
    EXPECT_EQ(Contar(db(), QStringLiteral("CORRECCIONES WHERE CONCEPTO = 'Asignacion idFactura'")), 0);
}

// A sale its commit refuses (its payment short of the bill) keeps no invoice number: the next
// sale takes it, with no gap, and nothing of the refused one is kept.
TEST_F(Cuentas, ACounterSaleRefusedAtItsCommitLeavesNoGap) {
    const int siguiente = D().getIdFacturaActual();
    VentaNueva corta;
    corta.pago.Pagos = {{0, QStringLiteral("Efectivo"), Moneda(6000), {}}};
    EXPECT_EQ(VenderPagando(db(), corta), 0);
    EXPECT_FALSE(corta.pago.Rechazo.isEmpty());
    EXPECT_EQ(D().getIdFacturaActual(), siguiente);
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE CONCEPTO = 'Ventas'")), 0);
    VentaNueva buena;
    EXPECT_EQ(VenderPagando(db(), buena), siguiente);
    EXPECT_EQ(D().getIdFacturaActual(), siguiente + 1);
}

// Stations selling `ventas` new counter accounts each at once, each sale in a unit of its own:
// the account and invoice numbers of every sale, sorted, and the stations' errors.
struct VentasALaVez {
    QList<int> mesas, facturas;
    QStringList errores;
};
VentasALaVez VenderALaVez(const QString& ruta, int estaciones, int ventas) {
    std::mutex m;
    VentasALaVez r;
    r.errores = EnEstacionesALaVez(ruta, estaciones, [&](clsConnAdmin& c) {
        for (int i = 0; i < ventas; ++i) {
            VentaNueva venta;
            std::vector<long long> ids;
            const int mesa = venta.Escribir(c, ids);
            const std::lock_guard<std::mutex> l(m);
            r.mesas << mesa;
            r.facturas << venta.pago.NumeroLineasEscritas.value_or(0);
        }
    });
    std::sort(r.mesas.begin(), r.mesas.end());
    std::sort(r.facturas.begin(), r.facturas.end());
    return r;
}

// Stations selling new counter accounts at once: each sale waits for the number or the counter
// another station holds, none deadlocks, no account number is shared or skipped and the
// invoice numbers run on without a gap.
TEST_F(Cuentas, StationsSellingAtOnceShareNoNumberAndSkipNoInvoice) {
    constexpr int kEstaciones = 3, kVentas = 15;
    const int primeraFactura = D().getIdFacturaActual();
    const VentasALaVez v = VenderALaVez(ruta(), kEstaciones, kVentas);
    ASSERT_TRUE(v.errores.isEmpty()) << v.errores.join(u'\n').toStdString();
    QList<int> esperadas, esperadasFacturas;
    for (int k = 0; k < kEstaciones * kVentas; ++k) {
        esperadas << 1002 + k;
        esperadasFacturas << primeraFactura + k;
    }
    EXPECT_EQ(v.mesas, esperadas);
    EXPECT_EQ(v.facturas, esperadasFacturas);
}

// Handing out a number reads no more on a day of many accounts than on a day of a few: the
// server counts a transaction's index reads, the index entries and rows they went through and
// the rows of its whole-table reads, of the lines and of the reservations.
TEST_F(Cuentas, HandingOutANumberReadsNoMoreAsTheDaysAccountsGrow) {
    if (!db().EnServidor()) GTEST_SKIP() << "the server counts a transaction's reads";
    dia().Pedido(QStringLiteral("1005"), {{QStringLiteral("1"), 1}}).Pedido(QStringLiteral("Espera1"), {{QStringLiteral("1"), 1}});
    // The tables are there from the morning: the day grows by its accounts.
    for (int k = 1; k <= 40; ++k) dia().Pedido(QString::number(k), {{QStringLiteral("1"), 1}});
    const auto pocas = SiguienteYLecturas();
    EXPECT_EQ(pocas.first, 1006);
    DiaDeCuentasPagadas(db());
    for (int k = 1007; k <= 1301; ++k)
        db().Ejecutar(QStringLiteral("INSERT INTO CuentasReservadas (IDMESA) VALUES (?)"), QString::number(k));
    // As the server's own statistics would by now: plans kept from the nearly empty morning
    // are made again for the day's size.
    db().Ejecutar(QStringLiteral("ANALYZE Comandas"));
    db().Ejecutar(QStringLiteral("ANALYZE CuentasReservadas"));
    const auto muchas = SiguienteYLecturas();
    EXPECT_EQ(muchas.first, 1302);
    EXPECT_LE(muchas.second, pocas.second + 10) << "a day of 540 accounts and 300 hand-outs against one of 2";
    // Whatever plan the server keeps for a statement it is sent at every sale: one made for any
    // values as well (each measure's unit is undone, so the number is the same).
    db().Ejecutar(QStringLiteral("SET plan_cache_mode = force_generic_plan"));
    const auto cualquiera = SiguienteYLecturas();
    db().Ejecutar(QStringLiteral("RESET plan_cache_mode"));
    EXPECT_EQ(cualquiera.first, 1302);
    EXPECT_LE(cualquiera.second, pocas.second + 10) << "a plan for any values, on the day of 540 accounts";
}

// Tables and named accounts whose names sort among the counter's numbers ("11" to "19", "100" to
// "199", "1A") cost the hand-out nothing: it does not step over them one by one at every sale.
TEST_F(Cuentas, NamesSortingAmongTheCounterNumbersCostTheHandOutNothing) {
    if (!db().EnServidor()) GTEST_SKIP() << "the server counts a transaction's reads";
    // A day of 300 paid counter accounts and tables "1" to "9".
    const auto cuentas = [&](const QStringList& nombres) {
        auto tx = db().Transaccion();
        for (const QString& n : nombres)
            db().Ejecutar(QStringLiteral("INSERT INTO Comandas (IDMESA, NOMBREPRODUCTO, ESTADO, CONCEPTO, VALOR, CANTIDAD) "
                                         "VALUES (?, 'Empanada', 'Cancelado', 'Ventas', 2500, -1)"),
                          n);
        tx.confirmar();
        db().Ejecutar(QStringLiteral("ANALYZE Comandas"));
    };
    QStringList dia;
    for (int k = 1002; k <= 1301; ++k) dia << QString::number(k);
    for (int k = 1; k <= 9; ++k) dia << QString::number(k);
    cuentas(dia);
    const auto sinNombres = SiguienteYLecturas();
    EXPECT_EQ(sinNombres.first, 1302);
    QStringList nombres{QStringLiteral("1A"), QStringLiteral("1Z9")};
    for (int k = 11; k <= 19; ++k) nombres << QString::number(k);
    for (int k = 100; k <= 199; ++k) nombres << QString::number(k);
    cuentas(nombres);
    const auto conNombres = SiguienteYLecturas();
    EXPECT_EQ(conNombres.first, 1302);
    EXPECT_LE(conNombres.second, sinNombres.second + 10) << "111 names sort among the numbers 1002 to 1999";
}

// An engine that keeps every read it passes on with its values, so each can be planned again.
class MotorLecturasCuentas : public MotorAnotador {
public:
    using MotorAnotador::MotorAnotador;
    std::vector<plataforma::Lectura> lecturas;
    plataforma::ResultadoConsulta consultar(const QString& sql, const QVariantList& p) override {
        lecturas.push_back({sql, p});
        return MotorAnotador::consultar(sql, p);
    }
    std::vector<plataforma::ResultadoConsulta> consultarJuntas(const std::vector<plataforma::Lectura>& l) override {
        lecturas.insert(lecturas.end(), l.begin(), l.end());
        return MotorAnotador::consultarJuntas(l);
    }
};

// The hand-out's reads of the day's names, on a busy day and at the range's end: on the server
// the highest plain number is read down the index of the names as plain text; the file's engine
// reads every one of them on the indexes of the column itself and never needs that index, so a
// new file has none and an older one loses it when opened (every line's insert paid for it).
TEST_F(Cuentas, TheHandOutsReadsUseTheTextIndexOfTheNamesOnTheServerOnly) {
    const auto hayIndiceTexto = [&] { return HayIndice(db(), QStringLiteral("comandas_idmesa_texto")); };
    EXPECT_EQ(hayIndiceTexto(), db().EnServidor()) << "a new database";
    if (!db().EnServidor()) {
        db().Ejecutar(QStringLiteral("CREATE INDEX IF NOT EXISTS Comandas_IDMESA_TEXTO ON Comandas (CAST(IDMESA AS TEXT))"));
        db().Ejecutar(QStringLiteral("UPDATE ESQUEMA_VERSION SET VERSION = 0 WHERE MODULO = 'orders'"));
        AplicarEsquema(db(), {EsquemaOrders()});
        EXPECT_FALSE(hayIndiceTexto()) << "an older file, opened";
    }
    DiaDeCuentasPagadas(db());
    if (db().EnServidor()) db().Ejecutar(QStringLiteral("ANALYZE Comandas"));
    auto motor = std::make_shared<MotorLecturasCuentas>(AbrirMotor(ruta(), false));
    clsConnAdmin anotada(motor, ruta());
    EXPECT_EQ(DAO_Comandas(anotada).getMesaMostradorSiguiente(), 1302);
    db().Ejecutar(QStringLiteral("INSERT INTO Comandas (IDMESA, NOMBREPRODUCTO, ESTADO, CONCEPTO) VALUES ('1999', 'Caso', 'Pendiente', 'Ventas')"));
    EXPECT_EQ(DAO_Comandas(anotada).getMesaMostradorSiguiente(), 1303) << "the range's end: the walk over the names";
    anotada.desconectar();
    QString planes;
    for (const plataforma::Lectura& l : motor->lecturas) {
        if (!l.sql.startsWith(QStringLiteral("SELECT")) && !l.sql.startsWith(QStringLiteral("WITH"))) continue;
        QString plan;
        for (const QString& paso : PasosDelPlan(db(), l.sql, l.parametros)) {
            plan += paso + u'\n';
            // A whole read of the lines would grow with the day.
            EXPECT_FALSE(paso.contains(QStringLiteral("Seq Scan on comandas")) || paso == QStringLiteral("SCAN Comandas") ||
                         paso == QStringLiteral("SCAN C"))
                << l.sql.toStdString() << '\n' << paso.toStdString();
        }
        planes += l.sql.simplified() + u'\n' + plan + u'\n';
    }
    EXPECT_EQ(planes.contains(QStringLiteral("comandas_idmesa_texto"), Qt::CaseInsensitive), db().EnServidor())
        << planes.toStdString();
}

// Once every number was handed out (a busy counter, most of the day) the count of them decides
// in the same round trip as the reads of the highest number in use, right after the attempt
// at the number after the highest finds the range's end.
TEST_F(Cuentas, OnceEveryNumberWasHandedOutTheCountDecidesWithTheFirstReads) {
    auto* servidor = dynamic_cast<plataforma::MotorPostgres*>(&db().motor());
    if (!servidor) GTEST_SKIP() << "round trips are a server's cost";
    ASSERT_NO_FATAL_FAILURE(RepartirTodos());
    for (int k : {1002, 1003})
        db().Ejecutar(QStringLiteral("INSERT INTO Comandas (IDMESA, NOMBREPRODUCTO, ESTADO, CONCEPTO) VALUES (?, 'Empanada', 'Cancelado', 'Ventas')"),
                      QString::number(k));
    // The first hand-out of a connection also learns the tables' keys, once.
    EXPECT_EQ(D().getMesaMostradorSiguiente(), 1002);
    auto tx = db().Transaccion();
    const long long antes = servidor->idasAlServidor();
    EXPECT_EQ(D().getMesaMostradorSiguiente(), 1003);
    // The attempt after the highest number (which finds the range's end), one for the reads,
    // then the settled numbers' reads and the swap of the reservation.
    EXPECT_LE(servidor->idasAlServidor() - antes, 8);
    tx.confirmar();
}

} // namespace

// Every number handed out and every account settled: 998 numbers serve again.
class CuentasRepartidas : public Cuentas {
protected:
    void SetUp() override {
        Cuentas::SetUp();
        ASSERT_NO_FATAL_FAILURE(RepartirTodos());
        db().Ejecutar(QStringLiteral("INSERT INTO Comandas (IDMESA, NOMBREPRODUCTO, ESTADO, CONCEPTO, VALOR, CANTIDAD) "
                                     "SELECT IDMESA, 'Empanada', 'Cancelado', 'Ventas', 2500, -1 FROM CuentasReservadas"));
    }
};

// An engine that lets another station act once, right after the first read of the numbers that
// serve again has been answered: what it read is then stale.
class MotorConIntrusa : public MotorAnotador {
public:
    using MotorAnotador::MotorAnotador;
    std::function<void()> intrusa;
    plataforma::ResultadoConsulta consultar(const QString& sql, const QVariantList& p) override {
        auto r = MotorAnotador::consultar(sql, p);
        if (sql.contains(QLatin1String("SELECT R.IDMESA, R.DESDE"))) Actuar();
        return r;
    }
    std::vector<plataforma::ResultadoConsulta> consultarJuntas(const std::vector<plataforma::Lectura>& l) override {
        auto r = MotorAnotador::consultarJuntas(l);
        for (const auto& x : l)
            if (x.sql.contains(QLatin1String("SELECT R.IDMESA, R.DESDE"))) Actuar();
        return r;
    }

private:
    void Actuar() {
        if (!intrusa) return;
        auto f = std::move(intrusa);
        intrusa = {};
        f();
    }
};

TEST_F(CuentasRepartidas, NumbersTakenByAnotherStationAfterTheReadAreReadPast) {
    // An open account written oddly under the range's last number: a server then reads the
    // numbers that serve again before it takes one, as the embedded engine always does.
    db().Ejecutar(QStringLiteral("INSERT INTO Comandas (IDMESA, NOMBREPRODUCTO, ESTADO, CONCEPTO) VALUES ('01999', 'Empanada', "
                                 "'Pendiente', 'Ventas')"));
    auto motor = std::make_shared<MotorConIntrusa>(AbrirMotor(ruta(), false));
    clsConnAdmin estacion(motor, ruta());
    // The other station takes the 8 oldest numbers, the ones this station has just read.
    QList<int> ajenas;
    motor->intrusa = [&] {
        for (int i = 0; i < 8; ++i) ajenas << D().getMesaMostradorSiguiente();
    };
    int n = 0;
    ASSERT_NO_THROW(n = DAO_Comandas(estacion).getMesaMostradorSiguiente());
    EXPECT_EQ(ajenas, QList<int>({1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009}));
    EXPECT_EQ(n, 1010);
}

// A station taking a number that serves again passes over the one another station is taking
// (held until that station's sale commits) without waiting for it.
TEST_F(CuentasRepartidas, ANumberAnotherStationIsTakingIsPassedOverWithoutWaiting) {
    ASSERT_NO_FATAL_FAILURE(OtraEstacionPasaDeLargo());
}

// A number that serves again is taken at the same cost on a day of hundreds of open tables as on
// one with none, whatever plan the server keeps for the take: the open accounts written oddly are
// found among the day's odd names, not by reading every open line.
TEST_F(CuentasRepartidas, TakingANumberThatServesAgainReadsNoOpenLine) {
    if (!db().EnServidor()) GTEST_SKIP() << "the server counts a transaction's reads";
    // A busy day: each settled counter account of a few lines.
    db().Ejecutar(QStringLiteral("INSERT INTO Comandas (IDMESA, NOMBREPRODUCTO, ESTADO, CONCEPTO, VALOR, CANTIDAD) SELECT R.IDMESA, "
                                 "'Empanada', 'Cancelado', 'Ventas', 2500, -1 FROM CuentasReservadas R CROSS JOIN (SELECT 1 AS k "
                                 "UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4) L"));
    db().Ejecutar(QStringLiteral("ANALYZE Comandas"));
    const auto sinMesas = SiguienteYLecturas();
    EXPECT_EQ(sinMesas.first, 1002);
    {
        auto tx = db().Transaccion();
        for (int mesa = 1; mesa <= 300; ++mesa)
            for (int linea = 0; linea < 3; ++linea)
                db().Ejecutar(QStringLiteral("INSERT INTO Comandas (IDMESA, NOMBREPRODUCTO, ESTADO, CONCEPTO, VALOR, CANTIDAD) "
                                             "VALUES (?, 'Empanada', 'Pendiente', 'Ventas', 2500, -1)"),
                              QString::number(mesa));
        tx.confirmar();
    }
    db().Ejecutar(QStringLiteral("ANALYZE Comandas"));
    // Each measure's unit is undone: the same number every time.
    for (const char* modo : {"force_custom_plan", "force_generic_plan"}) {
        db().Ejecutar(QStringLiteral("SET plan_cache_mode = %1").arg(QLatin1String(modo)));
        const auto conMesas = SiguienteYLecturas();
        EXPECT_EQ(conMesas.first, 1002) << modo;
        EXPECT_LE(conMesas.second, sinMesas.second + 10) << modo << ": 300 open tables of 3 lines against none";
    }
    db().Ejecutar(QStringLiteral("RESET plan_cache_mode"));
}

// On a busy counter most of the oldest hand-outs are free again: the take checks only the first
// few of them against the day's lines, not every one of the oldest it reads.
TEST_F(CuentasRepartidas, TakingANumberThatServesAgainChecksOnlyTheFirstFewFree) {
    if (!db().EnServidor()) GTEST_SKIP() << "the server counts a transaction's index reads";
    auto tx = db().Transaccion();
    // The first hand-out of a connection learns that every number was handed out.
    EXPECT_EQ(D().getMesaMostradorSiguiente(), 1002);
    const auto lecturas = [&] {
        return db().Query(QStringLiteral("SELECT idx_scan AS n FROM pg_stat_xact_user_tables WHERE relname = 'comandas'"))
            .Entero(QStringLiteral("n"));
    };
    const long long antes = lecturas();
    EXPECT_EQ(D().getMesaMostradorSiguiente(), 1003);
    // Each candidate checked is two reads of the lines (a line since its hand-out, none open).
    EXPECT_LE(lecturas() - antes, 24) << "the 32 oldest hand-outs are all free";
}

// The same for a new number: a station passes over the one another station is reserving in its
// sale's unit (not yet committed) and takes the next, without waiting for that sale.
TEST_F(Cuentas, ANewNumberAnotherStationIsReservingIsPassedOverWithoutWaiting) {
    ASSERT_NO_FATAL_FAILURE(OtraEstacionPasaDeLargo());
}

// A settled number is not taken while an open account writes the same value oddly.
TEST_F(CuentasRepartidas, ASettledNumberAnOpenAccountWritesOddlyIsNotTaken) {
    for (const char* rara : {"01002", " 1003", "1.004e3"})
        db().Ejecutar(QStringLiteral("INSERT INTO Comandas (IDMESA, NOMBREPRODUCTO, ESTADO, CONCEPTO) VALUES (?, 'Empanada', "
                                     "'Pendiente', 'Ventas')"),
                      QString::fromUtf8(rara));
    EXPECT_EQ(D().getMesaMostradorSiguiente(), 1005);
}

// Four stations selling only at the counter, all day past the range: never refused while a
// number is free, never two open accounts on one number.
TEST_F(CuentasRepartidas, FourCounterStationsAreNeverRefusedWhileANumberIsFree) {
    constexpr int kEstaciones = 4, kVentas = 40;
    std::mutex m;
    QList<int> numeros;
    const QStringList errores = EnEstacionesALaVez(ruta(), kEstaciones, [&](clsConnAdmin& c) {
        for (int i = 0; i < kVentas; ++i) {
            auto tx = c.Transaccion();
            const int n = DAO_Comandas(c).getMesaMostradorSiguiente();
            c.Ejecutar(QStringLiteral("INSERT INTO Comandas (IDMESA, NOMBREPRODUCTO, ESTADO, CONCEPTO) "
                                      "VALUES (?, 'Empanada', 'Cancelado', 'Ventas')"),
                       QString::number(n));
            tx.confirmar();
            const std::lock_guard<std::mutex> l(m);
            numeros << n;
        }
    });
    ASSERT_TRUE(errores.isEmpty()) << errores.join(u'\n').toStdString();
    EXPECT_EQ(numeros.size(), kEstaciones * kVentas);
}

// Past the range (every number handed out today, each account settled) a counter sale on a server
// takes the number that serves again in its lines' statement, one round trip in all: the number
// the hand-out itself would give, the oldest settled one, also past an open account. When none of
// the oldest few is free (their accounts open) the hand-out's reads find one. Every way, the lines
// are written once, the invoice counter moves on once and the number is handed out once.
TEST_F(CuentasRepartidas, ACounterSalePastTheRangeTakesItsNumberInItsLinesStatement) {
    clsConnAdmin estacion;
    estacion.direccionDb(ruta());
    ASSERT_TRUE(estacion.conectar());
    auto* servidor = dynamic_cast<plataforma::MotorPostgres*>(&estacion.motor());
    {
        // The station's first sale learns that every number was handed out, and the tables' keys.
        std::vector<long long> ids;
        ASSERT_GT(VentaNueva().Escribir(estacion, ids), 0);
    }
    struct Caso { const char* nombre; int abiertas; bool unaSentencia; };
    for (const Caso& k : {Caso{"the oldest settled", 0, true}, Caso{"past an open account", 1, true},
                          Caso{"the oldest few all open", 40, false}}) {
        SCOPED_TRACE(k.nombre);
        db().Ejecutar(QStringLiteral("DELETE FROM Comandas WHERE NOMBREPRODUCTO = 'Caso'"));
        if (k.abiertas > 0)
            db().Ejecutar(QStringLiteral("INSERT INTO Comandas (IDMESA, NOMBREPRODUCTO, ESTADO, CONCEPTO) SELECT R.IDMESA, 'Caso', "
                                         "'Pendiente', 'Ventas' FROM (SELECT IDMESA FROM CuentasReservadas ORDER BY DESDE LIMIT %1) R")
                              .arg(k.abiertas));
        int esperada = 0;
        {
            // The hand-out's own answer, undone.
            auto deshecha = db().Transaccion();
            esperada = D().getMesaMostradorSiguiente();
        }
        const int factura = D().getIdFacturaActual();
        VentaNueva venta;
        std::vector<long long> ids;
        const auto [mesa, idas, lineasEscritas] = EscribirMidiendo(estacion, venta, ids);
        if (servidor) {
            EXPECT_EQ(lineasEscritas, 2) << "the lines, once";
        }
        EXPECT_EQ(mesa, esperada);
        EXPECT_EQ(venta.pago.NumeroLineasEscritas.value_or(0), factura);
        EXPECT_EQ(D().getIdFacturaActual(), factura + 1) << "the counter moved on once";
        EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE IDMESA = ? AND IDFACTURA = ? AND ESTADO = 'Cancelado'"),
                         {QString::number(mesa), factura}),
                  2);
        EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE IDMESA = ? AND ESTADO = 'Pendiente'"), {QString::number(mesa)}), 0);
        EXPECT_EQ(Contar(db(), QStringLiteral("CuentasReservadas")), 998) << "one hand-out for each number";
        if (servidor) {
            if (k.unaSentencia) {
                EXPECT_LE(idas, 1);
            } else {
                EXPECT_GT(idas, 1);
            }
        }
    }
    estacion.desconectar();
}

// Four stations selling at the counter past the range, each sale paid in its unit: every sale is
// stored once under an invoice number of its own, on a number no other sale held at that moment.
TEST_F(CuentasRepartidas, FourStationsSellingPastTheRangeStoreEachSaleOnce) {
    constexpr int kEstaciones = 4, kVentas = 25;
    const int primeraFactura = D().getIdFacturaActual();
    const VentasALaVez v = VenderALaVez(ruta(), kEstaciones, kVentas);
    ASSERT_TRUE(v.errores.isEmpty()) << v.errores.join(u'\n').toStdString();
    ASSERT_EQ(v.mesas.size(), kEstaciones * kVentas);
    EXPECT_GE(v.mesas.front(), 1002);
    EXPECT_LE(v.mesas.back(), 1999);
    QList<int> esperadasFacturas;
    for (int k = 0; k < kEstaciones * kVentas; ++k) esperadasFacturas << primeraFactura + k;
    EXPECT_EQ(v.facturas, esperadasFacturas) << "each sale under an invoice number of its own, none skipped";
    // Each sale's lines under its own number and invoice, paid.
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE IDFACTURA >= ? AND ESTADO = 'Cancelado' AND CONCEPTO = 'Ventas'"),
                     {primeraFactura}),
              2 * kEstaciones * kVentas);
    EXPECT_EQ(Contar(db(), QStringLiteral("(SELECT IDFACTURA FROM Comandas WHERE IDFACTURA >= ? AND CONCEPTO = 'Ventas' GROUP BY "
                                          "IDFACTURA HAVING COUNT(*) = 2 AND COUNT(DISTINCT IDMESA) = 1) T"),
                     {primeraFactura}),
              kEstaciones * kVentas);
    EXPECT_EQ(Contar(db(), QStringLiteral("CuentasReservadas")), 998);
}
