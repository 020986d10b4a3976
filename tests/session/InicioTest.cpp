// The start screen: key box, login outcomes, date checks, notice and layout; and the screen
// itself driven offscreen from the pad to the menu and back.
#include "fixtures/Fixtures.h"
#include "fixtures/DiaMarcado.h"
#include "fixtures/Esperas.h"

#include "base/ConfiguracionPrimera.h"
#include "base/SesionUsuarioBase.h"
#include "base/DAO_XX0100.h"
#include "base/EstadoCompartido.h"
#include "base/ModuleMsg.h"
#include "base/Reloj.h"
#include "controls/MatrizBotones.h"
#include "controls/CtlReloj.h"
#include "controls/xcKeypad.h"
#include "session/Dao_Pw.h"
#include "session/ClavePersonal.h"
#include "base/EstadoCompartido.h"
#include <QScopeGuard>
#include "session/FrmClave.h"
#include "session/Frmmesero.h"
#include "session/LogicaInicio.h"
#include "session/RegistroPantallas.h"
#include "platform/ErrorBD.h"
#include "platform/MotorPostgres.h"
#include "fixtures/CapturaPng.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QMouseEvent>
#include <QKeyEvent>
#include <QDate>
#include <vector>
#include <memory>

namespace {

TEST(CajaClave, PadDigitsClearAndSevenCharacters) {
    CajaClave c;
    for (const char* t : {"1", "0", "1", ".", "Sign"}) c.Tecla(t);
    EXPECT_EQ(c.texto(), "101");
    EXPECT_FALSE(c.ListaParaBuscar());
    for (const char* t : {"0", "7", "3", "5", "9"}) c.Tecla(t);
    EXPECT_EQ(c.texto(), "1010735");
    EXPECT_TRUE(c.ListaParaBuscar());
    EXPECT_TRUE(c.Tecla("Clear"));
    EXPECT_EQ(c.texto(), "");
    EXPECT_FALSE(c.Tecla("Clear"));
}

TEST(EvaluarIngreso, OutcomesByRoleSwitchAndInitialKey) {
    clsUsuario nadie;
    EXPECT_EQ(EvaluarIngreso(nadie, true), ResultadoIngreso::Nada);
    clsUsuario maestro;
    maestro.Nombre("JEFE");
    maestro.labor = "MAESTRO";
    EXPECT_EQ(EvaluarIngreso(maestro, false), ResultadoIngreso::Ingresa);
    EXPECT_EQ(EvaluarIngreso(maestro, true), ResultadoIngreso::PideClaveAdicional);
    maestro.labor = "maestro";  // another role
    EXPECT_EQ(EvaluarIngreso(maestro, true), ResultadoIngreso::Ingresa);
    maestro.DebeCambiarClave = true;
    EXPECT_EQ(EvaluarIngreso(maestro, true), ResultadoIngreso::DebeCambiarClave);
}

TEST(MensajesFechando, DateChecksOnOrdinaryAndServerStations) {
    struct Caso { QDate trabajo; bool servidor; int mensajes; };
    const QDate hoy(2024, 3, 5);
    for (const Caso& c : {Caso{hoy, false, 0}, Caso{hoy.addDays(-1), false, 1}, Caso{hoy.addDays(-1), true, 0},
                          Caso{QDate(2023, 12, 31), false, 2}, Caso{QDate(2023, 12, 31), true, 1}}) {
        bool terminar = true;
        EXPECT_EQ(MensajesFechando("HH:mm:ss", c.trabajo, hoy, c.servidor, &terminar).size(), c.mensajes);
        EXPECT_FALSE(terminar);
    }
    bool terminar = false;
    EXPECT_EQ(MensajesFechando("h:mm:ss", hoy, hoy, false, &terminar).size(), 1);
    EXPECT_TRUE(terminar);
}

TEST(AvisoDeslizante, EntersFromTheRightAndWrapsAfterItsWidth) {
    AvisoDeslizante a;
    EXPECT_EQ(a.Avanzar(100, 10), 98);
    int izquierda = 98;
    for (int i = 0; i < 54; ++i) izquierda = a.Avanzar(100, 999);  // the width was measured once: 10
    EXPECT_EQ(izquierda, -10);
    EXPECT_EQ(a.Avanzar(100, 999), 100);
    EXPECT_EQ(AvisoDeslizante::Texto("", "ana", "x"), AvisoDeslizante::TextoFijo());
    EXPECT_EQ(AvisoDeslizante::Texto("ANA", "ana", ""), "ana   ");
}

TEST(CalcularDisposicion, MenusDownTheRightKeyFrameAndPhotoAboveTheFooter) {
    const DisposicionInicio d = CalcularDisposicion({1024, 768});
    EXPECT_EQ(d.pie.bottom(), 767);
    EXPECT_EQ(d.contrasena.bottom() + 1, d.pie.top());
    EXPECT_EQ(d.foto.right(), 1023);
    EXPECT_EQ(d.botones.right(), 1023);
    EXPECT_EQ(d.botones.top(), Px(200));
    EXPECT_EQ(d.botones.bottom() + 1, d.foto.top());
    EXPECT_EQ(d.subMenu.right() + 1, d.botones.left());
    EXPECT_EQ(d.logo.left(), 0);
}

// Wrong keys in a row wait longer and longer from the third on, never more than a minute and
// never for good; a right key clears the count.
TEST(EsperaClave, CreceDesdeElTercerFalloHastaUnMinutoYUnAciertoLaBorra) {
    struct Caso {
        int fallos, segundos;
    };
    for (const Caso& c : std::vector<Caso>{{0, 0}, {1, 0}, {2, 0}, {3, 2}, {4, 4}, {5, 8}, {6, 16}, {7, 32}, {8, 60}, {40, 60}})
        EXPECT_EQ(EsperaClave::SegundosTras(c.fallos), c.segundos) << c.fallos;
    const QDateTime t0(QDate(2024, 5, 1), QTime(12, 0));
    EsperaClave e;
    e.Fallo(t0);
    e.Fallo(t0);
    EXPECT_EQ(e.Restante(t0), 0);
    e.Fallo(t0);
    EXPECT_EQ(e.Restante(t0), 2);
    EXPECT_EQ(e.Restante(t0.addMSecs(1500)), 1);  // a started second counts whole
    EXPECT_EQ(e.Restante(t0.addSecs(2)), 0);
    e.Fallo(t0.addSecs(2));
    EXPECT_EQ(e.Restante(t0.addSecs(2)), 4);
    // A clock set back never makes the wait longer than the longest.
    EXPECT_EQ(e.Restante(t0.addSecs(-3600)), EsperaClave::kEsperaMaxima);
    EXPECT_EQ(EsperaClave::Texto(4), QStringLiteral("Espere 4 s para intentar de nuevo"));
    e.Acierto();
    EXPECT_EQ(e.Fallos(), 0);
    EXPECT_EQ(e.Restante(t0.addSecs(2)), 0);
    e.Fallo(t0);
    EXPECT_EQ(e.Restante(t0), 0);
}

class FrmmeseroTest : public PruebaConBase {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        InstalarSesionEnBase();  // as the program does at start-up
        DAO_XX0100().VariablesEntorno();
        Frmmesero::Servicios s;
        s.registrarAsistencia = [this] {
            if (fallasAsistencia > 0) {
                --fallasAsistencia;
                throw plataforma::ErrorBD(19, "rechazada");
            }
            ++asistencias;
        };
        s.cantidadProductos = [this] { return productos; };
        pantalla = std::make_unique<Frmmesero>(s);
        pantalla->show();
    }
    void TearDown() override {
        pantalla.reset();
        CerrarUsuarioSesion();
        InstalarSesionUsuario(nullptr);
        PruebaConBase::TearDown();
    }
    void Teclear(const QString& texto) {
        for (QChar ch : texto) pantalla->TeclaKeypad(QString(ch).toInt());
    }
    std::unique_ptr<Frmmesero> pantalla;
    int asistencias = 0;
    int fallasAsistencia = 0;
    int productos = 0;
};

