// The screens of the quick expense entry, the expense concepts, the personal statement, the
// settled history and the purchases by supplier, driven through their controls: what each
// click writes or shows, refusals and database failures through the error boundary, rights
// at the action, and pictures at both screen sizes.
#include "PruebaDiario.h"
#include "../payments/CapturaDialogo.h"
#include "../session/SesionPrueba.h"

#include "controls/EntradaTactil.h"
#include "controls/BtnGeneral.h"
#include "controls/TextSearch.h"
#include "controls/TextValidador.h"
#include "controls/Comun.h"
#include "purchases/pantallas/DialogEgresos.h"
#include "purchases/pantallas/FrmCyG.h"
#include "purchases/pantallas/FrmProveedorInsumos.h"
#include "purchases/pantallas/dlgCuentaPersonal.h"
#include "purchases/pantallas/dlgHistoricoCxPg.h"
#include "purchases/pantallas/frmComprasProveedor.h"
#include "reportgrid/FlexGridReport.h"
#include "session/DerechosPantalla.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace {

// The answer queued in respondedor().respuestas before an action that is expected to show a
// message.
const QVariant kAceptar = static_cast<int>(RespuestaMensaje::Aceptar);
const QSize kPantallas[] = {{1024, 768}, {1366, 768}};

// Gives the screen tests an open session for user 7, Marta Ruiz, with the rights these screens ask
// for. A test that needs a right missing opens the session again with a shorter list, usually
// while the dialog is already on screen, so that the check made at the action is the one
// exercised.
class PantallasConsultasTest : public PruebaDiario {
protected:
    void SetUp() override {
        PruebaDiario::SetUp();
        Estado().NombreEstablecimiento = QStringLiteral("La Fonda");
        SesionConDerechos({"Registrar Salidas Efectivo", "Registrar Entregas Efectivo", "Registrar Egresos", "Modificar Egresos",
                           "Consultar Cuentas por Pagar"},
                          7, QStringLiteral("Marta Ruiz"));
        // Access to purchases is a flag per entity on the session's user, separate from the named
        // rights above, so a test that withdraws it changes this flag instead of the list.
        UsuarioSesion().acceso.Entidades[QStringLiteral("Compras y Gastos")] = true;
    }
    void TearDown() override {
        // The session is closed before the base fixture is taken down, the reverse of the order in
        // SetUp.
        CerrarUsuarioSesion();
        PruebaDiario::TearDown();
    }
    // Reads a column by its heading from row 1 on, since row 0 holds the headings. A grid without
    // data gives an empty list.
    static QStringList Columna(FlexGridReport* g, const QString& titulo) {
        QStringList l;
        for (int f = 1; f < g->rows(); ++f) l << g->TextMatrix(f, titulo);
        return l;
    }
    // The report grids judge their own inner tools.
    static void Fotos(QWidget* w, const QString& nombre, QList<QWidget*> aparte = {}) {
        // aparte is a copy, so adding the report grids here does not change the caller's list.
        for (auto* g : w->findChildren<FlexGridReport*>()) aparte << g;
        for (const QSize& s : kPantallas) CapturarDialogo(w, s, nombre, aparte);
    }
};

// ---- Quick entry ----

class FrmCyGTest : public PantallasConsultasTest {
protected:
    // The base SetUp has to run first, since the concept is inserted into the database it
    // prepares.
    void SetUp() override {
        PantallasConsultasTest::SetUp();
        db().Ejecutar("INSERT INTO INVENTAR (NOMBRE, CODIGO, TIPO) VALUES ('ARRIENDO', 513505001, 'GASTOS')");
    }
    // Chooses the concept and types the entry as a user would.
    static void Entrada(FrmCyG& d, const QString& cantidad, const QString& valor, int opcion = 0) {
        // Calls the slot with the record a pick from the list would deliver, so no search has to
        // be driven. The third field is the account code, and it ends up in the CODIGOC of the
        // journal row.
        d.txtConcepto_SelectOption({"0", "ARRIENDO", "513505001", "Unidad", "2"});
        d.findChild<QLineEdit*>("TxtDetalle")->setText("Local");
        d.findChild<TextValidador*>("txtCantidad")->setText(cantidad);
        d.findChild<TextValidador*>("TxtValor")->setText(valor);
        // A negative opcion leaves the means of payment unchosen, for tests that look at the state
        // before that choice. The button is clicked rather than set, so that whatever is connected
        // to the click runs.
        if (opcion >= 0) d.findChild<QRadioButton*>(QString("MatOp1_%1").arg(opcion))->click();
    }
    // The enabled state of the save button stands for the whole entry being ready: it needs a
    // means of payment chosen on top of the boxes.
    static bool PuedeGrabar(FrmCyG& d) { return d.findChild<QPushButton*>("CmdGrabarSeguir")->isEnabled(); }
    // The concept box is enabled while a concept is still to be picked and disabled once one is
    // chosen, so this tells a fresh entry from one in progress.
    static bool EligiendoConcepto(FrmCyG& d) { return d.findChild<TextSearch*>("txtConcepto")->isEnabled(); }
    // The journal rows as text, fields parted by bars and rows by line breaks; an empty string
    // means that nothing was written.
    QString Diario() { return Filas("SELECT NOMBREPRODUCTO, CANTIDAD, VALOR, ESPECIE, DETALLE, CODIGOC FROM ComanCyG").join("\n"); }
};

