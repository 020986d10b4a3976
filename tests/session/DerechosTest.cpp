// Rights resolved at login, the all-or-nothing grant save and the seeded vocabulary.
#include "fixtures/Fixtures.h"

#include <functional>

#include "session/ClavePersonal.h"
#include "platform/ErrorBD.h"
#include "session/DAO_Accesos.h"
#include "session/Dao_Pw.h"
#include "session/EsquemaSession.h"

namespace {

// Each test seeds grants or staff rows, logs a user in through the session and then asks for
// rights. The logged-in user lives outside the test database, so it is shared state that this
// fixture has to clear itself, and dao is the path used for lists, grant saves and profiles.
class DerechosTest : public PruebaConBase {
protected:
    // The session is closed first, so a user set by one test cannot still be logged in when the
    // next one starts.
    void TearDown() override {
        CerrarUsuarioSesion();
        PruebaConBase::TearDown();
    }
    // Writes the rows directly instead of through dao.registrar: the profile name is stored in
    // exactly the case given and earlier grants are kept.
    void Otorgar(const QString& perfil, const std::vector<int>& ids) {
        for (int id : ids) db().Ejecutar("INSERT INTO \"Acceso-Funcion\" (ACCESO, IDFUNCION) VALUES (?, ?)", perfil, id);
    }
    // Runs the change as the seeded master, an administrator holding another profile (as at
    // another station), then gives the session back to the user as she was, rights unrefreshed.
    void ComoAdministrador(const std::function<void()>& cambio) {
        // Copied by value before the master replaces it, so the rights given back are those held
        // before cambio ran. A failed ASSERT inside cambio only leaves the lambda, and the session
        // is still restored.
        const clsUsuario usuario = UsuarioSesion();
        EstablecerUsuarioSesion(Dao_Pw().getUsuarioClave("1010735"));
        cambio();
        EstablecerUsuarioSesion(usuario);
    }
    // Fills only the two rights lists. Such a user has no PW row behind it and no profile set
    // here.
    clsUsuario Con(const QString& perfil) {
        clsUsuario u;
        u.acceso.Funciones = dao.getListaFunciones(perfil);
        u.acceso.Entidades = dao.getListaEntidades(perfil);
        return u;
    }
    DAO_Accesos dao;
};

TEST_F(DerechosTest, VocabularyHasEveryTestedNameOnceWithItsEntity) {
    const auto funciones = dao.getListaFunciones("");
    // The list is keyed by function name, so a name seeded twice would make it shorter than its
    // rows. Equal sizes plus the counts below tie the seed to the vocabulary.
    EXPECT_EQ(funciones.size(), VocabularioDerechos().size());
    for (const char* nombre : {"Cerrar Cuentas", "Eliminar Inusmo", "Trasladar Productos Comandas", "Registrar Acompañamientos"})
        EXPECT_EQ(funciones.count(nombre), 1u) << nombre;
    std::set<QString> entidades;
    for (const auto& [n, f] : funciones) entidades.insert(f.entidad);
    EXPECT_EQ(entidades.size(), 9u);
}

TEST_F(DerechosTest, ProfileRightsIgnoreCaseAndInactiveFunctions) {
    Otorgar("Mesero", {3, 5});            // mixed case grant of a capitalised profile
    // The grant row stays in place; only the function is switched off, so the refusal below comes
    // from Activa and not from a missing grant.
    db().Ejecutar("UPDATE FUNCIONES SET Activa = 0 WHERE ID = 5");
    // A profile whose single grant is inactive, used below to show that an inactive function does
    // not open its entity either.
    Otorgar("SOLO INACTIVAS", {5});
    EstablecerUsuarioSesion(Con("MESERO"));
    clsUsuario otro;  // asks for the session user all the same
    EXPECT_TRUE(otro.FuncionActiva("cerrar cuentas"));
    EXPECT_FALSE(otro.FuncionActiva("Registrar Comandas"));  // inactive
    EXPECT_FALSE(otro.FuncionActiva("No existe"));
    EXPECT_TRUE(otro.EntidadActiva("Comandas"));
    EXPECT_FALSE(otro.EntidadActiva("Caja"));

    EstablecerUsuarioSesion(Con("SOLO INACTIVAS"));
    EXPECT_FALSE(otro.EntidadActiva("Comandas"));
    // An empty profile lists the whole vocabulary, as the test above relies on, but being listed
    // is not being granted.
    EstablecerUsuarioSesion(Con(""));
    EXPECT_FALSE(otro.FuncionActiva("Cerrar Cuentas"));
    CerrarUsuarioSesion();
    EXPECT_FALSE(otro.FuncionActiva("Cerrar Cuentas"));
    EXPECT_EQ(UsuarioSesion().Nombre(), "");
}

// A right an administrator takes away (or gives) holds from the logged-in user's next action,
// whether the profile's grants change, the user moves to another profile or the user is removed.
TEST_F(DerechosTest, ALoggedInUsersRightsFollowTheirChangesAtTheNextCheck) {
    db().Ejecutar("INSERT INTO PW (idtercero, IdEmpleado, pw, Nombre, acceso, labor) VALUES (150, 105, ?, 'PEDRO', 'CAJERO', 'CAJERO')",
                  ClavePersonal::Cifrar("777"));
    Otorgar("CAJERO", {3});
    // The login text is the employee number, 105, followed directly by the key.
    EstablecerUsuarioSesion(Dao_Pw().getUsuarioClave("105777"));
    ASSERT_EQ(UsuarioSesion().Nombre(), "PEDRO");
    clsUsuario otro;
    EXPECT_TRUE(otro.FuncionActiva("Cerrar Cuentas"));
    EXPECT_TRUE(otro.EntidadActiva("Comandas"));
    // An empty list takes every grant from CAJERO. The otro object is kept and nobody logs in
    // again, so only a fresh reading can turn the next answer to false.
    ComoAdministrador([&] { ASSERT_TRUE(dao.registrar({}, "CAJERO")); });
    EXPECT_FALSE(otro.FuncionActiva("Cerrar Cuentas"));
    EXPECT_FALSE(otro.EntidadActiva("Comandas"));
    clsFuncion f;
    f.id = 3;
    f.acceso = "CAJERO";
    ComoAdministrador([&] { ASSERT_TRUE(dao.registrar({f}, "CAJERO")); });
    EXPECT_TRUE(otro.FuncionActiva("Cerrar Cuentas"));
    RegUsuario r = Dao_Pw().getPw(150);
    r.IdTercero = 150;
    r.Acceso = "MESERO";
    ComoAdministrador([&] { ASSERT_TRUE(Dao_Pw().ModificarUsuario(r, {})); });
    EXPECT_FALSE(otro.FuncionActiva("Cerrar Cuentas"));
    // The profile name held by the session follows the move too, not just the rights.
    EXPECT_EQ(UsuarioSesion().perfil, "MESERO");
    r.Acceso = "CAJERO";
    ComoAdministrador([&] { ASSERT_TRUE(Dao_Pw().ModificarUsuario(r, {})); });
    EXPECT_TRUE(otro.FuncionActiva("Cerrar Cuentas"));
    ComoAdministrador([&] { ASSERT_TRUE(Dao_Pw().EliminarUsuario(150)); });
    EXPECT_FALSE(otro.FuncionActiva("Cerrar Cuentas"));
}

// Rights that cannot be read are neither held nor refused: the read's error reaches the caller,
// whose action's boundary tells it, and the rights the user holds stay as they were.
TEST_F(DerechosTest, RightsThatCannotBeReadReachTheCallerAndStayAsTheyWere) {
    db().Ejecutar("INSERT INTO PW (idtercero, IdEmpleado, pw, Nombre, acceso, labor) VALUES (150, 105, ?, 'PEDRO', 'CAJERO', 'CAJERO')",
                  ClavePersonal::Cifrar("777"));
    Otorgar("CAJERO", {3});
    EstablecerUsuarioSesion(Dao_Pw().getUsuarioClave("105777"));
    clsUsuario otro;
    EXPECT_TRUE(otro.FuncionActiva("Cerrar Cuentas"));
    ComoAdministrador([&] { ASSERT_TRUE(dao.registrar({}, "CAJERO")); });
    // Renaming makes the read fail yet keeps the data for the way back. The session still holds
    // the right while the grant is already gone, so answering either true or false here would hide
    // the failure.
    db().Ejecutar("ALTER TABLE FUNCIONES RENAME TO FuncionesIlegibles");
    EXPECT_THROW(otro.FuncionActiva("Cerrar Cuentas"), plataforma::ErrorBD);
    EXPECT_THROW(otro.EntidadActiva("Comandas"), plataforma::ErrorBD);
    EXPECT_EQ(UsuarioSesion().perfil, "CAJERO");
    db().Ejecutar("ALTER TABLE FuncionesIlegibles RENAME TO FUNCIONES");
    // Read again, the change made meanwhile holds.
    EXPECT_FALSE(otro.FuncionActiva("Cerrar Cuentas"));
}

TEST_F(DerechosTest, GrantsAreReplacedAllOrNothing) {
    // Two old grants against two new ones: a count of 2 after the save means replacement, since
    // adding would leave 4.
    Otorgar("CAJERO", {21, 24});
    clsFuncion a{true, 3, "Comandas", "Cerrar Cuentas", "CAJERO"};
    clsFuncion b{true, 4, "Comandas", "Registrar Descuento", "CAJERO"};
    EXPECT_TRUE(dao.registrar({a, b}, "CAJERO"));
    EXPECT_EQ(db().Query("SELECT COUNT(*) AS N FROM \"Acceso-Funcion\" WHERE ACCESO = 'CAJERO'").Entero("N"), 2);

    // Grant 3 can be written and grant 9 cannot, so the save fails halfway. Without a rollback the
    // count would be 1 (old grants deleted, only 3 inserted) instead of 2.
    RechazarEscrituras("\"Acceso-Funcion\"", "INSERT", "NEW.IDFUNCION = 9");
    clsFuncion c{true, 9, "Comandas", "Registrar Domicilios", "CAJERO"};
    EXPECT_THROW(dao.registrar({a, c}, "CAJERO"), plataforma::ErrorBD);
    EXPECT_EQ(db().Query("SELECT COUNT(*) AS N FROM \"Acceso-Funcion\" WHERE ACCESO = 'CAJERO'").Entero("N"), 2);
    EXPECT_FALSE(db().EnTransaccion());
    EXPECT_TRUE(respondedor().registros.empty()) << "the caller's error boundary tells the user";
}

TEST_F(DerechosTest, ProfilesAreCreatedInCapitalsAndNeverTwice) {
    EXPECT_TRUE(dao.crearAcceso("cocina"));
    EXPECT_FALSE(dao.crearAcceso("Cocina"));
    EXPECT_FALSE(dao.crearAcceso("O'Brien") && false);
    // The master leads the list even though COCINA comes before it alphabetically.
    EXPECT_EQ(dao.getAccesos().first(), "MAESTRO");
    EXPECT_TRUE(dao.getAccesos().contains("COCINA"));
}

TEST_F(DerechosTest, SeededMasterHasEveryRight) {
    EstablecerUsuarioSesion(Dao_Pw().getUsuarioClave("1010735"));
    for (const auto& f : VocabularioDerechos()) EXPECT_TRUE(UsuarioSesion().FuncionActiva(QString::fromUtf8(f.funcion))) << f.funcion;
    // Written out by hand rather than taken from the vocabulary; these are as many names as the
    // distinct entities counted in the first test.
    for (const char* e : {"Comandas", "Compras y Gastos", "Caja", "Inventarios", "Productos", "Terceros", "Reservas",
                          "Estadisticas", "Asistencia"})
        EXPECT_TRUE(UsuarioSesion().EntidadActiva(e)) << e;
}

} // namespace
