// The history report screens on a business day sold through the order data and closed into
// the history: opened from the menu with their right, figures against hand sums, failures
// through the error boundary, and pictures at the two screen sizes.
#include "fixtures/DiaNegocio.h"
#include "fixtures/ImpresoraCaptura.h"
#include "fixtures/NombreTamano.h"
#include "session/RevisionTactil.h"
#include "session/SesionPrueba.h"

#include "app/Servicios.h"
#include "base/ConfiguracionSegunda.h"
#include "base/FechaDeTrabajo.h"
#include "base/ModuleUtilidades.h"
#include "cashoffice/CierreCompleto.h"
#include "history/pantallas/DialogRventas.h"
#include "history/pantallas/FrmRVentas.h"
#include "history/pantallas/FrmVentas.h"
#include "history/pantallas/frmTiemposServicio.h"
#include "reportgrid/FlexGridReport.h"
#include "session/DerechosPantalla.h"
#include "session/RegistroPantallas.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>

namespace {

// Each test sells a day through the order data, usually closes it, signs in with chosen rights and
// then works a screen by the object names of its widgets. Working date, screen registry, monthly
// source and printer are shared by the whole process, so whatever a test changes there can reach
// the next one; TearDown undoes the registry, source and printer.
class PantallasHistoria : public PruebaDiaNegocio {
protected:
    // The base class goes first, and the capturing printer is installed on top of it; print jobs
    // then land in captura instead of on a device.
    void SetUp() override {
        PruebaDiaNegocio::SetUp();
        captura = InstalarImpresoraCaptura();
    }
    // Takes things down in the reverse order: screens go while the base fixture still stands under
    // them. The monthly source must be emptied too, because a test may have installed a lambda
    // that refers to its own local variables.
    void TearDown() override {
        RegistroPantallas::Global().CerrarTodas();
        DialogRventas::InstalarFuenteResumen({});
        QuitarImpresoraCaptura();
        PruebaDiaNegocio::TearDown();
    }
    // The day of 5 March 2024 sold: table 7 a plate and two lemonades (37,000 in cash), table 9
    // two plates (50,000); the kitchen took 10 and 15 minutes over the plates.
    void Vender() {
        // The working date lives in three places, as a date, as a text and in the database. They
        // must be set together and before the first order, or the sales and the screens would
        // speak of different days.
        FechaDeTrabajo().FechaSistema = QDate(2024, 3, 5);
        FechaDeTrabajo().FechaSistemaTexto = ModuleUtilidades::FechaTexto(FechaDeTrabajo().FechaSistema);
        FijarDiaDeTrabajo(db(), FechaDeTrabajo().FechaSistema);
        dia().Producto("101", "Bandeja Paisa", 25000, "Platos", "Cocina").Producto("201", "Limonada", 6000, "Bebidas", "Bar");
        dia().Pedido("7", {{"101", 1}, {"201", 2}}, "12:40:00");
        dia().Pedido("9", {{"101", 2}}, "23:50:00");
        // Fixes the kitchen minutes while the order lines are still in Comandas, before any
        // closing; the archived times tested later come from these values.
        db().Ejecutar("UPDATE Comandas SET TDC = 10 WHERE IDMESA = '7' AND NOMBREPRODUCTO = 'Bandeja Paisa'");
        db().Ejecutar("UPDATE Comandas SET TDC = 15 WHERE IDMESA = '9' AND NOMBREPRODUCTO = 'Bandeja Paisa'");
        // An ASSERT leaves this method, not the test that called it; the caller goes on with the
        // failure recorded.
        ASSERT_GT(dia().PagarEfectivo("7"), 0);
        ASSERT_GT(dia().PagarEfectivo("9"), 0);
    }
    // Leaves the day of 5 March in the history and the working date on the one the closing
    // returned, which the tests count on being 6 March.
    void VenderYCerrar() {
        Vender();
        // False asks for the full closing, which moves the working date on; the test of the
        // partial closing passes true.
        const ResultadoCierre r = CerrarDia(false, {});
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        // The program starts again on the new working date.
        FechaDeTrabajo().FechaSistema = r.fechaTrabajo;
        FechaDeTrabajo().FechaSistemaTexto = ModuleUtilidades::FechaTexto(r.fechaTrabajo);
    }
    template <class T>
    T* Abrir(const char* caption) {
        // Runs before each opening, so a test can open several screens, or the same one again,
        // without preparing the registry.
        RegistrarPantallas();
        auto& r = RegistroPantallas::Global();
        // Null means that the registry refused, for want of a right for instance; the cast below
        // also gives null when the screen is of another class. Callers check for it before using
        // the pointer, which stays with the registry and must not be deleted.
        if (!r.Abrir(QString::fromUtf8(caption))) return nullptr;
        return qobject_cast<T*>(r.Abierta(QString::fromUtf8(caption)));
    }
    // The texts of one row as shown, in column order; row 0 is the headings.
    static QStringList Fila(FlexGridReport* g, int f) {
        QStringList l;
        for (int c = 0; c < g->Cols(); ++c) l << g->TextMatrix(f, c);
        return l;
    }
    // The data rows, each joined with a bar so that a whole row can be compared as one text such
    // as "Limonada|2|12.000". A grid with nothing below its headings gives an empty list.
    static QStringList Filas(FlexGridReport* g) {
        QStringList l;
        for (int f = 1; f < g->rows(); ++f) l << Fila(g, f).join(u'|');
        return l;
    }
    // Holds the print jobs of the current test: how many there were and the text that was printed.
    std::shared_ptr<RegistroCaptura> captura;
};

// ---- Daily sales summary ----

TEST(ResumenVentas, EachSectionEndsWithItsTotalButTheLast) {
    // A separator fills all three columns with the same rule of 57 signs.
    const QString raya(57, u'=');
    const QString separador = QStringList{raya, raya, raya}.join(u'|');
    // The third field makes the sections, not the number at the end: the two Efectivo rows have 12
    // and 13 and still stand together with no separator between them. Section one adds 75000 +
    // 12000 + 0 = 87000. The quantity -3 is expected without its sign.
    std::vector<RegFilaCierre> filas{
        {"Bandeja Paisa", -3, "Ventas", Moneda(75000), 1},
        {"Limonada", 2, "Ventas", Moneda(12000), 1},
        {"Cortesia", 1, "Ventas", Moneda(), 1},  // zero shows blank and adds nothing
        {"Descuentos", 1, "Descuentos", Moneda(-5000), 2},
        {"Saldo Inicial", 0, "Efectivo", Moneda(100000), 12},
        {"Saldo al Cierre", 0, "Efectivo", Moneda(182000), 13},
    };
    QStringList l;
    // The star shows which lines carry the separator flag, so a line that merely looks like one
    // would not pass.
    for (const auto& x : FrmRVentas::LineasResumen(filas)) l << x.celdas.join(u'|') + (x.separador ? "*" : "");
    EXPECT_EQ(l, (QStringList{"Bandeja Paisa|3|75.000", "Limonada|2|12.000", "Cortesia|1|", separador + "*", "Total Ventas||87.000",
                              separador + "*", "Descuentos|1|-5.000", separador + "*", "Total Descuentos||-5.000", separador + "*",
                              "Saldo Inicial|0|100.000", "Saldo al Cierre|0|182.000"}));
    EXPECT_TRUE(FrmRVentas::LineasResumen({}).empty());
}

TEST_F(PantallasHistoria, TheSummaryOpensFromTheMenuOnYesterdayAndMatchesTheDaysSales) {
    VenderYCerrar();  // the working date is now 6 March
    // The right is called "Resumen de Ventas" and the menu caption "Resumen Ventas"; the two texts
    // are not interchangeable.
    SesionConDerechos({});
    EXPECT_EQ(Abrir<FrmRVentas>("Resumen Ventas"), nullptr) << "refused without its right";
    SesionConDerechos({"Resumen de Ventas"});
    SegundaConfiguracion().ImprimirConsolidadoCierreProductos = true;
    auto* s = Abrir<FrmRVentas>("Resumen Ventas");
    ASSERT_NE(s, nullptr);
    // The working date is already the day after the sales, so opening on it would show an empty
    // day.
    EXPECT_EQ(s->findChild<QDateEdit*>("DTPickerFecha")->date(), QDate(2024, 3, 5));
    EXPECT_EQ(s->findChild<QDateEdit*>("DTPicker1")->date(), QDate(2024, 3, 5));
    s->findChild<QPushButton*>("cmdCierre")->click();
    auto* g = s->findChild<FlexGridReport*>("fgrResumenCaja");
    const QStringList filas = Filas(g);
    // The sales lines of the products, by hand: 3 plates (75,000) and 2 lemonades (12,000).
    EXPECT_TRUE(filas.contains("Bandeja Paisa|3|75.000")) << filas.join('\n').toStdString();
    EXPECT_TRUE(filas.contains("Limonada|2|12.000")) << filas.join('\n').toStdString();
    EXPECT_TRUE(filas.contains("Total Ventas||87.000")) << filas.join('\n').toStdString();
    EXPECT_FALSE(filas.last().startsWith("Total ")) << "the last section has no total";
    // Printing: the daily cash report of the picked dates.
    s->findChild<QPushButton*>("ButtonImprimir")->click();
    ASSERT_EQ(captura->trabajos.size(), 1u);
    EXPECT_TRUE(captura->Texto().contains("Bandeja Paisa")) << captura->Texto().toStdString();
    // A new first day clears the grid; the right taken away refuses the query at the button.
    s->findChild<QDateEdit*>("DTPickerFecha")->setDate(QDate(2024, 3, 4));
    EXPECT_LE(g->rows(), 1);
    // The right is withdrawn while the screen is open, so the check at the menu no longer helps
    // and the button has to make its own.
    SesionConDerechos({});
    // Emptied just before the click, so that the single message counted below can come from
    // nothing else.
    respondedor().registros.clear();
    s->findChild<QPushButton*>("cmdCierre")->click();
    EXPECT_LE(g->rows(), 1);
    EXPECT_EQ(respondedor().registros.size(), 1u);
}

// A range whose first date is after the last is told by the summary and by its printout, and
// nothing is listed or printed as if no sale had been made.
TEST_F(PantallasHistoria, AReversedRangeOfTheSummaryIsToldNotListedEmpty) {
    SesionConDerechos({"Resumen de Ventas"});
    auto* s = Abrir<FrmRVentas>("Resumen Ventas");
    ASSERT_NE(s, nullptr);
    // The boxes accept the reversed dates as they are; the check comes with the buttons, and its
    // message quotes both dates.
    s->findChild<QDateEdit*>("DTPickerFecha")->setDate(QDate(2024, 3, 6));
    s->findChild<QDateEdit*>("DTPicker1")->setDate(QDate(2024, 3, 1));
    respondedor().registros.clear();
    for (const char* boton : {"cmdCierre", "ButtonImprimir"}) s->findChild<QPushButton*>(boton)->click();
    // The same text twice, once for each button.
    EXPECT_EQ(respondedor().Textos(), QStringList(2, "La fecha inicial (06/03/2024) es posterior a la fecha final (01/03/2024): elija una fecha inicial que no pase de la final."));
    EXPECT_TRUE(captura->trabajos.empty());
}

// Whatever the closing printout carries, the summary of a closed day on screen has its sales by
// kind of account and what paid them, the card with its figure.
TEST_F(PantallasHistoria, TheSummaryOfAClosedDayHasItsSalesAndEveryPaymentMeans) {
    // Sets up its own day instead of using Vender, because here table 9 pays by card and the
    // payment rows must show two means.
    FechaDeTrabajo().FechaSistema = QDate(2024, 3, 5);
    FechaDeTrabajo().FechaSistemaTexto = ModuleUtilidades::FechaTexto(FechaDeTrabajo().FechaSistema);
    FijarDiaDeTrabajo(db(), FechaDeTrabajo().FechaSistema);
    dia().Producto("101", "Bandeja Paisa", 25000, "Platos", "Cocina");
    dia().Pedido("7", {{"101", 1}});
    dia().Pedido("9", {{"101", 2}});
    ASSERT_GT(dia().PagarEfectivo("7"), 0);
    // Two plates of 25000, so the card covers the whole account.
    ASSERT_GT(dia().Pagar("9", {DiaNegocio::Medio(1, "Tarjeta", Moneda(50000))}), 0);
    const ResultadoCierre r = CerrarDia(false, {});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    FechaDeTrabajo().FechaSistema = r.fechaTrabajo;
    FechaDeTrabajo().FechaSistemaTexto = ModuleUtilidades::FechaTexto(r.fechaTrabajo);
    SesionConDerechos({"Resumen de Ventas"});
    auto* s = Abrir<FrmRVentas>("Resumen Ventas");
    ASSERT_NE(s, nullptr);
    s->findChild<QPushButton*>("cmdCierre")->click();
    const QStringList filas = Filas(s->findChild<FlexGridReport*>("fgrResumenCaja"));
    // Looks for a row by how it begins, since a failure then prints every row and not just a
    // missing one.
    const auto tiene = [&](const QString& inicio) {
        return std::any_of(filas.begin(), filas.end(), [&](const QString& f) { return f.startsWith(inicio); });
    };
    // The number in the middle counts payments, not money or plates: one by card, one in cash.
    // Together they make the 75.000 of both totals.
    EXPECT_TRUE(tiene("Tarjeta|1|50.000")) << filas.join('\n').toStdString();
    EXPECT_TRUE(tiene("Efectivo|1|25.000")) << filas.join('\n').toStdString();
    EXPECT_TRUE(tiene("Total Valor recibido ventas||75.000")) << filas.join('\n').toStdString();
    EXPECT_TRUE(tiene("Total Clasificacion Ventas||75.000")) << filas.join('\n').toStdString();
}

// After a partial closing the day keeps its date: the summary opens on that day and lists its
// sales and what paid them, each section with its total, as the history holds them.
TEST_F(PantallasHistoria, AfterAPartialClosingTheSummaryOpensOnTheDayWithItsSalesAndTotals) {
    Vender();
    const ResultadoCierre r = CerrarDia(true, {});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // The date has not moved, so unlike after a full closing there is no need to set it again.
    ASSERT_EQ(r.fechaTrabajo, QDate(2024, 3, 5));
    SesionConDerechos({"Resumen de Ventas"});
    auto* s = Abrir<FrmRVentas>("Resumen Ventas");
    ASSERT_NE(s, nullptr);
    // Here the day before the working date would be 4 March, when nothing was sold; the screen
    // must choose the open day instead.
    EXPECT_EQ(s->findChild<QDateEdit*>("DTPickerFecha")->date(), QDate(2024, 3, 5));
    EXPECT_EQ(s->findChild<QDateEdit*>("DTPicker1")->date(), QDate(2024, 3, 5));
    s->findChild<QPushButton*>("cmdCierre")->click();
    const QStringList filas = Filas(s->findChild<FlexGridReport*>("fgrResumenCaja"));
    // Both tables paid in cash, 37000 + 50000, hence two payments and 87.000. The total by kind of
    // account has to agree with the total received.
    for (const char* linea : {"Efectivo|2|87.000", "Total Valor recibido ventas||87.000", "Total Clasificacion Ventas||87.000"})
        EXPECT_TRUE(filas.contains(QString::fromUtf8(linea))) << linea << "\n" << filas.join('\n').toStdString();
}

// The calendars of the date boxes speak Spanish and give each day a finger's room.
TEST_F(PantallasHistoria, TheSummarysCalendarsAreSpanishWithTouchSizedDays) {
    SesionConDerechos({"Resumen de Ventas"});
    FrmRVentas s;
    s.show();
    for (const char* nombre : {"DTPickerFecha", "DTPicker1"}) {
        SCOPED_TRACE(nombre);
        auto* fecha = s.findChild<QDateEdit*>(nombre);
        ASSERT_NE(fecha, nullptr);
        QCalendarWidget* c = fecha->calendarWidget();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->locale().language(), QLocale::Spanish);
        EXPECT_EQ(c->firstDayOfWeek(), Qt::Monday);
        // The calendar gets no more than the smallest size it asks for, so the days are measured
        // at their tightest.
        c->resize(c->minimumSizeHint().expandedTo(c->minimumSize()));
        c->show();
        // Row heights and column widths are settled when the shown widget is laid out; measured
        // earlier, they would not be the ones on screen.
        QApplication::processEvents();
        auto* dias = c->findChild<QTableView*>();
        ASSERT_NE(dias, nullptr);
        // Row 0 holds the day names; the weeks follow.
        EXPECT_GE(dias->rowHeight(1), 44);
        EXPECT_GE(dias->columnWidth(0), 44);
        // The first cell of the heading row must already be Monday, which also shows that no
        // column of week numbers stands before the days.
        const QString lunes = dias->model()->data(dias->model()->index(0, 0), Qt::DisplayRole).toString();
        EXPECT_TRUE(lunes.startsWith("lun", Qt::CaseInsensitive)) << lunes.toStdString();
        c->hide();
    }
}

