// The invoice customer dialog: a typed customer is registered, a picked one updated with his
// roles kept, the branch chosen belongs to the third party accepted, and a cancelled or closed
// showing returns nothing, not even an earlier branch.
#include "PruebaDialogosClientes.h"
#include "fixtures/NombreTamano.h"

#include "parties/pantallas/DialogClienteFactura.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Exercises the invoice customer dialog by writing in its boxes, picking third parties and
// emitting grid signals, then compares Resultado() with the rows stored. SetUp adds two
// municipalities, which the branch tests see by name in the grid and choose by code for a new
// branch. Several tests show the same dialog object more than once, since an id or a branch held
// over from the previous showing would then come out in the result.
class ClienteFacturaTest : public PruebaDialogosClientes {
protected:
    void SetUp() override {
        PruebaDialogosClientes::SetUp();
        Municipio("05001", "MEDELLIN", "ANTIOQUIA");
        Municipio("11001", "BOGOTA", "CUNDINAMARCA");
    }
    static void Escribir(DialogClienteFactura& d, const char* caja, const QString& texto) {
        // findChild matches the class as well as the name, so a box that is not a TextSearch gives
        // null here and is looked up as a plain QLineEdit instead.
        if (auto* s = d.findChild<TextSearch*>(caja)) ComunClientes::PonerTexto(s, texto);
        else d.findChild<QLineEdit*>(caja)->setText(texto);
    }
};

TEST_F(ClienteFacturaTest, ATypedCustomerIsRegisteredAndAPickedSupplierBecomesACustomerToo) {
    DialogClienteFactura d;
    d.show();
    Escribir(d, "TextDocumento", "900100");
    Escribir(d, "TextNombre", "Luis Gómez");
    Escribir(d, "TextTelefono", "3204");
    Escribir(d, "TextDireccion", "Calle 80");
    Pulsar(&d, "OKButton");
    EXPECT_FALSE(d.isVisible());
    const auto r = d.Resultado();
    EXPECT_EQ(r.Cerrado, 1);
    ASSERT_GT(r.idtercero, 0);
    EXPECT_EQ(r.NombreCliente, QString("Luis Gómez"));
    EXPECT_EQ(r.Telefono, QString("3204"));
    EXPECT_EQ(Campo(r.idtercero, "IdDocumento"), QString("900100"));
    EXPECT_EQ(Campo(r.idtercero, "CLIENTE"), QString("1"));

    // This party starts as a supplier; accepting it must leave CLIENTE set without clearing
    // PROVEEDOR.
    const int proveedor = Tercero("800", "Distribuidora Sur", "555", true);
    d.show();
    Elegir(&d, "TextNombre", proveedor);
    EXPECT_EQ(d.findChild<TextSearch*>("TextDocumento")->Text(), QString("800  "));
    Escribir(d, "TextTelefono", "556");
    Pulsar(&d, "OKButton");
    EXPECT_EQ(d.Resultado().idtercero, proveedor);
    // A picked party comes back in capitals, while the typed Luis Gómez above came back as
    // written.
    EXPECT_EQ(d.Resultado().NombreCliente, QString("DISTRIBUIDORA SUR"));
    EXPECT_EQ(Campo(proveedor, "Telefono1"), QString("556"));
    EXPECT_EQ(Campo(proveedor, "PROVEEDOR"), QString("1"));
    EXPECT_EQ(Campo(proveedor, "CLIENTE"), QString("1"));
    EXPECT_EQ(Terceros(), 2);
}

TEST_F(ClienteFacturaTest, EmptyBoxesRegisterNobodyAndCancelOrCloseReturnNothing) {
    const int ana = Tercero("79123", "Ana", "3001");
    DialogClienteFactura d;
    d.show();
    Pulsar(&d, "OKButton");
    EXPECT_TRUE(d.isVisible());
    Escribir(d, "TextDocumento", "  ");
    Pulsar(&d, "OKButton");
    Escribir(d, "TextDocumento", "123");
    Pulsar(&d, "OKButton");
    // One message for each press of OK: empty boxes, then a document of two spaces that counts as
    // empty, then document 123, which passes and leaves the missing name to be reported.
    EXPECT_EQ(respondedor().Textos(), (QStringList{"Debe escribir un numero de documento", "Debe escribir un numero de documento",
                                                   "Debe escribir un nombre"}));
    EXPECT_EQ(Terceros(), 1);
    Elegir(&d, "TextDocumento", ana);
    Pulsar(&d, "CancelButton");
    EXPECT_EQ(d.Resultado().Cerrado, 2);
    EXPECT_EQ(d.Resultado().idtercero, 0);
    EXPECT_EQ(d.Resultado().NombreCliente, QString());
    d.show();
    // After the cancelled showing the same customer is picked again, so the close path has data of
    // its own to discard.
    Elegir(&d, "TextDocumento", ana);
    d.reject();  // the close box
    EXPECT_EQ(d.Resultado().Cerrado, 2);
    EXPECT_EQ(d.Resultado().idtercero, 0);
}

