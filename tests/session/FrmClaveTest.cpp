// The key change dialog driven as a user does: weak keys, a repetition that differs, and a
// change that reaches only the user's own row and then ends the program.
#include "SesionPrueba.h"
#include "fixtures/Fixtures.h"

#include "session/ClavePersonal.h"
#include "session/Dao_Pw.h"
#include "session/FrmClave.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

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
            Dao_Pw().CambiarClave(r.IdTercero, "1111");
        }
        SesionConDerechos({}, ids[1], "ANA");
        dialogo = std::make_unique<FrmClave>(true);
        dialogo->TerminarPrograma = [this] { ++terminado; };
        dialogo->show();
    }
    void TearDown() override {
        dialogo.reset();
        CerrarUsuarioSesion();
        PruebaConBase::TearDown();
    }
    void Escribir(QLineEdit* t, const QString& texto) {
        t->setText(texto);
        dialogo->Cmdcl->click();
    }
    std::vector<int> ids;
    std::unique_ptr<FrmClave> dialogo;
    int terminado = 0;
};

TEST_F(FrmClaveTest, WeakKeysAndDifferentRepetitionsAreRefusedAndNothingIsWritten) {
    EXPECT_EQ(dialogo->windowTitle(), "Nueva Contraseña");
    EXPECT_TRUE(dialogo->Txt1->isVisible());
    EXPECT_FALSE(dialogo->Txt2->isVisible());
    EXPECT_EQ(dialogo->Txt1->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dialogo->Txt1->maxLength(), 4);
    for (const char* debil : {"0735", "ab", ""}) Escribir(dialogo->Txt1, debil);
    Escribir(dialogo->Txt1, "abc");
    EXPECT_TRUE(dialogo->Txt2->isVisible());
    EXPECT_FALSE(dialogo->Txt1->isVisible());
    Escribir(dialogo->Txt2, "ABC");  // case counts
    EXPECT_TRUE(dialogo->Txt1->isVisible());
    EXPECT_EQ(dialogo->Txt1->text(), "");
    dialogo->Cmdcl->click();  // nothing typed since the refusal
    const QString debil = "No es una Clave segura cambiela! ";
    const QString reintente = "  su Clave No se ha Cambiado reintente!  ";
    EXPECT_EQ(respondedor().Textos(), (QStringList{debil, debil, debil, reintente, reintente}));
    EXPECT_EQ(terminado, 0);
    EXPECT_EQ(Dao_Pw().getUsuarioClave("1311111").id, ids[1]);
}

TEST_F(FrmClaveTest, AChangeReachesOnlyTheUsersOwnRowAndEndsTheProgram) {
    Escribir(dialogo->Txt1, "a7Z9");
    Escribir(dialogo->Txt2, "a7Z9");
    EXPECT_EQ(respondedor().Textos(), QStringList{"  su Clave se ha cambiado con exito!  "});
    EXPECT_EQ(terminado, 1);
    EXPECT_TRUE(dialogo->Cambiada());
    EXPECT_EQ(Dao_Pw().getUsuarioClave("131a7Z9").id, ids[1]);
    EXPECT_EQ(Dao_Pw().getUsuarioClave("1301111").id, ids[0]);  // the other ANA keeps hers
    const QString guardada = db().Query("SELECT pw FROM PW WHERE idtercero = ?", ids[1]).Texto("pw");
    EXPECT_TRUE(ClavePersonal::EsCifrada(guardada));
    EXPECT_FALSE(guardada.contains("a7Z9"));
}

TEST_F(FrmClaveTest, AUserWithoutARowCannotTypeAKey) {
    SesionConDerechos({}, 0, "NADIE");
    FrmClave sinFila(true);
    sinFila.TerminarPrograma = [this] { ++terminado; };
    sinFila.show();
    EXPECT_FALSE(sinFila.Txt1->isVisible());
    EXPECT_FALSE(sinFila.Cmdcl->isEnabled());
}

} // namespace
