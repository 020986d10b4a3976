// Collection of customer credit: the pending debts of a range, the bill behind one, and its
// settlement, which books the cash journal once and only while the debt is pending.
#include "CapturaDialogo.h"
#include "fixtures/ImpresoraCaptura.h"
#include "fixtures/Fixtures.h"
#include "fixtures/NombreTamano.h"
#include "../session/SesionPrueba.h"

#include "base/EstadoCompartido.h"
#include "controls/BtnGeneral.h"
#include "payments/pantallas/frmCreditos.h"
#include "platform/Impresoras.h"
#include "printing/Dispositivos.h"
#include "printing/imprimir.h"
#include "printing/ReportesImpresos.h"
#include "reportgrid/FlexGridReport.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Drives the credit collection screen against a test database: debts are inserted in CXPG, a date
// range is listed, one row is made current and then settled or opened. Answers to message boxes
// are queued in respondedor() before the click that raises them, and the recorded texts are
// compared afterwards. A settlement is judged from outside the screen, by the debt's ESTADO, the
// rows of ComanCyG and the captured print jobs. The order is fixed: the debt must exist before
// Consultar, and a row must be current before a payment button is pressed.
const QVariant kSi = static_cast<int>(RespuestaMensaje::Si);
const QVariant kNo = static_cast<int>(RespuestaMensaje::No);

// Every test starts with the right to close credit sales already granted, so a test about a
// missing right has to replace the session itself.
class CreditosTest : public PruebaConBase {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        auto& e = Estado();
        // Fixing the business day keeps the expected dates independent of the clock. It is also
        // the default date of Deuda and the date the screen is expected to open with.
        e.FechaSistema = QDate(2024, 3, 5);
        e.NombreEstablecimiento = QStringLiteral("La Fonda");
        SesionConDerechos({"Cerrar Ventas a Credito"}, 9, "Marta");
        captura = InstalarImpresoraCaptura();
    }
    void TearDown() override {
        // The session and the capture printer are undone before the base class tears down, the
        // reverse of SetUp.
        CerrarUsuarioSesion();
        QuitarImpresoraCaptura();
        PruebaConBase::TearDown();
    }
    // Inserts one debt and returns its key through RETURNING, so a test can follow that very row.
    // The placeholders are filled in column order (VALOR, FECHA, ESTADO, CONCEPTO), which is not
    // the order of the parameters.
    qint64 Deuda(const QString& concepto, int valor, const QDate& fecha = QDate(2024, 3, 5), const QString& estado = "Pendiente") {
        return db()
            .Query("INSERT INTO CXPG (IDEMPLEADO, NOMBRE, VALOR, FECHA, ESTADO, CONCEPTO, NOMBREPRODUCTO, CANTIDAD) "
                   "VALUES (31, 'Hotel El Prado', ?, ?, ?, ?, 'Credito', 1) RETURNING IDCOMANDA",
                   valor, fecha, estado, concepto)
            .Entero("IDCOMANDA");
    }
    static FlexGridReport* Lista(frmCreditos& s) { return s.findChild<FlexGridReport*>("fgrCreditos"); }
    static QStringList Columna(frmCreditos& s, const QString& titulo) {
        QStringList l;
        // Row 0 holds the headings, so the data starts at 1 and a list without debts gives an
        // empty result.
        for (int f = 1; f < Lista(s)->rows(); ++f) l << Lista(s)->TextMatrix(f, titulo);
        return l;
    }
    // Calls the slot directly instead of going through the button; the reversed-range test emits
    // the button's signal for that.
    static void Consultar(frmCreditos& s, const QDate& desde, const QDate& hasta) {
        s.findChild<QDateEdit*>("dtpFechaInicial")->setDate(desde);
        s.findChild<QDateEdit*>("dtpFechaFinal")->setDate(hasta);
        s.ButtonReporte_Click();
    }
    // Counts the whole journal without a filter, so a caller needs either a count taken beforehand
    // or a journal known to be empty.
    long long Caja() { return db().Query("SELECT COUNT(*) AS n FROM ComanCyG").Entero("n"); }
    QString EstadoDeuda(qint64 id) { return db().Query("SELECT ESTADO FROM CXPG WHERE IDCOMANDA = ?", id).Texto("ESTADO"); }
    std::shared_ptr<RegistroCaptura> captura;
};

