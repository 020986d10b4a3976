// The refusals that keep someone able to manage access: the logged-in user, the last user
// whose profile grants "Modificar Accesos", and the last profile that grants it.
#include "SesionPrueba.h"
#include "fixtures/Fixtures.h"

#include "base/ErrorAviso.h"
#include "platform/ErrorBD.h"
#include "session/DAO_Accesos.h"
#include "session/Dao_Pw.h"

#include <functional>

namespace {

constexpr int kAdministrar = 30;  // "Modificar Accesos" in the seeded vocabulary

class ProteccionAccesosTest : public PruebaConBase {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        maestro = static_cast<int>(db().Query("SELECT idtercero FROM PW WHERE IdEmpleado = 101").Entero("idtercero"));
        Perfil("CAJERO", {21, 23});
        Perfil("ADMIN", {kAdministrar});
        ana = Persona("ANA", 110, "CAJERO");
    }
    void TearDown() override {
        CerrarUsuarioSesion();
        PruebaConBase::TearDown();
    }
    void Perfil(const QString& nombre, std::initializer_list<int> ids) {
        std::vector<clsFuncion> lista;
        for (int id : ids) {
            clsFuncion f;
            f.acceso = nombre;
            f.id = id;
            lista.push_back(f);
        }
        ASSERT_TRUE(DAO_Accesos().crearAcceso(nombre, lista));
    }
    int Persona(const QString& nombre, int numero, const QString& acceso) {
        RegUsuario r;
        r.Nombre = nombre;
        r.IdEmpleado = numero;
        r.Acceso = acceso;
        return Dao_Pw().NuevoUsuario(r, {});
    }
    void Dar(int idtercero, const QString& acceso) { db().Ejecutar("UPDATE PW SET acceso = ? WHERE idtercero = ?", acceso, idtercero); }
    int maestro = 0, ana = 0;
};

TEST_F(ProteccionAccesosTest, PeopleKeepSomeoneAbleToManageAccessAndTheirOwnRights) {
    struct Caso {
        const char* que;
        std::function<QString()> motivo;
        QString empieza;  // "" when allowed
    };
    const auto gestor = [](int id) { SesionConDerechos({"Modificar Accesos"}, id); };
    const auto sinGestion = [](int id) { SesionConDerechos({"Modificar Empleados", "Registrar Accesos"}, id); };
    const std::vector<Caso> solos{
        {"delete oneself", [&] { SesionConDerechos({}, maestro); return ProteccionAccesos::NoEliminarUsuario(maestro); },
         "No puede eliminar su propio registro"},
        {"delete the only manager", [&] { SesionConDerechos({}, ana); return ProteccionAccesos::NoEliminarUsuario(maestro); },
         "No se puede eliminar: es el único usuario"},
        {"delete someone else", [&] { SesionConDerechos({}, maestro); return ProteccionAccesos::NoEliminarUsuario(ana); }, ""},
        {"demote oneself", [&] { gestor(maestro); return ProteccionAccesos::NoCambiarAcceso(maestro, "CAJERO"); },
         "No puede quitarse derechos a sí mismo"},
        {"keep one's profile, other letters", [&] { sinGestion(maestro); return ProteccionAccesos::NoCambiarAcceso(maestro, "maestro"); },
         ""},
        {"demote the only manager", [&] { gestor(ana); return ProteccionAccesos::NoCambiarAcceso(maestro, "CAJERO"); },
         "No se puede cambiar el acceso: es el único usuario"},
        {"move the only manager to another managing profile",
         [&] { gestor(ana); return ProteccionAccesos::NoCambiarAcceso(maestro, "ADMIN"); }, ""},
        {"promote someone else", [&] { gestor(maestro); return ProteccionAccesos::NoCambiarAcceso(ana, "MAESTRO"); }, ""},
        // Changing a profile needs the right to manage rights, and nobody raises their own.
        {"promote someone else without the right",
         [&] { sinGestion(maestro); return ProteccionAccesos::NoCambiarAcceso(ana, "MAESTRO"); }, "Dar o cambiar el acceso"},
        {"promote oneself without the right", [&] { sinGestion(ana); return ProteccionAccesos::NoCambiarAcceso(ana, "MAESTRO"); },
         "Dar o cambiar el acceso"},
        {"promote oneself with the right", [&] { gestor(ana); return ProteccionAccesos::NoCambiarAcceso(ana, "MAESTRO"); },
         "No puede darse derechos a sí mismo"},
        {"move oneself sideways", [&] { gestor(ana); return ProteccionAccesos::NoCambiarAcceso(ana, "ADMIN"); },
         "No puede quitarse derechos a sí mismo"},
        {"register someone as master", [&] { gestor(ana); return ProteccionAccesos::NoAsignarAcceso("MAESTRO"); }, ""},
        {"register someone as master without the right",
         [&] { sinGestion(ana); return ProteccionAccesos::NoAsignarAcceso("MAESTRO"); }, "Dar o cambiar el acceso"},
    };
    for (const Caso& c : solos) {
        const QString m = c.motivo();
        if (c.empieza.isEmpty()) EXPECT_EQ(m, "") << c.que;
        else EXPECT_TRUE(m.startsWith(c.empieza)) << c.que << ": " << m.toStdString();
    }
    // With a second manager the first may go, or lose the right.
    Dar(ana, "ADMIN");
    SesionConDerechos({"Modificar Accesos"}, ana);
    EXPECT_EQ(ProteccionAccesos::NoEliminarUsuario(maestro), "");
    EXPECT_EQ(ProteccionAccesos::NoCambiarAcceso(maestro, "CAJERO"), "");
    EXPECT_FALSE(ProteccionAccesos::NoCambiarAcceso(ana, "CAJERO").isEmpty());  // she is the logged-in user
}

