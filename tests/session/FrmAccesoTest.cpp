// The staff register: registration typed or picked from the third parties, a profile picked
// from the list, changes of the person shown (who stays shown after a save), deletion, key
// reset, the refusals that keep access manageable, rights, touch entry and the searches.
#include "SesionPrueba.h"
#include "fixtures/Fixtures.h"
#include "../controls/TecladoPrueba.h"

#include "controls/BtnGeneral.h"
#include "controls/TextSearch.h"
#include "parties/DAO_Terceros.h"
#include "reportgrid/FlexGridReport.h"
#include "session/DAO_Accesos.h"
#include "session/Dao_Pw.h"
#include "session/DerechosPantalla.h"
#include "session/FrmAcceso.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <tuple>

namespace {

// Writes a number as the base box reads it, with a decimal comma and no thousands separators:
// 1500.5 becomes "1500,5" and 20 stays "20".
QString TextoBase(double v) { return QString::number(v, 'g', 15).replace(u'.', u','); }

// The order matters: tests pick rights by position, and the profile test takes the first two or
// the first three to leave out or include "Modificar Accesos". Reordering the array would change
// what they grant.
const char* const kTodos[] = {"Modificar Empleados", "Registrar Accesos", "Modificar Accesos", "Eliminar Accesos"};

// Drives the real screen over a test database: a test prepares people, opens the screen, fills
// boxes by object name, saves or deletes, and then compares the messages recorded by respondedor()
// with the stored rows. Answers to questions have to be queued in respondedor().respuestas before
// the action that asks them. The session user, the screen and the database are shared by the
// helpers, so the rights wanted are set before the step that checks them.
class FrmAccesoTest : public PruebaConBase {
protected:
    // The session starts with all four rights, and MESERO is added so that there is a profile
    // besides the master's to choose. The master's idtercero is looked up by employee number 101
    // instead of being assumed.
    void SetUp() override {
        PruebaConBase::SetUp();
        SesionConDerechos({kTodos[0], kTodos[1], kTodos[2], kTodos[3]});
        DAO_Accesos().crearAcceso("MESERO");
        maestro = static_cast<int>(db().Query("SELECT idtercero FROM PW WHERE IdEmpleado = 101").Entero("idtercero"));
    }
    // The screen is destroyed while the session and the database still exist, then the session is
    // closed, then the database goes.
    void TearDown() override {
        pantalla.reset();
        CerrarUsuarioSesion();
        PruebaConBase::TearDown();
    }
    // Opening again replaces the screen: the new one is built before the old one is destroyed.
    // Widget pointers taken from the earlier screen must not be used afterwards.
    void Abrir() {
        pantalla = std::make_unique<FrmAcceso>();
        pantalla->show();
    }
    // Like the other finders below, it searches by object name and type and gives null when no
    // child matches, so renaming a widget on the screen breaks the tests that use it.
    QLineEdit* Caja(const char* nombre) const { return pantalla->findChild<QLineEdit*>(nombre); }
    TextSearch* Busca(const char* nombre) const { return pantalla->findChild<TextSearch*>(nombre); }
    QComboBox* Lista(const char* nombre) const { return pantalla->findChild<QComboBox*>(nombre); }
    BtnGeneral* Boton(const char* nombre) const { return pantalla->findChild<BtnGeneral*>(nombre); }
    FlexGridReport* Tabla() const { return pantalla->findChild<FlexGridReport*>("TablaUsuarios"); }
    // A profile that is not in the list gives index -1, which clears the choice instead of failing
    // here.
    void Acceso(const QString& perfil) { Lista("cmbAcceso")->setCurrentIndex(Lista("cmbAcceso")->findText(perfil)); }
    // A staff member made directly, as another station would.
    int Persona(const QString& nombre, int numero, const QString& documento, const QString& lugar = "COLOMBIA",
                const QString& acceso = "MESERO") {
        RegUsuario r;
        r.Nombre = nombre;
        r.IdEmpleado = numero;
        r.Documento = documento;
        r.Acceso = acceso;
        r.Labor = "MESERO";
        const int id = Dao_Pw().NuevoUsuario(r, {});
        // Lugar is written after the insert, so the row holds exactly the text asked for,
        // including an empty one.
        db().Ejecutar("UPDATE PW SET lugar = ? WHERE idtercero = ?", lugar, id);
        return id;
    }
    // The phone and the Cliente mark are there to be checked later: the phone must reach the
    // screen when the person is picked, and the mark must survive joining the staff.
    int Tercero(const QString& nombre, const QString& documento) {
        RegTercero t;
        t.Nombre = nombre;
        t.IdDocumento = documento;
        t.Telefono1 = "3001234567";
        t.Cliente = true;
        return DAO_Terceros().registrar(t);
    }
    // Column 0 carries the idtercero and row 0 is the header, so the search starts at 1. It gives
    // -1 when the person is not listed.
    int FilaDe(int idtercero) const {
        for (int r = 1; r < Tabla()->rows(); ++r)
            if (Tabla()->TextMatrix(r, 0).toInt() == idtercero) return r;
        return -1;
    }
    void ElegirFila(int idtercero) {
        const int r = FilaDe(idtercero);
        // Rejects both -1 and the header. The ASSERT leaves only this helper, so the calling test
        // carries on with whoever was shown before.
        ASSERT_GT(r, 0) << "no row for " << idtercero;
        Tabla()->PulsarCelda(r, 3);
    }
    // Only v is bound; the condition is joined to the SQL as it is, so callers pass fixed text
    // with one placeholder.
    int FilasPw(const QString& where, const QVariant& v) {
        return static_cast<int>(db().QueryLista("SELECT COUNT(*) AS N FROM PW WHERE " + where, {v}).Entero("N"));
    }
    std::unique_ptr<FrmAcceso> pantalla;
    int maestro = 0;
};

TEST_F(FrmAccesoTest, ListsEveryUserAndShowsTheFirst) {
    Persona("BETO", 105, "55");
    Abrir();
    auto* g = Tabla();
    EXPECT_EQ(pantalla->windowTitle(), "Administrador de Terceros");
    // The header, the master and BETO. The master's lower number, 101 against 105, goes with the
    // first row, and that is the person shown on opening.
    EXPECT_EQ(g->rows(), 3);
    EXPECT_EQ(g->TextMatrix(0, 1), "Codigo");
    EXPECT_EQ(g->TextMatrix(1, 1), "101");
    EXPECT_EQ(g->TextMatrix(2, 2), "BETO");
    EXPECT_EQ(Busca("TextNombre")->Text(), "MAESTRO");
    EXPECT_EQ(Caja("TextCodigo")->text(), "101");
    EXPECT_EQ(Lista("cmbAcceso")->currentText(), "MAESTRO");
    EXPECT_EQ(Boton("btnModificar")->Caption(), "Modificar");
    QString nombre;
    // The name comes back through the reference argument, so whoever answers the signal has to do
    // it before emit returns.
    emit g->NombrarArchivo(nombre);
    EXPECT_EQ(nombre, "Lista de personal registrado");
}

TEST_F(FrmAccesoTest, AnEmptyTableShowsOneEmptyRowAndAChoiceOfItShowsNothing) {
    db().Ejecutar("DELETE FROM PW");
    Abrir();
    // The header plus one placeholder row, whose code reads 0 because there is no person behind
    // it.
    EXPECT_EQ(Tabla()->rows(), 2);
    EXPECT_EQ(Tabla()->TextMatrix(1, 1), "0");
    EXPECT_EQ(Caja("TextCodigo")->text(), "0");
    // Disabled by hand first, so that a choice of the placeholder row that wrongly showed a person
    // would be noticed by the button coming back.
    Boton("btnEliminar")->setEnabledBoton(false);
    Tabla()->PulsarCelda(1, 2);
    EXPECT_FALSE(Boton("btnEliminar")->Enabled());
}

TEST_F(FrmAccesoTest, ATypedPersonIsRegisteredTrimmedWithTheProposedNumberAndStaysShown) {
    struct Caso { QString nombre, documento, guardado; };
    Abrir();
    // The master holds 101, so 102 is the first number proposed; after the first registration the
    // second case must be offered 103.
    int numero = 102;
    // The first case covers outer blanks and the capital of an accented letter, the second a quote
    // that must reach both tables unharmed.
    for (const Caso& c : {Caso{"  Ana Pérez  ", " 1020 ", "ANA PÉREZ"}, Caso{"O'Neil", "77", "O'NEIL"}}) {
        respondedor().registros.clear();
        pantalla->AgregarNuevo();
        EXPECT_EQ(Boton("btnModificar")->Caption(), "Grabar");
        EXPECT_EQ(Caja("TextCodigo")->text(), QString::number(numero));
        EXPECT_EQ(Caja("TextBase")->text(), "0");
        EXPECT_FALSE(Boton("btnEliminar")->Enabled());
        Busca("TextNombre")->setText(c.nombre);
        Busca("TextCedula")->setText(c.documento);
        Caja("TextNick")->setText(" nick ");
        Caja("TextBase")->setText("2,5");
        Acceso("MESERO");
        // Raising the button's own signal runs the same path as a press, including whatever the
        // screen connected to it.
        emit Boton("btnModificar")->Click();
        EXPECT_EQ(respondedor().Textos(), QStringList{"Datos Correctamente Almacenados"}) << c.nombre.toStdString();
        const auto rs = db().Query("SELECT * FROM PW WHERE IdEmpleado = ?", numero);
        EXPECT_EQ(rs.Texto("Nombre"), c.guardado);
        EXPECT_EQ(rs.Texto("Documento"), c.documento.trimmed());
        EXPECT_EQ(rs.Texto("nick"), "nick");
        EXPECT_EQ(rs.Texto("acceso"), "MESERO");
        EXPECT_EQ(rs.Real("Base"), 2);  // halves to the even neighbour
        const int id = static_cast<int>(rs.Entero("idtercero"));
        // A registration also makes a third party under the same idtercero, with the name and
        // document as they were stored for the staff.
        const RegTercero t = DAO_Terceros().getTercero(id);
        EXPECT_EQ(t.Nombre, c.guardado);
        EXPECT_EQ(t.IdDocumento, c.documento.trimmed());
        EXPECT_EQ(Boton("btnModificar")->Caption(), "Modificar");
        // The new person is the one on show, ready for the next change.
        EXPECT_EQ(pantalla->UsuarioActual.IdTercero, id);
        EXPECT_EQ(Caja("TextCodigo")->text(), QString::number(numero));
        // The grid's selected row has to match the person on show, because the next save applies
        // to that person.
        EXPECT_EQ(Tabla()->row(), FilaDe(id));
        ++numero;
    }
}

TEST_F(FrmAccesoTest, RegistrationRefusesMissingDataAProfileNotChosenAndAnotherPersonsNumber) {
    Persona("BETO", 105, "55");
    Abrir();
    pantalla->AgregarNuevo();
    // The least-privileged profile is proposed, never every right; the user may still clear it.
    EXPECT_EQ(Lista("cmbAcceso")->currentText(), "MESERO");
    EXPECT_FALSE(Lista("cmbAcceso")->isEditable());
    // Index -1 is how the list says that nothing is chosen.
    Lista("cmbAcceso")->setCurrentIndex(-1);
    // One box is filled between saves, so the list of messages also fixes the order of the checks:
    // name, document, nick (its message says "Nombre" too), profile and, last, the number.
    pantalla->Guardar();
    Busca("TextNombre")->setText("CARLA");
    pantalla->Guardar();
    Busca("TextCedula")->setText("99");
    pantalla->Guardar();
    Caja("TextNick")->setText("Carla");
    pantalla->Guardar();
    Acceso("MESERO");
    // BETO's own number, a text that is no number and a number just past the limit of 999: each
    // must fail with a different message.
    for (const char* numero : {"105", "abc", "1000"}) {
        Caja("TextCodigo")->setText(numero);
        pantalla->Guardar();
    }
    EXPECT_EQ(respondedor().Textos(),
              (QStringList{"Es necesario especificar un Nombre", "Es necesario especificar un Numero de Identificación",
                           "Es necesario especificar un Nombre", "Es necesario elegir un Acceso de la lista",
                           "codigo para el registro no valido", "Codigo: escriba un número entero.",
                           "Codigo: el valor 1000 es demasiado grande (máximo 999)."}));
    EXPECT_EQ(Boton("btnModificar")->Caption(), "Grabar");
    EXPECT_EQ(FilasPw("Nombre = ?", "CARLA"), 0);
}

// The base is an amount read by the one rule and the employee number a whole number the login
// can read: a hostile text is refused, on a registration and on a change alike, and nothing of
// it is stored (neither as 0 nor as typed).
TEST_F(FrmAccesoTest, AHostileBaseOrCodeIsRefusedNamingTheBoxAndNothingIsStored) {
    const int ana = Persona("ANA", 110, "1");
    // A base of 700 differs from 0 and from every text tried below, so a refused value that was
    // stored anyway would show.
    db().Ejecutar("UPDATE PW SET Base = 700 WHERE idtercero = ?", ana);
    struct Caso { const char* caja; const char* texto; const char* mensaje; };
    // A dot groups thousands, so "5.000" is five thousand and passes the 999 limit. "1e300" is too
    // large as a base but not a whole number as a code, and "0112" is refused for its leading zero
    // although 112 would be in range.
    const std::vector<Caso> casos = {
        {"TextBase", "abc", "Base: \"abc\" no es un valor."},
        {"TextBase", "-5", "Base: el valor -5 es negativo."},
        {"TextBase", "1e300", "Base: el valor 1e300 es demasiado grande (máximo $ 99.999.999.999)."},
        {"TextBase", "900.000.000.000.000", "Base: el valor 900.000.000.000.000 es demasiado grande (máximo $ 99.999.999.999)."},
        {"TextBase", "NaN", "Base: \"NaN\" no es un valor."},
        {"TextBase", "", "Base: escriba un número."},
        {"TextBase", "5\x01", "Base: tiene caracteres de control."},
        {"TextCodigo", "5.000", "Codigo: el valor 5.000 es demasiado grande (máximo 999)."},
        {"TextCodigo", "1e300", "Codigo: escriba un número entero."},
        {"TextCodigo", "112,5", "Codigo: escriba un número entero."},
        {"TextCodigo", "0112", "Codigo: un valor que empieza con 0 parece un código de barras leído en la caja."},
        {"TextCodigo", "-112", "Codigo: el valor -112 es negativo."},
        {"TextCodigo", "", "Codigo: escriba un número."},
    };
    Abrir();
    // A change first: once "Agregar nuevo" is pressed the save button registers.
    for (bool nuevo : {false, true}) {
        // The whole table runs against one open screen, first as changes to ANA and then as
        // registrations.
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(nuevo ? "new " : "change ") + c.caja + " " + c.texto);
            if (nuevo) {
                pantalla->AgregarNuevo();
                Busca("TextNombre")->setText("CARLA");
                Busca("TextCedula")->setText("99");
                Caja("TextNick")->setText("Carla");
                Acceso("MESERO");
            } else {
                // Chosen again for each case, so that the save starts from the stored person and
                // the box under test is the one altered.
                ElegirFila(ana);
            }
            // The inputs are read as Latin-1 and the messages as UTF-8, so an input added to the
            // table has to stay within plain characters or be escaped.
            Caja(c.caja)->setText(QString::fromLatin1(c.texto));
            // Cleared right before the save, so the comparison sees only what Guardar itself
            // reports.
            respondedor().registros.clear();
            pantalla->Guardar();
            EXPECT_EQ(respondedor().Textos(), QStringList{QString::fromUtf8(c.mensaje)});
            EXPECT_EQ(FilasPw("Nombre = ?", "CARLA"), 0);
            EXPECT_EQ(Dao_Pw().getPw(ana).Base, 700);
            EXPECT_EQ(Dao_Pw().getPw(ana).IdEmpleado, 110);
        }
    }
}

