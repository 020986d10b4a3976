// The deletion screen: the record view shows one pending line at a time and deletes one not yet
// dispatched with the key of its own waiter; the list view marks lines in red and deletes the
// marked ones at closing, with their void vouchers printed once stored.
#include "PruebaComandas.h"
#include "fixtures/ImpresoraCaptura.h"
#include "fixtures/Fixtures.h"
#include "fixtures/NombreTamano.h"
#include "../session/RevisionTactil.h"
#include "../session/SesionPrueba.h"

#include "app/Servicios.h"
#include "base/EstadoCompartido.h"
#include "orders/pantallas/FrmCorr.h"
#include "platform/Impresoras.h"
#include "printing/Dispositivos.h"
#include "printing/imprimir.h"
#include "session/ClavePersonal.h"
#include "session/DAO_Accesos.h"
#include "session/DerechosPantalla.h"
#include "session/clsUsuario.h"
#include "session/RegistroPantallas.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// Marks and warnings are recognised by exact comparison with this colour, so another shade of red
// on the screen would count as unmarked here.
const QColor kRojo(255, 0, 0);

// Tests start on a fixed date with a capturing printer and two waiters in PW. The screen is driven
// through its widgets by object name, and results are then read back from three places: the
// database, the messages kept by respondedor() and the print jobs kept in captura.
class FrmCorrTest : public PruebaConBase {
protected:
    // The base SetUp runs first, because the steps after it change the shared state and write
    // through db().
    void SetUp() override {
        PruebaConBase::SetUp();
        auto& e = Estado();
        e.FechaSistema = QDate(2024, 3, 5);
        e.NombreEstablecimiento = QStringLiteral("La Fonda");
        e.CodigoCliente = QStringLiteral("ABC123");
        captura = InstalarImpresoraCaptura({"Caja", "Cocina"});
        // A waiter's key is his IdEmpleado followed by his password: Pedro is 201 with 4321, so he
        // types 2014321, and Lucia types 2024321. The idtercero values 55 and 56 differ from the
        // employee numbers, so a test can tell which of the two was read.
        for (auto [id, emp, nombre] : {std::tuple{55, 201, "Pedro"}, std::tuple{56, 202, "Lucia"}})
            db().Ejecutar("INSERT INTO PW (idtercero, IdEmpleado, pw, Nombre, acceso, CambiarClave) VALUES (?, ?, ?, ?, 'MESERO', 0)",
                          id, emp, ClavePersonal::Cifrar("4321"), nombre);
    }
    // Session and printer are undone before the base goes down, in the reverse order of SetUp.
    void TearDown() override {
        CerrarUsuarioSesion();
        QuitarImpresoraCaptura();
        PruebaConBase::TearDown();
    }
    // Inserts one order line and returns its IDCOMANDA through RETURNING, so tests can follow that
    // very row. Sale quantities are stored negative, hence the -1 and -2 in the calls. With the
    // defaults the line is Pedro's, pending and not dispatched by kitchen or table.
    qint64 Linea(const QString& mesa, const QString& producto, double cantidad, const QString& mesero = "Pedro",
                 const QString& estado = "Pendiente", const QString& desp = {}, const QString& despCoc = {}, int tdc = 0,
                 int tdm = 0) {
        return db()
            .Query("INSERT INTO Comandas (IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, HORA, MESERO, ESTADO, DESP, DESPCOC, TDC, "
                   "TDM, NEGOCIO) VALUES (?, ?, ?, 1234500, ?, '09:40:00', ?, ?, ?, ?, ?, ?, 'Cocina') RETURNING IDCOMANDA",
                   mesa, producto, cantidad, QDate(2024, 3, 5), mesero, estado, desp, despCoc, tdc, tdm)
            .Entero("IDCOMANDA");
    }
    // Finds a child by object name. EXPECT is used because ASSERT needs a function returning void;
    // a name that is not found is therefore reported with its text and comes back as null.
    template <class T>
    static T* Hijo(QWidget& w, const char* nombre) {
        auto* h = w.findChild<T*>(QString::fromLatin1(nombre));
        EXPECT_TRUE(h) << nombre;
        return h;
    }
    static QString Texto(QWidget& w, const char* etiqueta) { return Hijo<QLabel>(w, etiqueta)->text(); }
    // Delivers the activation event directly and synchronously, so the screen builds its lists
    // without being shown or given focus by the window system.
    static void Activar(QWidget& w) {
        QEvent e(QEvent::WindowActivate);
        QApplication::sendEvent(&w, &e);
    }
    // Counts marked rows by the background of column 8, the cell that also holds IDCOMANDA. Each
    // comparison adds 0 or 1; a row whose other cells alone were red would not count.
    static int Rojas(QTableWidget* t) {
        int n = 0;
        for (int f = 0; f < t->rowCount(); ++f) n += t->item(f, 8)->background().color() == kRojo;
        return n;
    }
    // Jobs received by the capturing printer. An empty trabajos proves that no voucher was
    // printed.
    std::shared_ptr<RegistroCaptura> captura;
};

