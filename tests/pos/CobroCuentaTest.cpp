// The payment rows, the confirmation and the change.
#include "PruebaCuenta.h"

#include "fixtures/Fixtures.h"
#include "pos/CobroCuenta.h"

namespace {

// Feeds CobroCuenta with amounts due and payments, then checks the rows it keeps, the decision it
// takes, the change and the payments handed to the invoice. A payment takes the same road in
// nearly all cases: Iniciar sets the total and the tip, ElegirMedio picks the means,
// RegistrarValorPago adds the amount, and ConfirmarPago decides. Confirmar goes further and talks
// to the user, so where a question is expected its scripted answer has to be queued in
// respondedor() beforehand. Change, texts and invoice payments are read only after that decision.
class CobroCuentaTest : public PruebaConBase {};

// The number decides whether a payment is cash: 0 is cash and can give change, 3 stands for a card
// here. The name is only a label.
struct Pago {
    int numero;
    const char* nombre;
    Moneda valor;
};

// `cambio` is compared for each decision, so a refused or uncovered payment must leave ValorCambio
// at 0; `texto` counts only when the decision is Preguntar.
struct CasoConfirmacion {
    const char* nombre;
    Moneda total, propina;
    std::vector<Pago> pagos;
    CobroCuenta::Decision decision;
    Moneda cambio;
    QString texto;  // of the question, when asked
};

TEST_F(CobroCuentaTest, TablaDeConfirmacion) {
    // The amount due is total plus tip, and a surplus may come only out of cash. Card 30000 and
    // cash 30000 against 50000 leave 10000, which the cash covers, so the question is asked. Card
    // 60000 and cash 5000 leave 15000, more than the 5000 in cash, so it is refused. With a tip of
    // 5000, 52000 is short of 55000 although it passes the account itself.
    const std::vector<CasoConfirmacion> casos{
        {"efectivo con cambio", 50000, 0, {{0, "Efectivo", 100000}}, CobroCuenta::Decision::Preguntar, 50000,
         QStringLiteral("Usted esta recibiendo en Total $ 50.000\n\nY debe dar un Cambio de $ 50.000")},
        {"efectivo exacto", 50000, 0, {{0, "Efectivo", 50000}}, CobroCuenta::Decision::Preguntar, 0,
         QStringLiteral("Usted esta recibiendo en Total $ 50.000\n\n")},
        {"exacto con propina", 50000, 5000, {{0, "Efectivo", 55000}}, CobroCuenta::Decision::Preguntar, 0,
         QStringLiteral("Usted esta recibiendo en Total $ 55.000\n\nY debe dar un Cambio de $ 0")},
        {"tarjeta de mas", 50000, 0, {{3, "Visa", 60000}}, CobroCuenta::Decision::CambioNoPermitido, 0, {}},
        {"tarjeta exacta", 50000, 0, {{3, "Visa", 50000}}, CobroCuenta::Decision::Facturar, 0, {}},
        {"tarjeta y efectivo", 50000, 0, {{3, "Visa", 30000}, {0, "Efectivo", 30000}}, CobroCuenta::Decision::Preguntar, 10000,
         QStringLiteral("Usted esta recibiendo en Total $ 50.000\n\nY debe dar un Cambio de $ 10.000")},
        // The change would be more than the cash handed over: it would pay a card back.
        {"cambio mayor que el efectivo", 50000, 0, {{3, "Visa", 60000}, {0, "Efectivo", 5000}},
         CobroCuenta::Decision::CambioNoPermitido, 0, {}},
        {"falta la propina", 50000, 5000, {{0, "Efectivo", 52000}}, CobroCuenta::Decision::NoCubierto, 0, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A new object for each case, so no row or change of the case before can leak into this
        // one.
        CobroCuenta cobro(CobroCuenta::Modo::FilaPorMonto);
        cobro.Iniciar(c.total, c.propina);
        for (const auto& p : c.pagos) {
            cobro.ElegirMedio(p.numero, QString::fromUtf8(p.nombre));
            cobro.RegistrarValorPago(p.valor);
        }
        EXPECT_EQ(cobro.ConfirmarPago(), c.decision);
        EXPECT_EQ(cobro.ValorCambio, c.cambio);
        if (c.decision == CobroCuenta::Decision::Preguntar) {
            EXPECT_EQ(cobro.TextoConfirmacion(), c.texto);
        }
    }
}

TEST_F(CobroCuentaTest, BilletesMuestranSuValor) {
    CobroCuenta cobro;
    cobro.Iniciar(50000, 0);
    // The notes add up in ValorBilletes, 50000 + 10000 = 60000, and that sum is what gets
    // registered as the payment. ElegirMedio is not called: notes alone are enough for the payment
    // to count. The question then carries an extra line with the value of the notes.
    cobro.AgregarBillete(50000);
    cobro.AgregarBillete(10000);
    cobro.RegistrarValorPago(cobro.ValorBilletes);
    ASSERT_EQ(cobro.ConfirmarPago(), CobroCuenta::Decision::Preguntar);
    EXPECT_EQ(cobro.TextoConfirmacion(),
              QStringLiteral("Usted esta recibiendo en Total $ 50.000\nDe un valor de    $ 60.000\nY debe dar un Cambio de $ 10.000"));
}

TEST_F(CobroCuentaTest, NoConservaLaCuentaYQuitaSoloElUltimoPago) {
    CobroCuenta cobro;
    cobro.Iniciar(50000, 0);
    cobro.ElegirMedio(3, QStringLiteral("Visa"));
    cobro.RegistrarValorPago(20000);
    cobro.ElegirMedio(0, QStringLiteral("Efectivo"));
    cobro.RegistrarValorPago(40000);
    // 20000 by card and 40000 in cash make 60000 against 50000, so Confirmar asks about a change
    // of 10000. The No takes back the cash row alone; the card's 20000 stays, and the account can
    // be paid on without another Iniciar.
    respondedor().respuestas = {false};
    EXPECT_FALSE(cobro.Confirmar());
    ASSERT_EQ(cobro.Filas.size(), 1u);
    EXPECT_EQ(cobro.Filas[0].Nombre, QStringLiteral("Visa"));
    EXPECT_EQ(cobro.TotalPagado, Moneda(20000));
    EXPECT_EQ(respondedor().registros.at(0).titulo, QStringLiteral("Confirmacion de Pago"));
    // Yes after paying again bills.
    cobro.ElegirMedio(0, QStringLiteral("Efectivo"));
    cobro.RegistrarValorPago(40000);
    respondedor().respuestas = {true};
    EXPECT_TRUE(cobro.Confirmar());
    EXPECT_EQ(cobro.ValorCambio, Moneda(10000));
}

TEST_F(CobroCuentaTest, SobrepagoSinEfectivoDescartaLosPagosYLoDice) {
    CobroCuenta cobro;
    cobro.Iniciar(50000, 0);
    cobro.ElegirMedio(3, QStringLiteral("Visa"));
    cobro.RegistrarValorPago(60000);
    // No answer is queued, as this is a notice and not a question. Unlike a No, which drops the
    // last row, the refusal empties the whole list and the total paid goes back to zero.
    EXPECT_FALSE(cobro.Confirmar());
    EXPECT_TRUE(cobro.Filas.empty());
    EXPECT_EQ(cobro.TotalPagado, Moneda());
    EXPECT_EQ(respondedor().Textos(), QStringList{QStringLiteral("Este Medio de pago no Permite Cambio ")});
}

TEST_F(CobroCuentaTest, ReglaDeFusionYMontoSinMedio) {
    CobroCuenta cobro(CobroCuenta::Modo::Fusionar);
    cobro.Iniciar(100000, 0);
    EXPECT_EQ(cobro.RegistrarValorPago(5000), CobroCuenta::Registro::SinMedio);  // no means yet
    EXPECT_EQ(cobro.TotalPagado, Moneda());
    cobro.ElegirMedio(0, QStringLiteral("Efectivo"));
    // 20000 and 10000 with the same means become one row of 30000. The next 10000 is turned away
    // and adds nothing, which is why 70000 is then exactly enough for 100000.
    EXPECT_EQ(cobro.RegistrarValorPago(20000), CobroCuenta::Registro::Parcial);
    EXPECT_EQ(cobro.RegistrarValorPago(10000), CobroCuenta::Registro::Parcial);
    ASSERT_EQ(cobro.Filas.size(), 1u);
    EXPECT_EQ(cobro.Filas[0].Valor, Moneda(30000));
    // After a merge the means must be chosen again for an amount that does not cover.
    EXPECT_EQ(cobro.RegistrarValorPago(10000), CobroCuenta::Registro::SinMedio);
    // One that covers merges into the same row.
    EXPECT_EQ(cobro.RegistrarValorPago(70000), CobroCuenta::Registro::Cubre);
    EXPECT_EQ(cobro.Filas[0].Valor, Moneda(100000));
    // Two notices: one for the 5000 before a means was chosen, one for the 10000 after the merge.
    EXPECT_EQ(respondedor().Textos().count(QStringLiteral("Antes Escoja un Medio de Pago ")), 2);

    // The same two amounts in the other mode stay as separate rows, and the second needs no new
    // choice of means.
    CobroCuenta barras(CobroCuenta::Modo::FilaPorMonto);
    barras.Iniciar(100000, 0);
    barras.ElegirMedio(0, QStringLiteral("Efectivo"));
    barras.RegistrarValorPago(20000);
    barras.RegistrarValorPago(10000);
    EXPECT_EQ(barras.Filas.size(), 2u);
}

TEST_F(CobroCuentaTest, PagosDeLaFacturaOrdenadosConElCambioEnElEfectivo) {
    CobroCuenta cobro(CobroCuenta::Modo::FilaPorMonto);
    cobro.Iniciar(50000, 0);
    cobro.ElegirMedio(3, QStringLiteral("Visa"));
    cobro.RegistrarValorPago(30000);
    cobro.ElegirMedio(0, QStringLiteral("Caja menor"));  // cash by number, whatever its name
    cobro.RegistrarValorPago(15000);
    cobro.RegistrarValorPago(15000);
    ASSERT_EQ(cobro.ConfirmarPago(), CobroCuenta::Decision::Preguntar);
    // Paid 60000 against 50000, so the change is 10000. The payments come out ordered by code,
    // cash before the card that was registered first, and add up to the bill: 5000 + 15000 + 30000
    // = 50000.
    const auto p = cobro.PagosFactura();
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].Codigo, 0);
    EXPECT_EQ(p[0].Valor, Moneda(5000));   // 15000 less the change of 10000, once
    EXPECT_EQ(p[1].Valor, Moneda(15000));
    EXPECT_EQ(p[2].Codigo, 3);
    EXPECT_EQ(p[2].Valor, Moneda(30000));  // the card keeps its amount
}