TEST_F(FrmAccesoTest, AChangeReachesOnlyThePersonShownWhoStaysShownForTheNextChange) {
    const int a = Persona("ANA", 110, "1");
    // Same name as the other ANA, but with another number and an empty lugar. A change located by
    // name would hit both, and the empty lugar is expected to be filled by the save.
    const int b = Persona("ANA", 111, "2", "");
    Abrir();
    ElegirFila(b);
    struct Caso { QString labor, lugar; double base; };
    for (const Caso& c : {Caso{"CAJERO", "Soluciones Tessmar", 1500.5}, Caso{"COCINA", "Soluciones Tessmar", 20}}) {
        // No row is chosen again: the second change lands on the same person, never on the first row.
        Lista("ComboLabor")->setCurrentText(c.labor);
        // 1500.5 is typed as "1500,5" and must come back unrounded, unlike the base of a
        // registration, where "2,5" is stored as 2.
        Caja("TextBase")->setText(TextoBase(c.base));
        pantalla->Guardar();
        EXPECT_EQ(pantalla->UsuarioActual.IdTercero, b);
        EXPECT_EQ(Caja("TextCodigo")->text(), "111");
        EXPECT_EQ(Tabla()->row(), FilaDe(b));
        EXPECT_EQ(Dao_Pw().getPw(b).Labor, c.labor);
        EXPECT_EQ(Dao_Pw().getPw(b).Lugar, c.lugar);
        EXPECT_EQ(Dao_Pw().getPw(b).Base, c.base);  // kept as typed on a change
    }
    // The namesake and the master, who is on the first row, must be untouched after both saves.
    EXPECT_EQ(Dao_Pw().getPw(a).Labor, "MESERO");
    EXPECT_EQ(Dao_Pw().getPw(a).Lugar, "COLOMBIA");
    EXPECT_EQ(Dao_Pw().getPw(maestro).Labor, "MAESTRO");
    // Another person's number is refused on a change too.
    Caja("TextCodigo")->setText("110");
    respondedor().registros.clear();
    pantalla->Guardar();
    EXPECT_EQ(respondedor().Textos(), QStringList{"codigo para el registro no valido"});
    EXPECT_EQ(Dao_Pw().getPw(b).IdEmpleado, 111);
}

