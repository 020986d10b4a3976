// The physical count screen: a count typed on the keypad alone and saved, a list to choose
// first, a save that fails shown by the error boundary with nothing written and the screen
// usable, the right checked at the save, the assignment stored at close by code, the review and
// legalisation of differences, and pictures at the stations' screen sizes.
#include "PruebaStock.h"
#include "fixtures/NombreTamano.h"
#include "../session/RevisionTactil.h"
#include "../session/SesionPrueba.h"

#include "catalog/pantallas/FrmIInv.h"
#include "controls/BtnGeneral.h"
#include "controls/xcKeypad.h"
#include "controls/PlintorButton.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {

// Drives the real count screen through its widgets and then checks both what it shows and what
// reached the database. SetUp prepares rights, two inventory lists and a few items before it opens
// the screen; the helpers find child widgets by object name, tap grid cells and send keypad keys.
// Questions the screen asks are answered from a queue, so a test pushes the answer before the
// action that raises the question, and the texts shown are read back afterwards. The last fixture
// repeats the counting and assignment views at two screen sizes.
class FrmIInvTest : public PruebaStock {
protected:
    void SetUp() override {
        PruebaStock::SetUp();
        SesionConDerechos({"Registrar Saldo Insumos", "Consultar Inconsistencias"});
        SinListasInventario(db());
        db().Ejecutar("INSERT INTO XX0100 (NOMBRE, DESCRIPCION) VALUES ('Inventario1', 'COCINA'), ('Inventario2', 'BAR')");
        Item("1010", "VERDURAS", "Materia Prima", 0);
        Item("10100001", "TOMATE");
        Item("10100002", "CEBOLLA");
        Item("10100003", "PAPA CRIOLLA DE PRIMERA CALIDAD");
        pantalla = new FrmIInv;
        pantalla->resize(1024, 768);
        pantalla->show();
    }
    void TearDown() override {
        // The screen goes before the session and the database it was opened on. If it has already
        // deleted itself the QPointer holds null, and deleting null does nothing.
        delete pantalla.data();
        CerrarUsuarioSesion();
        PruebaStock::TearDown();
    }

public:
    // The helpers are public because the refusal cases call VerLista through a FrmIInvTest
    // reference, and a derived test class cannot reach protected members that way. An unknown name
    // gives null, which the callers do not test.
    template <class T> T* Hijo(const char* nombre) { return pantalla->findChild<T*>(QString::fromLatin1(nombre)); }
    void Pulsar(const char* boton) { Hijo<BtnGeneral>(boton)->cmdGeneral->click(); }
    // Choosing in the combo is followed by the filter button, as a user would do it. Position 0 is
    // COCINA, the list the three items belong to.
    void VerLista(int posicion) {
        Hijo<QComboBox>("cmbCategorias")->setCurrentIndex(posicion);
        Pulsar("ButtonFiltro");
    }
    // Taps a row of the count grid, as a finger does.
    void Tocar(int fila) {
        // Item views receive the mouse on their viewport, and visualItemRect answers in viewport
        // coordinates, so the click goes there and not to the table itself. The row needs an item
        // in column 1.
        auto* g = Hijo<QTableWidget>("mshTablaRegistro");
        const QRect r = g->visualItemRect(g->item(fila, 1));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    }
    // Keys of the on-screen pad: digits, "." and "Sign" (its enter key).
    void Pad(const QString& teclas) {
        auto* pad = Hijo<xcKeypad>("teclado");
        for (QChar ch : teclas) {
            // Any character that is neither a digit nor a dot becomes the enter key; the tests
            // write it as "=". So "3=4=" types 3, enter, 4, enter.
            QVariant v = ch.isDigit() ? QVariant(ch.digitValue()) : QVariant(ch == u'.' ? QStringLiteral(".") : QStringLiteral("Sign"));
            emit pad->KeyClick(v);
        }
    }
    // Answers -1 when the item has no count row, which keeps "not counted" apart from a count of
    // zero.
    double Conteo(const QString& codigo) {
        auto rs = db().Query("SELECT CANTIDAD FROM MOVINV WHERE CONCEPTO = 'Registro Inventario' AND CODIGO = ?", codigo);
        return rs.Eof() ? -1 : rs.Real("CANTIDAD");
    }
    // Texts pile up over a test until registros is cleared, so first() and last() refer to
    // everything shown since then.
    QStringList Mensajes() {
        QStringList l;
        for (const auto& r : respondedor().registros) l << r.texto;
        return l;
    }
    QPointer<FrmIInv> pantalla;
};

