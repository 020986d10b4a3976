// The access profile screen: marks flipped on the grid's model, saved as grants, new profiles
// with the marks the user chose, deletion, and the refusals that keep access manageable.
#include "SesionPrueba.h"
#include "fixtures/Fixtures.h"

#include "app/Servicios.h"
#include "controls/BtnGeneral.h"
#include "session/DAO_Accesos.h"
#include "session/DerechosPantalla.h"
#include "session/RegistroPantallas.h"
#include "session/frmConfigAccesos.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QTableView>

namespace {

// Drives the access profile form the way a user does and compares two things after each step: what
// the grid shows and what the database holds. Tests mostly seed profiles through the data class,
// build the form, load a profile from the combo, flip marks and press a button. Message boxes are
// answered from a queue, so replies have to be set before the press, and the texts shown are
// recorded for checking. Unsaved marks live in the grid's model alone, which is why grants are
// read back through a new data object and not from the form.
class ConfigAccesosTest : public PruebaConBase {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        // This right alone is enough for most tests; those about missing rights or another user
        // call this again to replace the session.
        SesionConDerechos({"Modificar Accesos"});
    }
    // Undoes SetUp in reverse: the form is destroyed while the session and the base fixture are
    // still up, so nothing it does on its way out runs without them.
    void TearDown() override {
        pantalla.reset();
        CerrarUsuarioSesion();
        PruebaConBase::TearDown();
    }
    // Must run before any helper that reads the model or the combo, since the three raw pointers
    // are null until then. Widgets are found by object name, so renaming one in the form breaks
    // the tests here.
    void Abrir() {
        pantalla = std::make_unique<frmConfigAccesos>();
        vista = pantalla->findChild<QTableView*>("msgFunciones");
        // The cast gives null if the view is ever put behind a proxy model, and the row numbers
        // used by the helpers would then no longer be the model's own.
        modelo = qobject_cast<ModeloFunciones*>(vista->model());
        combo = pantalla->findChild<QComboBox*>("cmbAccesos");
    }
    QString Celda(int fila, int columna) const { return modelo->index(fila, columna).data().toString(); }
    int Fila(const QString& funcion) const { return modelo->FilaDe(funcion); }
    // Reads the mark from the grid, saved or not; Concedidas reads what is stored. A function that
    // is not listed has row -1, so use this for listed functions only.
    QString Marca(const QString& funcion) const { return Celda(Fila(funcion), ModeloFunciones::kHabilitado); }
    // Selecting in the combo and loading are two steps. A name missing from the list makes
    // findText return -1, which clears the selection, so nothing is loaded.
    void Cargar(const QString& acceso) {
        combo->setCurrentIndex(combo->findText(acceso));
        pantalla->CargarAcceso();
    }
    // Emits the button's own signal, so the slot the form connected runs as it would after a tap.
    // The name has to be an existing object name, because the result of findChild is used at once.
    void Pulsar(const char* boton) { emit pantalla->findChild<BtnGeneral*>(boton)->Click(); }
    QStringList Concedidas(const QString& acceso) {
        QStringList l;
        for (const auto& [nombre, f] : DAO_Accesos().getListaFunciones(acceso))
            if (f.habilitado) l << nombre;
        // Sorted so that expected lists can be written alphabetically, whatever order the data
        // class returns.
        l.sort();
        return l;
    }
    // Seeds a profile straight through the data class, without the form. Only the profile name and
    // the function id are filled in, for example id 23 for "Consultar Ventas" and 24 for "Cierre".
    void Conceder(const QString& acceso, std::initializer_list<int> ids) {
        std::vector<clsFuncion> lista;
        for (int id : ids) {
            clsFuncion f;
            f.acceso = acceso;
            f.id = id;
            lista.push_back(f);
        }
        DAO_Accesos d;
        if (!d.existeAcceso(acceso)) d.crearAcceso(acceso);
        // A failed ASSERT leaves only this helper; the calling test is marked as failed but goes
        // on.
        ASSERT_TRUE(d.registrar(lista, acceso));
    }
    std::unique_ptr<frmConfigAccesos> pantalla;
    // These three point into the form and are not owned here; they dangle once the form is reset
    // or replaced.
    QTableView* vista = nullptr;
    ModeloFunciones* modelo = nullptr;
    QComboBox* combo = nullptr;
};

