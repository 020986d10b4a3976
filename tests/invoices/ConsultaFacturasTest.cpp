/*
 * Exercises the invoice browsing screen on a day with two paid invoices. The tests build the
 * screen, type in its number box or press its buttons, then read back its grids and labels, the
 * messages the responder recorded, the printed text and the database rows. The screen loads the
 * last invoice while it is constructed, so sales and reservations have to be in place before that.
 * Setting the number box's text starts the search at once, with no button pressed. The session's
 * rights decide which buttons show and are checked again when the reversal is pressed.
 */
#include "PruebaFacturas.h"
#include "fixtures/NombreTamano.h"
#include "PruebaImpresion.h"
#include "session/RevisionTactil.h"
#include "session/SesionPrueba.h"

#include "base/ConfiguracionSegunda.h"
#include "controls/BtnGeneral.h"
#include "controls/TextValidador.h"
#include "invoices/pantallas/FrmCFacturas.h"
#include "reservations/DAO_Reservas.h"
#include "base/DatosTercero.h"
#include "base/EstadoCompartido.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// Table 5 pays one lemonade, 6.000, in cash; table 7 pays a taxed dish and two lemonades with a
// discount. The second invoice is therefore the one the screen opens on, and the first is the
// plain one that tests reach by typing its number.
class ConsultaFacturas : public PruebaImpresion {
protected:
    // The order matters: products exist before they are ordered, both invoices are paid before the
    // tax names are patched on their lines, and ANA's session comes last, so the tests start with
    // her single right.
    void SetUp() override {
        PruebaImpresion::SetUp();
        Impresoras({"Caja"});
        SegundaConfiguracion().FacturacionDecimales = false;
        dia().Producto("101", "Bandeja Paisa", 25000, "Platos", "Cocina", 19).Producto("201", "Limonada", 6000, "Bebidas", "Bar");
        db().Ejecutar("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR) VALUES ('Impuesto19', 'IVA 19%', 19)");
        dia().Pedido("5", {{"201", 1}});
        primera = dia().PagarEfectivo("5");
        dia().Pedido("7", {{"101", 1}, {"201", 2}});
        // 25.000 + 2 x 6.000 = 37.000, less the discount of 4.000, leaves the 33.000 paid in cash.
        segunda = dia().Pagar("7", {DiaNegocio::Medio(0, "Efectivo", 33000)}, {}, Moneda(4000), {}, Moneda(17000));
        // The order screens store the tax's name on the line.
        db().Ejecutar("UPDATE Comandas SET IMPX = 'IVA 19%' WHERE IMPX = '19'");
        SesionConDerechos({"Reversar Facturas"}, 0, "ANA");
    }
    // The picker is installed on the class, not on one screen, so it would outlive the test and
    // hand its customer to the next one if it were not removed here.
    void TearDown() override {
        FrmCFacturas::InstalarElegirCliente(nullptr);
        PruebaImpresion::TearDown();
    }
    // The numbers come from the payments, so the tests compare with these and do not assume where
    // the numbering starts.
    int primera = 0, segunda = 0;
};

