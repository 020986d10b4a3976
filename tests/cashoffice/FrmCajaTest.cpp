// The cash office screen: the closing buttons, the attendance confirmation and its pictures.
#include "PruebaCaja.h"
#include "fixtures/NombreTamano.h"
#include "session/PantallaEstacion.h"
#include "session/RevisionTactil.h"

#include "cashoffice/CierreDia.h"
#include "orders/DAO_Comandas.h"
#include "cashoffice/pantallas/AsistenciaCaja.h"
#include "fixtures/MotorRespuestaPerdida.h"
#include "base/clsConnAdmin.h"
#include "base/InteraccionUsuario.h"
#include "cashoffice/pantallas/FrmCaja.h"
#include "history/pantallas/FrmVentas.h"
#include "session/DerechosPantalla.h"

#include <QApplication>
#include <functional>
#include <map>
#include <optional>
#include <QScreen>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <stdexcept>
#include <algorithm>
#include <gmock/gmock.h>

namespace {

struct Llamadas {
    int cierres = 0, salidas = 0;
    bool parcial = false;
    Moneda saldoCuadre{-1};
    QList<int> progreso;
};


// Replaces the two things the screen must not really do in a test, closing the day and ending the
// program, with functions that record the call in llamadas_. Answers to the screen's questions are
// queued with Si and No before the action that asks.
class FrmCajaTest : public PruebaCaja {
protected:
    void SetUp() override {
        PruebaCaja::SetUp();
        FrmCaja::InstalarSalida([this] { ++llamadas_.salidas; });
    }
    void TearDown() override {
        // The installed functions belong to the class FrmCaja and not to one screen, and they hold
        // a pointer to this fixture. They are cleared here so that none is left pointing at a
        // fixture already destroyed.
        FrmCaja::InstalarCierre({});
        FrmCaja::InstalarSalida({});
        PruebaCaja::TearDown();
    }
    // A closing that reports its progress and answers as told.
    void CierreQue(bool ok, const QString& error = {}, Moneda diferencia = {}) {
        // The result values are captured by copy, because the function runs long after CierreQue
        // has returned. The screen's balance and closing kind are noted before any progress is
        // reported.
        FrmCaja::InstalarCierre([this, ok, error, diferencia](bool parcial, Moneda saldoCuadre, std::function<void(int)> progreso) {
            ++llamadas_.cierres;
            llamadas_.parcial = parcial;
            llamadas_.saldoCuadre = saldoCuadre;
            for (int n : {5, 45, 100}) {
                // The value is noted after the screen's own progress function has returned, so the
                // list holds the steps the screen got through.
                progreso(n);
                llamadas_.progreso << n;
            }
            ResultadoCierre r;
            r.ok = ok;
            r.error = error;
            r.diferenciaComprobante = diferencia;
            return r;
        });
    }
    bool Visible(FrmCaja& f, const char* n) { return f.findChild<QWidget*>(QString::fromLatin1(n))->isVisibleTo(&f); }
    // Queues a "yes" for the next question. The answers are used in the order they were pushed.
    void Si() { respondedor().respuestas.push_back(static_cast<int>(RespuestaMensaje::Si)); }
    void No() { respondedor().respuestas.push_back(static_cast<int>(RespuestaMensaje::No)); }
    // Adds an attendance row for the working day: entry and exit as text, the number of logins and
    // the place. The defaults describe an ordinary person with no note yet.
    void Programa(const QString& nombre, const QString& entrada, const QString& salida, int accesos, const QString& lugar = QStringLiteral("Casa"),
                  const QString& detalle = {}) {
        db().Ejecutar(QStringLiteral("INSERT INTO Program (Fecha, Nombre, Entrada, Salida, Accesos, Lugar, Detalle, Dia) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                      Estado().FechaSistema, nombre, entrada, salida, accesos, lugar, detalle, QStringLiteral("Abierto"));
    }
    // Reads the stored note of one person on the working day; it expects a single row for the
    // name.
    QString Detalle(const QString& nombre) {
        auto rs = db().Query(QStringLiteral("SELECT Detalle FROM Program WHERE Fecha = ? AND Nombre = ?"), Estado().FechaSistema, nombre);
        return rs.Texto(QStringLiteral("Detalle"));
    }
    Llamadas llamadas_;
};

// The same button is pressed twice on one screen, first answered "No" and then "Si", which also
// shows that a refused closing leaves the screen able to close later.
TEST_F(FrmCajaTest, ThePartialClosingAsksAboutAPartialClosingAndNoStopsEverything) {
    CajeroCon({"Cierre"});
    Estado().CierreParcial = true;
    CierreQue(true);
    FrmCaja f;
    No();
    // The handler is called directly and the screen is never shown, which is why visibility is
    // asked relative to the screen.
    f.cmdCierreParcial_Click();
    ASSERT_EQ(respondedor().registros.size(), 1u);
    EXPECT_TRUE(respondedor().registros[0].texto.startsWith(QStringLiteral("¿Esta seguro de Hacer Cierre Parcial?\r\n05/03/2024")));
    EXPECT_EQ(respondedor().registros[0].titulo, "Confirmacion Cierre Diario");
    EXPECT_EQ(llamadas_.cierres, 0);
    EXPECT_FALSE(f.CierreEnCurso);
    // The figures are where they were after "No".
    EXPECT_TRUE(Visible(f, "Label5"));
    EXPECT_TRUE(Visible(f, "cmdCierreParcial"));

    Si();
    f.cmdCierreParcial_Click();
    // Index 1 is the second question, since the record of the first one was not cleared.
    EXPECT_TRUE(respondedor().registros[1].texto.contains(QStringLiteral("Cierre Parcial")));
    EXPECT_EQ(llamadas_.cierres, 1);
    EXPECT_TRUE(llamadas_.parcial);
    EXPECT_EQ(llamadas_.progreso, (QList<int>{5, 45, 100}));
    EXPECT_EQ(f.findChild<QLabel*>("Label13")->text(), "Hasta Mañana y Muchas Gracias!");
    EXPECT_TRUE(Visible(f, "Label13"));
    // The exit is requested once, for the accepted closing, and not for the refused one.
    EXPECT_EQ(llamadas_.salidas, 1);
}

// Answers as the script does, and notes what the screen showed when each message came up.
class RespondedorQueMira : public RespondedorGuion {
public:
    // Optional: when it is empty the class behaves like its base.
    std::function<void()> alMostrar;
    RespuestaMensaje mensaje(const QString& texto, const QString& titulo, IconoMensaje icono, BotonesMensaje b) override {
        // Runs before the base class gives the answer, so the observer sees the screen as it
        // stands while the question is still open.
        if (alMostrar) alMostrar();
        return RespondedorGuion::mensaje(texto, titulo, icono, b);
    }
};

// The cashier decides on a closing with the day's figures in sight: they stay on the screen
// behind either question, and only a closing that goes ahead hides them.
TEST_F(FrmCajaTest, TheFiguresStayInSightBehindBothClosingQuestions) {
    CajeroCon({"Cierre", "Consultar Saldo Caja"});
    Estado().CierreParcial = true;
    CierreQue(true);
    for (const bool parcial : {true, false}) {
        SCOPED_TRACE(parcial ? "partial" : "final");
        // Each pass installs its own responder, so the messages and answers of this test are read
        // from mira and not from respondedor().
        auto mira = std::make_shared<RespondedorQueMira>();
        InstalarInteraccion(mira);
        FrmCaja f;
        // Fills in the figures by calling the refresh directly, since this screen is not shown or
        // activated.
        f.Lblfact_MouseMove();
        QStringList vistos;
        // The names are collected in a fixed order at every message. An exact match of the list
        // therefore proves that the four widgets were visible and that just one message came up,
        // as a second one would add them again.
        mira->alMostrar = [&] {
            for (const char* n : {"Label5", "CmdSaldoI", "Label8", "CmdSaldo"})
                if (Visible(f, n)) vistos << QString::fromLatin1(n);
        };
        mira->respuestas.push_back(static_cast<int>(RespuestaMensaje::No));
        parcial ? f.cmdCierreParcial_Click() : f.CmdCierre_Click();
        ASSERT_EQ(mira->registros.size(), 1u);
        EXPECT_EQ(vistos, (QStringList{"Label5", "CmdSaldoI", "Label8", "CmdSaldo"}));
        EXPECT_TRUE(Visible(f, "CmdSaldo"));
        EXPECT_EQ(llamadas_.cierres, 0);
    }
}

// A stored closing whose ledger voucher needed a difference line says so, and where the
// missing account is set, before the program ends; a balanced one says nothing.
TEST_F(FrmCajaTest, AClosingWhoseVoucherNeededADifferenceTellsWhereToSetTheAccount) {
    CajeroCon({"Cierre"});
    // The balanced case runs first: the text must be absent for 0 and present for 12000.
    for (const int diferencia : {0, 12000}) {
        SCOPED_TRACE(diferencia);
        // Messages and exits are cleared on each pass, otherwise a text from the earlier pass
        // could count for this one.
        respondedor().registros.clear();
        llamadas_.salidas = 0;
        CierreQue(true, {}, Moneda(diferencia));
        FrmCaja f;
        Si();
        f.CmdCierre_Click();
        EXPECT_EQ(llamadas_.salidas, 1);
        const QStringList textos = respondedor().Textos();
        // The amount, both codes and the name of the setting have to stand in the same message, so
        // the cashier finds everything in one place.
        const bool dicho = std::any_of(textos.begin(), textos.end(), [](const QString& t) {
            return t.contains(QStringLiteral("$ 12.000")) && t.contains(QStringLiteral("236601001")) && t.contains(QStringLiteral("XX0101")) &&
                   t.contains(QStringLiteral("\"Cuentas del Comprobante Automatico\""));
        });
        EXPECT_EQ(dicho, diferencia != 0) << textos.join(QStringLiteral(" / ")).toStdString();
    }
}

// Both closings end the program: before it ends, the cashier has read (and answered) what was
// closed and what comes next; a screen that just goes black reads as a crash.
TEST_F(FrmCajaTest, BothClosingsSayWhatWasClosedAndWhatComesNextBeforeTheProgramEnds) {
    CajeroCon({"Cierre"});
    Estado().CierreParcial = true;
    // Both kinds name the date and the new balance. They differ in what follows: a partial closing
    // announces a new shift, a final one the next working date, 06/03/2024.
    const struct {
        bool parcial;
        QStringList dice;
    } casos[] = {
        {true, {"Cierre parcial terminado", "05/03/2024", "$ 270.600", "El programa se cerrará", "nuevo turno"}},
        {false, {"Cierre final terminado", "05/03/2024", "$ 270.600", "El programa se cerrará", "06/03/2024"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.parcial);
        respondedor().registros.clear();
        // The result is fixed, with a new balance of 270600 to be written as "$ 270.600" and the
        // next working date. Both kinds of closing get the same result, so the difference in
        // wording comes from the screen.
        FrmCaja::InstalarCierre([](bool, Moneda, std::function<void(int)>) {
            ResultadoCierre r;
            r.ok = true;
            r.nuevoSaldo = Moneda(270600);
            r.fechaTrabajo = QDate(2024, 3, 6);
            return r;
        });
        // What the cashier had been told when the program ended.
        QStringList dichoAlSalir;
        // The messages are copied at the moment the exit is requested, so a text shown after it
        // would not count. The function refers to a variable of this pass and is replaced on the
        // next one or cleared in TearDown.
        FrmCaja::InstalarSalida([&] { dichoAlSalir = respondedor().Textos(); });
        FrmCaja f;
        Si();
        if (c.parcial) f.cmdCierreParcial_Click();
        else f.CmdCierre_Click();
        // Stops here when nothing was said, because last() on an empty list is not allowed.
        ASSERT_FALSE(dichoAlSalir.isEmpty()) << "the program ended without a word";
        const QString ultimo = dichoAlSalir.last();
        for (const QString& parte : c.dice) EXPECT_TRUE(ultimo.contains(parte)) << ultimo.toStdString() << " / " << parte.toStdString();
        // The last record must be a message box, which waits for an answer, and not some other
        // kind of notice.
        EXPECT_EQ(respondedor().registros.back().tipo, "mensaje");
    }
}

TEST_F(FrmCajaTest, AFailedClosingLeavesTheDayOpenAndTheScreenUsable) {
    CajeroCon({"Cierre", "Consultar Saldo Caja"});
    // The closing reports a failure with its own text, which the screen has to pass on unchanged
    // as its last message.
    CierreQue(false, QStringLiteral("La fecha de trabajo cambió en otra estación; el día sigue abierto."));
    FrmCaja f;
    f.show();
    QApplication::processEvents();
    Si();
    f.CmdCierre_Click();
    EXPECT_EQ(llamadas_.cierres, 1);
    EXPECT_FALSE(llamadas_.parcial);
    EXPECT_EQ(respondedor().Textos().last(), "La fecha de trabajo cambió en otra estación; el día sigue abierto.");
    // No exit after a failure: the day is still open, so the program goes on and CierreEnCurso
    // falls back to false.
    EXPECT_EQ(llamadas_.salidas, 0);
    EXPECT_FALSE(f.CierreEnCurso);
    EXPECT_FALSE(Visible(f, "Picture1"));
    for (const char* n : {"Command1", "Label5", "Label3"}) EXPECT_TRUE(Visible(f, n)) << n;
    // A closing that throws is reported by the action's boundary, and the screen still works.
    FrmCaja::InstalarCierre([](bool, Moneda, std::function<void(int)>) -> ResultadoCierre { throw std::runtime_error("disco lleno"); });
    Si();
    // Pressed through the button and not by calling the handler, so the exception travels the same
    // way as in use.
    f.findChild<QPushButton*>("CmdCierre")->click();
    EXPECT_EQ(llamadas_.salidas, 0);
    EXPECT_TRUE(Visible(f, "Label5"));
    EXPECT_FALSE(Visible(f, "Picture1"));
}

// A row another program left with a figure no amount holds is named, account and line, where
// the figures and the closing would fail; declined, the closing stays hidden saying why;
// accepted, the row goes with an audit row and the day's sound lines stay.
TEST_F(FrmCajaTest, ARowWithAFigureNoAmountHoldsIsNamedAndMayGoSoTheDayCanClose) {
    // The broken figure is tried in three columns and with both signs. 9e15 is the less obvious
    // one: a double holds it easily, but at ten thousand units a peso it makes 9e19, more than the
    // 9.2e18 a signed 64-bit integer can count.
    for (const char* figura : {"VALOR = 1e300", "VALOR = 9e15", "CANTIDAD = -1e300", "IMPVR = -1e300"}) {
        SCOPED_TRACE(figura);
        CajeroCon({"Cierre", "Consultar Saldo Caja"});
        CierreQue(true);
        // Each pass starts from a day that has only its control row and no audit rows, so the
        // counts below belong to this pass.
        db().Ejecutar("DELETE FROM Comandas WHERE NOMBREPRODUCTO <> ?", DAO_Comandas::RegistroControl());
        db().Ejecutar("DELETE FROM CORRECCIONES");
        // Adds a sound pending line of 15000 to account 7 and returns its new number, which
        // RETURNING hands back from the insert itself.
        const auto linea7 = [&] {
            return db()
                .Query(
                    "INSERT INTO Comandas (IDMESA, CODIGOAB, NOMBREPRODUCTO, CANTIDAD, VALOR, BIMP, IMPVR, ESTADO, CONCEPTO, FECHA, "
                    "IMPRM) VALUES ('7', '101', 'Hamburguesa', -1, 15000, 15000, 0, 'Pendiente', 'Ventas', ?, ' ') RETURNING IDCOMANDA",
                    Estado().FechaSistema)
                .Entero("IDCOMANDA");
        };
        // Two equal lines on the same account: the first stays sound and the second is broken
        // below. Afterwards just the broken one may be gone.
        linea7();
        const qint64 id = linea7();
        // The column and its figure are pasted into the statement from the constants above, while
        // the line number is bound as a parameter.
        db().Ejecutar(QString("UPDATE Comandas SET %1 WHERE IDCOMANDA = ?").arg(figura), id);
        const QString linea = QString("cuenta 7, línea %1 (Hamburguesa)").arg(id);
        respondedor().registros.clear();
        // Queued before the screen exists, because the offer to remove the row comes up while it
        // opens.
        No();
        {
            // This screen lives in its own block so that it is destroyed before the second one
            // opens and makes the offer anew.
            FrmCaja f;
            f.show();
            QApplication::processEvents();
            ASSERT_FALSE(respondedor().Textos().isEmpty());
            EXPECT_TRUE(respondedor().Textos().first().contains(linea)) << respondedor().Textos().first().toStdString();
            EXPECT_FALSE(Visible(f, "CmdCierre"));
            EXPECT_TRUE(f.findChild<QLabel*>("lblMotivoCierre")->text().contains(QString("línea %1").arg(id)));
            // Offered once per opening: coming back to the screen does not ask again.
            const auto preguntas = respondedor().registros.size();
            f.Form_Activate();
            EXPECT_EQ(respondedor().registros.size(), preguntas);
        }
        // Declining leaves the row stored as it was.
        EXPECT_EQ(Contar(db(), "Comandas WHERE IDCOMANDA = ?", {id}), 1);
        Si();
        FrmCaja f;
        f.show();
        QApplication::processEvents();
        EXPECT_EQ(Contar(db(), "Comandas WHERE IDCOMANDA = ?", {id}), 0);
        EXPECT_EQ(Contar(db(), "Comandas WHERE IDMESA = '7' AND ESTADO = 'Pendiente'"), 1);
        // The audit text is matched by its beginning, account and line included, and whatever
        // follows is left open.
        EXPECT_EQ(Contar(db(), "CORRECCIONES WHERE CONCEPTO LIKE ?", {"Fila ilegible retirada (" + linea + "%"}), 1);
        // The figures are computed again: what holds the closing back now is the sound line's
        // open account, and only its value.
        EXPECT_THAT(f.findChild<QLabel*>("lblMotivoCierre")->text().toStdString(),
                    ::testing::HasSubstr("hay cuentas abiertas por facturar (15.000)"));
    }
}

TEST_F(FrmCajaTest, TheFinalClosingWaitsForTheAttendanceOfAUserWithTheEntity) {
    CajeroCon({"Cierre"}, {"Asistencia"});
    CierreQue(true);
    // Ana worked from 08:00 to 16:30 with two logins, which makes "Si" the suggested answer, so
    // the list can be confirmed without typing a note.
    Programa(QStringLiteral("Ana"), QStringLiteral("08:00:00"), QStringLiteral("16:30:00"), 2);
    FrmCaja f;
    f.show();
    QApplication::processEvents();
    QEvent primera(QEvent::WindowActivate);
    QApplication::sendEvent(&f, &primera);
    // No answer is queued: this press must end in the notice and the attendance list, before any
    // closing question.
    f.CmdCierre_Click();
    EXPECT_EQ(respondedor().Textos(), QStringList{"Antes de hacer Cierre debe \r\nConfirmar asistencia del personal"});
    EXPECT_EQ(llamadas_.cierres, 0);
    auto* grid = f.findChild<QTableWidget*>("MSHFlexGrid1");
    EXPECT_TRUE(grid->isVisibleTo(&f));
    // One row for the one person of the day, already filled in with the suggested answer.
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 0)->text(), "Si");
    f.findChild<QPushButton*>("Command2")->click();
    EXPECT_EQ(f.AsistenciaConfirmada, "Si");
    // The message box of the question closing over the screen is no return to it.
    QEvent activa(QEvent::WindowActivate);
    QApplication::sendEvent(&f, &activa);
    EXPECT_EQ(f.AsistenciaConfirmada, "Si");
    // With the attendance confirmed, the same button now leads to the closing question, and "Si"
    // carries it out.
    Si();
    f.CmdCierre_Click();
    EXPECT_EQ(llamadas_.cierres, 1);

    // A user without the entity closes without confirming.
    CajeroCon({"Cierre"});
    // A second screen for the changed user. The count going from 1 to 2 shows that the closing
    // went through at the first press.
    FrmCaja g;
    Si();
    g.CmdCierre_Click();
    EXPECT_EQ(llamadas_.cierres, 2);
}

// The attendance confirmed once holds when "Caja" is opened again: the final closing does not ask for it twice.
TEST_F(FrmCajaTest, TheAttendanceConfirmedIsRememberedWhenTheScreenOpensAgain) {
    CajeroCon({"Cierre"}, {"Asistencia"});
    CierreQue(true);
    Programa(QStringLiteral("Ana"), QStringLiteral("08:00:00"), QStringLiteral("16:30:00"), 2);
    {
        // The first screen confirms the attendance and is destroyed at the end of the block, so
        // the second one cannot take the answer from it.
        FrmCaja f;
        f.show();
        QApplication::processEvents();
        // This press opens the attendance list instead of closing; Command2 then confirms it.
        f.CmdCierre_Click();
        ASSERT_TRUE(f.findChild<QTableWidget*>("MSHFlexGrid1")->isVisibleTo(&f));
        f.findChild<QPushButton*>("Command2")->click();
        ASSERT_EQ(f.AsistenciaConfirmada, "Si");
    }
    // Cleared so that the check for the notice further down sees just the messages of the second
    // screen.
    respondedor().registros.clear();
    FrmCaja g;
    g.show();
    QApplication::processEvents();
    QEvent activa(QEvent::WindowActivate);
    QApplication::sendEvent(&g, &activa);
    // A new screen has the confirmation after being shown and activated, without anyone pressing
    // Command2 on it.
    EXPECT_EQ(g.AsistenciaConfirmada, "Si");
    Si();
    g.CmdCierre_Click();
    EXPECT_FALSE(respondedor().Textos().contains("Antes de hacer Cierre debe \r\nConfirmar asistencia del personal"));
    EXPECT_EQ(llamadas_.cierres, 1);
}

TEST_F(FrmCajaTest, MessageWindowsAreNoOtherScreen) {
    QMessageBox caja;
    QWidget pantalla;
    EXPECT_TRUE(FrmCaja::EsVentanaDeMensaje(&caja));
    EXPECT_FALSE(FrmCaja::EsVentanaDeMensaje(&pantalla));
    FrmCaja f;
    // Only the member is set; no attendance was confirmed through the list. The activation puts it
    // back to "No", so the value cannot be relied on unless a confirmation stands behind it.
    f.AsistenciaConfirmada = QStringLiteral("Si");
    f.Form_Activate();
    EXPECT_EQ(f.AsistenciaConfirmada, "No");
    EXPECT_EQ(f.AnchoProgreso, 7095);
}

// The expected answers fit a minimum of eight hours between entry and exit, together with more
// than one login and a real place. From 08 to 16 is 8, a "Si"; an exit at 15:59:59 gives 7, a
// "No". After midnight the exit hour counts on, so 01:15 is hour 25: from 17 it makes 8, from 18
// only 7.
TEST(AsistenciaCaja, SuggestedAnswers) {
    struct Caso {
        const char* entrada;
        const char* salida;
        // The place and the logins may be missing altogether, and either gap leads to "No".
        std::optional<QString> lugar;
        std::optional<long long> accesos;
        const char* respuesta;
    };
    const Caso casos[] = {
        {"08:00:00", "16:30:00", QStringLiteral("Casa"), 2, "Si"},
        {"08:00:00", "15:59:59", QStringLiteral("Casa"), 2, "No"},
        {"17:00:00", "01:15:00", QStringLiteral("Casa"), 3, "Si"},  // exit hour 25
        {"18:00:00", "01:15:00", QStringLiteral("Casa"), 3, "No"},
        {"08:00:00", "16:30:00", QStringLiteral("Casa"), 1, "No"},  // a single login
        {"08:00:00", "16:30:00", QStringLiteral("XX"), 2, "No"},    // placeholder row
        {"08:00:00", "16:30:00", std::nullopt, 2, "No"},
        {"08:00:00", "16:30:00", QStringLiteral("Casa"), std::nullopt, "No"},
        {"8:00:00", "16:00:00", QStringLiteral("Casa"), 2, "Si"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.entrada) + " " + c.salida);
        EXPECT_EQ(SugerirAsistencia(QString::fromLatin1(c.entrada), QString::fromLatin1(c.salida), c.lugar, c.accesos), c.respuesta);
    }
    // One of the three is left to confirm: Ana, whose "ok" does not justify a "No". "Enfermo" does
    // justify it for Luis, and a "Si" needs no note.
    EXPECT_EQ(ContarSinConfirmar({{"No", "Ana", "ok"}, {"No", "Luis", "Enfermo"}, {"Si", "Eva", ""}}), 1);
}

TEST_F(FrmCajaTest, EveryConfirmationMarksANoteOnceAndTheNextDateGetsARow) {
    CajeroCon({"Cierre"}, {"Asistencia"});
    // Two hours of work give a suggested "No", so this row needs a note.
    Programa(QStringLiteral("Ana"), QStringLiteral("08:00:00"), QStringLiteral("10:00:00"), 2, QStringLiteral("Casa"));
    // A row of the same table that is no person's attendance. It is loaded with the others, but
    // its stored text has to survive a confirmation even when the loaded note was changed.
    Programa(QStringLiteral("Meta Asignada"), {}, {}, 0, QStringLiteral("Casa"), QStringLiteral("meta"));
    AsistenciaCaja a(db());
    auto filas = a.Cargar(Estado().FechaSistema);
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas[0].respuesta, "No");
    filas[0].nota = QStringLiteral("Cita medica");
    filas[1].nota = QStringLiteral("meta del dia");
    // Confirms with a time passed in, so the result does not depend on the clock. The 0 means
    // nobody is left without a justification.
    EXPECT_EQ(a.Confirmar(filas, Estado().FechaSistema, QStringLiteral("Cajero Uno"), QTime(22, 0)), 0);
    // The "x" in front is the mark of a confirmed note.
    EXPECT_EQ(Detalle(QStringLiteral("Ana")), "xCita medica");
    EXPECT_EQ(Detalle(QStringLiteral("Meta Asignada")), "meta");  // never written
    // Read back and confirmed again: still one mark.
    filas = a.Cargar(Estado().FechaSistema);
    EXPECT_EQ(filas[0].respuesta, "No");
    // The loaded rows are passed on unchanged, five minutes later. A mark put on without looking
    // would give "xxCita medica".
    a.Confirmar(filas, Estado().FechaSistema, QStringLiteral("Cajero Uno"), QTime(22, 5));
    EXPECT_EQ(Detalle(QStringLiteral("Ana")), "xCita medica");
    // Two confirmations were made, yet the next date has a single row, so the second one does not
    // add another.
    EXPECT_EQ(Contar(db(), QStringLiteral("Program WHERE Fecha = ? AND Lugar = ? AND Dia = ?"),
                     {Estado().FechaSistema.addDays(1), QStringLiteral("XX"), QStringLiteral("Abierto")}),
              1);
    // The confirming user's own note carries the time, and stays within 30 characters.
    EXPECT_EQ(NotaConfirmada(QStringLiteral("ok"), true, QTime(22, 5)), "xok  Confirmo a las 22:05:00");
    // Confirming a note that already carries a time replaces that time and adds neither a second
    // mark nor a second text.
    EXPECT_EQ(NotaConfirmada(NotaConfirmada(QStringLiteral("ok"), true, QTime(22, 5)), true, QTime(23, 0)),
              "xok  Confirmo a las 23:00:00");
}