TEST_F(FrmCorrTest, TheRecordViewShowsTheKitchenAndTableStateOfTheLine) {
    SesionConDerechos({"Eliminar Comandas No Despachadas"});
    // The last field is the expected state of cmdEliminar: it is on only when neither the table
    // flag nor the kitchen flag holds "S".
    struct Caso { const char* desp; const char* despCoc; const char* cocina; const char* mesa; const char* estado; bool eliminar; };
    const std::vector<Caso> casos = {
        {"", "", "Pendiente Cocina ", "Pendiente en La Mesa", "NO DESPACHADO", true},
        {"", "S", "Despacho Cocina 12 Minutos Despues", "Pendiente en La Mesa", "DESPACHADO", false},
        {"S", "", "Pendiente Cocina ", "Servido a la Mesa 7 Minutos Despues", "DESPACHADO", false},
    };
    for (const Caso& c : casos) {
        // Without this the line of the previous case would still be pending, and the new screen
        // could show that one instead.
        db().Ejecutar("DELETE FROM Comandas WHERE ESTADO = 'Pendiente'");
        // The 12 and 7 minutes are stored in all three cases, yet a label shows its minutes only
        // when its own flag is "S". In the first case both times are there and both labels still
        // read as pending.
        Linea("4", "Bandeja", -2, "Pedro", "Pendiente", c.desp, c.despCoc, 12, 7);
        // The screen is neither shown nor activated here, so the labels read below were filled by
        // its construction alone.
        FrmCorr s;
        EXPECT_EQ(Texto(s, "Label13"), QString(c.cocina));
        EXPECT_EQ(Texto(s, "Label14"), QString(c.mesa));
        EXPECT_EQ(Texto(s, "lblDespachado"), QString(c.estado));
        EXPECT_EQ(Hijo<QPushButton>(s, "cmdEliminar")->isEnabled(), c.eliminar) << c.desp << c.despCoc;
        const auto rojo = [&](const char* l) { return Hijo<QLabel>(s, l)->palette().color(QPalette::WindowText) == kRojo; };
        // The dispatch state is red exactly when deletion is off, while the two labels below turn
        // red separately, each on its own flag.
        EXPECT_EQ(rojo("lblDespachado"), !c.eliminar);
        EXPECT_EQ(rojo("Label13"), QString(c.despCoc) == "S");
        EXPECT_EQ(rojo("Label14"), QString(c.desp) == "S");
        EXPECT_EQ(Texto(s, "Label8"), QString("2")) << "a sale line's quantity shows positive";
        EXPECT_EQ(Texto(s, "Label12"), QString("1.234.500"));
        // 55 is Pedro's idtercero in PW, found from the waiter's name on the line; his employee
        // number 201 would be wrong here.
        EXPECT_EQ(s.IdTerceroMesero, 55);
    }
    EXPECT_TRUE(respondedor().Textos().isEmpty());
}