TEST_F(ConsultaFacturas, OpensOnTheLastInvoiceWithItsLinesTaxesAndPayments) {
    FrmCFacturas f;
    ASSERT_EQ(f.NumeroFactura, segunda);
    EXPECT_EQ(f.Label8->text(), QString("Desde %1 Hasta %2").arg(f.FacturaInicial).arg(segunda));
    // The blank row separates the products from the discount, which has no quantity and is shown
    // as a negative amount. The totals are those of the line: two lemonades read 12.000.
    EXPECT_EQ(Rejilla(f.msgProductosCuenta),
              QStringList({"Bandeja Paisa|1|25.000|10:30:00|Cajero Día", "Limonada|2|12.000|10:30:00|Cajero Día", "",
                           "Descuentos ||-4.000"}));
    // The dish bears its part of the discount: 4.000 x 25.000 / 37.000 = 2.703, leaving 22.297.
    // Without the 19% that is a base of 18.737 and a tax of 3.560. The amount to pay is still the
    // 37.000 before the discount.
    EXPECT_EQ(Rejilla(f.msgImpuestos), QStringList({"Base Impuesto IVA 19%|18.737", "Impuesto IVA 19%|3.560", "Valor a Pagar|37.000"}))
        << "the bases stored after the discount was shared among the lines";
    const QStringList pagos = Rejilla(f.msgDatosAdicionales);
    EXPECT_TRUE(pagos.contains("Descuentos en Ventas|-4.000")) << pagos.join('\n').toStdString();
    EXPECT_EQ(pagos, QStringList({"Valor recibido ventas|33.000|Efectivo Efectivo", "Descuentos en Ventas|-4.000", "",
                                  "Permanencia |0", "Numero de Personas  |0"}));
    EXPECT_FALSE(f.lblBalanceInconsistente->isVisibleTo(&f)) << "37.000 less 4.000 is what was paid";
    EXPECT_EQ(f.lblNMesa->text(), " Mesa 7");
    EXPECT_TRUE(f.cmdReversarPago->isVisibleTo(&f));
    EXPECT_FALSE(f.cmdGastoPersonal->isVisibleTo(&f)) << "ANA may not register courtesies";
    EXPECT_TRUE(f.LblCambio->text().startsWith("Recibido en Efectivo\r\nUn Valor de ")) << f.LblCambio->text().toStdString();
}

// The number box and the four buttons, within the range read when the screen opened.
TEST_F(ConsultaFacturas, StepsThroughTheRangeAndTheTypedNumbers) {
    FrmCFacturas f;
    // The limits are kept from the opening because the steps below wrap round them.
    const long long ultima = f.FacturaUltima, inicial = f.FacturaInicial;
    f.Siguiente();
    EXPECT_EQ(f.NumeroFactura, inicial) << "after the last comes the first";
    f.Anterior();
    EXPECT_EQ(f.NumeroFactura, ultima) << "before the first comes the last";
    f.Text3->setText("abc");
    EXPECT_EQ(f.NumeroFactura, ultima);
    f.Text3->setText("0");
    EXPECT_EQ(f.NumeroFactura, ultima) << "below the range shows the last";
    f.Text3->setText(QString("0%1").arg(primera));
    EXPECT_EQ(f.Text3->Text(), QString::number(primera)) << "a leading zero is dropped";
    EXPECT_EQ(f.NumeroFactura, primera);
    // No invoice has this number, yet the screen accepts it: it moves to 250 and shows the
    // no-record label and "Ninguno" as the table type, where a malformed text would have left it
    // on the invoice before.
    f.Text3->setText("250");
    EXPECT_EQ(f.NumeroFactura, 250);
    EXPECT_TRUE(f.lblNoHayRegistro->isVisibleTo(&f));
    EXPECT_EQ(f.LbLTipoMesa->text(), "Ninguno");
    f.Primera();
    EXPECT_EQ(f.NumeroFactura, primera) << "the unbroken run of invoices starts with the day's first";
}

// The number box is read by the one rule of typed numbers: what it refuses is told naming the
// box, and the screen stays on the invoice it showed, writing nothing.
TEST_F(ConsultaFacturas, ARefusedNumberIsToldNamingTheBoxAndShowsNothingElse) {
    // The cases cover text, an exponent, a number of thirteen digits, a negative, the limit plus
    // one with grouped thousands, and a control character after a good digit. The messages group
    // the thousands of the refused value but not those of the limit.
    const struct {
        const char* texto;
        const char* mensaje;
    } casos[] = {
        {"abc", "Buscar Factura: escriba un número entero."},
        {"1e30", "Buscar Factura: escriba un número entero."},
        {"7702004003508", "Buscar Factura: el valor 7.702.004.003.508 es demasiado grande (máximo 999999999999)."},
        {"-5", "Buscar Factura: el valor -5 es negativo."},
        {"1.000.000.000.000", "Buscar Factura: el valor 1.000.000.000.000 es demasiado grande (máximo 999999999999)."},
        {"5\x01", "Buscar Factura: tiene caracteres de control."},
    };
    FrmCFacturas f;
    f.Text3->setText(QString::number(primera));
    ASSERT_EQ(f.NumeroFactura, primera);
    // Showing an invoice that does not balance adds a row to this table, so the count taken here,
    // with the valid invoice already on screen, isolates what the refused texts might write.
    const auto escritas = db().Query("SELECT COUNT(*) AS n FROM CORRECCIONES").Entero("n");
    for (const auto& c : casos) {
        // Emptied for each case, so that the last message read below cannot be one left by the
        // case before.
        respondedor().registros.clear();
        f.Text3->setText(QString::fromLatin1(c.texto));
        EXPECT_EQ(f.NumeroFactura, primera) << c.texto;
        ASSERT_FALSE(respondedor().Textos().isEmpty()) << c.texto;
        EXPECT_EQ(respondedor().Textos().last(), QString::fromUtf8(c.mensaje)) << c.texto;
    }
    EXPECT_EQ(db().Query("SELECT COUNT(*) AS n FROM CORRECCIONES").Entero("n"), escritas) << "nothing is logged";
    // Emptied to type anew, the box searches nothing and says nothing.
    respondedor().registros.clear();
    f.Text3->setText(QString());
    EXPECT_EQ(f.NumeroFactura, primera);
    EXPECT_TRUE(respondedor().Textos().isEmpty());
}