// "Estado de Ventas" opens today's list over the cash office, even when the cash office is itself
// modal; the cash office is disabled while the list is shown and usable again once it closes,
// also after the list failed to read the day.
class ListaEstadoVentas : public FrmCajaTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ListaEstadoVentas, DisablesTheScreenUntilItCloses) {
    // The parameter decides whether the list can read its data, so both endings go through the
    // same steps.
    const bool falla = GetParam();
    CajeroCon({"Consultar Saldo Caja"});
    db().Ejecutar(QStringLiteral("INSERT INTO PRODUCTOS (CodigoAB, NombreProducto) VALUES (?, ?)"), QStringLiteral("10100001"),
                  QStringLiteral("Bandeja"));
    Fila(db(), QStringLiteral("Comandas"), {QStringLiteral("Ventas"), QStringLiteral("Bandeja"), 25000, QStringLiteral("Cancelado")});
    // Paid, so that the figures shown on the way back balance.
    Fila(db(), QStringLiteral("Comandas"),
         {QStringLiteral("Caja Recibido"), QStringLiteral("Valor recibido ventas"), -25000, QStringLiteral("Cancelado"), QStringLiteral("Efectivo")});
    // Renaming the products table makes the list's own query fail while the cash office can still
    // open.
    if (falla) db().Ejecutar(QStringLiteral("ALTER TABLE PRODUCTOS RENAME TO PRODUCTOS_APARTE"));
    FrmCaja f;
    // The hard case for the window order: a modal window opening another one, which must end up
    // above it and take the input.
    f.setWindowModality(Qt::ApplicationModal);
    f.show();
    QApplication::processEvents();
    // Drops whatever the opening said, so that the messages checked at the end come from the list.
    respondedor().registros.clear();
    bool encima = false, deshabilitada = false;
    QStringList total;
    // Queued before the click, which blocks until the list closes. All observations are therefore
    // made inside the list's event loop and kept in variables for the checks after it.
    QTimer::singleShot(0, [&] {
        auto* lista = qobject_cast<FrmVentas*>(QApplication::activeModalWidget());
        if (!lista) {
            // If the list is not the active modal window, it is looked up by name and closed,
            // because otherwise the click would not return. encima stays false, and the test fails
            // instead of hanging.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("FrmVentas") && w->isVisible()) w->close();
            return;
        }
        encima = lista->windowTitle() == QLatin1String("Estado de Ventas");
        // The list is activated by hand before its lines are read.
        QEvent activa(QEvent::WindowActivate);
        QApplication::sendEvent(lista, &activa);
        deshabilitada = !f.isEnabled();
        // The last line shown is the total. It stays empty when the list has no lines, so back()
        // is not called on an empty container.
        if (!lista->LineasMostradas().empty()) total = lista->LineasMostradas().back();
        lista->findChild<QPushButton*>(QStringLiteral("ButtonSalir"))->click();
    });
    f.findChild<QPushButton*>(QStringLiteral("CmdEstadoVentas"))->click();
    EXPECT_TRUE(encima) << "the list is the window on top";
    EXPECT_TRUE(deshabilitada);
    // By now the click has returned and the list is closed, whether it could read the day or not.
    EXPECT_TRUE(f.isEnabled());
    if (falla) {
        EXPECT_FALSE(respondedor().registros.empty()) << "the failure is reported";
    } else {
        EXPECT_EQ(total, (QStringList{"1", "Total Ventas Hoy  ", "25.000"}));
        EXPECT_TRUE(respondedor().registros.empty());
    }
    // Looks through all top-level windows, hidden ones included, so a list that was closed but not
    // destroyed would be found too.
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_NE(w->objectName(), QLatin1String("FrmVentas")) << "the list is gone";
    if (falla) db().Ejecutar(QStringLiteral("ALTER TABLE PRODUCTOS_APARTE RENAME TO PRODUCTOS"));
}

