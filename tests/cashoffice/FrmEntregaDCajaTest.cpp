// The cash hand-over screen and its history: the count by denominations with keys, pointer
// and keypad, the three ways of recording, the approving key, rights at each action, and the
// history's colours.
#include "PruebaCaja.h"
#include "fixtures/ImpresoraCaptura.h"
#include "fixtures/NombreTamano.h"
#include "session/RevisionTactil.h"

#include "cashoffice/DAO_EntrEfectivo.h"
#include "cashoffice/pantallas/FrmCaja.h"
#include "cashoffice/pantallas/FrmEntregaDCaja.h"
#include "cashoffice/pantallas/FrmHistorialEntregas.h"
#include "controls/BtnGeneral.h"
#include "controls/MatrizBotones.h"
#include "controls/xcKeypad.h"
#include "orders/DAO_Comandas.h"
#include "platform/Impresoras.h"
#include "printing/Dispositivos.h"
#include "printing/imprimir.h"
#include "reportgrid/FlexGridReport.h"
#include "session/ClavePersonal.h"
#include "session/Frmmesero.h"
#include "base/ModuleMsg.h"
#include "base/Reloj.h"
#include "base/SesionUsuarioBase.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QPointer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace {

// The scripted responder, also noting whether the last entry box masked what was typed.
class RespondedorClave : public RespondedorGuion {
public:
    // Notes the masking flag before delegating, so a prompt that ends up cancelled still leaves
    // its entry, and the flags keep the order in which the boxes were shown.
    std::optional<QString> entrada(const QString& rotulo, const QString& titulo, const QString& inicial, bool oculta) override {
        ocultas.push_back(oculta);
        return RespondedorGuion::entrada(rotulo, titulo, inicial, oculta);
    }
    // Lets a test act between the screen's question and its answer. std::exchange empties the hook
    // before calling it, so a message shown by the hook itself, or any later one, does not run it
    // again.
    RespuestaMensaje mensaje(const QString& texto, const QString& titulo, IconoMensaje icono, BotonesMensaje b) override {
        if (antesDeResponder) std::exchange(antesDeResponder, {})();
        return RespondedorGuion::mensaje(texto, titulo, icono, b);
    }
    // One flag per entry box, true when the typing was masked. Tests clear it together with the
    // noted messages when they reuse the fixture for several cases.
    std::vector<bool> ocultas;
    // Runs once while the next message box is open: what another station does meanwhile.
    std::function<void()> antesDeResponder;
};

using T = LogicaEntregaCaja::Tecla;