TEST_F(ConfigAccesosTest, OpensWithEveryActiveFunctionUnderItsEntityAllNo) {
    // Done before the form is built, so that the list it opens with already lacks this function.
    db().Ejecutar("UPDATE FUNCIONES SET Activa = 0 WHERE FUNCION = 'Cierre'");
    Abrir();
    EXPECT_EQ(pantalla->windowTitle(), "Configuracion de Accesos");
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(combo->placeholderText(), "-- Seleccione Uno --");
    EXPECT_FALSE(combo->isEditable());
    // FilaDe answers -1 for a function that is not in the grid.
    EXPECT_EQ(Fila("Cierre"), -1);
    // "Asistencia" comes first: its heading, then its functions by name.
    EXPECT_EQ(Celda(0, ModeloFunciones::kId), "0");
    EXPECT_EQ(Celda(0, ModeloFunciones::kFuncion), "Asistencia");
    EXPECT_TRUE(modelo->index(0, ModeloFunciones::kFuncion).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(Celda(1, ModeloFunciones::kFuncion), "Consultar Meta Diaria");
    EXPECT_EQ(Celda(1, ModeloFunciones::kEntidad), "Asistencia");
    // Light red is the background of a function that is not granted; a granted one is light green,
    // as the next test checks.
    EXPECT_EQ(modelo->index(1, ModeloFunciones::kFuncion).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 128, 128));
    for (int r = 0; r < modelo->rowCount(); ++r)
        EXPECT_EQ(Celda(r, ModeloFunciones::kHabilitado), modelo->EsEntidad(r) ? "" : "No") << r;
    // Hidden from the user, yet still filled: the checks above read both columns through the
    // model.
    EXPECT_TRUE(vista->isColumnHidden(ModeloFunciones::kId));
    EXPECT_TRUE(vista->isColumnHidden(ModeloFunciones::kEntidad));
    EXPECT_GE(vista->verticalHeader()->defaultSectionSize(), 40);  // rows a finger can tap
}

TEST_F(ConfigAccesosTest, FlippedMarksAreSavedAndComeBackWhenTheProfileIsLoadedAgain) {
    Conceder("CAJA", {23});
    Abrir();
    Cargar("CAJA");
    EXPECT_EQ(pantalla->AccesoActual(), "CAJA");
    EXPECT_EQ(Marca("Consultar Ventas"), "Si");
    EXPECT_EQ(modelo->index(Fila("Consultar Ventas"), 2).data(Qt::BackgroundRole).value<QColor>(), QColor(128, 255, 128));
    // A tap on the view flips the row under the finger.
    for (const char* f : {"Cierre", "Consultar Ventas", "Registrar Reservas"}) emit vista->clicked(modelo->index(Fila(f), 2));
    // The three taps turned "Cierre" on, "Consultar Ventas" off and "Registrar Reservas" on, so
    // both directions are saved in one go.
    Pulsar("cmdModificar");
    EXPECT_EQ(respondedor().Textos(), QStringList{"Registro Correcto"});
    // A successful save unloads the profile, so a further change needs it loaded again.
    EXPECT_EQ(pantalla->AccesoActual(), "");
    EXPECT_EQ(Marca("Cierre"), "No");  // back to the opening state

    Cargar("CAJA");
    EXPECT_EQ(Marca("Cierre"), "Si");
    EXPECT_EQ(Marca("Consultar Ventas"), "No");
    EXPECT_EQ(Marca("Registrar Reservas"), "Si");
    EXPECT_EQ(Concedidas("CAJA"), (QStringList{"Cierre", "Registrar Reservas"}));

    // A second "Modificar" finds no profile loaded: nothing saved, no message.
    pantalla->GuardarAcceso();
    pantalla->GuardarAcceso();
    // Two messages in all: one from the button press and one from the first direct save. The
    // second direct save adds none.
    EXPECT_EQ(respondedor().registros.size(), 2u);
}

