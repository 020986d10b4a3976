// The quantity dialog: the scale's reading or a typed quantity is its result, keys and pad keys
// write a decimal comma, an empty scale warns and moves to the manual box, and a showing closed
// without accepting returns nothing, so the host never applies an earlier quantity again.
#include "../payments/CapturaDialogo.h"
#include "fixtures/Fixtures.h"
#include "fixtures/NombreTamano.h"

#include "barcodepos/frmCantidad.h"
#include "controls/TextValidador.h"
#include "controls/xcKeypad.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

class CantidadTest : public PruebaConBase {};

TEST_F(CantidadTest, ThePadEditsTheManualQuantity) {
    struct Caso { std::vector<QVariant> teclas; const char* manual; bool acepta; };
    const std::vector<Caso> casos = {
        {{1, QString("."), 5}, "1,5", false},
        {{2, 5, QString("Clear"), 7}, "7", false},
        {{0, QString("."), 4, 3, 5, QString("Sign")}, "0,435", true},
    };
    for (const Caso& c : casos) {
        LogicaCantidad l;
        l.Abrir(QString());
        bool acepto = false;
        for (const QVariant& t : c.teclas) acepto = l.TeclaPad(t);
        EXPECT_EQ(l.manual, QString(c.manual));
        EXPECT_EQ(acepto, c.acepta);
        EXPECT_EQ(l.valor, c.acepta ? QString(c.manual) : QString());
    }
}

TEST_F(CantidadTest, TheScaleReadingIsChosenWhenThereIsOneAndAnEmptyScaleWarns) {
    frmCantidad d;
    d.setLecturaBascula("1,25");
    d.show();
    EXPECT_TRUE(d.findChild<QRadioButton*>("optBascula")->isChecked());
    EXPECT_EQ(d.findChild<QLineEdit*>("txtBascula")->text(), QString("1,25"));
    d.findChild<QPushButton*>("cmdEnviar")->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.valor(), QString("1,25"));

    // The scale chosen by hand while it shows nothing: a warning, no result, the manual box.
    d.setLecturaBascula(QString());
    d.show();
    EXPECT_EQ(d.valor(), QString());
    EXPECT_TRUE(d.findChild<QRadioButton*>("optManual")->isChecked());
    d.findChild<QRadioButton*>("optBascula")->click();
    d.findChild<QPushButton*>("cmdEnviar")->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(respondedor().Textos(), QStringList{"Verifique la conexion de la bascula o ingrese el peso en la siguiente opcion:"});
    EXPECT_TRUE(d.findChild<QRadioButton*>("optManual")->isChecked());
    EXPECT_EQ(d.valor(), QString());
    // Typed with a point, which becomes a comma; Enter in the box accepts it.
    auto* manual = d.findChild<TextValidador*>("txtManual");
    manual->TextPrincipal->setFocus();
    QTest::keyClicks(manual->TextPrincipal, "2x.5");
    EXPECT_EQ(manual->TextPrincipal->text(), QString("2,5"));
    QTest::keyClick(manual->TextPrincipal, Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.valor(), QString("2,5"));
}

TEST_F(CantidadTest, ClosedWithoutAcceptingReturnsNoEarlierQuantity) {
    frmCantidad d;
    d.show();
    auto* pad = d.findChild<xcKeypad*>("teclado");
    for (const QVariant& k : {QVariant(3), QVariant(QString("Sign"))}) emit pad->KeyClick(k);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.valor(), QString("3"));
    d.show();
    EXPECT_EQ(d.findChild<TextValidador*>("txtManual")->TextPrincipal->text(), QString());
    emit pad->KeyClick(QVariant(9));
    d.reject();
    EXPECT_EQ(d.valor(), QString());
}

// The scale box follows the readings that arrive while the dialog is open, in order: ACEPTAR on
// the scale charges the last weight that can be sold, and once the scale says there is none (it
// fell silent, a line was cut, it shows zero) there is no weight to charge.
TEST_F(CantidadTest, LaBasculaCobraSuUltimaLecturaVendible) {
    const auto peso = [](const char* linea) { return LectorBascula::Interpretar(QByteArray(linea)); };
    LecturaBascula callada;
    callada.mensaje = LectorBascula::kMensajeSinLecturas;
    struct Caso {
        const char* nombre;
        std::vector<LecturaBascula> lecturas;
        const char* valor;  // "" : ACEPTAR warns and moves to the manual box
    };
    const std::vector<Caso> casos = {
        {"nueva lectura", {peso("ST 1250")}, "1,25"},
        {"la ultima de varias", {peso("ST 1250"), peso("ST 800")}, "0,8"},
        {"la bascula callo", {peso("ST 1250"), callada}, ""},
        {"linea cortada", {peso("ST 1250"), peso("GS 250")}, ""},
        {"inestable", {peso("US 1250")}, ""},
        {"cero", {peso("ST 0")}, ""},
        {"vuelve a pesar", {callada, peso("ST 435")}, "0,435"},
    };
    for (const Caso& c : casos) {
        frmCantidad d;
        d.setLecturaBascula(peso("ST 500"));
        d.show();
        ASSERT_TRUE(d.findChild<QRadioButton*>("optBascula")->isChecked()) << c.nombre;
        for (const LecturaBascula& l : c.lecturas) d.RecibirLectura(l);
        EXPECT_EQ(d.findChild<QLineEdit*>("txtBascula")->text(), QString::fromLatin1(c.valor)) << c.nombre;
        respondedor().registros.clear();
        d.findChild<QPushButton*>("cmdEnviar")->click();
        EXPECT_EQ(d.valor(), QString::fromLatin1(c.valor)) << c.nombre;
        EXPECT_EQ(d.isVisible(), QString::fromLatin1(c.valor).isEmpty()) << c.nombre;
        EXPECT_EQ(respondedor().Textos().size(), QString::fromLatin1(c.valor).isEmpty() ? 1 : 0) << c.nombre;
    }
}

class CapturaCantidad : public CantidadTest, public ::testing::WithParamInterface<QSize> {};

TEST_P(CapturaCantidad, WithAScaleReading) {
    frmCantidad d;
    d.setLecturaBascula("0,435");
    d.show();
    CapturarDialogo(&d, GetParam(), "cantidad", {d.findChild<QWidget*>("teclado")});
}

INSTANTIATE_TEST_SUITE_P(Pantallas, CapturaCantidad, ::testing::Values(QSize(1024, 768), QSize(1366, 768)), NombreTamano);

} // namespace