TEST_F(PantallasHistoria, ASummaryThatFailsIsReportedAndTheScreenStaysUsable) {
    VenderYCerrar();
    SesionConDerechos({"Resumen de Ventas"});
    FrmRVentas s;
    // Dropped after the screen was built, so that the failure happens in the query behind the
    // button and not in the constructor.
    db().Ejecutar("DROP TABLE Rvent");
    respondedor().registros.clear();
    s.findChild<QPushButton*>("cmdCierre")->click();
    EXPECT_EQ(respondedor().registros.size(), 1u) << "one message from the error boundary";
    // A button that is disabled during the query has to come back on the failing path as well.
    EXPECT_TRUE(s.findChild<QPushButton*>("cmdCierre")->isEnabled());
}

// ---- Service times ----

TEST_F(PantallasHistoria, ServiceTimesOfTodayAndOfClosedDaysFromTheMenu) {
    Vender();
    SesionConDerechos({"Resumen de Ventas"});
    auto* s = Abrir<frmTiemposServicio>("Tiempos de Servicio");
    ASSERT_NE(s, nullptr);
    // Today's open lines: the plates of two lines, 10 and 15 minutes: (10 + 15) / 2.
    auto* hoy = s->findChild<FlexGridReport*>("fgrServicioHoy");
    // Headings and one product: the lemonades were given no kitchen time and do not appear.
    ASSERT_EQ(hoy->rows(), 2);
    const QStringList titulos{"NOMBREPRODUCTO", "'TIEMPO MAXIMO'", "'TIEMPO MINIMO'", "PROMEDIO", "DATOS"};
    // Capitals are evened out for today's grid; the historic one is compared below letter by
    // letter.
    EXPECT_EQ(Fila(hoy, 0).join(u'|').toUpper(), titulos.join(u'|'));
    EXPECT_EQ(hoy->TextMatrix(1, 0), "Bandeja Paisa");
    // valor gives the figure behind the cell, TextMatrix the text shown; the average is checked as
    // text to cover the decimal comma.
    EXPECT_EQ(hoy->valor(1, 1).toDouble(), 15);
    EXPECT_EQ(hoy->valor(1, 2).toDouble(), 10);
    EXPECT_EQ(hoy->TextMatrix(1, 3), "12,5");
    EXPECT_EQ(hoy->valor(1, 4).toInt(), 2);
    // Closes the screen so that the next Abrir builds a new one, which reads today's lines afresh.
    // From here on s and hoy must not be used until s is assigned again.
    RegistroPantallas::Global().CerrarTodas();

    ASSERT_TRUE(CerrarDia(false, {}).ok);
    FechaDeTrabajo().FechaSistema = QDate(2024, 3, 6);
    s = Abrir<frmTiemposServicio>("Tiempos de Servicio");
    ASSERT_NE(s, nullptr);
    EXPECT_LE(s->findChild<FlexGridReport*>("fgrServicioHoy")->rows(), 1) << "the day was closed";
    auto* historico = s->findChild<FlexGridReport*>("frgServicioHistorico");
    // The expected number of rows includes the headings, so 2 is one product and 1 is nothing
    // found.
    struct Caso {
        QDate desde, hasta;
        int filas;
    };
    for (const Caso& c : std::vector<Caso>{{{2024, 3, 5}, {2024, 3, 5}, 2},
                                           {{2024, 3, 1}, {2024, 3, 31}, 2},
                                           {{2024, 3, 6}, {2024, 3, 6}, 1},    // only the open day: not archived yet
                                           {{2024, 3, 5}, {2024, 3, 4}, 1}}) { // ends before it starts
        s->findChild<QDateEdit*>("dtpFechaInicial")->setDate(c.desde);
        s->findChild<QDateEdit*>("dtpFechaFinal")->setDate(c.hasta);
        s->findChild<QPushButton*>("cmdConsultar")->click();
        // A query without results may leave the grid with its headings or with no row at all; both
        // count as 1.
        EXPECT_EQ(std::max(historico->rows(), 1), c.filas) << c.desde.toString().toStdString();
        if (c.filas == 2) {
            EXPECT_EQ(Fila(historico, 0), titulos) << "the same headings on both engines";
            EXPECT_EQ(historico->TextMatrix(1, 3), "12,5");
        }
    }
}