// A person chosen from the list while a new one was being typed is shown for a change: the next
// save changes that person and never registers them a second time, whatever number was typed.
TEST_F(FrmAccesoTest, APersonChosenFromTheListWhileAddingIsChangedAndNeverAddedAgain) {
    const int b = Persona("BETO", 111, "2");
    Abrir();
    // 111 is BETO's own number and 112 a free one. With 112 no clash of numbers would stop a
    // second registration, so only the switch back to changing him does.
    for (const char* numero : {"111", "112"}) {
        pantalla->AgregarNuevo();
        ASSERT_EQ(Boton("btnModificar")->Caption(), "Grabar");
        ElegirFila(b);
        EXPECT_EQ(Boton("btnModificar")->Caption(), "Modificar") << numero;
        Caja("TextCodigo")->setText(QString::fromLatin1(numero));
        Lista("ComboLabor")->setCurrentText("CAJERO");
        respondedor().registros.clear();
        pantalla->Guardar();
        EXPECT_EQ(FilasPw("Documento = ?", "2"), 1) << numero;
        EXPECT_EQ(Dao_Pw().getPw(b).Labor, "CAJERO") << numero;
        EXPECT_EQ(Dao_Pw().getPw(b).IdEmpleado, QString::fromLatin1(numero).toInt()) << numero;
    }
    // The third parties are counted as well, since a registration writes there too.
    EXPECT_EQ(db().Query("SELECT COUNT(*) AS N FROM Terceros WHERE IdDocumento = ?", "2").Entero("N"), 1);
}