class FrmEntregaDCajaTest : public PruebaCaja {
protected:
    // The base fixture comes first because the users below are written to its database. The
    // responder must be in place before a screen is built, since a message box would otherwise
    // wait for a person.
    void SetUp() override {
        PruebaCaja::SetUp();
        clave_ = std::make_shared<RespondedorClave>();
        InstalarInteraccion(clave_);
        InstalarSesionEnBase();
        // Counts the ending of the program instead of carrying it out. The lambda holds this
        // fixture's address, so TearDown has to take it out again before the fixture is gone.
        FrmEntregaDCaja::InstalarSalida([this] { ++salidas; });
        captura = InstalarImpresoraCaptura();
        // The cashier counting, a cashier and an administrator who may be asked to approve.
        Usuario(103, QStringLiteral("clave3"), QStringLiteral("Cajero Uno"), QStringLiteral("CAJERO"));
        // What an approver types is the employee number followed by the key, so this user types
        // "102" + "7" = "1027". The one-character key gives the four-character entry used to test
        // the length limit.
        Usuario(102, QStringLiteral("7"), QStringLiteral("ANA"), QStringLiteral("CAJERO"));
        // This user gives a right key and is still refused as approver, because of the access
        // level. The CAJERO and MAESTRO users are the ones the approval accepts.
        Usuario(104, QStringLiteral("clave4"), QStringLiteral("LUIS"), QStringLiteral("ADMINISTRADOR"));
        Usuario(105, QStringLiteral("clave5"), QStringLiteral("MARTA"), QStringLiteral("MAESTRO"));
    }
    // Undoes the installations of SetUp before the base tears down, so that neither the exit hook
    // nor the printer capture of one test is met by the next.
    void TearDown() override {
        FrmEntregaDCaja::InstalarSalida({});
        QuitarImpresoraCaptura();
        InstalarSesionUsuario(nullptr);
        PruebaCaja::TearDown();
    }
    // Stores the key through ClavePersonal::Cifrar, never as plain text, so the screen's own check
    // can match it. The access level doubles as the job title, and numero * 10 keeps idtercero
    // different from IdEmpleado.
    void Usuario(int numero, const QString& clave, const QString& nombre, const QString& acceso) {
        db().Ejecutar(QStringLiteral("INSERT INTO PW (idtercero, IdEmpleado, pw, Nombre, acceso, labor) VALUES (?, ?, ?, ?, ?, ?)"),
                      numero * 10, numero, ClavePersonal::Cifrar(clave), nombre, acceso, acceso);
    }
    RespondedorClave& r() { return *clave_; }
    // Message answers and typed entries share one queue, taken in the order the boxes appear. A
    // test that mixes both must push them in that same order, and before the click that opens the
    // boxes.
    void Responder(RespuestaMensaje m) { r().respuestas.push_back(static_cast<int>(m)); }
    // Counts a denomination through the screen's own controls: its picture, the keypad, Enter.
    void Contar(FrmEntregaDCaja& f, int indice, const QString& cantidad) {
        f.findChild<QPushButton*>(QStringLiteral("Image1_%1").arg(indice))->click();
        auto* pad = f.findChild<xcKeypad*>(QStringLiteral("Teclado"));
        for (QChar c : cantidad) emit pad->KeyClick(c.digitValue());
        emit pad->KeyClick(QStringLiteral("Sign"));
    }
    // Delivers the key straight to the widget, whether or not it has the focus. Tests that care
    // where typing would go must therefore check focusWidget() on their own.
    void Tecla(QWidget* w, int tecla, const QString& texto = {}) {
        QKeyEvent e(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
        QApplication::sendEvent(w, &e);
    }
    // The condition is pasted into the SQL as it stands, so pass literals with their own quotes.
    // The default "1 = 1" counts the whole table.
    long long Filas(const QString& donde = QStringLiteral("1 = 1")) { return ::Contar(db(), QStringLiteral("EntrEfectivo WHERE ") + donde); }
    // The first hand-over of the day, already recorded by someone.
    void PrimeraYaRegistrada() {
        // Carries no denominations, so it stores just the 16 summary rows. With it in place the
        // screen treats the next hand-over as a later one, which needs an approver or the final
        // record.
        EntregaCaja e;
        e.primera = true;
        DAO_EntrEfectivo().RegistrarEntregaCompleta(e);
    }
    // Reads the newest hand-over by the highest id, since several may exist on one day. The
    // approver is looked up on the 'Saldo Inicial' row; the 'Observaciones' row uses the same
    // column for its text.
    QString Aprobador() {
        return db().Query(QStringLiteral("SELECT Aprueba FROM EntrEfectivo WHERE Concepto = 'Saldo Inicial' ORDER BY id DESC LIMIT 1"))
            .Texto(QStringLiteral("Aprueba"));
    }

    std::shared_ptr<RespondedorClave> clave_;
    std::shared_ptr<RegistroCaptura> captura;
    // How many times the screen asked for the program to end. It is not reset between the cases of
    // a loop, so tests compare it with an earlier value or set it to 0 themselves.
    int salidas = 0;
};

// Left and right walk a ring from 0 to 9, so 9 is followed by 0. Up and down move by three and
// wrap inside a column: 0, 3, 6 and back to 0. Picture 9 moves vertically as 0 does, down to 3 and
// up to 6.
TEST(LogicaEntregaCaja, ArrowKeysMoveOverTheThreeRowsOfPictures) {
    const struct {
        int desde;
        T tecla;
        int hasta;
    } casos[] = {
        {9, T::Derecha, 0}, {0, T::Derecha, 1}, {0, T::Izquierda, 9}, {5, T::Izquierda, 4}, {9, T::Abajo, 3},
        {6, T::Abajo, 0},   {5, T::Abajo, 8},   {0, T::Abajo, 3},     {9, T::Arriba, 6},    {2, T::Arriba, 8},
        {0, T::Arriba, 6},  {3, T::Arriba, 0},
    };
    for (const auto& k : casos) {
        // A fresh object for each case, so a move starts from the chosen picture and not from
        // where the previous case ended.
        LogicaEntregaCaja l;
        l.Elegir(k.desde);
        l.Mover(k.tecla);
        EXPECT_EQ(l.IndiceDenominacion(), k.hasta) << k.desde << " tecla " << static_cast<int>(k.tecla);
    }
}

TEST(LogicaEntregaCaja, TheGridKeepsOneRowPerDenominationLargestFirst) {
    LogicaEntregaCaja l;
    // Given out of order, with 20.000 (index 1) twice and a blank count for 1.000 (index 5). The
    // blank counts as 0 and still gets its row.
    const std::pair<int, QString> conteo[] = {{8, "4"}, {1, "2"}, {5, " "}, {0, "1"}, {1, "5"}};
    for (const auto& [indice, n] : conteo) {
        l.Elegir(indice);
        l.AgregarDenominacion(n);
        // Taking a count puts the choice back on the first picture, whichever was chosen. Callers
        // must choose again before each count, as this loop does.
        EXPECT_EQ(l.IndiceDenominacion(), 0);
    }
    // 20.000 counted twice: the second count replaces the first.
    const std::vector<std::pair<int, int>> esperado = {{50000, 1}, {20000, 5}, {1000, 0}, {100, 4}};
    ASSERT_EQ(l.Lineas().size(), esperado.size());
    for (size_t i = 0; i < esperado.size(); ++i) {
        EXPECT_EQ(l.Lineas()[i].denominacion, esperado[i].first);
        EXPECT_EQ(l.Lineas()[i].cantidad, esperado[i].second);
    }
    // 1 x 50.000 + 5 x 20.000 + 0 x 1.000 + 4 x 100 = 150.400. Had the first count of 20.000
    // stayed in the total, it would read 190.400.
    EXPECT_EQ(l.TotalRegistrado(), Moneda(150400));
    EXPECT_EQ(l.TextoTotal(), QStringLiteral("$ 150.400"));
    ModeloConteo m(l);
    EXPECT_EQ(m.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("    Valor"));
    EXPECT_EQ(m.data(m.index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("50.000"));
    // A count of 0 shows an empty value, as "###,###,###" writes 0.
    EXPECT_EQ(m.data(m.index(2, 1), Qt::DisplayRole).toString(), QStringLiteral("0"));
    EXPECT_EQ(m.data(m.index(2, 2), Qt::DisplayRole).toString(), QString());
}

// Typed keys are filtered, but a pasted or scanned text reaches the count too: it is taken only
// as a whole number from 0 within "Cantidad Maxima", else refused naming the box.
TEST(LogicaEntregaCaja, ACountIsAWholeNumberWithinTheBoundOrIsRefused) {
    // The thousands point is accepted, so "5.000" is 5000, while a decimal comma is not. A lone
    // "0" is a count, but a longer number that starts with 0 is taken for a bar code. 99999 is the
    // last value accepted.
    const struct {
        const char* texto;
        const char* rechazo;  // "" when taken
        int cantidad;
    } casos[] = {
        {"", "", 0},
        {"0", "", 0},
        {" 7 ", "", 7},
        {"99999", "", 99999},
        {"5.000", "", 5000},
        {"-5", "Cantidad de $ 50.000: el valor -5 es negativo.", 0},
        {"cinco", "Cantidad de $ 50.000: escriba un número entero.", 0},
        {"12345678901", "Cantidad de $ 50.000: el valor 12345678901 es demasiado grande (máximo 99999).", 0},
        {"2,5", "Cantidad de $ 50.000: escriba un número entero.", 0},
        // Pasted: an exponent is no count, nor is a scanned bar code.
        {"1e3", "Cantidad de $ 50.000: escriba un número entero.", 0},
        {"1e300", "Cantidad de $ 50.000: escriba un número entero.", 0},
        {"NaN", "Cantidad de $ 50.000: escriba un número entero.", 0},
        {"0012345678905", "Cantidad de $ 50.000: un valor que empieza con 0 parece un código de barras leído en la caja.", 0},
        {"7\x1b", "Cantidad de $ 50.000: tiene caracteres de control.", 0},
    };
    for (const auto& k : casos) {
        LogicaEntregaCaja l;
        // Starts at a value no count can have. If ProblemaConteo accepted the text without writing
        // its result, the comparison below would fail even for a count of 0.
        int n = -1;
        EXPECT_EQ(LogicaEntregaCaja::ProblemaConteo(QString::fromUtf8(k.texto), 50000, &n), QString::fromUtf8(k.rechazo)) << k.texto;
        const bool tomado = QString::fromUtf8(k.rechazo).isEmpty();
        // Both ways in must agree: the static check that gives the message, and the method that
        // adds the row. The second is the one that changes state, so its verdict has to follow the
        // first.
        EXPECT_EQ(l.AgregarDenominacion(QString::fromUtf8(k.texto)), tomado) << k.texto;
        if (!tomado) {
            // A refused count must leave no row at all, not even one of 0, because a row of 0 is a
            // valid count that would be recorded.
            EXPECT_TRUE(l.Lineas().empty()) << k.texto;
            continue;
        }
        EXPECT_EQ(n, k.cantidad) << k.texto;
        ASSERT_EQ(l.Lineas().size(), 1u) << k.texto;
        EXPECT_EQ(l.Lineas()[0].cantidad, k.cantidad) << k.texto;
    }
}

// The filter judges one character against what the box already holds: a ninth digit enters, a
// tenth does not. The last case is an Arabic-Indic digit, which Unicode classes as a digit, so a
// general digit test would let it in. The upper bound of 99999 is left to the check on the whole
// count.
TEST(LogicaEntregaCaja, OnlyDigitsMakeACount) {
    const struct {
        const char* texto;
        char16_t c;
        bool acepta;
    } casos[] = {{"", u'5', true}, {"12", u'0', true}, {"1", u'.', false}, {"1", u'-', false},
                 {"", u'e', false}, {"12345678", u'9', true}, {"123456789", u'1', false}, {"", u'٣', false}};
    for (const auto& k : casos)
        EXPECT_EQ(LogicaEntregaCaja::AceptaCaracter(QString::fromUtf8(k.texto), QChar(k.c)), k.acepta) << k.texto << " + " << int(k.c);
}

// The cases separate three independent things: the answer to the confirmation, the switch that
// rewrites the opening cash, and the right to the ticket. Each count is 2 x 50.000 + 1 x 20.000 =
// 120.000 against 50.000 expected, so 70.000 over.
TEST_F(FrmEntregaDCajaTest, TheFirstRecordOfTheDayAsksOnlyForConfirmationAndWaitsForItsOwnClose) {
    const struct {
        const char* que;
        bool actualizar, derechoTicket;
        RespuestaMensaje respuesta;
    } casos[] = {
        {"cancelled", true, true, RespuestaMensaje::Cancelar},
        {"opening cash kept, no ticket", false, false, RespuestaMensaje::Aceptar},
        {"opening cash rewritten, ticket", true, true, RespuestaMensaje::Aceptar},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.que);
        // Without rows of the day the screen goes the way of the first hand-over. Leaving those of
        // the case before would make it ask for an approver's key instead.
        db().Ejecutar(QStringLiteral("DELETE FROM EntrEfectivo"));
        // Sets the expected cash back to 50.000, the amount against which the difference below is
        // worked out, whatever an earlier case did to it.
        DAO_Comandas().CambiarSaldoInicial(Moneda(50000));
        captura->trabajos.clear();
        r().registros.clear();
        // Rights are given before the screen is built, because the screen already consults them
        // when it sets up its buttons.
        CajeroCon(k.derechoTicket ? std::initializer_list<const char*>{"Consultar Entrega Efectivo"} : std::initializer_list<const char*>{});
        Estado().ActualizarSaldoEntrega = k.actualizar;
        FrmEntregaDCaja f;
        Contar(f, 0, QStringLiteral("2"));
        Contar(f, 1, QStringLiteral("1"));
        Responder(k.respuesta);
        f.findChild<QPushButton*>(QStringLiteral("cmdRegistrar"))->click();
        const bool registra = k.respuesta == RespuestaMensaje::Aceptar;
        // A recorded count above the 50.000 expected tells its difference.
        ASSERT_EQ(r().registros.size(), registra ? 2u : 1u) << r().Textos().join(u'\n').toStdString();
        EXPECT_EQ(r().registros[0].texto, QStringLiteral("Esta Seguro que desea aprobar el valor de $120.000 en caja"));
        EXPECT_EQ(r().registros[0].titulo, QStringLiteral("Aprobacion"));
        if (registra) { EXPECT_EQ(r().registros[1].texto, QStringLiteral("Registrados $120.000\n\r Diferencia $70.000 (sobra efectivo)")); }
        // 16 summary rows plus one for each of the two denominations counted. A cancelled
        // confirmation must store none of them.
        EXPECT_EQ(Filas(), registra ? 18 : 0);
        // Nobody approves the first hand-over. The condition also covers the 'Observaciones' row,
        // which keeps its text in this column and is blank here because the box was left empty.
        EXPECT_EQ(Filas(QStringLiteral("Aprueba <> ''")), 0);
        EXPECT_EQ(DAO_Comandas().saldoInicial(), Moneda(registra && k.actualizar ? 120000 : 50000));
        // A ticket comes out only when the hand-over was recorded and the user holds the right.
        // Either one missing leaves the printer untouched.
        EXPECT_EQ(captura->trabajos.empty(), !(registra && k.derechoTicket));
        // Recording the first hand-over does not end the session, unlike an approved or a final
        // one.
        EXPECT_EQ(salidas, 0);
        // The screen says what it stored and waits; nothing is left to record on it.
        auto* dicho = f.findChild<QLabel*>(QStringLiteral("lblEntregaGuardada"));
        ASSERT_NE(dicho, nullptr);
        EXPECT_EQ(dicho->isVisibleTo(&f), registra);
        if (registra) {
            EXPECT_EQ(dicho->text(), QStringLiteral("Entrega registrada: $120.000. Pulse Cerrar para volver a la caja."));
        }
        EXPECT_EQ(f.findChild<QPushButton*>(QStringLiteral("cmdRegistrar"))->isEnabled(), !registra);
        EXPECT_EQ(f.findChild<QPushButton*>(QStringLiteral("cmdRegistroFinal"))->isEnabled(), !registra);
        f.findChild<QPushButton*>(QStringLiteral("cmdCerrar"))->click();
        // The result is settled when the screen closes: Accepted if a hand-over was stored,
        // Rejected if not. That is how the caller can tell the two apart.
        EXPECT_EQ(f.result(), registra ? QDialog::Accepted : QDialog::Rejected);
    }
}

// The cashier taps "Registrar", answers the messages, and taps again where "Cerrar" stood: the
// tap lands on the hand-over, never on the cash office beneath it (its closing buttons).
TEST_F(FrmEntregaDCajaTest, TheTapAfterTheFirstRecordLandsOnTheHandOverNotOnTheCashOfficeBeneath) {
    CajeroCon({"Cierre", "Consultar Saldo Caja"}, {"Caja"});
    FrmCaja caja;
    caja.setGeometry(0, 0, 1024, 768);
    caja.show();
    FrmEntregaDCaja f(&caja);
    f.show();
    // Centred over the cash office, so that the office lies directly under the "Cerrar" button. If
    // the hand-over closed by itself, the same point would hit the office and the test would
    // notice.
    f.move(caja.geometry().center() - f.rect().center());
    QApplication::processEvents();
    auto* cerrar = f.findChild<QPushButton*>(QStringLiteral("cmdCerrar"));
    const QPoint toque = cerrar->mapToGlobal(cerrar->rect().center());
    // Confirms the starting point before anything is recorded. If the button were covered or off
    // the screen, the check after the record would prove nothing.
    ASSERT_EQ(QApplication::widgetAt(toque), cerrar);
    Contar(f, 1, QStringLiteral("1"));
    Responder(RespuestaMensaje::Aceptar);
    f.findChild<QPushButton*>(QStringLiteral("cmdRegistrar"))->click();
    // Lets any pending hide, close or layout change happen first. Asking at once could still find
    // the old arrangement of windows.
    QApplication::processEvents();
    ASSERT_EQ(Filas(QStringLiteral("Concepto = 'Saldo Inicial'")), 1) << r().Textos().join(u'\n').toStdString();
    QWidget* bajoElDedo = QApplication::widgetAt(toque);
    ASSERT_NE(bajoElDedo, nullptr);
    EXPECT_EQ(bajoElDedo->window(), &f) << "the tap reaches " << bajoElDedo->objectName().toStdString();
    // Being inside the right window is not enough: the button must not have moved either, so the
    // second tap does what the cashier sees under the finger.
    EXPECT_EQ(bajoElDedo, cerrar);
}

TEST_F(FrmEntregaDCajaTest, TheControlTicketShowsTheCountOnlyWhenThereIsOne) {
    CajeroCon({"Consultar Entrega Efectivo"});
    // The same hand-over without and then with one denomination. Both print one ticket, and only
    // the second has the registered cash and its difference on it.
    for (bool conConteo : {false, true}) {
        SCOPED_TRACE(conConteo);
        db().Ejecutar(QStringLiteral("DELETE FROM EntrEfectivo"));
        captura->trabajos.clear();
        FrmEntregaDCaja f;
        if (conConteo) Contar(f, 0, QStringLiteral("1"));
        Responder(RespuestaMensaje::Aceptar);
        f.cmdRegistrar_Click();
        ASSERT_EQ(captura->trabajos.size(), 1u);
        EXPECT_EQ(captura->Texto().contains(QStringLiteral("Saldo Registrado")), conConteo);
        EXPECT_EQ(captura->Texto().contains(QStringLiteral("Diferencia")), conConteo);
    }
}

TEST_F(FrmEntregaDCajaTest, ThePartialReportsFollowTheirSwitches) {
    CajeroCon({"Consultar Saldo Caja"});
    FrmEntregaDCaja f;
    // Pointers to the members of the shared state, so that one loop can turn on each switch by
    // itself and the report printed can be put down to that switch.
    bool EstadoCompartido::*switches[] = {&EstadoCompartido::ImprimirCuadreCaja, &EstadoCompartido::ImprimirRelacionFacturas,
                                          &EstadoCompartido::ImprimirVentasLinea, &EstadoCompartido::ImprimirVentaAcompanamientos};
    // With the switches off the press prints nothing and, as the last check shows, says nothing
    // either.
    f.cmdParcial_Click();
    EXPECT_TRUE(captura->trabajos.empty());
    size_t antes = 0;
    for (auto s : switches) {
        Estado().*s = true;
        f.cmdParcial_Click();
        // Turned off before the next round. If it stayed on, the next press would print this
        // report again and the growth would no longer prove anything about the next switch.
        Estado().*s = false;
        EXPECT_GT(captura->trabajos.size(), antes);
        antes = captura->trabajos.size();
    }
    EXPECT_TRUE(r().registros.empty()) << r().Textos().join(u'\n').toStdString();
}

TEST_F(FrmEntregaDCajaTest, AnEmptyCountStillRecordsTheSummaryRows) {
    CajeroCon({});
    FrmEntregaDCaja f;
    Responder(RespuestaMensaje::Aceptar);
    f.cmdRegistrar_Click();
    ASSERT_FALSE(r().registros.empty());
    // A total of 0 is written as nothing, so the question has a bare "$" before "en caja". This
    // follows the same number format that leaves the value of a 0 count blank in the grid.
    EXPECT_EQ(r().registros[0].texto, QStringLiteral("Esta Seguro que desea aprobar el valor de $ en caja"));
    EXPECT_EQ(Filas(), 16);
}

TEST_F(FrmEntregaDCajaTest, ALaterHandOverNeedsAnotherUsersMaskedKey) {
    // The refusals follow the order of the checks: length, then the key itself, then whether it is
    // the cashier's own, then the access level. Each case passes the checks before the one it
    // tests, so its message shows which check stopped it.
    const struct {
        const char* que;
        QVariant clave;  // invalid: the prompt is cancelled
        QString mensaje;
        QString aprobador;
    } casos[] = {
        {"cancelled", QVariant(), QStringLiteral("La clave debe ser un valor mayor a 4 digitos"), {}},
        {"three characters", QStringLiteral("102"), QStringLiteral("La clave debe ser un valor mayor a 4 digitos"), {}},
        {"unknown key", QStringLiteral("102x"), QStringLiteral("clave de acceso no valida"), {}},
        {"own key", QStringLiteral("103clave3"),
         QStringLiteral("Usuario no valido para la operacion \n\rDebe aprobar un usuario distinto"), {}},
        {"administrator", QStringLiteral("104clave4"), QStringLiteral("Usuario no Valido para la aprobacion"), {}},
        {"cashier, four characters", QStringLiteral("1027"),
         QStringLiteral("Registrados $20.000\n\r Diferencia $-30.000 (falta efectivo)\n\r Aprobado por ANA\n\r El sistema se cerrara para que ANA  inicie sesion"),
         QStringLiteral("ANA")},
        {"master", QStringLiteral("105clave5"),
         QStringLiteral("Registrados $20.000\n\r Diferencia $-30.000 (falta efectivo)\n\r Aprobado por MARTA\n\r El sistema se cerrara para que MARTA  inicie sesion"),
         QStringLiteral("MARTA")},
    };
    CajeroCon({});
    PrimeraYaRegistrada();
    for (const auto& k : casos) {
        SCOPED_TRACE(k.que);
        r().registros.clear();
        r().ocultas.clear();
        // Read anew for each case, because approved hand-overs stay in the table and the later
        // cases start from a higher count.
        const auto antes = Filas();
        const int salidasAntes = salidas;
        FrmEntregaDCaja f;
        Contar(f, 1, QStringLiteral("1"));
        // An invalid QVariant stands for a cancelled prompt, which the screen handles as an entry
        // that is too short.
        r().respuestas.push_back(k.clave);
        f.cmdRegistrar_Click();
        // Exactly two boxes, the key prompt and the outcome. A later hand-over shows no
        // confirmation question, so the entered key is what authorises it.
        ASSERT_EQ(r().registros.size(), 2u) << r().Textos().join(u'\n').toStdString();
        EXPECT_EQ(r().registros[0].tipo, QStringLiteral("entrada"));
        EXPECT_EQ(r().registros[0].texto, QStringLiteral(" Ingrese el Password "));
        EXPECT_EQ(r().ocultas, std::vector<bool>{true});
        EXPECT_EQ(r().registros[1].texto, k.mensaje);
        EXPECT_EQ(r().registros[1].titulo, QStringLiteral("Tessmar POS"));
        if (k.aprobador.isEmpty()) {
            EXPECT_EQ(Filas(), antes);
            EXPECT_EQ(salidas, salidasAntes);
            // A refusal leaves the screen without an accepted result, so the cashier can try again
            // with the count still there.
            EXPECT_EQ(f.result(), QDialog::Rejected);
        } else {
            // 16 summary rows plus one for the 20.000 counted. ANA's hand-over does not alter the
            // cash expected, so MARTA's, counted the same, again tells 20.000 - 50.000 = -30.000.
            EXPECT_EQ(Filas(), antes + 17);
            EXPECT_EQ(Aprobador(), k.aprobador);
            EXPECT_EQ(salidas, salidasAntes + 1);
        }
    }
    // A key typed later never reaches a mask armed for a box that was shown already.
    EXPECT_EQ(ModuleMsg::MsgEntrada(QStringLiteral("Nombre")), std::nullopt);
    // The queue is empty here, so the prompt comes back without a value, yet its flag is still
    // noted. It must be false: masking belongs to the one prompt for which it was asked.
    EXPECT_EQ(r().ocultas.back(), false);
}

// A count that differs from the cash expected says so, short or over, for a later hand-over and
// for the first of the day alike; the stored difference is the one told.
TEST_F(FrmEntregaDCajaTest, ACountThatDiffersFromTheExpectedCashTellsItsDifference) {
    // With no other movements the expected cash is the opening cash, so saldo sets it. One count
    // of 20.000 against 35.000, 20.000 and 15.000 gives -15.000, 0 and 5.000.
    struct Caso { const char* que; bool primera; long long saldo; QString texto; };
    const std::vector<Caso> casos = {
        {"short, later", false, 35000,
         QStringLiteral("Registrados $20.000\n\r Diferencia $-15.000 (falta efectivo)\n\r Aprobado por Cajero Uno\n\r El sistema se "
                        "cerrara para que Cajero Uno  inicie sesion")},
        {"exact, later", false, 20000,
         QStringLiteral("Registrados $20.000\n\r Aprobado por Cajero Uno\n\r El sistema se cerrara para que Cajero Uno  inicie sesion")},
        {"over, first", true, 15000, QStringLiteral("Registrados $20.000\n\r Diferencia $5.000 (sobra efectivo)")},
    };
    CajeroCon({});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        db().Ejecutar(QStringLiteral("DELETE FROM EntrEfectivo"));
        if (!c.primera) PrimeraYaRegistrada();
        // Set after the earlier hand-over is in place, so that nothing recorded there can change
        // the amount this case expects.
        DAO_Comandas().CambiarSaldoInicial(Moneda(c.saldo));
        r().registros.clear();
        FrmEntregaDCaja f;
        Contar(f, 1, QStringLiteral("1"));
        if (c.primera) {
            // The first hand-over asks for confirmation, so it needs an answer in the queue. The
            // final record in the other branch asks nothing, and an answer left over there would
            // be taken by the next case.
            Responder(RespuestaMensaje::Aceptar);
            f.cmdRegistrar_Click();
        } else {
            f.findChild<QPushButton*>(QStringLiteral("cmdRegistroFinal"))->click();
        }
        // The last message is the outcome in both branches: the first hand-over shows its question
        // before it, the final record shows it alone.
        EXPECT_EQ(r().Textos().last(), c.texto);
        // Compares the stored row with the same subtraction the message tells. In the exact case
        // the message has no difference line, and the stored value is 0.
        EXPECT_EQ(Moneda::DesdeVariant(db().Query(QStringLiteral("SELECT Valor FROM EntrEfectivo WHERE Concepto = 'Diferencia' "
                                                                  "ORDER BY id DESC LIMIT 1"))
                                           .Campo(QStringLiteral("Valor"))),
                  Moneda(20000 - c.saldo));
    }
}