// Runs the test twice, with a list that works and with one that fails.
INSTANTIATE_TEST_SUITE_P(Caja, ListaEstadoVentas, ::testing::Bool());

TEST_F(FrmCajaTest, TheSalesStateListNeedsTheRightAtThePress) {
    CajeroCon({"Consultar Saldo Caja"});
    FrmCaja f;
    // The right is taken away after the screen was built with it. What counts is the right at the
    // moment of the press, so the button answers with the refusal text and opens nothing.
    CajeroCon({});
    f.findChild<QPushButton*>(QStringLiteral("CmdEstadoVentas"))->click();
    EXPECT_EQ(respondedor().Textos(), QStringList{DerechosPantalla::TextoSinDerecho()});
    EXPECT_TRUE(f.isEnabled());
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_NE(w->objectName(), QLatin1String("FrmVentas"));
}

// On a station's screen of each size: the cash office stays whole wherever its panels take it.
class CapturaCaja : public FrmCajaTest, public ::testing::WithParamInterface<QSize> {
protected:
    void SetUp() override {
        FrmCajaTest::SetUp();
        // A fatal failure in the base SetUp returns from that function only, so it has to be asked
        // for here before going on.
        if (HasFatalFailure()) return;
        // Sets up a station screen of the size under test before the test creates its window.
        pantalla_.emplace(GetParam());
        ASSERT_TRUE(pantalla_->Error().isEmpty()) << pantalla_->Error().toStdString();
    }
    void TearDown() override {
        // Taken down before the base fixture, in the reverse order of SetUp.
        pantalla_.reset();
        FrmCajaTest::TearDown();
    }
    // Everything of the window lies on the screen.
    static void EnPantalla(const QWidget& f) {
        const QRect area = f.screen()->availableGeometry();
        // frameGeometry includes the title bar and borders, so a window whose contents fit but
        // whose frame sticks out is caught as well.
        EXPECT_TRUE(area.contains(f.frameGeometry())) << "window " << f.frameGeometry().x() << "," << f.frameGeometry().y() << " "
                                                      << f.frameGeometry().width() << "x" << f.frameGeometry().height();
    }

private:
    // Optional because its size is the test parameter and it may be created only once the base
    // fixture is ready; it can also be destroyed at a chosen moment.
    std::optional<PantallaEstacion> pantalla_;
};