TEST_F(FrmAccesoTest, NamesAreShownAndSavedWithoutBlanksAtTheirEnds) {
    const int a = Persona("ANA", 110, "1");
    // Written by SQL because the screen trims what it saves, so it could not produce these blanks
    // itself.
    db().Ejecutar("UPDATE PW SET Nombre = 'ANA   ', Documento = ' 1   ', nick = 'Ana  ', Telefono = ' 311', Direccion = ' Calle 1 ' "
                  "WHERE idtercero = ?", a);
    Abrir();
    ElegirFila(a);
    EXPECT_EQ(Busca("TextNombre")->Text(), "ANA");
    EXPECT_EQ(Busca("TextCedula")->Text(), "1");
    EXPECT_EQ(Caja("TextNick")->text(), "Ana");
    EXPECT_EQ(Caja("TextTelefono")->text(), "311");
    EXPECT_EQ(Caja("TextDireccion")->text(), "Calle 1");
    EXPECT_EQ(Tabla()->TextMatrix(FilaDe(a), 2), "ANA");
    // The name is both trimmed and put in capitals, while the nick below is only trimmed: " Ana "
    // is stored as "Ana".
    Busca("TextNombre")->setText(" Ana María  ");
    Caja("TextNick")->setText(" Ana ");
    pantalla->Guardar();
    const auto rs = db().Query("SELECT * FROM PW WHERE idtercero = ?", a);
    EXPECT_EQ(rs.Texto("Nombre"), "ANA MARÍA");
    EXPECT_EQ(rs.Texto("Documento"), "1");
    EXPECT_EQ(rs.Texto("nick"), "Ana");
    // The phone and the address were never edited here, so the save also trims the values that
    // were merely loaded.
    EXPECT_EQ(rs.Texto("Telefono"), "311");
    EXPECT_EQ(rs.Texto("Direccion"), "Calle 1");
}