TEST_F(ClienteFacturaTest, TheBranchAcceptedIsOneOfTheThirdPartyAccepted) {
    const int cadena = ConSucursales("860", "Cadena Norte", {"Sede Centro", "Sede Poblado"});
    const int otra = ConSucursales("870", "Cadena Sur", {"Sede Sur"});
    DialogClienteFactura d;
    d.show();
    Elegir(&d, "TextDocumento", cadena);
    auto* grilla = d.findChild<QTableWidget*>("ListaSucursales");
    EXPECT_TRUE(d.findChild<QGroupBox*>("Frame")->isVisible());
    ASSERT_EQ(grilla->rowCount(), 2);
    EXPECT_EQ(grilla->item(1, 1)->text(), QString("Sede Poblado"));
    EXPECT_EQ(grilla->item(1, 2)->text(), QString("MEDELLIN"));
    // The choice of a branch hangs on the cellClicked signal, which is emitted directly without a
    // mouse. Row 1 is Sede Poblado; column 0 holds the code that must come back as CodSucursal.
    emit grilla->cellClicked(1, 1);
    const QString sede = grilla->item(1, 0)->text();
    // Another third party picked: the branch of the first one does not carry over.
    Elegir(&d, "TextNombre", otra);
    // The party is now otra, whose branch has not been clicked. If the earlier click still
    // counted, OK would accept a branch of cadena under otra.
    Pulsar(&d, "OKButton");
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(respondedor().Textos(), QStringList{"Debe seleccionar un codigo de sucursal o Agencia"});
    Elegir(&d, "TextNombre", cadena);
    emit grilla->cellClicked(1, 1);
    Pulsar(&d, "OKButton");
    EXPECT_EQ(d.Resultado().idtercero, cadena);
    EXPECT_EQ(d.Resultado().CodSucursal, sede);
    // A later showing starts without that branch, and a customer without branches hides the frame.
    const int simple = Tercero("1", "Sin Sedes", "1");
    d.show();
    EXPECT_EQ(d.Resultado().CodSucursal, QString());
    // Picking otra first, a party with a branch, gives the following pick a frame to hide.
    Elegir(&d, "TextDocumento", otra);
    Elegir(&d, "TextDocumento", simple);
    EXPECT_FALSE(d.findChild<QGroupBox*>("Frame")->isVisible());
    Pulsar(&d, "OKButton");
    EXPECT_EQ(d.Resultado().idtercero, simple);
    EXPECT_EQ(d.Resultado().CodSucursal, QString());
}

TEST_F(ClienteFacturaTest, ANewBranchNeedsItsPlaceAndANameNotTakenThere) {
    const int cadena = ConSucursales("860", "Cadena Norte", {"Sede Centro"});
    DialogClienteFactura d;
    d.show();
    Elegir(&d, "TextDocumento", cadena);
    d.findChild<QPushButton*>("BtnAdSucursal")->click();
    Escribir(d, "TextNombreSucursal", "Sede Chapinero");
    Escribir(d, "TextDirSucursal", "Cra 13");
    // Name and address alone are refused. The boxes keep their text, so once a municipality is
    // chosen the next save succeeds without typing again.
    Pulsar(&d, "BtnGrabarSucursal");  // no municipality chosen
    emit d.findChild<TextSearch*>("TextUbicacion")->SelectOption({"11001", "BOGOTA"});
    Pulsar(&d, "BtnGrabarSucursal");
    auto* grilla = d.findChild<QTableWidget*>("ListaSucursales");
    // Stops the test here if the row is missing, as item(1, 1) would then be null.
    ASSERT_EQ(grilla->rowCount(), 2);
    EXPECT_EQ(grilla->item(1, 1)->text(), QString("Sede Chapinero"));
    EXPECT_EQ(grilla->item(1, 2)->text(), QString("BOGOTA"));
    d.findChild<QPushButton*>("BtnAdSucursal")->click();
    Escribir(d, "TextNombreSucursal", "Sede Centro");
    Escribir(d, "TextDirSucursal", "Otra");
    // Sede Centro is already a branch of this party, so the complete form is still refused and the
    // grid stays at two rows.
    emit d.findChild<TextSearch*>("TextUbicacion")->SelectOption({"05001", "MEDELLIN"});
    Pulsar(&d, "BtnGrabarSucursal");
    EXPECT_EQ(respondedor().Textos(), (QStringList{"Debe escribir el nombre, la direccion y la ubicacion de la sucursal",
                                                   "El Nombre de esa sucursal ya esta registrado"}));
    EXPECT_EQ(grilla->rowCount(), 2);
}

class CapturaClienteFactura : public ClienteFacturaTest, public ::testing::WithParamInterface<QSize> {};

TEST_P(CapturaClienteFactura, WithBranchesAndTheNewBranchPanel) {
    const int cadena = ConSucursales("860", "Cadena Norte", {"Sede Centro", "Sede Poblado"});
    DialogClienteFactura d;
    d.show();
    Elegir(&d, "TextDocumento", cadena);
    // Opens the new branch panel so that the capture shows it together with the filled grid.
    d.findChild<QPushButton*>("BtnAdSucursal")->click();
    CapturarDialogo(&d, GetParam(), "clientefactura", {d.findChild<QWidget*>("ListaSucursales")});
}

INSTANTIATE_TEST_SUITE_P(Pantallas, CapturaClienteFactura, ::testing::Values(QSize(1024, 768), QSize(1366, 768)), NombreTamano);

} // namespace