// Stored amounts are compared, never the displayed ones: an invoice paid to the cent balances.
TEST_F(ConsultaFacturas, AnUnbalancedInvoiceIsFlaggedAndLoggedEachTimeItIsShown) {
    // The payment becomes 1.000 less than the lines it covers, while the lines stay as sold.
    db().Ejecutar("UPDATE Comandas SET VALOR = VALOR - 1000 WHERE IDFACTURA = ? AND NOMBREPRODUCTO = 'Valor recibido ventas'",
                  primera);
    // The screen opens on the second invoice, which balances. The altered one is shown twice
    // afterwards, by the number box and by the direct call, hence the two rows expected in the
    // log.
    FrmCFacturas f;
    f.Text3->setText(QString::number(primera));
    EXPECT_TRUE(f.lblBalanceInconsistente->isVisibleTo(&f));
    f.MostrarFactura();
    auto rs = db().Query("SELECT COUNT(*) AS n FROM CORRECCIONES WHERE NOMBREPRODUCTO = ?",
                         QString("Balance Inconsistente Factura No %1").arg(primera));
    EXPECT_EQ(rs.Entero("n"), 2);
}

// Reversing returns the invoice's two product lines to "Pendiente", so the table's account is open
// again, and the printed copy says the invoice is void.
TEST_F(ConsultaFacturas, AReversalByTouchPrintsTheVoidCopyAfterItIsKept) {
    FrmCFacturas f;
    // The answer is queued first because the question is asked and answered inside Click().
    respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Si)};
    f.cmdReversarPago->Click();
    EXPECT_EQ(f.NumeroFactura, segunda - 1) << "the screen moves to the number before";
    EXPECT_TRUE(Impreso().contains("FACTURA ANULADA")) << Impreso().toStdString();
    auto rs = db().Query("SELECT COUNT(*) AS n FROM Comandas WHERE IDFACTURA = ? AND ESTADO = 'Pendiente'", segunda);
    EXPECT_EQ(rs.Entero("n"), 2);
}

// The screen is built while ANA holds the right, so its button is showing when PEDRO, who has
// none, takes over the session. Hiding the button at opening is not enough: the press itself must
// refuse, leave both sale lines "Cancelado", tell the user and print nothing.
TEST_F(ConsultaFacturas, TheReversalButtonChecksTheRightWhenPressed) {
    FrmCFacturas f;
    SesionConDerechos({}, 0, "PEDRO");  // another user at the same station
    f.cmdReversarPago->Click();
    auto rs = db().Query("SELECT COUNT(*) AS n FROM Comandas WHERE IDFACTURA = ? AND ESTADO = 'Cancelado' AND CONCEPTO = 'Ventas'",
                         segunda);
    EXPECT_EQ(rs.Entero("n"), 2) << "nothing reversed";
    ASSERT_FALSE(respondedor().registros.empty());
    EXPECT_TRUE(Impreso().isEmpty());
}