// A day with every kind of cash in the till: the slip printed with the hand-over tells the
// expected cash and the difference the screen told and the hand-over stored, which are the
// cash office's balance; every amount in that balance has its line on the paper. Money paid by
// card (a sale, a tip, a delivery fee, a deposit) is in none of them.
TEST_F(FrmEntregaDCajaTest, TheSlipTellsTheExpectedCashAndDifferenceTheScreenToldWithEveryKindOfCash) {
    CajeroCon({"Consultar Entrega Efectivo"});
    // Cash received is stored with a negative value, so the helper turns the sign and the calls
    // below can state plain amounts. The especie tells cash from card; detalle names the means of
    // payment.
    const auto recibido = [&](const char* nombre, const char* especie, const char* medio, long long valor) {
        Fila(db(), QStringLiteral("Comandas"),
             FilaPrueba{.concepto = QStringLiteral("Caja Recibido"), .nombre = QString::fromUtf8(nombre), .valor = Moneda(-valor),
                        .estado = QStringLiteral("Cancelado"), .especie = QString::fromUtf8(especie), .detalle = QString::fromUtf8(medio)});
    };
    // Deposits and expenses are both stored positive here. It is the concept that makes one add to
    // the balance and the other take from it.
    const auto diario = [&](const char* concepto, const char* nombre, const char* especie, long long valor) {
        Fila(db(), QStringLiteral("ComanCyG"),
             FilaPrueba{.concepto = QString::fromUtf8(concepto), .nombre = QString::fromUtf8(nombre), .valor = Moneda(valor),
                        .estado = QStringLiteral("Cancelado"), .especie = QString::fromUtf8(especie)});
    };
    // Each kind of income comes once in cash and once by card, with different amounts, so a figure
    // placed on the wrong line cannot pass by chance. The card amounts add up to 40.000; counting
    // them by mistake would give 200.450 in place of 160.450.
    recibido("Valor recibido ventas", "Efectivo", "Efectivo", 88200);
    recibido("Valor recibido ventas", "Tarjeta", "Visa", 30000);
    recibido("Valor recibido propinas", "Efectivo", "Efectivo", 9250);
    recibido("Valor recibido propinas", "Tarjeta", "Visa", 2000);
    recibido("Valor recibido domicilio", "Efectivo", "Efectivo", 4000);
    recibido("Valor recibido domicilio", "Tarjeta", "Visa", 3000);
    diario("Abonos Clientes", "Abonos Clientes", "Efectivo", 15000);
    diario("Abonos Clientes", "Abonos Clientes", "Tarjeta", 5000);
    diario("Compras y Gastos", "Gas propano", "Efectivo", 6000);
    // 50.000 of opening cash + 88.200 + 9.250 + 4.000 + 15.000 - 6.000.
    const Moneda esperado(160450);
    // Checked before the hand-over. If the data were not what the test believes, it stops here
    // instead of blaming the slip.
    ASSERT_EQ(DAO_Comandas().saldoActual(), esperado) << "the cash office's balance";

    FrmEntregaDCaja f;
    // 2 x 50.000 = 100.000 counted, and 100.000 - 160.450 = -60.450. The message, the stored row
    // and the slip must all give that number.
    Contar(f, 0, QStringLiteral("2"));
    Responder(RespuestaMensaje::Aceptar);
    f.cmdRegistrar_Click();
    EXPECT_EQ(r().Textos().last(), QStringLiteral("Registrados $100.000\n\r Diferencia $-60.450 (falta efectivo)"));
    // Takes the newest row of a concept, which is the hand-over just made.
    const auto guardada = [&](const char* concepto) {
        return Moneda::DesdeVariant(
            db().Query(QStringLiteral("SELECT Valor FROM EntrEfectivo WHERE Concepto = ? ORDER BY id DESC LIMIT 1"), QString::fromUtf8(concepto))
                .Campo(QStringLiteral("Valor")));
    };
    EXPECT_EQ(guardada("Saldo actual"), esperado);
    EXPECT_EQ(guardada("Diferencia"), Moneda(-60450));

    ASSERT_EQ(captura->trabajos.size(), 1u);
    const QStringList lineas = captura->Texto().split(u'\n');
    // Gives the first line that begins with the label, with the padding between columns reduced to
    // single spaces. An absent label gives an empty string, which no amount can end, so a missing
    // line fails the check below.
    const auto linea = [&](const QString& rotulo) {
        for (const QString& l : lineas)
            if (l.trimmed().startsWith(rotulo)) return l.simplified();
        return QString();
    };
    // Labels are spelt as the slip prints them and are matched from the start of the line. Amounts
    // here carry two decimals, unlike those in the screen's messages.
    const struct {
        const char* rotulo;
        const char* valor;
    } cifras[] = {
        {"Saldo Incial", "$ 50.000,00"},        {"Ventas Efectivo", "$ 88.200,00"},  {"Ventas Tarjeta", "$ 30.000,00"},
        {"Propina Efectivo", "$ 9.250,00"},     {"Propina Tarjeta", "$ 2.000,00"},   {"Total Compras Efectivo", "$ 6.000,00"},
        {"Abonos Clientes Efectivo", "$ 15.000,00"}, {"Domicilios Efectivo", "$ 4.000,00"},
        {"Saldo Actual", "$ 160.450,00"},       {"Saldo Registrado", "$ 100.000,00"}, {"Diferencia", "$ -60.450,00"},
    };
    for (const auto& c : cifras) {
        const QString l = linea(QString::fromUtf8(c.rotulo));
        // A line may close with the border of its frame, hence the second form with "|". Matching
        // the end of the line keeps an amount from being found in the middle of a larger one.
        EXPECT_TRUE(l.endsWith(QString::fromUtf8(c.valor)) || l.endsWith(QString::fromUtf8(c.valor) + u'|'))
            << c.rotulo << ": \"" << l.toStdString() << "\"\n" << captura->Texto().toStdString();
    }
}

