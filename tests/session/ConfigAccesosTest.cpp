// The access profile screen: marks flipped on the grid, saved as grants, new profiles.
#include "SesionPrueba.h"
#include "fixtures/Fixtures.h"

#include "app/Servicios.h"
#include "base/modTabla.h"
#include "session/DAO_Accesos.h"
#include "session/DerechosPantalla.h"
#include "session/RegistroPantallas.h"
#include "session/frmConfigAccesos.h"

#include <QApplication>
#include <QComboBox>
#include <QTableWidget>

namespace {

class ConfigAccesosTest : public PruebaConBase {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        SesionConDerechos({"Modificar Accesos"});
    }
    void TearDown() override {
        pantalla.reset();
        CerrarUsuarioSesion();
        PruebaConBase::TearDown();
    }
    void Abrir() { pantalla = std::make_unique<frmConfigAccesos>(); }
    int Fila(const QString& funcion) const {
        for (int r = 0; r < pantalla->msgFunciones->rowCount(); ++r)
            if (modTabla::Texto(pantalla->msgFunciones, r, 2) == funcion) return r;
        return -1;
    }
    QString Marca(const QString& funcion) const { return modTabla::Texto(pantalla->msgFunciones, Fila(funcion), 3); }
    void Cargar(const QString& acceso) {
        pantalla->cmbAccesos->setCurrentIndex(pantalla->cmbAccesos->findText(acceso));
        pantalla->CargarAcceso();
    }
    QStringList Concedidas(const QString& acceso) {
        QStringList l;
        for (const auto& [nombre, f] : DAO_Accesos().getListaFunciones(acceso))
            if (f.habilitado) l << nombre;
        l.sort();
        return l;
    }
    void Conceder(const QString& acceso, std::initializer_list<int> ids) {
        DAO_Accesos d;
        d.crearAcceso(acceso);
        std::vector<clsFuncion> lista;
        for (int id : ids) {
            clsFuncion f;
            f.acceso = acceso;
            f.id = id;
            lista.push_back(f);
        }
        ASSERT_TRUE(d.registrar(lista, acceso));
    }
    std::unique_ptr<frmConfigAccesos> pantalla;
};

TEST_F(ConfigAccesosTest, OpensWithEveryActiveFunctionUnderItsEntityAllNo) {
    db().Ejecutar("UPDATE FUNCIONES SET Activa = 0 WHERE FUNCION = 'Cierre'");
    Abrir();
    EXPECT_EQ(pantalla->windowTitle(), "Configuracion de Accesos");
    EXPECT_EQ(pantalla->cmbAccesos->currentText(), "-- Seleccione Uno --");
    EXPECT_EQ(Fila("Cierre"), -1);
    // "Asistencia" comes first: its heading, then its functions by name.
    EXPECT_EQ(modTabla::Texto(pantalla->msgFunciones, 0, 0), "0");
    EXPECT_EQ(modTabla::Texto(pantalla->msgFunciones, 0, 2), "Asistencia");
    EXPECT_EQ(modTabla::Texto(pantalla->msgFunciones, 1, 2), "Consultar Meta Diaria");
    EXPECT_EQ(modTabla::Texto(pantalla->msgFunciones, 1, 1), "Asistencia");
    EXPECT_EQ(pantalla->msgFunciones->item(1, 2)->background().color(), QColor(255, 128, 128));
    for (int r = 0; r < pantalla->msgFunciones->rowCount(); ++r) {
        if (modTabla::Texto(pantalla->msgFunciones, r, 0) != "0") {
            EXPECT_EQ(modTabla::Texto(pantalla->msgFunciones, r, 3), "No") << r;
        }
    }
    EXPECT_TRUE(pantalla->msgFunciones->isColumnHidden(0));
    EXPECT_TRUE(pantalla->msgFunciones->isColumnHidden(1));
}

TEST_F(ConfigAccesosTest, FlippedMarksAreSavedAndComeBackWhenTheProfileIsLoadedAgain) {
    Conceder("CAJA", {23});
    Abrir();
    Cargar("CAJA");
    EXPECT_EQ(pantalla->AccesoActual, "CAJA");
    EXPECT_EQ(Marca("Consultar Ventas"), "Si");
    EXPECT_EQ(pantalla->msgFunciones->item(Fila("Consultar Ventas"), 2)->background().color(), QColor(128, 255, 128));
    pantalla->ClicFila(Fila("Cierre"));
    pantalla->ClicFila(Fila("Consultar Ventas"));
    pantalla->ClicFila(Fila("Registrar Reservas"));
    pantalla->GuardarAcceso();
    EXPECT_EQ(respondedor().Textos(), QStringList{"Registro Correcto"});
    EXPECT_EQ(pantalla->AccesoActual, "");
    EXPECT_EQ(Marca("Cierre"), "No");  // back to the opening state

    Cargar("CAJA");
    EXPECT_EQ(Marca("Cierre"), "Si");
    EXPECT_EQ(Marca("Consultar Ventas"), "No");
    EXPECT_EQ(Marca("Registrar Reservas"), "Si");
    EXPECT_EQ(Concedidas("CAJA"), (QStringList{"Cierre", "Registrar Reservas"}));

    // A second "Modificar" finds no profile loaded: nothing saved, no message.
    pantalla->GuardarAcceso();
    pantalla->GuardarAcceso();
    EXPECT_EQ(respondedor().registros.size(), 2u);
}