// After its message the screen stays with the saved count: closing under the user's finger would
// hand the next tap to the menu beneath.
TEST_F(FrmIInvTest, ACountTypedOnThePadIsSavedWithItsFractionAndTheScreenStays) {
    VerLista(0);
    auto* g = Hijo<QTableWidget>("mshTablaRegistro");
    ASSERT_EQ(g->rowCount(), 4);  // the group heading and its three items
    EXPECT_TRUE(Hijo<BtnGeneral>("ButtonGrabar")->isVisible());
    // Row 0 is the group heading, so the tomato is row 1 and the onion row 2.
    Tocar(1);
    auto* editor = Hijo<QLineEdit>("txtPivote");
    ASSERT_TRUE(editor->isVisible());
    Pad("2.5=");  // 2,5 and the pad's enter
    EXPECT_EQ(g->item(1, LogicaFrmIInv::ColRegistro)->text(), QString("2,5"));
    EXPECT_EQ(g->item(1, LogicaFrmIInv::ColRegistro)->background().color(), LogicaFrmIInv::kContado);
    // Enter on the pad stored the tomato and moved on to the onion, which is why the keys below go
    // to the next item without another tap.
    EXPECT_EQ(pantalla->Logica().FilaActual(), 2);
    // The keyboard's "." turns into the decimal comma, letters are dropped.
    QTest::keyClicks(editor, "1x.25");
    EXPECT_EQ(editor->text(), QString("1,25"));
    // Leaving the cell with the arrow commits the 1,25; the save below finds it as the onion's
    // count.
    QTest::keyClick(editor, Qt::Key_Down);
    // The answer to the print question shown after the save. It has to be queued first because the
    // question comes up inside the click.
    respondedor().respuestas.push_back(static_cast<int>(RespuestaMensaje::No));
    Pulsar("ButtonGrabar");
    EXPECT_DOUBLE_EQ(Conteo("10100001"), 2.5);
    EXPECT_DOUBLE_EQ(Conteo("10100002"), 1.25);
    // The third item was never typed, so it gets no row at all and not a count of zero.
    EXPECT_EQ(Conteo("10100003"), -1);
    EXPECT_TRUE(Mensajes().contains("El Registro de Inventario ha Finalizado \r\n ¿Desea Imprimir el Registro?"));
    // Runs pending deleteLater requests, which a test body without an event loop would leave
    // waiting. Without it a screen that had scheduled its own deletion would still look alive in
    // the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(pantalla.isNull());
    EXPECT_TRUE(pantalla->isVisible());
    EXPECT_EQ(g->item(1, LogicaFrmIInv::ColRegistro)->text(), QString("2,5"));
}