// A guessed approver key waits like a login: after three misses of a number even its right
// key is refused for a moment and nothing is stored.
TEST_F(FrmEntregaDCajaTest, WrongApproverKeysMakeTheNumberWait) {
    CajeroCon({});
    PrimeraYaRegistrada();
    const auto antes = Filas();
    // Builds a new screen for each try, so the misses have to be remembered outside it: closing
    // and reopening the hand-over does not clear the wait. Returns the message after the prompt,
    // or an empty text if there was none.
    auto aprobar = [&](const QString& clave) {
        r().registros.clear();
        FrmEntregaDCaja f;
        Contar(f, 1, QStringLiteral("1"));
        r().respuestas.push_back(clave);
        f.cmdRegistrar_Click();
        return r().registros.size() > 1 ? r().registros[1].texto : QString();
    };
    // Read as number 105 followed by the keys "000", "001" and "002". All three count against the
    // same number, which is what makes that number wait.
    for (const char* errada : {"105000", "105001", "105002"})
        EXPECT_EQ(aprobar(errada), QStringLiteral("clave de acceso no valida")) << errada;
    EXPECT_EQ(aprobar(QStringLiteral("105clave5")), QStringLiteral("Espere 2 s para intentar de nuevo"));
    EXPECT_EQ(Filas(), antes);
    // Moves the program's clock forward by exactly the wait that was told, without sleeping. The
    // right key must work from that moment.
    Reloj::Fijar(Reloj::Ahora().addSecs(2));
    EXPECT_TRUE(aprobar(QStringLiteral("105clave5")).contains(QStringLiteral("Aprobado por MARTA")));
}