TEST_F(FrmmeseroTest, PointOfSaleNeedsRegisteredProducts) {
    const int id = static_cast<int>(db().Query("SELECT idtercero FROM PW WHERE IdEmpleado = 101").Entero("idtercero"));
    ASSERT_TRUE(Dao_Pw().CambiarClave(id, "4826"));
    Teclear("1014826");
    ASSERT_EQ(UsuarioSesion().Nombre(), "MAESTRO");
    respondedor().registros.clear();
    pantalla->EntrarOpcion("Punto de Venta");
    ASSERT_EQ(respondedor().registros.size(), 1u);
    EXPECT_EQ(respondedor().registros[0].texto, "No hay productos registrados");
    EXPECT_EQ(respondedor().registros[0].icono, IconoMensaje::Advertencia);
    EXPECT_EQ(respondedor().registros[0].titulo, PrimeraConfiguracion().NombreEstablecimiento.isEmpty() ? ModuleMsg::TituloAplicacion()
                                                                                         : PrimeraConfiguracion().NombreEstablecimiento);
    productos = 3;
    pantalla->EntrarOpcion("Punto de Venta");
    EXPECT_EQ(respondedor().Textos().last(), "Esta opción aún no está disponible en esta versión.");
}

TEST_F(FrmmeseroTest, ALoginWhoseAttendanceFailsOpensNoMenuAndTheNextKeyWorks) {
    const int id = static_cast<int>(db().Query("SELECT idtercero FROM PW WHERE IdEmpleado = 101").Entero("idtercero"));
    ASSERT_TRUE(Dao_Pw().CambiarClave(id, "4826"));
    fallasAsistencia = 1;
    Teclear("1014826");
    // The failure is told, nobody is logged in, and the key box is empty and ready.
    EXPECT_EQ(UsuarioSesion().Nombre(), "");
    EXPECT_FALSE(pantalla->frmBotones->isVisible());
    EXPECT_TRUE(pantalla->frmContrasena->isVisible());
    EXPECT_EQ(pantalla->Txtpw->text(), "");
    ASSERT_EQ(respondedor().registros.size(), 1u);
    EXPECT_TRUE(respondedor().registros[0].texto.contains("no se guardó nada", Qt::CaseInsensitive)) << respondedor().registros[0].texto.toStdString();
    EXPECT_FALSE(respondedor().registros[0].texto.contains("rechazada")) << respondedor().registros[0].texto.toStdString();
    // Once the database takes writes again, the same key logs in without restarting anything.
    Teclear("1014826");
    EXPECT_EQ(UsuarioSesion().Nombre(), "MAESTRO");
    EXPECT_TRUE(pantalla->frmBotones->isVisible());
    EXPECT_EQ(asistencias, 1);
}