// Pending and paid rows alternate, so moving one row is never enough to reach the other pending
// line. Only Cafe and Arepa may ever appear.
TEST_F(FrmCorrTest, NavigationSkipsLinesThatAreNotPendingAndWraps) {
    SesionConDerechos({"Eliminar Comandas No Despachadas"});
    Linea("1", "Cafe", -1);
    Linea("2", "Cerveza", -1, "Pedro", "Cancelado");
    Linea("3", "Arepa", -1);
    Linea("4", "Limonada", -1, "Pedro", "Cancelado");  // the last row is a paid line
    FrmCorr s;
    EXPECT_EQ(Texto(s, "Label7"), QString("Cafe"));
    struct Paso { const char* boton; const char* producto; };
    // The steps build on one another. From Cafe, Command3 passes over Cerveza to Arepa; the next
    // press passes over Limonada and wraps to Cafe; Command2 then wraps backwards to Arepa. A
    // changed step shifts the starting point of those after it.
    for (const Paso& p : std::vector<Paso>{{"Command3", "Arepa"}, {"Command3", "Cafe"}, {"Command2", "Arepa"},
                                           {"Command4", "Cafe"}, {"Command1", "Cafe"}, {"Command2", "Arepa"}}) {
        Hijo<QPushButton>(s, p.boton)->click();
        EXPECT_EQ(Texto(s, "Label7"), QString(p.producto)) << p.boton;
    }
}

// Marta is logged in while the line belongs to Pedro, so the test separates the two roles: the key
// has to be Pedro's, and the record of the deletion carries Marta's name.
TEST_F(FrmCorrTest, OnlyTheKeyOfTheLinesOwnWaiterDeletesIt) {
    SesionConDerechos({"Eliminar Comandas No Despachadas"}, 9, "Marta");
    const qint64 id = Linea("4", "Bandeja", -2);
    FrmCorr s;
    s.show();
    s.activateWindow();
    // hasFocus() and isVisible() below are true only in a window that is really shown and active,
    // so this test has to wait for it where most others need not.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s));
    Hijo<QPushButton>(s, "cmdEliminar")->click();
    auto* clave = Hijo<QLineEdit>(s, "txtClaveAutorizacion");
    auto* aceptar = Hijo<QPushButton>(s, "cmdAceptar");
    EXPECT_TRUE(clave->isVisible());
    EXPECT_EQ(clave->echoMode(), QLineEdit::Password);
    // While the key is being asked for, navigation is off, so the line on screen cannot change
    // between "Eliminar" and "Aceptar".
    EXPECT_FALSE(Hijo<QPushButton>(s, "Command3")->isEnabled());
    // Another waiter's key, a wrong key: nothing deleted, nothing said, the key stays.
    for (const char* tecleada : {"2024321", "2019999"}) {
        clave->clear();
        // Key events are sent one by one, as a person would type them, because the jump to
        // cmdAceptar is expected on the seventh character.
        QTest::keyClicks(clave, tecleada);
        EXPECT_TRUE(aceptar->hasFocus()) << "the seventh character moves on to Aceptar";
        EXPECT_EQ(Contar(db(), "Comandas WHERE IDCOMANDA = ?", {id}), 1) << "moving the focus deletes nothing";
        aceptar->click();
        EXPECT_EQ(Contar(db(), "Comandas WHERE IDCOMANDA = ?", {id}), 1) << tecleada;
        EXPECT_EQ(clave->text(), QString(tecleada));
    }
    EXPECT_TRUE(respondedor().Textos().isEmpty());
    // The waiter's own key deletes the only pending line.
    clave->clear();
    QTest::keyClicks(clave, "2014321");
    aceptar->click();
    EXPECT_EQ(Contar(db(), "Comandas WHERE IDCOMANDA = ?", {id}), 0);
    // The empty list is announced both before and after the success message, so the success stands
    // at index 1, where its title is checked next.
    EXPECT_EQ(respondedor().Textos(),
              (QStringList{"No hay registros pendientes", "Reversion Realizada", "No hay registros pendientes"}));
    EXPECT_EQ(respondedor().registros[1].titulo, QString("Correcto"));
    // With nothing pending there is no line to move to or delete, so all five buttons are off
    // although the labels still show the old one.
    for (const char* b : {"Command1", "Command2", "Command3", "Command4", "cmdEliminar"})
        EXPECT_FALSE(Hijo<QPushButton>(s, b)->isEnabled()) << b;
    EXPECT_EQ(Texto(s, "Label7"), QString("Bandeja")) << "the labels keep the deleted line";
    EXPECT_EQ(clave->text(), QString());
    // The correction keeps the id of the line just deleted; with the row gone from Comandas, this
    // is where it can still be traced.
    auto rs = db().Query("SELECT RESPONSABLE, IDCOMANDA FROM CORRECCIONES");
    EXPECT_EQ(rs.Texto("RESPONSABLE"), QString("Marta")) << "the logged-in user, not the waiter";
    EXPECT_EQ(rs.Entero("IDCOMANDA"), id);
    EXPECT_TRUE(captura->trabajos.empty()) << "the record view prints no voucher";
}