TEST_F(FrmIInvTest, RefusalsLeaveTheScreenAsItWas) {
    struct Caso { const char* nombre; std::function<void(FrmIInvTest&)> preparar; const char* mensaje; };
    const std::vector<Caso> casos = {
        {"sin lista", [](FrmIInvTest&) {}, "Seleccione una categoria de invantario"},
        {"sin conteos", [](FrmIInvTest& t) { t.VerLista(0); }, "No hay cantidades registradas para guardar"},
    };
    for (const Caso& c : casos) {
        // Each case looks only at its own messages; otherwise a text from the previous case could
        // satisfy the check.
        respondedor().registros.clear();
        c.preparar(*this);
        // The second case has a list loaded, so the save button is visible and the refusal
        // concerns the missing counts. Where it is not showing, the filter button is pressed with
        // nothing chosen.
        if (Hijo<BtnGeneral>("ButtonGrabar")->isVisible()) Pulsar("ButtonGrabar");
        else Pulsar("ButtonFiltro");
        EXPECT_TRUE(Mensajes().contains(c.mensaje)) << c.nombre << Mensajes().join('|').toStdString();
        EXPECT_FALSE(pantalla.isNull()) << c.nombre;
    }
    EXPECT_EQ(db().Query("SELECT COUNT(*) AS N FROM MOVINV").Entero("N"), 0);
}

TEST_F(FrmIInvTest, ASaveThatFailsIsReportedWritesNothingAndLeavesTheScreenUsable) {
    // Makes the database refuse the onion's row only. The tomato's is acceptable, so its absence
    // afterwards shows that the whole save was undone.
    RechazarEscrituras("MOVINV", "INSERT", "NEW.CODIGO = '10100002'");
    VerLista(0);
    Tocar(1);
    // The first enter moves to the next row, so the tomato gets 3 and the onion 4 from one tap.
    Pad("3=4=");
    Pulsar("ButtonGrabar");
    ASSERT_FALSE(respondedor().registros.empty());
    EXPECT_TRUE(Mensajes().join('|').contains("se guardó nada")) << Mensajes().join('|').toStdString();
    EXPECT_EQ(Conteo("10100001"), -1);
    // A transaction left open here would swallow the next writes made from the screen.
    EXPECT_FALSE(db().EnTransaccion());
    ASSERT_FALSE(pantalla.isNull());
    EXPECT_TRUE(Hijo<BtnGeneral>("ButtonGrabar")->Enabled());
    EXPECT_TRUE(Hijo<QTableWidget>("mshTablaRegistro")->isEnabled());
    EXPECT_FALSE(Hijo<QProgressBar>("pgrProcesoGuardado")->isVisible());
}

TEST_F(FrmIInvTest, TheRightIsCheckedWhenTheCountIsSaved) {
    VerLista(0);
    Tocar(1);
    Pad("3=");
    // Replaces the session after the count is typed and drops the right to register counts, so a
    // check made only when the screen opens would let this save through.
    SesionConDerechos({"Consultar Inconsistencias"});
    Pulsar("ButtonGrabar");
    EXPECT_EQ(Conteo("10100001"), -1);
    EXPECT_FALSE(pantalla.isNull());
}

TEST_F(FrmIInvTest, TheAssignmentTappedIsStoredByCodeWhenTheScreenCloses) {
    Item("20100001", "TOMATE", "Materia Prima", 2);  // a second item of the same name
    Pulsar("ButtonConfiguracion");
    auto* g = Hijo<QTableWidget>("mshTablaAsignacionLista");
    ASSERT_TRUE(g->isVisible());
    EXPECT_FALSE(Hijo<BtnGeneral>("ButtonImprimir")->isVisible());
    int fila = -1;
    for (int r = 0; r < g->rowCount(); ++r)
        if (g->item(r, 0)->text() == "20100001") fila = r;
    ASSERT_GE(fila, 0);
    EXPECT_EQ(g->item(fila, 4)->text(), QString("XXX"));
    // Column 2 stands for list 0 and column 4 for list 2. The tap moves the mark, so an item has
    // one list at a time.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(fila, 2)).center());
    EXPECT_EQ(g->item(fila, 2)->text(), QString("XXX"));
    EXPECT_TRUE(g->item(fila, 4)->text().isEmpty());
    respondedor().respuestas.push_back(static_cast<int>(RespuestaMensaje::Si));
    pantalla->close();
    EXPECT_TRUE(Mensajes().contains("Se cambió la lista de inventario de algunos insumos. ¿Desea guardar los cambios?"));
    auto lista = [&](const char* c) { return db().Query("SELECT INVENTARIO FROM INSUMOS WHERE CODIGO = ?", QString(c)).Entero("INVENTARIO"); };
    EXPECT_EQ(lista("20100001"), 0);
    // The other TOMATE stays on list 1; storing by name would have moved it as well.
    EXPECT_EQ(lista("10100001"), 1);
}