TEST_P(CapturaCaja, FiguresAndStatement) {
    CajeroCon({"Consultar Saldo Caja", "Consultar Valor Propinas", "Consultar Ventas", "Cierre"});
    Estado().CierreParcial = true;
    // A sale of 25000 for two persons on invoice 100, with the matching payment below. The day
    // balances, so no warning box gets in the way of the picture.
    Fila(db(), QStringLiteral("Comandas"),
         {QStringLiteral("Ventas"), QStringLiteral("Bandeja"), 25000, QStringLiteral("Cancelado"), QStringLiteral("Efectivo"), {}, QStringLiteral("2"),
          QStringLiteral("100")});
    Fila(db(), QStringLiteral("Comandas"),
         {QStringLiteral("Caja Recibido"), QStringLiteral("Valor recibido ventas"), -25000, QStringLiteral("Cancelado"),
          QStringLiteral("Efectivo"), {}, {}, QStringLiteral("100"), QStringLiteral("Efectivo")});
    Fila(db(), QStringLiteral("ComanCyG"),
         {QStringLiteral("Compras y Gastos"), QStringLiteral("Hielo"), 3000, {}, QStringLiteral("Efectivo"), {}, {}, QStringLiteral("7")});
    FrmCaja f;
    f.resize(GetParam());
    f.show();
    QApplication::processEvents();
    QEvent e(QEvent::Enter);
    QApplication::sendEvent(f.findChild<QLabel*>(QStringLiteral("Lblfact")), &e);
    f.findChild<QPushButton*>("cmdCuadreCaja")->click();
    f.FlexCuadre_Click(3);
    QApplication::processEvents();
    EXPECT_TRUE(respondedor().Textos().isEmpty()) << respondedor().Textos().join(u'\n').toStdString();
    // resize() does not go below the minimum size the contents ask for. A width or height over the
    // parameter means that some panel needs more room than the station has.
    EXPECT_LE(f.width(), GetParam().width());
    EXPECT_LE(f.height(), GetParam().height());
    EnPantalla(f);
    // The problems are compared as one text with the empty text, so a failure prints each of them.
    EXPECT_EQ(ProblemasTactiles(&f, {f.findChild<QWidget*>("MonthView1")}).join(u'\n').toStdString(), "");
    EXPECT_TRUE(GuardarCaptura(&f, QString("caja-%1x%2.png").arg(GetParam().width()).arg(GetParam().height())));
}