// The screen holds a line as it was when read, so "Aceptar" must look at the stored state again. A
// correct key does not help once the line is no longer pending.
TEST_F(FrmCorrTest, ALineShownAndThenPaidAtAnotherStationIsNotDeletedNorReportedDone) {
    SesionConDerechos({"Eliminar Comandas No Despachadas"});
    const qint64 id = Linea("4", "Bandeja", -2);
    Linea("5", "Cafe", -1);
    FrmCorr s;
    ASSERT_EQ(Texto(s, "Label7"), QString("Bandeja"));
    {
        // A second connection to the same database file plays the other station. The screen's own
        // connection and widgets learn nothing of the change.
        clsConnAdmin otra;
        otra.direccionDb(ruta());
        ASSERT_TRUE(otra.conectar());
        otra.Ejecutar("UPDATE Comandas SET ESTADO = 'Cancelado' WHERE IDCOMANDA = ?", id);
        otra.desconectar();
    }
    // Taken after the other station's update, so the comparison covers only what the screen does.
    // The photo must match in full: neither a deletion nor a correction may appear.
    const QStringList antes = Foto(db());
    Hijo<QPushButton>(s, "cmdEliminar")->click();
    Hijo<QLineEdit>(s, "txtClaveAutorizacion")->setText("2014321");
    Hijo<QPushButton>(s, "cmdAceptar")->click();
    EXPECT_EQ(Foto(db()), antes);
    EXPECT_TRUE(respondedor().Textos().isEmpty());
    EXPECT_EQ(Texto(s, "Label7"), QString("Cafe")) << "the view moves on to the line still pending";
}

// The right is present when the screen opens and when "Eliminar" is pressed, and is gone before
// "Aceptar". A check made only on opening would let this deletion through.
TEST_F(FrmCorrTest, TheRecordViewChecksTheRightAtTheMomentOfDeleting) {
    SesionConDerechos({"Eliminar Comandas No Despachadas"});
    const qint64 id = Linea("4", "Bandeja", -2);
    FrmCorr s;
    Hijo<QPushButton>(s, "cmdEliminar")->click();
    // Replaces the session's user while the screen stays open, with the key box already asked for.
    SesionConDerechos({});  // the right was taken away meanwhile
    Hijo<QLineEdit>(s, "txtClaveAutorizacion")->setText("2014321");
    Hijo<QPushButton>(s, "cmdAceptar")->click();
    EXPECT_EQ(Contar(db(), "Comandas WHERE IDCOMANDA = ?", {id}), 1);
    EXPECT_EQ(respondedor().Textos().size(), 1);
}