// ---- Today's product sales ----

TEST_F(PantallasHistoria, TodaysListSumsTheOpenDayAndDisablesTheCashOffice) {
    Vender();
    // Declared outside the block so that it outlives the list opened over it, and its state can be
    // looked at once more afterwards.
    QWidget caja;
    {
        FrmVentas s(&caja);
        s.show();
        s.activateWindow();
        QApplication::setActiveWindow(&s);
        QApplication::processEvents();
        s.ConstruirLista();
        EXPECT_FALSE(caja.isEnabled());
        const auto& l = s.LineasMostradas();
        // The heading, two products and the total.
        ASSERT_EQ(l.size(), 4u);
        // Quantities as the order lines store them (sale lines negative), values as sold.
        EXPECT_EQ(l[1], (QStringList{"-3", "Bandeja Paisa", "75.000"}));
        EXPECT_EQ(l[2], (QStringList{"-2", "Limonada", "12.000"}));
        // -3 - 2 = -5 and 75000 + 12000 = 87000. The two spaces after the label belong to the
        // text.
        EXPECT_EQ(l[3], (QStringList{"-5", "Total Ventas Hoy  ", "87.000"}));
        auto* grilla = s.findChild<QTableWidget*>("MSFlexGrid1");
        EXPECT_TRUE(grilla->item(2, 1)->font().bold());
        EXPECT_EQ(grilla->item(2, 1)->background().color(), QColor(128, 255, 128));
        ASSERT_TRUE(s.ButtonImprimir_Click());
        const QString t = captura->Texto();
        EXPECT_TRUE(t.contains("Estado Ventas") && t.contains("Total Ventas Hoy") && t.contains("Limonada")) << t.toStdString();
        s.close();
        // Checked before the block ends: closing the list must already give the cash office back,
        // without waiting for the object to be destroyed.
        EXPECT_TRUE(caja.isEnabled());
    }
    EXPECT_TRUE(caja.isEnabled());
}

