// The employee picker: a tap, the arrows and Enter, the red highlight, closing without a choice.
#include "fixtures/Fixtures.h"

#include "session/DialogSeleccionEmpleado.h"
#include "session/Dao_Pw.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// Fixture with four people in the database, three ESTILISTA and one MESERO, and a fresh dialog per
// test. ids keeps each name's IdTercero, read back after the insertion, so the tests need no fixed
// ids.
class SeleccionEmpleadoTest : public PruebaConBase {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        QImage foto(60, 80, QImage::Format_RGB32);
        foto.fill(Qt::green);
        struct P { const char* nombre; const char* labor; bool foto; };
        int numero = 140;
        for (const P& p : {P{"ANA", "ESTILISTA", true}, P{"BETO", "ESTILISTA", false}, P{"CARLA", "ESTILISTA", false},
                           P{"DARIO", "MESERO", false}}) {
            RegUsuario r;
            r.Nombre = p.nombre;
            r.Labor = p.labor;
            r.IdEmpleado = numero++;
            Dao_Pw().NuevoUsuario(r, p.foto ? foto : QImage());
            ids[p.nombre] = r.IdTercero;
        }
    }
    void Mostrar(const QString& accesos) {
        // The jobs go in before show(), because a showing uses and then empties Accesos; each new
        // showing needs them set again.
        d.Accesos = accesos;
        d.show();
    }
    void Tecla(Qt::Key k) {
        // Sent straight to TextMov, the key is handled before the call returns and needs no
        // keyboard focus.
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(d.TextMov, &e);
    }
    std::map<QString, int> ids;
    DialogSeleccionEmpleado d;
};

TEST_F(SeleccionEmpleadoTest, ATapChoosesThatPersonAndTheJobsAreEmptiedAfterUse) {
    Mostrar("ESTILISTA");
    EXPECT_EQ(d.windowTitle(), "Empleados");
    ASSERT_EQ(d.CommandFoto.size(), 4u);  // three people and the highlight
    EXPECT_EQ(d.Accesos, "");
    EXPECT_EQ(d.CommandFoto[1]->text(), "BETO");
    EXPECT_FALSE(d.CommandFoto[0]->icon().isNull());  // ANA has a photo
    EXPECT_TRUE(d.CommandFoto[1]->icon().isNull());   // BETO has none
    d.CommandFoto[1]->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.NombreEmpleado, "BETO");
    EXPECT_EQ(d.idtercero, ids["BETO"]);
    EXPECT_TRUE(respondedor().registros.empty());
}

TEST_F(SeleccionEmpleadoTest, ArrowsMoveTheHighlightAndEnterChoosesTheSelectedPerson) {
    struct Caso { std::vector<Qt::Key> teclas; QString nombre; };
    // The three stylists stand two to a row, ANA and BETO above CARLA. Right from ANA gives BETO
    // and Right again wraps to ANA, while Down gives CARLA. The case without keys expects Enter to
    // take ANA, the person selected at opening.
    for (const Caso& c : {Caso{{}, "ANA"}, Caso{{Qt::Key_Right}, "BETO"}, Caso{{Qt::Key_Down}, "CARLA"},
                          Caso{{Qt::Key_Right, Qt::Key_Left}, "ANA"}, Caso{{Qt::Key_Right, Qt::Key_Right}, "ANA"}}) {
        Mostrar("ESTILISTA");
        for (Qt::Key k : c.teclas) Tecla(k);
        if (!c.teclas.empty()) {
            EXPECT_EQ(d.CommandFoto.back()->text(), c.nombre);  // the highlight follows
        }
        Tecla(Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.NombreEmpleado, c.nombre);
        EXPECT_EQ(d.idtercero, ids[c.nombre]);
    }
}

TEST_F(SeleccionEmpleadoTest, TappingTheHighlightChoosesThePersonItMarks) {
    Mostrar("ESTILISTA");
    Tecla(Qt::Key_Right);
    // The highlight is the last entry of CommandFoto, after the people, so back() is the highlight
    // and not CARLA.
    d.CommandFoto.back()->click();
    EXPECT_EQ(d.NombreEmpleado, "BETO");
    EXPECT_EQ(d.idtercero, ids["BETO"]);
}

TEST_F(SeleccionEmpleadoTest, ClosingWithoutAChoiceSaysSoOnceAndGivesNobody) {
    Mostrar("ESTILISTA");
    // A real choice first leaves CARLA's id in the dialog, so the 0 at the end shows that the
    // close reset it, not that it was never set.
    d.CommandFoto[2]->click();
    ASSERT_EQ(d.idtercero, ids["CARLA"]);
    Mostrar("ESTILISTA");  // the name is emptied at each showing; the id stays until a close
    EXPECT_EQ(d.NombreEmpleado, "");
    d.close();
    EXPECT_EQ(respondedor().Textos(), QStringList{"Seleccione el empleado por favor"});
    EXPECT_EQ(d.NombreEmpleado, "");
    EXPECT_EQ(d.idtercero, 0);
}

TEST_F(SeleccionEmpleadoTest, ASecondShowingWithoutJobsListsAllStaffAndNoJobListsNobody) {
    Mostrar("MESERO, ESTILISTA");
    EXPECT_EQ(d.CommandFoto.size(), 5u);
    d.CommandFoto[0]->click();
    Mostrar(d.Accesos);  // emptied by the first showing
    EXPECT_EQ(d.CommandFoto.size(), 6u);  // the master too
    d.CommandFoto[0]->click();
    Mostrar("DOMICILIO");
    // With nobody to list there is no highlight either, so Enter has no one to choose and the
    // dialog stays open.
    EXPECT_TRUE(d.CommandFoto.empty());
    Tecla(Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    d.close();
    EXPECT_EQ(d.idtercero, 0);
}

TEST_F(SeleccionEmpleadoTest, ShownModallyTheCallerReadsTheChoice) {
    DialogSeleccionEmpleado& c = DialogSeleccionEmpleado::Compartido();
    // The instance is shared, so a name left from an earlier use could pass for this choice.
    c.NombreEmpleado.clear();
    c.Accesos = "ESTILISTA";
    // Queued before Mostrar(), which holds the caller until the dialog closes; the tap runs inside
    // its event loop.
    QTimer::singleShot(0, [] {
        auto* m = qobject_cast<DialogSeleccionEmpleado*>(QApplication::activeModalWidget());
        ASSERT_NE(m, nullptr);
        m->CommandFoto[2]->click();
    });
    c.Mostrar();
    EXPECT_EQ(c.NombreEmpleado, "CARLA");
    EXPECT_EQ(&DialogSeleccionEmpleado::Compartido(), &c);
}

} // namespace
