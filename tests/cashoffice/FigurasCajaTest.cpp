// The day figures of the cash office and the balance check of the paid billing.
#include "PruebaCaja.h"

#include "cashoffice/pantallas/FigurasCaja.h"
#include "cashoffice/pantallas/FrmCaja.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

namespace {

// Builds a sales line of the day. detalle1 holds the line's discount and detalle2 its number of
// persons, both as text, so either may be empty or not a number. The final 0 sits in the column
// where a control row carries the next invoice number.
FilaDiaCaja Linea(Moneda valor, const QString& estado, const QString& detalle1 = {}, const QString& detalle2 = {}) {
    return {QStringLiteral("Ventas"), estado, detalle1, detalle2, QStringLiteral("Bandeja"), {}, valor, 0};
}
// Builds a payment row. The tests pass money received as a negative amount, so a sale of 10000
// with a discount of 1000 goes with a payment of -9000. The name tells sales, reservations, tips
// and deliveries apart, and especie tells cash from card.
FilaDiaCaja Pago(const QString& nombre, const QString& especie, Moneda valor) {
    return {QStringLiteral("Caja Recibido"), QStringLiteral("Cancelado"), {}, {}, nombre, especie, valor, 7};
}
// Builds the day's control row: valor is the opening cash and siguiente the next invoice number.
// The last invoice shown is one less, so 101 here comes out as "100" on the view.
FilaDiaCaja Control(Moneda valor, qint64 siguiente) {
    return {QStringLiteral("Control"), {}, {}, {}, QStringLiteral("Registro de Control"), {}, valor, siguiente};
}
// Builds a row for the second list that CalcularFiguras takes. Mind the order of the arguments:
// the payment kind comes before the name here, while Pago takes the name first, and swapping two
// strings would still compile.
FilaCyGCaja Cyg(const QString& concepto, const QString& especie, const QString& nombre, Moneda valor) {
    return {concepto, especie, nombre, valor};
}

// Turns on five rights and leaves decimales at its default. A test starts from here and switches
// one right off, so that a change in the view can be put down to that right alone.
DerechosCaja Todos() {
    DerechosCaja d;
    d.consultarSaldo = d.consultarPropinas = d.consultarVentas = d.cierre = d.cierreParcial = true;
    return d;
}

// One day with the figures expected from it. facturado keeps the negative sign of the payment
// rows. cierre stands for both closing buttons, since the cases are viewed with the rights for
// both.
struct CasoFiguras {
    const char* nombre;
    std::vector<FilaDiaCaja> comandas;
    std::vector<FilaCyGCaja> cyg;
    Moneda ventas, pendiente, facturado, descuentos;
    bool diferencia, cierre;
};

} // namespace

