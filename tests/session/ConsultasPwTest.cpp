// Queries of the users table: photographs by document, the staff lists and codes, third
// parties with their documents, and the members that report their own database errors
// (never while a transaction is open).
#include "SesionPrueba.h"
#include "fixtures/Fixtures.h"

#include "app/Servicios.h"
#include "base/FuentesListas.h"
#include "base/ModuleMsg.h"
#include "base/ModuleUtilidades.h"
#include "base/utilidades.h"
#include "platform/ErrorBD.h"
#include "session/ClavePersonal.h"
#include "session/Dao_Pw.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>

#include <functional>

namespace {

// Seeds a few people beside the master and checks how the users table is searched, matched and
// sorted, and where its errors end up. Expected lists are built from those rows plus any that a
// test adds, so changing the seed changes many of them. One derived fixture prepares pictures and
// a program folder; another installs the loaders that fill combos and grids from the same table.
// Errors are real ones, provoked by renaming the table or refusing its updates, and the recorded
// messages show whether anything was told to the user.
QByteArray Jpeg(const QColor& color, QSize tamano) {
    QImage img(tamano, QImage::Format_RGB32);
    img.fill(color);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "JPG");
    return bytes;
}

// Reads from the current row to the end, so a caller that wants a second column of the same
// recordset has to call MoveFirst in between.
QStringList Columna(plataforma::Recordset rs, const QString& campo) {
    QStringList l;
    for (; !rs.Eof(); rs.MoveNext()) l << rs.Texto(campo);
    return l;
}

// The rows use ids 20 to 60 and employee numbers 102 to 106; the master has 101. They cover staff,
// a customer, a supplier and a "*" row, which the staff lists leave out.
class ConsultasPwTest : public PruebaConBase {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        // The seeded master stays; the rows below are the ones the cases look for.
        Agregar(20, 102, "ANA PEÑA", "7001", "CAJERO", "CAJERO");
        Agregar(30, 103, "LUIS_1", "7101", "MESERO", "MESERO");
        Agregar(40, 104, "CLARA", "8001", "CLIENTE", "");
        Agregar(50, 105, "DISTRIBUIDORA 100%", "900", "PROVEEDOR", "");
        Agregar(60, 106, "*", "", "MESERO", "MESERO");
    }
    void TearDown() override {
        // This list is global and is filled by ListaTercerosIII; left alone, it would carry over
        // into the next test.
        DocumentosTerceros().clear();
        PruebaConBase::TearDown();
    }
    // The number is a variant so that a row can be stored without one. An empty profile is stored
    // as NULL, while the other texts go in as given. The key is 1234 for each person added.
    void Agregar(int idtercero, QVariant numero, const QString& nombre, const QString& documento, const QString& acceso,
                 const QString& labor) {
        db().Ejecutar("INSERT INTO PW (idtercero, IdEmpleado, pw, Nombre, Documento, acceso, labor) VALUES (?, ?, ?, ?, ?, ?, ?)",
                      idtercero, numero, ClavePersonal::Cifrar("1234"), nombre, documento,
                      acceso.isEmpty() ? QVariant() : QVariant(acceso), labor);
    }
    // The users table cannot be read: every statement on it fails, on either engine.
    void SinTablaPw() { db().Ejecutar("ALTER TABLE PW RENAME TO PW_APARTE"); }
    const RespondedorGuion::Registro& UnicoMensaje() {
        EXPECT_EQ(respondedor().registros.size(), 1u);
        return respondedor().registros.at(0);
    }
    Dao_Pw dao;
};

// ---- photograph by document and name ----

// The default picture lives in the program folder, which the test points at a folder of its own.
class FotoDocumentoTest : public ConsultasPwTest {
protected:
    void SetUp() override {
        ConsultasPwTest::SetUp();
        // The working folder and the environment variable belong to the whole process, so their
        // values are kept here and put back in TearDown.
        carpetaAntes_ = QDir::currentPath();
        homeAntes_ = qgetenv("TESSMAR_HOME");
        const QString home = dir_.filePath("programa");
        ASSERT_TRUE(QDir().mkpath(home + "/imagenes/imgt0"));
        QFile f(home + "/imagenes/imgt0/1.jpg");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The two pictures differ in size, 3x5 for the default and 16x8 for Ana's, because JPEG
        // does not keep colours exactly while the size is reliable.
        f.write(Jpeg(Qt::blue, QSize(3, 5)));
        f.close();
        qputenv("TESSMAR_HOME", home.toUtf8());
        db().Ejecutar("UPDATE PW SET Imagen = ? WHERE idtercero = 20", Jpeg(Qt::red, QSize(16, 8)));
        // Luis gets bytes that cannot be decoded, and Clara gets none at all: two different ways
        // to end at the default picture.
        db().Ejecutar("UPDATE PW SET Imagen = ? WHERE idtercero = 30", QByteArray("no es una imagen"));
    }
    void TearDown() override {
        // A null value means that the variable was not set, which is not the same as set but
        // empty, so it is removed instead of being written back.
        if (homeAntes_.isNull()) qunsetenv("TESSMAR_HOME");
        else qputenv("TESSMAR_HOME", homeAntes_);
        QDir::setCurrent(carpetaAntes_);
        ConsultasPwTest::TearDown();
    }
    QString carpetaAntes_;
    QByteArray homeAntes_;
};