// Each test of the class runs once per size, and NombreTamano gives the names of the runs.
INSTANTIATE_TEST_SUITE_P(Pantallas, CapturaCaja, ::testing::Values(QSize(1024, 768), QSize(1366, 768)), NombreTamano);

TEST_P(CapturaCaja, AttendanceBeforeTheFinalClosing) {
    CajeroCon({"Consultar Saldo Caja", "Cierre"}, {"Asistencia"});
    Programa(QStringLiteral("Ana Maria Restrepo"), QStringLiteral("08:00:00"), QStringLiteral("16:30:00"), 2);
    // Luis has two hours and a single login, so his suggested answer is "No" and his row gets the
    // warning colour. Ana's row is a "Si" and leaves him as the one to justify.
    Programa(QStringLiteral("Luis Gomez"), QStringLiteral("10:00:00"), QStringLiteral("12:00:00"), 1);
    FrmCaja f;
    f.resize(GetParam());
    f.show();
    QApplication::processEvents();
    f.CmdCierre_Click();
    QApplication::processEvents();
    auto* grid = f.findChild<QTableWidget*>("MSHFlexGrid1");
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(1, 0)->background().color(), QColor(255, 128, 128));
    // Typing goes into the current cell; Enter moves on, Delete empties it.
    grid->setCurrentCell(1, 2);
    for (const QString& t : {QStringLiteral("E"), QStringLiteral("n"), QStringLiteral("f"), QStringLiteral("é")}) {
        // The key code is 0 and the letter travels as the event's text, so the list has to take
        // its input from the text.
        QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, t);
        QApplication::sendEvent(grid, &k);
    }
    EXPECT_EQ(grid->item(1, 2)->text(), "Enf");  // accented letters are not added
    EXPECT_LE(f.width(), GetParam().width());
    EXPECT_LE(f.height(), GetParam().height());
    EnPantalla(f);
    EXPECT_EQ(ProblemasTactiles(&f, {f.findChild<QWidget*>("MonthView1")}).join(u'\n').toStdString(), "");
    EXPECT_TRUE(GuardarCaptura(&f, QString("caja-asistencia-%1x%2.png").arg(GetParam().width()).arg(GetParam().height())));
    // Still unjustified: the count is shown and the mark stays off.
    f.findChild<QPushButton*>("Command2")->click();
    // "Enf" is not enough to justify the "No" of Luis, which leaves one person to confirm.
    EXPECT_EQ(respondedor().Textos().last(), " hay sin confirmar 1");
    EXPECT_EQ(f.AsistenciaConfirmada, "No");
}

