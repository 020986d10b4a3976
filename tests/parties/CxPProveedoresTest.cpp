// The supplier payables dialog: who is owed, a supplier's pending entries, the lines of an
// invoice bought on credit, and paying the whole invoice once, for that supplier alone.
#include "PruebaDialogosClientes.h"
#include "fixtures/ImpresoraCaptura.h"
#include "fixtures/NombreTamano.h"
#include "../session/SesionPrueba.h"

#include "base/ConfiguracionSegunda.h"
#include "parties/DAO_CxPg.h"
#include "parties/pantallas/DialogCxPProveedores.h"
#include "platform/Impresoras.h"
#include "printing/Dispositivos.h"
#include "printing/imprimir.h"
#include "reportgrid/FlexGridReport.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace {

// Drives the real dialog over a test database: entries and invoice lines are seeded by SQL, rows
// are chosen through the grids, and the outcome is read back from the tables, the recorded
// messages and the captured print jobs. The helpers follow the order the dialog needs: open it,
// choose a supplier, choose an invoice, then pay. Two suppliers share the document "0", and often
// an invoice number too, so a payment or listing that matched on either would show up under the
// wrong one. Amounts owed are negative throughout. The parameterised fixture at the end reuses all
// of this to capture the payment panel at two screen sizes.
class CxPProveedoresTest : public PruebaDialogosClientes {
protected:
    // The base fixture comes first because the session, the printer capture and the suppliers are
    // all set up on top of it. The session holds a single right, which the tests later withdraw to
    // see payment refused.
    void SetUp() override {
        PruebaDialogosClientes::SetUp();
        SesionConDerechos({"Consultar Cuentas por Pagar Proveedores"}, 9, "Marta");
        InstalarSesionEnBase();  // the rows record the session user's name
        Estado().ImprimirNotificacionesCxPg = true;
        captura = InstalarImpresoraCaptura();
        lacteos = Tercero("0", "Lacteos del Valle", "310", true);
        carnes = Tercero("0", "Carnes La Res", "320", true);  // the same document "0": never a key
    }
    // Undoes the session and the printer capture before the base fixture goes, the reverse of the
    // order in which they were laid over it.
    void TearDown() override {
        CerrarUsuarioSesion();
        QuitarImpresoraCaptura();
        PruebaDialogosClientes::TearDown();
    }
    // Inserts one payable and returns its generated IDCOMANDA, so that a test can follow that very
    // row. TERCERO is '0' for every supplier, which leaves IDEMPLEADO and the name to tell them
    // apart. SUPERVISOR starts as 'Juan', so a payment made by "Marta" is visible in the row.
    qint64 Entrada(int id, const QString& factura, int valor, const QString& estado = "Pendiente") {
        return db()
            .Query("INSERT INTO CXPG (IDEMPLEADO, NOMBRE, VALOR, FECHA, ESTADO, CONCEPTO, IDFACTURA, TERCERO, SUPERVISOR) "
                   "VALUES (?, ?, ?, ?, ?, 'Compras y Gastos', ?, '0', 'Juan') RETURNING IDCOMANDA",
                   id, DAO_Terceros().getTercero(id).Nombre, valor, QDate(2024, 3, 4), estado, factura)
            .Entero("IDCOMANDA");
    }
    // Writes one purchase line bought on credit. The table name goes in by text because a
    // placeholder can't bind an identifier, so it must be a literal of the test. Unlike the CXPG
    // rows, TERCERO here carries the supplier's id as text.
    void LineaCredito(const char* tabla, int id, const QString& factura, const QString& producto, int valor, double cantidad) {
        db().Ejecutar(QStringLiteral("INSERT INTO %1 (NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, MESERO, ESPECIE, ESTADO, IDFACTURA, "
                                     "CONCEPTO, TERCERO) VALUES (?, ?, ?, ?, 'Juan', 'Crédito', 'Cancelado', ?, 'Compras y Gastos', ?)")
                          .arg(QString::fromLatin1(tabla)),
                      producto, cantidad, valor, QDate(2024, 3, 4), factura, QString::number(id));
    }
    // Reads the state from the database, not from the dialog's grid, so a list that was not
    // reloaded can't hide the result.
    QString Estado_(qint64 id) { return db().Query("SELECT ESTADO FROM CXPG WHERE IDCOMANDA = ?", id).Texto("ESTADO"); }
    // Counts payment movements of all suppliers together: zero means nobody was paid. There is one
    // movement per entry settled, so an invoice with two entries adds two.
    long long Pagos() { return db().Query("SELECT COUNT(*) AS N FROM ComanCyG WHERE CONCEPTO = 'Pago Proveedores'").Entero("N"); }