TEST(ListaVentasHoy, LinesAndTotalRow) {
    struct Caso {
        std::vector<RegVentaProductoHoy> ventas;
        std::vector<QStringList> esperado;
    };
    // The heading line comes first even when there are no sales, and the total row follows with
    // quantity 0 and a blank value. In the second case 0.5 + 1.5 + 1 = 3 and 1500 + 9000 = 10500.
    // The quantity 40000 has no thousands point, while the value does.
    const QStringList cab{"Cant", "Producto", "Valor"};
    for (const Caso& c : std::vector<Caso>{
             {{}, {cab, {"0", "Total Ventas Hoy  ", ""}}},
             {{{"Arepa", 0.5, Moneda(1500)}, {"Jugo", 1.5, Moneda(9000)}, {"Gratis", 1, Moneda()}},
              {cab, {"0,5", "Arepa", "1.500"}, {"1,5", "Jugo", "9.000"}, {"1", "Gratis", ""}, {"3", "Total Ventas Hoy  ", "10.500"}}},
             {{{"Agua", 40000, Moneda(80000000)}}, {cab, {"40000", "Agua", "80.000.000"}, {"40000", "Total Ventas Hoy  ", "80.000.000"}}},
         })
        EXPECT_EQ(FrmVentas::Lineas(c.ventas), c.esperado);
}