TEST_F(ConfigAccesosTest, AHeadingFlipsEachFunctionOfItsEntityOnItsOwn) {
    Conceder("TURNO", {76, 77});  // Consultar Meta Diaria, Modificar Meta Diaria
    Abrir();
    Cargar("TURNO");
    const QStringList orden{"Consultar Meta Diaria", "Modificar Asistencia", "Modificar Meta Diaria"};
    QStringList antes, despues;
    for (const QString& f : orden) antes << Marca(f);
    pantalla->ClicFila(Fila("Asistencia"));
    for (const QString& f : orden) despues << Marca(f);
    EXPECT_EQ(antes, (QStringList{"Si", "No", "Si"}));
    EXPECT_EQ(despues, (QStringList{"No", "Si", "No"}));
    EXPECT_EQ(Marca("Cierre"), "No");  // the next entity is left alone
}

TEST_F(ConfigAccesosTest, ATypedNameOrThePromptLoadsNothing) {
    Conceder("CAJA", {23});
    Abrir();
    pantalla->CargarAcceso();
    pantalla->cmbAccesos->setEditText("CAJ");
    pantalla->CargarAcceso();
    EXPECT_EQ(pantalla->AccesoActual, "");
    EXPECT_EQ(Marca("Consultar Ventas"), "No");
}

TEST_F(ConfigAccesosTest, CreateNewTakesTheMarksShownAndNeverReplacesAnExistingProfile) {
    Conceder("CAJA", {23});
    Conceder("BAR", {5});
    Abrir();
    Cargar("CAJA");
    pantalla->ClicFila(Fila("Cierre"));

    respondedor().respuestas = {QVariant()};  // the name box cancelled
    pantalla->CrearNuevo();
    respondedor().respuestas = {QString("bar")};  // an existing name, in other letters
    pantalla->CrearNuevo();
    EXPECT_EQ(Concedidas("BAR"), QStringList{"Registrar Comandas"});
    EXPECT_EQ(pantalla->AccesoActual, "CAJA");  // still on screen, marks kept

    respondedor().respuestas = {QString(" Caja Dos ")};
    pantalla->CrearNuevo();
    EXPECT_EQ(Concedidas("CAJA DOS"), (QStringList{"Cierre", "Consultar Ventas"}));
    EXPECT_EQ(Concedidas("CAJA"), QStringList{"Consultar Ventas"});
    EXPECT_TRUE(pantalla->cmbAccesos->findText("CAJA DOS") >= 0);
    EXPECT_EQ(respondedor().Textos(), (QStringList{"Nombre del nuevo acceso", "Nombre del nuevo acceso",
                                                   "Ya existe un acceso con ese nombre", "Nombre del nuevo acceso",
                                                   "Registro Correcto"}));
    // Right after opening, every mark is "No": the profile is created without grants.
    respondedor().respuestas = {QString("VACIO")};
    pantalla->CrearNuevo();
    EXPECT_TRUE(DAO_Accesos().existeAcceso("VACIO"));
    EXPECT_TRUE(Concedidas("VACIO").isEmpty());
}

TEST_F(ConfigAccesosTest, ARefusedGrantSaysErrorAndKeepsTheOldGrants) {
    Conceder("CAJA", {23});
    RechazarEscrituras("\"Acceso-Funcion\"", "INSERT", "NEW.IDFUNCION = 24");
    Abrir();
    Cargar("CAJA");
    pantalla->ClicFila(Fila("Cierre"));  // id 24
    pantalla->GuardarAcceso();
    EXPECT_TRUE(respondedor().Textos().contains("Error en el Registro"));
    EXPECT_FALSE(respondedor().Textos().contains("Registro Correcto"));
    EXPECT_EQ(Concedidas("CAJA"), QStringList{"Consultar Ventas"});
    EXPECT_EQ(pantalla->AccesoActual, "");
}

TEST_F(ConfigAccesosTest, WithoutTheRightTheScreenRefusesToOpenAndToSave) {
    Conceder("CAJA", {23});
    Abrir();
    Cargar("CAJA");
    pantalla->ClicFila(Fila("Cierre"));
    SesionConDerechos({"Modificar Empleados"});
    EXPECT_FALSE(frmConfigAccesos::PuedeAbrir());
    pantalla->GuardarAcceso();
    respondedor().respuestas = {QString("OTRO")};
    pantalla->CrearNuevo();
    EXPECT_EQ(Concedidas("CAJA"), QStringList{"Consultar Ventas"});
    EXPECT_FALSE(DAO_Accesos().existeAcceso("OTRO"));
    EXPECT_EQ(respondedor().Textos(), QStringList(3, DerechosPantalla::TextoSinDerecho()));
}

TEST_F(ConfigAccesosTest, TheMenuCaptionsOpenTheScreensOnlyWithTheirRights) {
    RegistrarPantallas();
    auto& r = RegistroPantallas::Global();
    SesionConDerechos({"Modificar Empleados"});
    EXPECT_FALSE(r.Abrir("Configurar Accesos"));
    ASSERT_TRUE(r.Abrir("Acceso"));
    EXPECT_EQ(r.Abierta("Acceso")->windowTitle(), "Administrador de Terceros");
    SesionConDerechos({"Modificar Accesos"});
    ASSERT_TRUE(r.Abrir("Configurar Accesos"));
    EXPECT_EQ(r.Abierta("Configurar Accesos")->windowTitle(), "Configuracion de Accesos");
    EXPECT_EQ(respondedor().Textos(), QStringList{DerechosPantalla::TextoSinDerecho()});
    r.CerrarTodas();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