// A waiter logged in with his profile as stored reaches "Borrar": the record view deletes a sent
// line only when it is not dispatched and only on the key of the waiter who ordered it, and only
// while the profile as stored now still grants the right; a rights read that fails is told by
// the boundary and deletes nothing.
TEST_F(FrmCorrTest, AWaitersDeletionOfASentLineAsksItsWaitersKeyAndTheRightAsStoredNow) {
    // The registry can open "Borrar" only after the screens have been registered.
    RegistrarPantallas();
    // The waiter's profile as a shop stores it: deleting lines not dispatched, nothing more.
    db().Ejecutar("DELETE FROM \"Acceso-Funcion\" WHERE ACCESO = 'MESERO'");
    db().Ejecutar("INSERT INTO \"Acceso-Funcion\" (ACCESO, IDFUNCION) SELECT 'MESERO', ID FROM FUNCIONES "
                  "WHERE FUNCION IN ('Eliminar Comandas No Despachadas', 'Registrar Comandas')");
    // The user is put together by hand from the stored profile, not through SesionConDerechos,
    // because this test changes the profile's tables later and needs a session that had read them
    // before.
    clsUsuario pedro;
    pedro.Nombre("Pedro");
    pedro.id = 55;
    pedro.IdEmpleado = 201;
    pedro.perfil = "MESERO";
    pedro.versionDerechos = DAO_Accesos::VersionDerechos();
    DAO_Accesos accesos;
    pedro.acceso.Funciones = accesos.getListaFunciones("MESERO");
    pedro.acceso.Entidades = accesos.getListaEntidades("MESERO");
    EstablecerUsuarioSesion(pedro);
    // Inserted before the Cafe line, so it is the first pending line and the one the screen shows
    // on opening.
    const qint64 servida = Linea("4", "Bandeja", -2, "Pedro", "Pendiente", "S", "S");
    const qint64 propia = Linea("4", "Cafe", -1);
    auto& r = RegistroPantallas::Global();
    ASSERT_TRUE(r.Abrir("Borrar")) << "the waiter's profile grants deleting lines not dispatched";
    auto* s = r.Abierta("Borrar");
    ASSERT_NE(s, nullptr);
    Activar(*s);
    // isVisibleTo asks whether the widget would show if its ancestor did, so the answer does not
    // depend on the window being on screen.
    EXPECT_FALSE(Hijo<QWidget>(*s, "frmMaestro")->isVisibleTo(s)) << "no list view without the right to delete dispatched lines";
    auto* eliminar = Hijo<QPushButton>(*s, "cmdEliminar");
    auto* clave = Hijo<QLineEdit>(*s, "txtClaveAutorizacion");
    auto* aceptar = Hijo<QPushButton>(*s, "cmdAceptar");
    // After every "Aceptar" the view goes back to the first pending line: each try finds its own.
    const auto intentar = [&](const char* producto, const char* tecleada) {
        for (int i = 0; i < 3 && Texto(*s, "Label7") != QString::fromLatin1(producto); ++i) Hijo<QPushButton>(*s, "Command3")->click();
        EXPECT_EQ(Texto(*s, "Label7"), QString::fromLatin1(producto));
        // Clicking a disabled button does nothing in Qt, so for the dispatched line the attempt
        // goes on to the key and "Aceptar" without "Eliminar" having taken effect.
        eliminar->click();
        clave->setText(QString::fromLatin1(tecleada));
        aceptar->click();
    };
    // The dispatched line: "Eliminar" is off and even his own key deletes nothing.
    ASSERT_EQ(Texto(*s, "Label7"), QString("Bandeja"));
    EXPECT_FALSE(eliminar->isEnabled());
    intentar("Bandeja", "2014321");
    EXPECT_EQ(Contar(db(), "Comandas WHERE IDCOMANDA = ?", {servida}), 1);
    // His own line not yet dispatched: no key, or another waiter's key, deletes nothing.
    for (const char* tecleada : {"", "2024321"}) {
        intentar("Cafe", tecleada);
        EXPECT_EQ(Contar(db(), "Comandas WHERE IDCOMANDA = ?", {propia}), 1) << tecleada;
    }
    EXPECT_TRUE(respondedor().Textos().isEmpty()) << respondedor().Textos().join('|').toStdString();
    // Changes the stored profile and announces the change in one transaction, so both become
    // visible together. The session's user is not replaced: he still carries the list read at
    // login, and the refusals below must come from the stored rights.
    const auto cambiarPerfil = [&](const char* sql) {
        auto tx = db().Transaccion();
        db().Ejecutar(QString::fromLatin1(sql));
        DAO_Accesos::CambiaronDerechos(db());
        tx.confirmar();
    };
    // The right taken from the profile at another station: his own key no longer deletes.
    cambiarPerfil("DELETE FROM \"Acceso-Funcion\" WHERE ACCESO = 'MESERO' AND IDFUNCION IN (SELECT ID FROM FUNCIONES WHERE "
                  "FUNCION = 'Eliminar Comandas No Despachadas')");
    intentar("Cafe", "2014321");
    EXPECT_EQ(Contar(db(), "Comandas WHERE IDCOMANDA = ?", {propia}), 1) << "the right as stored now is gone";
    ASSERT_EQ(respondedor().Textos(), QStringList{DerechosPantalla::TextoSinDerecho()});
    // The profile cannot be read: the boundary tells it and nothing goes.
    cambiarPerfil("ALTER TABLE \"Acceso-Funcion\" RENAME TO ACCESO_FUNCION_APARTE");
    intentar("Cafe", "2014321");
    EXPECT_EQ(Contar(db(), "Comandas WHERE IDCOMANDA = ?", {propia}), 1) << "a failed read grants nothing";
    ASSERT_EQ(respondedor().Textos().size(), 2) << respondedor().Textos().join(" / ").toStdString();
    EXPECT_TRUE(respondedor().Textos().last().contains("base de datos")) << respondedor().Textos().last().toStdString();
    cambiarPerfil("ALTER TABLE ACCESO_FUNCION_APARTE RENAME TO \"Acceso-Funcion\"");
    // The right given back: his own key, and only it, deletes his line.
    cambiarPerfil("INSERT INTO \"Acceso-Funcion\" (ACCESO, IDFUNCION) SELECT 'MESERO', ID FROM FUNCIONES "
                  "WHERE FUNCION = 'Eliminar Comandas No Despachadas'");
    // Same line, same key and same open screen as the refused attempts; only the stored profile
    // has changed, so it alone explains why the deletion now works.
    intentar("Cafe", "2014321");
    EXPECT_EQ(Contar(db(), "Comandas WHERE IDCOMANDA = ?", {propia}), 0);
    EXPECT_EQ(Contar(db(), "Comandas WHERE IDCOMANDA = ?", {servida}), 1);
    // The registry is global, so a screen left open would outlive this test and its session.
    r.CerrarTodas();
}