TEST_F(FrmEntregaDCajaTest, TheFinalRecordIsApprovedByTheUserAndEndsTheProgram) {
    CajeroCon({});
    PrimeraYaRegistrada();
    FrmEntregaDCaja f;
    // Index 9 is the 50, so 3 x 50 = 150 is counted, and 150 - 50.000 = -49.850.
    Contar(f, 9, QStringLiteral("3"));
    f.findChild<QLineEdit*>(QStringLiteral("txtObservaciones"))->setText(QStringLiteral(" cambio de turno "));
    f.findChild<QPushButton*>(QStringLiteral("cmdRegistroFinal"))->click();
    // Comparing the whole list also shows that the final record asks neither for confirmation nor
    // for a key. The outcome is its one message.
    EXPECT_EQ(r().Textos(), QStringList{QStringLiteral("Registrados $150\n\r Diferencia $-49.850 (falta efectivo)\n\r Aprobado por Cajero Uno\n\r El sistema se cerrara para "
                                                       "que Cajero Uno  inicie sesion")});
    EXPECT_EQ(Aprobador(), QStringLiteral("Cajero Uno"));
    // The remarks are stored in the Aprueba column of their own row, trimmed at both ends.
    EXPECT_EQ(db().Query(QStringLiteral("SELECT Aprueba FROM EntrEfectivo WHERE Concepto = 'Observaciones' ORDER BY id DESC LIMIT 1"))
                  .Texto(QStringLiteral("Aprueba")),
              QStringLiteral("cambio de turno"));
    EXPECT_EQ(salidas, 1);
}