// ---- Monthly product sales ----

plataforma::Recordset Resumen(const std::vector<plataforma::Fila>& filas) {
    // Builds the answer of the monthly query in memory, with no connection behind it. The cells of
    // a row must follow the order of these five columns.
    plataforma::ResultadoConsulta d;
    d.columnas = {"NOMBREPRODUCTO", "CN", "VAL", "IMPUESTO", "TOTAL"};
    d.filas = filas;
    return plataforma::Recordset(nullptr, std::move(d), {}, {});
}

TEST_F(PantallasHistoria, TheMonthlySummaryUsesTheMonthAndYearPickedAndAddsExactTotals) {
    FechaDeTrabajo().FechaSistema = QDate(2024, 3, 5);
    QList<QPair<int, int>> pedidos;
    // Must be installed before the dialog is built, since its constructor already asks for the
    // working month. Noting each month and year asked for lets the test see both what was
    // requested and that nothing was.
    DialogRventas::InstalarFuenteResumen([&pedidos](int mes, int anio) {
        pedidos << qMakePair(mes, anio);
        if (mes != 2) return Resumen({});
        // Amounts as currency texts or as numbers: both add up exactly.
        return Resumen({{"Bandeja Paisa", 3, "$ 75.000,10", "$ 63.025,21", "$ 63.025,21"},
                        {"Limonada", 2, 12000.2, 10084.03, 10084.03}});
    });
    DialogRventas d;
    EXPECT_EQ(pedidos, (QList<QPair<int, int>>{{3, 2024}})) << "the working month at load";
    auto* totales = d.findChild<QTableWidget*>("TablaTotales");
    auto* ventas = d.findChild<FlexGridReport*>("TablaVentas");
    ASSERT_EQ(totales->columnCount(), 5);
    EXPECT_EQ(totales->item(0, 0)->text(), "TOTALES");
    EXPECT_EQ(totales->item(0, 2)->text(), FormatoPesos(Moneda(), 2)) << "a month without sales";
    EXPECT_EQ(ventas->Cols(), 5);
    // The list of months counts from 0, so index 1 asks for month 2.
    d.findChild<QComboBox*>("ComboMes")->setCurrentIndex(1);
    d.findChild<QLineEdit*>("TextAno")->setText("2023");
    d.findChild<QPushButton*>("CommandButton1")->click();
    EXPECT_EQ(pedidos.last(), qMakePair(2, 2023));
    EXPECT_EQ(ventas->rows(), 3);
    EXPECT_EQ(ventas->TextMatrix(0, 4), "Valor sin\r\n   Iva");
    // 75000.10 + 12000.20 = 87000.30, which is 870003000 ten-thousandths.
    EXPECT_EQ(totales->item(0, 2)->text(), FormatoPesos(Moneda::DesdeUnidades(870003000), 2));
    // 63025.21 + 10084.03 = 73109.24; the cents would show a sum made with rounding.
    EXPECT_EQ(totales->item(0, 3)->text(), FormatoPesos(Moneda::DesdeUnidades(731092400), 2));
    EXPECT_EQ(totales->item(0, 4)->text(), FormatoPesos(Moneda::DesdeUnidades(731092400), 2));
    // A year that is no year, or no year of this program's, asks nothing and is told naming the box.
    for (const char* hostil : {"", "abc", "-2023", "0", "24", "0023", "20230", "5.000", "2023,5", "1e300", "NaN", "Inf", "20\x01" "23"}) {
        SCOPED_TRACE(hostil);
        const int antes = pedidos.size();
        respondedor().registros.clear();
        d.findChild<QLineEdit*>("TextAno")->setText(QString::fromLatin1(hostil));
        d.findChild<QPushButton*>("CommandButton1")->click();
        EXPECT_EQ(pedidos.size(), antes);
        ASSERT_EQ(respondedor().registros.size(), 1u);
        EXPECT_TRUE(respondedor().Textos().value(0).startsWith("Año: ")) << respondedor().Textos().value(0).toStdString();
    }
    // The export goes to the folder picked, named by the month.
    d.findChild<QLineEdit*>("TextAno")->setText("2023");
    d.findChild<QPushButton*>("CommandButton1")->click();
    QTemporaryDir carpeta;
    // Stands in for the folder dialog, which would otherwise wait for a user.
    d.ElegirCarpeta = [&carpeta] { return carpeta.path(); };
    const QString ruta = d.CommandButton2_Click();
    EXPECT_EQ(QFileInfo(ruta).fileName(), "Ventas" + d.findChild<QComboBox*>("ComboMes")->currentText() + ".xlsx");
    EXPECT_TRUE(QFileInfo::exists(ruta));
    // An empty path is how a cancelled choice is told.
    d.ElegirCarpeta = [] { return QString(); };
    EXPECT_TRUE(d.CommandButton2_Click().isEmpty()) << "no folder picked: no export";
}