// Follows the list view through one whole use: build, mark, unmark, rebuild, mark an account,
// close. Nothing is deleted before close(), and the Cafe line, left unmarked at the end, must
// survive it.
TEST_F(FrmCorrTest, MarkedLinesGoAtClosingWithTheirVouchers) {
    SesionConDerechos({"Eliminar Comandas Despachadas"}, 9, "Marta");
    Estado().ValeAnulacionComandas = true;
    Estado().EmailCorreccionComandas = true;
    // The two lines of account 12 are stored around that of account 3. Sorted as text "12" would
    // come before "3", so finding "3" in the first row proves the numeric order.
    const qint64 bandeja = Linea("12", "Bandeja", -2, "Pedro", "Pendiente", "S", "S");
    const qint64 cafe = Linea("3", "Cafe", -1);
    const qint64 arepa = Linea("12", "Arepa", -1);
    // Two side dishes on one order line. Later the corrections and print jobs still number two,
    // one for each deleted line and not one for each side dish.
    db().Ejecutar("INSERT INTO ACOMPANAMIENTOS (IDCOMANDA, NOMBREPRODUCTO, ACOMPANAMIENTO) VALUES (?, 'Bandeja', 'Arroz'), "
                  "(?, 'Bandeja', 'Ensalada')",
                  bandeja, bandeja);
    auto s = std::make_unique<FrmCorr>();
    Activar(*s);
    auto* lista = Hijo<QTableWidget>(*s, "msgListaPendientes");
    auto* cuentas = Hijo<QTableWidget>(*s, "msgListaPedidos");
    EXPECT_TRUE(Hijo<QWidget>(*s, "frmMaestro")->isVisibleTo(s.get()));
    ASSERT_EQ(lista->rowCount(), 3);
    // Sorted on the account as a number; quantities as stored.
    EXPECT_EQ(lista->item(0, 0)->text(), QString("3"));
    EXPECT_EQ(lista->item(1, 1)->text(), QString("-2"));
    EXPECT_EQ(lista->item(1, 8)->text(), QString::number(bandeja));
    ASSERT_EQ(cuentas->rowCount(), 2);
    EXPECT_FALSE(Hijo<QLabel>(*s, "Label17")->isVisibleTo(s.get()));

    // A touch marks a row, a second one clears it; an account marks all its lines.
    s->msgListaPendientes_Click(0, 2);
    EXPECT_TRUE(Hijo<QLabel>(*s, "Label17")->isVisibleTo(s.get()));
    EXPECT_EQ(Rojas(lista), 1);
    s->msgListaPendientes_Click(0, 5);
    EXPECT_EQ(Rojas(lista), 0);
    s->msgListaPendientes_Click(0, 0);
    // Coming back to the screen rebuilds the lists and forgets the marks.
    Activar(*s);
    EXPECT_EQ(Rojas(lista), 0);
    // The row is looked up by its text, so the test does not depend on the order of the accounts
    // list. If account 12 is missing, -1 makes the ASSERT stop before an invalid row is touched.
    const int doce = cuentas->findItems("12", Qt::MatchExactly).value(0) ? cuentas->findItems("12", Qt::MatchExactly)[0]->row() : -1;
    ASSERT_GE(doce, 0);
    s->msgListaPedidos_Click(doce);
    EXPECT_EQ(Rojas(lista), 2);
    s->close();
    EXPECT_EQ(Contar(db(), "Comandas WHERE IDCOMANDA IN (?, ?)", {bandeja, arepa}), 0) << "a dispatched line goes too";
    EXPECT_EQ(Contar(db(), "Comandas WHERE IDCOMANDA = ?", {cafe}), 1);
    // Two lines were deleted, and each kind of record counted from here on appears twice, once per
    // line.
    EXPECT_EQ(Contar(db(), "CORRECCIONES WHERE CONCEPTO = 'Comanda Borrada'"), 2);
    EXPECT_EQ(Contar(db(), "COMUNICACIONES WHERE FUNCION = 'E' AND TABLA = 10"), 2);
    EXPECT_EQ(Contar(db(), "COMUNICACIONES WHERE FUNCION = 'E' AND TABLA = 6"), 2);
    EXPECT_EQ(Contar(db(), "COMUNICACIONES WHERE SERVICIO = 4"), 2);
    ASSERT_EQ(captura->trabajos.size(), 2u);
    EXPECT_TRUE(captura->Texto().contains("ANULADO")) << captura->Texto().toStdString();
    EXPECT_TRUE(respondedor().Textos().isEmpty()) << "closing asks and says nothing";
}