// The screen saves through the one rule of the data road: the user's own profile is not raised,
// she is told why and her marks stay to be corrected.
TEST_F(ConfigAccesosTest, TheProfileTheUserHoldsIsNotRaisedFromTheScreen) {
    Conceder("CAJA", {23});
    // The user is given the very profile that is about to be edited; her id, 150, is the one the
    // session is opened with.
    db().Ejecutar("INSERT INTO PW (idtercero, IdEmpleado, pw, Nombre, acceso, labor) VALUES (150, 105, 'x', 'PEDRO', 'CAJA', 'CAJERO')");
    SesionConDerechos({"Modificar Accesos"}, 150);
    Abrir();
    Cargar("CAJA");
    // "Cierre" is not among the grants of CAJA, so saving this mark would add to her own rights.
    emit vista->clicked(modelo->index(Fila("Cierre"), 2));
    Pulsar("cmdModificar");
    ASSERT_EQ(respondedor().Textos().size(), 1);
    EXPECT_TRUE(respondedor().Textos().front().startsWith("No puede darse derechos a sí mismo")) << respondedor().Textos().front().toStdString();
    // Storage and screen differ on purpose after a refusal: the old grant is still stored while
    // the new mark stays in the grid.
    EXPECT_EQ(Concedidas("CAJA"), QStringList{"Consultar Ventas"});
    EXPECT_EQ(pantalla->AccesoActual(), "CAJA");
    EXPECT_EQ(Marca("Cierre"), "Si");
}

TEST_F(ConfigAccesosTest, AHeadingFlipsEachFunctionOfItsEntityOnItsOwn) {
    Conceder("TURNO", {76, 77});  // Consultar Meta Diaria, Modificar Meta Diaria
    Abrir();
    Cargar("TURNO");
    const QStringList orden{"Consultar Meta Diaria", "Modificar Asistencia", "Modificar Meta Diaria"};
    QStringList antes, despues;
    for (const QString& f : orden) antes << Marca(f);
    // The heading inverts each mark rather than setting them all alike: Si, No, Si becomes No, Si,
    // No.
    pantalla->ClicFila(Fila("Asistencia"));
    for (const QString& f : orden) despues << Marca(f);
    EXPECT_EQ(antes, (QStringList{"Si", "No", "Si"}));
    EXPECT_EQ(despues, (QStringList{"No", "Si", "No"}));
    EXPECT_EQ(Marca("Cierre"), "No");  // the next entity is left alone
    // The lookup by function name ignores letter case.
    EXPECT_TRUE(modelo->Concede("modificar asistencia"));
    // Only "Modificar Asistencia" is on now, so the list that would be saved holds one entry.
    EXPECT_EQ(modelo->Concedidas("TURNO").size(), 1u);
}

TEST_F(ConfigAccesosTest, OnlyAProfileOfTheListLoads) {
    Conceder("CAJA", {23});
    Abrir();
    pantalla->CargarAcceso();  // the prompt
    EXPECT_EQ(pantalla->AccesoActual(), "");
    EXPECT_EQ(Marca("Consultar Ventas"), "No");
    Cargar("CAJA");
    EXPECT_EQ(pantalla->AccesoActual(), "CAJA");
}