// The cases fit one sum: ventas plus facturado, less descuentos and pendiente, comes to 0. Paid
// with its discount row, 10000 - 9000 - 1000 = 0. Without that row 1000 is left over, which sets
// diferencia and hides the closing. An open account balances too, 9000 - 9000 = 0, but its pending
// value is enough to hide the closing buttons.
TEST(FigurasCaja, SalesPendingAndBalanceFollowTheDay) {
    const QString ventas = QStringLiteral("Valor recibido ventas");
    // Plain numbers are pesos, while DesdeUnidades takes ten-thousandths of a peso: 1000001000
    // units are 100000.10 pesos. The line discount is taken off a pending line, giving 9000 from
    // 10000, but a paid line counts at its full 10000 and the discount comes from its own row.
    const std::vector<CasoFiguras> casos = {
        {"empty day", {Control(50000, 101)}, {}, 0, 0, 0, 0, false, true},
        // An open account of 10000 with a line discount of 1000.
        {"open account", {Control(0, 1), Linea(10000, QStringLiteral("Pendiente"), QStringLiteral("1000"))}, {}, 9000, 9000, 0, 0,
         false, false},
        // Paid: the line keeps 10000, 9000 received and the discount row of 1000.
        {"paid with its discount row",
         {Control(0, 1), Linea(10000, QStringLiteral("Cancelado"), QStringLiteral("1000")), Pago(ventas, QStringLiteral("Efectivo"), -9000)},
         {Cyg(QStringLiteral("Descuentos en Ventas"), QStringLiteral("Efectivo"), QStringLiteral("Descuentos en Ventas"), 1000)},
         10000, 0, -9000, 1000, false, true},
        {"paid without its discount row",
         {Control(0, 1), Linea(10000, QStringLiteral("Cancelado"), QStringLiteral("1000")), Pago(ventas, QStringLiteral("Efectivo"), -9000)},
         {}, 10000, 0, -9000, 0, true, false},
        // Cents that a single-precision sum would lose still balance exactly.
        {"exact cents",
         {Control(0, 1), Linea(Moneda::DesdeUnidades(1000001000), QStringLiteral("Cancelado")),
          Pago(ventas, QStringLiteral("Tarjeta"), -Moneda::DesdeUnidades(1000001000))},
         {}, Moneda::DesdeUnidades(1000001000), 0, -Moneda::DesdeUnidades(1000001000), 0, false, true},
        // A non-numeric line discount counts 0.
        {"text discount", {Control(0, 1), Linea(5000, QStringLiteral("Pendiente"), QStringLiteral("P12"))}, {}, 5000, 5000, 0, 0, false,
         false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const FigurasDia f = CalcularFiguras(c.comandas, c.cyg);
        EXPECT_EQ(f.ventas, c.ventas);
        EXPECT_EQ(f.pendiente, c.pendiente);
        EXPECT_EQ(f.facturado, c.facturado);
        EXPECT_EQ(f.descuentos, c.descuentos);
        // All rights are granted, so whether the closing buttons show depends here on the figures
        // alone.
        const VistaFiguras v = ArmarVista(f, Todos());
        EXPECT_EQ(v.diferencia, c.diferencia);
        EXPECT_EQ(v.mostrarCierre, c.cierre);
        EXPECT_EQ(v.mostrarCierreParcial, c.cierre);
    }
}

// Checks which rows go into which figure and how each is written. The sales lines add up to 26000
// and so do the sales payments in cash and by card, which keeps the day balanced; reservations,
// tips and deliveries stay out of the billing figure.
TEST(FigurasCaja, CaptionsPersonsAndMoneySplits) {
    // Persons come from the last text of a sales line: "4" counts 4, while "P0042" and an empty
    // text count nothing, so the day has 4 persons rather than 46.
    const std::vector<FilaDiaCaja> comandas = {
        Control(Moneda::DesdeUnidades(500006000), 101),
        Linea(20000, QStringLiteral("Cancelado"), {}, QStringLiteral("4")),
        Linea(3000, QStringLiteral("Cancelado"), {}, QStringLiteral("P0042")),
        Linea(3000, QStringLiteral("Cancelado"), {}, {}),
        Pago(QStringLiteral("Valor recibido ventas"), QStringLiteral("Efectivo"), -20000),
        Pago(QStringLiteral("Valor recibido ventas"), QStringLiteral("Tarjeta"), -6000),
        Pago(QStringLiteral("Valor recibido Reservas"), QStringLiteral("Efectivo"), -1500),
        Pago(QStringLiteral("Valor recibido propinas"), QStringLiteral("Efectivo"), -700),
        Pago(QStringLiteral("Valor recibido propinas"), QStringLiteral("Tarjeta"), -300),
        Pago(QStringLiteral("Valor recibido domicilio"), QStringLiteral("Efectivo"), -2000),
    };
    // Cash and cheque rows are paired under the same concept so that a cheque slipping into a cash
    // figure would show. Expenses give 4000 and not 13000; third parties give -2500 - 1000 =
    // -3500, without the cheque of 8000.
    const std::vector<FilaCyGCaja> cyg = {
        Cyg(QStringLiteral("Compras y Gastos"), QStringLiteral("Efectivo"), QStringLiteral("Hielo"), 4000),
        Cyg(QStringLiteral("Compras y Gastos"), QStringLiteral("Cheque"), QStringLiteral("Gas"), 9000),
        Cyg(QStringLiteral("Traslado Efectivo"), QStringLiteral("Efectivo"), QStringLiteral("Base"), 10000),
        Cyg(QStringLiteral("Pago Proveedores"), QStringLiteral("Efectivo"), QStringLiteral("Carnes"), -2500),
        Cyg(QStringLiteral("Pago Proveedores"), QStringLiteral("Cheque"), QStringLiteral("Carnes"), -8000),
        // A stylist's advance from the till: third parties' cash, as a supplier payment is.
        Cyg(QStringLiteral("Anticipos Empleados"), QStringLiteral("Efectivo"), QStringLiteral("Cuenta Por Cobrar"), -1000),
    };
    FigurasDia f = CalcularFiguras(comandas, cyg);
    EXPECT_EQ(f.personas, 4);
    // Cash received is sales plus reservations, -20000 - 1500 = -21500. The 700 of tips and the
    // 2000 of deliveries are cash as well but do not count here, and neither do the card payments.
    EXPECT_EQ(f.efectivoRecibido, Moneda(-21500));

    // The expected texts of the view. decimales and saldo are the two settings that vary, and the
    // rest are the captions as the screen writes them.
    struct Caso {
        const char* nombre;
        bool decimales, saldo;
        QString ventas, facturacion, saldoInicial, propinas, efectivo, traslados, terceros, egresos, ocupacion, ultima;
    };
    // A transfer of the till is no payment to a third party: each figure under its own name.
    const Caso casos[] = {
        {"whole pesos", false, true, "26.000", "26.000", "50.001", "1.000", "21.500", "10.000", "-3.500", "4.000", "Ocupacion  4  Personas", "100"},
        {"two decimals", true, true, "26.000,00", "26.000,00", "50.000,60", "1.000,00", "21.500,00", "10.000,00", "-3.500,00", "4.000,00",
         "Ocupacion  4  Personas", "100"},
        {"without the balance right", false, false, "Movimiento", "Facturas", "50.001", "1.000", "21.500", "10.000", "-3.500", "4.000",
         "Ocupacion  4  Personas", "100"},
    };
    // The same figures are formatted three times. The opening cash of 50000.60 shows rounding and
    // decimals, "50.001" against "50.000,60". Payments received lose their minus sign in the text,
    // while third parties keep theirs. Without the balance right, sales and billing turn into the
    // words "Movimiento" and "Facturas" and the other texts stay.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        DerechosCaja d = Todos();
        d.decimales = c.decimales;
        d.consultarSaldo = c.saldo;
        const VistaFiguras v = ArmarVista(f, d);
        EXPECT_EQ(v.ventas, c.ventas);
        EXPECT_EQ(v.facturacion, c.facturacion);
        EXPECT_EQ(v.saldoInicial, c.saldoInicial);
        EXPECT_EQ(v.propinas, c.propinas);
        EXPECT_EQ(v.efectivoRecibido, c.efectivo);
        EXPECT_EQ(v.traslados, c.traslados);
        EXPECT_EQ(v.terceros, c.terceros);
        EXPECT_EQ(v.egresos, c.egresos);
        EXPECT_EQ(v.ocupacion, c.ocupacion);
        EXPECT_EQ(v.ultimaFactura, c.ultima);
    }
}