// Each case takes away one condition for deleting at closing: the mark, the pending state or the
// right. Each must leave the database as it was and print nothing.
TEST_F(FrmCorrTest, ClosingDeletesNothingUnlessAMarkedLineIsStillPendingAndTheRightHeld) {
    struct Caso { const char* que; bool marcar, pagarEnOtra, quitarDerecho; };
    const std::vector<Caso> casos = {
        {"no mark", false, false, false},
        {"paid at another station after the list was built", true, true, false},
        {"right taken away before closing", true, false, true},
    };
    for (const Caso& c : casos) {
        // Set again in each pass, because the last case swaps the session for one with fewer
        // rights.
        SesionConDerechos({"Eliminar Comandas Despachadas"});
        Estado().ValeAnulacionComandas = true;
        const qint64 id = Linea("7", "Mojito", -1);
        FrmCorr s;
        Activar(s);
        // Touching the account marks its lines, here just the Mojito.
        if (c.marcar) s.msgListaPedidos_Click(0);
        if (c.pagarEnOtra) {
            clsConnAdmin otra;
            otra.direccionDb(ruta());
            ASSERT_TRUE(otra.conectar());
            otra.Ejecutar("UPDATE Comandas SET ESTADO = 'Cancelado' WHERE IDCOMANDA = ?", id);
            otra.desconectar();
        }
        // The remaining right allows deleting lines not dispatched, which the Mojito is. It is
        // still not deleted, since the list view depends on the right for dispatched lines.
        if (c.quitarDerecho) SesionConDerechos({"Eliminar Comandas No Despachadas"});
        // Taken after the payment and the change of rights, so that only the effect of close() is
        // compared.
        const QStringList antes = Foto(db());
        s.close();
        EXPECT_EQ(Foto(db()), antes) << c.que;
        EXPECT_TRUE(captura->trabajos.empty()) << c.que;
        // Clears the line for the next pass, where row 0 of the accounts must be the new one.
        db().Ejecutar("DELETE FROM Comandas WHERE IDCOMANDA = ?", id);
    }
}