TEST_F(CreditosTest, TheListHoldsThePendingDebtsOfTheRange) {
    Deuda("Consumo Factura N° 345", 45000);
    Deuda("Cortesia Factura N° 346", 12000, QDate(2024, 3, 4));
    Deuda("Consumo Factura N° 347", 9000, QDate(2024, 3, 6));             // after the range
    Deuda("Consumo Factura N° 348", 9000, QDate(2024, 3, 5), "Cancelado");  // settled
    Deuda("Abono 01 - 4711", 9000);                                         // no credit sale
    frmCreditos s;
    EXPECT_EQ(s.findChild<QDateEdit*>("dtpFechaInicial")->date(), QDate(2024, 3, 5));
    Consultar(s, QDate(2024, 3, 1), QDate(2024, 3, 5));
    // "Cortesia" is one letter longer than "Consumo", and the courtesy's number is expected with a
    // leading blank. The same blank returns as the double space in the settlement message "Factura
    // 346".
    EXPECT_EQ(Columna(s, "FACTURA N°"), (QStringList{"345", " 346"}));
    EXPECT_EQ(Columna(s, "DEUDA"), (QStringList{"45.000", "12.000"}));
    EXPECT_EQ(Columna(s, "FECHA"), (QStringList{"05/03/2024", "04/03/2024"}));
    EXPECT_EQ(Columna(s, "NOMBRE"), (QStringList{"Hotel El Prado", "Hotel El Prado"}));
}

// A range whose first date is after the last is told, at the button, never listed as no debts.
TEST_F(CreditosTest, AReversedRangeIsToldAtTheButtonNotListedEmpty) {
    // This debt lies between the two dates used below, so an empty list would hide something real.
    Deuda("Consumo Factura N° 345", 45000);
    frmCreditos s;
    s.findChild<QDateEdit*>("dtpFechaInicial")->setDate(QDate(2024, 3, 6));
    s.findChild<QDateEdit*>("dtpFechaFinal")->setDate(QDate(2024, 3, 1));
    // Drops earlier records, so the comparison below sees just the text this click raises.
    respondedor().registros.clear();
    emit s.findChild<BtnGeneral*>("ButtonReporte")->Click();
    EXPECT_EQ(respondedor().Textos(), QStringList{"La fecha inicial (06/03/2024) es posterior a la fecha final (01/03/2024): elija una fecha inicial que no pase de la final."});
}

TEST_F(CreditosTest, SettlingBooksTheCashOnceAndPrintsTheReceiptOfACashSettlementOnly) {
    // A receipt needs both cash and the setting: cash with it on prints 1, cash with it off prints
    // 0, and a card with it on prints 0.
    struct Caso { bool efectivo, recibo; const char* concepto; const char* especie; const char* mensaje; size_t impresos; };
    const std::vector<Caso> casos = {
        {true, true, "Consumo Factura N° 345", "Efectivo", "Factura 345 correctamente legalizada", 1},
        {true, false, "Consumo Factura N° 345", "Efectivo", "Factura 345 correctamente legalizada", 0},
        {false, true, "Cortesia Factura N° 346", "Tarjeta", "Factura  346 correctamente legalizada", 0},
    };
    for (const Caso& c : casos) {
        Estado().ImprimirNotificacionesCreditos = c.recibo;
        // The capture record lives for the whole test, so jobs of the previous case would be
        // counted again without this.
        captura->trabajos.clear();
        respondedor().registros.clear();
        const qint64 id = Deuda(c.concepto, 45000);
        // Journal rows of earlier cases stay in the database, hence a count before and a
        // comparison with one more. Earlier debts are settled by now and no longer listed, so row
        // 1 is the new one.
        const long long caja = Caja();
        frmCreditos s;
        Consultar(s, QDate(2024, 3, 5), QDate(2024, 3, 5));
        Lista(s)->row(1);
        // One answer for the confirming question and one for the message that reports the outcome.
        respondedor().respuestas = {kSi, static_cast<int>(RespuestaMensaje::Aceptar)};
        s.findChild<QPushButton*>(c.efectivo ? "cmdPagoEfectivo" : "cmdPagoTarjeta")->click();
        // Stops here if a message is missing, because the next line reads index 1.
        ASSERT_EQ(respondedor().Textos().size(), 2) << c.concepto;
        EXPECT_EQ(respondedor().Textos()[1], QString(c.mensaje));
        EXPECT_EQ(EstadoDeuda(id), QString("Cancelado"));
        EXPECT_EQ(db().Query("SELECT ESPECIE FROM CXPG WHERE IDCOMANDA = ?", id).Texto("ESPECIE"), QString(c.especie));
        // The till's row carries the same kind: a card collection is no cheque.
        EXPECT_EQ(db().Query("SELECT ESPECIE FROM ComanCyG ORDER BY IDCOMANDA DESC LIMIT 1").Texto("ESPECIE"), QString(c.especie));
        EXPECT_EQ(Caja(), caja + 1);
        EXPECT_EQ(captura->trabajos.size(), c.impresos) << c.concepto << c.recibo;
        // The one row left is the heading.
        EXPECT_EQ(Lista(s)->rows(), 1) << "a settled debt leaves the list";
    }
}