// The day has nothing but a control row, so its figures are balanced with nothing pending.
// Whatever is missing from the view is therefore missing for lack of a right.
TEST(FigurasCaja, RightsDecideWhatARefreshShows) {
    const FigurasDia f = CalcularFiguras({Control(0, 1)}, {});
    // Looks a widget name up in the list of widgets the view wants shown. The view is plain data,
    // so these checks need no screen.
    const auto muestra = [](const VistaFiguras& v, const char* n) {
        return std::find(v.mostrar.begin(), v.mostrar.end(), QString::fromLatin1(n)) != v.mostrar.end();
    };
    // With the sales right alone the invoice buttons show, but "CmdVentas" and the cash count stay
    // away, and the billing caption is the word "Facturas" in place of an amount.
    DerechosCaja soloVentas;
    soloVentas.consultarVentas = true;
    VistaFiguras v = ArmarVista(f, soloVentas);
    EXPECT_TRUE(muestra(v, "CmdFacturas"));
    EXPECT_TRUE(muestra(v, "CmdFacturar"));
    EXPECT_FALSE(muestra(v, "CmdVentas"));
    EXPECT_FALSE(muestra(v, "cmdCuadreCaja"));
    EXPECT_EQ(v.facturacion, "Facturas");
    // Without "Cierre" no closing button, whatever the day.
    EXPECT_FALSE(v.mostrarCierre);

    // Two rights are taken from the full set. Each removes its own button: the tips button goes
    // while the cash count stays, and the partial closing goes while the final one stays.
    DerechosCaja saldoSinPropinas = Todos();
    saldoSinPropinas.consultarPropinas = false;
    saldoSinPropinas.cierreParcial = false;
    v = ArmarVista(f, saldoSinPropinas);
    EXPECT_FALSE(muestra(v, "cmdValorPropinas"));
    EXPECT_TRUE(muestra(v, "cmdCuadreCaja"));
    EXPECT_TRUE(v.mostrarCierre);
    EXPECT_FALSE(v.mostrarCierreParcial);
}

