// Key login: the number and the key are looked up apart, bound, and the key checked in code.
#include "SesionPrueba.h"
#include "fixtures/Fixtures.h"

#include "app/EsquemaCompleto.h"
#include "base/ErrorAviso.h"
#include "session/ClavePersonal.h"
#include "session/Dao_Pw.h"
#include "session/IntentosClave.h"
#include "base/Reloj.h"

#include <functional>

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

TEST_F(LoginTest, ChangingTheConfiguredInitialKeyFreesNobodyAndForcesNobody) {
    RegUsuario nuevo;
    nuevo.Nombre = "NUEVO";
    nuevo.IdEmpleado = 104;
    ASSERT_GT(dao.NuevoUsuario(nuevo, {}), 0);          // on the default initial key
    ASSERT_TRUE(dao.CambiarClave(1020, "4321"));        // ANA's own key
    db().Ejecutar("INSERT INTO XX0100 (NOMBRE, DESCRIPCION) VALUES ('Clave Inicial', '4321')");
    struct Caso { const char* texto; const char* nombre; bool debeCambiar; };
    const Caso casos[] = {
        {"1040735", "NUEVO", true},    // still on the old initial key
        {"1010735", "MAESTRO", true},  // the seeded master too
        {"1024321", "ANA", false},     // her own key, which is now the initial one
    };
    for (const auto& c : casos) {
        const clsUsuario u = dao.getUsuarioClave(c.texto);
        EXPECT_EQ(u.Nombre(), c.nombre) << c.texto;
        EXPECT_EQ(u.DebeCambiarClave, c.debeCambiar) << c.texto;
    }
    ASSERT_TRUE(dao.InicializarClave(1020));
    EXPECT_TRUE(dao.getUsuarioClave("1024321").DebeCambiarClave);
    ASSERT_TRUE(dao.CambiarClave(nuevo.IdTercero, "0735"));  // a key the user chose is never forced
    EXPECT_FALSE(dao.getUsuarioClave("1040735").DebeCambiarClave);
}

