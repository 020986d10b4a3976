/*
 * Exercises the dialog that looks up invoices of closed days in the history table, CONGEN. The
 * fixture sells two invoices and archives them; tests then query a date range, pick a row, step
 * with the buttons or type a number, and check the invoice shown. The list supplies the table and
 * date of its invoices, while a number outside it is looked up in the history itself. The number,
 * table and date shown are what the reprint and the customer assignment act on. Some tests replace
 * the history with rows of their own to fix gaps, repeated numbers or a long list.
 */
#include "PruebaFacturas.h"
#include "fixtures/NombreTamano.h"
#include "PruebaImpresion.h"
#include "session/RevisionTactil.h"
#include "session/SesionPrueba.h"

#include "base/ConfiguracionPrimera.h"
#include "base/ConfiguracionSegunda.h"
#include "controls/BtnGeneral.h"
#include "history/Dao_ConGen.h"
#include "invoices/pantallas/DialogHistoricoFacturas.h"
#include "reportgrid/FlexGridReport.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <QDate>

namespace {

// Two invoices of a closed day (5 March 2024) in the history.
class HistoricoFacturas : public PruebaImpresion {
protected:
    // The sales have to precede the archiving call, which puts them into the history the dialog
    // reads; a test that sells more calls it again. Clearing the queued answers at the end keeps
    // any left from the preparation out of the tests.
    void SetUp() override {
        PruebaImpresion::SetUp();
        Impresoras({"Caja"});
        SegundaConfiguracion().FacturacionDecimales = false;
        PrimeraConfiguracion().Regimen = "Comun";
        dia().Producto("101", "Bandeja Paisa", 25000, "Platos", "Cocina", 19).Producto("201", "Limonada", 6000, "Bebidas", "Bar");
        dia().Pedido("5", {{"201", 1}});
        primera = dia().PagarEfectivo("5");
        dia().Pedido("7", {{"101", 1}, {"201", 2}});
        // 50.000 is handed over for an account of 37.000, so the detail has a change of 13.000 to
        // show.
        segunda = dia().PagarEfectivo("7", 50000);
        Dao_ConGen().setComandasComanCyG();
        SesionConDerechos({"Historico de Facturas"}, 0, "ANA");
        respondedor().respuestas.clear();
    }
    // The picker belongs to the class and not to one dialog, so it is removed before the next test
    // can use it.
    void TearDown() override {
        DialogHistoricoFacturas::InstalarElegirCliente(nullptr);
        PruebaImpresion::TearDown();
    }
    // Works as a user would: both dates first, then the button that runs the query. The default
    // range is the single day on which the fixture's invoices are dated.
    void Consultar(DialogHistoricoFacturas& d, QDate desde = QDate(2024, 3, 5), QDate hasta = QDate(2024, 3, 5)) {
        d.dtpFechaInicial->setDate(desde);
        d.dtpFechaFinal->setDate(hasta);
        d.cmdConsultar->Click();
    }
    int primera = 0, segunda = 0;
};

// The query fills the list and the range label but picks no invoice: the detail stays blank and
// the reprint disabled until a row is chosen.
TEST_F(HistoricoFacturas, AQueryListsTheDaysInvoicesAndLeavesTheDetailAlone) {
    DialogHistoricoFacturas d;
    Consultar(d);
    // Row 0 holds the headings, so two invoices make three rows and the first invoice is row 1.
    EXPECT_EQ(d.mfgFacturas->rows(), 3);
    EXPECT_EQ(d.mfgFacturas->TextMatrix(1, QString("id")), QString::number(primera));
    EXPECT_EQ(d.mfgFacturas->TextMatrix(2, QString("Cuenta")), "Mesa 7");
    EXPECT_EQ(d.mfgFacturas->TextMatrix(2, QString("Mesa")), "7");
    EXPECT_EQ(d.lblDesdeHasta->text(), QString("Desde %1 Hasta %2").arg(primera).arg(segunda));
    EXPECT_EQ(respondedor().Textos(), QStringList({"proceso terminado"}));
    EXPECT_TRUE(d.lblNFactura->text().isEmpty());
    EXPECT_FALSE(d.CommandImprimir->isEnabled()) << "nothing to reprint before an invoice is shown";

    respondedor().registros.clear();
    // A range with no invoices is told in a message of its own before the usual closing one, and
    // the range label is not cleared.
    Consultar(d, QDate(2024, 1, 1), QDate(2024, 1, 2));
    EXPECT_EQ(respondedor().Textos(), QStringList({"El dia no registra facturas ", "proceso terminado"}));
    EXPECT_EQ(d.lblDesdeHasta->text(), QString("Desde %1 Hasta %2").arg(primera).arg(segunda)) << "the last range stays";
}

// Counter sales read as counter sales in the list, as in their detail: never as "Mesa 1002".
TEST_F(HistoricoFacturas, CounterSalesReadAsCounterSalesInTheList) {
    // The same counter, table id 1002, is sold to twice, giving two invoices that must both read
    // "MOSTRADOR # 2" while the id behind them stays 1002.
    dia().Pedido("1002", {{"201", 1}});
    const int a = dia().PagarEfectivo("1002");
    dia().Pedido("1002", {{"101", 1}});
    const int b = dia().PagarEfectivo("1002");
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    // The fixture archived the day before these two sales were made, so the archiving runs again
    // to bring them into the history.
    Dao_ConGen().setComandasComanCyG();
    DialogHistoricoFacturas d;
    Consultar(d);
    // Counts the rows checked: the loop skips the fixture's own invoices, and without this count
    // it would pass even if the counter sales were missing from the list.
    int vistas = 0;
    for (int f = 1; f < d.mfgFacturas->rows(); ++f) {
        const long long id = d.mfgFacturas->TextMatrix(f, QString("id")).toLongLong();
        if (id != a && id != b) continue;
        ++vistas;
        EXPECT_EQ(d.mfgFacturas->TextMatrix(f, QString("Cuenta")), "MOSTRADOR # 2");
        // Choosing takes two steps: the grid's current row is set first, then ElegirFila loads the
        // detail of that row.
        d.mfgFacturas->row(f);
        d.ElegirFila();
        EXPECT_EQ(d.MesaFactura, "1002") << "the id the reprint uses";
        EXPECT_EQ(d.lblNMesa->text(), "MOSTRADOR # 2");
    }
    EXPECT_EQ(vistas, 2);
}

TEST_F(HistoricoFacturas, APickedInvoiceShowsItsLinesPaymentsTaxesAndCash) {
    DialogHistoricoFacturas d;
    Consultar(d);
    d.mfgFacturas->row(2);
    d.ElegirFila();
    EXPECT_EQ(d.lblNFactura->text(), QString::number(segunda));
    EXPECT_EQ(d.lblNMesa->text(), "Mesa 7");
    // Quantities are negative in the history, while the amounts stay positive.
    EXPECT_EQ(Rejilla(d.msgListaProductos), QStringList({"Bandeja Paisa|-1|25.000", "Limonada|-2|12.000"}))
        << "quantities as the history holds them";
    // The history keeps payments without a payments total: they and the taxes are shown all the same.
    EXPECT_EQ(Rejilla(d.msgMediosPago), QStringList({"Total a Pagar|37.000", "", " ventas Efectivo|37.000"}));
    // The lemonades carry no tax, so their 12.000 is the base at rate 0. The dish's 25.000
    // includes 19%: 25.000 / 1.19 = 21.008 of base and 3.992 of tax.
    EXPECT_EQ(Rejilla(d.msgImpuestos), QStringList({"Base 0|12.000", "0|0", "Base 19|21.008", "19|3.992"}));
    const QStringList detalles = Rejilla(d.msgDetalles);
    EXPECT_TRUE(detalles.contains("Efectivo Recibido|50.000")) << detalles.join('\n').toStdString();
    EXPECT_TRUE(detalles.contains("Cambio Efectivo|13.000")) << detalles.join('\n').toStdString();
    EXPECT_TRUE(d.CommandImprimir->isEnabled());
}

// The stepping buttons stay within the list and take each invoice's table and date from it.
TEST_F(HistoricoFacturas, SteppingAndSearchingFindTheInvoiceWithItsTableAndDate) {
    DialogHistoricoFacturas d;
    Consultar(d);
    d.Ultima();
    EXPECT_EQ(d.lblNFactura->text(), QString::number(segunda));
    d.Siguiente();
    EXPECT_EQ(d.NumeroFactura, primera) << "after the last comes the first";
    EXPECT_EQ(d.MesaFactura, "5");
    d.Anterior();
    EXPECT_EQ(d.NumeroFactura, segunda) << "before the first comes the last";
    // Setting the text runs the search at once; the date and the table must then be those of the
    // number found, not those of the invoice shown before.
    d.txtBuscaFactura->setText(QString::number(primera));
    EXPECT_EQ(d.FechaFactura, QDate(2024, 3, 5));
    EXPECT_EQ(d.MesaFactura, "5") << "the table found for the number";
    // The digits alone would be a valid number, so this shows that the text is judged whole and
    // not read up to its first letter.
    d.txtBuscaFactura->setText(QString::number(primera) + "x");
    EXPECT_EQ(d.NumeroFactura, primera) << "a text that is no number changes nothing";
}

// The number box is read by the one rule of typed numbers, as the invoice browser's is: what it
// refuses is told naming the box and the dialog stays on the invoice it showed; grouped
// thousands and a zero typed first read as typed.
TEST_F(HistoricoFacturas, ARefusedSearchNumberIsToldNamingTheBoxAndShowsNothingElse) {
    // "1e3" and "2,5" are numbers in other notations, but neither is a whole number written in
    // digits. The value that is too large is repeated here as typed, without grouping, unlike in
    // the invoice browser's message.
    const struct {
        const char* texto;
        const char* mensaje;
    } casos[] = {
        {"abc", "Buscar Factura: escriba un número entero."},
        {"1e3", "Buscar Factura: escriba un número entero."},
        {"-5", "Buscar Factura: el valor -5 es negativo."},
        {"2,5", "Buscar Factura: escriba un número entero."},
        {"7702004003508", "Buscar Factura: el valor 7702004003508 es demasiado grande (máximo 999999999999)."},
        {"5\x01", "Buscar Factura: tiene caracteres de control."},
    };
    DialogHistoricoFacturas d;
    Consultar(d);
    d.txtBuscaFactura->setText(QString::number(primera));
    ASSERT_EQ(d.NumeroFactura, primera);
    for (const auto& c : casos) {
        respondedor().registros.clear();
        d.txtBuscaFactura->setText(QString::fromLatin1(c.texto));
        EXPECT_EQ(d.NumeroFactura, primera) << c.texto;
        ASSERT_FALSE(respondedor().Textos().isEmpty()) << c.texto;
        EXPECT_EQ(respondedor().Textos().last(), QString::fromUtf8(c.mensaje)) << c.texto;
    }
    // Emptying the box is not an error: the invoice stays and no message is given. The next
    // number, typed after a zero, must also be found without a message, and the box itself is
    // rewritten without the zero.
    respondedor().registros.clear();
    d.txtBuscaFactura->setText(QString());
    EXPECT_EQ(d.NumeroFactura, primera);
    EXPECT_TRUE(respondedor().Textos().isEmpty()) << "a box emptied to type anew says nothing";
    d.txtBuscaFactura->setText(QStringLiteral("0") + QString::number(segunda));
    EXPECT_EQ(d.txtBuscaFactura->text(), QString::number(segunda)) << "a leading zero is dropped";
    EXPECT_EQ(d.NumeroFactura, segunda);
    EXPECT_TRUE(respondedor().Textos().isEmpty());
}

// "<<" goes to the lowest sale invoice number the history holds, counted as a number (996 comes
// before 1000), gaps or not; purchase rows carry their supplier's numbers and are no sale.
TEST_F(HistoricoFacturas, FirstGoesToTheLowestInvoiceNumberHeld) {
    // numeros are the sale rows put in the history, in no particular order and with repeats for
    // several lines of one invoice; primeraLista is where the dialog's list is said to start, and
    // esperada the number "<<" must reach.
    struct Caso {
        const char* nombre;
        std::vector<int> numeros;
        long long primeraLista, esperada;
    };
    // Ordered as text, 1000 would come before 996 and 10 before 9, so those two cases fail unless
    // the numbers are compared by value. In the third case the list starts at 100, which has no
    // row, and the answer is still 98.
    const std::vector<Caso> casos = {
        {"a run with a gap below", {100, 99, 98, 97, 95, 94}, 100, 94},
        {"several lines per invoice", {100, 100, 99, 99, 99, 98, 96}, 100, 96},
        {"the first of the list has no row", {99, 98}, 100, 98},
        {"numbers across a power of ten", {1001, 1000, 999, 998, 996}, 1001, 996},
        {"nine before ten", {10, 11, 9}, 10, 9},
        {"nothing below", {5000}, 5000, 5000},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        db().Ejecutar("DELETE FROM CONGEN");
        for (int n : k.numeros)
            db().Ejecutar("INSERT INTO CONGEN (IDFACTURA, IDMESA, FECHA, NOMBREPRODUCTO, CONCEPTO) VALUES (?, '5', '2024-03-05', "
                          "'Limonada', 'Ventas')",
                          QString::number(n));
        // Purchases with a number lower than those of the cases, one with letters and an empty
        // one: if the search did not filter by concept, it would stop at 1 or meet a text that is
        // no number.
        for (const char* otra : {"1", "FV-0001", ""})
            db().Ejecutar("INSERT INTO CONGEN (IDFACTURA, IDMESA, FECHA, NOMBREPRODUCTO, CONCEPTO) VALUES (?, '0', '2024-03-01', "
                          "'Arroz', 'Compras y Gastos')",
                          QString::fromLatin1(otra));
        // A sale numbered 0 must not be taken for the lowest invoice, though it is below the
        // expected number in each case.
        db().Ejecutar("INSERT INTO CONGEN (IDFACTURA, IDMESA, FECHA, NOMBREPRODUCTO, CONCEPTO) VALUES ('0', '5', '2024-03-01', "
                      "'Limonada', 'Ventas')");
        DialogHistoricoFacturas d;
        // The limits are set by hand, with no query run, so the answer has to come from the
        // history and not from a loaded list.
        d.PrimeraFactura = k.primeraLista;
        d.UltimaFactura = k.primeraLista;
        d.Primera();
        EXPECT_EQ(d.NumeroFactura, k.esperada);
    }
}

// After "<<" the other buttons walk from the lowest number: ">" one up, "<" one down and, below
// the lowest, round to the last of the list, and ">" past the last round to the lowest again.
TEST_F(HistoricoFacturas, TheButtonsWalkFromTheLowestNumberToTheLastOfTheList) {
    // Two invoices fall on the day queried, 60 and 61, and two are a month older, 50 and 52, with
    // 51 missing. The lowest number is thus outside the list and has a gap right after it.
    db().Ejecutar("DELETE FROM CONGEN");
    for (const auto& [n, fecha] : std::vector<std::pair<int, const char*>>{{60, "2024-03-05"}, {61, "2024-03-05"}, {50, "2024-02-01"},
                                                                         {52, "2024-02-01"}})
        db().Ejecutar("INSERT INTO CONGEN (IDFACTURA, IDMESA, FECHA, NOMBREPRODUCTO, CONCEPTO, VALOR, BIMP, IMPVR) "
                      "VALUES (?, '5', ?, 'Limonada', 'Ventas', 6000, 6000, 0)",
                      QString::number(n), QString::fromLatin1(fecha));
    DialogHistoricoFacturas d;
    Consultar(d);
    ASSERT_EQ(d.UltimaFactura, 61);
    d.Primera();
    EXPECT_EQ(d.NumeroFactura, 50);
    // From 50 the step goes to 51, which has no row: the buttons count by number and do not jump
    // to the next invoice held.
    d.Siguiente();
    EXPECT_EQ(d.NumeroFactura, 51);
    d.Anterior();
    EXPECT_EQ(d.NumeroFactura, 50);
    d.Anterior();
    EXPECT_EQ(d.NumeroFactura, 61) << "before the lowest comes the last of the list";
    d.Siguiente();
    EXPECT_EQ(d.NumeroFactura, 50) << "after the last comes the lowest";
    d.Ultima();
    EXPECT_EQ(d.NumeroFactura, 61);
}

// Numbers repeat across ranges: the reprint marks and the customer go to the invoice shown, by
// its number and its date together.
TEST_F(HistoricoFacturas, ReprintAndCustomerActOnTheInvoiceShownOnItsDateOnly) {
    // A sale with the second invoice's number but an earlier date, outside the day queried. An
    // update by number alone would reach this row too, which the two counts of zero below would
    // reveal.
    db().Ejecutar("INSERT INTO CONGEN (IDMESA, NOMBREPRODUCTO, VALOR, BIMP, IMPVR, FECHA, CONCEPTO, ESTADO, IDFACTURA) "
                  "VALUES ('9', 'Limonada', 6000, 6000, 0, '2023-12-01', 'Ventas', 'Cancelado', ?)",
                  QString::number(segunda));
    const int id = db().Query("INSERT INTO TERCEROS (Nombre, IdDocumento, CLIENTE) VALUES ('Lucía Gómez', '52123', 1) "
                              "RETURNING IDTERCERO")
                       .Entero("IDTERCERO");
    DialogHistoricoFacturas::InstalarElegirCliente([id](QWidget*) { return id; });
    DialogHistoricoFacturas d;
    Consultar(d);
    d.mfgFacturas->row(2);
    d.ElegirFila();
    d.CommandImprimir->Click();
    EXPECT_TRUE(Impreso().contains("Bandeja Paisa")) << Impreso().toStdString();
    auto marcas = db().Query("SELECT COUNT(*) AS n FROM CONGEN WHERE DETALLE = 'Imprimir' AND FECHA = '2023-12-01'");
    EXPECT_EQ(marcas.Entero("n"), 0) << "the other day's invoice of that number is not marked";
    d.bntGuardar->Click();
    EXPECT_EQ(d.lblNombreCliente->text(), "Lucía Gómez");
    auto otros = db().Query("SELECT COUNT(*) AS n FROM CONGEN WHERE TERCERO = ? AND FECHA = '2023-12-01'", QString::number(id));
    EXPECT_EQ(otros.Entero("n"), 0);
}

// An invoice of last month, found by its number alone, reprints as the history holds it.
TEST_F(HistoricoFacturas, AnInvoiceOfLastMonthFoundByNumberReprintsAsTheHistoryHoldsIt) {
    // Both lines and payments of the invoice move to February together, since the reprint looks
    // for them by number and date.
    db().Ejecutar("UPDATE CONGEN SET FECHA = '2024-02-10' WHERE IDFACTURA = ?", QString::number(segunda));
    DialogHistoricoFacturas d;
    // No query is run first, so there is no list to take the date and the table from; they have to
    // come from the history.
    d.txtBuscaFactura->setText(QString::number(segunda));
    EXPECT_EQ(d.FechaFactura, QDate(2024, 2, 10));
    EXPECT_EQ(d.lblFecha->text(), "10/02/2024");
    d.CommandImprimir->Click();
    Golden("historico-factura-reimpresa", Impreso());
    auto marcas = db().Query("SELECT COUNT(*) AS n FROM CONGEN WHERE DETALLE = 'Imprimir' AND IDFACTURA = ?", QString::number(segunda));
    EXPECT_EQ(marcas.Entero("n"), 2) << "its two sale rows carry the reprint mark";
}

// A long list is read a page at a time: the rest comes as the list is scrolled to its end, or
// all of it before an action on the whole list; the range and the stepping know every number.
TEST_F(HistoricoFacturas, ALongListIsReadAPageAtATimeAsItIsScrolled) {
    db().Ejecutar("DELETE FROM CONGEN");
    {
        // One transaction spares a commit for each of the 450 rows, and it must be confirmed
        // before the dialog reads them.
        auto tx = db().Transaccion();
        for (int n = 1; n <= 450; ++n)
            db().Ejecutar("INSERT INTO CONGEN (IDFACTURA, IDMESA, FECHA, NOMBREPRODUCTO, CONCEPTO, VALOR, BIMP, IMPVR) "
                          "VALUES (?, ?, '2024-03-05', 'Limonada', 'Ventas', 6000, 6000, 0)",
                          QString::number(n), QString::number(n % 9 + 1));
        // The table of row n is n % 9 + 1, so invoice 450 belongs to table 1, which is what the
        // jump to the last one checks.
        tx.confirmar();
    }
    DialogHistoricoFacturas d;
    // The dialog gets its size and is shown before the query, because how much is read depends on
    // whether the end of the list is in view.
    d.resize(1024, 768);
    d.show();
    Consultar(d);
    QApplication::processEvents();
    const int primeras = d.mfgFacturas->rows();
    EXPECT_GT(primeras, 2);
    EXPECT_LT(primeras, 451) << "only a first page is read";
    EXPECT_EQ(d.lblDesdeHasta->text(), "Desde 1 Hasta 450");
    // The label and this button already know number 450, although its row has not been loaded; its
    // table therefore cannot be taken from the rows in the grid.
    d.Ultima();
    EXPECT_EQ(d.MesaFactura, "1") << "the table of a number not read yet";
    auto* barra = d.mfgFacturas->TablaConsulta()->verticalScrollBar();
    // Moving the bar to its end brings the last loaded row into view, and the events processed
    // next let the following page be read.
    barra->setValue(barra->maximum());
    QApplication::processEvents();
    EXPECT_GT(d.mfgFacturas->rows(), primeras) << "the end in view reads the next page";
    // Loads what is left without scrolling. With the headings in row 0, row n must hold invoice n,
    // so a page read twice or skipped would shift the rows checked below.
    d.CompletarLista();
    ASSERT_EQ(d.mfgFacturas->rows(), 451);
    for (int fila : {1, 200, 201, 450})
        EXPECT_EQ(d.mfgFacturas->TextMatrix(fila, QString("id")), QString::number(fila)) << "in number order, none twice";
}

// The right is asked of the session before any dialog exists, and the answer follows the session
// as it changes.
TEST_F(HistoricoFacturas, OpensFromTheMenuOnlyWithItsRight) {
    SesionConDerechos({});
    EXPECT_FALSE(DialogHistoricoFacturas::PuedeAbrir());
    SesionConDerechos({"Historico de Facturas"});
    EXPECT_TRUE(DialogHistoricoFacturas::PuedeAbrir());
}

class CapturaHistoricoFacturas : public HistoricoFacturas, public ::testing::WithParamInterface<QSize> {};

TEST_P(CapturaHistoricoFacturas, FitsTheStationAndIsTouchSized) {
    const QString tam = QString("%1x%2").arg(GetParam().width()).arg(GetParam().height());
    DialogHistoricoFacturas d;
    Consultar(d);
    // An invoice is picked before measuring, so the detail grids are checked with rows in them and
    // not empty.
    d.mfgFacturas->row(2);
    d.ElegirFila();
    d.resize(GetParam());
    d.show();
    QApplication::processEvents();
    // Any problems found are joined into one text, so a failure names them together.
    EXPECT_EQ(ProblemasTactiles(&d, {d.mfgFacturas, d.msgListaProductos, d.msgMediosPago, d.msgImpuestos, d.msgDetalles})
                  .join(u'\n')
                  .toStdString(),
              "");
    EXPECT_TRUE(GuardarCaptura(&d, "historicofacturas-" + tam + ".png"));
}

// Each size runs as a test of its own, with a fresh fixture and a capture named after its width
// and height.
INSTANTIATE_TEST_SUITE_P(Pantallas, CapturaHistoricoFacturas, ::testing::Values(QSize(1024, 768), QSize(1366, 768)), NombreTamano);

} // namespace