    // The dialog shown, so that its activation loads the lists as the station's does.
    static void Abrir(DialogCxPProveedores& d) {
        d.show();
        QApplication::processEvents();  // the activation reloads the lists once
        // The explicit load means the tests don't depend on the activation event having arrived.
        d.CargarProveedores();
    }
    // Gives each row as "name=amount" from columns 1 and 2. Column 0 holds the id, which is what a
    // supplier is chosen by.
    static QStringList Proveedores(DialogCxPProveedores& d) {
        auto* t = d.findChild<QTableWidget*>("CuentasProveedores");
        QStringList l;
        for (int f = 0; f < t->rowCount(); ++f) l << t->item(f, 1)->text() + "=" + t->item(f, 2)->text();
        return l;
    }
    static void ElegirProveedor(DialogCxPProveedores& d, int id) {
        auto* t = d.findChild<QTableWidget*>("CuentasProveedores");
        for (int f = 0; f < t->rowCount(); ++f)
            if (t->item(f, 0)->text().toInt() == id) {
                // Setting the current cell does not count as a click, so the handler is called by
                // hand once the row is in place.
                t->setCurrentCell(f, 1);
                d.CuentasProveedores_Click();
                return;
            }
        // This failure doesn't stop the test: it carries on with no new choice made, so later
        // expectations may fail as a consequence.
        ADD_FAILURE() << "supplier not listed " << id;
    }
    static FlexGridReport* Facturas(DialogCxPProveedores& d) { return d.findChild<FlexGridReport*>("TablaFacturas"); }
    static FlexGridReport* Detalle(DialogCxPProveedores& d) { return d.findChild<FlexGridReport*>("TablaDetalleFactura"); }
    static void ElegirFactura(DialogCxPProveedores& d, const QString& factura) {
        // Row 0 holds the headings, so the search starts at 1. The first match wins when an
        // invoice has several entries.
        for (int f = 1; f < Facturas(d)->rows(); ++f)
            if (Facturas(d)->TextMatrix(f, 0) == factura) {
                // The row must be current before the handler runs, since the handler is given no
                // row of its own.
                Facturas(d)->row(f);
                d.TablaFacturas_ClickFila();
                return;
            }
        ADD_FAILURE() << "invoice not listed " << factura.toStdString();
    }
    static QStringList Columna(FlexGridReport* g, int col) {
        QStringList l;
        for (int f = 1; f < g->rows(); ++f) l << g->TextMatrix(f, col);
        return l;
    }
    // Opens the payment panel, picks the means of payment and confirms, in that order. The
    // handlers are called directly, so an exception reaches the test; tests that need the error
    // boundary click the button instead.
    static void Pagar(DialogCxPProveedores& d, int opcion) {
        d.cmdPagar_Click();
        d.MatOp1_Click(opcion);
        d.Command6_Click();
    }
    QString Impreso() { return captura->Texto(); }

    std::shared_ptr<RegistroCaptura> captura;
    int lacteos = 0, carnes = 0;
};