// ---------------------------------------------------------------- the screen's refresh

class RefrescoCaja : public PruebaCaja {
protected:
    // Simulates the pointer entering the invoice label, which refreshes the figures. sendEvent
    // delivers the event before it returns, so a test can read the new texts on the next line.
    void Entrar(FrmCaja& f) {
        QEvent e(QEvent::Enter);
        QApplication::sendEvent(f.findChild<QLabel*>(QStringLiteral("Lblfact")), &e);
    }
    // The screen opened as a user opens it: shown and activated.
    void Abrir(FrmCaja& f) {
        f.show();
        QApplication::processEvents();
        // The activation is sent by hand so that the test does not depend on the window system
        // giving the window the focus.
        QEvent activa(QEvent::WindowActivate);
        QApplication::sendEvent(&f, &activa);
    }
    // The opening cash of the day's control row.
    void Caja(int valor) {
        // Changes the stored amount behind the screen's back. The screen shows it after its next
        // refresh, which is how the tests tell a refresh from a text that was simply left
        // standing.
        db().Ejecutar(QStringLiteral("UPDATE Comandas SET VALOR = ? WHERE NOMBREPRODUCTO = ?"), double(valor), QStringLiteral("Registro de Control"));
    }
    // isVisibleTo answers whether the widget would show if the screen did, so it also works before
    // show(). The name must belong to an existing widget, because the result of findChild is used
    // at once.
    bool Visible(FrmCaja& f, const char* n) { return f.findChild<QWidget*>(QString::fromLatin1(n))->isVisibleTo(&f); }
    // Counts the audit rows a balance difference leaves, which tells how many times the screen has
    // recorded it.
    long long Inconsistencias() {
        return Contar(db(), QStringLiteral("CORRECCIONES WHERE NOMBREPRODUCTO = ?"), {QStringLiteral("Balance Inconsistente")});
    }
};

TEST_F(RefrescoCaja, TheFiguresAndTheClosingShowWhenTheScreenOpens) {
    CajeroCon({"Consultar Saldo Caja", "Consultar Ventas", "Cierre"});
    FrmCaja f;
    // Checked before the screen is shown, so that the same widgets turning visible further down
    // can be credited to the opening.
    for (const char* n : {"CmdSaldoI", "CmdVentas", "CmdCierre", "cmdCuadreCaja"}) EXPECT_FALSE(Visible(f, n)) << n;
    Abrir(f);
    // No pointer passed over the last invoice.
    for (const char* n : {"CmdSaldoI", "CmdVentas", "CmdCierre", "cmdCuadreCaja", "CmdCorrecciones"}) EXPECT_TRUE(Visible(f, n)) << n;
    EXPECT_FALSE(Visible(f, "cmdCierreParcial"));  // "Cierre Parcial" is off
    EXPECT_EQ(f.findChild<QPushButton*>("CmdSaldoI")->text(), "50.000");
    EXPECT_EQ(f.findChild<QLabel*>("Lblfact")->text(), "100");
    EXPECT_EQ(f.findChild<QLabel*>("Label12")->text(), "Ocupacion  0  Personas");
    // A balanced day opens without any message.
    EXPECT_TRUE(respondedor().Textos().isEmpty());
    // The pointer still refreshes for whoever has one.
    Caja(75000);
    Entrar(f);
    EXPECT_EQ(f.findChild<QPushButton*>("CmdSaldoI")->text(), "75.000");
}

// Every screen the cash office opens may change the day: coming back from it shows the figures
// as they are then.
TEST_F(RefrescoCaja, TheFiguresFollowTheScreensTheCashOfficeOpens) {
    CajeroCon({"Consultar Saldo Caja", "Consultar Ventas", "Cierre"}, {"Caja"});
    FrmCaja f;
    Abrir(f);
    int saldo = 50000;
    for (const char* boton : {"CmdFacturas", "CmdVentas", "CmdCyG", "CmdCorrecciones", "CmdEstadoVentas", "facturax"}) {
        SCOPED_TRACE(boton);
        // The opening cash differs on each pass, from 51000 up to 56000, so a text left from the
        // previous button cannot satisfy the check.
        saldo += 1000;
        Caja(saldo);
        QString abierta;
        // Queued before the click because the click does not return while the modal window is
        // open. The timer fires inside that window's event loop, notes its name and closes it; if
        // no modal window came up, abierta stays empty and the check after the click fails.
        QTimer::singleShot(0, [&abierta] {
            if (auto* w = QApplication::activeModalWidget()) {
                abierta = w->objectName();
                w->close();
            }
        });
        f.findChild<QPushButton*>(QString::fromLatin1(boton))->click();
        EXPECT_FALSE(abierta.isEmpty());
        EXPECT_EQ(f.findChild<QPushButton*>("CmdSaldoI")->text(), QString::number(saldo / 1000) + QStringLiteral(".000"));
    }
    EXPECT_TRUE(respondedor().Textos().isEmpty()) << respondedor().Textos().join(u'\n').toStdString();
}

