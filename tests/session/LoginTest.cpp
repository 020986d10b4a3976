// Key login: the number and the key are looked up apart, bound, and the key checked in code.
#include "SesionPrueba.h"
#include "fixtures/Fixtures.h"

#include "session/ClavePersonal.h"
#include "session/Dao_Pw.h"

namespace {

class LoginTest : public PruebaConBase {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        Agregar(102, "ANA", "Clave9", "CAJERO");
        Agregar(103, "LUIS", "xyz", "MESERO");
    }
    void Agregar(int numero, const QString& nombre, const QString& clave, const QString& acceso, int idtercero = 0) {
        db().Ejecutar("INSERT INTO PW (idtercero, IdEmpleado, pw, Nombre, acceso, labor) VALUES (?, ?, ?, ?, ?, ?)",
                      idtercero ? idtercero : numero * 10, numero, ClavePersonal::Cifrar(clave), nombre, acceso, acceso);
    }
    Dao_Pw dao;
};

TEST_F(LoginTest, TypedTextFindsOnlyTheRightPerson) {
    struct Caso { const char* texto; const char* nombre; };
    const Caso casos[] = {
        {"102Clave9", "ANA"},
        {"102CLAVE9", "ANA"},          // letter case is ignored
        {"102clave9", "ANA"},
        {"102Clave", ""},              // wrong key
        {"103Clave9", ""},             // another person's number
        {"102", ""},                   // number alone
        {"10", ""},
        {"", ""},
        {"999xyz", ""},                // unknown number
        {"'OR''='", ""},               // SQL text finds nobody
        {"102' OR '1'='1", ""},
        {"abcClave9", ""},
        {"103xyz", "LUIS"},
        {"1010735", "MAESTRO"},        // the seeded master with the initial key
    };
    for (const auto& c : casos)
        EXPECT_EQ(dao.getUsuarioClave(c.texto).Nombre(), c.nombre) << c.texto;
}

TEST_F(LoginTest, KeysAreStoredHashedAndNeverInClear) {
    auto rs = db().Query("SELECT pw FROM PW");
    for (; !rs.Eof(); rs.MoveNext()) {
        EXPECT_TRUE(ClavePersonal::EsCifrada(rs.Texto("pw")));
        EXPECT_FALSE(rs.Texto("pw").contains("0735"));
    }
    EXPECT_NE(ClavePersonal::Cifrar("abc"), ClavePersonal::Cifrar("abc"));  // salted
}

TEST_F(LoginTest, InitialKeyMustBeChangedAndAChangedKeyIsNotInitial) {
    clsUsuario maestro = dao.getUsuarioClave("1010735");
    EXPECT_TRUE(maestro.DebeCambiarClave);
    ASSERT_TRUE(dao.CambiarClave(maestro.id, "Nueva77"));
    EXPECT_EQ(dao.getUsuarioClave("1010735").Nombre(), "");
    clsUsuario otra = dao.getUsuarioClave("101nueva77");
    EXPECT_EQ(otra.Nombre(), "MAESTRO");
    EXPECT_FALSE(otra.DebeCambiarClave);
}

TEST_F(LoginTest, ConfiguredInitialKeyReplacesTheDefault) {
    db().Ejecutar("INSERT INTO XX0100 (NOMBRE, DESCRIPCION) VALUES ('Clave Inicial', '4321')");
    ASSERT_TRUE(dao.InicializarClave(1020));
    EXPECT_EQ(dao.getUsuarioClave("1020735").Nombre(), "");
    EXPECT_TRUE(dao.getUsuarioClave("1024321").DebeCambiarClave);
    EXPECT_FALSE(dao.InicializarClave(424242));
}

TEST_F(LoginTest, KeyInClearFromAnOlderDatabaseIsHashedAtItsFirstLogin) {
    db().Ejecutar("INSERT INTO PW (idtercero, IdEmpleado, pw, Nombre) VALUES (5, 105, 'vieja', 'PEDRO')");
    EXPECT_EQ(dao.getUsuarioClave("105VIEJA").Nombre(), "PEDRO");
    EXPECT_TRUE(ClavePersonal::EsCifrada(db().Query("SELECT pw FROM PW WHERE IdEmpleado = 105").Texto("pw")));
    EXPECT_EQ(dao.getUsuarioClave("105vieja").Nombre(), "PEDRO");
}

TEST_F(LoginTest, ApprovalKeyGivesTheRecordWithoutTheThirdParty) {
    const RegUsuario r = dao.ValidarClave("102clave9");
    EXPECT_EQ(r.Nombre, "ANA");
    EXPECT_EQ(r.Acceso, "CAJERO");
    EXPECT_EQ(r.IdTercero, 0);
    EXPECT_EQ(dao.ValidarClave("1x2clave9").Nombre, "");
}

TEST_F(LoginTest, ANumberOfTwoPeopleLogsNobodyInAndTellsWhoeverTypedARightKey) {
    SinNumeroUnico(db());
    Agregar(105, "PEDRO", "11", "CAJERO", 51);
    Agregar(105, "SOFIA", "22", "MAESTRO", 52);
    Agregar(106, "TOMAS", "33", "MESERO", 61);
    Agregar(106, "TERESA", "33", "MESERO", 62);  // even the same key on both
    struct Caso { const char* texto; const char* nombre; bool avisa; };
    const Caso casos[] = {
        {"10511", "", true},        // the key of one of the two
        {"10522", "", true},        // the key of the other
        {"10633", "", true},
        {"10599", "", false},       // a wrong key stays silent as always
        {"102Clave9", "ANA", false},
    };
    for (const auto& c : casos) {
        respondedor().registros.clear();
        EXPECT_EQ(dao.getUsuarioClave(c.texto).Nombre(), c.nombre) << c.texto;
        EXPECT_EQ(dao.ValidarClave(c.texto).Nombre, c.nombre) << c.texto;
        ASSERT_EQ(respondedor().registros.size(), c.avisa ? 2u : 0u) << c.texto;
        for (const auto& r : respondedor().registros) {
            EXPECT_TRUE(r.texto.contains(QString(c.texto).left(3))) << r.texto.toStdString();
            EXPECT_EQ(r.icono, IconoMensaje::Advertencia);
        }
    }
}

} // namespace