// A stray tap in the assignment grid is not stored behind the user's back: "Cerrar" asks, and
// "No" leaves every item on its list.
TEST_F(FrmIInvTest, ClosingAfterAStrayTapAsksAndNoKeepsTheLists) {
    Pulsar("ButtonConfiguracion");
    auto* g = Hijo<QTableWidget>("mshTablaAsignacionLista");
    ASSERT_TRUE(g->isVisible());
    int fila = -1;
    for (int r = 0; r < g->rowCount(); ++r)
        if (g->item(r, 0)->text() == "10100001") fila = r;
    ASSERT_GE(fila, 0);
    const auto lista = [&] { return db().Query("SELECT INVENTARIO FROM INSUMOS WHERE CODIGO = '10100001'").Entero("INVENTARIO"); };
    const long long antes = lista();
    // The tap below picks list 0. Starting from 1 is what makes a wrongly stored change visible in
    // the last check.
    ASSERT_EQ(antes, 1);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(fila, 2)).center());
    ASSERT_EQ(g->item(fila, 2)->text(), QString("XXX"));
    respondedor().respuestas.push_back(static_cast<int>(RespuestaMensaje::No));
    Pulsar("ButtonCerrar");
    EXPECT_TRUE(Mensajes().contains("Se cambió la lista de inventario de algunos insumos. ¿Desea guardar los cambios?"));
    // The screen may have been deleted or just hidden, and either counts as closed. The null test
    // comes first so the pointer is not followed after deletion.
    EXPECT_TRUE(pantalla.isNull() || !pantalla->isVisible());
    EXPECT_EQ(lista(), antes);
}

TEST_F(FrmIInvTest, AReviewedDifferenceIsLegalisedWithTheAnswerGiven) {
    Historia("10100001", "Faltante", 2, "2024-03-05", 0, "TOMATE");
    VerLista(0);
    Pulsar("ButtonInconsistencias");
    // The review uses the same grid as the count, refilled with one row per open difference in
    // place of the items.
    auto* g = Hijo<QTableWidget>("mshTablaRegistro");
    ASSERT_EQ(g->rowCount(), 1);
    EXPECT_EQ(g->item(0, 3)->text(), QString("Faltante"));
    // The reference is typed by the user, so the queued answer is text and not a button code.
    respondedor().respuestas.push_back(QString("ROTURA"));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(0, 2)).center());
    EXPECT_EQ(db().Query("SELECT ANTECEDENTE FROM MOVINV WHERE CONCEPTO = 'Faltante'").Texto("ANTECEDENTE"), QString("ROTURA"));
    EXPECT_TRUE(Mensajes().contains("Inconsistencia Legalizada"));
    // A legalised difference is no longer pending, so it leaves the list at once.
    EXPECT_EQ(g->rowCount(), 0);
}

TEST_F(FrmIInvTest, RecalculatingAsksFirst) {
    // Counts of 10 and then 6 with no movement between them leave a shortage of 4, the quantity
    // the query below looks for.
    Historia("10100001", "Registro Inventario", 10, "2024-03-01", 0, "TOMATE");
    Historia("10100001", "Registro Inventario", 6, "2024-03-04", 0, "TOMATE");
    VerLista(0);
    struct Caso { RespuestaMensaje respuesta; long long faltantes; };
    // "No" runs first on the same data, so the row found after "Si" can only come from the
    // confirmed run.
    for (const Caso c : {Caso{RespuestaMensaje::No, 0}, Caso{RespuestaMensaje::Si, 1}}) {
        respondedor().respuestas.push_back(static_cast<int>(c.respuesta));
        Pulsar("ButtonRecalcular");
        EXPECT_EQ(db().Query("SELECT COUNT(*) AS N FROM MOVINV WHERE CONCEPTO = 'Faltante' AND CANTIDAD = 4").Entero("N"), c.faltantes);
    }
    EXPECT_TRUE(Mensajes().first().startsWith("¿Recalcular los faltantes y sobrantes de COCINA"));
}