TEST_F(CreditosTest, SettlingTwiceFromTwoListsBooksTheCashOnce) {
    const qint64 id = Deuda("Consumo Factura N° 345", 45000);
    frmCreditos a, b;
    // Both screens load the debt while it is pending, so the second still shows it after the first
    // has settled it.
    for (frmCreditos* s : {&a, &b}) {
        Consultar(*s, QDate(2024, 3, 5), QDate(2024, 3, 5));
        Lista(*s)->row(1);
    }
    // Two answers for each click, in the order of the clicks.
    respondedor().respuestas = {kSi, static_cast<int>(RespuestaMensaje::Aceptar), kSi, static_cast<int>(RespuestaMensaje::Aceptar)};
    a.findChild<QPushButton*>("cmdPagoEfectivo")->click();
    b.findChild<QPushButton*>("cmdPagoEfectivo")->click();
    // An absolute count works here because this test starts with an empty journal.
    EXPECT_EQ(Caja(), 1);
    EXPECT_EQ(EstadoDeuda(id), QString("Cancelado"));
    const QStringList t = respondedor().Textos();
    ASSERT_EQ(t.size(), 4);
    EXPECT_EQ(t[1], QString("Factura 345 correctamente legalizada"));
    // Compares for difference alone, so the wording of the second message may change freely.
    EXPECT_NE(t[3], t[1]) << "the second settlement is not reported as done";
}

TEST_F(CreditosTest, NothingIsSettledWhenRefusedUnallowedOrFailing) {
    struct Caso { const char* que; QVariant respuesta; bool quitarDerecho; bool rechazarCaja; };
    const std::vector<Caso> casos = {
        {"answered No", kNo, false, false},
        {"right taken away", kSi, true, false},
        {"the cash journal refuses the row", kSi, false, true},
    };
    for (const Caso& c : casos) {
        // Grants the right again on each pass, since the second case takes it away.
        SesionConDerechos({"Cerrar Ventas a Credito"}, 9, "Marta");
        const qint64 id = Deuda("Consumo Factura N° 345", 45000);
        frmCreditos s;
        Consultar(s, QDate(2024, 3, 5), QDate(2024, 3, 5));
        Lista(s)->row(1);
        // Taken away after the list is loaded and the row chosen, so the refusal has to come from
        // the settlement itself and not from opening the screen.
        if (c.quitarDerecho) SesionConDerechos({});
        // Nothing in the loop lifts this rejection; a case added after this one would have to
        // allow for it.
        if (c.rechazarCaja) RechazarEscrituras("ComanCyG", "INSERT");
        const long long salida = db().Query("SELECT COUNT(*) AS n FROM COMUNICACIONES").Entero("n");
        respondedor().respuestas = {c.respuesta, static_cast<int>(RespuestaMensaje::Aceptar)};
        s.findChild<QPushButton*>("cmdPagoEfectivo")->click();
        // A journal row that fails halfway must not leave its transaction open, or later writes
        // would fall into it.
        EXPECT_FALSE(db().EnTransaccion());
        EXPECT_EQ(EstadoDeuda(id), QString("Pendiente")) << c.que;
        EXPECT_EQ(Caja(), 0) << c.que;
        EXPECT_EQ(db().Query("SELECT COUNT(*) AS n FROM COMUNICACIONES").Entero("n"), salida) << c.que;
        // The debt is still pending after a refusal and would otherwise appear beside the next
        // case's debt.
        db().Ejecutar("DELETE FROM CXPG");
    }
}

TEST_F(CreditosTest, ACourtesyDebtShowsTheCourtesyLinesOfItsDay) {
    Estado().FacturacionDecimales = true;
    Deuda("Cortesia Factura N° 7", 1500, QDate(2024, 3, 4));
    // Two courtesy lines share invoice number 7 but not the day. The debt is of 4 March, so "Cafe"
    // belongs to it and "Otro dia" must stay out.
    for (auto [fecha, producto] : {std::pair{QDate(2024, 3, 4), "Cafe"}, std::pair{QDate(2024, 3, 5), "Otro dia"}})
        db().Ejecutar("INSERT INTO CORRECCIONES (IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, ESTADO, IDFACTURA) "
                      "VALUES ('9', ?, -1, 500, ?, 'Enviado Cortesia', 7)",
                      producto, fecha);
    frmCreditos s;
    Consultar(s, QDate(2024, 3, 1), QDate(2024, 3, 5));
    Lista(s)->row(1);
    s.fgrCreditos_ClickFila();
    EXPECT_EQ(s.findChild<QLabel*>("lblConcepto")->text(), QString("Cortesia Factura N° 7"));
    auto* d = s.findChild<QTableWidget*>("msgDetalleFactura");
    QStringList filas;
    for (int f = 0; f < d->rowCount(); ++f) {
        QStringList celdas;
        // A cell without an item reads as empty text, so blank rows can be compared like the
        // others.
        for (int c = 0; c < 3; ++c) celdas << (d->item(f, c) ? d->item(f, c)->text() : QString());
        filas << celdas.join(u'|');
    }
    // Four fixed rows come before the products, so the first product is row 4. The stored quantity
    // -1 is shown as 1, and the total is the 500 of the line, not the 1500 of the debt.
    EXPECT_EQ(filas, (QStringList{"Mesa:|9|", "Hora:||", "||", "Nombre|Cantidad|Valor", "Cafe|1|" + reportes::Monto(Moneda(500)),
                                  "||", "Total Cuenta||" + reportes::Monto(Moneda(500))}));
    // Without decimals, and a click with no debt row current changes nothing.
    Estado().FacturacionDecimales = false;
    s.fgrCreditos_ClickFila();
    EXPECT_EQ(d->item(4, 2)->text(), QString("500"));
    // With the list emptied, both calls must return early: the bill keeps its 7 rows and no
    // question is asked.
    Lista(s)->Limpiar();
    s.fgrCreditos_ClickFila();
    s.cmdPagoEfectivo_Click();
    EXPECT_EQ(d->rowCount(), 7);
    EXPECT_TRUE(respondedor().Textos().isEmpty());
}