TEST_F(ConfigAccesosTest, CreateNewTakesOnlyTheMarksTheUserChoseAndNeverReplacesAProfile) {
    Conceder("CAJA", {23});
    Conceder("BAR", {5});
    Abrir();
    // One press of the create button: the answers given, the profile expected and the messages
    // expected in order.
    struct Caso {
        const char* que;
        QVariant nombre;     // invalid: the box cancelled
        QVariant respuesta;  // to "the marks of the profile shown?"; invalid when none is asked
        // The name as stored, in capitals whatever was typed; empty when no profile may be
        // created.
        QString creado;
        QStringList concedidas, mensajes;
    };
    const QString pregunta = "¿El nuevo acceso %1 recibe las funciones marcadas en pantalla, tomadas de CAJA? "
                             "Si responde No, empieza sin funciones.";
    const std::vector<Caso> casos{
        {"cancelled", QVariant(), {}, "", {}, {"Nombre del nuevo acceso"}},
        {"empty name", QString("   "), {}, "", {}, {"Nombre del nuevo acceso", "Escriba el nombre del nuevo acceso: sin nombre no se crea."}},
        {"existing name", QString("bar"), {}, "", {}, {"Nombre del nuevo acceso", "Ya existe un acceso con ese nombre"}},
        {"marks refused", QString("Caja Dos"), static_cast<int>(RespuestaMensaje::No), "CAJA DOS", {},
         {"Nombre del nuevo acceso", pregunta.arg("CAJA DOS"), "Registro Correcto"}},
        {"marks taken", QString("Caja Tres"), static_cast<int>(RespuestaMensaje::Si), "CAJA TRES", {"Cierre", "Consultar Ventas"},
         {"Nombre del nuevo acceso", pregunta.arg("CAJA TRES"), "Registro Correcto"}},
    };
    // Reloading CAJA drops the marks of the previous case, so each one starts with "Consultar
    // Ventas" granted and "Cierre" newly flipped on but not saved.
    for (const Caso& c : casos) {
        Cargar("CAJA");
        pantalla->ClicFila(Fila("Cierre"));
        respondedor().registros.clear();
        // Answers are taken in the order of the boxes: first the name, then the reply about the
        // marks. The second is queued only where the question is expected.
        respondedor().respuestas = {c.nombre};
        if (c.respuesta.isValid()) respondedor().respuestas.push_back(c.respuesta);
        Pulsar("cmdGuardar");
        EXPECT_EQ(respondedor().Textos(), c.mensajes) << c.que;
        if (!c.creado.isEmpty()) {
            EXPECT_TRUE(DAO_Accesos().existeAcceso(c.creado)) << c.que;
            // With Si the new profile gets the marks on screen, including the unsaved "Cierre";
            // with No it starts empty.
            EXPECT_EQ(Concedidas(c.creado), c.concedidas) << c.que;
            // The new name has to reach the combo without reopening the form.
            EXPECT_GE(combo->findText(c.creado), 0) << c.que;
            EXPECT_EQ(pantalla->AccesoActual(), "") << c.que;
        } else {
            EXPECT_EQ(pantalla->AccesoActual(), "CAJA") << c.que;  // still on screen, marks kept
            EXPECT_EQ(Marca("Cierre"), "Si") << c.que;
        }
    }
    // Typing "bar" was taken as the existing BAR, whose grant is untouched.
    EXPECT_EQ(Concedidas("BAR"), QStringList{"Registrar Comandas"});
    // "Cierre" was on in each round, but creating a profile never writes the marks back to the one
    // they came from.
    EXPECT_EQ(Concedidas("CAJA"), QStringList{"Consultar Ventas"});
    // Right after opening nothing is loaded: the marks set by hand are the new profile's, unasked.
    respondedor().registros.clear();
    pantalla->ClicFila(Fila("Cierre"));
    // A single answer is enough, because with no profile loaded the question about the marks is
    // not asked.
    respondedor().respuestas = {QString("CIERRE")};
    Pulsar("cmdGuardar");
    EXPECT_EQ(respondedor().Textos(), (QStringList{"Nombre del nuevo acceso", "Registro Correcto"}));
    EXPECT_EQ(Concedidas("CIERRE"), QStringList{"Cierre"});
}