TEST_F(FrmIInvTest, RecalculatingTheWholeHistoryAsksFirstAndListsTheCountsWalked) {
    Historia("10100001", "Registro Inventario", 10, "2023-01-10", 0, "TOMATE");
    Historia("10100001", "Registro Inventario", 6, "2023-01-20", 0, "TOMATE");
    auto faltantes = [&] { return db().Query("SELECT COUNT(*) AS N FROM MOVINV WHERE CONCEPTO = 'Faltante' AND CANTIDAD = 4").Entero("N"); };
    respondedor().respuestas.push_back(static_cast<int>(RespuestaMensaje::No));
    Pulsar("ButtonRecalcularHistorico");
    EXPECT_EQ(faltantes(), 0);
    // Without the right nothing runs, whatever is answered.
    SesionConDerechos({"Consultar Inconsistencias"});
    // If the refusal comes before the question this answer stays queued. That does no harm, since
    // the next one pushed is also "Si".
    respondedor().respuestas.push_back(static_cast<int>(RespuestaMensaje::Si));
    Pulsar("ButtonRecalcularHistorico");
    EXPECT_EQ(faltantes(), 0);
    SesionConDerechos({"Registrar Saldo Insumos"});
    // Drops the earlier texts, so the closing message checked below belongs to the run that was
    // allowed.
    respondedor().registros.clear();
    respondedor().respuestas.push_back(static_cast<int>(RespuestaMensaje::Si));
    Pulsar("ButtonRecalcularHistorico");
    EXPECT_EQ(faltantes(), 1);
    auto* lista = Hijo<QTableWidget>("FlexDifer");
    ASSERT_TRUE(lista->isVisible());
    // Two counts give one row: the first has nothing before it to be compared with. The row
    // carries the date of the later count.
    ASSERT_EQ(lista->rowCount(), 1);
    EXPECT_EQ(lista->item(0, 0)->text(), "20/01/2023");
    EXPECT_EQ(lista->item(0, 4)->text(), "Faltante 4");
    EXPECT_TRUE(Mensajes().contains("Diferencias recalculadas: 1 conteos"));
    EXPECT_TRUE(Hijo<BtnGeneral>("ButtonRecalcularHistorico")->Enabled());
    // Back to counting: the list gives way to the count grid.
    VerLista(0);
    EXPECT_FALSE(lista->isVisible());
    EXPECT_TRUE(Hijo<QTableWidget>("mshTablaRegistro")->isVisible());
}

TEST_F(FrmIInvTest, AfterTheReviewATapOnTheLastCountDateListsTheItemsMovementsAndTypedCountsStay) {
    Historia("10100001", "Compra", 5, "2024-03-01", 0, "TOMATE");
    Historia("10100002", "Compra", 8, "2024-03-01", 0, "CEBOLLA");
    VerLista(0);
    Tocar(1);
    Pad("3=");
    Pulsar("ButtonInconsistencias");
    VerLista(0);
    // The sheet is loaded again; type and then ask for the movements of the tomato.
    Tocar(1);
    Pad("3=");
    auto* g = Hijo<QTableWidget>("mshTablaRegistro");
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(1, LogicaFrmIInv::ColUltimo)).center());
    QDialog* ventana = nullptr;
    // The window is a top-level widget, so it is searched for by object name among all of them.
    // The click has already returned by now, so the window must open without blocking.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "MovimientosInsumo" && w->isVisible()) ventana = qobject_cast<QDialog*>(w);
    ASSERT_NE(ventana, nullptr);
    auto* movs = ventana->findChild<QTableWidget*>("mshMovimientos");
    // Only the tomato's purchase is listed; the onion's 8 belongs to another item.
    ASSERT_EQ(movs->rowCount(), 1);
    EXPECT_EQ(movs->item(0, 0)->text(), "TOMATE");
    EXPECT_EQ(movs->item(0, 1)->text(), "Compra");
    EXPECT_EQ(movs->item(0, 3)->text(), "5");
    // The 3 was typed but not saved, and opening the movements must not reload the grid over it.
    EXPECT_EQ(g->item(1, LogicaFrmIInv::ColRegistro)->text(), "3");
    ventana->close();
    // A tap on the name still types.
    Tocar(2);
    EXPECT_TRUE(Hijo<QLineEdit>("txtPivote")->isVisible());
}

