// The account screens of third parties driven as a user drives them: registering an entry with
// its checks, paying an account once, deleting a party's user, vouchers, the flat list of
// entries, failures through the error boundary, and pictures at both screen sizes.
#include "purchases/PruebaDiario.h"
#include "fixtures/ImpresoraCaptura.h"
#include "session/RevisionTactil.h"
#include "session/SesionPrueba.h"

#include "controls/BtnGeneral.h"
#include "controls/TextSearch.h"
#include "controls/TextValidador.h"
#include "parties/pantallas/FrmCProvee.h"
#include "parties/pantallas/FrmRCxP.h"
#include "parties/pantallas/frmProveedores.h"
#include "platform/Impresoras.h"
#include "printing/Dispositivos.h"
#include "printing/imprimir.h"
#include "reportgrid/FlexGridReport.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTableWidget>

namespace {

// Operates the account screens through their own buttons, grid cells and signals, then compares
// the rows left in CXPG, the accounts, and in ComanCyG, the cash journal. Message boxes are
// answered from a queue filled before the click, and print jobs go to a capturing printer, so both
// can be counted. Entries are dated in March 2024, and the accounts screen settles only those up
// to its limit date. A test gives the user fewer rights by entering again while a screen is
// already open.
const QVariant kSiCuentas = static_cast<int>(RespuestaMensaje::Si);
const QVariant kNoCuentas = static_cast<int>(RespuestaMensaje::No);
const QVariant kAceptar = static_cast<int>(RespuestaMensaje::Aceptar);

class PantallasCuentasTest : public PruebaDiario {
protected:
    void SetUp() override {
        PruebaDiario::SetUp();
        // Has to follow the base SetUp; the establishment, the user and the printer are all in
        // place before a test builds a screen.
        Estado().NombreEstablecimiento = "La Fonda";
        Entrar({"Registrar Cuentas por Pagar", "Consultar Cuentas por Pagar"});
        captura = InstalarImpresoraCaptura();
        proveedor = Tercero("Lácteos Ñuble", "800-1");
        // The kind of note is static, shared by the FrmRCxP screens, so a value left by an earlier
        // test would otherwise carry over.
        FrmRCxP::TipoRegistro().clear();
    }
    void TearDown() override {
        // Session and printer reach beyond the fixture, so both are put back before the base class
        // takes down its part.
        CerrarUsuarioSesion();
        QuitarImpresoraCaptura();
        PruebaDiario::TearDown();
    }
    static void Entrar(std::initializer_list<const char*> derechos) {
        // The user stays number 9, "Marta", whatever the rights. The tests that refuse an entry to
        // one's own account rely on that number and name.
        SesionConDerechos(derechos, 9, "Marta");
        InstalarSesionEnBase();
    }
    // An entry as a day of business leaves it.
    long long Entrada(int tercero, int valor, const QDate& fecha, const QString& factura = {}) {
        // The sign of the value chooses the text: below zero it is an account payable, zero or
        // more an account receivable. The name is copied from the register into the entry, as the
        // row keeps its own.
        return db()
            .Query("INSERT INTO CXPG (IDEMPLEADO, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, HORA, NOMBRE, ESTADO, IDFACTURA, CONCEPTO, "
                   "OK, IDPRODUCTO, SUPERVISOR) VALUES (?, ?, 1, ?, ?, '09:00.00', ?, 'Pendiente', ?, 'Compras y Gastos', '0', "
                   "'ND', 'Marta') RETURNING IDCOMANDA",
                   tercero, valor < 0 ? "Cuenta Por Pagar" : "Cuenta Por Cobrar", valor, fecha,
                   Texto("SELECT Nombre FROM TERCEROS WHERE IDTERCERO = ?", tercero), factura)
            .Entero("IDCOMANDA");
    }
    // Whatever follows FROM may be passed, so a caller can add a WHERE. The count comes back as
    // text and is compared with strings.
    QString Contar(const QString& desde) { return Texto("SELECT COUNT(*) FROM " + desde); }
    QStringList Mensajes() const {
        QStringList l;
        for (const auto& r : respondedor_->registros) l << r.texto;
        return l;
    }

