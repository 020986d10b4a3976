// The customer and supplier list screens: the list of the role, the entry panel, its rules, the
// roles kept on save, deletion from the list and from the panel.
#include "PruebaDialogosClientes.h"
#include "fixtures/NombreTamano.h"
#include "../session/SesionPrueba.h"

#include "controls/ControlPanelXP.h"
#include "parties/pantallas/FrmInfoTerceros.h"
#include "reportgrid/FlexGridReport.h"
#include "session/DerechosPantalla.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

// Drives the customer and supplier screens and checks three things after each action: the messages
// the responder recorded, the entry held by the panel, and the rows stored in the database. Third
// parties are registered before a screen is built, because its list is filled on construction, and
// answers to questions are queued before the click that asks them. The open session decides what
// may be saved, so a test changes rights by opening another session. Messages pile up during a
// test, so a test with several steps clears them before checking a later one.
const QVariant kSi = static_cast<int>(RespuestaMensaje::Si);
const QVariant kNo = static_cast<int>(RespuestaMensaje::No);

// The helpers are static where they only need the screen, and take a QWidget so that the customer
// and supplier screens share them.
class InfoTercerosTest : public PruebaDialogosClientes {
protected:
    void SetUp() override {
        PruebaDialogosClientes::SetUp();
        // Replaces the user of the whole process, not of one screen. The customer screen refuses
        // to save when only the second of these rights is held.
        SesionConDerechos({"Registrar Terceros", "Registrar Proveedores"}, 9, "Marta");
    }
    void TearDown() override {
        // The session goes before the base fixture is torn down, the reverse of SetUp, so that no
        // user is left logged in for the next test.
        CerrarUsuarioSesion();
        PruebaDialogosClientes::TearDown();
    }
    static FlexGridReport* Grilla(QWidget& s) { return s.findChild<FlexGridReport*>("FlexGridReport"); }
    static QStringList Nombres(QWidget& s) {
        QStringList l;
        // Row 0 holds the headings, so a list with no third parties gives an empty result.
        for (int f = 1; f < Grilla(s)->rows(); ++f) l << Grilla(s)->TextMatrix(f, QStringLiteral("NOMBRE"));
        return l;
    }
    // The grid row of a name, or -1.
    static int Fila(QWidget& s, const QString& nombre) {
        // The comparison is exact, letter case included. Callers therefore pass the name as read
        // back from the register, not as they first typed it.
        for (int f = 1; f < Grilla(s)->rows(); ++f)
            if (Grilla(s)->TextMatrix(f, QStringLiteral("NOMBRE")) == nombre) return f;
        return -1;
    }
    // A click on a column of the row of that name, as the grid reports it (grid column = data column + 1).
    static void Pulsar(QWidget& s, const QString& nombre, const QString& columna) {
        const int fila = Fila(s, nombre);
        // A fatal assertion in a helper leaves only the helper: the test goes on without the
        // click. Requiring more than 0 refuses both the -1 of a missing name and the heading row.
        ASSERT_GT(fila, 0) << nombre.toStdString();
        QString c = columna;
        Grilla(s)->PulsarCelda(fila, Grilla(s)->IndiceColumna(c));
    }
    static void Escribir(QWidget& s, const char* caja, const QString& texto) {
        // The name box is a TextSearch whose text is set through its inner TextBuscar; the other
        // boxes are looked up as QLineEdit. A combo box passed here would not be found, and the
        // null result would be dereferenced.
        if (QString::fromLatin1(caja) == QStringLiteral("TextNombre"))
            s.findChild<TextSearch*>("TextNombre")->TextBuscar->setText(texto);
        else
            s.findChild<QLineEdit*>(caja)->setText(texto);
    }
    static QString Texto(QWidget& s, const char* caja) {
        if (QString::fromLatin1(caja) == QStringLiteral("TextNombre")) return s.findChild<TextSearch*>("TextNombre")->Text();
        return s.findChild<QLineEdit*>(caja)->text();
    }
    QStringList Mensajes() {
        QStringList l;
        for (const auto& r : respondedor().registros) l << r.texto;
        return l;
    }
    bool Rol(int id, const char* columna) {
        // A column name cannot be a bound parameter, so it is spliced into the text and must be a
        // literal of the test. The id is bound.
        return db().Query(QStringLiteral("SELECT %1 FROM TERCEROS WHERE IDTERCERO = ?").arg(QString::fromLatin1(columna)), id)
            .Campo(QString::fromLatin1(columna))
            .toBool();
    }
    long long Pendiente(int id, int valor) {
        // Writes the row directly, without the checks of the account screens, and leaves it
        // 'Pendiente', the state the deletion test depends on. The sign of the value is stored as
        // given.
        return db()
            .Query("INSERT INTO CXPG (IDEMPLEADO, NOMBRE, VALOR, FECHA, ESTADO, CONCEPTO, IDFACTURA) "
                   "VALUES (?, 'x', ?, ?, 'Pendiente', 'Compras y Gastos', 'F-1') RETURNING IDCOMANDA",
                   id, valor, QDate(2024, 3, 5))
            .Entero("IDCOMANDA");
    }
};