TEST_F(FrmAccesoTest, TheLoggedInUserAndTheLastManagerAreNeitherDeletedNorDemoted) {
    const int ana = Persona("ANA", 110, "1");
    Abrir();
    struct Caso { const char* que; int sesion; QString acceso; bool eliminar; QString empieza; };
    // The sesion column is who is logged in; the person acted on is the master throughout. The
    // acceso text is used only by the two demotions.
    const std::vector<Caso> casos{
        {"delete oneself", maestro, "", true, "No puede eliminar su propio registro"},
        {"demote oneself", maestro, "MESERO", false, "No puede quitarse derechos a sí mismo"},
        {"delete the only manager", ana, "", true, "No se puede eliminar: es el único usuario"},
        {"demote the only manager", ana, "MESERO", false, "No se puede cambiar el acceso: es el único usuario"},
    };
    for (const Caso& c : casos) {
        // All four rights are given each time, so the refusal comes from the rule about oneself or
        // the only manager and not from a missing right. ANA's stored profile is still MESERO,
        // which leaves the master as the only manager.
        SesionConDerechos({kTodos[0], kTodos[1], kTodos[2], kTodos[3]}, c.sesion);
        ElegirFila(maestro);
        respondedor().registros.clear();
        // A yes is ready in case the screen asks. Since exactly one record is expected, the
        // refusal has to come before any confirmation question.
        respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Si)};
        if (c.eliminar) {
            emit Boton("btnEliminar")->Click();
        } else {
            Acceso(c.acceso);
            emit Boton("btnModificar")->Click();
        }
        ASSERT_EQ(respondedor().registros.size(), 1u) << c.que;
        EXPECT_TRUE(respondedor().registros[0].texto.startsWith(c.empieza)) << c.que << ": " << respondedor().registros[0].texto.toStdString();
        EXPECT_EQ(Dao_Pw().getPw(maestro).Acceso, "MAESTRO") << c.que;
    }
    // Another user who can manage access lets the master go; she was made one by the master,
    // since nobody raises their own profile.
    SesionConDerechos({kTodos[0], kTodos[1], kTodos[2], kTodos[3]}, maestro);
    ElegirFila(ana);
    Acceso("MAESTRO");
    emit Boton("btnModificar")->Click();
    EXPECT_EQ(Dao_Pw().getPw(ana).Acceso, "MAESTRO");
    // With ANA now stored as MAESTRO there are two managers, so the same deletion that was refused
    // above goes through.
    SesionConDerechos({kTodos[0], kTodos[1], kTodos[2], kTodos[3]}, ana);
    ElegirFila(maestro);
    respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Si)};
    emit Boton("btnEliminar")->Click();
    EXPECT_EQ(FilasPw("idtercero = ?", maestro), 0);
}

TEST_F(FrmAccesoTest, DeletionAsksAndRemovesThePersonShownWhateverNumberWasTyped) {
    const int a = Persona("ANA", 110, "1");
    const int b = Persona("BETO", 111, "2");
    Abrir();
    ElegirFila(b);
    EXPECT_TRUE(Boton("btnEliminar")->Enabled());
    // ANA's number is typed over BETO's while BETO is shown. Were the deletion to go by the box,
    // ANA would be the one lost.
    Caja("TextCodigo")->setText("110");
    respondedor().respuestas = {static_cast<int>(RespuestaMensaje::No)};
    pantalla->EliminarRegistro();
    EXPECT_EQ(FilasPw("idtercero = ?", b), 1);
    respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Si)};
    pantalla->EliminarRegistro();
    EXPECT_EQ(FilasPw("idtercero = ?", b), 0);
    EXPECT_EQ(FilasPw("idtercero = ?", a), 1);
    EXPECT_EQ(DAO_Terceros().getTercero(b).Nombre, "BETO");  // the third party stays
    // Two questions, one for each attempt, and no further message after the deletion.
    ASSERT_EQ(respondedor().registros.size(), 2u);
    EXPECT_EQ(respondedor().registros[0].texto, "¿Esta seguro que desea elimiar el registro?");
    // The header, the master and ANA.
    EXPECT_EQ(Tabla()->rows(), 3);
}

TEST_F(FrmAccesoTest, APersonPickedByDocumentIsLinkedWithAProfileChosenAndNeverAddedTwice) {
    const int externo = Tercero("LUISA FERNANDA ROJAS", "88123");
    // Entered after the outsider, so finding him first in the results shows an order by staff
    // membership and not by when people were added.
    const int interno = Persona("MARIO", 120, "88999");
    Abrir();
    pantalla->AgregarNuevo();
    // The search binds the typed text: staff first, then the others.
    Busca("TextCedula")->setText("88");
    const auto& filas = Busca("TextCedula")->logica().resultado;
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas[0].celdas.value(3), "INTERNO");
    EXPECT_EQ(filas[1].celdas.value(3), "EXTERNO");

    // Stands for a tap on a result: the first value is the person's idtercero, the second the
    // document.
    emit Busca("TextCedula")->SelectOption({QString::number(interno), "88999"});
    Caja("TextNick")->setText("Mario");
    Acceso("MESERO");
    pantalla->Guardar();
    EXPECT_EQ(FilasPw("idtercero = ?", interno), 1);
    EXPECT_TRUE(respondedor().Textos().contains("Esta persona ya está registrada en el personal"));

    respondedor().registros.clear();
    // Picked straight after the refusal, so nothing of MARIO may remain: the nick must be empty
    // and the profile proposed anew.
    emit Busca("TextCedula")->SelectOption({QString::number(externo), "88123"});
    EXPECT_EQ(Busca("TextNombre")->Text(), "LUISA FERNANDA ROJAS");
    EXPECT_EQ(Lista("cmbAcceso")->currentText(), "MESERO");  // the least-privileged profile proposed
    EXPECT_EQ(Caja("TextNick")->text(), "");
    EXPECT_EQ(Caja("TextTelefono")->text(), "3001234567");
    Lista("cmbAcceso")->setCurrentIndex(-1);
    pantalla->Guardar();
    Caja("TextNick")->setText("Luisa");
    pantalla->Guardar();
    // The first save fails for the empty nick and the second for the cleared profile; until both
    // are given no PW row may exist.
    EXPECT_EQ(respondedor().Textos(), (QStringList{"Es necesario especificar un Nombre", "Es necesario elegir un Acceso de la lista"}));
    EXPECT_EQ(FilasPw("idtercero = ?", externo), 0);
    Acceso("MESERO");
    pantalla->Guardar();
    EXPECT_EQ(Dao_Pw().getPw(externo).Nombre, "LUISA FERNANDA ROJAS");
    EXPECT_EQ(Dao_Pw().getPw(externo).Acceso, "MESERO");
    // The two people, the master user and the reservations and prepaid accounts of a new database.
    EXPECT_EQ(static_cast<int>(db().Query("SELECT COUNT(*) AS N FROM TERCEROS").Entero("N")), 5);
    // Joining the staff reuses the third party's record and must leave its customer mark as it
    // was.
    EXPECT_TRUE(DAO_Terceros().getTercero(externo).Cliente);
}