TEST_F(CxPProveedoresTest, ListsSuppliersWithPendingInvoicedEntriesAndTheirEntries) {
    // Only F-1 and F-2 count towards the listed amount: -30000 - 20000 = -50000. Counting the
    // un-numbered entry would give -55.000, and the settled one would take it further to -59.000.
    Entrada(lacteos, "F-1", -30000);
    Entrada(lacteos, "F-2", -20000);
    Entrada(lacteos, "", -5000);                     // no number: listed with the supplier's entries only
    Entrada(lacteos, "F-0", -9000, "Cancelado");     // settled
    Entrada(carnes, "", -7000);                      // only un-numbered entries: not listed
    DialogCxPProveedores d;
    Abrir(d);
    const QStringList lista = Proveedores(d);
    ASSERT_EQ(lista.size(), 1) << lista.join(';').toStdString();
    // The net pending of the numbered entries alone.
    EXPECT_TRUE(lista[0].endsWith("-50.000")) << lista[0].toStdString();
    ElegirProveedor(d, lacteos);
    // The un-numbered entry appears here although it is left out of the supplier's total; the
    // settled F-0 does not appear.
    EXPECT_EQ(Columna(Facturas(d), 0), (QStringList{"F-1", "F-2", ""}));
    // The note names the supplier, never its id.
    EXPECT_EQ(d.findChild<QLabel*>("LabelNota")->text(), QStringLiteral("Proveedor LACTEOS DEL VALLE"));
}

TEST_F(CxPProveedoresTest, TheLinesOfAnInvoiceAreThoseOfItsSupplierWithTheTotal) {
    Entrada(lacteos, "001", -45000);
    // The lines of one invoice are spread over two tables, and the detail must join both: -30000
    // from CONGEN and -15000 from ComanCyG make the -45000 of the entry.
    LineaCredito("CONGEN", lacteos, "001", "Leche entera", -30000, 12);
    LineaCredito("ComanCyG", lacteos, "001", "Queso campesino", -15000, 2);
    LineaCredito("ComanCyG", carnes, "001", "Lomo de res", -80000, 5);  // another supplier's "001"
    DialogCxPProveedores d;
    Abrir(d);
    ElegirProveedor(d, lacteos);
    ElegirFactura(d, "001");
    // An empty row separates the lines from the total, so the total sits two rows below the last
    // product.
    EXPECT_EQ(Columna(Detalle(d), 2), (QStringList{"Leche entera", "Queso campesino", "", "TOTAL CUENTA"}));
    // Only the first two rows are compared because the spacer and the total are not products.
    EXPECT_EQ(Columna(Detalle(d), 1).mid(0, 2), (QStringList{"12", "2"}));
    // The total in the lines' own form: whole pesos, no currency sign.
    EXPECT_EQ(Columna(Detalle(d), 3), (QStringList{"-30.000", "-15.000", "", "-45.000"}));

    // Printing copies quantity, product and amount under the title with the supplier's id.
    d.cmdImprimir_Click();
    ASSERT_FALSE(Impreso().isEmpty());
    EXPECT_TRUE(Impreso().contains(QStringLiteral("Factura de compra %1").arg(lacteos)));
    EXPECT_TRUE(Impreso().contains("Queso campesino"));
    EXPECT_TRUE(Impreso().contains("TOTAL CUENTA"));
}

// The invoice's lines and its total read in one money form, whole pesos or with cents as the
// invoicing is set.
TEST_F(CxPProveedoresTest, TheTotalOfAnInvoiceTakesTheFormOfItsLines) {
    Entrada(lacteos, "001", -2000);
    LineaCredito("ComanCyG", lacteos, "001", "Leche entera", -2000, 1);
    struct Caso {
        bool decimales;
        QStringList valores;
    };
    for (const Caso& k : {Caso{false, {"-2.000", "", "-2.000"}}, Caso{true, {"-2.000,00", "", "-2.000,00"}}}) {
        // Set before the dialog is built, so that each pass loads its lines and its total under
        // the setting being tried.
        SegundaConfiguracion().FacturacionDecimales = k.decimales;
        DialogCxPProveedores d;
        Abrir(d);
        ElegirProveedor(d, lacteos);
        ElegirFactura(d, "001");
        EXPECT_EQ(Columna(Detalle(d), 3), k.valores) << "decimals " << k.decimales;
    }
    // The setting is shared and outlives this test, so it is put back for the tests that follow.
    SegundaConfiguracion().FacturacionDecimales = false;
}