TEST_F(FrmCorrTest, WithoutTheRightTheListViewNeverShows) {
    SesionConDerechos({"Eliminar Comandas No Despachadas"});
    Linea("7", "Mojito", -1);
    FrmCorr s;
    Activar(s);
    EXPECT_FALSE(Hijo<QWidget>(s, "frmMaestro")->isVisibleTo(&s));
    EXPECT_TRUE(Hijo<QWidget>(s, "frmSupervisor")->isVisibleTo(&s));
    // Besides being hidden, the list is not filled either, so closing has no row to act on.
    EXPECT_EQ(Hijo<QTableWidget>(s, "msgListaPendientes")->rowCount(), 0);
}

// "Borrar" opens with either of the two deletion rights, which is why it stands twice in the
// cases. An unrelated right is then used to show that being logged in is not enough.
TEST_F(FrmCorrTest, MenuCaptionsOpenTheirScreensOnlyWithTheirRights) {
    RegistrarPantallas();
    auto& r = RegistroPantallas::Global();
    struct Caso { const char* caption; const char* derecho; const char* ventana; };
    for (const Caso& c : std::vector<Caso>{{"Borrar", "Eliminar Comandas Despachadas", "FrmCorr"},
                                           {"Borrar", "Eliminar Comandas No Despachadas", "FrmCorr"},
                                           {"Ventas a Credito", "Cerrar Ventas a Credito", "frmCreditos"}}) {
        SesionConDerechos({c.derecho});
        ASSERT_TRUE(r.Abrir(c.caption)) << c.caption;
        ASSERT_NE(r.Abierta(c.caption), nullptr);
        EXPECT_EQ(r.Abierta(c.caption)->objectName(), QString(c.ventana));
        // Closed before the rights change, so the refusal below is tried with no screen of that
        // name open.
        r.CerrarTodas();
        SesionConDerechos({"Consultar Saldo Caja"});
        EXPECT_FALSE(r.Abrir(c.caption)) << c.caption;
    }
}

class CapturaFrmCorr : public FrmCorrTest, public ::testing::WithParamInterface<QSize> {};

TEST_P(CapturaFrmCorr, BothViews) {
    // A long product name and the kitchen's "12 Minutos" text fill the labels more than a short
    // line would, which is where the layout is most likely to fail.
    Linea("12", "Bandeja Paisa Especial", -2, "Pedro", "Pendiente", "", "S", 12);
    Linea("3", "Cafe", -1);
    const QString tam = QString("%1x%2").arg(GetParam().width()).arg(GetParam().height());
    for (bool lista : {false, true}) {
        if (lista) SesionConDerechos({"Eliminar Comandas Despachadas"});
        else SesionConDerechos({"Eliminar Comandas No Despachadas"});
        FrmCorr s;
        s.resize(GetParam());
        s.show();
        Activar(s);
        // Moves the record view on to the second pending line; the list view has no such step.
        if (!lista) Hijo<QPushButton>(s, "Command3")->click();
        QApplication::processEvents();
        // Problems are joined and compared with an empty string, so a failure prints the list
        // itself and not just a count.
        EXPECT_EQ(ProblemasTactiles(&s, {Hijo<QWidget>(s, "msgListaPendientes"), Hijo<QWidget>(s, "msgListaPedidos")})
                      .join(u'\n')
                      .toStdString(),
                  "");
        // The name carries view and size, for example frmcorr-lista-1024x768.png, so the four
        // pictures do not overwrite one another.
        EXPECT_TRUE(GuardarCaptura(&s, QString("frmcorr-%1-%2.png").arg(lista ? "lista" : "registro", tam)));
        SesionConDerechos({});  // closing the picture's copy deletes nothing
    }
}

INSTANTIATE_TEST_SUITE_P(Pantallas, CapturaFrmCorr, ::testing::Values(QSize(1024, 768), QSize(1366, 768)), NombreTamano);

} // namespace
