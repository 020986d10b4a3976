// Prepaid deposits and balances: each missing field refuses the deposit before anything is
// written, an amount not above zero is refused, a deposit books its cash movement, and the
// listing shows deposits positive, consumptions negative and their sum.
#include "CapturaDialogo.h"
#include "fixtures/NombreTamano.h"
#include "PruebaPagos.h"

#include "controls/BtnGeneral.h"
#include "controls/TextValidador.h"
#include "payments/pantallas/frmRPrePago.h"
#include "reportgrid/FlexGridReport.h"
#include "app/Servicios.h"
#include "session/RegistroPantallas.h"

#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QTest>

namespace {

// Checks prepaid deposits both directly through CuentaPrepago::RegistrarAbono and through the
// frmRPrePago screen, then reads back what reached the database. Signs differ by place: a deposit
// is negative in CXPG, but positive in ComanCyG, in the balance and in the listing. An account is
// its type together with its number, so the same number under another type must not mix in.
// Several tests compare absolute row counts and therefore rely on CXPG and ComanCyG starting
// empty.
class RPrePagoTest : public PruebaPagos {
protected:
    // Joins the fields of the first row with "|" so that a whole row is compared at once. No row
    // gives an empty string, and further rows go unnoticed, so a test that cares about their
    // number also has to count them.
    QString Fila(const QString& sql) {
        auto rs = db().Query(sql);
        if (rs.Eof()) return {};
        QStringList l;
        for (int i = 0; i < rs.FieldCount(); ++i) l << rs.Campo(i).toString();
        return l.join(u'|');
    }
};

TEST_F(RPrePagoTest, ARefusedDepositWritesNothing) {
    // The numbers especie and tipo are positions in the combo boxes, with -1 for nothing chosen;
    // caja names the box the message belongs to.
    struct Caso { const char* id; int especie, tipo; const char* valor; const char* mensaje; const char* caja; };
    // Each case has a single fault, so the message can be traced to one check.
    const std::vector<Caso> casos = {
        {"", 0, 0, "5000", "Debe escribir un numero de tarjeta o servicio", "txtIdPrepago"},
        {"4711", -1, 0, "5000", "Debe seleccionar la especie del medio de pago", "cmbEspecie"},
        {"4711", 0, -1, "5000", "Debe seleccionar un tipo prepago", "cmbTipoPrepago"},
        {"4711", 0, 0, "abc", "Error en el valor del abono. Abono: \"abc\" no es un valor.", "TxtValor"},
        {"4711", 0, 0, "", "Error en el valor del abono. Abono: escriba un número.", "TxtValor"},
        {"4711", 0, 0, "-50000", "Error en el valor del abono. Abono: el valor -50000 es negativo.", "TxtValor"},
        {"4711", 1, 1, "0", "Error en el valor del abono. Abono: debe ser mayor que cero.", "TxtValor"},
        {"4711", 1, 1, "900.000.000.000.000", "Error en el valor del abono. Abono: el valor 900.000.000.000.000 es demasiado grande (máximo $ 99.999.999.999).", "TxtValor"},
    };
    for (const Caso& c : casos) {
        const auto r = CuentaPrepago::RegistrarAbono({c.id, c.especie, c.tipo, c.valor}, "CAJERO");
        // A returned value means refusal and an empty one success. The assertion also protects the
        // two reads through r below.
        ASSERT_TRUE(r) << c.valor;
        EXPECT_EQ(r->mensaje, QString(c.mensaje));
        EXPECT_EQ(r->caja, QString(c.caja));
    }
    // Counted once after all the cases: a single row written by any of them would show here.
    EXPECT_EQ(Filas("CXPG"), 0);
    EXPECT_EQ(Filas("ComanCyG"), 0);
    EXPECT_EQ(Filas("COMUNICACIONES"), 0);
}

TEST_F(RPrePagoTest, TheScreenBooksACashDepositWithItsMovementAndStartsAgain) {
    frmRPrePago s;
    s.show();
    s.findChild<TextValidador*>("txtIdPrepago")->setText("4711");
    s.findChild<QComboBox*>("cmbTipoPrepago")->setCurrentIndex(0);
    s.findChild<QComboBox*>("cmbEspecie")->setCurrentIndex(0);
    auto* valor = s.findChild<TextValidador*>("TxtValor");
    // The keys are sent one by one, as a cashier would type them, so the box's filter is
    // exercised; setText is used where the typing itself is not under test.
    valor->TextPrincipal->setFocus();
    QTest::keyClicks(valor->TextPrincipal, "5x0000.5");  // letters dropped, "." becomes ","
    EXPECT_EQ(valor->TextPrincipal->text(), QString("50000,5"));
    s.findChild<BtnGeneral*>("cmdGrabar")->cmdGeneral->click();
    EXPECT_EQ(respondedor().Textos(), QStringList{"Registro Completo"});
    // Type index 0 becomes the prefix "01" of the account. The deposit is stored as -50000.5,
    // money owed to the customer, and IDPRODUCTO carries the means of payment.
    EXPECT_EQ(Fila("SELECT CONCEPTO, VALOR, IDPRODUCTO, IDEMPLEADO, ESTADO FROM CXPG"), QString("01 - 4711|-50000.5|Efectivo|2|Pendiente"));
    // Counted before the row is read, since Fila would not notice a second one.
    EXPECT_EQ(Filas("ComanCyG"), 1);
    // A top-up is a customer's money in the till, never a supplier payment.
    EXPECT_EQ(Fila("SELECT CONCEPTO, VALOR, ESPECIE FROM ComanCyG"), QString("Abonos Clientes|50000.5|Efectivo"));
    // The balance turns the stored sign round: -50000.5 in CXPG is 50000.5 available to spend.
    EXPECT_EQ(CuentaPrepago::Saldo("01", "4711"), Moneda::DesdeDouble(50000.5));
    // The entry tab is back to its first state.
    EXPECT_EQ(s.findChild<TextValidador*>("txtIdPrepago")->TextPrincipal->text(), QString());
    EXPECT_EQ(valor->TextPrincipal->text(), QString());
    EXPECT_EQ(s.findChild<QComboBox*>("cmbTipoPrepago")->currentIndex(), -1);
    EXPECT_EQ(s.findChild<QComboBox*>("cmbEspecie")->currentIndex(), -1);

    // A negative amount typed on the screen is refused with its message.
    respondedor().registros.clear();
    // Saving emptied the boxes, so they are filled again; otherwise the refusal would be about the
    // missing number and not the amount.
    s.findChild<TextValidador*>("txtIdPrepago")->setText("4711");
    s.findChild<QComboBox*>("cmbTipoPrepago")->setCurrentIndex(0);
    s.findChild<QComboBox*>("cmbEspecie")->setCurrentIndex(1);
    valor->setText("-20000");
    s.findChild<BtnGeneral*>("cmdGrabar")->cmdGeneral->click();
    EXPECT_EQ(respondedor().Textos(), QStringList{"Error en el valor del abono. Abono: el valor -20000 es negativo."});
    // Still the one row of the first deposit.
    EXPECT_EQ(Filas("CXPG"), 1);
}

// A top-up by card is kept as card money, in the account and in the day journal the cash count
// and the day voucher read; one in cash as cash.
TEST_F(RPrePagoTest, ATopUpIsKeptUnderTheMeansItWasPaidIn) {
    const struct {
        int especie;
        const char* cxpg;
        const char* diario;
    } casos[] = {{0, "Efectivo", "Abonos Clientes|30000|Efectivo"}, {1, "Tarjeta", "Abonos Clientes|20000|Tarjeta"}};
    for (const auto& c : casos) {
        // Adds the means of payment to any failure message inside the loop.
        SCOPED_TRACE(c.cxpg);
        // Fila reads the first row it gets, so the previous case's rows must be gone from both
        // tables.
        db().Ejecutar("DELETE FROM CXPG");
        db().Ejecutar("DELETE FROM ComanCyG");
        const QString valor = c.especie == 0 ? QStringLiteral("30000") : QStringLiteral("20000");
        ASSERT_FALSE(CuentaPrepago::RegistrarAbono({"4711", c.especie, 0, valor}, "CAJERO"));
        EXPECT_EQ(Fila("SELECT IDPRODUCTO FROM CXPG"), QString(c.cxpg));
        // The cast drops the decimals, so the text to compare is a plain "30000" whatever scale
        // the column has.
        EXPECT_EQ(Fila("SELECT CONCEPTO, CAST(VALOR AS BIGINT), ESPECIE FROM ComanCyG"), QString(c.diario));
    }
}

TEST_F(RPrePagoTest, TheListingShowsDepositsAndConsumptionsWithTheirSum) {
    // The three movements of the wristband give 50000 + 10000 - 12000 = 48000, the total expected
    // below. The 999 on the card would make it 48999 if the accounts were mixed.
    Abonar("01", "4711", 50000);
    ASSERT_FALSE(CuentaPrepago::RegistrarAbono({"4711", 1, 0, "10000"}, "CAJERO"));  // by card
    Consumir("01", "4711", 12000, "345");
    Abonar("02", "4711", 999);  // the card of the same number is another account
    frmRPrePago s;
    s.show();
    s.findChild<QTabWidget*>("SSTab")->setCurrentIndex(1);
    s.findChild<QComboBox*>("cboTipoConsulta")->setCurrentIndex(0);
    auto* id = s.findChild<TextValidador*>("txtIdConsulta");
    id->TextPrincipal->setFocus();
    QTest::keyClicks(id->TextPrincipal, "4711");
    // Enter in the number box runs the lookup; the later listings call ConsultarCuenta directly.
    QTest::keyClick(id->TextPrincipal, Qt::Key_Return);
    auto* grilla = s.findChild<FlexGridReport*>("fgrFacturasConsulta");
    // One heading row and three movements. The assertion keeps the loop below within the grid.
    ASSERT_EQ(grilla->rows(), 4);
    const QStringList esperadas{"$ 50.000,00|ABONO Efectivo|05/03/2024", "$ 10.000,00|ABONO Tarjeta|05/03/2024",
                                "$ -12.000,00|CONSUMO FACTURA N° 345|05/03/2024"};
    // Grid rows start at 1 after the heading while the expected list starts at 0, hence f - 1.
    for (int f = 1; f < 4; ++f)
        EXPECT_EQ(QStringList({grilla->TextMatrix(f, 0), grilla->TextMatrix(f, 1), grilla->TextMatrix(f, 2)}).join(u'|'), esperadas[f - 1]);
    EXPECT_EQ(s.findChild<QLabel*>("lblTotal")->text(), QString("Saldo Total $ 48.000,00"));
    // Listing with no type chosen lists the card.
    s.findChild<QComboBox*>("cboTipoConsulta")->setCurrentIndex(-1);
    // The box still holds 4711, so the changed type alone leads to the card with its single
    // deposit of 999.
    s.ConsultarCuenta();
    EXPECT_EQ(grilla->rows(), 2);
    EXPECT_EQ(s.findChild<QLabel*>("lblTotal")->text(), QString("Saldo Total $ 999,00"));
    // An account without movements: an empty list and a zero total.
    id->setText("nada");
    s.ConsultarCuenta();
    EXPECT_EQ(grilla->rows(), 1);
    EXPECT_EQ(s.findChild<QLabel*>("lblTotal")->text(), QString("Saldo Total $ 0,00"));
}

TEST_F(RPrePagoTest, TheMenuCaptionOpensItOnlyWithItsRight) {
    // The captions must be registered before the registry can open a screen by one.
    RegistrarPantallas();
    auto& r = RegistroPantallas::Global();
    ASSERT_TRUE(r.Registrada("Abono Pre-Pago"));
    EXPECT_TRUE(r.Abrir("Abono Pre-Pago"));
    EXPECT_NE(r.Abierta("Abono Pre-Pago"), nullptr);
    // Closes the open screen first, so the second attempt has to open a new one under the session
    // without rights.
    r.CerrarTodas();
    SesionConDerechos({});
    // The caption is still registered, so the missing right is what refuses it.
    EXPECT_FALSE(r.Abrir("Abono Pre-Pago"));
}

class CapturaRPrePago : public RPrePagoTest, public ::testing::WithParamInterface<QSize> {};

TEST_P(CapturaRPrePago, BothTabs) {
    Abonar("01", "4711", 50000);
    Consumir("01", "4711", 12000, "345");
    frmRPrePago s;
    s.resize(GetParam());
    s.show();
    // Sizes are final only after the pending layout events have run; the same is needed again
    // after the tab is changed.
    QApplication::processEvents();
    const QString tam = QString("%1x%2").arg(GetParam().width()).arg(GetParam().height());
    auto* grilla = s.findChild<FlexGridReport*>("fgrFacturasConsulta");
    // Compared as text, so a failure lists the problems found.
    EXPECT_EQ(ProblemasTactiles(&s, {grilla, s.findChild<QWidget*>("teclado")}).join(u'\n').toStdString(), "");
    EXPECT_TRUE(GuardarCaptura(&s, "rprepago-abono-" + tam + ".png"));
    // The second picture is of the other tab, which needs an account listed before it has anything
    // to show.
    s.findChild<QTabWidget*>("SSTab")->setCurrentIndex(1);
    s.findChild<QComboBox*>("cboTipoConsulta")->setCurrentIndex(0);
    s.findChild<TextValidador*>("txtIdConsulta")->setText("4711");
    s.ConsultarCuenta();
    QApplication::processEvents();
    EXPECT_EQ(ProblemasTactiles(&s, {grilla, s.findChild<QWidget*>("teclado")}).join(u'\n').toStdString(), "");
    EXPECT_TRUE(GuardarCaptura(&s, "rprepago-consulta-" + tam + ".png"));
}

// Runs the test once for each window size, with NombreTamano supplying the name of each run.
INSTANTIATE_TEST_SUITE_P(Pantallas, CapturaRPrePago, ::testing::Values(QSize(1024, 768), QSize(1366, 768)), NombreTamano);

} // namespace