TEST_F(ProteccionAccesosTest, ProfilesKeepOneThatManagesAccessAndIsHeld) {
    // ADMIN grants the right but nobody holds it: MAESTRO may not lose it.
    EXPECT_TRUE(ProteccionAccesos::NoGuardarFunciones("MAESTRO", false).startsWith("No se puede quitar «Modificar Accesos»"));
    EXPECT_EQ(ProteccionAccesos::NoGuardarFunciones("MAESTRO", true), "");
    EXPECT_EQ(ProteccionAccesos::NoGuardarFunciones("CAJERO", false), "");  // never had it
    EXPECT_TRUE(ProteccionAccesos::NoEliminarAcceso("maestro").contains("lo tiene un usuario"));
    Persona("BETO", 111, "CAJERO");
    EXPECT_TRUE(ProteccionAccesos::NoEliminarAcceso("CAJERO").contains("lo tienen 2 usuarios"));
    EXPECT_EQ(ProteccionAccesos::NoEliminarAcceso("ADMIN"), "");  // MAESTRO, held, still manages
    Dar(ana, "ADMIN");
    EXPECT_EQ(ProteccionAccesos::NoGuardarFunciones("MAESTRO", false), "");
    // A profile nobody holds, the only one left with the right, stays.
    db().Ejecutar("DELETE FROM \"Acceso-Funcion\" WHERE ACCESO = 'MAESTRO' AND IDFUNCION = ?", kAdministrar);
    Dar(ana, "CAJERO");
    EXPECT_TRUE(ProteccionAccesos::NoEliminarAcceso("ADMIN").startsWith("No se puede eliminar el acceso ADMIN: es el único"));
}

