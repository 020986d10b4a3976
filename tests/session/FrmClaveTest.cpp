// The key change dialog driven as a user does: weak keys, keys the start screen's pad cannot
// type, a repetition that differs, the dialog's own pad, and a change that reaches only the
// user's own row and then ends the program.
#include "SesionPrueba.h"
#include "fixtures/Fixtures.h"

#include "controls/Comun.h"
#include "controls/xcKeypad.h"
#include "session/ClavePersonal.h"
#include "session/Dao_Pw.h"
#include "session/FrmClave.h"
#include "session/LogicaInicio.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Puts two users of the same name in the test database and opens the key dialog for the second,
// then works it through its boxes, accept button and pad. SetUp must create the users before the
// session and the session before the dialog, since each step uses the one before. The tests
// compare the answers recorded by respondedor() and look keys up again through Dao_Pw, so they
// check both what was told and what was stored.
class FrmClaveTest : public PruebaConBase {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        for (int n : {130, 131}) {
            RegUsuario r;
            r.Nombre = "ANA";  // two people of one name
            r.IdEmpleado = n;
            Dao_Pw().NuevoUsuario(r, {});
            ids.push_back(r.IdTercero);
            // Both rows get the same key, so only the employee number in front tells them apart at
            // login: 130 with 1111 is typed 1301111, and 131 with 1111 is typed 1311111.
            Dao_Pw().CambiarClave(r.IdTercero, "1111");
        }
        SesionConDerechos({}, ids[1], "ANA");
        dialogo = std::make_unique<FrmClave>(true);
        // Replaces the program's end with a counter, so a test can check that it was asked for and
        // still go on to its remaining checks.
        dialogo->TerminarPrograma = [this] { ++terminado; };
        dialogo->show();
    }
    void TearDown() override {
        // The dialog goes first, while the session and database it was opened on still exist.
        dialogo.reset();
        CerrarUsuarioSesion();
        PruebaConBase::TearDown();
    }
    QLineEdit* Txt(const char* nombre) const { return dialogo->findChild<QLineEdit*>(nombre); }
    QPushButton* Aceptar() const { return dialogo->findChild<QPushButton*>("Cmdcl"); }
    void Escribir(const char* caja, const QString& texto) {
        Txt(caja)->setText(texto);
        Aceptar()->click();
    }
    // Digits on the dialog's pad, then its Enter.
    void Pulsar(const QString& digitos) {
        auto* pad = dialogo->findChild<xcKeypad*>("keypad");
        // Each character becomes an index into cmdNum. A character that is not a digit gives -1,
        // so pass digits only.
        for (QChar c : digitos) pad->cmdNum[c.digitValue()]->click();
        pad->cmdSign->click();
    }
    std::vector<int> ids;
    std::unique_ptr<FrmClave> dialogo;
    int terminado = 0;
};

