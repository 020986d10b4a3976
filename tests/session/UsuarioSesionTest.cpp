// Rights asked of any user object answer for the session user: granted entities only, and
// nothing at all once the user logged out.
#include "session/clsUsuario.h"

#include <gtest/gtest.h>

namespace {

class UsuarioSesionTest : public ::testing::Test {
protected:
    void TearDown() override { CerrarUsuarioSesion(); }
    static clsUsuario ConEntidades(std::initializer_list<std::pair<const char*, bool>> entidades) {
        clsUsuario u;
        u.Nombre(QStringLiteral("ANA"));
        for (const auto& [nombre, activa] : entidades) u.acceso.Entidades[QString::fromUtf8(nombre)] = activa;
        return u;
    }
};

TEST_F(UsuarioSesionTest, OnlyAnEntityGrantedToTheSessionUserIsActive) {
    EstablecerUsuarioSesion(ConEntidades({{"Comandas", true}, {"Caja", false}}));
    // Another user object, with rights of its own that must not count.
    const clsUsuario otro = ConEntidades({{"Inventarios", true}, {"Caja", true}});
    struct Caso { const char* entidad; bool activa; };
    const Caso casos[] = {
        {"Comandas", true}, {"COMANDAS", true},  // names ignore letter case
        {"Caja", false},                         // listed but not granted
        {"Inventarios", false},                  // not in the session user's list
        {"", false},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(UsuarioSesion().EntidadActiva(c.entidad), c.activa) << c.entidad;
        EXPECT_EQ(otro.EntidadActiva(c.entidad), c.activa) << c.entidad;
    }
}

TEST_F(UsuarioSesionTest, AfterLogOutNoEntityIsActive) {
    EstablecerUsuarioSesion(ConEntidades({{"Comandas", true}, {"Caja", true}}));
    ASSERT_TRUE(UsuarioSesion().EntidadActiva("Comandas"));
    const clsUsuario guardado = UsuarioSesion();  // a copy a screen may still hold
    CerrarUsuarioSesion();
    for (const char* e : {"Comandas", "Caja", "Inventarios", ""}) {
        EXPECT_FALSE(UsuarioSesion().EntidadActiva(e)) << e;
        EXPECT_FALSE(guardado.EntidadActiva(e)) << e;
    }
}

} // namespace