TEST_F(FrmEntregaDCajaTest, AStationThatLostTheFirstRecordRecordsNothingAndStaysOpen) {
    CajeroCon({});
    // With this switch on, a first record that goes through also rewrites the opening cash, so
    // more than rows is at stake if this station is wrongly let through.
    Estado().ActualizarSaldoEntrega = true;
    FrmEntregaDCaja f;
    Contar(f, 0, QStringLiteral("1"));
    // Another station records the first hand-over while this one asks for confirmation.
    r().antesDeResponder = [] {
        // Stands for the other station. It writes directly to the table, past this screen, which
        // decided it was the first before the rows existed. The check at the moment of storing is
        // what must catch it.
        EntregaCaja otra;
        otra.primera = true;
        DAO_EntrEfectivo().RegistrarEntregaCompleta(otra);
    };
    // Two answers, since two boxes follow: the confirmation, during which the other station
    // records, and the message saying it got there first.
    Responder(RespuestaMensaje::Aceptar);
    Responder(RespuestaMensaje::Aceptar);
    f.cmdRegistrar_Click();
    ASSERT_EQ(r().registros.size(), 2u);
    EXPECT_TRUE(r().registros[1].texto.startsWith(QStringLiteral("Otra estación registró la primera entrega")));
    // The 16 rows are those of the other station. This one's count would have brought 17 of its
    // own, so nothing of it was stored, not even in part.
    EXPECT_EQ(Filas(), 16);
    EXPECT_EQ(DAO_Comandas().saldoInicial(), Moneda(50000));
    EXPECT_EQ(f.result(), QDialog::Rejected);
    // Pressed again, the screen sees the day's rows and asks for an approving key instead.
    r().respuestas.push_back(QVariant());
    f.cmdRegistrar_Click();
    // Boxes 0 and 1 belong to the first press, so 2 is the first box of the second. The kind of
    // hand-over is decided again on each press, not once when the screen opens.
    EXPECT_EQ(r().registros[2].tipo, QStringLiteral("entrada"));
}

TEST_F(FrmEntregaDCajaTest, KeysChooseTheDenominationAndFocusStaysInTheScreen) {
    CajeroCon({});
    FrmEntregaDCaja f;
    f.show();
    auto* marco = f.findChild<QFrame*>(QStringLiteral("Frame1"));
    auto* text1 = f.findChild<QLineEdit*>(QStringLiteral("Text1"));
    EXPECT_EQ(f.focusWidget(), marco);
    // Taken before any key is sent and compared near the end, after the choices and counts in
    // between.
    const QPoint puntero = QCursor::pos();
    Tecla(marco, Qt::Key_Left);   // 0 -> 9
    Tecla(marco, Qt::Key_Up);     // 9 -> 6
    Tecla(marco, Qt::Key_Right);  // 6 -> 7
    EXPECT_EQ(f.Logica().Denominacion(), 200);
    // Enter on the pictures swaps them for the count box and takes the focus along. Without that
    // move the digits would go to a hidden frame.
    Tecla(marco, Qt::Key_Return);
    EXPECT_FALSE(f.IngresandoCantidad());
    EXPECT_FALSE(marco->isVisibleTo(&f));
    EXPECT_EQ(f.focusWidget(), text1);
    // Only digits are typed.
    for (const char* t : {"1", "x", "2"}) Tecla(text1, Qt::Key_unknown, QString::fromLatin1(t));
    // The keys were sent with no known key code, so the text they carry decides. The "x" is
    // dropped without a message and without disturbing the digits around it.
    EXPECT_EQ(text1->text(), QStringLiteral("12"));
    Tecla(text1, Qt::Key_Return);
    EXPECT_EQ(f.Logica().Lineas().size(), 1u);
    // 12 x 200 = 2.400. Confirming with Enter also brings the pictures back with the focus on
    // them, so the next denomination can be chosen without the pointer.
    EXPECT_EQ(f.Logica().TotalRegistrado(), Moneda(2400));
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("lblTotalRegistrado"))->text(), QStringLiteral("$ 2.400"));
    EXPECT_TRUE(marco->isVisibleTo(&f));
    EXPECT_EQ(f.focusWidget(), marco);
    // Counting 200 again warns, replaces the row and changes the total by the difference.
    Estado().NombreEstablecimiento = QStringLiteral("Casa Prueba");
    // The answer to the replacement warning must be queued before the recount, because the warning
    // appears inside Contar.
    Responder(RespuestaMensaje::Aceptar);
    Contar(f, 7, QStringLiteral("5"));
    EXPECT_EQ(r().Textos(), QStringList{LogicaEntregaCaja::TextoReemplazo()});
    EXPECT_EQ(r().registros[0].titulo, QStringLiteral("Casa Prueba"));
    // 5 x 200 = 1.000 replaces the 2.400. Adding the new count to the old one would give 3.400.
    EXPECT_EQ(f.Logica().TotalRegistrado(), Moneda(1000));
    // Nothing here moves the system's pointer.
    EXPECT_EQ(QCursor::pos(), puntero);
    // A picture clicked opens the count; the chosen denomination's button registers it.
    f.Image1_Click(2);
    EXPECT_TRUE(f.IngresandoCantidad());
    // Setting the text directly passes by the key filter, as a paste does, so the check made on
    // confirming is what judges it.
    text1->setText(QStringLiteral("1"));
    f.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    EXPECT_FALSE(f.IngresandoCantidad());
    // 1 x 10.000 added to the 1.000 already there.
    EXPECT_EQ(f.Logica().TotalRegistrado(), Moneda(11000));
    EXPECT_EQ(f.findChild<QTableView*>(QStringLiteral("MSHFlexGrid1"))->model()->rowCount(), 2);
    // A pasted sign is told and counts nothing; the box asks again.
    f.Image1_Click(0);
    r().registros.clear();
    Responder(RespuestaMensaje::Aceptar);
    text1->setText(QStringLiteral("-5"));
    f.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    EXPECT_EQ(r().Textos(), QStringList{QStringLiteral("Cantidad de $ 50.000: el valor -5 es negativo.")});
    // The box stays open after the refusal, so the cashier can correct the count. The rows and the
    // total are as they were before it.
    EXPECT_TRUE(f.IngresandoCantidad());
    EXPECT_EQ(f.Logica().TotalRegistrado(), Moneda(11000));
}