TEST_F(ConfigAccesosTest, DeleteRemovesAnUnusedProfileAndSaysWhyOtherwise) {
    Conceder("CAJA", {23});
    Conceder("LIBRE", {23, 24});
    // Written in small letters, so the check for holders has to match "caja" with CAJA.
    db().Ejecutar("UPDATE PW SET acceso = 'caja' WHERE IdEmpleado = 101");  // the master holds CAJA now
    Conceder("ADMIN", {30});
    Abrir();
    Pulsar("cmdEliminar");  // nothing loaded
    Cargar("CAJA");
    Pulsar("cmdEliminar");  // someone holds it
    Cargar("ADMIN");
    Pulsar("cmdEliminar");  // the only one left that manages access
    Cargar("LIBRE");
    // Answering No leaves LIBRE loaded, so the second press below needs no new load.
    respondedor().respuestas = {static_cast<int>(RespuestaMensaje::No)};
    Pulsar("cmdEliminar");
    EXPECT_TRUE(DAO_Accesos().existeAcceso("LIBRE"));
    respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Si)};
    Pulsar("cmdEliminar");
    EXPECT_FALSE(DAO_Accesos().existeAcceso("LIBRE"));
    // The grants have to go along with the profile, or a later profile of the same name could find
    // them again.
    EXPECT_EQ(db().Query("SELECT COUNT(*) AS N FROM \"Acceso-Funcion\" WHERE ACCESO = 'LIBRE'").Entero("N"), 0);
    EXPECT_EQ(combo->findText("LIBRE"), -1);
    EXPECT_EQ(pantalla->AccesoActual(), "");
    // The three refusals come without a question; only LIBRE, which can be deleted, is asked
    // about, once for each press.
    EXPECT_EQ(respondedor().Textos(),
              (QStringList{"Cargue primero el acceso que desea eliminar.",
                           "No se puede eliminar el acceso CAJA: lo tiene un usuario. Asígnele antes otro acceso en «Acceso».",
                           "No se puede eliminar el acceso ADMIN: es el único con el que se pueden administrar los accesos "
                           "(«Modificar Accesos»).",
                           "¿Esta seguro que desea eliminar el acceso LIBRE?", "¿Esta seguro que desea eliminar el acceso LIBRE?",
                           "El acceso LIBRE fue eliminado."}));
    EXPECT_TRUE(DAO_Accesos().existeAcceso("CAJA"));
    EXPECT_TRUE(DAO_Accesos().existeAcceso("ADMIN"));
}

TEST_F(ConfigAccesosTest, TheLastProfileThatManagesAccessKeepsTheRight) {
    Abrir();
    Cargar("MAESTRO");
    // MAESTRO holds this right at the start, so the flip takes it away.
    pantalla->ClicFila(Fila("Modificar Accesos"));
    Pulsar("cmdModificar");
    EXPECT_EQ(respondedor().Textos(),
              QStringList{"No se puede quitar «Modificar Accesos» al acceso MAESTRO: ningún otro acceso de un usuario "
                          "podría volver a administrar los accesos."});
    EXPECT_TRUE(DAO_Accesos().concede("MAESTRO", "Modificar Accesos"));
    EXPECT_EQ(pantalla->AccesoActual(), "MAESTRO");  // the marks stay to be corrected
    EXPECT_EQ(Marca("Modificar Accesos"), "No");
    // The mark is still off from the refused attempt, so this flip puts it back. The next one
    // takes "Cierre" away, which shows that only the managing right is held fast.
    pantalla->ClicFila(Fila("Modificar Accesos"));
    pantalla->ClicFila(Fila("Cierre"));
    respondedor().registros.clear();
    Pulsar("cmdModificar");
    EXPECT_EQ(respondedor().Textos(), QStringList{"Registro Correcto"});
    EXPECT_FALSE(DAO_Accesos().concede("MAESTRO", "Cierre"));
}