TEST_F(FotoDocumentoTest, ThePersonsPhotographOrTheDefaultPicture) {
    struct Caso { const char* documento; const char* nombre; QSize tamano; };
    const QSize propia(16, 8), predeterminada(3, 5);
    // Document and name must belong to the same person. The last row holds quotes, which have to
    // be compared as plain text.
    const Caso casos[] = {
        {"7001", "ANA PEÑA", propia},
        {"7001", "ana peña", propia},          // names ignore letter case
        {"7001", "LUIS_1", predeterminada},    // document and name of two people
        {"9999", "ANA PEÑA", predeterminada},  // nobody
        {"7101", "LUIS_1", predeterminada},    // stored bytes that are no picture
        {"8001", "CLARA", predeterminada},     // no photograph stored
        {"7001' OR '1'='1", "x", predeterminada},
    };
    for (const auto& c : casos) {
        // Starts at 1x1, a size no case expects, so a call that leaves the image untouched fails
        // the comparison.
        QImage imagen(1, 1, QImage::Format_RGB32);
        dao.getImagenDocumento(c.documento, c.nombre, imagen);
        EXPECT_EQ(imagen.size(), c.tamano) << c.documento << " " << c.nombre;
    }
    // Falling back to the default picture is normal and must not bring up a message.
    EXPECT_TRUE(respondedor().registros.empty());
}

TEST_F(FotoDocumentoTest, ADatabaseErrorGivesTheDefaultPictureButInsideATransactionReachesTheCaller) {
    SinTablaPw();
    QImage imagen;
    dao.getImagenDocumento("7001", "ANA PEÑA", imagen);
    // With no transaction open the error is swallowed and the picture falls back to the default.
    EXPECT_EQ(imagen.size(), QSize(3, 5));
    EXPECT_TRUE(respondedor().registros.empty());
    // Inside a unit of work the same error has to come out, because hiding it would let the caller
    // carry on with and commit a unit that has already failed.
    auto tx = db().Transaccion();
    EXPECT_THROW(dao.getImagenDocumento("7001", "ANA PEÑA", imagen), plataforma::ErrorBD);
    EXPECT_TRUE(respondedor().registros.empty());
}

// ---- database errors ----

// Each member with its table unreadable: the error reaches the caller (whose error boundary
// tells the user) instead of a message of the data class and an empty result that looks like
// "nobody" or "no rows", or a key reset that looks merely refused.
TEST_F(ConsultasPwTest, ADatabaseErrorReachesTheCallerAndTheDataClassShowsNothing) {
    struct Caso { const char* miembro; std::function<void()> llamar; };
    const Caso casos[] = {
        {"getPw", [this] { dao.getPw(20); }},
        {"InicializarClave", [this] { dao.InicializarClave(20); }},
        {"UsuariosFiltro", [this] { dao.UsuariosFiltro("A"); }},
        {"propieadadesUsuario", [this] { dao.propieadadesUsuario("ANA PEÑA"); }},
        {"Usuarios", [this] { dao.Usuarios(); }},
    };
    // The calls above are only stored as lambdas, so the table is still whole until here and
    // missing for all of them afterwards.
    SinTablaPw();
    for (const auto& c : casos) EXPECT_THROW(c.llamar(), plataforma::ErrorBD) << c.miembro;
    EXPECT_TRUE(respondedor().registros.empty());
    // A member that opens a transaction of its own has to close it on the way out.
    EXPECT_FALSE(db().EnTransaccion());
}

