// The customer of a credit sale: a picked customer is updated and keeps his other roles, a new
// one needs document and name, Cancelar and the close box return no customer, and a later
// showing starts without the earlier one's.
#include "CapturaDialogo.h"
#include "fixtures/NombreTamano.h"
#include "PruebaPagos.h"

#include "controls/BtnGeneral.h"
#include "controls/TextSearch.h"
#include "controls/TextValidador.h"
#include "parties/DAO_Terceros.h"
#include "payments/LogicaClienteCredito.h"
#include "payments/pantallas/dlgClienteCredito.h"

#include <QLineEdit>
#include <QTest>

namespace {

// Exercises the customer step of a credit sale twice: through LogicaClienteCredito alone, then
// through dlgClienteCredito on top of it. In the logic, Abrir starts a sale, Elegir loads a
// customer into the boxes, and Aceptar checks them, stores the customer and sets idtercero,
// returning a refusal or nothing when it succeeds. Each test starts with Ana registered as a
// supplier with a birth date, two facts the boxes don't show and an update must not lose. A count
// of one in Terceros therefore means that no customer was added.
class ClienteCreditoTest : public PruebaPagos {
protected:
    void SetUp() override {
        // The base fixture goes first, since registrar needs its database.
        PruebaPagos::SetUp();
        RegTercero t;
        t.IdDocumento = "79123";
        t.Nombre = "Ana Peña";
        t.Direccion = "Calle 1";
        t.Telefono1 = "3001";
        t.Proveedor = true;
        t.FNacimiento = QDate(1990, 4, 2);
        ana = DAO_Terceros().registrar(t);
    }
    QString Campo(int id, const QString& col) {
        return db().Query(QString("SELECT %1 FROM TERCEROS WHERE IDTERCERO = ?").arg(col), id).Texto(col);
    }
    int ana = 0;
};

TEST_F(ClienteCreditoTest, APickedCustomerIsUpdatedAndKeepsWhatTheBoxesDoNotShow) {
    LogicaClienteCredito l;
    l.Abrir(Moneda(2000));
    const auto c = l.Elegir(ana);
    ASSERT_TRUE(c);
    // Elegir hands the texts over with two blanks at the end. Aceptar must ignore them, or "79123
    // " would not be recognised as Ana's document.
    EXPECT_EQ(c->documento, QString("79123  "));
    EXPECT_EQ(c->nombre, QString("ANA PEÑA  "));
    auto editado = *c;
    editado.direccion = "Carrera 9 # 4-10";
    editado.telefono = "3112";
    // The point groups thousands and the comma marks decimals, so this reads as 1500.5.
    editado.propina = "1.500,5";
    ASSERT_FALSE(l.Aceptar(editado));
    EXPECT_EQ(l.idtercero, ana);
    EXPECT_EQ(l.ValorPropina, Moneda::DesdeDouble(1500.5));
    EXPECT_EQ(Campo(ana, "Nombre"), QString("ANA PEÑA"));
    EXPECT_EQ(Campo(ana, "Direccion"), QString("Carrera 9 # 4-10"));
    EXPECT_EQ(Campo(ana, "Telefono1"), QString("3112"));
    // Ana was registered without the customer role; accepting her for a credit sale adds it beside
    // the supplier role.
    EXPECT_EQ(Campo(ana, "CLIENTE"), QString("1"));
    EXPECT_EQ(Campo(ana, "PROVEEDOR"), QString("1"));
    EXPECT_EQ(DAO_Terceros().getTercero(ana).FNacimiento, QDate(1990, 4, 2));
    EXPECT_EQ(Terceros(), 1);
}

TEST_F(ClienteCreditoTest, DocumentAndNameAreNeededAndAnotherDocumentIsAnotherCustomer) {
    struct Caso { const char* documento; const char* nombre; const char* mensaje; };
    // The document is checked before the name, so the first case, with both empty, names the
    // document. Blanks alone count as empty.
    for (const Caso& c : std::vector<Caso>{{"", "", "Debe escribir un numero de documento"},
                                           {"   ", "Luis", "Debe escribir un numero de documento"},
                                           {"80456", " ", "Debe escribir un nombre"}}) {
        LogicaClienteCredito l;
        l.Abrir(Moneda());
        const auto r = l.Aceptar({c.documento, c.nombre, "", "", ""});
        ASSERT_TRUE(r) << c.documento;
        EXPECT_EQ(r->mensaje, QString(c.mensaje));
        EXPECT_EQ(l.idtercero, 0);
    }
    EXPECT_EQ(Terceros(), 1);
    // Ana was picked, then another document was typed over hers: a new customer owes the sale.
    LogicaClienteCredito l;
    l.Abrir(Moneda());
    auto c = *l.Elegir(ana);
    c.documento = "80456";
    c.nombre = "Luis Gómez";
    ASSERT_FALSE(l.Aceptar(c));
    // Elegir had set idtercero to Ana, but the document in the boxes at Aceptar decides who the
    // customer is.
    EXPECT_NE(l.idtercero, ana);
    EXPECT_EQ(Campo(l.idtercero, "IdDocumento"), QString("80456"));
    EXPECT_EQ(Campo(l.idtercero, "CLIENTE"), QString("1"));
    EXPECT_EQ(Campo(ana, "Nombre"), QString("ANA PEÑA"));
}

TEST_F(ClienteCreditoTest, TheTipReadsAsAnAmountWithinTheBoundOrIsRefused) {
    struct Caso { const char* texto; double valor; };
    // An empty box is a tip of zero, not a refusal, and "5.000" is five thousand, not five.
    for (const Caso& c : std::vector<Caso>{{"", 0}, {"1500", 1500}, {"1500,5", 1500.5}, {"$ 2.000", 2000}, {"5.000", 5000}})
        EXPECT_EQ(LogicaClienteCredito::LeerPropina(c.texto), Moneda::DesdeDouble(c.valor)) << c.texto;
    for (const char* texto : {"abc", "-5", "900.000.000.000.000", "1e300", "NaN", "Inf"}) {
        EXPECT_FALSE(LogicaClienteCredito::LeerPropina(texto)) << texto;
        // Refused before the customer is stored, naming the box.
        LogicaClienteCredito l;
        l.Abrir(Moneda());
        // Document and name are good here, so the tip alone causes the refusal, and the count
        // after the loop shows that none of the six tries stored Rosa.
        const auto r = l.Aceptar({"80457", "Rosa Díaz", "", "", texto});
        ASSERT_TRUE(r) << texto;
        EXPECT_TRUE(r->mensaje.startsWith("Valor Propina:")) << r->mensaje.toStdString();
        EXPECT_EQ(r->caja, QString("txtPropina"));
    }
    EXPECT_EQ(Terceros(), 1);
}

TEST_F(ClienteCreditoTest, TheDialogReturnsThePickedCustomerAndNothingWhenCancelledOrClosed) {
    dlgClienteCredito d;
    d.setValorPropina(Moneda(3000));
    d.show();
    auto* propina = d.findChild<TextValidador*>("txtPropina");
    EXPECT_EQ(propina->TextPrincipal->text(), QString("3.000,00"));
    auto* documento = d.findChild<TextSearch*>("TextDocumento");
    // Emitting the signal stands for choosing a row in the search list. Its first text is the id;
    // the phone is not among the texts, so the dialog must read it from the register.
    emit documento->SelectOption({QString::number(ana), "79123", "ANA PEÑA", "TERCERO"});
    EXPECT_EQ(d.findChild<QLineEdit*>("TextTelefono")->text(), QString("3001"));
    EXPECT_EQ(d.idtercero(), ana);
    // Cancelar after the pick: no customer.
    d.findChild<BtnGeneral*>("CancelButton")->cmdGeneral->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.idtercero(), 0);
    // The close box after a pick: no customer either.
    d.show();
    emit documento->SelectOption({QString::number(ana)});
    // reject() takes the place of the close box, which must forget the pick just as Cancelar does.
    d.reject();
    EXPECT_EQ(d.idtercero(), 0);
    // Picked and accepted with a tip typed with a point.
    d.show();
    // The same dialog object is shown again, so boxes left from the earlier pick would appear
    // here.
    EXPECT_EQ(d.findChild<QLineEdit*>("TextTelefono")->text(), QString());
    emit d.findChild<TextSearch*>("TextNombre")->SelectOption({QString::number(ana)});
    propina->TextPrincipal->clear();
    propina->TextPrincipal->setFocus();
    QTest::keyClicks(propina->TextPrincipal, "25.5");
    // The box turns the typed point into the decimal comma, because a point in the text is read as
    // a thousands mark.
    EXPECT_EQ(propina->TextPrincipal->text(), QString("25,5"));
    d.findChild<BtnGeneral*>("OKButton")->cmdGeneral->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.idtercero(), ana);
    EXPECT_EQ(d.ValorPropina(), Moneda::DesdeDouble(25.5));
    // The next sale starts without Ana; empty boxes are refused and create nobody.
    d.show();
    EXPECT_EQ(d.idtercero(), 0);
    d.findChild<BtnGeneral*>("OKButton")->cmdGeneral->click();
    EXPECT_TRUE(d.isVisible());
    // The list holds this message alone, so the earlier showings raised none.
    EXPECT_EQ(respondedor().Textos(), QStringList{"Debe escribir un numero de documento"});
    EXPECT_EQ(Terceros(), 1);
    d.reject();
}

class CapturaClienteCredito : public ClienteCreditoTest, public ::testing::WithParamInterface<QSize> {};

TEST_P(CapturaClienteCredito, APickedCustomer) {
    dlgClienteCredito d;
    d.setValorPropina(Moneda(4500));
    d.show();
    emit d.findChild<TextSearch*>("TextDocumento")->SelectOption({QString::number(ana)});
    CapturarDialogo(&d, GetParam(), "clientecredito");
}

// Both screens have the same height and differ in width; the dialog must fit whole on each.
INSTANTIATE_TEST_SUITE_P(Pantallas, CapturaClienteCredito, ::testing::Values(QSize(1024, 768), QSize(1366, 768)), NombreTamano);

} // namespace