    // --- the entry screen ---
    static void Elegir(FrmRCxP& s, int id, const QString& nombre) {
        // Sends the row a search would deliver, without searching. This also allows picking a
        // party that is not in the register, as one of the refused cases does.
        emit s.findChild<TextSearch*>("txtNombreTercero")->SelectOption({QString::number(id), "800-1", nombre, "EXTERNO", "0", "1", "1"});
    }
    static void Llenar(FrmRCxP& s, const QString& valor, const QString& concepto, const char* direccion, const char* tipo) {
        s.findChild<TextValidador*>("TextValor")->setText(valor);
        s.findChild<QLineEdit*>("TextConcepto")->setText(concepto);
        // A null direction or kind leaves its buttons as they are, which is how a test saves with
        // nothing chosen.
        if (direccion) s.findChild<QRadioButton*>(direccion)->click();
        if (tipo) s.findChild<QRadioButton*>(tipo)->click();
    }
    static void Grabar(FrmRCxP& s) {
        auto* b = s.findChild<QPushButton*>("Command2");
        // Clicking a disabled button does nothing in Qt and reports nothing. Without this check, a
        // test expecting no rows would pass for the wrong reason.
        ASSERT_TRUE(b->isEnabled());
        b->click();
    }

    // --- the accounts screen ---
    static void Detalle(FrmCProvee& s, const QString& nombre) {
        auto* g = s.findChild<FlexGridReport*>("mfgListaTerceros");
        for (int f = 1; f < g->rows(); ++f)
            if (g->TextMatrix(f, 1) == nombre) {
                // Pressing this column opens the account, so the search stops at the first row
                // with that name. With no match the helper records a failure instead of letting
                // the test go on quietly.
                g->PulsarCelda(f, 2);
                return;
            }
        ADD_FAILURE() << "no list row for " << nombre.toStdString();
    }
    static void PagarEn(FrmCProvee& s, const char* especie) {
        // The payment takes three steps: open its panel, choose how it is paid, confirm. The
        // answers to the boxes must already be queued by the caller.
        emit s.findChild<BtnGeneral*>("cmdPagar")->Click();
        s.findChild<QRadioButton*>(especie)->click();
        s.findChild<QPushButton*>("Command6")->click();
    }

    // The window on a screen of that size, nothing cut off or too small for a finger.
    void Retratar(QWidget* w, const QString& nombre, const QList<QWidget*>& aparte = {}) {
        for (const QSize pantalla : {QSize(1024, 768), QSize(1366, 768)}) {
            // The window is made a little smaller than the screen to leave room for its frame and
            // the system bar; the minimum size is still compared with the whole screen.
            w->resize(pantalla.width() - 24, pantalla.height() - 60);
            w->show();
            QApplication::processEvents();
            EXPECT_LE(w->minimumSizeHint().width(), pantalla.width()) << nombre.toStdString();
            EXPECT_LE(w->minimumSizeHint().height(), pantalla.height()) << nombre.toStdString();
            // The problems are joined and compared with an empty text so that a failure prints
            // what they are. The widgets in aparte are handed over for separate treatment by that
            // check.
            EXPECT_EQ(ProblemasTactiles(w, aparte).join(u'\n').toStdString(), "") << nombre.toStdString();
            EXPECT_TRUE(GuardarCaptura(w, QStringLiteral("%1-%2x%3.png").arg(nombre).arg(pantalla.width()).arg(pantalla.height())));
        }
    }

    std::shared_ptr<RegistroCaptura> captura;
    int proveedor = 0;
};

TEST_F(PantallasCuentasTest, AnEntryLeavingTheBalanceAtZeroIsAskedFirst) {
    struct Caso {
        const char* que;
        int saldo;  // the pending balance before
        const char* direccion;
        QVariant respuesta;  // to the question; invalid: no question expected
        bool escrita;
    } casos[] = {
        {"a credit that pays off a debt, answered No", 5000, "MatOp0", kNoCuentas, false},
        {"a credit that pays off a debt, answered Yes", 5000, "MatOp0", kSiCuentas, true},
        {"a debit over a debt", 5000, "MatOp1", {}, true},
        {"a debit that covers what is owed to the party", -3000, "MatOp1", kSiCuentas, true},
    };
    // The amount equals the size of the balance, so only the direction decides. A credit of 5000
    // on 5000 leaves 0 and asks; a debit of 5000 leaves 10000 and does not; a debit of 3000 on
    // -3000 leaves 0 and asks. The table is emptied each round, so the row read after the loop
    // belongs to the last case.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        db().Ejecutar("DELETE FROM CXPG");
        respondedor().registros.clear();
        Entrada(proveedor, c.saldo, QDate(2024, 3, 1));
        FrmRCxP s;
        Elegir(s, proveedor, "Lácteos Ñuble");
        EXPECT_EQ(s.SaldoEstado(), Moneda(c.saldo));
        Llenar(s, QString::number(std::abs(c.saldo)), "Ajuste", c.direccion, "MatOp1_2");
        // Written again after the note was chosen, because a note holds back the save until it
        // gets its concept. The text differs from the first one: setting an equal text would
        // signal no change.
        s.findChild<QLineEdit*>("TextConcepto")->setText("Ajuste de cuenta");
        // An answer is queued only where a question is expected.
        if (c.respuesta.isValid()) respondedor().respuestas = {c.respuesta};
        Grabar(s);
        const bool pregunto = !respondedor().registros.empty() && respondedor().registros[0].titulo == "Interrogante";
        EXPECT_EQ(pregunto, c.respuesta.isValid());
        // The opening entry is always there, so 2 means that the new one was written and 1 that it
        // was not.
        EXPECT_EQ(Contar("CXPG"), c.escrita ? "2" : "1");
        EXPECT_EQ(s.findChild<TextSearch*>("txtNombreTercero")->Text(), "") << "Grabar y Seguir clears the screen";
    }
    // The note's sign and kind as written: a credit is a payable "NC", a debit a receivable "ND".
    EXPECT_EQ(Filas("SELECT CAST(VALOR AS BIGINT) || '|' || IDPRODUCTO || '|' || CONCEPTO || '|' || SUPERVISOR FROM CXPG ORDER BY IDCOMANDA DESC LIMIT 1"),
              QStringList{"3000|ND|Ajuste de cuenta|Marta"});
}

