// Paying from a prepaid account: the balance decides on the account that is paid, a balance
// equal to the sale pays it, an edit after the lookup never pays with another account's
// balance, and a closed or repeated showing hands back no earlier reference.
#include "CapturaDialogo.h"
#include "fixtures/NombreTamano.h"
#include "PruebaPagos.h"

#include "controls/BtnGeneral.h"
#include "controls/TextValidador.h"
#include "controls/xcKeypad.h"
#include "payments/LogicaPrePago.h"
#include "payments/pantallas/frmPrePago.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>

namespace {

class PrePagoTest : public PruebaPagos {};

TEST_F(PrePagoTest, TheBalanceMustCoverTheSaleAndAnEqualBalancePaysIt) {
    Abonar("01", "4711", 10000);
    Abonar("02", "88", 15000);
    Consumir("02", "88", 5000, "345");  // 10,000 left on the card
    Abonar("01", "500", 10001);
    struct Caso { int tipo; const char* id; int venta; const char* enlace; long long diferencia; };
    const std::vector<Caso> casos = {
        {0, "4711", 10000, "01 - 4711", 0},
        {0, "4711", 10001, "", -1},
        {0, "500", 10000, "01 - 500", 1},
        {1, "88", 10000, "02 - 88", 0},
        {1, "88", 10001, "", -1},
        {1, "4711", 1, "", -1},      // the same number as a card is another account
        {0, "4711 ", 1, "", -1},     // a trailing blank is another account too
        {0, "999", 5000, "", -5000}, // no movements: balance 0
    };
    for (const Caso& c : casos) {
        LogicaPrePago l;
        l.Abrir(Moneda(c.venta));
        const auto consulta = l.Consultar(c.tipo, c.id);
        EXPECT_EQ(consulta.diferencia, Moneda(c.diferencia)) << c.id << " " << c.venta;
        EXPECT_EQ(consulta.suficiente, c.diferencia >= 0) << c.id;
        EXPECT_EQ(l.Aceptar(c.tipo, c.id), QString(c.enlace)) << c.id << " " << c.venta;
        EXPECT_EQ(l.Enlace, QString(c.enlace));
    }
}

TEST_F(PrePagoTest, AnEditAfterTheLookupIsCheckedOnTheAccountThatPays) {
    Abonar("01", "4711", 20000);
    LogicaPrePago l;
    l.Abrir(Moneda(10000));
    ASSERT_TRUE(l.Consultar(0, "4711").suficiente);
    // The rich wristband was looked up, an empty one is typed over it and accepted.
    EXPECT_EQ(l.Aceptar(0, "4712"), QString());
    l.Abrir(Moneda(10000));
    ASSERT_FALSE(l.Consultar(0, "4712").suficiente);
    EXPECT_EQ(l.Aceptar(0, "4711"), QString("01 - 4711"));
    // A type changed after the lookup is the card of that number, which has nothing.
    l.Abrir(Moneda(10000));
    ASSERT_TRUE(l.Consultar(0, "4711").suficiente);
    EXPECT_EQ(l.Aceptar(1, "4711"), QString());
}

TEST_F(PrePagoTest, MissingIdentificationOrTypeIsToldAndPaysNothing) {
    LogicaPrePago l;
    l.Abrir(Moneda(100));
    EXPECT_EQ(l.Consultar(0, "").mensaje, QString("Debes escribir un codigo de identificacion"));
    EXPECT_EQ(l.Consultar(-1, "4711").mensaje, QString("Debes seleccionar un tipo de Abono"));
    EXPECT_EQ(l.Consultar(-1, "4711").caja, QString("cmbTipoPrepago"));
    EXPECT_EQ(l.Aceptar(-1, "4711"), QString());
}

TEST_F(PrePagoTest, TheDialogLooksUpOnEnterShowsTheDifferenceAndReturnsTheReference) {
    Abonar("01", "4711", 10001);
    frmPrePago d;
    d.setValorVenta(Moneda(10000));
    d.show();
    auto* tipo = d.findChild<QComboBox*>("cmbTipoPrepago");
    auto* id = d.findChild<TextValidador*>("txtIdCliente");
    EXPECT_EQ(tipo->currentIndex(), -1);
    // Enter with nothing typed warns and looks nothing up.
    QTest::keyClick(id->TextPrincipal, Qt::Key_Return);
    ASSERT_EQ(respondedor().registros.size(), 1u);
    EXPECT_EQ(respondedor().registros[0].texto, QString("Debes escribir un codigo de identificacion"));
    EXPECT_EQ(respondedor().registros[0].titulo, QString("La Fonda"));
    tipo->setCurrentIndex(0);
    QTest::keyClicks(id->TextPrincipal, "4711");
    QTest::keyClick(id->TextPrincipal, Qt::Key_Return);
    EXPECT_EQ(d.findChild<QLabel*>("lblSaldo")->text(), QString("$ 10.001,00"));
    EXPECT_EQ(d.findChild<QLabel*>("LblValor")->text(), QString("$ 10.000,00"));
    auto* diferencia = d.findChild<QLabel*>("lblDiferencia");
    EXPECT_EQ(diferencia->text(), QString("$ 1,00"));
    EXPECT_TRUE(diferencia->styleSheet().contains("black"));
    d.findChild<BtnGeneral*>("cmdAceptar")->cmdGeneral->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.Enlace(), QString("01 - 4711"));