TEST_F(FrmAccesoTest, APersonPickedByNameGetsANickOfAtMostTwoWordsAndNoProfile) {
    const int tres = Tercero("JUAN PABLO GOMEZ", "301");
    const int una = Tercero("XIMENA", "302");
    Abrir();
    pantalla->AgregarNuevo();
    // "pab" is found inside JUAN PABLO GOMEZ, so the search looks past the beginning of the name
    // and ignores case.
    Busca("TextNombre")->setText("pab");
    ASSERT_EQ(Busca("TextNombre")->logica().resultado.size(), 1u);
    // A quote and LIKE wildcards are taken literally.
    Busca("TextNombre")->setText("o'_%");
    EXPECT_TRUE(Busca("TextNombre")->logica().resultado.empty());
    struct Caso { int id; QString nick; };
    // Three words are cut to the first two, "JUAN PABLO"; a single word is used whole.
    for (const Caso& c : {Caso{tres, "JUAN PABLO"}, Caso{una, "XIMENA"}}) {
        // The master's profile is chosen on purpose before the pick, so that one left over from
        // before would be noticed.
        Acceso("MAESTRO");
        emit Busca("TextNombre")->SelectOption({QString::number(c.id)});
        EXPECT_EQ(Caja("TextNick")->text(), c.nick);
        EXPECT_EQ(pantalla->UsuarioActual.IdTercero, c.id);
        // Both picks get 102, because nothing is saved between them and the number is still free.
        EXPECT_EQ(Caja("TextCodigo")->text(), "102");
        // A picked person starts again from the least-privileged profile, never the one left shown.
        EXPECT_EQ(Lista("cmbAcceso")->currentText(), "MESERO");
    }
    Lista("cmbAcceso")->setCurrentIndex(-1);
    pantalla->Guardar();
    // An IdTercero of 0 is how getPw shows that the person has no staff row.
    EXPECT_EQ(Dao_Pw().getPw(una).IdTercero, 0);  // no profile, nothing stored
    Acceso("MESERO");
    pantalla->Guardar();
    EXPECT_EQ(Dao_Pw().getPw(una).Nick, "XIMENA");
    EXPECT_EQ(Dao_Pw().getPw(una).Acceso, "MESERO");
    // JUAN was picked but then replaced by XIMENA before the save, so he must not have been
    // registered along the way.
    EXPECT_EQ(Dao_Pw().getPw(tres).IdTercero, 0);
}

TEST_F(FrmAccesoTest, NameSearchListsNamesThatBeginWithTheTextFirst) {
    // The shared document does not matter to a search by name. ANA MARIA merely contains "mar", so
    // she comes after MARIA LUZ and MARTA although she sorts before them, and ROSA is left out.
    for (const char* n : {"MARIA LUZ", "ANA MARIA", "MARTA", "ROSA"}) Tercero(n, "1");
    Abrir();
    pantalla->AgregarNuevo();
    Busca("TextNombre")->setText("mar");
    QStringList nombres;
    for (const auto& f : Busca("TextNombre")->logica().resultado) nombres << f.celdas.value(2);
    EXPECT_EQ(nombres, (QStringList{"MARIA LUZ", "MARTA", "ANA MARIA"}));
}

TEST_F(FrmAccesoTest, EveryBoxIsTypedOnTheScreensKeyboard) {
    const int luisa = Tercero("LUISA ROJAS", "88123");
    Abrir();
    pantalla->AgregarNuevo();
    struct Caso { QWidget* caja; QString tecleado, queda; };
    // The keyboard enters capitals, so letters typed in lower case are expected to change. The
    // name goes last because its search results are used at the end of the test.
    const std::vector<Caso> casos{
        {Caja("TextDireccion"), "calle 5", "CALLE 5"}, {Caja("TextTelefono"), "311 555", "311 555"},
        {Caja("TextNick"), "lu", "LU"},                {Lista("ComboLabor")->lineEdit(), "bodega", "BODEGA"},
        {Busca("TextNombre")->TextBuscar, "rojas", "ROJAS"},
    };
    for (const Caso& c : casos) {
        TocarYEscribir(c.caja, c.tecleado);
        // The cast is unchecked, so each widget put in the table has to be a QLineEdit.
        EXPECT_EQ(static_cast<QLineEdit*>(c.caja)->text(), c.queda) << c.caja->objectName().toStdString();
    }
    // The employee's code and base are numbers: the pad opens for them.
    for (const auto& [nombre, numero, queda] : {std::tuple{"TextCodigo", 150.0, "150"}, {"TextBase", 1000.0, "1000"}}) {
        // The number pad takes its answer from here, which is why it is queued before the box is
        // tapped.
        respondedor().respuestas = {numero};
        // Had the keyboard opened in the pad's place, it closes and the case fails.
        QTimer::singleShot(0, pantalla.get(), [] {
            if (DialogTeclado::Instancia().isVisible()) DialogTeclado::Instancia().close();
        });
        QTest::mouseClick(Caja(nombre), Qt::LeftButton);
        // Guards the back() below, which must not be called on an empty list.
        ASSERT_FALSE(respondedor().registros.empty());
        EXPECT_EQ(respondedor().registros.back().tipo, "cantidad") << nombre;
        EXPECT_EQ(Caja(nombre)->text(), queda);
    }
    EXPECT_EQ(Lista("ComboLabor")->currentText(), "BODEGA");
    // The name typed on the keyboard searches; a tap on the result picks the person.
    TextSearch* nombre = Busca("TextNombre");
    ASSERT_EQ(nombre->logica().resultado.size(), 1u);
    EXPECT_TRUE(nombre->Tabla1->isVisible());
    // Item views receive the mouse on their viewport, and the click is aimed at the centre of the
    // cell so that the widget's own selection runs.
    QTest::mouseClick(nombre->Tabla1->viewport(), Qt::LeftButton, {},
                      nombre->Tabla1->visualItemRect(nombre->Tabla1->item(0, 2)).center());
    EXPECT_EQ(pantalla->UsuarioActual.IdTercero, luisa);
    EXPECT_EQ(Busca("TextCedula")->Text(), "88123");
}