// The figures and the closing buttons come and go with the refresh and the rights: no button
// moves meanwhile, so a tap lands where the finger aimed.
TEST_F(FrmCajaTest, TheLayoutHoldsStillWhileTheFiguresRefresh) {
    Estado().CierreParcial = true;
    // Both sizes are covered in one test, each with a new screen and the full rights restored,
    // since the end of each pass takes them away.
    for (QSize tamano : {QSize(1024, 768), QSize(1366, 768)}) {
        CajeroCon({"Consultar Saldo Caja", "Consultar Valor Propinas", "Consultar Ventas", "Cierre"});
        FrmCaja f;
        f.resize(tamano);
        f.show();
        QApplication::processEvents();
        // Takes a snapshot of the place of each visible button by name. Buttons that are hidden
        // are left out, so two snapshots can differ in their entries.
        const auto lugares = [&] {
            std::map<QString, QRect> m;
            for (QPushButton* b : f.findChildren<QPushButton*>())
                if (b->isVisibleTo(&f)) m[b->objectName()] = b->geometry();
            return m;
        };
        const auto antes = lugares();
        QEvent e(QEvent::Enter);
        QApplication::sendEvent(f.findChild<QLabel*>(QStringLiteral("Lblfact")), &e);
        QApplication::processEvents();
        // Makes sure the refresh has brought the closing button up; otherwise the comparison would
        // prove little.
        ASSERT_TRUE(Visible(f, "CmdCierre"));
        const auto despues = lugares();
        // at() throws when a button seen before is missing afterwards, so this also proves that
        // the refresh hid none of them.
        for (const auto& [nombre, lugar] : antes) EXPECT_EQ(despues.at(nombre), lugar) << nombre.toStdString() << tamano.width();
        // Fewer rights on the next refresh: what stays keeps its place.
        CajeroCon({"Consultar Saldo Caja"});
        QApplication::sendEvent(f.findChild<QLabel*>(QStringLiteral("Lblfact")), &e);
        QApplication::processEvents();
        // Runs over the buttons still visible with fewer rights. Those that went away are not
        // compared, and those that stayed must not have moved into the gap.
        for (const auto& [nombre, lugar] : lugares()) EXPECT_EQ(despues.at(nombre), lugar) << nombre.toStdString() << tamano.width();
    }
}

TEST_F(FrmCajaTest, TheMessageButtonStoresTheTypedNoteOrSaysNothingWasStored) {
    // conEntidad false means that the entity is taken away between opening the box and confirming.
    struct Caso {
        const char* escrito;
        bool conEntidad;
        QString guardado;  // the stored note, "" for none
        QString aviso;
    };
    // The spaces around the first note are cut off before it is stored, and a note made of spaces
    // alone counts as empty and is not stored.
    const std::vector<Caso> casos{
        {"  Falta cambio en la caja 2 ", true, "Falta cambio en la caja 2", "Mensaje guardado"},
        {"   ", true, "", "No se guardó ningún mensaje: el texto está vacío"},
        // The entity taken away while the screen was open: refused at the press.
        {"Sin derecho", false, "", DerechosPantalla::TextoSinDerecho()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.escrito);
        db().Ejecutar(QStringLiteral("DELETE FROM msg"));
        respondedor().registros.clear();
        CajeroCon({"Consultar Saldo Caja"}, {"Caja"});
        FrmCaja f;
        auto* boton = f.findChild<QPushButton*>("Command1");
        auto* texto = f.findChild<QLineEdit*>("Text1");
        // The button has two roles: the first press opens the box and changes the caption to
        // "Confirmar", the second one stores the note.
        boton->click();
        EXPECT_TRUE(texto->isVisibleTo(&f));
        EXPECT_EQ(boton->text(), "Confirmar");
        texto->setText(QString::fromUtf8(c.escrito));
        if (!c.conEntidad) CajeroCon({"Consultar Saldo Caja"});
        boton->click();
        QStringList filas;
        // Reads the rows as "destino|mensaje|leido", so a single comparison checks how many there
        // are and what they hold.
        for (auto rs = db().Query(QStringLiteral("SELECT destino, mensaje, leido FROM msg")); !rs.Eof(); rs.MoveNext())
            filas << rs.Texto(QStringLiteral("destino")) + u'|' + rs.Texto(QStringLiteral("mensaje")) + u'|' +
                         QString::number(rs.SiNo(QStringLiteral("leido")));
        // A stored note is addressed to the cashier in session and starts out unread, hence the 0
        // at the end.
        EXPECT_EQ(filas, c.guardado.isEmpty() ? QStringList{} : QStringList{QStringLiteral("Cajero Uno|") + c.guardado + QStringLiteral("|0")});
        EXPECT_EQ(respondedor().Textos(), QStringList{c.aviso});
        // After a refusal the state of the box is not checked.
        if (!c.conEntidad) continue;
        // The box closes empty: the next press opens it for a new note.
        EXPECT_FALSE(texto->isVisibleTo(&f));
        EXPECT_TRUE(texto->text().isEmpty());
        EXPECT_EQ(boton->text(), "Mensajes");
        boton->click();
        EXPECT_TRUE(texto->isVisibleTo(&f));
        EXPECT_EQ(boton->text(), "Confirmar");
    }
}