TEST_F(FrmClaveTest, WeakKeysAndDifferentRepetitionsAreRefusedAndNothingIsWritten) {
    EXPECT_EQ(dialogo->windowTitle(), "Nueva Contraseña");
    EXPECT_TRUE(Txt("Txt1")->isVisible());
    EXPECT_FALSE(Txt("Txt2")->isVisible());
    EXPECT_EQ(Txt("Txt1")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(Txt("Txt1")->maxLength(), 4);
    for (const char* debil : {"0735", "12", ""}) Escribir("Txt1", debil);
    Escribir("Txt1", "123");
    EXPECT_TRUE(Txt("Txt2")->isVisible());
    EXPECT_FALSE(Txt("Txt1")->isVisible());
    Escribir("Txt2", "124");
    EXPECT_TRUE(Txt("Txt1")->isVisible());
    EXPECT_EQ(Txt("Txt1")->text(), "");
    Aceptar()->click();  // nothing typed since the refusal
    const QString debil = "No es una Clave segura cambiela! ";
    const QString reintente = "  su Clave No se ha Cambiado reintente!  ";
    // Three weak keys give the first three messages. 123 is accepted silently, 124 differs from it
    // and gives the fourth, and the click with nothing typed gives the fifth.
    EXPECT_EQ(respondedor().Textos(), (QStringList{debil, debil, debil, reintente, reintente}));
    EXPECT_EQ(terminado, 0);
    // 131 followed by the old 1111 still finds the second user, so none of the refusals touched
    // the row.
    EXPECT_EQ(Dao_Pw().getUsuarioClave("1311111").id, ids[1]);
}

TEST_F(FrmClaveTest, AKeyThePadCannotTypeIsRefusedWithItsReason) {
    for (const char* clave : {"abc", "a7Z9", "12 3", "١٢٣"}) {  // letters, a blank, other digits
        // Emptied on each round so that the size check below counts this key's message alone.
        respondedor().registros.clear();
        Escribir("Txt1", clave);
        ASSERT_EQ(respondedor().registros.size(), 1u) << clave;
        EXPECT_TRUE(respondedor().registros[0].texto.startsWith("La clave solo puede tener números")) << clave;
        EXPECT_TRUE(Txt("Txt1")->isVisible());
        EXPECT_EQ(Txt("Txt1")->text(), "");
    }
    EXPECT_EQ(Dao_Pw().getUsuarioClave("1311111").id, ids[1]);
    EXPECT_TRUE(CajaClave::SeTecleaEnElTeclado("0789"));
    EXPECT_FALSE(CajaClave::SeTecleaEnElTeclado("07.9"));
}

TEST_F(FrmClaveTest, TheDialogsPadTypesBothEntriesAndTheChangeReachesOnlyTheUsersOwnRow) {
    auto* pad = dialogo->findChild<xcKeypad*>("keypad");
    ASSERT_NE(pad, nullptr);
    for (int d : {9, 9, 9}) pad->cmdNum[d]->click();
    pad->cmdBack->click();  // "C" empties the entry
    EXPECT_EQ(Txt("Txt1")->text(), "");
    // Five digits go into a box of four: 4, 8, 2 and 6 stay and the 7 is dropped.
    for (int d : {4, 8, 2, 6, 7}) pad->cmdNum[d]->click();
    EXPECT_EQ(Txt("Txt1")->text(), "4826");  // no fifth character
    pad->cmdSign->click();
    EXPECT_TRUE(Txt("Txt2")->isVisible());
    Pulsar("4826");
    EXPECT_EQ(respondedor().Textos(), QStringList{"  su Clave se ha cambiado con exito!  "});
    EXPECT_EQ(terminado, 1);
    EXPECT_TRUE(dialogo->Cambiada());
    EXPECT_EQ(Dao_Pw().getUsuarioClave("1314826").id, ids[1]);
    EXPECT_EQ(Dao_Pw().getUsuarioClave("1301111").id, ids[0]);  // the other ANA keeps hers
    // Reads the column directly, because a lookup by key would succeed however the key was stored.
    const QString guardada = db().Query("SELECT pw FROM PW WHERE idtercero = ?", ids[1]).Texto("pw");
    EXPECT_TRUE(ClavePersonal::EsCifrada(guardada));
    EXPECT_FALSE(guardada.contains("4826"));
}

TEST_F(FrmClaveTest, AUserWithoutARowCannotTypeAKey) {
    SesionConDerechos({}, 0, "NADIE");
    // A second dialog is needed because the fixture's was built while ANA's session was open.
    FrmClave sinFila(true);
    sinFila.TerminarPrograma = [this] { ++terminado; };
    sinFila.show();
    EXPECT_FALSE(sinFila.findChild<QLineEdit*>("Txt1")->isVisible());
    EXPECT_FALSE(sinFila.findChild<QPushButton*>("Cmdcl")->isEnabled());
    EXPECT_FALSE(sinFila.findChild<xcKeypad*>("keypad")->isEnabled());
}

} // namespace