TEST_F(PantallasCuentasTest, GrabarYSalirClosesWhateverTheAnswerAndNoDirectionWritesNothing) {
    Entrada(proveedor, 5000, QDate(2024, 3, 1));
    FrmRCxP s;
    // Shown first, since otherwise the check that the window has closed would hold without any
    // closing.
    s.show();
    Elegir(s, proveedor, "Lácteos Ñuble");
    Llenar(s, "5000", "Ajuste", "MatOp0", "MatOp1_0");
    // The entry would bring the 5000 to 0, so the question appears. Answering No stops the write
    // but not the closing.
    respondedor().respuestas = {kNoCuentas};
    s.findChild<QPushButton*>("Command1")->click();
    EXPECT_FALSE(s.isVisible());
    EXPECT_EQ(Contar("CXPG"), "1");
    // With no direction chosen the statement is read again and nothing is written.
    FrmRCxP t;
    Elegir(t, proveedor, "Lácteos Ñuble");
    Llenar(t, "700", "Ajuste", nullptr, nullptr);
    Grabar(t);
    EXPECT_EQ(Contar("CXPG"), "1");
}

TEST_F(PantallasCuentasTest, RefusedEntriesWriteNothing) {
    // Shares the user's name but not his number 9. It is therefore accepted when picked and
    // refused on saving, unlike the party chosen at the end of the test.
    const int propio = Tercero("Marta", "52-1");
    struct Caso {
        const char* que;
        int tercero;
        const char* nombre;
        const char* valor;
        bool quitarDerecho;
        const char* mensaje;
    } casos[] = {
        {"no value", proveedor, "Lácteos Ñuble", "", false, "Debe Agregar un valor de registro"},
        {"value 0", proveedor, "Lácteos Ñuble", "0", false, "Debe Agregar un valor de registro"},
        {"the user's own name", propio, "Marta", "5000", false, "No puede hacer registros a su misma cuenta"},
        {"the right taken away", proveedor, "Lácteos Ñuble", "5000", true, nullptr},
        {"a party no longer in the register", 999, "Lácteos Ñuble", "5000", false, "Debe escoger el tercero de la lista"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // Given back at the start of each round, because one of the cases takes it away.
        Entrar({"Registrar Cuentas por Pagar"});
        respondedor().registros.clear();
        FrmRCxP s;
        Elegir(s, c.tercero, c.nombre);
        Llenar(s, "5000", "Multa", "MatOp1", "MatOp1_0");
        // The entry is first filled in correctly and then gets the value of the case, so nothing
        // else can be the cause of the refusal.
        s.findChild<TextValidador*>("TextValor")->setText(c.valor);
        // Removed after the screen is filled, so it is the check on saving that has to notice.
        if (c.quitarDerecho) Entrar({"Consultar Cuentas por Pagar"});
        respondedor().respuestas = {kAceptar};
        s.findChild<QPushButton*>("Command2")->click();
        EXPECT_EQ(Contar("CXPG"), "0");
        EXPECT_EQ(Contar("ComanCyG"), "0");
        ASSERT_EQ(Mensajes().size(), 1);
        // A null message means that the wording is not compared; the case still has to show
        // exactly one box and write nothing.
        if (c.mensaje) {
            EXPECT_EQ(Mensajes()[0], c.mensaje);
        }
    }
    // The logged-in user's own third party is refused as soon as it is chosen.
    respondedor().registros.clear();
    FrmRCxP s;
    // Number 9 is the session's own, and the refusal comes on picking. The box stays open for
    // another choice and no party is kept.
    Elegir(s, 9, "Marta");
    EXPECT_EQ(Mensajes(), QStringList{"No se puede anotar una cuenta a si mismo"});
    EXPECT_TRUE(s.findChild<TextSearch*>("txtNombreTercero")->isEnabled());
    EXPECT_EQ(s.IdTerceroRegistro(), 0);
}

TEST_F(PantallasCuentasTest, ACashEntryMovesTheTillAndTheStatementShowsIt) {
    Entrada(proveedor, -4000, QDate(2024, 3, 1));
    Entrada(proveedor, 1000, QDate(2024, 3, 2));
    FrmRCxP s;
    Elegir(s, proveedor, "Lácteos Ñuble");
    auto* g = s.findChild<FlexGridReport*>("msgDetalleCuenta");
    // The heading, two entries and the balance line make four rows. The balance is -4000 + 1000 =
    // -3000, which the screen words as an amount to pay.
    ASSERT_EQ(g->rows(), 4);
    EXPECT_EQ(g->TextMatrix(3, 3), "Valor a Pagar es ");
    EXPECT_EQ(g->TextMatrix(3, 4), FormatoPesos(Moneda(-3000), 2));
    EXPECT_EQ(g->TextMatrix(1, 4), FormatoMoneda(Moneda(-4000), 2));
    QString libro;
    // The grid asks for the name through a string passed by reference, which the screen fills in
    // while the signal is being emitted.
    emit g->NombrarArchivo(libro);
    EXPECT_EQ(libro, "Estado de Cuenta Lácteos Ñuble") << "the title of the statement's workbook";
    // The dot separates thousands, so this is 25000. Money taken in raises the till by 25000 and
    // lowers the party's account by the same amount, which is why the two rows checked below have
    // opposite signs.
    Llenar(s, "25.000", "Anticipo", "MatOp0", "MatOp1_0");
    Grabar(s);
    EXPECT_EQ(Filas("SELECT CAST(VALOR AS BIGINT) || '|' || IDPRODUCTO || '|' || NOMBRE FROM CXPG WHERE CONCEPTO = 'Anticipo'"),
              QStringList{"-25000|Efectivo|Lácteos Ñuble"});
    EXPECT_EQ(Filas("SELECT CAST(VALOR AS BIGINT) || '|' || ESPECIE || '|' || DETALLE FROM ComanCyG"), QStringList{"25000|Efectivo|Anticipo"});
}

// Cash handed over or taken in by "Control de Terceros" is filed by its kind: an advance to one
// of the staff under "Anticipos Empleados", cash handed in by anyone as "Recibido Terceros",
// anything else paid out as a third party's "Pago Proveedores".
TEST_F(PantallasCuentasTest, CashToOrFromAThirdPartyIsFiledByItsKind) {
    const int estilista = Tercero("Laura Estilista", "52-1", 0, false);
    // Registered without the supplier role and then marked as staff, so that the employee flag
    // alone decides how the cash is filed.
    db().Ejecutar("UPDATE TERCEROS SET EMPLEADO = 1 WHERE IDTERCERO = ?", estilista);
    const struct {
        const char* que;
        int tercero;
        const char* nombre;
        const char* direccion;
        const char* tipo;
        const char* fila;  // CONCEPTO|VALOR|ESPECIE of the journal row
    } casos[] = {
        {"an advance in cash to a stylist", estilista, "Laura Estilista", "MatOp1", "MatOp1_0", "Anticipos Empleados|-25000|Efectivo"},
        {"an advance by cheque to a stylist", estilista, "Laura Estilista", "MatOp1", "MatOp1_1", "Anticipos Empleados|-25000|Cheque"},
        {"cash a stylist leaves in the till", estilista, "Laura Estilista", "MatOp0", "MatOp1_0", "Recibido Terceros|25000|Efectivo"},
        {"an advance in cash to a supplier", proveedor, "Lácteos Ñuble", "MatOp1", "MatOp1_0", "Pago Proveedores|-25000|Efectivo"},
    };
    // MatOp1 pays out and MatOp0 takes in. The role matters only for money paid out; cash received
    // has the same concept for both. The stylist's balance runs 25000, 50000, 25000 and never
    // reaches 0, so no round stops to ask a question.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        // Only the journal is emptied, so that each round compares exactly one row. The account
        // entries of earlier rounds remain.
        db().Ejecutar("DELETE FROM ComanCyG");
        FrmRCxP s;
        Elegir(s, c.tercero, QString::fromUtf8(c.nombre));
        Llenar(s, "25.000", "Vale", c.direccion, c.tipo);
        Grabar(s);
        EXPECT_EQ(Filas("SELECT CONCEPTO || '|' || CAST(VALOR AS BIGINT) || '|' || ESPECIE FROM ComanCyG"), QStringList{c.fila});
    }
}