    // The next sale: the boxes start empty and Cerrar returns nothing of the earlier payment.
    d.setValorVenta(Moneda(20000));
    d.show();
    EXPECT_EQ(d.Enlace(), QString());
    EXPECT_EQ(id->TextPrincipal->text(), QString());
    EXPECT_EQ(tipo->currentIndex(), -1);
    d.findChild<BtnGeneral*>("cmdCerrar")->cmdGeneral->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.Enlace(), QString());
}

TEST_F(PrePagoTest, ThePadTypesTheNumberAndItsEnterLooksItUp) {
    Abonar("02", "77", 5000);
    frmPrePago d;
    d.setValorVenta(Moneda(8000));
    d.show();
    d.findChild<QComboBox*>("cmbTipoPrepago")->setCurrentIndex(1);
    auto* pad = d.findChild<xcKeypad*>("teclado");
    for (const QVariant& k : {QVariant(7), QVariant(7), QVariant(QString("Sign"))}) emit pad->KeyClick(k);
    EXPECT_EQ(d.findChild<TextValidador*>("txtIdCliente")->TextPrincipal->text(), QString("77"));
    auto* diferencia = d.findChild<QLabel*>("lblDiferencia");
    EXPECT_EQ(diferencia->text(), QString("$ -3.000,00"));
    EXPECT_TRUE(diferencia->styleSheet().contains("255"));
    d.findChild<BtnGeneral*>("cmdAceptar")->cmdGeneral->click();
    EXPECT_EQ(d.Enlace(), QString());
}

class CapturaPrePago : public PrePagoTest, public ::testing::WithParamInterface<QSize> {};

TEST_P(CapturaPrePago, AfterALookup) {
    Abonar("01", "4711", 25000);
    frmPrePago d;
    d.setValorVenta(Moneda(18500));
    d.show();
    d.findChild<QComboBox*>("cmbTipoPrepago")->setCurrentIndex(0);
    auto* id = d.findChild<TextValidador*>("txtIdCliente");
    QTest::keyClicks(id->TextPrincipal, "4711");
    QTest::keyClick(id->TextPrincipal, Qt::Key_Return);
    CapturarDialogo(&d, GetParam(), "prepago", {d.findChild<QWidget*>("teclado")});
}

INSTANTIATE_TEST_SUITE_P(Pantallas, CapturaPrePago, ::testing::Values(QSize(1024, 768), QSize(1366, 768)), NombreTamano);

} // namespace