TEST_F(FrmmeseroTest, InitialKeyMustBeChangedThenTheMenuOpens) {
    // The forced key change runs modally: answer it from inside its own event loop.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<FrmClave*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->findChild<QLineEdit*>("Txt1")->setText("4826");
        d->Aceptar();
        d->findChild<QLineEdit*>("Txt2")->setText("4826");
        d->Aceptar();
    });
    Teclear("1010735");
    EXPECT_EQ(UsuarioSesion().Nombre(), "MAESTRO");
    EXPECT_TRUE(pantalla->frmBotones->isVisible());
    EXPECT_FALSE(pantalla->frmContrasena->isVisible());
    EXPECT_EQ(asistencias, 1);
    EXPECT_TRUE(pantalla->Menu().ListaOpciones.contains("Punto de Venta"));
    EXPECT_EQ(pantalla->Txtpw->text(), "");
    EXPECT_TRUE(respondedor().Textos().contains("  su Clave se ha cambiado con exito!  "));

    pantalla->EntrarOpcion("Salir");
    EXPECT_EQ(UsuarioSesion().Nombre(), "");
    EXPECT_FALSE(pantalla->frmBotones->isVisible());
    ASSERT_FALSE(Dao_Pw().getUsuarioClave("1014826").DebeCambiarClave);  // the change cleared the user's flag
    Teclear("1014826");
    EXPECT_EQ(UsuarioSesion().Nombre(), "MAESTRO");
}

TEST_F(FrmmeseroTest, RefusingTheKeyChangeLogsOut) {
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    Teclear("1010735");
    EXPECT_EQ(UsuarioSesion().Nombre(), "");
    EXPECT_TRUE(pantalla->frmContrasena->isVisible());
}

// Whoever must change the key (a new user, a key reset) reaches the menu only by changing it:
// every other way out of the change (its Cerrar, Escape, a half-typed key) logs out.
TEST_F(FrmmeseroTest, EveryWayOutOfTheForcedKeyChangeLogsOut) {
    struct Caso {
        const char* nombre;
        bool reiniciada;  // the key was reset after the user had one of their own
        std::function<void(FrmClave*)> salir;
    };
    const auto cerrar = [](FrmClave* d) {
        auto* b = d->findChild<QPushButton*>("cmdCerrarVentana");
        ASSERT_NE(b, nullptr);
        b->click();
    };
    const std::vector<Caso> casos = {
        {"Cerrar", false, cerrar},
        {"Escape", false, [](FrmClave* d) {
             QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(d, &esc);
         }},
        {"first entry typed, then Cerrar", false, [cerrar](FrmClave* d) {
             d->findChild<QLineEdit*>("Txt1")->setText("4826");
             d->Aceptar();
             cerrar(d);
         }},
        {"after a reset, Cerrar", true, cerrar},
    };
    const int id = static_cast<int>(db().Query("SELECT idtercero FROM PW WHERE IdEmpleado = 101").Entero("idtercero"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QString clave = QStringLiteral("1010735");
        if (c.reiniciada) {
            ASSERT_TRUE(Dao_Pw().CambiarClave(id, "4826"));
            db().Ejecutar("UPDATE PW SET CambiarClave = 1 WHERE idtercero = ?", id);
            clave = QStringLiteral("1014826");
        }
        bool visto = false;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<FrmClave*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            visto = true;
            c.salir(d);
            // A way that left it open fails here rather than hang.
            if (QApplication::activeModalWidget() == d) d->done(QDialog::Rejected);
        });
        Teclear(clave);
        EXPECT_TRUE(visto);
        EXPECT_EQ(UsuarioSesion().Nombre(), "");
        EXPECT_FALSE(pantalla->frmBotones->isVisible());
        EXPECT_TRUE(pantalla->frmContrasena->isVisible());
        EXPECT_TRUE(Dao_Pw().getUsuarioClave(clave).DebeCambiarClave);
        pantalla->TeclaKeypad("Clear");
    }
}