TEST_F(InfoTercerosTest, EachScreenListsItsRole) {
    Tercero("100", "Ana Maria Ruiz", "300");
    Tercero("101", "Luis Carlos Diaz", "301");
    // The last argument registers a supplier; without it the third party appears on the customer
    // list.
    Tercero("200", "Lacteos del Valle SA", "310", true);
    FrmInfoClientes clientes;
    FrmInfoProveedores proveedores;
    // Compared without regard to case, so the check is about who is listed and not about how the
    // register writes names.
    EXPECT_TRUE(Nombres(clientes).contains("ANA MARIA RUIZ", Qt::CaseInsensitive));
    EXPECT_FALSE(Nombres(clientes).join(",").contains("Lacteos", Qt::CaseInsensitive));
    EXPECT_TRUE(Nombres(proveedores).join(",").contains("Lacteos", Qt::CaseInsensitive));
    EXPECT_FALSE(Nombres(proveedores).join(",").contains("Ana Maria", Qt::CaseInsensitive));
    EXPECT_EQ(Grilla(clientes)->NombreArchivo, "Relacion de informacion de los clientes");
    EXPECT_EQ(Grilla(clientes)->FixedCols(), 4);
    EXPECT_EQ(clientes.windowTitle(), "Informacion de Clientes");
    EXPECT_EQ(proveedores.windowTitle(), "Informacion Proveedores");
}

struct CasoNombre {
    const char* nombre;
    const char* documento;
    const char* mensaje;  // "" when saved
};

class ReglasCliente : public InfoTercerosTest, public ::testing::WithParamInterface<CasoNombre> {};