TEST_F(PantallasCuentasTest, NoteConceptsArePickedInFrontOfTheConcept) {
    FrmRCxP s;
    Elegir(s, proveedor, "Lácteos Ñuble");
    Llenar(s, "5000", "extra", "MatOp0", "MatOp1_2");
    auto* lista = s.findChild<QTableWidget*>("ListaPagos");
    // The list depends on the direction as well as on the note: a credit offers these five
    // concepts, while the debit chosen at the end starts with "Multa".
    ASSERT_EQ(lista->rowCount(), 5);
    EXPECT_EQ(lista->item(0, 0)->text(), "Honorarios");
    EXPECT_EQ(lista->item(1, 1)->text(), "237095001");
    EXPECT_FALSE(s.findChild<QPushButton*>("Command1")->isEnabled()) << "a note waits for its concept";
    // Each pick goes before what is already there, followed by two blanks: "extra" becomes
    // "Honorarios  extra", and the second pick is put in front of that.
    emit lista->cellClicked(0, 0);
    emit lista->cellClicked(1, 0);
    EXPECT_EQ(s.findChild<QLineEdit*>("TextConcepto")->text(), "Propinas  Honorarios  extra");
    EXPECT_TRUE(s.findChild<QPushButton*>("Command1")->isEnabled());
    // The static kind is set by the choice on screen: a credit note gives "NC".
    EXPECT_EQ(FrmRCxP::TipoRegistro(), "NC");
    s.findChild<QRadioButton*>("MatOp1")->click();
    s.findChild<QRadioButton*>("MatOp1_2")->click();
    EXPECT_EQ(lista->item(0, 0)->text(), "Multa");
}

