// Order tickets a stopped station left due: which accounts have them, printing them once when
// the account is opened or paid, and the start-up offer.
#include "PruebaCuenta.h"

#include "orders/DAO_Comandas.h"
#include "pos/ComandasPendientes.h"
#include "pos/FacturacionCuenta.h"
#include "printing/ImpresionComandasImpl.h"
#include "printing/PruebaImpresion.h"

namespace {

// Stores orders whose tickets never printed and checks that they are found, printed once and
// reported when a printer fails. Each test puts lines in the database through PedidoSinImprimir,
// runs ComandasPendientes, EnvioPedido or FacturacionCuenta, and then compares three things: the
// jobs held by `captura`, the lines still marked in Comandas, and the messages in respondedor().
// The settings in Estado() decide which lines count as due, so tests change them between calls.
// Scripted answers must be queued before the call that asks.
class ComandasPendientesTest : public PruebaImpresion {
protected:
    void SetUp() override {
        PruebaImpresion::SetUp();
        // Three areas on purpose: the first product prints in the kitchen, the second in the bar,
        // and the third in Terraza, which gets no printer below.
        dia().Producto(QStringLiteral("101"), QStringLiteral("Bandeja Paisa"), 25000)
            .Producto(QStringLiteral("201"), QStringLiteral("Limonada"), 6000, QStringLiteral("Bebidas"), QStringLiteral("Bar"))
            .Producto(QStringLiteral("301"), QStringLiteral("Mojito"), 18000, QStringLiteral("Bebidas"), QStringLiteral("Terraza"));
        // VR holds the area's backup printer; "Ninguna" means there is none, so a stopped printer
        // has no backup until a test sets one.
        for (const auto& [area, impresora] : {std::pair{"Cocina", "Cocina"}, std::pair{"Bar", "Bar"}})
            db().Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR) VALUES (?, ?, ?)"),
                          QStringLiteral("IMPRIME ") + QString::fromLatin1(area), QString::fromLatin1(impresora), QStringLiteral("Ninguna"));
        auto& e = Estado();
        // Has to follow the inserts: the list is read from those rows and kept in Estado(), so a
        // later change to XX0100 is not seen until it is loaded again.
        e.ImpresorasArea = imprimir(db()).ListaImpresoras();
        e.NumeroDeComandas = 1;
        e.ModoImpresionComanda = QStringLiteral("Impresora");
        e.ImprimirComandaMostrador = false;
        InstalarImpresionComandas(std::make_shared<ImpresionComandasImpl>());
    }
    void TearDown() override {
        // The printing object is installed for the whole process, so it is taken out before the
        // base fixture closes down and cannot reach the next test.
        InstalarImpresionComandas(nullptr);
        PruebaImpresion::TearDown();
    }
    // An order stored by a station that stopped before its tickets printed.
    void PedidoSinImprimir(const QString& mesa, const std::vector<std::pair<QString, int>>& lineas) {
        dia().Pedido(mesa, lineas, QStringLiteral("12:40:00"));
    }
    // Looks only at the mark 'X' and the pending state, not at areas or printers, so it tells what
    // is stored as unprinted rather than what would be offered.
    long long Debidas(const QString& mesa) {
        return Contar(db(), QStringLiteral("Comandas WHERE IDMESA = ? AND IMPRM = 'X' AND ESTADO = 'Pendiente'"), {mesa});
    }
    // The printers that took a job, in order.
    QStringList Tiquetes() const {
        QStringList r;
        for (const auto& t : captura->trabajos) r << t.impresora;
        return r;
    }
    // A new object for each call, so what the tests see comes from the database and Estado(), not
    // from something an earlier object remembered.
    ComandasPendientes pendientes() { return ComandasPendientes(db()); }
};

TEST_F(ComandasPendientesTest, OnlyAccountsWhoseTicketsPrintInAnAreaWithAPrinterAreDue) {
    PedidoSinImprimir(QStringLiteral("12"), {{QStringLiteral("101"), 1}, {QStringLiteral("201"), 2}});
    PedidoSinImprimir(QStringLiteral("9"), {{QStringLiteral("201"), 1}});
    // An area without a printer can never print its line: never offered.
    PedidoSinImprimir(QStringLiteral("5"), {{QStringLiteral("301"), 1}});
    // Counter sales print no tickets here ("Imprimir Comanda Mostrador" off).
    PedidoSinImprimir(QStringLiteral("1500"), {{QStringLiteral("101"), 1}});
    // Ordered as numbers, not as text or by time of storing: 9 comes before 12, though 12 was
    // stored first and sorts first as text.
    EXPECT_EQ(pendientes().Cuentas(), (QStringList{QStringLiteral("9"), QStringLiteral("12")}));
    // Counts lines and not units: one of 101 and two of 201 are 2 lines.
    EXPECT_EQ(pendientes().Lineas(QStringLiteral("12")), 2);
    EXPECT_EQ(pendientes().Lineas(QStringLiteral("5")), 0);
    EXPECT_EQ(pendientes().Lineas(QStringLiteral("1500")), 0);

    Estado().ImprimirComandaMostrador = true;
    EXPECT_EQ(pendientes().Cuentas(), (QStringList{QStringLiteral("9"), QStringLiteral("12"), QStringLiteral("1500")}));
    // A station that shows tickets on a screen prints none for tables.
    Estado().ModoImpresionComanda = QStringLiteral("Pantalla");
    // ImprimirComandaMostrador is still on from the step above, so the counter account stays due
    // while both tables drop out.
    EXPECT_EQ(pendientes().Cuentas(), QStringList{QStringLiteral("1500")});
}