TEST_F(FrmmeseroTest, WrongKeyShowsNothingAndKeepsTheText) {
    Teclear("1019999");
    EXPECT_EQ(UsuarioSesion().Nombre(), "");
    EXPECT_EQ(pantalla->Txtpw->text(), "1019999");
    EXPECT_TRUE(respondedor().registros.empty());
    pantalla->TeclaKeypad("Clear");
    EXPECT_EQ(pantalla->Txtpw->text(), "");
}

// A key two people of one number share logs nobody in; the login's boundary tells why, and the
// key box is ready for the next key.
TEST_F(FrmmeseroTest, AKeyTwoPeopleOfOneNumberShareIsToldThroughTheBoundaryAndLogsNobodyIn) {
    db().Ejecutar("DROP INDEX IF EXISTS PW_IDEMPLEADO_UNICO");
    for (int id : {51, 52})
        db().Ejecutar("INSERT INTO PW (idtercero, IdEmpleado, pw, Nombre, acceso, labor) VALUES (?, 105, ?, ?, 'MESERO', 'MESERO')",
                      id, ClavePersonal::Cifrar("1111"), id == 51 ? "PEDRO" : "SOFIA");
    Teclear("1051111");
    EXPECT_EQ(UsuarioSesion().Nombre(), "");
    EXPECT_FALSE(pantalla->frmBotones->isVisible());
    ASSERT_EQ(respondedor().registros.size(), 1u);
    EXPECT_EQ(respondedor().registros[0].texto, "El número 105 está asignado a más de un usuario con esta misma clave: no se "
                                                "puede ingresar con ella hasta que se corrija en el registro de personal "
                                                "(Supervisor, Acceso).");
    EXPECT_EQ(respondedor().registros[0].icono, IconoMensaje::Advertencia);
    EXPECT_EQ(pantalla->Txtpw->text(), "");
}

// An older database whose only master shares 101 with another row: the station says so at
// start, once per run, naming what to do, and the master still gets in to fix the register.
TEST_F(FrmmeseroTest, ASharedNumberIsToldAtStartAndTheOnlyMasterStillGetsIn) {
    db().Ejecutar("DROP INDEX IF EXISTS PW_IDEMPLEADO_UNICO");
    db().Ejecutar("INSERT INTO PW (idtercero, IdEmpleado, pw, Nombre, acceso, labor) VALUES (51, 101, ?, 'PEDRO', 'MESERO', "
                  "'MESERO')",
                  ClavePersonal::Cifrar("1111"));
    Estado().FechaSistema = Reloj::Hoy();
    respondedor().registros.clear();
    EXPECT_TRUE(pantalla->Fechando());
    ASSERT_EQ(respondedor().Textos(),
              QStringList{"El número de empleado 101 está asignado a más de un usuario. Cada persona ingresa con su número y "
                          "su propia clave (si dos tienen la misma, ninguna de ellas puede ingresar con ella). Un usuario con "
                          "acceso al registro de personal (Supervisor, Acceso) debe dar a cada persona un número propio."});
    EXPECT_TRUE(pantalla->Fechando());  // told once per run
    EXPECT_EQ(respondedor().registros.size(), 1u);
    const int id = static_cast<int>(db().Query("SELECT idtercero FROM PW WHERE IdEmpleado = 101 AND Nombre = 'MAESTRO'").Entero("idtercero"));
    ASSERT_TRUE(Dao_Pw().CambiarClave(id, "4826"));
    Teclear("1014826");
    EXPECT_EQ(UsuarioSesion().Nombre(), "MAESTRO");
}

TEST_F(FrmmeseroTest, LogOutClosesTheScreensTheUserOpened) {
    Dao_Pw dao;
    const int id = static_cast<int>(db().Query("SELECT idtercero FROM PW WHERE IdEmpleado = 101").Entero("idtercero"));
    ASSERT_TRUE(dao.CambiarClave(id, "4826"));
    QPointer<QWidget> abierta;
    RegistroPantallas::Global().Reemplazar("Caja", [&] { abierta = new QWidget; return abierta.data(); });
    Teclear("1014826");
    ASSERT_EQ(UsuarioSesion().Nombre(), "MAESTRO");
    pantalla->EntrarOpcion("Caja");
    ASSERT_TRUE(abierta);
    QWidget* primera = abierta;
    pantalla->EntrarOpcion("Caja");
    EXPECT_EQ(abierta.data(), primera);  // one instance
    pantalla->EntrarOpcion("Salir");
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(abierta.isNull());
}

TEST_F(FrmmeseroTest, UnregisteredScreenSaysItIsNotAvailable) {
    const int id = static_cast<int>(db().Query("SELECT idtercero FROM PW WHERE IdEmpleado = 101").Entero("idtercero"));
    ASSERT_TRUE(Dao_Pw().CambiarClave(id, "4826"));
    Teclear("1014826");
    respondedor().registros.clear();
    pantalla->EntrarOpcion("Reservas");
    ASSERT_EQ(respondedor().registros.size(), 1u);
    EXPECT_TRUE(respondedor().registros[0].texto.contains("no está disponible"));
}

