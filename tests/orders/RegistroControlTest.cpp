// The control row: ticket and invoice counters, the second numbering, opening cash, working
// date and the day's clearing; invoice numbers taken by two stations at once.
#include "PruebaComandas.h"
#include "fixtures/Intercambio.h"
#include "fixtures/Esperas.h"
#include "platform/ErrorBD.h"

#include <QSet>
#include <thread>

class RegistroControl : public PruebaDiaNegocio {
protected:
    void SetUp() override {
        PruebaDiaNegocio::SetUp();
        // A station that exchanges with a server: what it writes is queued for it.
        EstacionConIntercambio(db());
    }
    DAO_Comandas D() { return DAO_Comandas(db()); }
};

TEST_F(RegistroControl, TicketCounterCountsUpAndRestartsAtOne) {
    FijarControl(db(), QStringLiteral("CANTIDAD"), 40000);  // beyond 16 bits: the counter is 32-bit
    EXPECT_EQ(D().consecutivo(), 40000);
    EXPECT_EQ(D().consecutivo(), 40001);
    EnElCierre(db(), [&] { D().ReiniciarConsecutivo(); });
    EXPECT_EQ(D().consecutivo(), 1);
    EXPECT_EQ(D().consecutivo(), 2);
}

TEST_F(RegistroControl, NextInvoiceNumberByCounterValue) {
    struct Caso { QVariant guardado; int esperado; QVariant queda; };
    const std::vector<Caso> casos = {
        {57, 57, 58},
        {0, 0, 0},
        {-3, -3, -3},
        {QVariant(), -1, QVariant()},
    };
    for (const auto& k : casos) {
        FijarControl(db(), QStringLiteral("IDFACTURA"), k.guardado);
        EXPECT_EQ(D().getSiguienteIdFactura(), k.esperado) << k.guardado.toString().toStdString();
        auto rs = db().Query(QStringLiteral("SELECT IDFACTURA FROM Comandas WHERE NOMBREPRODUCTO = ?"), DAO_Comandas::RegistroControl());
        EXPECT_EQ(rs.Campo(QStringLiteral("IDFACTURA")).isNull(), k.queda.isNull());
        if (!k.queda.isNull()) { EXPECT_EQ(rs.Entero(QStringLiteral("IDFACTURA")), k.queda.toLongLong()); }
    }
}

TEST_F(RegistroControl, ReadersOfTheInvoiceRange) {
    FijarControl(db(), QStringLiteral("IDFACTURA"), 57);
    FijarControl(db(), QStringLiteral("IDPRODUCTO"), 50);
    EXPECT_EQ(D().getIdFacturaActual(), 57);
    EXPECT_EQ(D().getIdFacturaActual(), 57);
    EXPECT_EQ(D().LimiteFacturas(), (std::array<int, 2>{57, 50}));
    EXPECT_EQ(D().getFacturaInicial(), 50);
    EXPECT_EQ(D().getFacturaUltima(), 1) << "no row but the control row";
    dia().Producto(QStringLiteral("1"), QStringLiteral("Arepa"), 3000).Pedido(QStringLiteral("4"), {{QStringLiteral("1"), 1}});
    EXPECT_EQ(D().getFacturaUltima(), 50) << "every account still open";
    EXPECT_EQ(dia().PagarEfectivo(QStringLiteral("4")), 57);
    EXPECT_EQ(D().getFacturaUltima(), 57);
}

TEST_F(RegistroControl, AccountInvoiceNumberIsTakenOnceAndAudited) {
    FijarControl(db(), QStringLiteral("IDFACTURA"), 120);
    dia().Producto(QStringLiteral("1"), QStringLiteral("Arepa"), 3000).Pedido(QStringLiteral("7"), {{QStringLiteral("1"), 2}});
    EXPECT_EQ(D().IdFacturaCuenta(QStringLiteral("7")), 0);
    EXPECT_EQ(D().IdFacturaCuenta(QStringLiteral("7"), true), 120);
    EXPECT_EQ(D().IdFacturaCuenta(QStringLiteral("7"), true), 120);
    EXPECT_EQ(D().getIdFacturaActual(), 121);
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE IDMESA = ? AND IDFACTURA = ?"), {QStringLiteral("7"), 120}), 1);
    auto log = db().Query(QStringLiteral("SELECT * FROM CORRECCIONES ORDER BY ID"));
    ASSERT_EQ(log.RecordCount(), 1);
    EXPECT_EQ(log.Texto(QStringLiteral("NOMBREPRODUCTO")), QStringLiteral("Asignacion idFactura a la mesa  7"));
    EXPECT_EQ(log.Texto(QStringLiteral("CONCEPTO")), QStringLiteral("Asignacion idFactura"));
    EXPECT_EQ(log.Texto(QStringLiteral("ESTADO")), QStringLiteral("Comandas"));
    EXPECT_EQ(log.Entero(QStringLiteral("IDFACTURA")), 120);
    EXPECT_EQ(log.Texto(QStringLiteral("IDMESA")), QStringLiteral("7"));
    EXPECT_EQ(log.Texto(QStringLiteral("RESPONSABLE")), QStringLiteral("Cajero Día"));
    // An account without open lines takes no number: it would belong to nobody, a gap.
    EXPECT_EQ(D().IdFacturaCuenta(QStringLiteral("9"), true), 0);
    EXPECT_EQ(D().getIdFacturaActual(), 121);
    // The numbered lines travel to the central server like any changed row.
    EXPECT_EQ(Contar(db(), QStringLiteral("COMUNICACIONES WHERE TABLA = 6 AND FUNCION = 'A'")), 2)
        << "the order's row when sent, and again with its number";
}

