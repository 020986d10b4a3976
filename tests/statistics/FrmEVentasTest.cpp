// The sales statistics screen: opened from the menu after a business day closed into history
// its figures are the hand sums; months, years and groups chosen; rights at the action; a
// failing query inside the error boundary; the chart; the export; pictures.
#include "PruebaEstadisticas.h"
#include "fixtures/DiaNegocio.h"
#include "fixtures/NombreTamano.h"
#include "session/RevisionTactil.h"
#include "session/SesionPrueba.h"

#include "app/Servicios.h"
#include "base/ConceptosFila.h"
#include "base/FechaDeTrabajo.h"
#include "base/Moneda.h"
#include "cashoffice/CierreCompleto.h"
#include "controls/BtnGeneral.h"
#include "controls/MatrizBotones.h"
#include "controls/TextValidador.h"
#include "parties/pantallas/frmProveedores.h"
#include "reportgrid/FlexGridReport.h"
#include "session/RegistroPantallas.h"
#include "statistics/DialogUnidadesVendidas.h"
#include "statistics/FrmEVentas.h"

#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QCheckBox>
#include <QPushButton>
#include <QComboBox>
#include <QFileInfo>
#include <QRadioButton>
#include <QStringList>
#include <vector>

namespace {

// The exact right text the screen asks for. It goes into the session of each test that expects the
// screen to open, so if the text checked by the screen changes, AbrirDelMenu starts giving nullptr
// here.
const char* const kDerecho = "Ventas por medio de Pago";

// Opens the real screen through the global registry and drives it by its child widgets. The
// helpers find controls by object name and use the result without a null check, so renaming a
// control in the screen crashes these tests instead of failing an expectation.
class FrmEVentasTest : public PruebaEstadisticas {
protected:
    // Screens are registered after the base is ready and before any test body, because
    // AbrirDelMenu finds the window by its registered name.
    void SetUp() override {
        PruebaEstadisticas::SetUp();
        RegistrarPantallas();
    }
    // Windows are closed and pending events run while the session and the base fixture still
    // exist. The folder chooser is reached through a static function and so outlives the window:
    // without the reset, a lambda left by one test would be called in the next.
    void TearDown() override {
        RegistroPantallas::Global().CerrarTodas();
        QApplication::processEvents();
        FrmEVentas::ElegirCarpeta() = nullptr;
        CerrarUsuarioSesion();
        PruebaEstadisticas::TearDown();
    }
    // Gives nullptr both when the registry refuses to open and when the open window is of another
    // class, so callers assert on it first. Events are run before the lookup to let queued work of
    // the opening finish. Calling it again while the screen is open returns the same window, so it
    // is no way to get a fresh one.
    FrmEVentas* AbrirDelMenu() {
        if (!RegistroPantallas::Global().Abrir(QStringLiteral("Ventas"))) return nullptr;
        QApplication::processEvents();
        return qobject_cast<FrmEVentas*>(RegistroPantallas::Global().Abierta(QStringLiteral("Ventas")));
    }
    static FlexGridReport* Grilla(QWidget* w) { return w->findChild<FlexGridReport*>("FlexDatos"); }
    // The month is 1 to 12 but the buttons are numbered from 0: Mes(w, 2) clicks OptMes_1. It uses
    // click() because that signals even on a radio button already checked, which the tests need to
    // load the same month again.
    static void Mes(QWidget* w, int mes) { w->findChild<QRadioButton*>(QStringLiteral("OptMes_%1").arg(mes - 1))->click(); }
    // Flattens the chart to plain values, series by series and set by set, skipping any series
    // that is not made of bars. Amounts come back as plotted, that is in thousands.
    static QList<qreal> Barras(FrmEVentas* f) {
        QList<qreal> v;
        for (QAbstractSeries* s : f->Grafico()->series())
            if (auto* b = qobject_cast<QBarSeries*>(s))
                for (QBarSet* set : b->barSets())
                    for (int i = 0; i < set->count(); ++i) v << set->at(i);
        return v;
    }
    // Products of two groups sold in February of two years and bought in February 2024.
    void HistoriaDeProductos() {
        // The code's first digits are the group: 101 for the dish, 201 for the drink. For February
        // 2024 the dish adds up to 50000 + 25000.4 = 75000.4, and the fraction shows whether sums
        // are rounded only for display. The 2023 row is large so that a mixed-up year stands out.
        // The purchase is stored with a negative value.
        Rvent("Ventas", "Bandeja Paisa", 2, 50000, "2024-02-01", "101001");
        Rvent("Ventas", "Bandeja Paisa", 1, 25000.4, "2024-02-29", "101001");
        Rvent("Ventas", "Limonada", 3, 18000, "2024-02-29", "201001");
        Rvent("Ventas", "Bandeja Paisa", 9, 225000, "2023-02-10", "101001");
        Rvent("Compras y Gastos", "CARNE", 5, -40000, "2024-02-03", "101001", "620501001");
    }
};

// A day sold and paid in cash and by card, tips and diners, closed by the cash office.
TEST_F(FrmEVentasTest, OpensFromTheMenuWithAClosedBusinessDayAndItsFiguresAreTheHandSums) {
    {
        DiaNegocio dia(db(), QDate(2024, 3, 5));
        dia.Producto("101", "Bandeja Paisa", 25000).Producto("201", "Limonada", 6000, "Bebidas", "Bar");
        dia.Pedido("7", {{"101", 2}, {"201", 1}}, "12:40:00");
        ASSERT_GT(dia.PagarEfectivo("7"), 0);  // 56000
        dia.Pedido("8", {{"101", 1}, {"201", 2}}, "13:10:00");
        // The order is 25000 + 2 x 6000 = 37000 and the card pays 40000, the rest being the tip.
        // Gross sales must therefore be 56000 + 37000 = 93000, with the 3000 only under Propinas.
        ASSERT_GT(dia.Pagar("8", {DiaNegocio::Medio(1, "Tarjeta", 40000)}, Moneda(3000)), 0);  // 37000 and a 3000 tip
        const ResultadoCierre r = CerrarDia(false, {});
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    // A day of the month before stays out of March.
    Rvent("Venta Diaria", "Total Ventas", 0, 70000, "2024-02-29");
    SesionConDerechos({kDerecho});
    FrmEVentas* f = AbrirDelMenu();
    ASSERT_NE(f, nullptr);
    FlexGridReport* g = Grilla(f);
    // Row 0 of the grid is the heading, so the day is row 1, Total row 2 and Promedio row 3. The
    // other row counts in these tests are made up the same way: a count of 4 is one data row.
    ASSERT_EQ(g->rows(), 4) << "one closed day, Total and Promedio";
    struct Caso {
        int fila;
        const char* columna;
        const char* texto;
    };
    // With a single day, the total and the mean must both repeat that day's figure, as 37.000 does
    // for the card.
    const std::vector<Caso> casos = {
        {1, "Dia", "05"},
        {1, "Total Venta Bruta", "93.000"},
        {1, "Ventas Efectivo", "56.000"},
        {1, "Ventas Tarjeta", "37.000"},
        {1, "Total Venta Neta", "93.000"},
        {1, "Propinas", "3.000"},
        {2, "Dia", "Total"},
        {2, "Total Venta Bruta", "93.000"},
        {3, "Dia", "Promedio"},
        {3, "Ventas Tarjeta", "37.000"},
    };
    for (const Caso& c : casos) EXPECT_EQ(g->TextMatrix(c.fila, c.columna), QString(c.texto)) << c.columna;
    // The chart starts on the gross sales, in thousands, and its buttons change the column.
    EXPECT_EQ(f->Grafico()->title(), QString("Comportamiento Total Venta Bruta"));
    // 93000 is plotted as 93.0. There is one bar only, so the Total and Promedio rows stay out of
    // the chart.
    EXPECT_EQ(Barras(f), QList<qreal>({93.0}));
    auto* botones = f->findChild<MatrizBotones*>("MBtnOpcionesGrafica");
    QStringList captions;
    for (int i = 0; i < botones->NumeroElementos(); ++i) captions << botones->Caption(i);
    EXPECT_FALSE(captions.contains("XX"));
    // The signal carries the button's position, so it is looked up by caption instead of being
    // fixed, since the position depends on the columns of the month. A missing caption gives -1,
    // which the assertion stops before it is emitted.
    const int propinas = static_cast<int>(captions.indexOf("Propinas"));
    ASSERT_GE(propinas, 0);
    emit botones->Click(propinas);
    EXPECT_EQ(f->Grafico()->title(), QString("Comportamiento Propinas"));
    EXPECT_EQ(Barras(f), QList<qreal>({3.0}));
    // February: the other month's day alone.
    Mes(f, 2);
    ASSERT_EQ(g->rows(), 4);
    EXPECT_EQ(g->TextMatrix(1, "Dia") + "|" + g->TextMatrix(1, "Total Venta Bruta"), QString("29|70.000"));
    // A second opening shows the same window.
    ASSERT_EQ(AbrirDelMenu(), f);
}

TEST_F(FrmEVentasTest, ProductsUseTheTickedGroupsTheChosenMonthAndTheTypedYear) {
    // The working date is in March while the history is in February, so the figures below can only
    // come from the chosen month and the typed year.
    FechaDeTrabajo().FechaSistema = QDate(2024, 3, 5);
    HistoriaDeProductos();
    SesionConDerechos({kDerecho});
    FrmEVentas* f = AbrirDelMenu();
    ASSERT_NE(f, nullptr);
    f->findChild<BtnGeneral*>("cmdVentasProducto")->Click();
    // This one button loads the products, and its caption follows the ticks: with none it offers
    // the complete list, with one or more it offers to generate.
    auto* boton = f->findChild<BtnGeneral*>("CmdTodos");
    EXPECT_TRUE(f->findChild<QWidget*>("FrameFiltro")->isVisible());
    EXPECT_EQ(boton->Caption(), QString("Lista Completa"));
    QCheckBox* carnes = nullptr;
    // The group boxes have no fixed object name to rely on here, so the box is found by the group
    // code that starts its text. It stays null if the group was not listed.
    for (QCheckBox* c : f->findChildren<QCheckBox*>())
        if (c->text().startsWith("101")) carnes = c;
    ASSERT_NE(carnes, nullptr);
    carnes->click();
    EXPECT_EQ(boton->Caption(), QString("Generar"));
    // The month chosen and the year typed, not a fixed first month.
    f->findChild<QRadioButton*>("OptMes_1")->setChecked(true);
    f->findChild<TextValidador*>("txtYear")->setText("2024");
    boton->Click();
    FlexGridReport* g = Grilla(f);
    // Heading, Bandeja Paisa, Total and Promedio. Limonada belongs to group 201, which is not
    // ticked; if the filter were ignored there would be 5 rows.
    ASSERT_EQ(g->rows(), 4);
    // Day headings read as numbers to the grid: the days are read from the screen's table.
    const TablaEstadistica& t = f->Tabla();
    // The table counts its rows from 0 without a heading, so its row 0 is the grid's row 1. The
    // amounts are 50000 on day 01 and 25000.4 on day 29.
    EXPECT_EQ(g->TextMatrix(1, "NombreProducto") + "|" + g->TextMatrix(1, "Total Ventas") + "|" +
                  LogicaFrmEVentas::TextoCelda(t, 0, t.Columna("01")) + "|" + LogicaFrmEVentas::TextoCelda(t, 0, t.Columna("29")),
              QString("Bandeja Paisa|75.000|50.000|25.000"));
    EXPECT_EQ(g->TextMatrix(2, "Total Ventas"), QString("75.000")) << "the exact sum, rounded for display";
    EXPECT_EQ(f->Grafico()->title(), QString("Comportamiento Total Ventas"));
    // Another year through the month options; the ticked group stays.
    f->findChild<TextValidador*>("txtYear")->setText("2023");
    // February is already checked at this point, so it is the click itself, not a change of month,
    // that reloads with the new year.
    Mes(f, 2);
    ASSERT_EQ(g->rows(), 4);
    EXPECT_EQ(g->TextMatrix(1, "Total Ventas"), QString("225.000"));
    // Every group when none is ticked; the purchases view reads its own concept.
    f->findChild<TextValidador*>("txtYear")->setText("2024");
    f->findChild<BtnGeneral*>("cmdCompras")->Click();
    f->findChild<BtnGeneral*>("CmdTodos")->Click();
    ASSERT_EQ(g->rows(), 4);
    // The purchase is stored as -40000 and shown without its sign.
    EXPECT_EQ(g->TextMatrix(1, "NombreProducto") + "|" + g->TextMatrix(1, "Total Ventas"), QString("CARNE|40.000"));
    // A year box that holds no year loads nothing and says so.
    respondedor().registros.clear();
    f->findChild<TextValidador*>("txtYear")->setText("");
    Mes(f, 2);
    EXPECT_EQ(respondedor().Textos(), QStringList{"Año: escriba un número."});
    // The figures of the previous load must go as well: at most the heading row is left, so nobody
    // reads old amounts beside an invalid year.
    EXPECT_LE(g->rows(), 1);
}

TEST_F(FrmEVentasTest, RightsAreCheckedWhenTheScreenOpensAndAtEveryLoad) {
    // Opening uses the month of the working date as a whole: the row of the 29th is shown below
    // although the working date is the 20th.
    FechaDeTrabajo().FechaSistema = QDate(2024, 2, 20);
    HistoriaDeProductos();
    Rvent("Venta Diaria", "Total Ventas", 0, 70000, "2024-02-29");
    SesionConDerechos({});
    EXPECT_EQ(AbrirDelMenu(), nullptr);
    // One message exactly: the refusal is told, and told once.
    EXPECT_EQ(respondedor().registros.size(), 1u);
    SesionConDerechos({kDerecho});
    FrmEVentas* f = AbrirDelMenu();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Grilla(f)->rows(), 4);
    // The right taken away while the screen is open: the next load refuses.
    SesionConDerechos({});
    respondedor().registros.clear();
    Mes(f, 2);
    EXPECT_EQ(respondedor().registros.size(), 1u);
    // A refused load also empties the grid, so figures loaded under the earlier right do not stay
    // on view.
    EXPECT_LE(Grilla(f)->rows(), 1);
}

// The third parties' "Estadisticas" button opens these statistics, with their own right.
TEST_F(FrmEVentasTest, TheThirdPartiesStatisticsButtonOpensThisScreen) {
    FechaDeTrabajo().FechaSistema = QDate(2024, 2, 20);
    HistoriaDeProductos();
    auto& r = RegistroPantallas::Global();
    // The third parties' window lives only inside this lambda. The statistics are looked up after
    // it has been destroyed, so they must not depend on the window that opened them.
    const auto pulsar = [] {
        frmProveedores terceros;
        terceros.findChild<QPushButton*>("Command3")->click();
        QApplication::processEvents();
    };
    // Without the statistics' right the opening is refused and told.
    SesionConDerechos({"Consultar Cuentas por Pagar"});
    pulsar();
    EXPECT_EQ(r.Abierta(QStringLiteral("Ventas")), nullptr);
    EXPECT_EQ(r.Abierta(QStringLiteral("Resumen Ventas")), nullptr);
    EXPECT_EQ(respondedor().registros.size(), 1u);
    respondedor().registros.clear();
    // The right to the sales summary is given too, so that its window staying closed shows which
    // screen the button chooses and not a lack of rights.
    SesionConDerechos({"Consultar Cuentas por Pagar", kDerecho, "Resumen de Ventas"});
    pulsar();
    auto* f = qobject_cast<FrmEVentas*>(r.Abierta(QStringLiteral("Ventas")));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(r.Abierta(QStringLiteral("Resumen Ventas")), nullptr);
    EXPECT_TRUE(respondedor().registros.empty());
}

TEST_F(FrmEVentasTest, AFailingQueryIsToldAndTheScreenStaysUsable) {
    FechaDeTrabajo().FechaSistema = QDate(2024, 2, 20);
    Rvent("Venta Diaria", "Total Ventas", 0, 70000, "2024-02-29");
    SesionConDerechos({kDerecho});
    FrmEVentas* f = AbrirDelMenu();
    ASSERT_NE(f, nullptr);
    // Renaming the table makes the query fail with a real database error while keeping the row, so
    // the same load can be tried again once the name is restored.
    db().Ejecutar("ALTER TABLE Rvent RENAME TO Rvent_fuera");
    respondedor().registros.clear();
    Mes(f, 2);
    // One message, although a single month choice may run several steps: the error is reported
    // once for the whole load.
    ASSERT_EQ(respondedor().registros.size(), 1u);
    EXPECT_EQ(respondedor().registros[0].icono, IconoMensaje::Error);
    EXPECT_TRUE(f->isVisible());
    // The month choice is still there to try again, not only the waiting notice.
    EXPECT_TRUE(f->findChild<QWidget*>("frmSeleccionMes")->isVisible());
    EXPECT_FALSE(f->findChild<QWidget*>("Label1")->isVisible());
    db().Ejecutar("ALTER TABLE Rvent_fuera RENAME TO Rvent");
    // The same window must recover by a plain click on the month, without being closed and opened
    // again.
    Mes(f, 2);
    EXPECT_EQ(Grilla(f)->TextMatrix(1, "Total Venta Bruta"), QString("70.000"));
}

TEST_F(FrmEVentasTest, TheTableIsExportedToTheChosenFolderUnderItsTitle) {
    FechaDeTrabajo().FechaSistema = QDate(2024, 5, 20);
    Rvent("Venta Diaria", "Total Ventas", 0, 70000, "2024-05-02");
    SesionConDerechos({kDerecho});
    FrmEVentas* f = AbrirDelMenu();
    ASSERT_NE(f, nullptr);
    QString titulo;
    // The argument is an output: whoever is connected to the signal writes the title into the
    // string. It is read straight after the emit, so the connection has to be a direct one.
    emit Grilla(f)->NombrarArchivo(titulo);
    EXPECT_EQ(titulo, QString("Comportamiento Ventas Por Medio de Pago"));
    const QString carpeta = dir_.filePath("informes/estadisticas");
    // Replaces the folder question with a fixed answer. The lambda holds the local path by
    // reference, so it must not be called after this test ends; it is replaced below and cleared
    // in TearDown.
    FrmEVentas::ElegirCarpeta() = [&] { return carpeta; };
    f->ExportarEstadistica();
    // The 5 is the month of the data shown, May, written without a leading zero. The file name is
    // built apart from the title checked above.
    EXPECT_TRUE(QFileInfo::exists(carpeta + "/EstadisticaVentas 5.xlsx"));
    // No folder chosen: nothing written.
    FrmEVentas::ElegirCarpeta() = [] { return QString(); };
    respondedor().registros.clear();
    f->ExportarEstadistica();
    EXPECT_TRUE(respondedor().registros.empty());
}

// The builders no control of the screen starts: sales per day with the open day, sales per
// hour of the closed days, twelve months per product.
TEST_F(FrmEVentasTest, FurtherBuildersReadTheMonthOfTheWorkingDate) {
    // The working date sets the range of all three builders: days 1 to 5 of March for the daily
    // sales, March for the hours, and the twelve months that end in March for the products.
    FechaDeTrabajo().FechaSistema = QDate(2024, 3, 5);
    Rvent("Venta Diaria", "Total Ventas", 0, 100000, "2024-03-01");
    Rvent("Propinas Recibidas", "Propinas", 0, -5000, "2024-03-01");
    Rvent(conceptos::kComprasGastosDiario, "Compras", 0, -30000.5, "2024-03-02");  // the purchases section a closing stores
    Rvent("Venta Diaria", "Total Ventas", 0, 70000, "2024-02-28");  // the month before
    // A pending order has no place in the history yet. It must appear under the working date,
    // 05/03, as the open day's 20000.
    db().Ejecutar("INSERT INTO Comandas (IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, CONCEPTO, ESTADO) "
                  "VALUES ('7', 'Cerveza', 1, 20000, 'Ventas', 'Pendiente')");
    // Minutes are dropped when grouping: 21:00 and 21:59 both belong to hour 21. The February row
    // has the same hour as March rows, so a missing month filter would change the 21 row.
    for (const auto& [fecha, hora, valor] : std::vector<std::tuple<const char*, const char*, double>>{
             {"2024-03-03", "09:10:00", 1000}, {"2024-03-03", "21:00:00", 500.5}, {"2024-03-04", "21:59:00", 2000}, {"2024-02-03", "21:00:00", 9}})
        db().Ejecutar("INSERT INTO CONGEN (IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, HORA, CONCEPTO) VALUES ('7', 'Cerveza', 1, ?, ?, ?, 'Ventas')",
                      valor, QString(fecha), QString(hora));
    // The twelve months run from April 2023 to March 2024. The 999 of March 2023 is one month too
    // old; if it were let in, it would fall under the same month name as the 100.
    for (const auto& [fecha, valor] : std::vector<std::pair<const char*, double>>{
             {"2024-03-31", 100}, {"2024-02-29", 70}, {"2023-12-31", 50}, {"2023-03-31", 999}})
        db().Ejecutar("INSERT INTO RVMes (CONCEPTO, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, CODIGO) VALUES ('Ventas', 'Bandeja', 1, ?, ?, '101001')",
                      valor, QString(fecha));
    SesionConDerechos({kDerecho});
    FrmEVentas* f = AbrirDelMenu();
    ASSERT_NE(f, nullptr);
    using LogicaFrmEVentas::TextoCelda;
    // Joins a row's shown texts with bars, so a blank cell is seen as two bars together. It asks
    // for the table at each call and so follows whichever builder ran last.
    const auto fila = [&](int r) {
        QStringList l;
        for (int c = 0; c < f->Tabla().columnas.size(); ++c) l << TextoCelda(f->Tabla(), r, c);
        return l.join(u'|');
    };

    f->CargarVentasDiarias();
    // Five days, the ones without movement included, and the totals row.
    ASSERT_EQ(f->Tabla().filas(), 6);
    EXPECT_EQ(fila(0), QString("01/03|100.000||5.000"));
    // Purchases are stored negative: -30000.5 is shown as 30.001, without sign and with the half
    // rounded away from zero.
    EXPECT_EQ(fila(1), QString("02/03||30.001|"));
    EXPECT_EQ(fila(4), QString("05/03|20.000||")) << "the open day";
    // Sales add the closed and the open day: 100000 + 20000 = 120000.
    EXPECT_EQ(fila(5), QString("Totales |120.000|30.001|5.000"));

    f->CargarVentasPorHora();
    EXPECT_EQ(f->Tabla().columnas, QStringList({"HORA", "03/03/2024 \nDomingo", "04/03/2024 \nLunes"}));
    // Only hours with sales get a row, here 09 and 21, followed by the totals. Days without sales
    // get no column either.
    ASSERT_EQ(f->Tabla().filas(), 3);
    EXPECT_EQ(fila(1), QString("21 Horas|501|2.000"));
    // 1000 + 500.5 = 1500.5, shown as 1.501.
    EXPECT_EQ(fila(2), QString("TOTAL:|1.501|2.000"));

    f->CargarHistoricoProductos();
    EXPECT_EQ(f->Tabla().columnas.mid(0, 7), QStringList({"NombreProducto", "Codigo", "Total", "Mar", "Feb", "Ene", "Dic"}));
    ASSERT_EQ(f->Tabla().filas(), 1);
    // Months run backwards from the working date. January had no sales but keeps its column,
    // blank, and the total is 100 + 70 + 50 = 220.
    EXPECT_EQ(fila(0).section(u'|', 0, 6), QString("Bandeja|101001|220|100|70||50"));
}

// Runs the inherited set-up and tear-down once per window size, so each size starts with newly
// opened screens.
class CapturaEstadisticas : public FrmEVentasTest, public ::testing::WithParamInterface<QSize> {};

TEST_P(CapturaEstadisticas, PaymentMeansProductsAndMonthlyMovement) {
    FechaDeTrabajo().FechaSistema = QDate(2024, 2, 29);
    // Remainders of the day number give varied but repeatable figures, so pictures can be compared
    // between runs. Some days get 0, such as the dish on day 4 and the transfer on even days. The
    // means of payment are not meant to add up to the gross amount: only layout and row count are
    // checked here.
    for (int d = 1; d <= 29; ++d) {
        const QString fecha = QString("2024-02-%1").arg(d, 2, 10, QChar('0'));
        Rvent("Venta Diaria", "Total Ventas", 0, 800000 + 37000 * (d % 7), fecha);
        Rvent("Valor recibido ventas", "Efectivo", 0, -(500000 + 21000 * (d % 5)), fecha);
        Rvent("Valor recibido ventas", "Tarjeta", 0, -(300000 + 9000 * (d % 3)), fecha);
        Rvent("Valor recibido ventas", "Transferencia", 0, -(45000 * (d % 2)), fecha);
        Rvent("Valor recibido propinas", "Efectivo", 0, -(20000 + 1000 * d), fecha);
        Rvent("Ocupacion", "Comensales Hoy", 40 + d, 0, fecha);
        Rvent("Ventas", "Bandeja Paisa Especial de la Casa", d % 4, 25000 * (d % 4), fecha, "101001");
        Rvent("Ventas", "Limonada de Coco", 2 + d % 3, 6000 * (2 + d % 3), fecha, "201001");
    }
    SesionConDerechos({kDerecho, "Movimiento Mensual Productos Cantidad"});
    FrmEVentas* f = AbrirDelMenu();
    ASSERT_NE(f, nullptr);
    f->resize(GetParam());
    QApplication::processEvents();
    const QString tam = QString("%1x%2").arg(GetParam().width()).arg(GetParam().height());
    // A widget cannot be resized below its minimum, so a width or height above the requested one
    // means that the contents do not fit the screen. The size goes into the picture's name so that
    // the two runs do not overwrite each other.
    const auto revisar = [&](QWidget* w, const QString& nombre) {
        QApplication::processEvents();
        EXPECT_LE(w->width(), GetParam().width()) << nombre.toStdString();
        EXPECT_LE(w->height(), GetParam().height()) << nombre.toStdString();
        EXPECT_EQ(ProblemasTactiles(w, {w->findChild<FlexGridReport*>(), w->findChild<MatrizBotones*>()}).join(u'\n').toStdString(), "") << nombre.toStdString();
        EXPECT_TRUE(GuardarCaptura(w, nombre + "-" + tam + ".png"));
    };
    // 29 days, the heading, Total and Promedio.
    EXPECT_EQ(Grilla(f)->rows(), 32);
    revisar(f, "frmeventas-medios");
    f->findChild<BtnGeneral*>("cmdVentasProducto")->Click();
    revisar(f, "frmeventas-grupos");
    f->findChild<BtnGeneral*>("CmdTodos")->Click();
    revisar(f, "frmeventas-productos");

    // This second screen is why the session above also holds the monthly movement right.
    RegistroPantallas::Global().Abrir(QStringLiteral("Movimiento Mensual"));
    auto* u = qobject_cast<DialogUnidadesVendidas*>(RegistroPantallas::Global().Abierta(QStringLiteral("Movimiento Mensual")));
    ASSERT_NE(u, nullptr);
    u->resize(GetParam());
    u->ConsultarMovimiento("Ventas", false);
    revisar(u, "dialogunidadesvendidas");
}

INSTANTIATE_TEST_SUITE_P(Pantallas, CapturaEstadisticas, ::testing::Values(QSize(1024, 768), QSize(1366, 768)), NombreTamano);

} // namespace
