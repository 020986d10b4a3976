// The accounting configuration screen's own voucher entry: the green current cell, the
// advance and arrow moves with their wraps, the lookups with their highlighted row, and the
// screen that prepares it only when "Generar Comprobante" is chosen.
#include "PruebaChart.h"

#include "base/FechaDeTrabajo.h"
#include "base/Moneda.h"
#include "chart/FrmArbol.h"
#include "chart/LogicaConfgContab.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QStringList>
#include <vector>

namespace {

using E = EntradaConfgContab;

// Exercises the voucher entry of the accounting configuration screen, mostly on the
// EntradaConfgContab object without any window. Text enters through EntradaCambiada, which fills
// the current cell and may open a list; keys and clicks then move the cursor or take the
// highlighted row. SetUp prepares the entry, because a new one is not ready until the voucher is
// asked for. The last two tests open the real screens and send them key events, to see that the
// widgets follow the same rules.
class ConfgContab : public PruebaConBase {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        PlanBasico(db());
        FechaDeTrabajo().FechaSistema = QDate(2024, 3, 5);
        e.PrepararComprobante();
    }
    // The cells painted green; exactly the current one.
    std::vector<std::pair<int, int>> Verdes() const {
        // The scan covers the header row too, so a cell left green after a move shows up as a
        // second pair and fails the comparison.
        std::vector<std::pair<int, int>> v;
        for (int f = 0; f < E::kFilas; ++f)
            for (int c = 0; c < E::kColumnas; ++c)
                if (e.Color(f, c) == E::kVerde) v.emplace_back(f, c);
        return v;
    }
    QStringList Codigos() const {
        QStringList l;
        for (const auto& [a, b] : e.lista) l << a;
        return l;
    }
    E e;
};

TEST_F(ConfgContab, TheCursorAdvancesAndWrapsAndOnlyItsCellIsGreen) {
    enum Accion { Avanzar, Izq, Der, Arr, Aba };
    struct Caso {
        int fila, columna;
        Accion accion;
        int filaFin, columnaFin;
    };
    // Entry rows run from 1 to 19 and columns from 0 to 6, with row 0 as the header. Advancing
    // from the last column goes to the next row, and from (19, 6) back to (1, 0). The side arrows
    // wrap within their row, and the vertical ones wrap between 1 and 19 without touching the
    // header.
    const Caso casos[] = {
        {1, 0, Avanzar, 1, 1},  {1, 6, Avanzar, 2, 0},  {19, 6, Avanzar, 1, 0}, {3, 0, Izq, 3, 6}, {3, 6, Der, 3, 0},
        {3, 2, Der, 3, 3},      {1, 2, Arr, 19, 2},     {19, 2, Aba, 1, 2},     {5, 2, Aba, 6, 2}, {5, 2, Arr, 4, 2},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QString("%1,%2 -> %3").arg(c.fila).arg(c.columna).arg(c.accion).toStdString());
        // The click places the cursor at the start of the case, so the cases do not depend on one
        // another.
        e.Clic(c.fila, c.columna);
        switch (c.accion) {
        case Avanzar: e.AvanzarCelda(); break;
        case Izq: e.TeclaEntrada(E::Izquierda); break;
        case Der: e.TeclaEntrada(E::Derecha); break;
        case Arr: e.TeclaEntrada(E::Arriba); break;
        case Aba: e.TeclaEntrada(E::Abajo); break;
        }
        EXPECT_EQ(std::make_pair(e.fila, e.columna), std::make_pair(c.filaFin, c.columnaFin));
        EXPECT_EQ(Verdes(), (std::vector<std::pair<int, int>>{{c.filaFin, c.columnaFin}}));
    }
    EXPECT_EQ(e.tipoBusqueda, "0");
    // A click on the header keeps the current cell; rows keep their stripes.
    e.Clic(4, 3);
    EXPECT_EQ(e.Clic(0, 0), "");
    EXPECT_EQ(Verdes(), (std::vector<std::pair<int, int>>{{4, 3}}));
    // The header's green is a different shade from kVerde; otherwise the scan just above would
    // have counted it.
    EXPECT_EQ(e.Color(0, 0), QColor(0x80, 0xFF, 0x80));
    EXPECT_EQ(e.Color(1, 0), QColor(Qt::white));
}