// The bill behind a credit debt: today's from the open orders, or from the closed days once a
// partial closing moved it there, an earlier day's from the closed days, each found by its
// invoice number and day.
TEST_F(CreditosTest, ACreditDebtShowsTheBillOfItsDay) {
    struct Caso { const char* tabla; QDate fecha; const char* producto; };
    for (const Caso& c : std::vector<Caso>{{"Comandas", QDate(2024, 3, 5), "Arepa de hoy"},
                                           {"CONGEN", QDate(2024, 3, 4), "Arepa de ayer"},
                                           {"CONGEN", QDate(2024, 3, 5), "Arepa del cierre parcial"}}) {
        // The cases share invoice 345 and two of them share a table, so a bill left from an
        // earlier pass could be found instead of the new one.
        for (const char* tabla : {"Comandas", "CONGEN"}) db().Ejecutar(QString("DELETE FROM %1 WHERE IDFACTURA = '345'").arg(tabla));
        db().Ejecutar("DELETE FROM CXPG");
        // The table name goes in through arg because a placeholder can stand for a value but not
        // for a table.
        db().Ejecutar(QString("INSERT INTO %1 (IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, HORA, ESTADO, CONCEPTO, IDFACTURA) "
                              "VALUES ('5', ?, -2, 7000, ?, '12:10:00', 'Cancelado', 'Ventas', 345)")
                          .arg(c.tabla),
                      c.producto, c.fecha);
        Deuda("Consumo Factura N° 345", 7000, c.fecha);
        frmCreditos s;
        Consultar(s, QDate(2024, 3, 1), QDate(2024, 3, 5));
        Lista(s)->row(1);
        s.fgrCreditos_ClickFila();
        auto* d = s.findChild<QTableWidget*>("msgDetalleFactura");
        // Guarantees that row 4 exists, so a bill that was not found fails here with its product
        // name instead of on a null item.
        ASSERT_GE(d->rowCount(), 5) << c.producto;
        EXPECT_EQ(d->item(0, 1)->text(), QString("5"));
        EXPECT_EQ(d->item(4, 0)->text(), QString(c.producto));
        EXPECT_EQ(d->item(d->rowCount() - 1, 0)->text(), QString("Total Cuenta"));
    }
}

// Adds a window size to the fixture; SetUp and the helpers are inherited unchanged.
class CapturaCreditos : public CreditosTest, public ::testing::WithParamInterface<QSize> {};

TEST_P(CapturaCreditos, ListaYFactura) {
    Deuda("Consumo Factura N° 345", 45000);
    Deuda("Cortesia Factura N° 7", 1500);
    frmCreditos s;
    s.resize(GetParam());
    s.show();
    Consultar(s, QDate(2024, 3, 1), QDate(2024, 3, 5));
    // Lets pending layout and paint events run, so the sizes checked and the picture taken are the
    // final ones.
    QApplication::processEvents();
    // Joining the problems into one string makes a failure print them all instead of a bare count.
    EXPECT_EQ(ProblemasTactiles(&s, {Lista(s), s.findChild<QWidget*>("msgDetalleFactura")}).join(u'\n').toStdString(), "");
    // The size is part of the file name, so the two runs do not overwrite each other.
    EXPECT_TRUE(GuardarCaptura(&s, QString("creditos-%1x%2.png").arg(GetParam().width()).arg(GetParam().height())));
}

INSTANTIATE_TEST_SUITE_P(Pantallas, CapturaCreditos, ::testing::Values(QSize(1024, 768), QSize(1366, 768)), NombreTamano);

} // namespace