TEST_F(PantallasCuentasTest, ARefusedWriteFailsTheActionAndLeavesTheScreenUsable) {
    FrmRCxP s;
    Elegir(s, proveedor, "Lácteos Ñuble");
    Llenar(s, "5000", "Multa", "MatOp1", "MatOp1_0");
    // Makes the insert into the journal fail. The account entry belongs to the same save, so
    // finding none in CXPG proves that both are undone together.
    RechazarEscrituras("ComanCyG", "INSERT");
    respondedor().respuestas = {kAceptar};
    Grabar(s);
    // A transaction left open would take in the next write of the program and lose or hold it
    // along with the failed one.
    EXPECT_FALSE(db().EnTransaccion());
    EXPECT_EQ(Contar("CXPG"), "0") << "the entry goes back with its cash row";
    ASSERT_EQ(Mensajes().size(), 1);
    EXPECT_TRUE(Mensajes()[0].contains("se guardó nada")) << Mensajes()[0].toStdString();
    // The party stays picked after the failure. Clearing the screen frees the name box again, so
    // the user can start over without reopening it.
    s.findChild<QPushButton*>("Command4")->click();
    EXPECT_TRUE(s.findChild<TextSearch*>("txtNombreTercero")->isEnabled());
}

TEST_F(PantallasCuentasTest, PayingAnAccountSettlesUpToTheLimitAndPrintsAfterwards) {
    // The last digit of the invoice gives the amount: -1000, -2000 and -3000, together -6000. The
    // fourth entry, dated the 7th, falls after the limit and must not be counted.
    for (const char* f : {"501", "502", "503"}) Entrada(proveedor, -1000 * QString(f).right(1).toInt(), QDate(2024, 3, 4), f);
    const long long tarde = Entrada(proveedor, -700, QDate(2024, 3, 7), "504");
    FrmCProvee s;
    Detalle(s, "Lácteos Ñuble");
    EXPECT_EQ(s.Saldo(), Moneda(-6000));
    auto* g = s.findChild<QTableWidget*>("msgDetalleCuenta");
    // Three entries and the balance line; the entry of the 7th is not shown.
    EXPECT_EQ(g->rowCount(), 4);
    EXPECT_EQ(g->item(3, 3)->text(), "Saldo a Favor del Proveedor");
    respondedor().respuestas = {kAceptar};
    PagarEn(s, "MatOp1_1");
    EXPECT_EQ(Mensajes(), QStringList{"Registro correcto "});
    EXPECT_EQ(Filas("SELECT CAST(VALOR AS BIGINT) || '|' || ESPECIE || '|' || IDFACTURA FROM ComanCyG"), QStringList{"-6000|Cheque|501"});
    // The three settled accounts all take the invoice number of the first, 501, which is also the
    // one on the journal row. That number is what ties them to their payment.
    EXPECT_EQ(Contar("CXPG WHERE ESTADO = 'Cancelado' AND IDFACTURA = '501'"), "3");
    EXPECT_EQ(Texto("SELECT ESTADO FROM CXPG WHERE IDCOMANDA = ?", tarde), "Pendiente");
    EXPECT_EQ(captura->trabajos.size(), 1u) << "the payment's voucher";
    // After paying, the screen is back at the list. The window was never shown, so the frame's
    // visibility is asked relative to it.
    EXPECT_TRUE(s.findChild<QWidget*>("FrameListaClientes")->isVisibleTo(&s));
}