TEST_F(ConsultaFacturas, ACustomerIsAssignedToTheInvoice) {
    const int id = db().Query("INSERT INTO TERCEROS (Nombre, IdDocumento, CLIENTE) VALUES ('Lucía Gómez', '52123', 1) RETURNING IDTERCERO")
                       .Entero("IDTERCERO");
    // The replacement picker returns the new customer without opening a window. It captures the id
    // by value, as the function is kept beyond this statement.
    FrmCFacturas::InstalarElegirCliente([id](QWidget*) { return id; });
    FrmCFacturas f;
    f.bntGuardar->Click();
    ASSERT_FALSE(respondedor().registros.empty());
    EXPECT_EQ(respondedor().registros.back().texto, "Registro de cliente correcto");
    EXPECT_EQ(f.lblNombreCliente->text(), "Lucía Gómez");
}

// A reservation's deposit spent by the reservations means is booked as card money, but the
// invoice's "Medio" names the kind it came in as: a cash deposit is no card payment.
TEST_F(ConsultaFacturas, AReservationsDepositShowsTheMeansItWasPaidIn) {
    RegTercero cliente;
    cliente.Nombre = "Marta Ruiz";
    cliente.Telefono1 = "310";
    const struct {
        const char* que;
        int efectivo, tarjeta;
        const char* medio;
    } casos[] = {
        {"cash", 10000, 0, "Efectivo Reservas"},
        {"card", 0, 10000, "Tarjeta Reservas"},
        {"both", 4000, 6000, "Mixto Reservas"},
    };
    // Each case takes a new table, 21 to 23, away from tables 5 and 7 of the fixture.
    int mesa = 20;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        DAO_Reservas reservas;
        const long long reserva = reservas.RegistrarReserva(cliente, Estado().FechaSistema, "20:00", 2, "", "", Moneda(c.efectivo),
                                                            Moneda(c.tarjeta), Moneda());
        const QString m = QString::number(++mesa);
        // Three lemonades are 18.000: 10.000 from the deposit and 8.000 by card. The deposit adds
        // up to the same 10.000 in the three cases, so just its split between cash and card
        // changes the text.
        dia().Pedido(m, {{"201", 3}});
        const int factura = dia().Pagar(m, {DiaNegocio::Medio(3, "Reservas", 10000), DiaNegocio::Medio(2, "Tarjeta", 8000)});
        ASSERT_GT(factura, 0);
        // The reservation is tied to the invoice before the screen is built, since the screen
        // reads the payments as it opens.
        ASSERT_TRUE(reservas.Cumplir(reserva, factura));
        FrmCFacturas f;
        ASSERT_EQ(f.NumeroFactura, factura);
        const QStringList pagos = Rejilla(f.msgDatosAdicionales);
        EXPECT_TRUE(pagos.contains(QString("Valor recibido ventas|10.000|") + c.medio)) << pagos.join('\n').toStdString();
        EXPECT_TRUE(pagos.contains("Valor recibido ventas|8.000|Tarjeta Tarjeta")) << "a card payment beside it keeps its kind";
    }
}

// Inherits the fixture's two invoices, so the screen is measured with its grids filled.
class CapturaConsultaFacturas : public ConsultaFacturas, public ::testing::WithParamInterface<QSize> {};

TEST_P(CapturaConsultaFacturas, FitsTheStationAndIsTouchSized) {
    const QString tam = QString("%1x%2").arg(GetParam().width()).arg(GetParam().height());
    FrmCFacturas f;
    f.resize(GetParam());
    f.show();
    // Lets the pending resize and layout events run; sizes measured before that could be those of
    // an unfinished layout.
    QApplication::processEvents();
    // The problems are joined into one text and compared with an empty one, so a failure prints
    // the whole list of them.
    EXPECT_EQ(ProblemasTactiles(&f, {f.msgProductosCuenta, f.msgImpuestos, f.msgDatosAdicionales}).join(u'\n').toStdString(), "");
    EXPECT_TRUE(GuardarCaptura(&f, "consultafacturas-" + tam + ".png"));
}

INSTANTIATE_TEST_SUITE_P(Pantallas, CapturaConsultaFacturas, ::testing::Values(QSize(1024, 768), QSize(1366, 768)), NombreTamano);

} // namespace