TEST_F(ComandasPendientesTest, DueTicketsPrintOnceWhicheverStationGetsThereFirst) {
    PedidoSinImprimir(QStringLiteral("12"), {{QStringLiteral("101"), 1}, {QStringLiteral("201"), 2}});
    ASSERT_TRUE(pendientes().Imprimir(QStringLiteral("12"), true));
    // One ticket per area, each on its own printer; the bar's comes first although the kitchen's
    // line was listed first.
    EXPECT_EQ(Tiquetes(), (QStringList{QStringLiteral("Bar"), QStringLiteral("Cocina")}));
    EXPECT_TRUE(Impreso().contains(QStringLiteral("1 BANDEJA PAISA")));
    EXPECT_EQ(Debidas(QStringLiteral("12")), 0);
    // A second station opening the same account prints nothing again.
    ComandasPendientes otra(db());
    // Nothing due counts as success: true comes back, the job count stays at 2 and the user is
    // told nothing.
    EXPECT_TRUE(otra.Imprimir(QStringLiteral("12"), true));
    EXPECT_EQ(captura->trabajos.size(), 2u);
    EXPECT_TRUE(respondedor().registros.empty());
}

TEST_F(ComandasPendientesTest, APrinterThatCannotTakeTheJobLeavesTheLinesDueAndSaysSo) {
    PedidoSinImprimir(QStringLiteral("12"), {{QStringLiteral("101"), 1}});
    // Both printers are off so that the ticket has nowhere to come out; the line must then keep
    // its mark, or the kitchen would never get the order.
    captura->noDisponibles = QStringList{QStringLiteral("Cocina"), QStringLiteral("Caja")};
    EXPECT_FALSE(pendientes().Imprimir(QStringLiteral("12"), true));
    EXPECT_EQ(Debidas(QStringLiteral("12")), 1);
    ASSERT_EQ(respondedor().registros.size(), 1u);
    EXPECT_TRUE(respondedor().registros[0].texto.contains(QStringLiteral("cuenta 12")));
    // Once the printer is back, the next opening prints it.
    captura->noDisponibles.clear();
    EXPECT_TRUE(pendientes().Imprimir(QStringLiteral("12")));
    EXPECT_EQ(Debidas(QStringLiteral("12")), 0);
}

TEST_F(ComandasPendientesTest, StartUpOffersTheAccountsAndPrintsOnlyWhenAsked) {
    PedidoSinImprimir(QStringLiteral("12"), {{QStringLiteral("101"), 1}});
    PedidoSinImprimir(QStringLiteral("9"), {{QStringLiteral("201"), 1}});
    respondedor().respuestas = {static_cast<int>(RespuestaMensaje::No)};
    // The list returned names the accounts that were printed, so a No gives an empty one, and both
    // lines stay due for the next start.
    EXPECT_TRUE(pendientes().OfrecerAlArrancar().isEmpty());
    ASSERT_EQ(respondedor().registros.size(), 1u);
    EXPECT_TRUE(respondedor().registros[0].texto.contains(QStringLiteral("9, 12")));
    EXPECT_TRUE(captura->trabajos.empty());
    EXPECT_EQ(Debidas(QStringLiteral("12")) + Debidas(QStringLiteral("9")), 2);

    // Asked again at the next start; the bar printer is off: the kitchen's account prints, the
    // other is named and stays due.
    respondedor().registros.clear();
    captura->noDisponibles = QStringList{QStringLiteral("Bar"), QStringLiteral("Caja")};
    // Two answers in the order they are used: Si to the offer, then Aceptar to the message that
    // names the account left unprinted.
    respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Si), static_cast<int>(RespuestaMensaje::Aceptar)};
    EXPECT_EQ(pendientes().OfrecerAlArrancar(), QStringList{QStringLiteral("12")});
    ASSERT_EQ(respondedor().registros.size(), 2u);
    EXPECT_TRUE(respondedor().registros[1].texto.contains(QStringLiteral("cuentas 9:")));
    EXPECT_EQ(Debidas(QStringLiteral("12")), 0);
    EXPECT_EQ(Debidas(QStringLiteral("9")), 1);

    // Nothing due: no question at all.
    captura->noDisponibles.clear();
    // Clears the last due line, so that the next offer has nothing to ask about.
    ASSERT_TRUE(pendientes().Imprimir(QStringLiteral("9")));
    respondedor().registros.clear();
    EXPECT_TRUE(pendientes().OfrecerAlArrancar().isEmpty());
    EXPECT_TRUE(respondedor().registros.empty());
}