TEST_F(PantallasCuentasTest, APaymentBooksWhatItSettlesEvenFromAStaleDetail) {
    Entrada(proveedor, -1000, QDate(2024, 3, 4), "1");
    Entrada(proveedor, -2000, QDate(2024, 3, 6), "2");
    // Both screens load the account before either one pays, so the second keeps a detail that is
    // no longer true.
    FrmCProvee a, b;
    Detalle(a, "Lácteos Ñuble");
    Detalle(b, "Lácteos Ñuble");
    // The entry of the 6th is still beyond the limit, so the screen shows only the first one.
    EXPECT_EQ(a.Saldo(), Moneda(-1000));
    // The limit moved without filtering again: the journal takes what was settled.
    a.findChild<QDateEdit*>("DTPickerFecha")->setDate(QDate(2024, 3, 6));
    respondedor().respuestas = {kAceptar, kAceptar};
    PagarEn(a, "MatOp1_0");
    // The screen showed -1000, but the new limit settles both entries: -1000 and -2000 make -3000.
    // Booking the displayed balance would leave 2000 settled without its cash row.
    EXPECT_EQ(Filas("SELECT VALOR FROM ComanCyG"), QStringList{"-3000"});
    // The other screen still shows the entry as pending: nothing is paid twice.
    PagarEn(b, "MatOp1_0");
    EXPECT_EQ(Contar("ComanCyG"), "1");
    EXPECT_EQ(Mensajes().value(1), "No hay cuentas pendientes para pagar hasta la fecha limite");
    // The refused payment prints nothing: the only job is the voucher of the first screen.
    EXPECT_EQ(captura->trabajos.size(), 1u);
}

TEST_F(PantallasCuentasTest, PayingDeletingAndVouchersNeedTheRightAtTheAction) {
    Entrada(proveedor, -1000, QDate(2024, 3, 4), "1");
    FrmCProvee s;
    Detalle(s, "Lácteos Ñuble");
    // The account is already open with the full rights when they are reduced, so paying and
    // deleting have to look them up at the click.
    Entrar({"Consultar Cuentas por Pagar"});
    respondedor().respuestas = {kAceptar, kAceptar};
    PagarEn(s, "MatOp1_0");
    s.findChild<QPushButton*>("Command5")->click();
    EXPECT_EQ(Contar("ComanCyG"), "0");
    EXPECT_EQ(Contar("CXPG WHERE ESTADO = 'Pendiente'"), "1");
    // One refusal for the payment and one for the deletion.
    EXPECT_EQ(Mensajes().size(), 2);
    // Looking and printing stay open to the user.
    Detalle(s, "Lácteos Ñuble");
    // The first press of the voucher column takes the No and the second the Yes. The two presses
    // after that are outside an entry's voucher cell and must not ask, as no answer is left for
    // them.
    respondedor().respuestas = {kNoCuentas, kSiCuentas};
    auto* g = s.findChild<QTableWidget*>("msgDetalleCuenta");
    emit g->cellClicked(0, 7);
    EXPECT_TRUE(captura->trabajos.empty()) << "answered No";
    emit g->cellClicked(0, 7);
    emit g->cellClicked(1, 7);  // the balance line carries no entry
    emit g->cellClicked(0, 3);  // only the voucher column prints
    EXPECT_EQ(captura->trabajos.size(), 1u);
    // The party's receipt up to the limit, then back to the list; the list's own print.
    emit s.findChild<BtnGeneral*>("cmdImprimir")->Click();
    // The captured jobs are never cleared, so the counts run on: one voucher, then the party's
    // receipt, then the printed list.
    EXPECT_EQ(captura->trabajos.size(), 2u);
    EXPECT_TRUE(s.findChild<QWidget*>("FrameListaClientes")->isVisibleTo(&s));
    emit s.findChild<FlexGridReport*>("mfgListaTerceros")->ImprimirTabla();
    EXPECT_EQ(captura->trabajos.size(), 3u);
}