TEST_F(FrmEntregaDCajaTest, RightsDecideTheListButtonsAndAreCheckedAgainWhenPressed) {
    for (bool saldo : {false, true}) {
        SCOPED_TRACE(saldo);
        // The buttons are shown or hidden while the screen is being built, so the rights must be
        // set before f exists.
        CajeroCon(saldo ? std::initializer_list<const char*>{"Consultar Saldo Caja"} : std::initializer_list<const char*>{});
        FrmEntregaDCaja f;
        EXPECT_EQ(f.findChild<QPushButton*>(QStringLiteral("cmdParcial"))->isVisibleTo(&f), saldo);
        EXPECT_EQ(f.findChild<QPushButton*>(QStringLiteral("cmdHistorialEntregas"))->isVisibleTo(&f), saldo);
        // The last invoice is shown with or without the right; that line does not depend on it.
        EXPECT_NE(f.findChild<QLabel*>(QStringLiteral("Label3"))->text().indexOf(QStringLiteral("Ultima Factura Emitida Nº 100")), -1);
    }
    // The right taken away while the screen is open: the history no longer opens.
    FrmEntregaDCaja f;
    // The screen above was built with the right from the last round of the loop, so its buttons
    // are still shown. Taking the right away now proves that each action asks again instead of
    // relying on them being hidden.
    CajeroCon({});
    r().registros.clear();
    f.cmdHistorialEntregas_Click();
    f.cmdParcial_Click();
    // One refusal for each of the two presses, and nothing sent to the printer.
    EXPECT_EQ(r().registros.size(), 2u);
    EXPECT_TRUE(captura->trabajos.empty());
}

// For the difference, red is short, green is over and magenta is exact. Other concepts stay white
// even when their value is negative, so the colour depends on the concept before the sign.
TEST(HistorialEntregas, TheDifferenceRowIsColouredByItsSign) {
    const struct {
        const char* concepto;
        int valor;
        QColor color;
    } casos[] = {
        {"Diferencia", -2000, QColor(255, 0, 0)},   {"Diferencia", 500, QColor(0, 255, 0)},
        {"Diferencia", 0, QColor(255, 0, 255)},     {"Saldo Registrado", -2000, QColor(255, 255, 255)},
        {"Saldo Registrado", 0, QColor(255, 255, 255)},
    };
    for (const auto& k : casos)
        EXPECT_EQ(FrmHistorialEntregas::ColorFila(QString::fromUtf8(k.concepto), Moneda(k.valor)), k.color) << k.concepto << k.valor;
    // Day before month, both with two digits. The 5th of March shows the order, as both readings
    // would be valid dates.
    EXPECT_EQ(FrmHistorialEntregas::TituloExportacion(QDate(2024, 3, 5)), QStringLiteral("Entrega de caja fecha 05/03/2024"));
}

TEST_F(FrmEntregaDCajaTest, TheHistoryListsTheWorkingDate) {
    CajeroCon({});
    PrimeraYaRegistrada();
    {
        FrmHistorialEntregas h;
        auto* lista = h.findChild<FlexGridReport*>(QStringLiteral("listaEntregas"));
        // The header row plus the 16 summary rows of a hand-over without denominations.
        ASSERT_EQ(lista->rows(), 17);
        EXPECT_EQ(lista->TextMatrix(0, 0), QStringLiteral("Concepto"));
        EXPECT_EQ(lista->TextMatrix(0, 4), QStringLiteral("Aprueba"));
        EXPECT_EQ(lista->TextMatrix(1, 0), QStringLiteral("Saldo Inicial"));
        // Column 3 is the user who recorded the hand-over, as opposed to the approver in column 4.
        EXPECT_EQ(lista->TextMatrix(1, 3), QStringLiteral("Cajero Uno"));
        EXPECT_EQ(lista->TextMatrix(15, 0), QStringLiteral("Diferencia"));
        // A date without hand-overs: the headers only.
        h.ConsultarEntregas(Estado().FechaSistema.addDays(-1));
        // The list empties down to its header and the titles are kept. A new query must not add to
        // the rows of the one before.
        EXPECT_EQ(lista->rows(), 1);
        EXPECT_EQ(lista->TextMatrix(0, 2), QStringLiteral("Hora"));
    }
    // The computer's date is not the working date: the list opens on the working date.
    Estado().FechaSistema = Estado().FechaSistema.addDays(-3);
    FrmHistorialEntregas h;
    // The hand-over was stored under the date before the change, so three days earlier there is
    // nothing to list. Rows here would mean that the screen used another date.
    EXPECT_EQ(h.findChild<FlexGridReport*>(QStringLiteral("listaEntregas"))->rows(), 1);
    EXPECT_TRUE(r().registros.empty());
}

TEST_F(FrmEntregaDCajaTest, TheCashOfficeButtonOpensTheHandOverWhenTheUserStillHasTheCashOffice) {
    CajeroCon({}, {"Caja"});
    FrmCaja caja;
    auto* boton = caja.findChild<QPushButton*>(QStringLiteral("facturax"));
    ASSERT_NE(boton, nullptr);
    EXPECT_EQ(boton->text(), QStringLiteral("Registro Entrega Efectivo"));
    EXPECT_TRUE(boton->isVisibleTo(&caja));
    QString abierta;
    // Must be set before the click: opening the hand-over is modal and does not return until it
    // closes. The timer runs inside that waiting, notes the title and closes the window; without
    // it the test would hang.
    QTimer::singleShot(0, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            abierta = w->windowTitle();
            w->close();
        }
    });
    boton->click();
    EXPECT_EQ(abierta, QStringLiteral("Inventario de Valores en Efectivo"));
    // Without the cash office any more, the press is refused and nothing opens.
    CajeroCon({});
    abierta.clear();
    // Looks for a window in the same way, so that one opened by mistake is noted and closed
    // instead of blocking the test.
    QTimer::singleShot(0, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            abierta = w->windowTitle();
            w->close();
        }
    });
    boton->click();
    // The refused press starts no waiting of its own, so the timer may not have run yet. It has to
    // run here, while the variable it refers to still exists and before the check reads it.
    QApplication::processEvents();
    EXPECT_TRUE(abierta.isEmpty());
    EXPECT_EQ(r().Textos().size(), 1);
}

// The program's own ending of an approved hand-over: the cashier who handed the cash over is
// logged out, the cash office shown over the start screen closes, and the start screen waits
// for the approver's key. The approval and the final record end the session alike.
TEST_F(FrmEntregaDCajaTest, AnApprovedOrFinalHandOverLogsTheCashierOutAndClosesTheCashOffice) {
    // Removes the counter put in by SetUp, so that the program's own ending runs and can be
    // observed.
    FrmEntregaDCaja::InstalarSalida({});
    const struct {
        const char* que;
        const char* boton;
        QVariant clave;
        QString aprobador;
    } casos[] = {
        {"approved by another user", "cmdRegistrar", QStringLiteral("1027"), QStringLiteral("ANA")},
        {"final record", "cmdRegistroFinal", QVariant(), QStringLiteral("Cajero Uno")},
    };
    // Makes "cmdRegistrar" a later hand-over, which asks for an approver's key. Without it the
    // first case would take the way of the day's first record and end no session.
    PrimeraYaRegistrada();
    for (const auto& k : casos) {
        SCOPED_TRACE(k.que);
        Frmmesero inicio(Frmmesero::Servicios{});
        inicio.show();
        // The cashier is logged in again in each round, because the round before ends by logging
        // out.
        CajeroCon({}, {"Caja"});
        ASSERT_EQ(UsuarioSesion().Nombre(), "Cajero Uno");
        // The office is set to delete itself on closing, and this pointer then turns null instead
        // of dangling, so it can still be asked about afterwards.
        QPointer<FrmCaja> caja = new FrmCaja;
        caja->setAttribute(Qt::WA_DeleteOnClose);
        // Shows the office as a modal window but returns at once, so the test can go on and press
        // its button. The hand-over it opens does wait, which is why the work inside it is left to
        // a timer.
        caja->open();
        bool registrada = false;
        QTimer::singleShot(0, [&] {
            // By the time this runs the hand-over lies over the office and is the active modal
            // window. Any other window gives null and stops the lambda before it marks the record
            // as made.
            auto* entrega = qobject_cast<FrmEntregaDCaja*>(QApplication::activeModalWidget());
            ASSERT_NE(entrega, nullptr);
            Contar(*entrega, 1, QStringLiteral("1"));
            if (k.clave.isValid()) r().respuestas.push_back(k.clave);
            entrega->findChild<QPushButton*>(QString::fromLatin1(k.boton))->click();
            registrada = true;
        });
        caja->findChild<QPushButton*>(QStringLiteral("facturax"))->click();
        // A failed assertion inside the timer leaves only the lambda. This check carries that
        // failure over to the test itself.
        ASSERT_TRUE(registrada);
        // Closing the office and returning to the start screen may take several turns of events,
        // one queueing the next, so a single pass is not relied upon.
        for (int vez = 0; vez < 5; ++vez) QApplication::processEvents();
        // processEvents alone does not carry out deferred deletions when no event loop is
        // returning, so they are sent explicitly. Otherwise an office waiting to be deleted would
        // still be there.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Aprobador(), k.aprobador) << r().Textos().join(u'\n').toStdString();
        EXPECT_EQ(UsuarioSesion().Nombre(), "");
        // Deleted or merely hidden are both good endings; what matters is that the cashier can no
        // longer reach it.
        EXPECT_TRUE(!caja || !caja->isVisible());
        EXPECT_TRUE(inicio.frmContrasena->isVisible());
        EXPECT_FALSE(inicio.frmBotones->isVisible());
        // An office that was only hidden still belongs to the test and must go before the next
        // round builds its own.
        if (caja) delete caja.data();
    }
}