TEST_F(FrmIInvTest, CountsRegisteredAsTypedGoUnderEachItemsOwnCode) {
    Item("10100004", "TOMATE CAJA", "Materia Prima", 1, 1, 0, "10100001");  // a presentation of the tomato
    VerLista(0);
    auto* g = Hijo<QTableWidget>("mshTablaRegistro");
    int caja = -1;
    for (int r = 0; r < g->rowCount(); ++r)
        if (g->item(r, LogicaFrmIInv::ColProducto)->text() == "TOMATE CAJA") caja = r;
    ASSERT_GE(caja, 0);
    Tocar(caja);
    Pad("2=");
    // Called directly and not through the save button. The 2 must stay with the box's code
    // 10100004 and not be carried to its parent 10100001.
    pantalla->RegistrarSaldosTabla();
    EXPECT_DOUBLE_EQ(Conteo("10100004"), 2);
    EXPECT_EQ(Conteo("10100001"), -1);
    ASSERT_FALSE(Mensajes().isEmpty());
    EXPECT_TRUE(Mensajes().last().startsWith("inicie ")) << Mensajes().last().toStdString();
    EXPECT_TRUE(Mensajes().last().contains("\nTermine "));
}

// FrmIInvTest already derives from the googletest base class, so only the parameter interface is
// added; TestWithParam would bring that base in twice.
class CapturaFrmIInv : public FrmIInvTest, public ::testing::WithParamInterface<QSize> {};

TEST_P(CapturaFrmIInv, CountingAtTheShelf) {
    pantalla->resize(GetParam());
    VerLista(0);
    Tocar(2);
    // No enter follows, so the editor is still open over the grid when the screen is examined and
    // captured.
    Pad("7");
    // Lets the pending layout and paint events run, so that sizes are measured and pictures taken
    // in their final state.
    QCoreApplication::processEvents();
    auto* grilla = Hijo<QTableWidget>("mshTablaRegistro");
    // The helper returns a list of problems; comparing the joined text with an empty string makes
    // a failure print them.
    EXPECT_EQ(ProblemasTactiles(pantalla, {grilla, Hijo<xcKeypad>("teclado")}).join(u'\n').toStdString(), "");
    EXPECT_TRUE(GuardarCaptura(pantalla, QString("frmiinv-%1x%2.png").arg(GetParam().width()).arg(GetParam().height())));
    Pulsar("ButtonConfiguracion");
    QCoreApplication::processEvents();
    EXPECT_EQ(ProblemasTactiles(pantalla, {Hijo<QTableWidget>("mshTablaAsignacionLista"), Hijo<xcKeypad>("teclado")}).join(u'\n').toStdString(), "");
    EXPECT_TRUE(GuardarCaptura(pantalla, QString("frmiinv-listas-%1x%2.png").arg(GetParam().width()).arg(GetParam().height())));
}

// Each size runs as a test with a screen of its own. The size is also part of the picture's name,
// as in frmiinv-1366x768.png, so one run does not overwrite the other.
INSTANTIATE_TEST_SUITE_P(Pantallas, CapturaFrmIInv, ::testing::Values(QSize(1024, 768), QSize(1366, 768)), NombreTamano);

} // namespace
