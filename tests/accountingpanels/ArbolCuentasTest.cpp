// The chart walked on buttons: each level, the empty levels, going back, the proposed code and
// a new account at every level, also when another station took the code first.
#include "PruebaPaneles.h"

#include "accountingpanels/Frame1B.h"
#include "accountingpanels/LogicaArbolCuentas.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// Drives the account chart through three layers over one seeded Puc table: the code rules in
// DAO_Konta, the button walker LogicaArbolCuentas, and the Frame1B panel. A walk starts with
// CargarClases, goes down by clicking captions, and opens a new-account frame with a proposed
// code, either by itself on an empty level or through the new-account button. Tests then read back
// the level, buttons, path and texts, and look in Puc to see whether the account was stored. Codes
// have 1, 2, 4, 6 or 9 digits, and a child's code begins with its parent's, so the seeded rows
// decide the proposals expected below.
class ArbolCuentas : public PruebaPaneles {
protected:
    void SetUp() override {
        PruebaPaneles::SetUp();
        // The gaps are deliberate: 2 has no groups, 12 no accounts, 1305 no sub-accounts and
        // 110510 no auxiliaries, so each kind of empty level can be reached. Adding a child under
        // one of them changes what its case expects.
        Cuentas({{0, "SIN CUENTA"},
                 {1, "ACTIVOS"},
                 {11, "DISPONIBLE"},
                 {1105, "CAJA"},
                 {110505, "CAJA GENERAL"},
                 {110505001, "CAJA PRINCIPAL"},
                 {110505002, "CAJA MENOR"},
                 {110510, "CAJA EXTRA"},
                 {1110, "BANCOS"},
                 {12, "INVERSIONES"},
                 {13, "DEUDORES"},
                 {1305, "CLIENTES"},
                 {2, "PASIVOS"}});
    }
    // Clicks the button whose caption begins with the name.
    static void Clic(LogicaArbolCuentas& l, const QString& nombre) {
        // The first match wins, so a short name such as CAJA has to come before longer captions
        // that start the same way. A prefix is compared because captions from the accounts down
        // carry the code after the name.
        for (size_t i = 0; i < l.botones.size(); ++i)
            if (l.botones[i].caption.startsWith(nombre)) {
                // The click can replace the list being looped over, so the helper returns at once
                // instead of going on with the index.
                l.Clic(static_cast<int>(i));
                return;
            }
        // FAIL ends this helper but not the calling test, which goes on at the level it had
        // reached.
        FAIL() << "no button " << nombre.toStdString();
    }
    static QStringList Codigos(const LogicaArbolCuentas& l) {
        QStringList c;
        // The Regresar button has no code, so its caption stands in for it and the expected lists
        // can show where it sits.
        for (const auto& b : l.botones) c << (b.codigo.isEmpty() ? b.caption : b.codigo);
        return c;
    }
    // Built together with the fixture, before SetUp seeds the chart, so the rows the tests see
    // come from reads made later.
    DAO_Konta dao;
};

// One walk and what it should show just before the new account is stored; the same propuesta is
// then used as the code to look up after storing.
struct CasoNivel {
    const char* nombre;
    QStringList clics;       // captions clicked from the classes down
    bool botonNuevo;         // then the new-account button
    // Equals the number of digits of the codes on the buttons: 1 for classes, then 2, 4, 6 and 9.
    // When the clicked account has no children the level stays where it was, so clicking
    // INVERSIONES leaves 2.
    int nivel;               // the level on show afterwards
    QStringList botones;     // codes on the buttons afterwards
    const char* titulo;
    const char* propuesta;
    const char* rotulo;
};

