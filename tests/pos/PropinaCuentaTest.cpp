// The tip of the account in hand is one value: the totals, the tip editor and the payment all
// change the same one, and the bill stores it.
#include "PruebaCuenta.h"

#include "pos/CobroCuenta.h"
#include "pos/CuentaEnCurso.h"
#include "pos/FacturacionCuenta.h"
#include "printing/PruebaImpresion.h"

#include <functional>

namespace {

// Runs a stored order of 31000 through account, payment and invoice, and compares the tip at each
// stage. The fixture seeds two products, loads table 7's stored rows into an account, and reads
// back what the invoice recorded as tip. The table-driven test binds the payment to the account's
// state and starts it before changing the tip, so a value copied at the start would show up as a
// mismatch. The last test checks the same live reading without a database sale, and that a payment
// started with its own figures leaves the account's state alone.
class PropinaCuentaTest : public PruebaImpresion {
protected:
    void SetUp() override {
        PruebaImpresion::SetUp();
        dia().Producto(QStringLiteral("101"), QStringLiteral("Bandeja"), 25000).Producto(QStringLiteral("201"), QStringLiteral("Limonada"), 6000);
        Estado().ImprimirAlGrabar = QStringLiteral("No Aplica");
    }
    // The stored table 7 (25000 + 6000) opened in an account in hand, without service yet.
    void AbrirMesa(CuentaEnCurso& cuenta) {
        dia().Pedido(QStringLiteral("7"), {{QStringLiteral("101"), 1}, {QStringLiteral("201"), 1}});
        std::vector<LineaCuenta> lineas;
        auto rs = db().Query(QStringLiteral("SELECT IDCOMANDA, NOMBREPRODUCTO, VALOR FROM Comandas WHERE IDMESA = '7' ORDER BY IDCOMANDA"));
        for (; !rs.Eof(); rs.MoveNext()) {
            LineaCuenta l = Linea(rs.Texto(QStringLiteral("NOMBREPRODUCTO")), 1, Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR"))));
            // Ties the line in memory to its stored row, so the account holds the order already in
            // Comandas.
            l.IdComanda = rs.Entero(QStringLiteral("IDCOMANDA"));
            // Rows count from 1: the size is read before the push, so the first line gets 0 + 1.
            l.Fila = static_cast<int>(lineas.size()) + 1;
            lineas.push_back(l);
        }
        cuenta.CargarCuenta(QStringLiteral("7"), std::move(lineas));
    }
    // The tip is stored as a negative amount, so the sum is negated: -3000 reads as 3000. With no
    // tip row COALESCE yields 0, which is what the removed-tip case compares against.
    Moneda PropinaGuardada(int factura) {
        auto rs = db().Query(QStringLiteral("SELECT COALESCE(SUM(VALOR), 0) AS v FROM Comandas WHERE IDFACTURA = ? AND "
                                            "NOMBREPRODUCTO = 'Valor recibido propinas'"),
                             factura);
        return -Moneda::DesdeVariant(rs.Campo(QStringLiteral("v")));
    }
};

// Each road changes the tip after the payment started, as the screens do; nothing copies it.
TEST_F(PropinaCuentaTest, LaPropinaDeCualquierCaminoLlegaALaFactura) {
    using Camino = std::function<void(CuentaEnCurso&, CobroCuenta&)>;
    struct Caso {
        const char* nombre;
        Camino cambiar;
        Moneda propina;
    };
    const std::vector<Caso> casos{
        {"editor, fila de la propina", [](CuentaEnCurso& c, CobroCuenta&) { c.EditarPropina(1, 3000); }, 3000},
        {"editor, fila del total a pagar", [](CuentaEnCurso& c, CobroCuenta&) { c.EditarPropina(2, 35500); }, 4500},
        {"servicio de los totales", [](CuentaEnCurso& c, CobroCuenta&) {
             // The rate takes effect through the recalculation that follows: 10 % of 31000 is
             // 3100.
             c.PorcentajeServicioCuenta = 0.1;
             c.CalcularTotalesCuenta();
         }, 3100},
        {"propina confirmada en el cobro", [](CuentaEnCurso&, CobroCuenta& b) { b.ValorPropina = 2500; }, 2500},
        {"oferta de propina al pagar de mas", [](CuentaEnCurso&, CobroCuenta& b) {
             // With a tip of 5000 the amount due is 36000, but the card pays 33000. Accepting the
             // offer leaves as tip what exceeds the account: 33000 - 31000 = 2000.
             b.ConServicio = true;
             b.ValorPropina = 5000;
             b.ElegirMedio(3, QStringLiteral("Visa"));
             b.RegistrarValorPago(33000);
             b.AceptarOfertaPropina();
         }, 2000},
        {"propina editada y quitada al pagar", [](CuentaEnCurso& c, CobroCuenta& b) {
             c.EditarPropina(1, 3000);
             b.ValorPropina = Moneda();
         }, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Every case reuses table 7; rows left there would be loaded with the new order and break
        // the 31000 total.
        db().Ejecutar(QStringLiteral("DELETE FROM Comandas WHERE IDMESA = '7'"));
        CuentaEnCurso cuenta(PoliticaTotales::Mostrador(), db());
        AbrirMesa(cuenta);
        // Bound to the account's own state, so the account is declared first and outlives the
        // payment.
        CobroCuenta cobro(cuenta.Estado(), CobroCuenta::Modo::FilaPorMonto);
        cobro.Iniciar();
        ASSERT_EQ(cobro.TotalCuenta, Moneda(31000));
        ASSERT_TRUE(cobro.ValorPropina.EsCero());

        c.cambiar(cuenta, cobro);
        EXPECT_EQ(cuenta.Estado().ValorPropina, c.propina);
        EXPECT_EQ(cobro.ValorPropina, c.propina);
        EXPECT_EQ(cobro.Debido(), Moneda(31000) + c.propina);

        // The card case already covers its 33000 and skips this block; the others pay the whole
        // balance in cash, with the answer scripted before Confirmar asks.
        if (cobro.Saldo() > Moneda()) {
            cobro.ElegirMedio(0, QStringLiteral("Efectivo"));
            cobro.PagarSaldo();
            respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Si)};
            ASSERT_TRUE(cobro.Confirmar());
        }
        EnvioPedido envio(db());
        FacturacionCuenta facturacion(db(), envio);
        DatosCobro datos;
        const int n = facturacion.FacturarCuenta(cuenta.Modelo(), cobro, datos, cuenta.Estado());
        ASSERT_GT(n, 0);
        EXPECT_EQ(PropinaGuardada(n), c.propina);
    }
}

// A payment apart from any screen keeps its own total and tip; one bound to an account
// starts from what the account holds.
TEST_F(PropinaCuentaTest, ElCobroLeeLaCuentaQueTieneEnLaMano) {
    EstadoCuenta estado;
    estado.TotalCuenta = 20000;
    estado.ValorPropina = 1500;
    CobroCuenta cobro(estado);
    cobro.Iniciar();
    EXPECT_EQ(cobro.Debido(), Moneda(21500));
    // Changed after Iniciar and with nothing paid yet, so the balance must follow at once: 20000 +
    // 2000 = 22000.
    estado.ValorPropina = 2000;
    EXPECT_EQ(cobro.Saldo(), Moneda(22000));

    CobroCuenta suelto;
    suelto.Iniciar(10000, 500);
    EXPECT_EQ(suelto.Debido(), Moneda(10500));
    EXPECT_EQ(estado.ValorPropina, Moneda(2000));
}

} // namespace