// Reuses the whole fixture and adds the screen size as the parameter, so that each size runs with
// its own database and users.
class CapturaEntrega : public FrmEntregaDCajaTest, public ::testing::WithParamInterface<QSize> {};

TEST_P(CapturaEntrega, CountAndHistory) {
    CajeroCon({"Consultar Saldo Caja"});
    PrimeraYaRegistrada();
    FrmEntregaDCaja f;
    Contar(f, 0, QStringLiteral("3"));
    Contar(f, 4, QStringLiteral("12"));
    Contar(f, 8, QStringLiteral("7"));
    f.resize(GetParam());
    f.show();
    QApplication::processEvents();
    // A window whose contents need more room grows past the size asked for. Checking the size
    // after showing it catches a layout that does not fit the smaller screens.
    EXPECT_LE(f.width(), GetParam().width());
    EXPECT_LE(f.height(), GetParam().height());
    EXPECT_EQ(ProblemasTactiles(&f, {f.findChild<QWidget*>(QStringLiteral("MSHFlexGrid1"))}).join(u'\n').toStdString(), "");
    // The size is part of the file name, so the captures of one run do not overwrite those of
    // another.
    EXPECT_TRUE(GuardarCaptura(&f, QString("entrega-%1x%2.png").arg(GetParam().width()).arg(GetParam().height())));
    // The count entry with its keypad.
    f.Image1_Click(3);
    QApplication::processEvents();
    EXPECT_EQ(ProblemasTactiles(&f, {f.findChild<QWidget*>(QStringLiteral("MSHFlexGrid1"))}).join(u'\n').toStdString(), "");
    EXPECT_TRUE(GuardarCaptura(&f, QString("entrega-cantidad-%1x%2.png").arg(GetParam().width()).arg(GetParam().height())));

    FrmHistorialEntregas h;
    // Sized before it is shown, like the hand-over, so the layout is judged at the size under
    // test.
    h.resize(GetParam());
    h.show();
    QApplication::processEvents();
    EXPECT_EQ(ProblemasTactiles(&h, {h.findChild<QWidget*>(QStringLiteral("listaEntregas")), h.findChild<QWidget*>(QStringLiteral("dtpFecha"))})
                  .join(u'\n').toStdString(),
              "");
    EXPECT_TRUE(GuardarCaptura(&h, QString("historial-entregas-%1x%2.png").arg(GetParam().width()).arg(GetParam().height())));
}

INSTANTIATE_TEST_SUITE_P(Pantallas, CapturaEntrega, ::testing::Values(QSize(1024, 768), QSize(1366, 768)), NombreTamano);

// A count typed but not confirmed with Enter is part of what the cashier counted: either record
// takes it first, by the one rule, and a count the rule refuses stops the record naming its box.
TEST_F(FrmEntregaDCajaTest, ACountStillBeingTypedIsTakenBeforeEitherRecordOrStopsIt) {
    // primerMensaje is only the beginning of the first message, as a difference may follow it. In
    // each case 2 x 50.000 is already confirmed: one more 20.000 typed makes 120.000, three make
    // 160.000, and an empty box counts 0 and leaves 100.000.
    const struct {
        const char* que;
        bool final;        // "Registro Final", else the day's first "Registrar"
        const char* tecleado;  // into the count of $ 20.000, not confirmed; pasted when not digits
        const char* primerMensaje;
        bool registra;
    } casos[] = {
        {"first record, typed on the pad", false, "1", "Esta Seguro que desea aprobar el valor de $120.000 en caja", true},
        {"final record, typed on the pad", true, "3", "Registrados $160.000", true},
        {"first record, picture tapped and nothing typed", false, "", "Esta Seguro que desea aprobar el valor de $100.000 en caja", true},
        {"first record, a pasted sign", false, "-5", "Cantidad de $ 20.000: el valor -5 es negativo.", false},
        {"final record, pasted letters", true, "dos", "Cantidad de $ 20.000: escriba un número entero.", false},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.que);
        db().Ejecutar(QStringLiteral("DELETE FROM EntrEfectivo"));
        if (k.final) PrimeraYaRegistrada();
        // A final record starts with the 16 rows of the earlier hand-over, so the test looks for
        // growth and not for a fixed count.
        const long long previas = Filas();
        r().registros.clear();
        salidas = 0;
        CajeroCon({});
        FrmEntregaDCaja f;
        Contar(f, 0, QStringLiteral("2"));
        // Opens the count for 20.000 and leaves it without Enter, which is the state in which the
        // cashier presses one of the record buttons.
        f.findChild<QPushButton*>(QStringLiteral("Image1_1"))->click();
        const QString tecleado = QString::fromUtf8(k.tecleado);
        auto* cantidad = f.findChild<QLineEdit*>(QStringLiteral("Text1"));
        ASSERT_NE(cantidad, nullptr);
        // Accepted counts go in through the keypad. The refused ones are set as text, since the
        // filter on typed keys would never let a sign or letters in.
        if (k.registra) {
            auto* pad = f.findChild<xcKeypad*>(QStringLiteral("Teclado"));
            for (QChar c : tecleado) emit pad->KeyClick(c.digitValue());
        } else {
            cantidad->setText(tecleado);
        }
        // Answers the confirmation or, when the count is refused, the message that says so:
        // whichever box comes first takes it.
        if (!k.final) Responder(RespuestaMensaje::Aceptar);
        f.findChild<QPushButton*>(k.final ? QStringLiteral("cmdRegistroFinal") : QStringLiteral("cmdRegistrar"))->click();
        ASSERT_FALSE(r().registros.empty());
        EXPECT_TRUE(r().registros[0].texto.startsWith(QString::fromUtf8(k.primerMensaje))) << r().registros[0].texto.toStdString();
        EXPECT_EQ(Filas() > previas, k.registra);
        // Only a final record that was stored ends the program. A refused one must not, as nothing
        // was handed over.
        EXPECT_EQ(salidas, k.registra && k.final ? 1 : 0);
        if (!k.registra) {
            // Refused: the count stays open with what was typed, named as its refusal names it.
            EXPECT_TRUE(cantidad->isVisibleTo(&f));
            EXPECT_EQ(cantidad->text(), tecleado);
            // The box carries its own name in the "campo" property, and the refusal starts with
            // that same name before the colon. Changing one without the other would leave the
            // cashier with a message about a box the screen does not name.
            EXPECT_TRUE(r().registros[0].texto.startsWith(cantidad->property("campo").toString() + u':'));
        }
    }
}

} // namespace