TEST_F(FrmAccesoTest, AKeyResetNeedsItsRightAndAConfirmation) {
    const int a = Persona("ANA", 110, "1");
    // Gives ANA a key different from the initial one, so the old and the reset key can be told
    // apart by logging in with each.
    ASSERT_TRUE(Dao_Pw().CambiarClave(a, "9876"));
    Abrir();
    ElegirFila(a);
    respondedor().respuestas = {static_cast<int>(RespuestaMensaje::No)};
    pantalla->InicializarClave();
    // After a no, the key set above still finds her.
    EXPECT_EQ(Dao_Pw().getUsuarioClave("1109876").id, a);
    respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Si)};
    pantalla->InicializarClave();
    // The old key no longer finds anyone, and a login that fails gives a user with an empty name.
    EXPECT_EQ(Dao_Pw().getUsuarioClave("1109876").Nombre(), "");
    // The initial key works after the reset, but she is marked as having to choose a new one.
    EXPECT_TRUE(Dao_Pw().getUsuarioClave("1100735").DebeCambiarClave);
    EXPECT_EQ(respondedor().Textos().last(), "Asignacion de Clave correcta");
    pantalla->AgregarNuevo();  // nobody shown
    pantalla->InicializarClave();
    EXPECT_EQ(respondedor().Textos().last(), "Asignacion de Clave incorrecta");

    // Leaves out "Modificar Accesos" and "Eliminar Accesos". The screen stays open, so the refusal
    // shows that rights are checked at the action and not just on opening.
    SesionConDerechos({"Modificar Empleados", "Registrar Accesos"});
    ElegirFila(a);
    respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Si)};
    pantalla->InicializarClave();
    EXPECT_EQ(respondedor().Textos().last(), DerechosPantalla::TextoSinDerecho());
}

// Registering people or changing their data does not hand out rights: a profile other than the
// proposed one needs "Modificar Accesos", and nobody raises their own.
TEST_F(FrmAccesoTest, ProfilesAreGivenOnlyWithTheRightToManageThemAndNeverToOneself) {
    const int ana = Persona("ANA", 110, "1");
    Abrir();
    struct Caso { const char* que; bool nuevo; bool gestiona; const char* acceso; const char* empieza; };
    // ANA is the logged-in user throughout: the first two cases act on her own record, the last
    // two register LUIS. Having the right to manage profiles changes the reason for the refusal
    // but does not let her raise herself.
    const Caso casos[] = {
        {"own profile to master, without the right", false, false, "MAESTRO", "Dar o cambiar el acceso"},
        {"own profile to master, with the right", false, true, "MAESTRO", "No puede darse derechos"},
        {"a new master, without the right", true, false, "MAESTRO", "Dar o cambiar el acceso"},
        {"a new waiter, the proposed profile", true, false, "MESERO", "Datos Correctamente Almacenados"},
    };
    for (const Caso& c : casos) {
        // The third right, "Modificar Accesos", is the only difference between the two sessions.
        if (c.gestiona) SesionConDerechos({kTodos[0], kTodos[1], kTodos[2]}, ana);
        else SesionConDerechos({kTodos[0], kTodos[1]}, ana);
        respondedor().registros.clear();
        if (c.nuevo) {
            pantalla->AgregarNuevo();
            Busca("TextNombre")->setText("LUIS");
            // The last two cases share this document, which works because the refused registration
            // before must not have stored anyone.
            Busca("TextCedula")->setText("777");
            Caja("TextNick")->setText("luis");
        } else {
            ElegirFila(ana);
        }
        Acceso(c.acceso);
        emit Boton("btnModificar")->Click();
        // A single message each time: either the refusal or the confirmation, never both.
        ASSERT_EQ(respondedor().registros.size(), 1u) << c.que;
        EXPECT_TRUE(respondedor().registros[0].texto.startsWith(c.empieza)) << c.que << ": " << respondedor().registros[0].texto.toStdString();
        EXPECT_EQ(Dao_Pw().getPw(ana).Acceso, "MESERO") << c.que;
    }
    // The seeded master is still the only one, so neither ANA nor LUIS got the profile in any
    // case.
    EXPECT_EQ(FilasPw("UPPER(acceso) = ?", "MAESTRO"), 1);
}