// The role choices under the list narrow it; it opens whole.
TEST_F(PantallasCuentasTest, TheRoleChoicesNarrowTheListOfBalances) {
    const int cliente = Tercero("Café Ñ", "900-1", 0, false);
    db().Ejecutar("UPDATE TERCEROS SET CLIENTE = 1 WHERE IDTERCERO = ?", cliente);
    const int empleado = Tercero("Marta Ruiz", "52-1", 0, false);
    db().Ejecutar("UPDATE TERCEROS SET EMPLEADO = 1 WHERE IDTERCERO = ?", empleado);
    // Has no role set in the register, whatever the name suggests, and so belongs to the remaining
    // choice, Opt3_0.
    const int otro = Tercero("Socio Uno", "71-1", 0, false);
    Entrada(proveedor, -1000, QDate(2024, 3, 4));
    Entrada(cliente, 2000, QDate(2024, 3, 4));
    Entrada(empleado, 3000, QDate(2024, 3, 4));
    Entrada(otro, 4000, QDate(2024, 3, 4));
    FrmCProvee s;
    // Reads the grid afresh on each call, so the same lambda serves before and after every choice.
    const auto nombres = [&s] {
        QStringList l;
        auto* g = s.findChild<FlexGridReport*>("mfgListaTerceros");
        for (int f = 1; f < g->rows(); ++f) l << g->TextMatrix(f, 1);
        return l;
    };
    const QStringList todos{"Café Ñ", "Lácteos Ñuble", "Marta Ruiz", "Socio Uno"};
    EXPECT_TRUE(s.findChild<QRadioButton*>("Opt3_4")->isChecked());
    EXPECT_EQ(nombres(), todos);
    // The whole list is chosen last, which shows that a narrowed list widens again.
    const std::vector<std::pair<const char*, QStringList>> casos{
        {"Opt3_3", {"Marta Ruiz"}}, {"Opt3_2", {"Lácteos Ñuble"}}, {"Opt3_1", {"Café Ñ"}}, {"Opt3_0", {"Socio Uno"}}, {"Opt3_4", todos}};
    for (const auto& [opcion, esperados] : casos) {
        SCOPED_TRACE(opcion);
        s.findChild<QRadioButton*>(opcion)->click();
        EXPECT_EQ(nombres(), esperados);
    }
    EXPECT_TRUE(Mensajes().isEmpty());
}

TEST_F(PantallasCuentasTest, DeletingRemovesThePartysOwnUserOnlyWithAZeroBalanceAndAfterAsking) {
    const int otro = Tercero("Lácteos Ñuble", "800-2");  // same name, another party
    // Both parties have a user with the same name. A deletion by name instead of by party would
    // take the two, and the check at the end would find none left.
    for (int id : {proveedor, otro}) db().Ejecutar("INSERT INTO PW (idtercero, IdEmpleado, Nombre) VALUES (?, ?, 'Lácteos Ñuble')", id, 500 + id);
    Entrada(proveedor, -1000, QDate(2024, 3, 4));
    const long long abono = Entrada(proveedor, 1000, QDate(2024, 3, 4));
    // Up to the limit -1000 and 1000 cancel out, so the screen shows 0. This entry of the 9th lies
    // beyond it and still has to block the deletion.
    const long long tarde = Entrada(proveedor, 500, QDate(2024, 3, 9));
    FrmCProvee s;
    Detalle(s, "Lácteos Ñuble");
    EXPECT_TRUE(s.Saldo().EsCero());
    respondedor().respuestas = {kAceptar};
    s.findChild<QPushButton*>("Command5")->click();
    EXPECT_EQ(Mensajes(), QStringList{"No se puede eliminar a un \r\n proveedor con saldo "}) << "the entry after the limit counts";
    // Removes the late entry so that the whole account is at 0, not just the part up to the limit.
    db().Ejecutar("DELETE FROM CXPG WHERE IDCOMANDA = ?", tarde);
    for (const QVariant& r : {kNoCuentas, kSiCuentas}) {
        Detalle(s, "Lácteos Ñuble");
        respondedor().registros.clear();
        // The second answer is for the notice that follows a Yes. After a No it stays unused, and
        // the next round replaces the queue.
        respondedor().respuestas = {r, kAceptar};
        s.findChild<QPushButton*>("Command5")->click();
    }
    // Only the user of the other party remains, although the screen was opened by a name they
    // share.
    EXPECT_EQ(Filas("SELECT idtercero FROM PW WHERE Nombre = 'Lácteos Ñuble'"), QStringList{QString::number(otro)});
    EXPECT_EQ(Mensajes().value(1), "Lácteos Ñuble Eliminado ");
    EXPECT_EQ(Contar("CXPG"), "2") << "the party and its entries stay";
    (void)abono;
}