TEST_F(LoginTest, AnOlderDatabaseMarksOnceTheRowsStillOnAnInitialKey) {
    db().Ejecutar("INSERT INTO XX0100 (NOMBRE, DESCRIPCION) VALUES ('Clave Inicial', '4321')");
    struct Caso { int numero; QString guardada; bool marcada; };
    const Caso casos[] = {
        {111, ClavePersonal::Cifrar("0735"), true},   // the default initial key
        {112, ClavePersonal::Cifrar("4321"), true},   // the configured one
        {113, "0735", true},                          // in clear, from an older version
        {114, ClavePersonal::Cifrar("9999"), false},
        {115, "abc", false},
        {116, "", false},
    };
    for (const auto& c : casos)
        db().Ejecutar("INSERT INTO PW (idtercero, IdEmpleado, pw, Nombre) VALUES (?, ?, ?, 'X')", c.numero * 10, c.numero,
                      c.guardada);
    ComoBaseAnterior(db());
    AplicarEsquema(db(), EsquemaCompleto());
    for (const auto& c : casos)
        EXPECT_EQ(db().Query("SELECT CambiarClave FROM PW WHERE IdEmpleado = ?", c.numero).Entero("CambiarClave") != 0, c.marcada)
            << c.numero;
    EXPECT_TRUE(dao.getUsuarioClave("1124321").DebeCambiarClave);
    EXPECT_TRUE(dao.getUsuarioClave("1010735").DebeCambiarClave);
    EXPECT_FALSE(dao.getUsuarioClave("1149999").DebeCambiarClave);

    ASSERT_TRUE(dao.CambiarClave(1110, "5555"));
    db().Ejecutar("UPDATE PW SET pw = ? WHERE IdEmpleado = 114", ClavePersonal::Cifrar("0735"));
    AplicarEsquema(db(), EsquemaCompleto());  // opened again: nothing is marked a second time
    EXPECT_FALSE(dao.getUsuarioClave("1115555").DebeCambiarClave);
    EXPECT_FALSE(dao.getUsuarioClave("1140735").DebeCambiarClave);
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

// Both roads a key approves by (the hand-over's and the authorisation of a deletion) refuse it.
TEST_F(LoginTest, NobodyWhoMustStillChangeTheKeyApprovesAnything) {
    struct Caso { const char* como; std::function<void()> preparar; const char* texto; const char* nombre; };
    const Caso casos[] = {
        {"seeded master on the initial key", [] {}, "1010735", ""},
        {"master after choosing a key", [this] { ASSERT_TRUE(dao.CambiarClave(dao.getUsuarioClave("1010735").id, "Nueva77")); },
         "101nueva77", "MAESTRO"},
        {"key reset by an administrator", [this] { ASSERT_TRUE(dao.InicializarClave(1020)); }, "1020735", ""},
        {"flag set over a key of her own", [this] {
             ASSERT_TRUE(dao.CambiarClave(1020, "Clave9"));
             db().Ejecutar("UPDATE PW SET CambiarClave = 1 WHERE idtercero = 1020");
         }, "102Clave9", ""},
        {"and once she changed it", [this] { ASSERT_TRUE(dao.CambiarClave(1020, "Otra1")); }, "102otra1", "ANA"},
    };
    for (const auto& c : casos) {
        c.preparar();
        EXPECT_EQ(dao.ValidarClave(c.texto).Nombre, c.nombre) << c.como;
        EXPECT_EQ(dao.AutorizarClave(c.texto).Nombre(), c.nombre) << c.como;
    }
}

// An older database may hold a number two people share: each gets in by their own key (the
// only master among them too), and a key both share logs nobody in and tells whoever typed it.
TEST_F(LoginTest, ASharedNumberLetsEachPersonInByTheirOwnKeyAndRefusesAKeyBothHave) {
    SinNumeroUnico(db());
    Agregar(105, "PEDRO", "11", "CAJERO", 51);
    Agregar(105, "SOFIA", "22", "MAESTRO", 52);
    Agregar(106, "TOMAS", "33", "MESERO", 61);
    Agregar(106, "TERESA", "33", "MESERO", 62);  // the same key on both
    db().Ejecutar("INSERT INTO PW (idtercero, IdEmpleado, pw, Nombre, acceso, labor) VALUES (71, 101, ?, 'OTRO', 'MESERO', "
                  "'MESERO')",
                  ClavePersonal::Cifrar("4444"));
    struct Caso { const char* texto; const char* nombre; bool avisa; };
    const Caso casos[] = {
        {"10511", "PEDRO", false},     // the key of one of the two
        {"10522", "SOFIA", false},     // the key of the other
        {"10633", "", true},           // a key both have: nobody can tell who typed it
        {"10599", "", false},          // a wrong key stays silent as always
        {"102Clave9", "ANA", false},
        {"1014444", "OTRO", false},    // the master's number shared with another row
    };
    const QString aviso = "El número %1 está asignado a más de un usuario con esta misma clave: no se puede ingresar con ella "
                          "hasta que se corrija en el registro de personal (Supervisor, Acceso).";
    for (const auto& c : casos) {
        const std::function<QString()> miembros[] = {
            [&] { return dao.getUsuarioClave(c.texto).Nombre(); },
            [&] { return dao.ValidarClave(c.texto).Nombre; },
            [&] { return dao.AutorizarClave(c.texto).Nombre(); },
        };
        for (const auto& miembro : miembros) {
            if (!c.avisa) {
                EXPECT_EQ(miembro(), c.nombre) << c.texto;
                continue;
            }
            // The refusal reaches the caller, whose error boundary shows it; the data class shows nothing.
            try {
                miembro();
                ADD_FAILURE() << c.texto << " logged in or was refused without a word";
            } catch (const ErrorAviso& e) {
                EXPECT_EQ(e.texto(), aviso.arg(QString(c.texto).left(3))) << c.texto;
                EXPECT_EQ(e.icono(), IconoMensaje::Advertencia);
            }
        }
        EXPECT_TRUE(respondedor().registros.empty()) << c.texto;
    }
    // The seeded master keeps its way in though another row holds 101.
    EXPECT_TRUE(dao.getUsuarioClave("1010735").DebeCambiarClave);
    const int maestro = dao.getUsuarioClave("1010735").id;
    ASSERT_TRUE(dao.CambiarClave(maestro, "5826"));
    EXPECT_EQ(dao.ValidarClave("1015826").Nombre, "MAESTRO");
    EXPECT_EQ(dao.getUsuarioClave("1015826").id, maestro);
}

// Whether a number exists cannot be told by the time its check takes: a number nobody has, a
// wrong key, a right one, a key stored in clear and a damaged hash each cost one key derivation.
TEST_F(LoginTest, EveryCheckOfAKeyCostsOneDerivationWhetherOrNotTheNumberExists) {
    db().Ejecutar("INSERT INTO PW (idtercero, IdEmpleado, pw, Nombre, acceso, labor) VALUES (81, 107, 'clara', 'CLARA', "
                  "'MESERO', 'MESERO'), (82, 108, 'pbkdf2-sha256$60000$roto', 'ROTO', 'MESERO', 'MESERO')");
    struct Caso { const char* como; const char* texto; const char* nombre; };
    const Caso casos[] = {
        {"known number, right key", "102Clave9", "ANA"},
        {"known number, wrong key", "102Clave8", ""},
        {"unknown number", "999Clave9", ""},
        {"unknown number below the first", "000Clave9", ""},
        {"key stored in clear, wrong", "107otra", ""},
        {"damaged hash", "108Clave9", ""},
    };
    for (const auto& c : casos) {
        const long long antes = ClavePersonal::Derivaciones();
        EXPECT_EQ(dao.ValidarClave(c.texto).Nombre, c.nombre) << c.como;
        EXPECT_EQ(ClavePersonal::Derivaciones() - antes, 1) << c.como;
    }
}

} // namespace