TEST_F(FrmAccesoTest, ButtonsFollowTheRightsAndTheScreenChecksThemItself) {
    SesionConDerechos({"Modificar Empleados", "Eliminar Accesos"});
    Abrir();
    EXPECT_TRUE(Boton("btnEliminar")->isVisible());
    // The buttons for adding and saving are hidden, not merely disabled, when the session lacks
    // their rights.
    EXPECT_FALSE(Boton("btnAdicionar")->isVisible());
    EXPECT_FALSE(Boton("btnModificar")->isVisible());
    EXPECT_FALSE(pantalla->findChild<QPushButton*>("Command10")->isVisible());
    // Called directly, past the hidden button: the method has to refuse by itself, and the caption
    // shows that the screen did not switch to registering.
    pantalla->AgregarNuevo();
    EXPECT_EQ(Boton("btnModificar")->Caption(), "Modificar");
    EXPECT_EQ(respondedor().Textos(), QStringList{DerechosPantalla::TextoSinDerecho()});

    SesionConDerechos({"Registrar Accesos"});
    EXPECT_FALSE(FrmAcceso::PuedeAbrir());
    // Opened even though PuedeAbrir says no, to check what the screen does when a caller ignores
    // that answer.
    Abrir();
    // Just the header, without the placeholder row that an empty table shows, where the count is
    // 2.
    EXPECT_EQ(Tabla()->rows(), 1);  // nothing listed
    pantalla->AgregarNuevo();
    EXPECT_EQ(Boton("btnModificar")->Caption(), "Modificar");
}

TEST_F(FrmAccesoTest, APhotoChosenIsStoredWithTheNextSave) {
    const int a = Persona("ANA", 110, "1");
    QImage foto(40, 30, QImage::Format_RGB32);
    foto.fill(Qt::blue);
    const QString archivo = dir_.filePath("foto.png");
    ASSERT_TRUE(foto.save(archivo));
    Abrir();
    ElegirFila(a);
    EXPECT_TRUE(pantalla->Picture1.isNull());
    // ElegirArchivo is a replaceable function, so the test supplies the path without a file
    // dialog.
    pantalla->ElegirArchivo = [&] { return archivo; };
    pantalla->CargarImagen();
    EXPECT_TRUE(Dao_Pw().getPw(a).Imagen.isNull());  // not before the save
    // An empty path means cancelled: the picture already chosen must stay on show and be the one
    // saved.
    pantalla->ElegirArchivo = [] { return QString(); };  // the file dialog cancelled
    pantalla->CargarImagen();
    EXPECT_EQ(pantalla->Picture1.size(), QSize(40, 30));
    pantalla->Guardar();
    const QImage guardada = Dao_Pw().getPw(a).Imagen;
    ASSERT_FALSE(guardada.isNull());
    EXPECT_EQ(guardada.size(), QSize(40, 30));
    // Choosing the person again loads the photo from the stored row, so this checks reading it
    // back and not just what was left on the screen.
    ElegirFila(a);
    EXPECT_EQ(pantalla->Picture1.size(), QSize(40, 30));
    EXPECT_FALSE(pantalla->findChild<QLabel*>("Image1")->pixmap().isNull());
}

// A new person is offered the profile with the fewest rights and that job, whatever jobs the
// staff holds; a profile that may manage access, such as the master's, is never proposed.
TEST_F(FrmAccesoTest, ANewPersonStartsWithTheLeastPrivilegedProfileAndItsJob) {
    struct Caso { const char* nombre; std::vector<const char*> cajero, mesero; QString perfil; };
    // CAJERO has two rights and MESERO one, so MESERO is proposed; in the second case the counts
    // are reversed and so is the answer. In the third, CAJERO has fewest but both may manage
    // access, so nothing is proposed.
    const std::vector<Caso> casos = {
        {"el de menos derechos", {"Cerrar Cuentas", "Registrar Comandas"}, {"Registrar Comandas"}, "MESERO"},
        {"el otro tiene menos", {"Registrar Comandas"}, {"Registrar Comandas", "Cerrar Cuentas"}, "CAJERO"},
        {"el de menos administra accesos: ninguno", {"Modificar Accesos"}, {"Modificar Accesos", "Cerrar Cuentas"}, ""},
    };
    DAO_Accesos().crearAcceso("CAJERO");
    for (const Caso& c : casos) {
        // Clears what the previous case granted, so each case counts only its own rights.
        db().Ejecutar("DELETE FROM \"Acceso-Funcion\" WHERE ACCESO IN ('CAJERO', 'MESERO')");
        for (auto [perfil, funciones] : {std::pair{"CAJERO", c.cajero}, std::pair{"MESERO", c.mesero}})
            for (const char* f : funciones)
                db().Ejecutar("INSERT INTO \"Acceso-Funcion\" (ACCESO, IDFUNCION) SELECT ?, ID FROM FUNCIONES WHERE FUNCION = ?",
                              QString::fromUtf8(perfil), QString::fromUtf8(f));
        // A fresh screen for each case, opened after the grants are in place.
        Abrir();
        pantalla->AgregarNuevo();
        EXPECT_EQ(Lista("cmbAcceso")->currentText(), c.perfil) << c.nombre;
        // Only the master holds a job, yet the usual jobs stay on offer.
        EXPECT_GE(Lista("ComboLabor")->findText("MESERO"), 0) << c.nombre;
        // The job proposed has the same name as the profile. Without a profile the test only
        // requires that the master's job is not offered as the default.
        if (!c.perfil.isEmpty()) EXPECT_EQ(Lista("ComboLabor")->currentText(), c.perfil) << c.nombre;
        else EXPECT_NE(Lista("ComboLabor")->currentText(), "MAESTRO") << c.nombre;
    }
}

} // namespace