// Cases share the database and run in order, so an account stored by one is on show for the next.
// Reordering them or removing one can change the buttons another expects.
TEST_F(ArbolCuentas, EachLevelIsWalkedAndTakesANewAccount) {
    // The proposal is the parent's code plus the first free suffix: one digit under a class (2
    // gives 21), two under a group or account (1105 gives 110501), three under a sub-account
    // (110510 gives 110510001). Clicking auxiliary 110505002 proposes under its parent 110505,
    // where 001 and 002 are taken, hence 110505003.
    const std::vector<CasoNivel> casos{
        {"class without groups", {"PASIVOS"}, false, 1, {"1", "2"}, "PASIVOS", "21", "Nuevo Grupo"},
        {"group without accounts", {"ACTIVOS", "INVERSIONES"}, false, 2, {"11", "12", "13", "Regresar"}, "ACTIVOS", "1201", "Nueva Cuenta"},
        {"new account of a group", {"ACTIVOS", "DISPONIBLE"}, true, 4, {"1105", "1110", "Regresar"}, "DISPONIBLE", "1101", "Nueva Cuenta"},
        {"account without sub-accounts", {"ACTIVOS", "DEUDORES", "CLIENTES"}, false, 4, {"1305", "Regresar"}, "ACTIVOS", "130501",
         "Nueva Sub Cuenta"},
        {"new sub-account of an account", {"ACTIVOS", "DISPONIBLE", "CAJA"}, true, 6, {"110505", "110510", "Regresar"}, "CAJA", "110501",
         "Nueva Sub Cuenta"},
        // The sub-account added by the case before is on show too.
        {"sub-account without auxiliaries", {"ACTIVOS", "DISPONIBLE", "CAJA", "CAJA EXTRA"}, false, 6,
         {"110501", "110505", "110510", "Regresar"},
         "CAJA", "110510001", "Nuevo Auxiliar"},
        {"an auxiliary proposes its sibling", {"ACTIVOS", "DISPONIBLE", "CAJA", "CAJA GENERAL", "CAJA MENOR"}, false, 9,
         {"110505001", "110505002", "Regresar"}, "CAJA GENERAL", "110505003", "Nuevo Auxiliar"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A new walker per case starts with an empty path, while the rows stored through dao stay.
        LogicaArbolCuentas l(dao);
        l.CargarClases();
        for (const auto& n : c.clics) Clic(l, n);
        // A level with children shows its buttons and waits for this one; an empty level or a
        // clicked auxiliary has already opened the frame.
        if (c.botonNuevo) {
            ASSERT_TRUE(l.BotoNvoVisible);
            l.BotoNvo_Click();
            EXPECT_FALSE(l.BotoNvoVisible);
        }
        EXPECT_EQ(l.nivel, c.nivel);
        // Every button keeps its own code, also after a level came back empty.
        EXPECT_EQ(Codigos(l), c.botones);
        EXPECT_EQ(l.LblCuenta, c.titulo);
        ASSERT_TRUE(l.FrmNvoCodVisible);
        EXPECT_EQ(l.TxtCodNvo, c.propuesta);
        EXPECT_EQ(l.Lbl20, c.rotulo);
        // The code is part of the name, so finding this name under the code proves that this case
        // wrote the row.
        const QString nombre = QStringLiteral("CUENTA NUEVA ") + c.propuesta;
        l.TxtNvoNomb = nombre;
        // An empty string means stored; otherwise the return value is the message for the user.
        EXPECT_EQ(l.GuardarCuenta(), "");
        EXPECT_EQ(NombreCuenta(QString::fromLatin1(c.propuesta).toLongLong()), nombre);
        EXPECT_FALSE(l.FrmNvoCodVisible);
        EXPECT_TRUE(l.TxtCodNvo.isEmpty());
    }
}

// The path has one slot per level: 0 class, 1 group, 2 account, 3 sub-account, 4 auxiliary. Going
// back empties the slot of the level being left and keeps those above it.
TEST_F(ArbolCuentas, PathAndGoingBackOneLevelAtATime) {
    LogicaArbolCuentas l(dao);
    l.CargarClases();
    EXPECT_EQ(Codigos(l), QStringList({"1", "2"})) << "code 0 is no class";
    Clic(l, "ACTIVOS");
    Clic(l, "DISPONIBLE");
    Clic(l, "CAJA");
    Clic(l, "CAJA GENERAL");
    EXPECT_EQ(l.botones[0].caption, "CAJA PRINCIPAL\r\n110505001") << "name over code from the accounts down";
    EXPECT_EQ(l.ruta[3].codigo, "110505");
    EXPECT_EQ(l.ruta[2].nombre, "CAJA");
    l.Regresar();  // from the auxiliaries
    EXPECT_EQ(l.nivel, 6);
    EXPECT_EQ(l.LblCuenta, "DISPONIBLE") << "the group's name from the path";
    // Back at level 6 the sub-account that was opened is still in slot 3; it goes with the next
    // step back, to level 4.
    EXPECT_TRUE(l.ruta[3].codigo.size() == 6 && l.ruta[4].codigo.isEmpty());
    l.Regresar();
    EXPECT_EQ(l.nivel, 4);
    EXPECT_EQ(Codigos(l), QStringList({"1105", "1110", "Regresar"}));
    EXPECT_TRUE(l.ruta[3].codigo.isEmpty());
    EXPECT_EQ(l.ruta[1].codigo, "11") << "class and group stay in the path";
    // Two steps, from the accounts to the groups and from there to the classes, where the title is
    // the general one again.
    l.Regresar();
    l.Regresar();
    EXPECT_EQ(l.nivel, 1);
    EXPECT_EQ(l.LblCuenta, "Plan Unico de Cuentas");
    EXPECT_TRUE(l.ruta[0].codigo.isEmpty());
    // Going back from the groups empties an open new-account frame.
    Clic(l, "ACTIVOS");
    // This group has no accounts, so the click opens the frame while the groups stay on show, and
    // the next Regresar leads to the classes.
    Clic(l, "INVERSIONES");
    ASSERT_TRUE(l.FrmNvoCodVisible);
    l.Regresar();
    EXPECT_FALSE(l.FrmNvoCodVisible);
    EXPECT_TRUE(l.TxtCodNvo.isEmpty());
}

// The proposal is not a reservation: the code is checked again when storing. After a refusal the
// frame stays open with the typed name and a new code, so a second save is enough.
TEST_F(ArbolCuentas, ACodeAnotherStationTookIsRefusedAndTheNextOneOffered) {
    LogicaArbolCuentas l(dao);
    l.CargarClases();
    Clic(l, "ACTIVOS");
    Clic(l, "DISPONIBLE");
    l.BotoNvo_Click();
    ASSERT_EQ(l.TxtCodNvo, "1101");
    // Written straight to the table after 1101 was proposed, which makes the code on screen out of
    // date.
    Cuentas({{1101, "DE OTRA ESTACION"}});
    l.TxtNvoNomb = QStringLiteral("CAJA DOS");
    EXPECT_TRUE(l.GuardarCuenta().contains("ya Existe"));
    EXPECT_EQ(NombreCuenta(1101), "DE OTRA ESTACION") << "the other station's account stays as it was";
    EXPECT_TRUE(l.FrmNvoCodVisible);
    EXPECT_EQ(l.TxtCodNvo, "1102") << "the next free code";
    EXPECT_EQ(l.TxtNvoNomb, "CAJA DOS");
    EXPECT_EQ(l.GuardarCuenta(), "");
    EXPECT_EQ(NombreCuenta(1102), "CAJA DOS");
}

// The rows present below the groups, the parent asked for and the code expected; an empty
// propuesta means that nothing can be proposed.
struct CasoPropuesta {
    const char* nombre;
    std::vector<long long> codigos;
    const char* padre;
    const char* propuesta;
};

TEST_F(ArbolCuentas, TheProposalIsTheFirstFreeCodeUnderTheParent) {
    // The lowest unused suffix is taken, not the highest plus one: 110505001 and 110505003 give
    // 110505002. Just the codes of the child's exact length count, so the eight digits of 11050501
    // do not occupy a place under 110505, whose children have nine.
    const std::vector<CasoPropuesta> casos{
        {"gap before the first", {1105, 1110, 1115}, "11", "1101"},
        {"run of auxiliaries", {110505001, 110505002, 110505003}, "110505", "110505004"},
        {"gap in the run", {110505001, 110505003}, "110505", "110505002"},
        {"nothing under the group", {}, "13", "1301"},
        {"leading zero of a typed parent", {}, "013", "1301"},
        {"an account of another level does not count", {11050501}, "110505", "110505001"},
        {"no level under an auxiliary", {}, "110505001", ""},
        {"no level under three digits", {}, "110", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Removes the codes of four digits and more, so each case sees its own rows while the
        // seeded classes and groups stay.
        db().Ejecutar(QStringLiteral("DELETE FROM Puc WHERE Codigo > 1000"));
        for (long long cod : c.codigos) db().Ejecutar(QStringLiteral("INSERT INTO Puc (Codigo, Nombre) VALUES (?, 'X')"), cod);
        EXPECT_EQ(dao.ProponerCodigoNivel(QString::fromLatin1(c.padre)), c.propuesta);
    }
    // A full range proposes nothing.
    db().Ejecutar(QStringLiteral("DELETE FROM Puc WHERE Codigo > 1000"));
    // Fills 1101 to 1199, which are all the two-digit suffixes from 01 to 99.
    for (int n = 1; n <= 99; ++n) db().Ejecutar(QStringLiteral("INSERT INTO Puc (Codigo, Nombre) VALUES (?, 'X')"), 1100 + n);
    EXPECT_EQ(dao.ProponerCodigoNivel("11"), "");
}

// The normal form drops outer blanks and leading zeros, keeps a lone 0, and is empty when there is
// a character that is not a digit. Checks on length, parent and duplicates work on that form, not
// on the text as typed.
TEST_F(ArbolCuentas, TypedCodesAreCheckedInTheirNormalForm) {
    EXPECT_EQ(DAO_Konta::CodigoNormal(" 0110 "), "110");
    EXPECT_EQ(DAO_Konta::CodigoNormal("110"), "110");
    EXPECT_EQ(DAO_Konta::CodigoNormal("0"), "0");
    EXPECT_EQ(DAO_Konta::CodigoNormal("11a"), "");
    struct Caso {
        const char* codigo;
        const char* nombre;
        const char* padre;
        const char* problema;
    };
    // The length asked for follows from the parent, four digits under 11. So 0110 fails because it
    // counts as 110, and 11x6 fails with the same message. 1401 fits its parent's prefix but is
    // refused because the chart has no group 14.
    const std::vector<Caso> casos{
        {"01105", "CAJA BIS", "11", "ya Existe"},     // 01105 is 1105
        {"0110", "CORTO", "11", "4 digitos"},
        {"1201", "OTRO GRUPO", "11", "comenzar con 11"},
        {"110", "CORTO", "11", "4 digitos"},
        {"1401", "SIN PADRE", "14", "no existe"},
        {"1106", "   ", "11", "nombre"},
        {"11x6", "LETRAS", "11", "4 digitos"},
    };
    const long long antes = Contar("Puc");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        QString problema;
        // A result of 0 means refused, with the reason left in problema; a stored account gives a
        // number above 0.
        EXPECT_EQ(dao.CrearCuentaNivel(c.codigo, c.nombre, c.padre, &problema), 0);
        EXPECT_TRUE(problema.contains(QString::fromLatin1(c.problema))) << problema.toStdString();
    }
    EXPECT_EQ(Contar("Puc"), antes) << "nothing was added";
    QString problema;
    // Both code and parent come with a leading zero and are stored as 1106 under 11. The blank
    // name refused above left that code free.
    EXPECT_GT(dao.CrearCuentaNivel("01106", "CAJA O'HARA", "011", &problema), 0) << problema.toStdString();
    EXPECT_EQ(NombreCuenta(1106), "CAJA O'HARA") << "a quote in a name is data";
}

// The panel as the user drives it: buttons, the new-account button, Enter in the name.
class PanelArbol : public ArbolCuentas {
protected:
    // Buttons are found by object name, array and index joined by an underscore, so BotonA and 0
    // give BotonA_0. Each level has its own array, Boton for classes and BotonA for groups, and
    // the index must exist because callers click the result directly.
    QPushButton* Boton(Frame1B& f, const QString& arreglo, int i) { return f.findChild<QPushButton*>(arreglo + u'_' + QString::number(i)); }
};

// Three attempts on the same open frame: answered No, answered Yes without the right, and answered
// Yes with the right but refused by the database. None of them may store 1101 or lose the typed
// texts, since each later Enter relies on them.
TEST_F(PanelArbol, EnterAsksThenStoresTheAccountWithTheRightHeldAtThatMoment) {
    Frame1B f;
    int deshabilitar = 0, habilitar = 0;
    QObject::connect(&f, &Frame1B::DeshabilitarSecciones, [&] { ++deshabilitar; });
    QObject::connect(&f, &Frame1B::HabilitarSecciones, [&] { ++habilitar; });
    f.CargarClases();
    EXPECT_EQ(deshabilitar, 1);
    Boton(f, "Boton", 0)->click();   // ACTIVOS
    QApplication::processEvents();
    Boton(f, "BotonA", 0)->click();  // DISPONIBLE
    QApplication::processEvents();
    auto* nuevo = f.findChild<QPushButton*>("BotoNvo");
    // The panel is never shown here, so isVisible would be false for all its children; isVisibleTo
    // tells whether the button would appear along with the panel.
    ASSERT_TRUE(nuevo->isVisibleTo(&f));
    EXPECT_EQ(nuevo->text(), "Nueva Cuenta");
    nuevo->click();
    QApplication::processEvents();
    auto* codigo = f.findChild<QLineEdit*>("TxtCodNvo");
    auto* nombre = f.findChild<QLineEdit*>("TxtNvoNomb");
    EXPECT_EQ(codigo->text(), "1101");
    QTest::keyClicks(nombre, "CAJA DE AHORROS");

    // No: nothing stored, the frame keeps both texts.
    respondedor().respuestas = {No()};
    QTest::keyClick(nombre, Qt::Key_Return);
    EXPECT_EQ(NombreCuenta(1101), "");
    EXPECT_EQ(nombre->text(), "CAJA DE AHORROS");
    EXPECT_EQ(respondedor().registros.back().texto, "Esta seguro de Ingresar este nuevo Codigo?");
    EXPECT_EQ(respondedor().registros.back().titulo, "RESTAURANTE EL PORTAL");

    // Yes, by a user without the accounting rights: refused when storing.
    SesionConDerechos({"Registrar Terceros"});
    // Two answers are queued because two messages are due: the question and then the notice of the
    // refusal.
    respondedor().respuestas = {Si(), static_cast<int>(RespuestaMensaje::Aceptar)};
    QTest::keyClick(nombre, Qt::Key_Return);
    EXPECT_EQ(NombreCuenta(1101), "");

    // A refused write goes through the error boundary: the panel stays usable with its texts.
    SesionConDerechos({"Registrar Contabilidad"});
    RechazarEscrituras("Puc", "INSERT");
    // Cleared so that the count of two covers this Enter alone: the question and the error
    // message.
    respondedor().registros.clear();
    respondedor().respuestas = {Si(), static_cast<int>(RespuestaMensaje::Aceptar)};
    QTest::keyClick(nombre, Qt::Key_Return);
    EXPECT_EQ(respondedor().registros.size(), 2u);
    EXPECT_EQ(NombreCuenta(1101), "");
    EXPECT_EQ(codigo->text(), "1101");
    EXPECT_EQ(nombre->text(), "CAJA DE AHORROS");
}

TEST_F(PanelArbol, StoringWithTheRightEmptiesTheFrameAndClosingEnablesTheSections) {
    Frame1B f;
    int habilitar = 0;
    QObject::connect(&f, &Frame1B::HabilitarSecciones, [&] { ++habilitar; });
    f.CargarClases();
    Boton(f, "Boton", 0)->click();
    // Groups come in code order, so index 1 is 12. It has no accounts and the frame opens without
    // the new-account button.
    Boton(f, "BotonA", 1)->click();  // INVERSIONES: nothing under it
    QApplication::processEvents();
    auto* codigo = f.findChild<QLineEdit*>("TxtCodNvo");
    auto* nombre = f.findChild<QLineEdit*>("TxtNvoNomb");
    EXPECT_EQ(codigo->text(), "1201");
    QTest::keyClicks(nombre, "ACCIONES");
    respondedor().respuestas = {Si()};
    QTest::keyClick(nombre, Qt::Key_Return);
    EXPECT_EQ(NombreCuenta(1201), "ACCIONES");
    EXPECT_TRUE(codigo->text().isEmpty());
    EXPECT_FALSE(f.findChild<QFrame*>("FrmNvoCod")->isVisibleTo(&f));
    // The table mirrors the path with one row per level and the code in column 0, so row 1 holds
    // the group.
    auto* ruta = f.findChild<QTableWidget*>("FlexAuxiliar");
    EXPECT_EQ(ruta->item(1, 0)->text(), "12");
    f.findChild<QPushButton*>("lblCerrarFrmCuentas")->click();
    EXPECT_EQ(habilitar, 1);
    EXPECT_TRUE(ruta->item(0, 0)->text().isEmpty()) << "closing empties the path";
    EXPECT_TRUE(f.isHidden());
}

} // namespace