namespace {
// Approval keys share the login's wait: misses of a number make its next key wait, on any
// screen that checks one, and a right key clears the count.
TEST_F(LoginTest, ApprovalKeysGoThroughTheWaitOfTheirNumber) {
    const QDateTime t0(QDate(2024, 5, 1), QTime(12, 0));
    Reloj::Fijar(t0);
    int espera = -1;
    for (const char* errada : {"102Clave8", "102x", "102Clave99"}) {
        EXPECT_EQ(dao.ValidarClave(errada, &espera).Nombre, "") << errada;
        EXPECT_EQ(espera, 0) << errada;
    }
    // The right key is not even checked while the wait lasts, by either road.
    EXPECT_EQ(dao.ValidarClave("102Clave9", &espera).Nombre, "");
    EXPECT_EQ(espera, 2);
    EXPECT_EQ(dao.AutorizarClave("102Clave9", &espera).Nombre(), "");
    EXPECT_EQ(espera, 2);
    // Another number is not held.
    EXPECT_EQ(dao.ValidarClave("103xyz", &espera).Nombre, "LUIS");
    Reloj::Fijar(t0.addSecs(2));
    EXPECT_EQ(dao.AutorizarClave("102Clave8", &espera).Nombre(), "");
    EXPECT_EQ(espera, 0);
    Reloj::Fijar(t0.addSecs(6));
    EXPECT_EQ(dao.ValidarClave("102Clave9", &espera).Nombre, "ANA");
    EXPECT_EQ(espera, 0);
    EXPECT_EQ(IntentosClave::Espera(102), 0);
    EXPECT_EQ(db().Query("SELECT FallosClave FROM PW WHERE IdEmpleado = 102").Entero("FallosClave"), 0);
}

// A right key clears the count of its own number only: every other user's misses, last miss and
// wait stay as they were, whichever road (login or approval) took the right key.
TEST_F(LoginTest, ARightKeyLeavesEveryOtherUsersMissesAndWait) {
    const QDateTime t0(QDate(2024, 5, 1), QTime(12, 0));
    Reloj::Fijar(t0);
    Agregar(104, "PEDRO", "uvw", "MESERO");
    for (const char* errada : {"102a", "102b", "102c", "104a", "104b", "104c"}) dao.ValidarClave(errada);
    struct Foto {
        qint64 fallos;
        QString ultimo;
        int espera;
        bool operator==(const Foto&) const = default;
    };
    const auto foto = [&](int numero) {
        auto rs = db().Query("SELECT FallosClave, UltimoFalloClave FROM PW WHERE IdEmpleado = ?", numero);
        return Foto{rs.Entero("FallosClave"), rs.Texto("UltimoFalloClave"), IntentosClave::Espera(numero)};
    };
    const Foto ana = foto(102), pedro = foto(104);
    ASSERT_GT(ana.espera, 0);
    ASSERT_GT(pedro.espera, 0);
    int espera = -1;
    EXPECT_EQ(dao.ValidarClave("103xyz", &espera).Nombre, "LUIS");
    EXPECT_EQ(dao.AutorizarClave("103xyz", &espera).Nombre(), "LUIS");
    EXPECT_TRUE(foto(102) == ana);
    EXPECT_TRUE(foto(104) == pedro);
}

TEST(IntentosClave, NumberOfATypedText) {
    struct Caso { const char* texto; int numero; };
    for (const Caso& c : {Caso{"1024826", 102}, Caso{"102", 102}, Caso{"10", 0}, Caso{"1x2abc", 0}, Caso{"", 0}})
        EXPECT_EQ(IntentosClave::Numero(c.texto), c.numero) << c.texto;
}
} // namespace