TEST_F(CxPProveedoresTest, PayingAnInvoiceSettlesEachEntryOnceWithItsMovementAndOneVoucher) {
    // The first two entries form the invoice to be paid. The other two are controls: one shares
    // only the number, the other only the supplier.
    const qint64 a = Entrada(lacteos, "001", -30000);
    const qint64 b = Entrada(lacteos, "001", -12000);
    const qint64 otra = Entrada(carnes, "001", -80000);  // same number and document, another supplier
    const qint64 resto = Entrada(lacteos, "002", -5000);
    // Seeding may already have queued rows, so the outbox is measured as a difference from this
    // point.
    const long long salida = Filas("COMUNICACIONES");
    DialogCxPProveedores d;
    Abrir(d);
    ElegirProveedor(d, lacteos);
    ElegirFactura(d, "001");
    // Option 1 is the one stored as "Cheque", as the rows read below show.
    Pagar(d, 1);
    EXPECT_EQ(Estado_(a), "Cancelado");
    EXPECT_EQ(Estado_(b), "Cancelado");
    EXPECT_EQ(Estado_(otra), "Pendiente");
    EXPECT_EQ(Estado_(resto), "Pendiente");
    auto rs = db().Query("SELECT ESPECIE, SUPERVISOR, FECHAPAGO FROM CXPG WHERE IDCOMANDA = ?", a);
    EXPECT_EQ(rs.Texto("ESPECIE"), "Cheque");
    EXPECT_EQ(rs.Texto("SUPERVISOR"), "Marta");
    // The payment date is a day later than the entry's FECHA of 4 March, so a date copied from the
    // entry would be noticed.
    EXPECT_EQ(rs.Fecha("FECHAPAGO"), QDate(2024, 3, 5));
    QStringList movimientos;
    // Ordering by IDCOMANDA makes the comparison below exact. VALOR passes through a double to
    // drop any decimal form of the column; the default format keeps six significant digits, so
    // -30000 prints whole but 1000000 would become "1e+06".
    for (auto m = db().Query("SELECT IDMESA, CANTIDAD, VALOR, MESERO, ESPECIE, ESTADO, IDFACTURA FROM ComanCyG "
                             "WHERE CONCEPTO = 'Pago Proveedores' ORDER BY IDCOMANDA");
         !m.Eof(); m.MoveNext())
        movimientos << QStringList{m.Texto("IDMESA"), m.Texto("CANTIDAD"), QString::number(m.Campo("VALOR").toDouble()),
                                   m.Texto("MESERO"), m.Texto("ESPECIE"), m.Texto("ESTADO"), m.Texto("IDFACTURA")}
                           .join('|');
    const QString nombre = DAO_Terceros().getTercero(lacteos).Nombre;
    EXPECT_EQ(movimientos, (QStringList{"88|1|-30000|" + nombre + "|Cheque|Cancelado|001",
                                        "88|1|-12000|" + nombre + "|Cheque|Cancelado|001"}));
    // Two entries and two movements reach the outbox.
    EXPECT_EQ(Filas("COMUNICACIONES") - salida, 4);
    // One voucher, for what was paid: both entries, without the sign.
    ASSERT_EQ(captura->trabajos.size(), 1);
    EXPECT_TRUE(Impreso().contains("PAGO FACTURA # 001")) << Impreso().toStdString();
    // 30000 + 12000 = 42000, a single sum for both entries. Either thousands separator is
    // accepted.
    EXPECT_TRUE(Impreso().contains("42.000") || Impreso().contains("42,000")) << Impreso().toStdString();
    // After the payment the supplier's remaining entry is still owed; the lists were reloaded.
    EXPECT_EQ(Facturas(d)->rows() <= 2, true);
    // isHidden looks at the button's own state, so hiding only a panel around it would not satisfy
    // this.
    EXPECT_TRUE(d.findChild<QPushButton*>("Command6")->isHidden());
}