TEST_F(PantallasCuentasTest, TheListOfEntriesSwitchesBetweenPendingAndSettled) {
    const int b = Tercero("Aseo Total", "900-3");
    Entrada(proveedor, -1500, QDate(2024, 3, 4));
    Entrada(b, 2000, QDate(2024, 3, 3));
    Entrada(b, 0, QDate(2024, 3, 3));
    const long long pagada = Entrada(proveedor, -800, QDate(2024, 3, 1));
    db().Ejecutar("UPDATE CXPG SET ESTADO = 'Cancelado' WHERE IDCOMANDA = ?", pagada);
    frmProveedores s;
    auto* g = s.findChild<FlexGridReport*>("MSHFlexGrid1");
    auto columna = [g](int c) {
        QStringList l;
        for (int f = 1; f < g->rows(); ++f) l << g->TextMatrix(f, c);
        return l;
    };
    EXPECT_EQ(columna(0), (QStringList{"Aseo Total", "Aseo Total", "Lácteos Ñuble"}));
    const QStringList valores = columna(1);
    // The list turns the sign round: -1500 is shown as "1.500", 2000 as "-2.000", and 0 as an
    // empty cell. A set is compared because the two entries of Aseo Total have the same name and
    // date, so their order is not fixed here.
    EXPECT_EQ(QSet<QString>(valores.begin(), valores.end()), (QSet<QString>{"-2.000", "", "1.500"}));
    // Cells are pressed by grid column, one more than the data column that TextMatrix takes: 6
    // here is the state read as 5 below. Each press switches the whole list between the two
    // states.
    g->PulsarCelda(1, 6);  // the state cell
    EXPECT_EQ(columna(5), QStringList{"Cancelado"});
    EXPECT_EQ(columna(1), QStringList{"800"});
    g->PulsarCelda(1, 6);
    // The second press brings back the three pending entries, the one with value 0 included.
    EXPECT_EQ(columna(5).size(), 3);
}

TEST_F(PantallasCuentasTest, PicturesOfTheScreens) {
    Entrada(proveedor, -4000, QDate(2024, 3, 1), "77");
    Entrada(proveedor, 1000, QDate(2024, 3, 2));
    // Settled in February, before the pending entries, so the pictures are taken with an account
    // that has some history.
    const long long pagada = Entrada(proveedor, -800, QDate(2024, 2, 20));
    db().Ejecutar("UPDATE CXPG SET ESTADO = 'Cancelado', FECHAPAGO = '2024-02-21' WHERE IDCOMANDA = ?", pagada);
    db().Ejecutar("INSERT INTO Program (Fecha, Nombre, Entrada, Salida, Accesos) VALUES ('2024-03-03', 'Lácteos Ñuble', "
                  "'08:15:00', '17:40:00', 2)");
    {
        FrmRCxP s;
        s.show();  // opening clears the screen: the party is chosen after it
        Elegir(s, proveedor, "Lácteos Ñuble");
        Llenar(s, "5000", "Honorarios", "MatOp0", "MatOp1_0");
        auto* asistencia = s.findChild<FlexGridReport*>("fgrAsistencia");
        // The heading and the single day recorded above. From 08:15 to 17:40 is 9 hours and 25
        // minutes, the time expected in its last check.
        ASSERT_EQ(asistencia->rows(), 2);
        EXPECT_EQ(asistencia->TextMatrix(1, 3), "9:25");
        Retratar(&s, "FrmRCxP", {s.findChild<QWidget*>("txtNombreTercero"), s.findChild<QWidget*>("TextValor"),
                                 s.findChild<QWidget*>("SSTab1")});
    }
    {
        FrmCProvee s;
        // Pictured before an account is opened, since opening one replaces the list with the
        // detail.
        Retratar(&s, "FrmCProvee-lista", {s.findChild<QWidget*>("mfgListaTerceros")});
        Detalle(s, "Lácteos Ñuble");
        emit s.findChild<BtnGeneral*>("cmdPagar")->Click();
        Retratar(&s, "FrmCProvee-pago");
    }
    {
        frmProveedores s;
        Retratar(&s, "frmProveedores", {s.findChild<QWidget*>("MSHFlexGrid1")});
    }
}

}  // namespace