TEST_F(ComandasPendientesTest, PayingAStoredAccountPrintsItsDueTicketsFirst) {
    PedidoSinImprimir(QStringLiteral("7"), {{QStringLiteral("101"), 1}, {QStringLiteral("201"), 1}});
    EnvioPedido envio(db());
    FacturacionCuenta facturacion(db(), envio);
    ModeloCuenta cuenta;
    for (auto rs = db().Query(QStringLiteral("SELECT IDCOMANDA, NOMBREPRODUCTO, VALOR FROM Comandas WHERE IDMESA = '7' ORDER BY IDCOMANDA"));
         !rs.Eof(); rs.MoveNext()) {
        LineaCuenta l = Linea(rs.Texto(QStringLiteral("NOMBREPRODUCTO")), 1, Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR"))));
        // Ties each line to the row already stored, so the payment bills the existing order
        // instead of a new one.
        l.IdComanda = rs.Entero(QStringLiteral("IDCOMANDA"));
        cuenta.Agregar(l);
    }
    EstadoCuenta estado;
    estado.MesaActual = QStringLiteral("7");
    // Keeps the bill itself from printing, so the jobs captured further down are the order tickets
    // alone.
    Estado().ImprimirAlGrabar = QStringLiteral("No Aplica");
    CobroCuenta cobro{CobroCuenta::Modo::FilaPorMonto};
    cobro.Iniciar(Moneda(31000), 0);
    cobro.ElegirMedio(0, QStringLiteral("Efectivo"));
    cobro.RegistrarValorPago(Moneda(31000));
    // Cash asks for confirmation even when it is exact, here 25000 + 6000 = 31000, so the yes must
    // be queued.
    respondedor().respuestas = {true};
    ASSERT_TRUE(cobro.Confirmar());
    DatosCobro datos;
    ASSERT_GT(facturacion.FacturarCuenta(cuenta, cobro, datos, estado), 0);
    EXPECT_EQ(Tiquetes(), (QStringList{QStringLiteral("Bar"), QStringLiteral("Cocina")}));
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE IDMESA = '7' AND IMPRM = 'X'")), 0);
}

// A stopped kitchen printer: the ticket goes to the area's backup, says which printer failed,
// and the till is told the same, on every road that prints tickets; a ticket printed where it
// belongs tells nothing.
TEST_F(ComandasPendientesTest, AStoppedPrinterIsNamedOnTheTicketAndAtTheTill) {
    db().Ejecutar(QStringLiteral("UPDATE XX0100 SET VR = 'Respaldo' WHERE NOMBRE = 'IMPRIME Cocina'"));
    // The backup was written straight to the table; without loading the list again the station
    // would still work with "Ninguna".
    Estado().ImpresorasArea = imprimir(db()).ListaImpresoras();
    captura->noDisponibles = {QStringLiteral("Cocina")};
    // Hands over the messages so far and empties the record, so each check sees only what its own
    // pass caused.
    const auto avisos = [this] {
        QStringList l;
        for (const auto& r : respondedor().registros) l << r.texto;
        respondedor().registros.clear();
        return l;
    };
    const QString aviso = QStringLiteral("La impresora \"Cocina\" (Cocina) no respondió: se imprimió en \"Respaldo\". Revise que esté "
                                         "encendida, conectada y con papel.");
    // Each road gets the account number and must end the same way: ticket on the backup, one
    // notice, no line due.
    const std::vector<std::pair<const char*, std::function<void(const QString&)>>> caminos = {
        {"sending an order", [this](const QString& mesa) { EnvioPedido(db()).ImprimirComandas(mesa, {}); }},
        {"due tickets of an opened account", [this](const QString& mesa) { pendientes().Imprimir(mesa, true); }},
    };
    int mesa = 20;
    for (const auto& [nombre, imprimirCuenta] : caminos) {
        SCOPED_TRACE(nombre);
        // A fresh account for each road, so the lines of one pass cannot be printed or counted in
        // the other.
        const QString cuenta = QString::number(mesa++);
        PedidoSinImprimir(cuenta, {{QStringLiteral("101"), 1}});
        // Jobs pile up in `captura`; left there, the second pass would find two tickets where it
        // expects one.
        captura->trabajos.clear();
        imprimirCuenta(cuenta);
        EXPECT_EQ(Tiquetes(), QStringList{QStringLiteral("Respaldo")});
        EXPECT_TRUE(Impreso().contains(QStringLiteral("Error en Impresora Cocina|"))) << Impreso().toStdString();
        // The ticket must blame the printer that failed, not the backup it came out on.
        EXPECT_FALSE(Impreso().contains(QStringLiteral("Error en Impresora Respaldo")));
        EXPECT_EQ(avisos(), QStringList{aviso});
        // A ticket on the backup counts as printed: the mark goes, and a later opening will not
        // print it again.
        EXPECT_EQ(Debidas(cuenta), 0);
    }
    captura->noDisponibles.clear();
    PedidoSinImprimir(QStringLiteral("30"), {{QStringLiteral("101"), 1}});
    EnvioPedido(db()).ImprimirComandas(QStringLiteral("30"), {});
    EXPECT_TRUE(avisos().isEmpty());
}

} // namespace
