// The order customer assignment dialog: what a picked customer shows and keeps, a birth date
// nobody gave is not invented, the consumption restart is read again at once, and a cancelled
// or closed showing assigns nobody.
#include "PruebaDialogosClientes.h"
#include "fixtures/NombreTamano.h"

#include "parties/pantallas/dlgAsignarCliene.h"
#include "reportgrid/FlexGridReport.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Drives the assignment dialog through its named child widgets and checks three places: the boxes
// on screen, what Resultado() returns, and the third party stored in the database. SetUp registers
// one supplier whose id, kept in ana, is the customer the tests pick. Venta puts sales in the
// history table CONGEN, and the tests insert them before the pick that fills the visits and total
// boxes. One test shows the same dialog object again, where leftovers of the earlier showing would
// come to light.
class AsignarClienteTest : public PruebaDialogosClientes {
protected:
    void SetUp() override {
        PruebaDialogosClientes::SetUp();
        RegTercero t;
        t.IdDocumento = "79123";
        t.Nombre = "Ana";
        t.Telefono1 = "3001";
        t.Telefono2 = "3002";
        t.Mail = "ana@correo.co";
        t.Comentarios = "Chef";
        t.FNacimiento = QDate(1990, 4, 2);
        t.Proveedor = true;
        ana = DAO_Terceros().registrar(t);
    }
    void Venta(int tercero, const char* factura, double valor) {
        // The invoice number is what separates visits: two sales under 10 and 11 count as two.
        db().Ejecutar("INSERT INTO CONGEN (IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, CONCEPTO, TERCERO, IDFACTURA, FECHA) "
                      "VALUES ('5', 'CAFE', 1, ?, 'Ventas', ?, ?, '2024-03-01')",
                      valor, QString::number(tercero), QString(factura));
    }
    static QString Texto(dlgAsignarCliene& d, const char* caja) { return d.findChild<QLineEdit*>(caja)->text(); }
    int ana = 0;
};

TEST_F(AsignarClienteTest, APickedCustomerShowsHisDataAndKeepsWhatWasNotChanged) {
    Venta(ana, "10", 5000);
    Venta(ana, "11", 7000);
    dlgAsignarCliene d;
    d.show();
    EXPECT_FALSE(d.findChild<QPushButton*>("cmdLimpiarLista")->isVisible());
    Elegir(&d, "txtDocumento", ana);
    EXPECT_TRUE(d.findChild<QPushButton*>("cmdLimpiarLista")->isVisible());
    // The mobile box takes Telefono2, so 3002 is expected and not the 3001 of Telefono1.
    EXPECT_EQ(Texto(d, "txtMovil"), QString("3002"));
    EXPECT_EQ(Texto(d, "txtEmail"), QString("ana@correo.co"));
    EXPECT_EQ(Texto(d, "txtProfesion"), QString("Chef"));
    EXPECT_EQ(d.findChild<QDateEdit*>("dtpFechaNacimiento")->date(), QDate(1990, 4, 2));
    EXPECT_EQ(Texto(d, "txtVisitas"), QString("2"));
    // 5000 + 7000 from the two sales, written with a point between thousands.
    EXPECT_EQ(Texto(d, "txtTotalFacturado"), QString("12.000"));
    EXPECT_EQ(d.findChild<FlexGridReport*>("fgrPreferencias")->NombreArchivo, QString("ANA  "));
    d.findChild<QLineEdit*>("txtEmail")->setText("ana@nuevo.co");
    Pulsar(&d, "OKButton");
    EXPECT_FALSE(d.isVisible());
    const auto r = d.Resultado();
    EXPECT_EQ(r.Cerrado, 1);
    EXPECT_EQ(r.idtercero, ana);
    EXPECT_EQ(r.NombreCliente, QString("ANA"));
    EXPECT_EQ(r.Email, QString("ana@nuevo.co"));
    const RegTercero t = DAO_Terceros().getTercero(ana);
    // Accepting writes the party back, so fields the user left alone have to survive: the birth
    // date stays, and Proveedor remains true while Cliente, not set in SetUp, is added.
    EXPECT_EQ(t.FNacimiento, QDate(1990, 4, 2));
    EXPECT_EQ(t.Mail, QString("ana@nuevo.co"));
    EXPECT_TRUE(t.Cliente);
    EXPECT_TRUE(t.Proveedor);
}