TEST_F(RefrescoCaja, AMissingDiscountRowWarnsOncePerEntryAndHidesTheClosing) {
    CajeroCon({"Consultar Saldo Caja", "Cierre"});
    // A paid sale of 10000 with a line discount of 1000, against 9000 received below. No ComanCyG
    // row accounts for the discount, so the balance is off by 1000.
    Fila(db(), QStringLiteral("Comandas"), {QStringLiteral("Ventas"), QStringLiteral("Bandeja"), 10000, QStringLiteral("Cancelado"), {}, QStringLiteral("1000")});
    Fila(db(), QStringLiteral("Comandas"),
         {QStringLiteral("Caja Recibido"), QStringLiteral("Valor recibido ventas"), -9000, QStringLiteral("Cancelado"), QStringLiteral("Efectivo")});
    FrmCaja f;
    // The opening itself warns.
    Abrir(f);
    // One message and one audit row for the whole opening, although the screen was both shown and
    // activated.
    EXPECT_EQ(respondedor().Textos(), QStringList{"Ojo hay una diferencia en Balance de Facturacion Pagada.  revise!"});
    EXPECT_EQ(respondedor().registros.back().titulo, "Casa Prueba");
    EXPECT_EQ(Inconsistencias(), 1);
    EXPECT_FALSE(Visible(f, "CmdCierre"));
    // Moving over the label is no new entry.
    QMouseEvent mov(QEvent::MouseMove, QPointF(3, 3), QPointF(3, 3), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(f.findChild<QLabel*>(QStringLiteral("Lblfact")), &mov);
    EXPECT_EQ(Inconsistencias(), 1);
    // A second entry of the pointer repeats the check and records the difference again, whereas
    // the move above left the count at 1.
    Entrar(f);
    EXPECT_EQ(Inconsistencias(), 2);

    // With its discount row the day balances.
    Fila(db(), QStringLiteral("ComanCyG"),
         {QStringLiteral("Descuentos en Ventas"), QStringLiteral("Descuentos en Ventas"), 1000, {}, QStringLiteral("Efectivo")});
    Entrar(f);
    // The count stays at 2 because a balanced refresh records nothing.
    EXPECT_EQ(Inconsistencias(), 2);
    EXPECT_TRUE(Visible(f, "CmdCierre"));
    EXPECT_EQ(f.findChild<QPushButton*>("cmdDescuentos")->text(), "1.000");
}

// "No" to the closing question leaves the screen as it was: its figures and both closing
// buttons, with nothing closed.
TEST_F(RefrescoCaja, NoToTheClosingQuestionKeepsTheFiguresAndTheClosingButtons) {
    CajeroCon({"Consultar Saldo Caja", "Cierre"});
    // The right "Cierre" alone does not bring up the partial closing button; this setting of the
    // session has to be on as well.
    Estado().CierreParcial = true;
    FrmCaja f;
    Abrir(f);
    for (const char* boton : {"CmdCierre", "cmdCierreParcial"}) {
        SCOPED_TRACE(boton);
        ASSERT_TRUE(Visible(f, boton));
        // The answer is queued before the click, because the question is asked and answered within
        // it.
        respondedor().respuestas = {static_cast<int>(RespuestaMensaje::No)};
        f.findChild<QPushButton*>(QString::fromLatin1(boton))->click();
        ASSERT_EQ(respondedor().registros.size(), 1u);
        EXPECT_EQ(respondedor().registros[0].titulo, "Confirmacion Cierre Diario");
        // Emptied so that the next button again finds exactly one message, at index 0.
        respondedor().registros.clear();
        for (const char* n : {"CmdSaldoI", "CmdVentas", "CmdCyG", "CmdSaldo", "CmdFacturar", "Label5", "Label7", "Label8", "CmdCierre",
                              "cmdCierreParcial"})
            EXPECT_TRUE(Visible(f, n)) << n;
        EXPECT_FALSE(Visible(f, "Label13"));
        EXPECT_EQ(f.findChild<QPushButton*>("CmdSaldoI")->text(), "50.000");
    }
}

// The closing buttons never vanish without a word: a reversed invoice waiting to be paid again
// is named, an open account is told with what it owes; a day that may close says nothing, and
// a user without the right is told nothing either.
TEST_F(RefrescoCaja, TheClosingButtonsHiddenSayWhy) {
    // cierre tells whether the user holds the closing right, not whether the button is expected to
    // show.
    struct Caso {
        const char* nombre;
        std::vector<FilaPrueba> filas;
        bool cierre;
        QString motivo;  // "" for none shown
    };
    const QString prefijo = QStringLiteral("Los botones de cierre no se muestran: ");
    // The last column is the invoice number. On a pending line a number other than "0" marks a
    // reversed invoice, while "0" is an account not yet invoiced.
    const auto linea = [](const char* factura, int valor) {
        return FilaPrueba{QStringLiteral("Ventas"), QStringLiteral("Bandeja"), valor, QStringLiteral("Pendiente"), {}, {}, {},
                          QString::fromLatin1(factura)};
    };
    // The second case mixes its rows on purpose: invoices 15, 0, 12 and 15 must come out as "12,
    // 15", sorted and without the repeat. The reversed invoices take precedence, so the open
    // account of 5000 is not mentioned.
    const std::vector<Caso> casos = {
        {"a reversed invoice", {linea("12", 10000)}, true,
         prefijo + "la factura N° 12 fue reversada y su cuenta está pendiente de pago. Cóbrela de nuevo antes del cierre."},
        {"two reversed invoices and an open account", {linea("15", 10000), linea("0", 5000), linea("12", 3000), linea("15", 1000)}, true,
         prefijo + "las facturas N° 12, 15 fueron reversadas y sus cuentas están pendientes de pago. Cóbrelas de nuevo antes del cierre."},
        {"an open account", {linea("0", 9000)}, true, prefijo + "hay cuentas abiertas por facturar (9.000). Cóbrelas o anúlelas antes del cierre."},
        {"nothing pending", {}, true, {}},
        {"without the closing right", {linea("12", 10000)}, false, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Removes the sales lines of the previous case and leaves the control row in place.
        db().Ejecutar(QStringLiteral("DELETE FROM Comandas WHERE CONCEPTO = 'Ventas'"));
        for (const auto& fila : c.filas) Fila(db(), QStringLiteral("Comandas"), fila);
        if (c.cierre) CajeroCon({"Consultar Saldo Caja", "Cierre"});
        else CajeroCon({"Consultar Saldo Caja"});
        FrmCaja f;
        Abrir(f);
        // The button and the reason exclude each other for a user with the right; a user without
        // it sees neither.
        EXPECT_EQ(Visible(f, "CmdCierre"), c.cierre && c.motivo.isEmpty());
        auto* motivo = f.findChild<QLabel*>("lblMotivoCierre");
        ASSERT_TRUE(motivo);
        EXPECT_EQ(motivo->isVisibleTo(&f), !c.motivo.isEmpty());
        if (!c.motivo.isEmpty()) {
            EXPECT_EQ(motivo->text(), c.motivo);
        }
    }
}

TEST_F(RefrescoCaja, AQueryErrorHidesBothClosingButtonsAndIsReported) {
    CajeroCon({"Consultar Saldo Caja", "Cierre"});
    Estado().CierreParcial = true;
    FrmCaja f;
    f.show();
    QApplication::processEvents();
    Entrar(f);
    ASSERT_TRUE(Visible(f, "CmdCierre"));
    ASSERT_TRUE(Visible(f, "cmdCierreParcial"));
    // With the table gone from its name, the next refresh fails on a real query. Both buttons were
    // seen just above, so their absence afterwards comes from the failure.
    db().Ejecutar(QStringLiteral("ALTER TABLE ComanCyG RENAME TO ComanCyGAparte"));
    Entrar(f);
    EXPECT_FALSE(Visible(f, "CmdCierre"));
    EXPECT_FALSE(Visible(f, "cmdCierreParcial"));
    EXPECT_EQ(respondedor().registros.size(), 1u);
    // The table gets its name back so that whatever uses the database after this finds it.
    db().Ejecutar(QStringLiteral("ALTER TABLE ComanCyGAparte RENAME TO ComanCyG"));
}