TEST_F(ConfgContab, CodeDigitsListEveryAccountBeginningWithThemAndThePickLandsOnTheDetail) {
    e.EntradaCambiada("11");
    // Shorter codes come first, and codes of one length are in numeric order. Eight accounts
    // match, but six rows are shown at a time.
    EXPECT_EQ(Codigos(), QStringList({"11", "1105", "1110", "110505", "111005", "11050501", "110505001", "111005001"}));
    EXPECT_TRUE(e.listaVisible);
    EXPECT_EQ(e.FilasListaVisibles(), 6);
    EXPECT_EQ(e.listaActual, 0);
    // Up on the first row stays there; the list does not wrap as the grid does.
    e.TeclaLista(E::Arriba);
    EXPECT_EQ(e.listaActual, 0);
    e.TeclaLista(E::Abajo);
    e.TeclaLista(E::Abajo);
    EXPECT_EQ(e.listaActual, 2);
    EXPECT_EQ(e.ColorLista(2), E::kVerde);
    EXPECT_EQ(e.ColorLista(0), E::kVerdeClaro);
    e.PunteroLista(40);  // below the last row: the last one
    EXPECT_EQ(e.listaActual, 7);
    // Positions count from 0, so row 6 is 110505001, the seventh code of the list above.
    e.PunteroLista(6);
    // Enter takes the highlighted row, not the first.
    e.TeclaEntrada(E::Enter);
    EXPECT_EQ(e.Celda(1, E::Codigo), "110505001");
    EXPECT_EQ(e.Celda(1, E::Nombre), "CAJA GENERAL PRINCIPAL");
    // The pick fills code and name together, so the cursor skips the name column.
    EXPECT_EQ(e.columna, E::Detalle);
    EXPECT_FALSE(e.listaVisible);
    EXPECT_EQ(e.tipoBusqueda, "0");
}

TEST_F(ConfgContab, WhatIsNotADigitStringIsKeptAsTypedAndListsNothing) {
    // Only plain digits start an account search. A lone "%" must not list the whole chart, and a
    // sign makes the text something other than a code.
    for (const char* t : {"CAJA", "1-1", "%", "-1"}) {
        e.EntradaCambiada(t);
        EXPECT_TRUE(e.lista.empty()) << t;
        EXPECT_FALSE(e.listaVisible) << t;
        EXPECT_EQ(e.Celda(1, E::Codigo), t);
    }
    // The list is opened again here so that the next step shows an emptied box closing it.
    e.EntradaCambiada("1105");
    EXPECT_TRUE(e.listaVisible);
    e.EntradaCambiada("");  // an emptied box empties the cell too
    EXPECT_EQ(e.Celda(1, E::Codigo), "");
    EXPECT_FALSE(e.listaVisible);
    // With nothing listed there is no row to take, and the pick reports that by returning false.
    EXPECT_FALSE(e.ElegirLista());
}

TEST_F(ConfgContab, AThirdPartyIsLookedUpByNameOrDocumentAndItsDocumentTaken) {
    DAO_Konta().CrearTercer("800100200", "DISTRIBUIDORA LA 14");
    DAO_Konta().CrearTercer("79555111", "JUAN PEREZ");
    e.Clic(2, E::Tercero);
    // A lower-case fragment from inside the name is enough to find the person.
    e.EntradaCambiada("pere");
    ASSERT_EQ(e.lista.size(), 1u);
    EXPECT_EQ(e.tipoBusqueda, "Tercero");
    e.TeclaEntrada(E::Enter);
    EXPECT_EQ(e.Celda(2, E::Tercero), "79555111");
    EXPECT_EQ(std::make_pair(e.fila, e.columna), std::make_pair(2, int(E::Parcial)));
    e.Clic(3, E::Tercero);
    // The first document, 800100200, has a 2 after "100", so it would be found if the underscore
    // stood for any character.
    e.EntradaCambiada("100_");  // a wildcard is a plain character
    EXPECT_TRUE(e.lista.empty());
}

TEST_F(ConfgContab, EnterMovesOnAndSkipsTheCreditAfterADebit) {
    struct Caso {
        int fila, columna;
        const char* texto;
        int filaFin, columnaFin;
        bool totales;
    };
    // An amount in the debit sends Enter straight to the next row's code, while an empty debit
    // leaves the credit to be filled. On an empty code Enter neither moves nor asks for the totals
    // to be refreshed.
    const Caso casos[] = {
        {3, E::Debito, "150000", 4, E::Codigo, true},   // past "Credito"
        {5, E::Debito, "", 5, E::Credito, true},
        {7, E::Detalle, "PAGO", 7, E::Tercero, true},
        {3, E::Credito, "150000", 4, E::Codigo, true},
        {9, E::Codigo, "", 9, E::Codigo, false},         // nothing to take yet
    };
    // The cases share one entry, so their cells add up: row 3 receives 150000 as debit in the
    // first case and 150000 as credit in the fourth, which gives the totals checked below.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.fila);
        e.Clic(c.fila, c.columna);
        e.EntradaCambiada(c.texto);
        const auto r = e.TeclaEntrada(E::Enter);
        EXPECT_EQ(std::make_pair(e.fila, e.columna), std::make_pair(c.filaFin, c.columnaFin));
        EXPECT_EQ(r.totales, c.totales);
    }
    EXPECT_EQ(e.debitos, Moneda(150000));
    EXPECT_EQ(e.creditos, Moneda(150000));
    // Moving on never overwrites the cells reached.
    EXPECT_EQ(e.Celda(3, E::Debito), "150000");
    EXPECT_EQ(e.Celda(3, E::Credito), "150000");
}