TEST_F(FrmmeseroTest, AServerRestartedBetweenTwoLoginsNeedsNoRestartOfTheStation) {
    if (db().motor().nombre() != "postgresql") GTEST_SKIP() << "a server restart is the network engine's case";
    const int id = static_cast<int>(db().Query("SELECT idtercero FROM PW WHERE IdEmpleado = 101").Entero("idtercero"));
    ASSERT_TRUE(Dao_Pw().CambiarClave(id, "4826"));
    Teclear("1014826");
    ASSERT_EQ(UsuarioSesion().Nombre(), "MAESTRO");
    pantalla->EntrarOpcion("Salir");
    // The server ends every session of this station, as a restart does.
    const qlonglong pid = db().Query("SELECT pg_backend_pid() AS P").Entero("P");
    {
        plataforma::MotorPostgres admin;
        admin.abrir(servidor_->uri());
        admin.consultar("SELECT pg_terminate_backend(CAST(? AS INTEGER))", {pid});
        // The server closes the socket once the session has ended.
        EXPECT_TRUE(EsperarHasta([&] {
            return admin.consultar("SELECT 1 FROM pg_stat_activity WHERE pid = CAST(? AS INTEGER)", {pid}).filas.empty();
        }));
    }
    respondedor().registros.clear();
    Teclear("1014826");
    EXPECT_EQ(UsuarioSesion().Nombre(), "MAESTRO");
    EXPECT_TRUE(pantalla->frmBotones->isVisible());
    EXPECT_TRUE(respondedor().registros.empty()) << respondedor().Textos().join('|').toStdString();
}

TEST_F(FrmmeseroTest, StationMessagesOfTheUserReachTheNoticeAtLoginAndAtEachChoice) {
    const int id = static_cast<int>(db().Query("SELECT idtercero FROM PW WHERE IdEmpleado = 101").Entero("idtercero"));
    ASSERT_TRUE(Dao_Pw().CambiarClave(id, "4826"));
    const QString nick = db().Query("SELECT nick FROM PW WHERE IdEmpleado = 101").Texto("nick");
    db().Ejecutar("INSERT INTO MENSAJE (DESTINO, mensaje, PRIORIDAD) VALUES (?, 'Revise la caja', 0)", nick);
    db().Ejecutar("INSERT INTO MENSAJE (DESTINO, mensaje, PRIORIDAD) VALUES ('OTRO', 'No es suyo', 0)");
    Teclear("1014826");
    EXPECT_EQ(pantalla->MensajesEstacion(), "Revise la caja / ");
    db().Ejecutar("INSERT INTO MENSAJE (DESTINO, mensaje, PRIORIDAD) VALUES (?, 'Pedido listo', 0)", nick);
    pantalla->EntrarOpcion("Msg");
    EXPECT_EQ(pantalla->MensajesEstacion(), "Pedido listo / Revise la caja / ");
    pantalla->EntrarOpcion("Salir");
    EXPECT_EQ(pantalla->MensajesEstacion(), "");
}

TEST_F(FrmmeseroTest, OpeningBalancesCloseWithTheFirstSaleOfTheDay) {
    const int id = static_cast<int>(db().Query("SELECT idtercero FROM PW WHERE IdEmpleado = 101").Entero("idtercero"));
    ASSERT_TRUE(Dao_Pw().CambiarClave(id, "4826"));
    double ventas = 0;
    Frmmesero::Servicios s;
    s.totalVentas = [&] { return ventas; };
    pantalla = std::make_unique<Frmmesero>(s);
    QPointer<QWidget> abierta;
    RegistroPantallas::Global().Reemplazar("Registrar Saldo", [&] { abierta = new QWidget; return abierta.data(); });
    Teclear("1014826");
    // Without the right to register after the first sale, a sale made since login closes it.
    UsuarioSesion().acceso.Funciones.erase("Registrar Saldo despues de la primera venta");
    ASSERT_TRUE(pantalla->Menu().ListaSubMenus.count("Inventarios"));
    ventas = 12000;
    respondedor().registros.clear();
    pantalla->EntrarOpcion("Registrar Saldo");
    EXPECT_TRUE(abierta.isNull());
    ASSERT_EQ(respondedor().registros.size(), 1u);
    EXPECT_EQ(respondedor().registros[0].texto, "Funcion no Habilidata");
    ventas = 0;
    pantalla->EntrarOpcion("Registrar Saldo");
    EXPECT_FALSE(abierta.isNull());
    delete abierta.data();
}