// The means of payment are offered once the value is one the one rule of typed numbers takes: a
// negative amount, a word or a pasted bar code offers none.
TEST_F(FrmCyGTest, TheMeansOfPaymentShowForAValueTheRuleTakes) {
    // Zero counts as a value the rule takes, so it shows the means of payment. The code led by
    // zeros is turned down even though, read as a number, it would be within the bound.
    const struct {
        const char* valor;
        bool medios;
    } casos[] = {{"25.000", true}, {"0", true}, {"-5", false}, {"abc", false}, {"0012345678905", false}, {"1e300", false}};
    for (const auto& c : casos) {
        FrmCyG d;
        // A child of a window that is not shown never reports itself visible, so without this the
        // expected true cases would fail.
        d.show();
        // No means of payment is clicked, because whether they are offered at all is what is being
        // checked.
        Entrada(d, "1", QString::fromLatin1(c.valor), -1);
        EXPECT_EQ(d.findChild<QGroupBox*>("frmMediosPago")->isVisible(), c.medios) << c.valor;
    }
}

// The concept box says how to find a concept, or where concepts are made when there are none; a
// tap on its magnifier lists every concept a finger can choose from, and a tap on its line opens
// the keyboard.
TEST_F(FrmCyGTest, TheConceptBoxHintsAndListsTheConcepts) {
    // Sends a press and a release straight to the magnifier's image. sendEvent delivers at once,
    // so the list can be read as soon as the lambda returns. The release carries NoButton as its
    // held buttons, as a real one does.
    const auto lupa = [](TextSearch* t) {
        QMouseEvent pulsa(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent suelta(QEvent::MouseButtonRelease, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(t->Imagen, &pulsa);
        QApplication::sendEvent(t->Imagen, &suelta);
    };
    // The names shown, taken from column 2. A hidden list counts as empty whatever rows it still
    // holds, because the user sees none of them.
    const auto listados = [](TextSearch* t) {
        QStringList l;
        if (t->Tabla1->isVisible())
            for (int f = 0; f < t->Tabla1->rowCount(); ++f) l << t->Tabla1->item(f, 2)->text();
        return l;
    };
    {
        // SetUp has already stored ARRIENDO, so the table is emptied before this dialog is built
        // to get the hint for having no concepts.
        db().Ejecutar("DELETE FROM INVENTAR");
        FrmCyG d;
        d.show();
        auto* t = d.findChild<TextSearch*>("txtConcepto");
        EXPECT_EQ(t->TextBuscar->placeholderText(), "No hay conceptos de gasto: créelos en Registro y Modificacion de Egresos");
        lupa(t);
        EXPECT_EQ(listados(t), QStringList{});
    }
    db().Ejecutar("INSERT INTO INVENTAR (NOMBRE, CODIGO, TIPO) VALUES ('ARRIENDO', 513505001, 'GASTOS')");
    db().Ejecutar("INSERT INTO INVENTAR (NOMBRE, CODIGO, TIPO) VALUES ('ASEO', 513595001, 'GASTOS')");
    // The cash transfers' own items are no expense.
    db().Ejecutar("INSERT INTO INVENTAR (NOMBRE, CODIGO, TIPO) VALUES ('ENTREGAR EFECTIVO', 110510001, 'GASTOS')");
    // A new dialog, built after the inserts, so that its hint and its list come from the concepts
    // now stored.
    FrmCyG d;
    d.show();
    // Lets pending layout events run before positions and sizes are measured below.
    QApplication::processEvents();
    auto* t = d.findChild<TextSearch*>("txtConcepto");
    EXPECT_EQ(t->TextBuscar->placeholderText(), "<Concepto: escriba parte del nombre o toque la lupa>");
    EXPECT_EQ(EntradaTactil::QueAbre(t->TextBuscar), EntradaTactil::Toque::Teclado);
    lupa(t);
    // ENTREGAR EFECTIVO is stored with the type GASTOS like the other two, so the type alone does
    // not decide what is listed.
    EXPECT_EQ(listados(t), (QStringList{"ARRIENDO", "ASEO"}));
    // Under the tall line, not over it, in rows a finger hits, as wide as the line.
    EXPECT_GE(t->Tabla1->y(), t->TextBuscar->height());
    EXPECT_GE(t->Tabla1->rowHeight(0), 40);
    // Leaves 10 pixels of slack for the list being slightly narrower than the line.
    EXPECT_GE(t->Tabla1->width(), t->TextBuscar->width() - 10);
    // The list open over the entry, at both screen sizes: the window keeps its size while it shows.
    EXPECT_EQ(ProblemasTactiles(&d, {t->Tabla1, d.findChild<FlexGridReport*>("msgHistorico")}).join(u'\n').toStdString(), "");
    // The grab is taken while the list is open, so the pictures show it lying over the entry.
    for (const QSize& pantalla : kPantallas) EXPECT_TRUE(GuardarEnPantalla(d.grab(), QStringLiteral("FrmCyG-conceptos"), pantalla));
    // What is typed narrows the list the magnifier shows.
    t->TextBuscar->setText("ase");
    lupa(t);
    // Typing in lower case still finds the concept stored in capitals.
    EXPECT_EQ(listados(t), QStringList{"ASEO"});
    // A finger on a listed concept enters it.
    t->Tabla1->setCurrentCell(0, 2);
    // The cell is made current first and the signal then emitted by hand, which stands in for a
    // real click on the row.
    emit t->Tabla1->cellClicked(0, 2);
    EXPECT_FALSE(EligiendoConcepto(d));
    EXPECT_EQ(t->Text(), "ASEO");
    EXPECT_TRUE(d.findChild<QLineEdit*>("TxtDetalle")->isVisible());
    // Once chosen, the magnifier lists nothing over the entry.
    lupa(t);
    EXPECT_FALSE(t->Tabla1->isVisible());
}

TEST_F(FrmCyGTest, SavingWritesTheRowAndStartsOver) {
    FrmCyG d;
    d.show();
    EXPECT_FALSE(PuedeGrabar(d));
    // The quantity and value are valid here, so the missing means of payment is what holds saving
    // back.
    Entrada(d, "2", "25.000", -1);
    EXPECT_FALSE(PuedeGrabar(d)) << "saving waits for a payment kind";
    EXPECT_TRUE(d.findChild<QGroupBox*>("frmMediosPago")->isVisible());
    d.findChild<QRadioButton*>("MatOp1_1")->click();
    EXPECT_TRUE(PuedeGrabar(d));
    Fotos(&d, "FrmCyG");
    // The answer is queued before the click because the message appears while the click is still
    // being handled.
    respondedor().respuestas = {kAceptar};
    d.findChild<QPushButton*>("CmdGrabarSeguir")->click();
    EXPECT_EQ(respondedor().Textos(), QStringList{"Registro Completo"});
    // The value is stored as typed, not multiplied: a quantity of 2 with 25.000 writes 25000, not
    // 50000. Option 1 of the means of payment is stored as Cheque.
    EXPECT_EQ(Diario(), QString("ARRIENDO|2|25000|Cheque|Local|513505001"));
    EXPECT_TRUE(EligiendoConcepto(d));
    // Starting over also drops the means of payment, so the next entry cannot be saved by a second
    // tap.
    EXPECT_FALSE(PuedeGrabar(d));
    EXPECT_EQ(d.findChild<TextSearch*>("txtConcepto")->Text(), QString());
    // Choosing the concept again shows what was just spent on it.
    d.txtConcepto_SelectOption({"0", "ARRIENDO", "513505001", "Unidad", "2"});
    EXPECT_EQ(Columna(d.findChild<FlexGridReport*>("msgHistorico"), "VALORES"), QStringList{"$ 25.000"});
}

TEST_F(FrmCyGTest, EmptyingTheQuantityDisablesSavingUntilAKindIsClickedAgain) {
    FrmCyG d;
    d.show();
    Entrada(d, "1", "800");
    ASSERT_TRUE(PuedeGrabar(d));
    d.findChild<TextValidador*>("txtCantidad")->setText("");
    EXPECT_FALSE(PuedeGrabar(d));
    // A valid quantity again is not enough: emptying the box withdrew the readiness to save, and
    // it comes back with the next click on a means of payment.
    d.findChild<TextValidador*>("txtCantidad")->setText("3");
    EXPECT_FALSE(PuedeGrabar(d));
    d.findChild<QRadioButton*>("MatOp1_0")->click();
    EXPECT_TRUE(PuedeGrabar(d));
}

TEST_F(FrmCyGTest, RefusedOrFailedSavesWriteNothingAndKeepTheEntry) {
    struct Caso {
        const char* que;
        const char* cantidad;
        const char* valor;
        // sinDerecho withdraws the right after the entry is typed, and rechazar makes the database
        // refuse the insert. Both act once the dialog is open and filled in.
        bool sinDerecho, rechazar;
        const char* boton;
        QString mensaje;  // empty: any text but "Registro Completo"
    };
    // The refusal quotes a plain run of digits with its thousands grouped, 7702004003508 as
    // 7.702.004.003.508, but repeats 1e30 as typed. Some cases save and leave, others save and go
    // on, so that both buttons are held to the same checks.
    const std::vector<Caso> casos = {
        // Each box is read by the one rule of typed numbers, whose refusal names it.
        {"value with letters", "1", "12a", false, false, "CmdGrabarSeguir", "Valor: \"12a\" no es un valor."},
        {"quantity with letters, save and leave", "x", "800", false, false, "CmdGrabarSalir", "Cantidad: \"x\" no es un número."},
        {"quantity abc", "abc", "800", false, false, "CmdGrabarSeguir", "Cantidad: \"abc\" no es un número."},
        {"value abc", "1", "abc", false, false, "CmdGrabarSeguir", "Valor: \"abc\" no es un valor."},
        {"quantity 1e30", "1e30", "800", false, false, "CmdGrabarSeguir", "Cantidad: el valor 1e30 es demasiado grande (máximo 99999)."},
        {"value 1e30", "1", "1e30", false, false, "CmdGrabarSeguir",
         "Valor: el valor 1e30 es demasiado grande (máximo $ 99.999.999.999)."},
        {"bar code pasted into the quantity", "7702004003508", "800", false, false, "CmdGrabarSeguir",
         "Cantidad: el valor 7.702.004.003.508 es demasiado grande (máximo 99999)."},
        {"bar code pasted into the value", "1", "7702004003508", false, false, "CmdGrabarSeguir",
         "Valor: el valor 7.702.004.003.508 es demasiado grande (máximo $ 99.999.999.999)."},
        {"bar code led by zeros in the value", "1", "0012345678905", false, false, "CmdGrabarSeguir",
         "Valor: un valor que empieza con 0 parece un código de barras leído en la caja."},
        {"negative quantity", "-2", "800", false, false, "CmdGrabarSeguir", "Cantidad: el valor -2 es negativo."},
        {"negative value", "1", "-800", false, false, "CmdGrabarSeguir", "Valor: el valor -800 es negativo."},
        {"quantity past the bound", "100.000", "800", false, false, "CmdGrabarSeguir",
         "Cantidad: el valor 100.000 es demasiado grande (máximo 99999)."},
        {"value past the bound", "1", "100.000.000.000", false, false, "CmdGrabarSeguir",
         "Valor: el valor 100.000.000.000 es demasiado grande (máximo $ 99.999.999.999)."},
        {"quantity 0", "0", "800", false, false, "CmdGrabarSeguir", {}},
        {"right taken away", "1", "800", true, false, "CmdGrabarSalir", DerechosPantalla::TextoSinDerecho()},
        {"the journal refuses the row", "1", "800", false, true, "CmdGrabarSalir", {}},
    };
    for (const Caso& c : casos) {
        // All the cases share one test body, so the fixture is taken down and set up by hand to
        // give each its own database and session. Without it the case after the withdrawn right
        // would still lack it. The pair stays balanced with the calls the test framework makes
        // around the body.
        TearDown();
        SetUp();
        FrmCyG d;
        d.show();
        Entrada(d, c.cantidad, c.valor);
        // The session is replaced with the dialog already open, so a check made when opening would
        // not catch this; the refusal has to come from the save itself.
        if (c.sinDerecho) SesionConDerechos({"Registrar Salidas Efectivo"}, 7, "Marta Ruiz");
        if (c.rechazar) RechazarEscrituras("ComanCyG", "INSERT");
        respondedor().respuestas = {kAceptar};
        d.findChild<QPushButton*>(c.boton)->click();
        // Stops here if there is not exactly one message, because the first one is read next.
        ASSERT_EQ(respondedor().Textos().size(), 1) << c.que;
        if (c.mensaje.isEmpty()) EXPECT_NE(respondedor().Textos()[0], QString("Registro Completo")) << c.que;
        else EXPECT_EQ(respondedor().Textos()[0], c.mensaje) << c.que;
        // A refused or failed save must not leave a transaction open, or later writes on the same
        // connection would fall into it.
        EXPECT_FALSE(db().EnTransaccion()) << c.que;
        EXPECT_EQ(Diario(), QString()) << c.que;
        // Nothing may be left in this table either: a save that wrote here and then lost its
        // journal row would be half done.
        EXPECT_EQ(Texto("SELECT COUNT(*) FROM COMUNICACIONES"), QString("0")) << c.que;
        EXPECT_TRUE(d.isVisible()) << c.que;
        EXPECT_FALSE(EligiendoConcepto(d)) << c.que << ": the entry stays as typed";
    }
}

TEST_F(FrmCyGTest, DiscardingClosesOrStartsOverWithoutWriting) {
    FrmCyG d;
    d.show();
    Entrada(d, "1", "800");
    d.findChild<QPushButton*>("CmdBorrarSeguir")->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(EligiendoConcepto(d));
    // The entry is typed again because the first discard emptied it; the second one then has
    // something to throw away while closing.
    Entrada(d, "1", "800");
    d.findChild<QPushButton*>("CmdBorrarSalir")->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(Diario(), QString());
}

// ---- Expense concepts ----

class DialogEgresosTest : public PantallasConsultasTest {
protected:
    void SetUp() override {
        PantallasConsultasTest::SetUp();
        db().Ejecutar("DELETE FROM Puc");
        // The length of a code gives its level: 5, 5135 and 513525 form one branch from the class
        // down to a sub-account. The two CAJA accounts lie outside the expenses.
        for (const auto& [codigo, nombre] : std::vector<std::pair<qint64, const char*>>{
                 {5, "GASTOS"}, {5135, "SERVICIOS"}, {513525, "ACUEDUCTO"}, {1105, "CAJA"}, {110505, "CAJA GENERAL"}})
            db().Ejecutar("INSERT INTO Puc (Codigo, Nombre) VALUES (?, ?)", codigo, nombre);
    }
    // Finds the row of an account by its code in column 0, or gives -1 when it is not listed.
    static int Fila(DialogEgresos& d, const QString& codigo) {
        auto* t = d.findChild<QTableWidget*>("listaCodigoContable");
        for (int f = 0; f < t->rowCount(); ++f)
            if (t->item(f, 0)->text() == codigo) return f;
        return -1;
    }
    // A new concept typed, widened, with its kind chosen.
    static void Nuevo(DialogEgresos& d, const QString& nombre) {
        // The order matters: the name is typed first, ButtonAceptar_Click then widens the dialog
        // for a new concept, and the kind is chosen last. The slots are called directly, so the
        // selection in the combo has to be set before its handler runs.
        d.findChild<TextSearch*>("ComboNombre")->setText(nombre);
        d.ButtonAceptar_Click();
        auto* tipo = d.findChild<QComboBox*>("ComboTipoGasto");
        tipo->setCurrentIndex(tipo->findText("GASTOS"));
        d.ComboTipoGasto_Click();
    }
};

// The kind of expense is a list to tap: no keyboard opens on it, and a new concept starts with
// none chosen.
TEST_F(DialogEgresosTest, TheKindOfExpenseIsAListToTap) {
    DialogEgresos d;
    d.show();
    auto* tipo = d.findChild<QComboBox*>("ComboTipoGasto");
    // Only an editable list has a line to type into, and the keyboard opens on it.
    EXPECT_EQ(tipo->lineEdit(), nullptr);
    // A list that cannot be edited has no line edit, so QueAbre receives a null pointer here and
    // has to answer that nothing opens.
    EXPECT_EQ(EntradaTactil::QueAbre(tipo->lineEdit()), EntradaTactil::Toque::Nada);
    EXPECT_EQ(tipo->currentIndex(), -1);
    EXPECT_EQ(tipo->placeholderText(), QString("Seleccione Uno"));
    Nuevo(d, "aseo");
    EXPECT_EQ(tipo->currentText(), QString("GASTOS"));
    EXPECT_EQ(tipo->lineEdit(), nullptr);
}

// Widened where it stood, the dialog keeps the whole of itself on the screen.
TEST_F(DialogEgresosTest, WidenedItStaysOnTheScreen) {
    DialogEgresos d;
    d.show();
    QApplication::processEvents();
    const QRect area = controles::AreaDisponible(d);
    // Puts the narrow dialog 10 pixels from the right edge, where growing to a width of 1000 would
    // push it off the screen unless it also moves left.
    d.move(area.right() - d.frameGeometry().width() - 10, area.top() + 10);
    QApplication::processEvents();
    Nuevo(d, "aseo");
    QApplication::processEvents();
    EXPECT_EQ(d.width(), 1000);
    // Where the screen is narrower than the dialog, its left part (the name and its buttons) stays.
    const QRect marco = d.frameGeometry();
    EXPECT_GE(marco.left(), area.left());
    // Either the right edge fits, or the screen is too narrow for the dialog and it sits flush
    // with the left edge.
    EXPECT_TRUE(marco.right() <= area.right() || marco.left() == area.left()) << marco.x() << "+" << marco.width() << " in " << area.width();
}

TEST_F(DialogEgresosTest, ANewConceptIsCreatedWithItsSubAccountAndPeriodicity) {
    DialogEgresos d;
    d.show();
    Fotos(&d, "DialogEgresos-estrecho");
    d.findChild<TextSearch*>("ComboNombre")->setText("aseo");
    EXPECT_TRUE(d.findChild<BtnGeneral*>("ButtonAceptar")->isVisible()) << "no concept matches";
    Nuevo(d, "aseo");
    EXPECT_EQ(d.width(), 1000);
    EXPECT_TRUE(d.findChild<QGroupBox*>("Frame")->isVisible());
    respondedor().respuestas = {kAceptar};
    // 5135 has sub-accounts under it, so choosing it is refused with a message and the test goes
    // on to 513525.
    d.listaCodigoContable_Click(Fila(d, "5135"));
    EXPECT_EQ(respondedor().Textos(), QStringList{"Debe seleccionar una sub-cuenta"});
    d.listaCodigoContable_Click(Fila(d, "513525"));
    d.findChild<QRadioButton*>("Opago_3")->click();
    Fotos(&d, "DialogEgresos-ancho");
    respondedor().respuestas = {kAceptar};
    d.ButtonGrabar_Click();
    EXPECT_EQ(respondedor().Textos().last(), QString("Regsitro de Inventario Correcto"));
    // The name is stored in capitals, and the code is the sub-account followed by a three digit
    // number: 513525 and 001 give 513525001. The periodicity chosen with Opago_3 is stored as 3 in
    // CONTROL.
    EXPECT_EQ(Filas("SELECT NOMBRE, CODIGO, TIPO, CONTROL FROM INVENTAR"), QStringList{"ASEO|513525001|GASTOS|3"});
    // After saving, the dialog is back at the search by name, ready for another concept.
    EXPECT_TRUE(d.findChild<TextSearch*>("ComboNombre")->isVisible());
}

TEST_F(DialogEgresosTest, AStoredConceptIsShownWithItsAccountAndSavedKeepingIt) {
    // Stored through ConceptosEgreso rather than with plain SQL, so the code is built as the
    // application builds it. The test stops if this fails, as the rest depends on the record.
    ASSERT_EQ(ConceptosEgreso::Crear("ACUEDUCTO", "GASTOS", "513525", 3), ConceptosEgreso::Resultado::Creado);
    DialogEgresos d;
    d.show();
    d.ComboNombre_SelectOption({"ACUEDUCTO"});
    // The label names each level above the concept, found from its code: 5, then 5135, then
    // 513525.
    EXPECT_TRUE(d.findChild<QPushButton*>("labelinf")->text().startsWith("GASTOS\nSERVICIOS\nACUEDUCTO\n"));
    EXPECT_TRUE(d.findChild<QRadioButton*>("Opago_3")->isChecked());
    d.findChild<QRadioButton*>("Opago_7")->click();
    d.ButtonGrabar_Click();
    // A single row comes back, with CONTROL changed from 3 to 7 and the same code: saving a stored
    // concept updates it and does not number a new one.
    EXPECT_EQ(Filas("SELECT CODIGO, TIPO, CONTROL FROM INVENTAR"), QStringList{"513525001|GASTOS|7"});
}

TEST_F(DialogEgresosTest, SavingIsRefusedWithoutSubAccountOrRight) {
    struct Caso { const char* que; bool cuenta; bool derecho; QString mensaje; };
    const std::vector<Caso> casos = {
        {"no sub-account chosen", false, true, "Debe seleccionar una sub-cuenta"},
        {"right taken away", true, false, DerechosPantalla::TextoSinDerecho()},
    };
    // The cases share one database and one session. That works because neither writes a row and
    // the one that withdraws the right comes last.
    for (const Caso& c : casos) {
        DialogEgresos d;
        d.show();
        Nuevo(d, "aseo");
        if (c.cuenta) d.listaCodigoContable_Click(Fila(d, "513525"));
        // The right to modify expenses is kept, which shows that it is not enough for creating a
        // concept.
        if (!c.derecho) SesionConDerechos({"Modificar Egresos"}, 7, "Marta Ruiz");
        // Choosing the account may have shown messages already, so the record is cleared to count
        // just those of the save.
        respondedor().registros.clear();
        respondedor().respuestas = {kAceptar};
        d.ButtonGrabar_Click();
        EXPECT_EQ(respondedor().Textos(), QStringList{c.mensaje}) << c.que;
        EXPECT_EQ(Texto("SELECT COUNT(*) FROM INVENTAR"), QString("0")) << c.que;
        EXPECT_EQ(d.logica().modo, LogicaDialogEgresos::Modo::Inventario) << c.que << ": what was chosen stays";
    }
}

TEST_F(DialogEgresosTest, AFailedInsertIsReportedAndTheDialogStaysUsable) {
    DialogEgresos d;
    d.show();
    Nuevo(d, "aseo");
    d.listaCodigoContable_Click(Fila(d, "513525"));
    // The refusal is set up after the entry is complete, so the insert made by the save is the
    // step that fails.
    RechazarEscrituras("INVENTAR", "INSERT");
    respondedor().respuestas = {kAceptar};
    // Goes through the button itself instead of calling ButtonGrabar_Click, so the database error
    // travels the way it would after a user's tap.
    d.findChild<BtnGeneral*>("ButtonGrabar")->Click();
    EXPECT_EQ(respondedor().Textos().size(), 1);
    EXPECT_FALSE(db().EnTransaccion());
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM INVENTAR"), QString("0"));
    EXPECT_TRUE(d.isVisible());
}

// ---- Personal statement and settled history ----

TEST_F(PantallasConsultasTest, ThePersonalStatementShowsTheUsersOpenEntriesAndBalance) {
    auto entrada = [this](int tercero, double valor, const QDate& fecha, const char* estado) {
        db().Ejecutar("INSERT INTO CXPG (IDEMPLEADO, NOMBRE, VALOR, FECHA, ESTADO, CONCEPTO, SUPERVISOR, HORA, CANTIDAD) "
                      "VALUES (?, 'Marta Ruiz', ?, ?, ?, 'Vale', 'Jefe', '10:00.00', 1)",
                      tercero, valor, fecha, estado);
    };
    // Two of the four entries count: 20000 and -5000 leave a balance of 15000. The settled one and
    // the one of person 8 both carry 999, so either of them slipping in would show in the sum.
    entrada(7, 20000, QDate(2024, 3, 1), "Pendiente");
    entrada(7, -5000, QDate(2024, 3, 4), "Pendiente");
    entrada(7, 999, QDate(2024, 3, 4), "Cancelado");
    entrada(8, 999, QDate(2024, 3, 4), "Pendiente");
    // No person is handed to the dialog; it takes the user from the open session.
    dlgCuentaPersonal d;
    EXPECT_EQ(d.windowTitle(), QString("Estado de Cuenta - Marta Ruiz"));
    auto* g = d.findChild<FlexGridReport*>("fgrCuentaPersonal");
    // The balance is the last row of the grid itself, below the entries, with its wording in the
    // concept column.
    EXPECT_EQ(Columna(g, "concepto"), (QStringList{"Vale", "Vale", "Saldo en contra del Proveedor"}));
    EXPECT_EQ(Columna(g, "valor"), (QStringList{"20.000,00", "-5.000,00", "$ 15.000,00"}));
    EXPECT_EQ(g->findChild<QAbstractItemView*>()->palette().color(QPalette::Base), QColor(128, 255, 128));
    Fotos(&d, "dlgCuentaPersonal");
    QString archivo;
    // The signal hands over the string for its receiver to fill in, so the proposed file name can
    // be read as soon as emit returns.
    emit g->NombrarArchivo(archivo);
    EXPECT_EQ(archivo, QString("Estado de cuenta Marta Ruiz"));
}

TEST_F(PantallasConsultasTest, TheSettledHistoryOfTheChosenThirdParty) {
    const int ana = Tercero("Ana Gil", "52100");
    auto entrada = [&](double valor, const QDate& fecha, const char* estado) {
        db().Ejecutar("INSERT INTO CXPG (IDEMPLEADO, NOMBRE, VALOR, FECHA, ESTADO, CONCEPTO, IDPRODUCTO, CANTIDAD) "
                      "VALUES (?, 'Ana Gil', ?, ?, ?, 'Abono', 'CP', 1)",
                      ana, valor, fecha, estado);
    };
    // The first two entries fall on the first and last day of the range queried, so both ends have
    // to be included. The 4000 is still pending and the 8000 is dated before the range; each would
    // add a row if its filter were lost.
    entrada(1000, QDate(2024, 3, 1), "Cancelado");
    entrada(2000, QDate(2024, 3, 5), "Cancelado");
    entrada(4000, QDate(2024, 3, 2), "Pendiente");
    entrada(8000, QDate(2024, 2, 20), "Cancelado");
    dlgHistoricoCxPg d;
    // The closing date is left as the dialog set it, and the query below relies on that.
    EXPECT_EQ(d.findChild<QDateEdit*>("dtpFechaFinal")->date(), QDate(2024, 3, 5));
    d.txtNombreTercero_SelectOption({QString::number(ana), "52100", "Ana Gil", "EXTERNO", "0", "0", "1"});
    EXPECT_EQ(d.IdTercero(), ana);
    d.findChild<QDateEdit*>("dtpFechaInicial")->setDate(QDate(2024, 3, 1));
    d.findChild<QPushButton*>("cmdConsultar")->click();
    auto* g = d.findChild<FlexGridReport*>("fgrHistorico");
    EXPECT_EQ(Columna(g, "FECHA"), (QStringList{"01/03/2024", "05/03/2024"}));
    EXPECT_EQ(Columna(g, "VALORES"), (QStringList{"$ 1.000,00", "$ 2.000,00"}));
    Fotos(&d, "dlgHistoricoCxPg", {d.findChild<TextSearch*>("txtNombreTercero")});
    // The export title follows the box's text, whatever third party was chosen.
    d.findChild<TextSearch*>("txtNombreTercero")->setText("Otro");
    QString archivo;
    emit g->NombrarArchivo(archivo);
    EXPECT_EQ(archivo, QString("Historico de cuentas Otro"));

    // Without the right at the moment of the query nothing is loaded.
    g->Limpiar();
    SesionConDerechos({}, 7, "Marta Ruiz");
    respondedor().respuestas = {kAceptar};
    d.findChild<QPushButton*>("cmdConsultar")->click();
    EXPECT_EQ(respondedor().Textos().last(), DerechosPantalla::TextoSinDerecho());
    // The grid was cleared before this query, so at most the heading row remains; rows left from
    // the earlier query would otherwise hide whether anything was loaded.
    EXPECT_LE(g->rows(), 1);
}

// ---- Purchases by supplier ----

TEST_F(PantallasConsultasTest, PurchasesOfTheChosenItemPerSupplierAndTheLookupScreen) {
    db().Ejecutar("INSERT INTO INSUMOS (CODIGO, NOMBRE, CATEGORIA, MEDIDA) VALUES ('10101', 'ARROZ', 'Materia Prima', 'Unidad')");
    // One purchase from each of two suppliers. Granos SAS goes in first, yet the grid is expected
    // to list El Molino first, so the result does not follow the order of insertion.
    for (const auto& [detalle, valor] : std::vector<std::pair<const char*, double>>{{"Granos SAS", 1000}, {"El Molino", 300}})
        db().Ejecutar("INSERT INTO CONGEN (CONCEPTO, DETALLE, CODIGOAB, NOMBREPRODUCTO, VALOR, CANTIDAD, FECHA) "
                      "VALUES ('Compras y Gastos', ?, '10101', 'ARROZ', ?, 10, ?)",
                      detalle, valor, QDate(2024, 3, 4));
    frmComprasProveedor s;
    s.txtInsumo_SelectOption({"10101", "ARROZ", "620501001", "Unidad", "1"});
    EXPECT_EQ(s.Insumo().Codigo, QString("10101"));
    s.findChild<QDateEdit*>("dtpFechaInicial")->setDate(QDate(2024, 3, 1));
    s.findChild<QPushButton*>("cmdConsultarInsumo")->click();
    auto* g = s.findChild<FlexGridReport*>("fgrInsumo");
    EXPECT_EQ(Columna(g, "DETALLE"), (QStringList{"El Molino", "Granos SAS"}));
    EXPECT_EQ(Columna(g, "FACTURAS"), (QStringList{"1", "1"}));
    Fotos(&s, "frmComprasProveedor", {s.findChild<TextSearch*>("txtInsumo")});

    // An expense concept has no ingredient record: the query runs with an empty code.
    s.txtInsumo_SelectOption({"0", "ARRIENDO", "513505001", "Unidad", "2"});
    // The "0" an expense concept carries as its code is turned into an empty one, so it cannot
    // match an ingredient.
    EXPECT_EQ(s.Insumo().Codigo, QString());
    s.findChild<QPushButton*>("cmdConsultarInsumo")->click();
    EXPECT_LE(g->rows(), 1);

    s.findChild<QPushButton*>("cmdProveedorInsumos")->click();
    // The lookup screen is opened as a child of this one, which is how it is found here and
    // counted at the end.
    auto* p = s.findChild<FrmProveedorInsumos*>();
    ASSERT_NE(p, nullptr);
    p->txtProveedor_SelectOption({"3", "900", "Granos SAS", "EXTERNO", "0", "1", "1"});
    p->findChild<QDateEdit*>("dtpInicialProveedor")->setDate(QDate(2024, 3, 1));
    p->findChild<QPushButton*>("cmdBuscarProveedor")->click();
    // The purchases inserted above hold the supplier's name in DETALLE and no supplier id, so the
    // match has to be made by name.
    EXPECT_EQ(Columna(p->findChild<FlexGridReport*>("fgrListaProveedor"), "NOMBREPRODUCTO"), QStringList{"ARROZ"});
    Fotos(p, "FrmProveedorInsumos", {p->findChild<TextSearch*>("txtInsumo"), p->findChild<TextSearch*>("txtProveedor")});

    // Without the purchases right at the moment of a query nothing is loaded, on either screen.
    auto* lista = p->findChild<FlexGridReport*>("fgrListaProveedor");
    lista->Limpiar();
    UsuarioSesion().acceso.Entidades[QStringLiteral("Compras y Gastos")] = false;
    respondedor().registros.clear();
    // One answer for each of the three actions below: the two searches and the attempt to open the
    // lookup screen again.
    respondedor().respuestas = {kAceptar, kAceptar, kAceptar};
    p->findChild<QPushButton*>("cmdBuscarProveedor")->click();
    p->findChild<QPushButton*>("cmdBuscarInusmo")->click();
    s.findChild<QPushButton*>("cmdProveedorInsumos")->click();
    EXPECT_EQ(respondedor().Textos(), QStringList(3, DerechosPantalla::TextoSinDerecho()));
    EXPECT_LE(lista->rows(), 1);
    // The lookup opened earlier is still there, so a count of one shows that the refused click did
    // not open another.
    EXPECT_EQ(s.findChildren<FrmProveedorInsumos*>().size(), 1);
}

} // namespace