// Each refused case breaks one rule only: the short names carry a document and the entry without a
// document has a long enough name. The single message therefore tells which rule refused it.
TEST_P(ReglasCliente, NameOfThreePiecesAndADocument) {
    FrmInfoClientes s;
    s.BntNuevo_Click();
    Escribir(s, "TextNombre", GetParam().nombre);
    Escribir(s, "TextDocumento", GetParam().documento);
    s.ButtonGrabar_Click();
    const QString mensaje = QString::fromUtf8(GetParam().mensaje);
    // The empty message selects the branch for a saved entry. The register starts empty here, so a
    // count of 1 proves the save and 0 proves the refusal.
    if (mensaje.isEmpty()) {
        EXPECT_EQ(Terceros(), 1);
        EXPECT_EQ(Mensajes(), QStringList{"Registro de informacion correcta"});
    } else {
        EXPECT_EQ(Terceros(), 0);
        EXPECT_EQ(Mensajes(), QStringList{mensaje});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ReglasCliente,
    ::testing::Values(CasoNombre{"Ana Ruiz", "1", "El nombre debe tener minimo 3 palabras"},
                      CasoNombre{"  Ana Ruiz  ", "1", "El nombre debe tener minimo 3 palabras"},  // outer blanks do not count
                      CasoNombre{"Ana  Ruiz", "1", ""},                                          // two blanks make an empty word, which counts
                      CasoNombre{"Ana Maria Ruiz", "1", ""},
                      CasoNombre{"Ana Maria Ruiz", "", "El valor del documento no puede ser nulo"},
                      CasoNombre{"Ana Maria Ruiz", "  ", ""}));  // blanks pass the document rule

TEST_F(InfoTercerosTest, ASecondSaveUpdatesTheSameCustomerAndKeepsItsOtherRoles) {
    const int proveedor = Tercero("900", "Carnes La Res SAS", "320", true);
    FrmInfoClientes s;
    s.BntNuevo_Click();
    Escribir(s, "TextNombre", "Pedro Pablo Gomez");
    Escribir(s, "TextDocumento", "555");
    s.ButtonGrabar_Click();
    // After the first save the panel holds the id just given to the customer. That id is what
    // turns the next save into a modification instead of a second registration.
    const int id = s.Registro().IdTercero;
    ASSERT_GT(id, 0);
    EXPECT_TRUE(Rol(id, "CLIENTE"));
    Escribir(s, "TextMail", "pedro@correo.co");
    s.ButtonGrabar_Click();
    EXPECT_EQ(s.Registro().IdTercero, id);
    EXPECT_EQ(Campo(id, "MAIL"), "pedro@correo.co");
    EXPECT_EQ(Mensajes().last(), "Modificacion de informacion correcta");

    // A supplier saved on the customer screen becomes a customer and stays a supplier.
    s.FlexGridReport_ClickFila();  // no row clicked: nothing happens
    EXPECT_EQ(s.Registro().IdTercero, id);
    RegTercero t = DAO_Terceros().getTercero(proveedor);
    // The record was read complete from the register, so it still carries the supplier flag when
    // the customer flag is added and both are written.
    t.Cliente = true;
    DAO_Terceros().setTipoTercero(t);
    // A new screen is needed because the first one filled its list before this supplier was a
    // customer.
    FrmInfoClientes lista;
    Pulsar(lista, t.Nombre, "NOMBRE");
    EXPECT_EQ(lista.Registro().IdTercero, proveedor);
    // The panel shows loaded texts with three blanks added at the end. Saving without touching
    // them must not let the blanks reach the stored document, which is checked below.
    EXPECT_EQ(Texto(lista, "TextNombre"), t.Nombre + "   ");
    EXPECT_EQ(Texto(lista, "TextDocumento"), "900   ");
    lista.ButtonGrabar_Click();
    EXPECT_TRUE(Rol(proveedor, "CLIENTE"));
    EXPECT_TRUE(Rol(proveedor, "PROVEEDOR"));
    EXPECT_EQ(Campo(proveedor, "IDDOCUMENTO"), "900");  // the register trims on update
}

TEST_F(InfoTercerosTest, DeletingFromTheListAsksAndRefusesAThirdPartyWithPendingEntries) {
    const int libre = Tercero("100", "Ana Maria Ruiz", "300");
    const int deudor = Tercero("101", "Luis Carlos Diaz", "301");
    Pendiente(deudor, -5000);
    // Read before the deletion, since afterwards there is no row left to take the name from.
    const QString nombreLibre = Campo(libre, "NOMBRE");
    FrmInfoClientes s;
    // Answering No leaves one message, the question itself; answering Yes adds a second one with
    // the outcome.
    respondedor().respuestas = {kNo};
    Pulsar(s, Campo(libre, "NOMBRE"), "E");
    EXPECT_EQ(Mensajes(), QStringList{"Desea Eliminar el tercero"});
    EXPECT_EQ(Terceros(), 2);

    respondedor().registros.clear();
    respondedor().respuestas = {kSi};
    Pulsar(s, nombreLibre, "E");
    EXPECT_EQ(Mensajes(), (QStringList{"Desea Eliminar el tercero", "Registro Eliminado"}));
    EXPECT_EQ(Terceros(), 1);
    EXPECT_EQ(Fila(s, nombreLibre), -1);
    EXPECT_EQ(s.Registro().IdTercero, 0);  // the panel was not touched

    // A third party that still owes is not deleted, and the screen says so.
    respondedor().registros.clear();
    respondedor().respuestas = {kSi};
    Pulsar(s, Campo(deudor, "NOMBRE"), "E");
    // Stops the test before the second message is read by index. Its exact wording is left open
    // here; it only has to differ from the success text.
    ASSERT_EQ(Mensajes().size(), 2);
    EXPECT_NE(Mensajes()[1], "Registro Eliminado");
    EXPECT_EQ(Terceros(), 1);
}

// A customer named on an archived invoice stays, so reprints keep their buyer; the screen says
// where it is named.
TEST_F(InfoTercerosTest, DeletingACustomerOfAnArchivedInvoiceIsRefusedSayingWhy) {
    const int cliente = Tercero("100", "Ana Maria Ruiz", "300");
    // The invoice refers to the buyer by his id written as text. No pending entry is added, so the
    // archived invoice is the only thing that can stop the deletion.
    db().Ejecutar("INSERT INTO CONGEN (IDFACTURA, CONCEPTO, TERCERO) VALUES ('12', 'Ventas', ?)", QString::number(cliente));
    FrmInfoClientes s;
    respondedor().respuestas = {kSi};
    Pulsar(s, Campo(cliente, "NOMBRE"), "E");
    ASSERT_EQ(Mensajes().size(), 2);
    EXPECT_EQ(Mensajes()[1], "El tercero no se puede eliminar: figura en facturas archivadas.");
    EXPECT_EQ(Terceros(), 1);
}

TEST_F(InfoTercerosTest, ThePanelDeleteWithNothingLoadedDeletesNothingAndSaysSo) {
    Tercero("100", "Ana Maria Ruiz", "300");
    FrmInfoClientes s;
    respondedor().respuestas = {kSi};
    // The question is asked even though the panel holds id 0, and the refusal comes after the Yes,
    // which makes two messages.
    s.CommandEliminar_Click();
    EXPECT_EQ(Terceros(), 1);
    ASSERT_EQ(Mensajes().size(), 2);
    EXPECT_NE(Mensajes()[1], "Registro Eliminado");
    // The screen is never shown, so isVisible would be false for any child; isVisibleTo tells
    // whether the panel would show along with its window.
    EXPECT_TRUE(s.findChild<ControlPanelXP*>("ControlPanelXP")->isVisibleTo(&s));
}

TEST_F(InfoTercerosTest, ARowDeletedElsewhereEmptiesTheEntryInsteadOfMixingTwoThirdParties) {
    const int a = Tercero("100", "Ana Maria Ruiz", "300");
    const int b = Tercero("101", "Luis Carlos Diaz", "301");
    FrmInfoClientes s;
    const QString nombreB = Campo(b, "NOMBRE");
    // Loads the first third party so that the panel has something to mix up with the one deleted
    // next.
    Pulsar(s, Campo(a, "NOMBRE"), "NOMBRE");
    EXPECT_EQ(s.Registro().IdTercero, a);
    // Deleted behind the screen's back: its grid still has the row, and pressing it is what makes
    // the screen find out and read the list again.
    ASSERT_TRUE(DAO_Terceros().Eliminar(b));
    Pulsar(s, nombreB, "DOCUMENTO");
    EXPECT_EQ(s.Registro().IdTercero, 0);
    EXPECT_EQ(Texto(s, "TextNombre"), "");
    EXPECT_EQ(Mensajes(), QStringList{"El tercero ya no existe en el registro"});
    EXPECT_EQ(Fila(s, nombreB), -1);
}

TEST_F(InfoTercerosTest, SavingNeedsTheRightAtTheMomentOfSaving) {
    FrmInfoClientes s;
    s.BntNuevo_Click();
    Escribir(s, "TextNombre", "Pedro Pablo Gomez");
    Escribir(s, "TextDocumento", "555");
    // The rights change with the panel already filled, which proves that they are looked up on
    // saving and not when the screen opens.
    SesionConDerechos({"Registrar Proveedores"});
    s.ButtonGrabar_Click();
    EXPECT_EQ(Terceros(), 0);
    EXPECT_EQ(Mensajes(), QStringList{DerechosPantalla::TextoSinDerecho()});
    // Either right of the pair is enough.
    respondedor().registros.clear();
    SesionConDerechos({"Modificar Terceros"});
    // Nothing is typed again: the refused save must have left the entry in the panel for this one
    // to succeed.
    s.ButtonGrabar_Click();
    EXPECT_EQ(Terceros(), 1);
}

TEST_F(InfoTercerosTest, CreeRateIsStoredAsAFraction) {
    struct Caso {
        const char* texto;
        double fraccion;
    };
    // The text is a percentage with a decimal comma, so "1,5" becomes 1.5 / 100 = 0.015. Text that
    // is no number, or none at all, gives 0 and no error.
    for (const Caso& c : {Caso{"0,3", 0.003}, Caso{"0,6", 0.006}, Caso{"1,5", 0.015}, Caso{"abc", 0}, Caso{"", 0}}) {
        SCOPED_TRACE(c.texto);
        EXPECT_DOUBLE_EQ(FrmInfoTerceros::LeerCree(c.texto), c.fraccion);
    }
    // The way back multiplies by 100 and drops needless decimals: 0.015 gives "1,5" and 0 gives
    // "0", not "0,0".
    EXPECT_EQ(FrmInfoTerceros::TextoCree(0.015), "1,5");
    EXPECT_EQ(FrmInfoTerceros::TextoCree(0.006), "0,6");
    EXPECT_EQ(FrmInfoTerceros::TextoCree(0), "0");
}

TEST_F(InfoTercerosTest, ASupplierIsSavedWithItsTaxDataAndThePanelStartsANewOne) {
    FrmInfoProveedores s;
    s.BntNuevo_Click();
    EXPECT_EQ(s.findChild<QComboBox*>("cmbCREE")->currentText(), "0");
    Escribir(s, "TextNombre", "Lacteos");  // one word is enough for a supplier
    Escribir(s, "TextDocumento", "800123");
    s.findChild<QLineEdit*>("TextCiudad")->setText("Medellin");
    // The edit text is set instead of choosing an item, as a user does when typing into the box.
    s.findChild<QComboBox*>("ComboRegimen")->setEditText("Comun");
    s.findChild<QComboBox*>("ComboPersona")->setEditText("Juridica");
    s.findChild<QCheckBox*>("CheckAutorretenedor")->setChecked(true);
    s.findChild<QComboBox*>("cmbCREE")->setEditText("0,6");
    s.ButtonGrabar_Click();
    EXPECT_EQ(Mensajes(), QStringList{"Registro de informacion correcta"});
    ASSERT_EQ(Terceros(), 1);
    // The highest id is that of the new supplier, because the assertion above leaves only one row.
    const int id = db().Query("SELECT MAX(IDTERCERO) AS N FROM TERCEROS").Entero("N");
    const RegTercero t = DAO_Terceros().getTercero(id);
    EXPECT_TRUE(t.Proveedor);
    EXPECT_FALSE(t.Cliente);
    EXPECT_EQ(t.Ciudad, "Medellin");
    EXPECT_EQ(t.Regimen, "Comun");
    EXPECT_EQ(t.Persona, "Juridica");
    EXPECT_TRUE(t.Autorretenedor);
    // Sangre is the field that carries the rate: "0,6" is stored as 0.006. A tolerance is used
    // because the value has been through the database.
    EXPECT_NEAR(t.Sangre, 0.006, 1e-9);
    // The panel is emptied for the next supplier; the entry is a new one.
    EXPECT_EQ(s.Registro().IdTercero, 0);
    // The customer screen keeps the saved entry loaded, while this one is emptied. A second press
    // therefore meets the missing name below and cannot register the supplier twice.
    EXPECT_EQ(Texto(s, "TextNombre"), "");
    EXPECT_EQ(s.findChild<QComboBox*>("cmbCREE")->currentText(), "0");
    EXPECT_EQ(s.findChild<QComboBox*>("ComboRegimen")->currentText(), "Comun");

    respondedor().registros.clear();
    s.ButtonGrabar_Click();
    EXPECT_EQ(Mensajes(), QStringList{"Debe ingresar un nombre de proveedor"});
    EXPECT_EQ(Terceros(), 1);

    // Loading the supplier shows its rate as typed.
    Pulsar(s, t.Nombre, "NOMBRE");
    EXPECT_EQ(s.findChild<QComboBox*>("cmbCREE")->currentText(), "0,6");
    EXPECT_TRUE(s.findChild<QCheckBox*>("CheckAutorretenedor")->isChecked());
}

class CapturaInfoTerceros : public InfoTercerosTest, public ::testing::WithParamInterface<QSize> {};

TEST_P(CapturaInfoTerceros, BothScreensFit) {
    // Even numbers are suppliers and odd ones customers, so each of the two screens gets six rows.
    for (int i = 0; i < 12; ++i) Tercero(QString::number(100 + i), QStringLiteral("Cliente Numero %1").arg(i), "300", i % 2 == 0);
    const QSize tam = GetParam();
    for (int cual = 0; cual < 2; ++cual) {
        std::unique_ptr<FrmInfoTerceros> s;
        if (cual == 0) s = std::make_unique<FrmInfoClientes>();
        else s = std::make_unique<FrmInfoProveedores>();
        s->resize(tam);
        s->show();
        // The pending events must run first: the layout has not placed the panel until then, and
        // its geometry would mean nothing.
        QApplication::processEvents();
        auto* panel = s->findChild<ControlPanelXP*>("ControlPanelXP");
        EXPECT_LE(panel->geometry().bottom(), tam.height());
        EXPECT_GE(panel->x(), 0);
        // The panel's header button folds it with a mouse; by touch "Cerrar" and "Nuevo" do the same.
        EXPECT_EQ(ProblemasTactiles(s.get(), {Grilla(*s), panel->BotonPlegar}).join(u'\n').toStdString(), "");
        // The role and the size are both in the file name, so the four pictures do not overwrite
        // one another.
        EXPECT_TRUE(GuardarCaptura(s.get(), QStringLiteral("info-%1-%2x%3.png")
                                                .arg(cual == 0 ? "clientes" : "proveedores")
                                                .arg(tam.width())
                                                .arg(tam.height())));
    }
}

INSTANTIATE_TEST_SUITE_P(Pantallas, CapturaInfoTerceros, ::testing::Values(QSize(1024, 768), QSize(1366, 768)), NombreTamano);

} // namespace
