// Sending an order: only the lines not yet stored, the line mapping, the waiter rule and the
// ticket rule.
#include "PruebaCuenta.h"

#include "fixtures/DiaNegocio.h"
#include "orders/ServiciosImpresion.h"
#include "base/ErrorAviso.h"
#include "pos/EnvioPedido.h"
#include "session/clsUsuario.h"

namespace {

// Records the ticket prints the orders data asks for.
class ImpresionFalsa : public ImpresionComandas {
public:
    // Notes each request as "mesa/mesero" before looking at `imprime`, so a ticket that fails to
    // print is still listed. A nullopt stands for a ticket that did not print and 0 for one that
    // did; `mesero` comes by reference and is left as it arrived.
    std::optional<int> ComandaFactura(const QString& mesa, QString& mesero, long, bool) override {
        comandas << mesa + u'/' + mesero;
        if (!imprime) return std::nullopt;
        return 0;
    }
    // Set to false by a test to make the next tickets fail without touching the rest of the send.
    bool imprime = true;
    bool PreFactura(const QString&, double, long, bool, bool, const QString&, bool, int) override { return true; }
    bool ValeCortesia(const QString&, const QString&) override { return true; }
    QStringList comandas;
};

// Runs the sending against the test database with the ticket printing replaced by a recorder, so a
// test can check both the rows stored and the tickets asked for.
class EnvioPedidoTest : public PruebaDiaNegocio {
protected:
    void SetUp() override {
        PruebaDiaNegocio::SetUp();
        // The fake goes in after the base fixture is up and comes out before it is torn down, so
        // no later test prints through this one's recorder.
        impresion = std::make_shared<ImpresionFalsa>();
        InstalarImpresionComandas(impresion);
        dia().Producto(QStringLiteral("101"), QStringLiteral("Bandeja"), 25000).Producto(QStringLiteral("201"), QStringLiteral("Limonada"), 6000);
    }
    void TearDown() override {
        InstalarImpresionComandas(nullptr);
        PruebaDiaNegocio::TearDown();
    }
    // Counts only rows still 'Pendiente', the state of an order sent but not paid; rows of the
    // table in another state do not add to it.
    long long Filas(const QString& mesa) {
        return db().Query(QStringLiteral("SELECT COUNT(*) AS n FROM Comandas WHERE IDMESA = ? AND ESTADO = 'Pendiente'"), mesa)
            .Entero(QStringLiteral("n"));
    }
    std::shared_ptr<ImpresionFalsa> impresion;
};

TEST_F(EnvioPedidoTest, MapeoDeLaLinea) {
    // Moneda counts ten-thousandths here: 16551700 units are 1655.17, and the base expected below,
    // 103448300 units, is 10344.83.
    LineaCuenta l = Linea(QStringLiteral("Bandeja"), 2, 12000, {}, Moneda::DesdeUnidades(16551700));
    l.Detalle = QString(300, u'x');
    l.Fila = 4;
    l.CodigoAB = QStringLiteral("101");
    const clsComandas c = EnvioPedido::LineaPedido(l, QStringLiteral("7"), {});
    // An order line is stored with its quantity negated: 2 on screen becomes -2 in the row. Code
    // that loads rows back has to turn the sign again.
    EXPECT_EQ(c.cantidad, -2);
    EXPECT_EQ(c.BImp, Moneda::DesdeUnidades(103448300));  // 12000 - 1655.17
    EXPECT_EQ(c.ImpX, QStringLiteral("0"));
    EXPECT_EQ(c.Descuento, Moneda());
    // The note of 300 characters is cut to 250.
    EXPECT_EQ(c.Detalle.size(), 250);
    EXPECT_EQ(c.idComandServer, 4);
    EXPECT_EQ(c.Mesero, UsuarioSesion().Nombre());
    EXPECT_EQ(c.Concepto, QStringLiteral("Ventas"));
    // A stylist keeps the line; its nick is the logged-in user's. Otherwise the chosen employee.
    l.Empleado = QStringLiteral("Marta");
    // Name and nick follow different rules: the line's own employee wins over the chosen Pedro for
    // the name, yet the nick is neither Marta's nor "pe" but the session's.
    const clsComandas e = EnvioPedido::LineaPedido(l, QStringLiteral("7"), {QStringLiteral("Pedro"), QStringLiteral("pe")});
    EXPECT_EQ(e.Mesero, QStringLiteral("Marta"));
    EXPECT_EQ(e.nick, UsuarioSesion().nick);
    l.Empleado.clear();
    EXPECT_EQ(EnvioPedido::LineaPedido(l, QStringLiteral("7"), {QStringLiteral("Pedro"), QStringLiteral("pe")}).nick,
              QStringLiteral("pe"));
}

// "Numero de personas" is read by the one rule: typed, pasted or scanned, what it refuses names
// the box and never reaches an account as some other number.
TEST_F(EnvioPedidoTest, LasPersonasSeLeenPorLaReglaYLoRechazadoNombraLaCaja) {
    struct Caso {
        const char* texto;
        int personas;  // -1: refused
    };
    // The accepted range ends at 999, blanks around the number are ignored and an empty box counts
    // as 0. Among the refused, 2147483648 is one more than a 32-bit int holds, and "4\x01" hides a
    // control character after a valid digit.
    const std::vector<Caso> casos{{"4", 4},      {" 12 ", 12},       {"", 0},           {"999", 999},        {"1000", -1},
                                  {"99999999", -1}, {"-5", -1},      {"1e300", -1},     {"2147483648", -1},  {"abc", -1},
                                  {"2,5", -1},   {"NaN", -1},        {"0012345678905", -1}, {"4\x01", -1}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        const QString texto = QString::fromLatin1(c.texto);
        // No case expects -7, so an accepted text whose number was never written to `n` fails the
        // comparison below.
        int n = -7;
        const QString p = EnvioPedido::ProblemaComensales(texto, &n);
        if (c.personas < 0) {
            EXPECT_TRUE(p.startsWith(QStringLiteral("Numero de personas: "))) << p.toStdString();
            // Both entry points must agree: what ProblemaComensales describes as a problem,
            // Comensales throws as an ErrorAviso.
            EXPECT_THROW(EnvioPedido::Comensales(texto), ErrorAviso);
        } else {
            EXPECT_EQ(p, QString());
            EXPECT_EQ(n, c.personas);
            EXPECT_EQ(EnvioPedido::Comensales(texto), c.personas);
        }
    }
}

struct CasoComanda {
    const char* mesa;
    bool mostrador;
    const char* modo;
    bool imprime;
};

TEST_F(EnvioPedidoTest, ReglaDeComandasComoTabla) {
    // Numbers 1001 to 1999 follow the counter setting and ignore the mode; 1000, 2000 and named
    // accounts such as Espera3 follow the mode and ignore the counter setting. Each row sets the
    // two against each other, so the result shows which one was consulted: 1500 with the counter
    // on and "Pantalla" prints, while 12 with the same settings does not.
    const std::vector<CasoComanda> casos{
        {"1500", false, "Impresora", false}, {"1500", true, "Pantalla", true},  {"12", true, "Pantalla", false},
        {"12", false, "Impresora", true},    {"1000", true, "Pantalla", false}, {"1000", false, "Impresora", true},
        {"2000", true, "Pantalla", false},   {"2000", false, "Impresora", true}, {"2005", false, "Impresora", true},
        {"1001", true, "Pantalla", true},    {"1999", true, "Pantalla", true},  {"Espera3", false, "Impresora", true},
        {"Espera3", true, "Pantalla", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mesa);
        Estado().ImprimirComandaMostrador = c.mostrador;
        Estado().ModoImpresionComanda = QString::fromUtf8(c.modo);
        EXPECT_EQ(EnvioPedido::ImprimeComanda(QString::fromUtf8(c.mesa)), c.imprime);
    }
}

TEST_F(EnvioPedidoTest, MesaReabiertaConUnaLineaMasEscribeSoloLaNueva) {
    dia().Pedido(QStringLiteral("7"), {{QStringLiteral("101"), 2}, {QStringLiteral("201"), 1}});
    ModeloCuenta cuenta;
    auto rs = db().Query(QStringLiteral("SELECT IDCOMANDA, NOMBREPRODUCTO, CANTIDAD, VALOR FROM Comandas WHERE IDMESA = '7' ORDER BY IDCOMANDA"));
    int fila = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        // Stored quantities are negative, so the sign is turned back for the screen's line.
        LineaCuenta l = Linea(rs.Texto(QStringLiteral("NOMBREPRODUCTO")), -rs.Real(QStringLiteral("CANTIDAD")),
                              Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR"))));
        // The row's id is what tells a stored line from a new one; the Limonada added below has
        // none, and is therefore the only line to be written.
        l.IdComanda = rs.Entero(QStringLiteral("IDCOMANDA"));
        l.Fila = ++fila;
        cuenta.Agregar(l);
    }
    LineaCuenta nueva = Linea(QStringLiteral("Limonada"), 1, 6000);
    nueva.CodigoAB = QStringLiteral("201");
    nueva.Fila = cuenta.SiguienteFila();
    cuenta.Agregar(nueva);
    // Table 7 is no counter number, so its tickets depend on this mode.
    Estado().ModoImpresionComanda = QStringLiteral("Impresora");

    EnvioPedido envio(db());
    std::vector<clsAcompanamientos> ninguno;
    // The result is the number of lines written by this send, not the lines of the account: 1 of
    // 3.
    EXPECT_EQ(envio.RegistrarPedido(cuenta, QStringLiteral("7"), ninguno), 1);
    EXPECT_EQ(Filas(QStringLiteral("7")), 3);
    // The index starts at 0, so this is the third line, the new one, now marked as sent.
    EXPECT_TRUE(cuenta.Linea(2).Enviada());
    EXPECT_EQ(envio.TotalEnviado, Moneda(6000));
    EXPECT_EQ(impresion->comandas, QStringList{QStringLiteral("7/") + UsuarioSesion().Nombre()});
    // Sending again writes nothing more.
    EXPECT_EQ(envio.RegistrarPedido(cuenta, QStringLiteral("7"), ninguno), 0);
    EXPECT_EQ(Filas(QStringLiteral("7")), 3);
    EXPECT_TRUE(respondedor().registros.empty());

    // A ticket that did not print is told; the order stays stored.
    impresion->imprime = false;
    LineaCuenta otra = Linea(QStringLiteral("Bandeja"), 1, 25000);
    otra.CodigoAB = QStringLiteral("101");
    otra.Fila = cuenta.SiguienteFila();
    cuenta.Agregar(otra);
    EXPECT_EQ(envio.RegistrarPedido(cuenta, QStringLiteral("7"), ninguno), 1);
    EXPECT_EQ(Filas(QStringLiteral("7")), 4);
    ASSERT_EQ(respondedor().registros.size(), 1u);
    EXPECT_TRUE(respondedor().registros[0].texto.contains(QStringLiteral("No se pudieron imprimir las comandas de la cuenta 7")));
}

TEST_F(EnvioPedidoTest, SelectorDeEmpleadoEnCadaEnvio) {
    Estado().AsignaVentaMostrador = true;
    Estado().ImprimirComandaMostrador = true;
    QStringList pedidos;
    EnvioPedido envio(db());
    // The text received is the list of roles to choose among; the return value is the employee's
    // id, with 0 for nobody.
    envio.ElegirEmpleado = [&](const QString& accesos) {
        pedidos << accesos;
        return 0;  // closed without a choice: the lines go to the logged-in user
    };
    ModeloCuenta cuenta;
    std::vector<clsAcompanamientos> ninguno;
    envio.RegistrarPedido(cuenta, QStringLiteral("1500"), ninguno);  // empty: still asked
    LineaCuenta l = Linea(QStringLiteral("Bandeja"), 1, 25000);
    l.CodigoAB = QStringLiteral("101");
    l.Fila = 1;
    cuenta.Agregar(l);
    envio.RegistrarPedido(cuenta, QStringLiteral("1500"), ninguno);
    // The choice is not remembered between sends: two sends, two questions.
    EXPECT_EQ(pedidos, (QStringList{QStringLiteral("MESERO, CAJERO"), QStringLiteral("MESERO, CAJERO")}));
    EXPECT_EQ(db().Query(QStringLiteral("SELECT MESERO FROM Comandas WHERE IDMESA = '1500'")).Texto(QStringLiteral("MESERO")),
              UsuarioSesion().Nombre());
    // The send of the empty account asked for a ticket too, hence two.
    EXPECT_EQ(impresion->comandas.size(), 2);
}

TEST_F(EnvioPedidoTest, EnviarPedidoMesaNumeraLasCopias) {
    // Table 9 prints by the mode, and the number of copies is set apart from it.
    Estado().ModoImpresionComanda = QStringLiteral("Impresora");
    Estado().NumeroDeComandas = 2;
    ModeloCuenta cuenta;
    LineaCuenta l = Linea(QStringLiteral("Bandeja"), 1, 25000);
    l.CodigoAB = QStringLiteral("101");
    l.Fila = 1;
    cuenta.Agregar(l);
    EnvioPedido envio(db());
    std::vector<clsAcompanamientos> ninguno;
    EstadoCuenta estado;
    envio.EnviarPedidoMesa(estado, cuenta, QStringLiteral("9"), ninguno);
    EXPECT_EQ(estado.MesaActual, QStringLiteral("9"));
    EXPECT_GT(envio.ConsecutivoComanda, 0);
    EXPECT_EQ(impresion->comandas.size(), 3);  // two numbered copies and the send's own
    // The copies repeat the ticket only; the line is stored once.
    EXPECT_EQ(Filas(QStringLiteral("9")), 1);
}

} // namespace