TEST_F(FrmmeseroTest, AnEnterQueuedDuringTheLoginChoosesNothingOnTheMenu) {
    const int id = static_cast<int>(db().Query("SELECT idtercero FROM PW WHERE IdEmpleado = 101").Entero("idtercero"));
    ASSERT_TRUE(Dao_Pw().CambiarClave(id, "4826"));
    QPointer<QWidget> abierta;
    RegistroPantallas::Global().Reemplazar("Punto de Venta", [&] { abierta = new QWidget; return abierta.data(); });
    Teclear("101482");
    // An Enter typed right after the last digit waits in the queue while the login runs.
    QCoreApplication::postEvent(pantalla->frmBotones->txtDesplazamiento, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
    Teclear("6");
    ASSERT_EQ(UsuarioSesion().Nombre(), "MAESTRO");
    QApplication::processEvents();
    EXPECT_TRUE(abierta.isNull());
    // An Enter made on the shown menu still works.
    productos = 3;
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(pantalla->frmBotones->txtDesplazamiento, &enter);
    EXPECT_FALSE(abierta.isNull());
    delete abierta.data();
}

TEST_F(FrmmeseroTest, TheClockStaysAfterLogOutAndEmptyReservationsShowNoBox) {
    const int id = static_cast<int>(db().Query("SELECT idtercero FROM PW WHERE IdEmpleado = 101").Entero("idtercero"));
    ASSERT_TRUE(Dao_Pw().CambiarClave(id, "4826"));
    Teclear("1014826");
    pantalla->EntrarOpcion("Salir");
    EXPECT_TRUE(pantalla->TextHoraSistema->isVisible());
    respondedor().registros.clear();
    QMouseEvent suelta(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(pantalla->lblReservas, &suelta);
    EXPECT_TRUE(respondedor().registros.empty());
}

TEST(LogicaFrmClave, WeakKeysKeysOffThePadRepeatsAndSteps) {
    LogicaFrmClave l;
    using R = LogicaFrmClave::Resultado;
    EXPECT_EQ(l.Aceptar("0735"), R::NoCambiada);  // nothing typed
    struct Caso { QString clave, inicial; R resultado; };
    for (const Caso& c : {Caso{"0735", "0735", R::ClaveDebil}, Caso{"12", "0735", R::ClaveDebil},
                          Caso{"4321", "4321", R::ClaveDebil},  // the configured initial key
                          Caso{"abc", "0735", R::NoSeTeclea}, Caso{"12a4", "0735", R::NoSeTeclea},
                          Caso{"123", "0735", R::SegundaEntrada}}) {
        l.CambioTxt1(c.clave);
        EXPECT_EQ(l.Aceptar(c.inicial), c.resultado) << c.clave.toStdString();
    }
    EXPECT_EQ(l.Aceptar("0735"), R::SegundaEntrada);  // pressed again before typing the repetition
    l.CambioTxt2("124");
    EXPECT_EQ(l.Aceptar("0735"), R::NoCambiada);
    l.CambioTxt1("123");
    l.Aceptar("0735");
    l.CambioTxt2("123");
    EXPECT_EQ(l.Aceptar("0735"), R::Guardar);
}

} // namespace

namespace {
// A key the box does not take is said at once, whether the box filled up or a complete key was
// given up; digits on the way to a key say nothing, and the next key typed clears the notice.
TEST_F(FrmmeseroTest, UnaClaveErradaDiceQueNoFueAceptada) {
    const int id = static_cast<int>(db().Query("SELECT idtercero FROM PW WHERE IdEmpleado = 101").Entero("idtercero"));
    ASSERT_TRUE(Dao_Pw().CambiarClave(id, "4826"));
    auto* aviso = pantalla->findChild<QLabel*>("lblClaveNoAceptada");
    ASSERT_NE(aviso, nullptr);
    struct Caso { const char* teclas; bool limpiar, aviso; };
    const std::vector<Caso> casos = {
        {"1014", true, false},     // on the way to a key
        {"1019999", false, true},  // a full box
        {"101999", true, true},    // a complete shorter key given up
    };
    for (const Caso& c : casos) {
        Teclear(c.teclas);
        if (c.limpiar) pantalla->TeclaKeypad("Clear");
        EXPECT_EQ(aviso->isVisible(), c.aviso) << c.teclas;
        if (c.aviso) {
            EXPECT_EQ(aviso->text(), QStringLiteral("Clave no aceptada"));
        }
        if (!c.limpiar) pantalla->TeclaKeypad("Clear");
        Teclear("1");
        EXPECT_FALSE(aviso->isVisible()) << c.teclas;
        pantalla->TeclaKeypad("Clear");
    }
    EXPECT_EQ(UsuarioSesion().Nombre(), "");
}

// A working date that is not today's is told at the first login of the run only: the logins of
// the same evening after a closing are not stopped by it again.
TEST_F(FrmmeseroTest, LaFechaDeTrabajoDistintaSeAvisaUnaVezPorSesion) {
    const int id = static_cast<int>(db().Query("SELECT idtercero FROM PW WHERE IdEmpleado = 101").Entero("idtercero"));
    ASSERT_TRUE(Dao_Pw().CambiarClave(id, "4826"));
    Estado().FechaSistema = Reloj::Hoy().addDays(-1);
    Estado().ServidorUnoUno = Estado().ServidorUnoMuchos = false;
    const QString aviso = QStringLiteral("La fecha de trabajo no coincide con la del PC Ajuste! ");
    for (int ingreso = 0; ingreso < 3; ++ingreso) {
        Teclear("1014826");
        ASSERT_EQ(UsuarioSesion().Nombre(), "MAESTRO");
        pantalla->EntrarOpcion("Salir");
    }
    EXPECT_EQ(respondedor().Textos().count(aviso), 1);
}

// The date under the footer opens a calendar on the working date, which after a night closing
// is the computer's date and one, whatever language the machine starts in.
TEST_F(FrmmeseroTest, ElCalendarioDelPieMarcaLaFechaDeTrabajo) {
    const int id = static_cast<int>(db().Query("SELECT idtercero FROM PW WHERE IdEmpleado = 101").Entero("idtercero"));
    ASSERT_TRUE(Dao_Pw().CambiarClave(id, "4826"));
    Estado().ServidorUnoUno = true;
    Estado().ServidorUnoMuchos = false;
    Teclear("1014826");
    ASSERT_EQ(UsuarioSesion().Nombre(), "MAESTRO");
    for (const QDate& dia : {QDate::currentDate().addDays(1), QDate(2024, 3, 5)}) {
        Estado().FechaSistema = dia;
        QMouseEvent suelta(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(pantalla->lblFechaSistem, &suelta);
        QApplication::processEvents();
        ASSERT_TRUE(pantalla->mvwFechaSistema->isVisible());
        EXPECT_EQ(DiaMarcado(pantalla->mvwFechaSistema), DiaMarcado(dia));
        pantalla->mvwFechaSistema->hide();
    }
}

// The first miss that makes the box wait is the third in a row.
TEST_F(FrmmeseroTest, TresClavesErradasHacenEsperarYLaClaveBuenaLaBorra) {
    const int id = static_cast<int>(db().Query("SELECT idtercero FROM PW WHERE IdEmpleado = 101").Entero("idtercero"));
    ASSERT_TRUE(Dao_Pw().CambiarClave(id, "4826"));
    const QDateTime t0(QDate(2024, 5, 1), QTime(12, 0));
    Reloj::Fijar(t0);
    auto* aviso = pantalla->findChild<QLabel*>("lblEsperaClave");
    ASSERT_NE(aviso, nullptr);
    // A full box that matched nobody is one wrong key; a complete shorter key counts when
    // it is given up; digits on the way to a key count nothing.
    Teclear("1019999");
    pantalla->TeclaKeypad("Clear");
    Teclear("1014");
    pantalla->TeclaKeypad("Clear");
    Teclear("101999");
    pantalla->TeclaKeypad("Clear");
    EXPECT_FALSE(aviso->isVisible());
    Teclear("1019998");
    ASSERT_TRUE(aviso->isVisible());
    EXPECT_EQ(aviso->text(), QStringLiteral("Espere 2 s para intentar de nuevo"));
    EXPECT_EQ(pantalla->Txtpw->text(), "");
    // The notice sits inside the key frame, readable, at the station's usual sizes.
    for (const QSize tamano : {QSize(1024, 768), QSize(1366, 768)}) {
        pantalla->resize(tamano);
        QApplication::processEvents();
        const QRect marco = aviso->parentWidget()->rect();
        EXPECT_TRUE(marco.contains(aviso->geometry())) << tamano.width();
        EXPECT_GE(aviso->width(), aviso->fontMetrics().horizontalAdvance(aviso->text()) / 2) << tamano.width();
        GuardarPng(pantalla->grab(), QStringLiteral(TESSMAR_SALIDA_PRUEBAS "/inicio-espera-%1x%2.png").arg(tamano.width()).arg(tamano.height()));
    }
    // During the wait even the right key is not taken, from the pad or the keyboard.
    Teclear("1014826");
    pantalla->Txtpw->setText("1014826");
    EXPECT_EQ(UsuarioSesion().Nombre(), "");
    EXPECT_EQ(pantalla->Txtpw->text(), "");
    EXPECT_FALSE(pantalla->keypad->isEnabled());
    Reloj::Fijar(t0.addSecs(1));
    EXPECT_TRUE(pantalla->RefrescarEsperaClave());
    EXPECT_EQ(aviso->text(), QStringLiteral("Espere 1 s para intentar de nuevo"));
    // Over: the next wrong key waits twice as long.
    Reloj::Fijar(t0.addSecs(2));
    EXPECT_FALSE(pantalla->RefrescarEsperaClave());
    EXPECT_FALSE(aviso->isVisible());
    EXPECT_TRUE(pantalla->keypad->isEnabled());
    Teclear("1011111");
    EXPECT_EQ(aviso->text(), QStringLiteral("Espere 4 s para intentar de nuevo"));
    // The right key after the wait logs in and clears the count: one miss waits nothing.
    Reloj::Fijar(t0.addSecs(6));
    Teclear("1014826");
    EXPECT_EQ(UsuarioSesion().Nombre(), "MAESTRO");
    pantalla->EntrarOpcion("Salir");
    Teclear("1012222");
    pantalla->TeclaKeypad("Clear");
    Teclear("1013333");
    EXPECT_FALSE(aviso->isVisible());
    EXPECT_EQ(pantalla->Txtpw->text(), "1013333");
}
} // namespace

namespace {
class FrmmeseroEsperaTest : public FrmmeseroTest {
protected:
    void SetUp() override {
        FrmmeseroTest::SetUp();
        const int id = static_cast<int>(db().Query("SELECT idtercero FROM PW WHERE IdEmpleado = 101").Entero("idtercero"));
        ASSERT_TRUE(Dao_Pw().CambiarClave(id, "4826"));
        db().Ejecutar("INSERT INTO PW (idtercero, IdEmpleado, pw, Nombre, acceso, labor) VALUES (1020, 102, ?, 'ANA', 'CAJERO', 'CAJERO')",
                      ClavePersonal::Cifrar("555"));
        Reloj::Fijar(t0);
    }
    QLabel* Aviso() { return pantalla->findChild<QLabel*>("lblEsperaClave"); }
    // Another run of the program, or another station on the same database.
    void OtraPantalla() {
        pantalla.reset();
        pantalla = std::make_unique<Frmmesero>(Frmmesero::Servicios{});
        pantalla->show();
    }
    const QDateTime t0{QDate(2024, 5, 1), QTime(12, 0)};
};

// Typing a digit over another keeps the entry's length: each such entry is a try all the same.
TEST_F(FrmmeseroEsperaTest, AnEntryTypedOverCountsLikeAnyOther) {
    Teclear("101999");
    for (const char* sobre : {"101998", "101997", "101996"}) pantalla->Txtpw->setText(sobre);
    ASSERT_TRUE(Aviso()->isVisible());
    EXPECT_EQ(Aviso()->text(), QStringLiteral("Espere 2 s para intentar de nuevo"));
    pantalla->Txtpw->setText("1014826");
    EXPECT_EQ(UsuarioSesion().Nombre(), "");
    // A longer key typed over a complete one that missed is the same try: a 4-digit key
    // passes its own first three digits.
    Reloj::Fijar(t0.addSecs(2));
    Teclear("1014826");
    EXPECT_EQ(UsuarioSesion().Nombre(), "MAESTRO");
    EXPECT_EQ(db().Query("SELECT FallosClave FROM PW WHERE IdEmpleado = 101").Entero("FallosClave"), 0);
}

TEST_F(FrmmeseroEsperaTest, TheWaitOfAUserHoldsAfterARestartAndOnAnotherStation) {
    for (int i = 0; i < 3; ++i) {
        Teclear("1019999");
        pantalla->TeclaKeypad("Clear");
    }
    OtraPantalla();
    EXPECT_FALSE(Aviso()->isVisible());
    Teclear("1014826");
    EXPECT_EQ(UsuarioSesion().Nombre(), "");
    ASSERT_TRUE(Aviso()->isVisible());
    EXPECT_EQ(Aviso()->text(), QStringLiteral("Espere 2 s para intentar de nuevo"));
    // The wait is that user's: another number logs in at once.
    OtraPantalla();
    Teclear("102555");
    EXPECT_EQ(UsuarioSesion().Nombre(), "ANA");
    pantalla->EntrarOpcion("Salir");
    // Never a lock-out: once the wait is over the right key logs in and clears the count.
    Reloj::Fijar(t0.addSecs(2));
    Teclear("1014826");
    EXPECT_EQ(UsuarioSesion().Nombre(), "MAESTRO");
    EXPECT_EQ(db().Query("SELECT FallosClave FROM PW WHERE IdEmpleado = 101").Entero("FallosClave"), 0);
}

TEST_F(FrmmeseroEsperaTest, WrongAdditionalKeysOfTheMasterMakeItsNextLoginWait) {
    DAO_XX0100().setVariable(QStringLiteral("Clave Adicional Maestro"), ClavePersonal::Cifrar("98765"));
    Estado().ClaveAdicional = true;
    const auto restaurar = qScopeGuard([] { Estado().ClaveAdicional = false; });
    for (int i = 0; i < 3; ++i) {
        Reloj::Fijar(t0.addSecs(60 * i));  // past any wait: each try reaches the additional key
        respondedor().respuestas.push_back(QStringLiteral("11111"));
        Teclear("1014826");
        ASSERT_EQ(UsuarioSesion().Nombre(), "") << i;
        EXPECT_EQ(respondedor().Textos().last(), QStringLiteral("La clave Incorrecta"));
        pantalla->TeclaKeypad("Clear");
    }
    OtraPantalla();
    respondedor().respuestas.push_back(QStringLiteral("98765"));
    Teclear("1014826");
    EXPECT_EQ(UsuarioSesion().Nombre(), "");
    EXPECT_TRUE(Aviso()->isVisible());
    Reloj::Fijar(t0.addSecs(180));
    Teclear("1014826");
    EXPECT_EQ(UsuarioSesion().Nombre(), "MAESTRO");
}
} // namespace