TEST_F(CxPProveedoresTest, AStaleListPaysNothingTheSecondTime) {
    Entrada(lacteos, "001", -30000);
    // Both dialogs load and choose the invoice before either pays, so the second still lists an
    // entry that the first has settled.
    DialogCxPProveedores uno, dos;
    for (auto* d : {&uno, &dos}) {
        Abrir(*d);
        ElegirProveedor(*d, lacteos);
        ElegirFactura(*d, "001");
    }
    Pagar(uno, 0);
    EXPECT_EQ(Pagos(), 1);
    // The voucher and messages of the first payment are cleared, so whatever is found afterwards
    // belongs to the second attempt.
    captura->trabajos.clear();
    respondedor().registros.clear();
    Pagar(dos, 0);
    EXPECT_EQ(Pagos(), 1);
    EXPECT_TRUE(captura->trabajos.empty());  // no voucher for nothing paid
    ASSERT_EQ(respondedor().registros.size(), 1u);
    EXPECT_EQ(respondedor().registros[0].texto, "Esta cuenta ya no esta pendiente");
}

TEST_F(CxPProveedoresTest, NothingIsPaidWithoutAChosenInvoiceOrWithoutTheRight) {
    // An empty invoice number is also what "nothing chosen" looks like, which is why this entry is
    // seeded.
    Entrada(lacteos, "", -30000);
    Entrada(lacteos, "001", -1000);
    Entrada(carnes, "001", -2000);
    DialogCxPProveedores d;
    Abrir(d);
    ElegirProveedor(d, lacteos);
    Pagar(d, 0);  // no invoice chosen: the un-numbered entry is not paid by accident
    EXPECT_EQ(Pagos(), 0);
    // Choosing another supplier forgets the invoice chosen for the first.
    ElegirProveedor(d, lacteos);
    ElegirFactura(d, "001");
    // Both suppliers have a "001", so a number kept from the first choice would find an entry of
    // the second and pay it.
    ElegirProveedor(d, carnes);
    Pagar(d, 0);
    EXPECT_EQ(Pagos(), 0);
    // The right is asked at the payment.
    ElegirProveedor(d, carnes);
    ElegirFactura(d, "001");
    // The right is withdrawn after the invoice is chosen, so only a check made at the payment can
    // refuse it.
    SesionConDerechos({});
    Pagar(d, 0);
    EXPECT_EQ(Pagos(), 0);
    // With the right restored the same steps do pay, which shows that the refusal above came from
    // the right and not from the choice.
    SesionConDerechos({"Consultar Cuentas por Pagar Proveedores"});
    ElegirProveedor(d, carnes);
    ElegirFactura(d, "001");
    Pagar(d, 0);
    EXPECT_EQ(Pagos(), 1);
}