// Inside a caller's transaction too: the unit rolls back before anything is shown.
TEST_F(ConsultasPwTest, NoMessageIsShownWhileATransactionIsOpen) {
    // Besides the call, each case carries its own way of breaking the database, run inside the
    // transaction.
    struct Caso { const char* miembro; std::function<void()> llamar; std::function<void()> romper; };
    // The key reset is broken by refusing its update, not by hiding the table, so that the failure
    // comes from the write itself.
    const Caso casos[] = {
        {"getPw", [this] { dao.getPw(20); }, [this] { SinTablaPw(); }},
        {"InicializarClave", [this] { dao.InicializarClave(20); }, [this] { RechazarEscrituras("PW", "UPDATE"); }},
        {"UsuariosFiltro", [this] { dao.UsuariosFiltro("A"); }, [this] { SinTablaPw(); }},
        {"propieadadesUsuario", [this] { dao.propieadadesUsuario("ANA PEÑA"); }, [this] { SinTablaPw(); }},
        {"Usuarios", [this] { dao.Usuarios(); }, [this] { SinTablaPw(); }},
    };
    for (const auto& c : casos) {
        {
            // Never committed: leaving the inner block rolls it back, and with it the renamed
            // table or the refusal of updates.
            auto tx = db().Transaccion();
            c.romper();
            EXPECT_THROW(c.llamar(), plataforma::ErrorBD) << c.miembro;
        }
        EXPECT_TRUE(respondedor().registros.empty()) << c.miembro;
        // Rolled back: the table is whole again for the next member.
        EXPECT_EQ(dao.getPw(20).Nombre, "ANA PEÑA") << c.miembro;
    }
}

TEST_F(ConsultasPwTest, ARefusedKeyResetReachesTheCallerAndKeepsTheKey) {
    RechazarEscrituras("PW", "UPDATE");
    EXPECT_THROW(dao.InicializarClave(20), plataforma::ErrorBD);
    EXPECT_TRUE(respondedor().registros.empty());
    // The user is found by number and key typed as one: 102 followed by 1234. The old key still
    // works, so the refused reset changed nothing.
    EXPECT_EQ(dao.getUsuarioClave("1021234").Nombre(), "ANA PEÑA");
    EXPECT_FALSE(dao.getUsuarioClave("1021234").DebeCambiarClave);
}

TEST_F(ConsultasPwTest, MembersWithoutAHandlerLetTheErrorReachTheCaller) {
    SinTablaPw();
    // The answer is a fixed number, yet the table is still read, so this call fails like the
    // others.
    EXPECT_THROW(dao.NuevoIdMesero(), plataforma::ErrorBD);
    EXPECT_THROW(dao.ConsultarUsuariosNombreDocumento("A", "7*"), plataforma::ErrorBD);
    EXPECT_THROW(dao.ListaTercerosCodigo(), plataforma::ErrorBD);
    EXPECT_THROW(dao.ListaTercerosAcceso(), plataforma::ErrorBD);
    EXPECT_TRUE(respondedor().registros.empty());
}

// ---- lists ----

TEST_F(ConsultasPwTest, WaiterNumberIsAlways101) {
    // Number 101 is already the master's and still comes back: the member does not look for a free
    // number, and an empty table makes no difference.
    EXPECT_EQ(dao.NuevoIdMesero(), 101);
    db().Ejecutar("DELETE FROM PW");
    EXPECT_EQ(dao.NuevoIdMesero(), 101);
}

TEST_F(ConsultasPwTest, PeopleMatchingATextWithTheirKind) {
    struct Caso { const char* texto; QStringList nombres; QStringList tipos; };
    // Names match on any part, ignoring case, and come in the order the rows were added: MAESTRO
    // stands before ANA PEÑA. The signs % and _ count as plain characters.
    const Caso casos[] = {
        {"A", {"MAESTRO", "ANA PEÑA", "CLARA", "DISTRIBUIDORA 100%"}, {"FUNCIONARIO", "FUNCIONARIO", "FUNCIONARIO", "PROVEEDOR"}},
        {"clara", {"CLARA"}, {"FUNCIONARIO"}},  // a customer counts as staff here, as it always did
        {"100%", {"DISTRIBUIDORA 100%"}, {"PROVEEDOR"}},
        {"U_S", {}, {}},                          // "_" is no wildcard (LUIS_1 would match)
        {"' OR '1'='1", {}, {}},
    };
    for (const auto& c : casos) {
        // Asked once per column, because reading a column uses the recordset up.
        EXPECT_EQ(Columna(dao.UsuariosFiltro(c.texto), "Nombre"), c.nombres) << c.texto;
        EXPECT_EQ(Columna(dao.UsuariosFiltro(c.texto), "tipo"), c.tipos) << c.texto;
    }
}