// The statistics menu opens the monthly summary with the values' right, on the working month.
TEST_F(PantallasHistoria, TheMonthlySummaryOpensFromTheMenuWithTheValuesRight) {
    FechaDeTrabajo().FechaSistema = QDate(2024, 3, 5);
    // The neighbouring right, for quantities, must not open a screen that shows values.
    SesionConDerechos({"Movimiento Mensual Productos Cantidad"});
    EXPECT_EQ(Abrir<DialogRventas>("Resumen Mensual de Ventas"), nullptr) << "refused without its right";
    EXPECT_EQ(respondedor().Textos(), QStringList{DerechosPantalla::TextoSinDerecho()});
    SesionConDerechos({"Movimiento Mensual Productos Valor"});
    auto* d = Abrir<DialogRventas>("Resumen Mensual de Ventas");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "Resumen de Ventas");
    EXPECT_TRUE(d->isVisible());
    // Index 2 is March, the working month.
    EXPECT_EQ(d->findChild<QComboBox*>("ComboMes")->currentIndex(), 2);
}

// Every grid of these screens asks the user where a workbook goes.
TEST_F(PantallasHistoria, EveryGridExportsToAFolderTheUserPicks) {
    SesionConDerechos({"Resumen de Ventas"});
    FrmRVentas r;
    frmTiemposServicio t;
    DialogRventas d;
    // The grids take their folder from a function; one without it would have nobody to ask.
    for (FlexGridReport* g : {r.findChild<FlexGridReport*>("fgrResumenCaja"), t.findChild<FlexGridReport*>("fgrServicioHoy"),
                              t.findChild<FlexGridReport*>("frgServicioHistorico"), d.findChild<FlexGridReport*>("TablaVentas")})
        EXPECT_TRUE(static_cast<bool>(g->CarpetaExportacion)) << g->objectName().toStdString();
    QTemporaryDir carpeta;
    // Set after the dialog built its grid, so the grid has to call the dialog's function at the
    // moment of export and not a copy taken earlier.
    d.ElegirCarpeta = [&carpeta] { return carpeta.path(); };
    d.findChild<FlexGridReport*>("TablaVentas")->ExportarExcel();
    EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files).size(), 1);
}