TEST_F(AsignarClienteTest, ANewCustomersBirthDateIsStoredOnlyWhenGiven) {
    struct Caso { const char* documento; bool tocada; QDate esperada; };
    // A QDateEdit holds some date even when nobody touches it, so the dialog has to tell an
    // untouched box from a chosen date. Document 1001 leaves it alone and must store a null QDate;
    // 1002 sets 24 December 1985.
    for (const Caso& c : std::vector<Caso>{{"1001", false, QDate()}, {"1002", true, QDate(1985, 12, 24)}}) {
        dlgAsignarCliene d;
        d.show();
        ComunClientes::PonerTexto(d.findChild<TextSearch*>("txtDocumento"), c.documento);
        ComunClientes::PonerTexto(d.findChild<TextSearch*>("txtNombre"), "Nuevo");
        if (c.tocada) d.findChild<QDateEdit*>("dtpFechaNacimiento")->setDate(c.esperada);
        Pulsar(&d, "OKButton");
        ASSERT_EQ(d.Resultado().Cerrado, 1);
        EXPECT_EQ(DAO_Terceros().getTercero(d.Resultado().idtercero).FNacimiento, c.esperada) << c.documento;
    }
}

TEST_F(AsignarClienteTest, RestartingTheConsumptionIsShownAtOnce) {
    Venta(ana, "10", 5000);
    dlgAsignarCliene d;
    d.show();
    Elegir(&d, "txtNombre", ana);
    ASSERT_EQ(Texto(d, "txtTotalFacturado"), QString("5.000"));
    d.findChild<QPushButton*>("cmdLimpiarLista")->click();
    EXPECT_EQ(respondedor().Textos(), QStringList{"Proceso de reinicio terminado"});
    // The customer is not picked again after the restart: the same showing must go from 5.000 to 0
    // by itself.
    EXPECT_EQ(Texto(d, "txtTotalFacturado"), QString("0"));
    EXPECT_EQ(Texto(d, "txtVisitas"), QString("0"));
}

TEST_F(AsignarClienteTest, CancelOrCloseAssignNobodyAndEmptyBoxesRegisterNobody) {
    dlgAsignarCliene d;
    d.show();
    Pulsar(&d, "OKButton");
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(respondedor().Textos(), QStringList{"Debe escribir un numero de documento"});
    // Picking first fills the dialog with a real customer, so an id of 0 and an empty name after
    // Cancel prove that the pick was dropped.
    Elegir(&d, "txtDocumento", ana);
    Pulsar(&d, "CancelButton");
    EXPECT_EQ(d.Resultado().Cerrado, 2);
    EXPECT_EQ(d.Resultado().idtercero, 0);
    EXPECT_EQ(d.Resultado().NombreCliente, QString());
    d.show();
    EXPECT_EQ(Texto(d, "txtTelefono"), QString());
    Elegir(&d, "txtDocumento", ana);
    // QDialog::reject() is also the route of the Escape key, apart from the CancelButton tried
    // above.
    d.reject();
    EXPECT_EQ(d.Resultado().idtercero, 0);
    // Still the one from SetUp: the refused OK at the start added no row.
    EXPECT_EQ(Terceros(), 1);
}

class CapturaAsignarCliente : public AsignarClienteTest, public ::testing::WithParamInterface<QSize> {};

TEST_P(CapturaAsignarCliente, APickedCustomer) {
    Venta(ana, "10", 5000);
    dlgAsignarCliene d;
    d.show();
    Elegir(&d, "txtDocumento", ana);
    CapturarDialogo(&d, GetParam(), "asignarcliente", {d.findChild<QWidget*>("fgrPreferencias")});
}

INSTANTIATE_TEST_SUITE_P(Pantallas, CapturaAsignarCliente, ::testing::Values(QSize(1024, 768), QSize(1366, 768)), NombreTamano);

} // namespace