TEST_F(ConfigAccesosTest, ARefusedGrantIsToldByTheBoundaryAndKeepsTheOldGrantsAndTheMarks) {
    Conceder("CAJA", {23});
    // Only the row for function 24 is refused. The row for 23 is accepted, so a save without a
    // transaction could leave the grants half replaced.
    RechazarEscrituras("\"Acceso-Funcion\"", "INSERT", "NEW.IDFUNCION = 24");
    Abrir();
    Cargar("CAJA");
    pantalla->ClicFila(Fila("Cierre"));  // id 24
    respondedor().registros.clear();
    Pulsar("cmdModificar");
    ASSERT_EQ(respondedor().registros.size(), 1u) << respondedor().Textos().join('|').toStdString();
    // The user is told that nothing was saved, in the program's words and not in those of the
    // database.
    EXPECT_TRUE(respondedor().registros[0].texto.contains("no se guardó nada", Qt::CaseInsensitive)) << respondedor().registros[0].texto.toStdString();
    EXPECT_FALSE(respondedor().registros[0].texto.contains("rechazada")) << respondedor().registros[0].texto.toStdString();
    // The failed save must not leave its transaction open, or later work would run inside it.
    EXPECT_FALSE(db().EnTransaccion());
    EXPECT_EQ(Concedidas("CAJA"), QStringList{"Consultar Ventas"});
    // The marks stay loaded, to be saved again once the database takes them.
    EXPECT_EQ(pantalla->AccesoActual(), "CAJA");
}

TEST_F(ConfigAccesosTest, WithoutTheRightTheScreenRefusesToOpenSaveCreateAndDelete) {
    Conceder("CAJA", {23});
    Abrir();
    Cargar("CAJA");
    pantalla->ClicFila(Fila("Cierre"));
    // The right is taken away while the form is open with a pending mark, so each action has to
    // check it again and not rely on the check at opening.
    SesionConDerechos({"Modificar Empleados"});
    EXPECT_FALSE(frmConfigAccesos::PuedeAbrir());
    pantalla->GuardarAcceso();
    // Without the check on the right, this answer would be enough to create OTRO.
    respondedor().respuestas = {QString("OTRO")};
    pantalla->CrearNuevo();
    // Loads a profile again so that the deletion is refused for the missing right and not because
    // nothing is loaded.
    Cargar("CAJA");
    pantalla->EliminarAcceso();
    EXPECT_EQ(Concedidas("CAJA"), QStringList{"Consultar Ventas"});
    EXPECT_FALSE(DAO_Accesos().existeAcceso("OTRO"));
    // One text for each refused action: open, save, create and delete.
    EXPECT_EQ(respondedor().Textos(), QStringList(4, DerechosPantalla::TextoSinDerecho()));
}

TEST_F(ConfigAccesosTest, TheMenuCaptionsOpenTheScreensOnlyWithTheirRights) {
    RegistrarPantallas();
    auto& r = RegistroPantallas::Global();
    // This right opens "Acceso" but not "Configurar Accesos"; the two captions depend on different
    // rights.
    SesionConDerechos({"Modificar Empleados"});
    EXPECT_FALSE(r.Abrir("Configurar Accesos"));
    ASSERT_TRUE(r.Abrir("Acceso"));
    EXPECT_EQ(r.Abierta("Acceso")->windowTitle(), "Administrador de Terceros");
    SesionConDerechos({"Modificar Accesos"});
    ASSERT_TRUE(r.Abrir("Configurar Accesos"));
    EXPECT_EQ(r.Abierta("Configurar Accesos")->windowTitle(), "Configuracion de Accesos");
    EXPECT_EQ(respondedor().Textos(), QStringList{DerechosPantalla::TextoSinDerecho()});
    r.CerrarTodas();
    // Widgets released with deleteLater wait for an event loop, which no test runs here.
    // Delivering those events now destroys them before TearDown closes the session and the
    // database.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