// Number, lines and audit row are one unit: a refused write anywhere leaves the counter, the
// lines and the log as they were, so no number is lost or left without its audit row.
struct EscrituraRechazada {
    const char* tabla;
    const char* operacion;
};

class NumeracionFallida : public RegistroControl, public ::testing::WithParamInterface<EscrituraRechazada> {};

TEST_P(NumeracionFallida, LeavesNoTrace) {
    FijarControl(db(), QStringLiteral("IDFACTURA"), 120);
    dia().Producto(QStringLiteral("1"), QStringLiteral("Arepa"), 3000).Pedido(QStringLiteral("7"), {{QStringLiteral("1"), 2}});
    const QStringList antes = Foto(db());
    RechazarEscrituras(QString::fromLatin1(GetParam().tabla), QString::fromLatin1(GetParam().operacion));
    EXPECT_THROW(D().IdFacturaCuenta(QStringLiteral("7"), true), plataforma::ErrorBD);
    EXPECT_EQ(Foto(db()), antes);
    EXPECT_EQ(D().getIdFacturaActual(), 120);
}

INSTANTIATE_TEST_SUITE_P(Escrituras, NumeracionFallida,
                         ::testing::Values(EscrituraRechazada{"CORRECCIONES", "INSERT"}, EscrituraRechazada{"COMUNICACIONES", "INSERT"},
                                           EscrituraRechazada{"Comandas", "UPDATE"}));

// A pre-bill that waits on a payment of the same account at another station finds it paid and
// takes no number: as written it read the open lines before the lock and used one up.
TEST_F(RegistroControl, APreBillWaitingOnThePaymentTakesNoNumber) {
    FijarControl(db(), QStringLiteral("IDFACTURA"), 57);
    dia().Producto(QStringLiteral("1"), QStringLiteral("Arepa"), 3000).Pedido(QStringLiteral("7"), {{QStringLiteral("1"), 1}});
    clsConnAdmin otra;
    otra.direccionDb(ruta());
    ASSERT_TRUE(otra.conectar());
    int numeroOtra = -1;
    std::thread prefactura;
    {
        auto tx = db().Transaccion();
        ASSERT_EQ(dia().PagarEfectivo(QStringLiteral("7")), 57);
        prefactura = std::thread([&] { numeroOtra = DAO_Comandas(otra).IdFacturaCuenta(QStringLiteral("7"), true); });
        EXPECT_TRUE(EsperarEstacionEnEspera(ruta()));
        tx.confirmar();
    }
    prefactura.join();
    otra.desconectar();
    EXPECT_EQ(numeroOtra, 0);
    EXPECT_EQ(D().getIdFacturaActual(), 58) << "no number lost";
}

// An order sent to an account while another station pays it waits for the payment, and its
// lines never carry the paid invoice's number (as written they were later paid under it again).
TEST_F(RegistroControl, AnOrderSentDuringThePaymentStartsANewAccount) {
    FijarControl(db(), QStringLiteral("IDFACTURA"), 57);
    dia().Producto(QStringLiteral("1"), QStringLiteral("Arepa"), 3000).Pedido(QStringLiteral("7"), {{QStringLiteral("1"), 1}});
    ASSERT_EQ(D().IdFacturaCuenta(QStringLiteral("7"), true), 57);  // pre-billed: the lines carry 57
    clsConnAdmin otra;
    otra.direccionDb(ruta());
    ASSERT_TRUE(otra.conectar());
    std::thread pedido;
    {
        auto tx = db().Transaccion();
        ASSERT_EQ(dia().PagarEfectivo(QStringLiteral("7")), 57);
        pedido = std::thread([&] {
            clsComandas l;
            l.CodigoAB = QStringLiteral("1");
            l.NombreProducto = QStringLiteral("Arepa");
            l.cantidad = -1;
            l.valor = 3000;
            std::vector<clsAcompanamientos> acomp;
            DAO_Comandas(otra).setCuentaMesa({l}, QStringLiteral("7"), acomp);
        });
        EXPECT_TRUE(EsperarEstacionEnEspera(ruta()));
        tx.confirmar();
    }
    pedido.join();
    otra.desconectar();
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE IDMESA = '7' AND ESTADO = 'Pendiente' AND IDFACTURA = 0")), 1);
    EXPECT_EQ(dia().PagarEfectivo(QStringLiteral("7")), 58) << "the new lines are a new invoice";
}