TEST_F(ConfgContab, TheScreenPreparesItsOwnEntryOnlyWhenAskedAndTheListFollowsPointerAndKeys) {
    FrmConfgContab f;
    f.resize(1366, 768);
    f.show();
    // Pending events are handled first so that the window is laid out before visibility and sizes
    // are read.
    QApplication::processEvents();
    EXPECT_FALSE(f.EntradaConfg().Preparado());
    EXPECT_FALSE(f.findChild<QTableView*>("MSHFlexGrid4")->isVisible());
    f.findChild<QRadioButton*>("Opt1_2")->click();
    ASSERT_TRUE(f.EntradaConfg().Preparado());
    auto* grilla = f.findChild<QTableView*>("MSHFlexGrid4");
    EXPECT_TRUE(grilla->isVisible());
    EXPECT_EQ(grilla->model()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "Detalle");
    // The model counts the 19 entry rows; the logic's row 0 appears as the horizontal header.
    EXPECT_EQ(grilla->model()->rowCount(), 19);
    auto* caja = f.findChild<QLineEdit*>("Text8");
    auto* lista = f.findChild<QListWidget*>("MSHFlexGrid5");
    QTest::keyClicks(caja, "1110");
    ASSERT_TRUE(lista->isVisible());
    // The three matches are 1110, 111005 and 111005001.
    EXPECT_EQ(lista->count(), 3);
    EXPECT_EQ(lista->currentRow(), 0);
    // The signal is emitted directly, which stands for the pointer without depending on the real
    // mouse position.
    lista->itemEntered(lista->item(2));  // the pointer over the third row
    EXPECT_EQ(lista->currentRow(), 2);
    EXPECT_EQ(f.EntradaConfg().listaActual, 2);
    // Down in the text box goes to the first row of the list wherever the pointer had left it, and
    // Down in the list then moves one further: from 2 to 0 to 1. Row 1 is 111005, the account
    // taken by Return.
    QTest::keyClick(caja, Qt::Key_Down);
    QTest::keyClick(lista, Qt::Key_Down);
    EXPECT_EQ(lista->currentRow(), 1);
    QTest::keyClick(lista, Qt::Key_Return);
    EXPECT_FALSE(lista->isVisible());
    EXPECT_EQ(f.EntradaConfg().Celda(1, E::Codigo), "111005");
    EXPECT_EQ(f.EntradaConfg().columna, E::Detalle);
    EXPECT_EQ(caja->text(), "");
    for (int i = 0; i < 3; ++i) EXPECT_GE(f.findChild<QRadioButton*>(QString("Opt1_%1").arg(i))->height(), 48);
}

// The same list behaviour is checked on FrmArbol, so a change for one screen cannot quietly break
// the other.
TEST_F(ConfgContab, TheChartScreensListFollowsThePointerAndTheKeysToo) {
    FrmArbol f;
    f.resize(1366, 768);
    f.show();
    QApplication::processEvents();
    auto* caja = f.findChild<QLineEdit*>("Text8");
    auto* lista = f.findChild<QListWidget*>("MSHFlexGrid5");
    QTest::keyClicks(caja, "11");
    ASSERT_TRUE(lista->isVisible());
    ASSERT_GE(lista->count(), 3);
    lista->itemEntered(lista->item(1));
    EXPECT_EQ(lista->currentRow(), 1);
    QTest::keyClick(caja, Qt::Key_Down);
    // The pointer had left row 1 current, and Down in the box starts again from the first row.
    EXPECT_EQ(lista->currentRow(), 0);
    QTest::keyClick(lista, Qt::Key_Down);
    EXPECT_EQ(lista->currentRow(), 1);
    QTest::keyClick(lista, Qt::Key_Return);
    EXPECT_FALSE(lista->isVisible());
}

} // namespace
