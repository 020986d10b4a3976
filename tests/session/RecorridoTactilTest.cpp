// A touch-only station from the first login to a new staff member with a key of their own:
// every step is a tap on the start screen's pad, a menu button, a grid row, a list, a button
// or a key of the on-screen keyboard.
#include "SesionPrueba.h"
#include "fixtures/Fixtures.h"
#include "../controls/TecladoPrueba.h"

#include "app/Servicios.h"
#include "base/DAO_XX0100.h"
#include "base/SesionUsuarioBase.h"
#include "controls/BtnGeneral.h"
#include "controls/Comun.h"
#include "controls/MatrizBotones.h"
#include "controls/TextSearch.h"
#include "controls/xcKeypad.h"
#include "session/DAO_Accesos.h"
#include "session/Dao_Pw.h"
#include "session/FrmClave.h"
#include "session/Frmmesero.h"
#include "session/RegistroPantallas.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTableView>

namespace {

class RecorridoTactil : public PruebaConBase {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        InstalarSesionEnBase();
        DAO_XX0100().VariablesEntorno();
        RegistrarPantallas();
        inicio = std::make_unique<Frmmesero>(Frmmesero::Servicios{});
        inicio->resize(1024, 768);
        inicio->show();
    }
    void TearDown() override {
        RegistroPantallas::Global().CerrarTodas();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        inicio.reset();
        CerrarUsuarioSesion();
        InstalarSesionUsuario(nullptr);
        PruebaConBase::TearDown();
    }
    static void Pad(xcKeypad* pad, const QString& digitos) {
        ASSERT_NE(pad, nullptr);
        for (QChar c : digitos) pad->cmdNum[c.digitValue()]->click();
    }
    // The key change the first login asks for, answered on the dialog's own pad.
    static void CambiarClaveAlAbrirse(const QString& nueva) {
        QTimer::singleShot(0, [nueva] {
            auto* d = qobject_cast<FrmClave*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr) << "no key change";
            auto* pad = d->findChild<xcKeypad*>("keypad");
            for (int vez = 0; vez < 2; ++vez) {
                Pad(pad, nueva);
                pad->cmdSign->click();
            }
        });
    }
    void Ingresar(const QString& teclas) { Pad(inicio->findChild<xcKeypad*>(), teclas); }
    static void Tocar(QWidget* w) {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton);
    }
    void Opcion(MatrizBotones* menu, const QString& caption) {
        for (auto* b : menu->BtnMenu)
            if (b->text() == caption && b->isVisible()) return Tocar(b);
        ADD_FAILURE() << "no option " << caption.toStdString();
    }
    void Menu(const QString& grupo, const QString& opcion) {
        Opcion(inicio->frmBotones, grupo);
        Opcion(inicio->frmSubMenu, opcion);
    }
    static void TocarBoton(QWidget* pantalla, const char* nombre) {
        auto* b = pantalla->findChild<BtnGeneral*>(nombre);
        ASSERT_NE(b, nullptr) << nombre;
        Tocar(b->cmdGeneral);
    }
    static void TocarFila(QAbstractItemView* vista, const QModelIndex& i) {
        vista->scrollTo(i);
        QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, vista->visualRect(i).center());
    }
    static void ElegirDeLista(QComboBox* lista, const QString& texto) {
        ASSERT_NE(lista, nullptr);
        Tocar(lista);
        QAbstractItemView* vista = lista->view();
        ASSERT_TRUE(vista->isVisible()) << "the list did not open";
        // The open list ignores a release that comes as quickly as a double click would.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        const QModelIndex i = lista->model()->index(lista->findText(texto), 0);
        vista->scrollTo(i);
        QTest::mouseMove(vista->viewport(), vista->visualRect(i).center());
        QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, vista->visualRect(i).center());
        EXPECT_EQ(lista->currentText(), texto);
    }
    std::unique_ptr<Frmmesero> inicio;
};

TEST_F(RecorridoTactil, FromTheFirstLoginToANewStaffMemberWithAKeyOfTheirOwn) {
    // The master's first login: number and initial key on the pad, then a key of his own.
    CambiarClaveAlAbrirse("4826");
    Ingresar("1010735");
    ASSERT_EQ(UsuarioSesion().Nombre(), "MAESTRO");
    ASSERT_TRUE(inicio->frmBotones->isVisible());

    // A profile for waiters that grants the orders, marked row by row.
    Menu("Supervisor", "Configurar Accesos");
    QWidget* perfiles = RegistroPantallas::Global().Abierta("Configurar Accesos");
    ASSERT_NE(perfiles, nullptr);
    auto* vista = perfiles->findChild<QTableView*>("msgFunciones");
    const QModelIndex comandas = vista->model()->match(vista->model()->index(0, 2), Qt::DisplayRole, "Registrar Comandas").value(0);
    ASSERT_TRUE(comandas.isValid());
    TocarFila(vista, comandas);
    EXPECT_EQ(comandas.siblingAtColumn(3).data().toString(), "Si");
    respondedor().respuestas = {QString("mesero")};  // the name box (typed on the keyboard at a station)
    TocarBoton(perfiles, "cmdGuardar");
    EXPECT_TRUE(DAO_Accesos().concede("MESERO", "Registrar Comandas"));
    TocarBoton(perfiles, "cmdCerrar");

    // The new waiter, typed on the keyboard and given that profile from the list.
    Menu("Supervisor", "Acceso");
    QWidget* personal = RegistroPantallas::Global().Abierta("Acceso");
    ASSERT_NE(personal, nullptr);
    TocarBoton(personal, "btnAdicionar");
    TocarYEscribir(personal->findChild<TextSearch*>("TextNombre")->TextBuscar, "ana ruiz");
    TocarYEscribir(personal->findChild<TextSearch*>("TextCedula")->TextBuscar, "1020");
    TocarYEscribir(personal->findChild<QLineEdit*>("TextNick"), "ana");
    ElegirDeLista(personal->findChild<QComboBox*>("cmbAcceso"), "MESERO");
    TocarBoton(personal, "btnModificar");
    EXPECT_TRUE(respondedor().Textos().contains("Datos Correctamente Almacenados")) << respondedor().Textos().join(" | ").toStdString();
    const RegUsuario ana = Dao_Pw().getUsuarioNombre("ANA RUIZ");
    ASSERT_GT(ana.IdTercero, 0);
    EXPECT_EQ(ana.IdEmpleado, 102);
    EXPECT_EQ(ana.Acceso, "MESERO");
    EXPECT_EQ(ana.Nick, "ANA");
    TocarBoton(personal, "ButtonCerrar");
    Opcion(inicio->frmBotones, "Salir");
    ASSERT_EQ(UsuarioSesion().Nombre(), "");

    // Her first login asks for a key of her own; from then on she logs in with it.
    CambiarClaveAlAbrirse("5931");
    Ingresar("1020735");
    EXPECT_EQ(UsuarioSesion().Nombre(), "ANA RUIZ");
    EXPECT_TRUE(inicio->Menu().ListaOpciones.contains("Punto de Venta"));
    EXPECT_FALSE(inicio->Menu().ListaOpciones.contains("Caja"));
    Opcion(inicio->frmBotones, "Salir");
    respondedor().registros.clear();
    Ingresar("1025931");
    EXPECT_EQ(UsuarioSesion().Nombre(), "ANA RUIZ");
    EXPECT_TRUE(inicio->frmBotones->isVisible());
    EXPECT_TRUE(respondedor().registros.empty());  // no key change this time
}

} // namespace