TEST_F(FrmCajaTest, ANoteThatCannotBeStoredIsToldAndStaysInItsBox) {
    CajeroCon({"Consultar Saldo Caja"}, {"Caja"});
    FrmCaja f;
    auto* boton = f.findChild<QPushButton*>("Command1");
    auto* texto = f.findChild<QLineEdit*>("Text1");
    boton->click();
    texto->setText(QStringLiteral("Revisar datafono"));
    // The table disappears while the note is being typed, so the second press fails on the insert.
    db().Ejecutar(QStringLiteral("ALTER TABLE msg RENAME TO msg_aparte"));
    boton->click();
    EXPECT_EQ(respondedor().registros.size(), 1u);
    EXPECT_NE(respondedor().Textos().value(0), "Mensaje guardado");
    // The text, the open box and the caption "Confirmar" all stay, so the cashier can press again
    // without typing the note anew.
    EXPECT_EQ(texto->text(), "Revisar datafono");
    EXPECT_TRUE(texto->isVisibleTo(&f));
    EXPECT_EQ(boton->text(), "Confirmar");
    db().Ejecutar(QStringLiteral("ALTER TABLE msg_aparte RENAME TO msg"));
    boton->click();
    // The same press works once the table is back and stores the note a single time; the failed
    // attempt left nothing behind.
    EXPECT_EQ(Contar(db(), QStringLiteral("msg WHERE mensaje = ?"), {QStringLiteral("Revisar datafono")}), 1);
}

TEST_F(FrmCajaTest, TheTipsBoxes) {
    CajeroCon({"Consultar Saldo Caja", "Consultar Valor Propinas"});
    FrmCaja f;
    // Both buttons are pressed on a day without tips or deliveries, and each answers with one box
    // under the same title.
    f.cmdValorPropinas_Click();
    f.CmdDomicilios_Click();
    ASSERT_EQ(respondedor().registros.size(), 2u);
    EXPECT_EQ(respondedor().registros[0].texto, "No hay propinas registradas");
    for (const auto& r : respondedor().registros) EXPECT_EQ(r.titulo, "Valor de Propinas");
}

TEST_F(FrmCajaTest, APastDateCountKeepsItsCashBalanceAndStaysHiddenDuringAClosing) {
    CajeroCon({"Consultar Saldo Caja"});
    const QDate ayer = Estado().FechaSistema.addDays(-1);
    // Yesterday's opening cash is put in the history table, which is where the past-date count has
    // to find its 12000.
    db().Ejecutar(QStringLiteral("INSERT INTO Rvent (CONCEPTO, NOMBREPRODUCTO, VALOR, FECHA) VALUES (?, ?, ?, ?)"), QStringLiteral("Efectivo"),
                  QStringLiteral("Saldo Inicial"), 12000.0, ayer);
    FrmCaja f;
    f.show();
    QApplication::processEvents();
    auto* historico = f.findChild<QPushButton*>("Command6");
    f.cmdCuadreCaja_Click();
    // The button switches between the two modes and its caption names the one it leads to: "Hoy"
    // while a past date is being chosen, "Historico" again once it is.
    historico->click();
    EXPECT_EQ(historico->text(), "Hoy");
    f.MonthView1_DateClick(ayer);
    EXPECT_EQ(historico->text(), "Historico");
    EXPECT_EQ(f.FechaCuadre, ayer);
    EXPECT_EQ(f.SaldoEfectivoCuadre, Moneda(12000));
    EXPECT_TRUE(f.findChild<QWidget*>("FlexCuadre")->isVisibleTo(&f));
    // The working day's count leaves the past balance alone.
    f.cmdCuadreCaja_Click();
    // The last row names the working date, which proves that today's count has replaced
    // yesterday's on the screen.
    EXPECT_EQ(f.Cuadre().Filas().back().celdas[0], "Fin del Movimiento 05/03/2024");
    EXPECT_EQ(f.SaldoEfectivoCuadre, Moneda(12000));
    // Set by hand to stand for a closing in progress; choosing a date must then not bring the
    // count up.
    f.CierreEnCurso = true;
    f.MonthView1_DateClick(ayer);
    EXPECT_FALSE(f.findChild<QWidget*>("FlexCuadre")->isVisibleTo(&f));
}

TEST_F(FrmCajaTest, TheClosingReceivesTheCashBalanceOfThePastDateCountShown) {
    struct Caso {
        const char* que;
        bool cuadro;
        Moneda saldo;
    };
    // Without a count on the screen the closing is expected to get 0. The history row exists in
    // both cases, so its mere presence must not change the balance handed over.
    for (const Caso& c : {Caso{"a past-date count shown", true, Moneda(12000)}, Caso{"no count shown", false, Moneda()}}) {
        SCOPED_TRACE(c.que);
        CajeroCon({"Cierre", "Consultar Saldo Caja"});
        db().Ejecutar(QStringLiteral("DELETE FROM Rvent"));
        const QDate ayer = Estado().FechaSistema.addDays(-1);
        db().Ejecutar(QStringLiteral("INSERT INTO Rvent (CONCEPTO, NOMBREPRODUCTO, VALOR, FECHA) VALUES (?, ?, ?, ?)"),
                      QStringLiteral("Efectivo"), QStringLiteral("Saldo Inicial"), 12000.0, ayer);
        CierreQue(true);
        // Puts saldoCuadre back to -1 as well, so the 0 expected in the second case must really
        // come from the screen.
        llamadas_ = {};
        FrmCaja f;
        f.show();
        QApplication::processEvents();
        if (c.cuadro) {
            f.findChild<QPushButton*>("Command6")->click();
            f.MonthView1_DateClick(ayer);
        }
        Si();
        f.CmdCierre_Click();
        EXPECT_EQ(llamadas_.cierres, 1);
        EXPECT_EQ(llamadas_.saldoCuadre, c.saldo);
    }
}