// A confirmation with nothing to pay says what to choose, stores nothing and leaves the lists
// as they were to choose from (the payment panel too).
TEST_F(CxPProveedoresTest, AConfirmationWithNothingChosenSaysWhyAndKeepsTheLists) {
    Entrada(lacteos, "001", -1000);
    Entrada(lacteos, "002", -3000);
    struct Caso {
        const char* nombre;
        bool proveedor;
        QString aviso;
    };
    const std::vector<Caso> casos = {
        {"sin proveedor", false, "Seleccione el proveedor y la factura que desea pagar"},
        {"sin factura", true, "Seleccione la factura que desea pagar"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        respondedor().registros.clear();
        DialogCxPProveedores d;
        Abrir(d);
        if (c.proveedor) ElegirProveedor(d, lacteos);
        // Taken just before the attempt, to compare with the lists after it.
        const QStringList proveedores = Proveedores(d), facturas = Columna(Facturas(d), 0);
        d.cmdPagar_Click();
        d.MatOp1_Click(1);
        // Pressed as the station does, through the error boundary.
        d.findChild<QPushButton*>("Command6")->click();
        // Comparing the whole list of messages also proves that exactly one was shown.
        EXPECT_EQ(respondedor().Textos(), QStringList{c.aviso});
        EXPECT_EQ(Pagos(), 0);
        EXPECT_EQ(Proveedores(d), proveedores);
        EXPECT_EQ(Columna(Facturas(d), 0), facturas);
        if (c.proveedor) {
            EXPECT_EQ(facturas, QStringList({"001", "002"}));
        }
        // The confirm button stays, so the user can choose an invoice and confirm again without
        // reopening the panel.
        EXPECT_FALSE(d.findChild<QPushButton*>("Command6")->isHidden());
        EXPECT_TRUE(captura->trabajos.empty());
    }
}

TEST_F(CxPProveedoresTest, AFailedMovementLeavesEveryEntryPending) {
    const qint64 a = Entrada(lacteos, "001", -30000);
    const qint64 b = Entrada(lacteos, "001", -12000);
    const long long salida = Filas("COMUNICACIONES");
    // Only the movement of the second entry is refused. The -30000 one is acceptable by itself, so
    // finding its entry still pending and no movement stored shows that the two are kept or
    // dropped together.
    RechazarEscrituras("ComanCyG", "INSERT", "NEW.VALOR = -12000");
    DialogCxPProveedores d;
    Abrir(d);
    ElegirProveedor(d, lacteos);
    ElegirFactura(d, "001");
    d.cmdPagar_Click();
    // Pressed as the station does: the error boundary shows the failure and nothing is kept.
    d.findChild<QPushButton*>("Command6")->click();
    EXPECT_EQ(respondedor().registros.size(), 1u);
    EXPECT_EQ(Estado_(a), "Pendiente");
    EXPECT_EQ(Estado_(b), "Pendiente");
    EXPECT_EQ(Pagos(), 0);
    // The outbox is part of the same all-or-nothing step: no notice may leave for a payment that
    // was not kept.
    EXPECT_EQ(Filas("COMUNICACIONES"), salida);
    EXPECT_TRUE(captura->trabajos.empty());
}

class CapturaCxPProveedores : public CxPProveedoresTest, public ::testing::WithParamInterface<QSize> {};

TEST_P(CapturaCxPProveedores, PaymentPanelShown) {
    // Six entries, F-0 at -1000 to F-5 at -6000, give the invoice grid several rows to lay out.
    for (int i = 0; i < 6; ++i) Entrada(lacteos, QStringLiteral("F-%1").arg(i), -1000 * (i + 1));
    LineaCredito("ComanCyG", lacteos, "F-1", "Leche entera", -2000, 12);
    DialogCxPProveedores d;
    // Sized before it is shown, so the layout under test is the one for that screen.
    d.resize(GetParam());
    Abrir(d);
    ElegirProveedor(d, lacteos);
    ElegirFactura(d, "F-1");
    d.cmdPagar_Click();
    EXPECT_EQ(Columna(Facturas(d), 0).size(), 6);
    // The problems are compared as text with an empty string, so a failure prints them one to a
    // line.
    EXPECT_EQ(ProblemasTactiles(&d, {d.findChild<QTableWidget*>("CuentasProveedores"), Facturas(d), Detalle(d)}).join(u'\n').toStdString(),
              "");
    // The size goes into the name, for instance cxp-proveedores-1024x768.png, so that the two runs
    // don't overwrite each other's image.
    EXPECT_TRUE(GuardarCaptura(&d, QString("cxp-proveedores-%1x%2.png").arg(GetParam().width()).arg(GetParam().height())));
}

INSTANTIATE_TEST_SUITE_P(Pantallas, CapturaCxPProveedores, ::testing::Values(QSize(1024, 768), QSize(1366, 768)), NombreTamano);

} // namespace