TEST_F(ConsultasPwTest, PropertiesOfAUserAreTheWholeRowsButTheKey) {
    // The case has to fold for Ñ as well, not just for the unaccented letters.
    auto rs = dao.propieadadesUsuario("ana peña");
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Texto("Documento"), "7001");
    EXPECT_EQ(rs.Entero("IdEmpleado"), 102);
    EXPECT_TRUE(rs.TieneCampo("Imagen"));
    // The key's column is absent from the result, not merely blank.
    EXPECT_FALSE(rs.TieneCampo("pw"));
    EXPECT_EQ(dao.propieadadesUsuario("ANA").RecordCount(), 0);  // the whole name, not a part
}

TEST_F(ConsultasPwTest, PeopleByNamePartOrDocumentPattern) {
    // A document with a real percent sign, to tell it apart from a wildcard.
    Agregar(70, 107, "MARTA", "7%01", "MESERO", "MESERO");
    struct Caso { const char* nombre; const char* documento; QStringList nombres; };
    // A row is found when either the name or the document matches. "zz" matches nothing, so it
    // switches one side off: with "zz" as the name, 7?01 finds 7001, 7101 and 7%01 by document
    // alone.
    const Caso casos[] = {
        {"peña", "zz", {"ANA PEÑA"}},
        {"zz", "", {"MAESTRO", "*"}},                     // an empty pattern finds empty documents
        {"zz", "7*", {"ANA PEÑA", "LUIS_1", "MARTA"}},     // * stands for any text
        {"zz", "7?01", {"ANA PEÑA", "LUIS_1", "MARTA"}},   // ? for one character
        {"zz", "7%01", {"MARTA"}},                         // % is a plain character
        {"zz", "7_01", {}},
        {"zz", "8001", {"CLARA"}},
        {"_", "zz", {"LUIS_1"}},
        {"", "zz", {"MAESTRO", "ANA PEÑA", "LUIS_1", "CLARA", "DISTRIBUIDORA 100%", "*", "MARTA"}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Columna(dao.ConsultarUsuariosNombreDocumento(c.nombre, c.documento), "NOMBRE"), c.nombres)
            << c.nombre << " " << c.documento;
    auto rs = dao.ConsultarUsuariosNombreDocumento("CLARA", "zz");
    // ACCION carries the person's profile.
    EXPECT_EQ(rs.Texto("ACCION"), "CLIENTE");
    EXPECT_EQ(rs.Entero("IDTERCERO"), 40);
}

TEST_F(ConsultasPwTest, EmployeeCodesInOrderWithoutTheStarRowsOrRowsWithoutANumber) {
    Agregar(80, QVariant(), "SIN NUMERO", "", "MESERO", "MESERO");
    // The customer and the supplier are listed too; only the "*" row, number 106, and the row
    // without a number are missing.
    EXPECT_EQ(dao.ListaTercerosCodigo(), (QStringList{"101", "102", "103", "104", "105"}));
    db().Ejecutar("DELETE FROM PW");
    EXPECT_EQ(dao.ListaTercerosCodigo(), QStringList());
}

TEST_F(ConsultasPwTest, StaffWithTheirCodesAndProfiles) {
    Agregar(80, QVariant(), "SIN NUMERO", "", "MESERO", "MESERO");
    // No profile at all still counts as staff and appears with an empty one.
    Agregar(90, 99, "SIN PERFIL", "", "", "");
    // Customers are left out whatever the letter case of their profile, so 98 must not show up.
    Agregar(91, 98, "OTRO CLIENTE", "", "cliente", "");
    auto rs = dao.ListaTercerosAcceso();
    // Ordered as numbers, since as text "99" would come after "101".
    EXPECT_EQ(Columna(rs, "codigo"), (QStringList{"99", "101", "102", "103", ""}));  // no number goes last
    // The cursor is at the end after a column has been read, so it goes back before the next.
    rs.MoveFirst();
    EXPECT_EQ(Columna(rs, "Nombre"), (QStringList{"SIN PERFIL", "MAESTRO", "ANA PEÑA", "LUIS_1", "SIN NUMERO"}));
    rs.MoveFirst();
    EXPECT_EQ(Columna(rs, "acceso"), (QStringList{"", "MAESTRO", "CAJERO", "MESERO", "MESERO"}));
}

TEST_F(ConsultasPwTest, StaffNamesAlphabeticallyOnTheFirstRow) {
    auto rs = dao.Usuarios();
    ASSERT_TRUE(rs.abierto());
    // Checked before any step, as a caller may read the first name without moving the cursor.
    EXPECT_EQ(rs.Texto("Nombre"), "ANA PEÑA");
    // The customer, the supplier and the "*" row are not staff and do not appear.
    EXPECT_EQ(Columna(rs, "Nombre"), (QStringList{"ANA PEÑA", "LUIS_1", "MAESTRO"}));
}

TEST_F(ConsultasPwTest, ThirdPartyNamesWithTheirDocumentsInStep) {
    for (const auto& [nombre, documento] : std::vector<std::pair<QString, QString>>{
             {"ZAPATA LTDA", "800-1"}, {"ALFA_1", "900-2"}, {"ALFAX", "900-3"}, {"*", "1"}, {"ALFA 2", ""}})
        db().Ejecutar("INSERT INTO TERCEROS (Nombre, IdDocumento) VALUES (?, ?)", nombre, documento);
    struct Caso { const char* nombre; QStringList nombres; QStringList documentos; };
    // Sorting ignores case as if in small letters: "_" comes before "x", so ALFA_1 stands before
    // ALFAX, where plain capitals would reverse them. The "*" row is never listed.
    const Caso casos[] = {
        {"alfa", {"ALFA 2", "ALFA_1", "ALFAX"}, {"", "900-2", "900-3"}},
        {"A_", {"ALFA_1"}, {"900-2"}},
        // A new database also holds the reservations and prepaid accounts.
        {"", {"ALFA 2", "ALFA_1", "ALFAX", "CENTRAL RESERVAS", "CUENTAS PRE-PAGO", "MAESTRO", "ZAPATA LTDA"},
         {"", "900-2", "900-3", "0", "0", "No Definido", "800-1"}},
        // Nobody: no name, and no document of an earlier search left.
        {"nadie", {}, {}},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(dao.ListaTercerosIII(c.nombre, "MESERO"), c.nombres) << c.nombre;
        // Names are returned and documents land in the global list, matched by position: a row
        // with no document keeps an empty entry, so that later ones do not shift.
        EXPECT_EQ(DocumentosTerceros(), c.documentos) << c.nombre;
    }
}

// ---- the loaders of base, over the users table ----

class CargadoresPwTest : public ConsultasPwTest {
protected:
    void SetUp() override {
        ConsultasPwTest::SetUp();
        RegistrarServiciosBase();  // as the program does at start-up
    }
    void TearDown() override {
        // The installed lists are shared by the whole process, so they are removed before the next
        // test.
        InstalarListasPersonas(nullptr);
        ConsultasPwTest::TearDown();
    }
};

TEST_F(CargadoresPwTest, WaiterComboAndPeopleListComeFromTheUsersTable) {
    Agregar(70, 107, "BETO", "", "MESERO", "MESERO");
    QComboBox combo;
    combo.setEditable(true);
    utilidades().listaMeserosCombo(&combo);
    ASSERT_EQ(combo.count(), 2);  // the "*" row is no waiter
    // BETO was added last but comes first, as the names are sorted.
    EXPECT_EQ(combo.itemText(0), "BETO");
    EXPECT_EQ(combo.itemText(1), "LUIS_1");
    // The first waiter is already selected after loading.
    EXPECT_EQ(combo.currentText(), "BETO");

    QLineEdit texto;
    texto.resize(200, 20);
    QTableWidget grilla;
    utilidades().cargar_lista_terceros("distri", &grilla, &texto);
    ASSERT_EQ(grilla.rowCount(), 1);
    EXPECT_EQ(grilla.item(0, 0)->text(), "DISTRIBUIDORA 100%");
    // The second column shows the kind of person, with the same values that UsuariosFiltro gives.
    EXPECT_EQ(grilla.item(0, 1)->text(), "PROVEEDOR");
}

TEST_F(CargadoresPwTest, AnUnreadableUsersTableLeavesTheListEmptyAndReachesTheCaller) {
    QLineEdit texto;
    // Starts with three rows, so finding none afterwards proves that old results are cleared even
    // though the query fails.
    QTableWidget grilla(3, 2);
    SinTablaPw();
    EXPECT_THROW(utilidades().cargar_lista_terceros("A", &grilla, &texto), plataforma::ErrorBD);
    EXPECT_EQ(grilla.rowCount(), 0);
    EXPECT_TRUE(respondedor().registros.empty()) << "the caller's error boundary tells the user";
}

TEST_F(CargadoresPwTest, NoWaitersRegistered) {
    // Changes each row, the "*" one included, so that no waiter profile is left.
    db().Ejecutar("UPDATE PW SET acceso = 'CAJERO'");
    QComboBox combo;
    // The notice is text in the edit field and not an item, which only an editable combo can show
    // while its count is 0.
    combo.setEditable(true);
    utilidades().listaMeserosCombo(&combo);
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(combo.currentText(), "No hay meseros registrados");
}

} // namespace