// The reply to the closing's COMMIT is lost but the server kept it: the screen ends as after any
// stored closing instead of showing the raw error and reopening the day.
TEST_F(FrmCajaTest, AStoredClosingWhoseReplyWasLostEndsAsAStoredOne) {
    CajeroCon({"Cierre"});
    // This test runs the real closing, which needs the working day stored in the database and not
    // just in the session.
    FijarDiaDeTrabajo(db(), Estado().FechaSistema);
    // Wraps the engine of the test database, so the closing works on the same data but can lose a
    // reply on the way.
    auto motor = std::make_shared<MotorRespuestaPerdida>(db().motor());
    clsConnAdmin red(motor, ruta());
    // The next loss is of the kind where the server has kept the work and just the answer is
    // missing.
    motor->proxima = MotorRespuestaPerdida::Perdida::Guardada;
    FrmCaja::InstalarCierre([&](bool parcial, Moneda saldo, std::function<void(int)> progreso) {
        CierreDia cierre(red);
        cierre.SaldoCuadreHistorico = saldo;
        return cierre.Ejecutar(parcial, std::move(progreso));
    });
    FrmCaja f;
    f.show();
    QApplication::processEvents();
    Si();
    f.CmdCierre_Click();
    // Proves that the reply was really lost once; without this the test would also pass on an
    // ordinary closing.
    EXPECT_EQ(motor->perdidas, 1);
    // The question and the closing's last word: no error.
    ASSERT_EQ(respondedor().registros.size(), 2u) << respondedor().Textos().join(u'|').toStdString();
    EXPECT_TRUE(respondedor().registros[1].texto.startsWith(QStringLiteral("Cierre final terminado"))) << respondedor().registros[1].texto.toStdString();
    EXPECT_EQ(llamadas_.salidas, 1);
    EXPECT_EQ(f.findChild<QLabel*>("Label13")->text(), "Hasta Mañana y Muchas Gracias!");
}

} // namespace

namespace {

// The figures of the count's amount columns that their column cuts, with where they stand.
QStringList CifrasCortadas(QTableView* v) {
    QStringList cortadas;
    // The room a cell keeps free beside its text: the style's focus margin plus one pixel, on both
    // sides.
    const int margen = 2 * (v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1);
    QAbstractItemModel* m = v->model();
    for (int f = 0; f < m->rowCount(); ++f)
        for (int c = 1; c <= 3 && c < m->columnCount(); ++c) {
            // A first cell spanning the row covers the columns below its width, so a text there is
            // not drawn as a figure of its own.
            if (v->columnSpan(f, 0) > c) continue;  // a row read across the columns has no figure there
            const QModelIndex i = m->index(f, c);
            const QString texto = i.data(Qt::DisplayRole).toString();
            // Texts without a digit, such as the headings, are not amounts and may be cut.
            if (!texto.contains(QRegularExpression(QStringLiteral("\\d")))) continue;
            const QVariant fuente = i.data(Qt::FontRole);
            // Measured in the cell's own font when the model gives one, since a bold figure is
            // wider than the same figure in the font of the table.
            const int ancho = QFontMetrics(fuente.isValid() ? fuente.value<QFont>() : v->font()).horizontalAdvance(texto);
            // Records the row, the column, the figure and both widths, so a failing test says by
            // how many pixels a figure was cut.
            if (ancho > v->columnWidth(c) - margen)
                cortadas << QStringLiteral("[%1,%2] %3: %4 px de %5").arg(f).arg(c).arg(texto).arg(ancho).arg(v->columnWidth(c) - margen);
        }
    return cortadas;
}

// An amount column of the count is as wide as its widest figure, wherever that figure stands:
// the first row, one in between, or the very last, which is the one a sizing walk that stops a
// row short would leave cut. Bold totals (column 3) are measured in their own font.
TEST_F(FrmCajaTest, TheCountsAmountColumnsShowTheirWidestFigureWholeInWhicheverRowItStands) {
    FrmCaja f;
    f.show();
    QApplication::processEvents();
    auto* grid = f.findChild<QTableView*>("FlexCuadre");
    ASSERT_TRUE(grid);
    auto* modelo = qobject_cast<ModeloCuadre*>(grid->model());
    ASSERT_TRUE(modelo);
    // Formatted with the same function as the count, so the separators are part of the measured
    // width.
    const QString ancha = MontoCuadre(Moneda(123456789012LL));
    for (const int donde : {1, 3, 5}) {
        SCOPED_TRACE(donde);
        ResultadoCuadre r;
        r.columnas = 5;
        // Row 0 is the heading and the other five are bold totals. The widest figures go to row 1,
        // 3 or 5, that is the first, a middle and the last row with amounts.
        for (int i = 0; i < 6; ++i) {
            FilaCuadre fila;
            fila.tipo = i == 0 ? FilaCuadre::Tipo::Encabezado : FilaCuadre::Tipo::Total;
            fila.negrita = i > 0;
            fila.celdas = i == 0 ? QStringList{"Concepto", "Ingresos", "Egresos", "Total"}
                                 : QStringList{QStringLiteral("Fila %1").arg(i), "1.000", "2.000", "3.000"};
            if (i == donde) fila.celdas = QStringList{"La mas ancha", ancha, ancha, ancha};
            r.filas.push_back(fila);
        }
        modelo->Cargar(r);
        // Lets pending events run, so that any layout work still queued is done before the widths
        // are read.
        QApplication::processEvents();
        EXPECT_EQ(CifrasCortadas(grid).join(u'\n').toStdString(), "");
    }

    // The working day's statement: its last figure is the last debit or credit note, the widest.
    CajeroCon({"Consultar Saldo Caja"});
    // A debit note of 5000 and, below, a credit note of -123456789012, whose figure is as wide as
    // the one used above.
    db().Ejecutar(QStringLiteral("INSERT INTO CXPG (NOMBRE, IDPRODUCTO, VALOR, FECHA) VALUES (?, ?, ?, ?)"), QStringLiteral("Proveedor A"),
                  QStringLiteral("ND"), 5000.0, Estado().FechaSistema);
    db().Ejecutar(QStringLiteral("INSERT INTO CXPG (NOMBRE, IDPRODUCTO, VALOR, FECHA) VALUES (?, ?, ?, ?)"), QStringLiteral("Proveedor B"),
                  QStringLiteral("NC"), -123456789012.0, Estado().FechaSistema);
    f.cmdCuadreCaja_Click();
    QApplication::processEvents();
    const auto& filas = f.Cuadre().Filas();
    // The statement ends with its closing row, so the last figure stands one row above it; with
    // fewer than two rows that index would fall outside the list.
    ASSERT_GE(filas.size(), 2u);
    // Confirms that the widest figure really is the last one, written without its minus sign;
    // otherwise the width check would not be testing the last row.
    ASSERT_EQ(filas[filas.size() - 2].celdas.value(2), ancha);
    EXPECT_EQ(CifrasCortadas(grid).join(u'\n').toStdString(), "");
}

} // namespace
