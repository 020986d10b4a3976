// The delivery customer dialog: the customer picked is the one updated, and keeps his document;
// a customer typed new takes his phone as document; another customer's row is never touched;
// every box is required; a cancelled showing returns nobody.
#include "PruebaDialogosClientes.h"
#include "fixtures/NombreTamano.h"

#include "controls/TextValidador.h"
#include "parties/pantallas/DialogDomicilios.h"
#include "reportgrid/FlexGridReport.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

namespace {

class DomiciliosTest : public PruebaDialogosClientes {
protected:
    void SetUp() override {
        PruebaDialogosClientes::SetUp();
        ana = Tercero("79123", "Ana", "3001");
        pedro = Tercero("555", "Pedro", "3999");
    }
    static void Escribir(DialogDomicilios& d, const QString& telefono, const QString& nombre, const QString& direccion) {
        ComunClientes::PonerTexto(d.findChild<TextSearch*>("txtTelefono"), telefono);
        ComunClientes::PonerTexto(d.findChild<TextSearch*>("txtNombre"), nombre);
        d.findChild<TextValidador*>("txtDireccion")->setText(direccion);
    }
    int ana = 0, pedro = 0;
};

TEST_F(DomiciliosTest, ThePickedCustomerIsUpdatedUnderTheNameTypedAndKeepsHisDocument) {
    DialogDomicilios d;
    d.show();
    Elegir(&d, "txtTelefono", ana);
    EXPECT_EQ(d.findChild<TextSearch*>("txtNombre")->Text(), QString("ANA"));
    EXPECT_EQ(d.findChild<FlexGridReport*>("fgrPreferencias")->rows(), 1);  // no usual products
    // The name typed over Ana's is another customer's: Ana is still the one updated.
    Escribir(d, "3001", "Pedro", "Calle 5 # 2-20");
    Pulsar(&d, "cmdCargarRegistro");
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.idCliente(), ana);
    EXPECT_EQ(d.Datos().nombre, QString("Pedro"));
    EXPECT_EQ(Campo(ana, "Nombre"), QString("Pedro"));
    EXPECT_EQ(Campo(ana, "IdDocumento"), QString("79123"));
    EXPECT_EQ(Campo(ana, "Direccion"), QString("Calle 5 # 2-20"));
    EXPECT_EQ(Campo(pedro, "IdDocumento"), QString("555"));
    EXPECT_EQ(Campo(pedro, "Telefono1"), QString("3999"));
    EXPECT_EQ(Terceros(), 2);
}

TEST_F(DomiciliosTest, ACustomerTypedNewIsRegisteredWithHisPhoneAsDocument) {
    DialogDomicilios d;
    d.show();
    // The name of an existing customer typed without picking him: a new customer, Pedro untouched.
    Escribir(d, "3100", "PEDRO", "Diagonal 3");
    Pulsar(&d, "cmdCargarRegistro");
    const int nuevo = d.idCliente();
    ASSERT_GT(nuevo, 0);
    EXPECT_NE(nuevo, pedro);
    EXPECT_EQ(Campo(nuevo, "IdDocumento"), QString("3100"));
    EXPECT_EQ(Campo(nuevo, "CLIENTE"), QString("1"));
    EXPECT_EQ(Campo(pedro, "IdDocumento"), QString("555"));
    EXPECT_EQ(Campo(pedro, "Telefono1"), QString("3999"));
}

TEST_F(DomiciliosTest, EveryBoxIsRequiredInOrder) {
    struct Caso { const char* telefono; const char* nombre; const char* direccion; const char* mensaje; };
    const std::vector<Caso> casos = {{"", "Ana", "Calle", "Debe escribir un numero de telefono"},
                                     {"300", " ", "Calle", "Debe escribir un valor de nombre"},
                                     {"300", "Ana", "", "Debe escribir un valor de dirección"},
                                     {"", "", "", "Debe escribir un numero de telefono"}};
    DialogDomicilios d;
    d.show();
    for (const Caso& c : casos) {
        respondedor().registros.clear();
        Escribir(d, c.telefono, c.nombre, c.direccion);
        Pulsar(&d, "cmdCargarRegistro");
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(respondedor().registros.size(), 1u);
        EXPECT_EQ(respondedor().registros[0].texto, QString(c.mensaje));
        EXPECT_EQ(respondedor().registros[0].titulo, QString("Error en los datos"));
    }
    EXPECT_EQ(Terceros(), 2);
    EXPECT_EQ(d.idCliente(), 0);
}