// ---- Pictures ----

class CapturasHistoria : public PantallasHistoria, public ::testing::WithParamInterface<QSize> {
protected:
    // Shows the screen at the size under test, checks it for touch problems and saves its picture.
    // The widgets in aparte are handed to the touch check separately from the screen itself.
    void Revisar(QWidget* w, const QString& nombre, const QList<QWidget*>& aparte) {
        w->resize(GetParam());
        w->show();
        QApplication::processEvents();
        // A resize cannot go below the minimum a layout needs, so a screen too big for the display
        // ends up larger than asked and is caught here.
        EXPECT_LE(w->width(), GetParam().width());
        EXPECT_LE(w->height(), GetParam().height());
        // Comparing the joined list with an empty text prints the problems themselves when the
        // test fails.
        EXPECT_EQ(ProblemasTactiles(w, aparte).join(u'\n').toStdString(), "") << nombre.toStdString();
        EXPECT_TRUE(GuardarCaptura(w, QString("%1-%2x%3.png").arg(nombre).arg(GetParam().width()).arg(GetParam().height())));
    }
};

TEST_P(CapturasHistoria, ResumenYTiempos) {
    VenderYCerrar();
    SesionConDerechos({"Resumen de Ventas"});
    SegundaConfiguracion().ImprimirConsolidadoCierreProductos = true;
    auto* r = Abrir<FrmRVentas>("Resumen Ventas");
    ASSERT_NE(r, nullptr);
    r->findChild<QPushButton*>("cmdCierre")->click();
    Revisar(r, "resumen-ventas", {r->findChild<FlexGridReport*>("fgrResumenCaja")});
    auto* t = Abrir<frmTiemposServicio>("Tiempos de Servicio");
    ASSERT_NE(t, nullptr);
    // The archived times are on the second tab, which has to be in front to appear in the picture.
    t->findChild<QTabWidget*>("SSTab")->setCurrentIndex(1);
    // The first day reaches back over the sales of 5 March; the last day stays as the screen
    // opened with it.
    t->findChild<QDateEdit*>("dtpFechaInicial")->setDate(QDate(2024, 3, 1));
    t->findChild<QPushButton*>("cmdConsultar")->click();
    Revisar(t, "tiempos-servicio", {t->findChild<FlexGridReport*>("frgServicioHistorico")});
}

TEST_P(CapturasHistoria, VentasHoyYResumenMes) {
    Vender();
    QWidget caja;
    // Declared after its parent and so destroyed before it, which keeps the parent from deleting
    // an object on the stack.
    FrmVentas v(&caja);
    v.ConstruirLista();
    Revisar(&v, "estado-ventas", {v.findChild<QTableWidget*>("MSFlexGrid1")});
    // Gives the same figures for any month, so the picture does not depend on the working date.
    DialogRventas::InstalarFuenteResumen([](int, int) {
        return Resumen({{"Bandeja Paisa", 3, "$ 75.000,00", "$ 63.025,21", "$ 63.025,21"},
                        {"Limonada", 2, "$ 12.000,00", "$ 10.084,03", "$ 10.084,03"}});
    });
    DialogRventas d;
    Revisar(&d, "resumen-mes", {d.findChild<FlexGridReport*>("TablaVentas"), d.findChild<QTableWidget*>("TablaTotales")});
}

// Runs both picture tests once at each size, with the size in the name of the test.
INSTANTIATE_TEST_SUITE_P(Pantallas, CapturasHistoria, ::testing::Values(QSize(1024, 768), QSize(1366, 768)), NombreTamano);

} // namespace