// A user who may manage rights does not raise the profile she holds, by any road that saves
// grants; she may lower it, and raise a profile she does not hold.
TEST_F(ProteccionAccesosTest, NobodyRaisesTheProfileTheyHold) {
    Dar(ana, "ADMIN");
    SesionConDerechos({"Modificar Accesos"}, ana);
    const auto lista = [](const QString& acceso, std::initializer_list<int> ids) {
        std::vector<clsFuncion> l;
        for (int id : ids) {
            clsFuncion f;
            f.acceso = acceso;
            f.id = id;
            l.push_back(f);
        }
        return l;
    };
    const auto concedidas = [&](const QString& acceso) {
        return db().Query("SELECT COUNT(*) AS N FROM \"Acceso-Funcion\" WHERE ACCESO = ?", acceso).Entero("N");
    };
    DAO_Accesos dao;
    const QString motivo = ProteccionAccesos::NoElevarPropio("admin", lista("ADMIN", {kAdministrar, 21, 24}));
    EXPECT_TRUE(motivo.startsWith("No puede darse derechos a sí mismo")) << motivo.toStdString();
    // The same grants again, another's profile raised, or no session user: allowed.
    EXPECT_EQ(ProteccionAccesos::NoElevarPropio("ADMIN", lista("ADMIN", {kAdministrar})), "");
    EXPECT_TRUE(dao.registrar(lista("CAJERO", {21, 23, 24}), "CAJERO"));
    EXPECT_EQ(concedidas("CAJERO"), 3);

    // The data road refuses the raise itself, whichever screen or road asked, and keeps the grants.
    try {
        dao.registrar(lista("ADMIN", {kAdministrar, 21, 24}), "ADMIN");
        ADD_FAILURE() << "raising one's own profile was stored";
    } catch (const ErrorAviso& e) {
        EXPECT_TRUE(e.texto().startsWith("No puede darse derechos a sí mismo")) << e.texto().toStdString();
    }
    EXPECT_EQ(concedidas("ADMIN"), 1);
    EXPECT_FALSE(db().EnTransaccion());
    // Another administrator raises it; she may then lower the profile she holds.
    SesionConDerechos({"Modificar Accesos"}, maestro);
    EXPECT_TRUE(dao.registrar(lista("ADMIN", {kAdministrar, 21}), "ADMIN"));
    EXPECT_EQ(concedidas("ADMIN"), 2);
    SesionConDerechos({"Modificar Accesos"}, ana);
    EXPECT_TRUE(dao.registrar(lista("ADMIN", {kAdministrar}), "ADMIN"));
    EXPECT_EQ(concedidas("ADMIN"), 1);

    CerrarUsuarioSesion();
    EXPECT_EQ(ProteccionAccesos::NoElevarPropio("ADMIN", lista("ADMIN", {kAdministrar, 21})), "");
}

TEST_F(ProteccionAccesosTest, ProfilesAreCreatedWithTheirGrantsAndDeletedWholly) {
    DAO_Accesos dao;
    EXPECT_FALSE(dao.crearAcceso("cajero", {}));  // exists already, other letters
    EXPECT_TRUE(dao.concede("cajero", "Consultar Ventas"));
    EXPECT_EQ(dao.funcionesQuePierde("MAESTRO", "CAJERO"), 76);
    EXPECT_EQ(dao.funcionesQuePierde("CAJERO", "MAESTRO"), 0);
    dao.eliminarAcceso("Cajero");
    EXPECT_FALSE(dao.existeAcceso("CAJERO"));
    EXPECT_EQ(db().Query("SELECT COUNT(*) AS N FROM \"Acceso-Funcion\" WHERE UPPER(ACCESO) = 'CAJERO'").Entero("N"), 0);
    // A refused grant leaves no profile behind.
    RechazarEscrituras("\"Acceso-Funcion\"", "INSERT", "NEW.IDFUNCION = 24");
    clsFuncion f;
    f.acceso = "CIERRE";
    f.id = 24;
    EXPECT_THROW(dao.crearAcceso("CIERRE", {f}), plataforma::ErrorBD);
    EXPECT_FALSE(dao.existeAcceso("CIERRE"));
    EXPECT_TRUE(respondedor().registros.empty()) << "the caller's error boundary tells the user";
}

} // namespace