TEST_F(DomiciliosTest, ACustomerFromTheInvoiceDialogOrNoneWhenItWasCancelled) {
    DialogDomicilios d;
    DialogDomicilios::DeClienteFactura respuesta{pedro, "PEDRO", "3999", "Calle 1"};
    d.AbrirClienteFactura = [&](const LogicaDomicilios::Campos&) { return respuesta; };
    d.show();
    d.findChild<QToolButton*>("ImageSelectCliente")->click();
    EXPECT_EQ(d.findChild<TextSearch*>("txtNombre")->Text(), QString("PEDRO"));
    EXPECT_EQ(d.idCliente(), pedro);
    d.findChild<TextValidador*>("txtDireccion")->setText("Calle 9");
    Pulsar(&d, "cmdCargarRegistro");
    EXPECT_EQ(d.idCliente(), pedro);
    EXPECT_EQ(Campo(pedro, "Direccion"), QString("Calle 9"));
    EXPECT_EQ(Campo(pedro, "IdDocumento"), QString("555"));

    // The nested dialog cancelled after a pick: the pick and its boxes stay.
    d.show();
    EXPECT_EQ(d.idCliente(), 0);
    EXPECT_EQ(d.findChild<TextSearch*>("txtNombre")->Text(), QString());
    Elegir(&d, "txtNombre", ana);
    respuesta = {};
    d.findChild<QToolButton*>("ImageSelectCliente")->click();
    EXPECT_EQ(d.idCliente(), ana);
    EXPECT_EQ(d.findChild<TextSearch*>("txtTelefono")->Text(), QString("3001"));
    // Closed by its close box: nobody, and no texts for the caller to take.
    d.reject();
    EXPECT_EQ(d.idCliente(), 0);
    EXPECT_EQ(d.Datos().nombre, QString());
}

// What was typed for a new delivery customer is what the invoice customer dialog opens with;
// cancelling it leaves the typed texts in place.
TEST_F(DomiciliosTest, AddingACustomerStartsFromWhatWasTyped) {
    DialogDomicilios d;
    d.show();
    Escribir(d, "3205551234", "Marta Ríos", "Cra 45 # 12-30");
    QStringList visto;
    QTimer::singleShot(0, [&] {
        QWidget* f = QApplication::activeModalWidget();
        ASSERT_NE(f, nullptr);
        visto << f->findChild<TextSearch*>("TextNombre")->Text() << f->findChild<QLineEdit*>("TextTelefono")->text()
              << f->findChild<QLineEdit*>("TextDireccion")->text() << f->findChild<TextSearch*>("TextDocumento")->Text();
        static_cast<QDialog*>(f)->reject();
    });
    d.findChild<QToolButton*>("ImageSelectCliente")->click();
    EXPECT_EQ(visto, (QStringList{"Marta Ríos", "3205551234", "Cra 45 # 12-30", ""}));
    EXPECT_EQ(d.findChild<TextSearch*>("txtTelefono")->Text(), QString("3205551234"));
    EXPECT_EQ(d.findChild<TextSearch*>("txtNombre")->Text(), QString("Marta Ríos"));
    EXPECT_EQ(d.findChild<TextValidador*>("txtDireccion")->TextPrincipal->text(), QString("Cra 45 # 12-30"));
    EXPECT_EQ(d.idCliente(), 0);
}

class CapturaDomicilios : public DomiciliosTest, public ::testing::WithParamInterface<QSize> {};

TEST_P(CapturaDomicilios, APickedCustomer) {
    DialogDomicilios d;
    d.show();
    Elegir(&d, "txtTelefono", ana);
    CapturarDialogo(&d, GetParam(), "domicilios", {d.findChild<QWidget*>("fgrPreferencias")});
}

INSTANTIATE_TEST_SUITE_P(Pantallas, CapturaDomicilios, ::testing::Values(QSize(1024, 768), QSize(1366, 768)), NombreTamano);

} // namespace