// A counter that never yields a number used to be asked without end.
TEST_F(RegistroControl, BrokenInvoiceCounterIsAnErrorNotALoop) {
    dia().Producto(QStringLiteral("1"), QStringLiteral("Arepa"), 3000).Pedido(QStringLiteral("7"), {{QStringLiteral("1"), 1}});
    for (const QVariant& malo : {QVariant(0), QVariant(), QVariant(-5)}) {
        FijarControl(db(), QStringLiteral("IDFACTURA"), malo);
        EXPECT_THROW(D().IdFacturaCuenta(QStringLiteral("7"), true), plataforma::ErrorBD);
    }
    db().Ejecutar(QStringLiteral("DELETE FROM Comandas WHERE NOMBREPRODUCTO = ?"), DAO_Comandas::RegistroControl());
    EXPECT_THROW(D().IdFacturaCuenta(QStringLiteral("7"), true), plataforma::ErrorBD);
}

TEST_F(RegistroControl, SecondNumberingGivenOnceAndOnlyToInvoicesWithRows) {
    FijarControl(db(), QStringLiteral("IDCOMANDSERVER"), 30);
    FijarControl(db(), QStringLiteral("IDFACTURA"), 57);
    dia().Producto(QStringLiteral("1"), QStringLiteral("Arepa"), 3000).Pedido(QStringLiteral("7"), {{QStringLiteral("1"), 1}});
    ASSERT_EQ(dia().PagarEfectivo(QStringLiteral("7")), 57);
    EXPECT_EQ(D().getIdComandServer(57), 31) << "one more than it would get";
    EXPECT_EQ(D().SetIdComandServer(57), 30);
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE IDFACTURA = ? AND IDCOMANDSERVER = ?"), {57, 30}), 2);
    EXPECT_EQ(D().SetIdComandServer(57), 30);
    EXPECT_EQ(D().getIdComandServer(57), 30);
    EXPECT_EQ(D().getIdComandServer(99), 32);
    // An invoice without rows gets 0 and leaves the counter alone; so does the next number,
    // which only the control row carries.
    EXPECT_EQ(D().SetIdComandServer(99), 0);
    EXPECT_EQ(D().SetIdComandServer(58), 0);
    EXPECT_EQ(D().getIdComandServer(99), 32);
}

TEST_F(RegistroControl, OpeningCashWorkingDateAndClearing) {
    D().CambiarSaldoInicial(Moneda::DesdeUnidades(1234567891));  // 123456,7891: no float on the way
    EXPECT_EQ(D().saldoInicial(), Moneda::DesdeUnidades(1234567891));
    EXPECT_EQ(D().fechaTrabajo(), QDate(2024, 3, 5));
    FijarControl(db(), QStringLiteral("CANTIDAD"), 17);
    dia().Producto(QStringLiteral("1"), QStringLiteral("Arepa"), 3000).Pedido(QStringLiteral("7"), {{QStringLiteral("1"), 1}});
    const long long antes = db().Query(QStringLiteral("SELECT MAX(IDCOMANDA) AS m FROM Comandas")).Entero(QStringLiteral("m"));
    EnElCierre(db(), [&] { D().InicializarTabla(); });
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas")), 1);
    EXPECT_EQ(D().consecutivo(), 17) << "counters survive the clearing";
    // Ids are never reused: old accompaniment or server rows would attach to new lines.
    dia().Pedido(QStringLiteral("7"), {{QStringLiteral("1"), 1}});
    EXPECT_GT(db().Query(QStringLiteral("SELECT MAX(IDCOMANDA) AS m FROM Comandas")).Entero(QStringLiteral("m")), antes);
    db().Ejecutar(QStringLiteral("DELETE FROM Comandas WHERE NOMBREPRODUCTO = ?"), DAO_Comandas::RegistroControl());
    EXPECT_FALSE(D().fechaTrabajo().isValid());
    EXPECT_EQ(D().saldoInicial(), Moneda());
}

// Two stations on the same database taking invoice numbers in turn, each in its own write
// transaction, never get the same number and leave no gap.
TEST_F(RegistroControl, TwoStationsTake200DistinctConsecutiveInvoiceNumbers) {
    FijarControl(db(), QStringLiteral("IDFACTURA"), 1000);
    clsConnAdmin otra;
    otra.direccionDb(ruta());
    ASSERT_TRUE(otra.conectar());
    DAO_Comandas a(db()), b(otra);
    QList<int> numeros;
    for (int i = 0; i < 100; ++i) {
        for (DAO_Comandas* d : {&a, &b}) {
            clsConnAdmin& c = d == &a ? db() : otra;
            auto tx = c.Transaccion();
            numeros << d->getSiguienteIdFactura();
            tx.confirmar();
        }
    }
    otra.desconectar();
    QSet<int> distintos(numeros.begin(), numeros.end());
    ASSERT_EQ(distintos.size(), 200);
    std::sort(numeros.begin(), numeros.end());
    EXPECT_EQ(numeros.front(), 1000);
    EXPECT_EQ(numeros.back(), 1199);
}