// A small cash amount and then a large note: the change cannot come out of the first row alone.
TEST_F(CobroCuentaTest, CambioMayorQueLaPrimeraFilaDeEfectivo) {
    CobroCuenta cobro(CobroCuenta::Modo::FilaPorMonto);
    cobro.Iniciar(18000, 0);
    cobro.ElegirMedio(0, QStringLiteral("Efectivo"));
    cobro.RegistrarValorPago(10000);
    cobro.RegistrarValorPago(50000);
    ASSERT_EQ(cobro.ConfirmarPago(), CobroCuenta::Decision::Preguntar);
    EXPECT_EQ(cobro.ValorCambio, Moneda(42000));
    // The change of 42000 eats the first cash row whole (10000) and takes the other 32000 from the
    // second, leaving 18000, the total of the bill. The emptied row stays in the list with value
    // 0.
    const auto p = cobro.PagosFactura();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].Valor, Moneda(0));
    EXPECT_EQ(p[1].Valor, Moneda(18000));
}

} // namespace

namespace {

// The bar-code screen pays with or without the service, and offers to bill with the surplus
// as the tip when the payment passes the account but not its service.
TEST_F(CobroCuentaTest, OpcionSinServicioYOfertaDePropina) {
    CobroCuenta cobro(CobroCuenta::Modo::FilaPorMonto);
    cobro.Iniciar(50000, 5000);
    cobro.ElegirMedio(0, QStringLiteral("Efectivo"));
    cobro.RegistrarValorPago(52000);
    EXPECT_EQ(cobro.ConfirmarPago(), CobroCuenta::Decision::NoCubierto);
    // 52000 passes the account of 50000 but not the 55000 with service, so the payment is not
    // covered and the offer appears. Accepting it lowers the tip from 5000 to the surplus of 2000,
    // which leaves no change to give.
    ASSERT_TRUE(cobro.HayOfertaPropina());
    EXPECT_EQ(cobro.TextoOfertaPropina(), QStringLiteral("Cancelar Ahora 50.000\ncon Propina de 2.000"));
    cobro.AceptarOfertaPropina();
    EXPECT_EQ(cobro.ValorPropina, Moneda(2000));
    EXPECT_EQ(cobro.ValorCambio, Moneda());

    // Iniciar on the same object drops the earlier payment. Without service only 50000 is due, so
    // the same 52000 now gives 2000 of change and the tip is zero despite the 5000 passed in.
    cobro.Iniciar(50000, 5000);
    cobro.ConServicio = false;
    cobro.ElegirMedio(0, QStringLiteral("Efectivo"));
    cobro.RegistrarValorPago(52000);
    EXPECT_EQ(cobro.ConfirmarPago(), CobroCuenta::Decision::Preguntar);
    EXPECT_EQ(cobro.ValorCambio, Moneda(2000));
    EXPECT_EQ(cobro.ValorPropina, Moneda());
}

} // namespace
